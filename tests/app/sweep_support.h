#pragma once

// What the sweeps over every window share: the program's windows found at
// run time, brought to the front one at a time, and the controls in them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStackedWidget>
#include <QString>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include "app/forms.h"
#include "invoicing/registers/registers_support.h"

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

// The window shown and active, as when the operator opens it.
inline void showActive(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << nameOf(window).toStdString();
}

// Brings the tab that holds the control to the front, as the operator does
// before reaching for the control.
inline void revealTab(QWidget* control) {
    for (QWidget* w = control; w; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(w);
    }
}

// A control the operator can reach: shown (its tab brought to the front) and enabled.
inline bool reachable(QWidget* control) {
    revealTab(control);
    return control->isVisible() && control->isEnabled();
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
