// Table layouts: the registry the areas fill at start, and the SQL texts
// that create and reach a table of a layout.

#include <algorithm>
#include <deque>

#include "platform/table.h"
#include "platform/table_internal.h"

namespace tv {

// Returns the position of the first field that matches, or -1. An exact spelling wins over a
// case-folded one: with fields "Kod" and "KOD", asking for "KOD" gives the second field, and
// asking for "kod" gives the first.
int TableLayout::fieldIndex(const QString& fieldName) const {
    // Callers nearly always spell a field as its layout does: that is found
    // without folding case.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName) return i;
    // This pass runs only when no field has the exact spelling.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Builds a layout from Latin-1 names and moves the field, key and index lists into it.
TableLayout TableLayout::of(const char* name, const char* fileName, QVector<FieldDef> fields, QStringList key,
                            QStringList indexes) {
    TableLayout layout;
    layout.name = QString::fromLatin1(name);
    layout.fileName = QString::fromLatin1(fileName);
    layout.fields = std::move(fields);
    layout.key = std::move(key);
    layout.indexes = std::move(indexes);
    return layout;
}

namespace {

// Never destroyed: cursors and the connection refer to layouts until the very
// end of the process, whatever order the statics go in.
std::deque<TableLayout>& registry() {
    // A deque keeps references to its elements valid across push_back, so pointers returned by
    // layoutFor stay usable after later registrations.
    static auto* layouts = new std::deque<TableLayout>;
    return *layouts;
}

// Cuts everything up to the last forward or back slash and a trailing ".db" in any case. For
// example, "dane\Klienci.DB" becomes "Klienci".
QString bareName(const QString& fileName) {
    QString name = fileName;
    const int slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (slash >= 0) name = name.mid(slash + 1);
    if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) name.chop(3);
    return name;
}

} // namespace

// A layout whose name is already registered (compared case-insensitively) is skipped, so the first
// registration wins. A new layout arriving once the database is open throws, but layouts earlier
// in the same list stay registered.
void registerLayouts(const QVector<TableLayout>& layouts) {
    for (const TableLayout& layout : layouts) {
        if (layoutFor(layout.name)) continue;
        if (Database::isOpen())
            throw EDatabaseError(
                QStringLiteral("Tabela „%1” zgłoszona po otwarciu tabel").arg(layout.fileName));
        registry().push_back(layout);
    }
}

const std::deque<TableLayout>& allLayouts() {
    return registry();
}

// Accepts a bare name or a path to a file. It compares against each layout's name, not its
// fileName, and ignores case.
const TableLayout* layoutFor(const QString& fileName) {
    const QString name = bareName(fileName);
    for (const TableLayout& layout : registry())
        if (layout.name.compare(name, Qt::CaseInsensitive) == 0) return &layout;
    return nullptr;
}

namespace detail {

// An extra column added only to layouts with no key; it holds the order rows were added in.
const char* const kOrderColumn = "_tv_ord";

// Matches by address, so only a pointer into the registry finds its index; a copy of a layout
// gives -1.
int layoutIndex(const TableLayout* layout) {
    const std::deque<TableLayout>& layouts = registry();
    for (size_t i = 0; i < layouts.size(); ++i)
        if (&layouts[i] == layout) return int(i);
    return -1;
}

// Doubles every double quote before wrapping the name, so a"b becomes "a""b".
QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

// The schema name is built unquoted; callers quote it when they put it into SQL.
QString schemaName(const TableLayout& layout) {
    return QLatin1String("db_") + layout.name;
}

QString qualifiedName(const TableLayout& layout) {
    return quoteIdentifier(schemaName(layout)) + u'.' + quoteIdentifier(layout.name);
}

// These texts are what checkSchema expects to find in a file and what fieldFromDeclaredType reads
// back. Long and AutoInc both declare INTEGER.
QString declaredType(const FieldDef& field) {
    switch (field.type) {
    case FieldType::Alpha:
        return QStringLiteral("VARCHAR(%1)").arg(field.size);
    case FieldType::Long:
        return QStringLiteral("INTEGER");
    case FieldType::Number:
        return QStringLiteral("DOUBLE");
    case FieldType::Money:
        return QStringLiteral("MONEY REAL");
    case FieldType::Date:
        return QStringLiteral("DATE");
    case FieldType::AutoInc:
        return QStringLiteral("INTEGER");
    }
    return {};
}

// This is the reverse of declaredType. A null or unknown type gives an Alpha field. INTEGER always
// reads as Long, so AutoInc never comes back. For "VARCHAR(30)", the text after "(" is "30)", and
// chopping the ")" gives size 30. With no parenthesis the size is 0.
FieldDef fieldFromDeclaredType(const QString& name, const char* declared) {
    FieldDef def;
    def.name = name;
    def.type = FieldType::Alpha;
    if (!declared) return def;
    const QString type = QString::fromLatin1(declared).trimmed().toUpper();
    if (type.startsWith(QLatin1String("VARCHAR"))) {
        const int open = type.indexOf(u'(');
        def.size = open > 0 ? type.mid(open + 1).chopped(1).toInt() : 0;
    } else if (type == QLatin1String("INTEGER")) {
        def.type = FieldType::Long;
    } else if (type == QLatin1String("DOUBLE")) {
        def.type = FieldType::Number;
    } else if (type == QLatin1String("MONEY REAL")) {
        def.type = FieldType::Money;
    } else if (type == QLatin1String("DATE")) {
        def.type = FieldType::Date;
    }
    return def;
}

// Gives the first AutoInc field, or -1 if there is none.
int autoIncField(const TableLayout& layout) {
    for (int i = 0; i < layout.fields.size(); ++i)
        if (layout.fields[i].type == FieldType::AutoInc) return i;
    return -1;
}

// This is true only for a one-field key that is AutoInc. Its PRIMARY KEY already keeps rows
// unique, so createIndexSql adds no unique index for it.
bool autoIncKey(const TableLayout& layout) {
    if (layout.key.size() != 1) return false;
    const int index = layout.fieldIndex(layout.key.first());
    return index >= 0 && layout.fields[index].type == FieldType::AutoInc;
}

// tableName goes in unquoted, so the caller must pass it already quoted or qualified. Alpha
// columns get the program's collation. A keyless layout ends with the order column.
QString createTableSql(const TableLayout& layout, const QString& tableName) {
    QStringList columns;
    for (const FieldDef& field : layout.fields) {
        QString column = quoteIdentifier(field.name) + u' ' + declaredType(field);
        if (field.type == FieldType::Alpha) column += QLatin1String(" COLLATE ") + QLatin1String(kCollation);
        if (field.type == FieldType::AutoInc) column += QLatin1String(" PRIMARY KEY AUTOINCREMENT");
        columns << column;
    }
    if (layout.key.isEmpty())
        columns << quoteIdentifier(QLatin1String(kOrderColumn)) + QLatin1String(" INTEGER");
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(tableName, columns.join(QLatin1String(", ")));
}

// SQLite requires an index's table to be in the index's own schema, so only the index name carries
// schemaPrefix. IF NOT EXISTS makes running the list again harmless.
QStringList createIndexSql(const TableLayout& layout, const QString& schemaPrefix) {
    QStringList sql;
    const QString table = quoteIdentifier(layout.name);
    auto indexName = [&](const QString& suffix) {
        return schemaPrefix + quoteIdentifier(layout.name + QLatin1String("_") + suffix);
    };
    const QString order = quoteIdentifier(QLatin1String(kOrderColumn));
    // A unique index over the key fields, in key order.
    if (!layout.key.isEmpty() && !autoIncKey(layout)) {
        QStringList key;
        for (const QString& k : layout.key)
            key << quoteIdentifier(k);
        sql << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                   .arg(indexName(QStringLiteral("klucz")), table, key.join(QLatin1String(", ")));
    }
    // In a keyless table, rows are read in order-column order, so that column gets its own index.
    if (layout.key.isEmpty()) {
        sql << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                   .arg(indexName(QStringLiteral("kolejnosc")), table, order);
        // A row added by a plain INSERT without an order goes to the end.
        sql << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 WHEN new.%3 IS NULL BEGIN "
                              "UPDATE %2 SET %3 = (SELECT coalesce(max(%3), 0) FROM %2) + %4 "
                              "WHERE rowid = new.rowid; END")
                   .arg(indexName(QStringLiteral("dopisz")), table, order)
                   .arg(kOrderStep);
    }
    // For a keyless layout, each secondary index also takes the order column, so rows with equal
    // values keep the order they were added in.
    for (const QString& field : layout.indexes) {
        sql << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3%4)")
                   .arg(indexName(field), table, quoteIdentifier(field),
                        layout.key.isEmpty() ? QLatin1String(", ") + order : QString());
    }
    return sql;
}

