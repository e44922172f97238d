// The controller state machine of the fixed-speed configurations: once a turn it decides what the
// plant does as a whole (idle, heating, hot water, both on different units, the timed alternation
// of one compressor, pool, manual operation, exercise run, freeze guard), which units may heat and
// which may make hot water, every unit's compressor mode and what the additional heat may serve.
#include "control/controller_state.h"

#include <iterator>

#include "control/compressor.h"
#include "control/dhw.h"
#include "core/common.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"
#include "hal/hal.h"

uint8_t CONTROLLERSTATE_BITMASK_VP_HEATING_ALLOW = 0;
uint8_t CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW = 0;
uint8_t CONTROLLERSTATE_overrun = 0;

#define STATE_UNIT(n, priority)                                                                               \
    ControllerStateUnit                                                                                       \
    {                                                                                                         \
        TIMER_COMPRESSOR_E2##n##_START, &variable.COMPRESSOR_E2##n##_ALARM, &variable.COMPRESSOR_E2##n##_STATE, \
            &variable.DEFROST_E2##n##_CYCLE, priority, &variable.ENVELOPE_E2##n##_STOP_HG_VV,                 \
            &variable.XDHW_E2##n##_COMPRESSOR_REQUEST                                                         \
    }
const ControllerStateUnit CONTROLLERSTATE_Unit[CONTROLLERSTATE_UNIT_COUNT] = {STATE_UNIT(1, nullptr),
    STATE_UNIT(2, &variable.HEATING_E22_PRIORITY), STATE_UNIT(3, &variable.HEATING_E23_PRIORITY),
    STATE_UNIT(4, &variable.HEATING_E24_PRIORITY)};
#undef STATE_UNIT

