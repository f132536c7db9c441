/*
 * Google Test cases for the tv::ui form layer: the enter, exit, change, click and key-down hooks
 * on Qt widgets, the translation of Qt keys to virtual-key codes, handler errors and message
 * boxes, the file dialog and the program locale. The Form helper builds a shown, active window
 * whose hooks each append a line to a log, and most tests compare that log after driving the
 * widgets with QTest. Tests that set process-wide state reset it before they end, so later tests
 * start clean: the message answerer, the change probe and the default locale.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "support/printers.h"
#include "support/typing.h"

using namespace tv::ui;

namespace {

// A small form: two edits, a combo box, a check box and a speed button.
struct Form {
    // Owns every control below as its children, so destroying the Form destroys them all.
    QWidget window;
    QLineEdit* a = new QLineEdit(&window);
    QLineEdit* b = new QLineEdit(&window);
    QComboBox* combo = new QComboBox(&window);
    QCheckBox* check = new QCheckBox(&window);
    SpeedButton* button = new SpeedButton("Zamknij", &window);
    QStringList log;

    Form() {
        auto* layout = new QVBoxLayout(&window);
        // Each pointer is cast to QWidget* because a braced list needs one element type.
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(combo),
                           static_cast<QWidget*>(check), static_cast<QWidget*>(button)})
            layout->addWidget(w);
        // Tests type through combo->lineEdit(), which exists only while the box is editable.
        combo->setEditable(true);
        combo->addItems({"0", "7", "22"});
        onEnter(a, [this] { log << "enter a"; });
        onExit(a, [this] { log << "exit a"; });
        onEnter(b, [this] { log << "enter b"; });
        onChange(a, [this] { log << "change a:" + a->text(); });
        onChange(combo, [this] { log << "change combo:" + combo->currentText(); });
        onClick(check, [this] { log << QString("click %1").arg(check->isChecked()); });
        onClick(button, [this] { log << "button"; });
        // The handler gets the key as a virtual-key code, so it compares against VK_RETURN rather
        // than a Qt key.
        onKeyDown(a, [this](int& key, Qt::KeyboardModifiers) {
            if (key == VK_RETURN) log << "enter key";
        });
        window.show();
        window.activateWindow();
        // The tests send focus and key events only once the window is active; without this wait
        // they could run before focus lands and log nothing.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // What ran after the form came up (the first control is entered on show).
    QStringList since() {
        QStringList l = log;
        // Every "enter a" is removed, not just the one from showing the form, so a test that moves
        // focus back into a cannot see that entry here.
        l.removeAll("enter a");
        return l;
    }
};

} // namespace

TEST(FormLayer, EnterAndExitFollowTheFocusWithinTheForm) {
    Form f;
    f.a->setFocus();
    // Tab moves focus from a to b, so a's exit runs before b's enter.
    QTest::keyClick(f.a, Qt::Key_Tab);
    EXPECT_EQ(f.log, (QStringList{"enter a", "exit a", "enter b"}));
}

// Activating the form again restores focus to b without logging a second "enter b".
TEST(FormLayer, ReactivatingTheFormEntersNothingAgain) {
    Form f;
    QTest::keyClick(f.a, Qt::Key_Tab);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    EXPECT_TRUE(f.b->hasFocus());
    EXPECT_EQ(f.log, (QStringList{"enter a", "exit a", "enter b"}));
}

// Focus stays in a, so a's exit hook never runs and only the click is logged.
TEST(FormLayer, SpeedButtonTakesNoFocusSoExitDoesNotRun) {
    Form f;
    f.a->setFocus();
    f.log.clear();
    QTest::mouseClick(f.button, Qt::LeftButton);
    EXPECT_EQ(f.log, (QStringList{"button"}));
    EXPECT_TRUE(f.a->hasFocus());
}

TEST(FormLayer, EditChangeRunsOnEveryRealChangeByOperatorOrCode) {
    Form f;
    f.a->setText("12");
    f.a->setText("12"); // the same text: nothing
    f.a->setFocus();
    // Typing 5 after "12" gives "125", which is logged as a second change.
    QTest::keyClick(f.a, Qt::Key_5);
    // The first control is entered when the form is shown.
    EXPECT_EQ(f.log, (QStringList{"enter a", "change a:12", "change a:125"}));
}

// Edit text and index set by code log nothing. Only keys typed into the line edit count.
TEST(FormLayer, ComboChangeRunsOnlyForTheOperator) {
    Form f;
    f.combo->setEditText("7");
    f.combo->setCurrentIndex(2);
    EXPECT_TRUE(f.since().isEmpty());
    f.combo->setFocus();
    f.log.clear();
    f.combo->lineEdit()->selectAll();
    // With all text selected, typing 1 replaces it, so the logged text is "1".
    QTest::keyClicks(f.combo->lineEdit(), "1");
    EXPECT_EQ(f.log, (QStringList{"change combo:1"}));
}

TEST(FormLayer, LeavingOrEnterInAComboReportsNoSecondChange) {
    Form f;
    f.combo->setFocus();
    f.log.clear();
    f.combo->lineEdit()->selectAll();
    QTest::keyClicks(f.combo->lineEdit(), "22");
    QTest::keyClick(f.combo->lineEdit(), Qt::Key_Return);
    QTest::keyClick(f.combo->lineEdit(), Qt::Key_Tab);
    // Typing "22" over the selection logs "2" and then "22". Return and Tab confirm and leave the
    // box but log no further change.
    EXPECT_EQ(f.log, (QStringList{"change combo:2", "change combo:22"}));
    // Once the finish is over, a choice from the list counts again.
    QCoreApplication::processEvents();
    f.combo->setFocus();
    // Up from the item "22" picks "7", which counts as a change again.
    QTest::keyClick(f.combo->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(f.log.last(), QString("change combo:7"));
}

// A box filled by code with the text of an item but no current item, as a
// window fills a picker: passing through it by Tab or by the mouse is no
// choice, and leaves its text as it was, also when an item differs from it
// in letter case only.
TEST(FormLayer, PassingThroughAComboRunsNoChangeAndLeavesItsText) {
    // Each text is tried both by Tab and by mouse, four runs in all, each with a fresh Form.
    for (const char* text : {"7", "kowalski"}) {
        for (const bool byMouse : {false, true}) {
            SCOPED_TRACE(std::string(text) + (byMouse ? " mouse" : " Tab"));
            Form f;
            f.combo->addItem("Kowalski");
            // Index -1 leaves the box with text but no current item.
            f.combo->setCurrentIndex(-1);
            f.combo->setEditText(text);
            int probed = 0;
            // The probe is called with each control whose change is examined. Only calls for the
            // combo are counted.
            setChangeProbe([&](QWidget* control) { probed += control == f.combo; });
            f.b->setFocus();
            f.log.clear();
            if (byMouse) {
                QTest::mouseClick(f.combo->lineEdit(), Qt::LeftButton);
                ASSERT_TRUE(f.combo->hasFocus());
                QTest::mouseClick(f.a, Qt::LeftButton);
                ASSERT_TRUE(f.a->hasFocus());
            } else {
                QTest::keyClick(f.b, Qt::Key_Tab);
                ASSERT_TRUE(f.combo->hasFocus());
                QTest::keyClick(f.combo, Qt::Key_Tab);
                ASSERT_FALSE(f.combo->hasFocus());
            }
            // Queued work from leaving the combo runs before the log and text are checked.
            QCoreApplication::processEvents();
            // The probe captures f and probed by reference, so it is removed before they go out of
            // scope.
            setChangeProbe({});
            EXPECT_EQ(f.since(), QStringList());
            EXPECT_EQ(probed, 0);
            EXPECT_EQ(f.combo->currentText(), text);
        }
    }
}

TEST(FormLayer, ChoosingFromTheListIsTheOperatorsChange) {
    Form f;
    f.combo->setFocus();
    f.log.clear();
    // Down from the first item "0" picks "7", and that choice is logged as a change.
    QTest::keyClick(f.combo->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(f.log, (QStringList{"change combo:7"}));
}

TEST(FormLayer, CheckBoxClickRunsOnRealStateChangesFromCodeEvenWhenDisabled) {
    Form f;
    f.check->setEnabled(false);
    // The second setChecked(true) changes nothing and logs nothing. Disabling the box does not
    // stop clicks set by code.
    f.check->setChecked(true);
    f.check->setChecked(true);
    f.check->setChecked(false);
    EXPECT_EQ(f.since(), (QStringList{"click 1", "click 0"}));
}

TEST(FormLayer, KeyDownGivesTheVirtualKeyCode) {
    Form f;
    f.a->setFocus();
    f.log.clear();
    QTest::keyClick(f.a, Qt::Key_Return);
    // Return and keypad Enter both give VK_RETURN. The handler leaves the key alone and focus
    // stays in a.
    QTest::keyClick(f.a, Qt::Key_Enter);
    EXPECT_EQ(f.log, (QStringList{"enter key", "enter key"}));
    EXPECT_TRUE(f.a->hasFocus());
}

// The codes of the keys as the forms compare them.
TEST(VirtualKeys, EachKeyGivesTheCodeOfItsKey) {
    // Shifted punctuation gives the code of its unshifted key, keypad digits and operators have
    // codes of their own, and characters with no key of their own give 0.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::Key_Backspace, {}, 8},
        {Qt::Key_Tab, {}, 9},
        {Qt::Key_Backtab, Qt::ShiftModifier, 9},
        {Qt::Key_Return, {}, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Shift, {}, 16},
        {Qt::Key_Control, {}, 17},
        {Qt::Key_Alt, {}, 18},
        {Qt::Key_Pause, {}, 19},
        {Qt::Key_CapsLock, {}, 20},
        {Qt::Key_Escape, {}, 27},
        {Qt::Key_Space, {}, 32},
        {Qt::Key_PageUp, {}, 33},
        {Qt::Key_PageDown, {}, 34},
        {Qt::Key_End, {}, 35},
        {Qt::Key_Home, Qt::KeypadModifier, 36},
        {Qt::Key_Left, {}, 37},
        {Qt::Key_Up, {}, 38},
        {Qt::Key_Right, {}, 39},
        {Qt::Key_Down, Qt::KeypadModifier, 40},
        {Qt::Key_Insert, {}, 45},
        {Qt::Key_Delete, {}, 46},
        {Qt::Key_0, {}, '0'},
        {Qt::Key_9, {}, '9'},
        {Qt::Key_A, {}, 'A'},
        {Qt::Key_Z, Qt::ShiftModifier, 'Z'},
        {Qt::Key_F1, {}, 112},
        {Qt::Key_F12, {}, 123},
        {Qt::Key_Semicolon, {}, 0xBA},
        {Qt::Key_Colon, Qt::ShiftModifier, 0xBA},
        {Qt::Key_Equal, {}, 0xBB},
        {Qt::Key_Plus, Qt::ShiftModifier, 0xBB},
        {Qt::Key_Comma, {}, 0xBC},
        {Qt::Key_Less, Qt::ShiftModifier, 0xBC},
        {Qt::Key_Minus, {}, 0xBD},
        {Qt::Key_Underscore, Qt::ShiftModifier, 0xBD},
        {Qt::Key_Period, {}, 0xBE},
        {Qt::Key_Greater, Qt::ShiftModifier, 0xBE},
        {Qt::Key_Slash, {}, 0xBF},
        {Qt::Key_Question, Qt::ShiftModifier, 0xBF},
        {Qt::Key_QuoteLeft, {}, 0xC0},
        {Qt::Key_AsciiTilde, Qt::ShiftModifier, 0xC0},
        {Qt::Key_BracketLeft, {}, 0xDB},
        {Qt::Key_Backslash, {}, 0xDC},
        {Qt::Key_BracketRight, {}, 0xDD},
        {Qt::Key_Apostrophe, {}, 0xDE},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, 0xDE},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1'},
        {Qt::Key_NumberSign, Qt::ShiftModifier, '3'},
        {Qt::Key_ParenLeft, Qt::ShiftModifier, '9'},
        {Qt::Key_ParenRight, Qt::ShiftModifier, '0'},
        {Qt::Key_7, Qt::KeypadModifier, 0x67},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 0x6A},
        {Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
        {Qt::Key_Minus, Qt::KeypadModifier, 0x6D},
        {Qt::Key_Comma, Qt::KeypadModifier, 0x6E},
        {Qt::Key_Slash, Qt::KeypadModifier, 0x6F},
        {0x104, {}, 0},           // "Ą"
        {Qt::Key_Oacute, {}, 0},  // "Ó"
        {Qt::Key_section, {}, 0}, // "§"
        {Qt::Key_unknown, {}, 0},
    };
    // On failure the Qt key is printed in hex so the failing row can be found.
    for (const auto& c : cases)
        EXPECT_EQ(virtualKey(c.key, c.modifiers), c.code) << "Qt key 0x" << std::hex << c.key;
}

// Whatever the operator types, no character can pass for a key the forms
// treat as a command.
TEST(VirtualKeys, NoCharacterOfTheCodePageGivesACommandKey) {
    const QString typed = tvtest::codePage1250Printables();
    // The size check keeps the loop from passing vacuously on an empty or short string.
    ASSERT_GT(typed.size(), 200);
    for (const QChar ch : typed) {
        // The helper gives the Qt key and modifiers that would type the character.
        const tvtest::KeyStroke stroke = tvtest::keyStrokeOf(ch);
        const int code = virtualKey(stroke.key, stroke.modifiers);
        // Command keys are Backspace, Tab, Return, Escape, the page, End, Home and arrow keys from
        // VK_PRIOR to VK_DOWN, Insert, Delete and F1 to F24.
        const bool command = code == VK_BACK || code == VK_TAB || code == VK_RETURN || code == VK_ESCAPE ||
                             (code >= VK_PRIOR && code <= VK_DOWN) || code == VK_INSERT ||
                             code == VK_DELETE || (code >= VK_F1 && code < VK_F1 + 24);
        EXPECT_FALSE(command) << QString(ch).toStdString() << " gives " << code;
    }
}

// A handler consumes a key by setting its code to 0; a key that never had a
// code is typed as usual, whatever the handler does with it.
TEST(FormLayer, KeysWithoutACodeReachTheControlAndConsumedKeysDoNot) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* greedy = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(greedy);
    QStringList commands;
    // Only Delete and Insert are recorded and consumed. Every other key passes through unchanged.
    onKeyDown(edit, [&](int& key, Qt::KeyboardModifiers) {
        if (key == VK_DELETE || key == VK_INSERT) {
            commands << QString::number(key);
            key = 0;
        }
    });
    onKeyDown(greedy, [](int& key, Qt::KeyboardModifiers) { key = 0; });
    // The handler is registered on the edit itself, so its parent window reports none.
    EXPECT_TRUE(hasKeyDownHandler(edit));
    EXPECT_FALSE(hasKeyDownHandler(&window));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const QString typed =
        QStringLiteral("Ulotki A5. Druk 2-stronny, „zw.” -0,40 szt. 58.19.1 zażółć ĄĘÓŁŚŻŹĆŃ §°±€");
    edit->setFocus();
    // Typing this text never hands the handler Delete or Insert, so nothing is recorded and the
    // whole text arrives.
    tvtest::typeKeys(typed);
    EXPECT_EQ(edit->text(), typed);
    EXPECT_TRUE(commands.isEmpty());
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Insert);
    // Delete gives 46 and Insert gives 45, logged in the order they were pressed.
    EXPECT_EQ(commands, (QStringList{"46", "45"}));
    // The cursor sits at 0, so an unconsumed Delete would have removed the first character.
    EXPECT_EQ(edit->text(), typed) << "a consumed Delete deletes nothing";

    // Consuming every key stops those with a code only.
    greedy->setFocus();
    tvtest::typeKeys(QStringLiteral("ab.ąę§"));
    // "a", "b" and "." have codes and are consumed. "ą", "ę" and "§" give 0 and are typed anyway,
    // leaving "ąę§".
    EXPECT_EQ(greedy->text(), QStringLiteral("ąę§"));
}

TEST(FormLayer, ExceptionInAHandlerIsShownAndTheRestIsSkipped) {
    clearShownMessages();
    // Every box is answered Ok at once so the test does not block on a dialog.
    setAnswerer([](const ShownMessage&) { return Answer::Ok; });
    QLineEdit edit;
    int after = 0;
    onChange(&edit, [&] {
        throw tv::EConvertError("'x' is not a valid floating point value");
        ++after;
    });
    edit.setText("x");
    // The answerer is removed before the asserts, because a failing ASSERT returns early and would
    // leave it set for later tests.
    setAnswerer({});
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, QString("'x' is not a valid floating point value"));
    // An error box carries this caption, while the askYesNo box below has an empty one.
    EXPECT_EQ(shownMessages()[0].caption, QString("Tarvelino"));
    // The throw leaves the handler, so the increment after it never runs.
    EXPECT_EQ(after, 0);
    clearShownMessages();
}

TEST(FormLayer, AbortIsSilent) {
    clearShownMessages();
    setAnswerer([](const ShownMessage&) { return Answer::Ok; });
    // guard runs the callable and shows no box for EAbort.
    guard([] { throw tv::EAbort(); });
    setAnswerer({});
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST(FormLayer, PanelButtonShowsItsPressColourWhileDown) {
    QWidget w;
    auto* panel = new PanelButton("dodaj", &w);
    panel->resize(80, 24);
    // The colours are read with the low byte as red: 8257541 is 0x7E0005, giving QColor(5, 0,
    // 126), and 12648458 is 0xC1000A, giving QColor(10, 0, 193).
    panel->setColours(8257541, 12648458);
    int clicks = 0;
    onClick(panel, [&] { ++clicks; });
    w.show();
    EXPECT_EQ(panel->colour(), 8257541);
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(5, 0, 126));
    // While the mouse is down the panel shows the second colour. After release it returns to the
    // first and one click is counted.
    QTest::mousePress(panel, Qt::LeftButton);
    EXPECT_EQ(panel->colour(), 12648458);
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(10, 0, 193));
    QTest::mouseRelease(panel, Qt::LeftButton);
    EXPECT_EQ(panel->colour(), 8257541);
    EXPECT_EQ(clicks, 1);
}

TEST(MessageSeam, QueuedAnswersComeFirstAndEveryBoxIsRecorded) {
    clearShownMessages();
    // The queued No answers the next box, so askYesNo returns false without waiting for input.
    pushTestAnswer(Answer::No);
    EXPECT_FALSE(askYesNo("Czy zapisać kalkulację?"));
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(shownMessages()[0].caption, QString());
    clearShownMessages();
}

TEST(FileDialog, OpensInsideTheFormsFolderMakingItWhenMissing) {
    QTemporaryDir work;
    const QString folder = work.filePath("Kalkulacje");
    QString shownFolder;
    QString shownName = "?";
    // A zero timer fires on the next event-loop pass, which comes while runFileDialog waits on the
    // dialog. It records what the dialog shows and then rejects it.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                shownFolder = dialog->directory().absolutePath();
                // shownName starts as "?", so if the name edit is not found the final check fails
                // rather than passing on an empty default.
                if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) shownName = name->text();
                dialog->reject();
            }
    });
    // The folder does not exist before this call. Opening the dialog must create it.
    const QString chosen = runFileDialog({"Zachowaj jako..", "Kalkulacje|*.clc", "clc", folder, true, true});
    // A rejected dialog gives an empty path.
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(shownFolder, folder);
    // The folder's own name is not offered as the file name.
    EXPECT_EQ(shownName, QString());
}

// ---- the widgets' locale ---------------------------------------------------------

// Under a C or POSIX system locale the regional settings are Polish, and so
// are the calendars and date boxes; a real system locale is kept as it is.
TEST(ProgramLocale, WidgetsFollowTheRegionalSettingsInUse) {
    // The default locale is saved here and restored at the end, because useProgramLocale changes
    // what later widgets and tests would see.
    const QLocale before;
    struct Case {
        QLocale system;
        QLocale::Language language;
        const char* december;
        const char* monday;
    } cases[] = {{QLocale::c(), QLocale::Polish, "grudzień", "poniedziałek"},
                 {QLocale(QLocale::Polish, QLocale::Poland), QLocale::Polish, "grudzień", "poniedziałek"},
                 {QLocale(QLocale::German, QLocale::Germany), QLocale::German, "Dezember", "Montag"}};
    for (const Case& c : cases) {
        tv::ui::useProgramLocale(c.system);
        // The date box is built after useProgramLocale, so it takes the locale just set.
        QDateEdit date;
        date.setCalendarPopup(true);
        const QLocale shown = date.calendarWidget()->locale();
        EXPECT_EQ(shown.language(), c.language) << c.system.name().toStdString();
        EXPECT_EQ(shown.standaloneMonthName(12), QString::fromUtf8(c.december));
        EXPECT_EQ(shown.dayName(1), QString::fromUtf8(c.monday));
        EXPECT_EQ(date.locale().language(), c.language);
    }
    QLocale::setDefault(before);
}

// The file dialog's sizes and dates follow the regional settings in use too,
// whatever the system locale: under a C or POSIX system they are Polish. The
// file is still chosen from its row.
TEST(ProgramLocale, FileDialogShowsSizesAndDatesInTheRegionalSettings) {
    const QLocale before;
    QTemporaryDir work;
    const QDateTime modified(QDate(2026, 12, 10), QTime(9, 5));
    QFile saved(work.filePath("oferta.clc"));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    // The file holds 1536 bytes, so its size column needs locale formatting that the check below
    // compares.
    saved.write(QByteArray(1536, 'k'));
    saved.flush();
    // The modification time is set after the flush, so no later write moves it.
    ASSERT_TRUE(saved.setFileTime(modified, QFileDevice::FileModificationTime));
    saved.close();
    struct Case {
        QLocale system;
        QLocale shown;
    } cases[] = {{QLocale::c(), QLocale(QLocale::Polish, QLocale::Poland)},
                 {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::German, QLocale::Germany)}};
    for (const Case& c : cases) {
        tv::ui::useProgramLocale(c.system);
        QString size;
        QString date;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                    auto* view = dialog->findChild<QTreeView*>("treeView");
                    QModelIndex file;
                    // The file system model fills its rows in asynchronously, so the test waits
                    // until the row for oferta.clc appears.
                    EXPECT_TRUE(QTest::qWaitFor([&] {
                        const QAbstractItemModel* model = view->model();
                        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                            if (model->index(row, 0, view->rootIndex()).data().toString() == "oferta.clc")
                                file = model->index(row, 0, view->rootIndex());
                        return file.isValid();
                    }));
                    // In the file system model, column 1 is the size and column 3 is the
                    // modification date.
                    size = file.siblingAtColumn(1).data().toString();
                    date = file.siblingAtColumn(3).data().toString();
                    // The row shown is still the file chosen.
                    view->setFocus();
                    view->setCurrentIndex(file);
                    // Return on the current row accepts it as the chosen file. If the dialog stays
                    // open it is rejected so runFileDialog returns, and the path check then fails
                    // instead of hanging.
                    QTest::keyClick(view, Qt::Key_Return);
                    if (dialog->isVisible()) dialog->reject();
                }
        });
        // The dialog must return the absolute path of the file chosen from its row.
        EXPECT_EQ(runFileDialog({"Otwórz", "Kalkulacje|*.clc", "clc", work.path(), false, false}),
                  QFileInfo(saved).absoluteFilePath());
        // Size and date must match the expected locale: Polish under a C system locale, German
        // under the German one.
        EXPECT_EQ(size, c.shown.formattedDataSize(1536)) << c.system.name().toStdString();
        EXPECT_EQ(date, c.shown.toString(modified, QLocale::ShortFormat)) << c.system.name().toStdString();
    }
    // The default locale saved at the start is restored for later tests.
    QLocale::setDefault(before);
}
