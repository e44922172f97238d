// The variable-changed hook, the start-up check of the stored variables and the factory
// defaults by access level.
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>

#include "control/dhw.h"
#include "control/extra_boards.h"
#include "control/statistics.h"
#include "core/alert/alertlog.h"
#include "core/configuration.h"
#include "core/datetime.h"
#include "core/system.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "hal/hal.h"

// Turns a changed variable into its consequences and decides at start-up which settings apply.
// After a new value is in the block, VARIABLE_HandleChange looks for the ID among the requests,
// then among the dependants, and otherwise passes it to the circuit being edited. Handlers write
// further variables with VARIABLE_Set, which triggers nothing, and then either save them or call
// the hook for them, so one edit can cascade. VARIABLE_Init loads the stored settings or replaces
// them with defaults, which ends in a restart.
static_assert(std::endian::native == std::endian::little, "variables are written as little-endian bytes");

namespace {

using Ids = std::initializer_list<uint16_t>;

constexpr uint8_t kFirstExtraCircuit = 1;
constexpr uint8_t kLastExtraCircuit = 7;
constexpr uint8_t kBoardCircuits = 16;

// Raises a value below the limit and leaves a higher one alone. Like AtMost it runs no change
// hook; the caller has to do that or save the value.
void AtLeast(uint16_t id, int32_t limit) { VARIABLE_Set(id, std::max(VARIABLE_Get(id), limit)); }
void AtMost(uint16_t id, int32_t limit) { VARIABLE_Set(id, std::min(VARIABLE_Get(id), limit)); }

void HandleChanges(Ids ids)
{
    for (uint16_t id : ids) {
        VARIABLE_HandleChange(id);
    }
}

// Stores the values without running their handlers. Handlers use it for IDs that would lead
// straight back to themselves.
void Save(Ids ids)
{
    for (uint16_t id : ids) {
        SYSVAR_Save(id);
    }
}

void ToEditedCircuit(uint16_t id) { MV_VariableChanged(variable.CURRENT_M_VALVE, id); }

void ToExtraCircuits(Ids ids)
{
    for (uint16_t id : ids) {
        for (uint8_t circuit = kFirstExtraCircuit; circuit <= kLastExtraCircuit; ++circuit) {
            MV_VariableChanged(circuit, id);
        }
    }
}

// ---- Requests expressed as truth values: carried out when set, then cleared.

void ResetAlarmLog() { ALERT_ResetLog(0); }
void ResetAlarmHistory() { ALERT_ResetLog(1); }
void ResetControlStatistics() { variable.STATS_CONTROL = 0; }

void ResetAllSettings()
{
    // The circuits are told first, because VARIABLE_FactoryReset ends by calling SYSTEM_Restart.
    // Each gets the access level ahead of the reset request.
    for (uint8_t circuit = 0; circuit < kBoardCircuits; ++circuit) {
        MV_VariableChanged(circuit, ID_ACCESS_LEVEL);
        MV_VariableChanged(circuit, ID_RESET_SYSVAR);
    }
    VARIABLE_FactoryReset(0);
}

struct Request {
    uint16_t id;
    void (*carry_out)();
};

// An ID listed here is finished within VARIABLE_HandleChange and reaches neither kDependants nor a
// circuit.
constexpr Request kRequests[] = {
    {ID_RESET_LARMLOG, ResetAlarmLog},
    {ID_RESET_LARMHISTORY, ResetAlarmHistory},
    {ID_RESET_SYSVAR, ResetAllSettings},
    {ID_STATS_RESET, STATISTICS_Reset},
    {ID_STATS_COMPRESSOR_RESET, STATISTICS_ResetCompressor},
    {ID_STATS_ELECTR_ADD_RESET, STATISTICS_ResetElectrAdd},
    {ID_STATS_OP_RESET, STATISTICS_ResetOP},
    {ID_STATS_CONTACTOR_RESET, STATISTICS_ResetContactor},
    {ID_STATS_ST_RESET, STATISTICS_ResetST},
    {ID_STATS_E21_ST_COMPRESSOR_START_RESET, STATISTICS_ResetSTCompressorStart},
    {ID_STATS_E21_ST_COMPRESSOR_RESET, STATISTICS_ResetSTCompressor},
    {ID_STATS_ST_ELECTR_ADD_RESET, STATISTICS_ResetSTElectrAdd},
    {ID_STATS_ST_OP_RESET, STATISTICS_ResetSTOP},
    {ID_STATS_ST_CONTACTOR_RESET, STATISTICS_ResetSTContactor},
    {ID_STATS_RESET_MONTH, STATISTICS_ResetMonth},
    {ID_STATS_CONTROL_RESET, ResetControlStatistics},
};

// ---- Compressor types.

struct UnitIds {
    uint16_t type, t8_max, t6_high, min_outdoor, envelope_stop, min_brine, restart_hysteresis, lp_alarm_delay;
};

// Pastes the unit's digit into the names: UNIT_IDS(2) gives the IDs of E22, so the four units
// cannot differ in the order of their members.
#define UNIT_IDS(n)                                                                                            \
    UnitIds                                                                                                    \
    {                                                                                                          \
        ID_COMPRESSOR_E2##n##_TYPE, ID_COMPRESSOR_E2##n##_T8_MAX_TEMP, ID_COMPRESSOR_E2##n##_T6_HIGH_TEMP,     \
            ID_ENVELOPE_E2##n##_MIN_OUTDOOR_TEMP, ID_ENVELOPE_E2##n##_STOP_TEMP,                               \
            ID_COMPRESSOR_E2##n##_MIN_BRINE_TEMP, ID_COMPRESSOR_E2##n##_T8_HIGH_T9_RESTART_HYSTERESIS,         \
            ID_COMPRESSOR_E2##n##_LP_ALARM_DELAY                                                               \
    }
// Index 0 is E21 and index 3 is E24; SetRealEstateDhwLimits relies on this order to pair each unit
// with its T9 stop temperature.
constexpr UnitIds kUnits[] = {UNIT_IDS(1), UNIT_IDS(2), UNIT_IDS(3), UNIT_IDS(4)};
#undef UNIT_IDS

// Limits of a compressor type; the real-estate configurations have their own for type 2.
struct CompressorLimits {
    int16_t t8_max, t6_high, t6_high_realestate, min_outdoor, envelope_stop, envelope_stop_realestate, min_brine;
};

// The row is the type less one. Only type 2 has real-estate limits that differ from its ordinary
// ones.
constexpr CompressorLimits kCompressorTypes[] = {
    {650, 125, 125, -20, 122, 122, -40},  // type 1
    {650, 135, 120, -10, 127, 108, -40},  // type 2
    {700, 135, 135, -10, 127, 127, -40},  // type 3
    {550, 125, 125, -10, 117, 117, -40},  // type 4
};

void ApplyCompressorType(const UnitIds& unit)
{
    const int32_t type = VARIABLE_Get(unit.type);
    const bool realestate = CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE);
    // Any other type leaves these five limits as they are; the settings below are written all the
    // same.
    if (type >= 1 && type <= 4) {
        const CompressorLimits& limits = kCompressorTypes[type - 1];
        VARIABLE_Set(unit.t8_max, limits.t8_max);
        // For type 2 this gives 120 in a real-estate configuration and 135 elsewhere; the envelope
        // stop below likewise gives 108 or 127.
        VARIABLE_Set(unit.t6_high, realestate ? limits.t6_high_realestate : limits.t6_high);
        VARIABLE_Set(unit.min_outdoor, limits.min_outdoor);
        VARIABLE_Set(unit.envelope_stop, realestate ? limits.envelope_stop_realestate : limits.envelope_stop);
        VARIABLE_Set(unit.min_brine, limits.min_brine);
    }
    VARIABLE_Set(unit.restart_hysteresis, 30);
    VARIABLE_Set(unit.lp_alarm_delay, VARIABLE_GetDefault(unit.lp_alarm_delay));
    // These two overrides come after the table so that they win over it. When both apply, the
    // later one stands and the minimum is -5.
    if (CONFIGURATION_IsIn(CONFIGURATIONS_LIQUID_WATER)) {
        VARIABLE_Set(unit.min_outdoor, -20);
    }
    if (BRAND_IsHalvornChoice(0)) {
        VARIABLE_Set(unit.min_outdoor, -5);
    }
    // Saved directly: the change hook for the type would call this function again.
    SYSVAR_Save(unit.type);
    // The hooks run once all the unit's limits are written, so none of them meets a mixture of old
    // and new values.
    HandleChanges({unit.t8_max, unit.t6_high, unit.restart_hysteresis, unit.lp_alarm_delay, unit.min_brine,
        unit.min_outdoor, unit.envelope_stop});
    // Comes last, when the new compressor limits are in place.
    DHW_LimitSettings();
}

