// The calculation printout filled from a calculation document built by hand:
// no sheet exists in these tests, so a printout that reached for it would
// fail them.

#include <gtest/gtest.h>

#include "costing/reports/calculation_report.h"
#include "costing/rules/calculation_document.h"
#include "platform/convert.h"
#include "platform/report/layout.h"

using namespace tv::report;
using costing::CalculationDocument;

namespace {

// Joins with newlines the texts of every Text item the layout names after the element. A wrapped
// label comes back as one string, and a missing label gives an empty one.
QString textOf(const LaidOutPage& page, const char* name) {
    QStringList lines;
    for (const LaidOutItem* item : page.itemsNamed(QString::fromLatin1(name)))
        if (item->kind == LaidOutItem::Kind::Text) lines << item->text;
    return lines.join(u'\n');
}

// Collects the text of every item with the name, of any kind, in layout order. The detail band
// repeats once per paper line, so the list has one entry per printed line.
QStringList column(const LaidOutPage& page, const char* name) {
    QStringList texts;
    for (const LaidOutItem* item : page.itemsNamed(QString::fromLatin1(name)))
        texts << item->text;
    return texts;
}

// Every field holds a text of its own ("10,5" in Edit10), the lists and the
// texts printed whole hold words.
CalculationDocument calculation() {
    CalculationDocument c;
    // The printout's own date comes from the document here, so QRLabel122 reads "3.06.2024"
    // whatever the day.
    c.printDate = QDate(2024, 6, 3);
    c.completion = QDate(2024, 6, 14);
    c.customer = "Wydawnictwo Mewa";
    c.format = "B5";
    // edits is indexed from 1 by field number, so Edit10 gets "10,5" and the label joining Edit10
    // to Edit13 reads "10,5 x 11,5 + 12,5 x 13,5".
    for (int n = 1; n <= CalculationDocument::kEditCount; ++n)
        c.edits[size_t(n)] = QStringLiteral("%1,5").arg(n);
    c.edits[1] = "Śpiewnik";
    // With Edit25 and Edit26 empty, the extras line prints only "Koperty", and the extras amount
    // is Edit28's 28,5 alone.
    c.edits[25] = "";
    c.edits[26] = "";
    c.edits[27] = "Koperty";
    c.edits[42] = "";
    c.edits[69] = "Odbiór w piątek";
    // lists follows the combo box numbers, as the labels show, with slot 0 unused. Slots 1 and 6
    // build "VAT 7% do całości", slots 2 to 5 print on their own, and slot 7 is the customer id.
    c.lists = {"", "7", "20", "0", "12", "1 zszywka", "do całości", "MEWA"};
    // The second paper line has no cost, so the Koszt column expects one cell for two lines.
    c.paper = {{"B5", 100, "Offset", "1+1", 80, 45.5}, {"B5", 2.5, "Kreda", "4+4", 130, std::nullopt}};
    return c;
}

} // namespace

TEST(CalculationDocumentPrintout, TheCalculationPrintsTheDocumentAlone) {
    TForm7 printout;
    printout.WypelnijKalkulacje(calculation());
    const QVector<LaidOutPage> pages = layoutReport(printout.QuickRep1);
    ASSERT_EQ(pages.size(), 1);
    const LaidOutPage& page = pages.first();
    const struct {
        const char* label;
        const char* text;
    } shown[] = {
        {"QRLabel122", "3.06.2024"},
        {"QRLabel17", "Wydawnictwo Mewa"},
        {"QRLabel18", "Śpiewnik"},
        {"QRLabel22", "B5"},
        {"QRLabel16", "5,5"},
        {"QRLabel51", "10,5 x 11,5 + 12,5 x 13,5"},
        {"QRLabel54", "22,5 x 23,5"},
        {"QRLabel56", "Koperty"},
        {"QRLabel57", "28,5"},
        {"QRLabel46", "12"},
        {"QRLabel91", "1 zszywka x 75,5 x 77,5"},
        {"QRLabel89", "45,5 x 46,5 x 47,5"},
        {"QRLabel117", "14.06.2024"},
        {"QRLabel119", "0"},
        {"QRLabel128", "20"},
        {"QRLabel126", "7"},
        {"QRLabel110", "68,5"},
        {"QRLabel124", ""},
        {"QRLabel125", "VAT 7% do całości"},
        {"QRLabel132", "Odbiór w piątek"},
    };
    for (const auto& s : shown)
        EXPECT_EQ(textOf(page, s.label), QString::fromUtf8(s.text)) << s.label;

    EXPECT_EQ(column(page, "Format"), (QStringList{"B5", "B5"}));
    EXPECT_EQ(column(page, "Ilosc"), (QStringList{"100", "2,5"}));
    EXPECT_EQ(column(page, "Rodzpap"), (QStringList{"Offset", "Kreda"}));
    EXPECT_EQ(column(page, "Kolor"), (QStringList{"1+1", "4+4"}));
    EXPECT_EQ(column(page, "Gramatura"), (QStringList{"80", "130"}));
    // The cost is compared through the platform's currency format rather than a literal, so the
    // check follows the regional settings.
    EXPECT_EQ(column(page, "Koszt"), QStringList{tv::FormatCurrency(tv::StrToCurr("45,5"))});
}

// A printout filled again shows the new document's paper lines only.
TEST(CalculationDocumentPrintout, TheNextDocumentReplacesTheLastOne) {
    TForm7 printout;
    printout.WypelnijKalkulacje(calculation());
    CalculationDocument next = calculation();
    next.paper.clear();
    next.customer = "MEWA";
    // A non-empty ISSN field gets the "ISSN: " prefix on the second fill, while the cleared paper
    // lines must leave no rows behind from the first.
    next.edits[42] = "1234-5678";
    printout.WypelnijKalkulacje(next);
    const LaidOutPage page = layoutReport(printout.QuickRep1).first();
    for (const char* field : {"Format", "Ilosc", "Koszt"})
        EXPECT_TRUE(column(page, field).isEmpty()) << field;
    EXPECT_EQ(textOf(page, "QRLabel17"), "MEWA");
    EXPECT_EQ(textOf(page, "QRLabel124"), "ISSN: 1234-5678");
}
