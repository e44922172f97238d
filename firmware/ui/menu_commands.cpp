// The menu commands: manual tests that switch outputs, the extra-board circuit the menus show,
// the options of the next edit (limits, steps, value texts, draw hook), and the edits and
// screens the menu rows open. Dispatch goes through tables by command code.
#include "ui/menu_commands.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>

#include "control/extra_boards.h"
#include "core/buzzer.h"
#include "core/configuration.h"
#include "core/lcd.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "core/value_codes.h"
#include "gen/menu_commands.h"
#include "ui/display.h"
#include "ui/dynamic_texts.h"
#include "ui/info_screens.h"
#include "ui/menusys.h"

namespace {

constexpr uint16_t kNone = 0xFFFF;
constexpr uint8_t kServiceLevel = 2;
constexpr uint8_t kFactoryLevel = 3;

int32_t Get(uint16_t id) { return VARIABLE_Get(id); }

void Toggle(uint16_t id) { VARIABLE_Set(id, Get(id) == 0 ? 1 : 0); }

// ---- Manual tests.

// An output switched over; the other of an exclusive pair switched off first; the selected
// extra-board circuit told of both when the output lies on its board.
struct ToggleCommand {
    uint16_t code;
    uint16_t toggled;
    uint16_t cleared = kNone;
    bool on_circuit_board = false;
};

constexpr ToggleCommand kToggles[] = {
    {TEST_D_VALVE_E21, ID_D_VALVE_E21_Q21},
    {TEST_D_VALVE_E22, ID_D_VALVE_E22_Q21},
    {TEST_D_VALVE_E23, ID_D_VALVE_E23_Q21},
    {TEST_D_VALVE_E24, ID_D_VALVE_E24_Q21},
    {TEST_FOURWAY_VALVE_E21, ID_FOURWAY_VALVE_E21_Q31},
    {TEST_FOURWAY_VALVE_E22, ID_FOURWAY_VALVE_E22_Q31},
    {TEST_FOURWAY_VALVE_E23, ID_FOURWAY_VALVE_E23_Q31},
    {TEST_FOURWAY_VALVE_E24, ID_FOURWAY_VALVE_E24_Q31},
    {TEST_CRANKCASE_HEATER_E21, ID_CRANKCASE_HEATER_E21_E111},
    {TEST_CRANKCASE_HEATER_E22, ID_CRANKCASE_HEATER_E22_E111},
    {TEST_CRANKCASE_HEATER_E23, ID_CRANKCASE_HEATER_E23_E111},
    {TEST_CRANKCASE_HEATER_E24, ID_CRANKCASE_HEATER_E24_E111},
    {TEST_HEATING_CABLE_E21, ID_HEATING_CABLE_E21_E112},
    {TEST_HEATING_CABLE_E22, ID_HEATING_CABLE_E22_E112},
    {TEST_HEATING_CABLE_E23, ID_HEATING_CABLE_E23_E112},
    {TEST_HEATING_CABLE_E24, ID_HEATING_CABLE_E24_E112},
    {TEST_PUMP_E21_G3, ID_CIRCULATION_E21_G3_DIGITAL},
    {TEST_PUMP_E22_G3, ID_CIRCULATION_E22_G3_DIGITAL},
    {TEST_PUMP_E23_G3, ID_CIRCULATION_E23_G3_DIGITAL},
    {TEST_PUMP_E24_G3, ID_CIRCULATION_E24_G3_DIGITAL},
    {TEST_PUMP_E11_G1, ID_CIRCULATION_E11_G1_DIGITAL},
    {TEST_PUMP_E41_G6, ID_CIRCULATION_E41_G6_DIGITAL},
    {TEST_PUMP_E41_G7A, ID_CIRCULATION_E41_G7A_DIGITAL},
    {TEST_PUMP_E41_G7B, ID_CIRCULATION_E41_G7B_DIGITAL},
    {TEST_PUMP_E71_G71, ID_CIRCULATION_E71_G71_DIGITAL},
    {TEST_PUMP_E72_G71, ID_CIRCULATION_E72_G71_DIGITAL},
    {TEST_E73_E1_RELAYS, ID_ADDITIONAL_E73_E1_RELAYS},
    {TEST_E73_E2_RELAYS, ID_ADDITIONAL_E73_E2_RELAYS},
    {TEST_E73_E3_RELAYS, ID_ADDITIONAL_E73_E3_RELAYS},
    {TEST_E73_E4_RELAYS, ID_ADDITIONAL_E73_E4_RELAYS},
    {TEST_E73_E1_TRIACS, ID_ADDITIONAL_E73_E1_TRIACS},
    {TEST_E73_E2_TRIACS, ID_ADDITIONAL_E73_E2_TRIACS},
    {TEST_E73_E3_TRIACS, ID_ADDITIONAL_E73_E3_TRIACS},
    {TEST_E73_E4_TRIACS, ID_ADDITIONAL_E73_E4_TRIACS},
    {TEST_HEATER_E71, ID_ADDITIONAL_E71_E1_E1},
    {TEST_HEATER_E41, ID_ADDITIONAL_E41_E1_E1},
    {TEST_COOLING_FAN, ID_HW_COOLING_FAN},
    {TEST_SUMMARY_ALARM, ID_HW_SUMMARY_ALARM},
    {TEST_ADDITIONAL_VALVE_OPEN, ID_HW_ADDITIONAL_VALVE_OPEN, ID_HW_ADDITIONAL_VALVE_CLOSE},
    {TEST_ADDITIONAL_VALVE_CLOSE, ID_HW_ADDITIONAL_VALVE_CLOSE, ID_HW_ADDITIONAL_VALVE_OPEN},
    {TEST_POOL_VALVE_OPEN, ID_HW_POOL_VALVE_OPEN, ID_HW_POOL_VALVE_CLOSE},
    {TEST_POOL_VALVE_CLOSE, ID_HW_POOL_VALVE_CLOSE, ID_HW_POOL_VALVE_OPEN},
    {TEST_CIRCUIT_PUMP_G4, ID_MAN_OP_MIXING_VALVE_G4_GLOBAL, kNone, true},
    {TEST_CIRCUIT_VALVE_OPEN, ID_MAN_OP_MIXING_VALVE_OPEN_GLOBAL, ID_MAN_OP_MIXING_VALVE_CLOSE_GLOBAL, true},
    {TEST_CIRCUIT_VALVE_CLOSE, ID_MAN_OP_MIXING_VALVE_CLOSE_GLOBAL, ID_MAN_OP_MIXING_VALVE_OPEN_GLOBAL, true},
    {TEST_CIRCUIT_PUMP_G2, ID_MAN_OP_MIXING_VALVE_G2_GLOBAL, kNone, true},
    {TEST_CIRCUIT_D_VALVE, ID_MAN_OP_MIXING_VALVE_D_VALVE_GLOBAL, kNone, true},
};

void Run(const ToggleCommand& command)
{
    if (command.cleared != kNone) {
        VARIABLE_Set(command.cleared, 0);
    }
    Toggle(command.toggled);
    if (command.on_circuit_board) {
        if (command.cleared != kNone) {
            MV_VariableChanged(variable.CURRENT_M_VALVE, command.cleared);
        }
        MV_VariableChanged(variable.CURRENT_M_VALVE, command.toggled);
    }
}

// The manual additional heat, whose steps start switched off.
constexpr uint16_t kAdditionalSteps[] = {
    ID_ADDITIONAL_E73_E1_RELAYS, ID_ADDITIONAL_E73_E2_RELAYS, ID_ADDITIONAL_E73_E3_RELAYS, ID_ADDITIONAL_E73_E4_RELAYS,
    ID_ADDITIONAL_E73_E1_TRIACS, ID_ADDITIONAL_E73_E2_TRIACS, ID_ADDITIONAL_E73_E3_TRIACS, ID_ADDITIONAL_E73_E4_TRIACS,
};

// A unit's compressor test and the tests of its pumps while the compressor stands still.
struct UnitTest {
    uint16_t compressor_code, g2_code, g3_code;
    uint16_t compressor, g2, g3;
};

constexpr UnitTest kUnitTests[] = {
    {TEST_COMPRESSOR_E21, TEST_STOPPED_E21_G2, TEST_STOPPED_E21_G3, ID_COMPRESSOR_E21_E1, ID_CIRCULATION_E21_G2_DIGITAL,
     ID_CIRCULATION_E21_G3_DIGITAL},
    {TEST_COMPRESSOR_E22, TEST_STOPPED_E22_G2, TEST_STOPPED_E22_G3, ID_COMPRESSOR_E22_E1, ID_CIRCULATION_E22_G2_DIGITAL,
     ID_CIRCULATION_E22_G3_DIGITAL},
    {TEST_COMPRESSOR_E23, TEST_STOPPED_E23_G2, TEST_STOPPED_E23_G3, ID_COMPRESSOR_E23_E1, ID_CIRCULATION_E23_G2_DIGITAL,
     ID_CIRCULATION_E23_G3_DIGITAL},
    {TEST_COMPRESSOR_E24, TEST_STOPPED_E24_G2, TEST_STOPPED_E24_G3, ID_COMPRESSOR_E24_E1, ID_CIRCULATION_E24_G2_DIGITAL,
     ID_CIRCULATION_E24_G3_DIGITAL},
};

// A compressor switched off takes its pumps with it; a pump is switched only while its
// compressor is off.
bool RunUnitTest(uint16_t code)
{
    for (const UnitTest& unit : kUnitTests) {
        if (code == unit.compressor_code) {
            const bool was_on = Get(unit.compressor) != 0;
            Toggle(unit.compressor);
            if (was_on) {
                VARIABLE_Set(unit.g2, 0);
                VARIABLE_Set(unit.g3, 0);
            }
            return true;
        }
        if (code == unit.g2_code || code == unit.g3_code) {
            if (Get(unit.compressor) == 0) {
                Toggle(code == unit.g2_code ? unit.g2 : unit.g3);
            }
            return true;
        }
    }
    return false;
}

// ---- The circuit the menus show, and confirmations.

struct CircuitCommand {
    uint16_t code;
    uint8_t circuit;
};

constexpr CircuitCommand kCircuits[] = {
    {SELECT_CIRCUIT_E11, 0}, {SELECT_CIRCUIT_E12, 1}, {SELECT_CIRCUIT_E13, 2}, {SELECT_CIRCUIT_E14, 3},
    {SELECT_CIRCUIT_E15, 4}, {SELECT_CIRCUIT_E16, 5}, {SELECT_CIRCUIT_E17, 6}, {SELECT_CIRCUIT_E18, 7},
    {SELECT_CIRCUIT_E31, 8}, {SELECT_CIRCUIT_E32, 9},
};

// An extra circuit's values come from its board: the menus wait for them.
void SelectCircuit(uint8_t circuit)
{
    if (circuit != 0) {
        DISPLAY_PushState(DISPLAY_STATE_RESTART);
    }
    variable.CURRENT_M_VALVE = circuit;
    MV_SelectCircuit(circuit);
}

struct ConfirmationCommand {
    uint16_t code;
    uint8_t object;
};

constexpr ConfirmationCommand kConfirmations[] = {
    {CONFIRM_OBJECT_1, 1}, {CONFIRM_OBJECT_2, 2}, {CONFIRM_OBJECT_3, 3}, {CONFIRM_OBJECT_4, 4}};

template <typename Entry, size_t N>
const Entry* Find(const Entry (&table)[N], uint16_t code)
{
    const auto found = std::find_if(std::begin(table), std::end(table), [code](const Entry& e) { return e.code == code; });
    return found == std::end(table) ? nullptr : found;
}

// ---- Limits of the next edit.

struct Limits {
    int32_t minimum;
    int32_t maximum;
};
using LimitsRule = std::optional<Limits> (*)();

std::optional<Limits> Range(int32_t minimum, int32_t maximum) { return Limits{minimum, maximum}; }

bool InRealEstate() { return CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE); }

