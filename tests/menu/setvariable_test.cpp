// The set-variable screen: step tables, list mode and value texts, the confirmation with its
// write and close (also across the minute), leaving without writing, the options of one edit
// forgotten at its end, and what each step redraws, with pictures for review in the build folder.
#include <algorithm>
#include <vector>

#include "../ui/screen.h"
#include "display_fixture.h"
#include "gen/menu_commands.h"
#include "picture.h"
#include "ui/menu_commands.h"
#include "ui/setvariable.h"

namespace {

constexpr SetVariableStep kFine[] = {{0, 1}, {100, 10}};
constexpr SetVariableStepTable kFineSteps{2, kFine};
constexpr SetVariableStep kCoarseFirst[] = {{0, 200}, {200, 5}};
constexpr SetVariableStepTable kCoarseFirstSteps{2, kCoarseFirst};

constexpr SetVariableValueText kPrograms[] = {{0, 2243}, {1, 1176}, {2, 1177}, {3, 1178}, {4, 1179}, {5, 1180},
                                              {6, 1181}};
constexpr SetVariableValueTexts kProgramTexts{7, kPrograms};
constexpr SetVariableValueText kOff[] = {{0, 414}};
constexpr SetVariableValueTexts kOffText{1, kOff};

class SetVariable : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        SETVARIABLE_UI_Init();
    }

    // One pass of the screen with the event (if any) waiting for it.
    static bool Pass(uint32_t event = KEYEVENT_NONE, bool entered = false)
    {
        if (event != KEYEVENT_NONE) {
            Key(event);
        }
        return SETVARIABLE_UI_Screen(entered);
    }

    static void Open(uint16_t id)
    {
        SETVARIABLE_UI_SetVariable(id);
        ASSERT_TRUE(Pass(KEYEVENT_NONE, true));
    }
};

// The limits a menu command gives an edit narrow the variable's own and never widen them: the
// backlight (20..100 %) asked for 0..100 offers 20..100, and limits wholly outside its own give
// the nearest of its own.
TEST_F(SetVariable, AnEditOffersOnlyWhatItsVariablesOwnLimitsHold)
{
    struct Case {
        int32_t minimum, maximum;  // asked for
        int32_t lowest, highest;   // offered
    };
    const Case cases[] = {{0, 100, 20, 100}, {30, 50, 30, 50}, {0, 10, 20, 20}, {150, 200, 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum);
        SETVARIABLE_UI_SetLimits(c.minimum, c.maximum);
        Open(ID_DISPLAY_BACKLIGHT_INTENSITY);
        EXPECT_EQ(SETVARIABLE_UI_StepDown(INT32_MIN), c.lowest);
        EXPECT_EQ(SETVARIABLE_UI_StepUp(INT32_MAX), c.highest);
        EXPECT_FALSE(Pass(KEYEVENT_ESCAPE_RELEASE));
    }
}

TEST_F(SetVariable, StepTablesStepByTheThresholdAtOrBelowTheValue)
{
    struct Case {
        const SetVariableStepTable* table;
        int32_t value, up, down;
    };
    const Case cases[] = {
        {nullptr, 50, 51, 49},
        {&kFineSteps, 99, 100, 98},
        {&kFineSteps, 100, 110, 99},  // up by its own step, down by the one below
        {&kFineSteps, 105, 115, 95},
        {&kFineSteps, 995, 1000, 985},  // up to the maximum
        {&kCoarseFirstSteps, 0, 200, 0},
        {&kCoarseFirstSteps, 200, 205, 0},
        {&kCoarseFirstSteps, 205, 210, 200},
    };
    SETVARIABLE_UI_SetLimits(0, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SETVARIABLE_UI_SetStepTable(c.table);
        EXPECT_EQ(SETVARIABLE_UI_StepUp(c.value), c.up);
        EXPECT_EQ(SETVARIABLE_UI_StepDown(c.value), c.down);
        EXPECT_EQ(SETVARIABLE_UI_GetStep(c.value, 0), 0);
    }
}

