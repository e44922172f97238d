// Image files of the emulated memories: read whole, written whole through a temporary file and
// a rename (an interrupted write never leaves a damaged image), and locked so that a second
// program in the same folder never overwrites them.
#pragma once

#include <cstdint>

struct ImageFile {
    const char* name;         // file name in the image folder (HAL_ImagePath)
    uint8_t* memory;          // the memory image
    uint32_t size;            // its size, which is also the file's
    int lock = -1;            // the lock while this program owns the file
    bool loaded = false;      // memory holds the image of the current open cycle
};

enum class ImageOpenResult {
    Owned,     // loaded (or created fresh) and locked: written back on save
    InMemory,  // another program holds it: loaded as it stands, never written back
    Unwritten, // created fresh in memory but its file could not be written: owned, written on save
    Failed,    // could not be read: memory unchanged
};

// Locks and loads the file. A missing file is created filled with 0xFF. A file of the wrong
// size is reported, kept aside as "<name>.damaged" (".damaged.1", ".damaged.2", ... when that
// is taken) and replaced by a fresh one; it is never half-read. Sets `loaded` unless the result is Failed.
ImageOpenResult IMAGEFILE_Open(ImageFile& image);
// Writes the memory image back if this program owns the file; false on a failed write.
bool IMAGEFILE_Save(const ImageFile& image);
// Gives the lock up and forgets the open cycle.
void IMAGEFILE_Release(ImageFile& image);
