// The latch of a heat source whose flow temperature went above its highest permitted value: it
// holds until the return temperature has cooled 2.0 K from where it latched, and the alert it
// drives is acknowledged once the return has cooled 2.0 K further.
#pragma once

#include <cstdint>

#include "core/alert/alert.h"

struct FlowLatch {
    uint8_t* latched;
    int16_t* release_temp;  // tenths of a degree; 0 once the alert was acknowledged
    AlertID alert;
};

// One evaluation: without supervision (a sensor or the source not in order) the latch opens at
// once; a flow over its limit latches it; otherwise it opens once the return is down to the
// release temperature. Returns the latch.
bool FLOW_LATCH_Update(const FlowLatch& latch, bool supervised, bool over_limit, int16_t return_temp);
