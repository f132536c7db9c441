// The VAT invoice and the bill filled from an invoice document built by hand:
// no window exists in these tests, so a printout that reached for one would
// fail them.

#include <gtest/gtest.h>

#include <algorithm>

#include "invoicing/reports/bill_report.h"
#include "invoicing/reports/vat_invoice_report.h"
#include "invoicing/rules/invoice_document.h"
#include "platform/convert.h"
#include "platform/report/layout.h"
#include "support/test_env.h"

using namespace tv::report;
using invoicing::InvoiceDocument;

namespace {

// Every text a page prints for one element, its lines joined.
QString textOf(const LaidOutPage& page, const char* name) {
    QStringList lines;
    // An element with no text item and one whose text is empty both give an empty string, so an
    // expected empty text cannot tell them apart.
    for (const LaidOutItem* item : page.itemsNamed(QString::fromLatin1(name)))
        if (item->kind == LaidOutItem::Kind::Text) lines << item->text;
    return lines.join(u'\n');
}

// The texts a data band printed for one field, top to bottom.
QStringList columnTexts(const LaidOutPage& page, const char* name) {
    QVector<const LaidOutItem*> items;
    for (const LaidOutItem* item : page.itemsNamed(QString::fromLatin1(name)))
        if (item->kind == LaidOutItem::Kind::Text) items.append(item);
    // Sorting by the top edge gives the rows in print order, whatever order itemsNamed returns.
    std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->rect.top() < b->rect.top(); });
    QStringList texts;
    for (const LaidOutItem* item : items)
        texts << item->text;
    return texts;
}

QString money(const char* amount) {
    // The amount is parsed and formatted again, so expectations use the same regional form as the
    // printouts.
    return tv::FormatCurrency(tv::StrToCurr(QString::fromLatin1(amount)));
}

// The caller supplies the VAT rather than having it computed; net and gross are derived from it.
// For example, 250 × 2.4 gives 600 net, and with 132 VAT the gross is 732.
invoicing::InvoiceLine line(int lp, const char* name, const char* pkwiu, double quantity, const char* unit,
                            double unitNet, const char* rate, double vat) {
    const double net = quantity * unitNet;
    // Positional braces follow InvoiceLine's field order, so reordering that struct's fields would
    // place these values in the wrong fields.
    return {lp,
            QString::fromUtf8(name),
            quantity,
            QString::fromUtf8(rate),
            QString::fromUtf8(unit),
            net,
            vat,
            net + vat,
            unitNet,
            QString::fromUtf8(pkwiu)};
}

// An invoice with every part given, its texts unlike the window's defaults.
InvoiceDocument fullInvoice() {
    InvoiceDocument invoice;
    // Only the first of the three kind flags is set.
    invoice.kind = {true, false, false};
    invoice.printForm = invoicing::FormaWydruku::OryginalIKopia;
    invoice.plainPaper = true;
    invoice.number = "12/05/2024";
    invoice.issueDate = QDate(2024, 5, 10);
    invoice.placeOfIssue = "Gdańsk";
    invoice.paymentForm = "gotówką";
    // With this term the printouts show the payment date; the empty-document test shows that a
    // term such as "7 dni" is printed as text instead.
    invoice.paymentTerm = "Inne";
    invoice.paymentDate = QDate(2024, 5, 24);
    invoice.saleDate = QDate(2024, 5, 9);
    // Makes both printouts head the sale with the month instead of the day, as sharedTexts
    // expects.
    invoice.saleMonth = true;

    invoicing::PartyFields seller;
    seller.Firma = "Drukarnia Bałtyk";
    seller.Ulica = "ul. Portowa 1";
    seller.Kod = "80-001";
    seller.Miejscowosc = "Gdańsk";
    seller.NIP = "583-00-11-222";
    seller.Bank = "Bank Gdański";
    seller.Nr_rku = "55 1111 2222";
    seller.Nazwisko = "Ewa Wiśniewska";
    invoicing::PartyFields customer;
    customer.Firma = "Wydawnictwo Mewa";
    customer.Ulica = "ul. Morska 7";
    customer.Kod = "81-300";
    customer.Miejscowosc = "Gdynia";
    customer.Telefon = "58 620 00 00";
    customer.Nazwisko = "Piotr Mewa";
    invoice.seller = seller;
    invoice.customer = customer;

    // The second line has an empty PKWiU, so the invoice's PKWiU column prints only one text.
    invoice.lines = {line(1, "Plakaty B1", "58.19.1", 250, "szt.", 2.4, "22", 132),
                     line(2, "Składanie tekstu", "", 1.5, "godz.", 80, "zw.", 0)};
    // Rows per rate; their nets (600 + 120) and VAT (132) add up to the totals below.
    invoice.rates = {{"22", 600, 132, 732}, {"zw.", 120, 0, 120}};

    // The totals are given as already formatted strings, so the printouts are expected to show
    // them verbatim.
    invoice.netTotal = "720,00 zł";
    invoice.vatTotal = "132,00 zł";
    invoice.grossTotal = "852,00 zł";
    invoice.inWords = "osiemset pięćdziesiąt dwa zł 00\\100";
    invoice.extraText = "Zapraszamy ponownie";
    invoice.order = "ZAM/5/2024";
    invoice.shipping = "Kurier";
    invoice.remarks = "Płatne przy odbiorze";
    // Printed with a percent sign after it, as sharedTexts expects.
    invoice.discount = "10";
    return invoice;
}

