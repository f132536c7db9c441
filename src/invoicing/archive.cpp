// The data archive of the invoice window: every table packed into
// "archiwum1.zip" in the working folder, and brought back from it.

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "invoicing/archive.h"
#include "invoicing/invoice_window.h"
#include "invoicing/registers/administration.h"
#include "invoicing/rules/data_archive.h"
#include "platform/errors.h"
#include "platform/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/progress.h"

// The archive lives in the database's working folder under the name archiveFileName() gives, and
// both the archive and the restore buttons take the path from here, so they always point at the
// same file.
QString TForm_fa1::archivePath() const {
    return QDir(tv::Database::instance().workingFolder()).filePath(invoicing::archiveFileName());
}

namespace {

invoicing::ProgressReport reportTo(tv::ui::ProgressWindow& window) {
    return [&window](const invoicing::Progress& p) {
        return window.report(p.what, p.done, p.total, p.cancellable);
    };
}

} // namespace

// report only decides whether a finished archive is announced; a cancellation is always shown as a
// warning, and other exceptions from archiveTables leave the method uncaught, after the progress
// window has been destroyed.
void TForm_fa1::archiveData(bool report) {
    QString stopped;
    {
        // Gone before any message comes.
        tv::ui::ProgressWindow progress(QStringLiteral("Archiwizacja danych"));
        try {
            invoicing::archiveTables(archivePath(), reportTo(progress));
        } catch (const invoicing::ECancelled& e) {
            // A non-empty stopped text is what marks the run as cancelled below.
            stopped = e.message();
        }
    }
    if (!stopped.isEmpty())
        tv::ui::showMessage(stopped, QStringLiteral("Uwaga"), tv::ui::Icon::Warning);
    else if (report)
        tv::ui::showMessage(
            QStringLiteral("Dane zostały zarchiwizowane w pliku „%1”.").arg(invoicing::archiveFileName()),
            QString(), tv::ui::Icon::Information);
}

void TForm_fa1::SpeedButton18Click(QObject*) {
    archiveData(true);
}

void TForm_fa1::SpeedButton22Click(QObject*) {
    const QString archive = archivePath();
    // Checked before asking, so the operator is never asked to confirm a restore that cannot
    // start.
    if (!QFileInfo::exists(archive)) {
        tv::ui::showMessage(QStringLiteral("Nie znaleziono archiwum „%1” w folderze z danymi.")
                                .arg(invoicing::archiveFileName()),
                            QStringLiteral("Błąd"), tv::ui::Icon::Error);
        return;
    }
    const QString question =
        QStringLiteral("Dane z archiwum „%1” zastąpią obecne dane programu. Obecne dane zostaną zachowane "
                       "w pliku „%2” i w kopii z datą i godziną w nazwie.\nCzy rozpakować archiwum?")
            .arg(invoicing::archiveFileName(), invoicing::safetyCopyFileName());
    // Declining returns before restoreTables is called.
    if (!tv::ui::askYesNo(question, QStringLiteral("Uwaga"))) return;
    const QString folder = tv::Database::instance().workingFolder();
    invoicing::Restored restored;
    QString failure;
    // Only a cancellation sets stopped, which chooses the warning over the error icon; both
    // outcomes carry their text in failure.
    bool stopped = false;
    {
        // Gone before any message comes.
        tv::ui::ProgressWindow progress(QStringLiteral("Przywracanie danych"));
        try {
            restored = invoicing::restoreTables(
                archive, QDir(folder).filePath(invoicing::safetyCopyFileName()), reportTo(progress));
        } catch (const invoicing::ECancelled& e) {
            failure = e.message();
            stopped = true;
        } catch (const tv::Error& e) {
            failure = e.message();
        }
    }
    if (!failure.isEmpty()) {
        // The windows are refreshed after a failure or cancellation too, but the invoice on screen
        // is renumbered only after a restore that finished.
        refreshAfterRestore();
        if (stopped)
            tv::ui::showMessage(failure, QStringLiteral("Uwaga"), tv::ui::Icon::Warning);
        else
            tv::ui::showMessage(failure, QStringLiteral("Błąd"), tv::ui::Icon::Error);
        return;
    }
    refreshAfterRestore();
    // Renumbering comes after the pickers, goods list and totals have been refreshed from the
    // restored tables.
    tv::ui::guard([this] { renumberAfterRestore(); });
    tv::ui::showMessage(QStringLiteral("Dane zostały przywrócone z archiwum „%1”. Dane sprzed rozpakowania "
                                       "zachowano w pliku „%2” (najnowsza kopia jest też w pliku „%3”) "
                                       "w folderze z danymi „%4”.")
                            .arg(invoicing::archiveFileName(), QFileInfo(restored.datedSafetyCopy).fileName(),
                                 invoicing::safetyCopyFileName(), QDir::toNativeSeparators(folder)),
                        QString(), tv::ui::Icon::Information);
}

// Shows a warning only when recoverInterruptedRestore returns a message; an empty return shows
// nothing.
void finishInterruptedRestore(const QString& workingFolder) {
    const QString message = invoicing::recoverInterruptedRestore(workingFolder);
    if (!message.isEmpty()) tv::ui::showMessage(message, QStringLiteral("Uwaga"), tv::ui::Icon::Warning);
}

// Every table has been read anew; what the windows hold beside them (the
// pickers' lists, the totals) follows.
void TForm_fa1::refreshAfterRestore() {
    registerShown();
    // Copied before the seller and customer lists are reloaded, so restorePicker gets the
    // selection as it stood before the restore even if reloading changes these members.
    const QString seller = m_sellerText, customer = m_customerText;
    const std::optional<int> sellerNr = m_sellerNr, customerNr = m_customerNr;
    tv::ui::guard([&] {
        WczytajSprzedawcow();
        restorePicker(ComboBox2, *sprzedawcy, seller, sellerNr, false);
    });
    tv::ui::guard([&] {
        WczytajKontrahentow();
        restorePicker(ComboBox3, *kontrahenci, customer, customerNr, true);
    });
    tv::ui::guard([this] { towary->refresh(); });
    tv::ui::guard([this] { WypelnijListeTowarow(); });
    tv::ui::guard([this] { Przelicz(); });
    // afterRestore runs last, and only when it is set.
    tv::ui::guard([this] {
        if (afterRestore) afterRestore();
    });
}

// The invoice on screen, with the lines the archive brought back, is stored
// nowhere in the restored register, whatever it was stored under before:
// it becomes a new invoice, numbered after the register's highest number as
// the window's show numbers it.
void TForm_fa1::renumberAfterRestore() {
    storedNumber.clear();
    Zapisana = false;
    // The counter is one past what NastepnyNumer returns: 41 gives 42.
    LicznikFaktur = NastepnyNumer() + 1;
    // When the settings window exists, its counter field is given the new counter and its settings
    // are saved.
    if (Form_fa10) {
        Form_fa10->Edit2->setText(QString::number(LicznikFaktur));
        Form_fa10->ZapiszUstawienia();
    }
    // The number shown is formatted from the new counter and the date picked in DateTimePicker1.
    Edit5->setText(FormatujNumer(LicznikFaktur, DateTimePicker1->date()));
}
