// The table of the alerts each configuration's long run is expected to raise.
#include "expected_alerts.h"

#include <algorithm>
#include <vector>

#include "core/alert/alert.h"

namespace {

struct ExpectedAlert {
    int configuration;
    uint16_t alert;
    const char* reason;  // why the plant raises it
};

// The weekly hot-water peak (Wednesday 3:00, 65.0 degrees, as set at delivery) needs additional
// heat on the tank once the compressor stops at its flow limit, below 65 degrees in the tank. The
// fixed-temperature plants have it (their contactor stages heat the tank), but while the peak runs
// their heat signal is held at 0, and the extra-hot-water signal that would replace it needs the
// additional-heat state for hot water, which the hot-water state gives only in the configurations
// with electric hot-water heat (1, 4, 7 and 9). The peak fails and says so.
constexpr const char* NO_HEAT_FOR_THE_PEAK =
    "during the peak the heat signal is held at 0, and the extra-hot-water signal needs the additional-heat state "
    "for hot water, which only configurations 1, 4, 7 and 9 give";

const std::vector<ExpectedAlert> EXPECTED = {
    {3, aID_HOT_WATER_PEAK_FAILURE, NO_HEAT_FOR_THE_PEAK},
    {6, aID_HOT_WATER_PEAK_FAILURE, NO_HEAT_FOR_THE_PEAK},
};

}  // namespace

const char* LONGRUN_ExpectedAlertReason(int configuration, uint16_t alert)
{
    const auto found = std::find_if(EXPECTED.begin(), EXPECTED.end(), [&](const ExpectedAlert& expected) {
        return expected.configuration == configuration && expected.alert == alert;
    });
    return found != EXPECTED.end() ? found->reason : nullptr;
}
