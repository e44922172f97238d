// The fixed-speed compressors' supervision: their inits and exits with the alerts they
// register, the motor cut-outs, the high flow temperature latched until the return has cooled,
// the heat-carrier and collector spreads, the compressor alarm flags and the count of high flow
// temperature warnings in the alert log.
#include "control/compressor_fixed.h"

#include <array>
#include <span>

#include "control/compressor_supervision.h"
#include "control/sensors.h"
#include "core/common.h"
#include "core/communication/communication_dropouts.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"

uint8_t COMPRESSOR_FIXED_gt8_high[COMPRESSOR_UNIT_COUNT] = {};
uint8_t COMPRESSOR_FIXED_gt8_hold[COMPRESSOR_UNIT_COUNT] = {};
int16_t COMPRESSOR_FIXED_gt8_t9[COMPRESSOR_UNIT_COUNT] = {};
uint8_t COMPRESSOR_FIXED_gt8_alert_seen[COMPRESSOR_UNIT_COUNT] = {};
uint8_t COMPRESSOR_FIXED_too_many_gt8[COMPRESSOR_UNIT_COUNT] = {};
uint8_t COMPRESSOR_FIXED_t8t9_previous_output[COMPRESSOR_UNIT_COUNT] = {};
uint8_t COMPRESSOR_FIXED_t8t9_previous_valve[COMPRESSOR_UNIT_COUNT] = {};
uint8_t COMPRESSOR_FIXED_t8t9_previous_defrost[COMPRESSOR_UNIT_COUNT] = {};
uint8_t COMPRESSOR_FIXED_t10t11_previous_output[COMPRESSOR_UNIT_COUNT] = {};

