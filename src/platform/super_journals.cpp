// Super-journals a killed program left in the working folder.
//
// A transaction over several table files commits through a super-journal
// beside the connection's own file: it lists the journals of the files
// taking part, each journal names it once it is ready, and deleting it is
// the commit. Killed before the journals name it, the program leaves it
// behind for good: the journals roll back on their own when their files are
// next read, and nothing ever reads the super-journal again.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/table_internal.h"

namespace tv::detail {

namespace {

// The unix lock bytes of an SQLite file: a connection that has begun to write
// holds its reserved byte until the transaction has ended.
constexpr off_t kReservedByte = 0x40000001;

// What a super-journal holds: the journals' names, each ended by a NUL.
constexpr qint64 kSuperJournalLimit = 1 << 20;

// A super-journal is written right after it is made: one still without a
// single name may be that moment of another copy's commit.
constexpr time_t kUnnamedAge = 60;

QByteArray readRegularFile(const QByteArray& path, qint64 limit, time_t* modified = nullptr) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return {};
    struct stat info {};
    QByteArray bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (modified) *modified = info.st_mtime;
        bytes.resize(qsizetype(std::min<qint64>(info.st_size, limit)));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += got;
        }
        bytes.truncate(done);
    }
    ::close(fd);
    return bytes;
}

quint32 bigEndian(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

// The super-journal a hot journal names at its end (its name, then the
// name's length, checksum and the journal's magic number), or nothing. A
// journal whose first byte is 0 is not hot: it is never played back, and
// what it names counts for nothing. (A journal is written so, its header
// completed only once its pages are safe.)
QByteArray superJournalNamedBy(const QByteArray& journal) {
    static const char magic[8] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};
    const int fd = ::open(journal.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return {};
    QByteArray name;
    struct stat info {};
    char first = 0;
    char tail[16];
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 20 &&
        ::pread(fd, &first, 1, 0) == 1 && first != 0 &&
        ::pread(fd, tail, sizeof tail, info.st_size - 16) == ssize_t(sizeof tail) &&
        std::equal(tail + 8, tail + 16, magic)) {
        const quint32 length = bigEndian(tail);
        if (length > 0 && length <= 4096 && qint64(length) + 20 <= info.st_size) {
            name.resize(length);
            if (::pread(fd, name.data(), length, info.st_size - 16 - length) != ssize_t(length)) name.clear();
        }
    }
    ::close(fd);
    return name;
}

// Whether another process is writing to the table file: it then holds the
// file's reserved byte. (A lock this process held would not show; it holds
// none here, so closing the probe drops none.)
bool beingWritten(const QByteArray& file) {
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kReservedByte;
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

bool stale(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    time_t modified = 0;
    const QByteArray listing = readRegularFile(encoded, kSuperJournalLimit, &modified);
    const QByteArray ownName = QFile::encodeName(QFileInfo(path).fileName());
    bool named = false;
    qsizetype start = 0;
    for (qsizetype end = listing.indexOf('\0'); end >= 0;
         start = end + 1, end = listing.indexOf('\0', start)) {
        const QByteArray journal = listing.mid(start, end - start);
        if (journal.isEmpty()) continue;
        named = true;
        static const QByteArray suffix = "-journal";
        if (journal.endsWith(suffix) && beingWritten(journal.chopped(suffix.size()))) return false;
        const QByteArray pointer = superJournalNamedBy(journal);
        if (!pointer.isEmpty() && pointer.mid(pointer.lastIndexOf('/') + 1) == ownName) return false;
    }
    return named || ::time(nullptr) - modified >= kUnnamedAge;
}

} // namespace

void removeStaleSuperJournals(const QString& folder, const QString& mainFile) {
    const QDir dir(folder);
    const QStringList entries =
        dir.entryList({mainFile + QLatin1String("-mj*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        const QString path = dir.filePath(entry);
        if (stale(path)) ::unlink(QFile::encodeName(path).constData());
    }
}

} // namespace tv::detail