void OnCompressorType(uint16_t id)
{
    for (const UnitIds& unit : kUnits) {
        if (unit.type == id) {
            ApplyCompressorType(unit);
        }
    }
}

// ---- Configuration.

// Hot-water limits of the four units of a real-estate plant: E21's value, and the offsets of
// E22 and E23 from E21 and of E24 from E22.
struct DhwLimitFamily {
    uint16_t ids[4];
    int16_t e21;
    int16_t offset_e22, offset_e23, offset_e24;
};

#define DHW_IDS(name) {ID_DHW_E21_##name, ID_DHW_E22_##name, ID_DHW_E23_##name, ID_DHW_E24_##name}
constexpr int16_t kStartSpread[3] = {-100, -50, -50};
constexpr int16_t kStopSpread[3] = {-100, -10, -10};
constexpr DhwLimitFamily kRealEstateDhwLimits[] = {
    {DHW_IDS(T3_START_MAX_TEMP), 560, kStartSpread[0], kStartSpread[1], kStartSpread[2]},
    {DHW_IDS(T8_STOP_MAX_TEMP), 640, kStopSpread[0], kStopSpread[1], kStopSpread[2]},
    {DHW_IDS(T3_ECONOMY_START_TEMP), 470, kStartSpread[0], kStartSpread[1], kStartSpread[2]},
    {DHW_IDS(T3_COMFORT_START_TEMP), 560, kStartSpread[0], kStartSpread[1], kStartSpread[2]},
    {DHW_IDS(T8_ECONOMY_STOP_TEMP), 570, kStopSpread[0], kStopSpread[1], kStopSpread[2]},
    {DHW_IDS(T8_COMFORT_STOP_TEMP), 640, kStopSpread[0], kStopSpread[1], kStopSpread[2]},
};
constexpr uint16_t kT9Stop[4] = DHW_IDS(T9_STOP_TEMP);
#undef DHW_IDS

