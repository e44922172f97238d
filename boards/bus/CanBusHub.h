// The bus inside one process: every endpoint, in creation order, and the hand-over of frames
// between them and to the cross-process transport.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "bus/CanSimFrame.h"

class TCANSim;

// Where frames sent in this process go beyond it (the cross-process transport), with the
// endpoint that sent them.
class CanBusOutlet {
public:
    virtual void Broadcast(const CanSimFrame& frame, CanSimOrigin sender) = 0;

protected:
    ~CanBusOutlet() = default;
};

// Delivery is synchronous and re-entrant on the one thread that runs the bus: a callback may
// send, create or destroy endpoints; endpoints created during a delivery are served by it,
// destroyed ones are skipped from then on. Every callback gets its own copy of the frame.
class CanBusHub {
public:
    CanBusHub() = default;
    CanBusHub(const CanBusHub&) = delete;
    CanBusHub& operator=(const CanBusHub&) = delete;

    // The hub of this process, the one endpoints join by default. It is never destroyed, so
    // endpoints may outlive static destruction order.
    static CanBusHub& Process();

    // Frames sent in this process also go to `outlet` after the local delivery; null for none.
    void SetOutlet(CanBusOutlet* outlet) { outlet_ = outlet; }

    // A frame from another process, sent by `sender`: every node of every endpoint hears it, none
    // excluded.
    void DeliverFromOutside(const CanSimFrame& frame, CanSimOrigin sender);

    int EndpointCount() const { return static_cast<int>(endpoints_.size()); }

    // Where what the bus has to tell the user goes (the program's messages); nowhere when unset.
    using MessageSink = std::function<void(const std::string& text)>;
    void SetMessageSink(MessageSink sink) { sink_ = std::move(sink); }
    // Tells `text` to the sink the first time only, so that a finding repeated on every frame is
    // said once in a program run.
    void SayOnce(const std::string& text);

private:
    friend class TCANSim;

    struct Member {
        uint64_t serial;
        TCANSim* endpoint;
    };

    uint64_t Join(TCANSim* endpoint);
    void Leave(uint64_t serial);
    // The sender's other nodes, then every other endpoint's nodes in creation order, then the outlet.
    void Distribute(uint64_t sender, CanSimOrigin origin, int sender_node, const CanSimFrame& frame);
    void DeliverToEndpoint(uint64_t serial, int skipped_node, const CanSimFrame& frame, CanSimSender sender);
    // Every endpoint but `excluded`, in creation order.
    void DeliverToEndpointsExcept(uint64_t excluded, const CanSimFrame& frame, CanSimSender sender);
    TCANSim* Find(uint64_t serial) const;
    const Member* NextAfter(uint64_t serial) const;  // by serial, so removals never skip one

    static constexpr uint64_t NO_ENDPOINT = 0;  // serials start at 1

    std::vector<Member> endpoints_;  // ascending serials: creation order
    uint64_t next_serial_ = 1;
    CanBusOutlet* outlet_ = nullptr;
    MessageSink sink_;
    std::set<std::string> said_;
};
