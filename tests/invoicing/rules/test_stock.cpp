// Stock of the stock version: the picker's goods, the deduction of a saved
// invoice and its record over save and re-save.

#include <gtest/gtest.h>

#include <optional>

#include <QMap>

#include "invoicing/rules/stock.h"
#include "platform/table.h"
#include "support/test_env.h"

using invoicing::StockLine;

namespace {

struct Goods {
    const char* name;
    std::optional<double> stock;
    const char* id = "";
    int nr = 0;
};

class Stock : public ::testing::Test {
protected:
    tvtest::WorkingFolder folder;

    // Appends and posts one towary.DB record per entry. An entry whose nr is 0 takes its 1-based
    // position in the list, so {"Towar", …}, {"Towar dłuższy", 50} get Nr 1 and 2. The counter
    // advances even past entries with an explicit nr.
    void addGoods(std::initializer_list<Goods> goods) {
        tv::Table table(QStringLiteral("towary.DB"));
        table.open();
        int nr = 1;
        for (const Goods& g : goods) {
            table.append();
            table.fieldByName("Nazwa").setAsString(QString::fromUtf8(g.name));
            table.fieldByName("Nr").setAsInteger(g.nr ? g.nr : nr);
            // A missing stock leaves Magazyn unset. The picker test expects such goods ("Ołówek")
            // to be offered outside the stock version but not in it.
            if (g.stock) table.fieldByName("Magazyn").setAsFloat(*g.stock);
            table.fieldByName("Id").setAsString(QString::fromUtf8(g.id));
            table.post();
            ++nr;
        }
    }

    // Every goods name with its stock, read afresh.
    static QMap<QString, double> stock() {
        tv::Table table(QStringLiteral("towary.DB"));
        table.open();
        QMap<QString, double> result;
        // The key joins name and Nr, so goods that share a name but differ in Nr (as in the finder
        // test) stay separate entries.
        for (table.first(); !table.eof(); table.next())
            result.insert(table.fieldByName("Nazwa").asString() + "#" + table.fieldByName("Nr").asString(),
                          table.fieldByName("Magazyn").asFloat());
        return result;
    }

    // Returns -999 when no goods has that name and Nr, which keeps a missing row apart from a
    // stock of zero. The default nr 1 matches the first goods that addGoods appends.
    static double stockOf(const QString& name, int nr = 1) {
        return stock().value(name + "#" + QString::number(nr), -999);
    }

    // The invoice's stock record as a name→quantity map. Tests compare whole maps, so an empty map
    // means the invoice keeps no record rows at all.
    static QMap<QString, double> record(const QString& number) {
        QMap<QString, double> result;
        for (const StockLine& line : invoicing::stockRecord(number))
            result.insert(line.name, line.quantity);
        return result;
    }
};

// ---- the picker ------------------------------------------------------------------

TEST(StockPicker, WholeStockAboveZeroRoundingHalvesToEven) {
    // A goods is offered when its stock rounds to a whole number above zero, with halves going to
    // even. So 0.5 rounds to 0 and is refused, 0.6 rounds to 1, and 1.5 and 2.5 both round to 2.
    // Negative stocks are never offered.
    const struct {
        double stock;
        bool offered;
    } cases[] = {{0, false},  {0.4, false}, {0.5, false}, {0.6, true},  {1, true},
                 {1.5, true}, {2.5, true},  {-3, false},  {-0.6, false}};
    for (const auto& c : cases)
        EXPECT_EQ(invoicing::offeredInStock(c.stock), c.offered) << c.stock;
}

TEST_F(Stock, PickerOffersIdsInOrderAndOnlyGoodsInStockInTheStockVersion) {
    addGoods({{"Papier", 0.4, "PAP"},
              {"Koperta", 0.6, "KOP"},
              {"Ołówek", std::nullopt, "OLO"},
              {"Zeszyt", 12, "ZES"},
              {"Bez identyfikatora", 5, ""},
              {"ćwiartka", 3, "ĆWI"}});
    // Goods with an empty Id are left out of both lists. The expected order puts "ĆWI" before
    // "KOP", which a plain code-point comparison would not give. In the stock version 0.4 and the
    // unset stock drop out, while 0.6, 12 and 3 stay.
    EXPECT_EQ(invoicing::goodsPickerIds(false), QStringList({"ĆWI", "KOP", "OLO", "PAP", "ZES"}));
    EXPECT_EQ(invoicing::goodsPickerIds(true), QStringList({"ĆWI", "KOP", "ZES"}));
}

TEST_F(Stock, FindsGoodsByExactNameAndIdByCaseSensitivePrefix) {
    addGoods({{"Papier A4", 10, "PA4", 7}, {"Papier", 3, "pap", 9}, {"Papier", 4, "PX", 2}});
    // The name must match whole and with its case. Of the two "Papier" rows (Nr 9 with stock 3, Nr
    // 2 with stock 4), the one with Nr 2 wins.
    auto exact = invoicing::findGoodsByName("Papier");
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->stock, 4); // the first of the two in key order (Nr 2)
    EXPECT_FALSE(invoicing::findGoodsByName("Papie"));
    EXPECT_FALSE(invoicing::findGoodsByName("papier"));
    EXPECT_FALSE(invoicing::findGoodsByName(""));

