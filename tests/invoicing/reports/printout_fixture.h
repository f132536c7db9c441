/*
 * Shared helpers and a fixture for checking the VAT invoice and bill printouts. The free functions
 * append table rows, gather the texts a laid-out page prints, find texts printed over each other,
 * and run an external tool for its output. RecordingPrinter keeps each print job instead of
 * printing it. PrintedInvoiceFixture seeds the seller and customer registers and writes an invoice
 * onto the window with signals blocked. The order is clearLines, then addLine for each line, then
 * recompute; invoicePages or billPages then lays out the printout from the window's
 * printedInvoice.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSignalBlocker>

#include "costing/rules/vat_rates.h"
#include "invoicing/invoice_window.h"
#include "invoicing/registers/administration.h"
#include "invoicing/reports/bill_report.h"
#include "invoicing/reports/vat_invoice_report.h"
#include "platform/convert.h"
#include "platform/report/layout.h"
#include "platform/report/painter.h"
#include "platform/table.h"
#include "support/app_fixture.h"

namespace tvtest {

// Appends one record and sets each named field from its string, then posts it. A name the table
// lacks is passed straight to fieldByName.
inline void addRow(tv::Table& table, const QVector<QPair<QString, QString>>& fields) {
    table.append();
    for (const auto& [name, value] : fields)
        table.fieldByName(name).setAsString(value);
    table.post();
}

// Every text a page prints for one element, its lines joined.
inline QString textOf(const tv::report::LaidOutPage& page, const QString& name) {
    QStringList lines;
    for (const tv::report::LaidOutItem* item : page.itemsNamed(name))
        if (item->kind == tv::report::LaidOutItem::Kind::Text) lines << item->text;
    // An element with no text item and one whose text is empty both give an empty string.
    return lines.join(u'\n');
}

// Returns the first text item under the name, or nullptr when the page printed none, so callers
// must check before using it.
inline const tv::report::LaidOutItem* firstText(const tv::report::LaidOutPage& page, const QString& name) {
    for (const tv::report::LaidOutItem* item : page.itemsNamed(name))
        if (item->kind == tv::report::LaidOutItem::Kind::Text) return item;
    return nullptr;
}

// Texts whose boxes cross: two things printed over each other. Lines of
// neighbouring rows may touch, so a box is taken without the blank strip above
// and below its glyphs.
inline QStringList overlappingTexts(const tv::report::LaidOutPage& page) {
    // Only text items take part; any other kind of item under the same name is ignored.
    QVector<const tv::report::LaidOutItem*> texts;
    for (const tv::report::LaidOutItem& item : page.items)
        if (item.kind == tv::report::LaidOutItem::Kind::Text) texts.append(&item);
    QStringList out;
    // Each pair is compared once (j > i), so a crossing is reported once, in page order.
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j) {
            // Each box loses 2 units at top and bottom before intersecting. For example, rows at
            // 0–12 and 11–23 shrink to 2–10 and 13–21 and no longer meet, but two texts on one
            // line still cross.
            const QRectF both =
                texts[i]->rect.adjusted(0, 2, 0, -2).intersected(texts[j]->rect.adjusted(0, 2, 0, -2));
            // A sliver narrower than half a unit is not counted, so boxes that share only a
            // vertical edge are not reported.
            if (both.width() > 0.5 && both.height() > 0)
                out << QStringLiteral("\"%1\" ~ \"%2\"").arg(texts[i]->text, texts[j]->text);
        }
    return out;
}

inline QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start, runs past 30 seconds or exits non-zero gives a marker text
    // rather than an error, so a comparison on its output fails with the program's name in it.
    // Standard error is not read.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    // Only standard output is returned, decoded as UTF-8.
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Print jobs as the default printer would get them.
class RecordingPrinter : public tv::report::PrintSink {
public:
    QString name = QStringLiteral("HP LaserJet");
    QVector<QVector<tv::report::LaidOutPage>> jobs;
    QStringList jobNames;
    // With 0 every job is refused; with 1 the first is kept and the rest refused; with -1 all are
    // kept. A refused job is neither recorded nor named.
    int failFromJob = -1; // the printer refuses this job and every later one
    QString defaultPrinterName() override { return name; }
    bool print(const QVector<tv::report::LaidOutPage>& pages, const QString& jobName) override {
        // Compares against the jobs already kept, so the refusal starts once that many jobs have
        // been recorded.
        if (failFromJob >= 0 && jobs.size() >= failFromJob) return false;
        jobs.append(pages);
        jobNames.append(jobName);
        return true;
    }
};

// An invoice on the window as the operator left it: two sellers and two
// customers in their registers, three lines at three rates, the totals and
// words as the window shows them. The window's controls are set directly,
// without their handlers, so the printouts show exactly these texts.
class PrintedInvoiceFixture : public AppFixture {
protected:
    void prepareData() override {
        // Each register is opened through its own table, and each row is posted as it is added.
        tv::Table sellers(QStringLiteral("sprzedawcy.db"));
        sellers.open();
        addRow(sellers, {{"Id", "DRUK"},
                         {"Nr", "1"},
                         {"Nazwisko", "Jan Kowalski"},
                         {"Firma", "Drukarnia Tarvelino Sp. z o.o."},
                         {"Ulica", "ul. Długa 5"},
                         {"Kod", "30-001"},
                         {"Miejscowosc", "Kraków"},
                         {"NIP", "676-10-20-300"},
                         {"REGON", "350123456"},
                         {"Telefon", "12 411 22 33"},
                         {"Faks", "12 411 22 34"},
                         {"Email", "biuro@tarvelino.pl"},
                         {"Bank", "PKO BP S.A."},
                         {"Nr_rku", "12 1020 2892 0000 5102 0123 4567"}});
        // A second seller with only a few fields, so a printout that took the wrong register row
        // would show different texts.
        addRow(sellers,
               {{"Id", "INNY"}, {"Nr", "2"}, {"Nazwisko", "Adam Inny"}, {"Firma", "Inny Sprzedawca"}});
        tv::Table customers(QStringLiteral("kontrahenci.db"));
        customers.open();
        addRow(customers, {{"Id", "AGA"},
                           {"Nr", "1"},
                           {"Nazwisko", "Agata Nowak"},
                           {"Firma", "Agencja Reklamowa „Aga”"},
                           {"Ulica", "ul. Polna 12"},
                           {"Kod", "00-950"},
                           {"Miejscowosc", "Warszawa"},
                           {"NIP", "525-000-11-22"},
                           {"Telefon", "22 600 70 80"},
                           {"Bank", "mBank"},
                           {"Nr_rku", "34 1140 0000 1111 2222 3333 4444"}});
        // A second customer, abroad, whose address carries a country field that the first one
        // lacks.
        addRow(customers, {{"Id", "BOR"},
                           {"Nr", "2"},
                           {"Nazwisko", "Borys Müller"},
                           {"Firma", "Borys GmbH"},
                           {"Ulica", "Hauptstraße 1"},
                           {"Kod", "10115"},
                           {"Miejscowosc", "Berlin"},
                           {"Kraj", "Niemcy"}});
    }

    // Subclasses that must show the window first call AppFixture::SetUp themselves and fill the
    // invoice afterwards, in place of this override.
    void SetUp() override {
        AppFixture::SetUp();
        fillInvoice();
    }

    // The invoice's texts and lines, set on the window as it stands: a
    // window shown afterwards would renumber it and take its defaults again.
    static void fillInvoice() {
        setText(Form_fa1->Edit5, "7/03/2024");
        setDate(Form_fa1->DateTimePicker1, QDate(2024, 3, 5));
        setText(Form_fa1->Edit6, "Kraków");
        setText(Form_fa1->ComboBox1, "przelewem");
        setText(Form_fa1->ComboBox4, "14 dni");
        setDate(Form_fa1->DateTimePicker2, QDate(2024, 3, 19));
        setDate(Form_fa1->DateTimePicker3, QDate(2024, 3, 4));
        setChecked(Form_fa1->CheckBox1, false);
        setText(Form_fa1->Edit7, "Dziękujemy");
        setText(Form_fa1->Edit11, "");
        setText(Form_fa1->ComboBox7, "");
        setText(Form_fa1->Edit12, "");
        setChecked(Form_fa1->CheckBox2, false);
        setText(Form_fa1->ComboBox6, "5");
        setText(Form_fa1->ComboBox2, "DRUK");
        setText(Form_fa1->ComboBox3, "AGA");
        // Set by hand, because the combo boxes were filled with their signals blocked, so no
        // handler ran to choose the register rows.
        Form_fa1->chosenSeller = 1;
        Form_fa1->chosenCustomer = 1;
        setChecked(Form_fa10->logo, false);
        // Set without a blocker, unlike the controls above, so its handlers run.
        Form_fa10->RadioButton1->setChecked(true);
        // Emptied first, so the line numbers that addLine counts from the table start at 1.
        clearLines();
        addLine("Ulotki A5 kolorowe", "58.19.1", "1000", "szt.", "0,35", "22");
        addLine("Katalog firmowy", "58.11.1", "200", "szt.", "12,5", "7");
        addLine("Projekt graficzny", "", "1", "usł.", "400", "zw.");
        // Runs after the last line, because the rate table is rebuilt from the lines present at
        // that moment.
        recompute();
    }

    static void setText(QLineEdit* edit, const QString& text) {
        // The blocker holds until the end of the scope, so the change raises no signal and the
        // window's handlers do not rewrite the text.
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    }
    static void setText(QComboBox* combo, const QString& text) {
        const QSignalBlocker blocker(combo);
        combo->setEditText(text);
    }
    static void setDate(QDateEdit* picker, const QDate& date) {
        const QSignalBlocker blocker(picker);
        picker->setDate(date);
    }
    static void setChecked(QCheckBox* box, bool on) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    // Radio buttons of one group, checked or all cleared.
    static void checkOnly(QRadioButton* chosen, std::initializer_list<QRadioButton*> group) {
        for (QRadioButton* b : group) {
            const QSignalBlocker blocker(b);
            // Auto-exclusion is switched off while setting, because an exclusive button that is
            // checked cannot be cleared by setChecked(false). It is switched back on afterwards.
            b->setAutoExclusive(false);
            b->setChecked(b == chosen);
            b->setAutoExclusive(true);
        }
    }
    static void chooseKind(QRadioButton* kind) {
        checkOnly(kind, {Form_fa1->RadioButton1, Form_fa1->RadioButton3, Form_fa1->RadioButton4});
    }
    static void choosePrintForm(QRadioButton* form) {
        checkOnly(form, {Form_fa1->RadioButton6, Form_fa1->RadioButton5, Form_fa1->RadioButton2,
                         Form_fa1->RadioButton7});
    }

    // The lines go in through a table of their own, beside the window, which
    // then re-reads them as after any other window's write.
    static void clearLines() {
        // A separate table on the same file; the window's own dataset does not see the change
        // until it is refreshed.
        tv::Table lines(QStringLiteral("pozycje.db"));
        lines.open();
        lines.emptyTable();
        Form_fa1->pozycje->refresh();
    }
    // Net is quantity times unit net. VAT is the net times the rate, rounded to whole cents, or 0
    // for "zw.". For example, 200 × 12,5 gives 2500 net, and qRound64(2500 × 7) / 100 gives 175
    // VAT.
    static void addLine(const QString& name, const QString& pkwiu, const QString& quantity,
                        const QString& unit, const QString& unitNet, const QString& rate) {
        const double net = tv::StrToFloat(quantity) * tv::StrToFloat(unitNet);
        const double vat = rate == "zw." ? 0 : qRound64(net * tv::StrToFloat(rate)) / 100.0;
        tv::Table lines(QStringLiteral("pozycje.db"));
        lines.open();
        // Lp is the table's record count plus one, so it follows the order of the calls.
        addRow(lines, {{"Lp", QString::number(lines.recordCount() + 1)},
                       {"Nazwa", name},
                       {"PKWiU", pkwiu},
                       {"Ilosc", quantity},
                       {"Jm", unit},
                       {"Netto_jedn", unitNet},
                       {"Netto", tv::FloatToStr(net)},
                       {"VAT", rate},
                       {"KwotaVAT", tv::FloatToStr(vat)},
                       {"Brutto", tv::FloatToStr(net + vat)}});
        Form_fa1->pozycje->refresh();
    }
    // The per-rate table and the totals as the window's recompute leaves them.
    static void recompute() {
        costing::RateTotals totals;
        // The rate table is rebuilt inside one database transaction, and the totals it returns are
        // kept for the edits below.
        tv::Database::instance().transaction([&] {
            totals =
                costing::rebuildRateTable(*Form_fa1->pozycje, *Form_fa1->stawkiVAT, costing::lineVatRate);
        });
        setText(Form_fa1->Edit3, tv::FormatCurrency(totals.net));
        setText(Form_fa1->Edit2, tv::FormatCurrency(totals.vat));
        setText(Form_fa1->Edit1, tv::FormatCurrency(totals.gross));
        // Fixed text, not derived from the totals. It matches the gross of the three lines set in
        // fillInvoice (427 + 2675 + 400 = 3502), so changing those lines means changing it too.
        setText(Form_fa1->Edit4, QStringLiteral("trzy tysiące pięćset dwa zł 00\\100"));
    }

    // A money amount in the regional display form ("3 502,00 zł").
    static QString money(const char* amount) {
        // The amount is parsed and formatted again, so expected texts follow the same regional
        // format as the printouts.
        return tv::FormatCurrency(tv::StrToCurr(QString::fromLatin1(amount)));
    }

    static QVector<tv::report::LaidOutPage> invoicePages() {
        // Fills the VAT invoice printout from the window's invoice as it stands, then lays out its
        // report.
        Form_fa6->WypelnijFakture(Form_fa1->printedInvoice());
        return tv::report::layoutReport(Form_fa6->QuickRep1);
    }
    static QVector<tv::report::LaidOutPage> billPages() {
        // Fills the bill printout from the window's invoice as it stands, then lays out its
        // report.
        Form_fa7->WypelnijRachunek(Form_fa1->printedInvoice());
        return tv::report::layoutReport(Form_fa7->QuickRep1);
    }
};

} // namespace tvtest
