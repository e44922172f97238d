// Test fixture for the image files: the firmware reset, a fresh temporary image folder, the
// firmware's reports captured, and the emulated memories closed again afterwards.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../firmware_reset.h"
#include "../temp_folder.h"
#include "core/sysvar/exteeprom.h"
#include "hal/hal.h"

// The names in the folder other than the images and their locks (copies kept aside), sorted.
inline std::vector<std::string> KeptCopies(const std::filesystem::path& folder)
{
    const std::vector<std::string> own = {"EEPROM1.img", "EEPROM2.img", "EEPROMIOB2741.img"};
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::string image = name.ends_with(".lock") ? name.substr(0, name.size() - 5) : name;
        if (std::find(own.begin(), own.end(), image) == own.end()) {
            kept.push_back(name);
        }
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

class ImageFolderTest : public FirmwareTest {
protected:
    void SetUp() override
    {
        FirmwareTest::SetUp();
        ASSERT_FALSE(temp.path.empty());
        folder = temp.path;
        ASSERT_TRUE(HAL_SetImageDirectory(folder.c_str()));
    }

    void TearDown() override
    {
        EXTEEPROM_Close();
        FirmwareTest::TearDown();
    }

    std::filesystem::path Path(const std::string& name) const { return folder / name; }

    // A fresh sub-folder as the image folder, for a case of its own: what an open finds about a
    // file is told once per folder.
    void UseSubFolder(const std::string& name)
    {
        folder = temp.path / name;
        std::filesystem::create_directory(folder);
        ASSERT_TRUE(HAL_SetImageDirectory(folder.c_str()));
    }

    TempFolder temp{"orvo-images"};
    std::filesystem::path folder;
};
