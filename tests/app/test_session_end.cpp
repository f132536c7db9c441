// The end of a working session with the invoicing window: the window closed
// and opened again, the program ended with an invoice on screen, and the
// program started again in the same folder.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "app/program.h"
#include "app/start_screen.h"
#include "costing/costing_sheet.h"
#include "invoicing/invoice_window.h"
#include "invoicing/registers/administration.h"
#include "invoicing/welcome_screen.h"
#include "journey_support.h"
#include "platform/clock.h"
#include "platform/table.h"
#include "platform/table_files.h"
#include "platform/ui/application.h"
#include "platform/ui/dataaware_grid.h"
#include "support/test_env.h"

using namespace journey;
using tv::ui::Answer;

namespace {

// Fixing the day makes invoice numbers predictable: the first invoice of March 2025 shows as
// "1/03/2025", and the next as "2/03/2025".
const QDate kToday(2025, 3, 14);

// Each test runs the whole program in its own empty temporary folder, which is also the current
// folder, with the day and locale fixed. m_running tells TearDown whether a program still has to
// be ended.
class SessionEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_previousFolder = QDir::currentPath();
        // The tables are opened by bare file names such as "wyst_faktury.db", so they resolve
        // against this folder. It must be current before the program starts.
        QDir::setCurrent(m_folder.path());
        tv::setToday(kToday);
        // The default locale is saved here because TearDown puts it back with QLocale::setDefault.
        m_previousLocale = QLocale();
        tv::ui::useProgramLocale(QLocale::c());
        tv::ui::resetTerminationRequest();
    }
    void TearDown() override {
        // A test that failed midway can leave the program running. It is ended here while the
        // temporary folder is still current and the day is still fixed.
        if (m_running) endProgram();
        // A null QDate clears the fixed day for later tests.
        tv::setToday(QDate());
        QLocale::setDefault(m_previousLocale);
        QDir::setCurrent(m_previousFolder);
    }

    QString file(const QString& name) const { return QDir(m_folder.path()).filePath(name); }

    void startTheProgram() {
        // m_running is set before the activation checks, so TearDown still ends a program whose
        // main window never came up. ASSERT here only leaves this helper, which is why callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        startProgram(m_folder.path(), tvtest::sourceDataDir());
        m_running = true;
        ASSERT_NO_FATAL_FAILURE(activate(Form_start));
        QTest::keyClick(Form_start, Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(activate(Form1));
    }
    void endTheProgram() {
        Form1->Koniec1->trigger();
        endProgram();
        m_running = false;
        tv::ui::resetTerminationRequest();
    }
    void restart() {
        // The program ends and starts again in the same folder, so only what reached the table
        // files survives the restart.
        ASSERT_NO_FATAL_FAILURE(endTheProgram());
        ASSERT_NO_FATAL_FAILURE(startTheProgram());
    }

    // A small job on the sheet, handed over as an invoice.
    void handOverAJob(const QString& name, const QString& price) {
        // The job goes from the main window's sheet to the invoice window, and the new invoice
        // gets its number from the fixed day.
        ASSERT_NO_FATAL_FAILURE(fill(Form1->Edit1, name));
        Form1->Edit65->setText(price);
        click(Form1->SpeedButton4); // "  Faktura"
        ASSERT_TRUE(Form_fa1->isVisible());
        QApplication::processEvents();
        // Form_fa8 can appear on top of the invoice window and is dismissed with Return. The null
        // check covers runs in which it was never created.
        if (Form_fa8 && Form_fa8->isVisible()) QTest::keyClick(Form_fa8, Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(activate(Form_fa1));
    }

    // Starts a line in the grid and types its name without confirming it.
    void typeAHalfLine(const QString& name) {
        tv::ui::DBGrid* grid = Form_fa1->DBGrid1;
        ASSERT_NO_FATAL_FAILURE(activate(Form_fa1));
        grid->setFocus(Qt::MouseFocusReason);
        // Ctrl+End moves to the last row, and Insert, sent to whatever control has focus, starts a
        // new record after it.
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
        QApplication::processEvents();
        ASSERT_EQ(Form_fa1->pozycje->state(), tv::Table::State::Insert);
        // recNo() counts from one and grid rows count from zero, hence the minus one.
        ASSERT_NO_FATAL_FAILURE(clickCell(grid, Form_fa1->pozycje->recNo() - 1, "Nazwa"));
        // The text is typed but never confirmed, so the record stays in Insert state.
        keys(QApplication::focusWidget(), name);
    }

    QStringList storedInvoices() {
        QStringList out;
        // A separate table object reads the file on disk, so it sees only saved invoices, each as
        // "Nr|Brutto".
        tv::Table t(QStringLiteral("wyst_faktury.db"));
        t.open();
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName("Nr").asString() + "|" + t.fieldByName("Brutto").asString();
        return out;
    }
    int storedLines() {
        tv::Table t(QStringLiteral("wyst_pozycje.db"));
        t.open();
        return t.recordCount();
    }

    QTemporaryDir m_folder;
    QString m_previousFolder;
    QLocale m_previousLocale;
    // Answers the message boxes announced with expectBox. checkAllAnswered fails if one was
    // expected but never shown.
    Operator m_operator;
    bool m_running = false;
};

} // namespace

