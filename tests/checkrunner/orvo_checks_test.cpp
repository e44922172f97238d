// orvo-checks run whole: the gate fails, naming the module, when the expected outcome lists a
// module that is not enrolled, --print-expected prints the committed rows, and runs whole or cut
// short leave the user's folder and the temporary folder as they were.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../firmware_reset.h"
#include "../folder_snapshot.h"
#include "../scoped_variable.h"
#include "../temp_folder.h"
#include "CheckModules.h"
#include "ExpectedResults.h"
#include "Expectations.h"
#include "FirmwarePowerCycle.h"
#include "OrvoChecks.h"
#include "firmware.h"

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

// The firmware as a fresh program has it, its images in `folder`, for a run: the checks carry
// state from one to the next, module statics included, and expect to start from program start.
class FreshFirmware {
public:
    explicit FreshFirmware(const std::filesystem::path& folder)
    {
        ResetFirmware();
        EXPECT_TRUE(HAL_SetImageDirectory(folder.c_str()));
    }
    ~FreshFirmware()
    {
        HAL_SetImageDirectory("");
        ResetFirmware();  // the run leaves its last check's state; the tests after it start afresh
    }
    FreshFirmware(const FreshFirmware&) = delete;
    FreshFirmware& operator=(const FreshFirmware&) = delete;
};

// One run in the folder as a fresh program would make it. TMPDIR is `tmpdir`, when given, for
// the run alone.
RunOutput RunOrvoChecksIn(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                          const std::string& expectedText, const std::filesystem::path& tmpdir = {})
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    RunOutput run;
    {
        const FreshFirmware fresh(folder);
        std::optional<ScopedVariable> setting;
        if (!tmpdir.empty()) {
            setting.emplace("TMPDIR", tmpdir.c_str());
        }
        run.status = OrvoChecks(arguments, expectedText, out, err);
    }
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