// Tenths of a degree: the highest a unit's T8 may be set to below its maximum.
constexpr uint16_t kT8MaxTemp[] = {ID_COMPRESSOR_E21_T8_MAX_TEMP, ID_COMPRESSOR_E22_T8_MAX_TEMP,
                                   ID_COMPRESSOR_E23_T8_MAX_TEMP, ID_COMPRESSOR_E24_T8_MAX_TEMP};
constexpr uint16_t kDiffMin[] = {ID_HEATING_E21_DIFF_MIN, ID_HEATING_E22_DIFF_MIN, ID_HEATING_E23_DIFF_MIN,
                                 ID_HEATING_E24_DIFF_MIN};
constexpr uint16_t kDiffMax[] = {ID_HEATING_E21_DIFF_MAX, ID_HEATING_E22_DIFF_MAX, ID_HEATING_E23_DIFF_MAX,
                                 ID_HEATING_E24_DIFF_MAX};
constexpr uint16_t kCompressorType[] = {ID_COMPRESSOR_E21_TYPE, ID_COMPRESSOR_E22_TYPE, ID_COMPRESSOR_E23_TYPE,
                                        ID_COMPRESSOR_E24_TYPE};

// Below E21's T8 maximum, and 64.0 °C at most once that maximum reaches 65.1 °C.
std::optional<Limits> BelowE21T8Max(bool capped)
{
    const int32_t t8_max = variable.COMPRESSOR_E21_T8_MAX_TEMP;
    return Range(200, capped && t8_max >= 651 ? 640 : t8_max - 10);
}

// Real-estate configurations cap the stop temperatures.
std::optional<Limits> E21StopLimits() { return BelowE21T8Max(InRealEstate()); }

template <int Unit>
std::optional<Limits> BelowT8MaxAt80()
{
    const int32_t t8_max = Get(kT8MaxTemp[Unit]);
    return Range(200, t8_max >= 810 ? 800 : t8_max - 10);
}

