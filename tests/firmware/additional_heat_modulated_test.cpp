// The modulated configuration's electric additional heat beyond its check suite: the request
// while the compressor stands still and the tank's sensor has read whole for a minute, the ramp in
// controller time with its relay stages, a ramp time of 0, the PID mode's stages and their
// hysteresis, a PID run and the hot water's ramp going on from the heater's power, the stages at
// the exit, what the relays do without a mode, an alarm and the collector's warning that is none,
// manual operation, the high-flow latch and its trip, and the heater alone for a blocked unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "control/additional_heat_modulated.h"
#include "control/controller_state.h"
#include "control/sensors.h"
#include "core/alert/alertlog.h"
#include "gen/alert_catalogue.h"
#include "core/datetime.h"
#include "core/pid.h"
#include "core/ram.h"
#include "core/timer.h"
#include "plant_fixture.h"

namespace {

class AdditionalHeatModulatedTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        Configure(0);
        variable.SENSORS_E41_T3_STATUS = 1;  // the tank's sensor reads whole
        Init({&ADDITIONAL_HEAT_MODULATED_task});
    }

    // Extra hot water with the compressor standing still, the heater ramping.
    static void RampForExtraHotWater()
    {
        variable.XDHW_REQUEST = 1;
        variable.CONTROLLER_STATE = DT_VV;
        variable.TILLSKOTT_DRIFTTILLSTAND = ADDITIONAL_HEAT_MODULATED_MODE_RAMP;
    }

    // Heating asks the regulator for a flow well above the one it has.
    static void HeatingAsksForMore()
    {
        variable.HEATING_REGULATOR_P = 15;
        variable.HEATING_REGULATOR_I = 750;
        variable.HEATING_SETPOINT = 329;
        variable.SENSORS_E11_T1_TEMP = 290;
        variable.HEATING_E21_REQUEST = 1;
        variable.CONTROLLER_STATE = DT_RAD;
    }

    static void Turn() { Run({&ADDITIONAL_HEAT_MODULATED_task}); }
    // Controller seconds, each with a turn, until the ramp step reaches the target (a minute at most).
    static void AdvanceUntil(const uint8_t& step, uint8_t target)
    {
        for (int second = 0; second < 60 && step < target; ++second) {
            AdvanceSeconds(1, {&ADDITIONAL_HEAT_MODULATED_task});
        }
    }
    static int Signal() { return variable.ADDITIONAL_ELECTRIC_SIGNAL_1; }
    static int Relays()
    {
        return variable.ADDITIONAL_E73_E1_RELAYS + variable.ADDITIONAL_E73_E2_RELAYS + variable.ADDITIONAL_E73_E3_RELAYS;
    }
};

TEST_F(AdditionalHeatModulatedTest, OnlyAStillCompressorLetsItBeRequested)
{
    variable.XDHW_REQUEST = 1;
    variable.COMPRESSOR_REAL_FREQUENCY = 30;
    Turn();
    EXPECT_EQ(+variable.ADDITIONAL_REQUEST, 0);
    variable.COMPRESSOR_REAL_FREQUENCY = 0;
    Turn();
    EXPECT_EQ(+variable.ADDITIONAL_REQUEST, 1);
    variable.XDHW_REQUEST = 0;
    variable.ADDITIONAL_ONLY = 1;
    Turn();
    EXPECT_EQ(+variable.ADDITIONAL_REQUEST, 0);  // alone, but nothing asks for heat
    variable.DHW_E21_REQUEST = 1;
    Turn();
    EXPECT_EQ(+variable.ADDITIONAL_REQUEST, 1);
}

