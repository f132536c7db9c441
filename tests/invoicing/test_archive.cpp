// Archiving the data from the invoice window and bringing it back, with the
// windows showing the restored tables.

#include <gtest/gtest.h>

#include <cerrno>

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include "costing/costing_sheet.h"
#include "invoice_fixture.h"
#include "invoicing/invoice_window.h"
#include "invoicing/registers/administration.h"
#include "invoicing/registers/issued_invoices.h"
#include "invoicing/registers/sellers.h"
#include "invoicing/rules/archive_support.h"
#include "invoicing/rules/invoice_store.h"
#include "platform/table_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/progress.h"

using tvtest::InvoiceFixture;

namespace {

// archive() is the file that SpeedButton18 writes and SpeedButton22 reads. safety() is the undated
// copy of the data kept from before an unpacking. datedCopies() lists the per-restore copies.
class Archive : public InvoiceFixture {
protected:
    QString archive() const { return QDir(workingFolder()).filePath("archiwum1.zip"); }
    QString safety() const { return QDir(workingFolder()).filePath("kopia_przed_rozpakowaniem.zip"); }

    QStringList datedCopies() const {
        return QDir(workingFolder())
            .entryList({QStringLiteral("kopia_przed_rozpakowaniem_*.zip")}, QDir::Files);
    }

    // All of a picker's entries in their shown order, so whole lists can be compared.
    static QStringList items(QComboBox* picker) {
        QStringList out;
        for (int i = 0; i < picker->count(); ++i)
            out << picker->itemText(i);
        return out;
    }
};

} // namespace

TEST_F(Archive, ArchivingPacksTheTablesAndSaysSo) {
    showWindow();
    Form_fa1->SpeedButton18->click();
    EXPECT_TRUE(QFileInfo(archive()).size() > 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first().text,
              QString::fromUtf8("Dane zostały zarchiwizowane w pliku „archiwum1.zip”."));
}

// The state is archived with one line, and then a customer, a seller and a second line are added.
// In the archived state the line comes to 100 × 1.22 = 122. The second line adds 2 × 50 × 1.07 =
// 107, which gives the 229 checked before the restore.
TEST_F(Archive, RestoringBringsTheDataBackIntoEveryWindow) {
    showWindow();
    choose(Form_fa1->ComboBox3, "Nowak");
    addLine("Ulotki", 1, 100, "22");
    Form_fa1->Przelicz();
    Form_fa1->SpeedButton18->click();

    // Later work the operator wants to throw away.
    tvtest::addCustomers({{"Adam", 10, "Adam Adamski", ""}});
    tvtest::addSellers({{"Biuro", 3, "Beata Biuro", "Bochnia", "Rynek 1"}});
    Form_fa1->WczytajKontrahentow();
    Form_fa1->WczytajSprzedawcow();
    Form_fa1->ComboBox3->setEditText("Nowak");
    Form_fa1->ComboBox2->setEditText("Druk");
    addLine("Plakaty", 2, 50, "7");
    Form_fa1->Przelicz();
    ASSERT_EQ(Form_fa1->Edit1->text(), QString::fromUtf8("229,00 zł"));
    // Refreshing shows 3 sellers before the restore. The later check reads 2 without a refresh,
    // which shows that the restore itself makes that window's cursor see the restored table.
    Form_fa3->sprzedawcy->refresh();
    ASSERT_EQ(Form_fa3->sprzedawcy->recordCount(), 3);
    tv::ui::clearShownMessages();

    // The queued answer is taken by the restore's yes/no question, which is the first of the two
    // messages.
    tv::ui::pushTestAnswer(tv::ui::Answer::Yes);
    Form_fa1->SpeedButton22->click();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0].buttons, tv::ui::Buttons::YesNo);
    // The message says where the data from before the restore is kept.
    const QStringList copies = datedCopies();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(messages()[1].text,
              QStringLiteral("Dane zostały przywrócone z archiwum „archiwum1.zip”. Dane sprzed rozpakowania "
                             "zachowano w pliku „%1” (najnowsza kopia jest też w pliku "
                             "„kopia_przed_rozpakowaniem.zip”) w folderze z danymi „%2”.")
                  .arg(copies.first(), QDir::toNativeSeparators(workingFolder())));
    EXPECT_TRUE(QFileInfo::exists(safety()));

    // The customer added after archiving is gone from the picker, and the typed "Nowak" stays
    // chosen with a customer number set.
    EXPECT_EQ(items(Form_fa1->ComboBox3), QStringList({"Kowalski", "Nowak", "Zero"}));
    EXPECT_EQ(items(Form_fa1->ComboBox2), QStringList({"Agencja", "Druk"}));
    EXPECT_EQ(Form_fa1->ComboBox3->currentText(), "Nowak");
    EXPECT_EQ(Form_fa1->chosenCustomer, 8);
    EXPECT_EQ(Form_fa1->pozycje->recordCount(), 1);
    EXPECT_EQ(Form_fa1->Edit1->text(), QString::fromUtf8("122,00 zł"));
    // Other windows' cursors read the restored rows too.
    EXPECT_EQ(Form_fa3->sprzedawcy->recordCount(), 2);
    EXPECT_EQ(items(Form1->ComboBox7), QStringList({"Kowalski", "Nowak", "Zero"}));
}

