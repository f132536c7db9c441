// Tab follows the reading order of every window: rows from top to bottom,
// each from left to right, and back to the first control.

#include <gtest/gtest.h>

#include <iostream>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include "support/app_fixture.h"
#include "sweep_support.h"

namespace {

class TabOrder : public tvtest::AppFixture {
protected:
    void prepareData() override { sweep::addShopData(); }
};

QRect placeOf(const QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// Where Tab may stop, as Qt knows the controls: shown, enabled, taking the
// focus by Tab, and not a part of another control (a list's text, a grid's
// cell editor).
QList<QWidget*> tabStops(QWidget* window) {
    QList<QWidget*> stops;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || qobject_cast<QScrollArea*>(w))
            continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != window && !part; p = p->parentWidget())
            part = qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
                   qobject_cast<QAbstractItemView*>(p) || qobject_cast<QTabBar*>(p);
        // One stop for a group of radio buttons: the checked one.
        if (auto* button = qobject_cast<QAbstractButton*>(w);
            button && button->autoExclusive() && button->isCheckable() && !button->isChecked()) {
            for (QAbstractButton* other :
                 button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
                part = part || (other->autoExclusive() && other->isChecked());
        }
        if (!part) stops << w;
    }
    return stops;
}

// The stop the focus is in (a cell editor belongs to its grid).
QWidget* focusedStop(const QList<QWidget*>& stops) {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (stops.contains(w)) return w;
    return QApplication::focusWidget();
}

// A row is the band of the higher control's upper half: b comes after a when
// it starts below that band, or within it further right.
bool readsAfter(const QRect& a, const QRect& b) {
    const int band = std::min(a.height(), b.height()) / 2;
    if (b.top() >= a.top() + band) return true;
    return b.top() > a.top() - band && b.left() > a.left();
}

} // namespace

// In every window (and every page of its tabs), Tab from the first control
// visits every control once, each after the one before it in reading order,
// and comes back to the first; Shift+Tab goes the same way back. A grid is
// left by Ctrl+Tab from any cell and by Tab after its last cell.
TEST_F(TabOrder, TabFollowsTheReadingOrderOfEveryWindow) {
    QStringList covered;
    for (QWidget* window : sweep::formWindows()) {
        bool controls = false;
        for (QWidget* w : window->findChildren<QWidget*>())
            controls = controls || (w->window() == window && (w->focusPolicy() & Qt::TabFocus));
        if (!controls) {
            covered << sweep::nameOf(window) + " (no control)";
            continue;
        }
        QList<std::pair<QTabWidget*, int>> pages{{nullptr, 0}};
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
            for (int page = 0; page < tabs->count(); ++page)
                pages.append({tabs, page});
        if (pages.size() > 1) pages.removeFirst();
        for (const auto& [tabs, page] : pages) {
            ASSERT_NO_FATAL_FAILURE(sweep::showActive(window));
            if (tabs) tabs->setCurrentIndex(page);
            QApplication::processEvents();
            const QString name =
                sweep::nameOf(window) + (tabs ? " „" + tabs->tabText(page) + "”" : QString());
            SCOPED_TRACE(name.toStdString());
            QList<QWidget*> stops = tabStops(window);
            if (stops.size() < 2) {
                covered << name + QStringLiteral(" (%1 control)").arg(stops.size());
                continue;
            }
            // The first control: the top row's leftmost.
            QWidget* first = stops.first();
            for (QWidget* w : stops)
                if (readsAfter(placeOf(w), placeOf(first))) first = w;
            first->setFocus(Qt::OtherFocusReason);
            ASSERT_EQ(focusedStop(stops), first);

            QList<QWidget*> chain{first};
            for (int step = 0; step < stops.size() + 1; ++step) {
                QWidget* at = focusedStop(stops);
                const bool grid = qobject_cast<QAbstractItemView*>(at);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                grid ? Qt::ControlModifier : Qt::NoModifier);
                QWidget* next = focusedStop(stops);
                if (next == first) break;
                ASSERT_TRUE(stops.contains(next)) << sweep::nameOf(next).toStdString();
                ASSERT_FALSE(chain.contains(next)) << sweep::nameOf(next).toStdString() << " again";
                EXPECT_TRUE(readsAfter(placeOf(chain.last()), placeOf(next)))
                    << sweep::nameOf(next).toStdString() << " after "
                    << sweep::nameOf(chain.last()).toStdString();
                chain << next;
            }
            EXPECT_EQ(focusedStop(stops), first) << "Tab does not come back to the first control";
            for (QWidget* w : stops)
                EXPECT_TRUE(chain.contains(w)) << "Tab misses " << sweep::nameOf(w).toStdString();

            // Shift+Tab: the same way back, from the first control to the last.
            QList<QWidget*> back;
            for (int step = 1; step < chain.size(); ++step) {
                const bool grid = qobject_cast<QAbstractItemView*>(focusedStop(stops));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                                grid ? Qt::ControlModifier : Qt::NoModifier);
                back.prepend(focusedStop(stops));
            }
            EXPECT_EQ(back, chain.mid(1)) << "Shift+Tab goes another way";

            // A grid with rows: Tab after its last cell leaves it for the next control.
            for (qsizetype i = 0; i < chain.size(); ++i) {
                auto* view = qobject_cast<QAbstractItemView*>(chain[i]);
                if (!view || !view->model() || view->model()->rowCount() == 0) continue;
                const QAbstractItemModel* model = view->model();
                view->setFocus(Qt::OtherFocusReason);
                view->setCurrentIndex(model->index(model->rowCount() - 1, model->columnCount() - 1));
                QTest::keyClick(view, Qt::Key_Tab);
                EXPECT_EQ(focusedStop(stops), chain[(i + 1) % chain.size()])
                    << "Tab after the last cell of " << sweep::nameOf(view).toStdString();
                QApplication::processEvents();
            }
            QStringList names;
            for (QWidget* w : chain)
                names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                    : w->objectName());
            covered << name + ": " + names.join(u' ');
        }
        window->hide();
    }
    std::cout << covered.join(u'\n').toStdString() << std::endl;
}
