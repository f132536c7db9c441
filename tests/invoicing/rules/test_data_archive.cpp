// The data archive: every table packed into one zip, checked and brought back
// in place of the open tables; no application object exists here.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include <archive.h>
#include <archive_entry.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "archive_support.h"
#include "invoicing/rules/data_archive.h"
#include "platform/errors.h"
#include "platform/table.h"
#include "platform/table_files.h"
#include "support/test_env.h"

namespace {

using tvtest::fileBytes;
using tvtest::tableFiles;
using tvtest::writeZip;

// Lists the entry names in the order the zip stores them, reading only the headers; libarchive
// skips an entry's unread data at the next header. The tests compare the result with tableFiles(),
// so the archive has to keep the layouts' order. A zip that cannot be opened gives an empty list.
QStringList zipEntries(const QString& path) {
    QStringList names;
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 1 << 16) == ARCHIVE_OK) {
        archive_entry* e = nullptr;
        while (archive_read_next_header(a, &e) == ARCHIVE_OK)
            names << QString::fromUtf8(archive_entry_pathname_utf8(e));
    }
    archive_read_free(a);
    return names;
}

// Each test gets a working folder of its own, with the customers table open in it. The members are
// initialised in declaration order, so folder exists before zip and safety take their paths from
// it.
class DataArchive : public ::testing::Test {
protected:
    tvtest::WorkingFolder folder;
    tv::Table customers{QStringLiteral("kontrahenci.db")};
    QString zip = folder.file(invoicing::archiveFileName());
    QString safety = folder.file(invoicing::safetyCopyFileName());

    // Opening the table here lets every test append rows straight away and read them back through
    // the same cursor.
    void SetUp() override { customers.open(); }

    // Each call posts at once, so the row is in the table file before the next archive or restore.
    void addCustomer(const char* id, int nr) {
        customers.append();
        customers.fieldByName("Id").setAsString(QString::fromUtf8(id));
        customers.fieldByName("Nr").setAsInteger(nr);
        customers.post();
    }

    // Walks the cursor from first to eof, which moves it. A caller that needs a particular row
    // afterwards, such as last(), has to reposition.
    QStringList ids() {
        QStringList out;
        for (customers.first(); !customers.eof(); customers.next())
            out << customers.fieldByName("Id").asString();
        return out;
    }
};

} // namespace

