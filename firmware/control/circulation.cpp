// The circulation pumps, recomputed on every pass from the plant's state; manual operation and the
// exercise run replace the ordinary rules while the controller is in them.
#include "control/circulation.h"

#include "control/controller_state.h"
#include "control/exercise.h"
#include "control/sensors.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

uint8_t CIRCULATION_G1Pause = 0;
uint8_t CIRCULATION_PreviousCompressor[CIRCULATION_UNIT_COUNT] = {};
uint8_t CIRCULATION_G2Blocked[CIRCULATION_UNIT_COUNT] = {};

#define CIRCULATION_SENSOR(unit, sensor)                                                                             \
    CirculationSensor                                                                                                \
    {                                                                                                                \
        &variable.SENSORS_E2##unit##_##sensor##_STATUS, &variable.SENSORS_E2##unit##_##sensor##_TEMP                 \
    }
#define CIRCULATION_UNIT(n)                                                                                          \
    CirculationUnit                                                                                                  \
    {                                                                                                                \
        &variable.COMPRESSOR_E2##n##_E1, &CIRCULATION_PreviousCompressor[n - 1],                                     \
            &variable.CIRCULATION_E2##n##_G2_DIGITAL, &variable.CIRCULATION_E2##n##_G3_DIGITAL,                      \
            &CIRCULATION_G2Blocked[n - 1], CIRCULATION_SENSOR(n, T8), CIRCULATION_SENSOR(n, T9),                     \
            CIRCULATION_SENSOR(n, T10), TIMER_CIRCULATION_E2##n##_G2_TEMP_BLOCK,                                     \
            TIMER_COMPRESSOR_E2##n##_START_DELAY, TIMER_ENVELOPE_BRINE_E2##n##_G3,                                   \
            &variable.DEFROST_E2##n##_FAN, &variable.DEFROST_E2##n##_BATTERY,                                        \
            &variable.ADDITIONAL_E73_E##n##_TRIACS, &variable.ADDITIONAL_E73_E##n##_RELAYS,                          \
            &variable.ADDITIONAL_ELECTRIC_SIGNAL_##n                                                                 \
    }
const CirculationUnit CIRCULATION_Unit[CIRCULATION_UNIT_COUNT] = {
    CIRCULATION_UNIT(1), CIRCULATION_UNIT(2), CIRCULATION_UNIT(3), CIRCULATION_UNIT(4)};
#undef CIRCULATION_UNIT
#undef CIRCULATION_SENSOR