template <int Unit>
std::optional<Limits> DiffMaxLimits()
{
    return Range(Get(kDiffMin[Unit]), 300);
}

template <int Unit>
std::optional<Limits> DiffMinLimits()
{
    return Range(20, Get(kDiffMax[Unit]));
}

// On air/water the compressor type narrows the range: types 2 to 4 -10 .. 20, other types none.
template <int Unit>
std::optional<Limits> ByCompressorType()
{
    const int32_t type = Get(kCompressorType[Unit]);
    if (!CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER) || type == 1) {
        return Range(-20, 20);
    }
    if (type >= 2 && type <= 4) {
        return Range(-10, 20);
    }
    return std::nullopt;
}

struct LimitsCommand {
    uint16_t code;
    LimitsRule rule;
};

constexpr LimitsCommand kLimits[] = {
    {LIMITS_E21_T8_STOP_A, E21StopLimits},
    {LIMITS_E21_T8_STOP_B, E21StopLimits},
    {LIMITS_E21_T8_STOP_MAX, [] { return BelowE21T8Max(true); }},
    {LIMITS_E21_T8_BELOW_MAX, BelowT8MaxAt80<0>},
    {LIMITS_E22_T8_BELOW_MAX, BelowT8MaxAt80<1>},
    {LIMITS_E23_T8_BELOW_MAX, BelowT8MaxAt80<2>},
    {LIMITS_E24_T8_BELOW_MAX, BelowT8MaxAt80<3>},
    {LIMITS_MIN_FREQUENCY, [] { return Range(20, variable.COMPRESSOR_MAX_FREQUENCY - 4); }},
    {LIMITS_MAX_FREQUENCY,
     [] {
         const int32_t maximum = variable.ACCESS_LEVEL == kFactoryLevel ? variable.COMPRESSOR_MAX_FREQUENCY_DEV
                                                                        : variable.COMPRESSOR_MAX_FREQUENCY;
         return Range(variable.COMPRESSOR_MIN_FREQUENCY, maximum);
     }},
    {LIMITS_MAX_FREQUENCY_DEV, [] { return Range(variable.COMPRESSOR_MAX_FREQUENCY, 120); }},
    {LIMITS_FREQUENCY_BELOW_DEV,
     [] {
         const int32_t dev = variable.COMPRESSOR_MAX_FREQUENCY_DEV;
         const int32_t minimum = variable.ACCESS_LEVEL == kServiceLevel ? std::min<int32_t>(dev, 60)
                                                                        : variable.COMPRESSOR_MIN_FREQUENCY + 4;
         return Range(minimum, dev);
     }},
    {LIMITS_ABOVE_FREEZEGUARD, [] { return Range(variable.FREEZEGUARD_START_TEMP + 50, 500); }},
    {LIMITS_XDHW_DURATION, [] { return Range(0, variable.XDHW_WEEKPROGRAM_MAX_TIME - 10); }},
    {LIMITS_HEATING_E21_DIFF_MAX, DiffMaxLimits<0>},
    {LIMITS_HEATING_E22_DIFF_MAX, DiffMaxLimits<1>},
    {LIMITS_HEATING_E23_DIFF_MAX, DiffMaxLimits<2>},
    {LIMITS_HEATING_E24_DIFF_MAX, DiffMaxLimits<3>},
    {LIMITS_HEATING_E21_DIFF_MIN, DiffMinLimits<0>},
    {LIMITS_HEATING_E22_DIFF_MIN, DiffMinLimits<1>},
    {LIMITS_HEATING_E23_DIFF_MIN, DiffMinLimits<2>},
    {LIMITS_HEATING_E24_DIFF_MIN, DiffMinLimits<3>},
    {LIMITS_DHW_SETPOINT,
     [] {
         const int32_t top = variable.DHW_E21_T3_START_MAX_TEMP + variable.DHW_CALCULATED_SETPOINT_TEMP_OFFSET;
         return Range(top - 200, top);
     }},
    {LIMITS_ADDITIONAL_POWER, [] { return Range(0, variable.ADDITIONAL_TOTAL_POWER_PER_UNIT); }},
    {LIMITS_SCREED_DRYING_STEP,
     [] { return Range(1, variable.SCREED_DRYING_PROGRAM_STEP_COUNT); }},
    {LIMITS_CHOICE_BY_BRAND, [] { return Range(0, BRAND_Is(BRAND_HALVORN) ? 6 : 2); }},
    {LIMITS_COMPRESSOR_COUNT, [] { return Range(0, variable.COMPRESSORS_CONNECTED_COUNT); }},
    {LIMITS_COOLING_CHOICE,
     [] { return Range(0, variable.IOB2741_MAIN_COOLING_CONNECTED != 0 ? 3 : 1); }},
    {LIMITS_0_TO_2, [] { return Range(0, 2); }},
    {LIMITS_YES_ONLY, [] { return Range(1, 1); }},
    {LIMITS_PERCENT, [] { return Range(0, 100); }},
    {LIMITS_TM1_MIN_VOLTAGE, [] { return Range(0, variable.E1x_TM_TM1_MAX_VOLTAGE_GLOBAL); }},
    {LIMITS_TM1_MAX_VOLTAGE, [] { return Range(variable.E1x_TM_TM1_MIN_VOLTAGE_GLOBAL, 10); }},
    {LIMITS_E21_BY_COMPRESSOR_TYPE, ByCompressorType<0>},
    {LIMITS_E22_BY_COMPRESSOR_TYPE, ByCompressorType<1>},
    {LIMITS_E23_BY_COMPRESSOR_TYPE, ByCompressorType<2>},
    {LIMITS_E24_BY_COMPRESSOR_TYPE, ByCompressorType<3>},
};

// A heating circuit's curve settings: those of the circuit the menus show (the display variables
// of the extra circuits), or those of the controller's own circuit.
struct CurveSettings {
    uint16_t maximum, minimum, warm_end, cold_end, system_type;
};

constexpr CurveSettings kCurves[] = {
    {ID_HEATING_CURVE_MAX_GLOBAL, ID_HEATING_CURVE_MIN_GLOBAL, ID_HEATING_CURVE_LEFT_Y_GLOBAL,
     ID_HEATING_CURVE_RIGHT_Y_GLOBAL, ID_HEATING_SYSTEM_TYPE_GLOBAL},
    {ID_HEATING_CURVE_MAX_LOCAL, ID_HEATING_CURVE_MIN_LOCAL, ID_HEATING_CURVE_LEFT_Y_LOCAL,
     ID_HEATING_CURVE_RIGHT_Y_LOCAL, ID_HEATING_SYSTEM_TYPE_LOCAL},
};

// The settings of the curve the edited variable belongs to; the shown circuit's for any other.
const CurveSettings& CurveOf(uint16_t edited)
{
    for (const CurveSettings& curve : kCurves) {
        if (edited == curve.maximum || edited == curve.minimum || edited == curve.warm_end ||
            edited == curve.cold_end) {
            return curve;
        }
    }
    return kCurves[0];
}

