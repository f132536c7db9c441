// The register of issued invoices: showing, the period and transfer filters,
// the lines of the selected invoice, deleting and "wczytaj fakturę".

#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "invoicing/invoice_window.h"
#include "invoicing/registers/issued_invoices.h"
#include "invoicing/rules/stock.h"
#include "platform/clock.h"
#include "platform/table.h"
#include "platform/ui/dataaware_grid.h"
#include "registers_support.h"

using namespace registerstest;

namespace {

// One invoice header of the seeded register, with its line names. The payment and line names are
// raw UTF-8 and pass through QString::fromUtf8 when stored. Seller and customer hold the Nr of
// rows in sprzedawcy.db and kontrahenci.db.
struct Invoice {
    const char* nr;
    QDate issued;
    const char* payment;
    int seller;
    int customer;
    QVector<const char*> lines;
};

// Seeds five invoices, fixes today at 2024-03-15 and offers helpers that read the register window
// as the operator sees it. Every test using this fixture or its subclasses starts from the same
// data.
class IssuedInvoices : public tvtest::AppFixture {
protected:
    // One seller and two customers, with Nr 1 and 2, are added. Customer 99, used by 1/03/2024,
    // has no row, and both the grid test and the loading test rely on that.
    void prepareData() override {
        addRow("sprzedawcy.db", {{"Id", "FIRMA"}, {"Nr", 1}});
        addRow("kontrahenci.db", {{"Id", "ALFA"}, {"Nr", 1}});
        addRow("kontrahenci.db", {{"Id", "BETA"}, {"Nr", 2}});
        // The payments are picked for the transfer filter. Only 2/01/2024 and 1/03/2024 read
        // exactly "przelewem". 1/02/2024 has a trailing space and 2/02/2024 has words before it,
        // and the period cases expect both to be left out.
        const Invoice invoices[] = {
            {"1/01/2024", QDate(2024, 1, 10), "gotówką", 1, 1, {"Druk ulotek", "Projekt"}},
            {"2/01/2024", QDate(2024, 1, 31), "przelewem", 1, 2, {"Wizytówki"}},
            {"1/02/2024", QDate(2024, 2, 1), "przelewem ", 1, 1, {"Plakaty", "Skład", "Naświetlanie"}},
            {"2/02/2024", QDate(2024, 2, 20), "zapłacono przelewem", 1, 2, {}},
            {"1/03/2024", QDate(2024, 3, 1), "przelewem", 1, 99, {"Teczki"}},
        };
        // Every header gets the same Netto and Brutto, so the tests tell invoices apart only by
        // number, date, payment and customer.
        for (const Invoice& i : invoices) {
            addRow("wyst_faktury.db", {{"Nr", i.nr},
                                       {"Data_wyst", i.issued},
                                       {"Forma_pl", QString::fromUtf8(i.payment)},
                                       {"Nr_sprzed", i.seller},
                                       {"Nr_kontr", i.customer},
                                       {"Netto", 100.0},
                                       {"Brutto", 122.0}});
        }
        // Lines out of number order, as saving and re-saving leaves them.
        for (int round = 0; round < 3; ++round)
            for (const Invoice& i : invoices)
                if (round < i.lines.size())
                    addRow("wyst_pozycje.db", {{"Nr_faktury", i.nr},
                                               {"Lp", round + 1},
                                               {"Nazwa", QString::fromUtf8(i.lines[round])}});
    }

    // Today is fixed before the base setup, so everything built there already sees 2024-03-15, the
    // date do_kiedy is expected to show. Shown messages are cleared afterwards, so each test sees
    // only the messages it causes.
    void SetUp() override {
        tv::setToday(QDate(2024, 3, 15));
        AppFixture::SetUp();
        tv::ui::clearShownMessages();
    }

    // The fixed date is reset only after the base teardown, so the teardown still runs under it.
    void TearDown() override {
        AppFixture::TearDown();
        tv::setToday(QDate());
    }

    static tv::Table& invoices() { return *Form_fa2->wyst_faktury; }
    // Returns the Nr of every row the register grid shows, in grid order, so the filters can be
    // checked by number alone.
    static QStringList listed() { return shownValues(invoices(), "Nr"); }
    // Returns the names in the line grid, which follows the invoice at the register's cursor.
    static QStringList lines() { return shownValues(*Form_fa2->wyst_pozycje, "Nazwa"); }
    // Returns the number at the register's cursor, which is the selected invoice.
    static QString current() { return invoices().fieldByName("Nr").asString(); }

