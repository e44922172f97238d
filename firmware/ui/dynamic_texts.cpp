// Dynamic menu texts by number: tables of remaining times, statistics, value texts and
// temperatures, the texts composed from several variables, and the conditions of menu rows.
#include "ui/dynamic_texts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iterator>

#include "core/common.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "core/timer.h"
#include "gen/menu_commands.h"
#include "ui/menusys.h"
#include "ui/text_writer.h"
#include "ui/value_formats.h"

namespace {

constexpr uint16_t kNone = 0xFFFF;
constexpr char kConditionMarker[] = "\x01";
constexpr char kUndefined[] = "#REF!";
constexpr uint8_t kUnits = 4;

int32_t Get(uint16_t id) { return VARIABLE_Get(id); }
bool IsSet(uint16_t id) { return VARIABLE_Get(id) != 0; }
// Counters are unsigned 32-bit; a sum of two is kept whole.
uint64_t Unsigned(uint16_t id) { return id == kNone ? 0 : static_cast<uint32_t>(VARIABLE_Get(id)); }

void PutNumber(TextWriter& out, int64_t value, uint8_t decimals = 0)
{
    char number[24];
    if (decimals == 0) {
        std::snprintf(number, sizeof number, "%lld", static_cast<long long>(value));
    } else {
        C_itoa(static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)), number, decimals);
    }
    out.Put(number);
}

void PutText(TextWriter& out, uint16_t text) { out.Put(TEXT_GetString(text)); }

void PutOnOff(TextWriter& out, bool on) { PutText(out, on ? TXT_ON : TXT_OFF); }

// ---- Rows that read one or two variables, or a timer.

using Kind = DynamicTextKind;

struct Row {
    uint16_t number;
    Kind kind;
    uint16_t first;            // the timer or variable
    uint16_t second = kNone;   // the variable added, or the command with the value texts
};

