// Table files on disk: damaged files, the delivered data set, what opening
// leaves alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "platform/table.h"
#include "platform/table_files.h"
#include "support/test_env.h"

using tv::Database;
using tv::EDatabaseError;
using tv::Table;

namespace {

// Hashes the whole file with SHA-256. A file that cannot be opened gives an empty array, so a
// missing file before and after compares equal.
QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Truncates, so the file holds exactly these bytes afterwards. Empty bytes leave a zero-length
// file, as the emptyFile case needs. The ASSERT returns from this helper only, not from the
// calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Runs sql on the file; the program's collation is stood in for byte order,
// so that a script may rewrite a table whose key index uses it.
void sqliteScript(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // Compares the common prefix byte by byte, then puts the shorter string first. For example,
    // "K1" against "K10": memcmp over 2 bytes gives 0, and 2 - 3 = -1, so "K1" sorts first.
    sqlite3_create_collation(db, "POLSKI", SQLITE_UTF8, nullptr,
                             [](void*, int a, const void* x, int b, const void* y) {
                                 const int common = std::memcmp(x, y, size_t(std::min(a, b)));
                                 return common != 0 ? common : a - b;
                             });
    // The failing statement's error text is streamed into the assertion message. sqlite3_close
    // below is reached only when the script succeeded.
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A valid customer file with enough rows to span many pages, then one page
// in the middle overwritten.
void corruptPage(const QString& folder, const QString& path) {
    // Database::open creates keyed.db in the folder, so the rows below are written through the
    // program's own table layer.
    Database::open(folder);
    {
        Table customers("keyed.db");
        customers.open();
        // All 3000 posts run inside one transaction call, so the file grows to many pages before
        // it is damaged.
        Database::instance().transaction([&] {
            for (int i = 0; i < 3000; ++i) {
                customers.append();
                // Codes are zero-padded to five digits, so i = 42 gives "K00042" and every code
                // has the same width.
                customers.fieldByName("Code").setAsString(QString("K%1").arg(i, 5, 10, QChar('0')));
                customers.fieldByName("Nr").setAsInteger(i);
                customers.fieldByName("Name").setAsString(QString("Firma numer %1").arg(i));
                customers.post();
            }
        });
    }
    Database::close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Assumes 4096-byte pages. The check below keeps the overwritten page well away from page 0:
    // with 40 pages the write starts at offset 20 * 4096 = 81920.
    const qint64 pages = file.size() / 4096;
    ASSERT_GT(pages, 10);
    file.seek((pages / 2) * 4096);
    file.write(QByteArray(4096, char(0x5A)));
}

// One parametrised damage. Name becomes the test's name, damage gets the folder and the table
// file's path, and detail must appear in the open error.
struct DamageCase {
    const char* name;
    std::function<void(const QString& folder, const QString& path)> damage;
    const char* detail; // part of the message after the file name
};

} // namespace

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, OpeningNamesTheFileAndWritesNothingIntoIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keyed.db");
    GetParam().damage(dir.path(), path);
    // The hash is taken after the damage, so the comparison below shows only that the failed open
    // wrote nothing.
    const QByteArray before = fileHash(path);
    try {
        Database::open(dir.path());
        FAIL() << "a damaged file was opened";
    } catch (const EDatabaseError& e) {
        const QString prefix = "Plik tabeli „keyed.db” jest uszkodzony lub nieczytelny: ";
        EXPECT_TRUE(e.message().startsWith(prefix)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().detail))) << e.message().toStdString();
    }
    // A failed open leaves no database open, so the next test starts clean.
    EXPECT_FALSE(Database::isOpen());
    EXPECT_EQ(fileHash(path), before);
    // A rollback journal left beside the file would show that opening had started a write into it.
    EXPECT_FALSE(QFile::exists(path + "-journal"));
}