TEST_F(SetVariable, AValueTextTableOverTheWholeRangeMakesAList)
{
    const std::string family = TEXT_GetString(1178);
    const std::string optimized = TEXT_GetString(2243);
    SETVARIABLE_UI_SetVariable(ID_ROOM_TIMEPROGRAM_GLOBAL);
    SETVARIABLE_UI_SetValueTexts(&kProgramTexts);

    SETVARIABLE_UI_SetLimits(0, 6);
    EXPECT_EQ(SETVARIABLE_UI_ValueText(3), family);
    EXPECT_EQ(SETVARIABLE_UI_ValueText(0), optimized);
    EXPECT_STREQ(SETVARIABLE_UI_ValueText(9), "9") << "a stored value outside the table is shown as a number";

    SETVARIABLE_UI_SetLimits(0, 10);
    EXPECT_EQ(SETVARIABLE_UI_ValueText(0), optimized) << "numeric: only the first entry names a value";
    EXPECT_STREQ(SETVARIABLE_UI_ValueText(3), "3");
    EXPECT_EQ(SETVARIABLE_UI_FindValueText(3), 0);

    SETVARIABLE_UI_SetValueTexts(&kOffText);
    EXPECT_EQ(SETVARIABLE_UI_FindValueText(0), 414);
    EXPECT_EQ(SETVARIABLE_UI_FindValueText(5), 0);
    EXPECT_EQ(SETVARIABLE_UI_FindValueText(-5), 0);

    SETVARIABLE_UI_SetVariable(ID_SETUP_COMPLETED);  // an enumeration: always a list
    EXPECT_STREQ(SETVARIABLE_UI_ValueText(0), "No");
    EXPECT_STREQ(SETVARIABLE_UI_ValueText(1), "Yes");
}

TEST_F(SetVariable, ConfirmingAChangeWritesItThroughTheHookAndClosesTwoSecondsLater)
{
    variable.STATS_CONTROL = 7;
    variable.DATE_SEC = 10;
    Open(ID_STATS_CONTROL_RESET);
    EXPECT_EQ(+variable.POPUP_WINDOW_DELAY, SETVARIABLE_UI_EDITING);
    EXPECT_TRUE(Pass(KEYEVENT_KNOB_LEFT));
    EXPECT_EQ(SETVARIABLE_UI_GetValue(), 1);
    EXPECT_EQ(+variable.STATS_CONTROL_RESET, 0) << "nothing written while editing";

    EXPECT_TRUE(Pass(KEYEVENT_KNOB_RELEASE));
    EXPECT_EQ(+variable.POPUP_WINDOW_DELAY, SETVARIABLE_UI_WRITE_PENDING);
    EXPECT_TRUE(Pass());
    EXPECT_EQ(+variable.STATS_CONTROL, 0) << "the hook carried out the request";
    EXPECT_EQ(+variable.POPUP_WINDOW_DELAY, 12);
    variable.DATE_SEC = 11;
    EXPECT_TRUE(Pass());
    variable.DATE_SEC = 12;
    EXPECT_FALSE(Pass());
    EXPECT_EQ(SETVARIABLE_UI_variable_index, SETVARIABLE_UI_NONE);
}

TEST_F(SetVariable, ConfirmingAnUnchangedValueEndsWithoutTheHook)
{
    variable.STATS_CONTROL = 7;
    variable.STATS_CONTROL_RESET = 1;
    Open(ID_STATS_CONTROL_RESET);
    EXPECT_FALSE(Pass(KEYEVENT_KNOB_RELEASE));
    EXPECT_EQ(+variable.STATS_CONTROL, 7);
    EXPECT_EQ(+variable.STATS_CONTROL_RESET, 1);
    EXPECT_EQ(+variable.POPUP_WINDOW_DELAY, SETVARIABLE_UI_EDITING) << "no \"Saving...\"";
}

