// What the long run watches in the controller between its ticks: every alert it raises, the
// defrosts of its units and what ended each, its exercise runs, and the compressor's working
// frequency.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control/defrost.h"
#include "core/alert/alert.h"

struct RaisedAlert {
    double second;  // of controller time into the run
    uint16_t alert;
    std::string text;  // in the controller's language, as UTF-8
    std::optional<double> cleared;  // the second it went off again
};

struct DefrostCounts {
    uint32_t count = 0;
    uint32_t by_temperature = 0;  // the coil warmed above its stop temperature
    uint32_t by_time = 0;         // anything else: the maximum time or a cold condenser
};

struct ControllerFigures {
    std::vector<RaisedAlert> alerts;
    DefrostCounts defrosts;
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
    void WatchDefrosts();
    void WatchExercise();

    ControllerFigures figures;
    // The alert's entry in the list while it is active.
    std::array<std::optional<size_t>, ALERT_MAX_COUNT> raised{};
    std::array<bool, DEFROST_UNIT_COUNT> battery{};
    uint8_t exercise_state = 0;
};
