// Defrosting of the air/water units: the delta-temperature curve, the timers that decide when a
// unit may and must defrost, and the defrost cycle with its battery and fan phases.
#include "control/defrost.h"

#include <algorithm>
#include <iterator>

#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"

const TaskDescriptor DEFROST_Task{DEFROST_Init, DEFROST_Run, DEFROST_Exit};

uint8_t DEFROST_block_elapsed[DEFROST_UNIT_COUNT];
uint8_t DEFROST_previous_relay[DEFROST_UNIT_COUNT];
uint8_t DEFROST_since_start[DEFROST_UNIT_COUNT];
uint16_t DEFROST_remembered_block_time[DEFROST_UNIT_COUNT];

#define DEFROST_UNIT(n, delta_t12_t11, condenser)                                                                 \
    DefrostUnit                                                                                                   \
    {                                                                                                             \
        &DEFROST_block_elapsed[n - 1], &DEFROST_previous_relay[n - 1], &DEFROST_since_start[n - 1],              \
            &DEFROST_remembered_block_time[n - 1], &variable.DEFROST_E2##n##_FAN, TIMER_DEFROST_E2##n##_BLOCK, TIMER_DEFROST_E2##n##_MIN_BREAK,          \
            TIMER_DEFROST_E2##n##_DELTA, TIMER_DEFROST_E2##n##_MAX, TIMER_DEFROST_E2##n##_FAN,                    \
            &variable.DEFROST_E2##n##_MAX_TIME, &variable.DEFROST_E2##n##_FAN_TIME,                               \
            ID_DEFROST_E2##n##_QUIT_DELAY_TIME, &variable.DEFROST_E2##n##_BLOCK_DELAY_TIME,                       \
            ID_DEFROST_E2##n##_DELTA_TIME, ID_DEFROST_E2##n##_DELTA_TEMP, &variable.DEFROST_E2##n##_PLUS10_DELTA_TEMP, \
            &variable.DEFROST_E2##n##_0_DELTA_TEMP, &variable.DEFROST_E2##n##_MINUS10_DELTA_TEMP,                 \
            &variable.DEFROST_E2##n##_MINUS20_DELTA_TEMP, &variable.DEFROST_E2##n##_BATTERY,                      \
            &variable.DEFROST_E2##n##_REQUEST, &variable.DEFROST_E2##n##_FAN_COUNTER,                             \
            &variable.DEFROST_E2##n##_CYCLE, &variable.DEFROST_E2##n##_MANUAL_START, ID_SENSORS_E2##n##_T11_TEMP, \
            &variable.SENSORS_E2##n##_T11_STATUS, ID_SENSORS_E2##n##_T12_TEMP, &variable.SENSORS_E2##n##_T12_STATUS, \
            ID_DEFROST_E2##n##_T11_STOP_TEMP, &variable.DEFROST_E2##n##_FAN_TEMP_LIMIT,                           \
            &variable.DEFROST_E2##n##_FAN_INTERVAL_COUNTER, delta_t12_t11, &variable.DEFROST_E2##n##_OUT_START_TEMP, \
            &variable.COMPRESSOR_E2##n##_E1, condenser                                                            \
    }
const DefrostUnit DEFROST_Unit[DEFROST_UNIT_COUNT] = {
    DEFROST_UNIT(1, ID_DEFROST_E21_DELTA_T12_T11, aID_LOW_CONDENSER_E21),
    DEFROST_UNIT(2, ID_DEFROST_E22_DELTA_T12_T11, aID_LOW_CONDENSER_E22),
    DEFROST_UNIT(3, ID_DEFROST_E23_DELTA_T12_T11, aID_LOW_CONDENSER_E23),
    DEFROST_UNIT(4, ID_DEFROST_E24_DELTA_T12_T11_TEMP, aID_LOW_CONDENSER_E24),
};
#undef DEFROST_UNIT

