// The controller state machine beyond its check suite: one turn from a given state and inputs,
// per kind of configuration (liquid/water, air/water, real estate), with the state, the unit
// masks and the modes it leaves; and a state that never settles, bounded by the overrun rule
// and the evaluation cap.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "control/controller_state.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"
#include "plant_fixture.h"
#include "power_fixture.h"

namespace {

class ControllerStateTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        CONTROLLERSTATE_Init();
        variable.HEATING_SEASON_ACTIVE = 1;
        variable.SENSORS_E41_T3_STATUS = 1;
        variable.SENSORS_E41_T3_TEMP = 550;
        variable.DHW_E21_T3_START_TEMP = 470;
        variable.DHW_E22_T3_START_TEMP = 470;
        variable.COMPRESSORS_CONNECTED_COUNT = 1;
    }

    static uint8_t Modes()
    {
        // Two bits per unit, E21 lowest.
        const uint8_t modes[] = {variable.COMPRESSOR_E21_STATE, variable.COMPRESSOR_E22_STATE,
            variable.COMPRESSOR_E23_STATE, variable.COMPRESSOR_E24_STATE};
        uint8_t packed = 0;
        for (int unit = 3; unit >= 0; --unit) {
            packed = static_cast<uint8_t>(packed << 2 | modes[unit]);
        }
        return packed;
    }
};

// One turn: from a state with its masks and inputs to the state, masks, modes (two bits per
// unit, E21 lowest) and additional-heat state it leaves.
struct Turn {
    const char* name;
    uint8_t configuration;
    uint8_t count;  // COMPRESSORS_CONNECTED_COUNT
    uint8_t state;
    uint8_t heat_before;
    uint8_t dhw_before;
    void (*inputs)();
    uint8_t expected_state;
    uint8_t heat;
    uint8_t dhw;
    uint8_t modes;
    uint8_t additional_heat;
};

constexpr uint8_t kHeat = COMPRESSOR_STATE_HEATING;
constexpr uint8_t kHotWater = COMPRESSOR_STATE_HOT_WATER;
constexpr uint8_t E22(uint8_t mode) { return static_cast<uint8_t>(mode << 2); }

void Nothing() {}

// E21's hot water asked under its hot-gas stop, the switch to heating blocked; with or without its
// heating request.
void E21HotWaterUnderItsStop()
{
    variable.DHW_E21_REQUEST = 1;
    variable.DHW_BLOCK_SWITCH_TO_HEATING = 1;
    variable.ENVELOPE_E21_STOP_HG_VV = 1;
}
void E21HotWaterUnderItsStopAndHeating()
{
    E21HotWaterUnderItsStop();
    variable.HEATING_E21_REQUEST = 1;
}