    // "P" matches the Ids PA4 (Nr 7) and PX (Nr 2), and the lower Nr is returned. "pa" matches
    // only "pap" (Nr 9), and "Pa" matches nothing, because the prefix compare keeps case.
    auto byId = invoicing::findGoodsByIdPrefix("P");
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->name, "Papier");
    EXPECT_EQ(byId->number.toInt(), 2);
    byId = invoicing::findGoodsByIdPrefix("PA");
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->name, "Papier A4");
    byId = invoicing::findGoodsByIdPrefix("pa");
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->number.toInt(), 9);
    EXPECT_FALSE(invoicing::findGoodsByIdPrefix("Pa"));
    EXPECT_TRUE(invoicing::findGoodsByIdPrefix(""));
    // An empty picker text stands on the first goods, with an Id or without.
    addGoods({{"Arkusz", 1, "", 1}});
    // Arkusz takes Nr 1, the lowest key, so an empty prefix now stands on it even though its Id is
    // empty.
    EXPECT_EQ(invoicing::findGoodsByIdPrefix("")->name, "Arkusz");
}

// ---- one save --------------------------------------------------------------------

struct DeductionCase {
    const char* name;
    // The stock given to "Towar" before the save; the stock it must hold afterwards; the number of
    // shortage messages expected; and the quantity recorded for it.
    double stock;
    QVector<std::pair<const char*, double>> lines;
    double expectedStock;
    int messages;
    double recorded;
};

class Deduction : public Stock, public ::testing::WithParamInterface<DeductionCase> {};

TEST_P(Deduction, OneSave) {
    const DeductionCase& c = GetParam();
    // "Towar dłuższy" (Nr 2) begins with "Towar", so its untouched 50 shows that lines match goods
    // by whole name only.
    addGoods({{"Towar", c.stock}, {"Towar dłuższy", 50}});
    QVector<StockLine> lines;
    for (const auto& [name, quantity] : c.lines)
        lines.append({QString::fromUtf8(name), quantity});

    const QStringList messages = invoicing::deductInvoiceStock("1/2024", lines);

    EXPECT_DOUBLE_EQ(stockOf("Towar"), c.expectedStock);
    EXPECT_DOUBLE_EQ(stockOf("Towar dłuższy", 2), 50);
    EXPECT_EQ(messages.size(), c.messages);
    for (const QString& m : messages)
        EXPECT_EQ(m, "W magazynie brakuje produktu Towar");
    // What was taken is the difference of two rounded stocks.
    EXPECT_NEAR(record("1/2024").value("Towar"), c.recorded, 1e-9);
}

const DeductionCase kDeductions[] = {
    {"PartOfTheStock", 10, {{"Towar", 3.3}}, 6.7, 0, 3.3},
    {"ShortageTakesWhatThereIs", 2, {{"Towar", 5}}, 0, 1, 2},
    {"TwoLinesOfOneGoodsOnePerShortLine", 6, {{"Towar", 4}, {"Towar", 4}}, 0, 1, 6},
    {"EveryUncoveredLineIsReported", 6, {{"Towar", 4}, {"Towar", 4}, {"Towar", 1}}, 0, 2, 6},
    {"AllOfIt", 4, {{"Towar", 4}}, 0, 0, 4},
    {"PrefixOfANameIsNoMatch", 10, {{"Tow", 3}}, 10, 0, 0},
    {"CostingLinesChangeNothing", 10, {{"Druk ulotek A4", 1}, {"", 2}}, 10, 0, 0},
    {"EmptyStockIsAShortage", 0, {{"Towar", 1}}, 0, 1, 0},
    {"RoundedToTwoDecimals", 10, {{"Towar", 0.125}}, 9.88, 0, 0.12},
    {"ShortageOnANegativeStockLeavesNone", -2, {{"Towar", 1}}, 0, 1, 0},
    // 9.996 - 0.001 rounds up to 10: a sale never adds to the stock.
    {"RoundingNeverAddsToTheStock", 9.996, {{"Towar", 0.001}}, 9.996, 0, 0},
    // 0.1 + 0.2 comes out a hair above 0.3 in binary: still the whole stock, no shortage.
    {"DecimalsThatAddUpToTheStock", 0.3, {{"Towar", 0.1}, {"Towar", 0.2}}, 0, 0, 0.3},
};

