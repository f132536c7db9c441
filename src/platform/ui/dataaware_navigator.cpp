/*
 * A row of tool buttons that moves through and edits the rows of a data source's table. Each
 * button gets an icon drawn in code in a normal and a disabled colour. The link's handlers
 * re-enable the buttons from the source's state whenever rows, the current row, the edit state or
 * the table change. A click runs the matching table action with errors shown, and only a
 * successful action is followed by the clicked signal.
 */
#include "platform/ui/dataaware_navigator.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

#include "platform/ui/messages.h"

namespace tv::ui {

namespace {

// This order sets the buttons' places in the layout and the order of visibleButtons(). setHints
// matches hints to buttons in the same order.
constexpr DBNavigator::Button allButtons[] = {DBNavigator::Button::First,  DBNavigator::Button::Prior,
                                              DBNavigator::Button::Next,   DBNavigator::Button::Last,
                                              DBNavigator::Button::Insert, DBNavigator::Button::Delete,
                                              DBNavigator::Button::Edit,   DBNavigator::Button::Post,
                                              DBNavigator::Button::Cancel, DBNavigator::Button::Refresh};

// The glyphs are drawn rather than taken from the style, so that they look the
// same on every desktop: arrows, plus, minus, the edit triangle, check, cross
// and the circular refresh arrow, on a 16-unit square.
void drawGlyph(QPainter& painter, DBNavigator::Button which, const QColor& color) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Every filled shape is a triangle or rectangle drawn with the brush set above and no outline.
    auto triangle = [&](QPointF a, QPointF b, QPointF c) { painter.drawPolygon(QPolygonF{a, b, c}); };
    QPen line(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (which) {
    case DBNavigator::Button::First:
        painter.drawRect(QRectF(3, 3, 2, 10));
        triangle({12, 3}, {12, 13}, {6, 8});
        break;
    case DBNavigator::Button::Prior:
        triangle({11, 3}, {11, 13}, {5, 8});
        break;
    case DBNavigator::Button::Next:
        triangle({5, 3}, {5, 13}, {11, 8});
        break;
    case DBNavigator::Button::Last:
        triangle({4, 3}, {4, 13}, {10, 8});
        painter.drawRect(QRectF(11, 3, 2, 10));
        break;
    case DBNavigator::Button::Insert:
        painter.drawRect(QRectF(7, 3, 2, 10));
        painter.drawRect(QRectF(3, 7, 10, 2));
        break;
    case DBNavigator::Button::Delete:
        painter.drawRect(QRectF(3, 7, 10, 2));
        break;
    case DBNavigator::Button::Edit:
        triangle({3, 12}, {13, 12}, {8, 4});
        break;
    case DBNavigator::Button::Post:
        painter.setPen(line);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF{{3, 8.5}, {6.5, 12}, {13, 4}});
        break;
    case DBNavigator::Button::Cancel:
        painter.setPen(line);
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    // The circle starts at the top (90°) and sweeps 270° counterclockwise, leaving the upper-right
    // quarter open. The arrowhead at the top marks that gap.
    case DBNavigator::Button::Refresh: {
        painter.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.arcMoveTo(QRectF(3, 3, 10, 10), 90);
        arc.arcTo(QRectF(3, 3, 10, 10), 90, 270);
        painter.drawPath(arc);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        triangle({8, 0.5}, {8, 5.5}, {11.5, 3});
        break;
    }
    }
}

// Each icon holds 16- and 32-pixel pixmaps for the Normal and Disabled modes. The painter's scale
// maps the 16-unit glyph onto either size, so 32 pixels means a scale of 2.
QIcon glyphIcon(DBNavigator::Button which, const QColor& normal, const QColor& disabled) {
    QIcon icon;
    for (int size : {16, 32}) {
        for (const auto& [mode, color] :
             {std::pair{QIcon::Normal, normal}, std::pair{QIcon::Disabled, disabled}}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.scale(size / 16.0, size / 16.0);
            drawGlyph(painter, which, color);
            painter.end();
            icon.addPixmap(pixmap, mode);
        }
    }
    return icon;
}

} // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent) {
    // All four changes lead to the same recomputation of every button's enabled state.
    m_link.dataSetChanged = m_link.recordChanged = m_link.editingChanged =
        m_link.activeChanged = [this] { updateButtons(); };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QColor normal = palette().color(QPalette::Active, QPalette::ButtonText);
    const QColor disabled = palette().color(QPalette::Disabled, QPalette::ButtonText);
    for (Button which : allButtons) {
        auto* button = new QToolButton(this);
        // Clicking a button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
        button->setIcon(glyphIcon(which, normal, disabled));
        button->setIconSize(QSize(16, 16));
        button->setMinimumSize(25, 25);
        connect(button, &QToolButton::clicked, this, [this, which] { click(which); });
        layout->addWidget(button);
        m_buttons.insert(which, button);
    }
    // With no source yet, this disables every button.
    updateButtons();
}

