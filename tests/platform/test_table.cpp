// The table cursor: order, filters, editing, events, queries.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include "platform/convert.h"
#include "platform/table.h"
#include "platform/table_files.h"
#include "support/test_env.h"

using tv::Currency;
using tv::Database;
using tv::EDatabaseError;
using tv::Query;
using tv::Table;

namespace {

// Starts at the first row and stops at eof, so the cursor is left past the end. Callers that go on
// editing rely on it still reading the last row there, as TableDelete shows after removing the
// final row.
QStringList column(Table& table, const QString& field) {
    QStringList values;
    table.first();
    while (!table.eof()) {
        values << table.fieldByName(field).asString();
        table.next();
    }
    return values;
}

// The same walk for a query. It reads through first/next/eof just as the Table overload does, so
// one expected list can be checked against both.
QStringList column(Query& query, const QString& field) {
    QStringList values;
    query.first();
    while (!query.eof()) {
        values << query.fieldByName(field).asString();
        query.next();
    }
    return values;
}

// Name is written only for a non-empty firma. Rows added without it keep Name unset, which
// CustomerFilter relies on for its empty-Name row.
void addCustomer(Table& table, const QString& id, int nr, const QString& firma = QString()) {
    table.append();
    table.fieldByName("Code").setAsString(id);
    table.fieldByName("Nr").setAsInteger(nr);
    if (!firma.isEmpty()) table.fieldByName("Name").setAsString(firma);
    table.post();
}

// How many table files the connection reaches at once.
int attachLimit() {
    // A new value of -1 makes sqlite3_limit report the current limit without changing it. This is
    // the number of database files the one connection can have attached beside its main one.
    return sqlite3_limit(Database::instance().handle(), SQLITE_LIMIT_ATTACHED, -1);
}

// Appends and posts a row with only Name set. The other fields stay unset.
void addLine(Table& table, const QString& name) {
    table.append();
    table.fieldByName("Name").setAsString(name);
    table.post();
}

} // namespace

// ---- file names ---------------------------------------------------------------

TEST(TableNames, ExtensionCaseAndOmissionNameOneTable) {
    // Opening lines.DB creates the file, and the row posted there is read back through lines.db.
    // The name's case and extension do not pick a different file. layoutFor answers nullptr for a
    // name it has no layout for, and the Table constructor throws for the same name.
    tvtest::WorkingFolder folder;
    Table costing("lines.DB");
    costing.open();
    addLine(costing, "Przygotowanie");
    Table invoice("lines.db");
    invoice.open();
    EXPECT_EQ(column(invoice, "Name"), QStringList{"Przygotowanie"});
    EXPECT_EQ(tv::layoutFor("LINES"), tv::layoutFor("lines.DB"));
    EXPECT_EQ(tv::layoutFor("nieznana.db"), nullptr);
    EXPECT_THROW(Table("nieznana.db"), EDatabaseError);
}

TEST(TableNames, ExistingFileIsUsedWhateverItsCase) {
    // Opening an empty folder leaves a goods.DB file in it, which the rename below needs. Closing
    // first releases the file before it is renamed.
    QTemporaryDir dir;
    Database::open(dir.path());
    Database::close();
    ASSERT_TRUE(QFile::rename(dir.filePath("goods.DB"), dir.filePath("GOODS.db")));
    Database::open(dir.path());
    // pathFor finds the renamed file by matching names without regard to case. It does not create
    // a second file under the lower-case name.
    EXPECT_EQ(Database::instance().pathFor("goods.db"), dir.filePath("GOODS.db"));
    EXPECT_FALSE(QFile::exists(dir.filePath("goods.DB")));
    Database::close();
}

// ---- key order and the Polish collation --------------------------------------------

// Each list is in the order the tables must give: Polish letters after their
// base letters, case ignored first and lower case first on a tie.
struct CollationCase {
    // name becomes the suffix of the generated test name through the lambda at the end of
    // INSTANTIATE_TEST_SUITE_P.
    const char* name;
    QStringList sorted;
};

class KeyOrder : public ::testing::TestWithParam<CollationCase> {};

TEST_P(KeyOrder, KeyedTableQueryAndFilterShareTheOrder) {
    tvtest::WorkingFolder folder;
    // The parameter's list is the expected key order. It is used both to build the input and to
    // check every read.
    const QStringList sorted = GetParam().sorted;
    Table customers("keyed.db");
    customers.open();
    // Added in reverse, then shuffled a little, so that insertion order cannot pass for key order.
    QStringList added = sorted;
    // Example with four items [a,b,c,d]: reversed gives [d,c,b,a], and swapping items 0 and 2
    // gives [b,c,d,a]. Lists of one or two items are only reversed.
    std::reverse(added.begin(), added.end());
    if (added.size() > 2) added.swapItemsAt(0, added.size() / 2);
    for (int i = 0; i < added.size(); ++i)
        addCustomer(customers, added[i], i + 1);
    EXPECT_EQ(column(customers, "Code"), sorted);
    // Closing and reopening shows the order comes from the stored file, not from the cursor's own
    // memory of the rows.
    customers.close();
    customers.open();
    EXPECT_EQ(column(customers, "Code"), sorted);

    Query query;
    // The SQL order by Code must agree with the table's key order for every case, Polish letters
    // included.
    query.setSql("select Code from keyed order by Code");
    query.open();
    EXPECT_EQ(column(query, "Code"), sorted);

    // ">=" keeps the rows at or after the value in the same order.
    const QString middle = sorted[sorted.size() / 2];
    customers.setFilter({{"Code", ">=", middle}});
    customers.setFiltered(true);
    EXPECT_EQ(column(customers, "Code"), sorted.mid(sorted.size() / 2));
}

