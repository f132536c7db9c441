// The costing sheet's "  Faktura": the costed job handed over to the invoice
// window as two lines, with the remarks, the customer and the discount.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "invoicing/rules/invoice_store.h"
#include "invoicing/storage_fixture.h"
#include "platform/ui/controls.h"

using tvtest::StorageFixture;

namespace {

// Figures of a sheet that hands over cleanly. Tests change only the leading fields by aggregate
// initialisation, so a case written as {"", "1000,00"} keeps the default job, rate, scope,
// discount and customer.
struct Sheet {
    const char* preparation = "150,00"; // Edit21
    const char* rounded = "1000,00";    // Edit65
    const char* job = "Ulotka A5";      // Edit1
    const char* rate = "22";            // ComboBox1
    const char* scope = "do całości";   // ComboBox6
    const char* discount = "0";         // ComboBox3
    const char* customer = "KOWAL";     // ComboBox7
};

// The sheet's figures as they stand when the operator clicks; the sheet is
// not recomputed by the hand-over, so none of its change handlers runs here.
void setSheet(const Sheet& sheet) {
    {
        // The blocker covers only this one assignment, ending at the closing brace, so no slot
        // connected to Edit21's signals runs while the preparation cost is put in. The other
        // fields are set with their signals live.
        const QSignalBlocker quiet(Form1->Edit21);
        Form1->Edit21->setText(QString::fromUtf8(sheet.preparation));
    }
    Form1->Edit65->setText(QString::fromUtf8(sheet.rounded));
    Form1->Edit1->setText(QString::fromUtf8(sheet.job));
    // setEditText puts text into the pickers without choosing an item. The customer picker later
    // shows "KOWAL" this way, though no item is current.
    Form1->ComboBox1->setEditText(QString::fromUtf8(sheet.rate));
    Form1->ComboBox6->setEditText(QString::fromUtf8(sheet.scope));
    Form1->ComboBox3->setEditText(QString::fromUtf8(sheet.discount));
    Form1->ComboBox7->setEditText(QString::fromUtf8(sheet.customer));
    Form1->Edit69->setText(QStringLiteral("Zlecenie z kalkulacji"));
}

// Calls the button's click handler directly inside tv::ui::guard, rather than clicking. The
// enabled state and the mouse event are bypassed, which lets the cases below rerun the hand-over
// many times against one invoice window.
void handOver() {
    tv::ui::guard([] { Form1->SpeedButton4Click(Form1->SpeedButton4); });
}

} // namespace

// The real mouse path, in contrast to handOver: the enabled button, clicked while the invoice
// window is hidden, shows the window with the sheet's remarks and customer, and no message.
TEST_F(StorageFixture, TheSheetsButtonHandsTheJobOver) {
    setSheet({});
    Form_fa10->Edit4->setText("Uwagi z administracji"); // what showing the window puts in
    ASSERT_TRUE(Form1->SpeedButton4->isEnabled());
    ASSERT_FALSE(Form_fa1->isVisible());
    QTest::mouseClick(Form1->SpeedButton4, Qt::LeftButton);
    EXPECT_TRUE(Form_fa1->isVisible());
    EXPECT_EQ(Form_fa1->Edit12->text(), QStringLiteral("Zlecenie z kalkulacji"));
    EXPECT_EQ(Form_fa1->ComboBox3->currentText(), QStringLiteral("KOWAL"));
    EXPECT_TRUE(messages().isEmpty());
}

// Each case must be refused before anything is written. It gives exactly one message naming the
// bad figure, and leaves the invoice's remarks, customer, single prepared line and hidden window
// as set up before the loop.
TEST_F(StorageFixture, FiguresThatAreNoAmountsChangeNothing) {
    const struct {
        Sheet sheet;
        const char* message;
    } cases[] = {
        {{"", "1000,00"}, "koszt przygotowania do druku „” nie jest kwotą"},
        {{"1x0", "1000,00"}, "koszt przygotowania do druku „1x0” nie jest kwotą"},
        {{"150,00", "abc"}, "zaokrąglona cena netto „abc” nie jest kwotą"},
        {{"150,00", ""}, "zaokrąglona cena netto „” nie jest kwotą"},
        // The sheet's rate goes to the printing line when the tax is on the whole job.
        {{"150,00", "1000,00", "Ulotka A5", "abc"}, "podatek „abc” nie jest stawką VAT"},
        {{"150,00", "1000,00", "Ulotka A5", "VAT"}, "podatek „VAT” nie jest stawką VAT"},
    };
    // One line already on the invoice, shown by shownLines as "Lp name|quantity unit rate
    // unit-net". It must survive every refused hand-over.
    addLine("Papier A4", 2, 10, "22");
    Form_fa1->Edit12->setText("Uwagi faktury");
    Form_fa1->ComboBox3->setEditText("ZERO");
    for (const auto& c : cases) {
        tv::ui::clearShownMessages();
        setSheet(c.sheet);
        handOver();
        // One message per case because clearShownMessages empties the list before each hand-over.
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].text.contains(QString::fromUtf8(c.message)))
            << messages()[0].text.toStdString();
        EXPECT_EQ(Form_fa1->Edit12->text(), QStringLiteral("Uwagi faktury"));
        EXPECT_EQ(Form_fa1->ComboBox3->currentText(), QStringLiteral("ZERO"));
        EXPECT_EQ(shownLines(), QStringList{"1 Papier A4|2 szt 22 10"});
        EXPECT_FALSE(Form_fa1->isVisible());
    }
}

