// The flow-temperature latch of the modulated configuration's heat sources.
#include "control/flow_latch.h"

#include "core/alert/alertlog.h"

namespace {

constexpr int16_t kReleaseDrop = 20;      // 2.0 K below the return at latching
constexpr int16_t kAcknowledgeDrop = 20;  // and 2.0 K below that

}  // namespace

bool FLOW_LATCH_Update(const FlowLatch& latch, bool supervised, bool over_limit, int16_t return_temp)
{
    uint8_t& latched = *latch.latched;
    int16_t& release_temp = *latch.release_temp;
    if (!supervised) {
        latched = 0;
    } else if (over_limit) {
        if (!latched) {
            latched = 1;
            release_temp = static_cast<int16_t>(return_temp - kReleaseDrop);
        }
    } else if (return_temp <= release_temp) {
        latched = 0;
    }
    if (!latched && int32_t{return_temp} <= int32_t{release_temp} - kAcknowledgeDrop) {
        ALERT_Acknowledge(latch.alert);
        release_temp = 0;
    }
    return latched != 0;
}
