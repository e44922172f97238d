// orvo-longrun [hours] [configuration...]: every configuration (0 to 10 unless named) run
// headless for the hours of controller time (48 unless given), each in a process and a folder of
// its own, as many at once as the process may use cores; each prints its figures, the alerts
// raised and what the firmware reported, and the end gives the figures of the whole run. Fails
// when the firmware reported anything or raised an alert its configuration does not expect.
// orvo-longrun --soak SEEDS [hours] [configuration...]: the fault soak of each seed (a number or a
// range FIRST-LAST) on each configuration instead, faults coming for the hours given (24 unless
// given), each printing its timeline and every rule broken with the faults that led to it; fails
// when a rule was broken or the firmware reported anything. orvo-longrun --soak-rows: the soaks
// ctest runs, each seed on its configuration. Each fails, with a message, when its output or a
// run's images could not be written or the temporary folder is missing.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "core/sysvar/exteeprom.h"
#include "format_line.h"
#include "long_run.h"
#include "soak.h"
#include "soak_rows.h"

namespace {

constexpr double DEFAULT_HOURS = 48.0;
constexpr int CONFIGURATION_COUNT = 11;
// The most seeds one command soaks: a million soaks already take days on a desktop.
constexpr uint64_t MOST_SEEDS = 100'000;

// What a run's process hands back to the parent.
struct Figures {
    uint64_t passes;
    double controller_seconds;
    double wall_seconds;
    uint64_t reports;
    uint64_t unexpected_alerts;
};

struct Child {
    pid_t pid;
    int pipe;
};

// Hours of controller time: a positive number.
bool ParseHours(const char* text, double& hours)
{
    char* end = nullptr;
    hours = std::strtod(text, &end);
    return end != text && *end == '\0' && hours > 0;
}

// A configuration 0..10 written as a whole number.
bool ParseConfiguration(const char* text, int& configuration)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    configuration = static_cast<int>(value);
    return end != text && *end == '\0' && value >= 0 && value < CONFIGURATION_COUNT;
}

// The lines indented under a configuration's summary, each after `label`.
std::string Indented(const std::vector<std::string>& lines, const std::string& label = "")
{
    std::string text;
    for (const std::string& line : lines) {
        text += "  " + label + line + "\n";
    }
    return text;
}

// What a run prints and hands back, and whether it passed.
struct Outcome {
    std::string text;
    Figures figures;
    bool passed;
};

// A configuration's run, a soak when it has a seed.
struct Run {
    int configuration;
    std::optional<uint64_t> seed;
    std::optional<uint32_t> seconds{};  // of its own, in place of the request's
    SoakSettings settings{};
};

Figures FiguresOf(const LongRunReport& report)
{
    return {report.passes, report.controller_seconds, report.wall_seconds, report.reports.size(),
            LONGRUN_UnexpectedAlerts(report).size()};
}

Outcome LongRun(int configuration, const std::string& folder, uint32_t seconds)
{
    const LongRunReport report = LONGRUN_Run(configuration, folder, seconds);
    std::string text = LONGRUN_Summary(report) + "\n" + Indented(LONGRUN_PlantFigures(report)) +
                       Indented(LONGRUN_AlertLines(report)) +
                       Indented(LONGRUN_DistinctReports(report.start_up_reports), "at start-up: ");
    if (!report.reports.empty()) {
        text += "  first report after " + std::to_string(report.first_report_second / 3600.0) + " h:\n";
    }
    text += Indented(LONGRUN_DistinctReports(report.reports));
    return {text, FiguresOf(report), LONGRUN_Passed(report)};
}

Outcome Soak(uint64_t seed, int configuration, const std::string& folder, uint32_t fault_seconds,
             const SoakSettings& settings)
{
    const SoakReport report = SOAK_Run(seed, configuration, folder, fault_seconds, settings);
    std::string text;
    for (const std::string& line : SOAK_Lines(report)) {
        text += line + "\n";
    }
    return {text, FiguresOf(report.run), report.Passed()};
}

// Writes the text to the standard output and flushes it; false, said on the standard error,
// when it was not written (a full disk).
bool Print(const std::string& text)
{
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) {
        return true;
    }
    std::fprintf(stderr, "orvo-longrun: the standard output cannot be written: %s\n", std::strerror(errno));
    return false;
}

