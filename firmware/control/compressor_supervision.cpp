// The supervision of the compressor circuits that the fixed-speed and the modulated compressor
// share: phase monitor, pressure switches, hot gas and condenser temperature as alert detectors,
// the brine low-temperature warnings that escalate to an alarm by the earlier warnings in the
// alert log, and the alerts' registration.
#include "control/compressor_supervision.h"

#include <algorithm>
#include <array>

#include "control/sensors.h"
#include "core/alert/alertlog.h"
#include "core/communication/communication_presence.h"
#include "core/common.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"

uint8_t COMPRESSOR_gt10_low[COMPRESSOR_UNIT_COUNT] = {};
uint8_t COMPRESSOR_gt10_warnings[COMPRESSOR_UNIT_COUNT] = {};
uint8_t COMPRESSOR_gt11_low[COMPRESSOR_UNIT_COUNT] = {};
uint8_t COMPRESSOR_gt11_warnings[COMPRESSOR_UNIT_COUNT] = {};
uint8_t COMPRESSOR_lp_previous_output[COMPRESSOR_UNIT_COUNT] = {};
uint8_t COMPRESSOR_lp_previous_valve[COMPRESSOR_UNIT_COUNT] = {COMPRESSOR_LP_VALVE_UNKNOWN, COMPRESSOR_LP_VALVE_UNKNOWN,
                                                              COMPRESSOR_LP_VALVE_UNKNOWN, COMPRESSOR_LP_VALVE_UNKNOWN};
SENSORS_SensorBreaks COMPRESSOR_phase_trips[COMPRESSOR_UNIT_COUNT];
SENSORS_SensorBreaks COMPRESSOR_condenser_trips[COMPRESSOR_UNIT_COUNT];

