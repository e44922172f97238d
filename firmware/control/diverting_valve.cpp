// The diverting valves Q21 of units E21..E24: hot water while the unit makes it and it is asked
// for, or as the summer rest position; heating otherwise. Manual operation, the exercise run,
// the freeze guard and screed drying take precedence, in that order.
#include "control/diverting_valve.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "control/controller_state.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

constexpr uint32_t kStartupSeconds = 15;

constexpr uint8_t kHeating = 0;
constexpr uint8_t kHotWater = 1;

// What decides one unit's valve; E21 has no heating priority.
struct ValveUnit {
    uint8_t* valve;
    const uint8_t* heating_priority;
    const uint8_t* user_enabled;
    const uint8_t* defrosting;
    const uint8_t* hot_gas_stop;
    const uint8_t* compressor_state;
    const uint8_t* compressor_on;
    const uint8_t* request;
    const uint8_t* xdhw_compressor_request;
    const uint8_t* pool_use;
};

#define VALVE_UNIT(n, priority)                                                                              \
    ValveUnit                                                                                                \
    {                                                                                                        \
        &variable.D_VALVE_E2##n##_Q21, priority, &variable.DHW_E2##n##_USER_ENABLED,                         \
            &variable.DEFROST_E2##n##_CYCLE, &variable.ENVELOPE_E2##n##_STOP_HG_VV,                          \
            &variable.COMPRESSOR_E2##n##_STATE, &variable.COMPRESSOR_E2##n##_E1, &variable.DHW_E2##n##_REQUEST, \
            &variable.XDHW_E2##n##_COMPRESSOR_REQUEST, &variable.POOL_USE_COMPRESSOR_##n                     \
    }
const ValveUnit kUnits[] = {VALVE_UNIT(1, nullptr), VALVE_UNIT(2, &variable.HEATING_E22_PRIORITY),
    VALVE_UNIT(3, &variable.HEATING_E23_PRIORITY), VALVE_UNIT(4, &variable.HEATING_E24_PRIORITY)};
#undef VALVE_UNIT
const ValveUnit& kE21 = kUnits[0];

// The heating modules wait for this block after the heat was sent elsewhere.
void StartHeatingBlock() { TIMER_Start(TIMER_DHW_TO_HEATING); }

void SetAll(uint8_t position)
{
    for (const ValveUnit& unit : kUnits) {
        *unit.valve = position;
    }
}

bool AnyInHotWater()
{
    return std::any_of(std::begin(kUnits), std::end(kUnits),
                       [](const ValveUnit& unit) { return *unit.valve != kHeating; });
}

// A move to hot water always starts the heating-request block; a move to heating when
// `block_to_heating` says so.
void Move(const ValveUnit& unit, bool hot_water, bool block_to_heating)
{
    const bool in_hot_water = *unit.valve != kHeating;
    if (hot_water == in_hot_water) {
        return;
    }
    if (hot_water || block_to_heating) {
        StartHeatingBlock();
    }
    *unit.valve = hot_water ? kHotWater : kHeating;
}

// Exercise steps 1..4 each move one valve, E21..E24, to hot water; every other step none.
void FollowExercise()
{
    uint8_t step = 0;
    for (const ValveUnit& unit : kUnits) {
        *unit.valve = variable.EXERCISE_STATE == ++step ? kHotWater : kHeating;
    }
}

// The modulated plant's heater sits in the unit's flow and has a signal of its own: its heat goes
// wherever E21's valve sends it.
bool UnitHeaterWorks()
{
    return CONFIGURATION_IsIn(CONFIGURATIONS_MODULATED) && variable.ADDITIONAL_ELECTRIC_SIGNAL_1 > 0;
}

// Extra hot water can be made electrically: by the tank's own electric heat, or by the modulated
// plant's heater through the valve.
bool ElectricHotWater()
{
    return CONFIGURATION_HasElectricHotWater() || CONFIGURATION_IsIn(CONFIGURATIONS_MODULATED);
}

