// The curve screens: the adjustment's percent steps, the heating curve's limits and its alert
// for a curve above the flow limit, the two-point editor's bounds and saving, and curves with
// an empty range or a single point drawn without dividing by zero.
#include <gtest/gtest.h>

#include <vector>

#include "../menu/picture.h"
#include "control/heating.h"
#include "core/alert/alert.h"
#include "core/sysvar/variable_access.h"
#include "screen_fixture.h"
#include "ui/curve_screens.h"

namespace {

// Turning the knob left counts as up and turning it right as down, both for raising a value and
// for moving between positions.
constexpr uint32_t kUp = KEYEVENT_KNOB_LEFT, kDown = KEYEVENT_KNOB_RIGHT, kKnob = KEYEVENT_KNOB_RELEASE,
                   kEscape = KEYEVENT_ESCAPE_RELEASE;

class CurveScreens : public ScreenFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that the heating alarms are registered and the curve is
        // worked out on the state it prepares and not overwritten by it.
        ScreenFixture::SetUp();
        variable.DATE_SEC = 10;
        HEATING_RegisterAlarms();
        HEATING_UpdateCurve();
    }
};

// The adjustment changes one end of the curve by its percent, and keeps the curve within its
// limits: the warm end never above the cold end.
TEST_F(CurveScreens, TheAdjustmentChangesTheEndOfTheCurveByItsPercentWithinTheCurve)
{
    // Curve temperatures are in tenths of a degree, so 400 is 40.0. Left is the warm end of the
    // curve, right the cold end.
    struct Case {
        const char* rule;
        int16_t outdoor;
        std::vector<uint32_t> keys;
        int16_t left_before, right_before;
        int16_t left, right;
    };
    // With the limit at 0, an outdoor reading of 50 changes the left end and one of -50 the right
    // end.
    variable.HEATING_UI_CURVE_VH_LIMIT = 0;
    variable.HEATING_UI_CURVE_BIG_CHANGE = 10;
    variable.HEATING_UI_CURVE_SMALL_CHANGE = 5;
    // The choice starts at no change; one step is the small 5 percent, two are the big 10. Thus
    // 400 becomes 440 for ++, 380 for - and 360 for --. A third step down stays at 360. Where 10
    // percent would cross the other end, the value stops on it: 400 up gives 420, and 400 down
    // gives 390.
    const Case cases[] = {
        {"++ when it is mild raises the warm end", 50, {kUp, kUp, kKnob}, 400, 500, 440, 500},
        {"++ raises the warm end up to the cold end", 50, {kUp, kUp, kKnob}, 400, 420, 420, 420},
        {"- when it is cold lowers the cold end", -50, {kDown, kKnob}, 300, 400, 300, 380},
        {"-- lowers the cold end down to the warm end", -50, {kDown, kDown, kKnob}, 390, 400, 390, 390},
        {"-- stops at the lowest choice", -50, {kDown, kDown, kDown, kKnob}, 300, 400, 300, 360},
    };
    for (const Case& c : cases) {
        variable.HEATING_CURVE_LEFT_Y_GLOBAL = c.left_before;
        variable.HEATING_CURVE_RIGHT_Y_GLOBAL = c.right_before;
        variable.SENSORS_E10_T2_TEMP = c.outdoor;
        // The previous case ended at second 12, so the clock goes back to 10 to make this case's
        // message close at 12 again.
        variable.DATE_SEC = 10;
        UI_AdjustScreen(true);
        for (const uint32_t key : c.keys) {
            EXPECT_TRUE(Pass(UI_AdjustScreen, key)) << c.rule;
        }
        // The confirming key still returns true because the Saving message shows. The changed ends
        // are read after this further pass.
        EXPECT_TRUE(Pass(UI_AdjustScreen)) << c.rule;
        EXPECT_EQ(+variable.HEATING_CURVE_LEFT_Y_GLOBAL, c.left) << c.rule;
        EXPECT_EQ(+variable.HEATING_CURVE_RIGHT_Y_GLOBAL, c.right) << c.rule;
        variable.DATE_SEC = 12;
        EXPECT_FALSE(Pass(UI_AdjustScreen)) << c.rule;
    }
}