#define UNIT_REQUESTS(prefix, suffix, m1, m2, m3, m4)                                                         \
    {ID_##prefix##1##suffix, m1}, {ID_##prefix##2##suffix, m2}, {ID_##prefix##3##suffix, m3},               \
    {                                                                                                         \
        ID_##prefix##4##suffix, m4                                                                            \
    }
const ControllerStateRequest CONTROLLERSTATE_Request[4 * CONTROLLERSTATE_UNIT_COUNT] = {
    UNIT_REQUESTS(HEATING_E2, _REQUEST, 0x01, 0x02, 0x04, 0x08),
    UNIT_REQUESTS(POOL_E2, _REQUEST, 0x01, 0x02, 0x04, 0x08),
    UNIT_REQUESTS(DHW_E2, _REQUEST, 0x01, 0x03, 0x07, 0x0F),
    UNIT_REQUESTS(HEATING_E2, _REQUEST, 0x01, 0x02, 0x04, 0x08),
};
#undef UNIT_REQUESTS

namespace {

constexpr uint8_t kE21 = 0;
constexpr int16_t kTakeoverMargin = 20;  // 2.0 K above the unit's hot-water start temperature
constexpr uint32_t kNeverTimesOut = 0xFFFFFFFF;

uint8_t& heat_allow = CONTROLLERSTATE_BITMASK_VP_HEATING_ALLOW;
uint8_t& dhw_allow = CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW;

// The groups of CONTROLLERSTATE_Request.
enum RequestGroup : uint8_t { kHeating, kPool, kHotWater, kUnitBits };

// Worked out at the start of every turn: hot water can be heated electrically.
bool electric_hot_water = false;

const ControllerStateRequest& Entry(RequestGroup group, uint8_t unit)
{
    return CONTROLLERSTATE_Request[group * CONTROLLERSTATE_UNIT_COUNT + unit];
}

bool Requested(RequestGroup group, uint8_t unit) { return VARIABLE_Get(Entry(group, unit).id) != 0; }
uint8_t Bit(uint8_t unit) { return Entry(kUnitBits, unit).mask; }
// The mask a unit's hot-water request engages: the unit and every unit before it.
uint8_t StageMask(uint8_t unit) { return Entry(kHotWater, unit).mask; }
// The stage below the unit's: none for E21.
uint8_t StageBelow(uint8_t unit) { return unit == kE21 ? 0 : StageMask(unit - 1); }

bool Has(uint8_t mask, uint8_t unit) { return (mask & Bit(unit)) != 0; }
void Put(uint8_t& mask, uint8_t unit, bool on)
{
    mask = static_cast<uint8_t>(on ? mask | Bit(unit) : mask & ~Bit(unit));
}

bool HeatingRequested(uint8_t unit) { return Requested(kHeating, unit); }
bool PoolRequested(uint8_t unit) { return Requested(kPool, unit); }
bool HotWaterRequested(uint8_t unit) { return Requested(kHotWater, unit); }
bool HeatingOrPool(uint8_t unit) { return HeatingRequested(unit) || PoolRequested(unit); }
bool Defrosting(uint8_t unit) { return *CONTROLLERSTATE_Unit[unit].defrosting != 0; }
bool HotGasStop(uint8_t unit) { return *CONTROLLERSTATE_Unit[unit].hotGasStop != 0; }
bool XdhwCompressorRequested(uint8_t unit) { return *CONTROLLERSTATE_Unit[unit].xdhwRequest != 0; }
bool HeatingPriority(uint8_t unit)
{
    const uint8_t* priority = CONTROLLERSTATE_Unit[unit].heatingPriority;
    return priority != nullptr && *priority != 0;
}
// A unit's hot-water demand: its own request or its compressor's extra-hot-water request.
bool HotWaterDemand(uint8_t unit) { return HotWaterRequested(unit) || XdhwCompressorRequested(unit); }
// A demand the unit may serve: none under its hot-gas stop.
bool HotWaterServable(uint8_t unit) { return HotWaterDemand(unit) && !HotGasStop(unit); }
// Extra hot water that the additional heat can make.
bool ExtraHotWater() { return variable.XDHW_REQUEST != 0 && electric_hot_water; }

template <typename Test>
bool AnyUnit(Test test, uint8_t first = kE21)
{
    for (uint8_t unit = first; unit < CONTROLLERSTATE_UNIT_COUNT; ++unit) {
        if (test(unit)) {
            return true;
        }
    }
    return false;
}
bool AnyHeating() { return AnyUnit(HeatingRequested); }
bool AnyPool() { return AnyUnit(PoolRequested); }
bool AnyDefrost() { return AnyUnit(Defrosting); }
bool AnyHotWaterDemand() { return AnyUnit(HotWaterDemand); }
bool AnyHeatingPoolOrDefrost() { return AnyHeating() || AnyPool() || AnyDefrost(); }

bool ScreedDrying() { return variable.SCREED_DRYING_ACTIVATED != 0; }
bool RealEstate() { return CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE); }
bool SeveralCompressors() { return variable.COMPRESSORS_CONNECTED_COUNT > 1; }

// A unit whose heating ends takes over hot water while the tank is at most 2.0 K above the
// unit's hot-water start temperature.
bool TakesOverHotWater(uint8_t unit)
{
    return variable.SENSORS_E41_T3_STATUS != 0
        && variable.SENSORS_E41_T3_TEMP <= VARIABLE_Get(DHW_Unit[unit].t3_start_temp) + kTakeoverMargin;
}
void RaiseHotWaterRequest(uint8_t unit) { VARIABLE_Set(Entry(kHotWater, unit).id, 1); }

void GoTo(uint8_t state) { variable.CONTROLLER_STATE = state; }
// Screed drying ends hot water: back to idle.
void ToIdle() { GoTo(variable.HEATING_SEASON_ACTIVE ? DT_VILA_VINTER : DT_VILA_SOMMAR); }

void SetAdditionalHeat(uint8_t state) { variable.TILLSKOTT_DRIFTTILLSTAND = state; }
uint8_t AdditionalHeatForHeating() { return variable.ADDITIONAL_ALLOW ? DT_VK_RAD : DT_VK_VILA; }
// In the hot-water states the additional heat makes hot water in alarm mode, on its own, or for
// extra hot water where it heats electrically.
uint8_t AdditionalHeatForHotWater()
{
    const bool extra = variable.XDHW_E21_COMPRESSOR_REQUEST || variable.XDHW_REQUEST;
    return variable.ALARM_MODE_REQUEST || variable.ADDITIONAL_ONLY || (extra && electric_hot_water)
        ? DT_VK_VARMVATTEN
        : DT_VK_VILA;
}
bool AdditionalHeatMakesHotWater() { return variable.TILLSKOTT_DRIFTTILLSTAND == DT_VK_VARMVATTEN; }

void StopAlternation()
{
    TIMER_Stop(TIMER_HEATING_MAX);
    TIMER_Stop(TIMER_DHW_MAX);
}
void StartIfIdle(uint8_t timer)
{
    if (!TIMER_IsRunning(timer) && !TIMER_IsDone(timer)) {
        TIMER_Start(timer);
    }
}

// ---- The compressor modes.

bool Ready(uint8_t unit)
{
    const ControllerStateUnit& record = CONTROLLERSTATE_Unit[unit];
    return !TIMER_IsRunning(record.restartTimer) && *record.alarm == 0;
}

uint8_t ModeFor(uint8_t state, uint8_t unit)
{
    constexpr uint8_t kModeOff = COMPRESSOR_STATE_OFF;
    constexpr uint8_t kModeHeating = COMPRESSOR_STATE_HEATING;
    constexpr uint8_t kModeHotWater = COMPRESSOR_STATE_HOT_WATER;
    const uint8_t heating = Has(heat_allow, unit) && Ready(unit) ? kModeHeating : kModeOff;
    const bool hot_water = Has(dhw_allow, unit) && Ready(unit);
    switch (state) {
    case DT_RAD:
    case DT_POOL:
        return Defrosting(unit) ? kModeHeating : heating;
    case DT_RAD_TIMED:
    case DT_VV_TIMED:
        return hot_water ? kModeHotWater : heating;
    case DT_VV:
        // A unit that may not make hot water (its hot-gas stop) heats on its heating bit meanwhile.
        return hot_water ? kModeHotWater : heating;
    case DT_FREEZEGUARD:
        return kModeHeating;
    case DT_VV_RAD:
        if (hot_water) {
            return kModeHotWater;
        }
        return Defrosting(unit) ? kModeHeating : heating;
    default:
        return kModeOff;
    }
}

// ---- Shared steps of the states.

// Heating and pool: E21's hot-water demand moves to hot water, so does that of another unit
// without heating priority; true when the state changed.
bool HotWaterTakesOverFromHeating()
{
    if (ScreedDrying()) {
        return false;
    }
    if (HotWaterDemand(kE21) || ExtraHotWater()) {
        if (SeveralCompressors()) {
            GoTo((heat_allow & ~Bit(kE21)) != 0 ? DT_VV_RAD : DT_VV_TIMED);
        } else {
            heat_allow = 0;
            dhw_allow = Bit(kE21);
            const bool timed = variable.DHW_E21_REQUEST && !variable.DHW_BLOCK_SWITCH_TO_HEATING;
            GoTo(timed ? DT_VV_TIMED : DT_VV);
        }
        return true;
    }
    if (AnyUnit([](uint8_t unit) { return HotWaterDemand(unit) && !HeatingPriority(unit); }, kE21 + 1)) {
        GoTo(DT_VV_RAD);
        return true;
    }
    return false;
}

// The heating bit of every unit with the demand; nothing else changes.
void AddHeatingBits(bool (*demand)(uint8_t unit))
{
    for (uint8_t unit = 0; unit < CONTROLLERSTATE_UNIT_COUNT; ++unit) {
        if (demand(unit)) {
            Put(heat_allow, unit, true);
        }
    }
}

// Each unit's heating bit follows its demand; a unit that loses it may take over hot water.
void SettleHeatingBits(bool (*demand)(uint8_t unit))
{
    for (uint8_t unit = 0; unit < CONTROLLERSTATE_UNIT_COUNT; ++unit) {
        const bool wanted = demand(unit);
        if (Defrosting(unit)) {
            Put(heat_allow, unit, true);
        } else if (Has(heat_allow, unit) == wanted) {
            continue;
        } else if (unit != kE21 && !COMPRESSOR_IsAvailable(unit)) {
            Put(heat_allow, unit, false);
        } else if (wanted) {
            Put(heat_allow, unit, true);
        } else {
            Put(heat_allow, unit, false);
            if (TakesOverHotWater(unit)) {
                Put(dhw_allow, unit, true);
                RaiseHotWaterRequest(unit);
            }
        }
    }
}

void LeaveHeating()
{
    if (heat_allow == 0 && dhw_allow != 0) {
        GoTo(DT_VV);
    } else if (dhw_allow != 0) {
        GoTo(DT_VV_RAD);
    } else if (!AnyHeating() && AnyPool()) {
        GoTo(DT_POOL);
    } else if (heat_allow == 0) {
        GoTo(DT_VILA_VINTER);
    }
}

// ---- The states.

void IdleOutputs(uint8_t state)
{
    heat_allow = 0;
    dhw_allow = 0;
    CONTROLLERSTATE_SetOutputs(state);
    SetAdditionalHeat(DT_VK_VILA);
}

// Idle starts hot water only for a unit hot water may serve: hot water ends at once when no unit
// may make it, and the two states would take turns for ever.
bool OtherUnitsServableHotWater() { return AnyUnit(HotWaterServable, kE21 + 1); }

void IdleWinter()
{
    IdleOutputs(DT_VILA_VINTER);
    if (AnyDefrost()) {
        GoTo(DT_RAD);
    } else if (variable.EXERCISE_REQUEST) {
        GoTo(DT_EXERCISE);
    } else if (!variable.HEATING_SEASON_ACTIVE) {
        GoTo(DT_VILA_SOMMAR);
    } else if (!ScreedDrying() && (HotWaterServable(kE21) || ExtraHotWater())) {
        GoTo(DT_VV);
    } else if (!ScreedDrying() && RealEstate() && OtherUnitsServableHotWater()) {
        GoTo(DT_VV);
    } else if (AnyHeating()) {
        GoTo(DT_RAD);
    } else if (AnyPool()) {
        GoTo(DT_POOL);
    }
}

void IdleSummer()
{
    IdleOutputs(DT_VILA_SOMMAR);
    if (variable.EXERCISE_REQUEST) {
        GoTo(DT_EXERCISE);
    } else if (variable.HEATING_SEASON_ACTIVE) {
        GoTo(DT_VILA_VINTER);
    } else if (HotWaterServable(kE21) || ExtraHotWater() || OtherUnitsServableHotWater()) {
        GoTo(DT_VV);
    } else if (AnyPool()) {
        GoTo(DT_POOL);
    }
}

void Heating()
{
    AddHeatingBits(HeatingOrPool);
    CONTROLLERSTATE_SetOutputs(DT_RAD);
    SetAdditionalHeat(AdditionalHeatForHeating());
    if (HotWaterTakesOverFromHeating()) {
        return;
    }
    SettleHeatingBits(HeatingOrPool);
    LeaveHeating();
}

void Pool()
{
    AddHeatingBits(PoolRequested);
    CONTROLLERSTATE_SetOutputs(DT_POOL);
    SetAdditionalHeat(AdditionalHeatForHeating());
    if (HotWaterTakesOverFromHeating()) {
        return;
    }
    if (AnyHeating()) {
        GoTo(DT_RAD);
        return;
    }
    SettleHeatingBits(PoolRequested);
    LeaveHeating();
}

// The heating phase of one compressor's timed alternation with hot water.
void HeatingTimed()
{
    CONTROLLERSTATE_SetOutputs(DT_RAD_TIMED);
    SetAdditionalHeat(AdditionalHeatForHeating());
    StartIfIdle(TIMER_HEATING_MAX);
    const bool other_units_asked = AnyUnit(HeatingRequested, kE21 + 1) || AnyUnit(HotWaterRequested, kE21 + 1);
    if (SeveralCompressors() && other_units_asked) {
        StopAlternation();
        GoTo(DT_VV_RAD);
    } else if (!variable.HEATING_E21_REQUEST || variable.XDHW_E21_COMPRESSOR_REQUEST || ExtraHotWater()) {
        StopAlternation();
        dhw_allow = Bit(kE21);
        heat_allow = 0;
        GoTo(DT_VV);
    } else if (TIMER_IsDone(TIMER_HEATING_MAX)) {
        TIMER_Reset(TIMER_HEATING_MAX);
        GoTo(DT_VV_TIMED);
    } else {
        for (uint8_t unit = 0; unit < CONTROLLERSTATE_UNIT_COUNT; ++unit) {
            if (Has(dhw_allow, unit) && !HotWaterRequested(unit)) {
                dhw_allow = StageBelow(unit);
            }
        }
        for (uint8_t unit = 0; unit < CONTROLLERSTATE_UNIT_COUNT; ++unit) {
            if (Has(heat_allow, unit) == HeatingRequested(unit)) {
                continue;
            }
            const bool requested = HeatingRequested(unit);
            Put(heat_allow, unit, requested);
            if (requested) {
                Put(dhw_allow, unit, false);
            }
        }
        if (!variable.DHW_E21_REQUEST) {
            GoTo(DT_RAD);
        }
    }
}

// E21's hot water is settled anew while the additional heat makes hot water or E21's hot-water
// bit disagrees with one of its requests.
bool E21HotWaterUnsettled()
{
    const bool bit = Has(dhw_allow, kE21);
    return AdditionalHeatMakesHotWater() || (variable.DHW_E21_REQUEST != 0) != bit
        || (variable.XDHW_E21_COMPRESSOR_REQUEST != 0) != bit;
}

// E21 without hot water: in the real-estate configurations only its own bit goes, in the others
// the whole stage.
void EndE21HotWater()
{
    if (RealEstate()) {
        Put(dhw_allow, kE21, false);
    } else {
        dhw_allow = 0;
    }
}

bool E21HeatsUnderItsHotGasStop() { return HotWaterDemand(kE21) && HotGasStop(kE21) && Has(heat_allow, kE21); }

void HotWater()
{
    CONTROLLERSTATE_SetOutputs(DT_VV);
    SetAdditionalHeat(AdditionalHeatForHotWater());
    if (ScreedDrying()) {
        ToIdle();
        return;
    }
    if (!SeveralCompressors() && variable.HEATING_E21_REQUEST && !variable.DHW_BLOCK_SWITCH_TO_HEATING
        && !variable.XDHW_E21_COMPRESSOR_REQUEST && !ExtraHotWater()) {
        GoTo(DT_VV_TIMED);
        return;
    }
    if (SeveralCompressors() && AnyHeatingPoolOrDefrost()) {
        GoTo(DT_VV_RAD);
        return;
    }
    if (E21HotWaterUnsettled()) {
        COMPRESSOR_Update();
        if (HotWaterServable(kE21)) {
            Put(dhw_allow, kE21, true);
            Put(heat_allow, kE21, false);
        } else if (AdditionalHeatMakesHotWater()) {
            Put(dhw_allow, kE21, false);
            Put(heat_allow, kE21, false);
        } else {
            EndE21HotWater();
            Put(heat_allow, kE21, variable.HEATING_E21_REQUEST != 0);
        }
    }
    for (uint8_t unit = kE21 + 1; unit < CONTROLLERSTATE_UNIT_COUNT; ++unit) {
        Put(dhw_allow, unit, HotWaterServable(unit));
    }
    if (!RealEstate()) {
        if (HotWaterDemand(kE21) || ExtraHotWater()) {
            return;
        }
        GoTo(AnyHeating() ? DT_RAD : AnyPool() ? DT_POOL : DT_VILA_VINTER);
    } else if (dhw_allow == 0 && !ExtraHotWater() && !E21HeatsUnderItsHotGasStop()) {
        // Extra hot water the additional heat makes holds the state, as idle would start it again;
        // so does E21 heating while its hot water waits, as idle would start heating and heating
        // this state again.
        GoTo(AnyPool() ? DT_POOL : DT_VILA_VINTER);
    }
}

// The hot-water phase of one compressor's timed alternation with heating.
void HotWaterTimed()
{
    CONTROLLERSTATE_SetOutputs(DT_VV_TIMED);
    SetAdditionalHeat(AdditionalHeatForHotWater());
    if (variable.COMPRESSOR_E21_STATE != COMPRESSOR_STATE_OFF || variable.TILLSKOTT_DRIFTTILLSTAND != DT_VK_VILA) {
        StartIfIdle(TIMER_DHW_MAX);
    }
    if (SeveralCompressors() && AnyUnit(HeatingRequested, kE21 + 1)) {
        StopAlternation();
        GoTo(DT_VV_RAD);
    } else if (ScreedDrying()) {
        ToIdle();
    } else if (!HotWaterDemand(kE21) && !ExtraHotWater()) {
        dhw_allow = 0;
        heat_allow = Bit(kE21);
        StopAlternation();
        GoTo(DT_RAD);
    } else if (TIMER_IsDone(TIMER_DHW_MAX)) {
        TIMER_Reset(TIMER_DHW_MAX);
        GoTo(DT_RAD_TIMED);
    } else {
        for (uint8_t unit = 0; unit < CONTROLLERSTATE_UNIT_COUNT; ++unit) {
            if (Has(dhw_allow, unit) == HotWaterRequested(unit)) {
                continue;
            }
            if (HotWaterRequested(unit) && !HotGasStop(kE21)) {
                dhw_allow = StageMask(unit);
                Put(heat_allow, unit, false);
            } else if (!variable.XDHW_REQUEST) {
                dhw_allow = StageBelow(unit);
            }
        }
        for (uint8_t unit = 0; unit < CONTROLLERSTATE_UNIT_COUNT; ++unit) {
            if (Has(heat_allow, unit) == HeatingRequested(unit)) {
                continue;
            }
            if (!HeatingRequested(unit)) {
                Put(heat_allow, unit, false);
            } else if (!Has(dhw_allow, unit)) {
                Put(heat_allow, unit, true);
            }
        }
        if (!variable.HEATING_E21_REQUEST && !variable.HEATING_E22_REQUEST) {
            GoTo(DT_VV);
        }
    }
}

void ManualOperation()
{
    if (!variable.MAN_OP) {
        GoTo(DT_VILA_VINTER);
    }
}

void Exercise()
{
    if (!variable.EXERCISE_REQUEST) {
        GoTo(DT_VILA_VINTER);
    }
}

void FreezeGuard()
{
    heat_allow = 0xFF;
    dhw_allow = 0;
    CONTROLLERSTATE_SetOutputs(DT_FREEZEGUARD);
    if (!variable.FREEZEGUARD) {
        heat_allow = 0;
        GoTo(DT_RAD);
    }
}

uint8_t AdditionalHeatForBoth()
{
    if (!variable.ADDITIONAL_ALLOW && !variable.ALARM_MODE_REQUEST) {
        return DT_VK_VILA;
    }
    if ((variable.XDHW_E21_COMPRESSOR_REQUEST || variable.XDHW_REQUEST) && electric_hot_water) {
        return DT_VK_VARMVATTEN;
    }
    return TIMER_IsDone(TIMER_ADDITIONAL_START) ? DT_VK_RAD : DT_VK_VILA;
}

// Hot water and heating at once: E21 first. A defrosting E21 heats, and its hot water is settled
// anew once the defrost ends: settled during the defrost, the hot-water bit would come and go on
// alternate passes and take the unit's mode, its diverting valve and the tank's heater with it.
// Hot water the additional heat makes is settled as always.
void SettleE21ForBoth()
{
    if (Defrosting(kE21) && !AdditionalHeatMakesHotWater()) {
        dhw_allow = 0;
        Put(heat_allow, kE21, true);
    } else if (E21HotWaterUnsettled()) {
        if (HotWaterServable(kE21)) {
            dhw_allow = Bit(kE21);
            Put(heat_allow, kE21, false);
        } else if (AdditionalHeatMakesHotWater()) {
            dhw_allow = 0;
            Put(heat_allow, kE21, false);
        } else {
            EndE21HotWater();
            if (HeatingOrPool(kE21)) {
                Put(heat_allow, kE21, true);
            }
        }
    } else if (Has(heat_allow, kE21) != HeatingOrPool(kE21)) {
        if (!HeatingOrPool(kE21)) {
            Put(heat_allow, kE21, false);
        } else if (!variable.DHW_E21_REQUEST) {
            dhw_allow = 0;
            Put(heat_allow, kE21, true);
        }
    }
}

// A unit other than E21 that stops heating makes hot water when asked, or takes it over.
void UnitLeavesHeatingForBoth(uint8_t unit)
{
    Put(heat_allow, unit, false);
    const bool takeover = !HotWaterRequested(unit) && TakesOverHotWater(unit);
    if (takeover) {
        RaiseHotWaterRequest(unit);
    }
    if (HotWaterRequested(unit) || takeover) {
        if (RealEstate()) {
            Put(dhw_allow, unit, true);
        } else {
            dhw_allow = StageMask(unit);
        }
    }
}

// Hot water and heating at once: E22..E24, each after its own requests.
void SettleUnitForBoth(uint8_t unit)
{
    if (Defrosting(unit)) {
        Put(heat_allow, unit, true);
        return;
    }
    if (RealEstate()) {
        if (HeatingPriority(unit) && HeatingRequested(unit)) {
            Put(heat_allow, unit, true);
            Put(dhw_allow, unit, false);
            return;
        }
        if (HotWaterRequested(unit) && !HotGasStop(unit)) {
            if (!Has(dhw_allow, unit)) {
                Put(dhw_allow, unit, true);
                Put(heat_allow, unit, false);
            }
            return;
        }
    }
    if (Has(heat_allow, unit) != HeatingOrPool(unit)) {
        if (HeatingOrPool(unit)) {
            Put(heat_allow, unit, true);
            Put(dhw_allow, unit, false);
        } else {
            UnitLeavesHeatingForBoth(unit);
        }
    } else if (Has(dhw_allow, unit) != HotWaterRequested(unit)) {
        if (HotWaterRequested(unit) && !HotGasStop(unit)) {
            if (!HeatingRequested(unit)) {
                dhw_allow = StageMask(unit);
            }
        } else {
            Put(dhw_allow, unit, false);
        }
    }
}

// Only E21 asks, for hot water and heating: one compressor alternates.
bool OnlyE21AsksForBoth()
{
    const auto other_asks = [](uint8_t unit) { return HotWaterDemand(unit) || HeatingOrPool(unit); };
    return variable.DHW_E21_REQUEST && variable.HEATING_E21_REQUEST && !AnyUnit(other_asks, kE21 + 1)
        && !AnyDefrost();
}

void HotWaterAndHeating()
{
    CONTROLLERSTATE_SetOutputs(DT_VV_RAD);
    SetAdditionalHeat(AdditionalHeatForBoth());
    if (ScreedDrying()) {
        ToIdle();
        return;
    }
    SettleE21ForBoth();
    for (uint8_t unit = kE21 + 1; unit < CONTROLLERSTATE_UNIT_COUNT; ++unit) {
        SettleUnitForBoth(unit);
    }
    const bool hot_water_asked = AnyHotWaterDemand() || variable.XDHW_REQUEST;
    if (!hot_water_asked && !AnyHeatingPoolOrDefrost()) {
        GoTo(DT_VILA_VINTER);
    } else if (!hot_water_asked && !AdditionalHeatMakesHotWater()) {
        // No unit asks for hot water: a defrosting unit keeps the hot-water bit of a request that
        // ended during its defrost, and heating would send the state straight back here for it.
        dhw_allow = 0;
        GoTo(DT_RAD);
    } else if (!AnyHeatingPoolOrDefrost()) {
        GoTo(DT_VV);
    } else if (OnlyE21AsksForBoth()) {
        GoTo(DT_VV_TIMED);
    }
}

// A value that names no state.
void NoState() { GoTo(DT_VILA_VINTER); }

using StateStep = void (*)();
constexpr StateStep kSteps[] = {IdleWinter, IdleSummer, Heating, HeatingTimed, HotWater, HotWaterTimed,
    ManualOperation, Exercise, NoState, FreezeGuard, HotWaterAndHeating, NoState, Pool};

// One evaluation: the freeze guard and manual operation override the state, then its step runs.
void Evaluate()
{
    if (variable.FREEZEGUARD) {
        GoTo(DT_FREEZEGUARD);
    } else if (variable.MAN_OP) {
        GoTo(DT_HANDKORNING);
    }
    const uint8_t state = variable.CONTROLLER_STATE;
    (state < std::size(kSteps) ? kSteps[state] : NoState)();
}

// The modes of the state a turn settled on, from the masks it settled: each state's step writes
// them before it settles its masks, and a unit would otherwise run for a pass on a mode its turn
// had withdrawn. Manual operation and the exercise run leave the modes alone.
void SettleModes()
{
    const uint8_t state = variable.CONTROLLER_STATE;
    if (state != DT_HANDKORNING && state != DT_EXERCISE) {
        CONTROLLERSTATE_SetOutputs(state);
    }
}

// The alternation's phase lengths; with the switch to heating blocked, hot water never times out
// and a heating phase ends at once.
void PresetTimers()
{
    if (variable.DHW_BLOCK_SWITCH_TO_HEATING) {
        TIMER_SetInterval(TIMER_HEATING_MAX, 0);
        TIMER_SetInterval(TIMER_DHW_MAX, kNeverTimesOut);
    } else {
        TIMER_SetInterval(TIMER_HEATING_MAX, C_hmsTos(0, variable.HEATING_MAX_TIME, 0));
        TIMER_SetInterval(TIMER_DHW_MAX, C_hmsTos(0, variable.DHW_MAX_TIME, 0));
    }
    TIMER_SetInterval(TIMER_DHW_TO_HEATING, variable.HEATING_REQUEST_BLOCK_TIME);
}

}  // namespace

