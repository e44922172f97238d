// The headless long run of one board configuration: the controller powered up in a folder of its
// own with every board of the configuration and their plant on a bus of their own, its start-up
// completed as an installer completes it, run for a span of controller time as fast as the
// machine allows (the millisecond tick driven directly at the highest time factor, a round of
// main-loop passes after each tick as the idle desktop program would run them, the compressor's
// working frequency emulated as the heating-curve window does), powered down, and its images
// opened again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controller_watch.h"
#include "plant.h"

// Timed events a heating engineer puts to the plant. From `second` of controller time into the
// run, a system variable is held at `value`, written after every main-loop pass as an input or a
// setting would keep it (nullopt lets it go again); the steps of one variable take turns.
struct VariableStep {
    uint32_t second;
    uint16_t variable;
    std::optional<int32_t> value;
};
// From `second` on, the outdoor sensors read `degrees` (nullopt: the air again).
struct OutdoorStep {
    uint32_t second;
    std::optional<double> degrees;
};
struct Scenario {
    std::vector<VariableStep> variables;
    std::vector<OutdoorStep> outdoor;
    // From this second on, the user acknowledges every alert the alarm pop-up shows, a key press
    // each, as they come.
    std::optional<uint32_t> acknowledge_from{};
};

// A start or stop of a unit's compressor as the controller switched it (E21 is unit 0).
struct CompressorSwitch {
    double second;
    int unit;
    bool running;
};
// The room and the heat delivered so far, at the end of a minute of the run, the units whose
// compressor was in alarm then (bit k for E2(k+1)) and the controller's flow setpoint in degrees.
struct MinuteSample {
    double room;
    DeliveredEnergy energy;
    uint8_t units_in_alarm;
    double flow_setpoint;
};

struct LongRunReport {
    int configuration = 0;
    // The configuration whose tasks were running at the end of the span (CONFIGURATION_NONE when
    // none were).
    int scheduled_configuration = 0;
    // Alert detection was on at the end of the span.
    bool alert_detection = false;
    uint64_t ticks = 0;
    uint64_t passes = 0;
    double controller_seconds = 0.0;
    double wall_seconds = 0.0;
    PlantCounts plant;
    // The room, the flow and the tank's sensor at the end, and the room's setpoint then, in degrees.
    double final_room = 0.0;
    double final_flow = 0.0;
    double final_tank = 0.0;
    double room_setpoint = 0.0;
    ControllerFigures controller;
    // What the firmware reported: "assert <condition> (<file>:<line>)", "message <text> (...)";
    // at the desktop program's start-up (a power-up and power-down that makes the images in the
    // fresh folder), and from the configured power-up to the end.
    std::vector<std::string> start_up_reports;
    std::vector<std::string> reports;
    // Controller seconds into the span at the first report after start-up (0 without one).
    double first_report_second = 0.0;
    // The most one-second tick handlers registered at once, of DATETIME_TICK_HANDLER_COUNT.
    int most_tick_handlers = 0;
    // Compressor starts (heating and hot water) and operating seconds of E21 as the run left
    // them in memory, and as the images gave them back at the next power-up.
    uint32_t starts_at_end = 0;
    uint32_t starts_reopened = 0;
    uint32_t operating_at_end = 0;
    uint32_t operating_reopened = 0;
    // Every compressor start and stop in the order they came, and the run minute by minute.
    std::vector<CompressorSwitch> compressor_switches;
    std::vector<MinuteSample> minutes;

    // Heat-pump units E21..
    int Units() const { return static_cast<int>(plant.units.size()); }
    double PassesPerSecond() const { return wall_seconds > 0 ? passes / wall_seconds : 0.0; }
    double SpeedUp() const { return wall_seconds > 0 ? controller_seconds / wall_seconds : 0.0; }
};

// Runs `configuration` for `controller_seconds` with its images in `folder` (which must exist),
// after the start-up the desktop program makes there, its plant with `faults`, the events of
// `scenario` in their time. The firmware starts from the state program start leaves and is powered
// down at the end.
LongRunReport LONGRUN_Run(int configuration, const std::string& folder, uint32_t controller_seconds,
                          PlantFaults faults = {}, const Scenario& scenario = {});

// The alerts raised that the configuration's table of expected alerts does not list.
std::vector<RaisedAlert> LONGRUN_UnexpectedAlerts(const LongRunReport& report);
// Nothing reported after start-up and no unexpected alert.
bool LONGRUN_Passed(const LongRunReport& report);

// One line of the run's speed and what it left; the plant's figures (the room against its setpoint
// from hour LONGRUN_FIGURES_FROM_HOUR on, the tank, each unit's starts, runs, stops and defrosts, the
// weekly peak, the mixing valve, the controller's states and the heat delivered); one line per
// alert raised, unexpected ones marked.
constexpr size_t LONGRUN_FIGURES_FROM_HOUR = 3;
std::string LONGRUN_Summary(const LongRunReport& report);
std::vector<std::string> LONGRUN_PlantFigures(const LongRunReport& report);
std::vector<std::string> LONGRUN_AlertLines(const LongRunReport& report);
// The reports, each different one once in the order they came with how often it came.
std::vector<std::string> LONGRUN_DistinctReports(const std::vector<std::string>& reports);
