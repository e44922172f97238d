// Checks of the setpoint hysteresis formula: the band after counted minutes, with the maximum or
// minimum moved and with another time factor, taken on channel 0 with the settings of unit E21.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/vsh.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"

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

// One check: a setting of unit E21 moved by `shift` for the check (none for a shift of 0), and
// the band after one or two counted times.
struct BandRow {
    const char* name;
    uint16_t setting;
    int16_t shift;
    uint16_t seconds[2];  // 0: no second expectation
    uint16_t expected[2];
    int32_t line;
};

constexpr BandRow kBandRows[] = {
    {"VSH_IsCountingRight_decreaseTest", ID_HEATING_E21_DIFF_MIN, -20, {120, 600}, {136, 90}, __LINE__},
    {"VSH_IsCountingRight_increaseTest", ID_HEATING_E21_DIFF_MIN, 20, {120, 600}, {143, 110}, __LINE__},
    {"VSH_IsCountingRight_decreaseTest", ID_HEATING_E21_DIFF_MAX, -60, {120, 600}, {90, 70}, __LINE__},
    {"VSH_IsCountingRight_increaseTest", ID_HEATING_E21_DIFF_MAX, 60, {120, 600}, {190, 130}, __LINE__},
    {"VSH_IsCountingRight_20minutesTest", 0, 0, {1200, 0}, {80, 0}, __LINE__},
    {"VSH_IsCountingRight_14minutesTest", 0, 0, {840, 0}, {90, 0}, __LINE__},
    {"VSH_IsCountingRight_10minutesTest", 0, 0, {600, 0}, {100, 0}, __LINE__},
    {"VSH_IsCountingRight_5minutesTest", 0, 0, {300, 0}, {120, 0}, __LINE__},
    {"VSH_IsCountingRight_2minutesTest", 0, 0, {120, 0}, {140, 0}, __LINE__},
};

void Shift(const BandRow& row, int16_t direction)
{
    if (row.shift != 0) {
        VARIABLE_Set(row.setting, VARIABLE_Get(row.setting) + direction * row.shift);
    }
}

template <int Row>
class BandCheck : public Test {
public:
    BandCheck() : Test(row.name) {}
    void Execute(TestResult& result) override
    {
        Test_VariableSetpointHysteresis_SetUp();
        Shift(row, 1);
        for (int i = 0; i < 2 && row.seconds[i] != 0; ++i) {
            CheckIntegersEqual(BandAfter(row.seconds[i]), row.expected[i], result, __FILE__, row.line);
        }
        Shift(row, -1);
        Test_VariableSetpointHysteresis_TearDown();
    }

private:
    static constexpr const BandRow& row = kBandRows[Row];
};

using VSHTest_Spec3bVSH_IsCountingRight_decreaseTest = BandCheck<0>;
using VSHTest_Spec3aVSH_IsCountingRight_increaseTest = BandCheck<1>;
using VSHTest_Spec2bVSH_IsCountingRight_decreaseTest = BandCheck<2>;
using VSHTest_Spec2aVSH_IsCountingRight_increaseTest = BandCheck<3>;
using VSHTest_Spec1eVSH_IsCountingRight_20minutesTest = BandCheck<4>;
using VSHTest_Spec1dVSH_IsCountingRight_14minutesTest = BandCheck<5>;
using VSHTest_Spec1cVSH_IsCountingRight_10minutesTest = BandCheck<6>;
using VSHTest_Spec1bVSH_IsCountingRight_5minutesTest = BandCheck<7>;
using VSHTest_Spec1aVSH_IsCountingRight_2minutesTest = BandCheck<8>;

// Another time factor: halfway after as many minutes as it has tenths. It ends with the factor
// at 10.0, not at the value it found.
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
