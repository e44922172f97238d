// The time-program screens: the editor's rules for the two switching points with the window's
// other bits kept, the step curve with its neighbouring days, where an edit is saved (or not)
// on the hot-water, room and additional-heat screens, and the circulation day table.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "../menu/picture.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/sysvar_eeprom.h"
#include "core/sysvar/variable_access.h"
#include "screen_fixture.h"
#include "ui/program_screens.h"

namespace {

using Week = std::array<timeprogram_window, TIMEPROGRAM_DAYS>;
using Ids = std::array<uint16_t, TIMEPROGRAM_DAYS>;

// Turning left counts as up: while editing it makes a time later, outside editing it selects the
// next switching point, and in the save choice it moves towards returning without saving.
constexpr uint32_t kUp = KEYEVENT_KNOB_LEFT, kDown = KEYEVENT_KNOB_RIGHT, kKnob = KEYEVENT_KNOB_RELEASE,
                   kEscape = KEYEVENT_ESCAPE_RELEASE;

// Packs a day into 16 bits: the first point in the high byte, the second in the low one, both in
// half-hours from 0 to 48, and the state between them in bit 14. Window(10, 20, true) is on from
// 05:00 to 10:00 and packs to 0x4A14. As 48 is 0x30, a time stays below the flag bits of its byte.
constexpr timeprogram_window Window(int first, int second, bool state, timeprogram_window other_bits = 0)
{
    return static_cast<timeprogram_window>(first << 8 | second | (state ? 0x4000 : 0) | other_bits);
}

// A row holds one bit per pixel with the leftmost in the highest bit: x 10 is in byte 1 of its
// row, shifted right by 5.
bool Lit(int x, int y) { return (GDD_buffer[y * GDD_BYTES_PER_ROW + x / 8] >> (7 - x % 8) & 1) != 0; }

class ProgramScreens : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        SYSVAR_Init();  // slots for the stored values that Escape and "Return without saving" bring back
        ASSERT_TRUE(SYSVAR_BuildEepromTable());
        variable.DATE_SEC = 10;
    }

    // Runs the editor over the week; the result of the last pass.
    static bool Edit(Week& week, const std::vector<uint32_t>& keys)
    {
        // Entry places the editor on Monday's first point; after that one pass follows per key.
        // With no keys the result is that of the entry pass, and the week has just been drawn.
        bool editing = UI_TimeProgramEditor(true, week.data(), nullptr, "On", "Off", false);
        for (const uint32_t key : keys) {
            Key(key);
            editing = UI_TimeProgramEditor(false, week.data(), nullptr, "On", "Off", false);
        }
        return editing;
    }
};

struct EditorCase {
    const char* rule;
    timeprogram_window start;
    std::vector<uint32_t> keys;
    int day;  // 0 Monday
    timeprogram_window expected;
};

TEST_F(ProgramScreens, TheEditorMovesTheSwitchingPointsAndKeepsTheWindowsOtherBits)
{
    constexpr timeprogram_window kOther = 0x80C0;  // bit 7 of both bytes, bit 6 of the low one
    // The editor goes through the week's points in a ring: ups from Monday's first lead to
    // Monday's second, then to Tuesday's first, and a down leads to Sunday's second. When a point
    // is pushed against its partner by two steps, one goes into turning the state and the other
    // into time: 19 and 20 on become 19 and 21 off.
    const EditorCase cases[] = {
        {"the first point up", Window(10, 20, true), {kKnob, kUp, kKnob}, 0, Window(11, 20, true)},
        {"the first point down stops at 0", Window(1, 20, true), {kKnob, kDown, kDown, kKnob}, 0, Window(0, 20, true)},
        {"pushed against the second the state turns and the second moves on",
         Window(19, 20, true), {kKnob, kUp, kUp, kKnob}, 0, Window(19, 21, false)},
        {"the second point up stops at 24:00", Window(10, 47, false), {kUp, kKnob, kUp, kUp, kKnob}, 0,
         Window(10, 48, false)},
        {"the second pushed against the first turns the state and moves the first",
         Window(10, 11, false), {kUp, kKnob, kDown, kDown, kKnob}, 0, Window(9, 11, true)},
        {"other bits are kept", Window(10, 20, true, kOther), {kKnob, kUp, kKnob, kUp, kKnob, kDown, kKnob}, 0,
         Window(11, 19, true, kOther)},
        {"Menu held edits, its release stores", Window(10, 20, true),
         {KEYEVENT_MENU_PRESS, kUp, kUp, KEYEVENT_MENU_RELEASE}, 0, Window(12, 20, true)},
        {"past the second point the next day", Window(10, 20, true), {kUp, kUp, kKnob, kUp, kKnob}, 1,
         Window(11, 20, true)},
        {"before Monday's first point Sunday's second", Window(10, 20, true), {kDown, kKnob, kDown, kKnob}, 6,
         Window(10, 19, true)},
        {"Escape while editing drops the change", Window(10, 20, true), {kKnob, kUp, kEscape}, 0,
         Window(10, 20, true)},
    };
    for (const EditorCase& c : cases) {
        Week week;
        week.fill(c.start);
        EXPECT_TRUE(Edit(week, c.keys)) << c.rule;
        EXPECT_EQ(week[c.day], c.expected) << c.rule;
    }
}