// Each CollationCase runs the same test. Together they cover Polish letters, case being ignored
// first and then breaking ties, prefixes, digits compared as text ("10" before "2"), and a space
// sorting before a letter.
INSTANTIATE_TEST_SUITE_P(
    Polish, KeyOrder,
    ::testing::Values(CollationCase{"alphabet", {"a", "ą", "b", "c", "ć", "d", "e", "ę", "f", "l", "ł", "m",
                                                 "n", "ń", "o", "ó", "p", "s", "ś", "t", "z", "ź", "ż"}},
                      CollationCase{"words",
                                    {"Lublin", "łąka", "Łódź", "Opole", "Ósemka", "Sopot", "Śrem", "Zabrze",
                                     "Źródło", "żaba", "Żyrardów"}},
                      CollationCase{"caseFirstIgnored", {"abc", "ABD", "abe", "Abf"}},
                      CollationCase{"caseBreaksTies", {"kot", "Kot", "KOT", "kota"}},
                      // Upper and lower Polish letters share their first byte in UTF-8.
                      CollationCase{"polishCaseFirstIgnored", {"ła", "Łb", "łc", "śa", "Śb"}},
                      CollationCase{"prefixFirst", {"", "A", "Ab", "Abc", "B"}},
                      CollationCase{"digitsAndSpaces", {"1", "10", "2", "a b", "ab"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three rows share one Name, so only the Nr key field can put them in order. They go in as 3, 1, 2
// and must come back as 1, 2, 3.
TEST(KeyOrderTies, SecondKeyFieldOrdersEqualTexts) {
    tvtest::WorkingFolder folder;
    Table goods("goods.DB");
    goods.open();
    for (int nr : {3, 1, 2}) {
        goods.append();
        goods.fieldByName("Name").setAsString("Ulotka");
        goods.fieldByName("Nr").setAsInteger(nr);
        goods.post();
    }
    EXPECT_EQ(column(goods, "Nr"), (QStringList{"1", "2", "3"}));
    // The posted row is current, in its key place.
    goods.append();
    goods.fieldByName("Name").setAsString("Afisz");
    goods.fieldByName("Nr").setAsInteger(9);
    goods.post();
    // Afisz sorts before Ulotka, so the cursor has followed the new row to position 1. recNo
    // counts from 1.
    EXPECT_EQ(goods.recNo(), 1);
    EXPECT_EQ(goods.fieldByName("Name").asString(), "Afisz");
}

// Editing a key field and posting moves the row to its new place in key order. The cursor stays on
// the moved row.
TEST(KeyOrderTies, ChangingTheKeyMovesTheRow) {
    tvtest::WorkingFolder folder;
    Table customers("keyed.db");
    customers.open();
    addCustomer(customers, "Alfa", 1);
    addCustomer(customers, "Beta", 2);
    addCustomer(customers, "Gamma", 3);
    customers.first();
    customers.edit();
    customers.fieldByName("Code").setAsString("Zeta");
    customers.post();
    // Zeta sorts after Beta and Gamma, so the edited row is now third and still current.
    EXPECT_EQ(customers.recNo(), 3);
    EXPECT_EQ(column(customers, "Code"), (QStringList{"Beta", "Gamma", "Zeta"}));
}

// ---- keyless tables: order of addition, insert before the current row --------------

TEST(KeylessOrder, RowsStayInTheOrderAdded) {
    // entries.db has no key. Names added in non-alphabetical order come back as added, from the
    // cursor and from a query without order by alike.
    tvtest::WorkingFolder folder;
    Table lines("entries.db");
    lines.open();
    for (const char* name : {"Zeszyt", "Afisz", "Mapa"})
        addLine(lines, name);
    EXPECT_EQ(column(lines, "Name"), (QStringList{"Zeszyt", "Afisz", "Mapa"}));
    Query query;
    query.setSql("select * from entries");
    query.open();
    EXPECT_EQ(column(query, "Name"), (QStringList{"Zeszyt", "Afisz", "Mapa"}));
}

// In a keyless table, insert puts the new row before the current one, and the cursor stays on the
// new row after the post.
TEST(KeylessOrder, InsertPlacesTheRowBeforeTheCurrentOne) {
    tvtest::WorkingFolder folder;
    Table lines("lines.db");
    lines.open();
    for (const char* name : {"A", "B", "C"})
        addLine(lines, name);
    lines.first();
    lines.next(); // on B
    lines.insert();
    lines.fieldByName("Name").setAsString("x");
    lines.post();
    // x went in before B, so it is second: A, x, B, C.
    EXPECT_EQ(lines.recNo(), 2);
    lines.first();
    lines.insert();
    lines.fieldByName("Name").setAsString("y");
    lines.post();
    EXPECT_EQ(column(lines, "Name"), (QStringList{"y", "A", "x", "B", "C"}));
    // A second view reads the same order from the file, so the placement is stored and not kept
    // only in this cursor.
    Table other("lines.DB");
    other.open();
    EXPECT_EQ(column(other, "Name"), (QStringList{"y", "A", "x", "B", "C"}));
}

// Every round moves to "last" and inserts before it. Each new row lands after the previous one and
// just before "last", so the expected list is first, 0..39, last.
TEST(KeylessOrder, ManyInsertsAtOnePlaceKeepTheirOrder) {
    tvtest::WorkingFolder folder;
    Table lines("lines.db");
    lines.open();
    addLine(lines, "first");
    addLine(lines, "last");
    QStringList expected{"first"};
    // Each insert goes before "last", halving the room left there until the
    // table has to be spread out again.
    for (int i = 0; i < 40; ++i) {
        lines.last();
        lines.insert();
        lines.fieldByName("Name").setAsString(QString::number(i));
        lines.post();
        expected << QString::number(i);
    }
    expected << "last";
    EXPECT_EQ(column(lines, "Name"), expected);
    // refresh reads the rows again from the file. The order must survive any respreading of
    // positions the inserts caused.
    lines.refresh();
    EXPECT_EQ(column(lines, "Name"), expected);
}

// Insert with no current row, whether on an empty table or with the cursor past the end after
// next(), adds at the end rather than failing.
TEST(KeylessOrder, InsertIntoEmptyTableOrPastTheEndAppends) {
    tvtest::WorkingFolder folder;
    Table lines("lines.db");
    lines.open();
    lines.insert();
    lines.fieldByName("Name").setAsString("A");
    lines.post();
    lines.next(); // past the end
    ASSERT_TRUE(lines.eof());
    lines.insert();
    lines.fieldByName("Name").setAsString("B");
    lines.post();
    EXPECT_EQ(column(lines, "Name"), (QStringList{"A", "B"}));
}

// ---- filters -------------------------------------------------------------------------

class CustomerFilter : public ::testing::Test {
protected:
    // Four customers: texts with double quotes, an apostrophe and an ampersand, and the Beta row
    // with Name never set. The empty-text tests below depend on that unset Name.
    void SetUp() override {
        customers.open();
        addCustomer(customers, "Alfa", 1, "Drukarnia \"Alfa\"");
        addCustomer(customers, "O'Brien", 2, "O'Brien & syn");
        addCustomer(customers, "Beta", 3); // Name empty
        addCustomer(customers, "Kowal", 4, "Kowalski");
    }
    // Sets the terms and switches filtering on, then returns the Codes of the rows that pass, in
    // key order.
    QStringList ids(const QVector<Table::FilterTerm>& terms) {
        customers.setFilter(terms);
        customers.setFiltered(true);
        return column(customers, "Code");
    }
    // Members are built in declaration order, so folder exists before customers is constructed
    // with keyed.db.
    tvtest::WorkingFolder folder;
    Table customers{"keyed.db"};
};

TEST_F(CustomerFilter, QuotesInValuesAreStoredFoundAndFiltered) {
    EXPECT_EQ(ids({{"Code", "=", "O'Brien"}}), QStringList{"O'Brien"});
    EXPECT_EQ(ids({{"Name", "=", "Drukarnia \"Alfa\""}}), QStringList{"Alfa"});
    // Only one Name starts at or after the apostrophe text. The Name starting with D sorts below
    // it and the unset Name counts as empty. recordCount then counts only the filtered rows.
    EXPECT_EQ(ids({{"Name", ">=", "O'"}}), QStringList{"O'Brien"});
    EXPECT_EQ(customers.recordCount(), 1);
}

TEST_F(CustomerFilter, EmptyFieldComparesAsEmptyText) {
    // The register's cleared search: every term ">= ''", every row shows.
    EXPECT_EQ(ids({{"Code", ">=", ""}, {"Name", ">=", ""}, {"Person", ">=", ""}, {"TaxNo", ">=", ""}}),
              (QStringList{"Alfa", "Beta", "Kowal", "O'Brien"}));
    EXPECT_EQ(customers.recordCount(), 4);
    // Only Beta's unset Name equals the empty text.
    EXPECT_EQ(ids({{"Name", "=", ""}}), QStringList{"Beta"});
    // Typing narrows: an empty Name sorts below "K".
    EXPECT_EQ(ids({{"Code", ">=", ""}, {"Name", ">=", "K"}}), (QStringList{"Kowal", "O'Brien"}));
    // Two rows sort before E: the Name starting with D, and Beta's empty Name.
    EXPECT_EQ(ids({{"Name", "<", "E"}}), (QStringList{"Alfa", "Beta"}));
}

TEST_F(CustomerFilter, FilterOffShowsEveryRowAndBadTermsAreRejected) {
    // The filter on Code = Beta is set and then switched off, so every row counts again.
    ids({{"Code", "=", "Beta"}});
    customers.setFiltered(false);
    EXPECT_EQ(customers.recordCount(), 4);
    // An unknown field, an unknown operator and a non-number for the number field Nr are each
    // refused when set. The filter already in place, switched off, is left as it was.
    EXPECT_THROW(customers.setFilter({{"Brak", "=", "x"}}), EDatabaseError);
    EXPECT_THROW(customers.setFilter({{"Code", "like", "x"}}), EDatabaseError);
    EXPECT_THROW(customers.setFilter({{"Nr", "=", "abc"}}), EDatabaseError);
    EXPECT_EQ(customers.recordCount(), 4); // the earlier filter (off) stays
}

// prices.db rows get Kind 1, 2, 10, 1 with Weight 80 + Kind, that is 81, 82, 90, 81.
TEST(TableFilter, NumberFieldComparesNumerically) {
    tvtest::WorkingFolder folder;
    Table grams("prices.db");
    grams.open();
    for (int kind : {1, 2, 10, 1}) {
        grams.append();
        grams.fieldByName("Kind").setAsInteger(kind);
        grams.fieldByName("Weight").setAsInteger(80 + kind);
        grams.post();
    }
    grams.setFilter({{"Kind", "=", "1"}});
    grams.setFiltered(true);
    // Kind = 1 picks the first and last rows, both Weight 81.
    EXPECT_EQ(column(grams, "Weight"), (QStringList{"81", "81"}));
    // The filter stays switched on, so a new setFilter applies at once. 10 >= 2 holds as a number,
    // though "10" < "2" as text.
    grams.setFilter({{"Kind", ">=", "2"}});
    EXPECT_EQ(column(grams, "Weight"), (QStringList{"82", "90"}));
    // "81,5" is read with a decimal comma. It keeps Weights 82 and 90 and drops both 81s.
    grams.setFilter({{"Weight", ">=", "81,5"}});
    EXPECT_EQ(grams.recordCount(), 2);
}

TEST(TableFilter, DatesCompareAsDatesInTheShortForm) {
    tvtest::WorkingFolder folder;
    Table invoices("documents.db");
    invoices.open();
    const QDate dates[] = {QDate(2023, 12, 31), QDate(2024, 1, 1), QDate(2024, 2, 10), QDate(2024, 3, 1)};
    int n = 0;
    for (const QDate& d : dates) {
        invoices.append();
        // ++n runs before the Payment line, so n is 1..4 there. Odd rows FV/1 and FV/3 get
        // przelewem.
        invoices.fieldByName("Nr").setAsString(QString("FV/%1").arg(++n));
        invoices.fieldByName("Issued").setAsDate(d);
        invoices.fieldByName("Payment").setAsString(n % 2 ? "przelewem" : "gotówką");
        invoices.post();
    }
    // Both bounds are inclusive, so 2024-01-01 and 2024-02-10 themselves pass. That keeps FV/2 and
    // FV/3 and drops 2023-12-31 and 2024-03-01.
    invoices.setFilter({{"Issued", ">=", tv::DateToStr(QDate(2024, 1, 1))},
                        {"Issued", "<=", tv::DateToStr(QDate(2024, 2, 10))}});
    invoices.setFiltered(true);
    EXPECT_EQ(column(invoices, "Nr"), (QStringList{"FV/2", "FV/3"}));
    // Three terms must all hold. The wide date range passes every row, so Payment alone leaves
    // FV/1 and FV/3.
    invoices.setFilter({{"Issued", ">=", tv::DateToStr(QDate(2023, 1, 1))},
                        {"Issued", "<=", tv::DateToStr(QDate(2024, 12, 31))},
                        {"Payment", "=", "przelewem"}});
    EXPECT_EQ(column(invoices, "Nr"), (QStringList{"FV/1", "FV/3"}));
}

TEST(TableFilter, LineFilterOfTheRegister) {
    tvtest::WorkingFolder folder;
    Table lines("entries.db");
    lines.open();
    for (const char* nr : {"1/2024", "2/2024", "1/2024"}) {
        lines.append();
        lines.fieldByName("DocNr").setAsString(nr);
        lines.post();
    }
    // A value no row has leaves the filtered table empty at once: eof is true and recordCount is
    // 0.
    lines.setFilter({{"DocNr", "=", "-1"}});
    lines.setFiltered(true);
    EXPECT_TRUE(lines.eof());
    EXPECT_EQ(lines.recordCount(), 0);
    lines.setFilter({{"DocNr", "=", "1/2024"}});
    // The two equal DocNr rows both pass, since a keyless table holds duplicates.
    EXPECT_EQ(lines.recordCount(), 2);
}

// ---- deleting ------------------------------------------------------------------------

TEST(TableDelete, NextRowBecomesCurrent) {
    // Rows A, B, C. Removing B leaves C current, and removing the last row leaves the row before
    // it current with eof set.
    tvtest::WorkingFolder folder;
    Table lines("lines.db");
    lines.open();
    for (const char* name : {"A", "B", "C"})
        addLine(lines, name);
    lines.first();
    lines.next();
    lines.remove();
    EXPECT_EQ(lines.fieldByName("Name").asString(), "C");
    EXPECT_EQ(lines.recordCount(), 2);
    lines.remove(); // the last row: the one before stays current, at the end
    EXPECT_EQ(lines.fieldByName("Name").asString(), "A");
    EXPECT_TRUE(lines.eof());
    // Removing the only row empties the table. A further remove then throws instead of doing
    // nothing.
    lines.remove();
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_THROW(lines.remove(), EDatabaseError);
}

// Kinds 1,1,2,1,1,2,1.
TEST(TableDelete, DeletingWhileWalkingSkipsNoRow) {
    tvtest::WorkingFolder folder;
    Table grams("prices.db");
    grams.open();
    for (int kind : {1, 1, 2, 1, 1, 2, 1}) {
        grams.append();
        grams.fieldByName("Kind").setAsInteger(kind);
        grams.post();
    }
    grams.first();
    // After remove the next row is already current, so next() runs only when a row is kept.
    // Calling it after remove too would skip the row that moved up.
    while (!grams.eof()) {
        if (grams.fieldByName("Kind").asInteger() == 1)
            grams.remove();
        else
            grams.next();
    }
    EXPECT_EQ(column(grams, "Kind"), (QStringList{"2", "2"}));
}

// ---- autoincrement, events and re-posting -----------------------------------------------

TEST(TableAutoInc, NumberIsReadableRightAfterPost) {
    // Nr of picklist.db is filled by the table: null while the new row is pending, readable right
    // after post.
    tvtest::WorkingFolder folder;
    Table kinds("picklist.db");
    kinds.open();
    kinds.append();
    kinds.fieldByName("Name").setAsString("Offset");
    EXPECT_TRUE(kinds.fieldByName("Nr").isNull());
    kinds.post();
    EXPECT_EQ(kinds.fieldByName("Nr").asInteger(), 1);
    kinds.append();
    kinds.fieldByName("Name").setAsString("Karton");
    kinds.post();
    EXPECT_EQ(kinds.fieldByName("Nr").asInteger(), 2);
    // Removes the row with Nr 1 before the third append.
    kinds.first();
    kinds.remove();
    kinds.append();
    kinds.fieldByName("Name").setAsString("Kreda");
    kinds.post();
    EXPECT_EQ(kinds.fieldByName("Nr").asInteger(), 3); // never reused
    // Even in edit state the AutoInc field refuses a value.
    kinds.edit();
    EXPECT_THROW(kinds.fieldByName("Nr").setAsInteger(7), EDatabaseError);
}

TEST(TableEvents, AfterPostMayEditAndPostTheSameRowAgain) {
    tvtest::WorkingFolder folder;
    Table grams("prices.db");
    grams.open();
    // The handler's own edit and post trigger afterPost again. przeliczanieCeny is cleared around
    // that inner post, so the nested call only counts and returns.
    bool przeliczanieCeny = true;
    int afterPostCalls = 0;
    grams.afterPost = [&](Table& t) {
        ++afterPostCalls;
        if (!przeliczanieCeny) return;
        t.edit();
        // Bulk is filled as Unit times 500 only while it is still empty. Example: Unit 0,30 gives
        // Bulk 150. A later Unit 0,40 leaves the existing 150 alone.
        if (t.fieldByName("Unit").asCurrency() != Currency() &&
            t.fieldByName("Bulk").asCurrency() == Currency())
            t.fieldByName("Bulk").setAsCurrency(t.fieldByName("Unit").asCurrency() * Currency::fromInt(500));
        przeliczanieCeny = false;
        t.post();
        przeliczanieCeny = true;
    };
    grams.append();
    grams.fieldByName("Kind").setAsInteger(1);
    grams.fieldByName("Weight").setAsInteger(80);
    // First post: Unit is empty, so nothing is computed, but the handler still edits and posts
    // once more.
    grams.post();
    grams.edit();
    grams.fieldByName("Unit").setAsString("0,30");
    grams.post();
    EXPECT_EQ(grams.fieldByName("Bulk").asCurrency(), Currency::fromInt(150));
    EXPECT_EQ(grams.state(), Table::State::Browse);
    grams.edit();
    grams.fieldByName("Unit").setAsString("0,40");
    grams.post();
    EXPECT_EQ(grams.fieldByName("Bulk").asCurrency(), Currency::fromInt(150));
    // Three outer posts, each heard once directly and once through the handler's inner post: 3 × 2
    // = 6.
    EXPECT_EQ(afterPostCalls, 6);
    // A fresh view sees one row with the values the handler posted. Unit 0,40 reads back as "0,4".
    Table check("prices.db");
    check.open();
    EXPECT_EQ(check.recordCount(), 1);
    EXPECT_EQ(check.fieldByName("Bulk").asString(), "150");
    EXPECT_EQ(check.fieldByName("Unit").asString(), "0,4");
}

TEST(TableEvents, BeforeInsertMayStopTheInsertAndAfterInsertFillsTheRow) {
    tvtest::WorkingFolder folder;
    Table grams("prices.db");
    grams.open();
    bool refuse = true;
    // An exception from beforeInsert cancels the append before any row is begun. The table stays
    // in Browse and nothing is added.
    grams.beforeInsert = [&](Table&) {
        if (refuse) throw tv::EAbort();
    };
    // afterInsert runs on the new pending row, so its write is visible before any post.
    grams.afterInsert = [](Table& t) { t.fieldByName("Kind").setAsInteger(7); };
    EXPECT_THROW(grams.append(), tv::EAbort);
    EXPECT_EQ(grams.state(), Table::State::Browse);
    refuse = false;
    grams.append();
    EXPECT_EQ(grams.fieldByName("Kind").asInteger(), 7);
    // A pending row that afterInsert changed is posted when the cursor moves.
    grams.next(); // the changed row is posted by moving
    EXPECT_EQ(grams.recordCount(), 1);
    // A handler may post the new row itself.
    grams.afterInsert = [](Table& t) {
        t.fieldByName("Kind").setAsInteger(8);
        t.post();
    };
    grams.append();
    EXPECT_EQ(grams.state(), Table::State::Browse);
    EXPECT_EQ(grams.recordCount(), 2);
    EXPECT_EQ(grams.fieldByName("Kind").asInteger(), 8);
}

TEST(TableEvents, ListenersHearMovesWritesPostsAndStates) {
    tvtest::WorkingFolder folder;
    Table lines("lines.db");
    lines.open();
    QList<Table::Event> heard;
    // The returned handle is what removeListener takes.
    const int handle = lines.addListener([&](Table::Event e) { heard << e; });
    // One append, write and post produce state changes, a field change, a data change and an
    // UpdateRecord. Only their presence is checked, not their order or count.
    addLine(lines, "A");
    EXPECT_TRUE(heard.contains(Table::Event::StateChanged));
    EXPECT_TRUE(heard.contains(Table::Event::FieldChanged));
    EXPECT_TRUE(heard.contains(Table::Event::DataChanged));
    EXPECT_TRUE(heard.contains(Table::Event::UpdateRecord));
    heard.clear();
    // A plain move is heard as a single Scrolled event.
    lines.first();
    EXPECT_EQ(heard, QList<Table::Event>{Table::Event::Scrolled});
    lines.removeListener(handle);
    heard.clear();
    lines.next();
    EXPECT_TRUE(heard.isEmpty());
}

// A walk that rewrites many rows holds the events: its listeners hear the
// field writes (calculated fields follow them), nothing else until the end.
TEST(TableEvents, AHoldTellsFieldWritesOnlyAndTheRestOnceAtItsEnd) {
    tvtest::WorkingFolder folder;
    // Declared before the table, so the table's closing events still have a list to go into.
    QList<Table::Event> heard; // outlives the table, which is heard closing
    Table lines("lines.db");
    lines.open();
    addLine(lines, "A");
    addLine(lines, "B");
    lines.addListener([&](Table::Event e) { heard << e; });
    {
        // Holds nest. While any is open, only FieldChanged reaches listeners. The edit, post and
        // move from this block wait for the outer hold to end.
        Table::Hold hold(lines);
        lines.first();
        lines.edit();
        lines.fieldByName("Name").setAsString("A2");
        lines.post();
        {
            Table::Hold inner(lines);
            lines.next();
        }
        // The inner hold has ended, but the outer is still open, so its end told nothing.
        EXPECT_EQ(heard, QList<Table::Event>{Table::Event::FieldChanged});
    }
    // At the end of the outer hold, the held data change and scroll are each told once, after the
    // field write.
    EXPECT_EQ(heard, (QList<Table::Event>{Table::Event::FieldChanged, Table::Event::DataChanged,
                                          Table::Event::Scrolled}));
    heard.clear();
    { Table::Hold hold(lines); }
    EXPECT_TRUE(heard.isEmpty());
    {
        Table::Hold hold(lines);
        lines.first();
    }
    EXPECT_EQ(heard, QList<Table::Event>{Table::Event::Scrolled});
    EXPECT_EQ(column(lines, "Name"), (QStringList{"A2", "B"}));
}

// A listener that another one removes while an event goes out is not called
// for it: whatever it would reach may be gone.
TEST(TableEvents, AListenerRemovedWhileAnEventGoesOutHearsNoMore) {
    tvtest::WorkingFolder folder;
    // The lambdas capture these by reference, and closing the table sends them events, so they are
    // declared before it.
    int removerHeard = 0; // outlive the table, which is heard closing
    int removedHeard = 0;
    int removed = -1;
    Table lines("lines.db");
    lines.open();
    addLine(lines, "A");
    // This listener was added first. On each event it removes the second one before that one would
    // be called.
    lines.addListener([&](Table::Event) {
        ++removerHeard;
        lines.removeListener(removed);
    });
    removed = lines.addListener([&](Table::Event) { ++removedHeard; });
    // Two moves, two events: the remover hears both. The second removal uses a handle already
    // gone, and the test expects no error from it.
    lines.first();
    lines.next();
    EXPECT_EQ(removerHeard, 2);
    EXPECT_EQ(removedHeard, 0);
}

// ---- writing only what changed ----------------------------------------------------------

// A post writes a row only when one of its values changed: written again as
// it is, a row is left alone (nothing changes on the connection), though the
// post happens as always. Equal means the same stored value, bit for bit.
struct RewriteCase {
    // name is the generated test name. write runs between edit and post. writes says whether the
    // connection's change stamp must move.
    const char* name;
    void (*write)(Table&);
    bool writes;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const RewriteCase& c, std::ostream* out) {
    *out << c.name;
}

class TableRewrite : public ::testing::TestWithParam<RewriteCase> {};

// The stored row is Lp 1, Name A, Qty 2.5, Rate 22, Net 0.0, with Tax never set. Each case
// rewrites some of these.
TEST_P(TableRewrite, WritesARowOnlyWhenAValueChanged) {
    tvtest::WorkingFolder folder;
    Table lines("lines.db");
    lines.open();
    lines.append();
    lines.fieldByName("Lp").setAsInteger(1);
    lines.fieldByName("Name").setAsString("A");
    lines.fieldByName("Qty").setAsFloat(2.5);
    lines.fieldByName("Rate").setAsString("22");
    lines.fieldByName("Net").setAsFloat(0.0);
    lines.post();
    int posts = 0;
    // Installed after the setup post, so posts counts only the post under test.
    lines.afterPost = [&](Table&) { ++posts; };
    const Database::ChangeStamp before = Database::instance().changeStamp();

    lines.first();
    lines.edit();
    GetParam().write(lines);
    // The values the cursor shows before the post. A fresh view must read the same ones
    // afterwards, whether the row was written or left alone.
    const QStringList pending = {lines.fieldByName("Lp").asString(),  lines.fieldByName("Name").asString(),
                                 lines.fieldByName("Qty").asString(), lines.fieldByName("Rate").asString(),
                                 lines.fieldByName("Net").asString(), lines.fieldByName("Tax").asString()};
    lines.post();

    // The post and its afterPost happen even when nothing is written, and the table returns to
    // Browse.
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(lines.state(), Table::State::Browse);
    // The stamp moves exactly when the case expects a write.
    EXPECT_EQ(Database::instance().changeStamp() != before, GetParam().writes);
    Table other("lines.db");
    other.open();
    const QStringList stored = {other.fieldByName("Lp").asString(),  other.fieldByName("Name").asString(),
                                other.fieldByName("Qty").asString(), other.fieldByName("Rate").asString(),
                                other.fieldByName("Net").asString(), other.fieldByName("Tax").asString()};
    EXPECT_EQ(stored, pending);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, TableRewrite,
    ::testing::Values(
        RewriteCase{"TheSameValues",
                    [](Table& t) {
                        t.fieldByName("Lp").setAsInteger(1);
                        t.fieldByName("Name").setAsString("A");
                        t.fieldByName("Qty").setAsFloat(2.5);
                        t.fieldByName("Rate").setAsString("22");
                    },
                    false},
        RewriteCase{"TheSameNumberAsText", [](Table& t) { t.fieldByName("Qty").setAsString("2,5"); }, false},
        RewriteCase{"AnEmptyFieldCleared", [](Table& t) { t.fieldByName("Tax").clear(); }, false},
        RewriteCase{"AnotherText", [](Table& t) { t.fieldByName("Name").setAsString("B"); }, true},
        RewriteCase{"AFieldCleared", [](Table& t) { t.fieldByName("Rate").clear(); }, true},
        RewriteCase{"MinusZeroOverZero", [](Table& t) { t.fieldByName("Net").setAsFloat(-0.0); }, true},
        RewriteCase{"OneChangedAmongEqualOnes",
                    [](Table& t) {
                        t.fieldByName("Name").setAsString("A");
                        // Name is rewritten as it was, but Qty goes from 2.5 to 3.0, so the row is
                        // written.
                        t.fieldByName("Qty").setAsFloat(3.0);
                    },
                    true}),
    [](const ::testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.name); });

// ---- pending rows ------------------------------------------------------------------------

TEST(TablePending, MovingPostsAChangedRowAndDropsAnUntouchedOne) {
    tvtest::WorkingFolder folder;
    Table lines("lines.db");
    lines.open();
    int posts = 0;
    lines.afterPost = [&](Table&) { ++posts; };
    addLine(lines, "A");
    addLine(lines, "B");
    ASSERT_EQ(posts, 2);
    lines.first();
    lines.edit();
    // An edit with no write is dropped on moving, so no post is heard.
    lines.next(); // untouched edit: dropped
    EXPECT_EQ(posts, 2);
    lines.append();
    // A new row left untouched is dropped on moving. The table still holds two rows.
    lines.first(); // untouched new row: dropped
    EXPECT_EQ(lines.recordCount(), 2);
    lines.edit();
    lines.fieldByName("Name").setAsString("A2");
    lines.last(); // changed: posted
    EXPECT_EQ(posts, 3);
    // The cursor is on B after last(), so N goes before it.
    lines.insert();
    lines.fieldByName("Name").setAsString("N");
    // refresh posts the changed pending row before reading again.
    lines.refresh(); // changed new row: posted
    EXPECT_EQ(posts, 4);
    EXPECT_EQ(column(lines, "Name"), (QStringList{"A2", "N", "B"}));
    // column left the cursor past the end, still reading the last row, B. cancel drops the pending
    // write and shows the stored value again.
    lines.edit();
    lines.fieldByName("Name").setAsString("zmiana");
    lines.cancel();
    EXPECT_EQ(lines.fieldByName("Name").asString(), "B");
}

TEST(TablePending, WritingOutsideEditIsRefused) {
    tvtest::WorkingFolder folder;
    Table lines("lines.db");
    lines.open();
    addLine(lines, "A");
    try {
        // In Browse a field write throws. The message names the table, here lines.
        lines.fieldByName("Name").setAsString("B");
        FAIL() << "write in browse state accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains("lines")) << e.message().toStdString();
    }
    // fieldByName throws for an unknown field instead of returning an empty field. Moving a Table
    // that was never opened throws as well.
    EXPECT_THROW(lines.fieldByName("Brak"), EDatabaseError);
    Table closed("lines.db");
    EXPECT_THROW(closed.first(), EDatabaseError);
}

TEST(TablePending, KeyViolationKeepsTheRowPending) {
    tvtest::WorkingFolder folder;
    Table customers("keyed.db");
    customers.open();
    addCustomer(customers, "Alfa", 1);
    customers.append();
    customers.fieldByName("Code").setAsString("Alfa");
    customers.fieldByName("Nr").setAsInteger(1);
    try {
        // The same Code and Nr as the posted row clash.
        customers.post();
        FAIL() << "duplicate key accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), "Naruszenie klucza: w tabeli „keyed” istnieje już wiersz o tym kluczu");
    }
    // A refused post keeps the row pending in Insert with its values, so it can be corrected and
    // posted again.
    EXPECT_EQ(customers.state(), Table::State::Insert);
    EXPECT_EQ(customers.fieldByName("Code").asString(), "Alfa");
    // With the same Code but Nr 2 the post goes through, so Nr is part of the key too.
    customers.fieldByName("Nr").setAsInteger(2);
    customers.post();
    EXPECT_EQ(customers.recordCount(), 2);
    // Empty key fields count as values too.
    addCustomer(customers, "", 5);
    // Code is never set here, and that still clashes with the row whose Code was set to an empty
    // text with Nr 5.
    customers.append();
    customers.fieldByName("Nr").setAsInteger(5);
    EXPECT_THROW(customers.post(), EDatabaseError);
    customers.cancel();
    // Changing a key onto an existing one is refused as well.
    customers.first();
    customers.edit();
    customers.fieldByName("Code").setAsString("Alfa");
    customers.fieldByName("Nr").setAsInteger(2);
    EXPECT_THROW(customers.post(), EDatabaseError);
    EXPECT_EQ(customers.state(), Table::State::Edit);
}

// ---- two views of one file -------------------------------------------------------------

TEST(TableViews, AnotherViewSeesPostedRowsAfterItsRefresh) {
    tvtest::WorkingFolder folder;
    Table register_("keyed.db");
    Table sheet("keyed.DB");
    register_.open();
    sheet.open();
    // A post through one view is not seen by the other until it refreshes.
    addCustomer(register_, "Beta", 2);
    EXPECT_EQ(sheet.recordCount(), 0);
    sheet.refresh();
    EXPECT_EQ(column(sheet, "Code"), QStringList{"Beta"});
    addCustomer(register_, "Alfa", 1);
    addCustomer(register_, "Gamma", 3);
    // Alfa and Gamma were added since sheet read the file. After refresh the cursor stays on Beta,
    // which is now second between them.
    sheet.first(); // on Beta
    sheet.refresh();
    EXPECT_EQ(sheet.fieldByName("Code").asString(), "Beta");
    EXPECT_EQ(sheet.recNo(), 2);
    register_.first();
    register_.edit();
    register_.fieldByName("Name").setAsString("Alfa sp. z o.o.");
    register_.post();
    // A changed row is also seen only after refresh. first() then reaches Alfa.
    sheet.refresh();
    sheet.first();
    EXPECT_EQ(sheet.fieldByName("Name").asString(), "Alfa sp. z o.o.");
}

TEST(TableViews, EmptyingTheTableMakesTheOtherViewsReread) {
    tvtest::WorkingFolder folder;
    Table a("keyed.db");
    Table b("keyed.db");
    a.open();
    addCustomer(a, "Alfa", 1);
    addCustomer(a, "Beta", 2);
    b.open();
    ASSERT_EQ(b.recordCount(), 2);
    // emptyTable reaches the other view at once, with no refresh. Rows added afterwards still need
    // a refresh to be seen.
    a.emptyTable();
    EXPECT_EQ(a.recordCount(), 0);
    EXPECT_EQ(b.recordCount(), 0);
    addCustomer(a, "Gamma", 3);
    b.refresh();
    EXPECT_EQ(column(b, "Code"), QStringList{"Gamma"});
}

// A caller that rewrote rows in place lets the other views read the file
// again, as emptying the table does; a plain post is seen after a refresh.
TEST(TableViews, ResettingTheOtherViewsShowsThemRowsRewrittenInPlace) {
    tvtest::WorkingFolder folder;
    Table a("keyed.db");
    Table b("keyed.db");
    a.open();
    addCustomer(a, "Alfa", 1, "Alfa SA");
    b.open();
    ASSERT_EQ(b.fieldByName("Name").asString(), "Alfa SA");
    a.first();
    a.edit();
    a.fieldByName("Name").setAsString("Alfa sp. z o.o.");
    a.post();
    // A plain post leaves b on the values it read.
    EXPECT_EQ(b.fieldByName("Name").asString(), "Alfa SA");
    // resetOtherViews makes b read again without its own refresh. The view a is left reading the
    // new value.
    a.resetOtherViews();
    EXPECT_EQ(b.fieldByName("Name").asString(), "Alfa sp. z o.o.");
    EXPECT_EQ(a.fieldByName("Name").asString(), "Alfa sp. z o.o.");
}

// ---- fields ------------------------------------------------------------------------------

TEST(TableFields, AlphaLongerThanItsSizeKeepsItsFirstCharacters) {
    tvtest::WorkingFolder folder;
    Table customers("keyed.db");
    customers.open();
    // Code keeps 10 characters. Polish letters count as one character each, not by their UTF-8
    // bytes: Ż ó ł ć G ę ś l ą J. The cut text is what is stored, as the reopen shows.
    addCustomer(customers, "ŻółćGęśląJaźń", 1);
    EXPECT_EQ(customers.fieldByName("Code").asString(), "ŻółćGęśląJ");
    customers.close();
    customers.open();
    EXPECT_EQ(customers.fieldByName("Code").asString(), "ŻółćGęśląJ");
}

// A field never written is null and reads as an empty text, 0, a default Currency and an invalid
// QVariant, instead of throwing.
TEST(TableFields, EmptyFieldsReadAsEmptyTextAndZero) {
    tvtest::WorkingFolder folder;
    Table customers("keyed.db");
    customers.open();
    addCustomer(customers, "Alfa", 1);
    tv::Field amount = customers.fieldByName("Amount");
    EXPECT_TRUE(amount.isNull());
    EXPECT_EQ(amount.asString(), "");
    EXPECT_EQ(amount.asFloat(), 0.0);
    EXPECT_EQ(amount.asCurrency(), Currency());
    EXPECT_EQ(amount.asInteger(), 0);
    EXPECT_FALSE(amount.value().isValid());
    EXPECT_EQ(customers.fieldByName("Name").asString(), "");
}

TEST(TableFields, TextConvertsInTheRegionalSettings) {
    tvtest::WorkingFolder folder;
    Table invoices("documents.db");
    invoices.open();
    invoices.append();
    invoices.fieldByName("Nr").setAsString("FV/1");
    // Text is read with the decimal comma and the short date form.
    invoices.fieldByName("Net").setAsString("1234,5");
    invoices.fieldByName("Discount").setAsString("12");
    invoices.fieldByName("Issued").setAsString(tv::DateToStr(QDate(2024, 5, 3)));
    // A text that is not a number, and a fraction for Discount, which takes whole numbers, are
    // refused with EConvertError before the post.
    EXPECT_THROW(invoices.fieldByName("Gross").setAsString("12.5x"), tv::EConvertError);
    EXPECT_THROW(invoices.fieldByName("Discount").setAsString("1,5"), tv::EConvertError);
    invoices.fieldByName("Tax").setAsCurrency(Currency::fromUnits(2839350)); // 283,935
    invoices.post();
    invoices.close();
    invoices.open();
    // The float and the amount come back exactly. Net prints without trailing zeros.
    EXPECT_EQ(invoices.fieldByName("Net").asString(), "1234,5");
    EXPECT_EQ(invoices.fieldByName("Net").asFloat(), 1234.5);
    EXPECT_EQ(invoices.fieldByName("Tax").asCurrency(), Currency::fromUnits(2839350));
    EXPECT_EQ(invoices.fieldByName("Discount").asString(), "12");
    EXPECT_EQ(invoices.fieldByName("Issued").asDate(), QDate(2024, 5, 3));
    EXPECT_EQ(invoices.fieldByName("Issued").asString(), tv::DateToStr(QDate(2024, 5, 3)));
    EXPECT_TRUE(invoices.fieldByName("Gross").isNull());
    invoices.edit();
    // An empty text clears the field to null instead of storing zero.
    invoices.fieldByName("Net").setAsString("");
    invoices.post();
    EXPECT_TRUE(invoices.fieldByName("Net").isNull());
}

// ---- the scratch table ------------------------------------------------------------------

TEST(ScratchTable, CreateTableReplacesEveryEarlierRow) {
    tvtest::WorkingFolder folder;
    Table scratch("scratch.DB");
    EXPECT_THROW(scratch.open(), EDatabaseError); // made only on demand
    // The scratch table's definition comes from its own layout. createTable makes the file.
    const QVector<tv::FieldDef> fields = tv::layoutFor("scratch.DB")->fields;
    scratch.createTable(fields);
    scratch.open();
    addCustomer(scratch, "Zeta", 2);
    addCustomer(scratch, "Alfa", 1);
    EXPECT_EQ(column(scratch, "Code"), (QStringList{"Zeta", "Alfa"})); // no key: order of addition
    scratch.close();
    Table otherView("SCRATCH.db");
    otherView.open();
    ASSERT_EQ(otherView.recordCount(), 2);
    // createTable on an existing file replaces it empty. Like emptyTable, other views see that at
    // once.
    scratch.createTable(fields);
    scratch.open();
    EXPECT_TRUE(scratch.isEmpty());
    EXPECT_EQ(otherView.recordCount(), 0);
    addCustomer(scratch, "Nowy", 1);
    // A row added afterwards is seen by the other view only after refresh.
    otherView.refresh();
    EXPECT_EQ(column(otherView, "Code"), QStringList{"Nowy"});
    // A definition that differs from the layout, here the first field's size set to 12, is
    // refused.
    QVector<tv::FieldDef> other = fields;
    other[0].size = 12;
    EXPECT_THROW(scratch.createTable(other), EDatabaseError);
}

// ---- transactions -------------------------------------------------------------------------

TEST(TableTransaction, FailureRollsBackEveryTable) {
    tvtest::WorkingFolder folder;
    Table invoices("documents.db");
    Table lines("entries.db");
    invoices.open();
    lines.open();
    // The exception leaves the transaction and is rethrown. Everything posted inside, in both
    // files, is rolled back, and the open cursors show it at once.
    EXPECT_THROW(Database::instance().transaction([&] {
        invoices.append();
        invoices.fieldByName("Nr").setAsString("FV/1");
        invoices.post();
        addLine(lines, "A");
        addLine(lines, "B");
        throw EDatabaseError("przerwane");
    }),
                 EDatabaseError);
    EXPECT_FALSE(Database::instance().inTransaction());
    EXPECT_EQ(invoices.recordCount(), 0);
    EXPECT_EQ(lines.recordCount(), 0);
    // A view opened after the rollback reads nothing from the file either.
    Table fresh("entries.db");
    fresh.open();
    EXPECT_EQ(fresh.recordCount(), 0);

    Database::instance().transaction([&] {
        invoices.append();
        invoices.fieldByName("Nr").setAsString("FV/2");
        invoices.post();
        // A nested part that fails leaves nothing behind, the rest lands.
        try {
            // The nested transaction fails and its exception is caught here. Only X is rolled
            // back, while FV/2 and Y are kept when the outer one ends.
            Database::instance().transaction([&] {
                addLine(lines, "X");
                throw EDatabaseError("część");
            });
        } catch (const EDatabaseError&) {
        }
        addLine(lines, "Y");
    });
    fresh.refresh();
    EXPECT_EQ(column(fresh, "Name"), QStringList{"Y"});
    EXPECT_EQ(column(invoices, "Nr"), QStringList{"FV/2"});
}

TEST(TableTransaction, RowLeftPendingByAFailedTransactionIsNeverPostedAlone) {
    tvtest::WorkingFolder folder;
    Table invoices("documents.db");
    Table lines("entries.db");
    invoices.open();
    lines.open();
    // This row is pending in Insert before the transaction begins.
    lines.append();
    lines.fieldByName("Name").setAsString("begun before");
    EXPECT_THROW(Database::instance().transaction([&] {
        invoices.append();
        invoices.fieldByName("Nr").setAsString("FV/1");
        invoices.post();
        // FV/2 is still pending when the exception is thrown. After the rollback it is dropped,
        // not posted later on its own, and invoices is back in Browse with FV/1 rolled back too.
        invoices.append();
        invoices.fieldByName("Nr").setAsString("FV/2");
        throw EDatabaseError("przerwane");
    }),
                 EDatabaseError);
    EXPECT_EQ(invoices.state(), Table::State::Browse);
    invoices.first();
    EXPECT_EQ(invoices.recordCount(), 0);
    // The operator's row begun before the transaction is still theirs.
    EXPECT_EQ(lines.state(), Table::State::Insert);
    lines.post();
    EXPECT_EQ(lines.recordCount(), 1);
}

// ---- queries ---------------------------------------------------------------------------------

TEST(TableQuery, BoundValuesMatchTextsWithQuotes) {
    tvtest::WorkingFolder folder;
    Table customers("keyed.db");
    customers.open();
    addCustomer(customers, "O'Brien", 7);
    addCustomer(customers, "\"Alfa\"", 8);
    Query query;
    // The value is bound, not spliced into the SQL text, so the apostrophe and double quotes need
    // no escaping.
    query.setSql("select Nr from keyed where Code=?");
    query.bindValue(1, QString("O'Brien"));
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldByName("Nr").asInteger(), 7);
    // Closing lets a new value be bound and the query opened again. Indices count from 1.
    query.close();
    query.bindValue(1, QString("\"Alfa\""));
    query.open();
    // Field names match without regard to case: nr finds Nr.
    EXPECT_EQ(query.fieldByName("nr").asInteger(), 8);
    query.close();
    query.bindValue(1, QString("Brak"));
    query.open();
    // No match means eof at once and recordCount 0.
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.recordCount(), 0);
}

// Each SQL text runs as written. The rows must come back in the order the query asks for, with the
// stated number of columns.
TEST(TableQuery, ListedTextsRunUnchanged) {
    tvtest::WorkingFolder folder;
    Table customers("keyed.db");
    customers.open();
    addCustomer(customers, "Beta", 2, "Beta SA");
    addCustomer(customers, "alfa", 1, "Alfa");
    Table sellers("names.db");
    sellers.open();
    for (const char* id : {"Zenon", "Adam"}) {
        sellers.append();
        sellers.fieldByName("Code").setAsString(id);
        sellers.post();
    }
    Table rates("totals.db");
    rates.open();
    for (const char* vat : {"7", "22", "zw"}) {
        rates.append();
        rates.fieldByName("Rate").setAsString(vat);
        rates.post();
    }
    Table goods("goods.DB");
    goods.open();
    for (const char* name : {"Ulotka", "afisz"}) {
        goods.append();
        goods.fieldByName("Name").setAsString(name);
        goods.post();
    }
    struct Case {
        const char* sql;
        const char* field;
        QStringList rows;
        int fields;
    } cases[] = {
        {"select * from keyed order by Code", "Code", {"alfa", "Beta"}, 7},
        {"select Code from keyed order by Code", "Code", {"alfa", "Beta"}, 1},
        {"select * from keyed order by Name", "Name", {"Alfa", "Beta SA"}, 7},
        {"select Code from names order by Code", "Code", {"Adam", "Zenon"}, 1},
        {"select * from totals order by Rate desc", "Rate", {"zw", "7", "22"}, 4},
        {"select * from goods order by name", "Name", {"afisz", "Ulotka"}, 4},
    };
    for (const Case& c : cases) {
        Query query;
        query.setSql(c.sql);
        query.open();
        EXPECT_EQ(column(query, c.field), c.rows) << c.sql;
        EXPECT_EQ(query.fieldCount(), c.fields) << c.sql;
    }
}

TEST(TableQuery, RegisterPrintoutJoinsInvoicesWithCustomers) {
    tvtest::WorkingFolder folder;
    Table customers("keyed.db");
    customers.open();
    addCustomer(customers, "Alfa", 1, "Alfa sp. z o.o.");
    addCustomer(customers, "Beta", 2, "Beta SA");
    Table invoices("documents.DB");
    invoices.open();
    struct Row {
        const char* nr;
        int customer;
        QDate date;
    } rows[] = {{"3/2024", 2, QDate(2024, 2, 1)},
                {"1/2024", 1, QDate(2024, 1, 5)},
                {"2/2024", 2, QDate(2024, 1, 5)},
                {"9/2023", 1, QDate(2023, 12, 30)}};
    for (const Row& r : rows) {
        invoices.append();
        invoices.fieldByName("Nr").setAsString(r.nr);
        invoices.fieldByName("Party").setAsInteger(r.customer);
        invoices.fieldByName("Issued").setAsDate(r.date);
        invoices.fieldByName("Net").setAsFloat(100);
        invoices.post();
    }
    // Named parameters are bound by position: :od_kiedy is 1 and :do_kiedy is 2.
    Query query;
    query.setSql("select documents.*, keyed.TaxNo, keyed.Name, keyed.Code "
                 "from documents, keyed "
                 "where keyed.Nr = documents.Party "
                 "and documents.Issued >= :od_kiedy and documents.Issued <= :do_kiedy "
                 "order by documents.Issued, documents.Nr");
    query.bindValue(1, QDate(2024, 1, 1));
    query.bindValue(2, QDate(2024, 2, 1));
    query.open();
    // 9/2023 falls before the range and 3/2024 sits on its inclusive end. The two rows dated
    // 2024-01-05 are ordered by Nr.
    EXPECT_EQ(column(query, "Nr"), (QStringList{"1/2024", "2/2024", "3/2024"}));
    EXPECT_EQ(column(query, "Name"), (QStringList{"Alfa sp. z o.o.", "Beta SA", "Beta SA"}));
    query.first();
    EXPECT_EQ(query.fieldByName("Issued").asDate(), QDate(2024, 1, 5));
    EXPECT_EQ(query.fieldByName("Net").asString(), "100");
    // 12 columns: documents.* plus the three customer columns, so documents itself has 9.
    EXPECT_EQ(query.fieldCount(), 12);
    // Query fields are read-only.
    EXPECT_THROW(query.fieldByName("Net").setAsString("1"), EDatabaseError);
}

TEST(TableQuery, ExecAndErrorsAreReported) {
    tvtest::WorkingFolder folder;
    // exec binds the values in order, so the double quotes in the text need no escaping.
    Query::exec("insert into lines (Lp, Name) values (?, ?)", {1, QString("Druk \"ulotek\"")});
    Table lines("lines.db");
    lines.open();
    addLine(lines, "po");
    // The row from exec comes before the one appended afterwards through the cursor.
    EXPECT_EQ(column(lines, "Name"), (QStringList{"Druk \"ulotek\"", "po"}));
    Query bad;
    bad.setSql("select * from brak_tabeli");
    EXPECT_THROW(bad.open(), EDatabaseError);
    // Two values for one placeholder are refused.
    EXPECT_THROW(Query::exec("select ?", {1, 2}), EDatabaseError);
}

// ---- many files on one connection ----------------------------------------------------------

TEST(TableConnection, EveryTableWorksWhenMoreAreOpenThanCanBeAttached) {
    // One cursor per layout, more files than the connection can attach at once. scratch is created
    // first because open throws for it until then.
    tvtest::WorkingFolder folder;
    std::vector<std::unique_ptr<Table>> tables;
    for (const tv::TableLayout& layout : tv::allLayouts()) {
        tables.push_back(std::make_unique<Table>(layout.fileName));
        if (layout.name == "scratch") tables.back()->createTable(layout.fields);
        tables.back()->open();
    }
    ASSERT_GT(int(tables.size()), attachLimit());
    // Index of the first field that takes a written value. An AutoInc first field refuses writes,
    // so the next field is used.
    auto firstWritable = [](Table& table) {
        return table.layout().fields.first().type == tv::FieldType::AutoInc ? 1 : 0;
    };
    for (int round = 0; round < 2; ++round) {
        for (auto& table : tables) {
            table->append();
            // Each round writes 10 + round, as text, into that field.
            table->field(firstWritable(*table)).setAsString(QString::number(10 + round));
            const int nr = table->layout().fieldIndex("Nr");
            if (nr >= 0 && table->layout().fields[nr].type == tv::FieldType::Long)
                table->field(nr).setAsInteger(round); // keeps keyed rows apart
            table->post();
        }
    }
    // A transaction over the invoice files while the other files come and go.
    const QStringList invoiceFiles{"documents.db", "entries.db", "goods.DB", "keyed.db",
                                   "names.db",     "lines.db",   "totals.db"};
    // tableName returns the name as given in the constructor, which matches how the seven files
    // are spelled in invoiceFiles.
    auto isInvoiceFile = [&](const Table& table) { return invoiceFiles.contains(table.tableName()); };
    Database::instance().transaction([&] {
        for (auto& table : tables) {
            table->first(); // reads every file, attaching those not attached
            if (!isInvoiceFile(*table)) continue;
            table->edit();
            table->field(firstWritable(*table)).setAsString("30");
            table->post();
        }
    });
    // Each file holds its two rows. "30" appears only in the seven files written inside the
    // transaction.
    for (auto& table : tables) {
        table->refresh();
        EXPECT_EQ(table->recordCount(), 2) << table->tableName().toStdString();
        EXPECT_EQ(column(*table, table->layout().fields[firstWritable(*table)].name).contains("30"),
                  isInvoiceFile(*table))
            << table->tableName().toStdString();
    }
    // More files than the connection reaches at once in one transaction:
    // refused, and none of its writes lands.
    EXPECT_THROW(Database::instance().transaction([&] {
        for (auto& table : tables) {
            table->first();
            table->edit();
            table->field(firstWritable(*table)).setAsString("40");
            table->post();
        }
    }),
                 EDatabaseError);
    for (auto& table : tables)
        EXPECT_FALSE(column(*table, table->layout().fields[firstWritable(*table)].name).contains("40"))
            << table->tableName().toStdString();
}

TEST(TableConnection, QueryAttachesTheFilesItNames) {
    tvtest::WorkingFolder folder;
    {
        // The two cursors are scoped to this block, so they are gone before the other files are
        // opened.
        Table customers("keyed.db");
        customers.open();
        addCustomer(customers, "Alfa", 1, "Alfa SA");
        Table invoices("documents.db");
        invoices.open();
        invoices.append();
        invoices.fieldByName("Nr").setAsString("1/2024");
        invoices.fieldByName("Party").setAsInteger(1);
        invoices.post();
    }
    // Every other file read since, so the two are no longer attached.
    std::vector<std::unique_ptr<Table>> others;
    for (const tv::TableLayout& layout : tv::allLayouts()) {
        if (layout.name == "scratch" || layout.name == "keyed" || layout.name == "documents") continue;
        others.push_back(std::make_unique<Table>(layout.fileName));
        others.back()->open();
    }
    // At least as many other files as the connection attaches have been read since the block
    // closed.
    ASSERT_GE(int(others.size()), attachLimit());
    Query query;
    // The query reaches files named by their table names, here with aliases f and k, and joins
    // them.
    query.setSql("select f.Nr, k.Name from documents f join keyed k on k.Nr = f.Party");
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldByName("Name").asString(), "Alfa SA");
    EXPECT_EQ(query.fieldByName("Nr").asString(), "1/2024");
}

