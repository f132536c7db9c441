#include "platform/table_files.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/table_internal.h"
#include "platform/textfile.h"

namespace tv {

namespace {

const char* const kTemporaryFolder = ".tarvelino-tmp";
const char* const kLockFile = ".lock";
// Beside the tables, not in the temporary folder: emptying that folder never
// takes the record of a swap with it.
const char* const kSwapMarker = ".tarvelino.swap";
const char* const kMarkerHeader = "tarvelino swap 1";

std::function<int(int)>& swapHook() {
    static std::function<int(int)> hook;
    return hook;
}

int runHook(int step) {
    return swapHook() ? swapHook()(step) : 0;
}

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

QString fileError(const QString& fileName, const QString& what) {
    return QStringLiteral("Plik tabeli „%1” nie nadaje się do użycia: %2").arg(fileName, what);
}

QString writeError(const QString& fileName, const QString& what) {
    return QStringLiteral("Nie można zapisać kopii tabeli „%1”: %2").arg(fileName, what);
}

QString describe(sqlite3* db, int rc) {
    // A repeated key is what a rebuilt table's index finds in rows that were
    // never checked by it; every other cause reads as the table layer says it.
    if ((rc & 0xFF) == SQLITE_CONSTRAINT) return QStringLiteral("wiersze powtarzają klucz tabeli");
    return detail::describeSqliteError(
        rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
}

// Faults of the file being read, as against faults of the disk being written.
bool faultOfTheSource(int rc) {
    switch (rc & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_ERROR:
    case SQLITE_RANGE:
    case SQLITE_TOOBIG:
        return true;
    default:
        return false;
    }
}

bool exists(const QString& path) {
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

QString quoteLiteral(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', QLatin1String("''"));
    return u'\'' + quoted + u'\'';
}

QString journalOf(const QString& path) {
    return path + QLatin1String("-journal");
}

// Makes what was written to the file or folder reach the disk.
int syncPath(const QString& path, bool folder) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return errno;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

int renameFile(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

// Moves a table file with its journal, the journal first: a journal left
// behind must never be played into another file put in the file's place.
int moveWithJournal(const QString& from, const QString& to) {
    if (exists(journalOf(from)))
        if (const int rc = renameFile(journalOf(from), journalOf(to))) return rc;
    return exists(from) ? renameFile(from, to) : 0;
}

void emptyFolder(const QString& path, const QString& keep) {
    QDir folder(path);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == keep) continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

// ---- the marker of a swap ----

struct SwapEntry {
    QString staged; // the table's file name in the temporary folder
    QString target; // the table's file in the working folder, as it is named there
    bool existed = true;
};

struct Marker {
    QString state; // "prepare", "swap" or "undo"
    QString note;
    QVector<SwapEntry> entries;
};

QString markerPath(const QString& workingFolder) {
    return QDir(workingFolder).filePath(QLatin1String(kSwapMarker));
}

QString swapFolder(const QString& workingFolder, const char* which) {
    return QDir(temporaryFolderOf(workingFolder)).filePath(QStringLiteral("swap/") + QLatin1String(which));
}

// Replaces the marker whole: written beside it, flushed, renamed over it.
int writeMarker(const QString& workingFolder, const Marker& marker) {
    QString text = QLatin1String(kMarkerHeader) + u'\n';
    text += QStringLiteral("state %1\n").arg(marker.state);
    QString note = marker.note;
    note.replace(u'\n', u' ');
    text += QStringLiteral("note %1\n").arg(note);
    for (const SwapEntry& entry : marker.entries)
        text +=
            QStringLiteral("file %1\t%2\t%3\n")
                .arg(entry.staged, entry.target, entry.existed ? QStringLiteral("1") : QStringLiteral("0"));
    const QByteArray bytes = text.toUtf8();
    const QByteArray path = QFile::encodeName(markerPath(workingFolder));
    const QByteArray next = path + ".nowy";
    const int fd = ::open(next.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int rc = 0;
    if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(fd) != 0)
        rc = errno ? errno : EIO;
    ::close(fd);
    if (!rc && ::rename(next.constData(), path.constData()) != 0) rc = errno;
    if (rc) {
        ::unlink(next.constData());
        return rc;
    }
    return syncPath(workingFolder, true);
}

bool readMarker(const QString& workingFolder, Marker& marker) {
    QFile file(markerPath(workingFolder));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QStringList lines = QString::fromUtf8(file.read(1 << 20)).split(u'\n');
    if (lines.value(0) != QLatin1String(kMarkerHeader)) return false;
    for (const QString& line : lines.mid(1)) {
        if (line.startsWith(QLatin1String("state ")))
            marker.state = line.mid(6);
        else if (line.startsWith(QLatin1String("note ")))
            marker.note = line.mid(5);
        else if (line.startsWith(QLatin1String("file "))) {
            const QStringList parts = line.mid(5).split(u'\t');
            const auto plain = [](const QString& name) {
                return !name.isEmpty() && !name.contains(u'/') && name != u'.' && name != QLatin1String("..");
            };
            if (parts.size() != 3 || !plain(parts[0]) || !plain(parts[1])) return false;
            marker.entries.push_back({parts[0], parts[1], parts[2] == u'1'});
        }
    }
    return !marker.state.isEmpty();
}

int removeMarker(const QString& workingFolder) {
    if (::unlink(QFile::encodeName(markerPath(workingFolder)).constData()) != 0 && errno != ENOENT)
        return errno;
    return syncPath(workingFolder, true);
}

// One table of a swap brought forward: the old file (with its journal) moved
// out, the new one moved in. Each state a kill can leave is taken up again.
int forward(const QString& workingFolder, const SwapEntry& entry, const std::function<int()>& step) {
    const QString staged = QDir(swapFolder(workingFolder, "new")).filePath(entry.staged);
    const QString old = QDir(swapFolder(workingFolder, "old")).filePath(entry.staged);
    const QString target = QDir(workingFolder).filePath(entry.target);
    if (!exists(staged)) return exists(target) ? 0 : ENOENT; // moved in before
    if (const int rc = step()) return rc;
    if (entry.existed && !exists(old)) {
        if (const int rc = moveWithJournal(target, old)) return rc;
    } else if (exists(journalOf(target))) {
        QFile::remove(journalOf(target));
    }
    if (const int rc = step()) return rc;
    return renameFile(staged, target);
}

// One table put back as it was before the swap. The new file goes back where
// it came from, so that a swap undone part of the way can still be finished.
int backward(const QString& workingFolder, const SwapEntry& entry) {
    const QString staged = QDir(swapFolder(workingFolder, "new")).filePath(entry.staged);
    const QString old = QDir(swapFolder(workingFolder, "old")).filePath(entry.staged);
    const QString target = QDir(workingFolder).filePath(entry.target);
    if (exists(old)) {
        if (exists(target) && !exists(staged)) {
            if (const int rc = moveWithJournal(target, staged)) return rc;
        } else if (exists(journalOf(target))) {
            QFile::remove(journalOf(target));
        }
        return moveWithJournal(old, target);
    }
    if (!entry.existed) return exists(target) && !exists(staged) ? moveWithJournal(target, staged) : 0;
    // The old file was never moved out.
    return exists(target) ? 0 : ENOENT;
}

int syncSwapFolders(const QString& workingFolder) {
    int rc = syncPath(workingFolder, true);
    if (const int old = syncPath(swapFolder(workingFolder, "old"), true); !rc && old != ENOENT) rc = old;
    return rc;
}

// Brings a swap the marker records to an end: forward when the tables were
// being replaced, back when they were being put back.
InterruptedSwap recover(const QString& workingFolder) {
    InterruptedSwap result;
    Marker marker;
    if (!readMarker(workingFolder, marker)) {
        result.outcome = SwapRecovery::Failed;
        result.error = QStringLiteral("zapis o podmianie plików jest nieczytelny");
        removeMarker(workingFolder);
        return result;
    }
    result.note = marker.note;
    if (marker.state == QLatin1String("prepare")) {
        result.outcome = SwapRecovery::NotStarted;
        removeMarker(workingFolder);
        return result;
    }
    auto allBack = [&]() -> QString {
        for (const SwapEntry& entry : std::as_const(marker.entries))
            if (const int rc = backward(workingFolder, entry))
                return QStringLiteral("plik „%1”: %2").arg(entry.target, systemErrorText(rc));
        if (const int rc = syncSwapFolders(workingFolder)) return systemErrorText(rc);
        return {};
    };
    QString failure;
    if (marker.state == QLatin1String("swap")) {
        for (const SwapEntry& entry : std::as_const(marker.entries))
            if (const int rc = forward(workingFolder, entry, [] { return 0; })) {
                failure = QStringLiteral("plik „%1”: %2").arg(entry.target, systemErrorText(rc));
                break;
            }
        if (failure.isEmpty())
            if (const int rc = syncSwapFolders(workingFolder)) failure = systemErrorText(rc);
        if (failure.isEmpty()) {
            result.outcome = SwapRecovery::Finished;
            removeMarker(workingFolder);
            return result;
        }
        // What cannot be finished is put back.
        // Should this be cut short too, the next start puts back what is left.
        Marker undo = marker;
        undo.state = QStringLiteral("undo");
        writeMarker(workingFolder, undo);
    }
    const QString back = allBack();
    if (back.isEmpty()) {
        result.outcome = SwapRecovery::Undone;
        removeMarker(workingFolder);
        return result;
    }
    result.outcome = SwapRecovery::Failed;
    result.error = failure.isEmpty() ? back : failure + QLatin1String("; ") + back;
    removeMarker(workingFolder);
    return result;
}

} // namespace

// ---- the temporary folder --------------------------------------------------------

QString temporaryFolderOf(const QString& workingFolder) {
    return QDir(workingFolder).filePath(QLatin1String(kTemporaryFolder));
}

struct TemporaryFolder::Impl {
    QString working;
    QString path;
    int lock = -1;
    InterruptedSwap recovered;
};

TemporaryFolder::TemporaryFolder(const QString& workingFolder) : m(std::make_unique<Impl>()) {
    m->working = QFileInfo(workingFolder).absoluteFilePath();
    m->path = temporaryFolderOf(m->working);
    auto failed = [&](int error) {
        return EFileError(QStringLiteral("Nie można przygotować folderu na pliki tymczasowe „%1”: %2")
                              .arg(QDir::toNativeSeparators(m->path), systemErrorText(error)));
    };
    if (!QDir().mkpath(m->path)) throw failed(QFileInfo(m->working).isWritable() ? EIO : EACCES);
    m->lock = ::open(QFile::encodeName(QDir(m->path).filePath(QLatin1String(kLockFile))).constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m->lock < 0) throw failed(errno);
    if (::flock(m->lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(m->lock);
        m->lock = -1;
        throw EFileError(QStringLiteral("Inna kopia programu archiwizuje lub przywraca teraz dane w folderze "
                                        "„%1”. Spróbuj ponownie, gdy skończy.")
                             .arg(QDir::toNativeSeparators(m->working)));
    }
    if (QFileInfo::exists(markerPath(m->working))) {
        if (Database::isOpen()) {
            ::close(m->lock);
            m->lock = -1;
            throw EFileError(
                QStringLiteral("Podmiana plików tabel została przerwana i nie została dokończona. "
                               "Zamknij program i uruchom go ponownie, a zostanie dokończona."));
        }
        m->recovered = recover(m->working);
    }
    // The files of a swap that could be neither finished nor undone stay for
    // whoever mends the folder by hand.
    if (m->recovered.outcome != SwapRecovery::Failed) emptyFolder(m->path, QLatin1String(kLockFile));
}

TemporaryFolder::~TemporaryFolder() {
    if (m->lock < 0) return;
    if (!QFileInfo::exists(markerPath(m->working))) emptyFolder(m->path, QLatin1String(kLockFile));
    ::close(m->lock);
}

QString TemporaryFolder::path() const {
    return m->path;
}

QString TemporaryFolder::workingFolder() const {
    return m->working;
}

QString TemporaryFolder::subfolder(const QString& name) const {
    const QString path = QDir(m->path).filePath(name);
    QDir(path).removeRecursively();
    if (!QDir().mkpath(path))
        throw EFileError(QStringLiteral("Nie można utworzyć folderu na pliki tymczasowe „%1”: %2")
                             .arg(QDir::toNativeSeparators(path), systemErrorText(EACCES)));
    return path;
}

const InterruptedSwap& TemporaryFolder::recovered() const {
    return m->recovered;
}

InterruptedSwap recoverTableSwap(const QString& workingFolder) {
    // A folder never archived in, with nothing interrupted, is left as it is
    // (it may well be read-only).
    if (!QFileInfo::exists(markerPath(workingFolder)) && !QFileInfo::exists(temporaryFolderOf(workingFolder)))
        return {};
    try {
        TemporaryFolder folder(workingFolder);
        return folder.recovered();
    } catch (const Error& e) {
        InterruptedSwap failed;
        if (QFileInfo::exists(markerPath(workingFolder))) {
            failed.outcome = SwapRecovery::Failed;
            failed.error = e.message();
        }
        return failed;
    }
}

// ---- reading table files ---------------------------------------------------------

QVector<TableImage> tableImages() {
    const Database& database = Database::instance();
    QVector<TableImage> images;
    for (const TableLayout& layout : allLayouts()) {
        if (layout.scratch) continue;
        const QString path = database.pathFor(layout.fileName);
        const QFileInfo info(path);
        if (!info.exists()) continue;
        images.push_back({&layout, path, info.size()});
    }
    return images;
}

void readTableFile(const TableImage& image, DamagedTables damaged, const std::function<void(QFile&)>& read) {
    Database::Impl& d = *Database::instance().impl();
    const TableLayout& layout = *image.layout;
    const QString name = QFileInfo(image.path).fileName();
    // Declared before the lock: closing a file drops every lock the process
    // holds on it, so the lock goes first.
    QFile file(image.path);
    auto openFile = [&] {
        if (!file.open(QIODevice::ReadOnly))
            throw EDatabaseError(
                fileError(name, exists(image.path) ? systemErrorText(EACCES) : systemErrorText(ENOENT)));
    };
    try {
        // Opening it on the connection plays back what a killed write left
        // and checks the file once a run.
        d.attach(detail::layoutIndex(&layout));
    } catch (const EDatabaseError&) {
        if (damaged == DamagedTables::Refuse) throw;
        // Only a file that fails its own check is taken as it lies; any other
        // failure (a file in use) stands.
        try {
            checkTableFile(image.path, layout);
        } catch (const EDatabaseError&) {
            openFile();
            read(file);
            return;
        }
        throw;
    }
    Connection lock;
    int rc =
        sqlite3_open_v2(QFile::encodeName(image.path).constData(), &lock.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(lock.db, detail::kBusyTimeoutMs);
        rc = sqlite3_exec(lock.db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(lock.db);
        if (detail::isBusy(code))
            throw EDatabaseError(
                QStringLiteral("Nie można odczytać pliku tabeli „%1”: %2").arg(name, detail::busyDetail()));
        throw EDatabaseError(fileError(name, describe(lock.db, code)));
    }
    openFile();
    read(file);
    sqlite3_exec(lock.db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(lock.db);
    lock.db = nullptr;
}

// ---- checks and rebuilds ---------------------------------------------------------

namespace {

// Runs a statement that answers with text rows; returns them.
QStringList pragmaRows(sqlite3* db, const QString& sql, int column, QStringList* second = nullptr) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, utf8.constData(), -1, &statement, nullptr);
    if (rc != SQLITE_OK) throw EDatabaseError(describe(db, sqlite3_extended_errcode(db)));
    QStringList rows;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        if (second)
            *second << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column + 1)));
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) throw EDatabaseError(describe(db, sqlite3_extended_errcode(db)));
    return rows;
}

// Checks that schema holds the layout's table with the layout's fields, and
// that the file passes check.
void checkSchema(sqlite3* db, const QString& schema, const TableLayout& layout, const QString& check) {
    const detail::SchemaFinding finding = detail::checkSchema(
        db, schema, layout, check, [db](int rc) { throw EDatabaseError(describe(db, rc)); });
    if (finding.kind != detail::SchemaFinding::Kind::Matches) throw EDatabaseError(finding.text);
}

void execOn(sqlite3* db, const QString& sql) {
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw EDatabaseError(QString()); // the caller reads the connection's error
}

} // namespace

void checkTableFile(const QString& path, const TableLayout& layout) {
    const QString name = QFileInfo(path).fileName();
    Connection file;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &file.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) throw EDatabaseError(fileError(name, describe(file.db, rc)));
    detail::registerCollation(file.db);
    try {
        checkSchema(file.db, QString(), layout, QStringLiteral("integrity_check"));
    } catch (const EDatabaseError& e) {
        throw EDatabaseError(fileError(name, e.message()));
    }
}

