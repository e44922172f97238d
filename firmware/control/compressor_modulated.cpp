// The speed-controlled compressor of the modulated configuration: what frequency step it wants
// (heating by PID channel 0, hot water by the flow's headroom, freeze guard fixed), the limits of
// that step with the start-up phase, the one-second ramp of the actual step around the forbidden
// steps, the blocks of a liquid/water unit, and the inverter's alerts and the motor cut-outs
// beside the liquid/water supervision.
#include "control/compressor_modulated.h"

#include <algorithm>
#include <array>

#include "control/compressor.h"
#include "control/compressor_fixed.h"
#include "control/compressor_supervision.h"
#include "control/controller_state.h"
#include "control/flow_latch.h"
#include "control/sensors.h"
#include "core/common.h"
#include "core/communication/communication_dropouts.h"
#include "core/datetime.h"
#include "core/pid.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

// Each control run turns the unit's mode, requests and temperatures into a wanted step, and a
// separate tick handler moves the actual step COMPRESSOR_E21_E1 toward it. The two meet in
// COMPRESSOR_MODULATED_requested_frequency, which the run and a restart of the inverter board
// write and the tick reads. An alarm and the exit do not wait for the tick but zero the actual
// step directly. The limits are computed after the wanted step, so a run decides with the limits
// of the run before. The alert detectors judge the same actual step against the frequency the
// inverter reports and the flow temperatures.
uint8_t COMPRESSOR_MODULATED_requested_frequency = 0;
uint8_t COMPRESSOR_MODULATED_startup_done = 0;
int16_t COMPRESSOR_MODULATED_min_frequency = 0;
int16_t COMPRESSOR_MODULATED_max_frequency = 0;
uint8_t COMPRESSOR_MODULATED_previous_step = 0;
uint8_t COMPRESSOR_MODULATED_outlet_latched = 0;
int16_t COMPRESSOR_MODULATED_outlet_release_temp = 0;

