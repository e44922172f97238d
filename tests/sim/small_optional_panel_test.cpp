// The small optional board's panel on a private bus: its controls reach the board, the board's
// outputs and readings reach its lamps, gauge and boxes, variants recaption it; and a picture
// of it for review.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QSlider>

#include "../boards/recording_controller.h"
#include "ShapeWidget.h"
#include "TIOB_SmallOptional.h"
#include "sim_tests.h"

using namespace IOB2741;

namespace {

const QColor GREEN(0, 255, 0);
const QColor GREY(128, 128, 128);

}  // namespace

class SmallOptionalPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CanBusHub> hub;
    std::unique_ptr<RecordingController> controller;
    std::unique_ptr<TIOB_SmallOptional> panel;

    // The controller on, its manual operation running the pump and the valve signal.
    void RunManually(uint16_t valveSignal)
    {
        for (const auto& [registerNumber, value] : {std::pair{SYSTEM_ON, 1}, {MAN_OP_ACTIVE, 1}, {MAN_OP_PUMP_G1, 1},
                                                    {MAN_OP_VALVE_SIGNAL, static_cast<int>(valveSignal)}}) {
            controller->Write(64, 1, registerNumber, Word(static_cast<uint16_t>(value)));
        }
        panel->Timer1Timer();
    }

private slots:
    void init()
    {
        hub = std::make_unique<CanBusHub>();
        controller = std::make_unique<RecordingController>(*hub);
        panel = std::make_unique<TIOB_SmallOptional>(nullptr, *hub);
    }
    void cleanup()
    {
        panel.reset();
        controller.reset();
        hub.reset();
    }

    void slidersAndBoxesSetTheInputs()
    {
        QCOMPARE(panel->BoardAddress->text(), QStringLiteral("1"));
        QCOMPARE(panel->Ai[2]->value(), 480);
        panel->Ai[0]->setValue(600);
        panel->Di1->setChecked(true);
        QCOMPARE(panel->Board().IOB_HWVAR[AI_FLOW_T31], int16_t(600));
        QCOMPARE(panel->Board().IOB_HWVAR[EXTERNAL_INPUT], int16_t(1));
        panel->Timer1Timer();
        const QString reading = QLocale().toString(panel->Board().DisplayedTemperature(AI_FLOW_T31) / 10.0, 'f', 1);
        QCOMPARE(panel->AiEdit[0]->text(), reading);
        QCOMPARE(panel->AiEdit[1]->text(), QStringLiteral("350"));  // the knob input's count
        QCOMPARE(panel->Send_LED->Colour(), GREEN);

        // Shown again, the count is not set anew (once as a temperature first): the box keeps
        // what the user selected in it.
        panel->AiEdit[1]->selectAll();
        panel->Timer1Timer();
        QCOMPARE(panel->AiEdit[1]->selectedText(), QStringLiteral("350"));
    }

    void lampsAndTheGaugeShowTheBoardsOutputs()
    {
        RunManually(42);
        QCOMPARE(panel->DoLed[0]->objectName(), QStringLiteral("Do1_LED"));
        QCOMPARE(panel->DoLed[0]->Colour(), GREEN);
        QCOMPARE(panel->DoLed[1]->Colour(), GREY);
        QCOMPARE(panel->Gauge->value(), 42);
        QCOMPARE(panel->Edit_Shunt_0_10V->text(), QLocale().toString(42.0, 'f', 1));
        controller->Write(64, 1, SYSTEM_ON, Word(0));
        panel->Timer1Timer();
        QCOMPARE(panel->DoLed[0]->Colour(), GREY);
        QCOMPARE(panel->Gauge->value(), 0);
    }

    void aVariantRecaptionsThePanelAndPresetsItsInputs()
    {
        QCOMPARE(panel->Labels[0]->objectName(), QStringLiteral("Label4"));
        QCOMPARE(panel->Labels[0]->text(), QStringLiteral("Pump E1x.G1"));
        panel->ComboBox1->setCurrentIndex(3);
        QCOMPARE(panel->Board().BoardTypeCode, uint16_t(64));  // setting the item applies nothing
        panel->ComboBox1Change();
        QCOMPARE(panel->Board().BoardTypeCode, uint16_t(67));
        QCOMPARE(panel->Labels[0]->text(), QStringLiteral("Pump E31:G31"));
        QCOMPARE(panel->Labels[24 - 4]->text(), QStringLiteral("Rumspåverkan"));
        QCOMPARE(panel->Ai[0]->value(), 565);
        QCOMPARE(panel->Ai[2]->value(), 0);
        panel->Timer1Timer();
        QCOMPARE(panel->Labels[20 - 4]->text(), QStringLiteral("GT71 Setpoint"));

        panel->ComboBox1->setCurrentIndex(4);  // as a choice in the list: the type only
        emit panel->ComboBox1->activated(4);
        QCOMPARE(panel->Board().BoardTypeCode, uint16_t(71));
        QCOMPARE(panel->Labels[0]->text(), QStringLiteral("Pump E31:G31"));
    }

    void picture()
    {
        panel->ComboBox1->setCurrentIndex(0);
        panel->ComboBox1Change();
        panel->Di2->setChecked(true);
        RunManually(63);
        panel->show();
        QVERIFY(panel->grab().save(QStringLiteral(ORVO_BUILD_DIR "/board-panel-small-optional.png")));
    }
};

SIM_TEST(SmallOptionalPanelTest, "SmallOptionalPanel");

#include "small_optional_panel_test.moc"
