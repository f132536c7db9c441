#pragma once

#include <optional>

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/table.h"

// Rows of the program's tables as a test writes them, and what the tables
// hold, read afresh from their files and given as texts, so that a test
// compares them as the operator would read them.
namespace tvtest {

// A seller or customer (table "sprzedawcy.db" or "kontrahenci.db") with its
// short name, number and name, and a discount where one is given.
inline void addParty(const char* table, const char* id, int nr, const char* name,
                     std::optional<double> discount = std::nullopt) {
    tv::Table t(QString::fromLatin1(table));
    t.open();
    t.append();
    t.fieldByName("Id").setAsString(QString::fromUtf8(id));
    t.fieldByName("Nr").setAsInteger(nr);
    t.fieldByName("Nazwisko").setAsString(QString::fromUtf8(name));
    if (discount) t.fieldByName("Rabat").setAsFloat(*discount);
    t.post();
}

inline int rowCount(const QString& file) {
    tv::Table table(file);
    table.open();
    return table.recordCount();
}

// One field of every row, as text, in table order.
inline QStringList column(const QString& file, const QString& field,
                          const QVector<tv::Table::FilterTerm>& filter = {}) {
    tv::Table table(file);
    if (!filter.isEmpty()) {
        table.setFilter(filter);
        table.setFiltered(true);
    }
    table.open();
    QStringList values;
    for (table.first(); !table.eof(); table.next())
        values << table.fieldByName(field).asString();
    return values;
}

// The rows of a table of totals per VAT rate, each "VAT Netto KwotaVAT
// Brutto" as the fields' texts, in table order.
inline QStringList rateRows(tv::Table& rates, QChar separator = u' ') {
    QStringList out;
    for (rates.first(); !rates.eof(); rates.next())
        out << QStringList{rates.fieldByName("VAT").asString(), rates.fieldByName("Netto").asString(),
                           rates.fieldByName("KwotaVAT").asString(), rates.fieldByName("Brutto").asString()}
                   .join(separator);
    return out;
}

// Every stored invoice's number ("F <Nr>"), then every stored line ("P
// <Nr_faktury> <Lp> <Nazwa>"), in table order.
inline QStringList storedInvoiceRows() {
    QStringList rows;
    tv::Table headers(QStringLiteral("wyst_faktury.db"));
    headers.open();
    for (headers.first(); !headers.eof(); headers.next())
        rows << QStringLiteral("F ") + headers.fieldByName("Nr").asString();
    tv::Table lines(QStringLiteral("wyst_pozycje.db"));
    lines.open();
    for (lines.first(); !lines.eof(); lines.next())
        rows << QStringLiteral("P %1 %2 %3")
                    .arg(lines.fieldByName("Nr_faktury").asString(), lines.fieldByName("Lp").asString(),
                         lines.fieldByName("Nazwa").asString());
    return rows;
}

} // namespace tvtest
