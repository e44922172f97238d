// The messages between bus processes: join, join answer, leave and frame datagrams, and their
// strict decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "bus/CanSimFrame.h"

enum class CanBusMessage : uint8_t {
    Join = 1,     // a process announces itself to every socket in the bus folder
    JoinAck = 2,  // the answer of a process that has just listed the one that joined
    Leave = 3,    // a process leaves the bus
    Frame = 4,    // one frame record
};

// Layout, little-endian: magic (4 bytes), version (1), message type (1), sender kind (1: for a
// frame the kind of endpoint that sent it, 0 for a controller and 1 for a board), sender board
// type (2: for a board's frame the board type it is fitted as, at most 0x3FF), both 0 for any
// other message and the board type 0 for a controller's frame; then for a frame the 13-byte
// frame record: identifier (4), length (1) and 8 data bytes. Version 1 had no sender kind,
// version 2 no board type.
constexpr uint32_t CANBUS_DATAGRAM_MAGIC = 0xDEADBEAF;
constexpr uint8_t CANBUS_DATAGRAM_VERSION = 3;
constexpr size_t CANBUS_DATAGRAM_HEADER_SIZE = 9;
constexpr size_t CANBUS_DATAGRAM_MAX_SIZE = CANBUS_DATAGRAM_HEADER_SIZE + sizeof(CanSimFrame);

struct CanBusDatagram {
    CanBusMessage type;
    CanSimFrame frame;                                           // a frame message only
    CanSimOrigin sender = {};  // a frame message only
};

// Writes the datagram into `out` and returns its size.
size_t CanBusEncodeDatagram(const CanBusDatagram& datagram, uint8_t (&out)[CANBUS_DATAGRAM_MAX_SIZE]);

// The datagram, or nothing unless the size is exactly the type's, the magic, version, type,
// sender kind and board type are known, and a frame has a length of at most 8 and bit 30 clear. The data bytes
// beyond the length (all of them for a remote request) come out as zero, as an endpoint sends
// them.
std::optional<CanBusDatagram> CanBusDecodeDatagram(const uint8_t* bytes, size_t size);

// The version of a datagram that begins as this program's do but speaks another version of
// them; nothing for one of this version or one that is no bus datagram at all.
std::optional<uint8_t> CanBusOtherVersion(const uint8_t* bytes, size_t size);
