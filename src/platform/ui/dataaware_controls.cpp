/*
 * Implements three controls driven by a FieldDataLink: each constructor points the link's
 * callbacks at a reload or refill, and setDataSource and setDataField reload at once instead of
 * waiting for a notification. DBEdit holds typed text in m_pending until writePending stores it,
 * called both by the link's updateData and on leaving the edit. DBText only mirrors the field.
 * DBLookupComboBox rebuilds its items from every row of the list table, and on a choice maps the
 * item back to a row through its key, compared with sameKey.
 */
#include "platform/ui/dataaware_controls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSignalBlocker>
#include <QTimer>

namespace tv::ui {

namespace {

// Whether a key would change the text of a line edit.
bool changesText(QKeyEvent* event) {
    // The standard sequences catch platform bindings for paste, undo and deletion, which carry no
    // printable text.
    static const QKeySequence::StandardKey editing[] = {QKeySequence::Paste,
                                                        QKeySequence::Cut,
                                                        QKeySequence::Undo,
                                                        QKeySequence::Redo,
                                                        QKeySequence::Delete,
                                                        QKeySequence::Backspace,
                                                        QKeySequence::DeleteEndOfWord,
                                                        QKeySequence::DeleteStartOfWord,
                                                        QKeySequence::DeleteEndOfLine,
                                                        QKeySequence::DeleteCompleteLine};
    for (QKeySequence::StandardKey key : editing)
        if (event->matches(key)) return true;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) return true;
    const QString text = event->text();
    // Any other key counts only when its first character is printable, so Tab, Enter or Escape
    // never start an edit.
    return !text.isEmpty() && text.at(0).isPrint();
}

// A null on either side never matches, not even two nulls. Values that both convert to numbers
// compare as doubles, so 5 and "5.0" match; any other pair compares by string form.
bool sameKey(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return false;
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber) return x == y;
    return a.toString() == b.toString();
}

} // namespace

// ---------------------------------------------------------------------------
// DBEdit

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent) {
    // A new dataset, a moved cursor or a change of activity always drops a pending text and shows
    // the field again.
    m_link.dataSetChanged = m_link.recordChanged = m_link.activeChanged = [this] { reload(); };
    m_link.editingChanged = [this] {
        // A post or cancel ends what was typed; entering edit state
        // changes no value, and must not undo the keystroke that caused it.
        if (!m_link.enteringEdit() && (!m_pending || !m_link.editing())) reload();
    };
    m_link.fieldChanged = [this] {
        // Another control or the code wrote a field; keep what is being typed here.
        if (!m_pending) reload();
    };
    // If setAsString raises inside writePending, the text stays pending and the error leaves
    // through the link.
    m_link.updateData = [this] { writePending(); };
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onTextEdited);
}

void DBEdit::setDataSource(DataSource* source) {
    m_link.setDataSource(source);
    reload();
}

void DBEdit::setDataField(const QString& field) {
    m_link.setFieldName(field);
    reload();
}

void DBEdit::updateLimits() {
    m_link.limitTyping(this, m_lengthLimit);
}

