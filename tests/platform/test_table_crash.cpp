// A program killed while it writes leaves sound files: every document with
// all its entries, or neither; working tables that one transaction rewrites
// together always agree.

#include <gtest/gtest.h>

#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "platform/table.h"
#include "platform/tables_support.h"

using tv::Database;
using tv::Query;
using tv::Table;

namespace {

constexpr int kLinesPerInvoice = 5;
const char* const kFolderVariable = "TV_CRASH_FOLDER";
const char* const kWorkingVariable = "TV_CRASH_WORKING";

int queryInt(const QString& sql) {
    Query query;
    query.setSql(sql);
    query.open();
    return query.fieldByName(query.field(0).name()).asInteger();
}

// The writer: this same executable started again with the folder in the
// environment. It runs before the tests are set up and never returns; the
// test kills it.
[[noreturn]] void runWriter(const QString& folder) {
    tvtest::registerTestTables();
    Database::open(folder);
    Table invoices("documents.DB");
    Table lines("entries.DB");
    invoices.open();
    lines.open();
    int number = queryInt("select coalesce(max(Kind), 0) from documents");
    std::printf("ready\n");
    std::fflush(stdout);
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 60000) {
        ++number;
        const QString nr = QString("FV/%1/2024").arg(number);
        Database::instance().transaction([&] {
            invoices.append();
            invoices.fieldByName("Nr").setAsString(nr);
            invoices.fieldByName("Kind").setAsInteger(number);
            invoices.fieldByName("Issued").setAsDate(QDate(2024, 1, 1).addDays(number % 300));
            invoices.fieldByName("Gross").setAsFloat(123.45 * number);
            invoices.post();
            for (int lp = 1; lp <= kLinesPerInvoice; ++lp) {
                lines.append();
                lines.fieldByName("Lp").setAsInteger(lp);
                lines.fieldByName("Name").setAsString(QString("Pozycja %1 faktury %2").arg(lp).arg(nr));
                lines.fieldByName("DocNr").setAsString(nr);
                lines.fieldByName("Net").setAsFloat(10.0 * lp);
                lines.post();
            }
        });
        if (number % 4 == 0) {
            // Deleting an invoice with its lines is one transaction too.
            Database::instance().transaction([&] {
                invoices.first();
                const QString oldest = invoices.fieldByName("Nr").asString();
                invoices.remove();
                lines.setFilter({{"DocNr", "=", oldest}});
                lines.setFiltered(true);
                while (!lines.eof())
                    lines.remove();
                lines.setFiltered(false);
            });
        }
    }
    std::_Exit(0);
}

// The working writer: as a sheet does on every keystroke, one transaction
// rewrites the two lines and the totals per rate computed from them.
[[noreturn]] void runWorkingWriter(const QString& folder) {
    tvtest::registerTestTables();
    Database::open(folder);
    Table lines("lines.db");
    Table totals("totals.db");
    lines.open();
    totals.open();
    std::printf("ready\n");
    std::fflush(stdout);
    QElapsedTimer running;
    running.start();
    for (int n = 1; running.elapsed() < 60000; ++n) {
        Database::instance().transaction([&] {
            lines.emptyTable();
            totals.emptyTable();
            for (const char* rate : {"7", "22"}) {
                const double net = n * (rate[0] == '7' ? 1.0 : 3.0);
                lines.append();
                lines.fieldByName("Name").setAsString(QString("Druk %1").arg(n));
                lines.fieldByName("Rate").setAsString(rate);
                lines.fieldByName("Net").setAsFloat(net);
                lines.post();
                totals.append();
                totals.fieldByName("Rate").setAsString(rate);
                totals.fieldByName("Net").setAsFloat(net);
                totals.post();
            }
        });
    }
    std::_Exit(0);
}

const bool writerStarted = [] {
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty()) return false;
    if (qEnvironmentVariableIsSet(kWorkingVariable)) runWorkingWriter(folder);
    runWriter(folder);
}();

// Starts this executable as a writer on the folder, lets it write for a
// while and kills it.
void killWriterAfter(const QString& folder, bool working, int milliseconds) {
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kFolderVariable, folder);
    if (working) environment.insert(kWorkingVariable, "1");
    writer.setProcessEnvironment(environment);
    writer.setProcessChannelMode(QProcess::SeparateChannels);
    writer.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(writer.waitForStarted(10000));
    QByteArray output;
    while (!output.contains("ready\n")) {
        ASSERT_TRUE(writer.waitForReadyRead(20000)) << "the writer did not start";
        output += writer.readAllStandardOutput();
    }
    QThread::msleep(milliseconds);
    ::kill(pid_t(writer.processId()), SIGKILL);
    ASSERT_TRUE(writer.waitForFinished(10000));
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit);
}