    // A date changed in the picker as the operator does it: a click into it,
    // Ctrl+A, the date typed, Enter.
    static void choose(QDateEdit* picker, const QDate& date) {
        // The click gives the inner line edit focus. Ctrl+A selects the whole old date so the
        // typed digits replace it instead of mixing with it. For example, 2024-02-01 is typed as
        // "1.02.2024".
        QTest::mouseClick(picker->findChild<QLineEdit*>(), Qt::LeftButton);
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker, date.toString("d.MM.yyyy"));
        QTest::keyClick(picker, Qt::Key_Return);
    }

    static void selectRow(int row) {
        // Clicks the centre of the row's first cell in the viewport, so the selection goes through
        // the grid's own mouse handling. In seeded order, row 2 is 1/02/2024.
        tv::ui::DBGrid* grid = Form_fa2->DBGrid1;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
    }
};

TEST_F(IssuedInvoices, ShowingListsEveryInvoiceEndsOnTheLastAndShowsItsLines) {
    // The grid lists the invoices by issue date and the cursor ends on the last one, so only its
    // single line, Teczki, is shown.
    showActive(Form_fa2);
    EXPECT_EQ(listed(), QStringList({"1/01/2024", "2/01/2024", "1/02/2024", "2/02/2024", "1/03/2024"}));
    EXPECT_EQ(current(), "1/03/2024");
    EXPECT_EQ(lines(), QStringList({"Teczki"}));
    EXPECT_EQ(Form_fa2->do_kiedy->date(), QDate(2024, 3, 15));
    EXPECT_EQ(Form_fa2->od_kiedy->date(), QDate(2001, 1, 1));
    // Seller and customer by their Id; an unknown customer shows empty.
    const QAbstractItemModel* model = Form_fa2->DBGrid1->model();
    EXPECT_EQ(model->data(model->index(1, 2)).toString(), "FIRMA");
    EXPECT_EQ(model->data(model->index(1, 3)).toString(), "BETA");
    EXPECT_EQ(model->data(model->index(4, 3)).toString(), "");
}

TEST_F(IssuedInvoices, SelectingAnInvoiceShowsExactlyItsLines) {
    showActive(Form_fa2);
    selectRow(2);
    EXPECT_EQ(current(), "1/02/2024");
    // The three lines come out in Lp order even though they were stored in three separate rounds,
    // interleaved with other invoices' lines.
    EXPECT_EQ(lines(), QStringList({"Plakaty", "Skład", "Naświetlanie"}));
    // SpeedButton4 moves to 1/01/2024 and SpeedButton7 steps to the next invoice. Two more steps
    // from 2/01/2024 reach 2/02/2024, which has no lines. SpeedButton6 then steps back to
    // 1/02/2024, which has three lines.
    Form_fa2->SpeedButton4->click();
    EXPECT_EQ(lines(), QStringList({"Druk ulotek", "Projekt"}));
    Form_fa2->SpeedButton7->click();
    EXPECT_EQ(lines(), QStringList({"Wizytówki"}));
    Form_fa2->SpeedButton7->click();
    Form_fa2->SpeedButton7->click();
    EXPECT_EQ(current(), "2/02/2024");
    EXPECT_TRUE(lines().isEmpty());
    Form_fa2->SpeedButton6->click();
    EXPECT_EQ(lines().size(), 3);
}

// One run of the period test: the dates typed into the pickers, whether the transfer checkbox is
// clicked, and the invoice numbers expected in the grid, in order.
struct PeriodCase {
    const char* name;
    QDate from;
    QDate to;
    bool transferOnly;
    QStringList expected;
};

