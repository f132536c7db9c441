/*
 * Works out and checks the money of invoice lines: net, VAT and gross per line, the discount held
 * in Rabat, the stock a line may take, and the totals per rate. lineFigures is the rule for a
 * line's figures; applyLineFigures writes them and lineFiguresStand checks them against the same
 * rule. repriceLines and recomputeInvoice first post or cancel an open edit of the line table,
 * then do their work inside one database transaction.
 */
#include "invoicing/rules/invoice_lines.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "costing/rules/money.h"
#include "costing/rules/rounding.h"
#include "invoicing/rules/stock.h"
#include "platform/convert.h"
#include "platform/table.h"

namespace invoicing {

namespace {

const QString kNettoJedn = QStringLiteral("Netto_jedn");
const QString kRabat = QStringLiteral("Rabat");

bool editing(const tv::Table& table) {
    return table.state() == tv::Table::State::Edit || table.state() == tv::Table::State::Insert;
}

// Where the fields the line rule reads and writes stand in a line table,
// found once for its layout: the rule runs for every line of every recompute.
struct LineFieldPositions {
    const tv::TableLayout* layout = nullptr;
    int quantity = -1;
    int unitPrice = -1;
    int rate = -1;
    int net = -1;
    int vat = -1;
    int gross = -1;
};

// Caches the positions in one static for the layout seen last, compared by address, so switching
// between two layouts looks them up again each time. When a field is missing, EDatabaseError is
// raised before the assignment, and the cache stays as it was.
const LineFieldPositions& positionsIn(const tv::Table& lines) {
    static LineFieldPositions known;
    const tv::TableLayout& layout = lines.layout();
    if (known.layout != &layout) {
        auto at = [&](const char* name) {
            const int index = layout.fieldIndex(QString::fromLatin1(name));
            if (index < 0)
                throw tv::EDatabaseError(QStringLiteral("Tabela „%1” nie ma pola „%2”")
                                             .arg(layout.name, QString::fromLatin1(name)));
            return index;
        };
        known = {&layout,     at("Ilosc"),    at("Netto_jedn"), at("VAT"),
                 at("Netto"), at("KwotaVAT"), at("Brutto")};
    }
    return known;
}

} // namespace

// Only net is rounded by Zaokraglij; VAT and gross are computed from the rounded net. With vatRR,
// gross equals net and vat keeps its default. For example, 3 × 10.00 at a rate read as 23 gives
// net 30.00, VAT 30 × 23 × 0.01 = 6.90 and gross 36.90.
LineFigures lineFigures(double quantity, double unitPrice, const QString& rateCode, bool vatRR) {
    LineFigures figures;
    figures.net = Zaokraglij(costing::mul(unitPrice, quantity));
    if (vatRR) {
        figures.gross = figures.net;
        return figures;
    }
    const double rate = costing::lineRateOrZero(rateCode);
    figures.vat = costing::mul(figures.net, rate, 0.01);
    figures.gross = costing::mulAdd(figures.net, rate, 0.01, figures.net);
    return figures;
}

void applyLineFigures(tv::Table& lines, bool vatRR) {
    const LineFieldPositions& at = positionsIn(lines);
    const LineFigures figures =
        lineFigures(lines.field(at.quantity).asFloat(), lines.field(at.unitPrice).asFloat(),
                    lines.field(at.rate).asString(), vatRR);
    lines.field(at.net).setAsFloat(figures.net);
    lines.field(at.vat).setAsFloat(figures.vat);
    lines.field(at.gross).setAsFloat(figures.gross);
}

QString invalidRateMessage(const QString& rateCode) {
    return QStringLiteral("Niewłaściwa stawka VAT „%1”: stawka musi być liczbą, „zw.” albo pozostać pusta")
        .arg(rateCode);
}

// percentage is written only when the text parses, so after a failure the caller's value is
// unchanged.
bool readDiscount(const QString& text, float& percentage) {
    double value = 0;
    if (!tv::TryStrToFloat(text, value)) return false;
    percentage = float(value);
    return true;
}

// For 10 percent off 50.00 this is (100 − 10) × 50 × 0.01 = 45.00, then rounded.
double discountedPrice(double price, float percentage) {
    return Zaokraglij(costing::mul(100.0 - double(percentage), price, 0.01));
}

// Rabat holds what was taken off the stored price, so the undiscounted price is price plus Rabat,
// added as Currency; 45.00 with Rabat 5.00 gives 50.00. A null Rabat means an unmarked line. It
// gives none when unmarkedUnknown is set, and otherwise its price counts as undiscounted.
std::optional<double> undiscountedPrice(tv::Table& lines, bool unmarkedUnknown) {
    const tv::Field taken = lines.fieldByName(kRabat);
    const double price = lines.fieldByName(kNettoJedn).asFloat();
    if (taken.isNull()) {
        if (unmarkedUnknown) return std::nullopt;
        return price;
    }
    const tv::Currency discount = taken.asCurrency();
    if (discount == tv::Currency()) return price;
    return (tv::Currency::fromDouble(price) + discount).toDouble();
}

void setDiscountTaken(tv::Table& lines, double undiscounted, double price) {
    const tv::Currency taken = tv::Currency::fromDouble(undiscounted) - tv::Currency::fromDouble(price);
    lines.fieldByName(kRabat).setAsCurrency(taken);
}

// Works only in Edit state. It compares the buffer's price with the stored row's value at recNo.
// When the operator changed the price, Rabat is set to zero so that the typed price counts as
// undiscounted, and a Rabat already at zero is left untouched.
void keepTypedPriceUndiscounted(tv::Table& lines) {
    if (lines.state() != tv::Table::State::Edit) return;
    const int priceIndex = positionsIn(lines).unitPrice;
    const QVariant stored = lines.valueAt(lines.recNo(), priceIndex);
    const tv::Field price = lines.field(priceIndex);
    const bool same =
        stored.isNull() ? price.isNull() : (!price.isNull() && price.asFloat() == stored.toDouble());
    if (same) return;
    tv::Field taken = lines.fieldByName(kRabat);
    if (taken.isNull() || taken.asCurrency() != tv::Currency()) taken.setAsCurrency(tv::Currency());
}

// Each line is priced from its undiscounted price, so repeating the same percentage does not
// discount twice, and no percentage restores the undiscounted price. Lines whose undiscounted
// price is unknown are skipped. The cursor ends past the last line.
void repriceLines(tv::Table& lines, std::optional<float> percentage, bool unmarkedUnknown) {
    if (editing(lines)) {
        if (lines.modified())
            lines.post();
        else
            lines.cancel();
    }
    tv::Database::instance().transaction([&] {
        lines.first();
        while (!lines.eof()) {
            const std::optional<double> undiscounted = undiscountedPrice(lines, unmarkedUnknown);
            if (undiscounted) {
                const double price = percentage ? discountedPrice(*undiscounted, *percentage) : *undiscounted;
                lines.edit();
                lines.fieldByName(kNettoJedn).setAsFloat(price);
                setDiscountTaken(lines, *undiscounted, price);
                lines.post();
            }
            lines.next();
        }
    });
}

// Stock 2 plus 1 already taken by the stored invoice gives 3 available, so 3.4 (rounded to 3) fits
// and 3.6 (rounded to 4) is short, reported with 3. Negative stock counts as 0.
std::optional<StockShortage> stockShortage(const QString& lineName, double quantity,
                                           const QString& storedNumber) {
    const std::optional<GoodsStock> goods = findGoodsByName(lineName);
    if (!goods) return std::nullopt;
    // What a stored invoice has taken already is still the line's to have.
    double taken = 0;
    if (!storedNumber.isEmpty())
        for (const StockLine& line : stockRecord(storedNumber))
            if (line.name == goods->name) taken += line.quantity;
    // Both to the nearest whole number, halves to even.
    const double available = std::max(std::nearbyint(goods->stock + taken), 0.0);
    if (available - std::nearbyint(quantity) >= 0) return std::nullopt;
    return StockShortage{goods->name, available};
}

// Stored figures must match the recomputed ones bit for bit, so 0.0 and −0.0 differ. A null field
// or an invalid rate never stands.
bool lineFiguresStand(tv::Table& lines, bool vatRR) {
    const LineFieldPositions& at = positionsIn(lines);
    const QString rate = lines.field(at.rate).asString();
    if (!costing::isValidLineRate(rate)) return false;
    const LineFigures figures =
        lineFigures(lines.field(at.quantity).asFloat(), lines.field(at.unitPrice).asFloat(), rate, vatRR);
    auto holds = [&](int field, double figure) {
        const tv::Field held = lines.field(field);
        if (held.isNull()) return false;
        const double value = held.asFloat();
        return std::memcmp(&value, &figure, sizeof value) == 0;
    };
    return holds(at.net, figures.net) && holds(at.vat, figures.vat) && holds(at.gross, figures.gross);
}

// The lines stay as the caller's line rule left them; only the rate table is rebuilt, and its
// totals are returned.
costing::RateTotals recomputeInvoice(tv::Table& lines, tv::Table& rates,
                                     const costing::LineStands& lineStands) {
    // A line still open is posted first, on its own: should the recompute
    // fail, the operator's line is not lost with it.
    if (editing(lines)) {
        if (lines.modified())
            lines.post();
        else
            lines.cancel();
    }
    costing::RateTotals totals;
    tv::Database::instance().transaction(
        [&] { totals = costing::rebuildRateTable(lines, rates, costing::lineVatRate, lineStands); });
    return totals;
}

} // namespace invoicing