TEST_F(CurveScreens, EqualsOrEscapeLeaveTheCurveAlone)
{
    variable.HEATING_CURVE_LEFT_Y_GLOBAL = 400;
    UI_AdjustScreen(true);
    SavePicture("curve-adjust.png");
    // Released without a turn, the knob confirms no change, so the screen closes at once and
    // writes nothing.
    EXPECT_FALSE(Pass(UI_AdjustScreen, kKnob));
    UI_AdjustScreen(true);
    Pass(UI_AdjustScreen, kUp);
    EXPECT_FALSE(Pass(UI_AdjustScreen, kEscape));
    EXPECT_EQ(+variable.HEATING_CURVE_LEFT_Y_GLOBAL, 400);
}

class HeatingCurveScreen : public CurveScreens {
protected:
    // Enters the screen, moves to a position and edits it by the keys, then confirms.
    static void EditPosition(int position, const std::vector<uint32_t>& keys)
    {
        // Entering puts the cursor on position 0, and steps up move along the curve from there.
        // The first release starts editing, so the same keys then change the value, and the second
        // release confirms it.
        UI_HeatingCurveScreen(true);
        for (int k = 0; k < position; ++k) {
            Pass(UI_HeatingCurveScreen, kUp);
        }
        Pass(UI_HeatingCurveScreen, kKnob);
        for (const uint32_t key : keys) {
            Pass(UI_HeatingCurveScreen, key);
        }
        Pass(UI_HeatingCurveScreen, kKnob);
    }
};

TEST_F(HeatingCurveScreen, APointStopsAtTheCurvesMaximum)
{
    // The straight line ends at 39.0 and the maximum is 40.0, which leaves the last point an
    // offset of 400 - 390 = 10. Thirty steps of a tenth ask for more than that, so the limit is
    // what stops them.
    variable.HEATING_CURVE_MAX_GLOBAL = 400;
    variable.HEATING_CURVE_MIN_GLOBAL = 200;
    variable.HEATING_CURVE_LEFT_Y_GLOBAL = 300;
    variable.HEATING_CURVE_RIGHT_Y_GLOBAL = 390;
    const int last_point = variable.HEATING_CURVE_NO_OF_POINTS;
    EditPosition(last_point, std::vector<uint32_t>(30, kUp));
    EXPECT_EQ(+variable.HEATING_CURVE_Y1_GLOBAL, 10) << "the coldest point reaches the maximum, 39.0 + 1.0";
    Pass(UI_HeatingCurveScreen, kKnob);
    SavePicture("heating-curve.png");
}

TEST_F(HeatingCurveScreen, ASavedCurveAboveTheFlowLimitRaisesTheAlertAndABelowOneClearsIt)
{
    variable.HEATING_CURVE_MAX_GLOBAL = 800;
    variable.HEATING_CURVE_MIN_GLOBAL = 100;
    variable.HEATING_CURVE_LEFT_Y_GLOBAL = 300;
    variable.HEATING_CURVE_RIGHT_Y_GLOBAL = 500;
    // With two units connected the lower of their limits counts, here 51.0 and not 65.0. The
    // curve's end goes from 500 by 15 steps to 515, above that limit but well below the curve's
    // own maximum of 800.
    variable.COMPRESSOR_E21_T8_MAX_TEMP = 650;
    variable.COMPRESSOR_E22_T8_MAX_TEMP = 510;
    variable.COMPRESSORS_CONNECTED_COUNT = 2;
    ALERT_SetDetection(1);
    ALERT_info[aID_HEAT_CURVE_TOO_HIGH].Timer = 0;  // its delay after start-up has run out
    const int cold_end = 13;
    EditPosition(cold_end, std::vector<uint32_t>(15, kUp));
    EXPECT_EQ(+variable.HEATING_CURVE_RIGHT_Y_GLOBAL, 515);
    EXPECT_TRUE(ALERT_IsActive(aID_HEAT_CURVE_TOO_HIGH)) << "above the second unit's 51.0 degrees";
    // This release ends the Saving message. The next one opens the same position for editing
    // again, since the cursor has not moved, and ten steps down give 515 - 10 = 505, back under
    // 510.
    Pass(UI_HeatingCurveScreen, kKnob);

    Pass(UI_HeatingCurveScreen, kKnob);
    for (int k = 0; k < 10; ++k) {
        Pass(UI_HeatingCurveScreen, kDown);
    }
    Pass(UI_HeatingCurveScreen, kKnob);
    EXPECT_EQ(+variable.HEATING_CURVE_RIGHT_Y_GLOBAL, 505);
    EXPECT_FALSE(ALERT_IsActive(aID_HEAT_CURVE_TOO_HIGH));
}

