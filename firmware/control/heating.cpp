// Heating demand: setpoint, start and stop temperatures, the requests of the on/off units, the
// staggered starts of the real-estate units and the degree-minute integral of the modulated unit.
#include "control/heating.h"

#include <cmath>
#include <iterator>

#include "control/controller_state.h"
#include "control/sensors.h"
#include "control/vsh.h"
#include "core/alert/alert.h"
#include "core/common.h"
#include "core/configuration.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"
#include "gen/alert_catalogue.h"

curve_point HEATING_curve_points[HEATING_CURVE_POINT_COUNT];
curve_struct HEATING_curve;
float HEATING_degree_minute_fraction = 0.0f;
ExerciseFlow HEATING_exercise_flow{};

const TaskDescriptor HEATING_task{HEATING_Init, HEATING_Run, HEATING_Exit};
const TaskDescriptor HEATING_task_Modulated{HEATING_Init_Modulated, HEATING_Run_Modulated, HEATING_Exit_Modulated};
const TaskDescriptor HEATING_task_Realestate{HEATING_Init, HEATING_Run_Realestate, HEATING_Exit};

namespace {

constexpr uint8_t kUnitCount = 4;

// The variables of one heat-pump unit's heating request, by ID.
struct HeatingUnit {
    uint16_t request;
    uint16_t start_temp;
    uint16_t stop_temp;
    uint16_t diff_min;
    uint16_t diff_max;
    uint16_t diff_const;
    uint16_t valve;  // 1 while the unit's diverting valve stands at hot water
};

constexpr HeatingUnit kUnits[kUnitCount] = {
    {ID_HEATING_E21_REQUEST, ID_HEATING_E21_START_TEMP, ID_HEATING_E21_STOP_TEMP, ID_HEATING_E21_DIFF_MIN,
        ID_HEATING_E21_DIFF_MAX, ID_HEATING_E21_DIFF_CONST, ID_D_VALVE_E21_Q21},
    {ID_HEATING_E22_REQUEST, ID_HEATING_E22_START_TEMP, ID_HEATING_E22_STOP_TEMP, ID_HEATING_E22_DIFF_MIN,
        ID_HEATING_E22_DIFF_MAX, ID_HEATING_E22_DIFF_CONST, ID_D_VALVE_E22_Q21},
    {ID_HEATING_E23_REQUEST, ID_HEATING_E23_START_TEMP, ID_HEATING_E23_STOP_TEMP, ID_HEATING_E23_DIFF_MIN,
        ID_HEATING_E23_DIFF_MAX, ID_HEATING_E23_DIFF_CONST, ID_D_VALVE_E23_Q21},
    {ID_HEATING_E24_REQUEST, ID_HEATING_E24_START_TEMP, ID_HEATING_E24_STOP_TEMP, ID_HEATING_E24_DIFF_MIN,
        ID_HEATING_E24_DIFF_MAX, ID_HEATING_E24_DIFF_CONST, ID_D_VALVE_E24_Q21},
};

// Heating priority of units E22..E24 over hot water.
constexpr uint16_t kPriorities[] = {ID_HEATING_E22_PRIORITY, ID_HEATING_E23_PRIORITY, ID_HEATING_E24_PRIORITY};

constexpr uint16_t kCurveOffsets[HEATING_CURVE_POINT_COUNT] = {ID_HEATING_CURVE_Y1_LOCAL,
    ID_HEATING_CURVE_Y2_LOCAL, ID_HEATING_CURVE_Y3_LOCAL, ID_HEATING_CURVE_Y4_LOCAL, ID_HEATING_CURVE_Y5_LOCAL,
    ID_HEATING_CURVE_Y6_LOCAL, ID_HEATING_CURVE_Y7_LOCAL, ID_HEATING_CURVE_Y8_LOCAL, ID_HEATING_CURVE_Y9_LOCAL,
    ID_HEATING_CURVE_Y10_LOCAL, ID_HEATING_CURVE_Y11_LOCAL, ID_HEATING_CURVE_Y12_LOCAL};

// Flow setpoints of the seven mixing circuits, circuit n behind bit n - 1 of the connected mask.
constexpr uint16_t kCircuitSetpoints[] = {ID_MV_T1_SETPOINT_1, ID_MV_T1_SETPOINT_2, ID_MV_T1_SETPOINT_3,
    ID_MV_T1_SETPOINT_4, ID_MV_T1_SETPOINT_5, ID_MV_T1_SETPOINT_6, ID_MV_T1_SETPOINT_7};

constexpr AlertID kAlerts[] = {aID_HIGH_Tf_ERROR, aID_HEAT_CURVE_TOO_HIGH, aID_HIGH_DIFFERENCE_E11,
    aID_EXTERNAL_SETPOINT_LOST};

constexpr int16_t kCurveWarmEnd = 200;  // +20.0 degrees, the last point's x
constexpr int16_t kCurveSpacing = 50;
constexpr uint8_t kCurveLeastSteps = 6;

constexpr uint32_t kDelaySeconds = 180;
constexpr uint32_t kDegreeMinuteSampleSeconds = 10;

// The external signal in tenths of a volt on the 0..10 V scale, mapped onto 10.0..80.0 degrees;
// more than half a volt outside its range it counts as lost.
constexpr int32_t kSignalScale = 100;
constexpr int32_t kSignalMargin = 5;
constexpr int32_t kExternalBottom = 100;
constexpr int32_t kExternalSpan = 700;

constexpr int16_t kAlarmModeSetpoint = 200;
constexpr int16_t kScreedDryingLeastBand = 20;
constexpr int32_t kFreezeGuardMargin = 30;
constexpr int32_t kHighFlowMargin = 50;
constexpr uint16_t kExerciseFlowMinutes = 60;

int16_t Temperature(uint16_t id) { return static_cast<int16_t>(VARIABLE_Get(id)); }

bool FlowSensorValid() { return variable.SENSORS_E11_T1_STATUS != 0; }

// ---- The external setpoint signal.

struct HeldSignal {
    int32_t value;
    bool lost;
};

// The signal held within low..high, tested at the low end first.
HeldSignal HoldWithin(int32_t signal, int32_t low, int32_t high)
{
    if (signal < low - kSignalMargin && low >= kSignalMargin) {
        return {low, true};
    }
    if (signal < low) {
        return {low, false};
    }
    if (signal > high + kSignalMargin && high <= kSignalScale - kSignalMargin) {
        return {high, true};
    }
    if (signal > high) {
        return {high, false};
    }
    return {signal, false};
}

void ReportSignalLost(bool lost)
{
    const bool active = ALERT_IsActive(aID_EXTERNAL_SETPOINT_LOST);
    if (lost && !active) {
        ALERT_Set(aID_EXTERNAL_SETPOINT_LOST);
    } else if (!lost && active) {
        ALERT_Clear(aID_EXTERNAL_SETPOINT_LOST);
    }
}

// The held value's place between the ends `from` (10.0 degrees) and `to` (80.0 degrees). A range
// of one point has no slope: a signal above the point gives the top, any other the bottom.
int32_t MapSignal(int32_t signal, int32_t held, int32_t from, int32_t to)
{
    if (from == to) {
        return signal > to ? kExternalBottom + kExternalSpan : kExternalBottom;
    }
    return (held - from) * kExternalSpan / (to - from) + kExternalBottom;
}

// A normal signal rises from the minimum setting to the maximum; an inverted one is tested from
// the minimum downwards and falls from it, as mirrored on the 0..10 V scale.
int16_t ExternalSetpoint()
{
    const int32_t signal = variable.HW_EXTERNAL_SETPOINT;
    const int32_t low = variable.HEATING_MIN_EXTERNAL_SETPOINT;
    const int32_t high = variable.HEATING_MAX_EXTERNAL_SETPOINT;
    if (variable.E11_S11_COMBISENSOR_INVERT_GLOBAL == 0) {
        const HeldSignal held = HoldWithin(signal, low, high);
        ReportSignalLost(held.lost);
        return static_cast<int16_t>(MapSignal(signal, held.value, low, high));
    }
    const HeldSignal mirrored = HoldWithin(kSignalScale - signal, kSignalScale - low, kSignalScale - high);
    ReportSignalLost(mirrored.lost);
    return static_cast<int16_t>(MapSignal(signal, kSignalScale - mirrored.value, high, low));
}

// ---- The setpoint.

int16_t CurveValue()
{
    HEATING_UpdateCurve();
    const int32_t value = CURVE_GetCurveValue(variable.SENSORS_E10_T2_ATTENUATED_TEMP, &HEATING_curve) +
                          variable.HEATING_CURVE_PARALLEL_OFFSET;
    return static_cast<int16_t>(value);
}

int16_t BaseSetpoint()
{
    if (variable.HEATING_USE_EXTERNAL_SETPOINT != 0) {
        return ExternalSetpoint();
    }
    if (variable.HEATING_FIXED_TEMPERATURE != 0) {
        return variable.HEATING_FIXED_TEMPERATURE;
    }
    return CurveValue();
}

// The setpoint raised to the flow setpoint of every connected mixing circuit.
int16_t RaisedToCircuits(int16_t setpoint)
{
    for (uint8_t circuit = 0; circuit < std::size(kCircuitSetpoints); ++circuit) {
        if ((variable.IOB2741_CONNECTED_BITMASK >> circuit & 1u) != 0) {
            const int16_t demand = Temperature(kCircuitSetpoints[circuit]);
            if (demand > setpoint) {
                setpoint = demand;
            }
        }
    }
    return setpoint;
}

bool AlarmModeOverride()
{
    return variable.ALARM_MODE_REQUEST != 0 && BRAND_Is(BRAND_HALVORN) && ALERT_GetUnacknowledgedCount() > 0;
}

int16_t Limited(int16_t setpoint)
{
    if (setpoint > variable.HEATING_CURVE_MAX_LOCAL) {
        setpoint = variable.HEATING_CURVE_MAX_LOCAL;
    }
    if (setpoint < variable.HEATING_CURVE_MIN_LOCAL) {
        setpoint = variable.HEATING_CURVE_MIN_LOCAL;
    }
    const int32_t freeze_guard_floor = variable.FREEZEGUARD_START_TEMP + kFreezeGuardMargin;
    if (setpoint < freeze_guard_floor) {
        setpoint = static_cast<int16_t>(freeze_guard_floor);
    }
    return setpoint;
}

// ---- Start and stop temperatures.

void CalcUnitStartStop(uint8_t index)
{
    const HeatingUnit& unit = kUnits[index];
    const uint16_t minimum = variable.SCREED_DRYING_ACTIVATED != 0
                                 ? kScreedDryingLeastBand
                                 : static_cast<uint16_t>(VARIABLE_Get(unit.diff_min));
    const uint16_t band = VSH_CalcHysteresis(static_cast<uint8_t>(VSH_CHANNEL_HEATING + index), minimum,
        static_cast<uint16_t>(VARIABLE_Get(unit.diff_max)), static_cast<uint16_t>(VARIABLE_Get(unit.diff_const)));
    const int32_t half = band / 2;
    VARIABLE_Set(unit.start_temp, variable.HEATING_SETPOINT - half);
    VARIABLE_Set(unit.stop_temp, variable.HEATING_SETPOINT + half);
}

void CalcAllStartStop()
{
    for (uint8_t index = 0; index < kUnitCount; ++index) {
        CalcUnitStartStop(index);
    }
}

// ---- Requests of the on/off units.

// Heating is asked for at all: a usable flow sensor, no external block, the room program not
// switched off and the heating season, unless screed drying runs regardless.
bool HeatingWanted()
{
    const bool heating = FlowSensorValid() && variable.HEATING_EXTERN_BLOCKED == 0 &&
                         variable.ROOM_PROGRAM_MODE != 3 && variable.HEATING_SEASON_ACTIVE != 0;
    return heating || variable.SCREED_DRYING_ACTIVATED != 0;
}

void ClearRequests(uint8_t count)
{
    for (uint8_t index = 0; index < count; ++index) {
        VARIABLE_Set(kUnits[index].request, 0);
    }
}

bool RequestOf(uint8_t index) { return VARIABLE_Get(kUnits[index].request) != 0; }

bool StartDelayRunning() { return TIMER_IsRunning(TIMER_HEATING_START_DELAY); }
bool StopDelayRunning() { return TIMER_IsRunning(TIMER_HEATING_STOP_DELAY); }

struct Permission {
    bool start;       // besides the start temperature
    bool stop;        // besides the stop temperature
    bool delay_stop;  // a stop starts the stop delay
};

// The unit's request on at or below its start temperature when starting is allowed, else off
// at or above its stop temperature when stopping is allowed, else as it was; a switch restarts
// the unit's hysteresis channel. True when the request came on.
bool SwitchRequest(uint8_t index, const Permission& permission)
{
    const HeatingUnit& unit = kUnits[index];
    const int16_t flow = variable.SENSORS_E11_T1_TEMP;
    const bool was = RequestOf(index);
    bool on = was;
    if (flow <= Temperature(unit.start_temp) && permission.start) {
        on = true;
    } else if (flow >= Temperature(unit.stop_temp) && permission.stop && VARIABLE_Get(unit.valve) == 0) {
        if (permission.delay_stop) {
            TIMER_Start(TIMER_HEATING_STOP_DELAY);
        }
        on = false;
    }
    if (on != was) {
        VARIABLE_Set(unit.request, on);
        VSH_ResetCounter(static_cast<uint8_t>(VSH_CHANNEL_HEATING + index));
    }
    return on && !was;
}

// E21: the delays hold it only while more than one compressor is connected.
bool SwitchFirstUnit()
{
    const bool several = variable.COMPRESSORS_CONNECTED_COUNT > 1;
    const bool season = variable.HEATING_SEASON_ACTIVE != 0;
    const bool pause = TIMER_IsRunning(TIMER_DHW_TO_HEATING);
    return SwitchRequest(0, {season && !(StartDelayRunning() && several), !pause && !(StopDelayRunning() && several),
                                RequestOf(0)});
}

// E22..E24 wait for both delays; `delay_stop` says whether their stop starts the stop delay.
bool SwitchFurtherUnit(uint8_t index, bool may_start, bool delay_stop)
{
    const bool season = variable.HEATING_SEASON_ACTIVE != 0;
    const bool pause = TIMER_IsRunning(TIMER_DHW_TO_HEATING);
    return SwitchRequest(index, {may_start && season && !StartDelayRunning(), !pause && !StopDelayRunning(),
                                    delay_stop});
}

// ---- The modulated unit's degree-minute integral, sampled every ten seconds.

void SampleDegreeMinutes()
{
    const double deficit = variable.HEATING_SETPOINT - variable.SENSORS_E11_T1_TEMP;
    HEATING_degree_minute_fraction =
        static_cast<float>(static_cast<double>(HEATING_degree_minute_fraction) + deficit * 10.0 / 60.0);
    const bool request = variable.HEATING_E21_REQUEST != 0;
    if ((HEATING_degree_minute_fraction < 0.0f && !request) || (HEATING_degree_minute_fraction > 0.0f && request)) {
        HEATING_degree_minute_fraction = 0.0f;
        variable.HEATING_DEGREE_MINUTE = 0;
        return;
    }
    const double whole = std::trunc(static_cast<double>(HEATING_degree_minute_fraction));
    variable.HEATING_DEGREE_MINUTE =
        static_cast<int16_t>(variable.HEATING_DEGREE_MINUTE + static_cast<int32_t>(whole));
    HEATING_degree_minute_fraction = static_cast<float>(static_cast<double>(HEATING_degree_minute_fraction) - whole);
}

bool ModulatedRequest()
{
    const int16_t flow = variable.SENSORS_E11_T1_TEMP;
    const int32_t threshold = variable.HEATING_DEGREE_MINUTE_MAX * 10;
    if (!FlowSensorValid() || flow > variable.HEATING_E21_STOP_TEMP || variable.HEATING_SEASON_ACTIVE == 0 ||
        variable.HEATING_EXTERN_BLOCKED != 0) {
        return false;
    }
    if (flow < variable.HEATING_E21_START_TEMP) {
        return true;
    }
    if (variable.HEATING_DEGREE_MINUTE < -threshold) {
        return false;
    }
    if (variable.HEATING_DEGREE_MINUTE > threshold) {
        return true;
    }
    return variable.HEATING_E21_REQUEST != 0;
}

int32_t HighFlowLimit()
{
    if (variable.SCREED_DRYING_ACTIVATED == 0) {
        return variable.HEATING_CURVE_MAX_LOCAL;
    }
    return variable.SCREED_DRYING_CURRENT_PROGRAM_STEP <= variable.SCREED_DRYING_HEATING_STEP_COUNT
               ? variable.SCREED_DRYING_SETPOINT_TEMP
               : variable.SCREED_DRYING_MAX_TEMP;
}

// A fixed-temperature plant's unit heats the accumulator, from which the mixing valve heats the
// house: E21's heating request is the accumulator's charge, as additional heat sets it at the end
// of every turn. Set here already, it holds for the whole turn, so the state machine and the
// compressor never start the unit on a request withdrawn within the same turn.
void FollowAccumulatorCharge()
{
    if (CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE)) {
        variable.HEATING_E21_REQUEST = variable.DHW_E21_REQUEST;
    }
}