const Turn kTurns[] = {
    // Liquid/water, one compressor.
    {"heating request from idle", 1, 1, DT_VILA_VINTER, 0, 0, [] { variable.HEATING_E21_REQUEST = 1; }, DT_RAD,
        0x01, 0, kHeat, DT_VK_VILA},
    {"hot water from heating alternates when the switch is allowed", 1, 1, DT_RAD, 0x01, 0,
        [] {
            variable.HEATING_E21_REQUEST = 1;
            variable.DHW_E21_REQUEST = 1;
        },
        DT_VV_TIMED, 0, 0x01, kHotWater, DT_VK_VILA},
    {"hot water from heating stays with the switch blocked", 1, 1, DT_RAD, 0x01, 0,
        [] {
            variable.HEATING_E21_REQUEST = 1;
            variable.DHW_E21_REQUEST = 1;
            variable.DHW_BLOCK_SWITCH_TO_HEATING = 1;
        },
        DT_VV, 0, 0x01, kHotWater, DT_VK_VILA},
    {"extra hot water alone heated electrically: the additional heat makes it", 1, 1, DT_RAD, 0x01, 0,
        [] {
            variable.HEATING_E21_REQUEST = 1;
            variable.XDHW_REQUEST = 1;
        },
        DT_VV, 0, 0, 0, DT_VK_VARMVATTEN},
    {"extra hot water alone counts for nothing without electric heat", 2, 1, DT_RAD, 0x01, 0,
        [] {
            variable.HEATING_E21_REQUEST = 1;
            variable.XDHW_REQUEST = 1;
        },
        DT_RAD, 0x01, 0, kHeat, DT_VK_VILA},
    {"heating that ends near the hot-water start takes hot water over", 1, 1, DT_RAD, 0x01, 0,
        [] { variable.SENSORS_E41_T3_TEMP = 490; }, DT_VV, 0, 0x01, kHotWater, DT_VK_VILA},
    {"heating that ends with a warm tank goes idle", 1, 1, DT_RAD, 0x01, 0,
        [] { variable.SENSORS_E41_T3_TEMP = 491; }, DT_VILA_VINTER, 0, 0, 0, DT_VK_VILA},
    {"pool alone outside the heating season", 1, 1, DT_VILA_SOMMAR, 0, 0,
        [] {
            variable.HEATING_SEASON_ACTIVE = 0;
            variable.POOL_E21_REQUEST = 1;
        },
        DT_POOL, 0x01, 0, kHeat, DT_VK_VILA},
    {"screed drying keeps hot water away from idle", 1, 1, DT_VILA_VINTER, 0, 0,
        [] {
            variable.SCREED_DRYING_ACTIVATED = 1;
            variable.DHW_E21_REQUEST = 1;
        },
        DT_VILA_VINTER, 0, 0, 0, DT_VK_VILA},
    {"freeze guard over manual operation heats every unit, alarm or not", 1, 1, DT_VV, 0, 0x01,
        [] {
            variable.FREEZEGUARD = 1;
            variable.MAN_OP = 1;
            variable.COMPRESSOR_E21_ALARM = 1;
        },
        DT_FREEZEGUARD, 0xFF, 0, 0x55, DT_VK_VILA},
    {"a value that names no state is idle", 1, 1, 11, 0, 0, Nothing, DT_VILA_VINTER, 0, 0, 0, DT_VK_VILA},
    {"manual operation leaves the modes", 1, 1, DT_RAD, 0x01, 0,
        [] {
            variable.MAN_OP = 1;
            variable.COMPRESSOR_E22_STATE = kHotWater;
        },
        DT_HANDKORNING, 0x01, 0, E22(kHotWater), DT_VK_VILA},
    {"a unit in alarm gets no mode", 1, 1, DT_VILA_VINTER, 0, 0,
        [] {
            variable.HEATING_E21_REQUEST = 1;
            variable.COMPRESSOR_E21_ALARM = 1;
        },
        DT_RAD, 0x01, 0, 0, DT_VK_VILA},
    // Air/water.
    {"a defrost starts heating and its unit heats without a request", 4, 1, DT_VILA_VINTER, 0, 0,
        [] { variable.DEFROST_E21_CYCLE = 1; }, DT_RAD, 0x01, 0, kHeat, DT_VK_VILA},
    // Hot water that stays asked under E21's hot-gas stop, with the switch to heating blocked:
    // E21 heats on its heating request meanwhile, and only while it is asked.
    {"E21 heats under its hot-gas stop while hot water stays asked", 4, 1, DT_VV, 0, 0x01,
        E21HotWaterUnderItsStopAndHeating,
        DT_VV, 0x01, 0, kHeat, DT_VK_VILA},
    {"E21 stands under its hot-gas stop once heating is no longer asked", 4, 1, DT_VV, 0x01, 0,
        E21HotWaterUnderItsStop,
        DT_VV, 0, 0, 0, DT_VK_VILA},
    {"two compressors: E21's hot water beside E22's heating", 4, 2, DT_RAD, 0x03, 0,
        [] {
            variable.HEATING_E21_REQUEST = 1;
            variable.HEATING_E22_REQUEST = 1;
            variable.DHW_E21_REQUEST = 1;
        },
        DT_VV_RAD, 0x02, 0x01, kHotWater | E22(kHeat), DT_VK_VILA},
    {"two compressors: E21 alone asks for both and alternates", 5, 2, DT_RAD, 0x01, 0,
        [] {
            variable.HEATING_E21_REQUEST = 1;
            variable.DHW_E21_REQUEST = 1;
        },
        DT_VV_TIMED, 0, 0x01, kHotWater, DT_VK_VILA},
    // Real estate.
    {"E22's hot water starts hot water from idle", 8, 2, DT_VILA_VINTER, 0, 0,
        [] { variable.DHW_E22_REQUEST = 1; }, DT_VV, 0, 0x02, E22(kHotWater), DT_VK_VILA},
    {"heating priority keeps E22 heating beside E21's hot water", 8, 2, DT_VV_RAD, 0, 0x01,
        [] {
            variable.DHW_E21_REQUEST = 1;
            variable.DHW_E22_REQUEST = 1;
            variable.HEATING_E22_REQUEST = 1;
            variable.HEATING_E22_PRIORITY = 1;
        },
        DT_VV_RAD, 0x02, 0x01, kHotWater | E22(kHeat), DT_VK_VILA},
    {"E22's hot water ends: back to heating on E21", 9, 2, DT_VV_RAD, 0x01, 0x02,
        [] { variable.HEATING_E21_REQUEST = 1; }, DT_RAD, 0x01, 0, kHeat, DT_VK_VILA},
    // Hot water that no unit may make under its hot-gas stop leaves idle alone, in and out of the
    // heating season: started, it would find nothing to make and go idle again, turn after turn.
    {"E22's hot water under its hot-gas stop keeps idle", 9, 2, DT_VILA_VINTER, 0, 0,
        [] {
            variable.DHW_E22_REQUEST = 1;
            variable.ENVELOPE_E22_STOP_HG_VV = 1;
        },
        DT_VILA_VINTER, 0, 0, 0, DT_VK_VILA},
    {"E21's and E22's hot water under hot-gas stops keep idle in summer", 7, 2, DT_VILA_SOMMAR, 0, 0,
        [] {
            variable.HEATING_SEASON_ACTIVE = 0;
            variable.DHW_E21_REQUEST = 1;
            variable.ENVELOPE_E21_STOP_HG_VV = 1;
            variable.XDHW_E22_COMPRESSOR_REQUEST = 1;
            variable.ENVELOPE_E22_STOP_HG_VV = 1;
        },
        DT_VILA_SOMMAR, 0, 0, 0, DT_VK_VILA},
    {"E23's hot water starts hot water beside E22's hot-gas stop", 9, 3, DT_VILA_VINTER, 0, 0,
        [] {
            variable.DHW_E22_REQUEST = 1;
            variable.ENVELOPE_E22_STOP_HG_VV = 1;
            variable.DHW_E23_REQUEST = 1;
        },
        DT_VV, 0, 0x04, static_cast<uint8_t>(kHotWater << 4), DT_VK_VILA},
    {"one unit left in real estate heats under its hot-gas stop while hot water stays asked", 8, 1, DT_VILA_VINTER,
        0, 0,
        E21HotWaterUnderItsStopAndHeating,
        DT_VV, 0x01, 0, kHeat, DT_VK_VILA},
    {"extra hot water alone in real estate heated electrically: the additional heat makes it", 9, 2,
        DT_VILA_VINTER, 0, 0, [] { variable.XDHW_REQUEST = 1; }, DT_VV, 0, 0, 0, DT_VK_VARMVATTEN},
    // The hot-water bit a defrosting unit kept when its request ended goes with the hot water:
    // heating would otherwise send the state back to hot water and heating, evaluation after
    // evaluation.
    {"E24's hot water ended during its defrost: heating", 9, 4, DT_VV_RAD, 0x08, 0x08,
        [] { variable.DEFROST_E24_CYCLE = 1; }, DT_RAD, 0x08, 0, static_cast<uint8_t>(kHeat << 6), DT_VK_VILA},
};

