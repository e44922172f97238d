// The controller powered from a fresh image folder, as the host powers it: brand from the
// settings, HW_SYSTEM_ON switched, one main-loop pass at a time.
#pragma once

#include <algorithm>
#include <string>

#include "core/communication/communication.h"
#include "core/datetime.h"
#include "core/scheduler.h"
#include "core/system.h"
#include "core/sysvar/sysvar.h"
#include "image_folder.h"

class PowerFixture : public ImageFolderTest {
protected:
    static constexpr uint8_t kBrand = 4;

    void SetUp() override
    {
        ImageFolderTest::SetUp();
        variable.UI_BRAND = kBrand;
    }

    void TearDown() override
    {
        Switch(0);
        COMMUNICATION_Exit();
        ImageFolderTest::TearDown();
    }

    static void Switch(uint8_t on)
    {
        variable.HW_SYSTEM_ON = on;
        SYSTEM_MainLoopPass();
    }

    static int CountReports(const std::vector<std::string>& reports, const std::string& line)
    {
        return static_cast<int>(std::count(reports.begin(), reports.end(), line));
    }
};
