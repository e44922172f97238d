// The long run of one configuration: host services, power-up, the tick and pass loop with the
// scenario's timed events and the run's record, power-down and the images opened again.
#include "long_run.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#include "bus/CanBusHub.h"
#include "bus/TCANSim.h"
#include "clock_step.h"
#include "control/additional_heat/additional_heat.h"
#include "control/compressor.h"
#include "control/manual_operation.h"
#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/configuration.h"
#include "core/datetime.h"
#include "core/keyevent.h"
#include "core/scheduler.h"
#include "core/system.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "expected_alerts.h"
#include "format_line.h"
#include "firmware.h"
#include "hostcore/compressor_speed_emulation.h"
#include "plant_constants.h"

namespace {

constexpr uint32_t HIGHEST_TIME_FACTOR = 60;
constexpr uint32_t TICK_PERIOD_MS = RTI_TICK_MILLISECONDS * HIGHEST_TIME_FACTOR;
using plant::HOUR;
using plant::MINUTE;

// What the installer chooses at the first start-up.
constexpr uint16_t ENGLISH = 'e' << 8 | 'n';
constexpr int32_t HOT_WATER_TANK_FITTED = 1;

// The controller's node on the run's own bus; the host services reach it and the report
// through these while a run is on.
class ControllerNode {
public:
    explicit ControllerNode(CanBusHub& hub)
        : endpoint(CanSimEndpointKind::Controller, hub),
          node(endpoint.AddNode(CanSimReceiveCallback::Bind<&ControllerNode::Receive>(this)))
    {
    }
    void Send(uint32_t identifier, bool remote, uint8_t length, const uint8_t* data)
    {
        endpoint.Send(node, identifier, data, length, remote);
    }

private:
    void Receive(uint32_t identifier, uint8_t* data, uint8_t length, CanSimSender)
    {
        COMMUNICATION_ReceiveFrame(identifier, data, length);
    }

    TCANSim endpoint;
    int node;
};

// The PC's clock, which a power-up reads: the run's start and the controller seconds gone since.
uint32_t pc_clock_seconds = 0;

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
    services.read_clock = [](HAL_ClockReading* reading) { *reading = ClockAfter(LONGRUN_START_CLOCK, pc_clock_seconds); };
    HAL_Install(services);
}

void Switch(uint8_t on)
{
    variable.HW_SYSTEM_ON = on;
    SYSTEM_MainLoopPass();
}

// A setting as the controller's screens make it: the value, then the variable-changed hook.
void Choose(uint16_t id, int32_t value)
{
    VARIABLE_Set(id, value);
    VARIABLE_HandleChange(id);
}

