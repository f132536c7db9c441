// The recompute of the invoice window: the rate rows, the three totals and
// their texts in the regional currency format, and the gross in words.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "invoice_fixture.h"
#include "invoicing/invoice_window.h"
#include "platform/regional.h"
#include "platform/ui/dataaware.h"
#include "support/rows.h"

using tvtest::InvoiceFixture;

namespace {

// Fixture for the recompute tests: each test adds lines, calls Przelicz and reads the rate rows,
// the totals and their texts back from the window.
class InvoiceTotals : public InvoiceFixture {
protected:
    // Restoring the Polish settings after every test matters because
    // AmountsShowGroupedWithTheRegionalSeparator switches the symbol and separators, and later
    // tests expect "zł" and comma decimals.
    void TearDown() override {
        InvoiceFixture::TearDown();
        tvtest::usePolishSettings();
    }

    // Each rate row comes back as one string of rate, net, VAT and gross, as the expectations
    // read, e.g. "22 0,06 0,01 0,07".
    static QStringList rateRows() { return tvtest::rateRows(*Form_fa1->stawkiVAT); }
    // The order Edit3, Edit2, Edit1, Edit4 yields net, VAT, gross and the gross in words, the
    // order the expectations below use.
    static QStringList shown() {
        return {Form_fa1->Edit3->text(), Form_fa1->Edit2->text(), Form_fa1->Edit1->text(),
                Form_fa1->Edit4->text()};
    }
};

} // namespace

TEST_F(InvoiceTotals, VatPerRateOnTheRatesNetSum) {
    // Two lines at 22 % of 0.03 each make the difference visible: rounding each line's VAT would
    // give 0.01 + 0.01, while the rate's sum 0.06 rounds to 0.01.
    addLine("A", 1, 0.03, "22");
    addLine("B", 1, 10, "7");
    addLine("C", 1, 0.03, "22");
    addLine("D", 2, 2.5, "zw.");
    // Line numbers out of order, as after a deletion.
    Form_fa1->pozycje->first();
    // Lp of the first line is set to 9 before the recompute; the check below expects 1 to 4, so
    // Przelicz renumbers the lines in table order.
    Form_fa1->pozycje->edit();
    Form_fa1->pozycje->fieldByName("Lp").setAsInteger(9);
    Form_fa1->pozycje->post();

    Form_fa1->Przelicz();
    // 0.03 + 0.03 at 22 % is 0.06 with VAT 0.01 rounded once, not 0.02.
    EXPECT_EQ(rateRows(), QStringList({"22 0,06 0,01 0,07", "7 10 0,7 10,7", "zw. 5 0 5"}));
    // Net 0.06 + 10 + 5 = 15.06, VAT 0.01 + 0.7 + 0 = 0.71, gross 15.06 + 0.71 = 15.77.
    EXPECT_EQ(Form_fa1->RazemNetto, tv::Currency::fromDouble(15.06));
    EXPECT_EQ(Form_fa1->RazemVAT, tv::Currency::fromDouble(0.71));
    EXPECT_EQ(Form_fa1->RazemBrutto, tv::Currency::fromDouble(15.77));
    EXPECT_EQ(shown(),
              QStringList({QString::fromUtf8("15,06 zł"), QString::fromUtf8("0,71 zł"),
                           QString::fromUtf8("15,77 zł"), QString::fromUtf8(" piętnaście zł 77\\100")}));
    // Lp values are collected in table order after the recompute.
    QStringList numbers;
    for (Form_fa1->pozycje->first(); !Form_fa1->pozycje->eof(); Form_fa1->pozycje->next())
        numbers << Form_fa1->pozycje->fieldByName("Lp").asString();
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4"}));
    // The grid shows the renumbered lines, and so do the rate table's views.
    QAbstractItemModel* shownLines = Form_fa1->DBGrid1->model();
    // The grid's model holds Lp in column 0 and the name in column 1, so line "A" must now read 1.
    ASSERT_EQ(shownLines->rowCount(), 4);
    EXPECT_EQ(shownLines->index(0, 0).data().toString(), "1");
    EXPECT_EQ(shownLines->index(0, 1).data().toString(), "A");
    // Moving to the first rate row (22 %) makes DBEdit4 show that row's gross.
    Form_fa1->stawkiVAT->first();
    EXPECT_EQ(Form_fa1->DBEdit4->text(), "0,07");
}