// gtest requires test names that are unique and made only of letters, digits and underscores, so
// every case name must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, Deduction, ::testing::ValuesIn(kDeductions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stock, ShortageMessagesFollowTheLineOrder) {
    addGoods({{"A", 1}, {"B", 1}});
    // B needs 2 but has 1, so it is short and B drops to 0. The first A is covered, and the second
    // A meets a stock of 0. The last B meets 0 again. That gives three messages in line order: B,
    // A, B.
    const QStringList messages =
        invoicing::deductInvoiceStock("1", {{"B", 2}, {"A", 1}, {"A", 1}, {"B", 0.5}});
    EXPECT_EQ(messages, QStringList({"W magazynie brakuje produktu B", "W magazynie brakuje produktu A",
                                     "W magazynie brakuje produktu B"}));
}

// ---- save and save again ---------------------------------------------------------

struct ResaveCase {
    const char* name;
    double stock;
    double first;
    std::optional<double> second; // none: the line is gone from the invoice
    // Applied with an SQL update between the two saves.
    double restockedBetween;      // added to the stock between the saves
    double expectedStock;
    int secondMessages;
};

class Resave : public Stock, public ::testing::WithParamInterface<ResaveCase> {};

// The second save under the same number moves only the difference between its lines and what the
// first save recorded.
TEST_P(Resave, OnlyTheDifferenceMoves) {
    const ResaveCase& c = GetParam();
    addGoods({{"Towar", c.stock}});
    invoicing::deductInvoiceStock("FV/1", {{"Towar", c.first}});
    // The update raises Magazyn on every row of towary, and Towar is the only goods here.
    if (c.restockedBetween != 0)
        tv::Query::exec("update towary set Magazyn = Magazyn + ?1", {c.restockedBetween});

    QVector<StockLine> lines;
    // With no second quantity the line list stays empty, so the invoice is saved again without any
    // lines.
    if (c.second) lines.append({"Towar", *c.second});
    const QStringList messages = invoicing::deductInvoiceStock("FV/1", lines);

    EXPECT_DOUBLE_EQ(stockOf("Towar"), c.expectedStock);
    EXPECT_EQ(messages.size(), c.secondMessages);
}

