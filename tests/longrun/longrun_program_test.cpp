// orvo-longrun itself says every failure and never ends 0 on one: seeds beyond 64 bits get the
// usage line, every range of seeds ends (the largest seed included), a temporary folder that is
// missing or no folder is named, and output or images that cannot be written (a full device, a
// file-size limit as on a full disk) end the run with a message and a failure status.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../temp_folder.h"

extern char** environ;

namespace {

// How long a run may take before the test gives up on it: enough for a short run of the
// sanitizer build on a loaded machine.
constexpr int PATIENCE_MS = 600000;

struct ProgramRun {
    int status = -1;  // -1 when it did not end by itself
    std::string said; // its standard error
};

struct Start {
    std::vector<std::string> arguments;
    std::string tmpdir;
    const char* output = "/dev/null";  // its standard output
    rlim_t file_size_limit = RLIM_INFINITY;
};

// The program's environment: this one's with TMPDIR set, and the sanitizer told to fail an
// allocation too large for any run's list (a list that never ends) at once.
std::vector<std::string> EnvironmentOf(const Start& start)
{
    std::vector<std::string> environment;
    std::string sanitizer = "ASAN_OPTIONS=";
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
            sanitizer = entry + ":";
        } else if (entry.rfind("TMPDIR=", 0) != 0) {
            environment.push_back(entry);
        }
    }
    environment.push_back(sanitizer + "max_allocation_size_mb=512");
    environment.push_back("TMPDIR=" + start.tmpdir);
    return environment;
}

// Runs orvo-longrun and reads what it says on its standard error until it ends; killed when the
// patience is spent.
ProgramRun RunLongRun(const Start& start)
{
    std::vector<std::string> environment = EnvironmentOf(start);
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> arguments = start.arguments;
    arguments.insert(arguments.begin(), ORVO_LONGRUN_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int said[2];
    if (::pipe(said) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit = {start.file_size_limit, start.file_size_limit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails as on a full disk
        const int output = ::open(start.output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output < 0 || ::dup2(output, STDOUT_FILENO) < 0 || ::dup2(said[1], STDERR_FILENO) < 0) {
            ::_exit(127);
        }
        ::close(said[0]);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(said[1]);
    ProgramRun run;
    pollfd reading = {said[0], POLLIN, 0};
    char buffer[4096];
    for (ssize_t n = 1; n > 0 && ::poll(&reading, 1, PATIENCE_MS) == 1;) {
        n = ::read(said[0], buffer, sizeof buffer);
        run.said.append(buffer, static_cast<size_t>(std::max<ssize_t>(n, 0)));
    }
    ::close(said[0]);
    ::kill(pid, SIGKILL);  // when it is still running
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    return run;
}

const char* const kUsage = "usage: orvo-longrun";

TEST(LongRunProgram, SeedsAndTemporaryFoldersThatCannotServe)
{
    TempFolder folder("orvo-longrun-program");
    ASSERT_FALSE(folder.path.empty());
    const std::string missing = (folder.path / "missing").string();
    const std::string file = (folder.path / "a-file").string();
    std::ofstream(file) << "not a folder\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string tmpdir;
        int status;
        std::string said;  // its start
    };
    const std::string largest = "18446744073709551615";
    const Case cases[] = {
        // Beyond 64 bits, or not a seed at all: the usage, whatever the folder.
        {{"--soak", "18446744073709551616"}, missing, 2, kUsage},
        {{"--soak", "99999999999999999999999", "0.01", "1"}, missing, 2, kUsage},
        {{"--soak", "1-99999999999999999999999"}, missing, 2, kUsage},
        {{"--soak", "7x"}, missing, 2, kUsage},
        {{"--soak", "1-2-3"}, missing, 2, kUsage},
        {{"--soak", "3-1"}, missing, 2, kUsage},
        // Ranges that end at the largest seed end: the run gets as far as its folder.
        {{"--soak", largest, "0.01", "1"}, missing, 1,
         "orvo-longrun: the temporary folder " + missing + " does not exist\n"},
        {{"--soak", "18446744073709451616-" + largest, "0.01", "1"}, missing, 1,
         "orvo-longrun: the temporary folder " + missing + " does not exist\n"},
        {{"0.01", "1"}, file, 1, "orvo-longrun: the temporary folder " + file + " is no folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[c.arguments.size() > 1 ? 1 : 0]);
        const ProgramRun run = RunLongRun({c.arguments, c.tmpdir});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.said.substr(0, c.said.size()), c.said) << run.said;
    }
}

// A short run of one configuration, with its output or its images where they cannot be written.
TEST(LongRunProgram, OutputAndImagesThatCannotBeWrittenFailTheRun)
{
    struct Case {
        const char* what;
        const char* output;
        rlim_t file_size_limit;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"a full device", "/dev/full", RLIM_INFINITY,
         {"orvo-longrun: the standard output cannot be written: No space left on device"}},
        {"a file-size limit", "/dev/null", 1000,
         {"orvo-longrun: configuration-1: EEPROM1.img is not saved: File too large",
          "orvo-longrun: configuration-1: EEPROM2.img is not saved: File too large",
          "orvo-longrun: configuration-1: EEPROMIOB2741.img is not saved: File too large"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder("orvo-longrun-program");
        ASSERT_FALSE(folder.path.empty());
        const ProgramRun run = RunLongRun({{"0.01", "1"}, folder.path.string(), c.output, c.file_size_limit});
        EXPECT_EQ(run.status, 1);
        for (const std::string& line : c.said) {
            EXPECT_NE(run.said.find(line + "\n"), std::string::npos) << line << "\n" << run.said;
        }
        EXPECT_EQ(std::filesystem::directory_iterator(folder.path), std::filesystem::directory_iterator())
            << "the run's folder is left behind";
    }
}

}  // namespace
