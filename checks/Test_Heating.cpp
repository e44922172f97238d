// Checks of the heating module: the high flow temperature alert through the alert scan and its
// detector called directly, and the heating curve's points and its cold end.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/heating.h"
#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/curve.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

// Timers stopped, the heating alerts registered with detection off, the flow sensors valid.
void Test_Heating_SetUp()
{
    EXTEEPROM_Open();
    TIMER_Init();
    ALERT_Init();
    HEATING_RegisterAlarms();
    // Detection stays off for the checks that call the detector directly. The two that go through
    // ALERT_Run switch it on themselves after this set-up.
    ALERT_SetDetection(0);
    variable.SENSORS_E11_T1_STATUS = 1;
    variable.SENSORS_E21_T8_STATUS = 1;
    variable.SENSORS_E21_T9_STATUS = 1;
}

void Test_Heating_TearDown()
{
    // Undoes the set-up from the inside out: the heating alerts are unregistered while the alert
    // module is still up, and the timers go last.
    HEATING_UnregisterAlarms();
    ALERT_ResetLog(1);
    ALERT_Exit();
    TIMER_Exit();
}

// One scan step on the high flow temperature alert, without its raise delay.
void ScanHighFlowAlert()
{
    // ALERT_Run takes the alert to evaluate from ALERT_scan_index, so the index is written before
    // each run. Clearing Timer lets a single run raise the alert instead of waiting out the delay.
    ALERT_scan_index = aID_HIGH_Tf_ERROR;
    ALERT_info[aID_HIGH_Tf_ERROR].Timer = 0;
    ALERT_Run();
}

// Temperatures are in tenths of a degree, so 50 means 5.0 K: Above(400, 50) is 450. The sum is
// computed as int and narrowed back to int16_t.
int16_t Above(int16_t temperature, int16_t tenths) { return static_cast<int16_t>(temperature + tenths); }

// What an evaluation of the alert writes first.
void SensorValid() { variable.SENSORS_E11_T1_STATUS = 1; }
void SensorInvalid() { variable.SENSORS_E11_T1_STATUS = 0; }
// One tenth above the start temperature is the last reading at which a raised alert must hold;
// AtStart, one tenth lower, must release it.
void JustAboveStart() { variable.SENSORS_E11_T1_TEMP = Above(variable.HEATING_E21_START_TEMP, 1); }
void AtStart() { variable.SENSORS_E11_T1_TEMP = variable.HEATING_E21_START_TEMP; }

// T1 is at the level that raises the alert, but the running timer must hold it back. The interval
// is set before the start so that the timer runs with it.
void AtCurveThresholdAfterHotWater()
{
    TIMER_SetInterval(TIMER_DHW_TO_HEATING, 240);
    TIMER_Start(TIMER_DHW_TO_HEATING);
    variable.SCREED_DRYING_ACTIVATED = 0;
    variable.SENSORS_E11_T1_TEMP = Above(variable.HEATING_CURVE_MAX_LOCAL, 50);
}

// Only the timer changes. T1 keeps the value written by the evaluation before, so the same reading
// that was held back must now raise the alert.
void HotWaterPauseOver() { TIMER_SetDone(TIMER_DHW_TO_HEATING); }

// Shows that the limit follows the drying setpoint instead of the curve maximum. With a curve
// maximum of 400 the setpoint is 450 and T1 is 470: past the curve threshold of 450, but below the
// setpoint's threshold of 500, so no alert is expected.
void ScreedDryingHeatingStep()
{
    variable.SCREED_DRYING_HEATING_STEP_COUNT = 2;
    variable.SCREED_DRYING_ACTIVATED = 1;
    variable.SCREED_DRYING_SETPOINT_TEMP = Above(variable.HEATING_CURVE_MAX_LOCAL, 50);
    variable.SENSORS_E11_T1_TEMP = Above(variable.SCREED_DRYING_SETPOINT_TEMP, 20);
}

void AtScreedDryingThreshold() { variable.SENSORS_E11_T1_TEMP = Above(variable.SCREED_DRYING_SETPOINT_TEMP, 50); }

