// The invoice window itself: how it starts, shows, activates and closes, its
// seller and customer pickers, place of issue, dates and payment term, the
// toolbar, the panels and the logo.

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include "costing/refdata/customers.h"
#include "invoice_fixture.h"
#include "invoicing/info_screen.h"
#include "invoicing/invoice_window.h"
#include "invoicing/registers/administration.h"
#include "invoicing/registers/goods.h"
#include "invoicing/registers/issued_invoices.h"
#include "invoicing/registers/sellers.h"
#include "invoicing/welcome_screen.h"
#include "platform/clock.h"
#include "platform/regional.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dataaware.h"

using tvtest::InvoiceFixture;

namespace {

// Lists a picker's item texts in index order, so tests can check how the pickers are sorted.
QStringList items(QComboBox* picker) {
    QStringList out;
    for (int i = 0; i < picker->count(); ++i)
        out << picker->itemText(i);
    return out;
}

class InvoiceWindow : public InvoiceFixture {
protected:
    // Today is fixed at 5 March 2009 before the data is prepared, so dates, payment terms and
    // invoice numbers are predictable.
    void prepareData() override {
        InvoiceFixture::prepareData();
        tv::setToday(QDate(2009, 3, 5));
    }
    void TearDown() override {
        InvoiceFixture::TearDown();
        // An invalid QDate hands today back to the real clock.
        tv::setToday(QDate());
        tvtest::usePolishSettings();
    }
};

} // namespace

// Checked before showWindow, so these are the values from construction alone.
TEST_F(InvoiceWindow, StartsWithSortedPickersAndTheFirstSeller) {
    EXPECT_EQ(Form_fa1->windowTitle(), QString::fromUtf8("Tarvelino 2000 - moduł FAKTURY"));
    EXPECT_EQ(Form_fa1->size(), QSize(689, 577));
    EXPECT_EQ(items(Form_fa1->ComboBox2), QStringList({"Agencja", "Druk"}));
    EXPECT_EQ(items(Form_fa1->ComboBox3), QStringList({"Kowalski", "Nowak", "Zero"}));
    // The seller table's first row, not the list's first item.
    EXPECT_EQ(Form_fa1->ComboBox2->currentText(), "Druk");
    // chosenSeller holds the seller's number, 1 for "Druk", and stays empty when no seller is
    // chosen.
    EXPECT_EQ(Form_fa1->chosenSeller, 1);
    EXPECT_TRUE(Form_fa1->ComboBox3->currentText().isEmpty());
    EXPECT_FALSE(Form_fa1->chosenCustomer.has_value());
    EXPECT_EQ(Form_fa1->DateTimePicker1->date(), QDate(2009, 3, 5));
    EXPECT_EQ(Form_fa1->DateTimePicker3->date(), QDate(2009, 3, 5));
    EXPECT_TRUE(Form_fa1->LiczPozycje);
    EXPECT_FALSE(Form_fa1->TrybVatRR);
}

TEST_F(InvoiceWindow, ShowSequenceSetsTheHeader) {
    // These stale values let the test prove that the show sequence resets them.
    Form_fa1->Zapisana = true;
    Form_fa1->Edit8->setText("stare");
    Form_fa1->ComboBox5->setEditText("Papier");
    showWindow();
    // The first seller of the sorted list is chosen, with its name and town.
    EXPECT_EQ(Form_fa1->ComboBox2->currentText(), "Agencja");
    EXPECT_EQ(Form_fa1->Edit8->text(), "Anna Agent");
    EXPECT_EQ(Form_fa1->Edit6->text(), QString::fromUtf8("Tarnów"));
    // The first seller of the sorted list, "Agencja", has number 2, unlike the first table row
    // "Druk" chosen at construction.
    EXPECT_EQ(Form_fa1->chosenSeller, 2);
    EXPECT_TRUE(Form_fa1->ComboBox5->currentText().isEmpty());
    EXPECT_EQ(Form_fa10->Label12->text(), QDir::currentPath());
    // Showing the window sets the payment term to the issue date text.
    EXPECT_EQ(Form_fa1->ComboBox4->currentText(), "5/03/2009");
    EXPECT_FALSE(Form_fa1->Zapisana);
    // The administration form's counter field ends up one past NastepnyNumer().
    EXPECT_EQ(Form_fa10->Edit2->text(), QString::number(Form_fa1->NastepnyNumer() + 1));
    EXPECT_TRUE(Form_fa1->Edit9->text().isEmpty());
}

