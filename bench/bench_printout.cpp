/*
 * Measures how long it takes to fill the printout from a prepared calculation and lay it out, with
 * and without writing it as a PDF; the difference between the two benchmarks is the PDF's share.
 * main sets everything up once, without a display: the Qt application, the table layouts, Polish
 * settings, a working folder, the forms, and one calculation with 30 paper lines. Every iteration
 * then prints that same calculation, and the forms are destroyed after the runs.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include "app/forms.h"
#include "costing/costing_sheet.h"
#include "costing/refdata/paper_colour.h"
#include "costing/reports/calculation_report.h"
#include "platform/report/layout.h"
#include "platform/report/painter.h"
#include "platform/table.h"
#include "support/test_env.h"

// The operator waits for the preview or the print job: filling the printout,
// laying out a calculation with 30 paper lines and writing it as a PDF should
// take well under 150 ms together.

namespace {

// Fills Edit1 to Edit79 with decimal-comma texts such as "7,25", then overwrites Edit1 and Edit69
// with a job name and a remark.
void prepareCalculation(int paperLines) {
    for (int n = 1; n <= 79; ++n) {
        auto* edit = qobject_cast<QLineEdit*>(Form1->control(QStringLiteral("Edit%1").arg(n)));
        // Blocks the edit's signals for this one iteration only, so setting 79 fields does not
        // react to each one.
        const QSignalBlocker blocker(edit);
        edit->setText(QStringLiteral("%1,25").arg(n));
    }
    // This runs after the loop with no blocker, so Edit1's signals do fire here.
    Form1->Edit1->setText(QStringLiteral("Katalog „Jesień” żółty"));
    Form1->Edit69->setText(
        QStringLiteral("Odbiór osobisty, faktura z odroczonym terminem płatności. ").repeated(3));
    tv::Table& papkol = *Form4->papkol;
    // Each paper line is appended, filled and posted on its own. Ilosc runs from 50 to 79 for 30
    // lines, so the quantities differ.
    for (int i = 0; i < paperLines; ++i) {
        papkol.append();
        papkol.fieldByName(QStringLiteral("Format")).setAsString(QStringLiteral("A4"));
        papkol.fieldByName(QStringLiteral("Ilosc")).setAsString(QString::number(50 + i));
        papkol.fieldByName(QStringLiteral("Rodzpap")).setAsString(QStringLiteral("Kreda"));
        papkol.fieldByName(QStringLiteral("Kolor")).setAsString(QStringLiteral("pełny"));
        papkol.fieldByName(QStringLiteral("Gramatura")).setAsString(QStringLiteral("90"));
        papkol.fieldByName(QStringLiteral("Koszt")).setAsString(QStringLiteral("1234,5"));
        papkol.post();
    }
}

// Each iteration overwrites the same file in a temporary folder, which is removed when out goes
// out of scope.
void BM_CalculationLayoutAndPdf(benchmark::State& state) {
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("kalkulacja.pdf"));
    for (auto _ : state) {
        Form7->WypelnijKalkulacje(Form1->printedCalculation());
        const QVector<tv::report::LaidOutPage> pages = tv::report::layoutReport(Form7->QuickRep1);
        tv::report::writePdf(pages, path, Form7->QuickRep1.title);
        benchmark::DoNotOptimize(pages.size());
    }
}
// Reports results in milliseconds, the unit of the 150 ms target.
BENCHMARK(BM_CalculationLayoutAndPdf)->Unit(benchmark::kMillisecond);

void BM_CalculationLayoutOnly(benchmark::State& state) {
    for (auto _ : state) {
        Form7->WypelnijKalkulacje(Form1->printedCalculation());
        benchmark::DoNotOptimize(tv::report::layoutReport(Form7->QuickRep1).size());
    }
}
BENCHMARK(BM_CalculationLayoutOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Only sets offscreen when no platform is already chosen, so the caller's choice wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerTables();
    tvtest::usePolishSettings();
    tvtest::WorkingFolder folder;
    createForms();
    prepareCalculation(30);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after the benchmarks and before app is destroyed, so the forms go first.
    destroyForms();
    return 0;
}
