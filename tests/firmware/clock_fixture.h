// A fixture for the clock and its tick-driven services: a reset firmware, a fixed PC clock and a
// clock read from it.
#pragma once

#include "../firmware_reset.h"
#include "core/datetime.h"
#include "core/rti.h"
#include "core/sysvar/sysvar.h"
#include "hal/hal.h"
#include "pc_clock.h"

class ClockFixture : public FirmwareTest {
protected:
    void SetUp() override
    {
        FirmwareTest::SetUp();
        StartClockAt({2009, 5, 25, 1, 12, 0, 0});
    }

    // Powers the clock up on a PC clock reading the given local time.
    static void StartClockAt(const HAL_ClockReading& reading)
    {
        SetPcClock(reading);
        variable.DATE_DST_ENABLED = 0;
        DATETIME_Init();
        TakeReports();
    }

    static void SetClock(Date date, TimeOfDay time)
    {
        DATETIME_SetDate(&date);
        DATETIME_SetTime(&time);
    }

    // Runs the millisecond tick until one more controller second is pending, then applies it.
    static void RunOneSecond()
    {
        const uint8_t pending = DATETIME_pending_seconds;
        while (DATETIME_pending_seconds == pending) {
            RTI_Dispatch();
        }
        DATETIME_Run();
    }
};
