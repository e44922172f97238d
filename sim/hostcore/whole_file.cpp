// Whole-file reads and writes through a temporary file, never through a link.
#include "hostcore/whole_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// Every open of an existing name: never through a symbolic link, never waiting on a FIFO.
constexpr int SAFE_OPEN = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
constexpr mode_t ANY_WRITE = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t PERMISSIONS = 07777;
constexpr mode_t NEW_FILE_MODE = 0666;  // less the umask, as any new file
constexpr int MOST_KEPT = 100;

struct FileKind {
    mode_t type;
    const char* words;
};
constexpr FileKind KINDS[] = {
    {S_IFLNK, "a symbolic link"}, {S_IFIFO, "a FIFO"}, {S_IFCHR, "a device"},
    {S_IFBLK, "a device"},        {S_IFDIR, "a folder"}, {S_IFSOCK, "a socket"},
};

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What stands at the name, without following a link; none when nothing can be seen there
// (errno says why).
std::optional<struct stat> StatusOf(const QByteArray& name)
{
    struct stat status {};
    return ::lstat(name.constData(), &status) == 0 ? std::optional<struct stat>(status) : std::nullopt;
}

// "is a symbolic link and is left alone" and the like for anything but a regular file.
std::optional<QString> LeftAlone(const struct stat& status)
{
    if (S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const char* kind = "not a regular file";
    for (const FileKind& candidate : KINDS) {
        if ((status.st_mode & S_IFMT) == candidate.type) {
            kind = candidate.words;
        }
    }
    return QStringLiteral("is %1 and is left alone").arg(QString::fromLatin1(kind));
}

// Marked read-only, which holds even where the system would allow the write, or not writable
// by this program.
bool IsReadOnly(const QByteArray& name, const struct stat& status)
{
    return (status.st_mode & ANY_WRITE) == 0 || ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0;
}

// A write beyond the file-size limit then fails like one to a full disk instead of ending the
// program. A handler the program installed is left in place.
void IgnoreFileSizeSignal()
{
    static const bool ignored = [] {
        struct sigaction current {};
        return ::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
               std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    }();
    (void)ignored;
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            errno = n == 0 ? EIO : errno;
            return false;
        }
        done += n;
    }
    return true;
}

// Opens a regular file for reading; anything else put in its place since it was looked at is
// not opened.
int OpenRegular(const QByteArray& name)
{
    const int fd = ::open(name.constData(), O_RDONLY | SAFE_OPEN);
    struct stat opened {};
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool ReadUpTo(int fd, qint64 limit, QByteArray& bytes)
{
    bytes.resize(limit);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        done += n;
    }
    bytes.resize(done);
    return true;
}

// Makes the temporary file afresh with the bytes, flushed, and with the given permissions or
// those of a new file. What an earlier run under this process id left at that name is removed
// first, never written through. Nothing is left behind when any step fails.
std::optional<QString> WriteTemporary(const QByteArray& temporary, const QByteArray& bytes,
                                      std::optional<mode_t> permissions)
{
    IgnoreFileSizeSignal();
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | SAFE_OPEN, NEW_FILE_MODE);
    if (fd < 0) {
        return SystemError(errno);
    }
    bool written = (!permissions || ::fchmod(fd, *permissions) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) {
        return std::nullopt;
    }
    ::unlink(temporary.constData());
    return SystemError(error);
}

struct KeptFile {
    QByteArray name;
    bool moved;  // the file itself went there, rather than a second link to it
};

// The file stays under the first free name of "<name><suffix>", ".1", ...: a second link to it,
// or where the file system has no links, the file itself moved there. A name that is taken is
// never replaced.
std::optional<KeptFile> KeepAside(const QByteArray& name, const QByteArray& suffix)
{
    for (int n = 0; n < MOST_KEPT; ++n) {
        const QByteArray kept = name + suffix + (n == 0 ? QByteArray() : '.' + QByteArray::number(n));
        if (::link(name.constData(), kept.constData()) == 0) {
            return KeptFile{kept, false};
        }
        if (errno == EEXIST) {
            continue;
        }
        if (::renameat2(AT_FDCWD, name.constData(), AT_FDCWD, kept.constData(), RENAME_NOREPLACE) == 0) {
            return KeptFile{kept, true};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return std::nullopt;
}

void PutBack(const QByteArray& name, const KeptFile& kept)
{
    if (kept.moved) {
        ::renameat2(AT_FDCWD, kept.name.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE);
    } else {
        ::unlink(kept.name.constData());
    }
}

}  // namespace

WholeFileRead ReadWholeFile(const QString& path, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    WholeFileRead read;
    const std::optional<struct stat> status = StatusOf(name);
    if (!status && errno == ENOENT) {
        return read;
    }
    read.problem = status ? LeftAlone(*status) : std::nullopt;
    if (read.problem) {
        return read;
    }
    const int fd = OpenRegular(name);
    const bool readable = fd >= 0 && ReadUpTo(fd, limit, read.bytes);
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!readable) {
        read.bytes.clear();
        read.problem = QStringLiteral("could not be read (%1)").arg(SystemError(error));
    }
    return read;
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes, const QString& keepSuffix)
{
    const QByteArray name = QFile::encodeName(path);
    const std::optional<struct stat> old = StatusOf(name);
    if (!old && errno != ENOENT) {
        return SystemError(errno);
    }
    if (old) {
        if (const std::optional<QString> left = LeftAlone(*old)) {
            return QStringLiteral("it ") + *left;
        }
        if (IsReadOnly(name, *old)) {
            return QStringLiteral("it is read-only");
        }
    }
    const QByteArray temporary = name + '.' + QByteArray::number(::getpid()) + ".tmp";
    const std::optional<mode_t> permissions = old ? std::optional<mode_t>(old->st_mode & PERMISSIONS) : std::nullopt;
    if (const std::optional<QString> error = WriteTemporary(temporary, bytes, permissions)) {
        return error;
    }
    std::optional<KeptFile> kept;
    if (old && !keepSuffix.isEmpty()) {
        kept = KeepAside(name, QFile::encodeName(keepSuffix));
        if (!kept) {
            ::unlink(temporary.constData());
            return QStringLiteral("the file there could not be kept aside");
        }
    }
    if (::rename(temporary.constData(), name.constData()) != 0) {
        const int error = errno;
        if (kept) {
            PutBack(name, *kept);
        }
        ::unlink(temporary.constData());
        return SystemError(error);
    }
    return std::nullopt;
}
