// The EEPROM images a check run works on. The checks write the images as they please (they
// store other brands' settings, restart the controller, write and read the files again), so a
// run never works on the user's image files: for its length the images are held in memory only,
// and no file is read, locked, created or written, in the working folder or anywhere else. The
// user's folder is left as it was and nothing is left behind, even when the run is cut short.
#pragma once

// What the run's images start as.
enum class StartingImages {
    Fresh,    // erased, as in an empty folder: the first power-up makes them
    AsLoaded, // copies of the images as they stand in memory, closed and written back
};

class CheckRunImages {
public:
    // From now on the images are held in memory, starting as `start` says. Take copies while the
    // images are closed and written back (after the start-up's power cycle), so that memory and
    // files agree.
    explicit CheckRunImages(StartingImages start);
    // Forgets the images of the run; the image folder holds the images again, and the next
    // power-up reads them.
    ~CheckRunImages();

    CheckRunImages(const CheckRunImages&) = delete;
    CheckRunImages& operator=(const CheckRunImages&) = delete;
};