namespace {

constexpr uint32_t kWarningCountWindow = 24 * 3600;

// A spread supervision of one unit: its timers and alert, and the temperatures it compares.
struct Spread {
    uint8_t after_switch_timer;
    uint8_t delay_timer;
    AlertID alert;
    uint16_t warm;
    uint16_t cold;
};

// The alerts whose activity stops a unit besides its brine alerts.
constexpr uint8_t kStopAlertCount = 9;
using StopAlerts = std::array<AlertID, kStopAlertCount>;

// What the fixed-speed supervision reads of one unit beyond its COMP_Status record.
struct FixedUnit {
    const uint8_t* motor;  // F11, the compressor's cut-out: 1 closed
    const uint8_t* fan_or_pump;  // F12
    const uint8_t* high_pressure;  // RHP
    const uint8_t* flow_status;  // T8
    uint16_t flow_max;
    uint16_t return_temp;  // T9
    const int8_t* restart_hysteresis;
    const uint8_t* valve;
    const uint8_t* defrosting;
    const uint8_t* hot_gas_status;  // T6
    AlertID high_flow_alert;
    AlertID motor_alert;        // motor cut-out 1, F11
    AlertID fan_or_pump_alert;  // motor cut-out 2, F12
    Spread heat_carrier;  // T8-T9
    Spread collector;     // T10-T11
    StopAlerts stop_alerts;
    std::array<AlertID, 2> collector_out_sensor_alerts;  // T11 short circuit and failure
};
#define FIXED_UNIT(n, high_flow, t8t9, t10t11, mb2, mb1, lp, hp, condenser, hot_gas, four_way, phase, t11_short, \
                   t11_failure)                                                                                  \
    FixedUnit                                                                                                    \
    {                                                                                                            \
        &variable.COMPRESSOR_E2##n##_F11, &variable.COMPRESSOR_E2##n##_F12, &variable.COMPRESSOR_E2##n##_RHP,     \
            &variable.SENSORS_E2##n##_T8_STATUS, ID_COMPRESSOR_E2##n##_T8_MAX_TEMP, ID_SENSORS_E2##n##_T9_TEMP,  \
            &variable.COMPRESSOR_E2##n##_T8_HIGH_T9_RESTART_HYSTERESIS, &variable.D_VALVE_E2##n##_Q21,           \
            &variable.DEFROST_E2##n##_CYCLE, &variable.SENSORS_E2##n##_T6_STATUS, high_flow, mb1, mb2,           \
            {TIMER_COMPRESSOR_E2##n##_T8_T9_DELAY_AFTER_SWITCH, TIMER_COMPRESSOR_E2##n##_T8_T9_DELAY, t8t9,      \
                ID_SENSORS_E2##n##_T8_TEMP, ID_SENSORS_E2##n##_T9_TEMP},                                         \
            {TIMER_COMPRESSOR_E2##n##_T10_T11_DELAY_AFTER_SWITCH, TIMER_COMPRESSOR_E2##n##_T10_T11_DELAY, t10t11, \
                ID_SENSORS_E2##n##_T10_TEMP, ID_SENSORS_E2##n##_T11_TEMP},                                       \
            {high_flow, mb2, mb1, lp, hp, condenser, hot_gas, four_way, phase},                                  \
            {t11_short, t11_failure}                                                                             \
    }
const FixedUnit kUnits[COMPRESSOR_UNIT_COUNT] = {
    FIXED_UNIT(1, aID_HIGH_T8_ERROR, aID_HIGH_T8_T9_DELTA_WARNING, aID_HIGH_T10_T11_DELTA_ERROR,
        aID_MOTOR_CUT_OUT_2_E21, aID_MOTOR_CUT_OUT_1_E21, aID_LOW_PRESSURE_E21, aID_HIGH_PRESSURE_E21,
        aID_LOW_CONDENSER_E21, aID_HIGH_T6_ERROR, aID_FOURWAYVALVE_DELTA_ERROR, aID_PHASE_ERROR_E21,
        aID_SENSOR_GT11_HIGH_ERROR, aID_SENSOR_GT11_LOW_ERROR),
    FIXED_UNIT(2, aID_HIGH_FLOW_E22_T8, aID_HIGH_T8_T9_2_DELTA_WARNING, aID_HIGH_T10_T11_2_DELTA_ERROR,
        aID_MOTOR_CUT_OUT_2_E22, aID_MOTOR_CUT_OUT_1_E22, aID_LOW_PRESSURE_E22, aID_HIGH_PRESSURE_E22,
        aID_LOW_CONDENSER_E22, aID_HIGH_T6_2_ERROR, aID_FOURWAYVALVE_DELTA_ERROR_2, aID_PHASE_ERROR_E22,
        aID_SHORT_CIRCUIT_E22_T11, aID_FAILURE_E22_T11),
    FIXED_UNIT(3, aID_E23_HIGH_T8_ERROR, aID_HIGH_T8_T9_DELTA_E23, aID_HIGH_COLLECTOR_DIFFERENCE_E23,
        aID_MOTOR_CUT_OUT_2_E23, aID_MOTOR_CUT_OUT_1_E23, aID_LOW_PRESSURE_E23, aID_HIGH_PRESSURE_E23,
        aID_LOW_CONDENSER_E23, aID_HIGH_T6_E23, aID_FOUR_WAY_VALVE_E23, aID_PHASE_ERROR_E23,
        aID_SHORT_CIRCUIT_E23_T11, aID_FAILURE_E23_T11),
    FIXED_UNIT(4, aID_E24_HIGH_T8_ERROR, aID_HIGH_T8_T9_DELTA_E24, aID_HIGH_COLLECTOR_DIFFERENCE_E24,
        aID_MOTOR_CUT_OUT_2_E24, aID_MOTOR_CUT_OUT_1_E24, aID_LOW_PRESSURE_E24, aID_HIGH_PRESSURE_E24,
        aID_LOW_CONDENSER_E24, aID_HIGH_T6_E24, aID_FOUR_WAY_VALVE_E24, aID_PHASE_ERROR_E24,
        aID_SHORT_CIRCUIT_E24_T11, aID_FAILURE_E24_T11),
};
#undef FIXED_UNIT

bool Supervised(uint8_t unit) { return unit == 0 || COMPRESSOR_IsConnected(unit); }

// A cut-out is reported only while the inputs before it in the chain are closed, so that an open
// high-pressure switch is not taken for a cut-out. Once reported it holds while its own input stays
// open: the unit must not be released in the seconds before the alert of an input that opens
// before it in the chain rises.
bool CutOutOpen(AlertID alert, uint8_t input, bool chain_closed)
{
    return !input && (chain_closed || ALERT_IsActive(alert));
}

bool MotorCutOut1(uint8_t unit)
{
    const FixedUnit& fixed = kUnits[unit];
    return Supervised(unit) && CutOutOpen(fixed.motor_alert, *fixed.motor, *fixed.high_pressure != 0);
}

bool MotorCutOut2(uint8_t unit)
{
    const FixedUnit& fixed = kUnits[unit];
    return Supervised(unit)
        && CutOutOpen(fixed.fan_or_pump_alert, *fixed.fan_or_pump, *fixed.high_pressure && *fixed.motor);
}

// The high flow temperature keeps E21 latched until the flow E11.T1 is below the unit's maximum
// too: in the external-heat configurations and with the Halvorn bivalent set-ups; the other
// units only in the real-estate ones.
bool ReleaseWaitsForFlow(uint8_t unit)
{
    const bool halvorn_bivalent = BRAND_IsHalvornChoice(0) || BRAND_IsHalvornChoice(1);
    if (unit == 0) {
        return CONFIGURATION_IsIn(CONFIGURATION_SetOf({2, 5, 8, 10})) || halvorn_bivalent;
    }
    return CONFIGURATION_IsIn(CONFIGURATION_SetOf({8, 10}))
        || (CONFIGURATION_IsIn(CONFIGURATION_SetOf({7, 9})) && halvorn_bivalent);
}

// Latched when the compressor runs and T8 reaches its maximum (never on a broken T8's stand-in);
// released once T9 fell by the restart hysteresis below its value at the latch. Extra
// hot water holds it clear until T8 has once been below the maximum.
void UpdateHighFlow(uint8_t unit)
{
    const FixedUnit& fixed = kUnits[unit];
    uint8_t& high = COMPRESSOR_FIXED_gt8_high[unit];
    uint8_t& hold = COMPRESSOR_FIXED_gt8_hold[unit];
    const int32_t flow = VARIABLE_Get(COMP_Status[unit].flowTemp);
    const int32_t maximum = VARIABLE_Get(fixed.flow_max);
    if (!*fixed.flow_status) {
        high = 0;
    } else if (variable.XDHW_REQUEST) {
        hold = 1;
        high = 0;
    } else if (hold) {
        high = 0;
        if (flow < maximum) {
            hold = 0;
        }
    } else if (!high) {
        if (*COMP_Status[unit].output && flow >= maximum && !SENSORS_CarrierOutStandsIn(unit)) {
            COMPRESSOR_FIXED_gt8_t9[unit] = static_cast<int16_t>(VARIABLE_Get(fixed.return_temp));
            high = 1;
        }
    } else if (VARIABLE_Get(fixed.return_temp) <= COMPRESSOR_FIXED_gt8_t9[unit] - *fixed.restart_hysteresis) {
        if (!ReleaseWaitsForFlow(unit) || variable.SENSORS_E11_T1_TEMP < maximum) {
            high = 0;
        }
    }
}

// The flow limitation of the additional heat acts on a latched state; without it the state
// blocks the compressor instead (COMPRESSOR_FIXED_UpdateBlocked) and raises no alert.
bool HighFlow(uint8_t unit)
{
    if (!Supervised(unit)) {
        return false;
    }
    UpdateHighFlow(unit);
    return variable.ADDITIONAL_T1_T8_LIMITATION_START_TEMP != 0 && COMPRESSOR_FIXED_gt8_high[unit];
}

// A spread above its limit for the delay raises the alert, but never within the delay after a
// switch; the alert ends with the spread.
void SuperviseSpread(const Spread& spread, bool restart, bool supervised, uint8_t after_switch_minutes,
                     uint8_t delay_minutes, int8_t limit_kelvin)
{
    if (restart) {
        TIMER_SetInterval(spread.after_switch_timer, C_hmsTos(0, after_switch_minutes, 0));
        TIMER_Start(spread.after_switch_timer);
    }
    const int32_t difference = VARIABLE_Get(spread.warm) - VARIABLE_Get(spread.cold);
    if (supervised && TIMER_IsDone(spread.after_switch_timer) && difference > limit_kelvin * 10) {
        TIMER_SetInterval(spread.delay_timer, C_hmsTos(0, delay_minutes, 0));
        TIMER_Resume(spread.delay_timer);
        if (TIMER_IsDone(spread.delay_timer)) {
            ALERT_Set(spread.alert);
            return;
        }
    } else {
        TIMER_Stop(spread.delay_timer);
    }
    ALERT_Clear(spread.alert);
}

// The heat carrier's spread counts with the compressor running for heating alone; a start, a
// return from hot water and the end of a defrost begin its delay after the switch.
void HeatCarrierSpread(uint8_t unit)
{
    const FixedUnit& fixed = kUnits[unit];
    const uint8_t output = *COMP_Status[unit].output;
    const uint8_t valve = *fixed.valve;
    const uint8_t defrosting = *fixed.defrosting;
    uint8_t& previous_output = COMPRESSOR_FIXED_t8t9_previous_output[unit];
    uint8_t& previous_valve = COMPRESSOR_FIXED_t8t9_previous_valve[unit];
    uint8_t& previous_defrost = COMPRESSOR_FIXED_t8t9_previous_defrost[unit];
    const bool restart =
        (output && !previous_output) || (previous_valve && !valve) || (previous_defrost && !defrosting);
    previous_output = output;
    previous_valve = valve;
    previous_defrost = defrosting;
    const bool supervised = output && !valve && !variable.ADDITIONAL_ALLOW && !defrosting;
    SuperviseSpread(fixed.heat_carrier, restart, supervised,
        variable.COMPRESSOR_T8_T9_MAX_DELTA_DELAY_AFTER_SWITCH_TIME, variable.COMPRESSOR_T8_T9_MAX_DELTA_DELAY_TIME,
        variable.COMPRESSOR_T8_T9_MAX_DELTA_TEMP);
}

// The collector's spread counts while the compressor runs; a start begins its delay.
void CollectorSpread(uint8_t unit)
{
    const uint8_t output = *COMP_Status[unit].output;
    uint8_t& previous_output = COMPRESSOR_FIXED_t10t11_previous_output[unit];
    const bool restart = output && !previous_output;
    previous_output = output;
    SuperviseSpread(kUnits[unit].collector, restart, output != 0,
        variable.COMPRESSOR_T10_T11_MAX_DELTA_DELAY_AFTER_SWITCH_TIME, variable.COMPRESSOR_T10_T11_MAX_DELTA_DELAY_TIME,
        variable.COMPRESSOR_T10_T11_MAX_DELTA_TEMP);
}

bool AnyActive(std::span<const AlertID> alerts)
{
    for (const AlertID alert : alerts) {
        if (ALERT_IsActive(alert)) {
            return true;
        }
    }
    return false;
}

// A unit stops on its own alarms, the heating circuit's high flow, a broken hot-gas sensor, both
// heat-carrier sensors broken, and by kind: the refrigerant T11 sensor of an air/water unit; both
// brine sensors broken or the groundwater alarm of a liquid/water unit.
bool CompressorAlarm(uint8_t unit)
{
    const FixedUnit& fixed = kUnits[unit];
    const CompressorStatus& status = COMP_Status[unit];
    const std::array brine = {status.GT10AlertAlarm, status.GT10AlertWarning, status.GT11AlertAlarm,
        status.GT11AlertWarning};
    if (AnyActive(fixed.stop_alerts) || AnyActive(brine) || ALERT_IsActive(aID_HIGH_Tf_ERROR)
        || !*fixed.hot_gas_status || SENSORS_HeatCarrierUnreliable(unit)) {
        return true;
    }
    if (CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER)) {
        return AnyActive(fixed.collector_out_sensor_alerts);
    }
    if (CONFIGURATION_IsIn(CONFIGURATIONS_LIQUID_WATER)) {
        return (!*status.GT10Status && !*status.GT11Status) || ALERT_IsActive(aID_GROUNDWATER);
    }
    return false;
}

void AlarmEveryConnectedUnit()
{
    for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        if (COMPRESSOR_IsConnected(unit)) {
            *COMP_Status[unit].compAlarm = 1;
        }
    }
}