TEST_F(InvoiceWindow, EachStepOfTheShowSequenceStandsOnItsOwn) {
    // The seller table cannot be read: that step fails, the others still run.
    Form_fa1->sprzedawcy->close();
    // "x" is put in first, so the check below proves the counter step still overwrote it after the
    // seller step failed.
    Form_fa10->Edit2->setText("x");
    showWindow();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().first().caption, "Tarvelino");
    EXPECT_EQ(Form_fa1->ComboBox4->currentText(), "5/03/2009");
    EXPECT_EQ(Form_fa10->Edit2->text(), QString::number(Form_fa1->NastepnyNumer() + 1));
    // Edit8 stays empty because the failed seller step filled no name.
    EXPECT_TRUE(Form_fa1->Edit8->text().isEmpty());
}

TEST_F(InvoiceWindow, ActivationTakesTheCurrencyWordHelpFileAndGoodsPicker) {
    tv::RegionalSettings settings = tv::RegionalSettings::polish();
    settings.currencySymbol = "EUR";
    tv::setRegional(settings);
    // A different help file is set first, so the check proves activation switched it.
    tv::ui::setHelpFile("KM550HELP.HLP");
    showWindow();
    EXPECT_EQ(Form_fa1->valuta->text(), "EUR");
    EXPECT_EQ(tv::ui::helpFile(), "Fhelp.hlp");
    // Outside the stock version the goods picker gives way to the goods list.
    EXPECT_TRUE(Form_fa1->ComboBox5->isHidden());
    EXPECT_FALSE(Form_fa1->DBLookupComboBox3->isHidden());

    // With an empty symbol, activation falls back to "zł".
    settings.currencySymbol.clear();
    tv::setRegional(settings);
    // FormActivate is called directly to rerun activation without showing the window again.
    Form_fa1->FormActivate(Form_fa1);
    EXPECT_EQ(Form_fa1->valuta->text(), QString::fromUtf8("zł"));
}

TEST_F(InvoiceWindow, ChoosingASellerShowsItsNameAndTownOrNoSeller) {
    showWindow();
    choose(Form_fa1->ComboBox2, "Druk");
    EXPECT_EQ(Form_fa1->Edit8->text(), "Jan Drukarz");
    EXPECT_EQ(Form_fa1->Edit6->text(), QString::fromUtf8("Kraków"));
    EXPECT_EQ(Form_fa1->chosenSeller, 1);
    // A text that names no seller is no seller, not the last row.
    typeInto(Form_fa1->ComboBox2, "Dru");
    EXPECT_EQ(Form_fa1->ComboBox2->currentText(), "Dru");
    EXPECT_TRUE(Form_fa1->Edit8->text().isEmpty());
    EXPECT_FALSE(Form_fa1->chosenSeller.has_value());
    typeInto(Form_fa1->ComboBox2, "Agencja");
    EXPECT_EQ(Form_fa1->Edit8->text(), "Anna Agent");
    EXPECT_EQ(Form_fa1->chosenSeller, 2);
    // A text set by code names the party too, without running the handler.
    Form_fa1->ComboBox2->setEditText("Druk");
    EXPECT_EQ(Form_fa1->chosenSeller, 1);
    EXPECT_EQ(Form_fa1->Edit8->text(), "Anna Agent");
}

