// The modules' own state as program start leaves it, module by module, for the power-up that
// starts them as the hardware's RAM comes up.
#include "core/ram.h"

#include <algorithm>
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
#include "control/sensors_breaks.h"
#include "control/statistics.h"
#include "control/vsh.h"
#include "core/communication/communication.h"
#include "core/communication/communication_dropouts.h"
#include "core/communication/communication_presence.h"
#include "core/led.h"
#include "core/watchdog.h"

namespace {

// The bus's output pace, the configuration it last served, the boards heard and their drop-outs;
// the status lamp's and the watchdog's phases.
void StartCore()
{
    COMMUNICATION_last_configuration = 0;
    COMMUNICATION_pass_countdown = 0;
    COMMUNICATION_heard_lists = 0;
    COMMUNICATION_received_inputs.reset();
    COMMUNICATION_seconds_since_power_up = 0;
    RAM_Clear(COMMUNICATION_board_dropouts);
    LED_flash_step = 0;
    LED_heartbeat_step = 0;
    LED_heartbeat = false;
    LED_milliseconds = 0;
    WATCHDOG_milliseconds = 0;
}

// The statistics' day of outdoor temperatures and their sample memories.
void StartStatistics()
{
    RAM_Clear(STATISTICS_degree_day);
    RAM_Clear(STATISTICS_heater_energy);
    STATISTICS_unit_heater_energy = 0.0F;
    STATISTICS_last_store_hour = 0;
    RAM_Clear(STATISTICS_compressor_was_on);
    STATISTICS_last_store_minute = 0;
    STATISTICS_last_month = 0;
    STATISTICS_last_year = 0;
}

void StartHotWater()
{
    DHW_previous_xdhw_time = 0;
    DHW_peak_failure_result = 0;
    DHW_peak_failure_seen = 0;
    DHW_low_flow_latch = 0;
    DHW_completed_window = DHW_NO_WINDOW;
}

// Hysteresis counters, the curve, the integral's fraction, the exercise run's flow, the season's
// first decision and the party hours.
void StartHeating()
{
    RAM_Clear(VSH_Counters);
    RAM_Clear(HEATING_curve_points);
    RAM_Clear(HEATING_curve);
    HEATING_degree_minute_fraction = 0.0f;
    RAM_Clear(HEATING_exercise_flow);
    HEATING_SEASON_first_decision_second = HEATING_SEASON_DECIDED;
    ROOM_party_hours_previous = 0;
}

// The attenuated temperatures start again from the sensors' first reading.
void StartSensors()
{
    SENSORS_OutdoorAttenuation = SENSORS_ATTENUATION_START;
    SENSORS_RoomAttenuation = SENSORS_ATTENUATION_START;
    SENSORS_SettleReadings();
    SENSORS_E81_T81_LastPlausible = 0;
    SENSORS_E41_T1_LastPlausible = 0;
    SENSORS_E31_T32_PreviousAcknowledged = 0;
    SENSORS_E41_T1_PreviousAcknowledged = 0;
    std::fill(std::begin(SENSORS_BufferTankReadings), std::end(SENSORS_BufferTankReadings),
              SENSORS_BOARD_READING_START);
    SENSORS_ForgetBreaks();
}

void StartEnvelopeAndDefrost()
{
    RAM_Clear(ENVELOPE_hot_gas_block);
    RAM_Clear(ENVELOPE_dhw_stop_t3);
    RAM_Clear(ENVELOPE_block_ref_temp);
    RAM_Clear(ENVELOPE_previous_valve);
    RAM_Clear(DEFROST_block_elapsed);
    RAM_Clear(DEFROST_previous_relay);
    RAM_Clear(DEFROST_since_start);
    RAM_Clear(DEFROST_remembered_block_time);
}

// The pumps', the exercise run's and manual operation's counts.
void StartPumpsAndManualOperation()
{
    CIRCULATION_G1Pause = 0;
    RAM_Clear(CIRCULATION_PreviousCompressor);
    RAM_Clear(CIRCULATION_G2Blocked);
    EXERCISE_PausedStep = 0;
    EXERCISE_BoardFeedCount = 0;
    EXERCISE_LongestValveTime = 0;
    MAN_OP_Seconds = 0;
}

// The pool's temperatures and mean; the drying program's step counter and its marks (its step
// and hour are kept in the EEPROM).
void StartOperatingModes()
{
    RAM_Clear(POOL_state);
    SCREED_DRYING_step_counter = 1;
    SCREED_DRYING_resume_pending = 0;
    SCREED_DRYING_start_pending = 0;
}

// The state machine's masks and the compressors' memories of earlier turns.
void StartCompressors()
{
    CONTROLLERSTATE_BITMASK_VP_HEATING_ALLOW = 0;
    CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW = 0;
    CONTROLLERSTATE_overrun = 0;
    COMPRESSOR_previous_xdhw = 0;
    RAM_Clear(COMPRESSOR_block_after_xdhw);
    RAM_Clear(COMPRESSOR_gt10_low);
    RAM_Clear(COMPRESSOR_gt10_warnings);
    RAM_Clear(COMPRESSOR_gt11_low);
    RAM_Clear(COMPRESSOR_gt11_warnings);
    RAM_Clear(COMPRESSOR_lp_previous_output);
    RAM_Clear(COMPRESSOR_phase_trips);
    RAM_Clear(COMPRESSOR_condenser_trips);
    std::fill(std::begin(COMPRESSOR_lp_previous_valve), std::end(COMPRESSOR_lp_previous_valve),
              COMPRESSOR_LP_VALVE_UNKNOWN);
    std::fill(std::begin(COMPRESSOR_FIXED_previous_phase), std::end(COMPRESSOR_FIXED_previous_phase),
              COMPRESSOR_FIXED_PHASE_PRESENT);
    RAM_Clear(COMPRESSOR_FIXED_gt8_high);
    RAM_Clear(COMPRESSOR_FIXED_gt8_hold);
    RAM_Clear(COMPRESSOR_FIXED_gt8_t9);
    RAM_Clear(COMPRESSOR_FIXED_gt8_alert_seen);
    RAM_Clear(COMPRESSOR_FIXED_too_many_gt8);
    RAM_Clear(COMPRESSOR_FIXED_t8t9_previous_output);
    RAM_Clear(COMPRESSOR_FIXED_t8t9_previous_valve);
    RAM_Clear(COMPRESSOR_FIXED_t8t9_previous_defrost);
    RAM_Clear(COMPRESSOR_FIXED_t10t11_previous_output);
}

// The modulated compressor's wanted step, start-up flag, limits and outlet latch; its heater's ramp
// steps and high-flow release temperature.
void StartModulated()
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
    ADDITIONAL_HEAT_MODULATED_worked = false;
}