// Another writer (the bus, a control module) changes the variable while it is edited: a value the
// user has not changed shows the new one, a value the user chose stays and is stored.
TEST_F(SetVariable, TheEditFollowsAChangeMadeUnderItUntilTheUserChoosesAValue)
{
    variable.HEATING_SYSTEM_TYPE_LOCAL = 0;
    variable.HEATING_CURVE_MAX_LOCAL = 800;
    DISPLAY_MenuCallback(LIMITS_HEATING_CURVE_MAX, 0);
    Open(ID_HEATING_CURVE_MAX_LOCAL);
    variable.HEATING_CURVE_MAX_LOCAL = 600;
    EXPECT_TRUE(Pass());
    EXPECT_EQ(SETVARIABLE_UI_GetValue(), 600);
    EXPECT_TRUE(Pass(KEYEVENT_KNOB_LEFT));
    EXPECT_TRUE(Pass(KEYEVENT_KNOB_RELEASE));
    EXPECT_TRUE(Pass());
    EXPECT_EQ(+variable.HEATING_CURVE_MAX_LOCAL, 601) << "one step from the value written meanwhile";
    variable.DATE_SEC = variable.POPUP_WINDOW_DELAY;
    EXPECT_FALSE(Pass());

    DISPLAY_MenuCallback(LIMITS_HEATING_CURVE_MAX, 0);
    Open(ID_HEATING_CURVE_MAX_LOCAL);
    EXPECT_TRUE(Pass(KEYEVENT_KNOB_LEFT));
    variable.HEATING_CURVE_MAX_LOCAL = 500;
    EXPECT_TRUE(Pass());
    EXPECT_EQ(SETVARIABLE_UI_GetValue(), 602) << "the value the user chose";
    EXPECT_TRUE(Pass(KEYEVENT_KNOB_RELEASE));
    EXPECT_TRUE(Pass());
    EXPECT_EQ(+variable.HEATING_CURVE_MAX_LOCAL, 602);
    variable.DATE_SEC = variable.POPUP_WINDOW_DELAY;
    EXPECT_FALSE(Pass());
}

// The limits follow the settings they depend on while the edit is open and when its value is
// written: the minimum frequency at the top of its range, the maximum lowered meanwhile, is held
// 4 below the new maximum, whether the maximum changes before the confirmation or after it.
TEST_F(SetVariable, TheLimitsAreWorkedOutAgainUntilTheValueIsWritten)
{
    variable.CONFIGURATION = 0;
    for (const bool before_confirmation : {true, false}) {
        SCOPED_TRACE(before_confirmation);
        variable.COMPRESSOR_MAX_FREQUENCY = 90;
        variable.COMPRESSOR_MIN_FREQUENCY = 85;
        DISPLAY_MenuCallback(LIMITS_MIN_FREQUENCY, 0);
        Open(ID_COMPRESSOR_MIN_FREQUENCY);
        EXPECT_TRUE(Pass(KEYEVENT_KNOB_LEFT));
        EXPECT_EQ(SETVARIABLE_UI_GetValue(), 86);
        if (before_confirmation) {
            variable.COMPRESSOR_MAX_FREQUENCY = 30;
            EXPECT_TRUE(Pass());
            EXPECT_EQ(SETVARIABLE_UI_GetValue(), 26) << "shown within the new limits";
        }
        EXPECT_TRUE(Pass(KEYEVENT_KNOB_RELEASE));
        variable.COMPRESSOR_MAX_FREQUENCY = 30;
        EXPECT_TRUE(Pass());
        EXPECT_EQ(+variable.COMPRESSOR_MIN_FREQUENCY, 26);
        variable.DATE_SEC = variable.POPUP_WINDOW_DELAY;
        EXPECT_FALSE(Pass());
    }
}

TEST_F(SetVariable, TheCloseSecondWrapsPastTheMinute)
{
    for (uint8_t second : {58, 59}) {
        SCOPED_TRACE(+second);
        variable.DATE_SEC = second;
        Open(ID_ROOM_TIMEPROGRAM_GLOBAL);
        Pass(KEYEVENT_KNOB_LEFT);
        EXPECT_TRUE(Pass(KEYEVENT_KNOB_RELEASE));
        EXPECT_FALSE(Pass()) << "written, and closed in the same pass";
        EXPECT_EQ(+variable.ROOM_TIMEPROGRAM_GLOBAL, 1);
        variable.ROOM_TIMEPROGRAM_GLOBAL = 0;
    }
    variable.DATE_SEC = 20;
    Open(ID_ROOM_TIMEPROGRAM_GLOBAL);
    Pass(KEYEVENT_KNOB_LEFT);
    Pass(KEYEVENT_KNOB_RELEASE);
    EXPECT_TRUE(Pass());
    EXPECT_FALSE(Pass(KEYEVENT_KNOB_RELEASE)) << "the knob closes the wait at once";
}