namespace {

constexpr uint8_t kChannel = 0;
// Steps per tick. From 0 to 60 takes 31 ticks: 24 up to 48, then 49, 51, 53, 55, 57, 59 and 60,
// because 50 is stepped around.
constexpr int8_t kRampStepLimit = 2;
constexpr int16_t kStartupHotGasMargin = 100;  // 10.0 K hot gas above the flow ends the start-up floor
constexpr int32_t kFullHeadroom = 20;          // tenths below the curve's maximum
constexpr int32_t kLeastHeadroom = 10;
constexpr int32_t kDeviationLimit = 5;  // Hz between the wanted and the reached frequency
// The heat-carrier spread allowed (whole kelvin) from 20 Hz to 90 Hz.
constexpr int8_t kSpreadLowFrequency = 20;
constexpr int8_t kSpreadAtLow = 10;
constexpr int8_t kSpreadHighFrequency = 90;
constexpr int8_t kSpreadAtHigh = 18;
// The alert categories whose activity stops the compressor.
constexpr std::array<uint8_t, 4> kStopCategories = {ALERT_CATEGORY_A, ALERT_CATEGORY_B, ALERT_CATEGORY_G,
    ALERT_CATEGORY_I};

uint16_t no_derivative = 0;
pid_struct frequency_pid{&COMPRESSOR_MODULATED_max_frequency, &COMPRESSOR_MODULATED_min_frequency,
    &variable.HEATING_REGULATOR_P, &variable.HEATING_REGULATOR_I, &no_derivative, &variable.SENSORS_E11_T1_TEMP,
    &variable.HEATING_SETPOINT, 0, 0, 0, 0, 0};

const FlowLatch kOutletLatch{&COMPRESSOR_MODULATED_outlet_latched, &COMPRESSOR_MODULATED_outlet_release_temp,
    aID_HIGH_T8_ERROR};

// An alert in the category of the unit's pressure switches, which stops the compressor and leaves
// the heater free to stand in; the motor cut-outs' own category would keep the heater off as well,
// and nothing would heat until the alert is acknowledged.
constexpr AlertCatalogueRow StopsTheCompressorOnly(AlertCatalogueRow row)
{
    // The row is a copy, so the catalogue's own entry keeps its category. Category A is among
    // kStopCategories, which is how the changed row still stops the compressor.
    row.category = ALERT_CATEGORY_A;
    return row;
}

// The init registers this table and the exit unregisters the same one, so an alert added here is
// also withdrawn when the configuration is left.
const CompressorAlert kAlerts[] = {
    {ALERT_Catalogued(aID_ELECTRIC_BOX_TEMPERATURE), COMPRESSOR_MODULATED_ALERT_ElectricBoxTemperature},
    {ALERT_Catalogued(aID_INVERTER_HEATSINK), COMPRESSOR_MODULATED_ALERT_InverterHeatsink},
    {ALERT_Catalogued(aID_OVERCURRENT_AT_START), COMPRESSOR_MODULATED_ALERT_OvercurrentAtStart},
    {ALERT_Catalogued(aID_OVERCURRENT_RUNNING), COMPRESSOR_MODULATED_ALERT_OvercurrentRunning},
    {ALERT_Catalogued(aID_OVERVOLTAGE_RUNNING), COMPRESSOR_MODULATED_ALERT_OvervoltageRunning},
    {ALERT_Catalogued(aID_CURRENT_SENSOR_FAULT), COMPRESSOR_MODULATED_ALERT_CurrentSensorFault},
    {ALERT_Catalogued(aID_INVERTER_THERMISTOR), COMPRESSOR_MODULATED_ALERT_InverterThermistor},
    {ALERT_Catalogued(aID_CURRENT_SENSOR_TRIPPED), COMPRESSOR_MODULATED_ALERT_CurrentSensorTripped},
    {ALERT_Catalogued(aID_DATA_NOT_RECEIVED), COMPRESSOR_MODULATED_ALERT_DataNotReceived},
    {ALERT_Catalogued(aID_UNDERVOLTAGE_RUNNING), COMPRESSOR_MODULATED_ALERT_UndervoltageRunning},
    {ALERT_Catalogued(aID_COMPRESSOR_FREQUENCY), COMPRESSOR_MODULATED_ALERT_FrequencyDeviation},
    {ALERT_Catalogued(aID_HIGH_T8_ERROR, TXT_ALERT_HIGHEST_PERMITTED_TEMPERATURE),
        COMPRESSOR_MODULATED_ALERT_OutletOverTemperature},
    {ALERT_Catalogued(aID_HIGH_T8_T9_DELTA_WARNING, TXT_ALERT_HIGH_T8_T9_DIFFERENCE),
        COMPRESSOR_MODULATED_ALERT_T8T9Delta},
    // The unit's motor cut-outs, wired to its board as on the fixed-speed units.
    {StopsTheCompressorOnly(ALERT_Catalogued(aID_MOTOR_CUT_OUT_1_E21)), COMPRESSOR_FIXED_ALERT_MB1},
    {StopsTheCompressorOnly(ALERT_Catalogued(aID_MOTOR_CUT_OUT_2_E21, TXT_ALERT_MOTOR_CUT_OUT_2_E21_COLLECTOR)),
        COMPRESSOR_FIXED_ALERT_MB2},
};

// Keeps the low eight bits only: 90 stays 90, but 200 becomes -56. Callers must therefore pass
// whole degrees or hertz within -128..127, never tenths.
int8_t Narrow(int32_t value) { return static_cast<int8_t>(value); }

// Several faults can stand at once, each read from its own bit: a status word of 0x0104 reports
// bit 2 and bit 8 together.
bool InverterFault(uint8_t bit) { return (variable.COMPRESSOR_NAK >> bit) & 1u; }

bool Forbidden(uint8_t step)
{
    return std::ranges::find(COMPRESSOR_MODULATED_FORBIDDEN_STEPS, step) != std::end(COMPRESSOR_MODULATED_FORBIDDEN_STEPS);
}

// Besides the alert categories, a failed hot gas sensor T6 or flow sensor T1 counts as an alarm,
// as does an unreliable heat carrier reading, since the step is chosen and supervised by these
// temperatures.
bool AlarmActive()
{
    return std::ranges::any_of(kStopCategories, ALERT_IsCategoryActive) || !variable.SENSORS_E21_T6_STATUS
        || !variable.SENSORS_E11_T1_STATUS || SENSORS_HeatCarrierUnreliable(0);
}

// The step the unit's mode asks for; the start-up phase begins with a start from step 0 and ends
// with a wanted 0.
uint8_t FrequencyForMode()
{
    uint8_t wanted = 0;
    if (variable.COMPRESSOR_E21_STATE == COMPRESSOR_STATE_HOT_WATER) {
        wanted = COMPRESSOR_MODULATED_DhwFrequency();
    } else if (variable.COMPRESSOR_E21_STATE == COMPRESSOR_STATE_HEATING) {
        // The run holds the PID channel on every pass; only heating mode frees it again, and it
        // must do so before the output is read. In all other modes the channel stays held.
        PID_Release(kChannel);
        wanted = COMPRESSOR_MODULATED_HeatingFrequency();
    }
    // The tick raises the step between two runs, so a step that was 0 at the end of the last run
    // and is not 0 now marks a start. The check for a wanted 0 comes afterwards, so a start whose
    // request has already gone is cancelled in the same pass.
    if (COMPRESSOR_MODULATED_previous_step == 0 && variable.COMPRESSOR_E21_E1 != 0) {
        TIMER_Start(TIMER_COMPRESSOR_STARTUP);
        COMPRESSOR_MODULATED_startup_done = 0;
    }
    if (wanted == 0) {
        TIMER_Stop(TIMER_COMPRESSOR_STARTUP);
        COMPRESSOR_MODULATED_startup_done = 0;
    }
    return wanted;
}

uint8_t WantedFrequency(bool alarm)
{
    const uint8_t step = variable.COMPRESSOR_E21_E1;
    // An alarm zeroes the actual step here instead of leaving it to the next tick. The checks
    // below only return 0, and the tick then stops the compressor.
    if (alarm) {
        variable.COMPRESSOR_E21_E1 = 0;
        return 0;
    }
    if (!variable.COMPRESSOR_E21_START || COMPRESSOR_PhaseMonitorTripped(0)) {
        return 0;
    }
    // A block stops the unit as the fixed-speed units stop: in heating and hot water through the
    // mode, which the state machine gives a blocked unit as 0, and here in freeze guard and manual
    // operation, which run without the mode.
    const bool blocked = variable.COMPRESSOR_E21_BLOCKED != 0;
    // Freeze guard goes before manual operation and uses its fixed step as it is, without the
    // limits or the start-up phase.
    if (variable.FREEZEGUARD) {
        return blocked ? 0 : variable.FREEZEGARD_COMPRESSOR_FREQUENCY;
    }
    if (variable.CONTROLLER_STATE == DT_HANDKORNING) {
        // Manual operation sets the step itself; the run only keeps it above the minimum.
        return step == 0 || blocked ? 0
                                    : static_cast<uint8_t>(std::max<int16_t>(step, COMPRESSOR_MODULATED_min_frequency));
    }
    return FrequencyForMode();
}

// The blocks this module computes for the configuration hold only while it runs.
void ClearBlocks()
{
    variable.COMPRESSOR_E21_BLOCKED = 0;
    variable.COMPRESSOR_E22_BLOCKED = 0;
}

// Narrows the maximum as the flow nears the top of the heating curve. With a minimum of 30 and a
// maximum of 90, a headroom of 2.0 K gives 90, 1.5 K gives (60 * 5 + 300) / 10 = 60, and 1.0 K or
// less gives 31. Above 2.0 K, or without a heating request, the setting applies unchanged.
int16_t MaximumFrequency(int16_t minimum)
{
    const int16_t maximum = variable.COMPRESSOR_MAX_FREQUENCY;
    if (!variable.HEATING_E21_REQUEST) {
        return maximum;
    }
    const int32_t headroom
        = std::max<int32_t>(int32_t{variable.HEATING_CURVE_MAX_LOCAL} - variable.SENSORS_E11_T1_TEMP, kLeastHeadroom);
    if (headroom > kFullHeadroom) {
        return maximum;
    }
    const int32_t narrowed = ((maximum - minimum) * (headroom - kLeastHeadroom) + minimum * 10) / 10;
    // Keeps the maximum at least one above the minimum, so the regulator's range does not collapse
    // to a single value.
    return static_cast<int16_t>(std::max<int32_t>(minimum + 1, narrowed));
}

int16_t MinimumFrequency()
{
    if (variable.MAN_OP) {
        return variable.COMPRESSOR_MIN_FREQUENCY;
    }
    // The set-point is in tenths and the table in whole degrees, hence the division: 350 is looked
    // up as 35. Outside the table's ends the end frequencies apply.
    return COMPRESSOR_LinearInterpolate(Narrow(variable.HEATING_SETPOINT / 10),
        Narrow(variable.COMPRESSOR_COP_T1_SETPOINT_MIN), Narrow(variable.COMPRESSOR_COP_FREQUENCY_MIN),
        Narrow(variable.COMPRESSOR_COP_T1_SETPOINT_MAX), Narrow(variable.COMPRESSOR_COP_FREQUENCY_MAX));
}

}  // namespace

