/*
 * A frameless information dialog built from the shared invoicing screen parts, plus a centred
 * contact label. Its one panel works as a button: pressing it sets the down colour, releasing sets
 * the up colour, and a click hides the dialog. Hiding keeps the object alive, so Form_fa9 can be
 * shown again as it is.
 */
#include "invoicing/info_screen.h"

#include <QShowEvent>

#include "invoicing/screen_parts.h"
#include "platform/ui/controls.h"

TForm_fa9* Form_fa9 = nullptr;

TForm_fa9::TForm_fa9(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(QStringLiteral("Form_fa9"));
    const ScreenParts parts =
        buildInvoicingScreen(this, {.size = QSize(392, 292),
                                    .subtitle = QStringLiteral("moduł FAKTURY - informacje"),
                                    .labelsLeft = 100,
                                    .labelsWidth = 280,
                                    .panelCaption = QStringLiteral("O K"),
                                    .panelSize = QSize(100, 30),
                                    .panelRise = 56});
    Image1 = parts.picture;
    Label2 = parts.updates;
    Label3 = parts.address;
    Label1 = screenLabel(this, "Label1", QString::fromUtf8(kInvoicingContact), QRect(12, 196, 368, 18),
                         Qt::AlignCenter);
    Panel1 = parts.panel;
    // The panel reports press and release as separate callbacks, and each one recolours the panel.
    // This lets the panel look held down for as long as the mouse button is held.
    Panel1->onMouseDown = [this] { Panel1MouseDown(Panel1); };
    Panel1->onMouseUp = [this] { Panel1MouseUp(Panel1); };
    tv::ui::onClick(Panel1, [this] { Panel1Click(Panel1); });
}

TForm_fa9::~TForm_fa9() = default;

void TForm_fa9::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show that the program asked for recentres the dialog. A spontaneous show, sent by the
    // window system when a minimised window is restored, leaves it where the operator moved it.
    if (!event->spontaneous()) tv::ui::centreOnScreen(this);
}

void TForm_fa9::paintEvent(QPaintEvent*) {
    // Painting runs through guard, so a failure while drawing the picture is shown to the operator
    // and does not escape the paint event.
    tv::ui::guard([this] { FormPaint(this); });
}

void TForm_fa9::FormPaint(QObject*) {
    paintScreenPicture(this, Image1);
}

void TForm_fa9::Panel1Click(QObject*) {
    hide();
}

void TForm_fa9::Panel1MouseDown(QObject*) {
    Panel1->setColour(kWhitePanelDownColour);
}

void TForm_fa9::Panel1MouseUp(QObject*) {
    Panel1->setColour(kWhitePanelUpColour);
}
