#include "platform/ui/controls.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QValidator>
#include <QVariant>

#include "platform/errors.h"
#include "platform/textfile.h"
#include "platform/ui/date_box.h"
#include "platform/ui/messages.h"

namespace tv::ui {

void guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EAbort&) {
    } catch (const Error& e) {
        showErrorBox(e.message());
    } catch (const std::exception& e) {
        showErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Nieznany błąd"));
    }
}

namespace {

void moveToCentre(QWidget* window) {
    if (QScreen* screen = window->screen()) {
        // A window moves by its frame: the frame, not only the client area,
        // goes to the middle.
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

// Centres the window again when it is first shown and framed.
class CentreOnFirstShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            moveToCentre(window);
            // The frame's size is known once the window system has framed it.
            QTimer::singleShot(0, window, [window] { moveToCentre(window); });
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void centreOnScreen(QWidget* window) {
    moveToCentre(window);
    if (!window->isVisible()) window->installEventFilter(new CentreOnFirstShow(window));
}

QColor fromTColor(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x60 + (qtKey - Qt::Key_0); // VK_NUMPAD0..9
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return 0x6A; // VK_MULTIPLY
        case Qt::Key_Plus:
            return 0x6B; // VK_ADD
        case Qt::Key_Minus:
            return 0x6D; // VK_SUBTRACT
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return 0x6E; // VK_DECIMAL
        case Qt::Key_Slash:
            return 0x6F; // VK_DIVIDE
        default:
            break; // Enter and, without Num Lock, the arrows: as on the main keys
        }
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // the virtual-key codes of digits and letters are their ASCII capitals
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Clear:
        return 0x0C;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return 0x10;
    case Qt::Key_Control:
        return 0x11;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return 0x12;
    case Qt::Key_Pause:
        return 0x13;
    case Qt::Key_CapsLock:
        return 0x14;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Select:
        return 0x29;
    case Qt::Key_Printer:
        return 0x2A;
    case Qt::Key_Execute:
        return 0x2B;
    case Qt::Key_Print:
    case Qt::Key_SysReq:
        return 0x2C; // VK_SNAPSHOT
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Help:
        return 0x2F;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return 0x5B; // VK_LWIN
    case Qt::Key_Super_R:
        return 0x5C;
    case Qt::Key_Menu:
        return 0x5D; // VK_APPS
    case Qt::Key_Sleep:
        return 0x5F;
    case Qt::Key_NumLock:
        return 0x90;
    case Qt::Key_ScrollLock:
        return 0x91;
    // The punctuation keys of the keyboard, each with both its characters,
    // and the digit keys' shifted characters.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 0xBA; // VK_OEM_1
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 0xBB; // VK_OEM_PLUS
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 0xBC; // VK_OEM_COMMA
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 0xBD; // VK_OEM_MINUS
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 0xBE; // VK_OEM_PERIOD
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 0xBF; // VK_OEM_2
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 0xC0; // VK_OEM_3
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 0xDB; // VK_OEM_4
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 0xDC; // VK_OEM_5
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 0xDD; // VK_OEM_6
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 0xDE; // VK_OEM_7
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    default:
        return 0;
    }
}

namespace {

// Focus moves caused by another window or a popup are not moves between the
// controls of one form.
bool isMoveWithinForm(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The control that last had the focus in each window. A form keeps its
// focused control while another window is active, so the control that gets
// the focus back on reactivation has not been entered again.
QHash<QWidget*, QPointer<QWidget>>& lastFocused() {
    static QHash<QWidget*, QPointer<QWidget>> map;
    static const bool tracking = [] {
        // Emitted after the focus events, so a FocusIn handler still sees the
        // window's previous control.
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
            if (now) map[now->window()] = now;
        });
        return true;
    }();
    Q_UNUSED(tracking);
    return map;
}

class EventHook : public QObject {
public:
    explicit EventHook(QWidget* control) : QObject(control) {
        lastFocused();
        control->installEventFilter(this);
    }
    std::function<void()> enter;
    std::function<void()> exit;
    std::function<void(int&, Qt::KeyboardModifiers)> keyDown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn: {
            auto* control = static_cast<QWidget*>(watched);
            if (enter && lastFocused().value(control->window()) != control) guard(enter);
            break;
        }
        case QEvent::FocusOut:
            if (exit && isMoveWithinForm(static_cast<QFocusEvent*>(event)->reason())) guard(exit);
            break;
        case QEvent::KeyPress:
            if (keyDown) {
                auto* key = static_cast<QKeyEvent*>(event);
                const int code = virtualKey(key->key(), key->modifiers());
                int vk = code;
                guard([&] { keyDown(vk, key->modifiers()); });
                // A key the handler set to 0 is consumed; a key that had no
                // code (a letter with a diacritic, a symbol) goes on.
                if (code != 0 && vk == 0) return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

const char* const kHookProperty = "_tvEventHook";

EventHook* hookOf(QWidget* control) {
    if (auto* hook = static_cast<EventHook*>(control->property(kHookProperty).value<void*>())) return hook;
    auto* hook = new EventHook(control);
    control->setProperty(kHookProperty, QVariant::fromValue<void*>(hook));
    return hook;
}

} // namespace

void onEnter(QWidget* control, std::function<void()> handler) {
    hookOf(control)->enter = std::move(handler);
}
void onExit(QWidget* control, std::function<void()> handler) {
    hookOf(control)->exit = std::move(handler);
}
void onKeyDown(QWidget* control, std::function<void(int&, Qt::KeyboardModifiers)> handler) {
    hookOf(control)->keyDown = std::move(handler);
}
bool hasKeyDownHandler(const QWidget* control) {
    const auto* hook = static_cast<EventHook*>(control->property(kHookProperty).value<void*>());
    return hook && hook->keyDown;
}

namespace {

// Drops the characters the code page lacks from what is typed or pasted,
// keeping the cursor after the characters that stay.
class Cp1250Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        if (std::all_of(input.cbegin(), input.cend(), [](QChar c) { return inCp1250(c); })) return Acceptable;
        const QString before = keepCp1250(input.left(pos));
        input = before + keepCp1250(input.mid(pos));
        pos = int(before.size());
        return Acceptable;
    }
    void fixup(QString& input) const override { input = keepCp1250(input); }
};

} // namespace

