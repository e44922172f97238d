// The check window: an empty registry, the hooks' pages and their bound, and no firmware pass
// while it runs.
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>

#include "CheckLog.h"
#include "TTestForm.h"
#include "Test.h"
#include "WindowPlacement.h"
#include "hal/hal.h"
#include "sim_tests.h"

namespace {

// A check that lets the event loop sleep inside it, as a modal dialog would: the passes that
// the idle pump would run then are counted.
class SleepingCheck final : public Test {
public:
    explicit SleepingCheck(IdlePump& pump) : Test("SleepingCheck"), pump(pump) {}
    void Execute(TestResult& result) override
    {
        const uint64_t before = pump.PassCount();
        SpinEventLoop(30);
        passesInside += static_cast<int>(pump.PassCount() - before);
        CHECK(true);
    }

    IdlePump& pump;
    int passesInside = 0;
};

QString MemoText(const TTestForm& window, const char* name)
{
    return window.findChild<QPlainTextEdit*>(QString::fromLatin1(name))->toPlainText();
}

}  // namespace

class CheckWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        CheckLog_ConnectFirmware();
        TestList::Reset();
        TestForm->TestsDone = false;
    }

    // Also with its size limits set before it is made, as the main window (its test says why).
    void theWindowOpensCentredOnTheScreen()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("propagateSizeHints")));
        TTestForm window;
        FitLaidOutWindow(window);  // as the main window does with it
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PATIENCE_MS));
        QCOMPARE(window.frameGeometry().center(), window.screen()->geometry().center());
    }

    void anEmptyRegistryHasNoTestsToRun()
    {
        TTestForm window;
        window.FormActivate();
        QCOMPARE(MemoText(window, "TestResultMemo"), QStringLiteral("No tests to run."));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("0 / 0"));
        QVERIFY(TestForm->TestsDone);
    }

    void anAssertionBeforeTheRunShowsItsPageAndKeepsTheChecksFromRunning()
    {
        TTestForm window;
        int runs = 0;
        connect(&window, &TTestForm::RunStarting, [&runs] { ++runs; });
        HAL_ReportAssert("0", "..\\Common\\clock.cpp", 97);
        QVERIFY(window.isVisible());
        auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Asserts (%1)").arg(TestForm->AssertCount));
        QVERIFY(MemoText(window, "AssertMemo").endsWith(QStringLiteral("Assert \"0\" failed: clock.cpp: 97")));
        window.FormActivate();
        QCOMPARE(runs, 0);
        QVERIFY(MemoText(window, "TestResultMemo").isEmpty());
    }

    // However many messages the firmware reports, the page keeps the newest, as the log does.
    void theMessagePageKeepsTheNewestLines()
    {
        TTestForm window;
        const int messages = static_cast<int>(CheckLog::KeptLines) + 5;
        for (int message = 0; message < messages; ++message) {
            HAL_ReportMessage(std::to_string(message).c_str(), "sensors.cpp", 7);
        }
        QCOMPARE(window.findChild<QPlainTextEdit*>(QStringLiteral("MessageMemo"))->blockCount(),
                 static_cast<int>(CheckLog::KeptLines));
        const QString newest = QStringLiteral("Message \"%1\" from: sensors.cpp7").arg(messages - 1);
        QVERIFY(MemoText(window, "MessageMemo").endsWith(newest));
    }

    void noPassRunsWhileTheChecksRun()
    {
        StartedProgram program;
        TTestForm window;
        program.window.SetCheckWindow(&window);
        program.Show();  // the idle pump runs from here on
        SleepingCheck first(program.window.Pump());
        SleepingCheck second(program.window.Pump());

        window.FormActivate();

        QCOMPARE(first.passesInside + second.passesInside, 0);
        QVERIFY(MemoText(window, "TestResultMemo").contains(QStringLiteral("There were 2 successful tests")));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("2 / 2"));
        const uint64_t after = program.window.Pump().PassCount();
        QVERIFY(SpinUntil([&] { return program.window.Pump().PassCount() > after; }));
        TestList::Reset();
    }
};

SIM_TEST(CheckWindowTest, "CheckWindow");

#include "check_window_test.moc"
