// What the heating-curve emulator window shows and sets, without its widgets: the time chart of
// the switching differential over simulated seconds, the points of the heating curve, the value
// labels, the typed settings, and the simulated seconds that the tick timer counts for it.
#pragma once

#include <QPointF>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/curve.h"
#include "hostcore/emulator_values.h"

// Series2 .. Series11 of the time chart, in order.
extern const std::span<const EmulatorSeries> HEATING_TIME_SERIES;
extern const std::span<const EmulatorLabelGroup> HEATING_LABEL_GROUPS;
extern const std::span<const EmulatorEdit> HEATING_EDITS;
// HEATING_CURVE_Y1_LOCAL .. HEATING_CURVE_Y12_LOCAL: the offsets of the curve's break points.
extern const std::span<const uint16_t> HEATING_BREAK_POINT_VARIABLES;

// The time chart's x axis: the simulated seconds, drawn once each.
class HeatingTimeChartClock {
public:
    uint32_t Seconds = 0;

    // The second to draw a point at now; none when it is drawn already. Above 1000 the seconds
    // start again at 0, where the chart is cleared.
    std::optional<uint32_t> NextSecond();

private:
    uint32_t LastDrawnSecond = 0;
};

// The points of the heating curve as the controller last built it.
std::span<const curve_point> HeatingCurvePoints();

// The curve chart: from +20.0 degrees in steps of 5.0 down to the curve's cold end
// (HEATING_CURVE_RIGHT_X_LOCAL, the last point whatever the step), then the curve's own
// points; degrees against degrees.
std::vector<QPointF> HeatingCurveChartPoints();

// Simulated seconds from the tick timer's real time and the time factor. It starts with a
// random part of ten seconds, and every whole second is counted at the event that completes
// it, so the chart keeps pace at every factor.
class SimulatedSeconds {
public:
    explicit SimulatedSeconds(uint32_t startMillis) : SimulatedMillis(startMillis) {}

    // One tick-timer event of `intervalMs` real milliseconds: the whole seconds it completes.
    uint32_t Count(uint32_t intervalMs, uint32_t factor);

private:
    uint32_t SimulatedMillis;
};