// Whether the high flow temperature alert has just risen with as many warnings of the unit in
// the last day as allowed; the answer holds while the alert stays active.
void CountHighFlowWarnings(uint8_t unit)
{
    const bool active = ALERT_IsActive(kUnits[unit].high_flow_alert);
    if (active && !COMPRESSOR_FIXED_gt8_alert_seen[unit]) {
        const uint8_t limit = variable.COMPRESSOR_T8_HIGH_MAX_WARNINGS;
        const uint16_t text = ALERT_info[kUnits[unit].high_flow_alert].TextTag;
        const uint8_t count = COMPRESSOR_CountLogged({text, kWarningCountWindow, limit, {}, {}});
        COMPRESSOR_FIXED_too_many_gt8[unit] = count >= limit;
    } else if (!active) {
        COMPRESSOR_FIXED_too_many_gt8[unit] = 0;
    }
    COMPRESSOR_FIXED_gt8_alert_seen[unit] = active;
}

#define UNIT_ROUTINES(name, result, rule)                                                                     \
    result name() { return rule(0); }                                                                         \
    result name##_2() { return rule(1); }                                                                     \
    result name##_3() { return rule(2); }                                                                     \
    result name##_4() { return rule(3); }

constexpr CompressorAlert kFixedAlerts[] = {
    {ALERT_Catalogued(aID_MOTOR_CUT_OUT_1_E21), COMPRESSOR_FIXED_ALERT_MB1},
    {ALERT_Catalogued(aID_MOTOR_CUT_OUT_1_E22), COMPRESSOR_FIXED_ALERT_MB1_2},
    {ALERT_Catalogued(aID_MOTOR_CUT_OUT_1_E23), COMPRESSOR_FIXED_ALERT_MB1_3},
    {ALERT_Catalogued(aID_MOTOR_CUT_OUT_1_E24), COMPRESSOR_FIXED_ALERT_MB1_4},
    {ALERT_Catalogued(aID_HIGH_T8_ERROR, TXT_ALERT_HIGH_FLOW_E21_T8), COMPRESSOR_FIXED_ALERT_GT8High},
    {ALERT_Catalogued(aID_HIGH_FLOW_E22_T8), COMPRESSOR_FIXED_ALERT_GT8_2_High},
    {ALERT_Catalogued(aID_E23_HIGH_T8_ERROR), COMPRESSOR_FIXED_ALERT_GT8_3_High},
    {ALERT_Catalogued(aID_E24_HIGH_T8_ERROR), COMPRESSOR_FIXED_ALERT_GT8_4_High},
    {ALERT_Catalogued(aID_HIGH_T8_T9_DELTA_WARNING, TXT_ALERT_HIGH_T8_T9_DELTA), nullptr},
    {ALERT_Catalogued(aID_HIGH_T8_T9_2_DELTA_WARNING), nullptr},
    {ALERT_Catalogued(aID_HIGH_T8_T9_DELTA_E23), nullptr},
    {ALERT_Catalogued(aID_HIGH_T8_T9_DELTA_E24), nullptr},
    {ALERT_Catalogued(aID_TOO_MANY_GT8_HIGH_WARNINGS), nullptr},
    {ALERT_Catalogued(aID_TOO_MANY_HIGH_T8_E22), nullptr},
    {ALERT_Catalogued(aID_E23_TOO_MANY_T8_HIGH_WARNINGS), nullptr},
    {ALERT_Catalogued(aID_E24_TOO_MANY_T8_HIGH_WARNINGS), nullptr},
};

