// The controller and its heater, additional-heat, power-guard, compressor I/O and room-sensor
// boards in one program: each board's inputs reach the controller's variables, and the
// controller's outputs reach the boards.
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QSlider>

#include "ShapeWidget.h"
#include "TFWR5238.h"
#include "TIOBK27.h"
#include "TKDM4471.h"
#include "TKDM5238.h"
#include "TSLN317C.h"
#include "core/ntc.h"
#include "sim_tests.h"

// Runs the real controller against one panel at a time on the bus they share. RunUntil alternates
// panel steps and controller passes until a condition holds, so a test sets a widget and waits for
// the controller's variable, or sets a variable and waits for the board's register or lamp. The
// program is started once, powered and put in a configuration, and serves all the tests. The
// controller's variables therefore outlive each test, and a test that sets an output puts it back
// to 0 or leaves a value the others do not read.
class ExtraBoardsControllerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedProgram> program;

    // The panels' steps (the second's every tenth) and controller passes in turn until `done`,
    // for at most `passes` passes.
    template <class Condition>
    bool RunUntil(std::initializer_list<BoardPanel*> panels, Condition done, int passes = 300)
    {
        // The condition is tested before each pass, so one that already holds costs no pass.
        // ComTimerTimer first runs in the tenth pass; a call limited to 3 passes therefore shows
        // that a change travels by Timer1Timer alone.
        for (int pass = 0; pass < passes && !done(); ++pass) {
            for (BoardPanel* panel : panels) {
                panel->Timer1Timer();
                if (pass % 10 == 9) {
                    panel->ComTimerTimer();
                }
            }
            program->Tick(32);
            program->Pass();
        }
        // The last controller pass may have written registers after the panels' step. One more
        // step brings them to the lamps and gauges, which callers compare right after this
        // returns.
        for (BoardPanel* panel : panels) {
            panel->Timer1Timer();
        }
        return done();
    }

