// The modulated compressor checks: how its frequency step is brought to the start-up frequency
// when it starts for heating, and how its outlet over-temperature latch sets, releases once the
// return has cooled and acknowledges its alert. The checks call the task entries and the tick
// routines directly, between fixtures that start the clock, the timers, the alert engine with
// detection off, the PID channels and the modules around the compressor.
#include <cstdint>
#include <string>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/compressor_modulated.h"
#include "control/controller_state_modulated.h"
#include "control/dhw.h"
#include "control/heating.h"
#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/datetime.h"
#include "core/pid.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

// CONFIGURATION as the set-up found it; the tear-down writes it back.
uint8_t Test_Compressor_Modulated_savedConfiguration = 0;

// A task entry as the scheduler calls it: an absent entry is skipped.
void Enter(TaskFunction entry)
{
    if (entry != nullptr) {
        entry();
    }
}

void Test_Compressor_Modulated_SetUp()
{
    Test_Compressor_Modulated_savedConfiguration = variable.CONFIGURATION;
    EXTEEPROM_Open();
    DATETIME_Init();
    TIMER_Init();
    ALERT_Init();
    ALERT_SetDetection(0);
    PID_Init();
    Enter(HEATING_task_Modulated.init);
    Enter(COMPRESSOR_MODULATED_task.init);
    Enter(CONTROLLERSTATE_MODULATED_task.init);
    variable.DHW_STATE_ECONOMY = 1;
    variable.SENSORS_E11_T1_STATUS = 1;
    variable.SENSORS_E21_T6_STATUS = 1;
    variable.SENSORS_E21_T8_STATUS = 1;
    variable.SENSORS_E21_T9_STATUS = 1;
}

void Test_Compressor_Modulated_TearDown()
{
    variable.CONFIGURATION = Test_Compressor_Modulated_savedConfiguration;
    variable.COMPRESSOR_E21_E1 = 0;
    variable.XDHW_REQUEST = 0;
    COMPRESSOR_MODULATED_requested_frequency = 0;
    variable.SENSORS_E21_T8_TEMP = 200;
    Enter(COMPRESSOR_MODULATED_task.exit);
    Enter(HEATING_task_Modulated.exit);
    PID_Exit();
    ALERT_ResetLog(1);
    ALERT_Exit();
    TIMER_Exit();
}

// ---- The start-up frequency.

// Two checks of the switch from heating to extra hot water, left empty.
class COMPRESSORUppstartTimerStopAndResetWhenSwitchFromCHtoEDHW1Test : public Test {
public:
    COMPRESSORUppstartTimerStopAndResetWhenSwitchFromCHtoEDHW1Test() : Test("StopAndResetWhenSwitchFromCHtoEDHW1Test") {}

    void Execute(TestResult&) override {}
};

class COMPRESSORUppstartTimerStopAndResetWhenSwitchFromCHtoEDHW2Test : public Test {
public:
    COMPRESSORUppstartTimerStopAndResetWhenSwitchFromCHtoEDHW2Test() : Test("StopAndResetWhenSwitchFromCHtoEDHW2Test") {}

    void Execute(TestResult&) override {}
};

// A heating start from standstill: the first request takes the step off 0, the next run starts
// the start-up time, and the ramp then climbs to the start-up frequency (or one above it).
class COMPRESSORUppstartTimerTestingCOMPRESSOR_UPPSTART_VARVTest : public Test {
public:
    COMPRESSORUppstartTimerTestingCOMPRESSOR_UPPSTART_VARVTest() : Test("TestingCOMPRESSOR_UPPSTART_VARVTest") {}