// An unsaved invoice does not use up its number. After the restart the next job again gets
// "1/03/2025", and the half-typed "Teczka" line is gone.
TEST_F(SessionEnd, EndingWithAnUnsavedInvoiceAndAHalfTypedLineStoresNothingAndNumbersOn) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(handOverAJob("Ulotka", "1000"));
    EXPECT_EQ(Form_fa1->Edit5->text(), QStringLiteral("1/03/2025"));
    ASSERT_NO_FATAL_FAILURE(typeAHalfLine("Teczka"));
    ASSERT_NO_FATAL_FAILURE(restart());
    m_operator.checkAllAnswered();
    EXPECT_EQ(storedInvoices(), QStringList());
    EXPECT_EQ(Form_fa1->pozycje->recordCount(), 0);
    ASSERT_NO_FATAL_FAILURE(handOverAJob("Plakat", "200"));
    EXPECT_EQ(Form_fa1->Edit5->text(), QStringLiteral("1/03/2025"));
    EXPECT_EQ(columnTexts(Form_fa1->DBGrid1, "Nazwa"),
              QStringList({"Przygotowanie do druku Plakat", "Druk Plakat"}));
}

TEST_F(SessionEnd, ClosingTheWindowWithAutoArchiveAndAHalfTypedLineArchivesWithoutAQuestion) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    // On a first start automatic archiving is on. Closing therefore archives straight away, and
    // since no box is expected, checkAllAnswered also proves that no question was asked.
    ASSERT_TRUE(Form_fa10->CheckBox2->isChecked()); // first start: "archiwizuj automatycznie"
    ASSERT_NO_FATAL_FAILURE(handOverAJob("Ulotka", "1000"));
    ASSERT_NO_FATAL_FAILURE(typeAHalfLine("Teczka"));
    click(Form_fa1->SpeedButton6); // "Zamknij"
    EXPECT_FALSE(Form_fa1->isVisible());
    EXPECT_TRUE(QFile::exists(file("archiwum1.zip")));
    m_operator.checkAllAnswered();
    EXPECT_EQ(storedInvoices(), QStringList());
}

// The numbers run 1, 2, and "Nowa faktura" shows 3. Because only two invoices were saved, the
// first job after the restart also gets 3, and the administration window counts 3.
TEST_F(SessionEnd, ASavedInvoiceClosedAndReopenedIsNeitherLostNorNumberedTwice) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(handOverAJob("Ulotka", "1000"));
    m_operator.expectBox(
        QStringLiteral("Naciśnięcie tak spowoduje odjęcie produktów z magazynu kontynuować ?"), Answer::Yes);
    click(Form_fa1->SpeedButton2); // "Zapisz fakturę"
    m_operator.checkAllAnswered();
    const QStringList first = storedInvoices();
    ASSERT_EQ(first.size(), 1);
    click(Form_fa1->SpeedButton6);
    ASSERT_NO_FATAL_FAILURE(handOverAJob("Plakat", "200"));
    EXPECT_EQ(Form_fa1->Edit5->text(), QStringLiteral("2/03/2025"));
    m_operator.expectBox(
        QStringLiteral("Naciśnięcie tak spowoduje odjęcie produktów z magazynu kontynuować ?"), Answer::Yes);
    click(Form_fa1->SpeedButton2);
    m_operator.checkAllAnswered();
    EXPECT_EQ(storedInvoices().size(), 2);
    // Saving the second invoice leaves the first stored row exactly as it was.
    EXPECT_EQ(storedInvoices().value(0), first.value(0));
    click(Form_fa1->SpeedButton1); // "Nowa faktura"
    EXPECT_EQ(Form_fa1->Edit5->text(), QStringLiteral("3/03/2025"));
    ASSERT_NO_FATAL_FAILURE(restart());
    m_operator.checkAllAnswered();
    EXPECT_EQ(storedInvoices().size(), 2);
    ASSERT_NO_FATAL_FAILURE(handOverAJob("Karta", "50"));
    EXPECT_EQ(Form_fa1->Edit5->text(), QStringLiteral("3/03/2025"));
    EXPECT_EQ(Form_fa10->Edit2->text(), QStringLiteral("3"));
}