const TaskDescriptor CONTROLLERSTATE_task{CONTROLLERSTATE_Init, CONTROLLERSTATE_Run, CONTROLLERSTATE_Exit};

void CONTROLLERSTATE_Init()
{
    TIMER_Stop(TIMER_HEATING_MAX);
    TIMER_SetInterval(TIMER_HEATING_MAX, C_hmsTos(0, variable.HEATING_MAX_TIME, 0));
    TIMER_Stop(TIMER_DHW_MAX);
    TIMER_SetInterval(TIMER_DHW_MAX, C_hmsTos(0, variable.DHW_MAX_TIME, 0));
    TIMER_Stop(TIMER_DHW_TO_HEATING);
    TIMER_SetInterval(TIMER_DHW_TO_HEATING, variable.HEATING_REQUEST_BLOCK_TIME);
    variable.CONTROLLER_STATE = DT_VILA_VINTER;
}

void CONTROLLERSTATE_Exit()
{
    StopAlternation();
    TIMER_Stop(TIMER_DHW_TO_HEATING);
}

void CONTROLLERSTATE_SetOutputs(uint8_t state)
{
    for (uint8_t unit = 0; unit < CONTROLLERSTATE_UNIT_COUNT; ++unit) {
        *CONTROLLERSTATE_Unit[unit].mode = ModeFor(state, unit);
    }
}

// The state's rule runs until the state holds. A turn that needs a seventeenth evaluation ends
// after it; when the turn before overran as well, the evaluations go on, each reported, until
// the state holds, but never beyond the cap.
void CONTROLLERSTATE_Run()
{
    electric_hot_water = CONFIGURATION_HasElectricHotWater();
    PresetTimers();
    for (uint8_t evaluation = 1;; ++evaluation) {
        const uint8_t before = variable.CONTROLLER_STATE;
        Evaluate();
        const bool stable = variable.CONTROLLER_STATE == before;
        if (evaluation >= CONTROLLERSTATE_OVERRUN_EVALUATION) {
            if (!CONTROLLERSTATE_overrun) {
                CONTROLLERSTATE_overrun = 1;
                return;
            }
            HAL_ReportAssert("0", __FILE__, __LINE__);
        }
        if (stable) {
            CONTROLLERSTATE_overrun = 0;
            SettleModes();
            return;
        }
        if (evaluation == CONTROLLERSTATE_EVALUATION_CAP) {
            FW_MESSAGE("The controller state found no stable state; the turn ends at the evaluation cap.");
            return;
        }
    }
}
