// Week programs: windows and their state bit, windows that never open, weekdays outside the
// week, and the built-in programs.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../firmware_reset.h"
#include "core/sysvar/sysvar.h"
#include "core/weekprogram.h"

namespace {

// Checks how a week program answers for a time and weekday. A window packs its start half hour
// from bit 8 up, its stop half hour in the low bits and a state bit, which gives the answer inside
// the window; outside it the answer is the opposite. The tests reach windows through one reference
// per weekday, either the built-in programs or a DailyProgram over the global system variables.
// The fixture resets the firmware before each test, so what a test writes there or to the clock
// doesn't reach the next.
constexpr uint8_t MONDAY = 1;
constexpr uint8_t SUNDAY = 7;

TimeOfDay At(int hour, int minute)
{
    return TimeOfDay{static_cast<uint8_t>(hour), static_cast<uint8_t>(minute), 0};
}

// A program with the same window every day, held in a system variable as the programs are.
struct DailyProgram {
    explicit DailyProgram(timeprogram_window window)
    {
        // All instances share this one slot, so a second DailyProgram alive at the same time would
        // change the window of the first.
        variable.DHW_TIMEPROGRAM_1_MON = window;
        days.fill(&variable.DHW_TIMEPROGRAM_1_MON);
    }
    std::array<timeprogram_ref, TIMEPROGRAM_DAYS> days;
};

constexpr timeprogram_window INSIDE_STATE = 0x4000;

using WeekProgram = FirmwareTest;

TEST_F(WeekProgram, FamilyProgramIsOffInsideItsWindow)
{
    const timeprogram_ref* family = TIMEPROGRAM_GetPreset(3);
    // The window's start belongs to it and its stop doesn't: 11 and 44 half hours make 05:30 to
    // 22:00, so 05:30 is already off and 22:00 is on again.
    const std::pair<TimeOfDay, uint8_t> cases[] = {
        {At(0, 0), 1}, {At(5, 29), 1}, {At(5, 30), 0}, {At(21, 59), 0}, {At(22, 0), 1}, {At(23, 59), 1}};
    for (const auto& [time, active] : cases) {
        EXPECT_EQ(TIMEPROGRAM_IsActive(family, time, MONDAY), active) << int(time.hour) << ":" << int(time.minute);
    }
    EXPECT_EQ(TIMEPROGRAM_IsActive(family, At(6, 59), SUNDAY), 1);
    EXPECT_EQ(TIMEPROGRAM_IsActive(family, At(7, 0), SUNDAY), 0);
}

TEST_F(WeekProgram, WholeDayWindowWithStateSetIsActiveAllDay)
{
    // Stop 48 is 24:00, which no time of day reaches, so 23:59 is still inside.
    const DailyProgram program(INSIDE_STATE | 0 << 8 | 48);
    for (const TimeOfDay time : {At(0, 0), At(12, 0), At(23, 59)}) {
        EXPECT_EQ(TIMEPROGRAM_IsActive(program.days.data(), time, MONDAY), 1);
    }
}

TEST_F(WeekProgram, WindowThatDoesNotStartBeforeItStopsNeverOpens)
{
    const timeprogram_window acrossMidnight = INSIDE_STATE | 44 << 8 | 12;  // 22:00 to 06:00
    const timeprogram_window empty = INSIDE_STATE | 20 << 8 | 20;
    for (const timeprogram_window window : {acrossMidnight, empty}) {
        const DailyProgram program(window);
        // 03:00 and 23:00 would be active if the first window wrapped past midnight; 10:00 is the
        // very point where the second starts and stops.
        for (const TimeOfDay time : {At(3, 0), At(10, 0), At(23, 0)}) {
            EXPECT_EQ(TIMEPROGRAM_IsActive(program.days.data(), time, MONDAY), 0);
        }
    }
}

TEST_F(WeekProgram, BitsOutsideTheSwitchingPointsAndStateAreIgnored)
{
    // With 0xC0 left in, the stop would read 226 half hours instead of 34 and the program would
    // still be active at 17:00.
    const DailyProgram program(0x8000 | INSIDE_STATE | 16 << 8 | 0xC0 | 34);  // 08:00 to 17:00
    EXPECT_EQ(TIMEPROGRAM_IsActive(program.days.data(), At(7, 59), MONDAY), 0);
    EXPECT_EQ(TIMEPROGRAM_IsActive(program.days.data(), At(8, 0), MONDAY), 1);
    EXPECT_EQ(TIMEPROGRAM_IsActive(program.days.data(), At(16, 59), MONDAY), 1);
    EXPECT_EQ(TIMEPROGRAM_IsActive(program.days.data(), At(17, 0), MONDAY), 0);
}

TEST_F(WeekProgram, AWeekdayOutsideTheWeekIsReportedAndNeverActive)
{
    const DailyProgram program(INSIDE_STATE | 0 << 8 | 48);
    const uint8_t outside_the_week[] = {0, TIMEPROGRAM_DAYS + 1, 255};
    for (uint8_t weekday : outside_the_week) {
        EXPECT_EQ(TIMEPROGRAM_IsActive(program.days.data(), At(12, 0), weekday), 0) << int(weekday);
    }
    // The captured text is the assertion's condition word for word, once per weekday tried, so
    // rewording that condition in the firmware fails this test.
    EXPECT_EQ(TakeReports(), std::vector<std::string>(3, "assert weekday >= 1 && weekday <= TIMEPROGRAM_DAYS"));
}

TEST_F(WeekProgram, NoProgramIsNeverActive)
{
    EXPECT_EQ(TIMEPROGRAM_IsActive(nullptr, At(12, 0), MONDAY), 0);
}

TEST_F(WeekProgram, BuiltInProgramsHoldTheirWindows)
{
    // start and stop in half hours, Monday to Sunday
    const std::pair<int, int> windows[4][7] = {
        {{11, 44}, {11, 44}, {11, 44}, {11, 44}, {11, 46}, {13, 47}, {14, 44}},
        {{9, 44}, {9, 44}, {9, 44}, {9, 44}, {9, 46}, {13, 47}, {14, 44}},
        {{13, 46}, {13, 46}, {13, 46}, {13, 46}, {13, 46}, {13, 47}, {14, 46}},
        {{11, 44}, {11, 44}, {11, 44}, {11, 44}, {11, 44}, {11, 44}, {11, 44}},
    };
    for (uint8_t type = 3; type <= 6; ++type) {
        const timeprogram_ref* preset = TIMEPROGRAM_GetPreset(type);
        ASSERT_NE(preset, nullptr);
        for (int day = 0; day < TIMEPROGRAM_DAYS; ++day) {
            const auto [start, stop] = windows[type - 3][day];
            // The whole value is compared, so the state bit must be clear too: these programs are
            // off inside their windows.
            EXPECT_EQ(*preset[day], start << 8 | stop) << "type " << int(type) << " day " << day + 1;
        }
    }
    EXPECT_EQ(TIMEPROGRAM_GetPreset(2), nullptr);
    EXPECT_EQ(TIMEPROGRAM_GetPreset(7), nullptr);
}

TEST_F(WeekProgram, NowTakesTheClocksTimeAndWeekday)
{
    const timeprogram_ref* family = TIMEPROGRAM_GetPreset(3);
    DATETIME_date = Date{9, 5, 31, SUNDAY};
    DATETIME_time = At(6, 59);
    // Sunday's window opens at 07:00. Monday's, open from 05:30, would give 0 here, so this shows
    // that the clock's weekday is used.
    EXPECT_EQ(TIMEPROGRAM_IsActiveNow(family), 1);
    DATETIME_time = At(7, 0);
    EXPECT_EQ(TIMEPROGRAM_IsActiveNow(family), 0);
    DATETIME_date = Date{9, 6, 1, MONDAY};
    EXPECT_EQ(TIMEPROGRAM_IsActiveNow(family), 0);
    DATETIME_time = At(5, 29);
    EXPECT_EQ(TIMEPROGRAM_IsActiveNow(family), 1);
}

}  // namespace
