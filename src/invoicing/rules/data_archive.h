#pragma once

#include <functional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/errors.h"

// The data archive of the working folder: every table packed into one zip
// file, and the tables brought back from it.
namespace invoicing {

// "archiwum1.zip": the archive in the working folder.
QString archiveFileName();
// "kopia_przed_rozpakowaniem.zip": the tables as they were before the last
// restore, beside the archive. Every restore also keeps its own copy under a
// name with its date and time (datedSafetyCopyFileName), which no later
// restore replaces.
QString safetyCopyFileName();
// "kopia_przed_rozpakowaniem_2009-03-05_14-30-00.zip".
QString datedSafetyCopyFileName(const QDateTime& when);

// How far an archive or restore has got, for a progress window.
struct Progress {
    QString what; // the step, in the operator's words
    qint64 done = 0;
    qint64 total = 0;
    bool cancellable = true; // false once the tables are being replaced
};
// Told of the progress now and then; returns false to stop the work, which
// is heeded only while the progress is cancellable.
using ProgressReport = std::function<bool(const Progress&)>;

// The operator stopped the work; nothing was changed.
class ECancelled : public tv::Error {
public:
    using Error::Error;
};

// The tables that only make sense together: the issued invoices, their
// lines, the goods with their stock and what the invoices took from stock.
// An archive restores all of them or none.
QStringList tablesRestoredTogether();

// Packs a consistent copy of every table into the zip file at zipPath, which
// is replaced whole or not at all. Raises tv::Error with a Polish message,
// ECancelled when the progress report said stop.
void archiveTables(const QString& zipPath, const ProgressReport& progress = {});

// The most the tables of one archive may take once unpacked. Far beyond what
// a shop's tables grow to, it keeps a damaged or crafted archive from filling
// the disk as it is unpacked.
inline constexpr qint64 kMaxUnpackedBytes = qint64(2) << 30;

// Unpacks the tables the archive holds into folder (each under its table's
// file name) and returns their file names. Entries that are no table of the
// program are passed over. Raises tv::Error naming the first entry that
// fails (an encrypted one among them), when the archive holds no table at
// all, and as soon as the unpacked tables would take more than maxBytes.
QStringList extractArchive(const QString& zipPath, const QString& folder, qint64 maxBytes = kMaxUnpackedBytes,
                           const ProgressReport& progress = {});

struct Restored {
    QStringList tables;      // the file names brought back
    QString datedSafetyCopy; // the path of this restore's own safety copy
};

// Brings the tables of the archive back: unpacks the archive and copies the
// rows of each table into a table file made afresh (so that nothing but the
// rows comes from the archive), refuses an archive that holds part of the
// tables restored together, posts what the forms hold pending, packs the
// current tables into a safety copy (a damaged one as it lies, a missing one
// left out) kept under a name of its own and as safetyZipPath, then puts the
// new files in place of the tables, all or none even across a kill. Tables
// the archive lacks stay as they are. Raises tv::Error with a Polish message
// and changes no table when the archive does not pass its checks or a step
// fails; ECancelled when the progress report said stop before the tables
// were being replaced.
Restored restoreTables(const QString& zipPath, const QString& safetyZipPath,
                       const ProgressReport& progress = {});

// At start, before the tables are opened: finishes or undoes a restore that a
// killed program left half-done and clears what a killed archive or restore
// left in the working folder. Returns what the operator is to be told of it,
// or an empty text.
QString recoverInterruptedRestore(const QString& workingFolder);

} // namespace invoicing
