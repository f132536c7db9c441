/*
 * Packs the program's tables into a zip archive and restores them from one. Every archive is
 * written as a part file in a temporary folder, synced, renamed into place and followed by a sync
 * of its folder, so a kill leaves the old file or the new one whole. A restore runs in this order:
 * it unpacks under size and name checks and refuses an incomplete set of linked tables. It then
 * rebuilds each table into a staged swap, stores pending rows and writes a dated safety copy of
 * the current data, linked under a fixed name. Only after that does it commit the swap.
 * recoverInterruptedRestore turns the outcome of a swap a kill interrupted into a message for the
 * next start.
 */
#include "invoicing/rules/data_archive.h"

#include <cerrno>
#include <ctime>

#include <archive.h>
#include <archive_entry.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <fcntl.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/table.h"
#include "platform/table_files.h"

namespace invoicing {

namespace {

// Deflate at its fastest level: a register of 50 000 invoices packs to the
// size the default level gives (a seventh of the tables) in a quarter of its
// time.
constexpr int kCompressionLevel = 1;
// 64 KiB serves as the write block size, the buffer for copying file data and the read block of
// the zip.
constexpr int kBlock = 1 << 16;

// Each wrapper frees its libarchive object on every exit, including throws from the middle of
// packing or unpacking.
struct ArchiveWriter {
    archive* a = archive_write_new();
    ~ArchiveWriter() { archive_write_free(a); }
};
struct ArchiveReader {
    archive* a = archive_read_new();
    ~ArchiveReader() { archive_read_free(a); }
};
struct Entry {
    archive_entry* e = archive_entry_new();
    ~Entry() { archive_entry_free(e); }
};

// A file descriptor that is closed, and its file removed, unless kept.
struct OutputFile {
    int fd = -1;
    QByteArray path;
    ~OutputFile() {
        if (fd >= 0) ::close(fd);
        if (!path.isEmpty()) ::unlink(path.constData());
    }
};

QString displayName(const QString& path) {
    return QFileInfo(path).fileName();
}

QString quotedList(const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names)
        quoted << QStringLiteral("„%1”").arg(name);
    return quoted.join(QLatin1String(", "));
}

// What libarchive reports, in the operator's words: its own English texts
// ("ZIP decompression failed (-5)") say nothing one can act on.
QString readFailure(archive* a, bool entryRead) {
    const int error = archive_errno(a);
    // libarchive reports a bad format with EILSEQ and misuse with EINVAL, so those fall back to
    // the Polish text. A real system error, such as a full disk or a refused permission, gives its
    // system text.
    if (error > 0 && error != EILSEQ && error != EINVAL) return tv::systemErrorText(error);
    return entryRead ? QStringLiteral("archiwum jest uszkodzone")
                     : QStringLiteral("plik nie jest archiwum ZIP albo jest uszkodzony");
}

QString writeFailure(archive* a) {
    const int error = archive_errno(a);
    if (error > 0 && error != EINVAL) return tv::systemErrorText(error);
    return QStringLiteral("nie udało się zapisać danych w archiwum");
}

// Syncing the parent folder makes a rename in it last across a power loss. The result is 0 or the
// errno of the open or fsync.
int syncFolderOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

// Passes the progress on; throws ECancelled when told to stop where stopping
// is allowed.
class Reporter {
public:
    Reporter(const ProgressReport& report, QString cancelled)
        : m_report(report), m_cancelled(std::move(cancelled)) {}
    // With no callback, progress is simply dropped. A false answer throws only when cancellable,
    // so a non-cancellable step ignores a stop request and runs to its end.
    void operator()(const QString& what, qint64 done, qint64 total, bool cancellable = true) const {
        if (!m_report) return;
        if (!m_report({what, done, total, cancellable}) && cancellable) throw ECancelled(m_cancelled);
    }

private:
    const ProgressReport& m_report;
    QString m_cancelled;
};

// Packs the table files into the zip at zipPath: written as partPath (in the
// temporary folder, on the same disk) and moved in once it is whole on disk.
void packTables(const QVector<tv::TableImage>& images, tv::DamagedTables damaged, const QString& partPath,
                const QString& zipPath, const Reporter& report, const QString& step) {
    auto failed = [&](const QString& why) {
        return tv::Error(
            QStringLiteral("Nie można utworzyć archiwum „%1”: %2").arg(displayName(zipPath), why));
    };
    OutputFile output;
    output.path = QFile::encodeName(partPath);
    // The part file is truncated on open, so a leftover from an earlier attempt never becomes part
    // of the new archive.
    output.fd = ::open(output.path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (output.fd < 0) throw failed(tv::systemErrorText(errno));
    ArchiveWriter writer;
    const QByteArray options =
        QStringLiteral("zip:compression=deflate,zip:compression-level=%1").arg(kCompressionLevel).toLatin1();
    // A last block of 1 byte means libarchive does not pad the final block, so the zip ends at its
    // real data.
    if (archive_write_set_format_zip(writer.a) != ARCHIVE_OK ||
        archive_write_set_options(writer.a, options.constData()) != ARCHIVE_OK ||
        archive_write_set_bytes_per_block(writer.a, kBlock) != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(writer.a, 1) != ARCHIVE_OK ||
        archive_write_open_fd(writer.a, output.fd) != ARCHIVE_OK)
        throw failed(writeFailure(writer.a));
    qint64 total = 0;
    // Progress counts bytes of table files, not entries, so one large table moves the bar in
    // proportion to its size.
    for (const tv::TableImage& image : images)
        total += image.size;
    qint64 done = 0;
    QByteArray block(kBlock, Qt::Uninitialized);
    for (int i = 0; i < images.size(); ++i) {
        const tv::TableImage& image = images[i];
        const QString what =
            step.arg(image.layout->fileName, QString::number(i + 1), QString::number(images.size()));
        report(what, done, total);
        tv::readTableFile(image, damaged, [&](QFile& file) {
            const qint64 size = file.size();
            Entry entry;
            archive_entry_set_pathname_utf8(entry.e, image.layout->fileName.toUtf8().constData());
            archive_entry_set_filetype(entry.e, AE_IFREG);
            archive_entry_set_perm(entry.e, 0644);
            archive_entry_set_size(entry.e, size);
            archive_entry_set_mtime(entry.e, std::time(nullptr), 0);
            if (archive_write_header(writer.a, entry.e) != ARCHIVE_OK) throw failed(writeFailure(writer.a));
            for (qint64 left = size; left > 0;) {
                const qint64 n = file.read(block.data(), std::min<qint64>(left, kBlock));
                // A read that returns nothing before the declared size is reached means the file
                // is shorter than it was; the archive is refused.
                if (n <= 0)
                    throw failed(
                        QStringLiteral("nie można odczytać pliku tabeli „%1”").arg(image.layout->fileName));
                if (archive_write_data(writer.a, block.constData(), size_t(n)) != n)
                    throw failed(writeFailure(writer.a));
                left -= n;
                done += n;
                report(what, done, total);
            }
        });
    }
    // The order matters. close flushes libarchive's buffered data to the descriptor, fsync puts it
    // on disk, and only then does rename expose it under the final name. A kill before rename
    // leaves the previous zip untouched.
    if (archive_write_close(writer.a) != ARCHIVE_OK) throw failed(writeFailure(writer.a));
    if (::fsync(output.fd) != 0) throw failed(tv::systemErrorText(errno));
    if (::rename(output.path.constData(), QFile::encodeName(zipPath).constData()) != 0)
        throw failed(tv::systemErrorText(errno));
    // Once renamed, the part path no longer names this file, so clearing it stops the destructor
    // from unlinking; the descriptor still closes at scope exit.
    output.path.clear();
    if (const int rc = syncFolderOf(zipPath)) throw failed(tv::systemErrorText(rc));
}

// An entry name that is a table of the program: a plain file name ending in
// ".db", never a path. The table's layout, or nullptr.
const tv::TableLayout* tableOfEntry(const QString& name) {
    // Separators and a leading dot are refused, so an entry such as "dane/towary.db" or "../x.db"
    // can never name a file outside the target folder. Scratch tables are never restored.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
        return nullptr;
    if (!name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) return nullptr;
    const tv::TableLayout* layout = tv::layoutFor(name);
    return layout && !layout->scratch ? layout : nullptr;
}

// Refuses an archive that holds some of the tables restored together but not
// all of them.
void checkSets(const QStringList& names, const QString& zipPath) {
    QStringList present;
    QStringList missing;
    // Names are compared by their layout, not their spelling, so an entry whose name differs only
    // in how it is written still counts when both resolve to one layout.
    for (const QString& member : tablesRestoredTogether()) {
        bool found = false;
        for (const QString& name : names)
            found = found || tv::layoutFor(name) == tv::layoutFor(member);
        (found ? present : missing) << member;
    }
    // All four present or none present is accepted. Example: an archive with wyst_faktury.db and
    // towary.DB but neither wyst_pozycje.db nor rozchody.db is refused, naming both groups.
    if (present.isEmpty() || missing.isEmpty()) return;
    throw tv::Error(
        QStringLiteral(
            "Nie można rozpakować archiwum „%1”: brak w nim tabel %2. Wystawione faktury, ich pozycje, "
            "towary ze stanem magazynu i rozchody z magazynu przywraca się tylko razem, a archiwum "
            "ma z nich tylko %3.")
            .arg(displayName(zipPath), quotedList(missing), quotedList(present)));
}

// A name of its own for this restore's safety copy: the date and time, and a
// number should two restores fall within one second.
QString uniqueDatedPath(const QString& folder, const QDateTime& when) {
    const QString name = datedSafetyCopyFileName(when);
    QString path = QDir(folder).filePath(name);
    // chopped(4) drops ".zip", so a second restore in the same second gets "…_2.zip", then
    // "…_3.zip", and so on until the name is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1_%2.zip").arg(name.chopped(4), QString::number(n)));
    return path;
}

// The newest safety copy also under the name the operator knows: a second
// name for the same file where the disk allows, else a copy.
void linkNewest(const QString& dated, const QString& newest, const QString& temporary) {
    auto failed = [&](int error) {
        return tv::Error(QStringLiteral("Nie można zapisać kopii danych „%1”: %2")
                             .arg(displayName(newest), tv::systemErrorText(error)));
    };
    QFile::remove(temporary);
    // The copy is built under a temporary name first and then renamed over the known name, so that
    // name always points to a whole file. When hard links fail, the file is copied and synced
    // instead; QFile::copy gives no errno, so EIO stands for its failure.
    if (::link(QFile::encodeName(dated).constData(), QFile::encodeName(temporary).constData()) != 0) {
        if (!QFile::copy(dated, temporary)) throw failed(EIO);
        const int fd = ::open(QFile::encodeName(temporary).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            const int error = errno;
            if (fd >= 0) ::close(fd);
            throw failed(error);
        }
        ::close(fd);
    }
    // The temporary is removed beforehand so that link never fails on a leftover of an earlier
    // attempt.
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(newest).constData()) != 0)
        throw failed(errno);
    if (const int rc = syncFolderOf(newest)) throw failed(rc);
}

