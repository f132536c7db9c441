// Queries: one SQL text with bound values over the table files. The result is
// read whole when the query opens, so it holds no file while it is browsed.

#include <algorithm>

#include "platform/table.h"
#include "platform/table_internal.h"

namespace tv {

using detail::CellKind;
using detail::CellRef;
using detail::Value;

namespace {

// The tables a statement names, found by scanning its identifiers (outside
// string literals and comments) for the names of known layouts.
std::vector<int> referencedLayouts(const QString& sql) {
    std::vector<int> found;
    // Compares a token case-insensitively with every known layout name and records each match
    // once, in first-seen order. A table named twice in a statement is therefore attached and
    // pinned only once.
    auto check = [&](const QString& token) {
        const std::deque<TableLayout>& layouts = allLayouts();
        for (int i = 0; i < int(layouts.size()); ++i)
            if (layouts[size_t(i)].name.compare(token, Qt::CaseInsensitive) == 0 &&
                std::find(found.begin(), found.end(), i) == found.end())
                found.push_back(i);
    };
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // Skips a string literal so its text is never taken for a table name. A doubled quote
        // stays inside the literal: in 'it''s' the scan jumps the pair and stops at the final
        // quote.
        if (c == u'\'') {
            ++i;
            while (i < n) {
                if (sql.at(i) == u'\'') {
                    if (i + 1 < n && sql.at(i + 1) == u'\'') {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Steps past the closing quote. An unterminated literal leaves i at n + 1, which still
            // ends the outer loop.
            ++i;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            // A line comment runs to the newline. The newline itself is consumed by the last
            // branch on the next pass.
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            // An unterminated block comment swallows the rest of the text.
            i = end < 0 ? n : end + 2;
        } else if (c == u'"' || c == u'`' || c == u'[') {
            // Quoted identifiers ("x", `x`, [x]) are checked whole, so a quoted name with spaces
            // can still match a layout. An unterminated one takes the rest of the text.
            const QChar close = c == u'[' ? QChar(u']') : c;
            const int end = sql.indexOf(close, i + 1);
            check(sql.mid(i + 1, (end < 0 ? n : end) - i - 1));
            i = end < 0 ? n : end + 1;
        } else if (c.isLetter() || c == u'_') {
            const int start = i;
            // A bare identifier starts with a letter or underscore and runs over letters, digits
            // and underscores. Keywords and aliases are checked too, but they match only if a
            // layout bears that name.
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'_'))
                ++i;
            check(sql.mid(start, i - start));
        } else {
            ++i;
        }
    }
    return found;
}

void bindVariant(sqlite3_stmt* statement, int position, const QVariant& value) {
    // Both an invalid and a null QVariant bind as SQL NULL.
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(statement, position);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        // Dates bind as ISO text (yyyy-MM-dd). A QDateTime drops its time part, so it binds the
        // same text as its date alone.
        detail::bindText(statement, position, value.toDate().toString(Qt::ISODate));
        return;
    case QMetaType::QDateTime:
        detail::bindText(statement, position, value.toDateTime().date().toString(Qt::ISODate));
        return;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(statement, position, value.toLongLong());
        return;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        sqlite3_bind_int64(statement, position, std::int64_t(value.toULongLong()));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, position, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local buffer
        // dies when this function returns. The same holds for the text branch below.
        sqlite3_bind_blob64(statement, position, bytes.constData(), sqlite3_uint64(bytes.size()),
                            SQLITE_TRANSIENT);
        return;
    }
    default: {
        // A text value is bound as it is: the empty text is '' here, as SQL wrote it.
        const QByteArray utf8 = value.toString().toUtf8();
        sqlite3_bind_text64(statement, position, utf8.constData(), sqlite3_uint64(utf8.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    }
}

QString queryError(const QString& sql, const QString& message) {
    // simplified() collapses line breaks and runs of spaces, so a multi-line statement reads on
    // one line in the error box.
    return QStringLiteral("Błąd zapytania „%1”: %2").arg(sql.simplified(), message);
}

// Prepares a statement with every table it names attached, and keeps those
// files attached until it is finalized.
class PreparedQuery {
public:
    // A destructor does not run for a half-built object. If prepare throws after some layouts are
    // pinned, this catch hands them back before rethrowing.
    PreparedQuery(const QString& sql, const QVector<QPair<int, QVariant>>& values) {
        m_db = Database::instance().impl();
        try {
            prepare(sql, values);
        } catch (...) {
            release();
            throw;
        }
    }
    ~PreparedQuery() { release(); }
    PreparedQuery(const PreparedQuery&) = delete;
    PreparedQuery& operator=(const PreparedQuery&) = delete;
    sqlite3_stmt* get() const { return m_statement; }
    sqlite3* db() const { return m_db->db; }

private:
    void prepare(const QString& sql, const QVector<QPair<int, QVariant>>& values) {
        Database::Impl& db = *m_db;
        // The layouts a statement names are cached by its exact text, so each distinct statement
        // is scanned only once.
        auto tables = db.queryTables.constFind(sql);
        if (tables == db.queryTables.constEnd()) tables = db.queryTables.insert(sql, referencedLayouts(sql));
        for (int layout : *tables) {
            // Every named layout is attached and pinned before the statement is taken. Each one is
            // recorded as it goes, so release unpins exactly these, even when a later step fails.
            db.attach(layout);
            db.pin(layout);
            m_pinned.push_back(layout);
        }
        m_sql = sql;
        m_statement = db.takeQueryStatement(sql);
        // The code treats a null statement with SQLITE_OK as a text that holds no statement, such
        // as only a comment. Any other error code is reported with SQLite's message.
        if (!m_statement) {
            if (sqlite3_errcode(db.db) != SQLITE_OK)
                throw EDatabaseError(queryError(sql, detail::sqliteMessage(db.db)));
            throw EDatabaseError(queryError(sql, QStringLiteral("puste zapytanie")));
        }
        const int count = sqlite3_bind_parameter_count(m_statement);
        for (const auto& [position, value] : values) {
            // Positions are 1-based, as in SQLite. A value for a position the statement lacks
            // raises an error instead of being dropped: with two '?' marks, position 3 fails.
            if (position < 1 || position > count)
                throw EDatabaseError(
                    queryError(sql, QStringLiteral("brak parametru numer %1").arg(position)));
            bindVariant(m_statement, position, value);
        }
    }
    void release() {
        // The statement is handed back under its SQL text rather than finalized. Then only the
        // layouts this object pinned are unpinned.
        if (m_statement) m_db->returnQueryStatement(m_sql, m_statement);
        m_statement = nullptr;
        for (int layout : m_pinned)
            m_db->unpin(layout);
        m_pinned.clear();
    }

    Database::Impl* m_db = nullptr;
    QString m_sql;
    sqlite3_stmt* m_statement = nullptr;
    std::vector<int> m_pinned;
};

} // namespace

struct Query::Impl final : Field::Source {
    QString sql;
    QVector<QPair<int, QVariant>> values;
    bool active = false;
    QVector<FieldDef> fields;
    QHash<QString, int> names;
    detail::RowStore store;
    int count = 0;
    int pos = 0;
    bool atEof = true;
    bool atBof = true;

