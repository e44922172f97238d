// Checks of the setpoint hysteresis formula: the band after counted minutes, with the maximum or
// minimum moved and with another time factor, taken on channel 0 with the settings of unit E21.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/vsh.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"

namespace {

// The clock's tick table emptied, and the counters zeroed and counting.
void Test_VariableSetpointHysteresis_SetUp()
{
    DATETIME_Init();
    VSH_Init();
}

void Test_VariableSetpointHysteresis_TearDown()
{
    VSH_Exit();
}

// The band after `seconds` counted on channel 0 with unit E21's minimum, maximum and time factor.
uint16_t BandAfter(uint16_t seconds)
{
    VSH_Counters[0] = seconds;
    return VSH_CalcHysteresis(0, variable.HEATING_E21_DIFF_MIN, variable.HEATING_E21_DIFF_MAX,
                              static_cast<uint16_t>(variable.HEATING_E21_DIFF_CONST));
}

class VSHTest_Spec4VSH_IsCountingRight_timefactorTest : public Test {
public:
    VSHTest_Spec4VSH_IsCountingRight_timefactorTest() : Test("VSH_IsCountingRight_timefactorTest") {}
    void Execute(TestResult& result) override
    {
        Test_VariableSetpointHysteresis_SetUp();
        variable.HEATING_E21_DIFF_CONST = 180;
        CHECK_EQUAL(BandAfter(1080), 100);
        variable.HEATING_E21_DIFF_CONST = 100;
        Test_VariableSetpointHysteresis_TearDown();
    }
};

class VSHTest_Spec3bVSH_IsCountingRight_decreaseTest : public Test {
public:
    VSHTest_Spec3bVSH_IsCountingRight_decreaseTest() : Test("VSH_IsCountingRight_decreaseTest") {}
    void Execute(TestResult& result) override
    {
        Test_VariableSetpointHysteresis_SetUp();
        variable.HEATING_E21_DIFF_MIN = static_cast<uint16_t>(variable.HEATING_E21_DIFF_MIN - 20);
        CHECK_EQUAL(BandAfter(120), 136);
        CHECK_EQUAL(BandAfter(600), 90);
        variable.HEATING_E21_DIFF_MIN = static_cast<uint16_t>(variable.HEATING_E21_DIFF_MIN + 20);
        Test_VariableSetpointHysteresis_TearDown();
    }
};

class VSHTest_Spec3aVSH_IsCountingRight_increaseTest : public Test {
public:
    VSHTest_Spec3aVSH_IsCountingRight_increaseTest() : Test("VSH_IsCountingRight_increaseTest") {}
    void Execute(TestResult& result) override
    {
        Test_VariableSetpointHysteresis_SetUp();
        variable.HEATING_E21_DIFF_MIN = static_cast<uint16_t>(variable.HEATING_E21_DIFF_MIN + 20);
        CHECK_EQUAL(BandAfter(120), 143);
        CHECK_EQUAL(BandAfter(600), 110);
        variable.HEATING_E21_DIFF_MIN = static_cast<uint16_t>(variable.HEATING_E21_DIFF_MIN - 20);
        Test_VariableSetpointHysteresis_TearDown();
    }
};

class VSHTest_Spec2bVSH_IsCountingRight_decreaseTest : public Test {
public:
    VSHTest_Spec2bVSH_IsCountingRight_decreaseTest() : Test("VSH_IsCountingRight_decreaseTest") {}
    void Execute(TestResult& result) override
    {
        Test_VariableSetpointHysteresis_SetUp();
        variable.HEATING_E21_DIFF_MAX = static_cast<uint16_t>(variable.HEATING_E21_DIFF_MAX - 60);
        CHECK_EQUAL(BandAfter(120), 90);
        CHECK_EQUAL(BandAfter(600), 70);
        variable.HEATING_E21_DIFF_MAX = static_cast<uint16_t>(variable.HEATING_E21_DIFF_MAX + 60);
        Test_VariableSetpointHysteresis_TearDown();
    }
};

class VSHTest_Spec2aVSH_IsCountingRight_increaseTest : public Test {
public:
    VSHTest_Spec2aVSH_IsCountingRight_increaseTest() : Test("VSH_IsCountingRight_increaseTest") {}
    void Execute(TestResult& result) override
    {
        Test_VariableSetpointHysteresis_SetUp();
        variable.HEATING_E21_DIFF_MAX = static_cast<uint16_t>(variable.HEATING_E21_DIFF_MAX + 60);
        CHECK_EQUAL(BandAfter(120), 190);
        CHECK_EQUAL(BandAfter(600), 130);
        variable.HEATING_E21_DIFF_MAX = static_cast<uint16_t>(variable.HEATING_E21_DIFF_MAX - 60);
        Test_VariableSetpointHysteresis_TearDown();
    }
};

// The band with the settings as they stand, after a number of counted seconds.
template <uint16_t Seconds, uint16_t Expected>
class CountedBandCheck : public Test {
public:
    explicit CountedBandCheck(const char* name, int32_t line) : Test(name), line(line) {}
    void Execute(TestResult& result) override
    {
        Test_VariableSetpointHysteresis_SetUp();
        CheckIntegersEqual(BandAfter(Seconds), Expected, result, __FILE__, line);
        Test_VariableSetpointHysteresis_TearDown();
    }

private:
    int32_t line;
};

class VSHTest_Spec1eVSH_IsCountingRight_20minutesTest : public CountedBandCheck<1200, 80> {
public:
    VSHTest_Spec1eVSH_IsCountingRight_20minutesTest() : CountedBandCheck("VSH_IsCountingRight_20minutesTest", __LINE__) {}
};

class VSHTest_Spec1dVSH_IsCountingRight_14minutesTest : public CountedBandCheck<840, 90> {
public:
    VSHTest_Spec1dVSH_IsCountingRight_14minutesTest() : CountedBandCheck("VSH_IsCountingRight_14minutesTest", __LINE__) {}
};

class VSHTest_Spec1cVSH_IsCountingRight_10minutesTest : public CountedBandCheck<600, 100> {
public:
    VSHTest_Spec1cVSH_IsCountingRight_10minutesTest() : CountedBandCheck("VSH_IsCountingRight_10minutesTest", __LINE__) {}
};

class VSHTest_Spec1bVSH_IsCountingRight_5minutesTest : public CountedBandCheck<300, 120> {
public:
    VSHTest_Spec1bVSH_IsCountingRight_5minutesTest() : CountedBandCheck("VSH_IsCountingRight_5minutesTest", __LINE__) {}
};

class VSHTest_Spec1aVSH_IsCountingRight_2minutesTest : public CountedBandCheck<120, 140> {
public:
    VSHTest_Spec1aVSH_IsCountingRight_2minutesTest() : CountedBandCheck("VSH_IsCountingRight_2minutesTest", __LINE__) {}
};

CheckSet<VSHTest_Spec4VSH_IsCountingRight_timefactorTest, VSHTest_Spec3bVSH_IsCountingRight_decreaseTest,
    VSHTest_Spec3aVSH_IsCountingRight_increaseTest, VSHTest_Spec2bVSH_IsCountingRight_decreaseTest,
    VSHTest_Spec2aVSH_IsCountingRight_increaseTest, VSHTest_Spec1eVSH_IsCountingRight_20minutesTest,
    VSHTest_Spec1dVSH_IsCountingRight_14minutesTest, VSHTest_Spec1cVSH_IsCountingRight_10minutesTest,
    VSHTest_Spec1bVSH_IsCountingRight_5minutesTest, VSHTest_Spec1aVSH_IsCountingRight_2minutesTest>
    checks;

}  // namespace

void Test_VariableSetpointHysteresis_Init()
{
    checks.Construct();
}

void Test_VariableSetpointHysteresis_Exit()
{
    checks.Destroy();
}
