/*
 * Tests of the welcome screen Form_fa8 and the info box Form_fa9. They cover when the welcome
 * screen appears over the invoice window and how the administration window's FirstScreen option
 * suppresses it. They check how the Enter key and the yellow panels close the screens, what the
 * screens paint, and whether every caption and label fits in the pinned Tahoma font at the
 * designed sizes. showInvoiceWindow processes pending events after the show, because the welcome
 * screen follows the window's own show.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

#include "invoicing/admin_support.h"
#include "invoicing/info_screen.h"
#include "invoicing/invoice_window.h"
#include "invoicing/registers/administration.h"
#include "invoicing/screen_parts.h"
#include "invoicing/welcome_screen.h"
#include "platform/report/fonts.h"
#include "platform/ui/controls.h"

namespace {

class WelcomeScreen : public admintest::InvoicingFixture {
protected:
    // FirstScreen checked means the welcome screen is skipped.
    void setSkip(bool skip) { Form_fa10->FirstScreen->setChecked(skip); }

    // The invoice window comes up; the welcome screen follows once the
    // window's own show has run.
    void showInvoiceWindow() {
        Form_fa1->show();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(WelcomeScreen, ComesUpOverTheInvoiceWindowOnceARunAndEnterHandsOver) {
    setSkip(false);
    // Nothing shows before the invoice window does.
    EXPECT_FALSE(Form_fa8->isVisible());
    showInvoiceWindow();
    ASSERT_TRUE(Form_fa8->isVisible());
    EXPECT_TRUE(Form_fa8->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(Form_fa8->windowFlags() & Qt::WindowStaysOnTopHint);
    // 398×298 is the designed size, the same as the size of the picture checked in a later test.
    EXPECT_EQ(Form_fa8->size(), QSize(398, 298));
    EXPECT_EQ(Form_fa8->windowTitle(), QString("informacje o programie"));

    // Only Enter does anything.
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Space, Qt::Key_Escape})
        QTest::keyClick(Form_fa8, key);
    // A letter, Space and Escape leave the screen open. Only Return hides it, and the invoice
    // window stays up.
    EXPECT_TRUE(Form_fa8->isVisible());
    QTest::keyClick(Form_fa8, Qt::Key_Return);
    EXPECT_FALSE(Form_fa8->isVisible());
    EXPECT_TRUE(Form_fa1->isVisible());

    // Closed and opened again, the window comes up without it.
    Form_fa1->hide();
    // The welcome screen appears once per run, so the second show of the invoice window comes up
    // without it.
    showInvoiceWindow();
    EXPECT_FALSE(Form_fa8->isVisible());
}

TEST_F(WelcomeScreen, TheStartPanelTurnsYellowAndHandsOverToTheInvoiceWindow) {
    setSkip(false);
    showInvoiceWindow();
    ASSERT_TRUE(Form_fa8->isVisible());
    tv::ui::PanelButton* start = Form_fa8->Panel1;
    EXPECT_EQ(start->text(), QString("S T A R T"));
    // The START panel starts out in kWhitePanelColour.
    EXPECT_EQ(start->colour(), kWhitePanelColour);
    QTest::mousePress(start, Qt::LeftButton);
    // Held down, the panel takes one colour, and after release another. The release also hides the
    // screen and leaves the invoice window in its place.
    EXPECT_EQ(start->colour(), 8454143);
    QTest::mouseRelease(start, Qt::LeftButton);
    EXPECT_EQ(start->colour(), 4259839);
    EXPECT_FALSE(Form_fa8->isVisible());
    EXPECT_TRUE(Form_fa1->isVisible());
}

TEST_F(WelcomeScreen, WithTheSkipOptionItNeverShows) {
    setSkip(true);
    showInvoiceWindow();
    // With skip set, showing the invoice window never brings the welcome screen up.
    EXPECT_FALSE(Form_fa8->isVisible());
    EXPECT_TRUE(Form_fa1->isVisible());
}

TEST_F(WelcomeScreen, PaintedWithTheSkipOptionItHidesAtOnceAndTheInvoiceWindowComesUp) {
    setSkip(true);
    // Shown directly with skip set, the screen hides itself once it is painted and brings up the
    // invoice window instead.
    Form_fa8->show();
    Form_fa8->repaint();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Form_fa8->isVisible());
    EXPECT_TRUE(Form_fa1->isVisible());
}

TEST_F(WelcomeScreen, ItPaintsItsPictureUnderTheLabelsAndThePanel) {
    setSkip(false);
    // grab renders the screen as the user would see it. Image1 only supplies the pixmap that is
    // painted.
    const QImage painted = Form_fa8->grab().toImage();
    const QImage source = Form_fa8->Image1->pixmap().toImage();
    ASSERT_EQ(source.size(), QSize(398, 298));
    // A spot no label or panel covers shows the picture itself.
    EXPECT_EQ(painted.pixelColor(5, 150), source.pixelColor(5, 150));
    EXPECT_NE(source.pixelColor(5, 5), source.pixelColor(5, 290)); // not a flat colour
    // Image1 itself stays hidden, and the screen draws its pixmap underneath the labels.
    EXPECT_TRUE(Form_fa8->Image1->isHidden());
    EXPECT_EQ(Form_fa8->Label2->text(), QString("Uaktualnienia, informacje na stronie"));
    EXPECT_FALSE(Form_fa8->Label3->text().isEmpty());
}

TEST_F(WelcomeScreen, TheInfoBoxShowsItsPictureAndOkHidesIt) {
    Form_fa9->show();
    EXPECT_TRUE(Form_fa9->isVisible());
    EXPECT_TRUE(Form_fa9->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Form_fa9->size(), QSize(392, 292));
    EXPECT_EQ(Form_fa9->Label2->text(), QString("Uaktualnienia, informacje na stronie"));
    EXPECT_FALSE(Form_fa9->Label1->text().isEmpty());
    EXPECT_FALSE(Form_fa9->Label3->text().isEmpty());
    const QImage painted = Form_fa9->grab().toImage();
    // As on the welcome screen, an uncovered pixel of the rendering equals the picture's pixel.
    EXPECT_EQ(painted.pixelColor(5, 150), Form_fa9->Image1->pixmap().toImage().pixelColor(5, 150));

    tv::ui::PanelButton* ok = Form_fa9->Panel1;
    EXPECT_EQ(ok->text(), QString("O K"));
    // Press and release give the same two colours as the START panel, and the release hides the
    // box.
    QTest::mousePress(ok, Qt::LeftButton);
    EXPECT_EQ(ok->colour(), 8454143);
    QTest::mouseRelease(ok, Qt::LeftButton);
    EXPECT_EQ(ok->colour(), 4259839);
    EXPECT_FALSE(Form_fa9->isVisible());
    // Shown again, it keeps the yellow of the last press.
    Form_fa9->show();
    EXPECT_EQ(ok->colour(), 4259839);
}

// The texts of both screens, measured in the fonts the program installs
// against the boxes they are drawn in, at the screens' designed sizes.
TEST_F(WelcomeScreen, BothScreensShowTheirWholeTextsInTheProgramsFont) {
    // Asserted first, so that every width and height below is measured in that family.
    ASSERT_TRUE(tv::report::fontPinned("Tahoma"));
    const struct {
        QDialog* form;
        QSize size;
        QString subtitle;
        QList<QWidget*> texts;
    } screens[] = {
        {Form_fa8, {398, 298}, "moduł FAKTURY", {Form_fa8->Label2, Form_fa8->Label3, Form_fa8->Panel1}},
        {Form_fa9,
         {392, 292},
         "moduł FAKTURY - informacje",
         {Form_fa9->Label2, Form_fa9->Label3, Form_fa9->Label1, Form_fa9->Panel1}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.subtitle.toStdString());
        ASSERT_EQ(screen.form->size(), screen.size);
        // Gives the title and subtitle for a screen size, each with its own font and box.
        const QVector<ScreenCaption> captions = invoicingScreenCaptions(screen.size, screen.subtitle);
        ASSERT_EQ(captions.size(), 2);
        EXPECT_EQ(captions[0].text, QString("Tarvelino 2000"));
        EXPECT_EQ(captions[1].text, screen.subtitle);
        // At the designed sizes: nothing had to be made smaller to fit.
        EXPECT_EQ(captions[0].font.pixelSize(), screen.size.height() / 9);
        // Integer division gives 298/9 = 33 px and 298/16 = 18 px on the welcome screen, and 292/9
        // = 32 px and 292/16 = 18 px on the info box.
        EXPECT_EQ(captions[1].font.pixelSize(), screen.size.height() / 16);
        for (const ScreenCaption& caption : captions) {
            SCOPED_TRACE(caption.text.toStdString());
            EXPECT_EQ(QFontInfo(caption.font).family(), tv::report::pinnedFamily("Tahoma"));
            const QFontMetricsF metrics(caption.font);
            EXPECT_LE(metrics.horizontalAdvance(caption.text), caption.box.width());
            EXPECT_LE(metrics.height(), caption.box.height());
            // Each caption box must also lie inside the screen's rectangle.
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(screen.size)).contains(caption.box));
        }
        // The labels and the panel over the picture.
        for (QWidget* widget : screen.texts) {
            // Labels and the panel button expose their text through different classes, hence the
            // cast.
            const QString text = qobject_cast<QLabel*>(widget)
                                     ? static_cast<QLabel*>(widget)->text()
                                     : static_cast<tv::ui::PanelButton*>(widget)->text();
            SCOPED_TRACE(text.toStdString());
            EXPECT_EQ(QFontInfo(widget->font()).family(), tv::report::pinnedFamily("Tahoma"));
            const QFontMetrics metrics(widget->font());
            // Each text must fit the width and height of its widget's contents rectangle, and each
            // widget must lie inside its form.
            EXPECT_LE(metrics.horizontalAdvance(text), widget->contentsRect().width());
            EXPECT_LE(metrics.height(), widget->contentsRect().height());
            EXPECT_TRUE(screen.form->rect().contains(widget->geometry()));
        }
    }
}
