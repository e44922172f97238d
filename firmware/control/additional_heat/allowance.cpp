// Additional heat: whether it may run at all. The start delay that lets it join a compressor
// that has heated long enough without the flow rising, the outdoor-temperature and week-program
// blocks, additional heat alone, the allowance of each kind and the filtered flow temperature.
#include <algorithm>
#include <array>
#include <iterator>

#include "control/additional_heat/additional_heat.h"
#include "control/dhw.h"
#include "core/alert/alert.h"
#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"
#include "core/weekprogram.h"

MeanTemperatureFilter ADDITIONAL_HEAT_Mean{0.0f, {}, 0, MEAN_TEMPERATURE_RESTART, MEAN_TEMPERATURE_RESTART};
uint8_t ADDITIONAL_HEAT_RestartDefrost = 0;
int16_t ADDITIONAL_HEAT_RestartTemp = 0;
uint8_t ADDITIONAL_HEAT_TakeoverForBlock = 0;

namespace {

// The week-program limit that switches the outdoor-temperature condition off.
constexpr int8_t kTimeProgramAlways = -26;
constexpr uint8_t kScreedDryingCompressor = 1;  // SCREED_DRYING_HEAT_SOURCE: compressor alone
constexpr uint8_t kScreedDryingAdditional = 2;  // ... with additional heat

const std::array<timeprogram_ref, TIMEPROGRAM_DAYS> kWeekProgram{
    &variable.ADDITIONAL_TIMEPROGRAM_MON, &variable.ADDITIONAL_TIMEPROGRAM_TUE,
    &variable.ADDITIONAL_TIMEPROGRAM_WED, &variable.ADDITIONAL_TIMEPROGRAM_THU,
    &variable.ADDITIONAL_TIMEPROGRAM_FRI, &variable.ADDITIONAL_TIMEPROGRAM_SAT,
    &variable.ADDITIONAL_TIMEPROGRAM_SUN};

bool Set(uint8_t flag) { return flag != 0; }

// A utility block that blocks the additional heat too ("Economy").
bool UtilityBlocks() { return Set(variable.EVU_1_ACTIVE) && Set(variable.ADDITIONAL_ALLOW_DELAY_TIMER_DURING_EVU); }
// A utility block during which the start delay counts ("Comfort").
bool UtilityCountsDelay()
{
    return Set(variable.EVU_1_ACTIVE) && !Set(variable.ADDITIONAL_ALLOW_DELAY_TIMER_DURING_EVU);
}

bool ScreedDryingWith(uint8_t heat_source)
{
    return Set(variable.SCREED_DRYING_ACTIVATED) && variable.SCREED_DRYING_HEAT_SOURCE == heat_source;
}

bool StartDelayOver()
{
    return TIMER_IsDone(TIMER_ADDITIONAL_START)
           && (Set(ADDITIONAL_HEAT_CompressorRunning) || variable.ADDITIONAL_T1_T8_LIMITATION_START_TEMP == 0);
}

bool AnyUnitDefrosts()
{
    return std::any_of(std::begin(ADDITIONAL_HEAT_Unit), std::end(ADDITIONAL_HEAT_Unit),
                       [](const AdditionalHeatUnit& unit) { return Set(*unit.defrost_cycle); });
}

// Every compressor among the first `units` blocked. A unit the plant does not have (at or above
// the count of connected compressors) cannot heat, so it counts as blocked: with none connected,
// this holds. Once additional heat has taken over alone for blocked units, a unit whose block
// has ended still counts as blocked until it may start again (its restart time, or the wait after
// extra hot water, is over): until then nothing else heats, and a block of a few seconds would
// otherwise switch the heat source on and straight off again.
bool CompressorsBlocked(uint8_t units)
{
    const bool takeover_stands = Set(ADDITIONAL_HEAT_TakeoverForBlock) && Set(variable.ADDITIONAL_ONLY);
    const uint8_t count = std::min({variable.COMPRESSORS_CONNECTED_COUNT, units, ADDITIONAL_HEAT_UNIT_COUNT});
    return std::all_of(std::begin(ADDITIONAL_HEAT_Unit), std::begin(ADDITIONAL_HEAT_Unit) + count,
                       [takeover_stands](const AdditionalHeatUnit& unit) {
                           return Set(*unit.compressor_blocked) || (takeover_stands && !Set(*unit.start_permission));
                       });
}

void SetOnly(bool only, bool compressors_blocked)
{
    variable.ADDITIONAL_ONLY = only ? 1 : 0;
    ADDITIONAL_HEAT_TakeoverForBlock = only && compressors_blocked ? 1 : 0;
}

// The single-unit plants look at E21 and E22, the real-estate plants at every unit.
constexpr uint8_t kFirstUnits = 2;

// The reasons for additional heat alone, and what vetoes it in the electric and
// fixed-temperature kinds.
bool OnlyWanted(bool compressors_blocked)
{
    return Set(variable.ALARM_MODE_REQUEST) || compressors_blocked || Set(variable.ADDITIONAL_USER_ONLY);
}
void UpdateOnlyElectric(bool compressors_blocked)
{
    const bool vetoed =
        Set(variable.EVU_1_ACTIVE) || Set(variable.SCREED_DRYING_ACTIVATED) || Set(variable.ADDITIONAL_ALARM);
    SetOnly(OnlyWanted(compressors_blocked) && !vetoed, compressors_blocked);
}
// The external kind runs alone only for the user's choice or a heating request.
void UpdateOnlyExternal(bool compressors_blocked, bool heating_requested)
{
    const bool wanted = Set(variable.ADDITIONAL_USER_ONLY) || heating_requested;
    SetOnly(OnlyWanted(compressors_blocked) && !Set(variable.EVU_1_ACTIVE) && wanted, compressors_blocked);
}

void Allow(bool allowed)
{
    variable.ADDITIONAL_ALLOW = allowed ? 1 : 0;
    if (allowed) {
        ADDITIONAL_HEAT_Activated = 1;
    }
}

// The start timer's rule 4: stop while the flow rises above the start temperature on its own, or
// while nothing asks for heat; but not in freeze guard, nor while the pause after hot water and
// the start timer both run.
bool FlowRisesOrNoDemand()
{
    const bool heating = Set(variable.HEATING_E21_REQUEST);
    const bool rising = ADDITIONAL_HEAT_FlowTemp > ADDITIONAL_HEAT_StartTemp
                        && ADDITIONAL_HEAT_MeanTemp > ADDITIONAL_HEAT_PrevMeanTemp
                        && !Set(variable.ADDITIONAL_ALLOW) && heating;
    const bool pool_waits = Set(variable.POOL_E21_REQUEST) && TIMER_IsRunning(TIMER_POOL_ADDITIONAL_HEAT_DELAY);
    const bool no_demand = !heating && !Set(variable.ADDITIONAL_POOL_ALLOW) && !pool_waits;
    const bool excepted = Set(variable.FREEZEGUARD)
                          || (TIMER_IsRunning(TIMER_DHW_TO_HEATING) && TIMER_IsRunning(TIMER_ADDITIONAL_START));
    return (rising || no_demand) && !excepted;
}

}  // namespace

