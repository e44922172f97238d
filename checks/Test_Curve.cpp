// Checks of the curve routine on the heating curve the heating module builds: values at the
// ends, on and between points, with point offsets, far from the changed points and outside the
// range; and the change of the curve's warm end by a percent.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/heating.h"
#include "core/curve.h"
#include "core/sysvar/sysvar.h"

namespace {

// The curve from -35.0 to +20.0 degrees, 55.2 degrees at the cold end and 20.0 at the warm end,
// every point offset 0; its limits are the settings as they stand.
void Test_Curve_SetUp()
{
    variable.HEATING_CURVE_RIGHT_X_LOCAL = -350;
    variable.HEATING_CURVE_LEFT_Y_LOCAL = 200;
    variable.HEATING_CURVE_RIGHT_Y_LOCAL = 552;
    HEATING_RegisterAlarms();
    variable.HEATING_CURVE_Y1_LOCAL = 0;
    variable.HEATING_CURVE_Y2_LOCAL = 0;
    variable.HEATING_CURVE_Y3_LOCAL = 0;
    variable.HEATING_CURVE_Y4_LOCAL = 0;
    variable.HEATING_CURVE_Y5_LOCAL = 0;
    variable.HEATING_CURVE_Y6_LOCAL = 0;
    variable.HEATING_CURVE_Y7_LOCAL = 0;
    variable.HEATING_CURVE_Y8_LOCAL = 0;
    variable.HEATING_CURVE_Y9_LOCAL = 0;
    variable.HEATING_CURVE_Y10_LOCAL = 0;
    variable.HEATING_CURVE_Y11_LOCAL = 0;
    variable.HEATING_CURVE_Y12_LOCAL = 0;
    HEATING_UpdateCurve();
}

void Test_Curve_TearDown()
{
    HEATING_UnregisterAlarms();
}

// Point offsets set and rebuilt into the curve.
void OffsetsAtColdEnd()
{
    variable.HEATING_CURVE_Y1_LOCAL = 3;
    variable.HEATING_CURVE_Y2_LOCAL = -6;
    HEATING_UpdateCurve();
}

void OffsetsAroundMinusOne()
{
    variable.HEATING_CURVE_Y7_LOCAL = 2;
    variable.HEATING_CURVE_Y8_LOCAL = 2;
    HEATING_UpdateCurve();
}

void OffsetAtZero()
{
    variable.HEATING_CURVE_Y8_LOCAL = 2;
    HEATING_UpdateCurve();
}

void OffsetsAroundPlusOne()
{
    variable.HEATING_CURVE_Y8_LOCAL = 2;
    variable.HEATING_CURVE_Y9_LOCAL = 2;
    HEATING_UpdateCurve();
}

// One curve-value check: a change after the set-up (offsets rebuilt into the curve, or a point
// written directly), the value at x, and a rebuild afterwards where the point was written.
struct CurveValueRow {
    const char* name;
    void (*change)();
    int16_t x;
    int16_t expected;
    bool rebuild_after;
    int32_t line;
};

constexpr CurveValueRow kCurveValueRows[] = {
    {"GetCurveValue_35Test", nullptr, -350, 552, false, __LINE__},
    {"GetCurveValue_30Test", nullptr, -300, 518, false, __LINE__},
    {"GetCurveValue_32_5Test", nullptr, -325, 534, false, __LINE__},
    {"GetCurveValue_35_modTest", OffsetsAtColdEnd, -350, 555, false, __LINE__},
    {"GetCurveValue_30_modTest", OffsetsAtColdEnd, -300, 512, false, __LINE__},
    {"GetCurveValue_32_5_modTest", OffsetsAtColdEnd, -325, 532, false, __LINE__},
    {"GetCurveValue_1Test", nullptr, -10, 333, false, __LINE__},
    {"GetCurveValue_0Test", nullptr, 0, 327, false, __LINE__},
    {"GetCurveValue1Test", nullptr, 10, 320, false, __LINE__},
    {"GetCurveValue_1_modTest", OffsetsAroundMinusOne, -10, 335, false, __LINE__},
    {"GetCurveValue_0_modTest", OffsetAtZero, 0, 329, false, __LINE__},
    {"GetCurveValue1_modTest", OffsetsAroundPlusOne, 10, 322, false, __LINE__},
    {"GetCurveValue_max_V1Test", [] { HEATING_curve.points[0].y = 10000; }, 10, 320, true, __LINE__},
    {"GetCurveValue_min_V1Test", [] { HEATING_curve.points[0].y = -10000; }, 10, 320, true, __LINE__},
    {"GetCurveValue_max_V2Test", [] { HEATING_curve.points[1].y = 10000; }, 10, 320, true, __LINE__},
    {"GetCurveValue_min_V2Test", [] { HEATING_curve.points[1].y = -10000; }, 10, 320, true, __LINE__},
    {"GetCurveValue_MaxTest", [] { HEATING_curve.points[2].y = 10000; }, 10, 320, true, __LINE__},
    {"GetCurveValue_MinTest", [] { HEATING_curve.points[2].y = -10000; }, 10, 320, true, __LINE__},
    {"GetCurveValue_X_litenTest", [] { HEATING_curve.points[0].y = 10; }, -400, 562, false, __LINE__},
    {"GetCurveValue_X_storTest", [] { HEATING_curve.points[11].y = -10; }, 400, 190, false, __LINE__},
    {"GetCurveValue_return_breakTest", nullptr, 10, 320, false, __LINE__},
};

template <int Row>
class CurveValueCheck : public Test {
public:
    CurveValueCheck() : Test(row.name) {}
    void Execute(TestResult& result) override
    {
        Test_Curve_SetUp();
        if (row.change != nullptr) {
            row.change();
        }
        CheckIntegersEqual(CURVE_GetCurveValue(row.x, &HEATING_curve), row.expected, result, __FILE__, row.line);
        if (row.rebuild_after) {
            HEATING_UpdateCurve();
        }
        Test_Curve_TearDown();
    }

private:
    static constexpr const CurveValueRow& row = kCurveValueRows[Row];
};

using CurveGetCurveValue_35Test = CurveValueCheck<0>;
using CurveGetCurveValue_30Test = CurveValueCheck<1>;
using CurveGetCurveValue_32_5Test = CurveValueCheck<2>;
using CurveGetCurveValue_35_modTest = CurveValueCheck<3>;
using CurveGetCurveValue_30_modTest = CurveValueCheck<4>;
using CurveGetCurveValue_32_5_modTest = CurveValueCheck<5>;
using CurveGetCurveValue_1Test = CurveValueCheck<6>;
using CurveGetCurveValue_0Test = CurveValueCheck<7>;
using CurveGetCurveValue1Test = CurveValueCheck<8>;
using CurveGetCurveValue_1_modTest = CurveValueCheck<9>;
using CurveGetCurveValue_0_modTest = CurveValueCheck<10>;
using CurveGetCurveValue1_modTest = CurveValueCheck<11>;
using CurveGetCurveValue_max_V1Test = CurveValueCheck<12>;
using CurveGetCurveValue_min_V1Test = CurveValueCheck<13>;
using CurveGetCurveValue_max_V2Test = CurveValueCheck<14>;
using CurveGetCurveValue_min_V2Test = CurveValueCheck<15>;
using CurveGetCurveValue_MaxTest = CurveValueCheck<16>;
using CurveGetCurveValue_MinTest = CurveValueCheck<17>;
using CurveGetCurveValue_X_litenTest = CurveValueCheck<18>;
using CurveGetCurveValue_X_storTest = CurveValueCheck<19>;
using CurveGetCurveValue_return_breakTest = CurveValueCheck<20>;

// The warm end raised, raised past the usual maximum, lowered and left: each change limited by
// the global maximum in force. The end value and the maximum the check found are put back, so
// no limit outside its range outlives the check.
class CURVEChangeCurve1Test : public Test {
public:
    CURVEChangeCurve1Test() : Test("ChangeCurve1Test") {}
    void Execute(TestResult& result) override
    {
        const int16_t saved = variable.HEATING_CURVE_LEFT_Y_GLOBAL;
        const int16_t saved_maximum = variable.HEATING_CURVE_MAX_GLOBAL;
        Test_Curve_SetUp();

        variable.HEATING_CURVE_LEFT_Y_GLOBAL = 500;
        CURVE_ChangeCurve(1, 20);
        CHECK_EQUAL(variable.HEATING_CURVE_LEFT_Y_GLOBAL, 600);

        variable.HEATING_CURVE_MAX_GLOBAL = 2000;
        variable.HEATING_CURVE_LEFT_Y_GLOBAL = 1000;
        CURVE_ChangeCurve(1, 20);
        CHECK_EQUAL(variable.HEATING_CURVE_LEFT_Y_GLOBAL, 1200);

        variable.HEATING_CURVE_LEFT_Y_GLOBAL = 1000;
        CURVE_ChangeCurve(1, -20);
        CHECK_EQUAL(variable.HEATING_CURVE_LEFT_Y_GLOBAL, 800);

        Test_Curve_TearDown();
        variable.HEATING_CURVE_LEFT_Y_GLOBAL = saved;
        CURVE_ChangeCurve(1, 0);
        CHECK_EQUAL(variable.HEATING_CURVE_LEFT_Y_GLOBAL, saved);
        variable.HEATING_CURVE_MAX_GLOBAL = saved_maximum;
    }
};

CheckSet<CurveGetCurveValue_35Test, CurveGetCurveValue_30Test, CurveGetCurveValue_32_5Test,
    CurveGetCurveValue_35_modTest, CurveGetCurveValue_30_modTest, CurveGetCurveValue_32_5_modTest,
    CurveGetCurveValue_1Test, CurveGetCurveValue_0Test, CurveGetCurveValue1Test, CurveGetCurveValue_1_modTest,
    CurveGetCurveValue_0_modTest, CurveGetCurveValue1_modTest, CurveGetCurveValue_max_V1Test,
    CurveGetCurveValue_min_V1Test, CurveGetCurveValue_max_V2Test, CurveGetCurveValue_min_V2Test,
    CurveGetCurveValue_MaxTest, CurveGetCurveValue_MinTest, CurveGetCurveValue_X_litenTest,
    CurveGetCurveValue_X_storTest, CurveGetCurveValue_return_breakTest, CURVEChangeCurve1Test>
    checks;

}  // namespace

void Test_Curve_Init()
{
    checks.Construct();
}

void Test_Curve_Exit()
{
    checks.Destroy();
}
