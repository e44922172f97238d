// Hot water: when each unit heats its tank, from which start and stop temperatures, what
// blocks it, the limits kept below the compressor's, and the real-estate mixing valve Q40.
#include "control/dhw.h"

#include <algorithm>
#include <cstdint>

#include "control/additional_heat/additional_heat.h"
#include "control/sensors.h"
#include "core/alert/alert.h"
#include "core/common.h"
#include "core/configuration.h"
#include "core/pid.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"
#include "gen/alert_catalogue.h"

#define DHW_UNIT(n, tank)                                                                                    \
    DhwUnit                                                                                                  \
    {                                                                                                        \
        ID_SENSORS_##tank##_T3_TEMP, ID_DHW_E2##n##_T3_START_TEMP, ID_DHW_E2##n##_T3_STOP_TEMP,              \
            ID_DHW_E2##n##_T3_START_MAX_TEMP, ID_DHW_E2##n##_T3_ECONOMY_START_TEMP,                          \
            ID_DHW_E2##n##_T3_COMFORT_START_TEMP, ID_SENSORS_E2##n##_T8_TEMP, ID_SENSORS_E2##n##_T8_STATUS,  \
            ID_SENSORS_E2##n##_T9_TEMP, ID_DHW_E2##n##_T8_STOP_TEMP, ID_DHW_E2##n##_T9_STOP_TEMP,            \
            ID_COMPRESSOR_E2##n##_T8_MAX_TEMP, ID_DHW_E2##n##_T8_STOP_MAX_TEMP,                              \
            ID_DHW_E2##n##_T8_ECONOMY_STOP_TEMP, ID_DHW_E2##n##_T8_COMFORT_STOP_TEMP,                        \
            ID_DHW_E2##n##_REQUEST, ID_DHW_E2##n##_USER_ENABLED                                              \
    }
const DhwUnit DHW_Unit[DHW_UNIT_COUNT] = {DHW_UNIT(1, E41), DHW_UNIT(2, E42), DHW_UNIT(3, E41), DHW_UNIT(4, E42)};
#undef DHW_UNIT

#define DHW_WEEK_PROGRAM(n)                                                                                  \
    std::array<timeprogram_ref, TIMEPROGRAM_DAYS>                                                            \
    {                                                                                                        \
        &variable.DHW_TIMEPROGRAM_##n##_MON, &variable.DHW_TIMEPROGRAM_##n##_TUE,                            \
            &variable.DHW_TIMEPROGRAM_##n##_WED, &variable.DHW_TIMEPROGRAM_##n##_THU,                        \
            &variable.DHW_TIMEPROGRAM_##n##_FRI, &variable.DHW_TIMEPROGRAM_##n##_SAT,                        \
            &variable.DHW_TIMEPROGRAM_##n##_SUN                                                              \
    }
const std::array<timeprogram_ref, TIMEPROGRAM_DAYS> DHW_week_programs[2] = {DHW_WEEK_PROGRAM(1),
    DHW_WEEK_PROGRAM(2)};
#undef DHW_WEEK_PROGRAM

uint8_t DHW_peak_failure_result = 0;
uint8_t DHW_peak_failure_seen = 0;
uint8_t DHW_low_flow_latch = 0;

namespace {

constexpr uint8_t kValveChannel = 4;
constexpr int16_t kStopAboveStart = 5;  // 0.5 K
constexpr uint32_t kLowFlowDelaySeconds = 5 * 60;

// DHW_TIMEPROGRAM_MODE.
constexpr uint8_t kAlwaysOn = 1;
constexpr uint8_t kAlwaysOff = 2;

// Extra hot water runs in the electric and fixed-temperature configurations, and in the others
// once a hot-water heater is acknowledged.
constexpr ConfigurationSet kExtraHotWaterConfigurations = CONFIGURATION_SetOf({1, 3, 4, 6, 7, 9});

// The channel's record: the valve's range and gains, T1 of the hot-water circuit against its
// setpoint.
pid_struct valve_pid{&variable.DHW_VALVE_PID_MAX, &variable.DHW_VALVE_PID_MIN, &variable.DHW_VALVE_PID_P,
    &variable.DHW_VALVE_PID_I, &variable.DHW_VALVE_PID_D, &variable.SENSORS_E41_T1_TEMP,
    &variable.DHW_E41_T1_TEMP_SETPOINT, 0, 0, 0, 0, 0};

int32_t Get(uint16_t id) { return VARIABLE_Get(id); }
void Set(uint16_t id, int32_t value) { VARIABLE_Set(id, value); }

void RegisterAlerts()
{
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_HOT_WATER_PEAK_FAILURE), DHW_PeakFailureDetector);
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_PROTECTIVE_ANODE), DHW_ElectricAnodeDetector);
}

