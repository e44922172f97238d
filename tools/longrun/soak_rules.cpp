// The fault soak's rules, one row each, and the lines that report what broke them.
#include "soak_rules.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/alert/alert.h"
#include "core/configuration.h"
#include "expected_alerts.h"
#include "format_line.h"
#include "plant_constants.h"

namespace {

using plant::HOUR;
using plant::MINUTE;

// A relay closed for less than this opened before any sensor could answer its closing (they follow
// the water with half a minute's lag): the controller changed its mind within a few turns. One that
// stays longer may open on what it heated: a unit still hot from hot water that starts for heating
// lifts the flow over its stop temperature within seconds, as the heating band gives it. Nor does
// a closing count while the controller is still taking in a change of the scenario: a block, a
// tripped input or a power cut opens it at once, and a sensor that breaks or comes back, or the air
// the outdoor sensors follow, changes what the controller asks for. A relay chatters when it does
// so again within the hour: a single short closing comes of two rules meeting in one turn (extra hot
// water ending in the very turn the tank reaches its restart point; the immersion heater judging
// the units' hot water by the turn before, as a unit takes the tank over from it).
constexpr double SHORTEST_CLOSING = 3.0;
constexpr size_t CHATTER_WITHIN = 60;  // minutes
// The heater boards take the signal of the previous pass (additional heat hands out its signal
// before it steps), so a heater runs on for a pass after the pump that stops with the heating; a
// compressor and its pump may switch a pass apart too.
constexpr double RUN_ON_WITHOUT_FLOW = 5.0;
constexpr double PRESENCE_TIME_OUT = 10.0;  // the controller counts a silent board absent
constexpr const char* PUMP = "'s pump";
constexpr double BOILING = 100.0;
constexpr double ROUNDING = 1e-6;  // kWh
// The ledger: heat given less heat drawn, lost and stored, against the larger of heat given and
// heat taken (and at least a kWh, so that the first minutes of a run are not judged on nothing).
constexpr double BALANCE_SHARE = 0.02;
constexpr double LEAST_LEDGER = 1.0;
// The floor's flow far above the curve's highest flow, and for how long.
constexpr double FAR_ABOVE_CURVE = 5.0;
constexpr size_t FLOW_STAYS = 30;
// The mixing valve has no position feedback: the controller counts its travel. The count may part
// from the valve for a while (a stop clears it with the valve standing, until the closing run or
// the start delay drives the valve shut), not for long; it drifts a little from the valve as the
// regulator steps it a second at a time, hovering for hours, until the midnight closing run.
constexpr double COUNT_OFF = 0.15;  // of the full travel
constexpr size_t COUNT_OFF_STAYS = 30;
constexpr const char* VALVE_OPEN_RELAY = "the mixing valve's open relay";
// The room above its setpoint, and for how long.
constexpr double ROOM_TOO_WARM = 1.5;
constexpr size_t ROOM_STAYS = 60;
// Once the faults have cleared and the user acknowledges every alert, no alert stands this long at
// a stretch, and the room is back within a kelvin of its setpoint within the recovery time, or on
// its way back by at least a tenth of a kelvin in two hours: a house that the faults left kelvins
// cold comes back at what its units give beyond its loss, on a cold night a tenth or two of a
// kelvin an hour, stalling while a unit charges the tank (additional heat helps only where the units
// fall short of the flow they are asked for). A room that turned within the two hours is on its way
// back at the same pace over the last hour: a tank that a hot tap drained late in the day takes the
// unit's hot-water turns for hours, while the room goes on falling, and the two hours before may
// still reach back into that fall. A tank that a draw drained late keeps the units' heat from the
// floor past the recovery time: the room is judged once the floor has had its time to warm after
// the tank's charge (FLOOR_WARMS below), as the cold room is.
constexpr size_t ALERT_STAYS = 60;
// An alert that tells what the plant measures is no latch while the plant measures it: the external
// heat source's highest-temperature warning stands while the flow is in additional heat's flow
// limitation, or within its kelvin of hold under it (and half a kelvin for the sensor's lag): a house
// the faults left cold asks for a flow that high, the units giving it, until it is warm again.
constexpr double HIGHEST_FLOW_HOLD = 1.5;
constexpr double ROOM_BACK = 1.0;
constexpr double COMING_BACK = 0.1;
struct ComingBack {
    size_t minutes;
    double by;
};
constexpr ComingBack COMING_BACK_OVER[] = {{120, COMING_BACK}, {60, COMING_BACK / 2}};
// A unit starts no more than this often over this span, whatever makes it start, unless most of
// its runs then last this long: more starts on short runs is a compressor short-cycling. A single
// unit sized for the cold end cycles on its heating band on a mild afternoon at about 3.3 starts an
// hour, each run 6 to 9 minutes and each stop the restart time, as the controller is built to do;
// on a stand-in that reads high, or with hot-water turns cutting in, its runs shorten to 2 to 5
// minutes, still each after a full restart time. A unit that every break of a loose wire stops runs
// for seconds to a minute or two.
constexpr size_t MOST_STARTS = 6;
constexpr double STARTS_WITHIN = 2 * HOUR;
constexpr double SHORT_RUN = 2 * MINUTE;
// A compressor that stopped, whatever stopped it, waits its restart time (10 minutes at the factory)
// before it starts again, unless the installer set that time to 0: one that starts again within
// this time of its stop starts against the pressures its run left.
constexpr double RESTED_LEAST = MINUTE;
// The controller opens every output within this time of being switched off, losing its
// configuration or its completed start-up (the boards take the outputs from its next frames).
constexpr double OUTPUTS_OPEN_WITHIN = 10.0;
// A sensor's alert comes from a fault on the sensor when it is raised while the fault is on or
// within this time of its end (a flickering sensor's alert may come after its last break), or of
// the end of a board's outage that took its reading: the water of a unit whose pump stood may lie
// beyond the sensor's range until the pump has moved it a while.
constexpr double SENSOR_ALERT_AFTER = 2 * MINUTE;
constexpr double SILENCED_ALERT_AFTER = 30 * MINUTE;
// While additional heat may heat, the room does not stay this far under its setpoint this long,
// unless it is coming back (a house that a stop left cold warms at what the units give beyond its
// loss): a tenth of a kelvin warmer than two hours before, or, having lost no more than that tenth
// before it turned within the two hours, half of it warmer than an hour before (an ordinary charge
// after a draw takes a single unit's turns for up to two hours, and the room loses a few hundredths
// meanwhile; a room that lost more was let go by more than a charge), or, having lost no more than
// that tenth, given the flow it asks for: the controller raises the flow by the room's distance
// from its setpoint, and where the units give that flow between their hot-water turns (within
// half a kelvin, for ten minutes of the two hours) additional heat rightly stays out; on a frosty
// night a single unit then holds a room the day's faults left cold for hours before it gains.
// Heat withheld (additional heat or the controller stopped, the flow held low in alarm mode until
// the user acknowledges, the external source shut off from a circuit whose flow sensor is broken,
// the units charging a tank that a hot tap left running drains), or heat given at the plant's full
// (every heater in the units' flow at its rated power straight to the floor, not to the tank or a
// fixed-temperature plant's accumulator, each unit running, blocked or in alarm: on a frosty night
// the heaters alone fall short of the house's loss while a block stands), leaves the floor and the
// tank cold: once the heat comes back the units first charge the tank (for up to two hours where
// hot water is never broken off for heating), then the floor warms again, and the room goes on
// falling or stands for up to four and a half hours; those hours do not count. Additional heat
// stays out meanwhile, as the flow keeps rising past its start temperature. A tank that a hot tap
// ran cold through charges from cold water, and a single unit takes turns between it and the floor
// (half an hour of hot water, twenty minutes of heating): on a frosty night over five hours in
// which the unit never stops, so the heater that serves only a unit standing still never comes in,
// and the floor gets too little to keep the room. Any heavy draw that drains the tank does the
// same. Until the tank has its charge back, the units' heat counts as kept from the floor: a
// request that ends on a tank still cold (its sensor broken, the controller stopped or
// unconfigured) leaves the charge to come once it asks again. The units charge from about 50
// degrees at the tank's sensor to 54-58; ordinary draws leave it near where a charge starts.
constexpr double ROOM_TOO_COLD = 1.5;
constexpr size_t ROOM_COLD_STAYS = 120;
constexpr double FLOW_MET_WITHIN = 0.5;
constexpr size_t FLOW_MET_MINUTES = 10;
constexpr size_t FLOOR_WARMS = 270;
constexpr double TANK_DRAINED = 40.0;
constexpr double TANK_CHARGED = 45.0;
// The modulated plant's statistics count the heat of its heater in the unit's flow, from the stages
// switched: within half of it either way, past a kWh, less what the controller's stops may have
// taken back (a power cut loses what was counted since the last store, ten minutes at the most).
// The other plants count their heater boards only while the signal limitation stands, which the
// plant does not see.
constexpr double COUNTED_SHARE = 0.5;
constexpr double LEAST_COUNTED = 1.0;  // kWh
constexpr const char* HEATER_STAGE = "heater stage E73.E1";
constexpr int HEATER_STAGES = 3;
// This month's statistics begin at the month's change, whoever changed it: once a store has come
// (ten minutes and a sample of the controller running), E21's compressor seconds this month are no
// more than it ran since. A month the controller ran in for less than a store's ten minutes and
// then left for the month before (a date set and put back by a power-up) changed nothing stored.
constexpr double MONTH_ROLLED_WITHIN = 11 * MINUTE;
constexpr size_t STORE_MINUTES = 10;
constexpr double MONTH_SLACK = 11 * MINUTE;
// The room the controller regulates on is the room, within this, except within an hour of a fault
// on the room sensor (its reading attenuated back from a broken one).
constexpr double ROOM_READ_WITHIN = 1.5;
constexpr double ROOM_SENSOR_SETTLES = HOUR;
constexpr const char* ROOM_SENSOR = "E11.T5";
// A heater stage opens within this time once the heater's power signal asks for nothing: the
// stages follow the signal, and the end of the run that asked for them opens them.
constexpr double STAGE_OPENS_WITHIN = MINUTE;
// The faults a breach's lines name: those on at its first minute or cleared within this time.
constexpr double LEADING_FAULTS = 6 * HOUR;
// The heater energy the statistics count only grows, whatever the plant: the images keep it at each
// ten-minute store, so a stop of the controller (a power cut among them) takes back at most what was
// counted since the last store before it, and only in the minute it ends or the one after.
constexpr double COUNT_TAKEN_BACK_WITHIN = MINUTE;

// The minutes in which the units' heat is kept from the floor.
std::vector<bool> FloorHeatKept(const SoakTimeline& timeline, const LongRunReport& report);

struct SoakView {
    const SoakTimeline& timeline;
    const LongRunReport& report;
    const std::vector<bool> floor_heat_kept = FloorHeatKept(timeline, report);

