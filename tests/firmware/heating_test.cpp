// The heating demand beyond its check suites: the external setpoint signal at its ends and with a
// range of one point, the curve with a cold end outside its limits, the setpoint's overrides, the
// high-flow alert in the exercise run and after it, the staggered starts of the real-estate units
// and the modulated unit's degree-minute integral.
#include <gtest/gtest.h>

#include "control/controller_state.h"
#include "control/heating.h"
#include "control/sensors.h"
#include "control/vsh.h"
#include "core/alert/alertlog.h"
#include "core/configuration.h"
#include "gen/alert_catalogue.h"
#include "plant_fixture.h"

namespace {

class HeatingTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        VSH_Init();
    }

    // The sensors' one-second tick, which counts the units' heating runs.
    static void RunSeconds(int seconds)
    {
        for (int second = 0; second < seconds; ++second) {
            SENSORS_AttenuationTick();
        }
    }
    static constexpr int kLongerThanAFlush = 600;
};

// ---- The external setpoint.

struct ExternalCase {
    const char* what;
    uint8_t inverted;
    uint8_t minimum;  // HEATING_MIN_EXTERNAL_SETPOINT, tenths of a volt
    uint8_t maximum;
    uint16_t signal;
    int16_t setpoint;
    bool lost;
};

const ExternalCase kExternalCases[] = {
    {"1.0 V, the lower end", 0, 10, 100, 10, 100, false},
    {"10.0 V, the upper end", 0, 10, 100, 100, 800, false},
    {"halfway", 0, 10, 100, 55, 450, false},
    {"0.6 V, inside the margin", 0, 10, 100, 6, 100, false},
    {"0.4 V, beyond the margin", 0, 10, 100, 4, 100, true},
    {"above 10.0 V, no room for a margin", 0, 10, 100, 106, 800, false},
    {"0.6 V above the upper end", 0, 10, 90, 96, 800, true},
    {"minimum equal to maximum, at the point", 0, 50, 50, 50, 100, false},
    {"minimum equal to maximum, above the point", 0, 50, 50, 51, 800, false},
    {"minimum equal to maximum, below the point", 0, 50, 50, 49, 100, false},
    {"minimum equal to maximum, far above", 0, 50, 50, 60, 800, true},
    {"minimum equal to maximum, far below", 0, 50, 50, 40, 100, true},
    {"inverted, at the minimum setting", 1, 100, 10, 100, 800, false},
    {"inverted, at the maximum setting", 1, 100, 10, 10, 100, false},
    {"inverted, beyond the maximum setting", 1, 100, 10, 4, 100, true},
    {"inverted, minimum equal to maximum, above", 1, 50, 50, 51, 800, false},
    {"inverted, minimum equal to maximum, below", 1, 50, 50, 49, 100, false},
};

