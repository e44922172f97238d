// Encoding and strict decoding of the datagrams between bus processes.
#include "bus/CanBusDatagram.h"

#include <cstring>

namespace {

constexpr uint32_t RESERVED_IDENTIFIER_BIT = 0x40000000;
constexpr size_t VERSION_OFFSET = 4;
constexpr size_t TYPE_OFFSET = 5;
constexpr size_t SENDER_OFFSET = 6;

size_t SizeOf(CanBusMessage type)
{
    return type == CanBusMessage::Frame ? CANBUS_DATAGRAM_MAX_SIZE : CANBUS_DATAGRAM_HEADER_SIZE;
}

bool IsKnown(uint8_t type)
{
    return type >= static_cast<uint8_t>(CanBusMessage::Join) && type <= static_cast<uint8_t>(CanBusMessage::Frame);
}

// A frame names the kind of its sender; every other message has 0 there.
bool IsKnownSender(CanBusMessage type, uint8_t sender)
{
    if (type != CanBusMessage::Frame) {
        return sender == 0;
    }
    return sender == static_cast<uint8_t>(CanSimEndpointKind::Controller) ||
           sender == static_cast<uint8_t>(CanSimEndpointKind::Board);
}

void PutU32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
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
    std::memset(out, 0, sizeof out);
    PutU32(out, CANBUS_DATAGRAM_MAGIC);
    out[VERSION_OFFSET] = CANBUS_DATAGRAM_VERSION;
    out[TYPE_OFFSET] = static_cast<uint8_t>(datagram.type);
    if (datagram.type == CanBusMessage::Frame) {
        out[SENDER_OFFSET] = static_cast<uint8_t>(datagram.sender);
        uint8_t* frame = out + CANBUS_DATAGRAM_HEADER_SIZE;
        PutU32(frame, datagram.frame.Identifier);
        frame[4] = datagram.frame.Length;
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
    if (size != SizeOf(datagram.type) || !IsKnownSender(datagram.type, bytes[SENDER_OFFSET])) {
        return std::nullopt;
    }
    datagram.sender = static_cast<CanSimEndpointKind>(bytes[SENDER_OFFSET]);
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
    if ((identifier & CANSIM_DATA_FRAME) != 0) {
        std::memcpy(datagram.frame.Data, frame + 5, length);
    }
    return datagram;
}

std::optional<uint8_t> CanBusOtherVersion(const uint8_t* bytes, size_t size)
{
    if (size <= VERSION_OFFSET || GetU32(bytes) != CANBUS_DATAGRAM_MAGIC ||
        bytes[VERSION_OFFSET] == CANBUS_DATAGRAM_VERSION) {
        return std::nullopt;
    }
    return bytes[VERSION_OFFSET];
}