TEST_F(Archive, AnsweringNoRestoresNothing) {
    showWindow();
    Form_fa1->SpeedButton18->click();
    addLine("Plakaty", 2, 50, "7");
    // Answering no leaves the one line typed after archiving, and no safety copy is written.
    tv::ui::pushTestAnswer(tv::ui::Answer::No);
    Form_fa1->SpeedButton22->click();
    EXPECT_EQ(Form_fa1->pozycje->recordCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(safety()));
}

TEST_F(Archive, AMissingOrDamagedArchiveChangesNothing) {
    showWindow();
    // Without an archive there is only one message, an error, and no question is asked.
    Form_fa1->SpeedButton22->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first().text,
              QString::fromUtf8("Nie znaleziono archiwum „archiwum1.zip” w folderze z danymi."));
    EXPECT_EQ(messages().first().caption, QString::fromUtf8("Błąd"));

    QFile damaged(archive());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The file begins with the zip signature bytes but is not an archive.
    damaged.write("PK\x03\x04 to nie jest archiwum");
    damaged.close();
    addLine("Plakaty", 2, 50, "7");
    tv::ui::clearShownMessages();
    Form_fa1->SpeedButton22->click(); // answered Yes
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(
        messages()[1].text.startsWith(QString::fromUtf8("Nie można odczytać archiwum „archiwum1.zip”")))
        << messages()[1].text.toStdString();
    EXPECT_EQ(messages()[1].caption, QString::fromUtf8("Błąd"));
    // A restore that cannot read the archive changes no line and writes no safety copy.
    EXPECT_EQ(Form_fa1->pozycje->recordCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(safety()));
}

