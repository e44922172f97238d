// The two front-panel demo windows over a running controller: letter keys, clicks, arrows and
// the wheel reach the same key events as the main window's front panel, the LED follows the
// status LED, a picture that cannot be read leaves a working window, and a picture of each.
#include <QLabel>
#include <QWheelEvent>

#include <vector>

#include "DemoPanelWindow.h"
#include "FrontPanel.h"
#include "PanelWidgets.h"
#include "core/keyevent.h"
#include "firmware.h"
#include "sim_tests.h"

namespace {

// Drives both demo windows over one powered program that initTestCase() starts and the later tests
// share, so a test that switches the controller off or holds a key has to undo it. Input on a demo
// window changes the keyboard state at once, which the tests read with KEYBOARD_GetKeys(). Key
// events come later: Settle() gives the key driver its ticks and runs a pass, and the listener
// then appends them to keyEvents. The knob, LED and picture tests look at the shared front panel,
// the indicators and the windows' own widgets instead.
std::vector<uint32_t> keyEvents;

// The listener is a plain function with no context argument, which is why the events are kept in a
// variable of the file and not in the test object.
int RecordKeyEvent(uint32_t event)
{
    keyEvents.push_back(event);
    return 1;
}

}  // namespace

class DemoWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedProgram> program;

    TMainFrm& Window() { return program->window; }
    std::vector<DemoPanelWindow*> Windows() { return {Window().DemoForm, Window().MorvaneDemoForm}; }
    // Ticks enough for the key driver to see a change, then the pass that hands events out.
    void Settle()
    {
        program->Tick(64);
        program->Pass();
    }
    // Clears the record first, so the result holds what was handed out during the action and the
    // Settle() after it. A change left unsettled by an earlier step would be counted here too, so
    // tests settle before they end.
    std::vector<uint32_t> EventsOf(const std::function<void()>& action)
    {
        keyEvents.clear();
        action();
        Settle();
        return keyEvents;
    }