// The super-journals of the connection's own file in the folder.
QStringList superJournals(const QString& folder) {
    return QDir(folder).entryList({".tarvelino.db-mj*"}, QDir::Files | QDir::Hidden);
}

void ageFile(const QString& path) {
    const struct timeval longAgo[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), longAgo), 0) << path.toStdString();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

} // namespace

TEST(TableCrash, KilledWriterLeavesWholeInvoicesAndSoundFiles) {
    QTemporaryDir dir;
    Database::open(dir.path());
    Database::close();
    std::mt19937 random(20240101);
    std::uniform_int_distribution<int> delay(20, 300);
    int invoicesSeen = 0;
    for (int round = 0; round < 8; ++round) {
        ASSERT_NO_FATAL_FAILURE(killWriterAfter(dir.path(), false, delay(random)));

        ASSERT_NO_THROW(Database::open(dir.path())) << "round " << round;
        {
            Table invoices("documents.db");
            Table lines("entries.db");
            invoices.open();
            lines.open();
            sqlite3_stmt* check = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(Database::instance().handle(), "PRAGMA integrity_check", -1, &check,
                                         nullptr),
                      SQLITE_OK);
            while (sqlite3_step(check) == SQLITE_ROW)
                EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok")
                    << "round " << round;
            sqlite3_finalize(check);

            EXPECT_EQ(queryInt("select count(*) from entries "
                               "where DocNr not in (select Nr from documents)"),
                      0)
                << "lines without their invoice, round " << round;
            EXPECT_EQ(queryInt(QString("select count(*) from documents f where "
                                       "(select count(*) from entries p where p.DocNr = f.Nr) <> %1")
                                   .arg(kLinesPerInvoice)),
                      0)
                << "invoices missing lines, round " << round;
            invoicesSeen = std::max(invoicesSeen, queryInt("select coalesce(max(Kind), 0) from documents"));
        }
        Database::close();
    }
    EXPECT_GT(invoicesSeen, 0) << "the writer never got to write";
}

TEST(TableCrash, KilledWriterLeavesWorkingTablesThatAgree) {
    QTemporaryDir dir;
    Database::open(dir.path());
    Database::close();
    std::mt19937 random(20240202);
    std::uniform_int_distribution<int> delay(2, 40);
    int mismatches = 0;
    int written = 0;
    const int kills = 200;
    for (int round = 0; round < kills; ++round) {
        ASSERT_NO_FATAL_FAILURE(killWriterAfter(dir.path(), true, delay(random)));
        ASSERT_NO_THROW(Database::open(dir.path())) << "round " << round;
        {
            const int lines = queryInt("select count(*) from lines");
            const int disagreeing = queryInt("select count(*) from totals t where t.Net is not "
                                             "(select sum(l.Net) from lines l where l.Rate = t.Rate)") +
                                    queryInt("select count(*) from lines l where not exists "
                                             "(select 1 from totals t where t.Rate = l.Rate)");
            if (disagreeing > 0) ++mismatches;
            written += lines > 0 ? 1 : 0;
        }
        Database::close();
    }
    EXPECT_EQ(mismatches, 0) << "of " << kills << " kills";
    EXPECT_GT(written, kills / 2) << "the writer hardly got to write";
}

// A writer killed in a commit over two files may leave the commit's
// super-journal behind; the next start removes every one no journal needs.
// One killed before it wrote a single name is kept for a minute, as another
// copy of the program may be writing it; the start after that removes it.
TEST(TableCrash, KilledWritersLeaveNoSuperJournalsAfterTheNextStart) {
    QTemporaryDir dir;
    Database::open(dir.path());
    Database::close();
    std::mt19937 random(20240303);
    std::uniform_int_distribution<int> delay(20, 200);
    int leftByKills = 0;
    for (int round = 0; round < 40; ++round) {
        ASSERT_NO_FATAL_FAILURE(killWriterAfter(dir.path(), false, delay(random)));
        leftByKills += int(superJournals(dir.path()).size());
        ASSERT_NO_THROW(Database::open(dir.path())) << "round " << round;
        Database::close();
        for (const QString& left : superJournals(dir.path()))
            EXPECT_EQ(QFileInfo(dir.filePath(left)).size(), 0)
                << "round " << round << ": " << left.toStdString();
    }
    for (const QString& left : superJournals(dir.path()))
        ASSERT_NO_FATAL_FAILURE(ageFile(dir.filePath(left)));
    Database::open(dir.path());
    EXPECT_EQ(queryInt("select count(*) from entries where DocNr not in (select Nr from documents)"), 0);
    Database::close();
    EXPECT_TRUE(superJournals(dir.path()).isEmpty()) << superJournals(dir.path()).join(' ').toStdString();
    EXPECT_GT(leftByKills, 0) << "no kill fell inside a commit";
}

