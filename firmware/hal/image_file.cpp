// Whole-file reads and writes of the memory images, with an advisory lock per image.
#include "hal/image_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "hal/hal.h"

namespace {

constexpr uint8_t kErased = 0xFF;
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
// Every open of an existing name: never through a symbolic link, never waiting on a FIFO.
constexpr int kSafeOpen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
constexpr unsigned kMostKept = 1000;

std::string PathOf(const char* name, const char* suffix = "")
{
    char path[1024];
    const std::string file = std::string(name) + suffix;
    return HAL_ImagePath(file.c_str(), path, sizeof path) ? std::string(path) : std::string();
}

void Report(const std::string& text)
{
    FW_MESSAGE(text.c_str());
}

// What an open finds about a file (read-only, held by another program, no regular file) is
// found again at every power-up; it is told once per image folder and program run.
void ReportOnce(const std::string& text)
{
    if (IMAGEFILE_IsNewReport(text)) {
        Report(text);
    }
}

struct FileKind {
    mode_t type;
    const char* words;
};
constexpr FileKind kKinds[] = {
    {S_IFLNK, "a symbolic link"}, {S_IFIFO, "a FIFO"}, {S_IFCHR, "a device"},
    {S_IFBLK, "a device"},        {S_IFDIR, "a folder"}, {S_IFSOCK, "a socket"},
};

// Reports and refuses a name that stands for anything but a regular file.
bool Refused(const std::string& path, const std::string& shown_name)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
        return false;
    }
    const char* kind = "not a regular file";
    for (const FileKind& candidate : kKinds) {
        if ((st.st_mode & S_IFMT) == candidate.type) {
            kind = candidate.words;
        }
    }
    ReportOnce(shown_name + " is " + kind + " and is left alone");
    return true;
}