TEST_F(ProgramScreens, EscapeOutsideEditingLeavesTheEditor)
{
    Week week;
    week.fill(Window(10, 20, true));
    // The first Escape just ends editing and drops the change; the second one leaves.
    EXPECT_FALSE(Edit(week, {kKnob, kUp, kEscape, kEscape}));
}

TEST_F(ProgramScreens, AWholeDayIsOneLevelWithTheNeighboursAtMidnight)
{
    Week week;
    week.fill(Window(0, 48, true));
    week[6] = Window(0, 48, false);  // Sunday off all day
    Edit(week, {});
    SavePicture("week-program.png");
    // "On" and "Off" labels: 2 + the wider label's width is the axis; the first tick 8 on.
    const int axis = std::max(GDD_TextWidth("On"), GDD_TextWidth("Off")) + 2;
    const int x0 = axis + 8, span = 230 - axis - 16;
    // The curve spans midnight to midnight, so an eighth of it is three hours. Row 33 is the level
    // of "On" and row 95 that of "Off".
    for (int x = x0; x <= x0 + span; x += span / 8) {
        EXPECT_TRUE(Lit(x, 33)) << x;
        EXPECT_FALSE(Lit(x + 1, 95)) << x;
    }
    // Two pixels before midnight the curve is still on Sunday's level. Row 64, halfway between 33
    // and 95, is lit where a vertical step joins the levels; Monday and Tuesday are both on, so
    // there is none at the right end.
    EXPECT_TRUE(Lit(x0 - 2, 95)) << "Sunday ended off";
    EXPECT_TRUE(Lit(x0, 64)) << "the step at midnight";
    EXPECT_TRUE(Lit(x0 + span + 2, 33)) << "Tuesday begins on";
    EXPECT_FALSE(Lit(x0 + span, 64));
}

Week ReadWeek(const Ids& ids)
{
    Week week{};
    auto day = week.begin();
    for (const uint16_t id : ids) {
        *day++ = static_cast<timeprogram_window>(VARIABLE_Get(id));
    }
    return week;
}

