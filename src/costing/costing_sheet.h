#pragma once

#include <array>
#include <functional>

#include <QDate>
#include <QHash>
#include <QMainWindow>

#include "costing/rules/costing_sheet_catalogue.h"
#include "platform/table.h"
#include "platform/textfile.h"
#include "platform/ui/date_box.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;

namespace costing {
struct CalculationDocument;
}

namespace tv::ui {
class DBLookupComboBox;
class DataSource;
class SpeedButton;
} // namespace tv::ui

// The costing sheet: one window in which the operator prices one print job.
// Every input, rate and result is the text of a field; the section routines and
// the summary re-read the texts and write their results back, and other forms
// write figures and rates into the fields directly.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Tabs and groups.
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QGroupBox* GroupBox5 = nullptr;

    // Fields: every edit of the sheet's list (there is no Edit80).
#define TV_SHEET_EDIT(n, ...) QLineEdit* Edit##n = nullptr;
    TV_SHEET_FIELDS(TV_SHEET_EDIT, TV_SHEET_EDIT)
#undef TV_SHEET_EDIT

    QComboBox* ComboBox1 = nullptr;                        // VAT code
    QComboBox* ComboBox2 = nullptr;                        // profit on direct labour, %
    QComboBox* ComboBox3 = nullptr;                        // discount, %
    QComboBox* ComboBox4 = nullptr;                        // mark-up on material, %
    QComboBox* ComboBox5 = nullptr;                        // stitching
    QComboBox* ComboBox6 = nullptr;                        // VAT scope
    QComboBox* ComboBox7 = nullptr;                        // customer Id
    tv::ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // paper format
    tv::ui::DateBox* DateTimePicker1 = nullptr;

    // Toolbar and panel buttons; they never take the focus.
    tv::ui::SpeedButton* SpeedButton1 = nullptr;  // Zamknij
    tv::ui::SpeedButton* SpeedButton2 = nullptr;  // O programie
    tv::ui::SpeedButton* SpeedButton3 = nullptr;  // Zachowaj (summary tab)
    tv::ui::SpeedButton* SpeedButton4 = nullptr;  // Faktura
    tv::ui::SpeedButton* SpeedButton5 = nullptr;  // Podgląd wydruku
    tv::ui::SpeedButton* SpeedButton6 = nullptr;  // Drukuj
    tv::ui::SpeedButton* SpeedButton7 = nullptr;  // Zachowaj kalkulację
    tv::ui::SpeedButton* SpeedButton8 = nullptr;  // Otwórz kalkulację
    tv::ui::SpeedButton* SpeedButton9 = nullptr;  // Nowa kalkulacja
    tv::ui::SpeedButton* SpeedButton10 = nullptr; // Edytuj listę kontrahentów
    tv::ui::SpeedButton* SpeedButton11 = nullptr; // Ustaw papier/kolor
    tv::ui::SpeedButton* SpeedButton12 = nullptr; // Edytuj formaty
    tv::ui::SpeedButton* SpeedButton13 = nullptr; // Ustawienia początkowe
    tv::ui::SpeedButton* SpeedButton14 = nullptr; // Drukuj (summary tab)
    tv::ui::SpeedButton* SpeedButton15 = nullptr; // Pomoc
    tv::ui::SpeedButton* SpeedButton16 = nullptr; // Zamknij (summary tab)
    QToolBar* ToolBar1 = nullptr;

    // Menu commands.
    QAction* Nowa1 = nullptr;
    QAction* Otworz1 = nullptr;
    QAction* Zapisz1 = nullptr;
    QAction* Zapiszjako1 = nullptr;
    QAction* Drukuj1 = nullptr;
    QAction* Drukujczystkalkulacj1 = nullptr;
    QAction* Podgldwydruku1 = nullptr;
    QAction* Podgldczystejkalkulacji1 = nullptr;
    QAction* Koniec1 = nullptr;
    QAction* Kontrahenci1 = nullptr;
    QAction* Rodzajepapieruigramatury1 = nullptr;
    QAction* Formatypapieru1 = nullptr;
    QAction* Ustawieniapocztkowe1 = nullptr;
    QAction* Pomoc2 = nullptr;
    QAction* Oprogramie1 = nullptr;

    // Tables of the form.
    tv::Table* kontrahenci = nullptr;          // kontrahenci.db
    tv::Table* formaty = nullptr;              // formaty.db, the format box's list
    tv::Table* pozycje = nullptr;              // pozycje.DB, the two lines of the job
    tv::Table* stawkiVAT = nullptr;            // stawkiVAT.DB, totals per rate
    tv::ui::DataSource* DataSource2 = nullptr; // formaty, for the format box

    // The hidden memo through which calculation files are read and written.
    tv::LineBuffer Memo1;

    // The 80 fields in the order of the calculation file (Edit41 twice), their
    // design texts, and the option lists (slot 4 holds none).
    std::array<QLineEdit*, 80> pola{};
    std::array<QString, 80> domyslne;
    std::array<QComboBox*, 7> opcje{};
    QString poprzedniTekst;
    QString katalog;    // working folder, ending in "\"
    QString nazwaPliku; // the open calculation file, empty for a new one

    // Frame.
    void FormShow(QObject* Sender = nullptr);
    void FormActivate(QObject* Sender = nullptr);
    void FormClose(QObject* Sender = nullptr);
    void Koniec1Click(QObject* Sender = nullptr);
    void SpeedButton1Click(QObject* Sender = nullptr);
    void Pomoc2Click(QObject* Sender = nullptr);
    void Oprogramie1Click(QObject* Sender = nullptr);

    void ZapamietajPola();
    void WczytajKontrahentow();
    void DBLookupComboBox1CloseUp(QObject* Sender = nullptr);

    // Commands.
    void Nowa1Click(QObject* Sender = nullptr);
    void SpeedButton8Click(QObject* Sender = nullptr);
    void Zapisz1Click(QObject* Sender = nullptr);
    void Zapiszjako1Click(QObject* Sender = nullptr);
    void SpeedButton6Click(QObject* Sender = nullptr);
    void Drukujczystkalkulacj1Click(QObject* Sender = nullptr);
    void SpeedButton5Click(QObject* Sender = nullptr);
    void Podgldczystejkalkulacji1Click(QObject* Sender = nullptr);
    // The job on the sheet as the calculation printout shows it, taken as it
    // stands now (costing_print.cpp): the printout fills from this alone.
    costing::CalculationDocument printedCalculation();
    void Kontrahenci1Click(QObject* Sender = nullptr);
    void SpeedButton10Click(QObject* Sender = nullptr);
    void Rodzajepapieruigramatury1Click(QObject* Sender = nullptr);
    void Formatypapieru1Click(QObject* Sender = nullptr);
    void SpeedButton12Click(QObject* Sender = nullptr);
    void Ustawieniapocztkowe1Click(QObject* Sender = nullptr);
    void SpeedButton13Click(QObject* Sender = nullptr);
    void SpeedButton11Click(QObject* Sender = nullptr);
    void SpeedButton4Click(QObject* Sender = nullptr); // the hand-over to the invoice window

    // Cost sections and summary.
    void PrzeliczPrzygotowanie();
    void PrzeliczMaterial();
    void PrzeliczRobocizne();
    void PrzeliczRobocizneBezposrednia();
    void PrzeliczPodsumowanie();
    void PrzeliczStawkiVAT();
    void Edit21Change(QObject* Sender = nullptr);
    void ComboBox6Change(QObject* Sender = nullptr);
    void ComboBox7Exit(QObject* Sender = nullptr);

    // Input fields: enter, change, exit and, but for the folds, key-down of
    // each field of the list that the operator types into.