namespace {

// The optimised G1 runs this long without a heating request, then pauses and runs by turns.
constexpr uint32_t kG1FirstRunSeconds = 40 * 60;
constexpr uint32_t kG1PhaseSeconds = 10 * 60;
// G2's run-on after a compressor stop.
constexpr uint32_t kRunOnSeconds = 5 * 60;
constexpr uint32_t kRunOnSecondsRealEstate = 60;
// A blocked G2 starts again once a flow temperature is this far below the maximum (20.0 K).
constexpr int32_t kG2ReleaseTenths = 200;
// The charge pumps stop this far below their start temperature (2.0 K).
constexpr int32_t kChargeHysteresisTenths = 20;

// The hot-water circulation's daily windows, in quarter hours: start <= q < stop.
struct QuarterHourWindow {
    const uint8_t* start;
    const uint8_t* stop;
};
#define G6_WINDOW(n)                                                                                                 \
    QuarterHourWindow                                                                                                \
    {                                                                                                                \
        &variable.CIRCULATION_E41_G6_PROGRAM##n##_START_TIME,                                                        \
            &variable.CIRCULATION_E41_G6_PROGRAM##n##_STOP_TIME                                                      \
    }
const QuarterHourWindow kG6Windows[] = {G6_WINDOW(1), G6_WINDOW(2), G6_WINDOW(3), G6_WINDOW(4)};
#undef G6_WINDOW

// The pump G71 of an extra circuit, started by the circuit's buffer temperature T72 or by its
// difference to T71.
struct ExtraCircuitPump {
    uint8_t* output;
    const uint8_t* blocked_by_input;  // the circuit's external input stops the pump
    const uint8_t* input;
    const uint8_t* inverted;
    const uint8_t* difference_mode;
    const uint8_t* start_difference;  // whole kelvin
    const uint8_t* start_temperature;  // whole degrees
    CirculationSensor t71;
    const uint8_t* t71_acknowledged;
    CirculationSensor t72;
};
#define G71_PUMP(n)                                                                                                  \
    ExtraCircuitPump                                                                                                 \
    {                                                                                                                \
        &variable.CIRCULATION_E7##n##_G71_DIGITAL, &variable.CIRCULATION_E7##n##_G71_BLOCKED_BY_EXT,                 \
            &variable.HW_E7##n##_EXT, &variable.CIRCULATION_E7##n##_G71_DIGITAL_INVERT,                              \
            &variable.CIRCULATION_E7##n##_G71_START_MODE, &variable.CIRCULATION_E7##n##_G71_START_DIFF,              \
            &variable.CIRCULATION_E7##n##_G71_START_TEMP,                                                            \
            {&variable.SENSORS_E7##n##_T71_STATUS, &variable.SENSORS_E7##n##_T71_TEMP},                              \
            &variable.SENSORS_E7##n##_T71_ACKNOWLEDGED,                                                              \
            {&variable.SENSORS_E7##n##_T72_STATUS, &variable.SENSORS_E7##n##_T72_TEMP}                               \
    }
const ExtraCircuitPump kG71Pumps[] = {G71_PUMP(1), G71_PUMP(2)};
#undef G71_PUMP

bool Above(const CirculationSensor& sensor, int32_t limit) { return *sensor.status && *sensor.temperature > limit; }

// Whether the unit's flow temperatures all lie above `limit`: T8 and T9, on A/W units T10 as
// well; without a configuration nothing blocks.
bool FlowTooHot(const CirculationUnit& unit, int32_t limit)
{
    const bool air_water = CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER);
    if (!air_water && !CONFIGURATION_IsIn(CONFIGURATIONS_LIQUID_WATER)) {
        return false;
    }
    return Above(unit.t8, limit) && Above(unit.t9, limit) && (!air_water || Above(unit.t10, limit));
}

// An A/W unit keeps its heat carrier moving in cold weather, and while no outdoor temperature is
// known (neither E10.T2 nor E21.T12 standing in for it): the water standing in a unit outdoors
// must not freeze for want of a reading.
bool ColdForAirWater()
{
    return CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER)
        && (!variable.SENSORS_E10_T2_STATUS || variable.SENSORS_E10_T2_TEMP <= variable.CIRCULATION_G2_LOW_TEMP * 10);
}

// While the flow sensor is broken, the heat carrier keeps moving so that the T8 standing in for
// it reads the circuit's water, not water standing in the unit.
bool FlowSensorBroken() { return !variable.SENSORS_E11_T1_STATUS || SENSORS_FlowStandsIn(); }

// A stage of the unit's heater board is on: the heat carrier must carry its heat away.
bool HeaterStageOn(const CirculationUnit& unit) { return *unit.heater_triacs || *unit.heater_relays; }

// The unit's heater heats its water, by its stages or by the power signal of the heater boards.
// Its board is handed the signal of the pass before, so the heat carrier keeps moving while the
// board's own signal still asks for heat after the limited signal has fallen to nothing.
bool HeaterHeats(const CirculationUnit& unit)
{
    return HeaterStageOn(unit) || variable.ADDITIONAL_SIGNAL_LIMITATION > 0 || *unit.heater_signal > 0;
}

// The heat carriers move through the protection time after a diverting valve turns, so that the
// hot water standing in a unit is flushed into the circuit before the unit starts for heating and
// does not stop it at once on its flow temperature.
bool FlushesChangeover() { return TIMER_IsRunning(TIMER_DHW_TO_HEATING); }

// The high-temperature block: set once the unit's flow temperatures all lie above the maximum,
// lifted once one of them has fallen to 20.0 K below it.
void UpdateHighTemperatureBlock(const CirculationUnit& unit)
{
    const int32_t maximum = variable.CIRCULATION_G2_MAX_TEMP * 10;
    if (!*unit.g2_blocked) {
        *unit.g2_blocked = FlowTooHot(unit, maximum) ? 1 : 0;
    } else if (!FlowTooHot(unit, maximum - kG2ReleaseTenths)) {
        *unit.g2_blocked = 0;
    }
}

// The block stops G2 whatever else asks for it, except the unit's own compressor or heater: their
// heat must be carried away. Held stopped under them, the carrier would trap the unit's hot water,
// so that the block never lifts, while the compressor stops on its flow limit and starts again and
// the heater overheats its water.
void ControlG2(const CirculationUnit& unit, bool cold)
{
    UpdateHighTemperatureBlock(unit);
    const bool own_heat = *unit.compressor > 0 || HeaterHeats(unit);
    if (*unit.g2_blocked && !own_heat) {
        *unit.g2 = 0;
    } else {
        const bool stopped = *unit.previous_compressor == 1 && *unit.compressor == 0
            && (variable.HEATING_SEASON_ACTIVE || CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE));
        if (cold || stopped) {
            TIMER_Start(unit.g2_run_on_timer);
        }
        *unit.g2 = own_heat || FlowSensorBroken() || FlushesChangeover()
            || (variable.HEATING_SEASON_ACTIVE && variable.CIRCULATION_G2_CONTINUAL) || TIMER_IsRunning(unit.g2_run_on_timer);
    }
    *unit.previous_compressor = *unit.compressor;
}