// The archive code must work with no QCoreApplication instance at all.
TEST(DataArchiveRules, RunWithoutAnApplicationObject) {
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

// The first archive holds only Ala and the second holds Basia too, yet both list exactly
// tableFiles(). Extracting the first one yields that same list.
TEST_F(DataArchive, ArchiveHoldsEveryTableAsASoundDatabase) {
    addCustomer("Ala", 1);
    invoicing::archiveTables(zip);
    EXPECT_EQ(zipEntries(zip), tableFiles());
    QTemporaryDir out;
    EXPECT_EQ(invoicing::extractArchive(zip, out.path()), tableFiles());
    // Archiving again replaces the file whole.
    addCustomer("Basia", 2);
    invoicing::archiveTables(zip);
    EXPECT_EQ(zipEntries(zip), tableFiles());
}

// The archive holds Ala and Basia. Afterwards Ala is removed, Celina added, and the last row is
// left in edit with an unposted surname.
TEST_F(DataArchive, RestoreBringsTheTablesBackAndKeepsASafetyCopy) {
    addCustomer("Ala", 1);
    addCustomer("Basia", 2);
    invoicing::archiveTables(zip);
    customers.first();
    customers.remove();
    addCustomer("Celina", 3);
    // An unconfirmed change of a window goes into the safety copy, not astray.
    customers.last();
    customers.edit();
    customers.fieldByName("Nazwisko").setAsString("w toku");

    // Restoring ends the pending edit (the state goes back to Browse) and reloads the open cursor.
    // The safety copy taken first holds the state from before the restore, pending value included.
    const QStringList restored = invoicing::restoreTables(zip, safety).tables;
    EXPECT_EQ(restored, tableFiles());
    EXPECT_EQ(customers.state(), tv::Table::State::Browse);
    EXPECT_EQ(ids(), QStringList({"Ala", "Basia"})); // the open cursor reads the restored rows

    QTemporaryDir out;
    invoicing::extractArchive(safety, out.path());
    // Putting the customers table back from the extracted safety copy shows what the restore
    // replaced: Basia and Celina, with Celina's unposted surname saved.
    tv::replaceTables(out.path(), {QStringLiteral("kontrahenci.db")});
    EXPECT_EQ(ids(), QStringList({"Basia", "Celina"}));
    customers.last();
    EXPECT_EQ(customers.fieldByName("Nazwisko").asString(), "w toku");
}

// Four zips that must each be refused whole. Refusal means restoreTables throws tv::Error, no
// safety copy appears, and the rows just before the call stay as they were.
TEST_F(DataArchive, ADamagedTableRefusesTheWholeArchive) {
    addCustomer("Ala", 1);
    invoicing::archiveTables(zip);
    QTemporaryDir out;
    invoicing::extractArchive(zip, out.path());
    QByteArray goods = fileBytes(QDir(out.path()).filePath("towary.DB"));
    // Overwrites bytes 2048 to 4095 of the goods table with one constant byte. The file keeps its
    // first 2048 bytes, so it may still open as a database while its pages are damaged.
    goods.replace(2048, 2048, QByteArray(2048, '\x5a'));
    const struct {
        const char* why;
        QVector<QPair<QString, QByteArray>> entries;
    } cases[] = {
        {"not a database", {{"kontrahenci.db", "to nie jest tabela"}}},
        {"damaged pages",
         {{"kontrahenci.db", fileBytes(QDir(out.path()).filePath("kontrahenci.db"))}, {"towary.DB", goods}}},
        {"another table's layout",
         {{"kontrahenci.db", fileBytes(QDir(out.path()).filePath("sprzedawcy.db"))}}},
        {"no table at all", {{"notatki.txt", "x"}, {"../kontrahenci.db", "x"}, {"dane/kontrahenci.db", "x"}}},
    };
    // Each case rewrites the archive in place. "Nowy" is added before the restore and removed
    // after the checks, so every case starts from Ala alone.
    for (const auto& c : cases) {
        writeZip(zip, c.entries);
        addCustomer("Nowy", 10);
        EXPECT_THROW(invoicing::restoreTables(zip, safety), tv::Error) << c.why;
        EXPECT_FALSE(QFile::exists(safety)) << c.why;
        EXPECT_EQ(ids(), QStringList({"Ala", "Nowy"})) << c.why;
        customers.last();
        customers.remove();
    }
}

// Three entries: a text file, a name that climbs out of the folder, and the customers table with
// an upper-case extension. Only the last one is taken, and it is reported under the program's own
// name "kontrahenci.db".
TEST_F(DataArchive, EntriesThatAreNoTablesArePassedOver) {
    addCustomer("Ala", 1);
    invoicing::archiveTables(zip);
    QTemporaryDir out;
    invoicing::extractArchive(zip, out.path());
    writeZip(zip, {{"czytaj.txt", "x"},
                   {"../../sprzedawcy.db", "x"},
                   {"kontrahenci.DB", fileBytes(QDir(out.path()).filePath("kontrahenci.db"))}});
    customers.first();
    customers.remove();
    EXPECT_EQ(invoicing::restoreTables(zip, safety).tables, QStringList({"kontrahenci.db"}));
    EXPECT_EQ(ids(), QStringList({"Ala"}));
}

// A zip entry that unpacks to far more than it takes (or says it takes)
// stops the unpacking at the bound, whatever its header declares.
TEST_F(DataArchive, UnpackingStopsAtTheBound) {
    // 8 MiB of zeros compress to a small entry, far above the 1 MiB bound once unpacked. The
    // honest case declares the true size; the other declares 100 bytes.
    const qint64 bound = 1 << 20;
    const QByteArray zeros(8 << 20, '\0');
    writeZip(zip, {{"kontrahenci.db", zeros}});
    QByteArray lying = fileBytes(zip);
    // Every header of the zip declares 100 bytes unpacked.
    for (const QByteArray& signature : {QByteArray("PK\x01\x02"), QByteArray("PK\x03\x04")}) {
        // Within a zip header, the unpacked size is stored at offset 24 of a central directory
        // entry and at offset 22 of a local header, as four little-endian bytes.
        const qsizetype sizeAt = signature == "PK\x01\x02" ? 24 : 22;
        // The search resumes four bytes past each match, so a signature is never matched twice and
        // every header of that kind is patched.
        for (qsizetype at = lying.indexOf(signature); at >= 0; at = lying.indexOf(signature, at + 4))
            lying.replace(at + sizeAt, 4, QByteArray("\x64\0\0\0", 4));
    }
    const struct {
        const char* why;
        QByteArray bytes;
    } cases[] = {{"declared size", fileBytes(zip)}, {"lying headers", lying}};
    for (const auto& c : cases) {
        // Puts the case's bytes in place of the zip before each extraction.
        QFile out(zip);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        QTemporaryDir target;
        try {
            invoicing::extractArchive(zip, target.path(), bound);
            FAIL() << c.why;
        } catch (const tv::Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Nie można odczytać archiwum „archiwum1.zip”: tabele w "
                                                     "archiwum po rozpakowaniu zajęłyby ponad 1 MB"))
                << c.why << ": " << e.message().toStdString();
        }
        // Whether the header was honest or not, the file left behind is no larger than the bound.
        // A missing file reads as size 0 and passes too.
        EXPECT_LE(QFileInfo(QDir(target.path()).filePath("kontrahenci.db")).size(), bound) << c.why;
    }
}