private slots:
    void initTestCase()
    {
        // Started once for the whole class, as starting and powering up come before anything a
        // board can be tested for.
        program = StartPoweredProgram();
        QCOMPARE(SYSTEM_powered, 1);
        // The controller sends to its boards in a configuration only.
        PowerUpInConfiguration(*program, 1);
        QCOMPARE(int(variable.CONFIGURATION), 1);
    }

    void theHeaterDeliversThePowerTheControllerAsksFor()
    {
        TKDM4471 heater(nullptr);
        heater.ComboBox1->setCurrentIndex(0);
        heater.ComboBox1Change();
        // The version arrives from the board itself, so waiting for it shows that the controller
        // has heard the panel before any output is tried.
        QVERIFY(RunUntil({&heater}, [] { return variable.KDM4471_1_VERSION == 130; }));
        QCOMPARE(int(variable.HW_ELK), 1);

        variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 700;
        QVERIFY(RunUntil({&heater}, [] { return variable.ADDITIONAL_ELECTRIC_SIGNAL_OUT_1 == 700; }));
        QCOMPARE(heater.Board().Registers[HeaterBoard::REQUESTED_POWER], uint16_t(700));
        QCOMPARE(heater.DoLed[0]->Colour(), QColor(0, 255, 0));
        QCOMPARE(heater.DoLed[5]->Colour(), QColor(0, 255, 0));
        // Under the guard the elements that run stay on; the guard's reconnection time comes in a
        // message of its own, in its turn.
        variable.FWR_ACTIVATED = 1;
        QVERIFY(RunUntil({&heater}, [&heater] { return heater.FWR_Active->Colour() == QColor(0, 255, 0); }));
        QVERIFY(RunUntil({&heater}, [&heater] {
            return heater.Board().Registers[HeaterBoard::STEP_HOLD] == uint16_t(variable.FWR_RECONNECTION_TIME);
        }));
        // The guard has not lowered the delivered signal: it is still the 700 asked for before.
        QCOMPARE(int(variable.ADDITIONAL_ELECTRIC_SIGNAL_OUT_1), 700);

        heater.Di1->setChecked(false);
        // Three passes are too few for a status frame, so the input must be sent as soon as it
        // changes.
        QVERIFY(RunUntil({&heater}, [] { return variable.HW_ELK == 0; }, 3));
        // Put back while the heater is still on the bus, and waited for, so that the next test
        // starts with no power asked for or delivered.
        variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 0;
        variable.FWR_ACTIVATED = 0;
        QVERIFY(RunUntil({&heater}, [] { return variable.ADDITIONAL_ELECTRIC_SIGNAL_OUT_1 == 0; }));
    }

    // The guard's counts are the first heater board's registers to the controller.
    void thePowerGuardsCurrentsReachTheController()
    {
        TFWR5238 guard(nullptr);
        guard.Ai[0]->setValue(20);
        guard.Ai[1]->setValue(300);
        guard.Ai[2]->setValue(1023);
        QVERIFY(RunUntil({&guard}, [] {
            return variable.HW_FWR_L1 == 20 && variable.HW_FWR_L2 == 300 && variable.HW_FWR_L3 == 1023;
        }));
        QCOMPARE(int(variable.FWR_VERSION), 205);
    }

    void theAdditionalHeatBoardFollowsTheControllersOutputs()
    {
        TKDM5238 board(nullptr);
        // Cleared before the first report, so the first value the controller gets is 0 and the
        // later 1 can come only from ticking the box. The heater's input sets the same variable in
        // the first test.
        board.Di1->setChecked(false);
        QVERIFY(RunUntil({&board}, [] { return variable.KDM5238_VERSION == 217; }));
        QCOMPARE(int(variable.HW_ELK), 0);
        board.Di1->setChecked(true);
        QVERIFY(RunUntil({&board}, [] { return variable.HW_ELK == 1; }, 3));

        variable.ADDITIONAL_E73_E1_RELAYS = 1;
        variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 42;
        // Both outputs are awaited together, as they may reach the board in different passes.
        QVERIFY(RunUntil({&board}, [&board] {
            return board.Board().Registers[0] == 1 && board.Board().Registers[7] == 42;
        }));
        QCOMPARE(board.DoLed[1]->Colour(), QColor(0, 255, 0));
        QCOMPARE(board.Tillskott->value(), 42);
        variable.ADDITIONAL_E73_E1_RELAYS = 0;
        variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 0;
    }

    void theCompressorBoardsSensorsAndTheCompressorSignal()
    {
        TIOBK27 board(nullptr);
        // 323 is the slider's starting position; the controller holds the converter count for it,
        // so the expected value goes through the same conversion.
        QVERIFY(RunUntil({&board}, [] {
            return variable.IOBK27_VERSION == 125 && variable.SENSORS_E11_T1 == NTC_TemperatureToAdc(323);
        }));
        QCOMPARE(int(variable.COMPRESSOR_E21_RLP), 1);
        QCOMPARE(int(variable.EXTERNAL_INPUT_B11), 0);
        board.Ai[7]->setValue(-100);
        board.Di[4]->setChecked(true);
        QVERIFY(RunUntil({&board}, [] {
            return variable.SENSORS_E21_T11 == NTC_TemperatureToAdc(-100) && variable.EXTERNAL_INPUT_B11 == 1;
        }, 3));

        variable.COMPRESSOR_E21_E1 = 120;
        QVERIFY(RunUntil({&board}, [&board] { return board.Gauge3->value() == 120; }));
        variable.COMPRESSOR_E21_E1 = 0;
        // The way back to 0 is checked too, which also leaves the compressor signal at rest for
        // the next test.
        QVERIFY(RunUntil({&board}, [&board] { return board.Gauge3->value() == 0; }));
    }

    void theRoomSensorsTemperatureAndKnobAndTheControllersLed()
    {
        TSLN317C room(nullptr);
        room.Ai1->setValue(215);
        room.Ai2->setValue(50);
        // The temperature arrives unconverted, in tenths. Knob position 50 is half way from the
        // middle to the top: 511 plus half of 511, without the fraction, is 766.
        QVERIFY(RunUntil({&room}, [] { return variable.HW_ROOM_GT5 == 215 && variable.HW_ROOM_POT == 766; }));
        // Red is awaited before green, so each colour is the answer to a mode set here.
        variable.HW_ROOM_LED_MODE = 2;
        QVERIFY(RunUntil({&room}, [&room] { return room.Do1_LED->Colour() == QColor(255, 0, 0); }));
        variable.HW_ROOM_LED_MODE = 1;
        QVERIFY(RunUntil({&room}, [&room] { return room.Do1_LED->Colour() == QColor(0, 255, 0); }));
    }
};

SIM_TEST(ExtraBoardsControllerTest, "ExtraBoardsController");

#include "extra_boards_controller_test.moc"
