#include "costing/rules/vat_rates.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "costing/rules/money.h"
#include "costing/rules/rounding.h"
#include "platform/convert.h"
#include "platform/regional.h"
#include "platform/table.h"

namespace costing {

namespace {

// A rate code as a number, as StrToFloat reads it. Codes are nearly always a
// few digits, which read as the whole number they spell without the
// conversion's general path.
bool readRate(const QString& code, double& rate) {
    const qsizetype n = code.size();
    if (n > 0 && n <= 9) {
        std::int64_t whole = 0;
        bool digits = true;
        for (QChar c : code) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            whole = whole * 10 + (c.unicode() - u'0');
        }
        if (digits) {
            rate = double(whole);
            return true;
        }
    }
    return tv::TryStrToFloat(code, rate);
}

double rateOrRaise(const QString& code) {
    double rate = 0;
    if (readRate(code, rate)) return rate;
    return tv::StrToFloat(code); // raises the conversion error
}

bool isExempt(const QString& code) {
    return code.isEmpty() || code == QLatin1String("zw.") || code == QLatin1String("zw");
}

} // namespace

double vatRate(const QString& code) {
    return code == QLatin1String("zw.") ? 0.0 : rateOrRaise(code);
}

double lineVatRate(const QString& code) {
    return isExempt(code) ? 0.0 : rateOrRaise(code);
}

bool isValidLineRate(const QString& code) {
    if (isExempt(code)) return true;
    // Digits, and decimals after the regional separator: no sign, exponent or
    // blank, so that "-1" or "1e3" is never read as a rate.
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const qsizetype separator = code.indexOf(tv::regional().decimalSeparator);
    const qsizetype whole = separator < 0 ? code.size() : separator;
    if (whole == 0 || separator + 1 == code.size()) return false;
    for (qsizetype i = 0; i < code.size(); ++i)
        if (i != separator && !digit(code[i])) return false;
    return tv::StrToFloat(code) <= 100;
}

double lineRateOrZero(const QString& code) {
    double rate = 0;
    if (isExempt(code) || !isValidLineRate(code) || !readRate(code, rate)) return 0.0;
    return rate;
}

namespace {

// One row of the rate table as the rule builds it.
struct RateRow {
    QString code;
    double net = 0;
    double vat = 0;
    double gross = 0;
    std::optional<double> rate; // read when its second line comes
};

// Makes the rate table hold these rows in this order: the rows it holds are
// written over in place (a row whose values stay is not written at all), the
// missing ones appended, the surplus ones deleted. Other views of the table
// read it again, as after emptying it, when anything was written.
void writeRateRows(tv::Table& rates, const std::vector<RateRow>& rows) {
    tv::Field VAT = rates.fieldByName(QStringLiteral("VAT"));
    tv::Field Netto = rates.fieldByName(QStringLiteral("Netto"));
    tv::Field KwotaVAT = rates.fieldByName(QStringLiteral("KwotaVAT"));
    tv::Field Brutto = rates.fieldByName(QStringLiteral("Brutto"));
    tv::Database& database = tv::Database::instance();
    const tv::Database::ChangeStamp before = database.changeStamp();
    rates.first();
    for (const RateRow& row : rows) {
        if (rates.eof())
            rates.append();
        else
            rates.edit();
        VAT.setAsString(row.code);
        Netto.setAsFloat(row.net);
        KwotaVAT.setAsFloat(row.vat);
        Brutto.setAsFloat(row.gross);
        rates.post();
        rates.next();
    }
    while (rates.recordCount() > int(rows.size())) {
        rates.last();
        rates.remove();
    }
    if (database.changeStamp() != before) rates.resetOtherViews();
}

} // namespace

RateTotals rebuildRateTable(tv::Table& lines, tv::Table& rates, double (*rateOf)(const QString&),
                            const LineStands& lineStands) {
    tv::Field Lp = lines.fieldByName(QStringLiteral("Lp"));
    const tv::Field VAT = lines.fieldByName(QStringLiteral("VAT"));
    const tv::Field Netto = lines.fieldByName(QStringLiteral("Netto"));
    const tv::Field KwotaVAT = lines.fieldByName(QStringLiteral("KwotaVAT"));
    // The rate rows are built here, by the steps of the rule, and written into
    // the rate table once at the end: the table holds the same rows as if
    // each step had written it, without a row deleted and inserted again.
    std::vector<RateRow> rateRows;
    // The walk tells the tables' listeners once, at its end, that their rows changed.
    tv::Table::Hold holdLines(lines);
    tv::Table::Hold holdRates(rates);
    lines.first();

    const int count = lines.recordCount();
    for (int i = 0; i < count; ++i) {
        const bool numbered = !Lp.isNull() && Lp.asInteger() == i + 1;
        if (!numbered || !lineStands || !lineStands(lines)) {
            lines.edit();
            Lp.setAsInteger(i + 1);
            lines.post();
        }

        const QString code = VAT.asString();
        auto row =
            std::find_if(rateRows.begin(), rateRows.end(), [&](const RateRow& r) { return r.code == code; });
        if (row == rateRows.end()) {
            RateRow added;
            added.code = code;
            added.net = Zaokraglij(Netto.asFloat());
            added.vat = Zaokraglij(KwotaVAT.asFloat());
            added.gross = add(added.net, added.vat);
            rateRows.push_back(added);
        } else {
            // Several lines of one rate: the VAT of their summed net, not the sum of their VATs.
            if (!row->rate) row->rate = rateOf(row->code);
            const double r = *row->rate;
            row->net = add(row->net, Zaokraglij(Netto.asFloat()));
            row->vat = Zaokraglij(mul(row->net, r, 0.01));
            row->gross = add(row->net, row->vat);
        }
        lines.next();
    }
    writeRateRows(rates, rateRows);

    RateTotals totals;
    for (const RateRow& row : rateRows) {
        totals.net = addRounded(totals.net, row.net);
        totals.gross = addRounded(totals.gross, row.gross);
        totals.vat = addRounded(totals.vat, row.vat);
    }
    return totals;
}

} // namespace costing
