// The in-process bus: delivery order, frames as sent, node registration and re-entrant sending.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bus/TCANSim.h"

namespace {

// Drives a hub and its endpoints inside one process and compares what each node hears, in which
// order and from whom. Listeners are bound to endpoints as nodes and append to one log shared by
// the test, so a single comparison covers the order across endpoints. Delivery runs inside Send,
// which lets a test check the log right after the call, and lets a listener's reaction send,
// overwrite the buffer or destroy endpoints in the middle of a delivery. The later tests add an
// outlet, frames from outside and the message sink.
struct Heard {
    std::string who;
    uint32_t identifier;
    std::vector<uint8_t> data;  // all 8 bytes of the buffer as the callee got them

    bool operator==(const Heard&) const = default;
};

// A node that writes what it hears into a shared log and then runs an optional reaction.
class Listener {
public:
    Listener(std::string name, std::vector<Heard>& log) : name_(std::move(name)), log_(log) {}

    // The frame is logged before the reaction runs. A reaction that overwrites the buffer
    // therefore cannot change its own entry, and whatever a nested Send causes is logged after the
    // frame that caused it.
    void Hear(uint32_t identifier, uint8_t* data, uint8_t length, CanSimSender sender)
    {
        // Copies the full buffer whatever the length says, so the tests also see that unused bytes
        // are zero.
        log_.push_back({name_, identifier, std::vector<uint8_t>(data, data + CANSIM_MAX_LENGTH)});
        lengths.push_back(length);
        senders.push_back(sender);
        if (react) {
            react(identifier, data, length);
        }
    }

    // The callback carries this object's address as its context, so the listener must stay in
    // place while frames can reach it. Two calls on one listener give equal callbacks; two
    // listeners share the code but differ in context.
    CanSimReceiveCallback Callback() { return CanSimReceiveCallback::Bind<&Listener::Hear>(this); }