void DBEdit::reload() {
    m_pending = false;
    updateLimits();
    const QString shown = m_link.displayText();
    // QLineEdit::setText emits textChanged but not textEdited, so a reload never marks the text
    // pending. Comparing first avoids a needless textChanged and cursor reset.
    if (shown != text()) setText(shown);
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
    // Without pending text, Escape goes on to the base class and the widgets above it.
    if (event->key() == Qt::Key_Escape && m_pending) {
        reload();
        selectAll();
        event->accept();
        return;
    }
    // A text-changing key on a writable edit first asks the link to edit. When that is refused,
    // the key is swallowed, so the shown text still matches the field.
    if (!isReadOnly() && changesText(event) && !m_link.edit()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::onTextEdited() {
    // Keys are checked before they reach the text; this catches the other
    // ways an operator changes it (the context menu, dropping text).
    if (m_link.edit())
        m_pending = true;
    else
        reload();
}

void DBEdit::writePending() {
    if (!m_pending) return;
    // With no field, or with the row out of edit state, the typed text has nowhere to go and is
    // dropped by reloading.
    if (m_link.fieldIndex() < 0 || !m_link.editing()) {
        reload();
        return;
    }
    Field target = m_link.field();
    // An unchanged text writes nothing to the field.
    if (text() != tv::ui::displayText(target))
        target.setAsString(text()); // may raise; the text stays pending then
    reload();
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu or another window taking the focus for a while is no leaving.
    if (!m_pending || event->reason() == Qt::PopupFocusReason ||
        event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // A refused text takes the focus back on the next event-loop turn, after the focus change
    // under way has completed.
    if (!runShowingErrors([this] { writePending(); }))
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

// ---------------------------------------------------------------------------
// DBText

DBText::DBText(QWidget* parent) : QLabel(parent) {
    // Nothing is typed into a label, so every notification, including editing and field changes,
    // just re-reads the text.
    m_link.dataSetChanged = m_link.recordChanged = m_link.activeChanged = m_link.editingChanged =
        m_link.fieldChanged = [this] { reload(); };
}

void DBText::setDataSource(DataSource* source) {
    m_link.setDataSource(source);
    reload();
}

void DBText::setDataField(const QString& field) {
    m_link.setFieldName(field);
    reload();
}

void DBText::reload() {
    const QString shown = m_link.displayText();
    if (shown != text()) setText(shown);
}

// ---------------------------------------------------------------------------
// DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // recordChanged and fieldChanged are not hooked, so moving through or editing the list table
    // leaves the items as they are until a post or cancel.
    m_link.dataSetChanged = m_link.activeChanged = [this] { refill(); };
    // A posted or cancelled row may add, drop or rename an item.
    m_link.editingChanged = [this] {
        if (!m_link.editing()) refill();
    };
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::onActivated);
}

void DBLookupComboBox::setListSource(DataSource* source) {
    m_link.setDataSource(source);
    refill();
}

void DBLookupComboBox::setListField(const QString& field) {
    m_link.setFieldName(field);
    refill();
}

void DBLookupComboBox::setKeyField(const QString& field) {
    m_keyField = field;
    refill();
}

void DBLookupComboBox::refill() {
    const QVariant shownKey = keyValue();
    const QString shownText = text();
    // The key and text are read before clear() resets the current index. The blocker keeps
    // clearing and reselecting from emitting index-change signals.
    const QSignalBlocker blocker(this);
    clear();
    const int listIndex = m_link.fieldIndex();
    if (listIndex >= 0) {
        const int keyIndex = m_link.indexOf(m_keyField);
        Table* table = m_link.dataSource()->table();
        const FieldDef& listDef = table->layout().fields[listIndex];
        const int rows = table->recordCount();
        // Record numbers start at 1. Without a key field, every item's data is a null QVariant.
        for (int recNo = 1; recNo <= rows; ++recNo)
            addItem(tv::ui::displayText(listDef, table->valueAt(recNo, listIndex)),
                    keyIndex >= 0 ? table->valueAt(recNo, keyIndex) : QVariant());
    }
    // The refill keeps what was shown, found again by its key.
    int shown = -1;
    // A shown key is found by key, so an item whose text changed from "A" to "B" stays shown. Text
    // is only looked up when there is no key.
    if (!shownKey.isNull()) {
        for (int i = 0; i < count() && shown < 0; ++i)
            if (sameKey(itemData(i), shownKey)) shown = i;
    } else if (!shownText.isEmpty()) {
        shown = findText(shownText);
    }
    // An index of -1 (no match) shows nothing.
    setCurrentIndex(shown);
}

void DBLookupComboBox::setText(const QString& text) {
    const QSignalBlocker blocker(this);
    setCurrentIndex(text.isEmpty() ? -1 : findText(text));
}

QVariant DBLookupComboBox::keyValue() const {
    return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant();
}

void DBLookupComboBox::setKeyValue(const QVariant& key) {
    int found = -1;
    // A null key matches no item, so setKeyValue(QVariant()) shows nothing.
    for (int i = 0; i < count() && found < 0; ++i)
        if (sameKey(itemData(i), key)) found = i;
    const QSignalBlocker blocker(this);
    setCurrentIndex(found);
}

void DBLookupComboBox::onActivated(int index) {
    // activated comes only from the operator's choice; with the link inactive it does nothing.
    if (index < 0 || !m_link.active()) return;
    runShowingErrors([&] {
        Table* table = m_link.dataSource()->table();
        const int keyIndex = m_link.indexOf(m_keyField);
        const QVariant key = itemData(index);
        // Item i stands for row i + 1 while the list is current; look the key
        // up when the rows have changed under it.
        int recNo = index + 1;
        // For example, item 2 stands for row 3. If row 3's key differs, every row is scanned; if
        // no row matches, recNo stays 0, the cursor stays where it is, and closeUp is still
        // emitted.
        if (keyIndex >= 0 && !sameKey(table->valueAt(recNo, keyIndex), key)) {
            recNo = 0;
            const int rows = table->recordCount();
            for (int row = 1; row <= rows && recNo == 0; ++row)
                if (sameKey(table->valueAt(row, keyIndex), key)) recNo = row;
        }
        // Choosing the row already current calls no moveTo.
        if (recNo > 0 && recNo != table->recNo()) table->moveTo(recNo);
        emit closeUp();
    });
}

} // namespace tv::ui
