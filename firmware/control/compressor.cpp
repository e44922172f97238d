// What every compressor configuration shares: the per-unit record table, the queries other
// modules ask, the extra-hot-water compressor requests, the count of connected units, the
// restart timing that gives a unit its start permission, and the blocks from the working area
// and the external inputs.
#include "control/compressor.h"

#include <algorithm>
#include <array>

#include "control/additional_heat/additional_heat.h"
#include "control/compressor_supervision.h"
#include "control/dhw.h"
#include "core/common.h"
#include "core/communication/communication_dropouts.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"
#include "gen/alert_ids.h"

#define COMP_STATUS(n, too_many, t11_warning, t11_alarm, t10_warning, t10_alarm)                              \
    CompressorStatus                                                                                          \
    {                                                                                                         \
        &variable.COMPRESSOR_E2##n##_E1, &variable.HEATING_E2##n##_REQUEST, ID_SENSORS_E2##n##_T8_TEMP,       \
            too_many, ID_DHW_E2##n##_T8_STOP_TEMP, ID_DHW_E2##n##_T3_START_TEMP, ID_DHW_E2##n##_T3_STOP_TEMP, \
            &variable.XDHW_E2##n##_COMPRESSOR_REQUEST, &variable.SENSORS_E2##n##_T11_STATUS,                  \
            ID_SENSORS_E2##n##_T11_TEMP, ID_COMPRESSOR_E2##n##_T11_LOW_TEMP, t11_warning, t11_alarm,          \
            &variable.SENSORS_E2##n##_T10_STATUS, ID_SENSORS_E2##n##_T10_TEMP,                                \
            ID_COMPRESSOR_E2##n##_T10_LOW_TEMP, t10_warning, t10_alarm, TIMER_COMPRESSOR_E2##n##_START,       \
            TIMER_COMPRESSOR_E2##n##_START_DELAY, &variable.COMPRESSOR_E2##n##_ALARM,                         \
            &variable.COMPRESSOR_E2##n##_STATE, &variable.COMPRESSOR_E2##n##_START,                           \
            &variable.DHW_E2##n##_REQUEST, &variable.ENVELOPE_E2##n##_STOP_HG_VV                              \
    }
const CompressorStatus COMP_Status[COMPRESSOR_UNIT_COUNT] = {
    COMP_STATUS(1, aID_TOO_MANY_GT8_HIGH_WARNINGS, aID_LOW_COLLECTOR_OUT_E21_WARNING,
        aID_LOW_COLLECTOR_OUT_E21_ALARM, aID_LOW_COLLECTOR_IN_E21_WARNING, aID_LOW_COLLECTOR_IN_E21_ALARM),
    COMP_STATUS(2, aID_TOO_MANY_HIGH_T8_E22, aID_LOW_COLLECTOR_OUT_E22_WARNING, aID_LOW_COLLECTOR_OUT_E22_ALARM,
        aID_LOW_COLLECTOR_IN_E22_WARNING, aID_LOW_COLLECTOR_IN_E22_ALARM),
    COMP_STATUS(3, aID_E23_TOO_MANY_T8_HIGH_WARNINGS, aID_LOW_COLLECTOR_OUT_E23_WARNING,
        aID_LOW_COLLECTOR_OUT_E23_ALARM, aID_LOW_COLLECTOR_IN_E23_WARNING, aID_LOW_COLLECTOR_IN_E23_ALARM),
    COMP_STATUS(4, aID_E24_TOO_MANY_T8_HIGH_WARNINGS, aID_LOW_COLLECTOR_OUT_E24_WARNING,
        aID_LOW_COLLECTOR_OUT_E24_ALARM, aID_LOW_COLLECTOR_IN_E24_WARNING, aID_LOW_COLLECTOR_IN_E24_ALARM),
};
#undef COMP_STATUS

uint8_t COMPRESSOR_previous_xdhw = 0;
uint8_t COMPRESSOR_block_after_xdhw[COMPRESSOR_UNIT_COUNT] = {};

