// Whole-file reads and writes through a temporary file, never through a link.
#include "hal/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Every open of an existing name: never through a symbolic link, never waiting on a FIFO.
constexpr int kSafeOpen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kPermissions = 07777;

struct FileKind {
    mode_t type;
    const char* words;
};
constexpr FileKind kKinds[] = {
    {S_IFLNK, "a symbolic link"}, {S_IFIFO, "a FIFO"}, {S_IFCHR, "a device"},
    {S_IFBLK, "a device"},        {S_IFDIR, "a folder"}, {S_IFSOCK, "a socket"},
};

// What the mode stands for unless it is a regular file; nullptr for a regular file.
const char* KindOf(mode_t mode)
{
    if (S_ISREG(mode)) {
        return nullptr;
    }
    for (const FileKind& candidate : kKinds) {
        if ((mode & S_IFMT) == candidate.type) {
            return candidate.words;
        }
    }
    return "not a regular file";
}

SafeFileResult Failure(int error)
{
    return {SafeFileOutcome::Failed, error, nullptr};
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

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            errno = n == 0 ? EIO : errno;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReadUpTo(int fd, uint8_t* data, size_t capacity, size_t& size)
{
    while (size < capacity) {
        const ssize_t n = ::read(fd, data + size, capacity - size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        size += static_cast<size_t>(n);
    }
    return true;
}

// Creates the file with the bytes, flushed, with `permissions` where given, else `mode` less the
// umask; never over an existing name of any kind, which fails with EEXIST. Nothing is left
// behind when any step fails, and errno tells why.
bool WriteNew(const std::string& path, const uint8_t* data, size_t size, mode_t mode,
              const mode_t* permissions)
{
    IgnoreFileSizeSignal();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | kSafeOpen, mode);
    if (fd < 0) {
        return false;
    }
    bool written = (!permissions || ::fchmod(fd, *permissions) == 0) && WriteAll(fd, data, size) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(path.c_str());
        errno = error;
    }
    return written;
}

// The n-th name of a kept file: "<suffix>", then "<suffix>.1", "<suffix>.2", ...
std::string NumberedSuffix(const std::string& suffix, unsigned long long n)
{
    return n == 0 ? suffix : suffix + "." + std::to_string(n);
}

