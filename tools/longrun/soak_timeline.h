// The fault soak's timeline: for a seed and a configuration, the faults a plant meets at random
// times and for random spans (sensors cut off, short-circuited or flickering, the utility blocks,
// the external compressor block, the outdoor stop, extra hot water, heavy draws, a hot tap left
// running, the alarm inputs the configuration has, power cuts, a board without power, and when
// chosen a phase monitor on a loose wire, a base board on a loose connection or a board whose power
// blips), the user's visits that acknowledge what the display shows, and the scenario that plays it
// all. After the last fault has cleared the user acknowledges every alert as it comes and the run
// goes on for the house to come back.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "long_run.h"

// The units' bits (bit k for E2(k+1)).
constexpr uint8_t EVERY_UNIT = 0xF;

// What a fault stops while it lasts.
enum class SoakStop : uint8_t {
    Nothing,
    Compressors,     // a block: the compressors
    OwnCompressor,   // a unit's own alarm input (pressure switch, motor cut-out, phase monitor): its compressor
    AdditionalHeat,  // a utility block, or the heater's or the boiler's alarm: additional heat
    Controller,      // the controller switched off, without a configuration or not set up: every output
    FloorHeat,       // a hot tap left running: the units give the tank all they make, the floor nothing
};

struct SoakFault {
    uint32_t start;
    uint32_t end;       // the second it cleared
    std::string what;   // "E21.T8 cut off", "utility block 1", ...
    std::string holds;  // what it holds: a sensor ("E21.T8"), an input, a block; no two faults at once
    // What it stops besides; the compressors it stops (`units`) must have stopped from this second
    // on until `end`, as long as no fault that hides it from the controller stands (a broken
    // sensor it is seen by).
    std::vector<SoakStop> stops{};
    std::optional<uint32_t> compressors_stopped_from{};
    std::vector<std::string> hidden_by{};
    uint8_t units = EVERY_UNIT;
    // A loose wire on a sensor the controller holds broken from the third break within an hour: the
    // second the hold ends at the latest, once the user has acknowledged its alert and it has read
    // whole for an hour (a power-up or a start-up made again ends it sooner). The same for a fault
    // that breaks the sensor again while the hold stands.
    std::optional<uint32_t> held_broken_until{};
    // A board without power: the sensors whose readings it alone gives (the controller has them
    // only from before the fault while it lasts, or none since a power-up), and the outputs it
    // drives, out of the controller's reach.
    std::vector<std::string> silenced{};
    std::vector<std::string> out_of_reach{};
    // A board on a loose connection falls silent again at the start of every such interval (0: once,
    // at the fault's start); what it gives and drives counts as silenced for the whole fault.
    uint32_t silent_every = 0;

    bool Stops(SoakStop stop) const { return std::ranges::find(stops, stop) != stops.end(); }
    bool Silences(const std::string& sensor) const { return std::ranges::find(silenced, sensor) != silenced.end(); }
    bool TakesOutOfReach(const std::string& output) const
    {
        return std::ranges::find(out_of_reach, output) != out_of_reach.end();
    }
    bool SilencesABoard() const { return !silenced.empty() || !out_of_reach.empty(); }
    // The last second the controller may count what the fault holds as broken.
    uint32_t BrokenUntil() const { return held_broken_until.value_or(end); }
};

// A moment the scenario changes something (a fault beginning or ending, a setting made, a visit
// of the user), and how long the controller takes to see it: at once for an input or a setting,
// the sensors' lag for the air they read. A loose wire is one fault from its first break to its
// last, not a change at every break.
struct SoakEvent {
    uint32_t second;
    uint32_t seen_within;
};

