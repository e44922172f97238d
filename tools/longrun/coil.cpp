// Frost on the evaporator coil and the coil's temperature.
#include "coil.h"

#include <algorithm>
#include <cmath>

#include "plant_constants.h"

using namespace plant;

void EvaporatorCoil::Advance(double seconds, double air, bool compressor_on, bool reversed)
{
    // Reversed running is tested first, so melting goes on whatever the air. With the compressor
    // off, or heating in milder air, the frost stays as it is.
    if (compressor_on && reversed) {
        frost = std::max(0.0, frost - seconds / MELTING_TIME);
    } else if (compressor_on && air < FROST_AIR) {
        frost = std::min(1.0, frost + seconds / ICING_TIME);
    }
    const double target = Target(air, compressor_on, reversed);
    // The exponential approach cannot overshoot the target, however long the step.
    coil = target + (coil - target) * std::exp(-seconds / COIL_TIME);
}

double EvaporatorCoil::Target(double air, bool compressor_on, bool reversed) const
{
    if (!compressor_on) {
        return air;
    }
    if (reversed) {
        return frost > 0.0 ? MELTING_COIL : DEFROSTED_COIL;
    }
    return air - CLEAN_COIL_GAP - FROST_COIL_GAP * frost;
}