// The tank's sensor breaks a second before the ramp reaches the first stage. The hot-water task,
// which runs ahead of the sensor task, has not yet dropped its request: the heater asks for nothing
// on a broken tank reading, so the stage does not close for the second until that request goes.
TEST_F(AdditionalHeatModulatedTest, ABrokenTankSensorStopsTheHotWaterRampBeforeItsStage)
{
    struct HotWater {
        const char* what;
        uint8_t* request;
        uint8_t alarm_mode;
    };
    for (const HotWater hot_water : {HotWater{"extra hot water", &variable.XDHW_REQUEST, 0},
                                     HotWater{"hot water in alarm mode", &variable.DHW_E21_REQUEST, 1}}) {
        variable.TILLSKOTT_RAMP_TID = 60;
        variable.ALARM_MODE_REQUEST = hot_water.alarm_mode;
        variable.SENSORS_E41_T3_STATUS = 1;
        RampForExtraHotWater();
        variable.XDHW_REQUEST = 0;
        *hot_water.request = 1;
        AdvanceUntil(ADDITIONAL_HEAT_MODULATED_ramp_step, 19);
        ASSERT_EQ(+ADDITIONAL_HEAT_MODULATED_ramp_step, 19) << hot_water.what;
        variable.SENSORS_E41_T3_STATUS = 0;
        AdvanceSeconds(3, {&ADDITIONAL_HEAT_MODULATED_task});
        EXPECT_EQ(+variable.ADDITIONAL_REQUEST, 0) << hot_water.what;
        EXPECT_EQ(Relays(), 0) << hot_water.what;
        EXPECT_EQ(Signal(), 0) << hot_water.what;
        *hot_water.request = 0;
        Turn();
    }
}

// The heater takes over alone while the plant's one unit is blocked, but not in a utility block.
TEST_F(AdditionalHeatModulatedTest, ABlockedUnitHandsTheHouseToTheHeater)
{
    variable.COMPRESSORS_CONNECTED_COUNT = 1;
    variable.HEATING_E21_REQUEST = 1;
    variable.COMPRESSOR_E21_BLOCKED = 1;
    Turn();
    EXPECT_EQ(+variable.ADDITIONAL_ONLY, 1);
    EXPECT_EQ(+variable.ADDITIONAL_REQUEST, 1);
    variable.EVU_1_ACTIVE = 1;
    Turn();
    EXPECT_EQ(+variable.ADDITIONAL_ONLY, 0);
    EXPECT_EQ(+variable.ADDITIONAL_REQUEST, 0);
    variable.EVU_1_ACTIVE = 0;
    variable.COMPRESSOR_E21_BLOCKED = 0;
    Turn();
    EXPECT_EQ(+variable.ADDITIONAL_ONLY, 0);
}

TEST_F(AdditionalHeatModulatedTest, RampClosesTheStagesAtTheirStepsAndDropsWithTheRequest)
{
    variable.TILLSKOTT_RAMP_TID = 60;
    RampForExtraHotWater();
    struct Stage {
        uint8_t step;
        int relays;
    };
    for (const Stage stage : {Stage{19, 0}, Stage{20, 1}, Stage{40, 1}, Stage{41, 2}, Stage{59, 2}, Stage{60, 3}}) {
        AdvanceUntil(ADDITIONAL_HEAT_MODULATED_ramp_step, stage.step);
        EXPECT_EQ(Relays(), stage.relays) << "step " << stage.step << ", signal " << Signal();
    }
    AdvanceSeconds(5, {&ADDITIONAL_HEAT_MODULATED_task});
    EXPECT_EQ(+ADDITIONAL_HEAT_MODULATED_ramp_step, 60);
    EXPECT_EQ(Signal(), 100);

    variable.XDHW_REQUEST = 0;
    Turn();
    EXPECT_EQ(Signal(), 0);
    EXPECT_EQ(+ADDITIONAL_HEAT_MODULATED_ramp_step, 0);
    EXPECT_EQ(Relays(), 0);
}

TEST_F(AdditionalHeatModulatedTest, ARampTimeOfZeroGivesFullPowerAtOnce)
{
    variable.TILLSKOTT_RAMP_TID = 0;
    RampForExtraHotWater();
    AdvanceSeconds(1, {&ADDITIONAL_HEAT_MODULATED_task});
    EXPECT_EQ(Signal(), 0);
    // The ramp timer's first expiry: no steps to climb.
    AdvanceSeconds(1, {&ADDITIONAL_HEAT_MODULATED_task});
    EXPECT_EQ(Signal(), 100);
    EXPECT_EQ(Relays(), 3);
}

TEST_F(AdditionalHeatModulatedTest, PidModeClosesTheFirstStageFrom33Percent)
{
    variable.XDHW_REQUEST = 1;
    variable.TILLSKOTT_DRIFTTILLSTAND = ADDITIONAL_HEAT_MODULATED_MODE_PID;
    PID_Preset(1, 32);
    Turn();
    EXPECT_EQ(Signal(), 32);
    EXPECT_EQ(Relays(), 0);
    PID_Preset(1, 33);
    Turn();
    EXPECT_EQ(+variable.ADDITIONAL_E73_E1_RELAYS, 1);
    EXPECT_EQ(Relays(), 1);
}

