// What the tables say when the disk will not take a change: a folder or file
// the program cannot write to, a full disk. Always Polish sentences a user
// can act on, never the library's English alone.

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "platform/table.h"
#include "support/printers.h"
#include "support/test_env.h"

using tv::Database;
using tv::Table;

namespace {

// Words of the library's English messages.
bool hasEnglish(const QString& message) {
    static const QRegularExpression english(
        QStringLiteral("\\b(attempt|database|unable|readonly|disk|full|locked|open|file|error)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return message.contains(english);
}

void addKeyed(const QString& code, int nr) {
    Table t("keyed.db");
    t.open();
    t.append();
    t.fieldByName("Code").setAsString(code);
    t.fieldByName("Nr").setAsInteger(nr);
    t.post();
}

// A change over two tables, as a saved document with its lines.
void addDocument(const QString& nr, int lines) {
    Database::instance().transaction([&] {
        Table documents("documents.db");
        Table entries("entries.db");
        documents.open();
        entries.open();
        documents.append();
        documents.fieldByName("Nr").setAsString(nr);
        documents.post();
        for (int lp = 1; lp <= lines; ++lp) {
            entries.append();
            entries.fieldByName("Lp").setAsInteger(lp);
            entries.fieldByName("Name").setAsString(QString(200, u'x'));
            entries.fieldByName("DocNr").setAsString(nr);
            entries.post();
        }
    });
}

QString errorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const tv::EDatabaseError& e) {
        return e.message();
    }
    return QString();
}

class TableErrors : public ::testing::Test {
protected:
    void TearDown() override {
        Database::close();
        for (const QString& path : m_readOnly)
            tvtest::makeWritable(path);
    }
    // Skips the test where this process can write there all the same.
    bool readOnly(const QString& path) {
        m_readOnly << path;
        return tvtest::makeReadOnly(path);
    }
    QString folder() const { return QDir::toNativeSeparators(m_dir.path()); }

    QTemporaryDir m_dir;
    QStringList m_readOnly;
};

} // namespace

// The program does not start in a folder it cannot write to: the message
// names the folder and why, for a new folder and one with tables alike.
TEST_F(TableErrors, AReadOnlyWorkingFolderIsRefusedNamingIt) {
    for (const bool withTables : {false, true}) {
        SCOPED_TRACE(withTables ? "with tables" : "new");
        QTemporaryDir dir;
        if (withTables) {
            Database::open(dir.path());
            addKeyed("A", 1);
            Database::close();
        }
        m_readOnly << dir.path();
        if (!tvtest::makeReadOnly(dir.path())) GTEST_SKIP() << "this process writes into read-only folders";
        const QString message = errorOf([&] { Database::open(dir.path()); });
        EXPECT_EQ(
            message,
            QStringLiteral("W folderze roboczym „%1” nie można zapisywać (brak uprawnień), więc program nie "
                           "zapisałby w nim ani tabel, ani ustawień. Uruchom program w folderze, w którym "
                           "można zapisywać, albo nadaj prawo zapisu do tego folderu.")
                .arg(QDir::toNativeSeparators(dir.path())));
        EXPECT_FALSE(Database::isOpen());
        tvtest::makeWritable(dir.path());
        ASSERT_NO_THROW(Database::open(dir.path()));
        Database::close();
    }
}

// A table file, or the connection's own, that the program cannot write to
// would lose every change made to it: it is named at the start.
TEST_F(TableErrors, AReadOnlyTableFileIsRefusedNamingIt) {
    Database::open(m_dir.path());
    addKeyed("A", 1);
    Database::close();
    for (const char* name : {"keyed.db", ".tarvelino.db"}) {
        SCOPED_TRACE(name);
        if (!readOnly(m_dir.filePath(name))) GTEST_SKIP() << "this process writes into read-only files";
        EXPECT_EQ(errorOf([&] { Database::open(m_dir.path()); }),
                  QStringLiteral("Plik „%1” w folderze roboczym „%2” jest tylko do odczytu, więc program nie "
                                 "zapisałby w nim zmian. Nadaj temu plikowi prawo zapisu i uruchom program "
                                 "ponownie.")
                      .arg(QString::fromUtf8(name), folder()));
        tvtest::makeWritable(m_dir.filePath(name));
    }
    ASSERT_NO_THROW(Database::open(m_dir.path()));
}

// A folder that turns read-only while the program runs: a change cannot get
// its journal there, and the message says so in Polish.
TEST_F(TableErrors, AFolderThatTurnsReadOnlyLaterIsSaidInPolish) {
    Database::open(m_dir.path());
    addKeyed("A", 1);
    if (!readOnly(m_dir.path())) GTEST_SKIP() << "this process writes into read-only folders";
    const QString message = errorOf([] { addKeyed("B", 2); });
    EXPECT_EQ(message,
              QStringLiteral("Błąd tabeli „keyed.db”: nie można otworzyć pliku tabeli ani utworzyć obok "
                             "niego pliku zmian: plik zniknął albo w folderze roboczym nie można "
                             "zapisywać"));
    const QString document = errorOf([] { addDocument("FV/1", 2); });
    EXPECT_TRUE(
        document.startsWith(QStringLiteral("Błąd tabeli „documents.db”: nie można otworzyć pliku tabeli")))
        << document.toStdString();
    EXPECT_FALSE(hasEnglish(message + document));
}

// A connection that may only read answers every write with the library's
// "attempt to write a readonly database": the user reads why in Polish.
TEST_F(TableErrors, AWriteRefusedAsReadOnlyIsSaidInPolish) {
    Database::open(m_dir.path());
    addKeyed("A", 1);
    ASSERT_EQ(sqlite3_exec(Database::instance().handle(), "PRAGMA query_only=1", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QString message = errorOf([] { addKeyed("B", 2); });
    EXPECT_EQ(message,
              QStringLiteral("Błąd tabeli „keyed.db”: plik tabeli jest tylko do odczytu albo leży w "
                             "folderze lub na dysku tylko do odczytu, więc nie można w nim zapisywać"));
    EXPECT_FALSE(hasEnglish(message));
}

// A full disk, on a small file system of its own where the test may make one.
TEST_F(TableErrors, AFullDiskIsSaidInPolishAndLosesNothingStored) {
    const QString mountPoint = m_dir.filePath("maly_dysk");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("maly_dysk"));
    if (::mount("tarvelino-test", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    struct Unmount {
        QByteArray point;
        ~Unmount() {
            Database::close();
            ::umount2(point.constData(), MNT_DETACH);
        }
    } unmount{QFile::encodeName(mountPoint)};

    Database::open(mountPoint);
    addDocument("FV/1", 3);
    QString message;
    int saved = 1;
    for (; saved < 200 && message.isEmpty(); ++saved)
        message = errorOf([&] { addDocument(QStringLiteral("FV/%1").arg(saved + 1), 40); });
    ASSERT_FALSE(message.isEmpty()) << "the disk never filled";
    EXPECT_TRUE(
        message.endsWith(QStringLiteral(": dysk jest pełny; zwolnij na nim miejsce i spróbuj ponownie")))
        << message.toStdString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Nie udało się zapisać zmian w tabelach:")) ||
                message.startsWith(QStringLiteral("Błąd tabeli „")))
        << message.toStdString();
    EXPECT_FALSE(hasEnglish(message)) << message.toStdString();
    // Every document that was saved is there with all its lines; the refused one is not.
    Database::close();
    Database::open(mountPoint);
    Table documents("documents.db");
    documents.open();
    EXPECT_EQ(documents.recordCount(), saved - 1);
}