const TaskDescriptor COMPRESSOR_MODULATED_task{COMPRESSOR_MODULATED_Init, COMPRESSOR_MODULATED_Run,
    COMPRESSOR_MODULATED_Exit};

bool COMPRESSOR_MODULATED_BoardStarted(const uint8_t* counter)
{
    if (counter != &variable.IOBK27_CONNECTED) {
        return false;
    }
    // With the wanted step at 0 the next tick drops the actual step to 0 at once, unless a run has
    // set a new wanted step before it.
    COMPRESSOR_MODULATED_requested_frequency = 0;
    COMPRESSOR_StoppedWithItsBoard(0);
    return true;
}

void COMPRESSOR_MODULATED_Init()
{
    COMPRESSOR_Init_LW();
    ClearBlocks();
    variable.COMPRESSOR_QUICKSTART = 0;
    variable.COMPRESSOR_CAN_COMMUNICATION = 1;
    // Cleared before the tick handler is added, or the ramp would follow a step left over from an
    // earlier use of this configuration.
    COMPRESSOR_MODULATED_requested_frequency = 0;
    COMPRESSOR_MODULATED_startup_done = 0;
    TIMER_Stop(TIMER_COMPRESSOR_STARTUP);
    TIMER_SetInterval(TIMER_COMPRESSOR_STARTUP, C_hmsTos(0, variable.COMPRESSOR_STARTUP_TIME, 0));
    TIMER_Stop(TIMER_COMPRESSOR_E21_START_DELAY);
    DATETIME_AddTickHandler(COMPRESSOR_MODULATED_RampTick);
    // The limits must hold usable values before the PID channel is registered, because
    // frequency_pid points at them and the first calculation comes only in the run.
    COMPRESSOR_MODULATED_min_frequency = variable.COMPRESSOR_MIN_FREQUENCY;
    COMPRESSOR_MODULATED_max_frequency = variable.COMPRESSOR_MAX_FREQUENCY;
    PID_Register(kChannel, &frequency_pid);
    COMPRESSOR_RegisterAlerts(kAlerts);
    COMMUNICATION_SetBoardStartHandler(COMPRESSOR_MODULATED_BoardStarted);
}

