// Encoding and strict decoding of the datagrams between bus processes.
#include "bus/CanBusDatagram.h"

#include <cstring>

namespace {

constexpr uint32_t RESERVED_IDENTIFIER_BIT = 0x40000000;

size_t SizeOf(CanBusMessage type)
{
    return type == CanBusMessage::Frame ? CANBUS_DATAGRAM_MAX_SIZE : CANBUS_DATAGRAM_HEADER_SIZE;
}

bool IsKnown(uint8_t type)
{
    return type >= static_cast<uint8_t>(CanBusMessage::Join) && type <= static_cast<uint8_t>(CanBusMessage::Frame);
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
    out[4] = CANBUS_DATAGRAM_VERSION;
    out[5] = static_cast<uint8_t>(datagram.type);
    if (datagram.type == CanBusMessage::Frame) {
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
        bytes[4] != CANBUS_DATAGRAM_VERSION || !IsKnown(bytes[5])) {
        return std::nullopt;
    }
    CanBusDatagram datagram{static_cast<CanBusMessage>(bytes[5]), {}};
    if (size != SizeOf(datagram.type)) {
        return std::nullopt;
    }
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