TEST_F(InvoiceWindow, ChoosingACustomerTakesItsDiscountWithoutTheBoxHandler) {
    int handOvers = 0;
    // handOver is replaced by a counter; typing a customer must never call it.
    Form_fa1->handOver = [&] { ++handOvers; };
    showWindow();
    // Each case gives the typed customer and the expected name, discount check, discount
    // percentage and customer number; "Nowak" comes twice to show a later choice restores its
    // discount after others, and "Nikt" names no customer and clears everything.
    const struct {
        const char* customer;
        const char* name;
        bool checked;
        const char* percentage;
        std::optional<int> nr;
    } cases[] = {
        {"Nowak", "Ewa Nowak", true, "7,5", 8}, {"Kowalski", "Piotr Kowalski", false, "", 7},
        {"Zero", "Zenon Zero", true, "0", 9},   {"Nowak", "Ewa Nowak", true, "7,5", 8},
        {"Nikt", "", false, "", std::nullopt},
    };
    for (const auto& c : cases) {
        typeInto(Form_fa1->ComboBox3, QString::fromUtf8(c.customer));
        EXPECT_EQ(Form_fa1->Edit9->text(), QString::fromUtf8(c.name)) << c.customer;
        EXPECT_EQ(Form_fa1->CheckBox2->isChecked(), c.checked) << c.customer;
        EXPECT_EQ(Form_fa1->ComboBox6->currentText(), QString::fromUtf8(c.percentage)) << c.customer;
        EXPECT_EQ(Form_fa1->chosenCustomer, c.nr) << c.customer;
    }
    EXPECT_EQ(handOvers, 0);
    // Every choice recomputed the (empty) invoice.
    EXPECT_EQ(Form_fa1->Edit1->text(), QString::fromUtf8("0,00 zł"));
}

TEST_F(InvoiceWindow, PlaceOfIssueFromTownOrStreetBeforeItsNumber) {
    showWindow();
    choose(Form_fa1->ComboBox2, "Druk");
    // The administration form's street option switches the place of issue from the town to the
    // street; the expected "Długa " keeps the text before the house number, space included.
    Form_fa10->CheckBox_Ulica->setChecked(true);
    Form_fa1->UstawMiejsceWystawienia();
    EXPECT_EQ(Form_fa1->Edit6->text(), QString::fromUtf8("Długa "));
    choose(Form_fa1->ComboBox2, "Agencja");
    Form_fa1->UstawMiejsceWystawienia();
    EXPECT_EQ(Form_fa1->Edit6->text(), QString::fromUtf8("Wólka"));
    // Turning the option off brings back the chosen seller's town.
    Form_fa10->CheckBox_Ulica->setChecked(false);
    Form_fa1->UstawMiejsceWystawienia();
    EXPECT_EQ(Form_fa1->Edit6->text(), QString::fromUtf8("Tarnów"));
}

TEST_F(InvoiceWindow, OperatorsIssueDateSetsThePaymentTermAndRenumbers) {
    showWindow();
    Form_fa1->Edit5->setText("przed");
    // Code setting the date runs nothing.
    Form_fa1->DateTimePicker1->setDate(QDate(2009, 4, 1));
    EXPECT_EQ(Form_fa1->ComboBox4->currentText(), "5/03/2009");
    EXPECT_EQ(Form_fa1->Edit5->text(), "przed");

    // The operator steps the day down: the term becomes the date text.
    QDateEdit* date = Form_fa1->DateTimePicker1;
    // Focus plus the day section makes Key_Up step the day from 1 to 2 April as the operator
    // would, which runs the handler: the term becomes "2/04/2009" and the number is reformatted
    // from LicznikFaktur and the new date.
    date->setFocus(Qt::MouseFocusReason);
    date->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(date, Qt::Key_Up);
    EXPECT_EQ(date->date(), QDate(2009, 4, 2));
    EXPECT_EQ(Form_fa1->ComboBox4->currentText(), "2/04/2009");
    EXPECT_EQ(Form_fa1->Edit5->text(), Form_fa1->FormatujNumer(Form_fa1->LicznikFaktur, QDate(2009, 4, 2)));

    // Or picks a day in the calendar.
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
    auto* days = date->calendarWidget()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    ASSERT_TRUE(days->isVisible());
    // Left moves the calendar selection from 2 to 1 April and Return accepts it.
    QTest::keyClick(days, Qt::Key_Left);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(date->date(), QDate(2009, 4, 1));
    EXPECT_EQ(Form_fa1->ComboBox4->currentText(), "1/04/2009");

    // A stored invoice keeps its number.
    Form_fa1->storedNumber = "7/03/2009";
    Form_fa1->Edit5->setText("7/03/2009");
    date->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(date, Qt::Key_Up);
    EXPECT_EQ(Form_fa1->ComboBox4->currentText(), "2/04/2009");
    EXPECT_EQ(Form_fa1->Edit5->text(), "7/03/2009");
}

