#pragma once

#include <array>

#include <QDialog>

#include "platform/table.h"
#include "platform/ui/register_editor.h"

namespace tv::ui {
class DBEdit;
class DBGrid;
class DataSource;
class PanelButton;
class SpeedButton;
} // namespace tv::ui

// The register of sellers, the issuers of invoices: an instance of the
// register editor the customer register uses. A record changes only after
// "Modyfikuj pozycję" or "dodaj"; closing refills the invoice window's
// seller picker.
class TForm_fa3 : public QDialog, public tv::ui::RegisterForm<TForm_fa3> {
    Q_OBJECT
public:
    explicit TForm_fa3(QWidget* parent = nullptr);
    ~TForm_fa3() override;

    tv::Table* sprzedawcy = nullptr;
    tv::ui::DataSource* DataSource1 = nullptr;
    tv::Query* Query1 = nullptr;

    tv::ui::RegisterEditor* Editor = nullptr;
    tv::ui::DBGrid* DBGrid1 = nullptr;
    std::array<tv::ui::DBEdit*, 14> DBEdits{}; // DBEdit1 .. DBEdit14

    // "dodaj"; the other commands and the navigation are the register form's.
    tv::ui::PanelButton* SpeedButton7 = nullptr;

    void SpeedButton7Click(QObject* Sender = nullptr);  // dodaj
    void SpeedButton8Click(QObject* Sender = nullptr);  // usuń
    void SpeedButton9Click(QObject* Sender = nullptr);  // potwierdź
    void SpeedButton10Click(QObject* Sender = nullptr); // anuluj
    void SpeedButton1Click(QObject* Sender = nullptr);  // zamknij

protected:
    // The close box and Escape leave the register as "zamknij" does.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void bindHandlers();
};

extern TForm_fa3* Form_fa3;
