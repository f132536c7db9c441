// Issued invoices in the tables: the stored codes, the parties, saving and
// loading with every field, the refusals, and the working line table.

#include <gtest/gtest.h>

#include <stdexcept>

#include "invoicing/rules/invoice_store.h"
#include "invoicing/rules/stock.h"
#include "platform/table.h"
#include "support/rows.h"
#include "support/test_env.h"

using namespace invoicing;

// ---- codes -------------------------------------------------------------------------

TEST(StoredCodes, FromTheButtonsShown) {
    // Rodzaj and RodzFa follow the kind buttons: the first button gives 1/1 and the second gives
    // 2/2. The third button, or no button at all, gives 2/3.
    const struct {
        DocumentKindButtons kind;
        int rodzaj;
        int rodzFa;
    } kinds[] = {{{true, false, false}, 1, 1},
                 {{false, true, false}, 2, 2},
                 {{false, false, true}, 2, 3},
                 {{false, false, false}, 2, 3}};
    for (const auto& c : kinds) {
        EXPECT_EQ(documentTypeCode(c.kind), c.rodzaj);
        EXPECT_EQ(documentKindCode(c.kind), c.rodzFa);
    }
    // Each of the four print-form buttons gives its own code from 1 to 4. With none checked, the
    // code falls back to 3.
    const struct {
        PrintFormButtons shown;
        int rodzWy;
    } forms[] = {{{true, false, false, false}, 1},
                 {{false, true, false, false}, 2},
                 {{false, false, true, false}, 3},
                 {{false, false, false, true}, 4},
                 {{false, false, false, false}, 3}};
    for (const auto& c : forms)
        EXPECT_EQ(printFormCode(c.shown), c.rodzWy);
}

// A stored RodzFa of 1 to 3 checks that button whatever Rodzaj says, and 0 or any other code
// clears all three. At -1 the kind comes from Rodzaj: 1 checks the first button and 2 the second.
// Any other Rodzaj clears the first two and leaves the third as it was shown.
TEST(StoredCodes, OntoTheButtonsWhenLoading) {
    const DocumentKindButtons bill{false, false, true};
    const DocumentKindButtons vat{true, false, false};
    const struct {
        int rodzFa;
        int rodzaj;
        DocumentKindButtons shown;
        DocumentKindButtons expected;
    } kinds[] = {
        {1, 2, bill, {true, false, false}},
        {2, 1, bill, {false, true, false}},
        {3, 1, vat, {false, false, true}},
        {0, 1, vat, {false, false, false}}, // no kind stored: none checked
        {7, 1, vat, {false, false, false}},
        {-1, 1, bill, {true, false, false}}, // the kind taken from Rodzaj
        {-1, 2, vat, {false, true, false}},
        {-1, 0, bill, {false, false, true}}, // neither: the bill button keeps its state
        {-1, 0, vat, {false, false, false}},
    };
    for (const auto& c : kinds)
        EXPECT_EQ(documentKindOnLoad(c.rodzFa, c.rodzaj, c.shown), c.expected) << c.rodzFa << " " << c.rodzaj;

    // Codes 1 to 4 check one button each and 5 clears them all. Codes 0 and -2 leave the shown
    // buttons unchanged.
    const PrintFormButtons shown{false, false, true, false};
    const struct {
        int rodzWy;
        PrintFormButtons expected;
    } forms[] = {{1, {true, false, false, false}},
                 {2, {false, true, false, false}},
                 {3, {false, false, true, false}},
                 {4, {false, false, false, true}},
                 {5, {false, false, false, false}},
                 {0, shown},
                 {-2, shown}};
    for (const auto& c : forms)
        EXPECT_EQ(printFormOnLoad(c.rodzWy, shown), c.expected) << c.rodzWy;
}