// A query's statement is prepared once and kept between runs: each run still
// answers with its own values and the rows posted since, also once its file
// has been detached and attached again, and while the same text runs inside it.
TEST(TableConnection, AQueryRunAgainAnswersAnew) {
    tvtest::WorkingFolder folder;
    Table customers("keyed.db");
    customers.open();
    addCustomer(customers, "Alfa", 1, "Alfa SA");
    addCustomer(customers, "Beta", 2, "Beta sp. z o.o.");
    // ?1 is a numbered placeholder. bindValue(1, ...) fills it.
    const QString sql = QStringLiteral("select Name from keyed where Nr = ?1");
    // A fresh Query each call, over the same SQL text. It answers an empty QString when no row
    // matches.
    auto nameOf = [&](int nr) {
        Query query;
        query.setSql(sql);
        query.bindValue(1, nr);
        query.open();
        return query.eof() ? QString() : query.fieldByName("Name").asString();
    };
    EXPECT_EQ(nameOf(1), "Alfa SA");
    EXPECT_EQ(nameOf(2), "Beta sp. z o.o.");
    EXPECT_EQ(nameOf(3), QString());
    // A row posted after earlier runs is found by the next run.
    addCustomer(customers, "Gamma", 3, "Gamma SA");
    EXPECT_EQ(nameOf(3), "Gamma SA");

    // Run while a run of the same text is still open.
    Query outer;
    // outer stays open with Nr 2 while nameOf runs the same text with Nr 1. Each keeps its own
    // value and current row.
    outer.setSql(sql);
    outer.bindValue(1, 2);
    outer.open();
    EXPECT_EQ(nameOf(1), "Alfa SA");
    EXPECT_EQ(outer.fieldByName("Name").asString(), "Beta sp. z o.o.");

    // Every other file read since, so the customers' file was detached.
    std::vector<std::unique_ptr<Table>> others;
    for (const tv::TableLayout& layout : tv::allLayouts()) {
        if (layout.name == "scratch" || layout.name == "keyed") continue;
        others.push_back(std::make_unique<Table>(layout.fileName));
        others.back()->open();
    }
    ASSERT_GE(int(others.size()), attachLimit());
    // This run happens after keyed.db has been pushed out by the other files.
    EXPECT_EQ(nameOf(2), "Beta sp. z o.o.");
    // A statement kept between runs holds no lock: the file takes writes.
    EXPECT_NO_THROW(Query::exec("update keyed set Name = ?1 where Nr = ?2", {QString("Alfa SA II"), 1}));
    EXPECT_EQ(nameOf(1), "Alfa SA II");
}