void StopDelays()
{
    TIMER_Stop(TIMER_HEATING_START_DELAY);
    TIMER_Stop(TIMER_HEATING_STOP_DELAY);
}

// Where the high-flow alert lets go. A unit heats the flow itself: once it stops, the flow falls to its
// start temperature. In the fixed-temperature plants the accumulator's mixing valve holds the flow at
// its setpoint whatever the units do, above their start temperature, until the accumulator has run
// down: the alert would keep every unit stopped for hours after an overshoot of minutes.
int16_t HighFlowRelease()
{
    return CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE) ? variable.HEATING_SETPOINT
                                                                : variable.HEATING_E21_START_TEMP;
}

// The flow is still the exercise run's: while the run drives the outputs, and after it while it
// stays high, within kExerciseFlowMinutes of the run's last minute (a clock set back ends it).
bool FlowFromExercise(bool high)
{
    ExerciseFlow& flow = HEATING_exercise_flow;
    const uint16_t now = DATETIME_MinuteOfDay();
    if (variable.CONTROLLER_STATE == DT_EXERCISE) {
        flow = {true, now};
        return true;
    }
    const uint16_t since = (now + DATETIME_MINUTES_PER_DAY - flow.last_run_minute) % DATETIME_MINUTES_PER_DAY;
    flow.counts = flow.counts && high && since < kExerciseFlowMinutes;
    return flow.counts;
}

}  // namespace