// An unchecked box stores nothing whatever the text. A checked box needs a whole number, and a
// leading space is accepted. A fraction, an empty text, a word, a percent sign or a value too
// large for the field each throw SaveRefused, whose message quotes the typed text between „ and ”
// marks.
TEST(StoredCodes, DiscountIsAWholePercentageOrNone) {
    EXPECT_EQ(storedDiscount(false, "7,5"), std::nullopt);
    EXPECT_EQ(storedDiscount(false, ""), std::nullopt);
    EXPECT_EQ(storedDiscount(true, "15"), 15);
    EXPECT_EQ(storedDiscount(true, "0"), 0);
    EXPECT_EQ(storedDiscount(true, " 5"), 5);
    for (const char* bad : {"7,5", "", "abc", "15%", "99999999999"}) {
        try {
            storedDiscount(true, QString::fromUtf8(bad));
            ADD_FAILURE() << bad << " was accepted";
        } catch (const SaveRefused& refusal) {
            EXPECT_TRUE(refusal.message().contains(QStringLiteral("„%1”").arg(bad))) << refusal.what();
        }
    }
}

// ---- tables ---------------------------------------------------------------------------

namespace {

using tvtest::addParty;

// SetUp runs before each test. It adds sellers 1 to 3, with 1 and 3 sharing the Id "FIRMA" so that
// a lookup by text alone is ambiguous, and customers 5 and 6.
class StoreFixture : public ::testing::Test {
protected:
    tvtest::WorkingFolder folder;

    void SetUp() override {
        tvtest::usePolishSettings();
        addParty("sprzedawcy.db", "FIRMA", 1, "Anna Nowak");
        addParty("sprzedawcy.db", "DRUGA", 2, "Piotr Lis");
        addParty("sprzedawcy.db", "FIRMA", 3, "Ewa Nowak"); // the same short name twice
        addParty("kontrahenci.db", "KOWAL", 5, "Jan Kowalski");
        addParty("kontrahenci.db", "NOWAK", 6, "Maria Nowak");
    }

    // Amounts are given in units of 1/10000, so 1000000 units are 100.0000 net, 22.0000 VAT and
    // 122.0000 gross. The payment form ends in a space, which must survive the round trip checked
    // below.
    static InvoiceHeader header(const QString& number) {
        InvoiceHeader h;
        h.number = number;
        h.seller = 1;
        h.customer = 5;
        h.documentType = 1;
        h.issueDate = QDate(2009, 3, 5);
        h.paymentDate = QDate(2009, 3, 19);
        h.paymentForm = QStringLiteral("przelewem ");
        h.net = tv::Currency::fromUnits(1000000);
        h.vat = tv::Currency::fromUnits(220000);
        h.gross = tv::Currency::fromUnits(1220000);
        h.saleDate = QDate(2009, 3, 4);
        h.paymentTerm = QStringLiteral("14 dni");
        h.order = QStringLiteral("ZAM/7/2009");
        h.shipping = QStringLiteral("Poczta");
        h.saleMonth = 0;
        h.documentKind = 1;
        h.printForm = 1;
        h.discount = std::nullopt;
        return h;
    }

    // Line amounts are derived here: net is quantity × unit price, the VAT amount is 22% of net
    // whatever the rate text, and gross is their sum. For example, 1 × 850 gives 850, 187 and
    // 1037.
    static InvoiceLine line(int lp, const char* name, double quantity, double unitNet, const char* vat) {
        InvoiceLine l;
        l.lp = lp;
        l.name = QString::fromUtf8(name);
        l.quantity = quantity;
        l.vat = QString::fromUtf8(vat);
        l.unit = QStringLiteral("szt");
        l.unitNet = unitNet;
        l.net = quantity * unitNet;
        l.vatAmount = *l.net * 0.22;
        l.gross = *l.net + *l.vatAmount;
        l.pkwiu = QStringLiteral("22.22.1");
        return l;
    }

    static QVector<InvoiceLine> twoLines() {
        return {line(1, "Przygotowanie do druku Ulotka", 1, 150, "22"), line(2, "Druk Ulotka", 1, 850, "7")};
    }

    // Every stored header's number and its lines' names, in table order.
    static QStringList storedRows() { return tvtest::storedInvoiceRows(); }
};

} // namespace