// The texts both printouts take from the document the same way.
struct Shown {
    const char* name;
    const char* text;
};
// Each entry pairs a laid-out element name with the exact text both printouts must show for it.
const Shown sharedTexts[] = {
    {"numberValue", "12/05/2024"},
    {"issueDate", "10/05/2024"},
    {"placeOfIssue", "Gdańsk"},
    {"saleHeading", "Miesiąc sprzedaży"},
    {"saleValue", "maj 2024"},
    {"paymentTerm", "24/05/2024"},
    {"paymentForm", "gotówką"},
    {"grossTotal", "852,00 zł"},
    {"toPay", "852,00 zł"},
    {"inWords", "osiemset pięćdziesiąt dwa zł 00\\100"},
    {"orderCaption", "Zamówienie:"},
    {"orderValue", "ZAM/5/2024"},
    {"shippingCaption", "Sposób wysyłki:"},
    {"shippingValue", "Kurier"},
    {"discountCaption", "Udzielono rabatu:"},
    {"discountValue", "10 %"},
    {"issuerName", "Ewa Wiśniewska"},
};

class InvoiceDocumentPrintout : public ::testing::Test {
protected:
    tvtest::WorkingFolder folder; // no logo or background picture in it
};

} // namespace

TEST_F(InvoiceDocumentPrintout, TheVatInvoicePrintsTheDocumentAlone) {
    TForm_fa6 printout;
    printout.WypelnijFakture(fullInvoice());
    const QVector<LaidOutPage> pages = layoutReport(printout.QuickRep1);
    // One page is required before any field is read; more lines or a longer layout that spilled
    // onto a second page would fail here.
    ASSERT_EQ(pages.size(), 1);
    const LaidOutPage& page = pages.first();
    for (const Shown& s : sharedTexts)
        EXPECT_EQ(textOf(page, s.name), QString::fromUtf8(s.text)) << s.name;
    // Elements that only the VAT invoice prints. The last one must come out empty or absent.
    const Shown own[] = {
        {"netTotal", "720,00 zł"},
        {"vatTotal", "132,00 zł"},
        {"QRLabel42", "Zapraszamy ponownie"},
        {"QRLabel53", "Uwagi"},
        {"QRLabel54", "Płatne przy odbiorze"},
        {"receiverName", "Piotr Mewa"},
        {"QRLabel31", "Nr rachunku bankowego"},
        {"QRLabel32", "Bank Gdański"},
        {"QRLabel33", "55 1111 2222"},
        {"QRLabel56", ""},
    };
    for (const Shown& s : own)
        EXPECT_EQ(textOf(page, s.name), QString::fromUtf8(s.text)) << s.name;
    // The party blocks are checked row by row, top to bottom; an empty field such as the
    // customer's tax number adds no row.
    EXPECT_EQ(columnTexts(page, "QRMemo1"),
              (QStringList{"Drukarnia Bałtyk", "ul. Portowa 1, 80-001 Gdańsk", "NIP: 583-00-11-222"}));
    EXPECT_EQ(columnTexts(page, "QRMemo2"),
              (QStringList{"Wydawnictwo Mewa", "ul. Morska 7, 81-300 Gdynia", "tel. 58 620 00 00"}));

    const struct {
        const char* name;
        QStringList texts;
    } columns[] = {
        {"Lp", {"1", "2"}},
        {"Nazwa", {"Plakaty B1", "Składanie tekstu"}},
        {"PKWiU", {"58.19.1"}},
        {"Ilosc", {"250", "1,5"}},
        {"Jm", {"szt.", "godz."}},
        {"Netto_jedn", {money("2,4"), money("80")}},
        {"Netto", {money("600"), money("120")}},
        {"VAT", {"22", "zw."}},
        {"rateNetto", {money("600"), money("120")}},
        {"rateVAT", {"22", "zw."}},
        {"rateKwotaVAT", {money("132"), money("0")}},
        {"rateBrutto", {money("732"), money("120")}},
    };
    for (const auto& c : columns)
        EXPECT_EQ(columnTexts(page, c.name), c.texts) << c.name;
    // The report title is the document name followed by the invoice number.
    EXPECT_EQ(printout.QuickRep1.title, "Faktura VAT 12/05/2024");
}