void HEATING_RegisterAlarms()
{
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_HIGH_Tf_ERROR, TXT_ALERT_HIGH_FLOW_E11_T1),
        HEATING_ALARM_HighOutletTemperature);
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_HEAT_CURVE_TOO_HIGH, TXT_ALERT_HEAT_CURVE_TOO_HIGH), nullptr);
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_HIGH_DIFFERENCE_E11, TXT_ALERT_HIGH_DIFFERENCE_E11), nullptr);
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_EXTERNAL_SETPOINT_LOST, TXT_ALERT_EXTERNAL_SETPOINT_LOST), nullptr);
    TIMER_Stop(TIMER_HEATING_DELTA_T1_ALARM_DELAY_AFTER_SWITCH);
    TIMER_SetInterval(TIMER_HEATING_DELTA_T1_ALARM_DELAY_AFTER_SWITCH,
        C_hmsTos(0, variable.HEATING_T1_DELTA_ALARM_DELAY_AFTER_CHANGE, 0));
    TIMER_Stop(TIMER_HEATING_DELTA_T1_ALARM_DELAY);
    TIMER_SetInterval(TIMER_HEATING_DELTA_T1_ALARM_DELAY, C_hmsTos(0, variable.HEATING_T1_DELTA_ALARM_DELAY, 0));
}

