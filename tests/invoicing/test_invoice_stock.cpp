// The stock version on the invoice window: the goods picker, choosing goods
// in it, the stock question and the deduction of "odejmij all".

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "invoicing/invoice_window.h"
#include "invoicing/registers/administration.h"
#include "invoicing/registers/goods.h"
#include "invoicing/rules/stock.h"
#include "platform/table.h"
#include "platform/table_files.h"
#include "registers/registers_support.h"

using namespace registerstest;

namespace {

// Collects the item texts in display order, so a whole list can be compared in one expectation.
QStringList items(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// The second value of each goods row is the Nr that stockOf reads and the last is its stock. For
// example, Papier A4 has Nr 2 and a stock of 10.
class InvoiceStock : public tvtest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        addGoods({"Koperta C5", 1, "KOP", "22", 0.5, 0.61, 100.0});
        addGoods({"Papier A4", 2, "PAP", "22", 20.0, 24.4, 10.0});
        addGoods({"Papier A3", 3, "pap3", "22", 30.0, 36.6, 0.4});
        addGoods({"Teczka", 4, "TEC", "7", 3.0, 3.21, 0.6});
        // The register's open table is refreshed so it sees the rows just added to the file.
        Form_fa5->towary->refresh();
        // Each test starts outside the stock version, with no messages left from setup.
        stockVersion(false);
        tv::ui::clearShownMessages();
    }

    static void stockVersion(bool on) { Form_fa10->CheckBox1->setChecked(on); }

    // Appends and posts a line with only a name and a quantity. The name is what ties a line to
    // goods, and "Druk ulotek" matches none.
    static void addLine(const QString& name, double quantity) {
        tv::Table& lines = *Form_fa1->pozycje;
        lines.append();
        lines.fieldByName("Nazwa").setAsString(name);
        lines.fieldByName("Ilosc").setAsFloat(quantity);
        lines.post();
    }

    // Reads the stock straight from the file by Nr, not through the register's open table.
    static double stockOf(int nr) { return valueOf("towary.DB", "Nr", nr, "Magazyn").toDouble(); }
};

TEST_F(InvoiceStock, PickerOffersGoodsInStockInTheStockVersionAndKeepsItsText) {
    Form_fa1->ComboBox5->setEditText("PA");
    Form_fa1->WypelnijListeTowarow();
    // The typed "PA" does not filter the list. Outside the stock version every Id is offered.
    EXPECT_EQ(items(Form_fa1->ComboBox5), QStringList({"KOP", "PAP", "pap3", "TEC"}));
    stockVersion(true);
    Form_fa1->WypelnijListeTowarow();
    // In the stock version pap3, with a stock of 0.4, leaves the list while TEC, with 0.6, stays.
    EXPECT_EQ(items(Form_fa1->ComboBox5), QStringList({"KOP", "PAP", "TEC"}));
    EXPECT_EQ(Form_fa1->ComboBox5->currentText(), "PA");
}

TEST_F(InvoiceStock, KeyInThePickerRefillsIt) {
    showActive(Form_fa1);
    Form_fa1->WypelnijListeTowarow();
    // The goods are added after the fill, so they can only appear through the key press refilling
    // the list.
    addGoods({"Nowy", 5, "NOW", "22", 1.0, 1.22, 1.0});
    Form_fa1->ComboBox5->setFocus();
    QTest::keyClick(Form_fa1->ComboBox5, Qt::Key_N);
    EXPECT_TRUE(items(Form_fa1->ComboBox5).contains("NOW"));
    EXPECT_EQ(Form_fa1->ComboBox5->currentText(), "n");
}

