#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QVector>

#include "invoicing/rules/invoice_store.h"
#include "invoicing/rules/printout_texts.h"

namespace tv {
class Table;
}

// The invoice as its printouts show it: a value taken whole from the invoice
// window just before a preview or print, so that a printout reads nothing but
// this value.
namespace invoicing {

// One row of the totals per VAT rate, field for field as the rate table
// holds it; an empty field has no value.
struct RateRow {
    QString rate; // VAT
    std::optional<double> net;
    std::optional<double> vatAmount;
    std::optional<double> gross;
    bool operator==(const RateRow&) const = default;
};

struct InvoiceDocument {
    // ---- options: which printout, its copies and its paper ----
    DocumentKindButtons kind;
    FormaWydruku printForm = FormaWydruku::OryginalKopia2x;
    bool plainPaper = true; // "normalnym" rather than letterhead
    bool logo = false;      // the title band shows the firm's logo, else the background picture

    // ---- the header row ----
    QString number;
    QDate issueDate;
    QString placeOfIssue;
    QString paymentForm;
    QString paymentTerm;
    QDate paymentDate; // the date the term "Inne" prints
    QDate saleDate;
    bool saleMonth = false; // the month of sale is printed instead of the date

    // ---- the parties as the printouts read their rows; none when no row is chosen ----
    std::optional<PartyFields> seller;
    std::optional<PartyFields> customer;

    // ---- lines and totals per rate, in their order ----
    QVector<InvoiceLine> lines;
    QVector<RateRow> rates;

    // ---- totals and texts as the window shows them ----
    QString netTotal;
    QString vatTotal;
    QString grossTotal;
    QString inWords;
    QString extraText; // "Dodatkowy tekst"
    QString order;
    QString shipping;
    QString remarks;
    // The percentage the lines were priced at; none without a discount.
    std::optional<QString> discount;
};

// The party's row as the printouts read it; none for no row, or for a row
// that is gone.
std::optional<PartyFields> printedParty(Party party, std::optional<int> number);

// Every row of a rate table in its order, read without moving its cursor.
QVector<RateRow> readRates(tv::Table& rates);

// The discount the invoice's lines were priced at: the percentage of a
// checked discount box when it reads as a number. A box left unchecked, or a
// percentage that is no number (the lines then kept their prices), gives none.
std::optional<QString> appliedDiscount(bool checked, const QString& percentage);

} // namespace invoicing
