/*
 * Tests of the invoice window's new-invoice button, SpeedButton1Click. They check which controls
 * it resets and which it leaves alone, when it moves the invoice counter on and writes it to both
 * ustaw.txt and the administration window's Edit2, how it stops at the int limit, and how it
 * numbers after an invoice loaded from the register. prepareSideFiles gives every test a counter
 * of 41 and two sellers. A test then adds lines to the pozycje table and sets flags such as
 * Wydrukowana, storedNumber and loadedInvoice. It presses the button and compares the window, the
 * settings file and the stored lines.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "invoicing/admin_support.h"
#include "invoicing/invoice_window.h"
#include "invoicing/registers/administration.h"
#include "invoicing/registers/issued_invoices.h"
#include "invoicing/rules/invoice_store.h"
#include "platform/ui/controls.h"
#include "support/printers.h"

using admintest::cp1250Lines;
using admintest::readBytes;
using admintest::writeBytes;

namespace {

class NewInvoice : public admintest::InvoicingFixture {
protected:
    // Writes ustaw.txt as CP1250 lines: the number pattern, the counter 41, and the texts that
    // later reach Edit7 and Edit12. Every counter expectation below starts from this 41.
    void prepareSideFiles() override {
        writeBytes(file("ustaw.txt"), cp1250Lines({"#N/#MM/#YYYY", "41", "Dziękujemy", "0", "0", "0",
                                                   "Uwagi z administracji", "0", "0", "0"}));
        // The seller table keeps the order rows were added in: BETA is its first row.
        admintest::addSeller("BETA", 2, "Barbara Nowak", "Kraków");
        admintest::addSeller("ALFA", 1, "Adam Kowalski", "Warszawa");
    }

    // Appends count lines named "Ulotki A5 1", "Ulotki A5 2" and so on. The counter tests use the
    // line count to tell an empty invoice from one that takes its number.
    void addLines(int count) {
        for (int i = 0; i < count; ++i)
            admintest::addLine(*Form_fa1->pozycje, QStringLiteral("Ulotki A5 %1").arg(i + 1), 1000, "0,25");
    }

    // What an operator leaves in the window after working on an invoice.
    void dirtyTheWindow() {
        TForm_fa1& w = *Form_fa1;
        // A past date, so a reset to fixedToday() can be told apart from a value left in place.
        const QDate past(2023, 11, 30);
        w.DateTimePicker1->setDate(past);
        w.DateTimePicker2->setDate(past);
        w.DateTimePicker3->setDate(past);
        // Made visible so the test can see the reset hide it again under the "14 dni" term.
        w.DateTimePicker2->setVisible(true);
        w.ComboBox1->setEditText("czekiem");
        w.ComboBox2->setEditText("ALFA");
        // ALFA, seller 1, instead of the first row BETA. The reset must go back to the first row.
        w.chosenSeller = 1;
        w.ComboBox3->setEditText("KLIENT");
        w.chosenCustomer = 7;
        w.ComboBox4->setEditText("14 dni");
        w.ComboBox5->setEditText("papier");
        w.ComboBox6->setEditText("15");
        w.ComboBox7->setEditText("Poczta");
        w.CheckBox1->setChecked(true);
        w.RadioButton4->setChecked(true);
        w.RadioButton7->setChecked(true);
        w.TrybVatRR = true;
        w.Edit1->setText("305,00 zł");
        w.Edit2->setText("55,00 zł");
        w.Edit3->setText("250,00 zł");
        w.Edit4->setText("trzysta pięć zł 00/100");
        w.Edit6->setText("Gdańsk");
        w.Edit7->setText("inny tekst");
        w.Edit8->setText("ktoś");
        w.Edit9->setText("ktoś inny");
        w.Edit11->setText("ZAM/7");
        w.Edit12->setText("inne uwagi");
        // With storedNumber set and Zapisana true, the window looks as if this invoice had been
        // saved under 41/11/2023.
        w.storedNumber = "41/11/2023";
        w.Zapisana = true;
    }
};

} // namespace

TEST_F(NewInvoice, TheFirstRunAtStartNumbersFromTheSettingsAndSavesNothing) {
    TForm_fa1& w = *Form_fa1;
    // Right after start the counter is the 41 read from ustaw.txt. The seller is the first table
    // row, BETA, whose number is 2.
    EXPECT_EQ(w.LicznikFaktur, 41);
    EXPECT_FALSE(w.Wydrukowana);
    EXPECT_EQ(w.DateTimePicker1->date(), fixedToday());
    EXPECT_EQ(w.ComboBox2->currentText(), QString("BETA"));
    EXPECT_EQ(w.chosenSeller, std::optional<int>(2));
    EXPECT_EQ(w.Edit7->text(), QString("Dziękujemy"));
    EXPECT_EQ(w.Edit12->text(), QString("Uwagi z administracji"));
    EXPECT_EQ(w.pozycje->recordCount(), 0);
    // Starting the window shows no message and, as the test name says, saves nothing.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(NewInvoice, NowaFakturaResetsTheHeaderTotalsAndLinesAndKeepsTheRest) {
    addLines(2);
    dirtyTheWindow();
    Form_fa1->Wydrukowana = true; // printed, so not saved again
    // The window holds two lines and a stored number, and the counter is 41, so the press moves
    // the counter to 42 and shows that number.
    Form_fa1->SpeedButton1Click(Form_fa1->SpeedButton1);

    TForm_fa1& w = *Form_fa1;
    // The new number carries today's date, not the last invoice's.
    EXPECT_EQ(w.Edit5->text(), w.FormatujNumer(42, fixedToday()));
    EXPECT_EQ(w.DateTimePicker1->date(), fixedToday());
    EXPECT_EQ(w.DateTimePicker2->date(), fixedToday());
    EXPECT_EQ(w.DateTimePicker3->date(), fixedToday());
    // DateTimePicker2 was shown by dirtyTheWindow. With the term "14 dni" the reset hides it
    // again.
    EXPECT_TRUE(w.DateTimePicker2->isHidden());
    EXPECT_EQ(w.ComboBox1->currentText(), QString("gotówką"));
    EXPECT_EQ(w.ComboBox2->currentText(), QString("BETA"));
    EXPECT_EQ(w.chosenSeller, std::optional<int>(2));
    // The customer text and chosenCustomer are both cleared, unlike the seller, which returns to
    // the first row.
    EXPECT_EQ(w.ComboBox3->currentText(), QString());
    EXPECT_EQ(w.chosenCustomer, std::nullopt);
    EXPECT_EQ(w.ComboBox5->currentText(), QString());
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_FALSE(w.TrybVatRR);
    EXPECT_FALSE(w.CheckBox2->isChecked());
    EXPECT_EQ(w.Edit4->text(), QString::fromUtf8(" 00\\100")); // the words of the empty invoice
    EXPECT_EQ(w.Edit11->text(), QString());
    EXPECT_EQ(w.Edit7->text(), QString("Dziękujemy"));
    EXPECT_EQ(w.Edit12->text(), QString("Uwagi z administracji"));
    EXPECT_EQ(w.Edit9->text(), QString());
    EXPECT_EQ(w.pozycje->recordCount(), 0);
    // storedNumber, Zapisana and Wydrukowana are all cleared, so the new invoice counts as neither
    // saved nor printed.
    EXPECT_EQ(w.storedNumber, QString());
    EXPECT_FALSE(w.Zapisana);
    EXPECT_FALSE(w.Wydrukowana);
    // Left as the operator had them.
    EXPECT_EQ(w.ComboBox4->currentText(), QString("14 dni"));
    EXPECT_EQ(w.ComboBox6->currentText(), QString("15"));
    EXPECT_EQ(w.ComboBox7->currentText(), QString("Poczta"));
    EXPECT_TRUE(w.CheckBox1->isChecked());
    EXPECT_TRUE(w.RadioButton7->isChecked());
    EXPECT_EQ(w.Edit6->text(), QString("Gdańsk"));
}

// A term "Inne" stays, and with it the payment date it prints, now today's.
TEST_F(NewInvoice, APaymentTermOfInneKeepsItsDateInSight) {
    addLines(1);
    Form_fa1->Wydrukowana = true;
    Form_fa1->ComboBox4->setEditText(QStringLiteral("Inne"));
    // A date 30 days ahead. After the press it must be today's date, and the picker stays visible
    // because the term is "Inne".
    Form_fa1->DateTimePicker2->setDate(fixedToday().addDays(30));
    Form_fa1->SpeedButton1Click(Form_fa1->SpeedButton1);
    EXPECT_EQ(Form_fa1->ComboBox4->currentText(), QString("Inne"));
    EXPECT_FALSE(Form_fa1->DateTimePicker2->isHidden());
    EXPECT_EQ(Form_fa1->DateTimePicker2->date(), fixedToday());
}

TEST_F(NewInvoice, TheCounterMovesOnOnlyWhenTheInvoiceOnScreenTookItsNumber) {
    // One row per case: how many lines are on screen, whether the invoice is printed, stored or
    // loaded, and the counter expected after a single press.
    struct Case {
        const char* what;
        int lines;
        bool printed;
        bool stored;
        bool loaded;
        int counterAfter;
    };
    const Case cases[] = {
        {"an empty invoice leaves its number to the next one", 0, false, false, false, 41},
        {"an invoice with lines is saved under its number", 3, false, false, false, 42},
        {"a printed invoice was saved by its printing", 2, true, true, false, 42},
        {"an invoice saved before whose lines went", 0, false, true, false, 42},
        // Saved under 42 here, after 41 above: the counter passes both.
        {"an invoice loaded from the register leaves the stored numbers behind", 1, false, true, true, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Before each case, both the window's counter and the administration edit go back to 41,
        // since the previous case moved them.
        Form_fa1->LicznikFaktur = 41;
        Form_fa10->Edit2->setText("41");
        addLines(c.lines);
        Form_fa1->Wydrukowana = c.printed;
        // Only whether storedNumber is empty varies between the cases. The text itself is the same
        // each time.
        Form_fa1->storedNumber = c.stored ? QStringLiteral("7/05/2024") : QString();
        Form_fa2->loadedInvoice = c.loaded;
        // Each press also empties the line table, so every case starts from its own lines only.
        Form_fa1->SpeedButton1Click(Form_fa1->SpeedButton1);
        EXPECT_EQ(Form_fa1->LicznikFaktur, c.counterAfter);
        EXPECT_EQ(Form_fa10->Edit2->text(), QString::number(c.counterAfter));
        // The counter is the second CRLF line of ustaw.txt, after the number pattern. In the
        // loaded case the file must start with the pattern line and then "43".
        EXPECT_TRUE(readBytes(file("ustaw.txt"))
                        .startsWith("#N/#MM/#YYYY\r\n" + QByteArray::number(c.counterAfter) + "\r\n"));
        // In every case the press clears loadedInvoice and Wydrukowana and leaves no lines.
        EXPECT_FALSE(Form_fa2->loadedInvoice);
        EXPECT_FALSE(Form_fa1->Wydrukowana);
        EXPECT_EQ(Form_fa1->pozycje->recordCount(), 0);
    }
}

TEST_F(NewInvoice, TwoNewInvoicesInARowAdvanceByOneEach) {
    addLines(1);
    // One line is on screen, so this invoice takes 41 and the counter becomes 42.
    Form_fa1->SpeedButton1Click(Form_fa1->SpeedButton1);
    EXPECT_EQ(Form_fa1->LicznikFaktur, 42);
    addLines(2);
    Form_fa1->SpeedButton1Click(Form_fa1->SpeedButton1);
    EXPECT_EQ(Form_fa1->LicznikFaktur, 43);
    EXPECT_EQ(Form_fa10->Edit2->text(), QString("43"));
    // With nothing on screen, the next press keeps the number.
    Form_fa1->SpeedButton1Click(Form_fa1->SpeedButton1);
    EXPECT_EQ(Form_fa1->LicznikFaktur, 43);
    // The whole file is written back with only the counter changed, from 41 to 43.
    EXPECT_EQ(readBytes(file("ustaw.txt")), cp1250Lines({"#N/#MM/#YYYY", "43", "Dziękujemy", "0", "0", "0",
                                                         "Uwagi z administracji", "0", "0", "0"}));
}

TEST_F(NewInvoice, TheCounterStopsAtTheLimitAndNeverWrapsToANumberInUse) {
    // The counter is set through the administration window: its edit plus its button hand the
    // value to LicznikFaktur.
    Form_fa10->Edit2->setText("2147483646");
    QTest::mouseClick(Form_fa10->SpeedButton1, Qt::LeftButton);
    ASSERT_EQ(Form_fa1->LicznikFaktur, 2147483646);
    // Starting from the largest int less one, the first press reaches 2147483647. The second
    // press, whose invoice takes 2147483647, leaves the counter there because it cannot go higher.
    for (int round = 0; round < 2; ++round) {
        addLines(1);
        Form_fa1->SpeedButton1->click();
        EXPECT_EQ(Form_fa1->LicznikFaktur, 2147483647);
        EXPECT_EQ(Form_fa10->Edit2->text(), QString("2147483647"));
    }
    EXPECT_TRUE(messages().isEmpty());
    // The next invoice at the limit is refused, not stored over the last one.
    addLines(1);
    Form_fa1->SpeedButton1->click();
    // A third invoice would take 2147483647, which round two already stored. Exactly one message
    // appears and nothing is stored.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first().text, "Faktura o numerze „2147483647/05/2024” jest już zapisana. Nadaj tej "
                                       "fakturze inny numer; faktury nie zapisano.");
    tv::Query stored;
    stored.setSql("select count(*) from wyst_pozycje");
    stored.open();
    // Two stored lines: one from each of the two invoices that were saved.
    EXPECT_EQ(stored.field(0).asInteger(), 2);

    // Shown again, the window's next number is past the limit: "OK" says so.
    tv::ui::clearShownMessages();
    Form_fa1->show();
    QCoreApplication::processEvents();
    // The edit now shows one past the largest int, a value LicznikFaktur cannot hold. On show the
    // window reports it as out of range and keeps the counter at the limit.
    EXPECT_EQ(Form_fa10->Edit2->text(), QString("2147483648"));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().first().text.startsWith("Aktualny numer faktury musi być liczbą od 1 do 2147483646"));
    EXPECT_EQ(Form_fa1->LicznikFaktur, 2147483647);
}

TEST_F(NewInvoice, AfterALoadedInvoiceTheNewNumberIsNoStoredOne) {
    TForm_fa1& w = *Form_fa1;
    // Saves an invoice with the given number and line count through the save button, starting from
    // an empty table and no stored number. The assertion checks that the save used the number
    // typed into Edit5.
    const auto store = [&](int number, int lines) {
        w.pozycje->emptyTable();
        w.storedNumber.clear();
        w.Edit5->setText(w.FormatujNumer(number, fixedToday()));
        addLines(lines);
        w.SpeedButton2Click(w.SpeedButton2);
        ASSERT_EQ(w.storedNumber, w.FormatujNumer(number, fixedToday()));
    };
    // Invoice 7 with one line and invoice 42 with two lines are in the register before the cases
    // run.
    store(7, 1);
    store(42, 2);
    // next is the number expected after the press. If the counter's number is already stored, it
    // is one past the counter (42 gives 43). Otherwise it is the counter itself (43, 50).
    const struct {
        const char* what;
        int counter;
        int next;
    } cases[] = {
        {"the counter still on the invoice saved last", 42, 43},
        {"the counter on a number not stored yet", 43, 43},
        {"the counter set ahead in the administration", 50, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.LicznikFaktur = c.counter;
        Form_fa10->Edit2->setText(QString::number(c.counter));
        Form_fa2->loadedInvoice = true; // as the register's "wczytaj fakturę" loads it
        // Loads invoice 7 with its single line. The press that follows must number the new invoice
        // from the counter, not from the loaded one.
        w.WczytajFakture(w.FormatujNumer(7, fixedToday()));
        ASSERT_EQ(w.pozycje->recordCount(), 1);
        w.SpeedButton1Click(w.SpeedButton1);
        EXPECT_EQ(w.LicznikFaktur, c.next);
        // The number shown, the counter and the administration edit must all agree on next.
        EXPECT_EQ(w.Edit5->text(), w.FormatujNumer(c.next, fixedToday()));
        EXPECT_EQ(Form_fa10->Edit2->text(), QString::number(c.next));
    }
    // The new invoice is saved under its own number; the stored ones keep their lines.
    addLines(3);
    w.SpeedButton2Click(w.SpeedButton2);
    EXPECT_TRUE(messages().isEmpty()) << messages().value(0).text.toStdString();
    // 50 is the counter that the last case left.
    EXPECT_EQ(w.storedNumber, w.FormatujNumer(50, fixedToday()));
    EXPECT_EQ(invoicing::loadLines(w.FormatujNumer(42, fixedToday())).size(), 2);
    EXPECT_EQ(invoicing::loadLines(w.FormatujNumer(7, fixedToday())).size(), 1);
}

TEST_F(NewInvoice, ALineBeingTypedIsDroppedWithTheOthers) {
    addLines(1);
    tv::Table& lines = *Form_fa1->pozycje;
    // A record started with append and given a name but never posted.
    lines.append();
    lines.fieldByName("Nazwa").setAsString("w trakcie");
    Form_fa1->Wydrukowana = true;
    Form_fa1->SpeedButton1Click(Form_fa1->SpeedButton1);
    // The press must leave the table back in Browse with no rows, the unposted record included.
    EXPECT_EQ(lines.state(), tv::Table::State::Browse);
    EXPECT_EQ(lines.recordCount(), 0);
}

TEST_F(NewInvoice, TheSellerPickerStaysEmptyWithoutSellers) {
    tv::Table& sellers = *Form_fa1->sprzedawcy;
    // With no sellers there is no first row to pick. The picker is cleared and chosenSeller
    // becomes empty instead of staying on BETA, and no message is shown.
    sellers.emptyTable();
    Form_fa1->ComboBox2->setEditText("BETA");
    Form_fa1->chosenSeller = 2;
    Form_fa1->SpeedButton1Click(Form_fa1->SpeedButton1);
    EXPECT_EQ(Form_fa1->ComboBox2->currentText(), QString());
    EXPECT_EQ(Form_fa1->chosenSeller, std::nullopt);
    EXPECT_TRUE(messages().isEmpty());
}
