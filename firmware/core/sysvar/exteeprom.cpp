// EEPROM emulation: the memory images, their range checks, and their image files.
#include "core/sysvar/exteeprom.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "hal/hal.h"
#include "hal/image_file.h"

uint8_t EXTEEPROM_buffer1[EXTEEPROM_SIZE];
uint8_t EXTEEPROM_buffer2[EXTEEPROM_SIZE];
uint8_t EXTEEPROM_IOB2741_buffer[EXTEEPROM_IOB2741_SIZE];

namespace {

ImageFile images[] = {
    {"EEPROM1.img", EXTEEPROM_buffer1, EXTEEPROM_SIZE},
    {"EEPROM2.img", EXTEEPROM_buffer2, EXTEEPROM_SIZE},
    {"EEPROMIOB2741.img", EXTEEPROM_IOB2741_buffer, EXTEEPROM_IOB2741_SIZE},
};

// The name a copy of the settings kept aside carries, by why they were replaced.
constexpr const char* kKeptAs[] = {".other-brand", ".other-layout"};

const char* KeptAs(SettingsReplaced why)
{
    return kKeptAs[static_cast<size_t>(why)];
}

uint8_t* Bank(uint8_t bank)
{
    switch (bank) {
    case 1:
        return EXTEEPROM_buffer1;
    case 2:
        return EXTEEPROM_buffer2;
    default:
        return nullptr;
    }
}

// A memory's range check, with the conditions it reports.
struct Region {
    uint16_t size;
    const char* address_check;
    const char* end_check;
};
constexpr Region kBank = {EXTEEPROM_SIZE, "addr < EXTEEPROM_SIZE", "addr + length <= EXTEEPROM_SIZE"};
constexpr Region kBoardImage = {EXTEEPROM_IOB2741_SIZE, "addr < EXTEEPROM_IOB2741_SIZE",
                                "addr + length <= EXTEEPROM_IOB2741_SIZE"};

bool InRegion(const Region& region, uint16_t addr, uint16_t length)
{
    if (addr >= region.size) {
        HAL_ReportAssert(region.address_check, __FILE__, __LINE__);
        return false;
    }
    if (addr + length > region.size) {
        HAL_ReportAssert(region.end_check, __FILE__, __LINE__);
        return false;
    }
    return true;
}

// A write that failed is told with its cause, once per image, cause and program run: the file
// is found so again at every power-up and power-down. The first write that succeeds after a
// told failure says so.
void ReportUnwritten(ImageFile& image)
{
    const std::string text = "Can't write to " + std::string(image.name) + ": " + image.problem;
    if (IMAGEFILE_IsNewReport(text)) {
        FW_MESSAGE(text.c_str());
        image.failure_told = true;
    }
}

void ReportWritten(ImageFile& image)
{
    if (image.failure_told) {
        FW_MESSAGE((std::string(image.name) + " is written now").c_str());
        image.failure_told = false;
    }
}

// An open that could not read the file says so once; one that cannot write it, as a save does.
void ReportOpen(ImageFile& image, ImageOpenResult result)
{
    if (result == ImageOpenResult::Unwritten) {
        ReportUnwritten(image);
        return;
    }
    const std::string text = "Can't read from " + std::string(image.name);
    if (result == ImageOpenResult::Failed && IMAGEFILE_IsNewReport(text)) {
        FW_MESSAGE(text.c_str());
    }
}

}  // namespace

// Opening the settings' image also clears what a copy of it cut short left beside it.
void EXTEEPROM_Open()
{
    ImageFile& settings = images[0];
    const bool settings_opened = !settings.loaded;
    for (ImageFile& image : images) {
        if (!image.loaded) {
            ReportOpen(image, IMAGEFILE_Open(image));
        }
    }
    if (settings_opened) {
        for (const char* kept_as : kKeptAs) {
            IMAGEFILE_TidyCopies(settings, kept_as);
        }
    }
}

void EXTEEPROM_Close()
{
    for (ImageFile& image : images) {
        if (!image.loaded) {
            continue;
        }
        switch (IMAGEFILE_Save(image)) {
        case ImageSaveResult::Failed:
            // Kept open: the next open must not read the old file over the unsaved image, and
            // the next close tries again.
            ReportUnwritten(image);
            continue;
        case ImageSaveResult::Written:
            ReportWritten(image);
            break;
        case ImageSaveResult::NotOwned:
            break;
        }
        IMAGEFILE_Release(image);
    }
}

void EXTEEPROM_Discard()
{
    for (ImageFile& image : images) {
        IMAGEFILE_Release(image);
        image.problem.clear();
    }
}

bool EXTEEPROM_IsOpen()
{
    return images[0].loaded;
}

std::vector<UnsavedImage> EXTEEPROM_Unsaved()
{
    std::vector<UnsavedImage> unsaved;
    for (const ImageFile& image : images) {
        if (!image.problem.empty()) {
            unsaved.push_back({std::string(image.name) + " is not saved: " + image.problem, !image.by_design});
        }
    }
    return unsaved;
}

void EXTEEPROM_KeepSettingsAside(SettingsReplaced why)
{
    ImageFile& bank1 = images[0];
    const bool erased =
        std::all_of(bank1.memory, bank1.memory + bank1.size, [](uint8_t byte) { return byte == 0xFF; });
    if (erased) {
        return;
    }
    if (const std::optional<std::string> kept = IMAGEFILE_KeepCopy(bank1, KeptAs(why), "gets the factory settings")) {
        HAL_ReportSettingsReplaced(why, kept->c_str());
    }
}

void EXTEEPROM_Read(uint8_t bank, uint16_t addr, void* buffer, uint16_t length)
{
    uint8_t* memory = Bank(bank);
    if (memory != nullptr && InRegion(kBank, addr, length)) {
        std::memcpy(buffer, memory + addr, length);
    }
}

void EXTEEPROM_Write(uint8_t bank, uint16_t addr, const void* data, uint16_t length)
{
    uint8_t* memory = Bank(bank);
    if (memory != nullptr && InRegion(kBank, addr, length)) {
        std::memcpy(memory + addr, data, length);
    }
}

void EXTEEPROM_WriteBoth(uint16_t addr, const void* data, uint8_t length)
{
    EXTEEPROM_Write(1, addr, data, length);
    EXTEEPROM_Write(2, addr, data, length);
}

bool EXTEEPROM_IOB2741_Read(uint16_t addr, void* buffer, uint16_t length)
{
    if (!InRegion(kBoardImage, addr, length)) {
        return false;
    }
    std::memcpy(buffer, EXTEEPROM_IOB2741_buffer + addr, length);
    return true;
}

bool EXTEEPROM_IOB2741_Write(uint16_t addr, const void* data, uint16_t length)
{
    if (!InRegion(kBoardImage, addr, length)) {
        return false;
    }
    std::memcpy(EXTEEPROM_IOB2741_buffer + addr, data, length);
    return true;
}
