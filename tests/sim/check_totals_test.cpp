// The check window's run of every enrolled check counts what orvo-checks counts.
#include <QProcess>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "CheckLog.h"
#include "CheckModules.h"
#include "FirmwarePowerCycle.h"
#include "TTestForm.h"
#include "firmware.h"
#include "sim_tests.h"

namespace {

// Runs the enrolled checks twice, in the console program as a separate process and in a check
// window here, and compares the passed and failed counts. The console starts first and works
// alongside the window's run, so its output is read only after it has finished. Number() takes the
// window's counts from its summary text.
int Number(const QString& text, const QString& pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    // A missing line counts as 0, so a summary without a failures line agrees with a console that
    // printed "0 failed".
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace

class CheckTotalsTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowsTotalsAreThoseOfOrvoChecks()
    {
        QTemporaryDir consoleFolder;
        QProcess console;
        console.setWorkingDirectory(consoleFolder.path());
        console.start(QStringLiteral(ORVO_CHECKS_PROGRAM), {});
        QVERIFY(console.waitForStarted());

        QTemporaryDir windowFolder;
        QDir::setCurrent(windowFolder.path());
        CheckLog_ConnectFirmware();
        variable.UI_BRAND = 4;
        FirmwarePowerCycle();
        CheckModules_InitAll();
        TTestForm window;
        window.FormActivate();
        CheckModules_ExitAll();
        // Leaves windowFolder before its destructor removes it, so the process is not left in a
        // deleted directory.
        QDir::setCurrent(QDir::tempPath());
        const QString summary = window.findChild<QPlainTextEdit*>(QStringLiteral("TestResultMemo"))->toPlainText();

        // The window's run handles events, so the console may be reaped already; waiting on a
        // finished process returns false.
        QVERIFY(console.state() == QProcess::NotRunning || console.waitForFinished(600000));
        QCOMPARE(console.exitStatus(), QProcess::NormalExit);
        const QString printed = QString::fromUtf8(console.readAllStandardOutput());
        // Anchored to the end of the output, so only the closing totals line fits: "12 passed, 0
        // failed" gives 12 and 0.
        const QRegularExpressionMatch totals =
            QRegularExpression(QStringLiteral("\\n(\\d+) passed, (\\d+) failed\\n$")).match(printed);
        QVERIFY2(totals.hasMatch(), qPrintable(printed.right(300)));
        // Without this, two runs that checked nothing would agree at 0.
        QVERIFY(totals.captured(1).toInt() > 0);
        QCOMPARE(Number(summary, QStringLiteral("There were (\\d+) successful tests")), totals.captured(1).toInt());
        QCOMPARE(Number(summary, QStringLiteral("There were (\\d+) failures")), totals.captured(2).toInt());
    }
};

SIM_TEST(CheckTotalsTest, "CheckTotals");

#include "check_totals_test.moc"