TEST_F(HeatingTest, ExternalSignalMapsItsRangeOntoTenToEightyDegrees)
{
    HEATING_RegisterAlarms();
    variable.HEATING_USE_EXTERNAL_SETPOINT = 1;
    variable.FREEZEGUARD_START_TEMP = 0;
    for (const ExternalCase& c : kExternalCases) {
        SCOPED_TRACE(c.what);
        variable.E11_S11_COMBISENSOR_INVERT_GLOBAL = c.inverted;
        variable.HEATING_MIN_EXTERNAL_SETPOINT = c.minimum;
        variable.HEATING_MAX_EXTERNAL_SETPOINT = c.maximum;
        variable.HW_EXTERNAL_SETPOINT = c.signal;
        HEATING_CalcSetpoint();
        EXPECT_EQ(+variable.HEATING_CURVE_VALUE, c.setpoint);
        EXPECT_EQ(+variable.HEATING_SETPOINT, c.setpoint);
        EXPECT_EQ(ALERT_IsActive(aID_EXTERNAL_SETPOINT_LOST), c.lost);
    }
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

TEST_F(HeatingTest, ExternalSetpointLeavesOutTheRoomInfluence)
{
    variable.HEATING_USE_EXTERNAL_SETPOINT = 1;
    variable.HW_EXTERNAL_SETPOINT = 55;
    variable.ROOM_INFLUENCE = 30;
    HEATING_CalcSetpoint();
    EXPECT_EQ(+variable.HEATING_SETPOINT, 450);
}

// ---- The curve and the setpoint.

TEST_F(HeatingTest, ColdEndBeyondItsLimitStillBuildsTwelvePointsAtMost)
{
    for (int16_t cold_end : {int16_t{-400}, int16_t{-32768}}) {
        variable.HEATING_CURVE_RIGHT_X_LOCAL = cold_end;
        HEATING_UpdateCurve();
        EXPECT_EQ(+variable.HEATING_CURVE_NO_OF_POINTS, 12);
        EXPECT_EQ(HEATING_curve.points[0].x, -350);
        EXPECT_EQ(HEATING_curve.points[11].x, 200);
    }
}

TEST_F(HeatingTest, ColdEndOffTheGridRaisesTheFirstPointOnly)
{
    variable.HEATING_CURVE_RIGHT_X_LOCAL = -190;
    HEATING_UpdateCurve();
    ASSERT_EQ(HEATING_curve.no_of_points, 9);
    EXPECT_EQ(HEATING_curve.points[0].x, -190);
    EXPECT_EQ(HEATING_curve.points[1].x, -150);
}

TEST_F(HeatingTest, FreezeGuardFloorWinsOverALowerMinimum)
{
    variable.HEATING_FIXED_TEMPERATURE = 150;
    variable.HEATING_CURVE_MIN_LOCAL = 100;
    variable.FREEZEGUARD_START_TEMP = 150;
    HEATING_CalcSetpoint();
    EXPECT_EQ(+variable.HEATING_SETPOINT, 180);
}

TEST_F(HeatingTest, AlarmModeOnTheHalvornInterfaceHoldsTwentyDegreesWhileAnAlertIsUnacknowledged)
{
    HEATING_RegisterAlarms();
    variable.HEATING_FIXED_TEMPERATURE = 450;
    variable.ALARM_MODE_REQUEST = 1;
    variable.UI_BRAND = BRAND_HALVORN;
    HEATING_CalcSetpoint();
    EXPECT_EQ(+variable.HEATING_SETPOINT, 450) << "no unacknowledged alert";
    ALERT_info[aID_HIGH_Tf_ERROR].Timer = 0;
    ALERT_Set(aID_HIGH_Tf_ERROR);
    HEATING_CalcSetpoint();
    EXPECT_EQ(+variable.HEATING_SETPOINT, 200);
    variable.UI_BRAND = BRAND_QZO;
    HEATING_CalcSetpoint();
    EXPECT_EQ(+variable.HEATING_SETPOINT, 450);
}

// An external plant's exercise run opens the mixing valve to the boiler's water for the valve's
// running time: the hot flow it drives raises no high-flow alert, which would put every unit in
// alarm and the house in alarm mode until the user acknowledged it. Its water is still in the
// pipes when it ends, also when a run begun late in its hour ends in the next: the flow counts as
// the run's until it has come back under the limit, within an hour of the run's last minute. A
// rise after that raises the alert, and so does a flow still hot an hour after the run.
TEST_F(HeatingTest, TheExerciseRunsHotFlowRaisesNoHighFlowAlertUntilItHasComeBack)
{
    const auto at = [](uint8_t hour, uint8_t minute) {
        variable.DATE_HOUR = hour;
        variable.DATE_MIN = minute;
    };
    HEATING_RegisterAlarms();
    variable.SENSORS_E11_T1_STATUS = 1;
    variable.HEATING_CURVE_MAX_LOCAL = 450;
    variable.SENSORS_E11_T1_TEMP = 530;
    at(23, 58);
    variable.CONTROLLER_STATE = DT_EXERCISE;
    EXPECT_FALSE(HEATING_ALARM_HighOutletTemperature());

    variable.CONTROLLER_STATE = DT_RAD;
    at(0, 4);
    EXPECT_FALSE(HEATING_ALARM_HighOutletTemperature()) << "the run's water leaving the pipes past its hour";
    variable.SENSORS_E11_T1_TEMP = 450;
    EXPECT_FALSE(HEATING_ALARM_HighOutletTemperature());
    variable.SENSORS_E11_T1_TEMP = 530;
    EXPECT_TRUE(HEATING_ALARM_HighOutletTemperature()) << "a flow hot again after it came back";

    variable.CONTROLLER_STATE = DT_EXERCISE;
    EXPECT_FALSE(HEATING_ALARM_HighOutletTemperature());
    variable.CONTROLLER_STATE = DT_RAD;
    at(1, 3);
    EXPECT_FALSE(HEATING_ALARM_HighOutletTemperature());
    at(1, 4);
    EXPECT_TRUE(HEATING_ALARM_HighOutletTemperature()) << "a flow still hot an hour after the run";

    // A run while heating's takeover from hot water holds the alert back is the run all the same.
    TIMER_Start(TIMER_DHW_TO_HEATING);
    variable.CONTROLLER_STATE = DT_EXERCISE;
    EXPECT_FALSE(HEATING_ALARM_HighOutletTemperature());
    TIMER_Stop(TIMER_DHW_TO_HEATING);
    variable.CONTROLLER_STATE = DT_RAD;
    at(1, 10);
    EXPECT_FALSE(HEATING_ALARM_HighOutletTemperature()) << "the water of a run the takeover covered";
}

// Once raised, the alert lets go when the flow is back where heating holds it: at E21's start
// temperature where the units heat the flow themselves, at its setpoint where the accumulator's
// mixing valve holds it there whatever the units do (it would otherwise keep every unit stopped
// until the accumulator had run down).
TEST_F(HeatingTest, TheHighFlowAlertLetsGoWhereHeatingHoldsTheFlow)
{
    const struct {
        uint8_t configuration;
        int16_t lowest_kept;  // the lowest flow that keeps the alert
    } cases[] = {{1, 301}, {4, 301}, {7, 301}, {2, 301}, {3, 331}, {6, 331}};
    HEATING_RegisterAlarms();
    variable.SENSORS_E11_T1_STATUS = 1;
    variable.HEATING_CURVE_MAX_LOCAL = 350;
    variable.HEATING_SETPOINT = 330;
    variable.HEATING_E21_START_TEMP = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "configuration " << +c.configuration);
        variable.CONFIGURATION = c.configuration;
        ALERT_info[aID_HIGH_Tf_ERROR].Timer = 0;
        ALERT_Set(aID_HIGH_Tf_ERROR);
        variable.SENSORS_E11_T1_TEMP = c.lowest_kept;
        EXPECT_TRUE(HEATING_ALARM_HighOutletTemperature());
        variable.SENSORS_E11_T1_TEMP = static_cast<int16_t>(c.lowest_kept - 1);
        EXPECT_FALSE(HEATING_ALARM_HighOutletTemperature());
        ALERT_Acknowledge(aID_HIGH_Tf_ERROR);
        ALERT_Clear(aID_HIGH_Tf_ERROR);
    }
}