// Additional heat making hot water sends its heat to the tank, not into the house.
bool AdditionalHeatMakesHotWater(bool electric_hot_water)
{
    const bool heater_works = (electric_hot_water && variable.ADDITIONAL_SIGNAL_LIMITATION > 0) || UnitHeaterWorks();
    return variable.TILLSKOTT_DRIFTTILLSTAND == DT_VK_VARMVATTEN && heater_works;
}

bool WantsHotWater(const ValveUnit& unit, bool electric_hot_water)
{
    if ((unit.heating_priority != nullptr && *unit.heating_priority) || !*unit.user_enabled) {
        return false;
    }
    if (*unit.defrosting && CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER)) {
        return false;
    }
    const bool xdhw = variable.XDHW_REQUEST && electric_hot_water;
    const bool additional_heat_makes_it = AdditionalHeatMakesHotWater(electric_hot_water);
    // The hot-gas stop ends the compressor's hot water, not the additional heat's: that heat, sent
    // into the house instead, would heat it at the tank's power.
    if (*unit.hot_gas_stop && !xdhw && !additional_heat_makes_it) {
        return false;
    }
    const bool makes_hot_water =
        (*unit.compressor_state == COMPRESSOR_STATE_HOT_WATER && *unit.compressor_on) || additional_heat_makes_it;
    // Extra hot water lets the additional heat through the user's block of it, so the heat it makes
    // then goes to the tank as well.
    const bool asked = *unit.request || *unit.xdhw_compressor_request || xdhw;
    const bool summer_rest = !variable.HEATING_SEASON_ACTIVE && !*unit.pool_use;
    return (makes_hot_water && asked) || summer_rest;
}

// During a utility block E21's valve serves hot water only while its compressor or the
// additional heat runs and hot water is asked for.
bool UtilityBlockWantsHotWater()
{
    return (variable.COMPRESSOR_E21_E1 || variable.ADDITIONAL_SIGNAL_LIMITATION > 0 || UnitHeaterWorks())
        && (variable.DHW_E21_REQUEST || variable.XDHW_REQUEST) && variable.DHW_E21_USER_ENABLED;
}

}  // namespace

const TaskDescriptor D_VALVE_task_LW{D_VALVE_Init, D_VALVE_Run, D_VALVE_Exit};
const TaskDescriptor D_VALVE_task_AW{D_VALVE_Init, D_VALVE_Run, D_VALVE_Exit};
const TaskDescriptor D_VALVE_task_FixedTemp{D_VALVE_Init, D_VALVE_Run_FixedTemp, nullptr};

void D_VALVE_Init()
{
    TIMER_SetInterval(TIMER_D_VALVE_STARTUP, kStartupSeconds);
    TIMER_Resume(TIMER_D_VALVE_STARTUP);
    SetAll(kHotWater);
}

void D_VALVE_Exit() { SetAll(kHeating); }

void D_VALVE_Run_FixedTemp() { SetAll(kHotWater); }

void D_VALVE_Run()
{
    if (variable.MAN_OP || !TIMER_IsDone(TIMER_D_VALVE_STARTUP)) {
        return;
    }
    if (variable.CONTROLLER_STATE == DT_EXERCISE) {
        FollowExercise();
        return;
    }
    if (variable.FREEZEGUARD || variable.SCREED_DRYING_ACTIVATED) {
        if (AnyInHotWater()) {
            StartHeatingBlock();
        }
        SetAll(kHeating);
        return;
    }
    const bool electric_hot_water = ElectricHotWater();
    const bool tank_acknowledged = variable.SENSORS_E41_T3_ACKNOWLEDGED;
    for (const ValveUnit& unit : kUnits) {
        Move(unit, WantsHotWater(unit, electric_hot_water), tank_acknowledged);
        if (&unit == &kE21 && (variable.EVU_1_ACTIVE || variable.EVU_2_ACTIVE)) {
            Move(unit, UtilityBlockWantsHotWater(), true);
        }
    }
}
