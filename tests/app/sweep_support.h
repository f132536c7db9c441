#pragma once

// What the sweeps over every window share: the program's windows found at
// run time, brought to the front one at a time, and the controls in them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QString>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include "app/forms.h"
#include "invoicing/registers/registers_support.h"
#include "support/ui.h"

namespace sweep {

// Every window the program's form creation made, in the order it made them.
inline QList<QWidget*> formWindows() {
    QList<QWidget*> windows;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (const QString& className : formCreationOrder())
        for (QWidget* w : tops)
            if (QString::fromLatin1(w->metaObject()->className()) == className) windows << w;
    return windows;
}

inline QString nameOf(const QWidget* control) {
    const QWidget* window = control->window();
    const QString own = control->objectName().isEmpty()
                            ? QString::fromLatin1(control->metaObject()->className())
                            : control->objectName();
    return window == control ? own : window->objectName() + u'.' + own;
}

// The window shown and active, as when the operator opens it (or comes back
// to it: a list that has just closed may leave its own window the active one
// on this platform).
inline void showActive(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        << nameOf(window).toStdString();
}

// Brings the tab that holds the control to the front, as the operator does
// before reaching for the control.
using tvtest::revealTab;

// A control the operator can reach: shown (its tab brought to the front) and enabled.
inline bool reachable(QWidget* control) {
    revealTab(control);
    return control->isVisible() && control->isEnabled();
}

// A click as the mouse gives it: to the innermost widget under the point (a
// click given to a date box itself, over its text, steps the date).
inline void clickAt(QWidget* widget, QPoint at) {
    while (QWidget* child = widget->childAt(at)) {
        at = child->mapFrom(widget, at);
        widget = child;
    }
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}
inline void click(QWidget* widget) {
    clickAt(widget, QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
}

// What every window shows, control by control (texts, choices, check marks,
// dates, labels with their figures, which controls show), and whether any
// table has been written: two of these differ when anything changed.
inline QStringList everything() {
    QStringList out;
    for (QWidget* window : formWindows()) {
        QHash<QString, int> seen; // unnamed labels by their order
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->window() != window) continue; // a list's popup
            QString name = nameOf(w);
            if (const int n = seen[name]++) name += u'#' + QString::number(n);
            name += u'=';
            if (auto* combo = qobject_cast<QComboBox*>(w))
                out << name + combo->currentText();
            else if (auto* date = qobject_cast<QDateEdit*>(w))
                out << name + date->date().toString(Qt::ISODate);
            else if (auto* edit = qobject_cast<QLineEdit*>(w);
                     edit && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                     !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                out << name + edit->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
                out << name + (button->isChecked() ? u'1' : u'0');
            else if (auto* label = qobject_cast<QLabel*>(w))
                out << name + label->text();
            else
                continue;
            out.last() += w->isHidden() ? QStringLiteral(" (hidden)") : QString();
        }
    }
    const tv::Database::ChangeStamp stamp = tv::Database::instance().changeStamp();
    out << QStringLiteral("tables written: %1 %2").arg(stamp.files).arg(stamp.rows);
    return out;
}

// The lines of two snapshots that differ.
inline QStringList differences(const QStringList& before, const QStringList& after) {
    QStringList out;
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i)
        if (before.value(i) != after.value(i))
            out << before.value(i) + QStringLiteral(" → ") + after.value(i);
    return out;
}

// A shop's few rows in each register, so that every picker has items to
// choose from and every grid rows to type into: two sellers, three customers
// (one with a discount), goods, and one issued invoice with its line.
inline void addShopData() {
    using registerstest::addRow;
    addRow("sprzedawcy.db",
           {{"Id", "Druk"}, {"Nr", 1}, {"Nazwisko", "Jan Drukarz"}, {"Miejscowosc", "Kraków"}});
    addRow("sprzedawcy.db",
           {{"Id", "Agencja"}, {"Nr", 2}, {"Nazwisko", "Anna Agent"}, {"Miejscowosc", "Tarnów"}});
    addRow("kontrahenci.db", {{"Id", "Kowalski"}, {"Nr", 7}, {"Nazwisko", "Piotr Kowalski"}});
    addRow("kontrahenci.db", {{"Id", "Nowak"}, {"Nr", 8}, {"Nazwisko", "Ewa Nowak"}, {"Rabat", "15"}});
    addRow("kontrahenci.db", {{"Id", "Zieliński"}, {"Nr", 9}, {"Nazwisko", "Zenon Zieliński"}});
    registerstest::addGoods({"Ulotki A5", 1, "ULO", "22", 0.4, 0.49, 100.0});
    registerstest::addGoods({"Teczki", 2, "TEC", "7", 2.0, 2.14, 10.0});
    addRow("wyst_faktury.db", {{"Nr", "1/01/2026"},
                               {"Data_wyst", QDate(2026, 1, 10)},
                               {"Forma_pl", "gotówką"},
                               {"Nr_sprzed", 1},
                               {"Nr_kontr", 7},
                               {"Netto", 100.0},
                               {"Brutto", 122.0}});
    addRow("wyst_pozycje.db", {{"Nr_faktury", "1/01/2026"}, {"Lp", 1}, {"Nazwa", "Druk ulotek"}});
}

} // namespace sweep