// The variable's own limits.
Limits Own(uint16_t id)
{
    Limits own{0, 0};
    SYSVAR_GetLimits(id, &own.minimum, &own.maximum);
    return own;
}

// The curve keeps within its limits both ways: the cold end between the warm end and the
// maximum flow temperature, so the maximum stays at or above the cold end and the warm end at or
// below it; underfloor heating takes at most 45.0 °C.
using CurveRule = Limits (*)(const CurveSettings& curve);

struct CurveLimitsCommand {
    uint16_t code;
    CurveRule rule;
};

constexpr CurveLimitsCommand kCurveLimits[] = {
    {LIMITS_HEATING_CURVE_MAX,
     [](const CurveSettings& c) {
         return Limits{std::max(Get(c.minimum), Get(c.cold_end)), Get(c.system_type) != 0 ? 450 : 1000};
     }},
    {LIMITS_HEATING_CURVE_MIN, [](const CurveSettings& c) { return Limits{100, Get(c.maximum)}; }},
    {LIMITS_HEATING_CURVE_POINT, [](const CurveSettings& c) { return Limits{Get(c.warm_end), Get(c.maximum)}; }},
    {LIMITS_HEATING_CURVE_WARM_END, [](const CurveSettings& c) { return Limits{Own(c.warm_end).minimum, Get(c.cold_end)}; }},
};

// The hot-water temperatures: from 20.0 °C up to the smaller of two settings, each less an
// offset; real-estate configurations have pairs of their own.
struct Bound {
    uint16_t id;
    int16_t offset;
};
struct HotWaterLimits {
    uint16_t code;
    uint16_t limited;                             // the temperature the code limits
    Bound first, second;                          // the pair of the other configurations
    Bound real_estate_first, real_estate_second;  // the pair of configurations 7..10
    bool real_estate_unit = false;                // of unit 3 or 4, which only real-estate plants have
};

constexpr HotWaterLimits HotWater(uint16_t code, uint16_t limited, Bound first, Bound second)
{
    return {code, limited, first, second, first, second};
}

constexpr HotWaterLimits RealEstateUnit(uint16_t code, uint16_t limited, Bound first, Bound second)
{
    return {code, limited, first, second, first, second, true};
}

constexpr HotWaterLimits kHotWaterLimits[] = {
    {LIMITS_E22_T8_ECONOMY_STOP, ID_DHW_E22_T8_ECONOMY_STOP_TEMP, {ID_COMPRESSOR_E22_T8_MAX_TEMP, -10},
     {ID_DHW_E21_T8_ECONOMY_STOP_TEMP, -100}, {ID_COMPRESSOR_E22_T8_MAX_TEMP, -10},
     {ID_DHW_E21_T8_ECONOMY_STOP_TEMP, -50}},
    {LIMITS_E22_T8_COMFORT_STOP, ID_DHW_E22_T8_COMFORT_STOP_TEMP, {ID_COMPRESSOR_E22_T8_MAX_TEMP, -10},
     {ID_DHW_E21_T8_COMFORT_STOP_TEMP, -100}, {ID_COMPRESSOR_E22_T8_MAX_TEMP, -10},
     {ID_DHW_E21_T8_COMFORT_STOP_TEMP, -50}},
    {LIMITS_E22_T8_STOP_MAX, ID_DHW_E22_T8_STOP_MAX_TEMP, {ID_COMPRESSOR_E22_T8_MAX_TEMP, -10},
     {ID_DHW_E21_T8_STOP_MAX_TEMP, -100}, {ID_COMPRESSOR_E22_T8_MAX_TEMP, -10}, {ID_DHW_E21_T8_STOP_MAX_TEMP, -50}},
    {LIMITS_T3_ECONOMY_START, ID_DHW_E22_T3_ECONOMY_START_TEMP, {ID_DHW_E22_T8_ECONOMY_STOP_TEMP, -10},
     {ID_DHW_E21_T3_ECONOMY_START_TEMP, -50}, {ID_DHW_E21_T3_ECONOMY_START_TEMP, -50},
     {ID_COMPRESSOR_E22_T8_MAX_TEMP, -10}},
    {LIMITS_T3_COMFORT_START, ID_DHW_E22_T3_COMFORT_START_TEMP, {ID_DHW_E22_T8_COMFORT_STOP_TEMP, -10},
     {ID_DHW_E21_T3_COMFORT_START_TEMP, -50}, {ID_DHW_E21_T3_COMFORT_START_TEMP, -50},
     {ID_COMPRESSOR_E22_T8_MAX_TEMP, -10}},
    HotWater(LIMITS_T3_START_MAX, ID_DHW_E22_T3_START_MAX_TEMP, {ID_DHW_E22_T8_STOP_MAX_TEMP, -10},
             {ID_DHW_E21_T3_START_MAX_TEMP, -50}),
    RealEstateUnit(LIMITS_E23_T3_ECONOMY_START, ID_DHW_E23_T3_ECONOMY_START_TEMP,
                   {ID_DHW_E21_T3_ECONOMY_START_TEMP, -10}, {ID_COMPRESSOR_E23_T8_MAX_TEMP, -10}),
    RealEstateUnit(LIMITS_E23_T3_COMFORT_START, ID_DHW_E23_T3_COMFORT_START_TEMP,
                   {ID_DHW_E21_T3_COMFORT_START_TEMP, -10}, {ID_COMPRESSOR_E23_T8_MAX_TEMP, -10}),
    RealEstateUnit(LIMITS_E23_T3_START_MAX, ID_DHW_E23_T3_START_MAX_TEMP,
                   {ID_DHW_E21_T3_START_MAX_TEMP, -10}, {ID_COMPRESSOR_E23_T8_MAX_TEMP, -10}),
    RealEstateUnit(LIMITS_E24_T3_ECONOMY_START, ID_DHW_E24_T3_ECONOMY_START_TEMP,
                   {ID_DHW_E22_T3_ECONOMY_START_TEMP, -10}, {ID_COMPRESSOR_E24_T8_MAX_TEMP, -10}),
    RealEstateUnit(LIMITS_E24_T3_COMFORT_START, ID_DHW_E24_T3_COMFORT_START_TEMP,
                   {ID_DHW_E22_T3_COMFORT_START_TEMP, -10}, {ID_COMPRESSOR_E24_T8_MAX_TEMP, -10}),
    RealEstateUnit(LIMITS_E24_T3_START_MAX, ID_DHW_E24_T3_START_MAX_TEMP,
                   {ID_DHW_E22_T3_START_MAX_TEMP, -10}, {ID_COMPRESSOR_E24_T8_MAX_TEMP, -10}),
    RealEstateUnit(LIMITS_E23_T8_ECONOMY_STOP, ID_DHW_E23_T8_ECONOMY_STOP_TEMP,
                   {ID_COMPRESSOR_E23_T8_MAX_TEMP, -10}, {ID_DHW_E21_T8_ECONOMY_STOP_TEMP, 0}),
    RealEstateUnit(LIMITS_E23_T8_COMFORT_STOP, ID_DHW_E23_T8_COMFORT_STOP_TEMP,
                   {ID_COMPRESSOR_E23_T8_MAX_TEMP, -10}, {ID_DHW_E21_T8_COMFORT_STOP_TEMP, 0}),
    RealEstateUnit(LIMITS_E23_T8_STOP_MAX, ID_DHW_E23_T8_STOP_MAX_TEMP,
                   {ID_COMPRESSOR_E23_T8_MAX_TEMP, -10}, {ID_DHW_E21_T8_STOP_MAX_TEMP, 0}),
    RealEstateUnit(LIMITS_E24_T8_ECONOMY_STOP, ID_DHW_E24_T8_ECONOMY_STOP_TEMP,
                   {ID_COMPRESSOR_E24_T8_MAX_TEMP, -10}, {ID_DHW_E22_T8_ECONOMY_STOP_TEMP, 0}),
    RealEstateUnit(LIMITS_E24_T8_COMFORT_STOP, ID_DHW_E24_T8_COMFORT_STOP_TEMP,
                   {ID_COMPRESSOR_E24_T8_MAX_TEMP, -10}, {ID_DHW_E22_T8_COMFORT_STOP_TEMP, 0}),
    RealEstateUnit(LIMITS_E24_T8_STOP_MAX, ID_DHW_E24_T8_STOP_MAX_TEMP,
                   {ID_COMPRESSOR_E24_T8_MAX_TEMP, -10}, {ID_DHW_E22_T8_STOP_MAX_TEMP, 0}),
};

