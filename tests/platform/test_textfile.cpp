/*
 * Tests text-file helpers: code page 1250 conversion, a line buffer saved and loaded with CR LF
 * line ends, and whole-file replacement with cleanup of stale temporaries. Also covered are INI
 * files that rewrite only the lines they change, and the size limit and unreadable-file handling
 * for side files. Files are read back as raw bytes and compared with exact byte strings. Tests
 * that must survive a killed save or a read that could hang run their work in forked child
 * processes, and each fixture test works in its own temporary folder.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "platform/errors.h"
#include "platform/textfile.h"
#include "support/files.h"
#include "support/printers.h"

namespace {

using tvtest::readBytes;
using tvtest::writeBytes;

// --- code page 1250 ----------------------------------------------------------------

TEST(Cp1250, PolishLettersHaveTheirBytes) {
    const QString letters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ€„”–");
    const QByteArray bytes(
        "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\x80\x84\x94\x96");
    // Converts in both directions against the same byte string.
    EXPECT_EQ(tv::toCp1250(letters), bytes);
    EXPECT_EQ(tv::fromCp1250(bytes), letters);
}

TEST(Cp1250, KeepingDropsOnlyWhatTheCodePageLacks) {
    const QString kept = QStringLiteral("Zażółć „gęślą” jaźń – 5 € §°");
    EXPECT_EQ(tv::keepCp1250(kept), kept);
    // Omega, the CJK character, the ligature and the check mark are dropped while the spaces
    // between them stay, leaving "MEGA" followed by three spaces.
    EXPECT_EQ(tv::keepCp1250(QStringLiteral("ΩMEGA 中 ĳ ✓")), QStringLiteral("MEGA   "));
    // The emoji is a surrogate pair in QString. Both halves go, leaving "ab".
    EXPECT_EQ(tv::keepCp1250(QString::fromUtf8("a\U0001F600b")), QStringLiteral("ab"));
    EXPECT_TRUE(tv::inCp1250(u'ż'));
    EXPECT_FALSE(tv::inCp1250(QChar(0x03A9)));
    EXPECT_FALSE(tv::toCp1250(tv::keepCp1250(QStringLiteral("ΩMEGA ✓"))).contains('?'));
}

TEST(Cp1250, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = tv::fromCp1250(all);
    // 256 characters for 256 bytes: every byte maps to exactly one character inside the basic
    // plane.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(tv::toCp1250(text), all);
    // No byte reads as the replacement character.
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
}

TEST(Cp1250, MissingCharactersBecomeQuestionMarks) {
    struct Case {
        QString text;
        QByteArray bytes;
    };
    // Each character the code page lacks becomes one '?', including a character stored as a
    // surrogate pair.
    const Case cases[] = {
        {QStringLiteral("ñ"), "?"},                         // Spanish letter, not in the code page
        {QStringLiteral("a漢b"), "a?b"},                    // CJK
        {QStringLiteral("x😀y"), "x?y"},                     // one '?' for a character outside the basic plane
        {QString(QChar(0xFFFD)), "?"},                      // the replacement character itself
        {QStringLiteral("ü ß × Ł"), "\xFC \xDF \xD7 \xA3"}, // characters the code page has
        {QString(QChar(0x00A0)), "\xA0"},                   // the thousands separator of amounts
    };
    for (const Case& c : cases)
        EXPECT_EQ(tv::toCp1250(c.text), c.bytes) << c.text.toStdString();
}

// --- line buffer -------------------------------------------------------------------

class TextFiles : public ::testing::Test {
protected:
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // Hidden is needed so that dot-prefixed temporaries appear. Folders are not listed, since only
    // Files is asked for.
    QStringList entries() const {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir m_dir;
};

TEST_F(TextFiles, SavesCrLfAfterEveryLineInCp1250) {
    tv::LineBuffer buffer;
    buffer.add(QStringLiteral("Zażółć"));
    // An empty line still gets its CR LF, and so does the last line.
    buffer.add(QString());
    buffer.add(QStringLiteral("1"));
    buffer.saveToFile(file("ustaw.txt"));
    EXPECT_EQ(readBytes(file("ustaw.txt")), QByteArray("Za\xBF\xF3\xB3\xE6\r\n\r\n1\r\n"));

    tv::LineBuffer empty;
    // An empty buffer writes a zero-length file, with no line end.
    empty.saveToFile(file("pusty.txt"));
    EXPECT_EQ(readBytes(file("pusty.txt")), QByteArray());
}

TEST_F(TextFiles, LoadsEveryKindOfLineEnd) {
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // A final line without an ending still counts as a line. "\n\r" is two line ends in a row, so
    // "a\n\rb" gives an empty line between a and b.
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
        {"\xA3\xF3\x64\x9F", {QStringLiteral("Łódź")}},
    };
    for (const Case& c : cases) {
        writeBytes(file("in.txt"), c.bytes);
        tv::LineBuffer buffer;
        // The stale line shows that loading replaces the buffer's contents rather than appending
        // to them.
        buffer.add(QStringLiteral("stale"));
        buffer.loadFromFile(file("in.txt"));
        EXPECT_EQ(buffer.lines(), c.lines) << c.bytes.toStdString();
    }
}

TEST_F(TextFiles, LinesPastTheEndReadEmptyAndSettingOneExtends) {
    tv::LineBuffer buffer;
    buffer.add(QStringLiteral("0"));
    // Any index outside the buffer, including a negative one, reads as an empty string.
    EXPECT_EQ(buffer.line(5), QString());
    EXPECT_EQ(buffer.line(-1), QString());
    buffer.setLine(3, QStringLiteral("x"));
    EXPECT_EQ(buffer.lines(), (QStringList{"0", "", "", "x"}));
    buffer.setLine(0, QStringLiteral("1"));
    EXPECT_EQ(buffer.line(0), QStringLiteral("1"));
    EXPECT_EQ(buffer.count(), 4);
}

TEST_F(TextFiles, MissingFileRaisesAndLeavesTheBufferAlone) {
    tv::LineBuffer buffer;
    buffer.add(QStringLiteral("kept"));
    // The try form reports failure by return value and keeps the buffer's old lines. The throwing
    // form raises EFileError.
    EXPECT_FALSE(buffer.tryLoadFromFile(file("brak.txt")));
    EXPECT_EQ(buffer.lines(), QStringList{"kept"});
    try {
        buffer.loadFromFile(file("brak.txt"));
        FAIL();
    } catch (const tv::EFileError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Nie można odczytać pliku"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("brak.txt")));
    }
}

TEST_F(TextFiles, SaveAndLoadRoundTrip) {
    tv::LineBuffer out;
    for (const char* line : {"Firma \"Druk\" Sp. z o.o.", "ul. Świętokrzyska 5", "", "=;[x]", "0"})
        out.add(QString::fromUtf8(line));
    out.saveToFile(file("ustmain.txt"));
    tv::LineBuffer in;
    in.loadFromFile(file("ustmain.txt"));
    EXPECT_EQ(in.lines(), out.lines());
}

// --- replacing a file whole ------------------------------------------------------------

TEST_F(TextFiles, SavingReplacesTheOldFileAndLeavesNoTemporary) {
    // The old contents are longer than the new, so any tail left behind would show up in the
    // comparison.
    writeBytes(file("a.txt"), "old contents that are longer\r\n");
    tv::saveFileAtomically(file("a.txt"), "new\r\n");
    EXPECT_EQ(readBytes(file("a.txt")), QByteArray("new\r\n"));
    EXPECT_EQ(entries(), QStringList{"a.txt"});
}

// A save killed half-way leaves its temporary file; the next save into the
// folder clears every one that no save is still writing, and nothing else.
TEST_F(TextFiles, SavingClearsTemporariesOfSavesThatNeverFinished) {
    // 4 MiB per save keeps each save long enough that the kill, 2 to 5 ms after the fork, often
    // lands mid-write. The fixed seed makes the delays repeat from run to run.
    const QByteArray big(4 << 20, 'k');
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delay(0, 3000);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves until it is killed, so its temporaries are left at whatever stage
            // the kill found them.
            for (;;)
                tv::saveFileAtomically(file("a.clc"), big);
        }
        ::usleep(useconds_t(2000 + delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    // Another copy of the program in the middle of its save, and files of others.
    const QString live = file(".b.clc.tv-Live01");
    // The live temporary has the same name shape as the child's and is held under an exclusive
    // flock, which is what spares it.
    writeBytes(live, "half");
    const int held = ::open(QFile::encodeName(live).constData(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Names of another shape: seven characters after ".tv-", and no leading dot.
    for (const char* other : {".notes.backup", ".c.clc.tv-toolong7", "d.clc.tv-Abc123"})
        writeBytes(file(other), "x");

    // Saving a different file into the same folder is what triggers the cleanup.
    tv::saveFileAtomically(file("e.clc"), "new\r\n");
    ::close(held);
    QStringList left = entries();
    // a.clc may or may not exist, depending on whether any child finished a save, so it is left
    // out of the comparison.
    left.removeAll("a.clc");
    EXPECT_EQ(left, QStringList({".b.clc.tv-Live01", ".c.clc.tv-toolong7", ".notes.backup", "d.clc.tv-Abc123",
                                 "e.clc"}));
}

// The previous release left ".<file>.clc.XXXXXX" behind when a save was
// killed, unlocked: one written a while ago goes with the next save; a fresh
// one may be a save of that release still running, and a locked one or a name
// of another shape is nobody's to remove.
TEST_F(TextFiles, SavingClearsTemporariesThePreviousReleaseLeft) {
    // Kept as bytes so the path outlives the loop and can be opened for the flock below.
    const QByteArray held = QFile::encodeName(file(".locked.clc.Held01"));
    struct Case {
        const char* name;
        bool old;
        bool kept;
    } cases[] = {{".a.clc.Ab12Cd", true, false}, {".Oferta 7.CLC.x9Y8z7", true, false},
                 {".b.clc.Fresh1", false, true}, {".locked.clc.Held01", true, true},
                 {".c.clc.toolong", true, true}, {".d.clc.ab-12c", true, true},
                 {"e.clc.Ab12Cd", true, true},   {".clc.Ab12Cd", true, true},
                 {".f.txt.Ab12Cd", true, true},  {".notes.backup", true, true}};
    for (const Case& c : cases) {
        writeBytes(file(c.name), "half");
        if (!c.old) continue;
        // Both access and modification times are set 600 s back. Fresh entries keep the current
        // time and are treated as possibly still being written.
        const struct timeval longAgo[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(file(c.name)).constData(), longAgo), 0) << c.name;
    }
    const int lock = ::open(held.constData(), O_RDWR);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    tv::saveFileAtomically(file("g.clc"), "new\r\n");
    ::close(lock);
    const QStringList left = entries();
    for (const Case& c : cases)
        EXPECT_EQ(left.contains(QString::fromUtf8(c.name)), c.kept) << c.name;
    EXPECT_TRUE(left.contains("g.clc"));
}

TEST_F(TextFiles, SavingKeepsThePermissionsOfTheOldFile) {
    writeBytes(file("a.txt"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(file("a.txt")).constData(), 0640), 0);
    tv::saveFileAtomically(file("a.txt"), "new");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file("a.txt")).constData(), &info), 0);
    // Only the permission bits are compared, masked with 0777.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(TextFiles, AFailedSaveLeavesTheOldFileAndNoTemporary) {
    // A folder in the way: the new contents are written but cannot take its place.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("zajete")));
    writeBytes(file("zajete/inside.txt"), "keep");
    try {
        tv::saveFileAtomically(file("zajete"), "new");
        FAIL();
    } catch (const tv::EFileError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Nie można zapisać pliku"))) << e.what();
    }
    EXPECT_EQ(readBytes(file("zajete/inside.txt")), QByteArray("keep"));
    // Nothing is listed: folders are filtered out, and the temporary was removed after the
    // failure.
    EXPECT_TRUE(entries().isEmpty()) << entries().join(u' ').toStdString();

    // A folder that does not exist.
    EXPECT_THROW(tv::saveFileAtomically(file("brak/a.txt"), "x"), tv::EFileError);
    tv::LineBuffer buffer;
    buffer.add(QStringLiteral("x"));
    EXPECT_THROW(buffer.saveToFile(file("brak/a.txt")), tv::EFileError);
}

// --- INI files -------------------------------------------------------------------------

TEST_F(TextFiles, IniWritesSectionsAndKeysInFirstWrittenOrder) {
    tv::IniFile ini(file("FAKTURY.INI"));
    ini.writeString(QStringLiteral("Firma"), QStringLiteral("Nazwa"), QStringLiteral("Drukarnia Łódź"));
    ini.writeBool(QStringLiteral("Wydruk"), QStringLiteral("Logo"), true);
    ini.writeInteger(QStringLiteral("Firma"), QStringLiteral("Kopie"), 2);
    ini.writeBool(QStringLiteral("Wydruk"), QStringLiteral("Tlo"), false);
    // Section and key match regardless of case. The value is replaced, but the first spelling
    // "Nazwa" is kept. Booleans are written as 1 and 0, and a blank line separates sections with
    // none after the last.
    ini.writeString(QStringLiteral("firma"), QStringLiteral("NAZWA"), QStringLiteral("Nowa"));
    ini.save();
    EXPECT_EQ(readBytes(file("FAKTURY.INI")),
              QByteArray("[Firma]\r\nNazwa=Nowa\r\nKopie=2\r\n\r\n[Wydruk]\r\nLogo=1\r\nTlo=0\r\n"));
}

TEST_F(TextFiles, IniReadsWhatItFindsAndDefaultsForTheRest) {
    // The last section uses bare LF line ends, and the first line is a ';' comment.
    writeBytes(file("a.ini"),
               "; komentarz\r\n[Ustawienia]\r\n Miasto = \xA3\xF3\x64\x9F \r\nFlaga=1\r\nZero=0\r\n"
               "Tekst=tak\r\nHex=0x1F\r\nPusty=\r\nRowna=a=b\r\n[Inna]\nFlaga=0\n");
    const tv::IniFile ini(file("a.ini"));
    const QString s = QStringLiteral("Ustawienia");
    // Spaces around key and value are trimmed, and the value is read from code page 1250.
    EXPECT_EQ(ini.readString(s, QStringLiteral("Miasto")), QStringLiteral("Łódź"));
    EXPECT_EQ(ini.readString(QStringLiteral("USTAWIENIA"), QStringLiteral("miasto")), QStringLiteral("Łódź"));
    // Only the first '=' splits key from value.
    EXPECT_EQ(ini.readString(s, QStringLiteral("Rowna")), QStringLiteral("a=b"));
    // A key that is present with an empty value gives the empty string, not the default.
    EXPECT_EQ(ini.readString(s, QStringLiteral("Pusty"), QStringLiteral("d")), QString());
    EXPECT_EQ(ini.readString(s, QStringLiteral("Brak"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.readString(QStringLiteral("Brak"), QStringLiteral("Flaga"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("Flaga"), false));
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("Zero"), true));
    EXPECT_FALSE(ini.readBool(QStringLiteral("Inna"), QStringLiteral("Flaga"), true));
    // A value that is not a number gives whatever default is passed, checked here with both true
    // and false.
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("Tekst"), true))
        << "a text that is no number gives the default";
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("Tekst"), false));
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("Brak"), true));
    // A hexadecimal value is accepted: "0x1F" reads as 31.
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("Hex"), 0), 31);
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("Tekst"), 7), 7);
}

TEST_F(TextFiles, IniKeepsOtherKeysWhenOneChanges) {
    writeBytes(file("a.ini"), "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n\r\n");
    tv::IniFile ini(file("a.ini"));
    ini.writeString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("20"));
    // A new section goes after the file's last line, and the blank line already closing B is kept.
    ini.writeString(QStringLiteral("C"), QStringLiteral("w"), QStringLiteral("4"));
    ini.save();
    EXPECT_EQ(readBytes(file("a.ini")),
              QByteArray("[A]\r\nx=1\r\ny=20\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\nw=4\r\n"));
    const tv::IniFile again(file("a.ini"));
    EXPECT_EQ(again.readString(QStringLiteral("B"), QStringLiteral("z")), QStringLiteral("3"));
}

TEST_F(TextFiles, IniSaveFailureRaises) {
    // A folder named a.ini makes the save fail.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("a.ini")));
    tv::IniFile ini(file("a.ini"));
    ini.writeBool(QStringLiteral("A"), QStringLiteral("x"), true);
    EXPECT_THROW(ini.save(), tv::EFileError);
}

// A file in the program's own shape, read and written back with the values it
// holds, keeps its bytes; one change touches only its own line; and the file
// ends after its last line that is not blank, however often it is written.
TEST_F(TextFiles, IniWritesBackOnlyWhatChanged) {
    // The file holds ę as its code page 1250 byte. The writes below pass the same letter as UTF-8,
    // so the written bytes must match.
    const QByteArray own = "[Opcje]\r\nFormat=#N/#MM/#YYYY\r\nTekst=Dzi\xEAkujemy\r\nUwagi=\r\nWydruk=1\r\n"
                           "Magazyn=0\r\nArchiwum=0\r\n";
    struct Write {
        const char* section;
        const char* key;
        const char* value;
    };
    struct Case {
        const char* what;
        QByteArray before;
        std::vector<Write> writes;
        QByteArray after;
    };
    const Case cases[] = {
        {"the same values",
         own,
         {{"Opcje", "Format", "#N/#MM/#YYYY"},
          {"Opcje", "Tekst", "Dzi\xC4\x99kujemy"},
          {"Opcje", "Uwagi", ""},
          {"Opcje", "Wydruk", "1"},
          {"opcje", "MAGAZYN", "0"},
          {"Opcje", "Archiwum", "0"}},
         own},
        {"comments, spacing and blank lines of someone else's",
         "; ustawienia\r\n[Opcje]\r\n Format = #N \r\n\r\n",
         {{"Opcje", "Format", "#N"}},
         "; ustawienia\r\n[Opcje]\r\n Format = #N \r\n"},
        {"one changed value",
         "[A]\r\n x = 1 \r\n; y\r\ny=2\r\n",
         {{"a", "X", "5"}},
         "[A]\r\nx=5\r\n; y\r\ny=2\r\n"},
        {"the blank line the previous release wrote at the end",
         own + "\r\n",
         {{"Opcje", "Wydruk", "1"}},
         own},
        {"a new key after the section's last key",
         "[A]\r\nx=1\r\n; koniec A\r\n\r\n[B]\r\nz=3\r\n",
         {{"A", "y", "2"}},
         "[A]\r\nx=1\r\ny=2\r\n; koniec A\r\n\r\n[B]\r\nz=3\r\n"},
        {"a new key in a section without keys",
         "[A]\r\n[B]\r\nz=3\r\n",
         {{"A", "y", "2"}},
         "[A]\r\ny=2\r\n[B]\r\nz=3\r\n"},
        {"a new section after a blank line",
         "[A]\r\nx=1\r\n\r\n\r\n",
         {{"B", "y", "2"}},
         "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
        {"the first of two equal keys", "[A]\r\nx=1\r\nX=2\r\n", {{"A", "x", "3"}}, "[A]\r\nx=3\r\nX=2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(file("a.ini"), c.before);
        // Three rounds, each reading what the previous one wrote, so the result must stay the same
        // once written.
        for (int round = 0; round < 3; ++round) {
            tv::IniFile ini(file("a.ini"));
            for (const Write& w : c.writes)
                ini.writeString(QString::fromUtf8(w.section), QString::fromUtf8(w.key),
                                QString::fromUtf8(w.value));
            ini.save();
            EXPECT_EQ(readBytes(file("a.ini")), c.after) << "round " << round;
        }
    }
}

// A line break would end the value's line and make a key of the rest: it is
// written as a blank, and the file reads back as written.
TEST_F(TextFiles, IniValuesWithLineBreaksStayOnTheirLine) {
    tv::IniFile ini(file("a.ini"));
    ini.writeString("Opcje", "Uwagi", "Płatne przelewem\r\nWydruk=0\nMagazyn=1\rx");
    ini.writeString("Opcje", "Wydruk", "1");
    ini.save();
    EXPECT_EQ(readBytes(file("a.ini")),
              QByteArray("[Opcje]\r\nUwagi=P\xB3\x61tne przelewem Wydruk=0 Magazyn=1 x\r\nWydruk=1\r\n"));
    const tv::IniFile again(file("a.ini"));
    EXPECT_EQ(again.readString("Opcje", "Uwagi"), QStringLiteral("Płatne przelewem Wydruk=0 Magazyn=1 x"));
    EXPECT_TRUE(again.readBool("Opcje", "Wydruk", false));
    EXPECT_FALSE(again.readBool("Opcje", "Magazyn", false));
}

// Each look-up goes straight to its section and key: a file of many sections
// reads, answers and is written at once.
TEST_F(TextFiles, IniWithManySectionsIsReadAndWrittenAtOnce) {
    constexpr int kSections = 50000;
    QByteArray bytes;
    // Each section is a separate name, so a linear search per look-up over 50000 sections would
    // show up in the time limit.
    for (int i = 0; i < kSections; ++i)
        bytes += "[S" + QByteArray::number(i) + "]\r\nK=" + QByteArray::number(i) + "\r\n";
    bytes += "[Opcje]\r\nFormat=#N\r\n";
    // The file must stay under the side-file limit, or it would be refused instead of read.
    ASSERT_LT(bytes.size(), tv::kSideFileLimit);
    writeBytes(file("FAKTURY.INI"), bytes);

    QElapsedTimer timer;
    timer.start();
    tv::IniFile ini(file("FAKTURY.INI"));
    for (int i = 0; i < kSections; i += 50)
        ASSERT_EQ(ini.readInteger(QStringLiteral("s%1").arg(i), "k", -1), i);
    EXPECT_EQ(ini.readString("Opcje", "Format"), QStringLiteral("#N"));
    for (const char* key : {"Format", "Tekst", "Uwagi", "Wydruk", "Magazyn", "Archiwum"})
        ini.writeString("Opcje", key, "1");
    ini.save();
    // Covers the load, 1000 reads, six writes and the save.
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_TRUE(readBytes(file("FAKTURY.INI")).endsWith("Magazyn=1\r\nArchiwum=1\r\n"));
}

// --- side files that are no plain files ------------------------------------------------

// Runs the step in a child process and tells whether it ended in time: a read
// that waits for a writer would otherwise hang the test.
bool endsWithin(int seconds, const std::function<void()>& step) {
    // The child leaves by _exit so that the copied test state is not torn down a second time.
    const pid_t child = ::fork();
    if (child == 0) {
        step();
        ::_exit(0);
    }
    // Polls every 10 ms, so 10 seconds means 1000 polls. It returns true only for a child that
    // exited normally with status 0.
    for (int waited = 0; waited < seconds * 100; ++waited) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ::usleep(10000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return false;
}

TEST_F(TextFiles, ASideFileThatIsNoPlainFileIsUnreadableAtOnce) {
    // Opening a fifo for reading waits for a writer, and the link to /dev/zero never reaches an
    // end. Both must be refused without reading them.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("fifo.txt")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", file("zero.txt")));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.txt"));
    for (const char* name : {"fifo.txt", "zero.txt", "folder.txt", "missing.txt"}) {
        SCOPED_TRACE(name);
        const QString path = file(name);
        EXPECT_TRUE(endsWithin(10, [path] {
            tv::LineBuffer buffer;
            buffer.add(QStringLiteral("kept"));
            bool unreadable = false;
            try {
                buffer.loadFromFile(path);
            } catch (const tv::EFileTooLarge&) {
            } catch (const tv::EFileError& e) {
                unreadable = e.message().startsWith(QStringLiteral("Nie można odczytać pliku"));
            }
            const tv::IniFile ini(path);
            // Any wrong outcome ends the child with status 1, which endsWithin reports as false.
            if (!unreadable || buffer.lines() != QStringList{"kept"} || tv::sideFileReadable(path) ||
                !ini.loadProblem().isEmpty() || ini.readString("A", "x", "d") != QStringLiteral("d"))
                ::_exit(1);
        }));
    }
}

TEST_F(TextFiles, ASideFileOverTheLimitIsRefusedWhole) {
    const QByteArray line = "x=1\r\n";
    QByteArray atLimit = "[A]\r\n";
    // A 5-byte header, then 5-byte lines while they fit, then ';' padding up to exactly the limit.
    // over.ini is one byte longer.
    while (atLimit.size() + line.size() <= tv::kSideFileLimit)
        atLimit += line;
    atLimit += QByteArray(tv::kSideFileLimit - atLimit.size(), ';');
    ASSERT_EQ(atLimit.size(), tv::kSideFileLimit);
    writeBytes(file("at.ini"), atLimit);
    writeBytes(file("over.ini"), atLimit + "\n");

    EXPECT_EQ(tv::readSideFile(file("at.ini")).size(), tv::kSideFileLimit);
    EXPECT_TRUE(tv::IniFile(file("at.ini")).loadProblem().isEmpty());
    EXPECT_EQ(tv::IniFile(file("at.ini")).readString("A", "x"), QStringLiteral("1"));

    EXPECT_THROW(tv::readSideFile(file("over.ini")), tv::EFileTooLarge);
    tv::LineBuffer buffer;
    buffer.add(QStringLiteral("kept"));
    try {
        buffer.loadFromFile(file("over.ini"));
        FAIL();
    } catch (const tv::EFileTooLarge& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Plik „over.ini” jest za duży (ponad 1 MB), więc nie może być "
                                 "plikiem programu: jest uszkodzony albo to inny plik. Nie został "
                                 "odczytany."));
    }
    EXPECT_EQ(buffer.lines(), QStringList{"kept"});
    const tv::IniFile over(file("over.ini"));
    EXPECT_TRUE(over.loadProblem().startsWith(QStringLiteral("Plik „over.ini” jest za duży")));
    EXPECT_EQ(over.readString("A", "x", "d"), QStringLiteral("d"));
    // A smaller limit holds for other kinds of file.
    EXPECT_THROW(tv::readSideFile(file("at.ini"), 1000), tv::EFileTooLarge);
}

} // namespace
