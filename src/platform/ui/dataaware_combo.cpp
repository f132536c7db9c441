/*
 * Binds an editable combo box to one field through a data link and keeps the operator's typing
 * apart from the field's text. Typing marks the text as pending and emits edited. The pending text
 * is written when Enter is pressed, when the focus moves to another control of the form, or when
 * the link asks for updateData. Choosing an item writes it at once. m_finishing makes the box's
 * own "activated" report during Enter or focus loss be ignored. Changes from the link reload the
 * shown text unless pending typing must survive them.
 */
#include "platform/ui/dataaware_combo.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace tv::ui {

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The items are a few fixed texts; completing typed text into one of
    // them would change what the operator types.
    setCompleter(nullptr);
    // Any new data, cursor move or activation shows the field's text again and drops typing not
    // yet written.
    m_link.dataSetChanged = m_link.recordChanged = m_link.activeChanged = [this] { reload(); };
    m_link.editingChanged = [this] {
        // Starting edit mode leaves the box as it is, and so does a record that stays in edit mode
        // while typed text waits.
        if (!m_link.enteringEdit() && (!m_pending || !m_link.editing())) reload();
    };
    m_link.fieldChanged = [this] {
        if (!m_pending) reload();
    };
    m_link.updateData = [this] { writePending(); };
    connect(lineEdit(), &QLineEdit::textEdited, this, &DBComboBox::onTextEdited);
    connect(this, qOverload<int>(&QComboBox::activated), this, &DBComboBox::onActivated);
}

void DBComboBox::setDataSource(DataSource* source) {
    m_link.setDataSource(source);
    reload();
}

void DBComboBox::setDataField(const QString& field) {
    m_link.setFieldName(field);
    reload();
}

void DBComboBox::updateLimit() {
    m_link.limitTyping(lineEdit());
}

void DBComboBox::setText(const QString& text) {
    m_pending = false;
    // Signals are blocked so that showing the field's text never counts as the operator's edit. An
    // exactly matching item becomes current; other text stands in the edit with no item.
    const QSignalBlocker blocker(this);
    setCurrentIndex(findText(text, Qt::MatchExactly));
    if (currentText() != text) setEditText(text);
}

void DBComboBox::reload() {
    updateLimit();
    setText(m_link.displayText());
}

void DBComboBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape && m_pending) {
        reload();
        lineEdit()->selectAll();
        event->accept();
        return;
    }
    const bool typing = key == Qt::Key_Backspace || key == Qt::Key_Delete ||
                        (!event->text().isEmpty() && event->text().at(0).isPrint());
    const bool choosing = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                          key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
    // When m_link.edit() refuses edit mode, typing and item-choosing keys are swallowed. Alt with
    // an arrow still drops the list down.
    if ((typing || (choosing && !(event->modifiers() & Qt::AltModifier))) && !m_link.edit()) {
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter ends the typing; an item it matches is reported as chosen by
        // the box, and is no choice of the operator's.
        m_finishing = true;
        QComboBox::keyPressEvent(event);
        m_finishing = false;
        runShowingErrors([this] { writePending(); });
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBComboBox::focusOutEvent(QFocusEvent* event) {
    // Only a move to another control of the form writes. A popup or another window taking the
    // focus keeps the text pending.
    const bool leaving =
        event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    m_finishing = true;
    QComboBox::focusOutEvent(event);
    m_finishing = false;
    if (!leaving || !m_pending) return;
    // When the write does not succeed, the focus comes back to the box once the current focus move
    // has ended.
    if (!runShowingErrors([this] { writePending(); }))
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void DBComboBox::onTextEdited() {
    if (m_link.edit()) {
        m_pending = true;
        emit edited();
    } else {
        // Typing that cannot reach the record is undone at once.
        reload();
    }
}

void DBComboBox::onActivated(int index) {
    if (index < 0) return;
    // Ending the typing: the typed text, now spelt as the item it matches,
    // is written as the pending text.
    if (m_finishing) return;
    if (!m_link.edit()) {
        reload();
        return;
    }
    const bool written = runShowingErrors([&] { writeText(itemText(index)); });
    emit edited();
    if (written) emit chosen();
}

void DBComboBox::writePending() {
    if (!m_pending) return;
    writeText(currentText());
}

void DBComboBox::writeText(const QString& text) {
    // Without a field or edit mode nothing is written, and the box shows the field again.
    if (m_link.fieldIndex() < 0 || !m_link.editing()) {
        reload();
        return;
    }
    Field target = m_link.field();
    // Marked as written first: the field's change reloads the box.
    m_pending = false;
    if (text != displayText(target)) {
        try {
            target.setAsString(text);
        } catch (...) {
            // A refused text stays pending, so Escape can still drop it and a later leave tries it
            // again.
            m_pending = true;
            throw;
        }
    }
    reload();
}

} // namespace tv::ui