namespace {

// The text of each row's column of a statement; a statement that fails calls
// failed.
QStringList columnTexts(sqlite3* db, const QString& sql, int column, const std::function<void(int)>& failed,
                        QStringList* next = nullptr) {
    // Collects the text of the given column from every row; when next is given, the column after
    // it is collected row by row into *next.
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
    if (rc != SQLITE_OK) failed(sqlite3_extended_errcode(db));
    QStringList rows;
    auto text = [&](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
    };
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        rows << text(column);
        if (next) *next << text(column + 1);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) failed(sqlite3_extended_errcode(db));
    return rows;
}

} // namespace

SchemaFinding checkSchema(sqlite3* db, const QString& schema, const TableLayout& layout,
                          const QString& integrityCheck, const std::function<void(int)>& failed) {
    using Kind = SchemaFinding::Kind;
    // An empty schema gives an unqualified name, which SQLite searches across its attached
    // databases.
    const QString prefix = schema.isEmpty() ? QString() : quoteIdentifier(schema) + u'.';
    QString name = layout.name;
    // Single quotes are doubled because the name goes inside a string literal, not an identifier.
    name.replace(u'\'', QLatin1String("''"));
    const QStringList kinds = columnTexts(db,
                                          QStringLiteral("SELECT type FROM %1sqlite_master WHERE name = '%2' "
                                                         "COLLATE NOCASE AND type IN ('table', 'view')")
                                              .arg(prefix, name),
                                          0, failed);
    if (kinds.isEmpty()) return {Kind::NoTable, QStringLiteral("brak tabeli „%1”").arg(layout.name)};
    // The list must be exactly one "table". A view, or a table and a view whose names differ only
    // in case, gives NotATable.
    if (kinds != QStringList{QStringLiteral("table")})
        return {Kind::NotATable, QStringLiteral("„%1” nie jest zwykłą tabelą").arg(layout.name)};

    QStringList types;
    const QStringList names =
        columnTexts(db, QStringLiteral("PRAGMA %1table_xinfo(%2)").arg(prefix, quoteIdentifier(layout.name)),
                    1, failed, &types);
    QStringList expectedNames;
    QStringList expectedTypes;
    for (const FieldDef& field : layout.fields) {
        expectedNames << field.name;
        expectedTypes << declaredType(field);
    }
    if (layout.key.isEmpty()) {
        expectedNames << QLatin1String(kOrderColumn);
        expectedTypes << QStringLiteral("INTEGER");
    }
    QStringList missing;
    // Absent fields are reported before any difference in order or type is.
    for (const QString& field : std::as_const(expectedNames))
        if (!names.contains(field, Qt::CaseInsensitive)) missing << field;
    if (!missing.isEmpty())
        return {Kind::FieldsMissing,
                QStringLiteral("tabeli „%1” brak pól: %2").arg(layout.name, missing.join(u','))};
    // Fields are compared by position, with types compared ignoring case. A file holding INTEGER
    // where a Money field is expected reports "INTEGER" instead of "MONEY REAL".
    for (int i = 0; i < std::min(names.size(), expectedNames.size()); ++i) {
        if (names[i].compare(expectedNames[i], Qt::CaseInsensitive) != 0 ||
            types[i].toUpper() != expectedTypes[i].toUpper())
            return {Kind::FieldsDiffer,
                    QStringLiteral("niezgodny układ pól: „%1 %2” zamiast „%3 %4”")
                        .arg(names[i], types[i].toUpper(), expectedNames[i], expectedTypes[i])};
    }
    // Every expected field is present and in place here, so a different count means extra columns.
    if (names.size() != expectedNames.size())
        return {Kind::FieldsDiffer, QStringLiteral("niezgodny układ pól")};

    if (integrityCheck.isEmpty()) return {};
    // A check that stops on an error names that error as its verdict, unless
    // the file is only held by another copy of the program.
    struct Stopped {
        int resultCode;
        QString text;
    };
    QStringList verdict;
    try {
        verdict =
            columnTexts(db, QStringLiteral("PRAGMA %1%2(1)").arg(prefix, integrityCheck), 0, [&](int rc) {
                // Throwing leaves columnTexts at once, so a failure ends the check instead of
                // being passed to failed.
                throw Stopped{rc, describeSqliteError(rc, QString::fromUtf8(sqlite3_errmsg(db)))};
            });
    } catch (const Stopped& stopped) {
        // Only a busy or locked file is handed to failed. Any other error becomes the verdict text
        // and so reports Damaged.
        if (isBusy(stopped.resultCode)) failed(stopped.resultCode);
        verdict = QStringList{stopped.text};
    }
    // Only a single row reading "ok" passes.
    if (verdict != QStringList{QStringLiteral("ok")})
        return {Kind::Damaged,
                QStringLiteral("kontrola spójności nie powiodła się (%1)").arg(verdict.value(0))};
    return {};
}

