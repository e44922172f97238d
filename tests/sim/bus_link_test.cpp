// Two buses joined through the desktop's sockets: a frame sent on one reaches the other's nodes
// from the event loop, without anyone draining by hand.
#include <QElapsedTimer>

#include <string>
#include <vector>

#include "bus/TCANSim.h"
#include "hostcore/bus_link.h"
#include "sim_tests.h"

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

        TCANSim sender(hubA);
        TCANSim receiver(hubB);
        const int from = sender.AddNode([](void*, uint32_t, uint8_t*, uint8_t) {}, nullptr);
        std::vector<uint32_t> heard;
        receiver.AddNode(
            [](void* context, uint32_t identifier, uint8_t*, uint8_t) {
                static_cast<std::vector<uint32_t>*>(context)->push_back(identifier);
            },
            &heard);

        QElapsedTimer waited;
        waited.start();
        while (linkA->Transport().Peers().empty() && waited.elapsed() < 2000) {
            SpinEventLoop(10);
        }
        QCOMPARE(linkA->Transport().Peers().size(), static_cast<size_t>(1));

        const uint8_t data[2] = {0x12, 0x34};
        sender.Send(from, 0x321, data, 2, false);
        while (heard.empty() && waited.elapsed() < 4000) {
            SpinEventLoop(10);
        }
        QCOMPARE(heard, std::vector<uint32_t>{0x80000321});
    }
};

SIM_TEST(BusLinkTest, "BusLink");

#include "bus_link_test.moc"
