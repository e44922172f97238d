// The firmware reset for tests, one step per service, and the fixture built on it.
#include "firmware_reset.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "control/additional_heat/additional_heat.h"
#include "control/additional_heat_modulated.h"
#include "control/circulation.h"
#include "control/compressor.h"
#include "control/compressor_fixed.h"
#include "control/compressor_modulated.h"
#include "control/compressor_supervision.h"
#include "control/controller_state.h"
#include "control/defrost.h"
#include "control/dhw.h"
#include "control/envelope.h"
#include "control/exercise.h"
#include "control/heating.h"
#include "control/heating_season.h"
#include "control/manual_operation.h"
#include "control/pool.h"
#include "control/room.h"
#include "control/screed_drying.h"
#include "control/sensors.h"
#include "control/statistics.h"
#include "control/vsh.h"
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
#include "core/rti.h"
#include "core/scheduler.h"
#include "core/straps.h"
#include "core/system.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"
#include "core/watchdog.h"
#include "hal/hal.h"
#include "hal/image_memory.h"
#include "temp_folder.h"
#include "ui/access_screen.h"
#include "ui/gdd.h"

namespace {

template <typename T>
void Clear(T& object)
{
    object = T{};
}

template <typename T, size_t N>
void Clear(T (&objects)[N])
{
    std::fill(std::begin(objects), std::end(objects), T{});
}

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
// and released.
void ReleaseImages()
{
    IMAGEMEMORY_End();
    const TempFolder scratch("orvo-reset");
    if (scratch.path.empty()) {
        return;
    }
    HAL_SetImageDirectory(scratch.path.c_str());
    EXTEEPROM_Close();
    HAL_SetImageDirectory("");
}

void ResetMemories()
{
    Clear(EXTEEPROM_buffer1);
    Clear(EXTEEPROM_buffer2);
    Clear(EXTEEPROM_IOB2741_buffer);
    Clear(FLASH_buffer);
    FLASH_SetTextDatabase(nullptr, 0);
    std::memcpy(&variable, SYSVAR_defaults, sizeof variable);
    Clear(SYSVAR_index);
    SYSVAR_persistent_count = 0;
}

void ResetClockAndTimers()
{
    Clear(DATETIME_date);
    Clear(DATETIME_time);
    Clear(DATETIME_tick_handlers);
    DATETIME_pending_seconds = 0;
    DATETIME_milliseconds = 0;
    Clear(TIMER_timers);
}

// The key events first: their start registers the key poll, which the tick table then forgets.
void ResetTickServices()
{
    KEYEVENT_Init();
    RTI_Init();
    RTI_tick_period = RTI_TICK_MILLISECONDS;
    LED_mode = 0;
    LED_on_phase = false;
    LED_flash_step = 0;
    LED_heartbeat_step = 0;
    LED_heartbeat = false;
    LED_colour = LED_COLOUR_OFF;
    LED_milliseconds = 0;
    BUZZER_time = 0;
    WATCHDOG_seconds = 0;
    WATCHDOG_milliseconds = 0;
}

// The engine empty, and the log read from the cleared memory: empty as well.
void ResetAlerts()
{
    Clear(ALERT_info);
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
    Clear(COMMUNICATION_queue_entries);
    Clear(COMMUNICATION_receive_queue);
    COMMUNICATION_board_timeout = COMMUNICATION_START_BOARD_TIMEOUT;
    COMMUNICATION_last_configuration = 0;
    COMMUNICATION_pass_countdown = 0;
    COMMUNICATION_output_suspended = 0;
    COMMUNICATION_reception_suspended = 0;
    COMMUNICATION_own_node = 0;
    Clear(COMMUNICATION_output_cache);
    Clear(COMMUNICATION_output_rotation);
    Clear(COMMUNICATION_broadcast_rotation);
    COMMUNICATION_list_position = 0;
    COMMUNICATION_message_position = 0;
    COMMUNICATION_broadcast_position = 0;
    COMMUNICATION_readout_length = 0;
    COMMUNICATION_readout_offset = 0;
    Clear(COMMUNICATION_download);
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
    Clear(PID_channel);
    SYSTEM_powered = 0;
    SYSTEM_halted = false;
    STRAPS_node_address = 0;
}

// The statistics' day of outdoor temperatures outlives its task; the rest its init sets.
void ResetStatistics()
{
    Clear(STATISTICS_degree_day);
    Clear(STATISTICS_heater_energy);
    Clear(STATISTICS_compressor_was_on);
    STATISTICS_last_store_minute = 0;
    STATISTICS_last_month = 0;
}

void ResetHotWater()
{
    DHW_previous_xdhw_time = 0;
    DHW_peak_failure_result = 0;
    DHW_peak_failure_seen = 0;
    DHW_low_flow_latch = 0;
    DHW_completed_window = DHW_NO_WINDOW;
}

// The heating modules' own state: hysteresis counters, the curve, the integral's fraction, the
// season's first decision and the party hours.
void ResetHeating()
{
    Clear(VSH_Counters);
    Clear(HEATING_curve_points);
    Clear(HEATING_curve);
    HEATING_degree_minute_fraction = 0.0f;
    HEATING_SEASON_first_decision_second = HEATING_SEASON_DECIDED;
    ROOM_party_hours_previous = 0;
}

// The sensor module's state kept from program start.
void ResetSensors()
{
    SENSORS_OutdoorAttenuation = SENSORS_ATTENUATION_START;
    SENSORS_RoomAttenuation = SENSORS_ATTENUATION_START;
    SENSORS_E81_T81_LastPlausible = 0;
    SENSORS_E41_T1_LastPlausible = 0;
    SENSORS_E31_T32_PreviousAcknowledged = 0;
    SENSORS_E41_T1_PreviousAcknowledged = 0;
    std::fill(std::begin(SENSORS_BufferTankReadings), std::end(SENSORS_BufferTankReadings),
              SENSORS_BOARD_READING_START);
}

// The working-area limits' and the defrost's own state.
void ResetEnvelopeAndDefrost()
{
    Clear(ENVELOPE_hot_gas_block);
    Clear(ENVELOPE_dhw_stop_t3);
    Clear(ENVELOPE_block_ref_temp);
    Clear(ENVELOPE_previous_valve);
    Clear(DEFROST_block_elapsed);
    Clear(DEFROST_previous_relay);
    Clear(DEFROST_since_start);
    Clear(DEFROST_remembered_block_time);
}

// The pumps' own state, the exercise run's and the minute count of manual operation.
void ResetPumpsAndManualOperation()
{
    CIRCULATION_G1Pause = 0;
    Clear(CIRCULATION_PreviousCompressor);
    Clear(CIRCULATION_G2Blocked);
    EXERCISE_PausedStep = 0;
    EXERCISE_BoardFeedCount = 0;
    EXERCISE_LongestValveTime = 0;
    MAN_OP_Seconds = 0;
}

// The pool's start and stop temperatures and mean, and the drying program's step counter and
// its start and resume marks.
void ResetOperatingModes()
{
    Clear(POOL_state);
    SCREED_DRYING_step_counter = 1;
    SCREED_DRYING_resume_pending = 0;
    SCREED_DRYING_start_pending = 0;
}

// The state machine's masks and the compressors' memories of earlier turns.
void ResetCompressors()
{
    CONTROLLERSTATE_BITMASK_VP_HEATING_ALLOW = 0;
    CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW = 0;
    CONTROLLERSTATE_overrun = 0;
    COMPRESSOR_previous_xdhw = 0;
    Clear(COMPRESSOR_block_after_xdhw);
    Clear(COMPRESSOR_gt10_low);
    Clear(COMPRESSOR_gt10_warnings);
    Clear(COMPRESSOR_gt11_low);
    Clear(COMPRESSOR_gt11_warnings);
    Clear(COMPRESSOR_lp_previous_output);
    std::fill(std::begin(COMPRESSOR_lp_previous_valve), std::end(COMPRESSOR_lp_previous_valve), 2);
    std::fill(std::begin(COMPRESSOR_FIXED_previous_phase), std::end(COMPRESSOR_FIXED_previous_phase), 1);
    Clear(COMPRESSOR_FIXED_gt8_high);
    Clear(COMPRESSOR_FIXED_gt8_hold);
    Clear(COMPRESSOR_FIXED_gt8_t9);
    Clear(COMPRESSOR_FIXED_gt8_alert_seen);
    Clear(COMPRESSOR_FIXED_too_many_gt8);
    Clear(COMPRESSOR_FIXED_t8t9_previous_output);
    Clear(COMPRESSOR_FIXED_t8t9_previous_valve);
    Clear(COMPRESSOR_FIXED_t8t9_previous_defrost);
    Clear(COMPRESSOR_FIXED_t10t11_previous_output);
}

// The modulated configuration's memories: the compressor's wanted step, start-up flag, limits and
// outlet latch, and the electric heater's ramp steps and high-flow release temperature.
void ResetModulated()
{
    COMPRESSOR_MODULATED_requested_frequency = 0;
    COMPRESSOR_MODULATED_startup_done = 0;
    COMPRESSOR_MODULATED_min_frequency = 0;
    COMPRESSOR_MODULATED_max_frequency = 0;
    COMPRESSOR_MODULATED_previous_step = 0;
    COMPRESSOR_MODULATED_outlet_latched = 0;
    COMPRESSOR_MODULATED_outlet_release_temp = 0;
    ADDITIONAL_HEAT_MODULATED_ramp_step = 0;
    ADDITIONAL_HEAT_MODULATED_manual_step = 0;
    ADDITIONAL_HEAT_MODULATED_release_temp = 0;
}

// The additional heat's state from program start: what its init leaves alone.
void ResetAdditionalHeat()
{
    ADDITIONAL_HEAT_CompressorRunning = 0;
    ADDITIONAL_HEAT_CompressorReading = 0;
    ADDITIONAL_HEAT_Activated = 0;
    ADDITIONAL_HEAT_FixedTempSignal = 0;
    MEAN_TEMPERATURE_Restart(ADDITIONAL_HEAT_Mean);
    ADDITIONAL_HEAT_RestartDefrost = 0;
    ADDITIONAL_HEAT_RestartTemp = 0;
    ADDITIONAL_HEAT_EffectLimited = 0;
    ADDITIONAL_HEAT_T8Limited = 0;
    ADDITIONAL_HEAT_DefrostHold = 0;
    ADDITIONAL_HEAT_DefrostHoldSignal = 0;
    Clear(ADDITIONAL_HEAT_PrevDefrost);
    ADDITIONAL_HEAT_XdhwSignal = 0;
    Clear(ADDITIONAL_HEAT_PlainLimitation);
    Clear(ADDITIONAL_HEAT_CurveMaxLimitation);
    Clear(ADDITIONAL_HEAT_RampGenerator);
    ADDITIONAL_HEAT_ValvePosition = 0;
    ADDITIONAL_HEAT_ValveSynchronizing = 0;
    ADDITIONAL_HEAT_ValveSynchronized = 0;
    ADDITIONAL_HEAT_CalibrationSignal = 0;
    ADDITIONAL_HEAT_XdhwSuppression = 0;
}

void ResetDisplay()
{
    Clear(GDD_buffer);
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
    ResetStatistics();
    ResetHotWater();
    ResetHeating();
    ResetSensors();
    ResetEnvelopeAndDefrost();
    ResetPumpsAndManualOperation();
    ResetOperatingModes();
    ResetCompressors();
    ResetModulated();
    ResetAdditionalHeat();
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
