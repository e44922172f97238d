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

// The integral's threshold in tenths of a degree-minute.
int32_t Threshold() { return 10 * variable.HEATING_DEGREE_MINUTE_MAX; }

void Integral(int32_t tenths) { variable.HEATING_DEGREE_MINUTE = static_cast<int16_t>(tenths); }

// One run of the task: what it is given first, and whether the request is on after it.
struct Step {
    void (*write)();
    bool request;
    int32_t line;
};

constexpr Step kSteps[] = {
    {[] { Integral(Threshold() - 1); }, false, __LINE__},
    {[] { Integral(Threshold() + 1); }, true, __LINE__},
    {[] { variable.HEATING_SEASON_ACTIVE = 0; }, false, __LINE__},
    {[] { variable.HEATING_SEASON_ACTIVE = 1; }, true, __LINE__},
    {[] { variable.HEATING_EXTERN_BLOCKED = 1; }, false, __LINE__},
    {[] { variable.HEATING_EXTERN_BLOCKED = 0; }, true, __LINE__},
    {[] { Integral(-Threshold() - 1); }, false, __LINE__},
    {[] {
         Integral(-variable.HEATING_DEGREE_MINUTE_MAX);
         variable.SENSORS_E11_T1_TEMP = static_cast<int16_t>(variable.HEATING_E21_START_TEMP - 1);
     },
        true, __LINE__},
    {[] {
         Integral(variable.HEATING_DEGREE_MINUTE_MAX);
         variable.SENSORS_E11_T1_TEMP = static_cast<int16_t>(variable.HEATING_E21_STOP_TEMP + 1);
     },
        false, __LINE__},
};

// The flow at the setpoint, so that the integral decides until the direct limits are crossed.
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
        for (const Step& step : kSteps) {
            step.write();
            HEATING_task_Modulated.run();
            CheckCondition(step.request ? L"HEATING_E21_REQUEST" : L"!HEATING_E21_REQUEST",
                           (variable.HEATING_E21_REQUEST != 0) == step.request, result, __FILE__, step.line);
        }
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
