#include "platform/ui/date_box.h"

#include <algorithm>

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

#include "platform/convert.h"
#include "platform/regional.h"
#include "platform/ui/messages.h"

namespace tv::ui {

namespace {

enum class Part { Day, Month, Year };

// The order of day, month and year in the short form ("dd/mm/yyyy").
QList<Part> partOrder() {
    QList<Part> order;
    for (const QChar c : regional().shortDateFormat) {
        const QChar lower = c.toLower();
        const Part part = lower == u'd' ? Part::Day : lower == u'm' ? Part::Month : Part::Year;
        if (lower != u'd' && lower != u'm' && lower != u'y') continue;
        if (!order.contains(part)) order << part;
    }
    return order.size() == 3 ? order : QList<Part>{Part::Day, Part::Month, Part::Year};
}

bool allDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The short form in the notation of Qt's date boxes ("dd.MM.yyyy").
QString pickerFormat() {
    QString format;
    for (const QChar c : regional().shortDateFormat) {
        if (c == u'm')
            format += u'M';
        else if (c == u'/')
            format += regional().dateSeparator;
        else
            format += c;
    }
    return format;
}

bool isInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusOut:
    case QEvent::Timer: // a held arrow steps on by the box's own timer
        return true;
    default:
        return false;
    }
}

} // namespace

QDate readShortDate(const QString& text) {
    const QStringList parts = text.trimmed().split(regional().dateSeparator);
    if (parts.size() != 3) return QDate();
    const QList<Part> order = partOrder();
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString& part = parts[i];
        if (!allDigits(part)) return QDate();
        switch (order[i]) {
        case Part::Day:
            if (part.size() > 2) return QDate();
            day = part.toInt();
            break;
        case Part::Month:
            if (part.size() > 2) return QDate();
            month = part.toInt();
            break;
        case Part::Year:
            if (part.size() != 4) return QDate();
            year = part.toInt();
            break;
        }
    }
    return QDate(year, month, day); // null when the month lacks the day
}

QString shortDateHint() {
    QStringList parts;
    for (const Part part : partOrder())
        parts << (part == Part::Day     ? QStringLiteral("dd")
                  : part == Part::Month ? QStringLiteral("mm")
                                        : QStringLiteral("rrrr"));
    return parts.join(regional().dateSeparator);
}

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(pickerFormat());
    // A date counts once it is whole, not at every keystroke on the way.
    setKeyboardTracking(false);
}

bool DateBox::operatorChanging() const {
    if (m_input > 0) return true;
    const auto* calendar = findChild<QCalendarWidget*>();
    return calendar && calendar->isVisible();
}

bool DateBox::event(QEvent* event) {
    if (!isInputEvent(event->type())) return QDateEdit::event(event);
    ++m_input;
    const bool handled = QDateEdit::event(event);
    --m_input;
    return handled;
}

// While the operator types, the text is the line edit's alone: its signals
// are held, so that the picker's own parsing (which reads the text part by
// part as it goes) neither reads nor rewrites a date half typed.
void DateBox::beginTyping() {
    m_typing = true;
    lineEdit()->blockSignals(true);
}

void DateBox::endTyping() {
    m_typing = false;
    lineEdit()->blockSignals(false);
}

void DateBox::showDate() {
    const QString text = textFromDateTime(dateTime());
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

bool DateBox::takeTyped() {
    if (!m_typing) return true;
    const QString text = lineEdit()->text();
    endTyping();
    const QDate typed = readShortDate(text);
    if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate()) {
        setDate(typed);
        showDate();
        return true;
    }
    showDate();
    QString message;
    if (text.trimmed().isEmpty())
        message = QStringLiteral("Wpisz datę w postaci %1.").arg(shortDateHint());
    else if (!typed.isValid())
        message = QStringLiteral("„%1” nie jest datą. Wpisz datę w postaci %2.")
                      .arg(text.trimmed(), shortDateHint());
    else
        message = QStringLiteral("Data %1 leży poza zakresem od %2 do %3.")
                      .arg(DateToStr(typed), DateToStr(minimumDate()), DateToStr(maximumDate()));
    showMessage(message, QStringLiteral("Uwaga"), Icon::Warning);
    return false;
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool popupKey = key == Qt::Key_F4 || ((key == Qt::Key_Down || key == Qt::Key_Up) &&
                                                (event->modifiers() & Qt::AltModifier));
    if (m_typing) {
        switch (key) {
        case Qt::Key_Escape:
            endTyping();
            showDate();
            selectAll();
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            break;
        default:
            if (popupKey) break;
            // Plain editing of the typed text.
            QAbstractSpinBox::keyPressEvent(event);
            return;
        }
        if (!takeTyped()) {
            event->accept();
            return;
        }
        enterOrStep(event);
        return;
    }
    const bool typingKey = key == Qt::Key_Backspace || key == Qt::Key_Delete ||
                           event == QKeySequence::Paste || event == QKeySequence::Cut ||
                           (!event->text().isEmpty() && event->text().at(0).isPrint() &&
                            !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)));
    if (typingKey && !isReadOnly()) {
        beginTyping();
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    enterOrStep(event);
}

void DateBox::enterOrStep(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter takes the date as it stands; the picker's own Enter would
        // report the date as changed even when it is not.
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    // The arrows over a box whose text is selected whole step the day.
    const bool step =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    if (step && !(event->modifiers() & Qt::AltModifier) && lineEdit()->selectedText() == lineEdit()->text())
        setCurrentSectionIndex(0);
    QDateEdit::keyPressEvent(event);
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    // The calendar drops down from the date the box holds.
    if (!takeTyped()) {
        event->accept();
        return;
    }
    QDateEdit::mousePressEvent(event);
}

void DateBox::wheelEvent(QWheelEvent* event) {
    if (!takeTyped()) {
        event->accept();
        return;
    }
    QDateEdit::wheelEvent(event);
}

void DateBox::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        selectAll();
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    takeTyped();
    QDateEdit::focusOutEvent(event);
}

// Tab leaves the box: it does not walk through the parts of the date.
bool DateBox::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

QValidator::State DateBox::validate(QString& text, int& pos) const {
    if (m_typing) return QValidator::Intermediate;
    return QDateEdit::validate(text, pos);
}

void DateBox::fixup(QString& text) const {
    if (!m_typing) QDateEdit::fixup(text);
}

} // namespace tv::ui