TEST_F(InvoiceDocumentPrintout, TheBillPrintsTheDocumentAlone) {
    TForm_fa7 printout;
    printout.WypelnijRachunek(fullInvoice());
    const QVector<LaidOutPage> pages = layoutReport(printout.QuickRep1);
    ASSERT_EQ(pages.size(), 1);
    const LaidOutPage& page = pages.first();
    for (const Shown& s : sharedTexts)
        EXPECT_EQ(textOf(page, s.name), QString::fromUtf8(s.text)) << s.name;
    EXPECT_EQ(textOf(page, "QRLabel82"), "Zapraszamy ponownie");
    EXPECT_EQ(textOf(page, "QRLabel4"), "Nr rachunku bankowego:");
    // Only the first row of the customer block is checked on the bill.
    EXPECT_EQ(columnTexts(page, "QRMemo2").first(), "Wydawnictwo Mewa");
    EXPECT_EQ(columnTexts(page, "Nazwa"), (QStringList{"Plakaty B1", "Składanie tekstu"}));
    EXPECT_EQ(columnTexts(page, "Netto_jedn"), (QStringList{money("2,4"), money("80")}));
    EXPECT_EQ(columnTexts(page, "Brutto"), (QStringList{money("732"), money("120")}));
    // Compares whole texts, so the remarks must not appear as any complete printed text.
    EXPECT_FALSE(page.texts().contains("Płatne przy odbiorze")) << "the bill prints no remarks";
    EXPECT_EQ(printout.QuickRep1.title, "Rachunek 12/05/2024");
}

// A printout filled again shows the new document only: no line, party, rate
// or text of the one before is left on it.
TEST_F(InvoiceDocumentPrintout, AnEmptyDocumentLeavesNothingOfTheOneBefore) {
    TForm_fa6 invoice;
    TForm_fa7 bill;
    // Both printouts are filled once with the full document, so the refill below must remove what
    // that left.
    invoice.WypelnijFakture(fullInvoice());
    bill.WypelnijRachunek(fullInvoice());
    InvoiceDocument empty;
    // The document is left at its defaults except for these fields; its sale-month flag is not
    // set, so the sale is headed with the day.
    empty.issueDate = QDate(2024, 6, 3);
    empty.saleDate = QDate(2024, 6, 2);
    empty.paymentTerm = "7 dni";
    invoice.WypelnijFakture(empty);
    bill.WypelnijRachunek(empty);

    for (Report* report : {&invoice.QuickRep1, &bill.QuickRep1}) {
        SCOPED_TRACE(report->title.toStdString());
        // Takes the first page, so the layout must produce at least one page.
        const LaidOutPage page = layoutReport(*report).first();
        for (const char* name : {"Lp", "Nazwa", "Netto_jedn", "rateNetto", "QRMemo1", "QRMemo2", "issuerName",
                                 "discountValue", "orderValue", "shippingValue", "QRLabel54"})
            EXPECT_TRUE(page.itemsNamed(QString::fromLatin1(name)).isEmpty()) << name;
        EXPECT_EQ(textOf(page, "saleHeading"), "Data sprzedaży");
        // The sale date prints without a leading zero on the day.
        EXPECT_EQ(textOf(page, "saleValue"), "2/06/2024");
        EXPECT_EQ(textOf(page, "paymentTerm"), "7 dni");
    }
}
