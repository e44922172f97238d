// Whole-file reads and writes of the memory images, with an advisory lock per image.
#include "hal/image_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hal/hal.h"

namespace {

constexpr uint8_t kErased = 0xFF;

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

enum class Found { Missing, Unreadable, WrongSize, Whole };

// Reads the file into `data` only when it holds exactly `size` bytes; `found_size` is what
// it held (at most size + 1 bytes are read, so a longer file counts as size + 1).
Found ReadWhole(const std::string& path, uint8_t* data, uint32_t size, uint32_t& found_size)
{
    found_size = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? Found::Missing : Found::Unreadable;
    }
    std::vector<uint8_t> whole(size + 1);
    bool failed = false;
    while (found_size < whole.size()) {
        const ssize_t n = ::read(fd, whole.data() + found_size, whole.size() - found_size);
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
    if (found_size != size) {
        return Found::WrongSize;
    }
    std::memcpy(data, whole.data(), size);
    return Found::Whole;
}

// Writes a temporary file beside the image, flushes it and renames it over the image.
bool ReplaceWhole(const std::string& path, const uint8_t* data, uint32_t size)
{
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// The lock lives in "<name>.lock" beside the image, because the image itself is replaced by
// every write. -1 when it could not be had; `taken` tells whether another program holds it.
int TakeLock(const char* name, bool& taken)
{
    taken = false;
    const std::string path = PathOf(name, ".lock");
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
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

// Gives the file a new name without replacing a file of that name; false with errno set.
bool MoveWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without that rename: link the new name, then drop the old one.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

// Keeps a damaged file as "<name>.damaged", or ".damaged.1", ".damaged.2", ... when that is
// taken, so an earlier kept file is never lost. The suffix used, or empty when none could be.
std::string KeepAside(const std::string& path)
{
    constexpr unsigned kMostKept = 1000;
    for (unsigned n = 0; n < kMostKept; ++n) {
        const std::string suffix = n == 0 ? ".damaged" : ".damaged." + std::to_string(n);
        if (MoveWithoutReplacing(path, path + suffix)) {
            return suffix;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

// A wrong-sized file is reported and kept aside; false when it cannot be.
bool SetAside(const ImageFile& image, const std::string& path, uint32_t found_size)
{
    const std::string suffix = KeepAside(path);
    Report(std::string(image.name) + " has " + (found_size > image.size ? "more than " : "") +
           std::to_string(found_size > image.size ? image.size : found_size) + " bytes instead of " +
           std::to_string(image.size) +
           (suffix.empty() ? " and cannot be set aside"
                           : "; kept as " + std::string(image.name) + suffix + " and replaced by a fresh image"));
    return !suffix.empty();
}

}  // namespace

ImageOpenResult IMAGEFILE_Open(ImageFile& image)
{
    const std::string path = PathOf(image.name);
    if (path.empty()) {
        return ImageOpenResult::Failed;
    }
    bool taken = false;
    const int lock = TakeLock(image.name, taken);
    uint32_t found_size = 0;
    if (taken) {
        // Another program owns the file: run on with what it last wrote, and never write.
        if (ReadWhole(path, image.memory, image.size, found_size) != Found::Whole) {
            std::memset(image.memory, kErased, image.size);
        }
        Report(std::string(image.name) + " is in use by another program; changes to it stay in memory");
        image.loaded = true;
        return ImageOpenResult::InMemory;
    }
    if (lock < 0) {
        return ImageOpenResult::Failed;
    }
    const Found found = ReadWhole(path, image.memory, image.size, found_size);
    if (found == Found::Unreadable || (found == Found::WrongSize && !SetAside(image, path, found_size))) {
        ::close(lock);
        return ImageOpenResult::Failed;
    }
    image.lock = lock;
    image.loaded = true;
    if (found == Found::Whole) {
        return ImageOpenResult::Owned;
    }
    // A fresh erased image, written at once; kept in memory and owned even when the write
    // fails, so that nothing re-reads or erases it within the run.
    std::memset(image.memory, kErased, image.size);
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

void IMAGEFILE_Release(ImageFile& image)
{
    if (image.lock >= 0) {
        ::close(image.lock);
    }
    image.lock = -1;
    image.loaded = false;
}