void keepToCodePage1250(QLineEdit* edit) {
    if (edit && !dynamic_cast<const Cp1250Validator*>(edit->validator()))
        edit->setValidator(new Cp1250Validator(edit));
}

void keepToCodePage1250(QComboBox* combo) {
    if (combo && combo->lineEdit()) keepToCodePage1250(combo->lineEdit());
}

void onChange(QLineEdit* edit, std::function<void()> handler) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [h = std::move(handler)] { guard(h); });
}

namespace {

// An editable combo box reports a text once more as "activated" when the
// operator leaves it, drops its list down or presses Enter: Qt looks the text
// up among the items, makes the match the current item and reports it as
// chosen. The text was the operator's typing, already reported, or the
// code's, which runs nothing; either way the report is nobody's choice and is
// dropped. A match in another letter case would also respell the text: the
// box gets back the text it showed, so that leaving a box changes nothing the
// operator sees. Keys and the focus reach the box (and through it its line
// edit); the next key or click in the box or its list is the operator's again.
class ComboFinishFilter : public QObject {
public:
    explicit ComboFinishFilter(QComboBox* combo) : QObject(combo), m_combo(combo) {
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
        m_list = combo->view();
        m_list->installEventFilter(this);
        m_list->viewport()->installEventFilter(this);
    }
    bool finishing() const { return m_finishing; }
    void end() { m_finishing = false; }
    // Puts back the item and text the box showed when the finish began, if
    // the finish respelt the text.
    void undoFinish() {
        if (m_combo->currentText() == m_text) return;
        const QSignalBlocker quiet(m_combo);
        m_combo->setCurrentIndex(m_index);
        m_combo->setEditText(m_text);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool inList = watched == m_list || watched == m_list->viewport();
        if (inList) {
            if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride ||
                type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)
                end();
        } else if (type == QEvent::FocusOut) {
            begin();
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                begin();
            else
                end();
        } else if (type == QEvent::MouseButtonPress) {
            end();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void begin() {
        if (m_finishing) return;
        m_finishing = true;
        m_index = m_combo->currentIndex();
        m_text = m_combo->currentText();
        // At the latest, the finish ends with the event that began it.
        QTimer::singleShot(0, this, [this] { end(); });
    }

    QComboBox* m_combo;
    QAbstractItemView* m_list = nullptr;
    bool m_finishing = false;
    int m_index = -1;
    QString m_text;
};

ChangeProbe& changeProbe() {
    static ChangeProbe probe;
    return probe;
}

const char* const kChangeHandlerProperty = "_tvChangeHandler";

} // namespace

void setChangeProbe(ChangeProbe probe) {
    changeProbe() = std::move(probe);
}

bool hasChangeHandler(const QWidget* control) {
    return control->property(kChangeHandlerProperty).toBool();
}

void runChangeHandler(QWidget* control, const std::function<void()>& handler) {
    if (changeProbe()) changeProbe()(control);
    guard(handler);
}

void onChange(QComboBox* combo, std::function<void()> handler) {
    auto shared = std::make_shared<std::function<void()>>(std::move(handler));
    combo->setProperty(kChangeHandlerProperty, true);
    ComboFinishFilter* finish = combo->lineEdit() ? new ComboFinishFilter(combo) : nullptr;
    QObject::connect(combo, &QComboBox::textActivated, combo, [combo, shared, finish] {
        if (finish && finish->finishing()) {
            finish->undoFinish();
            return;
        }
        runChangeHandler(combo, *shared);
    });
    if (combo->lineEdit())
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo, shared, finish] {
            finish->end();
            runChangeHandler(combo, *shared);
        });
}