// Only a super-journal that no transaction can need goes: one a journal
// still names, or one listing a file another process is writing to, stays.
TEST(TableCrash, ASuperJournalStaysWhileATransactionMayNeedIt) {
    QTemporaryDir dir;
    Database::open(dir.path());
    Database::close();
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    auto journal = [&](const char* table) {
        return QFile::encodeName(QDir(folder).filePath(table)) + "-journal";
    };
    auto listing = [](std::initializer_list<QByteArray> journals) {
        QByteArray bytes;
        for (const QByteArray& j : journals)
            bytes += j + '\0';
        return bytes;
    };
    // Killed before the journals named it: they roll back alone.
    writeFile(dir.filePath(".tarvelino.db-mj1A2B3C9D4"),
              listing({journal("documents.db"), journal("entries.db")}));
    // Made, but not yet written: another copy of the program may be writing it now.
    writeFile(dir.filePath(".tarvelino.db-mj5E6F709A1"), {});
    // The same, a while ago.
    writeFile(dir.filePath(".tarvelino.db-mj2B3C4D9E5"), {});
    ASSERT_NO_FATAL_FAILURE(ageFile(dir.filePath(".tarvelino.db-mj2B3C4D9E5")));
    // Named by the hot journal of a table no start reads (the scratch table).
    const QByteArray named = QFile::encodeName(QDir(folder).filePath(".tarvelino.db-mj3C4D5E9F6"));
    writeFile(dir.filePath(".tarvelino.db-mj3C4D5E9F6"), listing({journal("scratch.DB")}));
    {
        // A journal's header begins with its magic number; the rest of it
        // and the pages saved do not matter here.
        QByteArray tail("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
        tail += QByteArray(504, '\0');
        tail += QByteArray("\0\0\x10\x01", 4) + named;
        const quint32 n = quint32(named.size());
        for (int shift : {24, 16, 8, 0})
            tail += char((n >> shift) & 0xFF);
        tail += QByteArray(4, '\0');
        tail += QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
        writeFile(QFile::decodeName(journal("scratch.DB")), tail);
    }
    // Listing a table another process has begun to write to.
    writeFile(dir.filePath(".tarvelino.db-mj4D5E6FA07"), listing({journal("keyed.db")}));
    // Not a super-journal of the connection's file.
    writeFile(dir.filePath("keyed.db-mj4D5E6FA07"), listing({journal("keyed.db")}));
    for (const char* name : {".tarvelino.db-mj1A2B3C9D4", ".tarvelino.db-mj3C4D5E9F6",
                             ".tarvelino.db-mj4D5E6FA07", "keyed.db-mj4D5E6FA07"})
        ASSERT_NO_FATAL_FAILURE(ageFile(dir.filePath(name)));

    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        sqlite3* db = nullptr;
        const bool began = sqlite3_open_v2(QFile::encodeName(dir.filePath("keyed.db")).constData(), &db,
                                           SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                           sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        char c = began ? '1' : '0';
        if (::write(ready[1], &c, 1) != 1) ::_exit(1);
        if (::read(done[0], &c, 1) < 0) ::_exit(1);
        ::_exit(0);
    }
    char began = 0;
    ASSERT_EQ(::read(ready[0], &began, 1), 1);
    ASSERT_EQ(began, '1');

    Database::open(dir.path());
    Database::close();
    EXPECT_EQ(
        superJournals(dir.path()),
        QStringList({".tarvelino.db-mj3C4D5E9F6", ".tarvelino.db-mj4D5E6FA07", ".tarvelino.db-mj5E6F709A1"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("keyed.db-mj4D5E6FA07")));

    // The other process has finished, and the scratch table's journal has gone.
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    ::waitpid(writer, nullptr, 0);
    QFile::remove(QFile::decodeName(journal("scratch.DB")));
    Database::open(dir.path());
    Database::close();
    EXPECT_EQ(superJournals(dir.path()), QStringList({".tarvelino.db-mj5E6F709A1"}));
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
}