    const std::vector<MinuteSample>& Minutes() const { return report.minutes; }
    static double Start(size_t minute) { return static_cast<double>(minute) * MINUTE; }
    static double End(size_t minute) { return Start(minute + 1); }
};

// A fault that drains the tank: a hot tap left running, or a draw that found the tank charged (the
// water at its sensor TANK_CHARGED warm) and left it under TANK_DRAINED. A tank already cold when
// the draw began was not drained by it.
bool DrainsTheTank(const SoakTimeline& timeline, const std::vector<MinuteSample>& minutes, const SoakFault& fault)
{
    if (fault.Stops(SoakStop::FloorHeat)) {
        return true;
    }
    const bool draw = std::ranges::any_of(timeline.scenario.draws, [&](const DrawStep& step) {
        return step.second == fault.start && step.kw > 0.0;
    });
    const size_t first = std::min(static_cast<size_t>(fault.start / MINUTE), minutes.size());
    const size_t last = std::min(static_cast<size_t>(fault.end / MINUTE) + 1, minutes.size());
    const bool found_charged = first > 0 && minutes[first - 1].tank >= TANK_CHARGED;
    return draw && found_charged &&
           std::any_of(minutes.begin() + static_cast<std::ptrdiff_t>(first),
                       minutes.begin() + static_cast<std::ptrdiff_t>(last),
                       [](const MinuteSample& sample) { return sample.tank < TANK_DRAINED; });
}

// A fault that stops `what` (the controller: switched off, unconfigured, a mains cut; additional
// heat) stood at some second from `from` to `to`.
bool StoppedBetween(const SoakTimeline& timeline, SoakStop what, double from, double to)
{
    return std::ranges::any_of(timeline.faults, [&](const SoakFault& fault) {
        return fault.Stops(what) && fault.start <= to && from <= fault.end;
    });
}

// The minutes in which the units' heat is kept from the floor: a fault that drains the tank while
// it runs, and after it until the tank has its charge back (no unit asks for hot water and the
// water at its sensor is TANK_CHARGED warm). A stop of the controller asks for nothing while the
// charge still goes on, on a tank warm enough to pass for charged.
std::vector<bool> FloorHeatKept(const SoakTimeline& timeline, const LongRunReport& report)
{
    const std::vector<MinuteSample>& minutes = report.minutes;
    std::vector<bool> kept(minutes.size(), false);
    const auto charged = [&](size_t minute) {
        const MinuteSample& sample = minutes[minute];
        return !sample.hot_water_asked && sample.tank >= TANK_CHARGED &&
               !StoppedBetween(timeline, SoakStop::Controller, SoakView::Start(minute), SoakView::End(minute));
    };
    for (const SoakFault& fault : timeline.faults) {
        if (!DrainsTheTank(timeline, minutes, fault)) {
            continue;
        }
        size_t minute = 0;
        for (; minute < kept.size() && SoakView::Start(minute) <= fault.end; ++minute) {
            kept[minute] = kept[minute] || SoakView::End(minute) >= fault.start;
        }
        for (; minute < kept.size() && !charged(minute); ++minute) {
            kept[minute] = true;
        }
    }
    return kept;
}

using Verdict = std::optional<std::string>;

struct SoakRule {
    const char* name;
    // What broke the rule in `minute`, or nothing when it holds.
    Verdict (*broken)(const SoakView& view, size_t minute);
};

// "E21 and E23" for the units' bits.
std::string Units(uint8_t bits)
{
    std::string units;
    for (int unit = 0; unit < 4; ++unit) {
        if ((bits >> unit) & 1u) {
            units += (units.empty() ? "E2" : " and E2") + std::to_string(unit + 1);
        }
    }
    return units;
}

// A value of the plant so far grown in the minute.
template <class Value>
double Growth(const SoakView& view, size_t minute, Value MinuteSample::*value)
{
    const double before = minute > 0 ? view.Minutes()[minute - 1].*value : 0.0;
    return view.Minutes()[minute].*value - before;
}

// The minute and the `count` - 1 before it all satisfy `holds`.
template <class Holds>
bool Stays(const SoakView& view, size_t minute, size_t count, Holds holds)
{
    if (minute + 1 < count) {
        return false;
    }
    const auto& minutes = view.Minutes();
    return std::all_of(minutes.begin() + static_cast<std::ptrdiff_t>(minute + 1 - count),
                       minutes.begin() + static_cast<std::ptrdiff_t>(minute + 1), holds);
}

// The controller was still taking in a change of the scenario at some moment of the `seconds` that
// ended at `ended`.
bool Settling(const SoakTimeline& timeline, double ended, double seconds)
{
    return std::any_of(timeline.events.begin(), timeline.events.end(), [&](const SoakEvent& event) {
        return event.second <= ended && event.second + event.seen_within >= ended - seconds;
    });
}

// A fault holding `holds` was on, or the sensor it broke held broken, at some moment from `from` to `to`.
bool HeldWithin(const SoakTimeline& timeline, const std::string& holds, double from, double to)
{
    return std::any_of(timeline.faults.begin(), timeline.faults.end(), [&](const SoakFault& fault) {
        return (fault.holds == holds || fault.Silences(holds)) && fault.start <= to && fault.BrokenUntil() >= from;
    });
}

// The seconds at which the controller starts its tasks again: its power-ups, and the start-ups
// and configurations made again. Each start counts every board of the plant present until the
// board's presence time-out has passed without a word from it.
std::vector<uint32_t> ControllerStarts(const SoakTimeline& timeline)
{
    std::vector<uint32_t> starts = SOAK_PowerUps(timeline.scenario);
    for (const SoakFault& fault : timeline.faults) {
        if (fault.Stops(SoakStop::Controller)) {
            starts.push_back(fault.end);
        }
    }
    return starts;
}

// The last second up to `to` at which the fault's board fell silent: its start, or on a loose
// connection the start of its latest interval.
double LastFallenSilent(const SoakFault& fault, double to)
{
    if (fault.silent_every == 0 || to <= fault.start) {
        return fault.start;
    }
    const auto intervals = static_cast<uint32_t>((std::min<double>(to, fault.end) - fault.start) / fault.silent_every);
    return fault.start + static_cast<double>(intervals) * fault.silent_every;
}

// The controller may still count a board without power present in the minute: within the presence
// time-out of the board falling silent, or of a start of the controller while the outage stood.
bool SilentBoardCountedPresent(const SoakTimeline& timeline, const SoakFault& fault, size_t minute)
{
    const auto counted_within = [&](double since) {
        return since <= SoakView::End(minute) && since + PRESENCE_TIME_OUT >= SoakView::Start(minute);
    };
    return counted_within(LastFallenSilent(fault, SoakView::End(minute)))
        || std::ranges::any_of(ControllerStarts(timeline), [&](uint32_t start) {
               return start >= fault.start && start <= fault.end && counted_within(start);
           });
}

// The fault stops every compressor in the minute: it has stood long enough and stands on, and the
// controller sees it (nothing that hides it has stood since as long before the minute as the
// block takes to stop the compressors).
bool Blocks(const SoakTimeline& timeline, const SoakFault& fault, size_t minute)
{
    const double from = SoakView::Start(minute);
    const double to = SoakView::End(minute);
    if (!fault.compressors_stopped_from || *fault.compressors_stopped_from > from || fault.end < to) {
        return false;
    }
    const double seen_since = from - (*fault.compressors_stopped_from - fault.start);
    return std::ranges::none_of(fault.hidden_by,
                                [&](const std::string& hides) { return HeldWithin(timeline, hides, seen_since, to); });
}

// A compressor ran in the minute while a fault that stops it in the way `stop` gives stood.
Verdict CompressorRanWhileStopped(const SoakView& view, size_t minute, SoakStop stop, const char* under)
{
    const uint8_t ran = view.Minutes()[minute].compressors_ran;
    for (const SoakFault& fault : view.timeline.faults) {
        if ((ran & fault.units) != 0 && fault.Stops(stop) && Blocks(view.timeline, fault, minute)
            && !(fault.SilencesABoard() && SilentBoardCountedPresent(view.timeline, fault, minute))) {
            return Units(ran & fault.units) + under + fault.what;
        }
    }
    return std::nullopt;
}

Verdict CompressorUnderBlock(const SoakView& view, size_t minute)
{
    return CompressorRanWhileStopped(view, minute, SoakStop::Compressors, " ran under the ");
}

Verdict CompressorUnderOwnAlarm(const SoakView& view, size_t minute)
{
    return CompressorRanWhileStopped(view, minute, SoakStop::OwnCompressor, " ran with its ");
}

// Each unit's starts within STARTS_WITHIN up to the minute's end, when they are too many and the
// runs among them that ended were short. A run that stopped as the controller stopped was ended by
// that, not by the unit cycling.
Verdict StartsTooOften(const SoakView& view, size_t minute)
{
    const auto& switches = view.report.compressor_switches;
    const double to = SoakView::End(minute);
    const auto from = std::ranges::lower_bound(switches, to - STARTS_WITHIN, {}, &CompressorSwitch::second);
    for (int unit = 0; unit < MOST_UNITS; ++unit) {
        size_t starts = 0;
        std::optional<double> started;
        Durations runs;
        uint32_t short_runs = 0;
        for (auto at = from; at != switches.end() && at->second <= to; ++at) {
            if (at->unit != unit) {
                continue;
            }
            if (at->running) {
                ++starts;
                started = at->second;
            } else if (started) {
                const bool stopped = StoppedBetween(view.timeline, SoakStop::Controller, at->second, at->second);
                runs.Add(at->second - *started);
                short_runs += at->second - *started < SHORT_RUN && !stopped ? 1 : 0;
            }
        }
        if (starts > MOST_STARTS && 2 * short_runs > runs.count) {
            return Format("E2%d started %zu times in %.0f h, %u of its %u runs under %.0f min, shortest %.0f s",
                          unit + 1, starts, STARTS_WITHIN / HOUR, short_runs, runs.count, SHORT_RUN / MINUTE,
                          runs.shortest);
        }
    }
    return std::nullopt;
}

Verdict RestartedUnrested(const SoakView& view, size_t minute)
{
    const std::optional<CompressorRest>& rest = view.Minutes()[minute].shortest_rest;
    if (!rest || rest->seconds >= RESTED_LEAST || view.timeline.settings.no_restart_time) {
        return std::nullopt;
    }
    return Format("E2%d's compressor started again %.0f s after it stopped", rest->unit + 1, rest->seconds);
}

Verdict OutputOnWhileStopped(const SoakView& view, size_t minute)
{
    const MinuteSample& sample = view.Minutes()[minute];
    return sample.output_on_stopped_for > OUTPUTS_OPEN_WITHIN
               ? Verdict(Format("%s on %.0f s after the controller stopped", sample.outputs_on_stopped.c_str(),
                                sample.output_on_stopped_for))
               : std::nullopt;
}

// The minute's shortest closing, when it was short and the controller was not taking in a change.
std::optional<RelayClosing> UnsettledShortClosing(const SoakView& view, size_t minute)
{
    const std::optional<RelayClosing>& closing = view.Minutes()[minute].shortest_closing;
    if (!closing || closing->seconds >= SHORTEST_CLOSING
        || Settling(view.timeline, closing->opened, closing->seconds)) {
        return std::nullopt;
    }
    return closing;
}

// The minute's event that `unsettled` finds (a short closing, a pulse) and the same output's earlier
// one within the hour: a single one comes of two rules meeting in one turn.
template <class Event, class Same>
std::optional<std::pair<Event, Event>> Recurring(const SoakView& view, size_t minute,
                                                 std::optional<Event> (*unsettled)(const SoakView&, size_t),
                                                 Same same)
{
    const std::optional<Event> event = unsettled(view, minute);
    if (!event) {
        return std::nullopt;
    }
    for (size_t before = minute > CHATTER_WITHIN ? minute - CHATTER_WITHIN : 0; before < minute; ++before) {
        const std::optional<Event> earlier = unsettled(view, before);
        if (earlier && same(*earlier, *event)) {
            return std::pair{*event, *earlier};
        }
    }
    return std::nullopt;
}

Verdict ShortClosing(const SoakView& view, size_t minute)
{
    const auto closings = Recurring(view, minute, UnsettledShortClosing,
                                    [](const RelayClosing& a, const RelayClosing& b) { return a.relay == b.relay; });
    if (!closings) {
        return std::nullopt;
    }
    const auto& [closing, earlier] = *closings;
    return Format("%s closed for %.0f s, and for %.0f s at %s", RelayName(closing.relay), closing.seconds,
                  earlier.seconds, SOAK_Clock(earlier.opened).c_str());
}

// The minute's shortest pulse, unless the controller was taking in a change of the scenario (the
// diverting valves pulse as a plant made again starts).
std::optional<OutputPulse> UnsettledPulse(const SoakView& view, size_t minute)
{
    const std::optional<OutputPulse>& pulse = view.Minutes()[minute].shortest_pulse;
    if (!pulse || Settling(view.timeline, pulse->back, pulse->seconds)) {
        return std::nullopt;
    }
    return pulse;
}

Verdict OutputPulses(const SoakView& view, size_t minute)
{
    const auto pulses = Recurring(view, minute, UnsettledPulse, [](const OutputPulse& a, const OutputPulse& b) {
        return std::string_view(a.output) == b.output;
    });
    if (!pulses) {
        return std::nullopt;
    }
    const auto& [pulse, earlier] = *pulses;
    return Format("%s switched back after %.2f s, and after %.2f s at %s", pulse.output, pulse.seconds,
                  earlier.seconds, SOAK_Clock(earlier.back).c_str());
}

Verdict ValveBothWays(const SoakView& view, size_t minute)
{
    const double passes = Growth(view, minute, &MinuteSample::valve_both_ways);
    return passes > 0 ? Verdict(Format("driven open and closed at once for %.0f passes", passes)) : std::nullopt;
}

// A board without power that runs a unit's pump stops it without the controller knowing at once:
// it keeps the unit's heater and compressor off once it counts the board absent. Two such boards
// falling silent in one minute give their units that time each.
double MayRunWithoutFlow(const SoakView& view, size_t minute)
{
    double seconds = RUN_ON_WITHOUT_FLOW;
    for (const SoakFault& fault : view.timeline.faults) {
        const bool stops_a_pump = std::ranges::any_of(fault.out_of_reach, [](const std::string& output) {
            return output.ends_with(PUMP);
        });
        if (stops_a_pump && SilentBoardCountedPresent(view.timeline, fault, minute)) {
            seconds += PRESENCE_TIME_OUT;
        }
    }
    return seconds;
}

// `what` on for longer in the minute than it may run with its unit's pump stopped.
Verdict RunsWithoutFlow(const SoakView& view, size_t minute, double MinuteSample::*seconds_so_far, const char* what)
{
    // The allowance for a silent board is looked for only beyond the pass every minute may have.
    const double seconds = Growth(view, minute, seconds_so_far);
    return seconds > RUN_ON_WITHOUT_FLOW && seconds > MayRunWithoutFlow(view, minute)
               ? Verdict(Format("%s on for %.0f s with the unit's pump stopped", what, seconds))
               : std::nullopt;
}

Verdict HeaterWithoutFlow(const SoakView& view, size_t minute)
{
    return RunsWithoutFlow(view, minute, &MinuteSample::heater_without_flow, "a heater in a unit's flow");
}

Verdict CompressorWithoutFlow(const SoakView& view, size_t minute)
{
    return RunsWithoutFlow(view, minute, &MinuteSample::compressor_without_flow, "a compressor");
}

// The water sampled by `hottest` reached `limit` in the minute.
Verdict WaterReaches(const SoakView& view, size_t minute, double MinuteSample::*hottest, double limit,
                     const char* water)
{
    const double now = view.Minutes()[minute].*hottest;
    const bool before = minute > 0 && view.Minutes()[minute - 1].*hottest >= limit;
    return now >= limit && !before ? Verdict(Format("%s at %.1f degrees", water, now)) : std::nullopt;
}

// A heater's overheat thermostat is its last guard: a controller that lets the water reach it
// heated water it could not measure or move.
Verdict UnitWaterAtThermostat(const SoakView& view, size_t minute)
{
    return WaterReaches(view, minute, &MinuteSample::hottest_unit_water, plant::HEATER_CUT_OUT, "a unit's water");
}

Verdict TankWaterBoils(const SoakView& view, size_t minute)
{
    return WaterReaches(view, minute, &MinuteSample::hottest_tank_water, BOILING, "the tank's water");
}

Verdict HeatWithoutOutput(const SoakView& view, size_t minute)
{
    const double kwh = Growth(view, minute, &MinuteSample::heat_without_output);
    return kwh > ROUNDING ? Verdict(Format("%.3f kWh with no output that heats on", kwh)) : std::nullopt;
}

Verdict LedgerOff(const SoakView& view, size_t minute)
{
    const DeliveredEnergy& energy = view.Minutes()[minute].energy;
    const double given = energy.compressors + energy.additional;
    const double taken = energy.drawn + energy.lost;
    if (std::abs(energy.Unbalanced()) <= BALANCE_SHARE * std::max({given, taken, LEAST_LEDGER})) {
        return std::nullopt;
    }
    return Format("given %.2f kWh, drawn %.2f, lost %.2f, stored %.2f", given, energy.drawn, energy.lost,
                  energy.stored);
}

// A reading that has stood more than `margin` above its limit for `count` minutes, told by `text`
// (the reading, the limit and the minutes).
Verdict StaysAbove(const SoakView& view, size_t minute, double MinuteSample::*reading, double MinuteSample::*limit,
                   double margin, size_t count, const char* text)
{
    const bool stays = Stays(view, minute, count, [&](const MinuteSample& sample) {
        return sample.*reading > sample.*limit + margin;
    });
    const MinuteSample& sample = view.Minutes()[minute];
    return stays ? Verdict(Format(text, sample.*reading, sample.*limit, count)) : std::nullopt;
}

// A fault on a board took `output` out of the controller's reach at some moment of the minute.
bool OutOfReach(const SoakView& view, const std::string& output, size_t minute)
{
    return std::ranges::any_of(view.timeline.faults, [&](const SoakFault& fault) {
        return fault.TakesOutOfReach(output) && fault.start <= SoakView::End(minute) &&
               fault.end >= SoakView::Start(minute);
    });
}

// While a board without power holds the valve's relays the valve stands where it was, whatever
// the controller counts.
Verdict ValveCountOff(const SoakView& view, size_t minute)
{
    if (minute + 1 < COUNT_OFF_STAYS) {
        return std::nullopt;
    }
    for (size_t before = minute + 1 - COUNT_OFF_STAYS; before <= minute; ++before) {
        if (OutOfReach(view, VALVE_OPEN_RELAY, before)) {
            return std::nullopt;
        }
    }
    const bool stays = Stays(view, minute, COUNT_OFF_STAYS, [](const MinuteSample& sample) {
        return sample.valve_counted && std::abs(*sample.valve_counted - sample.valve) > COUNT_OFF;
    });
    const MinuteSample& sample = view.Minutes()[minute];
    return stays ? Verdict(Format("counted %.0f %% open with the valve %.0f %% open for %zu min",
                                  *sample.valve_counted * 100, sample.valve * 100, COUNT_OFF_STAYS))
                 : std::nullopt;
}

Verdict FlowAboveCurveMax(const SoakView& view, size_t minute)
{
    return StaysAbove(view, minute, &MinuteSample::flow, &MinuteSample::curve_max, FAR_ABOVE_CURVE, FLOW_STAYS,
                      "flow %.1f against the curve's highest %.1f for %zu min");
}

std::string AlertText(const LongRunReport& report, uint16_t alert)
{
    const auto raised = std::find_if(report.controller.alerts.begin(), report.controller.alerts.end(),
                                     [alert](const RaisedAlert& raised) { return raised.alert == alert; });
    return raised != report.controller.alerts.end() ? raised->text : "";
}

struct MeasuredAlert {
    ConfigurationSet configurations;
    uint16_t alert;
    bool (*measured)(const MinuteSample& sample);
};

const MeasuredAlert MEASURED_ALERTS[] = {
    {CONFIGURATIONS_EXTERNAL, aID_ADDITIONAL_HIGH_T8,
     [](const MinuteSample& sample) { return sample.flow > sample.flow_limited_from - HIGHEST_FLOW_HOLD; }},
};

// The alert stands in the minute, and not on what the plant measures.
bool StandsUnmeasured(int configuration, uint16_t alert, const MinuteSample& sample)
{
    if (std::ranges::find(sample.active_alerts, alert) == sample.active_alerts.end()) {
        return false;
    }
    return std::ranges::none_of(MEASURED_ALERTS, [&](const MeasuredAlert& measured) {
        return measured.alert == alert && CONFIGURATION_IsIn(measured.configurations, static_cast<uint8_t>(configuration)) &&
               measured.measured(sample);
    });
}

// The alerts a soak's setting raises by itself, the plant reaching what the setting limits: a
// hot-gas stop within the units' hot-water hot gas stops their hot water again and again, and
// their heating where a high flow takes the hot gas up to it, until the outdoor air has risen; a
// low-condenser limit above a water the faults left cold holds a unit that trips on it again and
// again, with its alert, for an hour after its last trip while additional heat warms the water.
struct AlertOfSetting {
    bool SoakSettings::*chosen;
    uint16_t alert;
};

constexpr AlertOfSetting ALERTS_OF_SETTINGS[] = {
    {&SoakSettings::hot_gas_stop_in_reach, aID_HOT_WATER_STOP_WORKING_AREA},
    {&SoakSettings::hot_gas_stop_in_reach, aID_HEAT_PUMP_STOP_WORKING_AREA},
    {&SoakSettings::freeze_guard_in_reach, aID_HEAT_PUMP_ANTI_FREEZE},
    {&SoakSettings::condenser_limit_in_reach, aID_LOW_CONDENSER_E21},
    {&SoakSettings::condenser_limit_in_reach, aID_LOW_CONDENSER_E22},
    {&SoakSettings::condenser_limit_in_reach, aID_LOW_CONDENSER_E23},
    {&SoakSettings::condenser_limit_in_reach, aID_LOW_CONDENSER_E24},
};

bool RaisedBySetting(const SoakSettings& settings, uint16_t alert)
{
    return std::ranges::any_of(ALERTS_OF_SETTINGS, [&](const AlertOfSetting& raised) {
        return settings.*raised.chosen && raised.alert == alert;
    });
}

Verdict LatchedAlert(const SoakView& view, size_t minute)
{
    if (SoakView::Start(minute) < view.timeline.acknowledged + static_cast<double>(ALERT_STAYS) * MINUTE) {
        return std::nullopt;
    }
    const int configuration = view.timeline.configuration;
    for (uint16_t alert : view.Minutes()[minute].active_alerts) {
        const bool stays = Stays(view, minute, ALERT_STAYS, [&](const MinuteSample& sample) {
            return StandsUnmeasured(configuration, alert, sample);
        });
        if (stays && LONGRUN_ExpectedAlertReason(view.timeline.configuration, alert) == nullptr
            && !RaisedBySetting(view.timeline.settings, alert)) {
            return Format("alert %u (%s) active for %zu min", alert, AlertText(view.report, alert).c_str(),
                          ALERT_STAYS);
        }
    }
    return std::nullopt;
}

// The alerts raised in the minute.
std::span<const RaisedAlert> RaisedIn(const SoakView& view, size_t minute)
{
    const std::vector<RaisedAlert>& alerts = view.report.controller.alerts;
    const auto from = std::ranges::lower_bound(alerts, SoakView::Start(minute), {}, &RaisedAlert::second);
    const auto to = std::ranges::lower_bound(alerts, SoakView::End(minute), {}, &RaisedAlert::second);
    return {from, to};
}

// An alert's text names a sensor as "E21.T8", or for the common sensors "T2" (E10.T2), "T3" (E41.T3
// and E42.T3) and "E11.TT.T5" (E11.T5).
bool NamesSensor(std::string_view named, std::string_view sensor)
{
    constexpr std::string_view ROOM_UNIT = "TT.";
    const size_t dot = sensor.find('.');
    if (named == sensor || (named.find('.') == std::string_view::npos && sensor.substr(dot + 1) == named)) {
        return true;
    }
    const size_t room_unit = named.find(ROOM_UNIT);
    return room_unit != std::string_view::npos &&
           std::string(named.substr(0, room_unit)) + std::string(named.substr(room_unit + ROOM_UNIT.size())) ==
               sensor;
}

// The words of an alert's text that name a sensor, and whether the alert is the sensor's own (its
// failure or short circuit).
struct AlertSensors {
    std::vector<std::string> named;
    bool own = false;
};

AlertSensors SensorsOf(const std::string& text)
{
    static const std::string OWN[] = {"Failure on sensor ", "Short circuit on sensor "};
    AlertSensors sensors;
    for (const std::string& own : OWN) {
        if (text.starts_with(own)) {
            const std::string rest = text.substr(own.size());
            sensors.named.push_back(rest.substr(0, rest.find(' ')));
            sensors.own = true;
            return sensors;
        }
    }
    size_t word = 0;
    while (word < text.size()) {
        const size_t space = std::min(text.find(' ', word), text.size());
        const std::string token = text.substr(word, space - word);
        if (token.size() > 2 && token[0] == 'E' && token.find(".T") != std::string::npos) {
            sensors.named.push_back(token);
        }
        word = space + 1;
    }
    return sensors;
}

// A fault on `sensor` was on at `second`, or had cleared at most `after` before; with `silenced`,
// also a board without power that alone gives the sensor's reading (the controller has the reading
// the board sent before, or a power-up's preset, and the water the sensor reads may stand beyond
// its range meanwhile). The sensor is not broken then, whatever its wire does: an alert that
// judges it judges that reading.
bool SensorFaulted(const SoakTimeline& timeline, const std::string& named, double second, double after,
                   bool silenced)
{
    const auto names = [&](const std::string& sensor) { return NamesSensor(named, sensor); };
    const auto silencing = [&](const SoakFault& fault, double until) {
        return std::ranges::any_of(fault.silenced, names) && fault.start <= second && until >= second;
    };
    const bool board_silent = std::ranges::any_of(
        timeline.faults, [&](const SoakFault& fault) { return silencing(fault, fault.end); });
    return std::ranges::any_of(timeline.faults, [&](const SoakFault& fault) {
        if (names(fault.holds)) {
            return (silenced || !board_silent) && fault.start <= second && fault.end + after >= second;
        }
        return silenced && silencing(fault, fault.end + SILENCED_ALERT_AFTER);
    });
}

// A sensor's own alert raised in the minute with no fault on the sensor (`own`; it may come a while
// after the fault's last break), or an alert that judges a sensor's temperature raised while the
// sensor is broken, on its stand-in (not `own`; once the fault has cleared it judges the sensor's
// own reading).
Verdict SensorAlert(const SoakView& view, size_t minute, bool own, bool faulted, const char* text)
{
    const double after = own ? SENSOR_ALERT_AFTER : 0.0;
    for (const RaisedAlert& raised : RaisedIn(view, minute)) {
        const AlertSensors sensors = SensorsOf(raised.text);
        for (const std::string& named : sensors.named) {
            if (sensors.own == own && SensorFaulted(view.timeline, named, raised.second, after, own) == faulted) {
                return Format(text, raised.alert, raised.text.c_str(), SOAK_Clock(raised.second).c_str());
            }
        }
    }
    return std::nullopt;
}

Verdict SensorAlertWithoutFault(const SoakView& view, size_t minute)
{
    return SensorAlert(view, minute, true, false, "alert %u (%s) raised at %s with no fault on the sensor");
}

Verdict AlertOnStandIn(const SoakView& view, size_t minute)
{
    return SensorAlert(view, minute, false, true, "alert %u (%s) raised at %s while the sensor it judges was broken");
}

// The units whose compressors a fault stopped in the minute.
uint8_t UnitsStoppedByFaults(const SoakView& view, size_t minute)
{
    uint8_t units = 0;
    for (const SoakFault& fault : view.timeline.faults) {
        const bool stops = fault.Stops(SoakStop::Compressors) || fault.Stops(SoakStop::OwnCompressor);
        units |= stops && Blocks(view.timeline, fault, minute) ? fault.units : 0;
    }
    return units;
}

// Every heater in the units' flow gave its rated power straight to the floor the whole minute (to
// a second), and each unit that did not run stood in alarm or under a fault that stops its
// compressor.
bool PlantGaveItsAll(const SoakView& view, size_t minute)
{
    if (Growth(view, minute, &MinuteSample::flow_heaters_at_full) < MINUTE - 1.0) {
        return false;
    }
    const MinuteSample& sample = view.Minutes()[minute];
    const auto every_unit = static_cast<uint8_t>((1u << view.report.plant.units.size()) - 1);
    const auto accounted =
        static_cast<uint8_t>(sample.compressors_ran | sample.units_in_alarm | UnitsStoppedByFaults(view, minute));
    return (accounted & every_unit) == every_unit;
}

// The user has not blocked additional heat, no fault that stops it or the controller stood at any
// moment of the minute, nor were the units' heat kept from the floor or heat withheld by the
// controller, nor did the plant give all it has.
bool MayHeat(const SoakView& view, size_t minute)
{
    return !view.timeline.settings.additional_heat_blocked && !view.Minutes()[minute].heat_withheld &&
           !view.floor_heat_kept[minute] &&
           !StoppedBetween(view.timeline, SoakStop::AdditionalHeat, SoakView::Start(minute), SoakView::End(minute)) &&
           !PlantGaveItsAll(view, minute);
}

// The cold room from minute `from` to `to` is not let go: a tenth warmer than at `from`, or, having
// lost no more than that tenth since, either turned and half a tenth warmer than an hour before, or
// given the flow it asks for for a while.
bool ColdRoomKept(const SoakView& view, size_t from, size_t to)
{
    const auto room = [&](size_t at) { return view.Minutes()[at].room; };
    const auto window = std::span(view.Minutes()).subspan(from, to + 1 - from);
    const double lowest = std::ranges::min(window, {}, &MinuteSample::room).room;
    const ComingBack& shorter = COMING_BACK_OVER[1];
    const bool turned = room(to) - room(to - shorter.minutes) >= shorter.by;
    const auto flow_met = std::ranges::count_if(
        window, [](const MinuteSample& sample) { return sample.flow >= sample.flow_setpoint - FLOW_MET_WITHIN; });
    const bool held = room(from) - lowest <= COMING_BACK;
    return room(to) - room(from) >= COMING_BACK ||
           (held && (turned || static_cast<size_t>(flow_met) >= FLOW_MET_MINUTES));
}

// With the user's heating season off the room is what the freeze guard leaves of it, not its
// setpoint's.
bool RoomHeatedToItsSetpoint(const SoakView& view) { return !view.timeline.settings.freeze_guard_in_reach; }

Verdict RoomTooCold(const SoakView& view, size_t minute)
{
    if (!RoomHeatedToItsSetpoint(view) || minute + 1 < ROOM_COLD_STAYS) {
        return std::nullopt;
    }
    const size_t cold_from = minute + 1 - ROOM_COLD_STAYS;
    for (size_t before = cold_from > FLOOR_WARMS ? cold_from - FLOOR_WARMS : 0; before <= minute; ++before) {
        const MinuteSample& sample = view.Minutes()[before];
        const bool cold = before < cold_from || sample.room < sample.room_setpoint - ROOM_TOO_COLD;
        if (!cold || !MayHeat(view, before)) {
            return std::nullopt;
        }
    }
    if (ColdRoomKept(view, cold_from, minute)) {
        return std::nullopt;
    }
    const MinuteSample& sample = view.Minutes()[minute];
    const MinuteSample& first = view.Minutes()[cold_from];
    return Format("room %.1f against its setpoint %.1f for %zu min while additional heat could heat, %.1f at the "
                  "start",
                  sample.room, sample.room_setpoint, ROOM_COLD_STAYS, first.room);
}

// The heat the heater's stages could have given while a board without power held them, up to the
// minute's end: the controller counts the stages it switched, which gave nothing then.
double StagesOutOfReach(const SoakView& view, size_t minute)
{
    double seconds = 0.0;
    for (const SoakFault& fault : view.timeline.faults) {
        if (fault.TakesOutOfReach(HEATER_STAGE)) {
            seconds += std::max(0.0, std::min<double>(fault.end, SoakView::End(minute)) - fault.start);
        }
    }
    return seconds * plant::HEATER_STAGE_POWER * HEATER_STAGES / HOUR;
}

// The heat the heaters in the units' flow gave from `from` to `to`, by the ends of the minutes
// around them.
double HeaterHeatBetween(const SoakView& view, double from, double to)
{
    const auto& minutes = view.Minutes();
    const auto by_end_of = [&](double second) {
        const auto minute = static_cast<size_t>(std::max(0.0, second) / MINUTE);
        return minutes[std::min(minute, minutes.size() - 1)].flow_heaters;
    };
    return by_end_of(to) - (from < MINUTE ? 0.0 : by_end_of(from - MINUTE));
}

// The heater heat that the controller's stops up to the minute may have taken back from the count:
// what the heaters gave from a store's interval before each stop until it ended.
double HeaterHeatStopsMayTakeBack(const SoakView& view, size_t minute)
{
    constexpr double STORE_INTERVAL = static_cast<double>(STORE_MINUTES + 1) * MINUTE;
    const double end = SoakView::End(minute);
    double taken = 0.0;
    for (const SoakFault& fault : view.timeline.faults) {
        if (fault.Stops(SoakStop::Controller) && fault.start <= end) {
            taken += HeaterHeatBetween(view, fault.start - STORE_INTERVAL, std::min<double>(fault.end, end));
        }
    }
    return taken;
}

Verdict HeaterHeatCounted(const SoakView& view, size_t minute)
{
    if (!CONFIGURATION_IsIn(CONFIGURATIONS_MODULATED, static_cast<uint8_t>(view.timeline.configuration))) {
        return std::nullopt;
    }
    const MinuteSample& sample = view.Minutes()[minute];
    const double given = sample.flow_heaters;
    const double counted = sample.electric_counted;
    const double kept = given - HeaterHeatStopsMayTakeBack(view, minute);
    const bool within = counted >= kept * (1 - COUNTED_SHARE) - LEAST_COUNTED &&
                        counted <= given * (1 + COUNTED_SHARE) + LEAST_COUNTED + StagesOutOfReach(view, minute);
    return within ? std::nullopt
                  : Verdict(Format("the heaters gave %.1f kWh, the statistics count %.1f kWh", given, counted));
}

// E21's compressor seconds from `from` to `to`, as the controller switched it.
double E21RanBetween(const SoakView& view, double from, double to)
{
    double ran = 0.0;
    std::optional<double> since;
    for (const CompressorSwitch& change : view.report.compressor_switches) {
        if (change.unit != 0 || change.second > to) {
            continue;
        }
        if (change.running) {
            since = std::max(change.second, from);
        } else if (since) {
            ran += std::max(0.0, change.second - *since);
            since.reset();
        }
    }
    return ran + (since ? std::max(0.0, to - *since) : 0.0);
}

// The first minute of the same month as `minute` shown since before `minute`.
size_t SameMonthFrom(const std::vector<MinuteSample>& minutes, size_t minute)
{
    size_t from = minute;
    while (from > 0 && minutes[from - 1].month == minutes[minute].month) {
        --from;
    }
    return from;
}

// The second the month shown in `minute` began to show: a clock setting within the minute, else
// the minute's start.
double MonthShownFrom(const SoakView& view, size_t minute)
{
    double from = SoakView::Start(minute);
    for (const ClockStep& step : view.timeline.scenario.clock_steps) {
        if (step.second >= SoakView::Start(minute) && step.second < SoakView::End(minute)) {
            from = step.second;
        }
    }
    return from;
}

// The seconds from `from` to `to` in which the controller ran: not switched off, unconfigured or
// not set up. Stops that overlap count once.
double SecondsRun(const SoakView& view, double from, double to)
{
    std::vector<std::pair<double, double>> stops;
    for (const SoakFault& fault : view.timeline.faults) {
        if (fault.Stops(SoakStop::Controller) && fault.start < to && fault.end > from) {
            stops.emplace_back(std::max<double>(fault.start, from), std::min<double>(fault.end, to));
        }
    }
    std::ranges::sort(stops);
    double run = 0.0;
    double reached = from;
    for (const auto& [start, end] : stops) {
        run += std::max(0.0, start - reached);
        reached = std::max(reached, end);
    }
    return run + std::max(0.0, to - reached);
}

// The minute the month of `minute` began, past stays in other months in which the controller ran
// too short a time for a store, one after another too (the clock set into a month and on into the
// next before a store, and a power cut giving the PC's month back).
size_t MonthChangedAt(const SoakView& view, size_t minute)
{
    const auto& minutes = view.Minutes();
    size_t changed = SameMonthFrom(minutes, minute);
    size_t looked_past = changed;
    while (looked_past > 0) {
        const size_t stay = SameMonthFrom(minutes, looked_past - 1);
        if (minutes[stay].month == minutes[minute].month) {
            changed = looked_past = stay;
            continue;
        }
        const double ran = SecondsRun(view, MonthShownFrom(view, stay), MonthShownFrom(view, looked_past));
        if (stay == 0 || ran >= static_cast<double>(STORE_MINUTES) * MINUTE) {
            break;
        }
        looked_past = stay;
    }
    return changed;
}

// When the controller has run long enough after `since` for a store to have come: no store comes
// while it stands stopped (switched off, unconfigured or not set up), and the wait begins again
// when it runs again. A clock setting may skip the store the last one led to, so the wait begins
// again at each.
double StoreDueBy(const SoakView& view, double since)
{
    double runs_from = since;
    const auto wait_again_from = [&](double start, double end) {
        if (start < runs_from + MONTH_ROLLED_WITHIN && end > runs_from) {
            runs_from = end;
            return true;
        }
        return false;
    };
    for (bool moved = true; moved;) {
        moved = false;
        for (const SoakFault& fault : view.timeline.faults) {
            moved = (fault.Stops(SoakStop::Controller) && wait_again_from(fault.start, fault.end)) || moved;
        }
        for (const ClockStep& step : view.timeline.scenario.clock_steps) {
            moved = wait_again_from(step.second, step.second) || moved;
        }
    }
    return runs_from + MONTH_ROLLED_WITHIN;
}

// A store rolls the month when the month it sees is not the one the store before it saw. One that
// came in another month's short stay (the clock rolled over into it and was set back again) saw the
// month the count already belonged to: the count follows the month from a store within its latest
// stay, which begins no earlier than the change.
Verdict MonthCountedFromItsChange(const SoakView& view, size_t minute)
{
    const auto& minutes = view.Minutes();
    const size_t changed = MonthChangedAt(view, minute);
    const double since = SoakView::Start(changed);
    const double latest_stay = MonthShownFrom(view, SameMonthFrom(minutes, minute));
    if (changed == 0 || SoakView::End(minute) < StoreDueBy(view, latest_stay)) {
        return std::nullopt;
    }
    const double counted = minutes[minute].e21_seconds_this_month;
    const double ran = E21RanBetween(view, since, SoakView::End(minute));
    return counted <= ran + MONTH_SLACK
               ? std::nullopt
               : Verdict(Format("E21's compressor %.0f s this month, since the month changed at %s it ran %.0f s",
                                counted, SOAK_Clock(since).c_str(), ran));
}

Verdict RoomReadWrong(const SoakView& view, size_t minute)
{
    const MinuteSample& sample = view.Minutes()[minute];
    if (!sample.room_regulated_on || std::abs(*sample.room_regulated_on - sample.room) <= ROOM_READ_WITHIN ||
        HeldWithin(view.timeline, ROOM_SENSOR, SoakView::Start(minute) - ROOM_SENSOR_SETTLES, SoakView::End(minute))) {
        return std::nullopt;
    }
    return Format("the controller regulates on a room of %.1f, the room is %.1f", *sample.room_regulated_on,
                  sample.room);
}

Verdict RoomTooWarm(const SoakView& view, size_t minute)
{
    return StaysAbove(view, minute, &MinuteSample::room, &MinuteSample::room_setpoint, ROOM_TOO_WARM, ROOM_STAYS,
                      "room %.1f against its setpoint %.1f for %zu min");
}

// The units' heat was kept from the floor within FLOOR_WARMS up to the minute: the floor is still
// warming again after a drained tank's charge.
bool FloorStillWarming(const SoakView& view, size_t minute)
{
    const auto kept = view.floor_heat_kept.begin();
    const auto from = kept + static_cast<std::ptrdiff_t>(minute > FLOOR_WARMS ? minute - FLOOR_WARMS : 0);
    const auto to = kept + static_cast<std::ptrdiff_t>(minute + 1);
    return std::find(from, to, true) != to;
}

Verdict RoomNotBack(const SoakView& view, size_t minute)
{
    const MinuteSample& sample = view.Minutes()[minute];
    const bool due = RoomHeatedToItsSetpoint(view) &&
                     SoakView::Start(minute) >= view.timeline.acknowledged + SOAK_RECOVERY_SECONDS &&
                     !FloorStillWarming(view, minute);
    const double off = std::abs(sample.room - sample.room_setpoint);
    if (!due || off <= ROOM_BACK) {
        return std::nullopt;
    }
    const auto before = [&](const ComingBack& over) -> const MinuteSample& {
        return view.Minutes()[minute - over.minutes];
    };
    const bool coming_back = std::ranges::any_of(COMING_BACK_OVER, [&](const ComingBack& over) {
        return std::abs(before(over).room - before(over).room_setpoint) - off >= over.by;
    });
    const ComingBack& longer = COMING_BACK_OVER[0];
    const ComingBack& shorter = COMING_BACK_OVER[1];
    return coming_back ? std::nullopt
                       : Verdict(Format("room %.1f against its setpoint %.1f, %zu min before %.1f, %zu min before %.1f",
                                        sample.room, sample.room_setpoint, longer.minutes, before(longer).room,
                                        shorter.minutes, before(shorter).room));
}

// The last stop of the controller that began by the minute's end and ended at most
// COUNT_TAKEN_BACK_WITHIN before its start.
const SoakFault* StopEndingAround(const SoakView& view, size_t minute)
{
    const SoakFault* last = nullptr;
    for (const SoakFault& fault : view.timeline.faults) {
        if (fault.Stops(SoakStop::Controller) && fault.start <= SoakView::End(minute) &&
            fault.end + COUNT_TAKEN_BACK_WITHIN >= SoakView::Start(minute)) {
            last = &fault;
        }
    }
    return last;
}

// Some stop of the controller in the timeline satisfies `holds`.
template <class Holds>
bool AnyStop(const SoakView& view, Holds holds)
{
    return std::ranges::any_of(view.timeline.faults, [&](const SoakFault& fault) {
        return fault.Stops(SoakStop::Controller) && holds(fault);
    });
}

// The controller stopped from `from` on, before `until`.
bool StopsBetween(const SoakView& view, double from, double until)
{
    return AnyStop(view, [&](const SoakFault& stop) { return stop.start >= from && stop.start < until; });
}

// The last minute that ended with the controller running, from whose end a store was due before
// `stopped`, if any. A count an earlier stop took back was never stored, whenever the store came.
std::optional<size_t> LastStoredBefore(const SoakView& view, double stopped)
{
    for (size_t minute = static_cast<size_t>(stopped / MINUTE); minute-- > 0;) {
        if (StopsBetween(view, SoakView::End(minute), stopped)) {
            return std::nullopt;
        }
        const double end = SoakView::End(minute);
        if (!StoppedBetween(view.timeline, SoakStop::Controller, end, end) && StoreDueBy(view, end) <= stopped) {
            return minute;
        }
    }
    return std::nullopt;
}

Verdict HeaterCountFell(const SoakView& view, size_t minute)
{
    const auto& minutes = view.Minutes();
    const double counted = minutes[minute].electric_counted;
    if (minute == 0 || counted >= minutes[minute - 1].electric_counted - ROUNDING) {
        return std::nullopt;
    }
    const SoakFault* stop = StopEndingAround(view, minute);
    if (stop == nullptr) {
        return Format("the heater energy counted fell from %.3f to %.3f kWh with the controller running",
                      minutes[minute - 1].electric_counted, counted);
    }
    const std::optional<size_t> stored = LastStoredBefore(view, stop->start);
    if (!stored || counted >= minutes[*stored].electric_counted - ROUNDING) {
        return std::nullopt;
    }
    return Format("the heater energy counted fell to %.3f kWh after the stop at %s; %.3f kWh were counted by %s, a "
                  "store before it",
                  counted, SOAK_Clock(stop->start).c_str(), minutes[*stored].electric_counted,
                  SOAK_Clock(SoakView::End(*stored)).c_str());
}

// The user's holiday is over on its stop date by the controller's clock, not before: a clock the
// user or a power-up sets back leaves it armed. Making the configuration or the start-up again
// clears it, and the user sets it again. (The soak's clock stays within its year.)
Verdict HolidayEndedEarly(const SoakView& view, size_t minute)
{
    const auto& minutes = view.Minutes();
    if (!view.timeline.settings.away_on_holiday || minute == 0 || !minutes[minute - 1].holiday_armed ||
        minutes[minute].holiday_armed) {
        return std::nullopt;
    }
    const MinuteSample& sample = minutes[minute];
    const bool over = sample.month > SOAK_HOLIDAY_MONTH ||
                      (sample.month == SOAK_HOLIDAY_MONTH && sample.day >= SOAK_HOLIDAY_STOP_DAY);
    const bool cleared_by_a_stop =
        StoppedBetween(view.timeline, SoakStop::Controller, SoakView::Start(minute - 1), SoakView::End(minute));
    if (over || cleared_by_a_stop) {
        return std::nullopt;
    }
    return Format("the holiday ended with the controller's date at %u/%u, its stop date %u/%u", sample.day,
                  sample.month, SOAK_HOLIDAY_STOP_DAY, SOAK_HOLIDAY_MONTH);
}

Verdict HeaterStageUnasked(const SoakView& view, size_t minute)
{
    const double seconds = view.Minutes()[minute].stage_unasked_for;
    return seconds > STAGE_OPENS_WITHIN
               ? Verdict(Format("a heater stage closed for %.0f s with the heater's signal at 0", seconds))
               : std::nullopt;
}

// The controller counts every unit of the plant while their boards are on the bus: a unit counted
// absent stops. It may miss one for the board's presence time-out after a start of its own, and
// while a board falls silent: one that drops out again and again it holds lost until the board has
// been heard for an hour and the user has seen its alert; a start-up or a configuration made again
// while it holds the board starts the hour again.
constexpr double BOARD_HEARD_BEFORE_LET_GO = HOUR;
constexpr double BOARD_LET_GO_WITHIN = 2 * MINUTE;

double BoardHeldLostUntil(const SoakTimeline& timeline, const SoakFault& fault)
{
    double held_until = std::max<double>(fault.end + BOARD_HEARD_BEFORE_LET_GO, timeline.acknowledged);
    for (const SoakFault& stop : timeline.faults) {
        if (stop.Stops(SoakStop::Controller) && stop.start >= fault.start && stop.start <= held_until) {
            held_until = std::max<double>(held_until, stop.end + BOARD_HEARD_BEFORE_LET_GO);
        }
    }
    return held_until + BOARD_LET_GO_WITHIN;
}

bool BoardSilentOrControllerStarted(const SoakTimeline& timeline, size_t minute)
{
    const double from = SoakView::Start(minute) - PRESENCE_TIME_OUT;
    const double to = SoakView::End(minute);
    const auto silent = [&](const SoakFault& fault) {
        return fault.SilencesABoard() && fault.start <= to && BoardHeldLostUntil(timeline, fault) >= from;
    };
    const auto started = [&](uint32_t start) { return start >= from && start <= to; };
    const bool first_power_up = from < 0.0;
    return first_power_up || std::ranges::any_of(timeline.faults, silent)
        || std::ranges::any_of(ControllerStarts(timeline), started);
}

Verdict UnitUncounted(const SoakView& view, size_t minute)
{
    const std::optional<uint8_t> counted = view.Minutes()[minute].fewest_units_counted;
    const size_t units = view.report.plant.units.size();
    if (!counted || *counted >= units || BoardSilentOrControllerStarted(view.timeline, minute)) {
        return std::nullopt;
    }
    return Format("the controller counted %u of the plant's %zu units with their boards on the bus", *counted, units);
}

// The controller's state and the units' modes settle. A sensor on a loose wire stops a unit and lets
// it start again a few times a minute; a turn that goes back and forth on every evaluation drags the
// outputs with it, or leaves them alone only because they wait on timers.
constexpr int MOST_REVERSALS_A_MINUTE = 5;

Verdict StateFlaps(const SoakView& view, size_t minute)
{
    const MinuteSample& sample = view.Minutes()[minute];
    return sample.most_reversals > MOST_REVERSALS_A_MINUTE
               ? Verdict(Format("%s went back to what it was just before %d times in the minute",
                                sample.most_reversed.c_str(), sample.most_reversals))
               : std::nullopt;
}

const SoakRule RULES[] = {
    {"no compressor runs under a block", CompressorUnderBlock},
    {"no compressor runs with its own alarm input tripped", CompressorUnderOwnAlarm},
    {"no unit starts more than 3 times an hour over 2 h on short runs", StartsTooOften},
    {"no compressor starts again within a minute of its stop", RestartedUnrested},
    {"no output stays on while the controller is switched off, unconfigured, not set up or in manual operation",
     OutputOnWhileStopped},
    {"no sensor alert without a fault on the sensor", SensorAlertWithoutFault},
    {"no alert judges a broken sensor's stand-in", AlertOnStandIn},
    {"no relay chatters, closing for only a few seconds", ShortClosing},
    {"no output at a board pulses, switching back at the next frame", OutputPulses},
    {"the mixing valve's motor is never driven both ways at once", ValveBothWays},
    {"the mixing valve's count keeps within 15 % of where the valve stands", ValveCountOff},
    {"no heater in a unit's flow runs on with the unit's pump stopped", HeaterWithoutFlow},
    {"no compressor runs with its unit's pump stopped", CompressorWithoutFlow},
    {"no unit's water reaches its heater's overheat thermostat", UnitWaterAtThermostat},
    {"heat comes only from an output that heats", HeatWithoutOutput},
    {"the heat ledger balances within 2 %", LedgerOff},
    {"the modulated plant's statistics count its heater's heat", HeaterHeatCounted},
    {"this month's statistics begin at the month's change", MonthCountedFromItsChange},
    {"the floor's flow does not stay far above the heating curve's highest", FlowAboveCurveMax},
    {"no alert stays once the faults have cleared and the user acknowledges", LatchedAlert},
    {"the controller regulates on the room as it is", RoomReadWrong},
    {"the room does not stay 1.5 K above its setpoint for an hour", RoomTooWarm},
    {"while additional heat may heat, the room does not stay 1.5 K under its setpoint for 2 h, unless coming back",
     RoomTooCold},
    {"the room is back within 1 K of its setpoint 6 h after the faults, or coming back", RoomNotBack},
    {"the heater energy counted falls only by what a stop took since the last store", HeaterCountFell},
    {"no heater stage stays closed for a minute while the heater's signal asks for nothing", HeaterStageUnasked},
    {"neither the controller's state nor a unit's mode goes back and forth more than 5 times a minute", StateFlaps},
    {"the controller counts every unit while their boards are on the bus", UnitUncounted},
    {"the tank's water does not reach boiling", TankWaterBoils},
    {"the user's holiday ends on its stop date, not before", HolidayEndedEarly},
};

}  // namespace

