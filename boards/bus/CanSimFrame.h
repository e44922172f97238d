// The frame record that travels between bus endpoints, and the receive callback of a bus node.
#pragma once

#include <cstdint>

constexpr uint32_t CANSIM_IDENTIFIER_MASK = 0x3FFFFFFF;  // bits 0-29: the identifier as sent
constexpr uint32_t CANSIM_DATA_FRAME = 0x80000000;       // bit 31: a data frame, clear for a remote request
constexpr uint8_t CANSIM_MAX_LENGTH = 8;

// 13 bytes, packed. Identifier: bits 0-29 as the sender gave them, bit 30 always 0, bit 31 set
// for a data frame. Length: at most 8, kept for a remote request too. Data: the first Length
// bytes for a data frame, zero otherwise.
#pragma pack(push, 1)
struct CanSimFrame {
    uint32_t Identifier;
    uint8_t Length;
    uint8_t Data[CANSIM_MAX_LENGTH];
};
#pragma pack(pop)
static_assert(sizeof(CanSimFrame) == 13);

// The frame as an endpoint sends it: caller bits 30 and 31 dropped, the length capped at 8 and
// the data copied only for a data frame.
CanSimFrame CanSimMakeFrame(uint32_t identifier, const uint8_t* data, uint8_t length, bool remote);

// What an endpoint is for: the controller's node or a board's. Every frame carries the kind of
// the endpoint that sent it, so that a board can tell the controller's writes from what other
// boards send.
enum class CanSimEndpointKind : uint8_t {
    Controller = 0,
    Board = 1,
};

// The endpoint a frame comes from: its kind and, for a board, the board type it is fitted as.
// A board may send a frame as another board's type and address (it feeds that board), so the
// frame's identifier does not say which board sent it.
struct CanSimOrigin {
    CanSimEndpointKind Kind = CanSimEndpointKind::Controller;
    uint16_t BoardType = 0;  // 0 for a controller

    bool operator==(const CanSimOrigin&) const = default;
};

// Who sent a frame, as far as its receiver knows.
struct CanSimSender {
    CanSimEndpointKind Kind;
    bool InThisProgram;      // an endpoint of this process's bus, not one of another program's
    uint16_t BoardType = 0;  // as in CanSimOrigin

    bool operator==(const CanSimSender&) const = default;
};

// Code of a node's receive callback: its context, the identifier word, the frame's 8-byte data
// buffer, the length and the sender. The buffer is the callee's own copy for the duration of
// the call; a board may build its reply in it.
using CanSimReceiveCode = void (*)(void* context, uint32_t identifier, uint8_t* data, uint8_t length,
                                   CanSimSender sender);

// A receive callback bound to its context. Two callbacks are the same node when both the code
// and the context are equal.
struct CanSimReceiveCallback {
    CanSimReceiveCode Code = nullptr;
    void* Context = nullptr;

    // Binds a member function `void Owner::M(uint32_t, uint8_t*, uint8_t, CanSimSender)` to
    // `owner`; the same member and owner always give the same callback.
    template <auto Method, class Owner>
    static CanSimReceiveCallback Bind(Owner* owner)
    {
        return {[](void* context, uint32_t identifier, uint8_t* data, uint8_t length, CanSimSender sender) {
                    (static_cast<Owner*>(context)->*Method)(identifier, data, length, sender);
                },
                owner};
    }

    bool operator==(const CanSimReceiveCallback&) const = default;
};