// A PID output hovering at a stage's share does not make the stage chatter: a closed stage opens
// once the signal has fallen 5 % below its share.
TEST_F(AdditionalHeatModulatedTest, AClosedStageOpensOnlyFivePercentBelowItsShare)
{
    variable.XDHW_REQUEST = 1;
    variable.TILLSKOTT_DRIFTTILLSTAND = ADDITIONAL_HEAT_MODULATED_MODE_PID;
    const struct {
        int16_t output;
        int relays;
    } turns[] = {{33, 1}, {32, 1}, {33, 1}, {28, 1}, {27, 0}, {32, 0}, {98, 2}, {99, 3}, {94, 3}, {93, 2}};
    for (const auto& turn : turns) {
        PID_Preset(1, turn.output);
        Turn();
        EXPECT_EQ(Relays(), turn.relays) << "output " << turn.output;
    }
}

// While the compressor heats, the heater's PID channel runs on a flow the heater does not heat.
// When alarm mode hands the house to the heater, and the alarm mode's low flow setpoint follows a
// second later, the heater goes on from the power it had: no stage closes on what the channel
// wound up to, to open again at the setpoint's step. The same from the hot water's ramp.
TEST_F(AdditionalHeatModulatedTest, APidRunGoesOnFromThePowerTheHeaterHas)
{
    variable.TILLSKOTT_RAMP_TID = 0;
    const struct {
        uint8_t mode_before;
        int signal_before;
    } cases[] = {{ADDITIONAL_HEAT_MODULATED_MODE_OFF, 0}, {ADDITIONAL_HEAT_MODULATED_MODE_RAMP, 100}};
    for (const auto& before : cases) {
        SCOPED_TRACE(+before.mode_before);
        HeatingAsksForMore();
        variable.XDHW_REQUEST = before.mode_before == ADDITIONAL_HEAT_MODULATED_MODE_RAMP;
        variable.TILLSKOTT_DRIFTTILLSTAND = before.mode_before;
        PID_Preset(1, 0);
        AdvanceSeconds(30 * 60, {&ADDITIONAL_HEAT_MODULATED_task});
        ASSERT_EQ(Signal(), before.signal_before);
        const int relays_before = Relays();

        variable.XDHW_REQUEST = 0;
        variable.ALARM_MODE_REQUEST = 1;
        variable.TILLSKOTT_DRIFTTILLSTAND = ADDITIONAL_HEAT_MODULATED_MODE_PID;
        Turn();
        EXPECT_NEAR(Signal(), before.signal_before, 1);
        int most_relays = Relays();
        variable.HEATING_SETPOINT = 200;
        for (int second = 0; second < 10; ++second) {
            AdvanceSeconds(1, {&ADDITIONAL_HEAT_MODULATED_task});
            most_relays = std::max(most_relays, Relays());
        }
        EXPECT_LE(most_relays, relays_before);
        variable.ALARM_MODE_REQUEST = 0;
        variable.TILLSKOTT_DRIFTTILLSTAND = ADDITIONAL_HEAT_MODULATED_MODE_OFF;
        Turn();
    }
}

// The other way round: when heating hands the heater over to the hot water's ramp, the ramp goes on
// from the power the heater has instead of opening the stages the regulator had closed.
TEST_F(AdditionalHeatModulatedTest, TheHotWaterRampGoesOnFromThePowerTheHeaterHas)
{
    variable.TILLSKOTT_RAMP_TID = 10;
    HeatingAsksForMore();
    variable.ALARM_MODE_REQUEST = 1;
    variable.TILLSKOTT_DRIFTTILLSTAND = ADDITIONAL_HEAT_MODULATED_MODE_PID;
    PID_Preset(1, 0);
    AdvanceSeconds(30 * 60, {&ADDITIONAL_HEAT_MODULATED_task});
    const int signal_before = Signal();
    const int relays_before = Relays();
    ASSERT_GT(relays_before, 0);

    variable.ALARM_MODE_REQUEST = 0;
    RampForExtraHotWater();
    int fewest_relays = relays_before;
    for (int second = 0; second < 10; ++second) {
        AdvanceSeconds(1, {&ADDITIONAL_HEAT_MODULATED_task});
        fewest_relays = std::min(fewest_relays, Relays());
    }
    EXPECT_EQ(fewest_relays, relays_before);
    EXPECT_GE(Signal(), signal_before);
}