// Step 6 lies beyond the 2 heating steps, and the limit now comes from the maximum temperature.
// With a curve maximum of 400 the setpoint is 450, the maximum 550 and T1 500. That reading raised
// the alert in the heating step, but here the threshold is 600. SCREED_DRYING_ACTIVATED is still 1
// from the heating step.
void ScreedDryingCoolingStep()
{
    variable.SCREED_DRYING_CURRENT_PROGRAM_STEP = 6;
    variable.SCREED_DRYING_SETPOINT_TEMP = Above(variable.HEATING_CURVE_MAX_LOCAL, 50);
    variable.SCREED_DRYING_MAX_TEMP = Above(variable.SCREED_DRYING_SETPOINT_TEMP, 100);
    variable.SENSORS_E11_T1_TEMP = Above(variable.SCREED_DRYING_SETPOINT_TEMP, 50);
}

void AtScreedDryingMaximumThreshold() { variable.SENSORS_E11_T1_TEMP = Above(variable.SCREED_DRYING_MAX_TEMP, 50); }

// With drying off the curve limit applies again. The hot water timer is still done from the
// earlier evaluation, so nothing holds the alert back.
void ScreedDryingOverAtCurveThreshold()
{
    variable.SCREED_DRYING_ACTIVATED = 0;
    variable.SENSORS_E11_T1_TEMP = Above(variable.HEATING_CURVE_MAX_LOCAL, 50);
}

// One evaluation of the alert by the scan: its inputs, and whether the alert is active after it.
struct Evaluation {
    // Null means no write, and also that the raise delay is left alone.
    void (*write)();
    bool active;
    // Line of the table row, so that a failed condition points at its row and not at the shared
    // loop.
    int32_t line;
};

// The first evaluation comes right after the check's own writes and keeps the raise delay that
// registration gave the alert.
constexpr Evaluation kEvaluations[] = {
    {nullptr, false, __LINE__},
    {SensorValid, true, __LINE__},
    {JustAboveStart, true, __LINE__},
    {AtStart, false, __LINE__},
    {AtCurveThresholdAfterHotWater, false, __LINE__},
    {HotWaterPauseOver, true, __LINE__},
    {JustAboveStart, true, __LINE__},
    {AtStart, false, __LINE__},
    {ScreedDryingHeatingStep, false, __LINE__},
    {AtScreedDryingThreshold, true, __LINE__},
    {JustAboveStart, true, __LINE__},
    {AtStart, false, __LINE__},
    {ScreedDryingCoolingStep, false, __LINE__},
    {AtScreedDryingMaximumThreshold, true, __LINE__},
    {JustAboveStart, true, __LINE__},
    {AtStart, false, __LINE__},
    {ScreedDryingOverAtCurveThreshold, true, __LINE__},
    {SensorInvalid, true, __LINE__},
};

// Walks the table in order on one alert. Each row builds on the variables, timer and alert state
// left by the rows before it, so rows can't be reordered or removed on their own. The final row
// expects an alert already raised to stay active when the sensor turns invalid.
class HeatingTestHighFlowTemperatureAlertTest : public Test {
public:
    HeatingTestHighFlowTemperatureAlertTest() : Test("TestHighFlowTemperatureAlertTest") {}
    void Execute(TestResult& result) override
    {
        Test_Heating_SetUp();
        ALERT_detect_alerts = 1;
        variable.SENSORS_E11_T1_STATUS = 0;
        // Starts with the hot water pause over, so that only the invalid sensor and the raise
        // delay stand against the alert in the first rows.
        TIMER_SetDone(TIMER_DHW_TO_HEATING);
        variable.SCREED_DRYING_ACTIVATED = 0;
        // Exactly at the threshold: the second row expects this value to raise the alert, so the
        // limit itself counts as too high.
        variable.SENSORS_E11_T1_TEMP = Above(variable.HEATING_CURVE_MAX_LOCAL, 50);
        for (const Evaluation& evaluation : kEvaluations) {
            // ScanHighFlowAlert would clear the delay, so this row runs the scan by hand.
            if (evaluation.write == nullptr) {
                ALERT_scan_index = aID_HIGH_Tf_ERROR;
                ALERT_Run();
            } else {
                evaluation.write();
                ScanHighFlowAlert();
            }
            const bool active = ALERT_IsActive(aID_HIGH_Tf_ERROR);
            // The text states the expected condition, negated when the alert should be inactive,
            // and the comparison passes when the actual state matches it.
            CheckCondition(evaluation.active ? L"ALERT_IsActive(aID_HIGH_Tf_ERROR)"
                                             : L"!ALERT_IsActive(aID_HIGH_Tf_ERROR)",
                           active == evaluation.active, result, __FILE__, evaluation.line);
        }
        // The last row left the sensor invalid.
        variable.SENSORS_E11_T1_STATUS = 1;
        Test_Heating_TearDown();
    }
};

