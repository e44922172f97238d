// Words and times of day in place of numbers: the formats of the variables, and the set-variable
// screen editing a time of day.
#include <optional>
#include <string>

#include "display_fixture.h"
#include "gen/menu_commands.h"
#include "core/text.h"
#include "ui/menu_commands.h"
#include "ui/setvariable.h"
#include "ui/value_formats.h"

namespace {

using ValueFormats = DisplayFixture;

std::optional<std::string> Formatted(uint16_t id, int32_t value)
{
    char text[32] = "untouched";
    if (!DISPLAY_FormatValue(id, value, text, sizeof text)) {
        EXPECT_STREQ(text, "untouched");
        return std::nullopt;
    }
    return text;
}

TEST_F(ValueFormats, TimesOfDayAndWordsByVariable)
{
    struct Case {
        uint16_t id;
        int32_t value;
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {ID_CIRCULATION_E41_G6_PROGRAM1_START_TIME, 0, "00:00"},
        {ID_CIRCULATION_E41_G6_PROGRAM2_START_TIME, 25, "06:15"},
        {ID_CIRCULATION_E41_G6_PROGRAM4_STOP_TIME, 96, "24:00"},  // quarter hours: the end of the day
        {ID_CIRCULATION_E41_G6_PROGRAM4_STOP_TIME, 97, std::nullopt},
        {ID_BUZZER_BLOCK_START_TIME, 1439, "23:59"},  // minutes
        {ID_BUZZER_BLOCK_STOP_TIME, 1441, std::nullopt},
        {ID_DHW_TIMEPROGRAM_1_MON, 0x4030, "00:00-24:00"},  // half hours, the state bit aside
        {ID_ROOM_PROGRAM_2_SUN, 14 << 8 | 44, "07:00-22:00"},
        {ID_ADDITIONAL_TIMEPROGRAM_FRI, 11 << 8 | 47, "05:30-23:30"},
        {ID_ADDITIONAL_TIMEPROGRAM_WED, 49 << 8, std::nullopt},
        {ID_ROOM_PROGRAM_MODE, 3, "Heating off"},
        {ID_ROOM_TIMEPROGRAM, 3, "Family"},
        {ID_HEATING_SEASON_MODE, 1, "Automatic"},
        {ID_ADDITIONAL_CONNECTED_COMPRESSOR_4, 0, "No"},
        {ID_ADDITIONAL_CONNECTED_COMPRESSOR_4, 2, std::nullopt},  // the heat pump's number
        {ID_SENSORS_E11_T1B_CONNECTED, 1, "On"},  // what the sensors report, as their siblings say it
        {ID_SENSORS_E11_T5_CONNECTED, 0, "Off"},
        {ID_SENSORS_E41_C111_T3_CONNECTED, 1, "On"},
        {ID_IOB37702_CONNECTED_BITMASK, 5, "0101"},  // a bit a unit, E21 last
        {ID_MV_T5_ACKNOWLEDGED_BITMASK, 257, "100000001"},
        {ID_IOB2741_CONNECTED_BITMASK, 128, std::nullopt},  // beyond its seven circuits
        {ID_HEATING_REGULATOR_P, 10, std::nullopt},
        {ID_CONFIGURATION, 9, "A/W real estate + electric heat"},
        {ID_CONFIGURATION, 255, "None"},
        {ID_CONFIGURATION, 11, std::nullopt},
        {ID_CONFIGURATION_HALVORN, 2, "Monovalent"},
        {ID_LANGUAGE, TEXT_ENGLISH_TABLE_OFFSET, "English"},
        {ID_LANGUAGE, TEXT_ENGLISH_TABLE_OFFSET + 4, std::nullopt},  // no table starts there
        {ID_LANGUAGE_ISO639_1, 'n' << 8 | 'e', "en"},
        {ID_LANGUAGE_ISO639_1, 28269, "mn"},
        {ID_LANGUAGE_ISO639_1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.value));
        EXPECT_EQ(Formatted(c.id, c.value), c.shown);
    }
    char text[32];
    EXPECT_TRUE(DISPLAY_ValueTextOf(TEXTS_DAYS, 8, text, sizeof text));
    EXPECT_STREQ(text, "All");
    EXPECT_FALSE(DISPLAY_ValueTextOf(TEXTS_OFF_AT_0, 1, text, sizeof text));
    EXPECT_FALSE(DISPLAY_ValueTextOf(STEPS_10, 0, text, sizeof text));
}