// The liquid/water units' collector spread, collector-pump cut-out and groundwater alarm.
constexpr CompressorAlert kLiquidWaterAlerts[] = {
    {ALERT_Catalogued(aID_HIGH_T10_T11_DELTA_ERROR), nullptr},
    {ALERT_Catalogued(aID_HIGH_T10_T11_2_DELTA_ERROR), nullptr},
    {ALERT_Catalogued(aID_HIGH_COLLECTOR_DIFFERENCE_E23), nullptr},
    {ALERT_Catalogued(aID_HIGH_COLLECTOR_DIFFERENCE_E24), nullptr},
    {ALERT_Catalogued(aID_MOTOR_CUT_OUT_2_E21, TXT_ALERT_MOTOR_CUT_OUT_2_E21_COLLECTOR), COMPRESSOR_FIXED_ALERT_MB2},
    {ALERT_Catalogued(aID_MOTOR_CUT_OUT_2_E22, TXT_ALERT_MOTOR_CUT_OUT_2_E22_COLLECTOR),
        COMPRESSOR_FIXED_ALERT_MB2_2},
    {ALERT_Catalogued(aID_MOTOR_CUT_OUT_2_E23, TXT_ALERT_MOTOR_CUT_OUT_2_E23_COLLECTOR),
        COMPRESSOR_FIXED_ALERT_MB2_3},
    {ALERT_Catalogued(aID_MOTOR_CUT_OUT_2_E24, TXT_ALERT_MOTOR_CUT_OUT_2_E24_COLLECTOR),
        COMPRESSOR_FIXED_ALERT_MB2_4},
    {ALERT_Catalogued(aID_GROUNDWATER), COMPRESSOR_FIXED_ALERT_Groundwater},
};