// Switched off, the controller goes on sending its outputs while the heat carrier's pump stops: the
// exit opens the stages.
TEST_F(AdditionalHeatModulatedTest, TheExitOpensTheStages)
{
    variable.TILLSKOTT_RAMP_TID = 0;
    RampForExtraHotWater();
    AdvanceSeconds(2, {&ADDITIONAL_HEAT_MODULATED_task});
    ASSERT_EQ(Relays(), 3);
    Exit({&ADDITIONAL_HEAT_MODULATED_task});
    EXPECT_EQ(Relays(), 0);
    Init({&ADDITIONAL_HEAT_MODULATED_task});
}

// Extra hot water ends: the controller turns to heating with the compressor and takes the heater's
// mode away. The stages open with the end of the run, not only once the controller idles.
TEST_F(AdditionalHeatModulatedTest, TheStagesOpenWhenTheRunThatAskedForThemEnds)
{
    variable.TILLSKOTT_RAMP_TID = 0;
    for (const uint8_t mode : {ADDITIONAL_HEAT_MODULATED_MODE_RAMP, ADDITIONAL_HEAT_MODULATED_MODE_PID}) {
        RampForExtraHotWater();
        variable.TILLSKOTT_DRIFTTILLSTAND = mode;
        PID_Preset(1, 100);
        AdvanceSeconds(2, {&ADDITIONAL_HEAT_MODULATED_task});
        ASSERT_EQ(Relays(), 3) << +mode;
        variable.XDHW_REQUEST = 0;
        variable.CONTROLLER_STATE = DT_RAD;
        variable.TILLSKOTT_DRIFTTILLSTAND = ADDITIONAL_HEAT_MODULATED_MODE_OFF;
        Turn();
        EXPECT_EQ(Relays(), 0) << +mode;
    }
}

TEST_F(AdditionalHeatModulatedTest, WithoutModeIdleWinterOpensTheStagesAndOtherStatesLeaveThem)
{
    variable.ADDITIONAL_E73_E1_RELAYS = 1;
    variable.ADDITIONAL_E73_E2_RELAYS = 1;
    variable.CONTROLLER_STATE = DT_RAD;
    Turn();
    EXPECT_EQ(Relays(), 2);
    variable.CONTROLLER_STATE = DT_VILA_VINTER;
    Turn();
    EXPECT_EQ(Relays(), 0);
}

TEST_F(AdditionalHeatModulatedTest, AnAlarmCutsThePowerAtOnce)
{
    variable.TILLSKOTT_RAMP_TID = 10;
    RampForExtraHotWater();
    AdvanceUntil(ADDITIONAL_HEAT_MODULATED_ramp_step, 10);
    ASSERT_EQ(Signal(), 100);
    ALERT_SetDetection(1);
    variable.HW_ELK = 0;  // the heater's feedback is missing: alert 48, category F
    ALERT_info[aID_ELECTRIC_HEATER_E21_E2].Timer = 0;
    ALERT_Set(aID_ELECTRIC_HEATER_E21_E2);
    Turn();
    EXPECT_EQ(+variable.ADDITIONAL_ALARM, 1);
    EXPECT_EQ(Signal(), 0);
    EXPECT_EQ(+ADDITIONAL_HEAT_MODULATED_ramp_step, 0);
    EXPECT_EQ(Relays(), 0);
}

