// The per-rate rule and the rate codes, as the sheet and the invoice share
// them; no application object exists in these tests.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "costing/rules/vat_rates.h"
#include "platform/errors.h"
#include "platform/table.h"
#include "support/rows.h"
#include "support/test_env.h"

using costing::lineVatRate;
using costing::rebuildRateTable;
using costing::vatRate;

// Asserts the suite's premise: the rate functions and the table rebuild below run with no
// QCoreApplication instance, so none of them may need one.
TEST(VatRates, RunWithoutAnApplicationObject) {
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

// vatRate accepts only a number or "zw." and throws tv::EConvertError on an empty code and on
// "zw". lineVatRate also takes "zw" and the empty code, each as rate 0. A decimal comma reads
// "7,5" as 7.5.
TEST(VatRates, CodesOfTheListsAndOfInvoiceLines) {
    EXPECT_EQ(vatRate("22"), 22.0);
    EXPECT_EQ(vatRate("zw."), 0.0);
    EXPECT_EQ(vatRate("7,5"), 7.5);
    EXPECT_THROW(vatRate(""), tv::EConvertError);
    EXPECT_THROW(vatRate("zw"), tv::EConvertError);

    const struct {
        const char* code;
        double rate;
        bool valid;
    } lines[] = {{"22", 22, true},   {"zw.", 0, true},  {"zw", 0, true},  {"", 0, true},
                 {"7,5", 7.5, true}, {"VAT", 0, false}, {"2 2", 0, false}};
    // isValidLineRate must agree with lineVatRate for each code. An accepted code converts to its
    // listed rate, and a rejected one makes lineVatRate throw, so a caller may check first and
    // then convert without catching.
    for (const auto& c : lines) {
        EXPECT_EQ(costing::isValidLineRate(c.code), c.valid) << c.code;
        if (c.valid)
            EXPECT_EQ(lineVatRate(c.code), c.rate) << c.code;
        else
            EXPECT_THROW(lineVatRate(c.code), tv::EConvertError) << c.code;
    }
}

// A valid number has no sign, exponent or space, and at most one comma with digits on both sides.
// It lies from 0 to 100 inclusive, and a leading zero as in "07" passes. "-0" fails on its sign
// alone. The exempt codes match case for case, so "ZW" fails.
TEST(VatRates, AnInvoiceLineRateIsExemptOrANumberFromZeroToAHundred) {
    const struct {
        const char* code;
        bool valid;
    } codes[] = {
        {"0", true},    {"7", true},     {"07", true},   {"22", true},   {"100", true},  {"7,5", true},
        {"0,5", true},  {"100,0", true}, {"zw", true},   {"zw.", true},  {"", true},     {"-1", false},
        {"-0", false},  {"+7", false},   {"1e3", false}, {"1e1", false}, {"101", false}, {"100,5", false},
        {"7.5", false}, {",5", false},   {"7,", false},  {" 7", false},  {"7 ", false},  {"7,5,1", false},
        {"VAT", false}, {"ZW", false},
    };
    for (const auto& c : codes)
        EXPECT_EQ(costing::isValidLineRate(c.code), c.valid) << c.code;
    // In regional settings with a decimal point, the point is the separator.
    tvtest::usePolishSettings(u'.');
    // With '.' as the decimal separator "7.5" passes and "7,5" fails, so the separator comes from
    // the regional settings and is not fixed to a comma.
    EXPECT_TRUE(costing::isValidLineRate("7.5"));
    EXPECT_FALSE(costing::isValidLineRate("7,5"));
    // Called without a separator, this puts back the settings that the other tests expect.
    tvtest::usePolishSettings();
}

namespace {

// One invoice line as the fixture appends it: its VAT code, net amount and VAT amount.
struct Line {
    const char* vat;
    double net;
    double vatAmount;
};

class RateTable : public ::testing::Test {
protected:
    // The folder is declared before the tables, and members are built in declaration order, so the
    // working folder exists when the two tables are constructed.
    tvtest::WorkingFolder folder;
    tv::Table lines{QStringLiteral("pozycje.db")};
    tv::Table rates{QStringLiteral("stawkiVAT.db")};

    void SetUp() override {
        lines.open();
        rates.open();
    }

    // Appends the given lines and runs rebuildRateTable inside a database transaction, returning
    // its totals. rateOf lets a test choose the rate rule and defaults to the invoice-line one.
    costing::RateTotals rebuild(std::initializer_list<Line> given,
                                double (*rateOf)(const QString&) = lineVatRate) {
        for (const Line& line : given) {
            lines.append();
            // Every appended line gets Lp 99, so a test can see the rebuild number the lines
            // afresh.
            lines.fieldByName("Lp").setAsInteger(99);
            lines.fieldByName("VAT").setAsString(line.vat);
            lines.fieldByName("Netto").setAsFloat(line.net);
            lines.fieldByName("KwotaVAT").setAsFloat(line.vatAmount);
            lines.post();
        }
        costing::RateTotals totals;
        tv::Database::instance().transaction([&] { totals = rebuildRateTable(lines, rates, rateOf); });
        return totals;
    }

    QStringList rows() { return tvtest::rateRows(rates); }
};

} // namespace

// Two lines of net 0.03 at 22% have VAT 0.0066 each. The rule takes 22% of the summed net 0.06,
// which is 0.0132, rounded to 0.01, so gross is 0.07. The totals in units show that 600 units
// stand for 0.06.
TEST_F(RateTable, SeveralLinesOfARateTakeTheVatOfTheirSummedNet) {
    const costing::RateTotals totals = rebuild({{"22", 0.03, 0.0066}, {"22", 0.03, 0.0066}});
    EXPECT_EQ(rows(), QStringList{"22 0,06 0,01 0,07"});
    EXPECT_EQ(totals.net, tv::Currency::fromUnits(600));
    EXPECT_EQ(totals.vat, tv::Currency::fromUnits(100));
    EXPECT_EQ(totals.gross, tv::Currency::fromUnits(700));
}

// Rows follow first appearance: 22, then 7, then "zw.". The 22 row sums nets 100 and 50 with VAT
// 22 and 11. Gross is 183 + 10.7 + 5 = 198.70, written as 19870/100. The lines end up numbered 1
// to 4.
TEST_F(RateTable, RatesInTheOrderTheyFirstAppearAndLinesRenumbered) {
    const costing::RateTotals totals =
        rebuild({{"22", 100, 22}, {"7", 10, 0.7}, {"22", 50, 11}, {"zw.", 5, 0}});
    EXPECT_EQ(rows(), (QStringList{"22 150 33 183", "7 10 0,7 10,7", "zw. 5 0 5"}));
    EXPECT_EQ(totals.gross, tv::Currency::fromInt(19870) / tv::Currency::fromInt(100));
    int lp = 0;
    for (lines.first(); !lines.eof(); lines.next())
        EXPECT_EQ(lines.fieldByName("Lp").asInteger(), ++lp);
}

TEST_F(RateTable, AnEmptyRateOfSeveralLinesCountsAsExemptOnInvoiceLines) {
    // Both empty codes merge into one row whose code is empty, so the row text begins with the
    // separating space.
    rebuild({{"", 10, 0}, {"", 5, 0}});
    EXPECT_EQ(rows(), QStringList{" 15 0 15"});
}

TEST_F(RateTable, NoLinesGiveNoRowsAndZeroTotals) {
    const costing::RateTotals totals = rebuild({});
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(totals.gross, tv::Currency());
}

// The rate rows are written over in place: a rebuild over the same lines
// writes nothing at all, and rows no longer wanted go from the end.
TEST_F(RateTable, ARebuildOverTheSameLinesWritesNothing) {
    rebuild({{"22", 100, 22}, {"7", 10, 0.7}, {"zw.", 5, 0}});
    // The change stamp is taken after the first rebuild. An unchanged stamp after the second
    // rebuild shows that neither a rate row nor a line number was written.
    const tv::Database::ChangeStamp before = tv::Database::instance().changeStamp();
    tv::Database::instance().transaction([&] { rebuildRateTable(lines, rates, lineVatRate); });
    EXPECT_EQ(tv::Database::instance().changeStamp(), before);
    EXPECT_EQ(rows(), (QStringList{"22 100 22 122", "7 10 0,7 10,7", "zw. 5 0 5"}));
}

TEST_F(RateTable, RowsOfRatesGoneAreDeletedAndOtherViewsReadTheRewrite) {
    rebuild({{"22", 100, 22}, {"7", 10, 0.7}, {"zw.", 5, 0}});
    // A second, independent view of the rate table. It must read the rows as rewritten, not as
    // they stood when it was opened.
    tv::Table other(QStringLiteral("stawkiVAT.db"));
    other.open();
    ASSERT_EQ(other.recordCount(), 3);
    lines.first();
    lines.remove(); // the 22 line: 7 comes first now
    lines.edit();
    lines.fieldByName("Netto").setAsFloat(20);
    lines.post();
    tv::Database::instance().transaction([&] { rebuildRateTable(lines, rates, lineVatRate); });
    EXPECT_EQ(rows(), (QStringList{"7 20 0,7 20,7", "zw. 5 0 5"}));
    QStringList seen;
    for (other.first(); !other.eof(); other.next())
        seen << other.fieldByName("VAT").asString() + u' ' + other.fieldByName("Netto").asString();
    EXPECT_EQ(seen, (QStringList{"7 20", "zw. 5"}));
}

// A line its caller says stands, and that carries its number already, is not
// put into edit: no post runs for it. Any other line is posted as always
// (below, the last line lost its number).
TEST_F(RateTable, ALineThatStandsAndIsNumberedIsLeftAsItIs) {
    rebuild({{"22", 100, 22}, {"7", 10, 0.7}});
    int posts = 0;
    lines.afterPost = [&](tv::Table&) { ++posts; };
    // A numbered line that stands gets no post. A line that does not stand is always posted. An
    // unnumbered line that stands is posted only for its number, which gives one post when only
    // the last line lost its number.
    const struct {
        bool numbered;
        bool stands;
        int posts;
    } cases[] = {{true, true, 0}, {true, false, 2}, {false, true, 1}, {false, false, 2}};
    for (const auto& c : cases) {
        // The previous rebuild numbered the last line back to 2, so each unnumbered case sets it
        // to 40 again before the rebuild.
        if (!c.numbered) {
            lines.last();
            lines.edit();
            lines.fieldByName("Lp").setAsInteger(40);
            lines.post();
        }
        posts = 0;
        auto stands = [&](tv::Table&) { return c.stands; };
        tv::Database::instance().transaction([&] { rebuildRateTable(lines, rates, lineVatRate, stands); });
        EXPECT_EQ(posts, c.posts) << c.numbered << c.stands;
        EXPECT_EQ(rows(), (QStringList{"22 100 22 122", "7 10 0,7 10,7"}));
    }
}
