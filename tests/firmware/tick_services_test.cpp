// The millisecond tick table and the services it drives: watchdog, buzzer, status LED; and
// the bus transmit call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../firmware_reset.h"
#include "core/buzzer.h"
#include "core/configuration.h"
#include "core/communication/can.h"
#include "core/led.h"
#include "core/rti.h"
#include "core/sysvar/sysvar.h"
#include "core/watchdog.h"
#include "counting_handlers.h"
#include "hal/hal.h"

namespace {

// The services are driven by hand: each RTI_Dispatch stands for one tick of 16 ms and calls the
// handlers in the table. A service has to be initialised before ticks reach it, and its progress
// is read from its global state, such as WATCHDOG_seconds, BUZZER_time or LED_flash_step. The LED
// patterns are stepped directly, while the time-factor test goes through the ticks again. The bus
// test needs no ticks and watches the transmit service of the HAL instead.
class TickServicesTest : public FirmwareTest {
protected:
    void SetUp() override
    {
        FirmwareTest::SetUp();
        // The brand changes the LED's green: under brand 1 it is another colour, which the pattern
        // strings would show as a dot.
        variable.UI_BRAND = BRAND_NONE;
    }

    static void Dispatch(int calls)
    {
        for (int i = 0; i < calls; ++i) {
            RTI_Dispatch();
        }
    }
};

TEST_F(TickServicesTest, TickTableKeepsOneSlotPerHandlerAndRefusesWhenFull)
{
    EXPECT_EQ(RTI_AddHandler(counting_handlers[0]), 0);
    EXPECT_EQ(RTI_AddHandler(counting_handlers[1]), 1);
    // Adding a handler that is already in the table returns its old slot and makes no second
    // entry, so it still runs once per tick.
    EXPECT_EQ(RTI_AddHandler(counting_handlers[0]), 0);
    RTI_RemoveHandler(counting_handlers[0]);
    EXPECT_EQ(RTI_AddHandler(counting_handlers[2]), 0);
    for (int n = 3; n <= 7; ++n) {
        RTI_AddHandler(counting_handlers[n]);
    }
    // Handlers 1 to 7 now fill the table. The handler count, which is no valid slot number, means
    // that the call was refused.
    EXPECT_EQ(RTI_AddHandler(counting_handlers[0]), RTI_HANDLER_COUNT);

    ClearHandlerCalls();
    RTI_Dispatch();
    EXPECT_EQ(handler_calls[0], 0);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(handler_calls[n], 1) << n;
    }
}

TEST_F(TickServicesTest, WatchdogCountsSecondsUntilKicked)
{
    WATCHDOG_Init();
    // A second is first passed on tick 63, at 63 * 16 = 1008 ms.
    Dispatch(63 * 3);  // 3024 ms
    EXPECT_EQ(WATCHDOG_seconds, 3);
    WATCHDOG_Kick();
    EXPECT_EQ(WATCHDOG_seconds, 0);
}

TEST_F(TickServicesTest, BuzzerSoundsForItsTimeOrUntilSilenced)
{
    BUZZER_Init();
    BUZZER_Beep(250);
    Dispatch(15);
    // 250 - 15 * 16 = 10 ms remain. The next tick would take off more than that, so the time stops
    // at 0 and does not wrap.
    EXPECT_EQ(BUZZER_time, 10);
    Dispatch(1);
    EXPECT_EQ(BUZZER_time, 0);

    BUZZER_Beep(BUZZER_CONTINUOUS);
    Dispatch(1000);
    EXPECT_EQ(BUZZER_time, BUZZER_CONTINUOUS);
    BUZZER_Beep(0);
    Dispatch(1);
    EXPECT_EQ(BUZZER_time, 0);
}

// The LED's colour after each of a number of steps: G green, R red, . off.
std::string LedSteps(uint8_t mode, int steps)
{
    LED_SetMode(mode);
    std::string shown;
    for (int i = 0; i < steps; ++i) {
        LED_Step();
        shown += LED_colour == LED_COLOUR_GREEN ? 'G' : LED_colour == LED_COLOUR_RED ? 'R' : '.';
    }
    return shown;
}

TEST_F(TickServicesTest, LedModesShowTheirStepPatterns)
{
    LED_Init();
    EXPECT_EQ(LedSteps(LED_MODE_GREEN, 3), "GGG");
    EXPECT_EQ(LedSteps(LED_MODE_RED, 2), "RR");
    // Flashing lights one step in twelve, the last of each round, so 24 steps show green at steps
    // 12 and 24. Blinking lights every second step and starts dark.
    EXPECT_EQ(LedSteps(LED_MODE_GREEN | LED_MODE_FLASH, 24), "...........G...........G");
    EXPECT_EQ(LedSteps(LED_MODE_RED | LED_MODE_BLINK, 4), ".R.R");

    // Both colours together are not accepted as a mode: the LED goes dark and the mode is cleared.
    LED_SetMode(LED_MODE_GREEN | LED_MODE_RED | LED_MODE_BLINK);
    EXPECT_EQ(LED_colour, LED_COLOUR_OFF);
    EXPECT_EQ(LED_mode, 0);

    variable.UI_BRAND = 1;
    LED_SetMode(LED_MODE_GREEN);
    LED_Step();
    EXPECT_EQ(LED_colour, LED_COLOUR_GREEN_BRAND_1);
}

TEST_F(TickServicesTest, LedStepsThreeTimesAControllerSecondAtEveryTimeFactor)
{
    LED_Init();
    // The flash counter goes round every 12 steps; a call runs fewer than 12.
    LED_SetMode(LED_MODE_GREEN | LED_MODE_FLASH);
    for (uint32_t factor : {1u, 20u, 100u}) {
        RTI_tick_period = 16 * factor;
        // Drops the part of a step left from the previous factor, so each run starts level.
        LED_milliseconds = 0;
        int steps = 0;
        // 16 controller seconds, whatever the factor.
        for (uint32_t call = 0; call < 1000 / factor; ++call) {
            // Only the difference in the counter is used, because it carries on between runs.
            // Going from 10 round to 2 counts as (2 - 10 + 12) % 12 = 4 steps.
            const int before = LED_flash_step;
            RTI_Dispatch();
            steps += (LED_flash_step - before + 12) % 12;
        }
        // Each factor covers 16000 ms, for example 50 calls of 320 ms, and three steps a second
        // make 48.
        EXPECT_EQ(steps, 48) << "factor " << factor;
    }
}

// Stands outside the test because the transmit lambda captures nothing and can reach only static
// storage.
std::vector<std::string> sent;

TEST_F(TickServicesTest, CanSendCutsTheIdentifierToTwentyNineBits)
{
    sent.clear();
    HAL_Services services{};
    // The first data byte is read only when the length is not zero, as the remote frame passes a
    // null pointer.
    services.can_transmit = [](uint32_t id, bool remote, uint8_t length, const uint8_t* data) {
        sent.push_back(std::to_string(id) + (remote ? " remote " : " data ") + std::to_string(length) + " " +
                       std::to_string(length ? data[0] : 0));
    };
    HAL_Install(services);
    const uint8_t data[2] = {7, 8};
    CAN_Send(0xFFFFFFFF, false, 2, data);
    CAN_Send(0x123, true, 0, nullptr);
    // 0xFFFFFFFF cut to 29 bits is 0x1FFFFFFF, or 536870911; 0x123 is 291 and passes unchanged.
    EXPECT_EQ(sent, (std::vector<std::string>{"536870911 data 2 7", "291 remote 0 0"}));
}

}  // namespace
