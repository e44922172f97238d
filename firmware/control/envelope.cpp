// The working-area limits: the per-unit updates over the Envelope table, and the five runs that
// put them together with their release above the working area and the units' stops.
#include "control/envelope.h"

#include <initializer_list>

#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"
#include "gen/alert_catalogue.h"

// Each pass turns temperatures, valve positions and timers into one stop flag per unit. The
// updates reach their flags through the pointers in the Envelope table and latch them: a flag that
// is set stays set over later passes until its own release condition holds. A run calls its
// updates first, then clears some flags above the working area, and combines what is left into
// envelopeStop last, so a release counts in the same pass. UpdateHotGasBlock also reads
// envelopeStop, and there it sees the result of the pass before.
const TaskDescriptor ENVELOPE_task_LW{ENVELOPE_Init, ENVELOPE_Run_LW, ENVELOPE_Exit};
const TaskDescriptor ENVELOPE_task_LWFixedTemp{ENVELOPE_Init, ENVELOPE_Run_LWFixedTemp, ENVELOPE_Exit};
const TaskDescriptor ENVELOPE_task_AW{ENVELOPE_Init, ENVELOPE_Run_AW, ENVELOPE_Exit};
const TaskDescriptor ENVELOPE_task_LWRealestate{ENVELOPE_Init, ENVELOPE_Run_LWRealestate, ENVELOPE_Exit};
const TaskDescriptor ENVELOPE_task_AWRealestate{ENVELOPE_Init, ENVELOPE_Run_AWRealestate, ENVELOPE_Exit};

uint8_t ENVELOPE_hot_gas_block[ENVELOPE_UNIT_COUNT];
int16_t ENVELOPE_dhw_stop_t3[ENVELOPE_UNIT_COUNT];
int16_t ENVELOPE_block_ref_temp[ENVELOPE_UNIT_COUNT];
uint8_t ENVELOPE_previous_valve[ENVELOPE_UNIT_COUNT];

// The initialisers are positional and must follow the field order of EnvelopeUnit; many neighbours
// share a type, so two swapped entries would still compile. n must be a plain digit, since it is
// pasted into names and also gives the array index: 2 yields D_VALVE_E22_Q21 and
// ENVELOPE_previous_valve[1].
#define ENVELOPE_UNIT(n, tank)                                                                                     \
    EnvelopeUnit                                                                                                   \
    {                                                                                                              \
        &variable.D_VALVE_E2##n##_Q21, &ENVELOPE_previous_valve[n - 1], TIMER_ENVELOPE_E2##n##_BLOCK_AFTER_DHW,    \
            TIMER_ENVELOPE_E2##n##_BLOCK_AFTER_HG, TIMER_ENVELOPE_E2##n##_BLOCK_AFTER_T2_LOW,                      \
            TIMER_ENVELOPE_E2##n##_BLOCK_AFTER_T11_LOW, TIMER_ENVELOPE_BRINE_E2##n##_G3,                           \
            &ENVELOPE_hot_gas_block[n - 1], &variable.ENVELOPE_E2##n##_STOP_HG_VV,                                 \
            &variable.ENVELOPE_E2##n##_STOP_OUTDOOR, &variable.ENVELOPE_E2##n##_STOP_BRINE,                        \
            &variable.ENVELOPE_E2##n##_STOP, ID_SENSORS_E2##n##_T6_TEMP, &variable.SENSORS_E2##n##_T6_STATUS,      \
            ID_SENSORS_E2##n##_T11_TEMP, &variable.SENSORS_E2##n##_T11_STATUS, &ENVELOPE_block_ref_temp[n - 1],    \
            &ENVELOPE_dhw_stop_t3[n - 1], &variable.ENVELOPE_E2##n##_STOP_TEMP,                                    \
            &variable.ENVELOPE_E2##n##_MIN_OUTDOOR_TEMP, &variable.COMPRESSOR_E2##n##_MIN_BRINE_TEMP, tank         \
    }
