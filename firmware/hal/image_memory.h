// Images held in memory in place of the image folder, for a run that must leave every file
// alone (a check run): while they are in use an image opens from memory (erased the first time)
// and saves to memory, and no file is read, locked, created or written. Nothing outlives the
// run, however it ends.
#pragma once

#include "hal/image_file.h"

// From now on the images live in memory; none is held yet.
void IMAGEMEMORY_Begin();
// Forgets the images held in memory; the image folder holds the images again.
void IMAGEMEMORY_End();
bool IMAGEMEMORY_InUse();
// Copies the image held in memory under the image's name into its memory image, or erases the
// memory image when none is held yet.
void IMAGEMEMORY_Load(const ImageFile& image);
// Holds the memory image as it stands, for the next load.
void IMAGEMEMORY_Store(const ImageFile& image);
