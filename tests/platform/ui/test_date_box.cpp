// The date box: a date typed whole in the short form, the arrows, the
// calendar, one Tab stop, and a change handler for the operator's changes.

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/controls.h"
#include "platform/ui/date_box.h"
#include "platform/ui/messages.h"
#include "support/printers.h"
#include "support/ui.h"

using namespace tv::ui;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}
QT_END_NAMESPACE

namespace {

// A form with an edit, a date box holding 12.11.2026 and another edit; every
// message box is answered OK and recorded.
struct Form {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    DateBox* box = new DateBox(&window);
    QLineEdit* after = new QLineEdit(&window);
    int changes = 0;

    Form() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(after);
        box->setDate(QDate(2026, 11, 12));
        onChange(box, [this] { ++changes; });
        clearShownMessages();
        setAnswerer([](const ShownMessage&) { return Answer::Ok; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ~Form() {
        setAnswerer({});
        clearShownMessages();
    }

    // The operator clicks into the box's text and selects it whole.
    void clickAndSelectAll() {
        QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    }
    void type(const QString& text) {
        for (const QChar ch : text)
            QTest::keyClick(box, ch.toLatin1());
    }
    QStringList messages() const { return tvtest::shownTexts(); }
};

enum class Finish { Enter, Tab, Click };

} // namespace

TEST(ShortDates, ReadOnlyTheShortFormWhole) {
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"15.11.2026", QDate(2026, 11, 15)},
        {"5.12.2026", QDate(2026, 12, 5)},
        {"05.02.2026", QDate(2026, 2, 5)},
        {" 1.1.2027 ", QDate(2027, 1, 1)},
        {"29.02.2024", QDate(2024, 2, 29)},
        {"31.11.2026", QDate()},
        {"29.02.2025", QDate()},
        {"0.1.2026", QDate()},
        {"1.13.2026", QDate()},
        {"15.11.26", QDate()},
        {"15.11", QDate()},
        {"15/11/2026", QDate()},
        {"2026-11-15", QDate()},
        {"15.11.2026.", QDate()},
        {"015.11.2026", QDate()},
        {"1 5.11.2026", QDate()},
        {"abc", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readShortDate(QString::fromUtf8(c.text)), c.date) << c.text;
    EXPECT_EQ(shortDateHint(), QString("dd.mm.rrrr"));
}

// After a click and Ctrl+A, a date typed whole is the box's date however the
// typing ends; what is not a date is refused with a message and the box keeps
// its date. The change handler runs once for a new date, never otherwise.
TEST(DateBoxes, ADateTypedWholeIsTakenAndAnythingElseRefused) {
    const QString notADate = QString::fromUtf8("„%1” nie jest datą. Wpisz datę w postaci dd.mm.rrrr.");
    const struct {
        const char* typed;
        QDate date;
        QString message;
    } cases[] = {
        {"15.11.2026", QDate(2026, 11, 15), {}},
        {"5.12.2026", QDate(2026, 12, 5), {}},
        {"05.12.2026", QDate(2026, 12, 5), {}},
        {"1.1.2027", QDate(2027, 1, 1), {}},
        {"12.11.2026", QDate(2026, 11, 12), {}}, // the same date: no change
        {"31.11.2026", QDate(2026, 11, 12), notADate.arg("31.11.2026")},
        {"15.11.26", QDate(2026, 11, 12), notADate.arg("15.11.26")},
        {"jutro", QDate(2026, 11, 12), notADate.arg("jutro")},
        {"", QDate(2026, 11, 12), QString::fromUtf8("Wpisz datę w postaci dd.mm.rrrr.")},
    };
    for (const Finish finish : {Finish::Enter, Finish::Tab, Finish::Click}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " finished by " + std::to_string(int(finish)));
            Form f;
            f.clickAndSelectAll();
            if (*c.typed)
                f.type(c.typed);
            else
                QTest::keyClick(f.box, Qt::Key_Delete);
            EXPECT_EQ(f.changes, 0) << "nothing is taken while typing";
            switch (finish) {
            case Finish::Enter:
                QTest::keyClick(f.box, Qt::Key_Return);
                break;
            case Finish::Tab:
                QTest::keyClick(f.box, Qt::Key_Tab);
                EXPECT_TRUE(f.after->hasFocus());
                break;
            case Finish::Click:
                QTest::mouseClick(f.before, Qt::LeftButton);
                EXPECT_TRUE(f.before->hasFocus());
                break;
            }
            EXPECT_EQ(f.box->date(), c.date);
            EXPECT_EQ(f.box->text(), c.date.toString("dd.MM.yyyy"));
            EXPECT_EQ(f.changes, c.date == QDate(2026, 11, 12) ? 0 : 1);
            EXPECT_EQ(f.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        }
    }
}

