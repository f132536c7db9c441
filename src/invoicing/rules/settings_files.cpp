/*
 * Converts the invoicing settings between their in-memory structures and the text of three side
 * files: a ten-line administration file, an INI section and a six-line invoice-window file. Each
 * file is read by line position or key, and a missing line reads as the empty text. It also checks
 * the numbering pattern and counter by expanding the pattern with the counter on a set of probe
 * dates, keeping the longest result and comparing its length with kNumberLength.
 * storedPatternProblem judges what was loaded from disk, and administrationProblem judges what the
 * operator typed; both go through counterFromText and longestNumber.
 */
#include "invoicing/rules/settings_files.h"

#include <climits>
#include <cmath>

#include <QDir>

#include "invoicing/rules/numbering.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/table.h"

namespace invoicing {

// With no database open, the path falls back to the process's current directory, so the result
// depends on the working directory at the moment of the call.
QString sideFilePath(const QString& fileName) {
    if (tv::Database::isOpen()) return tv::Database::instance().pathFor(fileName);
    return QDir::current().filePath(fileName);
}

QString flagText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Only the exact text "0" is off, so "", " 0" or "false" all read as on.
bool flagFromText(const QString& text) {
    return text != QLatin1String("0");
}

// CR LF counts as one break, so "a\r\nb" becomes "a b".
QString oneLine(const QString& value) {
    // A value without any break is returned as it is.
    if (!value.contains(u'\r') && !value.contains(u'\n')) return value;
    QString text = value;
    // The pair is replaced before the single characters, otherwise "a\r\nb" would turn into "a  b"
    // with two blanks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

namespace {

// Indexes past the end give the empty text, which flagFromText reads as on and the enum readers
// turn into their fallback values.
QString lineAt(const QStringList& lines, int index) {
    return index < lines.size() ? lines[index] : QString();
}

} // namespace

// ---- "ustaw.txt" -----------------------------------------------------------------

QStringList administrationLines(const AdministrationSettings& s) {
    return {oneLine(s.pattern),         oneLine(s.counter),
            oneLine(s.extraText),       s.plainPaper ? QStringLiteral("0") : QStringLiteral("1"),
            flagText(s.stock),          flagText(s.autoArchive),
            oneLine(s.remarks),         flagText(s.streetAsPlace),
            flagText(s.logoOnPrintout), flagText(s.skipWelcome)};
}

AdministrationSettings readAdministrationLines(const QStringList& lines) {
    AdministrationSettings s;
    s.pattern = lineAt(lines, 0);
    s.counter = lineAt(lines, 1);
    s.extraText = lineAt(lines, 2);
    s.plainPaper = lineAt(lines, 3) == QLatin1String("0");
    s.stock = flagFromText(lineAt(lines, 4));
    s.autoArchive = flagFromText(lineAt(lines, 5));
    s.remarks = lineAt(lines, 6);
    s.streetAsPlace = flagFromText(lineAt(lines, 7));
    s.logoOnPrintout = flagFromText(lineAt(lines, 8));
    s.skipWelcome = flagFromText(lineAt(lines, 9));
    return s;
}

QStringList administrationFirstStartLines() {
    return {kFirstStartPattern, QStringLiteral("1"), QStringLiteral("Dziękujemy"), QStringLiteral("0"),
            QString()};
}

QString storedPatternProblem(const QString& pattern, const QString& counterText, const QDate& today) {
    const QString instead = QStringLiteral(" Program numeruje faktury według formatu „%1”; inny format można "
                                           "ustawić w „Administracja”.")
                                .arg(kFirstStartPattern);
    if (pattern.trimmed().isEmpty())
        return QStringLiteral("W pliku 'ustaw.txt' nie ma formatu numeracji faktur, więc żadnej faktury nie "
                              "dałoby się zapisać.") +
               instead;
    // An unreadable counter is probed as 1 rather than rejected, so only the pattern's length
    // decides here.
    const int counter = counterFromText(counterText).value_or(1);
    const QString number = longestNumber(
        [&pattern](int n, const QDate& date) { return formatNumber(pattern, n, date); }, counter, today);
    // The check runs against the longest probe result, so a pattern that fits today but overflows
    // in a month with a longer name is still rejected. For example, the first-start pattern with
    // counter 12 gives "12/12/" plus a four-digit year, which is 10 characters.
    if (number.size() > kNumberLength)
        return QStringLiteral("Format numeracji „%1” z pliku 'ustaw.txt' daje numery faktur dłuższe niż %2 "
                              "znaków (np. „%3”), więc żadnej faktury nie dałoby się zapisać.")
                   .arg(pattern, QString::number(kNumberLength), number) +
               instead;
    return QString();
}

std::optional<int> counterFromText(const QString& text) {
    double value = 0;
    if (!tv::TryStrToFloat(text, value)) return std::nullopt;
    // Truncation drops the fraction toward zero: "12,9" gives 12, and "0,5" gives 0, which the
    // next check rejects.
    const double whole = std::trunc(value);
    // The window counts on from the counter: the number after it must fit too.
    if (!(whole >= 1 && whole < double(INT_MAX))) return std::nullopt;
    return int(whole);
}

bool patternEndsWithBareHash(const QString& pattern) {
    // Walked as the expansion walks it: a "#" takes the run of equal
    // characters after it, so only a "#" with nothing after it is bare.
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    while (i < n) {
        if (pattern[i] != u'#') {
            ++i;
            continue;
        }
        // A "#" in the last position is bare. "A##" is not bare, because its second "#" is the run
        // after the first; "#N#" is bare.
        if (i + 1 >= n) return true;
        qsizetype end = i + 1;
        // The run is compared with the character right after the "#", so "#NN/" consumes "NN" and
        // the "/" is then walked as a plain character.
        while (end < n && pattern[end] == pattern[i + 1])
            ++end;
        i = end;
    }
    return false;
}

QVector<QDate> numberProbeDates(const QDate& today) {
    // Gives 85 dates: today plus days 22 to 28 of each month. Those seven consecutive days cover
    // all weekdays, each on a two-digit day, and every month appears for the month names. Every
    // month has a day 28, so each date is valid.
    QVector<QDate> dates{today};
    for (int month = 1; month <= 12; ++month)
        for (int day = 22; day <= 28; ++day)
            dates.append(QDate(today.year(), month, day));
    return dates;
}

QString longestNumber(const NumberFormatter& format, int counter, const QDate& today) {
    QString longest;
    for (const QDate& date : numberProbeDates(today)) {
        const QString number = format(counter, date);
        // Only a strictly longer result replaces the kept one, so among equally long results the
        // first wins, and that is today's.
        if (number.size() > longest.size()) longest = number;
    }
    return longest;
}

QString administrationProblem(const QString& counterText, const QString& pattern,
                              const NumberFormatter& format, const QDate& today) {
    // The order of the checks decides which single message the operator sees: counter, empty
    // pattern, bare "#", formatter error, then length.
    const std::optional<int> counter = counterFromText(counterText);
    if (!counter)
        return QStringLiteral("Aktualny numer faktury musi być liczbą od 1 do %1 (wpisano „%2”).")
            .arg(QString::number(INT_MAX - 1), counterText);
    if (pattern.trimmed().isEmpty()) return QStringLiteral("Format numeracji nie może być pusty.");
    if (patternEndsWithBareHash(pattern))
        return QStringLiteral("Format numeracji nie może kończyć się pojedynczym znakiem '#'.");
    QString longest;
    // Only tv::Error is turned into a message; any other exception passes through to the caller.
    try {
        longest = longestNumber(format, *counter, today);
    } catch (const tv::Error& e) {
        return QStringLiteral("Format numeracji \"%1\" nie daje numeru faktury: %2")
            .arg(pattern, e.message());
    }
    if (longest.size() > kNumberLength)
        return QStringLiteral("Numer faktury według formatu \"%1\" może mieć %2 znaków (np. \"%3\"), "
                              "a mieści się najwyżej %4.")
            .arg(pattern, QString::number(longest.size()), longest, QString::number(kNumberLength));
    return QString();
}

// ---- "FAKTURY.INI" ---------------------------------------------------------------

IniOptions readIniOptions(const tv::IniFile& ini, const IniOptions& defaults) {
    // Every field is read again, and each key the file lacks takes the caller's default, not the
    // struct's own default.
    IniOptions o;
    o.format = ini.readString(kIniSection, QStringLiteral("Format"), defaults.format);
    o.tekst = ini.readString(kIniSection, QStringLiteral("Tekst"), defaults.tekst);
    o.uwagi = ini.readString(kIniSection, QStringLiteral("Uwagi"), defaults.uwagi);
    o.wydruk = ini.readBool(kIniSection, QStringLiteral("Wydruk"), defaults.wydruk);
    o.magazyn = ini.readBool(kIniSection, QStringLiteral("Magazyn"), defaults.magazyn);
    o.archiwum = ini.readBool(kIniSection, QStringLiteral("Archiwum"), defaults.archiwum);
    return o;
}

void writeIniOptions(tv::IniFile& ini, const IniOptions& o) {
    // The three free texts pass through oneLine so that a break cannot split the INI entry; the
    // flags go through writeBool.
    ini.writeString(kIniSection, QStringLiteral("Format"), oneLine(o.format));
    ini.writeString(kIniSection, QStringLiteral("Tekst"), oneLine(o.tekst));
    ini.writeString(kIniSection, QStringLiteral("Uwagi"), oneLine(o.uwagi));
    ini.writeBool(kIniSection, QStringLiteral("Wydruk"), o.wydruk);
    ini.writeBool(kIniSection, QStringLiteral("Magazyn"), o.magazyn);
    ini.writeBool(kIniSection, QStringLiteral("Archiwum"), o.archiwum);
}

// ---- "ustmain.txt" ---------------------------------------------------------------

QStringList windowDefaultsLines(const WindowDefaults& d) {
    // The two enums are written as their integer values, which readWindowDefaultsLines maps back.
    return {oneLine(d.paymentForm),
            oneLine(d.paymentTerm),
            oneLine(d.shipping),
            flagText(d.saleMonth),
            QString::number(int(d.documentKind)),
            QString::number(int(d.printForm))};
}

WindowDefaults readWindowDefaultsLines(const QStringList& lines) {
    WindowDefaults d;
    d.paymentForm = lineAt(lines, 0);
    d.paymentTerm = lineAt(lines, 1);
    d.shipping = lineAt(lines, 2);
    d.saleMonth = flagFromText(lineAt(lines, 3));
    const QString kind = lineAt(lines, 4);
    // Any text other than "0" or "1", a missing line included, reads as Bill, not as the struct
    // default Vat.
    d.documentKind = kind == QLatin1String("0")   ? DocumentKind::Vat
                     : kind == QLatin1String("1") ? DocumentKind::VatRR
                                                  : DocumentKind::Bill;
    const QString form = lineAt(lines, 5);
    d.printForm = form == QLatin1String("0")   ? PrintForm::OriginalAndCopy
                  : form == QLatin1String("1") ? PrintForm::NoCaption
                  : form == QLatin1String("2") ? PrintForm::OriginalSlashCopy
                                               : PrintForm::OriginalAndTwoCopies;
    return d;
}

} // namespace invoicing
