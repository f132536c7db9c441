// Archive and restore of a register of 50 000 issued invoices with 500 000
// lines, through the invoice window's own commands, each beside the bare work
// it cannot do without, timed in the same run:
// - archive: SQLite's backup of every table file plus libarchive packing the
//   copies at the same compression;
// - restore: libarchive unpacking the archive, each file flushed to disk and
//   renamed over a table file; and the same with the safety copy a restore
//   must make first (backup and packing of the current tables).
// The counters give the medians in seconds and program / bare as a ratio.

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <archive.h>
#include <archive_entry.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include "bench_support.h"
#include "invoicing/invoice_window.h"
#include "invoicing/registers/administration.h"
#include "invoicing/rules/data_archive.h"
#include "platform/table.h"
#include "platform/table_files.h"
#include "platform/ui/messages.h"

namespace {

// 50 000 invoices of 10 lines give 500 000 lines. At 100 invoices a batch that is 500 insert
// pairs, each line insert binding 100 × 10 × 3 = 3000 values.
constexpr int kInvoices = 50000;
constexpr int kLinesEach = 10;
constexpr int kBatch = 100;
// BM_CompressionLevels packs at this level beside 0 and 6.
constexpr int kLevel = 1; // the level the program packs at

// Only Id and Nr are set. The seller's Nr 1 and the customer's Nr 5 match the literal 1 and 5 in
// every header row that fillRegister writes.
void addParty(const char* table, const char* id, int nr) {
    tv::Table t(QString::fromLatin1(table));
    t.open();
    t.append();
    t.fieldByName("Id").setAsString(QString::fromLatin1(id));
    t.fieldByName("Nr").setAsInteger(nr);
    t.post();
}

void fillRegister() {
    addParty("sprzedawcy.db", "FIRMA", 1);
    addParty("kontrahenci.db", "KOWAL", 5);
    tv::Database::instance().transaction([] {
        // first runs 1, 101, …, 49 901. The inner guard i <= kInvoices would cap a short last
        // batch.
        for (int first = 1; first <= kInvoices; first += kBatch) {
            QStringList headers;
            QStringList lines;
            QVector<QVariant> headerValues;
            QVector<QVariant> lineValues;
            for (int i = first; i < first + kBatch && i <= kInvoices; ++i) {
                // Dates spread over 2009 by integer division: i = 1 gives day 0 (1 January), and i
                // = 50 000 gives 49 999 × 364 / 50 000 = 363, which is 30 December.
                const QDate issued = QDate(2009, 1, 1).addDays((i - 1) * 364 / kInvoices);
                // The month is padded to two digits, so i = 1 gives "1/01/2009".
                const QString number =
                    QStringLiteral("%1/%2/2009").arg(i).arg(issued.month(), 2, 10, QChar(u'0'));
                // Only the number and the date are bound. The seller, customer, kind, payment and
                // amounts are literals that are the same for every invoice.
                headers << QStringLiteral("(?, 1, 5, 1, ?, 'gotówką', 100, 22, 122, 1, 1)");
                headerValues << number << issued;
                for (int lp = 1; lp <= kLinesEach; ++lp) {
                    // Each line binds its Lp, its name and its invoice's number, which links it to
                    // its header through Nr_faktury.
                    lines << QStringLiteral("(?, ?, 1, '22', 'szt', 10, 2.2, 12.2, 10, ?)");
                    lineValues << lp << QStringLiteral("Druk ulotek A5, pozycja %1").arg(lp) << number;
                }
            }
            // One multi-row insert per batch. The bound values follow the tuples row by row, two
            // per header and three per line.
            tv::Query::exec(
                QStringLiteral("insert into wyst_faktury (Nr, Nr_sprzed, Nr_kontr, Rodzaj, Data_wyst, "
                               "Forma_pl, Netto, WartoscVAT, Brutto, Rodz_fa, Rodz_wy) values ") +
                    headers.join(u','),
                headerValues);
            tv::Query::exec(
                QStringLiteral("insert into wyst_pozycje (Lp, Nazwa, Ilosc, VAT, Jm, Netto, KwotaVAT, "
                               "Brutto, Netto_jedn, Nr_faktury) values ") +
                    lines.join(u','),
                lineValues);
        }
    });
}

// The session is built on the first call, so the register is filled outside any timed loop. The
// reference is returned so that main can reset it.
std::unique_ptr<tvbench::FormsSession>& session() {
    static std::unique_ptr<tvbench::FormsSession> s;
    if (!s) {
        s = std::make_unique<tvbench::FormsSession>(false, fillRegister);
        Form_fa1->show();
    }
    return s;
}

QString working() {
    return tv::Database::instance().workingFolder();
}

// Wall time in seconds by the steady clock.
template <typename F> double seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The vector is taken by value, so sorting leaves the caller's order alone. The result is the
// upper middle: 3 values give index 1 and 4 give index 2, and an empty vector gives 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A file that fails to open is skipped silently. swapInto passes a directory, so the renames
// themselves are flushed.
void fsyncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// ---- the bare work ----

// SQLite's backup of every table file into folder.
QStringList backupAll(const QString& folder) {
    QStringList names;
    for (const tv::TableImage& image : tv::tableImages()) {
        sqlite3* source = nullptr;
        sqlite3* target = nullptr;
        const QString copy = QDir(folder).filePath(image.layout->fileName);
        // The source opens read-only, and sqlite3_open creates the copy when it is missing.
        sqlite3_open_v2(QFile::encodeName(image.path).constData(), &source, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_open(QFile::encodeName(copy).constData(), &target);
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        // A step of -1 copies every page in one step.
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        sqlite3_close(target);
        sqlite3_close(source);
        // The names come back in table order, so packAll packs exactly the copied files.
        names << image.layout->fileName;
    }
    return names;
}

// libarchive packing the files at the given deflate level, flushed to disk.
void packAll(const QString& folder, const QStringList& names, const QString& zipPath, int level) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // Level 0 stores without compression. Any other level becomes an option string, for example
    // "zip:compression-level=1".
    const QByteArray options = level == 0 ? QByteArray("zip:compression=store")
                                          : QByteArray("zip:compression-level=") + QByteArray::number(level);
    archive_write_set_options(a, options.constData());
    // The descriptor is opened here and outlives the archive object, so fsync after
    // archive_write_close flushes the finished zip.
    const int fd = ::open(QFile::encodeName(zipPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    archive_write_open_fd(a, fd);
    // One 64 KiB block is reused for every file.
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (const QString& name : names) {
        QFile file(QDir(folder).filePath(name));
        file.open(QIODevice::ReadOnly);
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.toUtf8().constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, file.size());
        archive_write_header(a, e);
        // Reading stops at end of file (0) or on an error (-1).
        for (qint64 n; (n = file.read(block.data(), block.size())) > 0;)
            archive_write_data(a, block.constData(), size_t(n));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    ::fsync(fd);
    ::close(fd);
}

// libarchive unpacking every entry into folder, each file flushed to disk.
QStringList unpackAll(const QString& zipPath, const QString& folder) {
    QStringList names;
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    // The archive is read in blocks of 64 KiB.
    archive_read_open_filename(a, QFile::encodeName(zipPath).constData(), 1 << 16);
    archive_entry* e = nullptr;
    QByteArray block(1 << 16, Qt::Uninitialized);
    // The loop ends at the first header that is not ARCHIVE_OK, whether end of archive or error.
    while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
        const QString name = QString::fromUtf8(archive_entry_pathname(e));
        // Each entry's path is joined to folder and the file is truncated, so a second unpack into
        // the same folder overwrites the first.
        const int fd = ::open(QFile::encodeName(QDir(folder).filePath(name)).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A short write stops the copy of that entry; the file is still flushed and closed.
        for (la_ssize_t n; (n = archive_read_data(a, block.data(), size_t(block.size()))) > 0;)
            if (::write(fd, block.constData(), size_t(n)) != n) break;
        ::fsync(fd);
        ::close(fd);
        names << name;
    }
    archive_read_free(a);
    return names;
}

// The unpacked files renamed over files of the same names in target.
void swapInto(const QString& folder, const QStringList& names, const QString& target) {
    // Each rename replaces a file of the same name in target and creates one where none exists. It
    // also moves the file out of folder, so every swap needs a fresh unpack.
    for (const QString& name : names)
        ::rename(QFile::encodeName(QDir(folder).filePath(name)).constData(),
                 QFile::encodeName(QDir(target).filePath(name)).constData());
    fsyncFile(target);
}

// The sum of the sizes that tableImages reports.
qint64 tablesSize() {
    qint64 total = 0;
    for (const tv::TableImage& image : tv::tableImages())
        total += image.size;
    return total;
}

// ---- the benchmarks ----

// "Zarchiwizuj pliki" against backup + packing.
void BM_ArchiveAgainstBareWork(benchmark::State& state) {
    session();
    std::vector<double> program;
    std::vector<double> bare;
    for (auto _ : state) {
        program.push_back(seconds([] { Form_fa1->archiveData(false); }));
        // A fresh scratch folder each round, inside the working folder. It is removed when copies
        // goes out of scope at the end of the round.
        QTemporaryDir copies(QDir(working()).filePath(QStringLiteral("bench-XXXXXX")));
        // backupAll runs first as packAll's argument, so the bare time covers the backup and the
        // packing together.
        bare.push_back(seconds([&] {
            packAll(copies.path(), backupAll(copies.path()), QDir(copies.path()).filePath("bare.zip"),
                    kLevel);
        }));
    }
    state.counters["program_s"] = median(program);
    state.counters["bare_s"] = median(bare);
    // Above 1 means the command took longer than the bare work.
    state.counters["ratio"] = median(program) / median(bare);
    state.counters["tables_MB"] = double(tablesSize()) / (1 << 20);
    // The size of the archive that the program's last round wrote.
    state.counters["archive_MB"] =
        double(QFileInfo(QDir(working()).filePath(invoicing::archiveFileName())).size()) / (1 << 20);
}
BENCHMARK(BM_ArchiveAgainstBareWork)->Unit(benchmark::kSecond)->Iterations(3);

// "Rozpakuj pliki archiwalne" against unpacking and swapping, without and with
// the safety copy.
void BM_RestoreAgainstBareWork(benchmark::State& state) {
    session();
    // One archive is made before the loop, so every restore round has the same zip to unpack.
    Form_fa1->archiveData(false);
    const QString zip = QDir(working()).filePath(invoicing::archiveFileName());
    // Yes/No questions are answered Yes and every other message Ok, so the restore runs without
    // the operator.
    tv::ui::setAnswerer([](const tv::ui::ShownMessage& m) {
        return m.buttons == tv::ui::Buttons::YesNo ? tv::ui::Answer::Yes : tv::ui::Answer::Ok;
    });
    std::vector<double> program;
    std::vector<double> bare;
    std::vector<double> bareWithCopy;
    for (auto _ : state) {
        // Cleared each round, so the check below reads only this restore's messages.
        tv::ui::clearShownMessages();
        program.push_back(seconds([] { Form_fa1->SpeedButton22Click(); }));
        const QVector<tv::ui::ShownMessage> shown = tv::ui::shownMessages();
        // Success is judged by the last message's opening text. A failure marks the benchmark, but
        // the round still runs on.
        if (shown.isEmpty() || !shown.last().text.startsWith(QStringLiteral("Dane zostały przywrócone")))
            state.SkipWithError("the restore did not succeed");
        // The bare swap lands on copies of the tables, never on the program's own.
        QTemporaryDir scratch(QDir(working()).filePath(QStringLiteral("bench-XXXXXX")));
        const QString target = QDir(scratch.path()).filePath("target");
        const QString unpacked = QDir(scratch.path()).filePath("unpacked");
        QDir().mkpath(target);
        QDir().mkpath(unpacked);
        // The copies are made outside the timing and give the bare swap files to replace.
        for (const tv::TableImage& image : tv::tableImages())
            QFile::copy(image.path, QDir(target).filePath(image.layout->fileName));
        bare.push_back(seconds([&] { swapInto(unpacked, unpackAll(zip, unpacked), target); }));
        // backupAll reads the program's current tables, not target, just as the safety copy before
        // a restore does.
        const QString copies = QDir(scratch.path()).filePath("copies");
        QDir().mkpath(copies);
        bareWithCopy.push_back(seconds([&] {
            packAll(copies, backupAll(copies), QDir(scratch.path()).filePath("safety.zip"), kLevel);
            // The unpacked files left in the previous swap, so this unpacks again and renames over
            // target a second time.
            swapInto(unpacked, unpackAll(zip, unpacked), target);
        }));
    }
    // The next benchmarks get Ok for every message again.
    tv::ui::setAnswerer([](const tv::ui::ShownMessage&) { return tv::ui::Answer::Ok; });
    // The safety copies of every run.
    for (const QString& name : QDir(working()).entryList({QStringLiteral("kopia_przed_rozpakowaniem*")}))
        QFile::remove(QDir(working()).filePath(name));
    state.counters["program_s"] = median(program);
    state.counters["bare_unpack_swap_s"] = median(bare);
    state.counters["bare_with_copy_s"] = median(bareWithCopy);
    state.counters["ratio_unpack_swap"] = median(program) / median(bare);
    state.counters["ratio_with_copy"] = median(program) / median(bareWithCopy);
}
BENCHMARK(BM_RestoreAgainstBareWork)->Unit(benchmark::kSecond)->Iterations(3);

// The bare packing at the program's level beside the library's default (6)
// and no compression: the time and the size of each.
void BM_CompressionLevels(benchmark::State& state) {
    session();
    const int level = int(state.range(0));
    QTemporaryDir copies(QDir(working()).filePath(QStringLiteral("bench-XXXXXX")));
    // The backup runs once, before the loop. Every round repacks the same copies into the same
    // zip, which is truncated on each open.
    const QStringList names = backupAll(copies.path());
    const QString zip = QDir(copies.path()).filePath("level.zip");
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(seconds([&] { packAll(copies.path(), names, zip, level); }));
    state.counters["pack_s"] = median(times);
    // The size of the zip from the last round at this level.
    state.counters["archive_MB"] = double(QFileInfo(zip).size()) / (1 << 20);
    state.counters["tables_MB"] = double(tablesSize()) / (1 << 20);
}
BENCHMARK(BM_CompressionLevels)->Arg(0)->Arg(1)->Arg(6)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // The lambda destroys the shared session; it is handed to runBenchmarks.
    return tvbench::runBenchmarks(argc, argv, [] { session().reset(); });
}