void COMPRESSOR_MODULATED_Exit()
{
    COMPRESSOR_Exit_LW();
    ClearBlocks();
    variable.COMPRESSOR_E21_E1 = 0;
    TIMER_Stop(TIMER_COMPRESSOR_STARTUP);
    TIMER_Stop(TIMER_COMPRESSOR_E21_START_DELAY);
    // Once the handler is gone nothing ramps the step any more, so the step has to be zeroed by
    // the exit itself.
    DATETIME_RemoveTickHandler(COMPRESSOR_MODULATED_RampTick);
    PID_Unregister(kChannel);
    COMPRESSOR_UnregisterAlerts(kAlerts);
    COMMUNICATION_SetBoardStartHandler(nullptr);
}

void COMPRESSOR_MODULATED_Run()
{
    COMPRESSOR_Update_LW();
    COMPRESSOR_UpdateStartPermission();
    COMPRESSOR_UpdateBlocked();
    const bool alarm = AlarmActive();
    variable.COMPRESSOR_E21_ALARM = alarm;
    // Held by default on each pass; FrequencyForMode releases the channel when the unit is
    // heating.
    PID_Hold(kChannel);
    // Has to precede the wanted step, which asks whether the phase monitor is tripped or held: the
    // hold is then the one updated in this pass.
    COMPRESSOR_CountTrips();
    COMPRESSOR_MODULATED_requested_frequency = WantedFrequency(alarm);
    // Follows the wanted step so that a start-up timer started there already raises the limits in
    // this pass.
    COMPRESSOR_MODULATED_CalcFrequencyLimits();
    // Saved only after the start has been looked for; saved earlier, the step would equal its
    // previous value and no start would be seen.
    COMPRESSOR_MODULATED_previous_step = variable.COMPRESSOR_E21_E1;
    // During a communication error the last reported frequency is stale, so 0 is shown instead.
    // The deviation detector then sees a difference as soon as the actual step is above 5.
    variable.COMPRESSOR_REAL_FREQUENCY = variable.COMPRESSOR_COMMUNICATION_ERR ? 0 : variable.COMPRESSOR_WORKING_FREQ;
}