namespace {

constexpr int16_t kHotGasHysteresis = 50;  // 5.0 K below the limit an active alert holds
constexpr uint32_t kBrineWarningWindow = 3 * 3600;

// What the supervision reads of one unit beyond its COMP_Status record.
struct SupervisedUnit {
    const uint8_t* high_pressure;  // the switches: 1 closed, 0 tripped
    const uint8_t* low_pressure;
    const uint8_t* phase;  // phase monitor B1: 0 is a phase error
    const uint8_t* phase_acknowledged;
    const uint8_t* hot_gas_status;
    uint16_t hot_gas_temp;
    const uint8_t* hot_gas_limit;  // whole degrees
    AlertID hot_gas_alert;
    uint16_t low_pressure_delay;  // seconds
    uint8_t low_pressure_timer;
    const uint8_t* valve;
    std::array<uint16_t, 4> stop_inputs;  // the pressure switches and the motor cut-outs F11, F12
};
#define SUPERVISED_UNIT(n, hot_gas_alert)                                                                     \
    SupervisedUnit                                                                                            \
    {                                                                                                         \
        &variable.COMPRESSOR_E2##n##_RHP, &variable.COMPRESSOR_E2##n##_RLP, &variable.COMPRESSOR_E2##n##_B1,  \
            &variable.COMPRESSOR_E2##n##_B1_ACKNOWLEDGED, &variable.SENSORS_E2##n##_T6_STATUS,                \
            ID_SENSORS_E2##n##_T6_TEMP, &variable.COMPRESSOR_E2##n##_T6_HIGH_TEMP, hot_gas_alert,             \
            ID_COMPRESSOR_E2##n##_LP_ALARM_DELAY, TIMER_COMPRESSOR_E2##n##_LP_ALARM_DELAY,                    \
            &variable.D_VALVE_E2##n##_Q21, {ID_COMPRESSOR_E2##n##_RHP, ID_COMPRESSOR_E2##n##_RLP,              \
                                                ID_COMPRESSOR_E2##n##_F11, ID_COMPRESSOR_E2##n##_F12}          \
    }
const SupervisedUnit kUnits[COMPRESSOR_UNIT_COUNT] = {SUPERVISED_UNIT(1, aID_HIGH_T6_ERROR),
    SUPERVISED_UNIT(2, aID_HIGH_T6_2_ERROR), SUPERVISED_UNIT(3, aID_HIGH_T6_E23), SUPERVISED_UNIT(4, aID_HIGH_T6_E24)};
#undef SUPERVISED_UNIT

constexpr AlertID kPhaseAlerts[COMPRESSOR_UNIT_COUNT] = {aID_PHASE_ERROR_E21, aID_PHASE_ERROR_E22, aID_PHASE_ERROR_E23,
                                                         aID_PHASE_ERROR_E24};
constexpr AlertID kLowCondenserAlerts[COMPRESSOR_UNIT_COUNT] = {aID_LOW_CONDENSER_E21, aID_LOW_CONDENSER_E22,
                                                                aID_LOW_CONDENSER_E23, aID_LOW_CONDENSER_E24};

// E21's switches are always supervised, the others' only while their board is connected.
bool Supervised(uint8_t unit) { return unit == 0 || COMPRESSOR_IsConnected(unit); }

// A utility block may cut a phase: no phase error is seen under it.
bool UtilityBlocked() { return variable.EVU_1_ACTIVE || variable.EVU_2_ACTIVE; }

// The fitted monitor's own reading, without its hold.
bool MonitorReadsPhaseError(uint8_t unit)
{
    const SupervisedUnit& supervised = kUnits[unit];
    return *supervised.phase_acknowledged && !*supervised.phase;
}

bool PhaseErrorRead(uint8_t unit) { return MonitorReadsPhaseError(unit) && !UtilityBlocked(); }

// A monitor held tripped keeps its alert under a block too: its wire is loose, whatever the phases.
bool PhaseError(uint8_t unit) { return PhaseErrorRead(unit) || COMPRESSOR_PhaseMonitorHeld(unit); }

bool HighPressure(uint8_t unit) { return Supervised(unit) && *kUnits[unit].high_pressure == 0; }

// A closed low-pressure switch gets its delay again at every compressor start and valve move;
// an open switch is an alarm once no delay runs.
bool LowPressure(uint8_t unit)
{
    if (!Supervised(unit)) {
        return false;
    }
    const SupervisedUnit& supervised = kUnits[unit];
    const uint8_t output = *COMP_Status[unit].output;
    const uint8_t valve = *supervised.valve;
    const bool started = output && !COMPRESSOR_lp_previous_output[unit];
    if (*supervised.low_pressure && (started || valve != COMPRESSOR_lp_previous_valve[unit])) {
        TIMER_SetInterval(supervised.low_pressure_timer, VARIABLE_Get(supervised.low_pressure_delay));
        TIMER_Start(supervised.low_pressure_timer);
    }
    COMPRESSOR_lp_previous_output[unit] = output;
    COMPRESSOR_lp_previous_valve[unit] = valve;
    return !TIMER_IsRunning(supervised.low_pressure_timer) && !*supervised.low_pressure;
}

// The hot gas at its limit raises the alert; an active alert holds until 5.0 K below it.
bool HighHotGas(uint8_t unit)
{
    const SupervisedUnit& supervised = kUnits[unit];
    if (!Supervised(unit) || !*supervised.hot_gas_status) {
        return false;
    }
    const int32_t limit = *supervised.hot_gas_limit * 10;
    const int32_t hot_gas = VARIABLE_Get(supervised.hot_gas_temp);
    return hot_gas >= limit || (ALERT_IsActive(supervised.hot_gas_alert) && hot_gas > limit - kHotGasHysteresis);
}

// The condenser T10 under its limit while the compressor runs; a broken T10's stand-in, the
// unit's T9, is no measurement of it.
bool CondenserReadsLow(uint8_t unit)
{
    const CompressorStatus& status = COMP_Status[unit];
    return Supervised(unit) && *status.output && *status.GT10Status && !SENSORS_CollectorInStandsIn(unit)
        && VARIABLE_Get(status.GT10Temp) < variable.COMPRESSOR_T10_LAG_KOND_TEMP;
}

bool LowCondenser(uint8_t unit) { return CondenserReadsLow(unit) || COMPRESSOR_condenser_trips[unit].held; }

// A trip is the alarm raised while the condenser still reads low, before it stops the unit.
bool CondenserTripped(uint8_t unit) { return ALERT_IsActive(kLowCondenserAlerts[unit]) && CondenserReadsLow(unit); }

bool PhaseMonitorFitted(uint8_t unit) { return *kUnits[unit].phase_acknowledged != 0; }

// A stop that clears by itself and lets its unit start again, counted per unit as a loose
// sensor's breaks are; a hold goes at once when the stop is no longer watched.
struct CountedStop {
    SENSORS_SensorBreaks* trips;
    const AlertID* alerts;
    bool (*tripped)(uint8_t unit);  // the stop as read now, without its hold
    bool (*watched)(uint8_t unit);
};
const CountedStop kCountedStops[] = {
    {COMPRESSOR_phase_trips, kPhaseAlerts, PhaseErrorRead, PhaseMonitorFitted},
    {COMPRESSOR_condenser_trips, kLowCondenserAlerts, CondenserTripped, Supervised},
};

void CountTrips(const CountedStop& stop, uint8_t unit)
{
    SENSORS_SensorBreaks& trips = stop.trips[unit];
    const bool tripped = stop.tripped(unit);
    if (tripped && !trips.broken && !trips.held) {
        SENSORS_RecordBreak(trips);
    }
    trips.broken = tripped;
    if (trips.held && tripped) {
        trips.times[0] = SENSORS_BreaksClock();
    }
    const AlertID alert = stop.alerts[unit];
    const bool seen = ALERT_IsActive(alert) && ALERT_IsAcknowledged(alert);
    if (trips.held && (!stop.watched(unit) || (seen && !SENSORS_WithinTheHour(trips.times[0])))) {
        trips.held = false;
    }
}

// One brine sensor of every unit, T10 (in) or T11 (out).
struct BrineSensor {
    uint8_t* CompressorStatus::*status;
    uint16_t CompressorStatus::*temp;
    uint16_t CompressorStatus::*low_temp;
    AlertID CompressorStatus::*warning;
    AlertID CompressorStatus::*alarm;
    uint16_t texts[COMPRESSOR_UNIT_COUNT];  // the text of each unit's warning and alarm
    const uint8_t* hysteresis;
    const uint8_t* max_warnings;
    uint8_t* low;
    uint8_t* warnings;
    bool (*stands_in)(uint8_t unit);
};
const BrineSensor kBrineIn{&CompressorStatus::GT10Status, &CompressorStatus::GT10Temp,
    &CompressorStatus::GT10LowTemp, &CompressorStatus::GT10AlertWarning, &CompressorStatus::GT10AlertAlarm,
    {ALERT_Catalogued(aID_LOW_COLLECTOR_IN_E21_WARNING).text, ALERT_Catalogued(aID_LOW_COLLECTOR_IN_E22_WARNING).text,
        ALERT_Catalogued(aID_LOW_COLLECTOR_IN_E23_WARNING).text,
        ALERT_Catalogued(aID_LOW_COLLECTOR_IN_E24_WARNING).text},
    &variable.COMPRESSOR_T10_LOW_HYSTERES, &variable.COMPRESSOR_T10_LOW_MAX_WARNINGS, COMPRESSOR_gt10_low,
    COMPRESSOR_gt10_warnings, SENSORS_CollectorInStandsIn};
const BrineSensor kBrineOut{&CompressorStatus::GT11Status, &CompressorStatus::GT11Temp,
    &CompressorStatus::GT11LowTemp, &CompressorStatus::GT11AlertWarning, &CompressorStatus::GT11AlertAlarm,
    {ALERT_Catalogued(aID_LOW_COLLECTOR_OUT_E21_WARNING).text,
        ALERT_Catalogued(aID_LOW_COLLECTOR_OUT_E22_WARNING).text,
        ALERT_Catalogued(aID_LOW_COLLECTOR_OUT_E23_WARNING).text,
        ALERT_Catalogued(aID_LOW_COLLECTOR_OUT_E24_WARNING).text},
    &variable.COMPRESSOR_T11_LOW_HYSTERES, &variable.COMPRESSOR_T11_LOW_MAX_WARNINGS, COMPRESSOR_gt11_low,
    COMPRESSOR_gt11_warnings, SENSORS_CollectorOutStandsIn};

// Below the limit the brine is low; it is low no more at the limit plus the hysteresis.
bool StillLow(const BrineSensor& sensor, const CompressorStatus& unit, bool low)
{
    if (!*(unit.*sensor.status)) {
        return false;
    }
    const int32_t temp = VARIABLE_Get(unit.*sensor.temp);
    const int32_t limit = VARIABLE_Get(unit.*sensor.low_temp);
    if (temp < limit) {
        return true;
    }
    return temp < limit + *sensor.hysteresis && low;
}

// The earlier warnings of the sensor since its last alarm, within three hours.
uint8_t EarlierWarnings(const BrineSensor& sensor, uint8_t unit)
{
    return COMPRESSOR_CountLogged({sensor.texts[unit], kBrineWarningWindow, *sensor.max_warnings,
        ALERT_CATEGORY_J, ALERT_CATEGORY_A});
}

void CheckBrine(const BrineSensor& sensor)
{
    for (uint8_t index = 0; index < COMPRESSOR_UNIT_COUNT; ++index) {
        const CompressorStatus& unit = COMP_Status[index];
        const AlertID warning = unit.*sensor.warning;
        const AlertID alarm = unit.*sensor.alarm;
        if (!COMPRESSOR_IsConnected(index)) {
            ALERT_Clear(alarm);
            ALERT_Clear(warning);
            continue;
        }
        const bool was_low = sensor.low[index];
        // A stand-in's value is no measurement of the brine: the judgement stays as it was.
        sensor.low[index] = sensor.stands_in(index) ? was_low : StillLow(sensor, unit, was_low);
        if (sensor.low[index] && !was_low) {
            sensor.warnings[index] = EarlierWarnings(sensor, index);
        }
        if (!sensor.low[index]) {
            ALERT_Clear(alarm);
            ALERT_Clear(warning);
        } else if (sensor.warnings[index] < *sensor.max_warnings) {
            ALERT_Set(warning);
            ALERT_Clear(alarm);
        } else {
            ALERT_Set(alarm);
            ALERT_Clear(warning);
        }
    }
}

#define UNIT_DETECTORS(name, rule)                                                                            \
    bool name() { return rule(0); }                                                                           \
    bool name##_2() { return rule(1); }                                                                       \
    bool name##_3() { return rule(2); }                                                                       \
    bool name##_4() { return rule(3); }

constexpr CompressorAlert kCommonAlerts[] = {
    {ALERT_Catalogued(aID_PHASE_ERROR_E21), COMPRESSOR_ALERT_PhaseError},
    {ALERT_Catalogued(aID_PHASE_ERROR_E22), COMPRESSOR_ALERT_PhaseError_2},
    {ALERT_Catalogued(aID_PHASE_ERROR_E23), COMPRESSOR_ALERT_PhaseError_3},
    {ALERT_Catalogued(aID_PHASE_ERROR_E24), COMPRESSOR_ALERT_PhaseError_4},
    {ALERT_Catalogued(aID_HIGH_PRESSURE_E21), COMPRESSOR_ALERT_HighPressurePressostat},
    {ALERT_Catalogued(aID_HIGH_PRESSURE_E22), COMPRESSOR_ALERT_HighPressurePressostat_2},
    {ALERT_Catalogued(aID_HIGH_PRESSURE_E23), COMPRESSOR_ALERT_HighPressurePressostat_3},
    {ALERT_Catalogued(aID_HIGH_PRESSURE_E24), COMPRESSOR_ALERT_HighPressurePressostat_4},
    {ALERT_Catalogued(aID_LOW_PRESSURE_E21), COMPRESSOR_ALERT_LowPressurePressostat},
    {ALERT_Catalogued(aID_LOW_PRESSURE_E22), COMPRESSOR_ALERT_LowPressurePressostat_2},
    {ALERT_Catalogued(aID_LOW_PRESSURE_E23), COMPRESSOR_ALERT_LowPressurePressostat_3},
    {ALERT_Catalogued(aID_LOW_PRESSURE_E24), COMPRESSOR_ALERT_LowPressurePressostat_4},
    {ALERT_Catalogued(aID_HIGH_T6_ERROR), COMPRESSOR_ALERT_HighT6},
    {ALERT_Catalogued(aID_HIGH_T6_2_ERROR), COMPRESSOR_ALERT_HighT6_2},
    {ALERT_Catalogued(aID_HIGH_T6_E23), COMPRESSOR_ALERT_HighT6_3},
    {ALERT_Catalogued(aID_HIGH_T6_E24), COMPRESSOR_ALERT_HighT6_4},
};

// The brine alarms and warnings, set and cleared by the brine checks, and the collector's low
// pressure.
constexpr CompressorAlert kBrineAlerts[] = {
    {ALERT_Catalogued(aID_LOW_COLLECTOR_IN_E21_ALARM), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_IN_E21_WARNING), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_OUT_E21_ALARM), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_OUT_E21_WARNING), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_IN_E22_ALARM), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_IN_E22_WARNING), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_OUT_E22_ALARM), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_OUT_E22_WARNING), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_IN_E23_ALARM), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_IN_E23_WARNING), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_OUT_E23_ALARM), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_OUT_E23_WARNING), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_IN_E24_ALARM), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_IN_E24_WARNING), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_OUT_E24_ALARM), nullptr},
    {ALERT_Catalogued(aID_LOW_COLLECTOR_OUT_E24_WARNING), nullptr},
    {ALERT_Catalogued(aID_LOW_PRESSURE_COLLECTOR), COMPRESSOR_ALERT_LowPressureCollector},
};