// Says on the standard error which images the run's end left unsaved, each after the run's name;
// true when it saved them all.
bool ImagesSaved(const std::string& run_name)
{
    const std::vector<UnsavedImage> unsaved = EXTEEPROM_Unsaved();
    for (const UnsavedImage& image : unsaved) {
        std::fprintf(stderr, "orvo-longrun: %s: %s\n", run_name.c_str(), image.text.c_str());
    }
    return unsaved.empty();
}

[[noreturn]] void RunChild(const Run& run, const std::filesystem::path& folder, uint32_t seconds, int pipe)
{
    std::error_code error;
    if (!std::filesystem::create_directory(folder, error)) {
        const std::string why = error ? error.message() : "it is there already";
        std::fprintf(stderr, "orvo-longrun: %s cannot be made: %s\n", folder.c_str(), why.c_str());
        _exit(1);
    }
    const Outcome outcome = run.seed ? Soak(*run.seed, run.configuration, folder.string(), seconds, run.settings)
                                     : LongRun(run.configuration, folder.string(), seconds);
    const bool saved = ImagesSaved(folder.filename().string());
    const bool printed = Print(outcome.text);
    const bool sent = write(pipe, &outcome.figures, sizeof outcome.figures) == sizeof outcome.figures;
    _exit(sent && printed && saved && outcome.passed ? 0 : 1);
}

std::string FolderName(const Run& run)
{
    const std::string configuration = "configuration-" + std::to_string(run.configuration);
    return run.seed ? "seed-" + std::to_string(*run.seed) + "-" + configuration : configuration;
}

Child Start(const Run& run, const std::filesystem::path& folder, uint32_t seconds)
{
    int ends[2];
    if (pipe(ends) != 0) {
        std::perror("orvo-longrun: pipe");
        std::exit(2);
    }
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("orvo-longrun: fork");
        std::exit(2);
    }
    if (pid == 0) {
        close(ends[0]);
        RunChild(run, folder / FolderName(run), seconds, ends[1]);
    }
    close(ends[1]);
    return {pid, ends[0]};
}

// The next child to finish, taken out of `running`, with its figures added to `total`; false when
// it ended without handing them over or with a failure.
bool FinishNext(std::vector<Child>& running, Figures& total)
{
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    const auto child =
        std::find_if(running.begin(), running.end(), [pid](const Child& child) { return child.pid == pid; });
    if (child == running.end()) {
        std::perror("orvo-longrun: wait");
        std::exit(2);
    }
    Figures figures{};
    const bool received = read(child->pipe, &figures, sizeof figures) == sizeof figures;
    close(child->pipe);
    running.erase(child);
    if (received) {
        total.passes += figures.passes;
        total.controller_seconds += figures.controller_seconds;
        total.reports += figures.reports;
        total.unexpected_alerts += figures.unexpected_alerts;
    }
    return received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The cores this process may run on.
size_t UsableCores()
{
    cpu_set_t cores;
    return sched_getaffinity(0, sizeof cores, &cores) == 0 ? static_cast<size_t>(CPU_COUNT(&cores))
                                                          : std::max(1u, std::thread::hardware_concurrency());
}

// Seeds: a whole number, or a range of at most MOST_SEEDS of them FIRST-LAST; none beyond 64 bits.
bool ParseSeeds(const std::string& text, uint64_t& first, uint64_t& last)
{
    const auto whole = [](const std::string& digits, uint64_t& value) {
        char* end = nullptr;
        errno = 0;
        value = std::strtoull(digits.c_str(), &end, 10);
        return !digits.empty() && std::isdigit(static_cast<unsigned char>(digits[0])) && *end == '\0' &&
               errno != ERANGE;
    };
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        return whole(text, first) && whole(text, last);
    }
    return whole(text.substr(0, dash), first) && whole(text.substr(dash + 1), last) && first <= last
        && last - first < MOST_SEEDS;
}

// The command line: the runs in the order they start, and the hours (of the run, or of a soak's
// faults).
struct Request {
    std::vector<Run> runs;
    double hours;
};