// The fixture never creates the zip, so the error has to name the archive file that is missing.
TEST_F(DataArchive, MissingArchiveIsReportedByName) {
    try {
        invoicing::restoreTables(zip, safety);
        FAIL() << "no error";
    } catch (const tv::Error& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Nie znaleziono archiwum „archiwum1.zip”"));
    }
}

// Restoring is how a damaged table is mended: the damaged file goes into the
// safety copy as it lies and the archive's table takes its place.
TEST_F(DataArchive, RestoreMendsADamagedTableAndKeepsItsBytes) {
    // The archive holds Ala and one good. Ola is added afterwards, so a successful restore shows
    // up as Ola gone.
    addCustomer("Ala", 1);
    tv::Table goods{QStringLiteral("towary.DB")};
    goods.open();
    goods.append();
    goods.fieldByName("Nazwa").setAsString("Papier A4");
    goods.post();
    goods.close();
    invoicing::archiveTables(zip);
    addCustomer("Ola", 2);

    // Opened for ReadWrite without truncation, so the 4096 constant bytes overwrite the start of
    // the goods table, header included, and leave the rest of the file.
    QFile file(folder.file("towary.DB"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(QByteArray(4096, '\x5a'));
    file.close();
    const QByteArray damaged = fileBytes(folder.file("towary.DB"));

    // Even with one table unreadable, every table comes back from the archive.
    EXPECT_EQ(invoicing::restoreTables(zip, safety).tables, tableFiles());
    EXPECT_EQ(ids(), QStringList({"Ala"}));
    goods.open();
    ASSERT_EQ(goods.recordCount(), 1);
    EXPECT_EQ(goods.fieldByName("Nazwa").asString(), "Papier A4");

    // The safety copy holds every table, the damaged one byte for byte.
    EXPECT_EQ(zipEntries(safety), tableFiles());
    // Reads the safety copy by hand to get the goods entry's bytes. Other entries are passed over
    // by going on to the next header, which skips their data.
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    ASSERT_EQ(archive_read_open_filename(a, QFile::encodeName(safety).constData(), 1 << 16), ARCHIVE_OK);
    archive_entry* e = nullptr;
    QByteArray kept;
    while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
        if (QString::fromUtf8(archive_entry_pathname_utf8(e)) != "towary.DB") continue;
        char block[4096];
        la_ssize_t n;
        while ((n = archive_read_data(a, block, sizeof block)) > 0)
            kept.append(block, n);
    }
    archive_read_free(a);
    EXPECT_EQ(kept, damaged);
}

// ---- what a restore takes from an archive ----------------------------------------------

namespace {

// Byte-wise order: memcmp over the shorter length, then the shorter string first. For example "ab"
// against "abc" gives memcmp 0, then 2 − 3 = −1. It is registered below as POLSKI so that SQL run
// outside the program can touch anything declared with that collation.
int compareBytes(void*, int na, const void* a, int nb, const void* b) {
    const int r = std::memcmp(a, b, size_t(std::min(na, nb)));
    return r != 0 ? r : na - nb;
}

// The table file's bytes after the SQL ran on it, as a tool outside the
// program would run it.
QByteArray altered(const QByteArray& table, const char* sql) {
    // Writes the bytes to a file in a temporary folder, runs the SQL on it with plain SQLite, and
    // returns the file's new bytes. If the file cannot be written it returns an empty array. A
    // failing statement adds a test failure, but the bytes are still returned.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("tabela.db");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(table);
    file.close();
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // Without this collation, SQLite would refuse statements that involve columns or indexes
    // declared with POLSKI.
    sqlite3_create_collation(db, "POLSKI", SQLITE_UTF8, nullptr, compareBytes);
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
    sqlite3_free(error);
    sqlite3_close(db);
    return fileBytes(path);
}

// What a table file holds besides its rows: tables, indexes, triggers, views.
QStringList schemaOf(const QString& path) {
    QStringList objects;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name", -1, &statement,
                       nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        objects
            << QStringLiteral("%1 %2: %3")
                   .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))),
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2))));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return objects;
}

