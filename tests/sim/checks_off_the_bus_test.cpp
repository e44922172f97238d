// A program started with "RunTests" runs its checks off the bus it shares with other programs:
// another program on that bus (boards that answer a controller and push their status) hears
// nothing of the run, the run's results are those of orvo-checks, and once the run is done the
// program's own controller talks on the bus to the boards of its configuration. The bus is a private one, on real sockets.
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

#include <memory>
#include <string>

#include "AdditionalHeatBoard.h"
#include "BigBaseBoard.h"
#include "CheckModules.h"
#include "CompressorBoard.h"
#include "HeaterBoard.h"
#include "RoomSensorBoard.h"
#include "TTestForm.h"
#include "expected_run_lines.h"
#include "hostcore/bus_link.h"
#include "sim_tests.h"

namespace {

// Another program on the bus, without a controller: its boards answer a controller's questions
// and push their status on their own timers, and it counts the controller frames that come
// from other programs.
class OtherProgram {
public:
    explicit OtherProgram(const CanBusTransport::Location& location)
    {
        std::string error;
        link = BusLink::Open(hub, location, error);
        [&] { QVERIFY2(link, error.c_str()); }();
        ear.AddNode(CanSimReceiveCallback::Bind<&OtherProgram::Hear>(this));
        QObject::connect(&steps, &QTimer::timeout, [this] { Step(); });
        steps.start(100);
    }

    int controllerFrames = 0;

private:
    void Hear(uint32_t, uint8_t*, uint8_t, CanSimSender sender)
    {
        controllerFrames += sender.Kind == CanSimEndpointKind::Controller && !sender.InThisProgram ? 1 : 0;
    }
    void Step()
    {
        const bool secondDone = ++tenths % 10 == 0;
        for (BoardCore* board : boards) {
            board->Step100ms();
            if (secondDone) {
                board->Step1s();
            }
        }
    }

    CanBusHub hub;
    std::unique_ptr<BusLink> link;
    TCANSim ear{CanSimEndpointKind::Controller, hub};
    BigBaseBoard base{hub};
    HeaterBoard heater{hub};
    CompressorBoard compressor{hub};
    AdditionalHeatBoard additionalHeat{hub};
    RoomSensorBoard roomUnit{hub};
    BoardCore* const boards[5] = {&base, &heater, &compressor, &additionalHeat, &roomUnit};
    QTimer steps;
    int tenths = 0;
};

}  // namespace

class ChecksOffTheBusTest : public QObject {
    Q_OBJECT

private slots:
    void aCheckRunNeitherSendsToNorTakesFromTheBus()
    {
        QTemporaryDir root;
        const CanBusTransport::Location location{(root.path() + QStringLiteral("/buses")).toStdString(),
                                                 "checks-off-the-bus"};
        OtherProgram other(location);
        CheckLog_ConnectFirmware();
        CheckModules_InitAll();
        StartedProgram program;
        QFile marker(program.PathOf("RunTests"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        TTestForm checkWindow;
        program.window.SetCheckWindow(&checkWindow);
        // Joined as main() joins the desktop's bus.
        std::unique_ptr<BusLink> link;
        connect(&program.window, &TMainFrm::StartedUp, [&] {
            std::string error;
            link = BusLink::Open(CanBusHub::Process(), location, error);
        });

        program.window.show();
        QVERIFY(link);
        // Whatever the run sent has arrived by now; the controller has not run a pass since.
        SpinEventLoop(300);
        QCOMPARE(other.controllerFrames, 0);
        const QStringList expected = ExpectedRunLines();
        QCOMPARE(NamedChild<QLabel>(&checkWindow, "Label2")->text(), expected[0]);
        const QString summary = NamedChild<QPlainTextEdit>(&checkWindow, "TestResultMemo")->toPlainText();
        QVERIFY2(summary.contains(expected[1]) && summary.contains(expected[2]), qPrintable(summary.right(300)));

        program.Tick(64);
        program.Pass();
        PowerUpInConfiguration(program, 1);
        variable.HW_IOB37702_DO12 = 1;
        QVERIFY(SpinUntil([&] {
            program.Tick(100);
            program.Pass();
            return other.controllerFrames > 0;
        }));
        CheckModules_ExitAll();
    }
};

SIM_TEST(ChecksOffTheBusTest, "ChecksOffTheBus");

#include "checks_off_the_bus_test.moc"
