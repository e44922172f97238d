// orvo-checks: the start-up, the run module by module, the gate and the rows of a run.
#include "OrvoChecks.h"

#include <cerrno>
#include <cstring>
#include <iterator>

#include "CheckLog.h"
#include "CheckModules.h"
#include "CheckRunImages.h"
#include "ConsoleResult.h"
#include "Expectations.h"
#include "FirmwareStartUp.h"
#include "Test.h"

namespace {

// Runs the enrolled checks once, prints their results and reduces the comparison with the expected
// outcome to an exit status. After the arguments are read, the log is connected, the expectation
// parsed and the modules initialised. The firmware start-up and the checks then run while the
// images are held in memory. One list of differences gathers parse errors, stray checks, logs left
// off and deviations from the expectation, and a single entry makes the status 1. RunAll relies on
// the shared check list and the enrolled modules being in matching order.
const char* const kUsage =
    "usage: orvo-checks [--print-expected]\n"
    "Runs every enrolled check on fresh images held in memory (no file is read or written) and\n"
    "exits 0 only when the run is exactly the one checks/expected-results.tsv describes.\n"
    "  --print-expected  print the run's lines on stderr and, on stdout, the rows of\n"
    "                    expected-results.tsv that describe this run\n";

std::vector<KnownModule> KnownModules()
{
    std::vector<KnownModule> known;
    for (const CheckModule& module : CheckModules_Table()) {
        known.push_back({module.name, module.checks});
    }
    return known;
}

// Runs the modules' checks, the last enrolled module first; returns each module's outcome, in the
// order they ran. A module that leaves the assertion or message log switched off is a difference.
std::vector<ModuleOutcome> RunAll(const std::vector<EnrolledModule>& enrolled, ConsoleResult& result,
                                  std::FILE* out, std::vector<std::string>& differences)
{
    std::vector<ModuleOutcome> outcomes;
    // The check list runs the last enrolled first, so modules are walked backwards to match. With
    // A enrolling 2 checks and then B 3, the first three RunNext calls belong to B and the next
    // two to A.
    for (auto module = enrolled.rbegin(); module != enrolled.rend(); ++module) {
        // The switches are read before each module, so only the module that turns a log off is
        // named, not those that run after it.
        const bool assertsOn = TestForm->AssertsEnabled;
        const bool messagesOn = TestForm->MessagesEnabled;
        // The result adds up over the whole run, so a module's share is a difference: 10 before
        // and 14 after means 4 passed conditions. One check can pass several conditions, so passed
        // may exceed the check count.
        const int passedBefore = result.GetPassedCheckCount();
        const int failedBefore = result.GetFailureCount();
        for (int i = 0; i < module->checkCount; ++i) {
            TestList::RunNext(result);
        }
        const int passed = result.GetPassedCheckCount() - passedBefore;
        const int failed = result.GetFailureCount() - failedBefore;
        std::fprintf(out, "%s: %d checks, %d passed, %d failed\n", module->name.c_str(), module->checkCount, passed,
                     failed);
        outcomes.push_back({module->name, module->checkCount, passed});
        if (assertsOn && !TestForm->AssertsEnabled) {
            differences.push_back(module->name + ": its checks left the assertion log switched off");
        }
        if (messagesOn && !TestForm->MessagesEnabled) {
            differences.push_back(module->name + ": its checks left the message log switched off");
        }
    }
    return outcomes;
}

// Flushes the output; false, said on `err`, when any of it could not be written (a full disk or
// a closed pipe), as a run whose lines are lost must not pass for a clean one.
bool OutputWritten(std::FILE* out, std::FILE* err)
{
    // A failed earlier write leaves the stream's error flag set even if this flush succeeds, so
    // both are tested. The errno text is added only when the flush itself failed.
    const bool flushed = std::fflush(out) == 0;
    if (flushed && std::ferror(out) == 0) {
        return true;
    }
    std::fprintf(err, "orvo-checks: the output cannot be written%s%s\n", flushed ? "" : ": ",
                 flushed ? "" : std::strerror(errno));
    return false;
}

}  // namespace