    const FieldDef& sourceField(int i) const override { return fields[i]; }
    CellRef sourceCell(int i) override {
        // A closed or empty query gives an empty cell reference, so its fields read as empty
        // instead of indexing past the store.
        if (!active || count == 0) return {};
        return store.cell(pos, i);
    }
    void sourceWrite(int, const Value&) override {
        throw EDatabaseError(QStringLiteral("Wynik zapytania jest tylko do odczytu"));
    }

    void checkActive() const {
        if (!active) throw EDatabaseError(QStringLiteral("Zapytanie nie jest otwarte"));
    }

    // An exact name is found through the hash. Otherwise a case-insensitive scan runs, and the
    // first field that matches wins.
    int fieldIndex(const QString& name) const {
        auto it = names.constFind(name);
        if (it != names.constEnd()) return it.value();
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
        throw EDatabaseError(QStringLiteral("Zapytanie nie ma pola „%1”").arg(name));
    }
};

Query::Query() : m_impl(std::make_unique<Impl>()) {}

Query::~Query() = default;

void Query::setSql(const QString& sql) {
    // Changing the text closes the query, so a result never outlives the SQL that made it. Bound
    // values are kept for the next open.
    close();
    m_impl->sql = sql;
}

QString Query::sql() const {
    return m_impl->sql;
}

void Query::bindValue(int position, const QVariant& value) {
    auto& values = m_impl->values;
    // Binding a position twice replaces the earlier value. Values survive close and setSql.
    for (auto& entry : values)
        if (entry.first == position) {
            entry.second = value;
            return;
        }
    values.append({position, value});
}

void Query::open() {
    Impl& d = *m_impl;
    // Opening an open query does nothing; to read again, call close first.
    if (d.active) return;
    // The prepared query lives until open returns. If a step below throws, its destructor hands
    // back the statement and unpins the tables, and active stays false.
    PreparedQuery prepared(d.sql, d.values);
    sqlite3_stmt* statement = prepared.get();
    Database::Impl& db = *Database::instance().impl();
    // The column shape is cached per SQL text and is read from the statement only on the first
    // open.
    auto shape = db.queryColumns.constFind(d.sql);
    if (shape == db.queryColumns.constEnd()) {
        Database::Impl::QueryColumns read;
        const int columnCount = sqlite3_column_count(statement);
        for (int c = 0; c < columnCount; ++c) {
            const QString name = QString::fromUtf8(sqlite3_column_name(statement, c));
            // The order column is not a field. columns maps each field to its statement column:
            // with a, the order column, b, fields 0 and 1 read columns 0 and 2.
            if (name.compare(QLatin1String(detail::kOrderColumn), Qt::CaseInsensitive) == 0) continue;
            const char* type = sqlite3_column_decltype(statement, c);
            read.fields << detail::fieldFromDeclaredType(name, type);
            read.declared.push_back(type != nullptr);
            read.columns.push_back(c);
            // With duplicate column names, the first one keeps the name for look-up by name.
            if (!read.names.contains(name)) read.names.insert(name, int(read.fields.size()) - 1);
        }
        shape = db.queryColumns.insert(d.sql, read);
    }
    d.fields = shape->fields;
    d.names = shape->names;
    const std::vector<int>& columns = shape->columns;
    const std::vector<bool>& declared = shape->declared;
    d.store.reset(int(columns.size()));
    int rc;
    // Every row is copied into the store now, so no statement or table is held while the result is
    // browsed.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        d.store.addFromStatement(statement, columns);
    if (rc != SQLITE_DONE) throw EDatabaseError(queryError(d.sql, detail::sqliteMessage(prepared.db())));
    d.count = d.store.rowCount();
    // A computed column has no declared type: its values tell what it holds.
    for (int f = 0; f < d.fields.size(); ++f) {
        // A column without a declared type takes its type from the first non-null value in any
        // row; a column that is all null keeps the type it was given. Inference writes to this
        // query's copy of the fields, not to the cached shape, so each open infers again from its
        // own rows.
        if (declared[size_t(f)]) continue;
        for (int r = 0; r < d.count; ++r) {
            const CellKind kind = d.store.cell(r, f).kind;
            if (kind == CellKind::Null) continue;
            d.fields[f].type = kind == CellKind::Int    ? FieldType::Long
                               : kind == CellKind::Real ? FieldType::Number
                                                        : FieldType::Alpha;
            break;
        }
    }
    d.pos = 0;
    d.atBof = true;
    // A fresh result sits on its first row with bof set. eof is set only when there are no rows.
    d.atEof = d.count == 0;
    d.active = true;
}

void Query::close() {
    Impl& d = *m_impl;
    // Only the result is dropped; the SQL text and bound values stay.
    d.active = false;
    d.count = 0;
    d.pos = 0;
    d.atBof = d.atEof = true;
    d.store.reset(0);
}

bool Query::active() const {
    return m_impl->active;
}

void Query::first() {
    Impl& d = *m_impl;
    d.checkActive();
    d.pos = 0;
    d.atBof = true;
    d.atEof = d.count == 0;
}

void Query::next() {
    Impl& d = *m_impl;
    d.checkActive();
    // At the last row, next sets eof and stays put. With count 3 and pos 2, eof becomes true and
    // pos stays 2.
    if (d.pos + 1 >= d.count) {
        d.atEof = true;
    } else {
        ++d.pos;
        d.atBof = d.atEof = false;
    }
}

void Query::prior() {
    Impl& d = *m_impl;
    d.checkActive();
    // At the first row, or with no rows, prior only sets bof.
    if (d.pos == 0 || d.count == 0) {
        d.atBof = true;
    } else {
        --d.pos;
        d.atBof = d.atEof = false;
    }
}

void Query::last() {
    Impl& d = *m_impl;
    d.checkActive();
    d.pos = std::max(0, d.count - 1);
    // On an empty result, pos is 0 and both flags are set.
    d.atBof = d.atEof = d.count == 0;
}

bool Query::eof() const {
    // A closed or empty query reads as eof whatever the flag says. bof below follows the same
    // rule.
    return !m_impl->active || m_impl->count == 0 || m_impl->atEof;
}

bool Query::bof() const {
    return !m_impl->active || m_impl->count == 0 || m_impl->atBof;
}

int Query::recordCount() const {
    return m_impl->active ? m_impl->count : 0;
}

Field Query::fieldByName(const QString& name) {
    return Field(m_impl.get(), m_impl->fieldIndex(name));
}

int Query::fieldCount() const {
    return int(m_impl->fields.size());
}

Field Query::field(int index) {
    if (index < 0 || index >= fieldCount())
        throw EDatabaseError(QStringLiteral("Zapytanie nie ma pola numer %1").arg(index));
    return Field(m_impl.get(), index);
}

void Query::exec(const QString& sql, const QVector<QVariant>& values) {
    // Numbers the values from 1 in their order, one per '?'.
    QVector<QPair<int, QVariant>> numbered;
    for (int i = 0; i < values.size(); ++i)
        numbered.append({i + 1, values[i]});
    PreparedQuery prepared(sql, numbered);
    int rc;
    // Steps through every row and discards it, so a statement that returns rows still runs to the
    // end. No Query object is touched.
    while ((rc = sqlite3_step(prepared.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) throw EDatabaseError(queryError(sql, detail::sqliteMessage(prepared.db())));
}

} // namespace tv
