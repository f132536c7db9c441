#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/ui/dataaware_source.h"

class QLineEdit;

namespace tv::ui {

// The link between one data-aware control and its data source, kept by the
// control: it follows the source and tells the control what happened through
// the handlers the control sets, and it registers the control's writer of
// pending text with the source. A handler left empty is not listened for.
// Handlers are set before the control is given a source.
class DataLink : public QObject {
public:
    DataLink() = default;
    ~DataLink() override;
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    std::function<void()> activeChanged;  // the table was closed, or the source shows another table
    std::function<void()> dataSetChanged; // rows changed, were re-read or filtered
    std::function<void()> recordChanged;  // another row became current
    std::function<void()> editingChanged; // the row went to browse, edit or insert, or the table closed
    std::function<void()> fieldChanged;   // a field of the pending row was written
    std::function<void()> updateData;     // the row is about to be posted: write what is pending
    std::function<void()> sourceGone;     // the data source was destroyed

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_source; }
    bool active() const { return m_source && m_source->active(); }
    bool editing() const { return m_source && m_source->editing(); }

private:
    QPointer<DataSource> m_source;
    int m_writer = 0;
};

// A data link to one field of the source's current row, for the controls
// that show and edit a field: the edit, the text, the combo boxes.
class FieldDataLink : public DataLink {
public:
    void setFieldName(const QString& name) { m_field = name; }
    const QString& fieldName() const { return m_field; }

    // The field's index in the table's layout; -1 with no active source or
    // no such field. indexOf does the same for any field of the table.
    int fieldIndex() const { return indexOf(m_field); }
    int indexOf(const QString& name) const;
    // The field of the current row; only where fieldIndex() >= 0.
    Field field() const;
    // The field's text as a control shows it; empty with no field.
    QString displayText() const;

    // Asked before the operator may change the field: true when the row takes
    // the change, after putting it in edit state where the source's automatic
    // editing allows (an error doing so is shown, and false returned). Never
    // for an autoincrement field. enteringEdit() is true while it does so.
    bool edit();
    bool enteringEdit() const { return m_enteringEdit; }

    // Limits typing into the edit to what the field stores: an alpha field's
    // size, or limit where that is smaller (0: none), and the characters of
    // code page 1250.
    void limitTyping(QLineEdit* edit, int limit = 0) const;

private:
    QString m_field;
    bool m_enteringEdit = false;
};

} // namespace tv::ui