// After a shortage the record holds only what was taken. Stock 2 against a line of 5 records 2 and
// leaves 0. Adding 10 gives 10, and saving 5 again takes 5 − 2 = 3, leaving 7. Without the restock
// the missing 3 is short again.
const ResaveCase kResaves[] = {
    {"SameQuantitiesDeductNothingMore", 10, 3, 3, 0, 7, 0},
    {"MoreDeductsTheDifference", 10, 3, 5, 0, 5, 0},
    {"LessGivesBack", 10, 3, 1, 0, 9, 0},
    {"LineRemovedGivesAllBack", 10, 3, std::nullopt, 0, 10, 0},
    {"ZeroQuantityGivesAllBack", 10, 3, 0, 0, 10, 0},
    {"AfterAShortageOnlyWhatWasTakenComesBack", 2, 5, std::nullopt, 0, 2, 0},
    {"AfterAShortageARestockCoversTheRest", 2, 5, 5, 10, 7, 0},
    {"AfterAShortageStillShort", 2, 5, 5, 0, 0, 1},
    {"UsedUpSavedAgainIsNoShortage", 5, 5, 5, 0, 0, 0},
    {"RoundedTakeSavedAgainStays", 10, 0.125, 0.125, 0, 9.88, 0},
    {"RoundedTakeComesBackWhole", 10, 0.125, 0, 0, 10, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, Resave, ::testing::ValuesIn(kResaves),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever the rounding of the stock, what the invoice took and what the
// stock holds add up to the stock before it, and saving the same quantity
// again moves nothing.
TEST_F(Stock, RoundingNeitherLosesNorNibblesStock) {
    addGoods({{"Towar", 10}});
    // The quantities are chosen so the rounding to two decimals falls on halves and on inexact
    // binary decimals. The last one, 0.0, gives everything back.
    for (const double quantity : {0.125, 0.115, 0.3333, 0.005, 1.005, 2.675, 0.0}) {
        invoicing::deductInvoiceStock("FV/1", {{"Towar", quantity}});
        const double stock = stockOf("Towar");
        EXPECT_NEAR(stock + record("FV/1").value("Towar"), 10, 1e-9) << quantity;
        for (int again = 0; again < 3; ++again) {
            invoicing::deductInvoiceStock("FV/1", {{"Towar", quantity}});
            // The exact compare demands a bit-identical stock after each repeat, not merely a
            // close one.
            EXPECT_EQ(stockOf("Towar"), stock) << quantity;
        }
    }
    EXPECT_EQ(stockOf("Towar"), 10);
    // Saving a quantity of zero leaves no record row at all.
    EXPECT_TRUE(record("FV/1").isEmpty());
}

TEST_F(Stock, InvoicesKeepRecordsOfTheirOwn) {
    addGoods({{"A", 10}, {"B", 10}});
    invoicing::deductInvoiceStock("1", {{"A", 2}, {"B", 1}});
    invoicing::deductInvoiceStock("2", {{"A", 3}});
    // Saving invoice 1 again without B returns B's 1, and A's unchanged 2 moves nothing. A ends at
    // 10 − 2 − 3 = 5.
    invoicing::deductInvoiceStock("1", {{"A", 2}}); // B left invoice 1
    EXPECT_DOUBLE_EQ(stockOf("A"), 5);
    EXPECT_DOUBLE_EQ(stockOf("B", 2), 10);
    EXPECT_EQ(record("1"), (QMap<QString, double>{{"A", 2}}));
    EXPECT_EQ(record("2"), (QMap<QString, double>{{"A", 3}}));
}

TEST_F(Stock, DroppedRecordGivesNothingBackAndMovedRecordFollowsTheNumber) {
    addGoods({{"A", 10}});
    invoicing::deductInvoiceStock("1", {{"A", 2}});
    invoicing::deductInvoiceStock("2", {{"A", 3}});
    // Dropping the record deletes its rows without returning stock, so A stays at 5.
    invoicing::dropStockRecord("1");
    EXPECT_DOUBLE_EQ(stockOf("A"), 5);
    EXPECT_TRUE(record("1").isEmpty());

    // A record left under the new number is replaced by the moved one.
    tv::Query::exec("insert into rozchody (Nr_faktury, Nazwa, Ilosc) values ('7', 'A', 4)");
    // The stray row for "7" holds 4 but is replaced rather than added to, so the record reads 3.
    invoicing::moveStockRecord("2", "7");
    EXPECT_TRUE(record("2").isEmpty());
    EXPECT_EQ(record("7"), (QMap<QString, double>{{"A", 3}}));
    // Saved again under its new number, the invoice deducts nothing more.
    invoicing::deductInvoiceStock("7", {{"A", 3}});
    EXPECT_DOUBLE_EQ(stockOf("A"), 5);
}

TEST_F(Stock, GoodsDeletedSinceTheSaveKeepTheirRecord) {
    addGoods({{"A", 10}, {"B", 10}});
    invoicing::deductInvoiceStock("1", {{"A", 2}, {"B", 2}});
    tv::Query::exec("delete from towary where Nazwa = 'B'");
    // B no longer exists among the goods, so its recorded 2 is kept rather than given back. A's
    // drop from 2 to 1 returns 1, leaving 9.
    invoicing::deductInvoiceStock("1", {{"A", 1}});
    EXPECT_DOUBLE_EQ(stockOf("A"), 9);
    EXPECT_EQ(record("1"), (QMap<QString, double>{{"A", 1}, {"B", 2}}));
}

// What an earlier save took covers the lines first, in line order: only the
// line that needs more than that and the stock together is short.
TEST_F(Stock, LinesCoveredByTheRecordAreNotShort) {
    addGoods({{"A", 5}});
    ASSERT_TRUE(invoicing::deductInvoiceStock("1", {{"A", 5}}).isEmpty());
    ASSERT_DOUBLE_EQ(stockOf("A"), 0);
    EXPECT_TRUE(invoicing::deductInvoiceStock("1", {{"A", 2}, {"A", 3}}).isEmpty());
    EXPECT_EQ(invoicing::deductInvoiceStock("1", {{"A", 2}, {"A", 3}, {"A", 1}}),
              QStringList({"W magazynie brakuje produktu A"}));
    EXPECT_DOUBLE_EQ(stockOf("A"), 0);
    EXPECT_EQ(record("1"), (QMap<QString, double>{{"A", 5}}));
}

TEST_F(Stock, AFailureLeavesStockAndRecordAsTheyWere) {
    addGoods({{"A", 10}});
    invoicing::deductInvoiceStock("1", {{"A", 2}});
    // The deduction runs inside a transaction that then throws. Stock and record end as the first
    // save left them, so the deduction's writes belong to the surrounding transaction.
    EXPECT_THROW(tv::Database::instance().transaction([&] {
        invoicing::deductInvoiceStock("1", {{"A", 5}});
        throw tv::EDatabaseError("zapis faktury nie powiódł się");
    }),
                 tv::EDatabaseError);
    EXPECT_DOUBLE_EQ(stockOf("A"), 8);
    EXPECT_EQ(record("1"), (QMap<QString, double>{{"A", 2}}));
}

} // namespace
