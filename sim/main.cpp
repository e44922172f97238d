// orvo-sim: the desktop simulator. Enrols the built-in checks, makes the main window and the
// check window and runs the window system's loop; the first show of the main window starts the
// firmware, and once its start-up (with the checks, if asked for) is done the program joins the
// desktop's simulated bus.
#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "Benchmark.h"
#include "CheckLog.h"
#include "CheckModules.h"
#include "SimApplication.h"
#include "TMainFrm.h"
#include "TTestForm.h"
#include "WindowSystemStart.h"
#include "hostcore/bus_link.h"
#include "hostcore/command_line.h"
#include "hostcore/quit_signals.h"

namespace {

constexpr const char* PROGRAM_NAME = "orvo-sim";
constexpr int NO_DISPLAY_STATUS = 1;

// Every simulator of the desktop shares one bus; without it the bus stays inside the program.
// What the bus finds there (a board that another program has too, a peer of another version) is
// said where its own failure is.
std::unique_ptr<BusLink> JoinDesktopBus()
{
    CanBusHub::Process().SetMessageSink(
        [](const std::string& text) { std::fprintf(stderr, "orvo-sim: %s\n", text.c_str()); });
    std::string error;
    const auto location = CanBusTransport::DesktopLocation(error);
    std::unique_ptr<BusLink> link = location ? BusLink::Open(CanBusHub::Process(), *location, error) : nullptr;
    if (!link) {
        std::fprintf(stderr, "orvo-sim: the simulated bus stays inside this program: %s\n", error.c_str());
    }
    return link;
}

// The program's exit status.
int Run(SimApplication& app, std::optional<int> benchmarkSeconds)
{
    SteadyTickClock clock;
    TMainFrm mainWindow(clock);
    TTestForm checkWindow;
    mainWindow.SetCheckWindow(&checkWindow);
    app.SetIdlePump(&mainWindow.Pump());
    // The program may be ended while the first show still runs (during the start-up checks),
    // before the event loop runs and could be asked to quit.
    bool ended = false;
    const auto end = [&ended] {
        ended = true;
        QCoreApplication::exit(0);
    };
    QObject::connect(&mainWindow, &TMainFrm::Closed, &app, end);
    QObject::connect(&mainWindow, &TMainFrm::ExitRequested, &app, end);
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::Received, &mainWindow, &QWidget::close);
    std::unique_ptr<BusLink> bus;
    QObject::connect(&mainWindow, &TMainFrm::StartedUp, &app, [&bus] { bus = JoinDesktopBus(); });
    std::optional<Benchmark> benchmark;
    if (benchmarkSeconds) {
        benchmark.emplace(mainWindow, *benchmarkSeconds);
    }
    mainWindow.show();
    if (!ended) {
        app.exec();
    }
    app.SetIdlePump(nullptr);
    const bool figuresWritten = !benchmark || benchmark->FiguresWritten();
    return figuresWritten ? mainWindow.ExitStatus() : 1;
}

// Starts the window system, or ends the program with one line when there is no display.
std::unique_ptr<SimApplication> StartWindowSystem(int& argc, char** argv)
{
    const std::string noDisplay = NoDisplayLine(PROGRAM_NAME);
    if (!noDisplay.empty()) {
        std::fprintf(stderr, "%s\n", noDisplay.c_str());
        std::exit(NO_DISPLAY_STATUS);
    }
    const WindowSystemStart start(PROGRAM_NAME, NO_DISPLAY_STATUS);
    return std::make_unique<SimApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<SimApplication> application = StartWindowSystem(argc, argv);
    SimApplication& app = *application;
    app.setQuitOnLastWindowClosed(false);
    const CommandLine commandLine = ReadCommandLine(app.arguments());
    if (!commandLine.refusal.isEmpty()) {
        std::fprintf(stderr, "orvo-sim: %s\n", qPrintable(commandLine.refusal));
        return 2;
    }
    CheckLog_ConnectFirmware();
    CheckModules_InitAll();
    int status = 0;
    try {
        status = Run(app, commandLine.benchmarkSeconds);
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "orvo-sim: %s\n", exception.what());
        QMessageBox::critical(nullptr, QStringLiteral("Orvo 100"), QString::fromLocal8Bit(exception.what()));
        status = 1;
    }
    CheckModules_ExitAll();
    return status;
}
