#include "costing/costing_sheet.h"

#include <QComboBox>
#include <QLineEdit>

#include "costing/refdata/paper_colour.h"
#include "costing/reports/blank_calculation_report.h"
#include "costing/reports/calculation_report.h"
#include "costing/rules/calculation_document.h"
#include "platform/clock.h"
#include "platform/table.h"
#include "platform/ui/dataaware_controls.h"
#include "platform/ui/report_preview.h"

// The fill runs first so that the printout shows the sheet as it stands now;
// a fill that fails raises before anything is previewed or printed.

namespace {

// The customer's printed name: the chosen Id's company, else its surname,
// else the Id itself; a text that names no customer prints as typed. The
// table is left on the matched row, or on its last row.
QString customerName(const TForm1& sheet) {
    const QString id = sheet.ComboBox7->currentText();
    tv::Table& customers = *sheet.kontrahenci;
    customers.first();
    const int count = customers.recordCount();
    for (int n = 1; n <= count; ++n) {
        if (customers.fieldByName(QStringLiteral("Id")).asString() == id) {
            for (const char* field : {"Firma", "Nazwisko", "Id"}) {
                const QString text = customers.fieldByName(QString::fromLatin1(field)).asString();
                if (!text.isEmpty()) return text;
            }
            return QString();
        }
        if (n < count) customers.next();
    }
    return id;
}

} // namespace

costing::CalculationDocument TForm1::printedCalculation() {
    costing::CalculationDocument calculation;
    calculation.printDate = tv::today();
    calculation.customer = customerName(*this);
    calculation.format = DBLookupComboBox1->currentText();
    calculation.completion = DateTimePicker1->date();
    for (int n = 1; n <= costing::CalculationDocument::kEditCount; ++n)
        calculation.edits[size_t(n)] =
            qobject_cast<QLineEdit*>(control(QStringLiteral("Edit%1").arg(n)))->text();
    const QComboBox* lists[] = {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7};
    for (int n = 1; n <= costing::CalculationDocument::kListCount; ++n)
        calculation.lists[size_t(n)] = lists[n - 1]->currentText();
    // The paper lines are the paper dialog's.
    if (Form4 && Form4->papkol) calculation.paper = costing::readPaperLines(*Form4->papkol);
    return calculation;
}

void TForm1::SpeedButton6Click(QObject*) {
    Form7->WypelnijKalkulacje(printedCalculation());
    tv::ui::printReport(Form7->QuickRep1);
}

void TForm1::Drukujczystkalkulacj1Click(QObject*) {
    tv::ui::printReport(Form10->QuickRep1);
}

void TForm1::SpeedButton5Click(QObject*) {
    Form7->WypelnijKalkulacje(printedCalculation());
    tv::ui::previewReport(Form7->QuickRep1, this);
}

void TForm1::Podgldczystejkalkulacji1Click(QObject*) {
    tv::ui::previewReport(Form10->QuickRep1, this);
}
