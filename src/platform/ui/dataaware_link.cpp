/*
 * Connects a data-aware control to its data source and supports field-bound controls. DataLink
 * forwards the source's signals to whichever handlers the control has set, and registers and later
 * removes the control's pending-text writer. FieldDataLink resolves its field name against the
 * table's layout on each call. It uses that index to read the field, decide whether the row may
 * enter edit state, and cap typing in a line edit.
 */
#include "platform/ui/dataaware_link.h"

#include <QLineEdit>

#include "platform/ui/controls.h"

namespace tv::ui {

DataLink::~DataLink() {
    // The writer id from addPendingWriter is removed so the source never calls into a destroyed
    // control.
    if (m_source) m_source->removePendingWriter(m_writer);
}

void DataLink::setDataSource(DataSource* source) {
    if (m_source) {
        // Drops every connection from the old source to this link before switching, so handlers
        // are never called twice.
        disconnect(m_source, nullptr, this, nullptr);
        m_source->removePendingWriter(m_writer);
    }
    m_source = source;
    if (!m_source) return;
    auto follow = [this](auto signal, const std::function<void()>& handler) {
        if (handler) connect(m_source, signal, this, [&handler] { handler(); });
    };
    follow(&DataSource::dataChanged, dataSetChanged);
    follow(&DataSource::scrolled, recordChanged);
    follow(&DataSource::closed, activeChanged);
    follow(&DataSource::tableChanged, activeChanged);
    follow(&DataSource::stateChanged, editingChanged);
    follow(&DataSource::fieldChanged, fieldChanged);
    follow(&QObject::destroyed, sourceGone);
    // Registered only when the control set updateData; m_writer keeps the id for the later
    // removal.
    if (updateData) m_writer = m_source->addPendingWriter([this] { updateData(); });
}

int FieldDataLink::indexOf(const QString& name) const {
    if (!active() || name.isEmpty()) return -1;
    return dataSource()->table()->layout().fieldIndex(name);
}

Field FieldDataLink::field() const {
    return dataSource()->table()->field(fieldIndex());
}

QString FieldDataLink::displayText() const {
    return fieldIndex() >= 0 ? tv::ui::displayText(field()) : QString();
}

bool FieldDataLink::edit() {
    const int index = fieldIndex();
    // No field, or an autoincrement field, refuses the change without touching the row's state.
    if (index < 0 || dataSource()->table()->layout().fields[index].type == FieldType::AutoInc) return false;
    if (editing()) return true;
    m_enteringEdit = true;
    bool allowed = false;
    // An error from tryEdit is shown to the operator and leaves allowed false.
    runShowingErrors([&] { allowed = dataSource()->tryEdit(); });
    m_enteringEdit = false;
    return allowed;
}

void FieldDataLink::limitTyping(QLineEdit* edit, int limit) const {
    const int index = fieldIndex();
    // With no known field the edit keeps a 32767-character limit, which is QLineEdit's own
    // default.
    int chars = 32767;
    if (index >= 0) {
        const FieldDef& def = dataSource()->table()->layout().fields[index];
        if (def.type == FieldType::Alpha && def.size > 0) chars = def.size;
        // What is on screen is what the field stores: an alpha field holds
        // code page 1250 text.
        if (def.type == FieldType::Alpha) keepToCodePage1250(edit);
    }
    // The smaller limit wins: an alpha field of size 40 with limit 20 gives 20, and with limit 60
    // gives 40.
    if (limit > 0 && limit < chars) chars = limit;
    if (edit->maxLength() != chars) edit->setMaxLength(chars);
}

} // namespace tv::ui
