// Image files of the emulated memories: read whole, written whole through a temporary file and
// a rename (an interrupted write never leaves a damaged image) keeping the file's permissions,
// and locked so that a second program in the same folder never overwrites them. Names in the
// folder that are not regular files (symbolic links, FIFOs, devices) are never followed or
// opened blocking.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct ImageFile {
    const char* name;           // file name in the image folder (HAL_ImagePath)
    uint8_t* memory;            // the memory image
    uint32_t size;              // its size, which is also the file's
    int lock = -1;              // the lock while this program owns the file
    bool loaded = false;        // memory holds the image of the current open cycle
    // Why the file does not take the memory image: after an open that could not read it or may
    // not write it, or a save that failed; empty once the file is this program's and written.
    std::string problem{};
    bool by_design = false;     // `problem` is how the program is meant to work: the file is another
                                // program's, or it is read-only
    bool failure_told = false;  // a failed write of this open cycle was reported, and none succeeded since
};

enum class ImageOpenResult {
    Owned,     // loaded (or created fresh) and locked: written back on save
    InMemory,  // another program holds it, or the images are held in memory (image_memory.h):
               // loaded as it stands, never written to its file
    Unwritten, // loaded, but its file cannot be written (`problem` says why): a fresh image whose
               // first write failed stays owned and is written on save; a read-only file or folder
               // never is
    Failed,    // could not be read: memory unchanged
};

enum class ImageSaveResult {
    Written,
    NotOwned,  // not this program's to write
    Failed,    // `problem` says why; the file is as it was
};

// Locks and loads the file. A missing file is created filled with 0xFF, with the mode 0666 less
// the umask. A file of the wrong size is reported and kept aside as "<name>.damaged"
// (".damaged.1", ".damaged.2", ... when that is taken): a short one is replaced by a fresh
// image, a long one by its first bytes. A name that is not a regular file is reported and left
// alone. Each of these reports is made once per image folder and program run. While the images
// are held in memory, loads from there and touches no file. Sets `loaded` unless Failed, and
// `problem` (empty for Owned, and while the images are held in memory).
ImageOpenResult IMAGEFILE_Open(ImageFile& image);
// Writes the memory image back if this program owns the file; while the images are held in
// memory, into memory (NotOwned: no file is written).
ImageSaveResult IMAGEFILE_Save(ImageFile& image);
// Before the memory image of an owned file is replaced for `reason`: keeps a copy of it aside
// as "<name><kept_as>" (then "<name><kept_as>.1", ...), the name telling why, as private as the
// image file; of the copies for one reason the newest five are kept, the oldest removed. The
// start-up that replaces the image does so by design, so a kept copy is not reported as a
// message; when none can be made, that is reported once per image and cause, and the image is
// saved all the same. The kept copy's file name, "" when none could be made; none when the file
// is not this program's to write.
std::optional<std::string> IMAGEFILE_KeepCopy(ImageFile& image, const char* kept_as, const char* reason);
// Clears what a copy for `kept_as` that was cut short left beside an owned file (its temporary
// file, a copy beyond the newest five).
void IMAGEFILE_TidyCopies(ImageFile& image, const char* kept_as);
// Whether `text`, a report about an image in the image folder, is told for the first time in
// this program run (and from now on it is not).
bool IMAGEFILE_IsNewReport(const std::string& text);
// Gives the lock up and forgets the open cycle and its failed writes; `problem` stays, telling
// what the cycle left unsaved.
void IMAGEFILE_Release(ImageFile& image);