// A broken flow sensor's stand-in, E21.T8, is judged only while the unit heats: charging hot
// water its heat carrier is at the tank's temperature, and standing still its T8 reads the water
// left in it (a hot-water charge's heat for a while after the valve turned to heating). A stand-in
// whose T8 has broken since it was taken (its T9 with it, so no unit stands in) is not judged
// either. Unjudged, the alert keeps its state.
TEST_F(HeatingTest, TheHighFlowAlertJudgesAStandInOnlyWhileItsUnitHeats)
{
    const struct {
        const char* unit;
        uint8_t valve, compressor, t8_status;
        bool judged;
    } cases[] = {{"heating", 0, 1, 1, true}, {"standing still", 0, 0, 1, false},
                 {"charging hot water", 1, 1, 1, false}, {"heating, its T8 broken since", 0, 1, 0, false}};
    HEATING_RegisterAlarms();
    variable.HEATING_CURVE_MAX_LOCAL = 450;
    variable.HEATING_E21_START_TEMP = 300;
    variable.SENSORS_E11_T1 = 0;  // the wire cut
    variable.SENSORS_E22_T8_STATUS = 0;
    const auto stand_in = [](int16_t t8, uint8_t t8_status) {
        variable.SENSORS_E21_T8_STATUS = 1;
        variable.SENSORS_E21_T8_TEMP = t8;
        SENSORS_ReadE11T1();
        variable.SENSORS_E21_T8_STATUS = t8_status;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        variable.D_VALVE_E21_Q21 = c.valve;
        variable.COMPRESSOR_E21_E1 = c.compressor;
        RunSeconds(kLongerThanAFlush);
        stand_in(588, c.t8_status);
        EXPECT_EQ(HEATING_ALARM_HighOutletTemperature(), c.judged) << "inactive, a hot stand-in";
        ALERT_info[aID_HIGH_Tf_ERROR].Timer = 0;
        ALERT_Set(aID_HIGH_Tf_ERROR);
        stand_in(200, c.t8_status);
        EXPECT_EQ(HEATING_ALARM_HighOutletTemperature(), !c.judged) << "active, a cool stand-in";
        ALERT_Acknowledge(aID_HIGH_Tf_ERROR);
        ALERT_Clear(aID_HIGH_Tf_ERROR);
        ASSERT_FALSE(ALERT_IsActive(aID_HIGH_Tf_ERROR));
    }
}

