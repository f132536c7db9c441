/*
 * Runs the welcome screen. The constructor builds its look through buildInvoicingScreen and wires
 * the panel's press, release and click. An event filter on the invoice window catches that
 * window's first show and queues welcome(), which either shows the screen centred and on top or,
 * when the skip option is checked, hands straight over. A panel click or Enter hides the screen
 * and brings the invoice window forward. m_welcomed limits this to once per screen object, and the
 * filter is installed only if Form_fa1 already exists when the constructor runs.
 */
#include "invoicing/welcome_screen.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>

#include "invoicing/invoice_window.h"
#include "invoicing/registers/administration.h"
#include "invoicing/screen_parts.h"
#include "platform/ui/controls.h"

TForm_fa8* Form_fa8 = nullptr;

TForm_fa8::TForm_fa8(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog) {
    setObjectName(QStringLiteral("Form_fa8"));
    setWindowTitle(QStringLiteral("informacje o programie"));
    const ScreenParts parts = buildInvoicingScreen(this, {.size = QSize(398, 298),
                                                          .subtitle = QStringLiteral("moduł FAKTURY"),
                                                          .labelsLeft = 150,
                                                          .labelsWidth = 236,
                                                          .panelCaption = QStringLiteral("S T A R T"),
                                                          .panelSize = QSize(120, 32),
                                                          .panelRise = 58});
    Image1 = parts.picture;
    Label2 = parts.updates;
    Label3 = parts.address;
    Panel1 = parts.panel;
    Panel1->onMouseDown = [this] { Panel1MouseDown(Panel1); };
    Panel1->onMouseUp = [this] { Panel1MouseUp(Panel1); };
    tv::ui::onClick(Panel1, [this] { Panel1Click(Panel1); });

    // The screen greets the operator the first time the invoice window comes
    // up in a run.
    if (Form_fa1) Form_fa1->installEventFilter(this);
}

TForm_fa8::~TForm_fa8() {
    if (Form_fa1) Form_fa1->removeEventFilter(this);
}

bool TForm_fa8::eventFilter(QObject* watched, QEvent* event) {
    // m_welcomed is set before queuing, so repeated Show events queue only one welcome.
    if (watched == Form_fa1 && event->type() == QEvent::Show && !m_welcomed) {
        m_welcomed = true;
        // After the window's own show sequence, so that what it reports is
        // not hidden under the screen.
        QMetaObject::invokeMethod(
            this, [this] { tv::ui::guard([this] { welcome(); }); }, Qt::QueuedConnection);
    }
    // The event is always passed on and never consumed, so the invoice window still shows
    // normally.
    return QDialog::eventFilter(watched, event);
}

void TForm_fa8::welcome() {
    // Set here too, so a direct call also counts as this run's welcome.
    m_welcomed = true;
    if (Form_fa10 && Form_fa10->FirstScreen->isChecked()) {
        // Skipped before anything of it is painted.
        Panel1Click(this);
        return;
    }
    // If the invoice window has been hidden again by the time the queued call runs, the screen
    // does not come up.
    if (Form_fa1 && !Form_fa1->isVisible()) return;
    tv::ui::centreOnScreen(this);
    show();
    raise();
    activateWindow();
}

void TForm_fa8::paintEvent(QPaintEvent*) {
    tv::ui::guard([this] { FormPaint(this); });
}

void TForm_fa8::FormPaint(QObject*) {
    // Each paint checks the skip option again, so a screen that is up hides itself at its next
    // paint once the option is checked.
    if (Form_fa10 && Form_fa10->FirstScreen->isChecked()) {
        Panel1Click(this);
        return;
    }
    paintScreenPicture(this, Image1);
}

// Serves as the handler for the panel's click, for Enter and for the skip path; the sender is
// ignored.
void TForm_fa8::Panel1Click(QObject*) {
    hide();
    if (!Form_fa1) return;
    Form_fa1->show();
    Form_fa1->raise();
    Form_fa1->activateWindow();
}

void TForm_fa8::FormKeyPress(QObject*, QChar& Key) {
    if (Key == QChar(13)) Panel1Click(this);
}

void TForm_fa8::keyPressEvent(QKeyEvent* event) {
    // Only Enter does anything here; Escape does not close the screen.
    QChar key = tv::ui::virtualKey(event->key()) == tv::ui::VK_RETURN ? QChar(13)
                : event->text().isEmpty()                             ? QChar()
                                                                      : event->text().at(0);
    tv::ui::guard([&] { FormKeyPress(this, key); });
    // Every key is accepted here, so none of them, Escape included, reaches QDialog's own key
    // handling.
    event->accept();
}

void TForm_fa8::Panel1MouseDown(QObject*) {
    // Pressing turns the panel pale yellow; releasing it turns it yellow, not back to white.
    Panel1->setColour(kWhitePanelDownColour);
}

void TForm_fa8::Panel1MouseUp(QObject*) {
    Panel1->setColour(kWhitePanelUpColour);
}