int OrvoChecks(const std::vector<std::string>& arguments, const std::string& expectedText, std::FILE* out,
               std::FILE* err)
{
    bool printExpected = false;
    for (const std::string& argument : arguments) {
        if (argument == "--print-expected") {
            printExpected = true;
        } else if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, out);
            return OutputWritten(out, err) ? 0 : 1;
        } else {
            std::fprintf(err, "orvo-checks: unknown argument: %s\n%s", argument.c_str(), kUsage);
            return 2;
        }
    }
    // With --print-expected the run's lines move to err, leaving out with nothing but rows that
    // can be saved as they are.
    std::FILE* const runOut = printExpected ? err : out;

    CheckLog_ConnectFirmware();
    TestForm->onLogged = [runOut](CheckLog::Page, const std::string& line) {
        std::fprintf(runOut, "%s\n", line.c_str());
    };

    std::vector<std::string> differences;
    // Parse errors go straight into the differences, so a malformed expectation fails the run even
    // if the checks behave as expected.
    const ExpectedOutcome expected = ParseExpectations(expectedText, differences);
    // This must come before the modules enrol their checks: whatever is in the list now belongs to
    // no module, and afterwards it could not be told apart.
    for (const Test* check = TestList::Shared().Head(); check != nullptr; check = check->NextInList()) {
        differences.push_back(check->Name() +
                              ": enrolled outside the module table (construct it in its module's initialiser)");
    }

    const std::vector<EnrolledModule> enrolled = CheckModules_InitAll();
    ConsoleResult result(runOut);
    std::vector<ModuleOutcome> outcomes;
    {
        // The start-up's power cycle is part of the run: it makes the run's own fresh images.
        const CheckRunImages images(StartingImages::Fresh);
        // The images object has to exist before the start-up, because the power cycle creates and
        // writes images. It is released at the end of the block, after the last check.
        FirmwareStartUp();
        outcomes = RunAll(enrolled, result, runOut, differences);
    }
    CheckModules_ExitAll();
    // The callback is removed once the modules have exited, so later log lines no longer go to
    // this run's stream.
    TestForm->onLogged = nullptr;

    std::fprintf(runOut, "%d passed, %d failed\n", result.GetPassedCheckCount(), result.GetFailureCount());

    const std::vector<KnownModule> known = KnownModules();
    // These are appended to the differences already found, so earlier ones are kept and printed
    // first.
    for (const std::string& difference : CompareOutcome(expected, known, outcomes, result.Failures())) {
        differences.push_back(difference);
    }
    if (printExpected) {
        // The outcomes are in run order, last module first; reversing them puts the rows back in
        // enrolment order.
        const std::vector<ModuleOutcome> inTableOrder(outcomes.rbegin(), outcomes.rend());
        std::vector<std::string> unwritable;
        for (const std::string& row : OutcomeRows(expected, inTableOrder, result.Failures(), unwritable)) {
            std::fprintf(out, "%s\n", row.c_str());
        }
        for (const std::string& line : unwritable) {
            std::fprintf(err, "orvo-checks: %s\n", line.c_str());
        }
    }
    // Notes are printed but not added to the differences, so an incomplete module alone does not
    // change the exit status.
    for (const std::string& note : IncompleteModules(known, outcomes)) {
        std::fprintf(err, "orvo-checks: note: %s\n", note.c_str());
    }
    for (const std::string& difference : differences) {
        std::fprintf(err, "orvo-checks: %s\n", difference.c_str());
    }
    // This follows the last write to out, so the rows of --print-expected are covered as well as
    // the run's lines.
    const bool written = OutputWritten(out, err);
    std::fflush(err);
    return differences.empty() && written ? 0 : 1;
}
