// Which files a commit flushes to disk: the shop's data and the super-journal
// of a commit that wrote it always; working tables and the super-journal of a
// commit that wrote working tables only never, however the commit was run.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <ostream>
#include <string>

#include <QFileInfo>

#include <sqlite3.h>

#include "platform/table.h"
#include "platform/tables_support.h"
#include "support/test_env.h"

namespace {

// The system's file layer with a count of the flushes of every file (by the
// name of the file, or "super-journal"), and of the folder flushes that go
// with deleting a file. Made the default before the tables open, so that the
// table layer's own file layer works through it.
std::map<std::string, int> g_flushes;
sqlite3_vfs* g_system = nullptr;

struct CountedFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::string name;
};

sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<CountedFile*>(f)->real;
}

std::string nameOf(const char* path, int flags) {
    if (flags & SQLITE_OPEN_SUPER_JOURNAL) return "super-journal";
    const std::string p(path ? path : "");
    return p.substr(p.find_last_of('/') + 1);
}

const sqlite3_io_methods* countedMethods(int version) {
    static sqlite3_io_methods m = {
        3,
        [](sqlite3_file* f) {
            sqlite3_file* r = realOf(f);
            const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
            reinterpret_cast<CountedFile*>(f)->name.~basic_string();
            return rc;
        },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return realOf(f)->pMethods->xRead(realOf(f), b, n, o);
        },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
        },
        [](sqlite3_file* f, sqlite3_int64 s) { return realOf(f)->pMethods->xTruncate(realOf(f), s); },
        [](sqlite3_file* f, int flags) {
            ++g_flushes[reinterpret_cast<CountedFile*>(f)->name];
            return realOf(f)->pMethods->xSync(realOf(f), flags);
        },
        [](sqlite3_file* f, sqlite3_int64* s) { return realOf(f)->pMethods->xFileSize(realOf(f), s); },
        [](sqlite3_file* f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); },
        [](sqlite3_file* f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); },
        [](sqlite3_file* f, int* o) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), o); },
        [](sqlite3_file* f, int op, void* a) { return realOf(f)->pMethods->xFileControl(realOf(f), op, a); },
        [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); },
        [](sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); },
        [](sqlite3_file* f, int r, int s, int e, void volatile** o) {
            return realOf(f)->pMethods->xShmMap(realOf(f), r, s, e, o);
        },
        [](sqlite3_file* f, int o, int n, int fl) {
            return realOf(f)->pMethods->xShmLock(realOf(f), o, n, fl);
        },
        [](sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); },
        [](sqlite3_file* f, int d) { return realOf(f)->pMethods->xShmUnmap(realOf(f), d); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return realOf(f)->pMethods->xFetch(realOf(f), o, n, p);
        },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return realOf(f)->pMethods->xUnfetch(realOf(f), o, p);
        },
    };
    // The system's files of this platform have every method; fewer is not expected.
    EXPECT_GE(version, 3);
    return &m;
}

sqlite3_vfs* countingVfs() {
    static sqlite3_vfs vfs = [] {
        g_system = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v = *g_system;
        v.zName = "tv_counting";
        v.szOsFile = int(sizeof(CountedFile)) + g_system->szOsFile;
        v.pNext = nullptr;
        v.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
            auto* file = reinterpret_cast<CountedFile*>(f);
            file->base.pMethods = nullptr;
            file->real = reinterpret_cast<sqlite3_file*>(file + 1);
            const int rc = g_system->xOpen(g_system, name, file->real, flags, out);
            if (file->real->pMethods) {
                new (&file->name) std::string(nameOf(name, flags));
                file->base.pMethods = countedMethods(file->real->pMethods->iVersion);
            }
            return rc;
        };
        v.xDelete = [](sqlite3_vfs*, const char* name, int syncFolder) {
            if (syncFolder)
                ++g_flushes["folder of " +
                            nameOf(name, std::strstr(name, "-mj") ? SQLITE_OPEN_SUPER_JOURNAL : 0)];
            return g_system->xDelete(g_system, name, syncFolder);
        };
        return v;
    }();
    return &vfs;
}

// Before main, so that it is the system's file layer when the tables first open.
const bool g_registered = sqlite3_vfs_register(countingVfs(), 1) == SQLITE_OK;

void addLine(const QString& rate) {
    tv::Query::exec(QStringLiteral("insert into lines (Name, Rate, Net) values ('a', ?, 1)"), {rate});
}
void addTotal(const QString& rate) {
    tv::Query::exec(QStringLiteral("insert into totals (Rate, Net) values (?, 1)"), {rate});
}
void addPrice() {
    tv::Query::exec(QStringLiteral("insert into prices (Kind, Unit) values (1, 2)"));
}
void addDocument() {
    tv::Query::exec(QStringLiteral("insert into documents (Nr) values ('FV/1')"));
}

struct CommitCase {
    const char* name;
    bool asTransaction; // through Database::transaction, or BEGIN and COMMIT run as statements
    void (*write)();
    // What the commit flushes.
    std::map<std::string, int> flushed;
};

void PrintTo(const CommitCase& c, std::ostream* out) {
    *out << c.name;
}

class Flushes : public ::testing::TestWithParam<CommitCase> {};

TEST_P(Flushes, FollowWhatTheCommitWrote) {
    ASSERT_TRUE(g_registered);
    tvtest::WorkingFolder folder;
    const CommitCase& c = GetParam();
    // Every file attached and its journal made, before the counting starts.
    c.write();
    g_flushes.clear();
    if (c.asTransaction) {
        tv::Database::instance().transaction(c.write);
    } else {
        tv::Query::exec(QStringLiteral("BEGIN"));
        c.write();
        tv::Query::exec(QStringLiteral("COMMIT"));
    }
    EXPECT_EQ(g_flushes, c.flushed);
}

const std::map<std::string, int> kWorkingOnly = {};
// A commit over several files: the super-journal, then each journal and each
// file of the shop's data, then the folder once the super-journal goes.
const std::map<std::string, int> kWithPrices = {
    {"super-journal", 1}, {"prices.db-journal", 2}, {"prices.db", 1}, {"folder of super-journal", 1}};

INSTANTIATE_TEST_SUITE_P(
    Commits, Flushes,
    ::testing::Values(
        CommitCase{"WorkingTablesInATransaction", true, [] { addLine("22"), addTotal("22"); }, kWorkingOnly},
        CommitCase{"WorkingTablesByStatements", false, [] { addLine("22"), addTotal("22"); }, kWorkingOnly},
        CommitCase{"DataAndAWorkingTableInATransaction", true, [] { addPrice(), addLine("7"); }, kWithPrices},
        CommitCase{"DataAndAWorkingTableByStatements", false, [] { addPrice(), addLine("7"); }, kWithPrices},
        CommitCase{"TwoFilesOfDataByStatements",
                   false,
                   [] { addPrice(), addDocument(); },
                   {{"super-journal", 1},
                    {"prices.db-journal", 2},
                    {"prices.db", 1},
                    {"documents.db-journal", 2},
                    {"documents.db", 1},
                    {"folder of super-journal", 1}}}),
    [](const ::testing::TestParamInfo<CommitCase>& info) { return std::string(info.param.name); });

} // namespace
