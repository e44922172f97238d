// Whole-file reads and writes of the memory images, with an advisory lock per image.
#include "hal/image_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hal/hal.h"
#include "hal/image_memory.h"
#include "hal/safe_file.h"

namespace {

constexpr uint8_t kErased = 0xFF;
// A new image or lock file gets this less the umask; a saved image keeps the mode it has.
constexpr mode_t kNewFileMode = 0666;
// Names tried for a damaged file kept aside, which is never replaced.
constexpr unsigned kMostDamagedNames = 1000;
// Copies of an image kept aside for one reason before its settings were replaced: the newest.
constexpr unsigned kNewestCopiesKept = 5;

std::string PathOf(const char* name, const char* suffix = "")
{
    char path[1024];
    const std::string file = std::string(name) + suffix;
    return HAL_ImagePath(file.c_str(), path, sizeof path) ? std::string(path) : std::string();
}

// What an open finds about a file (read-only, held by another program, no regular file), and a
// copy that cannot be kept aside, is found again at every power-up; it is told once per image
// folder and program run.
void ReportOnce(const std::string& text)
{
    if (IMAGEFILE_IsNewReport(text)) {
        FW_MESSAGE(text.c_str());
    }
}

// Reports and refuses a name that stands for anything but a regular file: why the file is not
// read, empty when it is not refused.
std::string Refused(const std::string& path, const std::string& shown_name)
{
    const char* kind = SAFEFILE_OtherKind(path);
    if (kind == nullptr) {
        return {};
    }
    ReportOnce(shown_name + " " + SAFEFILE_LeftAlone(kind));
    return "it " + SAFEFILE_LeftAlone(kind);
}

std::string SystemReason(int error = errno)
{
    return std::strerror(error);
}

// Only the holder of an image's lock writes it, and its name was looked at when the image was
// opened. The image keeps its permissions. Why it failed; empty when written.
std::string ReplaceWhole(const std::string& path, const uint8_t* data, uint32_t size)
{
    SafeFileReplacing how;
    how.temporary_per_process = false;
    how.checks_target = false;
    how.new_file_mode = kNewFileMode;
    const SafeFileResult result = SAFEFILE_Replace(path, data, size, how);
    return result.outcome == SafeFileOutcome::Done ? std::string() : SAFEFILE_WriteProblem(result, path, how);
}

// A copy kept aside is as private as the image it is taken from.
mode_t ModeToKeep(const ImageFile& image)
{
    struct stat status {};
    return ::lstat(PathOf(image.name).c_str(), &status) == 0 ? status.st_mode & 0777 : kNewFileMode;
}

enum class Found { Missing, Unreadable, Short, Long, Whole };

// Reads the image's size from the start of the file into memory unless the file is shorter;
// memory is unchanged otherwise. `found_size` is what the file held, a longer file counting as
// size + 1; an Unreadable file sets the image's `problem`.
Found ReadImage(const std::string& path, ImageFile& image, uint32_t& found_size)
{
    std::vector<uint8_t> start(image.size + 1);
    size_t read = 0;
    const SafeFileResult result = SAFEFILE_Read(path, start.data(), start.size(), read);
    found_size = static_cast<uint32_t>(read);
    if (result.outcome == SafeFileOutcome::Missing) {
        return Found::Missing;
    }
    if (result.outcome != SafeFileOutcome::Done) {
        image.problem = result.outcome == SafeFileOutcome::NotRegular
                            ? "it " + SAFEFILE_LeftAlone(result.kind)
                            : "it cannot be read: " + SystemReason(result.error);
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
    const std::string suffix = SAFEFILE_KeepAside(path, ".damaged", kMostDamagedNames).suffix;
    const std::string found =
        is_long ? "more than " + size + " bytes" : std::to_string(found_size) + " bytes instead of " + size;
    const std::string replacement = is_long ? "its first " + size + " bytes" : std::string("a fresh image");
    ReportOnce(std::string(image.name) + " has " + found +
               (suffix.empty() ? " and cannot be set aside"
                               : "; kept as " + std::string(image.name) + suffix + " and replaced by " + replacement));
    return !suffix.empty();
}

// The lock lives in "<name>.lock" beside the image, because the image itself is replaced by
// every write. -1 when it could not be had, and `problem` tells why; `taken` tells whether
// another program holds it.
int TakeLock(const char* name, bool& taken, std::string& problem)
{
    taken = false;
    const std::string shown = std::string(name) + ".lock";
    const std::string path = PathOf(name, ".lock");
    if (path.empty()) {
        problem = shown + ": " + std::strerror(ENAMETOOLONG);
        return -1;
    }
    if (const char* kind = SAFEFILE_OtherKind(path)) {
        problem = shown + " " + SAFEFILE_LeftAlone(kind);
        return -1;
    }
    const int fd = SAFEFILE_OpenRegular(path, O_RDWR | O_CREAT, kNewFileMode);
    if (fd < 0) {
        problem = shown + " cannot be opened: " + SystemReason();
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        taken = errno == EWOULDBLOCK;
        problem = shown + " cannot be locked: " + SystemReason();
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

// Why the image may not be replaced, by its folder's and an existing file's permissions; empty
// when it may.
std::string ReadOnlyReason(const std::string& path)
{
    if (SAFEFILE_IsReadOnly(PathOf("."))) {
        return "the folder is read-only";
    }
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && SAFEFILE_IsReadOnly(path)) {
        return "it is read-only";
    }
    return {};
}

}  // namespace

ImageOpenResult IMAGEFILE_Open(ImageFile& image)
{
    image.problem.clear();
    image.by_design = false;
    if (IMAGEMEMORY_InUse()) {
        IMAGEMEMORY_Load(image);
        image.loaded = true;
        return ImageOpenResult::InMemory;
    }
    const std::string path = PathOf(image.name);
    image.problem = path.empty() ? SystemReason(ENAMETOOLONG) : Refused(path, image.name);
    if (!image.problem.empty()) {
        return ImageOpenResult::Failed;
    }
    // The lock is taken only where the image may be written: a lock file is made nowhere else.
    const std::string read_only = ReadOnlyReason(path);
    bool taken = false;
    std::string lock_problem;
    const int lock = read_only.empty() ? TakeLock(image.name, taken, lock_problem) : -1;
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
        image.problem = "it is in use by another program";
        image.by_design = true;
        return ImageOpenResult::InMemory;
    }
    const bool wrong_size = found == Found::Short || found == Found::Long;
    image.problem = !read_only.empty() ? read_only : lock < 0 ? lock_problem : std::string();
    image.by_design = !read_only.empty();
    if (image.problem.empty() && wrong_size && !SetAside(image, path, found_size)) {
        image.problem = "the damaged file cannot be set aside";
    }
    if (!image.problem.empty()) {
        CloseLock(lock);
        return ImageOpenResult::Unwritten;
    }
    image.lock = lock;
    if (found == Found::Whole) {
        return ImageOpenResult::Owned;
    }
    // Written at once; kept in memory and owned even when the write fails, so that nothing
    // re-reads or erases it within the run.
    image.problem = ReplaceWhole(path, image.memory, image.size);
    return image.problem.empty() ? ImageOpenResult::Owned : ImageOpenResult::Unwritten;
}

ImageSaveResult IMAGEFILE_Save(ImageFile& image)
{
    if (IMAGEMEMORY_InUse()) {
        IMAGEMEMORY_Store(image);
        return ImageSaveResult::NotOwned;
    }
    if (image.lock < 0) {
        return ImageSaveResult::NotOwned;
    }
    const std::string path = PathOf(image.name);
    image.problem = path.empty() ? std::strerror(ENAMETOOLONG) : ReplaceWhole(path, image.memory, image.size);
    return image.problem.empty() ? ImageSaveResult::Written : ImageSaveResult::Failed;
}

std::optional<std::string> IMAGEFILE_KeepCopy(ImageFile& image, const char* kept_as, const char* reason)
{
    if (image.lock < 0) {
        return std::nullopt;
    }
    const std::string path = PathOf(image.name);
    const SafeFileCopy copy = path.empty() ? SafeFileCopy{{}, SystemReason(ENAMETOOLONG)}
                                           : SAFEFILE_WriteAside(path, kept_as, kNewestCopiesKept, image.memory,
                                                                 image.size, ModeToKeep(image));
    if (copy.suffix.empty()) {
        ReportOnce(std::string(image.name) + " " + reason + ", but its image cannot be kept aside: " + copy.problem);
        return std::string();
    }
    return image.name + copy.suffix;
}

void IMAGEFILE_TidyCopies(ImageFile& image, const char* kept_as)
{
    const std::string path = PathOf(image.name);
    if (image.lock >= 0 && !path.empty()) {
        SAFEFILE_TidyAside(path, kept_as, kNewestCopiesKept);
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
    image.failure_told = false;
}