class HeatingMaximumTemperatureTfNotDetectedTest : public Test {
public:
    HeatingMaximumTemperatureTfNotDetectedTest() : Test("MaximumTemperatureTfNotDetectedTest") {}
    void Execute(TestResult& result) override
    {
        Test_Heating_SetUp();
        // One tenth below the threshold: with a curve maximum of 400, T1 is 449 against a limit of
        // 450.
        variable.SENSORS_E11_T1_TEMP = Above(variable.HEATING_CURVE_MAX_LOCAL, 49);
        variable.COMPRESSOR_E22_E1 = 50;
        variable.D_VALVE_E21_Q21 = 0;
        CHECK(!HEATING_ALARM_HighOutletTemperature());
        Test_Heating_TearDown();
    }
};

class HeatingMaximumTemperatureTfRestartDetectedTest : public Test {
public:
    HeatingMaximumTemperatureTfRestartDetectedTest() : Test("MaximumTemperatureTfRestartDetectedTest") {}
    void Execute(TestResult& result) override
    {
        Test_Heating_SetUp();
        variable.SENSORS_E11_T1_TEMP = Above(variable.HEATING_CURVE_MAX_LOCAL, 21);
        variable.COMPRESSOR_E22_E1 = 50;
        variable.D_VALVE_E21_Q21 = 0;
        // The result is not used; the condition is on the second call, after T1 has dropped to the
        // start temperature.
        HEATING_ALARM_HighOutletTemperature();
        variable.SENSORS_E11_T1_TEMP = variable.HEATING_E21_START_TEMP;
        variable.COMPRESSOR_E22_E1 = 0;
        CHECK(!HEATING_ALARM_HighOutletTemperature());
        Test_Heating_TearDown();
    }
};

// Raised through the scan, and released again at the start temperature as the detector's rule
// gives, although nobody acknowledged it.
class HeatingMaximumTemperatureTfRestartNotDetectedTest : public Test {
public:
    HeatingMaximumTemperatureTfRestartNotDetectedTest() : Test("MaximumTemperatureTfRestartNotDetectedTest") {}
    void Execute(TestResult& result) override
    {
        Test_Heating_SetUp();
        // Set-up turned detection off, and this check needs the scan to raise the alert.
        ALERT_SetDetection(1);
        variable.SENSORS_E11_T1_TEMP = Above(variable.HEATING_CURVE_MAX_LOCAL, 51);
        variable.COMPRESSOR_E22_E1 = 50;
        variable.D_VALVE_E21_Q21 = 0;
        ScanHighFlowAlert();
        CHECK(ALERT_IsActive(aID_HIGH_Tf_ERROR));
        variable.SENSORS_E11_T1_TEMP = variable.HEATING_E21_START_TEMP;
        variable.COMPRESSOR_E22_E1 = 0;
        ScanHighFlowAlert();
        CHECK(!ALERT_IsActive(aID_HIGH_Tf_ERROR));
        Test_Heating_TearDown();
    }
};

class HeatingMaximumTemperatureTfDelayedAfterDHWTest : public Test {
public:
    HeatingMaximumTemperatureTfDelayedAfterDHWTest() : Test("MaximumTemperatureTfDelayedAfterDHWTest") {}
    void Execute(TestResult& result) override
    {
        Test_Heating_SetUp();
        variable.SENSORS_E11_T1_TEMP = Above(variable.HEATING_CURVE_MAX_LOCAL, 51);
        variable.COMPRESSOR_E22_E1 = 50;
        // T1 is already past the threshold, so the running timer is what must keep the detector
        // false, on the second call as well.
        TIMER_Start(TIMER_DHW_TO_HEATING);
        HEATING_ALARM_HighOutletTemperature();
        CHECK(!HEATING_ALARM_HighOutletTemperature());
        Test_Heating_TearDown();
    }
};

