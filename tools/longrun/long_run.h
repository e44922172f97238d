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
#include "core/value_codes.h"
#include "hal/hal.h"
#include "plant.h"

// The run starts on a Tuesday evening in winter: weekday 2 (Monday 1), 20:00, so that the weekly
// hot-water peak comes on Wednesday at 3:00 and the weekly exercise run at noon.
constexpr int LONGRUN_START_WEEKDAY = 2;
constexpr int LONGRUN_START_HOUR = 20;
constexpr HAL_ClockReading LONGRUN_START_CLOCK{2027, 1, 12, LONGRUN_START_WEEKDAY, LONGRUN_START_HOUR, 0, 0};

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
// From `second` on, slider `input` of the `board`-th board of the configuration stays at `tenths`
// (nullopt: it follows its temperature again).
struct SliderStep {
    uint32_t second;
    size_t board;
    uint16_t input;
    std::optional<int16_t> tenths;
};
// From `second` on, the alarm input carrying `variable` reads tripped, or sound again.
struct AlarmStep {
    uint32_t second;
    int variable;
    bool tripped;
};
// From `second` on, the `board`-th board of the configuration is without power, or has it again.
struct BoardPowerStep {
    uint32_t second;
    size_t board;
    bool powered;
};
// From `second` on, the household draws `kw` besides its day's draws.
struct DrawStep {
    uint32_t second;
    double kw;
};
// From `second` on the mains are off for `seconds`: the controller is powered down and its images
// closed, and then powered up again, opening them, as after a power cut. Meanwhile the boards and
// the host go on as they do beside a controller switched off; at the power-up the controller
// reads the PC's clock, which went on all the while.
struct PowerCut {
    uint32_t second;
    uint32_t seconds;
};
// At `second` the user sets the controller's date and time `seconds` on (back when negative), as
// the date and time screens or a service tool set its clock.
struct ClockStep {
    uint32_t second;
    int32_t seconds;
};
// At `second` the user presses a key of the controller and lets it go: `press` is the key's press
// event (KEYEVENT_ESCAPE_PRESS, ...), its release the event after it.
struct KeyStep {
    uint32_t second;
    uint32_t press;
};
struct Scenario {
    std::vector<VariableStep> variables;
    std::vector<OutdoorStep> outdoor;
    std::vector<SliderStep> sliders{};
    std::vector<AlarmStep> alarms{};
    std::vector<BoardPowerStep> boards{};
    std::vector<DrawStep> draws{};
    // At these seconds the user looks at the controller and acknowledges every alert the alarm
    // pop-up shows, a key press each.
    std::vector<uint32_t> acknowledgements{};
    // From this second on, the user acknowledges every alert as it comes.
    std::optional<uint32_t> acknowledge_from{};
    std::vector<PowerCut> power_cuts{};
    std::vector<ClockStep> clock_steps{};
    std::vector<KeyStep> keys{};
    // The winter day's air this many kelvin colder than the usual one, all through the run.
    double colder_by = 0.0;
    // The brand whose factory settings the controller starts with: the desktop program's unless named.
    uint8_t brand = BRAND_HALVORN;
};

// A start or stop of a unit's compressor as the controller switched it (E21 is unit 0).
struct CompressorSwitch {
    double second;
    int unit;
    bool running;
};
// A minute of the run as it ended: the room and the heat delivered so far, and the units whose
// compressor was in alarm then (bit k for E2(k+1)); the controller's flow setpoint, the room's
// setpoint, the flow to the floor and the heating curve's highest flow, in degrees; the units whose
// compressor ran at some moment of the minute; the plant's counts so far (seconds a heater in a unit's flow was on with the unit's pump
// stopped, heat counted with no heating output on, the hottest water in a unit); the shortest relay
// closing that ended in the minute, the shortest pulse of an output, and the alerts active.
struct MinuteSample {
    double room;
    DeliveredEnergy energy;
    uint8_t units_in_alarm;
    double flow_setpoint = 0.0;
    double room_setpoint = 0.0;
    double flow = 0.0;
    double curve_max = 0.0;
    uint8_t compressors_ran = 0;
    double heater_without_flow = 0.0;
    double compressor_without_flow = 0.0;
    double valve_both_ways = 0.0;  // passes so far that drove the mixing valve's motor both ways
    double heat_without_output = 0.0;
    double hottest_unit_water = 0.0;
    std::optional<RelayClosing> shortest_closing{};
    std::optional<CompressorRest> shortest_rest{};
    std::optional<OutputPulse> shortest_pulse{};
    std::vector<uint16_t> active_alerts{};
    // How long the controller had stood stopped (switched off, its configuration "None" or its
    // start-up not completed) at the last moment of the minute that an output was at work, and the
    // outputs at work then.
    double output_on_stopped_for = 0.0;
    std::string outputs_on_stopped{};
    // The controller's date (its month and day), whether the user's holiday is armed, and what its
    // statistics count so far: E21's compressor seconds this month, and the electric additional
    // heat in kWh.
    uint8_t month = 0;
    uint8_t day = 0;
    bool holiday_armed = false;
    uint32_t e21_seconds_this_month = 0;
    double electric_counted = 0.0;
    // What the heaters in the units' flow were switched to give so far, in kWh, and the seconds so
    // far in which they all gave their rated power straight to the floor.
    double flow_heaters = 0.0;
    double flow_heaters_at_full = 0.0;
    // The room temperature the controller regulates on (its room sensor's attenuated reading), while
    // it runs and reads the sensor.
    std::optional<double> room_regulated_on{};
    // The mixing valve's travel as the controller counts it, while it runs, and as the valve stands,
    // each as a share of the full travel.
    std::optional<double> valve_counted{};
    double valve = 0.0;
    // The controller keeps heat from the floor: every unit stands in alarm and it holds the flow low
    // until the user acknowledges (alarm mode, in the brand that asks it), or the external heat
    // source heats alone with its mixing valve held shut on a broken flow sensor.
    bool heat_withheld = false;
    // A unit asked for hot water at the minute's end while the controller ran.
    bool hot_water_asked = false;
    // The longest a stage of the heater in the unit's flow had stood closed in the minute while the
    // controller ran and the heater's power signal asked for nothing.
    double stage_unasked_for = 0.0;
    // The hottest the tank's water has been so far, at its top, and its water at the sensor's pocket
    // at the minute's end.
    double hottest_tank_water = 0.0;
    double tank = 0.0;
    // Where additional heat's flow limitation begins: the flow above which the external heat
    // source's highest-temperature warning rises (the lower of the curve's highest flow and the
    // flow maximum, less the limitation's two settings).
    double flow_limited_from = 0.0;
    // The most times in the minute that the controller's state or one unit's mode went back to what
    // it was just before, and whose.
    int most_reversals = 0;
    std::string most_reversed{};
    // The fewest units the controller counted connected at a pass of the minute while it ran.
    std::optional<uint8_t> fewest_units_counted{};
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
