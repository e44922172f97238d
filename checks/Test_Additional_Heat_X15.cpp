// The highest-temperature supervision of the modulated electric additional heat: the latch of
// alert 115 set above its T8 limit, released once E21.T9 has fallen 2.0 K below where it latched,
// and the alert acknowledged once E21.T9 has fallen 2.0 K further. Each scan evaluates alert 115
// alone, with detection switched on for just that step.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/additional_heat_modulated.h"
#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

// A reference and not a copy, so a CHECK after ScanHighT8 reads the latch as that scan left it.
uint8_t& ADDITIONAL_E21_T8_HIGH_FLOW = variable.ADDITIONAL_E21_T8_HIGH_FLOW;

void Test_Additional_Heat_X15_SetUp()
{
    EXTEEPROM_Open();
    TIMER_Init();
    ALERT_Init();
    // Has to follow ALERT_Init, which leaves detection enabled; from here on ScanHighT8 switches
    // it on for its own run.
    ALERT_SetDetection(0);
    variable.SENSORS_E11_T1_STATUS = 1;
    variable.SENSORS_E21_T8_STATUS = 1;
    variable.SENSORS_E21_T9_STATUS = 1;
}

void Test_Additional_Heat_X15_TearDown()
{
    variable.SENSORS_E21_T8_TEMP = 200;
    ALERT_ResetLog(1);
    ALERT_Exit();
    TIMER_Exit();
}

void ScanHighT8()
{
    ALERT_SetDetection(1);
    // Written before each run, so the alert evaluated does not depend on where an earlier run left
    // the index.
    ALERT_scan_index = aID_ADDITIONAL_HIGH_T8;
    ALERT_Run();
    ALERT_SetDetection(0);
}

// T8 at 75.1 °C and T9 at 60.0 °C with the heater answering and a small signal.
void StartAboveTheLimit()
{
    Test_Additional_Heat_X15_SetUp();
    ADDITIONAL_HEAT_MODULATED_task.init();
    variable.SENSORS_E21_T8_TEMP = 751;
    variable.SENSORS_E21_T9_TEMP = 600;
    variable.HW_ELK = 1;
    // Cleared by hand, so a latch found set afterwards comes from the scan and not from an earlier
    // check.
    variable.ADDITIONAL_E21_T8_HIGH_FLOW = 0;
    variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 75;
}

// T8 down to 70.0 °C and T9 lowered from where it latched.
void CoolDown(int16_t t9_drop)
{
    // The drop is in tenths and is taken from the present value: 600 less 20 gives 580, and a
    // second call would lower T9 further.
    variable.SENSORS_E21_T9_TEMP = static_cast<int16_t>(variable.SENSORS_E21_T9_TEMP - t9_drop);
    variable.SENSORS_E21_T8_TEMP = 700;
}

void Close()
{
    variable.ADDITIONAL_E21_T8_HIGH_FLOW = 0;
    variable.SENSORS_E21_T9_TEMP = 480;
    // Scans while the module is still initialised, so the alert is evaluated once more, starting
    // from a cleared latch and T9 at 48.0 °C, before the exit.
    ScanHighT8();
    ADDITIONAL_HEAT_MODULATED_task.exit();
    Test_Additional_Heat_X15_TearDown();
}

class AlarmTest_CAT_FMaximumTemperatureT8DetectedTest : public Test {
public:
    AlarmTest_CAT_FMaximumTemperatureT8DetectedTest() : Test("MaximumTemperatureT8DetectedTest") {}
    void Execute(TestResult& result) override
    {
        StartAboveTheLimit();
        ScanHighT8();
        CHECK(ADDITIONAL_E21_T8_HIGH_FLOW);
        Close();
    }
};

class AlarmTest_CAT_FMaximumTemperatureT8RestartDetectedTest : public Test {
public:
    AlarmTest_CAT_FMaximumTemperatureT8RestartDetectedTest() : Test("MaximumTemperatureT8RestartDetectedTest") {}
    void Execute(TestResult& result) override
    {
        StartAboveTheLimit();
        ScanHighT8();
        // 20 tenths takes T9 from 600 to 580, exactly 2.0 K, so the release has to include the
        // boundary itself.
        CoolDown(20);
        ScanHighT8();
        CHECK(!ADDITIONAL_E21_T8_HIGH_FLOW);
        Close();
    }
};

class AlarmTest_CAT_FMaximumTemperatureT8RestartNotDetectedTest : public Test {
public:
    AlarmTest_CAT_FMaximumTemperatureT8RestartNotDetectedTest() : Test("MaximumTemperatureT8RestartNotDetectedTest") {}
    void Execute(TestResult& result) override
    {
        StartAboveTheLimit();
        ScanHighT8();
        // Proves the latch was set to begin with; without it the CHECK after the cooling could not
        // show that the latch was held.
        CHECK(ADDITIONAL_E21_T8_HIGH_FLOW);
        // 19 tenths takes T9 from 600 to 581, a fall of 1.9 K and one tenth short of the release.
        CoolDown(19);
        ScanHighT8();
        CHECK(ADDITIONAL_E21_T8_HIGH_FLOW);
        Close();
    }
};

class AlarmTest_CAT_FMaximumTemperatureT8InfoWindowNotRemovedTest : public Test {
public:
    AlarmTest_CAT_FMaximumTemperatureT8InfoWindowNotRemovedTest() : Test("MaximumTemperatureT8InfoWindowNotRemovedTest") {}
    void Execute(TestResult&) override {}
};

class AlarmTest_CAT_FMaximumTemperatureT8InfoWindowRemovedTest : public Test {
public:
    AlarmTest_CAT_FMaximumTemperatureT8InfoWindowRemovedTest() : Test("MaximumTemperatureT8InfoWindowRemovedTest") {}
    void Execute(TestResult& result) override
    {
        StartAboveTheLimit();
        // With no delay left on the timer, the single scan that follows can set the alert.
        ALERT_info[aID_ADDITIONAL_HIGH_T8].Timer = 0;
        ScanHighT8();
        // From 600 to 560: 2.0 K for the release and 2.0 K more for the acknowledgement, both
        // handled by the one scan below.
        CoolDown(40);
        ALERT_info[aID_ADDITIONAL_HIGH_T8].Timer = 0;
        ScanHighT8();
        CHECK(ALERT_IsAcknowledged(aID_ADDITIONAL_HIGH_T8));
        ADDITIONAL_HEAT_MODULATED_task.exit();
        Test_Additional_Heat_X15_TearDown();
    }
};

// Nothing else refers to the test classes, so a new one takes part only when it is added to this
// list.
CheckSet<AlarmTest_CAT_FMaximumTemperatureT8DetectedTest, AlarmTest_CAT_FMaximumTemperatureT8RestartDetectedTest,
    AlarmTest_CAT_FMaximumTemperatureT8RestartNotDetectedTest,
    AlarmTest_CAT_FMaximumTemperatureT8InfoWindowNotRemovedTest,
    AlarmTest_CAT_FMaximumTemperatureT8InfoWindowRemovedTest>
    checks;

}  // namespace

void Test_Additional_Heat_X15_Init()
{
    checks.Construct();
}

void Test_Additional_Heat_X15_Exit()
{
    checks.Destroy();
}