constexpr CompressorAlert kCondenserAlerts[] = {
    {ALERT_Catalogued(aID_LOW_CONDENSER_E21), COMPRESSOR_ALERT_LowCondenserT10},
    {ALERT_Catalogued(aID_LOW_CONDENSER_E22), COMPRESSOR_ALERT_LowCondenserT10_2},
    {ALERT_Catalogued(aID_LOW_CONDENSER_E23), COMPRESSOR_ALERT_LowCondenserT10_3},
    {ALERT_Catalogued(aID_LOW_CONDENSER_E24), COMPRESSOR_ALERT_LowCondenserT10_4},
};

void StopLowPressureDelays()
{
    for (const SupervisedUnit& unit : kUnits) {
        TIMER_Stop(unit.low_pressure_timer);
    }
}

}  // namespace

bool COMPRESSOR_PhaseMonitorTripped(uint8_t unit)
{
    return MonitorReadsPhaseError(unit) || COMPRESSOR_PhaseMonitorHeld(unit);
}

void COMPRESSOR_CountTrips()
{
    for (const CountedStop& stop : kCountedStops) {
        for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
            CountTrips(stop, unit);
        }
    }
}

bool COMPRESSOR_PhaseMonitorHeld(uint8_t unit) { return COMPRESSOR_phase_trips[unit].held; }

