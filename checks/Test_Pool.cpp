// The pool checks: the valve's closing and opening runs on PID channel 2 with the motor's relays
// following each change, unit E21's pool request between its start and stop temperatures, the
// valve closed while the additional heat may use it, and the pool's additional-heat delay. The
// checks carry what each leaves to the next, the pool temperature of 35.0 °C first of all.
#include <cstdint>
#include <string>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/pool.h"
#include "core/pid.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

uint8_t& POOL_E21_REQUEST = variable.POOL_E21_REQUEST;
uint8_t& HW_POOL_VALVE_OPEN = variable.HW_POOL_VALVE_OPEN;
uint8_t& HW_POOL_VALVE_CLOSE = variable.HW_POOL_VALVE_CLOSE;
uint8_t& ADDITIONAL_POOL_ALLOW = variable.ADDITIONAL_POOL_ALLOW;

void Test_Pool_SetUp()
{
    POOL_task.init();
    variable.POOL_E21_DIFF_MAX = 20;
    variable.POOL_E21_DIFF_MIN = 2;
    variable.POOL_E21_REQUEST = 0;
    variable.POOL_E21_DIFF_CONST = 10;
    variable.POOL_PID_MAX = 100;
    variable.POOL_PID_MIN = 0;
    variable.POOL_SETPOINT_TEMP = 280;
    variable.COMPRESSORS_CONNECTED_COUNT = 1;
    variable.POOL_USE_COMPRESSOR_1 = 1;
    variable.HW_POOL_EXT_1 = 1;
    variable.IOB2741_POOL_CONNECTED = 1;
    variable.SENSORS_E81_T82_STATUS = 1;
    variable.ADDITIONAL_POOL_MODE = 2;
}

void Test_Pool_TearDown()
{
    POOL_task.exit();
    variable.SENSORS_E81_T82_TEMP = 350;
    variable.SENSORS_E81_T81_ACKNOWLEDGED = 0;
    variable.IOB2741_POOL_CONNECTED = 0;
    variable.ADDITIONAL_POOL_MODE = 0;
}

// The pool temperature E81.T82 relative to a temperature of unit E21's record, in tenths.
void SetPoolTemp(int16_t* reference, int16_t offset)
{
    variable.SENSORS_E81_T82_TEMP = static_cast<int16_t>(*reference + offset);
}

void RunPool(int times = 1)
{
    for (int run = 0; run < times; ++run) {
        POOL_task.run();
    }
}

// The valve moves one way only, and the motor runs in that direction in every second in which
// the percentage changes.
class POOLValve1aTest : public Test {
public:
    POOLValve1aTest() : Test("Valve1aTest") {}
    void Execute(TestResult& result) override
    {
        variable.POOL_ACTIVE = 1;
        variable.POOL_PID_P = 10;
        variable.POOL_PID_I = 10;
        variable.POOL_PID_D = 0;
        variable.SENSORS_E81_T81_STATUS = 1;
        variable.SENSORS_E81_T81_TEMP = 301;
        variable.POOL_VALVE_RUNNING_TIME = 240;
        variable.HEATING_SEASON_ACTIVE = 1;
        Test_Pool_SetUp();

        RunPool();
        PID_Tick();
        POOL_SecondTick();
        RunPool();
        CHECK(!*(POOL_VPX[0].Request));
        CHECK(HW_POOL_VALVE_OPEN);
        CHECK(!HW_POOL_VALVE_CLOSE);
        CHECK_EQUAL(variable.HW_POOL_VALVE, 100);

        SetPoolTemp(POOL_VPX[0].StartTemp, -10);
        variable.COMPRESSOR_E21_E1 = 1;
        RunPool();
        CHECK(*(POOL_VPX[0].Request));

        variable.HEATING_SETPOINT = 300;
        variable.SENSORS_E81_T81_STATUS = 1;
        variable.SENSORS_E81_T81_ACKNOWLEDGED = 1;
        variable.SENSORS_E81_T81_TEMP = 301;
        RunValve(result, kClosing);
        CHECK_EQUAL(variable.HW_POOL_VALVE, 0);

        variable.HEATING_SETPOINT = 300;
        variable.SENSORS_E81_T81_TEMP = 299;
        RunValve(result, kOpening);
        CHECK_EQUAL(variable.HW_POOL_VALVE, 100);
        Test_Pool_TearDown();
    }

private:
    // A run towards one end: where it stops, the message for a step the wrong way, and which
    // relay the motor must have on while the percentage changes.
    struct Run {
        uint8_t end;
        bool wrong_way(uint8_t before, uint8_t after) const { return end == 0 ? after > before : after < before; }
        const wchar_t* wrong_way_message;
        uint8_t open;
    };
    static constexpr Run kClosing{0, L"Valve opened, should be still or closing", 0};
    static constexpr Run kOpening{100, L"Valve closed, should be still or opening", 1};

    // Up to 1000 one-second cycles until the valve stands at the run's end.
    void RunValve(TestResult& result, const Run& run)
    {
        for (uint16_t cycle = 0; cycle < 1000 && variable.HW_POOL_VALVE != run.end; ++cycle) {
            const uint8_t before = variable.HW_POOL_VALVE;
            PID_Tick();
            RunPool();
            POOL_SecondTick();
            if (run.wrong_way(before, variable.HW_POOL_VALVE)) {
                REPORT_FAILURE(run.wrong_way_message);
            }
            if (variable.HW_POOL_VALVE != before) {
                if (HW_POOL_VALVE_OPEN != run.open) {
                    REPORT_FAILURE(L"HW_POOL_VALVE_OPEN: " + std::to_wstring(cycle));
                }
                if (HW_POOL_VALVE_CLOSE == run.open) {
                    REPORT_FAILURE(L"HW_POOL_VALVE_CLOSE: " + std::to_wstring(cycle));
                }
            }
        }
    }
};

