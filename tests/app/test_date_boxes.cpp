// Every date box of the program takes a date typed whole in the short form
// and refuses anything else, is one Tab stop, and runs its change handler
// once for the operator's change.

#include <gtest/gtest.h>

#include <iostream>

#include <QDateEdit>
#include <QLineEdit>

#include "platform/convert.h"
#include "platform/ui/controls.h"
#include "platform/ui/date_box.h"
#include "platform/ui/messages.h"
#include "support/app_fixture.h"
#include "sweep_support.h"

namespace {

class DateBoxSweep : public tvtest::AppFixture {
protected:
    void prepareData() override { sweep::addShopData(); }
    void SetUp() override {
        AppFixture::SetUp();
        tv::ui::setChangeProbe([this](QWidget* control) { ran << sweep::nameOf(control); });
    }
    void TearDown() override {
        tv::ui::setChangeProbe({});
        AppFixture::TearDown();
    }
    QStringList ran;
};

} // namespace

TEST_F(DateBoxSweep, EveryDateBoxTakesADateTypedWholeAndRefusesTheRest) {
    const QDate start(2026, 11, 12);
    const struct {
        const char* typed;
        QDate date; // null: refused, the box keeps its date
    } cases[] = {
        {"15.11.2026", QDate(2026, 11, 15)},
        {"5.12.2026", QDate(2026, 12, 5)},
        {"05.12.2026", QDate(2026, 12, 5)},
        {"1.1.2027", QDate(2027, 1, 1)},
        {"31.11.2026", QDate()},
        {"12,11,2026", QDate()},
        {"listopad", QDate()},
        {"", QDate()},
    };
    QStringList covered;
    for (QWidget* window : sweep::formWindows()) {
        const QList<QDateEdit*> boxes = window->findChildren<QDateEdit*>();
        if (boxes.isEmpty()) continue;
        ASSERT_NO_FATAL_FAILURE(sweep::showActive(window));
        for (QDateEdit* box : boxes) {
            const QString name = sweep::nameOf(box);
            SCOPED_TRACE(name.toStdString());
            EXPECT_NE(qobject_cast<tv::ui::DateBox*>(box), nullptr) << "not the program's date box";
            // A box the window shows only at times (the payment date) is shown for the test.
            const bool hidden = box->isHidden();
            if (hidden) box->show();
            ASSERT_TRUE(sweep::reachable(box));

            for (const auto& c : cases) {
                SCOPED_TRACE(c.typed);
                box->setDate(start); // code: no change handler
                tv::ui::clearShownMessages();
                ran.clear();
                QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                if (*c.typed)
                    QTest::keyClicks(box, QString::fromUtf8(c.typed));
                else
                    QTest::keyClick(box, Qt::Key_Backspace);
                QTest::keyClick(box, Qt::Key_Return);
                const QDate expected = c.date.isValid() ? c.date : start;
                EXPECT_EQ(box->date(), expected);
                EXPECT_EQ(box->text(), tv::DateToStr(expected));
                // The box's own refusal; what the window's handler says of a
                // date it takes (a period ending before it starts) is its own.
                int refusals = 0;
                for (const tv::ui::ShownMessage& m : messages())
                    refusals += m.text.contains(tv::ui::shortDateHint());
                EXPECT_EQ(refusals, c.date.isValid() ? 0 : 1);
                EXPECT_EQ(ran.count(name), c.date.isValid() && tv::ui::hasChangeHandler(box) ? 1 : 0)
                    << ran.join(u' ').toStdString();
            }

            // One Tab stop: entered by Tab, the next Tab leaves it.
            ASSERT_NO_FATAL_FAILURE(sweep::showActive(window));
            box->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(box->hasFocus());
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_FALSE(box->hasFocus());
            if (hidden) box->hide();
            covered << name + (tv::ui::hasChangeHandler(box) ? "" : " (no change handler)");
        }
        window->hide();
    }
    std::cout << "date boxes: " << covered.join(QStringLiteral(", ")).toStdString() << std::endl;
    EXPECT_GE(covered.size(), 6);
}