// The collector's low-temperature warning stops the compressor, not the heater in the unit's flow:
// with both stopped nothing would heat while the ground stays cold.
TEST_F(AdditionalHeatModulatedTest, TheCollectorsLowTemperatureWarningLeavesTheHeaterToHeat)
{
    variable.TILLSKOTT_RAMP_TID = 10;
    variable.ALARM_MODE_REQUEST = 1;
    variable.HEATING_E21_REQUEST = 1;
    variable.CONTROLLER_STATE = DT_RAD;
    variable.TILLSKOTT_DRIFTTILLSTAND = ADDITIONAL_HEAT_MODULATED_MODE_RAMP;
    ALERT_SetDetection(1);
    const AlertCatalogueRow warning = ALERT_Catalogued(aID_LOW_COLLECTOR_IN_E21_WARNING);
    ALERT_Register(aID_LOW_COLLECTOR_IN_E21_WARNING, warning.text, warning.category, nullptr);
    ALERT_info[aID_LOW_COLLECTOR_IN_E21_WARNING].Timer = 0;
    ALERT_Set(aID_LOW_COLLECTOR_IN_E21_WARNING);
    ASSERT_TRUE(ALERT_IsActive(aID_LOW_COLLECTOR_IN_E21_WARNING));
    AdvanceUntil(ADDITIONAL_HEAT_MODULATED_ramp_step, 10);
    EXPECT_EQ(+variable.ADDITIONAL_ALARM, 0);
    EXPECT_EQ(Signal(), 100);
    EXPECT_EQ(Relays(), 3);
}

// A loose wire on the tank's sensor breaks again within a minute. The hot water's ramp waits until
// the sensor has read whole for a minute: begun between breaks it would close the first stage for
// the seconds before the next break opened it. A power-up starts with the sensor settled.
TEST_F(AdditionalHeatModulatedTest, TheHotWaterRampWaitsAMinuteForTheTankSensor)
{
    constexpr int kMinute = 60;
    DATETIME_AddTickHandler(SENSORS_AttenuationTick);  // the sensor module's seconds
    variable.TILLSKOTT_RAMP_TID = 60;
    RampForExtraHotWater();
    for (int second = 0; second < 5 * kMinute; ++second) {
        variable.SENSORS_E41_T3_STATUS = second % kMinute >= 15;  // broken the first 15 s of each minute
        AdvanceSeconds(1, {&ADDITIONAL_HEAT_MODULATED_task});
        ASSERT_EQ(Relays(), 0) << "second " << second;
    }
    AdvanceSeconds(kMinute, {&ADDITIONAL_HEAT_MODULATED_task});
    EXPECT_EQ(+variable.ADDITIONAL_REQUEST, 1) << "whole for a minute";
    variable.SENSORS_E41_T3_STATUS = 0;
    AdvanceSeconds(1, {&ADDITIONAL_HEAT_MODULATED_task});
    variable.SENSORS_E41_T3_STATUS = 1;
    RAM_PowerUp();
    Turn();
    EXPECT_EQ(+variable.ADDITIONAL_REQUEST, 1) << "a power-up kept what RAM would not";
}

// While neither T8 nor T9 is usable nothing would stop the heater boiling the unit's water: it
// stops, waits a minute once one of them reads again, and then goes on from the step its ramp had,
// so that a board that reads them and drops out every few minutes does not hold the heater to the
// bottom of its ramp.
TEST_F(AdditionalHeatModulatedTest, TheHeaterStopsWhileNeitherT8NorT9IsUsableAndGoesOnFromItsStep)
{
    DATETIME_AddTickHandler(SENSORS_AttenuationTick);  // the sensor module's seconds
    variable.TILLSKOTT_RAMP_TID = 10;
    RampForExtraHotWater();
    AdvanceUntil(ADDITIONAL_HEAT_MODULATED_ramp_step, 10);
    ASSERT_EQ(Signal(), 100);
    variable.SENSORS_E21_T8_STATUS = 0;
    Turn();
    ASSERT_EQ(Signal(), 100) << "T9 still measures the water";
    variable.SENSORS_E21_T9_STATUS = 0;
    AdvanceSeconds(5, {&ADDITIONAL_HEAT_MODULATED_task});
    EXPECT_EQ(Signal(), 0);
    EXPECT_EQ(Relays(), 0);
    variable.SENSORS_E21_T9_STATUS = 1;
    AdvanceSeconds(58, {&ADDITIONAL_HEAT_MODULATED_task});
    EXPECT_EQ(Signal(), 0) << "waits for the readings to settle";
    AdvanceSeconds(3, {&ADDITIONAL_HEAT_MODULATED_task});
    EXPECT_EQ(Signal(), 100) << "goes on from its step";
}

