// Bus endpoint: node registration and sending.
#include "bus/TCANSim.h"

// Keeps the callbacks of one endpoint under ids of its own and hands their frames to the hub under
// the serial that Join gave out and the destructor gives back. Join is passed this before Nodes is
// constructed, so it must not read the nodes.
TCANSim::TCANSim(CanSimEndpointKind kind, CanBusHub& hub) : kind_(kind), hub_(hub), serial_(hub.Join(this)) {}

TCANSim::~TCANSim() { hub_.Leave(serial_); }

int TCANSim::AddNode(CanSimReceiveCallback callback)
{
    if (callback.Code == nullptr) {
        return -1;
    }
    for (const InternalNodeInfo& node : Nodes) {
        if (node.Callback == callback) {
            return node.Id;
        }
    }
    const int id = NextNodeId++;
    Nodes.push_back({id, callback});
    return id;
}

bool TCANSim::Send(int node, uint32_t identifier, const uint8_t* data, uint8_t length, bool remote, uint16_t boardType)
{
    if (node < 0) {
        return false;
    }
    hub_.Distribute(serial_, {kind_, boardType}, node, CanSimMakeFrame(identifier, data, length, remote));
    return true;
}