void ADDITIONAL_HEAT_MeanTemperatureTick() { MEAN_TEMPERATURE_Sample(ADDITIONAL_HEAT_Mean, ADDITIONAL_HEAT_FlowTemp); }

void ADDITIONAL_HEAT_CheckE10T2Block()
{
    if (Set(variable.XDHW_REQUEST) || Set(variable.SCREED_DRYING_ACTIVATED) || Set(variable.ALARM_MODE_REQUEST)
        || !Set(variable.SENSORS_E10_T2_STATUS)) {
        variable.ADDITIONAL_E10_T2_BLOCKED = 0;
        TIMER_Stop(TIMER_ADDITIONAL_BLOCK_HIGH_T2);
    } else if (variable.SENSORS_E10_T2_TEMP > variable.ADDITIONAL_E10_T2_BLOCK_TEMP * 10) {
        variable.ADDITIONAL_E10_T2_BLOCKED = 1;
        TIMER_Stop(TIMER_ADDITIONAL_BLOCK_HIGH_T2);
    } else if (TIMER_IsIdle(TIMER_ADDITIONAL_BLOCK_HIGH_T2)) {
        TIMER_Resume(TIMER_ADDITIONAL_BLOCK_HIGH_T2);
    } else if (TIMER_IsDone(TIMER_ADDITIONAL_BLOCK_HIGH_T2)) {
        variable.ADDITIONAL_E10_T2_BLOCKED = 0;
    }
}