void HEATING_UnregisterAlarms()
{
    for (AlertID alert : kAlerts) {
        ALERT_Unregister(alert);
    }
}

void HEATING_Init()
{
    HEATING_RegisterAlarms();
    StopDelays();
    TIMER_SetInterval(TIMER_HEATING_START_DELAY, kDelaySeconds);
    TIMER_SetInterval(TIMER_HEATING_STOP_DELAY, kDelaySeconds);
    for (uint8_t index = 0; index < kUnitCount; ++index) {
        VSH_ResetCounter(static_cast<uint8_t>(VSH_CHANNEL_HEATING + index));
    }
}

void HEATING_Exit()
{
    StopDelays();
    HEATING_UnregisterAlarms();
}

// The cold end decides the point count: one point per 5.0 K from +20.0 degrees down to it, at
// least seven, at most the table's twelve; a cold end off the grid raises the first point to it.
void HEATING_UpdateCurve()
{
    const int16_t cold_end = variable.HEATING_CURVE_RIGHT_X_LOCAL;
    int32_t steps = kCurveLeastSteps;
    while (steps * kCurveSpacing < kCurveWarmEnd - cold_end && steps + 1 < HEATING_CURVE_POINT_COUNT) {
        ++steps;
    }
    const uint8_t count = static_cast<uint8_t>(steps + 1);
    variable.HEATING_CURVE_NO_OF_POINTS = count;
    for (uint8_t i = 0; i < count; ++i) {
        const int32_t x = kCurveWarmEnd - kCurveSpacing * (count - 1 - i);
        HEATING_curve_points[i].x = static_cast<int16_t>(x < cold_end ? cold_end : x);
    }
    for (uint8_t i = 0; i < HEATING_CURVE_POINT_COUNT; ++i) {
        HEATING_curve_points[i].y = Temperature(kCurveOffsets[i]);
    }
    HEATING_curve.no_of_points = count;
    HEATING_curve.left_y = variable.HEATING_CURVE_LEFT_Y_LOCAL;
    HEATING_curve.right_y = variable.HEATING_CURVE_RIGHT_Y_LOCAL;
    HEATING_curve.max = variable.HEATING_CURVE_MAX_LOCAL;
    HEATING_curve.min = variable.HEATING_CURVE_MIN_LOCAL;
    HEATING_curve.left_x = kCurveWarmEnd;
    HEATING_curve.points = HEATING_curve_points;
}

