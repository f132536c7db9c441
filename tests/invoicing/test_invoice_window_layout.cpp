// How the invoice window looks at its design size: every control in view,
// none clipped or overlapping, with the captions, hints and colours of the
// design.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

#include "invoice_fixture.h"
#include "invoicing/invoice_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/dataaware.h"

using tvtest::InvoiceFixture;

namespace {

class WindowLayout : public InvoiceFixture {
protected:
    // Every test starts with the window shown, so sizes and positions come from laid-out, visible
    // widgets.
    void SetUp() override {
        InvoiceFixture::SetUp();
        showWindow();
    }

    // The controls the operator sees: visible widgets of the window, the
    // insides of grids, combo boxes and date pickers apart.
    static QList<QWidget*> shownControls() {
        QList<QWidget*> out;
        // findChildren searches recursively, so widgets nested in group boxes and toolbars are
        // included too.
        const QList<QWidget*> all = Form_fa1->findChildren<QWidget*>();
        for (QWidget* w : all) {
            // isVisibleTo the window counts widgets that would show with it; separate windows such
            // as popups are left out.
            if (!w->isVisibleTo(Form_fa1) || w->isWindow()) continue;
            bool inner = false;
            // Any ancestor that is an item view, combo box or spin box, date edits included, marks
            // an inner part belonging to that control, which is checked as a whole.
            for (QWidget* p = w->parentWidget(); p && p != Form_fa1; p = p->parentWidget())
                if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) ||
                    qobject_cast<QAbstractSpinBox*>(p))
                    inner = true;
            // The toolbar's extension button is left out as well.
            if (!inner && w->objectName() != QLatin1String("qt_toolbar_ext_button")) out << w;
        }
        return out;
    }
};

} // namespace

TEST_F(WindowLayout, EveryControlFitsUnclippedAtTheDesignSize) {
    EXPECT_EQ(Form_fa1->size(), QSize(689, 577));
    // The whole window's least size must fit the design size, or no layout could fit every
    // control.
    const QSize needed = Form_fa1->minimumSizeHint();
    EXPECT_LE(needed.width(), 689);
    EXPECT_LE(needed.height(), 577);
    for (QWidget* w : shownControls()) {
        const QString name =
            w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        const QRect inParent = w->geometry();
        if (QWidget* parent = w->parentWidget()) {
            // Geometry is in parent coordinates, so lying inside the parent's rect means the
            // parent clips nothing.
            EXPECT_TRUE(parent->rect().contains(inParent)) << name.toStdString();
        }
        const QSize least = w->minimumSizeHint();
        // Widgets without a valid least size have no minimum to check.
        if (least.isValid()) {
            EXPECT_GE(w->width(), least.width()) << name.toStdString();
            EXPECT_GE(w->height(), least.height()) << name.toStdString();
        }
        // Captions show whole.
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w)) {
            // Labels, buttons and group boxes must be as wide as their preferred size so the
            // caption is not cut.
            EXPECT_GE(w->width(), w->sizeHint().width()) << name.toStdString();
        }
    }
}

TEST_F(WindowLayout, ControlsDoNotOverlap) {
    const QList<QWidget*> controls = shownControls();
    // Each pair is compared once, j always after i.
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            // Only siblings are compared, since geometries of widgets with different parents lie
            // in different coordinate systems.
            if (a->parentWidget() != b->parentWidget()) continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << "/" << a->metaObject()->className() << " and "
                << b->objectName().toStdString() << "/" << b->metaObject()->className();
        }
}

