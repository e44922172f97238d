// The controller and the base board of its configuration in one program: a slider reaches the
// controller's sensor input, a relay follows the controller's output and comes back when the
// board starts again.
#include <QComboBox>
#include <QGroupBox>
#include <QSlider>

#include "ShapeWidget.h"
#include "CheckLog.h"
#include "TIOB_BigBase.h"
#include "core/ntc.h"
#include "firmware.h"
#include "sim_tests.h"

class BaseBoardControllerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedProgram> program;
    TIOB_BigBase* board = nullptr;

    // Board steps and controller passes in turn until `done`, for at most `passes` passes.
    template <class Condition>
    bool RunUntil(Condition done, int passes = 200)
    {
        for (int pass = 0; pass < passes && !done(); ++pass) {
            board->Timer1Timer();
            program->Tick(32);
            program->Pass();
        }
        board->Timer1Timer();
        return done();
    }

private slots:
    void initTestCase()
    {
        CheckLog_ConnectFirmware();
        program = std::make_unique<StartedProgram>();
        program->Show();
        program->Tick(64);
        // The standard set-up's configuration has its base board from the first show.
        QCOMPARE(program->window.findChildren<TIOB_BigBase*>().size(), qsizetype(1));
        program->Pass();
        QCOMPARE(SYSTEM_powered, 1);

        PowerUpInConfiguration(*program, 1);
        QCOMPARE(int(variable.CONFIGURATION), 1);
        program->window.SetupBasicConfiguration(1);
        auto* box = program->window.findChild<QGroupBox*>(QStringLiteral("IOFrame1"));
        QVERIFY(box);
        QCOMPARE(box->title(), QStringLiteral("IOB37702 - Värmesystem"));
        board = box->findChild<TIOB_BigBase*>();
        QVERIFY(board);
        QCOMPARE(board->ComboBox1->currentIndex(), 0);
        QCOMPARE(board->Ai[0]->value(), 317);
    }

    void aSliderReachesTheControllersSensorInput()
    {
        QVERIFY(RunUntil([] { return variable.SENSORS_E11_T1 == NTC_TemperatureToAdc(317); }));
        board->Ai[0]->setValue(-105);
        QVERIFY(RunUntil([] { return variable.SENSORS_E11_T1 == NTC_TemperatureToAdc(-105); }, 3));
        board->ComTimerTimer();
        program->Pass();
        QCOMPARE(int(variable.IOB37702_1_LW_VERSION), 133);
    }

    void aRelayFollowsTheControllersOutput()
    {
        QCOMPARE(board->DoLed[11]->Colour(), QColor(128, 128, 128));
        variable.HW_IOB37702_DO12 = 1;
        QVERIFY(RunUntil([this] { return board->Board().Registers[21] == 1; }));
        QCOMPARE(board->DoLed[11]->Colour(), QColor(0, 255, 0));
        variable.HW_IOB37702_DO12 = 0;
        QVERIFY(RunUntil([this] { return board->Board().Registers[21] == 0; }));
        QCOMPARE(board->DoLed[11]->Colour(), QColor(128, 128, 128));
    }

    // A board switched off and on again starts with its relays open and announces itself: the
    // controller sends it its outputs again at once, not when the outputs' rotation comes to them.
    void aBoardStartedAgainGetsItsRelaysBackAtOnce()
    {
        variable.HW_IOB37702_DO12 = 1;
        QVERIFY(RunUntil([this] { return board->Board().Registers[21] == 1; }));
        board->Enabled->click();
        QCOMPARE(board->Board().Registers[21], uint16_t{0});
        board->Enabled->click();
        QVERIFY(board->Enabled->isChecked());
        QCOMPARE(board->Board().Registers[21], uint16_t{0});
        QVERIFY(RunUntil([this] { return board->Board().Registers[21] == 1; }, 12));
        variable.HW_IOB37702_DO12 = 0;
        QVERIFY(RunUntil([this] { return board->Board().Registers[21] == 0; }));
    }

    void rebuildingReplacesTheBoards()
    {
        program->window.SetupBasicConfiguration(9);
        QCOMPARE(program->window.findChildren<TIOB_BigBase*>().size(), qsizetype(6));
        QVERIFY(program->window.findChild<QGroupBox*>(QStringLiteral("IOFrame11")));
        program->window.SetupBasicConfiguration(255);
        QVERIFY(program->window.findChildren<TIOB_BigBase*>().isEmpty());
        board = nullptr;
    }
};

SIM_TEST(BaseBoardControllerTest, "BaseBoardController");

#include "base_board_controller_test.moc"
