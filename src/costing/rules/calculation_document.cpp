/*
 * Maps the sheet's field names to the texts a CalculationDocument holds, and reads a paper table
 * into PaperLine values. text turns a name such as "Edit10" into a number through numbered and
 * uses it to index the matching array; any name it does not know throws. readPaperLines finds each
 * column once, then reads every record by its position.
 */
#include "costing/rules/calculation_document.h"

#include "platform/errors.h"
#include "platform/table.h"

namespace costing {

namespace {

// The number after a name's prefix, when it is one from 1 to last.
std::optional<int> numbered(QStringView name, QStringView prefix, int last) {
    if (!name.startsWith(prefix)) return std::nullopt;
    const QStringView digits = name.mid(prefix.size());
    // A leading zero is refused, so "Edit07" and "Edit0" name no field; only the sheet's own
    // spelling, such as "Edit7", reaches slot 7.
    if (digits.isEmpty() || digits.startsWith(u'0')) return std::nullopt;
    bool ok = false;
    const int number = digits.toInt(&ok);
    // The range check keeps the index inside the arrays: with kEditCount 79, "Edit80" yields 80
    // and is refused, so edits[80] is never read.
    if (!ok || number < 1 || number > last) return std::nullopt;
    return number;
}

} // namespace

QString CalculationDocument::text(QStringView name) const {
    if (const std::optional<int> n = numbered(name, u"Edit", kEditCount)) return edits[size_t(*n)];
    if (const std::optional<int> n = numbered(name, u"ComboBox", kListCount)) return lists[size_t(*n)];
    if (name == u"DBLookupComboBox1") return format;
    throw tv::Error(QStringLiteral("Brak pola arkusza: %1").arg(name));
}

QVector<PaperLine> readPaperLines(tv::Table& lines) {
    const tv::TableLayout& layout = lines.layout();
    const int format = layout.fieldIndex(QStringLiteral("Format"));
    const int sheets = layout.fieldIndex(QStringLiteral("Ilosc"));
    const int kind = layout.fieldIndex(QStringLiteral("Rodzpap"));
    const int colours = layout.fieldIndex(QStringLiteral("Kolor"));
    const int grammage = layout.fieldIndex(QStringLiteral("Gramatura"));
    const int cost = layout.fieldIndex(QStringLiteral("Koszt"));
    QVector<PaperLine> result;
    const int count = lines.recordCount();
    result.reserve(count);
    // Records are read by position from 1 to count through valueAt rather than by stepping a
    // cursor.
    for (int row = 1; row <= count; ++row) {
        auto text = [&](int field) { return lines.valueAt(row, field).toString(); };
        auto number = [&](int field) {
            const QVariant v = lines.valueAt(row, field);
            // A null field becomes an empty optional rather than 0, so a blank cost stays distinct
            // from a zero one.
            return v.isNull() ? std::optional<double>() : v.toDouble();
        };
        result.append(
            {text(format), number(sheets), text(kind), text(colours), number(grammage), number(cost)});
    }
    return result;
}

} // namespace costing