void COMPRESSOR_MODULATED_RampTick()
{
    const uint8_t wanted = COMPRESSOR_MODULATED_requested_frequency;
    uint8_t& step = variable.COMPRESSOR_E21_E1;
    if (wanted == 0) {
        step = 0;
        return;
    }
    // The difference must fit in an int8_t before it is clamped, which holds while the steps stay
    // within 0..127.
    const int8_t difference = std::clamp<int8_t>(static_cast<int8_t>(wanted - step), -kRampStepLimit, kRampStepLimit);
    if (difference == 0) {
        return;
    }
    step = static_cast<uint8_t>(step + difference);
    // Steps back by one toward where it came from: 48 going up becomes 49 instead of 50, and the
    // next tick reaches 51; 52 going down becomes 51, then 49. If the wanted step is itself 50,
    // the ramp stays at 49 or 51, depending on the side it came from.
    if (Forbidden(step)) {
        step = static_cast<uint8_t>(difference > 0 ? step - 1 : step + 1);
    }
}

uint8_t COMPRESSOR_MODULATED_HeatingFrequency()
{
    return variable.HEATING_E21_REQUEST ? static_cast<uint8_t>(PID_GetOutput(kChannel)) : 0;
}

uint8_t COMPRESSOR_MODULATED_DhwFrequency()
{
    if (!variable.DHW_E21_REQUEST && !variable.XDHW_E21_COMPRESSOR_REQUEST) {
        return 0;
    }
    // Whole kelvin, cut toward zero: a stop temperature of 55.0 and a flow of 48.5 give 65 / 10 =
    // 6.
    const int32_t headroom = (int32_t{variable.DHW_E21_T8_STOP_TEMP} - variable.SENSORS_E21_T8_TEMP) / 10;
    int32_t frequency = COMPRESSOR_LinearInterpolate(Narrow(headroom), variable.DHW_COMPRESSOR_T8DIFF_T8_MIN,
        Narrow(variable.DHW_COMPRESSOR_T8DIFF_FREQUENCY_MIN), variable.DHW_COMPRESSOR_T8DIFF_T8_MAX,
        Narrow(variable.DHW_COMPRESSOR_T8DIFF_FREQUENCY_MAX));
    // When the house asks for heat as well, the higher of the two frequencies wins, so hot water
    // never runs slower than the outdoor temperature calls for, short of the maximum.
    if (variable.HEATING_E21_REQUEST) {
        const int32_t for_heating = COMPRESSOR_LinearInterpolate(Narrow(variable.SENSORS_E10_T2_TEMP / 10),
            variable.DHW_COMPRESSOR_HEATING_GT2_MIN, Narrow(variable.DHW_COMPRESSOR_HEATING_FREQUENCY_MIN),
            variable.DHW_COMPRESSOR_HEATING_GT2_MAX, Narrow(variable.DHW_COMPRESSOR_HEATING_FREQUENCY_MAX));
        frequency = std::max(frequency, for_heating);
    }
    if (frequency > COMPRESSOR_MODULATED_max_frequency) {
        return static_cast<uint8_t>(COMPRESSOR_MODULATED_max_frequency);
    }
    return static_cast<uint8_t>(std::max<int32_t>(frequency, COMPRESSOR_MODULATED_min_frequency));
}

void COMPRESSOR_MODULATED_CalcFrequencyLimits()
{
    int16_t& minimum = COMPRESSOR_MODULATED_min_frequency;
    int16_t& maximum = COMPRESSOR_MODULATED_max_frequency;
    const int16_t startup = variable.COMPRESSOR_STARTUP_FREQUENCY;
    // Uses the minimum of the previous run, which is replaced only on the next line; swapping the
    // two would change the narrowed maximum whenever the minimum moves.
    maximum = MaximumFrequency(minimum);
    minimum = MinimumFrequency();
    // While the timer runs the range is one hertz wide: a minimum of 30 and a start-up frequency
    // of 50 give 50..51, which pins the regulator and the hot-water frequency.
    if (TIMER_IsRunning(TIMER_COMPRESSOR_STARTUP)) {
        minimum = std::max(minimum, startup);
        maximum = static_cast<int16_t>(minimum + 1);
    }
    // The flag takes over from the timer in the same pass, so the floor continues without a gap
    // while the narrow ceiling is lifted.
    if (TIMER_IsDone(TIMER_COMPRESSOR_STARTUP) && !COMPRESSOR_MODULATED_startup_done) {
        TIMER_Reset(TIMER_COMPRESSOR_STARTUP);
        COMPRESSOR_MODULATED_startup_done = 1;
    }
    if (COMPRESSOR_MODULATED_startup_done) {
        // Exactly 10.0 K is not enough: T6 at 55.0 with T8 at 45.0 keeps the floor, 55.1 ends it.
        // Once the flag is cleared, the floor returns only with a new start.
        if (int32_t{variable.SENSORS_E21_T6_TEMP} - variable.SENSORS_E21_T8_TEMP > kStartupHotGasMargin) {
            COMPRESSOR_MODULATED_startup_done = 0;
        } else {
            minimum = std::max(minimum, startup);
        }
    }
}