void HEATING_CalcSetpoint()
{
    const int16_t base = BaseSetpoint();
    variable.HEATING_CURVE_VALUE = base;
    int16_t setpoint = static_cast<int16_t>(base + variable.ROOM_INFLUENCE);
    if (variable.HEATING_EXTERNAL_SETPOINT_FROM_CIRCUIT != 0) {
        setpoint = RaisedToCircuits(setpoint);
        variable.HEATING_CURVE_VALUE = setpoint;
    }
    if (AlarmModeOverride()) {
        setpoint = kAlarmModeSetpoint;
    } else if (variable.SCREED_DRYING_ACTIVATED != 0) {
        setpoint = variable.SCREED_DRYING_SETPOINT_TEMP;
    } else if (variable.HEATING_USE_EXTERNAL_SETPOINT != 0) {
        setpoint = variable.HEATING_CURVE_VALUE;
    }
    variable.HEATING_SETPOINT = Limited(setpoint);
}

void HEATING_CalcStartStopTemps()
{
    CalcAllStartStop();
    for (uint16_t priority : kPriorities) {
        VARIABLE_Set(priority, 0);
    }
}

// A unit behind E21 takes priority over hot water once the flow falls a set amount below its
// start temperature, and gives it up above its stop temperature less that amount unless heating
// has just taken over from hot water.
void HEATING_CalcStartStopTemps_Realestate()
{
    CalcAllStartStop();
    const int32_t lowering = variable.HEATING_SETPOINT_PRIO_DECREASING * 10;
    const int16_t flow = variable.SENSORS_E11_T1_TEMP;
    for (uint8_t index = 1; index < kUnitCount; ++index) {
        const HeatingUnit& unit = kUnits[index];
        const uint16_t priority = kPriorities[index - 1];
        if (flow < Temperature(unit.start_temp) - lowering) {
            VARIABLE_Set(priority, 1);
        } else if (flow > Temperature(unit.stop_temp) - lowering && !TIMER_IsRunning(TIMER_DHW_TO_HEATING)) {
            VARIABLE_Set(priority, 0);
        }
    }
}