void PrintTo(const Turn& turn, std::ostream* out) { *out << turn.name; }

class ControllerStateTurnTest : public ControllerStateTest, public testing::WithParamInterface<Turn> {};

// One turn: the modes already follow the masks it settled.
TEST_P(ControllerStateTurnTest, SettlesOnTheStateMasksAndModes)
{
    const Turn& turn = GetParam();
    Configure(turn.configuration);
    variable.COMPRESSORS_CONNECTED_COUNT = turn.count;
    variable.CONTROLLER_STATE = turn.state;
    CONTROLLERSTATE_BITMASK_VP_HEATING_ALLOW = turn.heat_before;
    CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW = turn.dhw_before;
    turn.inputs();
    CONTROLLERSTATE_Run();
    EXPECT_EQ(+variable.CONTROLLER_STATE, turn.expected_state);
    EXPECT_EQ(+CONTROLLERSTATE_BITMASK_VP_HEATING_ALLOW, turn.heat);
    EXPECT_EQ(+CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW, turn.dhw);
    EXPECT_EQ(+Modes(), turn.modes);
    EXPECT_EQ(+variable.TILLSKOTT_DRIFTTILLSTAND, turn.additional_heat);
    EXPECT_TRUE(TakeReports().empty());
}

INSTANTIATE_TEST_SUITE_P(LiquidWaterAirWaterRealEstate, ControllerStateTurnTest, testing::ValuesIn(kTurns));

