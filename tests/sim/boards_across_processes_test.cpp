// Simulator processes on one bus, in a private bus folder: the base board of one reaches the
// controller of another, whose outputs light the first one's relay lamps; and a process stopped
// while another starts meets it once it runs again.
//
// Each process is this program run as "BoardPeer": the main window and the desktop bus as the
// simulator starts them, in the role ORVO_BOARD_PEER names. "controller" runs configuration 1
// without boards; "boards" switches its own controller off and shows the configuration's base
// board. Each prints one line when it has heard the other, one whenever the number of programs
// it lists or has given up changes, and ends when its input closes.
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>

#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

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
        size_t listed = SIZE_MAX;
        unsigned givenUp = UINT_MAX;
        QTimer busReport;
        busReport.callOnTimeout([&] {
            const CanBusTransport& transport = link->Transport();
            if (transport.Peers().size() != listed || transport.Counters().given_up != givenUp) {
                listed = transport.Peers().size();
                givenUp = transport.Counters().given_up;
                std::printf("peer %s: lists %zu, gave up %u\n", role.constData(), listed, givenUp);
                std::fflush(stdout);
            }
        });
        busReport.start(10);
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

namespace {

// One BoardPeer process on the test's bus, and what it has printed.
class PeerProgram {
public:
    void Start(const char* role, const QTemporaryDir& runtime)
    {
        this->role = role;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QLatin1String(CANBUS_NAME_VARIABLE), QStringLiteral("boards-across-processes"));
        environment.insert(QLatin1String(ROLE_VARIABLE), QLatin1String(role));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("BoardPeer")});
    }

    // Reads what it prints until a line holds "peer <role>: <said>"; false when it ends first
    // or the patience is spent.
    bool Says(const char* said)
    {
        const QByteArray expected = QByteArray("peer ") + role + ": " + said;
        QElapsedTimer waited;
        waited.start();
        while (!output.contains(expected) && process.state() != QProcess::NotRunning &&
               waited.elapsed() < PEER_PATIENCE_MS) {
            process.waitForReadyRead(100);
            output += process.readAllStandardOutput();
        }
        return output.contains(expected);
    }

    // Stopped as by Ctrl+Z or a debugger: true once the system shows it stopped.
    bool Stop()
    {
        const auto pid = static_cast<pid_t>(process.processId());
        if (kill(pid, SIGSTOP) != 0) {
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < PEER_PATIENCE_MS) {
            std::ifstream status("/proc/" + std::to_string(pid) + "/stat");
            std::string field;
            std::getline(status, field, ')');  // the process id and the program's name
            status >> field;
            if (field == "T") {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool Resume() { return kill(static_cast<pid_t>(process.processId()), SIGCONT) == 0; }

    // Its input closed, it ends: true when it ends well.
    bool Ends()
    {
        process.closeWriteChannel();
        const bool ended = process.waitForFinished(PEER_PATIENCE_MS);
        output += process.readAllStandardOutput();
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QProcess process;
    QByteArray output;

private:
    const char* role = "";
};

// How long a stopped program stays stopped at least, in seconds (ORVO_BUS_STOP_SECONDS, 0 when
// unset): it stays stopped until a program started meanwhile has given up its join in any case,
// after which a longer stop changes nothing but the time the test takes.
int LeastStopSeconds()
{
    const char* seconds = std::getenv("ORVO_BUS_STOP_SECONDS");
    return seconds != nullptr ? std::atoi(seconds) : 0;
}

}  // namespace

class BoardsAcrossProcessesTest : public QObject {
    Q_OBJECT

private slots:
    void theBoardsOfOneProcessServeTheControllerOfAnother()
    {
        QTemporaryDir runtime;
        std::array<PeerProgram, 2> peers;
        peers[0].Start("boards", runtime);
        peers[1].Start("controller", runtime);
        for (PeerProgram& peer : peers) {
            QVERIFY2(peer.Says("heard the other"), peer.output.constData());
        }
        for (PeerProgram& peer : peers) {
            QVERIFY2(peer.Ends(), peer.output.constData());
        }
    }

    // A program stopped (by Ctrl+Z or a debugger) while a third starts: the other program's
    // board fills its queue meanwhile, so the newcomer's join cannot reach it and is given up.
    // Once it runs again, it and the newcomer list each other, and the newcomer's controller
    // reaches its board.
    void aProgramStoppedWhileAnotherStartsMeetsItOnceResumed()
    {
        QTemporaryDir runtime;
        PeerProgram running, stopped, newcomer;
        running.Start("boards", runtime);
        stopped.Start("boards", runtime);
        QVERIFY2(running.Says("lists 1,"), running.output.constData());
        QVERIFY2(stopped.Says("lists 1,"), stopped.output.constData());

        QVERIFY(stopped.Stop());
        QElapsedTimer stoppedFor;
        stoppedFor.start();
        QVERIFY2(running.Says("lists 0, gave up 1"), running.output.constData());
        newcomer.Start("controller", runtime);
        QVERIFY2(newcomer.Says("lists 1, gave up 1"), newcomer.output.constData());
        while (stoppedFor.elapsed() < LeastStopSeconds() * 1000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        QVERIFY(stopped.Resume());

        QVERIFY2(stopped.Says("lists 2,"), stopped.output.constData());
        QVERIFY2(newcomer.Says("lists 2,"), newcomer.output.constData());
        QVERIFY2(stopped.Says("heard the other"), stopped.output.constData());
        for (PeerProgram* peer : {&running, &stopped, &newcomer}) {
            QVERIFY2(peer->Ends(), peer->output.constData());
        }
    }
};

SIM_TEST(BoardsAcrossProcessesTest, "BoardsAcrossProcesses");

#include "boards_across_processes_test.moc"