void SetRealEstateDhwLimits()
{
    for (const DhwLimitFamily& family : kRealEstateDhwLimits) {
        // A start limit of 560 gives E22 560 - 100 = 460, E23 560 - 50 = 510 and E24 460 - 50 =
        // 410. E24 is counted from E22, not from E21.
        const int32_t e21 = family.e21;
        const int32_t e22 = e21 + family.offset_e22;
        VARIABLE_Set(family.ids[0], e21);
        VARIABLE_Set(family.ids[1], e22);
        VARIABLE_Set(family.ids[2], e21 + family.offset_e23);
        VARIABLE_Set(family.ids[3], e22 + family.offset_e24);
    }
    for (int unit = 0; unit < 4; ++unit) {
        // The stop lies 80 below the unit's own T8 maximum: 650 gives 570. The compressor types
        // must therefore have been applied before, as OnConfiguration does.
        VARIABLE_Set(kT9Stop[unit], VARIABLE_Get(kUnits[unit].t8_max) - 80);
    }
    // A second pass, so that the hooks run with every family already written.
    for (const DhwLimitFamily& family : kRealEstateDhwLimits) {
        HandleChanges({family.ids[0], family.ids[1], family.ids[2], family.ids[3]});
    }
    HandleChanges({kT9Stop[0], kT9Stop[1], kT9Stop[2], kT9Stop[3]});
}

void OnConfiguration(uint16_t)
{
    const uint8_t configuration = variable.CONFIGURATION;
    // Saved directly, since the hook for this ID leads back here.
    SYSVAR_Save(ID_CONFIGURATION);
    variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE = CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER, configuration);
    VARIABLE_HandleChange(ID_ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE);
    variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE = configuration >= 4 && configuration <= 10;
    VARIABLE_HandleChange(ID_ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE);
    if (CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER, configuration)) {
        variable.COMPRESSOR_T8_T9_MAX_DELTA_TEMP = 20;
        variable.HEATING_T1_DELTA_ALARM_MAX_DIFF = 20;
    } else {
        // Configurations 7 and 8 get 0, the others in this branch 5. In an air-water configuration
        // this value is not touched, so its hook is called in this branch alone.
        variable.ENVELOPE_MAX_TEMP = (configuration == 7 || configuration == 8) ? 0 : 5;
        VARIABLE_RestoreDefaults({ID_COMPRESSOR_T8_T9_MAX_DELTA_TEMP});
        variable.HEATING_T1_DELTA_ALARM_MAX_DIFF = 13;
        VARIABLE_HandleChange(ID_ENVELOPE_MAX_TEMP);
    }
    // The compressor types have not changed, but the limits derived from them depend on the
    // configuration, so their handlers run again.
    HandleChanges({ID_COMPRESSOR_T8_T9_MAX_DELTA_TEMP, ID_HEATING_T1_DELTA_ALARM_MAX_DIFF, ID_COMPRESSOR_E21_TYPE,
        ID_COMPRESSOR_E22_TYPE, ID_COMPRESSOR_E23_TYPE, ID_COMPRESSOR_E24_TYPE});
    // Has to follow the compressor handlers, because the T9 stop temperatures are computed from
    // the T8 maxima these have just set.
    if (CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE, configuration)) {
        SetRealEstateDhwLimits();
    }
}