// The printing line's unit net is the rounded net less the preparation cost. For example 1000 -
// 150 = 850, 200 - 200 = 0 and 99 - 12,34 = 86,66. RazemNetto equals the rounded price.
TEST_F(StorageFixture, WritesTheJobAsTwoLines) {
    const struct {
        Sheet sheet;
        QStringList lines;
        double net;
    } cases[] = {
        {{"150,00", "1000,00", "Ulotka A5", "22", "do całości"},
         {"1 Przygotowanie do druku Ulotka A5|1 szt 22 150", "2 Druk Ulotka A5|1 szt 22 850"},
         1000},
        // Preparation is always billed at 22; printing at the sheet's rate only on the whole.
        {{"150,00", "1000,00", "Ulotka A5", "7", "do całości"},
         {"1 Przygotowanie do druku Ulotka A5|1 szt 22 150", "2 Druk Ulotka A5|1 szt 7 850"},
         1000},
        {{"150,00", "1000,00", "Ulotka A5", "7", "do części I"},
         {"1 Przygotowanie do druku Ulotka A5|1 szt 22 150", "2 Druk Ulotka A5|1 szt 0 850"},
         1000},
        {{"150,00", "1000,00", "Ulotka A5", "zw.", "do całości"},
         {"1 Przygotowanie do druku Ulotka A5|1 szt 22 150", "2 Druk Ulotka A5|1 szt zw. 850"},
         1000},
        {{"200", "200", "Wizytówki", "22", "do całości"},
         {"1 Przygotowanie do druku Wizytówki|1 szt 22 200", "2 Druk Wizytówki|1 szt 22 0"},
         200},
        // A rate the printing line does not take is never looked at.
        {{"150,00", "1000,00", "Ulotka A5", "abc", "do części I"},
         {"1 Przygotowanie do druku Ulotka A5|1 szt 22 150", "2 Druk Ulotka A5|1 szt 0 850"},
         1000},
        {{"12,34", "99", "", "22", "do całości"},
         {"1 Przygotowanie do druku |1 szt 22 12,34", "2 Druk |1 szt 22 86,66"},
         99},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty table plus one goods line, so a case checks that the
        // hand-over replaces what was there rather than adding to it.
        Form_fa1->pozycje->emptyTable();
        addLine("Papier A4", 2, 10, "22"); // goods already on the invoice go
        setSheet(c.sheet);
        handOver();
        EXPECT_TRUE(messages().isEmpty()) << messages().value(0).text.toStdString();
        EXPECT_EQ(shownLines(), c.lines);
        EXPECT_EQ(Form_fa1->RazemNetto, tv::Currency::fromDouble(c.net));
        // The lines table is left browsing, not mid-edit, after the hand-over.
        EXPECT_EQ(Form_fa1->pozycje->state(), tv::Table::State::Browse);
    }
}

// With a discount of 15 % both lines are cut: 150 * 0,85 = 127,5 and 850 * 0,85 = 722,5. Without
// one they stay at 150 and 850, whatever the box or the customer's own discount showed before.
TEST_F(StorageFixture, PassesTheSheetsDiscountOnceWhateverTheBoxShowed) {
    const struct {
        const char* what;
        const char* discount;
        const char* customer;
        bool checkedBefore;
        bool checked;
        const char* percentage; // nullptr: whatever the customer step left
        const char* preparation;
        const char* printing;
    } cases[] = {
        {"no discount", "0", "KOWAL", false, false, nullptr, "150", "850"},
        {"the sheet's discount", "15", "KOWAL", false, true, "15", "127,5", "722,5"},
        {"the box already checked", "15", "KOWAL", true, true, "15", "127,5", "722,5"},
        {"a customer's own discount", "15", "RABAT", false, true, "15", "127,5", "722,5"},
        {"a customer's discount of 0 and none on the sheet", "0", "ZERO", false, false, nullptr, "150",
         "850"},
        {"a customer's discount and none on the sheet", "0", "RABAT", true, false, nullptr, "150", "850"},
    };
    for (const auto& c : cases) {
        tv::ui::clearShownMessages();
        // Presets the invoice's discount box: checked at 15, or unchecked at 5. A "15" the
        // hand-over leaves is then told apart from one already shown.
        setDiscountBox(c.checkedBefore, c.checkedBefore ? "15" : "5");
        Sheet sheet;
        sheet.discount = c.discount;
        sheet.customer = c.customer;
        setSheet(sheet);
        handOver();
        EXPECT_TRUE(messages().isEmpty()) << c.what << ": " << messages().value(0).text.toStdString();
        EXPECT_EQ(Form_fa1->CheckBox2->isChecked(), c.checked) << c.what;
        // Only checked cases name a percentage; an unchecked box's percentage is not compared.
        if (c.percentage) {
            EXPECT_EQ(Form_fa1->ComboBox6->currentText(), QString::fromUtf8(c.percentage)) << c.what;
        }
        EXPECT_EQ(
            shownLines(),
            (QStringList{QStringLiteral("1 Przygotowanie do druku Ulotka A5|1 szt 22 %1").arg(c.preparation),
                         QStringLiteral("2 Druk Ulotka A5|1 szt 22 %1").arg(c.printing)}))
            << c.what;
    }
}

