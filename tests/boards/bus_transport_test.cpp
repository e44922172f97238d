// The bus between processes: strict checks on every datagram, joining and leaving, sockets left
// by killed processes, many processes joining at once, frames both ways between two processes
// with the kind of their sender, dead, full, silent and stopped peers, and programs of another
// build.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../temp_folder.h"
#include "child_process.h"
#include "bus/CanBusDatagram.h"
#include "bus/CanBusFolder.h"
#include "bus/CanBusTransport.h"
#include "bus/TCANSim.h"

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_un AddressOf(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path of exactly the field's size fills it without a terminating zero, as the kernel allows.
    std::memcpy(address.sun_path, path.data(), std::min(path.size(), sizeof address.sun_path));
    return address;
}

bool WaitReadable(int fd, Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd watched{fd, POLLIN, 0};
    return left > 0 && poll(&watched, 1, static_cast<int>(left)) == 1;
}

// Drains the transport as datagrams come in until `done` holds; false when it never does.
bool DrainUntil(CanBusTransport& transport, const std::function<bool()>& done,
                Clock::duration patience = PATIENCE)
{
    const auto deadline = Clock::now() + patience;
    while (!done()) {
        if (!WaitReadable(transport.SocketFd(), deadline)) {
            return false;
        }
        transport.Drain();
    }
    return true;
}

// The smallest send buffer the kernel grants: a few datagrams in flight, so that sending meets
// a full buffer as often as a full queue.
void ShrinkSendBuffer(const CanBusTransport& transport)
{
    const int smallest = 1;
    EXPECT_EQ(setsockopt(transport.SocketFd(), SOL_SOCKET, SO_SNDBUF, &smallest, sizeof smallest), 0);
}

// A socket of the test's own, to speak to a transport byte for byte.
class RawSocket {
public:
    explicit RawSocket(const std::string& path = "") : fd_(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        if (!path.empty()) {
            const sockaddr_un address = AddressOf(path);
            EXPECT_EQ(bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        }
    }
    ~RawSocket() { close(fd_); }

    void SendTo(const std::string& path, const std::vector<uint8_t>& bytes) const
    {
        const sockaddr_un address = AddressOf(path);
        EXPECT_EQ(sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                         sizeof address),
                  static_cast<ssize_t>(bytes.size()));
    }

    // A datagram already waiting, if any.
    std::optional<std::vector<uint8_t>> Pending() const
    {
        std::vector<uint8_t> bytes(64);
        const ssize_t size = recv(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT);
        if (size < 0) {
            return std::nullopt;
        }
        bytes.resize(static_cast<size_t>(size));
        return bytes;
    }

    int fd() const { return fd_; }

private:
    int fd_;
};

std::vector<uint8_t> Encoded(const CanBusDatagram& datagram)
{
    uint8_t bytes[CANBUS_DATAGRAM_MAX_SIZE];
    const size_t size = CanBusEncodeDatagram(datagram, bytes);
    return {bytes, bytes + size};
}

std::vector<uint8_t> Control(CanBusMessage type) { return Encoded({type, {}}); }

std::vector<uint8_t> Frame(uint32_t identifier = 0x80000123, uint8_t length = 2,
                           CanSimOrigin sender = {CanSimEndpointKind::Controller})
{
    CanBusDatagram datagram{
        CanBusMessage::Frame, {identifier, length, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8}}, sender};
    return Encoded(datagram);
}

// A remote request as an endpoint sends it.
std::vector<uint8_t> RemoteRequest(uint32_t identifier, uint8_t length)
{
    return Encoded({CanBusMessage::Frame, CanSimMakeFrame(identifier, nullptr, length, true)});
}

std::vector<uint8_t> Changed(std::vector<uint8_t> bytes, size_t offset, uint8_t value)
{
    bytes[offset] = value;
    return bytes;
}

