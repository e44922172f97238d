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
// heat on the tank: the compressor's part of it ends at its flow limit, below 65 degrees in the
// tank, and the fixed-temperature plants have no additional heat for hot water unless the
// installer adds an immersion heater. The peak fails and says so.
constexpr const char* NO_HEAT_FOR_THE_PEAK = "the hot-water peak has no additional heat to reach 65 degrees";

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