// Four invoices cover kinds 1, 2, 3 and 1, print forms 1 to 4, sale month 0 and 1, and the
// discounts none, 15, 0 and 100. The last invoice has no parties. Each must load back equal in
// both header and lines, and the type code follows the kind: 1 for kind 1, otherwise 2.
TEST_F(StoreFixture, EveryFieldAndCodeComesBackAsSaved) {
    QVector<InvoiceHeader> headers;
    const int kinds[] = {1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        InvoiceHeader h = header(QStringLiteral("%1/03/2009").arg(i + 1));
        h.documentKind = kinds[i % 3];
        h.documentType = h.documentKind == 1 ? 1 : 2;
        h.printForm = i + 1;
        h.saleMonth = i % 2;
        h.discount = i == 0 ? std::optional<int>() : std::optional<int>(i == 1 ? 15 : i == 2 ? 0 : 100);
        h.seller = i == 3 ? std::optional<int>() : std::optional<int>(2);
        h.customer = i == 3 ? std::optional<int>() : std::optional<int>(6);
        headers << h;
        saveInvoice(h, twoLines(), QString());
    }
    for (const InvoiceHeader& h : headers) {
        EXPECT_EQ(loadHeader(h.number), h) << h.number.toStdString();
        EXPECT_EQ(loadLines(h.number), twoLines());
    }
    // An unknown number gives no header and an empty list of lines.
    EXPECT_EQ(loadHeader(QStringLiteral("9/03/2009")), std::nullopt);
    EXPECT_TRUE(loadLines(QStringLiteral("9/03/2009")).isEmpty());
}

// Cleared texts and an invalid payment date come back the same. A line holding only a name keeps
// its quantity and unit price unset rather than turned into 0.
TEST_F(StoreFixture, EmptyFieldsStayEmpty) {
    InvoiceHeader h = header(QStringLiteral("1/2009"));
    h.paymentForm.clear();
    h.paymentTerm.clear();
    h.order.clear();
    h.shipping.clear();
    h.paymentDate = QDate();
    InvoiceLine bare;
    bare.name = QStringLiteral("Usługa bez ceny");
    saveInvoice(h, {bare}, QString());
    EXPECT_EQ(loadHeader(h.number), h);
    const QVector<InvoiceLine> lines = loadLines(h.number);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], bare);
    EXPECT_FALSE(lines[0].quantity.has_value());
    EXPECT_FALSE(lines[0].unitNet.has_value());
}

// Saving 2/2009 again, under its own stored number, keeps its header second among the headers. Its
// old lines are removed and the new lines appear after all the others.
TEST_F(StoreFixture, SavingAgainReplacesTheInvoiceInItsPlace) {
    saveInvoice(header("1/2009"), twoLines(), QString());
    saveInvoice(header("2/2009"), {line(1, "Inna", 2, 10, "22")}, QString());
    saveInvoice(header("3/2009"), {line(1, "Trzecia", 1, 5, "0")}, QString());
    InvoiceHeader changed = header("2/2009");
    changed.order = QStringLiteral("ZMIANA");
    saveInvoice(changed, {line(1, "Nowa pierwsza", 1, 1, "22"), line(2, "Nowa druga", 1, 2, "22")},
                QStringLiteral("2/2009"));
    EXPECT_EQ(storedRows(),
              (QStringList{"F 1/2009", "F 2/2009", "F 3/2009", "P 1/2009 1 Przygotowanie do druku Ulotka",
                           "P 1/2009 2 Druk Ulotka", "P 3/2009 1 Trzecia", "P 2/2009 1 Nowa pierwsza",
                           "P 2/2009 2 Nowa druga"}));
    EXPECT_EQ(loadHeader("2/2009")->order, QStringLiteral("ZMIANA"));
}

