// The communication, firmware-internals and operating-times windows over a running
// controller: live values while shown, no work while hidden, the firmware-internals window's
// settings with typed values checked, and a picture of each window.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <functional>

#include "CheckLog.h"
#include "LiveWindow.h"
#include "PanelWidgets.h"
#include "TCommunication_Form.h"
#include "TDrifttiderForm.h"
#include "TMixForm.h"
#include "core/communication/boardtables.h"
#include "core/communication/communication_output.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "core/timer.h"
#include "firmware.h"
#include "sim_tests.h"

namespace {

// Writes the window as a PNG into the build directory; the name "mixform" gives
// orvo-sim-mixform.png. QVERIFY returns from this helper only, so after a failed save the calling
// test is marked as failed but still runs on.
void SavePicture(QWidget& window, const char* name)
{
    QCoreApplication::processEvents();  // the layout follows the values shown
    QVERIFY(window.grab().save(QStringLiteral(ORVO_BUILD_DIR "/orvo-sim-%1.png").arg(QLatin1String(name))));
}

}  // namespace

// All tests share one started program, and Qt Test runs the private slots in the order they are
// declared. Variables, timers and window visibility therefore carry over from one test to the
// next, and some checks rely on that, so moving a slot can break others. Q_OBJECT in a .cpp file
// needs the .moc include at the end.
class DeveloperWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedProgram> program;

    // Valid only once initTestCase has run, as the program pointer is null before that.
    TMainFrm& Window() { return program->window; }
    QString Text(QWidget* window, const char* label) { return NamedChild<QLabel>(window, label)->text(); }
    // Looked up as QAbstractButton, so the same helper serves push buttons, check boxes and radio
    // buttons. click() also toggles a checkable button, as a user's click would.
    void Click(QWidget* window, const char* button) { NamedChild<QAbstractButton>(window, button)->click(); }
    // Types `text` into the edit box and presses its OK button; the refusal shown, if any.
    QString Type(const char* edit, const char* button, const char* text)
    {
        NamedChild<QLineEdit>(Window().MixForm, edit)->setText(QString::fromUtf8(text));
        Click(Window().MixForm, button);
        // An empty result means that the value was accepted.
        return Text(Window().MixForm, "Refusal");
    }
    // A hidden window keeps what it showed however long the controller runs on; shown, it
    // shows the value at once and follows the next change at its next refresh.
    void CheckLiveWhileShownOnly(LiveWindow* window, const char* label, int intervalMs,
                                 const std::function<void(int)>& set, const std::function<QString(int)>& shows)
    {
        set(1);
        // Whatever the label shows now is the reference, not shows(1), because a hidden window
        // need not have taken up the first value. The window must be hidden on entry, and it is
        // left shown.
        const QString before = Text(window, label);
        set(2);
        // Waits longer than one refresh interval, 1100 ms for an interval of 1000, so that a
        // refresh timer still running behind the hidden window would have fired and changed the
        // label.
        SpinEventLoop(intervalMs + 100);
        QCOMPARE(Text(window, label), before);
        window->show();
        // No events are processed between show() and this comparison, so showing must itself
        // refresh the label; waiting for the timer would be too late.
        QCOMPARE(Text(window, label), shows(2));
        set(3);
        // The window is not refreshed by hand here. The event loop has to run until the window's
        // own timer picks up the third value.
        QVERIFY(SpinUntil([&] { return Text(window, label) == shows(3); }));
    }