namespace {

// A point of the delta-temperature curve: the outdoor temperature in tenths and the unit's
// setting there.
struct CurvePoint {
    int16_t outdoor;
    const uint8_t* DefrostUnit::*delta;
};
// Coldest first.
constexpr CurvePoint kCurve[] = {
    {-200, &DefrostUnit::minus20DeltaTemp},
    {-100, &DefrostUnit::minus10DeltaTemp},
    {0, &DefrostUnit::zeroDeltaTemp},
    {100, &DefrostUnit::plus10DeltaTemp},
};

uint8_t DeltaAt(const DefrostUnit& unit, const CurvePoint& point) { return *(unit.*point.delta); }

// The straight line from the colder point's setting to the warmer one's over 10.0 K, `offset`
// tenths above the colder point. The slope is held in single precision, the product taken in
// double and cut toward zero, as the controller always computed it.
int16_t Interpolate(int32_t offset, uint8_t colder, uint8_t warmer)
{
    const float slope = static_cast<float>((warmer - colder) * 0.1);
    return static_cast<int16_t>(offset * static_cast<double>(slope) + colder * 10);
}

int16_t DeltaTemperature(const DefrostUnit& unit)
{
    if (variable.SENSORS_E10_T2_STATUS == 0) {
        return static_cast<int16_t>(*unit.zeroDeltaTemp * 10);
    }
    const int16_t outdoor = variable.SENSORS_E10_T2_TEMP;
    if (outdoor < kCurve[0].outdoor) {
        return static_cast<int16_t>(DeltaAt(unit, kCurve[0]) * 10);
    }
    for (std::size_t warmer = 1; warmer < std::size(kCurve); ++warmer) {
        const CurvePoint& colder = kCurve[warmer - 1];
        if (outdoor < kCurve[warmer].outdoor) {
            return Interpolate(outdoor - colder.outdoor, DeltaAt(unit, colder), DeltaAt(unit, kCurve[warmer]));
        }
    }
    return static_cast<int16_t>(DeltaAt(unit, kCurve[std::size(kCurve) - 1]) * 10);
}

int32_t Get(uint16_t id) { return VARIABLE_Get(id); }

// The block timer counts compressor running time: it runs on through a stop, and the time it had
// left then is given back at the next start (never more than its interval, should the setting
// have been lowered since). Only a block time that has passed is counted whole again; after
// power-up no time is remembered, so the first start finds the block time passed.
void UpdateBlockTimer(const DefrostUnit& unit, bool started, bool stopped)
{
    const uint8_t timer = unit.blockTimer;
    if (started) {
        if (TIMER_IsDone(timer)) {
            TIMER_Reset(timer);
        } else {
            TIMER_SetTimeRemaining(timer, std::min<uint32_t>(*unit.rememberedBlockTime, TIMER_GetInterval(timer)));
        }
        *unit.blockElapsed = 0;
        TIMER_Resume(timer);
    } else if (TIMER_IsDone(timer)) {
        *unit.blockElapsed = 1;
    } else if (stopped) {
        *unit.rememberedBlockTime = static_cast<uint16_t>(TIMER_GetTimeRemaining(timer));
    }
}

// The minimum break counts compressor running time too, except right after a defrost.
void UpdateMinimumBreak(const DefrostUnit& unit, bool running)
{
    const uint8_t timer = unit.minBreakTimer;
    if (TIMER_IsDone(timer) && (*unit.battery != 0 || *unit.fan != 0)) {
        TIMER_Reset(timer);
    }
    if (running && TIMER_IsIdle(timer)) {
        TIMER_Resume(timer);
    } else if (!running && TIMER_IsRunning(timer) && *unit.sinceStart == 0) {
        TIMER_Pause(timer);
    }
}

// The delta timer measures how long the coil has stayed cold and iced up.
void UpdateDeltaTimer(const DefrostUnit& unit)
{
    const uint8_t timer = unit.deltaTimer;
    const bool coil_cold = Get(unit.coilInTemp) < *unit.outStartTemp * 10;
    const bool iced = Get(unit.deltaT12T11) >= Get(unit.deltaTemp);
    if (TIMER_IsDone(unit.blockTimer) && TIMER_IsDone(unit.minBreakTimer) && TIMER_IsIdle(timer)) {
        if (coil_cold && iced) {
            TIMER_Start(timer);
        }
    } else if (TIMER_IsRunning(timer) && !(coil_cold && iced)) {
        TIMER_Stop(timer);
    }
}

void UpdateRequest(const DefrostUnit& unit, bool other_unit_asked)
{
    TIMER_SetInterval(unit.blockTimer, C_hmsTos(0, *unit.blockDelayTime, 0));
    TIMER_SetInterval(unit.minBreakTimer, C_hmsTos(0, static_cast<uint32_t>(Get(unit.quitDelayTime)), 0));
    TIMER_SetInterval(unit.deltaTimer, static_cast<uint32_t>(Get(unit.deltaTime)));

    const bool sensors_valid = *unit.coilInStatus != 0 && *unit.coilOutStatus != 0;
    const int32_t difference = sensors_valid ? Get(unit.coilInTemp) - Get(unit.coilOutTemp) : 0;
    VARIABLE_Set(unit.deltaT12T11, static_cast<int16_t>(difference));

    const bool running = *unit.compressor != 0;
    const bool started = running && *unit.previousRelay == 0;
    const bool stopped = !running && *unit.previousRelay != 0;
    if (*unit.cycle != 0) {
        *unit.sinceStart = 1;
    } else if (started) {
        *unit.sinceStart = 0;
    }
    UpdateBlockTimer(unit, started, stopped);
    UpdateMinimumBreak(unit, running);
    UpdateDeltaTimer(unit);

    if (*unit.cycle != 0 || other_unit_asked) {
        *unit.request = 0;
    } else if (TIMER_IsDone(unit.deltaTimer) || *unit.manualStart != 0) {
        *unit.manualStart = 0;
        TIMER_Reset(unit.deltaTimer);
        *unit.request = 1;
    } else {
        *unit.request = 0;
    }
    *unit.previousRelay = running;
}

// The end of the cycle, which the minimum break then follows.
void EndCycle(const DefrostUnit& unit)
{
    *unit.cycle = 0;
    TIMER_Start(unit.minBreakTimer);
}

void UpdateCycle(const DefrostUnit& unit)
{
    TIMER_SetInterval(unit.maxTimer, C_hmsTos(0, *unit.maxTime, 0));
    TIMER_SetInterval(unit.fanTimer, C_hmsTos(0, *unit.fanTime, 0));
    if (*unit.request != 0) {
        *unit.battery = 1;
        *unit.request = 0;
        ++*unit.fanCounter;
        *unit.cycle = 1;
    }
    const bool condenser_too_cold = ALERT_IsActive(unit.condenserAlert);
    if (*unit.battery != 0) {
        if (TIMER_IsIdle(unit.maxTimer)) {
            TIMER_Start(unit.maxTimer);
        }
        if (Get(unit.coilOutTemp) > Get(unit.t11StopTemp) || TIMER_IsDone(unit.maxTimer) || condenser_too_cold) {
            *unit.battery = 0;
            TIMER_Stop(unit.maxTimer);
            const bool fan_due = variable.SENSORS_E10_T2_STATUS != 0 &&
                                 *unit.fanCounter >= *unit.fanIntervalCounter &&
                                 variable.SENSORS_E10_T2_TEMP >= *unit.fanTempLimit * 10;
            if (fan_due) {
                *unit.fan = 1;
            } else {
                EndCycle(unit);
            }
        }
    }
    if (*unit.fan != 0) {
        if (TIMER_IsIdle(unit.fanTimer)) {
            TIMER_Start(unit.fanTimer);
            *unit.fanCounter = 0;
        }
        // Stopped rather than left to run on, so that the next fan phase gets its full time.
        if (TIMER_IsDone(unit.fanTimer) || condenser_too_cold) {
            *unit.fan = 0;
            EndCycle(unit);
            TIMER_Stop(unit.fanTimer);
        }
    }
}

void StopTimers(const DefrostUnit& unit)
{
    for (uint8_t timer : {unit.blockTimer, unit.minBreakTimer, unit.deltaTimer, unit.maxTimer, unit.fanTimer}) {
        TIMER_Stop(timer);
    }
}

}  // namespace

