// The check run's images in a folder of their own.
#include "CheckRunImages.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "firmware.h"

namespace {

template <size_t Size>
std::vector<uint8_t> Copy(const uint8_t (&memory)[Size])
{
    return {std::begin(memory), std::end(memory)};
}

template <size_t Size>
void Put(const std::vector<uint8_t>& kept, uint8_t (&memory)[Size])
{
    std::copy(kept.begin(), kept.end(), memory);
}

// A fresh folder only this user can reach, made the image folder; empty, and the reason
// reported, when there can be none.
std::string EnterRunFolder()
{
    std::error_code error;
    std::string folder = (std::filesystem::temp_directory_path(error) / "orvo-check-run-XXXXXX").string();
    if (!error && mkdtemp(folder.data()) == nullptr) {
        error = std::error_code(errno, std::generic_category());
    }
    if (!error && !HAL_SetImageDirectory(folder.c_str())) {
        ::rmdir(folder.c_str());
        error = std::make_error_code(std::errc::filename_too_long);
    }
    if (!error) {
        return folder;
    }
    const std::string reason = "No folder for the check run's images (" + error.message() +
                               "); the run uses the working folder's images and puts them back";
    FW_MESSAGE(reason.c_str());
    return {};
}

}  // namespace

CheckRunImages::CheckRunImages()
    : userFolder(HAL_ImageDirectory()),
      runFolder(EnterRunFolder()),
      bank1(Copy(EXTEEPROM_buffer1)),
      bank2(Copy(EXTEEPROM_buffer2)),
      boardImage(Copy(EXTEEPROM_IOB2741_buffer))
{
    if (!runFolder.empty()) {
        WriteKeptImages();
    }
}

CheckRunImages::~CheckRunImages()
{
    if (runFolder.empty()) {
        WriteKeptImages();
        return;
    }
    EXTEEPROM_Discard();
    HAL_SetImageDirectory(userFolder.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(runFolder, ignored);
}

// Opening takes the locks of the images (creating the files where they are missing); what is
// loaded then is replaced by the kept images before they are written.
void CheckRunImages::WriteKeptImages() const
{
    EXTEEPROM_Open();
    Put(bank1, EXTEEPROM_buffer1);
    Put(bank2, EXTEEPROM_buffer2);
    Put(boardImage, EXTEEPROM_IOB2741_buffer);
    EXTEEPROM_Close();
}
