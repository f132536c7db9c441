// A program killed while it restores its data from an archive: the next start
// finds every table of the data from before the restore or every table of the
// archive, never a mix of the two, and says which.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "archive_support.h"
#include "invoicing/rules/data_archive.h"
#include "platform/table.h"
#include "platform/table_files.h"

namespace {

const char* const kFolderVariable = "TV_RESTORE_FOLDER";
const char* const kStepVariable = "TV_RESTORE_KILL_AT_STEP";

QString archiveOf(const QString& folder, char set) {
    return QDir(folder).filePath(QStringLiteral("dane_%1.zip").arg(QChar(set)));
}

QString safetyIn(const QString& folder) {
    return QDir(folder).filePath(invoicing::safetyCopyFileName());
}

// Which data set the folder's tables hold: 'A', 'B', or 'M' for a mix.
char dataSet(const QMap<QString, QString>& a, const QMap<QString, QString>& b) {
    const QMap<QString, QString> now = tvtest::signatures();
    return now == a ? 'A' : now == b ? 'B' : 'M';
}

// The restorer: this same executable started again with the folder in the
// environment. Once the tables are registered it restores the folder's two
// archives in turn, saying which before each, until it is killed; or, with a
// step given, it kills itself at that step of one restore's swap.
class Restorer : public ::testing::Environment {
public:
    void SetUp() override {
        const QString folder = qEnvironmentVariable(kFolderVariable);
        if (folder.isEmpty()) return;
        tv::Database::open(folder);
        const int killAt =
            qEnvironmentVariableIsSet(kStepVariable) ? qEnvironmentVariableIntValue(kStepVariable) : -1;
        if (killAt >= 0)
            tv::setTableSwapHook([killAt](int step) {
                if (step == killAt) std::raise(SIGKILL);
                return 0;
            });
        tv::Query now;
        now.setSql(QStringLiteral("select Id from kontrahenci"));
        now.open();
        char next = now.fieldByName(QStringLiteral("Id")).asString().startsWith(u'A') ? 'B' : 'A';
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) {
            std::printf("start %c\n", next);
            std::fflush(stdout);
            invoicing::restoreTables(archiveOf(folder, next), safetyIn(folder));
            std::printf("done %c\n", next);
            std::fflush(stdout);
            if (killAt >= 0) std::_Exit(3); // the step was never reached
            next = next == 'A' ? 'B' : 'A';
        }
    }
};

const auto* const restorer = ::testing::AddGlobalTestEnvironment(new Restorer);

struct RestorerRun {
    char restoring = 0; // the set the interrupted restore was bringing back, 0 when none had begun
    QByteArray output;
};

// Starts the restorer on the folder, and kills it after the delay unless it
// kills itself at a step first.
RestorerRun runRestorer(const QString& folder, int killAtStep, int delayMs) {
    RestorerRun run;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kFolderVariable, folder);
    if (killAtStep >= 0) environment.insert(kStepVariable, QString::number(killAtStep));
    child.setProcessEnvironment(environment);
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(), {});
    if (!child.waitForStarted(10000)) return run;
    while (!run.output.contains("ready\n") && child.waitForReadyRead(20000))
        run.output += child.readAllStandardOutput();
    if (killAtStep < 0) {
        QThread::msleep(ulong(delayMs));
        ::kill(pid_t(child.processId()), SIGKILL);
    }
    child.waitForFinished(20000);
    run.output += child.readAllStandardOutput();
    const qsizetype start = run.output.lastIndexOf("start ");
    if (start >= 0 && !run.output.mid(start).contains("done ")) run.restoring = run.output.at(start + 6);
    return run;
}

} // namespace

TEST(RestoreCrash, KilledRestoreLeavesOneDataSetWholeAndSaysWhich) {
    // A kill loses nothing the system was given, flushed to disk or not: the
    // folder lives in memory where there is such a file system, which keeps
    // the many flushes of each restore from setting the pace.
    const QString memory = QStringLiteral("/dev/shm");
    QTemporaryDir dir(QFileInfo(memory).isDir() && QFileInfo(memory).isWritable()
                          ? QDir(memory).filePath(QStringLiteral("test_restore_crash-XXXXXX"))
                          : QDir::temp().filePath(QStringLiteral("test_restore_crash-XXXXXX")));
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    QMap<QString, QString> setA;
    QMap<QString, QString> setB;
    qint64 restoreMs = 0;
    tv::Database::open(folder);
    tvtest::fillEveryTable('B');
    setB = tvtest::signatures();
    invoicing::archiveTables(archiveOf(folder, 'B'));
    tvtest::fillEveryTable('A');
    setA = tvtest::signatures();
    invoicing::archiveTables(archiveOf(folder, 'A'));
    {
        // How long one restore takes here, for the random kills to fall within.
        QElapsedTimer timer;
        timer.start();
        invoicing::restoreTables(archiveOf(folder, 'B'), safetyIn(folder));
        invoicing::restoreTables(archiveOf(folder, 'A'), safetyIn(folder));
        restoreMs = std::max<qint64>(timer.elapsed() / 2, 5);
        std::printf("one restore: %lld ms\n", static_cast<long long>(restoreMs));
    }
    tv::Database::close();

    // Every step of the swap, twice over (once from each set), and then kills
    // at random moments while restores follow one another.
    const int swapSteps = 2 + 2 * int(tvtest::tableFiles().size());
    std::mt19937 random(20240523);
    std::uniform_int_distribution<int> delay(0, int(restoreMs * 3));
    int kills = 0;
    int oldWhole = 0;
    int restoredWhole = 0;
    int mixed = 0;
    int untold = 0;
    for (int round = 0; round < 2 * swapSteps + 70; ++round) {
        const int step = round < 2 * swapSteps ? round % swapSteps : -1;
        const RestorerRun run = runRestorer(folder, step, delay(random));
        ASSERT_TRUE(run.output.contains("ready\n")) << "round " << round << ": the restorer did not start";
        ++kills;

        const QString message = invoicing::recoverInterruptedRestore(folder);
        ASSERT_NO_THROW(tv::Database::open(folder)) << "round " << round;
        const char now = dataSet(setA, setB);
        tv::Database::close();
        if (now == 'M') {
            ++mixed;
            ADD_FAILURE() << "round " << round << " (step " << step << "): the tables are mixed";
            continue;
        }
        const bool restored = run.restoring != 0 && now == run.restoring;
        (restored ? restoredWhole : oldWhole) += 1;
        // Nothing of the interrupted restore stays behind.
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(".tarvelino.swap"))) << "round " << round;
        EXPECT_EQ(QDir(tv::temporaryFolderOf(folder))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({".lock"}))
            << "round " << round;
        // Killed with the tables being replaced, the start says what it found;
        // killed before the swap's record was written or after it went, there
        // is nothing to tell.
        if (message.isEmpty()) {
            untold += run.restoring != 0 ? 1 : 0;
            continue;
        }
        EXPECT_EQ(message.contains(QStringLiteral("dokończone")), restored)
            << "round " << round << ": " << message.toStdString();
    }
    std::printf("kills: %d, old data whole: %d, restored data whole: %d, mixed: %d, killed after the swap "
                "(nothing to tell): %d\n",
                kills, oldWhole, restoredWhole, mixed, untold);
    EXPECT_GE(kills, 100);
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(oldWhole, 0);
    EXPECT_GT(restoredWhole, 0);
}
