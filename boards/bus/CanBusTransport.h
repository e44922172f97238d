// The bus between the simulator processes of one user: one datagram socket per process in the
// bus folder, carrying join, leave and frame messages to every peer.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bus/CanBusDatagram.h"
#include "bus/CanBusHub.h"

struct CanBusTransportCounters {
    unsigned accepted = 0;  // datagrams taken from peers
    unsigned dropped = 0;   // datagrams refused: size, magic, version, type, length, sender or user
    unsigned lost = 0;      // frames a peer never got: its backlog was full, or sending failed
};

// Off unless a program opens it: tests and check runs never join a desktop's bus. Delivery is
// asynchronous: frames sent here go to every peer, and frames from peers reach this process's
// endpoints when Drain() runs (from the event loop when the socket is readable, or from a test).
// The kernel queues only a few datagrams per socket, so what a peer cannot take yet waits in
// that peer's backlog, in order, for the next send, drain or Flush(); a peer that stops reading
// fills its backlog and then loses frames, and never holds up the sender. A peer whose socket
// is gone is forgotten.
class CanBusTransport final : public CanBusOutlet {
public:
    static constexpr size_t BACKLOG_LIMIT = 1024;  // frames waiting for one peer

    struct Location {
        std::string root;      // the per-user folder holding the buses
        std::string bus_name;  // one folder below it
    };

    // Where the desktop's simulators meet: the default root and the bus name from the
    // environment. Nothing, with the reason in `error`, when the bus name is not valid.
    static std::optional<Location> DesktopLocation(std::string& error);

    // Prepares the folders, binds this process's socket, hands `hub`'s outgoing frames to it and
    // announces it to every socket in the bus folder. Null, with the reason in `error`, when any
    // of that fails; the hub then stays local.
    static std::unique_ptr<CanBusTransport> Open(CanBusHub& hub, const Location& location, std::string& error);

    // Tells the peers that it leaves, detaches from the hub and removes its socket.
    ~CanBusTransport();
    CanBusTransport(const CanBusTransport&) = delete;
    CanBusTransport& operator=(const CanBusTransport&) = delete;

    // Readable when datagrams wait; for the event loop to watch.
    int SocketFd() const { return fd_; }
    // Sends what waits in the backlogs, then handles up to `limit` waiting datagrams without
    // blocking; returns how many were read.
    int Drain(int limit = 256);
    // Sends what waits in the backlogs; the event loop calls it on a timer while HasBacklog().
    void Flush();
    bool HasBacklog() const;

    void Broadcast(const CanSimFrame& frame) override;

    const std::string& SocketPath() const { return path_; }
    // The peers' socket paths, in order of joining.
    std::vector<std::string> Peers() const;
    const CanBusTransportCounters& Counters() const { return counters_; }

private:
    enum class Delivery { Sent, Full, Gone, Failed };

    struct Peer {
        std::string path;
        std::deque<CanSimFrame> backlog;
    };

    CanBusTransport(CanBusHub& hub, std::string folder, std::string path, int fd);

    void AnnounceToFolder();
    Delivery SendTo(const std::string& peer, const CanBusDatagram& datagram);
    // Sends the peer's backlog in order until it is empty or the peer is full; false when the
    // peer is gone.
    bool FlushPeer(Peer& peer);
    void Handle(const std::string& sender, const CanBusDatagram& datagram);
    void List(const std::string& peer);
    bool IsListed(const std::string& peer) const;
    void Forget(const std::string& peer);
    std::optional<std::string> SenderInFolder(const struct sockaddr_storage& address, unsigned address_length) const;

    CanBusHub& hub_;
    std::string folder_;
    std::string path_;
    int fd_;
    std::vector<Peer> peers_;
    CanBusTransportCounters counters_;
};