// E21 asked for hot water while it defrosts beside E22's heating: it heats on every pass of the
// defrost and makes hot water on every pass after it, its mode never changing from one pass to
// the next.
TEST_F(ControllerStateTest, ADefrostingE21HeatsOnEveryPassAndMakesHotWaterOnceItEnds)
{
    Configure(10);
    variable.COMPRESSORS_CONNECTED_COUNT = 2;
    variable.CONTROLLER_STATE = DT_VV_RAD;
    CONTROLLERSTATE_BITMASK_VP_HEATING_ALLOW = 0x02;
    CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW = 0x01;
    variable.DHW_E21_REQUEST = 1;
    variable.XDHW_E21_COMPRESSOR_REQUEST = 1;
    variable.HEATING_E22_REQUEST = 1;
    for (const auto& [defrosting, mode] : {std::pair{1, kHeat}, std::pair{0, kHotWater}}) {
        variable.DEFROST_E21_CYCLE = static_cast<uint8_t>(defrosting);
        for (int pass = 1; pass <= 4; ++pass) {
            CONTROLLERSTATE_Run();
            EXPECT_EQ(+variable.COMPRESSOR_E21_STATE, mode) << "defrosting " << defrosting << ", pass " << pass;
            EXPECT_EQ(+variable.CONTROLLER_STATE, DT_VV_RAD);
        }
    }
}

TEST_F(ControllerStateTest, TakingOverHotWaterRaisesTheUnitsOwnRequest)
{
    Configure(CONFIGURATION_LW_ELECTRIC);
    variable.CONTROLLER_STATE = DT_POOL;
    CONTROLLERSTATE_BITMASK_VP_HEATING_ALLOW = 0x01;
    variable.SENSORS_E41_T3_TEMP = static_cast<int16_t>(variable.DHW_E21_T3_START_TEMP + 20);
    CONTROLLERSTATE_Run();
    EXPECT_EQ(+variable.DHW_E21_REQUEST, 1);
    EXPECT_EQ(+variable.CONTROLLER_STATE, DT_VV);
}

TEST_F(ControllerStateTest, TheTimedHotWaterPhaseEndsIntoTheHeatingPhase)
{
    Configure(CONFIGURATION_LW_EXTERNAL);
    variable.HEATING_E21_REQUEST = 1;
    variable.DHW_E21_REQUEST = 1;
    variable.DHW_MAX_TIME = 5;
    variable.CONTROLLER_STATE = DT_VV_TIMED;
    CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW = 0x01;
    CONTROLLERSTATE_Run();
    ASSERT_TRUE(TIMER_IsRunning(TIMER_DHW_MAX));
    AdvanceSeconds(5 * 60 + 1);
    CONTROLLERSTATE_Run();
    EXPECT_EQ(+variable.CONTROLLER_STATE, DT_RAD_TIMED);
    EXPECT_TRUE(TIMER_IsRunning(TIMER_HEATING_MAX));
}

