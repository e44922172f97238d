// One endpoint of the simulated bus: the nodes (receive callbacks) registered on it and the
// sending of frames on behalf of one of them.
#pragma once

#include <cstdint>
#include <vector>

#include "bus/CanBusHub.h"
#include "bus/CanSimFrame.h"

struct InternalNodeInfo {
    int Id;  // unique within the endpoint, counted from 0, never reused
    CanSimReceiveCallback Callback;
};

// The main window owns one endpoint for the controller and every board panel one of its own.
// Constructing an endpoint joins the hub (the process's by default), destroying it leaves.
// Every frame it sends carries its kind, and a board's frames the board type it is fitted as.
class TCANSim {
public:
    explicit TCANSim(CanSimEndpointKind kind, CanBusHub& hub = CanBusHub::Process());
    ~TCANSim();
    TCANSim(const TCANSim&) = delete;
    TCANSim& operator=(const TCANSim&) = delete;

    // Registers a node and returns its Id; the same code and context give the same Id again.
    // -1 when the callback has no code.
    int AddNode(CanSimReceiveCallback callback);
    int AddNode(CanSimReceiveCode code, void* context) { return AddNode({code, context}); }

    // Sends one frame on behalf of `node`: the other nodes of this endpoint hear it, then every
    // other endpoint, then other processes. A board's endpoint names the board type it is fitted
    // as. False, and nothing sent, for a negative node.
    bool Send(int node, uint32_t identifier, const uint8_t* data, uint8_t length, bool remote, uint16_t boardType = 0);

    const std::vector<InternalNodeInfo>& RegisteredNodes() const { return Nodes; }
    CanBusHub& Hub() const { return hub_; }

private:
    CanSimEndpointKind kind_;
    CanBusHub& hub_;
    uint64_t serial_;
    std::vector<InternalNodeInfo> Nodes;
    int NextNodeId = 0;
};
