// orvo-checks run whole in a fresh folder: the gate fails, naming the module, when the expected
// outcome lists a module that is not enrolled, and --print-expected prints the committed rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../firmware_reset.h"
#include "../temp_folder.h"
#include "CheckModules.h"
#include "OrvoChecks.h"
#include "ExpectedResults.h"
#include "Expectations.h"
#include "hal/hal.h"

namespace {

struct RunOutput {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    std::fclose(file);
    return text;
}

// One run as a fresh program would make it: the checks carry state from one to the next, module
// statics included, and expect to start from program start.
RunOutput RunOrvoChecks(const std::vector<std::string>& arguments, const std::string& expectedText)
{
    ResetFirmware();
    TempFolder temp("orvo-checks-run");
    EXPECT_TRUE(HAL_SetImageDirectory(temp.path.c_str()));
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    RunOutput run;
    run.status = OrvoChecks(arguments, expectedText, out, err);
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    HAL_SetImageDirectory("");
    ResetFirmware();  // the run leaves its last check's state; the tests after it start afresh
    return run;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(OrvoChecks, FailsNamingAModuleThatIsNoneOfThe39)
{
    const RunOutput run = RunOrvoChecks({}, std::string(ExpectedResultsText()) + "module\tTest_Valve\t1\t1\n");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("orvo-checks: Test_Valve: listed in expected-results.tsv, but is none of the 39 check "
                           "modules\n"),
              std::string::npos)
        << run.err;
}

TEST(OrvoChecks, PrintsTheRowsOfTheRunAndNothingElseOnItsOutput)
{
    const RunOutput run = RunOrvoChecks({"--print-expected"}, ExpectedResultsText());
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> committed;
    for (const std::string& line : Lines(ExpectedResultsText())) {
        if (!line.empty() && line[0] != '#') {
            committed.push_back(line);
        }
    }
    EXPECT_EQ(Lines(run.out), committed);
    EXPECT_NE(run.err.find(" passed, 0 failed\n"), std::string::npos) << run.err;
}

TEST(OrvoChecks, RefusesAnUnknownArgument)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(OrvoChecks({"--print"}, "", out, err), 2);
    EXPECT_EQ(ReadAll(out), "");
    EXPECT_EQ(ReadAll(err).rfind("orvo-checks: unknown argument: --print\nusage: orvo-checks", 0), 0u);
}

}  // namespace