// The configuration of the brand-4 user interface: choices 0..3 pick electric (2, 3) or
// external (0, 1) additional heat; the plant comes from the base board that is connected.
void OnHalvornConfiguration(uint16_t)
{
    SYSVAR_Save(ID_CONFIGURATION_HALVORN);
    const uint8_t choice = variable.CONFIGURATION_HALVORN;
    const bool electric = choice == 2 || choice == 3;
    uint8_t electric_plant = 1;
    // The first match decides when several boards report as connected; with none of them the plant
    // stays 1.
    if (variable.IOB37702_1_AW_RE_COMP_CONNECTED != 0 || variable.IOB37702_1_AW_RE_HEAT_CONNECTED != 0) {
        electric_plant = 9;
    } else if (variable.IOB37702_1_LW_RE_CONNECTED != 0) {
        electric_plant = 7;
    } else if (variable.IOB37702_1_AW_COMP_CONNECTED != 0 || variable.IOB37702_1_AW_HEAT_CONNECTED != 0) {
        electric_plant = 4;
    }
    // Each plant with external heat is numbered one above its electric twin: with the LW_RE board,
    // choice 3 gives 7 and choice 0 gives 8.
    variable.CONFIGURATION = electric ? electric_plant : electric_plant + 1;
    // Runs OnConfiguration, which saves the configuration and derives the envelope, compressor and
    // hot-water limits from it.
    VARIABLE_HandleChange(ID_CONFIGURATION);
    // The choices come in pairs: 0 and 2 block the additional heat, 1 and 3 leave it unblocked.
    variable.ADDITIONAL_USER_BLOCKED = choice == 0 || choice == 2;
    VARIABLE_HandleChange(ID_ADDITIONAL_USER_BLOCKED);
}

// ---- The other dependants.

constexpr uint16_t kRoomProgramGlobal[7] = {ID_ROOM_PROGRAM_MON_GLOBAL, ID_ROOM_PROGRAM_TUE_GLOBAL,
    ID_ROOM_PROGRAM_WED_GLOBAL, ID_ROOM_PROGRAM_THU_GLOBAL, ID_ROOM_PROGRAM_FRI_GLOBAL, ID_ROOM_PROGRAM_SAT_GLOBAL,
    ID_ROOM_PROGRAM_SUN_GLOBAL};
// The row is the program number less one; the days stand in the same order as in
// kRoomProgramGlobal, which the copy in ConfirmRoomProgram needs.
constexpr uint16_t kRoomPrograms[2][7] = {
    {ID_ROOM_PROGRAM_1_MON, ID_ROOM_PROGRAM_1_TUE, ID_ROOM_PROGRAM_1_WED, ID_ROOM_PROGRAM_1_THU,
        ID_ROOM_PROGRAM_1_FRI, ID_ROOM_PROGRAM_1_SAT, ID_ROOM_PROGRAM_1_SUN},
    {ID_ROOM_PROGRAM_2_MON, ID_ROOM_PROGRAM_2_TUE, ID_ROOM_PROGRAM_2_WED, ID_ROOM_PROGRAM_2_THU,
        ID_ROOM_PROGRAM_2_FRI, ID_ROOM_PROGRAM_2_SAT, ID_ROOM_PROGRAM_2_SUN},
};

// The holiday settings and their display twins, as confirmation copies them.
constexpr uint16_t kHolidayTwins[][2] = {
    {ID_HOLIDAY_ACTIVE, ID_HOLIDAY_ACTIVE_GLOBAL},
    {ID_HOLIDAY_START_DAY, ID_HOLIDAY_START_DAY_GLOBAL},
    {ID_HOLIDAY_START_MONTH, ID_HOLIDAY_START_MONTH_GLOBAL},
    {ID_HOLIDAY_START_YEAR, ID_HOLIDAY_START_YEAR_GLOBAL},
    {ID_HOLIDAY_STOP_DAY, ID_HOLIDAY_STOP_DAY_GLOBAL},
    {ID_HOLIDAY_STOP_MONTH, ID_HOLIDAY_STOP_MONTH_GLOBAL},
    {ID_HOLIDAY_STOP_YEAR, ID_HOLIDAY_STOP_YEAR_GLOBAL},
    {ID_ROOM_HOLIDAY_SETPOINT_BASE_TEMP, ID_ROOM_HOLIDAY_SETPOINT_BASE_TEMP_GLOBAL},
};

void ConfirmRoomProgram()
{
    variable.ROOM_TIMEPROGRAM_GLOBAL = variable.ROOM_TIMEPROGRAM;
    const uint8_t program = variable.ROOM_TIMEPROGRAM_GLOBAL;
    // Only programs 1 and 2 have a row in kRoomPrograms. For any other number the selection alone
    // is copied and sent, and the table is not indexed.
    const bool weekly = program == 1 || program == 2;
    if (weekly) {
        for (int day = 0; day < 7; ++day) {
            VARIABLE_Set(kRoomProgramGlobal[day], VARIABLE_Get(kRoomPrograms[program - 1][day]));
        }
    }
    // The selection goes out ahead of the days that belong to it.
    ToExtraCircuits({ID_ROOM_TIMEPROGRAM_GLOBAL});
    if (weekly) {
        for (uint16_t id : kRoomProgramGlobal) {
            ToExtraCircuits({id});
        }
    }
}

