// The base board's panel on a private bus: its controls reach the board, the board's outputs
// reach its lamps and gauge, variants recaption it; and a picture of it for review.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QSlider>

#include "../boards/recording_controller.h"
#include "ShapeWidget.h"
#include "TIOB_BigBase.h"
#include "core/ntc.h"
#include "sim_tests.h"

namespace {

const QColor GREEN(0, 255, 0);
const QColor GREY(128, 128, 128);

}  // namespace

class BoardPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CanBusHub> hub;
    std::unique_ptr<RecordingController> controller;
    std::unique_ptr<TIOB_BigBase> panel;

private slots:
    void init()
    {
        hub = std::make_unique<CanBusHub>();
        controller = std::make_unique<RecordingController>(*hub);
        panel = std::make_unique<TIOB_BigBase>(nullptr, *hub);
    }
    void cleanup()
    {
        panel.reset();
        controller.reset();
        hub.reset();
    }

    void slidersAndBoxesSetTheInputsThatThePanelPushes()
    {
        panel->Timer1Timer();
        controller->Take();
        panel->Ai[0]->setValue(317);
        panel->Di[2]->setChecked(true);
        QCOMPARE(panel->Board().Registers[0], NTC_TemperatureToAdc(317));
        QCOMPARE(panel->Board().Registers[24], uint16_t(1));
        QCOMPARE(panel->AiEdit[0]->objectName(), QStringLiteral("Edit6"));
        QCOMPARE(panel->AiEdit[0]->text(), QLocale().toString(31.7, 'f', 1));

        panel->Timer1Timer();
        const std::vector<BoardFrame> sent = controller->Take();
        QCOMPARE(sent.size(), size_t(2));
        QCOMPARE(sent[1], (BoardFrame{32, 0, 24, 1, {0x01}}));
        QCOMPARE(panel->Send_LED->Colour(), GREEN);
    }

    void relayLampsAndTheGaugeShowTheControllersWrites()
    {
        controller->Write(32, 0, 13, {1});
        controller->Write(32, 0, 36, {0x01, 0x02});
        QCOMPARE(panel->DoLed[2]->Colour(), GREY);  // shown at the next step
        panel->Timer1Timer();
        QCOMPARE(panel->DoLed[2]->objectName(), QStringLiteral("Do3_LED"));
        QCOMPARE(panel->DoLed[2]->Colour(), GREEN);
        QCOMPARE(panel->DoLed[3]->Colour(), GREY);
        QCOMPARE(panel->Edit7->text(), QStringLiteral("258"));
        QCOMPARE(panel->Ao1->value(), 100);
        QCOMPARE(panel->Recieve_LED->Colour(), QColor(234, 21, 21));

        panel->Enabled->setChecked(false);
        panel->Enabled->setChecked(true);
        QCOMPARE(controller->Take().back(), (BoardFrame{32, 0, 2046, 0, {}}));
        panel->Timer1Timer();
        QCOMPARE(panel->DoLed[2]->Colour(), GREY);
        QCOMPARE(panel->Edit7->text(), QStringLiteral("0"));
        QCOMPARE(panel->Ao1->value(), 0);
    }

    // A value shown again leaves its box alone: what the user selected in it stays selected.
    void aValueBoxKeepsItsSelectionWhileItsValueStands()
    {
        controller->Write(32, 0, 36, {0x01, 0x02});
        panel->Timer1Timer();
        panel->Edit7->selectAll();
        panel->Timer1Timer();
        QCOMPARE(panel->Edit7->selectedText(), QStringLiteral("258"));
        controller->Write(32, 0, 36, {0x01, 0x03});
        panel->Timer1Timer();
        QCOMPARE(panel->Edit7->text(), QStringLiteral("259"));
    }

    // A board's lamp paints every pixel of its square: nothing of what lies beneath shows.
    void aLampCoversItsSquare()
    {
        QWidget beneath;
        beneath.setAutoFillBackground(true);
        beneath.setPalette(QPalette(Qt::red));
        beneath.resize(20, 20);
        ShapeWidget* lamp = panel->DoLed[0];
        lamp->setParent(&beneath);
        lamp->SetColour(Qt::blue);
        lamp->move(4, 4);
        const QImage picture = lamp->grab().toImage();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const bool edge = x == 0 || y == 0 || x == picture.width() - 1 || y == picture.height() - 1;
                QCOMPARE(QColor(picture.pixel(x, y)), edge ? QColor(Qt::black) : QColor(Qt::blue));
            }
        }
        QVERIFY(lamp->testAttribute(Qt::WA_OpaquePaintEvent));
        lamp->setParent(panel.get());
    }

    void aVariantSetsTheBoardTypeAndTheCaptionsOfItsAddress()
    {
        QCOMPARE(panel->ComboBox1->currentIndex(), -1);
        QCOMPARE(panel->Captions[3]->text(), QStringLiteral("Label_7"));
        panel->BoardAddress->setText(QStringLiteral("2"));
        panel->ComboBox1->setCurrentIndex(3);
        QCOMPARE(panel->Board().BoardTypeCode, uint16_t(32));  // setting the item applies nothing
        panel->ComboBox1Change();
        QCOMPARE(panel->Board().BoardTypeCode, uint16_t(35));
        QCOMPARE(panel->Board().Address, uint8_t(2));
        QCOMPARE(panel->Captions[5]->text(), QString());
        QCOMPARE(panel->Captions[4]->text(), QStringLiteral("Växelventil"));
        panel->BoardAddress->setText(QStringLiteral("3"));
        QCOMPARE(panel->Captions[5]->text(), QString());  // until the variant is applied again

        panel->ComboBox1->setCurrentIndex(5);  // as a choice in the list
        emit panel->ComboBox1->activated(5);
        QCOMPARE(panel->Board().BoardTypeCode, uint16_t(34));
        QCOMPARE(panel->Captions[2]->text(), QStringLiteral("SV1-"));
        QCOMPARE(panel->Label16->text(), QString());
    }

    void theAddressTakesDigitsOnly()
    {
        panel->BoardAddress->setText(QStringLiteral("x"));
        QCOMPARE(panel->BoardAddress->text(), QStringLiteral("0"));
        panel->BoardAddress->clear();
        QTest::keyClicks(panel->BoardAddress, QStringLiteral("8a5"));
        QCOMPARE(panel->BoardAddress->text(), QStringLiteral("05"));
        QCOMPARE(panel->Board().Address, uint8_t(5));
        // Pasted, as typing would filter it: -1 is the value of text that is no number.
        panel->BoardAddress->setText(QStringLiteral("-1"));
        QCOMPARE(panel->BoardAddress->text(), QStringLiteral("5"));
        QCOMPARE(panel->Board().Address, uint8_t(5));
    }

    // The widest address a board keeps shows whole: the box does not scroll its first digit out
    // of sight when the cursor stands at its end.
    void aThreeDigitAddressIsShownWhole()
    {
        QLineEdit* address = panel->BoardAddress;
        address->setText(QStringLiteral("255"));
        QCOMPARE(address->text(), QStringLiteral("255"));
        const auto cursorAt = [address](int position) {
            address->setCursorPosition(position);
            address->grab();  // the box scrolls its text as it paints
            return address->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        };
        const int start = cursorAt(0);
        QCOMPARE(cursorAt(3) - start, address->fontMetrics().horizontalAdvance(QStringLiteral("255")));
    }

    void picture()
    {
        panel->ComboBox1->setCurrentIndex(1);
        panel->ComboBox1Change();
        panel->Ai[0]->setValue(317);
        panel->Ai[2]->setValue(497);
        panel->Di[0]->setChecked(true);
        controller->Write(32, 0, 18, {1});
        controller->Write(32, 0, 36, {42});
        panel->Timer1Timer();
        panel->show();
        QVERIFY(panel->grab().save(QStringLiteral(ORVO_BUILD_DIR "/board-panel-base-io.png")));
    }
};

SIM_TEST(BoardPanelTest, "BoardPanel");

#include "board_panel_test.moc"
