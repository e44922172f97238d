// What the communication window shows of the controller's two output streams: the state of
// the rotation that re-sends board outputs and of the one that broadcasts to the extra boards,
// and the output cache with the variable behind each slot.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "core/communication/communication_output.h"

struct CommunicationStreamState {
    uint8_t period;        // ticks between two steps of the rotation
    uint8_t per_rotation;  // steps in a full rotation
    uint8_t steps;         // steps done in the current rotation
    bool flag;             // a step is due at the next output pass
};

struct CommunicationOutputSlot {
    QString variable;  // the output message's variable; empty for a slot no present board uses
    uint16_t cached;       // the value last sent in this slot
};

struct CommunicationMonitor {
    CommunicationStreamState outputs;
    CommunicationStreamState broadcasts;
    std::array<CommunicationOutputSlot, MAX_NUMBER_OF_OUTPUT_MESSAGES> cache;
};

// The state as it stands now. Slots are numbered as the firmware numbers them: the output
// messages of the present boards, list by list, each list from its last message downwards.
CommunicationMonitor ReadCommunicationMonitor();
