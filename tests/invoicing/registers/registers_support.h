/*
 * Helpers that build rows in the working folder's tables, read single values back and drive
 * editors the way an operator would. addRow is the single writer: it picks a field setter from the
 * type each QVariant carries, and addGoods turns a Goods value into such a list, leaving out the
 * prices and stock it was not given. valueOf and shownValues read back, the first through a fresh
 * query by key and the second through the rows an open table currently yields. typeInto and the
 * click overloads send real key and mouse events, so the code under test sees what an operator's
 * input would cause.
 */
#pragma once

#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include "platform/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "support/app_fixture.h"
#include "support/printers.h"
#include "support/rows.h"
#include "support/ui.h"

// Rows built in the test for the registers of the invoicing side.
namespace registerstest {

using FieldValues = QVector<QPair<QString, QVariant>>;

// Appends one row with the given fields (doubles, ints, dates, texts).
inline void addRow(const QString& file, const FieldValues& values) {
    // Opens the table by its file name and appends a single row. The setter follows the QVariant's
    // own type: {"Nr", 3} is an Int and goes to setAsInteger, {"Netto", 2.5} a Double and goes to
    // setAsFloat. Every other type, QString and bool included, is written with setAsString.
    tv::Table table(file);
    table.open();
    table.append();
    for (const auto& [field, value] : values) {
        tv::Field f = table.fieldByName(field);
        switch (value.typeId()) {
        case QMetaType::Double:
            f.setAsFloat(value.toDouble());
            break;
        case QMetaType::Int:
            f.setAsInteger(value.toInt());
            break;
        case QMetaType::QDate:
            f.setAsDate(value.toDate());
            break;
        default:
            f.setAsString(value.toString());
        }
    }
    // The row is stored only here, after every listed field is set; fields not in the list keep
    // whatever the append gave them.
    table.post();
}

// Only the name and number are required; an absent net, gross or stock is not written at all,
// instead of being written as zero.
struct Goods {
    Goods(QString goodsName, int number, QString goodsId = {}, QString rate = {},
          std::optional<double> netPrice = {}, std::optional<double> grossPrice = {},
          std::optional<double> inStock = {})
        : name(std::move(goodsName)), nr(number), id(std::move(goodsId)), vat(std::move(rate)), net(netPrice),
          gross(grossPrice), stock(inStock) {}
    QString name;
    int nr = 0;
    QString id;
    QString vat;
    std::optional<double> net;
    std::optional<double> gross;
    std::optional<double> stock;
};

inline void addGoods(const Goods& g) {
    FieldValues values = {{"Nazwa", g.name}, {"Nr", g.nr}, {"Id", g.id}, {"VAT", g.vat}};
    if (g.net) values.append({"Netto", *g.net});
    if (g.gross) values.append({"Brutto", *g.gross});
    if (g.stock) values.append({"Magazyn", *g.stock});
    addRow(QStringLiteral("towary.DB"), values);
}

using tvtest::column;

// One field of the row whose key field holds the key, read afresh.
inline QVariant valueOf(const QString& file, const QString& keyField, const QVariant& key,
                        const QString& field) {
    // The table name is the file name up to its first dot, so "towary.DB" is queried as "towary".
    // The field and key-field names go into the text of the SQL, while the key is bound as
    // parameter 1.
    tv::Query query;
    query.setSql(
        QStringLiteral("select %1 from %2 where %3 = ?1").arg(field, file.section(u'.', 0, 0), keyField));
    query.bindValue(1, key);
    query.open();
    query.first();
    // A missing row reads as the text "<brak>", so a comparison fails with a visible value instead
    // of an empty QVariant.
    return query.eof() ? QVariant(QStringLiteral("<brak>")) : query.field(0).value();
}

using tvtest::rowCount;
using tvtest::showActive;
using tvtest::shownTexts;

// Replaces an edit's text by typing: select all, then the keys.
inline void typeInto(QWidget* edit, const QString& text) {
    // The focus is set first, so the keys reach this editor.
    edit->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(edit)) line->selectAll();
    // Ctrl+A selects the whole text in editors that are not a QLineEdit; a QLineEdit is already
    // fully selected by the line above.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // An empty text is entered as Delete over the selection, which clears it.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Panels get a real press and release through the event system.
inline void click(tv::ui::PanelButton* panel) {
    QTest::mouseClick(panel, Qt::LeftButton);
}
// Ordinary buttons are clicked through QAbstractButton::click(), which emits the button's clicked
// signal.
inline void click(QAbstractButton* button) {
    button->click();
}

// The texts one field shows in every row a table lets through, in order.
inline QStringList shownValues(tv::Table& table, const QString& field) {
    QStringList values;
    // The column is looked up once in the table's layout; rows are then counted from 1 up to
    // recordCount.
    const int index = table.layout().fieldIndex(field);
    for (int row = 1; row <= table.recordCount(); ++row)
        values << table.valueAt(row, index).toString();
    return values;
}

} // namespace registerstest