TEST_F(SessionEnd, TheWelcomeScreenComesOnceARunAfterTheSkipOptionIsCleared) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(handOverAJob("Ulotka", "1000"));
    click(Form_fa1->SpeedButton13); // "Administracja"
    ASSERT_NO_FATAL_FAILURE(opened(Form_fa10));
    ASSERT_NO_FATAL_FAILURE(focus(Form_fa10->FirstScreen));
    // Space toggles the focused check box the way the operator would, rather than calling
    // setChecked.
    QTest::keyClick(Form_fa10->FirstScreen, Qt::Key_Space);
    EXPECT_FALSE(Form_fa10->FirstScreen->isChecked());
    click(Form_fa10->SpeedButton1); // OK
    click(Form_fa1->SpeedButton6);
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(fill(Form1->Edit1, QStringLiteral("Plakat")));
    Form1->Edit65->setText("200");
    click(Form1->SpeedButton4);
    QApplication::processEvents();
    // In the first run after the option is cleared, handing over a job shows Form_fa8 once.
    ASSERT_TRUE(Form_fa8->isVisible());
    QTest::keyClick(Form_fa8, Qt::Key_Return);
    EXPECT_FALSE(Form_fa8->isVisible());
    EXPECT_TRUE(Form_fa1->isVisible());
    EXPECT_EQ(columnTexts(Form_fa1->DBGrid1, "Nazwa"),
              QStringList({"Przygotowanie do druku Plakat", "Druk Plakat"}));
    click(Form_fa1->SpeedButton6);
    click(Form1->SpeedButton4);
    QApplication::processEvents();
    // The second handover in the same run goes straight to the invoice window.
    EXPECT_FALSE(Form_fa8->isVisible());
    EXPECT_TRUE(Form_fa1->isVisible());
    m_operator.checkAllAnswered();
}

// The program dies while a restore replaces the tables (here an exception
// cuts the swap short where a kill would): the next start finishes the
// restore before anything reads the tables, and says so.
TEST_F(SessionEnd, ARestoreCutShortIsFinishedAtTheNextStartWhichSaysSo) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(handOverAJob("Ulotka", "1000"));
    const QString stockQuestion =
        QStringLiteral("Naciśnięcie tak spowoduje odjęcie produktów z magazynu kontynuować ?");
    m_operator.expectBox(stockQuestion, Answer::Yes);
    click(Form_fa1->SpeedButton2); // "Zapisz fakturę"
    // This snapshot is what the archive holds: the first invoice only.
    const QStringList archived = storedInvoices();
    m_operator.expectBox(QStringLiteral("Dane zostały zarchiwizowane w pliku „archiwum1.zip”."));
    click(Form_fa1->SpeedButton18); // "Zarchiwizuj pliki"
    click(Form_fa1->SpeedButton1);  // "Nowa faktura"
    ASSERT_NO_FATAL_FAILURE(handOverAJob("Plakat", "200"));
    m_operator.expectBox(stockQuestion, Answer::Yes);
    click(Form_fa1->SpeedButton2);
    ASSERT_EQ(storedInvoices().size(), 2);
    Form_fa10->CheckBox2->setChecked(false); // nothing archives on the way out

    // The swap hook sees each step of the table swap and throws only at step 9. That leaves the
    // swap half done, as a killed program would.
    tv::setTableSwapHook([](int step) -> int {
        if (step == 9) throw tv::Error(QStringLiteral("Program przerwany"));
        return 0;
    });
    m_operator.expectBox(
        QStringLiteral("Dane z archiwum „archiwum1.zip” zastąpią obecne dane programu. Obecne dane "
                       "zostaną zachowane w pliku „kopia_przed_rozpakowaniem.zip” i w kopii z datą "
                       "i godziną w nazwie.\nCzy rozpakować archiwum?"),
        Answer::Yes);
    // The thrown error's text reaches the operator as a message box.
    m_operator.expectBox(QStringLiteral("Program przerwany"));
    click(Form_fa1->SpeedButton22); // "Rozpakuj pliki archiwalne"
    // The hook is removed before the restart, so that the next start can finish the swap.
    tv::setTableSwapHook({});
    m_operator.checkAllAnswered();
    // Exactly one dated copy is expected, and its file name appears in the message shown at the
    // next start.
    const QStringList copies =
        QDir(m_folder.path()).entryList({QStringLiteral("kopia_przed_rozpakowaniem_*.zip")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);

    m_operator.expectBox(
        QStringLiteral("Przywracanie danych z archiwum zostało przerwane w trakcie podmiany tabel i "
                       "zostało teraz dokończone: program pracuje na danych z archiwum. Dane sprzed "
                       "rozpakowania są w pliku „%1”.")
            .arg(copies.first()));
    ASSERT_NO_FATAL_FAILURE(restart());
    m_operator.checkAllAnswered();
    // The finished restore leaves the archived data, so the second invoice is gone and the swap
    // marker file has been removed.
    EXPECT_EQ(storedInvoices(), archived);
    EXPECT_FALSE(QFile::exists(file(".tarvelino.swap")));
}