TEST_F(Archive, TheInvoiceOnScreenAfterARestoreIsANewOne) {
    showWindow();
    TForm_fa1& w = *Form_fa1;
    const auto number = [&](int n) { return w.FormatujNumer(n, w.DateTimePicker1->date()); };
    ASSERT_EQ(w.Edit5->text(), number(1));
    addLine("Ulotki", 1, 100, "22");
    // SpeedButton2Click saves, and SpeedButton1Click starts a fresh invoice. This stores invoice 1
    // with Ulotki and invoice 2 with Plakaty, while Teczki is only typed when the archive is made.
    w.SpeedButton2Click(w.SpeedButton2);
    w.SpeedButton1Click(w.SpeedButton1);
    addLine("Plakaty", 2, 50, "22");
    w.SpeedButton2Click(w.SpeedButton2);
    w.SpeedButton1Click(w.SpeedButton1);
    addLine("Teczki", 3, 10, "22"); // typed, not saved, when the data is archived
    w.SpeedButton18->click();

    // Later the operator opens invoice 1 again.
    Form_fa2->loadedInvoice = true;
    w.WczytajFakture(number(1));
    ASSERT_EQ(w.storedNumber, number(1));
    // Setting the counter to 7 before the restore shows that the counter is worked out from the
    // restored register, not kept.
    w.LicznikFaktur = 7;
    tv::ui::clearShownMessages();

    tv::ui::pushTestAnswer(tv::ui::Answer::Yes);
    w.SpeedButton22->click();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].text.startsWith(
        QString::fromUtf8("Dane zostały przywrócone z archiwum „archiwum1.zip”.")));
    // The restored lines, under the number after the restored register's last.
    EXPECT_EQ(lineFigures(), QStringList({"10 30 6,6 36,6"}));
    // The number of the invoice loaded earlier must not survive the restore, so that saving writes
    // a third invoice instead of overwriting the first.
    EXPECT_EQ(w.storedNumber, QString());
    EXPECT_FALSE(w.Zapisana);
    EXPECT_EQ(w.LicznikFaktur, 3);
    EXPECT_EQ(w.Edit5->text(), number(3));
    EXPECT_EQ(Form_fa10->Edit2->text(), QStringLiteral("3"));

    // Saving it stores a third invoice and leaves the first as it was.
    tv::ui::clearShownMessages();
    w.SpeedButton2Click(w.SpeedButton2);
    EXPECT_TRUE(messages().isEmpty()) << messages().value(0).text.toStdString();
    EXPECT_EQ(w.storedNumber, number(3));
    const QVector<invoicing::InvoiceLine> first = invoicing::loadLines(number(1));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].name, QStringLiteral("Ulotki"));
    EXPECT_EQ(invoicing::loadLines(number(2)).size(), 1);
}

// ---- progress ---------------------------------------------------------------------------

namespace {

class ArchiveProgress : public Archive {
protected:
    // Every progress report seen during one run, in order.
    QVector<tv::ui::ShownProgress> seen;
    // Whether a timer queued before the command had run by the command's last report.
    bool paintedMeanwhile = false;
    // Set when a message box appears while a progress dialog is still visible.
    bool boxOverProgress = false;
    // Called with each report, and returns whether "Przerwij" is pressed at that point. By default
    // it is never pressed.
    std::function<bool(const tv::ui::ShownProgress&)> pressCancel = [](const tv::ui::ShownProgress&) {
        return false;
    };

    void SetUp() override {
        Archive::SetUp();
        // With no delay the progress window shows at the first report. TearDown puts back a delay
        // of 500.
        tv::ui::setProgressDelay(0);
    }
    void TearDown() override {
        tv::ui::setProgressObserver({});
        tv::ui::setProgressDelay(500);
        Archive::TearDown();
    }

    // Runs one command while recording its progress. A zero-delay timer is queued first, and every
    // report notes whether it has fired, so the last report shows whether events were processed
    // during the command. Every message is answered yes to a question and OK otherwise, and is
    // checked against any visible progress dialog.
    void run(const std::function<void()>& command) {
        seen.clear();
        bool fired = false;
        paintedMeanwhile = false;
        boxOverProgress = false;
        QTimer::singleShot(0, [&fired] { fired = true; });
        tv::ui::setProgressObserver([&](const tv::ui::ShownProgress& p) {
            seen << p;
            paintedMeanwhile = fired;
            return pressCancel(p);
        });
        // Every message comes once the progress window has gone.
        tv::ui::setAnswerer([this](const tv::ui::ShownMessage& m) {
            for (QWidget* w : QApplication::topLevelWidgets())
                boxOverProgress = boxOverProgress || (qobject_cast<QProgressDialog*>(w) && w->isVisible());
            return m.buttons == tv::ui::Buttons::YesNo ? tv::ui::Answer::Yes : tv::ui::Answer::Ok;
        });
        command();
        tv::ui::setProgressObserver({});
        EXPECT_FALSE(boxOverProgress);
    }