void DEFROST_Init()
{
    for (const DefrostUnit& unit : DEFROST_Unit) {
        for (uint8_t* flag : {unit.blockElapsed, unit.previousRelay, unit.sinceStart, unit.battery, unit.fan,
                              unit.cycle}) {
            *flag = 0;
        }
        StopTimers(unit);
    }
}

void DEFROST_Exit()
{
    for (const DefrostUnit& unit : DEFROST_Unit) {
        StopTimers(unit);
    }
}

void DEFROST_Run()
{
    DEFROST_CalcDeltaTemp();
    DEFROST_UpdateRequest();
    DEFROST_UpdateCycle();
}

void DEFROST_CalcDeltaTemp()
{
    for (const DefrostUnit& unit : DEFROST_Unit) {
        VARIABLE_Set(unit.deltaTemp, DeltaTemperature(unit));
    }
}

// The requests standing at the start of the pass decide whether another unit asked.
void DEFROST_UpdateRequest()
{
    bool asked[DEFROST_UNIT_COUNT];
    int asking = 0;
    for (uint8_t unit = 0; unit < DEFROST_UNIT_COUNT; ++unit) {
        asked[unit] = *DEFROST_Unit[unit].request != 0;
        asking += asked[unit];
    }
    for (uint8_t unit = 0; unit < DEFROST_UNIT_COUNT; ++unit) {
        UpdateRequest(DEFROST_Unit[unit], asking - asked[unit] > 0);
    }
}

void DEFROST_UpdateCycle()
{
    for (const DefrostUnit& unit : DEFROST_Unit) {
        UpdateCycle(unit);
    }
}