constexpr Row kRows[] = {
    {1, Kind::Timer, TIMER_COMPRESSOR_E22_START},
    {34, Kind::Timer, TIMER_COMPRESSOR_E21_START},
    {35, Kind::Timer, TIMER_XDHW},
    {36, Kind::Timer, TIMER_ALARM_MODE_DELAY},
    {37, Kind::Timer, TIMER_COMPRESSOR_STARTUP},
    {38, Kind::Timer, TIMER_DHW_MAX},
    {39, Kind::Timer, TIMER_HEATING_MAX},
    {40, Kind::Timer, TIMER_COMPRESSOR_E21_LP_ALARM_DELAY},
    {67, Kind::Timer, TIMER_ADDITIONAL_START},
    {111, Kind::Timer, TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY},
    {112, Kind::Timer, TIMER_DEFROST_E21_DELTA},
    {113, Kind::Timer, TIMER_DEFROST_E21_MAX},
    {175, Kind::Timer, TIMER_DEFROST_E21_BLOCK},
    {176, Kind::Timer, TIMER_DEFROST_E22_MAX},
    {177, Kind::Timer, TIMER_DEFROST_E22_BLOCK},
    {179, Kind::Timer, TIMER_DEFROST_E22_DELTA},
    {181, Kind::Timer, TIMER_COMPRESSOR_E22_LP_ALARM_DELAY},
    {182, Kind::Timer, TIMER_EXERCISE},
    {211, Kind::Timer, TIMER_DHW_TO_HEATING},
    {212, Kind::Timer, TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK},
    {213, Kind::Timer, TIMER_FREEZEGUARD_DELAY},
    {214, Kind::Timer, TIMER_ADDITIONAL_RAMP},
    {215, Kind::Timer, TIMER_COMPRESSOR_STARTUP},
    {216, Kind::Timer, TIMER_COMPRESSOR_E21_START_DELAY},
    {217, Kind::Timer, TIMER_COMPRESSOR_E22_START_DELAY},
    {218, Kind::Timer, TIMER_ADDITIONAL_TEMP_LIMIT},
    {219, Kind::Timer, TIMER_DEFROST_E21_MIN_BREAK},
    {220, Kind::Timer, TIMER_DEFROST_E22_MIN_BREAK},
    {221, Kind::Timer, TIMER_DEFROST_E21_FAN},
    {222, Kind::Timer, TIMER_DEFROST_E22_FAN},
    {223, Kind::Timer, TIMER_ADDITIONAL_BLOCK_HIGH_T2},
    {224, Kind::Timer, TIMER_ADDITIONAL_LIMITATION_DEFROST_DELAY},
    {225, Kind::Timer, TIMER_POOL_ADDITIONAL_HEAT_DELAY},
    {226, Kind::Timer, TIMER_HEATING_START_DELAY},
    {227, Kind::Timer, TIMER_HEATING_STOP_DELAY},
    {228, Kind::Timer, TIMER_ENVELOPE_E21_BLOCK_AFTER_DHW},
    {229, Kind::Timer, TIMER_ENVELOPE_E22_BLOCK_AFTER_DHW},
    {230, Kind::Timer, TIMER_ENVELOPE_E21_BLOCK_AFTER_HG},
    {231, Kind::Timer, TIMER_ENVELOPE_E22_BLOCK_AFTER_HG},
    {232, Kind::Timer, TIMER_ENVELOPE_E21_BLOCK_AFTER_T2_LOW},
    {233, Kind::Timer, TIMER_ENVELOPE_E22_BLOCK_AFTER_T2_LOW},
    {259, Kind::Timer, TIMER_SCREED_DRYING},
    {265, Kind::Timer, TIMER_HEATING_SEASON_START_DELAY},
    {266, Kind::Timer, TIMER_HEATING_SEASON_STOP_DELAY},
    {279, Kind::Timer, TIMER_PARTY_MODE},
    {290, Kind::Timer, TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING},
    {412, Kind::Timer, TIMER_COMPRESSOR_E23_START},
    {413, Kind::Timer, TIMER_COMPRESSOR_E24_START},
    {414, Kind::Timer, TIMER_COMPRESSOR_E24_START_DELAY},
    {415, Kind::Timer, TIMER_COMPRESSOR_E23_START_DELAY},
    {420, Kind::Timer, TIMER_COMPRESSOR_E23_LP_ALARM_DELAY},
    {421, Kind::Timer, TIMER_COMPRESSOR_E24_LP_ALARM_DELAY},
    {422, Kind::Timer, TIMER_DEFROST_E23_BLOCK},
    {423, Kind::Timer, TIMER_DEFROST_E24_BLOCK},
    {424, Kind::Timer, TIMER_DEFROST_E23_MAX},
    {425, Kind::Timer, TIMER_DEFROST_E24_MAX},
    {426, Kind::Timer, TIMER_DEFROST_E23_FAN},
    {427, Kind::Timer, TIMER_DEFROST_E24_FAN},
    {428, Kind::Timer, TIMER_DEFROST_E23_MIN_BREAK},
    {429, Kind::Timer, TIMER_DEFROST_E24_MIN_BREAK},
    {430, Kind::Timer, TIMER_DEFROST_E23_DELTA},
    {431, Kind::Timer, TIMER_DEFROST_E24_DELTA},
    {432, Kind::Timer, TIMER_ENVELOPE_E23_BLOCK_AFTER_DHW},
    {433, Kind::Timer, TIMER_ENVELOPE_E24_BLOCK_AFTER_DHW},
    {434, Kind::Timer, TIMER_ENVELOPE_E23_BLOCK_AFTER_HG},
    {435, Kind::Timer, TIMER_ENVELOPE_E24_BLOCK_AFTER_HG},
    {436, Kind::Timer, TIMER_ENVELOPE_E23_BLOCK_AFTER_T2_LOW},
    {437, Kind::Timer, TIMER_ENVELOPE_E24_BLOCK_AFTER_T2_LOW},
    {68, Kind::AirWaterTimer, TIMER_CIRCULATION_E21_G2_TEMP_BLOCK},
    {69, Kind::AirWaterTimer, TIMER_HEATING_CABLE_E21},
    {180, Kind::AirWaterTimer, TIMER_CIRCULATION_E22_G2_TEMP_BLOCK},
    {210, Kind::AirWaterTimer, TIMER_HEATING_CABLE_E22},
    {416, Kind::AirWaterTimer, TIMER_HEATING_CABLE_E23},
    {417, Kind::AirWaterTimer, TIMER_HEATING_CABLE_E24},
    {418, Kind::AirWaterTimer, TIMER_CIRCULATION_E23_G2_TEMP_BLOCK},
    {419, Kind::AirWaterTimer, TIMER_CIRCULATION_E24_G2_TEMP_BLOCK},

    {41, Kind::Hours, ID_STATS_CONTROL},
    {42, Kind::Hours, ID_STATS_E21_COMPRESSOR_HEATING},
    {43, Kind::Hours, ID_STATS_E21_COMPRESSOR_DHW},
    {44, Kind::Hours, ID_STATS_OP_HEATING},
    {45, Kind::Hours, ID_STATS_OP_DHW},
    {46, Kind::Hours, ID_STATS_E21_ST_COMPRESSOR_HEATING},
    {47, Kind::Hours, ID_STATS_E21_ST_COMPRESSOR_DHW},
    {48, Kind::Hours, ID_STATS_ST_OP_HEATING},
    {49, Kind::Hours, ID_STATS_ST_OP_DHW},
    {50, Kind::Hours, ID_STATS_ST_OP_HEATING, ID_STATS_ST_OP_DHW},
    {51, Kind::Hours, ID_STATS_E21_COMPRESSOR_DHW_THIS_MONTH},
    {52, Kind::Hours, ID_STATS_OP_DHW_THIS_MONTH},
    {53, Kind::Hours, ID_STATS_E21_ST_COMPRESSOR_HEATING, ID_STATS_E21_ST_COMPRESSOR_DHW},
    {54, Kind::Hours, ID_STATS_E21_COMPRESSOR_HEATING_THIS_MONTH},
    {55, Kind::Hours, ID_STATS_OP_HEATING_THIS_MONTH},
    {56, Kind::Hours, ID_STATS_E21_COMPRESSOR_HEATING, ID_STATS_E21_COMPRESSOR_DHW},
    {57, Kind::Hours, ID_STATS_E21_COMPRESSOR_HEATING_LAST_MONTH},
    {58, Kind::Hours, ID_STATS_E21_COMPRESSOR_DHW_LAST_MONTH},
    {59, Kind::Hours, ID_STATS_OP_HEATING, ID_STATS_OP_DHW},
    {60, Kind::Hours, ID_STATS_OP_HEATING_LAST_MONTH},
    {61, Kind::Hours, ID_STATS_OP_DHW_LAST_MONTH},
    {85, Kind::Hours, ID_STATS_OP_HEATING_THIS_MONTH, ID_STATS_OP_DHW_THIS_MONTH},
    {86, Kind::Hours, ID_STATS_OP_HEATING_LAST_MONTH, ID_STATS_OP_DHW_LAST_MONTH},
    {87, Kind::Hours, ID_STATS_E21_COMPRESSOR_HEATING_THIS_MONTH, ID_STATS_E21_COMPRESSOR_DHW_THIS_MONTH},
    {88, Kind::Hours, ID_STATS_E21_COMPRESSOR_HEATING_LAST_MONTH, ID_STATS_E21_COMPRESSOR_DHW_LAST_MONTH},
    {183, Kind::Hours, ID_STATS_E22_COMPRESSOR_HEATING},
    {184, Kind::Hours, ID_STATS_E22_COMPRESSOR_DHW},
    {185, Kind::Hours, ID_STATS_E22_COMPRESSOR_HEATING, ID_STATS_E22_COMPRESSOR_DHW},
    {187, Kind::Hours, ID_STATS_E22_ST_COMPRESSOR_HEATING, ID_STATS_E22_ST_COMPRESSOR_DHW},
    {188, Kind::Hours, ID_STATS_E22_ST_COMPRESSOR_HEATING},
    {189, Kind::Hours, ID_STATS_E22_ST_COMPRESSOR_DHW},
    {194, Kind::Hours, ID_STATS_E22_COMPRESSOR_HEATING_THIS_MONTH, ID_STATS_E22_COMPRESSOR_DHW_THIS_MONTH},
    {195, Kind::Hours, ID_STATS_E22_COMPRESSOR_HEATING_THIS_MONTH},
    {196, Kind::Hours, ID_STATS_E22_COMPRESSOR_DHW_THIS_MONTH},
    {197, Kind::Hours, ID_STATS_E22_COMPRESSOR_HEATING_LAST_MONTH, ID_STATS_E22_COMPRESSOR_DHW_LAST_MONTH},
    {198, Kind::Hours, ID_STATS_E22_COMPRESSOR_HEATING_LAST_MONTH},
    {199, Kind::Hours, ID_STATS_E22_COMPRESSOR_DHW_LAST_MONTH},
    {458, Kind::Hours, ID_STATS_E23_COMPRESSOR_HEATING, ID_STATS_E23_COMPRESSOR_DHW},
    {459, Kind::Hours, ID_STATS_E24_COMPRESSOR_HEATING, ID_STATS_E24_COMPRESSOR_DHW},
    {468, Kind::Hours, ID_STATS_E23_COMPRESSOR_HEATING_THIS_MONTH, ID_STATS_E23_COMPRESSOR_DHW_THIS_MONTH},
    {469, Kind::Hours, ID_STATS_E24_COMPRESSOR_HEATING_THIS_MONTH, ID_STATS_E24_COMPRESSOR_DHW_THIS_MONTH},
    {470, Kind::Hours, ID_STATS_E23_COMPRESSOR_HEATING_THIS_MONTH},
    {471, Kind::Hours, ID_STATS_E24_COMPRESSOR_HEATING_THIS_MONTH},
    {472, Kind::Hours, ID_STATS_E24_COMPRESSOR_DHW_THIS_MONTH},
    {473, Kind::Hours, ID_STATS_E23_COMPRESSOR_HEATING_LAST_MONTH, ID_STATS_E23_COMPRESSOR_DHW_LAST_MONTH},
    {474, Kind::Hours, ID_STATS_E24_COMPRESSOR_HEATING_LAST_MONTH, ID_STATS_E24_COMPRESSOR_DHW_LAST_MONTH},
    {475, Kind::Hours, ID_STATS_E23_COMPRESSOR_HEATING_LAST_MONTH},
    {476, Kind::Hours, ID_STATS_E24_COMPRESSOR_HEATING_LAST_MONTH},
    {477, Kind::Hours, ID_STATS_E23_COMPRESSOR_DHW_LAST_MONTH},
    {478, Kind::Hours, ID_STATS_E24_COMPRESSOR_DHW_LAST_MONTH},
    {481, Kind::Hours, ID_STATS_E23_COMPRESSOR_DHW_THIS_MONTH},
    {488, Kind::Hours, ID_STATS_E23_COMPRESSOR_DHW},
    {489, Kind::Hours, ID_STATS_E24_COMPRESSOR_DHW},
    {490, Kind::Hours, ID_STATS_E23_COMPRESSOR_HEATING},
    {491, Kind::Hours, ID_STATS_E23_ST_COMPRESSOR_HEATING, ID_STATS_E23_ST_COMPRESSOR_DHW},
    {492, Kind::Hours, ID_STATS_E23_ST_COMPRESSOR_HEATING},
    {493, Kind::Hours, ID_STATS_E23_ST_COMPRESSOR_DHW},
    {494, Kind::Hours, ID_STATS_E24_ST_COMPRESSOR_HEATING},
    {495, Kind::Hours, ID_STATS_E24_ST_COMPRESSOR_DHW},
    {496, Kind::Hours, ID_STATS_E24_COMPRESSOR_HEATING},
    {497, Kind::Hours, ID_STATS_E24_ST_COMPRESSOR_HEATING, ID_STATS_E24_ST_COMPRESSOR_DHW},

    {62, Kind::Count, ID_STATS_E21_COMPRESSOR_START_HEATING, ID_STATS_E21_COMPRESSOR_START_DHW},
    {63, Kind::Count, ID_STATS_E21_ST_COMPRESSOR_START_HEATING, ID_STATS_E21_ST_COMPRESSOR_START_DHW},
    {64, Kind::Count, ID_STATS_E21_ST_COMPRESSOR_START_DHW},
    {65, Kind::Count, ID_STATS_E21_ST_COMPRESSOR_START_HEATING},
    {89, Kind::Count, ID_STATS_E21_COMPRESSOR_START_HEATING_THIS_MONTH, ID_STATS_E21_COMPRESSOR_START_DHW_THIS_MONTH},
    {90, Kind::Count, ID_STATS_E21_COMPRESSOR_START_HEATING_LAST_MONTH, ID_STATS_E21_COMPRESSOR_START_DHW_LAST_MONTH},
    {134, Kind::Count, ID_STATS_CONTACTOR_1, ID_STATS_CONTACTOR_2},
    {186, Kind::Count, ID_STATS_E22_COMPRESSOR_START_HEATING, ID_STATS_E22_COMPRESSOR_START_DHW},
    {190, Kind::Count, ID_STATS_E22_ST_COMPRESSOR_START_HEATING},
    {191, Kind::Count, ID_STATS_E22_ST_COMPRESSOR_START_DHW},
    {192, Kind::Count, ID_STATS_ST_CONTACTOR_1, ID_STATS_ST_CONTACTOR_2},
    {193, Kind::Count, ID_STATS_E22_ST_COMPRESSOR_START_HEATING, ID_STATS_E22_ST_COMPRESSOR_START_DHW},
    {200, Kind::Count, ID_STATS_E22_COMPRESSOR_START_HEATING_THIS_MONTH, ID_STATS_E22_COMPRESSOR_START_DHW_THIS_MONTH},
    {201, Kind::Count, ID_STATS_E22_COMPRESSOR_START_HEATING_LAST_MONTH, ID_STATS_E22_COMPRESSOR_START_DHW_LAST_MONTH},
    {202, Kind::Count, ID_STATS_CONTACTOR_1_THIS_MONTH, ID_STATS_CONTACTOR_2_THIS_MONTH},
    {203, Kind::Count, ID_STATS_CONTACTOR_1_LAST_MONTH, ID_STATS_CONTACTOR_2_LAST_MONTH},
    {460, Kind::Count, ID_STATS_E23_COMPRESSOR_START_HEATING, ID_STATS_E23_COMPRESSOR_START_DHW},
    {461, Kind::Count, ID_STATS_E24_COMPRESSOR_START_HEATING, ID_STATS_E24_COMPRESSOR_START_DHW},
    {462, Kind::Count, ID_STATS_E23_ST_COMPRESSOR_START_HEATING, ID_STATS_E23_ST_COMPRESSOR_START_DHW},
    {463, Kind::Count, ID_STATS_E24_ST_COMPRESSOR_START_HEATING, ID_STATS_E24_ST_COMPRESSOR_START_DHW},
    {464, Kind::Count, ID_STATS_E23_ST_COMPRESSOR_START_HEATING},
    {465, Kind::Count, ID_STATS_E24_ST_COMPRESSOR_START_HEATING},
    {466, Kind::Count, ID_STATS_E23_ST_COMPRESSOR_START_DHW},
    {467, Kind::Count, ID_STATS_E24_ST_COMPRESSOR_START_DHW},
    {479, Kind::Count, ID_STATS_E23_COMPRESSOR_START_HEATING_THIS_MONTH, ID_STATS_E23_COMPRESSOR_START_DHW_THIS_MONTH},
    {480, Kind::Count, ID_STATS_E24_COMPRESSOR_START_HEATING_THIS_MONTH, ID_STATS_E24_COMPRESSOR_START_DHW_THIS_MONTH},
    {482, Kind::Count, ID_STATS_E23_COMPRESSOR_START_HEATING_LAST_MONTH, ID_STATS_E23_COMPRESSOR_START_DHW_LAST_MONTH},
    {483, Kind::Count, ID_STATS_E24_COMPRESSOR_START_HEATING_LAST_MONTH, ID_STATS_E24_COMPRESSOR_START_DHW_LAST_MONTH},

    {76, Kind::Energy, ID_STATS_ELECTR_ADD_HEATING, ID_STATS_ELECTR_ADD_DHW},
    {77, Kind::Energy, ID_STATS_ELECTR_ADD_HEATING},
    {78, Kind::Energy, ID_STATS_ELECTR_ADD_DHW},
    {82, Kind::Energy, ID_STATS_ST_ELECTR_ADD_HEATING, ID_STATS_ST_ELECTR_ADD_DHW},
    {83, Kind::Energy, ID_STATS_ST_ELECTR_ADD_DHW},
    {84, Kind::Energy, ID_STATS_ST_ELECTR_ADD_HEATING},
    {91, Kind::Energy, ID_STATS_ELECTR_ADD_DHW_THIS_MONTH},
    {92, Kind::Energy, ID_STATS_ELECTR_ADD_DHW_LAST_MONTH},
    {93, Kind::Energy, ID_STATS_ELECTR_ADD_HEATING_LAST_MONTH},
    {94, Kind::Energy, ID_STATS_ELECTR_ADD_HEATING_THIS_MONTH},
    {95, Kind::Energy, ID_STATS_ELECTR_ADD_HEATING_THIS_MONTH, ID_STATS_ELECTR_ADD_DHW_THIS_MONTH},
    {96, Kind::Energy, ID_STATS_ELECTR_ADD_HEATING_LAST_MONTH, ID_STATS_ELECTR_ADD_DHW_LAST_MONTH},

    {66, Kind::ValueText, ID_XDHW_WEEKPROGRAM_DAY, TEXTS_DAYS},
    {267, Kind::ValueText, ID_EXERCISE_DAY, TEXTS_DAYS},
    {117, Kind::ValueText, ID_ROOM_TIMEPROGRAM_GLOBAL, TEXTS_ROOM_PROGRAMS},
    {118, Kind::ValueText, ID_ROOM_PROGRAM_MODE_GLOBAL, TEXTS_ROOM_PROGRAM_MODES},
    {125, Kind::ValueText, ID_DHW_TIMEPROGRAM, TEXTS_DHW_PROGRAMS},
    {161, Kind::ValueText, ID_HEATING_SEASON_E1x_MODE, TEXTS_HEATING_SEASON_MODES},
    {239, Kind::ValueText, ID_MIXING_VALVE_MODE_1, TEXTS_CIRCUIT_MODES},
    {240, Kind::ValueText, ID_MIXING_VALVE_MODE_2, TEXTS_CIRCUIT_MODES},
    {241, Kind::ValueText, ID_MIXING_VALVE_MODE_3, TEXTS_CIRCUIT_MODES},
    {242, Kind::ValueText, ID_MIXING_VALVE_MODE_4, TEXTS_CIRCUIT_MODES},
    {243, Kind::ValueText, ID_MIXING_VALVE_MODE_5, TEXTS_CIRCUIT_MODES},
    {244, Kind::ValueText, ID_MIXING_VALVE_MODE_6, TEXTS_CIRCUIT_MODES},
    {245, Kind::ValueText, ID_MIXING_VALVE_MODE_7, TEXTS_CIRCUIT_MODES},
    {283, Kind::ValueText, ID_MIXING_VALVE_MODE_GLOBAL, TEXTS_CIRCUIT_MODES},
    {263, Kind::ValueText, ID_ADDITIONAL_POOL_MODE, TEXTS_POOL_MODES},
    {288, Kind::ValueText, ID_MV_COOLING_FLOWSENSOR_TYPE_GLOBAL, TEXTS_COOLING_FLOW_SENSOR},
    {289, Kind::ValueText, ID_MV_COOLING_ROOMSENSOR_TYPE_GLOBAL, TEXTS_COOLING_ROOM_SENSOR},
    {293, Kind::ValueText, ID_DHW_TIMEPROGRAM_MODE, TEXTS_DHW_PROGRAM_MODES},
    {391, Kind::ValueText, ID_DHW_E41_F31_INSTALLED, TEXTS_NO_YES_BOTH},
    {398, Kind::ValueText, ID_SCREED_DRYING_HEAT_SOURCE, TEXTS_SCREED_HEAT_SOURCES},
    {521, Kind::ValueText, ID_MIXING_VALVE_CONNECTED_OUTPUT_GLOBAL, TEXTS_VALVE_OUTPUTS},
    {552, Kind::ValueText, ID_ADDITIONAL_VALVE_CONNECTED_OUTPUT, TEXTS_VALVE_OUTPUTS},

    {257, Kind::Temperature, ID_HEATING_FIXED_TEMPERATURE},
    {358, Kind::Temperature, ID_ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_1},
    {359, Kind::Temperature, ID_ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_2},
    {361, Kind::Temperature, ID_ROOM_EXTERN_SETPOINT_TEMP_GLOBAL},
};