const EnvelopeUnit Envelope[ENVELOPE_UNIT_COUNT] = {
    ENVELOPE_UNIT(1, ID_SENSORS_E41_T3_TEMP),
    ENVELOPE_UNIT(2, ID_SENSORS_E42_T3_TEMP),
    ENVELOPE_UNIT(3, ID_SENSORS_E41_T3_TEMP),
    ENVELOPE_UNIT(4, ID_SENSORS_E42_T3_TEMP),
};
#undef ENVELOPE_UNIT

namespace {

// The hot-water stop is released when the tank has cooled more than this since it set.
constexpr int32_t kDhwStopRelease = 50;
// The heating block is released when its reference has risen this much (outdoor, brine).
constexpr int32_t kOutdoorBlockRelease = 20;
constexpr int32_t kBrineBlockRelease = 40;
// The brine stop's release begins this far above the minimum brine temperature.
constexpr int32_t kBrineStopHysteresis = 40;

const EnvelopeUnit& E21 = Envelope[0];
const EnvelopeUnit& E22 = Envelope[1];

// The setting is in minutes and the timers take seconds: 30 gives 1800.
uint32_t DelayAfterBlock() { return C_hmsTos(0, variable.ENVELOPE_DELAY_TIME_AFTER_BLOCK, 0); }

int32_t OutdoorTemp() { return variable.SENSORS_E10_T2_TEMP; }
int32_t BrineTemp(const EnvelopeUnit& unit) { return VARIABLE_Get(unit.envelopeGT11temp); }

// Measured temperatures are in tenths of a degree and the limit in whole degrees. With a limit of
// 35, a reading of 350 is still inside the area and 351 is above it.
bool AboveWorkingArea(int32_t temperature) { return temperature > variable.ENVELOPE_MAX_TEMP * 10; }

// T6 valid and at or above the unit's stop temperature.
bool HotGasTooHot(const EnvelopeUnit& unit)
{
    // Without a valid T6 the answer is false, so a failed sensor sets no new stop or block; it
    // does not release one already set either.
    return *unit.envelopeGT6status != 0 && VARIABLE_Get(unit.envelopeGT6temp) >= *unit.envelopeStopTemp * 10;
}

// The timers init and exit stop; the brine pump's keeps running.
void StopBlockTimers(const EnvelopeUnit& unit)
{
    TIMER_Stop(unit.envelopeBlockAfterHGtimer);
    TIMER_Stop(unit.envelopeBlockAfterDhwTimer);
    TIMER_Stop(unit.envelopeBlockLowGT2timer);
    TIMER_Stop(unit.envelopeBlockLowGT11timer);
}

// Both stages of the brine release are stopped together, so the next attempt starts again from the
// first delay.
void StopBrineTimers(const EnvelopeUnit& unit)
{
    TIMER_Stop(unit.envelopeBlockLowGT11timer);
    TIMER_Stop(unit.envelopeBrineG3timer);
}

// The hot-gas block of one unit against a reference temperature (outdoor or brine) that has to
// rise by `release` before the delay after the block may run.
void UpdateHotGasBlock(const EnvelopeUnit& unit, int32_t reference, int32_t release)
{
    const uint8_t after_dhw = unit.envelopeBlockAfterDhwTimer;
    const uint8_t after_hot_gas = unit.envelopeBlockAfterHGtimer;
    // This setting goes in as seconds, while the delay after a block is converted from minutes.
    TIMER_SetInterval(after_dhw, variable.ENVELOPE_AFTER_DHW_BLOCK_TIME);
    TIMER_SetInterval(after_hot_gas, DelayAfterBlock());
    uint8_t& block = *unit.envelopeHotGasBlock;
    if (variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE == 0) {
        block = 0;
        TIMER_Stop(after_hot_gas);
        // Done is the state the block condition below asks for, so no wait after hot water is left
        // over when the function is switched on again.
        TIMER_SetDone(after_dhw);
        return;
    }
    const uint8_t valve = *unit.envelopeValve;
    // Only the change away from hot water starts the delay; until it is done, hot gas in heating
    // sets no block.
    if (*unit.envelopePreviousValve == 1 && valve != 1) {
        TIMER_Start(after_dhw);
    }
    // In the units whose stop the run writes, a set block holds envelopeStop at 1, so the done
    // state survives until the release below has used it. Once the stop is 0 again the timer is
    // reset, and the next block finds it idle.
    if (*unit.envelopeStop == 0 && TIMER_IsDone(after_hot_gas)) {
        TIMER_Reset(after_hot_gas);
    }
    // Back in hot water, the delay must not run out unseen; the next change to heating starts it
    // again.
    if (valve == 1 && TIMER_IsRunning(after_dhw)) {
        TIMER_Pause(after_dhw);
    }
    // Requiring block == 0 keeps the reference from the moment the block set; hot gas that stays
    // high does not move it.
    if (valve == 0 && block == 0 && TIMER_IsDone(after_dhw) && HotGasTooHot(unit)) {
        block = 1;
        *unit.envelopeBlockRefTemp = static_cast<int16_t>(reference);
    } else if (block != 0 && reference >= *unit.envelopeBlockRefTemp + release) {
        // With a stored outdoor reference of -50 (-5.0 degrees) and a release of 20, the delay
        // starts at -30. A later fall does not stop the delay, but the block ends only in a pass
        // that finds it done and the reference at -30 or more.
        if (TIMER_IsIdle(after_hot_gas)) {
            TIMER_Start(after_hot_gas);
        } else if (TIMER_IsDone(after_hot_gas)) {
            block = 0;
        }
    }
    *unit.envelopePreviousValve = valve;
}

void UpdateOutdoorStop(const EnvelopeUnit& unit)
{
    const uint8_t timer = unit.envelopeBlockLowGT2timer;
    TIMER_SetInterval(timer, DelayAfterBlock());
    uint8_t& stop = *unit.envelopeStopOutdoor;
    if (variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE == 0) {
        stop = 0;
        // With a minimum of -20 the stop sets at -201, and -200 already lets the delay start.
        // There is no temperature hysteresis here: each dip below the minimum stops the timer, so
        // the whole delay has to pass without one.
        TIMER_Stop(timer);
    } else if (OutdoorTemp() < *unit.envelopeMinOutdoorTemp * 10) {
        stop = 1;
        TIMER_Stop(timer);
    } else if (stop == 1 && TIMER_IsIdle(timer)) {
        TIMER_Start(timer);
    } else if (stop != 0 && TIMER_IsDone(timer)) {
        stop = 0;
    }
}

void UpdateBrineStop(const EnvelopeUnit& unit)
{
    const uint8_t low_brine = unit.envelopeBlockLowGT11timer;
    const uint8_t brine_pump = unit.envelopeBrineG3timer;
    TIMER_SetInterval(low_brine, DelayAfterBlock());
    TIMER_SetInterval(brine_pump, C_hmsTos(0, variable.COMPRESSOR_RESTART_TIME, 0));
    uint8_t& stop = *unit.envelopeStopBrine;
    const int32_t brine = BrineTemp(unit);
    const int32_t minimum = *unit.envelopeMinBrineTemp * 10;
    // Without a valid T11 the brine stop is dropped at once, with no delay.
    if (variable.ENVELOPE_STOP_BRINE_FUNCTION_ACTIVE == 0 || *unit.envelopeGT11status == 0) {
        stop = 0;
        StopBrineTimers(unit);
    } else if (brine < minimum) {
        stop = 1;
        StopBrineTimers(unit);
    } else if (stop != 0 && brine > minimum + kBrineStopHysteresis) {
        if (TIMER_IsIdle(low_brine)) {
            TIMER_Start(low_brine);
        } else if (TIMER_IsDone(low_brine)) {
            if (TIMER_IsIdle(brine_pump)) {
                TIMER_Start(brine_pump);
            } else if (TIMER_IsDone(brine_pump)) {
                stop = 0;
            }
        }
    } else if (stop != 0) {
        StopBrineTimers(unit);
    }
}

// Above the working area a unit's hot-gas states are cleared (real-estate plants).
void ReleaseHotGas(const EnvelopeUnit& unit)
{
    *unit.envelopeHotGasBlock = 0;
    *unit.envelopeStopHGDhw = 0;
    // A delay left running or done here would shorten the wait of the next block.
    TIMER_Stop(unit.envelopeBlockAfterHGtimer);
}

// The single-unit plants: both compressors stop on E21's outdoor stop or their own hot-gas block.
void SetStopsOfSingleUnitPlants()
{
    *E21.envelopeStop = *E21.envelopeStopOutdoor != 0 || *E21.envelopeHotGasBlock != 0;
    *E22.envelopeStop = *E21.envelopeStopOutdoor != 0 || *E22.envelopeHotGasBlock != 0;
}

// The real-estate plants, per unit: above the working area (outdoor, or the unit's brine) its
// hot-gas states are cleared; the unit stops on its own stops and block.
void SetStopsOfRealEstateUnits(bool brine_limits)
{
    for (const EnvelopeUnit& unit : Envelope) {
        // brine_limits selects both the temperature compared and whether the brine stop counts.
        // The outdoor stop is not cleared here, unlike in the single-unit runs.
        if (AboveWorkingArea(brine_limits ? BrineTemp(unit) : OutdoorTemp())) {
            ReleaseHotGas(unit);
        }
        *unit.envelopeStop = *unit.envelopeStopOutdoor != 0 || (brine_limits && *unit.envelopeStopBrine != 0) ||
                             *unit.envelopeHotGasBlock != 0;
    }
}

// The flag is chosen by a pointer to a member of EnvelopeUnit, so one loop serves both alerts.
bool AnyUnit(uint8_t* EnvelopeUnit::*flag)
{
    for (const EnvelopeUnit& unit : Envelope) {
        if (*(unit.*flag) != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ENVELOPE_Init()
{
    for (const EnvelopeUnit& unit : Envelope) {
        StopBlockTimers(unit);
        // The previous valve position goes to 0 as well, so a unit already in heating at the first
        // update does not count as having just left hot water.
        for (uint8_t* flag : {unit.envelopeHotGasBlock, unit.envelopeStopHGDhw, unit.envelopeStop,
                              unit.envelopeStopOutdoor, unit.envelopeStopBrine, unit.envelopePreviousValve}) {
            *flag = 0;
        }
        *unit.envelopeDhwStopT3 = 0;
        *unit.envelopeBlockRefTemp = 0;
        // Done with the stop at 0 is also how a release leaves these two timers. A low temperature
        // stops them first, so the next release still waits the full delay.
        TIMER_SetDone(unit.envelopeBlockLowGT2timer);
        TIMER_SetDone(unit.envelopeBlockLowGT11timer);
    }
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_HOT_WATER_STOP_WORKING_AREA), ENVELOPE_ALERT_DhwStop);
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_HEAT_PUMP_STOP_WORKING_AREA), ENVELOPE_ALERT_HeatPumpStop);
}