// Data set A archived, data set B in the tables.
class ArchivedSet : public ::testing::Test {
protected:
    // SetUp archives data set A and then overwrites every table with set B. A table that was
    // restored therefore reads as setA and one that was not reads as setB.
    tvtest::WorkingFolder folder;
    QString zip = folder.file(invoicing::archiveFileName());
    QString safety = folder.file(invoicing::safetyCopyFileName());
    QMap<QString, QString> setA;
    QMap<QString, QString> setB;

    void SetUp() override {
        tvtest::fillEveryTable('A');
        setA = tvtest::signatures();
        invoicing::archiveTables(zip);
        tvtest::fillEveryTable('B');
        setB = tvtest::signatures();
    }

    // The archive with some of its entries replaced (or left out, for an
    // empty replacement), the others as the program packed them.
    void rewriteArchive(const QMap<QString, QByteArray>& replaced, const QStringList& only = {}) {
        // Entries are written in the sorted key order of the map, not in the program's order. An
        // entry is left out only when `only` is non-empty and does not name it. Any other entry
        // takes its replacement from `replaced` when that holds its name, and its packed bytes
        // otherwise.
        QVector<QPair<QString, QByteArray>> entries;
        const QMap<QString, QByteArray> packed = tvtest::zipContents(zip);
        for (auto it = packed.begin(); it != packed.end(); ++it) {
            if (!only.isEmpty() && !only.contains(it.key())) continue;
            entries.push_back({it.key(), replaced.value(it.key(), it.value())});
        }
        // ASSERT_TRUE here ends only this helper, not the calling test.
        ASSERT_TRUE(writeZip(zip, entries));
    }

    // The pattern matches both the fixed-name safety copy and the dated ones. A refused restore
    // has to leave none of either.
    QStringList safetyCopies() const {
        return QDir(folder.path()).entryList({QStringLiteral("kopia_przed_rozpakowaniem*")}, QDir::Files);
    }

    // The restore is refused with the message and changes nothing.
    void expectRefused(const QString& message, const char* what) {
        // A refusal is checked three ways: the exact message, every table still at set B, and no
        // safety copy of any kind.
        try {
            invoicing::restoreTables(zip, safety);
            ADD_FAILURE() << what << ": restored";
        } catch (const tv::Error& e) {
            EXPECT_EQ(e.message(), message) << what;
        }
        EXPECT_EQ(tvtest::signatures(), setB) << what;
        EXPECT_EQ(safetyCopies(), QStringList()) << what;
    }
};

// One way of tampering with an archived table: a description, the entry's file name, and the SQL
// run on that entry.
struct CraftedTable {
    const char* what;
    const char* file;
    const char* sql;
};

// gtest prints this description in place of the raw bytes of a parameter.
void PrintTo(const CraftedTable& c, std::ostream* out) {
    *out << c.what;
}

class ForeignObjects : public ArchivedSet, public ::testing::WithParamInterface<CraftedTable> {};

} // namespace

