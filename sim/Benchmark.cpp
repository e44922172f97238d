// Measuring the idle program.
#include "Benchmark.h"

#include <QGuiApplication>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "FrontPanel.h"
#include "PanelWidgets.h"
#include "TMainFrm.h"

namespace {

double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6;
}

// User and system time of the process so far.
double ProcessorSeconds()
{
    rusage usage{};
    // RUSAGE_SELF adds up all threads of the process, so the share of one core worked out from it
    // can exceed 100 %.
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// Since the process was started (its start time in clock ticks after boot is field 22 of
// /proc/self/stat, the fields after the command's closing parenthesis counting from 3).
double SecondsSinceProcessStart()
{
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name may itself contain blanks and parentheses, so the search is for the last
    // closing one; adding 2 also skips the blank after it, and the stream begins at field 3.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    // Reads and drops fields 3 to 21, so that the next extraction gets field 22.
    for (int index = 3; index < 22 && fields >> field; ++index) {
    }
    unsigned long long startTicks = 0;
    fields >> startTicks;
    timespec now{};
    // This clock counts from boot and includes time spent suspended, as the kernel's start time
    // does, so the two can be subtracted.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 -
           static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

Benchmark::Benchmark(TMainFrm& window, int seconds) : QObject(&window), window(window), seconds(seconds)
{
    // Until this signal comes firstFrameSeconds stays at -1, which Report takes as no frame shown.
    connect(window.Panel().Display(), &LcdView::FirstFirmwareFrameShown, this,
            [this] { firstFrameSeconds = SecondsSinceProcessStart(); });
    // The delay keeps the work of starting up out of the measured span.
    QTimer::singleShot(SETTLE_MS, this, &Benchmark::StartMeasuring);
}

void Benchmark::StartMeasuring()
{
    // These three starting values belong together: Report takes the differences from them.
    passesAtStart = window.Pump().PassCount();
    processorAtStart = ProcessorSeconds();
    wall.start();
    QTimer::singleShot(seconds * 1000, this, &Benchmark::Report);
}

void Benchmark::Report()
{
    // The timer may fire late, so the rates are divided by the time that really passed and not by
    // the seconds asked for.
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double passes = static_cast<double>(window.Pump().PassCount() - passesAtStart) / elapsed;
    // For example, 0.6 s of processor time over 30 s is 2 %.
    const double processor = (ProcessorSeconds() - processorAtStart) / elapsed * 100;
    std::printf("orvo-sim benchmark: controller on, program idle, board configuration %d, platform %s\n",
                window.ConfigurationIndex, qPrintable(QGuiApplication::platformName()));
    if (firstFrameSeconds < 0) {
        std::printf("  start to first display frame: no frame shown\n");
    } else {
        std::printf("  start to first display frame: %.2f s (goal: under 0.5 s)\n", firstFrameSeconds);
    }
    std::printf("  passes per second over %.0f s: %.1f\n", elapsed, passes);
    std::printf("  CPU use over %.0f s: %.2f %% of one core (goal: under 2 %%)\n", elapsed, processor);
    // Output is buffered, so a full disk or a closed pipe may show only at the flush; ferror also
    // reports a write that failed earlier.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "orvo-sim: the benchmark's figures cannot be written: %s\n", std::strerror(errno));
        figuresWritten = false;
    }
    // The window is closed after a failed write too; the failure is passed on through
    // FiguresWritten.
    window.close();
}