// The flags keep their last values here; ENVELOPE_Init clears them.
void ENVELOPE_Exit()
{
    for (const EnvelopeUnit& unit : Envelope) {
        StopBlockTimers(unit);
    }
    ALERT_Unregister(aID_HOT_WATER_STOP_WORKING_AREA);
    ALERT_Unregister(aID_HEAT_PUMP_STOP_WORKING_AREA);
}

void ENVELOPE_Run_LW()
{
    ENVELOPE_UpdateHotGasDhwStop();
    ENVELOPE_UpdateHotGasBlockOutdoor();
    ENVELOPE_UpdateOutdoorStop();
    if (AboveWorkingArea(OutdoorTemp())) {
        *E21.envelopeStopOutdoor = 0;
    }
    SetStopsOfSingleUnitPlants();
}

// No hot-gas block is updated in this variant: its valves stand in hot water, and a block can set
// only in heating. The blocks stay 0 from init, so the units' stops follow E21's outdoor stop.
void ENVELOPE_Run_LWFixedTemp()
{
    ENVELOPE_UpdateOutdoorStop();
    ENVELOPE_UpdateHotGasDhwStop();
    if (AboveWorkingArea(OutdoorTemp())) {
        *E21.envelopeStopOutdoor = 0;
        *E21.envelopeStopHGDhw = 0;
        *E22.envelopeStopHGDhw = 0;
    }
    SetStopsOfSingleUnitPlants();
}

