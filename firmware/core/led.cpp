// The status LED's modes and steps.
#include "core/led.h"

#include "core/configuration.h"
#include "core/rti.h"
#include "core/sysvar/sysvar.h"

uint8_t LED_mode;
bool LED_on_phase;
uint8_t LED_flash_step;
uint8_t LED_heartbeat_step;
bool LED_heartbeat;
uint32_t LED_colour = LED_COLOUR_OFF;
uint32_t LED_milliseconds;

namespace {

constexpr uint8_t kStepsPerSecond = 3;
constexpr uint8_t kFlashSteps = 12;

}  // namespace

void LED_Init()
{
    LED_mode = 0;
    LED_on_phase = false;
    LED_SetMode(0);
    RTI_AddHandler(LED_Tick);
}

void LED_SetMode(uint8_t mode)
{
    const uint8_t both_colours = LED_MODE_GREEN | LED_MODE_RED;
    if ((mode & both_colours) == both_colours) {
        LED_ShowOff();
        LED_mode = 0;
    } else {
        LED_mode = mode;
    }
}

// Counts thirds of a second; a tick longer than a third runs every step it stands for.
void LED_Tick()
{
    LED_milliseconds += kStepsPerSecond * RTI_GetTickPeriod();
    while (RTI_TakeSecond(LED_milliseconds)) {
        LED_Step();
    }
}

void LED_Step()
{
    if (LED_mode & LED_MODE_BLINK) {
        LED_on_phase = !LED_on_phase;
    } else if (LED_mode & LED_MODE_FLASH) {
        LED_on_phase = ++LED_flash_step >= kFlashSteps;
        if (LED_on_phase) {
            LED_flash_step = 0;
        }
    } else {
        LED_on_phase = true;
    }

    if ((LED_mode & LED_MODE_GREEN) && LED_on_phase) {
        LED_ShowGreen();
    } else if ((LED_mode & LED_MODE_RED) && LED_on_phase) {
        LED_ShowRed();
    } else {
        LED_ShowOff();
    }

    if (++LED_heartbeat_step >= kStepsPerSecond) {
        LED_heartbeat_step = 0;
        LED_heartbeat = !LED_heartbeat;
    }
}

void LED_ShowOff()
{
    LED_colour = LED_COLOUR_OFF;
}

void LED_ShowGreen()
{
    // The green of the Morvane panel is that brand's own blue.
    LED_colour = BRAND_Is(BRAND_MORVANE) ? LED_COLOUR_GREEN_BRAND_1 : LED_COLOUR_GREEN;
}

void LED_ShowRed()
{
    LED_colour = LED_COLOUR_RED;
}
