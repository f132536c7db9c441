// The calculation document: the sheet's texts by the names the printout's
// design gives them, and the paper lines read without moving a cursor.

#include <gtest/gtest.h>

#include "costing/rules/calculation_document.h"
#include "platform/errors.h"
#include "platform/table.h"
#include "support/test_env.h"

using costing::CalculationDocument;
using costing::PaperLine;

TEST(CalculationDocument, NamesEveryFieldAsTheSheetDoes) {
    CalculationDocument c;
    // Edit texts are stored at indexes 1 through kEditCount, so index n matches the sheet name
    // EditN.
    for (int n = 1; n <= CalculationDocument::kEditCount; ++n)
        c.edits[size_t(n)] = QStringLiteral("pole %1").arg(n);
    for (int n = 1; n <= CalculationDocument::kListCount; ++n)
        c.lists[size_t(n)] = QStringLiteral("lista %1").arg(n);
    c.format = "B5";

    const struct {
        const char* name;
        const char* text;
    } known[] = {{"Edit1", "pole 1"},      {"Edit10", "pole 10"},    {"Edit79", "pole 79"},
                 {"ComboBox1", "lista 1"}, {"ComboBox7", "lista 7"}, {"DBLookupComboBox1", "B5"}};
    for (const auto& k : known)
        EXPECT_EQ(c.text(QString::fromLatin1(k.name)), QString::fromUtf8(k.text)) << k.name;

    // Rejected are a zero or too-high number, a bare prefix, a leading zero, trailing characters,
    // lowercase, a second lookup combo, an unknown field and the empty name.
    for (const char* name : {"Edit0", "Edit80", "Edit", "Edit01", "Edit1x", "edit1", "ComboBox0", "ComboBox8",
                             "DBLookupComboBox2", "Label17", ""}) {
        try {
            c.text(QString::fromLatin1(name));
            ADD_FAILURE() << "no error for " << name;
        } catch (const tv::Error& e) {
            // The error names the field exactly as asked, including the empty name.
            EXPECT_EQ(e.message(), QStringLiteral("Brak pola arkusza: %1").arg(QString::fromLatin1(name)));
        }
    }
}

TEST(CalculationDocument, PaperLinesAreEveryRowInOrderAndTheCursorStays) {
    tvtest::WorkingFolder folder;
    tv::Table papkol(QStringLiteral("papkol.db"));
    papkol.open();
    // Rows leave optional fields unposted (sheets in the third, grammage and cost in the second),
    // so these must read back as nullopt, while zero must stay zero.
    const QVector<PaperLine> lines = {{"A4", 1000, "Kreda", "4+4", 130, 245.5},
                                      {"B1", 2.5, "Offset", "1+0", std::nullopt, std::nullopt},
                                      {"", std::nullopt, "", "", 80, 0}};
    for (const PaperLine& l : lines) {
        papkol.append();
        papkol.fieldByName("Format").setAsString(l.format);
        if (l.sheets) papkol.fieldByName("Ilosc").setAsFloat(*l.sheets);
        papkol.fieldByName("Rodzpap").setAsString(l.kind);
        papkol.fieldByName("Kolor").setAsString(l.colours);
        if (l.grammage) papkol.fieldByName("Gramatura").setAsFloat(*l.grammage);
        if (l.cost) papkol.fieldByName("Koszt").setAsFloat(*l.cost);
        papkol.post();
    }
    // The cursor is put on the second row before reading, so the check below shows that
    // readPaperLines returns it there; recNo counts from 1.
    papkol.first();
    papkol.next();

    EXPECT_EQ(costing::readPaperLines(papkol), lines);
    EXPECT_EQ(papkol.recNo(), 2);
    // With no rows left, the read gives an empty list rather than failing.
    papkol.emptyTable();
    EXPECT_TRUE(costing::readPaperLines(papkol).isEmpty());
}
