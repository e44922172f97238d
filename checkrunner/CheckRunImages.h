// The EEPROM images a check run works on. The checks write the images as they please (they
// store other brands' settings, restart the controller, write and read the files again), so a
// run never works on the user's images: for its length the image folder is a fresh temporary
// folder holding copies of the images, removed with all in it at the end. The user's folder is
// left as it was, whatever the checks do and even when the run is cut short.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CheckRunImages {
public:
    // Copies the images as they stand in memory into the run's folder and makes it the image
    // folder. Take it while the images are closed and written back (after the start-up's power
    // cycle), so that memory and files agree. Where no folder can be made, that is reported and
    // the run works on the user's folder, whose images are put back at the end.
    CheckRunImages();
    // Forgets the images of the run unwritten and removes its folder; the user's folder is the
    // image folder again, and the next power-up reads its images.
    ~CheckRunImages();

    CheckRunImages(const CheckRunImages&) = delete;
    CheckRunImages& operator=(const CheckRunImages&) = delete;

private:
    void WriteKeptImages() const;

    std::string userFolder;
    std::string runFolder;
    std::vector<uint8_t> bank1;
    std::vector<uint8_t> bank2;
    std::vector<uint8_t> boardImage;
};