TEST_F(InvoiceTotals, LinesWithoutARateOrExemptAsZwAddUpWithoutVat) {
    // An empty rate and "zw" without a dot each form their own row, distinct from "zw." in the
    // first test; rows group by the exact rate text.
    addLine("A", 1, 3, "");
    addLine("B", 1, 4, "");
    addLine("C", 1, 1, "zw");
    addLine("D", 1, 2, "zw");
    Form_fa1->Przelicz();
    EXPECT_EQ(rateRows(), QStringList({" 7 0 7", "zw 3 0 3"}));
    // Gross is 3 + 4 + 1 + 2 = 10, with no VAT on any line.
    EXPECT_EQ(Form_fa1->Edit1->text(), QString::fromUtf8("10,00 zł"));
}

TEST_F(InvoiceTotals, AmountsShowGroupedWithTheRegionalSeparator) {
    addLine("Nakład", 1, 1000, "22");
    Form_fa1->Przelicz();
    // 1000 at 22 % gives 1220; the Polish settings group thousands with a no-break space.
    EXPECT_EQ(Form_fa1->Edit1->text(), QString::fromUtf8("1\u00a0220,00 zł"));
    EXPECT_EQ(Form_fa1->Edit4->text(), QString::fromUtf8(" jeden tysiąc dwieście dwadzieścia zł 00\\100"));

    tv::RegionalSettings settings = tv::RegionalSettings::polish();
    settings.currencySymbol = QString::fromUtf8("€");
    // Format 0 puts the symbol before the amount with no space, as "€1,220.00" shows, while the
    // words still end with the symbol.
    settings.currencyFormat = 0;
    settings.decimalSeparator = u'.';
    settings.thousandSeparator = u',';
    tv::setRegional(settings);
    Form_fa1->Przelicz();
    EXPECT_EQ(Form_fa1->Edit1->text(), QString::fromUtf8("€1,220.00"));
    EXPECT_EQ(Form_fa1->Edit4->text(), QString::fromUtf8(" jeden tysiąc dwieście dwadzieścia € 00\\100"));
}

TEST_F(InvoiceTotals, AnEmptyInvoiceHasZeroTotalsAndNoRates) {
    addLine("A", 1, 10, "22");
    Form_fa1->Przelicz();
    // The only line is removed after a first recompute, so the second Przelicz must clear both the
    // rate table and the totals; with no number words the text is just " 00\100".
    Form_fa1->pozycje->first();
    Form_fa1->pozycje->remove();
    Form_fa1->Przelicz();
    EXPECT_EQ(Form_fa1->stawkiVAT->recordCount(), 0);
    EXPECT_EQ(shown(), QStringList({QString::fromUtf8("0,00 zł"), QString::fromUtf8("0,00 zł"),
                                    QString::fromUtf8("0,00 zł"), QString::fromUtf8(" 00\\100")}));
}

TEST_F(InvoiceTotals, ACorrectionBelowZeroReadsMinus) {
    // A quantity of -1 gives a net of -100 and a gross of -122, written with a leading minus and
    // "minus" in words.
    addLine("Zwrot", -1, 100, "22");
    Form_fa1->Przelicz();
    EXPECT_EQ(Form_fa1->Edit1->text(), QString::fromUtf8("-122,00 zł"));
    EXPECT_EQ(Form_fa1->Edit4->text(), QString::fromUtf8(" minus sto dwadzieścia dwa zł 00\\100"));
}

TEST_F(InvoiceTotals, ATotalOfThirteenDigitsHasNoWords) {
    // 10^12 has thirteen digits: the words stay empty, yet the single rate row "0" is still built.
    addLine("Wszystko", 1, 1000000000000.0, "0");
    Form_fa1->Przelicz();
    EXPECT_TRUE(Form_fa1->Edit4->text().isEmpty());
    EXPECT_EQ(Form_fa1->stawkiVAT->recordCount(), 1);
}
