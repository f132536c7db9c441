// The recompute of the invoice: its lines renumbered, the totals per rate,
// the three totals with their display texts and the gross in words.

#include <QLineEdit>

#include "invoicing/invoice_window.h"
#include "invoicing/rules/amount_in_words.h"
#include "invoicing/rules/invoice_lines.h"
#include "platform/convert.h"
#include "platform/regional.h"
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
    if (!m_recomputedOn || !(*m_recomputedOn == recomputeBasis())) {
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
        m_recomputedTotals = {totals.net, totals.vat, totals.gross};
        m_recomputedOn = recomputeBasis();
    }
    RazemNetto = m_recomputedTotals.net;
    RazemBrutto = m_recomputedTotals.gross;
    RazemVAT = m_recomputedTotals.vat;
    showText(Edit3, tv::FormatCurrency(RazemNetto));
    showText(Edit2, tv::FormatCurrency(RazemVAT));
    showText(Edit1, tv::FormatCurrency(RazemBrutto));
    showText(Edit4, Slownie(RazemBrutto));
}

TForm_fa1::RecomputeBasis TForm_fa1::recomputeBasis() const {
    RecomputeBasis basis;
    basis.tables = tv::Database::instance().changeStamp();
    basis.vatRR = TrybVatRR;
    basis.stock = stockVersion();
    basis.loadedUnknown = loadedLinesUnknown();
    basis.pricing = m_pricing;
    basis.storedNumber = storedNumber;
    basis.separator = tv::regional().decimalSeparator;
    basis.lines = pozycje->recordCount();
    basis.lineRecNo = pozycje->recNo();
    basis.linesEof = pozycje->eof();
    basis.linesFiltered = pozycje->filtered();
    basis.rates = stawkiVAT->recordCount();
    basis.rateRecNo = stawkiVAT->recNo();
    basis.ratesEof = stawkiVAT->eof();
    return basis;
}

QString TForm_fa1::Slownie(tv::Currency kwota) {
    return invoicing::amountInWords(kwota, invoicing::currencyWord());
}

QString TForm_fa1::SlownieTrzyCyfry(const QString& cyfry) {
    return invoicing::threeDigitsInWords(cyfry);
}