constexpr uint32_t kSecondsPerHour = 3600;
constexpr uint32_t kWattHoursPerKilowattHour = 1000;

// The value's text of the command's value texts; a value the table does not name shows as its
// number.
void PutValueText(TextWriter& out, uint16_t id, uint16_t command)
{
    const int32_t value = Get(id);
    char word[TEXT_BUFFER_SIZE];
    if (DISPLAY_ValueTextOf(command, value, word, sizeof word)) {
        out.Put(word);
    } else {
        PutNumber(out, value);
    }
}

void PutTemperature(TextWriter& out, int32_t tenths)
{
    PutNumber(out, tenths, 1);
    PutText(out, TXT_DEGREES_CELSIUS);
}

void PutRow(const Row& row, char* buffer, TextWriter& out)
{
    const uint64_t sum = Unsigned(row.first) + Unsigned(row.second);
    switch (row.kind) {
    case Kind::AirWaterTimer:
        if (!CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER)) {
            return;
        }
        [[fallthrough]];
    case Kind::Timer:
        DISPLAY_TimerText(static_cast<uint8_t>(row.first), buffer);
        return;
    case Kind::Hours:
        PutNumber(out, static_cast<int64_t>(sum / kSecondsPerHour));
        return;
    case Kind::Count:
        PutNumber(out, static_cast<int64_t>(sum));
        return;
    case Kind::Energy:
        PutNumber(out, static_cast<int64_t>(sum / kWattHoursPerKilowattHour));
        return;
    case Kind::ValueText:
        PutValueText(out, row.first, row.second);
        return;
    case Kind::Temperature:
        if (Get(row.first) == 0) {
            PutText(out, TXT_NO);
        } else {
            PutTemperature(out, Get(row.first));
        }
        return;
    case Kind::Composed:   // the kinds of the other tables: no row has them
    case Kind::Condition:
    case Kind::Undefined:
        return;
    }
}

