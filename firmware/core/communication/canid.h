// The 29-bit bus identifier: board type, node and parameter of a frame, the board-type codes,
// the registers and service commands with a fixed meaning, and the big-endian value encoding.
#pragma once

#include <cstdint>

// Bits 0-3 node, 4-13 board type, 14-25 parameter, 26 parameter access, 27-28 message kind.
// In the message tables bit 31 marks a message received from the board and bit 30 one sent to
// it; in a received queue entry bit 31 marks a data frame.
using CanIdentifier = uint32_t;

enum : uint16_t {
    BOARD_KDM5238 = 3,
    BOARD_IOBK27 = 4,
    BOARD_FWR5238 = 5,
    BOARD_SLN317C = 6,
    BOARD_KDM4471 = 24,
    BOARD_IOB37702_LW = 32,
    BOARD_IOB37702_AW_COMP = 33,
    BOARD_IOB37702_AW_HEAT = 34,
    BOARD_IOB37702_LW_RE = 35,
    BOARD_IOB37702_AW_RE_COMP = 36,
    BOARD_IOB37702_AW_RE_HEAT = 37,
    BOARD_IOB2741_EXTERN_HEAT = 64,
    BOARD_IOB2741_POOL = 65,
    BOARD_IOB2741_WOOD_HEATING = 66,
    BOARD_IOB2741_COOLING = 67,
    BOARD_CONTROLLER_SERVICE = 1022,
    BOARD_CONTROLLER = 1023,
};

constexpr uint32_t CANID_BUS_MASK = 0x1FFFFFFF;
constexpr uint32_t CANID_INPUT = 1u << 31;
constexpr uint32_t CANID_DATA_FRAME = 1u << 31;
constexpr uint32_t CANID_OUTPUT = 1u << 30;
constexpr uint32_t CANID_PARAMETER_ACCESS = 1u << 26;
constexpr uint32_t CANID_NODE_MASK = 0xF;
constexpr uint32_t CANID_KIND_MASK = 3u << 27;

// Message kinds: table messages, answers and the own version, download acknowledgements.
constexpr unsigned CANID_KIND_TABLE = 0;
constexpr unsigned CANID_KIND_ANSWER = 1;
constexpr unsigned CANID_KIND_DOWNLOAD = 2;

// Board registers with a fixed meaning.
constexpr uint16_t CAN_REGISTER_COMMAND = 249;
constexpr uint16_t CAN_REGISTER_DUMP = 2000;
constexpr uint16_t CAN_REGISTER_ANNOUNCEMENT = 2046;
constexpr uint16_t CAN_REGISTER_VERSION = 2047;

// Service commands on the controller's own channels (parameter access clear).
constexpr uint16_t SERVICE_BIT_RATE = 2035;
constexpr uint16_t SERVICE_READOUT_WINDOW = 2036;
constexpr uint16_t SERVICE_DATABASE_HEADER = 2037;
constexpr uint16_t SERVICE_READOUT = 2038;
constexpr uint16_t SERVICE_DATABASE_CRC = 2039;
constexpr uint16_t SERVICE_DOWNLOAD_START = 2040;
constexpr uint16_t SERVICE_DOWNLOAD_DATA = 2041;
constexpr uint16_t SERVICE_DOWNLOAD_END = 2042;
constexpr uint16_t SERVICE_SUSPEND_OUTPUT = 2043;
constexpr uint16_t SERVICE_SUSPEND_RECEPTION = 2044;
constexpr uint16_t SERVICE_VERSION = 2047;

// With parameter access set: variable IDs below the first timer, then the timers.
constexpr uint16_t CAN_FIRST_TIMER_PARAMETER = 2679;
constexpr uint16_t CAN_END_TIMER_PARAMETER = 2805;

constexpr CanIdentifier CANID_Make(unsigned board_type, unsigned node, unsigned parameter,
    unsigned kind = CANID_KIND_TABLE, bool parameter_access = false)
{
    return (node & CANID_NODE_MASK) | ((board_type & 0x3FFu) << 4) | ((parameter & 0xFFFu) << 14)
        | (parameter_access ? CANID_PARAMETER_ACCESS : 0u) | ((kind & 3u) << 27);
}

constexpr unsigned CANID_Node(CanIdentifier id) { return id & CANID_NODE_MASK; }
constexpr unsigned CANID_BoardType(CanIdentifier id) { return (id >> 4) & 0x3FFu; }
constexpr unsigned CANID_Parameter(CanIdentifier id) { return (id >> 14) & 0xFFFu; }
constexpr bool CANID_HasParameterAccess(CanIdentifier id) { return (id & CANID_PARAMETER_ACCESS) != 0; }
constexpr unsigned CANID_MessageKind(CanIdentifier id) { return (id >> 27) & 3u; }

constexpr CanIdentifier CANID_WithNode(CanIdentifier id, unsigned node)
{
    return (id & ~CANID_NODE_MASK) | (node & CANID_NODE_MASK);
}
constexpr CanIdentifier CANID_WithKind(CanIdentifier id, unsigned kind)
{
    return (id & ~CANID_KIND_MASK) | ((kind & 3u) << 27);
}
constexpr CanIdentifier CANID_WithParameter(CanIdentifier id, unsigned parameter)
{
    return (id & ~(0xFFFu << 14)) | ((parameter & 0xFFFu) << 14);
}

// A frame from an unrecognised board: a type with its low four bits set, node 7.
constexpr bool CANID_IsUnknownBoard(CanIdentifier id)
{
    return (CANID_BoardType(id) & 0xFu) == 0xFu && CANID_Node(id) == 7;
}

// The value a payload carries for a variable of `size` bytes: a 1-byte variable takes the last
// byte, a 2-byte one a lone byte or the first two big-endian, a 4-byte one the first four.
// False for a payload that does not carry the value (empty, or too short for 4 bytes).
bool CANID_DecodeValue(uint8_t size, const uint8_t* data, uint8_t length, uint32_t* value);
// A value as it goes out: 1 byte, or 2 bytes big-endian; returns the length.
uint8_t CANID_EncodeValue(uint8_t size, uint32_t value, uint8_t* data);
// Big-endian reading and writing of 2 and 4 bytes.
uint32_t CANID_ReadBigEndian(const uint8_t* data, uint8_t count);
void CANID_WriteBigEndian(uint32_t value, uint8_t count, uint8_t* data);
