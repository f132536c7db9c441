/*
 * Turns in-memory row values into report data sources. FieldValue factories format numbers and
 * amounts as text, and an amount also keeps its exact Currency. IndexedRowSource walks row indices
 * from 0 to count - 1 and asks a callback for each named field of the current row.
 */
#include "platform/report/row_source.h"

#include "platform/convert.h"

namespace tv::report {

FieldValue FieldValue::whole(std::optional<int> value) {
    return value ? FieldValue(IntToStr(*value)) : FieldValue();
}

FieldValue FieldValue::number(std::optional<double> value) {
    return value ? FieldValue(FloatToStr(*value)) : FieldValue();
}

FieldValue FieldValue::amount(std::optional<double> value) {
    // A double amount goes through Currency::fromDouble first, so it prints in the same form as an
    // exact amount.
    return value ? amount(Currency::fromDouble(*value)) : FieldValue();
}

FieldValue FieldValue::amount(std::optional<Currency> value) {
    FieldValue v;
    if (!value) return v;
    v.text = CurrToStr(*value);
    v.money = *value;
    return v;
}

namespace {

class IndexedRowSource : public DataSource {
public:
    IndexedRowSource(int count, std::function<FieldValue(int, const QString&)> field)
        : m_count(count), m_field(std::move(field)) {}

    void first() override { m_row = 0; }
    void next() override {
        // next stops at count, so extra calls stay at eof.
        if (m_row < m_count) ++m_row;
    }
    bool eof() const override { return m_row >= m_count; }
    QString fieldText(const QString& field) const override { return value(field).text; }
    bool isMoney(const QString& field) const override { return value(field).money.has_value(); }
    Currency fieldMoney(const QString& field) const override {
        return value(field).money.value_or(Currency());
    }

private:
    // At eof an empty value is returned without calling the callback, so the callback never sees
    // an index outside 0 to count - 1. With count 0, eof holds at once.
    FieldValue value(const QString& field) const { return eof() ? FieldValue() : m_field(m_row, field); }

    int m_count;
    std::function<FieldValue(int, const QString&)> m_field;
    int m_row = 0;
};

} // namespace

std::shared_ptr<DataSource> indexedRowSource(int count,
                                             std::function<FieldValue(int, const QString&)> field) {
    return std::make_shared<IndexedRowSource>(count, std::move(field));
}

} // namespace tv::report
