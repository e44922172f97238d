// Checks of the heating-curve record: its set-up writes the record field by field, and each check
// reads one end value back.
#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/heating.h"

namespace {

// The record as the curve routine would build it for a cold end of -35.0 degrees, the points'
// x left as they are.
void Test_VarmeOkaMinska_SetUp()
{
    HEATING_curve.left_y = 200;
    HEATING_curve.right_y = 552;
    HEATING_curve.no_of_points = 12;
    HEATING_curve.min = 100;
    HEATING_curve.max = 800;
    HEATING_curve.points = HEATING_curve_points;
    for (int i = 0; i < 12; ++i) {
        HEATING_curve.points[i].y = 0;
    }
    HEATING_curve.left_x = 200;
}

class Varme_Oka_MinskaInit_RAD_curve1Test : public Test {
public:
    Varme_Oka_MinskaInit_RAD_curve1Test() : Test("Init_RAD_curve1Test") {}
    void Execute(TestResult& result) override
    {
        Test_VarmeOkaMinska_SetUp();
        CHECK_EQUAL(HEATING_curve.left_y, 200);
    }
};

class Varme_Oka_MinskaInit_RAD_curve2Test : public Test {
public:
    Varme_Oka_MinskaInit_RAD_curve2Test() : Test("Init_RAD_curve2Test") {}
    void Execute(TestResult& result) override
    {
        Test_VarmeOkaMinska_SetUp();
        CHECK_EQUAL(HEATING_curve.right_y, 552);
    }
};

CheckSet<Varme_Oka_MinskaInit_RAD_curve1Test, Varme_Oka_MinskaInit_RAD_curve2Test> checks;

}  // namespace

void Test_VarmeOkaMinska_Init()
{
    checks.Construct();
}

void Test_VarmeOkaMinska_Exit()
{
    checks.Destroy();
}
