// The heater, additional-heat, power-guard, compressor I/O and room-sensor panels on a private
// bus: their controls reach their boards, the boards' registers reach their lamps, gauges and
// boxes; and a picture of each for review.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QSlider>

#include "../boards/recording_controller.h"
#include "ShapeWidget.h"
#include "TFWR5238.h"
#include "TIOBK27.h"
#include "TKDM4471.h"
#include "TKDM5238.h"
#include "TSLN317C.h"
#include "core/ntc.h"
#include "sim_tests.h"

namespace {

// Drives one board panel at a time without the controller program, on a hub made anew for each
// test. In one direction a test moves a slider or box and reads the board's registers or the
// frames the recording controller took; in the other the controller writes registers and
// Timer1Timer brings them to the lamps, gauges and boxes. ComTimerTimer sends the status frames.
// Take hands over the recorded frames and empties the record, so a test that compares frames must
// know what was sent since the last Take.
const QColor GREEN(0, 255, 0);
const QColor GREY(128, 128, 128);
const QColor RED(255, 0, 0);

// Formats with the default locale, as the panels' boxes do, so the expected text has the same
// decimal sign wherever the test runs.
QString OneDecimal(double value)
{
    return QLocale().toString(value, 'f', 1);
}

// A failed QVERIFY here returns from this helper alone; the running test is still marked as
// failed.
void SavePicture(QWidget& panel, const char* name)
{
    panel.show();
    QVERIFY(panel.grab().save(QStringLiteral(ORVO_BUILD_DIR "/board-panel-%1.png").arg(QLatin1String(name))));
}

}  // namespace

class ExtraBoardPanelsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CanBusHub> hub;
    // Built on the hub by reference, so it is made after the hub and must go before it.
    std::unique_ptr<RecordingController> controller;

