// Pool heating: per-unit requests on the pool's setpoint hysteresis with a start delay between
// the units, the valve that shares the heat between the house and the pool, its motor, and the
// delayed additional heat for the pool.
#include "control/pool.h"

#include <algorithm>
#include <iterator>

#include "control/compressor.h"
#include "control/controller_state.h"
#include "control/vsh.h"
#include "core/common.h"
#include "core/configuration.h"
#include "core/datetime.h"
#include "core/pid.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

PoolState POOL_state;

const TaskDescriptor POOL_task{POOL_Init, POOL_Run, POOL_Exit};

#define POOL_UNIT(n, i)                                                                                         \
    {                                                                                                          \
        &variable.POOL_USE_COMPRESSOR_##n, &variable.POOL_E2##n##_REQUEST, &variable.COMPRESSOR_E2##n##_E1,   \
            &POOL_state.start_temp[i], &POOL_state.stop_temp[i], &variable.POOL_E2##n##_DIFF_MAX,             \
            &variable.POOL_E2##n##_DIFF_MIN, &variable.POOL_E2##n##_DIFF_CONST                                \
    }
const PoolUnit POOL_VPX[POOL_UNIT_COUNT] = {POOL_UNIT(1, 0), POOL_UNIT(2, 1), POOL_UNIT(3, 2), POOL_UNIT(4, 3)};
#undef POOL_UNIT

namespace {

constexpr uint8_t kFullyOpen = 100;  // percent towards heating
constexpr uint8_t kSecondUnit = 1;   // E22: only its availability holds back a start within the delay
constexpr int16_t kNoStartTemp = 15000;
constexpr uint8_t kExerciseValveOpen = 24;  // the exercise run's step that opens the pool valve
enum : uint8_t { kAdditionalNever = 0, kAdditionalWithHeating = 1, kAdditionalAlways = 2 };

pid_struct pool_pid{&variable.POOL_PID_MAX, &variable.POOL_PID_MIN, &variable.POOL_PID_P, &variable.POOL_PID_I,
    &variable.POOL_PID_D, &POOL_state.flow_temp, &variable.HEATING_SETPOINT, 0, 0, 0, 0, 0};

// The motor's full travel in seconds; a running time of 0 counts as the shortest one, 1 s.
uint16_t RunningTime() { return std::max<uint16_t>(variable.POOL_VALVE_RUNNING_TIME, 1); }

// The valve's percentage as the motor follows it, never beyond fully open.
uint32_t ValvePercent() { return std::min<uint32_t>(variable.HW_POOL_VALVE, kFullyOpen); }

bool UnitHeatsPool(uint8_t unit) { return COMPRESSOR_IsAvailable(unit) && *POOL_VPX[unit].UseCompressor != 0; }

void StartHeatingPause() { TIMER_Start(TIMER_DHW_TO_HEATING); }

// A unit that stops heating the pool leaves the pause before heating behind it.
void WithdrawRequest(const PoolUnit& unit)
{
    if (*unit.Request != 0) {
        StartHeatingPause();
    }
    *unit.Request = 0;
}

bool PoolMayBeHeated()
{
    return variable.IOB2741_POOL_CONNECTED != 0 && (variable.POOL_BLOCKED_BY_EXT == 0 || variable.HW_POOL_EXT_1 != 0)
           && variable.POOL_ACTIVE != 0 && variable.SENSORS_E81_T82_STATUS != 0;
}

// The unit's start and stop temperatures around the pool setpoint, from its hysteresis channel.
void UpdateStartStop(uint8_t unit)
{
    const PoolUnit& record = POOL_VPX[unit];
    const uint16_t half = VSH_CalcHysteresis(VSH_CHANNEL_POOL + unit, static_cast<uint16_t>(*record.DiffMin),
                              static_cast<uint16_t>(*record.DiffMax), *record.DiffConst) / 2;
    *record.StartTemp = static_cast<int16_t>(variable.POOL_SETPOINT_TEMP - half);
    *record.StopTemp = static_cast<int16_t>(variable.POOL_SETPOINT_TEMP + half);
}

void UpdateRequest(uint8_t unit)
{
    const PoolUnit& record = POOL_VPX[unit];
    if (!UnitHeatsPool(unit)) {
        WithdrawRequest(record);
        return;
    }
    UpdateStartStop(unit);
    const int16_t pool = variable.SENSORS_E81_T82_TEMP;
    const uint8_t before = *record.Request;
    const bool delayed = COMPRESSOR_IsAvailable(kSecondUnit) && !TIMER_IsDone(TIMER_POOL_START_DELAY);
    if (delayed || pool > *record.StartTemp) {
        if (pool >= *record.StopTemp) {
            *record.Request = 0;
        }
    } else {
        if (*record.Request == 0) {
            TIMER_Start(TIMER_POOL_START_DELAY);
        }
        *record.Request = 1;
    }
    if (*record.Request != before) {
        VSH_ResetCounter(VSH_CHANNEL_POOL + unit);
        if (*record.Request == 0) {
            StartHeatingPause();
        }
    }
}

// The lowest start temperature of the units that heat the pool.
int16_t LowestStartTemp()
{
    int16_t lowest = kNoStartTemp;
    for (uint8_t unit = 0; unit < POOL_UNIT_COUNT; ++unit) {
        if (UnitHeatsPool(unit)) {
            lowest = std::min(lowest, *POOL_VPX[unit].StartTemp);
        }
    }
    return lowest;
}

// The pool's additional heat counts its delay while the pool is asked for with every compressor
// running and the pool is not warming up on its own.
bool AdditionalHeatDelayCounts()
{
    const uint8_t mode = variable.ADDITIONAL_POOL_MODE;
    const bool warming = MEAN_TEMPERATURE_IsRising(POOL_state.mean) && variable.SENSORS_E81_T82_TEMP >= LowestStartTemp();
    const bool mode_allows = mode == kAdditionalAlways || (mode == kAdditionalWithHeating && variable.HEATING_E21_REQUEST != 0);
    return mode != kAdditionalNever && POOL_state.any_request && !warming && mode_allows && COMPRESSOR_AllRunning();
}

// A fixed valve position: the PID channel starts from it once it regulates again.
void HoldValveAt(uint8_t percent)
{
    variable.HW_POOL_VALVE = percent;
    PID_Preset(POOL_PID_CHANNEL, percent);
    PID_Hold(POOL_PID_CHANNEL);
}

void RegulateValve()
{
    PID_Release(POOL_PID_CHANNEL);
    variable.HW_POOL_VALVE = static_cast<uint8_t>(std::clamp<int32_t>(PID_GetOutput(POOL_PID_CHANNEL), 0, kFullyOpen));
}

// With the pool asked for while the additional heat may run.
void ControlValveWithAdditionalHeat()
{
    if (variable.ADDITIONAL_POOL_MODE == kAdditionalNever) {
        HoldValveAt(kFullyOpen);
    } else if (variable.ADDITIONAL_VALVE_ALLOW != 0) {
        HoldValveAt(0);
    } else {
        RegulateValve();
    }
}

void SetValveRelays(uint8_t open, uint8_t close)
{
    variable.HW_POOL_VALVE_OPEN = open;
    variable.HW_POOL_VALVE_CLOSE = close;
}

}  // namespace