void ADDITIONAL_HEAT_CheckTimeProgramBlock()
{
    if (!Set(variable.ADDITIONAL_TIMEPROGRAM)) {
        variable.ADDITIONAL_TIMEPROGRAM_BLOCKED = 0;
        return;
    }
    TIMER_SetInterval(TIMER_ADDITIONAL_TEMP_LIMIT, C_hmsTos(0, 15, 0));
    if (Set(variable.SENSORS_E10_T2_STATUS)) {
        const int8_t limit_degrees = variable.ADDITIONAL_E10_T2_TIMEPROGRAM_BLOCK_TEMP;
        const int32_t limit = limit_degrees * 10;
        if (limit_degrees == kTimeProgramAlways) {
            TIMER_SetDone(TIMER_ADDITIONAL_TEMP_LIMIT);
        } else if (variable.SENSORS_E10_T2_TEMP > limit) {
            if (TIMER_IsIdle(TIMER_ADDITIONAL_TEMP_LIMIT)) {
                TIMER_Start(TIMER_ADDITIONAL_TEMP_LIMIT);
            }
        } else if (variable.SENSORS_E10_T2_TEMP < limit) {
            TIMER_Stop(TIMER_ADDITIONAL_TEMP_LIMIT);
            variable.ADDITIONAL_TIMEPROGRAM_BLOCKED = 0;
        }
    }
    const bool program_allows = TIMEPROGRAM_IsActiveNow(kWeekProgram.data()) != 0;
    variable.ADDITIONAL_TIMEPROGRAM_BLOCKED = TIMER_IsDone(TIMER_ADDITIONAL_TEMP_LIMIT) && !program_allows ? 1 : 0;
}

void ADDITIONAL_HEAT_UpdateBlocked()
{
    const bool override = Set(variable.ALARM_MODE_REQUEST);
    const bool xdhw = Set(variable.XDHW_REQUEST);
    const bool blocked =
        (Set(variable.ADDITIONAL_E10_T2_BLOCKED) && !Set(variable.ADDITIONAL_POOL_ALLOW) && !override)
        || UtilityBlocks() || (Set(variable.ADDITIONAL_TIMEPROGRAM_BLOCKED) && !xdhw && !override)
        || (Set(variable.ADDITIONAL_EXTERN_BLOCKED) && !xdhw && !override) || Set(variable.ADDITIONAL_ALARM);
    variable.ADDITIONAL_BLOCKED = blocked ? 1 : 0;
}

void ADDITIONAL_HEAT_UpdateAlarm()
{
    const bool alarm = ALERT_IsActive(aID_ELECTRIC_HEATER_E21_E2) || ALERT_IsActive(aID_ADDITIONAL_SHUT_DOWN_E21_T8)
                       || ALERT_IsActive(aID_HIGH_Tf_ERROR);
    variable.ADDITIONAL_ALARM = alarm ? 1 : 0;
}

void ADDITIONAL_HEAT_TimerControl()
{
    const uint8_t timer = TIMER_ADDITIONAL_START;
    if (ScreedDryingWith(kScreedDryingCompressor) || Set(variable.ADDITIONAL_USER_BLOCKED)
        || (Set(variable.ADDITIONAL_BLOCKED) && Set(variable.ADDITIONAL_ALARM) && !TIMER_IsDone(timer))) {
        TIMER_Stop(timer);
        return;
    }
    const bool demand = (Set(ADDITIONAL_HEAT_CompressorRunning)
                            && (Set(variable.HEATING_E21_REQUEST) || Set(variable.POOL_E21_REQUEST)))
                        || Set(variable.DEFROST_E21_CYCLE) || UtilityCountsDelay() || Set(variable.FREEZEGUARD);
    if (TIMER_IsIdle(timer) && demand) {
        TIMER_Start(timer);
        return;
    }
    if (AnyUnitDefrosts()
        || (DHW_IsXdhwActive() && Set(variable.HEATING_E21_REQUEST) && !TIMER_IsIdle(timer))) {
        return;
    }
    if (FlowRisesOrNoDemand()) {
        TIMER_Stop(timer);
        return;
    }
    const bool keeps = Set(ADDITIONAL_HEAT_CompressorRunning) || Set(ADDITIONAL_HEAT_Activated)
                       || Set(variable.FREEZEGUARD) || UtilityCountsDelay();
    if (Set(variable.ALARM_MODE_REQUEST) || !keeps) {
        TIMER_Stop(timer);
    }
}

