// The main window started in an empty folder: images, keys and knob, wheel, access buttons,
// lamps, power switch, time factor, the splash and main screen on the display, and the images
// written when it closes.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>

#include <vector>

#include "CheckLog.h"
#include "FrontPanel.h"
#include "PanelWidgets.h"
#include "bus/TCANSim.h"
#include "core/communication/can.h"
#include "core/datetime.h"
#include "core/keyevent.h"
#include "core/sysvar/sysvar_eeprom.h"
#include "core/text.h"
#include "firmware.h"
#include "sim_tests.h"
#include "ui/display.h"
#include "ui/gdd.h"

namespace {

std::vector<uint32_t> keyEvents;

int RecordKeyEvent(uint32_t event)
{
    keyEvents.push_back(event);
    return 1;
}

int SecondOfDay()
{
    TimeOfDay time;
    DATETIME_GetTime(&time);
    return time.hour * 3600 + time.minute * 60 + time.second;
}

QByteArray ImageBytes(const QString& path, qint64 at, qint64 count)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    file.seek(at);
    return file.read(count);
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedProgram> program;

    TMainFrm& Window() { return program->window; }
    template <class Widget>
    Widget* Child(const char* name)
    {
        return NamedChild<Widget>(&Window(), name);
    }
    static QByteArray FrameBuffer() { return QByteArray(reinterpret_cast<const char*>(GDD_buffer), sizeof GDD_buffer); }
    // After the repaint timer: the display view holds the frame buffer, lit or unlit pixel for pixel.
    void ExpectDisplayShowsTheFrameBuffer()
    {
        program->Tick(32);
        const QImage shown = Window().Panel().Display()->grab().toImage();
        QCOMPARE(shown.size(), QSize(240, 128));
        const QRgb unlit = Window().Host().LCDBitmap.PixelOff();
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 240; ++x) {
                const bool lit = (GDD_buffer[y * 30 + x / 8] & (0x80 >> (x % 8))) != 0;
                if (shown.pixel(x, y) != (lit ? LcdScreen::PIXEL_ON : unlit)) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
                }
            }
        }
    }
    // Ticks enough for the key driver to see a change, then the pass that hands events out.
    void Settle()
    {
        program->Tick(64);
        program->Pass();
    }