void POOL_Init()
{
    MEAN_TEMPERATURE_Restart(POOL_state.mean);
    TIMER_SetInterval(TIMER_POOL_START_DELAY, C_hmsTos(0, variable.POOL_START_DELAY_TIME, 0));
    TIMER_SetDone(TIMER_POOL_START_DELAY);
    TIMER_Stop(TIMER_POOL_ADDITIONAL_HEAT_DELAY);
    TIMER_SetInterval(TIMER_POOL_ADDITIONAL_HEAT_DELAY, C_hmsTos(0, variable.ADDITIONAL_POOL_DELAY_TIME, 0));
    DATETIME_AddTickHandler(POOL_SecondTick);
    for (uint8_t unit = 0; unit < POOL_UNIT_COUNT; ++unit) {
        VSH_ResetCounter(VSH_CHANNEL_POOL + unit);
        *POOL_VPX[unit].Request = 0;
    }
    variable.HW_POOL_VALVE = kFullyOpen;
    variable.POOL_VALVE_POSITION = kFullyOpen;
    POOL_state.valve_position = RunningTime();
    PID_Register(POOL_PID_CHANNEL, &pool_pid);
}

void POOL_Exit()
{
    TIMER_Stop(TIMER_POOL_ADDITIONAL_HEAT_DELAY);
    DATETIME_RemoveTickHandler(POOL_SecondTick);
    PID_Unregister(POOL_PID_CHANNEL);
    variable.ADDITIONAL_POOL_ALLOW = 0;
    for (const PoolUnit& unit : POOL_VPX) {
        *unit.Request = 0;
    }
}