void ADDITIONAL_HEAT_UpdateAllow()
{
    if (Set(variable.ADDITIONAL_ONLY)) {
        Allow(!UtilityBlocks() && !Set(variable.ADDITIONAL_EXTERN_BLOCKED));
        return;
    }
    const bool user_blocked = Set(variable.ADDITIONAL_USER_BLOCKED) && !Set(variable.XDHW_REQUEST)
                              && !Set(variable.SCREED_DRYING_ACTIVATED);
    if (user_blocked || Set(variable.ADDITIONAL_BLOCKED) || Set(variable.EVU_1_ACTIVE)) {
        Allow(false);
        return;
    }
    Allow(StartDelayOver() || Set(variable.XDHW_REQUEST) || Set(variable.FREEZEGUARD)
          || ScreedDryingWith(kScreedDryingAdditional) || Set(variable.ADDITIONAL_POOL_ALLOW));
}

// Extra hot water and the pool's allowance do not allow the external heat source.
void ADDITIONAL_HEAT_UpdateAllowExternal()
{
    if (Set(variable.ADDITIONAL_ONLY)) {
        Allow(!UtilityBlocks());
        return;
    }
    const bool free = (!Set(variable.ADDITIONAL_USER_BLOCKED) || Set(variable.SCREED_DRYING_ACTIVATED))
                      && !Set(variable.ADDITIONAL_BLOCKED) && !Set(variable.EVU_1_ACTIVE);
    Allow(free && (StartDelayOver() || Set(variable.FREEZEGUARD) || ScreedDryingWith(kScreedDryingAdditional)));
}

void ADDITIONAL_HEAT_UpdateOnly() { UpdateOnlyElectric(CompressorsBlocked(kFirstUnits)); }

void ADDITIONAL_HEAT_UpdateOnly_Realestate() { UpdateOnlyElectric(CompressorsBlocked(ADDITIONAL_HEAT_UNIT_COUNT)); }

void ADDITIONAL_HEAT_UpdateOnlyExternal()
{
    UpdateOnlyExternal(CompressorsBlocked(kFirstUnits),
                       Set(variable.HEATING_E21_REQUEST) || Set(variable.HEATING_E22_REQUEST));
}

void ADDITIONAL_HEAT_UpdateOnlyExternal_Realestate()
{
    const bool heating = std::any_of(std::begin(ADDITIONAL_HEAT_Unit), std::end(ADDITIONAL_HEAT_Unit),
                                     [](const AdditionalHeatUnit& unit) { return Set(*unit.heating_request); });
    UpdateOnlyExternal(CompressorsBlocked(ADDITIONAL_HEAT_UNIT_COUNT), heating);
}

// Only ever clears RESTART_ADDITIONAL_TIMER_BLOCKED; what sets it lies outside the module.
void ADDITIONAL_HEAT_UpdateRestartBlock()
{
    if (Set(variable.DEFROST_E21_CYCLE) && !Set(ADDITIONAL_HEAT_RestartDefrost)) {
        ADDITIONAL_HEAT_RestartTemp = ADDITIONAL_HEAT_FlowTemp;
    }
    if (ADDITIONAL_HEAT_FlowTemp > ADDITIONAL_HEAT_RestartTemp || !Set(variable.COMPRESSOR_E21_START)
        || Set(variable.ADDITIONAL_BLOCKED) || variable.COMPRESSOR_E21_STATE == 0
        || !Set(variable.HEATING_E21_REQUEST)) {
        variable.RESTART_ADDITIONAL_TIMER_BLOCKED = 0;
    }
    ADDITIONAL_HEAT_RestartDefrost = variable.DEFROST_E21_CYCLE;
}