TEST_F(SetVariable, EscapeAndTheMenuKeyLeaveWithoutWritingExceptTheMenuKeyOfBrand4)
{
    struct Case {
        uint8_t brand;
        uint32_t key;
        bool writes;
    };
    const Case cases[] = {
        {1, KEYEVENT_ESCAPE_RELEASE, false},
        {4, KEYEVENT_ESCAPE_RELEASE, false},
        {1, KEYEVENT_MENU_RELEASE, false},
        {4, KEYEVENT_MENU_RELEASE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "brand " << +c.brand << ", key " << c.key);
        variable.UI_BRAND = c.brand;
        variable.ROOM_TIMEPROGRAM_GLOBAL = 0;
        variable.DATE_SEC = 58;
        Open(ID_ROOM_TIMEPROGRAM_GLOBAL);
        Pass(KEYEVENT_MINUS_PRESS);
        Pass(KEYEVENT_PLUS_PRESS);
        Pass(KEYEVENT_PLUS_PRESS);
        EXPECT_EQ(Pass(c.key), c.writes);
        if (c.writes) {
            Pass();
        }
        EXPECT_EQ(+variable.ROOM_TIMEPROGRAM_GLOBAL, c.writes ? 2 : 0);
    }
}

TEST_F(SetVariable, TheOptionsOfAnEditEndWithIt)
{
    SETVARIABLE_UI_SetStepTable(&kCoarseFirstSteps);
    SETVARIABLE_UI_SetLimits(0, 3);
    SETVARIABLE_UI_SetValueTexts(&kOffText);
    Open(ID_ROOM_TIMEPROGRAM_GLOBAL);
    EXPECT_TRUE(Pass(KEYEVENT_KNOB_LEFT));
    EXPECT_EQ(SETVARIABLE_UI_GetValue(), 3) << "a step of 200 up to the edit's own maximum";
    EXPECT_FALSE(Pass(KEYEVENT_ESCAPE_RELEASE));

    Open(ID_ROOM_TIMEPROGRAM_GLOBAL);
    EXPECT_EQ(SETVARIABLE_UI_GetStep(0, 1), 1);
    EXPECT_EQ(SETVARIABLE_UI_FindValueText(0), 0);
    for (int i = 0; i < 8; ++i) {
        Pass(KEYEVENT_KNOB_LEFT);
    }
    EXPECT_EQ(SETVARIABLE_UI_GetValue(), 6) << "the variable's own limits again";
}

TEST_F(SetVariable, WithoutAVariableTheScreenReportsAndEnds)
{
    EXPECT_FALSE(SETVARIABLE_UI_Screen(true));
    EXPECT_EQ(reports(), std::vector<std::string>{"assert SETVARIABLE_UI_variable_index != 0xFFFF"});
    SETVARIABLE_UI_SetVariable(SYSVAR_SIZE);
    EXPECT_EQ(SETVARIABLE_UI_variable_index, SETVARIABLE_UI_NONE) << "an ID beyond the variables selects none";
}

// The columns of the large value's black box: the run of lit pixels through the middle of its
// top row, `end` one past the last.
std::pair<int, int> ValueBox()
{
    int left = GDD_WIDTH / 2;
    int end = left;
    while (left > 0 && Lit(left - 1, 94)) {
        --left;
    }
    while (end < GDD_WIDTH && Lit(end, 94)) {
        ++end;
    }
    return {left, end};
}

// Whether anything is drawn in the two columns each side of the value's box, over its rows: a
// label or the initial value that runs into the value.
bool SomethingTouchesTheValue()
{
    const auto [left, end] = ValueBox();
    const int before = std::max(0, left - 2);
    return LitIn(before, 94, left - before, 32) + LitIn(end, 94, std::min(GDD_WIDTH, end + 2) - end, 32) > 0;
}