std::vector<uint8_t> Resized(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

struct Heard {
    uint32_t identifier;
    std::vector<uint8_t> data;  // the first `length` bytes
    CanSimSender sender = {CanSimEndpointKind::Controller, false};
    bool operator==(const Heard&) const = default;
};

// One simulator process's bus: a hub, an endpoint with a node that logs what it hears, and the
// transport, all in a temporary root that no desktop uses.
class BusProcess {
public:
    explicit BusProcess(const CanBusTransport::Location& location)
    {
        node = endpoint.AddNode(CanSimReceiveCallback::Bind<&BusProcess::Hear>(this));
        hub.SetMessageSink([this](const std::string& text) { said.push_back(text); });
        std::string error;
        transport = CanBusTransport::Open(hub, location, error);
        EXPECT_NE(transport, nullptr) << error;
    }

    void Hear(uint32_t identifier, uint8_t* data, uint8_t length, CanSimSender sender)
    {
        heard.push_back({identifier, std::vector<uint8_t>(data, data + length), sender});
        if (react) {
            react(identifier, data, length);
        }
    }

    CanBusHub hub;
    TCANSim endpoint{CanSimEndpointKind::Controller, hub};
    int node;
    std::vector<Heard> heard;
    std::vector<std::string> said;
    std::function<void(uint32_t, uint8_t*, uint8_t)> react;
    std::unique_ptr<CanBusTransport> transport;
};

// `socket` joins `transport`'s process and answers its answer, as a process that reads does.
void JoinAsAReader(const RawSocket& socket, CanBusTransport& transport)
{
    socket.SendTo(transport.SocketPath(), Control(CanBusMessage::Join));
    transport.Drain();
    ASSERT_EQ(socket.Pending(), Control(CanBusMessage::JoinAck));
    socket.SendTo(transport.SocketPath(), Control(CanBusMessage::JoinAck));
    transport.Drain();
    ASSERT_EQ(socket.Pending(), Control(CanBusMessage::JoinAck));
}

// Several processes' buses in this one: each is drained in turn, as its event loop would, until
// `done` holds; false when it never does.
bool DrainAllUntil(const std::vector<BusProcess*>& processes, const std::function<bool()>& done)
{
    const auto deadline = Clock::now() + PATIENCE;
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        int read = 0;
        for (BusProcess* process : processes) {
            read += process->transport->Drain();
        }
        if (read == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

class BusTransportTest : public ::testing::Test {
protected:
    TempFolder temporary{"orvo-bus-test"};
    const std::string root = temporary.path.string();
    const CanBusTransport::Location location{root + "/buses", "test"};
    const std::string folder = location.root + "/" + location.bus_name;
};

TEST_F(BusTransportTest, GarbageAndStrangersAreDroppedWithoutEffect)
{
    BusProcess process(location);
    const std::string target = process.transport->SocketPath();
    RawSocket inside(folder + "/intruder.sock");
    std::filesystem::create_directories(root + "/elsewhere");
    RawSocket elsewhere(root + "/elsewhere/intruder.sock");
    RawSocket unbound;
    RawSocket odd_name(folder + "/intruder.sockets");
    const size_t full_path_size = sizeof(sockaddr_un::sun_path);
    const std::string padding(full_path_size - folder.size() - std::strlen("/.sock"), 'x');
    RawSocket full_path(folder + "/" + padding + ".sock");

    struct Case {
        const char* what;
        const RawSocket& from;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty datagram", inside, {}},
        {"frame one byte short", inside, Resized(Frame(), CANBUS_DATAGRAM_MAX_SIZE - 1)},
        {"frame one byte long", inside, Resized(Frame(), CANBUS_DATAGRAM_MAX_SIZE + 1)},
        {"join with a frame's size", inside, Resized(Control(CanBusMessage::Join), CANBUS_DATAGRAM_MAX_SIZE)},
        {"wrong magic", inside, Changed(Frame(), 0, 0xAE)},
        {"an older version", inside, Changed(Frame(), 4, 1)},
        {"an older version's join", inside, Resized(Changed(Control(CanBusMessage::Join), 4, 1), 6)},
        {"a newer version from another folder", elsewhere, Changed(Frame(), 4, 4)},
        {"type 0", inside, Changed(Frame(), 5, 0)},
        {"type 5", inside, Changed(Frame(), 5, 5)},
        {"sender kind 2", inside, Changed(Frame(), 6, 2)},
        {"a join naming a sender", inside, Changed(Control(CanBusMessage::Join), 6, 1)},
        {"a join naming a board type", inside, Changed(Control(CanBusMessage::Join), 7, 24)},
        {"a controller with a board type", inside, Changed(Frame(), 7, 24)},
        {"board type 0x400", inside, Changed(Frame(0x80000123, 2, {CanSimEndpointKind::Board}), 8, 4)},
        {"length 9", inside, Frame(0x80000123, 9)},
        {"length 255", inside, Frame(0x80000123, 255)},
        {"identifier bit 30", inside, Frame(0xC0000123)},
        {"frame from another folder", elsewhere, Frame()},
        {"join from another folder", elsewhere, Control(CanBusMessage::Join)},
        {"frame from an unbound socket", unbound, Frame()},
        {"join from a socket not named as a peer", odd_name, Control(CanBusMessage::Join)},
        {"join from a path without a terminating zero", full_path, Control(CanBusMessage::Join)},
    };
    unsigned dropped = 0;
    for (const Case& c : cases) {
        c.from.SendTo(target, c.bytes);
        EXPECT_EQ(process.transport->Drain(), 1) << c.what;
        EXPECT_EQ(process.transport->Counters().dropped, ++dropped) << c.what;
        EXPECT_TRUE(process.heard.empty()) << c.what;
        EXPECT_TRUE(process.transport->Peers().empty()) << c.what;
        EXPECT_FALSE(c.from.Pending()) << c.what << ": answered";
    }
    EXPECT_EQ(process.transport->Counters().accepted, 0u);
    EXPECT_EQ(process.said, std::vector<std::string>{"the bus peer intruder.sock speaks version 1 of the bus "
                                                     "datagrams, this program version 3: what it sends is refused"})
        << "once, and only for a peer in the folder";

    // The same socket, well spoken, is heard, with the kind of the endpoint that sent it and a
    // board's type.
    inside.SendTo(target, Frame(0x80000123, 2));
    inside.SendTo(target, Frame(0x00000124, 3, {CanSimEndpointKind::Board, 0x3FF}));
    EXPECT_EQ(process.transport->Drain(), 2);
    const std::vector<Heard> expected = {{0x80000123, {0xA1, 0xA2}, {CanSimEndpointKind::Controller, false}},
                                         {0x124, {0, 0, 0}, {CanSimEndpointKind::Board, false, 0x3FF}}};
    EXPECT_EQ(process.heard, expected) << "a remote request carries no data bytes";
}

// Sockets of processes killed without leaving stay in the folder and refuse every datagram; a
// joining process removes them. What is no socket, a link, a socket that listens, and anything
// outside the folder stay.
TEST_F(BusTransportTest, AJoiningProcessRemovesSocketsNobodyListensAt)
{
    std::string error;
    ASSERT_TRUE(CanBusPrepareFolder(location.root, error) && CanBusPrepareFolder(folder, error)) << error;
    std::filesystem::create_directories(root + "/elsewhere");
    const auto leftBehind = [](const std::string& path) { RawSocket socket(path); };  // bound, then closed
    leftBehind(folder + "/killed.sock");
    leftBehind(root + "/elsewhere/killed.sock");
    std::filesystem::create_symlink(root + "/elsewhere/killed.sock", folder + "/link.sock");
    { std::ofstream(folder + "/file.sock") << "not a socket"; }
    RawSocket listening(folder + "/listening.sock");

    BusProcess process(location);

    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder + "/killed.sock")));
    for (const std::string& kept : {folder + "/link.sock", folder + "/file.sock", folder + "/listening.sock",
                                    root + "/elsewhere/killed.sock"}) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(kept))) << kept;
    }
    EXPECT_EQ(listening.Pending(), Control(CanBusMessage::Join));
    EXPECT_EQ(process.transport->Counters().lost, 0u);
}