TEST_F(WindowLayout, EveryColumnOfTheLinesIsInView) {
    tv::ui::DBGrid* grid = Form_fa1->DBGrid1;
    QStringList titles;
    int total = 0;
    // Titles are measured with the header's own font.
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        titles << title;
        // Each column must be at least as wide as its title text.
        EXPECT_GE(grid->columnWidth(c), metrics.horizontalAdvance(title)) << title.toStdString();
        total += grid->columnWidth(c);
    }
    EXPECT_EQ(titles, QStringList({"Lp", "Nazwa", "PKWiU", "Ilosc", "Jm", "Netto_jedn", "Netto", "VAT",
                                   "KwotaVAT", "Brutto", "Klasa"}));
    // The column widths must sum to no more than the viewport, and no horizontal scrolling may be
    // needed.
    EXPECT_LE(total, grid->viewport()->width());
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(grid->columnWidth(1), 120); // the name has room
    EXPECT_GE(grid->height(), 150);       // and so do the lines
}

TEST_F(WindowLayout, CaptionsHintsAndColoursOfTheDesign) {
    QSet<QString> labels;
    // Visible label texts go into a set; the captions below are checked for presence only, not
    // position.
    for (QLabel* l : Form_fa1->findChildren<QLabel*>())
        if (l->isVisibleTo(Form_fa1)) labels << l->text();
    for (const char* caption : {"Nr faktury",
                                "Miejsce wystawienia",
                                "Data wystawienia",
                                "Data sprzedaży",
                                "Forma płatności",
                                "Termin płatności",
                                "Sprzedawca",
                                "Kontrahent",
                                "Imię i nazwisko sprzedawcy:",
                                "Imię i nazwisko kontrahenta:",
                                "Zamówienie:",
                                "Dodatkowy tekst",
                                "Uwagi",
                                "Towary i usługi",
                                "Razem",
                                "Wartość netto",
                                "Kwota VAT",
                                "Wartość brutto",
                                "Słownie",
                                "%"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_EQ(Form_fa1->GroupBox2->title(), "rodzaj dokumentu");
    EXPECT_EQ(Form_fa1->GroupBox1->title(), "Forma wydruku");
    EXPECT_EQ(Form_fa1->CheckBox2->text(), "Rabat:");
    // The discount controls show but are disabled; the four controls after them are hidden.
    EXPECT_FALSE(Form_fa1->CheckBox2->isEnabled());
    EXPECT_FALSE(Form_fa1->ComboBox6->isEnabled());
    EXPECT_FALSE(Form_fa1->RadioButton3->isVisibleTo(Form_fa1));
    EXPECT_FALSE(Form_fa1->ComboBox7->isVisibleTo(Form_fa1));
    EXPECT_FALSE(Form_fa1->CheckBox1->isVisibleTo(Form_fa1));
    EXPECT_FALSE(Form_fa1->valuta->isVisibleTo(Form_fa1));

    const struct {
        QToolButton* button;
        const char* hint;
    } hints[] = {{Form_fa1->SpeedButton1, "Nowa faktura"},
                 {Form_fa1->SpeedButton2, "Zapisz fakturę"},
                 {Form_fa1->SpeedButton3, "Podgląd wydruku"},
                 {Form_fa1->SpeedButton4, "Drukuj fakturę"},
                 {Form_fa1->SpeedButton13, "Administracja"},
                 {Form_fa1->SpeedButton18, "Zarchiwizuj pliki"},
                 {Form_fa1->SpeedButton22, "Rozpakuj pliki archiwalne"},
                 {Form_fa1->SpeedButton5, "Pomoc"},
                 {Form_fa1->SpeedButton16, "O programie.."},
                 {Form_fa1->SpeedButton6, "Zamknij"},
                 {Form_fa1->SpeedButton20, "Dodaj pozycję"},
                 {Form_fa1->SpeedButton19, "Usuń pozycję"},
                 {Form_fa1->SpeedButton21, "Modyfikuj pozycję"},
                 {Form_fa1->SpeedButton14, "Potwierdź zmianę"},
                 {Form_fa1->SpeedButton15, "Anuluj zmianę"},
                 {Form_fa1->SpeedButton32, "Odśwież dane"}};
    for (const auto& h : hints) {
        EXPECT_EQ(h.button->toolTip(), QString::fromUtf8(h.hint));
        EXPECT_TRUE(h.button->isVisible()) << h.hint;
        // NoFocus means clicking a toolbar button never takes keyboard focus.
        EXPECT_EQ(h.button->focusPolicy(), Qt::NoFocus) << h.hint;
    }
    // The line editing buttons all keep the fixed size 30 by 25.
    for (QToolButton* b : {Form_fa1->SpeedButton20, Form_fa1->SpeedButton19, Form_fa1->SpeedButton21,
                           Form_fa1->SpeedButton14, Form_fa1->SpeedButton15, Form_fa1->SpeedButton32})
        EXPECT_EQ(b->size(), QSize(30, 25));
    // The whole toolbar in view, the logo at its end.
    const QRect bar = Form_fa1->ToolBar1->rect();
    // The first and the last toolbar buttons must lie inside the toolbar's rect, in its own
    // coordinates.
    for (QToolButton* b : {Form_fa1->SpeedButton1, Form_fa1->SpeedButton6})
        EXPECT_TRUE(bar.contains(b->geometry())) << b->toolTip().toStdString();
    EXPECT_TRUE(Form_fa1->Image1->isVisible());

    const struct {
        tv::ui::PanelButton* panel;
        const char* caption;
    } panels[] = {{Form_fa1->Panel1, "towary i usługi"},      {Form_fa1->Panel2, "kontrahenci"},
                  {Form_fa1->Panel3, "sprzedawcy"},           {Form_fa1->Panel4, "faktury"},
                  {Form_fa1->Panel5, "dodaj towar do listy"}, {Form_fa1->Panel8, "NIP"}};
    for (const auto& p : panels) {
        EXPECT_EQ(p.panel->text(), QString::fromUtf8(p.caption));
        // Every panel rests at the same design colour.
        EXPECT_EQ(p.panel->colour(), 8257541) << p.caption;
        EXPECT_TRUE(p.panel->isVisible()) << p.caption;
    }
}

// The payment date shown beside the term "Inne" narrows the term to its word
// rather than squeeze the first column: the number, the parties and the order
// still show a whole invoice number of the first-start pattern with a
// four-digit counter.
TEST_F(WindowLayout, ThePaymentDateLeavesTheOtherFieldsReadable) {
    const QList<QWidget*> firstColumn = {Form_fa1->Edit5, Form_fa1->Edit6, Form_fa1->ComboBox2,
                                         Form_fa1->ComboBox3, Form_fa1->Edit11};
    const QList<QWidget*> names = {Form_fa1->Edit8, Form_fa1->Edit9};
    // The name fields' widths are recorded before the change, since they must not shrink once the
    // payment date shows.
    QList<int> namesBefore;
    for (QWidget* field : names)
        namesBefore << field->width();
    Form_fa1->ComboBox4->setEditText(QStringLiteral("Inne"));
    // Processing events lets the layout react to "Inne" before anything is measured.
    QApplication::processEvents();
    ASSERT_TRUE(Form_fa1->DateTimePicker2->isVisible());
    const int number = Form_fa1->Edit5->fontMetrics().horizontalAdvance(QStringLiteral("1234/12/2026"));
    for (QWidget* field : firstColumn) {
        // The allowance for frame and buttons is the field's least width, capped at 24 pixels,
        // added to the number's text width.
        const int frame = field->minimumSizeHint().width();
        EXPECT_GE(field->width(), number + std::min(frame, 24)) << field->objectName().toStdString();
    }
    for (int i = 0; i < names.size(); ++i)
        EXPECT_GE(names[i]->width(), namesBefore[i]) << names[i]->objectName().toStdString();
    // The term and the payment date themselves must keep at least their least width.
    for (QWidget* w :
         {static_cast<QWidget*>(Form_fa1->ComboBox4), static_cast<QWidget*>(Form_fa1->DateTimePicker2)})
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
}