// On when `on`, off when `off`, unchanged between.
void Switch(uint8_t* output, bool on, bool off)
{
    if (on) {
        *output = 1;
    } else if (off) {
        *output = 0;
    }
}

bool InG6Window()
{
    const int32_t quarter = variable.DATE_HOUR * 4 + variable.DATE_MIN / 15;
    for (const QuarterHourWindow& window : kG6Windows) {
        if (*window.start <= quarter && quarter < *window.stop) {
            return true;
        }
    }
    return false;
}

bool G71Wanted(const ExtraCircuitPump& pump)
{
    if (*pump.blocked_by_input && *pump.input) {
        return false;
    }
    if ((!*pump.t71.status && *pump.t71_acknowledged) || !*pump.t72.status) {
        return true;
    }
    const int32_t t72 = *pump.t72.temperature;
    if (*pump.difference_mode && *pump.t71_acknowledged) {
        return t72 >= *pump.t71.temperature + *pump.start_difference * 10;
    }
    return t72 > *pump.start_temperature * 10;
}

void Exercise(uint8_t* pump) { *pump = EXERCISE_Drives(pump); }

// A running compressor's pumps: its heat carrier, and in the liquid/water plants its brine.
void KeepCompressorPumps(const CirculationUnit& unit)
{
    if (*unit.compressor == 0) {
        return;
    }
    *unit.g2 = 1;
    if (CONFIGURATION_IsIn(CONFIGURATIONS_LIQUID_WATER)) {
        *unit.g3 = 1;
    }
}

}  // namespace

const TaskDescriptor CIRCULATION_Task_LW{CIRCULATION_Init, CIRCULATION_Run, CIRCULATION_Exit_LW};
const TaskDescriptor CIRCULATION_Task_AW{CIRCULATION_Init, CIRCULATION_Run_AW, CIRCULATION_Exit_AW};

void CIRCULATION_Init()
{
    TIMER_Stop(TIMER_CIRCULATION_G1_OPTIMIZED);
    TIMER_SetInterval(TIMER_CIRCULATION_G1_OPTIMIZED, kG1FirstRunSeconds);
    const uint32_t run_on =
        CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE) ? kRunOnSecondsRealEstate : kRunOnSeconds;
    for (const CirculationUnit& unit : CIRCULATION_Unit) {
        TIMER_SetInterval(unit.g2_run_on_timer, run_on);
        TIMER_SetDone(unit.g2_run_on_timer);
    }
}