QString cancelledRestore() {
    return QStringLiteral("Przywracanie danych przerwano; dane programu pozostały bez zmian.");
}

} // namespace

QString archiveFileName() {
    return QStringLiteral("archiwum1.zip");
}

QString safetyCopyFileName() {
    return QStringLiteral("kopia_przed_rozpakowaniem.zip");
}

QString datedSafetyCopyFileName(const QDateTime& when) {
    return QStringLiteral("kopia_przed_rozpakowaniem_%1.zip")
        .arg(when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
}

QStringList tablesRestoredTogether() {
    return {QStringLiteral("wyst_faktury.db"), QStringLiteral("wyst_pozycje.db"), QStringLiteral("towary.DB"),
            QStringLiteral("rozchody.db")};
}

void archiveTables(const QString& zipPath, const ProgressReport& progress) {
    const Reporter report(
        progress,
        QStringLiteral("Archiwizację przerwano; plik „%1” pozostał bez zmian.").arg(displayName(zipPath)));
    tv::TemporaryFolder temporary(tv::Database::instance().workingFolder());
    packTables(tv::tableImages(), tv::DamagedTables::Refuse,
               QDir(temporary.path()).filePath(displayName(zipPath) + QLatin1String(".part")), zipPath,
               report, QStringLiteral("Pakowanie tabeli „%1” (%2 z %3)"));
}

QStringList extractArchive(const QString& zipPath, const QString& folder, qint64 maxBytes,
                           const ProgressReport& progress) {
    auto failed = [&](const QString& why) {
        return tv::Error(
            QStringLiteral("Nie można odczytać archiwum „%1”: %2").arg(displayName(zipPath), why));
    };
    auto unwritten = [&](int error) {
        return tv::Error(QStringLiteral("Nie można rozpakować archiwum „%1”: %2")
                             .arg(displayName(zipPath), tv::systemErrorText(error)));
    };
    if (!QFileInfo::exists(zipPath))
        throw tv::Error(QStringLiteral("Nie znaleziono archiwum „%1”").arg(displayName(zipPath)));
    const Reporter report(progress, cancelledRestore());
    const QString what = QStringLiteral("Rozpakowywanie archiwum „%1”").arg(displayName(zipPath));
    const qint64 zipSize = QFileInfo(zipPath).size();
    ArchiveReader reader;
    archive_read_support_format_zip(reader.a);
    if (archive_read_open_filename(reader.a, QFile::encodeName(zipPath).constData(), kBlock) != ARCHIVE_OK)
        throw failed(readFailure(reader.a, false));
    const QString tooBig =
        QStringLiteral("tabele w archiwum po rozpakowaniu zajęłyby ponad %1 MB").arg(maxBytes / (1 << 20));
    qint64 unpacked = 0;
    QStringList names;
    QSet<const tv::TableLayout*> seen;
    archive_entry* entry = nullptr;
    bool entryRead = false;
    QByteArray block(kBlock, Qt::Uninitialized);
    int rc;
    while ((rc = archive_read_next_header(reader.a, &entry)) == ARCHIVE_OK) {
        entryRead = true;
        const char* utf8 = archive_entry_pathname_utf8(entry);
        const QString name =
            utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(entry));
        const tv::TableLayout* layout =
            archive_entry_filetype(entry) == AE_IFREG ? tableOfEntry(name) : nullptr;
        // Directories, links and non-table files are skipped without being written, so an archive
        // may carry other files.
        if (!layout) {
            archive_read_data_skip(reader.a);
            continue;
        }
        if (archive_entry_is_encrypted(entry))
            throw failed(
                QStringLiteral("tabela „%1” jest w nim zaszyfrowana, a program przywraca tylko archiwa "
                               "bez hasła")
                    .arg(name));
        // Two entries that resolve to one layout would overwrite each other's unpacked file, so
        // the archive is refused instead.
        if (seen.contains(layout))
            throw failed(QStringLiteral("tabela „%1” występuje dwa razy").arg(layout->fileName));
        seen.insert(layout);
        // The size an entry declares may lie: the bytes are counted as they come too.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > maxBytes - unpacked)
            throw failed(tooBig);
        // If anything below throws, including a cancel from the progress callback, the destructor
        // deletes this partly written table.
        OutputFile output;
        output.path = QFile::encodeName(QDir(folder).filePath(layout->fileName));
        output.fd = ::open(output.path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (output.fd < 0) throw unwritten(errno);
        la_ssize_t n;
        while ((n = archive_read_data(reader.a, block.data(), size_t(block.size()))) > 0) {
            unpacked += n;
            // unpacked counts bytes as they actually arrive. The declared-size check above
            // compares against maxBytes - unpacked so that no sum can overflow; e.g. with a limit
            // of 100 and 60 unpacked, an entry declaring 50 is refused before any of its bytes are
            // written.
            if (unpacked > maxBytes) throw failed(tooBig);
            // write may store fewer bytes than asked, so the loop resumes at the offset. An
            // interrupted call is retried, and a write of zero is reported as EIO.
            for (la_ssize_t written = 0; written < n;) {
                const ssize_t w = ::write(output.fd, block.constData() + written, size_t(n - written));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) throw unwritten(w < 0 ? errno : EIO);
                written += w;
            }
            // Progress is measured in bytes of the zip file consumed against the zip's size, since
            // the unpacked total is not known in advance.
            report(what, archive_filter_bytes(reader.a, -1), zipSize);
        }
        if (n < 0) {
            const int error = archive_errno(reader.a);
            throw failed(error > 0 && error != EILSEQ && error != EINVAL
                             ? tv::systemErrorText(error)
                             : QStringLiteral("archiwum jest uszkodzone: tabeli „%1” nie da się rozpakować")
                                   .arg(layout->fileName));
        }
        // Clearing the path keeps the finished table on disk; only now is it listed as restored.
        output.path.clear();
        names << layout->fileName;
    }
    // Any end other than a clean end of archive, such as a damaged central directory, fails even
    // after good tables were written.
    if (rc != ARCHIVE_EOF) throw failed(readFailure(reader.a, entryRead));
    // An archive with no table of the program is refused rather than reported as a restore of
    // nothing.
    if (names.isEmpty()) throw failed(QStringLiteral("archiwum nie zawiera żadnej tabeli programu"));
    return names;
}

