// The current of a mains phase from its current sensor's converter count: piecewise linear in
// the sensor's voltage, plus a correction in amperes. The heater board and the power guard's
// display use the same two lower segments and differ in the top one.
#pragma once

#include <cstdint>

struct CurrentSensorCurve {
    double knee;       // volts above which the top segment holds
    double topSlope;   // amperes per volt of the top segment
    double topOffset;  // amperes of the top segment at 0 V
};

constexpr CurrentSensorCurve HEATER_CURRENT_CURVE{3.06, 11.611, -1.8481};
constexpr CurrentSensorCurve GUARD_CURRENT_CURVE{2.7, 11.75, -2.4055};

// Amperes in single precision for a 10-bit count (5 V full scale); 0 below 0.04 V.
float SensorCurrent(uint16_t count, double correction, const CurrentSensorCurve& curve);