// A socket that joins is answered, and listed only once it answers the answer, which it is
// answered once in turn; what follows draws no answer.
TEST_F(BusTransportTest, JoinIsAnsweredOnceAndLeaveForgetsOnlyAListedPeer)
{
    BusProcess process(location);
    const std::string target = process.transport->SocketPath();
    RawSocket peer(folder + "/peer.sock");
    RawSocket stranger(folder + "/stranger.sock");

    peer.SendTo(target, Control(CanBusMessage::Join));
    process.transport->Drain();
    EXPECT_EQ(peer.Pending(), Control(CanBusMessage::JoinAck));
    EXPECT_TRUE(process.transport->Peers().empty()) << "not before it shows that it reads";
    peer.SendTo(target, Control(CanBusMessage::JoinAck));
    process.transport->Drain();
    EXPECT_EQ(process.transport->Peers(), std::vector<std::string>{folder + "/peer.sock"});
    EXPECT_EQ(peer.Pending(), Control(CanBusMessage::JoinAck));

    peer.SendTo(target, Control(CanBusMessage::Join));
    peer.SendTo(target, Control(CanBusMessage::JoinAck));
    stranger.SendTo(target, Control(CanBusMessage::Leave));
    process.transport->Drain();
    EXPECT_FALSE(peer.Pending()) << "a second join or answer draws no answer";
    EXPECT_EQ(process.transport->Peers().size(), 1u);

    process.endpoint.Send(process.node, 0x55, nullptr, 1, true);
    EXPECT_EQ(peer.Pending(), RemoteRequest(0x55, 1));
    EXPECT_FALSE(stranger.Pending()) << "only listed peers get frames";

    peer.SendTo(target, Control(CanBusMessage::Leave));
    process.transport->Drain();
    EXPECT_TRUE(process.transport->Peers().empty());
    EXPECT_EQ(process.transport->Counters().dropped, 0u);
}

