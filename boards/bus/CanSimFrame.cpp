// Building the frame record an endpoint sends.
#include "bus/CanSimFrame.h"

#include <algorithm>
#include <cstring>

// Starts from an all-zero record, so a remote request, or the bytes behind a short payload, go out
// as zeros; data is read only for a data frame with a length above 0 and may otherwise be null.
CanSimFrame CanSimMakeFrame(uint32_t identifier, const uint8_t* data, uint8_t length, bool remote)
{
    CanSimFrame frame{};
    frame.Identifier = identifier & CANSIM_IDENTIFIER_MASK;
    frame.Length = std::min(length, CANSIM_MAX_LENGTH);
    if (!remote) {
        frame.Identifier |= CANSIM_DATA_FRAME;
        if (frame.Length > 0) {
            std::memcpy(frame.Data, data, frame.Length);
        }
    }
    return frame;
}