// The first heating run after a hot-water charge pushes the charge's water out of the unit past
// E21.T8: a broken flow sensor's stand-in is judged only once that water has gone, and again not
// after the next charge, whether the compressor or the unit's heater made it.
TEST_F(HeatingTest, TheHighFlowAlertWaitsForAChargesWaterToLeaveTheStandInsUnit)
{
    HEATING_RegisterAlarms();
    variable.HEATING_CURVE_MAX_LOCAL = 450;
    variable.SENSORS_E11_T1 = 0;  // the wire cut
    variable.SENSORS_E21_T8_STATUS = 1;
    variable.SENSORS_E21_T8_TEMP = 588;
    const struct {
        const char* by;
        uint8_t compressor;
        uint16_t heater;
    } charges[] = {{"the compressor", 1, 0}, {"the heater", 0, 1000}};
    for (const auto& charge : charges) {
        SCOPED_TRACE(charge.by);
        variable.D_VALVE_E21_Q21 = 1;
        variable.COMPRESSOR_E21_E1 = charge.compressor;
        variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = charge.heater;
        RunSeconds(kLongerThanAFlush);
        variable.D_VALVE_E21_Q21 = 0;
        variable.COMPRESSOR_E21_E1 = 1;
        variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 0;
        RunSeconds(60);
        SENSORS_ReadE11T1();
        EXPECT_FALSE(HEATING_ALARM_HighOutletTemperature()) << "a minute into the heating run";
        RunSeconds(kLongerThanAFlush);
        SENSORS_ReadE11T1();
        EXPECT_TRUE(HEATING_ALARM_HighOutletTemperature()) << "the charge's water gone";
    }
}

// The sensor's own reading tells a stand-in from the first moment of a break, before the sensor's
// alert has had its delay: a minute into the heating run after a charge, the charge's water that
// E21.T8 reads is not judged then either.
TEST_F(HeatingTest, AStandInIsToldFromTheFirstMomentOfABreak)
{
    HEATING_RegisterAlarms();
    variable.HEATING_CURVE_MAX_LOCAL = 450;
    variable.SENSORS_E21_T8_STATUS = 1;
    variable.SENSORS_E21_T8_TEMP = 588;
    variable.COMPRESSOR_E21_E1 = 1;
    variable.D_VALVE_E21_Q21 = 1;
    RunSeconds(kLongerThanAFlush);
    variable.D_VALVE_E21_Q21 = 0;
    RunSeconds(60);
    for (AlertID alert : {aID_SENSOR_GT1_LOW_ERROR, aID_SENSOR_GT1_HIGH_ERROR}) {
        ALERT_Clear(alert);  // the whole readings before the break: each alert's delay starts with it
    }
    variable.SENSORS_E11_T1 = 0;  // the wire cut
    SENSORS_ReadE11T1();
    ASSERT_EQ(+variable.SENSORS_E11_T1_TEMP, 588);
    ASSERT_FALSE(SENSORS_FlowStandsIn()) << "the sensor's alert is still in its delay";
    EXPECT_FALSE(HEATING_ALARM_HighOutletTemperature());
}

// The alert comes before the compressors' task in a pass: a broken flow sensor's stand-in is judged
// of the unit whose T8 the reading took, not of the one that would stand in by then. Here E21 has
// just turned from a charge to heating beside E22 and stops: its charge's water stood in, and E22,
// heating a long while, would stand in now.
TEST_F(HeatingTest, TheHighFlowAlertJudgesTheStandInOfTheUnitTheReadingTook)
{
    HEATING_RegisterAlarms();
    variable.HEATING_CURVE_MAX_LOCAL = 450;
    variable.SENSORS_E11_T1 = 0;  // the wire cut
    variable.SENSORS_E21_T8_STATUS = variable.SENSORS_E22_T8_STATUS = 1;
    variable.SENSORS_E22_T8_TEMP = 313;
    variable.COMPRESSOR_E21_E1 = variable.COMPRESSOR_E22_E1 = 1;
    variable.D_VALVE_E21_Q21 = 1;
    variable.D_VALVE_E22_Q21 = 0;
    RunSeconds(kLongerThanAFlush);
    variable.D_VALVE_E21_Q21 = 0;
    variable.SENSORS_E21_T8_TEMP = 590;
    SENSORS_ReadE11T1();
    ASSERT_EQ(+variable.SENSORS_E11_T1_TEMP, 590);
    variable.COMPRESSOR_E21_E1 = 0;
    EXPECT_FALSE(HEATING_ALARM_HighOutletTemperature());
    SENSORS_ReadE11T1();
    ASSERT_EQ(+variable.SENSORS_E11_T1_TEMP, 313) << "E22 stands in from the next reading";
}