TEST_F(InvoiceWindow, PaymentDateShowsForTheTermInneOnly) {
    showWindow();
    // Only the term "Inne" shows DateTimePicker2, whether it is chosen from the list or typed.
    choose(Form_fa1->ComboBox4, "Inne");
    EXPECT_FALSE(Form_fa1->DateTimePicker2->isHidden());
    choose(Form_fa1->ComboBox4, "14 dni");
    EXPECT_TRUE(Form_fa1->DateTimePicker2->isHidden());
    typeInto(Form_fa1->ComboBox4, "Inne");
    EXPECT_FALSE(Form_fa1->DateTimePicker2->isHidden());
}

// The payment date shows whenever the term says "Inne", however the term got
// there: the remembered defaults of the last run, or the issue date that
// replaces the term with its date text.
TEST_F(InvoiceWindow, PaymentDateFollowsATermSetByTheWindowItself) {
    // The defaults file is written to the working folder before the window shows; its
    // CRLF-separated second line, "Inne", becomes the remembered payment term.
    QFile defaults(QDir(workingFolder()).filePath("ustmain.txt"));
    ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
    defaults.write("got\xF3wk\xB9\r\nInne\r\n\r\n0\r\n0\r\n0\r\n");
    defaults.close();
    showWindow();
    ASSERT_EQ(Form_fa1->ComboBox4->currentText(), "Inne");
    EXPECT_FALSE(Form_fa1->DateTimePicker2->isHidden());

    choose(Form_fa1->ComboBox4, "Inne");
    ASSERT_FALSE(Form_fa1->DateTimePicker2->isHidden());
    QDateEdit* date = Form_fa1->DateTimePicker1;
    date->setFocus(Qt::MouseFocusReason);
    date->setCurrentSection(QDateTimeEdit::DaySection);
    // Stepping 5 March to 6 March replaces the term with the date text, so the payment date must
    // hide again.
    QTest::keyClick(date, Qt::Key_Up);
    ASSERT_EQ(Form_fa1->ComboBox4->currentText(), "6/03/2009");
    EXPECT_TRUE(Form_fa1->DateTimePicker2->isHidden());
}

TEST_F(InvoiceWindow, ClosingTheSellerRegisterKeepsTheChosenSeller) {
    showWindow();
    choose(Form_fa1->ComboBox2, "Druk");
    // A separate table on sprzedawcy.db changes the rows while the register window is open.
    tv::Table sellers(QStringLiteral("sprzedawcy.db"));
    sellers.open();

    const struct {
        const char* change;
        const char* text;
        std::optional<int> nr;
        const char* name;
    } cases[] = {
        {"", "Druk", 1, "Jan Drukarz"},            // nothing changed
        {"rename", "Drukarnia", 1, "Jan Drukarz"}, // the same seller under a new Id
        {"add", "Drukarnia", 1, "Jan Drukarz"},    // another seller joins the list
        {"delete", "", std::nullopt, ""},          // the seller is gone
    };
    for (const auto& c : cases) {
        // Each round opens the seller register, makes one change and closes it, so the cases build
        // on one another.
        Form_fa1->Panel3Click(Form_fa1->Panel3);
        ASSERT_TRUE(Form_fa3->isVisible());
        const QString change = QString::fromLatin1(c.change);
        if (change == "rename" || change == "delete") {
            // refresh is needed to see the rows left by earlier rounds; the expectations show the
            // first row is the chosen seller in both the rename and the delete round.
            sellers.refresh();
            sellers.first();
            if (change == "rename") {
                sellers.edit();
                sellers.fieldByName("Id").setAsString("Drukarnia");
                sellers.post();
            } else {
                sellers.remove();
            }
        } else if (change == "add") {
            tvtest::addSellers({{"Biuro", 3, "Beata Biuro", "Bochnia", "Rynek 1"}});
        }
        // As the register's "zamknij" does, the picker is emptied before it closes.
        Form_fa1->ComboBox2->clear();
        Form_fa3->close();
        // On close the picker is refilled and the choice is found again by number: a renamed
        // seller keeps number 1 under its new text, a deleted one leaves no seller, and the list
        // is never left empty.
        EXPECT_EQ(Form_fa1->ComboBox2->currentText(), QString::fromUtf8(c.text)) << c.change;
        EXPECT_EQ(Form_fa1->chosenSeller, c.nr) << c.change;
        EXPECT_EQ(Form_fa1->Edit8->text(), QString::fromUtf8(c.name)) << c.change;
        EXPECT_GT(Form_fa1->ComboBox2->count(), 0) << c.change;
    }
    // After the deletion only "Agencja" and the added "Biuro" remain.
    EXPECT_EQ(items(Form_fa1->ComboBox2), QStringList({"Agencja", "Biuro"}));
}

