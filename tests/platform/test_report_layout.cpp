/*
 * Exercises layoutReport on small hand-built reports and checks the laid-out pages item by item.
 * The tests cover where elements land relative to their band's top, how labels size, align and
 * wrap, how growing bands push later bands down, how bands move whole to the next page, and how
 * page headers and footers repeat. They also check how data rows are formatted and how pictures
 * fit their boxes. Font tests check that design names map to the pinned font files and that their
 * metrics hold. calculationShape builds the shared four-band report, and only picks the single
 * item of a given name from a page.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>

#include "platform/errors.h"
#include "platform/report/fonts.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "test_report_support.h"

using namespace tv::report;

namespace {

// Positions and widths come from font metrics, so they are compared within a hundredth of a unit
// rather than exactly.
constexpr double tolerance = 0.01;

// Records a failure unless exactly one item has the name. It still returns the first match when
// there are several, or a default item when there are none, so the caller can go on reading
// fields.
const LaidOutItem& only(const LaidOutPage& page, const QString& name) {
    const auto items = page.itemsNamed(name);
    EXPECT_EQ(items.size(), 1) << name.toStdString();
    // Static, so the returned reference stays valid after the function returns.
    static const LaidOutItem none;
    return items.isEmpty() ? none : *items.first();
}

// The calculation's shape: a title, a header repeated on every page, one band
// per paper line and a tall footer that must never be split.
Report calculationShape(int rows, std::shared_ptr<tvtest::RowsSource>* sourceOut = nullptr) {
    Report report;
    // The band heights fix every position the tests expect: the header starts at 25, the first row
    // at 25 + 106 = 131, and the footer at 131 + 16 × rows.
    Band& title = report.addBand(BandType::Title, 25, "title");
    title.ruleBottom = true;
    title.add(label("QRLabel1", "KALKULACJA", 8, 0).withFont(tahoma(14, Bold)));
    Band& header = report.addBand(BandType::ColumnHeader, 106, "header");
    header.add(label("Format", "Format:", 128, 80));
    Band& detail = report.addBand(BandType::Detail, 16, "detail");
    // The set marks Koszt as a column printed in the currency format, as the row-formatting test
    // shows.
    auto source = std::make_shared<tvtest::RowsSource>(QStringList{"Format", "Koszt"},
                                                       tvtest::numberedRows(rows), QSet<QString>{"Koszt"});
    detail.source = source;
    detail.add(dataText("QRDBText1", "Format", 136, 0).withFont(tahoma(9)));
    detail.add(dataText("QRDBText6", "Koszt", 608, 0).withFont(tahoma(9)));
    Band& footer = report.addBand(BandType::Summary, 808, "footer");
    footer.ruleBottom = true;
    footer.add(label("QRLabel132", "Uwagi:", 0, 786));
    // Lets a caller keep hold of the row source after the report has taken it.
    if (sourceOut) *sourceOut = source;
    return report;
}

} // namespace

TEST(ReportFonts, DesignNamesMapToThePinnedFontFiles) {
    ASSERT_TRUE(fontPinned("Tahoma"));
    ASSERT_TRUE(fontPinned("Times New Roman"));
    EXPECT_EQ(pinnedFamily("Times New Roman"), "Liberation Serif");
    // Every style must resolve to the same family; a wrong style mapping would fall back to
    // another face.
    for (int style : {int(Plain), int(Bold), int(Italic), Bold | Italic}) {
        EXPECT_EQ(QFontInfo(qfontFor(tahoma(10, style))).family(), "Tahoma") << style;
        EXPECT_EQ(QFontInfo(qfontFor(timesNewRoman(10, style))).family(), "Liberation Serif") << style;
    }
}

TEST(ReportFonts, MetricsAreTheFontFilesAtNinetySixDpi) {
    // 10 pt at 96 dpi is 13.33 units; Tahoma's line is about 1.2 em.
    EXPECT_NEAR(lineHeight(tahoma(10)), 16.1, 0.5);
    EXPECT_GT(textWidth(timesNewRoman(10, Bold), "KALKULACJA"), textWidth(timesNewRoman(10), "KALKULACJA"))
        << "a face of its own for bold";
    // 10 pt at 96 dpi is 13.33 units, and 13.33 × 1.107 ≈ 14.76.
    EXPECT_NEAR(lineHeight(timesNewRoman(10)), 14.76, 0.05) << "Times New Roman's 1.107 em";
    // Width scales linearly with point size, so 20 pt measures twice 10 pt.
    EXPECT_NEAR(textWidth(tahoma(20), "Zażółć"), 2 * textWidth(tahoma(10), "Zażółć"), 0.05);
}

TEST(ReportLayout, ElementsStandAtTheirBandsTopPlusTheirY) {
    Report report = calculationShape(2);
    const QVector<LaidOutPage> pages = layoutReport(report);
    ASSERT_EQ(pages.size(), 1);
    const LaidOutPage& page = pages.first();
    // 37.795 units is 10 mm at 96 dpi; the content height 1046.93 is A4's 297 mm less two such
    // margins.
    EXPECT_NEAR(page.contentOrigin.x(), 37.795, 0.001);
    EXPECT_NEAR(page.contentSize.height(), 1046.93, 0.01);

    EXPECT_EQ(only(page, "QRLabel1").rect.topLeft(), QPointF(8, 0));
    // The header band starts where the 25-high title ends.
    EXPECT_EQ(only(page, "Format").rect.topLeft(), QPointF(128, 25 + 80));
    const auto rows = page.itemsNamed("QRDBText1");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->text, "Wiersz 1");
    // The first row starts at 25 + 106 = 131, and each further row 16 lower.
    EXPECT_EQ(rows[0]->rect.topLeft(), QPointF(136, 131));
    EXPECT_EQ(rows[1]->rect.topLeft(), QPointF(136, 147));
    // The footer starts after two 16-high rows, at 131 + 32 = 163, and the label sits 786 into it.
    EXPECT_EQ(only(page, "QRLabel132").rect.topLeft(), QPointF(0, 163 + 786));
    EXPECT_EQ(only(page, "QRLabel1").font, tahoma(14, Bold));
    // An element given no font takes tahoma(10).
    EXPECT_EQ(only(page, "Format").font, tahoma(10)) << "the report's base font";
}

TEST(ReportLayout, BandRulesFollowTheBandsEdges) {
    // With no rows, the only lines on the page are the two band rules.
    Report report = calculationShape(0);
    const LaidOutPage page = layoutReport(report).first();
    QVector<double> ruleYs;
    for (const LaidOutItem& item : page.items)
        if (item.kind == LaidOutItem::Kind::Line) {
            EXPECT_EQ(item.rect.left(), 0);
            // 718.11 is A4's 210 mm width less the two 10 mm margins at 96 dpi.
            EXPECT_NEAR(item.rect.width(), 718.11, 0.01) << "full content width";
            ruleYs << item.rect.top();
        }
    // A rule sits half a unit above its band's bottom edge: the title ends at 25, so 24.5; the
    // footer ends at 25 + 106 + 808 = 939, so 938.5.
    EXPECT_EQ(ruleYs, (QVector<double>{24.5, 25 + 106 + 808 - 0.5}));
}

TEST(ReportLayout, AutoSizedLabelsTakeTheirTextsWidthUnclipped) {
    Report report;
    Band& band = report.addBand(BandType::Summary, 20);
    Element& value = band.add(label("QRLabel16", "", 608, 8).withHeight(17));
    // This is narrower than every text tried, so a clipped width would show up.
    value.width = 20; // a design width the text outgrows
    for (const QString text : {"1", "12 345,67", "bardzo długi opis wartości"}) {
        value.setCaption(text);
        const LaidOutPage page = layoutReport(report).first();
        const LaidOutItem& item = only(page, "QRLabel16");
        EXPECT_EQ(item.text, text);
        EXPECT_EQ(item.rect.left(), 608);
        // The laid-out width is the measured text, not the design width.
        EXPECT_NEAR(item.rect.width(), textWidth(tahoma(10), text), tolerance);
    }
    // Confirms that at least one case really outgrows the 20-unit box.
    EXPECT_GT(textWidth(tahoma(10), "12 345,67"), 20);
}

struct BoxCase {
    Align align;
    const char* text;
};

class FixedBoxLabel : public ::testing::TestWithParam<BoxCase> {};

// A label boxed 78 wide at x 632 is laid out at its text's width and placed so that its right edge
// or centre matches the box.
TEST_P(FixedBoxLabel, TextStandsFlushRightOrCentredInItsBox) {
    const BoxCase c = GetParam();
    Report report;
    Band& band = report.addBand(BandType::Detail, 24);
    Element e = label("Brutto", c.text, 632, 4).withFont(timesNewRoman(8));
    if (c.align == Align::Right)
        e.alignedRight(78);
    else
        e.centred(78);
    band.add(e);
    const LaidOutPage page = layoutReport(report).first();
    const LaidOutItem& item = only(page, "Brutto");
    const double width = textWidth(timesNewRoman(8), c.text);
    EXPECT_NEAR(item.rect.width(), width, tolerance);
    EXPECT_EQ(item.alignment, c.align);
    if (c.align == Align::Right)
        EXPECT_NEAR(item.rect.right(), 632 + 78, tolerance);
    else
        EXPECT_NEAR(item.rect.center().x(), 632 + 39, tolerance);
    EXPECT_EQ(item.rect.top(), 4);
}

// The last case is wider than its box, so centring must hold when the text overhangs on both
// sides.
INSTANTIATE_TEST_SUITE_P(Boxes, FixedBoxLabel,
                         ::testing::Values(BoxCase{Align::Right, "1,00 zł"},
                                           BoxCase{Align::Right, "12 345 678,90 zł"},
                                           BoxCase{Align::Center, "Dodatkowy tekst"},
                                           BoxCase{Align::Center, "tekst szerszy niż jego pole na wydruku"}));

TEST(ReportLayout, WrappedLabelBreaksAtWordsAndGrowsItsBandDownwards) {
    Report report;
    const Font font = tahoma(9);
    Band& footer = report.addBand(BandType::Summary, 808, "footer");
    footer.ruleBottom = true;
    const QString remarks = "Papier dostarcza klient, termin do uzgodnienia; prosimy o kontakt przed drukiem "
                            "nakładu, a próbne odbitki przesłać pocztą elektroniczną do akceptacji.";
    // The box is 300 wide, and 15 is the design height that the band's growth is measured against.
    footer.add(label("QRLabel132", remarks, 48, 786).withFont(font).wrapped(300, 15));
    Band& after = report.addBand(BandType::Summary, 20, "after");
    after.add(label("next", "dalej", 0, 0));

    const LaidOutPage page = layoutReport(report).first();
    const auto lines = page.itemsNamed("QRLabel132");
    ASSERT_GE(lines.size(), 3);
    QStringList words;
    const double lh = lineHeight(font);
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i]->rect.width(), 300 + tolerance) << i;
        EXPECT_EQ(lines[i]->rect.left(), 48);
        // Lines stack one line height apart, starting from the label's design y of 786.
        EXPECT_NEAR(lines[i]->rect.top(), 786 + i * lh, tolerance);
        // Splitting each line at spaces and joining them again must give back the input, so breaks
        // fall only at spaces.
        words << lines[i]->text.split(' ');
    }
    EXPECT_EQ(words.join(' '), remarks) << "no word lost or broken";

    // The band grows by whatever the lines need beyond the design height; for example, 3 lines
    // need 3 × lh − 15 more.
    const double growth = lines.size() * lh - 15;
    // The following band is pushed down by exactly that growth.
    EXPECT_NEAR(only(page, "next").rect.top(), 808 + growth, tolerance);
    double ruleY = 0;
    for (const LaidOutItem& item : page.items)
        if (item.kind == LaidOutItem::Kind::Line) ruleY = item.rect.top();
    EXPECT_NEAR(ruleY, 808 + growth - 0.5, tolerance) << "the band's rule moved down with it";
}

// The invoice's amount columns are right-aligned boxes that grow, and its
// additional text a centred one: every wrapped line keeps the box's alignment.
TEST(ReportLayout, WrappedBoxesKeepTheirAlignmentOnEveryLine) {
    Report report;
    Band& band = report.addBand(BandType::Detail, 24);
    // Seventeen characters cannot fit 41 units, so the amount must wrap inside its right-aligned
    // box.
    band.add(
        label("Ilosc", "1 234 567 890 123", 256, 2).withFont(timesNewRoman(8)).alignedRight(41).wrapped(41));
    band.add(label("QRLabel42", "Dziękujemy za zakupy i zapraszamy ponownie do naszej drukarni", 152, 40)
                 .withFont(timesNewRoman(10, Italic))
                 .centred(150)
                 .wrapped(150, 32));
    const LaidOutPage page = layoutReport(report).first();
    const auto amounts = page.itemsNamed("Ilosc");
    ASSERT_GE(amounts.size(), 2);
    for (const LaidOutItem* line : amounts) {
        EXPECT_EQ(line->alignment, Align::Right);
        // Every wrapped line ends at the box's right edge, 256 + 41 = 297.
        EXPECT_NEAR(line->rect.right(), 256 + 41, tolerance) << line->text.toStdString();
    }
    const auto texts = page.itemsNamed("QRLabel42");
    ASSERT_GE(texts.size(), 2);
    for (const LaidOutItem* line : texts) {
        EXPECT_EQ(line->alignment, Align::Center);
        // Every line is centred on 152 + 150 / 2 = 227.
        EXPECT_NEAR(line->rect.center().x(), 152 + 75, tolerance) << line->text.toStdString();
        EXPECT_LE(line->rect.width(), 150 + tolerance);
    }
}

TEST(ReportLayout, WrappedLabelBreaksAWordLongerThanItsBox) {
    // The text has no spaces, so the breaks must fall inside the word.
    const QStringList lines = wrapText(tahoma(10), "Zażółćgęśląjaźńzażółćgęśląjaźń", 60);
    ASSERT_GE(lines.size(), 2);
    // Joining without a separator shows that no character was lost or added at the breaks.
    EXPECT_EQ(lines.join(QString()), "Zażółćgęśląjaźńzażółćgęśląjaźń");
    for (const QString& line : lines)
        EXPECT_LE(textWidth(tahoma(10), line), 60 + tolerance);
    // A newline forces a break even when 500 units would hold both words.
    EXPECT_EQ(wrapText(tahoma(10), "jedna\ndruga", 500), (QStringList{"jedna", "druga"}));
}

TEST(ReportLayout, MemoLinesStackAndGrow) {
    Report report;
    Band& band = report.addBand(BandType::GroupHeader, 100);
    Element& m = band.add(memo("QRMemo1", 9, 90, 331, 30));
    // Four lines with an empty third one, laid out in the default Tahoma 10.
    m.lines = QStringList{"Drukarnia Tarvelino", "ul. Długa 5, 00-001 Warszawa", "", "tel. 22 123 45 67"};
    Band& next = report.addBand(BandType::GroupFooter, 10);
    next.add(label("after", "x", 0, 0));
    const LaidOutPage page = layoutReport(report).first();
    const auto lines = page.itemsNamed("QRMemo1");
    ASSERT_EQ(lines.size(), 3) << "the empty line prints nothing but keeps its place";
    const double lh = lineHeight(tahoma(10));
    // The fourth memo line is the third item; it sits 3 line heights down because the empty line
    // keeps its slot.
    EXPECT_NEAR(lines[2]->rect.top(), 90 + 3 * lh, tolerance);
    // Four lines in a 30-high design box push the next band down by 4 × lh − 30.
    EXPECT_NEAR(only(page, "after").rect.top(), 100 + (4 * lh - 30), tolerance);
}

struct MoveCase {
    int rows;
    int pages;
    int footerPage; // 1-based
};

class WholeBandMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(WholeBandMoves, FooterThatDoesNotFitStartsTheNextPage) {
    const MoveCase c = GetParam();
    Report report = calculationShape(c.rows);
    const QVector<LaidOutPage> pages = layoutReport(report);
    ASSERT_EQ(pages.size(), c.pages);
    EXPECT_EQ(pages.first().itemsNamed("QRDBText1").size(), c.rows) << "all paper lines on the first page";
    const LaidOutPage& last = pages.at(c.footerPage - 1);
    const LaidOutItem& remarks = only(last, "QRLabel132");
    // A footer that moves to a new page starts right under the repeated 106-high header, because
    // there is no title there.
    const double footerTop = c.footerPage == 1 ? 131 + 16 * c.rows : 106;
    EXPECT_NEAR(remarks.rect.top(), footerTop + 786, tolerance);
    for (const LaidOutPage& page : pages) {
        // A page's number must equal its 1-based index in the returned vector.
        EXPECT_EQ(page.number, &page - pages.data() + 1);
        EXPECT_EQ(page.itemsNamed("Format").size(), 1) << "the column header is on every page";
        EXPECT_EQ(page.itemsNamed("QRLabel1").size(), page.number == 1 ? 1 : 0)
            << "the title only on the first";
        for (const LaidOutItem& item : page.items)
            EXPECT_LE(item.rect.bottom(), page.contentSize.height() + tolerance);
    }
}

// With 6 rows the footer ends at 131 + 96 + 808 = 1035, which fits 1046.93. With 7 rows it would
// end at 1051, so it moves to page 2 while the rows stay on page 1.
INSTANTIATE_TEST_SUITE_P(PaperLines, WholeBandMoves,
                         ::testing::Values(MoveCase{0, 1, 1}, MoveCase{6, 1, 1}, MoveCase{7, 2, 2},
                                           MoveCase{12, 2, 2}));

TEST(ReportLayout, DetailRowsFollowTheSourceAndPrintMoneyInTheCurrencyFormat) {
    std::shared_ptr<tvtest::RowsSource> source;
    Report report = calculationShape(0, &source);
    Band& detail = report.band("detail");
    // Replaces the source with three rows. Only Koszt is marked as money; B1 has no cost and A3
    // has no quantity.
    auto rows = std::make_shared<tvtest::RowsSource>(
        QStringList{"Format", "Koszt", "Ilosc"},
        QVector<QStringList>{{"A4", "1234,5", "1000"}, {"B1", "", "2,5"}, {"A3", "-0,5", ""}},
        QSet<QString>{"Koszt"});
    detail.source = rows;
    detail.add(dataText("QRDBText2", "Ilosc", 208, 0));
    // money forces the currency format onto a column the source does not mark as money.
    detail.add(dataText("QRDBText7", "Ilosc", 300, 0)).money = true;

    const LaidOutPage page = layoutReport(report).first();
    QStringList formats, costs, amounts, forcedMoney;
    for (const LaidOutItem* item : page.itemsNamed("QRDBText1"))
        formats << item->text;
    for (const LaidOutItem* item : page.itemsNamed("QRDBText6"))
        costs << item->text;
    for (const LaidOutItem* item : page.itemsNamed("QRDBText2"))
        amounts << item->text;
    for (const LaidOutItem* item : page.itemsNamed("QRDBText7"))
        forcedMoney << item->text;
    EXPECT_EQ(formats, (QStringList{"A4", "B1", "A3"}));
    // 1234,5 prints with a no-break space between thousands and two decimals. The empty cost of B1
    // yields no item, which leaves two.
    EXPECT_EQ(costs, (QStringList{QString("1\u00A0234,50 zł"), QString("-0,50 zł")}))
        << "an empty amount prints nothing";
    // A column that is not money prints its text unchanged, and the empty cell is skipped.
    EXPECT_EQ(amounts, (QStringList{"1000", "2,5"}));
    // The same values formatted as money: 1000 becomes 1 000,00 zł and 2,5 becomes 2,50 zł.
    EXPECT_EQ(forcedMoney, (QStringList{QString("1\u00A0000,00 zł"), QString("2,50 zł")}));
    // Layout walks the source's rows and must restore its position exactly once.
    EXPECT_EQ(rows->restores, 1) << "the cursor goes back where it was";
}

TEST(ReportLayout, PageHeadersAndFootersGoOnEveryPage) {
    Report report;
    Band& header = report.addBand(BandType::PageHeader, 30, "pageHeader");
    header.add(label("head", "Zestawienie faktur", 0, 5).withFont(timesNewRoman(18)));
    report.addBand(BandType::Title, 40).add(label("title", "za okres", 0, 0));
    Band& detail = report.addBand(BandType::SubDetail, 20);
    detail.source =
        std::make_shared<tvtest::RowsSource>(QStringList{"Format", "Koszt"}, tvtest::numberedRows(100));
    detail.add(dataText("row", "Format", 0, 2));
    Band& footer = report.addBand(BandType::PageFooter, 25, "pageFooter");
    footer.add(label("foot", "stopka", 0, 5));
    Band& summary = report.addBand(BandType::Summary, 30);
    summary.add(label("total", "Razem:", 0, 0));

    const QVector<LaidOutPage> pages = layoutReport(report);
    ASSERT_GE(pages.size(), 3);
    int rows = 0;
    for (const LaidOutPage& page : pages) {
        // The page footer sits at the bottom of the content area, its own 25 units high.
        const double footerTop = page.contentSize.height() - 25;
        EXPECT_NEAR(only(page, "foot").rect.top(), footerTop + 5, tolerance) << page.number;
        EXPECT_EQ(only(page, "head").rect.top(), 5) << page.number;
        EXPECT_EQ(page.itemsNamed("title").size(), page.number == 1 ? 1 : 0);
        for (const LaidOutItem* row : page.itemsNamed("row")) {
            // A row band's bottom, its top less the 2 offset plus 20, never passes the footer's
            // top.
            EXPECT_LE(row->rect.top() - 2 + 20, footerTop + tolerance) << "a row never runs into the footer";
            EXPECT_EQ(row->text, QString("Wiersz %1").arg(++rows));
        }
    }
    EXPECT_EQ(rows, 100);
    EXPECT_EQ(pages.last().itemsNamed("total").size(), 1);
    // A middle page holds (1046.93 − 30 − 25) / 20 = 49.6 rows, so 49.
    const double perPage = std::floor((1046.93 - 30 - 25) / 20);
    EXPECT_EQ(pages.at(1).itemsNamed("row").size(), perPage);

    // These flags drop the page header from page 1 and the page footer from the last page.
    report.pageHeaderOnFirstPage = false;
    report.pageFooterOnLastPage = false;
    const QVector<LaidOutPage> again = layoutReport(report);
    EXPECT_TRUE(again.first().itemsNamed("head").isEmpty());
    // Without the page header, the title moves up to the top of page 1.
    EXPECT_EQ(again.first().itemsNamed("title").first()->rect.top(), 0);
    EXPECT_TRUE(again.last().itemsNamed("foot").isEmpty());
    EXPECT_EQ(again.at(1).itemsNamed("foot").size(), 1);
}

TEST(ReportLayout, CodeSetsCaptionsPositionsAndVisibilityByName) {
    Report report = calculationShape(1);
    // The setters return the element, so calls chain; the label moves to y 790 within its band.
    report.label("QRLabel132").setCaption("Uwagi klienta").setPosition(48, 790);
    report.label("QRLabel1").setVisible(false);
    report.band("header").visible = false;
    const LaidOutPage page = layoutReport(report).first();
    EXPECT_EQ(only(page, "QRLabel132").text, "Uwagi klienta");
    // With the header hidden, the footer starts right after the title and one row, at 25 + 16.
    EXPECT_EQ(only(page, "QRLabel132").rect.topLeft(), QPointF(48, 25 + 16 + 790));
    EXPECT_TRUE(page.itemsNamed("QRLabel1").isEmpty());
    EXPECT_TRUE(page.itemsNamed("Format").isEmpty());
    // Looking up a name that no element has throws rather than returning something.
    EXPECT_THROW(report.label("QRLabel999"), tv::Error);
}

TEST(ReportLayout, EmptyCaptionsPrintNothing) {
    Report report;
    report.addBand(BandType::Summary, 20).add(label("QRLabel124", "", 16, 0));
    // An empty caption produces no item at all, not an empty one.
    EXPECT_TRUE(layoutReport(report).first().items.isEmpty());
}

TEST(ReportLayout, PicturesStretchToTheirBoxOrStandCentredInIt) {
    // A 100 × 40 image placed in boxes of other sizes.
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    Report report;
    Band& band = report.addBand(BandType::Title, 129);
    Element& stretched = band.add(picture("QRImage1", 283, 24, 151, 65));
    stretched.picture = image;
    stretched.stretch = true;
    Element& centred = band.add(picture("centred", 0, 0, 60, 60));
    centred.picture = image;
    centred.centre = true;
    band.add(picture("empty", 0, 0, 10, 10));

    const LaidOutPage page = layoutReport(report).first();
    // A stretched picture fills its box exactly and draws from the whole image.
    EXPECT_EQ(only(page, "QRImage1").rect, QRectF(283, 24, 151, 65));
    EXPECT_EQ(only(page, "QRImage1").source, QRectF(0, 0, 100, 40));
    // Centring in a 60 × 60 box keeps the image's scale: its 40 height is centred, giving top 10,
    // and its 100 width is cut to 60.
    EXPECT_EQ(only(page, "centred").rect, QRectF(0, 10, 60, 40)) << "cut to the box's width";
    // The cut takes the middle 60 columns, from (100 − 60) / 2 = 20.
    EXPECT_EQ(only(page, "centred").source, QRectF(20, 0, 60, 40));
    // A picture element with no image yields no item.
    EXPECT_TRUE(page.itemsNamed("empty").isEmpty());
}

TEST(ReportLayout, LoadingAMissingPictureRaisesTheFileError) {
    try {
        // The non-ASCII name checks that the path survives unchanged in the message.
        loadPicture("/nonexistent/tło.bmp");
        FAIL();
    } catch (const tv::EFileError& e) {
        EXPECT_EQ(e.message(), "Cannot open file /nonexistent/tło.bmp");
    }
}

// A FIFO in the picture's place is never waited on, nor is a device read on
// and on: both are files that cannot be opened. Should the FIFO be waited
// on, a watchdog opens it for writing a while later, so that the test fails
// on the time taken rather than hangs.
TEST(ReportLayout, APictureThatIsNoPlainFileRaisesTheFileErrorAtOnce) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("logo.bmp");
    // Creates a named pipe where the picture should be; opening it for reading would wait for a
    // writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString zero = dir.filePath("tło.bmp");
    // A symlink to /dev/zero, which can be read without end.
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
        // Waits up to 300 × 10 ms = 3 s before starting to open the FIFO as a writer.
        for (int waited = 0; waited < 300 && !done; ++waited)
            ::usleep(10000);
        while (!done) {
            // O_NONBLOCK makes the write-open fail instead of blocking while nobody reads, so the
            // loop keeps retrying until done is set.
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            ::usleep(10000);
        }
    });
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : {fifo, zero})
        EXPECT_THROW(loadPicture(path), tv::EFileError) << path.toStdString();
    // Stops the watchdog before joining, or join would wait forever.
    done = true;
    watchdog.join();
    // Two seconds is less than the watchdog's 3 s delay, so a load that waited on the FIFO would
    // fail here.
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST(ReportLayout, RulesAndFramesKeepTheirDesignGeometry) {
    Report report;
    Band& band = report.addBand(BandType::GroupFooter, 219);
    band.add(hRule(352, 5, 361, "rule"));
    band.add(vRule(10, 20, 50, "vertical"));
    band.add(frame("box", 488, 116, 193, 88));
    const LaidOutPage page = layoutReport(report).first();
    EXPECT_EQ(only(page, "rule").kind, LaidOutItem::Kind::Line);
    // A horizontal rule keeps its length as width and has zero height.
    EXPECT_EQ(only(page, "rule").rect, QRectF(352, 5, 361, 0));
    // A vertical rule at x 10 and y 20 is 50 high and has zero width.
    EXPECT_EQ(only(page, "vertical").rect, QRectF(10, 20, 0, 50));
    EXPECT_EQ(only(page, "box").kind, LaidOutItem::Kind::Rect);
    EXPECT_EQ(only(page, "box").rect, QRectF(488, 116, 193, 88));
}

TEST(ReportLayout, BandTallerThanAPageStartsAPageOfItsOwn) {
    Report report;
    report.addBand(BandType::Summary, 100).add(label("a", "a", 0, 0));
    // 1200 exceeds the 1046.93-unit content height, so this band cannot share a page.
    report.addBand(BandType::Summary, 1200).add(label("b", "b", 0, 0));
    report.addBand(BandType::Summary, 100).add(label("c", "c", 0, 0));
    const QVector<LaidOutPage> pages = layoutReport(report);
    ASSERT_EQ(pages.size(), 3);
    // The oversized band starts at the top of its own page.
    EXPECT_EQ(only(pages[1], "b").rect.top(), 0);
    // Nothing fits after the oversized band, so the next band opens a third page.
    EXPECT_EQ(only(pages[2], "c").rect.top(), 0);
}
