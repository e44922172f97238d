// Curve values to the digit, the limits and a curve without points.
#include <gtest/gtest.h>

#include <array>

#include "../firmware_reset.h"
#include "core/curve.h"
#include "core/sysvar/sysvar.h"

namespace {

// The heating curve's shape: 12 points 50 apart from -350 to 200, base line 552 at the cold
// end and 200 at the warm end, limits 800 and 100.
struct ReferenceCurve {
    // The curve keeps a pointer into this array, so the array is declared first. A copied
    // ReferenceCurve would still point at the points of the original.
    std::array<curve_point, 12> points{};
    curve_struct curve{12, 200, 552, 800, 100, 200, points.data()};

    // A point's y is an offset added to the base line, not a value of its own; with every y at 0
    // the curve is the bare base line.
    ReferenceCurve()
    {
        for (int i = 0; i < 12; ++i) {
            points[i] = {static_cast<int16_t>(-350 + 50 * i), 0};
        }
    }
};

// Unused slots of `adjusted` are zero-initialised, which is why the points count from 1. In the
// case {-10, {7, 8}, 2, 335}, the points at -50 and 0 are both raised by 2, and so is the value
// between them, from 333 to 335.
struct CurveCase {
    int16_t x;
    std::array<int16_t, 3> adjusted;  // point index (1-based), and its y; 0 = none
    int16_t adjustedY;
    int16_t expected;
};

TEST(Curve, ValuesToTheDigit)
{
    // The single-precision slope and the truncations give 518, 327 and 320 where an exact
    // straight line would give 520, 328 and 321.
    const CurveCase cases[] = {
        {-350, {}, 0, 552}, {-300, {}, 0, 518}, {-325, {}, 0, 534},
        {-10, {}, 0, 333},  {0, {}, 0, 327},    {10, {}, 0, 320},
        {-10, {7, 8}, 2, 335}, {0, {8}, 2, 329}, {10, {8, 9}, 2, 322},
        {-400, {1}, 10, 562}, {400, {12}, -10, 190},
        {10, {1}, 10000, 320}, {10, {2, 3}, -10000, 320},
    };
    // Beyond either end the end point's value holds: -400 gives 552 + 10 = 562. The two offsets of
    // 10000 sit on points that do not enclose x = 10, so the result stays 320.
    for (const CurveCase& c : cases) {
        ReferenceCurve reference;
        for (int16_t point : c.adjusted) {
            if (point != 0) {
                reference.points[point - 1].y = c.adjustedY;
            }
        }
        EXPECT_EQ(CURVE_GetCurveValue(c.x, &reference.curve), c.expected) << "x " << c.x;
    }
}

// The ends give 552 + 3 = 555 and 518 - 6 = 512. Halfway, the expected 532 is lower than their
// truncated mean of 533, so replacing the interpolation with a plain average would fail here.
TEST(Curve, PointAdjustmentsShiftTheInterpolation)
{
    ReferenceCurve reference;
    reference.points[0].y = 3;
    reference.points[1].y = -6;
    EXPECT_EQ(CURVE_GetCurveValue(-350, &reference.curve), 555);
    EXPECT_EQ(CURVE_GetCurveValue(-300, &reference.curve), 512);
    EXPECT_EQ(CURVE_GetCurveValue(-325, &reference.curve), 532);
}

TEST(Curve, EqualOffsetsGiveThePointsAndTheirMeans)
{
    ReferenceCurve reference;
    // Equal ends make the base line flat at 300, which takes the slope's rounding out of the
    // results.
    reference.curve.left_y = reference.curve.right_y = 300;
    const int16_t ys[12] = {90, 80, 75, 60, 41, 30, 20, 10, 5, 0, -10, -21};
    for (int i = 0; i < 12; ++i) {
        reference.points[i].y = ys[i];
    }
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(CURVE_GetCurveValue(reference.points[i].x, &reference.curve), ys[i] + 300);
    }
    for (int i = 0; i < 11; ++i) {
        const int16_t halfway = static_cast<int16_t>(reference.points[i].x + 25);
        // The integer division drops the half: offsets 75 and 60 give (375 + 360) / 2 = 367.
        EXPECT_EQ(CURVE_GetCurveValue(halfway, &reference.curve), (ys[i] + 300 + ys[i + 1] + 300) / 2)
            << "between points " << i + 1 << " and " << i + 2;
    }
}