void HEATING_CalcDirectStartStop()
{
    variable.HEATING_E21_START_TEMP = static_cast<int16_t>(variable.HEATING_SETPOINT + variable.VS_DIREKTSTART_GRANS);
    variable.HEATING_E21_STOP_TEMP = static_cast<int16_t>(variable.HEATING_SETPOINT + variable.VS_DIREKTSTOPP_GRANS);
}

void HEATING_Run()
{
    HEATING_CalcSetpoint();
    if (!HeatingWanted()) {
        ClearRequests(2);
    } else {
        HEATING_CalcStartStopTemps();
        SwitchFirstUnit();
        if (variable.COMPRESSORS_CONNECTED_COUNT >= 2) {
            SwitchFurtherUnit(1, true, variable.HEATING_E21_REQUEST != 0);
        }
    }
    FollowAccumulatorCharge();
}

// Up to four units, at most one of them starting per pass.
void HEATING_Run_Realestate()
{
    HEATING_CalcSetpoint();
    if (!HeatingWanted()) {
        ClearRequests(kUnitCount);
        return;
    }
    HEATING_CalcStartStopTemps_Realestate();
    bool started = SwitchFirstUnit();
    for (uint8_t index = 1; index < kUnitCount && index < variable.COMPRESSORS_CONNECTED_COUNT; ++index) {
        started = SwitchFurtherUnit(index, !started, RequestOf(index)) || started;
    }
}