TEST_F(InvoiceWindow, ClosingTheCustomerRegisterKeepsTheCustomerAndItsDiscount) {
    showWindow();
    choose(Form_fa1->ComboBox3, "Nowak");
    Form_fa1->Panel2Click(Form_fa1->Panel2);
    ASSERT_TRUE(Form_fa1->customerRegister->isVisible());
    // A customer is added while the register is open; closing it refills the picker sorted, with
    // "Adam" first, and keeps Nowak, number 8, with its discount.
    tvtest::addCustomers({{"Adam", 10, "Adam Adamski", ""}});
    Form_fa4->SpeedButton1Click(Form_fa4); // "zamknij"
    EXPECT_EQ(items(Form_fa1->ComboBox3), QStringList({"Adam", "Kowalski", "Nowak", "Zero"}));
    EXPECT_EQ(Form_fa1->ComboBox3->currentText(), "Nowak");
    EXPECT_EQ(Form_fa1->chosenCustomer, 8);
    EXPECT_EQ(Form_fa1->Edit9->text(), "Ewa Nowak");
    EXPECT_TRUE(Form_fa1->CheckBox2->isChecked());
    EXPECT_EQ(Form_fa1->ComboBox6->currentText(), "7,5");
    // The new customer can be chosen at once.
    choose(Form_fa1->ComboBox3, "Adam");
    EXPECT_EQ(Form_fa1->Edit9->text(), "Adam Adamski");
    EXPECT_EQ(Form_fa1->chosenCustomer, 10);
}

TEST_F(InvoiceWindow, AdministrationTakesTheCounterFromItsForm) {
    showWindow();
    // "12,9" is read as 12.9 with the comma decimal, and the counter takes 12, the fraction
    // dropped.
    Form_fa10->Edit2->setText("12,9");
    Form_fa1->SpeedButton13->click();
    EXPECT_TRUE(Form_fa10->isVisible());
    EXPECT_EQ(Form_fa1->LicznikFaktur, 12);
    EXPECT_EQ(Form_fa1->Edit5->text(), Form_fa1->FormatujNumer(12, Form_fa1->DateTimePicker1->date()));
    Form_fa10->hide();
    tv::ui::clearShownMessages();
    // A text that is no number leaves the counter at 12 and shows exactly one message.
    Form_fa10->Edit2->setText("abc");
    Form_fa1->SpeedButton13->click();
    EXPECT_EQ(Form_fa1->LicznikFaktur, 12);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first().text, "'abc' is not a valid floating point value");
}

TEST_F(InvoiceWindow, AdministrationKeepsTheCounterWhenOkWouldRefuseIt) {
    showWindow();
    // A counter of 7 is set first, so each refused case can show it unchanged, with the number
    // "7/03/2009" from the pattern and March 2009.
    Form_fa10->Edit2->setText("7");
    Form_fa1->SpeedButton13->click();
    ASSERT_EQ(Form_fa1->LicznikFaktur, 7);
    ASSERT_EQ(Form_fa1->Edit5->text(), "7/03/2009");
    struct Case {
        const char* counter;
        const char* pattern;
    };
    // Refused are a zero or negative counter, the int maximum 2147483647, a counter beyond int
    // range, a number longer than 20 characters, and a pattern cut short after "#".
    const Case refused[] = {
        {"0", "#N/#MM/#YYYY"},
        {"-3", "#N/#MM/#YYYY"},
        {"2147483647", "#N/#MM/#YYYY"},
        {"99999999999", "#N/#MM/#YYYY"},
        {"12345", "FAKTURA #N/#MM/#YYYY"}, // 21 characters
        {"8", "#N/#MM/#"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.counter);
        tv::ui::clearShownMessages();
        Form_fa10->Edit1->setText(c.pattern);
        Form_fa10->Edit2->setText(c.counter);
        // "OK" refuses it, and the window's "Administracja" takes nothing either.
        QTest::mouseClick(Form_fa10->SpeedButton1, Qt::LeftButton);
        ASSERT_EQ(messages().size(), 1);
        Form_fa1->SpeedButton13->click();
        EXPECT_EQ(messages().size(), 1);
        EXPECT_EQ(Form_fa1->LicznikFaktur, 7);
        EXPECT_EQ(Form_fa1->Edit5->text(), "7/03/2009");
    }
    Form_fa10->Edit1->setText("#N/#MM/#YYYY");
    // 2147483646, one below the int maximum, is accepted and shows whole in the number.
    Form_fa10->Edit2->setText("2147483646");
    Form_fa1->SpeedButton13->click();
    EXPECT_EQ(Form_fa1->LicznikFaktur, 2147483646);
    EXPECT_EQ(Form_fa1->Edit5->text(), "2147483646/03/2009");
}

