// Two simulator processes on one bus, in a private bus folder: the base board of one reaches
// the controller of the other, whose outputs light the first one's relay lamps.
//
// Each process is this program run as "BoardPeer": the main window and the desktop bus as the
// simulator starts them, in the role ORVO_BOARD_PEER names. "controller" runs configuration 1
// without boards; "boards" switches its own controller off and shows the configuration's base
// board. Each prints one line when it has heard the other, and ends when its input closes.
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>
#include <functional>

#include "CheckLog.h"
#include "SimApplication.h"
#include "TIOB_BigBase.h"
#include "bus/CanBusFolder.h"
#include "core/ntc.h"
#include "firmware.h"
#include "hostcore/bus_link.h"
#include "sim_tests.h"

namespace {

constexpr const char* ROLE_VARIABLE = "ORVO_BOARD_PEER";
constexpr int PEER_PATIENCE_MS = 90000;
constexpr int16_t BOARD_FLOW_TEMPERATURE = 317;  // the base board's preset of Ai1 in configuration 1

// Runs the event loop until standard input closes, or for at most `milliseconds`.
void SpinUntilInputCloses(int milliseconds)
{
    QEventLoop loop;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &loop, [&loop] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            loop.quit();
        }
    });
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

class BoardPeer : public QObject {
    Q_OBJECT

private slots:
    void run()
    {
        const QByteArray role = qgetenv(ROLE_VARIABLE);
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        CheckLog_ConnectFirmware();
        SteadyTickClock clock;
        TMainFrm window(clock);
        auto& application = static_cast<SimApplication&>(*qApp);
        application.SetIdlePump(&window.Pump());
        std::string error;
        const auto location = CanBusTransport::DesktopLocation(error);
        QVERIFY2(location, error.c_str());
        const std::unique_ptr<BusLink> link = BusLink::Open(CanBusHub::Process(), *location, error);
        QVERIFY2(link, error.c_str());
        window.show();

        std::function<bool()> heard;
        if (role == "controller") {
            // The controller takes its boards from the configuration it powers up with.
            QVERIFY(SpinUntil([] { return SYSTEM_powered != 0; }, PEER_PATIENCE_MS));
            variable.CONFIGURATION = 1;
            VARIABLE_HandleChange(ID_CONFIGURATION);
            variable.HW_SYSTEM_ON = 0;
            QVERIFY(SpinUntil([] { return SYSTEM_powered == 0; }, PEER_PATIENCE_MS));
            variable.HW_SYSTEM_ON = 1;
            QVERIFY(SpinUntil([] { return SYSTEM_powered != 0; }, PEER_PATIENCE_MS));
            variable.HW_IOB37702_DO12 = 1;
            heard = [] { return variable.SENSORS_E11_T1 == NTC_TemperatureToAdc(BOARD_FLOW_TEMPERATURE); };
        } else {
            variable.HW_SYSTEM_ON = 0;
            window.SetupBasicConfiguration(1);
            auto* board = window.findChild<TIOB_BigBase*>();
            QVERIFY(board);
            heard = [board] { return board->Board().Registers[21] == 1; };
        }
        const bool met = SpinUntil(heard, PEER_PATIENCE_MS);
        std::printf("peer %s: %s\n", role.constData(), met ? "heard the other" : "heard nothing");
        std::fflush(stdout);
        // Serves the other until the test is done with both.
        SpinUntilInputCloses(PEER_PATIENCE_MS);
        application.SetIdlePump(nullptr);
    }
};

SIM_TEST(BoardPeer, "BoardPeer");

class BoardsAcrossProcessesTest : public QObject {
    Q_OBJECT

private slots:
    void theBoardsOfOneProcessServeTheControllerOfAnother()
    {
        QTemporaryDir runtime;
        const char* const roles[] = {"boards", "controller"};
        std::array<QProcess, 2> peers;
        for (size_t peer = 0; peer < peers.size(); ++peer) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
            environment.insert(QLatin1String(CANBUS_NAME_VARIABLE), QStringLiteral("boards-across-processes"));
            environment.insert(QLatin1String(ROLE_VARIABLE), QLatin1String(roles[peer]));
            peers[peer].setProcessEnvironment(environment);
            peers[peer].start(QCoreApplication::applicationFilePath(), {QStringLiteral("BoardPeer")});
            QVERIFY(peers[peer].waitForStarted());
        }
        QByteArray output[2];
        for (size_t peer = 0; peer < peers.size(); ++peer) {
            const QByteArray expected = QByteArray("peer ") + roles[peer] + ": heard the other";
            QElapsedTimer waited;
            waited.start();
            while (!output[peer].contains(expected) && peers[peer].state() == QProcess::Running &&
                   waited.elapsed() < PEER_PATIENCE_MS) {
                peers[peer].waitForReadyRead(100);
                output[peer] += peers[peer].readAllStandardOutput();
            }
            QVERIFY2(output[peer].contains(expected), output[peer].constData());
        }
        for (QProcess& peer : peers) {
            peer.closeWriteChannel();
        }
        for (size_t peer = 0; peer < peers.size(); ++peer) {
            QVERIFY(peers[peer].waitForFinished(PEER_PATIENCE_MS));
            output[peer] += peers[peer].readAllStandardOutput();
            QVERIFY2(peers[peer].exitCode() == 0, output[peer].constData());
        }
    }
};

SIM_TEST(BoardsAcrossProcessesTest, "BoardsAcrossProcesses");

#include "boards_across_processes_test.moc"