void HEATING_Init_Modulated()
{
    HEATING_RegisterAlarms();
    TIMER_Stop(TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK);
    TIMER_SetInterval(TIMER_DEGREE_MINUTE_SAMPLE, kDegreeMinuteSampleSeconds);
    TIMER_Start(TIMER_DEGREE_MINUTE_SAMPLE);
    variable.HEATING_DEGREE_MINUTE = 0;
    variable.HEATING_E21_REQUEST = 0;
}

// The request follows the direct limits at once and the integral in between; it stays on while
// a unit has just started or heating has just taken over from hot water.
void HEATING_Run_Modulated()
{
    TIMER_SetInterval(TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK,
        C_hmsTos(0, variable.HEATING_REQUEST_BLOCK_AFTER_START_TIME, 0));
    HEATING_CalcSetpoint();
    HEATING_CalcDirectStartStop();
    if (TIMER_IsDone(TIMER_DEGREE_MINUTE_SAMPLE)) {
        SampleDegreeMinutes();
        TIMER_Start(TIMER_DEGREE_MINUTE_SAMPLE);
    }
    const bool held_on =
        TIMER_IsRunning(TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK) || TIMER_IsRunning(TIMER_DHW_TO_HEATING);
    variable.HEATING_E21_REQUEST = ModulatedRequest() || held_on;
}

void HEATING_Exit_Modulated()
{
    TIMER_Stop(TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK);
    TIMER_Stop(TIMER_DEGREE_MINUTE_SAMPLE);
    variable.HEATING_E21_REQUEST = 0;
    HEATING_UnregisterAlarms();
}

// Raised 5.0 K above the limit unless heating has just taken over from hot water or the flow is
// the exercise run's (an external plant's run opens the mixing valve to the boiler's water for
// the valve's running time, and that water takes minutes to leave the pipes after it); released
// once the flow is back where heating holds it; kept as it is while the flow sensor is unusable or
// its stand-in tells nothing of the flow.
bool HEATING_ALARM_HighOutletTemperature()
{
    const bool active = ALERT_IsActive(aID_HIGH_Tf_ERROR);
    if (!FlowSensorValid() || SENSORS_FlowStandInIsNoFlow()) {
        return active;
    }
    const int16_t flow = variable.SENSORS_E11_T1_TEMP;
    if (active) {
        return flow > HighFlowRelease();
    }
    const bool high = flow >= HighFlowLimit() + kHighFlowMargin;
    const bool from_exercise = FlowFromExercise(high);  // kept up whatever else holds the alert back
    return !TIMER_IsRunning(TIMER_DHW_TO_HEATING) && !from_exercise && high;
}