int8_t COMPRESSOR_LinearInterpolate(int8_t x, int8_t x1, int8_t y1, int8_t x2, int8_t y2)
{
    if (x <= x1) {
        return y1;
    }
    if (x >= x2) {
        return y2;
    }
    // Here x lies strictly between x1 and x2, so the divisor is positive even for a table whose
    // ends coincide. The product is computed as int and does not overflow: 50 between (20, 10) and
    // (90, 18) gives 10 + 240 / 70 = 13.
    return Narrow(y1 + (y2 - y1) * (x - x1) / (x2 - x1));
}

bool COMPRESSOR_MODULATED_ALERT_ElectricBoxTemperature() { return variable.COMPRESSOR_EL_CABINET_AT_MAX_TEMP != 0; }
bool COMPRESSOR_MODULATED_ALERT_InverterHeatsink() { return InverterFault(0); }
bool COMPRESSOR_MODULATED_ALERT_OvercurrentAtStart() { return InverterFault(1); }
bool COMPRESSOR_MODULATED_ALERT_OvercurrentRunning() { return InverterFault(2); }
bool COMPRESSOR_MODULATED_ALERT_OvervoltageRunning() { return InverterFault(3); }
bool COMPRESSOR_MODULATED_ALERT_CurrentSensorFault() { return InverterFault(4); }
bool COMPRESSOR_MODULATED_ALERT_InverterThermistor() { return InverterFault(5); }
bool COMPRESSOR_MODULATED_ALERT_CurrentSensorTripped() { return InverterFault(6); }
bool COMPRESSOR_MODULATED_ALERT_DataNotReceived() { return InverterFault(7); }
bool COMPRESSOR_MODULATED_ALERT_UndervoltageRunning() { return InverterFault(8); }

bool COMPRESSOR_MODULATED_ALERT_FrequencyDeviation()
{
    const int32_t deviation = int32_t{variable.COMPRESSOR_REAL_FREQUENCY} - variable.COMPRESSOR_E21_E1;
    // A difference of exactly 5 either way is still accepted.
    return deviation > kDeviationLimit || deviation < -kDeviationLimit;
}

bool COMPRESSOR_MODULATED_ALERT_OutletOverTemperature()
{
    const bool supervised = variable.SENSORS_E21_T8_STATUS && variable.SENSORS_E21_T9_STATUS;
    const bool over_limit = variable.COMPRESSOR_E21_E1 != 0
        && variable.SENSORS_E21_T8_TEMP > variable.COMPRESSOR_E21_T8_MAX_TEMP && !SENSORS_CarrierOutStandsIn(0);
    return FLOW_LATCH_Update(kOutletLatch, supervised, over_limit, variable.SENSORS_E21_T9_TEMP);
}

bool COMPRESSOR_MODULATED_ALERT_T8T9Delta()
{
    const int8_t limit = COMPRESSOR_LinearInterpolate(Narrow(variable.COMPRESSOR_REAL_FREQUENCY), kSpreadLowFrequency,
        kSpreadAtLow, kSpreadHighFrequency, kSpreadAtHigh);
    // Published on every call, even with the compressor stopped, so the variable follows the
    // reached frequency.
    variable.COMPRESSOR_T8_T9_MAX_DELTA_TEMP = limit;
    const int32_t spread = int32_t{variable.SENSORS_E21_T8_TEMP} - variable.SENSORS_E21_T9_TEMP;
    // The limit is in whole kelvin and the spread in tenths: at 55 Hz the limit is 14, and the
    // alert needs a spread above 140.
    return variable.COMPRESSOR_E21_E1 != 0 && spread > limit * 10;
}