    // Consecutive reports with the same text count as one step, so several percent updates on one
    // table give a single entry.
    QStringList steps() const {
        QStringList out;
        for (const tv::ui::ShownProgress& p : seen)
            if (out.isEmpty() || out.last() != p.what) out << p.what;
        return out;
    }
};

} // namespace

// Every command that copies the tables shows a window saying what it copies and
// how far it has got, keeps the program painted, and can be stopped until
// the tables are being replaced.
TEST_F(ArchiveProgress, ArchiveRestoreAndCloseShowTheirProgress) {
    showWindow();
    const QString first =
        QStringLiteral("„%1” (1 z %2)").arg(tvtest::tableFiles().first()).arg(tvtest::tableFiles().size());
    const struct {
        const char* what;
        std::function<void()> command;
        const char* title;
        QStringList firstSteps;
    } cases[] = {
        {"Zarchiwizuj pliki",
         [] { Form_fa1->SpeedButton18->click(); },
         "Archiwizacja danych",
         {QStringLiteral("Pakowanie tabeli ") + first}},
        {"Rozpakuj pliki archiwalne",
         [] { Form_fa1->SpeedButton22->click(); },
         "Przywracanie danych",
         {QStringLiteral("Rozpakowywanie archiwum „archiwum1.zip”"),
          QStringLiteral("Sprawdzanie tabeli ") + first}},
        {"closing with archiwizuj automatycznie",
         [] {
             // With this box checked, closing the window archives the data, as the archive button
             // does.
             Form_fa10->CheckBox2->setChecked(true);
             Form_fa1->close();
         },
         "Archiwizacja danych",
         {QStringLiteral("Pakowanie tabeli ") + first}},
    };
    for (const auto& c : cases) {
        run(c.command);
        ASSERT_FALSE(seen.isEmpty()) << c.what;
        EXPECT_TRUE(seen.first().visible) << c.what;
        for (const tv::ui::ShownProgress& p : seen)
            EXPECT_EQ(p.title, QString::fromUtf8(c.title)) << c.what;
        EXPECT_EQ(steps().mid(0, c.firstSteps.size()), c.firstSteps) << c.what;
        EXPECT_EQ(seen.last().percent, 100) << c.what;
        EXPECT_TRUE(paintedMeanwhile) << c.what;
        // Stoppable until the tables are replaced, and not from then on.
        const qsizetype swap =
            std::find_if(seen.begin(), seen.end(),
                         [](const auto& p) { return p.what == QStringLiteral("Podmiana tabel"); }) -
            seen.begin();
        for (qsizetype i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i].cancellable, i < swap) << c.what << ": " << seen[i].what.toStdString();
    }
    // steps() still holds the reports of the last case, closing the window, whose packing must
    // reach the last table: "(N z N)".
    EXPECT_TRUE(steps().contains(QStringLiteral("Pakowanie tabeli „%1” (%2 z %2)")
                                     .arg(tvtest::tableFiles().last())
                                     .arg(tvtest::tableFiles().size())));
}

