// Frost on the evaporator coil and the coil's temperature.
#include "coil.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MINUTE = 60.0;
constexpr double HOUR = 3600.0;

// Frost forms in air below this, and ices the coil fully in this much compressor running time.
constexpr double FROST_AIR = 5.0;
constexpr double ICING_TIME = 2 * HOUR;
// How far the running coil lies below the air: clean, and what full frost adds.
constexpr double CLEAN_GAP = 4.0;
constexpr double FROST_GAP = 8.0;
// A defrost melts full frost in this time, holding the coil just above freezing meanwhile, and
// then warms the bare coil towards the hot gas.
constexpr double MELTING_TIME = 5 * MINUTE;
constexpr double MELTING_COIL = 0.5;
constexpr double HOT_GAS_COIL = 35.0;
// How fast the coil follows.
constexpr double COIL_TIME_CONSTANT = MINUTE;

}  // namespace

void EvaporatorCoil::Advance(double seconds, double air, bool compressor_on, bool reversed)
{
    if (compressor_on && reversed) {
        frost = std::max(0.0, frost - seconds / MELTING_TIME);
    } else if (compressor_on && air < FROST_AIR) {
        frost = std::min(1.0, frost + seconds / ICING_TIME);
    }
    const double target = Target(air, compressor_on, reversed);
    coil = target + (coil - target) * std::exp(-seconds / COIL_TIME_CONSTANT);
}

double EvaporatorCoil::Target(double air, bool compressor_on, bool reversed) const
{
    if (!compressor_on) {
        return air;
    }
    if (reversed) {
        return frost > 0.0 ? MELTING_COIL : HOT_GAS_COIL;
    }
    return air - CLEAN_GAP - FROST_GAP * frost;
}