constexpr int32_t kHotWaterMinimum = 200;

int32_t ValueOf(const Bound& bound) { return Get(bound.id) + bound.offset; }

// The pair of bounds a hot-water command takes in the configuration.
std::pair<Bound, Bound> BoundsOf(const HotWaterLimits& command)
{
    return InRealEstate() ? std::pair{command.real_estate_first, command.real_estate_second}
                          : std::pair{command.first, command.second};
}

Limits HotWaterRange(const HotWaterLimits& command)
{
    const auto [first, second] = BoundsOf(command);
    return {kHotWaterMinimum, std::min(ValueOf(first), ValueOf(second))};
}

// ---- Pairs kept whole from both rows.

// Settings in order: the lower side (one setting, or two summed) and the margin together at most
// the upper side. A limits command limits one setting of a pair by the other; these orders give
// the other's edit the limits that keep the pair whole from its row as well.
struct Side {
    uint16_t id;
    uint16_t plus = kNone;  // a second setting summed with the first

    int32_t Value() const { return Get(id) + (plus == kNone ? 0 : Get(plus)); }
    bool Holds(uint16_t setting) const { return setting != kNone && (id == setting || plus == setting); }
};

struct Order {
    Side lower;
    int32_t margin;
    Side upper;
    bool (*applies)() = nullptr;  // always when none
};

bool BelowServiceLevel() { return variable.ACCESS_LEVEL != kServiceLevel; }

constexpr Order kOrders[] = {
    {{ID_COMPRESSOR_MIN_FREQUENCY}, 4, {ID_COMPRESSOR_MAX_FREQUENCY}},
    {{ID_COMPRESSOR_MIN_FREQUENCY}, 4, {ID_COMPRESSOR_STARTUP_FREQUENCY}, BelowServiceLevel},
    {{ID_COMPRESSOR_STARTUP_FREQUENCY}, 0, {ID_COMPRESSOR_MAX_FREQUENCY_DEV}},
    {{ID_FREEZEGUARD_START_TEMP}, 50, {ID_FREEZEGUARD_STOP_TEMP}},
    {{ID_ADDITIONAL_EFFECT_LIMITATION_COMPRESSOR}, 0, {ID_ADDITIONAL_TOTAL_POWER_PER_UNIT}},
    {{ID_ADDITIONAL_EFFECT_LIMITATION_NO_COMPRESSOR}, 0, {ID_ADDITIONAL_TOTAL_POWER_PER_UNIT}},
    {{ID_ADDITIONAL_EFFECT_LIMITATION_DHW}, 0, {ID_ADDITIONAL_TOTAL_POWER_PER_UNIT}},
    {{ID_DHW_E21_T8_ECONOMY_STOP_TEMP}, 10, {ID_COMPRESSOR_E21_T8_MAX_TEMP}},
    {{ID_DHW_E21_T8_COMFORT_STOP_TEMP}, 10, {ID_COMPRESSOR_E21_T8_MAX_TEMP}},
    {{ID_DHW_E21_T8_STOP_MAX_TEMP}, 10, {ID_COMPRESSOR_E21_T8_MAX_TEMP}},
    {{ID_DHW_E21_T9_STOP_TEMP}, 10, {ID_COMPRESSOR_E21_T8_MAX_TEMP}},
    {{ID_DHW_E22_T9_STOP_TEMP}, 10, {ID_COMPRESSOR_E22_T8_MAX_TEMP}},
    {{ID_DHW_E23_T9_STOP_TEMP}, 10, {ID_COMPRESSOR_E23_T8_MAX_TEMP}},
    {{ID_DHW_E24_T9_STOP_TEMP}, 10, {ID_COMPRESSOR_E24_T8_MAX_TEMP}},
    {{ID_DHW_CALCULATED_SETPOINT_TEMP}, 0, {ID_DHW_E21_T3_START_MAX_TEMP, ID_DHW_CALCULATED_SETPOINT_TEMP_OFFSET}},
    {{ID_DHW_E21_T3_START_MAX_TEMP, ID_DHW_CALCULATED_SETPOINT_TEMP_OFFSET}, -200, {ID_DHW_CALCULATED_SETPOINT_TEMP}},
};

// The setting's share of the order: what the upper side leaves it, or what the lower side needs.
// A pair another writer left crossed is mended by the edit.
void KeepOrder(const Order& order, uint16_t edited, Limits& limits)
{
    if (order.applies != nullptr && !order.applies()) {
        return;
    }
    if (order.lower.Holds(edited)) {
        const int32_t beside = order.lower.Value() - Get(edited);
        limits.maximum = std::min(limits.maximum, order.upper.Value() - order.margin - beside);
    }
    if (order.upper.Holds(edited)) {
        const int32_t beside = order.upper.Value() - Get(edited);
        limits.minimum = std::max(limits.minimum, order.lower.Value() + order.margin - beside);
    }
}

// The limits narrowed so that every pair the setting is in stays whole: the orders above, and
// each hot-water temperature at most its bounds in the configuration.
Limits KeepingPairs(Limits limits, uint16_t edited)
{
    for (const Order& order : kOrders) {
        KeepOrder(order, edited, limits);
    }
    for (const HotWaterLimits& command : kHotWaterLimits) {
        if (command.real_estate_unit && !InRealEstate()) {
            continue;  // units 3 and 4 are a real-estate plant's; elsewhere their settings lie unused
        }
        const auto [first, second] = BoundsOf(command);
        for (const Bound& bound : {first, second}) {
            KeepOrder({{command.limited}, -bound.offset, {bound.id}}, edited, limits);
        }
    }
    return limits;
}

