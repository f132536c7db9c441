/*
 * Draws the picture that the welcome and info screens share and builds the controls laid over it.
 * invoicingScreenPicture paints a gradient, a light band, a stylised invoice sheet and the two
 * captions that invoicingScreenCaptions places and sizes. buildInvoicingScreen renders that
 * picture into a hidden label and adds two labels and a panel button. paintScreenPicture then
 * copies the hidden label's pixmap onto the screen when the screen paints. Every position is a
 * fraction of the given size, so the same code serves screens of different sizes.
 */
#include "invoicing/screen_parts.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/report/fonts.h"
#include "platform/ui/controls.h"

namespace {

// A sheet of an invoice: a white page with a folded corner, a heading bar and
// ruled lines, and a total framed at the foot.
void drawInvoiceSheet(QPainter& p, const QRectF& page) {
    // The fold is 22% of the page width. The outline's cut and the corner triangle both use it, so
    // their edges meet.
    const double fold = page.width() * 0.22;
    QPainterPath outline;
    outline.moveTo(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 40, 90));
    // The shadow is drawn first, 4 px right and down; the white page drawn over it leaves only the
    // shadow's edge showing.
    p.drawPath(outline.translated(4, 4));
    p.setBrush(Qt::white);
    p.drawPath(outline);
    // The triangle inside the cut is shaded to look like the folded-over corner.
    QPainterPath corner;
    corner.moveTo(page.right() - fold, page.top());
    corner.lineTo(page.right() - fold, page.top() + fold);
    corner.lineTo(page.right(), page.top() + fold);
    corner.closeSubpath();
    p.setBrush(QColor(200, 205, 230));
    p.drawPath(corner);

    // A 12% margin on each side leaves 76% of the page width for the content.
    const double margin = page.width() * 0.12;
    const double left = page.left() + margin;
    const double width = page.width() - 2 * margin;
    p.setBrush(QColor(5, 0, 126));
    p.drawRect(QRectF(left, page.top() + page.height() * 0.12, width * 0.55, page.height() * 0.06));
    p.setBrush(QColor(170, 175, 205));
    for (int row = 0; row < 6; ++row) {
        // Six bars sit at 30%, 38% and so on up to 70% of the page height. The odd rows are 80%
        // wide so they look like lines of text.
        const double y = page.top() + page.height() * (0.3 + 0.08 * row);
        p.drawRect(QRectF(left, y, width * (row % 2 ? 0.8 : 1.0), page.height() * 0.025));
    }
    p.setPen(QPen(QColor(5, 0, 126), 1.5));
    p.setBrush(Qt::NoBrush);
    // The total's frame starts at 45% of the content width and spans 55%, so it ends flush with
    // the content's right edge.
    p.drawRect(
        QRectF(left + width * 0.45, page.top() + page.height() * 0.83, width * 0.55, page.height() * 0.08));
}

// The design's pixel size, or the largest below it at which the text fits
// the width.
QFont fittedFont(QFont font, const QString& text, double width) {
    // The font shrinks one pixel at a time and stops at 8 px even if the text is still too wide.
    // The font must carry a pixel size, since pixelSize() is -1 for a point-sized font and the
    // loop would then not run.
    while (font.pixelSize() > 8 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

} // namespace

QVector<ScreenCaption> invoicingScreenCaptions(const QSize& size, const QString& subtitle) {
    // Right of the invoice sheet, to a small margin short of the edge.
    const double left = size.width() * 0.33;
    const double width = size.width() - 8 - left;
    QFont title(tv::report::pinnedFamily(QStringLiteral("Tahoma")));
    // The designed size is a ninth of the height, at least 12 px: a 298-pixel-high screen gives 33
    // px, and its subtitle 298 / 16 = 18 px.
    title.setPixelSize(qMax(12, size.height() / 9));
    title.setBold(true);
    const QString name = QStringLiteral("Tarvelino 2000");
    title = fittedFont(title, name, width);
    const QRectF titleBox(left, size.height() * 0.3, width, size.height() * 0.16);
    // The subtitle copies the title's family, gets its own size and weight, and is fitted
    // separately.
    QFont sub = title;
    sub.setPixelSize(qMax(10, size.height() / 16));
    sub.setBold(false);
    sub = fittedFont(sub, subtitle, width);
    // The subtitle's box is the title's box moved down by its own height, so it sits directly
    // underneath.
    return {{name, title, titleBox}, {subtitle, sub, titleBox.translated(0, titleBox.height())}};
}

QImage invoicingScreenPicture(const QSize& size, const QString& subtitle) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(10, 0, 193));
    sky.setColorAt(1, QColor(2, 0, 60));
    // The gradient covers every pixel, so nothing of the uninitialised RGB32 image is left
    // showing.
    p.fillRect(image.rect(), sky);
    // A light band across the lower part, under the panel.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    QPainterPath band;
    band.moveTo(0, size.height() * 0.72);
    band.cubicTo(size.width() * 0.35, size.height() * 0.6, size.width() * 0.65, size.height() * 0.85,
                 size.width(), size.height() * 0.7);
    band.lineTo(size.width(), size.height());
    band.lineTo(0, size.height());
    band.closeSubpath();
    p.drawPath(band);

    drawInvoiceSheet(
        p, QRectF(size.width() * 0.07, size.height() * 0.2, size.width() * 0.22, size.height() * 0.42));

    // The captions come from the same function and size that callers use, so the painted text
    // matches the boxes they report. The title is centred vertically in its box, and the subtitle
    // sits at the top of its box, just under the title.
    const QVector<ScreenCaption> captions = invoicingScreenCaptions(size, subtitle);
    p.setFont(captions[0].font);
    p.setPen(Qt::white);
    p.drawText(captions[0].box, Qt::AlignLeft | Qt::AlignVCenter, captions[0].text);
    p.setFont(captions[1].font);
    p.setPen(QColor(255, 255, 160));
    p.drawText(captions[1].box, Qt::AlignLeft | Qt::AlignTop, captions[1].text);
    return image;
}

