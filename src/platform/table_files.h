#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/table.h"

class QFile;

// Whole table files of the working folder: consistent images of them, checks
// and rebuilds of a file brought from elsewhere, and putting new files in
// place of the open tables so that a killed program leaves either every old
// file or every new one.
namespace tv {

// ---- the temporary folder ------------------------------------------------------

// The hidden subfolder of the working folder where table files and archives
// are made before they take their place: on the same disk, so that a finished
// file is moved in by a rename.
QString temporaryFolderOf(const QString& workingFolder);

// What the start-up found of a swap of table files that a killed program left.
enum class SwapRecovery {
    None,       // nothing was interrupted
    NotStarted, // killed before the first table was replaced: every table is as it was
    Finished,   // killed while replacing: the swap was finished, every table is new
    Undone,     // killed while putting the old files back: every table is as it was
    Failed      // neither could be done (the staged files are gone)
};
struct InterruptedSwap {
    SwapRecovery outcome = SwapRecovery::None;
    QString note;  // what the swap was told to keep for this moment
    QString error; // for Failed: why
};

// The temporary folder, held for one archive, restore or start. Taking it
// empties it of what a killed run left there (a swap a killed program left is
// first finished or undone, which only a start may do: a running program is
// refused); letting it go empties it again. Another copy of the program
// holding it is refused with EFileError.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const QString& workingFolder);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    QString path() const;
    QString workingFolder() const;
    // An empty subfolder, made for the caller.
    QString subfolder(const QString& name) const;
    // What taking the folder found of an interrupted swap.
    const InterruptedSwap& recovered() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// At start, before the tables are opened: finishes or undoes a swap a killed
// program left and empties the temporary folder.
InterruptedSwap recoverTableSwap(const QString& workingFolder);

// ---- reading table files -----------------------------------------------------

// What backupTables does with a table whose file fails its check.
enum class DamagedTables {
    Refuse,       // raise EDatabaseError
    CopyAsTheyLie // read the file byte for byte, so that nothing of it is lost
};

// A table file of the working folder as it is to be read.
struct TableImage {
    const TableLayout* layout = nullptr;
    QString path;
    qint64 size = 0;
};

// The files of every table of the working folder (the scratch table apart),
// in the order of the registered layouts; a missing file is left out.
QVector<TableImage> tableImages();

// Hands the file of one table to read: while it runs, a read lock keeps every
// writer (this program or another copy of it) from changing the file, so that
// its bytes are a sound database even while the program holds the table
// open. A file that fails its check raises EDatabaseError naming it, or with
// CopyAsTheyLie is handed over as it lies.
void readTableFile(const TableImage& image, DamagedTables damaged,
                   const std::function<void(QFile& file)>& read);

// ---- checks and rebuilds -----------------------------------------------------

// Checks that the file at path is a sound table of the layout: it opens as a
// database, has the layout's fields with their types and passes SQLite's
// integrity check. Raises EDatabaseError naming the file otherwise.
void checkTableFile(const QString& path, const TableLayout& layout);

// Makes a table file at targetPath exactly as the program makes one for the
// layout (its table, indexes and triggers, nothing else) and copies into it
// the rows of the table file at sourcePath. The source must hold the layout's
// table with the layout's fields and pass SQLite's check; whatever else it
// holds (triggers, views, other tables or indexes) stays behind. Raises
// EDatabaseError naming the source file otherwise. The new file is on disk
// when this returns. keepGoing is asked now and then while the work runs;
// false stops it (raising EAbort, the new file gone).
void rebuildTableFile(const QString& sourcePath, const TableLayout& layout, const QString& targetPath,
                      const std::function<bool()>& keepGoing = {});

// ---- swapping table files ------------------------------------------------------

// A swap that failed; undone() tells whether every table was put back.
class ETableSwapError : public EDatabaseError {
public:
    ETableSwapError(QString message, bool undone) : EDatabaseError(std::move(message)), m_undone(undone) {}
    bool undone() const { return m_undone; }

private:
    bool m_undone;
};

// Puts new table files in place of the open tables, all of them or none, even
// across a kill: a marker beside the tables records the swap before the
// first table is replaced and goes after the last, and the next start finds
// it (recoverTableSwap). The old files are kept in the temporary folder
// until the swap is over.
class TableSwap {
public:
    // note: kept with the swap for a start that finds it interrupted.
    TableSwap(const TemporaryFolder& folder, const QString& note);
    // A swap never committed leaves the tables and the marker as they were
    // before it.
    ~TableSwap();
    TableSwap(const TableSwap&) = delete;
    TableSwap& operator=(const TableSwap&) = delete;

    // Where the new file of a table is to be written before commit.
    QString stagedPath(const TableLayout& layout) const;

    // Puts the staged files of the tables named (registered file names) in
    // place of the working folder's: each is closed on the connection,
    // replaced and opened again; every cursor then reads its rows anew.
    // rebuilt: the staged files were made by rebuildTableFile, which left
    // them checked and on disk; others are flushed to disk first and checked
    // when opened. Should a step fail, every table is put back as it was and
    // ETableSwapError says why. Needs no transaction running.
    void commit(const QStringList& fileNames, bool rebuilt);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Puts the files named (file names of registered tables, found in
// sourceFolder) in place of the working folder's tables, as a TableSwap does:
// all or none. Needs no transaction running and no pending rows the caller
// cares about.
void replaceTables(const QString& sourceFolder, const QStringList& fileNames);

// Tests only: runs before each step of a swap (0: the marker written, then
// two per table: the old file moved out, the new one moved in, then the
// marker removed). A value other than 0 makes the step fail with that
// system error.
void setTableSwapHook(std::function<int(int step)> hook);

} // namespace tv
