// Entering and leaving a picker is no choice, in every window: only choosing
// another item or typing runs its change handler.

#include <gtest/gtest.h>

#include <iostream>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "invoicing/registers/administration.h"
#include "platform/ui/controls.h"
#include "support/app_fixture.h"
#include "sweep_support.h"

namespace {

class Pickers : public tvtest::AppFixture, public ::testing::WithParamInterface<bool> {
protected:
    void prepareData() override { sweep::addShopData(); }
    void SetUp() override {
        AppFixture::SetUp();
        Form_fa10->CheckBox1->setChecked(GetParam()); // "wersja magazynowa"
        tv::ui::clearShownMessages();
        tv::ui::setChangeProbe([this](QWidget* control) { ran << sweep::nameOf(control); });
    }
    void TearDown() override {
        tv::ui::setChangeProbe({});
        AppFixture::TearDown();
    }

    // The operator clicks into the box; a list that drops down is closed again
    // with Escape, nothing chosen.
    static void clickInto(QComboBox* combo) {
        sweep::click(combo);
        if (combo->view()->isVisible()) QTest::keyClick(combo->view(), Qt::Key_Escape);
    }

    QStringList ran;
};

} // namespace

// Every combo box of every window, editable or not: entering it and leaving
// it by Tab and by the mouse, without typing, runs no change handler and
// changes no control, table or figure; choosing another item from its list
// runs its change handler once.
TEST_P(Pickers, PassingThroughRunsNothingAndChoosingAnotherItemRunsTheHandlerOnce) {
    QStringList covered;
    QStringList unreachable;
    for (QWidget* window : sweep::formWindows()) {
        const QList<QComboBox*> combos = window->findChildren<QComboBox*>();
        if (combos.isEmpty()) continue;
        ASSERT_NO_FATAL_FAILURE(sweep::showActive(window));
        for (QComboBox* combo : combos) {
            const QString name = sweep::nameOf(combo);
            SCOPED_TRACE(name.toStdString());
            if (!sweep::reachable(combo)) {
                unreachable << name;
                continue;
            }
            // As it stands, and (an editable box) as a window fills it from
            // code: an item's text but no current item.
            for (const bool filledByCode : {false, true}) {
                if (filledByCode) {
                    if (!combo->lineEdit() || combo->count() == 0) continue;
                    combo->setCurrentIndex(-1);
                    combo->setEditText(combo->itemText(combo->count() - 1));
                }
                SCOPED_TRACE(filledByCode ? "filled by code" : "as it stands");
                // By Tab: in, then out to the next control.
                ASSERT_NO_FATAL_FAILURE(sweep::showActive(window));
                combo->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(combo->hasFocus());
                QApplication::processEvents();
                QStringList before = sweep::everything();
                ran.clear();
                QTest::keyClick(combo, Qt::Key_Tab);
                QApplication::processEvents();
                QWidget* next = QApplication::focusWidget();
                ASSERT_NE(next, combo);
                EXPECT_EQ(ran, QStringList());
                EXPECT_EQ(sweep::differences(before, sweep::everything()), QStringList()) << "by Tab";

                // By the mouse: a click into the box, then into the next control.
                before = sweep::everything();
                ran.clear();
                clickInto(combo);
                ASSERT_TRUE(combo->hasFocus());
                sweep::click(next);
                QApplication::processEvents();
                EXPECT_NE(QApplication::focusWidget(), combo);
                EXPECT_EQ(ran, QStringList());
                EXPECT_EQ(sweep::differences(before, sweep::everything()), QStringList()) << "by the mouse";
            }

            // Choosing another item from the list.
            int other = -1;
            for (int i = 0; i < combo->count() && other < 0; ++i)
                if (combo->itemText(i) != combo->currentText()) other = i;
            if (other >= 0) {
                ran.clear();
                combo->setFocus(Qt::MouseFocusReason);
                combo->showPopup();
                // The item is highlighted in the list and taken with Enter.
                QAbstractItemView* list = combo->view();
                ASSERT_TRUE(list->isVisible());
                list->setCurrentIndex(list->model()->index(other, combo->modelColumn()));
                QTest::keyClick(list, Qt::Key_Return);
                QApplication::processEvents();
                EXPECT_EQ(combo->currentText(), combo->itemText(other));
                if (tv::ui::hasChangeHandler(combo)) {
                    EXPECT_EQ(ran.count(name), 1) << ran.join(u' ').toStdString();
                }
            }
            covered << name + (tv::ui::hasChangeHandler(combo) ? "" : " (no change handler)");
        }
        window->hide();
    }
    std::cout << "passed through " << covered.size() << ": "
              << covered.join(QStringLiteral(", ")).toStdString()
              << "\nnot reachable: " << unreachable.join(u' ').toStdString() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Versions, Pickers, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Stock" : "NoStock"; });