// ---- Texts composed from several variables.

// The mean compressor frequency over its running time; the part of a running time that is 0
// adds nothing, and no running time at all gives 0.
void PutMeanFrequency(TextWriter& out, bool heating, bool hot_water)
{
    uint64_t frequency = 0;
    uint64_t seconds = 0;
    if (heating) {
        frequency += Unsigned(ID_STATS_E21_COMPRESSOR_HZ_HEATING);
        seconds += Unsigned(ID_STATS_E21_COMPRESSOR_HEATING);
    }
    if (hot_water) {
        frequency += Unsigned(ID_STATS_E21_COMPRESSOR_HZ_DHW);
        seconds += Unsigned(ID_STATS_E21_COMPRESSOR_DHW);
    }
    PutNumber(out, seconds == 0 ? 0 : static_cast<int64_t>(frequency / seconds));
}

void PutDate(TextWriter& out, uint16_t year, uint16_t month, uint16_t day)
{
    char date[16];
    C_DateToString(static_cast<uint8_t>(Get(year)), static_cast<uint8_t>(Get(month)), static_cast<uint8_t>(Get(day)),
                   date);
    out.Put(date);
}

void PutTriplet(TextWriter& out, uint32_t a, uint8_t b, uint8_t c)
{
    char text[16];
    C_TripletToString(static_cast<uint8_t>(a), b, c, ':', text);
    out.Put(text);
}

void PutTuplet(TextWriter& out, uint8_t a, uint8_t b)
{
    char text[16];
    C_Tuplet(a, b, ':', text);
    out.Put(text);
}

// Texts by the value of a variable: a value beyond the table shows as its number.
void PutNamedValue(TextWriter& out, int32_t value, const uint16_t* texts, int32_t count)
{
    if (value >= 0 && value < count) {
        PutText(out, texts[value]);
    } else {
        PutNumber(out, value);
    }
}

constexpr uint16_t kWeekdays[] = {TXT_WEEKDAY_NONE, TXT_MONDAY, TXT_TUESDAY, TXT_WEDNESDAY, TXT_THURSDAY,
                                  TXT_FRIDAY, TXT_SATURDAY, TXT_SUNDAY};
constexpr uint16_t kAccessLevels[] = {TXT_ACCESS_CUSTOMER, TXT_ACCESS_INSTALLER, TXT_ACCESS_SERVICE,
                                      TXT_ACCESS_FACTORY};

// The hot-water temperature: the setpoint by the tank sensor while it is usable, else what the
// sensor shows (the broken-sensor mark included).
void PutHotWaterTemperature(TextWriter& out, char* buffer)
{
    if (variable.SENSORS_E41_T3_STATUS != 0) {
        PutTemperature(out, variable.SENSORS_E41_T3_TEMP + variable.DHW_CALCULATED_SETPOINT_TEMP_OFFSET);
        return;
    }
    PutTemperature(out, variable.SENSORS_E41_T3_DISPLAY_TEMP);
    C_BrokenSensor(buffer);
}

void PutHeatingCurveEnds(TextWriter& out)
{
    const int32_t offset = variable.HEATING_CURVE_PARALLEL_OFFSET;
    PutNumber(out, variable.HEATING_CURVE_LEFT_Y_LOCAL + offset, 1);
    out.Put("/");
    PutNumber(out, variable.HEATING_CURVE_RIGHT_Y_LOCAL + offset, 1);
}

void PutLimitationStart(TextWriter& out)
{
    if (variable.ADDITIONAL_T1_T8_LIMITATION_START_TEMP == 0) {
        PutText(out, TXT_OFF);
        return;
    }
    PutNumber(out, variable.ADDITIONAL_T1_T8_LIMITATION_START_TEMP, 1);
    out.Put("K");
}

// ---- The heat-pump units.

struct Unit {
    uint16_t compressor, blocked;
    uint16_t heating_request, hot_water_request, extra_hot_water_request;
    uint8_t start_timer, start_delay_timer;
};

constexpr Unit kUnitsOf[kUnits] = {
    {ID_COMPRESSOR_E21_E1, ID_COMPRESSOR_E21_BLOCKED, ID_HEATING_E21_REQUEST, ID_DHW_E21_REQUEST,
     ID_XDHW_E21_COMPRESSOR_REQUEST, TIMER_COMPRESSOR_E21_START, TIMER_COMPRESSOR_E21_START_DELAY},
    {ID_COMPRESSOR_E22_E1, ID_COMPRESSOR_E22_BLOCKED, ID_HEATING_E22_REQUEST, ID_DHW_E22_REQUEST,
     ID_XDHW_E22_COMPRESSOR_REQUEST, TIMER_COMPRESSOR_E22_START, TIMER_COMPRESSOR_E22_START_DELAY},
    {ID_COMPRESSOR_E23_E1, ID_COMPRESSOR_E23_BLOCKED, ID_HEATING_E23_REQUEST, ID_DHW_E23_REQUEST,
     ID_XDHW_E23_COMPRESSOR_REQUEST, TIMER_COMPRESSOR_E23_START, TIMER_COMPRESSOR_E23_START_DELAY},
    {ID_COMPRESSOR_E24_E1, ID_COMPRESSOR_E24_BLOCKED, ID_HEATING_E24_REQUEST, ID_DHW_E24_REQUEST,
     ID_XDHW_E24_COMPRESSOR_REQUEST, TIMER_COMPRESSOR_E24_START, TIMER_COMPRESSOR_E24_START_DELAY},
};

