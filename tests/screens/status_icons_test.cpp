// The status-icon row: which icons the variables call for, as a table of plant states, and how
// the row packs them from the right edge.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "../ui/screen.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"
#include "gen/bitmaps.h"
#include "screen_fixture.h"
#include "ui/status_icons.h"

namespace {

// Checks the status-icon row in two stages: STATUSICONS_Compute turns global variables, alerts and
// a timer into a bit mask, and STATUSICONS_Draw puts the matching icons on the screen. The mask
// tests compare whole masks, so an extra icon fails just as a missing one does. The drawing tests
// look for bitmaps in cells counted from the right edge and for lit pixels where none belong. Both
// stages read global state, so a test has to set it up before it computes or draws.
class StatusIcons : public ScreenFixture {
protected:
    // Icon k of a row drawn by layout 1 from x 240 at y 106 sits centred in the cell ending
    // 26 k pixels left of the edge.
    static bool ShowsInCell(int cell, const GDD_bitmap* icon)
    {
        // Cell 0 starts at 240 - 26 = 214, and cell 8 at 240 - 234 = 6, the last start that is
        // still on the screen.
        const int cell_x = GDD_WIDTH - STATUSICONS_CELL_WIDTH * (cell + 1);
        // The halves are integer divisions: when the spare width or height is odd, the extra pixel
        // falls to the right of the icon or below it.
        return ShowsBitmap(cell_x + (STATUSICONS_CELL_WIDTH - GDD_BitmapWidth(icon)) / 2,
                           106 + (STATUSICONS_CELL_HEIGHT - GDD_BitmapHeight(icon)) / 2, icon);
    }
};

// Builds a mask in the form STATUSICONS_Compute returns: each icon's enumerator is its bit number.
// A repeated icon changes nothing, and an empty list gives 0.
uint32_t Icons(std::initializer_list<StatusIcon> icons)
{
    uint32_t mask = 0;
    for (const StatusIcon icon : icons) {
        mask |= 1u << icon;
    }
    return mask;
}

using Settings = std::vector<std::pair<uint16_t, int32_t>>;

// Sets the listed variables in list order and leaves the others as they are, so the result depends
// on the state the caller starts from.
void Apply(const Settings& settings)
{
    for (const auto& [id, value] : settings) {
        VARIABLE_Set(id, value);
    }
}

// The interval is set before the start so that the timer runs with it; the tests need the timer
// still running when they compute the icons.
void StartPartyMode()
{
    TIMER_SetInterval(TIMER_PARTY_MODE, 3600);
    TIMER_Start(TIMER_PARTY_MODE);
}

// One row of the table: settings holds only what differs from the defaults in configuration 1, and
// icons is the complete expected mask, 0 for an empty row.
struct IconCase {
    const char* plant;
    Settings settings;
    uint32_t icons;
};

TEST_F(StatusIcons, ThePlantStateChoosesTheIcons)
{
    const uint32_t kHotWater = Icons({STATUSICON_HOT_WATER});
    // Many cases switch on competing requests to pin down which one wins. In the signal limitation
    // case, the limitation of 50 counts as a running unit and the valve puts it at hot water, so
    // the heating request is hidden; with no hot-water request either, only the limitation icon
    // remains.
    const IconCase cases[] = {
        {"nothing asked for", {}, 0},
        {"a hot-water request", {{ID_DHW_E21_REQUEST, 1}}, kHotWater},
        {"the week program's peak before extra and plain hot water",
         {{ID_XDHW_WEEKPROGRAM_REQUEST, 1}, {ID_XDHW_REQUEST, 1}, {ID_DHW_E21_REQUEST, 1}},
         Icons({STATUSICON_HOT_WATER_PROGRAM})},
        {"extra hot water before plain hot water", {{ID_XDHW_REQUEST, 1}, {ID_DHW_E21_REQUEST, 1}},
         Icons({STATUSICON_EXTRA_HOT_WATER})},
        {"a unit heating hides hot water",
         {{ID_COMPRESSOR_E21_E1, 1}, {ID_HEATING_E21_REQUEST, 1}, {ID_DHW_E21_REQUEST, 1}},
         Icons({STATUSICON_HEATING, STATUSICON_COMPRESSOR})},
        {"a unit at hot water hides heating",
         {{ID_COMPRESSOR_E21_E1, 1}, {ID_D_VALVE_E21_Q21, 1}, {ID_HEATING_E21_REQUEST, 1}, {ID_DHW_E21_REQUEST, 1}},
         Icons({STATUSICON_HOT_WATER, STATUSICON_COMPRESSOR})},
        {"the hot-water heater shows hot water beside heating",
         {{ID_COMPRESSOR_E21_E1, 1}, {ID_HEATING_E21_REQUEST, 1}, {ID_DHW_E21_REQUEST, 1}, {ID_ADDITIONAL_E41_E1_E1, 1}},
         Icons({STATUSICON_HOT_WATER, STATUSICON_HEATING, STATUSICON_COMPRESSOR})},
        {"a signal limitation counts as a running unit",
         {{ID_ADDITIONAL_SIGNAL_LIMITATION, 50}, {ID_D_VALVE_E21_Q21, 1}, {ID_HEATING_E21_REQUEST, 1}},
         Icons({STATUSICON_HEAT_LIMITED})},
        {"one compressor: the units E22..E24 do not count",
         {{ID_DHW_E22_REQUEST, 1}, {ID_HEATING_E22_REQUEST, 1}, {ID_POOL_E23_REQUEST, 1}}, 0},
        {"one compressor: the pool looks at E21 and E22", {{ID_POOL_E22_REQUEST, 1}}, Icons({STATUSICON_POOL})},
        {"two compressors: every unit counts",
         {{ID_COMPRESSORS_CONNECTED_COUNT, 2}, {ID_DHW_E23_REQUEST, 1}, {ID_POOL_E24_REQUEST, 1},
          {ID_HEATING_E24_REQUEST, 1}},
         Icons({STATUSICON_HOT_WATER, STATUSICON_POOL, STATUSICON_HEATING})},
        {"two compressors: one unit at hot water while another heats",
         {{ID_COMPRESSORS_CONNECTED_COUNT, 2}, {ID_COMPRESSOR_E21_E1, 1}, {ID_HEATING_E21_REQUEST, 1},
          {ID_COMPRESSOR_E22_E1, 1}, {ID_D_VALVE_E22_Q21, 1}, {ID_HEATING_E22_REQUEST, 1}, {ID_DHW_E22_REQUEST, 1}},
         Icons({STATUSICON_HOT_WATER, STATUSICON_HEATING, STATUSICON_COMPRESSOR})},
        {"fixed temperature shows no heating", {{ID_CONFIGURATION, 3}, {ID_HEATING_E21_REQUEST, 1}}, 0},
        {"cooling", {{ID_MV_COOLING_ACTIVE, 1}}, Icons({STATUSICON_COOLING})},
        {"an external influence before a holiday and time control",
         {{ID_HEATING_EXTERN_BLOCKED, 1}, {ID_HOLIDAY_REQUEST, 1}, {ID_ROOM_TIMECONTROLLED, 1}},
         Icons({STATUSICON_EXTERNAL})},
        {"an extra circuit's holiday before time control",
         {{ID_MV_HOLIDAY_ACTIVE_BITMASK, 4}, {ID_DHW_TIMECONTROLLED, 1}}, Icons({STATUSICON_HOLIDAY})},
        {"time control", {{ID_ADDITIONAL_TIMEPROGRAM_BLOCKED, 1}}, Icons({STATUSICON_TIME_CONTROL})},
        {"screed drying stands in for what the plant heats and what steers it",
         {{ID_SCREED_DRYING_ACTIVATED, 1}, {ID_DHW_E21_REQUEST, 1}, {ID_HEATING_E21_REQUEST, 1},
          {ID_MV_COOLING_ACTIVE, 1}, {ID_HOLIDAY_REQUEST, 1}, {ID_COMPRESSOR_E21_E1, 1}, {ID_EVU_1_ACTIVE, 1}},
         Icons({STATUSICON_SCREED_DRYING, STATUSICON_COMPRESSOR, STATUSICON_UTILITY_BLOCK})},
        {"the heat-carrier pump of an air/water unit",
         {{ID_CONFIGURATION, 4}, {ID_CIRCULATION_E23_G3_DIGITAL, 1}}, Icons({STATUSICON_PUMP})},
        {"no heat-carrier pump icon for liquid/water", {{ID_CIRCULATION_E21_G3_DIGITAL, 1}}, 0},
        {"additional heat on hides its limitation",
         {{ID_ADDITIONAL_E71_E1_E1, 1}, {ID_ADDITIONAL_SIGNAL_LIMITATION, 50}}, Icons({STATUSICON_HEAT_ON})},
        {"no limitation without electric additional heat",
         {{ID_CONFIGURATION, 2}, {ID_ADDITIONAL_SIGNAL_LIMITATION, 50}}, 0},
        {"no limitation in brand 4's set-up without its heater board",
         {{ID_UI_BRAND, 4}, {ID_CONFIGURATION_HALVORN, 2}, {ID_ADDITIONAL_SIGNAL_LIMITATION, 50}}, 0},
        {"the limitation in that set-up once the heater board is there",
         {{ID_UI_BRAND, 4}, {ID_CONFIGURATION_HALVORN, 2}, {ID_KDM4471_1_CONNECTED, 1},
          {ID_ADDITIONAL_SIGNAL_LIMITATION, 50}},
         Icons({STATUSICON_HEAT_LIMITED})},
        {"utility blocking", {{ID_EVU_2_ACTIVE, 1}}, Icons({STATUSICON_UTILITY_BLOCK})},
    };
    for (const IconCase& c : cases) {
        // Starting each case from the defaults keeps one case's settings out of the next. Alerts
        // and timers are not part of this copy, which is why they have a test of their own.
        std::memcpy(&variable, SYSVAR_defaults, sizeof variable);
        // Has to come before Apply: cases that list ID_CONFIGURATION replace this value, and would
        // lose theirs if the order were reversed.
        variable.CONFIGURATION = 1;
        Apply(c.settings);
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the plant
        // text tells which one failed.
        EXPECT_EQ(STATUSICONS_Compute(), c.icons) << c.plant;
    }
}

TEST_F(StatusIcons, ActiveAlertsAndThePartyTimerShow)
{
    ALERT_Register(aID_HIGH_Tf_ERROR, TXT_ALARM, ALERT_CATEGORY_E, nullptr);
    // Cleared between registering and setting, so that ALERT_Set meets the entry with its timer at
    // zero.
    ALERT_info[aID_HIGH_Tf_ERROR].Timer = 0;
    ALERT_Set(aID_HIGH_Tf_ERROR);
    StartPartyMode();
    EXPECT_EQ(STATUSICONS_Compute(), Icons({STATUSICON_ALARM, STATUSICON_PARTY}));
}

// Hot water and heating come before these icons in the row's order but are not asked for here, so
// cooling in cell 0 shows that an absent icon keeps no cell free.
TEST_F(StatusIcons, TheRowPacksLeftwardsFromTheRightEdgeWithoutGaps)
{
    Apply({{ID_MV_COOLING_ACTIVE, 1}, {ID_HOLIDAY_REQUEST, 1}, {ID_COMPRESSOR_E21_E1, 1}});
    STATUSICONS_Draw(GDD_WIDTH, 106, 1, 0);
    EXPECT_TRUE(ShowsInCell(0, BITMAP_ICON_COOLING));  // cell 214
    EXPECT_TRUE(ShowsInCell(1, BITMAP_ICON_HOLIDAY));  // cell 188
    EXPECT_TRUE(ShowsInCell(2, BITMAP_ICON_COMPRESSOR));  // cell 162
    // Neither count can be negative, so a sum of 0 means both areas are dark: everything left of
    // the third cell, and everything above the row.
    EXPECT_EQ(LitIn(0, 0, 162, GDD_HEIGHT) + LitIn(0, 0, GDD_WIDTH, 106), 0);
}

TEST_F(StatusIcons, NothingToShowLeavesTheAreaAsItWas)
{
    // On a fully lit screen, even a row that only cleared its background would lower the count.
    GDD_ClearScreen(1);
    STATUSICONS_Draw(GDD_WIDTH, 106, 1, 0);
    EXPECT_EQ(LitCount(), GDD_WIDTH * GDD_HEIGHT);
}

// A tenth cell would start at 240 - 260 = -20. The mask still holds all eleven icons; it is the
// drawing that drops the two that come last in the row's order.
TEST_F(StatusIcons, IconsBeyondTheLeftEdgeAreLeftOutAndNeverWrapOntoTheRow)
{
    // Eleven icons: nine cells fit between x 6 and 240.
    Apply({{ID_CONFIGURATION, 4}, {ID_COMPRESSOR_E21_E1, 1}, {ID_HEATING_E21_REQUEST, 1}, {ID_DHW_E21_REQUEST, 1},
           {ID_ADDITIONAL_E41_E1_E1, 1}, {ID_MV_COOLING_ACTIVE, 1}, {ID_POOL_E21_REQUEST, 1},
           {ID_DHW_EXTERN_BLOCKED, 1}, {ID_CIRCULATION_E21_G3_DIGITAL, 1}, {ID_ADDITIONAL_E71_E1_E1, 1},
           {ID_EVU_1_ACTIVE, 1}});
    // Raises the count directly instead of registering an alert; that is enough for the alarm
    // icon.
    active_alert_count = 1;
    StartPartyMode();
    // Nine icons come from the settings, and the alarm and party mode make eleven. ASSERT stops
    // here because with fewer icons the row might fit, and the checks below would prove nothing.
    ASSERT_EQ(__builtin_popcount(STATUSICONS_Compute()), 11);
    STATUSICONS_Draw(GDD_WIDTH, 106, 1, 0);
    EXPECT_TRUE(ShowsInCell(0, BITMAP_ICON_HOT_WATER));
    EXPECT_TRUE(ShowsInCell(1, BITMAP_ICON_HEATING));
    EXPECT_TRUE(ShowsInCell(8, BITMAP_ICON_COMPRESSOR));
    // The six columns left over beside the ninth cell have to stay dark: part of a tenth icon
    // would show up here.
    EXPECT_EQ(LitIn(0, 106, 6, 22), 0);
}

}  // namespace