void onChange(DateBox* box, std::function<void()> handler) {
    box->setProperty(kChangeHandlerProperty, true);
    auto running = std::make_shared<bool>(false);
    QObject::connect(box, &QDateEdit::dateChanged, box, [box, running, h = std::move(handler)] {
        // A date the handler itself sets is code's.
        if (*running || !box->operatorChanging()) return;
        *running = true;
        runChangeHandler(box, h);
        *running = false;
    });
}

void onClick(QCheckBox* box, std::function<void()> handler) {
    QObject::connect(box, &QCheckBox::toggled, box, [h = std::move(handler)] { guard(h); });
}

void onClick(QRadioButton* button, std::function<void()> handler) {
    QObject::connect(button, &QRadioButton::clicked, button, [h = std::move(handler)] { guard(h); });
}

void onClick(QAbstractButton* button, std::function<void()> handler) {
    QObject::connect(button, &QAbstractButton::clicked, button, [h = std::move(handler)] { guard(h); });
}

void onClick(PanelButton* panel, std::function<void()> handler) {
    QObject::connect(panel, &PanelButton::clicked, panel, [h = std::move(handler)] { guard(h); });
}

SpeedButton::SpeedButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

PanelButton::PanelButton(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    applyLook();
}

void PanelButton::setColours(int normalBgr, int pressedBgr, const QColor& textColour) {
    m_look = PressLook::Colour;
    m_normal = normalBgr;
    m_pressed = pressedBgr;
    m_text = textColour;
    m_colour = normalBgr;
    applyLook();
}

void PanelButton::setPressLook(PressLook look) {
    m_look = look;
    applyLook();
}

void PanelButton::setColour(int bgr) {
    m_colour = bgr;
    applyLook();
}

void PanelButton::setLowered(bool lowered) {
    m_lowered = lowered;
    applyLook();
}

void PanelButton::applyLook() {
    if (m_look == PressLook::Bevel) {
        setFrameStyle(QFrame::Panel | (m_lowered ? QFrame::Sunken : QFrame::Raised));
        setLineWidth(2);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    QPalette p = palette();
    if (m_colour >= 0) p.setColor(QPalette::Window, fromTColor(m_colour));
    p.setColor(QPalette::WindowText, m_text);
    setPalette(p);
}

void PanelButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
    m_down = true;
    if (onMouseDown)
        guard(onMouseDown);
    else if (m_look == PressLook::Bevel)
        setLowered(true);
    else if (m_pressed >= 0)
        setColour(m_pressed);
}

void PanelButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_down) return QLabel::mouseReleaseEvent(event);
    m_down = false;
    if (onMouseUp)
        guard(onMouseUp);
    else if (m_look == PressLook::Bevel)
        setLowered(false);
    else if (m_normal >= 0)
        setColour(m_normal);
    if (rect().contains(event->position().toPoint())) emit clicked();
}

} // namespace tv::ui
