#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QVector>

#include "platform/currency.h"
#include "platform/report/report.h"

namespace tv::report {

// A field of a row held in memory as a detail band prints it: a text as it
// stands, or an amount in the currency format. No value prints nothing.
struct FieldValue {
    QString text;
    std::optional<Currency> money;

    FieldValue() = default;
    // A text converts on its own, so that a row's texts read as they stand.
    FieldValue(const QString& value) : text(value) {}
    // A whole number, a number in the general float form, an amount; none prints nothing.
    static FieldValue whole(std::optional<int> value);
    static FieldValue number(std::optional<double> value);
    static FieldValue amount(std::optional<double> value);
    static FieldValue amount(std::optional<Currency> value);
};

// A detail band's rows over rows known by their index (0 to count - 1):
// field gives the value of a named field of a row.
std::shared_ptr<DataSource> indexedRowSource(int count, std::function<FieldValue(int, const QString&)> field);

// The same over rows held in memory, in their order, with field called as
// field(row, name); an unknown field prints nothing. The rows are the
// source's own copy: the band prints them as they stood when it was made.
template <typename Row, typename Field>
std::shared_ptr<DataSource> rowSource(QVector<Row> rows, Field field) {
    auto held = std::make_shared<const QVector<Row>>(std::move(rows));
    const int count = int(held->size());
    return indexedRowSource(count, [held, field = std::move(field)](int row, const QString& name) {
        return FieldValue(field(held->at(row), name));
    });
}

} // namespace tv::report