    void Execute(TestResult& result) override
    {
        variable.CONFIGURATION = 0;
        Test_Compressor_Modulated_SetUp();
        Enter(DHW_task.init);

        variable.HEATING_SEASON_ACTIVE = 1;
        variable.IOB37702_CONNECTED_BITMASK = 255;
        variable.SENSORS_E11_T1_STATUS = 1;
        variable.SENSORS_E21_T8_STATUS = 1;
        variable.SENSORS_E21_T9_STATUS = 1;
        variable.SENSORS_E11_T1_TEMP = 250;
        variable.SENSORS_E10_T2_TEMP = -280;
        variable.SENSORS_E41_T3_TEMP = 560;
        variable.SENSORS_E21_T8_TEMP = 549;
        variable.SENSORS_E21_T9_TEMP = 520;
        variable.DHW_E21_REQUEST = 0;
        variable.HEATING_E21_REQUEST = 1;
        variable.XDHW_E21_COMPRESSOR_REQUEST = 0;
        variable.XDHW_REQUEST = 0;
        TIMER_SetInterval(TIMER_XDHW, 0);
        TIMER_SetDone(TIMER_XDHW);
        variable.XDHW_TIME = 0;
        TIMER_SetDone(TIMER_COMPRESSOR_E21_START);

        Enter(HEATING_task_Modulated.run);
        variable.COMPRESSOR_E21_ALARM = 0;
        Enter(CONTROLLERSTATE_MODULATED_task.run);

        Enter(COMPRESSOR_MODULATED_task.run);
        PID_Tick();
        Enter(COMPRESSOR_MODULATED_task.run);
        COMPRESSOR_MODULATED_RampTick();
        Enter(COMPRESSOR_MODULATED_task.run);
        PID_Tick();
        Enter(COMPRESSOR_MODULATED_task.run);
        Enter(COMPRESSOR_MODULATED_task.run);
        for (int tick = 0; tick < 25; ++tick) {
            COMPRESSOR_MODULATED_RampTick();
        }
        PID_Tick();
        Enter(COMPRESSOR_MODULATED_task.run);

        const int startup = variable.COMPRESSOR_STARTUP_FREQUENCY;
        const int step = variable.COMPRESSOR_E21_E1;
        if (startup - step > 1) {
            REPORT_FAILURE(L"Wrong compressor frequency: " + std::to_wstring(step));
        }

        variable.DHW_E21_REQUEST = 0;
        variable.HEATING_E21_REQUEST = 0;
        variable.XDHW_REQUEST = 0;
        variable.XDHW_E21_COMPRESSOR_REQUEST = 0;
        Enter(DHW_task.exit);
        Test_Compressor_Modulated_TearDown();
    }
};

// ---- The outlet over-temperature alarm.

// The scenario the five checks share: the latch set with T9 at 54.0 degrees and the flow 0.1 K
// above its maximum while the compressor runs, then the flow 0.1 K below the maximum and T9
// lowered. The detector is called directly or through one scan step of the alert engine.
class OutletCheck : public Test {
public:
    using Test::Test;

protected:
    static constexpr int16_t kReturnAtLatching = 540;
    static constexpr int16_t kReturnAtCleanUp = 480;

    static void OverheatWhileRunning()
    {
        variable.SENSORS_E21_T9_TEMP = kReturnAtLatching;
        variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(variable.COMPRESSOR_E21_T8_MAX_TEMP + 1);
        variable.COMPRESSOR_E21_E1 = 50;
    }

    static void CoolDown(int16_t drop)
    {
        variable.SENSORS_E21_T9_TEMP = static_cast<int16_t>(variable.SENSORS_E21_T9_TEMP - drop);
        variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(variable.COMPRESSOR_E21_T8_MAX_TEMP - 1);
    }

    static void DirectEvaluation() { COMPRESSOR_MODULATED_ALERT_OutletOverTemperature(); }

    // One scan step of the engine at the alert; with its delay zeroed a true detector raises it.
    static void EngineEvaluation(bool zero_delay = true)
    {
        if (zero_delay) {
            ALERT_info[aID_HIGH_T8_ERROR].Timer = 0;
        }
        ALERT_SetDetection(1);
        ALERT_scan_index = aID_HIGH_T8_ERROR;
        ALERT_Run();
        ALERT_SetDetection(0);
    }
};

class AlarmTest_CAT_GMaximumTemperatureT8DetectedTest : public OutletCheck {
public:
    AlarmTest_CAT_GMaximumTemperatureT8DetectedTest() : OutletCheck("MaximumTemperatureT8DetectedTest") {}

