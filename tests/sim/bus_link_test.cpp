// Two buses joined through the desktop's sockets: a frame sent on one reaches the other's nodes
// from the event loop, without anyone draining by hand, with the kind of its sender.
#include <string>
#include <utility>
#include <vector>

#include "bus/TCANSim.h"
#include "hostcore/bus_link.h"
#include "sim_tests.h"

// Opens two hubs in this one process and links both to the same named bus in a private folder, so
// the frame travels over the links although sender and receiver share a process. A Board node on
// hubA sends once linkA lists its peer, and a Controller node on hubB records the identifier and
// the sender it is given.
class BusLinkTest : public QObject {
    Q_OBJECT

private slots:
    void framesCrossBetweenLinkedBuses()
    {
        QTemporaryDir root;
        const CanBusTransport::Location location{(root.path() + QStringLiteral("/buses")).toStdString(), "link-test"};
        std::string error;
        CanBusHub hubA;
        CanBusHub hubB;
        const auto linkA = BusLink::Open(hubA, location, error);
        QVERIFY2(linkA, error.c_str());
        const auto linkB = BusLink::Open(hubB, location, error);
        QVERIFY2(linkB, error.c_str());

        TCANSim sender(CanSimEndpointKind::Board, hubA);
        TCANSim receiver(CanSimEndpointKind::Controller, hubB);
        const int from = sender.AddNode([](void*, uint32_t, uint8_t*, uint8_t, CanSimSender) {}, nullptr);
        std::vector<std::pair<uint32_t, CanSimSender>> heard;
        receiver.AddNode(
            [](void* context, uint32_t identifier, uint8_t*, uint8_t, CanSimSender from) {
                static_cast<std::vector<std::pair<uint32_t, CanSimSender>>*>(context)->emplace_back(identifier, from);
            },
            &heard);

        // Joining takes turns of the event loop. Sending before linkA lists a peer could leave the
        // frame with nobody to go to.
        QVERIFY(SpinUntil([&] { return !linkA->Transport().Peers().empty(); }));
        QCOMPARE(linkA->Transport().Peers().size(), static_cast<size_t>(1));

        const uint8_t data[2] = {0x12, 0x34};
        sender.Send(from, 0x321, data, 2, false);
        QVERIFY(SpinUntil([&] { return !heard.empty(); }));
        // Both hubs live in this process, yet a frame that came over a link counts as sent by
        // another program.
        const CanSimSender boardOfAnotherProgram{CanSimEndpointKind::Board, false};
        QCOMPARE(heard.size(), static_cast<size_t>(1));
        // The identifier arrives with its top bit set: 0x321 | 0x80000000 = 0x80000321.
        QCOMPARE(heard[0].first, 0x80000321u);
        QVERIFY(heard[0].second == boardOfAnotherProgram);
    }
};

SIM_TEST(BusLinkTest, "BusLink");

#include "bus_link_test.moc"