// Opens a regular file; anything else put in its place since it was looked at is not opened.
int OpenRegular(const std::string& path, int flags, mode_t mode = 0)
{
    const int fd = ::open(path.c_str(), flags | kSafeOpen, mode);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// A file or folder is read-only when this program may not write it, or when it carries no
// write permission at all: marked read-only, which holds even where the system would allow it.
bool IsReadOnly(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 || (st.st_mode & kAnyWrite) == 0 ||
           ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

// A write beyond the file-size limit then fails like one to a full disk instead of ending the
// program. A handler the host installed is left in place.
void IgnoreFileSizeSignal()
{
    static const bool ignored = [] {
        struct sigaction current {};
        return ::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
               std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    }();
    (void)ignored;
}

bool WriteAll(int fd, const uint8_t* data, uint32_t size)
{
    for (uint32_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<uint32_t>(n);
    }
    return true;
}

// Creates the file with the bytes, flushed; never over an existing name of any kind, which
// fails with EEXIST. A failed write leaves no file behind.
bool WriteNew(const std::string& path, const uint8_t* data, uint32_t size)
{
    IgnoreFileSizeSignal();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    if (::close(fd) == 0 && written) {
        return true;
    }
    ::unlink(path.c_str());
    errno = EIO;
    return false;
}

// Writes a temporary file beside the image and renames it over the image. Whatever stands at
// the temporary name from an earlier run is removed first, never written through.
bool ReplaceWhole(const std::string& path, const uint8_t* data, uint32_t size)
{
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    if (!WriteNew(temporary, data, size)) {
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Puts something at the first free name of "<path><kept_as>", "<path><kept_as>.1", ... with
// `place`, which fails with EEXIST on a name that is taken, so an earlier kept file is never
// lost. The suffix used, or empty when none could be.
template <class Place>
std::string KeepAside(const std::string& path, const std::string& kept_as, Place place)
{
    for (unsigned n = 0; n < kMostKept; ++n) {
        const std::string suffix = n == 0 ? kept_as : kept_as + "." + std::to_string(n);
        if (place(path + suffix)) {
            return suffix;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

// A second name for the file, which keeps its bytes when the image is replaced; where the file
// system has no hard links, the file moves to that name instead.
bool LinkOrMove(const std::string& from, const std::string& to)
{
    if (::link(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    return errno != EEXIST &&
           ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

enum class Found { Missing, Unreadable, Short, Long, Whole };

// Reads the image's size from the start of the file into memory unless the file is shorter;
// memory is unchanged otherwise. `found_size` is what the file held, a longer file counting as
// size + 1.
Found ReadImage(const std::string& path, const ImageFile& image, uint32_t& found_size)
{
    found_size = 0;
    const int fd = OpenRegular(path, O_RDONLY);
    if (fd < 0) {
        return errno == ENOENT ? Found::Missing : Found::Unreadable;
    }
    std::vector<uint8_t> start(image.size + 1);
    bool failed = false;
    while (found_size < start.size()) {
        const ssize_t n = ::read(fd, start.data() + found_size, start.size() - found_size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        failed = n < 0;
        if (n <= 0) {
            break;
        }
        found_size += static_cast<uint32_t>(n);
    }
    ::close(fd);
    if (failed) {
        return Found::Unreadable;
    }
    if (found_size < image.size) {
        return Found::Short;
    }
    std::memcpy(image.memory, start.data(), image.size);
    return found_size > image.size ? Found::Long : Found::Whole;
}

// A wrong-sized file is reported and kept aside, a long one for its first bytes; false when it
// cannot be.
bool SetAside(const ImageFile& image, const std::string& path, uint32_t found_size)
{
    const std::string size = std::to_string(image.size);
    const bool is_long = found_size > image.size;
    const std::string suffix =
        KeepAside(path, ".damaged", [&](const std::string& kept) { return LinkOrMove(path, kept); });
    const std::string found =
        is_long ? "more than " + size + " bytes" : std::to_string(found_size) + " bytes instead of " + size;
    const std::string replacement = is_long ? "its first " + size + " bytes" : std::string("a fresh image");
    ReportOnce(std::string(image.name) + " has " + found +
               (suffix.empty() ? " and cannot be set aside"
                               : "; kept as " + std::string(image.name) + suffix + " and replaced by " + replacement));
    return !suffix.empty();
}

// The lock lives in "<name>.lock" beside the image, because the image itself is replaced by
// every write. -1 when it could not be had; `taken` tells whether another program holds it.
int TakeLock(const char* name, bool& taken)
{
    taken = false;
    const std::string path = PathOf(name, ".lock");
    if (path.empty() || Refused(path, std::string(name) + ".lock")) {
        return -1;
    }
    const int fd = OpenRegular(path, O_RDWR | O_CREAT, 0644);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        taken = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}

void CloseLock(int lock)
{
    if (lock >= 0) {
        ::close(lock);
    }
}

// Whether this program may replace the image: it holds the lock, and neither the folder nor
// an existing file is read-only.
bool MayWrite(int lock, const std::string& path, Found found)
{
    return lock >= 0 && !IsReadOnly(PathOf(".")) && (found == Found::Missing || !IsReadOnly(path));
}

}  // namespace

ImageOpenResult IMAGEFILE_Open(ImageFile& image)
{
    const std::string path = PathOf(image.name);
    if (path.empty() || Refused(path, image.name)) {
        return ImageOpenResult::Failed;
    }
    bool taken = false;
    const int lock = TakeLock(image.name, taken);
    uint32_t found_size = 0;
    const Found found = ReadImage(path, image, found_size);
    if (found == Found::Unreadable) {
        CloseLock(lock);
        return ImageOpenResult::Failed;
    }
    image.loaded = true;
    if (found != Found::Whole && found != Found::Long) {
        std::memset(image.memory, kErased, image.size);
    }
    if (taken) {
        // Another program owns the file: run on with what it last wrote, and never write.
        ReportOnce(std::string(image.name) + " is in use by another program; changes to it stay in memory");
        return ImageOpenResult::InMemory;
    }
    const bool wrong_size = found == Found::Short || found == Found::Long;
    if (!MayWrite(lock, path, found) || (wrong_size && !SetAside(image, path, found_size))) {
        CloseLock(lock);
        return ImageOpenResult::Unwritten;
    }
    image.lock = lock;
    if (found == Found::Whole) {
        return ImageOpenResult::Owned;
    }
    // Written at once; kept in memory and owned even when the write fails, so that nothing
    // re-reads or erases it within the run.
    return ReplaceWhole(path, image.memory, image.size) ? ImageOpenResult::Owned : ImageOpenResult::Unwritten;
}

bool IMAGEFILE_Save(const ImageFile& image)
{
    if (image.lock < 0) {
        return true;
    }
    const std::string path = PathOf(image.name);
    return !path.empty() && ReplaceWhole(path, image.memory, image.size);
}

void IMAGEFILE_KeepCopy(ImageFile& image, const char* kept_as, const char* reason)
{
    if (image.lock < 0) {
        return;
    }
    const std::string suffix = KeepAside(PathOf(image.name), kept_as, [&](const std::string& kept) {
        return WriteNew(kept, image.memory, image.size);
    });
    if (suffix.empty()) {
        Report(std::string(image.name) + " " + reason +
               ", but its image cannot be kept aside; changes to it stay in memory");
        CloseLock(image.lock);
        image.lock = -1;
    }
}

bool IMAGEFILE_IsNewReport(const std::string& text)
{
    static std::set<std::string> told;
    const std::string folder = PathOf(".");
    char resolved[PATH_MAX];
    const char* where = ::realpath(folder.c_str(), resolved) != nullptr ? resolved : folder.c_str();
    return told.insert(std::string(where) + '\n' + text).second;
}

void IMAGEFILE_Release(ImageFile& image)
{
    CloseLock(image.lock);
    image.lock = -1;
    image.loaded = false;
}