namespace {

constexpr int16_t kBlockAfterXdhwEnds = 550;  // 55.0 degrees flow temperature
constexpr uint32_t kQuickStartSeconds = 20;
constexpr uint32_t kQuickStartSecondsFactory = 1;
constexpr uint16_t kFactoryAccessLevel = 3;
// The plain configurations block only E21 and E22.
constexpr uint8_t kUnitsOfPlainConfigurations = 2;

// The presence counters of each unit's compressor board: E21 and E22 in every kind of
// configuration, E23 and E24 only in the real-estate ones. A board on a loose connection counts
// as absent: its unit stays stopped instead of starting again each time it is heard.
using PresenceCounters = std::array<const uint8_t*, 4>;
const PresenceCounters kPresence[COMPRESSOR_UNIT_COUNT] = {
    {&variable.IOB37702_1_LW_CONNECTED, &variable.IOB37702_1_LW_RE_CONNECTED,
        &variable.IOB37702_1_AW_COMP_CONNECTED, &variable.IOB37702_1_AW_RE_COMP_CONNECTED},
    {&variable.IOB37702_2_LW_CONNECTED, &variable.IOB37702_2_LW_RE_CONNECTED,
        &variable.IOB37702_2_AW_COMP_CONNECTED, &variable.IOB37702_2_AW_RE_COMP_CONNECTED},
    {&variable.IOB37702_3_LW_RE_CONNECTED, &variable.IOB37702_3_AW_RE_COMP_CONNECTED},
    {&variable.IOB37702_4_LW_RE_CONNECTED, &variable.IOB37702_4_AW_RE_COMP_CONNECTED},
};

// The modulated plant's unit E21 sits behind the inverter board, which has no base-board slot:
// the board's own presence stands for the unit there.
bool InverterBoardPresent(uint8_t unit)
{
    return unit == 0 && CONFIGURATION_IsIn(CONFIGURATIONS_MODULATED)
        && COMMUNICATION_BoardServes(&variable.IOBK27_CONNECTED);
}

bool BoardPresent(uint8_t unit)
{
    if (InverterBoardPresent(unit)) {
        return true;
    }
    for (const uint8_t* counter : kPresence[unit]) {
        if (counter != nullptr && COMMUNICATION_BoardServes(counter)) {
            return true;
        }
    }
    return false;
}

// What blocks a unit of either kind, whatever its working area says.
bool ExternallyBlocked()
{
    return variable.ALARM_MODE_REQUEST || variable.EVU_1_ACTIVE || variable.EVU_2_ACTIVE
        || variable.COMPRESSOR_EXTERN_BLOCKED || variable.BIVALENCE_POINT_STOP_ACTIVE;
}

// A unit's working-area stop and its blocked output.
struct BlockUnit {
    const uint8_t* stop;
    const uint8_t* outdoor_stop;
    const uint8_t* hot_gas_stop;
    uint8_t* blocked;
};
#define BLOCK_UNIT(n)                                                                                          \
    BlockUnit                                                                                                  \
    {                                                                                                          \
        &variable.ENVELOPE_E2##n##_STOP, &variable.ENVELOPE_E2##n##_STOP_OUTDOOR,                              \
            &variable.ENVELOPE_E2##n##_STOP_HG_VV, &variable.COMPRESSOR_E2##n##_BLOCKED                        \
    }
const BlockUnit kBlockUnits[COMPRESSOR_UNIT_COUNT] = {BLOCK_UNIT(1), BLOCK_UNIT(2), BLOCK_UNIT(3), BLOCK_UNIT(4)};
#undef BLOCK_UNIT

// The first of: the working-area stop of the configuration's kind (all stops for air/water,
// the outdoor stop for liquid/water, also the hot-gas stop at a fixed temperature), then the
// external blocks.
bool Blocked(const BlockUnit& unit)
{
    return (CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER) && *unit.stop)
        || (CONFIGURATION_IsIn(CONFIGURATIONS_LIQUID_WATER) && *unit.outdoor_stop)
        || (CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE) && *unit.hot_gas_stop) || ExternallyBlocked();
}

// A quick start leaves at most 20 s of restart time, 1 s at the factory access level.
void CutRestartForQuickStart(uint8_t timer)
{
    const uint32_t limit =
        variable.ACCESS_LEVEL >= kFactoryAccessLevel ? kQuickStartSecondsFactory : kQuickStartSeconds;
    if (TIMER_GetTimeRemaining(timer) > limit) {
        TIMER_SetTimeRemaining(timer, limit);
    }
}

