// The cross-process bus on the event loop.
#include "hostcore/bus_link.h"

#include <utility>

std::unique_ptr<BusLink> BusLink::Open(CanBusHub& hub, const CanBusTransport::Location& location, std::string& error)
{
    std::unique_ptr<CanBusTransport> transport = CanBusTransport::Open(hub, location, error);
    if (!transport) {
        return nullptr;
    }
    return std::unique_ptr<BusLink>(new BusLink(hub, std::move(transport)));
}

BusLink::BusLink(CanBusHub& hub, std::unique_ptr<CanBusTransport> transport)
    : hub(hub), transport(std::move(transport)), readable(this->transport->SocketFd(), QSocketNotifier::Read)
{
    // The hub's frames pass through here on their way to the transport, so that a backlog
    // they leave is noticed at once.
    hub.SetOutlet(this);
    connect(&readable, &QSocketNotifier::activated, this, &BusLink::Drain);
    flushTimer.setInterval(FLUSH_INTERVAL_MS);
    connect(&flushTimer, &QTimer::timeout, this, &BusLink::Flush);
}

BusLink::~BusLink()
{
    hub.SetOutlet(nullptr);
    transport.reset();
}

void BusLink::Broadcast(const CanSimFrame& frame, CanSimOrigin sender)
{
    transport->Broadcast(frame, sender);
    FlushLaterIfNeeded();
}

void BusLink::Drain()
{
    transport->Drain();
    FlushLaterIfNeeded();
}

void BusLink::Flush()
{
    transport->Flush();
    if (!transport->HasBacklog()) {
        flushTimer.stop();
    }
}

void BusLink::FlushLaterIfNeeded()
{
    if (transport->HasBacklog() && !flushTimer.isActive()) {
        flushTimer.start();
    }
}
