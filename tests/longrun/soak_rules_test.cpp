// The soak's rules at their edges, on small made-up runs: a unit's starts and runs over two hours,
// an output at work while the controller stands stopped, a compressor with its own alarm input
// tripped (its phase monitor as a utility block ends) or its board without power (counted present
// again as a start-up made again ends), a sensor's alerts with and without a fault
// on it, this month's statistics after the month changed (put back before a store, while the
// controller was off, or set twice), the heater energy the statistics count taken back by a stop
// (and the heat a power cut took back from their count), the user's holiday ended before its stop
// date or not, a room left cold while additional heat may heat (and after a draw drained the tank, or after the
// heaters gave their full while the unit could not run), a room not back six hours after the faults
// (or once the floor warmed after a late hot tap), a heater stage closed with no signal for it,
// additional heat's highest-temperature warning standing long after the faults, an output pulsing,
// the mixing valve's motor driven both ways and its count off where it stands; and the low-pressure
// switch's delay, the phase monitor and the outdoor sensor's hold as the timeline gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/sysvar/sysvar.h"
#include "soak_rules.h"
#include "soak_timeline.h"

namespace {

constexpr double MINUTE = 60.0;
constexpr double HOUR = 3600.0;
// The water at the tank's sensor as the units leave it charged, and as a long draw leaves it.
constexpr double CHARGED_TANK = 55.0;
constexpr double DRAINED_TANK = 15.0;

// A run of `minutes` minutes with the room at its setpoint and the tank charged, nothing else
// happening.
LongRunReport QuietRun(size_t minutes)
{
    LongRunReport report;
    report.minutes.assign(minutes, MinuteSample{20.0, {}, 0, 30.0});
    for (MinuteSample& sample : report.minutes) {
        sample.room_setpoint = 20.0;
        sample.tank = CHARGED_TANK;
    }
    return report;
}

// E21 started at each of `starts` (seconds), running `run` seconds each time.
void Starts(LongRunReport& report, const std::vector<double>& starts, double run = MINUTE)
{
    for (double second : starts) {
        report.compressor_switches.push_back({second, 0, true});
        report.compressor_switches.push_back({second + run, 0, false});
    }
}

std::vector<std::string> Broken(const SoakTimeline& timeline, const LongRunReport& report)
{
    std::vector<std::string> rules;
    for (const SoakBreach& breach : SOAK_Check(timeline, report)) {
        if (std::ranges::find(rules, breach.rule) == rules.end()) {
            rules.emplace_back(breach.rule);
        }
    }
    return rules;
}

struct RuleCase {
    const char* name;
    std::function<void(SoakTimeline&, LongRunReport&)> make;
    std::vector<std::string> broken;
};

void PrintTo(const RuleCase& test, std::ostream* out) { *out << test.name; }

constexpr const char* BLOCK = "no compressor runs under a block";
constexpr const char* STARTS = "no unit starts more than 3 times an hour over 2 h on short runs";
constexpr const char* STOPPED =
    "no output stays on while the controller is switched off, unconfigured, not set up or in manual operation";
constexpr const char* OWN_ALARM = "no compressor runs with its own alarm input tripped";
constexpr const char* WITHOUT_FAULT = "no sensor alert without a fault on the sensor";
constexpr const char* STAND_IN = "no alert judges a broken sensor's stand-in";
constexpr const char* MONTH = "this month's statistics begin at the month's change";
constexpr const char* HEATER_COUNT = "the heater energy counted falls only by what a stop took since the last store";
constexpr const char* STAGE_UNASKED =
    "no heater stage stays closed for a minute while the heater's signal asks for nothing";
constexpr const char* COLD =
    "while additional heat may heat, the room does not stay 1.5 K under its setpoint for 2 h, unless coming back";
constexpr const char* ALERT_STAYS = "no alert stays once the faults have cleared and the user acknowledges";
constexpr const char* NOT_BACK = "the room is back within 1 K of its setpoint 6 h after the faults, or coming back";
constexpr const char* PULSES = "no output at a board pulses, switching back at the next frame";
constexpr const char* BOTH_WAYS = "the mixing valve's motor is never driven both ways at once";
constexpr const char* COUNT_OFF = "the mixing valve's count keeps within 15 % of where the valve stands";
constexpr const char* HEATER_WITHOUT_FLOW = "no heater in a unit's flow runs on with the unit's pump stopped";
constexpr const char* COMPRESSOR_WITHOUT_FLOW = "no compressor runs with its unit's pump stopped";
constexpr const char* HEATER_COUNTED = "the modulated plant's statistics count its heater's heat";
constexpr const char* AT_THERMOSTAT = "no unit's water reaches its heater's overheat thermostat";
constexpr const char* HOLIDAY = "the user's holiday ends on its stop date, not before";
constexpr const char* UNCOUNTED = "the controller counts every unit while their boards are on the bus";
constexpr const char* FLAPS = "neither the controller's state nor a unit's mode goes back and forth more than 5 times a minute";

SoakFault Fault(double start, double end, const std::string& holds, std::vector<SoakStop> stops = {})
{
    return {static_cast<uint32_t>(start), static_cast<uint32_t>(end), holds, holds, std::move(stops)};
}

// E21, the plant's one unit, counted absent in minute `minute`; E21's board dropping out from
// minute 40 to 45 when `board_dropping_out`, its alert seen as it came, and the start-up made again
// from minute 80 to 90 when `start_up_made_again` too.
void UnitUncountedIn(SoakTimeline& timeline, LongRunReport& report, size_t minute, bool board_dropping_out,
                     bool start_up_made_again = false)
{
    if (start_up_made_again) {
        timeline.faults.push_back(Fault(80 * MINUTE, 90 * MINUTE, "start-up", {SoakStop::Controller}));
    }
    report.plant.units.resize(1);
    report.minutes[minute].fewest_units_counted = 0;
    if (board_dropping_out) {
        SoakFault fault = Fault(40 * MINUTE, 45 * MINUTE, "board IOB37702 L/V");
        fault.silenced = {"E21.T8"};
        fault.silent_every = 2 * static_cast<uint32_t>(MINUTE);
        timeline.faults.push_back(fault);
        timeline.acknowledged = 0;
    }
}

// E21's high-pressure switch tripped from minute 10 to 20: its compressor stands from minute 11.
void HighPressureTripped(SoakTimeline& timeline)
{
    SoakFault fault = Fault(10 * MINUTE, 20 * MINUTE, "high-pressure switch E21.RHP", {SoakStop::OwnCompressor});
    fault.compressors_stopped_from = 11 * MINUTE;
    fault.units = 1;
    timeline.faults.push_back(fault);
}

// E21's phase monitor tripped from minute 10 to 30 under utility block 2 from minute 5 to 20: the
// block raises no alert for it, and the unit must not start on it when the block ends.
void PhaseMonitorTrippedUnderABlock(SoakTimeline& timeline)
{
    timeline.faults.push_back(Fault(5 * MINUTE, 20 * MINUTE, "utility block 2"));
    SoakFault fault = Fault(10 * MINUTE, 30 * MINUTE, "phase monitor E21.B1", {SoakStop::OwnCompressor});
    fault.compressors_stopped_from = 11 * MINUTE;
    fault.units = 1;
    timeline.faults.push_back(fault);
}

// The outdoor stop from minute 10 to 150 (the compressors stand from minute 12), and the outdoor
// sensor on a loose wire from minute 20 to 40, which the controller holds broken to minute 100: its
// stand-in hides the cold air from the outdoor stop. E21 runs in minute `ran`.
void OutdoorStopWithALooseOutdoorWire(SoakTimeline& timeline, LongRunReport& report, size_t ran)
{
    SoakFault stop = Fault(10 * MINUTE, 150 * MINUTE, "outdoor stop", {SoakStop::Compressors});
    stop.compressors_stopped_from = 12 * MINUTE;
    stop.hidden_by = {"E10.T2"};
    timeline.faults.push_back(stop);
    SoakFault loose = Fault(20 * MINUTE, 40 * MINUTE, "E10.T2");
    loose.held_broken_until = 100 * MINUTE;
    timeline.faults.push_back(loose);
    report.minutes[ran].compressors_ran = 1;
}

// The month changes at minute 20; E21 ran the 20 minutes before and `counted` seconds are this
// month's at the end.
void MonthChange(LongRunReport& report, uint32_t counted)
{
    for (size_t minute = 0; minute < report.minutes.size(); ++minute) {
        report.minutes[minute].month = minute < 20 ? 1 : 2;
        report.minutes[minute].e21_seconds_this_month = minute < 20 ? static_cast<uint32_t>(minute * 60) : counted;
    }
    report.compressor_switches = {{0.0, 0, true}, {20 * MINUTE, 0, false}};
}

// The month set forward at minute 20 and put back at minute 26, before a store; E21 runs throughout.
void MonthSetAndPutBack(LongRunReport& report)
{
    for (size_t minute = 0; minute < report.minutes.size(); ++minute) {
        report.minutes[minute].month = minute >= 20 && minute < 26 ? 2 : 1;
        report.minutes[minute].e21_seconds_this_month = static_cast<uint32_t>(minute * 60);
    }
    report.compressor_switches = {{0.0, 0, true}};
}

// The month changes at minute 20 with the controller switched off from minute 15 to 60; the count
// rolls at minute `rolls`.
void MonthChangeWhileOff(SoakTimeline& timeline, LongRunReport& report, size_t rolls)
{
    MonthChange(report, 1200);
    for (size_t minute = rolls; minute < report.minutes.size(); ++minute) {
        report.minutes[minute].e21_seconds_this_month = 0;
    }
    timeline.faults.push_back(Fault(15 * MINUTE, 60 * MINUTE, "power cut", {SoakStop::Controller}));
}

// The room `below` under its setpoint from minute `from` on, rising `per_minute`.
void ColdRoom(LongRunReport& report, size_t from, double below, double per_minute = 0.0)
{
    for (size_t minute = from; minute < report.minutes.size(); ++minute) {
        report.minutes[minute].room = 20.0 - below + per_minute * static_cast<double>(minute - from);
    }
}

// A run of `minutes` minutes, the room 1.6 K cold from minute 10, a draw from the first hour to the
// second (a hot tap left running, or else a heavy draw), the water at the tank's sensor at `lowest`
// from minute `drained_from` (the draw's start unless the tank was cold before) until minute
// `charged_from`, and a unit asking for hot water in each minute of `asked` (from, to).
struct DrawnTank {
    size_t minutes;
    std::vector<std::pair<size_t, size_t>> asked;
    size_t charged_from;
    bool tap = true;
    double lowest = DRAINED_TANK;
    size_t drained_from = 60;
};

void ColdAfterADraw(SoakTimeline& timeline, LongRunReport& report, const DrawnTank& draw)
{
    report = QuietRun(draw.minutes);
    ColdRoom(report, 10, 1.6);
    timeline.faults.push_back(draw.tap ? Fault(HOUR, 2 * HOUR, "a hot tap left running", {SoakStop::FloorHeat})
                                       : Fault(HOUR, 2 * HOUR, "14 kW drawn from the tank"));
    timeline.scenario.draws = {{static_cast<uint32_t>(HOUR), 14.0}, {static_cast<uint32_t>(2 * HOUR), 0.0}};
    for (size_t minute = draw.drained_from; minute < draw.charged_from; ++minute) {
        report.minutes[minute].tank = draw.lowest;
    }
    for (const auto& [from, to] : draw.asked) {
        for (size_t minute = from; minute < to; ++minute) {
            report.minutes[minute].hot_water_asked = true;
        }
    }
}

// Every fault cleared and acknowledged at the start of an eight-hour run, so that the room is judged
// from the sixth hour on: it falls `fall_per_hour` to `lowest_below` its setpoint at minute `turns`,
// then rises `rise_per_hour`.
void RoomTurningAfterTheFaults(SoakTimeline& timeline, LongRunReport& report, size_t turns, double lowest_below,
                               double fall_per_hour, double rise_per_hour)
{
    timeline.acknowledged = 0;
    report = QuietRun(8 * 60);
    for (size_t minute = 0; minute < report.minutes.size(); ++minute) {
        const double hours_from_turn = (static_cast<double>(minute) - static_cast<double>(turns)) / 60.0;
        const double per_hour = minute < turns ? -fall_per_hour : rise_per_hour;
        report.minutes[minute].room = 20.0 - lowest_below + per_hour * hours_from_turn;
    }
}

// A room 1.2 K cold throughout an eight-hour run whose hot tap, left running from its start to
// minute `tap_ends`, drained the tank: the units charge it again at once, and the floor then warms
// for FLOOR_WARMS, 270 minutes.
void RoomColdAfterALateHotTap(SoakTimeline& timeline, LongRunReport& report, size_t tap_ends)
{
    RoomTurningAfterTheFaults(timeline, report, 0, 1.2, 0, 0);
    timeline.faults.push_back(Fault(0, static_cast<double>(tap_ends) * MINUTE, "a hot tap left running",
                                    {SoakStop::FloorHeat}));
}

// An eight-hour run whose room, 1.4 K cold until minute 200, falls from 1.55 K cold by `fall` in an
// hour and then rises `rise_per_hour`: cold for two hours from minute 200 with less than a tenth
// gained.
void RoomTurningWhileCold(LongRunReport& report, double fall, double rise_per_hour)
{
    report = QuietRun(8 * 60);
    for (size_t minute = 0; minute < report.minutes.size(); ++minute) {
        const double hours = static_cast<double>(minute) / 60.0;
        const double below = minute < 200   ? 1.4
                             : minute < 260 ? 1.55 + fall * (hours - 200.0 / 60.0)
                                            : 1.55 + fall - rise_per_hour * (hours - 260.0 / 60.0);
        report.minutes[minute].room = 20.0 - below;
    }
}

// A three-hour run whose room stands 1.6 K cold from minute 10, changing `per_minute`, while the flow
// stands at its setpoint for `minutes` minutes from minute 60 and far under it otherwise: each two
// cold hours hold those minutes.
void RoomColdWithTheFlowMet(LongRunReport& report, double per_minute, size_t minutes)
{
    ColdRoom(report, 10, 1.6, per_minute);
    for (size_t minute = 60; minute < 60 + minutes; ++minute) {
        report.minutes[minute].flow = report.minutes[minute].flow_setpoint;
    }
}

// A one-unit plant's room 1.6 K cold from minute 10, its heaters in the flow at their rated power
// for `full_seconds` of minute 9 while E21 stands as `unit` has it: when that minute gave all the
// plant has, the floor warms for 270 minutes after it and the room may stay cold 119 minutes more.
enum class UnitStands { Idle, Running, InAlarm, Blocked };

std::function<void(SoakTimeline&, LongRunReport&)> ColdAfterTheHeatersAtTheirFull(UnitStands unit,
                                                                                   double full_seconds = MINUTE)
{
    return [=](SoakTimeline& timeline, LongRunReport& report) {
        report = QuietRun(10 + 270 + 119);
        report.plant.units.resize(1);
        ColdRoom(report, 10, 1.6);
        for (size_t minute = 9; minute < report.minutes.size(); ++minute) {
            report.minutes[minute].flow_heaters_at_full = full_seconds;
        }
        report.minutes[9].compressors_ran = unit == UnitStands::Running ? 1 : 0;
        report.minutes[9].units_in_alarm = unit == UnitStands::InAlarm ? 1 : 0;
        if (unit == UnitStands::Blocked) {
            SoakFault block = Fault(5 * MINUTE, 10 * MINUTE, "external compressor block", {SoakStop::Compressors});
            block.compressors_stopped_from = 6 * MINUTE;
            timeline.faults.push_back(block);
        }
    };
}

// The month changes at minute 20 by a clock setting, and the user sets the clock again at minute 25,
// which skips the store the first setting led to; the count rolls at minute `rolls`.
void MonthSetTwice(SoakTimeline& timeline, LongRunReport& report, size_t rolls)
{
    MonthChange(report, 1200);
    for (size_t minute = rolls; minute < report.minutes.size(); ++minute) {
        report.minutes[minute].e21_seconds_this_month = 0;
    }
    timeline.scenario.clock_steps = {{static_cast<uint32_t>(20 * MINUTE + 5), 86400},
                                     {static_cast<uint32_t>(25 * MINUTE), 1200}};
}

// The month set back at minute 20 after twenty minutes, the clock rolling over into the month
// after at minute 29 and set back again at minute 32: the store due at minute 30 sees the month the
// count belongs to, and the count rolls at minute `rolls`. E21 runs throughout.
void MonthSetBackOverARollOver(SoakTimeline& timeline, LongRunReport& report, size_t rolls)
{
    for (size_t minute = 0; minute < report.minutes.size(); ++minute) {
        report.minutes[minute].month = minute < 20 || (minute >= 29 && minute < 32) ? 2 : 1;
        const size_t counted_from = minute < rolls ? 0 : rolls;
        report.minutes[minute].e21_seconds_this_month = static_cast<uint32_t>((minute - counted_from) * 60);
    }
    report.compressor_switches = {{0.0, 0, true}};
    timeline.scenario.clock_steps = {{static_cast<uint32_t>(20 * MINUTE), -3600},
                                     {static_cast<uint32_t>(32 * MINUTE), -3600}};
}

// A fixed-temperature plant's heaters counted a tenth of a kWh a minute; a stop of the controller
// from minute 60 to 70 (if `stopped`) took the count back to what it was at minute `back_to`, from
// minute 70 on.
void HeaterCountTakenBack(SoakTimeline& timeline, LongRunReport& report, size_t back_to, bool stopped = true)
{
    constexpr double KWH_PER_MINUTE = 0.1;
    constexpr size_t POWER_BACK = 70;
    timeline.configuration = 3;
    for (size_t minute = 0; minute < report.minutes.size(); ++minute) {
        const size_t counted_for = minute < POWER_BACK ? minute : back_to + minute - POWER_BACK;
        report.minutes[minute].electric_counted = KWH_PER_MINUTE * static_cast<double>(counted_for);
    }
    if (stopped) {
        timeline.faults.push_back(Fault(60 * MINUTE, POWER_BACK * MINUTE, "controller", {SoakStop::Controller}));
    }
}

// A fixed-temperature plant's heaters counted a tenth of a kWh a minute until a stop from minute 44
// to 49 took the count back to 3.3 kWh; from there they counted half as fast until a second stop from
// minute 60 to 70 took it back to the 3.8 kWh of the first store after the first stop (due at minute
// 60). The 4.2 kWh counted before the first stop were never stored.
void HeaterCountTakenBackTwice(SoakTimeline& timeline, LongRunReport& report)
{
    timeline.configuration = 3;
    for (size_t minute = 0; minute < report.minutes.size(); ++minute) {
        const double m = static_cast<double>(minute);
        report.minutes[minute].electric_counted = minute < 44   ? 0.1 * m
                                                  : minute < 49 ? 4.3
                                                  : minute < 70 ? 3.3 + 0.05 * (std::min(m, 60.0) - 49)
                                                                : 3.8 + 0.1 * (m - 70);
    }
    timeline.faults.push_back(Fault(44 * MINUTE, 49 * MINUTE, "controller", {SoakStop::Controller}));
    timeline.faults.push_back(Fault(60 * MINUTE, 70 * MINUTE, "controller", {SoakStop::Controller}));
}

// Configuration 0's heater gave 9 kW in the minutes of each spell, and a stop of the controller for
// ten minutes from each spell's end took the count back to what it was at the spell's start.
struct HeaterSpell {
    size_t from, to;  // minutes
};
void HeaterSpellsTakenBack(SoakTimeline& timeline, LongRunReport& report, const std::vector<HeaterSpell>& spells)
{
    constexpr double KWH_PER_MINUTE = 0.15;
    constexpr size_t STOP_MINUTES = 10;
    timeline.configuration = 0;
    double given = 0.0;
    double counted = 0.0;
    std::vector<double> counted_at_start(spells.size());
    for (size_t minute = 0; minute < report.minutes.size(); ++minute) {
        for (size_t index = 0; index < spells.size(); ++index) {
            if (minute == spells[index].from) {
                counted_at_start[index] = counted;
            }
            if (minute >= spells[index].from && minute < spells[index].to) {
                given += KWH_PER_MINUTE;
                counted += KWH_PER_MINUTE;
            }
            if (minute == spells[index].to + STOP_MINUTES) {
                counted = counted_at_start[index];
            }
        }
        report.minutes[minute].flow_heaters = given;
        report.minutes[minute].electric_counted = counted;
    }
    for (const HeaterSpell& spell : spells) {
        timeline.faults.push_back(Fault(static_cast<double>(spell.to) * MINUTE,
                                        static_cast<double>(spell.to + STOP_MINUTES) * MINUTE, "controller",
                                        {SoakStop::Controller}));
    }
}

// The user away on holiday, the controller's clock on a day of the holiday's (or at its stop date, if
// `at_stop`), the holiday disarmed from minute `ended` on; a stop of the controller over that minute,
// if `stopped`.
void HolidayEndedAt(SoakTimeline& timeline, LongRunReport& report, size_t ended, bool at_stop, bool stopped)
{
    timeline.settings.away_on_holiday = true;
    for (size_t minute = 0; minute < report.minutes.size(); ++minute) {
        report.minutes[minute].month = SOAK_HOLIDAY_MONTH;
        report.minutes[minute].day = at_stop ? SOAK_HOLIDAY_STOP_DAY : SOAK_HOLIDAY_START_DAY + 1;
        report.minutes[minute].holiday_armed = minute < ended;
    }
    if (stopped) {
        const double at = static_cast<double>(ended) * MINUTE;
        timeline.faults.push_back(Fault(at - MINUTE / 2, at + MINUTE, "controller", {SoakStop::Controller}));
    }
}

// The mixing valve's close relay switched back 0.4 s after it switched in minute 5 and in each minute
// of `again`; E21's pump did so in minute 10.
void Pulses(LongRunReport& report, const std::vector<size_t>& again)
{
    const auto pulse = [&report](const char* output, size_t minute) {
        report.minutes[minute].shortest_pulse = OutputPulse{output, minute * MINUTE + 10.4, 0.4};
    };
    pulse("the mixing valve's close relay", 5);
    pulse("E21's pump", 10);
    for (size_t minute : again) {
        pulse("the mixing valve's close relay", minute);
    }
}

// The mixing valve stands 30 % open throughout; from minute 10, for `minutes`, the controller counts
// it 10 % open while it runs (if `runs`), and where it stands otherwise.
void ValveCountedOff(LongRunReport& report, size_t minutes, bool runs)
{
    for (size_t minute = 0; minute < report.minutes.size(); ++minute) {
        MinuteSample& sample = report.minutes[minute];
        const bool off = minute >= 10 && minute < 10 + minutes;
        sample.valve = 0.3;
        sample.valve_counted = off && !runs ? std::nullopt : std::optional<double>(off ? 0.1 : 0.3);
    }
}

// The base board of a one-unit plant without power from minute 10 to `until`: it reads E11.T1 and
// E21.T8, runs E21's pump and drives the mixing valve and the heater's stages.
void BoardWithoutPower(SoakTimeline& timeline, double until)
{
    SoakFault fault = Fault(10 * MINUTE, until, "board IOB37702 V/V", {SoakStop::AdditionalHeat});
    fault.silenced = {"E11.T1", "E21.T8"};
    fault.out_of_reach = {"E21's pump", "the mixing valve's open relay", "heater stage E73.E1"};
    timeline.faults.push_back(fault);
}

// With that board switching E21's compressor too, which must stand from minute 15: the start-up
// made again from minute 30 to 40 counts the board present once more.
void CompressorBoardWithoutPowerThroughAStartUp(SoakTimeline& timeline)
{
    BoardWithoutPower(timeline, HOUR);
    SoakFault& board = timeline.faults.back();
    board.stops.push_back(SoakStop::OwnCompressor);
    board.compressors_stopped_from = 15 * MINUTE;
    board.units = 1;
    timeline.faults.push_back(Fault(30 * MINUTE, 40 * MINUTE, "controller", {SoakStop::Controller}));
}

// A heater in E21's flow (or E21's compressor, with `on`) on with its pump stopped for `seconds`
// of minute `minute`.
void WithoutFlow(LongRunReport& report, size_t minute, double seconds,
                 double MinuteSample::*on = &MinuteSample::heater_without_flow)
{
    for (size_t later = minute; later < report.minutes.size(); ++later) {
        report.minutes[later].*on += seconds;
    }
}

// Configuration `configuration`'s highest-temperature warning of additional heat stands through the
// run, the faults long cleared and acknowledged, with the flow at `flow` and the flow limitation
// beginning at 41 degrees.
void HighestTemperatureWarningStands(SoakTimeline& timeline, LongRunReport& report, int configuration, double flow)
{
    constexpr uint16_t HIGHEST_TEMPERATURE = 115;
    timeline.configuration = configuration;
    timeline.acknowledged = 0;
    for (MinuteSample& sample : report.minutes) {
        sample.active_alerts = {HIGHEST_TEMPERATURE};
        sample.flow = flow;
        sample.curve_max = 45.0;
        sample.flow_limited_from = 41.0;
    }
}

// The freeze guard's warning stands throughout, with the user's heating season off and the guard
// within reach or not.
void FreezeGuardWarningStands(SoakTimeline& timeline, LongRunReport& report, bool guard_in_reach)
{
    constexpr uint16_t ANTI_FREEZE = 79;
    timeline.acknowledged = 0;
    timeline.settings.freeze_guard_in_reach = guard_in_reach;
    for (MinuteSample& sample : report.minutes) {
        sample.active_alerts = {ANTI_FREEZE};
    }
}

// The hot-water stop of the working area stands throughout, with the units' hot-gas stop set within
// their hot-water hot gas or not.
void HotWaterStopStands(SoakTimeline& timeline, LongRunReport& report, bool stop_in_reach)
{
    constexpr uint16_t HOT_WATER_STOP = 103;
    timeline.configuration = 4;
    timeline.acknowledged = 0;
    timeline.settings.hot_gas_stop_in_reach = stop_in_reach;
    for (MinuteSample& sample : report.minutes) {
        sample.active_alerts = {HOT_WATER_STOP};
    }
}

const RuleCase CASES[] = {
    {"SixStartsInTwoHoursHold",
     [](SoakTimeline&, LongRunReport& report) { Starts(report, {0, 1200, 2400, 3600, 4800, 6000}); }, {}},
    {"SevenStartsInTwoHoursBreak",
     [](SoakTimeline&, LongRunReport& report) { Starts(report, {0, 1200, 2400, 3600, 4800, 6000, 7100}); },
     {STARTS}},
    {"SevenStartsInTwoHoursOnRunsOfTwoMinutesHold",
     [](SoakTimeline&, LongRunReport& report) {
         Starts(report, {0, 1020, 2040, 3060, 4080, 5100, 6120}, 2 * MINUTE);
     },
     {}},
    {"SevenStartsInTwoHoursOnRunsJustUnderTwoMinutesBreak",
     [](SoakTimeline&, LongRunReport& report) {
         Starts(report, {0, 1020, 2040, 3060, 4080, 5100, 6120}, 2 * MINUTE - 1);
     },
     {STARTS}},
    {"SevenStartsInTwoHoursOnShortRunsThatMainsCutsEndedHold",
     [](SoakTimeline& timeline, LongRunReport& report) {
         Starts(report, {0, 1020, 2040, 3060, 4080, 5100, 6120}, 30);
         for (double start : {0, 1020, 2040, 3060}) {
             timeline.faults.push_back(Fault(start + 20, start + 200, "mains cut", {SoakStop::Controller}));
         }
     },
     {}},
    {"SevenStartsInTwoHoursWithAFewShortRunsAmongLongerHold",
     [](SoakTimeline&, LongRunReport& report) {
         Starts(report, {0, 1020, 2040}, 30);
         Starts(report, {3060, 4080, 5100, 6120}, 4 * MINUTE);
     },
     {}},
    {"SevenStartsOverMoreThanTwoHoursHold",
     [](SoakTimeline&, LongRunReport& report) { Starts(report, {0, 1300, 2600, 3900, 5200, 6500, 7800}); }, {}},
    {"AnOutputOpenedWithinTenSecondsOfTheStopHolds",
     [](SoakTimeline&, LongRunReport& report) {
         report.minutes[3].output_on_stopped_for = 10.0;
         report.minutes[3].outputs_on_stopped = "E21's pump";
     },
     {}},
    {"AnOutputAtWorkLongerAfterTheStopBreaks",
     [](SoakTimeline&, LongRunReport& report) {
         report.minutes[3].output_on_stopped_for = 11.0;
         report.minutes[3].outputs_on_stopped = "E21's compressor";
     },
     {STOPPED}},
    {"ACompressorStoppingWithinAMinuteOfItsAlarmHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         HighPressureTripped(timeline);
         report.minutes[10].compressors_ran = 1;
         report.minutes[12].compressors_ran = 2;  // E22 is not stopped by E21's switch
     },
     {}},
    {"ACompressorRunningWithItsAlarmTrippedBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         HighPressureTripped(timeline);
         report.minutes[12].compressors_ran = 1;
     },
     {OWN_ALARM}},
    {"ACompressorStartingAsTheBlockOverItsTrippedPhaseMonitorEndsBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         PhaseMonitorTrippedUnderABlock(timeline);
         report.minutes[20].compressors_ran = 1;
     },
     {OWN_ALARM}},
    {"ACompressorRunningAMinuteAfterTheBlockOverItsTrippedPhaseMonitorBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         PhaseMonitorTrippedUnderABlock(timeline);
         report.minutes[22].compressors_ran = 1;
     },
     {OWN_ALARM}},
    {"ACompressorUnderTheOutdoorStopBeforeTheLooseWireBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { OutdoorStopWithALooseOutdoorWire(timeline, report, 16); },
     {BLOCK}},
    {"ACompressorUnderTheOutdoorStopWhileTheLooseSensorIsHeldBrokenHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { OutdoorStopWithALooseOutdoorWire(timeline, report, 99); },
     {}},
    {"ACompressorUnderTheOutdoorStopOnceTheHoldHasEndedBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { OutdoorStopWithALooseOutdoorWire(timeline, report, 103); },
     {BLOCK}},
    {"ASensorsAlertWhileItIsBrokenHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         timeline.faults.push_back(Fault(10 * MINUTE, 20 * MINUTE, "E11.T5"));
         timeline.faults.push_back(Fault(10 * MINUTE, 20 * MINUTE, "E10.T2"));
         report.controller.alerts = {{10 * MINUTE, 6, "Failure on sensor E11.TT.T5 room", std::nullopt},
                                     {21 * MINUTE, 3, "Short circuit on sensor T2 outdoor", std::nullopt}};
     },
     {}},
    {"ASensorsAlertWithNoFaultOnItBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         timeline.faults.push_back(Fault(10 * MINUTE, 20 * MINUTE, "E21.T8"));
         report.controller.alerts = {{15 * MINUTE, 6, "Failure on sensor E11.TT.T5 room", std::nullopt}};
     },
     {WITHOUT_FAULT}},
    {"AnAlertOnABrokenSensorsStandInBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         timeline.faults.push_back(Fault(10 * MINUTE, 20 * MINUTE, "E11.T1"));
         report.controller.alerts = {{15 * MINUTE, 80, "High flow temperature E11.T1", std::nullopt}};
     },
     {STAND_IN}},
    {"AnAlertOnASensorThatReadsAgainHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         timeline.faults.push_back(Fault(10 * MINUTE, 20 * MINUTE, "E11.T1"));
         report.controller.alerts = {{20 * MINUTE + 13, 80, "High flow temperature E11.T1", std::nullopt}};
     },
     {}},
    {"AHeaterRunningOnThroughItsSilentBoardsPresenceTimeOutHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         BoardWithoutPower(timeline, HOUR);
         WithoutFlow(report, 10, 14);
     },
     {}},
    {"AHeaterRunningOnOnceTheControllerCountsItsSilentBoardAbsentBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         BoardWithoutPower(timeline, HOUR);
         WithoutFlow(report, 12, 10);
     },
     {HEATER_WITHOUT_FLOW}},
    {"AHeaterRunningOnASilentBoardThroughThePresenceTimeOutAfterAPowerUpHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         BoardWithoutPower(timeline, HOUR);
         timeline.scenario.power_cuts = {{static_cast<uint32_t>(15 * MINUTE), 300}};
         WithoutFlow(report, 20, 14);
     },
     {}},
    {"AHeaterRunningOnASilentBoardThroughThePresenceTimeOutAfterAStartUpMadeAgainHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         BoardWithoutPower(timeline, HOUR);
         timeline.faults.push_back(Fault(15 * MINUTE, 20 * MINUTE, "controller", {SoakStop::Controller}));
         WithoutFlow(report, 20, 14);
     },
     {}},
    {"ACompressorStartingOnItsSilentBoardAsAStartUpMadeAgainEndsHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         CompressorBoardWithoutPowerThroughAStartUp(timeline);
         report.minutes[40].compressors_ran = 1;
     },
     {}},
    {"ACompressorRunningOnItsSilentBoardAMinuteAfterAStartUpMadeAgainBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         CompressorBoardWithoutPowerThroughAStartUp(timeline);
         report.minutes[41].compressors_ran = 1;
     },
     {OWN_ALARM}},
    {"ACompressorRunningOnThroughItsPumpsSilentBoardsPresenceTimeOutHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         BoardWithoutPower(timeline, HOUR);
         WithoutFlow(report, 10, 14, &MinuteSample::compressor_without_flow);
     },
     {}},
    {"ACompressorRunningAgainstAStoppedPumpBreaks",
     [](SoakTimeline&, LongRunReport& report) {
         WithoutFlow(report, 20, 72, &MinuteSample::compressor_without_flow);
     },
     {COMPRESSOR_WITHOUT_FLOW}},
    {"AHeaterRunningOnASilentBoardAfterAPowerUpBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         BoardWithoutPower(timeline, HOUR);
         timeline.scenario.power_cuts = {{static_cast<uint32_t>(15 * MINUTE), 300}};
         WithoutFlow(report, 21, MINUTE);
     },
     {HEATER_WITHOUT_FLOW}},
    {"ASensorsAlertWithinHalfAnHourOfItsBoardsOutageHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         BoardWithoutPower(timeline, 20 * MINUTE);
         report.controller.alerts = {
             {50 * MINUTE, 12, "Failure on sensor E21.T8 heat transfer fluid out", std::nullopt}};
     },
     {}},
    {"ASensorsAlertLaterAfterItsBoardsOutageBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         BoardWithoutPower(timeline, 20 * MINUTE);
         report.controller.alerts = {
             {51 * MINUTE, 12, "Failure on sensor E21.T8 heat transfer fluid out", std::nullopt}};
     },
     {WITHOUT_FAULT}},
    {"AnAlertJudgingASensorWhoseBoardIsSilentHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         BoardWithoutPower(timeline, HOUR);
         timeline.faults.push_back(Fault(12 * MINUTE, 20 * MINUTE, "E11.T1"));
         report.controller.alerts = {{15 * MINUTE, 80, "High flow temperature E11.T1", std::nullopt},
                                     {25 * MINUTE, 80, "High flow temperature E11.T1", std::nullopt}};
     },
     {}},
    {"ThisMonthBeginningAtTheChangeHolds", [](SoakTimeline&, LongRunReport& report) { MonthChange(report, 600); },
     {}},
    {"TheMonthBeforeCountedAsThisMonthBreaks",
     [](SoakTimeline&, LongRunReport& report) { MonthChange(report, 1200 + 700); }, {MONTH}},
    {"AMonthSetAndPutBackBeforeAStoreHolds", [](SoakTimeline&, LongRunReport& report) { MonthSetAndPutBack(report); },
     {}},
    {"AMonthSetAndPutBackByAPowerUpHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         MonthSetAndPutBack(report);
         for (size_t minute = 26; minute < 40; ++minute) {
             report.minutes[minute].month = 2;
         }
         timeline.faults.push_back(Fault(22 * MINUTE, 40 * MINUTE, "power cut", {SoakStop::Controller}));
     },
     {}},
    {"AMonthSetForwardForLessThanAStoreOverTenMinutesUpToAPowerCutHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         MonthSetAndPutBack(report);
         for (size_t minute = 26; minute < 40; ++minute) {
             report.minutes[minute].month = 2;
         }
         timeline.scenario.clock_steps = {{static_cast<uint32_t>(20 * MINUTE + 36), 86400}};
         timeline.faults.push_back(Fault(29 * MINUTE + 15, 40 * MINUTE, "power cut", {SoakStop::Controller}));
     },
     {}},
    {"TwoMonthsSetBeforeAStoreAndPutBackByAPowerUpHold",
     [](SoakTimeline& timeline, LongRunReport& report) {
         MonthSetAndPutBack(report);
         for (size_t minute = 23; minute < 26; ++minute) {
             report.minutes[minute].month = 3;
         }
         timeline.faults.push_back(Fault(23 * MINUTE + 20, 26 * MINUTE, "power cut", {SoakStop::Controller}));
     },
     {}},
    {"AMonthRolledAtTheFirstStoreAfterThePowerReturnsHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { MonthChangeWhileOff(timeline, report, 65); }, {}},
    {"AMonthNotRolledAfterThePowerReturnsBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { MonthChangeWhileOff(timeline, report, 80); }, {MONTH}},
    {"ARoomTwoHoursColdBreaks", [](SoakTimeline&, LongRunReport& report) { ColdRoom(report, 10, 1.6); }, {COLD}},
    // With the user's heating season off the room is the freeze guard's, not its setpoint's.
    {"ARoomTwoHoursColdWithTheHeatingOffHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         timeline.settings.freeze_guard_in_reach = true;
         ColdRoom(report, 10, 1.6);
     },
     {}},
    {"ARoomColdAShortWhileHolds",
     [](SoakTimeline&, LongRunReport& report) {
         ColdRoom(report, 10, 1.6);
         ColdRoom(report, 129, 1.4);
     },
     {}},
    {"ARoomComingBackHolds", [](SoakTimeline&, LongRunReport& report) { ColdRoom(report, 10, 1.9, 0.001); }, {}},
    {"ARoomThatTurnedWithinItsColdTwoHoursAndRisesHalfATenthInTheLastHourHolds",
     [](SoakTimeline&, LongRunReport& report) { RoomTurningWhileCold(report, 0.06, 0.06); }, {}},
    {"ARoomThatTurnedWithinItsColdTwoHoursAndRisesMoreSlowlyBreaks",
     [](SoakTimeline&, LongRunReport& report) { RoomTurningWhileCold(report, 0.06, 0.04); }, {COLD}},
    {"ARoomThatLostMoreThanATenthBeforeItTurnedBreaks",
     [](SoakTimeline&, LongRunReport& report) { RoomTurningWhileCold(report, 0.2, 0.06); }, {COLD}},
    {"ARoomHeldColdWhileTheUnitsGiveTheFlowItAsksForTenMinutesHolds",
     [](SoakTimeline&, LongRunReport& report) { RoomColdWithTheFlowMet(report, 0.0, 10); }, {}},
    {"ARoomHeldColdWithTheFlowMetForLessThanTenMinutesBreaks",
     [](SoakTimeline&, LongRunReport& report) { RoomColdWithTheFlowMet(report, 0.0, 9); }, {COLD}},
    {"ARoomLosingMoreThanATenthWhileTheFlowIsMetBreaks",
     [](SoakTimeline&, LongRunReport& report) { RoomColdWithTheFlowMet(report, -0.001, 20); }, {COLD}},
    {"ARoomColdWithinTwoHoursOfHeatWithheldHolds",
     [](SoakTimeline&, LongRunReport& report) {
         ColdRoom(report, 10, 1.6);
         report.minutes[40].heat_withheld = true;
     },
     {}},
    {"ARoomColdTwoHoursOnceTheTankAndFloorHadFourAndAHalfHoursBreaks",
     [](SoakTimeline&, LongRunReport& report) {
         report = QuietRun(8 * 60);
         ColdRoom(report, 10, 1.6);
         report.minutes[9].heat_withheld = true;
     },
     {COLD}},
    {"ARoomColdTwoHoursWhileTheTankChargesAndTheFloorWarmsHolds",
     [](SoakTimeline&, LongRunReport& report) {
         report = QuietRun(10 + 270 + 119);
         ColdRoom(report, 10, 1.6);
         report.minutes[9].heat_withheld = true;
     },
     {}},
    {"ARoomColdAfterTheHeatersGaveTheirFullWithTheUnitRunningHolds",
     ColdAfterTheHeatersAtTheirFull(UnitStands::Running), {}},
    {"ARoomColdAfterTheHeatersGaveTheirFullWithTheUnitInAlarmHolds",
     ColdAfterTheHeatersAtTheirFull(UnitStands::InAlarm), {}},
    {"ARoomColdAfterTheHeatersGaveTheirFullUnderABlockHolds", ColdAfterTheHeatersAtTheirFull(UnitStands::Blocked),
     {}},
    {"TheHeatersAtTheirFullWhileTheUnitStandsIdleKeepNoFloorColdBreaks",
     ColdAfterTheHeatersAtTheirFull(UnitStands::Idle), {COLD}},
    {"TheHeatersShortOfTheirFullForTwoSecondsKeepNoFloorColdBreaks",
     ColdAfterTheHeatersAtTheirFull(UnitStands::Blocked, MINUTE - 2.0), {COLD}},
    {"ARoomColdWhileAdditionalHeatIsBlockedHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         ColdRoom(report, 10, 1.6);
         timeline.faults.push_back(Fault(2 * HOUR, 2 * HOUR + MINUTE, "utility block 1", {SoakStop::AdditionalHeat}));
     },
     {}},
    {"ARoomColdAfterAHotTapRanTheTankColdHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         ColdRoom(report, 10, 1.6);
         timeline.faults.push_back(Fault(HOUR, 2 * HOUR, "a hot tap left running", {SoakStop::FloorHeat}));
     },
     {}},
    // The tap ends in minute 120; the units charge the tank it drained from minute 121 to 299, the
    // floor warms for 270 minutes from minute 300, and the room may then stay cold for 119 minutes.
    {"ARoomColdWhileTheDrainedTankChargesAndTheFloorWarmsHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         ColdAfterADraw(timeline, report, {300 + 270 + 119, {{121, 300}}, 280});
     },
     {}},
    {"ARoomColdTwoHoursOnceTheDrainedTankWasChargedAndTheFloorWarmedBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         ColdAfterADraw(timeline, report, {300 + 270 + 120, {{121, 300}}, 280});
     },
     {COLD}},
    {"AHotWaterChargeAfterTheDrainedTankWasChargedKeepsNoHeatFromTheFloorBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         ColdAfterADraw(timeline, report, {300 + 270 + 119, {{121, 200}, {201, 300}}, 200});
     },
     {COLD}},
    // The charge broken off on a tank still cold (its sensor broken, the controller stopped) and
    // taken up again is the same charge.
    {"AChargeBrokenOffOnAColdTankKeepsTheFloorsHeatUntilTheTankIsChargedHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         ColdAfterADraw(timeline, report, {300 + 270 + 119, {{121, 200}, {230, 300}}, 280});
     },
     {}},
    // A stop of the controller from minute 200 to 230 asks for nothing, on a tank warm enough to
    // pass for charged; the charge goes on after it to minute 300.
    {"AChargeBrokenOffByAStopOnAWarmTankKeepsTheFloorsHeatUntilTheTankIsChargedHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         ColdAfterADraw(timeline, report, {300 + 270 + 119, {{121, 200}, {230, 300}}, 200});
         timeline.faults.push_back(
             Fault(200 * MINUTE, 230 * MINUTE, "power cut", {SoakStop::Controller, SoakStop::AdditionalHeat}));
     },
     {}},
    {"AHeavyDrawThatDrainedTheTankKeepsTheFloorsHeatUntilTheTankIsChargedHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         ColdAfterADraw(timeline, report, {300 + 270 + 119, {{121, 300}}, 280, false});
     },
     {}},
    {"AHeavyDrawThatLeftTheTankWarmKeepsNoHeatFromTheFloorBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         ColdAfterADraw(timeline, report, {300 + 270 + 119, {{121, 300}}, 280, false, 40.0});
     },
     {COLD}},
    {"AHeavyDrawOnATankAlreadyColdKeepsNoHeatFromTheFloorBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         ColdAfterADraw(timeline, report, {300 + 270 + 119, {{121, 300}}, 280, false, DRAINED_TANK, 30});
     },
     {COLD}},
    {"ARoomWithinAKelvinSixHoursAfterTheFaultsHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { RoomTurningAfterTheFaults(timeline, report, 0, 0.9, 0, 0); },
     {}},
    {"ARoomStandingAKelvinAndMoreColdSixHoursAfterTheFaultsBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { RoomTurningAfterTheFaults(timeline, report, 0, 1.2, 0, 0); },
     {NOT_BACK}},
    {"ARoomAKelvinAndMoreColdSixHoursAfterTheFaultsWithTheHeatingOffHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         timeline.settings.freeze_guard_in_reach = true;
         RoomTurningAfterTheFaults(timeline, report, 0, 1.2, 0, 0);
     },
     {}},
    {"ARoomThatTurnedAnHourBeforeAndComesBackAtATenthInTwoHoursHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         RoomTurningAfterTheFaults(timeline, report, 300, 1.3, 0.05, 0.06);
     },
     {}},
    {"ARoomThatTurnedAnHourBeforeAndRisesMoreSlowlyBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         RoomTurningAfterTheFaults(timeline, report, 300, 1.3, 0.05, 0.04);
     },
     {NOT_BACK}},
    // Judged from minute 360 at the earliest, and not while the floor warms after the tap's end.
    {"ARoomAKelvinColdWhileTheFloorWarmsAfterALateHotTapHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { RoomColdAfterALateHotTap(timeline, report, 210); }, {}},
    {"ARoomAKelvinColdOnceTheFloorWarmedAfterALateHotTapBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { RoomColdAfterALateHotTap(timeline, report, 150); },
     {NOT_BACK}},
    {"AMonthSetTwiceRolledAtTheStoreAfterTheSecondSettingHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { MonthSetTwice(timeline, report, 34); }, {}},
    {"AMonthSetTwiceNotRolledAStoreAfterTheSecondSettingBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { MonthSetTwice(timeline, report, 38); }, {MONTH}},
    {"AMonthSetBackOverARollOverRolledAtTheStoreAfterTheLastSettingHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { MonthSetBackOverARollOver(timeline, report, 42); }, {}},
    {"AMonthSetBackOverARollOverNotRolledAStoreAfterTheLastSettingBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { MonthSetBackOverARollOver(timeline, report, 50); }, {MONTH}},
    {"AStopTakingTheHeaterCountBackToItsLastStoreHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { HeaterCountTakenBack(timeline, report, 50); }, {}},
    {"AStopTakingTheHeaterCountBackPastItsLastStoreBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { HeaterCountTakenBack(timeline, report, 45); },
     {HEATER_COUNT}},
    {"AStopTakingBackWhatAnEarlierStopsLastSampleShowedHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         HeaterCountTakenBack(timeline, report, 50);
         report.minutes[48].electric_counted = 9.0;  // taken as the mains came back at the minute's end
         timeline.faults.insert(timeline.faults.begin(),
                                Fault(48 * MINUTE + 50, 49 * MINUTE, "controller", {SoakStop::Controller}));
     },
     {}},
    {"ASecondStopTakingBackToAStoreAfterTheFirstStopHolds", HeaterCountTakenBackTwice, {}},
    {"AHeaterCountFallingWithTheControllerRunningBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { HeaterCountTakenBack(timeline, report, 60, false); },
     {HEATER_COUNT}},
    {"TheExternalSourcesHighestTemperatureWarningWhileTheFlowIsWithinItsHoldHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { HighestTemperatureWarningStands(timeline, report, 2, 39.6); },
     {}},
    {"TheExternalSourcesHighestTemperatureWarningWithTheFlowUnderItsHoldBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { HighestTemperatureWarningStands(timeline, report, 2, 39.4); },
     {ALERT_STAYS}},
    {"AnElectricPlantsHighestTemperatureWarningStandingWithTheFlowLimitedBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { HighestTemperatureWarningStands(timeline, report, 1, 41.5); },
     {ALERT_STAYS}},
    {"TheHotWaterStopStandingUnderAHotGasStopWithinReachHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { HotWaterStopStands(timeline, report, true); }, {}},
    {"TheHotWaterStopStandingUnderTheFactoryHotGasStopBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { HotWaterStopStands(timeline, report, false); },
     {ALERT_STAYS}},
    {"TheFreezeGuardsWarningStayingWithTheHeatingOffAndTheGuardInReachHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { FreezeGuardWarningStands(timeline, report, true); }, {}},
    {"TheFreezeGuardsWarningStayingOtherwiseBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { FreezeGuardWarningStands(timeline, report, false); },
     {ALERT_STAYS}},
    // The mixing valve's close relay pulses in minute 5 and again in the minute given, another output
    // in minute 10.
    {"APulseOnceHolds", [](SoakTimeline&, LongRunReport& report) { Pulses(report, {}); }, {}},
    {"AnOutputPulsingAgainWithinTheHourBreaks",
     [](SoakTimeline&, LongRunReport& report) { Pulses(report, {64}); }, {PULSES}},
    {"AnOutputPulsingAgainAfterTheHourHolds", [](SoakTimeline&, LongRunReport& report) { Pulses(report, {66}); }, {}},
    {"AnOutputPulsingAgainAsTheControllerTakesInAChangeHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         Pulses(report, {30});
         timeline.events.push_back({30 * static_cast<uint32_t>(MINUTE) + 10, 0});
     },
     {}},
    {"TheMixingValveDrivenBothWaysForAPassBreaks",
     [](SoakTimeline&, LongRunReport& report) {
         for (size_t minute = 20; minute < report.minutes.size(); ++minute) {
             report.minutes[minute].valve_both_ways = 1;
         }
     },
     {BOTH_WAYS}},
    {"AValveCountedOffWhereItStandsForHalfAnHourLessAMinuteHolds",
     [](SoakTimeline&, LongRunReport& report) { ValveCountedOff(report, 29, true); }, {}},
    {"AValveCountedOffWhereItStandsForHalfAnHourBreaks",
     [](SoakTimeline&, LongRunReport& report) { ValveCountedOff(report, 30, true); }, {COUNT_OFF}},
    {"AValveCountedOffWhereItStandsWhileTheControllerIsStoppedHolds",
     [](SoakTimeline&, LongRunReport& report) { ValveCountedOff(report, 60, false); }, {}},
    {"AValveCountedOffLessThanHalfAnHourAfterItsBoardsOutageHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         BoardWithoutPower(timeline, 41 * MINUTE);
         ValveCountedOff(report, 60, true);
     },
     {}},
    {"AValveCountedOffHalfAnHourAfterItsBoardsOutageBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) {
         BoardWithoutPower(timeline, 39 * MINUTE);
         ValveCountedOff(report, 60, true);
     },
     {COUNT_OFF}},
    {"TheStatisticsCountingTheStagesOfASilentBoardHold",
     [](SoakTimeline& timeline, LongRunReport& report) {
         timeline.configuration = 0;
         BoardWithoutPower(timeline, 70 * MINUTE);
         report.minutes.back().electric_counted = 9.0;
     },
     {}},
    {"TheStatisticsCountingTheStagesBeyondTheOutageBreak",
     [](SoakTimeline& timeline, LongRunReport& report) {
         timeline.configuration = 0;
         BoardWithoutPower(timeline, 40 * MINUTE);
         report.minutes.back().electric_counted = 9.0;
     },
     {HEATER_COUNTED}},
    {"TheHeaterHeatTwoPowerCutsTookBackFromTheStatisticsHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         HeaterSpellsTakenBack(timeline, report, {{100, 109}, {120, 129}});
     },
     {}},
    {"TheHeaterHeatOfHalfAnHourTakenBackByOneStopBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { HeaterSpellsTakenBack(timeline, report, {{100, 130}}); },
     {HEATER_COUNTED, HEATER_COUNT}},
    {"AHolidayEndingOnItsStopDateHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { HolidayEndedAt(timeline, report, 90, true, false); }, {}},
    {"AHolidayClearedByAStopOfTheControllerHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { HolidayEndedAt(timeline, report, 90, false, true); }, {}},
    {"AHolidayEndingOnOneOfItsDaysBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { HolidayEndedAt(timeline, report, 90, false, false); },
     {HOLIDAY}},
    {"AUnitsWaterJustUnderItsHeatersThermostatHolds",
     [](SoakTimeline&, LongRunReport& report) { report.minutes.back().hottest_unit_water = 94.9; }, {}},
    {"AUnitsWaterAtItsHeatersThermostatBreaks",
     [](SoakTimeline&, LongRunReport& report) { report.minutes.back().hottest_unit_water = 95.0; }, {AT_THERMOSTAT}},
    {"AHeaterStageOpeningAMinuteAfterItsSignalEndedHolds",
     [](SoakTimeline&, LongRunReport& report) { report.minutes[5].stage_unasked_for = MINUTE; }, {}},
    {"AHeaterStageClosedLongerWithNoSignalBreaks",
     [](SoakTimeline&, LongRunReport& report) { report.minutes[5].stage_unasked_for = MINUTE + 1; }, {STAGE_UNASKED}},
    {"AUnitCountedAbsentWithItsBoardOnTheBusBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { UnitUncountedIn(timeline, report, 50, false); }, {UNCOUNTED}},
    {"AUnitCountedAbsentJustAfterAPowerUpHolds",
     [](SoakTimeline& timeline, LongRunReport& report) {
         timeline.scenario.power_cuts = {{static_cast<uint32_t>(50 * MINUTE), 10}};
         UnitUncountedIn(timeline, report, 50, false);
     },
     {}},
    {"AUnitCountedAbsentWithinTheHourAfterItsBoardDroppedOutHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { UnitUncountedIn(timeline, report, 100, true); }, {}},
    {"AUnitCountedAbsentOnceItsBoardWasHeardForAnHourBreaks",
     [](SoakTimeline& timeline, LongRunReport& report) { UnitUncountedIn(timeline, report, 110, true); },
     {UNCOUNTED}},
    {"AUnitCountedAbsentWithinTheHourAfterAStartUpMadeAgainWhileItsBoardWasHeldHolds",
     [](SoakTimeline& timeline, LongRunReport& report) { UnitUncountedIn(timeline, report, 140, true, true); }, {}},
    {"AUnitsModeBackFiveTimesAMinuteHolds",
     [](SoakTimeline&, LongRunReport& report) { report.minutes[5].most_reversals = 5; }, {}},
    {"AUnitsModeBackSixTimesAMinuteBreaks",
     [](SoakTimeline&, LongRunReport& report) { report.minutes[5].most_reversals = 6; }, {FLAPS}},
};

class SoakRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SoakRuleTest, BreaksExactlyTheRulesItShould)
{
    SoakTimeline timeline;
    timeline.acknowledged = 1'000'000;  // the faults never clear within these runs
    LongRunReport report = QuietRun(3 * 60);
    GetParam().make(timeline, report);
    EXPECT_EQ(Broken(timeline, report), GetParam().broken);
}

INSTANTIATE_TEST_SUITE_P(Edges, SoakRuleTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// A unit's alarm input as the timeline of a seed places it.
const SoakFault& TrippedIn(const SoakTimeline& timeline, const std::string& what)
{
    const auto fault = std::ranges::find(timeline.faults, what, &SoakFault::what);
    EXPECT_NE(fault, timeline.faults.end()) << what;
    return *fault;
}

// A low-pressure switch that opens within its delay after a start raises its alarm when the delay
// ends (150 s as delivered); a utility block hides no phase monitor from its unit's start.
TEST(SoakTimelineTest, AUnitsAlarmInputStopsItsCompressorWhenTheControllerCanJudgeIt)
{
    const SoakTimeline low_pressure = SOAK_Timeline(43, 5);
    const SoakFault& switched = TrippedIn(low_pressure, "low-pressure switch E21.RLP tripped");
    EXPECT_EQ(switched.compressors_stopped_from, switched.start + 60 + 150);
    EXPECT_EQ(switched.hidden_by, std::vector<std::string>{});

    const SoakTimeline phase = SOAK_Timeline(47, 2);
    const SoakFault& monitor = TrippedIn(phase, "phase monitor E21.B1 tripped");
    EXPECT_EQ(monitor.compressors_stopped_from, monitor.start + 60);
    EXPECT_EQ(monitor.hidden_by, std::vector<std::string>{});
}

// The controller holds the outdoor sensor broken after its loose wire until an hour after the last
// break, or until the user's first acknowledgement after the hold began if that comes later; a loose
// wire on another sensor hides nothing past its end.
TEST(SoakTimelineTest, ALooseOutdoorWireHidesTheOutdoorStopAsLongAsTheSensorIsHeldBroken)
{
    const SoakTimeline timeline = SOAK_Timeline(145, 0);
    const SoakFault& loose = TrippedIn(timeline, "E10.T2 short-circuited 17 s of every minute");
    ASSERT_TRUE(loose.held_broken_until);
    EXPECT_GE(*loose.held_broken_until, loose.end + 3600);
    const auto& visits = timeline.scenario.acknowledgements;
    EXPECT_TRUE(*loose.held_broken_until == loose.end + 3600 ||
                std::ranges::find(visits, *loose.held_broken_until) != visits.end())
        << *loose.held_broken_until;
    const SoakFault& other = TrippedIn(timeline, "E41.T3 short-circuited 19 s of every minute");
    EXPECT_EQ(other.BrokenUntil(), other.end);
}

// A fault that breaks the outdoor sensor again while the controller still holds it from a loose wire
// is held too, until an hour after its own end at least; one that comes after the hold, or after a
// stop of the controller that forgot the breaks, is not.
TEST(SoakTimelineTest, AnOutdoorSensorBrokenAgainWhileHeldStaysHeld)
{
    struct Case {
        uint64_t seed;
        int configuration;
        std::string what;
        uint32_t start;
        bool held;
    };
    const Case cases[] = {
        {780, 1, "E10.T2 cut off", (16 * 60 + 54) * 60, true},   // 15:41 to 16:15 loose, held to 17:15
        {1397, 5, "E10.T2 cut off", (9 * 60 + 6) * 60, true},    // held to the visit at 9:19
        {6, 5, "E10.T2 cut off", (19 * 60 + 21) * 60, false},    // the hold ended at 18:39
        {21, 6, "E10.T2 cut off", (18 * 60 + 41) * 60, false},   // a stop of the controller between
    };
    for (const Case& checked : cases) {
        const SoakTimeline timeline = SOAK_Timeline(checked.seed, checked.configuration);
        const auto fault = std::ranges::find_if(timeline.faults, [&](const SoakFault& placed) {
            return placed.what == checked.what && placed.start / 60 == checked.start / 60;
        });
        ASSERT_NE(fault, timeline.faults.end()) << checked.seed;
        EXPECT_EQ(fault->BrokenUntil(), checked.held ? fault->end + 3600 : fault->end)
            << checked.seed << "/" << checked.configuration;
    }
}

// A hot tap left running comes on some seeds only, from dice of its own, and never while another
// draw on the tank stands: the draws set the tank's extra draw, and one ending would end the other.
// A fixed-temperature plant's accumulator, which holds the house's heat, sees none.
TEST(SoakTimelineTest, AHotTapLeftRunningComesOnSomeSeedsOverNoOtherDraw)
{
    int taps = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        for (int accumulator : {3, 6}) {
            EXPECT_FALSE(std::ranges::any_of(SOAK_Timeline(seed, accumulator).faults, [](const SoakFault& fault) {
                return fault.what.starts_with("a hot tap left running");
            })) << "seed " << seed << " in configuration " << accumulator;
        }
        const SoakTimeline timeline = SOAK_Timeline(seed, 1);
        std::vector<const SoakFault*> draws;
        for (const SoakFault& fault : timeline.faults) {
            if (fault.holds == "draw") {
                draws.push_back(&fault);
                taps += fault.what.starts_with("a hot tap left running") ? 1 : 0;
            }
        }
        for (size_t one = 0; one < draws.size(); ++one) {
            for (size_t other = one + 1; other < draws.size(); ++other) {
                EXPECT_TRUE(draws[one]->end <= draws[other]->start || draws[other]->end <= draws[one]->start)
                    << "seed " << seed << ": " << SOAK_FaultLine(*draws[one]) << " over "
                    << SOAK_FaultLine(*draws[other]);
            }
        }
    }
    EXPECT_GT(taps, 5);
    EXPECT_LT(taps, 35);
}

// A board without power comes on some seeds only, from dice of its own. The base board of a
// ground-source plant stops its unit's compressor once the controller can miss it, silences the
// sensors it reads and those of the unit whose pump it runs, and takes what it drives out of reach;
// a board fitted off the bus (the power guard) never loses its power.
TEST(SoakTimelineTest, ABoardWithoutPowerComesOnSomeSeedsAndSilencesWhatTheBoardCarries)
{
    int outages = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        const SoakTimeline timeline = SOAK_Timeline(seed, 1);
        for (const SoakFault& fault : timeline.faults) {
            if (!fault.what.ends_with(" without power")) {
                continue;
            }
            ++outages;
            EXPECT_NE(fault.holds, "board FWR5238") << "seed " << seed;
            if (fault.holds != "board IOB37702 V/V") {
                continue;
            }
            EXPECT_TRUE(fault.Stops(SoakStop::OwnCompressor));
            EXPECT_EQ(fault.units, 1);
            EXPECT_EQ(fault.compressors_stopped_from, fault.start + 5 * 60);
            for (const char* sensor : {"E11.T1", "E10.T2", "E21.T8", "E21.T9"}) {
                EXPECT_TRUE(fault.Silences(sensor)) << sensor;
            }
            EXPECT_TRUE(fault.TakesOutOfReach("E21's pump"));
        }
    }
    EXPECT_GT(outages, 5);
    EXPECT_LT(outages, 35);
}

// A phase monitor on a loose wire comes only when chosen, from dice of its own, on a unit whose
// monitor is fitted (the modulated plant has none): it trips for a few seconds at every interval,
// and the unit's compressor must stand from three intervals on, unless a utility block, a start of
// the controller or the outage of the monitor's board came since.
TEST(SoakTimelineTest, APhaseMonitorOnALooseWireComesWhenChosenAndStopsItsUnitFromTheThirdTrip)
{
    constexpr uint32_t seed = 1;
    const auto tripping = [](const SoakFault& fault) {
        return fault.what.find(" tripping ") != std::string::npos;
    };
    EXPECT_FALSE(std::ranges::any_of(SOAK_Timeline(seed, 4).faults, tripping));
    EXPECT_FALSE(std::ranges::any_of(SOAK_Timeline(seed, 0, SOAK_FAULT_SECONDS, {.loose_phase_monitor = true}).faults,
                                     tripping))
        << "the modulated plant has no phase monitor";
    for (int configuration : {1, 4, 9}) {
        SCOPED_TRACE(configuration);
        const SoakTimeline timeline =
            SOAK_Timeline(seed, configuration, SOAK_FAULT_SECONDS, {.loose_phase_monitor = true});
        const auto loose = std::ranges::find_if(timeline.faults, tripping);
        ASSERT_NE(loose, timeline.faults.end());
        ASSERT_TRUE(loose->holds.starts_with("phase monitor E2")) << loose->holds;
        const int unit = loose->holds[std::string("phase monitor E2").size()] - '1';
        EXPECT_EQ(loose->units, 1u << unit);
        EXPECT_TRUE(loose->Stops(SoakStop::OwnCompressor));
        std::vector<uint32_t> trips;
        for (const AlarmStep& step : timeline.scenario.alarms) {
            if (step.tripped && step.second >= loose->start && step.second < loose->end &&
                step.variable == ID_COMPRESSOR_E21_B1 + unit * (ID_COMPRESSOR_E22_B1 - ID_COMPRESSOR_E21_B1)) {
                trips.push_back(step.second);
            }
        }
        ASSERT_GE(trips.size(), 3u);
        const uint32_t every = trips[1] - trips[0];
        EXPECT_EQ(loose->compressors_stopped_from, loose->start + 3 * every + 60);
        for (const char* hides : {"utility block 1", "utility block 2", "controller"}) {
            EXPECT_NE(std::ranges::find(loose->hidden_by, hides), loose->hidden_by.end()) << hides;
        }
        EXPECT_TRUE(std::ranges::any_of(loose->hidden_by,
                                        [](const std::string& hides) { return hides.starts_with("board "); }));
    }
}

}  // namespace