RunOutput RunOrvoChecks(const std::vector<std::string>& arguments, const std::string& expectedText)
{
    TempFolder temp("orvo-checks-run");
    return RunOrvoChecksIn(temp.path, arguments, expectedText);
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

// Starts the orvo-checks program in `folder` with TMPDIR set to `tmpdir`, its output discarded;
// -1 when it cannot be started.
pid_t StartOrvoChecks(const std::filesystem::path& folder, const std::filesystem::path& tmpdir)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string(*variable).rfind("TMPDIR=", 0) != 0) {
            environment.emplace_back(*variable);
        }
    }
    environment.push_back("TMPDIR=" + tmpdir.string());
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string program = ORVO_CHECKS_PROGRAM;
    char* argv[] = {program.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status of a run that ended, or -1 when it was killed or never started.
int WaitFor(pid_t pid)
{
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// A folder of the user's images that any use of it would change: the settings of another brand
// (a start-up there keeps them aside and writes the factory settings), and no locks.
void MakeUsersImages(const std::filesystem::path& folder)
{
    ResetFirmware();
    HAL_SetImageDirectory(folder.c_str());
    variable.UI_BRAND = 1;
    FirmwarePowerCycle();
    ResetFirmware();
    for (const char* lock : {"EEPROM1.img.lock", "EEPROM2.img.lock", "EEPROMIOB2741.img.lock"}) {
        std::filesystem::remove(folder / lock);
    }
}

// The run, its start-up included, works on images of its own held in memory: it reads, locks and
// writes nothing in the working folder, even one marked read-only, and nothing in TMPDIR, whether
// that is usable or not; run after run, it says nothing about images and gives the expected
// outcome.
TEST(OrvoChecks, LeavesTheUsersFolderAndTheTemporaryFolderAsTheyWere)
{
    TempFolder user("orvo-checks-user");
    MakeUsersImages(user.path);
    TempFolder temporary("orvo-checks-tmpdir");
    const std::filesystem::path usable = temporary.path / "usable";
    const std::filesystem::path readOnly = temporary.path / "read-only";
    std::filesystem::create_directory(usable);
    std::filesystem::create_directory(readOnly);
    using std::filesystem::perms;
    std::filesystem::permissions(readOnly, perms::owner_read | perms::owner_exec);
    const struct {
        const char* tmpdir;
        std::filesystem::path path;
        bool usersFolderReadOnly;
    } kRuns[] = {
        {"usable", usable, false},
        {"missing", temporary.path / "missing", false},
        {"not writable", readOnly, true},
    };
    const FolderSnapshot before = SnapshotOf(user.path);
    const FolderSnapshot temporaryBefore = SnapshotOf(temporary.path);

    for (const auto& run : kRuns) {
        SCOPED_TRACE(std::string("TMPDIR ") + run.tmpdir);
        std::filesystem::permissions(user.path, run.usersFolderReadOnly ? perms::owner_read | perms::owner_exec
                                                                          : perms::owner_all);
        const RunOutput output = RunOrvoChecksIn(user.path, {}, ExpectedResultsText(), run.path);
        std::filesystem::permissions(user.path, perms::owner_all);

        EXPECT_EQ(output.status, 0) << output.err;
        EXPECT_EQ(output.out.find("Message "), std::string::npos) << output.out;
        EXPECT_EQ(ChangesSince(before, user.path), std::vector<std::string>{});
        // A name that came or went in TMPDIR changes its folder's time.
        EXPECT_EQ(ChangesSince(temporaryBefore, temporary.path), std::vector<std::string>{});
    }
    std::filesystem::permissions(readOnly, perms::owner_all);
}

// Runs of the program cut short anywhere leave nothing behind, in the working folder or in
// TMPDIR: eight runs killed at random points, one in each eighth of a whole run's time, between
// two whole runs.
TEST(OrvoChecks, KilledRunsLeaveNothingBehind)
{
    TempFolder user("orvo-checks-user");
    MakeUsersImages(user.path);
    const TempFolder tmpdir("orvo-checks-tmpdir");
    const FolderSnapshot before = SnapshotOf(user.path);
    const auto leftNothing = [&] {
        EXPECT_EQ(ChangesSince(before, user.path), std::vector<std::string>{});
        EXPECT_TRUE(std::filesystem::is_empty(tmpdir.path));
    };

    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(WaitFor(StartOrvoChecks(user.path, tmpdir.path)), 0);
    const auto whole = std::chrono::steady_clock::now() - started;
    leftNothing();

    std::mt19937 random(std::random_device{}());
    std::uniform_real_distribution<double> within(0.0, 1.0);
    for (int eighth = 0; eighth < 8; ++eighth) {
        const auto after = std::chrono::duration_cast<std::chrono::microseconds>(whole * (eighth + within(random)) / 8);
        SCOPED_TRACE("killed after " + std::to_string(after.count()) + " us");
        const pid_t run = StartOrvoChecks(user.path, tmpdir.path);
        ASSERT_GT(run, 0);
        std::this_thread::sleep_for(after);
        ::kill(run, SIGKILL);
        WaitFor(run);
        leftNothing();
    }

    ASSERT_EQ(WaitFor(StartOrvoChecks(user.path, tmpdir.path)), 0);
    leftNothing();
}

// A run whose output is lost (a full disk) must not pass for a clean one, whichever lines it was
// asked for.
TEST(OrvoChecks, FailsSayingSoWhenItsOutputCannotBeWritten)
{
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{}, {"--print-expected"}, {"--help"}}) {
        TempFolder temp("orvo-checks-full");
        std::FILE* out = std::fopen("/dev/full", "w");
        ASSERT_NE(out, nullptr);
        std::FILE* err = std::tmpfile();
        {
            const FreshFirmware fresh(temp.path);
            EXPECT_EQ(OrvoChecks(arguments, ExpectedResultsText(), out, err), 1)
                << ::testing::PrintToString(arguments);
        }
        std::fclose(out);
        EXPECT_NE(ReadAll(err).find("orvo-checks: the output cannot be written: No space left on device\n"),
                  std::string::npos)
            << ::testing::PrintToString(arguments);
    }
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