// The air/water units' fan cut-out.
constexpr CompressorAlert kAirWaterAlerts[] = {
    {ALERT_Catalogued(aID_MOTOR_CUT_OUT_2_E21, TXT_ALERT_MOTOR_CUT_OUT_2_E21_FAN), COMPRESSOR_FIXED_ALERT_MB2},
    {ALERT_Catalogued(aID_MOTOR_CUT_OUT_2_E22, TXT_ALERT_MOTOR_CUT_OUT_2_E22_FAN), COMPRESSOR_FIXED_ALERT_MB2_2},
    {ALERT_Catalogued(aID_MOTOR_CUT_OUT_2_E23, TXT_ALERT_MOTOR_CUT_OUT_2_E23_FAN), COMPRESSOR_FIXED_ALERT_MB2_3},
    {ALERT_Catalogued(aID_MOTOR_CUT_OUT_2_E24, TXT_ALERT_MOTOR_CUT_OUT_2_E24_FAN), COMPRESSOR_FIXED_ALERT_MB2_4},
};

void StopFixedTimers()
{
    for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        const FixedUnit& fixed = kUnits[unit];
        TIMER_Stop(COMP_Status[unit].startDelayTimer);
        for (const Spread* spread : {&fixed.heat_carrier, &fixed.collector}) {
            TIMER_Stop(spread->delay_timer);
            TIMER_Stop(spread->after_switch_timer);
        }
    }
}

}  // namespace