TEST_F(HeatingTest, MixingCircuitsRaiseTheSetpointToTheirHighestDemand)
{
    variable.HEATING_FIXED_TEMPERATURE = 300;
    variable.ROOM_INFLUENCE = 10;
    variable.HEATING_EXTERNAL_SETPOINT_FROM_CIRCUIT = 1;
    variable.MV_T1_SETPOINT_1 = 400;
    variable.MV_T1_SETPOINT_3 = 350;
    variable.MV_T1_SETPOINT_7 = 500;
    variable.IOB2741_CONNECTED_BITMASK = 0b0000101;  // circuits 1 and 3
    HEATING_CalcSetpoint();
    EXPECT_EQ(+variable.HEATING_SETPOINT, 400);
    EXPECT_EQ(+variable.HEATING_CURVE_VALUE, 400);
    variable.IOB2741_CONNECTED_BITMASK = 0;
    HEATING_CalcSetpoint();
    EXPECT_EQ(+variable.HEATING_SETPOINT, 310);
}

// ---- The real-estate units.

class RealestateHeatingTest : public HeatingTest {
protected:
    void SetUp() override
    {
        HeatingTest::SetUp();
        Configure(CONFIGURATION_AW_REALESTATE_ELECTRIC);
        Init({&HEATING_task_Realestate});
        variable.HEATING_FIXED_TEMPERATURE = 400;
        variable.HEATING_SEASON_ACTIVE = 1;
        variable.COMPRESSORS_CONNECTED_COUNT = 3;
    }

    static uint8_t Requests()
    {
        return static_cast<uint8_t>(variable.HEATING_E21_REQUEST | variable.HEATING_E22_REQUEST << 1 |
                                    variable.HEATING_E23_REQUEST << 2 | variable.HEATING_E24_REQUEST << 3);
    }
};

TEST_F(RealestateHeatingTest, AtMostOneUnitStartsPerPass)
{
    variable.SENSORS_E11_T1_TEMP = 250;
    Run({&HEATING_task_Realestate});
    EXPECT_EQ(Requests(), 0b0001);
    Run({&HEATING_task_Realestate});
    EXPECT_EQ(Requests(), 0b0011);
    Run({&HEATING_task_Realestate});
    EXPECT_EQ(Requests(), 0b0111) << "E24 is not connected";
    Run({&HEATING_task_Realestate});
    EXPECT_EQ(Requests(), 0b0111);
}

TEST_F(RealestateHeatingTest, StartDelayHoldsTheFurtherUnitsButNotE21)
{
    variable.SENSORS_E11_T1_TEMP = 250;
    TIMER_SetInterval(TIMER_HEATING_START_DELAY, 180);
    TIMER_Start(TIMER_HEATING_START_DELAY);
    variable.COMPRESSORS_CONNECTED_COUNT = 1;
    Run({&HEATING_task_Realestate});
    EXPECT_EQ(Requests(), 0b0001);
    variable.COMPRESSORS_CONNECTED_COUNT = 3;
    Run({&HEATING_task_Realestate});
    EXPECT_EQ(Requests(), 0b0001);
}

TEST_F(RealestateHeatingTest, EachStopWaitsOutTheStopDelayOfTheOneBefore)
{
    variable.SENSORS_E11_T1_TEMP = 250;
    Run({&HEATING_task_Realestate});
    Run({&HEATING_task_Realestate});
    variable.SENSORS_E11_T1_TEMP = 600;
    Run({&HEATING_task_Realestate});
    EXPECT_EQ(Requests(), 0b0010);
    EXPECT_TRUE(TIMER_IsRunning(TIMER_HEATING_STOP_DELAY));
    TIMER_SetDone(TIMER_HEATING_STOP_DELAY);
    Run({&HEATING_task_Realestate});
    EXPECT_EQ(Requests(), 0b0000);
    EXPECT_TRUE(TIMER_IsRunning(TIMER_HEATING_STOP_DELAY));
}