// The limits of a command's rule for the edited variable, as the settings stand now; none for a
// code without a rule, or a rule that sets none.
std::optional<Limits> CommandLimits(uint16_t code, uint16_t edited)
{
    if (code == LIMITS_KEEPING_PAIRS) {  // the variable's own, once the edit has one
        return edited == SETVARIABLE_UI_NONE ? std::nullopt : std::optional{Own(edited)};
    }
    if (const LimitsCommand* limits = Find(kLimits, code)) {
        return limits->rule();
    }
    if (const CurveLimitsCommand* curve = Find(kCurveLimits, code)) {
        return curve->rule(CurveOf(edited));
    }
    if (const HotWaterLimits* hot_water = Find(kHotWaterLimits, code)) {
        return HotWaterRange(*hot_water);
    }
    return std::nullopt;
}

// The command's limits for the edit, kept so that no pair of settings is left crossed.
std::optional<Limits> LimitsOf(uint16_t code, uint16_t edited)
{
    const std::optional<Limits> limits = CommandLimits(code, edited);
    return limits ? std::optional{KeepingPairs(*limits, edited)} : std::nullopt;
}

bool IsLimitsCommand(uint16_t code)
{
    return code == LIMITS_KEEPING_PAIRS || Find(kLimits, code) != nullptr || Find(kCurveLimits, code) != nullptr ||
           Find(kHotWaterLimits, code) != nullptr;
}

// ---- Steps of the next edit.

constexpr int32_t kAnyValue = -65356;  // a step table's threshold that every value reaches

template <int16_t Step>
constexpr SetVariableStep kFixedStep[] = {{kAnyValue, Step}};

constexpr SetVariableStep kGrowingSteps[] = {{0, 1}, {100, 10}, {500, 50}, {1000, 100}};
constexpr SetVariableStep kCoarseThenFine[] = {{0, 200}, {200, 5}};
constexpr SetVariableStep kHundredThenOne[] = {{0, 100}, {100, 1}};

// A command and the table it hands the next edit.
template <typename Table>
struct TableCommand {
    uint16_t code;
    Table table;
};
using StepCommand = TableCommand<SetVariableStepTable>;
using ValueTextCommand = TableCommand<SetVariableValueTexts>;

// A table of the set-variable screen: its entries and their count.
template <typename Table, typename Entry, size_t N>
constexpr Table Counted(const Entry (&entries)[N])
{
    return {static_cast<uint8_t>(N), entries};
}

template <size_t N>
constexpr SetVariableStepTable Steps(const SetVariableStep (&entries)[N])
{
    return Counted<SetVariableStepTable>(entries);
}

template <size_t N>
constexpr SetVariableValueTexts Texts(const SetVariableValueText (&entries)[N])
{
    return Counted<SetVariableValueTexts>(entries);
}

constexpr StepCommand kSteps[] = {
    {STEPS_10, Steps(kFixedStep<10>)},         {STEPS_100, Steps(kFixedStep<100>)},
    {STEPS_5, Steps(kFixedStep<5>)},           {STEPS_170, Steps(kFixedStep<170>)},
    {STEPS_50, Steps(kFixedStep<50>)},         {STEPS_15, Steps(kFixedStep<15>)},
    {STEPS_25, Steps(kFixedStep<25>)},         {STEPS_GROWING, Steps(kGrowingSteps)},
    {STEPS_200_THEN_5, Steps(kCoarseThenFine)}, {STEPS_100_THEN_1, Steps(kHundredThenOne)},
};

// Steps of 2 from any value: the cooling room sensor without an acknowledged T5 skips E11.TT.
constexpr SetVariableStepTable kEveryOther = Steps(kFixedStep<2>);

// ---- Edits confined to a set of values: limits from the first to the last, and a step from
// each value to the next.

template <size_t N>
constexpr std::array<SetVariableStep, N - 1> StepsThrough(const uint8_t (&codes)[N])
{
    std::array<SetVariableStep, N - 1> steps{};
    for (size_t i = 0; i + 1 < N; ++i) {
        steps[i] = {codes[i], static_cast<int16_t>(codes[i + 1] - codes[i])};
    }
    return steps;
}

// The brands a controller runs with: without one (0) it stops at its next power-up.
constexpr uint8_t kRunningBrands[] = {BRAND_MORVANE, BRAND_HALVORN, BRAND_QZO};

constexpr auto kConfigurationSteps = StepsThrough(CONFIGURATION_CODES);
constexpr auto kBrandSteps = StepsThrough(kRunningBrands);

// A week program's day window: the stop byte low, the start byte high, each in half hours 0..48;
// bit 6 of the start byte is the state inside the window. A window whose stop is not after its
// start never holds the time, so only windows whose stop is after their start are offered: the
// stop steps by half hours from the half hour after the start up to 24:00, then on to the next
// start half hour, past the last start (23:30) to the first with the state.
constexpr int32_t kHalfHoursPerDay = 48;
constexpr int32_t kWindowState = 0x40;
constexpr int32_t kWindowStarts = 2 * kHalfHoursPerDay;

// The start byte of the n-th start, those without the state first.
constexpr int32_t WindowStart(int32_t n) { return n < kHalfHoursPerDay ? n : kWindowState + n - kHalfHoursPerDay; }

// The first and the last window of the n-th start: stop a half hour after it, and stop 24:00.
constexpr int32_t FirstWindow(int32_t n) { return WindowStart(n) << 8 | ((WindowStart(n) & ~kWindowState) + 1); }
constexpr int32_t LastWindow(int32_t n) { return WindowStart(n) << 8 | kHalfHoursPerDay; }

constexpr std::array<SetVariableStep, 2 * kWindowStarts> DayWindowSteps()
{
    std::array<SetVariableStep, 2 * kWindowStarts> steps{};
    for (int32_t n = 0; n < kWindowStarts; ++n) {
        const int32_t next = n + 1 < kWindowStarts ? FirstWindow(n + 1) : LastWindow(n) + 1;
        steps[2 * n] = {FirstWindow(n), 1};
        steps[2 * n + 1] = {LastWindow(n), static_cast<int16_t>(next - LastWindow(n))};
    }
    return steps;
}

constexpr auto kDayWindowSteps = DayWindowSteps();
static_assert(kDayWindowSteps.size() <= UINT8_MAX, "a step table counts its entries in a byte");

struct ConfinedEdit {
    uint16_t code;
    SetVariableStepTable steps;
    Limits range;
};

template <size_t N>
constexpr SetVariableStepTable Steps(const std::array<SetVariableStep, N>& entries)
{
    return {static_cast<uint8_t>(N), entries.data()};
}