// A running compressor needs no restart time; a stopped one gets it once, unless it is 0.
void UpdateRestartTimer(const CompressorStatus& unit)
{
    if (*unit.output) {
        TIMER_Stop(unit.restartTimer);
        return;
    }
    if (variable.COMPRESSOR_QUICKSTART) {
        CutRestartForQuickStart(unit.restartTimer);
    }
    if (!TIMER_IsRunning(unit.restartTimer) && !TIMER_IsDone(unit.restartTimer)) {
        TIMER_SetInterval(unit.restartTimer, C_hmsTos(0, variable.COMPRESSOR_RESTART_TIME, 0));
        if (variable.COMPRESSOR_RESTART_TIME != 0) {
            TIMER_Start(unit.restartTimer);
        }
    }
}

// A stopped unit that asks for heat right after extra hot water ended waits for its flow to
// cool down to 55.0 degrees.
void UpdateBlockAfterXdhw(uint8_t index, bool xdhw)
{
    const CompressorStatus& unit = COMP_Status[index];
    uint8_t& block = COMPRESSOR_block_after_xdhw[index];
    if (*unit.heatingRequest && COMPRESSOR_previous_xdhw && !xdhw && !block && !*unit.output) {
        block = 1;
    }
    if (block && VARIABLE_Get(unit.flowTemp) <= kBlockAfterXdhwEnds) {
        block = 0;
    }
}

// A stopped unit starts only with its board there and the inputs that stop it closed: the restart
// time, which covers the seconds before their alerts can rise after a power-up, may be 0.
bool MayStart(uint8_t index)
{
    return *COMP_Status[index].output || (BoardPresent(index) && !COMPRESSOR_AlarmInputOpen(index));
}

// Manual operation waives the waits for the installer's hand, not for the freeze guard, which
// overrides it and starts the units as it always does; neither starts a unit that may not start.
void UpdatePermission(uint8_t index)
{
    const CompressorStatus& unit = COMP_Status[index];
    const bool waiting = COMPRESSOR_block_after_xdhw[index] || TIMER_IsRunning(unit.restartTimer);
    const bool by_hand = variable.MAN_OP && !variable.FREEZEGUARD;
    if ((waiting && !by_hand) || !MayStart(index)) {
        *unit.startPermission = 0;
        TIMER_Stop(unit.startDelayTimer);
    } else {
        *unit.startPermission = 1;
        if (variable.COMPRESSOR_USE_START_DELAY_TIME) {
            TIMER_Resume(unit.startDelayTimer);
        } else {
            TIMER_SetDone(unit.startDelayTimer);
        }
    }
}

bool UnitRunning(uint8_t unit) { return *COMP_Status[unit].output != 0; }
bool DivertedToHotWater(uint8_t unit)
{
    static const uint8_t* const kValves[COMPRESSOR_UNIT_COUNT] = {&variable.D_VALVE_E21_Q21,
        &variable.D_VALVE_E22_Q21, &variable.D_VALVE_E23_Q21, &variable.D_VALVE_E24_Q21};
    return *kValves[unit] != 0;
}

// A unit on hot water heats the house when additional heat is activated (it warms the unit's
// water), and in a fixed-temperature plant always: its charge of the accumulator is the heating.
bool ChargeHeats()
{
    return ADDITIONAL_HEAT_Activated != 0 || CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE);
}

}  // namespace

bool COMPRESSOR_IsConnected(uint8_t unit)
{
    return ((variable.IOB37702_CONNECTED_BITMASK >> unit) & 1u) || InverterBoardPresent(unit);
}

bool COMPRESSOR_IsAvailable(uint8_t unit)
{
    return unit < variable.COMPRESSORS_CONNECTED_COUNT && unit < COMPRESSOR_UNIT_COUNT
        && *COMP_Status[unit].compAlarm == 0;
}

bool COMPRESSOR_AllRunning()
{
    for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        if (COMPRESSOR_IsConnected(unit) && (!UnitRunning(unit) || *COMP_Status[unit].compAlarm)) {
            return false;
        }
    }
    return true;
}

bool COMPRESSOR_AnyRunning()
{
    for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        if (COMPRESSOR_IsAvailable(unit) && UnitRunning(unit)) {
            return true;
        }
    }
    return false;
}

// The last available unit that heats (in heating mode with its valve on heating, or in any mode
// with its valve on hot water while the additional heat is activated, as the water it makes the
// additional heat warms) tells; a unit that is off ends the answer. A unit its block stops (its
// working area, in a plant whose units have areas of their own) is passed over as one in alarm
// is: it cannot run, and counting it would keep additional heat from joining the units that do.
bool COMPRESSOR_AnyRunningForHeating()
{
    bool running = false;
    for (uint8_t unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        if (!COMPRESSOR_IsAvailable(unit) || *kBlockUnits[unit].blocked) {
            continue;
        }
        const uint8_t mode = *COMP_Status[unit].mode;
        if (mode == 0) {
            return false;
        }
        const bool heats = DivertedToHotWater(unit) ? ChargeHeats() : mode == 1;
        if (heats) {
            running = UnitRunning(unit);
        }
    }
    return running;
}