void rebuildTableFile(const QString& sourcePath, const TableLayout& layout, const QString& targetPath,
                      const std::function<bool()>& keepGoing) {
    const QString name = QFileInfo(sourcePath).fileName();
    QFile::remove(targetPath);
    Connection file;
    bool stopped = false;
    auto failed = [&](int rc) {
        if (stopped) return EDatabaseError(QString());
        const QString why = describe(file.db, rc);
        return EDatabaseError(faultOfTheSource(rc) ? fileError(name, why) : writeError(name, why));
    };
    if (sqlite3_open_v2(QFile::encodeName(targetPath).constData(), &file.db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        throw EDatabaseError(writeError(name, describe(file.db, sqlite3_extended_errcode(file.db))));
    sqlite3_extended_result_codes(file.db, 1);
    detail::registerCollation(file.db);
    struct Watch {
        const std::function<bool()>& keepGoing;
        bool& stopped;
    } watch{keepGoing, stopped};
    if (keepGoing)
        sqlite3_progress_handler(
            file.db, 20000,
            [](void* context) {
                auto* w = static_cast<Watch*>(context);
                w->stopped = w->stopped || !w->keepGoing();
                return w->stopped ? 1 : 0;
            },
            &watch);
    const QString uri =
        QLatin1String("file:") +
        QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(sourcePath).absoluteFilePath(), "/")) +
        QLatin1String("?mode=ro&immutable=1");
    try {
        // The new file has no journal: should the copy fail, it is thrown away.
        // The indexes are sorted in memory (never in the system's temporary
        // folder), by a few threads of SQLite's own.
        execOn(file.db, QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL; PRAGMA "
                                       "cache_size=-65536; PRAGMA temp_store=MEMORY; PRAGMA threads=4"));
        // The file read comes from elsewhere: nothing it holds runs here.
        sqlite3_db_config(file.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(file.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        execOn(file.db, QStringLiteral("ATTACH DATABASE %1 AS source").arg(quoteLiteral(uri)));
        checkSchema(file.db, QStringLiteral("source"), layout, QStringLiteral("quick_check"));
    } catch (const EDatabaseError& e) {
        if (stopped) throw EAbort();
        const int rc = sqlite3_extended_errcode(file.db);
        throw EDatabaseError(fileError(name, e.message().isEmpty() ? describe(file.db, rc) : e.message()));
    }
    const QString table = detail::quoteIdentifier(layout.name);
    try {
        execOn(file.db, QStringLiteral("BEGIN"));
        execOn(file.db, detail::createTableSql(layout, table));
        // Rows go in first and the indexes are built from them, so that a
        // key the rows repeat is found whatever indexes the file brought.
        execOn(file.db, QStringLiteral("INSERT INTO main.%1 SELECT * FROM source.%1").arg(table));
        if (detail::autoIncField(layout) >= 0) {
            // A number once given is never given again, also after a restore.
            const QStringList sequence = pragmaRows(
                file.db,
                QStringLiteral("SELECT count(*) FROM source.sqlite_master WHERE name = 'sqlite_sequence'"),
                0);
            const QString name = quoteLiteral(layout.name);
            execOn(file.db,
                   QStringLiteral("INSERT INTO main.sqlite_sequence(name, seq) SELECT %1, 0 WHERE NOT "
                                  "EXISTS (SELECT 1 FROM main.sqlite_sequence WHERE name = %1)")
                       .arg(name));
            execOn(file.db, QStringLiteral("UPDATE main.sqlite_sequence SET seq = max(seq, coalesce((SELECT "
                                           "max(rowid) FROM main.%1), 0)) WHERE name = %2")
                                .arg(table, name));
            if (sequence.value(0) != QLatin1String("0"))
                execOn(file.db,
                       QStringLiteral("UPDATE main.sqlite_sequence SET seq = max(seq, coalesce((SELECT "
                                      "max(CAST(seq AS INTEGER)) FROM source.sqlite_sequence WHERE name "
                                      "= %1 COLLATE NOCASE), 0)) WHERE name = %1")
                           .arg(name));
        }
        for (const QString& sql : detail::createIndexSql(layout, QString()))
            execOn(file.db, sql);
        execOn(file.db, QStringLiteral("PRAGMA user_version=1; COMMIT"));
        execOn(file.db, QStringLiteral("DETACH DATABASE source"));
    } catch (const EDatabaseError&) {
        const int rc = sqlite3_extended_errcode(file.db);
        const EDatabaseError error = failed(rc);
        sqlite3_close(file.db);
        file.db = nullptr;
        QFile::remove(targetPath);
        if (stopped) throw EAbort();
        throw error;
    }
    if (sqlite3_close(file.db) != SQLITE_OK) throw failed(sqlite3_extended_errcode(file.db));
    file.db = nullptr;
}

// ---- swapping table files ----------------------------------------------------------

struct TableSwap::Impl {
    QString working;
    QString newFolder;
    // The marker as it stands on disk: "prepare" until the swap begins,
    // "done" once it is over either way.
    Marker marker;
};

TableSwap::TableSwap(const TemporaryFolder& folder, const QString& note) : m(std::make_unique<Impl>()) {
    m->working = folder.workingFolder();
    folder.subfolder(QStringLiteral("swap"));
    m->newFolder = folder.subfolder(QStringLiteral("swap/new"));
    folder.subfolder(QStringLiteral("swap/old"));
    m->marker.state = QStringLiteral("prepare");
    m->marker.note = note;
    if (const int rc = writeMarker(m->working, m->marker))
        throw EFileError(
            QStringLiteral("Nie można zapisać pliku „%1” w folderze „%2”: %3")
                .arg(QLatin1String(kSwapMarker), QDir::toNativeSeparators(m->working), systemErrorText(rc)));
}

// A swap left half-way (it could not be undone, or an exception cut it short)
// keeps its marker for the next start.
TableSwap::~TableSwap() {
    if (m->marker.state == QLatin1String("prepare")) removeMarker(m->working);
}

QString TableSwap::stagedPath(const TableLayout& layout) const {
    return QDir(m->newFolder).filePath(layout.fileName);
}

void TableSwap::commit(const QStringList& fileNames, bool rebuilt) {
    Database::Impl& d = *Database::instance().impl();
    if (d.transactionDepth > 0 || !sqlite3_get_autocommit(d.db))
        throw EDatabaseError(QStringLiteral("Nie można podmienić tabel w trakcie zapisu zmian"));
    struct Planned {
        int index;
        QString target;
        bool checked; // the old file was checked this run
    };
    QVector<Planned> planned;
    Marker& marker = m->marker;
    marker.entries.clear();
    for (const QString& fileName : fileNames) {
        const TableLayout* layout = layoutFor(fileName);
        if (!layout || layout->scratch)
            throw EDatabaseError(QStringLiteral("Nieznana tabela „%1”").arg(fileName));
        const int index = detail::layoutIndex(layout);
        const Database::Impl::Slot& slot = d.files[size_t(index)];
        const QString target = slot.path.isEmpty() ? QDir(d.folder).filePath(layout->fileName) : slot.path;
        if (!exists(stagedPath(*layout)))
            throw EDatabaseError(fileError(layout->fileName, systemErrorText(ENOENT)));
        planned.push_back({index, target, slot.checked});
        marker.entries.push_back({layout->fileName, QFileInfo(target).fileName(), exists(target)});
    }
    // The staged files are on disk before the marker says they may be used
    // (a rebuilt file reached it as it was made).
    for (const SwapEntry& entry : std::as_const(marker.entries))
        if (const int rc = rebuilt ? 0 : syncPath(QDir(m->newFolder).filePath(entry.staged), false))
            throw EDatabaseError(writeError(entry.staged, systemErrorText(rc)));
    if (const int rc = syncPath(m->newFolder, true))
        throw EDatabaseError(QStringLiteral("Nie można podmienić tabel: %1").arg(systemErrorText(rc)));
    for (const Planned& p : std::as_const(planned))
        d.detach(p.index);

    // newFiles: the new files are in place, else the old ones are.
    auto finish = [&](bool newFiles) {
        for (const Planned& p : std::as_const(planned)) {
            Database::Impl::Slot& slot = d.files[size_t(p.index)];
            slot.path = p.target;
            slot.checked = newFiles ? rebuilt : p.checked;
        }
        d.resetObservers(-1);
    };
    QString failure;
    int step = 0;
    Marker swapping = marker;
    swapping.state = QStringLiteral("swap");
    int rc = runHook(step++);
    if (!rc) rc = writeMarker(m->working, swapping);
    if (rc) {
        // Nothing replaced yet; the marker still says so.
        finish(false);
        throw ETableSwapError(QStringLiteral("Nie można podmienić tabel: %1").arg(systemErrorText(rc)), true);
    }
    marker.state = swapping.state;
    for (const SwapEntry& entry : std::as_const(marker.entries)) {
        if (const int rc = forward(m->working, entry, [&] { return runHook(step++); })) {
            failure = QStringLiteral("plik „%1”: %2").arg(entry.target, systemErrorText(rc));
            break;
        }
    }
    if (failure.isEmpty())
        if (const int rc = syncSwapFolders(m->working)) failure = systemErrorText(rc);
    if (failure.isEmpty())
        if (const int rc = runHook(step++)) failure = systemErrorText(rc);
    if (failure.isEmpty()) {
        // Gone or not, the tables are the new ones: a start that found the
        // marker would only finish what is finished.
        removeMarker(m->working);
        marker.state = QStringLiteral("done");
        finish(true);
        return;
    }
    marker.state = QStringLiteral("undo");
    QString undoFailure;
    // Put back all the same should the marker keep saying "swap": a start
    // that found it would finish the swap instead, whole either way.
    writeMarker(m->working, marker);
    for (const SwapEntry& entry : std::as_const(marker.entries))
        if (const int rc = backward(m->working, entry)) {
            undoFailure = QStringLiteral("plik „%1”: %2").arg(entry.target, systemErrorText(rc));
            break;
        }
    if (undoFailure.isEmpty())
        if (const int rc = syncSwapFolders(m->working)) undoFailure = systemErrorText(rc);
    if (undoFailure.isEmpty()) {
        removeMarker(m->working);
        marker.state = QStringLiteral("done");
        finish(false);
        throw ETableSwapError(QStringLiteral("Nie można podmienić tabel: %1").arg(failure), true);
    }
    finish(false);
    throw ETableSwapError(
        QStringLiteral("Nie można podmienić tabel (%1) ani przywrócić poprzednich plików (%2)")
            .arg(failure, undoFailure),
        false);
}

void replaceTables(const QString& sourceFolder, const QStringList& fileNames) {
    TemporaryFolder folder(Database::instance().workingFolder());
    TableSwap swap(folder, QString());
    for (const QString& fileName : fileNames) {
        const TableLayout* layout = layoutFor(fileName);
        if (!layout || layout->scratch)
            throw EDatabaseError(QStringLiteral("Nieznana tabela „%1”").arg(fileName));
        const QString staged = swap.stagedPath(*layout);
        QFile source(QDir(sourceFolder).filePath(fileName));
        if (!source.copy(staged))
            throw EDatabaseError(fileError(fileName, exists(source.fileName()) ? systemErrorText(EIO)
                                                                               : systemErrorText(ENOENT)));
    }
    swap.commit(fileNames, false);
}

void setTableSwapHook(std::function<int(int step)> hook) {
    swapHook() = std::move(hook);
}

} // namespace tv
