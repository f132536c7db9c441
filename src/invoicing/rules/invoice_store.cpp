/*
 * Moves an issued invoice between the window and the register tables: wyst_faktury holds one
 * header row per invoice number, and wyst_pozycje holds its lines, linked by Nr_faktury. The code
 * helpers turn the window's radio buttons into stored codes and back, and the party lookups turn a
 * chosen seller or customer into its register number. readLines and replaceLines copy the working
 * lines table to and from InvoiceLine values. saveInvoice runs checkInvoice first, then writes the
 * header and its lines in one transaction. loadHeader and loadLines read them back through the
 * same field lists, so values and statement columns line up by position.
 */
#include "invoicing/rules/invoice_store.h"

#include <iterator>

#include <QHash>
#include <QStringList>
#include <QVariant>

#include "costing/rules/vat_rates.h"
#include "invoicing/rules/numbering.h"
#include "invoicing/rules/stock.h"
#include "platform/convert.h"
#include "platform/table.h"

namespace invoicing {

namespace {

// The header's fields in the table's order, as the statements name them.
const char* const kHeaderFields[] = {"Nr",      "Nr_sprzed", "Nr_kontr",   "Rodzaj",     "Data_wyst",
                                     "Data_pl", "Forma_pl",  "Netto",      "WartoscVAT", "Brutto",
                                     "Data_sp", "Termin_pl", "Zamowienie", "Sp_wysylki", "Mies_sp",
                                     "Rodz_fa", "Rodz_wy",   "Rabat"};
// The line fields stored with each line, and the number that links them.
const char* const kLineFields[] = {"Lp",    "Nazwa",    "Ilosc",  "VAT",        "Jm",
                                   "Netto", "KwotaVAT", "Brutto", "Netto_jedn", "PKWiU"};

// Joins the first count names of fields, then the extra names, with commas. saveInvoice appends
// Nr_faktury after the ten line fields so that it pairs with the value appended after each line's
// ten.
QString fieldList(std::initializer_list<const char*> extra, const char* const* fields, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QString::fromLatin1(fields[i]);
    for (const char* name : extra)
        names << QString::fromLatin1(name);
    return names.join(QLatin1String(", "));
}

// Builds one parenthesised row of count placeholders, and the first mark takes no comma: 3 gives
// "(?,?,?)", and 0 gives "()".
QString marks(int count) {
    QString list = QStringLiteral("(");
    list.reserve(2 * count + 1);
    for (int i = 0; i < count; ++i)
        list += i ? QLatin1String(",?") : QLatin1String("?");
    return list + u')';
}

// The marks of so many rows of so many values each: "(?,?),(?,?)".
QString rowMarks(int rows, int count) {
    const QString row = marks(count);
    QString list;
    list.reserve(rows * (row.size() + 1));
    for (int i = 0; i < rows; ++i) {
        if (i) list += u',';
        list += row;
    }
    return list;
}

// The tables keep an empty text as no value.
QVariant text(const QString& value) {
    return value.isEmpty() ? QVariant() : QVariant(value);
}
// An invalid date is stored as null, just as an empty text is.
QVariant date(const QDate& value) {
    return value.isValid() ? QVariant(value) : QVariant();
}
// An absent optional becomes null; a present one becomes its value, 0 included.
template <typename T> QVariant optional(const std::optional<T>& value) {
    return value ? QVariant(*value) : QVariant();
}

// Gives one value per entry of kHeaderFields, in the same order. The three amounts go from the
// header's currency type to double. documentType, saleMonth, documentKind and printForm are passed
// as they are and are never null.
QVector<QVariant> headerValues(const InvoiceHeader& h) {
    return {text(h.number),    optional(h.seller),  optional(h.customer), h.documentType,
            date(h.issueDate), date(h.paymentDate), text(h.paymentForm),  h.net.toDouble(),
            h.vat.toDouble(),  h.gross.toDouble(),  date(h.saleDate),     text(h.paymentTerm),
            text(h.order),     text(h.shipping),    h.saleMonth,          h.documentKind,
            h.printForm,       optional(h.discount)};
}

// Appends ten values in kLineFields order. An empty name, rate, unit or PKWiU, and any absent
// number, go in as null.
void appendLineValues(QVector<QVariant>& values, const InvoiceLine& line) {
    values << optional(line.lp) << text(line.name) << optional(line.quantity) << text(line.vat)
           << text(line.unit) << optional(line.net) << optional(line.vatAmount) << optional(line.gross)
           << optional(line.unitNet) << text(line.pkwiu);
}

// A null field reads as no value rather than 0, so a missing party or discount stays missing after
// a load.
std::optional<int> intOf(const tv::Field& field) {
    if (field.isNull()) return std::nullopt;
    return field.asInteger();
}
std::optional<double> floatOf(const tv::Field& field) {
    if (field.isNull()) return std::nullopt;
    return field.asFloat();
}

// Reads one line from the query's current row by field name, so it works with any select that
// names the ten line fields.
InvoiceLine lineOf(tv::Query& query) {
    InvoiceLine line;
    line.lp = intOf(query.fieldByName(QStringLiteral("Lp")));
    line.name = query.fieldByName(QStringLiteral("Nazwa")).asString();
    line.quantity = floatOf(query.fieldByName(QStringLiteral("Ilosc")));
    line.vat = query.fieldByName(QStringLiteral("VAT")).asString();
    line.unit = query.fieldByName(QStringLiteral("Jm")).asString();
    line.net = floatOf(query.fieldByName(QStringLiteral("Netto")));
    line.vatAmount = floatOf(query.fieldByName(QStringLiteral("KwotaVAT")));
    line.gross = floatOf(query.fieldByName(QStringLiteral("Brutto")));
    line.unitNet = floatOf(query.fieldByName(QStringLiteral("Netto_jedn")));
    line.pkwiu = query.fieldByName(QStringLiteral("PKWiU")).asString();
    return line;
}

int fieldSize(const QString& table, const QString& field) {
    // Layouts are registered once at start and never change: a size once
    // found stays (every line of every save checks three of them).
    static QHash<QString, int> known;
    const QString key = table + u'.' + field;
    auto found = known.constFind(key);
    if (found != known.constEnd()) return *found;
    const tv::TableLayout* layout = tv::layoutFor(table);
    const int index = layout ? layout->fieldIndex(field) : -1;
    const int size = index < 0 ? 0 : layout->fields[index].size;
    // An unknown table gives size 0 and is not cached, so a later call looks again. A known table
    // without the field caches 0, which checkLength treats as no limit.
    if (layout) known.insert(key, size);
    return size;
}

// Refuses a value longer than its column's size and names the field and both lengths. where
// prefixes the subject: "W pozycji 3 " makes it "W pozycji 3 pole". A size of 0 or less means no
// known limit, and any length passes.
void checkLength(const QString& value, const QString& table, const QString& field, const QString& label,
                 const QString& where = QString()) {
    const int size = fieldSize(table, field);
    if (size <= 0 || value.size() <= size) return;
    const QString subject = where.isEmpty() ? QStringLiteral("Pole") : where + QStringLiteral("pole");
    throw SaveRefused(QStringLiteral("%1 „%2” mieści najwyżej %3 znaków, a „%4” ma ich %5. "
                                     "Skróć ten tekst; faktury nie zapisano.")
                          .arg(subject, label, QString::number(size), value, QString::number(value.size())));
}

const char* partyTable(Party party) {
    return party == Party::Seller ? "sprzedawcy" : "kontrahenci";
}

} // namespace

// ---- codes -------------------------------------------------------------------------

int documentTypeCode(const DocumentKindButtons& shown) {
    // Only the VAT button gives type 1; VAT RR, the bill and no button at all give 2.
    return shown.vat ? 1 : 2;
}

int documentKindCode(const DocumentKindButtons& shown) {
    // The buttons are tried in order, so if several are set the first wins. No button set gives 3,
    // the same as the bill.
    if (shown.vat) return 1;
    if (shown.vatRR) return 2;
    return 3;
}

// Buttons 0, 1 and 3 map to codes 1, 2 and 4; button 2, or no button, gives 3.
int printFormCode(const PrintFormButtons& shown) {
    if (shown[0]) return 1;
    if (shown[1]) return 2;
    if (shown[3]) return 4;
    return 3;
}

DocumentKindButtons documentKindOnLoad(int documentKind, int documentType, const DocumentKindButtons& shown) {
    // A kind of -1 derives the buttons from the document type. Type 1 shows VAT and type 2 shows
    // VAT RR; any other type keeps only the bill button as it is shown.
    if (documentKind == -1) {
        DocumentKindButtons kind{false, false, shown.bill};
        if (documentType == 1) kind = {true, false, false};
        if (documentType == 2) kind = {false, true, false};
        return kind;
    }
    // Otherwise each button follows its code, and a code outside 1 to 3 leaves all three clear.
    return {documentKind == 1, documentKind == 2, documentKind == 3};
}

PrintFormButtons printFormOnLoad(int printForm, const PrintFormButtons& shown) {
    // A print form of 0 or less keeps the shown buttons. A positive code outside 1 to 4 clears all
    // four.
    if (printForm <= 0) return shown;
    return {printForm == 1, printForm == 2, printForm == 3, printForm == 4};
}

// An unchecked discount stores null whatever its text says. A checked one must parse as a whole
// number, so "5,5" refuses the save.
std::optional<int> storedDiscount(bool checked, const QString& percentage) {
    if (!checked) return std::nullopt;
    int value = 0;
    if (!tv::TryStrToInt(percentage, value))
        throw SaveRefused(QStringLiteral("Rabat „%1” nie jest liczbą całkowitą, a faktura przechowuje "
                                         "rabat w pełnych procentach. Faktury nie zapisano.")
                              .arg(percentage));
    return value;
}

// ---- parties ---------------------------------------------------------------------------

std::optional<int> partyNumber(Party party, const QString& id, std::optional<int> chosen) {
    // A party with no Id stores no number and is not looked up.
    if (id.isEmpty()) return std::nullopt;
    const QString table = QString::fromLatin1(partyTable(party));
    tv::Query query;
    // The number chosen in the window is kept when its row still carries this Id. This keeps the
    // user's choice when several rows share the same Id.
    if (chosen) {
        query.setSql(QStringLiteral("select Id from %1 where Nr = ?").arg(table));
        query.bindValue(1, *chosen);
        query.open();
        for (query.first(); !query.eof(); query.next())
            if (query.field(0).asString() == id) return chosen;
        query.close();
    }
    // Otherwise, the first row the query returns for the Id supplies the number, and a null Nr
    // becomes 0.
    tv::Query byId;
    byId.setSql(QStringLiteral("select Nr from %1 where Id = ?").arg(table));
    byId.bindValue(1, id);
    byId.open();
    if (!byId.eof()) return intOf(byId.field(0)).value_or(0);
    throw SaveRefused(party == Party::Seller
                          ? QStringLiteral("Sprzedawcy „%1” nie ma w rejestrze sprzedawców. Wybierz "
                                           "sprzedawcę z listy; faktury nie zapisano.")
                                .arg(id)
                          : QStringLiteral("Kontrahenta „%1” nie ma w rejestrze kontrahentów. Wybierz "
                                           "kontrahenta z listy; faktury nie zapisano.")
                                .arg(id));
}

// Gives none when no row has the number; if several rows do, the first the query returns is used.
std::optional<PartyRow> findParty(Party party, int number) {
    tv::Query query;
    query.setSql(QStringLiteral("select Nr, Id, Nazwisko from %1 where Nr = ?")
                     .arg(QString::fromLatin1(partyTable(party))));
    query.bindValue(1, number);
    query.open();
    if (query.eof()) return std::nullopt;
    return PartyRow{query.field(0).asInteger(), query.field(1).asString(), query.field(2).asString()};
}

// ---- working lines --------------------------------------------------------------------------

QVector<InvoiceLine> readLines(tv::Table& lines) {
    // Looks each line field up once by name, then reads rows 1 to recordCount by position.
    const tv::TableLayout& layout = lines.layout();
    int at[10];
    for (int i = 0; i < 10; ++i)
        at[i] = layout.fieldIndex(QString::fromLatin1(kLineFields[i]));
    // A null number stays absent instead of reading as 0.
    auto number = [](const QVariant& v) { return v.isNull() ? std::optional<double>() : v.toDouble(); };
    QVector<InvoiceLine> result;
    const int count = lines.recordCount();
    result.reserve(count);
    for (int row = 1; row <= count; ++row) {
        InvoiceLine line;
        const QVariant lp = lines.valueAt(row, at[0]);
        if (!lp.isNull()) line.lp = lp.toInt();
        line.name = lines.valueAt(row, at[1]).toString();
        line.quantity = number(lines.valueAt(row, at[2]));
        line.vat = lines.valueAt(row, at[3]).toString();
        line.unit = lines.valueAt(row, at[4]).toString();
        line.net = number(lines.valueAt(row, at[5]));
        line.vatAmount = number(lines.valueAt(row, at[6]));
        line.gross = number(lines.valueAt(row, at[7]));
        line.unitNet = number(lines.valueAt(row, at[8]));
        line.pkwiu = lines.valueAt(row, at[9]).toString();
        result.append(line);
    }
    return result;
}

// Replaces every row of the working table with the given lines. Lp is renumbered from 1 in the
// given order, whatever each line held. All rows go in one multi-row insert inside the
// transaction. The view is refreshed after the commit and set on its first row.
void replaceLines(tv::Table& lines, const QVector<InvoiceLine>& with) {
    const QString table = lines.layout().name;
    tv::Database::instance().transaction([&] {
        lines.emptyTable();
        // With no lines, rowMarks would give an empty list, so the statement is skipped and the
        // table is left empty.
        if (with.isEmpty()) return;
        QVector<QVariant> values;
        values.reserve(with.size() * 10);
        int lp = 0;
        // Each line is a copy, so renumbering leaves the caller's vector unchanged.
        for (InvoiceLine line : with) {
            line.lp = ++lp;
            appendLineValues(values, line);
        }
        tv::Query::exec(QStringLiteral("insert into %1 (%2) values %3")
                            .arg(table, fieldList({}, kLineFields, 10), rowMarks(int(with.size()), 10)),
                        values);
    });
    lines.refresh();
    lines.first();
}

// ---- storing and loading -----------------------------------------------------------------------

bool invoiceStored(const QString& number) {
    tv::Query query;
    query.setSql(QStringLiteral("select 1 from wyst_faktury where Nr = ? limit 1"));
    query.bindValue(1, number);
    query.open();
    return !query.eof();
}

// Throws SaveRefused at the first failing check, in this order: number present, number length,
// number not already used by another stored invoice, header text lengths, then each line's rate
// and text lengths in line order.
void checkInvoice(const InvoiceHeader& header, const QVector<InvoiceLine>& lines,
                  const QString& storedNumber) {
    const QString invoices = QStringLiteral("wyst_faktury");
    if (header.number.isEmpty())
        throw SaveRefused(
            QStringLiteral("Faktura nie ma numeru. Wpisz numer faktury; faktury nie zapisano."));
    if (header.number.size() > kNumberLength)
        throw SaveRefused(
            QStringLiteral("Numer faktury „%1” ma %2 znaków, a mieści się najwyżej %3. "
                           "Skróć go albo zmień format numeracji w administracji; "
                           "faktury nie zapisano.")
                .arg(header.number, QString::number(header.number.size()), QString::number(kNumberLength)));
    // Keeping the stored number is not a duplicate; only a new or changed number that is already
    // in the register is refused.
    if (header.number != storedNumber && invoiceStored(header.number))
        throw SaveRefused(QStringLiteral("Faktura o numerze „%1” jest już zapisana. Nadaj tej fakturze "
                                         "inny numer; faktury nie zapisano.")
                              .arg(header.number));
    checkLength(header.paymentForm, invoices, QStringLiteral("Forma_pl"), QStringLiteral("Forma płatności"));
    checkLength(header.paymentTerm, invoices, QStringLiteral("Termin_pl"),
                QStringLiteral("Termin płatności"));
    checkLength(header.order, invoices, QStringLiteral("Zamowienie"), QStringLiteral("Zamówienie"));
    checkLength(header.shipping, invoices, QStringLiteral("Sp_wysylki"), QStringLiteral("Sposób wysyłki"));
    const QString lineTable = QStringLiteral("wyst_pozycje");
    for (int i = 0; i < lines.size(); ++i) {
        const InvoiceLine& line = lines[i];
        // Line positions in messages count from 1; the third line gives "W pozycji 3 ".
        const QString where = QStringLiteral("W pozycji %1 ").arg(i + 1);
        if (!costing::isValidLineRate(line.vat))
            throw SaveRefused(QStringLiteral("Pozycja %1 („%2”) ma niewłaściwą stawkę VAT „%3”. Popraw "
                                             "stawkę; faktury nie zapisano.")
                                  .arg(QString::number(i + 1), line.name, line.vat));
        checkLength(line.name, lineTable, QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), where);
        checkLength(line.unit, lineTable, QStringLiteral("Jm"), QStringLiteral("Jm"), where);
        checkLength(line.pkwiu, lineTable, QStringLiteral("PKWiU"), QStringLiteral("PKWiU"), where);
    }
}