// What the additional heat's init leaves alone.
void StartAdditionalHeat()
{
    ADDITIONAL_HEAT_CompressorRunning = 0;
    ADDITIONAL_HEAT_CompressorReading = 0;
    ADDITIONAL_HEAT_Activated = 0;
    ADDITIONAL_HEAT_FixedTempSignal = 0;
    ADDITIONAL_HEAT_FixedTempFlow = 0;
    MEAN_TEMPERATURE_Restart(ADDITIONAL_HEAT_Mean);
    ADDITIONAL_HEAT_RestartDefrost = 0;
    ADDITIONAL_HEAT_RestartTemp = 0;
    ADDITIONAL_HEAT_TakeoverForBlock = 0;
    ADDITIONAL_HEAT_EffectLimited = 0;
    ADDITIONAL_HEAT_T8Limited = 0;
    ADDITIONAL_HEAT_DefrostHold = 0;
    ADDITIONAL_HEAT_DefrostHoldSignal = 0;
    RAM_Clear(ADDITIONAL_HEAT_PrevDefrost);
    ADDITIONAL_HEAT_XdhwSignal = 0;
    RAM_Clear(ADDITIONAL_HEAT_PlainLimitation);
    RAM_Clear(ADDITIONAL_HEAT_CurveMaxLimitation);
    RAM_Clear(ADDITIONAL_HEAT_RampGenerator);
    ADDITIONAL_HEAT_ValvePosition = 0;
    ADDITIONAL_HEAT_ValveSynchronizing = 0;
    ADDITIONAL_HEAT_ValveSynchronized = 0;
    ADDITIONAL_HEAT_CalibrationSignal = 0;
    ADDITIONAL_HEAT_ValveClosingRun = 0;
    RAM_Clear(ADDITIONAL_HEAT_ValveLastMeasured);
    ADDITIONAL_HEAT_XdhwSuppression = 0;
    ADDITIONAL_HEAT_AccumulatorTooHot = 0;
}

}  // namespace

void RAM_PowerUp()
{
    StartCore();
    StartStatistics();
    StartHotWater();
    StartHeating();
    StartSensors();
    StartEnvelopeAndDefrost();
    StartPumpsAndManualOperation();
    StartOperatingModes();
    StartCompressors();
    StartModulated();
    StartAdditionalHeat();
}