// The edit of a time of day shows the time as it steps.
TEST_F(ValueFormats, TheSetVariableScreenEditsATimeOfDayAsATime)
{
    SETVARIABLE_UI_Init();
    variable.CIRCULATION_E41_G6_PROGRAM1_STOP_TIME = 96;
    SETVARIABLE_UI_SetVariable(ID_CIRCULATION_E41_G6_PROGRAM1_STOP_TIME);
    ASSERT_TRUE(SETVARIABLE_UI_Screen(true));
    EXPECT_STREQ(SETVARIABLE_UI_GetValueText(), "24:00");
    Key(KEYEVENT_KNOB_RIGHT);
    ASSERT_TRUE(SETVARIABLE_UI_Screen(false));
    EXPECT_STREQ(SETVARIABLE_UI_GetValueText(), "23:45");
    EXPECT_STREQ(SETVARIABLE_UI_ValueText(0), "00:00");
    Key(KEYEVENT_ESCAPE_RELEASE);
    EXPECT_FALSE(SETVARIABLE_UI_Screen(false));
    EXPECT_EQ(variable.CIRCULATION_E41_G6_PROGRAM1_STOP_TIME, 96);
}

// A day window steps its stop by half hours from the half hour after its start to 24:00, then to
// the next start, past the last start (23:30) to the first with the state set, and back.
TEST_F(ValueFormats, ADayWindowStepsThroughItsTimes)
{
    SETVARIABLE_UI_Init();
    struct Case {
        int32_t from;
        uint32_t key;
        int32_t to;
        const char* shown;
    };
    const Case cases[] = {
        {0x0001, KEYEVENT_KNOB_RIGHT, 0x0001, "00:00-00:30"},  // the lowest
        {0x0001, KEYEVENT_KNOB_LEFT, 0x0002, "00:00-01:00"},
        {0x0030, KEYEVENT_KNOB_LEFT, 0x0102, "00:30-01:00"},
        {0x0102, KEYEVENT_KNOB_RIGHT, 0x0030, "00:00-24:00"},
        {0x2F30, KEYEVENT_KNOB_LEFT, 0x4001, "00:00-00:30"},  // the state set
        {0x4001, KEYEVENT_KNOB_RIGHT, 0x2F30, "23:30-24:00"},
        {0x6F30, KEYEVENT_KNOB_LEFT, 0x6F30, "23:30-24:00"},  // the highest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        variable.ROOM_PROGRAM_1_MON = static_cast<uint16_t>(c.from);
        DISPLAY_MenuCallback(STEPS_DAY_WINDOW, 0);
        SETVARIABLE_UI_SetVariable(ID_ROOM_PROGRAM_1_MON);
        ASSERT_TRUE(SETVARIABLE_UI_Screen(true));
        Key(c.key);
        ASSERT_TRUE(SETVARIABLE_UI_Screen(false));
        EXPECT_EQ(SETVARIABLE_UI_GetValue(), c.to);
        EXPECT_STREQ(SETVARIABLE_UI_GetValueText(), c.shown);
        Key(KEYEVENT_ESCAPE_RELEASE);
        EXPECT_FALSE(SETVARIABLE_UI_Screen(false));
    }
}

// A window whose stop is not after its start never holds the time, whatever it looks like: none
// is offered. Every other window is, with either state.
TEST_F(ValueFormats, EveryDayWindowOfferedHoldsSomeTimeOfTheDay)
{
    SETVARIABLE_UI_Init();
    DISPLAY_MenuCallback(STEPS_DAY_WINDOW, 0);
    SETVARIABLE_UI_SetVariable(ID_DHW_TIMEPROGRAM_2_SAT);
    ASSERT_TRUE(SETVARIABLE_UI_Screen(true));
    int offered = 0;
    for (int32_t window = SETVARIABLE_UI_StepDown(INT32_MIN), previous = -1; window != previous;
         previous = window, window = SETVARIABLE_UI_StepUp(window)) {
        const int32_t start = window >> 8 & 0x3F;
        const int32_t stop = window & 0x3F;
        EXPECT_LT(start, stop) << window;
        EXPECT_LE(stop, 48) << window;
        EXPECT_EQ(window & ~0x7F3F, 0) << window;  // the state bit and two times, nothing else
        ++offered;
    }
    EXPECT_EQ(offered, 2 * 48 * 49 / 2) << "from each of the 48 starts, every later half hour up to 24:00";
    Key(KEYEVENT_ESCAPE_RELEASE);
    EXPECT_FALSE(SETVARIABLE_UI_Screen(false));
}

}  // namespace