void ConfirmHoliday()
{
    // All the twins are copied before the first ID is sent, so the block already holds the
    // complete holiday at that moment.
    for (const auto& [local, global] : kHolidayTwins) {
        VARIABLE_Set(global, VARIABLE_Get(local));
    }
    ToExtraCircuits(
        {ID_ROOM_HOLIDAY_SETPOINT_BASE_TEMP_GLOBAL, ID_HOLIDAY_START_YEAR_GLOBAL, ID_HOLIDAY_ACTIVE_GLOBAL});
}

void ConfirmRoomProgramMode()
{
    // Copies from the global value to the local one, the opposite way to the room program and the
    // holiday.
    variable.ROOM_PROGRAM_MODE = variable.ROOM_PROGRAM_MODE_GLOBAL;
    VARIABLE_HandleChange(ID_ROOM_PROGRAM_MODE);
    ToExtraCircuits({ID_ROOM_PROGRAM_MODE_GLOBAL});
}

// The line the controller reports an unknown confirmation object at.
constexpr int kUnknownConfirmationLine = 268;

void OnUserConfirmation(uint16_t)
{
    // The hook also runs when the confirmation is written as zero; nothing was confirmed then.
    if (variable.USER_CONFIRMATION == 0) {
        return;
    }
    switch (variable.USER_CONFIRMATION_OBJECT) {
    case 1: ConfirmRoomProgram(); break;
    case 2: ConfirmHoliday(); break;
    case 3: ConfirmRoomProgramMode(); break;
    case 4: variable.PARTY_MODE_TIME = 0; break;
    default: HAL_ReportAssert("0", __FILE__, kUnknownConfirmationLine); break;
    }
    // Cleared for an unknown object as well, so that the same confirmation is not carried out
    // again by a later call.
    variable.USER_CONFIRMATION = 0;
}

// A circuit's heating system type and the curve settings that follow it.
struct CurveOfSystem {
    uint16_t system_type, maximum, cold_end;
};
constexpr CurveOfSystem kCurveOfShownCircuit = {
    ID_HEATING_SYSTEM_TYPE_GLOBAL, ID_HEATING_CURVE_MAX_GLOBAL, ID_HEATING_CURVE_RIGHT_Y_GLOBAL};
constexpr CurveOfSystem kCurveOfOwnCircuit = {
    ID_HEATING_SYSTEM_TYPE_LOCAL, ID_HEATING_CURVE_MAX_LOCAL, ID_HEATING_CURVE_RIGHT_Y_LOCAL};

// Radiators take the curve's defaults; underfloor heating keeps the curve low enough for a floor.
void FitCurveToSystem(const CurveOfSystem& curve)
{
    if (VARIABLE_Get(curve.system_type) == 0) {
        // Restoring writes the block only; the callers then save the values or announce the type.
        VARIABLE_RestoreDefaults({curve.cold_end, curve.maximum});
    } else {
        // Only lowers: a maximum of 500 becomes 450, while one of 400 stays.
        AtMost(curve.maximum, 450);
        AtMost(curve.cold_end, 350);
    }
}

void OnHeatingSystemType(uint16_t)
{
    FitCurveToSystem(kCurveOfShownCircuit);
    ToEditedCircuit(ID_HEATING_SYSTEM_TYPE_GLOBAL);
}

// The own circuit's type edited directly fits its curve as the shown circuit's edit does.
void OnOwnHeatingSystemType(uint16_t)
{
    FitCurveToSystem(kCurveOfOwnCircuit);
    // Uses Save, not the change hooks, because the hook for the system type would enter this
    // handler again.
    Save({ID_HEATING_SYSTEM_TYPE_LOCAL, ID_HEATING_CURVE_MAX_LOCAL, ID_HEATING_CURVE_RIGHT_Y_LOCAL});
}

// The outdoor block of the additional heat and the bivalence point are one setting.
void OnBivalencePoint(uint16_t id)
{
    // Whichever of the two was edited is the source, and the other one follows it.
    const uint16_t other = id == ID_ADDITIONAL_E10_T2_BLOCK_TEMP ? ID_BIVALENCE_POINT_PARALLEL
                                                                 : ID_ADDITIONAL_E10_T2_BLOCK_TEMP;
    VARIABLE_Set(other, VARIABLE_Get(id));
    // Both IDs lead to this handler, so calling their change hooks here would recurse without end.
    Save({ID_ADDITIONAL_E10_T2_BLOCK_TEMP, ID_BIVALENCE_POINT_PARALLEL});
}

