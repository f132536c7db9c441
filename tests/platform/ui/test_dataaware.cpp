/*
 * Exercises the data-aware Qt controls (grid, navigator, edit, text label, combo box and lookup
 * combo box) bound to a Table through a DataSource. The fixture seeds a file with three paper
 * formats, opens a second Table over it, hangs a DataSource off the window and replaces message
 * boxes with an answerer that records each box. Tests send real key and mouse events through
 * QTest, then check the table's cursor and state, the model's cells and, through a fresh reader of
 * the file, only what was posted. Keyboard and mouse tests show and activate the window first;
 * model-only tests query the grid unshown. Lookup adds a pick-list table and a lookup combo box.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/errors.h"
#include "platform/table.h"
#include "platform/ui/dataaware.h"
#include "platform/ui/dataaware_combo.h"
#include "platform/ui/messages.h"
#include "support/printers.h"
#include "support/test_env.h"
#include "support/typing.h"
#include "support/ui.h"

using tv::Table;
using tv::ui::Answer;
using tv::ui::DBGrid;
using tv::ui::DBNavigator;
using Button = tv::ui::DBNavigator::Button;

namespace {

// Sends each character to whatever has the focus, as typing does: the first
// key into a grid opens its cell editor, the next ones land in the editor.
void typeText(QWidget* start, const QString& text) {
    // toLatin1 turns any character outside Latin-1 into a zero character, so this helper only
    // sends plain text; tests needing other characters use tvtest::typeText.
    for (QChar ch : text) {
        // The focus is looked up again for each character, because the first key into a grid opens
        // a cell editor that takes the focus. When nothing has the focus, the key goes to the
        // given widget.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : start;
        QTest::keyClick(target, ch.toLatin1());
    }
}

// The same focus lookup sends Enter and the arrows to an open cell editor rather than past it to
// the grid.
void pressKey(QWidget* start, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : start;
    QTest::keyClick(target, key, modifiers);
    // A cell editor hands its text over after Enter, from the event loop.
    QApplication::processEvents();
}

// Reads the model's display text, so the result is what the grid shows (for example "16" for a
// ratio of 16.0). The column counts the grid's columns, not the table's fields.
QString cell(const DBGrid& grid, int row, int column) {
    return grid.model()->index(row, column).data().toString();
}

// The click lands on the centre of the cell in viewport coordinates, so the cell must be laid out
// in a shown window for the click to reach it.
void clickRow(DBGrid& grid, int row, int column = 0) {
    const QRect rect = grid.visualRect(grid.model()->index(row, column));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
}

using tvtest::shownTexts;

// A working folder with three paper formats, and a window to put the
// controls in. Boxes answer No (or OK) unless a test queues answers.
class DataAware : public ::testing::Test {
protected:
    // Messages are cleared and the answerer set before any table opens, so a box shown during
    // setup is recorded and answered. The seeding table sits in its own scope so it is closed
    // before the fixture's table opens the same file. The fixture's table then holds A3, A4 and A5
    // with ratios 8, 16 and 32.
    void SetUp() override {
        tv::ui::clearShownMessages();
        tv::ui::setAnswerer([](const tv::ui::ShownMessage& message) {
            // Yes/No questions such as the delete question are refused by default; a test wanting
            // Yes queues it with pushTestAnswer.
            return message.buttons == tv::ui::Buttons::YesNo ? Answer::No : Answer::Ok;
        });
        {
            Table seed("numbered.db");
            seed.open();
            addFormat(seed, "A3", 8);
            addFormat(seed, "A4", 16);
            addFormat(seed, "A5", 32);
        }
        // A second Table over the same file: tests move and edit this one, while storedFormats
        // reads the file through a third.
        formaty = std::make_unique<Table>("numbered.db");
        formaty->open();
        // The window is the source's parent, so the window deletes it.
        source = new tv::ui::DataSource(formaty.get(), &window);
        // add relies on this layout being set once here.
        window.setLayout(new QVBoxLayout);
        window.resize(500, 400);
    }
    // The answerer stays: closing the window may still leave an edit.
    void TearDown() override { tv::ui::clearShownMessages(); }

    // Nr is not set here; the rows take it from the table, and the grid shows it as not editable.
    static void addFormat(Table& table, const QString& name, double ratio) {
        table.append();
        table.fieldByName("Name").setAsString(name);
        table.fieldByName("Ratio").setAsFloat(ratio);
        table.post();
    }

    // What another component reading the file sees: only posted rows.
    static QStringList storedFormats() {
        // Lines come out in the reader's order as "Name=Ratio". For example, after the second row
        // is renamed to B5 and posted, the result is {"A3=8", "B5=16", "A5=32"}, while a row still
        // in edit shows its old text.
        Table reader("numbered.db");
        reader.open();
        QStringList rows;
        for (reader.first(); !reader.eof(); reader.next())
            rows << reader.fieldByName("Name").asString() + "=" + reader.fieldByName("Ratio").asString();
        // An empty file gives an empty list.
        return rows;
    }

    // Adding to the layout reparents the widget to the window, which then deletes it. Returning
    // the widget's own type lets callers go on configuring it.
    template <class Widget> Widget* add(Widget* widget) {
        window.layout()->addWidget(widget);
        return widget;
    }

    // Keyboard tests need an active window; without it key clicks reach no focused widget and the
    // helpers fall back to the widget they were given.
    void showWindow() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // An edit in the window showing one field of the formats (or of another source).
    tv::ui::DBEdit* boundEdit(const char* field, tv::ui::DataSource* over = nullptr) {
        // Passing no source binds the edit to the fixture's source.
        auto* edit = add(new tv::ui::DBEdit);
        edit->setDataSource(over ? over : source);
        edit->setDataField(QString::fromLatin1(field));
        return edit;
    }

    // The grid shows only Name and Ratio under the given titles, so model column 0 is Name and
    // column 1 is Ratio; Nr is hidden.
    DBGrid* formatGrid(bool readOnly = false) {
        auto* grid = add(new DBGrid);
        grid->setDataSource(source);
        // Each pair is a field name and the title shown above its column.
        grid->setColumns({{"Name", "Nazwa"}, {"Ratio", "Stosunek do A0"}});
        grid->setReadOnly(readOnly);
        return grid;
    }

    // The window and the data sources in it go before the tables they show.
    tvtest::WorkingFolder folder;
    // Destroyed after the window, which the declaration order below it ensures.
    std::unique_ptr<Table> formaty;
    QWidget window;
    // A raw pointer: the window owns the source as its parent.
    tv::ui::DataSource* source = nullptr;
};

// ---------------------------------------------------------------------------
// Field texts

struct TextCase {
    // Decides how displayText renders the value.
    tv::FieldType type;
    // A null QVariant stands for an empty field.
    QVariant value;
    // UTF-8 text the case expects to see.
    const char* shown;
};

class DisplayText : public ::testing::TestWithParam<TextCase> {};

// Every case uses the same definition with size 20; only the type and the value vary.
TEST_P(DisplayText, ShowsTheFieldInItsForm) {
    const TextCase& c = GetParam();
    tv::FieldDef def{"F", c.type, 20};
    EXPECT_EQ(tv::ui::displayText(def, c.value), QString::fromUtf8(c.shown));
}

// Money always shows two decimals with a comma, rounding half away from zero: 0.005 gives "0,01"
// and -0.005 gives "-0,01". 0.0049 and -0.0049 both give "0,00" with no minus sign, and
// 1234567.891 gives "1234567,89" with no grouping. Number drops trailing zeros (80.0 gives "80"),
// dates show day, month and year zero-padded with dots, and a null value shows as empty for any
// type.
INSTANTIATE_TEST_SUITE_P(
    Fields, DisplayText,
    ::testing::Values(
        TextCase{tv::FieldType::Money, 150.0, "150,00"}, TextCase{tv::FieldType::Money, 0.3, "0,30"},
        TextCase{tv::FieldType::Money, 0.005, "0,01"}, TextCase{tv::FieldType::Money, -0.005, "-0,01"},
        TextCase{tv::FieldType::Money, 0.0049, "0,00"}, TextCase{tv::FieldType::Money, -0.0049, "0,00"},
        TextCase{tv::FieldType::Money, 1234567.891, "1234567,89"},
        TextCase{tv::FieldType::Number, 0.125, "0,125"}, TextCase{tv::FieldType::Number, 80.0, "80"},
        TextCase{tv::FieldType::Long, 42, "42"}, TextCase{tv::FieldType::AutoInc, 7, "7"},
        TextCase{tv::FieldType::Alpha, QString("Kreda"), "Kreda"},
        TextCase{tv::FieldType::Date, QDate(2024, 3, 5), "05.03.2024"},
        TextCase{tv::FieldType::Money, QVariant(), ""}, TextCase{tv::FieldType::Alpha, QVariant(), ""}));

// ---------------------------------------------------------------------------
// Grid: rows, titles, the cursor

TEST_F(DataAware, GridShowsTheRowsUnderTheGivenTitles) {
    // The current index starts on row 0 because opening leaves the table's cursor on its first
    // row. Row 1, column 1 is A4's ratio, shown as "16".
    DBGrid* grid = formatGrid();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    ASSERT_EQ(grid->model()->columnCount(), 2);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Nazwa");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Stosunek do A0");
    EXPECT_EQ(cell(*grid, 0, 0), "A3");
    EXPECT_EQ(cell(*grid, 1, 1), "16");
    EXPECT_EQ(cell(*grid, 2, 0), "A5");
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

// Without setColumns every field shows, in table order, titled by its field name. The
// autoincrement Nr comes first and is not editable, while Name is.
TEST_F(DataAware, GridWithoutColumnsShowsEveryFieldByName) {
    auto* grid = add(new DBGrid);
    grid->setDataSource(source);
    ASSERT_EQ(grid->model()->columnCount(), 3);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Nr");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Name");
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable); // autoincrement
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
}

// Unit and Bulk are set from comma-decimal strings and shown with two decimals: "0,3" gives "0,30"
// and "150" gives "150,00". The second row leaves them unset, so its cells are empty.
TEST_F(DataAware, GridShowsMoneyWithTwoDecimals) {
    Table gramatury("prices.db");
    gramatury.open();
    gramatury.append();
    gramatury.fieldByName("Kind").setAsInteger(1);
    gramatury.fieldByName("Weight").setAsFloat(80);
    gramatury.fieldByName("Unit").setAsString("0,3");
    gramatury.fieldByName("Bulk").setAsString("150");
    gramatury.post();
    gramatury.append();
    gramatury.fieldByName("Kind").setAsInteger(1);
    gramatury.fieldByName("Weight").setAsFloat(90);
    gramatury.post();
    gramatury.first();

    // Lives on the stack before the grid, so the grid is destroyed first.
    tv::ui::DataSource prices(&gramatury);
    DBGrid grid;
    grid.setDataSource(&prices);
    grid.setColumns({{"Weight", "Gramatura"}, {"Unit", "Cena 1 arkusza"}, {"Bulk", "Cena 1 ryzy"}});
    // The current row is read from the cursor, the others from the rows.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        // moveTo is 1-based: grid row 0 is record 1.
        gramatury.moveTo(row + 1);
        EXPECT_EQ(cell(grid, 0, 0), "80");
        EXPECT_EQ(cell(grid, 0, 1), "0,30");
        EXPECT_EQ(cell(grid, 0, 2), "150,00");
        EXPECT_EQ(cell(grid, 1, 1), "");
    }
}

// recNo is 1-based, so clicking grid row 2 puts the cursor on record 3 (A5). A click in any column
// moves the cursor, not only a click in the first.
TEST_F(DataAware, ClickingARowMovesTheCursor) {
    DBGrid* grid = formatGrid();
    showWindow();
    clickRow(*grid, 2);
    EXPECT_EQ(formaty->recNo(), 3);
    EXPECT_EQ(formaty->fieldByName("Name").asString(), "A5");
    clickRow(*grid, 1, 1);
    EXPECT_EQ(formaty->recNo(), 2);
}

// With row selection on, moving the cursor by code moves both the current index and the selection
// to the new row and leaves the old row unselected.
TEST_F(DataAware, MovingTheCursorSelectsItsRow) {
    DBGrid* grid = formatGrid();
    grid->setRowSelect(true);
    showWindow();
    formaty->last();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, QModelIndex()));
    EXPECT_FALSE(grid->selectionModel()->isRowSelected(0, QModelIndex()));
    formaty->prior();
    EXPECT_EQ(grid->currentIndex().row(), 1);
}

// A form's code walking its table with the grid shown (a recomputation over
// every paper line) must not make the grid lay out all its rows again per
// step: a header change of the model would, so the indicator moves without.
TEST_F(DataAware, CursorStepsMoveTheIndicatorWithoutRelayingTheRows) {
    // The spies catch any header change or reset during the walk. At each step exactly one
    // vertical header cell, the cursor's row (recNo minus one), shows the indicator text and every
    // other header is empty.
    DBGrid* grid = formatGrid();
    showWindow();
    QSignalSpy headerChanges(grid->model(), &QAbstractItemModel::headerDataChanged);
    QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
    const QString indicator(QChar(0x25B8));
    for (formaty->first(); !formaty->eof(); formaty->next()) {
        const int row = formaty->recNo() - 1;
        EXPECT_EQ(grid->currentIndex().row(), row);
        for (int other = 0; other < grid->model()->rowCount(); ++other)
            EXPECT_EQ(grid->model()->headerData(other, Qt::Vertical).toString(),
                      other == row ? indicator : QString())
                << "cursor on row " << row << ", header of row " << other;
    }
    // The indicator must move without a single headerDataChanged or modelReset signal over the
    // whole walk.
    EXPECT_EQ(headerChanges.count(), 0);
    EXPECT_EQ(resets.count(), 0);
    // The indicator column keeps its width whatever rows it shows.
    EXPECT_EQ(grid->verticalHeader()->sizeHint().width(), grid->verticalHeader()->width());
}

// A grid follows what keeps its rows as rows: a post, a re-read of as many
// rows and a new row being inserted come without resetting the model (after
// which its view measures everything again); a deleted row resets it.
TEST_F(DataAware, GridFollowsPostsAndANewRowWithoutAReset) {
    // Trace: edit, post and refresh of the first row update its cell to "A3+" without a reset.
    // append adds one row through rowsInserted (3 rows to 4, current row 3), and posting B1 still
    // resets nothing. Removing a row is the one step that resets, leaving 3 rows.
    DBGrid* grid = formatGrid();
    showWindow();
    QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(grid->model(), &QAbstractItemModel::rowsInserted);
    formaty->first();
    formaty->edit();
    formaty->fieldByName("Name").setAsString("A3+");
    formaty->post();
    formaty->refresh();
    EXPECT_EQ(cell(*grid, 0, 0), "A3+");
    formaty->append();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    formaty->fieldByName("Name").setAsString("B1");
    formaty->post();
    EXPECT_EQ(cell(*grid, 3, 0), "B1");
    EXPECT_EQ(resets.count(), 0);
    formaty->remove();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(resets.count(), 1);
}

// While a hold lives the controls neither follow the table nor write into it;
// they follow it once when the hold ends.
TEST_F(DataAware, HeldControlsFollowTheTableOnceAtTheEnd) {
    // The grid and the edit watch the same source, so both are held by the one Hold below.
    DBGrid* grid = formatGrid();
    auto* edit = add(new tv::ui::DBEdit);
    edit->setDataSource(source);
    edit->setDataField("Name");
    showWindow();
    // Counts the source's notifications, which the hold must swallow until it ends.
    QSignalSpy changes(source, &tv::ui::DataSource::dataChanged);
    {
        // The hold lasts to the end of this block; every edit, post and cursor move inside it
        // reaches no control.
        tv::ui::DataSource::Hold hold(source);
        for (formaty->first(); !formaty->eof(); formaty->next()) {
            formaty->edit();
            formaty->fieldByName("Name").setAsString(formaty->fieldByName("Name").asString() + "x");
            formaty->post();
        }
        formaty->first();
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(cell(*grid, 0, 0), "A3x"); // the model reads the rows, which it is told nothing of
        EXPECT_EQ(edit->text(), "A3");       // what it showed when the hold began
    }
    // Ending the hold sends one dataChanged, after which the edit reads the current row (A3x) and
    // the grid's current index matches the cursor.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(edit->text(), "A3x");
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

// A row appended and posted by code adds a grid row and moves the current index to the cursor's
// record. Removing the first record shifts A4 into row 0, and the current index follows the cursor
// to it.
TEST_F(DataAware, GridFollowsRowsAddedAndDeletedByCode) {
    DBGrid* grid = formatGrid();
    addFormat(*formaty, "B1", 2);
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), formaty->recNo() - 1);
    EXPECT_EQ(cell(*grid, formaty->recNo() - 1, 0), "B1");
    formaty->first();
    formaty->remove();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(cell(*grid, 0, 0), "A4");
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

// Inserting while on record 2 puts an empty row at grid row 1, between 80 and 90, and marks its
// vertical header with "*". Setting its field updates the cell at once; cancel takes the row out
// again. append instead puts the empty row last, at row 3.
TEST_F(DataAware, GridShowsTheRowBeingInsertedAtItsPlace) {
    Table gramatury("prices.db");
    gramatury.open();
    for (int weight : {80, 90, 100}) {
        gramatury.append();
        gramatury.fieldByName("Weight").setAsInteger(weight);
        gramatury.post();
    }
    tv::ui::DataSource prices(&gramatury);
    DBGrid grid;
    grid.setDataSource(&prices);
    grid.setColumns({{"Weight", "Gramatura"}});
    // Collects column 0 top to bottom, so whole-column changes can be compared in one expectation.
    auto column = [&] {
        QStringList texts;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            texts << cell(grid, row, 0);
        return texts;
    };
    gramatury.moveTo(2);
    gramatury.insert();
    EXPECT_EQ(column(), QStringList({"80", "", "90", "100"}));
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Vertical).toString(), "*");
    gramatury.fieldByName("Weight").setAsInteger(85);
    EXPECT_EQ(cell(grid, 1, 0), "85");
    gramatury.cancel();
    EXPECT_EQ(column(), QStringList({"80", "90", "100"}));
    gramatury.append();
    EXPECT_EQ(column(), QStringList({"80", "90", "100", ""}));
    EXPECT_EQ(grid.currentIndex().row(), 3);
}

// ---------------------------------------------------------------------------
// Tables and data sources going in either order

// Forms may destroy a table before the data source and controls over it; the
// source lets go of it then, and the controls show nothing.
TEST_F(DataAware, TableDestroyedFirstLeavesItsSourceAndControlsEmpty) {
    // A table of its own, so the test can destroy it while the fixture's table stays.
    auto table = std::make_unique<Table>("numbered.db");
    table->open();
    auto* kept = new tv::ui::DataSource(table.get(), &window);
    DBGrid* grid = add(new DBGrid);
    grid->setDataSource(kept);
    auto* edit = boundEdit("Name", kept);
    auto* navigator = add(new DBNavigator);
    navigator->setDataSource(kept);
    showWindow();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    ASSERT_EQ(edit->text(), "A3");

    // Destroying the table makes the source drop its pointer and go inactive; the grid then has no
    // rows, the edit is empty and the navigator's Next is disabled.
    table.reset();
    EXPECT_EQ(kept->table(), nullptr);
    EXPECT_FALSE(kept->active());
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(edit->text(), "");
    EXPECT_FALSE(navigator->button(Button::Next)->isEnabled());
    // Clicking the disabled button through the navigator's own click must do nothing and show no
    // box, which the final check of shown texts confirms.
    navigator->click(Button::Next);
    QApplication::processEvents();
    delete kept; // after its table: it must not reach back into it
    EXPECT_TRUE(shownTexts().isEmpty());
}

// Closing is not going: the format dialog closes its table on leaving and
// opens it again when shown, under the same data source.
TEST_F(DataAware, TableClosedAndOpenedAgainStaysUnderItsSource) {
    // close empties the grid but the source keeps the table; open refills the grid with 3 rows and
    // puts the edit back on the first row's A3.
    DBGrid* grid = formatGrid();
    auto* edit = boundEdit("Name");
    formaty->close();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(source->table(), formaty.get());
    formaty->open();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(edit->text(), "A3");
}

// ---------------------------------------------------------------------------
// Grid: editing in place

TEST_F(DataAware, TypingIntoTheGridWithoutAutoEditChangesNothing) {
    // With auto-edit off, keys neither put the table in Edit nor open a cell editor, so nothing
    // changes in the cell or in the file.
    source->setAutoEdit(false);
    DBGrid* grid = formatGrid();
    showWindow();
    grid->setFocus();
    clickRow(*grid, 1);
    typeText(grid, "B5");
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->cellEditor(), nullptr);
    EXPECT_EQ(formaty->state(), Table::State::Browse);
    EXPECT_EQ(cell(*grid, 1, 0), "A4");
    EXPECT_EQ(storedFormats(), QStringList({"A3=8", "A4=16", "A5=32"}));
}

// With auto-edit off, the table must be put in Edit by code before typing opens a cell editor.
// Enter then writes the field but stores nothing; cancel brings back A4 and post stores B5.
TEST_F(DataAware, GridEditIsStoredByPostAndDroppedByCancel) {
    source->setAutoEdit(false);
    DBGrid* grid = formatGrid();
    showWindow();
    grid->setFocus();
    clickRow(*grid, 1);

    formaty->edit();
    typeText(grid, "B5");
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(formaty->fieldByName("Name").asString(), "B5");
    formaty->cancel();
    EXPECT_EQ(cell(*grid, 1, 0), "A4");

    formaty->edit();
    // The focus is given back to the grid so the first key of the second round opens a new cell
    // editor.
    grid->setFocus();
    typeText(grid, "B5");
    pressKey(grid, Qt::Key_Return);
    formaty->post();
    EXPECT_EQ(storedFormats(), QStringList({"A3=8", "B5=16", "A5=32"}));
}

// Auto-edit is on by default. Typing in A3's Ratio cell puts the table in Edit and opens the
// editor with the typed key replacing the old text, so after Enter and post the file holds A3=4
// instead of A3=8.
TEST_F(DataAware, GridWithAutoEditStartsEditingOnTheFirstKey) {
    DBGrid* grid = formatGrid();
    showWindow();
    grid->setFocus();
    clickRow(*grid, 0, 1);
    typeText(grid, "4");
    EXPECT_EQ(formaty->state(), Table::State::Edit);
    ASSERT_NE(grid->cellEditor(), nullptr);
    pressKey(grid, Qt::Key_Return);
    formaty->post();
    EXPECT_EQ(storedFormats(), QStringList({"A3=4", "A4=16", "A5=32"}));
}

// Inserting from the grid is the form's choice: off, Insert and Down on the
// last row add nothing; on, they insert and append through the table, whose
// insert handlers run.
TEST_F(DataAware, GridInsertsAndAppendsOnlyWhenAllowed) {
    // Counts every insert the table makes and fills Ratio with 1, which is why C4 is stored as
    // C4=1.
    int inserts = 0;
    formaty->afterInsert = [&inserts](Table& t) {
        ++inserts;
        t.fieldByName("Ratio").setAsFloat(1);
    };
    DBGrid* grid = formatGrid();
    showWindow();
    grid->setFocus();
    // Row 2 is the last row, so Down would append if inserting were allowed; with the default of
    // off, Down and Insert leave the table in Browse and the handler uncalled.
    clickRow(*grid, 2);
    pressKey(grid, Qt::Key_Down);
    pressKey(grid, Qt::Key_Insert);
    EXPECT_EQ(formaty->state(), Table::State::Browse);
    EXPECT_EQ(inserts, 0);

    grid->setAllowInsert(true);
    // Down on the last row now appends: a fourth row, current at row 3 (insert number 1).
    pressKey(grid, Qt::Key_Down);
    ASSERT_EQ(formaty->state(), Table::State::Insert);
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    pressKey(grid, Qt::Key_Down); // untouched: no second row
    EXPECT_EQ(grid->model()->rowCount(), 4);
    typeText(grid, "C4");
    pressKey(grid, Qt::Key_Return);
    // Enter wrote C4 into the new row, and Down posts it, then appends another new row (insert
    // number 2).
    pressKey(grid, Qt::Key_Down);
    EXPECT_EQ(storedFormats(), QStringList({"A3=8", "A4=16", "A5=32", "C4=1"}));
    // Moving up off that untouched appended row drops it, bringing the grid from 5 rows back to 4.
    pressKey(grid, Qt::Key_Up); // the untouched new row goes again
    EXPECT_EQ(grid->model()->rowCount(), 4);
    clickRow(*grid, 0);
    // Insert on row 0 inserts there (insert number 3), giving the count of 3 checked below.
    pressKey(grid, Qt::Key_Insert);
    ASSERT_EQ(formaty->state(), Table::State::Insert);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(inserts, 3);
    formaty->cancel();
    // Once read-only, the grid ignores Insert and the table stays in Browse.
    grid->setReadOnly(true);
    pressKey(grid, Qt::Key_Insert);
    EXPECT_EQ(formaty->state(), Table::State::Browse);
}

// The Name field holds 6 characters, so of ten typed keys the cell editor keeps only the first
// six, "ABCDEF".
TEST_F(DataAware, AlphaCellTakesNoMoreThanItsFieldSize) {
    DBGrid* grid = formatGrid();
    showWindow();
    grid->setFocus();
    clickRow(*grid, 0);
    typeText(grid, "ABCDEFGHIJ");
    auto* editor = qobject_cast<QLineEdit*>(grid->cellEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "ABCDEF");
}

// Read-only grid: neither typing nor a double-click opens a cell editor or leaves Browse.
TEST_F(DataAware, ReadOnlyGridOpensNoEditor) {
    DBGrid* grid = formatGrid(true);
    showWindow();
    grid->setFocus();
    clickRow(*grid, 0);
    typeText(grid, "X");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(0, 0)).center());
    EXPECT_EQ(grid->cellEditor(), nullptr);
    EXPECT_EQ(formaty->state(), Table::State::Browse);
}

// "x" in the Ratio cell is refused when Enter hands it over: the conversion error is shown once,
// and the field and the cell keep 8.
TEST_F(DataAware, BadNumberInACellIsShownAndNotWritten) {
    DBGrid* grid = formatGrid();
    showWindow();
    grid->setFocus();
    clickRow(*grid, 0, 1);
    typeText(grid, "x");
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(shownTexts(), QStringList({"'x' is not a valid floating point value"}));
    EXPECT_EQ(formaty->fieldByName("Ratio").asString(), "8");
    EXPECT_EQ(cell(*grid, 0, 1), "8");
}

// Clicking another row while the editor holds "x" shows the error and stops the move: the cursor
// stays on record 1 and the current index on row 0.
TEST_F(DataAware, BadNumberLeftInACellStopsTheMove) {
    DBGrid* grid = formatGrid();
    showWindow();
    grid->setFocus();
    clickRow(*grid, 0, 1);
    typeText(grid, "x");
    clickRow(*grid, 2, 1);
    EXPECT_EQ(shownTexts(), QStringList({"'x' is not a valid floating point value"}));
    EXPECT_EQ(formaty->recNo(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

// ---------------------------------------------------------------------------
// Grid: keys and the delete confirmation

struct DeleteCase {
    // Used as the test's name suffix.
    const char* name;
    // Passed to formatGrid.
    bool readOnly;
    // Passed to setConfirmDelete.
    bool confirm;
    // The answer queued for the delete question, if one is asked.
    Answer answer;
    // The record count expected after Ctrl+Delete.
    int rowsLeft;
    // How many boxes are expected.
    int questions;
};

// Adds the delete cases to the fixture, so each case gets fresh seeded tables.
class GridDelete : public DataAware, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(GridDelete, CtrlDeleteAsksThenDeletesTheCurrentRow) {
    const DeleteCase& c = GetParam();
    DBGrid* grid = formatGrid(c.readOnly);
    grid->setConfirmDelete(c.confirm);
    showWindow();
    grid->setFocus();
    // Row 1 is A4, the row a successful delete removes.
    clickRow(*grid, 1);
    tv::ui::pushTestAnswer(c.answer);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(formaty->recordCount(), c.rowsLeft);
    ASSERT_EQ(tv::ui::shownMessages().size(), c.questions);
    if (c.questions) {
        const tv::ui::ShownMessage& question = tv::ui::shownMessages().first();
        EXPECT_EQ(question.text, QString::fromUtf8("Usunąć rekord?"));
        EXPECT_EQ(question.buttons, tv::ui::Buttons::YesNo);
    }
    // Only deleting cases leave 2 rows; A5 then moves up into row 1.
    if (c.rowsLeft == 2) {
        EXPECT_EQ(storedFormats(), QStringList({"A3=8", "A5=32"}));
        EXPECT_EQ(cell(*grid, 1, 0), "A5");
    }
}

// Yes deletes after one question; No keeps all three rows after one question; without confirmation
// the row goes with no question, even though No was queued; read-only asks nothing and deletes
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, GridDelete,
                         ::testing::Values(DeleteCase{"Yes", false, true, Answer::Yes, 2, 1},
                                           DeleteCase{"No", false, true, Answer::No, 3, 1},
                                           DeleteCase{"NoConfirmation", false, false, Answer::No, 2, 0},
                                           DeleteCase{"ReadOnly", true, true, Answer::Yes, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// On an empty table Ctrl+Delete has no row to delete and shows no box.
TEST_F(DataAware, CtrlDeleteOnAnEmptyTableAsksNothing) {
    formaty->emptyTable();
    DBGrid* grid = formatGrid();
    showWindow();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(tv::ui::shownMessages().isEmpty());
}

// A form's key handler, installed as an event filter on the grid: Enter posts
// the row being edited, as the forms' "confirm" commands do.
class PostOnEnter : public QObject {
public:
    // Holds a table it does not own; the table must outlive the filter.
    explicit PostOnEnter(Table* table) : m_table(table) {}
    // Every key press the filter saw, in order.
    QList<int> keys;

protected:
    // Filters only key presses. It records each key, posts on Return unless the table is in
    // Browse, and lets every key but F5 go on to the grid.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        keys << key;
        if (key == Qt::Key_Return && m_table->state() != Table::State::Browse) m_table->post();
        return key == Qt::Key_F5; // a key the form consumes
    }

private:
    Table* m_table;
};

// Down on the last row adds nothing, since inserting is off by default. "C6" then opens a cell
// editor on A5's Name. The recorded keys show that keys typed into the cell editor also reach the
// grid's filter, including F5, which the filter consumes.
TEST_F(DataAware, KeysReachTheFormAlsoFromTheCellEditor) {
    DBGrid* grid = formatGrid();
    PostOnEnter handler(formaty.get());
    grid->installEventFilter(&handler);
    showWindow();
    grid->setFocus();
    clickRow(*grid, 2);
    pressKey(grid, Qt::Key_Down);
    typeText(grid, "C6");
    ASSERT_NE(grid->cellEditor(), nullptr);
    pressKey(grid, Qt::Key_F5);
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(handler.keys, QList<int>({Qt::Key_Down, Qt::Key_C, Qt::Key_6, Qt::Key_F5, Qt::Key_Return}));
    // The post the form made on Enter stored what was in the editor.
    EXPECT_EQ(formaty->state(), Table::State::Browse);
    // Enter's post stored C6 over A5 with its ratio 32 kept, and closed the editor.
    EXPECT_EQ(storedFormats(), QStringList({"A3=8", "A4=16", "C6=32"}));
    EXPECT_EQ(grid->cellEditor(), nullptr);
}

// A box is a window of its own: it takes the focus from the cell editor, and
// the editor hands its text over again as it loses the focus. A text the
// form's own post has just refused is told about once, not once more by the
// editor losing the focus to that very box.
TEST_F(DataAware, BadNumberRefusedByTheFormsPostIsToldOnce) {
    DBGrid* grid = formatGrid();
    // Runs the post through runShowingErrors, so a refused post shows its error in a box, and
    // consumes Return so the grid does not act on it too.
    struct PostShowingErrors : QObject {
        Table* table = nullptr;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
                tv::ui::runShowingErrors([this] { table->post(); });
                return true;
            }
            return false;
        }
    } handler;
    handler.table = formaty.get();
    grid->installEventFilter(&handler);
    QWidget box;
    box.resize(200, 80);
    // Each box shows a real separate window and waits until it is active, so the cell editor loses
    // the focus while the box is up, as with a real box.
    tv::ui::setAnswerer([&box](const tv::ui::ShownMessage&) {
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        QApplication::processEvents();
        box.hide();
        return Answer::Ok;
    });
    showWindow();
    grid->setFocus();
    clickRow(*grid, 0, 1);
    typeText(grid, "x");
    ASSERT_NE(grid->cellEditor(), nullptr);
    pressKey(grid, Qt::Key_Return);
    // The refused "x" is shown exactly once and nothing reaches the file.
    EXPECT_EQ(shownTexts(), QStringList({"'x' is not a valid floating point value"}));
    EXPECT_EQ(storedFormats(), QStringList({"A3=8", "A4=16", "A5=32"}));
}

// ---------------------------------------------------------------------------
// Grid over many rows

TEST_F(DataAware, GridOverManyRowsReadsOnlyTheRowsItShows) {
    Table papkol("parts.db");
    papkol.open();
    // The 20,000 appends run in one transaction.
    tv::Database::instance().transaction([&] {
        for (int i = 1; i <= 20000; ++i) {
            papkol.append();
            papkol.fieldByName("Code").setAsString("A4");
            papkol.fieldByName("Qty").setAsInteger(i);
            papkol.fieldByName("Cost").setAsString("1,5");
            papkol.post();
        }
    });
    papkol.first();
    tv::ui::DataSource lines(&papkol);
    auto* grid = add(new DBGrid);
    grid->setDataSource(&lines);
    grid->setColumns({{"Code", "Format"}, {"Qty", "Ilość arkuszy"}, {"Cost", "Koszt"}});
    // Read-only, so clicks and keys open no cell editor.
    grid->setReadOnly(true);
    showWindow();
    EXPECT_EQ(grid->model()->rowCount(), 20000);
    papkol.last();
    // Lets the view handle the move to the last row before it is checked and clicked.
    QApplication::processEvents();
    EXPECT_EQ(grid->currentIndex().row(), 19999);
    EXPECT_EQ(cell(*grid, 19999, 1), "20000");
    // Cost was set from "1,5" and shows as "1,50".
    EXPECT_EQ(cell(*grid, 19998, 2), "1,50");
    clickRow(*grid, 19995);
    // Grid row 19995 is record 19996, since recNo is 1-based.
    EXPECT_EQ(papkol.recNo(), 19996);
    // The model must have read under 200 of the 20,000 rows to show the first screen, the last one
    // and the click.
    EXPECT_LT(grid->gridModel()->rowsRead(), 200);
}

// ---------------------------------------------------------------------------
// Navigator

TEST_F(DataAware, NavigatorShowsTheChosenButtonsWithTheirHints) {
    auto* navigator = add(new DBNavigator);
    navigator->setDataSource(source);
    // Buttons show in the order given; Insert and Delete, left out, stay hidden.
    navigator->setVisibleButtons({Button::First, Button::Prior, Button::Next, Button::Last, Button::Edit,
                                  Button::Post, Button::Cancel, Button::Refresh});
    const QStringList hints = {"Pierwsza pozycja", "Poprzednia pozycja", "Następna pozycja",
                               "Ostatnia pozycja", "Modyfikuj pozycję",  "Potwierdź zmianę",
                               "Anuluj zmianę",    "Odśwież dane"};
    // Hints are matched to the visible buttons by position, as the loop below checks.
    navigator->setHints(hints);
    showWindow();
    const QVector<Button> shown = navigator->visibleButtons();
    ASSERT_EQ(shown.size(), 8);
    EXPECT_FALSE(navigator->button(Button::Insert)->isVisible());
    EXPECT_FALSE(navigator->button(Button::Delete)->isVisible());
    for (int i = 0; i < shown.size(); ++i) {
        QToolButton* button = navigator->button(shown[i]);
        EXPECT_EQ(button->toolTip(), hints[i]);
        // No button takes the focus, so a click leaves it in the edit being typed into.
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(button->icon().isNull());
    }
    // Edit comes after Last in the list and is laid out to its right.
    const int left = navigator->button(Button::Last)->geometry().left();
    EXPECT_GT(navigator->button(Button::Edit)->geometry().left(), left);
}

TEST_F(DataAware, NavigatorMovesTheCursorAndKeepsItsButtonsFitting) {
    auto* navigator = add(new DBNavigator);
    navigator->setDataSource(source);
    showWindow();
    auto enabled = [&](Button b) { return navigator->button(b)->isEnabled(); };
    // At the first record in Browse, First and Prior are disabled, Next is enabled, and Post and
    // Cancel are off with nothing to store.
    EXPECT_FALSE(enabled(Button::First));
    EXPECT_FALSE(enabled(Button::Prior));
    EXPECT_TRUE(enabled(Button::Next));
    EXPECT_FALSE(enabled(Button::Post));
    EXPECT_FALSE(enabled(Button::Cancel));

    QTest::mouseClick(navigator->button(Button::Next), Qt::LeftButton);
    EXPECT_EQ(formaty->recNo(), 2);
    QTest::mouseClick(navigator->button(Button::Last), Qt::LeftButton);
    EXPECT_EQ(formaty->recNo(), 3);
    // On the last record, Next and Last are disabled.
    EXPECT_FALSE(enabled(Button::Next));
    EXPECT_FALSE(enabled(Button::Last));
    QTest::mouseClick(navigator->button(Button::Prior), Qt::LeftButton);
    EXPECT_EQ(formaty->recNo(), 2);
    QTest::mouseClick(navigator->button(Button::First), Qt::LeftButton);
    EXPECT_EQ(formaty->recNo(), 1);

    // In Edit, Post and Cancel turn on and Edit turns off.
    QTest::mouseClick(navigator->button(Button::Edit), Qt::LeftButton);
    EXPECT_EQ(formaty->state(), Table::State::Edit);
    EXPECT_TRUE(enabled(Button::Post));
    EXPECT_TRUE(enabled(Button::Cancel));
    EXPECT_FALSE(enabled(Button::Edit));
}

TEST_F(DataAware, NavigatorPostsAndCancelsWhatTheEditsHold) {
    // Auto-edit off: typing counts only after the navigator's Edit.
    source->setAutoEdit(false);
    auto* name = boundEdit("Name");
    auto* navigator = add(new DBNavigator);
    navigator->setDataSource(source);
    showWindow();
    name->setFocus();

    QTest::mouseClick(navigator->button(Button::Edit), Qt::LeftButton);
    name->selectAll();
    QTest::keyClicks(name, "B4");
    // The click did not take the focus, so the edit still holds its pending text when Cancel gives
    // back A3.
    EXPECT_TRUE(name->hasFocus()); // the buttons never take the focus
    QTest::mouseClick(navigator->button(Button::Cancel), Qt::LeftButton);
    EXPECT_EQ(name->text(), "A3");

    QTest::mouseClick(navigator->button(Button::Edit), Qt::LeftButton);
    name->selectAll();
    QTest::keyClicks(name, "B4");
    // Post writes the edit's pending B4 before storing, replacing A3 in the file.
    QTest::mouseClick(navigator->button(Button::Post), Qt::LeftButton);
    EXPECT_EQ(formaty->state(), Table::State::Browse);
    EXPECT_EQ(storedFormats(), QStringList({"B4=8", "A4=16", "A5=32"}));
}

TEST_F(DataAware, NavigatorInsertsAndDeletesAfterTheQuestion) {
    auto* navigator = add(new DBNavigator);
    navigator->setDataSource(source);
    showWindow();
    formaty->last();
    // The first delete is refused and keeps 3 records; the second, answered Yes, leaves 2. Both
    // ask the same question.
    tv::ui::pushTestAnswer(Answer::No);
    navigator->click(Button::Delete);
    EXPECT_EQ(formaty->recordCount(), 3);
    tv::ui::pushTestAnswer(Answer::Yes);
    navigator->click(Button::Delete);
    EXPECT_EQ(formaty->recordCount(), 2);
    EXPECT_EQ(shownTexts(), QStringList({"Usunąć rekord?", "Usunąć rekord?"}));

    // Insert puts the table in Insert; Post stores the row set by code, bringing the count back to
    // 3.
    navigator->click(Button::Insert);
    EXPECT_EQ(formaty->state(), Table::State::Insert);
    formaty->fieldByName("Name").setAsString("B2");
    formaty->fieldByName("Ratio").setAsFloat(4);
    navigator->click(Button::Post);
    EXPECT_EQ(formaty->recordCount(), 3);
    EXPECT_TRUE(storedFormats().contains("B2=4"));
}

TEST_F(DataAware, NavigatorShowsAFailedPostAndKeepsTheRow) {
    // Ratio edit with auto-edit on, so the typed keys put the row in Edit.
    auto* price = boundEdit("Ratio");
    auto* navigator = add(new DBNavigator);
    navigator->setDataSource(source);
    showWindow();
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "abc");
    QSignalSpy clicked(navigator, &DBNavigator::clicked);
    // The pending "abc" fails to convert on Post: the error is shown, the row stays in Edit, the
    // edit keeps its text and clicked is not emitted.
    navigator->click(Button::Post);
    EXPECT_EQ(shownTexts(), QStringList({"'abc' is not a valid floating point value"}));
    EXPECT_EQ(formaty->state(), Table::State::Edit);
    EXPECT_EQ(price->text(), "abc");
    EXPECT_EQ(clicked.count(), 0);
}

// ---------------------------------------------------------------------------
// Data-aware edit and text

TEST_F(DataAware, EditShowsTheCurrentRowAndReportsEachChange) {
    // Not shown and with no parent; an edit follows its source without a window.
    tv::ui::DBEdit edit;
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    edit.setDataSource(source);
    edit.setDataField("Ratio");
    EXPECT_EQ(edit.text(), "8");
    formaty->next();
    EXPECT_EQ(edit.text(), "16");
    formaty->refresh();
    formaty->edit();
    formaty->cancel();
    // refresh, edit and cancel set the same "16" again, which textChanged does not report.
    EXPECT_EQ(changes.count(), 2); // "8", then "16"; the same text again is no change
    // A closed table leaves the edit empty.
    formaty->close();
    EXPECT_EQ(edit.text(), "");
}

// A text label updates as soon as code writes the field, before any post.
TEST_F(DataAware, TextLabelFollowsTheRow) {
    tv::ui::DBText label;
    label.setDataSource(source);
    label.setDataField("Name");
    EXPECT_EQ(label.text(), "A3");
    formaty->last();
    EXPECT_EQ(label.text(), "A5");
    formaty->edit();
    formaty->fieldByName("Name").setAsString("A6");
    EXPECT_EQ(label.text(), "A6");
}

// The edit, the text and the combo box follow their source through one field
// link: each shows the current row's field through every change of it.
TEST_F(DataAware, EveryFieldControlFollowsItsSourceAlike) {
    // One entry per control: a binder that sets source and field, and a getter for the shown text,
    // so the loop runs the same steps over each.
    struct Control {
        const char* name;
        std::function<void(tv::ui::DataSource*, const char*)> bind;
        std::function<QString()> shown;
    };
    auto* edit = add(new tv::ui::DBEdit);
    auto* text = add(new tv::ui::DBText);
    auto* combo = add(new tv::ui::DBComboBox);
    const Control controls[] = {
        {"DBEdit",
         [edit](tv::ui::DataSource* s, const char* f) {
             edit->setDataSource(s);
             edit->setDataField(f);
         },
         [edit] { return edit->text(); }},
        {"DBText",
         [text](tv::ui::DataSource* s, const char* f) {
             text->setDataSource(s);
             text->setDataField(f);
         },
         [text] { return text->text(); }},
        {"DBComboBox",
         [combo](tv::ui::DataSource* s, const char* f) {
             combo->setDataSource(s);
             combo->setDataField(f);
         },
         [combo] { return combo->text(); }},
    };
    // A second table over the same file with its own source, owned by the window.
    Table other("numbered.db");
    other.open();
    auto* otherSource = new tv::ui::DataSource(&other, &window);
    for (const Control& c : controls) {
        // Each control starts with the fixture's table on its first row, since the previous round
        // left it further on.
        formaty->first();
        c.bind(source, "Name");
        EXPECT_EQ(c.shown(), "A3") << c.name;
        formaty->next();
        EXPECT_EQ(c.shown(), "A4") << c.name << ": another row";
        formaty->edit();
        formaty->fieldByName("Name").setAsString("B4");
        EXPECT_EQ(c.shown(), "B4") << c.name << ": a field written by code";
        formaty->cancel();
        EXPECT_EQ(c.shown(), "A4") << c.name << ": the row cancelled";
        c.bind(source, "Ratio");
        EXPECT_EQ(c.shown(), "16") << c.name << ": another field";
        other.last();
        c.bind(otherSource, "Name");
        EXPECT_EQ(c.shown(), "A5") << c.name << ": another source";
        // Bound to the other source, the control must ignore moves of the fixture's table and keep
        // A5.
        formaty->next();
        EXPECT_EQ(c.shown(), "A5") << c.name << ": the old source no longer heard";
        other.close();
        EXPECT_EQ(c.shown(), "") << c.name << ": its table closed";
        // Reopened so the next control finds the other table open.
        other.open();
        // A null source leaves the control showing nothing.
        c.bind(nullptr, "Name");
        EXPECT_EQ(c.shown(), "") << c.name << ": no source";
    }
    // No step for any of the three controls showed a box.
    EXPECT_TRUE(shownTexts().isEmpty());
}

// With auto-edit off, typed keys, Backspace and text put in by code are all undone, keeping A3 in
// Browse. After edit() typing appends, leaving "A3X" pending, not yet in the field.
TEST_F(DataAware, TypingWithoutAutoEditChangesNothingUntilEdit) {
    source->setAutoEdit(false);
    auto* name = boundEdit("Name");
    showWindow();
    name->setFocus();
    QTest::keyClicks(name, "X");
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), "A3");
    EXPECT_EQ(formaty->state(), Table::State::Browse);
    name->insert("Y"); // text put in another way than by keys
    EXPECT_EQ(name->text(), "A3");

    formaty->edit();
    QTest::keyClicks(name, "X");
    EXPECT_EQ(name->text(), "A3X");
    EXPECT_TRUE(name->isPending());
}

TEST_F(DataAware, TypingWithAutoEditStartsEditing) {
    auto* name = boundEdit("Name");
    showWindow();
    name->setFocus();
    // Moves the cursor to the end without selecting, so "+" appends instead of replacing.
    name->end(false);
    QTest::keyClicks(name, "+");
    EXPECT_EQ(formaty->state(), Table::State::Edit);
    EXPECT_EQ(name->text(), "A3+");
}

// The typed text stays in the edit while typing. The table's own post takes it first, so the file
// holds B0 and the edit no longer has anything pending.
TEST_F(DataAware, PostByTheFormsOwnCommandStoresThePendingText) {
    auto* name = boundEdit("Name");
    showWindow();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "B0");
    EXPECT_EQ(formaty->fieldByName("Name").asString(), "A3"); // not written while typing
    formaty->post();
    EXPECT_EQ(storedFormats(), QStringList({"B0=8", "A4=16", "A5=32"}));
    EXPECT_FALSE(name->isPending());
}

// Moving the cursor posts the edit's pending B0 before the edit shows the next row's A4.
TEST_F(DataAware, MovingTheCursorPostsThePendingText) {
    auto* name = boundEdit("Name");
    showWindow();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "B0");
    formaty->next();
    EXPECT_EQ(name->text(), "A4");
    EXPECT_EQ(storedFormats(), QStringList({"B0=8", "A4=16", "A5=32"}));
}

// "0,5" uses a comma decimal. Losing the focus writes it into the field as 0.5 but does not post,
// so the file keeps A3=8 and the row stays in Edit.
TEST_F(DataAware, LeavingTheEditWritesTheField) {
    auto* price = boundEdit("Ratio");
    auto* other = add(new QLineEdit);
    showWindow();
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "0,5");
    other->setFocus();
    EXPECT_EQ(formaty->fieldByName("Ratio").asFloat(), 0.5);
    EXPECT_EQ(formaty->state(), Table::State::Edit); // written, not posted
    EXPECT_EQ(storedFormats().first(), "A3=8");
}

// "1,2,3" is not a number: leaving shows the error once and the focus goes back to the edit, which
// the loop waits up to about a second for. The text stays and the field keeps 8.
TEST_F(DataAware, LeavingWithABadNumberKeepsTheFocusAndTheText) {
    auto* price = boundEdit("Ratio");
    auto* other = add(new QLineEdit);
    showWindow();
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, "1,2,3");
    other->setFocus();
    EXPECT_EQ(shownTexts(), QStringList({"'1,2,3' is not a valid floating point value"}));
    for (int i = 0; i < 100 && !price->hasFocus(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(price->hasFocus());
    EXPECT_EQ(price->text(), "1,2,3");
    EXPECT_EQ(formaty->fieldByName("Ratio").asFloat(), 8);
    // The post cannot store it either; the row stays pending.
    EXPECT_THROW(formaty->post(), tv::EConvertError);
    EXPECT_EQ(formaty->state(), Table::State::Edit);
}

// Escape drops what was typed, gives back A3 and leaves nothing pending.
TEST_F(DataAware, EscapeGivesBackTheFieldText) {
    auto* name = boundEdit("Name");
    showWindow();
    name->setFocus();
    QTest::keyClicks(name, "Q");
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(name->text(), "A3");
    EXPECT_FALSE(name->isPending());
}

// An alpha field holds code page 1250 text: a character outside it never
// reaches the screen, typed or pasted, so what is stored is what was shown.
// The grid's cell editor keeps to the same characters.
TEST_F(DataAware, AlphaEditsAndCellsTakeOnlyWhatCodePage1250Holds) {
    // Uses tvtest::typeText, not the local helper, so characters beyond Latin-1 reach the widgets
    // intact.
    auto* name = boundEdit("Name");
    DBGrid* grid = formatGrid();
    showWindow();
    name->setFocus();
    name->selectAll();
    tvtest::typeText(name, QString::fromUtf8("ΩŻ€"));
    // The first typed character is dropped and the other two kept.
    EXPECT_EQ(name->text(), QString::fromUtf8("Ż€"));
    name->insert(QString::fromUtf8("a\u4E2Db")); // pasted
    EXPECT_EQ(name->text(), QString::fromUtf8("Ż€ab"));
    // The pasted middle character is dropped, and the cursor ends after the four kept characters.
    EXPECT_EQ(name->cursorPosition(), 4);
    formaty->post();
    EXPECT_EQ(storedFormats().first(), QString::fromUtf8("Ż€ab=8"));

    grid->setFocus();
    clickRow(*grid, 1);
    // The first key typed into the grid opens the cell editor with the character it can hold.
    tvtest::typeText(grid->viewport(), QString::fromUtf8("łΩ"));
    auto* editor = qobject_cast<QLineEdit*>(grid->cellEditor());
    ASSERT_NE(editor, nullptr);
    tvtest::typeText(editor, QString::fromUtf8("Ωó"));
    // Within the cell editor the same rule drops the character outside the code page and keeps ó.
    EXPECT_EQ(editor->text(), QString::fromUtf8("łó"));
}

TEST_F(DataAware, EditLimitsAlphaFieldsToTheirSizeAndKeepsAutoIncrementsReadOnly) {
    auto* name = boundEdit("Name");
    auto* number = boundEdit("Nr");
    showWindow();
    // The Name field size of 6 becomes the edit's maximum length.
    EXPECT_EQ(name->maxLength(), 6);
    const QString nr = number->text();
    number->setFocus();
    // The autoincrement field's edit is read-only: the key changes nothing and starts no edit.
    QTest::keyClicks(number, "9");
    EXPECT_EQ(number->text(), nr);
    EXPECT_EQ(formaty->state(), Table::State::Browse);
}

TEST_F(DataAware, ReadOnlyEditNeverStartsEditing) {
    auto* name = boundEdit("Name");
    // A read-only edit ignores keys even with auto-edit on, so the table stays in Browse.
    name->setReadOnly(true);
    showWindow();
    name->setFocus();
    QTest::keyClicks(name, "Z");
    EXPECT_EQ(name->text(), "A3");
    EXPECT_EQ(formaty->state(), Table::State::Browse);
}

// ---------------------------------------------------------------------------
// Lookup combo box

class Lookup : public DataAware {
protected:
    // Fills the pick list with three names (its Nr values come from the table), returns it to its
    // first row and binds the box to it. The box shows Name and reports Nr as its key.
    void SetUp() override {
        DataAware::SetUp();
        rodzpap = std::make_unique<Table>("picklist.db");
        rodzpap->open();
        for (const char* name : {"Kreda", "Offset", "Karton"}) {
            rodzpap->append();
            rodzpap->fieldByName("Name").setAsString(name);
            rodzpap->post();
        }
        rodzpap->first();
        // Not parented to the window; the fixture member owns it.
        kinds = std::make_unique<tv::ui::DataSource>(rodzpap.get());
        box = add(new tv::ui::DBLookupComboBox);
        box->setListSource(kinds.get());
        box->setListField("Name");
        box->setKeyField("Nr");
    }

    // The key of the list table's current row, to compare with the box's key value.
    int currentNr() { return rodzpap->fieldByName("Nr").asInteger(); }

    // Derived members are destroyed before the base fixture's window, so this table and the list
    // source go before the box.
    std::unique_ptr<Table> rodzpap;
    std::unique_ptr<tv::ui::DataSource> kinds;
    tv::ui::DBLookupComboBox* box = nullptr;
};

// The items follow the list table's order, but nothing is chosen at first: empty text and a null
// key.
TEST_F(Lookup, FillsFromTheListTableAndShowsNothingAtFirst) {
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "Kreda");
    EXPECT_EQ(box->itemText(2), "Karton");
    EXPECT_EQ(box->text(), "");
    EXPECT_TRUE(box->keyValue().isNull());
}

// Down on the closed box moves from Kreda to Offset, moves the list table to record 2, reports
// that row's Nr as the key and emits closeUp once.
TEST_F(Lookup, ChoosingMovesTheListTableAndClosesUpOnce) {
    QSignalSpy closeUps(box, &tv::ui::DBLookupComboBox::closeUp);
    box->setText("Kreda");
    showWindow();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->text(), "Offset");
    EXPECT_EQ(rodzpap->recNo(), 2);
    EXPECT_EQ(box->keyValue().toInt(), currentNr());
    EXPECT_EQ(closeUps.count(), 1);
}

// Return on the open list picks Karton, moves the list table to it and emits closeUp once.
TEST_F(Lookup, ChoosingFromTheOpenListMovesTheListTable) {
    QSignalSpy closeUps(box, &tv::ui::DBLookupComboBox::closeUp);
    showWindow();
    box->showPopup();
    QAbstractItemView* list = box->view();
    list->setCurrentIndex(list->model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(box->text(), "Karton");
    EXPECT_EQ(rodzpap->fieldByName("Name").asString(), "Karton");
    EXPECT_EQ(closeUps.count(), 1);
}

// Code setting the text moves no table (the list stays on record 1) and emits neither closeUp nor
// activated. An unknown name clears the box, a key value picks the matching item, and an empty
// text clears it.
TEST_F(Lookup, CodeSettingTheTextEmitsNothingAndMovesNothing) {
    QSignalSpy closeUps(box, &tv::ui::DBLookupComboBox::closeUp);
    QSignalSpy activated(box, &QComboBox::activated);
    box->setText("Karton");
    EXPECT_EQ(box->text(), "Karton");
    EXPECT_EQ(rodzpap->recNo(), 1);
    box->setText("Brak");
    EXPECT_EQ(box->text(), "");
    box->setKeyValue(2);
    EXPECT_EQ(box->text(), "Offset");
    box->setText("");
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(closeUps.count(), 0);
    EXPECT_EQ(activated.count(), 0);
}

// A posted append refills the box with the new name last and keeps Offset shown; removing the
// first row refills it again, still on Offset. Neither refill emits closeUp.
TEST_F(Lookup, RefillsWhenTheListTableChangesAndKeepsTheShownItem) {
    box->setText("Offset");
    QSignalSpy closeUps(box, &tv::ui::DBLookupComboBox::closeUp);
    rodzpap->append();
    rodzpap->fieldByName("Name").setAsString("Bibuła");
    rodzpap->post();
    EXPECT_EQ(box->count(), 4);
    EXPECT_EQ(box->itemText(3), QString::fromUtf8("Bibuła"));
    EXPECT_EQ(box->text(), "Offset");
    rodzpap->first();
    rodzpap->remove();
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->text(), "Offset");
    EXPECT_EQ(closeUps.count(), 0);
}

} // namespace
