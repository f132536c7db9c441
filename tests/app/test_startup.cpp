/*
 * Tests the program as the fixture starts it, with its forms held in globals and message boxes
 * recorded in messages(). The tests check the order in which the forms are created, and that the
 * start screen hands over to the sheet. They also cover how the sheet, its menu entries and its
 * buttons end the program, which shows up only as tv::ui::terminationRequested(), never as a real
 * quit. Further tests cover the help file, the info box, the paper dialog, error boxes raised from
 * click handlers, and the design texts and option lists of the sheet's controls. A last test
 * starts the program in a read-only folder, with no fixture, and expects it to stop before any
 * form exists.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "app/forms.h"
#include "app/info_box.h"
#include "app/program.h"
#include "app/start_screen.h"
#include "costing/costing_sheet.h"
#include "costing/refdata/paper_colour.h"
#include "invoicing/invoice_window.h"
#include "platform/errors.h"
#include "platform/table.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dataaware_controls.h"
#include "support/app_fixture.h"
#include "support/test_env.h"

using tvtest::AppFixture;

namespace {

// A failed wait ends only this helper, because an ASSERT in a void function returns from it and
// not from the calling test.
void showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

} // namespace

// The fixture starts a fresh program for each test, so the forms, the flags and the recorded
// messages never carry over between tests.
class StartupTest : public AppFixture {};

TEST_F(StartupTest, FormsAreCreatedOnceInTheProgramsOrder) {
    // The whole list is compared at once, so a missing form, a duplicated one or a swapped pair
    // fails. Note that TForm7 comes after TForm9, and TQuickReport6 sits between TForm_fa1 and
    // TForm_fa10.
    const QStringList expected = {
        "TForm_start",   "TForm1",        "TForm2",        "TForm3",        "TForm4",        "TForm5",
        "TForm6",        "TForm8",        "TForm9",        "TForm7",        "TForm10",       "TForm_fa1",
        "TQuickReport6", "TForm_fa10",    "TForm_fa2",     "TFa2_wy",       "TForm_fa3",     "TForm_fa4",
        "TForm_fa5",     "TForm_fa6",     "TForm_fa7",     "TForm_fa8",     "TForm_fa9",     "TQuickReport1",
        "TQuickReport2", "TQuickReport3", "TQuickReport4", "TQuickReport5", "Tformatka_info"};
    EXPECT_EQ(formCreationOrder(), expected);
    EXPECT_NE(Form_start, nullptr);
    EXPECT_NE(Form1, nullptr);
    EXPECT_NE(Form4, nullptr);
    EXPECT_NE(Form_fa1, nullptr);
    EXPECT_NE(formatka_info, nullptr);
    // Every form but the start screen starts hidden.
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(formatka_info->isVisible());
}

TEST_F(StartupTest, StartPanelAndEnterOpenTheSheetOtherKeysDoNothing) {
    showActive(Form_start);
    EXPECT_EQ(Form_start->windowTitle(), QString("Tarvelino 2.22"));

    // Neither a letter nor Space may open the sheet; only Return below does.
    QTest::keyClick(Form_start, Qt::Key_A);
    QTest::keyClick(Form_start, Qt::Key_Space);
    EXPECT_TRUE(Form_start->isVisible());
    EXPECT_FALSE(Form1->isVisible());

    QTest::keyClick(Form_start, Qt::Key_Return);
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(Form_start->isVisible());
    EXPECT_EQ(Form1->windowTitle(), QString("Arkusz kalkulacyjny Tarvelino 2.22"));
}

TEST_F(StartupTest, StartPanelClickOpensTheSheetWithTheBevelLook) {
    showActive(Form_start);
    // The lowered look is checked between press and release, so the bevel must follow the button
    // while it is held down.
    QTest::mousePress(Form_start->Panel1, Qt::LeftButton);
    EXPECT_TRUE(Form_start->Panel1->lowered());
    QTest::mouseRelease(Form_start->Panel1, Qt::LeftButton);
    EXPECT_FALSE(Form_start->Panel1->lowered());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(Form_start->isVisible());
}

TEST_F(StartupTest, ClosingTheSheetEndsTheProgram) {
    showActive(Form1);
    // Another window stays open, so the request must come from closing the sheet itself and not
    // from the last window closing.
    Form_fa1->show();
    EXPECT_FALSE(tv::ui::terminationRequested());
    Form1->close();
    EXPECT_TRUE(tv::ui::terminationRequested());
}

TEST_F(StartupTest, KoniecAndZamknijEndTheProgram) {
    Form1->Koniec1->trigger();
    EXPECT_TRUE(tv::ui::terminationRequested());
    // The flag is cleared between the two paths; otherwise the second check would pass on the flag
    // left by the first.
    tv::ui::resetTerminationRequest();
    Form1->SpeedButton16->click();
    EXPECT_TRUE(tv::ui::terminationRequested());
}

TEST_F(StartupTest, CutInATextFieldDoesNotEndTheProgram) {
    showActive(Form1);
    Form1->Edit1->setFocus();
    Form1->Edit1->setText("Ulotka");
    Form1->Edit1->selectAll();
    // With all text selected, Ctrl+X empties the field; this shortcut must not reach any command
    // that ends the program.
    QTest::keyClick(Form1->Edit1, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(tv::ui::terminationRequested());
    EXPECT_EQ(Form1->Edit1->text(), QString());
}

TEST_F(StartupTest, HelpFileFollowsTheActivatedWindow) {
    EXPECT_EQ(tv::ui::helpFile(), QString("KM550help.hlp"));
    // Another file is set first, so the next check proves that activating the sheet sets its own
    // file back.
    tv::ui::setHelpFile("Fhelp.hlp");
    showActive(Form1);
    EXPECT_EQ(tv::ui::helpFile(), QString("KM550help.hlp"));
    EXPECT_FALSE(tv::ui::helpPagePath(tv::ui::helpFile()).isEmpty());
    // The upper-case name also resolves, so the lookup of a help page ignores case.
    EXPECT_FALSE(tv::ui::helpPagePath("KM550HELP.HLP").isEmpty());
    EXPECT_FALSE(tv::ui::helpPagePath("Fhelp.hlp").isEmpty());
}

TEST_F(StartupTest, HelpShowsTheSheetsOwnHelpPage) {
    showActive(Form1);
    Form1->Pomoc2->trigger();
    QWidget* help = nullptr;
    // Every visible top-level window titled "Pomoc" is checked, and the last one found is kept.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString("Pomoc")) help = w;
    ASSERT_NE(help, nullptr);
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    // The .hlp name resolves to a lower-case .html page.
    EXPECT_TRUE(browser->source().toLocalFile().endsWith("km550help.html"));
    EXPECT_TRUE(browser->toPlainText().contains("Arkusz kalkulacyjny Tarvelino 2.22"));
    help->hide();
}

TEST_F(StartupTest, AboutShowsTheInfoBoxAndOkClosesIt) {
    Form1->Oprogramie1->trigger();
    EXPECT_TRUE(formatka_info->isVisible());
    EXPECT_EQ(formatka_info->windowTitle(), QString("Info"));
    // isVisibleTo checks Button2 against the info box itself, so the result holds whatever the
    // box's own visibility.
    EXPECT_FALSE(formatka_info->Button2->isVisibleTo(formatka_info));
    formatka_info->Button1->click();
    EXPECT_FALSE(formatka_info->isVisible());
}

TEST_F(StartupTest, PaperDialogWithoutFormatAsksForOne) {
    // An empty format text makes the paper button show a single OK box with no caption instead of
    // opening Form4.
    Form1->DBLookupComboBox1->setText(QString());
    Form1->SpeedButton11->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QString("Wybierz format papieru"));
    EXPECT_EQ(messages()[0].caption, QString());
    EXPECT_EQ(messages()[0].buttons, tv::ui::Buttons::Ok);
    EXPECT_FALSE(Form4->isVisible());
}

TEST_F(StartupTest, SheetShowsTheCurrentFormatAndPassesItToThePaperDialog) {
    EXPECT_FALSE(Form1->DBLookupComboBox1->text().isEmpty());
    // At startup the sheet already shows a format, and Form4 carries the same text and a positive
    // format number.
    EXPECT_EQ(Form4->Label9->text(), Form1->DBLookupComboBox1->text());
    EXPECT_GT(Form4->numerFormatu, 0);
}

TEST_F(StartupTest, AnExceptionInAHandlerReachesTheErrorBoxAndTheProgramGoesOn) {
    QPushButton button;
    int after = 0;
    // onClick wraps the handler: a thrown EConvertError becomes an error box with a caption. The
    // statement after the throw never runs, so after stays 0.
    tv::ui::onClick(&button, [&] {
        throw tv::EConvertError("'' is not a valid floating point value");
        ++after;
    });
    button.click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QString("'' is not a valid floating point value"));
    EXPECT_EQ(messages()[0].caption, QString("Tarvelino"));
    EXPECT_EQ(messages()[0].icon, tv::ui::Icon::Error);
    EXPECT_EQ(after, 0);
    // A second box on the second click shows that the handler stays connected after the exception.
    button.click();
    EXPECT_EQ(messages().size(), 2);
}

// The design texts remembered at construction.
TEST_F(StartupTest, DefaultsHoldTheDesignTexts) {
    const QSet<int> ones = {2, 23, 46, 50, 75};
    const QSet<int> texts = {1, 3, 4, 6, 8, 25, 27, 29, 42, 69};
    for (int slot = 0; slot < 80; ++slot) {
        // Slots 0 to 40 map to Edit1 to Edit41, and slots 41 to 79 map to Edit41 to Edit79. For
        // example, slot 40 gives 41 and slot 41 gives 41, so Edit41 fills two slots, as the next
        // checks confirm.
        const int number = slot <= 40 ? slot + 1 : slot;
        // Numbers in ones expect "1", numbers in texts expect an empty string, and every other
        // number expects "0".
        const QString expected = ones.contains(number) ? "1" : texts.contains(number) ? "" : "0";
        EXPECT_EQ(Form1->domyslne[slot], expected) << "slot " << slot << " (Edit" << number << ")";
        EXPECT_EQ(Form1->pola[slot]->objectName(), QString("Edit%1").arg(number));
    }
    EXPECT_EQ(Form1->pola[40], Form1->Edit41);
    EXPECT_EQ(Form1->pola[41], Form1->Edit41);
    // Slot 4 of opcje holds no combo, while slots 5 and 6 hold ComboBox5 and ComboBox6.
    EXPECT_EQ(Form1->opcje[4], nullptr);
    EXPECT_EQ(Form1->opcje[0], Form1->ComboBox1);
    EXPECT_EQ(Form1->opcje[5], Form1->ComboBox5);
    EXPECT_EQ(Form1->opcje[6], Form1->ComboBox6);
    EXPECT_TRUE(Form1->katalog.endsWith('/'));
    EXPECT_EQ(Form1->DateTimePicker1->date(), QDate::currentDate());
}

TEST_F(StartupTest, OptionListsHoldTheirItemsAndDesignTexts) {
    EXPECT_EQ(Form1->ComboBox1->currentText(), QString("22"));
    EXPECT_EQ(Form1->ComboBox1->count(), 4);
    EXPECT_EQ(Form1->ComboBox1->itemText(3), QString("zw."));
    // The sheet holds 101 items in ComboBox2; ComboBox4's item 100 reads "100".
    EXPECT_EQ(Form1->ComboBox2->count(), 101);
    EXPECT_EQ(Form1->ComboBox3->currentText(), QString("0"));
    EXPECT_EQ(Form1->ComboBox4->itemText(100), QString("100"));
    EXPECT_EQ(Form1->ComboBox5->currentText(), QString("Bez szycia"));
    EXPECT_EQ(Form1->ComboBox6->currentText(), QString("do całości"));
    EXPECT_EQ(Form1->ComboBox6->itemText(1), QString("do części I"));
    EXPECT_TRUE(Form1->Edit21->isReadOnly());
    EXPECT_TRUE(Form1->Edit23->isReadOnly());
    EXPECT_FALSE(Form1->Edit14->isReadOnly());
    EXPECT_EQ(Form1->Edit1->maxLength(), 232);
    // The combo's editor takes at most 3 characters, while Edit1 takes up to 232.
    EXPECT_EQ(Form1->ComboBox1->lineEdit()->maxLength(), 3);
    EXPECT_EQ(Form1->PageControl1->count(), 4);
}

TEST_F(StartupTest, ToolbarButtonsTakeNoFocus) {
    for (auto* b : {Form1->SpeedButton1, Form1->SpeedButton5, Form1->SpeedButton6, Form1->SpeedButton7,
                    Form1->SpeedButton8, Form1->SpeedButton9, Form1->SpeedButton11, Form1->SpeedButton14})
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
}

class CustomerListTest : public AppFixture {
protected:
    // The table is filled before the program starts, so the sheet reads these rows when it builds
    // its customer list.
    void prepareData() override {
        tv::Table t("kontrahenci.db");
        t.open();
        // Appended out of order: the list follows the table's own order.
        for (auto [id, nr] : {std::pair{"Zenon", 1}, {"adam", 2}, {"Łukasz", 3}, {"Beta", 4}}) {
            t.append();
            t.fieldByName("Id").setAsString(id);
            t.fieldByName("Nr").setAsInteger(nr);
            t.post();
        }
    }
};

TEST_F(CustomerListTest, CustomerListIsFilledInTableOrderWithAnEmptyText) {
    tv::Table t("kontrahenci.db");
    t.open();
    QStringList expected;
    // The expected list comes from the table's own iteration, not from the order in which the rows
    // were appended.
    for (t.first(); !t.eof(); t.next())
        expected << t.fieldByName("Id").asString();
    QStringList shown;
    for (int i = 0; i < Form1->ComboBox7->count(); ++i)
        shown << Form1->ComboBox7->itemText(i);
    EXPECT_EQ(shown, expected);
    // The literal pins that order: lower-case "adam" comes before "Beta", and "Łukasz" falls
    // between "Beta" and "Zenon".
    EXPECT_EQ(shown, (QStringList{"adam", "Beta", "Łukasz", "Zenon"}));
    EXPECT_EQ(Form1->ComboBox7->currentText(), QString());
}

// No customers are added here, so the list is empty and its text is empty.
TEST_F(StartupTest, CustomerListIsEmptyForAnEmptyTable) {
    EXPECT_EQ(Form1->ComboBox7->count(), 0);
    EXPECT_EQ(Form1->ComboBox7->currentText(), QString());
}

// In a folder it cannot write to, the program does not start to lose every
// change: it stops at once, and the error box names the folder and why.
TEST(StartInAReadOnlyFolder, StopsWithThePolishReasonAndNoWindow) {
    QTemporaryDir dir;
    if (!tvtest::makeReadOnly(dir.path())) {
        // Write access is restored before skipping, so that QTemporaryDir can remove the folder.
        tvtest::makeWritable(dir.path());
        GTEST_SKIP() << "this process writes into read-only folders";
    }
    tv::ui::clearShownMessages();
    // This test has no fixture, so it clears the messages and answers every box itself. guard
    // catches the exception startProgram throws and shows it as a box.
    tv::ui::setAnswerer([](const tv::ui::ShownMessage&) { return tv::ui::Answer::Ok; });
    bool started = false;
    tv::ui::guard([&] {
        startProgram(dir.path(), tvtest::sourceDataDir());
        started = true;
    });
    // Write access is restored before any ASSERT, so a failing check that returns early still
    // leaves the folder removable.
    tvtest::makeWritable(dir.path());
    EXPECT_FALSE(started);
    EXPECT_FALSE(tv::Database::isOpen());
    EXPECT_EQ(Form_start, nullptr);
    ASSERT_EQ(tv::ui::shownMessages().size(), 1);
    EXPECT_EQ(tv::ui::shownMessages()[0].caption, QString("Tarvelino"));
    EXPECT_TRUE(tv::ui::shownMessages()[0].text.startsWith(
        QStringLiteral("W folderze roboczym „%1” nie można zapisywać")
            .arg(QDir::toNativeSeparators(dir.path()))))
        << tv::ui::shownMessages()[0].text.toStdString();
    // The failed start must leave no file, hidden or not, in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    // The answerer and the messages are cleared, so later tests in the process start without them.
    tv::ui::setAnswerer({});
    tv::ui::clearShownMessages();
}