// A table file of the archive holding more than its table and indexes (code
// that runs on a change, views, other tables, indexes of its own) comes back
// as the program makes that file, with the archived rows.
TEST_P(ForeignObjects, StayBehindAndTheRowsComeBack) {
    // The live file's own schema is recorded before the restore. The restored file has to match it
    // exactly while holding set A's rows.
    const CraftedTable& c = GetParam();
    // The live path of the table the case tampers with.
    const QString path = tv::Database::instance().pathFor(QString::fromLatin1(c.file));
    const QStringList ownSchema = schemaOf(path);
    rewriteArchive({{c.file, altered(tvtest::zipContents(zip).value(c.file), c.sql)}});

    invoicing::restoreTables(zip, safety);
    EXPECT_EQ(schemaOf(path), ownSchema);
    EXPECT_EQ(tvtest::signatures(), setA);
    // Changing and adding rows afterwards runs nothing the archive brought.
    const tv::TableLayout& layout = *tv::layoutFor(QString::fromLatin1(c.file));
    tv::Table table(layout.fileName);
    table.open();
    const int rows = table.recordCount();
    table.first();
    table.edit();
    // Posting one edited row, then running an update over every row, would fire any update trigger
    // the archive had slipped in. A trigger that deletes rows would then change the row count
    // checked below.
    table.fieldByName(layout.fields.last().name).clear();
    table.post();
    tv::Query::exec(QStringLiteral("update %1 set %2 = null").arg(layout.name, layout.fields.last().name));
    table.refresh();
    EXPECT_EQ(table.recordCount(), rows);
}

