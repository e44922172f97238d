// orvo-checks: runs every enrolled check as the check window would, module by module, prints
// each failure, assertion and message line and a summary, and exits 0 only when the run is
// exactly the expected one.
#include <cstdio>
#include <string>
#include <vector>

#include "CheckLog.h"
#include "CheckModules.h"
#include "ConsoleResult.h"
#include "ExpectedResults.h"
#include "Expectations.h"
#include "FirmwareStartUp.h"
#include "Test.h"

namespace {

void PrintLoggedLines()
{
    TestForm->onLogged = [](CheckLog::Page, const std::string& line) { std::printf("%s\n", line.c_str()); };
}

// Runs the modules' checks, the last enrolled module first; returns each module's outcome.
std::vector<ModuleOutcome> RunAll(const std::vector<EnrolledModule>& enrolled, ConsoleResult& result)
{
    std::vector<ModuleOutcome> outcomes;
    for (auto module = enrolled.rbegin(); module != enrolled.rend(); ++module) {
        const int passedBefore = result.GetPassedCheckCount();
        const int failedBefore = result.GetFailureCount();
        for (int i = 0; i < module->checkCount; ++i) {
            TestList::RunNext(result);
        }
        const int passed = result.GetPassedCheckCount() - passedBefore;
        const int failed = result.GetFailureCount() - failedBefore;
        std::printf("%s: %d checks, %d passed, %d failed\n", module->name.c_str(), module->checkCount, passed, failed);
        outcomes.push_back({module->name, module->checkCount, passed});
    }
    return outcomes;
}

}  // namespace

int main()
{
    CheckLog_ConnectFirmware();
    PrintLoggedLines();
    FirmwareStartUp();

    const std::vector<EnrolledModule> enrolled = CheckModules_InitAll();
    ConsoleResult result(stdout);
    const std::vector<ModuleOutcome> outcomes = RunAll(enrolled, result);
    CheckModules_ExitAll();

    std::printf("%d passed, %d failed\n", result.GetPassedCheckCount(), result.GetFailureCount());

    std::vector<std::string> differences;
    const ExpectedOutcome expected = ParseExpectations(ExpectedResultsText(), differences);
    for (const std::string& difference : CompareOutcome(expected, outcomes, result.Failures())) {
        differences.push_back(difference);
    }
    for (const std::string& difference : differences) {
        std::fprintf(stderr, "orvo-checks: %s\n", difference.c_str());
    }
    return differences.empty() ? 0 : 1;
}