void CIRCULATION_ClearOutputs()
{
    variable.CIRCULATION_E11_G1_DIGITAL = 0;
    for (const CirculationUnit& unit : CIRCULATION_Unit) {
        *unit.g2 = 0;
        TIMER_Stop(unit.g2_run_on_timer);
    }
    variable.CIRCULATION_E41_G6_DIGITAL = 0;
    variable.CIRCULATION_E41_G7A_DIGITAL = 0;
    variable.CIRCULATION_E41_G7B_DIGITAL = 0;
    for (const ExtraCircuitPump& pump : kG71Pumps) {
        *pump.output = 0;
    }
    TIMER_Stop(TIMER_CIRCULATION_G1_OPTIMIZED);
}

void CIRCULATION_Exit_LW()
{
    CIRCULATION_ClearOutputs();
    for (const CirculationUnit& unit : CIRCULATION_Unit) {
        *unit.g3 = 0;
    }
}

void CIRCULATION_Exit_AW() { CIRCULATION_Exit_LW(); }

void CIRCULATION_Run()
{
    switch (variable.CONTROLLER_STATE) {
    case DT_HANDKORNING:
        CIRCULATION_ManualOperation();
        return;
    case DT_EXERCISE:
        CIRCULATION_Exercise();
        return;
    default:
        break;
    }
    CIRCULATION_ControlG1();
    CIRCULATION_ControlG2();
    if (CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE)) {
        CIRCULATION_ControlG7A();
        CIRCULATION_ControlG7B();
    }
    if (CONFIGURATION_IsIn(CONFIGURATIONS_LIQUID_WATER)) {
        CIRCULATION_ControlG3();
    }
    CIRCULATION_ControlG6();
    CIRCULATION_ControlG71();
}

void CIRCULATION_Run_AW()
{
    CIRCULATION_Run();
    CIRCULATION_ControlG3_AW();
    CIRCULATION_InvertG71();
}

void CIRCULATION_ManualOperation()
{
    for (const CirculationUnit& unit : CIRCULATION_Unit) {
        if (HeaterStageOn(unit)) {
            *unit.g2 = 1;
        }
        KeepCompressorPumps(unit);
    }
}

// G7A and G7B keep their state. A unit whose heater heats keeps its heat carrier moving through
// the run: additional heat standing in for a blocked unit or one in alarm goes on heating. So does
// a unit whose compressor runs, with its brine: the modulated plant's freeze guard starts its
// compressor in any state.
void CIRCULATION_Exercise()
{
    Exercise(&variable.CIRCULATION_E11_G1_DIGITAL);
    for (const CirculationUnit& unit : CIRCULATION_Unit) {
        *unit.g2 = EXERCISE_Drives(unit.g2) || HeaterHeats(unit);
        Exercise(unit.g3);
        KeepCompressorPumps(unit);
    }
    Exercise(&variable.CIRCULATION_E41_G6_DIGITAL);
    for (const ExtraCircuitPump& pump : kG71Pumps) {
        Exercise(pump.output);
    }
}

// The output shows the phase in force when the pass began; a phase that ends turns over for the
// next pass, which starts the timer again.
void CIRCULATION_ControlG1()
{
    const bool season = variable.HEATING_SEASON_ACTIVE != 0;
    const bool cooling = variable.MV_COOLING_ACTIVE != 0;
    variable.CIRCULATION_E11_G1_DIGITAL =
        ((season || cooling) && !CIRCULATION_G1Pause) || variable.SCREED_DRYING_ACTIVATED;
    const uint8_t timer = TIMER_CIRCULATION_G1_OPTIMIZED;
    if (variable.HEATING_E21_REQUEST || !season || variable.CIRCULATION_G1_CONTINUAL || cooling) {
        TIMER_Stop(timer);
        TIMER_SetInterval(timer, kG1FirstRunSeconds);
        CIRCULATION_G1Pause = 0;
    } else if (!TIMER_IsRunning(timer) && !TIMER_IsDone(timer)) {
        TIMER_Start(timer);
    }
    if (TIMER_IsDone(timer)) {
        CIRCULATION_G1Pause = !CIRCULATION_G1Pause;
        TIMER_SetInterval(timer, kG1PhaseSeconds);
        TIMER_Reset(timer);
    }
}

void CIRCULATION_ControlG2()
{
    const bool cold = ColdForAirWater();
    for (const CirculationUnit& unit : CIRCULATION_Unit) {
        ControlG2(unit, cold);
    }
}