bool COMPRESSOR_AlarmInputOpen(uint8_t unit)
{
    return Supervised(unit) && std::ranges::any_of(kUnits[unit].stop_inputs, [](uint16_t input) {
        return VARIABLE_Get(input) == 0 || COMMUNICATION_InputNeverReceived(static_cast<int16_t>(input));
    });
}

UNIT_DETECTORS(COMPRESSOR_ALERT_PhaseError, PhaseError)
UNIT_DETECTORS(COMPRESSOR_ALERT_HighPressurePressostat, HighPressure)
UNIT_DETECTORS(COMPRESSOR_ALERT_LowPressurePressostat, LowPressure)
UNIT_DETECTORS(COMPRESSOR_ALERT_HighT6, HighHotGas)
UNIT_DETECTORS(COMPRESSOR_ALERT_LowCondenserT10, LowCondenser)
#undef UNIT_DETECTORS

bool COMPRESSOR_ALERT_LowPressureCollector() { return variable.CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVE != 0; }

void COMPRESSOR_RegisterAlerts(std::span<const CompressorAlert> alerts)
{
    for (const CompressorAlert& alert : alerts) {
        ALERT_RegisterCatalogued(alert.row, alert.detector);
    }
}

void COMPRESSOR_UnregisterAlerts(std::span<const CompressorAlert> alerts)
{
    for (const CompressorAlert& alert : alerts) {
        ALERT_Unregister(alert.row.alert);
    }
}