struct DateIds {
    uint16_t year, month, day;
};
constexpr DateIds kHolidayStart{ID_HOLIDAY_START_YEAR, ID_HOLIDAY_START_MONTH, ID_HOLIDAY_START_DAY};
constexpr DateIds kHolidayStop{ID_HOLIDAY_STOP_YEAR, ID_HOLIDAY_STOP_MONTH, ID_HOLIDAY_STOP_DAY};
constexpr DateIds kHolidayStartGlobal{
    ID_HOLIDAY_START_YEAR_GLOBAL, ID_HOLIDAY_START_MONTH_GLOBAL, ID_HOLIDAY_START_DAY_GLOBAL};
constexpr DateIds kHolidayStopGlobal{
    ID_HOLIDAY_STOP_YEAR_GLOBAL, ID_HOLIDAY_STOP_MONTH_GLOBAL, ID_HOLIDAY_STOP_DAY_GLOBAL};

void SetDate(const DateIds& ids, const Date& date)
{
    VARIABLE_Set(ids.year, date.year);
    VARIABLE_Set(ids.month, date.month);
    VARIABLE_Set(ids.day, date.day);
}

// Switching the holiday on proposes tomorrow and the week after it.
void OnHolidayActive(uint16_t)
{
    // Switching off leaves the dates as they are and just passes on the flag.
    if (variable.HOLIDAY_ACTIVE_GLOBAL != 0) {
        Date today;
        DATETIME_GetDate(&today);
        // Switched on on 28 January, the holiday starts on 29 January and stops on 5 February.
        const Date start = DATETIME_AddDays(today, 1);
        const Date stop = DATETIME_AddDays(start, 7);
        SetDate(kHolidayStartGlobal, start);
        SetDate(kHolidayStopGlobal, stop);
        // Circuit 0 keeps its dates in the program's own settings, which are written and saved
        // here. For another circuit the dates are in the global variables, and the start year's ID
        // is sent to it.
        if (variable.CURRENT_M_VALVE == 0) {
            SetDate(kHolidayStart, start);
            SetDate(kHolidayStop, stop);
            Save({ID_HOLIDAY_START_YEAR, ID_HOLIDAY_START_MONTH, ID_HOLIDAY_START_DAY, ID_HOLIDAY_STOP_YEAR,
                ID_HOLIDAY_STOP_MONTH, ID_HOLIDAY_STOP_DAY});
        } else {
            ToEditedCircuit(ID_HOLIDAY_START_YEAR_GLOBAL);
        }
    }
    // The flag follows the dates, so they are in place when the holiday becomes active.
    ToEditedCircuit(ID_HOLIDAY_ACTIVE_GLOBAL);
}

void OnExtraCircuitsSetting(uint16_t id) { ToExtraCircuits({id}); }

// The set-up cannot be completed while the hot-water tank is still unchosen (2).
void OnSetupCompleted(uint16_t)
{
    if (variable.DHW_E41_F31_INSTALLED < 2) {
        SYSVAR_Save(ID_SETUP_COMPLETED);
    } else {
        // Takes the value back in the block alone; nothing is saved.
        variable.SETUP_COMPLETED = 0;
    }
}

void OnUseStartDelay(uint16_t)
{
    if (variable.COMPRESSOR_USE_START_DELAY_TIME != 0) {
        // The limits are raised just as far as needed: -100 becomes 40, while 60 stays.
        AtLeast(ID_COMPRESSOR_E21_T10_LOW_TEMP, 40);
        AtLeast(ID_COMPRESSOR_E22_T10_LOW_TEMP, 40);
        AtLeast(ID_COMPRESSOR_E21_T11_LOW_TEMP, 20);
        AtLeast(ID_COMPRESSOR_E22_T11_LOW_TEMP, 20);
    } else {
        for (uint16_t id : {ID_COMPRESSOR_E21_T10_LOW_TEMP, ID_COMPRESSOR_E22_T10_LOW_TEMP,
                 ID_COMPRESSOR_E21_T11_LOW_TEMP, ID_COMPRESSOR_E22_T11_LOW_TEMP}) {
            // Without the delay the same four limits are pushed down to -100 or below. Their
            // earlier values are not kept, so switching the delay on again starts from there.
            AtMost(id, -100);
        }
    }
    HandleChanges({ID_COMPRESSOR_E21_T10_LOW_TEMP, ID_COMPRESSOR_E22_T10_LOW_TEMP, ID_COMPRESSOR_E21_T11_LOW_TEMP,
        ID_COMPRESSOR_E22_T11_LOW_TEMP});
    SYSVAR_Save(ID_COMPRESSOR_USE_START_DELAY_TIME);
}