// E21's request comes on at 1.0 K below its start temperature, goes off 1.0 K above its stop
// temperature, comes on again, and ends with the pool switched off.
class POOLNeed1aTest : public Test {
public:
    POOLNeed1aTest() : Test("Need1aTest") {}
    void Execute(TestResult& result) override
    {
        variable.POOL_VALVE_RUNNING_TIME = 5;
        Test_Pool_SetUp();
        variable.POOL_ACTIVE = 1;
        RunPool();
        CHECK(!POOL_E21_REQUEST);

        SetPoolTemp(POOL_VPX[0].StartTemp, -10);
        variable.COMPRESSOR_E21_E1 = 1;
        RunPool(2);
        CHECK(*(POOL_VPX[0].Request));

        SetPoolTemp(POOL_VPX[0].StopTemp, 10);
        RunPool();
        CHECK(!POOL_E21_REQUEST);

        SetPoolTemp(POOL_VPX[0].StartTemp, -10);
        RunPool();
        CHECK(POOL_E21_REQUEST);

        variable.POOL_ACTIVE = 0;
        RunPool();
        CHECK(!POOL_E21_REQUEST);

        variable.COMPRESSOR_E21_E1 = 0;
        RunPool();
        Test_Pool_TearDown();
    }
};

// With the pool asked for, the additional heat's use of the valve closes it.
class POOLValvePositionDuringAdditionalValveAllowTest : public Test {
public:
    POOLValvePositionDuringAdditionalValveAllowTest() : Test("ValvePositionDuringAdditionalValveAllowTest") {}
    void Execute(TestResult& result) override
    {
        Test_Pool_SetUp();
        SetPoolTemp(POOL_VPX[0].StartTemp, -10);
        variable.ADDITIONAL_VALVE_ALLOW = 0;
        variable.POOL_ACTIVE = 1;
        RunPool();
        CHECK(POOL_E21_REQUEST);

        variable.ADDITIONAL_VALVE_ALLOW = 1;
        RunPool();
        CHECK_EQUAL(variable.HW_POOL_VALVE, 0);

        variable.ADDITIONAL_VALVE_ALLOW = 0;
        Test_Pool_TearDown();
    }
};

// The additional-heat delay runs with the pool asked for and the compressor running, is stopped
// and rewound while the pool warms on its own, and once done allows the additional heat.
class POOLAdditionalHeatTest : public Test {
public:
    POOLAdditionalHeatTest() : Test("AdditionalHeatTest") {}
    void Execute(TestResult& result) override
    {
        variable.ADDITIONAL_POOL_DELAY_TIME = 5;
        variable.POOL_VALVE_RUNNING_TIME = 5;
        Test_Pool_SetUp();
        RunPool();

        variable.POOL_ACTIVE = 1;
        SetPoolTemp(POOL_VPX[0].StartTemp, -10);
        variable.COMPRESSOR_E21_E1 = 1;
        RunPool(2);
        CHECK(*(POOL_VPX[0].Request));
        CHECK(TIMER_IsRunning(TIMER_POOL_ADDITIONAL_HEAT_DELAY));

        variable.ADDITIONAL_POOL_MODE = 2;
        RunPool();
        CHECK(TIMER_IsRunning(TIMER_POOL_ADDITIONAL_HEAT_DELAY));

        SetPoolTemp(POOL_VPX[0].StartTemp, 5);
        TIMER_SetTimeRemaining(TIMER_POOL_ADDITIONAL_HEAT_DELAY, 50);
        RunPool();
        for (int sample = 0; sample < 20; ++sample) {
            POOL_FilterTemperature();
        }
        RunPool();
        CHECK(TIMER_GetTimeRemaining(TIMER_POOL_ADDITIONAL_HEAT_DELAY) > 50);
        CHECK(!TIMER_IsRunning(TIMER_POOL_ADDITIONAL_HEAT_DELAY));

        variable.HEATING_E21_REQUEST = 0;
        variable.ADDITIONAL_POOL_MODE = 1;
        RunPool();
        CHECK(!TIMER_IsRunning(TIMER_POOL_ADDITIONAL_HEAT_DELAY));

        variable.SENSORS_E81_T82_TEMP = 15;
        variable.HEATING_E21_REQUEST = 1;
        RunPool();
        CHECK(TIMER_IsRunning(TIMER_POOL_ADDITIONAL_HEAT_DELAY));
        CHECK(!ADDITIONAL_POOL_ALLOW);

        TIMER_SetDone(TIMER_POOL_ADDITIONAL_HEAT_DELAY);
        RunPool();
        CHECK(ADDITIONAL_POOL_ALLOW);
        CHECK_EQUAL(TIMER_GetTimeRemaining(TIMER_POOL_ADDITIONAL_HEAT_DELAY), variable.ADDITIONAL_POOL_DELAY_TIME * 60);

        variable.POOL_ACTIVE = 0;
        variable.COMPRESSOR_E21_E1 = 0;
        RunPool();
        Test_Pool_TearDown();
    }
};

CheckSet<POOLValve1aTest, POOLNeed1aTest, POOLValvePositionDuringAdditionalValveAllowTest, POOLAdditionalHeatTest>
    checks;

}  // namespace

void Test_Pool_Init()
{
    checks.Construct();
}

void Test_Pool_Exit()
{
    checks.Destroy();
}