// The last argument names each instance after DamageCase::name. An empty file is reported as
// missing the table, not as something other than a database.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(
        DamageCase{"notADatabase",
                   [](const QString&, const QString& path) { writeFile(path, QByteArray(5000, 'x')); },
                   "to nie jest plik bazy danych"},
        DamageCase{"emptyFile", [](const QString&, const QString& path) { writeFile(path, {}); },
                   "brak tabeli „keyed”"},
        DamageCase{"otherTable",
                   [](const QString&, const QString& path) { sqliteScript(path, "create table inna(a, b)"); },
                   "brak tabeli „keyed”"},
        DamageCase{"wrongLayout",
                   [](const QString&, const QString& path) {
                       // sqlite3_open creates the file, so keyed.db holds a keyed table with only
                       // two of its fields.
                       sqliteScript(path, "create table keyed(Code VARCHAR(10), Nr INTEGER)");
                   },
                   "niezgodny układ pól"},
        DamageCase{"wrongFieldType",
                   [](const QString& folder, const QString& path) {
                       // Opening and closing the folder first leaves a correct keyed.db, which the
                       // script then drops and rebuilds with Amount as VARCHAR(5).
                       Database::open(folder);
                       Database::close();
                       sqliteScript(path,
                                    "drop table keyed; create table keyed(Code VARCHAR(10), Nr INTEGER, "
                                    "Person VARCHAR(50), Name VARCHAR(100), TaxNo VARCHAR(13), Amount "
                                    "VARCHAR(5), Note VARCHAR(150))");
                   },
                   "„Amount VARCHAR(5)” zamiast „Amount DOUBLE”"},
        DamageCase{"corruptPage", corruptPage, "kontrola spójności"}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening a folder and checking a file before it is restored read a table
// file against its layout by one check: what the check finds is what opening
// the folder reports.
TEST(DamagedFile, OpeningReportsWhatTheCheckOfTheFileFinds) {
    const struct {
        const char* what;
        const char* sql;
        const char* finding;
    } cases[] = {
        {"a view in the table's place",
         "ALTER TABLE keyed RENAME TO old; CREATE VIEW keyed AS SELECT * FROM old",
         "„keyed” nie jest zwykłą tabelą"},
        {"a computed field more", "ALTER TABLE keyed ADD COLUMN x GENERATED ALWAYS AS (Nr * 2) VIRTUAL",
         "niezgodny układ pól"},
        {"a field missing", "ALTER TABLE keyed DROP COLUMN Note", "tabeli „keyed” brak pól: Note"},
        {"a field of another type",
         "DROP TABLE keyed; CREATE TABLE keyed(Code VARCHAR(10), Nr INTEGER, Person VARCHAR(50), Name "
         "VARCHAR(100), TaxNo VARCHAR(13), Amount VARCHAR(5), Note VARCHAR(150))",
         "niezgodny układ pól: „Amount VARCHAR(5)” zamiast „Amount DOUBLE”"},
    };
    // Each case gets its own folder, holding a freshly created keyed.db that the case's script
    // then alters.
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("keyed.db");
        Database::open(dir.path());
        Database::close();
        // sqliteScript's ASSERTs return only from the helper. This wrapper stops the test when the
        // script failed.
        ASSERT_NO_FATAL_FAILURE(sqliteScript(path, c.sql)) << c.what;
        const QString finding = QString::fromUtf8(c.finding);
        try {
            // The direct check reports with a different prefix than opening the folder. Both must
            // end with the same finding.
            tv::checkTableFile(path, *tv::layoutFor("keyed.db"));
            ADD_FAILURE() << c.what << ": the check passed";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.message(), "Plik tabeli „keyed.db” nie nadaje się do użycia: " + finding) << c.what;
        }
        try {
            Database::open(dir.path());
            ADD_FAILURE() << c.what << ": opened";
            // Closes only if the open unexpectedly succeeded, so the next case starts with no
            // database open.
            Database::close();
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith("Plik tabeli „keyed.db” jest uszkodzony lub nieczytelny: "))
                << e.what();
            EXPECT_TRUE(e.message().endsWith(finding)) << c.what << ": " << e.what();
        }
    }
}

TEST(DamagedFile, OtherTablesOfTheFolderAreLeftAsTheyWere) {
    QTemporaryDir dir;
    Database::open(dir.path());
    Database::close();
    // goods.DB is overwritten with bytes that are no database, and parts.db is removed too. The
    // folder thus has one damaged and one missing file when opening fails.
    writeFile(dir.filePath("goods.DB"), QByteArray(100, 'z'));
    QFile::remove(dir.filePath("parts.db"));
    EXPECT_THROW(Database::open(dir.path()), EDatabaseError);
    EXPECT_EQ(fileHash(dir.filePath("goods.DB")),
              QCryptographicHash::hash(QByteArray(100, 'z'), QCryptographicHash::Sha256));
}

// A damaged scratch.DB does not stop the folder from opening. Only opening that table fails, and
// createTable with its layout's fields replaces it with an empty one.
TEST(DamagedFile, DamagedScratchTableIsReplacedByTheNextCreateTable) {
    QTemporaryDir dir;
    writeFile(dir.filePath("scratch.DB"), QByteArray(3000, 'q'));
    ASSERT_NO_THROW(Database::open(dir.path()));
    Table scratch("scratch.DB");
    EXPECT_THROW(scratch.open(), EDatabaseError);
    scratch.createTable(tv::layoutFor("scratch.DB")->fields);
    scratch.open();
    EXPECT_TRUE(scratch.isEmpty());
    scratch.close();
    Database::close();
}