void CIRCULATION_ControlG3()
{
    const bool requested = (variable.MV_COOLING_ACTIVE && variable.CIRCULATION_G3_ACTIVE_IN_COOLING)
        || variable.CIRCULATION_G3_CONTINUAL || variable.CIRCULATION_G3_EXTERN_ACTIVE;
    for (const CirculationUnit& unit : CIRCULATION_Unit) {
        *unit.g3 = !variable.CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVE
            && (*unit.compressor || TIMER_IsRunning(unit.start_delay_timer) || requested
                || TIMER_IsRunning(unit.brine_timer));
    }
}

// Manual operation switches a fan on for a running compressor and never off; the exercise run
// runs the fan of its step alone.
void CIRCULATION_ControlG3_AW()
{
    for (const CirculationUnit& unit : CIRCULATION_Unit) {
        switch (variable.CONTROLLER_STATE) {
        case DT_HANDKORNING:
            if (*unit.compressor) {
                *unit.g3 = 1;
            }
            break;
        case DT_EXERCISE:
            Exercise(unit.g3);
            break;
        default:
            *unit.g3 = (*unit.compressor || *unit.defrost_fan) && !*unit.defrost_battery;
            break;
        }
    }
}

// Only the Halvorn and Morvane interfaces have the pump; a real-estate plant stops it while the
// utility cuts the supply and runs it for the extra hot water of its week program.
void CIRCULATION_ControlG6()
{
    const bool real_estate = CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE);
    bool on = false;
    if ((BRAND_Is(BRAND_HALVORN) || BRAND_Is(BRAND_MORVANE)) && !variable.DHW_BLOCKED
        && variable.CIRCULATION_E41_G6_ACTIVE && !(real_estate && (variable.EVU_1_ACTIVE || variable.EVU_2_ACTIVE))) {
        on = InG6Window() || (real_estate && variable.XDHW_WEEKPROGRAM_REQUEST);
    }
    variable.CIRCULATION_E41_G6_DIGITAL = on;
}

void CIRCULATION_ControlG7A()
{
    if (!variable.SENSORS_E41_T3_STATUS) {
        variable.CIRCULATION_E41_G7A_DIGITAL = 0;
        return;
    }
    const int32_t tank = variable.SENSORS_E41_T3_DISPLAY_TEMP;
    const int32_t start = variable.DHW_E21_T3_START_TEMP;
    Switch(&variable.CIRCULATION_E41_G7A_DIGITAL, tank > start, tank < start - kChargeHysteresisTenths);
}

void CIRCULATION_ControlG7B()
{
    if (!variable.SENSORS_E41_T3_STATUS || !variable.SENSORS_E41_C111_T3_STATUS) {
        variable.CIRCULATION_E41_G7B_DIGITAL = 0;
        return;
    }
    const int32_t tank = variable.SENSORS_E41_T3_DISPLAY_TEMP;
    const int32_t cylinder = variable.SENSORS_E41_C111_T3_DISPLAY_TEMP;
    const int32_t start = variable.DHW_E23_T3_START_TEMP;
    const int32_t setpoint = variable.DHW_C111_TANK_TEMP * 10;
    const int32_t half_band = variable.DHW_E41_C111_T3_RESTART_HYSTERESIS * 5;
    Switch(&variable.CIRCULATION_E41_G7B_DIGITAL, tank > start && cylinder < setpoint - half_band,
           tank < start - kChargeHysteresisTenths || cylinder > setpoint + half_band);
}

void CIRCULATION_ControlG71()
{
    for (const ExtraCircuitPump& pump : kG71Pumps) {
        *pump.output = G71Wanted(pump);
    }
}

// In manual operation nothing recomputes G71, so turning it over there would flip the hand-set
// output on every pass.
void CIRCULATION_InvertG71()
{
    if (variable.CONTROLLER_STATE == DT_HANDKORNING) {
        return;
    }
    for (const ExtraCircuitPump& pump : kG71Pumps) {
        if (*pump.inverted) {
            *pump.output = !*pump.output;
        }
    }
}
