#include "invoicing/invoice_window.h"

#include <functional>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "invoicing/registers/administration.h"
#include "invoicing/reports/bill_report.h"
#include "invoicing/reports/vat_invoice_report.h"
#include "invoicing/rules/invoice_document.h"
#include "invoicing/rules/printout_texts.h"
#include "platform/ui/messages.h"
#include "platform/ui/report_preview.h"

// Preview and print of the invoice on screen: the document kind picks the
// printout, the print form the copies and their captions. The printouts
// read the invoice document that printedInvoice takes from the window.

namespace {

// A document kind's printout: its report, the label that carries the copy
// caption and the fill that copies the invoice document into it.
struct DocumentPrintout {
    tv::report::Report* report;
    QString copyCaption;
    std::function<void(const invoicing::InvoiceDocument&)> fill;
};

invoicing::DocumentKindButtons chosenKind(const TForm_fa1& window) {
    return {window.RadioButton1->isChecked(), window.RadioButton3->isChecked(),
            window.RadioButton4->isChecked()};
}

std::vector<DocumentPrintout> chosenPrintouts(const invoicing::DocumentKindButtons& kind) {
    std::vector<DocumentPrintout> printouts;
    if (kind.vat)
        printouts.push_back(
            {&Form_fa6->QuickRep1, QStringLiteral("QRLabel25"),
             [](const invoicing::InvoiceDocument& invoice) { Form_fa6->WypelnijFakture(invoice); }});
    if (kind.bill)
        printouts.push_back(
            {&Form_fa7->QuickRep1, QStringLiteral("QRLabel48"),
             [](const invoicing::InvoiceDocument& invoice) { Form_fa7->WypelnijRachunek(invoice); }});
    return printouts;
}

// The print form's buttons in the order they are tested; the last stands
// when none of the first three is checked.
invoicing::FormaWydruku chosenPrintForm(const TForm_fa1& window) {
    if (window.RadioButton6->isChecked()) return invoicing::FormaWydruku::OryginalIKopia;
    if (window.RadioButton7->isChecked()) return invoicing::FormaWydruku::OryginalI2Kopie;
    if (window.RadioButton5->isChecked()) return invoicing::FormaWydruku::BezNapisu;
    return invoicing::FormaWydruku::OryginalKopia2x;
}

// "faktura VAT RR", or no kind at all, has no printout: the operator is told
// instead of the command passing silently (and, when printing, saving and
// clearing an invoice that never reached paper).
bool printoutChosen(const std::vector<DocumentPrintout>& printouts) {
    if (!printouts.empty()) return true;
    tv::ui::showMessage(
        QStringLiteral("Wydruk jest dostępny tylko dla dokumentów „faktura VAT” i „rachunek”. "
                       "Wybierz rodzaj dokumentu."),
        QStringLiteral("Uwaga"), tv::ui::Icon::Warning);
    return false;
}

// An invoice without a buyer prints an empty buyer block; the operator says
// whether that is meant. A picker text that names no customer is not asked
// about: the save refuses it.
bool buyerConfirmed(const TForm_fa1& window) {
    if (invoicing::printedParty(invoicing::Party::Customer, window.chosenCustomer)) return true;
    if (!window.chosenCustomer && !window.ComboBox3->currentText().isEmpty()) return true;
    return tv::ui::askYesNo(
        QStringLiteral("Nie wybrano nabywcy. Czy wydrukować dokument bez danych nabywcy?"),
        QStringLiteral("Uwaga"), tv::ui::Icon::Warning);
}

} // namespace