    std::function<void(uint32_t, uint8_t*, uint8_t)> react;
    std::vector<uint8_t> lengths;
    std::vector<CanSimSender> senders;

private:
    std::string name_;
    std::vector<Heard>& log_;
};

std::vector<std::string> Who(const std::vector<Heard>& log)
{
    std::vector<std::string> names;
    for (const Heard& heard : log) {
        names.push_back(heard.who);
    }
    return names;
}

const std::vector<uint8_t> NO_DATA(8, 0);
constexpr CanSimEndpointKind CONTROLLER = CanSimEndpointKind::Controller;

class BusHubTest : public ::testing::Test {
protected:
    // As a fixture member the hub outlives the endpoints that a test creates on it as locals.
    CanBusHub hub;
    std::vector<Heard> log;
};

TEST_F(BusHubTest, EveryOtherNodeHearsInCreationOrderAndTheSenderNever)
{
    // Held by pointer so that the test can destroy this endpoint while the others live on.
    auto first = std::make_unique<TCANSim>(CONTROLLER, hub);
    TCANSim second(CONTROLLER, hub);
    TCANSim third(CONTROLLER, hub);
    Listener a("a", log), b("b", log), c("c", log), d("d", log);
    const int a_node = second.AddNode(a.Callback());
    const int b_node = second.AddNode(b.Callback());
    first->AddNode(c.Callback());
    third.AddNode(d.Callback());

    const uint8_t data[1] = {7};
    EXPECT_TRUE(second.Send(a_node, 0x10, data, 1, false));
    // The sender's own endpoint is served first, which is why "b" precedes "c" although the
    // endpoint of "c" was created earlier. The other endpoints follow in the order of their
    // creation.
    EXPECT_EQ(Who(log), (std::vector<std::string>{"b", "c", "d"}));

    log.clear();
    second.Send(b_node, 0x10, data, 1, false);
    EXPECT_EQ(Who(log), (std::vector<std::string>{"a", "c", "d"}));

    log.clear();
    first.reset();
    second.Send(b_node, 0x10, data, 1, false);
    EXPECT_EQ(Who(log), (std::vector<std::string>{"a", "d"}));
}

TEST_F(BusHubTest, FramesArriveAsTheEndpointSendsThem)
{
    struct Case {
        const char* what;
        uint32_t identifier;
        uint8_t length;
        bool remote;
        uint32_t heard_identifier;
        uint8_t heard_length;
        std::vector<uint8_t> heard_data;
    };
    // Twelve real bytes, so the case with length 12 passes a buffer as long as it claims.
    const uint8_t data[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Send sets bit 31 for a data frame and clears it for a remote request, whatever the caller
    // passed. 0xC0000123 loses its two top bits and becomes 0x123; as a data frame it is then
    // heard as 0x80000123. A remote request drops the data given with it but keeps the length.
    const Case cases[] = {
        {"data frame", 0x123, 3, false, 0x80000123, 3, {1, 2, 3, 0, 0, 0, 0, 0}},
        {"length above 8 is capped", 0x123, 12, false, 0x80000123, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"empty data frame", 0x123, 0, false, 0x80000123, 0, NO_DATA},
        {"remote request keeps its length", 0x123, 2, true, 0x123, 2, NO_DATA},
        {"caller's bits 30 and 31 dropped", 0xC0000123, 1, false, 0x80000123, 1, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"caller's bit 31 is no data flag", 0xC0000123, 1, true, 0x123, 1, NO_DATA},
        {"29-bit identifier and bit 29 kept", 0x3FFFFFFF, 1, true, 0x3FFFFFFF, 1, NO_DATA},
    };
    TCANSim sender(CONTROLLER, hub);
    TCANSim receiver(CONTROLLER, hub);
    Listener listener("r", log);
    receiver.AddNode(listener.Callback());
    for (const Case& c : cases) {
        log.clear();
        listener.lengths.clear();
        // The sender has no nodes at all: a sender number that is not negative need not belong to
        // a registered node.
        sender.Send(0, c.identifier, data, c.length, c.remote);
        ASSERT_EQ(log.size(), 1u) << c.what;
        EXPECT_EQ(log[0].identifier, c.heard_identifier) << c.what;
        EXPECT_EQ(listener.lengths[0], c.heard_length) << c.what;
        EXPECT_EQ(log[0].data, c.heard_data) << c.what;
    }
}

TEST_F(BusHubTest, NodeRegistrationAndNegativeSenders)
{
    TCANSim endpoint(CONTROLLER, hub);
    TCANSim other(CONTROLLER, hub);
    Listener one("one", log), two("two", log), heard("heard", log);
    other.AddNode(heard.Callback());

    EXPECT_EQ(endpoint.AddNode(one.Callback()), 0);
    EXPECT_EQ(endpoint.AddNode(two.Callback()), 1);
    EXPECT_EQ(endpoint.AddNode(one.Callback()), 0) << "same code and context: same node";
    EXPECT_EQ(endpoint.RegisteredNodes().size(), 2u);
    // A callback without code is refused and uses up no number, as the next new node still gets 2.
    EXPECT_EQ(endpoint.AddNode(CanSimReceiveCallback{nullptr, &one}), -1);
    EXPECT_EQ(endpoint.AddNode(CanSimReceiveCallback::Bind<&Listener::Hear>(&heard)), 2) << "same code, new context";

    const uint8_t data[1] = {1};
    EXPECT_FALSE(endpoint.Send(-1, 0x10, data, 1, false));
    EXPECT_TRUE(log.empty()) << "a negative sender sends nothing";
    EXPECT_TRUE(endpoint.Send(0, 0x10, data, 1, false));
    // "heard" appears twice because it is a node of both endpoints: first as node 2 of the sending
    // one, then through the other.
    EXPECT_EQ(Who(log), (std::vector<std::string>{"two", "heard", "heard"}));
}

// A board answers a remote request from inside its callback, building the reply in the buffer
// it was handed: the reply reaches everyone before the request's Send returns, and the endpoint
// created after the board still gets the request as it was sent.
TEST_F(BusHubTest, ReplySentFromInsideACallbackArrivesBeforeSendReturns)
{
    TCANSim controller(CONTROLLER, hub);
    TCANSim board(CanSimEndpointKind::Board, hub);
    TCANSim observer(CONTROLLER, hub);
    Listener controller_node("controller", log), board_node("board", log), observer_node("observer", log);
    const int controller_id = controller.AddNode(controller_node.Callback());
    const int board_id = board.AddNode(board_node.Callback());
    observer.AddNode(observer_node.Callback());
    // Only requests are answered, told by the clear data bit. For 0x4021 the board sends
    // 0x08004021, and Send adds bit 31, so the reply is heard as 0x88004021.
    board_node.react = [&](uint32_t identifier, uint8_t* data, uint8_t) {
        if ((identifier & CANSIM_DATA_FRAME) == 0) {
            data[0] = 0x12;
            data[1] = 0x34;
            board.Send(board_id, identifier | 0x08000000, data, 2, false);
        }
    };

    controller.Send(controller_id, 0x4021, nullptr, 2, true);

    const std::vector<uint8_t> reply = {0x12, 0x34, 0, 0, 0, 0, 0, 0};
    // The nested Send finishes before the outer one moves on, so the observer hears the reply
    // ahead of the request that caused it. Its request still holds zeros, although the board wrote
    // 0x12 and 0x34 into its own buffer.
    const std::vector<Heard> expected = {
        {"board", 0x4021, NO_DATA},
        {"controller", 0x88004021, reply},
        {"observer", 0x88004021, reply},
        {"observer", 0x4021, NO_DATA},
    };
    EXPECT_EQ(log, expected);
}

// Boards build replies in the buffer they are handed; that must not alter what any later
// callback hears, on the sender's endpoint or another.
TEST_F(BusHubTest, EveryCallbackGetsItsOwnCopyOfTheFrame)
{
    TCANSim sender(CONTROLLER, hub);
    TCANSim receiver(CONTROLLER, hub);
    Listener sender_node("sender itself", log), sender_scribbler("sender scribbler", log),
        receiver_scribbler("receiver scribbler", log), receiver_reader("receiver reader", log);
    const int sender_id = sender.AddNode(sender_node.Callback());
    sender.AddNode(sender_scribbler.Callback());
    receiver.AddNode(receiver_scribbler.Callback());
    receiver.AddNode(receiver_reader.Callback());
    const auto scribble = [](uint32_t, uint8_t* data, uint8_t) { std::fill(data, data + CANSIM_MAX_LENGTH, 0xFF); };
    sender_scribbler.react = scribble;
    receiver_scribbler.react = scribble;

    const uint8_t data[2] = {1, 2};
    sender.Send(sender_id, 0x10, data, 2, false);

    const std::vector<uint8_t> sent = {1, 2, 0, 0, 0, 0, 0, 0};
    // The scribblers' entries show the sent bytes too, since a listener logs before it reacts.
    const std::vector<Heard> expected = {
        {"sender scribbler", 0x80000010, sent},
        {"receiver scribbler", 0x80000010, sent},
        {"receiver reader", 0x80000010, sent},
    };
    EXPECT_EQ(log, expected);
}

TEST_F(BusHubTest, EndpointsMadeOrDestroyedDuringADeliveryAreServedOrSkipped)
{
    auto sender = std::make_unique<TCANSim>(CONTROLLER, hub);
    auto changer = std::make_unique<TCANSim>(CONTROLLER, hub);
    auto doomed = std::make_unique<TCANSim>(CONTROLLER, hub);
    // Declared outside the reaction so that the new endpoint outlives it and is still counted at
    // the end.
    std::unique_ptr<TCANSim> newcomer;
    Listener changer_first("changer", log), changer_second("changer second", log), doomed_node("doomed", log),
        newcomer_node("newcomer", log);
    changer->AddNode(changer_first.Callback());
    changer->AddNode(changer_second.Callback());
    doomed->AddNode(doomed_node.Callback());
    // Runs in the middle of the delivery. The new endpoint joins behind those still to be served,
    // "doomed" goes before its turn, and the changer destroys the very endpoint that is calling
    // it, so its second node is skipped. The running function belongs to the listener, not to the
    // endpoint, and so survives this.
    changer_first.react = [&](uint32_t, uint8_t*, uint8_t) {
        newcomer = std::make_unique<TCANSim>(CONTROLLER, hub);
        newcomer->AddNode(newcomer_node.Callback());
        doomed.reset();
        changer.reset();
    };

    sender->Send(0, 0x10, nullptr, 0, true);

    EXPECT_EQ(Who(log), (std::vector<std::string>{"changer", "newcomer"}));
    // Four endpoints were made and two destroyed; the sender and the newcomer remain.
    EXPECT_EQ(hub.EndpointCount(), 2);
}

class RecordingOutlet : public CanBusOutlet {
public:
    explicit RecordingOutlet(std::vector<Heard>& log) : log_(log) {}
    // Writes to the same log as the listeners, which makes its place after the local nodes
    // visible.
    void Broadcast(const CanSimFrame& frame, CanSimOrigin sender) override
    {
        log_.push_back({"outlet", frame.Identifier, std::vector<uint8_t>(frame.Data, frame.Data + 8)});
        senders.push_back(sender);
    }

    std::vector<CanSimOrigin> senders;

private:
    std::vector<Heard>& log_;
};

// Every node learns the kind of endpoint that sent a frame and whether it is of this program;
// the outlet passes the kind on to other programs.
TEST_F(BusHubTest, OutletGetsEachSentFrameAfterTheLocalNodesAndFramesFromOutsideReachEveryNode)
{
    RecordingOutlet outlet(log);
    hub.SetOutlet(&outlet);
    TCANSim first(CanSimEndpointKind::Board, hub);
    TCANSim second(CONTROLLER, hub);
    Listener a("a", log), b("b", log), c("c", log);
    const int a_id = first.AddNode(a.Callback());
    first.AddNode(b.Callback());
    const int c_id = second.AddNode(c.Callback());

    const uint8_t data[2] = {5, 6};
    first.Send(a_id, 0x77, data, 2, false);
    EXPECT_EQ(Who(log), (std::vector<std::string>{"b", "c", "outlet"}));
    EXPECT_EQ(log.back().data, (std::vector<uint8_t>{5, 6, 0, 0, 0, 0, 0, 0}));
    second.Send(c_id, 0x78, nullptr, 0, true);
    EXPECT_EQ(outlet.senders, (std::vector<CanSimOrigin>{{CanSimEndpointKind::Board}, {CONTROLLER}}));

    log.clear();
    // The frame has no local sender, so "a" hears it too, unlike the frame it sent itself.
    hub.DeliverFromOutside(CanSimMakeFrame(0x77, data, 2, false), {CanSimEndpointKind::Board});
    EXPECT_EQ(Who(log), (std::vector<std::string>{"a", "b", "c"})) << "no node is the sender, and nothing goes back out";
    // The outlet is a local of this test and is destroyed before the hub, so it is detached first.
    hub.SetOutlet(nullptr);

    // The flag is true for an endpoint of this program. Three frames were delivered: from the
    // board here, from the controller here and from a board outside. "a" misses the first and "c"
    // the second, each being its own; "b" hears all three.
    const CanSimSender boardHere{CanSimEndpointKind::Board, true}, controllerHere{CONTROLLER, true},
        boardElsewhere{CanSimEndpointKind::Board, false};
    EXPECT_EQ(a.senders, (std::vector<CanSimSender>{controllerHere, boardElsewhere}));
    EXPECT_EQ(b.senders, (std::vector<CanSimSender>{boardHere, controllerHere, boardElsewhere}));
    EXPECT_EQ(c.senders, (std::vector<CanSimSender>{boardHere, boardElsewhere}));
}

// What the bus has to say goes to the sink once, however often it is found.
TEST_F(BusHubTest, AMessageIsSaidOnce)
{
    std::vector<std::string> said;
    hub.SetMessageSink([&](const std::string& text) { said.push_back(text); });
    // The two texts alternate, so comparing only with the last one said would let all six through.
    for (int i = 0; i < 3; ++i) {
        hub.SayOnce("one");
        hub.SayOnce("two");
    }
    EXPECT_EQ(said, (std::vector<std::string>{"one", "two"}));
}

}  // namespace