// Keys read the goods again only when the tables may have changed: each
// change shows at the next key, whichever way it came.
TEST_F(InvoiceStock, EveryChangeOfTheGoodsShowsAtTheNextKey) {
    showActive(Form_fa1);
    stockVersion(true);
    QTemporaryDir before;
    tv::Database& db = tv::Database::instance();
    // Copies the goods file aside before any change, to bring it back at the end.
    ASSERT_TRUE(QFile::copy(db.pathFor("towary.DB"), QDir(before.path()).filePath("towary.DB")));
    Form_fa1->ComboBox5->setFocus();
    QTest::keyClick(Form_fa1->ComboBox5, Qt::Key_P);
    ASSERT_EQ(items(Form_fa1->ComboBox5), QStringList({"KOP", "PAP", "TEC"}));

    // The first change is made through SQL, the second through the register helper and the third
    // by replacing the file. Each must show at the next key.
    tv::Query::exec("update towary set Magazyn = 0 where Id = ?1", {QStringLiteral("PAP")});
    QTest::keyClick(Form_fa1->ComboBox5, Qt::Key_A);
    EXPECT_EQ(items(Form_fa1->ComboBox5), QStringList({"KOP", "TEC"}));

    addGoods({"Nowy", 5, "NOW", "22", 1.0, 1.22, 1.0});
    QTest::keyClick(Form_fa1->ComboBox5, Qt::Key_Backspace);
    EXPECT_EQ(items(Form_fa1->ComboBox5), QStringList({"KOP", "NOW", "TEC"}));

    // The goods file brought back as it was.
    tv::replaceTables(before.path(), {"towary.DB"});
    QTest::keyClick(Form_fa1->ComboBox5, Qt::Key_Backspace);
    EXPECT_EQ(items(Form_fa1->ComboBox5), QStringList({"KOP", "PAP", "TEC"}));
}

TEST_F(InvoiceStock, TypingAnIdPositionsTheGoodsRegisterCaseSensitively) {
    showActive(Form_fa1);
    Form_fa1->WypelnijListeTowarow();
    tv::Table& goods = *Form_fa5->towary;
    // Starts the register at its first row, so any move below comes from typing.
    goods.first();
    Form_fa1->ComboBox5->setFocus();
    QTest::keyClicks(Form_fa1->ComboBox5, "TE");
    EXPECT_EQ(goods.fieldByName("Nazwa").asString(), "Teczka");
    // "Papier A3" (Id "pap3") comes first in the table's order; "PA" is only
    // the beginning of "PAP".
    typeInto(Form_fa1->ComboBox5, "PA");
    EXPECT_EQ(goods.fieldByName("Nazwa").asString(), "Papier A4");
    // Matching is case-sensitive, so lowercase "pa" lands on pap3 and not on PAP.
    typeInto(Form_fa1->ComboBox5, "pa");
    EXPECT_EQ(Form_fa1->ComboBox5->currentText(), "pa");
    EXPECT_EQ(goods.fieldByName("Nazwa").asString(), "Papier A3");
    QTest::keyClicks(Form_fa1->ComboBox5, "X");
    EXPECT_EQ(goods.fieldByName("Nazwa").asString(), "Papier A3"); // nothing begins so: stays
    // Chosen from the list.
    Form_fa1->ComboBox5->setCurrentIndex(-1);
    QTest::keyClick(Form_fa1->ComboBox5, Qt::Key_Down);
    EXPECT_EQ(Form_fa1->ComboBox5->currentText(), "KOP");
    EXPECT_EQ(goods.fieldByName("Nazwa").asString(), "Koperta C5");
}

TEST_F(InvoiceStock, TypingAnIdFindsGoodsTheRegistersSearchHides) {
    showActive(Form_fa5);
    // Filters the register's own search to one entry before it is closed.
    QTest::keyClicks(Form_fa5->Nazwa, "T"); // only "Teczka"
    Form_fa5->close();
    showActive(Form_fa1);
    Form_fa1->ComboBox5->setFocus();
    QTest::keyClicks(Form_fa1->ComboBox5, "KO");
    // The picker still finds KOP, so the lookup is not limited by the register's search.
    EXPECT_EQ(Form_fa5->towary->fieldByName("Nazwa").asString(), "Koperta C5");
}

TEST_F(InvoiceStock, StockQuestionOnlyInTheStockVersionWithLines) {
    // Outside the stock version the question is skipped and true is returned, with or without
    // lines.
    EXPECT_TRUE(Form_fa1->askStockQuestion());
    addLine("Papier A4", 1);
    EXPECT_TRUE(Form_fa1->askStockQuestion());
    EXPECT_TRUE(tv::ui::shownMessages().isEmpty());

    stockVersion(true);
    // The pushed No answers only the first question, and the second call returns true.
    tv::ui::pushTestAnswer(tv::ui::Answer::No);
    EXPECT_FALSE(Form_fa1->askStockQuestion());
    EXPECT_TRUE(Form_fa1->askStockQuestion());
    ASSERT_EQ(tv::ui::shownMessages().size(), 2);
    const tv::ui::ShownMessage& m = tv::ui::shownMessages().first();
    EXPECT_EQ(m.text, "Naciśnięcie tak spowoduje odjęcie produktów z magazynu kontynuować ?");
    EXPECT_EQ(m.caption, "Uwaga");
    EXPECT_EQ(m.icon, tv::ui::Icon::Warning);
    EXPECT_EQ(m.buttons, tv::ui::Buttons::YesNo);

    // With no lines the question is skipped even in the stock version.
    Form_fa1->pozycje->emptyTable();
    tv::ui::clearShownMessages();
    EXPECT_TRUE(Form_fa1->askStockQuestion());
    EXPECT_TRUE(tv::ui::shownMessages().isEmpty());
}

