// Test fixture for the image files: a fresh temporary image folder, the firmware's assertion
// and message reports captured, and the emulated memories closed again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../temp_folder.h"
#include "core/sysvar/exteeprom.h"
#include "hal/hal.h"

class ImageFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(temp.path.empty());
        folder = temp.path;
        ASSERT_TRUE(HAL_SetImageDirectory(folder.c_str()));
        reports().clear();
        HAL_Services services{};
        services.report_assert = [](const char* condition, const char*, int) {
            reports().push_back(std::string("assert ") + condition);
        };
        services.report_message = [](const char* text, const char*, int) {
            reports().push_back(std::string("message ") + text);
        };
        HAL_Install(services);
    }

    void TearDown() override
    {
        EXTEEPROM_Close();
        HAL_Reset();
    }

    std::filesystem::path Path(const std::string& name) const { return folder / name; }

    // What the firmware reported since the last call, "assert <condition>" or "message <text>".
    static std::vector<std::string> TakeReports()
    {
        std::vector<std::string> taken;
        taken.swap(reports());
        return taken;
    }

    static std::vector<std::string>& reports()
    {
        static std::vector<std::string> lines;
        return lines;
    }

    TempFolder temp{"orvo-images"};
    std::filesystem::path folder;
};
