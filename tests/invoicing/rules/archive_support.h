#pragma once

// What the tests of the data archive share: zips written as any zip tool
// would, and every table filled with rows that tell one data set from another.

#include <archive.h>
#include <archive_entry.h>

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "platform/table.h"

namespace tvtest {

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A zip of the given entries; with a passphrase every entry is encrypted.
inline bool writeZip(const QString& path, const QVector<QPair<QString, QByteArray>>& entries,
                     const char* passphrase = nullptr) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    bool ok = true;
    if (passphrase)
        ok = archive_write_set_options(a, "zip:encryption=zipcrypt") == ARCHIVE_OK &&
             archive_write_set_passphrase(a, passphrase) == ARCHIVE_OK;
    ok = ok && archive_write_open_filename(a, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    for (const auto& [name, bytes] : entries) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, name.toUtf8().constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, bytes.size());
        ok = ok && archive_write_header(a, e) == ARCHIVE_OK;
        ok = ok && archive_write_data(a, bytes.constData(), size_t(bytes.size())) == bytes.size();
        archive_entry_free(e);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

// The entries of a zip, with their bytes.
inline QMap<QString, QByteArray> zipContents(const QString& path) {
    QMap<QString, QByteArray> contents;
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 1 << 16) == ARCHIVE_OK) {
        archive_entry* e = nullptr;
        while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
            QByteArray bytes;
            char block[1 << 14];
            la_ssize_t n;
            while ((n = archive_read_data(a, block, sizeof block)) > 0)
                bytes.append(block, n);
            contents.insert(QString::fromUtf8(archive_entry_pathname_utf8(e)), bytes);
        }
    }
    archive_read_free(a);
    return contents;
}

// Every table the program keeps, the scratch table apart, by file name.
inline QStringList tableFiles() {
    QStringList names;
    for (const tv::TableLayout& layout : tv::allLayouts())
        if (!layout.scratch) names << layout.fileName;
    return names;
}

// Replaces the rows of every table with a few of a data set: each value
// holds the set's letter or number, so that any table tells the sets apart.
inline void fillEveryTable(char set, int rows = 3) {
    const int offset = set * 1000;
    for (const tv::TableLayout& layout : tv::allLayouts()) {
        if (layout.scratch) continue;
        tv::Database::instance().transaction([&] {
            tv::Query::exec(QStringLiteral("delete from %1").arg(layout.name));
            for (int row = 1; row <= rows; ++row) {
                QStringList columns;
                QStringList marks;
                QVector<QVariant> values;
                for (const tv::FieldDef& field : layout.fields) {
                    QVariant value;
                    switch (field.type) {
                    case tv::FieldType::Alpha:
                        value = QStringLiteral("%1%2").arg(QChar(set)).arg(row).left(field.size);
                        break;
                    case tv::FieldType::Long:
                        value = offset + row;
                        break;
                    case tv::FieldType::Number:
                    case tv::FieldType::Money:
                        value = offset + row + 0.25;
                        break;
                    case tv::FieldType::Date:
                        value = QDate(2009, 1, 1).addDays(offset / 100 + row);
                        break;
                    case tv::FieldType::AutoInc:
                        continue;
                    }
                    columns << field.name;
                    marks << QStringLiteral("?");
                    values << value;
                }
                tv::Query::exec(QStringLiteral("insert into %1 (%2) values (%3)")
                                    .arg(layout.name, columns.join(u','), marks.join(u',')),
                                values);
            }
        });
    }
}

// Every value of every row of the table, in the table's order.
inline QString tableSignature(const tv::TableLayout& layout) {
    tv::Query query;
    query.setSql(QStringLiteral("select * from %1 order by rowid").arg(layout.name));
    query.open();
    QStringList rows;
    for (query.first(); !query.eof(); query.next()) {
        QStringList values;
        for (int i = 0; i < query.fieldCount(); ++i)
            values << query.field(i).asString();
        rows << values.join(u'|');
    }
    return rows.join(u'\n');
}

inline QMap<QString, QString> signatures() {
    QMap<QString, QString> all;
    for (const tv::TableLayout& layout : tv::allLayouts())
        if (!layout.scratch) all.insert(layout.fileName, tableSignature(layout));
    return all;
}

// The tables whose rows differ from the signatures given.
inline QStringList changedTables(const QMap<QString, QString>& before) {
    QStringList changed;
    const QMap<QString, QString> now = signatures();
    for (auto it = now.begin(); it != now.end(); ++it)
        if (before.value(it.key()) != it.value()) changed << it.key();
    return changed;
}

} // namespace tvtest