invoicing::InvoiceDocument TForm_fa1::printedInvoice() const {
    invoicing::InvoiceDocument invoice;
    invoice.kind = chosenKind(*this);
    invoice.printForm = chosenPrintForm(*this);
    invoice.plainPaper = Form_fa10->RadioButton1->isChecked();
    invoice.logo = Form_fa10->logo->isChecked();

    invoice.number = Edit5->text();
    invoice.issueDate = DateTimePicker1->date();
    invoice.placeOfIssue = Edit6->text();
    invoice.paymentForm = ComboBox1->currentText();
    invoice.paymentTerm = ComboBox4->currentText();
    invoice.paymentDate = DateTimePicker2->date();
    invoice.saleDate = DateTimePicker3->date();
    invoice.saleMonth = CheckBox1->isChecked();

    // The parties are the rows the operator chose, as they stand now, never
    // wherever a table's cursor happens to be.
    invoice.seller = invoicing::printedParty(invoicing::Party::Seller, chosenSeller);
    invoice.customer = invoicing::printedParty(invoicing::Party::Customer, chosenCustomer);

    invoice.lines = invoicing::readLines(*pozycje);
    invoice.rates = invoicing::readRates(*stawkiVAT);

    invoice.netTotal = Edit3->text();
    invoice.vatTotal = Edit2->text();
    invoice.grossTotal = Edit1->text();
    invoice.inWords = Edit4->text();
    invoice.extraText = Edit7->text();
    invoice.order = Edit11->text();
    invoice.shipping = ComboBox7->currentText();
    invoice.remarks = Edit12->text();
    // Only code sets the discount box and its percentage, and it reprices the
    // lines as it does: together they say what the lines were priced at.
    invoice.discount = invoicing::appliedDiscount(CheckBox2->isChecked(), ComboBox6->currentText());
    return invoice;
}

void TForm_fa1::SpeedButton3Click(QObject*) {
    const std::vector<DocumentPrintout> printouts = chosenPrintouts(chosenKind(*this));
    if (!printoutChosen(printouts)) return;
    // 1. Recompute and confirm the pending line.
    Przelicz();
    SpeedButton14Click(this);
    // 2., 3. Fill, caption and show each printout.
    const invoicing::InvoiceDocument invoice = printedInvoice();
    const QString caption = invoicing::previewCaption(invoice.printForm);
    for (const DocumentPrintout& printout : printouts) {
        printout.fill(invoice);
        printout.report->label(printout.copyCaption).caption = caption;
        tv::ui::previewReport(*printout.report, this);
    }
}

void TForm_fa1::SpeedButton4Click(QObject*) {
    const std::vector<DocumentPrintout> printouts = chosenPrintouts(chosenKind(*this));
    if (!printoutChosen(printouts)) return;
    // 1. Recompute, confirm the pending line and save. The invoice counts as
    // printed only once every copy went out: until then the automatic save of
    // the next "Nowa faktura" still keeps it.
    Przelicz();
    SpeedButton14Click(this);
    if (!buyerConfirmed(*this)) return;
    // The save command answers through Zapisana and storedNumber: "Nie" to the
    // stock question, a refused or failed save leave the invoice unsaved, and
    // nothing unsaved is printed.
    const bool savedBefore = Zapisana;
    Zapisana = false;
    SpeedButton2Click(this);
    if (!Zapisana || storedNumber.isEmpty()) {
        Zapisana = savedBefore;
        return;
    }
    // 2., 3. The copies. One that does not go out stops the command here:
    // the invoice stays on screen, saved, for another try.
    if (!printDocument()) return;
    // 5. Printed and saved: the next invoice.
    Wydrukowana = true;
    SpeedButton1Click(this);
}

bool TForm_fa1::printDocument() {
    const invoicing::InvoiceDocument invoice = printedInvoice();
    const QStringList captions = invoicing::copyCaptions(invoice.printForm);
    for (const DocumentPrintout& printout : chosenPrintouts(invoice.kind)) {
        printout.fill(invoice);
        const auto caption = [&](int copy) {
            printout.report->label(printout.copyCaption).caption = captions.at(copy);
        };
        if (!tv::ui::printReport(*printout.report, int(captions.size()), caption)) return false;
    }
    return true;
}
