// The long run of one configuration: host services, power-up, the tick and pass loop, power-down
// and the images opened again.
#include "long_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

#include "bus/CanBusHub.h"
#include "bus/TCANSim.h"
#include "core/datetime.h"
#include "core/scheduler.h"
#include "firmware.h"

namespace {

// The brand the desktop program starts with.
constexpr uint8_t BRAND = 4;
constexpr uint32_t HIGHEST_TIME_FACTOR = 60;
constexpr uint32_t TICK_PERIOD_MS = RTI_TICK_MILLISECONDS * HIGHEST_TIME_FACTOR;
// A Monday morning in winter.
constexpr HAL_ClockReading START_TIME{2027, 1, 11, 1, 6, 0, 0};

// The controller's node on the run's own bus; the host services reach it and the report
// through these while a run is on.
class ControllerNode {
public:
    explicit ControllerNode(CanBusHub& hub)
        : endpoint(hub), node(endpoint.AddNode(CanSimReceiveCallback::Bind<&ControllerNode::Receive>(this)))
    {
    }
    void Send(uint32_t identifier, bool remote, uint8_t length, const uint8_t* data)
    {
        endpoint.Send(node, identifier, data, length, remote);
    }

private:
    void Receive(uint32_t identifier, uint8_t* data, uint8_t length)
    {
        COMMUNICATION_ReceiveFrame(identifier, data, length);
    }

    TCANSim endpoint;
    int node;
};

ControllerNode* controller = nullptr;
std::vector<std::string>* reports = nullptr;
LongRunReport* report = nullptr;

void Record(const char* kind, const char* text, const char* source_path, int line)
{
    const char* slash = std::strrchr(source_path, '/');
    const char* file = slash != nullptr ? slash + 1 : source_path;
    reports->push_back(std::string(kind) + " " + text + " (" + file + ":" + std::to_string(line) + ")");
}

void InstallHost()
{
    HAL_Services services{};
    services.report_assert = [](const char* condition, const char* path, int line) {
        Record("assert", condition, path, line);
    };
    services.report_message = [](const char* text, const char* path, int line) { Record("message", text, path, line); };
    services.can_transmit = [](uint32_t identifier, bool remote, uint8_t length, const uint8_t* data) {
        controller->Send(identifier, remote, length, data);
    };
    services.read_clock = [](HAL_ClockReading* reading) { *reading = START_TIME; };
    HAL_Install(services);
}

void Switch(uint8_t on)
{
    variable.HW_SYSTEM_ON = on;
    SYSTEM_MainLoopPass();
}

void PowerUpConfigured(int configuration)
{
    Switch(1);
    variable.CONFIGURATION = static_cast<uint8_t>(configuration);
    variable.SETUP_COMPLETED = 1;
    SYSVAR_Save(ID_CONFIGURATION);
    SYSVAR_Save(ID_SETUP_COMPLETED);
}

void PowerDown()
{
    Switch(0);
    EXTEEPROM_Close();
}

int TickHandlersInUse()
{
    return static_cast<int>(std::count_if(std::begin(DATETIME_tick_handlers), std::end(DATETIME_tick_handlers),
                                          [](TickHandler handler) { return handler != nullptr; }));
}

uint32_t CompressorStarts() { return variable.STATS_E21_COMPRESSOR_START_HEATING + variable.STATS_E21_COMPRESSOR_START_DHW; }
uint32_t CompressorOperating() { return variable.STATS_E21_COMPRESSOR_HEATING + variable.STATS_E21_COMPRESSOR_DHW; }

// Ticks with a round of passes after each: enough for every task of the configuration and every
// global task to step once, as an idle desktop program runs many passes between two ticks.
void RunSpan(int configuration, uint32_t controller_seconds, Plant& plant)
{
    const int passes_per_tick = SCHEDULER_task_lists[configuration].count + SCHEDULER_GLOBAL_TASK_COUNT + 1;
    const uint64_t ticks = uint64_t{controller_seconds} * 1000 / TICK_PERIOD_MS;
    RTI_tick_period = TICK_PERIOD_MS;
    const auto started = std::chrono::steady_clock::now();
    for (uint64_t tick = 0; tick < ticks; ++tick) {
        RTI_Dispatch();
        plant.Advance(TICK_PERIOD_MS);
        for (int pass = 0; pass < passes_per_tick; ++pass) {
            SYSTEM_MainLoopPass();
        }
        report->most_tick_handlers = std::max(report->most_tick_handlers, TickHandlersInUse());
        if (report->first_report_second == 0.0 && !report->reports.empty()) {
            report->first_report_second = static_cast<double>((tick + 1) * TICK_PERIOD_MS) / 1000.0;
        }
    }
    report->wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report->ticks = ticks;
    report->passes = ticks * passes_per_tick;
    report->controller_seconds = static_cast<double>(ticks * TICK_PERIOD_MS) / 1000.0;
}

}  // namespace

LongRunReport LONGRUN_Run(int configuration, const std::string& folder, uint32_t controller_seconds)
{
    LongRunReport result;
    result.configuration = configuration;
    report = &result;
    CanBusHub hub;
    ControllerNode node(hub);
    controller = &node;
    InstallHost();
    HAL_SetImageDirectory(folder.c_str());
    reports = &result.start_up_reports;
    variable.UI_BRAND = BRAND;
    Switch(1);
    PowerDown();
    reports = &result.reports;
    {
        Plant plant(hub, configuration);
        PowerUpConfigured(configuration);
        RunSpan(configuration, controller_seconds, plant);
        result.scheduled_configuration = SCHEDULER_initialised_configuration;
        result.plant = plant.Counts();
        result.final_state = plant.State();
        result.starts_at_end = CompressorStarts();
        result.operating_at_end = CompressorOperating();
        PowerDown();
    }
    Switch(1);
    result.starts_reopened = CompressorStarts();
    result.operating_reopened = CompressorOperating();
    PowerDown();
    HAL_SetImageDirectory("");
    HAL_Reset();
    controller = nullptr;
    reports = nullptr;
    report = nullptr;
    return result;
}

std::string LONGRUN_Summary(const LongRunReport& report)
{
    char line[400];
    std::snprintf(line, sizeof line,
                  "configuration %2d: %6.1f h in %6.1f s, %9.0f passes/s, %7.0f controller s/s, compressors %u starts "
                  "%u stops, %u hot-water cycles, tick handlers %d/%d, %zu reports (%zu at start-up); at the end room %.1f, flow "
                  "%.1f, tank %.1f degrees",
                  report.configuration, report.controller_seconds / 3600.0, report.wall_seconds, report.PassesPerSecond(),
                  report.SpeedUp(), report.plant.compressor_starts, report.plant.compressor_stops,
                  report.plant.hot_water_cycles, report.most_tick_handlers, DATETIME_TICK_HANDLER_COUNT,
                  report.reports.size(), report.start_up_reports.size(), report.final_state.room,
                  report.final_state.flow, report.final_state.tank);
    return line;
}

std::vector<std::string> LONGRUN_DistinctReports(const std::vector<std::string>& reports)
{
    std::vector<std::string> order;
    std::map<std::string, size_t> counts;
    for (const std::string& line : reports) {
        if (counts[line]++ == 0) {
            order.push_back(line);
        }
    }
    for (std::string& line : order) {
        line += " x" + std::to_string(counts[line]);
    }
    return order;
}