void OnExtraHotWaterMaxTime(uint16_t)
{
    SYSVAR_Save(ID_XDHW_WEEKPROGRAM_MAX_TIME);
    // The duration has to stay at least 10 below the maximum: with a maximum of 60, a duration of
    // 55 becomes 50. A maximum under 10 gives 0, not a negative duration.
    const int32_t longest = std::max(variable.XDHW_WEEKPROGRAM_MAX_TIME - 10, 0);
    if (variable.XDHW_WEEKPROGRAM_DURATION_TIME > longest) {
        VARIABLE_Set(ID_XDHW_WEEKPROGRAM_DURATION_TIME, longest);
        VARIABLE_HandleChange(ID_XDHW_WEEKPROGRAM_DURATION_TIME);
    }
}

void OnHotWaterCirculation(uint16_t)
{
    if (variable.CIRCULATION_E41_G6_ACTIVE != 0 && CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE)) {
        // Economy is switched off, and its hook run, before the set point is calculated.
        variable.DHW_STATE_ECONOMY = 0;
        VARIABLE_HandleChange(ID_DHW_STATE_ECONOMY);
        VARIABLE_Set(ID_DHW_CALCULATED_SETPOINT_TEMP,
            VARIABLE_WithinLimits(ID_DHW_CALCULATED_SETPOINT_TEMP,
                variable.DHW_E21_T3_START_MAX_TEMP + variable.DHW_CALCULATED_SETPOINT_TEMP_OFFSET));
        VARIABLE_HandleChange(ID_DHW_CALCULATED_SETPOINT_TEMP);
    }
    SYSVAR_Save(ID_CIRCULATION_E41_G6_ACTIVE);
}

struct Dependant {
    uint16_t id;
    void (*handle)(uint16_t id);
};

// An entry here replaces the default of passing the ID to the edited circuit, so a handler that
// wants its variable saved or sent on has to do so itself. The handler receives the ID, which lets
// one function serve several entries.
constexpr Dependant kDependants[] = {
    {ID_HEATING_SYSTEM_TYPE_GLOBAL, OnHeatingSystemType},
    {ID_HEATING_SYSTEM_TYPE_LOCAL, OnOwnHeatingSystemType},
    {ID_USER_CONFIRMATION, OnUserConfirmation},
    {ID_ADDITIONAL_E10_T2_BLOCK_TEMP, OnBivalencePoint},
    {ID_BIVALENCE_POINT_PARALLEL, OnBivalencePoint},
    {ID_COMPRESSOR_E21_TYPE, OnCompressorType},
    {ID_COMPRESSOR_E22_TYPE, OnCompressorType},
    {ID_COMPRESSOR_E23_TYPE, OnCompressorType},
    {ID_COMPRESSOR_E24_TYPE, OnCompressorType},
    {ID_HOLIDAY_ACTIVE_GLOBAL, OnHolidayActive},
    {ID_MV_DISABLE_COOLING_GLOBAL, OnExtraCircuitsSetting},
    {ID_PARTY_MODE_TIME, OnExtraCircuitsSetting},
    {ID_SETUP_COMPLETED, OnSetupCompleted},
    {ID_COMPRESSOR_USE_START_DELAY_TIME, OnUseStartDelay},
    {ID_CONFIGURATION, OnConfiguration},
    {ID_CONFIGURATION_HALVORN, OnHalvornConfiguration},
    {ID_XDHW_WEEKPROGRAM_MAX_TIME, OnExtraHotWaterMaxTime},
    {ID_CIRCULATION_E41_G6_ACTIVE, OnHotWaterCirculation},
};

// ---- Start-up.

// The stored brand differs from the straps'. A table without a slot for the brand gives no
// reason to replace the settings it holds.
bool IsAnotherBrandsTable()
{
    // The slot is tested first because SYSVAR_Read gives 0 for a missing one, which could pass for
    // a different brand and discard the settings.
    return SYSVAR_HasEepromSlot(ID_UI_BRAND) && SYSVAR_Read(ID_UI_BRAND) != variable.UI_BRAND;
}

// The stored settings; the brand stays the straps' even where the table has no slot for it.
void LoadStoredSettings()
{
    // SYSVAR_LoadAll writes over the block, the brand included, so the brand is set aside and put
    // back.
    const uint8_t brand = variable.UI_BRAND;
    SYSVAR_LoadAll();
    variable.UI_BRAND = brand;
}

}  // namespace

void VARIABLE_HandleChange(uint16_t id)
{
    for (const Request& request : kRequests) {
        if (request.id == id) {
            // A request written as zero does nothing, but it still ends at the return below and is
            // not passed on to a circuit.
            if (SYSVAR_base[id] != 0) {
                request.carry_out();
                // Cleared directly, without the hook, so that the next time it is set counts as a
                // new request.
                SYSVAR_base[id] = 0;
            }
            return;
        }
    }
    for (const Dependant& dependant : kDependants) {
        if (dependant.id == id) {
            dependant.handle(id);
            return;
        }
    }
    ToEditedCircuit(id);
}

