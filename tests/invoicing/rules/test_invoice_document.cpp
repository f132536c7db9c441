// What an invoice document takes from the tables: the parties' rows as the
// printouts read them and the totals per rate, read without moving a cursor.

#include <gtest/gtest.h>

#include "invoicing/rules/invoice_document.h"
#include "platform/table.h"
#include "support/test_env.h"

using namespace invoicing;

namespace {

// Opens the named table, appends one row, sets each listed field from its UTF-8 text and posts the
// row.
void addRow(const char* file, const QVector<QPair<const char*, const char*>>& fields) {
    tv::Table table(QString::fromLatin1(file));
    table.open();
    table.append();
    for (const auto& [name, value] : fields)
        table.fieldByName(QString::fromLatin1(name)).setAsString(QString::fromUtf8(value));
    table.post();
}

// gtest builds a new fixture object, with its own WorkingFolder, for every TEST_F below.
class DocumentTables : public ::testing::Test {
protected:
    tvtest::WorkingFolder folder;
};

} // namespace

TEST_F(DocumentTables, PartiesAreTheirRowsByNumberAndOnlyCustomersHaveACountry) {
    // Both the seller and the customer carry row number 3 in their own tables. The lookups below
    // must therefore choose the table by the Party value, not by the number alone.
    addRow("sprzedawcy.db", {{"Id", "DRUK"},
                             {"Nr", "3"},
                             {"Nazwisko", "Jan Kowalski"},
                             {"Firma", "Drukarnia Sp. z o.o."},
                             {"Ulica", "ul. Długa 5"},
                             {"Kod", "30-001"},
                             {"Miejscowosc", "Kraków"},
                             {"NIP", "676-10-20-300"},
                             {"REGON", "350123456"},
                             {"Telefon", "12 411 22 33"},
                             {"Faks", "12 411 22 34"},
                             {"Email", "biuro@example.pl"},
                             {"Bank", "PKO BP"},
                             {"Nr_rku", "12 1020 2892"}});
    addRow("kontrahenci.db", {{"Id", "BOR"},
                              {"Nr", "3"},
                              {"Nazwisko", "Borys Müller"},
                              {"Firma", "Borys GmbH"},
                              {"Miejscowosc", "Berlin"},
                              {"Kraj", "Niemcy"}});

    // printedParty gives the seller's fields as the printout reads them. The seller row sets no
    // Kraj, so its country is expected as an empty text, not as a missing party.
    const std::optional<PartyFields> seller = printedParty(Party::Seller, 3);
    ASSERT_TRUE(seller);
    const QStringList sellerFields{seller->Firma, seller->Ulica, seller->Kod,     seller->Miejscowosc,
                                   seller->NIP,   seller->REGON, seller->Telefon, seller->Faks,
                                   seller->Email, seller->Bank,  seller->Nr_rku,  seller->Nazwisko,
                                   seller->Kraj};
    EXPECT_EQ(sellerFields, (QStringList{"Drukarnia Sp. z o.o.", "ul. Długa 5", "30-001", "Kraków",
                                         "676-10-20-300", "350123456", "12 411 22 33", "12 411 22 34",
                                         "biuro@example.pl", "PKO BP", "12 1020 2892", "Jan Kowalski", ""}));

    // The customer's Ulica was never set and is expected as an empty text.
    const std::optional<PartyFields> customer = printedParty(Party::Customer, 3);
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->Firma, "Borys GmbH");
    EXPECT_EQ(customer->Nazwisko, "Borys Müller");
    EXPECT_EQ(customer->Kraj, "Niemcy");
    EXPECT_EQ(customer->Ulica, "");

    // Both a missing row choice (nullopt) and a number with no row (4) give no party at all.
    EXPECT_FALSE(printedParty(Party::Seller, std::nullopt)) << "no row chosen";
    EXPECT_FALSE(printedParty(Party::Customer, 4)) << "a row that is gone";
}

// Amounts are stored as texts with comma decimals, and readRates must return every row from the
// first one, in the order appended, wherever the cursor stands.
TEST_F(DocumentTables, RatesAreEveryRowInOrderAndTheCursorStays) {
    tv::Table rates(QStringLiteral("stawkiVAT.db"));
    rates.open();
    for (const auto& [rate, net, vat, gross] :
         {std::tuple{"22", "1000", "220", "1220"}, std::tuple{"zw.", "400", "", "400"},
          std::tuple{"7", "2500,125", "175,01", "2675,135"}}) {
        rates.append();
        rates.fieldByName("VAT").setAsString(rate);
        rates.fieldByName("Netto").setAsString(net);
        rates.fieldByName("KwotaVAT").setAsString(vat);
        rates.fieldByName("Brutto").setAsString(gross);
        rates.post();
    }
    // Leaves the cursor on the second row, so the check after readRates can tell that reading did
    // not move it.
    rates.first();
    rates.next();

    const QVector<RateRow> expected{
        {"22", 1000, 220, 1220}, {"zw.", 400, std::nullopt, 400}, {"7", 2500.125, 175.01, 2675.135}};
    EXPECT_EQ(readRates(rates), expected);
    // recNo counts from 1, so first() followed by next() leaves it at 2.
    EXPECT_EQ(rates.recNo(), 2);

    // With no rows, readRates returns an empty vector.
    rates.emptyTable();
    EXPECT_TRUE(readRates(rates).isEmpty());
}

// A percentage is applied only when the box is checked and its text reads as a number. The text is
// returned as typed, so "7,5" stays "7,5" and "0" counts. An unchecked box, an empty text, a word
// or "15%" all give nullopt.
TEST(AppliedDiscount, IsThePercentageOfACheckedBoxThatReadsAsANumber) {
    const struct {
        bool checked;
        const char* percentage;
        std::optional<QString> applied;
    } cases[] = {
        {true, "15", QStringLiteral("15")}, {true, "7,5", QStringLiteral("7,5")}, // a customer's discount
                                                                                  // need not be whole
        {true, "0", QStringLiteral("0")},   {false, "15", std::nullopt},          {true, "", std::nullopt},
        {true, "dziesięć", std::nullopt}, // the lines kept their prices
        {true, "15%", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(appliedDiscount(c.checked, QString::fromUtf8(c.percentage)), c.applied)
            << c.checked << " " << c.percentage;
}