// Nothing in the live tables changes before swap.commit. Unpacking, the set check, rebuilding into
// staged files, posting pending rows and the safety copy all come first. A throw or cancel up to
// that point leaves the program's data as it was, while the swap object and temporary folder clean
// up.
Restored restoreTables(const QString& zipPath, const QString& safetyZipPath, const ProgressReport& progress) {
    const Reporter report(progress, cancelledRestore());
    if (!QFileInfo::exists(zipPath))
        throw tv::Error(QStringLiteral("Nie znaleziono archiwum „%1”").arg(displayName(zipPath)));
    tv::TemporaryFolder temporary(tv::Database::instance().workingFolder());
    Restored restored;
    restored.datedSafetyCopy =
        uniqueDatedPath(QFileInfo(safetyZipPath).absolutePath(), QDateTime::currentDateTime());
    // From here a kill is taken up by the next start.
    tv::TableSwap swap(temporary, displayName(restored.datedSafetyCopy));

    // Unpacked files go to their own subfolder, apart from the staged tables and the part files in
    // the same temporary folder.
    const QString unpacked = temporary.subfolder(QStringLiteral("unpacked"));
    restored.tables = extractArchive(zipPath, unpacked, kMaxUnpackedBytes, progress);
    // The check runs on the names actually unpacked, after the duplicate and name filters.
    checkSets(restored.tables, zipPath);
    for (int i = 0; i < restored.tables.size(); ++i) {
        const QString& name = restored.tables[i];
        const QString what = QStringLiteral("Sprawdzanie tabeli „%1” (%2 z %3)")
                                 .arg(name, QString::number(i + 1), QString::number(restored.tables.size()));
        report(what, i, restored.tables.size());
        const tv::TableLayout& layout = *tv::layoutFor(name);
        const QString source = QDir(unpacked).filePath(name);
        bool cancelled = false;
        // rebuildTableFile gets a callback that answers false instead of throwing. A stop request
        // is kept in cancelled, and the EAbort the rebuild then throws is turned back into this
        // restore's own cancel message.
        const auto keepGoing = [&] {
            try {
                report(what, i, restored.tables.size());
            } catch (const ECancelled&) {
                cancelled = true;
            }
            return !cancelled;
        };
        try {
            tv::rebuildTableFile(source, layout, swap.stagedPath(layout), keepGoing);
        } catch (const tv::EAbort&) {
            throw ECancelled(cancelledRestore());
        } catch (const tv::Error& e) {
            throw tv::Error(QStringLiteral("Nie można rozpakować archiwum „%1”: %2")
                                .arg(displayName(zipPath), e.message()));
        }
        // Each unpacked file is deleted once its staged rebuild exists, freeing its space before
        // the next table is rebuilt.
        QFile::remove(source);
    }

    // Rows a window holds unconfirmed are stored first, so that the safety
    // copy has them and no cursor is left with a row of the old tables.
    QStringList unposted;
    tv::Database::instance().postPendingRows([&](const tv::Error& e) { unposted << e.message(); });
    if (!unposted.isEmpty())
        throw tv::Error(
            QStringLiteral("Nie można rozpakować archiwum: nie udało się zapisać zmian w toku (%1)")
                .arg(unposted.join(QLatin1String("; "))));

    // The damaged tables a restore is often meant to mend go into the safety
    // copy as they lie instead of stopping it.
    packTables(tv::tableImages(), tv::DamagedTables::CopyAsTheyLie,
               QDir(temporary.path()).filePath(QStringLiteral("kopia.part")), restored.datedSafetyCopy,
               report, QStringLiteral("Zapisywanie kopii obecnych danych: tabela „%1” (%2 z %3)"));
    // The dated copy keeps every restore's data apart, and the fixed name always points to the
    // latest one.
    linkNewest(restored.datedSafetyCopy, safetyZipPath,
               QDir(temporary.path()).filePath(QStringLiteral("kopia.link")));

    // From here progress can no longer be cancelled: the swap runs to its end or is undone by the
    // swap itself.
    report(QStringLiteral("Podmiana tabel"), 0, 1, false);
    try {
        swap.commit(restored.tables, true);
    } catch (const tv::ETableSwapError& e) {
        // undone tells whether the swap put the old tables back; only if it did not is the
        // operator sent to the safety copy and told to restart.
        if (e.undone())
            throw tv::Error(
                QStringLiteral("Nie udało się rozpakować archiwum: %1. Dane sprzed rozpakowania zostały "
                               "przywrócone.")
                    .arg(e.message()));
        throw tv::Error(
            QStringLiteral("Nie udało się rozpakować archiwum ani przywrócić danych sprzed "
                           "rozpakowania: %1. Kopia tych danych jest w pliku „%2”. Zamknij program i "
                           "uruchom go ponownie.")
                .arg(e.message(), displayName(restored.datedSafetyCopy)));
    }
    report(QStringLiteral("Podmiana tabel"), 1, 1, false);
    return restored;
}

