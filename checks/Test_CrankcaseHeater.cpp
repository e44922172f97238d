// Checks of the crankcase heaters: E21's heater on below the block temperature while its
// compressor is off, off above it or while the compressor runs, and manual operation: the heater
// task leaves the heater alone while it lasts, and its start and end switch every output off.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/crankcase_heater.h"
#include "control/manual_operation.h"
#include "core/sysvar/sysvar.h"

namespace {

// The output the conditions name, as the controller's sources name it.
uint8_t& CRANKCASE_HEATER_E21_E111 = variable.CRANKCASE_HEATER_E21_E111;

// One pass of each task, through its record.
void HeaterPass() { CRANKCASE_HEATER_task.run(); }
void ManualOperationPass() { MAN_OP_task.run(); }

// One run of the heater task: its inputs, the heater on beforehand where asked, the heater
// expected after it, and the compressor stopped again after the check where asked.
struct SingleStep {
    int8_t block_temp;
    int16_t outdoor;
    uint8_t compressor;
    bool clear_manual_operation;
    bool heater_on_before;
    bool heater_on_after;
    bool stop_compressor_after;
};

// The run of one step; the condition's line is the check's.
class SingleStepCheck : public Test {
protected:
    SingleStepCheck(const char* name, SingleStep step, int32_t line) : Test(name), step(step), line(line) {}

    void Execute(TestResult& result) override
    {
        variable.CRANKCASE_HEATER_E10_T2_BLOCK_TEMP = step.block_temp;
        variable.SENSORS_E10_T2_TEMP = step.outdoor;
        variable.COMPRESSOR_E21_E1 = step.compressor;
        if (step.clear_manual_operation) {
            variable.MAN_OP = 0;
        }
        if (step.heater_on_before) {
            CRANKCASE_HEATER_E21_E111 = 1;
        }
        HeaterPass();
        CheckCondition(step.heater_on_after ? L"CRANKCASE_HEATER_E21_E111" : L"!CRANKCASE_HEATER_E21_E111",
                       (CRANKCASE_HEATER_E21_E111 != 0) == step.heater_on_after, result, __FILE__, line);
        if (step.stop_compressor_after) {
            variable.COMPRESSOR_E21_E1 = 0;
        }
    }

private:
    SingleStep step;
    int32_t line;
};

// Manual operation started, the heater task run (after the heater was switched on by hand where
// asked), manual operation ended.
class ManualOperationCheck : public Test {
protected:
    ManualOperationCheck(const char* name, bool switched_on_by_hand) : Test(name), switched_on_by_hand(switched_on_by_hand)
    {
    }

    void Execute(TestResult& result) override
    {
        variable.CRANKCASE_HEATER_E10_T2_BLOCK_TEMP = 8;
        variable.SENSORS_E10_T2_TEMP = 79;
        variable.COMPRESSOR_E21_E1 = 0;
        variable.ACCESS_LEVEL = 1;
        variable.MAN_OP_TIME = 53;
        ManualOperationPass();
        if (switched_on_by_hand) {
            CRANKCASE_HEATER_E21_E111 = 1;
            HeaterPass();
            CHECK(CRANKCASE_HEATER_E21_E111);
        } else {
            HeaterPass();
            CHECK(!CRANKCASE_HEATER_E21_E111);
        }
        variable.MAN_OP_TIME = 0;
        ManualOperationPass();
        CHECK(!CRANKCASE_HEATER_E21_E111);
    }

private:
    bool switched_on_by_hand;
};

class CrankCaseActivatedDuringCompressorInactiveTest : public SingleStepCheck {
public:
    CrankCaseActivatedDuringCompressorInactiveTest()
        : SingleStepCheck("ActivatedDuringCompressorInactiveTest", {8, 79, 0, false, false, true, false}, __LINE__)
    {
    }
};

class CrankCaseDeactivatedByManualOpTest : public ManualOperationCheck {
public:
    CrankCaseDeactivatedByManualOpTest() : ManualOperationCheck("DeactivatedByManualOpTest", false) {}
};

class CrankCaseActivatedByManualOpTest : public ManualOperationCheck {
public:
    CrankCaseActivatedByManualOpTest() : ManualOperationCheck("ActivatedByManualOpTest", true) {}
};

class CrankCaseStopAtHighTempTest : public SingleStepCheck {
public:
    CrankCaseStopAtHighTempTest() : SingleStepCheck("StopAtHighTempTest", {8, 81, 0, true, true, false, false}, __LINE__)
    {
    }
};

class CrankCaseStopWhenCompRunningTest : public SingleStepCheck {
public:
    CrankCaseStopWhenCompRunningTest()
        : SingleStepCheck("StopWhenCompRunningTest", {8, 79, 1, true, false, false, true}, __LINE__)
    {
    }
};

class CrankCaseStopAtHighTemp2Test : public SingleStepCheck {
public:
    CrankCaseStopAtHighTemp2Test()
        : SingleStepCheck("StopAtHighTemp2Test", {10, 101, 0, true, false, false, false}, __LINE__)
    {
    }
};

CheckSet<CrankCaseActivatedDuringCompressorInactiveTest, CrankCaseDeactivatedByManualOpTest,
         CrankCaseActivatedByManualOpTest, CrankCaseStopAtHighTempTest, CrankCaseStopWhenCompRunningTest,
         CrankCaseStopAtHighTemp2Test>
    checks;

}  // namespace

void Test_CrankcaseHeater_Init()
{
    checks.Construct();
}

void Test_CrankcaseHeater_Exit()
{
    checks.Destroy();
}