// Nobody reads while fifteen processes join, so joins meet full queues; then a sixteenth joins
// and fifteen answers meet its queue at once. Every join and answer still arrives. (Patience is
// long here: a stalled test machine must not look like a stalled peer.)
TEST_F(BusTransportTest, ManyProcessesJoiningAtOnceAllListEachOther)
{
    std::vector<std::unique_ptr<BusProcess>> owned;
    std::vector<BusProcess*> processes;
    const auto join = [&] {
        owned.push_back(std::make_unique<BusProcess>(location));
        processes.push_back(owned.back().get());
        ShrinkSendBuffer(*processes.back()->transport);
        processes.back()->transport->SetPatience(std::chrono::minutes(1));
    };
    const auto all_listed = [&] {
        return std::all_of(processes.begin(), processes.end(), [&](BusProcess* process) {
            return process->transport->Peers().size() == processes.size() - 1 && !process->transport->HasBacklog();
        });
    };

    for (int i = 0; i < 15; ++i) {
        join();
    }
    ASSERT_TRUE(DrainAllUntil(processes, all_listed)) << "fifteen at once";
    join();
    ASSERT_TRUE(DrainAllUntil(processes, all_listed)) << "a sixteenth";

    for (BusProcess* process : processes) {
        std::vector<std::string> expected;
        for (BusProcess* other : processes) {
            if (other != process) {
                expected.push_back(other->transport->SocketPath());
            }
        }
        std::vector<std::string> listed = process->transport->Peers();
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(process->transport->Counters().lost, 0u);
        EXPECT_EQ(process->transport->Counters().dropped, 0u);
    }
}

TEST_F(BusTransportTest, DatagramsFromAnotherUserAreDropped)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to send as another user";
    }
    BusProcess process(location);
    const std::string target = process.transport->SocketPath();
    Child other_user([&] {
        // Bound in the folder and connected while still root, then sending as nobody.
        RawSocket socket(folder + "/other-user.sock");
        const sockaddr_un address = AddressOf(target);
        if (connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            setuid(65534) != 0) {
            return 1;
        }
        const std::vector<uint8_t> bytes = Frame();
        return send(socket.fd(), bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) ? 0 : 2;
    });
    ASSERT_EQ(other_user.Wait(), 0);

    EXPECT_EQ(process.transport->Drain(), 1);
    EXPECT_EQ(process.transport->Counters().dropped, 1u);
    EXPECT_TRUE(process.heard.empty());
}

// A pipe whose reading end waits until the writing end is closed: a child's reason to stay.
class Gate {
public:
    Gate() { EXPECT_EQ(pipe(ends_), 0); }
    ~Gate()
    {
        close(ends_[0]);
        Open();
    }
    // In the child: waits until the parent opens the gate or ends.
    void WaitOpen()
    {
        close(ends_[1]);
        char byte;
        while (read(ends_[0], &byte, 1) < 0 && errno == EINTR) {
        }
    }
    void Open()
    {
        if (ends_[1] >= 0) {
            close(ends_[1]);
            ends_[1] = -1;
        }
    }

private:
    int ends_[2] = {-1, -1};
};