// Pastes the ids in Monday-first order, so a position here is the day index of a Week.
// DAYS(ROOM_PROGRAM_, _GLOBAL) begins with ID_ROOM_PROGRAM_MON_GLOBAL; an empty suffix lets the
// name end in the day.
#define DAYS(prefix, suffix)                                                                                       \
    {ID_##prefix##MON##suffix, ID_##prefix##TUE##suffix, ID_##prefix##WED##suffix, ID_##prefix##THU##suffix,        \
     ID_##prefix##FRI##suffix, ID_##prefix##SAT##suffix, ID_##prefix##SUN##suffix}

// The week as the variables hold it and as the EEPROM keeps it.
void StoreWeek(const Ids& ids, timeprogram_window window)
{
    for (const uint16_t id : ids) {
        // Saved as well as set, because a screen that drops an edit reads the week back from the
        // stored copy.
        VARIABLE_Set(id, window);
        SYSVAR_Save(id);
    }
}

Week Filled(timeprogram_window window, timeprogram_window monday)
{
    Week week;
    week.fill(window);
    week[0] = monday;
    return week;
}

constexpr Ids kHotWater1 = DAYS(DHW_TIMEPROGRAM_1_, );
constexpr Ids kHotWater2 = DAYS(DHW_TIMEPROGRAM_2_, );
constexpr Ids kRoom1 = DAYS(ROOM_PROGRAM_1_, );
constexpr Ids kRoomExtra = DAYS(ROOM_PROGRAM_, _GLOBAL);
constexpr Ids kAdditional = DAYS(ADDITIONAL_TIMEPROGRAM_, );

TEST_F(ProgramScreens, TheHotWaterProgramIsSavedWhereChosenOrRestored)
{
    constexpr timeprogram_window kStored = Window(12, 40, true), kEdited = Window(13, 40, true);
    struct Case {
        const char* rule;
        uint8_t program;
        std::vector<uint32_t> choice_keys;
        Week program_1, program_2;
    };
    // The choice opens on the program in use: from 1 an up reaches the return without saving, from
    // 2 an up reaches 1. Two downs from 2 leave it at 2, so the list stops at its end instead of
    // wrapping. Menu's release confirms like the knob.
    const Case cases[] = {
        {"saved as itself", 1, {kKnob}, Filled(kStored, kEdited), Filled(kStored, kStored)},
        {"return without saving restores", 1, {kUp, kKnob}, Filled(kStored, kStored), Filled(kStored, kStored)},
        {"program 2 saved as program 1", 2, {kUp, KEYEVENT_MENU_RELEASE}, Filled(kStored, kEdited),
         Filled(kStored, kStored)},
        {"escape does nothing in the choice", 2, {kEscape, kDown, kDown, kKnob}, Filled(kStored, kStored),
         Filled(kStored, kEdited)},
    };
    for (const Case& c : cases) {
        StoreWeek(kHotWater1, kStored);
        StoreWeek(kHotWater2, kStored);
        variable.DHW_TIMEPROGRAM = c.program;
        // Set back because the case before may have moved the clock to 12.
        variable.DATE_SEC = 10;
        EXPECT_TRUE(UI_HotWaterProgramScreen(true)) << c.rule;
        for (const uint32_t key : {kKnob, kUp, kKnob}) {
            EXPECT_TRUE(Pass(UI_HotWaterProgramScreen, key)) << c.rule;
        }
        EXPECT_TRUE(Pass(UI_HotWaterProgramScreen, kEscape)) << c.rule << ": the choice follows the change";
        if (c.program == 1 && c.choice_keys.size() == 1) {
            SavePicture("program-save-choice.png");
        }
        bool stays = true;
        for (const uint32_t key : c.choice_keys) {
            stays = Pass(UI_HotWaterProgramScreen, key);
        }
        // A saved program leaves a confirmation on the display: the screen stays through the same
        // second and closes when the clock has gone from 10 to 12. If the last key closed the
        // screen, there is nothing to wait for.
        if (stays) {
            EXPECT_TRUE(Pass(UI_HotWaterProgramScreen)) << c.rule;
            variable.DATE_SEC = 12;
            EXPECT_FALSE(Pass(UI_HotWaterProgramScreen)) << c.rule;
        }
        EXPECT_EQ(ReadWeek(kHotWater1), c.program_1) << c.rule;
        EXPECT_EQ(ReadWeek(kHotWater2), c.program_2) << c.rule;
    }
}

TEST_F(ProgramScreens, LeavingWithoutAChangeOffersNoChoiceAndNoProgramLeavesAtOnce)
{
    StoreWeek(kHotWater1, Window(12, 40, true));
    variable.DHW_TIMEPROGRAM = 1;
    UI_HotWaterProgramScreen(true);
    EXPECT_FALSE(Pass(UI_HotWaterProgramScreen, kEscape));
    // Program 0 has no week to edit, so the entry call already returns false.
    variable.DHW_TIMEPROGRAM = 0;
    EXPECT_FALSE(UI_HotWaterProgramScreen(true));
    variable.ADDITIONAL_TIMEPROGRAM = 0;
    EXPECT_FALSE(UI_WeekProgramScreen(true));
}

TEST_F(ProgramScreens, TheAdditionalHeatProgramPreselectsItsProgram)
{
    StoreWeek(kAdditional, Window(12, 40, true));
    variable.ADDITIONAL_TIMEPROGRAM = 1;
    UI_WeekProgramScreen(true);
    for (const uint32_t key : {kKnob, kDown, kKnob, kEscape}) {
        Pass(UI_WeekProgramScreen, key);
    }
    // One push saves, as the choice already stands on program 1; the edit was one step down, from
    // 12 to 11.
    EXPECT_TRUE(Pass(UI_WeekProgramScreen, kKnob));
    EXPECT_EQ(ReadWeek(kAdditional), Filled(Window(12, 40, true), Window(11, 40, true)));
}

TEST_F(ProgramScreens, ABuiltInRoomProgramIsSavedAsAnOwnProgramOrDropped)
{
    StoreWeek(kRoom1, Window(12, 40, true));
    variable.ROOM_TIMEPROGRAM = 3;  // Family
    const timeprogram_window family_monday = *TIMEPROGRAM_GetPreset(3)[0];
    // One step up on Monday's first point adds one to the high byte, hence 0x100.
    const timeprogram_window edited = static_cast<timeprogram_window>(family_monday + 0x100);
    // Dropping comes first: the second round starts from the preset again, and an edit left over
    // from the first would show as two steps.
    for (const bool save : {false, true}) {
        variable.DATE_SEC = 10;
        UI_RoomProgramScreen(true);
        if (!save) {
            SavePicture("room-program.png");
        }
        for (const uint32_t key : {kKnob, kUp, kKnob, kEscape}) {
            EXPECT_TRUE(Pass(UI_RoomProgramScreen, key));
        }
        if (!save) {
            EXPECT_FALSE(Pass(UI_RoomProgramScreen, kKnob)) << "Return without saving is preselected";
            EXPECT_EQ(ReadWeek(kRoom1), Filled(Window(12, 40, true), Window(12, 40, true)));
            continue;
        }
        Pass(UI_RoomProgramScreen, kDown);
        EXPECT_TRUE(Pass(UI_RoomProgramScreen, kKnob));
        // The whole preset goes into the own program, not just the edited Monday, so the other
        // days must no longer hold the window stored above.
        Week expected;
        for (int d = 0; d < TIMEPROGRAM_DAYS; ++d) {
            expected[d] = *TIMEPROGRAM_GetPreset(3)[d];
        }
        expected[0] = edited;
        EXPECT_EQ(ReadWeek(kRoom1), expected);
        EXPECT_EQ(+variable.ROOM_TIMEPROGRAM_GLOBAL, 1);
    }
}

TEST_F(ProgramScreens, AnExtraCircuitEditsItsOwnDays)
{
    variable.CURRENT_M_VALVE = 2;
    variable.ROOM_TIMEPROGRAM_GLOBAL = 2;
    // Both weeks hold the same window, so an edit that went to the days of room program 1 would
    // show in the last check.
    StoreWeek(kRoomExtra, Window(12, 40, true));
    StoreWeek(kRoom1, Window(12, 40, true));
    UI_RoomProgramScreen(true);
    for (const uint32_t key : {kKnob, kDown, kKnob, kEscape}) {
        Pass(UI_RoomProgramScreen, key);
    }
    EXPECT_TRUE(Pass(UI_RoomProgramScreen, kKnob)) << "program 2 preselected";
    EXPECT_EQ(ReadWeek(kRoomExtra), Filled(Window(12, 40, true), Window(11, 40, true)));
    EXPECT_EQ(ReadWeek(kRoom1), Filled(Window(12, 40, true), Window(12, 40, true)));
}

// Start and stop times alternate in the order in which the knob goes through the fields. They
// count quarter-hours: 24 is 06:00, 40 is 10:00 and 96 is 24:00.
constexpr uint16_t kDayTable[] = {
    ID_CIRCULATION_E41_G6_PROGRAM1_START_TIME, ID_CIRCULATION_E41_G6_PROGRAM1_STOP_TIME,
    ID_CIRCULATION_E41_G6_PROGRAM2_START_TIME, ID_CIRCULATION_E41_G6_PROGRAM2_STOP_TIME,
    ID_CIRCULATION_E41_G6_PROGRAM3_START_TIME, ID_CIRCULATION_E41_G6_PROGRAM3_STOP_TIME,
    ID_CIRCULATION_E41_G6_PROGRAM4_START_TIME, ID_CIRCULATION_E41_G6_PROGRAM4_STOP_TIME,
};
using Table = std::array<int, 8>;

void SetTable(const Table& table)
{
    for (int field = 0; field < 8; ++field) {
        VARIABLE_Set(kDayTable[field], table[field]);
        SYSVAR_Save(kDayTable[field]);
    }
}

Table ReadTable()
{
    Table table;
    for (int field = 0; field < 8; ++field) {
        table[field] = VARIABLE_Get(kDayTable[field]);
    }
    return table;
}

TEST_F(ProgramScreens, TheDayTableStepsBetweenItsNeighboursAndNeverGoesBack)
{
    struct Case {
        const char* rule;
        Table start;
        std::vector<uint32_t> keys;
        Table expected;
    };
    // A field steps between its neighbours' times, both included, and goes round at the ends. With
    // 24 and 25, the first field goes up to 25 and then to 0, while the second goes down to 24 and
    // then jumps to the 40 after it. Entry alone repairs the order with the highest time so far:
    // 40, 20, 10, 96, 0 becomes 40, 40, 40, 96, 96.
    const Case cases[] = {
        {"a later time below an earlier one is raised", {40, 20, 10, 96, 0, 0, 0, 0}, {}, {40, 40, 40, 96, 96, 96, 96, 96}},
        {"up to the next field's time", {24, 26, 40, 50, 60, 70, 80, 96}, {kUp, kUp}, {26, 26, 40, 50, 60, 70, 80, 96}},
        {"up past the next field's time wraps to midnight", {24, 25, 40, 50, 60, 70, 80, 96}, {kUp, kUp},
         {0, 25, 40, 50, 60, 70, 80, 96}},
        {"down at the previous field's time goes to the next one's", {24, 25, 40, 50, 60, 70, 80, 96},
         {kKnob, kDown, kDown}, {24, 40, 40, 50, 60, 70, 80, 96}},
        {"the last stop time goes up to 24:00", {24, 25, 40, 50, 60, 70, 80, 95},
         {kKnob, kKnob, kKnob, kKnob, kKnob, kKnob, kKnob, kUp}, {24, 25, 40, 50, 60, 70, 80, 96}},
    };
    for (const Case& c : cases) {
        SetTable(c.start);
        UI_DayTableScreen(true);
        for (const uint32_t key : c.keys) {
            EXPECT_TRUE(Pass(UI_DayTableScreen, key)) << c.rule;
        }
        // Read without a closing key, as a step is in the variables at once.
        EXPECT_EQ(ReadTable(), c.expected) << c.rule;
    }
}

TEST_F(ProgramScreens, AStopAt2400EndsTheDayTableAndConfirms)
{
    SetTable({24, 32, 40, 95, 96, 96, 96, 96});
    UI_DayTableScreen(true);
    // Three pushes lead to the second stop time, and the up takes it from 23:45 to 24:00.
    for (const uint32_t key : {kKnob, kKnob, kKnob, kUp}) {
        Pass(UI_DayTableScreen, key);
    }
    SavePicture("day-table.png");
    EXPECT_TRUE(Shows(60 - GDD_TextWidth("10:00") / 2, 72, "10:00"));
    EXPECT_FALSE(Shows(60 - GDD_TextWidth("24:00") / 2, 88, "24:00")) << "later periods hidden";
    // No later period can follow a stop at 24:00, so this push ends the table instead of moving to
    // the next field.
    EXPECT_TRUE(Pass(UI_DayTableScreen, kKnob));
    EXPECT_EQ(+variable.POPUP_WINDOW_DELAY, 61);
    EXPECT_TRUE(Pass(UI_DayTableScreen));
    EXPECT_EQ(ReadTable(), (Table{24, 32, 40, 96, 96, 96, 96, 96}));
    variable.DATE_SEC = 12;
    EXPECT_FALSE(Pass(UI_DayTableScreen));
}

TEST_F(ProgramScreens, EscapeFromTheFirstFieldRestoresTheDayTable)
{
    SetTable({24, 32, 40, 50, 60, 70, 80, 96});
    UI_DayTableScreen(true);
    // Escape in the second field just goes back to the first, so the screen is still open and
    // takes one more down. The Escape after the loop is the one that restores and leaves.
    for (const uint32_t key : {kDown, kKnob, kUp, kEscape, kDown}) {
        EXPECT_TRUE(Pass(UI_DayTableScreen, key));
    }
    EXPECT_FALSE(Pass(UI_DayTableScreen, kEscape));
    EXPECT_EQ(ReadTable(), (Table{24, 32, 40, 50, 60, 70, 80, 96}));
}

}  // namespace
