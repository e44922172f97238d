// The in-process bus: synchronous, re-entrant delivery in creation order.
#include "bus/CanBusHub.h"

#include <algorithm>

#include "bus/TCANSim.h"

// Hands each frame to the local nodes one callback at a time, then to the outlet. Callbacks may
// add or remove endpoints meanwhile, so the loops hold serials instead of pointers and look the
// endpoint up again at each step. Serials only grow and are not reused, which keeps the list in
// creation order and lets a serial whose endpoint has left find nothing.
CanBusHub& CanBusHub::Process()
{
    static CanBusHub* const hub = new CanBusHub;
    return *hub;
}

uint64_t CanBusHub::Join(TCANSim* endpoint)
{
    const uint64_t serial = next_serial_++;
    endpoints_.push_back({serial, endpoint});
    return serial;
}

void CanBusHub::Leave(uint64_t serial)
{
    std::erase_if(endpoints_, [serial](const Member& member) { return member.serial == serial; });
}

TCANSim* CanBusHub::Find(uint64_t serial) const
{
    for (const Member& member : endpoints_) {
        if (member.serial == serial) {
            return member.endpoint;
        }
    }
    return nullptr;
}

// The given serial need not be present any more: with 1, 2 and 3 joined, if 2 leaves during its
// own delivery, the next one after 2 is still 3.
const CanBusHub::Member* CanBusHub::NextAfter(uint64_t serial) const
{
    for (const Member& member : endpoints_) {
        if (member.serial > serial) {
            return &member;
        }
    }
    return nullptr;
}

// Nodes are only ever appended, so walking by position serves nodes added by a callback; the
// endpoint is looked up again before each call in case a callback destroyed it.
void CanBusHub::DeliverToEndpoint(uint64_t serial, int skipped_node, const CanSimFrame& frame, CanSimSender sender)
{
    for (size_t index = 0;; ++index) {
        const TCANSim* endpoint = Find(serial);
        if (endpoint == nullptr || index >= endpoint->RegisteredNodes().size()) {
            return;
        }
        // Copied, because the callback may change the node list this entry stands in.
        const InternalNodeInfo node = endpoint->RegisteredNodes()[index];
        if (node.Id == skipped_node) {
            continue;
        }
        CanSimFrame copy = frame;
        node.Callback.Code(node.Callback.Context, copy.Identifier, copy.Data, copy.Length, sender);
    }
}

void CanBusHub::DeliverToEndpointsExcept(uint64_t excluded, const CanSimFrame& frame, CanSimSender sender)
{
    for (const Member* member = NextAfter(NO_ENDPOINT); member != nullptr;) {
        // Taken before the delivery, since a join or leave in a callback can move the list and
        // leave `member` dangling.
        const uint64_t serial = member->serial;
        if (serial != excluded) {
            DeliverToEndpoint(serial, -1, frame, sender);
        }
        member = NextAfter(serial);
    }
}

void CanBusHub::Distribute(uint64_t sender, CanSimOrigin origin, int sender_node, const CanSimFrame& frame)
{
    const CanSimSender here{origin.Kind, true, origin.BoardType};
    DeliverToEndpoint(sender, sender_node, frame, here);
    DeliverToEndpointsExcept(sender, frame, here);
    // A frame sent by a callback during the local delivery runs through here first, so it reaches
    // the outlet before the frame that caused it.
    if (outlet_ != nullptr) {
        outlet_->Broadcast(frame, origin);
    }
}

void CanBusHub::DeliverFromOutside(const CanSimFrame& frame, CanSimOrigin sender)
{
    // No endpoint has serial 0, so none is left out. The outlet is not called, which keeps the
    // frame from being sent back to other processes.
    DeliverToEndpointsExcept(NO_ENDPOINT, frame, {sender.Kind, false, sender.BoardType});
}

void CanBusHub::SayOnce(const std::string& text)
{
    // The text is remembered even while no sink is set, so a sink set later does not get it.
    if (said_.insert(text).second && sink_) {
        sink_(text);
    }
}