// A list read from the tables is read again only when the stamp says a table
// may hold other rows: reads leave it, writes, replaced files and closing
// change it.
TEST(TableConnection, TheChangeStampMovesWithWhatTheTablesHold) {
    // Each step saves the stamp and checks whether the step moved it.
    tvtest::WorkingFolder folder;
    Database& db = Database::instance();
    Table customers("keyed.db");
    customers.open();
    addCustomer(customers, "Alfa", 1, "Alfa SA");
    Database::ChangeStamp stamp = db.changeStamp();

    // Reading, through a cursor or a query, changes nothing.
    customers.refresh();
    // Walking every row, with an empty loop body, is a read only.
    for (customers.first(); !customers.eof(); customers.next()) {
    }
    Query query;
    query.setSql("select Name from keyed order by Code");
    query.open();
    EXPECT_EQ(db.changeStamp(), stamp);

    addCustomer(customers, "Beta", 2);
    // A posted row moves the stamp.
    EXPECT_NE(db.changeStamp(), stamp);
    stamp = db.changeStamp();
    // A write taken back still counts: the stamp errs towards reading again.
    EXPECT_THROW(db.transaction([&] {
        addCustomer(customers, "Gamma", 3);
        throw tv::EDatabaseError("przerwane");
    }),
                 tv::EDatabaseError);
    EXPECT_NE(db.changeStamp(), stamp);

    // A file put in place of the table.
    QTemporaryDir other;
    stamp = db.changeStamp();
    // A copy of the table's file in another folder is put back in its place by replaceTables. That
    // counts as other rows, even with the same content.
    ASSERT_TRUE(QFile::copy(db.pathFor("keyed.db"), QDir(other.path()).filePath("keyed.db")));
    tv::replaceTables(other.path(), {"keyed.db"});
    EXPECT_NE(db.changeStamp(), stamp);

    // Closed and opened again.
    customers.close();
    stamp = db.changeStamp();
    const QString path = db.workingFolder();
    // Closing and reopening the database moves the stamp even with nothing written.
    Database::close();
    Database::open(path);
    EXPECT_NE(Database::instance().changeStamp(), stamp);
}

