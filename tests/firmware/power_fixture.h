// The controller powered from a fresh image folder, as the host powers it: brand from the
// settings, HW_SYSTEM_ON switched, one main-loop pass at a time.
#pragma once

#include <string>

#include "core/communication/communication.h"
#include "core/datetime.h"
#include "core/rti.h"
#include "core/scheduler.h"
#include "core/system.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/sysvar.h"
#include "image_folder.h"
#include "pc_clock.h"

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

    // Powered up at the PC clock's time, then a configuration chosen and stored: the next pass
    // starts its tasks.
    static void PowerUpConfigured(const HAL_ClockReading& clock, uint8_t configuration)
    {
        SetPcClock(clock);
        Switch(1);
        variable.CONFIGURATION = configuration;
        variable.SETUP_COMPLETED = 1;
        SYSVAR_Save(ID_CONFIGURATION);
        SYSVAR_Save(ID_SETUP_COMPLETED);
    }

    // Off, the images written to their files, and on again from them at the PC clock's time.
    static void PowerCycle(const HAL_ClockReading& clock)
    {
        Switch(0);
        EXTEEPROM_Close();
        SetPcClock(clock);
        Switch(1);
    }

    // Controller time at the highest time factor, one main-loop pass per tick, until the clock
    // shows the date and time; false if it never does within a year.
    static bool RunUntil(Date date, TimeOfDay time)
    {
        constexpr uint32_t kHighestTimeFactor = 60;
        constexpr uint32_t kYearOfTicks = 366 * 24 * 3600;
        RTI_tick_period = RTI_TICK_MILLISECONDS * kHighestTimeFactor;
        for (uint32_t tick = 0; tick < kYearOfTicks; ++tick) {
            if (DATETIME_date.year == date.year && DATETIME_date.month == date.month && DATETIME_date.day == date.day &&
                DATETIME_time == time) {
                return true;
            }
            RTI_Dispatch();
            SYSTEM_MainLoopPass();
        }
        return false;
    }
};