std::optional<Request> ParseArguments(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--soak-rows") {
        Request request{{}, SOAK_ROW_FAULT_SECONDS / 3600.0};
        for (const SoakRow& row : SOAK_Rows()) {
            request.runs.push_back({row.configuration, row.seed, row.fault_seconds, row.settings});
        }
        return request;
    }
    int arg = 1;
    std::optional<std::pair<uint64_t, uint64_t>> seeds;
    if (arg < argc && std::string(argv[arg]) == "--soak") {
        uint64_t first = 0;
        uint64_t last = 0;
        if (arg + 1 >= argc || !ParseSeeds(argv[arg + 1], first, last)) {
            return std::nullopt;
        }
        seeds = {first, last};
        arg += 2;
    }
    Request request{{}, seeds ? SOAK_FAULT_SECONDS / 3600.0 : DEFAULT_HOURS};
    if (arg < argc && !ParseHours(argv[arg++], request.hours)) {
        return std::nullopt;
    }
    std::vector<int> configurations;
    for (; arg < argc; ++arg) {
        int configuration = 0;
        if (!ParseConfiguration(argv[arg], configuration)) {
            std::fprintf(stderr, "orvo-longrun: no configuration %s (0 to 10)\n", argv[arg]);
            return std::nullopt;
        }
        configurations.push_back(configuration);
    }
    if (configurations.empty()) {
        for (int configuration = 0; configuration < CONFIGURATION_COUNT; ++configuration) {
            configurations.push_back(configuration);
        }
    }
    if (!seeds) {
        for (int configuration : configurations) {
            request.runs.push_back({configuration, std::nullopt});
        }
        return request;
    }
    // Counted from the first, so that a range ending at the largest seed ends.
    for (uint64_t offset = 0; offset <= seeds->second - seeds->first; ++offset) {
        for (int configuration : configurations) {
            request.runs.push_back({configuration, seeds->first + offset});
        }
    }
    return request;
}

// The folder the runs' folders are made in: TMPDIR's, else /tmp; nullopt, said on the standard
// error, when that is missing or no folder.
std::optional<std::filesystem::path> TemporaryFolder()
{
    const char* named = std::getenv("TMPDIR");
    const std::filesystem::path folder = named != nullptr && *named != '\0' ? named : "/tmp";
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return folder;
    }
    std::fprintf(stderr, "orvo-longrun: the temporary folder %s %s\n", folder.c_str(),
                 std::filesystem::exists(std::filesystem::symlink_status(folder, error)) ? "is no folder"
                                                                                          : "does not exist");
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Request> request = ParseArguments(argc, argv);
    if (!request) {
        std::fputs("usage: orvo-longrun [hours] [configuration...]\n"
                   "       orvo-longrun --soak SEED|FIRST-LAST [hours of faults] [configuration...]\n"
                   "       orvo-longrun --soak-rows\n",
                   stderr);
        return 2;
    }
    const std::optional<std::filesystem::path> temporary = TemporaryFolder();
    if (!temporary) {
        return 1;
    }
    std::string pattern = (*temporary / "orvo-longrun-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "orvo-longrun: no folder can be made in %s: %s\n", temporary->c_str(),
                     std::strerror(errno));
        return 1;
    }
    const std::filesystem::path folder = pattern;
    const auto seconds = static_cast<uint32_t>(request->hours * 3600.0);
    const size_t at_once = UsableCores();

    const auto started = std::chrono::steady_clock::now();
    Figures total{};
    bool passed = true;
    std::vector<Child> running;
    for (size_t next = 0; next < request->runs.size() || !running.empty();) {
        if (next < request->runs.size() && running.size() < at_once) {
            const Run& run = request->runs[next++];
            running.push_back(Start(run, folder, run.seconds.value_or(seconds)));
            continue;
        }
        passed = FinishNext(running, total) && passed;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::filesystem::remove_all(folder);
    const bool soaks = request->runs.front().seed.has_value();
    const bool printed =
        Print(Format("%zu %s, %.1f h of %s each, in %.1f s on %zu cores: %.0f passes per second, "
                     "%.0f controller seconds per wall second, %llu reports, %llu unexpected alerts\n",
                     request->runs.size(), soaks ? "soaks" : "configurations", request->hours,
                     soaks ? "faults" : "controller time", wall, at_once, total.passes / wall,
                     total.controller_seconds / wall, static_cast<unsigned long long>(total.reports),
                     static_cast<unsigned long long>(total.unexpected_alerts)));
    if (printed && std::fclose(stdout) != 0) {
        std::fprintf(stderr, "orvo-longrun: the standard output cannot be closed: %s\n", std::strerror(errno));
        return 1;
    }
    return passed && printed ? 0 : 1;
}
