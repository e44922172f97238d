// The alarm-mode checks: the request when every connected compressor is in alarm, at once with
// the Halvorn interface (brand 4) and after the delay with Qzo (brand 7), and its end as soon as
// one compressor leaves alarm. The checks force the delay done instead of waiting for it.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/alarm_mode.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

// The request by its variable's name, as the conditions name it.
const uint8_t& ALARM_MODE_REQUEST = variable.ALARM_MODE_REQUEST;

constexpr uint8_t kHalvorn = 4;
constexpr uint8_t kQzo = 7;
// Half an hour, in tenths of an hour.
constexpr uint16_t kHalfHour = 5;

void Test_Larm_SetUp()
{
    ALARM_MODE_task.init();
    variable.ALARM_MODE_DELAY_TIME = 10;
    variable.COMPRESSOR_E21_ALARM = 0;
    variable.COMPRESSOR_E22_ALARM = 0;
}

void Test_Larm_TearDown()
{
    ALARM_MODE_task.exit();
    variable.ALARM_MODE_DELAY_TIME = 10;
    variable.COMPRESSOR_E21_ALARM = 0;
    variable.COMPRESSOR_E22_ALARM = 0;
}

void Pass() { ALARM_MODE_task.run(); }

// A check of the module: the count of connected compressors (and, in the Qzo checks, the brand)
// kept over the set-up, the scenario and the tear-down.
template <bool KeepsBrand>
class LarmCheck : public Test {
public:
    using Test::Test;
    void Execute(TestResult& result) override
    {
        const uint8_t connected = variable.COMPRESSORS_CONNECTED_COUNT;
        const uint8_t brand = variable.UI_BRAND;
        Test_Larm_SetUp();
        Scenario(result);
        variable.COMPRESSORS_CONNECTED_COUNT = connected;
        if (KeepsBrand) {
            variable.UI_BRAND = brand;
        }
        Test_Larm_TearDown();
    }

protected:
    virtual void Scenario(TestResult& result) = 0;
};

class LARMTest_Halvorn_1Test : public LarmCheck<false> {
public:
    LARMTest_Halvorn_1Test() : LarmCheck("Test_Halvorn_1Test") {}

protected:
    void Scenario(TestResult& result) override
    {
        variable.UI_BRAND = kHalvorn;
        variable.COMPRESSORS_CONNECTED_COUNT = 1;
        variable.ALARM_MODE_DELAY_TIME = kHalfHour;
        variable.COMPRESSOR_E21_ALARM = 1;
        Pass();
        CHECK(ALARM_MODE_REQUEST);
    }
};

// The Halvorn checks with two compressors, the same on A/W and L/W plants: E22 joins E21 in
// alarm, then E21 leaves it.
class HalvornTwoCompressorsCheck : public LarmCheck<false> {
public:
    using LarmCheck::LarmCheck;

protected:
    void Scenario(TestResult& result) override
    {
        variable.UI_BRAND = kHalvorn;
        variable.ALARM_MODE_DELAY_TIME = kHalfHour;
        variable.COMPRESSOR_E21_ALARM = 1;
        variable.COMPRESSORS_CONNECTED_COUNT = 2;
        Pass();
        CHECK(!ALARM_MODE_REQUEST);
        variable.COMPRESSOR_E22_ALARM = 1;
        Pass();
        CHECK(ALARM_MODE_REQUEST);
        variable.COMPRESSOR_E21_ALARM = 0;
        Pass();
        CHECK(!ALARM_MODE_REQUEST);
    }
};

class LARMTest_Halvorn_AW_2Test : public HalvornTwoCompressorsCheck {
public:
    LARMTest_Halvorn_AW_2Test() : HalvornTwoCompressorsCheck("Test_Halvorn_AW_2Test") {}
};

class LARMTest_Halvorn_LW_2Test : public HalvornTwoCompressorsCheck {
public:
    LARMTest_Halvorn_LW_2Test() : HalvornTwoCompressorsCheck("Test_Halvorn_LW_2Test") {}
};

// Qzo: E21 in alarm starts the delay with `connected` compressors; the request comes once it is
// done and goes when E21 leaves alarm.
class QzoCheck : public LarmCheck<true> {
public:
    using LarmCheck::LarmCheck;

protected:
    void Prepare(uint8_t connected)
    {
        variable.ALARM_MODE_DELAY_TIME = kHalfHour;
        variable.COMPRESSORS_CONNECTED_COUNT = connected;
        variable.COMPRESSOR_E21_ALARM = 1;
        variable.UI_BRAND = kQzo;
    }

    void DelayDoneThenE21Clear(TestResult& result)
    {
        TIMER_SetDone(TIMER_ALARM_MODE_DELAY);
        Pass();
        CHECK(ALARM_MODE_REQUEST);
        variable.COMPRESSOR_E21_ALARM = 0;
        Pass();
        CHECK(!ALARM_MODE_REQUEST);
    }
};

class LARMTest_Qzo_1Test : public QzoCheck {
public:
    LARMTest_Qzo_1Test() : QzoCheck("Test_Qzo_1Test") {}

protected:
    void Scenario(TestResult& result) override
    {
        Prepare(1);
        Pass();
        CHECK(TIMER_IsRunning(TIMER_ALARM_MODE_DELAY));
        CHECK(!ALARM_MODE_REQUEST);
        DelayDoneThenE21Clear(result);
    }
};

class LARMTest_Qzo_AW_2Test : public QzoCheck {
public:
    LARMTest_Qzo_AW_2Test() : QzoCheck("Test_Qzo_AW_2Test") {}

protected:
    void Scenario(TestResult& result) override
    {
        Prepare(2);
        Pass();
        CHECK(!TIMER_IsRunning(TIMER_ALARM_MODE_DELAY));
        CHECK(!ALARM_MODE_REQUEST);
        variable.COMPRESSOR_E22_ALARM = 1;
        Pass();
        CHECK(TIMER_IsRunning(TIMER_ALARM_MODE_DELAY));
        CHECK(!ALARM_MODE_REQUEST);
        DelayDoneThenE21Clear(result);
    }
};

CheckSet<LARMTest_Halvorn_1Test, LARMTest_Halvorn_AW_2Test, LARMTest_Halvorn_LW_2Test, LARMTest_Qzo_1Test,
    LARMTest_Qzo_AW_2Test>
    checks;

}  // namespace

void Test_Larm_Init()
{
    checks.Construct();
}

void Test_Larm_Exit()
{
    checks.Destroy();
}