// A charge starts once the tank is down to its start temperature, and ends once it is half a
// kelvin above it and the unit's flow (or, while the working area limits the return, its return)
// has reached its stop.
void UpdateRequest(const DhwUnit& record, int32_t t3)
{
    const int32_t start = Get(record.t3_start_temp);
    if (t3 <= start) {
        Set(record.request, 1);
        return;
    }
    const bool return_limited = variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE
        || variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE;
    const bool flow_reached = Get(record.t8_temp) >= Get(record.t8_stop_temp)
        || (return_limited && Get(record.t9_temp) >= Get(record.t9_stop_temp));
    if (t3 >= start + kStopAboveStart && flow_reached) {
        Set(record.request, 0);
    }
}

// A fixed-temperature plant heats the house from its accumulator: with the accumulator's sensor
// unusable, its charges go on, on a stand-in. The accumulator counts as down to its start
// temperature while the mixing valve, wide open, gives the floor less than its flow, and as just
// above it otherwise, so that a charge started runs on to the unit's flow stop as every charge
// does. With the flow's sensor broken too, nothing measures what the valve mixes from a growing
// charge, and the charges end; so while a loose wire has it counted broken, or a charge would
// start at each contact and end at the next break. Elsewhere a tank without its sensor only goes
// without hot water.
bool AccumulatorStandsIn()
{
    return CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE) && SENSORS_FlowOwnReading().has_value()
        && !SENSORS_FlowReadsBroken();
}

// Hot water is withheld while it is blocked (its week program, the external input, a holiday
// without hot water) and while the user has E21's hot water off, which E22 follows as its second
// stage.
bool HotWaterWithheld() { return variable.DHW_BLOCKED != 0 || variable.DHW_E21_USER_ENABLED == 0; }

// What withholds hot water leaves a fixed-temperature plant's accumulator to the heating, which it
// still heats: held for hours at whatever it cooled to, it would leave the house cold. So it is
// charged as on the stand-in above, when the floor falls short, and not kept at the hot water's
// temperature; while the flow's sensor reads broken nothing tells when the floor falls short, and
// it is kept as though hot water were not withheld.
bool AccumulatorHeatsOnly() { return HotWaterWithheld() && AccumulatorStandsIn(); }

// A tank is charged while hot water is neither blocked nor switched off by its user; a
// fixed-temperature plant's accumulator, which heats the house too, whatever withholds hot water.
bool MayCharge(bool user_enabled)
{
    return (!variable.DHW_BLOCKED && user_enabled) || CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE);
}

int32_t TankTemp(const DhwUnit& record)
{
    if (variable.SENSORS_E41_T3_STATUS != 0 && !AccumulatorHeatsOnly()) {
        return Get(record.t3_temp);
    }
    const int32_t start = Get(record.t3_start_temp);
    return ADDITIONAL_HEAT_AccumulatorFallsShort() ? start : start + kStopAboveStart;
}

void UpdateUnit(uint8_t unit, bool allowed)
{
    if (!allowed) {
        Set(DHW_Unit[unit].request, 0);
        return;
    }
    DHW_CalcStartStopTemps(unit, variable.DHW_STATE_ECONOMY);
    UpdateRequest(DHW_Unit[unit], TankTemp(DHW_Unit[unit]));
}

// A unit charges its tank while it may and its flow temperature is known; otherwise its request ends.
bool UnitAllowed(uint8_t unit)
{
    return MayCharge(Get(DHW_Unit[unit].user_enabled)) && Get(DHW_Unit[unit].t8_status);
}

bool ExtraHotWaterPossible(bool user_enabled)
{
    return user_enabled
        && (CONFIGURATION_IsIn(kExtraHotWaterConfigurations) || variable.ADDITIONAL_DHW_ACKNOWLEDGED);
}

void EndExtraHotWater()
{
    variable.XDHW_WEEKPROGRAM_REQUEST = 0;
    variable.XDHW_REQUEST = 0;
}

// Cuts a setting down to a limit another setting gives, never below its own lowest value.
void CutTo(uint16_t id, int32_t limit)
{
    if (Get(id) > limit) {
        Set(id, VARIABLE_WithinLimits(id, limit));
    }
}

// The shift of the Halvorn economy temperatures below the maxima: the calculated setpoint,
// first held to at most E21's start maximum plus its offset, less that sum; never above them.
int32_t HalvornEconomyShift()
{
    const int32_t ceiling = variable.DHW_E21_T3_START_MAX_TEMP + variable.DHW_CALCULATED_SETPOINT_TEMP_OFFSET;
    CutTo(ID_DHW_CALCULATED_SETPOINT_TEMP, ceiling);
    return std::min<int32_t>(variable.DHW_CALCULATED_SETPOINT_TEMP - ceiling, 0);
}