void POOL_Run()
{
    POOL_UpdateRequests();
    POOL_UpdateAdditionalAllow();
    POOL_ControlValve();
}

void POOL_SecondTick()
{
    POOL_DriveValve();
    POOL_FilterTemperature();
}

void POOL_UpdateRequests()
{
    if (PoolMayBeHeated()) {
        TIMER_SetInterval(TIMER_POOL_START_DELAY, C_hmsTos(0, variable.POOL_START_DELAY_TIME, 0));
        for (uint8_t unit = 0; unit < POOL_UNIT_COUNT; ++unit) {
            UpdateRequest(unit);
        }
    } else {
        for (const PoolUnit& unit : POOL_VPX) {
            WithdrawRequest(unit);
        }
    }
    POOL_state.any_request =
        std::any_of(std::begin(POOL_VPX), std::end(POOL_VPX), [](const PoolUnit& unit) { return *unit.Request != 0; });
}

// Once the delay has run out the pool may have additional heat, and the delay counts anew from
// there while it stays done.
void POOL_UpdateAdditionalAllow()
{
    TIMER_SetInterval(TIMER_POOL_ADDITIONAL_HEAT_DELAY, C_hmsTos(0, variable.ADDITIONAL_POOL_DELAY_TIME, 0));
    if (TIMER_IsDone(TIMER_POOL_ADDITIONAL_HEAT_DELAY)) {
        variable.ADDITIONAL_POOL_ALLOW = 1;
        TIMER_SetTimeElapsed(TIMER_POOL_ADDITIONAL_HEAT_DELAY, 0);
    } else {
        variable.ADDITIONAL_POOL_ALLOW = 0;
    }
    if (AdditionalHeatDelayCounts()) {
        TIMER_Resume(TIMER_POOL_ADDITIONAL_HEAT_DELAY);
    } else {
        TIMER_Stop(TIMER_POOL_ADDITIONAL_HEAT_DELAY);
    }
}

// The valve in percent towards heating: 0 sends all heat to the pool.
void POOL_ControlValve()
{
    POOL_state.flow_temp = POOL_GetFlowTemperature();
    const bool additional_heat = (CONFIGURATION_IsIn(CONFIGURATIONS_ELECTRIC) && variable.ADDITIONAL_ALLOW != 0)
                                 || variable.ADDITIONAL_VALVE_ALLOW != 0;
    if (variable.CONTROLLER_STATE == DT_HANDKORNING) {
        HoldValveAt(static_cast<uint8_t>(ValvePercent()));
    } else if (variable.CONTROLLER_STATE == DT_EXERCISE) {
        HoldValveAt(variable.EXERCISE_STATE == kExerciseValveOpen ? kFullyOpen : 0);
    } else if (variable.HEATING_SEASON_ACTIVE == 0 && variable.FREEZEGUARD == 0) {
        HoldValveAt(0);
    } else if (!POOL_state.any_request) {
        HoldValveAt(kFullyOpen);
    } else if (additional_heat) {
        ControlValveWithAdditionalHeat();
    } else {
        RegulateValve();
    }
}

// The motor runs towards the valve's percentage, counting its travel in seconds; at either end
// it keeps pressing. Manual operation drives the relays by hand.
void POOL_DriveValve()
{
    if (variable.CONTROLLER_STATE == DT_HANDKORNING) {
        return;
    }
    const uint16_t running_time = RunningTime();
    uint16_t& position = POOL_state.valve_position;
    position = std::min(position, running_time);
    const uint32_t target = ValvePercent() * running_time / kFullyOpen;
    if (position < target || target == running_time) {
        SetValveRelays(1, 0);
        if (position < running_time) {
            ++position;
        }
    } else if (position > target || target == 0) {
        SetValveRelays(0, 1);
        if (position > 0) {
            --position;
        }
    } else {
        SetValveRelays(0, 0);
    }
    variable.POOL_VALVE_POSITION = static_cast<uint16_t>(uint32_t{position} * kFullyOpen / running_time);
}

void POOL_FilterTemperature() { MEAN_TEMPERATURE_Sample(POOL_state.mean, variable.SENSORS_E81_T82_TEMP); }

int16_t POOL_GetFlowTemperature()
{
    const bool own_sensor = variable.SENSORS_E81_T81_ACKNOWLEDGED != 0 && variable.SENSORS_E81_T81_STATUS != 0;
    return own_sensor ? variable.SENSORS_E81_T81_TEMP : variable.SENSORS_E11_T1_TEMP;
}