// The bare curve would give 552 at the cold end and 200 at the warm end, so the maximum cuts the
// first to 500 and the minimum lifts the second to 250.
TEST(Curve, EndValuesAreLimitedMaximumFirstThenMinimum)
{
    ReferenceCurve reference;
    reference.curve.max = 500;
    EXPECT_EQ(CURVE_GetCurveValue(-400, &reference.curve), 500);
    reference.curve.min = 250;
    EXPECT_EQ(CURVE_GetCurveValue(400, &reference.curve), 250);
    // Crossed limits: the minimum wins.
    reference.curve.max = 100;
    // At x = 0 the curve gives 327, which the maximum cuts to 100 and the minimum then raises to
    // 150. Applied the other way round, the limits would give 100.
    reference.curve.min = 150;
    EXPECT_EQ(CURVE_GetCurveValue(0, &reference.curve), 150);
}

TEST(Curve, ACurveWithoutPointsGivesItsMinimumAndReadsNoPoint)
{
    // The null pointer makes any read of a point fail, so the count of 0 has to be checked first.
    curve_struct empty{0, 200, 552, 800, 100, 200, nullptr};
    EXPECT_EQ(CURVE_GetCurveValue(-200, &empty), 100);
}

// A single point has no neighbour to interpolate with, so x picks the base value: 552 + 5 to the
// left of the point, 200 + 5 to the right.
TEST(Curve, OnePointCurveUsesTheOffsetOfItsSide)
{
    curve_point point{0, 5};
    curve_struct single{1, 200, 552, 800, 100, 200, &point};
    EXPECT_EQ(CURVE_GetCurveValue(-1, &single), 557);
    EXPECT_EQ(CURVE_GetCurveValue(1, &single), 205);
}

// The heating curve's ends changed by percent, within the global limits.
class CurveChange : public FirmwareTest {
protected:
    void SetUp() override
    {
        FirmwareTest::SetUp();
        variable.HEATING_CURVE_MAX_GLOBAL = 800;
        variable.HEATING_CURVE_MIN_GLOBAL = 130;
    }
};

TEST_F(CurveChange, ChangesTheChosenEndWithinTheLimits)
{
    struct Case {
        uint8_t which;
        int16_t value;
        int8_t percent;
        int16_t expected;
    };
    // A nonzero `which` selects the left end, 0 the right. Fractions are dropped: 555 raised by 1
    // percent is 560.55 and gives 560. The limits apply to the result: 700 raised by 20 percent is
    // 840 and stops at 800, while 150 lowered by 20 percent is 120 and stops at 130.
    const Case cases[] = {
        {1, 220, -20, 176}, {0, 600, 20, 720}, {0, 700, 20, 800}, {1, 150, -20, 130},
        {1, 555, 1, 560}, {0, 555, -1, 549}, {1, 500, 0, 500},
    };
    for (const Case& c : cases) {
        // Both ends start at 300 in every case, so a change that reaches the wrong end shows up in
        // the last check.
        variable.HEATING_CURVE_LEFT_Y_GLOBAL = 300;
        variable.HEATING_CURVE_RIGHT_Y_GLOBAL = 300;
        if (c.which != 0) {
            variable.HEATING_CURVE_LEFT_Y_GLOBAL = c.value;
        } else {
            variable.HEATING_CURVE_RIGHT_Y_GLOBAL = c.value;
        }
        CURVE_ChangeCurve(c.which, c.percent);
        const int16_t changed = c.which != 0 ? variable.HEATING_CURVE_LEFT_Y_GLOBAL : variable.HEATING_CURVE_RIGHT_Y_GLOBAL;
        const int16_t other = c.which != 0 ? variable.HEATING_CURVE_RIGHT_Y_GLOBAL : variable.HEATING_CURVE_LEFT_Y_GLOBAL;
        EXPECT_EQ(changed, c.expected) << c.value << " by " << int(c.percent);
        EXPECT_EQ(other, 300);
    }
}

}  // namespace