TEST_F(RealestateHeatingTest, FurtherUnitsTakePriorityOverHotWaterWellBelowTheirStart)
{
    // Start temperature 400 - 80; priority below 320 - 100, given up above 480 - 100.
    variable.SENSORS_E11_T1_TEMP = 219;
    Run({&HEATING_task_Realestate});
    EXPECT_EQ(+variable.HEATING_E22_PRIORITY, 1);
    EXPECT_EQ(+variable.HEATING_E24_PRIORITY, 1);
    variable.SENSORS_E11_T1_TEMP = 381;
    TIMER_Start(TIMER_DHW_TO_HEATING);
    Run({&HEATING_task_Realestate});
    EXPECT_EQ(+variable.HEATING_E22_PRIORITY, 1) << "kept while heating has just taken over";
    TIMER_Stop(TIMER_DHW_TO_HEATING);
    Run({&HEATING_task_Realestate});
    EXPECT_EQ(+variable.HEATING_E22_PRIORITY, 0);
}

TEST_F(RealestateHeatingTest, NoSeasonClearsAllFourRequests)
{
    variable.SENSORS_E11_T1_TEMP = 250;
    variable.HEATING_E24_REQUEST = 1;
    Run({&HEATING_task_Realestate});
    variable.HEATING_SEASON_ACTIVE = 0;
    Run({&HEATING_task_Realestate});
    EXPECT_EQ(Requests(), 0);
}

// ---- The modulated unit's integral.

class ModulatedHeatingTest : public HeatingTest {
protected:
    void SetUp() override
    {
        HeatingTest::SetUp();
        Configure(CONFIGURATION_LW_INVERTER);
        Init({&HEATING_task_Modulated});
        variable.HEATING_FIXED_TEMPERATURE = 400;
        variable.HEATING_SEASON_ACTIVE = 1;
        variable.SENSORS_E11_T1_TEMP = 390;  // 1.0 K below the setpoint, inside the direct limits
    }

    static void Sample()
    {
        TIMER_SetDone(TIMER_DEGREE_MINUTE_SAMPLE);
        Run({&HEATING_task_Modulated});
    }
};

// Five minutes at 1.0 K below the setpoint are five degree-minutes: 1.6 or 1.7 tenths a sample,
// not the 1 a sample that dropping the fraction would give.
TEST_F(ModulatedHeatingTest, IntegralKeepsItsFractionFromSampleToSample)
{
    for (int sample = 0; sample < 30; ++sample) {
        Sample();
    }
    EXPECT_NEAR(variable.HEATING_DEGREE_MINUTE, 50, 1);
    EXPECT_EQ(+variable.HEATING_E21_REQUEST, 0);
    EXPECT_FALSE(TIMER_IsDone(TIMER_DEGREE_MINUTE_SAMPLE)) << "each sample restarts the timer";
}

TEST_F(ModulatedHeatingTest, StartsPastTheDegreeMinuteLimitAndRestartsTheIntegral)
{
    variable.HEATING_DEGREE_MINUTE_MAX = 1;
    int samples = 0;
    while (variable.HEATING_E21_REQUEST == 0 && samples < 20) {
        Sample();
        ++samples;
    }
    EXPECT_EQ(samples, 7) << "about 1.67 tenths a sample, and the start takes more than 10";
    EXPECT_GT(variable.HEATING_DEGREE_MINUTE, 10);
    Sample();
    EXPECT_EQ(+variable.HEATING_DEGREE_MINUTE, 0) << "a deficit while running restarts the integral";
    EXPECT_EQ(HEATING_degree_minute_fraction, 0.0f);
    EXPECT_EQ(+variable.HEATING_E21_REQUEST, 1);
}

TEST_F(ModulatedHeatingTest, RecentStartOrHotWaterKeepTheRequestOn)
{
    variable.HEATING_SEASON_ACTIVE = 0;
    TIMER_Start(TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK);
    Run({&HEATING_task_Modulated});
    EXPECT_EQ(+variable.HEATING_E21_REQUEST, 1);
    EXPECT_EQ(TIMER_GetInterval(TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK), 300u);
    TIMER_Stop(TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK);
    Run({&HEATING_task_Modulated});
    EXPECT_EQ(+variable.HEATING_E21_REQUEST, 0);
}

}  // namespace
