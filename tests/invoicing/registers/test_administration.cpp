/*
 * Tests of the administration form Form_fa10 and of how it hands its settings to the invoice
 * window Form_fa1. The settings live in two side files: ustaw.txt, ten code page 1250 lines ended
 * by CR LF, and FAKTURY.INI. Each fixture restarts the program by destroying the forms, preparing
 * side files and creating the forms again, since the forms read those files while they are
 * created. Shown messages are cleared just before each start, so a test counts only what that
 * start or the later commands said. The groups of tests cover first start and reading at start,
 * odd side files, OK, anuluj and closing, the stock option, and the logo.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "invoicing/admin_support.h"
#include "invoicing/invoice_window.h"
#include "invoicing/registers/administration.h"
#include "invoicing/registers/goods.h"
#include "platform/ui/controls.h"
#include "platform/ui/register_editor.h"
#include "support/printers.h"
#include "support/typing.h"

using admintest::cp1250Lines;
using admintest::readBytes;
using admintest::writeBytes;

namespace {

// The message texts several tests compare in full.
const QString kCannotWrite = QStringLiteral("Nie można zaktualizowac pliku 'ustaw.txt'");
const QString kNotFound = QStringLiteral("Nie znaleziono pliku 'ustaw.txt'");
const QString kRestart =
    QStringLiteral("Proszę zamknąć i ponownie uruchomić program w celu aktualizacji ustawień");

// The six switches in the order of the ustaw.txt lines that hold them, with the remarks line left
// out: the plain-paper radio button, CheckBox1, CheckBox2, the street box, the logo box and
// FirstScreen.
struct Options {
    bool plainPaper, stock, archive, street, logo, skip;
};

// The brace order must match the field order of Options, or expectOptions would compare the wrong
// switches.
Options optionsOf(const TForm_fa10& f) {
    return {f.RadioButton1->isChecked(),   f.CheckBox1->isChecked(), f.CheckBox2->isChecked(),
            f.CheckBox_Ulica->isChecked(), f.logo->isChecked(),      f.FirstScreen->isChecked()};
}

// Each field is checked on its own, so a failure names the switch that differs.
void expectOptions(const Options& got, const Options& want) {
    EXPECT_EQ(got.plainPaper, want.plainPaper);
    EXPECT_EQ(got.stock, want.stock);
    EXPECT_EQ(got.archive, want.archive);
    EXPECT_EQ(got.street, want.street);
    EXPECT_EQ(got.logo, want.logo);
    EXPECT_EQ(got.skip, want.skip);
}

} // namespace

// ---- first start and reading at start ---------------------------------------------

class AdministrationFirstStart : public admintest::InvoicingFixture {};

// With no side files at all, the first start fills in the design defaults and writes them to
// ustaw.txt.
TEST_F(AdministrationFirstStart, DefaultsSwitchEveryLaterOptionOnAndTheNewInvoiceWritesTenLines) {
    EXPECT_EQ(Form_fa10->windowTitle(), QString("Administracja"));
    EXPECT_EQ(Form_fa10->Edit1->text(), QString("#N/#MM/#YYYY"));
    EXPECT_EQ(Form_fa10->Edit2->text(), QString("1"));
    EXPECT_EQ(Form_fa10->Edit3->text(), QString("Dziękujemy"));
    EXPECT_EQ(Form_fa10->Edit4->text(), QString());
    EXPECT_FALSE(Form_fa10->RadioButton2->isChecked());
    expectOptions(optionsOf(*Form_fa10), {true, true, true, true, true, true});
    EXPECT_EQ(Form_fa1->LicznikFaktur, 1);
    // The ten lines in order are: pattern, counter, closing text in code page 1250, the radio line
    // ("0" keeps RadioButton1), stock, archive, an empty remarks line, then street, logo and skip.
    EXPECT_EQ(readBytes(file("ustaw.txt")),
              QByteArray("#N/#MM/#YYYY\r\n1\r\nDzi\xEAkujemy\r\n0\r\n1\r\n1\r\n\r\n1\r\n1\r\n1\r\n"));
    // Nothing is said at a first start, and the INI is written only on closing.
    EXPECT_TRUE(messages().isEmpty());
    // Nothing writes the INI until the administration form is closed.
    EXPECT_FALSE(QFile::exists(file("FAKTURY.INI")));
    // The memo's design lines are what a first start wrote, then the new invoice's ten.
    EXPECT_EQ(Form_fa10->Memo1.count(), 10);
}

class AdministrationFromFiles : public admintest::InvoicingFixture {
protected:
    QByteArray settings;
    QByteArray ini;
    void prepareSideFiles() override {
        if (!settings.isEmpty()) writeBytes(file("ustaw.txt"), settings);
        if (!ini.isEmpty()) writeBytes(file("FAKTURY.INI"), ini);
    }
    // Starts again with these files; an empty settings text with asFolder
    // puts a folder where the settings file would be, which cannot be read.
    void startWith(const QByteArray& settingsBytes, const QByteArray& iniBytes = {}, bool asFolder = false) {
        settings = settingsBytes;
        ini = iniBytes;
        destroyForms();
        QFile::remove(file("ustaw.txt"));
        QFile::remove(file("FAKTURY.INI"));
        if (asFolder) QDir(workingFolder()).mkdir("ustaw.txt");
        prepareSideFiles();
        tv::ui::clearShownMessages();
        createForms();
    }
};

// The four texts always go to their edits. The radio line gives RadioButton1 only when it reads
// "0". Each later switch is on unless its line reads "0".
TEST_F(AdministrationFromFiles, LinesGoToTheirControlsOnlyZeroSwitchesOff) {
    struct Case {
        QStringList lines;
        Options options;
    };
    // Worked through the third case: "x" on the radio line selects RadioButton2, the stock line
    // "0" switches stock off, and "1" on the archive line and "1" on the street line switch those
    // options on.
    const Case cases[] = {
        {{"#N/#YY", "7", "Witamy", "0", "0", "0", "uwaga", "0", "0", "0"},
         {true, false, false, false, false, false}},
        {{"#N/#YY", "7", "Witamy", "1", "1", "tak", "uwaga", "x", "1", "1"},
         {false, true, true, true, true, true}},
        {{"#N/#YY", "7", "Witamy", "x", "0", "1", "uwaga", "1", "0", "1"},
         {false, false, true, true, false, true}},
        // Five lines: an empty line 4 and the missing lines switch their options on.
        {{"#N/#YY", "7", "Witamy", "0", ""}, {true, true, true, true, true, true}},
        {{"#N/#YY", "7", "Witamy", "", "0"}, {false, false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join('|').toStdString());
        // Each case is a complete restart, so no control keeps a value from the previous case.
        startWith(cp1250Lines(c.lines));
        EXPECT_EQ(Form_fa10->Edit1->text(), QString("#N/#YY"));
        EXPECT_EQ(Form_fa10->Edit2->text(), QString("7"));
        EXPECT_EQ(Form_fa10->Edit3->text(), QString("Witamy"));
        // Index 6 is the remarks line. QStringList::value returns an empty text for the five-line
        // cases, which have no such line.
        EXPECT_EQ(Form_fa10->Edit4->text(), c.lines.value(6));
        expectOptions(optionsOf(*Form_fa10), c.options);
        // Exactly one of the two radio buttons is checked, whatever the radio line holds.
        EXPECT_NE(Form_fa10->RadioButton1->isChecked(), Form_fa10->RadioButton2->isChecked());
        EXPECT_EQ(Form_fa1->LicznikFaktur, 7);
        // Reading a readable settings file says nothing.
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(AdministrationFromFiles, TheIniLosesToTheSettingsFileAtStartAndBothAgreeAfterClosing) {
    // The INI asks for another pattern, other texts and other options, but the settings file is
    // read after it and its values are the ones the controls end up with.
    startWith(cp1250Lines({"#N/#MM/#YYYY", "3", "Dziękujemy", "0", "0", "0", "", "0", "0", "0"}),
              "[Opcje]\r\nFormat=FV #N\r\nTekst=Inny\r\nUwagi=Inne uwagi\r\nWydruk=0\r\nMagazyn=1\r\n"
              "Archiwum=1\r\n");
    EXPECT_EQ(Form_fa10->Edit1->text(), QString("#N/#MM/#YYYY"));
    EXPECT_EQ(Form_fa10->Edit3->text(), QString("Dziękujemy"));
    EXPECT_EQ(Form_fa10->Edit4->text(), QString());
    EXPECT_TRUE(Form_fa10->RadioButton1->isChecked());
    EXPECT_FALSE(Form_fa10->CheckBox1->isChecked());
    EXPECT_FALSE(Form_fa10->CheckBox2->isChecked());

    // Showing and closing the form writes the INI from the controls.
    Form_fa10->show();
    Form_fa10->close();
    // Wydruk=1 follows RadioButton1 being checked, and Magazyn and Archiwum follow the two
    // unchecked boxes.
    EXPECT_EQ(readBytes(file("FAKTURY.INI")),
              QByteArray("[Opcje]\r\nFormat=#N/#MM/#YYYY\r\nTekst=Dzi\xEAkujemy\r\nUwagi=\r\nWydruk=1\r\n"
                         "Magazyn=0\r\nArchiwum=0\r\n"));
}

// With ustaw.txt unreadable, the INI's values stand, including the closing text that reaches the
// invoice window's Edit7.
TEST_F(AdministrationFromFiles, WithoutASettingsFileTheIniGivesTheSixOptions) {
    // An unreadable settings file (here a folder of that name) leaves the
    // controls as the INI set them; the start still completes.
    startWith({},
              "[Opcje]\r\nFormat=FV #N\r\nTekst=Inny\r\nUwagi=Inne uwagi\r\nWydruk=0\r\nMagazyn=1\r\n"
              "Archiwum=1\r\n",
              true);
    EXPECT_EQ(Form_fa10->Edit1->text(), QString("FV #N"));
    EXPECT_EQ(Form_fa10->Edit3->text(), QString("Inny"));
    EXPECT_EQ(Form_fa10->Edit4->text(), QString("Inne uwagi"));
    EXPECT_TRUE(Form_fa10->RadioButton2->isChecked());
    EXPECT_TRUE(Form_fa10->CheckBox1->isChecked());
    EXPECT_TRUE(Form_fa10->CheckBox2->isChecked());
    EXPECT_EQ(Form_fa1->Edit7->text(), QString("Inny"));
    // The missing settings file is said once at reading, and kCannotWrite once because the start
    // then tries to write ustaw.txt over the folder.
    EXPECT_EQ(messageCount(kNotFound), 1);
    EXPECT_EQ(messageCount(kCannotWrite), 1);
    // With no counter line read, the counter stays 1.
    EXPECT_EQ(Form_fa1->LicznikFaktur, 1);
}

// Text, empty, zero, negative and out-of-range counters all fall back to 1, without a message.
TEST_F(AdministrationFromFiles, AnUnreadableCounterLineCountsAsOne) {
    for (const char* counter : {"abc", "", "0", "-4", "1e40"}) {
        SCOPED_TRACE(counter);
        startWith(cp1250Lines({"#N/#MM/#YYYY", counter, "", "0", "0", "0", "", "0", "0", "0"}));
        EXPECT_EQ(Form_fa10->Edit2->text(), QString("1"));
        EXPECT_EQ(Form_fa1->LicznikFaktur, 1);
        EXPECT_TRUE(messages().isEmpty());
        // The start writes the file back with "1" in place of the bad counter; the other lines
        // come back as they were.
        EXPECT_EQ(readBytes(file("ustaw.txt")),
                  cp1250Lines({"#N/#MM/#YYYY", "1", "", "0", "0", "0", "", "0", "0", "0"}));
    }
}

// A pattern read at start that cannot number an invoice would refuse every
// save: the first start's pattern numbers them instead, and the operator is
// told which pattern was set aside.
TEST_F(AdministrationFromFiles, AnUnusablePatternAtStartGivesWayToTheFirstStartOne) {
    // The advice line every message about a set-aside pattern must contain.
    const QString instead = QStringLiteral("Program numeruje faktury według formatu „#N/#MM/#YYYY”");
    struct Case {
        QByteArray file;
        const char* said; // the start of the message, or nothing for a usable pattern
        const char* pattern;
    };
    // In the fourth case, counter 7 in May gives "Faktura VAT nr 7/05/2024", 15 + 9 = 24
    // characters, which is over 20. "FV #N/#MMMM/#YY" is at most "FV 7/październik/24", 19
    // characters, so it is kept.
    const Case cases[] = {
        {"", "W pliku 'ustaw.txt' nie ma formatu numeracji faktur", "#N/#MM/#YYYY"},
        {"\r\n", "W pliku 'ustaw.txt' nie ma formatu numeracji faktur", "#N/#MM/#YYYY"},
        {"   \r\n7\r\n", "W pliku 'ustaw.txt' nie ma formatu numeracji faktur", "#N/#MM/#YYYY"},
        {"Faktura VAT nr #N/#MM/#YYYY\r\n7\r\n",
         "Format numeracji „Faktura VAT nr #N/#MM/#YYYY” z pliku 'ustaw.txt' daje numery faktur dłuższe niż "
         "20 "
         "znaków (np. „Faktura VAT nr 7/05/2024”)",
         "#N/#MM/#YYYY"},
        {"FV #N/#MMMM/#YY\r\n7\r\n", nullptr, "FV #N/#MMMM/#YY"},
        {"#N\r\n7\r\n", nullptr, "#N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The file is written directly, not through startWith, because that helper skips an empty
        // settings text and the first case needs an empty file that exists.
        destroyForms();
        writeBytes(file("ustaw.txt"), c.file);
        tv::ui::clearShownMessages();
        createForms();
        EXPECT_EQ(Form_fa10->Edit1->text(), QString::fromUtf8(c.pattern));
        if (!c.said) {
            EXPECT_TRUE(messages().isEmpty());
            continue;
        }
        // A set-aside pattern gives exactly one message, captioned "Uwaga".
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].text.startsWith(QString::fromUtf8(c.said)))
            << messages()[0].text.toStdString();
        EXPECT_TRUE(messages()[0].text.contains(instead));
        EXPECT_EQ(messages()[0].caption, QString("Uwaga"));
        // The first new invoice is numbered, and the pattern stored for the next start.
        EXPECT_FALSE(Form_fa1->Edit5->text().isEmpty());
        // The pattern used instead is written back as the first line of ustaw.txt.
        EXPECT_TRUE(readBytes(file("ustaw.txt")).startsWith("#N/#MM/#YYYY\r\n"));
    }
}

// ---- side files that are no settings files ------------------------------------------

class AdministrationOddSideFiles : public admintest::InvoicingFixture {
protected:
    // Starts again with the three side files prepared by the step.
    void startWith(const std::function<void()>& prepare) {
        // All three side files are removed before prepare, so each step starts from files it made
        // itself.
        destroyForms();
        for (const char* name : {"ustaw.txt", "FAKTURY.INI", "ustmain.txt"})
            QFile::remove(file(name));
        prepare();
        tv::ui::clearShownMessages();
        createForms();
        // The settings are read once more after the forms exist; messages from both readings are
        // counted.
        Form_fa1->WczytajUstawienia();
    }
    bool isPlainFile(const char* name) const {
        // lstat does not follow links, so a FIFO or a link at that name is not counted as a plain
        // file.
        struct stat info {};
        return ::lstat(QFile::encodeName(file(name)).constData(), &info) == 0 && S_ISREG(info.st_mode);
    }
};

// Opening a FIFO for reading waits for a writer: the start must never try.
// Should it, a watchdog opens the FIFOs for writing after a while, so that
// the test fails on the time taken rather than hangs.
TEST_F(AdministrationOddSideFiles, FifosInPlaceOfTheSideFilesDoNotHoldTheStart) {
    // The watchdog waits up to 1000 × 10 ms, about ten seconds, for the start to end. It then
    // keeps opening each FIFO for writing until started is set, which releases a reader blocked in
    // open.
    const char* names[] = {"ustaw.txt", "FAKTURY.INI", "ustmain.txt"};
    std::atomic<bool> started{false};
    std::thread watchdog;
    QElapsedTimer timer;
    startWith([&] {
        for (const char* name : names)
            ASSERT_EQ(::mkfifo(QFile::encodeName(file(name)).constData(), 0644), 0);
        watchdog = std::thread([&] {
            for (int waited = 0; waited < 1000 && !started; ++waited)
                ::usleep(10000);
            while (!started) {
                for (const char* name : names) {
                    // With O_NONBLOCK and no reader waiting, the open fails and is ignored; once a
                    // reader waits, it succeeds and is closed at once.
                    const int fd = ::open(QFile::encodeName(file(name)).constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) ::close(fd);
                }
                ::usleep(10000);
            }
        });
        // The timer starts inside prepare, just before createForms, so it measures the start and
        // the second reading.
        timer.start();
    });
    // Only after the start returns is started set; join then waits for the watchdog's current pass
    // to end.
    started = true;
    watchdog.join();
    // A start blocked on a FIFO would be released only after the watchdog's ten seconds, so this
    // limit fails it.
    EXPECT_LT(timer.elapsed(), 5000);
    // Of the three FIFOs, only the settings file's is reported.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, kNotFound);
    // The start went on with the design settings, and the files it writes
    // are plain files again.
    EXPECT_EQ(Form_fa10->Edit1->text(), QString("#N/#MM/#YYYY"));
    EXPECT_EQ(Form_fa1->LicznikFaktur, 1);
    // The start has replaced the settings FIFOs with plain files; the INI is replaced only when
    // the form closes.
    EXPECT_TRUE(isPlainFile("ustaw.txt"));
    EXPECT_TRUE(isPlainFile("ustmain.txt"));
    Form_fa10->show();
    Form_fa10->close();
    EXPECT_TRUE(isPlainFile("FAKTURY.INI"));
}

// A side file linked to an endless device, or over the size limit, is no
// side file: it is said once, read no further, and replaced when written.
TEST_F(AdministrationOddSideFiles, ASideFileTooLargeOrEndlessIsSaidAndReplaced) {
    // The INI header and a pattern, followed by kSideFileLimit semicolons: whatever the limit is,
    // the file exceeds it by the length of the header.
    const QByteArray tooLarge = "[Opcje]\r\nFormat=FV #N\r\n" + QByteArray(tv::kSideFileLimit, ';');
    struct Case {
        const char* name;
        bool endless;
        const char* said;
    };
    // A link to /dev/zero reads as missing for ustaw.txt, and is passed over silently for the two
    // other files.
    const Case cases[] = {
        {"ustaw.txt", false, "Plik „ustaw.txt” jest za duży (ponad 1 MB)"},
        {"FAKTURY.INI", false, "Plik „FAKTURY.INI” jest za duży (ponad 1 MB)"},
        {"ustmain.txt", false, "Plik „ustmain.txt” jest za duży (ponad 1 MB)"},
        {"ustaw.txt", true, "Nie znaleziono pliku 'ustaw.txt'"},
        {"FAKTURY.INI", true, nullptr},
        {"ustmain.txt", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.endless ? " -> /dev/zero" : " too large"));
        // QFile::link makes a symbolic link at the side file's name.
        startWith([&] {
            if (c.endless)
                ASSERT_TRUE(QFile::link("/dev/zero", file(c.name)));
            else
                writeBytes(file(c.name), tooLarge);
        });
        // When a message is expected, it comes exactly once per start.
        if (c.said) {
            ASSERT_EQ(messages().size(), 1);
            EXPECT_TRUE(messages()[0].text.startsWith(QString::fromUtf8(c.said)))
                << messages()[0].text.toStdString();
        } else {
            EXPECT_TRUE(messages().isEmpty());
        }
        // None of these files gives a pattern, so the design pattern is shown.
        EXPECT_EQ(Form_fa10->Edit1->text(), QString("#N/#MM/#YYYY"));
        Form_fa10->show();
        Form_fa10->close();
        // Closing writes the INI, and ZapiszUstawienia writes the settings, so all three names are
        // written once.
        Form_fa1->ZapiszUstawienia();
        // Each name must now be a plain, small file, not the link or the oversized text.
        for (const char* name : {"ustaw.txt", "FAKTURY.INI", "ustmain.txt"}) {
            EXPECT_TRUE(isPlainFile(name)) << name;
            EXPECT_LT(QFileInfo(file(name)).size(), 1000) << name;
        }
    }
}

// ---- OK, anuluj and closing ----------------------------------------------------------

class AdministrationCommands : public admintest::InvoicingFixture {
protected:
    // Counter 5, the radio line at "0", all options off and fixed remarks, which the commands'
    // tests start from.
    void prepareSideFiles() override {
        writeBytes(file("ustaw.txt"), cp1250Lines({"#N/#MM/#YYYY", "5", "Dziękujemy", "0", "0", "0",
                                                   "Uwagi stałe", "0", "0", "0"}));
    }
    // A real mouse click on a panel.
    void click(tv::ui::PanelButton* panel) { QTest::mouseClick(panel, Qt::LeftButton); }
};

TEST_F(AdministrationCommands, OkStoresTheSettingsTakesTheCounterOverAndClosesWritingTheIni) {
    Form_fa10->show();
    // A comma counter: "12,9" is taken as 12, yet the file keeps the text as typed.
    Form_fa10->Edit2->setText("12,9");
    Form_fa10->Edit3->setText("Zapraszamy ponownie");
    Form_fa10->Edit4->setText("Płatne przelewem");
    Form_fa10->RadioButton2->setChecked(true);
    Form_fa10->CheckBox2->setChecked(true);
    Form_fa10->FirstScreen->setChecked(true);
    click(Form_fa10->SpeedButton1);

    EXPECT_FALSE(Form_fa10->isVisible());
    EXPECT_EQ(Form_fa1->LicznikFaktur, 12);
    EXPECT_EQ(Form_fa1->Edit5->text(), Form_fa1->FormatujNumer(12, Form_fa1->DateTimePicker1->date()));
    EXPECT_EQ(readBytes(file("ustaw.txt")), cp1250Lines({"#N/#MM/#YYYY", "12,9", "Zapraszamy ponownie", "1",
                                                         "0", "1", "Płatne przelewem", "0", "0", "1"}));
    // Wydruk=0 because RadioButton2 is chosen; the remarks are code page 1250 bytes.
    EXPECT_EQ(readBytes(file("FAKTURY.INI")),
              QByteArray("[Opcje]\r\nFormat=#N/#MM/#YYYY\r\nTekst=Zapraszamy ponownie\r\n"
                         "Uwagi=P\xB3\x61tne przelewem\r\nWydruk=0\r\nMagazyn=0\r\nArchiwum=1\r\n"));
    // OK also hands the closing text and the remarks to the invoice window.
    EXPECT_EQ(Form_fa1->Edit7->text(), QString("Zapraszamy ponownie"));
    EXPECT_EQ(Form_fa1->Edit12->text(), QString("Płatne przelewem"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AdministrationCommands, AStoredInvoiceKeepsItsNumberWhenTheCounterIsTakenOver) {
    // An invoice with a stored number; neither OK nor anuluj may renumber it.
    Form_fa1->storedNumber = "3/05/2024";
    Form_fa1->Edit5->setText("3/05/2024");
    for (tv::ui::PanelButton* command : {Form_fa10->SpeedButton1, Form_fa10->SpeedButton2}) {
        Form_fa10->show();
        Form_fa10->Edit2->setText("30");
        click(command);
        EXPECT_EQ(Form_fa1->Edit5->text(), QString("3/05/2024"));
    }
    // OK stored 30, so anuluj reloads that file and the counter is still 30.
    EXPECT_EQ(Form_fa1->LicznikFaktur, 30);
}

TEST_F(AdministrationCommands, OkRefusesWhatWouldBreakTheNumberingAndStoresNothing) {
    struct Case {
        QString counter;
        QString pattern;
        QString messageStart;
    };
    // 2147483647 is refused because the next invoice is counter + 1. With "#N/#MMMM/#YYYY",
    // counter 1234 is 4 + 1 + 11 + 1 + 4 = 21 characters in October, so the check covers every
    // month, not only today's.
    const Case cases[] = {
        {"abc", "#N/#MM/#YYYY", "Aktualny numer faktury musi być liczbą od 1 do 2147483646"},
        {"0", "#N/#MM/#YYYY", "Aktualny numer faktury musi być liczbą od 1 do 2147483646"},
        {"", "#N/#MM/#YYYY", "Aktualny numer faktury musi być liczbą od 1 do 2147483646"},
        {"12.5", "#N/#MM/#YYYY", "Aktualny numer faktury musi być liczbą od 1 do 2147483646"},
        {"8", "#N/#MM/#", "Format numeracji nie może kończyć się pojedynczym znakiem '#'."},
        {"8", "", "Format numeracji nie może być pusty."},
        // The window numbers the next invoice with the counter + 1.
        {"2147483647", "#N/#MM/#YYYY", "Aktualny numer faktury musi być liczbą od 1 do 2147483646"},
        // "1234/maj/2024" fits today, "1234/październik/2024" not in October.
        {"1234", "#N/#MMMM/#YYYY", "Numer faktury według formatu \"#N/#MMMM/#YYYY\" może mieć 21 znaków"},
    };
    // The stored file must stay byte for byte as it was through every refusal.
    const QByteArray before = readBytes(file("ustaw.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter.toStdString() + " " + c.pattern.toStdString());
        tv::ui::clearShownMessages();
        Form_fa10->show();
        Form_fa10->Edit1->setText(c.pattern);
        Form_fa10->Edit2->setText(c.counter);
        Form_fa10->Edit3->setText("zmieniony");
        click(Form_fa10->SpeedButton1);
        // A single message, captioned "Uwaga"; after it the form is still shown and the counter
        // and texts are not taken over.
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].text.startsWith(c.messageStart)) << messages()[0].text.toStdString();
        EXPECT_EQ(messages()[0].caption, QString("Uwaga"));
        // Nothing stored, nothing taken over, and the form stays for the correction.
        EXPECT_TRUE(Form_fa10->isVisible());
        EXPECT_EQ(readBytes(file("ustaw.txt")), before);
        EXPECT_FALSE(QFile::exists(file("FAKTURY.INI")));
        EXPECT_EQ(Form_fa1->LicznikFaktur, 5);
        EXPECT_EQ(Form_fa1->Edit7->text(), QString("Dziękujemy"));
    }
    // Corrected, the settings then survive a restart.
    Form_fa10->Edit1->setText("#N/#MM/#YYYY");
    Form_fa10->Edit2->setText("9");
    click(Form_fa10->SpeedButton1);
    // The restart shows what that OK stored.
    restart();
    EXPECT_EQ(Form_fa10->Edit2->text(), QString("9"));
    EXPECT_EQ(Form_fa10->Edit3->text(), QString("zmieniony"));
    EXPECT_EQ(Form_fa1->LicznikFaktur, 9);
}

// Counter 123 passes because "123/październik/2024" is exactly 20 characters. 2147483646 is the
// largest counter accepted.
TEST_F(AdministrationCommands, OkTakesAPatternThatNumbersTheCounterAsTypedAllYear) {
    const struct {
        const char* counter;
        const char* pattern;
        const char* number; // on the window's issue date, 9 May 2024
    } cases[] = {
        {"12", "#N/#MMMM/#YYYY", "12/maj/2024"},
        {"123", "#N/#MMMM/#YYYY", "123/maj/2024"}, // "123/październik/2024" has 20 characters
        {"5", "FAKTURA #N/#MM/#YYYY", "FAKTURA 5/05/2024"},
        {"2147483646", "#N", "2147483646"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        Form_fa10->show();
        Form_fa10->Edit1->setText(QString::fromUtf8(c.pattern));
        Form_fa10->Edit2->setText(c.counter);
        click(Form_fa10->SpeedButton1);
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_FALSE(Form_fa10->isVisible());
        // The counter is taken over as the number typed.
        EXPECT_EQ(Form_fa1->LicznikFaktur, QString(c.counter).toInt());
        EXPECT_EQ(Form_fa1->Edit5->text(), QString::fromUtf8(c.number));
    }
}

// "#n" in lower case and "##N" count as patterns without #N; "#NNN/#YY" and "FV #N/#MM" are stored
// without a question.
TEST_F(AdministrationCommands, APatternWithoutTheRunningNumberIsStoredOnlyOnceAgreedTo) {
    const QString question = QStringLiteral(
        "Format numeracji nie zawiera #N, więc każda faktura dostanie ten sam numer. Zapisać mimo to?");
    const struct {
        const char* pattern;
        bool asks;
    } patterns[] = {
        {"FV/#MM/#YYYY", true}, {"#n/#YYYY", true},   {"FV ##N", true},
        {"#NNN/#YY", false},    {"FV #N/#MM", false},
    };
    const QByteArray before = readBytes(file("ustaw.txt"));
    for (const auto& p : patterns) {
        SCOPED_TRACE(p.pattern);
        tv::ui::clearShownMessages();
        Form_fa10->show();
        Form_fa10->Edit1->setText(p.pattern);
        Form_fa10->Edit2->setText("7");
        // The answer is queued before the click, so the question gets "Nie" without waiting for an
        // operator.
        if (p.asks) tv::ui::pushTestAnswer(tv::ui::Answer::No);
        click(Form_fa10->SpeedButton1);
        if (!p.asks) {
            EXPECT_TRUE(messages().isEmpty());
            EXPECT_FALSE(Form_fa10->isVisible());
            continue;
        }
        // A single Yes/No question, captioned "Uwaga".
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0].text, question);
        EXPECT_EQ(messages()[0].caption, QString("Uwaga"));
        EXPECT_EQ(messages()[0].buttons, tv::ui::Buttons::YesNo);
        // "Nie": the form stays for a correction and nothing is stored.
        EXPECT_TRUE(Form_fa10->isVisible());
        // After "Nie", nothing is written and the counter stays 5.
        EXPECT_EQ(readBytes(file("ustaw.txt")), before);
        EXPECT_FALSE(QFile::exists(file("FAKTURY.INI")));
        EXPECT_EQ(Form_fa1->LicznikFaktur, 5);
    }

    // "Tak" stores it, and the numbering makes the same number of every invoice.
    Form_fa10->show();
    Form_fa10->Edit1->setText("FV/#MM/#YYYY");
    Form_fa10->Edit2->setText("7");
    // "Tak" for the same pattern stores it.
    tv::ui::pushTestAnswer(tv::ui::Answer::Yes);
    click(Form_fa10->SpeedButton1);
    EXPECT_FALSE(Form_fa10->isVisible());
    EXPECT_TRUE(readBytes(file("ustaw.txt")).startsWith("FV/#MM/#YYYY\r\n7\r\n"));
    EXPECT_EQ(Form_fa1->LicznikFaktur, 7);
    // Without #N, every invoice dated 9 May gets "FV/05/2024".
    EXPECT_EQ(Form_fa1->Edit5->text(), QString("FV/05/2024"));

    // Agreed to once, it is not asked about again: neither by "OK" nor when
    // the invoice window is shown, nor after a restart.
    tv::ui::clearShownMessages();
    Form_fa10->show();
    click(Form_fa10->SpeedButton1);
    Form_fa1->show();
    QCoreApplication::processEvents();
    restart();
    Form_fa1->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(Form_fa10->Edit1->text(), QString("FV/#MM/#YYYY"));
}

// Anuluj reloads the stored file into the form, then closes it as the close box does.
TEST_F(AdministrationCommands, AnulujThrowsTheEditsAwayButKeepsTheInvoiceWindowsRemarks) {
    Form_fa1->Edit12->setText("uwagi faktury");
    Form_fa10->show();
    Form_fa10->Edit1->setText("FV #N");
    Form_fa10->Edit2->setText("40");
    Form_fa10->Edit3->setText("inny tekst");
    Form_fa10->CheckBox1->setChecked(true);
    Form_fa10->logo->setChecked(true);
    click(Form_fa10->SpeedButton2);

    EXPECT_FALSE(Form_fa10->isVisible());
    // Every edit and box is back to the stored values.
    EXPECT_EQ(Form_fa10->Edit1->text(), QString("#N/#MM/#YYYY"));
    EXPECT_EQ(Form_fa10->Edit2->text(), QString("5"));
    EXPECT_EQ(Form_fa10->Edit3->text(), QString("Dziękujemy"));
    EXPECT_FALSE(Form_fa10->CheckBox1->isChecked());
    EXPECT_FALSE(Form_fa10->logo->isChecked());
    EXPECT_EQ(Form_fa1->LicznikFaktur, 5);
    // Closing hands the stored texts to the window.
    EXPECT_EQ(Form_fa1->Edit7->text(), QString("Dziękujemy"));
    // The closing hands the stored remarks to the window, replacing what the window held.
    EXPECT_EQ(Form_fa1->Edit12->text(), QString("Uwagi stałe"));
    EXPECT_TRUE(readBytes(file("FAKTURY.INI")).contains("Format=#N/#MM/#YYYY\r\n"));
}

// Without a settings file, anuluj has nothing to reload.
TEST_F(AdministrationCommands, AnulujWithoutTheFileSaysSoAndGoesOnWithTheEdits) {
    QFile::remove(file("ustaw.txt"));
    Form_fa10->show();
    Form_fa10->Edit2->setText("21");
    Form_fa10->Edit3->setText("nowy tekst");
    click(Form_fa10->SpeedButton2);
    ASSERT_EQ(messages().size(), 1);
    // The missing file is reported with no caption.
    EXPECT_EQ(messages()[0].text, kNotFound);
    EXPECT_EQ(messages()[0].caption, QString());
    // The typed texts and counter stay, and the counter is taken over.
    EXPECT_EQ(Form_fa10->Edit3->text(), QString("nowy tekst"));
    EXPECT_EQ(Form_fa1->LicznikFaktur, 21);
    EXPECT_FALSE(Form_fa10->isVisible());
}

// Both ways of closing take the same path.
TEST_F(AdministrationCommands, TheCloseBoxAndEscapeWriteTheIniAndHandTheTextsOver) {
    const QByteArray settings = readBytes(file("ustaw.txt"));
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        QFile::remove(file("FAKTURY.INI"));
        Form_fa10->show();
        Form_fa10->Edit3->setText(escape ? "po Escape" : "po zamknięciu");
        Form_fa10->Edit4->setText("uwagi");
        // CheckBox1 is set only in the Escape pass, so the Magazyn line in the INI tells the
        // passes apart.
        Form_fa10->CheckBox1->setChecked(escape);
        if (escape)
            QTest::keyClick(Form_fa10, Qt::Key_Escape);
        else
            Form_fa10->close();
        EXPECT_FALSE(Form_fa10->isVisible());
        // Edit7 gets the closing text the form was closed with.
        EXPECT_EQ(Form_fa1->Edit7->text(), Form_fa10->Edit3->text());
        EXPECT_EQ(Form_fa1->Edit12->text(), QString("uwagi"));
        const QByteArray ini = readBytes(file("FAKTURY.INI"));
        EXPECT_TRUE(ini.contains(escape ? "Magazyn=1\r\n" : "Magazyn=0\r\n")) << ini.toStdString();
        // Closing stores no settings: "anuluj" still finds the last OK's.
        EXPECT_EQ(readBytes(file("ustaw.txt")), settings);
    }
}

// Every control is set to a value that differs from the prepared file.
TEST_F(AdministrationCommands, EverySettingSurvivesARestartExactly) {
    Form_fa10->show();
    Form_fa10->Edit1->setText("FV #N/#YY");
    Form_fa10->Edit2->setText("314");
    Form_fa10->Edit3->setText("Dziękujemy za zakupy — zapraszamy");
    Form_fa10->Edit4->setText("Zażółć gęślą jaźń");
    Form_fa10->RadioButton2->setChecked(true);
    Form_fa10->CheckBox1->setChecked(true);
    Form_fa10->CheckBox2->setChecked(false);
    Form_fa10->CheckBox_Ulica->setChecked(true);
    Form_fa10->logo->setChecked(false);
    Form_fa10->FirstScreen->setChecked(true);
    click(Form_fa10->SpeedButton1);
    const QByteArray settings = readBytes(file("ustaw.txt"));
    const QByteArray ini = readBytes(file("FAKTURY.INI"));

    restart();
    EXPECT_EQ(Form_fa10->Edit1->text(), QString("FV #N/#YY"));
    EXPECT_EQ(Form_fa10->Edit2->text(), QString("314"));
    EXPECT_EQ(Form_fa10->Edit3->text(), QString("Dziękujemy za zakupy — zapraszamy"));
    EXPECT_EQ(Form_fa10->Edit4->text(), QString("Zażółć gęślą jaźń"));
    // Read back in Options order: RadioButton2 means plainPaper is false.
    expectOptions(optionsOf(*Form_fa10), {false, true, false, true, false, true});
    EXPECT_EQ(Form_fa1->LicznikFaktur, 314);
    EXPECT_TRUE(messages().isEmpty());
    // The new invoice at start wrote the same file back, and a close the same INI.
    EXPECT_EQ(readBytes(file("ustaw.txt")), settings);
    Form_fa10->show();
    Form_fa10->close();
    EXPECT_EQ(readBytes(file("FAKTURY.INI")), ini);
}

// The four texts are saved in code page 1250: a character it lacks never
// reaches the screen, so the files hold what the form showed and a restart
// shows it again.
TEST_F(AdministrationCommands, TypedTextsKeepToWhatTheFilesCanHold) {
    // Pointers to members pick each edit from the form, so the same case list serves before and
    // after the restart.
    struct Case {
        QLineEdit* TForm_fa10::*edit;
        const char* typed;
        const char* kept;
    } cases[] = {{&TForm_fa10::Edit1, "FV→#N/#YY", "FV#N/#YY"},
                 {&TForm_fa10::Edit2, "3½1٤4", "314"},
                 {&TForm_fa10::Edit3, "ΩMEGA dziękuje ✓", "MEGA dziękuje "},
                 {&TForm_fa10::Edit4, "Zażółć 中 jaźń", "Zażółć  jaźń"}};
    Form_fa10->show();
    for (const Case& c : cases) {
        QLineEdit* edit = Form_fa10->*c.edit;
        edit->setFocus();
        edit->selectAll();
        // Typed key by key, so the form filters characters as they arrive, not when they are
        // stored.
        tvtest::typeText(edit, QString::fromUtf8(c.typed));
        // The kept text is the typed text without the characters the form turned away.
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.kept)) << c.typed;
    }
    click(Form_fa10->SpeedButton1);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(readBytes(file("ustaw.txt")),
              cp1250Lines({"FV#N/#YY", "314", QString::fromUtf8("MEGA dziękuje "), "0", "0", "0",
                           QString::fromUtf8("Zażółć  jaźń"), "0", "0", "0"}));
    // The two INI lines hold the same kept texts, as code page 1250 bytes.
    EXPECT_TRUE(
        readBytes(file("FAKTURY.INI"))
            .contains(tv::toCp1250(QString::fromUtf8("Tekst=MEGA dziękuje \r\nUwagi=Zażółć  jaźń\r\n"))));

    // After the restart, the edits show exactly the kept texts.
    restart();
    for (const Case& c : cases)
        EXPECT_EQ((Form_fa10->*c.edit)->text(), QString::fromUtf8(c.kept)) << c.typed;
}

TEST_F(AdministrationCommands, ASettingsFileThatCannotBeWrittenIsReportedAndTheRestGoesOn) {
    QFile::remove(file("ustaw.txt"));
    // A folder with the settings file's name makes the write fail.
    QDir(workingFolder()).mkdir("ustaw.txt");
    Form_fa10->show();
    Form_fa10->Edit2->setText("17");
    click(Form_fa10->SpeedButton1);
    ASSERT_EQ(messages().size(), 1);
    // The failed write is reported with no caption, and OK still takes the counter over.
    EXPECT_EQ(messages()[0].text, kCannotWrite);
    EXPECT_EQ(messages()[0].caption, QString());
    EXPECT_EQ(Form_fa1->LicznikFaktur, 17);
    EXPECT_EQ(Form_fa10->Edit2->text(), QString("17"));
}

TEST_F(AdministrationCommands, PanelsHaveTheRegistersLook) {
    for (tv::ui::PanelButton* panel :
         {Form_fa10->SpeedButton1, Form_fa10->SpeedButton2, Form_fa10->SpeedButton3}) {
        // Each panel's resting, pressed and released colours come from the register editor's
        // constants.
        EXPECT_EQ(panel->colour(), tv::ui::RegisterEditor::kPanelColour);
        QTest::mousePress(panel, Qt::LeftButton);
        EXPECT_EQ(panel->colour(), tv::ui::RegisterEditor::kPanelPressedColour);
        // The release happens outside the panel, so it only restores the colour and does not run
        // the command.
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(-5, -5));
        EXPECT_EQ(panel->colour(), tv::ui::RegisterEditor::kPanelColour);
    }
    EXPECT_EQ(Form_fa10->SpeedButton3->text(), QString("wczytaj logo"));
    EXPECT_EQ(Form_fa10->SpeedButton1->text(), QString("OK"));
    EXPECT_EQ(Form_fa10->SpeedButton2->text(), QString("anuluj"));
    // Label12 stays hidden and keeps its design text.
    EXPECT_TRUE(Form_fa10->Label12->isHidden());
    EXPECT_EQ(Form_fa10->Label12->text(), QString("CurrentDir"));
    EXPECT_EQ(Form_fa10->Image1->toolTip(), QString("plik graficzny BMP"));
}

// ---- the stock option ------------------------------------------------------------------

TEST_F(AdministrationCommands, TheGoodsPickerFollowsEveryChangeOfTheStockOption) {
    Form_fa10->show();
    Form_fa10->activateWindow();
    // The form must be active for the space key to reach the box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form_fa10));
    ASSERT_FALSE(Form_fa10->CheckBox1->isChecked());
    Form_fa10->CheckBox1->setFocus();
    // From the keyboard.
    QTest::keyClick(Form_fa10->CheckBox1, Qt::Key_Space);
    EXPECT_TRUE(Form_fa10->CheckBox1->isChecked());
    // The invoice window's ComboBox5 is shown exactly while the stock option is on.
    EXPECT_FALSE(Form_fa1->ComboBox5->isHidden());
    // With the mouse.
    QTest::mouseClick(Form_fa10->CheckBox1, Qt::LeftButton, {},
                      QPoint(6, Form_fa10->CheckBox1->height() / 2));
    EXPECT_FALSE(Form_fa10->CheckBox1->isChecked());
    EXPECT_TRUE(Form_fa1->ComboBox5->isHidden());
    // And when "anuluj" reads the stored state back.
    Form_fa10->CheckBox1->setChecked(true);
    EXPECT_FALSE(Form_fa1->ComboBox5->isHidden());
    // Anuluj reloads the stored "0", so the box and the picker follow it back.
    QTest::mouseClick(Form_fa10->SpeedButton2, Qt::LeftButton);
    EXPECT_FALSE(Form_fa10->CheckBox1->isChecked());
    EXPECT_TRUE(Form_fa1->ComboBox5->isHidden());
}

// ---- logo ---------------------------------------------------------------------------------

class AdministrationLogo : public admintest::InvoicingFixture {
protected:
    QString chosen;
    // Each file dialog returns chosen; an empty text stands for a cancelled dialog.
    void SetUp() override {
        admintest::InvoicingFixture::SetUp();
        tv::ui::setFileAnswerer([this](const tv::ui::FileDialogRequest&) { return chosen; });
    }
    // The top half is opaque (200, 20, 40) and the lower half transparent.
    QImage picture(const QSize& size) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = 0; y < size.height() / 2; ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixelColor(x, y, QColor(200, 20, 40));
        return image;
    }
};

TEST_F(AdministrationLogo, AChosenIconBecomesARealBitmapLogo) {
    chosen = QDir(workingFolder()).filePath("firma.ico");
    ASSERT_TRUE(picture(QSize(32, 32)).save(chosen, "ICO"));
    const QString before = QDir::currentPath();
    Form_fa10->show();
    QTest::mouseClick(Form_fa10->SpeedButton3, Qt::LeftButton);

    // A single dialog, with the form's picture filter.
    ASSERT_EQ(tv::ui::fileDialogRequests().size(), 1);
    EXPECT_EQ(tv::ui::fileDialogRequests()[0].filter, TForm_fa10::kPictureFilter);
    EXPECT_TRUE(
        TForm_fa10::kPictureFilter.startsWith("All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|"));
    // The restart notice is shown after choosing.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, kRestart);

    const QString logo = file("logo.bmp");
    // The logo is stored as logo.bmp in BMP format, whatever the chosen file's format was.
    EXPECT_TRUE(readBytes(logo).startsWith("BM"));
    QImageReader reader(logo);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage stored = reader.read();
    // Size and the opaque colour come through the conversion; (3, 3) lies in the top half.
    ASSERT_EQ(stored.size(), QSize(32, 32));
    EXPECT_EQ(stored.pixelColor(3, 3), QColor(200, 20, 40));
    // Transparent parts come out white, as on paper.
    EXPECT_EQ(stored.pixelColor(3, 30), QColor(Qt::white));
    EXPECT_FALSE(Form_fa10->Image1->pixmap().isNull());
    // Choosing the file does not leave the current folder changed.
    EXPECT_EQ(QDir::currentPath(), before);

    // Shown again, the form shows the stored logo.
    Form_fa10->close();
    // The pixmap is cleared, so a shown logo after this proves that showing the form loads it from
    // the file.
    Form_fa10->Image1->clear();
    Form_fa10->show();
    EXPECT_EQ(Form_fa10->Image1->pixmap().size(), QSize(32, 32));
}

TEST_F(AdministrationLogo, CancellingOrAnUnreadablePictureLeavesTheLogoAsItWas) {
    // A 10 × 10 BMP serves as the logo a failed choice must leave alone.
    const QByteArray old = [this] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture(QSize(10, 10)).save(&buffer, "BMP");
        return bytes;
    }();
    writeBytes(file("logo.bmp"), old);
    Form_fa10->show();

    // An empty choice means the dialog was cancelled.
    chosen.clear();
    QTest::mouseClick(Form_fa10->SpeedButton3, Qt::LeftButton);
    // A cancelled choice still shows the restart notice and leaves the file as it was.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, kRestart);
    EXPECT_EQ(readBytes(file("logo.bmp")), old);

    tv::ui::clearShownMessages();
    chosen = QDir(workingFolder()).filePath("rysunek.emf");
    static const char notAPicture[] = "\x01\x00\x00\x00 not a picture";
    // An explicit length keeps the embedded zero bytes and drops only the terminating nul.
    writeBytes(chosen, QByteArray(notAPicture, sizeof notAPicture - 1));
    QTest::mouseClick(Form_fa10->SpeedButton3, Qt::LeftButton);
    // The restart notice comes first, then the reading error that names the chosen file.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0].text, kRestart);
    EXPECT_TRUE(messages()[1].text.startsWith("Nie można wczytać obrazu z pliku 'rysunek.emf'"))
        << messages()[1].text.toStdString();
    EXPECT_EQ(readBytes(file("logo.bmp")), old);
    // After the error the form stays open.
    EXPECT_TRUE(Form_fa10->isVisible());
}

TEST_F(AdministrationLogo, TheFormOpensWithoutALogoAndReportsABrokenOne) {
    Form_fa10->show();
    // With no logo file, the form opens with an empty picture and says nothing.
    EXPECT_TRUE(Form_fa10->Image1->pixmap().isNull());
    EXPECT_TRUE(messages().isEmpty());
    Form_fa10->close();

    // A file that begins like a BMP but holds no picture.
    writeBytes(file("logo.bmp"), "BM garbage");
    Form_fa10->show();
    EXPECT_TRUE(Form_fa10->isVisible());
    EXPECT_TRUE(Form_fa10->Image1->pixmap().isNull());
    // The broken logo is reported once when the form is shown, and the picture stays empty.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QString("Nie można odczytać obrazu z pliku 'logo.bmp'."));
}