    void Execute(TestResult& result) override
    {
        Test_Compressor_Modulated_SetUp();
        OverheatWhileRunning();
        DirectEvaluation();
        CHECK(COMPRESSOR_MODULATED_ALERT_OutletOverTemperature());
        variable.SENSORS_E21_T9_TEMP = kReturnAtCleanUp;
        DirectEvaluation();
        Test_Compressor_Modulated_TearDown();
    }
};

class AlarmTest_CAT_GMaximumTemperatureT8RestartDetectedTest : public OutletCheck {
public:
    AlarmTest_CAT_GMaximumTemperatureT8RestartDetectedTest() : OutletCheck("MaximumTemperatureT8RestartDetectedTest") {}

    void Execute(TestResult& result) override
    {
        Test_Compressor_Modulated_SetUp();
        OverheatWhileRunning();
        DirectEvaluation();
        CoolDown(20);
        CHECK(!COMPRESSOR_MODULATED_ALERT_OutletOverTemperature());
        variable.SENSORS_E21_T9_TEMP = kReturnAtCleanUp;
        DirectEvaluation();
        Test_Compressor_Modulated_TearDown();
    }
};

class AlarmTest_CAT_GMaximumTemperatureT8RestartNotDetectedTest : public OutletCheck {
public:
    AlarmTest_CAT_GMaximumTemperatureT8RestartNotDetectedTest()
        : OutletCheck("MaximumTemperatureT8RestartNotDetectedTest")
    {
    }

    void Execute(TestResult& result) override
    {
        Test_Compressor_Modulated_SetUp();
        OverheatWhileRunning();
        DirectEvaluation();
        CoolDown(19);
        CHECK(COMPRESSOR_MODULATED_ALERT_OutletOverTemperature());
        variable.SENSORS_E21_T9_TEMP = kReturnAtCleanUp;
        DirectEvaluation();
        Test_Compressor_Modulated_TearDown();
    }
};

class AlarmTest_CAT_GMaximumTemperatureT8InfoWindowNotRemovedTest : public OutletCheck {
public:
    AlarmTest_CAT_GMaximumTemperatureT8InfoWindowNotRemovedTest()
        : OutletCheck("MaximumTemperatureT8InfoWindowNotRemovedTest")
    {
    }

    void Execute(TestResult& result) override
    {
        Test_Compressor_Modulated_SetUp();
        OverheatWhileRunning();
        EngineEvaluation();
        CoolDown(39);
        EngineEvaluation();
        CHECK(!ALERT_IsAcknowledged(aID_HIGH_T8_ERROR));
        variable.SENSORS_E21_T9_TEMP = kReturnAtCleanUp;
        EngineEvaluation(false);
        Test_Compressor_Modulated_TearDown();
    }
};

class AlarmTest_CAT_GMaximumTemperatureT8InfoWindowRemovedTest : public OutletCheck {
public:
    AlarmTest_CAT_GMaximumTemperatureT8InfoWindowRemovedTest() : OutletCheck("MaximumTemperatureT8InfoWindowRemovedTest")
    {
    }

    void Execute(TestResult& result) override
    {
        Test_Compressor_Modulated_SetUp();
        OverheatWhileRunning();
        EngineEvaluation();
        CoolDown(40);
        EngineEvaluation();
        CHECK(ALERT_IsAcknowledged(aID_HIGH_T8_ERROR));
        Test_Compressor_Modulated_TearDown();
    }
};

CheckSet<COMPRESSORUppstartTimerStopAndResetWhenSwitchFromCHtoEDHW1Test,
    COMPRESSORUppstartTimerStopAndResetWhenSwitchFromCHtoEDHW2Test,
    COMPRESSORUppstartTimerTestingCOMPRESSOR_UPPSTART_VARVTest, AlarmTest_CAT_GMaximumTemperatureT8DetectedTest,
    AlarmTest_CAT_GMaximumTemperatureT8RestartDetectedTest, AlarmTest_CAT_GMaximumTemperatureT8RestartNotDetectedTest,
    AlarmTest_CAT_GMaximumTemperatureT8InfoWindowNotRemovedTest,
    AlarmTest_CAT_GMaximumTemperatureT8InfoWindowRemovedTest>
    checks;

}  // namespace

void Test_Compressor_Modulated_Init()
{
    checks.Construct();
}

void Test_Compressor_Modulated_Exit()
{
    checks.Destroy();
}
