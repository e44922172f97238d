// The controller's EEPROM images kept aside over a check run, so that the checks, which write
// the images as they please, never cost a user the alert history, statistics or settings.
#pragma once

#include <cstdint>
#include <vector>

class ImageBackup {
public:
    // Copies the images as they stand in memory. Take it while the images are closed and
    // written back (after the start-up's power cycle), so that memory and files agree.
    static ImageBackup Take();

    // Puts the kept images back in memory and writes them to their files through the usual
    // locked, whole-file write: an image that another program holds is left to it. The images
    // are closed afterwards, so the next power-up loads them from their files.
    void Restore() const;

private:
    std::vector<uint8_t> bank1;
    std::vector<uint8_t> bank2;
    std::vector<uint8_t> boardImage;
};
