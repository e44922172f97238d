// With "RunTests" in the working folder the first show runs the checks in the check window,
// and the images the user had come through the run unchanged.
#include <QFile>
#include <QPlainTextEdit>

#include "CheckLog.h"
#include "FirmwarePowerCycle.h"
#include "TTestForm.h"
#include "Test.h"
#include "firmware.h"
#include "sim_tests.h"

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A check that does what checks do to the images and the controller: writes the images, leaves
// them loaded and changed, changes the brand and leaves the controller powered.
class ScribblingCheck final : public Test {
public:
    explicit ScribblingCheck(const StartedProgram& program) : Test("ScribblingCheck"), program(program) {}

    void Execute(TestResult& result) override
    {
        imagesAtRun = Contents(program.PathOf("EEPROM1.img"));
        const uint8_t scribble[4] = {1, 2, 3, 4};
        EXTEEPROM_Open();
        EXTEEPROM_WriteBoth(0x7F00, scribble, sizeof scribble);
        EXTEEPROM_Close();
        variable.UI_BRAND = 7;
        variable.HW_SYSTEM_ON = 1;
        SYSTEM_MainLoopPass();
        EXTEEPROM_WriteBoth(0x7F10, scribble, sizeof scribble);
        CHECK(SYSTEM_powered == 1);
        ran = true;
    }

    QByteArray imagesAtRun;
    bool ran = false;

private:
    const StartedProgram& program;
};

}  // namespace

class StartUpChecksTest : public QObject {
    Q_OBJECT

private slots:
    void theChecksRunAndTheImagesComeThroughUnchanged()
    {
        CheckLog_ConnectFirmware();
        StartedProgram program;
        variable.UI_BRAND = 4;
        FirmwarePowerCycle();  // images from an earlier start
        QFile marker(program.PathOf("RunTests"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        ScribblingCheck check(program);
        TTestForm checkWindow;
        program.window.SetCheckWindow(&checkWindow);

        program.Show();

        QVERIFY(check.ran);
        QVERIFY(checkWindow.isVisible());
        QVERIFY(checkWindow.findChild<QPlainTextEdit*>(QStringLiteral("TestResultMemo"))
                    ->toPlainText()
                    .contains(QStringLiteral("There were 1 successful tests")));
        QCOMPARE(Contents(program.PathOf("EEPROM1.img")), check.imagesAtRun);
        QCOMPARE(variable.UI_BRAND, 4);
        QCOMPARE(SYSTEM_powered, 0);
        QCOMPARE(variable.HW_SYSTEM_ON, 1);

        // Switching on loads the user's images, not what the check left in memory.
        program.Pass();
        QCOMPARE(SYSTEM_powered, 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(EXTEEPROM_buffer1) + 0x7F00, 32),
                 check.imagesAtRun.mid(0x7F00, 32));
        TestList::Reset();
    }
};

SIM_TEST(StartUpChecksTest, "StartUpChecks");

#include "start_up_checks_test.moc"