// Saving under 7/2009 with stored number 1/2009 rewrites the first header row in place under the
// new number. Its lines go to the end under 7/2009, and 1/2009 is no longer stored.
TEST_F(StoreFixture, AStoredInvoiceMovesToANewNumberWithItsLines) {
    saveInvoice(header("1/2009"), twoLines(), QString());
    saveInvoice(header("2/2009"), {line(1, "Inna", 2, 10, "22")}, QString());
    saveInvoice(header("7/2009"), twoLines(), QStringLiteral("1/2009"));
    EXPECT_EQ(storedRows(),
              (QStringList{"F 7/2009", "F 2/2009", "P 2/2009 1 Inna",
                           "P 7/2009 1 Przygotowanie do druku Ulotka", "P 7/2009 2 Druk Ulotka"}));
    EXPECT_FALSE(invoiceStored("1/2009"));
    EXPECT_TRUE(invoiceStored("7/2009"));
}

// After 3 is deducted from a stock of 10 under 1/2009, moving the invoice carries the stock record
// to 7/2009. A second deduction under the new number therefore returns nothing, and the stock
// stays at 7.
TEST_F(StoreFixture, WhatStockGaveAMovedInvoiceFollowsItsNumber) {
    tv::Table goods(QStringLiteral("towary.DB"));
    goods.open();
    goods.append();
    goods.fieldByName("Nazwa").setAsString("Papier A4");
    goods.fieldByName("Nr").setAsInteger(1);
    goods.fieldByName("Magazyn").setAsFloat(10);
    goods.post();
    saveInvoice(header("1/2009"), {line(1, "Papier A4", 3, 10, "22")}, QString());
    deductInvoiceStock("1/2009", {{QStringLiteral("Papier A4"), 3}});
    saveInvoice(header("7/2009"), {line(1, "Papier A4", 3, 10, "22")}, QStringLiteral("1/2009"));
    EXPECT_TRUE(stockRecord("1/2009").isEmpty());
    ASSERT_EQ(stockRecord("7/2009").size(), 1);
    // Deducting under the new number takes nothing more.
    EXPECT_TRUE(deductInvoiceStock("7/2009", {{QStringLiteral("Papier A4"), 3}}).isEmpty());
    goods.refresh();
    goods.first();
    EXPECT_EQ(goods.fieldByName("Magazyn").asFloat(), 7.0);
}

// The stored number 4/2009 was never saved, so the invoice is written as a new one instead of
// being refused.
TEST_F(StoreFixture, AnInvoiceWhoseStoredRowWentIsStoredAnew) {
    saveInvoice(header("5/2009"), twoLines(), QStringLiteral("4/2009"));
    EXPECT_EQ(storedRows(), (QStringList{"F 5/2009", "P 5/2009 1 Przygotowanie do druku Ulotka",
                                         "P 5/2009 2 Druk Ulotka"}));
}

// Every case must throw SaveRefused with the given part of its message, and the stored rows must
// equal the snapshot, so a refusal writes nothing at all. The number and the order each hold at
// most 20 characters; the long order text has 23 and the second has 21. Moving 1/2009 onto 2/2009
// is refused because another invoice already holds that number.
TEST_F(StoreFixture, RefusesWhatCannotBeStoredAndWritesNothing) {
    saveInvoice(header("1/2009"), twoLines(), QString());
    saveInvoice(header("2/2009"), {line(1, "Inna", 2, 10, "22")}, QString());
    const QStringList before = storedRows();

    InvoiceHeader longOrder = header("3/2009");
    longOrder.order = QStringLiteral("Zamówienie nr 123456789");
    InvoiceHeader oneTooLong = header("3/2009");
    oneTooLong.order = QStringLiteral("ZAM/123456789/03/2009");
    QVector<InvoiceLine> badRate = twoLines();
    badRate[1].vat = QStringLiteral("VAT");
    QVector<InvoiceLine> longUnit = twoLines();
    longUnit[0].unit = QStringLiteral("opakowanie zbiorcze");
    const struct {
        const char* what;
        InvoiceHeader header;
        QVector<InvoiceLine> lines;
        QString storedNumber;
        const char* message; // a part of the message
    } cases[] = {
        {"no number", header(""), twoLines(), QString(), "nie ma numeru"},
        {"21 characters", header("FV/1234567890/03/2009"), twoLines(), QString(), "najwyżej 20"},
        {"another invoice's number", header("2/2009"), twoLines(), QString(), "„2/2009” jest już zapisana"},
        {"moved onto another's number", header("2/2009"), twoLines(), "1/2009", "„2/2009” jest już zapisana"},
        {"a text longer than its field", longOrder, twoLines(), QString(), "„Zamówienie” mieści najwyżej 20"},
        {"a text one longer than its field", oneTooLong, twoLines(), QString(),
         "a „ZAM/123456789/03/2009” ma ich 21"},
        {"a rate that is no rate", header("3/2009"), badRate, QString(), "stawkę VAT „VAT”"},
        {"a line text longer than its field", header("3/2009"), longUnit, QString(), "W pozycji 1 pole „Jm”"},
    };
    for (const auto& c : cases) {
        try {
            saveInvoice(c.header, c.lines, c.storedNumber);
            ADD_FAILURE() << c.what << ": saved";
        } catch (const SaveRefused& refusal) {
            EXPECT_TRUE(refusal.message().contains(QString::fromUtf8(c.message)))
                << c.what << ": " << refusal.what();
        }
        EXPECT_EQ(storedRows(), before) << c.what;
    }
}

