/*
 * Times the print of a VAT invoice of 30 lines. fillRegisters adds one seller and one customer,
 * and prepareInvoice writes the line rows, rebuilds the rate table and sets the window's totals
 * and texts. Each benchmark builds its own forms session with those registers and prepares the
 * invoice once, outside the timed loop. Every round then fills the report from the window's
 * printed invoice. The round either writes every caption's copy into one PDF or only lays the
 * report out three times, so the two counters together separate layout from PDF writing.
 */
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include "bench_support.h"
#include "costing/rules/vat_rates.h"
#include "invoicing/invoice_window.h"
#include "invoicing/reports/vat_invoice_report.h"
#include "invoicing/rules/printout_texts.h"
#include "platform/convert.h"
#include "platform/report/layout.h"
#include "platform/report/painter.h"
#include "platform/table.h"

// The operator waits for the print of an invoice: filling the VAT invoice and
// writing its three copies ("Oryginał i 2 kopie") of 30 lines as one PDF
// should take well under 300 ms.

namespace {

// Every field is set from text, so numbers go in as strings such as "12,5"; one call posts one
// row.
void addRow(tv::Table& table, const QVector<QPair<QString, QString>>& fields) {
    table.append();
    for (const auto& [name, value] : fields)
        table.fieldByName(name).setAsString(value);
    table.post();
}

// Both parties get Nr 1, the numbers that prepareInvoice later puts into chosenSeller and
// chosenCustomer.
void fillRegisters() {
    tv::Table sellers(QStringLiteral("sprzedawcy.db"));
    sellers.open();
    addRow(sellers, {{"Id", "DRUK"},
                     {"Nr", "1"},
                     {"Nazwisko", "Jan Kowalski"},
                     {"Firma", "Drukarnia Tarvelino Sp. z o.o."},
                     {"Ulica", "ul. Długa 5"},
                     {"Kod", "30-001"},
                     {"Miejscowosc", "Kraków"},
                     {"NIP", "676-10-20-300"},
                     {"REGON", "350123456"},
                     {"Telefon", "12 411 22 33"},
                     {"Email", "biuro@tarvelino.pl"},
                     {"Bank", "PKO BP S.A."},
                     {"Nr_rku", "12 1020 2892 0000 5102 0123 4567"}});
    tv::Table customers(QStringLiteral("kontrahenci.db"));
    customers.open();
    addRow(customers, {{"Id", "AGA"},
                       {"Nr", "1"},
                       {"Nazwisko", "Agata Nowak"},
                       {"Firma", "Agencja Reklamowa „Aga”"},
                       {"Ulica", "ul. Polna 12"},
                       {"Kod", "00-950"},
                       {"Miejscowosc", "Warszawa"},
                       {"NIP", "525-000-11-22"}});
}

// The rate cycles by i % 3: i = 1 gives "7", i = 2 gives "zw." and i = 3 gives "22". Net is i ×
// 12,5, so i = 1 gives 12,5 net, 0,875 VAT and 13,375 gross.
void prepareInvoice(int lines) {
    tv::Table table(QStringLiteral("pozycje.db"));
    table.open();
    const char* rates[] = {"22", "7", "zw."};
    for (int i = 1; i <= lines; ++i) {
        const QString rate = QString::fromLatin1(rates[i % 3]);
        const double net = i * 12.5;
        // "zw." is matched as text and gets no VAT; only numeric rates reach StrToFloat.
        const double vat = rate == "zw." ? 0 : net * tv::StrToFloat(rate) / 100;
        addRow(table,
               {{"Lp", QString::number(i)},
                {"Nazwa",
                 QStringLiteral("Katalog „Jesień” %1, druk kolorowy dwustronny na papierze kredowym").arg(i)},
                {"PKWiU", "58.19.1"},
                {"Ilosc", QString::number(i)},
                {"Jm", "szt."},
                {"Netto_jedn", "12,5"},
                {"Netto", tv::FloatToStr(net)},
                {"VAT", rate},
                {"KwotaVAT", tv::FloatToStr(vat)},
                {"Brutto", tv::FloatToStr(net + vat)}});
    }
    // The rows went in through a separate Table object, so the window's own lines table reads the
    // file again before the rate table is built from it.
    Form_fa1->pozycje->refresh();
    costing::RateTotals totals;
    // The rate rows are rebuilt from the window's lines in one transaction, and their sums come
    // back in totals for the edits below.
    tv::Database::instance().transaction([&] {
        totals = costing::rebuildRateTable(*Form_fa1->pozycje, *Form_fa1->stawkiVAT, costing::lineVatRate);
    });
    for (auto [edit, text] : {std::pair{Form_fa1->Edit3, tv::FormatCurrency(totals.net)},
                              std::pair{Form_fa1->Edit2, tv::FormatCurrency(totals.vat)},
                              std::pair{Form_fa1->Edit1, tv::FormatCurrency(totals.gross)},
                              std::pair{Form_fa1->Edit5, QStringLiteral("7/03/2024")},
                              std::pair{Form_fa1->Edit12, QStringLiteral("Odbiór osobisty")}}) {
        // Signals are blocked, so setting the text does not run the window's handlers for these
        // edits.
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    }
    Form_fa1->chosenSeller = 1;
    Form_fa1->chosenCustomer = 1;
}

void BM_VatInvoiceThreeCopiesToPdf(benchmark::State& state) {
    tvbench::FormsSession session(false, fillRegisters);
    prepareInvoice(30);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("faktura.pdf"));
    const QStringList captions = invoicing::copyCaptions(invoicing::FormaWydruku::OryginalI2Kopie);
    for (auto _ : state) {
        Form_fa6->WypelnijFakture(Form_fa1->printedInvoice());
        // One PDF holds as many copies as there are captions; the callback sets the QRLabel25
        // caption for each copy index before that copy is written.
        tv::report::printToPdf(Form_fa6->QuickRep1, path, int(captions.size()), [&](int copy) {
            Form_fa6->QuickRep1.label(QStringLiteral("QRLabel25")).caption = captions.at(copy);
        });
    }
}
BENCHMARK(BM_VatInvoiceThreeCopiesToPdf)->Unit(benchmark::kMillisecond);

// The same three copies laid out only, as the print jobs take them.
void BM_VatInvoiceThreeCopiesLaidOut(benchmark::State& state) {
    tvbench::FormsSession session(false, fillRegisters);
    prepareInvoice(30);
    for (auto _ : state) {
        Form_fa6->WypelnijFakture(Form_fa1->printedInvoice());
        // The count is fixed at three here, and DoNotOptimize keeps each layout's result in use.
        for (int copy = 0; copy < 3; ++copy)
            benchmark::DoNotOptimize(tv::report::layoutReport(Form_fa6->QuickRep1).size());
    }
}
BENCHMARK(BM_VatInvoiceThreeCopiesLaidOut)->Unit(benchmark::kMillisecond);

} // namespace

// No reset callback is passed, because each benchmark's session is local and ends with the
// benchmark.
int main(int argc, char** argv) {
    return tvbench::runBenchmarks(argc, argv);
}