// The customer picker filled by the hand-over shows the customer's text
// without a current item: clicking into it and away again, or tabbing
// through it, is no choice of a customer and keeps the handed-over discount.
TEST_F(StorageFixture, PassingThroughTheCustomerPickerKeepsTheHandedOverDiscount) {
    Sheet sheet;
    sheet.discount = "15";
    setSheet(sheet);
    handOver();
    // The window is activated so that the mouse clicks and Tab below reach its controls and move
    // focus as they would for the operator.
    Form_fa1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form_fa1));
    // The lines and gross total before the picker is passed through; both must be unchanged
    // afterwards.
    const QStringList lines = shownLines();
    const QString total = Form_fa1->Edit1->text();
    ASSERT_TRUE(Form_fa1->CheckBox2->isChecked());
    ASSERT_EQ(lines.value(1), QStringLiteral("2 Druk Ulotka A5|1 szt 22 722,5"));

    // Two ways through the picker: a click into its text then a click on another field, and a
    // Tab-entry followed by Tab. processEvents lets any queued focus-out handling run before the
    // checks.
    QTest::mouseClick(Form_fa1->ComboBox3->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(Form_fa1->ComboBox3->hasFocus());
    QTest::mouseClick(Form_fa1->Edit11, Qt::LeftButton);
    Form_fa1->ComboBox3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Form_fa1->ComboBox3, Qt::Key_Tab);
    QApplication::processEvents();

    EXPECT_FALSE(Form_fa1->ComboBox3->hasFocus());
    EXPECT_EQ(Form_fa1->ComboBox3->currentText(), QStringLiteral("KOWAL"));
    EXPECT_TRUE(Form_fa1->CheckBox2->isChecked());
    EXPECT_EQ(Form_fa1->ComboBox6->currentText(), QStringLiteral("15"));
    EXPECT_EQ(shownLines(), lines);
    EXPECT_EQ(Form_fa1->Edit1->text(), total);
    EXPECT_TRUE(messages().isEmpty());
}

// The stored invoice keeps its number and one line. The hand-over starts a new invoice, so the
// second save writes two lines under the new number.
TEST_F(StorageFixture, AStoredInvoiceStaysAsStoredAndTheJobBecomesANewOne) {
    chooseParties("FIRMA", 1, "KOWAL", 5);
    Form_fa1->Edit5->setText("1/03/2009");
    addLine("Papier A4", 2, 10, "22");
    save();
    ASSERT_EQ(Form_fa1->storedNumber, QStringLiteral("1/03/2009"));
    // Marks the stored invoice printed before the hand-over starts a new invoice, as the existing
    // note says.
    Form_fa1->Wydrukowana = true; // printed, so "Nowa faktura" need not save it again
    // Snapshot of the stored rows, compared after the hand-over to show it wrote nothing to them.
    const QStringList stored = storedRows();

    setSheet({});
    handOver();
    EXPECT_EQ(storedRows(), stored);
    EXPECT_EQ(Form_fa1->storedNumber, QString());
    EXPECT_NE(Form_fa1->Edit5->text(), QStringLiteral("1/03/2009"));
    EXPECT_EQ(shownLines().size(), 2);
    save();
    EXPECT_EQ(invoicing::loadLines("1/03/2009").size(), 1);
    EXPECT_EQ(invoicing::loadLines(Form_fa1->Edit5->text()).size(), 2);
}

// The answerer runs for each message shown and counts those shown while a database transaction is
// open. Zero means the discount complaint waits until the lines are written and the transaction is
// over.
TEST_F(StorageFixture, ASheetDiscountThatIsNoNumberIsToldOnceTheLinesAreIn) {
    Sheet sheet;
    sheet.discount = "dużo";
    setSheet(sheet);
    int waitingInTransaction = 0;
    tv::ui::setAnswerer([&](const tv::ui::ShownMessage&) {
        if (tv::Database::instance().inTransaction()) ++waitingInTransaction;
        return tv::ui::Answer::Ok;
    });
    handOver();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QString::fromUtf8("Niewłaściwa wartość rabatu"));
    EXPECT_EQ(waitingInTransaction, 0);
    // The lines stay at full price.
    EXPECT_EQ(shownLines(), (QStringList{"1 Przygotowanie do druku Ulotka A5|1 szt 22 150",
                                         "2 Druk Ulotka A5|1 szt 22 850"}));
}
