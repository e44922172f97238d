// The heating-curve and hot-water emulator windows over a running controller: their chart
// series and the points they add, the labels, the typed settings, the compressor speed
// emulation, the simulated seconds the tick timer counts, and a picture of each window.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include "EmulatorWidgets.h"
#include "TRADForm.h"
#include "TVV_Form.h"
#include "control/heating.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"
#include "firmware.h"
#include "sim_tests.h"

class EmulatorWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedProgram> program;

    TMainFrm& Window() { return program->window; }
    TRADForm& Rad() { return *Window().RADForm; }
    TVV_Form& HotWater() { return *Window().VV_Form; }
    QString Text(QWidget* window, const char* label) { return NamedChild<QLabel>(window, label)->text(); }
    QLineSeries* Series(QWidget* window, const char* chart, int index)
    {
        return NamedChild<EmulatorChart>(window, chart)->Series(index);
    }
    // Types into the edit box and presses its OK button; the refusal shown, if any.
    QString Type(QWidget* window, const char* edit, const char* button, const char* text)
    {
        NamedChild<QLineEdit>(window, edit)->setText(QString::fromUtf8(text));
        NamedChild<QPushButton>(window, button)->click();
        return Text(window, "Refusal");
    }

private slots:
    void initTestCase()
    {
        program = StartPoweredProgram();
        program->Pass(3);
        variable.SETUP_COMPLETED = 1;
    }

    void theTickTimerCountsSimulatedSecondsByTheTimeFactor()
    {
        const uint32_t before = Rad().Seconds();
        program->Tick(32 * 32);  // a second of timer events at factor 1, after a start below ten seconds
        QVERIFY(Rad().Seconds() - before >= 1 && Rad().Seconds() - before <= 11);
        NamedChild<QSlider>(&Window(), "TrackBar11")->setValue(60);
        const uint32_t fast = Rad().Seconds();
        program->Tick(32 * 32);
        QVERIFY2(Rad().Seconds() - fast >= 60 && Rad().Seconds() - fast <= 62, qPrintable(QString::number(Rad().Seconds() - fast)));
        NamedChild<QSlider>(&Window(), "TrackBar11")->setValue(1);
    }

    void showingFillsTheBreakPointsOnceAndTheSettings()
    {
        variable.HEATING_CURVE_RIGHT_X_LOCAL = -350;
        HEATING_UpdateCurve();
        variable.HEATING_REGULATOR_P = 25;
        variable.SENSORS_E11_T1_TEMP = 312;
        for (int shown = 0; shown < 2; ++shown) {
            Rad().show();
            Rad().hide();
        }
        Rad().show();
        auto* list = NamedChild<QListWidget>(&Rad(), "Punkter");
        QCOMPARE(list->count(), 12);
        QCOMPARE(list->item(0)->text(), QStringLiteral("-35"));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(NamedChild<QLineEdit>(&Rad(), "Ed_PConst")->text(), QStringLiteral("2.5"));
        QCOMPARE(NamedChild<QLineEdit>(&Rad(), "EditGT1_Value")->text(), QStringLiteral("31.2"));
    }

    // Each new second adds one point to the ten series; after 1000 seconds they start again.
    void theTimeChartAddsAPointPerSecondAndStartsAgainAfter1000()
    {
        variable.HEATING_E21_STOP_TEMP = 355;
        variable.HEATING_E21_REQUEST = 1;
        variable.COMPRESSOR_E21_E1 = 47;
        Rad().AddSeconds(1001 - Rad().Seconds());
        Rad().UpdateTimerTimer();
        QCOMPARE(Series(&Rad(), "RAD_KoppDiff", 0)->count(), 1);
        Rad().UpdateTimerTimer();  // the same second: nothing more
        Rad().AddSeconds(1);
        Rad().UpdateTimerTimer();
        auto* chart = NamedChild<EmulatorChart>(&Rad(), "RAD_KoppDiff");
        QCOMPARE(chart->SeriesCount(), 10);
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            QCOMPARE(chart->Series(i)->count(), 2);
        }
        QCOMPARE(chart->Series(0)->name(), QStringLiteral("Direktstopp"));
        QCOMPARE(chart->Series(0)->at(1), QPointF(1, 35.5));
        QCOMPARE(chart->Series(4)->at(1), QPointF(1, 5.0));
        QCOMPARE(chart->Series(5)->at(1), QPointF(1, 47));
        QCOMPARE(Text(&Rad(), "Diff_High"), QStringLiteral("35.5"));
        QCOMPARE(Text(&Rad(), "RAD_Behov"), QStringLiteral("1"));
    }

    void theCurveChartIsRedrawnEverySecondUpdate()
    {
        auto* curve = Series(&Rad(), "Chart1", 0);
        curve->clear();
        Rad().UpdateTimerTimer();
        Rad().UpdateTimerTimer();
        QCOMPARE(curve->count(), 24);  // +20.0 .. -35.0, then the curve's own twelve points
        QCOMPARE(curve->at(0).x(), -35.0);
    }

    void theSlidersAndTheBreakPointsMoveTheCurve()
    {
        NamedChild<QSlider>(&Rad(), "Bar_Left_Y")->setValue(250);
        QCOMPARE(int(variable.HEATING_CURVE_LEFT_Y_LOCAL), 250);
        NamedChild<QSlider>(&Rad(), "Bar_Right_Y")->setValue(600);
        QCOMPARE(int(variable.HEATING_CURVE_RIGHT_Y_LOCAL), 600);

        auto* list = NamedChild<QListWidget>(&Rad(), "Punkter");
        list->setCurrentRow(2);
        NamedChild<QSlider>(&Rad(), "PunktBar")->setValue(-40);
        QCOMPARE(int(variable.HEATING_CURVE_Y3_LOCAL), -40);
        HEATING_UpdateCurve();
        list->setCurrentRow(1);
        Rad().PunkterClick();
        const int offset = HEATING_curve.points[1].y;
        QCOMPARE(NamedChild<QSlider>(&Rad(), "PunktBar")->value(), offset);
        QCOMPARE(int(variable.HEATING_CURVE_Y3_LOCAL), -40);  // choosing a point writes nothing

        // The bar moved to either end: the label shows the offset just set, before the controller
        // builds the curve from it at its next pass.
        auto* bar = NamedChild<QSlider>(&Rad(), "PunktBar");
        auto* label = NamedChild<QLabel>(&Rad(), "Label_Punkt");
        const struct {
            Qt::Key key;
            const char* shown;
        } ends[] = {{Qt::Key_End, "50"}, {Qt::Key_Home, "-35"}};
        for (const auto& end : ends) {
            QTest::keyClick(bar, end.key);
            QCOMPARE(label->text(), QString::fromLatin1(end.shown));
        }
        QCOMPARE(int(variable.HEATING_CURVE_Y2_LOCAL), -350);
        Rad().RumBlockering_ONClick();
        QCOMPARE(int(variable.ROOM_BLOCK), 1);
        Rad().RumBlockering_OFFClick();
        QCOMPARE(int(variable.ROOM_BLOCK), 0);
    }

    // Either decimal separator is read; a text that is no number is refused and writes nothing.
    void typedSettingsAreWrittenOrRefused()
    {
        QCOMPARE(Type(&Rad(), "Ed_GT2", "Button_GT2", "12,5"), QString());
        QCOMPARE(int(variable.SENSORS_E10_T2_DISPLAY_TEMP), 125);
        QVERIFY(!Type(&Rad(), "Ed_GT2", "Button_GT2", "12;5").isEmpty());
        QCOMPARE(int(variable.SENSORS_E10_T2_DISPLAY_TEMP), 125);
        QCOMPARE(Type(&Rad(), "Ed_GT2", "Button_GT2", "-7.25"), QString());
        QCOMPARE(int(variable.SENSORS_E10_T2_DISPLAY_TEMP), -72);
        QCOMPARE(Type(&Rad(), "Ed_GRADMIN_MAX", "Button3", "600.9"), QString());
        QCOMPARE(int(variable.HEATING_DEGREE_MINUTE_MAX), 600);
        QCOMPARE(NamedChild<QLineEdit>(&Rad(), "Ed_PConst")->maxLength(), 5);

        HotWater().show();
        QCOMPARE(Type(&HotWater(), "Ed_XVV_stopp_temp", "Button_XVV_stopp_temp", "62,5"), QString());
        QCOMPARE(int(variable.XDHW_STOP_TEMP), 625);
        QVERIFY(!Type(&HotWater(), "Ed_XVV_Tid", "Button_XVV_Tid", "zwei").isEmpty());
        QCOMPARE(Type(&HotWater(), "Ed_XVV_Tid", "Button_XVV_Tid", "6"), QString());
        QCOMPARE(int(variable.XDHW_TIME), 6);
        HotWater().hide();
        HotWater().show();
        QCOMPARE(NamedChild<QLineEdit>(&HotWater(), "Ed_XVV_stopp_temp")->text(), QStringLiteral("62.5"));
    }

    // Hidden, the window draws nothing but the compressor's actual speed still follows.
    void theCompressorSpeedFollowsWhileTickedEvenHidden()
    {
        Rad().hide();
        const int points = Series(&Rad(), "RAD_KoppDiff", 0)->count();
        variable.COMPRESSOR_E21_E1 = 52;
        variable.COMPRESSOR_WORKING_FREQ = 0;
        Rad().AddSeconds(1);
        Rad().UpdateTimerTimer();
        QCOMPARE(int(variable.COMPRESSOR_WORKING_FREQ), 52);
        QCOMPARE(Series(&Rad(), "RAD_KoppDiff", 0)->count(), points);

        NamedChild<QCheckBox>(&Rad(), "KompvarvEmulation")->setChecked(false);
        variable.COMPRESSOR_E21_E1 = 60;
        Rad().UpdateTimerTimer();
        QCOMPARE(int(variable.COMPRESSOR_WORKING_FREQ), 52);
        NamedChild<QCheckBox>(&Rad(), "KompvarvEmulation")->setChecked(true);

        variable.SETUP_COMPLETED = 0;  // before the set-up nothing at all
        Rad().UpdateTimerTimer();
        QCOMPARE(int(variable.COMPRESSOR_WORKING_FREQ), 52);
        variable.SETUP_COMPLETED = 1;
    }

    // The chart samples on; the labels follow only a configured controller that is switched on.
    void theHotWaterChartSamplesAndTheLabelsFollowTheRunningController()
    {
        auto* chart = NamedChild<EmulatorChart>(&HotWater(), "Chart1");
        QCOMPARE(chart->SeriesCount(), 4);
        variable.DHW_E21_T3_START_TEMP = 450;
        variable.SENSORS_E41_T3_TEMP = 503;
        variable.DHW_E21_REQUEST = 1;
        variable.DHW_E22_REQUEST = 0;
        variable.DHW_E23_REQUEST = 1;
        const int configuration = variable.CONFIGURATION;
        QCOMPARE(configuration, 255);  // fresh images: not configured
        const int before = chart->Series(0)->count();
        // The window's own timer may have shown labels already; unconfigured, they stay as they are.
        const QString shownBefore = Text(&HotWater(), "VV3_Behov");
        HotWater().UpdateTimerTimer();
        QCOMPARE(chart->Series(0)->count(), before + 1);
        const qreal x = chart->Series(0)->at(before).x();
        QCOMPARE(chart->Series(0)->at(before), QPointF(x, 45.0));
        QCOMPARE(chart->Series(2)->at(before), QPointF(x, 50.3));
        QCOMPARE(chart->Series(3)->at(before), QPointF(x, 42.0));
        QCOMPARE(Text(&HotWater(), "VV3_Behov"), shownBefore);

        variable.CONFIGURATION = 1;
        HotWater().UpdateTimerTimer();
        QCOMPARE(Text(&HotWater(), "VV3_Behov"), QStringLiteral("Ja"));
        QCOMPARE(Text(&HotWater(), "VV1_GT3Start"), QStringLiteral("45"));
        variable.DHW_E23_REQUEST = 0;
        variable.HW_SYSTEM_ON = 0;
        HotWater().UpdateTimerTimer();
        QCOMPARE(chart->Series(0)->count(), before + 3);
        QCOMPARE(Text(&HotWater(), "VV3_Behov"), QStringLiteral("Ja"));
        variable.HW_SYSTEM_ON = 1;
        variable.CONFIGURATION = static_cast<uint8_t>(configuration);
    }

    // "Nolla" ends a peak-program warm-keeping at once.
    void zeroEndsTheWarmKeeping()
    {
        TIMER_SetInterval(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING, 3600);
        TIMER_Start(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING);
        NamedChild<QPushButton>(&HotWater(), "Button1")->click();
        QVERIFY(TIMER_IsDone(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING));
    }

    // A hidden chart takes its points without laying its lines out; shown, it draws what a chart
    // shown all along draws, the first time and after it was hidden again.
    void aChartFedWhileHiddenDrawsEveryPointOnceShown()
    {
        static double value = 0;
        const EmulatorSeries series[] = {{"Series1", "Wert", 0xFF0000FF, [] { return value; }}};
        EmulatorChart hidden("Hidden", "Chart", series, {"x", 0, 60}, {"y", 0, 100});
        EmulatorChart shown("Shown", "Chart", series, {"x", 0, 60}, {"y", 0, 100});
        for (EmulatorChart* chart : {&hidden, &shown}) {
            chart->resize(400, 300);
        }
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown, PATIENCE_MS));
        for (const int last : {20, 60}) {
            for (int x = shown.Series(0)->count(); x <= last; ++x) {
                value = x * 37 % 100;
                hidden.AddSample(static_cast<uint32_t>(x));
                shown.AddSample(static_cast<uint32_t>(x));
            }
            hidden.show();
            QVERIFY(QTest::qWaitForWindowExposed(&hidden, PATIENCE_MS));
            QCOMPARE(hidden.grab().toImage(), shown.grab().toImage());
            hidden.hide();
        }
    }

    void picturesOfBothWindows()
    {
        Rad().show();
        HotWater().show();
        for (int second = 0; second < 120; ++second) {
            variable.SENSORS_E11_T1_TEMP = static_cast<int16_t>(300 + second % 40);
            variable.SENSORS_E41_T3_TEMP = static_cast<int16_t>(450 + second);
            Rad().AddSeconds(1);
            Rad().UpdateTimerTimer();
            HotWater().UpdateTimerTimer();
        }
        QCoreApplication::processEvents();  // the labels' new texts laid out
        HotWater().adjustSize();
        QVERIFY(Rad().grab().save(QStringLiteral(ORVO_BUILD_DIR "/orvo-sim-RADForm.png")));
        QVERIFY(HotWater().grab().save(QStringLiteral(ORVO_BUILD_DIR "/orvo-sim-VV_Form.png")));
    }
};

SIM_TEST(EmulatorWindowsTest, "EmulatorWindows");

#include "emulator_windows_test.moc"