private slots:
    void initTestCase()
    {
        // The window has its size limits before it is made: the window system is never asked to
        // change them as it shows the window (which the offscreen platform would warn of).
        QTest::failOnWarning(QRegularExpression(QStringLiteral("propagateSizeHints")));
        CheckLog_ConnectFirmware();
        program = std::make_unique<StartedProgram>();
        program->Show();
        program->Tick(64);  // the pump reads the clock's rate and first count
    }

    void firstShowMakesTheImagesAndSwitchesTheControllerOn()
    {
        QCOMPARE(QFileInfo(program->PathOf("EEPROM1.img")).size(), 32768);
        QCOMPARE(QFileInfo(program->PathOf("EEPROM2.img")).size(), 32768);
        QCOMPARE(QFileInfo(program->PathOf("EEPROMIOB2741.img")).size(), 3200);
        QCOMPARE(Window().windowTitle(), QStringLiteral("Orvo 100 - Wux V2.1.0"));
        QCOMPARE(variable.UI_BRAND, 4);
        QCOMPARE(variable.HW_SYSTEM_ON, 1);
        QCOMPARE(SYSTEM_powered, 0);  // the first idle pass powers it up
        QVERIFY(Child<QToolButton>("PowerSwitch")->isChecked());

        program->Pass();
        QCOMPARE(SYSTEM_powered, 1);
        QCOMPARE(Window().Host().LCDBitmap.PixelOff(), qRgb(75, 75, 127));
        QVERIFY(KEYEVENT_AddListener(RecordKeyEvent));
    }

    void keysReachTheKeyEvents()
    {
        keyEvents.clear();
        auto* menu = Child<QToolButton>("SpeedButton2");
        QTest::mousePress(menu, Qt::LeftButton);
        QCOMPARE(KEYBOARD_GetKeys(), KEYBOARD_KEY_MENU);
        Settle();
        QTest::mouseRelease(menu, Qt::LeftButton);
        QCOMPARE(KEYBOARD_GetKeys(), 0);
        Settle();
        QCOMPARE(keyEvents, (std::vector<uint32_t>{KEYEVENT_MENU_PRESS, KEYEVENT_MENU_RELEASE}));
    }

    // The Escape key's picture points back, head at the left, a thin tail at the right: not
    // the hooked arrow of an Enter key.
    void theEscapeKeyShowsABackArrow()
    {
        auto* escape = Child<QToolButton>("SpeedButton13");
        QVERIFY(escape->text().isEmpty());
        const QImage glyph = escape->icon().pixmap(24, 24).toImage();
        auto inkRows = [&glyph](int column) {
            int rows = 0;
            for (int y = 0; y < glyph.height(); ++y) {
                rows += qAlpha(glyph.pixel(column, y)) > 128 ? 1 : 0;
            }
            return rows;
        };
        int left = 0;
        while (left < glyph.width() && inkRows(left) == 0) {
            ++left;
        }
        int right = glyph.width() - 1;
        while (right > left && inkRows(right) == 0) {
            --right;
        }
        QVERIFY(right - left > glyph.width() / 2);
        QVERIFY(inkRows(left + 2) >= 4);
        QVERIFY(inkRows(right - 1) <= 3);
    }

    void knobClicksTurnTheKnobAndItsPicture()
    {
        keyEvents.clear();
        auto* knob = Child<QLabel>("RattImage");
        const QRect atRest = knob->geometry();
        QTest::mouseClick(knob, Qt::LeftButton);
        QCOMPARE(Window().Panel().KnobImageIndex(), 11);
        program->Pass();
        for (int click = 1; click < 12; ++click) {
            QTest::mouseClick(knob, Qt::LeftButton);
            program->Pass();
        }
        QCOMPARE(Window().Panel().KnobImageIndex(), 0);
        QCOMPARE(keyEvents, std::vector<uint32_t>(12, KEYEVENT_KNOB_RIGHT));
        QCOMPARE(KEYBOARD_GetKnobButton(), 0);

        keyEvents.clear();
        QTest::mouseClick(knob, Qt::RightButton);
        program->Pass();
        QCOMPARE(Window().Panel().KnobImageIndex(), 1);

        QTest::mousePress(knob, Qt::MiddleButton);
        QCOMPARE(KEYBOARD_GetKnobButton(), 1);
        QCOMPARE(knob->geometry(), atRest.adjusted(2, 2, -2, -2));
        Settle();
        QTest::mouseRelease(knob, Qt::MiddleButton);
        QCOMPARE(KEYBOARD_GetKnobButton(), 0);
        QCOMPARE(knob->geometry(), atRest);
        Settle();
        QCOMPARE(Window().Panel().KnobImageIndex(), 1);
        QCOMPARE(keyEvents,
                 (std::vector<uint32_t>{KEYEVENT_KNOB_LEFT, KEYEVENT_KNOB_PRESS, KEYEVENT_KNOB_RELEASE}));
    }

    void theWheelTurnsTheKnobOverThePanelOnly()
    {
        auto* canvas = Child<QWidget>("Canvas");
        const QRect panel = Window().Panel().geometry();
        auto turn = [&](QPoint at, int notches) {
            QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(canvas, &wheel);
        };
        const int before = Window().Panel().KnobImageIndex();
        turn({panel.x() + panel.width(), 100}, -1);  // on the right edge: a left click
        QCOMPARE(Window().Panel().KnobImageIndex(), (before + 11) % 12);
        turn({panel.x() + panel.width() + 1, 100}, -1);  // one pixel beyond
        QCOMPARE(Window().Panel().KnobImageIndex(), (before + 11) % 12);
        turn({100, panel.y() + panel.height()}, 2);  // bottom edge, two notches up
        QCOMPARE(Window().Panel().KnobImageIndex(), (before + 1) % 12);
    }

    void accessButtonsSetTheLevelAndFollowIt()
    {
        QTest::mouseClick(Child<QToolButton>("SpeedButton9"), Qt::LeftButton);
        QCOMPARE(int(variable.ACCESS_LEVEL), 3);
        QTest::mouseClick(Child<QToolButton>("SpeedButton3"), Qt::LeftButton);
        QCOMPARE(int(variable.ACCESS_LEVEL), 7);  // beyond the variable's limits

        variable.ACCESS_LEVEL = 1;
        Window().UpdateTimerTimer();
        QVERIFY(Child<QToolButton>("SpeedButton7")->isChecked());
        variable.ACCESS_LEVEL = 5;  // no button for it: the last one stays down
        Window().UpdateTimerTimer();
        QVERIFY(Child<QToolButton>("SpeedButton7")->isChecked());
        variable.ACCESS_LEVEL = 0;
    }

    void busLampsLightForFramesBothWaysAndFade()
    {
        TCANSim board(CanSimEndpointKind::Board);
        std::vector<uint32_t> heard;
        const int node = board.AddNode(
            [](void* context, uint32_t identifier, uint8_t*, uint8_t, CanSimSender) {
                static_cast<std::vector<uint32_t>*>(context)->push_back(identifier);
            },
            &heard);
        const uint8_t data[2] = {1, 2};
        board.Send(node, 0x1234, data, 2, false);
        CAN_Send(0x555, false, 2, data);
        QCOMPARE(heard.back(), 0x80000555u);
        program->Tick(32);
        QCOMPARE(Child<ShapeWidget>("Recieve_LED")->Colour(), QColor(255, 0, 0));
        QCOMPARE(Child<ShapeWidget>("Send_LED")->Colour(), QColor(0, 255, 0));

        Window().UpdateTimerTimer();
        program->Tick(32);
        QCOMPARE(Child<ShapeWidget>("Recieve_LED")->Colour(), QColor(223, 0, 0));
        QCOMPARE(Child<ShapeWidget>("Send_LED")->Colour(), QColor(0, 223, 0));
    }

    void powerSwitchTurnsTheControllerOffAndOn()
    {
        auto* power = Child<QToolButton>("PowerSwitch");
        const uint32_t boots = variable.CPU_BOOT_COUNTER;
        QTest::mouseClick(power, Qt::LeftButton);
        QCOMPARE(variable.HW_SYSTEM_ON, 0);
        program->Pass();
        QCOMPARE(SYSTEM_powered, 0);

        QTest::mouseClick(power, Qt::LeftButton);
        QCOMPARE(variable.HW_SYSTEM_ON, 1);
        program->Pass();
        QCOMPARE(SYSTEM_powered, 1);
        QCOMPARE(uint32_t(variable.CPU_BOOT_COUNTER), boots + 1);

        variable.HW_SYSTEM_ON = 0;  // switched off by the firmware: the switch follows
        Window().UpdateTimerTimer();
        QVERIFY(!power->isChecked());
        variable.HW_SYSTEM_ON = 1;
        program->Pass();
    }

    // Five real seconds are five controller seconds at factor 1 and fifty at factor 10.
    void theTimeFactorSetsTheControllersClockRate()
    {
        auto* factor = Child<QSlider>("TrackBar11");
        auto controllerSeconds = [&](int value) {
            factor->setValue(value);
            program->Pass(10);  // seconds already counted
            const int start = SecondOfDay();
            program->Tick(5000);
            program->Pass(80);
            return (SecondOfDay() - start + 86400) % 86400;
        };
        const int atOne = controllerSeconds(1);
        QVERIFY2(atOne >= 4 && atOne <= 5, qPrintable(QString::number(atOne)));
        const int atTen = controllerSeconds(10);
        QCOMPARE(Child<QLineEdit>("Edit11")->text(), QStringLiteral("10"));
        QVERIFY2(atTen >= 49 && atTen <= 50, qPrintable(QString::number(atTen)));
        QCOMPARE(RTI_tick_period, 160u);
        factor->setValue(1);
    }

    // A set-up controller switched on, as a user starts it: the brand's splash in the first
    // pass, then the main screen, each shown pixel for pixel.
    void theDisplayShowsTheSplashThenTheMainScreen()
    {
        TEXT_SetLanguageByCode('e' << 8 | 'n');
        variable.CONFIGURATION = 1;
        variable.SETUP_COMPLETED = 1;
        for (uint16_t id : {ID_LANGUAGE, ID_LANGUAGE_ISO639_1, ID_CONFIGURATION, ID_SETUP_COMPLETED}) {
            SYSVAR_Save(id);
        }
        PowerUpInConfiguration(*program, 1);
        ExpectDisplayShowsTheFrameBuffer();
        const QByteArray splash = FrameBuffer();
        GDD_ClearScreen(0);
        DISPLAY_ShowSplash();
        QCOMPARE(FrameBuffer(), splash);

        program->Pass();
        QCOMPARE(DISPLAY_GetTopState(), uint32_t(DISPLAY_STATE_MAIN));
        QVERIFY(FrameBuffer() != splash);
        ExpectDisplayShowsTheFrameBuffer();
        QVERIFY(Window().grab().save(QStringLiteral(ORVO_BUILD_DIR "/orvo-sim-main-window.png")));
    }

    // Alt+F4 closes the window, which stops the passes and ticks and writes the images back.
    void closingWritesTheImages()
    {
        const uint8_t marker[4] = {0xC0, 0xFF, 0xEE, 0x42};
        EXTEEPROM_Write(1, 0x7F00, marker, sizeof marker);
        QSignalSpy closed(&Window(), &TMainFrm::Closed);
        Window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Window()));
        QTest::keyClick(&Window(), Qt::Key_F4, Qt::AltModifier);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(ImageBytes(program->PathOf("EEPROM1.img"), 0x7F00, 4),
                 QByteArray(reinterpret_cast<const char*>(marker), 4));
        const uint64_t passes = Window().Pump().PassCount();
        SpinEventLoop(50);
        QCOMPARE(Window().Pump().PassCount(), passes);
    }
};

SIM_TEST(MainWindowTest, "MainWindow");

#include "main_window_test.moc"
