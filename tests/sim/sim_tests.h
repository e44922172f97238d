// What the widget tests share: the registry that sim-tests picks a test class from (each class
// runs in a process of its own, as the firmware's state is the process's), a clock the tests
// move by hand, and a started main window in a fresh working folder.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "CheckLog.h"
#include "TMainFrm.h"
#include "firmware.h"
#include "hostcore/tick_pump.h"

using SimTestFactory = std::function<std::unique_ptr<QObject>()>;
std::map<std::string, SimTestFactory>& SimTests();

template <class TestClass>
struct SimTestRegistration {
    explicit SimTestRegistration(const char* area)
    {
        SimTests()[area] = [] { return std::make_unique<TestClass>(); };
    }
};
#define SIM_TEST(TestClass, area) static const SimTestRegistration<TestClass> registration##TestClass(area)

// Runs a real event loop for a while, the way the program's loop runs (QTest::qWait does not:
// it only processes events, and never lets the loop sleep).
inline void SpinEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// How long a test waits for an event before it gives up: enough for the sanitizer build on a
// loaded machine. A wait ends as soon as its event comes, so a long patience costs a quiet run
// nothing.
constexpr int PATIENCE_MS = 60000;

// Runs the event loop, as the program does, until `done` holds or the time is up; a loaded
// machine may need many turns before a timer fires or the idle pass comes.
template <class Condition>
bool SpinUntil(Condition done, int milliseconds = PATIENCE_MS)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.hasExpired(milliseconds)) {
            return false;
        }
        SpinEventLoop(20);
    }
    return true;
}

// The child object of that name; the test fails when there is none.
template <class Child>
Child* NamedChild(const QObject* parent, const char* name)
{
    auto* child = parent->findChild<Child*>(QString::fromLatin1(name));
    [&] { QVERIFY2(child, name); }();
    return child;
}

// What the window has told of settings the controller replaced with factory values since it was
// last asked: the notice's text, the notice then closed as the user closes it; empty when it
// told nothing.
inline QString TakeSettingsNotice(TMainFrm& window)
{
    window.UpdateTimerTimer();
    auto* notice = window.findChild<QMessageBox*>(QStringLiteral("SettingsNotice"));
    if (notice == nullptr || !notice->isVisible()) {
        return QString();
    }
    const QString text = notice->text();
    notice->close();
    return text;
}

// Counts in milliseconds; only the test moves it.
class ManualClock final : public TickClock {
public:
    int64_t now = 1000;
    int64_t Frequency() override { return 1000; }
    int64_t Now() override { return now; }
};

// The program as main() starts it, in a fresh working folder: the main window shown (its first
// show has run) and driven by hand: ticks through Tick(), passes through Pass().
class StartedProgram {
public:
    StartedProgram() : window(clock)
    {
        QDir::setCurrent(folder.path());
    }
    ~StartedProgram() { QDir::setCurrent(QDir::tempPath()); }

    void Show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PATIENCE_MS));
    }
    // Real time passing in the tick timer's steps: one timer event per 32 ms.
    void Tick(int milliseconds)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 32) {
            clock.now += 32;
            window.RTI_TimerTimer();
        }
    }
    void Pass(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            window.Pump().RunPass();
        }
    }
    QString PathOf(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    ManualClock clock;
    TMainFrm window;
};

// A started program with the controller powered up: shown, the tick pump's clock read (its
// rate and first count), and the first pass run.
inline std::unique_ptr<StartedProgram> StartPoweredProgram()
{
    CheckLog_ConnectFirmware();
    auto program = std::make_unique<StartedProgram>();
    program->Show();
    program->Tick(64);
    program->Pass();
    return program;
}

// The controller takes its boards from the configuration it powers up with: `configuration` is
// set, then the controller is switched off and on again.
inline void PowerUpInConfiguration(StartedProgram& program, uint8_t configuration)
{
    variable.CONFIGURATION = configuration;
    VARIABLE_HandleChange(ID_CONFIGURATION);
    variable.HW_SYSTEM_ON = 0;
    program.Pass();
    variable.HW_SYSTEM_ON = 1;
    program.Pass();
}
