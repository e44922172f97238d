// The process's simulated bus joined to the desktop's: frames sent here go to every simulator
// process sharing the bus name, and frames from them are taken in by the event loop as soon as
// the socket is readable. What a slow peer cannot take yet is retried on a timer.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>
#include <string>

#include "bus/CanBusTransport.h"

class BusLink final : public QObject, private CanBusOutlet {
    Q_OBJECT

public:
    static constexpr int FLUSH_INTERVAL_MS = 20;

    // Joins the bus at `location` for `hub`; null, with the reason in `error`, when it can't
    // (the hub then stays local to this process).
    static std::unique_ptr<BusLink> Open(CanBusHub& hub, const CanBusTransport::Location& location,
                                         std::string& error);
    ~BusLink() override;

    const CanBusTransport& Transport() const { return *transport; }

private:
    BusLink(CanBusHub& hub, std::unique_ptr<CanBusTransport> transport);

    void Broadcast(const CanSimFrame& frame, CanSimOrigin sender) override;
    void Drain();
    void Flush();
    void FlushLaterIfNeeded();

    CanBusHub& hub;
    std::unique_ptr<CanBusTransport> transport;
    QSocketNotifier readable;
    QTimer flushTimer;
};