// What the operator typed is quoted as typed: "%1" in it is never taken for
// a place of the message and filled with another part of it.
TEST_F(StoreFixture, RefusalsQuoteTheTypedTextAsItIs) {
    InvoiceHeader longOrder = header("3/2009");
    longOrder.order = QStringLiteral("%2%3%4%5%1%2%3%4%5%1%2");
    QVector<InvoiceLine> badRate = twoLines();
    badRate[0].name = QStringLiteral("%2 %3");
    badRate[0].vat = QStringLiteral("%1");
    // Messages are matched from their start, so each quoted text must appear literally. Eleven
    // "%1" make a 22-character number, which shows the count is taken from the typed text.
    const struct {
        InvoiceHeader header;
        QVector<InvoiceLine> lines;
        const char* message; // a part of the message
    } cases[] = {
        {header("%1%1%1%1%1%1%1%1%1%1%1"), twoLines(),
         "Numer faktury „%1%1%1%1%1%1%1%1%1%1%1” ma 22 znaków, a mieści się najwyżej 20. "},
        {longOrder, twoLines(),
         "Pole „Zamówienie” mieści najwyżej 20 znaków, a „%2%3%4%5%1%2%3%4%5%1%2” ma ich 22. "},
        {header("3/2009"), badRate, "Pozycja 1 („%2 %3”) ma niewłaściwą stawkę VAT „%1”. "},
    };
    for (const auto& c : cases) {
        try {
            saveInvoice(c.header, c.lines, QString());
            ADD_FAILURE() << c.message << ": saved";
        } catch (const SaveRefused& refusal) {
            EXPECT_TRUE(refusal.message().startsWith(QString::fromUtf8(c.message))) << refusal.what();
        }
    }
}

// A 20-character number is accepted. Its 19-character prefix is not reported as stored, so
// invoiceStored matches whole numbers only.
TEST_F(StoreFixture, ANumberOfTwentyCharactersFits) {
    const QString number = QStringLiteral("FV/12345678/03/2009");
    ASSERT_EQ(number.size(), 19);
    saveInvoice(header(number + u'A'), twoLines(), QString());
    EXPECT_TRUE(invoiceStored(number + u'A'));
    EXPECT_FALSE(invoiceStored(number));
}

// An order of exactly 20 characters and the unit "opakowanie" both fit and load back unchanged.
TEST_F(StoreFixture, TextsAsLongAsTheirFieldsFit) {
    InvoiceHeader h = header("1/2009");
    h.order = QStringLiteral("ZAM/12345678/03/2009");
    ASSERT_EQ(h.order.size(), 20);
    QVector<InvoiceLine> lines = twoLines();
    lines[0].unit = QStringLiteral("opakowanie");
    saveInvoice(h, lines, QString());
    EXPECT_EQ(loadHeader("1/2009")->order, h.order);
    EXPECT_EQ(loadLines("1/2009").first().unit, QStringLiteral("opakowanie"));
}