// What the controller starts a soak with beyond the installer's settings.
struct SoakSettings {
    uint8_t brand = BRAND_HALVORN;  // whose factory settings (the desktop program's unless named)
    bool additional_heat_blocked = false;   // by the user
    bool hot_water_at_night = false;        // the user's week program makes it from 22:00 to 6:00 only
    bool hot_water_off = false;             // E21's, by the user
    bool no_restart_time = false;           // the installer's restart time of the compressors 0
    bool low_extra_hot_water_stop = false;  // the user's extra hot water stops at 50 degrees
    bool comfort_hot_water = false;         // the user's hot water at comfort, not economy
    bool no_request_block_time = false;     // the installer's block time of the heating request 0
    bool low_heat_carrier_block = false;    // the installer's high-temperature block of the G2 pumps at 65 degrees
    bool hot_gas_stop_in_reach = false;     // the installer's hot-gas stop of every unit at 90 degrees
    bool brine_warning_in_reach = false;    // the installer's low-brine warning of every unit's T10 at 1.0 degrees
    bool condenser_limit_in_reach = false;  // the installer's low-condenser limit of the air/water units at 20.0 degrees
    bool flow_limit_in_reach = false;       // the installer's highest flow of the heating curve at 35.0 degrees
    bool away_on_holiday = false;           // the user's holiday at 19.5 degrees, its days those of the run
    bool screed_drying = false;             // the installer's screed drying running, on a mild day
    bool freeze_guard_in_reach = false;     // the user's heating season off, the installer's freeze guard from 20 to 30 degrees
    bool loose_phase_monitor = false;       // a unit's phase monitor on a loose wire for a while
    bool loose_board = false;               // a base board on a loose connection for a while
    bool blinking_board = false;            // a board's power blipping again and again for a while
    bool blinking_compressor_board = false;  // the same of a board that switches a compressor
};

// The user's holiday when chosen: from the day the run starts to the fifth day after, so that its
// days (those between) cover the run; its temperature half a kelvin under the room's setpoint, so
// that a holiday armed again over a warm room (after a start-up made again) leaves it within the
// room rules.
constexpr uint8_t SOAK_HOLIDAY_MONTH = 1;
constexpr uint8_t SOAK_HOLIDAY_START_DAY = 12;
constexpr uint8_t SOAK_HOLIDAY_STOP_DAY = 17;

// The day of screed drying when chosen: this much warmer than the winter day (its mean at +16
// degrees), when a new floor is dried in spring or autumn and the heating season comes and goes.
constexpr double SOAK_SCREED_DAY_COLDER_BY = -18.0;

struct SoakTimeline {
    uint64_t seed = 0;
    int configuration = 0;
    SoakSettings settings;
    bool immersion_heater = false;   // the installer acknowledged the hot-water heater
    uint32_t exercise = 0;           // the hour the weekly exercise run is set to, in seconds of the run
    std::vector<SoakFault> faults;   // in the order they start
    Scenario scenario;
    std::vector<SoakEvent> events;   // in order
    uint32_t acknowledged = 0;  // every fault has cleared; from now on the user acknowledges every alert
    uint32_t length = 0;        // of the run
};

// The span in which faults come, in a run by hand.
constexpr uint32_t SOAK_FAULT_SECONDS = 24 * 3600;
// The time the house is given to come back once the faults have cleared and the user has
// acknowledged the alerts, and the time then watched.
constexpr uint32_t SOAK_RECOVERY_SECONDS = 6 * 3600;
constexpr uint32_t SOAK_WATCHED_AFTER_RECOVERY = 3600;

SoakTimeline SOAK_Timeline(uint64_t seed, int configuration, uint32_t fault_seconds = SOAK_FAULT_SECONDS,
                           const SoakSettings& settings = {});

// The seconds at which the controller powers up again after a cut of its power (the mains switch
// or the mains), in the order of the scenario's steps.
std::vector<uint32_t> SOAK_PowerUps(const Scenario& scenario);

// "3:07" for a second of the run.
std::string SOAK_Clock(double second);
// One line per fault: "3:07 to 5:12  E21.T8 cut off".
std::string SOAK_FaultLine(const SoakFault& fault);
