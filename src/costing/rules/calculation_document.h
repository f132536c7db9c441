#pragma once

#include <array>
#include <optional>

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVector>

namespace tv {
class Table;
}

// The priced job as the calculation printout shows it: a value taken whole
// from the costing sheet just before a preview or print, so that the
// printout reads nothing but this value.
namespace costing {

// One paper and colour line, field for field as the paper table holds it; an
// empty field has no value.
struct PaperLine {
    QString format;                 // Format
    std::optional<double> sheets;   // Ilosc
    QString kind;                   // Rodzpap
    QString colours;                // Kolor
    std::optional<double> grammage; // Gramatura
    std::optional<double> cost;     // Koszt
    bool operator==(const PaperLine&) const = default;
};

struct CalculationDocument {
    static constexpr int kEditCount = 79; // Edit1 to Edit79: there is no Edit80
    static constexpr int kListCount = 7;  // ComboBox1 to ComboBox7

    QDate printDate;  // the day of the printout
    QString customer; // the customer's name as printed
    QString format;   // the paper format chosen
    QDate completion; // "Termin wykonania"
    // The sheet's texts by the number the sheet gives each field, as the
    // printout's design names them: edits[n] is Edit<n>, lists[n] is
    // ComboBox<n>; slot 0 is unused.
    std::array<QString, kEditCount + 1> edits;
    std::array<QString, kListCount + 1> lists;
    QVector<PaperLine> paper;

    // A field's text by the sheet's name for it: "Edit10", "ComboBox4", or
    // "DBLookupComboBox1" for the format. Raises tv::Error for a name the
    // sheet has no field of.
    QString text(QStringView name) const;
};

// Every line of a paper table in its order, read without moving its cursor.
QVector<PaperLine> readPaperLines(tv::Table& lines);

} // namespace costing
