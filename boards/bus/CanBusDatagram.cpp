// Encoding and strict decoding of the datagrams between bus processes.
#include "bus/CanBusDatagram.h"

#include <cstring>

namespace {

// Turns bus messages into fixed-size byte records and back, with every multi-byte value stored low
// byte first. Encoding zeroes the buffer, writes the header and adds the frame record for a frame
// message only. Decoding runs its checks in order, each one making the next read possible: minimum
// size, magic, version and type, then the exact size for that type, the sender fields and the
// frame's own limits. Nothing is kept between calls.
constexpr uint32_t RESERVED_IDENTIFIER_BIT = 0x40000000;
constexpr size_t VERSION_OFFSET = 4;
constexpr size_t TYPE_OFFSET = 5;
constexpr size_t SENDER_OFFSET = 6;
constexpr size_t BOARD_TYPE_OFFSET = 7;
constexpr uint16_t BOARD_TYPE_LIMIT = 0x3FF;  // the width of the identifier's board type

size_t SizeOf(CanBusMessage type)
{
    return type == CanBusMessage::Frame ? CANBUS_DATAGRAM_MAX_SIZE : CANBUS_DATAGRAM_HEADER_SIZE;
}

// Relies on the message values running without a gap from Join to Frame: 0 and 5 are refused, 1 to
// 4 pass. A message added after Frame needs the upper bound moved.
bool IsKnown(uint8_t type)
{
    return type >= static_cast<uint8_t>(CanBusMessage::Join) && type <= static_cast<uint8_t>(CanBusMessage::Frame);
}

// A frame names the kind of its sender and a board's frame its board type; every other
// message has 0 there.
bool IsKnownSender(CanBusMessage type, uint8_t kind, uint16_t boardType)
{
    if (type != CanBusMessage::Frame || kind == static_cast<uint8_t>(CanSimEndpointKind::Controller)) {
        return kind == 0 && boardType == 0;
    }
    return kind == static_cast<uint8_t>(CanSimEndpointKind::Board) && boardType <= BOARD_TYPE_LIMIT;
}

void PutU32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        // The cast keeps the low 8 bits of each shift, so 0xDEADBEAF goes out as AF BE AD DE
        // whatever the host's byte order.
        out[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

uint32_t GetU32(const uint8_t* in)
{
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
           static_cast<uint32_t>(in[3]) << 24;
}

}  // namespace

size_t CanBusEncodeDatagram(const CanBusDatagram& datagram, uint8_t (&out)[CANBUS_DATAGRAM_MAX_SIZE])
{
    // The sender bytes of a join, answer or leave must be 0 or the decoder refuses the message,
    // and only the frame branch below writes them.
    std::memset(out, 0, sizeof out);
    PutU32(out, CANBUS_DATAGRAM_MAGIC);
    out[VERSION_OFFSET] = CANBUS_DATAGRAM_VERSION;
    out[TYPE_OFFSET] = static_cast<uint8_t>(datagram.type);
    if (datagram.type == CanBusMessage::Frame) {
        out[SENDER_OFFSET] = static_cast<uint8_t>(datagram.sender.Kind);
        out[BOARD_TYPE_OFFSET] = static_cast<uint8_t>(datagram.sender.BoardType);
        out[BOARD_TYPE_OFFSET + 1] = static_cast<uint8_t>(datagram.sender.BoardType >> 8);
        uint8_t* frame = out + CANBUS_DATAGRAM_HEADER_SIZE;
        PutU32(frame, datagram.frame.Identifier);
        frame[4] = datagram.frame.Length;
        // All data bytes are copied whatever the length says, so a frame datagram has one fixed
        // size.
        std::memcpy(frame + 5, datagram.frame.Data, CANSIM_MAX_LENGTH);
    }
    return SizeOf(datagram.type);
}

std::optional<CanBusDatagram> CanBusDecodeDatagram(const uint8_t* bytes, size_t size)
{
    if (size < CANBUS_DATAGRAM_HEADER_SIZE || GetU32(bytes) != CANBUS_DATAGRAM_MAGIC ||
        bytes[VERSION_OFFSET] != CANBUS_DATAGRAM_VERSION || !IsKnown(bytes[TYPE_OFFSET])) {
        return std::nullopt;
    }
    CanBusDatagram datagram{static_cast<CanBusMessage>(bytes[TYPE_OFFSET]), {}};
    // An exact match refuses both a frame cut short and a join with bytes after it; past this
    // point a frame's whole record can be read.
    if (size != SizeOf(datagram.type)) {
        return std::nullopt;
    }
    const auto boardType = static_cast<uint16_t>(bytes[BOARD_TYPE_OFFSET] | bytes[BOARD_TYPE_OFFSET + 1] << 8);
    if (!IsKnownSender(datagram.type, bytes[SENDER_OFFSET], boardType)) {
        return std::nullopt;
    }
    datagram.sender = {static_cast<CanSimEndpointKind>(bytes[SENDER_OFFSET]), boardType};
    if (datagram.type != CanBusMessage::Frame) {
        return datagram;
    }
    const uint8_t* frame = bytes + CANBUS_DATAGRAM_HEADER_SIZE;
    const uint32_t identifier = GetU32(frame);
    const uint8_t length = frame[4];
    if (length > CANSIM_MAX_LENGTH || (identifier & RESERVED_IDENTIFIER_BIT) != 0) {
        return std::nullopt;
    }
    datagram.frame.Identifier = identifier;
    datagram.frame.Length = length;
    // A remote request keeps its length, but its data stays as the zeros set when the datagram was
    // created.
    if ((identifier & CANSIM_DATA_FRAME) != 0) {
        std::memcpy(datagram.frame.Data, frame + 5, length);
    }
    return datagram;
}

std::optional<uint8_t> CanBusOtherVersion(const uint8_t* bytes, size_t size)
{
    // Five bytes are enough here, since another version may have a header of another size; only
    // the magic and the version byte are read.
    if (size <= VERSION_OFFSET || GetU32(bytes) != CANBUS_DATAGRAM_MAGIC ||
        bytes[VERSION_OFFSET] == CANBUS_DATAGRAM_VERSION) {
        return std::nullopt;
    }
    return bytes[VERSION_OFFSET];
}
