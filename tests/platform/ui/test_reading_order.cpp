// Tab in reading order: the rows a reader sees, whatever order the controls
// were made in.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include "platform/ui/reading_order.h"

namespace {

// A window of controls placed by hand, made in the order given; Tab runs in
// reading order once the window asks for it.
struct Window {
    QWidget window;
    QHash<QString, QWidget*> controls;

    template <typename W> W* add(const char* name, QRect place) {
        auto* w = new W(&window);
        w->setObjectName(name);
        w->setGeometry(place);
        controls[name] = w;
        return w;
    }
    void show() {
        tv::ui::tabInReadingOrder(&window);
        window.resize(600, 400);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QString focused() const {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (controls.key(w).size()) return controls.key(w);
        return QString();
    }
    // The names the focus passes through, pressing the key from the control.
    QStringList walk(const char* from, int presses, Qt::Key key = Qt::Key_Tab,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        controls[from]->setFocus();
        QStringList out{focused()};
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            out << focused();
        }
        return out;
    }
};

} // namespace

// Made from the bottom up and right to left; a checkbox a little higher than
// its row's edit, a grid beside a column of buttons, and two fields to the
// right of a tall list on two rows.
TEST(ReadingOrder, TabTakesTheRowsFromTopToBottomAndEachFromLeftToRight) {
    Window w;
    w.add<QLineEdit>("bottom", {10, 360, 100, 22});
    w.add<QLineEdit>("r2b", {400, 140, 100, 22});
    w.add<QLineEdit>("r2a", {300, 140, 100, 22});
    w.add<QLineEdit>("r1b", {400, 100, 100, 22});
    w.add<QLineEdit>("r1a", {300, 100, 100, 22});
    w.add<QTableWidget>("grid", {10, 100, 250, 240});
    w.add<QPushButton>("second", {120, 40, 80, 24})->setFocusPolicy(Qt::StrongFocus);
    w.add<QLineEdit>("first", {10, 42, 100, 20});
    w.add<QLineEdit>("title", {10, 5, 500, 22});
    ASSERT_NO_FATAL_FAILURE(w.show());
    const QStringList order{"title", "first", "second", "grid",   "r1a",
                            "r1b",   "r2a",   "r2b",    "bottom", "title"};
    EXPECT_EQ(w.walk("title", 9), order);
    QStringList back = order;
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(w.walk("title", 9, Qt::Key_Backtab, Qt::ShiftModifier), back);
}

// What is hidden or disabled is passed by, and takes its place again once
// shown; a list's text and a grid's cells are parts of their control.
TEST(ReadingOrder, OnlyShownEnabledControlsAreStops) {
    Window w;
    w.add<QLineEdit>("a", {10, 10, 100, 22});
    auto* hidden = w.add<QLineEdit>("hidden", {120, 10, 100, 22});
    w.add<QLineEdit>("disabled", {230, 10, 100, 22})->setEnabled(false);
    w.add<QComboBox>("combo", {10, 50, 100, 22})->setEditable(true);
    w.add<QLineEdit>("b", {120, 50, 100, 22});
    hidden->hide();
    ASSERT_NO_FATAL_FAILURE(w.show());
    EXPECT_EQ(w.walk("a", 3), QStringList({"a", "combo", "b", "a"}));
    hidden->show();
    EXPECT_EQ(w.walk("a", 4), QStringList({"a", "hidden", "combo", "b", "a"}));
}

// Tab walks the grid's cells; after the last cell it leaves the grid, as
// Ctrl+Tab does from any cell, and Shift+Tab before the first cell.
TEST(ReadingOrder, TheGridIsLeftAfterItsLastCellAndByCtrlTab) {
    Window w;
    w.add<QLineEdit>("before", {10, 10, 100, 22});
    auto* grid = w.add<QTableWidget>("grid", {10, 50, 300, 150});
    w.add<QLineEdit>("after", {10, 220, 100, 22});
    grid->setRowCount(2);
    grid->setColumnCount(2);
    ASSERT_NO_FATAL_FAILURE(w.show());

    grid->setFocus();
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(w.focused(), "grid");
    EXPECT_EQ(grid->currentColumn(), 1);
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.focused(), "after");

    grid->setFocus();
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(w.focused(), "after");
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w.focused(), "before");
    grid->setFocus();
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(w.focused(), "before");
}