// Each step of an edit redraws what the previous one drew: the screen is then what a fresh
// drawing of the same value shows, and nothing runs into the value's box. Every kind of value:
// a number with a unit below and above zero, a number whose limits have value texts (brand 4's
// hot-water program, 0..6 with three texts), the same as a list (0..2 for the other brands), an
// enumeration, whole hours, times of day, and a list whose texts are too wide for double size.
TEST_F(SetVariable, EachStepRedrawsTheValueRowsWithNothingRunningIntoTheValue)
{
    struct Case {
        const char* name;
        uint8_t brand;
        uint16_t language;
        uint16_t id;
        uint16_t caption;
        std::vector<uint16_t> commands;
        int32_t start;
        std::vector<int> steps;  // +1 the knob turned up, -1 down
    };
    constexpr uint16_t en = 'e' << 8 | 'n', it = 'i' << 8 | 't';
    const Case cases[] = {
        {"number-with-unit", 1, en, ID_ADDITIONAL_E10_T2_BLOCK_TEMP, TXT_SETTING_ADDITIONAL_E10_T2_BLOCK_TEMP, {}, 10,
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 1}},
        {"number-named-limits", 4, en, ID_DHW_TIMEPROGRAM, TXT_DHW_ACTIVE_PROGRAM,
         {TEXTS_DHW_PROGRAMS, LIMITS_CHOICE_BY_BRAND}, 0, {1, 1, -1, -1, 1, 1, 1, 1, 1, 1}},
        {"list", 1, en, ID_DHW_TIMEPROGRAM, TXT_DHW_ACTIVE_PROGRAM, {TEXTS_DHW_PROGRAMS, LIMITS_CHOICE_BY_BRAND}, 0,
         {1, 1, -1, -1}},
        {"enumeration", 4, en, ID_SETUP_COMPLETED, TXT_COMPLETE_START_UP, {}, 0, {1, -1}},
        {"whole-hours", 4, en, ID_XDHW_WEEKPROGRAM_HOUR, TXT_SETTING_XDHW_WEEKPROGRAM_HOUR, {EDIT_WHOLE_HOURS}, 3,
         {1, 1, 1, 1, 1, 1, 1, 1, -1}},
        {"quarter-hours", 1, en, ID_CIRCULATION_E41_G6_PROGRAM1_START_TIME,
         TXT_SETTING_CIRCULATION_E41_G6_PROGRAM1_START_TIME, {}, 93, {1, 1, 1, -1, 1}},
        {"day-window", 4, en, ID_DHW_TIMEPROGRAM_1_MON, TXT_SETTING_DHW_TIMEPROGRAM_1_MON, {STEPS_DAY_WINDOW}, 0x0D2C,
         {1, 1, -1}},
        {"list-too-wide", 1, it, ID_ROOM_PROGRAM_MODE_GLOBAL, TXT_SETTING_ROOM_PROGRAM_MODE_GLOBAL, {TEXTS_ROOM_PROGRAM_MODES},
         0, {1, 1, -1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        variable.UI_BRAND = c.brand;
        TEXT_SetLanguageByCode(c.language);
        GDD_SetCodePage(TEXT_GetCurrentCodePage());
        VARIABLE_Set(c.id, c.start);
        SETVARIABLE_UI_SetCaption(c.caption);
        for (const uint16_t command : c.commands) {
            DISPLAY_MenuCallback(command, 0);
        }
        const bool whole_hours = c.commands == std::vector<uint16_t>{EDIT_WHOLE_HOURS};
        GDD_ClearScreen(0);
        Open(c.id);
        for (const int step : c.steps) {
            ASSERT_TRUE(Pass(step > 0 ? KEYEVENT_KNOB_LEFT : KEYEVENT_KNOB_RIGHT));
            SCOPED_TRACE(SETVARIABLE_UI_GetValueText());
            const std::vector<uint8_t> stepped(GDD_buffer, GDD_buffer + sizeof GDD_buffer);
            GDD_ClearScreen(0);
            (whole_hours ? UI_WholeHourEditHook : SETVARIABLE_UI_Draw)(true);
            EXPECT_EQ(stepped, std::vector<uint8_t>(GDD_buffer, GDD_buffer + sizeof GDD_buffer));
            EXPECT_FALSE(SomethingTouchesTheValue());
        }
        SavePicture((std::string("set-variable-") + c.name + ".png").c_str());
        Pass(KEYEVENT_ESCAPE_RELEASE);
    }
    EXPECT_EQ(reports(), std::vector<std::string>{});
}

}  // namespace
