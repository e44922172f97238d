// A fixture for the clock and its tick-driven services: a fixed PC clock, a fresh tick table,
// a clock read from it, and the host's messages collected.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/rti.h"
#include "core/sysvar/sysvar.h"
#include "hal/hal.h"

class ClockFixture : public ::testing::Test {
protected:
    static inline HAL_ClockReading pc_clock{};
    static inline std::vector<std::string> messages;

    void SetUp() override { StartClockAt({2009, 5, 25, 1, 12, 0, 0}); }
    void TearDown() override { HAL_Reset(); }

    // Powers the clock up on a PC clock reading the given local time.
    void StartClockAt(const HAL_ClockReading& reading)
    {
        pc_clock = reading;
        messages.clear();
        HAL_Services services{};
        services.read_clock = [](HAL_ClockReading* out) { *out = pc_clock; };
        services.report_message = [](const char* text, const char*, int) { messages.push_back(text); };
        HAL_Install(services);
        variable.DATE_DST_ENABLED = 0;
        RTI_Init();
        RTI_tick_period = 16;
        DATETIME_milliseconds = 0;
        DATETIME_Init();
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