void COMPRESSOR_InitCommon()
{
    StopLowPressureDelays();
    for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        const uint8_t restart = COMP_Status[unit].restartTimer;
        TIMER_SetInterval(restart, C_hmsTos(0, variable.COMPRESSOR_RESTART_TIME, 0));
        TIMER_Start(restart);
        COMPRESSOR_gt10_low[unit] = 0;
        COMPRESSOR_gt10_warnings[unit] = 0;
        COMPRESSOR_gt11_low[unit] = 0;
        COMPRESSOR_gt11_warnings[unit] = 0;
        COMPRESSOR_phase_trips[unit].held = false;
        COMPRESSOR_condenser_trips[unit].held = false;
    }
    COMPRESSOR_RegisterAlerts(kCommonAlerts);
}

void COMPRESSOR_Init_LW()
{
    COMPRESSOR_InitCommon();
    COMPRESSOR_RegisterAlerts(kBrineAlerts);
}

void COMPRESSOR_Init_AW()
{
    COMPRESSOR_InitCommon();
    COMPRESSOR_RegisterAlerts(kCondenserAlerts);
}

void COMPRESSOR_ExitCommon()
{
    StopLowPressureDelays();
    for (const CompressorStatus& unit : COMP_Status) {
        *unit.output = 0;
        TIMER_Stop(unit.restartTimer);
    }
    COMPRESSOR_UnregisterAlerts(kCommonAlerts);
}

