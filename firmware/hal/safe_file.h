// Whole-file reads and writes of the files a user keeps (the memory images, the settings file,
// display snapshots), on POSIX and without Qt. A write goes to a temporary file beside the
// target, is checked to its last byte and flushed, and only then renamed over the target, so a
// full disk or a file-size limit never costs the old file. A name that stands for anything but a
// regular file (a symbolic link, a FIFO, a device, a folder) is never followed or opened
// blocking.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

enum class SafeFileOutcome {
    Done,
    Missing,         // nothing has that name (reads only)
    NotRegular,      // the name stands for something else, told by `kind`
    ReadOnly,        // the file there is read-only (writes only)
    NotKeptAside,    // the file there could not be kept aside (writes only)
    TemporaryTaken,  // what stands at the temporary name cannot be removed, told by `kind` (writes only)
    Failed,          // the system refused, told by `error`
};

struct SafeFileResult {
    SafeFileOutcome outcome = SafeFileOutcome::Done;
    int error = 0;               // the errno of Failed
    const char* kind = nullptr;  // "a symbolic link", "a FIFO", ... for NotRegular and TemporaryTaken
};

// How SAFEFILE_Replace goes about it. The defaults suit a file any program may write at any time.
struct SafeFileReplacing {
    // The temporary file is "<path>.<process id>.tmp", so that two programs never share one; a
    // file that only the holder of its lock writes may use "<path>.tmp".
    bool temporary_per_process = true;
    // A name that is no regular file, or a read-only file, is refused rather than replaced. Off
    // for a file whose owner looked at it when it took it.
    bool checks_target = true;
    // The replaced file's permissions carry over; a new file gets `new_file_mode`, less the umask.
    bool keeps_permissions = true;
    mode_t new_file_mode = 0666;
    // When not empty, the old file stays under the first free name of "<path><keep_suffix>",
    // "<path><keep_suffix>.1", ... (at most `most_kept` names) and is put back when the rename fails.
    std::string keep_suffix;
    unsigned most_kept = 100;
};

// Replaces the file at `path` (or makes it) with the bytes. Unless Done, the file at `path` is as
// it was and nothing else is left behind.
SafeFileResult SAFEFILE_Replace(const std::string& path, const uint8_t* data, size_t size,
                                const SafeFileReplacing& how);
// Why the replacement of the file at `path` the way `how` goes about it failed, to follow the
// file's name: "it is read-only", "a folder stands at its temporary name <name>.tmp", or the
// system's reason.
std::string SAFEFILE_WriteProblem(const SafeFileResult& result, const std::string& path,
                                  const SafeFileReplacing& how);
// At most `capacity` bytes from the start of the regular file at `path` into `data`; `size` is how
// many were read.
SafeFileResult SAFEFILE_Read(const std::string& path, uint8_t* data, size_t capacity, size_t& size);

struct SafeFileKept {
    std::string suffix;  // where the file went: "<path><suffix>"; empty when it could not be kept
    bool moved = false;  // the file itself went there, rather than a second link to it
};
// Keeps the file at `path` under the first free name of "<path><suffix>", "<path><suffix>.1", ...
// (at most `most` names): a second link to it, or where the file system has no links, the file
// itself moved there. A name that is taken is never replaced.
SafeFileKept SAFEFILE_KeepAside(const std::string& path, const std::string& suffix, unsigned most);
struct SafeFileCopy {
    std::string suffix;   // where the copy went: "<path><suffix>"; empty when it could not be made
    std::string problem;  // why it could not be made, as SAFEFILE_WriteProblem tells it
};
// Keeps a copy of the bytes beside `path` as "<path><suffix>", "<path><suffix>.1", ..., the
// number telling the order: the new copy takes the number after the newest there, and then the
// oldest are removed until `newest_kept` are left. Numbers have at most 18 digits (a longer one
// is no copy's); only when no number above the newest copy is free are the copies renumbered
// from 0, in their order, so a copy keeps its name as long as it can. The copy is written under a
// temporary name, checked and flushed, with `mode` less the umask, and only then given its name,
// so a copy is whole or absent. Only regular files count as copies; nothing else at those names
// is removed.
SafeFileCopy SAFEFILE_WriteAside(const std::string& path, const std::string& suffix, unsigned newest_kept,
                                 const uint8_t* data, size_t size, mode_t mode);
// Clears what a copy cut short (the program killed while it kept one aside) left beside `path`:
// its temporary file, and copies beyond the newest `newest_kept`.
void SAFEFILE_TidyAside(const std::string& path, const std::string& suffix, unsigned newest_kept);

// Opens a regular file; anything else at that name, or put there since it was looked at, is not
// opened: -1 with errno set.
int SAFEFILE_OpenRegular(const std::string& path, int flags, mode_t mode = 0);
// A file or folder is read-only when this program may not write it, or when it carries no write
// permission at all: marked read-only, which holds even where the system would allow the write.
bool SAFEFILE_IsReadOnly(const std::string& path);
// What stands at `path`, a link not followed, when that is no regular file ("a symbolic link",
// "a FIFO", ...); nullptr for a regular file or nothing at all.
const char* SAFEFILE_OtherKind(const std::string& path);
// "is a symbolic link and is left alone" and the like, for a name that stands for `kind`.
std::string SAFEFILE_LeftAlone(const char* kind);
