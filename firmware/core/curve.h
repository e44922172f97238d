// Piecewise-linear curves with a sloped offset: outdoor temperature to a setpoint; and the
// heating curve's change by percent.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct curve_point {
    int16_t x;  // ascending, 50 apart
    int16_t y;  // the point's own offset on top of the sloped base line
};

struct curve_struct {
    uint8_t no_of_points;
    int16_t left_y;   // base line at the last point (warm end)
    int16_t right_y;  // base line at the first point (cold end)
    int16_t max;
    int16_t min;      // applied after max, so it wins when the two cross
    int16_t left_x;   // not read by the curve routine
    curve_point* points;
};
#pragma pack(pop)

// The curve's value at x, limited to max and then to min. A curve without points has no
// value of its own and gives its minimum.
int16_t CURVE_GetCurveValue(int16_t x, const curve_struct* curve);

// Changes the heating curve's warm end (which non-zero) or cold end by a percent, -20..20 from
// the user interface, within the curve's global limits, and reports the change.
void CURVE_ChangeCurve(uint8_t which, int8_t percent);
// The same change held between minimum and maximum besides.
void CURVE_ChangeCurveWithin(uint8_t which, int8_t percent, int16_t minimum, int16_t maximum);
