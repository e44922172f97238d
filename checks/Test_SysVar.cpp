// Checks of the system-variable store: the block stays small enough for its IDs.
#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "core/sysvar/sysvar.h"

class SysVarSysVarNotTooLargeTest : public Test {
public:
    SysVarSysVarNotTooLargeTest() : Test("SysVarNotTooLargeTest") {}
    void Execute(TestResult& result) override { CHECK(sizeof(variable) < 4095); }
};

static CheckSet<SysVarSysVarNotTooLargeTest> checks;

void Test_SysVar_Init()
{
    checks.Construct();
}

void Test_SysVar_Exit()
{
    checks.Destroy();
}