private slots:
    void init()
    {
        hub = std::make_unique<CanBusHub>();
        controller = std::make_unique<RecordingController>(*hub);
    }
    void cleanup()
    {
        // The controller goes first, while the hub it was built on still exists.
        controller.reset();
        hub.reset();
    }

    void heaterLampsShowTheElementsThatRunAndTheDeliveredPower()
    {
        TKDM4471 panel(nullptr, *hub);
        QCOMPARE(panel.DoCaption[3]->text(), QStringLiteral("Triac 1"));
        // The change handler is called directly, so the new captions do not depend on a signal
        // from setCurrentIndex.
        panel.ComboBox1->setCurrentIndex(0);
        panel.ComboBox1Change();
        QCOMPARE(panel.DoCaption[0]->text(), QStringLiteral("Elslinga 4"));
        QCOMPARE(panel.DoCaption[3]->text(), QStringLiteral("Elslinga 1"));
        QVERIFY(panel.Di1->isChecked());

        // With the guard active the request of 666 is not met: outputs 0 to 2 light and the box
        // shows 50. Once the guard is released the same request, not sent again, gives 66 and
        // lights output 5 as well.
        controller->Write(24, 0, HeaterBoard::REQUESTED_POWER, Word(666));
        controller->Write(24, 0, HeaterBoard::GUARD_ACTIVE, {1});
        panel.Timer1Timer();
        for (int output = 0; output < TKDM4471::OUTPUTS; ++output) {
            QCOMPARE(panel.DoLed[output]->Colour(), output < 3 ? GREEN : GREY);
        }
        QCOMPARE(panel.Edit7->text(), QStringLiteral("50"));
        QCOMPARE(panel.Ao1->value(), 50);
        QCOMPARE(panel.FWR_Active->Colour(), GREEN);
        QCOMPARE(panel.FWR_Block->Colour(), GREY);

        controller->Write(24, 0, HeaterBoard::GUARD_ACTIVE, {0});
        panel.Timer1Timer();
        QCOMPARE(panel.Edit7->text(), QStringLiteral("66"));
        QCOMPARE(panel.DoLed[5]->Colour(), GREEN);

        // Empties the record, so that the next Take holds just what the changed input causes.
        controller->Take();
        panel.Di1->setChecked(false);
        panel.Timer1Timer();
        QCOMPARE(controller->Take(), (std::vector<BoardFrame>{{24, 0, 6, 1, {0x00}}}));
        SavePicture(panel, "heater");
    }

    void additionalHeatLampsAndGaugeShowTheControllersWrites()
    {
        TKDM5238 panel(nullptr, *hub);
        QCOMPARE(panel.ComboBox1->count(), 2);
        QCOMPARE(panel.ComboBox1->currentIndex(), 0);
        // Setting the index from code does not emit activated, so the signal of a user's choice is
        // emitted by hand.
        emit panel.ComboBox1->activated(1);
        QCOMPARE(panel.Board().BoardTypeCode, uint16_t(3));  // the list changes nothing

        controller->Write(3, 0, 5, {1});
        controller->Write(3, 0, 2, {1});
        // The two bytes differ so that a swapped order would show: 0x0102 is 258, swapped it would
        // be 513. The box gives the value as it came, while the gauge stops at 100.
        controller->Write(3, 0, AdditionalHeatBoard::REQUESTED_SIGNAL, Word(0x0102));
        panel.Timer1Timer();
        QCOMPARE(panel.DoLed[0]->Colour(), GREEN);
        QCOMPARE(panel.DoLed[1]->Colour(), GREY);
        QCOMPARE(panel.DoLed[3]->Colour(), GREEN);
        QCOMPARE(panel.Edit7->text(), QStringLiteral("258"));
        QCOMPARE(panel.Tillskott->value(), 100);

        // The input reaches its register at once, with no timer step between.
        panel.Di1->setChecked(false);
        QCOMPARE(panel.Board().Registers[AdditionalHeatBoard::OVERHEATING_INPUT], uint16_t(0));
        panel.Enabled->setChecked(false);
        controller->Write(3, 0, 5, {0});
        panel.Timer1Timer();
        QCOMPARE(panel.DoLed[0]->Colour(), GREEN);  // not connected: nothing taken
        SavePicture(panel, "additional-heat");
    }

    // Each one's status reaches the other, and neither answers it; the controller's version
    // frame draws one answer from each.
    void twoAdditionalHeatPanelsAtOneAddressDoNotAnswerEachOther()
    {
        TKDM5238 first(nullptr, *hub);
        TKDM5238 second(nullptr, *hub);
        first.ComTimerTimer();
        second.ComTimerTimer();
        // Six frames for one status step of both panels; an answer from either to the other's
        // status would raise the count.
        QCOMPARE(controller->Take().size(), size_t(6));
        controller->Write(3, 0, 2047, {});
        QCOMPARE(controller->Take().size(), size_t(2));
    }

    void powerGuardSlidersShowTheirCurrents()
    {
        TFWR5238 panel(nullptr, *hub);
        QVERIFY(panel.ComboBox1 == nullptr);
        QCOMPARE(panel.FWREnabled->objectName(), QStringLiteral("FWREnabled"));
        QCOMPARE(panel.Edit[0]->text(), OneDecimal(0));
        // The three positions pin a curve that is not proportional: 20 gives 1.9, and in
        // proportion 1023 would give about 97, but it gives 56.3.
        panel.Ai[0]->setValue(20);
        panel.Ai[1]->setValue(100);
        panel.Ai[2]->setValue(1023);
        QCOMPARE(panel.Board().Registers[14], uint16_t(20));
        QCOMPARE(panel.Edit[0]->text(), OneDecimal(1.9));
        QCOMPARE(panel.Edit[1]->text(), OneDecimal(6.9));
        QCOMPARE(panel.Edit[2]->text(), OneDecimal(56.3));

        panel.BoardAddress->setText(QStringLiteral("3"));
        QCOMPARE(panel.Board().Address, uint8_t(0));  // the guard keeps its address
        // Switching the board off clears its register but leaves the slider, so the setting is
        // still there when it is switched on again.
        panel.FWREnabled->setChecked(false);
        QCOMPARE(panel.Board().Registers[14], uint16_t(0));
        QCOMPARE(panel.Ai[0]->value(), 20);
        panel.FWREnabled->setChecked(true);
        // This is the test's first Take, so the single frame also shows that moving the sliders,
        // typing an address and switching off sent nothing.
        QCOMPARE(controller->Take(), (std::vector<BoardFrame>{{5, 1, 2046, 0, {}}}));
        panel.Ai[0]->setValue(21);
        panel.ComTimerTimer();
        QCOMPARE(controller->Take().size(), size_t(4));
        SavePicture(panel, "power-guard");
    }

    void compressorSlidersBoxesLampsAndGauges()
    {
        TIOBK27 panel(nullptr, *hub);
        QVERIFY(panel.ComboBox1 == nullptr);
        // Sliders count in tenths: 323 is shown as 32.3.
        QCOMPARE(panel.Ai[0]->value(), 323);
        QCOMPARE(panel.AiEdit[0]->text(), OneDecimal(32.3));
        // This box has two decimals, unlike the sensor boxes with one.
        QCOMPARE(panel.Edit_ELSKAP->text(), QLocale().toString(47.3, 'f', 2));
        // The slider stops at its minimum instead of taking -600. The register holds the sensor's
        // converter count and not the temperature, and at this cold end the count is 1023.
        panel.Ai[7]->setValue(-600);
        QCOMPARE(panel.Ai[7]->value(), TIOBK27::SLIDER_MINIMUM);
        QCOMPARE(panel.Board().Registers[7], uint16_t(1023));
        panel.Ai9->setValue(-6000);
        QCOMPARE(panel.Board().Registers[51], uint16_t(0));  // the cabinet temperature is only shown
        QVERIFY(!panel.Di[4]->isChecked());
        panel.Di[4]->setChecked(true);
        QCOMPARE(panel.Board().Registers[9], uint16_t(1));

        controller->Write(4, 0, 19, {1});
        controller->Write(4, 0, CompressorBoard::COMPRESSOR_SIGNAL, {120});
        controller->Write(4, 0, CompressorBoard::PUMP_G2_SIGNAL, {55});
        panel.Timer1Timer();
        QCOMPARE(panel.DoLed[0]->Colour(), GREEN);
        QCOMPARE(panel.DoLed[1]->Colour(), GREY);
        QCOMPARE(panel.Gauge3->value(), 120);
        QCOMPARE(panel.Edit7->text(), QStringLiteral("120"));
        QCOMPARE(panel.Ao1->value(), 55);
        QCOMPARE(panel.Edit2->text(), QStringLiteral("55"));
        SavePicture(panel, "compressor-io");
    }

    void roomSensorSlidersAndTheLedAndBuzzer()
    {
        TSLN317C panel(nullptr, *hub);
        QVERIFY(panel.ComboBox1 == nullptr);
        QCOMPARE(panel.Edit1->text(), OneDecimal(20.3));
        QCOMPARE(panel.Board().Registers[RoomSensorBoard::KNOB], uint16_t(511));
        // The room temperature goes out in tenths without conversion, a negative one as its 16-bit
        // two's complement: -125 is stored as 65411 and shown as -12.5. The knob is shifted
        // instead, from 511 in the middle to 0 at -100.
        panel.Ai1->setValue(-125);
        panel.Ai2->setValue(-100);
        QCOMPARE(panel.Board().Registers[RoomSensorBoard::ROOM_TEMPERATURE], uint16_t(-125));
        QCOMPARE(panel.Edit1->text(), OneDecimal(-12.5));
        QCOMPARE(panel.Board().Registers[RoomSensorBoard::KNOB], uint16_t(0));
        QCOMPARE(panel.Edit2->text(), QStringLiteral("-100"));

        controller->Write(6, 0, RoomSensorBoard::LED_MODE, {2});
        controller->Write(6, 0, RoomSensorBoard::BUZZER_MODE, {1});
        panel.Timer1Timer();
        QCOMPARE(panel.Do1_LED->Colour(), RED);
        QCOMPARE(panel.Do2_LED->Colour(), RED);
        // The same lamp changes colour with the mode, red for 2 and green for 1, so both are
        // checked.
        controller->Write(6, 0, RoomSensorBoard::LED_MODE, {1});
        panel.Timer1Timer();
        QCOMPARE(panel.Do1_LED->Colour(), GREEN);
        SavePicture(panel, "room-sensor");
    }
};

SIM_TEST(ExtraBoardPanelsTest, "ExtraBoardPanels");

#include "extra_board_panels_test.moc"
