// The current sensors' curves.
#include "CurrentSensor.h"

namespace {

constexpr double FULL_SCALE_VOLTS = 5.0;
constexpr double FULL_SCALE_COUNT = 1023.0;
constexpr double LOWEST_VOLTS = 0.04;
constexpr double FIRST_KNEE = 0.31;

}  // namespace

float SensorCurrent(uint16_t count, double correction, const CurrentSensorCurve& curve)
{
    // The voltage is taken in single precision, as the boards compute it.
    const double volts = static_cast<float>(count * FULL_SCALE_VOLTS / FULL_SCALE_COUNT);
    if (volts < LOWEST_VOLTS) {
        return 0;
    }
    if (volts <= FIRST_KNEE) {
        return static_cast<float>(volts * 14.683 + correction + 0.483);
    }
    if (volts <= curve.knee) {
        return static_cast<float>(volts * 10.416 + correction + 1.8166);
    }
    return static_cast<float>(volts * curve.topSlope + curve.topOffset + correction);
}