UNIT_ROUTINES(COMPRESSOR_FIXED_ALERT_MB1, bool, MotorCutOut1)
UNIT_ROUTINES(COMPRESSOR_FIXED_ALERT_MB2, bool, MotorCutOut2)
UNIT_ROUTINES(COMPRESSOR_FIXED_T8T9Delta, void, HeatCarrierSpread)
UNIT_ROUTINES(COMPRESSOR_FIXED_T10T11Delta, void, CollectorSpread)
UNIT_ROUTINES(COMPRESSOR_FIXED_UpdateGT8High, void, UpdateHighFlow)
#undef UNIT_ROUTINES

bool COMPRESSOR_FIXED_ALERT_GT8High() { return HighFlow(0); }
bool COMPRESSOR_FIXED_ALERT_GT8_2_High() { return HighFlow(1); }
bool COMPRESSOR_FIXED_ALERT_GT8_3_High() { return HighFlow(2); }
bool COMPRESSOR_FIXED_ALERT_GT8_4_High() { return HighFlow(3); }

bool COMPRESSOR_FIXED_ALERT_Groundwater()
{
    return COMPRESSOR_AnyRunning() && variable.COMPRESSOR_FLOWGUARD_COLLECTOR_CIRCUIT_ACTIVE;
}

void COMPRESSOR_FIXED_InitCommon()
{
    StopFixedTimers();
    COMMUNICATION_SetBoardStartHandler(COMPRESSOR_BoardStarted);
    COMPRESSOR_RegisterAlerts(kFixedAlerts);
    for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        COMPRESSOR_FIXED_gt8_high[unit] = 0;
        COMPRESSOR_FIXED_gt8_hold[unit] = 0;
    }
}

