/*
 * Tests the report preview dialog and the printReport helper by what they do: turning pages and
 * their captions, zoom modes and the painted pixmap, printing, closing on Enter, and saving as
 * PDF. The fixture sends printing into a RecordingPrinter, answers message boxes through an
 * answerer, and records every file dialog request, answering it with chosenFile. Each test builds
 * the same two-page report, drives the preview, and then reads back the print jobs, the file
 * requests, the shown messages and the files left in a temporary folder.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "platform/report/painter.h"
#include "platform/ui/messages.h"
#include "platform/ui/report_preview.h"

using namespace tv::report;

namespace {

// A print sink that reports `name` as the default printer, keeps the pages of each job and always
// succeeds; clearing `name` makes the preview act as if no printer is installed.
class RecordingPrinter : public PrintSink {
public:
    QString name = "HP LaserJet";
    QVector<QVector<LaidOutPage>> jobs;
    QString defaultPrinterName() override { return name; }
    // The second argument is ignored, and each call appends one job, so jobs.size() counts print
    // calls and jobs[i].size() counts the pages of call i.
    bool print(const QVector<LaidOutPage>& pages, const QString&) override {
        jobs.append(pages);
        return true;
    }
};

// A title band of 25 and two summary bands of 808 each, which the tests expect to lay out as
// exactly two pages; QRLabel25, on the last band, is the label that the direct-print test
// recaptions for each copy.
Report twoPageReport() {
    Report report;
    report.title = "Kalkulacja";
    report.addBand(BandType::Title, 25).add(label("title", "KALKULACJA", 8, 0).withFont(tahoma(14, Bold)));
    report.addBand(BandType::Summary, 808).add(label("first", "Zażółć gęślą jaźń", 0, 786));
    report.addBand(BandType::Summary, 808).add(label("QRLabel25", "Oryginał", 0, 0));
    return report;
}

// Compares the first five bytes with the PDF header; a file that cannot be opened yields false, so
// this also checks that the file exists.
bool fileStartsWithPdf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

class ReportPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The printer is a fixture member, so the sink stays valid for the whole test; TearDown
        // unsets it before the fixture is destroyed.
        setPrintSink(&printer);
        // Clears the record of shown boxes, so that counts such as shownMessages().size() == 1 see
        // only this test's boxes.
        tv::ui::clearShownMessages();
        // No box may open a window in a test: an unexpected one answers No or OK.
        tv::ui::setAnswerer([](const tv::ui::ShownMessage& box) {
            return box.buttons == tv::ui::Buttons::YesNo ? tv::ui::Answer::No : tv::ui::Answer::Ok;
        });
        // Captures this, so TearDown must remove the hook before the fixture goes; chosenFile,
        // left unset, is what the SaveAsPdf test treats as a cancelled dialog.
        tv::ui::setFileAnswerer([this](const tv::ui::FileDialogRequest& request) {
            requests.append(request);
            return chosenFile;
        });
    }
    void TearDown() override {
        setPrintSink(nullptr);
        tv::ui::setFileAnswerer(nullptr);
        tv::ui::setAnswerer(nullptr);
    }

    // Every file a test picks lies in here, so an empty folder proves that nothing was written.
    QTemporaryDir dir;
    RecordingPrinter printer;
    QString chosenFile;
    QVector<tv::ui::FileDialogRequest> requests;
};

} // namespace

TEST_F(ReportPreviewTest, NavigatesPagesWithTheirCaption) {
    Report report = twoPageReport();
    tv::ui::ReportPreview preview(report);
    preview.show();
    EXPECT_TRUE(preview.isModal());
    EXPECT_EQ(preview.pageCount(), 2);
    EXPECT_EQ(preview.pageCaption(), "Strona 1 z 2");
    EXPECT_FALSE(preview.priorButton()->isEnabled());
    QTest::mouseClick(preview.nextButton(), Qt::LeftButton);
    EXPECT_EQ(preview.pageCaption(), "Strona 2 z 2");
    EXPECT_FALSE(preview.nextButton()->isEnabled());
    EXPECT_TRUE(preview.priorButton()->isEnabled());
    QTest::mouseClick(preview.nextButton(), Qt::LeftButton);
    // currentPage() counts from zero: 1 is the second of two pages, so clicking the disabled Next
    // did not move past the end.
    EXPECT_EQ(preview.currentPage(), 1);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    EXPECT_EQ(preview.pageCaption(), "Strona 1 z 2");
}

TEST_F(ReportPreviewTest, ZoomScalesThePageShown) {
    Report report = twoPageReport();
    tv::ui::ReportPreview preview(report);
    preview.show();
    EXPECT_EQ(preview.zoomBox()->currentText(), "Szerokość strony");
    preview.setZoomMode(tv::ui::ReportPreview::ZoomMode::Percent100);
    EXPECT_EQ(preview.zoomBox()->currentText(), "100%");
    const QPixmap page = preview.pageView()->pixmap();
    // A4 is 210 mm wide; at 96 pixels an inch that is 210 / 25.4 × 96 ≈ 793.7 logical pixels, and
    // dividing by devicePixelRatio cancels any screen scaling.
    EXPECT_NEAR(page.width() / page.devicePixelRatio(), 793.7, 1) << "A4 at a pixel a unit";
    preview.setZoomMode(tv::ui::ReportPreview::ZoomMode::Percent50);
    // Half of 793.7, so about 396.9.
    EXPECT_NEAR(preview.pageView()->pixmap().width() / page.devicePixelRatio(), 396.9, 1);
    preview.setZoomMode(tv::ui::ReportPreview::ZoomMode::WholePage);
    // Whole page must fit the height of the window.
    EXPECT_LE(preview.pageView()->pixmap().height() / page.devicePixelRatio(), preview.height());

    // The page is painted: the title's ink shows near its place at 100 %.
    preview.setZoomMode(tv::ui::ReportPreview::ZoomMode::Percent100);
    const QImage image = preview.pageView()->pixmap().toImage();
    bool ink = false;
    // Scans a logical rectangle 45–159 × 38–59, mapping each point to device pixels, and stops at
    // the first pixel darker than mid-gray; a blank page would find none.
    for (int x = 45; x < 160 && !ink; ++x)
        for (int y = 38; y < 60 && !ink; ++y)
            ink = qGray(image.pixel(qRound(x * page.devicePixelRatio()),
                                    qRound(y * page.devicePixelRatio()))) < 128;
    EXPECT_TRUE(ink);
}

// The fitting zooms follow the room the window gives the page: when it first
// opens and whenever it is resized.
TEST_F(ReportPreviewTest, FittingZoomsFillTheWindowFromTheStartAndFollowItsSize) {
    Report report = twoPageReport();
    tv::ui::ReportPreview preview(report);
    preview.resize(900, 1000);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    // Lets the queued resize and layout events run so that the initial fit has been computed
    // before it is measured.
    QCoreApplication::processEvents();
    auto shownWidth = [&] {
        const QPixmap page = preview.pageView()->pixmap();
        return page.width() / page.devicePixelRatio();
    };
    auto shownHeight = [&] {
        const QPixmap page = preview.pageView()->pixmap();
        return page.height() / page.devicePixelRatio();
    };
    // The page view's parent is the room the window gives the page; its size is what the fitting
    // zooms follow.
    const int viewWidth = preview.pageView()->parentWidget()->width();
    EXPECT_EQ(preview.zoomBox()->currentText(), "Szerokość strony");
    // Leaves room for margins and a scroll bar: for a view 860 wide the page must be wider than
    // 0.9 × 860 − 40 = 734 and at most 860.
    EXPECT_GT(shownWidth(), 0.9 * viewWidth - 40);
    EXPECT_LE(shownWidth(), viewWidth);

    preview.resize(1200, 1000);
    QCoreApplication::processEvents();
    EXPECT_GT(shownWidth(), 0.9 * preview.pageView()->parentWidget()->width() - 40);

    preview.setZoomMode(tv::ui::ReportPreview::ZoomMode::WholePage);
    QCoreApplication::processEvents();
    const double wholeHeight = shownHeight();
    EXPECT_GT(wholeHeight, 0.9 * preview.pageView()->parentWidget()->height() - 40);
    // Only the height shrinks, so in whole-page mode the page must get smaller, and it must still
    // fit.
    preview.resize(1200, 700);
    QCoreApplication::processEvents();
    EXPECT_LT(shownHeight(), wholeHeight);
    EXPECT_LE(shownHeight(), preview.pageView()->parentWidget()->height());
}

// The preview is never shown; clicking the button is enough to print.
TEST_F(ReportPreviewTest, PrintSendsTheShownPagesToTheDefaultPrinter) {
    Report report = twoPageReport();
    tv::ui::ReportPreview preview(report);
    QTest::mouseClick(preview.printButton(), Qt::LeftButton);
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(printer.jobs.first().size(), 2);
    // With a default printer nothing is asked.
    EXPECT_TRUE(tv::ui::shownMessages().isEmpty());
}

TEST_F(ReportPreviewTest, EnterClosesThePreviewWithoutPrinting) {
    Report report = twoPageReport();
    tv::ui::ReportPreview preview(report);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    QTest::keyClick(&preview, Qt::Key_Return);
    EXPECT_TRUE(printer.jobs.isEmpty());
    // Enter neither prints nor opens the file dialog.
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(ReportPreviewTest, WithoutAPrinterItOffersThePdf) {
    // An empty printer name stands for no installed printer.
    printer.name.clear();
    chosenFile = dir.filePath("wydruk");
    Report report = twoPageReport();
    tv::ui::ReportPreview preview(report);

    // The pushed answer is the one the test expects for the next box; after No, the file dialog
    // must not open.
    tv::ui::pushTestAnswer(tv::ui::Answer::No);
    QTest::mouseClick(preview.printButton(), Qt::LeftButton);
    ASSERT_EQ(tv::ui::shownMessages().size(), 1);
    EXPECT_EQ(tv::ui::shownMessages().first().text,
              "Nie zainstalowano drukarki. Czy zapisać wydruk jako plik PDF?");
    EXPECT_EQ(tv::ui::shownMessages().first().buttons, tv::ui::Buttons::YesNo);
    EXPECT_TRUE(requests.isEmpty()) << "no dialog after No";

    tv::ui::pushTestAnswer(tv::ui::Answer::Yes);
    QTest::mouseClick(preview.printButton(), Qt::LeftButton);
    // After Yes the file dialog opens once, as a save dialog with pdf as its default extension;
    // the name without an extension gets .pdf, and the printer gets nothing.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests.first().save);
    EXPECT_EQ(requests.first().defaultExtension, "pdf");
    EXPECT_TRUE(fileStartsWithPdf(dir.filePath("wydruk.pdf"))) << "the extension is added";
    EXPECT_TRUE(printer.jobs.isEmpty());
}

TEST_F(ReportPreviewTest, SaveAsPdfWritesTheChosenFileOrNothingWhenCancelled) {
    Report report = twoPageReport();
    tv::ui::ReportPreview preview(report);
    QTest::mouseClick(preview.pdfButton(), Qt::LeftButton);
    // chosenFile is still unset here, and the test treats that as a cancelled dialog that writes
    // nothing.
    EXPECT_EQ(requests.size(), 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "cancelled";

    chosenFile = dir.filePath("kalkulacja.pdf");
    QTest::mouseClick(preview.pdfButton(), Qt::LeftButton);
    EXPECT_TRUE(fileStartsWithPdf(chosenFile));

    // The folder brak does not exist, so the save fails.
    chosenFile = dir.filePath("brak/kalkulacja.pdf");
    QTest::mouseClick(preview.pdfButton(), Qt::LeftButton);
    // Exactly one box in all: the cancelled save and the successful save showed none, and the
    // error names the file without its folder.
    ASSERT_EQ(tv::ui::shownMessages().size(), 1);
    EXPECT_EQ(tv::ui::shownMessages().first().text, "Nie można zapisać pliku kalkulacja.pdf");
    EXPECT_EQ(tv::ui::shownMessages().first().icon, tv::ui::Icon::Error);
}

// A name whose last dot begins no ".pdf" (an invoice number with dots, a
// date) still gets the extension, and a file of that fuller name is replaced
// only when the operator says so.
TEST_F(ReportPreviewTest, SaveAsPdfAddsTheExtensionToANameWithDots) {
    Report report = twoPageReport();
    tv::ui::ReportPreview preview(report);
    // The last dot here begins ".2024", not ".pdf", so the extension is appended rather than taken
    // as given.
    chosenFile = dir.filePath("FV 7.03.2024");
    QTest::mouseClick(preview.pdfButton(), Qt::LeftButton);
    EXPECT_TRUE(fileStartsWithPdf(dir.filePath("FV 7.03.2024.pdf")));
    EXPECT_FALSE(QFile::exists(chosenFile));
    EXPECT_TRUE(tv::ui::shownMessages().isEmpty());

    // Writes a marker that is not a PDF, so that a replacement can be detected by its content.
    QFile kept(dir.filePath("FV 7.03.2024.pdf"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
    kept.write("kept");
    kept.close();
    // No must leave the existing file as it was.
    tv::ui::pushTestAnswer(tv::ui::Answer::No);
    QTest::mouseClick(preview.pdfButton(), Qt::LeftButton);
    ASSERT_EQ(tv::ui::shownMessages().size(), 1);
    EXPECT_EQ(tv::ui::shownMessages().first().text, "Plik FV 7.03.2024.pdf już istnieje. Czy go zastąpić?");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");
    kept.close();

    tv::ui::pushTestAnswer(tv::ui::Answer::Yes);
    QTest::mouseClick(preview.pdfButton(), Qt::LeftButton);
    EXPECT_TRUE(fileStartsWithPdf(dir.filePath("FV 7.03.2024.pdf")));

    // An existing extension is kept whatever its case, so no second .pdf is added.
    chosenFile = dir.filePath("wydruk.PDF");
    QTest::mouseClick(preview.pdfButton(), Qt::LeftButton);
    EXPECT_TRUE(fileStartsWithPdf(chosenFile)) << "a PDF extension in capitals stands";
}

TEST_F(ReportPreviewTest, DirectPrintWithoutAPrinterSavesEveryCopyToOnePdf) {
    Report report = twoPageReport();
    const QStringList captions{"Oryginał", "Kopia"};
    // The copy index picks the caption: 0 gives Oryginał and 1 gives Kopia.
    auto caption = [&](int copy) { report.label("QRLabel25").setCaption(captions.at(copy)); };

    EXPECT_TRUE(tv::ui::printReport(report, 2, caption));
    ASSERT_EQ(printer.jobs.size(), 2);
    // The second job is copy 1, and its last page carries QRLabel25, so the caption was set before
    // that copy was laid out.
    EXPECT_EQ(printer.jobs[1].last().itemsNamed("QRLabel25").first()->text, "Kopia");

    printer.name.clear();
    chosenFile = dir.filePath("faktura.pdf");
    // With no printer, answering Yes to the PDF offer saves all copies into the single chosen
    // file.
    tv::ui::pushTestAnswer(tv::ui::Answer::Yes);
    EXPECT_TRUE(tv::ui::printReport(report, 2, caption));
    EXPECT_TRUE(fileStartsWithPdf(chosenFile));
    // The count is still the 2 jobs from the first call.
    EXPECT_EQ(printer.jobs.size(), 2) << "nothing more went to a printer";

    tv::ui::pushTestAnswer(tv::ui::Answer::No);
    // Declining the PDF makes printReport report failure.
    EXPECT_FALSE(tv::ui::printReport(report, 2, caption));
}

// The keys turn the pages whichever control has the focus: the preview opens
// with it on the zoom list, which would otherwise take them as a new zoom.
TEST_F(ReportPreviewTest, PageKeysTurnThePagesWhereverTheFocusIs) {
    Report report = twoPageReport();
    tv::ui::ReportPreview preview(report);
    preview.show();
    // Keyboard focus only counts in the active window, so the window is activated and awaited
    // before setFocus can take effect.
    QApplication::setActiveWindow(&preview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    const struct {
        Qt::Key key;
        const char* caption;
    } steps[] = {{Qt::Key_PageDown, "Strona 2 z 2"},
                 {Qt::Key_PageUp, "Strona 1 z 2"},
                 {Qt::Key_End, "Strona 2 z 2"},
                 {Qt::Key_Home, "Strona 1 z 2"}};
    for (QWidget* focus :
         {static_cast<QWidget*>(preview.zoomBox()), static_cast<QWidget*>(preview.pdfButton())}) {
        focus->setFocus();
        for (const auto& step : steps) {
            // QTest::toString returns a string allocated with new[], which unique_ptr<char[]>
            // frees; the trace labels any failure with the key's name.
            const std::unique_ptr<char[]> keyName(QTest::toString(step.key));
            SCOPED_TRACE(keyName.get());
            // Sends the key to whichever widget actually holds the focus, as a real keyboard
            // would.
            QTest::keyClick(QApplication::focusWidget(), step.key);
            EXPECT_EQ(preview.pageCaption(), step.caption);
            // An unchanged zoom text shows the zoom list did not take the key for itself.
            EXPECT_EQ(preview.zoomBox()->currentText(), "Szerokość strony");
        }
    }
}