bool IsInverter() { return variable.CONFIGURATION == CONFIGURATION_LW_INVERTER; }
bool IsRunning(const Unit& unit) { return IsSet(unit.compressor); }
bool HasRequest(const Unit& unit)
{
    return IsSet(unit.heating_request) || IsSet(unit.hot_water_request) || IsSet(unit.extra_hot_water_request);
}
uint32_t Remaining(uint8_t timer) { return TIMER_GetTimeRemaining(timer); }

// The inverter's running compressor shows its frequency; others show "On" or "Off".
void PutCompressorWord(TextWriter& out, uint8_t index)
{
    const Unit& unit = kUnitsOf[index];
    if (IsInverter() && index < 2) {
        PutNumber(out, Get(unit.compressor));
        PutText(out, TXT_HZ);
        return;
    }
    PutOnOff(out, IsRunning(unit));
}

// Seconds until the unit's compressor may start: its own start or start-delay timer, and a
// start-delay interval for each unit with a request that starts before it; a unit numbered
// below it that already runs adds what is left of the start delay.
uint32_t SecondsToStart(uint8_t index)
{
    const Unit& unit = kUnitsOf[index];
    const bool start_runs = TIMER_IsRunning(unit.start_timer);
    const bool delay_runs = TIMER_IsRunning(unit.start_delay_timer);
    const uint32_t start_left = Remaining(unit.start_timer);
    const uint32_t delay_left = Remaining(unit.start_delay_timer);
    uint32_t seconds = start_runs && delay_runs ? std::max(start_left, delay_left)
                       : delay_runs             ? delay_left
                                                : start_left;
    uint32_t earlier = 0;
    bool one_runs = false;
    for (uint8_t other = 0; other < kUnits; ++other) {
        const Unit& v = kUnitsOf[other];
        if (other == index || !HasRequest(v)) {
            continue;
        }
        const bool v_start_runs = TIMER_IsRunning(v.start_timer);
        const bool v_delay_runs = TIMER_IsRunning(v.start_delay_timer);
        const uint32_t v_start_left = Remaining(v.start_timer);
        const uint32_t v_delay_left = Remaining(v.start_delay_timer);
        if (other < index) {
            if (IsRunning(v)) {
                one_runs = true;
            } else if ((v_start_runs && start_left >= v_start_left) || (v_delay_runs && delay_left >= v_delay_left) ||
                       TIMER_IsDone(v.start_timer)) {
                ++earlier;
            }
        } else if (!IsRunning(v) &&
                   ((v_start_runs && v_start_left < start_left) || (v_delay_runs && v_delay_left < delay_left))) {
            ++earlier;
        }
    }
    seconds += earlier * TIMER_GetInterval(TIMER_HEATING_START_DELAY);
    if (one_runs) {
        seconds += Remaining(TIMER_HEATING_START_DELAY);
    }
    return seconds;
}

void PutCompressorState(TextWriter& out, uint8_t index)
{
    const Unit& unit = kUnitsOf[index];
    if (IsRunning(unit)) {
        if (IsInverter()) {
            PutNumber(out, variable.COMPRESSOR_REAL_FREQUENCY);
            out.Put("(");
            PutNumber(out, Get(unit.compressor));
            out.Put(")");
        } else {
            PutText(out, TXT_ON);
        }
    } else if (IsSet(unit.blocked)) {
        PutText(out, TXT_BLOCKED);
    } else if (HasRequest(unit)) {
        uint32_t hours;
        uint8_t minutes, seconds;
        C_sTohms(SecondsToStart(index), hours, minutes, seconds);
        PutTuplet(out, minutes, seconds);
    } else {
        PutText(out, TXT_OFF);
    }
}

constexpr uint16_t kElectricSignals[] = {ID_ADDITIONAL_ELECTRIC_SIGNAL_1, ID_ADDITIONAL_ELECTRIC_SIGNAL_2,
                                         ID_ADDITIONAL_ELECTRIC_SIGNAL_3, ID_ADDITIONAL_ELECTRIC_SIGNAL_4};
constexpr uint32_t kMaxShownHours = 255;

// An electric step: its signal while the additional heat is limited, else why it is off or
// when it may start.
void PutAdditionalStep(TextWriter& out, uint8_t step)
{
    const int32_t limitation = variable.ADDITIONAL_SIGNAL_LIMITATION;
    if (limitation != 0) {
        const int32_t signal = Get(kElectricSignals[step]);
        PutNumber(out, signal != 0 ? signal : limitation, 1);
        out.Put("%");
    } else if (variable.ADDITIONAL_BLOCKED != 0 ||
               (variable.ADDITIONAL_USER_BLOCKED != 0 && variable.BIVALENCE_POINT_STOP_ACTIVE == 0)) {
        PutText(out, TXT_BLOCKED);
    } else if (TIMER_IsRunning(TIMER_ADDITIONAL_START)) {
        uint32_t hours;
        uint8_t minutes, seconds;
        C_sTohms(Remaining(TIMER_ADDITIONAL_START), hours, minutes, seconds);
        if (hours > kMaxShownHours) {
            PutTriplet(out, kMaxShownHours, 59, 59);
        } else {
            PutTriplet(out, hours, minutes, seconds);
        }
    } else {
        PutOnOff(out, variable.ADDITIONAL_E71_E1_E1 != 0);
    }
}

// ---- The cooling delays of the circuits.

constexpr uint16_t kCircuitModes[] = {ID_MIXING_VALVE_MODE_1, ID_MIXING_VALVE_MODE_2, ID_MIXING_VALVE_MODE_3,
                                      ID_MIXING_VALVE_MODE_4, ID_MIXING_VALVE_MODE_5, ID_MIXING_VALVE_MODE_6,
                                      ID_MIXING_VALVE_MODE_7};
constexpr uint16_t kCircuitDelays[] = {ID_MV_TIMER_HEATING_COOLING_DELAY_1, ID_MV_TIMER_HEATING_COOLING_DELAY_2,
                                       ID_MV_TIMER_HEATING_COOLING_DELAY_3, ID_MV_TIMER_HEATING_COOLING_DELAY_4,
                                       ID_MV_TIMER_HEATING_COOLING_DELAY_5, ID_MV_TIMER_HEATING_COOLING_DELAY_6,
                                       ID_MV_TIMER_HEATING_COOLING_DELAY_7};
constexpr int32_t kCoolingMode = 2;  // a circuit mode from which on the circuit cools

// A circuit's delay while it may cool.
void PutCircuitDelay(char* buffer, uint8_t circuit)
{
    if (Get(kCircuitModes[circuit]) >= kCoolingMode) {
        DISPLAY_MinutesText(static_cast<uint16_t>(Get(kCircuitDelays[circuit])), buffer);
    }
}

struct Composed {
    uint16_t number;
    void (*put)(TextWriter& out, char* buffer);
};

