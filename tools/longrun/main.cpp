// orvo-longrun [hours] [configuration...]: every configuration (0 to 10 unless named) run
// headless for the hours of controller time (48 unless given), each in a process and a folder of
// its own, as many at once as the process may use cores; each prints its figures, the alerts
// raised and what the firmware reported, and the end gives the figures of the whole run. Fails
// when the firmware reported anything or raised an alert its configuration does not expect.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "long_run.h"

namespace {

constexpr double DEFAULT_HOURS = 48.0;
constexpr int CONFIGURATION_COUNT = 11;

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

[[noreturn]] void RunChild(int configuration, const std::filesystem::path& folder, uint32_t seconds, int pipe)
{
    std::filesystem::create_directory(folder);
    const LongRunReport report = LONGRUN_Run(configuration, folder.string(), seconds);
    std::string text = LONGRUN_Summary(report) + "\n" + Indented(LONGRUN_PlantFigures(report)) +
                       Indented(LONGRUN_AlertLines(report)) +
                       Indented(LONGRUN_DistinctReports(report.start_up_reports), "at start-up: ");
    if (!report.reports.empty()) {
        text += "  first report after " + std::to_string(report.first_report_second / 3600.0) + " h:\n";
    }
    text += Indented(LONGRUN_DistinctReports(report.reports));
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    const Figures figures{report.passes, report.controller_seconds, report.wall_seconds, report.reports.size(),
                          LONGRUN_UnexpectedAlerts(report).size()};
    const bool sent = write(pipe, &figures, sizeof figures) == sizeof figures;
    _exit(sent && LONGRUN_Passed(report) ? 0 : 1);
}

Child Start(int configuration, const std::filesystem::path& folder, uint32_t seconds)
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
        RunChild(configuration, folder / ("configuration-" + std::to_string(configuration)), seconds, ends[1]);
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

}  // namespace

int main(int argc, char** argv)
{
    double hours = DEFAULT_HOURS;
    if (argc > 1 && !ParseHours(argv[1], hours)) {
        std::fprintf(stderr, "usage: orvo-longrun [hours] [configuration...]\n");
        return 2;
    }
    std::vector<int> configurations;
    for (int arg = 2; arg < argc; ++arg) {
        int configuration = 0;
        if (!ParseConfiguration(argv[arg], configuration)) {
            std::fprintf(stderr, "orvo-longrun: no configuration %s (0 to 10)\n", argv[arg]);
            return 2;
        }
        configurations.push_back(configuration);
    }
    if (configurations.empty()) {
        for (int configuration = 0; configuration < CONFIGURATION_COUNT; ++configuration) {
            configurations.push_back(configuration);
        }
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "orvo-longrun-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("orvo-longrun: temporary folder");
        return 2;
    }
    const std::filesystem::path folder = pattern;
    const auto seconds = static_cast<uint32_t>(hours * 3600.0);
    const size_t at_once = UsableCores();

    const auto started = std::chrono::steady_clock::now();
    Figures total{};
    bool passed = true;
    std::vector<Child> running;
    for (size_t next = 0; next < configurations.size() || !running.empty();) {
        if (next < configurations.size() && running.size() < at_once) {
            running.push_back(Start(configurations[next++], folder, seconds));
            continue;
        }
        passed = FinishNext(running, total) && passed;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::filesystem::remove_all(folder);
    std::printf("%zu configurations, %.1f h of controller time each, in %.1f s on %zu cores: %.0f passes per second, "
                "%.0f controller seconds per wall second, %llu reports, %llu unexpected alerts\n",
                configurations.size(), hours, wall, at_once, total.passes / wall, total.controller_seconds / wall,
                static_cast<unsigned long long>(total.reports),
                static_cast<unsigned long long>(total.unexpected_alerts));
    return passed ? 0 : 1;
}