// Lines left under a number whose invoice is gone do not join the invoice
// that takes the number next.
TEST_F(StoreFixture, ANewInvoiceTakesNoLinesLeftUnderItsNumber) {
    // Lines are inserted straight into the table under 7/2009 and 8/2009, with no headers. Both
    // the new invoice 7/2009 and 1/2009 moved to 8/2009 end up with only their own lines, and the
    // leftover rows are gone.
    tv::Query::exec(QStringLiteral("insert into wyst_pozycje (Nr_faktury, Lp, Nazwa) values (?, 1, ?)"),
                    {QStringLiteral("7/2009"), QStringLiteral("Pozostała")});
    saveInvoice(header("7/2009"), {line(1, "Nowa", 1, 5, "22")}, QString());
    saveInvoice(header("1/2009"), twoLines(), QString());
    tv::Query::exec(QStringLiteral("insert into wyst_pozycje (Nr_faktury, Lp, Nazwa) values (?, 1, ?)"),
                    {QStringLiteral("8/2009"), QStringLiteral("Pozostała")});
    saveInvoice(header("8/2009"), twoLines(), QStringLiteral("1/2009"));
    EXPECT_EQ(storedRows(),
              (QStringList{"F 7/2009", "F 8/2009", "P 7/2009 1 Nowa",
                           "P 8/2009 1 Przygotowanie do druku Ulotka", "P 8/2009 2 Druk Ulotka"}));
}

// The exception thrown after saveInvoice inside the caller's transaction must undo the save, so
// saveInvoice writes within that transaction and no rows remain.
TEST_F(StoreFixture, SavesInsideTheCallersTransaction) {
    EXPECT_THROW(tv::Database::instance().transaction([&] {
        saveInvoice(header("1/2009"), twoLines(), QString());
        throw std::runtime_error("the stock deduction failed");
    }),
                 std::runtime_error);
    EXPECT_TRUE(storedRows().isEmpty());
}

// A number full of quotes and semicolons, cut to 20 characters, is stored and found again along
// with its two lines.
TEST_F(StoreFixture, NumbersAndTextsAreBoundNotPasted) {
    const QString odd = QStringLiteral("1\"/'; drop table x");
    saveInvoice(header(odd.left(20)), twoLines(), QString());
    EXPECT_TRUE(invoiceStored(odd.left(20)));
    EXPECT_EQ(loadLines(odd.left(20)).size(), 2);
}

// Lines appended out of order come back sorted by Lp. The two lines numbered 2 keep the order in
// which they were appended.
TEST_F(StoreFixture, LoadsLinesInTheOrderOfTheirNumbers) {
    tv::Table lines(QStringLiteral("wyst_pozycje.db"));
    lines.open();
    for (const auto& [lp, name] :
         {std::pair{2, "druga"}, {3, "trzecia"}, {1, "pierwsza"}, {2, "druga bis"}}) {
        lines.append();
        lines.fieldByName("Lp").setAsInteger(lp);
        lines.fieldByName("Nazwa").setAsString(QString::fromLatin1(name));
        lines.fieldByName("Nr_faktury").setAsString("1/2009");
        lines.post();
    }
    QStringList names;
    for (const InvoiceLine& l : loadLines("1/2009"))
        names << l.name;
    EXPECT_EQ(names, (QStringList{"pierwsza", "druga", "druga bis", "trzecia"}));
}