TEST_F(AdditionalHeatModulatedTest, ManualOperationRampsWhileSwitchedOnByHand)
{
    variable.TILLSKOTT_RAMP_TID = 10;
    variable.CONTROLLER_STATE = DT_HANDKORNING;
    variable.MAN_OP_TILLSKOTT = 1;
    AdvanceUntil(ADDITIONAL_HEAT_MODULATED_manual_step, 4);
    EXPECT_EQ(Signal(), 40);
    EXPECT_EQ(Relays(), 1);
    variable.MAN_OP_TILLSKOTT = 0;
    Turn();
    EXPECT_EQ(+ADDITIONAL_HEAT_MODULATED_manual_step, 0);
    EXPECT_EQ(Signal(), 0);
}

TEST_F(AdditionalHeatModulatedTest, HighFlowReleasesTwoKelvinDownAndAcknowledgesFourKelvinDown)
{
    variable.HW_ELK = 1;
    variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 50;
    variable.SENSORS_E21_T9_TEMP = 400;
    variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(variable.ADDITIONAL_E21_T8_HIGH_FLOW_TEMP * 10 + 1);
    EXPECT_TRUE(ADDITIONAL_HEAT_MODULATED_DetectHighT8());
    ALERT_SetDetection(1);
    ALERT_info[aID_ADDITIONAL_HIGH_T8].Timer = 0;
    ALERT_Set(aID_ADDITIONAL_HIGH_T8);
    variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(variable.ADDITIONAL_E21_T8_HIGH_FLOW_TEMP * 10);
    variable.SENSORS_E21_T9_TEMP = 381;
    EXPECT_TRUE(ADDITIONAL_HEAT_MODULATED_DetectHighT8());
    variable.SENSORS_E21_T9_TEMP = 380;
    EXPECT_FALSE(ADDITIONAL_HEAT_MODULATED_DetectHighT8());
    EXPECT_FALSE(ALERT_IsAcknowledged(aID_ADDITIONAL_HIGH_T8));
    variable.SENSORS_E21_T9_TEMP = 360;
    EXPECT_FALSE(ADDITIONAL_HEAT_MODULATED_DetectHighT8());
    EXPECT_TRUE(ALERT_IsAcknowledged(aID_ADDITIONAL_HIGH_T8));
}

// Tripped at its high flow temperature, the heater's stages stay open whatever its signal asks,
// until the return has cooled.
TEST_F(AdditionalHeatModulatedTest, TheHighFlowTripHoldsTheStagesOpen)
{
    variable.HW_ELK = 1;
    variable.TILLSKOTT_RAMP_TID = 0;
    RampForExtraHotWater();
    AdvanceSeconds(2 * 60, {&ADDITIONAL_HEAT_MODULATED_task});  // the tank's sensor has settled
    const int relays_heating = Relays();
    ASSERT_GT(relays_heating, 0);
    variable.SENSORS_E21_T9_TEMP = 400;
    variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(variable.ADDITIONAL_E21_T8_HIGH_FLOW_TEMP * 10 + 1);
    ASSERT_TRUE(ADDITIONAL_HEAT_MODULATED_DetectHighT8());
    Turn();
    EXPECT_GT(Signal(), 0);
    EXPECT_EQ(Relays(), 0);
    variable.SENSORS_E21_T8_TEMP = 400;
    variable.SENSORS_E21_T9_TEMP = 360;
    ASSERT_FALSE(ADDITIONAL_HEAT_MODULATED_DetectHighT8());
    Turn();
    EXPECT_EQ(Relays(), relays_heating);
}

TEST_F(AdditionalHeatModulatedTest, HighFlowOpensAtOnceWhenTheHeaterIsOff)
{
    variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 50;
    variable.SENSORS_E21_T9_TEMP = 400;
    variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(variable.ADDITIONAL_E21_T8_HIGH_FLOW_TEMP * 10 + 1);
    ASSERT_TRUE(ADDITIONAL_HEAT_MODULATED_DetectHighT8());
    variable.ADDITIONAL_ELECTRIC_SIGNAL_1 = 0;
    EXPECT_FALSE(ADDITIONAL_HEAT_MODULATED_DetectHighT8());
    EXPECT_EQ(+variable.ADDITIONAL_E21_T8_HIGH_FLOW, 0);
}

}  // namespace
