// What the long run watches in the controller between its ticks: every alert it raises, each
// unit's defrosts with their intervals and what ended each, the weekly hot-water peak day by day,
// the time spent in each controller state, its exercise runs, and the compressor's working
// frequency.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control/defrost.h"
#include "core/alert/alert.h"
#include "tally.h"

struct RaisedAlert {
    double second;  // of controller time into the run
    uint16_t alert;
    std::string text;  // in the controller's language, as UTF-8
    std::optional<double> cleared;  // the second it went off again
};

// A unit's defrosts: how each battery phase ended, and the time from one start to the next.
struct DefrostCounts {
    uint32_t count = 0;
    uint32_t by_temperature = 0;  // the coil warmed above its stop temperature
    uint32_t by_condenser = 0;    // the unit's low-condenser alert was active
    uint32_t by_time = 0;         // the maximum time
    Durations intervals;
};

// A day on which the weekly hot-water peak asked for heat: for how long, the hottest the tank's
// sensor read meanwhile, how long it stood at the peak's temperature, and whether the program
// ended with its warm-keeping time done.
struct PeakDay {
    uint8_t weekday;  // 1 Monday .. 7 Sunday
    double requested = 0.0;
    double hottest = 0.0;
    double held = 0.0;
    double target = 0.0;
    bool reached = false;
};

// CONTROLLER_STATE's values.
constexpr int CONTROLLER_STATE_COUNT = 13;

struct ControllerFigures {
    std::vector<RaisedAlert> alerts;
    std::array<DefrostCounts, DEFROST_UNIT_COUNT> defrosts{};
    std::vector<PeakDay> peaks;
    std::array<double, CONTROLLER_STATE_COUNT> state_seconds{};
    uint32_t exercise_runs = 0;
    uint8_t highest_working_frequency = 0;
};

class ControllerWatch {
public:
    // The controller as it stands `second` into the run.
    void Sample(double second);

    const ControllerFigures& Figures() const { return figures; }

private:
    void WatchAlerts(double second);
    void WatchDefrosts(double second);
    void WatchPeak(double seconds);
    void WatchExercise();

    ControllerFigures figures;
    // The alert's entry in the list while it is active.
    std::array<std::optional<size_t>, ALERT_MAX_COUNT> raised{};
    std::array<bool, DEFROST_UNIT_COUNT> battery{};
    std::array<std::optional<double>, DEFROST_UNIT_COUNT> last_defrost{};
    bool peak_requested = false;
    uint8_t exercise_state = 0;
    double last_second = 0.0;
};
