#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/errors.h"

namespace tv {

// Windows code page 1250 both ways; a character the code page lacks becomes '?'.
QByteArray toCp1250(const QString& text);
QString fromCp1250(const QByteArray& bytes);
// Whether the code page has the character (a surrogate half never counts).
bool inCp1250(QChar c);
// The text without the characters the code page lacks.
QString keepCp1250(const QString& text);

// Side files hold a few hundred bytes; a file beyond this is none of ours.
inline constexpr qint64 kSideFileLimit = 1 << 20;

// A side file larger than the limit it is read with: damaged, or not the
// program's file at all.
class EFileTooLarge : public EFileError {
public:
    using EFileError::EFileError;
};

// Reads a side file whole without ever waiting: a FIFO, a device or a folder
// in its place is unreadable (EFileError), as is a missing file; a file over
// the limit raises EFileTooLarge and nothing of it is kept.
QByteArray readSideFile(const QString& path, qint64 limit = kSideFileLimit);
// Whether the side file is there and can be opened for reading: a regular
// file the program may read (a FIFO is never opened to find out).
bool sideFileReadable(const QString& path);

// Replaces the file whole or not at all: writes a temporary file beside it,
// flushes it to disk and renames it over the old one. Raises EFileError.
void saveFileAtomically(const QString& path, const QByteArray& contents);

// The memo used as a line buffer for side files: lines in code page 1250,
// CR LF after every line, the last one included.
class LineBuffer {
public:
    void clear() { m_lines.clear(); }
    void add(const QString& line) { m_lines.append(line); }
    int count() const { return int(m_lines.size()); }
    // A line past the end reads as the empty text.
    QString line(int index) const;
    void setLine(int index, const QString& text);
    const QStringList& lines() const { return m_lines; }

    // Reads CR LF, LF or CR line ends through readSideFile. Raises EFileError
    // when the file cannot be read (EFileTooLarge when it is over the limit);
    // the buffer is then left as it was.
    void loadFromFile(const QString& path);
    bool tryLoadFromFile(const QString& path);
    // Raises EFileError; an existing file stays as it was on failure.
    void saveToFile(const QString& path) const;
    QByteArray toBytes() const;

private:
    QStringList m_lines;
};

// INI file as plain "Key=Value" lines under "[Section]" headers, in code page
// 1250 with CR LF; sections and keys are found regardless of case, the first
// of two equal ones counting; booleans are "1" and "0". Writing changes only
// the lines of the keys whose values change: a key new to its section goes
// after the section's last key, a new section to the end after a blank line,
// and the rest of the file (comments, blank lines, spacing) stays as it was.
// The file ends after its last line that is not blank.
class IniFile {
public:
    // A missing or unreadable file reads as empty; so does one over the side
    // file limit, which loadProblem() then describes.
    explicit IniFile(QString path);
    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // A value keeps to its line: a line break in it is written as a blank.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeInteger(const QString& section, const QString& key, int value);
    // Writes the file atomically. Raises EFileError.
    void save() const;
    QByteArray toBytes() const;
    // Why the file was not read although it is there, or the empty text.
    const QString& loadProblem() const { return m_loadProblem; }

private:
    struct Entry {
        int line = 0; // index into m_lines
        QString value;
    };
    struct Section {
        int header = 0;   // the line of its first header
        int lastKey = -1; // the line of the last key under that header
    };
    void index();
    void insertLine(int at, const QString& text);
    const Entry* find(const QString& section, const QString& key) const;

    QString m_path;
    QString m_loadProblem;
    QStringList m_lines;
    QHash<QString, Section> m_sections; // by folded name
    QHash<QString, Entry> m_keys;       // by folded section name, line feed, folded key
};

} // namespace tv
