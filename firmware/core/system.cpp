// Power-up, the main-loop pass and power-down, in their fixed order. Two conditions hold the
// controller in a state that each pass serves instead of its regular work: the halt of a
// power-up without overlay, and the firmware download.
#include "core/system.h"

#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/buzzer.h"
#include "core/communication/communication.h"
#include "core/communication/communication_download.h"
#include "core/configuration.h"
#include "core/datetime.h"
#include "core/keyevent.h"
#include "core/lcd.h"
#include "core/led.h"
#include "core/ram.h"
#include "core/rti.h"
#include "core/scheduler.h"
#include "core/straps.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/text.h"
#include "core/timer.h"
#include "core/watchdog.h"
#include "hal/hal.h"
#include "ui/display.h"
#include "ui/gdd.h"

uint8_t SYSTEM_powered = 0;
bool SYSTEM_halted = false;

namespace {

// What this power-up started: a power-down within the first power-up (the restart from the
// variables' start-up) has no alert engine to stop and no date handler to remove.
bool alerts_started = false;
bool date_handler_added = false;

// Power-ups in progress: the start-up itself restarts once to load the settings it has just
// stored; a restart asked for by that second start would repeat without end.
int starts_in_progress = 0;

constexpr int16_t kPresetHotWaterTemp = 565;  // 56.5 °C until the tank sensors are read

// No overlay fitted (brand 0): say so over the start picture and go no further.
void HaltWithoutOverlay()
{
    BUZZER_Beep(250);
    GDD_DrawText(0, 0, "Check connection to overlay", 1);
    GDD_Refresh();
    SYSTEM_halted = true;
}

// The halt lasts until the controller is switched off.
void ServeHalt()
{
    WATCHDOG_Kick();
    if (variable.HW_SYSTEM_ON == 0) {
        SYSTEM_halted = false;
        SYSTEM_powered = 0;
    }
}

void ServeDownload()
{
    if (COMMUNICATION_DownloadStep() == DownloadStep::Restart) {
        SYSTEM_Restart();
    }
}

bool IsHeld() { return SYSTEM_halted || COMMUNICATION_IsDownloading(); }

void ServeHeldState()
{
    if (SYSTEM_halted) {
        ServeHalt();
    } else {
        ServeDownload();
    }
}

}  // namespace

void SYSTEM_MainLoopPass()
{
    if (IsHeld()) {
        ServeHeldState();
        return;
    }
    const uint8_t on = variable.HW_SYSTEM_ON;
    if (on == 1 && SYSTEM_powered == 0) {
        // Switched on: the RAM comes up as at program start, whatever ran before the power cut.
        RAM_PowerUp();
        SYSTEM_Start();
    } else if (on == 0 && SYSTEM_powered == 1) {
        DISPLAY_Run();
        SYSTEM_Stop();
    }
    SYSTEM_powered = on;
    if (IsHeld()) {
        WATCHDOG_Kick();
        return;
    }
    WATCHDOG_Kick();
    COMMUNICATION_Run();
    KEYEVENT_PollKnob();
    KEYEVENT_Dispatch();
    DATETIME_Run();
    if (variable.HW_SYSTEM_ON == 1 && SYSTEM_powered == 1) {
        ALERT_Run();
        DISPLAY_Run();
        SCHEDULER_Run();
    }
}

namespace {

void StartUp()
{
    SYSTEM_halted = false;
    RTI_Init();
    EXTEEPROM_Open();
    TEXT_Init();
    FLASH_Load();
    STRAPS_Read();
    LCD_Init();
    LCD_SetBacklight(100);
    GDD_Init();
    DISPLAY_ShowSplash();
    LED_Init();
    LED_SetMode(LED_MODE_GREEN);
    BUZZER_Init();
    WATCHDOG_Init();
    KEYEVENT_Init();
    VARIABLE_Init();
    if (BRAND_Is(BRAND_NONE)) {
        HaltWithoutOverlay();
        return;
    }
    variable.SENSORS_E41_T3_TEMP = kPresetHotWaterTemp;
    variable.SENSORS_E42_T3_TEMP = kPresetHotWaterTemp;
    DATETIME_Init();
    TIMER_Init();
    ALERT_Init();
    alerts_started = true;
    COMMUNICATION_Init();
    if (!TEXT_IsImageValid()) {
        ALERT_ResetLog(1);
        COMMUNICATION_DownloadMode();
        return;
    }
    COMMUNICATION_RequestInputs();
    SYSTEM_UpdateDateVariables();
    DATETIME_AddTickHandler(SYSTEM_UpdateDateVariables);
    date_handler_added = true;
    DISPLAY_Init();
    SCHEDULER_Init();
    ++variable.CPU_BOOT_COUNTER;
    SYSVAR_Save(ID_CPU_BOOT_COUNTER);
}

}  // namespace

void SYSTEM_Start()
{
    ++starts_in_progress;
    StartUp();
    --starts_in_progress;
}

void SYSTEM_Stop()
{
    if (date_handler_added) {
        DATETIME_RemoveTickHandler(SYSTEM_UpdateDateVariables);
        date_handler_added = false;
    }
    SCHEDULER_PowerDown();
    if (alerts_started) {
        ALERT_Exit();
        alerts_started = false;
    }
    DISPLAY_Exit();
    LED_SetMode(LED_MODE_GREEN | LED_MODE_FLASH);
    BUZZER_Beep(0);
}

void SYSTEM_Restart()
{
    if (starts_in_progress > 1) {
        FW_MESSAGE("Settings did not hold over a restart; running on factory settings");
        return;
    }
    SYSTEM_Stop();
    SYSTEM_Start();
}

void SYSTEM_UpdateDateVariables()
{
    Date date;
    TimeOfDay time;
    DATETIME_GetDate(&date);
    DATETIME_GetTime(&time);
    variable.DATE_YEAR = date.year;
    variable.DATE_MONTH = date.month;
    variable.DATE_DAY = date.day;
    variable.DATE_DAY_OF_WEEK = date.weekday;
    variable.DATE_HOUR = time.hour;
    variable.DATE_MIN = time.minute;
    variable.DATE_SEC = time.second;
}
