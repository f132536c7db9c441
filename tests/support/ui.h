#pragma once

#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include "platform/ui/messages.h"

// What the operator sees of the forms: the message boxes shown, the window
// in front, the tab in front.
namespace tvtest {

// The texts of the message boxes shown so far, in order.
inline QStringList shownTexts() {
    QStringList texts;
    for (const tv::ui::ShownMessage& m : tv::ui::shownMessages())
        texts << m.text;
    return texts;
}

inline void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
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

} // namespace tvtest