// The timers are left as they stand.
void ENVELOPE_Run_AW()
{
    ENVELOPE_UpdateHotGasDhwStop();
    ENVELOPE_UpdateHotGasBlockOutdoor();
    ENVELOPE_UpdateOutdoorStop();
    // This has to come after the updates, which may have set a flag in this same pass, and before
    // the stops are put together.
    if (AboveWorkingArea(OutdoorTemp())) {
        *E21.envelopeStopOutdoor = 0;
        for (const EnvelopeUnit* unit : {&E21, &E22}) {
            *unit->envelopeHotGasBlock = 0;
            *unit->envelopeStopHGDhw = 0;
        }
    }
    SetStopsOfSingleUnitPlants();
}

void ENVELOPE_Run_LWRealestate()
{
    ENVELOPE_UpdateHotGasDhwStop();
    ENVELOPE_UpdateHotGasBlockBrine();
    ENVELOPE_UpdateBrineStop();
    ENVELOPE_UpdateOutdoorStopRealestate();
    SetStopsOfRealEstateUnits(true);
}

void ENVELOPE_Run_AWRealestate()
{
    ENVELOPE_UpdateHotGasDhwStop();
    ENVELOPE_UpdateHotGasBlockOutdoor();
    ENVELOPE_UpdateOutdoorStopRealestate();
    SetStopsOfRealEstateUnits(false);
}