// The child answers every frame with identifier + 1 and data {length, data flag, first bytes
// heard...}, and leaves when it hears identifier 0x7FF. The parent kills it when a test fails.
int RunEchoProcess(const CanBusTransport::Location& location)
{
    BusProcess echo(location);
    if (!echo.transport) {
        return 10;
    }
    bool stop = false;
    echo.react = [&](uint32_t identifier, uint8_t* data, uint8_t length) {
        if ((identifier & CANSIM_IDENTIFIER_MASK) == 0x7FF) {
            stop = true;
            return;
        }
        const uint8_t reply[8] = {length, static_cast<uint8_t>(identifier >> 31), data[0], data[1]};
        echo.endpoint.Send(echo.node, (identifier & CANSIM_IDENTIFIER_MASK) + 1, reply, 4, false);
    };
    return DrainUntil(*echo.transport, [&] { return stop; }, std::chrono::minutes(10)) ? 0 : 11;
}

TEST_F(BusTransportTest, TwoProcessesExchangeFramesBothWays)
{
    BusProcess process(location);
    Child echo([&] { return RunEchoProcess(location); });
    ASSERT_TRUE(DrainUntil(*process.transport, [&] { return process.transport->Peers().size() == 1; }));

    const uint8_t data[2] = {0xAA, 0xBB};
    process.endpoint.Send(process.node, 0x100, data, 2, false);
    ASSERT_TRUE(DrainUntil(*process.transport, [&] { return process.heard.size() == 1; }));
    process.endpoint.Send(process.node, 0x200, nullptr, 3, true);
    ASSERT_TRUE(DrainUntil(*process.transport, [&] { return process.heard.size() == 2; }));
    const std::vector<Heard> expected = {
        {0x80000101, {2, 1, 0xAA, 0xBB}},
        {0x80000201, {3, 0, 0, 0}},
    };
    EXPECT_EQ(process.heard, expected);

    process.endpoint.Send(process.node, 0x7FF, nullptr, 0, true);
    EXPECT_TRUE(DrainUntil(*process.transport, [&] { return process.transport->Peers().empty(); }))
        << "the child's leave";
    EXPECT_EQ(echo.Wait(), 0);
    EXPECT_EQ(process.transport->Counters().dropped, 0u);
}

TEST_F(BusTransportTest, PeerThatDiedIsForgottenAtTheNextSend)
{
    BusProcess process(location);
    Gate listed_there;
    Child doomed([&]() -> int {
        // Joins, and once the parent lists it too (which takes the answer to its answer), ends
        // without leaving.
        BusProcess peer(location);
        const bool listed = DrainUntil(*peer.transport, [&] { return !peer.transport->Peers().empty(); });
        listed_there.WaitOpen();
        _exit(listed ? 0 : 1);
    });
    ASSERT_TRUE(DrainUntil(*process.transport, [&] { return process.transport->Peers().size() == 1; }));
    listed_there.Open();
    ASSERT_EQ(doomed.Wait(), 0);

    EXPECT_TRUE(process.endpoint.Send(process.node, 0x10, nullptr, 0, true));
    EXPECT_TRUE(process.transport->Peers().empty());
    EXPECT_EQ(process.transport->Counters().lost, 0u);
}

