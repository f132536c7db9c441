#include "platform/ui/reading_order.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QVariant>

namespace tv::ui {

namespace {

const char* const kReadingOrderProperty = "_tvReadingOrder";

// A control whose inner widgets are its own parts, not stops of their own.
bool isCompound(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTabBar*>(w);
}

bool isStop(const QWidget* w) {
    // A scroll area holding controls is a frame around them, not a control.
    if (qobject_cast<const QScrollArea*>(w)) return false;
    return w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

void collect(const QWidget* parent, QList<QWidget*>& stops) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisible()) continue;
        if (isStop(w)) stops << w;
        if (!isCompound(w)) collect(w, stops);
    }
}

struct Placed {
    QWidget* widget;
    QRect rect; // in the window's coordinates
};

// Rows from top to bottom, each from left to right. A control belongs to the
// row above it when its top lies in the upper half of the row's band: the
// band starts at the row's first top and is as high as its lowest control,
// so that a tall control (a grid) beside a column of short ones (buttons)
// shares a row with the first of them only.
void sortInReadingOrder(QList<Placed>& placed) {
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    qsizetype rowStart = 0;
    int bandTop = 0;
    int bandHeight = 0;
    auto closeRow = [&](qsizetype end) {
        std::stable_sort(placed.begin() + rowStart, placed.begin() + end,
                         [](const Placed& a, const Placed& b) {
                             return a.rect.left() != b.rect.left() ? a.rect.left() < b.rect.left()
                                                                   : a.rect.top() < b.rect.top();
                         });
    };
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const QRect& r = placed[i].rect;
        if (i > rowStart && r.top() < bandTop + bandHeight / 2) {
            bandHeight = std::min(bandHeight, std::max(r.height(), 1));
            continue;
        }
        if (i > 0) closeRow(i);
        rowStart = i;
        bandTop = r.top();
        bandHeight = std::max(r.height(), 1);
    }
    closeRow(placed.size());
}

QRect rectIn(const QWidget* window, const QWidget* w) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// The controls Tab stops at in the window as it stands (shown, enabled,
// taking the focus by Tab), in reading order.
QList<QWidget*> readingOrder(QWidget* window) {
    QList<QWidget*> stops;
    collect(window, stops);
    QList<Placed> placed;
    placed.reserve(stops.size());
    for (QWidget* w : stops)
        placed.append({w, rectIn(window, w)});
    sortInReadingOrder(placed);
    stops.clear();
    for (const Placed& p : placed)
        stops << p.widget;
    return stops;
}

// Whether Tab belongs to the grid the focus is in: a step from cell to cell,
// not past its last cell (or before its first, going back).
bool gridKeepsTab(const QAbstractItemView* view, bool forward) {
    if (!view->tabKeyNavigation()) return false;
    const QAbstractItemModel* model = view->model();
    const QModelIndex current = view->currentIndex();
    if (!model || !current.isValid()) return false;
    const int rows = model->rowCount(view->rootIndex());
    const int columns = model->columnCount(view->rootIndex());
    if (rows == 0 || columns == 0) return false;
    int firstColumn = 0;
    int lastColumn = columns - 1;
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        // The columns in the order they show, without the hidden ones.
        const QHeaderView* header = table->horizontalHeader();
        QList<int> shown;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!table->isColumnHidden(logical)) shown << logical;
        }
        if (shown.isEmpty()) return false;
        firstColumn = shown.first();
        lastColumn = shown.last();
    }
    if (forward) return !(current.row() == rows - 1 && current.column() == lastColumn);
    return !(current.row() == 0 && current.column() == firstColumn);
}

template <typename T> T* ancestorOf(QWidget* w, const QWidget* window) {
    for (; w && w != window; w = w->parentWidget())
        if (auto* found = qobject_cast<T*>(w)) return found;
    return nullptr;
}

// Moves the focus from the focused widget to the next (or previous) stop of
// its window, in reading order.
void moveFocus(QWidget* window, QWidget* focused, bool forward) {
    QList<QWidget*> stops = readingOrder(window);
    // The stop the focused widget belongs to (a cell editor to its grid).
    QWidget* from = nullptr;
    for (QWidget* w = focused; w && w != window && !from; w = w->parentWidget())
        if (stops.contains(w)) from = w;
    qsizetype at = from ? stops.indexOf(from) : -1;
    if (at < 0) {
        // A widget that is no stop itself: its place among them by where it stands.
        QList<Placed> placed;
        for (QWidget* w : stops)
            placed.append({w, rectIn(window, w)});
        placed.append({focused, rectIn(window, focused)});
        sortInReadingOrder(placed);
        for (qsizetype i = 0; i < placed.size(); ++i)
            if (placed[i].widget == focused) at = i;
        stops.clear();
        for (const Placed& p : placed)
            stops << p.widget;
    }
    if (stops.size() < 2) return;
    const qsizetype n = stops.size();
    qsizetype next = at;
    do
        next = forward ? (next + 1) % n : (next + n - 1) % n;
    while (stops[next] == focused && next != at);
    QWidget* target = stops[next];
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    for (QWidget* w = target->parentWidget(); w && w != window; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(target);
}

class ReadingOrderTabs : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
        auto* focused = qobject_cast<QWidget*>(watched);
        if (!focused || focused != QApplication::focusWidget() || (key->modifiers() & Qt::AltModifier))
            return false;
        QWidget* window = focused->window();
        if (!window->property(kReadingOrderProperty).toBool()) return false;
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        const bool control = key->modifiers() & Qt::ControlModifier;
        if (auto* view = ancestorOf<QAbstractItemView>(focused, window)) {
            if (!control && gridKeepsTab(view, forward)) return false;
        } else if (control) {
            return false; // Ctrl+Tab elsewhere is the window's own (a tab widget turns its pages)
        } else if (auto* text = ancestorOf<QTextEdit>(focused, window);
                   text && !text->isReadOnly() && !text->tabChangesFocus()) {
            return false; // a tab character typed into the text
        } else if (auto* plain = ancestorOf<QPlainTextEdit>(focused, window);
                   plain && !plain->isReadOnly() && !plain->tabChangesFocus()) {
            return false;
        }
        moveFocus(window, focused, forward);
        return true;
    }
};

} // namespace

void tabInReadingOrder(QWidget* window) {
    static ReadingOrderTabs* const tabs = [] {
        auto* filter = new ReadingOrderTabs(qApp);
        qApp->installEventFilter(filter);
        return filter;
    }();
    Q_UNUSED(tabs);
    window->setProperty(kReadingOrderProperty, true);
}

} // namespace tv::ui