// Masking to the low byte makes extended codes count under their primary code, such as a busy code
// with extra detail.
bool isBusy(int resultCode) {
    return (resultCode & 0xFF) == SQLITE_BUSY || (resultCode & 0xFF) == SQLITE_LOCKED;
}

QString sqliteMessage(sqlite3* db) {
    return describeSqliteError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

QString describeSqliteError(int resultCode, const QString& libraryText) {
    // Messages are chosen by primary code. The default case shows the full extended number
    // together with the library's own text.
    switch (resultCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // A file another copy of the program keeps locked is not at fault.
        return busyDetail();
    case SQLITE_READONLY:
        return QStringLiteral("plik tabeli jest tylko do odczytu albo leży w folderze lub na dysku tylko do "
                              "odczytu, więc nie można w nim zapisywać");
    case SQLITE_FULL:
        return QStringLiteral("dysk jest pełny; zwolnij na nim miejsce i spróbuj ponownie");
    case SQLITE_CANTOPEN:
        return QStringLiteral("nie można otworzyć pliku tabeli ani utworzyć obok niego pliku zmian: plik "
                              "zniknął albo w folderze roboczym nie można zapisywać");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("brak uprawnień do pliku tabeli");
    case SQLITE_CORRUPT:
        return QStringLiteral("plik jest uszkodzony");
    case SQLITE_NOTADB:
        return QStringLiteral("to nie jest plik bazy danych");
    case SQLITE_IOERR:
        return QStringLiteral("błąd odczytu lub zapisu pliku tabeli na dysku");
    case SQLITE_NOMEM:
        return QStringLiteral("zabrakło pamięci");
    default:
        return QStringLiteral("błąd bazy danych nr %1 (%2)").arg(QString::number(resultCode), libraryText);
    }
}

QString busyDetail() {
    // The wait is shown in whole seconds, using integer division; a 2500 ms timeout would read "2
    // s".
    return QStringLiteral(
               "folder roboczy jest używany przez inną kopię programu (plik zajęty dłużej niż %1 s)")
        .arg(kBusyTimeoutMs / 1000);
}

} // namespace detail
} // namespace tv