// A socket queue holds only a handful of datagrams: a burst waits in the peer's backlog and
// arrives whole and in order as the peer reads; a peer that stops reading, not yet given up,
// loses frames once its backlog is full, and the sender goes on regardless.
TEST_F(BusTransportTest, SlowPeerGetsABurstInOrderAndAStalledOneNeverHoldsUpTheSender)
{
    BusProcess process(location);
    RawSocket slow(folder + "/slow.sock");
    process.transport->SetPatience(std::chrono::minutes(1));
    JoinAsAReader(slow, *process.transport);

    constexpr uint32_t BURST = 100;
    std::vector<std::vector<uint8_t>> expected;
    for (uint32_t i = 0; i < BURST; ++i) {
        process.endpoint.Send(process.node, i, nullptr, 0, true);
        expected.push_back(RemoteRequest(i, 0));
    }
    EXPECT_TRUE(process.transport->HasBacklog());
    std::vector<std::vector<uint8_t>> received;
    for (uint32_t round = 0; received.size() < BURST && round < BURST; ++round) {
        while (std::optional<std::vector<uint8_t>> datagram = slow.Pending()) {
            received.push_back(*datagram);
        }
        process.transport->Flush();
    }
    EXPECT_EQ(received, expected);
    EXPECT_FALSE(process.transport->HasBacklog());
    EXPECT_EQ(process.transport->Counters().lost, 0u);

    constexpr unsigned OVERFLOW = 500;
    for (unsigned i = 0; i < CanBusTransport::BACKLOG_LIMIT + OVERFLOW; ++i) {
        process.endpoint.Send(process.node, i, nullptr, 0, true);
    }
    EXPECT_GT(process.transport->Counters().lost, 0u);
    EXPECT_LE(process.transport->Counters().lost, OVERFLOW);
    EXPECT_EQ(process.transport->Peers().size(), 1u) << "a stalled peer is still a peer";
}