// ---- the connection's own file, and files another copy holds -----------------------

TEST(FolderFiles, ADamagedConnectionFileIsReportedUnderItsOwnName) {
    QTemporaryDir dir;
    Database::open(dir.path());
    Database::close();
    // Hash taken before the connection file is overwritten, to show afterwards that the table file
    // was not touched.
    const QByteArray keyed = fileHash(dir.filePath("keyed.db"));
    writeFile(dir.filePath(".tarvelino.db"), QByteArray(5000, 'x'));
    try {
        Database::open(dir.path());
        FAIL() << "a damaged connection file was opened";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith("Plik „.tarvelino.db” w folderze roboczym")) << e.what();
        EXPECT_TRUE(e.message().contains("to nie jest plik bazy danych")) << e.what();
        EXPECT_FALSE(e.message().contains("Plik tabeli")) << e.what();
    }
    EXPECT_FALSE(Database::isOpen());
    EXPECT_EQ(fileHash(dir.filePath("keyed.db")), keyed);
}

namespace {

// Another copy of the program in the middle of a write: its own connection
// holds the file's lock until release().
class OtherCopy {
public:
    // Uses EXPECT rather than ASSERT, since an ASSERT needs a function returning void and a
    // constructor is not one. The lock statement opens a transaction that holds the file until
    // release().
    OtherCopy(const QString& path, const char* lock) {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &m_db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_db, lock, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
    }
    ~OtherCopy() { release(); }
    // Rolling back ends the transaction and frees the lock. m_db is cleared so that a later
    // release, or the destructor, does nothing.
    void release() {
        if (!m_db) return;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
};

} // namespace

TEST(FolderFiles, AFileHeldByAnotherCopyIsInUseNotDamaged) {
    QTemporaryDir dir;
    Database::open(dir.path());
    Database::close();
    // In rollback-journal mode BEGIN EXCLUSIVE takes the exclusive lock at once, which keeps other
    // connections from reading as well as writing.
    OtherCopy other(dir.filePath("keyed.db"), "BEGIN EXCLUSIVE");
    QElapsedTimer waited;
    waited.start();
    try {
        Database::open(dir.path());
        FAIL() << "a locked file was opened";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith("Folder roboczy")) << e.what();
        EXPECT_TRUE(e.message().contains("jest używany przez inną kopię programu")) << e.what();
        EXPECT_TRUE(e.message().contains("„keyed.db”")) << e.what();
        EXPECT_FALSE(e.message().contains("uszkodzony")) << e.what();
    }
    // The open must keep retrying for at least 1.5 s before it reports the folder in use.
    EXPECT_GE(waited.elapsed(), 1500) << "gave up without waiting";
    // Once the lock is gone the same folder opens, which shows the file itself was sound.
    other.release();
    EXPECT_NO_THROW(Database::open(dir.path()));
    Database::close();
}

TEST(FolderFiles, AWriteWaitsForTheOtherCopyAndReportsTheFolderInUse) {
    QTemporaryDir dir;
    Database::open(dir.path());
    Table customers("keyed.db");
    customers.open();
    {
        // A lock held for a moment only: the write waits for it and lands.
        OtherCopy brief(dir.filePath("keyed.db"), "BEGIN IMMEDIATE");
        // The lock is freed after 300 ms while post() is waiting. join() comes before brief is
        // destroyed, so the two never release at once.
        std::thread releaser([&brief] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            brief.release();
        });
        customers.append();
        customers.fieldByName("Code").setAsString("Alfa");
        customers.fieldByName("Nr").setAsInteger(1);
        EXPECT_NO_THROW(customers.post());
        releaser.join();
    }
    OtherCopy held(dir.filePath("keyed.db"), "BEGIN IMMEDIATE");
    customers.append();
    customers.fieldByName("Code").setAsString("Beta");
    customers.fieldByName("Nr").setAsInteger(2);
    try {
        customers.post();
        FAIL() << "a write into a held file was reported done";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains("keyed.db")) << e.what();
        EXPECT_TRUE(e.message().contains("używany przez inną kopię programu")) << e.what();
        EXPECT_FALSE(e.message().contains("uszkodzony")) << e.what();
    }
    // The failed post leaves the record in Insert state, so the same record can be posted again
    // once the lock is gone.
    EXPECT_EQ(customers.state(), Table::State::Insert);
    held.release();
    customers.post();
    // Alfa from the first block and Beta from the retried post.
    EXPECT_EQ(customers.recordCount(), 2);
    customers.close();
    Database::close();
}

