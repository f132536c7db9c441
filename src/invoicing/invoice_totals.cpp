// The recompute of the invoice: its lines renumbered, the totals per rate,
// the three totals with their display texts and the gross in words.

#include <QLineEdit>

#include "invoicing/invoice_window.h"
#include "invoicing/rules/amount_in_words.h"
#include "invoicing/rules/invoice_lines.h"
#include "platform/convert.h"
#include "platform/ui/dataaware.h"

namespace {

// A display text set only when it differs: setting the same text changes
// nothing but costs the edit a new layout of it.
void showText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

} // namespace

void TForm_fa1::Przelicz() {
    // The line being edited is posted while the grid still follows it, so
    // that what the operator typed in a cell goes in with it.
    if (pozycje->state() == tv::Table::State::Edit || pozycje->state() == tv::Table::State::Insert) {
        if (pozycje->modified())
            pozycje->post();
        else
            pozycje->cancel();
    }
    costing::RateTotals totals;
    // Warnings of the lines' rewrite come once the controls follow again.
    // The controls follow the tables once, when the rewrite is over, rather
    // than at every row it rewrites.
    showingHeldWarnings([&] {
        tv::ui::DataSource::Hold lines(DataSource4);
        tv::ui::DataSource::Hold rates(DataSource8);
        // Putting a line into edit runs the line rule; where the rule
        // would write back what the line holds, and no stock is checked,
        // that changes nothing.
        const bool checksStock = stockVersion() && !loadedLinesUnknown();
        auto lineStands = [this, checksStock](tv::Table& lines) {
            return !checksStock && invoicing::lineFiguresStand(lines, TrybVatRR);
        };
        totals = invoicing::recomputeInvoice(*pozycje, *stawkiVAT, lineStands);
    });
    RazemNetto = totals.net;
    RazemBrutto = totals.gross;
    RazemVAT = totals.vat;
    showText(Edit3, tv::FormatCurrency(RazemNetto));
    showText(Edit2, tv::FormatCurrency(RazemVAT));
    showText(Edit1, tv::FormatCurrency(RazemBrutto));
    showText(Edit4, Slownie(RazemBrutto));
}

QString TForm_fa1::Slownie(tv::Currency kwota) {
    return invoicing::amountInWords(kwota, invoicing::currencyWord());
}

QString TForm_fa1::SlownieTrzyCyfry(const QString& cyfry) {
    return invoicing::threeDigitsInWords(cyfry);
}
