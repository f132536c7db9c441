// What the operator types reaches the control as typed, in every window: no
// character runs a command of a key handler or a grid.

#include <gtest/gtest.h>

#include <iostream>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "invoicing/registers/administration.h"
#include "platform/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/dataaware_grid.h"
#include "platform/ui/dataaware_source.h"
#include "support/app_fixture.h"
#include "support/typing.h"
#include "sweep_support.h"

using tv::ui::DBGrid;

namespace {

// In either version of the invoicing side: the stock version shows the goods
// register's other grid.
class TypedKeys : public tvtest::AppFixture, public ::testing::WithParamInterface<bool> {
protected:
    void prepareData() override { sweep::addShopData(); }
    void SetUp() override {
        AppFixture::SetUp();
        Form_fa10->CheckBox1->setChecked(GetParam()); // "wersja magazynowa"
        tv::ui::clearShownMessages();
    }

    bool editableGrid(DBGrid* grid) const {
        if (!grid || grid->isReadOnly() || !grid->dataSource() || !grid->dataSource()->table()) return false;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            if (grid->gridModel()->columnEditable(column)) return true;
        return false;
    }

    // Types every character into every editable cell of the grid's current
    // row, as many at a time as the cell holds, and gives each cell its text
    // back; nothing is stored.
    void typeIntoCells(DBGrid* grid, const QString& typed) {
        tv::Table* table = grid->dataSource()->table();
        if (table->isEmpty())
            table->append();
        else if (table->state() == tv::Table::State::Browse)
            table->edit();
        const tv::Table::State state = table->state();
        const int rows = table->recordCount();
        const int row = grid->gridModel()->currentRow();
        ASSERT_GE(row, 0);
        grid->setFocus(Qt::MouseFocusReason);
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (!grid->gridModel()->columnEditable(column)) continue;
            SCOPED_TRACE(grid->model()->headerData(column, Qt::Horizontal).toString().toStdString());
            const QModelIndex cell = grid->model()->index(row, column);
            grid->setCurrentIndex(cell);
            const QString before = cell.data(Qt::EditRole).toString();
            QLineEdit* editor = nullptr;
            qsizetype start = 0;
            qsizetype pos = 0;
            while (pos < typed.size()) {
                if (!editor) {
                    tvtest::typeKeys(typed.mid(pos, 1)); // the first key opens the cell's editor
                    editor = qobject_cast<QLineEdit*>(grid->cellEditor());
                    ASSERT_NE(editor, nullptr) << "typing " << typed.mid(pos, 1).toStdString();
                    start = pos++;
                    continue;
                }
                const qsizetype room = editor->maxLength() - editor->text().size();
                if (room <= 0) {
                    EXPECT_EQ(editor->text(), typed.mid(start, pos - start));
                    editor->clear();
                    start = pos;
                    continue;
                }
                const qsizetype n = std::min(room, typed.size() - pos);
                tvtest::typeKeys(typed.mid(pos, n));
                pos += n;
                ASSERT_EQ(grid->cellEditor(), editor)
                    << "the cell was closed by " << typed.mid(pos - n, n).toStdString();
                ASSERT_EQ(table->state(), state);
                ASSERT_EQ(table->recordCount(), rows);
                ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
            }
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->text(), typed.mid(start));
            editor->setText(before);
        }
        grid->setCurrentIndex(grid->model()->index(row, 0));
        table->cancel();
    }

    // Typing key by key leaves the edit with the text that inserting the same
    // characters one by one leaves (the field's own check refuses what it
    // refuses either way): each key is its character and no more. A
    // read-only edit keeps its text.
    void typeIntoEdit(QLineEdit* edit, QWidget* focus, const QString& typed) {
        const QString original = edit->text();
        focus->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        tvtest::typeKeys(typed);
        const QString keyed = edit->text();
        if (edit->isReadOnly()) {
            EXPECT_EQ(keyed, original);
            return;
        }
        edit->setText(original);
        edit->selectAll();
        for (const QChar ch : typed)
            edit->insert(QString(ch));
        EXPECT_EQ(keyed, edit->text());
        edit->setText(original);
    }
};

} // namespace

// Every character of the code page, typed key by key into every cell of every
// editable grid and every control with a key handler, arrives as typed and
// runs no command: no question, no row added or dropped, the cell stays open.
TEST_P(TypedKeys, EveryCharacterArrivesAsTypedAndRunsNoCommand) {
    const QString typed = tvtest::codePage1250Printables();
    QStringList covered;
    QStringList unreachable;
    for (QWidget* window : sweep::formWindows()) {
        bool shown = false;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            auto* grid = qobject_cast<DBGrid*>(control);
            if (!tv::ui::hasKeyDownHandler(control) && !editableGrid(grid)) continue;
            const QString name = sweep::nameOf(control);
            SCOPED_TRACE(name.toStdString());
            if (!shown) {
                ASSERT_NO_FATAL_FAILURE(sweep::showActive(window));
                shown = true;
            }
            if (!sweep::reachable(control)) {
                unreachable << name;
                continue;
            }
            tv::ui::clearShownMessages();
            if (editableGrid(grid)) {
                ASSERT_NO_FATAL_FAILURE(typeIntoCells(grid, typed));
            } else if (grid) {
                tv::Table* table = grid->dataSource()->table();
                const int rows = table->recordCount();
                grid->setFocus(Qt::MouseFocusReason);
                tvtest::typeKeys(typed);
                EXPECT_EQ(table->recordCount(), rows);
            } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
                ASSERT_NO_FATAL_FAILURE(typeIntoEdit(combo->lineEdit(), combo, typed));
                combo->setFocus(Qt::MouseFocusReason);
                combo->lineEdit()->selectAll();
                tvtest::typeKeys(typed.left(combo->lineEdit()->maxLength()));
                EXPECT_EQ(combo->currentText(), typed.left(combo->lineEdit()->maxLength()));
            } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                ASSERT_NO_FATAL_FAILURE(typeIntoEdit(edit, edit, typed));
            } else {
                ADD_FAILURE() << "a key handler on a control the sweep does not type into";
            }
            EXPECT_TRUE(messages().isEmpty()) << messages().value(0).text.toStdString();
            covered << name;
        }
        window->hide();
    }
    std::cout << "typed into " << covered.size() << ": " << covered.join(u' ').toStdString() << "\n"
              << "not reachable: " << unreachable.join(u' ').toStdString() << std::endl;
    EXPECT_GT(covered.size(), 50);
}

INSTANTIATE_TEST_SUITE_P(Versions, TypedKeys, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Stock" : "NoStock"; });
