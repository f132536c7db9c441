/*
 * Helpers for setting up tests: Polish regional settings with a chosen decimal separator, the
 * location of the delivered data, making paths read-only even for root through chmod and the Linux
 * immutable flag, and WorkingFolder, which moves the current directory into a temporary folder and
 * opens the database there until it is destroyed.
 */
#include "support/test_env.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/regional.h"
#include "platform/table.h"

namespace tvtest {

void usePolishSettings(QChar decimalSeparator) {
    tv::RegionalSettings settings = tv::RegionalSettings::polish();
    settings.decimalSeparator = decimalSeparator;
    // With '.' as the decimal separator, ',' becomes the thousand separator, as in 1,234.5.
    if (decimalSeparator == u'.') settings.thousandSeparator = u',';
    tv::setRegional(settings);
}

QString sourceDataDir() {
    // The environment variable, when set, overrides the path compiled in.
    const QString fromEnv = qEnvironmentVariable("TARVELINO_SOURCE_DIR");
    if (!fromEnv.isEmpty()) return QDir(fromEnv).filePath("data");
    return QDir(QStringLiteral(TV_SOURCE_DIR)).filePath("data");
}

namespace {

// Reads the inode flags, sets or clears the immutable bit, and writes them back; it returns false
// where the file system or the process's privileges refuse.
bool setImmutable(const QByteArray& path, bool on) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Tries an actual write rather than reading the mode bits, since root ignores the bits; a folder
// is probed by creating and removing a temporary file.
bool writable(const QByteArray& path, bool folder) {
    if (!folder) {
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
    }
    QByteArray probe = path + "/.probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

} // namespace

bool makeReadOnly(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const bool folder = QFileInfo(path).isDir();
    ::chmod(name.constData(), folder ? 0555 : 0444);
    setImmutable(name, true);
    // The answer comes from the write probe, not from whether chmod or the flag succeeded.
    return !writable(name, folder);
}

void makeWritable(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // The flag is cleared first, because an immutable file refuses a chmod.
    setImmutable(name, false);
    ::chmod(name.constData(), QFileInfo(path).isDir() ? 0755 : 0644);
}

// The old directory is saved before the change, so the destructor can restore it after closing the
// database.
WorkingFolder::WorkingFolder(bool withDeliveredData) : m_previousCwd(QDir::currentPath()) {
    QDir::setCurrent(m_dir.path());
    tv::Database::open(m_dir.path(), withDeliveredData ? sourceDataDir() : QString());
}

WorkingFolder::~WorkingFolder() {
    tv::Database::close();
    QDir::setCurrent(m_previousCwd);
}

} // namespace tvtest
