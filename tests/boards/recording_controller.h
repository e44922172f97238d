// A stand-in for the controller on a private bus: it records every frame the boards send and
// writes and requests board registers as the controller does.
#pragma once

#include <cstdint>
#include <vector>

#include "bus/TCANSim.h"
#include "core/communication/canid.h"

struct BoardFrame {
    unsigned type;
    unsigned node;
    unsigned registerNumber;
    unsigned kind;
    std::vector<uint8_t> data;

    bool operator==(const BoardFrame&) const = default;
};

// A register value as the controller writes it: two bytes, big-endian.
inline std::vector<uint8_t> Word(uint16_t value)
{
    return {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

class RecordingController {
public:
    explicit RecordingController(CanBusHub& hub)
        : bus(CanSimEndpointKind::Controller, hub),
          node(bus.AddNode(CanSimReceiveCallback::Bind<&RecordingController::Hear>(this)))
    {
    }

    void Write(unsigned type, unsigned node_, unsigned registerNumber, std::vector<uint8_t> data)
    {
        bus.Send(node, CANID_Make(type, node_, registerNumber), data.data(), static_cast<uint8_t>(data.size()), false);
    }
    void Request(unsigned type, unsigned node_, unsigned registerNumber)
    {
        bus.Send(node, CANID_Make(type, node_, registerNumber), nullptr, 2, true);
    }
    // Any identifier word, as a garbage frame may carry it.
    void SendRaw(uint32_t identifier, std::vector<uint8_t> data, bool remote)
    {
        bus.Send(node, identifier, data.data(), static_cast<uint8_t>(data.size()), remote);
    }

    std::vector<BoardFrame> Take()
    {
        std::vector<BoardFrame> taken;
        taken.swap(heard);
        return taken;
    }

    std::vector<uint32_t> identifiers;  // every identifier word heard, in order

private:
    void Hear(uint32_t identifier, uint8_t* data, uint8_t length, CanSimSender)
    {
        identifiers.push_back(identifier);
        heard.push_back({CANID_BoardType(identifier), CANID_Node(identifier), CANID_Parameter(identifier),
                         CANID_MessageKind(identifier), std::vector<uint8_t>(data, data + length)});
    }

    TCANSim bus;
    int node;
    std::vector<BoardFrame> heard;
};
