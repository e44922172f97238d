// The time factor's effect on the firmware.
#include "hostcore/time_factor.h"

#include <algorithm>
#include <cstdint>

#include "firmware.h"

namespace {

constexpr int kBoardTimeoutPerFactor = 10;
constexpr int kBoardTimeoutMax = 255;

// The presence counters (one byte each) reloaded when the factor changes; the others take the
// new time-out at their board's next frame.
constexpr uint16_t kReloadedPresence[] = {
    ID_KDM5238_CONNECTED,
    ID_KDM4471_1_CONNECTED,
    ID_KDM4471_2_CONNECTED,
    ID_IOB37702_1_AW_HEAT_CONNECTED,
    ID_IOB37702_1_AW_COMP_CONNECTED,
    ID_IOB37702_2_AW_COMP_CONNECTED,
    ID_IOB37702_1_AW_RE_COMP_CONNECTED,
    ID_IOB37702_1_AW_RE_HEAT_CONNECTED,
    ID_IOB37702_2_AW_RE_COMP_CONNECTED,
    ID_IOB37702_2_AW_RE_HEAT_CONNECTED,
    ID_IOB37702_3_AW_RE_COMP_CONNECTED,
    ID_IOB37702_4_AW_RE_COMP_CONNECTED,
    ID_SLN317C_1_CONNECTED,
    ID_IOBK27_CONNECTED,
    ID_IOB2741_1_EXTERN_HEAT_CONNECTED,
    ID_IOB37702_1_LW_CONNECTED,
    ID_IOB37702_1_LW_RE_CONNECTED,
    ID_IOB37702_2_LW_CONNECTED,
    ID_IOB37702_2_LW_RE_CONNECTED,
    ID_IOB37702_3_LW_RE_CONNECTED,
    ID_IOB37702_4_LW_RE_CONNECTED,
};

}  // namespace

void ApplyTimeFactor(int factor)
{
    RTI_tick_period = static_cast<uint32_t>(RTI_TIMER_INTERVAL_MS / 2 * factor);
    const int timeout = std::min(kBoardTimeoutPerFactor * factor, kBoardTimeoutMax);
    COMMUNICATION_board_timeout = static_cast<uint16_t>(timeout);
    for (const uint16_t id : kReloadedPresence) {
        if (SYSVAR_base[id] != 0) {
            SYSVAR_base[id] = static_cast<uint8_t>(timeout);
        }
    }
}
