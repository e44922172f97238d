// Words and times of day in place of numbers: the formats of the variables, and the set-variable
// screen editing a time of day.
#include <optional>
#include <string>

#include "display_fixture.h"
#include "gen/menu_commands.h"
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
        {ID_HEATING_REGULATOR_P, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.value));
        EXPECT_EQ(Formatted(c.id, c.value), c.shown);
    }
    char text[32];
    EXPECT_FALSE(DISPLAY_FormatTime(ID_ROOM_PROGRAM_MODE, 3, text, sizeof text)) << "words are the chain's to give";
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

}  // namespace