// One correction of DHW_LimitSettings: `limited` at most `reference` less `margin`.
struct LimitRule {
    uint16_t DhwUnit::*limited;
    uint16_t DhwUnit::*reference;
    int16_t margin;
};

constexpr LimitRule kLimitRules[] = {
    {&DhwUnit::t8_stop_max_temp, &DhwUnit::compressor_t8_max_temp, 10},
    {&DhwUnit::t3_start_max_temp, &DhwUnit::t8_stop_max_temp, 80},
    {&DhwUnit::t8_comfort_stop_temp, &DhwUnit::compressor_t8_max_temp, 10},
    {&DhwUnit::t3_comfort_start_temp, &DhwUnit::t8_comfort_stop_temp, 80},
    {&DhwUnit::t8_economy_stop_temp, &DhwUnit::compressor_t8_max_temp, 10},
    {&DhwUnit::t3_economy_start_temp, &DhwUnit::t8_economy_stop_temp, 80},
};

}  // namespace

const TaskDescriptor DHW_task{DHW_Init, DHW_Run, DHW_Exit};
const TaskDescriptor DHW_task_Realestate{DHW_Init_Realestate, DHW_Run_Realestate, DHW_Exit_Realestate};

void DHW_Init()
{
    TIMER_Stop(TIMER_XDHW);
    TIMER_Stop(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING);
    RegisterAlerts();
}

void DHW_Exit()
{
    TIMER_Stop(TIMER_XDHW);
    TIMER_Stop(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING);
    ALERT_Unregister(aID_HOT_WATER_PEAK_FAILURE);
    ALERT_Unregister(aID_PROTECTIVE_ANODE);
}

void DHW_Init_Realestate()
{
    DHW_Init();
    TIMER_Stop(TIMER_DHW_E41_T1_ALARM_DELAY);
    TIMER_SetInterval(TIMER_DHW_E41_T1_ALARM_DELAY, kLowFlowDelaySeconds);
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_LOW_HOT_WATER_FLOW_E41_T1), DHW_LowFlowTemperatureDetector);
    PID_Register(kValveChannel, &valve_pid);
}

void DHW_Exit_Realestate()
{
    DHW_Exit();
    TIMER_Stop(TIMER_DHW_E41_T1_ALARM_DELAY);
    ALERT_Unregister(aID_LOW_HOT_WATER_FLOW_E41_T1);
    PID_Unregister(kValveChannel);
}

void DHW_Run_Realestate()
{
    DHW_Update_Realestate();
    DHW_RegulateQ40();
}

void DHW_Update()
{
    DHW_UpdateBlocked();
    const bool tank_read = variable.SENSORS_E41_T3_STATUS != 0;
    if (!tank_read && !AccumulatorStandsIn()) {
        variable.DHW_E21_REQUEST = 0;
        variable.DHW_E22_REQUEST = 0;
        EndExtraHotWater();
        return;
    }
    UpdateUnit(0, UnitAllowed(0));
    UpdateUnit(1,
        variable.DHW_E21_REQUEST && MayCharge(variable.DHW_E21_USER_ENABLED) && variable.SENSORS_E22_T8_STATUS);
    if (tank_read && ExtraHotWaterPossible(variable.DHW_E21_USER_ENABLED)) {
        DHW_UpdateExtraHotWater();
    } else {
        EndExtraHotWater();
    }
}

void DHW_Update_Realestate()
{
    DHW_UpdateBlocked();
    if (!variable.SENSORS_E41_T3_STATUS) {
        for (const DhwUnit& unit : DHW_Unit) {
            Set(unit.request, 0);
        }
        EndExtraHotWater();
        return;
    }
    bool any_enabled = false;
    for (uint8_t unit = 0; unit < DHW_UNIT_COUNT; ++unit) {
        UpdateUnit(unit, UnitAllowed(unit));
        any_enabled = any_enabled || Get(DHW_Unit[unit].user_enabled);
    }
    if (ExtraHotWaterPossible(any_enabled)) {
        DHW_UpdateExtraHotWater();
    } else {
        EndExtraHotWater();
    }
}

void DHW_UpdateBlocked()
{
    DHW_UpdateTimeProgram();
    variable.DHW_BLOCKED = variable.DHW_EXTERN_BLOCKED || variable.DHW_TIMECONTROLLED
        || (variable.HOLIDAY_REQUEST && variable.HOLIDAY_DHW);
}