constexpr ConfinedEdit kConfinedEdits[] = {
    {CODES_CONFIGURATION, Steps(kConfigurationSteps), {0, CONFIGURATION_NONE}},
    {CODES_BRAND, Steps(kBrandSteps), {BRAND_MORVANE, BRAND_QZO}},
    {STEPS_DAY_WINDOW, Steps(kDayWindowSteps), {FirstWindow(0), LastWindow(kWindowStarts - 1)}},
};

void Confine(const ConfinedEdit& edit)
{
    SETVARIABLE_UI_SetLimits(edit.range.minimum, edit.range.maximum);
    SETVARIABLE_UI_SetStepTable(&edit.steps);
}

// ---- Value texts of the next edit.

constexpr SetVariableValueText kRoomPrograms[] = {{0, TXT_PROGRAM_HP_OPTIMIZED}, {1, TXT_PROGRAM_1},
    {2, TXT_PROGRAM_2}, {3, TXT_PROGRAM_FAMILY}, {4, TXT_PROGRAM_MORNING}, {5, TXT_PROGRAM_EVENING},
    {6, TXT_PROGRAM_SENIORS}};
constexpr SetVariableValueText kDays[] = {{0, TXT_NONE}, {1, TXT_MONDAY}, {2, TXT_TUESDAY}, {3, TXT_WEDNESDAY},
    {4, TXT_THURSDAY}, {5, TXT_FRIDAY}, {6, TXT_SATURDAY}, {7, TXT_SUNDAY}, {8, TXT_ALL}};
constexpr SetVariableValueText kCoolingRoomSensors[] = {{0, TXT_NONE}, {1, TXT_SENSOR_E11_TT}, {2, TXT_SENSOR_E31_TT}};
constexpr SetVariableValueText kRoomProgramModes[] = {{0, TXT_AUTOMATIC}, {1, TXT_NORMAL}, {2, TXT_EXCEPTION},
    {3, TXT_HEATING_OFF}};
constexpr SetVariableValueText kOffAtZero[] = {{0, TXT_OFF}};
constexpr SetVariableValueText kCircuitModes[] = {{0, TXT_OFF}, {1, TXT_HEATING}, {2, TXT_HEATING_COOLING},
    {3, TXT_COOLING}};
constexpr SetVariableValueText kPoolModes[] = {{0, TXT_NEVER}, {1, TXT_WITH_HEATING}, {2, TXT_ALWAYS}};
// Brand 4 offers the preset programs 3..6 as well; like every program but 1 and 2 they leave the
// hot water free of a time program.
constexpr SetVariableValueText kHotWaterPrograms[] = {{0, TXT_ALWAYS_HOT_WATER}, {1, TXT_PROGRAM_1},
    {2, TXT_PROGRAM_2}, {3, TXT_PROGRAM_FAMILY}, {4, TXT_PROGRAM_MORNING}, {5, TXT_PROGRAM_EVENING},
    {6, TXT_PROGRAM_SENIORS}};
constexpr SetVariableValueText kNoAtZero[] = {{0, TXT_NO}};
constexpr SetVariableValueText kCoolingFlowSensors[] = {{0, TXT_SENSOR_E31_T31}, {1, TXT_SENSOR_E11_T1}};
constexpr SetVariableValueText kHeatingSeasonModes[] = {{0, TXT_ON}, {1, TXT_AUTOMATIC}, {2, TXT_OFF}};
constexpr SetVariableValueText kHotWaterProgramModes[] = {{0, TXT_AUTOMATIC}, {1, TXT_ALWAYS_ON},
    {2, TXT_ALWAYS_OFF}};
constexpr SetVariableValueText kNoYesBoth[] = {{0, TXT_NO}, {1, TXT_YES}, {2, TXT_YES_NO}};
constexpr SetVariableValueText kScreedHeatSources[] = {{0, TXT_BOTH}, {1, TXT_COMPRESSOR}, {2, TXT_ADDITIONAL_HEAT}};
constexpr SetVariableValueText kValveOutputs[] = {{0, TXT_VALVE_OPEN_CLOSE}, {1, TXT_VALVE_0_10V}};
// Each configuration by a name of its own: the real-estate plants apart from the single-unit
// plants whose list entries stand for them.
constexpr SetVariableValueText kConfigurations[] = {{CONFIGURATION_LW_INVERTER, TXT_CONFIGURATION_LW_INVERTER},
    {CONFIGURATION_LW_ELECTRIC, TXT_CONFIGURATION_LW_ELECTRIC_HEAT},
    {CONFIGURATION_LW_EXTERNAL, TXT_CONFIGURATION_LW_MIXED_HEAT},
    {CONFIGURATION_LW_FIXED_TEMP, TXT_CONFIGURATION_LW_FIXED_TEMPERATURE},
    {CONFIGURATION_AW_ELECTRIC, TXT_CONFIGURATION_AW_ELECTRIC_HEAT},
    {CONFIGURATION_AW_EXTERNAL, TXT_CONFIGURATION_AW_MIXED_HEAT},
    {CONFIGURATION_AW_FIXED_TEMP, TXT_CONFIGURATION_AW_FIXED_TEMPERATURE},
    {CONFIGURATION_LW_REALESTATE_ELECTRIC, TXT_CONFIGURATION_LW_REALESTATE_ELECTRIC_HEAT},
    {CONFIGURATION_LW_REALESTATE_EXTERNAL, TXT_CONFIGURATION_LW_REALESTATE_MIXED_HEAT},
    {CONFIGURATION_AW_REALESTATE_ELECTRIC, TXT_CONFIGURATION_AW_REALESTATE_ELECTRIC_HEAT},
    {CONFIGURATION_AW_REALESTATE_EXTERNAL, TXT_CONFIGURATION_AW_REALESTATE_MIXED_HEAT}, {CONFIGURATION_NONE, TXT_NONE}};
constexpr SetVariableValueText kWeekIntervals[] = {{1, TXT_EVERY_WEEK}, {2, TXT_EVERY_2ND_WEEK},
    {3, TXT_EVERY_3RD_WEEK}, {4, TXT_EVERY_4TH_WEEK}};
constexpr SetVariableValueText kOffOn[] = {{0, TXT_OFF}, {1, TXT_ON}};
constexpr SetVariableValueText kBivalenceModes[] = {{0, TXT_BIVALENT_ALTERNATIVE}, {1, TXT_BIVALENT_PARALLEL},
    {2, TXT_MONOVALENT}, {3, TXT_MONOENERGETIC}};

