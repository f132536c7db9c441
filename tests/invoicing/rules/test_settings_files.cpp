/*
 * Tests how the invoicing rules read and write three settings files: the ten-line "ustaw.txt", the
 * [Opcje] section of "FAKTURY.INI" and the six-line "ustmain.txt". It also tests how the rules
 * check an invoice counter and numbering pattern before they are kept. The file tests compare
 * exact bytes after a read-then-write pass, so a change to encoding, line ends, line order or key
 * order fails them. The check tests give administrationProblem a formatter of the test's own, so
 * the length sum behind each case can be traced by hand. Tests that parse a counter first switch
 * to Polish regional settings, which the cases with a decimal comma rely on.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "invoicing/rules/numbering.h"
#include "invoicing/rules/settings_files.h"
#include "platform/errors.h"
#include "platform/regional.h"
#include "platform/textfile.h"
#include "support/files.h"
#include "support/printers.h"
#include "support/test_env.h"

using namespace invoicing;

namespace {

using tvtest::readBytes;
using tvtest::writeBytes;

// Loads the bytes as the forms do (through the line buffer), reads them into
// values, writes the values back and returns the file's new bytes.
template <typename Read, typename Write>
QByteArray roundTrip(const QByteArray& bytes, Read read, Write write) {
    // The directory and the file in it are removed when the helper returns, so each call starts
    // from an empty folder.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("side.txt"));
    writeBytes(path, bytes);
    tv::LineBuffer memo;
    memo.loadFromFile(path);
    const auto values = read(memo.lines());
    // Without the clear, the written lines would follow the loaded ones and the file would hold
    // both.
    memo.clear();
    for (const QString& line : write(values))
        memo.add(line);
    memo.saveToFile(path);
    // The saved file is read back as raw bytes, so callers also compare line ends and encoding,
    // not only the text.
    return readBytes(path);
}

} // namespace

// ---- "ustaw.txt" -------------------------------------------------------------------

TEST(SettingsFile, TenLinesSurviveARoundTripByteForByte) {
    // Each file has exactly ten CRLF-ended lines, one for each setting that
    // readAdministrationLines fills, so an exact match shows that no line is dropped, reordered or
    // re-encoded.
    const QByteArray files[] = {
        // Polish letters in code page 1250, every option on, letterhead paper.
        "FV #N/#MM/#YYYY\r\n17\r\nDzi\xEAkujemy za zakupy\r\n1\r\n1\r\n1\r\n"
        "P\xB3\x61tno\x9C\xE6 w ci\xB9gu 7 dni\r\n1\r\n1\r\n1\r\n",
        // Every option off, plain paper, empty texts.
        "#N/#YY\r\n1\r\n\r\n0\r\n0\r\n0\r\n\r\n0\r\n0\r\n0\r\n",
        // A mixed file with blanks kept at both ends of the texts.
        "#N-#D.#M.#Y\r\n250\r\n  \xA3\xF3\x64\xBC  \r\n0\r\n1\r\n0\r\n\x8C\x8F\xAF \r\n0\r\n1\r\n0\r\n",
    };
    for (const QByteArray& bytes : files)
        EXPECT_EQ(roundTrip(bytes, readAdministrationLines, administrationLines), bytes);
}

TEST(SettingsFile, EachLineGoesToItsSetting) {
    // The positions are: pattern, counter, extra text, plain-paper code, stock, auto-archive,
    // remarks, street-as-place, logo and skip-welcome. The counter stays text, so "12,9" comes
    // back unconverted.
    const AdministrationSettings s =
        readAdministrationLines({"#N/#YY", "12,9", "Dziękujemy", "1", "0", "1", "Uwagi", "0", "1", "0"});
    // The pattern and the three texts come back exactly as they were given.
    EXPECT_EQ(s.pattern, QString("#N/#YY"));
    EXPECT_EQ(s.counter, QString("12,9"));
    EXPECT_EQ(s.extraText, QString("Dziękujemy"));
    // A "1" in the fourth line means letterhead paper, so plainPaper is false. That line reads the
    // other way round from the flags after it.
    EXPECT_FALSE(s.plainPaper);
    EXPECT_FALSE(s.stock);
    EXPECT_TRUE(s.autoArchive);
    EXPECT_EQ(s.remarks, QString("Uwagi"));
    EXPECT_FALSE(s.streetAsPlace);
    EXPECT_TRUE(s.logoOnPrintout);
    EXPECT_FALSE(s.skipWelcome);
}

TEST(SettingsFile, OnlyZeroSwitchesAFlagOffAndOnlyZeroMeansPlainPaper) {
    struct Case {
        QString text;
        bool flag;
        bool plainPaper;
    };
    // The same text goes into every flag line. Only the exact text "0" counts: " 0" and "00" are
    // neither trimmed nor read as numbers, and an empty line counts as on.
    const Case cases[] = {
        {"0", false, true},  {"1", true, false},  {"tak", true, false}, {"", true, false},
        {" 0", true, false}, {"00", true, false}, {"x", true, false},
    };
    for (const Case& c : cases) {
        const AdministrationSettings s =
            readAdministrationLines({"#N", "1", "", c.text, c.text, c.text, "", c.text, c.text, c.text});
        // For the paper line "0" means plain paper, so plainPaper is true exactly where the flags
        // are false.
        EXPECT_EQ(s.plainPaper, c.plainPaper) << c.text.toStdString();
        for (bool flag : {s.stock, s.autoArchive, s.streetAsPlace, s.logoOnPrintout, s.skipWelcome})
            EXPECT_EQ(flag, c.flag) << c.text.toStdString();
    }
}

TEST(SettingsFile, FirstStartWritesFiveLinesThatSwitchEveryLaterOptionOn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(kSettingsFileName);
    tv::LineBuffer memo;
    for (const QString& line : administrationFirstStartLines())
        memo.add(line);
    memo.saveToFile(path);
    // The first-start file has only five lines: pattern, counter, text, "0" for plain paper and
    // empty remarks. The five later flags are absent.
    EXPECT_EQ(readBytes(path), QByteArray("#N/#MM/#YYYY\r\n1\r\nDzi\xEAkujemy\r\n0\r\n\r\n"));

    memo.loadFromFile(path);
    // Lines missing after the fifth read as on, which is how every later option ends up switched
    // on.
    const AdministrationSettings s = readAdministrationLines(memo.lines());
    EXPECT_EQ(s.pattern, QString("#N/#MM/#YYYY"));
    EXPECT_EQ(s.counter, QString("1"));
    EXPECT_EQ(s.extraText, QString("Dziękujemy"));
    EXPECT_TRUE(s.plainPaper);
    EXPECT_EQ(s.remarks, QString());
    EXPECT_TRUE(s.stock);
    EXPECT_TRUE(s.autoArchive);
    EXPECT_TRUE(s.streetAsPlace);
    EXPECT_TRUE(s.logoOnPrintout);
    EXPECT_TRUE(s.skipWelcome);
    // Written back, the file then holds all ten lines.
    EXPECT_EQ(administrationLines(s),
              QStringList({"#N/#MM/#YYYY", "1", "Dziękujemy", "0", "1", "1", "", "1", "1", "1"}));
}

TEST(SettingsFile, ALineBreakInATextCannotShiftTheLinesAfterIt) {
    AdministrationSettings s;
    s.pattern = "#N";
    s.counter = "3";
    s.extraText = "Dziękujemy\r\nza zakupy";
    s.remarks = "a\nb\rc";
    // A CR, an LF or a CRLF inside a text each become one blank, as the second text shows, so the
    // list keeps kAdministrationLineCount entries.
    const QStringList lines = administrationLines(s);
    ASSERT_EQ(lines.size(), kAdministrationLineCount);
    EXPECT_EQ(lines[2], QString("Dziękujemy za zakupy"));
    EXPECT_EQ(lines[6], QString("a b c"));
}

// ---- counter and pattern checks ---------------------------------------------------------

TEST(SettingsCounter, ReadsTheWholePartOfANumberOfOneOrMore) {
    // Under the Polish settings the comma is the decimal separator. That is why "12,9" reads 12
    // below while "12.5" is refused.
    tvtest::usePolishSettings();
    struct Case {
        QString text;
        std::optional<int> value;
    };
    // Worked cases: "12,9" keeps the whole part 12. "1e1" gives 10. "0,9" has the whole part 0,
    // below one, so it is refused. "1e10" and "2147483647" are refused because counter + 1 must
    // still fit in an int.
    const Case cases[] = {
        {"1", 1},
        {"12", 12},
        {"12,9", 12},
        {"1e1", 10},
        {" 7 ", 7},
        {"1,0", 1},
        {"0", std::nullopt},
        {"0,9", std::nullopt},
        {"-3", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12.5", std::nullopt},
        {"7a", std::nullopt},
        {"1e10", std::nullopt},
        // The window numbers the next invoice with the counter + 1.
        {"2147483646", 2147483646},
        {"2147483647", std::nullopt},
        {"2147483647,5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(counterFromText(c.text), c.value) << c.text.toStdString();
}

TEST(SettingsPattern, OnlyAHashWithNothingAfterItIsBare) {
    struct Case {
        QString pattern;
        bool bare;
    };
    // A final '#' is bare only when the character before it is not '#' too. So "#N/#" and "#NN#"
    // are bare, while "##", "###" and "FV ##" are not. A lone "#" is bare.
    const Case cases[] = {
        {"#N/#MM/#YYYY", false}, {"", false},      {"FV", false},  {"#", true},    {"#N/#", true},
        {"##", false},           {"FV ##", false}, {"###", false}, {"#NN#", true}, {"#N#Y", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(patternEndsWithBareHash(c.pattern), c.bare) << c.pattern.toStdString();
}

TEST(SettingsPattern, ProbeDatesCoverEveryMonthAndWeekdayOfTheYear) {
    const QDate today(2024, 5, 9);
    // The probe dates start with today and must stay valid dates within today's year.
    const QVector<QDate> dates = numberProbeDates(today);
    EXPECT_EQ(dates.first(), today);
    QSet<int> months, weekdays;
    for (const QDate& d : dates) {
        ASSERT_TRUE(d.isValid());
        EXPECT_EQ(d.year(), 2024);
        months.insert(d.month());
        weekdays.insert(d.dayOfWeek());
    }
    EXPECT_EQ(months.size(), 12);
    EXPECT_EQ(weekdays.size(), 7);
    // Every weekday in every month: "#MMMM #DDDD" is longest on one of them.
    for (int month = 1; month <= 12; ++month) {
        QSet<int> ofMonth;
        for (const QDate& d : dates)
            if (d.month() == month && d != today) ofMonth.insert(d.dayOfWeek());
        EXPECT_EQ(ofMonth.size(), 7) << month;
    }
}

namespace {

// A stand-in for the numbering: the number, then "/" and the month's Polish
// name when the pattern asks for "#MMMM", else the two-digit month.
QString fakeFormat(const QString& pattern, int number, const QDate& date) {
    // The names are indexed by month minus one.
    static const char* const names[] = {"styczeń",  "luty",        "marzec",   "kwiecień",
                                        "maj",      "czerwiec",    "lipiec",   "sierpień",
                                        "wrzesień", "październik", "listopad", "grudzień"};
    QString text = pattern;
    text.replace("#N", QString::number(number));
    // "#MMMM" has to be replaced before "#MM". Otherwise "#MM" would consume the first half of
    // "#MMMM" and leave a stray "MM" after the two digits.
    text.replace("#MMMM", QString::fromUtf8(names[date.month() - 1]));
    text.replace("#MM", QStringLiteral("%1").arg(date.month(), 2, 10, QChar('0')));
    text.replace("#YYYY", QString::number(date.year()));
    return text;
}

} // namespace

TEST(SettingsCheck, RefusesWhatWouldBreakTheNumbering) {
    tvtest::usePolishSettings();
    const QDate may(2024, 5, 9);
    struct Case {
        QString counter;
        QString pattern;
        QString messageStart; // empty: accepted
    };
    // The limit is 20 characters. "FAKTURA#N/#MM/#YYYY" with 12345 gives 7+5+1+2+1+4 = 20 and
    // passes; one more blank gives 21. "#N/#MMMM/#YYYY" with 12 is longest in October: 2+1+11+1+4
    // = 19, so it passes. A pattern of blanks is reported as empty.
    const Case cases[] = {
        {"1", "#N/#MM/#YYYY", ""},
        {"12,9", "#N/#MM/#YYYY", ""},
        {"abc", "#N/#MM/#YYYY", "Aktualny numer faktury musi być liczbą od 1 do 2147483646"},
        {"0", "#N/#MM/#YYYY", "Aktualny numer faktury musi być liczbą od 1 do 2147483646"},
        {"5", "#N/#MM/#", "Format numeracji nie może kończyć się pojedynczym znakiem '#'."},
        {"5", "  ", "Format numeracji nie może być pusty."},
        // Fits in May ("FV 5/maj/2024" has 13), not in October (21).
        {"5", "FV #N/#MMMM/#YYYY", "Numer faktury według formatu \"FV #N/#MMMM/#YYYY\" może mieć 21 znaków"},
        // The counter as typed is probed, not a counter the shop may never reach.
        {"12", "#N/#MMMM/#YYYY", ""},
        {"5", "FAKTURA #N/#MM/#YYYY", ""},
        // 20 characters exactly fit, 21 do not.
        {"12345", "FAKTURA#N/#MM/#YYYY", ""},
        {"12345", "FAKTURA #N/#MM/#YYYY", "Numer faktury według formatu"},
        {"1234567", "FAKT #N/#MM/#YYYY", ""},
        {"12345678", "FAKT #N/#MM/#YYYY", "Numer faktury według formatu"},
        {"2147483647", "#N", "Aktualny numer faktury musi być liczbą od 1 do 2147483646"},
    };
    for (const Case& c : cases) {
        // The formatter captures the case by reference and is called with each number and probe
        // date the check tries.
        const QString problem = administrationProblem(
            c.counter, c.pattern, [&](int n, const QDate& d) { return fakeFormat(c.pattern, n, d); }, may);
        // Only the start of a message is compared, because the rest carries figures and an example
        // number.
        if (c.messageStart.isEmpty())
            EXPECT_EQ(problem, QString()) << c.pattern.toStdString();
        else
            EXPECT_TRUE(problem.startsWith(c.messageStart)) << problem.toStdString();
    }
}

TEST(SettingsCheck, AnErrorOfTheNumberingIsReportedNotThrown) {
    // A formatter that throws tv::EConvertError must turn into a returned problem text that
    // carries the exception's message.
    const QString problem = administrationProblem(
        "3", "#N", [](int, const QDate&) -> QString { throw tv::EConvertError("zły format"); },
        QDate(2024, 1, 1));
    EXPECT_TRUE(problem.contains("zły format")) << problem.toStdString();
}

// A pattern is the operator's text: "%1" in it is quoted as typed, never
// taken for a place of the message.
TEST(SettingsCheck, APatternIsQuotedAsTyped) {
    // The "%n" markers would be replaced if the message were built by chained QString::arg calls.
    // The expected text shows they must survive literally, in both the quoted pattern and the
    // example number.
    const QString pattern = QStringLiteral("%1%2%3%4%1%2%3%4%5%6 #N");
    const QString problem = administrationProblem(
        "7", pattern, [&](int n, const QDate& d) { return formatNumber(pattern, n, d); }, QDate(2024, 5, 9));
    EXPECT_TRUE(
        problem.startsWith(QStringLiteral("Numer faktury według formatu \"%1%2%3%4%1%2%3%4%5%6 #N\" może "
                                          "mieć ")))
        << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("(np. \"%1%2%3%4%1%2%3%4%5%6 "))) << problem.toStdString();
    EXPECT_TRUE(problem.endsWith(QStringLiteral("a mieści się najwyżej 20."))) << problem.toStdString();

    // The message for a pattern already stored names "ustaw.txt", quotes with „ ” marks, and gives
    // the counter 7 as a formatted example.
    const QString stored = storedPatternProblem(pattern, "7", QDate(2024, 5, 9));
    EXPECT_TRUE(stored.startsWith(
        QStringLiteral("Format numeracji „%1%2%3%4%1%2%3%4%5%6 #N” z pliku 'ustaw.txt' daje "
                       "numery faktur dłuższe niż 20 znaków (np. „%1%2%3%4%1%2%3%4%5%6 7”)")))
        << stored.toStdString();
}

// ---- "FAKTURY.INI" -----------------------------------------------------------------------

TEST(SettingsIni, SixKeysUnderOpcjeInTheirOrderByteForByte) {
    QTemporaryDir dir;
    const QString path = dir.filePath(kIniFileName);
    IniOptions o;
    o.format = "FV #N/#YY";
    o.tekst = "Dziękujemy";
    o.uwagi = "Płatność gotówką";
    o.wydruk = false;
    o.magazyn = true;
    o.archiwum = false;
    tv::IniFile ini(path);
    writeIniOptions(ini, o);
    ini.save();
    // Keys follow a fixed order under [Opcje], and flags are written as 0 or 1.
    const QByteArray expected = "[Opcje]\r\nFormat=FV #N/#YY\r\nTekst=Dzi\xEAkujemy\r\n"
                                "Uwagi=P\xB3\x61tno\x9C\xE6 got\xF3wk\xB9\r\nWydruk=0\r\nMagazyn=1\r\n"
                                "Archiwum=0\r\n";
    EXPECT_EQ(readBytes(path), expected);

    // Read back and written again, nothing changes.
    tv::IniFile again(path);
    // Every key is present, so the empty defaults passed here never show through.
    const IniOptions read = readIniOptions(again, IniOptions{});
    EXPECT_EQ(read.format, o.format);
    EXPECT_EQ(read.tekst, o.tekst);
    EXPECT_EQ(read.uwagi, o.uwagi);
    EXPECT_EQ(read.wydruk, o.wydruk);
    EXPECT_EQ(read.magazyn, o.magazyn);
    EXPECT_EQ(read.archiwum, o.archiwum);
    // Writing the same values again must leave the bytes unchanged.
    writeIniOptions(again, read);
    again.save();
    EXPECT_EQ(readBytes(path), expected);
}

// Remarks with a line break would end their line and make the rest a key
// of their own ("Wydruk=0" below would switch the plain paper off): the
// break is written as a blank, as "ustaw.txt" writes it.
TEST(SettingsIni, TextsWithLineBreaksStayOnTheirLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath(kIniFileName);
    IniOptions o;
    o.format = "#N/#MM/#YYYY";
    o.tekst = "Dziękujemy\rza zakupy";
    o.uwagi = "Płatne przelewem\r\nWydruk=0\nMagazyn=1";
    o.wydruk = true;
    o.magazyn = false;
    tv::IniFile ini(path);
    writeIniOptions(ini, o);
    ini.save();
    // Every break becomes one blank, CRLF included, so "Wydruk=0" stays inside the remarks. Only
    // the later "Wydruk=1" is a key.
    EXPECT_EQ(readBytes(path), "[Opcje]\r\nFormat=#N/#MM/#YYYY\r\nTekst=Dzi\xEAkujemy za zakupy\r\n"
                               "Uwagi=P\xB3\x61tne przelewem Wydruk=0 Magazyn=1\r\nWydruk=1\r\nMagazyn=0\r\n"
                               "Archiwum=0\r\n");
    const IniOptions read = readIniOptions(tv::IniFile(path), IniOptions{});
    EXPECT_EQ(read.tekst, QString("Dziękujemy za zakupy"));
    EXPECT_EQ(read.uwagi, QString("Płatne przelewem Wydruk=0 Magazyn=1"));
    EXPECT_TRUE(read.wydruk);
    EXPECT_FALSE(read.magazyn);
    AdministrationSettings settings;
    settings.remarks = o.uwagi;
    // The INI file and "ustaw.txt" flatten remarks the same way, so a text moved between them
    // keeps its form.
    EXPECT_EQ(administrationLines(settings)[6], read.uwagi);
}

TEST(SettingsIni, MissingKeysKeepTheDefaultsAndOtherSectionsStay) {
    QTemporaryDir dir;
    const QString path = dir.filePath(kIniFileName);
    // Another section comes first, and [Opcje] holds only two of the six keys, in an order of
    // their own.
    writeBytes(path, "[Inne]\r\nKlucz=1\r\n\r\n[Opcje]\r\nTekst=Witamy\r\nMagazyn=0\r\n");
    IniOptions defaults;
    defaults.format = "#N/#MM/#YYYY";
    defaults.tekst = "Dziękujemy";
    defaults.uwagi = "brak";
    defaults.wydruk = true;
    defaults.magazyn = true;
    defaults.archiwum = true;
    tv::IniFile ini(path);
    // Keys the section lacks take the values passed as defaults.
    const IniOptions o = readIniOptions(ini, defaults);
    EXPECT_EQ(o.format, QString("#N/#MM/#YYYY"));
    EXPECT_EQ(o.tekst, QString("Witamy"));
    EXPECT_EQ(o.uwagi, QString("brak"));
    EXPECT_TRUE(o.wydruk);
    EXPECT_FALSE(o.magazyn);
    EXPECT_TRUE(o.archiwum);

    writeIniOptions(ini, o);
    ini.save();
    // Writing keeps the other section and the keys already present where they were. Missing keys
    // are appended after them, in the fixed key order.
    EXPECT_EQ(readBytes(path), QByteArray("[Inne]\r\nKlucz=1\r\n\r\n[Opcje]\r\nTekst=Witamy\r\nMagazyn=0\r\n"
                                          "Format=#N/#MM/#YYYY\r\nUwagi=brak\r\nWydruk=1\r\nArchiwum=1\r\n"));
}

// ---- "ustmain.txt" -----------------------------------------------------------------------

TEST(WindowDefaultsFile, SixLinesSurviveARoundTripByteForByte) {
    // The six lines are payment form, payment term, shipping, sale-month flag, document kind code
    // and print form code.
    const QByteArray files[] = {
        "got\xF3wk\xB9\r\n5/03/2009\r\n\r\n0\r\n0\r\n0\r\n",
        "przelewem \r\n14 dni\r\nPrzesy\xB3ka kurierska\r\n1\r\n1\r\n3\r\n",
        "wpisane r\xEA\x63znie\r\nZgodnie z umow\xB9\r\nPoczta\r\n0\r\n2\r\n2\r\n",
        "akredytyw\xB9\r\n7 dni\r\nServisco\r\n1\r\n0\r\n1\r\n",
    };
    for (const QByteArray& bytes : files)
        EXPECT_EQ(roundTrip(bytes, readWindowDefaultsLines, windowDefaultsLines), bytes);
}

TEST(WindowDefaultsFile, KindAndPrintFormReadOnlyTheirOwnCodes) {
    struct Case {
        QString kind;
        DocumentKind documentKind;
        QString form;
        PrintForm printForm;
    };
    // Kind "0" and "1" give VAT and VAT RR, and anything else gives a bill. Form codes "0" to "2"
    // give their own layouts, and any other text, "3" included, gives original and two copies.
    const Case cases[] = {
        {"0", DocumentKind::Vat, "0", PrintForm::OriginalAndCopy},
        {"1", DocumentKind::VatRR, "1", PrintForm::NoCaption},
        {"2", DocumentKind::Bill, "2", PrintForm::OriginalSlashCopy},
        {"3", DocumentKind::Bill, "3", PrintForm::OriginalAndTwoCopies},
        {"x", DocumentKind::Bill, "9", PrintForm::OriginalAndTwoCopies},
        {"", DocumentKind::Bill, "", PrintForm::OriginalAndTwoCopies},
    };
    for (const Case& c : cases) {
        const WindowDefaults d = readWindowDefaultsLines({"gotówką", "7 dni", "", "0", c.kind, c.form});
        EXPECT_EQ(d.documentKind, c.documentKind) << c.kind.toStdString();
        EXPECT_EQ(d.printForm, c.printForm) << c.form.toStdString();
    }
}

TEST(WindowDefaultsFile, AShortFileMeansSaleMonthBillAndTwoCopiesLongerLinesAreIgnored) {
    // With only three lines, the missing ones give sale month on, a bill, and original with two
    // copies.
    const WindowDefaults shortFile = readWindowDefaultsLines({"czekiem", "30 dni", "Poczta"});
    EXPECT_EQ(shortFile.paymentForm, QString("czekiem"));
    EXPECT_EQ(shortFile.paymentTerm, QString("30 dni"));
    EXPECT_EQ(shortFile.shipping, QString("Poczta"));
    EXPECT_TRUE(shortFile.saleMonth);
    EXPECT_EQ(shortFile.documentKind, DocumentKind::Bill);
    EXPECT_EQ(shortFile.printForm, PrintForm::OriginalAndTwoCopies);

    const WindowDefaults longFile = readWindowDefaultsLines({"a", "b", "c", "0", "0", "1", "x", "y"});
    // Lines after the sixth are dropped, so writing back yields exactly six.
    EXPECT_EQ(windowDefaultsLines(longFile), QStringList({"a", "b", "c", "0", "0", "1"}));
}
