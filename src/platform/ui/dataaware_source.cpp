/*
 * Binds one table cursor to its controls. A listener registered on the table feeds onTableEvent,
 * which turns each table event into a signal. On UpdateRecord it runs the pending writers the
 * controls registered instead. A Hold removes that listener for a time; when the last Hold ends,
 * the listener is registered again and dataChanged is sent once. The free functions format field
 * values for display and run operator actions, showing any Error in a box.
 */
#include "platform/ui/dataaware_source.h"

#include <utility>

#include <QDate>

#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/regional.h"
#include "platform/ui/messages.h"

namespace tv::ui {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(Table* table, QObject* parent) : QObject(parent) {
    setTable(table);
}

DataSource::~DataSource() {
    // m_listener is -1 while a Hold is active or after setTable, so in those cases no listener is
    // removed here.
    if (m_table && m_listener >= 0) m_table->removeListener(m_listener);
}

void DataSource::setTable(Table* table) {
    if (table == m_table) return;
    if (m_table && m_listener >= 0) m_table->removeListener(m_listener);
    m_table = table;
    m_listener = -1;
    // A table given while a Hold is active is not listened to yet: the last Hold's destructor
    // registers the listener.
    if (m_table && m_holds == 0) listen();
    emit tableChanged();
}

void DataSource::listen() {
    m_listener = m_table->addListener([this](Table::Event event) { onTableEvent(event); });
}

bool DataSource::editing() const {
    if (!m_table) return false;
    const Table::State state = m_table->state();
    return state == Table::State::Edit || state == Table::State::Insert;
}

// The checks run in order: no active table means false, and a row already being edited means true.
// Only after both does automatic editing try edit() on a table that is not empty. It then returns
// whether the table really reached edit state.
bool DataSource::tryEdit() {
    if (!active()) return false;
    if (editing()) return true;
    if (!m_autoEdit || m_table->isEmpty()) return false;
    m_table->edit();
    return editing();
}

void DataSource::updateRecord() {
    // A writer may unregister itself or others while it runs (a control that
    // reacts to the write), so walk a copy.
    const QVector<Writer> writers = m_writers;
    for (const Writer& writer : writers)
        writer.write();
}

// Handles start at 1 and only grow, so a removed handle is never given out again.
int DataSource::addPendingWriter(std::function<void()> writer) {
    const int handle = m_nextWriter++;
    m_writers.append({handle, std::move(writer)});
    return handle;
}

void DataSource::removePendingWriter(int handle) {
    m_writers.removeIf([handle](const Writer& writer) { return writer.handle == handle; });
}

// The post-increment compares the old count, so only the first Hold (0 to 1) detaches. Nested
// holds only count.
DataSource::Hold::Hold(DataSource* source) : m_source(source) {
    if (m_source->m_holds++ > 0 || !m_source->m_table) return;
    m_source->m_table->removeListener(m_source->m_listener);
    m_source->m_listener = -1;
}

DataSource::Hold::~Hold() {
    if (--m_source->m_holds > 0 || !m_source->m_table) return;
    m_source->listen();
    emit m_source->dataChanged();
}

void DataSource::onTableEvent(Table::Event event) {
    switch (event) {
    case Table::Event::Scrolled:
        emit scrolled();
        break;
    case Table::Event::DataChanged:
        emit dataChanged();
        break;
    case Table::Event::StateChanged:
        emit stateChanged();
        break;
    case Table::Event::FieldChanged:
        emit fieldChanged();
        break;
    case Table::Event::Closed:
        // A table sends its last Closed with no file name left, as it goes:
        // the controls let go of it before they would read it once more. A
        // closed table keeps its name and may open again under this source.
        if (m_table && m_table->tableName().isEmpty()) setTable(nullptr);
        emit closed();
        break;
    case Table::Event::UpdateRecord:
        updateRecord();
        break;
    }
}

// Units are hundredths of a cent. Rounding is done on the magnitude, so halves go away from zero.
// The magnitude is taken in unsigned arithmetic, so the most negative value does not overflow.
// Example: units 1 234 550 gives (1 234 600)/100 = 12346 cents, which shows as "123,46". Units -40
// rounds to 0 cents and shows "0,00" with no minus.
QString moneyText(Currency value) {
    const std::int64_t units = value.units();
    const bool negative = units < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
    const std::uint64_t cents = (magnitude + 50) / 100;
    QString text = QString::number(cents / 100) + regional().decimalSeparator +
                   QString::number(cents % 100).rightJustified(2, u'0');
    if (negative && cents != 0) text.prepend(u'-');
    return text;
}

QString displayText(const FieldDef& def, const QVariant& value) {
    if (value.isNull() || !value.isValid()) return QString();
    switch (def.type) {
    case FieldType::Alpha:
        return value.toString();
    case FieldType::Long:
    case FieldType::AutoInc:
        return IntToStr(value.toLongLong());
    case FieldType::Number:
        return FloatToStr(value.toDouble());
    case FieldType::Money:
        return moneyText(Currency::fromDouble(value.toDouble()));
    case FieldType::Date:
        return DateToStr(value.toDate());
    }
    return value.toString();
}

QString displayText(const Field& field) {
    if (field.isNull()) return QString();
    switch (field.def().type) {
    case FieldType::Money:
        return moneyText(field.asCurrency());
    case FieldType::Number:
        return FloatToStr(field.asFloat());
    case FieldType::Long:
    case FieldType::AutoInc:
        return IntToStr(field.asInteger());
    case FieldType::Date:
        return DateToStr(field.asDate());
    case FieldType::Alpha:
        break;
    }
    return field.asString();
}

// An EAbort returns false with no box. Any other Error shows its message and returns false.
// Exceptions of other types pass on to the caller.
bool runShowingErrors(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const Error& error) {
        ui::showErrorBox(error.message());
        return false;
    }
}

} // namespace tv::ui
