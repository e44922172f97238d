// The display driver and its screens without a power-up: the variables of a set-up controller,
// English texts, stopped timers, empty key events, a blank screen, and the reports and the
// backlight captured.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/keyevent.h"
#include "core/rti.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "core/timer.h"
#include "hal/hal.h"
#include "ui/display.h"
#include "ui/gdd.h"

class DisplayFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        HAL_Reset();
        HAL_Services services{};
        services.report_assert = [](const char* condition, const char*, int) {
            reports().push_back(std::string("assert ") + condition);
        };
        services.report_message = [](const char* text, const char*, int) {
            reports().push_back(std::string("message ") + text);
        };
        services.lcd_set_backlight = [](uint8_t percent) { backlight() = percent; };
        HAL_Install(services);
        reports().clear();
        std::memcpy(&variable, SYSVAR_defaults, sizeof variable);
        TEXT_Init();
        FLASH_Load();
        TEXT_SetLanguageByCode('e' << 8 | 'n');
        variable.CONFIGURATION = 1;
        variable.SETUP_COMPLETED = 1;
        variable.UI_BRAND = 1;
        variable.HW_SYSTEM_ON = 1;
        std::memset(TIMER_timers, 0, sizeof TIMER_timers);
        RTI_Init();
        KEYEVENT_Init();
        GDD_Init();
        GDD_ClearScreen(0);
    }

    void TearDown() override
    {
        DISPLAY_Exit();
        HAL_Reset();
    }

    using Values = std::vector<std::pair<uint16_t, int32_t>>;

    static void Set(const Values& values)
    {
        for (const auto& [id, value] : values) {
            VARIABLE_Set(id, value);
        }
    }

    static std::vector<uint32_t> Stack()
    {
        return std::vector<uint32_t>(DISPLAY_stack, DISPLAY_stack + DISPLAY_stack_top + 1);
    }

    // An event as the main-loop pass hands it on: to the listeners, then to the screen.
    static void Key(uint32_t event)
    {
        KEYEVENT_Put(event);
        KEYEVENT_Dispatch();
    }

    static std::vector<std::string>& reports()
    {
        static std::vector<std::string> lines;
        return lines;
    }

    static int& backlight()
    {
        static int percent = -1;
        return percent;
    }
};
