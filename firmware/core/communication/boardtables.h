// The board message tables: which register of which board carries which system variable, in
// which direction. Constant data generated from firmware/data/ at build time.
#pragma once

#include <cstdint>

#include "core/communication/canid.h"

// One message: its identifier with the input flag, the output flag or both (node set in the
// board lists, node 0 in the extra-board tables), and the system variable it carries.
struct BoardMessage {
    CanIdentifier identifier;
    int16_t variable;
};

// One board's messages, inputs first and outputs last; the list's node is that of its messages.
struct BoardMessageList {
    uint8_t count;
    int16_t type;
    uint8_t* presence;  // seconds until the board counts as absent; 0 = absent
    const BoardMessage* messages;
};

constexpr int COMMUNICATION_BOARD_LIST_COUNT = 26;
constexpr int MV_MESSAGE_COUNT = 164;
// The broadcast positions of the extra-board tables; the first also carries the date and time.
constexpr int MV_FIRST_BROADCAST_ROW = 138;

extern const BoardMessageList COMMUNICATION_board_lists[COMMUNICATION_BOARD_LIST_COUNT];
extern const BoardMessage MV_messages_extern_heat[MV_MESSAGE_COUNT];
extern const BoardMessage MV_messages_cooling[MV_MESSAGE_COUNT];

constexpr bool BoardMessage_IsInput(const BoardMessage& message) { return (message.identifier & CANID_INPUT) != 0; }
constexpr bool BoardMessage_IsOutput(const BoardMessage& message) { return (message.identifier & CANID_OUTPUT) != 0; }
constexpr unsigned BoardMessageList_Node(const BoardMessageList& list)
{
    return CANID_Node(list.messages[0].identifier);
}