void COMPRESSOR_FIXED_Init_LW()
{
    COMPRESSOR_Init_LW();
    COMPRESSOR_FIXED_InitCommon();
    COMPRESSOR_RegisterAlerts(kLiquidWaterAlerts);
}

void COMPRESSOR_FIXED_Init_AW()
{
    COMPRESSOR_Init_AW();
    COMPRESSOR_FIXED_InitCommon();
    COMPRESSOR_RegisterAlerts(kAirWaterAlerts);
}

void COMPRESSOR_FIXED_ExitCommon()
{
    StopFixedTimers();
    COMMUNICATION_SetBoardStartHandler(nullptr);
    COMPRESSOR_UnregisterAlerts(kFixedAlerts);
}

void COMPRESSOR_FIXED_Exit_LW()
{
    COMPRESSOR_Exit_LW();
    COMPRESSOR_FIXED_ExitCommon();
    COMPRESSOR_UnregisterAlerts(kLiquidWaterAlerts);
}

void COMPRESSOR_FIXED_Exit_AW()
{
    COMPRESSOR_Exit_AW();
    COMPRESSOR_FIXED_ExitCommon();
    COMPRESSOR_UnregisterAlerts(kAirWaterAlerts);
}

void COMPRESSOR_FIXED_UpdateAlarmFlags()
{
    for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        if (COMPRESSOR_IsConnected(unit)) {
            HeatCarrierSpread(unit);
            *COMP_Status[unit].compAlarm = CompressorAlarm(unit);
        }
    }
    if (ALERT_IsActive(aID_LOW_PRESSURE_COLLECTOR)) {
        AlarmEveryConnectedUnit();
    }
}

void COMPRESSOR_FIXED_SetAlarmOnWorkingAreaStop()
{
    if (ALERT_IsActive(aID_HOT_WATER_STOP_WORKING_AREA)) {
        AlarmEveryConnectedUnit();
    }
}

void COMPRESSOR_FIXED_CheckTooManyGT8Warnings()
{
    for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        const AlertID too_many = COMP_Status[unit].tooManyAlert;
        if (!COMPRESSOR_IsConnected(unit)) {
            ALERT_Clear(too_many);
            continue;
        }
        CountHighFlowWarnings(unit);
        if (COMPRESSOR_FIXED_too_many_gt8[unit]) {
            ALERT_Set(too_many);
        } else {
            ALERT_Clear(too_many);
        }
    }
}

void COMPRESSOR_FIXED_CheckT10T11Delta()
{
    for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        if (COMPRESSOR_IsConnected(unit)) {
            CollectorSpread(unit);
        }
    }
}
