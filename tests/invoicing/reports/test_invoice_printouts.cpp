/*
 * Checks the pages that the printed-invoice fixture lays out for the VAT invoice and for the bill.
 * Each test fills the fixture's windows through its setters, calls invoicePages() or billPages(),
 * and inspects the returned LaidOutPage items by field name, text, rectangle and font. The helpers
 * in the anonymous namespace find items either by field name (firstText, itemsNamed, column) or by
 * literal text and position (expectCaptions, hasRule), and compare coordinates within small
 * tolerances. Positions are written relative to band tops derived from design heights, so a height
 * change in one band moves the constants of every band below it. Several tests lay out again after
 * resetting a field, which checks that one fill leaves nothing behind in the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QImage>

#include "invoicing/reports/printout_fixture.h"
#include "invoicing/rules/amount_in_words.h"
#include "platform/report/layout.h"

using namespace tv::report;
using tvtest::firstText;
using tvtest::textOf;

namespace {

// Band tops of the VAT invoice on plain paper with three single-line items:
// title 147, header 258, items 24 each, per-rate header 28, rates 17 each,
// totals 219, summary 137.
constexpr double invoiceHeaderTop = 147;
// Header top plus header height: 147 + 258 = 405.
constexpr double invoiceItemsTop = 405;
// Three item rows of 24 each: 405 + 3 × 24 = 477. Adding or removing a default item line moves
// this and every constant below it.
constexpr double invoiceRateHeaderTop = 477;
// Per-rate header of 28: 477 + 28 = 505.
constexpr double invoiceRatesTop = 505;
// Three rate rows of 17 each: 505 + 3 × 17 = 556.
constexpr double invoiceTotalsTop = 556;
// Totals band of 219: 556 + 219 = 775.
constexpr double invoiceSummaryTop = 775;
// The bill: title 147, header 318, items 17 each, totals 440.
constexpr double billHeaderTop = 147;
// Bill header of 318: 147 + 318 = 465.
constexpr double billItemsTop = 465;
// Three bill item rows of 17: 465 + 3 × 17 = 516.
constexpr double billTotalsTop = 516;

// One expected value label. It holds the field name used for lookup, the text expected when the
// caller passes nothing else, and the position, size and style the label must have.
struct Placed {
    const char* name;
    const char* text;
    double x; // left edge, or right edge for right-aligned boxes
    double y; // from the top of the page's printable area
    double pointSize;
    // A bit set built from Bold and Italic and tested with &, so Bold | Italic expects both flags
    // and Plain expects neither.
    int style = Plain;
    // Chooses which edge of the item's rectangle is compared with x.
    bool right = false;
};

// Finds the first text item carrying the field name. It checks that item's text against the given
// text rather than p.text, so callers can substitute computed amounts. It then checks the anchored
// edge and the top within 0.01, and then the font. A failed ASSERT_NE returns only from this
// helper, so a calling loop goes on to the next label.
void expectPlaced(const LaidOutPage& page, const Placed& p, const QString& text) {
    // One loop checks many labels, so the field name is attached to every failure raised here.
    SCOPED_TRACE(p.name);
    const LaidOutItem* item = firstText(page, QString::fromLatin1(p.name));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(textOf(page, QString::fromLatin1(p.name)), text);
    EXPECT_NEAR(p.right ? item->rect.right() : item->rect.left(), p.x, 0.01);
    EXPECT_NEAR(item->rect.top(), p.y, 0.01);
    // Every label is expected in Times New Roman; only the size and style vary from one label to
    // the next.
    EXPECT_EQ(item->font.family, "Times New Roman");
    EXPECT_EQ(item->font.pointSize, p.pointSize);
    EXPECT_EQ(item->font.bold, bool(p.style & Bold));
    EXPECT_EQ(item->font.italic, bool(p.style & Italic));
}

// A caption at its place in its font.
struct Caption {
    const char* text;
    double x;
    double y;
    double pointSize;
    int style = Plain;
    bool right = false;
};

// Captions are found by their exact text and position together, not by name. Because the loop
// keeps the last match, two identical caption texts are told apart only by their coordinates; the
// two signature captions at x 40 and x 504 are an example.
void expectCaptions(const LaidOutPage& page, std::initializer_list<Caption> captions) {
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const LaidOutItem* found = nullptr;
        for (const LaidOutItem& item : page.items)
            if (item.kind == LaidOutItem::Kind::Text && item.text == text &&
                qAbs(item.rect.top() - c.y) < 0.01 &&
                qAbs((c.right ? item.rect.right() : item.rect.left()) - c.x) < 0.01)
                found = &item;
        // The streamed x and y show in the failure message where the caption was sought.
        ASSERT_NE(found, nullptr) << c.x << ", " << c.y;
        EXPECT_EQ(found->font.pointSize, c.pointSize);
        EXPECT_EQ(found->font.bold, bool(c.style & Bold));
        EXPECT_EQ(found->font.italic, bool(c.style & Italic));
    }
}

// Looks for a line item whose left edge is within 0.01 of x, whose top is within 0.51 of y and
// whose width is within 0.5 of length. These tolerances are looser than the 0.01 used for text.
bool hasRule(const LaidOutPage& page, double x, double y, double length) {
    for (const LaidOutItem& item : page.items)
        if (item.kind == LaidOutItem::Kind::Line && qAbs(item.rect.left() - x) < 0.01 &&
            qAbs(item.rect.top() - y) < 0.51 && qAbs(item.rect.width() - length) < 0.5)
            return true;
    return false;
}

// The items a data band printed for one field, top to bottom.
QVector<const LaidOutItem*> column(const LaidOutPage& page, const char* name) {
    // Only text items are kept, because itemsNamed may return other kinds of item under the same
    // name.
    QVector<const LaidOutItem*> items;
    for (const LaidOutItem* item : page.itemsNamed(QString::fromLatin1(name)))
        if (item->kind == LaidOutItem::Kind::Text) items.append(item);
    // Sorting by top puts wrapped memo lines and data-band rows in reading order, whatever order
    // the layout emitted them in. std::sort is not stable, so items with equal tops come out in no
    // set order.
    std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->rect.top() < b->rect.top(); });
    return items;
}

// The texts come out in top-to-bottom order, so comparing them with a QStringList checks the row
// order as well as the content.
QStringList columnTexts(const LaidOutPage& page, const char* name) {
    QStringList texts;
    for (const LaidOutItem* item : column(page, name))
        texts << item->text;
    return texts;
}

// Line height of Times New Roman at the given size, as the layout computes it. It predicts where
// wrapped lines and pushed rows fall.
double lineOf(double pointSize) {
    return lineHeight(timesNewRoman(pointSize));
}

// Writes a solid-colour BMP. The picture tests later read pixel (0, 0) to tell which file was
// drawn. A failed save aborts only this helper.
void writeBmp(const QString& path, const QSize& size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "BMP"));
}

// Returns the first image item of the title picture field. It returns null when that field
// produced no image, which is what the missing-file and broken-file cases expect.
const LaidOutItem* pictureItem(const LaidOutPage& page) {
    for (const LaidOutItem* item : page.itemsNamed("QRImage1"))
        if (item->kind == LaidOutItem::Kind::Image) return item;
    return nullptr;
}

} // namespace

class VatInvoicePrintout : public tvtest::PrintedInvoiceFixture {};

// ---- the VAT invoice ---------------------------------------------------------------

TEST_F(VatInvoicePrintout, EveryValueLabelShowsTheWindowAtItsPlace) {
    // The default three item lines fit on one page.
    const QVector<LaidOutPage> pages = invoicePages();
    ASSERT_EQ(pages.size(), 1);
    const LaidOutPage& page = pages.first();
    // Short names for the header and totals band tops, used in the offsets below.
    const double h = invoiceHeaderTop, t = invoiceTotalsTop;
    // Labels whose text is empty take their expected value from the totals map below.
    const Placed labels[] = {
        {"numberValue", "7/03/2024", 511, 60, 14},
        {"QRLabel25", "Oryginał", 475, 90, 12, Bold | Italic},
        {"issueDate", "5/03/2024", 10, h + 27, 9},
        {"placeOfIssue", "Kraków", 160, h + 27, 9},
        {"saleHeading", "Data sprzedaży", 324, h + 5, 8, Italic},
        {"saleValue", "4/03/2024", 324, h + 27, 9},
        {"paymentTerm", "14 dni", 472, h + 27, 9},
        {"paymentForm", "przelewem", 608, h + 27, 9},
        {"QRLabel31", "Nr rachunku bankowego", 8, h + 167, 10, Bold | Italic},
        {"QRLabel32", "PKO BP S.A.", 8, h + 183, 10, Bold | Italic},
        {"QRLabel33", "12 1020 2892 0000 5102 0123 4567", 8, h + 199, 10, Bold | Italic},
        {"QRLabel56", "Nr rachunku bankowego", 368, h + 167, 10, Bold | Italic},
        {"QRLabel35", "mBank", 368, h + 183, 10, Bold | Italic},
        {"QRLabel46", "34 1140 0000 1111 2222 3333 4444", 368, h + 199, 10, Bold | Italic},
        {"toPay", "", 120, t + 31, 12, Bold},
        {"inWords", "trzy tysiące pięćset dwa zł 00\\100", 120, t + 55, 10},
        {"issuerName", "Jan Kowalski", 40, t + 186, 9},
        {"receiverName", "Agata Nowak", 504, t + 186, 9},
        {"netTotal", "", 498, t + 13, 8, Plain, true},
        {"vatTotal", "", 633, t + 13, 8, Plain, true},
        {"grossTotal", "", 710, t + 13, 8, Plain, true},
    };
    // The amounts go through money(), so the expectations follow the fixture's currency formatting
    // instead of fixed strings.
    const QMap<QString, QString> totals = {{"toPay", money("3502")},
                                           {"netTotal", money("3250")},
                                           {"vatTotal", money("252")},
                                           {"grossTotal", money("3502")}};
    // value() returns the map entry for the four total labels and falls back to the label's own
    // text for every other label.
    for (const Placed& p : labels)
        expectPlaced(page, p, totals.value(QString::fromLatin1(p.name), QString::fromUtf8(p.text)));

    // The additional text is centred in its box.
    const LaidOutItem* extra = firstText(page, "QRLabel42");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->text, "Dziękujemy");
    // The label is centred, so its text rectangle's centre must sit at the box centre, 152 + 413 /
    // 2 = 358.5, whatever the text width.
    EXPECT_NEAR(extra->rect.center().x(), 152 + 413 / 2.0, 0.01);
    // 775 + 70 = 845.
    EXPECT_NEAR(extra->rect.top(), invoiceSummaryTop + 70, 0.01);
    EXPECT_TRUE(extra->font.italic);
    EXPECT_EQ(extra->font.pointSize, 10);
}

TEST_F(VatInvoicePrintout, PartyBlocksPrintLineByLine) {
    const LaidOutPage page = invoicePages().first();
    // A bullet joins the tax numbers on one line and the phone and fax on another, so the block
    // has five lines.
    const QStringList seller = {"Drukarnia Tarvelino Sp. z o.o.", "ul. Długa 5, 30-001 Kraków",
                                "NIP: 676-10-20-300 \u2022 REGON: 350123456",
                                "tel. 12 411 22 33 \u2022 Fax: 12 411 22 34", "Email: biuro@tarvelino.pl"};
    const QStringList customer = {"Agencja Reklamowa „Aga”", "ul. Polna 12, 00-950 Warszawa",
                                  "NIP: 525-000-11-22", "tel. 22 600 70 80"};
    EXPECT_EQ(columnTexts(page, "QRMemo1"), seller);
    EXPECT_EQ(columnTexts(page, "QRMemo2"), customer);
    const QVector<const LaidOutItem*> lines = column(page, "QRMemo1");
    // Line i must stand at 147 + 90 + i × lineOf(10): the first at 237, the rest stacked with no
    // gap between them.
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i]->rect.left(), 9, 0.01);
        EXPECT_NEAR(lines[i]->rect.top(), invoiceHeaderTop + 90 + i * lineOf(10), 0.01);
        EXPECT_EQ(lines[i]->font.pointSize, 10);
    }
    // For the customer block only the left edge is checked.
    EXPECT_NEAR(column(page, "QRMemo2").first()->rect.left(), 368, 0.01);
}

TEST_F(VatInvoicePrintout, FixedCaptionsAndRulesStandAtTheirPlaces) {
    const LaidOutPage page = invoicePages().first();
    const double h = invoiceHeaderTop, t = invoiceTotalsTop;
    expectCaptions(page, {
                             {"Pieczęć wystawcy", 32, 29, 8},
                             {"Faktura VAT", 475, 27, 18, Bold},
                             {"NR", 476, 60, 14},
                             {"Data wystawienia", 8, h + 5, 8, Italic},
                             {"Miejsce wystawienia", 160, h + 5, 8, Italic},
                             {"Termin płatności", 472, h + 5, 8, Italic},
                             {"Forma płatności", 608, h + 5, 8, Italic},
                             {"Sprzedawca", 9, h + 64, 12, Bold | Italic},
                             {"Nabywca", 368, h + 64, 12, Bold | Italic},
                             {"Lp", 8, h + 232, 10},
                             {"Nazwa", 40, h + 232, 10},
                             {"SWW/PKWiU", 179, h + 232, 10},
                             {"Ilość", 272, h + 232, 10},
                             {"Jm", 329, h + 232, 10},
                             {"Cena netto", 358, h + 232, 10},
                             {"Wart. netto", 438, h + 232, 10},
                             {"VAT", 520, h + 232, 10},
                             {"Kwota VAT", 565, h + 232, 10},
                             {"Brutto", 710, h + 232, 10, Plain, true},
                             {"Ogółem wg. stawek VAT:", 197, invoiceRateHeaderTop + 10, 10, Italic},
                             {"Razem:", 328, t + 13, 8},
                             {"Do zapłaty:", 8, t + 31, 10, Italic},
                             {"Słownie:", 8, t + 55, 10, Italic},
                             {"Imię i nazwisko osoby upoważnionej", 40, t + 150, 9, Bold},
                             {"do wystawienia faktury VAT:", 40, t + 165, 9, Bold},
                             {"Imię i nazwisko osoby upoważnionej", 504, t + 150, 9, Bold},
                             {"do odbioru faktury VAT:", 504, t + 165, 9, Bold},
                         });
    // Width of the printable area; the full-width rules must span all of it.
    const double width = page.contentSize.width();
    EXPECT_TRUE(hasRule(page, 0, invoiceHeaderTop, width)); // under the title band
    EXPECT_TRUE(hasRule(page, 0, invoiceItemsTop, width));  // under the header band
    EXPECT_TRUE(hasRule(page, 0, h + 80, 340));             // under "Sprzedawca"
    EXPECT_TRUE(hasRule(page, 360, h + 80, 348));           // under "Nabywca"
    // 477 + 13 = 490, starting at x 352 and 361 long.
    EXPECT_TRUE(hasRule(page, 352, invoiceRateHeaderTop + 13, 361));
    // 556 + 5 = 561, the rule above the totals row.
    EXPECT_TRUE(hasRule(page, 352, t + 5, 361));
    // 775 + 62 = 837, the full-width rule in the summary band.
    EXPECT_TRUE(hasRule(page, 8, invoiceSummaryTop + 62, 705));
    // overlappingTexts lists texts whose boxes overlap, so an empty list means no two texts
    // collide.
    EXPECT_EQ(tvtest::overlappingTexts(page), QStringList());
}

TEST_F(VatInvoicePrintout, ItemRowsAndRateRowsPrintTheTablesInTheirColumns) {
    const LaidOutPage page = invoicePages().first();
    struct Cell {
        const char* name;
        double x;
        bool right;
        QStringList texts;
    };
    // The code column expects two texts for three rows: a row with an empty code prints no text
    // item, and column() skips it.
    const Cell items[] = {
        {"Lp", 11, false, {"1", "2", "3"}},
        {"Nazwa", 40, false, {"Ulotki A5 kolorowe", "Katalog firmowy", "Projekt graficzny"}},
        {"PKWiU", 216, false, {"58.19.1", "58.11.1"}},
        {"Ilosc", 297, true, {"1000", "200", "1"}},
        {"Jm", 345, true, {"szt.", "szt.", "usł."}},
        {"Netto_jedn", 417, true, {money("0,35"), money("12,5"), money("400")}},
        {"Netto", 498, true, {money("350"), money("2500"), money("400")}},
        {"VAT", 534, true, {"22", "7", "zw."}},
    };
    for (const Cell& c : items) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(columnTexts(page, c.name), c.texts);
        for (const LaidOutItem* item : column(page, c.name)) {
            EXPECT_NEAR(c.right ? item->rect.right() : item->rect.left(), c.x, 0.01);
            EXPECT_EQ(item->font.pointSize, 8);
        }
    }
    const QVector<const LaidOutItem*> lp = column(page, "Lp");
    // Rows are 24 apart and the text sits 4 below the row top: 409, 433 and 457.
    for (int i = 0; i < lp.size(); ++i)
        EXPECT_NEAR(lp[i]->rect.top(), invoiceItemsTop + 4 + 24 * i, 0.01);

    // One rate row per rate. These mirror the item rows because each default line has its own
    // rate.
    const Cell rates[] = {
        {"rateNetto", 498, true, {money("350"), money("2500"), money("400")}},
        {"rateVAT", 534, true, {"22", "7", "zw."}},
        {"rateKwotaVAT", 633, true, {money("77"), money("175"), money("0")}},
        {"rateBrutto", 710, true, {money("427"), money("2675"), money("400")}},
    };
    for (const Cell& c : rates) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(columnTexts(page, c.name), c.texts);
        const QVector<const LaidOutItem*> cells = column(page, c.name);
        for (int i = 0; i < cells.size(); ++i) {
            EXPECT_NEAR(cells[i]->rect.right(), c.x, 0.01);
            // Rate rows are 17 apart, starting 2 below the band top: 507, 524 and 541.
            EXPECT_NEAR(cells[i]->rect.top(), invoiceRatesTop + 2 + 17 * i, 0.01);
        }
    }
    // A fixed "%" after every rate, the exempt one too, on the item and the rate rows.
    int percents = 0;
    for (const LaidOutItem& item : page.items)
        if (item.kind == LaidOutItem::Kind::Text && item.text == "%") {
            ++percents;
            EXPECT_NEAR(item.rect.left(), 536, 0.01);
        }
    // Three item rows plus three rate rows give 6, all at the same left edge 536.
    EXPECT_EQ(percents, 6);
}

TEST_F(VatInvoicePrintout, TheTotalsPrintTheWindowsTextsAsTheyStand) {
    // Non-numeric and oddly formatted texts are used so that any reformatting by the printout
    // would show.
    setText(Form_fa1->Edit3, "netto jak w oknie");
    setText(Form_fa1->Edit2, "12,3");
    setText(Form_fa1->Edit1, "1 000,00 zł");
    setText(Form_fa1->Edit4, "tysiąc zł 00\\100");
    const LaidOutPage page = invoicePages().first();
    EXPECT_EQ(textOf(page, "netTotal"), "netto jak w oknie");
    EXPECT_EQ(textOf(page, "vatTotal"), "12,3");
    EXPECT_EQ(textOf(page, "grossTotal"), "1 000,00 zł");
    // toPay and grossTotal both print the same window text.
    EXPECT_EQ(textOf(page, "toPay"), "1 000,00 zł");
    EXPECT_EQ(textOf(page, "inWords"), "tysiąc zł 00\\100");
}

TEST_F(VatInvoicePrintout, HeaderRowFollowsTheSaleMonthAndTheTermInne) {
    struct Case {
        bool month;
        QDate sale;
        const char* term;
        const char* heading;
        const char* saleText;
        const char* termText;
    };
    // With the month box checked, the sale value prints a month name and year; unchecked, it
    // prints d/MM/yyyy with no leading zero on the day. The term "Inne" is not printed as such and
    // is replaced by a date; other terms print as chosen.
    const Case cases[] = {
        {true, QDate(2024, 12, 1), "Inne", "Miesiąc sprzedaży", "grudzień 2024", "19/03/2024"},
        {false, QDate(2024, 12, 1), "9/04/2024", "Data sprzedaży", "1/12/2024", "9/04/2024"},
        {true, QDate(2025, 1, 31), "Zgodnie z umową", "Miesiąc sprzedaży", "styczeń 2025", "Zgodnie z umową"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saleText);
        setChecked(Form_fa1->CheckBox1, c.month);
        setDate(Form_fa1->DateTimePicker3, c.sale);
        setText(Form_fa1->ComboBox4, QString::fromUtf8(c.term));
        // Both printouts share these header fields, so each case is checked on both.
        for (const LaidOutPage& page : {invoicePages().first(), billPages().first()}) {
            EXPECT_EQ(textOf(page, "saleHeading"), QString::fromUtf8(c.heading));
            EXPECT_EQ(textOf(page, "saleValue"), QString::fromUtf8(c.saleText));
            EXPECT_EQ(textOf(page, "paymentTerm"), QString::fromUtf8(c.termText));
        }
    }
}

TEST_F(VatInvoicePrintout, OrderShippingAndDiscountPrintOnlyWhenGiven) {
    setText(Form_fa1->Edit11, "ZAM/12/2024");
    setText(Form_fa1->ComboBox7, "Poczta");
    setChecked(Form_fa1->CheckBox2, true);
    setText(Form_fa1->ComboBox6, "15");
    for (const LaidOutPage& page : {invoicePages().first(), billPages().first()}) {
        EXPECT_EQ(textOf(page, "orderCaption"), "Zamówienie:");
        EXPECT_EQ(textOf(page, "orderValue"), "ZAM/12/2024");
        EXPECT_EQ(textOf(page, "shippingCaption"), "Sposób wysyłki:");
        EXPECT_EQ(textOf(page, "shippingValue"), "Poczta");
        EXPECT_EQ(textOf(page, "discountCaption"), "Udzielono rabatu:");
        // The discount value gets " %" appended to the window text.
        EXPECT_EQ(textOf(page, "discountValue"), "15 %");
    }
    const LaidOutPage invoice = invoicePages().first();
    // 556 + 79 = 635 for the discount caption; below, the shipping value stands at 556 + 127 =
    // 683.
    EXPECT_NEAR(firstText(invoice, "discountCaption")->rect.topLeft().y(), invoiceTotalsTop + 79, 0.01);
    EXPECT_NEAR(firstText(invoice, "orderValue")->rect.left(), 120, 0.01);
    EXPECT_NEAR(firstText(invoice, "shippingValue")->rect.top(), invoiceTotalsTop + 127, 0.01);

    // The next fill leaves nothing of these behind.
    setText(Form_fa1->Edit11, "");
    setText(Form_fa1->ComboBox7, "");
    // ComboBox6 still holds "15", yet the discount lines must vanish, so the checkbox alone gates
    // them.
    setChecked(Form_fa1->CheckBox2, false);
    // The fields must be absent altogether, not printed empty.
    for (const LaidOutPage& page : {invoicePages().first(), billPages().first()})
        for (const char* name : {"orderCaption", "orderValue", "shippingCaption", "shippingValue",
                                 "discountCaption", "discountValue"})
            EXPECT_TRUE(page.itemsNamed(name).isEmpty()) << name;
}

// The discount printed is the one the lines were priced at: a percentage
// that is no number leaves the lines at their full prices, and the printouts
// then name no discount.
TEST_F(VatInvoicePrintout, TheDiscountPrintedIsTheOneTheLinesWerePricedAt) {
    // A 10 % discount reprices the unit prices: 0,35 becomes 0,315 and is shown as 0,32; 12,5
    // becomes 11,25; 400 becomes 360.
    Form_fa1->setDiscountFromCode(true, "10");
    const QStringList discounted = {money("0,32"), money("11,25"), money("360")};
    for (const LaidOutPage& page : {invoicePages().first(), billPages().first()}) {
        EXPECT_EQ(columnTexts(page, "Netto_jedn"), discounted);
        EXPECT_EQ(textOf(page, "discountCaption"), "Udzielono rabatu:");
        EXPECT_EQ(textOf(page, "discountValue"), "10 %");
    }

    // A value that is not a number raises a message and leaves the lines at their full prices.
    Form_fa1->setDiscountFromCode(true, "dziesięć");
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last().text, "Niewłaściwa wartość rabatu");
    const QStringList full = {money("0,35"), money("12,5"), money("400")};
    for (const LaidOutPage& page : {invoicePages().first(), billPages().first()}) {
        EXPECT_EQ(columnTexts(page, "Netto_jedn"), full);
        EXPECT_TRUE(page.itemsNamed("discountCaption").isEmpty());
        EXPECT_TRUE(page.itemsNamed("discountValue").isEmpty());
    }
}

// The words of a large total run over one line: they wrap before the right
// margin and push the texts under them down, on the invoice and on the bill.
TEST_F(VatInvoicePrintout, ALongAmountInWordsWrapsWithinThePageAndPushesTheRestDown) {
    // These fields are filled so that the discount caption, the remarks and the signatures below
    // the words exist and can be pushed down.
    setText(Form_fa1->Edit11, "ZAM/12/2024");
    setText(Form_fa1->ComboBox7, "Poczta");
    setChecked(Form_fa1->CheckBox2, true);
    setText(Form_fa1->Edit12, "Płatne po odbiorze");
    // A twelve-digit amount gives words long enough to need two lines.
    const QString words = invoicing::amountInWords(tv::StrToCurr("777777777777,77"), "zł");
    // Pairs each printout's title with its page function, so one loop body checks both printouts.
    const struct {
        const char* printout;
        std::function<QVector<LaidOutPage>()> pages;
    } printouts[] = {{"Faktura VAT", invoicePages}, {"Rachunek", billPages}};
    for (const auto& printout : printouts) {
        SCOPED_TRACE(printout.printout);
        // Baseline layout with the short words, taken before the long text is set.
        const LaidOutPage shortWords = printout.pages().last();
        setText(Form_fa1->Edit4, words);
        const LaidOutPage page = printout.pages().last();
        // The short text is restored at once, so the next printout's baseline again uses short
        // words.
        setText(Form_fa1->Edit4, QStringLiteral("trzy tysiące pięćset dwa zł 00\\100"));

        const QVector<const LaidOutItem*> lines = column(page, "inWords");
        ASSERT_EQ(lines.size(), 2);
        QStringList texts;
        for (const LaidOutItem* line : lines) {
            EXPECT_NEAR(line->rect.left(), 120, 0.01);
            EXPECT_LE(line->rect.right(), page.contentSize.width());
            texts << line->text;
        }
        // Joining the lines with single spaces must give back the trimmed words: wrapping splits
        // only at spaces and drops them.
        EXPECT_EQ(texts.join(u' '), words.trimmed());
        EXPECT_EQ(tvtest::overlappingTexts(page), QStringList());
        const double pushed = firstText(page, "discountCaption")->rect.top() -
                              firstText(shortWords, "discountCaption")->rect.top();
        EXPECT_GT(pushed, 0);
        // The 0.01 allows for rounding: the caption must start at or below the bottom of the
        // words' last line.
        EXPECT_GE(firstText(page, "discountCaption")->rect.top() + 0.01, lines.last()->rect.bottom());
        // The issuer name moves by exactly as much as the discount caption, so everything below
        // the words shifts as one block.
        EXPECT_NEAR(firstText(page, "issuerName")->rect.top() -
                        firstText(shortWords, "issuerName")->rect.top(),
                    pushed, 0.01);
        // The next fill with a short text puts them back.
        EXPECT_EQ(firstText(printout.pages().last(), "discountCaption")->rect.top(),
                  firstText(shortWords, "discountCaption")->rect.top());
    }
}

TEST_F(VatInvoicePrintout, RemarksStandInAFrameAtTheRightAndMoveTheReceiverBack) {
    const double t = invoiceTotalsTop;
    // Collects the frame rectangles. Without remarks the page must have none at all.
    auto frames = [](const LaidOutPage& page) {
        QVector<QRectF> out;
        for (const LaidOutItem& item : page.items)
            if (item.kind == LaidOutItem::Kind::Rect) out << item.rect;
        return out;
    };
    // No remarks: no frame, the receiver's signature at the right.
    LaidOutPage page = invoicePages().first();
    EXPECT_TRUE(frames(page).isEmpty());
    EXPECT_TRUE(page.itemsNamed("QRLabel53").isEmpty());
    EXPECT_NEAR(firstText(page, "receiverName")->rect.left(), 504, 0.01);

    setText(Form_fa1->Edit12, "Odbiór osobisty");
    page = invoicePages().first();
    ASSERT_EQ(frames(page).size(), 1);
    // The frame stands at x 488, top 556 + 116 = 672, 193 wide and 88 high.
    EXPECT_EQ(frames(page).first(), QRectF(488, t + 116, 193, 88));
    expectPlaced(page, {"QRLabel53", "", 495, t + 120, 10, Italic}, "Uwagi");
    expectPlaced(page, {"QRLabel54", "", 495, t + 137, 9}, "Odbiór osobisty");
    // With remarks present, the receiver's captions and name move left from x 504 to x 264, clear
    // of the frame.
    expectCaptions(page, {{"Imię i nazwisko osoby upoważnionej", 264, t + 150, 9, Bold},
                          {"do odbioru faktury VAT:", 264, t + 165, 9, Bold}});
    EXPECT_NEAR(firstText(page, "receiverName")->rect.left(), 264, 0.01);
    EXPECT_EQ(tvtest::overlappingTexts(page), QStringList());

    // Remarks longer than the frame was drawn for stretch it: every line stays inside.
    setText(Form_fa1->Edit12,
            QString("Towar odebrano osobiście, płatność przelewem w terminie. ").repeated(3));
    page = invoicePages().first();
    const QVector<const LaidOutItem*> lines = column(page, "QRLabel54");
    // The sentence repeated three times must wrap to at least five lines.
    ASSERT_GE(lines.size(), 5);
    const QRectF frame = frames(page).first();
    for (const LaidOutItem* line : lines) {
        // 495 + 178 = 673 is the right limit of the remarks text.
        EXPECT_LE(line->rect.right(), 495 + 178.01);
        // The frame grows with the text, so the bottom of every line stays inside it.
        EXPECT_LE(line->rect.bottom(), frame.bottom());
    }

    // And back: the next invoice without remarks shows none of them.
    setText(Form_fa1->Edit12, "");
    page = invoicePages().first();
    EXPECT_TRUE(frames(page).isEmpty());
    EXPECT_TRUE(page.itemsNamed("QRLabel54").isEmpty());
    EXPECT_NEAR(firstText(page, "receiverName")->rect.left(), 504, 0.01);
}

TEST_F(VatInvoicePrintout, LongNamesWrapInTheirColumnAndPushTheNextRowsDown) {
    clearLines();
    const QString longName =
        "Książka „Dzieje miasta Krakowa” w twardej oprawie z obwolutą, wkładką mapową i tasiemką";
    addLine(longName, "58.11.1", "1250,5", "egz.", "1234,5", "22");
    addLine("Zakładka", "", "1", "szt.", "1", "22");
    // recompute() runs after the lines change and before the layout.
    recompute();
    const LaidOutPage page = invoicePages().first();
    const QVector<const LaidOutItem*> name = column(page, "Nazwa");
    ASSERT_GE(name.size(), 4); // at least three lines of the first name, one of the second
    QStringList firstName;
    // Every Nazwa item except the last belongs to the first name, since the second name fits on
    // one line.
    for (int i = 0; i + 1 < name.size(); ++i) {
        EXPECT_NEAR(name[i]->rect.left(), 40, 0.01);
        // Each wrapped line must fit the column width of 169.
        EXPECT_LE(name[i]->rect.width(), 169.01);
        firstName << name[i]->text;
    }
    EXPECT_EQ(firstName.join(' '), longName);
    // The first row grew by its extra lines; the second starts below it.
    const int extraLines = int(name.size()) - 2;
    // The second row starts at 405 + 24 + extraLines × lineOf(8) + 4. With three lines for the
    // first name, extraLines is 2 and the top is 433 + 2 × lineOf(8).
    EXPECT_NEAR(column(page, "Lp")[1]->rect.top(), invoiceItemsTop + 24 + extraLines * lineOf(8) + 4, 0.01);
    // Wide amounts wrap inside their boxes instead of running into the next column.
    for (const char* field : {"Ilosc", "Netto_jedn", "Netto"})
        for (const LaidOutItem* item : column(page, field))
            EXPECT_GE(
                item->rect.left(),
                (QMap<QString, double>{{"Ilosc", 256}, {"Netto_jedn", 352}, {"Netto", 416}}).value(field) -
                    0.01)
                << field;
    EXPECT_EQ(tvtest::overlappingTexts(page), QStringList());
}

TEST_F(VatInvoicePrintout, ABlockThatWrapsPushesTheBankLinesAndHeadingsDown) {
    // Adds a seller with Nr 3 whose name and street are long enough to wrap; chosenSeller = 3 then
    // picks this row.
    tv::Table sellers(QStringLiteral("sprzedawcy.db"));
    sellers.open();
    tvtest::addRow(sellers,
                   {{"Id", "DLUGA"},
                    {"Nr", "3"},
                    {"Firma", "Przedsiębiorstwo Poligraficzno-Wydawnicze „Tarvelino” spółka z ograniczoną "
                              "odpowiedzialnością spółka komandytowa"},
                    {"Ulica", "ul. Księcia Józefa Poniatowskiego 123/45"},
                    {"Kod", "30-001"},
                    {"Miejscowosc", "Kraków-Nowa Huta"},
                    {"NIP", "676-10-20-300"},
                    {"REGON", "350123456"},
                    {"Telefon", "12 411 22 33"},
                    {"Faks", "12 411 22 34"},
                    {"Email", "biuro@tarvelino.pl"},
                    {"Bank", "PKO BP"},
                    {"Nr_rku", "12 3456"}});
    Form_fa1->chosenSeller = 3;
    for (const LaidOutPage& page : {invoicePages().first(), billPages().first()}) {
        const QVector<const LaidOutItem*> block = column(page, "QRMemo1");
        // The default seller gives five lines, so seven or more proves the block wrapped.
        ASSERT_GE(block.size(), 7);
        const double blockBottom = block.last()->rect.bottom();
        // findText returns a pointer, and converting it to bool tells the invoice from the bill.
        const bool invoice = page.findText("Faktura VAT");
        const QString bankHeading = invoice ? "QRLabel31" : "QRLabel4";
        const LaidOutItem* bank = firstText(page, bankHeading);
        ASSERT_NE(bank, nullptr);
        // Right under the block's last line, or at its design place when the block ends above it.
        const double designTop = billHeaderTop + (invoice ? 167 : 192);
        EXPECT_NEAR(bank->rect.top(), std::max(designTop, blockBottom), 0.01) << invoice;
        // 147 + 90 + 79 = 316, which proves the block ran past its design height.
        EXPECT_GT(blockBottom, invoiceHeaderTop + 90 + 79);
        const LaidOutItem* lp = page.findText("Lp");
        ASSERT_NE(lp, nullptr);
        // The gap from the bank heading down to Lp stays as designed: 232 − 167 = 65 on the
        // invoice and 300 − 192 = 108 on the bill.
        EXPECT_NEAR(lp->rect.top() - bank->rect.top(), invoice ? 232 - 167 : 300 - 192, 0.01);
        EXPECT_EQ(tvtest::overlappingTexts(page), QStringList()) << invoice;
    }
    // A block that fits keeps the design places.
    Form_fa1->chosenSeller = 1;
    EXPECT_NEAR(firstText(invoicePages().first(), "QRLabel31")->rect.top(), invoiceHeaderTop + 167, 0.01);
}

TEST_F(VatInvoicePrintout, LetterheadMovesOnlyTheTitleBand) {
    const LaidOutPage plain = invoicePages().first();
    // Selecting this button switches the printout to letterhead paper.
    Form_fa10->RadioButton2->setChecked(true);
    const LaidOutPage letterhead = invoicePages().first();
    struct Title {
        const char* text;
        double plainY;
    };
    for (const Title& t : {Title{"Pieczęć wystawcy", 29}, Title{"Faktura VAT", 27}, Title{"NR", 60},
                           Title{"7/03/2024", 60}, Title{"Oryginał", 90}}) {
        SCOPED_TRACE(t.text);
        ASSERT_NE(plain.findText(QString::fromUtf8(t.text)), nullptr);
        EXPECT_NEAR(plain.findText(QString::fromUtf8(t.text))->rect.top(), t.plainY, 0.01);
        // On letterhead, each title item stands 100 lower.
        EXPECT_NEAR(letterhead.findText(QString::fromUtf8(t.text))->rect.top(), t.plainY + 100, 0.01);
    }
    // Everything under the title band stands 110 lower on letterhead.
    const LaidOutItem* lp = plain.findText("Lp");
    // Items below the title band move 110, which is 10 more than the title items themselves move.
    EXPECT_NEAR(letterhead.findText("Lp")->rect.top() - lp->rect.top(), 110, 0.01);
    EXPECT_NEAR(firstText(letterhead, "QRLabel42")->rect.top() - firstText(plain, "QRLabel42")->rect.top(),
                110, 0.01);
    // The rule under the title band is at 147 + 110 = 257.
    EXPECT_TRUE(hasRule(letterhead, 0, 257, letterhead.contentSize.width()));
    // The picture keeps its place.
    writeBmp(workingFolder() + "/tło.bmp", QSize(40, 20), Qt::gray);
    // The picture box stays at its plain-paper place, even though the title texts moved.
    EXPECT_EQ(pictureItem(invoicePages().first())->rect, QRectF(283, 24, 151, 65));
}

TEST_F(VatInvoicePrintout, TheTitlePictureIsTheLogoOrTheBackgroundAndAMissingOneLeavesTheBoxEmpty) {
    writeBmp(workingFolder() + "/logo.bmp", QSize(300, 100), Qt::red);
    writeBmp(workingFolder() + "/tło.bmp", QSize(60, 20), Qt::blue);
    struct Case {
        bool logo;
        QColor colour;
    };
    for (const Case& c : {Case{true, Qt::red}, Case{false, Qt::blue}}) {
        // With the logo box checked, the picture comes from logo.bmp; otherwise it comes from
        // tło.bmp. The colours tell the two apart.
        setChecked(Form_fa10->logo, c.logo);
        for (const LaidOutPage& page : {invoicePages().first(), billPages().first()}) {
            const LaidOutItem* image = pictureItem(page);
            ASSERT_NE(image, nullptr);
            const bool invoice = page.findText("Faktura VAT");
            // Stretched to the whole box.
            EXPECT_EQ(image->rect, invoice ? QRectF(283, 24, 151, 65) : QRectF(283, 32, 152, 65));
            // The source rectangle is the whole image, so the picture is stretched to the box, not
            // cropped.
            EXPECT_EQ(image->source, QRectF(image->image.rect()));
            EXPECT_EQ(image->image.pixelColor(0, 0), c.colour);
        }
    }
    // Missing, then a file that is no picture: the box stays empty and the
    // printout still has every text.
    setChecked(Form_fa10->logo, true);
    ASSERT_TRUE(QFile::remove(workingFolder() + "/logo.bmp"));
    // Round 0 runs with the logo file missing; round 1 runs with the file written at the end of
    // round 0, which starts with the BMP signature but holds no bitmap.
    for (int round = 0; round < 2; ++round) {
        for (const LaidOutPage& page : {invoicePages().first(), billPages().first()}) {
            EXPECT_EQ(pictureItem(page), nullptr);
            EXPECT_EQ(textOf(page, "numberValue"), "7/03/2024");
            EXPECT_EQ(textOf(page, "issuerName"), "Jan Kowalski");
        }
        QFile broken(workingFolder() + "/logo.bmp");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("BM this is not a bitmap");
    }
    // Neither the missing file nor the broken one may raise a message.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(VatInvoicePrintout, PartiesComeFromTheChosenRowsWhereverTheCursorsStand) {
    // The window's cursors stand on the first rows; the invoice names the
    // second ones. (An address of empty fields prints as its comma.)
    Form_fa1->sprzedawcy->first();
    Form_fa1->kontrahenci->first();
    // chosenSeller and chosenCustomer select rows by number, independent of where the table
    // cursors stand.
    Form_fa1->chosenSeller = 2;
    Form_fa1->chosenCustomer = 2;
    const LaidOutPage page = invoicePages().first();
    // Seller 2 has empty address fields, so its address line prints only the comma.
    EXPECT_EQ(columnTexts(page, "QRMemo1"), QStringList({"Inny Sprzedawca", ","}));
    EXPECT_EQ(columnTexts(page, "QRMemo2"),
              QStringList({"Borys GmbH", "Hauptstraße 1, 10115 Berlin Niemcy"}));
    EXPECT_EQ(textOf(page, "issuerName"), "Adam Inny");
    EXPECT_EQ(textOf(page, "receiverName"), "Borys Müller");
    // Neither has a bank: all six bank lines are empty.
    for (const char* name : {"QRLabel31", "QRLabel32", "QRLabel33", "QRLabel56", "QRLabel35", "QRLabel46"})
        EXPECT_TRUE(page.itemsNamed(name).isEmpty()) << name;
    // The fill moved no cursor.
    EXPECT_EQ(Form_fa1->sprzedawcy->recNo(), 1);
    EXPECT_EQ(Form_fa1->kontrahenci->recNo(), 1);
}

TEST_F(VatInvoicePrintout, NoCustomerOrAVanishedOneLeavesTheBuyerEmpty) {
    // Covers no customer chosen and a chosen number, 99, that has no matching row.
    for (const std::optional<int> customer : {std::optional<int>(), std::optional<int>(99)}) {
        Form_fa1->chosenCustomer = customer;
        const LaidOutPage invoice = invoicePages().first();
        EXPECT_TRUE(invoice.itemsNamed("QRMemo2").isEmpty());
        EXPECT_TRUE(invoice.itemsNamed("receiverName").isEmpty());
        EXPECT_TRUE(invoice.itemsNamed("QRLabel56").isEmpty());
        EXPECT_EQ(textOf(invoice, "issuerName"), "Jan Kowalski");
        // The item rows still print even without a buyer.
        EXPECT_EQ(columnTexts(invoice, "Nazwa").size(), 3);
        const LaidOutPage bill = billPages().first();
        EXPECT_TRUE(bill.itemsNamed("QRMemo2").isEmpty());
        // On the bill, the buyer's bank heading QRLabel8 is absent as well.
        EXPECT_TRUE(bill.itemsNamed("QRLabel8").isEmpty());
    }
}

TEST_F(VatInvoicePrintout, ThirtyLinesRunOntoASecondPageWithTheTotalsWhole) {
    clearLines();
    for (int i = 1; i <= 30; ++i)
        addLine(QString("Pozycja numer %1").arg(i), "58.19.1", QString::number(i), "szt.", "10",
                i % 3 == 0 ? "7" : (i % 3 == 1 ? "22" : "zw."));
    recompute();
    const QVector<LaidOutPage> pages = invoicePages();
    ASSERT_EQ(pages.size(), 2);
    QStringList names = columnTexts(pages[0], "Nazwa") + columnTexts(pages[1], "Nazwa");
    ASSERT_EQ(names.size(), 30);
    EXPECT_EQ(names.last(), "Pozycja numer 30");
    // The header is printed once; the totals and the summary stand whole on the last page.
    EXPECT_EQ(pages[1].findText("Sprzedawca"), nullptr);
    EXPECT_NE(pages[1].findText("Razem:"), nullptr);
    EXPECT_NE(firstText(pages[1], "QRLabel42"), nullptr);
    // Rate rows follow the order in which each rate first appears among the lines: 22, then zw.,
    // then 7, unlike the default invoice.
    EXPECT_EQ(columnTexts(pages[1], "rateVAT"), QStringList({"22", "zw.", "7"}));
    for (const LaidOutPage& page : pages)
        EXPECT_LE(page.items.last().rect.bottom(), page.contentSize.height() + 0.01);
}

// ---- the bill --------------------------------------------------------------------------

class BillPrintout : public tvtest::PrintedInvoiceFixture {};

TEST_F(BillPrintout, EveryValueLabelShowsTheWindowAtItsPlace) {
    const QVector<LaidOutPage> pages = billPages();
    ASSERT_EQ(pages.size(), 1);
    const LaidOutPage& page = pages.first();
    const double h = billHeaderTop, t = billTotalsTop;
    const Placed labels[] = {
        {"numberValue", "7/03/2024", 511, 60, 14},
        {"QRLabel48", "Oryginał", 475, 106, 12, Bold | Italic},
        {"issueDate", "5/03/2024", 16, h + 27, 9},
        {"placeOfIssue", "Kraków", 160, h + 27, 9},
        {"saleHeading", "Data sprzedaży", 320, h + 5, 8, Italic},
        {"saleValue", "4/03/2024", 320, h + 27, 9},
        {"paymentTerm", "14 dni", 456, h + 27, 9},
        {"paymentForm", "przelewem", 592, h + 27, 9},
        {"QRLabel4", "Nr rachunku bankowego:", 8, h + 192, 10, Bold | Italic},
        {"QRLabel5", "PKO BP S.A.", 8, h + 208, 10, Bold | Italic},
        {"QRLabel7", "12 1020 2892 0000 5102 0123 4567", 8, h + 224, 10, Bold | Italic},
        {"QRLabel8", "Nr rachunku bankowego:", 368, h + 192, 10, Bold | Italic},
        {"QRLabel9", "mBank", 368, h + 208, 10, Bold | Italic},
        {"QRLabel10", "34 1140 0000 1111 2222 3333 4444", 368, h + 224, 10, Bold | Italic},
        {"grossTotal", "", 713, t + 21, 12, Plain, true},
        {"toPay", "", 120, t + 47, 10, Bold},
        {"inWords", "trzy tysiące pięćset dwa zł 00\\100", 120, t + 71, 10},
        {"issuerName", "Jan Kowalski", 48, t + 194, 9},
    };
    for (const Placed& p : labels)
        expectPlaced(page, p, QString(p.text).isEmpty() ? money("3502") : QString::fromUtf8(p.text));
    const LaidOutItem* extra = firstText(page, "QRLabel82");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->text, "Dziękujemy");
    // The centre is 120 + 481 / 2 = 360.5, and the top is 516 + 262 = 778.
    EXPECT_NEAR(extra->rect.center().x(), 120 + 481 / 2.0, 0.01);
    EXPECT_NEAR(extra->rect.top(), t + 262, 0.01);
    EXPECT_EQ(extra->font.pointSize, 12);
    EXPECT_TRUE(extra->font.italic);

    // The bill's seller block writes "Faks", where the invoice writes "Fax", and its customer
    // phone has no space after "tel.".
    EXPECT_EQ(columnTexts(page, "QRMemo1"),
              QStringList({"Drukarnia Tarvelino Sp. z o.o.", "ul. Długa 5, 30-001 Kraków",
                           "NIP: 676-10-20-300 \u2022 REGON: 350123456",
                           "tel. 12 411 22 33 \u2022 Faks: 12 411 22 34", "Email: biuro@tarvelino.pl"}));
    EXPECT_EQ(columnTexts(page, "QRMemo2"),
              QStringList({"Agencja Reklamowa „Aga”", "ul. Polna 12, 00-950 Warszawa", "NIP: 525-000-11-22",
                           "tel.22 600 70 80"}));
}

TEST_F(BillPrintout, FixedCaptionsRulesAndColumns) {
    const LaidOutPage page = billPages().first();
    const double h = billHeaderTop, t = billTotalsTop;
    expectCaptions(page, {
                             {"Pieczęć wystawcy:", 8, 29, 8},
                             {"Rachunek", 475, 27, 18, Bold},
                             {"NR", 475, 60, 14},
                             {"Data wystawienia", 16, h + 5, 8, Italic},
                             {"Miejsce wystawienia", 160, h + 5, 8, Italic},
                             {"Termin płatności", 456, h + 5, 8, Italic},
                             {"Forma płatności", 592, h + 5, 8, Italic},
                             {"Sprzedawca", 9, h + 64, 12, Bold | Italic},
                             {"Nabywca", 368, h + 64, 12, Bold | Italic},
                             {"Lp", 8, h + 300, 10},
                             {"Nazwa", 48, h + 300, 10},
                             {"Ilość", 400, h + 300, 10},
                             {"Jm", 448, h + 300, 10},
                             {"Cena jednostkowa", 497, h + 300, 10},
                             {"Wartość", 666, h + 300, 10},
                             {"Razem wartość:", 472, t + 5, 12, Italic},
                             {"Do zapłaty:", 8, t + 47, 10, Italic},
                             {"Słownie:", 8, t + 71, 10, Italic},
                             {"Imię i nazwisko osoby wystawiającej:", 48, t + 174, 9, Bold},
                         });
    EXPECT_TRUE(hasRule(page, 0, billHeaderTop, page.contentSize.width()));
    EXPECT_TRUE(hasRule(page, 0, billItemsTop, page.contentSize.width()));
    EXPECT_TRUE(hasRule(page, 0, h + 80, 340));
    EXPECT_TRUE(hasRule(page, 360, h + 80, 348));
    // The rule starts at x 577, at 516 + 13 = 529, and is 136 long.
    EXPECT_TRUE(hasRule(page, 577, t + 13, 136));
    EXPECT_TRUE(hasRule(page, 8, t + 246, 705));

    struct Cell {
        const char* name;
        double x;
        bool right;
        QStringList texts;
    };
    const Cell cells[] = {
        {"Lp", 9, false, {"1", "2", "3"}},
        {"Nazwa", 48, false, {"Ulotki A5 kolorowe", "Katalog firmowy", "Projekt graficzny"}},
        {"Ilosc", 428, true, {"1000", "200", "1"}},
        {"Jm", 465, true, {"szt.", "szt.", "usł."}},
        {"Netto_jedn", 596, true, {money("0,35"), money("12,5"), money("400")}},
        {"Brutto", 714, true, {money("427"), money("2675"), money("400")}},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(columnTexts(page, c.name), c.texts);
        const QVector<const LaidOutItem*> items = column(page, c.name);
        for (int i = 0; i < items.size(); ++i) {
            EXPECT_NEAR(c.right ? items[i]->rect.right() : items[i]->rect.left(), c.x, 0.01);
            // Bill rows are 17 apart, starting 2 below the items top: 467, 484 and 501.
            EXPECT_NEAR(items[i]->rect.top(), billItemsTop + 2 + 17 * i, 0.01);
            EXPECT_EQ(items[i]->font.pointSize, 8);
        }
    }
    EXPECT_EQ(tvtest::overlappingTexts(page), QStringList());
}

TEST_F(BillPrintout, HasNoVatFiguresRemarksOrReceiver) {
    // Remarks are set on purpose: the bill must still show neither them nor their frame.
    setText(Form_fa1->Edit12, "Uwagi, które rachunek pomija");
    const LaidOutPage page = billPages().first();
    const QStringList texts = page.texts();
    for (const char* absent :
         {"Ogółem wg. stawek VAT:", "Kwota VAT", "SWW/PKWiU", "Uwagi", "Uwagi, które rachunek pomija",
          "do odbioru faktury VAT:", "Agata Nowak", "%", "22", "zw."})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(absent))) << absent;
    // The money() forms of the net and VAT totals must be absent, so the bill shows only gross
    // figures.
    EXPECT_FALSE(texts.contains(money("3250"))); // the net total
    EXPECT_FALSE(texts.contains(money("252")));  // the VAT total
    for (const LaidOutItem& item : page.items)
        EXPECT_NE(item.kind, LaidOutItem::Kind::Rect);
}

TEST_F(BillPrintout, LetterheadMovesOnlyTheTitleBand) {
    const LaidOutPage plain = billPages().first();
    Form_fa10->RadioButton2->setChecked(true);
    const LaidOutPage letterhead = billPages().first();
    for (const char* text : {"Pieczęć wystawcy:", "Rachunek", "NR", "7/03/2024", "Oryginał"})
        EXPECT_NEAR(letterhead.findText(QString::fromUtf8(text))->rect.top() -
                        plain.findText(QString::fromUtf8(text))->rect.top(),
                    100, 0.01)
            << text;
    EXPECT_NEAR(plain.findText("Oryginał")->rect.top(), 106, 0.01);
    // On the bill, everything below the title band moves 100, whereas the invoice moves it 110.
    EXPECT_NEAR(letterhead.findText("Lp")->rect.top() - plain.findText("Lp")->rect.top(), 100, 0.01);
    // The rule under the title band is at 147 + 100 = 247.
    EXPECT_TRUE(hasRule(letterhead, 0, 247, letterhead.contentSize.width()));
}

TEST_F(BillPrintout, AShortSellerAddressIsDroppedAndEveryCustomerAddressKept) {
    tv::Table sellers(QStringLiteral("sprzedawcy.db"));
    sellers.open();
    // A seller with only a name and an account number. The bill drops its address line entirely,
    // while the invoice prints it as the comma.
    tvtest::addRow(sellers, {{"Id", "X"}, {"Nr", "4"}, {"Firma", "Bez adresu"}, {"Nr_rku", "99 1234"}});
    tv::Table customers(QStringLiteral("kontrahenci.db"));
    customers.open();
    tvtest::addRow(customers,
                   {{"Id", "Y"}, {"Nr", "5"}, {"Firma", "Też bez adresu"}, {"Telefon", "500 600 700"}});
    Form_fa1->chosenSeller = 4;
    Form_fa1->chosenCustomer = 5;
    const LaidOutPage bill = billPages().first();
    EXPECT_EQ(columnTexts(bill, "QRMemo1"), QStringList({"Bez adresu"}));
    // The bill keeps the customer's empty address as a comma line and writes the phone with no
    // space after "tel.".
    EXPECT_EQ(columnTexts(bill, "QRMemo2"), QStringList({"Też bez adresu", ",", "tel.500 600 700"}));
    // Without a bank the bill still prints the account.
    EXPECT_EQ(textOf(bill, "QRLabel4"), "Nr rachunku bankowego:");
    EXPECT_EQ(textOf(bill, "QRLabel7"), "99 1234");
    const LaidOutPage invoice = invoicePages().first();
    EXPECT_EQ(columnTexts(invoice, "QRMemo1"), QStringList({"Bez adresu", ","}));
    EXPECT_EQ(columnTexts(invoice, "QRMemo2"), QStringList({"Też bez adresu", "tel. 500 600 700"}));
    EXPECT_TRUE(invoice.itemsNamed("QRLabel31").isEmpty());
}