QLabel* screenLabel(QWidget* screen, const char* name, const QString& text, const QRect& box,
                    Qt::Alignment alignment) {
    auto* label = new QLabel(text, screen);
    label->setObjectName(QString::fromLatin1(name));
    // Both the attribute and the style sheet keep the label unfilled, so the picture the screen
    // paints shows through.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    label->setAlignment(alignment);
    label->setGeometry(box);
    return label;
}

ScreenParts buildInvoicingScreen(QDialog* screen, const ScreenLook& look) {
    screen->setFixedSize(look.size);
    // The program's own Tahoma, as on its other windows: the texts measure
    // the same on every machine and fit their places.
    screen->setFont(QFont(tv::report::pinnedFamily(QStringLiteral("Tahoma")), 8));

    ScreenParts parts;
    parts.picture = new QLabel(screen);
    parts.picture->setObjectName(QStringLiteral("Image1"));
    parts.picture->setPixmap(QPixmap::fromImage(invoicingScreenPicture(look.size, look.subtitle)));
    // The label covers the whole screen but stays hidden; it only holds the pixmap that
    // paintScreenPicture draws.
    parts.picture->setGeometry(screen->rect());
    parts.picture->setVisible(false);

    parts.updates = screenLabel(screen, "Label2", QStringLiteral("Uaktualnienia, informacje na stronie"),
                                QRect(look.labelsLeft, 10, look.labelsWidth, 18), Qt::AlignRight);
    parts.address = screenLabel(screen, "Label3", QString::fromLatin1(kInvoicingWebAddress),
                                QRect(look.labelsLeft, 28, look.labelsWidth, 18), Qt::AlignRight);
    // Starts from the label's current font, inherited from the screen's Tahoma set above, and only
    // adds bold.
    QFont bold = parts.address->font();
    bold.setBold(true);
    parts.address->setFont(bold);

    parts.panel = new tv::ui::PanelButton(look.panelCaption, screen);
    parts.panel->setObjectName(QStringLiteral("Panel1"));
    parts.panel->setColours(kWhitePanelColour, kWhitePanelDownColour, Qt::black);
    QFont caption = parts.panel->font();
    caption.setBold(true);
    caption.setPointSize(11);
    parts.panel->setFont(caption);
    // The panel is centred horizontally, with its top panelRise above the foot. With a 398 × 298
    // screen and a 120-wide panel, that puts it at x 139, y 240.
    parts.panel->setGeometry((look.size.width() - look.panelSize.width()) / 2,
                             look.size.height() - look.panelRise, look.panelSize.width(),
                             look.panelSize.height());
    return parts;
}

void paintScreenPicture(QWidget* screen, const QLabel* picture) {
    QPainter painter(screen);
    const QRect area(0, 0, screen->width(), screen->height());
    // The source and target rectangles are the same, so the pixmap is drawn one to one from its
    // top left. It was made at look.size, the screen's fixed size.
    painter.drawPixmap(area, picture->pixmap(), area);
}