private slots:
    void initTestCase()
    {
        program = StartPoweredProgram();
        // Registered once for the whole run; the tests clear keyEvents instead of adding the
        // listener again.
        QVERIFY(KEYEVENT_AddListener(RecordKeyEvent));
        for (DemoPanelWindow* demo : Windows()) {
            demo->show();
            QVERIFY(QTest::qWaitForWindowExposed(demo, PATIENCE_MS));
        }
    }

    void theWindowsHaveTheirPicturesAndTheMainWindowsCaption()
    {
        for (DemoPanelWindow* demo : Windows()) {
            QVERIFY2(demo->PictureError().isEmpty(), qPrintable(demo->PictureError()));
            QVERIFY(!NamedChild<QLabel>(demo, "Image1")->pixmap().isNull());
            QCOMPARE(demo->windowTitle(), Window().windowTitle());
        }
        QCOMPARE(Window().DemoForm->size(), QSize(596, 240));
        QCOMPARE(Window().MorvaneDemoForm->size(), QSize(661, 410));
    }

    // z switches the controller off as the On/Off key does, at its release. A held z repeats
    // as release and press pairs on some desktops: they change nothing.
    void zSwitchesTheControllerOffLikeTheOnOffKey()
    {
        for (DemoPanelWindow* demo : Windows()) {
            QTest::keyPress(demo, Qt::Key_Z);
            QCOMPARE(KEYBOARD_GetKeys(), KEYBOARD_KEY_ONOFF);
            for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                // The last argument marks the event as an auto-repeat. That flag is what tells
                // this release from a real one, so the key must still read as held after the pair.
                QKeyEvent repeat(type, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"), true);
                QApplication::sendEvent(demo, &repeat);
            }
            QCOMPARE(KEYBOARD_GetKeys(), KEYBOARD_KEY_ONOFF);
            Settle();
            // Still on after the press has been settled: only the release below may switch it off.
            QCOMPARE(int(variable.HW_SYSTEM_ON), 1);
            QTest::keyRelease(demo, Qt::Key_Z);
            QCOMPARE(KEYBOARD_GetKeys(), 0);
            Settle();
            QCOMPARE(int(variable.HW_SYSTEM_ON), 0);

            // Powers the controller up again, because the second window's turn and the later tests
            // need it running. The change gets two passes before SYSTEM_powered is checked.
            variable.HW_SYSTEM_ON = 1;
            Settle();
            Settle();
            QCOMPARE(SYSTEM_powered, 1);
        }
    }

    void theOtherLetterKeysPressAndReleaseTheirKeys()
    {
        const std::pair<Qt::Key, uint8_t> letters[] = {{Qt::Key_X, KEYBOARD_KEY_MODE},
                                                       {Qt::Key_C, KEYBOARD_KEY_INFO},
                                                       {Qt::Key_V, KEYBOARD_KEY_MENU},
                                                       {Qt::Key_B, KEYBOARD_KEY_ESCAPE}};
        for (DemoPanelWindow* demo : Windows()) {
            for (const auto& [letter, key] : letters) {
                QTest::keyPress(demo, letter);
                QCOMPARE(KEYBOARD_GetKeys(), key);
                QTest::keyRelease(demo, letter);
                QCOMPARE(KEYBOARD_GetKeys(), 0);
            }
            // A letter without a key of its own must leave the keyboard state at 0.
            QTest::keyPress(demo, Qt::Key_A);
            QCOMPARE(KEYBOARD_GetKeys(), 0);
        }
        Settle();
    }

    void clicksOnTheKeysAndTheKnobButtonActLikeTheFrontPanel()
    {
        for (DemoPanelWindow* demo : Windows()) {
            auto* menu = NamedChild<QLabel>(demo, "Image5");
            // The whole list is compared, so a second event from the same click would fail the
            // test as well as a missing one.
            QCOMPARE(EventsOf([&] { QTest::mousePress(menu, Qt::LeftButton); }), std::vector<uint32_t>{KEYEVENT_MENU_PRESS});
            QCOMPARE(EventsOf([&] { QTest::mouseRelease(menu, Qt::LeftButton); }),
                     std::vector<uint32_t>{KEYEVENT_MENU_RELEASE});
        }
        auto* push = NamedChild<QLabel>(Window().MorvaneDemoForm, "Image9");
        QTest::mousePress(push, Qt::LeftButton);
        // The knob button is read through its own call, apart from the keys that
        // KEYBOARD_GetKeys() reports.
        QCOMPARE(KEYBOARD_GetKnobButton(), 1);
        Settle();
        QTest::mouseRelease(push, Qt::LeftButton);
        QCOMPARE(KEYBOARD_GetKnobButton(), 0);
        Settle();
        // Only the Morvane window has a knob button to click.
        QVERIFY(!Window().DemoForm->findChild<QLabel*>(QStringLiteral("Image9")));
    }

    // One knob step per click, arrow or wheel notch, in the front panel's directions.
    void theKnobArrowsAndWheelTurnTheKnob()
    {
        FrontPanel& panel = Window().Panel();
        for (DemoPanelWindow* demo : Windows()) {
            // Counts knob steps from the picture index, which wraps at 12. Adding 12 before the
            // remainder keeps it from going negative: from 11 to 0 gives (0 - 11 + 12) % 12 = 1,
            // and from 0 to 11 gives 11, which is one step back.
            const auto steps = [&](const std::function<void()>& action) {
                const int before = panel.KnobImageIndex();
                action();
                program->Pass();
                return (panel.KnobImageIndex() - before + 12) % 12;
            };
            // Qt reports 120 units of angle for one wheel notch, so wheel(-2) sends -240, and two
            // steps back read as 10.
            const auto wheel = [&](int notches) {
                QWheelEvent event(QPointF(50, 50), demo->mapToGlobal(QPointF(50, 50)), QPoint(),
                                  QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(demo, &event);
                QVERIFY(event.isAccepted());
            };
            auto* knob = NamedChild<QLabel>(demo, "Image7");
            QCOMPARE(steps([&] { QTest::mouseClick(knob, Qt::RightButton); }), 1);
            QCOMPARE(steps([&] { QTest::mouseClick(knob, Qt::LeftButton); }), 11);
            QCOMPARE(steps([&] { QTest::keyClick(demo, Qt::Key_Up); }), 1);
            QCOMPARE(steps([&] { QTest::keyClick(demo, Qt::Key_Down); }), 11);
            QCOMPARE(steps([&] { wheel(1); }), 1);
            QCOMPARE(steps([&] { wheel(-2); }), 10);
        }
        keyEvents.clear();
        Settle();
    }

    // The status LED may change at any of the main window's updates: a shown demo LED catches
    // up at its next 100 ms tick. A hidden window's timer rests.
    void theLedFollowsTheStatusLed()
    {
        // Reads the status LED afresh at each call, so the wait below compares with its present
        // colour even if it changes meanwhile.
        const auto led = [this] {
            const PanelColour colour = Window().Host().Indicators.SysLed;
            return QColor(colour.red, colour.green, colour.blue);
        };
        for (DemoPanelWindow* demo : Windows()) {
            auto* timer = NamedChild<BeatTimer>(demo, "Timer1");
            demo->hide();
            QVERIFY(!timer->isActive());
            demo->show();
            QCOMPARE(timer->interval(), 100);
            QVERIFY(timer->isActive());
            auto* shape = NamedChild<ShapeWidget>(demo, "Shape1");
            QCOMPARE(shape->Colour(), led());
            // Puts a wrong colour on the shape so that the wait can only succeed once a timer tick
            // has repainted it.
            shape->SetColour(Qt::blue);
            QTRY_COMPARE_WITH_TIMEOUT(shape->Colour(), led(), PATIENCE_MS);
        }
    }

    void aPictureThatCannotBeReadLeavesAWorkingWindow()
    {
        const QString damaged = program->PathOf("damaged.jpg");
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file begins as a JPEG does and then turns to plain text, so it opens normally and
        // fails only when it is decoded.
        file.write("\xFF\xD8\xFF garbage");
        file.close();
        DemoPanelWindow demo(HALVORN_DEMO_PANEL, damaged, Window().Panel(), Window().Host().LCDBitmap,
                             Window().Host().Indicators, &Window());
        QVERIFY(demo.PictureError().startsWith(damaged));
        // The error text stands where the picture would be, and the key press below shows that
        // input still reaches the shared front panel.
        QCOMPARE(NamedChild<QLabel>(&demo, "Image1")->text(), demo.PictureError());
        QTest::keyPress(&demo, Qt::Key_V);
        QCOMPARE(KEYBOARD_GetKeys(), KEYBOARD_KEY_MENU);
        QTest::keyRelease(&demo, Qt::Key_V);
        Settle();
    }

    void closingADemoWindowShowsTheMainWindow()
    {
        // Hidden first, so that being visible afterwards can only come from closing the demo
        // window.
        Window().hide();
        Window().DemoForm->close();
        QVERIFY(Window().isVisible());
        // Shown again to restore what initTestCase() set up for the tests that follow.
        Window().DemoForm->show();
    }

    void picturesOfBothWindows()
    {
        Settle();
        // Checks only that the picture could be saved; its content is not compared with anything.
        QVERIFY(Window().DemoForm->grab().save(QStringLiteral(ORVO_BUILD_DIR "/orvo-sim-demo.png")));
        QVERIFY(Window().MorvaneDemoForm->grab().save(QStringLiteral(ORVO_BUILD_DIR "/orvo-sim-morvane-demo.png")));
    }
};

SIM_TEST(DemoWindowsTest, "DemoWindows");

#include "demo_windows_test.moc"