class HEATINGCurveXTest : public Test {
public:
    HEATINGCurveXTest() : Test("CurveXTest") {}
    void Execute(TestResult& result) override
    {
        HEATING_UpdateCurve();
        const int count = HEATING_curve.no_of_points;
        // Points run from cold to warm in steps of 50, counted back from 200. With 9 points, index
        // 0 is 200 - 50 * 8 = -200 and index 7 is 150. The loop stops before the last index, the
        // warm end.
        for (int i = 0; i < count - 1; ++i) {
            CHECK_EQUAL(HEATING_curve.points[i].x, 200 - 50 * (count - 1 - i));
        }
        HEATING_UpdateCurve();
    }
};

// One point per 5.0 K from +20.0 degrees down to the cold end.
class HEATINGCurvePointCountTest : public Test {
public:
    HEATINGCurvePointCountTest() : Test("CurvePointCountTest") {}
    void Execute(TestResult& result) override
    {
        struct Row {
            int16_t cold_end;
            uint8_t points;
            int32_t line;
        };
        // The count is (200 - cold end) / 50 + 1, both ends included: -350 gives 550 / 50 + 1 =
        // 12, and -100 gives 7.
        static constexpr Row kRows[] = {
            {-350, 12, __LINE__},
            {-300, 11, __LINE__},
            {-250, 10, __LINE__},
            {-200, 9, __LINE__},
            {-150, 8, __LINE__},
            {-100, 7, __LINE__},
        };
        for (const Row& row : kRows) {
            variable.HEATING_CURVE_RIGHT_X_LOCAL = row.cold_end;
            // The point count is read after the rebuild, since a new cold end takes effect through
            // HEATING_UpdateCurve.
            HEATING_UpdateCurve();
            CheckIntegersEqual(variable.HEATING_CURVE_NO_OF_POINTS, row.points, result, __FILE__, row.line);
        }
    }
};

// A cold end off the 5.0 K grid: flat at and beyond it, lower 1.0 K above it.
class HEATINGHalvornDUT_1Test : public Test {
public:
    HEATINGHalvornDUT_1Test() : Test("HalvornDUT_1Test") {}
    void Execute(TestResult& result) override
    {
        // The limits 100 and 700 lie outside the end values 200 and 600, so clamping can't flatten
        // the curve and hide a wrong slope.
        variable.HEATING_CURVE_MIN_LOCAL = 100;
        variable.HEATING_CURVE_MAX_LOCAL = 700;
        variable.HEATING_CURVE_LEFT_Y_LOCAL = 200;
        variable.HEATING_CURVE_RIGHT_Y_LOCAL = 600;
        // Between the grid points -150 and -200. Were the end rounded to -200, the values at -200
        // and -190 would differ; rounded to -150, those at -190 and -180 would be equal.
        variable.HEATING_CURVE_RIGHT_X_LOCAL = -190;
        HEATING_UpdateCurve();
        int16_t curve_value_1 = CURVE_GetCurveValue(-200, &HEATING_curve);
        int16_t curve_value_2 = CURVE_GetCurveValue(-190, &HEATING_curve);
        CHECK_EQUAL(curve_value_1, curve_value_2);
        curve_value_1 = CURVE_GetCurveValue(-180, &HEATING_curve);
        CHECK(curve_value_1 < curve_value_2);

        // Just past a grid point, leaving a last segment only 1.0 K wide. An end rounded to -200
        // would make the values at -200 and -210 equal and fail the last condition.
        variable.HEATING_CURVE_RIGHT_X_LOCAL = -210;
        HEATING_UpdateCurve();
        curve_value_1 = CURVE_GetCurveValue(-220, &HEATING_curve);
        curve_value_2 = CURVE_GetCurveValue(-210, &HEATING_curve);
        CHECK_EQUAL(curve_value_1, curve_value_2);
        curve_value_1 = CURVE_GetCurveValue(-200, &HEATING_curve);
        CHECK(curve_value_1 < curve_value_2);
    }
};

// Local to this file, so other code reaches the checks through the two functions below, which act
// on this one set.
CheckSet<HeatingTestHighFlowTemperatureAlertTest, HeatingMaximumTemperatureTfNotDetectedTest,
    HeatingMaximumTemperatureTfRestartDetectedTest, HeatingMaximumTemperatureTfRestartNotDetectedTest,
    HeatingMaximumTemperatureTfDelayedAfterDHWTest, HEATINGCurveXTest, HEATINGCurvePointCountTest,
    HEATINGHalvornDUT_1Test>
    checks;

}  // namespace

void Test_Heating_Init()
{
    checks.Construct();
}

void Test_Heating_Exit()
{
    checks.Destroy();
}