void DHW_UpdateTimeProgram()
{
    switch (variable.DHW_TIMEPROGRAM_MODE) {
    case 0: {
        const uint8_t program = variable.DHW_TIMEPROGRAM;
        variable.DHW_TIMECONTROLLED =
            (program == 1 || program == 2) && !TIMEPROGRAM_IsActiveNow(DHW_week_programs[program - 1].data());
        break;
    }
    case kAlwaysOn:
        variable.DHW_TIMECONTROLLED = 0;
        break;
    case kAlwaysOff:
        variable.DHW_TIMECONTROLLED = 1;
        break;
    default:
        break;
    }
}

void DHW_CalcStartStopTemps(uint8_t unit, uint8_t economy)
{
    const DhwUnit& record = DHW_Unit[unit];
    int32_t start = 0;
    int32_t flow_stop = 0;
    if (!BRAND_Is(BRAND_HALVORN)) {
        start = Get(economy ? record.t3_economy_start_temp : record.t3_comfort_start_temp);
        flow_stop = Get(economy ? record.t8_economy_stop_temp : record.t8_comfort_stop_temp);
    } else {
        const int32_t shift = economy ? HalvornEconomyShift() : 0;
        start = Get(record.t3_start_max_temp) + shift;
        flow_stop = Get(record.t8_stop_max_temp) + shift;
    }
    Set(record.t3_start_temp, start);
    Set(record.t3_stop_temp, start + kStopAboveStart);
    Set(record.t8_stop_temp, flow_stop);
}

void DHW_UpdateRequest(uint8_t unit)
{
    const DhwUnit& record = DHW_Unit[unit];
    UpdateRequest(record, Get(record.t3_temp));
}

void DHW_LimitSettings()
{
    for (const DhwUnit& unit : DHW_Unit) {
        for (const LimitRule& rule : kLimitRules) {
            const uint16_t id = unit.*rule.limited;
            const int32_t held = Get(id);
            CutTo(id, Get(unit.*rule.reference) - rule.margin);
            if (Get(id) != held) {
                VARIABLE_HandleChange(id);
            }
        }
    }
}

void DHW_RegulateQ40()
{
    if (PID_IsHeld(kValveChannel)) {
        PID_Release(kValveChannel);
        return;
    }
    if (variable.MAN_OP) {
        return;
    }
    const int32_t opening = PID_GetOutput(kValveChannel);
    variable.DHW_E41_Q40 = static_cast<uint8_t>(variable.DHW_E41_Q40_INVERT ? 100 - opening : opening);
}

bool DHW_PeakFailureDetector()
{
    if (!variable.XDHW_WEEKPROGRAM_FAILED || !variable.DHW_E21_USER_ENABLED) {
        DHW_peak_failure_result = 0;
        DHW_peak_failure_seen = 0;
    } else if (!DHW_peak_failure_seen) {
        DHW_peak_failure_result = 1;
        DHW_peak_failure_seen = 1;
    } else {
        // Once raised, the alert lasts until it is acknowledged, however long the failure does.
        DHW_peak_failure_result =
            ALERT_IsActive(aID_HOT_WATER_PEAK_FAILURE) && !ALERT_IsAcknowledged(aID_HOT_WATER_PEAK_FAILURE);
    }
    return DHW_peak_failure_result;
}

bool DHW_ElectricAnodeDetector()
{
    if (variable.DHW_E41_F31_INSTALLED && variable.HW_PROTECTIVE_ANODE && variable.SENSORS_E41_T3_ACKNOWLEDGED) {
        TIMER_SetInterval(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY, C_hmsTos(4, 0, 0));
        TIMER_Resume(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY);
    } else {
        TIMER_Stop(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY);
    }
    return TIMER_IsDone(TIMER_DHW_PROTECTIVE_ANODE_ALERT_DELAY);
}

bool DHW_LowFlowTemperatureDetector()
{
    const int32_t threshold = variable.DHW_E41_T1_TEMP_SETPOINT - variable.DHW_E41_T1_TEMP_ALARM_OFFSET * 10;
    const int32_t t1 = variable.SENSORS_E41_T1_TEMP;
    if (t1 >= threshold) {
        TIMER_Stop(TIMER_DHW_E41_T1_ALARM_DELAY);
        DHW_low_flow_latch = 0;
    } else if (variable.SENSORS_E41_T1_ACKNOWLEDGED) {
        if (!TIMER_IsRunning(TIMER_DHW_E41_T1_ALARM_DELAY) && !TIMER_IsDone(TIMER_DHW_E41_T1_ALARM_DELAY)) {
            TIMER_Start(TIMER_DHW_E41_T1_ALARM_DELAY);
        }
        if (TIMER_IsDone(TIMER_DHW_E41_T1_ALARM_DELAY)) {
            DHW_low_flow_latch = 1;
        }
    }
    return DHW_low_flow_latch;
}