// The first start-up as an installer completes it: the language, the configuration (which the
// desktop program's board configuration sets), whether a hot-water tank is fitted, and the
// start-up marked complete. Alert detection comes on with the next display pass.
void PowerUpAndCompleteStartUp(int configuration)
{
    Switch(1);
    TEXT_SetLanguageByCode(ENGLISH);
    VARIABLE_HandleChange(ID_LANGUAGE);
    VARIABLE_HandleChange(ID_LANGUAGE_ISO639_1);
    Choose(ID_CONFIGURATION, configuration);
    Choose(ID_DHW_E41_F31_INSTALLED, HOT_WATER_TANK_FITTED);
    Choose(ID_SETUP_COMPLETED, 1);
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

// The user's key presses on the alarm pop-up: each acknowledges the newest alert shown.
void AcknowledgeAll()
{
    for (uint16_t presses = ALERT_GetUnacknowledgedCount(); presses > 0; --presses) {
        ALERT_AcknowledgeLatest();
    }
}

// The mains going off or coming back.
struct MainsStep {
    uint32_t second;
    bool on;
};

std::vector<MainsStep> MainsSteps(const std::vector<PowerCut>& cuts)
{
    std::vector<MainsStep> steps;
    for (const PowerCut& cut : cuts) {
        steps.push_back({cut.second, false});
        steps.push_back({cut.second + cut.seconds, true});
    }
    return steps;
}

uint32_t SecondOf(uint32_t second) { return second; }
template <class Step>
uint32_t SecondOf(const Step& step)
{
    return step.second;
}

// The steps in the order of their seconds (steps of one second in the order given).
template <class Step>
void PutInTimeOrder(std::vector<Step>& steps)
{
    std::ranges::stable_sort(steps, {}, [](const Step& step) { return SecondOf(step); });
}

// Each step from `next` on that is due by `second`, given to `apply`.
template <class Step, class Apply>
void PlayDue(const std::vector<Step>& steps, size_t& next, double second, Apply apply)
{
    for (; next < steps.size() && SecondOf(steps[next]) <= second; ++next) {
        apply(steps[next]);
    }
}

// Plays a scenario's steps as their seconds come; the variables held are written again after every
// main-loop pass.
class ScenarioPlayer {
public:
    ScenarioPlayer(const Scenario& scenario, Plant& plant)
        : plant(plant), scenario(scenario), mains(MainsSteps(scenario.power_cuts))
    {
        PutInTimeOrder(mains);
        PutInTimeOrder(this->scenario.clock_steps);
        PutInTimeOrder(this->scenario.keys);
        PutInTimeOrder(this->scenario.variables);
        PutInTimeOrder(this->scenario.outdoor);
        PutInTimeOrder(this->scenario.sliders);
        PutInTimeOrder(this->scenario.alarms);
        PutInTimeOrder(this->scenario.boards);
        PutInTimeOrder(this->scenario.draws);
        PutInTimeOrder(this->scenario.acknowledgements);
    }

    // The steps due by `second`.
    void Advance(double second)
    {
        PlayDue(scenario.variables, next.variables, second, [this](const VariableStep& step) {
            if (step.value) {
                held[step.variable] = *step.value;
                Choose(step.variable, *step.value);
            } else {
                held.erase(step.variable);
            }
        });
        PlayDue(scenario.outdoor, next.outdoor, second,
                [this](const OutdoorStep& step) { plant.HoldOutdoorReading(step.degrees); });
        PlayDue(scenario.sliders, next.sliders, second,
                [this](const SliderStep& step) { plant.HoldSlider(step.board, step.input, step.tenths); });
        PlayDue(scenario.alarms, next.alarms, second,
                [this](const AlarmStep& step) { plant.TripAlarmInput(step.variable, step.tripped); });
        PlayDue(scenario.boards, next.boards, second,
                [this](const BoardPowerStep& step) { plant.PowerBoard(step.board, step.powered); });
        PlayDue(scenario.draws, next.draws, second, [this](const DrawStep& step) { plant.SetExtraDraw(step.kw); });
        PlayDue(mains, next.mains, second, [](const MainsStep& step) { step.on ? Switch(1) : PowerDown(); });
        PlayDue(scenario.clock_steps, next.clock_steps, second,
                [](const ClockStep& step) { StepControllerClock(step.seconds); });
        PlayDue(scenario.keys, next.keys, second, [](const KeyStep& step) {
            KEYEVENT_Put(step.press);
            KEYEVENT_Put(step.press + 1);
        });
        PlayDue(scenario.acknowledgements, next.acknowledgements, second, [](uint32_t) { AcknowledgeAll(); });
        if (scenario.acknowledge_from && second >= *scenario.acknowledge_from) {
            AcknowledgeAll();
        }
    }

    void Hold() const
    {
        for (const auto& [variable, value] : held) {
            VARIABLE_Set(variable, value);
        }
    }

private:
    struct Next {
        size_t variables = 0;
        size_t outdoor = 0;
        size_t sliders = 0;
        size_t alarms = 0;
        size_t boards = 0;
        size_t draws = 0;
        size_t acknowledgements = 0;
        size_t mains = 0;
        size_t clock_steps = 0;
        size_t keys = 0;
    };

    Plant& plant;
    Scenario scenario;
    std::vector<MainsStep> mains;
    Next next;
    std::map<uint16_t, int32_t> held;
};

uint8_t UnitsInAlarm()
{
    uint8_t units = 0;
    for (int unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
        units |= static_cast<uint8_t>((*COMP_Status[unit].compAlarm != 0) << unit);
    }
    return units;
}

std::vector<uint16_t> ActiveAlerts()
{
    std::vector<uint16_t> active;
    for (uint16_t alert = 0; alert < ALERT_MAX_COUNT; ++alert) {
        if (ALERT_info[alert].Active != 0) {
            active.push_back(alert);
        }
    }
    return active;
}

// The controller runs its plant: powered, with a configuration and its start-up completed.
bool ControllerRuns() { return SYSTEM_powered == 1 && SCHEDULER_IsConfigured(); }

// The controller keeps heat from the floor: it holds the flow low in alarm mode until the user
// acknowledges (in the brand that asks it), or the external heat source heats alone with its mixing
// valve held shut (the flow sensor broken).
bool HeatWithheld()
{
    const bool held_for_acknowledgement =
        variable.ALARM_MODE_REQUEST != 0 && BRAND_Is(BRAND_HALVORN) && ALERT_GetUnacknowledgedCount() > 0;
    const bool source_shut_off = variable.ADDITIONAL_ONLY != 0 && variable.ADDITIONAL_E71_E1_E1 != 0 &&
                                 variable.ADDITIONAL_VALVE_ALLOW == 0;
    return held_for_acknowledgement || source_shut_off;
}

bool HotWaterAsked()
{
    return variable.DHW_E21_REQUEST != 0 || variable.DHW_E22_REQUEST != 0 || variable.DHW_E23_REQUEST != 0 ||
           variable.DHW_E24_REQUEST != 0;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

// E21's compressor seconds in this month's statistics, and the electric additional heat they
// count in kWh.
uint32_t E21SecondsThisMonth()
{
    return variable.STATS_E21_COMPRESSOR_HEATING_THIS_MONTH + variable.STATS_E21_COMPRESSOR_DHW_THIS_MONTH +
           variable.STATS_E21_COMPRESSOR_POOL_THIS_MONTH;
}
double ElectricCounted()
{
    constexpr double WH_PER_KWH = 1000.0;
    return (variable.STATS_ELECTR_ADD_HEATING + variable.STATS_ELECTR_ADD_DHW + variable.STATS_ELECTR_ADD_POOL) /
           WH_PER_KWH;
}

// The flow at which additional heat's flow limitation begins, as its highest-temperature warning
// judges the flow sensor.
double FlowLimitedFrom() { return ADDITIONAL_HEAT_FlowWarningLimit() / 10.0; }

// A stage of the heater in the unit's flow is closed while the heater's power signal asks for nothing.
bool HeaterStageUnasked()
{
    const bool closed = variable.ADDITIONAL_E73_E1_RELAYS != 0 || variable.ADDITIONAL_E73_E2_RELAYS != 0 ||
                        variable.ADDITIONAL_E73_E3_RELAYS != 0;
    return ControllerRuns() && closed && variable.ADDITIONAL_ELECTRIC_SIGNAL_1 == 0;
}

// The shortest of the events (relay closings, compressor rests, pulses) that came since `seen`.
template <class Event>
void TakeShortest(const std::vector<Event>& events, size_t& seen, std::optional<Event>& shortest)
{
    for (; seen < events.size(); ++seen) {
        if (!shortest || events[seen].seconds < shortest->seconds) {
            shortest = events[seen];
        }
    }
}

// Each compressor start and stop as the controller switches it, and the run at the end of each
// minute.
class RunRecorder {
public:
    void Sample(double second, const Plant& plant)
    {
        WatchStopped(second, plant);
        WatchStagesUnasked(second);
        WatchModes();
        for (int unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
            const bool on = *COMP_Status[unit].output != 0;
            ran |= static_cast<uint8_t>(on << unit);
            if (on != running[unit]) {
                running[unit] = on;
                report->compressor_switches.push_back({second, unit, on});
            }
        }
        if (second >= MINUTE * static_cast<double>(report->minutes.size() + 1)) {
            report->minutes.push_back(Minute(plant));
            ran = 0;
        }
    }

    // After each pass: how many units the controller counts connected.
    void WatchPass()
    {
        if (ControllerRuns()) {
            const uint8_t counted = variable.COMPRESSORS_CONNECTED_COUNT;
            fewest_units_counted = std::min(fewest_units_counted.value_or(counted), counted);
        }
    }

private:
    // The outputs on while the controller stands stopped, and since when it has. The soak's
    // installer sets nothing by hand in manual operation, so it stops every output as well, once
    // the state machine holds it: the freeze guard overrides it, and in the modulated plant the
    // exercise run too.
    void WatchStopped(double second, const Plant& plant)
    {
        if (ControllerRuns() && !MAN_OP_HoldsThePlant()) {
            stopped_since.reset();
            return;
        }
        stopped_since = stopped_since.value_or(second);
        const std::vector<std::string> on = plant.OutputsAtWork();
        if (!on.empty()) {
            output_on_stopped_for = second - *stopped_since;
            outputs_on_stopped = Joined(on);
        }
    }

    // How long a heater stage has stood closed with no signal for it, the longest in the minute.
    void WatchStagesUnasked(double second)
    {
        if (!HeaterStageUnasked()) {
            unasked_since.reset();
            return;
        }
        unasked_since = unasked_since.value_or(second);
        stage_unasked_for = std::max(stage_unasked_for, second - *unasked_since);
    }

    // The controller's state and each unit's mode, for how often they go back and forth.
    void WatchModes()
    {
        state_reversals.Add(variable.CONTROLLER_STATE);
        for (int unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
            mode_reversals[unit].Add(*COMP_Status[unit].mode);
        }
    }

    // The state or mode that went back most often in the minute, each counted afresh after.
    void TakeReversals(MinuteSample& sample)
    {
        sample.most_reversals = state_reversals.Take();
        sample.most_reversed = "the controller's state";
        for (int unit = 0; unit < COMPRESSOR_UNIT_COUNT; ++unit) {
            const int reversals = mode_reversals[unit].Take();
            if (reversals > sample.most_reversals) {
                sample.most_reversals = reversals;
                sample.most_reversed = Format("E2%d's mode", unit + 1);
            }
        }
    }

    MinuteSample Minute(const Plant& plant)
    {
        const HeatingSystem& system = plant.System();
        const PlantCounts& counts = plant.CountsSoFar();
        MinuteSample sample{system.Room(), system.Energy(), UnitsInAlarm(), variable.HEATING_SETPOINT / 10.0};
        sample.room_setpoint = variable.ROOM_SETPOINT_TEMP / 10.0;
        sample.flow = system.Flow();
        sample.curve_max = variable.HEATING_CURVE_MAX_LOCAL / 10.0;
        sample.compressors_ran = ran;
        sample.heater_without_flow = counts.heater_without_flow;
        sample.compressor_without_flow = counts.compressor_without_flow;
        sample.valve_both_ways = static_cast<double>(counts.valve_both_ways);
        sample.heat_without_output = counts.heat_without_output;
        sample.hottest_unit_water = counts.hottest_unit_water;
        sample.hottest_tank_water = counts.hottest_tank_water;
        sample.tank = system.TankSensor();
        TakeShortest(plant.Closings(), closings_seen, sample.shortest_closing);
        TakeShortest(plant.Rests(), rests_seen, sample.shortest_rest);
        TakeShortest(plant.Pulses(), pulses_seen, sample.shortest_pulse);
        sample.active_alerts = ActiveAlerts();
        sample.output_on_stopped_for = std::exchange(output_on_stopped_for, 0.0);
        sample.outputs_on_stopped = std::exchange(outputs_on_stopped, "");
        sample.month = variable.DATE_MONTH;
        sample.day = variable.DATE_DAY;
        sample.holiday_armed = variable.HOLIDAY_ACTIVE != 0;
        sample.e21_seconds_this_month = E21SecondsThisMonth();
        sample.electric_counted = ElectricCounted();
        sample.flow_heaters = counts.flow_heaters;
        sample.flow_heaters_at_full = counts.flow_heaters_at_full;
        if (ControllerRuns() && variable.SENSORS_E11_T5_STATUS != 0) {
            sample.room_regulated_on = variable.SENSORS_E11_T5_ATTENUATED_TEMP / 10.0;
        }
        if (ControllerRuns()) {
            sample.valve_counted = variable.ADDITIONAL_VALVE_MEASUREMENT / 1000.0;
        }
        sample.valve = system.Valve();
        sample.heat_withheld = ControllerRuns() && HeatWithheld();
        sample.hot_water_asked = ControllerRuns() && HotWaterAsked();
        sample.stage_unasked_for = std::exchange(stage_unasked_for, 0.0);
        sample.flow_limited_from = FlowLimitedFrom();
        TakeReversals(sample);
        sample.fewest_units_counted = std::exchange(fewest_units_counted, std::nullopt);
        return sample;
    }

    std::array<bool, COMPRESSOR_UNIT_COUNT> running{};
    uint8_t ran = 0;
    size_t closings_seen = 0;
    size_t rests_seen = 0;
    size_t pulses_seen = 0;
    std::optional<double> stopped_since;
    double output_on_stopped_for = 0.0;
    std::string outputs_on_stopped;
    std::optional<double> unasked_since;
    double stage_unasked_for = 0.0;
    Reversals state_reversals;
    std::array<Reversals, COMPRESSOR_UNIT_COUNT> mode_reversals{};
    std::optional<uint8_t> fewest_units_counted;
};

// Ticks with a round of passes after each: enough for every task of the configuration and every
// global task to step once, as an idle desktop program runs many passes between two ticks. The
// boards' steps of the tick are spread over its passes, so that the controller takes in what they
// send between their steps, as it does between the desktop's board timers, and the plant watches
// what each pass did to the boards' outputs. After each round the working frequency follows, the
// controller is watched and the run recorded; the scenario's steps come between the ticks.
void RunSpan(int configuration, uint32_t controller_seconds, Plant& plant, ControllerWatch& watch,
             ScenarioPlayer& scenario)
{
    RunRecorder recorder;
    const int passes_per_tick = SCHEDULER_task_lists[configuration].count + SCHEDULER_GLOBAL_TASK_COUNT + 1;
    const uint64_t ticks = uint64_t{controller_seconds} * 1000 / TICK_PERIOD_MS;
    RTI_tick_period = TICK_PERIOD_MS;
    const auto started = std::chrono::steady_clock::now();
    scenario.Advance(0.0);
    for (uint64_t tick = 0; tick < ticks; ++tick) {
        RTI_Dispatch();
        plant.Advance(TICK_PERIOD_MS);
        uint32_t stepped = 0;  // milliseconds of the tick the boards have stepped
        for (int pass = 0; pass < passes_per_tick; ++pass) {
            const uint32_t into_tick = TICK_PERIOD_MS * (pass + 1) / passes_per_tick;
            plant.StepBoards(into_tick - stepped);
            stepped = into_tick;
            SYSTEM_MainLoopPass();
            plant.WatchOutputs(static_cast<double>(tick * TICK_PERIOD_MS + into_tick) / 1000.0);
            recorder.WatchPass();
            scenario.Hold();
        }
        EmulateCompressorWorkingFrequency();
        const double second = static_cast<double>((tick + 1) * TICK_PERIOD_MS) / 1000.0;
        pc_clock_seconds = static_cast<uint32_t>(second);
        watch.Sample(second);
        recorder.Sample(second, plant);
        scenario.Advance(second);
        report->most_tick_handlers = std::max(report->most_tick_handlers, TickHandlersInUse());
        if (report->first_report_second == 0.0 && !report->reports.empty()) {
            report->first_report_second = second;
        }
    }
    report->wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report->ticks = ticks;
    report->passes = ticks * passes_per_tick;
    report->controller_seconds = static_cast<double>(ticks * TICK_PERIOD_MS) / 1000.0;
}

}  // namespace

LongRunReport LONGRUN_Run(int configuration, const std::string& folder, uint32_t controller_seconds,
                          PlantFaults faults, const Scenario& scenario)
{
    LongRunReport result;
    result.configuration = configuration;
    report = &result;
    pc_clock_seconds = 0;
    CanBusHub hub;
    ControllerNode node(hub);
    controller = &node;
    InstallHost();
    HAL_SetImageDirectory(folder.c_str());
    reports = &result.start_up_reports;
    variable.UI_BRAND = scenario.brand;
    Switch(1);
    PowerDown();
    reports = &result.reports;
    {
        Plant plant(hub, configuration, LONGRUN_START_CLOCK.hour, faults, scenario.colder_by);
        ControllerWatch watch;
        ScenarioPlayer player(scenario, plant);
        PowerUpAndCompleteStartUp(configuration);
        RunSpan(configuration, controller_seconds, plant, watch, player);
        result.scheduled_configuration = SCHEDULER_initialised_configuration;
        result.alert_detection = ALERT_IsDetectionEnabled() != 0;
        result.controller = watch.Figures();
        result.plant = plant.Counts();
        result.final_room = plant.System().Room();
        result.final_flow = plant.System().Flow();
        result.final_tank = plant.System().TankSensor();
        result.room_setpoint = variable.ROOM_SETPOINT_TEMP / 10.0;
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

std::vector<RaisedAlert> LONGRUN_UnexpectedAlerts(const LongRunReport& report)
{
    std::vector<RaisedAlert> unexpected;
    std::copy_if(report.controller.alerts.begin(), report.controller.alerts.end(), std::back_inserter(unexpected),
                 [&report](const RaisedAlert& raised) {
                     return LONGRUN_ExpectedAlertReason(report.configuration, raised.alert) == nullptr;
                 });
    return unexpected;
}

bool LONGRUN_Passed(const LongRunReport& report)
{
    return report.reports.empty() && LONGRUN_UnexpectedAlerts(report).empty();
}

std::string LONGRUN_Summary(const LongRunReport& report)
{
    return Format("configuration %2d: %6.1f h in %6.1f s, %9.0f passes/s, %7.0f controller s/s, tick handlers %d/%d, "
                  "%zu reports (%zu at start-up), alert detection %s; at the end room %.1f, flow %.1f, tank %.1f "
                  "degrees",
                  report.configuration, report.controller_seconds / HOUR, report.wall_seconds,
                  report.PassesPerSecond(), report.SpeedUp(), report.most_tick_handlers, DATETIME_TICK_HANDLER_COUNT,
                  report.reports.size(), report.start_up_reports.size(), report.alert_detection ? "on" : "off",
                  report.final_room, report.final_flow, report.final_tank);
}

namespace {

// The controller states by CONTROLLER_STATE, as the figures name them; gaps are no state.
const char* const STATE_NAMES[CONTROLLER_STATE_COUNT] = {
    "idle", "idle in summer", "heating", "heating (alternating)", "hot water", "hot water (alternating)",
    "manual", "exercise", nullptr, "freeze guard", "hot water and heating", nullptr, "pool"};
const char* const WEEKDAYS[] = {"", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

std::string RoomAndTank(const LongRunReport& report)
{
    const PlantCounts& plant = report.plant;
    const Range room = RangeFrom(plant.room_by_hour, LONGRUN_FIGURES_FROM_HOUR);
    const Range tank = RangeFrom(plant.tank_by_hour, 0);
    const double days = report.controller_seconds / (24 * HOUR);
    // The units of a fixed-temperature plant charge its accumulator, which heats both the house and
    // the hot water.
    const char* charges = CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE, static_cast<uint8_t>(report.configuration))
                              ? "accumulator charges"
                              : "hot-water charges";
    return Format("room %.1f / %.1f / %.1f (lowest / mean / highest from hour %zu) against its setpoint %.1f; "
                  "tank %.1f to %.1f; %s %u (%.1f a day)",
                  room.lowest, room.Mean(), room.highest, LONGRUN_FIGURES_FROM_HOUR, report.room_setpoint,
                  tank.lowest, tank.highest, charges, plant.hot_water_charges,
                  days > 0 ? plant.hot_water_charges / days : 0.0);
}

// "19 s" under a minute, so that a run cut short shows; "32 min" up to a few hours; "45.9 h".
std::string Span(double seconds)
{
    constexpr double SHOWN_IN_HOURS_FROM = 3 * HOUR;
    if (std::round(seconds) < MINUTE) {
        return Format("%.0f s", seconds);
    }
    return seconds < SHOWN_IN_HOURS_FROM ? Format("%.0f min", seconds / MINUTE) : Format("%.1f h", seconds / HOUR);
}

// "runs shortest 13 min mean 32 min", or "no run ended"; then the one still going on at the end
// where `going` is one of these, ", one still going after 45.9 h".
std::string Periods(const char* name, const Durations& periods, std::optional<double> going = std::nullopt)
{
    std::string text = periods.count == 0 ? Format("no %s ended", name)
                                           : Format("%ss shortest ", name) + Span(periods.shortest) + " mean " +
                                                 Span(periods.Mean());
    if (going) {
        text += ", one still going after " + Span(*going);
    }
    return text;
}

// How long the unit's run or stop going on at the end had lasted, if it is a `running` one.
std::optional<double> GoingOn(const UnitCounts& counts, bool running)
{
    if (counts.going && counts.going->running == running) {
        return counts.going->seconds;
    }
    return std::nullopt;
}

std::string UnitLine(const LongRunReport& report, int unit)
{
    const UnitCounts& counts = report.plant.units[unit];
    const double hours = report.controller_seconds / HOUR;
    std::string line = Format("E2%d: %u starts (%.2f an hour), ", unit + 1, counts.starts,
                              hours > 0 ? counts.starts / hours : 0.0) +
                       Periods("run", counts.run_times, GoingOn(counts, true)) + ", " +
                       Periods("stop", counts.stop_times, GoingOn(counts, false));
    const DefrostCounts& defrosts = report.controller.defrosts[unit];
    if (defrosts.count > 0) {
        line += Format("; defrosts %u (", defrosts.count) + Periods("interval", defrosts.intervals) +
                Format(") ended by coil temperature %u, by the condenser %u, by time %u", defrosts.by_temperature,
                       defrosts.by_condenser, defrosts.by_time);
    }
    return line;
}

std::string PeakLine(const PeakDay& day)
{
    return Format("weekly peak on %s: asked for %.1f h, tank up to %.1f, %.0f min at %.1f or above, %s",
                  WEEKDAYS[day.weekday < 8 ? day.weekday : 0], day.requested / HOUR, day.hottest, day.held / MINUTE,
                  day.target, day.reached ? "reached" : "failed");
}

std::string ValveStatesAndEnergy(const LongRunReport& report)
{
    const PlantCounts& plant = report.plant;
    std::string states;
    for (int state = 0; state < CONTROLLER_STATE_COUNT; ++state) {
        const double seconds = report.controller.state_seconds[state];
        if (seconds > 0 && STATE_NAMES[state] != nullptr) {
            states += Format("%s%s %.1f h", states.empty() ? "" : ", ", STATE_NAMES[state], seconds / HOUR);
        }
    }
    return Format("mixing valve driven open %.1f h and closed %.1f h, opened up to %.0f %%; ",
                  plant.valve_opening / HOUR, plant.valve_closing / HOUR, plant.valve_widest * 100) +
           states +
           Format("; heat from the compressors %.0f kWh, from additional heat %.0f kWh, hot water drawn %.0f kWh; "
                  "exercise runs %u",
                  plant.energy.compressors, plant.energy.additional, plant.energy.drawn,
                  report.controller.exercise_runs) +
           (CONFIGURATION_IsIn(CONFIGURATIONS_MODULATED, static_cast<uint8_t>(report.configuration))
                ? Format("; working frequency up to %u Hz", report.controller.highest_working_frequency)
                : "");
}

}  // namespace

std::vector<std::string> LONGRUN_PlantFigures(const LongRunReport& report)
{
    std::vector<std::string> lines = {RoomAndTank(report)};
    for (int unit = 0; unit < report.Units(); ++unit) {
        lines.push_back(UnitLine(report, unit));
    }
    for (const PeakDay& day : report.controller.peaks) {
        lines.push_back(PeakLine(day));
    }
    lines.push_back(ValveStatesAndEnergy(report));
    return lines;
}

std::vector<std::string> LONGRUN_AlertLines(const LongRunReport& report)
{
    std::vector<std::string> lines;
    for (const RaisedAlert& raised : report.controller.alerts) {
        const std::string when = raised.cleared
                                     ? Format("%.2f h to %.2f h", raised.second / HOUR, *raised.cleared / HOUR)
                                     : Format("%.2f h, still active", raised.second / HOUR);
        const char* reason = LONGRUN_ExpectedAlertReason(report.configuration, raised.alert);
        lines.push_back(std::string(reason ? "expected" : "unexpected") + " alert " + std::to_string(raised.alert) +
                        " (" + when + "): " + raised.text + (reason ? std::string(" (") + reason + ")" : ""));
    }
    return lines;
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