void ENVELOPE_UpdateHotGasDhwStop()
{
    const bool active = variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE != 0;
    for (const EnvelopeUnit& unit : Envelope) {
        uint8_t& stop = *unit.envelopeStopHGDhw;
        const int32_t tank = VARIABLE_Get(unit.envelopeTankTemp);
        if (!active) {
            stop = 0;
        } else if (*unit.envelopeValve == 1 && HotGasTooHot(unit) && stop == 0) {
            stop = 1;
            *unit.envelopeDhwStopT3 = static_cast<int16_t>(tank);
        } else if (stop != 0 && tank < *unit.envelopeDhwStopT3 - kDhwStopRelease) {
            stop = 0;
        }
    }
}

void ENVELOPE_UpdateHotGasBlockOutdoor()
{
    for (const EnvelopeUnit& unit : Envelope) {
        UpdateHotGasBlock(unit, OutdoorTemp(), kOutdoorBlockRelease);
    }
}

void ENVELOPE_UpdateHotGasBlockBrine()
{
    for (const EnvelopeUnit& unit : Envelope) {
        // Each unit is measured against its own brine, where the outdoor variant gives all units
        // one shared reference.
        UpdateHotGasBlock(unit, BrineTemp(unit), kBrineBlockRelease);
    }
}

void ENVELOPE_UpdateOutdoorStop() { UpdateOutdoorStop(E21); }

void ENVELOPE_UpdateOutdoorStopRealestate()
{
    for (const EnvelopeUnit& unit : Envelope) {
        UpdateOutdoorStop(unit);
    }
}

void ENVELOPE_UpdateBrineStop()
{
    for (const EnvelopeUnit& unit : Envelope) {
        UpdateBrineStop(unit);
    }
}

bool ENVELOPE_ALERT_DhwStop() { return AnyUnit(&EnvelopeUnit::envelopeStopHGDhw); }
// The single-unit runs write only the stops of E21 and E22; those of E23 and E24 stay 0 from init
// there and raise nothing.
bool ENVELOPE_ALERT_HeatPumpStop() { return AnyUnit(&EnvelopeUnit::envelopeStop); }