void DBNavigator::setDataSource(DataSource* source) {
    m_link.setDataSource(source);
    updateButtons();
}

// Any button not in the list is hidden, so the order and duplicates of the given list do not
// matter.
void DBNavigator::setVisibleButtons(const QVector<Button>& buttons) {
    for (Button which : allButtons)
        m_buttons[which]->setVisible(buttons.contains(which));
}

QVector<DBNavigator::Button> DBNavigator::visibleButtons() const {
    QVector<Button> shown;
    for (Button which : allButtons)
        if (!m_buttons[which]->isHidden()) shown.append(which);
    return shown;
}

// Hints go to the visible buttons in order. With First, Next and Post shown and hints {"a","b"},
// Post's tips are cleared.
void DBNavigator::setHints(const QStringList& hints) {
    const QVector<Button> shown = visibleButtons();
    for (int i = 0; i < shown.size(); ++i) {
        const QString hint = i < hints.size() ? hints[i] : QString();
        m_buttons[shown[i]]->setToolTip(hint);
        m_buttons[shown[i]]->setStatusTip(hint);
        m_buttons[shown[i]]->setAccessibleName(hint);
    }
}

QToolButton* DBNavigator::button(Button which) const {
    return m_buttons.value(which);
}

void DBNavigator::click(Button which) {
    // A hidden or disabled button, or an inactive source, makes the click do nothing.
    if (!m_link.active() || !m_buttons[which]->isEnabled()) return;
    // When the action fails, its error has been shown and clicked is not emitted.
    if (!runShowingErrors([&] { act(which); })) return;
    runShowingErrors([&] { emit clicked(which); });
}

void DBNavigator::act(Button which) {
    Table* table = dataSource()->table();
    switch (which) {
    case Button::First:
        table->first();
        break;
    case Button::Prior:
        table->prior();
        break;
    case Button::Next:
        table->next();
        break;
    case Button::Last:
        table->last();
        break;
    case Button::Insert:
        table->insert();
        break;
    case Button::Delete:
        if (!m_confirmDelete ||
            ui::askYesNo(QStringLiteral("Usunąć rekord?"), QStringLiteral("Potwierdzenie")))
            table->remove();
        break;
    case Button::Edit:
        table->edit();
        break;
    case Button::Post:
        // updateRecord on the source comes before the table's post.
        dataSource()->updateRecord();
        table->post();
        break;
    case Button::Cancel:
        table->cancel();
        break;
    case Button::Refresh:
        table->refresh();
        break;
    }
}

void DBNavigator::updateButtons() {
    const bool active = m_link.active();
    const bool editing = active && dataSource()->editing();
    const int recNo = active ? dataSource()->table()->recNo() : 0;
    const int count = active ? dataSource()->table()->recordCount() : 0;
    // recNo 1 of 5 disables First and Prior and enables Next and Last. With no rows, both flags
    // are off.
    const bool back = active && recNo > 1;
    const bool forward = active && recNo < count;
    const QHash<Button, bool> enabled{{Button::First, back},
                                      {Button::Prior, back},
                                      {Button::Next, forward},
                                      {Button::Last, forward},
                                      {Button::Insert, active},
                                      {Button::Delete, active && count > 0},
                                      {Button::Edit, active && !editing && count > 0},
                                      {Button::Post, editing},
                                      {Button::Cancel, editing},
                                      {Button::Refresh, active}};
    for (auto it = enabled.begin(); it != enabled.end(); ++it)
        m_buttons[it.key()]->setEnabled(it.value());
}

} // namespace tv::ui
