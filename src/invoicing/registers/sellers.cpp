/*
 * Builds the sellers register window on the shared RegisterEditor, which supplies the grid, the
 * edit boxes, the command panels and their standard handlers. This file adds the numbering for
 * "dodaj", the delete question, and the refill of the invoice window's seller picker. closeEvent
 * hands the "zamknij" handler to the editor, which decides whether the window may close. The
 * sellers table is opened before the editor wraps it, and the editor is deleted before the table.
 */
#include "invoicing/registers/sellers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QVBoxLayout>

#include "invoicing/invoice_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/dataaware_controls.h"
#include "platform/ui/dataaware_grid.h"
#include "platform/ui/dataaware_source.h"
#include "platform/ui/pick_lists.h"
#include "platform/ui/register_editor.h"

TForm_fa3* Form_fa3 = nullptr;

using tv::ui::RegisterEditor;
using Command = RegisterEditor::Command;
using Navigation = RegisterEditor::Navigation;

namespace {

// There are fourteen label and field pairs, in the order the edit boxes are created. std::copy
// below writes the returned edits into the fixed 14-slot DBEdits array, so this count and that
// size must stay equal, provided addEdits returns one edit per field.
const tv::ui::RegisterField kFields[] = {
    {QStringLiteral("Identyfikator"), QStringLiteral("Id")},
    {QStringLiteral("Imię i nazwisko"), QStringLiteral("Nazwisko")},
    {QStringLiteral("Firma"), QStringLiteral("Firma")},
    {QStringLiteral("Ulica"), QStringLiteral("Ulica")},
    {QStringLiteral("Miejscowość"), QStringLiteral("Miejscowosc")},
    {QStringLiteral("Kod"), QStringLiteral("Kod")},
    {QStringLiteral("Telefon"), QStringLiteral("Telefon")},
    {QStringLiteral("Faks"), QStringLiteral("Faks")},
    {QStringLiteral("NIP"), QStringLiteral("NIP")},
    {QStringLiteral("REGON"), QStringLiteral("REGON")},
    {QStringLiteral("Adres e-mail"), QStringLiteral("Email")},
    {QStringLiteral("Bank"), QStringLiteral("Bank")},
    {QStringLiteral("Nr rachunku bankowego"), QStringLiteral("Nr_rku")},
    {QStringLiteral("Nr dowodu osobistego"), QStringLiteral("Nr_dowodu")},
};

// Six grid columns; the titles are left to the column's own constructor.
QVector<tv::ui::DBGridColumn> sellerColumns() {
    const struct {
        const char* field;
        int width;
    } columns[] = {{"Id", 100},  {"Nazwisko", 170},    {"Firma", 230},
                   {"NIP", 115}, {"Miejscowosc", 130}, {"Telefon", 115}};
    QVector<tv::ui::DBGridColumn> result;
    for (const auto& c : columns) {
        tv::ui::DBGridColumn column(QString::fromLatin1(c.field));
        column.width = c.width;
        result.append(column);
    }
    return result;
}

} // namespace

TForm_fa3::TForm_fa3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_fa3"));
    setWindowTitle(QStringLiteral("Zbiór sprzedawców"));
    sprzedawcy = new tv::Table(QStringLiteral("sprzedawcy.db"));
    sprzedawcy->open();
    Query1 = new tv::Query;

    Editor = new RegisterEditor(sprzedawcy, this);
    DataSource1 = Editor->dataSource();
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    // Typing changes a seller only after "Modyfikuj pozycję" or "dodaj".
    DataSource1->setAutoEdit(false);
    DBGrid1 = Editor->addGrid(sellerColumns(), RegisterEditor::kPanelColour);
    Editor->setDetailsTitle(QStringLiteral("Informacje o sprzedawcy"));
    const QVector<tv::ui::DBEdit*> edits =
        Editor->addEdits(QVector<tv::ui::RegisterField>(std::begin(kFields), std::end(kFields)));
    std::copy(edits.begin(), edits.end(), DBEdits.begin());

    // Only the Add panel is kept as a member; bindStandardHandlers wires the rest.
    SpeedButton7 = Editor->panel(Command::Add);
    Editor->nameStandardControls(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Editor);
    resize(1000, 680);

    bindHandlers();
}

TForm_fa3::~TForm_fa3() {
    // The controls go first: they read the table while they are torn down.
    delete Editor;
    Editor = nullptr;
    delete Query1;
    delete sprzedawcy;
}

void TForm_fa3::bindHandlers() {
    Editor->bindStandardHandlers(this);
}

// "dodaj": one more than the highest number over the whole register and over
// the sellers that issued invoices name, so that a deleted seller's number
// never passes to another and the old invoices keep their issuer.
void TForm_fa3::SpeedButton7Click(QObject*) {
    sprzedawcy->first();
    // Example: a highest Nr of 7 in the register and a highest Nr_sprzed of 9 on invoices give 10.
    const int number =
        RegisterEditor::nextNumber({QStringLiteral("select max(Nr) from sprzedawcy"),
                                    QStringLiteral("select max(Nr_sprzed) from wyst_faktury")});
    // The appended record stays pending until "potwierdź" posts it or "anuluj" cancels it.
    sprzedawcy->append();
    sprzedawcy->fieldByName(QStringLiteral("Nr")).setAsInteger(number);
}

void TForm_fa3::SpeedButton8Click(QObject*) {
    Editor->deleteWithQuestion(QStringLiteral("Czy na pewno usunąć pozycję?"));
}

void TForm_fa3::SpeedButton9Click(QObject*) {
    Editor->postPending();
}

void TForm_fa3::SpeedButton10Click(QObject*) {
    sprzedawcy->cancel();
}

// "zamknij": the invoice window's seller picker holds every seller's Id in
// order; the seller chosen for the invoice on screen stays in it.
void TForm_fa3::SpeedButton1Click(QObject*) {
    sprzedawcy->refresh();
    // The picker is refilled from the database with Query1, ordered by Id, rather than from the
    // grid's cursor.
    tv::ui::refillPicker(
        Form_fa1->ComboBox2,
        tv::ui::queryTexts(*Query1, QStringLiteral("select Id from sprzedawcy order by Id")));
    Editor->closeWindow();
}

void TForm_fa3::closeEvent(QCloseEvent* event) {
    // The close is accepted only if closeRequested returns true; the lambda lets the editor run
    // "zamknij" as part of deciding.
    event->setAccepted(Editor->closeRequested([this] { SpeedButton1Click(SpeedButton1); }));
}

void TForm_fa3::reject() {
    // Routing Escape through close() sends it through closeEvent, instead of QDialog's default
    // hide.
    close();
}