TEST(DateBoxes, ADateOutsideTheBoxsRangeIsRefused) {
    Form f;
    f.box->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
    f.clickAndSelectAll();
    f.type("1.1.1999");
    QTest::keyClick(f.box, Qt::Key_Return);
    EXPECT_EQ(f.box->date(), QDate(2026, 11, 12));
    EXPECT_EQ(f.messages(), QStringList{QString::fromUtf8(
                                "Data 01.01.1999 leży poza zakresem od 01.01.2000 do 31.12.2099.")});
}

// Tab enters the box with its text selected whole and leaves it at the next
// press: a date typed between replaces the old one.
TEST(DateBoxes, TheBoxIsOneTabStopAndTabSelectsItsText) {
    Form f;
    f.before->setFocus();
    QTest::keyClick(f.before, Qt::Key_Tab);
    ASSERT_TRUE(f.box->hasFocus());
    EXPECT_EQ(f.box->findChild<QLineEdit*>()->selectedText(), QString("12.11.2026"));
    QTest::keyClick(f.box, Qt::Key_Tab);
    EXPECT_TRUE(f.after->hasFocus());
    QTest::keyClick(f.after, Qt::Key_Backtab);
    ASSERT_TRUE(f.box->hasFocus());
    QTest::keyClick(f.box, Qt::Key_Backtab);
    EXPECT_TRUE(f.before->hasFocus());
    EXPECT_EQ(f.changes, 0);

    QTest::keyClick(f.before, Qt::Key_Tab);
    f.type("3.4.2026");
    QTest::keyClick(f.box, Qt::Key_Tab);
    EXPECT_EQ(f.box->date(), QDate(2026, 4, 3));
    EXPECT_TRUE(f.after->hasFocus());
    EXPECT_EQ(f.changes, 1);
}

TEST(DateBoxes, EscapeDropsTheTyping) {
    Form f;
    f.clickAndSelectAll();
    f.type("1.1.2030");
    QTest::keyClick(f.box, Qt::Key_Escape);
    EXPECT_EQ(f.box->text(), QString("12.11.2026"));
    QTest::keyClick(f.box, Qt::Key_Tab);
    EXPECT_EQ(f.box->date(), QDate(2026, 11, 12));
    EXPECT_EQ(f.changes, 0);
    EXPECT_TRUE(f.messages().isEmpty());
}

// The arrows step the part at the cursor (the day, when the text is selected
// whole), each step one change; a typed date is taken before the step.
TEST(DateBoxes, TheArrowsStepTheDateOneChangeAtATime) {
    Form f;
    f.before->setFocus();
    QTest::keyClick(f.before, Qt::Key_Tab);
    QTest::keyClick(f.box, Qt::Key_Up);
    EXPECT_EQ(f.box->date(), QDate(2026, 11, 13));
    QTest::keyClick(f.box, Qt::Key_Down);
    QTest::keyClick(f.box, Qt::Key_Down);
    EXPECT_EQ(f.box->date(), QDate(2026, 11, 11));
    EXPECT_EQ(f.changes, 3);

    f.box->setCurrentSection(QDateTimeEdit::MonthSection);
    QTest::keyClick(f.box, Qt::Key_Up);
    EXPECT_EQ(f.box->date(), QDate(2026, 12, 11));

    f.clickAndSelectAll();
    f.type("1.3.2026");
    QTest::keyClick(f.box, Qt::Key_Up);
    EXPECT_EQ(f.box->date().month(), 3);
    EXPECT_EQ(f.changes, 6);
    EXPECT_TRUE(f.messages().isEmpty());
}

TEST(DateBoxes, TheCalendarChoosesADayOnce) {
    Form f;
    QTest::mouseClick(f.box, Qt::LeftButton, {}, QPoint(f.box->width() - 6, f.box->height() / 2));
    auto* days = f.box->calendarWidget()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    ASSERT_TRUE(days->isVisible());
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(f.box->date(), QDate(2026, 11, 13));
    EXPECT_EQ(f.changes, 1);
}

TEST(DateBoxes, CodeSettingTheDateRunsNoHandler) {
    Form f;
    f.box->setDate(QDate(2030, 1, 1));
    f.box->setFocus();
    f.box->setDate(QDate(2030, 1, 2));
    EXPECT_EQ(f.box->date(), QDate(2030, 1, 2));
    EXPECT_EQ(f.changes, 0);
}