TEST_F(InvoiceStock, DeductionShowsShortagesAfterwardsAndRefillsThePicker) {
    Form_fa1->Edit5->setText("1/03/2024");
    addLine("Papier A4", 4);
    addLine("Teczka", 2);
    addLine("Druk ulotek", 1);
    addLine("Papier A4", 4);
    stockVersion(true); // after the lines: the line rule would cut the folders to the stock
    Form_fa1->WypelnijListeTowarow();
    ASSERT_TRUE(items(Form_fa1->ComboBox5).contains("TEC"));

    // Papier A4 is taken twice, 10 - 4 - 4 = 2. Teczka needs 2 but has only 0.6, so it drops to 0
    // and is reported short. The line that is not goods touches nothing.
    Form_fa1->Button1->click();

    EXPECT_DOUBLE_EQ(stockOf(2), 2);
    EXPECT_DOUBLE_EQ(stockOf(4), 0);
    EXPECT_DOUBLE_EQ(stockOf(1), 100);
    EXPECT_EQ(shownTexts(), QStringList({"W magazynie brakuje produktu Teczka"}));
    EXPECT_EQ(tv::ui::shownMessages().first().caption, "Uwaga");
    // The picker is refilled after the deduction, and TEC, now at 0, leaves it.
    EXPECT_EQ(items(Form_fa1->ComboBox5), QStringList({"KOP", "PAP"}));
    // The goods register shows the new stock.
    Form_fa5->towary->first();
    Form_fa5->towary->next();
    EXPECT_EQ(Form_fa5->towary->fieldByName("Nazwa").asString(), "Papier A3");
    EXPECT_DOUBLE_EQ(Form_fa5->towary->fieldByName("Magazyn").asFloat(), 0.4);
    Form_fa5->towary->next();
    // The third register row is Papier A4, showing the 2 left after the deduction.
    EXPECT_DOUBLE_EQ(Form_fa5->towary->fieldByName("Magazyn").asFloat(), 2);

    // Saved again unchanged: nothing more leaves stock; the part of the
    // folders that stock could not cover is still missing.
    tv::ui::clearShownMessages();
    // A second save deducts nothing, and Teczka is reported again because the 0.6 taken still
    // falls short of the 2 ordered.
    Form_fa1->Button1->click();
    EXPECT_DOUBLE_EQ(stockOf(2), 2);
    EXPECT_DOUBLE_EQ(stockOf(4), 0);
    EXPECT_EQ(shownTexts(), QStringList({"W magazynie brakuje produktu Teczka"}));
}

// Saving confirms the line, which recomputes the invoice, and stores it with
// those totals: every line is figured (and checked against stock) once.
TEST_F(InvoiceStock, SavingFiguresEveryLineOnce) {
    Form_fa1->Edit5->setText("2/03/2024");
    addLine("Papier A4", 1);
    addLine("Koperta C5", 2);
    stockVersion(true);
    int writes = 0;
    tv::Table& lines = *Form_fa1->pozycje;
    const int listener =
        lines.addListener([&](tv::Table::Event e) { writes += e == tv::Table::Event::FieldChanged ? 1 : 0; });
    lines.first();
    Form_fa1->Przelicz();
    const int recompute = writes;
    writes = 0;
    lines.first();
    Form_fa1->SpeedButton2Click(Form_fa1->SpeedButton2);
    lines.removeListener(listener);
    ASSERT_TRUE(Form_fa1->Zapisana);
    EXPECT_GT(recompute, 0);
    // The save writes as many fields as one recompute does, so every line was figured exactly
    // once.
    EXPECT_EQ(writes, recompute);
    EXPECT_DOUBLE_EQ(valueOf("wyst_faktury.db", "Nr", "2/03/2024", "Brutto").toDouble(),
                     Form_fa1->RazemBrutto.toDouble());
}

