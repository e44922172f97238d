// The bus between the simulator processes of one user: one datagram socket per process in the
// bus folder, carrying join, leave and frame messages to every peer.
#pragma once

#include <bitset>
#include <chrono>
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
    unsigned lost = 0;      // datagrams a peer never got: backlog full, sending failed, or given up
    unsigned given_up = 0;  // peers whose socket queue stayed full
};

// Off unless a program opens it: tests and check runs never join a desktop's bus. Delivery is
// asynchronous: frames sent here go to every peer, and frames from peers reach this process's
// endpoints when Drain() runs (from the event loop when the socket is readable, or from a test).
// A process is listed as a peer, and sent frames, only once it has shown that it reads: a join
// is answered, and the answer answered once in turn; each side lists the other when an answer
// arrives. A socket that joins and never reads is sent that one answer, and nothing more.
// The kernel queues only a few datagrams per socket, so what a peer cannot take yet (a join, its
// answer, frames) waits in that peer's backlog, in order, for the next send, drain or Flush().
// A peer whose queue stays full is given up and never holds up the sender or the other peers.
// A listed one loses the frames that wait for it and is sent a join instead; a socket not yet
// listed keeps its join or answer. Either is offered again every REOFFER_INTERVAL, so that a
// program stopped for a while (in a debugger, by Ctrl+Z) meets the programs that joined
// meanwhile once it reads again. A listed peer is offered the join because it may have given
// this process up too, when their stops overlapped, and would then never send here again; one
// that still lists this process ignores the join, and its next frame lists it here again. When
// what the peers have not read fills this socket's own send buffer, no peer is to blame: what
// waits stays waiting.
class CanBusTransport final : public CanBusOutlet {
public:
    static constexpr size_t BACKLOG_LIMIT = 1024;  // frames waiting for one peer
    // Peers given up whose join or answer is offered again, listed before or not; one given up
    // beyond them is forgotten. A join offered again costs one refused send while the queue
    // stays full.
    static constexpr size_t REOFFERED_LIMIT = 1024;
    static constexpr std::chrono::milliseconds REOFFER_INTERVAL{1000};

    // How long a peer's queue may stay full before the peer is given up. A running simulator
    // reads its socket on every pass of its event loop, so a queue that takes nothing for two
    // seconds belongs to a process that is stopped, hung or held in a debugger. Waiting longer
    // gains nothing: at the busiest traffic (a board's parameter dump, 500 frames a second) the
    // backlog is full by then and frames are lost anyway; and a peer given up by mistake is
    // listed again at its next frame.
    static constexpr std::chrono::milliseconds FULL_QUEUE_PATIENCE{2000};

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
    // Handles up to `limit` waiting datagrams without blocking, then sends what waits in the
    // backlogs; returns how many were read.
    int Drain(int limit = 256);
    // Sends what waits in the backlogs and gives up on peers whose queue stayed full; the event
    // loop calls it on a timer while HasBacklog(), which holds while a join is to be offered again.
    void Flush();
    bool HasBacklog() const;
    // How long a peer's queue may stay full before it is given up; FULL_QUEUE_PATIENCE unless set.
    void SetPatience(std::chrono::milliseconds patience) { patience_ = patience; }

    void Broadcast(const CanSimFrame& frame, CanSimOrigin sender) override;

    const std::string& SocketPath() const { return path_; }
    // The peers' socket paths, in the order this process met them.
    std::vector<std::string> Peers() const;
    const CanBusTransportCounters& Counters() const { return counters_; }

private:
    using Clock = std::chrono::steady_clock;
    // Full: the peer's queue is full; Held: this socket's send buffer is.
    enum class Delivery { Sent, Full, Held, Refused, Gone, Failed };

    // A listed peer, or a socket that is sent a join or an answer to its join that is still
    // waiting to be sent; an answer from it lists it then.
    struct Peer {
        std::string path;
        bool listed;
        std::deque<CanBusDatagram> backlog;
        std::optional<Clock::time_point> full_since;  // since when its queue refuses what waits
        std::optional<Clock::time_point> reoffer_at;  // given up: when what waits is offered again
    };

    CanBusTransport(CanBusHub& hub, std::string folder, std::string path, int fd);

    // Sends a join to every other socket in the bus folder, and removes those that refuse it
    // as left by a program that was killed.
    void AnnounceToFolder();
    std::vector<std::string> SocketsInFolder() const;
    Delivery SendTo(const std::string& peer, const CanBusDatagram& datagram);
    // Sends the peer's backlog in order until it is empty or the peer's queue is full; false
    // when the peer is gone or forgotten.
    bool FlushPeer(Peer& peer, Clock::time_point now);
    // Whether a peer whose queue is full is still waited for, or offered its join again later;
    // false when it is forgotten.
    bool StillWaitedFor(Peer& peer, Clock::time_point now);
    size_t Reoffered() const;
    bool OwnBufferFull() const;
    void Handle(const std::string& sender, const CanBusDatagram& datagram);
    void TellOtherVersion(const std::string& sender, const uint8_t* bytes, size_t size);
    // The entry of that socket, added unlisted when it is new. A socket heard from is alive:
    // what waits for it is offered at once.
    Peer& Meet(const std::string& path);
    void Forget(const std::string& peer);
    std::optional<std::string> SenderInFolder(const struct sockaddr_storage& address, unsigned address_length) const;

    CanBusHub& hub_;
    std::string folder_;
    std::string path_;
    int fd_;
    std::vector<Peer> peers_;
    CanBusTransportCounters counters_;
    std::chrono::milliseconds patience_ = FULL_QUEUE_PATIENCE;
    std::bitset<256> versions_told_;  // the other versions of the bus datagrams the user was told of
};