// "Przerwij" leaves the tables, the archive and the safety copies as they were.
TEST_F(ArchiveProgress, StoppingChangesNothing) {
    showWindow();
    addLine("Ulotki", 1, 100, "22");
    Form_fa1->SpeedButton18->click();
    addLine("Plakaty", 2, 50, "7");
    Form_fa1->Przelicz();
    // Taken after the second line is added, so that every stop has to leave the tables holding
    // both lines.
    const QMap<QString, QString> before = tvtest::signatures();
    const QByteArray archived = tvtest::fileBytes(archive());
    const struct {
        const char* what;
        const char* stopAt;
        std::function<void()> command;
        const char* message;
    } cases[] = {
        {"archive", "Pakowanie tabeli", [] { Form_fa1->SpeedButton18->click(); },
         "Archiwizację przerwano; plik „archiwum1.zip” pozostał bez zmian."},
        {"restore while unpacking", "Rozpakowywanie", [] { Form_fa1->SpeedButton22->click(); },
         "Przywracanie danych przerwano; dane programu pozostały bez zmian."},
        {"restore while checking", "Sprawdzanie tabeli", [] { Form_fa1->SpeedButton22->click(); },
         "Przywracanie danych przerwano; dane programu pozostały bez zmian."},
        {"restore while keeping the safety copy", "Zapisywanie kopii",
         [] { Form_fa1->SpeedButton22->click(); },
         "Przywracanie danych przerwano; dane programu pozostały bez zmian."},
    };
    for (const auto& c : cases) {
        tv::ui::clearShownMessages();
        // The cancel rule captures the case by reference, and the case outlives run within the
        // loop body. The first report whose text starts with stopAt presses "Przerwij".
        pressCancel = [&c](const tv::ui::ShownProgress& p) {
            return p.what.startsWith(QString::fromUtf8(c.stopAt));
        };
        run(c.command);
        ASSERT_FALSE(messages().isEmpty()) << c.what;
        EXPECT_EQ(messages().last().text, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(tvtest::changedTables(before), QStringList()) << c.what;
        EXPECT_EQ(tvtest::fileBytes(archive()), archived) << c.what;
        // Even when the restore is stopped while the safety copy is being written, no dated copy
        // is left behind.
        EXPECT_EQ(datedCopies(), QStringList()) << c.what;
        EXPECT_EQ(Form_fa1->pozycje->recordCount(), 2) << c.what;
    }
}

// A table file that cannot be replaced half-way through the swap: every table
// goes back to what it was, and the operator is told.
TEST_F(Archive, AFailedSwapPutsEveryTableBackAndSaysSo) {
    showWindow();
    addLine("Ulotki", 1, 100, "22");
    Form_fa1->SpeedButton18->click();
    tvtest::addCustomers({{"Adam", 10, "Adam Adamski", ""}});
    Form_fa1->WczytajKontrahentow();
    addLine("Plakaty", 2, 50, "7");
    Form_fa1->Przelicz();
    const QMap<QString, QString> before = tvtest::signatures();
    const QStringList files = tvtest::tableFiles();
    const int third = 5; // the step that moves the third table's old file out
    // The swap step named above fails with EPERM. The message then names the third table file,
    // files[2], with "brak uprawnień".
    tv::setTableSwapHook([](int step) { return step == third ? EPERM : 0; });
    tv::ui::clearShownMessages();
    Form_fa1->SpeedButton22->click();
    // The hook is cleared at once so that no later swap fails.
    tv::setTableSwapHook({});
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1].text,
              QStringLiteral(
                  "Nie udało się rozpakować archiwum: Nie można podmienić tabel: plik „%1”: brak uprawnień. "
                  "Dane sprzed rozpakowania zostały przywrócone.")
                  .arg(files[2]));
    EXPECT_EQ(messages()[1].caption, QStringLiteral("Błąd"));
    EXPECT_EQ(tvtest::changedTables(before), QStringList());
    // The customer added after archiving is still in the picker, because the pre-restore tables
    // were put back.
    EXPECT_EQ(items(Form_fa1->ComboBox3), QStringList({"Adam", "Kowalski", "Nowak", "Zero"}));
    EXPECT_EQ(Form_fa1->pozycje->recordCount(), 2);
    // The swap leaves no ".tarvelino.swap" entry in the working folder after the failure.
    EXPECT_FALSE(QFileInfo::exists(QDir(workingFolder()).filePath(".tarvelino.swap")));
}
