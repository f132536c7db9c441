// The costing area's forms linked alone: without the invoicing forms and
// without the program that joins the two, every form of the area comes up,
// and what the area asks of the other goes only through the hooks it is given.

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "area_fixture.h"
#include "costing/costing_sheet.h"
#include "costing/refdata/customer_copy.h"
#include "costing/refdata/customers.h"
#include "costing/refdata/initial_settings.h"
#include "costing/refdata/paper_colour.h"
#include "costing/refdata/paper_formats.h"
#include "costing/refdata/paper_kinds.h"
#include "costing/reports/blank_calculation_report.h"
#include "costing/reports/calculation_report.h"
#include "platform/ui/controls.h"
#include "support/ui.h"

namespace {

// Creates the area's forms through create(), which registers each one so that TearDown deletes it
// in reverse order and nulls its global.
class CostingFormsAlone : public tvtest::AreaFixture {
protected:
    void SetUp() override {
        AreaFixture::SetUp();
        // The program's order, the other area's forms left out.
        create(Form1);
        create(Form2);
        create(Form3);
        create(Form4);
        // Runs once Form4 exists and before Form5 is made, at the point where the program's own
        // order runs it.
        Form1->DBLookupComboBox1CloseUp(Form1);
        create(Form5);
        create(Form6);
        create(Form7);
        create(Form10);
        create(Form_fa4);
    }
};

TEST_F(CostingFormsAlone, EveryFormOfTheAreaComesUp) {
    for (QObject* form :
         std::initializer_list<QObject*>{Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form10, Form_fa4})
        ASSERT_NE(form, nullptr);
    tvtest::showActive(Form1);
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Arkusz kalkulacyjny Tarvelino 2.22"));
    Form1->Edit2->setText(QStringLiteral("500"));
    // Text typed into Edit2 is copied to Edit23 without raising any message box.
    EXPECT_EQ(Form1->Edit23->text(), QStringLiteral("500"));
    EXPECT_TRUE(tvtest::shownTexts().isEmpty());
}

TEST_F(CostingFormsAlone, FakturaReachesOnlyTheHandOverItIsGiven) {
    tvtest::showActive(Form1);
    // With no handOverToInvoice set, the click shows nothing. Once it is set, one click calls it
    // exactly once, with the button as sender.
    QTest::mouseClick(Form1->SpeedButton4, Qt::LeftButton);
    EXPECT_TRUE(tvtest::shownTexts().isEmpty());

    QVector<QObject*> senders;
    Form1->handOverToInvoice = [&](QObject* Sender) { senders << Sender; };
    QTest::mouseClick(Form1->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(senders, QVector<QObject*>{Form1->SpeedButton4});
}

TEST_F(CostingFormsAlone, TheCustomerRegisterRefillsOnlyThePickersItIsGiven) {
    Form_fa4->kontrahenci->append();
    Form_fa4->kontrahenci->fieldByName(QStringLiteral("Id")).setAsString(QStringLiteral("KOWAL"));
    Form_fa4->kontrahenci->fieldByName(QStringLiteral("Nr")).setAsInteger(1);
    Form_fa4->kontrahenci->post();
    // Form1 owns the combo, so it is deleted together with Form1.
    auto* other = new QComboBox(Form1);
    other->setEditable(true);
    int resorts = 0;
    Form_fa4->SpeedButton9Click(Form_fa4);
    Form_fa4->SpeedButton1Click(Form_fa4);
    // Without hooks, the refresh leaves the outside combo empty even though a customer is stored.
    EXPECT_EQ(other->count(), 0);

    Form_fa4->resortCustomers = [&] { ++resorts; };
    // Once the resort hook and the picker list are given, the SpeedButton9 handler calls the hook
    // once, and the SpeedButton1 handler refills both pickers from the stored customer.
    Form_fa4->customerPickers = {other, Form1->ComboBox7};
    Form_fa4->SpeedButton9Click(Form_fa4);
    EXPECT_EQ(resorts, 1);
    Form_fa4->SpeedButton1Click(Form_fa4);
    EXPECT_EQ(other->itemText(0), QStringLiteral("KOWAL"));
    EXPECT_EQ(Form1->ComboBox7->itemText(0), QStringLiteral("KOWAL"));
    EXPECT_TRUE(tvtest::shownTexts().isEmpty());
}

} // namespace
