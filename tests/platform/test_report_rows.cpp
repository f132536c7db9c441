// A detail band over rows held in memory: the rows print as the same values
// print from a table, and they are the source's own.

#include <gtest/gtest.h>

#include <optional>

#include "platform/convert.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/report/table_source.h"
#include "platform/table.h"
#include "support/test_env.h"

using namespace tv::report;

namespace {

// One in-memory row of the report. An unset optional stands for an empty field, so the third entry
// of kLines is empty in every column.
struct Line {
    std::optional<int> lp;
    QString name;
    std::optional<double> qty;
    QString rate;
    std::optional<double> net;
    std::optional<tv::Currency> gross;
};

// Turns a field name into the value the band prints for this row. Optional numbers are wrapped by
// their kind (whole, number, amount), so an unset one stays empty. Any other name yields a default
// FieldValue, and the second test expects an item bound to such a field to print nothing.
FieldValue lineField(const Line& line, const QString& field) {
    if (field == u"Lp") return FieldValue::whole(line.lp);
    if (field == u"Name") return line.name;
    if (field == u"Qty") return FieldValue::number(line.qty);
    if (field == u"Rate") return line.rate;
    if (field == u"Net") return FieldValue::amount(line.net);
    if (field == u"Gross") return FieldValue::amount(line.gross);
    return {};
}

// Column order: linesReport places the n-th field at x = 110 × n, so Lp is at 0 and Gross at 550.
const QStringList kFields = {"Lp", "Name", "Qty", "Rate", "Net", "Gross"};

// Lines with every kind of value, and an empty one of each.
const QVector<Line> kLines = {
    {1, "Ulotki A5", 1000, "22", 350, tv::Currency::fromUnits(4270000)},
    {2, "Projekt", 2.5, "zw.", 1234.5678, tv::Currency::fromUnits(-2500)},
    {std::nullopt, "", std::nullopt, "", std::nullopt, std::nullopt},
    {4, "Katalog 1/3", 0.125, "7", -0.25, tv::Currency::fromUnits(123456789)},
};

// A report with a detail band of every field and a closing summary.
Report linesReport(std::shared_ptr<DataSource> source) {
    Report report;
    Band& rows = report.addBand(BandType::Detail, 16);
    rows.source = std::move(source);
    double x = 0;
    for (const QString& field : kFields) {
        // The field name serves as the item name, which column() looks up, and as the field the
        // item prints.
        rows.add(dataText(field, field, x, 0));
        x += 110;
    }
    // The summary label is how the tests find where the detail rows end. Its top is compared
    // between the two sources, and it is 0 when no row prints.
    report.addBand(BandType::Summary, 20).add(label("end", "Razem:", 0, 0));
    return report;
}

QStringList column(const LaidOutPage& page, const QString& name) {
    QStringList out;
    // Collects the text of every laid-out item with this name, in the order itemsNamed returns
    // them. An item that printed nothing is not there, so a column can be shorter than kLines.
    for (const LaidOutItem* item : page.itemsNamed(name))
        out << item->text;
    return out;
}

} // namespace

TEST(ReportOverRows, RowsPrintAsTheSameValuesPrintFromATable) {
    tvtest::WorkingFolder folder;
    tv::Table table("lines.db");
    table.open();
    for (const Line& line : kLines) {
        table.append();
        // Unset optionals are skipped rather than written as zero, so a table row is empty where
        // its Line is. The texts are always written, the empty ones as empty strings.
        if (line.lp) table.fieldByName("Lp").setAsInteger(*line.lp);
        table.fieldByName("Name").setAsString(line.name);
        if (line.qty) table.fieldByName("Qty").setAsFloat(*line.qty);
        table.fieldByName("Rate").setAsString(line.rate);
        if (line.net) table.fieldByName("Net").setAsFloat(*line.net);
        if (line.gross) table.fieldByName("Gross").setAsCurrency(*line.gross);
        table.post();
    }

    // The same report is built twice, differing only in its source. The table-backed one gives the
    // expected texts.
    Report fromTable = linesReport(tableSource(table));
    Report fromRows = linesReport(rowSource(kLines, lineField));
    const LaidOutPage expected = layoutReport(fromTable).first();
    const LaidOutPage page = layoutReport(fromRows).first();
    for (const QString& field : kFields) {
        SCOPED_TRACE(field.toStdString());
        EXPECT_EQ(column(page, field), column(expected, field));
    }
    // Three texts for four rows: the empty third row has no Net item. 1234.5678 is rounded to two
    // places and grouped with a no-break space.
    EXPECT_EQ(column(page, "Net"), (QStringList{"350,00 zł", "1\u00A0234,57 zł", "-0,25 zł"}))
        << "amounts in the currency format, an empty one prints nothing";
    EXPECT_EQ(column(page, "Qty"), (QStringList{"1000", "2,5", "0,125"})) << "the shortest general form";
    EXPECT_EQ(column(page, "Rate"), (QStringList{"22", "zw.", "7"}))
        << "a text that reads as a number stays a text";
    // Equal summary tops mean the in-memory rows took up the same height as the table rows.
    EXPECT_EQ(page.itemsNamed("end").first()->rect.top(), expected.itemsNamed("end").first()->rect.top());
}

TEST(ReportOverRows, TheRowsAreTheSourcesOwnAndAnUnknownFieldPrintsNothing) {
    // rowSource gets a copy that is then cleared. The Name column still shows the three non-empty
    // names, so the source holds rows of its own instead of reading this vector.
    QVector<Line> lines = kLines;
    Report report = linesReport(rowSource(lines, lineField));
    lines.clear();
    // Added to the detail band after the report was built, at x = 600 past the last column.
    // lineField has no branch for Opis.
    report.bands().front().add(dataText("Unknown", "Opis", 600, 0));

    const QVector<LaidOutPage> pages = layoutReport(report);
    // Four detail rows and the summary fit on one page.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(column(pages.first(), "Name"), (QStringList{"Ulotki A5", "Projekt", "Katalog 1/3"}));
    EXPECT_TRUE(pages.first().itemsNamed("Unknown").isEmpty());
    // Laid out again, the rows print again from the first.
    EXPECT_EQ(column(layoutReport(report).first(), "Lp"), (QStringList{"1", "2", "4"}));
}

TEST(ReportOverRows, NoRowsPrintNoBand) {
    // An empty vector gives the detail band nothing to repeat.
    Report report = linesReport(rowSource(QVector<Line>(), lineField));
    const QVector<LaidOutPage> pages = layoutReport(report);
    ASSERT_EQ(pages.size(), 1);
    for (const QString& field : kFields)
        EXPECT_TRUE(pages.first().itemsNamed(field).isEmpty()) << field.toStdString();
    // With no detail rows printed, the summary starts at the top of the page.
    EXPECT_EQ(pages.first().itemsNamed("end").first()->rect.top(), 0);
}
