// The manual-operation check: at the service access level manual operation stays on while time
// is left, the minute tick uses up a minute every 60 seconds from the module's init, and the next
// run after the time is up ends manual operation.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/manual_operation.h"
#include "core/sysvar/sysvar.h"

namespace {

// The variables by their names, as the conditions name them.
const uint8_t& MAN_OP = variable.MAN_OP;
const uint8_t& MAN_OP_TIME = variable.MAN_OP_TIME;

constexpr uint16_t kServiceAccess = 2;

void Test_ManualOperation_Modulated_SetUp() { MAN_OP_Init(); }

void Test_ManualOperation_Modulated_TearDown() { MAN_OP_Exit(); }

class MANUALOPERATION_MODULATEDTest1Test : public Test {
public:
    MANUALOPERATION_MODULATEDTest1Test() : Test("Test1Test") {}
    void Execute(TestResult& result) override
    {
        const uint16_t access_level = variable.ACCESS_LEVEL;
        Test_ManualOperation_Modulated_SetUp();
        variable.MAN_OP_TIME = 1;
        variable.ACCESS_LEVEL = kServiceAccess;
        MAN_OP_Run();
        CHECK(MAN_OP);
        for (int second = 0; second < 60; ++second) {
            MAN_OP_SecondTick();
        }
        CHECK(MAN_OP_TIME == 0);
        MAN_OP_Run();
        CHECK(!MAN_OP);
        variable.ACCESS_LEVEL = access_level;
        Test_ManualOperation_Modulated_TearDown();
    }
};

CheckSet<MANUALOPERATION_MODULATEDTest1Test> checks;

}  // namespace

void Test_ManualOperation_Modulated_Init()
{
    checks.Construct();
}

void Test_ManualOperation_Modulated_Exit()
{
    checks.Destroy();
}