constexpr Composed kComposed[] = {
    {79, [](TextWriter& out, char*) { PutMeanFrequency(out, true, true); }},
    {80, [](TextWriter& out, char*) { PutMeanFrequency(out, true, false); }},
    {81, [](TextWriter& out, char*) { PutMeanFrequency(out, false, true); }},
    {248,
     [](TextWriter& out, char*) {
         PutNumber(out,
                   int64_t{variable.ADDITIONAL_TOTAL_POWER_PER_UNIT} * variable.ADDITIONAL_SIGNAL_LIMITATION * 10 / 1000,
                   1);
     }},
    {122, [](TextWriter& out, char*) { PutDate(out, ID_DATE_YEAR, ID_DATE_MONTH, ID_DATE_DAY); }},
    {119,
     [](TextWriter& out, char*) {
         PutDate(out, ID_HOLIDAY_START_YEAR_GLOBAL, ID_HOLIDAY_START_MONTH_GLOBAL, ID_HOLIDAY_START_DAY_GLOBAL);
     }},
    {120,
     [](TextWriter& out, char*) {
         PutDate(out, ID_HOLIDAY_STOP_YEAR_GLOBAL, ID_HOLIDAY_STOP_MONTH_GLOBAL, ID_HOLIDAY_STOP_DAY_GLOBAL);
     }},
    {123, [](TextWriter& out, char*) { PutTriplet(out, variable.DATE_HOUR, variable.DATE_MIN, variable.DATE_SEC); }},
    {357, [](TextWriter& out, char*) { PutNamedValue(out, variable.DATE_DAY_OF_WEEK, kWeekdays, 8); }},
    {252, [](TextWriter& out, char*) { PutNamedValue(out, variable.ACCESS_LEVEL, kAccessLevels, 4); }},
    {285, [](TextWriter& out, char* buffer) { PutHotWaterTemperature(out, buffer); }},
    {278, [](TextWriter& out, char*) { PutHeatingCurveEnds(out); }},
    {611, [](TextWriter& out, char*) { PutLimitationStart(out); }},
    {296,
     [](TextWriter&, char* buffer) { DISPLAY_MinutesText(variable.MV_TIMER_HEATING_COOLING_DELAY_PRI_COOLING, buffer); }},
    {297,
     [](TextWriter&, char* buffer) { DISPLAY_MinutesText(variable.MV_TIMER_HEATING_COOLING_DELAY_SEC_COOLING, buffer); }},
    {298, [](TextWriter&, char* buffer) { PutCircuitDelay(buffer, 0); }},
    {299, [](TextWriter&, char* buffer) { PutCircuitDelay(buffer, 1); }},
    {300, [](TextWriter&, char* buffer) { PutCircuitDelay(buffer, 2); }},
    {301, [](TextWriter&, char* buffer) { PutCircuitDelay(buffer, 3); }},
    {302, [](TextWriter&, char* buffer) { PutCircuitDelay(buffer, 4); }},
    {303, [](TextWriter&, char* buffer) { PutCircuitDelay(buffer, 5); }},
    {304, [](TextWriter&, char* buffer) { PutCircuitDelay(buffer, 6); }},
    {305, [](TextWriter& out, char*) { PutCompressorWord(out, 0); }},
    {306, [](TextWriter& out, char*) { PutCompressorWord(out, 1); }},
    {456, [](TextWriter& out, char*) { PutCompressorWord(out, 2); }},
    {457, [](TextWriter& out, char*) { PutCompressorWord(out, 3); }},
    {275, [](TextWriter& out, char*) { PutCompressorState(out, 0); }},
    {276, [](TextWriter& out, char*) { PutCompressorState(out, 1); }},
    {485, [](TextWriter& out, char*) { PutCompressorState(out, 2); }},
    {484, [](TextWriter& out, char*) { PutCompressorState(out, 3); }},
    {277, [](TextWriter& out, char*) { PutAdditionalStep(out, 0); }},
    {511, [](TextWriter& out, char*) { PutAdditionalStep(out, 1); }},
    {512, [](TextWriter& out, char*) { PutAdditionalStep(out, 2); }},
    {513, [](TextWriter& out, char*) { PutAdditionalStep(out, 3); }},
};

// ---- Conditions of menu rows.

bool Brand(uint8_t brand) { return BRAND_Is(brand); }
bool Conf(ConfigurationSet set) { return CONFIGURATION_IsIn(set); }
bool AirWater() { return Conf(CONFIGURATIONS_AIR_WATER); }
bool LiquidWater() { return Conf(CONFIGURATIONS_LIQUID_WATER); }
bool RealEstate() { return Conf(CONFIGURATIONS_REAL_ESTATE); }
bool HalvornChoice(uint8_t choice) { return variable.CONFIGURATION_HALVORN == choice; }
bool AckT3() { return variable.SENSORS_E41_T3_ACKNOWLEDGED != 0; }
bool AckE42T3() { return variable.SENSORS_E42_T3_ACKNOWLEDGED != 0; }
bool Customer() { return variable.ACCESS_LEVEL == 0; }
bool OwnCircuit() { return variable.CURRENT_M_VALVE == 0; }
bool EnvelopeOutdoor() { return variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE != 0; }
bool EnvelopeHotGas() { return variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE != 0; }

bool AnyOf(std::initializer_list<uint16_t> ids)
{
    return std::any_of(ids.begin(), ids.end(), [](uint16_t id) { return IsSet(id); });
}

bool AnyHotWaterUserEnabled()
{
    return AnyOf({ID_DHW_E21_USER_ENABLED, ID_DHW_E22_USER_ENABLED, ID_DHW_E23_USER_ENABLED, ID_DHW_E24_USER_ENABLED});
}

// The extra circuits 1..7 on their boards.
constexpr uint16_t kCircuitBoards[] = {ID_IOB2741_1_EXTERN_HEAT_CONNECTED, ID_IOB2741_2_EXTERN_HEAT_CONNECTED,
                                       ID_IOB2741_3_EXTERN_HEAT_CONNECTED, ID_IOB2741_4_EXTERN_HEAT_CONNECTED,
                                       ID_IOB2741_5_EXTERN_HEAT_CONNECTED, ID_IOB2741_6_EXTERN_HEAT_CONNECTED,
                                       ID_IOB2741_7_EXTERN_HEAT_CONNECTED};
constexpr uint16_t kRoomUnits[] = {ID_SLN317C_1_CONNECTED, ID_SLN317C_2_CONNECTED, ID_SLN317C_3_CONNECTED,
                                   ID_SLN317C_4_CONNECTED, ID_SLN317C_5_CONNECTED, ID_SLN317C_6_CONNECTED,
                                   ID_SLN317C_7_CONNECTED, ID_SLN317C_8_CONNECTED};
constexpr uint8_t kCircuits = 7;

bool CircuitConnected(uint8_t n) { return IsSet(kCircuitBoards[n - 1]); }
bool CircuitInUse(uint8_t n) { return Get(kCircuitModes[n - 1]) != 0; }
bool Bit(uint16_t id, uint8_t n) { return (static_cast<uint32_t>(Get(id)) >> n & 1u) != 0; }

template <uint8_t N>
bool CircuitShown()
{
    return CircuitConnected(N) && (!Customer() || CircuitInUse(N));
}

template <uint8_t N>
bool CircuitRoomSensor()
{
    return CircuitInUse(N) && Bit(ID_MV_T5_ACKNOWLEDGED_BITMASK, N);
}

template <uint8_t N>
bool CircuitGivesSetpoint()
{
    return CircuitConnected(N) && variable.HEATING_EXTERNAL_SETPOINT_FROM_CIRCUIT != 0 && CircuitInUse(N);
}

bool AnyCircuit(bool (*holds)(uint8_t n))
{
    for (uint8_t n = 1; n <= kCircuits; ++n) {
        if (holds(n)) {
            return true;
        }
    }
    return false;
}

// The room unit of the shown circuit (0..7) is on the bus.
bool ShownRoomUnit()
{
    const uint8_t circuit = variable.CURRENT_M_VALVE;
    return circuit < std::size(kRoomUnits) && IsSet(kRoomUnits[circuit]);
}

// Only the real-estate configurations run a brine stop, and an outdoor stop for each unit; the
// others stop every unit by E21's outdoor limit.
bool RealEstateLiquidWater() { return RealEstate() && LiquidWater(); }
bool HasOwnOutdoorStop(uint8_t unit) { return unit == 1 || RealEstate(); }

// A unit on the bus whose working-area stop is active, where the configuration and brand fit.
bool OutdoorStop(uint8_t unit, bool fits)
{
    return DISPLAY_IsUnitConnected(unit) && HasOwnOutdoorStop(unit) && fits && EnvelopeOutdoor();
}
bool HotGasStop(uint8_t unit, bool fits) { return DISPLAY_IsUnitConnected(unit) && fits && EnvelopeHotGas(); }

struct Condition {
    uint16_t number;
    bool (*holds)();
};