#define TV_SHEET_NO_HANDLERS(...)
#define TV_SHEET_ENTER_CHANGE_EXIT(n)                                                                        \
    void Edit##n##Enter(QObject* Sender = nullptr);                                                          \
    void Edit##n##Change(QObject* Sender = nullptr);                                                         \
    void Edit##n##Exit(QObject* Sender = nullptr);
#define TV_SHEET_HANDLERS_Plain(n)                                                                           \
    TV_SHEET_ENTER_CHANGE_EXIT(n)                                                                            \
    void Edit##n##KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
#define TV_SHEET_HANDLERS_Own(n) TV_SHEET_HANDLERS_Plain(n)
#define TV_SHEET_HANDLERS_NoKey(n) TV_SHEET_ENTER_CHANGE_EXIT(n)
#define TV_SHEET_HANDLERS(n, kind, hint, design, check, section, atOnce, handlers)                           \
    TV_SHEET_HANDLERS_##handlers(n)
    TV_SHEET_FIELDS(TV_SHEET_NO_HANDLERS, TV_SHEET_HANDLERS)
#undef TV_SHEET_HANDLERS
#undef TV_SHEET_HANDLERS_NoKey
#undef TV_SHEET_HANDLERS_Own
#undef TV_SHEET_HANDLERS_Plain
#undef TV_SHEET_ENTER_CHANGE_EXIT
#undef TV_SHEET_NO_HANDLERS

    // Calculation files.
    void ZapiszKalkulacje(const QString& fileName);
    void OtworzKalkulacje(const QString& fileName);
    void NowaKalkulacja();

    // What the sheet asks of the rest of the program, wired where the forms are
    // created: the program's info box ("O programie") and the hand-over of the
    // job to the invoice window ("  Faktura").
    std::function<void()> showInfoBox;
    std::function<void(QObject* Sender)> handOverToInvoice;

    // The field of that name ("Edit7", "ComboBox4"), for tests and the catalogue walk.
    QWidget* control(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QHash<QString, QWidget*> m_controls;
    void buildLayout();
    void buildMenuAndToolbar();
    void bindCommands();
    // Binds the enter, change, exit and key-down handlers of the input fields.
    void bindFieldHandlers();
};

extern TForm1* Form1;
