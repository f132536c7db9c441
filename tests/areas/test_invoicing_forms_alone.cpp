// The invoicing area's forms linked alone: without the costing forms and
// without the program that joins the two, every form of the area comes up,
// and what the area asks of the other goes only through the hooks it is given.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "area_fixture.h"
#include "invoicing/info_screen.h"
#include "invoicing/invoice_window.h"
#include "invoicing/payment_forms.h"
#include "invoicing/registers/administration.h"
#include "invoicing/registers/goods.h"
#include "invoicing/registers/invoice_register_report.h"
#include "invoicing/registers/issued_invoices.h"
#include "invoicing/registers/sellers.h"
#include "invoicing/reports/bill_report.h"
#include "invoicing/reports/vat_invoice_report.h"
#include "invoicing/welcome_screen.h"
#include "platform/ui/controls.h"
#include "support/ui.h"

namespace {

class InvoicingFormsAlone : public tvtest::AreaFixture {
protected:
    void SetUp() override {
        AreaFixture::SetUp();
        // The program's order, the other area's forms left out.
        create(Form_fa1);
        create(QuickReport6);
        create(Form_fa10);
        create(Form_fa2);
        create(Fa2_wy);
        create(Form_fa3);
        create(Form_fa5);
        create(Form_fa6);
        create(Form_fa7);
        create(Form_fa8);
        create(Form_fa9);
        create(QuickReport1);
        create(QuickReport2);
        create(QuickReport3);
        create(QuickReport4);
        create(QuickReport5);
    }
};

TEST_F(InvoicingFormsAlone, EveryFormOfTheAreaComesUp) {
    for (QObject* form : std::initializer_list<QObject*>{
             Form_fa1, QuickReport6, Form_fa10, Form_fa2, Fa2_wy, Form_fa3, Form_fa5, Form_fa6, Form_fa7,
             Form_fa8, Form_fa9, QuickReport1, QuickReport2, QuickReport3, QuickReport4, QuickReport5})
        ASSERT_NE(form, nullptr);
    tvtest::showActive(Form_fa1);
    EXPECT_EQ(Form_fa1->windowTitle(), QStringLiteral("Tarvelino 2000 - moduł FAKTURY"));
    EXPECT_FALSE(Form_fa1->Edit5->text().isEmpty()); // numbered as it came up
    EXPECT_TRUE(tvtest::shownTexts().isEmpty());
}

TEST_F(InvoicingFormsAlone, UncheckingTheDiscountReachesOnlyTheHandOverItIsGiven) {
    Form_fa1->CheckBox2->setChecked(true);
    Form_fa1->CheckBox2->setChecked(false);
    EXPECT_TRUE(tvtest::shownTexts().isEmpty());

    int handOvers = 0;
    Form_fa1->handOver = [&] { ++handOvers; };
    Form_fa1->CheckBox2->setChecked(true);
    Form_fa1->CheckBox2->setChecked(false);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(InvoicingFormsAlone, TheCustomersPanelOpensOnlyTheRegisterItIsGiven) {
    tvtest::showActive(Form_fa1);
    QTest::mouseClick(Form_fa1->Panel2, Qt::LeftButton);
    EXPECT_TRUE(tvtest::shownTexts().isEmpty());

    QDialog customers;
    Form_fa1->customerRegister = &customers;
    QTest::mouseClick(Form_fa1->Panel2, Qt::LeftButton);
    EXPECT_TRUE(customers.isVisible());
    customers.hide();
}

} // namespace