// ---- the delivered data set ----------------------------------------------------------

namespace {

// A delivered data set of the tests' own: numbered rows in two series, three
// pick-list entries with a ladder of 45 prices each, one settings record.
// Numbers are written with a point, as delivered data files hold them.
QString testDataSet() {
    // Both statics are set up once per process, so every test gets the same folder and the files
    // are written only once.
    static QTemporaryDir dir;
    static const bool written = [] {
        QDir().mkpath(dir.filePath("tables"));
        QByteArray numbered = "Nr\tName\tRatio\n";
        int nr = 0;
        // Two series of seven rows each (i from 0 to 6) give 14 rows, numbered 1 to 14. For
        // example, nr 1 is "A0" with Ratio 1 and nr 14 is "B6" with Ratio 64.
        for (char series : {'A', 'B'})
            for (int i = 0; i <= 6; ++i)
                numbered += QString("%1\t%2%3\t%4\n").arg(++nr).arg(series).arg(i).arg(1 << i).toUtf8();
        writeFile(dir.filePath("tables/numbered.tsv"), numbered);
        writeFile(dir.filePath("tables/picklist.tsv"), "Nr\tName\n1\tKreda\n2\tOffset\n3\tKarton\n");
        QByteArray prices = "Kind\tWeight\tUnit\tBulk\n";
        for (int kind = 1; kind <= 3; ++kind)
            for (int weight = 80; weight <= 300; weight += 5) {
                // For kind 1 and weight 80, cents = 10 + 16 = 26. The row reads
                // "1\t80\t0.26\t130.00", the width-2 zero fill turning 26 % 100 into "26".
                const int cents = kind * 10 + weight / 5;
                prices += QString("%1\t%2\t%3.%4\t%5.00\n")
                              .arg(kind)
                              .arg(weight)
                              .arg(cents / 100)
                              .arg(cents % 100, 2, 10, QChar('0'))
                              .arg(cents * 5)
                              .toUtf8();
            }
        writeFile(dir.filePath("tables/prices.tsv"), prices);
        writeFile(dir.filePath("tables/settings.tsv"),
                  "Rate1\tRate2\tMachine\tFormat\tTax\n0.04\t80\t4\tA3\t22\n");
        return true;
    }();
    return written ? dir.path() : QString();
}

} // namespace

TEST(DeliveredDataReopen, OpeningEmptiesNothingAndRefillsNothing) {
    QTemporaryDir dir;
    Database::open(dir.path(), testDataSet());
    {
        Table colours("parts.db");
        colours.open();
        colours.append();
        colours.fieldByName("Code").setAsString("A4");
        colours.post();
        Table formats("numbered.db");
        formats.open();
        // Removes the current row of the 14 delivered, leaving 13.
        formats.remove();
    }
    Database::close();
    QFile::remove(dir.filePath("lines.db"));
    Database::open(dir.path(), testDataSet());
    Table colours("parts.db");
    colours.open();
    // The added row is still there, so reopening emptied nothing.
    EXPECT_EQ(colours.recordCount(), 1);
    Table formats("numbered.db");
    formats.open();
    // Still 13, so reopening did not refill the table from the data set's 14 rows.
    EXPECT_EQ(formats.recordCount(), 13);
    Table lines("lines.db");
    lines.open(); // a missing file is created again, empty
    EXPECT_TRUE(lines.isEmpty());
    Database::close();
}

TEST(DeliveredDataReopen, BrokenDataFileIsReportedAndCreatesNoTable) {
    QTemporaryDir data;
    QDir().mkpath(data.filePath("tables"));
    writeFile(data.filePath("tables/numbered.tsv"), "Nr\tName\tRatio\n1\tA0\tjeden\n");
    QTemporaryDir dir;
    try {
        Database::open(dir.path(), data.path());
        FAIL() << "a broken data file was loaded";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains("numbered.tsv")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("wiersz 2")) << e.message().toStdString();
    }
    // Neither the table file nor a file under its name with ".nowy" appended is left behind after
    // the failed load.
    EXPECT_FALSE(QFile::exists(dir.filePath("numbered.db")));
    EXPECT_FALSE(QFile::exists(dir.filePath("numbered.db.nowy")));
}