void saveInvoice(const InvoiceHeader& header, const QVector<InvoiceLine>& lines,
                 const QString& storedNumber) {
    // Checked before the transaction begins: a refusal rolls nothing back,
    // so no view of any table has to read its rows again.
    checkInvoice(header, lines, storedNumber);
    tv::Database::instance().transaction([&] {
        const int headerCount = int(std::size(kHeaderFields));
        QVector<QVariant> values = headerValues(header);
        // An edited invoice whose stored row still exists is updated, and the extra value binds
        // the where clause to the old number. A new invoice, or one whose stored row is gone, is
        // inserted.
        if (!storedNumber.isEmpty() && invoiceStored(storedNumber)) {
            // The stored row keeps its place in the register; only its values change.
            QStringList assignments;
            for (const char* field : kHeaderFields)
                assignments << QStringLiteral("%1 = ?").arg(QString::fromLatin1(field));
            values << storedNumber;
            tv::Query::exec(
                QStringLiteral("update wyst_faktury set %1 where Nr = ?").arg(assignments.join(u',')),
                values);
            // What the stock version took for the invoice follows it to its new number.
            if (storedNumber != header.number) moveStockRecord(storedNumber, header.number);
        } else {
            tv::Query::exec(QStringLiteral("insert into wyst_faktury (%1) values %2")
                                .arg(fieldList({}, kHeaderFields, headerCount), marks(headerCount)),
                            values);
        }
        // Lines are replaced as a whole. Those under the old number are deleted. When the number
        // is new or changed, any lines already under it are deleted too, so no stray line joins
        // the saved invoice.
        const QString removeLines = QStringLiteral("delete from wyst_pozycje where Nr_faktury = ?");
        if (!storedNumber.isEmpty()) tv::Query::exec(removeLines, {storedNumber});
        if (storedNumber != header.number) tv::Query::exec(removeLines, {header.number});
        if (lines.isEmpty()) return;
        QVector<QVariant> lineValues;
        // Each line's ten values are followed by the invoice number, eleven per row, matching the
        // Nr_faktury column that fieldList appends last. Unlike replaceLines, Lp is stored as each
        // line carries it.
        lineValues.reserve(lines.size() * 11);
        for (const InvoiceLine& line : lines) {
            appendLineValues(lineValues, line);
            lineValues << header.number;
        }
        tv::Query::exec(QStringLiteral("insert into wyst_pozycje (%1) values %2")
                            .arg(fieldList({"Nr_faktury"}, kLineFields, 10), rowMarks(int(lines.size()), 11)),
                        lineValues);
    });
}