// A peer that joins and then never reads again fills its queue; it is given up once the queue has
// stayed full long enough, every frame reaching the others at once meanwhile, and is offered a
// join again instead of its frames. A newcomer gives up its join to it the same way. Heard
// again, it is listed again, and its join is no longer needed.
TEST_F(BusTransportTest, PeerThatStopsReadingIsGivenUpWithoutHoldingUpTheOthers)
{
    constexpr auto SHORT_PATIENCE = std::chrono::milliseconds(50);
    BusProcess sender(location);
    BusProcess reader(location);
    RawSocket silent(folder + "/silent.sock");
    JoinAsAReader(silent, *sender.transport);
    ASSERT_TRUE(DrainAllUntil({&sender, &reader}, [&] {
        return sender.transport->Peers().size() == 2 && reader.transport->Peers().size() == 1;
    }));
    sender.transport->SetPatience(SHORT_PATIENCE);

    uint32_t sent = 0;
    const auto deadline = Clock::now() + PATIENCE;
    while (sender.transport->Peers().size() == 2 && Clock::now() < deadline) {
        sender.endpoint.Send(sender.node, sent++, nullptr, 0, true);
        reader.transport->Drain();
        ASSERT_EQ(reader.heard.size(), sent) << "frame " << sent - 1 << " was held up";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(sender.transport->Peers(), std::vector<std::string>{reader.transport->SocketPath()});
    EXPECT_TRUE(sender.transport->HasBacklog()) << "its join";
    EXPECT_EQ(sender.transport->Counters().given_up, 1u);
    EXPECT_GT(sender.transport->Counters().lost, 0u) << "what waited for it";

    BusProcess newcomer(location);
    newcomer.transport->SetPatience(SHORT_PATIENCE);
    EXPECT_TRUE(newcomer.transport->Peers().empty()) << "joins waiting for an answer list nobody";
    ASSERT_TRUE(DrainAllUntil({&sender, &reader, &newcomer}, [&] {
        return newcomer.transport->Peers().size() == 2 && newcomer.transport->Counters().given_up == 1;
    })) << "its join to the silent peer";
    EXPECT_TRUE(newcomer.transport->HasBacklog()) << "that join is offered again";
    EXPECT_EQ(sender.transport->Counters().given_up, 1u);
    EXPECT_EQ(reader.transport->Counters().given_up, 0u);

    // It reads again and speaks: listed again, it hears what follows.
    while (silent.Pending()) {
    }
    silent.SendTo(sender.transport->SocketPath(), Frame());
    sender.transport->Drain();
    EXPECT_EQ(sender.transport->Peers().size(), 3u);
    sender.endpoint.Send(sender.node, 0x42, nullptr, 0, true);
    EXPECT_EQ(silent.Pending(), RemoteRequest(0x42, 0));
    EXPECT_FALSE(sender.transport->HasBacklog());
}

// A process stopped (by Ctrl+Z or a debugger) while another joins: what the others send fills
// its queue, so the join cannot reach it and is given up. Offered again, it reaches the stopped
// one once it reads again: both list each other and hear each other. How long the stop lasts
// beyond that changes nothing: its queue stays full, and the join is offered again all along.
TEST_F(BusTransportTest, AProcessStoppedWhileAnotherJoinsMeetsItWhenResumed)
{
    constexpr auto SHORT_PATIENCE = std::chrono::milliseconds(100);
    BusProcess chatty(location);
    chatty.transport->SetPatience(SHORT_PATIENCE);
    Child stopped([&] { return RunEchoProcess(location); });
    ASSERT_TRUE(DrainUntil(*chatty.transport, [&] { return chatty.transport->Peers().size() == 1; }));
    ASSERT_TRUE(stopped.Stop());

    const auto deadline = Clock::now() + PATIENCE;
    while (chatty.transport->Counters().given_up == 0 && Clock::now() < deadline) {
        chatty.endpoint.Send(chatty.node, 0x10, nullptr, 0, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(chatty.transport->Counters().given_up, 1u) << "the stopped process's queue is full";
    BusProcess newcomer(location);
    newcomer.transport->SetPatience(SHORT_PATIENCE);
    ASSERT_TRUE(DrainAllUntil({&chatty, &newcomer}, [&] {
        return newcomer.transport->Counters().given_up == 1 && newcomer.transport->Peers().size() == 1;
    })) << "the join to the stopped process is given up";

    ASSERT_TRUE(stopped.Resume());
    const auto resumed = Clock::now();
    ASSERT_TRUE(DrainAllUntil({&chatty, &newcomer}, [&] { return newcomer.transport->Peers().size() == 2; }));
    const uint8_t data[2] = {0xAA, 0xBB};
    newcomer.endpoint.Send(newcomer.node, 0x300, data, 2, false);
    const auto echoed = [&] {
        return std::any_of(newcomer.heard.begin(), newcomer.heard.end(),
                           [](const Heard& heard) { return heard.identifier == 0x80000301; });
    };
    ASSERT_TRUE(DrainAllUntil({&chatty, &newcomer}, echoed)) << "the resumed process hears the newcomer, and back";
    const auto met_after = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - resumed);
    RecordProperty("met_after_resume_ms", static_cast<int>(met_after.count()));

    newcomer.endpoint.Send(newcomer.node, 0x7FF, nullptr, 0, true);
    EXPECT_EQ(stopped.Wait(), 0);
}

// Every program of another build is refused, and the user told once for each version it speaks,
// naming the first program heard: a notice for each program would grow without end.
TEST_F(BusTransportTest, AnotherVersionIsToldOnceForEachVersionHoweverManyProgramsSpeakIt)
{
    constexpr int SENDERS = 20000;
    BusProcess process(location);
    const auto speak = [&](const std::string& name, uint8_t version) {
        RawSocket sender(folder + "/" + name);
        sender.SendTo(process.transport->SocketPath(), Changed(Frame(), 4, version));
        process.transport->Drain();
        std::filesystem::remove(folder + "/" + name);
    };
    for (int i = 0; i < SENDERS; ++i) {
        speak("old" + std::to_string(i) + ".sock", 2);
    }
    speak("newer.sock", 4);

    const std::string said_of = " of the bus datagrams, this program version 3: what it sends is refused";
    EXPECT_EQ(process.said, (std::vector<std::string>{"the bus peer old0.sock speaks version 2" + said_of,
                                                      "the bus peer newer.sock speaks version 4" + said_of}));
    EXPECT_EQ(process.transport->Counters().dropped, SENDERS + 1u);
}

TEST_F(BusTransportTest, OpeningRefusesBadNamesAndFoldersAndLeavesTheHubLocal)
{
    std::filesystem::create_directories(root + "/real");
    std::filesystem::create_directory_symlink(root + "/real", root + "/link");
    const CanBusTransport::Location bad[] = {
        {location.root, "../escape"},
        {location.root, ""},
        {root + "/link", "test"},
    };
    for (const CanBusTransport::Location& where : bad) {
        CanBusHub hub;
        std::string error;
        EXPECT_EQ(CanBusTransport::Open(hub, where, error), nullptr) << where.root << " " << where.bus_name;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(root + "/escape"));
}

}  // namespace