void COMPRESSOR_Exit_LW()
{
    COMPRESSOR_ExitCommon();
    COMPRESSOR_UnregisterAlerts(kBrineAlerts);
}

void COMPRESSOR_Exit_AW()
{
    COMPRESSOR_ExitCommon();
    COMPRESSOR_UnregisterAlerts(kCondenserAlerts);
}

void COMPRESSOR_CheckGT10Low() { CheckBrine(kBrineIn); }
void COMPRESSOR_CheckGT11Low() { CheckBrine(kBrineOut); }

uint8_t COMPRESSOR_CountLogged(const CompressorLogCount& count)
{
    Date date;
    TimeOfDay time;
    DATETIME_GetDate(&date);
    DATETIME_GetTime(&time);
    const uint32_t now = DATETIME_CountSeconds(date, time);
    uint8_t counted = 0;
    AlertLogRecord record;
    for (uint16_t n = 0; counted < count.limit && ALERT_GetLogEntry(&record, 0, n); ++n) {
        const AlertLogEntry& entry = record.entry;
        const AlertTime& stamp = entry.SetTime;
        const uint32_t age = now
            - DATETIME_CountSeconds(Date{stamp.Year, stamp.Month, stamp.Day, 0},
                TimeOfDay{stamp.Hour, stamp.Minute, stamp.Second});
        if (age >= count.window) {
            break;
        }
        if (entry.TextTag != count.text) {
            continue;
        }
        const uint8_t category = entry.Category;
        if (category == count.closing_category) {
            break;
        }
        if (!count.counted_category || category == *count.counted_category) {
            ++counted;
        }
    }
    return counted;
}