TEST_F(HeatingCurveScreen, EscapeWhileEditingRestoresTheValue)
{
    variable.HEATING_CURVE_LEFT_Y_GLOBAL = 300;
    UI_HeatingCurveScreen(true);
    // The release opens the value, the step lowers it and Escape puts 300 back while staying on
    // the screen. The last Escape of the test is pressed outside editing and so leaves.
    Pass(UI_HeatingCurveScreen, kKnob);
    Pass(UI_HeatingCurveScreen, kDown);
    Pass(UI_HeatingCurveScreen, kEscape);
    EXPECT_TRUE(Pass(UI_HeatingCurveScreen, kKnob)) << "editing again, nothing saved";
    EXPECT_TRUE(Pass(UI_HeatingCurveScreen, kKnob)) << "unchanged: no Saving...";
    EXPECT_EQ(+variable.HEATING_CURVE_LEFT_Y_GLOBAL, 300);
    EXPECT_FALSE(Pass(UI_HeatingCurveScreen, kEscape));
}

// The hot-water T8 difference instance: x 0..10 degrees, y 40..100 Hz.
class TwoPointEditor : public CurveScreens {
protected:
    // Wrapping the editor gives it the one-argument form that Pass calls. The ranges are read from
    // the static members on each pass, so a test can change them between passes.
    static bool Screen(bool entered)
    {
        // The degree sign and the C are separate literals because a hex escape takes in every hex
        // digit after it: written together, the C would become part of the number.
        return UI_CurveEditorScreen(entered, "\xB0" "C", "Hz", x_min, x_max, y_min, y_max, 1, 1,
                                    ID_DHW_COMPRESSOR_T8DIFF_T8_MIN, ID_DHW_COMPRESSOR_T8DIFF_FREQUENCY_MIN,
                                    ID_DHW_COMPRESSOR_T8DIFF_T8_MAX, ID_DHW_COMPRESSOR_T8DIFF_FREQUENCY_MAX);
    }

    // The temperatures are stored signed and the frequencies unsigned, each in eight bits, so the
    // arguments must fit those ranges or the casts change them.
    static void SetPoints(int x0, int y0, int x1, int y1)
    {
        variable.DHW_COMPRESSOR_T8DIFF_T8_MIN = static_cast<int8_t>(x0);
        variable.DHW_COMPRESSOR_T8DIFF_FREQUENCY_MIN = static_cast<uint8_t>(y0);
        variable.DHW_COMPRESSOR_T8DIFF_T8_MAX = static_cast<int8_t>(x1);
        variable.DHW_COMPRESSOR_T8DIFF_FREQUENCY_MAX = static_cast<uint8_t>(y1);
    }

    static std::vector<int> Points()
    {
        return {variable.DHW_COMPRESSOR_T8DIFF_T8_MIN, variable.DHW_COMPRESSOR_T8DIFF_FREQUENCY_MIN,
                variable.DHW_COMPRESSOR_T8DIFF_T8_MAX, variable.DHW_COMPRESSOR_T8DIFF_FREQUENCY_MAX};
    }

    // These limits are shared by the whole fixture and outlive a test, so a test that changes them
    // must put them back before it ends.
    static inline int32_t x_min = 0, x_max = 10, y_min = 40, y_max = 100;
};