constexpr Condition kConditions[] = {
    {75, [] { return Brand(BRAND_MORVANE); }},
    {128, [] { return Brand(BRAND_HALVORN); }},
    {152, [] { return Brand(BRAND_HALVORN); }},
    {151, [] { return !Brand(BRAND_HALVORN); }},
    {371, [] { return Brand(BRAND_MORVANE) || Brand(BRAND_HALVORN); }},
    {105, AirWater},
    {106, LiquidWater},
    {116, [] { return Conf(CONFIGURATIONS_EXTERNAL); }},
    {127, [] { return Conf(CONFIGURATION_SetOf({0, 1, 3, 4, 6, 7, 9})); }},
    {163, [] { return Conf(CONFIGURATIONS_FIXED_TEMPERATURE); }},
    {411, RealEstate},
    {553, [] { return !RealEstate(); }},
    {554, [] { return !Brand(BRAND_HALVORN) && !RealEstate(); }},
    {555, [] { return !Brand(BRAND_HALVORN) && RealEstate(); }},
    {500, [] { return variable.MAN_OP == 0 && RealEstate(); }},
    {575, [] { return RealEstate() && variable.HEATING_USE_EXTERNAL_SETPOINT == 0; }},
    {583, [] { return RealEstateLiquidWater() && Brand(BRAND_MORVANE); }},
    {584, [] { return RealEstateLiquidWater() && Brand(BRAND_HALVORN) && !HalvornChoice(0); }},
    {264, [] { return Brand(BRAND_HALVORN) && (HalvornChoice(1) || HalvornChoice(3)); }},
    {571, [] { return Brand(BRAND_HALVORN) && HalvornChoice(0); }},
    {393, [] { return (LiquidWater() && !Customer()) || variable.ACCESS_LEVEL > 1; }},
    {133, [] { return AckT3() && variable.DHW_BLOCK_SWITCH_TO_HEATING == 0; }},
    {137,
     [] {
         return OwnCircuit()
                    ? variable.SENSORS_E11_T5_ACKNOWLEDGED == 0 && variable.HEATING_USE_EXTERNAL_SETPOINT == 0
                    : variable.SENSORS_E1x_T5_ACKNOWLEDGED == 0 && variable.MIXING_VALVE_MODE_GLOBAL != 0;
     }},
    {138,
     [] {
         return OwnCircuit() ? variable.HEATING_USE_EXTERNAL_SETPOINT == 0 && variable.HEATING_FIXED_TEMPERATURE == 0
                             : variable.MIXING_VALVE_MODE_GLOBAL != 0 && variable.MIXING_VALVE_MODE_GLOBAL != 3;
     }},
    {140,
     [] {
         return AnyOf({ID_IOB37702_2_AW_COMP_CONNECTED, ID_IOB37702_2_LW_CONNECTED, ID_IOB37702_2_LW_RE_CONNECTED,
                       ID_IOB37702_2_AW_RE_COMP_CONNECTED});
     }},
    {514, [] { return AnyOf({ID_IOB37702_2_AW_COMP_CONNECTED, ID_IOB37702_2_AW_RE_COMP_CONNECTED}); }},
    {515, [] { return AnyOf({ID_IOB37702_2_LW_CONNECTED, ID_IOB37702_2_LW_RE_CONNECTED}); }},
    {438, [] { return AnyOf({ID_IOB37702_3_LW_RE_CONNECTED, ID_IOB37702_3_AW_RE_COMP_CONNECTED}); }},
    {439, [] { return AnyOf({ID_IOB37702_4_LW_RE_CONNECTED, ID_IOB37702_4_AW_RE_COMP_CONNECTED}); }},
    {159, [] { return variable.HEATING_SEASON_E1x_MODE == 1; }},
    {172, [] { return variable.MIXING_VALVE_USE_NEUTRALZONE_REGULATOR == 0 && variable.MIXING_VALVE_MODE_GLOBAL != 0; }},
    {208, [] { return variable.CIRCULATION_E71_G71_START_MODE != 0 && variable.SENSORS_E71_T71_ACKNOWLEDGED != 0; }},
    {394, [] { return variable.CIRCULATION_E71_G71_START_MODE == 0 || variable.SENSORS_E71_T71_ACKNOWLEDGED == 0; }},
    {395, [] { return variable.CIRCULATION_E72_G71_START_MODE != 0 && variable.SENSORS_E72_T71_ACKNOWLEDGED != 0; }},
    {255, [] { return variable.CIRCULATION_E72_G71_START_MODE == 0 || variable.SENSORS_E72_T71_ACKNOWLEDGED == 0; }},
    {268, [] { return AckT3() && (Brand(BRAND_MORVANE) || Brand(BRAND_HALVORN)); }},
    {271, [] { return variable.MV_DEW_POINT_SENSOR_ACTIVATED_GLOBAL == 0; }},
    {354, [] { return variable.MV_COOLING_WHEN_HEATING_SEASONG_GLOBAL == 0; }},
    {353, [] { return variable.MV_COOLING_ROOMSENSOR_TYPE_GLOBAL == 2; }},
    {274, [] { return variable.SENSORS_E1x_T5_ACKNOWLEDGED != 0 && ShownRoomUnit(); }},
    {281, [] { return variable.HEATING_SEASON_ACTIVE == 0; }},
    {282,
     [] {
         return variable.CURRENT_M_VALVE == 8 || variable.CURRENT_M_VALVE == 9 || variable.MIXING_VALVE_MODE_GLOBAL > 1;
     }},
    {351,
     [] {
         return AckT3() && (Conf(CONFIGURATIONS_FIXED_TEMPERATURE) || variable.ADDITIONAL_DHW_ACKNOWLEDGED != 0 ||
                            (Conf(CONFIGURATIONS_ELECTRIC) &&
                             (!HalvornChoice(BRAND_HALVORN_CHOICE_NO_ADDON) || variable.KDM4471_1_CONNECTED != 0)));
     }},
    {355,
     [] {
         const bool regulated = OwnCircuit() ? variable.HEATING_USE_EXTERNAL_SETPOINT == 0
                                             : variable.MIXING_VALVE_MODE_GLOBAL != 0;
         return regulated && (variable.SENSORS_E1x_T5_ACKNOWLEDGED != 0 || !Customer());
     }},
    {356, [] { return OwnCircuit() && AnyCircuit([](uint8_t n) { return CircuitConnected(n) && CircuitInUse(n); }); }},
    {367, [] { return variable.SETUP_COMPLETED == 0 || AckT3(); }},
    {368, [] { return (AckT3() && AnyHotWaterUserEnabled()) || !Customer(); }},
    {369, [] { return AckT3() && variable.SENSORS_E41_T1_ACKNOWLEDGED == 0 && Brand(BRAND_HALVORN); }},
    {370, [] { return AckT3() && !AckE42T3() && !Brand(BRAND_HALVORN); }},
    {372, CircuitShown<6>},
    {373, CircuitShown<5>},
    {374, CircuitShown<4>},
    {375, CircuitShown<3>},
    {376, CircuitShown<2>},
    {377, CircuitShown<1>},
    {378, CircuitShown<7>},
    {379, [] { return variable.FREEZEGUARD != 0 || variable.MV_FREEZEGUARD_ACTIVE_BITMASK != 0; }},
    {380, [] { return variable.XDHW_WEEKPROGRAM_DAY >= 1 && variable.XDHW_WEEKPROGRAM_DAY <= 7; }},
    {381, [] { return variable.HOLIDAY_ACTIVE != 0 && AckT3() && AnyHotWaterUserEnabled(); }},
    {382, [] { return variable.ADDITIONAL_USER_BLOCKED == 0; }},
    {383, CircuitRoomSensor<1>},
    {384, CircuitRoomSensor<2>},
    {385, CircuitRoomSensor<3>},
    {386, CircuitRoomSensor<4>},
    {387, CircuitRoomSensor<5>},
    {388, CircuitRoomSensor<6>},
    {389, CircuitRoomSensor<7>},
    {392, [] { return AnyCircuit(CircuitInUse); }},
    {557,
     [] {
         return (variable.SENSORS_E11_T5_ACKNOWLEDGED != 0 && variable.SLN317C_1_CONNECTED != 0) ||
                AnyCircuit([](uint8_t n) {
                    return Bit(ID_MV_T5_ACKNOWLEDGED_BITMASK, n) && Bit(ID_MV_T5_CONNECTED_BITMASK, n);
                });
     }},
    {560, [] { return AckT3() && variable.DHW_E21_USER_ENABLED != 0; }},
    {572, [] { return (AckE42T3() || AckT3()) && variable.DHW_E22_USER_ENABLED != 0; }},
    {573, [] { return AckT3() && variable.DHW_E23_USER_ENABLED != 0; }},
    {574, [] { return (AckE42T3() || AckT3()) && variable.DHW_E24_USER_ENABLED != 0; }},
    {561,
     [] { return AnyOf({ID_HEATING_E21_REQUEST, ID_HEATING_E22_REQUEST, ID_HEATING_E23_REQUEST, ID_HEATING_E24_REQUEST}); }},
    {562, [] { return AnyOf({ID_DHW_E21_REQUEST, ID_DHW_E22_REQUEST, ID_DHW_E23_REQUEST, ID_DHW_E24_REQUEST}); }},
    {563, [] { return AnyOf({ID_POOL_E21_REQUEST, ID_POOL_E22_REQUEST, ID_POOL_E23_REQUEST, ID_POOL_E24_REQUEST}); }},
    {564, [] { return AckT3() && (!RealEstate() || variable.CIRCULATION_E41_G6_ACTIVE == 0); }},
    {565, [] { return AckT3() && !Brand(BRAND_HALVORN); }},
    {566, [] { return AckT3() && AckE42T3() && !Brand(BRAND_HALVORN); }},
    {576, CircuitGivesSetpoint<1>},
    {577, CircuitGivesSetpoint<2>},
    {578, CircuitGivesSetpoint<3>},
    {579, CircuitGivesSetpoint<4>},
    {580, CircuitGivesSetpoint<5>},
    {581, CircuitGivesSetpoint<6>},
    {582, CircuitGivesSetpoint<7>},
    {585, [] { return HotGasStop(1, true); }},
    {586, [] { return HotGasStop(2, true); }},
    {587, [] { return HotGasStop(3, true); }},
    {588, [] { return HotGasStop(4, true); }},
    {589, [] { return AirWater() && EnvelopeOutdoor(); }},
    {590, [] { return LiquidWater() && Brand(BRAND_MORVANE) && EnvelopeOutdoor(); }},
    {591, [] { return LiquidWater() && Brand(BRAND_HALVORN) && EnvelopeOutdoor(); }},
    {592, [] { return OutdoorStop(1, AirWater()); }},
    {593, [] { return OutdoorStop(2, AirWater()); }},
    {594, [] { return OutdoorStop(3, AirWater()); }},
    {595, [] { return OutdoorStop(4, AirWater()); }},
    {596, [] { return OutdoorStop(1, LiquidWater() && Brand(BRAND_MORVANE)); }},
    {597, [] { return OutdoorStop(2, LiquidWater() && Brand(BRAND_MORVANE)); }},
    {598, [] { return OutdoorStop(3, LiquidWater() && Brand(BRAND_MORVANE)); }},
    {599, [] { return OutdoorStop(4, LiquidWater() && Brand(BRAND_MORVANE)); }},
    {600, [] { return OutdoorStop(1, LiquidWater() && Brand(BRAND_HALVORN)); }},
    {601, [] { return OutdoorStop(2, LiquidWater() && Brand(BRAND_HALVORN)); }},
    {602, [] { return OutdoorStop(3, LiquidWater() && Brand(BRAND_HALVORN)); }},
    {603, [] { return OutdoorStop(4, LiquidWater() && Brand(BRAND_HALVORN)); }},
    {604, [] { return HotGasStop(1, RealEstate()); }},
    {605, [] { return HotGasStop(2, RealEstate()); }},
    {606, [] { return HotGasStop(3, RealEstate()); }},
    {607, [] { return HotGasStop(4, RealEstate()); }},
    {608, [] { return (AckT3() || AckE42T3()) && DISPLAY_IsUnitConnected(2); }},
    {609, [] { return AckT3() && DISPLAY_IsUnitConnected(3); }},
    {610, [] { return (AckT3() || AckE42T3()) && DISPLAY_IsUnitConnected(4); }},
    {612, [] { return variable.POOL_USE_COMPRESSOR_3 == 0; }},
    {613, [] { return variable.POOL_USE_COMPRESSOR_1 == 0; }},
    {614, RealEstateLiquidWater},
    // The fixed-temperature plants set the additional heat's setpoint offset themselves.
    {615, [] { return !Conf(CONFIGURATIONS_FIXED_TEMPERATURE); }},
};