TEST_F(ControllerStateTest, WithTheSwitchBlockedHotWaterNeverTimesOut)
{
    Configure(CONFIGURATION_LW_EXTERNAL);
    variable.DHW_BLOCK_SWITCH_TO_HEATING = 1;
    CONTROLLERSTATE_Run();
    EXPECT_EQ(TIMER_GetInterval(TIMER_DHW_MAX), 0xFFFFFFFFu);
    EXPECT_EQ(TIMER_GetInterval(TIMER_HEATING_MAX), 0u);
    variable.DHW_BLOCK_SWITCH_TO_HEATING = 0;
    variable.HEATING_MAX_TIME = 20;
    variable.DHW_MAX_TIME = 30;
    CONTROLLERSTATE_Run();
    EXPECT_EQ(TIMER_GetInterval(TIMER_HEATING_MAX), 20u * 60);
    EXPECT_EQ(TIMER_GetInterval(TIMER_DHW_MAX), 30u * 60);
}

// E22's hot water alone outside the heating season in a plant where E22 only makes hot water
// together with E21: idle summer starts hot water, which has nothing to make and goes idle,
// and idle winter hands over to idle summer, evaluation after evaluation.
class OscillationTest : public ControllerStateTest {
protected:
    void SetUp() override
    {
        ControllerStateTest::SetUp();
        Configure(CONFIGURATION_LW_EXTERNAL);
        variable.COMPRESSORS_CONNECTED_COUNT = 2;
        variable.HEATING_SEASON_ACTIVE = 0;
        variable.DHW_E22_REQUEST = 1;
    }

    static int Count(const std::vector<std::string>& reports, const std::string& prefix)
    {
        int count = 0;
        for (const std::string& report : reports) {
            count += report.rfind(prefix, 0) == 0;
        }
        return count;
    }
};

TEST_F(OscillationTest, TheFirstOverrunEndsTheTurnAfterSeventeenEvaluationsQuietly)
{
    CONTROLLERSTATE_Run();
    EXPECT_EQ(+CONTROLLERSTATE_overrun, 1);
    EXPECT_EQ(+variable.CONTROLLER_STATE, DT_VV);  // the seventeenth evaluation's state
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(OscillationTest, ASecondOverrunReportsEachFurtherEvaluationUpToTheCap)
{
    CONTROLLERSTATE_Run();
    CONTROLLERSTATE_Run();
    const std::vector<std::string> reports = TakeReports();
    constexpr int kReported = CONTROLLERSTATE_EVALUATION_CAP - CONTROLLERSTATE_OVERRUN_EVALUATION + 1;
    EXPECT_EQ(Count(reports, "assert 0"), kReported);
    EXPECT_EQ(Count(reports, "message "), 1);
    EXPECT_EQ(reports.size(), static_cast<size_t>(kReported + 1));
    EXPECT_EQ(+CONTROLLERSTATE_overrun, 1);
}

TEST_F(OscillationTest, ATurnThatSettlesClearsTheOverrun)
{
    CONTROLLERSTATE_Run();
    variable.DHW_E21_REQUEST = 1;
    CONTROLLERSTATE_Run();
    EXPECT_EQ(+CONTROLLERSTATE_overrun, 0);
    EXPECT_EQ(+variable.CONTROLLER_STATE, DT_VV);
    EXPECT_EQ(+CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW, 0x03);
    EXPECT_TRUE(TakeReports().empty());
}

}  // namespace

namespace {

class PlantSoakTest : public PowerFixture, public testing::WithParamInterface<uint8_t> {};

// Powered up with nothing connected, each fixed-speed configuration runs an hour of controller
// time with its state machine settling every turn.
TEST_P(PlantSoakTest, AnHourSettlesEveryTurn)
{
    SetPcClock({2009, 1, 12, 1, 6, 0, 0});
    Switch(1);
    variable.CONFIGURATION = GetParam();
    variable.SETUP_COMPLETED = 1;
    ASSERT_TRUE(RunUntil({9, 1, 12, 1}, {7, 0, 0}));
    for (const std::string& report : TakeReports()) {
        EXPECT_EQ(report.find("controller state"), std::string::npos) << report;
        EXPECT_NE(report, "assert 0");
    }
    EXPECT_EQ(+CONTROLLERSTATE_overrun, 0);
}

INSTANTIATE_TEST_SUITE_P(Configurations1To10, PlantSoakTest, testing::Range<uint8_t>(1, 11));

}  // namespace
