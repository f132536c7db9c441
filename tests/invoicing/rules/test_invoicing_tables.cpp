// The tables of both areas as the connection keeps them: the shop's data is
// flushed to disk at every commit; only the working tables, rebuilt on every
// use, skip the flush. And the texts the invoicing side keeps in them.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "invoicing/rules/numbering.h"
#include "platform/table.h"
#include "support/test_env.h"

namespace {

QString pragma(sqlite3* db, const QString& schema, const char* name) {
    const QByteArray sql = QStringLiteral("PRAGMA \"%1\".%2").arg(schema, QLatin1String(name)).toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) return QString();
    QString value;
    if (sqlite3_step(statement) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return value.toLower();
}

// The schema each table file is attached under, by its file name in lower case.
QHash<QString, QString> attachedFiles(sqlite3* db) {
    QHash<QString, QString> schemas;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString schema =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        const QString file =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)));
        if (!file.isEmpty()) schemas.insert(QFileInfo(file).fileName().toLower(), schema);
    }
    sqlite3_finalize(statement);
    return schemas;
}

} // namespace

TEST(TableDurability, OnlyTheWorkingTablesSkipTheFlush) {
    // The job's paper lines, the invoice's lines and its totals per rate,
    // and the customer re-sort's scratch copy.
    const QSet<QString> working = {"papkol", "pozycje", "stawkiVAT", "tabletemp"};
    tvtest::WorkingFolder folder;
    sqlite3* db = tv::Database::instance().handle();
    QSet<QString> seen;
    for (const tv::TableLayout& layout : tv::allLayouts()) {
        SCOPED_TRACE(layout.name.toStdString());
        seen.insert(layout.name);
        const bool stored = !working.contains(layout.name);
        EXPECT_EQ(layout.durable, stored);
        // The scratch table is made only when the re-sort needs it.
        if (layout.scratch) continue;
        // Files are attached as they are used: reading the table attaches it.
        tv::Query read;
        read.setSql(QStringLiteral("select count(*) from %1").arg(layout.name));
        read.open();
        const QHash<QString, QString> schemas = attachedFiles(db);
        ASSERT_TRUE(schemas.contains(layout.fileName.toLower()));
        const QString schema = schemas.value(layout.fileName.toLower());
        // Stored tables: a journal deleted at commit and every commit flushed.
        // Working tables keep a journal too, so that a transaction over several
        // files lands whole in all of them; the file layer leaves out their flush.
        EXPECT_EQ(pragma(db, schema, "synchronous").toStdString(), stored ? "2" : "1");
        EXPECT_EQ(pragma(db, schema, "journal_mode").toStdString(), stored ? "delete" : "truncate");
    }
    // Every table of both areas was looked at, the issued invoices among them.
    for (const char* name : {"wyst_faktury", "wyst_pozycje", "towary", "kontrahenci", "sprzedawcy",
                             "rozchody", "pozycje", "stawkiVAT", "tabletemp", "papkol"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(name))) << name;
}

// Texts the invoicing side relies on being kept whole: the invoice number as
// the numbering and the save check it, and the goods' class, of which a line
// takes its first three characters. One character more is cut.
TEST(TableFields, HoldTheTextsTheInvoicingSideKeeps) {
    const struct {
        const char* file;
        const char* field;
        int size;
        const char* numbered; // a key field each row needs a number in, if any
    } fields[] = {
        {"wyst_faktury.db", "Nr", invoicing::kNumberLength, nullptr},
        {"wyst_pozycje.db", "Nr_faktury", invoicing::kNumberLength, nullptr},
        {"towary.DB", "Klasa", 10, "Nr"},
        {"pozycje.db", "Klasa", 3, nullptr},
    };
    tvtest::WorkingFolder folder;
    for (const auto& f : fields) {
        SCOPED_TRACE(f.file);
        tv::Table table(QString::fromLatin1(f.file));
        table.open();
        const QString whole = QString(f.size, u'7');
        int row = 0;
        for (const QString& text : {whole, whole + u'8'}) {
            table.append();
            if (f.numbered) table.fieldByName(QString::fromLatin1(f.numbered)).setAsInteger(++row);
            table.fieldByName(QString::fromLatin1(f.field)).setAsString(text);
            table.post();
            EXPECT_EQ(table.fieldByName(QString::fromLatin1(f.field)).asString(), whole);
        }
    }
}