constexpr ValueTextCommand kValueTexts[] = {
    {TEXTS_ROOM_PROGRAMS, Texts(kRoomPrograms)},
    {TEXTS_DAYS, Texts(kDays)},
    {TEXTS_COOLING_ROOM_SENSOR, Texts(kCoolingRoomSensors)},
    {TEXTS_ROOM_PROGRAM_MODES, Texts(kRoomProgramModes)},
    {TEXTS_OFF_AT_0, Texts(kOffAtZero)},
    {TEXTS_CIRCUIT_MODES, Texts(kCircuitModes)},
    {TEXTS_POOL_MODES, Texts(kPoolModes)},
    {TEXTS_DHW_PROGRAMS, Texts(kHotWaterPrograms)},
    {TEXTS_NO_AT_0, Texts(kNoAtZero)},
    {TEXTS_COOLING_FLOW_SENSOR, Texts(kCoolingFlowSensors)},
    {TEXTS_HEATING_SEASON_MODES, Texts(kHeatingSeasonModes)},
    {TEXTS_DHW_PROGRAM_MODES, Texts(kHotWaterProgramModes)},
    {TEXTS_NO_YES_BOTH, Texts(kNoYesBoth)},
    {TEXTS_SCREED_HEAT_SOURCES, Texts(kScreedHeatSources)},
    {TEXTS_VALVE_OUTPUTS, Texts(kValveOutputs)},
    {TEXTS_CONFIGURATIONS, Texts(kConfigurations)},
    {TEXTS_BIVALENCE_MODES, Texts(kBivalenceModes)},
    {TEXTS_WEEK_INTERVALS, Texts(kWeekIntervals)},
    {TEXTS_OFF_ON, Texts(kOffOn)},
};

// The cooling room sensor: without a usable room temperature only the sensors acknowledged can
// be chosen; without an acknowledged E11 T5 its choice is skipped.
void LimitCoolingRoomSensor()
{
    const int32_t room = variable.MV_T5_ACTUAL_PRI_COOLING;
    const bool acknowledged = variable.SENSORS_E11_T5_ACKNOWLEDGED != 0;
    if (room > 700 || room < -10) {
        SETVARIABLE_UI_SetLimits(0, acknowledged ? 1 : 0);
    } else if (!acknowledged) {
        SETVARIABLE_UI_SetStepTable(&kEveryOther);
    }
}

// ---- Edits and single commands.

constexpr uint16_t kRunningTimes[] = {ID_ADDITIONAL_VALVE_RUNNING_TIME, ID_MIXING_VALVE_RUNNING_TIME_GLOBAL,
                                      ID_POOL_VALVE_RUNNING_TIME};

// A valve running time is edited as minutes and seconds; any other variable on the set-variable
// screen, captioned with the row under the cursor.
void Edit(uint16_t id)
{
    if (std::find(std::begin(kRunningTimes), std::end(kRunningTimes), id) != std::end(kRunningTimes)) {
        UI_SetRunningTimeVariable(id);
        DISPLAY_PushState(DISPLAY_STATE_RUNNING_TIME);
        return;
    }
    SETVARIABLE_UI_SetCaption(MENUSYS_GetCursorText());
    SETVARIABLE_UI_SetVariable(id);
    DISPLAY_PushState(DISPLAY_STATE_SET_VARIABLE);
}

void ToggleBuzzer()
{
    Toggle(ID_HW_BUZZER);
    BUZZER_Beep(variable.HW_BUZZER != 0 ? BUZZER_CONTINUOUS : 0);
}

void ToggleManualAdditionalHeat()
{
    Toggle(ID_MAN_OP_TILLSKOTT);
    for (uint16_t id : kAdditionalSteps) {
        VARIABLE_Set(id, 0);
    }
}

struct SingleCommand {
    uint16_t code;
    void (*run)(uint16_t argument);
};

constexpr SingleCommand kSingleCommands[] = {
    {MENU_NOTHING, [](uint16_t) {}},
    {MENU_EDIT, Edit},
    {MENU_DYNAMIC_TEXT, DISPLAY_GetDynamicText},
    {TEST_ADDITIONAL_HEAT, [](uint16_t) { ToggleManualAdditionalHeat(); }},
    {TEST_BUZZER, [](uint16_t) { ToggleBuzzer(); }},
    {RESELECT_CIRCUIT, [](uint16_t) { MV_SelectCircuit(variable.CURRENT_M_VALVE); }},
    {APPLY_BACKLIGHT, [](uint16_t) { LCD_SetBacklight(variable.DISPLAY_BACKLIGHT_INTENSITY); }},
    {EDIT_BACKLIGHT, [](uint16_t) { SETVARIABLE_UI_SetDrawHook(DISPLAY_BacklightEditHook); }},
    {EDIT_WHOLE_HOURS, [](uint16_t) { SETVARIABLE_UI_SetDrawHook(UI_WholeHourEditHook); }},
};

// The code's command run; false when it has none.
bool RunCommand(uint16_t code, uint16_t argument)
{
    if (const SingleCommand* command = Find(kSingleCommands, code)) {
        command->run(argument);
    } else if (const ToggleCommand* toggle = Find(kToggles, code)) {
        Run(*toggle);
    } else if (const CircuitCommand* circuit = Find(kCircuits, code)) {
        SelectCircuit(circuit->circuit);
    } else if (const ConfirmationCommand* confirmation = Find(kConfirmations, code)) {
        variable.USER_CONFIRMATION_OBJECT = confirmation->object;
    } else if (const ConfinedEdit* confined = Find(kConfinedEdits, code)) {
        Confine(*confined);
    } else if (const StepCommand* steps = Find(kSteps, code)) {
        SETVARIABLE_UI_SetStepTable(&steps->table);
    } else if (const SetVariableValueTexts* texts = DISPLAY_ValueTexts(code)) {
        SETVARIABLE_UI_SetValueTexts(texts);
        if (code == TEXTS_COOLING_ROOM_SENSOR) {
            LimitCoolingRoomSensor();
        }
    } else if (IsLimitsCommand(code)) {
        SETVARIABLE_UI_SetLimitsRule(DISPLAY_EditLimits, code);
    } else {
        return RunUnitTest(code);
    }
    return true;
}

}  // namespace

void DISPLAY_MenuCallback(uint16_t code, uint16_t argument)
{
    if (!RunCommand(code, argument)) {
        DISPLAY_ShowOwnCircuitAfresh();
        DISPLAY_PushState(code);
    }
}

void DISPLAY_ShowOwnCircuitAfresh()
{
    if (variable.CURRENT_M_VALVE == 0) {
        MV_SelectCircuit(0);
    }
}

void DISPLAY_BacklightEditHook(bool entered)
{
    LCD_SetBacklight(static_cast<uint8_t>(std::clamp<int32_t>(SETVARIABLE_UI_GetValue(), 0, 100)));
    SETVARIABLE_UI_Draw(entered);
}

const SetVariableValueTexts* DISPLAY_ValueTexts(uint16_t code)
{
    const ValueTextCommand* command = Find(kValueTexts, code);
    return command == nullptr ? nullptr : &command->table;
}

bool DISPLAY_EditLimits(uint16_t code, uint16_t id, int32_t* minimum, int32_t* maximum)
{
    const std::optional<Limits> limits = LimitsOf(code, id);
    if (limits) {
        *minimum = limits->minimum;
        *maximum = limits->maximum;
    }
    return limits.has_value();
}