TEST_F(TwoPointEditor, ThePointsStayInTheirRangesAndXMinNeverPassesXMax)
{
    struct Case {
        const char* rule;
        std::vector<uint32_t> keys;
        std::vector<int> expected;
    };
    // Twelve steps are more than the x axis is long, and more than the 10 Hz between y-min's 50
    // and the axis at 40, so the bounds end the movement and not the lack of keys.
    const std::vector<uint32_t> up12(12, kUp), down12(12, kDown);
    // The first list is taken by value, so appending to it leaves the caller's sequences unchanged
    // for the next case.
    const auto then = [](std::vector<uint32_t> a, const std::vector<uint32_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The cursor starts on the min point and one step up goes to the max point. A release then
    // opens x, the next moves on to y and a third confirms. The two x values bound each other, so
    // x-min runs from 2 to 8 and x-max from 8 to 2. Escape during y restores x as well, although x
    // had already been confirmed.
    const Case cases[] = {
        {"x-min up stops at x-max", then(then({kKnob}, up12), {kKnob, kKnob}), {8, 50, 8, 90}},
        {"x-min down stops at the axis", then(then({kKnob}, down12), {kKnob, kKnob}), {0, 50, 8, 90}},
        {"x-max down stops at x-min", then(then({kUp, kKnob}, down12), {kKnob, kKnob}), {2, 50, 2, 90}},
        {"y-max up stops at the axis", then(then({kUp, kKnob, kKnob}, std::vector<uint32_t>(20, kUp)), {kKnob}),
         {2, 50, 8, 100}},
        {"y-min down stops at the axis", then(then({kKnob, kKnob}, down12), {kKnob}), {2, 40, 8, 90}},
        {"escape restores the point", {kKnob, kUp, kKnob, kUp, kEscape}, {2, 50, 8, 90}},
    };
    for (const Case& c : cases) {
        SetPoints(2, 50, 8, 90);
        Screen(true);
        for (const uint32_t key : c.keys) {
            EXPECT_TRUE(Pass(Screen, key)) << c.rule;
        }
        Pass(Screen);
        EXPECT_EQ(Points(), c.expected) << c.rule;
    }
}

TEST_F(TwoPointEditor, AChangedPointIsSavedAndAnUnchangedOneWritesNothing)
{
    SetPoints(2, 50, 8, 90);
    Screen(true);
    // The keys go to the max point, raise x from 8 to 9, move on to y, lower it from 90 to 89 and
    // confirm. The message then closes at 10 + 2 = 12.
    for (const uint32_t key : {kUp, kKnob, kUp, kKnob, kDown, kKnob}) {
        Pass(Screen, key);
    }
    Pass(Screen);
    EXPECT_EQ(+variable.POPUP_WINDOW_DELAY, 12) << "Saving...";
    EXPECT_EQ(Points(), (std::vector<int>{2, 50, 9, 89}));
    EXPECT_TRUE(Pass(Screen, kKnob)) << "any key ends Saving... and back to the rows";
    SavePicture("curve-editor.png");

    variable.DHW_COMPRESSOR_T8DIFF_T8_MIN = 3;  // changed elsewhere meanwhile
    // Back on the min point, x and y are confirmed without a step. Writing the point anyway would
    // overwrite a value set elsewhere, such as the 3 above.
    for (const uint32_t key : {kDown, kKnob, kKnob}) {
        Pass(Screen, key);
    }
    EXPECT_TRUE(Pass(Screen, kKnob));
    EXPECT_EQ(+variable.DHW_COMPRESSOR_T8DIFF_T8_MIN, 3) << "an unchanged point is not written";
    EXPECT_TRUE(Pass(Screen, kDown)) << "from the min row round to the back arrow";
    EXPECT_FALSE(Pass(Screen, kKnob)) << "the back arrow leaves";
}

TEST_F(TwoPointEditor, AnEmptyRangeOrOnePointDrawsWithoutDividingByZero)
{
    // Both ranges have length 0 here, the divisor a plain scaling to the screen would use. Integer
    // division by zero usually ends the program, so getting through the drawing is itself the
    // check.
    x_min = x_max = 30;
    y_min = y_max = 50;
    SetPoints(30, 50, 30, 50);
    EXPECT_TRUE(Screen(true));
    EXPECT_TRUE(Pass(Screen, kKnob));
    EXPECT_TRUE(Pass(Screen, kUp));
    x_min = 0, x_max = 3, y_min = 40, y_max = 42;  // ranges below the tick counts
    EXPECT_TRUE(Screen(true));
    // The static ranges go back to the values the other tests of this fixture rely on, whatever
    // order they run in.
    x_min = 0, x_max = 10, y_min = 40, y_max = 100;

    curve_point point = {0, 0};
    // The first member is the number of points. One point leaves no distance between first and
    // last, and the curve below has three points but no difference in height.
    curve_struct flat = {1, 300, 300, 300, 300, 200, &point};
    GDD_ClearScreen(0);
    UI_DrawCurveAxes(&flat, true);
    curve_point points[3] = {{-100, 0}, {-50, 0}, {0, 0}};
    curve_struct level = {3, 300, 300, 300, 300, 200, points};
    UI_DrawCurveAxes(&level, true);
    UI_DrawCurveLine(&level, 22, 104, 195, 80);

    variable.HEATING_CURVE_MAX_GLOBAL = 300;
    variable.HEATING_CURVE_MIN_GLOBAL = 300;
    variable.HEATING_CURVE_NO_OF_POINTS = 1;
    // The curve screen gets the same treatment: equal limits, a single point, and two steps that
    // take the cursor along so short a curve.
    EXPECT_TRUE(UI_HeatingCurveScreen(true));
    EXPECT_TRUE(Pass(UI_HeatingCurveScreen, kUp));
    EXPECT_TRUE(Pass(UI_HeatingCurveScreen, kUp));
}

}  // namespace