// The test names use the case index, because the descriptions contain spaces, which gtest names
// cannot hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignObjects,
    ::testing::Values(
        CraftedTable{"a trigger that empties the register", "wyst_faktury.db",
                     "CREATE TRIGGER wipe AFTER UPDATE ON wyst_faktury BEGIN DELETE FROM wyst_faktury; END"},
        CraftedTable{"a trigger on the table's own order", "wyst_pozycje.db",
                     "DROP TRIGGER wyst_pozycje_dopisz; CREATE TRIGGER wyst_pozycje_dopisz AFTER UPDATE ON "
                     "wyst_pozycje BEGIN DELETE FROM wyst_pozycje; END"},
        CraftedTable{"a view", "towary.DB", "CREATE VIEW wszystkie AS SELECT * FROM towary"},
        CraftedTable{"another table", "kontrahenci.db",
                     "CREATE TABLE notatki(tekst); INSERT INTO notatki VALUES (1)"},
        CraftedTable{"an index of its own", "sprzedawcy.db",
                     "CREATE INDEX miasta ON sprzedawcy(Miejscowosc)"},
        CraftedTable{"a unique index", "rozchody.db", "CREATE UNIQUE INDEX jeden ON rozchody(Ilosc)"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Each case alters one table so that it no longer fits its layout. The refusal has to name the
// file and the particular cause.
TEST_F(ArchivedSet, ATableFileNotOfTheLayoutIsRefusedByName) {
    const struct {
        const char* what;
        const char* file;
        const char* sql;
        const char* why;
    } cases[] = {
        {"a field missing", "kontrahenci.db", "ALTER TABLE kontrahenci DROP COLUMN Kraj",
         "tabeli „kontrahenci” brak pól: Kraj"},
        {"a field more", "kontrahenci.db", "ALTER TABLE kontrahenci ADD COLUMN Haslo TEXT",
         "niezgodny układ pól"},
        {"a computed field more", "sprzedawcy.db",
         "ALTER TABLE sprzedawcy ADD COLUMN x GENERATED ALWAYS AS (Nr * 2) VIRTUAL", "niezgodny układ pól"},
        {"a view in the table's place", "sprzedawcy.db",
         "ALTER TABLE sprzedawcy RENAME TO stare; CREATE VIEW sprzedawcy AS SELECT * FROM stare",
         "„sprzedawcy” nie jest zwykłą tabelą"},
        {"a key twice", "kontrahenci.db",
         "DROP INDEX kontrahenci_klucz; INSERT INTO kontrahenci SELECT * FROM kontrahenci",
         "wiersze powtarzają klucz tabeli"},
    };
    const QByteArray archived = fileBytes(zip);
    for (const auto& c : cases) {
        // rewriteArchive changes the zip in place, so every case first puts back the bytes exactly
        // as the program packed them.
        QFile(zip).remove();
        QFile restoredZip(zip);
        ASSERT_TRUE(restoredZip.open(QIODevice::WriteOnly));
        restoredZip.write(archived);
        restoredZip.close();
        rewriteArchive({{c.file, altered(tvtest::zipContents(zip).value(c.file), c.sql)}});
        expectRefused(
            QStringLiteral("Nie można rozpakować archiwum „archiwum1.zip”: Plik tabeli „%1” nie nadaje się "
                           "do użycia: %2")
                .arg(QString::fromLatin1(c.file), QString::fromUtf8(c.why)),
            c.what);
    }
}

// The issued invoices, their lines, the goods with their stock and what the
// invoices took from stock come back together or not at all; a table that
// stands alone, such as the customers, may come back alone.
TEST_F(ArchivedSet, TablesThatBelongTogetherComeBackTogether) {
    // An entry list is what the zip keeps. A null "missing" means the restore succeeds. Otherwise
    // the message lists the missing and the present tables of the group in one fixed order:
    // invoices, lines, goods, stock records.
    const struct {
        const char* what;
        QStringList entries;
        const char* missing; // nullptr: restored
        const char* present;
    } cases[] = {
        {"the invoices alone",
         {"wyst_faktury.db"},
         "„wyst_pozycje.db”, „towary.DB”, „rozchody.db”",
         "„wyst_faktury.db”"},
        {"all but the stock records",
         {"wyst_faktury.db", "wyst_pozycje.db", "towary.DB", "kontrahenci.db"},
         "„rozchody.db”",
         "„wyst_faktury.db”, „wyst_pozycje.db”, „towary.DB”"},
        {"the goods alone",
         {"towary.DB", "sprzedawcy.db"},
         "„wyst_faktury.db”, „wyst_pozycje.db”, „rozchody.db”",
         "„towary.DB”"},
        {"the customers alone", {"kontrahenci.db"}, nullptr, nullptr},
        {"the whole set and the sellers",
         {"wyst_faktury.db", "wyst_pozycje.db", "towary.DB", "rozchody.db", "sprzedawcy.db"},
         nullptr,
         nullptr},
    };
    const QByteArray archived = fileBytes(zip);
    for (const auto& c : cases) {
        QFile out(zip);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(archived);
        out.close();
        // No replacements, only a selection: the zip keeps just the case's entries, as the program
        // packed them.
        rewriteArchive({}, c.entries);
        if (c.missing) {
            expectRefused(
                QStringLiteral("Nie można rozpakować archiwum „archiwum1.zip”: brak w nim tabel %1. "
                               "Wystawione faktury, ich pozycje, towary ze stanem magazynu i rozchody z "
                               "magazynu przywraca się tylko razem, a archiwum ma z nich tylko %2.")
                    .arg(QString::fromUtf8(c.missing), QString::fromUtf8(c.present)),
                c.what);
            continue;
        }
        // After a successful restore only the tables in the zip read as set A. The refill, the new
        // setB and the removal of the safety copies let the next case start from the same footing
        // that expectRefused checks.
        invoicing::restoreTables(zip, safety);
        QMap<QString, QString> expected = setB;
        for (const QString& name : c.entries)
            expected[name] = setA.value(name);
        EXPECT_EQ(tvtest::signatures(), expected) << c.what;
        tvtest::fillEveryTable('B');
        setB = tvtest::signatures();
        for (const QString& name : safetyCopies())
            QFile::remove(folder.file(name));
    }
}

// A working table beside the shop's tables is passed over, and the tables
// restore without it.
TEST_F(ArchivedSet, AScratchTableInTheArchiveIsPassedOver) {
    // The scratch table's entry carries the customers' bytes. Its bytes are a sound table, so only
    // its name can keep it out.
    const QByteArray customers = tvtest::zipContents(zip).value("kontrahenci.db");
    ASSERT_TRUE(writeZip(zip, {{"tabletemp.DB", customers}, {"kontrahenci.db", customers}}));
    EXPECT_EQ(invoicing::restoreTables(zip, safety).tables, QStringList({"kontrahenci.db"}));
    QMap<QString, QString> expected = setB;
    expected["kontrahenci.db"] = setA.value("kontrahenci.db");
    EXPECT_EQ(tvtest::signatures(), expected);
    // The scratch entry is not unpacked into the working folder either.
    EXPECT_FALSE(QFileInfo::exists(folder.file("tabletemp.DB")));
}

// Each restore keeps a safety copy of its own; the newest is also under the
// name the operator knows, and the first is still there to go back to.
TEST_F(ArchivedSet, EveryRestoreKeepsItsOwnSafetyCopy) {
    // The first restore replaces set B and the second replaces set C. Their dated copies must
    // differ and both must remain.
    const invoicing::Restored first = invoicing::restoreTables(zip, safety);
    tvtest::fillEveryTable('C');
    const QMap<QString, QString> setC = tvtest::signatures();
    const invoicing::Restored second = invoicing::restoreTables(zip, safety);
    EXPECT_NE(first.datedSafetyCopy, second.datedSafetyCopy);
    EXPECT_TRUE(QFileInfo(first.datedSafetyCopy).fileName().startsWith("kopia_przed_rozpakowaniem_20"));
    // entryList sorts by name: the fixed-name copy first, then the two dated copies, the first
    // restore's before the second's.
    EXPECT_EQ(safetyCopies(),
              QStringList({QFileInfo(safety).fileName(), QFileInfo(first.datedSafetyCopy).fileName(),
                           QFileInfo(second.datedSafetyCopy).fileName()}));
    EXPECT_EQ(fileBytes(safety), fileBytes(second.datedSafetyCopy));

    // A dated copy is a restorable archive. The safety copy goes to another name here so that the
    // copies under test are not overwritten.
    invoicing::restoreTables(first.datedSafetyCopy, folder.file("inna_kopia.zip"));
    EXPECT_EQ(tvtest::signatures(), setB);
    invoicing::restoreTables(second.datedSafetyCopy, folder.file("inna_kopia.zip"));
    EXPECT_EQ(tvtest::signatures(), setC);
}

// Copies of the tables are made in a hidden folder of the working folder, never
// in the system's temporary folder; what a killed run left there goes at the
// next archive, restore or start.
TEST_F(ArchivedSet, TemporaryCopiesStayInTheWorkingFolderAndGo) {
    // TMPDIR points to an empty folder during one archive and one restore. If either one put
    // anything in the system's temporary folder, the folder would not be empty afterwards.
    QTemporaryDir systemTemporary;
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(systemTemporary.path()));
    invoicing::archiveTables(zip);
    invoicing::restoreTables(zip, safety);
    qputenv("TMPDIR", previous);
    EXPECT_EQ(QDir(systemTemporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());

    // `leave` plants what a killed run could leave: a half-written table in the swap folder and a
    // partial zip. After each archive, restore or recovery, only the lock file may remain.
    const QString temporary = tv::temporaryFolderOf(folder.path());
    auto leave = [&] {
        QDir().mkpath(QDir(temporary).filePath("swap/new"));
        QFile copy(QDir(temporary).filePath("swap/new/wyst_pozycje.db"));
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(QByteArray(1 << 16, 'x'));
        QFile part(QDir(temporary).filePath("archiwum1.zip.part"));
        EXPECT_TRUE(part.open(QIODevice::WriteOnly));
    };
    auto left = [&] {
        return QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList nothing({".lock"});
    leave();
    invoicing::archiveTables(zip);
    EXPECT_EQ(left(), nothing) << "archive";
    leave();
    invoicing::restoreTables(zip, safety);
    EXPECT_EQ(left(), nothing) << "restore";
    leave();
    // Recovery runs with the database closed, as at start. It returns an empty string here, and
    // the database is opened again afterwards.
    tv::Database::close();
    EXPECT_EQ(invoicing::recoverInterruptedRestore(folder.path()), QString());
    EXPECT_EQ(left(), nothing) << "start";
    tv::Database::open(folder.path());
}

// ---- the causes an operator can act on, in Polish ------------------------------------

namespace {

// libarchive's and SQLite's own words, which no message may end in.
const QRegularExpression kEnglish(QStringLiteral("failed|Unrecognized|Passphrase|decompression|Truncated|[Ee]"
                                                 "rror|[Ii]nvalid|[Dd]amaged|unsupported|database"));

} // namespace

// Four unreadable archives. Each message starts with the archive's name, gives its cause in Polish
// without the libraries' English words, and leaves set B in place.
TEST_F(ArchivedSet, AnArchiveThatCannotBeReadSaysWhyInPolish) {
    const QByteArray good = fileBytes(zip);
    // The compressed bytes of the largest entry, damaged in their middle.
    QByteArray damaged = good;
    // XOR with a non-zero constant changes every one of the 64 bytes.
    for (qsizetype i = good.size() / 3; i < good.size() / 3 + 64; ++i)
        damaged[i] = char(damaged[i] ^ 0x5A);
    // The encrypted zip is built over the file, which is harmless, since every case rewrites the
    // zip before it runs.
    const QByteArray customers = tvtest::zipContents(zip).value("kontrahenci.db");
    ASSERT_TRUE(writeZip(zip, {{"kontrahenci.db", customers}}, "tajne"));
    const QByteArray encrypted = fileBytes(zip);
    const struct {
        const char* what;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"not a zip", "To jest list, nie archiwum.", "plik nie jest archiwum ZIP albo jest uszkodzony"},
        {"damaged data", damaged, "archiwum jest uszkodzone"},
        {"cut short", good.left(good.size() / 2), "archiwum jest uszkodzone"},
        {"an encrypted table", encrypted,
         "tabela „kontrahenci.db” jest w nim zaszyfrowana, a program przywraca tylko archiwa bez hasła"},
    };
    for (const auto& c : cases) {
        QFile out(zip);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        try {
            invoicing::restoreTables(zip, safety);
            ADD_FAILURE() << c.what << ": restored";
        } catch (const tv::Error& e) {
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("Nie można odczytać archiwum „archiwum1.zip”: ")))
                << c.what << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message)))
                << c.what << ": " << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(kEnglish)) << c.what << ": " << e.message().toStdString();
        }
        EXPECT_EQ(tvtest::signatures(), setB) << c.what;
    }
}