std::vector<SoakBreach> SOAK_Check(const SoakTimeline& timeline, const LongRunReport& report)
{
    const SoakView view{timeline, report};
    std::vector<SoakBreach> breaches;
    for (size_t minute = 0; minute < report.minutes.size(); ++minute) {
        for (const SoakRule& rule : RULES) {
            if (Verdict broken = rule.broken(view, minute)) {
                breaches.push_back({minute, rule.name, std::move(*broken)});
            }
        }
    }
    return breaches;
}

std::vector<std::string> SOAK_BreachLines(const SoakTimeline& timeline, const std::vector<SoakBreach>& breaches)
{
    std::vector<std::string> lines;
    for (const SoakRule& rule : RULES) {
        for (auto breach = breaches.begin(); breach != breaches.end();) {
            if (breach->rule != rule.name) {
                ++breach;
                continue;
            }
            // The spell: this rule's breaches in the minutes right after.
            auto last = breach;
            for (auto next = std::next(breach); next != breaches.end(); ++next) {
                if (next->rule == rule.name && next->minute == last->minute + 1) {
                    last = next;
                } else if (next->minute > last->minute + 1) {
                    break;
                }
            }
            const double from = SoakView::Start(breach->minute);
            lines.push_back("broken from " + SOAK_Clock(from) + " to " + SOAK_Clock(SoakView::End(last->minute)) +
                            ": " + rule.name + ": " + breach->detail);
            for (const SoakFault& fault : timeline.faults) {
                if (fault.start < SoakView::End(breach->minute) && fault.end + LEADING_FAULTS >= from) {
                    lines.push_back("  after " + SOAK_FaultLine(fault));
                }
            }
            breach = std::next(last);
        }
    }
    return lines;
}