TEST_F(InvoiceWindow, ToolbarAndPanelsOpenTheirWindows) {
    showWindow();
    // SpeedButton16 is the "O programie.." button and opens Form_fa9.
    Form_fa1->SpeedButton16->click();
    EXPECT_TRUE(Form_fa9->isVisible());
    Form_fa9->hide();
    // Each panel is paired with the window it opens; each window is checked hidden, shown by the
    // click, then hidden again for the next pair.
    const struct {
        tv::ui::PanelButton* panel;
        QWidget* form;
    } panels[] = {{Form_fa1->Panel1, Form_fa5},
                  {Form_fa1->Panel2, Form_fa1->customerRegister},
                  {Form_fa1->Panel3, Form_fa3},
                  {Form_fa1->Panel4, Form_fa2}};
    for (const auto& p : panels) {
        ASSERT_FALSE(p.form->isVisible());
        QTest::mouseClick(p.panel, Qt::LeftButton);
        EXPECT_TRUE(p.form->isVisible()) << p.panel->text().toStdString();
        p.form->hide();
    }
    QTest::mouseClick(Form_fa1->Panel8, Qt::LeftButton); // "NIP" does nothing
    EXPECT_TRUE(messages().isEmpty());

    // A panel turns lighter while the mouse button is down.
    QTest::mousePress(Form_fa1->Panel3, Qt::LeftButton);
    EXPECT_EQ(Form_fa1->Panel3->colour(), 12648458);
    QTest::mouseRelease(Form_fa1->Panel3, Qt::LeftButton);
    EXPECT_EQ(Form_fa1->Panel3->colour(), 8257541);
    Form_fa3->hide();

    Form_fa1->SpeedButton5->click();
    EXPECT_TRUE(messages().isEmpty()); // the help page was found
    // SpeedButton6 is "Zamknij" and hides the window.
    Form_fa1->SpeedButton6->click();
    EXPECT_FALSE(Form_fa1->isVisible());
}

TEST_F(InvoiceWindow, LogoOpensTheConfiguredAddressOnly) {
    QStringList opened;
    // openAddress is replaced to record addresses instead of opening them.
    Form_fa1->openAddress = [&](const QString& address) {
        opened << address;
        return true;
    };
    showWindow();
    Form_fa1->webAddress.clear();
    // With an empty address, a click on the logo opens nothing.
    QTest::mouseClick(Form_fa1->Image1, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    Form_fa1->webAddress = "https://tarvelino.example";
    QTest::mouseClick(Form_fa1->Image1, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({"https://tarvelino.example"}));
    EXPECT_EQ(Form_fa1->Image1->toolTip(), "nasza strona w internecie");
}

TEST_F(InvoiceWindow, ClosingArchivesWhenAskedAndClosesTheWelcomeScreen) {
    const QString archive = QDir(workingFolder()).filePath("archiwum1.zip");
    showWindow();
    // Without the administration form's archive option, closing writes no archive.
    Form_fa1->close();
    EXPECT_FALSE(QFileInfo::exists(archive));

    Form_fa10->CheckBox2->setChecked(true);
    showWindow();
    // The welcome screen is shown, so the close must be seen to hide it.
    Form_fa8->show();
    Form_fa1->close();
    EXPECT_FALSE(Form_fa1->isVisible());
    EXPECT_TRUE(QFileInfo::exists(archive));
    EXPECT_FALSE(Form_fa8->isVisible());
    EXPECT_TRUE(messages().isEmpty()); // archiving on close is silent when it succeeds
}