// An empty text gives nullopt, even when a row was chosen. A text with no choice gives the first
// row with that Id. A choice is kept only while its Id matches the text; otherwise the first
// matching row wins, so NOWAK chosen as 99 gives 6.
TEST_F(StoreFixture, PartiesByThePickersText) {
    EXPECT_EQ(partyNumber(Party::Seller, "", std::nullopt), std::nullopt);
    EXPECT_EQ(partyNumber(Party::Seller, "", 1), std::nullopt);
    EXPECT_EQ(partyNumber(Party::Seller, "DRUGA", std::nullopt), 2);
    // The row the operator chose, among rows of the same short name.
    EXPECT_EQ(partyNumber(Party::Seller, "FIRMA", 3), 3);
    EXPECT_EQ(partyNumber(Party::Seller, "FIRMA", std::nullopt), 1);
    // A choice that no longer matches the text gives way to the text.
    EXPECT_EQ(partyNumber(Party::Seller, "FIRMA", 2), 1);
    EXPECT_EQ(partyNumber(Party::Customer, "NOWAK", 99), 6);
    EXPECT_EQ(partyNumber(Party::Customer, "KOWAL", 5), 5);

    // An unknown Id is refused with a message naming the register. Matching is case-sensitive, so
    // "firma" fails, and a quote character in the text is quoted as typed.
    const struct {
        Party party;
        const char* id;
        const char* message;
    } refused[] = {{Party::Seller, "firma", "Sprzedawcy „firma” nie ma w rejestrze sprzedawców"},
                   {Party::Seller, "A\"B", "Sprzedawcy „A\"B” nie ma"},
                   {Party::Customer, "KOWALSKI", "Kontrahenta „KOWALSKI” nie ma w rejestrze kontrahentów"}};
    for (const auto& c : refused) {
        try {
            partyNumber(c.party, QString::fromUtf8(c.id), std::nullopt);
            ADD_FAILURE() << c.id << " was accepted";
        } catch (const SaveRefused& refusal) {
            EXPECT_TRUE(refusal.message().contains(QString::fromUtf8(c.message))) << refusal.what();
        }
    }

    // findParty looks the number up in the table of the given party: customer 5 exists, but no
    // seller has number 5.
    const std::optional<PartyRow> customer = findParty(Party::Customer, 5);
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->id, QStringLiteral("KOWAL"));
    EXPECT_EQ(customer->name, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(findParty(Party::Seller, 3)->name, QStringLiteral("Ewa Nowak"));
    EXPECT_FALSE(findParty(Party::Seller, 5));
}

// Two views open the same file under differently cased names. After a refresh, the second view
// sees the rows posted through the first.
TEST_F(StoreFixture, WorkingLinesAreReadAndReplacedAsTheyAre) {
    tv::Table working(QStringLiteral("pozycje.db"));
    working.open();
    tv::Table otherView(QStringLiteral("pozycje.DB"));
    otherView.open();
    for (const InvoiceLine& l : {line(7, "Stara", 1, 1, "22"), line(8, "Starsza", 1, 2, "7")}) {
        working.append();
        working.fieldByName("Lp").setAsInteger(*l.lp);
        working.fieldByName("Nazwa").setAsString(l.name);
        working.post();
    }
    otherView.refresh();
    ASSERT_EQ(otherView.recordCount(), 2);

    // replaceLines numbers the lines from 1 in vector order, whatever lp they carry, including
    // none. It stores the VAT amount as given and leaves the working cursor on the first new line.
    QVector<InvoiceLine> lines = twoLines();
    lines[0].lp = 5; // renumbered from 1 as they go in
    lines[1].lp = std::nullopt;
    lines[1].vatAmount = 0.7007; // stored unrounded, never recomputed
    replaceLines(working, lines);
    EXPECT_EQ(working.recNo(), 1);
    EXPECT_EQ(working.fieldByName("Nazwa").asString(), QStringLiteral("Przygotowanie do druku Ulotka"));
    lines[0].lp = 1;
    lines[1].lp = 2;
    EXPECT_EQ(readLines(working), lines);
    // The other view returns the new lines even though it is not refreshed here.
    EXPECT_EQ(readLines(otherView), lines);

    // An empty list empties the table, and the other view then reads no lines.
    replaceLines(working, {});
    EXPECT_EQ(working.recordCount(), 0);
    EXPECT_TRUE(readLines(otherView).isEmpty());
}
