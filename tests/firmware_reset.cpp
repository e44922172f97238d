// The firmware reset for tests, one step per service, and the fixture built on it.
#include "firmware_reset.h"

#include <cstring>

#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/buzzer.h"
#include "core/communication/can.h"
#include "core/communication/communication.h"
#include "core/communication/communication_download.h"
#include "core/communication/communication_output.h"
#include "core/communication/communication_presence.h"
#include "core/communication/communication_service.h"
#include "core/configuration.h"
#include "core/datetime.h"
#include "core/keyevent.h"
#include "core/led.h"
#include "core/pid.h"
#include "core/ram.h"
#include "core/rti.h"
#include "core/scheduler.h"
#include "core/straps.h"
#include "core/system.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"
#include "core/watchdog.h"
#include "firmware/pc_clock.h"
#include "hal/hal.h"
#include "hal/image_memory.h"
#include "temp_folder.h"
#include "ui/access_screen.h"
#include "ui/gdd.h"

namespace {

// What the old state reports while it is taken down is of no interest.
void Silence()
{
    HAL_Services silent{};
    silent.report_assert = [](const char*, const char*, int) {};
    silent.report_message = [](const char*, const char*, int) {};
    HAL_Install(silent);
}

// A power-up left running goes down as the controller powers down, the task set it initialised
// included.
void PowerDown()
{
    SCHEDULER_tasks = &SCHEDULER_firmware_tasks;
    variable.CONFIGURATION = SCHEDULER_initialised_configuration;
    variable.SETUP_COMPLETED = 1;
    SYSTEM_Stop();
}

// Images held in memory are forgotten; images still loaded are written into a scratch folder
// and released, and what a test left unsaved is forgotten.
void ReleaseImages()
{
    IMAGEMEMORY_End();
    const TempFolder scratch("orvo-reset");
    if (!scratch.path.empty()) {
        HAL_SetImageDirectory(scratch.path.c_str());
        EXTEEPROM_Close();
        HAL_SetImageDirectory("");
    }
    EXTEEPROM_Discard();
}

void ResetMemories()
{
    RAM_Clear(EXTEEPROM_buffer1);
    RAM_Clear(EXTEEPROM_buffer2);
    RAM_Clear(EXTEEPROM_IOB2741_buffer);
    RAM_Clear(FLASH_buffer);
    FLASH_SetTextDatabase(nullptr, 0);
    std::memcpy(&variable, SYSVAR_defaults, sizeof variable);
    RAM_Clear(SYSVAR_index);
    SYSVAR_persistent_count = 0;
}

void ResetClockAndTimers()
{
    RAM_Clear(DATETIME_date);
    RAM_Clear(DATETIME_time);
    RAM_Clear(DATETIME_tick_handlers);
    DATETIME_pending_seconds = 0;
    DATETIME_milliseconds = 0;
    RAM_Clear(TIMER_timers);
}

// The key events first: their start registers the key poll, which the tick table then forgets.
void ResetTickServices()
{
    KEYEVENT_Init();
    RTI_Init();
    RTI_tick_period = RTI_TICK_MILLISECONDS;
    LED_mode = 0;
    LED_on_phase = false;
    LED_colour = LED_COLOUR_OFF;
    BUZZER_time = 0;
    WATCHDOG_seconds = 0;
}

// The engine empty, and the log read from the cleared memory: empty as well.
void ResetAlerts()
{
    RAM_Clear(ALERT_info);
    active_alert_count = 0;
    active_warning_count = 0;
    active_information_count = 0;
    unacknowledged_count = 0;
    ALERT_detect_alerts = 0;
    ALERT_scan_index = 0;
    ALERT_InitLog();
}

void ResetCommunication()
{
    CAN_receive_handler = nullptr;
    RAM_Clear(COMMUNICATION_queue_entries);
    RAM_Clear(COMMUNICATION_receive_queue);
    COMMUNICATION_board_timeout = COMMUNICATION_START_BOARD_TIMEOUT;
    COMMUNICATION_output_suspended = 0;
    COMMUNICATION_reception_suspended = 0;
    COMMUNICATION_own_node = 0;
    RAM_Clear(COMMUNICATION_output_cache);
    COMMUNICATION_present_lists = 0;
    RAM_Clear(COMMUNICATION_output_rotation);
    RAM_Clear(COMMUNICATION_broadcast_rotation);
    COMMUNICATION_list_position = 0;
    COMMUNICATION_message_position = 0;
    COMMUNICATION_broadcast_position = 0;
    COMMUNICATION_readout_length = 0;
    COMMUNICATION_readout_offset = 0;
    RAM_Clear(COMMUNICATION_download);
    // Until the first fill the base-board slots are those of the L/W real-estate configurations.
    const uint8_t configuration = variable.CONFIGURATION;
    variable.CONFIGURATION = CONFIGURATION_LW_REALESTATE_ELECTRIC;
    COMMUNICATION_FillBaseBoardSlots();
    variable.CONFIGURATION = configuration;
}

void ResetControl()
{
    SCHEDULER_initialised_configuration = CONFIGURATION_NONE;
    SCHEDULER_list_position = 0;
    SCHEDULER_global_position = 0;
    RAM_Clear(PID_channel);
    SYSTEM_powered = 0;
    SYSTEM_halted = false;
    STRAPS_node_address = 0;
}

void ResetDisplay()
{
    RAM_Clear(GDD_buffer);
    GDD_Init();
    UI_customer_access_code = UI_CUSTOMER_ACCESS_CODE_DEFAULT;
}

}  // namespace

void ResetFirmware()
{
    Silence();
    PowerDown();
    ReleaseImages();
    ResetMemories();
    ResetClockAndTimers();
    ResetTickServices();
    ResetAlerts();
    ResetCommunication();
    ResetControl();
    RAM_PowerUp();
    ResetDisplay();
    HAL_Reset();
}

void FirmwareTest::SetUp()
{
    ResetFirmware();
    reports().clear();
    HAL_Services services{};
    services.report_assert = [](const char* condition, const char*, int) {
        reports().push_back(std::string("assert ") + condition);
    };
    services.report_message = [](const char* text, const char*, int) {
        reports().push_back(std::string("message ") + text);
    };
    HAL_Install(services);
    SetPcClock(HAL_ClockReading{});
}

void FirmwareTest::TearDown() { HAL_Reset(); }

std::vector<std::string> FirmwareTest::TakeReports()
{
    std::vector<std::string> taken;
    taken.swap(reports());
    return taken;
}

std::vector<std::string>& FirmwareTest::reports()
{
    static std::vector<std::string> lines;
    return lines;
}