template <typename Entry, size_t N>
const Entry* Find(const Entry (&table)[N], uint16_t number)
{
    const auto found =
        std::find_if(std::begin(table), std::end(table), [number](const Entry& e) { return e.number == number; });
    return found == std::end(table) ? nullptr : found;
}

// The boards of a unit: the air/water compressor boards, or the liquid/water ones.
struct UnitBoards {
    uint16_t air_water, air_water_real_estate, liquid_water, liquid_water_real_estate;
};

constexpr UnitBoards kUnitBoards[kUnits] = {
    {ID_IOB37702_1_AW_COMP_CONNECTED, ID_IOB37702_1_AW_RE_COMP_CONNECTED, ID_IOB37702_1_LW_CONNECTED,
     ID_IOB37702_1_LW_RE_CONNECTED},
    {ID_IOB37702_2_AW_COMP_CONNECTED, ID_IOB37702_2_AW_RE_COMP_CONNECTED, ID_IOB37702_2_LW_CONNECTED,
     ID_IOB37702_2_LW_RE_CONNECTED},
    {kNone, ID_IOB37702_3_AW_RE_COMP_CONNECTED, kNone, ID_IOB37702_3_LW_RE_CONNECTED},
    {kNone, ID_IOB37702_4_AW_RE_COMP_CONNECTED, kNone, ID_IOB37702_4_LW_RE_CONNECTED},
};

bool IsBoardSet(uint16_t id) { return id != kNone && IsSet(id); }

}  // namespace

void DISPLAY_GetDynamicText(uint16_t number)
{
    char* buffer = MENUSYS_GetTextBuffer();
    TextWriter out(buffer, MENUSYS_TEXT_BUFFER_SIZE);
    if (const Row* row = Find(kRows, number)) {
        PutRow(*row, buffer, out);
    } else if (const Composed* composed = Find(kComposed, number)) {
        composed->put(out, buffer);
    } else if (const Condition* condition = Find(kConditions, number)) {
        out.Put(condition->holds() ? kConditionMarker : "");
    } else {
        out.Put(kUndefined);
    }
}

DynamicTextKind DISPLAY_GetDynamicTextKind(uint16_t number)
{
    if (const Row* row = Find(kRows, number)) {
        return row->kind;
    }
    if (Find(kComposed, number) != nullptr) {
        return DynamicTextKind::Composed;
    }
    return Find(kConditions, number) != nullptr ? DynamicTextKind::Condition : DynamicTextKind::Undefined;
}

void DISPLAY_TimerText(uint8_t timer, char* buffer)
{
    if (TIMER_IsRunning(timer)) {
        C_sTohmsString(TIMER_GetTimeRemaining(timer), buffer, MENUSYS_TEXT_BUFFER_SIZE);
    }
}

// Minutes beyond what the text holds show as the most it can show.
void DISPLAY_MinutesText(uint16_t seconds, char* buffer)
{
    constexpr uint16_t kMaxMinutes = 255;
    if (seconds == 0) {
        return;
    }
    const uint16_t minutes = seconds / 60;
    TextWriter out(buffer, MENUSYS_TEXT_BUFFER_SIZE);
    if (minutes > kMaxMinutes) {
        PutTuplet(out, kMaxMinutes, 59);
    } else {
        PutTuplet(out, static_cast<uint8_t>(minutes), static_cast<uint8_t>(seconds % 60));
    }
}

bool DISPLAY_IsUnitConnected(uint8_t unit)
{
    if (unit < 1 || unit > kUnits) {
        return false;
    }
    const UnitBoards& boards = kUnitBoards[unit - 1];
    return AirWater() ? IsBoardSet(boards.air_water) || IsBoardSet(boards.air_water_real_estate)
                      : IsBoardSet(boards.liquid_water) || IsBoardSet(boards.liquid_water_real_estate);
}