TEST_F(InvoiceStock, ResaveWithLessGivesStockBack) {
    stockVersion(true);
    Form_fa1->Edit5->setText("7/2024");
    addLine("Papier A4", 6);
    Form_fa1->Button1->click();
    // 6 is taken from 10, leaving 4.
    EXPECT_DOUBLE_EQ(stockOf(2), 4);
    Form_fa1->pozycje->first();
    Form_fa1->pozycje->edit();
    Form_fa1->pozycje->fieldByName("Ilosc").setAsFloat(1);
    Form_fa1->pozycje->post();
    Form_fa1->Button1->click();
    // Lowered to 1, the invoice needs 5 fewer, so 10 - 1 = 9 is left. The save applies only the
    // difference.
    EXPECT_DOUBLE_EQ(stockOf(2), 9);
}

// An invoice that took the whole stock, saved again: what it took is still
// its own, so its lines are neither short nor cut, and nothing more leaves.
TEST_F(InvoiceStock, ASavedInvoiceSavedAgainKeepsWhatItTook) {
    stockVersion(true);
    Form_fa1->Edit5->setText("3/2024");
    addLine("Papier A4", 10);
    Form_fa1->SpeedButton2Click(Form_fa1->SpeedButton2);
    ASSERT_DOUBLE_EQ(stockOf(2), 0);
    tv::ui::clearShownMessages();

    Form_fa1->SpeedButton2Click(Form_fa1->SpeedButton2);
    EXPECT_EQ(shownTexts(),
              QStringList({"Naciśnięcie tak spowoduje odjęcie produktów z magazynu kontynuować ?"}));
    EXPECT_DOUBLE_EQ(stockOf(2), 0);
    // The quantity is not cut to the stock, which is 0 now, because the 10 already belong to this
    // invoice.
    EXPECT_DOUBLE_EQ(Form_fa1->pozycje->fieldByName("Ilosc").asFloat(), 10);
    ASSERT_EQ(invoicing::stockRecord("3/2024").size(), 1);
    EXPECT_DOUBLE_EQ(invoicing::stockRecord("3/2024").first().quantity, 10);

    // One unit more on a line of its own: that line alone is short.
    tv::ui::clearShownMessages();
    addLine("Papier A4", 1);
    Form_fa1->SpeedButton2Click(Form_fa1->SpeedButton2);
    EXPECT_EQ(shownTexts(),
              QStringList({"Naciśnięcie tak spowoduje odjęcie produktów z magazynu kontynuować ?",
                           "W magazynie brakuje produktu Papier A4"}));
    EXPECT_DOUBLE_EQ(stockOf(2), 0);
    // The stock record keeps its 10. The added line alone is short, since no stock is left for it.
    EXPECT_DOUBLE_EQ(invoicing::stockRecord("3/2024").first().quantity, 10);
}

TEST_F(InvoiceStock, NothingOutsideTheStockVersion) {
    Form_fa1->Edit5->setText("1/2024");
    addLine("Papier A4", 4);
    Form_fa1->Button1->click();
    // Outside the stock version the stock stays at 10 and no stock record is written.
    EXPECT_DOUBLE_EQ(stockOf(2), 10);
    EXPECT_TRUE(invoicing::stockRecord("1/2024").isEmpty());
}

TEST_F(InvoiceStock, DeductionInsideTheSaversTransactionRollsBackWithIt) {
    stockVersion(true);
    addLine("Papier A4", 4);
    // deductStock runs inside a transaction that then throws, so its changes must roll back with
    // it.
    EXPECT_THROW(tv::Database::instance().transaction([] {
        Form_fa1->deductStock("1/2024");
        throw tv::EDatabaseError("zapis nie powiódł się");
    }),
                 tv::EDatabaseError);
    EXPECT_DOUBLE_EQ(stockOf(2), 10);
    EXPECT_TRUE(invoicing::stockRecord("1/2024").isEmpty());
    Form_fa5->towary->first();
    Form_fa5->towary->next();
    Form_fa5->towary->next();
    EXPECT_EQ(Form_fa5->towary->fieldByName("Nazwa").asString(), "Papier A4");
    // The register's open table also shows 10 again, not the deducted value.
    EXPECT_DOUBLE_EQ(Form_fa5->towary->fieldByName("Magazyn").asFloat(), 10);
}

} // namespace
