// Checks of the freeze guard's temperature limits: T1 at the start temperature starts the delay,
// the delay done sets FREEZEGUARD, T1 at the stop temperature clears it. Each check runs one more
// stage of the same scenario than the one before it.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/freeze_guard.h"
#include "core/alert/alert.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

// The flag the conditions name, as the controller's sources name it.
uint8_t& FREEZEGUARD = variable.FREEZEGUARD;

void Test_Freezeguard1a_SetUp()
{
    ALERT_Init();
    FREEZEGUARD_Init();
    variable.FREEZEGUARD_START_TEMP = 100;
    variable.FREEZEGUARD_STOP_TEMP = 200;
}

void Test_Freezeguard1a_TearDown()
{
    FREEZEGUARD_Exit();
    ALERT_Exit();
}

// The scenario up to its last stage: 1 start, 2 on, 3 stop.
class TemperatureLimitsCheck : public Test {
protected:
    TemperatureLimitsCheck(const char* name, int stages) : Test(name), stages(stages) {}

    void Execute(TestResult& result) override
    {
        Test_Freezeguard1a_SetUp();
        variable.SENSORS_E11_T1_TEMP = variable.FREEZEGUARD_START_TEMP;
        variable.HEATING_SEASON_ACTIVE = 0;
        FREEZEGUARD_Run();
        CHECK_EQUAL(TIMER_IsRunning(TIMER_FREEZEGUARD_DELAY), 1);
        if (stages >= 2) {
            TIMER_SetDone(TIMER_FREEZEGUARD_DELAY);
            FREEZEGUARD_Run();
            CHECK(FREEZEGUARD);
        }
        if (stages >= 3) {
            variable.SENSORS_E11_T1_TEMP = variable.FREEZEGUARD_STOP_TEMP;
            FREEZEGUARD_Run();
            CHECK(!FREEZEGUARD);
        }
        Test_Freezeguard1a_TearDown();
    }

private:
    int stages;
};

class FREEZEGUARDTest_TemeratureLimitsFreezeGuard_Main4Test : public TemperatureLimitsCheck {
public:
    FREEZEGUARDTest_TemeratureLimitsFreezeGuard_Main4Test() : TemperatureLimitsCheck("FreezeGuard_Main4Test", 3) {}
};

class FREEZEGUARDTest_TemeratureLimitsFreezeGuard_Main3Test : public TemperatureLimitsCheck {
public:
    FREEZEGUARDTest_TemeratureLimitsFreezeGuard_Main3Test() : TemperatureLimitsCheck("FreezeGuard_Main3Test", 2) {}
};

class FREEZEGUARDTest_TemeratureLimitsFreezeGuard_Main2Test : public TemperatureLimitsCheck {
public:
    FREEZEGUARDTest_TemeratureLimitsFreezeGuard_Main2Test() : TemperatureLimitsCheck("FreezeGuard_Main2Test", 1) {}
};

CheckSet<FREEZEGUARDTest_TemeratureLimitsFreezeGuard_Main4Test, FREEZEGUARDTest_TemeratureLimitsFreezeGuard_Main3Test,
         FREEZEGUARDTest_TemeratureLimitsFreezeGuard_Main2Test>
    checks;

}  // namespace

void Test_Freezeguard1a_Init()
{
    checks.Construct();
}

void Test_Freezeguard1a_Exit()
{
    checks.Destroy();
}