// Puts something at the first free name of the numbered suffixes from `first` on, trying at
// most `most` of them, with `place`, which fails with EEXIST on a name that is taken, so an
// earlier kept file is never lost. The suffix used, or empty when none could be.
template <class Place>
std::string PlaceAtFirstFreeName(const std::string& path, const std::string& suffix, unsigned long long first,
                                 unsigned most, Place place)
{
    for (unsigned long long n = first; n < first + most; ++n) {
        const std::string candidate = NumberedSuffix(suffix, n);
        if (place(path + candidate)) {
            return candidate;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

// A second name for the file; where the file system has no hard links, the file moves there.
bool LinkOrMove(const std::string& from, const std::string& to, bool& moved)
{
    moved = false;
    if (::link(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    moved = errno != EEXIST &&
            ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
    return moved;
}

void PutBack(const std::string& path, const SafeFileKept& kept)
{
    const std::string name = path + kept.suffix;
    if (kept.moved) {
        ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
    } else {
        ::unlink(name.c_str());
    }
}

std::string FileNameOf(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

std::string TemporaryOf(const std::string& path, bool per_process)
{
    return per_process ? path + "." + std::to_string(::getpid()) + ".tmp" : path + ".tmp";
}

// A failed write of the temporary file; when a name there could not be removed, what it is.
SafeFileResult TemporaryFailure(const std::string& temporary, int error)
{
    struct stat taken {};
    if (error != EEXIST || ::lstat(temporary.c_str(), &taken) != 0) {
        return Failure(error);
    }
    const char* kind = KindOf(taken.st_mode);
    return {SafeFileOutcome::TemporaryTaken, 0, kind != nullptr ? kind : "a file"};
}

// Why a write through `temporary` failed, to follow the file's name: what stands at the temporary
// name and cannot be removed, or the system's reason.
std::string TemporaryProblem(const SafeFileResult& result, const std::string& temporary)
{
    return result.outcome == SafeFileOutcome::TemporaryTaken
               ? std::string(result.kind) + " stands at its temporary name " + FileNameOf(temporary)
               : std::strerror(result.error);
}

// Where a copy kept aside is written before it is given its name.
std::string CopyTemporaryOf(const std::string& path, const std::string& suffix)
{
    return path + suffix + ".tmp";
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// A name kept beside a file, by its number ("<suffix>" being 0); only a regular file is one of the
// copies, but any name counts when the next number is chosen.
struct KeptCopy {
    unsigned long long number;
    bool regular;
};

// Longer numbers are no copy's, so the next number never overflows.
constexpr size_t kMostCopyDigits = 18;
constexpr unsigned long long kLargestCopyNumber = 999'999'999'999'999'999ULL;
// Names tried for a new copy, from the number after the newest, should others appear meanwhile.
constexpr unsigned kCopyNamesTried = 100;

// The number of `name` as one of the kept names of `stem` ("<file><suffix>"): the stem alone
// is 0, "<stem>.<n>" is n, written without leading zeros; false for any other name.
bool CopyNumber(const std::string& name, const std::string& stem, unsigned long long& number)
{
    if (name.size() < stem.size() || name.compare(0, stem.size(), stem) != 0) {
        return false;
    }
    const std::string rest = name.substr(stem.size());
    if (rest.empty()) {
        number = 0;
        return true;
    }
    const std::string digits = rest.substr(1);
    const bool canonical = rest[0] == '.' && !digits.empty() && digits.size() <= kMostCopyDigits &&
                           digits[0] != '0' &&
                           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (canonical) {
        number = std::strtoull(digits.c_str(), nullptr, 10);
    }
    return canonical;
}

// The names kept for `path` with `suffix`, oldest first.
std::vector<KeptCopy> CopiesOf(const std::string& path, const std::string& suffix)
{
    std::vector<KeptCopy> copies;
    DIR* folder = ::opendir(FolderOf(path).c_str());
    if (folder == nullptr) {
        return copies;
    }
    const std::string stem = FileNameOf(path) + suffix;
    while (const dirent* entry = ::readdir(folder)) {
        unsigned long long number = 0;
        if (CopyNumber(entry->d_name, stem, number)) {
            struct stat status {};
            const bool regular = ::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                                 S_ISREG(status.st_mode);
            copies.push_back({number, regular});
        }
    }
    ::closedir(folder);
    std::sort(copies.begin(), copies.end(),
              [](const KeptCopy& a, const KeptCopy& b) { return a.number < b.number; });
    return copies;
}

// The number after the largest of the names, or of the copies only.
unsigned long long NumberAfter(const std::vector<KeptCopy>& names, bool copies_only)
{
    const auto largest =
        std::find_if(names.rbegin(), names.rend(), [&](const KeptCopy& name) { return name.regular || !copies_only; });
    return largest == names.rend() ? 0 : largest->number + 1;
}

// Gives the copies the first free numbers from 0 up, in their order, so that a new copy has
// room above the newest: names put there by hand may take the largest number. A copy never
// moves over another name, nor above its own number.
void Renumber(const std::string& path, const std::string& suffix, const std::vector<KeptCopy>& copies)
{
    unsigned long long number = 0;
    for (const KeptCopy& copy : copies) {
        if (!copy.regular) {
            continue;
        }
        const std::string from = path + NumberedSuffix(suffix, copy.number);
        for (; number < copy.number; ++number) {
            const std::string to = path + NumberedSuffix(suffix, number);
            if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
                break;
            }
            if (errno != EEXIST) {
                return;
            }
        }
        ++number;
    }
}

// Whether a number from the one after the newest copy up to the largest is free: every name
// above the newest copy is no copy's.
bool RoomAboveNewestCopy(const std::vector<KeptCopy>& names)
{
    const unsigned long long next = NumberAfter(names, true);
    const auto taken = static_cast<unsigned long long>(
        std::count_if(names.begin(), names.end(), [next](const KeptCopy& name) { return name.number >= next; }));
    return next <= kLargestCopyNumber && taken <= kLargestCopyNumber - next;
}

// The number for a new copy: the one after every name there, or where a name that is no copy
// holds the largest number, the one after the newest copy (taken names are passed over when it
// is placed). Only when no number above the newest copy is free are the copies renumbered, so
// that a copy keeps the name it was given as long as it can.
unsigned long long NumberForNewCopy(const std::string& path, const std::string& suffix)
{
    std::vector<KeptCopy> names = CopiesOf(path, suffix);
    const unsigned long long after_all = NumberAfter(names, false);
    if (after_all <= kLargestCopyNumber) {
        return after_all;
    }
    if (!RoomAboveNewestCopy(names)) {
        Renumber(path, suffix, names);
        names = CopiesOf(path, suffix);
    }
    return NumberAfter(names, true);
}

// Removes the oldest copies until `newest_kept` are left.
void RemoveOldest(const std::string& path, const std::string& suffix, const std::vector<KeptCopy>& copies,
                  unsigned newest_kept)
{
    size_t left = static_cast<size_t>(
        std::count_if(copies.begin(), copies.end(), [](const KeptCopy& copy) { return copy.regular; }));
    for (const KeptCopy& copy : copies) {
        if (left <= newest_kept) {
            break;
        }
        if (copy.regular) {
            ::unlink((path + NumberedSuffix(suffix, copy.number)).c_str());
            --left;
        }
    }
}

}  // namespace

SafeFileResult SAFEFILE_Replace(const std::string& path, const uint8_t* data, size_t size,
                                const SafeFileReplacing& how)
{
    struct stat old {};
    const bool exists = ::lstat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return Failure(errno);
    }
    if (exists && how.checks_target) {
        if (const char* kind = KindOf(old.st_mode)) {
            return {SafeFileOutcome::NotRegular, 0, kind};
        }
        if (SAFEFILE_IsReadOnly(path)) {
            return {SafeFileOutcome::ReadOnly, 0, nullptr};
        }
    }
    // Whatever stands at the temporary name from an earlier run is removed, never written through.
    const std::string temporary = TemporaryOf(path, how.temporary_per_process);
    ::unlink(temporary.c_str());
    const mode_t old_permissions = old.st_mode & kPermissions;
    const mode_t* permissions = exists && how.keeps_permissions ? &old_permissions : nullptr;
    if (!WriteNew(temporary, data, size, how.new_file_mode, permissions)) {
        return TemporaryFailure(temporary, errno);
    }
    SafeFileKept kept;
    if (exists && !how.keep_suffix.empty()) {
        kept = SAFEFILE_KeepAside(path, how.keep_suffix, how.most_kept);
        if (kept.suffix.empty()) {
            ::unlink(temporary.c_str());
            return {SafeFileOutcome::NotKeptAside, 0, nullptr};
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        if (!kept.suffix.empty()) {
            PutBack(path, kept);
        }
        ::unlink(temporary.c_str());
        return Failure(error);
    }
    return {};
}

std::string SAFEFILE_WriteProblem(const SafeFileResult& result, const std::string& path,
                                  const SafeFileReplacing& how)
{
    switch (result.outcome) {
    case SafeFileOutcome::NotRegular:
        return "it " + SAFEFILE_LeftAlone(result.kind);
    case SafeFileOutcome::ReadOnly:
        return "it is read-only";
    case SafeFileOutcome::NotKeptAside:
        return "the file there could not be kept aside";
    default:
        return TemporaryProblem(result, TemporaryOf(path, how.temporary_per_process));
    }
}

SafeFileResult SAFEFILE_Read(const std::string& path, uint8_t* data, size_t capacity, size_t& size)
{
    size = 0;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
        if (const char* kind = KindOf(status.st_mode)) {
            return {SafeFileOutcome::NotRegular, 0, kind};
        }
    } else if (errno == ENOENT) {
        return {SafeFileOutcome::Missing, 0, nullptr};
    }
    const int fd = SAFEFILE_OpenRegular(path, O_RDONLY);
    if (fd < 0) {
        return Failure(errno);
    }
    const bool read = ReadUpTo(fd, data, capacity, size);
    const int error = errno;
    ::close(fd);
    return read ? SafeFileResult{} : Failure(error);
}

SafeFileKept SAFEFILE_KeepAside(const std::string& path, const std::string& suffix, unsigned most)
{
    SafeFileKept kept;
    kept.suffix = PlaceAtFirstFreeName(path, suffix, 0, most,
                                       [&](const std::string& name) { return LinkOrMove(path, name, kept.moved); });
    return kept;
}

SafeFileCopy SAFEFILE_WriteAside(const std::string& path, const std::string& suffix, unsigned newest_kept,
                                 const uint8_t* data, size_t size, mode_t mode)
{
    // A temporary copy left by an earlier run that was cut short is removed, never written through.
    const std::string temporary = CopyTemporaryOf(path, suffix);
    ::unlink(temporary.c_str());
    SafeFileCopy copy;
    if (!WriteNew(temporary, data, size, mode, nullptr)) {
        copy.problem = TemporaryProblem(TemporaryFailure(temporary, errno), temporary);
        return copy;
    }
    const unsigned long long next = NumberForNewCopy(path, suffix);
    if (next > kLargestCopyNumber) {
        errno = EOVERFLOW;  // the copies could not be renumbered
    } else {
        // Never a number too long to be counted as a copy's.
        const auto tried =
            static_cast<unsigned>(std::min<unsigned long long>(kCopyNamesTried, kLargestCopyNumber - next + 1));
        copy.suffix = PlaceAtFirstFreeName(path, suffix, next, tried, [&](const std::string& name) {
            bool moved = false;
            return LinkOrMove(temporary, name, moved);
        });
    }
    if (copy.suffix.empty()) {
        copy.problem = std::strerror(errno);
    }
    ::unlink(temporary.c_str());
    if (!copy.suffix.empty()) {
        RemoveOldest(path, suffix, CopiesOf(path, suffix), newest_kept);
    }
    return copy;
}

void SAFEFILE_TidyAside(const std::string& path, const std::string& suffix, unsigned newest_kept)
{
    ::unlink(CopyTemporaryOf(path, suffix).c_str());
    RemoveOldest(path, suffix, CopiesOf(path, suffix), newest_kept);
}

int SAFEFILE_OpenRegular(const std::string& path, int flags, mode_t mode)
{
    const int fd = ::open(path.c_str(), flags | kSafeOpen, mode);
    struct stat opened {};
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool SAFEFILE_IsReadOnly(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) != 0 || (status.st_mode & kAnyWrite) == 0 ||
           ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

const char* SAFEFILE_OtherKind(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? KindOf(status.st_mode) : nullptr;
}

std::string SAFEFILE_LeftAlone(const char* kind)
{
    return std::string("is ") + kind + " and is left alone";
}
