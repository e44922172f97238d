// orvo-checks run whole in a fresh folder: the gate fails, naming the module, when the expected
// outcome lists a module that is not enrolled, and --print-expected prints the committed rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// One run in the folder as a fresh program would make it: the checks carry state from one to the
// next, module statics included, and expect to start from program start.
RunOutput RunOrvoChecksIn(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                          const std::string& expectedText)
{
    ResetFirmware();
    EXPECT_TRUE(HAL_SetImageDirectory(folder.c_str()));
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

RunOutput RunOrvoChecks(const std::vector<std::string>& arguments, const std::string& expectedText)
{
    TempFolder temp("orvo-checks-run");
    return RunOrvoChecksIn(temp.path, arguments, expectedText);
}

std::vector<std::string> FileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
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

// A run reports nothing of its own (no start-up restart, no copy kept aside) and leaves the
// folder with the images it made and their locks, however often it runs there.
TEST(OrvoChecks, RunsAgainAndAgainInOneFolderWithoutAddingFiles)
{
    TempFolder temp("orvo-checks-again");
    const std::vector<std::string> images = {"EEPROM1.img",      "EEPROM1.img.lock",  "EEPROM2.img",
                                             "EEPROM2.img.lock", "EEPROMIOB2741.img", "EEPROMIOB2741.img.lock"};
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        const RunOutput output = RunOrvoChecksIn(temp.path, {}, ExpectedResultsText());
        EXPECT_EQ(output.status, 0) << output.err;
        EXPECT_EQ(output.out.find("Message "), std::string::npos) << output.out;
        EXPECT_EQ(FileNames(temp.path), images);
    }
}

// Real damage is still kept aside, under a name that says so, and the run goes on.
TEST(OrvoChecks, KeepsADamagedImageAsideAndRuns)
{
    TempFolder temp("orvo-checks-damaged");
    const std::string damaged(100, '\x42');
    std::ofstream(temp.path / "EEPROM1.img", std::ios::binary) << damaged;

    const RunOutput output = RunOrvoChecksIn(temp.path, {}, ExpectedResultsText());

    EXPECT_EQ(output.status, 0) << output.err;
    EXPECT_NE(output.out.find("Message \"EEPROM1.img has 100 bytes instead of 32768; kept as EEPROM1.img.damaged and "
                              "replaced by a fresh image\""),
              std::string::npos)
        << output.out;
    std::ifstream kept(temp.path / "EEPROM1.img.damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
}

// A folder marked read-only (which holds even for a user the system lets write): the run says
// so once for each image, however often the checks power the controller up.
TEST(OrvoChecks, SaysOncePerImageThatAReadOnlyFolderCannotBeWritten)
{
    TempFolder temp("orvo-checks-read-only");
    using std::filesystem::perms;
    std::filesystem::permissions(temp.path, perms::owner_read | perms::owner_exec);

    const RunOutput output = RunOrvoChecksIn(temp.path, {}, ExpectedResultsText());
    std::filesystem::permissions(temp.path, perms::owner_all);

    EXPECT_EQ(output.status, 0) << output.err;
    std::vector<std::string> messages;
    for (const std::string& line : Lines(output.out)) {
        if (line.rfind("Message ", 0) == 0) {
            messages.push_back(line.substr(0, line.find(" from:")));
        }
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"Message \"Can't write to EEPROM1.img: the folder is read-only\"",
                                                  "Message \"Can't write to EEPROM2.img: the folder is read-only\"",
                                                  "Message \"Can't write to EEPROMIOB2741.img: the folder is read-only\""}));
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
