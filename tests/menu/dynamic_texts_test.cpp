// The dynamic menu texts by number: remaining times, statistics, value texts, temperatures,
// dates, compressor states with their start countdown, additional-heat steps and the
// conditions of menu rows; undefined numbers and the bound of the text buffer.
#include <functional>
#include <utility>

#include "core/sysvar/variable_access.h"
#include "core/timer.h"
#include "display_fixture.h"
#include "gen/menu_commands.h"
#include "ui/dynamic_texts.h"
#include "ui/menu_commands.h"
#include "ui/menusys.h"

namespace {

// The variables of a set-up liquid/water controller of brand 1 with English texts.
void Defaults()
{
    // Copies the default image over the whole variable block, so whatever an earlier case stored
    // there is gone. The language is chosen after the copy, which would overwrite it, and brand
    // and configuration get fixed values because many texts and conditions depend on them.
    std::memcpy(&variable, SYSVAR_defaults, sizeof variable);
    TEXT_SetLanguageByCode('e' << 8 | 'n');
    variable.CONFIGURATION = 1;
    variable.UI_BRAND = 1;
}

std::string Text(uint16_t number)
{
    // The text goes into the menu system's buffer, which the next call overwrites. Returning a
    // std::string copies it out, so a test can hold one text while it asks for another.
    DISPLAY_GetDynamicText(number);
    return MENUSYS_GetTextBuffer();
}

std::string TextOf(uint16_t text) { return TEXT_GetString(text); }
// The literal is split because a hex escape takes in all hex digits that follow: written as one,
// the C would become part of the escape. 0xB0 is the degree sign in Latin-1.
const std::string kDegrees = "\xB0" "C";
// A condition that holds writes this one byte and one that fails writes an empty text, so a menu
// row can be judged by whether its text is empty.
const std::string kMarker = "\x01";

void StartTimer(uint8_t timer, uint32_t remaining)
{
    // The interval has to be set before the start, because the start counts down from it. With no
    // tick in between, the remaining time read next is the full value.
    TIMER_SetInterval(timer, remaining);
    TIMER_Start(timer);
}

class DynamicTexts : public DisplayFixture {};

// Each timer is looked at stopped, running under configuration 4, and still running under
// configuration 1. Stopped, it gives an empty text and not 00:00:00. A timer marked as air/water
// must go blank at the third look although it has not been stopped.
TEST_F(DynamicTexts, RunningTimersShowTheirRemainingTimeAndStoppedOnesNothing)
{
    struct Case {
        uint16_t number;
        uint8_t timer;
        bool air_water_only;
    };
    const Case cases[] = {
        {1, TIMER_COMPRESSOR_E22_START, false}, {34, TIMER_COMPRESSOR_E21_START, false}, {35, TIMER_XDHW, false},
        {36, TIMER_ALARM_MODE_DELAY, false}, {37, TIMER_COMPRESSOR_STARTUP, false}, {38, TIMER_DHW_MAX, false},
        {39, TIMER_HEATING_MAX, false}, {40, TIMER_COMPRESSOR_E21_LP_ALARM_DELAY, false},
        {67, TIMER_ADDITIONAL_START, false}, {111, TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY, false},
        {112, TIMER_DEFROST_E21_DELTA, false}, {113, TIMER_DEFROST_E21_MAX, false},
        {175, TIMER_DEFROST_E21_BLOCK, false}, {176, TIMER_DEFROST_E22_MAX, false},
        {177, TIMER_DEFROST_E22_BLOCK, false}, {179, TIMER_DEFROST_E22_DELTA, false},
        {181, TIMER_COMPRESSOR_E22_LP_ALARM_DELAY, false}, {182, TIMER_EXERCISE, false},
        {211, TIMER_DHW_TO_HEATING, false}, {212, TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK, false},
        {213, TIMER_FREEZEGUARD_DELAY, false}, {214, TIMER_ADDITIONAL_RAMP, false},
        {215, TIMER_COMPRESSOR_STARTUP, false}, {216, TIMER_COMPRESSOR_E21_START_DELAY, false},
        {217, TIMER_COMPRESSOR_E22_START_DELAY, false}, {218, TIMER_ADDITIONAL_TEMP_LIMIT, false},
        {219, TIMER_DEFROST_E21_MIN_BREAK, false}, {220, TIMER_DEFROST_E22_MIN_BREAK, false},
        {221, TIMER_DEFROST_E21_FAN, false}, {222, TIMER_DEFROST_E22_FAN, false},
        {223, TIMER_ADDITIONAL_BLOCK_HIGH_T2, false}, {224, TIMER_ADDITIONAL_LIMITATION_DEFROST_DELAY, false},
        {225, TIMER_POOL_ADDITIONAL_HEAT_DELAY, false}, {226, TIMER_HEATING_START_DELAY, false},
        {227, TIMER_HEATING_STOP_DELAY, false}, {228, TIMER_ENVELOPE_E21_BLOCK_AFTER_DHW, false},
        {229, TIMER_ENVELOPE_E22_BLOCK_AFTER_DHW, false}, {230, TIMER_ENVELOPE_E21_BLOCK_AFTER_HG, false},
        {231, TIMER_ENVELOPE_E22_BLOCK_AFTER_HG, false}, {232, TIMER_ENVELOPE_E21_BLOCK_AFTER_T2_LOW, false},
        {233, TIMER_ENVELOPE_E22_BLOCK_AFTER_T2_LOW, false}, {259, TIMER_SCREED_DRYING, false},
        {265, TIMER_HEATING_SEASON_START_DELAY, false}, {266, TIMER_HEATING_SEASON_STOP_DELAY, false},
        {279, TIMER_PARTY_MODE, false}, {290, TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING, false},
        {412, TIMER_COMPRESSOR_E23_START, false}, {413, TIMER_COMPRESSOR_E24_START, false},
        {414, TIMER_COMPRESSOR_E24_START_DELAY, false}, {415, TIMER_COMPRESSOR_E23_START_DELAY, false},
        {420, TIMER_COMPRESSOR_E23_LP_ALARM_DELAY, false}, {421, TIMER_COMPRESSOR_E24_LP_ALARM_DELAY, false},
        {422, TIMER_DEFROST_E23_BLOCK, false}, {423, TIMER_DEFROST_E24_BLOCK, false},
        {424, TIMER_DEFROST_E23_MAX, false}, {425, TIMER_DEFROST_E24_MAX, false},
        {426, TIMER_DEFROST_E23_FAN, false}, {427, TIMER_DEFROST_E24_FAN, false},
        {428, TIMER_DEFROST_E23_MIN_BREAK, false}, {429, TIMER_DEFROST_E24_MIN_BREAK, false},
        {430, TIMER_DEFROST_E23_DELTA, false}, {431, TIMER_DEFROST_E24_DELTA, false},
        {432, TIMER_ENVELOPE_E23_BLOCK_AFTER_DHW, false}, {433, TIMER_ENVELOPE_E24_BLOCK_AFTER_DHW, false},
        {434, TIMER_ENVELOPE_E23_BLOCK_AFTER_HG, false}, {435, TIMER_ENVELOPE_E24_BLOCK_AFTER_HG, false},
        {436, TIMER_ENVELOPE_E23_BLOCK_AFTER_T2_LOW, false}, {437, TIMER_ENVELOPE_E24_BLOCK_AFTER_T2_LOW, false},
        {68, TIMER_CIRCULATION_E21_G2_TEMP_BLOCK, true}, {69, TIMER_HEATING_CABLE_E21, true},
        {180, TIMER_CIRCULATION_E22_G2_TEMP_BLOCK, true}, {210, TIMER_HEATING_CABLE_E22, true},
        {416, TIMER_HEATING_CABLE_E23, true}, {417, TIMER_HEATING_CABLE_E24, true},
        {418, TIMER_CIRCULATION_E23_G2_TEMP_BLOCK, true}, {419, TIMER_CIRCULATION_E24_G2_TEMP_BLOCK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        variable.CONFIGURATION = 4;
        TIMER_Stop(c.timer);
        EXPECT_EQ(Text(c.number), "");
        // 3725 s is 1 h, 2 min and 5 s (3600 + 120 + 5). Three different parts show up swapped
        // fields, and the single digits show the padding to two places.
        StartTimer(c.timer, 3725);
        EXPECT_EQ(Text(c.number), "01:02:05");
        variable.CONFIGURATION = 1;
        EXPECT_EQ(Text(c.number), c.air_water_only ? "" : "01:02:05") << "liquid/water";
        TIMER_Stop(c.timer);
    }
}

TEST_F(DynamicTexts, StatisticsShowHoursCountsAndEnergyOfOneVariableOrTheSumOfTwo)
{
    // The kinds differ in the divisor applied to the stored value: 3600 turns seconds into hours,
    // 1000 scales the energy counters down, and counts stay as they are.
    enum Kind { kHours, kCount, kEnergy };
    struct Case {
        uint16_t number;
        Kind kind;
        uint16_t first;
        uint16_t second = 0xFFFF;
    };
    const Case cases[] = {
        {41, kHours, ID_STATS_CONTROL},
        {42, kHours, ID_STATS_E21_COMPRESSOR_HEATING},
        {43, kHours, ID_STATS_E21_COMPRESSOR_DHW},
        {44, kHours, ID_STATS_OP_HEATING},
        {45, kHours, ID_STATS_OP_DHW},
        {46, kHours, ID_STATS_E21_ST_COMPRESSOR_HEATING},
        {47, kHours, ID_STATS_E21_ST_COMPRESSOR_DHW},
        {48, kHours, ID_STATS_ST_OP_HEATING},
        {49, kHours, ID_STATS_ST_OP_DHW},
        {50, kHours, ID_STATS_ST_OP_HEATING, ID_STATS_ST_OP_DHW},
        {51, kHours, ID_STATS_E21_COMPRESSOR_DHW_THIS_MONTH},
        {52, kHours, ID_STATS_OP_DHW_THIS_MONTH},
        {53, kHours, ID_STATS_E21_ST_COMPRESSOR_HEATING, ID_STATS_E21_ST_COMPRESSOR_DHW},
        {54, kHours, ID_STATS_E21_COMPRESSOR_HEATING_THIS_MONTH},
        {55, kHours, ID_STATS_OP_HEATING_THIS_MONTH},
        {56, kHours, ID_STATS_E21_COMPRESSOR_HEATING, ID_STATS_E21_COMPRESSOR_DHW},
        {57, kHours, ID_STATS_E21_COMPRESSOR_HEATING_LAST_MONTH},
        {58, kHours, ID_STATS_E21_COMPRESSOR_DHW_LAST_MONTH},
        {59, kHours, ID_STATS_OP_HEATING, ID_STATS_OP_DHW},
        {60, kHours, ID_STATS_OP_HEATING_LAST_MONTH},
        {61, kHours, ID_STATS_OP_DHW_LAST_MONTH},
        {85, kHours, ID_STATS_OP_HEATING_THIS_MONTH, ID_STATS_OP_DHW_THIS_MONTH},
        {86, kHours, ID_STATS_OP_HEATING_LAST_MONTH, ID_STATS_OP_DHW_LAST_MONTH},
        {87, kHours, ID_STATS_E21_COMPRESSOR_HEATING_THIS_MONTH, ID_STATS_E21_COMPRESSOR_DHW_THIS_MONTH},
        {88, kHours, ID_STATS_E21_COMPRESSOR_HEATING_LAST_MONTH, ID_STATS_E21_COMPRESSOR_DHW_LAST_MONTH},
        {183, kHours, ID_STATS_E22_COMPRESSOR_HEATING},
        {184, kHours, ID_STATS_E22_COMPRESSOR_DHW},
        {185, kHours, ID_STATS_E22_COMPRESSOR_HEATING, ID_STATS_E22_COMPRESSOR_DHW},
        {187, kHours, ID_STATS_E22_ST_COMPRESSOR_HEATING, ID_STATS_E22_ST_COMPRESSOR_DHW},
        {188, kHours, ID_STATS_E22_ST_COMPRESSOR_HEATING},
        {189, kHours, ID_STATS_E22_ST_COMPRESSOR_DHW},
        {194, kHours, ID_STATS_E22_COMPRESSOR_HEATING_THIS_MONTH, ID_STATS_E22_COMPRESSOR_DHW_THIS_MONTH},
        {195, kHours, ID_STATS_E22_COMPRESSOR_HEATING_THIS_MONTH},
        {196, kHours, ID_STATS_E22_COMPRESSOR_DHW_THIS_MONTH},
        {197, kHours, ID_STATS_E22_COMPRESSOR_HEATING_LAST_MONTH, ID_STATS_E22_COMPRESSOR_DHW_LAST_MONTH},
        {198, kHours, ID_STATS_E22_COMPRESSOR_HEATING_LAST_MONTH},
        {199, kHours, ID_STATS_E22_COMPRESSOR_DHW_LAST_MONTH},
        {458, kHours, ID_STATS_E23_COMPRESSOR_HEATING, ID_STATS_E23_COMPRESSOR_DHW},
        {459, kHours, ID_STATS_E24_COMPRESSOR_HEATING, ID_STATS_E24_COMPRESSOR_DHW},
        {468, kHours, ID_STATS_E23_COMPRESSOR_HEATING_THIS_MONTH, ID_STATS_E23_COMPRESSOR_DHW_THIS_MONTH},
        {469, kHours, ID_STATS_E24_COMPRESSOR_HEATING_THIS_MONTH, ID_STATS_E24_COMPRESSOR_DHW_THIS_MONTH},
        {470, kHours, ID_STATS_E23_COMPRESSOR_HEATING_THIS_MONTH},
        {471, kHours, ID_STATS_E24_COMPRESSOR_HEATING_THIS_MONTH},
        {472, kHours, ID_STATS_E24_COMPRESSOR_DHW_THIS_MONTH},
        {473, kHours, ID_STATS_E23_COMPRESSOR_HEATING_LAST_MONTH, ID_STATS_E23_COMPRESSOR_DHW_LAST_MONTH},
        {474, kHours, ID_STATS_E24_COMPRESSOR_HEATING_LAST_MONTH, ID_STATS_E24_COMPRESSOR_DHW_LAST_MONTH},
        {475, kHours, ID_STATS_E23_COMPRESSOR_HEATING_LAST_MONTH},
        {476, kHours, ID_STATS_E24_COMPRESSOR_HEATING_LAST_MONTH},
        {477, kHours, ID_STATS_E23_COMPRESSOR_DHW_LAST_MONTH},
        {478, kHours, ID_STATS_E24_COMPRESSOR_DHW_LAST_MONTH},
        {481, kHours, ID_STATS_E23_COMPRESSOR_DHW_THIS_MONTH},
        {488, kHours, ID_STATS_E23_COMPRESSOR_DHW},
        {489, kHours, ID_STATS_E24_COMPRESSOR_DHW},
        {490, kHours, ID_STATS_E23_COMPRESSOR_HEATING},
        {491, kHours, ID_STATS_E23_ST_COMPRESSOR_HEATING, ID_STATS_E23_ST_COMPRESSOR_DHW},
        {492, kHours, ID_STATS_E23_ST_COMPRESSOR_HEATING},
        {493, kHours, ID_STATS_E23_ST_COMPRESSOR_DHW},
        {494, kHours, ID_STATS_E24_ST_COMPRESSOR_HEATING},
        {495, kHours, ID_STATS_E24_ST_COMPRESSOR_DHW},
        {496, kHours, ID_STATS_E24_COMPRESSOR_HEATING},
        {497, kHours, ID_STATS_E24_ST_COMPRESSOR_HEATING, ID_STATS_E24_ST_COMPRESSOR_DHW},
        {62, kCount, ID_STATS_E21_COMPRESSOR_START_HEATING, ID_STATS_E21_COMPRESSOR_START_DHW},
        {63, kCount, ID_STATS_E21_ST_COMPRESSOR_START_HEATING, ID_STATS_E21_ST_COMPRESSOR_START_DHW},
        {64, kCount, ID_STATS_E21_ST_COMPRESSOR_START_DHW},
        {65, kCount, ID_STATS_E21_ST_COMPRESSOR_START_HEATING},
        {89, kCount, ID_STATS_E21_COMPRESSOR_START_HEATING_THIS_MONTH, ID_STATS_E21_COMPRESSOR_START_DHW_THIS_MONTH},
        {90, kCount, ID_STATS_E21_COMPRESSOR_START_HEATING_LAST_MONTH, ID_STATS_E21_COMPRESSOR_START_DHW_LAST_MONTH},
        {134, kCount, ID_STATS_CONTACTOR_1, ID_STATS_CONTACTOR_2},
        {186, kCount, ID_STATS_E22_COMPRESSOR_START_HEATING, ID_STATS_E22_COMPRESSOR_START_DHW},
        {190, kCount, ID_STATS_E22_ST_COMPRESSOR_START_HEATING},
        {191, kCount, ID_STATS_E22_ST_COMPRESSOR_START_DHW},
        {192, kCount, ID_STATS_ST_CONTACTOR_1, ID_STATS_ST_CONTACTOR_2},
        {193, kCount, ID_STATS_E22_ST_COMPRESSOR_START_HEATING, ID_STATS_E22_ST_COMPRESSOR_START_DHW},
        {200, kCount, ID_STATS_E22_COMPRESSOR_START_HEATING_THIS_MONTH, ID_STATS_E22_COMPRESSOR_START_DHW_THIS_MONTH},
        {201, kCount, ID_STATS_E22_COMPRESSOR_START_HEATING_LAST_MONTH, ID_STATS_E22_COMPRESSOR_START_DHW_LAST_MONTH},
        {202, kCount, ID_STATS_CONTACTOR_1_THIS_MONTH, ID_STATS_CONTACTOR_2_THIS_MONTH},
        {203, kCount, ID_STATS_CONTACTOR_1_LAST_MONTH, ID_STATS_CONTACTOR_2_LAST_MONTH},
        {460, kCount, ID_STATS_E23_COMPRESSOR_START_HEATING, ID_STATS_E23_COMPRESSOR_START_DHW},
        {461, kCount, ID_STATS_E24_COMPRESSOR_START_HEATING, ID_STATS_E24_COMPRESSOR_START_DHW},
        {462, kCount, ID_STATS_E23_ST_COMPRESSOR_START_HEATING, ID_STATS_E23_ST_COMPRESSOR_START_DHW},
        {463, kCount, ID_STATS_E24_ST_COMPRESSOR_START_HEATING, ID_STATS_E24_ST_COMPRESSOR_START_DHW},
        {464, kCount, ID_STATS_E23_ST_COMPRESSOR_START_HEATING},
        {465, kCount, ID_STATS_E24_ST_COMPRESSOR_START_HEATING},
        {466, kCount, ID_STATS_E23_ST_COMPRESSOR_START_DHW},
        {467, kCount, ID_STATS_E24_ST_COMPRESSOR_START_DHW},
        {479, kCount, ID_STATS_E23_COMPRESSOR_START_HEATING_THIS_MONTH, ID_STATS_E23_COMPRESSOR_START_DHW_THIS_MONTH},
        {480, kCount, ID_STATS_E24_COMPRESSOR_START_HEATING_THIS_MONTH, ID_STATS_E24_COMPRESSOR_START_DHW_THIS_MONTH},
        {482, kCount, ID_STATS_E23_COMPRESSOR_START_HEATING_LAST_MONTH, ID_STATS_E23_COMPRESSOR_START_DHW_LAST_MONTH},
        {483, kCount, ID_STATS_E24_COMPRESSOR_START_HEATING_LAST_MONTH, ID_STATS_E24_COMPRESSOR_START_DHW_LAST_MONTH},
        {76, kEnergy, ID_STATS_ELECTR_ADD_HEATING, ID_STATS_ELECTR_ADD_DHW},
        {77, kEnergy, ID_STATS_ELECTR_ADD_HEATING},
        {78, kEnergy, ID_STATS_ELECTR_ADD_DHW},
        {82, kEnergy, ID_STATS_ST_ELECTR_ADD_HEATING, ID_STATS_ST_ELECTR_ADD_DHW},
        {83, kEnergy, ID_STATS_ST_ELECTR_ADD_DHW},
        {84, kEnergy, ID_STATS_ST_ELECTR_ADD_HEATING},
        {91, kEnergy, ID_STATS_ELECTR_ADD_DHW_THIS_MONTH},
        {92, kEnergy, ID_STATS_ELECTR_ADD_DHW_LAST_MONTH},
        {93, kEnergy, ID_STATS_ELECTR_ADD_HEATING_LAST_MONTH},
        {94, kEnergy, ID_STATS_ELECTR_ADD_HEATING_THIS_MONTH},
        {95, kEnergy, ID_STATS_ELECTR_ADD_HEATING_THIS_MONTH, ID_STATS_ELECTR_ADD_DHW_THIS_MONTH},
        {96, kEnergy, ID_STATS_ELECTR_ADD_HEATING_LAST_MONTH, ID_STATS_ELECTR_ADD_DHW_LAST_MONTH},
    };
    // The pair tells a rounded sum from a sum of rounded parts. In hours, 9000 + 5400 = 14400 s
    // gives 4, while 9000 / 3600 = 2 and 5400 / 3600 = 1 would add up to 3.
    constexpr uint32_t kFirst = 9000;
    constexpr uint32_t kSecond = 5400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Variables recur between cases: number 42 reads one that number 56 adds to another.
        // Without the reset, the values of earlier cases would remain.
        Defaults();
        VARIABLE_Set(c.first, kFirst);
        uint32_t sum = kFirst;
        if (c.second != 0xFFFF) {
            VARIABLE_Set(c.second, kSecond);
            sum += kSecond;
        }
        const uint32_t divisor = c.kind == kHours ? 3600 : c.kind == kEnergy ? 1000 : 1;
        // Integer division drops the rest, and the display must do the same: 9000 s alone is 2.5 h
        // and shows as 2; as energy, 9000 gives 9 and the sum 14400 gives 14.
        EXPECT_EQ(Text(c.number), std::to_string(sum / divisor));
    }
    // Counters are unsigned and their sum is not cut at 32 bits.
    VARIABLE_Set(ID_STATS_CONTACTOR_1, static_cast<int32_t>(4000000000u));
    // Cast to a signed 32-bit value, the first counter is stored as -294967296, so reading it back
    // signed would give a wrong sum. The total of 4500000000 exceeds 4294967295, the largest
    // unsigned 32-bit number; added in 32 bits it would wrap to 205032704.
    VARIABLE_Set(ID_STATS_CONTACTOR_2, 500000000);
    EXPECT_EQ(Text(134), "4500000000");
}

// The expected texts come from the value table of the case's command, so the display of a value
// and the table have to agree. Each value in the table is stored, shown and compared in turn.
TEST_F(DynamicTexts, AValueNamesItsTextInTheValueTextsOfItsCommand)
{
    struct Case {
        uint16_t number, id, command;
    };
    const Case cases[] = {
        {66, ID_XDHW_WEEKPROGRAM_DAY, TEXTS_DAYS},
        {267, ID_EXERCISE_DAY, TEXTS_DAYS},
        {117, ID_ROOM_TIMEPROGRAM_GLOBAL, TEXTS_ROOM_PROGRAMS},
        {118, ID_ROOM_PROGRAM_MODE_GLOBAL, TEXTS_ROOM_PROGRAM_MODES},
        {125, ID_DHW_TIMEPROGRAM, TEXTS_DHW_PROGRAMS},
        {161, ID_HEATING_SEASON_E1x_MODE, TEXTS_HEATING_SEASON_MODES},
        {239, ID_MIXING_VALVE_MODE_1, TEXTS_CIRCUIT_MODES},
        {240, ID_MIXING_VALVE_MODE_2, TEXTS_CIRCUIT_MODES},
        {241, ID_MIXING_VALVE_MODE_3, TEXTS_CIRCUIT_MODES},
        {242, ID_MIXING_VALVE_MODE_4, TEXTS_CIRCUIT_MODES},
        {243, ID_MIXING_VALVE_MODE_5, TEXTS_CIRCUIT_MODES},
        {244, ID_MIXING_VALVE_MODE_6, TEXTS_CIRCUIT_MODES},
        {245, ID_MIXING_VALVE_MODE_7, TEXTS_CIRCUIT_MODES},
        {283, ID_MIXING_VALVE_MODE_GLOBAL, TEXTS_CIRCUIT_MODES},
        {263, ID_ADDITIONAL_POOL_MODE, TEXTS_POOL_MODES},
        {288, ID_MV_COOLING_FLOWSENSOR_TYPE_GLOBAL, TEXTS_COOLING_FLOW_SENSOR},
        {289, ID_MV_COOLING_ROOMSENSOR_TYPE_GLOBAL, TEXTS_COOLING_ROOM_SENSOR},
        {293, ID_DHW_TIMEPROGRAM_MODE, TEXTS_DHW_PROGRAM_MODES},
        {391, ID_DHW_E41_F31_INSTALLED, TEXTS_NO_YES_BOTH},
        {398, ID_SCREED_DRYING_HEAT_SOURCE, TEXTS_SCREED_HEAT_SOURCES},
        {521, ID_MIXING_VALVE_CONNECTED_OUTPUT_GLOBAL, TEXTS_VALVE_OUTPUTS},
        {552, ID_ADDITIONAL_VALVE_CONNECTED_OUTPUT, TEXTS_VALVE_OUTPUTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const SetVariableValueTexts* table = DISPLAY_ValueTexts(c.command);
        for (uint8_t value = 0; value < table->count; ++value) {
            // The value doubles as the index, so the test needs tables whose entries run from
            // value 0 upward without gaps: a value n must find its text in entry n.
            VARIABLE_Set(c.id, value);
            EXPECT_EQ(Text(c.number), TextOf(static_cast<uint16_t>(table->entries[value].text))) << +value;
        }
        // A stored value beyond the table (a foreign image, a board) shows as its number.
        VARIABLE_Set(c.id, 200);
        EXPECT_EQ(Text(c.number), "200");
    }
}

// Covers texts that are put together from several variables or have a special form for some
// values, such as No for a fixed temperature of 0. Many of the expected texts are English
// literals, so the language set by Defaults matters.
TEST_F(DynamicTexts, ComposedTextsShowDatesTemperaturesStatesAndDelays)
{
    // values lists pairs of variable id and value, stored on top of the defaults. A variable that
    // is left out keeps its default: with an empty list, number 79 has no running time and shows
    // 0.
    struct Case {
        uint16_t number;
        Values values;
        std::string text;
    };
    // The average is the frequency sum over the running time. Heating gives 5000 / 100 = 50 and
    // hot water 3000 / 50 = 60; together it is 8000 / 150 = 53.3, shown as 53. That is weighted by
    // time, as the plain mean of 50 and 60 would be 55. A running time of 0 gives 0 rather than a
    // division.
    const Values frequencies = {{ID_STATS_E21_COMPRESSOR_HZ_HEATING, 5000}, {ID_STATS_E21_COMPRESSOR_HEATING, 100},
                                {ID_STATS_E21_COMPRESSOR_HZ_DHW, 3000}, {ID_STATS_E21_COMPRESSOR_DHW, 50}};
    // Temperatures are stored in tenths. Number 285 adds 480 and 20 to 50.0 while its sensor
    // status is 1, and otherwise takes the display temperature, where -8531 shows as dashes.
    // Number 278 shifts both ends by -15, from 220 and 500 to 20.5 and 48.5. Number 248 applies
    // 500, which is 50.0 %, to 90 and gets 45.0. The delay of 65535 s is 1092 min 15 s, more than
    // the text holds, and shows as 255:059. Day 9 and level 7 have no name and show as numbers.
    const Case cases[] = {
        {79, frequencies, "53"},
        {79, {{ID_STATS_E21_COMPRESSOR_HZ_DHW, 3000}, {ID_STATS_E21_COMPRESSOR_DHW, 50}}, "60"},
        {79, {}, "0"},
        {80, frequencies, "50"},
        {80, {{ID_STATS_E21_COMPRESSOR_HZ_HEATING, 5000}}, "0"},
        {81, frequencies, "60"},
        {81, {}, "0"},
        {248, {{ID_ADDITIONAL_TOTAL_POWER_PER_UNIT, 90}, {ID_ADDITIONAL_SIGNAL_LIMITATION, 500}}, "45.0"},
        {122, {{ID_DATE_YEAR, 26}, {ID_DATE_MONTH, 12}, {ID_DATE_DAY, 3}}, "2026-12-03"},
        {119,
         {{ID_HOLIDAY_START_YEAR_GLOBAL, 27}, {ID_HOLIDAY_START_MONTH_GLOBAL, 1},
          {ID_HOLIDAY_START_DAY_GLOBAL, 15}},
         "2027-01-15"},
        {120,
         {{ID_HOLIDAY_STOP_YEAR_GLOBAL, 27}, {ID_HOLIDAY_STOP_MONTH_GLOBAL, 2}, {ID_HOLIDAY_STOP_DAY_GLOBAL, 1}},
         "2027-02-01"},
        {123, {{ID_DATE_HOUR, 7}, {ID_DATE_MIN, 5}, {ID_DATE_SEC, 9}}, "07:05:09"},
        {357, {{ID_DATE_DAY_OF_WEEK, 1}}, "Monday"},
        {357, {{ID_DATE_DAY_OF_WEEK, 7}}, "Sunday"},
        {357, {{ID_DATE_DAY_OF_WEEK, 0}}, TextOf(263)},
        {357, {{ID_DATE_DAY_OF_WEEK, 9}}, "9"},
        {252, {{ID_ACCESS_LEVEL, 0}}, "Customer"},
        {252, {{ID_ACCESS_LEVEL, 1}}, "Installer"},
        {252, {{ID_ACCESS_LEVEL, 2}}, "Service"},
        {252, {{ID_ACCESS_LEVEL, 3}}, "Factory"},
        {252, {{ID_ACCESS_LEVEL, 7}}, "7"},
        {257, {{ID_HEATING_FIXED_TEMPERATURE, 0}}, "No"},
        {257, {{ID_HEATING_FIXED_TEMPERATURE, 455}}, "45.5" + kDegrees},
        {358, {{ID_ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_1, 215}}, "21.5" + kDegrees},
        {359, {{ID_ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_2, 0}}, "No"},
        {361, {{ID_ROOM_EXTERN_SETPOINT_TEMP_GLOBAL, 190}}, "19.0" + kDegrees},
        {285,
         {{ID_SENSORS_E41_T3_STATUS, 1}, {ID_SENSORS_E41_T3_TEMP, 480}, {ID_DHW_CALCULATED_SETPOINT_TEMP_OFFSET, 20}},
         "50.0" + kDegrees},
        {285, {{ID_SENSORS_E41_T3_STATUS, 0}, {ID_SENSORS_E41_T3_DISPLAY_TEMP, 512}}, "51.2" + kDegrees},
        {285, {{ID_SENSORS_E41_T3_STATUS, 0}, {ID_SENSORS_E41_T3_DISPLAY_TEMP, -8531}}, "--.-" + kDegrees},
        {278,
         {{ID_HEATING_CURVE_LEFT_Y_LOCAL, 220}, {ID_HEATING_CURVE_RIGHT_Y_LOCAL, 500},
          {ID_HEATING_CURVE_PARALLEL_OFFSET, -15}},
         "20.5/48.5"},
        {611, {{ID_ADDITIONAL_T1_T8_LIMITATION_START_TEMP, 0}}, "Off"},
        {611, {{ID_ADDITIONAL_T1_T8_LIMITATION_START_TEMP, 25}}, "2.5K"},
        {296, {{ID_MV_TIMER_HEATING_COOLING_DELAY_PRI_COOLING, 125}}, "02:05"},
        {296, {{ID_MV_TIMER_HEATING_COOLING_DELAY_PRI_COOLING, 0}}, ""},
        {297, {{ID_MV_TIMER_HEATING_COOLING_DELAY_SEC_COOLING, 3599}}, "59:59"},
        {297, {{ID_MV_TIMER_HEATING_COOLING_DELAY_SEC_COOLING, 65535}}, "255:059"},
        {298, {{ID_MIXING_VALVE_MODE_1, 2}, {ID_MV_TIMER_HEATING_COOLING_DELAY_1, 61}}, "01:01"},
        {298, {{ID_MIXING_VALVE_MODE_1, 1}, {ID_MV_TIMER_HEATING_COOLING_DELAY_1, 61}}, ""},
        {299, {{ID_MIXING_VALVE_MODE_2, 3}, {ID_MV_TIMER_HEATING_COOLING_DELAY_2, 62}}, "01:02"},
        {300, {{ID_MIXING_VALVE_MODE_3, 2}, {ID_MV_TIMER_HEATING_COOLING_DELAY_3, 63}}, "01:03"},
        {301, {{ID_MIXING_VALVE_MODE_4, 2}, {ID_MV_TIMER_HEATING_COOLING_DELAY_4, 64}}, "01:04"},
        {302, {{ID_MIXING_VALVE_MODE_5, 2}, {ID_MV_TIMER_HEATING_COOLING_DELAY_5, 65}}, "01:05"},
        {303, {{ID_MIXING_VALVE_MODE_6, 2}, {ID_MV_TIMER_HEATING_COOLING_DELAY_6, 66}}, "01:06"},
        {304, {{ID_MIXING_VALVE_MODE_7, 2}, {ID_MV_TIMER_HEATING_COOLING_DELAY_7, 67}}, "01:07"},
        {304, {{ID_MIXING_VALVE_MODE_7, 0}, {ID_MV_TIMER_HEATING_COOLING_DELAY_7, 67}}, ""},
        {305, {{ID_CONFIGURATION, 0}, {ID_COMPRESSOR_E21_E1, 45}}, "45Hz"},
        {305, {{ID_COMPRESSOR_E21_E1, 1}}, "On"},
        {306, {{ID_CONFIGURATION, 0}, {ID_COMPRESSOR_E22_E1, 0}}, "0Hz"},
        {306, {{ID_COMPRESSOR_E22_E1, 0}}, "Off"},
        {456, {{ID_CONFIGURATION, 0}, {ID_COMPRESSOR_E23_E1, 1}}, "On"},
        {457, {{ID_COMPRESSOR_E24_E1, 0}}, "Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Some cases rely on the configuration 1 set here: a compressor value of 0 shows as Off
        // there and as 0Hz under configuration 0. Set has to come second, or the copy of the
        // defaults would wipe the case's values.
        Defaults();
        Set(c.values);
        EXPECT_EQ(Text(c.number), c.text);
    }
}

// The units' timers and requests, for the compressor states.
struct UnitIds {
    uint16_t compressor, blocked, heating_request;
    uint8_t start, start_delay;
};
// Indexed from 0 for E21 to 3 for E24, whereas DISPLAY_IsUnitConnected and ConnectUnit count units
// from 1.
constexpr UnitIds kUnitIds[] = {
    {ID_COMPRESSOR_E21_E1, ID_COMPRESSOR_E21_BLOCKED, ID_HEATING_E21_REQUEST, TIMER_COMPRESSOR_E21_START,
     TIMER_COMPRESSOR_E21_START_DELAY},
    {ID_COMPRESSOR_E22_E1, ID_COMPRESSOR_E22_BLOCKED, ID_HEATING_E22_REQUEST, TIMER_COMPRESSOR_E22_START,
     TIMER_COMPRESSOR_E22_START_DELAY},
    {ID_COMPRESSOR_E23_E1, ID_COMPRESSOR_E23_BLOCKED, ID_HEATING_E23_REQUEST, TIMER_COMPRESSOR_E23_START,
     TIMER_COMPRESSOR_E23_START_DELAY},
    {ID_COMPRESSOR_E24_E1, ID_COMPRESSOR_E24_BLOCKED, ID_HEATING_E24_REQUEST, TIMER_COMPRESSOR_E24_START,
     TIMER_COMPRESSOR_E24_START_DELAY},
};

// Conditions are piled up without taking one back, so each step proves which text wins: a running
// compressor beats a block, a block beats the countdown, and the countdown beats Off.
TEST_F(DynamicTexts, ACompressorShowsItsStateOrTheTimeUntilItMayStart)
{
    // Indexed by unit like kUnitIds. The last two are not in rising order: E23 has 485 and E24 has
    // 484.
    const uint16_t numbers[] = {275, 276, 485, 484};
    for (uint8_t unit = 0; unit < 4; ++unit) {
        SCOPED_TRACE(numbers[unit]);
        const UnitIds& ids = kUnitIds[unit];
        Defaults();
        EXPECT_EQ(Text(numbers[unit]), "Off");
        Set({{ids.heating_request, 1}});
        // 75 s gives 01:15. Defaults has dropped the requests of earlier units, so nothing is
        // added to the unit's own time.
        StartTimer(ids.start, 75);
        EXPECT_EQ(Text(numbers[unit]), "01:15");
        Set({{ids.blocked, 1}});
        EXPECT_EQ(Text(numbers[unit]), "Blocked");
        Set({{ids.compressor, 1}});
        EXPECT_EQ(Text(numbers[unit]), "On");
        variable.CONFIGURATION = 0;
        variable.COMPRESSOR_REAL_FREQUENCY = 52;
        // Under configuration 0 the compressor variable holds a frequency and not just on or off.
        // The text puts the real frequency first and the unit's own value in brackets; 52 and 48
        // differ so that a swap shows.
        Set({{ids.compressor, 48}});
        EXPECT_EQ(Text(numbers[unit]), "52(48)");
        TIMER_Stop(ids.start);
    }
}

// The text is the unit's own remaining time plus a wait for units that come before it. A unit due
// sooner adds the full interval of the heating start delay; a running one adds what is left of
// that timer. The steps build on one another, so requests and timers set early on still count
// later.
TEST_F(DynamicTexts, TheStartCountdownAddsADelayForEachUnitDueBefore)
{
    // Sets the interval without starting the timer: the 180 s count for each earlier unit although
    // the delay itself is not running.
    TIMER_SetInterval(TIMER_HEATING_START_DELAY, 180);
    const auto request = [](uint8_t unit) { VARIABLE_Set(kUnitIds[unit].heating_request, 1); };

    // E21 waits 90 s on its start delay; E22 is due 30 s earlier: 90 + 180 = 270 s.
    request(0);
    request(1);
    StartTimer(TIMER_COMPRESSOR_E21_START_DELAY, 90);
    StartTimer(TIMER_COMPRESSOR_E22_START_DELAY, 30);
    EXPECT_EQ(Text(275), "04:30");
    // Both timers of E21 run: the longer one counts.
    StartTimer(TIMER_COMPRESSOR_E21_START, 120);
    // The longer of 90 and 120 s counts, plus 180 s for E22, which is still due earlier at 30 s:
    // 300 s.
    EXPECT_EQ(Text(275), "05:00");
    TIMER_Stop(TIMER_COMPRESSOR_E21_START);

    // E22 counts E21, which is due first, and waits the rest of the start delay while it runs.
    EXPECT_EQ(Text(276), "00:30");
    // Moves E22 from 30 s to 100 s, behind E21 with its 90 s. Now E22 is the one that waits: 100 +
    // 180 = 280 s, which is 04:40.
    TIMER_Stop(TIMER_COMPRESSOR_E22_START_DELAY);
    StartTimer(TIMER_COMPRESSOR_E22_START_DELAY, 100);
    EXPECT_EQ(Text(276), "04:40") << "E21 due 10 s earlier adds a delay";
    variable.COMPRESSOR_E21_E1 = 1;
    StartTimer(TIMER_HEATING_START_DELAY, 180);
    // The timer keeps its interval of 180 s but has 45 s left. E22 shows its own 100 s plus those
    // 45 s, 145 s or 02:25; adding the full interval would give 04:40 as before.
    TIMER_SetTimeRemaining(TIMER_HEATING_START_DELAY, 45);
    EXPECT_EQ(Text(276), "02:25") << "E21 runs: what is left of the start delay";

    // A lower unit whose start timer is done counts; a higher one not running with nothing due
    // earlier does not.
    variable.COMPRESSOR_E21_E1 = 0;
    TIMER_Stop(TIMER_COMPRESSOR_E21_START_DELAY);
    // A timer that is done makes E21 due at once, ahead of the 100 s of E22, although its start
    // delay no longer runs. E21 is not running now, so the full 180 s is added again and not the
    // 45 s left.
    TIMER_SetDone(TIMER_COMPRESSOR_E21_START);
    request(2);
    // E23 is due in 500 s, after E22, so it adds nothing and the sum stays at 100 + 180 = 280 s.
    StartTimer(TIMER_COMPRESSOR_E23_START_DELAY, 500);
    EXPECT_EQ(Text(276), "04:40");
}

// As with the compressors, conditions are added step by step to show their rank. From weakest to
// strongest: Off, On, the start countdown, Blocked, the signal limitation and the step's own
// signal.
TEST_F(DynamicTexts, AnElectricStepShowsItsSignalOrWhyItIsOff)
{
    const uint16_t numbers[] = {277, 511, 512, 513};
    const uint16_t signals[] = {ID_ADDITIONAL_ELECTRIC_SIGNAL_1, ID_ADDITIONAL_ELECTRIC_SIGNAL_2,
                                ID_ADDITIONAL_ELECTRIC_SIGNAL_3, ID_ADDITIONAL_ELECTRIC_SIGNAL_4};
    for (uint8_t step = 0; step < 4; ++step) {
        SCOPED_TRACE(numbers[step]);
        Defaults();
        // An earlier step leaves this timer running at 256 h, which would hide the Off expected
        // here.
        TIMER_Stop(TIMER_ADDITIONAL_START);
        EXPECT_EQ(Text(numbers[step]), "Off");
        variable.ADDITIONAL_E71_E1_E1 = 1;
        EXPECT_EQ(Text(numbers[step]), "On");
        StartTimer(TIMER_ADDITIONAL_START, 3725);
        EXPECT_EQ(Text(numbers[step]), "01:02:05");
        // 256 h no longer fits, and the text stays at its ceiling of 255:059:059 instead of
        // wrapping to 0 h, as an hour count cut to a byte would.
        StartTimer(TIMER_ADDITIONAL_START, 256 * 3600);
        EXPECT_EQ(Text(numbers[step]), "255:059:059");
        variable.ADDITIONAL_USER_BLOCKED = 1;
        // With both set, the block counts as one from the bivalence point and the countdown stays
        // on view. Once the stop is cleared, the same user block shows as Blocked.
        variable.BIVALENCE_POINT_STOP_ACTIVE = 1;
        EXPECT_EQ(Text(numbers[step]), "255:059:059") << "a bivalence-point stop is no user block";
        variable.BIVALENCE_POINT_STOP_ACTIVE = 0;
        EXPECT_EQ(Text(numbers[step]), "Blocked");
        variable.ADDITIONAL_USER_BLOCKED = 0;
        variable.ADDITIONAL_BLOCKED = 1;
        EXPECT_EQ(Text(numbers[step]), "Blocked");
        // ADDITIONAL_BLOCKED is still 1, so this also shows that a limitation takes precedence
        // over the block. 500 is in tenths of a percent.
        variable.ADDITIONAL_SIGNAL_LIMITATION = 500;
        EXPECT_EQ(Text(numbers[step]), "50.0%") << "limited: the limitation while the step has no signal";
        // The step's own signal replaces the limitation of 50.0 %, and 255 tenths read as 25.5 %.
        // The value is stored through an id because the variable differs from step to step.
        VARIABLE_Set(signals[step], 255);
        EXPECT_EQ(Text(numbers[step]), "25.5%");
    }
}

// A unit's board on the bus in the configuration's family.
void ConnectUnit(uint8_t unit, bool air_water)
{
    // unit runs from 1 to 4 and becomes an index by subtracting 1, so no other value may be
    // passed. The boards are a mix of variants: unit 2 takes the RE board for air/water and the
    // plain one for liquid/water, while the conditions test below uses the opposite pair for it.
    const uint16_t air_water_boards[] = {ID_IOB37702_1_AW_COMP_CONNECTED, ID_IOB37702_2_AW_RE_COMP_CONNECTED,
                                         ID_IOB37702_3_AW_RE_COMP_CONNECTED, ID_IOB37702_4_AW_RE_COMP_CONNECTED};
    const uint16_t liquid_water_boards[] = {ID_IOB37702_1_LW_RE_CONNECTED, ID_IOB37702_2_LW_CONNECTED,
                                            ID_IOB37702_3_LW_RE_CONNECTED, ID_IOB37702_4_LW_RE_CONNECTED};
    VARIABLE_Set((air_water ? air_water_boards : liquid_water_boards)[unit - 1], 1);
}

TEST_F(DynamicTexts, AUnitIsConnectedByTheBoardsOfItsConfigurationFamily)
{
    for (uint8_t unit = 1; unit <= 4; ++unit) {
        SCOPED_TRACE(+unit);
        Defaults();
        variable.CONFIGURATION = 9;
        EXPECT_FALSE(DISPLAY_IsUnitConnected(unit));
        ConnectUnit(unit, true);
        EXPECT_TRUE(DISPLAY_IsUnitConnected(unit));
        // The air/water board stays connected while the configuration changes family, so the same
        // board must stop counting. Configuration 9 is air/water and 7 is liquid/water.
        variable.CONFIGURATION = 7;
        EXPECT_FALSE(DISPLAY_IsUnitConnected(unit)) << "an air/water board in a liquid/water configuration";
        ConnectUnit(unit, false);
        EXPECT_TRUE(DISPLAY_IsUnitConnected(unit));
    }
    // By now the boards of unit 4 in both families are connected, so the refusal comes from the
    // unit number and not from a missing board.
    EXPECT_FALSE(DISPLAY_IsUnitConnected(0));
    EXPECT_FALSE(DISPLAY_IsUnitConnected(5));
}

// A number has cases where its condition holds and cases where it fails, often differing in a
// single variable, so the failing one shows which variable decides. The written-out cases come
// first; the loops then add those for the circuits and units, and one loop at the end runs the
// whole list.
TEST_F(DynamicTexts, ConditionsWriteAMarkerWhenTheyHold)
{
    struct Case {
        uint16_t number;
        Values values;
        bool holds;
    };
    constexpr uint16_t kConf = ID_CONFIGURATION;
    constexpr uint16_t kBrand = ID_UI_BRAND;
    constexpr uint16_t kAckT3 = ID_SENSORS_E41_T3_ACKNOWLEDGED;
    constexpr uint16_t kAckE42 = ID_SENSORS_E42_T3_ACKNOWLEDGED;
    constexpr uint16_t kLevel = ID_ACCESS_LEVEL;
    constexpr uint16_t kHalvorn = ID_CONFIGURATION_HALVORN;
    constexpr uint16_t kCircuit = ID_CURRENT_M_VALVE;
    // The mode of the circuit selected by kCircuit: with circuit 2, number 137 holds at mode 1 and
    // fails at 0, while with no circuit given the same number goes by a sensor's acknowledgement.
    constexpr uint16_t kModeGlobal = ID_MIXING_VALVE_MODE_GLOBAL;
    constexpr uint16_t kOutdoor = ID_ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE;
    constexpr uint16_t kHotGas = ID_ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE;
    // Circuit n sits at index n - 1 here and in circuit_modes; both need seven entries in circuit
    // order, as the loop over the circuits reads them side by side.
    const uint16_t circuit_boards[] = {ID_IOB2741_1_EXTERN_HEAT_CONNECTED, ID_IOB2741_2_EXTERN_HEAT_CONNECTED,
                                       ID_IOB2741_3_EXTERN_HEAT_CONNECTED, ID_IOB2741_4_EXTERN_HEAT_CONNECTED,
                                       ID_IOB2741_5_EXTERN_HEAT_CONNECTED, ID_IOB2741_6_EXTERN_HEAT_CONNECTED,
                                       ID_IOB2741_7_EXTERN_HEAT_CONNECTED};
    const uint16_t circuit_modes[] = {ID_MIXING_VALVE_MODE_1, ID_MIXING_VALVE_MODE_2, ID_MIXING_VALVE_MODE_3,
                                      ID_MIXING_VALVE_MODE_4, ID_MIXING_VALVE_MODE_5, ID_MIXING_VALVE_MODE_6,
                                      ID_MIXING_VALVE_MODE_7};
    // Some cases turn on an exact value. In number 274 circuit 2 needs board SLN317C_3, one higher
    // than the circuit, and circuit 8 fails even with board 8. Number 380 accepts day 7 but
    // neither 0 nor 8. Number 557 needs the same bit in both masks: 8 and 8 share one, 8 and 4 do
    // not. Number 356 holds with the circuit left at its default and fails for circuit 1 with the
    // same board and mode.
    std::vector<Case> cases = {
        {75, {{kBrand, 1}}, true}, {75, {{kBrand, 4}}, false},
        {128, {{kBrand, 4}}, true}, {128, {{kBrand, 1}}, false},
        {152, {{kBrand, 4}}, true}, {152, {{kBrand, 7}}, false},
        {151, {{kBrand, 7}}, true}, {151, {{kBrand, 4}}, false},
        {371, {{kBrand, 1}}, true}, {371, {{kBrand, 4}}, true}, {371, {{kBrand, 7}}, false},
        {105, {{kConf, 10}}, true}, {105, {{kConf, 1}}, false},
        {106, {{kConf, 0}}, true}, {106, {{kConf, 9}}, false}, {106, {{kConf, 255}}, false},
        {116, {{kConf, 5}}, true}, {116, {{kConf, 4}}, false},
        {127, {{kConf, 9}}, true}, {127, {{kConf, 2}}, false},
        {163, {{kConf, 6}}, true}, {163, {{kConf, 1}}, false},
        {411, {{kConf, 8}}, true}, {411, {{kConf, 1}}, false},
        {553, {{kConf, 1}}, true}, {553, {{kConf, 7}}, false},
        {554, {{kBrand, 1}, {kConf, 1}}, true}, {554, {{kBrand, 4}, {kConf, 1}}, false},
        {554, {{kBrand, 1}, {kConf, 7}}, false},
        {555, {{kBrand, 1}, {kConf, 7}}, true}, {555, {{kBrand, 1}, {kConf, 1}}, false},
        {500, {{kConf, 7}, {ID_MAN_OP, 0}}, true}, {500, {{kConf, 7}, {ID_MAN_OP, 1}}, false},
        {575, {{kConf, 9}}, true}, {575, {{kConf, 9}, {ID_HEATING_USE_EXTERNAL_SETPOINT, 1}}, false},
        // The brine stop runs in the liquid/water real-estate plants alone.
        {583, {{kConf, 7}, {kBrand, 1}}, true}, {583, {{kConf, 1}, {kBrand, 1}}, false},
        {584, {{kConf, 8}, {kBrand, 4}, {kHalvorn, 1}}, true}, {584, {{kConf, 8}, {kBrand, 4}, {kHalvorn, 0}}, false},
        {584, {{kConf, 1}, {kBrand, 4}, {kHalvorn, 1}}, false},
        {614, {{kConf, 8}}, true}, {614, {{kConf, 3}}, false}, {614, {{kConf, 9}}, false},
        {615, {{kConf, 5}}, true}, {615, {{kConf, 3}}, false}, {615, {{kConf, 6}}, false},
        {264, {{kBrand, 4}, {kHalvorn, 3}}, true}, {264, {{kBrand, 4}, {kHalvorn, 2}}, false},
        {571, {{kBrand, 4}, {kHalvorn, 0}}, true}, {571, {{kBrand, 1}, {kHalvorn, 0}}, false},
        {393, {{kConf, 1}, {kLevel, 1}}, true}, {393, {{kConf, 4}, {kLevel, 1}}, false},
        {393, {{kConf, 4}, {kLevel, 2}}, true}, {393, {{kConf, 1}, {kLevel, 0}}, false},
        {133, {{kAckT3, 1}}, true}, {133, {{kAckT3, 1}, {ID_DHW_BLOCK_SWITCH_TO_HEATING, 1}}, false},
        {137, {{ID_SENSORS_E11_T5_ACKNOWLEDGED, 0}}, true}, {137, {{ID_SENSORS_E11_T5_ACKNOWLEDGED, 1}}, false},
        {137, {{kCircuit, 2}, {kModeGlobal, 1}}, true}, {137, {{kCircuit, 2}, {kModeGlobal, 0}}, false},
        {138, {}, true}, {138, {{ID_HEATING_FIXED_TEMPERATURE, 400}}, false},
        {138, {{kCircuit, 2}, {kModeGlobal, 2}}, true}, {138, {{kCircuit, 2}, {kModeGlobal, 3}}, false},
        {140, {{ID_IOB37702_2_LW_RE_CONNECTED, 1}}, true}, {140, {}, false},
        {514, {{ID_IOB37702_2_AW_RE_COMP_CONNECTED, 1}}, true}, {514, {{ID_IOB37702_2_LW_CONNECTED, 1}}, false},
        {515, {{ID_IOB37702_2_LW_CONNECTED, 1}}, true}, {515, {{ID_IOB37702_2_AW_COMP_CONNECTED, 1}}, false},
        {438, {{ID_IOB37702_3_AW_RE_COMP_CONNECTED, 1}}, true}, {438, {}, false},
        {439, {{ID_IOB37702_4_LW_RE_CONNECTED, 1}}, true}, {439, {}, false},
        {159, {{ID_HEATING_SEASON_E1x_MODE, 1}}, true}, {159, {{ID_HEATING_SEASON_E1x_MODE, 2}}, false},
        {172, {{kModeGlobal, 1}, {ID_MIXING_VALVE_USE_NEUTRALZONE_REGULATOR, 0}}, true},
        {172, {{kModeGlobal, 1}, {ID_MIXING_VALVE_USE_NEUTRALZONE_REGULATOR, 1}}, false},
        {208, {{ID_CIRCULATION_E71_G71_START_MODE, 1}, {ID_SENSORS_E71_T71_ACKNOWLEDGED, 1}}, true},
        {208, {{ID_CIRCULATION_E71_G71_START_MODE, 1}, {ID_SENSORS_E71_T71_ACKNOWLEDGED, 0}}, false},
        {394, {{ID_CIRCULATION_E71_G71_START_MODE, 0}, {ID_SENSORS_E71_T71_ACKNOWLEDGED, 1}}, true},
        {394, {{ID_CIRCULATION_E71_G71_START_MODE, 1}, {ID_SENSORS_E71_T71_ACKNOWLEDGED, 1}}, false},
        {395, {{ID_CIRCULATION_E72_G71_START_MODE, 1}, {ID_SENSORS_E72_T71_ACKNOWLEDGED, 1}}, true},
        {395, {{ID_CIRCULATION_E72_G71_START_MODE, 0}, {ID_SENSORS_E72_T71_ACKNOWLEDGED, 1}}, false},
        {255, {{ID_CIRCULATION_E72_G71_START_MODE, 1}, {ID_SENSORS_E72_T71_ACKNOWLEDGED, 0}}, true},
        {255, {{ID_CIRCULATION_E72_G71_START_MODE, 1}, {ID_SENSORS_E72_T71_ACKNOWLEDGED, 1}}, false},
        {268, {{kAckT3, 1}, {kBrand, 4}}, true}, {268, {{kAckT3, 1}, {kBrand, 7}}, false},
        {271, {{ID_MV_DEW_POINT_SENSOR_ACTIVATED_GLOBAL, 0}}, true},
        {271, {{ID_MV_DEW_POINT_SENSOR_ACTIVATED_GLOBAL, 1}}, false},
        {354, {{ID_MV_COOLING_WHEN_HEATING_SEASONG_GLOBAL, 0}}, true},
        {354, {{ID_MV_COOLING_WHEN_HEATING_SEASONG_GLOBAL, 1}}, false},
        {353, {{ID_MV_COOLING_ROOMSENSOR_TYPE_GLOBAL, 2}}, true},
        {353, {{ID_MV_COOLING_ROOMSENSOR_TYPE_GLOBAL, 1}}, false},
        {274, {{ID_SENSORS_E1x_T5_ACKNOWLEDGED, 1}, {kCircuit, 2}, {ID_SLN317C_3_CONNECTED, 1}}, true},
        {274, {{ID_SENSORS_E1x_T5_ACKNOWLEDGED, 1}, {kCircuit, 2}, {ID_SLN317C_2_CONNECTED, 1}}, false},
        {274, {{ID_SENSORS_E1x_T5_ACKNOWLEDGED, 1}, {kCircuit, 8}, {ID_SLN317C_8_CONNECTED, 1}}, false},
        {281, {{ID_HEATING_SEASON_ACTIVE, 0}}, true}, {281, {{ID_HEATING_SEASON_ACTIVE, 1}}, false},
        {282, {{kCircuit, 9}}, true}, {282, {{kCircuit, 1}, {kModeGlobal, 2}}, true},
        {282, {{kCircuit, 1}, {kModeGlobal, 1}}, false},
        {351, {{kAckT3, 1}, {kConf, 3}}, true}, {351, {{kAckT3, 0}, {kConf, 3}}, false},
        {351, {{kAckT3, 1}, {kConf, 1}, {kHalvorn, 0}}, true},
        {351, {{kAckT3, 1}, {kConf, 1}, {kHalvorn, 2}}, false},
        {351, {{kAckT3, 1}, {kConf, 1}, {kHalvorn, 2}, {ID_KDM4471_1_CONNECTED, 1}}, true},
        {351, {{kAckT3, 1}, {kConf, 2}, {ID_ADDITIONAL_DHW_ACKNOWLEDGED, 1}}, true},
        {351, {{kAckT3, 1}, {kConf, 2}}, false},
        {355, {{ID_SENSORS_E1x_T5_ACKNOWLEDGED, 1}}, true}, {355, {{kLevel, 1}}, true}, {355, {}, false},
        {355, {{kLevel, 1}, {kCircuit, 3}, {kModeGlobal, 0}}, false},
        {356, {{ID_IOB2741_4_EXTERN_HEAT_CONNECTED, 1}, {ID_MIXING_VALVE_MODE_4, 1}}, true},
        {356, {{ID_IOB2741_4_EXTERN_HEAT_CONNECTED, 1}}, false},
        {356, {{kCircuit, 1}, {ID_IOB2741_4_EXTERN_HEAT_CONNECTED, 1}, {ID_MIXING_VALVE_MODE_4, 1}}, false},
        {367, {{ID_SETUP_COMPLETED, 0}}, true}, {367, {{ID_SETUP_COMPLETED, 1}, {kAckT3, 1}}, true},
        {367, {{ID_SETUP_COMPLETED, 1}}, false},
        {368, {{kAckT3, 1}, {ID_DHW_E23_USER_ENABLED, 1}}, true}, {368, {{kLevel, 1}}, true}, {368, {}, false},
        {369, {{kAckT3, 1}, {kBrand, 4}}, true}, {369, {{kAckT3, 1}, {kBrand, 4}, {ID_SENSORS_E41_T1_ACKNOWLEDGED, 1}}, false},
        {370, {{kAckT3, 1}, {kBrand, 1}}, true}, {370, {{kAckT3, 1}, {kBrand, 1}, {kAckE42, 1}}, false},
        {379, {{ID_FREEZEGUARD, 1}}, true}, {379, {{ID_MV_FREEZEGUARD_ACTIVE_BITMASK, 4}}, true}, {379, {}, false},
        {380, {{ID_XDHW_WEEKPROGRAM_DAY, 7}}, true}, {380, {{ID_XDHW_WEEKPROGRAM_DAY, 8}}, false},
        {380, {{ID_XDHW_WEEKPROGRAM_DAY, 0}}, false},
        {381, {{ID_HOLIDAY_ACTIVE, 1}, {kAckT3, 1}, {ID_DHW_E21_USER_ENABLED, 1}}, true},
        {381, {{ID_HOLIDAY_ACTIVE, 0}, {kAckT3, 1}, {ID_DHW_E21_USER_ENABLED, 1}}, false},
        {382, {{ID_ADDITIONAL_USER_BLOCKED, 0}}, true}, {382, {{ID_ADDITIONAL_USER_BLOCKED, 1}}, false},
        {392, {{ID_MIXING_VALVE_MODE_7, 1}}, true}, {392, {}, false},
        {557, {{ID_SENSORS_E11_T5_ACKNOWLEDGED, 1}, {ID_SLN317C_1_CONNECTED, 1}}, true},
        {557, {{ID_MV_T5_ACKNOWLEDGED_BITMASK, 8}, {ID_MV_T5_CONNECTED_BITMASK, 8}}, true},
        {557, {{ID_MV_T5_ACKNOWLEDGED_BITMASK, 8}, {ID_MV_T5_CONNECTED_BITMASK, 4}}, false},
        {560, {{kAckT3, 1}, {ID_DHW_E21_USER_ENABLED, 1}}, true}, {560, {{ID_DHW_E21_USER_ENABLED, 1}}, false},
        {572, {{kAckE42, 1}, {ID_DHW_E22_USER_ENABLED, 1}}, true}, {572, {{kAckE42, 1}}, false},
        {573, {{kAckT3, 1}, {ID_DHW_E23_USER_ENABLED, 1}}, true}, {573, {{kAckE42, 1}, {ID_DHW_E23_USER_ENABLED, 1}}, false},
        {574, {{kAckT3, 1}, {ID_DHW_E24_USER_ENABLED, 1}}, true}, {574, {{ID_DHW_E24_USER_ENABLED, 1}}, false},
        {561, {{ID_HEATING_E24_REQUEST, 1}}, true}, {561, {}, false},
        {562, {{ID_DHW_E23_REQUEST, 1}}, true}, {562, {}, false},
        {563, {{ID_POOL_E22_REQUEST, 1}}, true}, {563, {}, false},
        {564, {{kAckT3, 1}}, true}, {564, {{kAckT3, 1}, {kConf, 7}, {ID_CIRCULATION_E41_G6_ACTIVE, 1}}, false},
        {564, {{kAckT3, 1}, {kConf, 7}}, true},
        {565, {{kAckT3, 1}, {kBrand, 1}}, true}, {565, {{kAckT3, 1}, {kBrand, 4}}, false},
        {566, {{kAckT3, 1}, {kAckE42, 1}}, true}, {566, {{kAckT3, 1}}, false},
        {589, {{kConf, 4}, {kOutdoor, 1}}, true}, {589, {{kConf, 1}, {kOutdoor, 1}}, false},
        {590, {{kConf, 1}, {kBrand, 1}, {kOutdoor, 1}}, true}, {590, {{kConf, 1}, {kBrand, 4}, {kOutdoor, 1}}, false},
        {591, {{kConf, 1}, {kBrand, 4}, {kOutdoor, 1}}, true}, {591, {{kConf, 1}, {kBrand, 4}}, false},
        {612, {{ID_POOL_USE_COMPRESSOR_3, 0}}, true}, {612, {{ID_POOL_USE_COMPRESSOR_3, 1}}, false},
        {613, {{ID_POOL_USE_COMPRESSOR_1, 0}}, true}, {613, {{ID_POOL_USE_COMPRESSOR_1, 1}}, false},
    };
    // The extra circuits 1..7: shown (372..378 in the order 6, 5, 4, 3, 2, 1, 7), room sensor
    // (383..389) and setpoint from the circuit (576..582).
    const uint8_t shown_order[] = {6, 5, 4, 3, 2, 1, 7};
    for (uint8_t n = 1; n <= 7; ++n) {
        const uint16_t board = circuit_boards[n - 1];
        const uint16_t mode = circuit_modes[n - 1];
        // The position in shown_order gives the number: circuit 6 is at index 0 and gets 372,
        // circuit 1 at index 5 gets 377 and circuit 7 at index 6 gets 378. Each n from 1 to 7 is
        // in the list, so the search does not run off the end.
        const auto shown = static_cast<uint16_t>(372 + (std::find(shown_order, shown_order + 7, n) - shown_order));
        cases.push_back({shown, {{board, 1}, {kLevel, 1}}, true});
        cases.push_back({shown, {{board, 1}, {mode, 1}}, true});
        cases.push_back({shown, {{board, 1}}, false});
        // The mask is counted from bit 1: circuit 1 has bit 1 (value 2) and circuit 7 has bit 7
        // (value 128). The failing case after it sets bit n - 1, so a reading that starts at bit 0
        // is caught.
        cases.push_back({static_cast<uint16_t>(382 + n), {{mode, 1}, {ID_MV_T5_ACKNOWLEDGED_BITMASK, 1 << n}}, true});
        cases.push_back({static_cast<uint16_t>(382 + n), {{mode, 1}, {ID_MV_T5_ACKNOWLEDGED_BITMASK, 1 << (n - 1)}}, false});
        cases.push_back(
            {static_cast<uint16_t>(575 + n), {{board, 1}, {mode, 1}, {ID_HEATING_EXTERNAL_SETPOINT_FROM_CIRCUIT, 1}}, true});
        cases.push_back({static_cast<uint16_t>(575 + n), {{board, 1}, {mode, 1}}, false});
    }
    // The units 1..4: hot-gas stops (585..588, real estate 604..607), outdoor stops on air/water
    // (592..595) and on liquid/water by brand (596..599, 600..603), hot water (608..610).
    for (uint8_t unit = 1; unit <= 4; ++unit) {
        // Each run of numbers is in unit order, so its first number and the unit give the one
        // wanted: n(585) is 587 for unit 3. The sum is an int, which would be a narrowing
        // conversion in the braces of a Case, hence the cast.
        const auto n = [unit](int first) { return static_cast<uint16_t>(first + unit - 1); };
        const uint16_t aw_board[] = {ID_IOB37702_1_AW_COMP_CONNECTED, ID_IOB37702_2_AW_COMP_CONNECTED,
                                     ID_IOB37702_3_AW_RE_COMP_CONNECTED, ID_IOB37702_4_AW_RE_COMP_CONNECTED};
        const uint16_t lw_board[] = {ID_IOB37702_1_LW_CONNECTED, ID_IOB37702_2_LW_RE_CONNECTED,
                                     ID_IOB37702_3_LW_RE_CONNECTED, ID_IOB37702_4_LW_RE_CONNECTED};
        const uint16_t aw = aw_board[unit - 1];
        const uint16_t lw = lw_board[unit - 1];
        cases.push_back({n(585), {{kConf, 7}, {lw, 1}, {kHotGas, 1}}, true});
        cases.push_back({n(585), {{kConf, 7}, {lw, 1}}, false});
        cases.push_back({n(604), {{kConf, 9}, {aw, 1}, {kHotGas, 1}}, true});
        // Configuration 4 is air/water like 9 and the board is connected, yet the condition fails,
        // so the family alone does not decide.
        cases.push_back({n(604), {{kConf, 4}, {aw, 1}, {kHotGas, 1}}, false});
        cases.push_back({n(592), {{kConf, 9}, {aw, 1}, {kOutdoor, 1}}, true});
        cases.push_back({n(592), {{kConf, 7}, {lw, 1}, {kOutdoor, 1}}, false});
        cases.push_back({n(596), {{kConf, 7}, {lw, 1}, {kOutdoor, 1}, {kBrand, 1}}, true});
        cases.push_back({n(596), {{kConf, 7}, {lw, 1}, {kOutdoor, 1}, {kBrand, 4}}, false});
        cases.push_back({n(600), {{kConf, 7}, {lw, 1}, {kOutdoor, 1}, {kBrand, 4}}, true});
        // Outside the real-estate plants E21's outdoor stop stops every unit.
        cases.push_back({n(592), {{kConf, 4}, {aw, 1}, {kOutdoor, 1}}, unit == 1});
        cases.push_back({n(600), {{kConf, 7}, {lw, 1}, {kBrand, 4}}, false});
        // Unit 1 is left out because n(607) would give it 607, which is the last number of the
        // hot-gas run 604 to 607. Units 2 to 4 get 608 to 610.
        if (unit >= 2) {
            cases.push_back({n(607), {{kConf, 7}, {lw, 1}, {kAckT3, 1}}, true});
            cases.push_back({n(607), {{kConf, 7}, {kAckT3, 1}}, false});
        }
    }
    // The sensor of E42 is enough for unit 2 but not for unit 3, which holds with the one of E41
    // in the loop above. Numbers 572 and 573 draw the same line.
    cases.push_back({608, {{kConf, 7}, {ID_IOB37702_2_LW_RE_CONNECTED, 1}, {kAckE42, 1}}, true});
    cases.push_back({609, {{kConf, 7}, {ID_IOB37702_3_LW_RE_CONNECTED, 1}, {kAckE42, 1}}, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "number " << c.number << " should " << (c.holds ? "hold" : "not hold"));
        Defaults();
        Set(c.values);
        // The exact marker is compared and not just a text that is not empty, so #REF! from an
        // undefined number cannot pass as a condition that holds.
        EXPECT_EQ(Text(c.number), c.holds ? kMarker : "");
    }
}

// 353 numbers are defined; any other one shows "#REF!", which as a visibility condition shows
// its row.
TEST_F(DynamicTexts, EveryUndefinedNumberShowsARefMark)
{
    // Going through 0 to 0x7FFF catches a number added or dropped in that range; the total then
    // has to be changed here and in EveryNumberTellsItsKind.
    int defined = 0;
    for (uint16_t number = 0; number < 0x8000; ++number) {
        // The comparison counts as 0 or 1. An empty text counts as defined, which matters because
        // failed conditions and stopped timers show nothing.
        defined += Text(number) != "#REF!";
    }
    EXPECT_EQ(defined, 353);
    // Samples of the gaps, since the count alone would not notice one number lost and another
    // gained. 616 follows directly on 615, which is defined.
    EXPECT_EQ(Text(2), "#REF!");
    EXPECT_EQ(Text(616), "#REF!");
    EXPECT_EQ(Text(321), "#REF!");
}

// What a number stands for, as lists of the numbers of one kind see it.
TEST_F(DynamicTexts, EveryNumberTellsItsKind)
{
    // Samples of the kinds, taken from the numbers tested above. 79 is an average and 248 a power,
    // yet both are Composed; 257 is a Temperature although it can show No.
    const std::pair<uint16_t, DynamicTextKind> cases[] = {
        {1, DynamicTextKind::Timer},           {68, DynamicTextKind::AirWaterTimer},
        {41, DynamicTextKind::Hours},          {62, DynamicTextKind::Count},
        {76, DynamicTextKind::Energy},         {66, DynamicTextKind::ValueText},
        {257, DynamicTextKind::Temperature},   {79, DynamicTextKind::Composed},
        {248, DynamicTextKind::Composed},      {140, DynamicTextKind::Condition},
        {2, DynamicTextKind::Undefined},       {616, DynamicTextKind::Undefined},
    };
    for (const auto& [number, kind] : cases) {
        EXPECT_EQ(DISPLAY_GetDynamicTextKind(number), kind) << number;
    }
    int defined = 0;
    for (uint16_t number = 0; number < 0x8000; ++number) {
        // The total must be the same 353 as in the text count, so a number given a text but no
        // kind, or a kind but no text, upsets one of the two tests.
        defined += DISPLAY_GetDynamicTextKind(number) != DynamicTextKind::Undefined;
    }
    EXPECT_EQ(defined, 353);
}

// Whatever the language and however long the texts and numbers, a dynamic text stays within
// the 20 bytes of the menu system's buffer.
TEST_F(DynamicTexts, EveryTextInEveryLanguageStaysWithinTheBuffer)
{
    variable.CONFIGURATION = 0;
    for (uint16_t id = 0; id < SYSVAR_SIZE; ++id) {
        // Picks the four-byte variables that are not of the bool type. INT32_MIN is the longest
        // signed number with its 11 characters, -2147483648; read as unsigned, two of them add up
        // to 4294967296.
        if (SYSVAR_GetType(id) != SYSVAR_TYPE_BOOL && SYSVAR_GetSize(id) == 4) {
            VARIABLE_Set(id, INT32_MIN);
        }
    }
    for (uint8_t timer = 0; timer < TIMER_COUNT; ++timer) {
        // 0xFFFFFFFF s is over a million hours, far past the ceiling at which the electric steps
        // show 255:059:059, a text of 11 characters.
        StartTimer(timer, 0xFFFFFFFF);
    }
    for (uint8_t language = 0; language < TEXT_GetLanguageCount(); ++language) {
        TEXT_SetLanguage(language);
        for (uint16_t number = 1; number <= 613; ++number) {
            SCOPED_TRACE(testing::Message() << "language " << +language << ", number " << number);
            // Filling the buffer with x removes the terminator of the text before. If a text left
            // none of its own within the buffer, the old one could otherwise hide it.
            std::memset(MENUSYS_GetTextBuffer(), 'x', MENUSYS_TEXT_BUFFER_SIZE);
            DISPLAY_GetDynamicText(number);
            // strnlen stops at the buffer's size and returns that size when it finds no
            // terminator, so the strict comparison demands a terminating zero inside the buffer. A
            // text may thus have at most one character less than the buffer has bytes.
            EXPECT_LT(strnlen(MENUSYS_GetTextBuffer(), MENUSYS_TEXT_BUFFER_SIZE), MENUSYS_TEXT_BUFFER_SIZE);
        }
    }
}

}  // namespace
