/*
 * Fills the parts of an InvoiceDocument that come from the database: a party's row read by a
 * one-off query, every row of a rate table, and the discount text of the invoice's lines. Each
 * function stands alone and keeps no state between calls.
 */
#include "invoicing/rules/invoice_document.h"

#include "invoicing/rules/invoice_lines.h"
#include "platform/table.h"

namespace invoicing {

namespace {

QString text(tv::Query& query, const char* field) {
    return query.fieldByName(QString::fromLatin1(field)).asString();
}

} // namespace

// The party picks the table, kontrahenci for a customer and sprzedawcy otherwise, and the number
// is bound to the single parameter. An empty result, such as a row since deleted, gives none; the
// fields are read from the first row the query returns.
std::optional<PartyFields> printedParty(Party party, std::optional<int> number) {
    if (!number) return std::nullopt;
    const bool customer = party == Party::Customer;
    tv::Query query;
    query.setSql(QStringLiteral("select * from %1 where Nr = ?")
                     .arg(customer ? QStringLiteral("kontrahenci") : QStringLiteral("sprzedawcy")));
    query.bindValue(1, *number);
    query.open();
    if (query.eof()) return std::nullopt;
    PartyFields row;
    row.Firma = text(query, "Firma");
    row.Ulica = text(query, "Ulica");
    row.Kod = text(query, "Kod");
    row.Miejscowosc = text(query, "Miejscowosc");
    row.NIP = text(query, "NIP");
    row.REGON = text(query, "REGON");
    row.Telefon = text(query, "Telefon");
    row.Faks = text(query, "Faks");
    row.Email = text(query, "Email");
    row.Bank = text(query, "Bank");
    row.Nr_rku = text(query, "Nr_rku");
    row.Nazwisko = text(query, "Nazwisko");
    // Sellers have no country.
    if (customer) row.Kraj = text(query, "Kraj");
    return row;
}

// Field positions are found once by name. Rows are read by index, from 1 to recordCount, through
// valueAt, so the cursor stays where it was. A null amount gives an empty optional, while the rate
// is always taken as text.
QVector<RateRow> readRates(tv::Table& rates) {
    const tv::TableLayout& layout = rates.layout();
    const int rate = layout.fieldIndex(QStringLiteral("VAT"));
    const int net = layout.fieldIndex(QStringLiteral("Netto"));
    const int vat = layout.fieldIndex(QStringLiteral("KwotaVAT"));
    const int gross = layout.fieldIndex(QStringLiteral("Brutto"));
    auto amount = [&](int row, int field) {
        const QVariant v = rates.valueAt(row, field);
        return v.isNull() ? std::optional<double>() : v.toDouble();
    };
    QVector<RateRow> result;
    const int count = rates.recordCount();
    result.reserve(count);
    for (int row = 1; row <= count; ++row)
        result.append(
            {rates.valueAt(row, rate).toString(), amount(row, net), amount(row, vat), amount(row, gross)});
    return result;
}

// readDiscount only tests the text here. Its number is dropped, and the percentage is returned
// exactly as typed.
std::optional<QString> appliedDiscount(bool checked, const QString& percentage) {
    float value = 0;
    if (!checked || !readDiscount(percentage, value)) return std::nullopt;
    return percentage;
}

} // namespace invoicing