private slots:
    void initTestCase()
    {
        program = StartPoweredProgram();
    }

    void theCommunicationWindowFollowsTheOutputRotation()
    {
        TCommunication_Form* window = Window().Communication_Form;
        // The three steps set the period to 41, 42 and 43. The offset of 40 keeps the expected
        // texts apart from the bare step numbers.
        CheckLiveWhileShownOnly(
            window, "compensating", 100, [](int value) { COMMUNICATION_output_rotation.period = uint8_t(40 + value); },
            [](int value) { return QString::number(40 + value); });
        COMMUNICATION_broadcast_rotation.per_rotation = 26;
        COMMUNICATION_output_rotation.flag = 1;
        window->Refresh();
        QCOMPARE(Text(window, "Label11"), QStringLiteral("26"));
        QCOMPARE(NamedChild<ShapeWidget>(window, "LED1")->Colour(), LIVE_LAMP_ON);
        // The flag is cleared again because the rotation state is global and outlives this test.
        COMMUNICATION_output_rotation.flag = 0;
    }

    // With no board present no slot has a variable; present boards name their output slots
    // list by list, each from its last output message down.
    void theOutputCacheIsListedWithTheVariablesOfPresentBoards()
    {
        for (const BoardMessageList& list : COMMUNICATION_board_lists) {
            *list.presence = 0;  // the boards the power-up counts as present until they time out
        }
        TCommunication_Form* window = Window().Communication_Form;
        auto* grid = NamedChild<QTableWidget>(window, "StringGrid");
        QCOMPARE(grid->rowCount(), 128);
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Värde"));
        window->Refresh();
        for (int row = 0; row < 128; ++row) {
            // The cell's text is passed as the message, so a failure names the variable that was
            // listed unexpectedly.
            QVERIFY2(grid->item(row, 0)->text().isEmpty(), qPrintable(grid->item(row, 0)->text()));
            QCOMPARE(grid->item(row, 1)->text(), QString::number(row));
            // Holds only while no slot has been given a value, so this loop must stay ahead of the
            // write of 1234 below.
            QCOMPARE(grid->item(row, 2)->text(), QStringLiteral("65535"));
        }

        variable.IOB37702_1_LW_CONNECTED = 10;
        variable.IOBK27_CONNECTED = 10;
        // The cache index is the row number: slot 1 appears in row 1, with its value in column 2.
        COMMUNICATION_output_cache[1] = 1234;
        window->Refresh();
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("COMPRESSOR_E21_E1"));
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("D_VALVE_E21_Q21"));
        QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("1234"));
        // With this board gone, the names of the other one move up to start at row 0, so
        // COMPRESSOR_E21_E1 gives way to CIRCULATION_E21_G3_DIGITAL. The name beside a slot thus
        // depends on which boards are present, not on the slot alone.
        variable.IOBK27_CONNECTED = 0;
        window->Refresh();
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("CIRCULATION_E21_G3_DIGITAL"));
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("HW_IOB37702_DO10"));
        SavePicture(*window, "communication");
        variable.IOB37702_1_LW_CONNECTED = 0;
        window->hide();
    }

    void theInternalsWindowFollowsTheController()
    {
        CheckLiveWhileShownOnly(
            Window().MixForm, "Label_Handkorning_tid", 1000, [](int value) { variable.MAN_OP_TIME = uint8_t(value); },
            [](int value) { return QStringLiteral("(%1)").arg(value); });
    }

    // Only the first eight labels change until the controller runs a configuration; the check
    // window's assertion log is left as it was.
    void theRunningPartWaitsForAConfiguration()
    {
        TMixForm* window = Window().MixForm;
        variable.CONFIGURATION = 255;
        // Set although its label must stay empty: if the running part were filled in too early,
        // the label would read "1" and the check below would fail.
        variable.HEATING_SEASON_ACTIVE = 1;
        variable.MAN_OP = 1;
        window->Refresh();
        QCOMPARE(Text(window, "Label_Handkorning"), QStringLiteral("Ja"));
        // Expects a label that has never been filled, so no earlier test may refresh this window
        // with a configuration set.
        QCOMPARE(Text(window, "Label_Varmesasong"), QString());

        variable.CONFIGURATION = 1;
        // Both states are tried because a refresh that always left the flag off, or always on,
        // would pass with one of them.
        for (const bool enabled : {false, true}) {
            TestForm->AssertsEnabled = enabled;
            window->Refresh();
            QCOMPARE(TestForm->AssertsEnabled, enabled);
        }
        QCOMPARE(Text(window, "Label_Varmesasong"), QStringLiteral("1"));
        QVERIFY(NamedChild<QRadioButton>(window, "RadioButton_VarmesasongAktiv_on")->isChecked());
        variable.MAN_OP = 0;
    }

    void theInternalsLabelsShowTheirSources()
    {
        TMixForm* window = Window().MixForm;
        variable.CONFIGURATION = 1;
        struct Case {
            const char* label;
            std::function<void()> set;
            const char* shows;
        };
        // The cases run in order and what each one sets stays set for those after it. Some
        // expected texts show a conversion: ADDITIONAL_SIGNAL 1234 appears as 123, without its
        // last digit.
        const Case cases[] = {
            {"Label_Inaktiveringstimer",
             [] {
                 // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The label shows the time
                 // left, so it is read straight after the start.
                 TIMER_SetInterval(TIMER_SCREENSAVER, 3725);
                 TIMER_Start(TIMER_SCREENSAVER);
             },
             "01:02:05"},
            // A timer whose interval was shortened below its elapsed time has none left.
            {"LabelRADMAXTIMER",
             [] {
                 // Here 10 - 25 in unsigned arithmetic would wrap round to an enormous time left;
                 // the label has to stop at zero.
                 TIMER_SetInterval(TIMER_HEATING_MAX, 10);
                 TIMER_SetTimeElapsed(TIMER_HEATING_MAX, 25);
             },
             "00:00:00"},
            {"Label_kompressor", [] { variable.COMPRESSOR_E21_E1 = 42; }, "42%"},
            {"Tillskottssignal", [] { variable.ADDITIONAL_SIGNAL = 1234; }, "123"},
            {"Configuration", [] {}, "1 - V/V Fixed, Eltillskott"},
            {"FK_PID", [] {}, "0"},
            {"Label_Avfrost_Max_Timer", [] {}, ""},  // no defrost in this configuration: kept
            {"Label_Envelope_Block_HG", [] { variable.ENVELOPE_STOP_HOT_GAS_FUNCTION_ACTIVE = 0; }, "Deactivated"},
            {"LabelE12StartDelay", [] { variable.IOB2741_1_EXTERN_HEAT_CONNECTED = 0; }, "Not connected"},
            {"LabelE13StartDelay",
             [] {
                 // Any value but 0 should count as connected here; the label then shows the delay
                 // timer's plain number instead of "Not connected".
                 variable.IOB2741_2_EXTERN_HEAT_CONNECTED = 5;
                 variable.E13_HEATING_SEASON_START_DELAY_TIMER = 77;
             },
             "77"},
            {"Label_PoolDelayTimer", [] { variable.POOL_ACTIVE = 0; }, "No valve"},
            {"DateLabel",
             [] {
                 variable.DATE_YEAR = 24;
                 variable.DATE_MONTH = 5;
                 variable.DATE_DAY = 17;
             },
             "24-05-17"},
            {"DayLabel",
             [] {
                 // The day name follows the chosen language, while the "Sommar" expected by the
                 // next case stays Swedish although language 5 is still set.
                 TEXT_SetLanguage(5);
                 variable.DATE_DAY_OF_WEEK = 5;
             },
             "Пятница"},
            {"DSTLabel", [] { variable.DATE_DST_OFFSET = 1; }, "Sommar"},
        };
        for (const Case& c : cases) {
            c.set();
            window->Refresh();
            QCOMPARE(Text(window, c.label), QString::fromUtf8(c.shows));
        }
        variable.ADDITIONAL_BLOCKED = 1;
        window->Refresh();
        QCOMPARE(NamedChild<ShapeWidget>(window, "LED1")->Colour(), LIVE_LAMP_ON);
        TEXT_SetLanguage(2);
    }

    // A typed value its target cannot hold is refused with the reason, and nothing changes.
    void typedValuesAreCheckedBeforeTheyAreWritten()
    {
        variable.EXERCISE_DAY = 3;
        // One text for each ground of refusal: too large for the variable, not a number, not a
        // whole number, and empty.
        for (const char* typed : {"300", "abc", "2.5", ""}) {
            const QString refusal = Type("Ed_MotionDag", "Button1", typed);
            QVERIFY2(refusal.startsWith(QStringLiteral("EXERCISE_DAY: ")), qPrintable(refusal));
            QCOMPARE(int(variable.EXERCISE_DAY), 3);
        }
        // Blanks around the number are ignored.
        QVERIFY(Type("Ed_MotionDag", "Button1", " 5 ").isEmpty());
        QCOMPARE(int(variable.EXERCISE_DAY), 5);

        // This box takes a decimal comma and cuts the fraction off without rounding, so 12,7 is
        // stored as 12. The exercise day above refuses a fraction.
        QVERIFY(Type("Ed_Varmesasong_temp", "Button_Varmesasong_temp", "12,7").isEmpty());
        QCOMPARE(int(variable.HEATING_SEASON_DELAYED_TEMP), 12);
        QVERIFY(!Type("Ed_Varmesasong_temp", "Button_Varmesasong_temp", "-1").isEmpty());
        QCOMPARE(int(variable.HEATING_SEASON_DELAYED_TEMP), 12);

        variable.ALARM_MODE_DELAY_TIME = 9;
        // For this setting an empty box means 0, unlike the exercise day, where it is refused. The
        // 9 set before makes the write visible.
        QVERIFY(Type("Ed_LarmModeTid", "Button_LarmModeTid", "").isEmpty());
        QCOMPARE(int(variable.ALARM_MODE_DELAY_TIME), 0);
        QVERIFY(Type("Ed_LarmModeTid", "Button_LarmModeTid", "65535").isEmpty());
        // One more than 16 bits can hold. The comparison after it shows that 65535 was stored and
        // that the refused value did not wrap to 0.
        QVERIFY(!Type("Ed_LarmModeTid", "Button_LarmModeTid", "65536").isEmpty());
        QCOMPARE(int(variable.ALARM_MODE_DELAY_TIME), 65535);
    }

    void settingsThatAlsoSetTimers()
    {
        // Typed in minutes: the variable keeps 3 while the timer gets 3 * 60 = 180 seconds.
        QVERIFY(Type("Ed_Inaktiveringstid", "Button_Inaktiveringstid", "3").isEmpty());
        QCOMPARE(int(variable.SCREENSAVER_DELAY_TIME), 3);
        QCOMPARE(TIMER_GetInterval(TIMER_SCREENSAVER), 180u);

        // 11 is a marker. An empty box sets the variable to 0 but must leave the timer's interval
        // alone, whereas 90 goes into the interval unchanged, with no conversion from minutes.
        TIMER_SetInterval(TIMER_ADDITIONAL_BLOCK_HIGH_T2, 11);
        variable.ADDITIONAL_E10_T2_DELAY_TIME_AFTER_BLOCK = 7;
        QVERIFY(Type("GT2_Time", "Button3", "").isEmpty());
        QCOMPARE(int(variable.ADDITIONAL_E10_T2_DELAY_TIME_AFTER_BLOCK), 0);
        QCOMPARE(TIMER_GetInterval(TIMER_ADDITIONAL_BLOCK_HIGH_T2), 11u);
        QVERIFY(Type("GT2_Time", "Button3", "90").isEmpty());
        QCOMPARE(TIMER_GetInterval(TIMER_ADDITIONAL_BLOCK_HIGH_T2), 90u);

        QVERIFY(Type("Edit3", "Button4", "2").isEmpty());
        QCOMPARE(TIMER_GetInterval(TIMER_ADDITIONAL_TEMP_LIMIT), 120u);
        QVERIFY(!Type("Edit3", "Button4", "x").isEmpty());
        QCOMPARE(TIMER_GetInterval(TIMER_ADDITIONAL_TEMP_LIMIT), 120u);
        // Started with 120 seconds to run, so that being done afterwards can only come from the
        // empty text, which ends the timer.
        TIMER_Start(TIMER_ADDITIONAL_TEMP_LIMIT);
        QVERIFY(Type("Edit3", "Button4", "").isEmpty());
        QVERIFY(TIMER_IsDone(TIMER_ADDITIONAL_TEMP_LIMIT));

        // The row selected in the list decides which variable the button writes, so it has to be
        // chosen before the value is typed.
        NamedChild<QListWidget>(Window().MixForm, "BoardBox")->setCurrentRow(7);
        QVERIFY(Type("Ed_Change_over", "Button9", "25").isEmpty());
        QCOMPARE(int(variable.MV_COOLING_DELAY_HEATING_GLOBAL), 25);
    }

    void klarMakesItsTimerDone()
    {
        const std::pair<const char*, uint8_t> buttons[] = {
            {"Button5", TIMER_ADDITIONAL_START},           {"Button6", TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY},
            {"Button7", TIMER_HEATING_START_DELAY},        {"Button8", TIMER_HEATING_STOP_DELAY},
            {"Button10", TIMER_ADDITIONAL_SYNCH_VALVE},    {"VV_RAD_DONE", TIMER_DHW_TO_HEATING},
        };
        for (const auto& [button, timer] : buttons) {
            // Stopped first, so that the result does not depend on the state the controller left
            // the timer in.
            TIMER_Stop(timer);
            Click(Window().MixForm, button);
            QVERIFY2(TIMER_IsDone(timer), button);
        }
    }

    // Both check boxes write what they show: ticked 1, cleared 0.
    void switchesWriteTheirVariables()
    {
        TMixForm* window = Window().MixForm;
        const std::pair<const char*, uint16_t> boxes[] = {{"CheckBox1", ID_ADDITIONAL_ALLOW},
                                                          {"CheckBox2", ID_ADDITIONAL_BLOCKED}};
        for (const auto& [box, id] : boxes) {
            // Relies on the box being cleared at the start: the first click ticks it and the
            // second clears it.
            Click(window, box);
            QCOMPARE(VARIABLE_Get(id), 1);
            Click(window, box);
            QCOMPARE(VARIABLE_Get(id), 0);
        }
        // Off is clicked before on so that the second click is a real change; clicking a radio
        // button already selected in its group does not toggle it.
        Click(window, "RadioButton_VarmesasongAktiv_off");
        QCOMPARE(int(variable.HEATING_SEASON_ACTIVE), 0);
        Click(window, "RadioButton_VarmesasongAktiv_on");
        QCOMPARE(int(variable.HEATING_SEASON_ACTIVE), 1);
        variable.COMPRESSOR_QUICKSTART = 0;
        Click(window, "Button_KompSnabbStart");
        QCOMPARE(int(variable.COMPRESSOR_QUICKSTART), 1);
    }

    void showingFillsTheSettingBoxes()
    {
        TMixForm* window = Window().MixForm;
        variable.EXERCISE_TIME = 9;
        // The window is still shown from an earlier test, and show() on a visible window does
        // nothing, so it is hidden first to have the boxes filled anew.
        window->hide();
        window->show();
        QCOMPARE(NamedChild<QLineEdit>(window, "Ed_MotionTid")->text(), QStringLiteral("9"));
        window->Refresh();
        SavePicture(*window, "mixform");
        window->hide();
    }

    void theOperatingTimesWindowFollowsTheStatistics()
    {
        CheckLiveWhileShownOnly(
            Window().DrifttiderForm, "Label_ReglerTimer", 1000, [](int value) { variable.STATS_CONTROL = 3600u * value; },
            [](int value) { return QStringLiteral("%1:00:00").arg(value); });
    }

    void operatingTimesAreFormattedAndAveraged()
    {
        TDrifttiderForm* window = Window().DrifttiderForm;
        auto* months = NamedChild<QTableWidget>(window, "MonthGrid");
        window->Refresh();
        QCOMPARE(Text(window, "Label_Komp"), QStringLiteral("0:00:00"));
        QCOMPARE(Text(window, "Label_Elkassett"), QStringLiteral("0 Wh"));
        // No running time has been counted yet, so the average must come out as 0 instead of
        // dividing by zero. The month table leaves such a cell empty.
        QCOMPARE(Text(window, "Label_Hz"), QStringLiteral("0"));
        QCOMPARE(months->item(2, 3)->text(), QString());
        QCOMPARE(months->item(0, 9)->text(), QStringLiteral("Graddagar"));
        QCOMPARE(months->item(1, 0)->text(), QStringLiteral("Föregående"));

        variable.STATS_E21_COMPRESSOR_HEATING = 360000;
        // The speed sums hold hertz times seconds, so an average is the sum divided by the running
        // time: 18000000 / 360000 = 50.
        variable.STATS_E21_COMPRESSOR_HZ_HEATING = 360000 * 50;
        variable.STATS_E21_COMPRESSOR_DHW = 120000;
        // The extra 3 leaves a remainder that the division drops: 8400003 / 120000 gives 70. The
        // total is weighted by time, 26400003 / 480000 = 55, where a plain mean of 50 and 70 would
        // be 60.
        variable.STATS_E21_COMPRESSOR_HZ_DHW = 120000 * 70 + 3;
        variable.STATS_ELECTR_ADD_HEATING = 1500;
        variable.STATS_ELECTR_ADD_DHW = 500;
        variable.STATS_E21_ST_COMPRESSOR_AVERAGE_HZ_HEATING = 40;
        variable.STATS_E21_ST_COMPRESSOR_AVERAGE_HZ_DHW = 50;
        variable.STATS_E21_COMPRESSOR_HEATING_THIS_MONTH = 7200;
        variable.STATS_E21_COMPRESSOR_HZ_HEATING_THIS_MONTH = 7200 * 40;
        // Shown divided by ten and cut towards zero, so -125 reads -12 and not -13.
        variable.STATS_DEGREE_DAYS_THIS_MONTH = -125;
        window->Refresh();
        const std::pair<const char*, const char*> labels[] = {
            {"Label_KompRadTimer", "100:00:00"}, {"Label_Komp", "133:20:00"}, {"Label_Hz_RAD", "50"},
            {"Label_Hz_VV", "70"},               {"Label_Hz", "55"},          {"Label_Elkassett", "2000 Wh"},
            {"Label_ElkassettVV", "500 Wh"},     {"Label_KT_Hz", "90"},
        };
        for (const auto& [label, shows] : labels) {
            QCOMPARE(Text(window, label), QString::fromLatin1(shows));
        }
        QCOMPARE(months->item(2, 1)->text(), QStringLiteral("2:00:00"));
        QCOMPARE(months->item(2, 3)->text(), QStringLiteral("40"));
        QCOMPARE(months->item(2, 4)->text(), QString());
        QCOMPARE(months->item(2, 9)->text(), QStringLiteral("-12"));

        // Without heating time, the heating sum no longer counts in the total.
        variable.STATS_E21_COMPRESSOR_HEATING = 0;
        // The month's speed sum stays at 288000 while its time drops to 0, so there is no average
        // to work out for the cell.
        variable.STATS_E21_COMPRESSOR_HEATING_THIS_MONTH = 0;
        window->Refresh();
        // Only hot water is left: 8400003 / 120000 = 70. Had the heating sum still been added,
        // 26400003 / 120000 would show 220.
        QCOMPARE(Text(window, "Label_Hz"), QStringLiteral("70"));
        QCOMPARE(Text(window, "Label_Hz_RAD"), QStringLiteral("0"));
        QCOMPARE(months->item(2, 3)->text(), QStringLiteral("40"));  // the cell keeps its text

        window->show();
        SavePicture(*window, "drifttider");
        // Pressed only after the labels are compared and the picture is taken, so it cannot
        // disturb either.
        Click(window, "Button_ResetKomp");
        window->hide();
    }
};

SIM_TEST(DeveloperWindowsTest, "DeveloperWindows");

#include "developer_windows_test.moc"