class Period : public IssuedInvoices, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(Period, ChosenPeriodAndTransfers) {
    const PeriodCase& c = GetParam();
    showActive(Form_fa2);
    // do_kiedy is typed first while od_kiedy still holds 2001-01-01, so no intermediate pair puts
    // the start after the end. The empty-message check below depends on that.
    choose(Form_fa2->do_kiedy, c.to);
    choose(Form_fa2->od_kiedy, c.from);
    if (c.transferOnly) Form_fa2->CheckBox1->click();
    EXPECT_EQ(listed(), c.expected);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// TransfersExactly spans all five invoices and keeps only the exact "przelewem" ones. February
// holds only the two near matches, so with the box clicked nothing is left.
const PeriodCase kPeriods[] = {
    {"January", QDate(2024, 1, 1), QDate(2024, 1, 31), false, {"1/01/2024", "2/01/2024"}},
    {"OneDay", QDate(2024, 2, 1), QDate(2024, 2, 1), false, {"1/02/2024"}},
    {"TransfersExactly", QDate(2024, 1, 1), QDate(2024, 3, 15), true, {"2/01/2024", "1/03/2024"}},
    {"NoTransfersInFebruary", QDate(2024, 2, 1), QDate(2024, 2, 29), true, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Period, ::testing::ValuesIn(kPeriods),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IssuedInvoices, WrongDatesAreReportedAndTheListStays) {
    showActive(Form_fa2);
    // With a start of 1 February, three invoices remain. A start of 16 March then lies after
    // do_kiedy (15 March), which raises a single warning and leaves the grid on the last valid
    // period.
    choose(Form_fa2->od_kiedy, QDate(2024, 2, 1));
    ASSERT_EQ(listed(), QStringList({"1/02/2024", "2/02/2024", "1/03/2024"}));
    choose(Form_fa2->od_kiedy, QDate(2024, 3, 16));
    ASSERT_EQ(tv::ui::shownMessages().size(), 1);
    EXPECT_EQ(tv::ui::shownMessages().first().text, "Niewłaściwe daty");
    EXPECT_EQ(tv::ui::shownMessages().first().caption, "uwaga !");
    EXPECT_EQ(tv::ui::shownMessages().first().icon, tv::ui::Icon::Warning);
    EXPECT_EQ(listed(), QStringList({"1/02/2024", "2/02/2024", "1/03/2024"}));
}

TEST_F(IssuedInvoices, EmptyPeriodShowsNoLines) {
    showActive(Form_fa2);
    // 2 March falls after the last issue date, 1 March, so the grid is empty. The line grid must
    // then show nothing rather than a previous invoice's lines.
    choose(Form_fa2->od_kiedy, QDate(2024, 3, 2));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(IssuedInvoices, ShowingAgainListsEveryInvoiceUpToToday) {
    showActive(Form_fa2);
    choose(Form_fa2->od_kiedy, QDate(2024, 2, 1));
    choose(Form_fa2->do_kiedy, QDate(2024, 2, 2));
    EXPECT_EQ(listed(), QStringList({"1/02/2024"}));
    // After SpeedButton2Click, today moves to 20 March. Showing the window again lists all five
    // invoices even though od_kiedy still reads 1 February; only do_kiedy follows the new today.
    Form_fa2->SpeedButton2Click();
    tv::setToday(QDate(2024, 3, 20));
    showActive(Form_fa2);
    EXPECT_EQ(listed().size(), 5);
    EXPECT_EQ(Form_fa2->od_kiedy->date(), QDate(2024, 2, 1));
    EXPECT_EQ(Form_fa2->do_kiedy->date(), QDate(2024, 3, 20));
}

// ---- delete ------------------------------------------------------------------------------

TEST_F(IssuedInvoices, DeleteTakesTheInvoiceWithExactlyItsLinesAndItsStockRecord) {
    // Gives 1/02/2024 a stock record for 4 Plakaty. The checks at the end show that the deletion
    // removes the record but does not return those 4 (the stock stays at 6).
    addGoods({"Plakaty", 1, "PLA", "22", 1.0, 1.22, 10.0});
    invoicing::deductInvoiceStock("1/02/2024", {{"Plakaty", 4}});
    showActive(Form_fa2);
    selectRow(2);
    // The pushed No answers the first delete question, so the button deletes nothing and all five
    // headers remain.
    tv::ui::pushTestAnswer(tv::ui::Answer::No);
    Form_fa2->SpeedButton19->click();
    EXPECT_EQ(rowCount("wyst_faktury.db"), 5);

    Form_fa2->DBGrid1->setFocus();
    // The Delete key asks the same question again. With no answer pushed, the deletion goes ahead.
    // The remaining lines keep their stored order without the three 1/02/2024 lines, and the
    // cursor moves on to 2/02/2024, which has no lines.
    QTest::keyClick(Form_fa2->DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(shownTexts(),
              QStringList({"Czy na pewno usunąć wybraną pozycję?", "Czy na pewno usunąć wybraną pozycję?"}));
    EXPECT_EQ(column("wyst_faktury.db", "Nr"),
              QStringList({"1/01/2024", "2/01/2024", "2/02/2024", "1/03/2024"}));
    EXPECT_EQ(column("wyst_pozycje.db", "Nr_faktury"),
              QStringList({"1/01/2024", "2/01/2024", "1/03/2024", "1/01/2024"}));
    EXPECT_TRUE(invoicing::stockRecord("1/02/2024").isEmpty());
    EXPECT_DOUBLE_EQ(valueOf("towary.DB", "Nr", 1, "Magazyn").toDouble(), 6); // no stock goes back
    EXPECT_EQ(current(), "2/02/2024");
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(IssuedInvoices, DeletingTheLastShownInvoiceLeavesTheLineGridUnfiltered) {
    showActive(Form_fa2);
    // A start of 1 March leaves only 1/03/2024. The button deletes it with no answer pushed, so
    // seven lines minus Teczki leaves six.
    choose(Form_fa2->od_kiedy, QDate(2024, 3, 1));
    ASSERT_EQ(listed(), QStringList({"1/03/2024"}));
    Form_fa2->SpeedButton19->click();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(rowCount("wyst_pozycje.db"), 6);
    // The lines that remain, of the invoices the period hides.
    EXPECT_EQ(lines(),
              QStringList({"Druk ulotek", "Wizytówki", "Plakaty", "Projekt", "Skład", "Naświetlanie"}));
    // Clearing the messages makes the second click's lack of a question visible.
    tv::ui::clearShownMessages();
    Form_fa2->SpeedButton19->click(); // nothing left: no question
    EXPECT_TRUE(shownTexts().isEmpty());
}

// ---- wczytaj fakturę ------------------------------------------------------------------

TEST_F(IssuedInvoices, LoadingMarksTheInvoiceLoadedAndCloses) {
    showActive(Form_fa2);
    // Setting storedNumber marks the window's content as a stored invoice, so the appended line
    // raises no save question, unlike in the next test. The register's selected invoice is the
    // last one, 1/03/2024, and its missing customer 99 causes the message.
    Form_fa1->storedNumber = QStringLiteral("1/01/2024"); // the window's invoice is stored
    Form_fa1->pozycje->append();
    Form_fa1->pozycje->fieldByName("Nazwa").setAsString("Linia");
    Form_fa1->pozycje->post();
    click(Form_fa2->SpeedButton1);
    EXPECT_TRUE(Form_fa2->loadedInvoice);
    EXPECT_FALSE(Form_fa2->isVisible());
    // The loaded invoice's customer (99) is not registered: loading says so.
    EXPECT_EQ(shownTexts(), QStringList({"Nie znaleziono kontrahenta wyszczególnionego w fakturze"}));
}

TEST_F(IssuedInvoices, LoadingOverAnUnsavedInvoiceAsksFirst) {
    // The line is added while the window has no stored number, so the window counts as unsaved.
    Form_fa1->pozycje->append();
    Form_fa1->pozycje->fieldByName("Nazwa").setAsString("Linia");
    Form_fa1->pozycje->post();
    showActive(Form_fa2);

    // "Tak", and the save is refused (the window's number belongs to a stored
    // invoice): the invoice stays, nothing loads.
    click(Form_fa2->SpeedButton1);
    const QStringList shown = shownTexts();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QString("Faktura na ekranie nie została zapisana. Czy zapisać ją przed "
                                     "wczytaniem wybranej faktury?"));
    EXPECT_TRUE(shown.last().contains("jest już zapisana")) << shown.last().toStdString();
    EXPECT_FALSE(Form_fa2->loadedInvoice);
    EXPECT_TRUE(Form_fa2->isVisible());

    // "Nie": loaded over it.
    tv::ui::pushTestAnswer(tv::ui::Answer::No);
    click(Form_fa2->SpeedButton1);
    EXPECT_TRUE(Form_fa2->loadedInvoice);
    EXPECT_FALSE(Form_fa2->isVisible());
}

// A stored invoice changed on screen since it was loaded is offered to be
// saved first, like one never saved; an unchanged one is not.
struct ScreenEdit {
    // The name becomes the test suffix through the instantiation lambda. The edit changes the
    // window after the January invoice has been loaded.
    const char* name;
    std::function<void()> edit;
};

class LoadingOverAStoredInvoice : public IssuedInvoices, public ::testing::WithParamInterface<ScreenEdit> {
protected:
    static constexpr const char* kQuestion =
        "Faktura na ekranie nie została zapisana. Czy zapisać ją przed wczytaniem wybranej faktury?";

    // Loads the January invoice into the window, changes it, and loads the
    // register's last invoice over it; the answer goes to the first question.
    static QStringList loadOverAnswering(const std::function<void()>& edit, tv::ui::Answer answer) {
        // WczytajFakture puts 1/01/2024 into the window, stored and unchanged. Messages are
        // cleared after showing the register, so the returned list holds only what the load click
        // raised. A completed load leaves storedNumber at 1/03/2024, the register's last invoice.
        Form_fa1->WczytajFakture("1/01/2024");
        edit();
        showActive(Form_fa2);
        tv::ui::clearShownMessages();
        tv::ui::pushTestAnswer(answer);
        click(Form_fa2->SpeedButton1);
        return shownTexts();
    }
};

TEST_F(LoadingOverAStoredInvoice, UnchangedLoadsWithoutAsking) {
    // The empty edit changes nothing, so no question is asked, although a No is pushed in case one
    // were.
    const QStringList shown = loadOverAnswering([] {}, tv::ui::Answer::No);
    EXPECT_FALSE(shown.contains(kQuestion));
    EXPECT_EQ(Form_fa1->storedNumber, "1/03/2024");

    // Changed and then saved, it asks nothing either.
    const auto changedAndSaved = [] {
        // Saving through SpeedButton2Click makes the window match the store again, so the
        // following load asks nothing.
        Form_fa1->Edit11->setText("zamówienie 7");
        Form_fa1->SpeedButton2Click();
    };
    EXPECT_FALSE(loadOverAnswering(changedAndSaved, tv::ui::Answer::No).contains(kQuestion));
    EXPECT_EQ(valueOf("wyst_faktury.db", "Nr", "1/01/2024", "Zamowienie").toString(), "zamówienie 7");
    EXPECT_EQ(Form_fa1->storedNumber, "1/03/2024");
}

TEST_P(LoadingOverAStoredInvoice, ChangedAsksFirst) {
    // After "Nie", nothing has been written: 1/01/2024 keeps its seeded empty Zamowienie, and the
    // line table still has its seven rows.
    const QStringList shown = loadOverAnswering(GetParam().edit, tv::ui::Answer::No);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QString(kQuestion));
    // "Nie": loaded over it, and the stored invoice stays as it was.
    EXPECT_EQ(Form_fa1->storedNumber, "1/03/2024");
    EXPECT_FALSE(Form_fa2->isVisible());
    EXPECT_EQ(valueOf("wyst_faktury.db", "Nr", "1/01/2024", "Zamowienie").toString(), "");
    EXPECT_EQ(rowCount("wyst_pozycje.db"), 7);
}

// Each entry changes one kind of window data. PrintForm checks whichever of the two radio buttons
// is unchecked, so it is a change whatever the loaded invoice had.
const ScreenEdit kScreenEdits[] = {
    {"LineQuantity",
     [] {
         Form_fa1->pozycje->first();
         Form_fa1->pozycje->edit();
         Form_fa1->pozycje->fieldByName("Ilosc").setAsFloat(3);
         Form_fa1->pozycje->post();
     }},
    {"LineRemoved", [] { Form_fa1->pozycje->remove(); }},
    {"LineTypedNotConfirmed",
     [] {
         // The row is appended but never posted, and it still counts as a change.
         Form_fa1->pozycje->append();
         Form_fa1->pozycje->fieldByName("Nazwa").setAsString("Linia");
     }},
    {"Order", [] { Form_fa1->Edit11->setText("zamówienie 7"); }},
    {"Customer", [] { Form_fa1->ComboBox3->setEditText("BETA"); }},
    {"IssueDate", [] { Form_fa1->DateTimePicker1->setDate(QDate(2024, 1, 12)); }},
    {"PrintForm",
     [] {
         (Form_fa1->RadioButton7->isChecked() ? Form_fa1->RadioButton6 : Form_fa1->RadioButton7)
             ->setChecked(true);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, LoadingOverAStoredInvoice, ::testing::ValuesIn(kScreenEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingOverAStoredInvoice, TakSavesTheChangeThenLoads) {
    // The Yes answer saves the new order onto 1/01/2024 first, and the load of 1/03/2024 then goes
    // ahead.
    loadOverAnswering([] { Form_fa1->Edit11->setText("zamówienie 7"); }, tv::ui::Answer::Yes);
    EXPECT_EQ(valueOf("wyst_faktury.db", "Nr", "1/01/2024", "Zamowienie").toString(), "zamówienie 7");
    EXPECT_EQ(Form_fa1->storedNumber, "1/03/2024");
    EXPECT_TRUE(Form_fa2->loadedInvoice);
}

TEST_F(LoadingOverAStoredInvoice, ARefusedSaveKeepsTheChangedInvoice) {
    // Renumbered to the number of another stored invoice: the save is refused.
    const QStringList shown =
        loadOverAnswering([] { Form_fa1->Edit5->setText("2/01/2024"); }, tv::ui::Answer::Yes);
    // The window is renumbered to 2/01/2024, another stored number, so the save that Yes starts is
    // refused. The window keeps its stored number and typed text, and the register stays open with
    // nothing loaded.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QString(kQuestion));
    EXPECT_TRUE(shown.last().contains("jest już zapisana")) << shown.last().toStdString();
    EXPECT_EQ(Form_fa1->storedNumber, "1/01/2024");
    EXPECT_EQ(Form_fa1->Edit5->text(), "2/01/2024");
    EXPECT_FALSE(Form_fa2->loadedInvoice);
    EXPECT_TRUE(Form_fa2->isVisible());
}

} // namespace

// This fixture sits outside the anonymous namespace and does not override prepareData, so none of
// the seeded rows exist. Loading from the empty register leaves the window open, sets no flag and
// shows no message.
class IssuedInvoicesEmpty : public tvtest::AppFixture {};

TEST_F(IssuedInvoicesEmpty, EmptyRegisterLoadsNothing) {
    registerstest::showActive(Form_fa2);
    registerstest::click(Form_fa2->SpeedButton1);
    EXPECT_FALSE(Form_fa2->loadedInvoice);
    EXPECT_TRUE(Form_fa2->isVisible());
    EXPECT_TRUE(registerstest::shownTexts().isEmpty());
}

// One invoice, and a line of an invoice whose header is gone.
class IssuedInvoicesLastOne : public tvtest::AppFixture {
protected:
    // Seeds one header and two lines, where 9/2023 has no header. At first the line grid follows
    // 1/2024 and shows only Ulotki.
    void prepareData() override {
        registerstest::addRow("wyst_faktury.db", {{"Nr", "1/2024"}, {"Data_wyst", QDate(2024, 1, 5)}});
        registerstest::addRow("wyst_pozycje.db",
                              {{"Nr_faktury", "9/2023"}, {"Lp", 1}, {"Nazwa", "Bez nagłówka"}});
        registerstest::addRow("wyst_pozycje.db", {{"Nr_faktury", "1/2024"}, {"Lp", 1}, {"Nazwa", "Ulotki"}});
    }
};

TEST_F(IssuedInvoicesLastOne, DeletingTheLastInvoiceShowsTheLinesThatRemain) {
    registerstest::showActive(Form_fa2);
    ASSERT_EQ(registerstest::shownValues(*Form_fa2->wyst_pozycje, "Nazwa"), QStringList({"Ulotki"}));
    // With no answer pushed, the only invoice is deleted. The line grid then drops its filter and
    // shows the headerless line.
    registerstest::click(Form_fa2->SpeedButton19);
    EXPECT_EQ(registerstest::shownValues(*Form_fa2->wyst_faktury, "Nr"), QStringList());
    EXPECT_EQ(registerstest::shownValues(*Form_fa2->wyst_pozycje, "Nazwa"), QStringList({"Bez nagłówka"}));
    EXPECT_FALSE(Form_fa2->wyst_pozycje->filtered());
}