// ---- what data-aware controls use ------------------------------------------------------------

TEST(TableControls, UpdateRecordLetsAControlWriteBeforeThePost) {
    tvtest::WorkingFolder folder;
    Table lines("lines.db");
    lines.open();
    QString typed;
    // Stands in for a data-aware control. On UpdateRecord it writes the text typed so far, and
    // clearing typed keeps it from writing twice.
    lines.addListener([&](Table::Event e) {
        if (e == Table::Event::UpdateRecord && !typed.isEmpty()) {
            lines.fieldByName("Name").setAsString(typed);
            typed.clear();
        }
    });
    lines.append();
    typed = "wpisane w polu";
    // The listener's write happens before the row is stored, so the posted row carries it.
    lines.post();
    EXPECT_EQ(lines.fieldByName("Name").asString(), "wpisane w polu");
    // An untouched row that a control changes on leaving is posted, not dropped.
    lines.append();
    typed = "drugie";
    // The row had no field written when the cursor moved. The UpdateRecord write makes it changed,
    // so it is posted, and lines.db, having no key, keeps it second.
    lines.first();
    EXPECT_EQ(column(lines, "Name"), (QStringList{"wpisane w polu", "drugie"}));
}

TEST(TableControls, MoveToAndValueAtReachAnyRow) {
    tvtest::WorkingFolder folder;
    Table lines("lines.db");
    lines.open();
    // 1000 rows with Lp i and Net i × 1.5.
    Database::instance().transaction([&] {
        for (int i = 1; i <= 1000; ++i) {
            lines.append();
            lines.fieldByName("Lp").setAsInteger(i);
            lines.fieldByName("Net").setAsFloat(i * 1.5);
            lines.post();
        }
    });
    const int lp = lines.layout().fieldIndex("Lp");
    const int netto = lines.layout().fieldIndex("Net");
    lines.first();
    // valueAt reads any row by 1-based number and field index without moving the cursor. A whole
    // number comes back as a qlonglong, and row 3's Net as 3 × 1.5 = 4.5.
    EXPECT_EQ(lines.valueAt(700, lp), QVariant(qlonglong(700)));
    EXPECT_EQ(lines.valueAt(3, netto), QVariant(4.5));
    // A row past the end gives an invalid QVariant.
    EXPECT_FALSE(lines.valueAt(1001, lp).isValid());
    EXPECT_EQ(lines.recNo(), 1);
    EXPECT_TRUE(lines.moveTo(999));
    EXPECT_EQ(lines.fieldByName("Lp").asInteger(), 999);
    // Rows 0 and 1001 are out of range. moveTo answers false and stays on row 999.
    EXPECT_FALSE(lines.moveTo(0));
    EXPECT_FALSE(lines.moveTo(1001));
    EXPECT_EQ(lines.recNo(), 999);
    // Reading another row while this one is being edited neither posts nor moves.
    lines.edit();
    lines.fieldByName("Lp").setAsInteger(5000);
    // During the edit, valueAt on the row being edited returns the stored 999, not the pending
    // 5000.
    EXPECT_EQ(lines.valueAt(999, lp), QVariant(qlonglong(999)));
    EXPECT_EQ(lines.valueAt(10, lp), QVariant(qlonglong(10)));
    EXPECT_EQ(lines.state(), Table::State::Edit);
    EXPECT_EQ(lines.fieldByName("Lp").asInteger(), 5000);
    lines.post();
    // After the post the stored value is 5000. The keyless row keeps its place as row 999.
    EXPECT_EQ(lines.valueAt(999, lp), QVariant(qlonglong(5000)));
    // Walking backwards reads the rows the other way round.
    QStringList last3;
    lines.last();
    // prior() runs after each read. From row 1000 the reads are rows 1000, 999 (now Lp 5000) and
    // 998.
    for (int i = 0; i < 3; ++i, lines.prior())
        last3 << lines.fieldByName("Lp").asString();
    EXPECT_EQ(last3, (QStringList{"1000", "5000", "998"}));
}