void COMPRESSOR_Update()
{
    COMPRESSOR_UpdateXdhwRequests();
    COMPRESSOR_CountConnected();
}

void COMPRESSOR_Update_LW()
{
    COMPRESSOR_Update();
    COMPRESSOR_CheckGT10Low();
    COMPRESSOR_CheckGT11Low();
}

void COMPRESSOR_Update_AW() { COMPRESSOR_Update(); }

// A unit joins extra hot water from its comfort limits: on at or below the tank's start
// temperature, off once both the flow and the tank reached their stops.
void COMPRESSOR_UpdateXdhwRequests()
{
    for (uint8_t index = 0; index < COMPRESSOR_UNIT_COUNT; ++index) {
        const CompressorStatus& unit = COMP_Status[index];
        const bool week_program = variable.XDHW_WEEKPROGRAM_REQUEST && !*unit.hotGasStop;
        if (!COMPRESSOR_IsConnected(index) || !(variable.XDHW_REQUEST || week_program)) {
            *unit.xdhwRequest = 0;
            continue;
        }
        DHW_CalcStartStopTemps(index, 0);
        const int16_t tank = variable.SENSORS_E41_T3_TEMP;
        if (VARIABLE_Get(unit.flowTemp) >= VARIABLE_Get(unit.t8StopTemp) && tank >= VARIABLE_Get(unit.t3StopTemp)) {
            *unit.xdhwRequest = 0;
        } else if (tank <= VARIABLE_Get(unit.t3StartTemp)) {
            *unit.xdhwRequest = 1;
        }
        DHW_CalcStartStopTemps(index, variable.DHW_STATE_ECONOMY);
    }
}

// The count assumes the units are present from E21 upward; a unit without its board stops.
void COMPRESSOR_CountConnected()
{
    variable.COMPRESSORS_CONNECTED_COUNT = 0;
    for (uint8_t index = 0; index < COMPRESSOR_UNIT_COUNT; ++index) {
        if (BoardPresent(index)) {
            ++variable.COMPRESSORS_CONNECTED_COUNT;
        } else {
            TIMER_Stop(COMP_Status[index].restartTimer);
            *COMP_Status[index].output = 0;
        }
    }
}

void COMPRESSOR_StoppedWithItsBoard(uint8_t index)
{
    const CompressorStatus& unit = COMP_Status[index];
    if (*unit.output) {
        *unit.output = 0;
        TIMER_Stop(unit.restartTimer);
        UpdateRestartTimer(unit);
        UpdatePermission(index);
    }
}

bool COMPRESSOR_BoardStarted(const uint8_t* counter)
{
    bool carried = false;
    for (uint8_t index = 0; index < COMPRESSOR_UNIT_COUNT; ++index) {
        if (std::ranges::find(kPresence[index], counter) != kPresence[index].end()) {
            carried = true;
            COMPRESSOR_StoppedWithItsBoard(index);
        }
    }
    return carried;
}

void COMPRESSOR_UpdateStartPermission()
{
    bool xdhw = COMPRESSOR_previous_xdhw;
    for (uint8_t index = 0; index < COMPRESSOR_UNIT_COUNT; ++index) {
        if (!COMPRESSOR_IsConnected(index)) {
            continue;
        }
        const CompressorStatus& unit = COMP_Status[index];
        UpdateRestartTimer(unit);
        xdhw = *unit.xdhwRequest || variable.XDHW_REQUEST;
        UpdateBlockAfterXdhw(index, xdhw);
        UpdatePermission(index);
    }
    variable.COMPRESSOR_QUICKSTART = 0;
    COMPRESSOR_previous_xdhw = xdhw;
}

void COMPRESSOR_UpdateBlocked()
{
    for (uint8_t index = 0; index < kUnitsOfPlainConfigurations; ++index) {
        *kBlockUnits[index].blocked = Blocked(kBlockUnits[index]);
    }
}

void COMPRESSOR_UpdateBlockedRealestate()
{
    for (const BlockUnit& unit : kBlockUnits) {
        *unit.blocked = *unit.stop || ExternallyBlocked();
    }
}