// Gives none for an unknown number. Null party numbers and a null discount stay absent, while the
// other integer fields read through asInteger.
std::optional<InvoiceHeader> loadHeader(const QString& number) {
    tv::Query query;
    query.setSql(QStringLiteral("select %1 from wyst_faktury where Nr = ?")
                     .arg(fieldList({}, kHeaderFields, int(std::size(kHeaderFields)))));
    query.bindValue(1, number);
    query.open();
    if (query.eof()) return std::nullopt;
    auto f = [&query](const char* name) { return query.fieldByName(QString::fromLatin1(name)); };
    InvoiceHeader h;
    h.number = f("Nr").asString();
    h.seller = intOf(f("Nr_sprzed"));
    h.customer = intOf(f("Nr_kontr"));
    h.documentType = f("Rodzaj").asInteger();
    h.issueDate = f("Data_wyst").asDate();
    h.paymentDate = f("Data_pl").asDate();
    h.paymentForm = f("Forma_pl").asString();
    h.net = f("Netto").asCurrency();
    h.vat = f("WartoscVAT").asCurrency();
    h.gross = f("Brutto").asCurrency();
    h.saleDate = f("Data_sp").asDate();
    h.paymentTerm = f("Termin_pl").asString();
    h.order = f("Zamowienie").asString();
    h.shipping = f("Sp_wysylki").asString();
    h.saleMonth = f("Mies_sp").asInteger();
    h.documentKind = f("Rodz_fa").asInteger();
    h.printForm = f("Rodz_wy").asInteger();
    h.discount = intOf(f("Rabat"));
    return h;
}

QVector<InvoiceLine> loadLines(const QString& number) {
    tv::Query query;
    // Ordered by Lp, with lines of equal Lp kept in insertion order by rowid.
    query.setSql(QStringLiteral("select %1 from wyst_pozycje where Nr_faktury = ? order by Lp, rowid")
                     .arg(fieldList({}, kLineFields, 10)));
    query.bindValue(1, number);
    query.open();
    QVector<InvoiceLine> lines;
    lines.reserve(query.recordCount());
    for (query.first(); !query.eof(); query.next())
        lines.append(lineOf(query));
    return lines;
}

} // namespace invoicing