void VARIABLE_Init()
{
    // Settings in an image without the mark are kept aside before the store's start writes a
    // new slot table into it.
    if (!SYSVAR_IsEepromLayoutValid()) {
        EXTEEPROM_KeepSettingsAside(SettingsReplaced::OtherLayout);
    }
    SYSVAR_Init();
    // Without a valid database no variable's key can be trusted to match a slot, so neither stored
    // settings nor defaults are loaded.
    if (!SYSVAR_IsDatabaseValid()) {
        return;
    }
    // SYSVAR_Init may just have written the keys, but the mark is still missing until
    // SYSVAR_SaveAll. A fresh image therefore gets here, and the forced reset stores the defaults
    // with the mark and restarts. With an erased flash the build returns false and no reset takes
    // place.
    if (!SYSVAR_IsEepromLayoutValid()) {
        if (SYSVAR_BuildEepromTable()) {
            VARIABLE_FactoryReset(1);
        }
    } else if (IsAnotherBrandsTable()) {
        // The copy has to be made before SYSVAR_SaveAll writes the defaults over the stored
        // values.
        EXTEEPROM_KeepSettingsAside(SettingsReplaced::OtherBrand);
        VARIABLE_SetDefaults(1);
        // Set after the defaults, which would overwrite it, and before the save.
        variable.DISPLAY_TESTED = 1;
        SYSVAR_SaveAll();
        SYSTEM_Restart();
    } else {
        LoadStoredSettings();
    }
}

int VARIABLE_StoredBrand()
{
    // Remembered so that the images are left as they were found: loaded ones stay loaded.
    const bool loaded = EXTEEPROM_IsOpen();
    EXTEEPROM_Open();
    // The keys needed to find the slot are read from the flash, so it has to be filled before the
    // look-up.
    FLASH_Load();
    int brand = -1;
    if (SYSVAR_IsDatabaseValid() && SYSVAR_IsEepromLayoutValid()) {
        // Does the two preparing steps of SYSVAR_Init by hand, since SYSVAR_Init itself could
        // write a slot table into the image.
        SYSVAR_BuildIndex();
        SYSVAR_CountPersistent();
        brand = SYSVAR_HasEepromSlot(ID_UI_BRAND) ? SYSVAR_Read(ID_UI_BRAND) : -1;
    }
    if (!loaded) {
        // Discarded, not closed, so that asking for the brand writes no image back.
        EXTEEPROM_Discard();
    }
    return brand;
}

void VARIABLE_FactoryReset(uint8_t forced)
{
    // The defaults go into the block first, SYSVAR_SaveAll then stores them with the layout mark,
    // and the next start loads them from there.
    VARIABLE_SetDefaults(forced);
    SYSVAR_SaveAll();
    SYSTEM_Restart();
}

uint16_t VARIABLE_GetId(const void* member)
{
    // An ID is the byte offset of a member in the block, so the pointer has to point into
    // `variable`.
    return static_cast<uint16_t>(static_cast<const uint8_t*>(member) - SYSVAR_base);
}

int32_t VARIABLE_Get(uint16_t id) { return SYSVAR_ValueByType(&SYSVAR_base[id], SYSVAR_GetType(id)); }

int32_t VARIABLE_GetDefault(uint16_t id) { return SYSVAR_ValueByType(&SYSVAR_defaults[id], SYSVAR_GetType(id)); }

// Copies the low bytes of the value, as many as the variable has, which works because the machine
// is little-endian. Limits are not checked: 300 written to a one-byte variable leaves 44.
void VARIABLE_Set(uint16_t id, int32_t value) { std::memcpy(&SYSVAR_base[id], &value, SYSVAR_GetSize(id)); }

int32_t VARIABLE_WithinLimits(uint16_t id, int32_t value)
{
    int32_t lowest = 0;
    int32_t highest = 0;
    SYSVAR_GetLimits(id, &lowest, &highest);
    // std::clamp needs a lower bound that is not above the upper one. Should the limits be
    // reversed, such as 10 and 5, the upper one is raised to 10 and the result is 10.
    return std::clamp(value, lowest, std::max(lowest, highest));
}

void VARIABLE_RestoreDefaults(std::initializer_list<uint16_t> ids)
{
    for (uint16_t id : ids) {
        // Copies the default bytes as they are, since both arrays share one layout. Neither a save
        // nor a change hook follows, so the caller has to see to that.
        std::memcpy(&SYSVAR_base[id], &SYSVAR_defaults[id], SYSVAR_GetSize(id));
    }
}
