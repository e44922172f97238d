// Check of the modulated unit's heating request: the degree-minute thresholds, the heating season
// and the external block, and the direct start and stop limits of the flow temperature.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/heating.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

// The request by its variable's name, as the conditions name it.
const auto& HEATING_E21_REQUEST = variable.HEATING_E21_REQUEST;

void Test_Heating_Integral_SetUp()
{
    TIMER_Init();
    HEATING_task_Modulated.init();
    variable.SENSORS_E11_T1_STATUS = 1;
    variable.SENSORS_E21_T8_STATUS = 1;
    variable.SENSORS_E21_T9_STATUS = 1;
}

void Test_Heating_Integral_TearDown()
{
    HEATING_task_Modulated.exit();
    TIMER_Exit();
}

// Degree minutes in the integral's tenths.
int16_t DegreeMinutes(int32_t tenths) { return static_cast<int16_t>(tenths); }

class HeatingIntegralSetRequest1Test : public Test {
public:
    HeatingIntegralSetRequest1Test() : Test("SetRequest1Test") {}
    void Execute(TestResult& result) override
    {
        Test_Heating_Integral_SetUp();
        variable.HEATING_SEASON_ACTIVE = 1;
        variable.HEATING_E21_REQUEST = 0;
        HEATING_CalcSetpoint();
        variable.SENSORS_E11_T1_TEMP = variable.HEATING_SETPOINT;

        variable.HEATING_DEGREE_MINUTE = DegreeMinutes(10 * variable.HEATING_DEGREE_MINUTE_MAX - 1);
        HEATING_task_Modulated.run();
        CHECK(!HEATING_E21_REQUEST);

        variable.HEATING_DEGREE_MINUTE = DegreeMinutes(10 * variable.HEATING_DEGREE_MINUTE_MAX + 1);
        HEATING_task_Modulated.run();
        CHECK(HEATING_E21_REQUEST);

        variable.HEATING_SEASON_ACTIVE = 0;
        HEATING_task_Modulated.run();
        CHECK(!HEATING_E21_REQUEST);

        variable.HEATING_SEASON_ACTIVE = 1;
        HEATING_task_Modulated.run();
        CHECK(HEATING_E21_REQUEST);

        variable.HEATING_EXTERN_BLOCKED = 1;
        HEATING_task_Modulated.run();
        CHECK(!HEATING_E21_REQUEST);

        variable.HEATING_EXTERN_BLOCKED = 0;
        HEATING_task_Modulated.run();
        CHECK(HEATING_E21_REQUEST);

        variable.HEATING_DEGREE_MINUTE = DegreeMinutes(-(10 * variable.HEATING_DEGREE_MINUTE_MAX) - 1);
        HEATING_task_Modulated.run();
        CHECK(!HEATING_E21_REQUEST);

        variable.HEATING_DEGREE_MINUTE = DegreeMinutes(-variable.HEATING_DEGREE_MINUTE_MAX);
        variable.SENSORS_E11_T1_TEMP = static_cast<int16_t>(variable.HEATING_E21_START_TEMP - 1);
        HEATING_task_Modulated.run();
        CHECK(HEATING_E21_REQUEST);

        variable.HEATING_DEGREE_MINUTE = DegreeMinutes(variable.HEATING_DEGREE_MINUTE_MAX);
        variable.SENSORS_E11_T1_TEMP = static_cast<int16_t>(variable.HEATING_E21_STOP_TEMP + 1);
        HEATING_task_Modulated.run();
        CHECK(!HEATING_E21_REQUEST);

        Test_Heating_Integral_TearDown();
    }
};

CheckSet<HeatingIntegralSetRequest1Test> checks;

}  // namespace

void Test_Heating_Integral_Init()
{
    checks.Construct();
}

void Test_Heating_Integral_Exit()
{
    checks.Destroy();
}