QString recoverInterruptedRestore(const QString& workingFolder) {
    // Runs at start-up on the working folder. Each outcome of an interrupted swap becomes a
    // message, and None gives an empty string, which means there is nothing to tell the operator.
    const tv::InterruptedSwap swap = tv::recoverTableSwap(workingFolder);
    switch (swap.outcome) {
    case tv::SwapRecovery::None:
        return {};
    case tv::SwapRecovery::NotStarted:
        return QStringLiteral(
            "Przywracanie danych z archiwum zostało przerwane, zanim podmieniono tabele. Dane "
            "programu są takie jak przed rozpakowaniem archiwum.");
    case tv::SwapRecovery::Finished:
        return QStringLiteral(
                   "Przywracanie danych z archiwum zostało przerwane w trakcie podmiany tabel i zostało "
                   "teraz dokończone: program pracuje na danych z archiwum. Dane sprzed rozpakowania "
                   "są w pliku „%1”.")
            .arg(swap.note);
    case tv::SwapRecovery::Undone:
        return QStringLiteral("Przywracanie danych z archiwum zostało przerwane; przywrócono dane sprzed "
                              "rozpakowania.");
    case tv::SwapRecovery::Failed:
        return QStringLiteral(
                   "Przywracanie danych z archiwum zostało przerwane i nie udało się go ani dokończyć, ani "
                   "cofnąć (%1). Tabele mogą być niekompletne: przywróć dane z kopii „%2”.")
            .arg(swap.error, swap.note);
    }
    // Reached only for an outcome value outside the listed cases.
    return {};
}

} // namespace invoicing