// A disk that takes no more (here: a file size limit, which the system reports
// as a full disk is reported, by the error of the write).
TEST_F(ArchivedSet, AFileThatCannotBeWrittenWholeSaysWhyInPolish) {
    // With a file size limit of 4096 bytes, a longer write fails with a "file too large" error.
    // SIGXFSZ is ignored because otherwise it would end the process.
    const QByteArray archived = fileBytes(zip);
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = previous;
    limit.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    QString archiving;
    QString restoring;
    try {
        invoicing::archiveTables(zip);
    } catch (const tv::Error& e) {
        archiving = e.message();
    }
    try {
        invoicing::restoreTables(zip, safety);
    } catch (const tv::Error& e) {
        restoring = e.message();
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_EQ(archiving, QStringLiteral("Nie można utworzyć archiwum „archiwum1.zip”: plik jest zbyt duży"));
    EXPECT_EQ(restoring,
              QStringLiteral("Nie można rozpakować archiwum „archiwum1.zip”: plik jest zbyt duży"));
    // The failed archive leaves the old zip byte for byte, and the failed restore leaves set B.
    EXPECT_EQ(fileBytes(zip), archived);
    EXPECT_EQ(tvtest::signatures(), setB);
}

TEST_F(ArchivedSet, TablesInUseElsewhereAreReportedAsBusy) {
    // Another archive or restore in the same folder.
    {
        // Holding the folder's temporary folder stands for another archive or restore in progress.
        // It is released at the end of this block.
        tv::TemporaryFolder other(folder.path());
        try {
            invoicing::archiveTables(zip);
            ADD_FAILURE() << "archived beside another archive";
        } catch (const tv::Error& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Inna kopia programu archiwizuje lub przywraca teraz dane w "
                                     "folderze „%1”. Spróbuj ponownie, gdy skończy.")
                          .arg(QDir::toNativeSeparators(QFileInfo(folder.path()).absoluteFilePath())));
        }
    }
    // Another copy of the program writing a table.
    sqlite3* other = nullptr;
    // A separate SQLite connection holding an exclusive transaction on the customers file stands
    // for another copy of the program writing it.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(tv::Database::instance().pathFor("kontrahenci.db")).constData(),
                           &other),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const QByteArray archived = fileBytes(zip);
    try {
        invoicing::archiveTables(zip);
        ADD_FAILURE() << "archived a table being written";
    } catch (const tv::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("„kontrahenci.db”"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("jest używany przez inną kopię programu")))
            << e.message().toStdString();
    }
    // Releasing the lock and closing the connection leaves the file usable again.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(fileBytes(zip), archived);
}
