// The fixed-speed compressors beyond their check suites: what decides a relay and in which
// order, staggered starts, the quick start, the phase monitor and its hold on a monitor that trips
// again and again, the same hold on a condenser too cold to run, the block after extra hot water, the blocks per kind of configuration, the
// queries, the low-pressure delay, the brine warnings that escalate through the alert log (ages as
// full second counts) and the too-many count of each unit.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "control/additional_heat/additional_heat.h"
#include "control/compressor.h"
#include "control/compressor_fixed.h"
#include "control/compressor_supervision.h"
#include "control/controller_state.h"
#include "control/sensors_breaks.h"
#include "control/sensors.h"
#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/communication/communication_presence.h"
#include "core/configuration.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/system.h"
#include "core/timer.h"
#include "plant_fixture.h"

namespace {

class CompressorTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        SYSTEM_UpdateDateVariables();
    }

    // E21..E24 connected, their boards heard, counted, permitted to start at once and asked to heat.
    static void ReadyToHeat(uint8_t units)
    {
        variable.IOB37702_CONNECTED_BITMASK = static_cast<uint8_t>((1u << units) - 1);
        variable.COMPRESSORS_CONNECTED_COUNT = units;
        uint8_t* const boards[COMPRESSOR_UNIT_COUNT] = {&variable.IOB37702_1_LW_CONNECTED,
            &variable.IOB37702_2_LW_CONNECTED, &variable.IOB37702_3_LW_RE_CONNECTED, &variable.IOB37702_4_LW_RE_CONNECTED};
        for (uint8_t unit = 0; unit < units; ++unit) {
            *boards[unit] = 4;
            *COMP_Status[unit].startPermission = 1;
            *COMP_Status[unit].mode = COMPRESSOR_STATE_HEATING;
            TIMER_SetDone(COMP_Status[unit].startDelayTimer);
        }
    }

    static uint8_t Relay(uint8_t unit) { return *COMP_Status[unit].output; }
};

// ---- The relay decision.

// What holds E21's relay, in the order the decision asks.
struct RelayRule {
    const char* name;
    void (*inputs)();
    uint8_t relay_before;
    uint8_t relay;
};

const RelayRule kRelayRules[] = {
    {"heating mode starts it", [] {}, 0, 1},
    {"hot-water mode starts it", [] { variable.COMPRESSOR_E21_STATE = COMPRESSOR_STATE_HOT_WATER; }, 0, 1},
    {"mode off stops it", [] { variable.COMPRESSOR_E21_STATE = COMPRESSOR_STATE_OFF; }, 1, 0},
    {"an unknown mode leaves it", [] { variable.COMPRESSOR_E21_STATE = 7; }, 1, 1},
    {"a block stops it even under the freeze guard",
        [] {
            variable.COMPRESSOR_E21_BLOCKED = 1;
            variable.FREEZEGUARD = 1;
        },
        1, 0},
    {"additional heat alone stops it", [] { variable.ADDITIONAL_ONLY = 1; }, 1, 0},
    {"the user's additional heat alone stops it only with its alarm",
        [] {
            variable.ADDITIONAL_USER_ONLY = 1;
            variable.ADDITIONAL_ALARM = 1;
        },
        1, 0},
    {"the user's additional heat alone without its alarm runs it", [] { variable.ADDITIONAL_USER_ONLY = 1; }, 0, 1},
    {"the compressor alarm stops it", [] { variable.COMPRESSOR_E21_ALARM = 1; }, 1, 0},
    {"a fitted phase monitor reading a phase error, fallen before, holds it off",
        [] {
            variable.COMPRESSOR_E21_B1 = COMPRESSOR_FIXED_previous_phase[0] = 0;
            variable.COMPRESSOR_E21_B1_ACKNOWLEDGED = 1;
        },
        0, 0},
    {"a phase monitor not fitted does not",
        [] {
            variable.COMPRESSOR_E21_B1 = COMPRESSOR_FIXED_previous_phase[0] = 0;
            variable.COMPRESSOR_E21_B1_ACKNOWLEDGED = 0;
        },
        0, 1},
    {"screed drying without the compressor stops it",
        [] {
            variable.SCREED_DRYING_ACTIVATED = 1;
            variable.SCREED_DRYING_HEAT_SOURCE = 2;
        },
        1, 0},
    {"screed drying with the compressor runs it",
        [] {
            variable.SCREED_DRYING_ACTIVATED = 1;
            variable.SCREED_DRYING_HEAT_SOURCE = 1;
        },
        0, 1},
    {"no start permission stops it", [] { variable.COMPRESSOR_E21_START = 0; }, 1, 0},
    {"a start delay not over holds it", [] { TIMER_Start(TIMER_COMPRESSOR_E21_START_DELAY); }, 0, 0},
    {"the freeze guard starts it whatever the mode",
        [] {
            variable.FREEZEGUARD = 1;
            variable.COMPRESSOR_E21_STATE = COMPRESSOR_STATE_OFF;
        },
        0, 1},
    {"manual operation leaves it on", [] { variable.CONTROLLER_STATE = DT_HANDKORNING; }, 1, 1},
    {"manual operation leaves it off", [] { variable.CONTROLLER_STATE = DT_HANDKORNING; }, 0, 0},
};

void PrintTo(const RelayRule& rule, std::ostream* out) { *out << rule.name; }

class RelayRuleTest : public CompressorTest, public testing::WithParamInterface<RelayRule> {};

TEST_P(RelayRuleTest, DecidesTheRelay)
{
    ReadyToHeat(1);
    variable.COMPRESSOR_E21_E1 = GetParam().relay_before;
    GetParam().inputs();
    COMPRESSOR_FIXED_UpdateOutputs();
    EXPECT_EQ(+variable.COMPRESSOR_E21_E1, GetParam().relay);
}

INSTANTIATE_TEST_SUITE_P(InOrder, RelayRuleTest, testing::ValuesIn(kRelayRules));

TEST_F(CompressorTest, AnUnconnectedUnitKeepsItsRelay)
{
    ReadyToHeat(2);
    variable.IOB37702_CONNECTED_BITMASK = 1;
    variable.COMPRESSOR_E22_E1 = 1;
    variable.COMPRESSOR_E22_STATE = COMPRESSOR_STATE_OFF;
    COMPRESSOR_FIXED_UpdateOutputs();
    EXPECT_EQ(+variable.COMPRESSOR_E22_E1, 1);
}

TEST_F(CompressorTest, SeveralCompressorsStartOnePerRunOfTheStaggeringTimer)
{
    ReadyToHeat(3);
    TIMER_SetInterval(TIMER_HEATING_START_DELAY, 60);
    COMPRESSOR_FIXED_UpdateOutputs();
    EXPECT_EQ(Relay(0), 1);
    EXPECT_EQ(Relay(1), 0);
    EXPECT_TRUE(TIMER_IsRunning(TIMER_HEATING_START_DELAY));

    AdvanceSeconds(30);
    COMPRESSOR_FIXED_UpdateOutputs();
    EXPECT_EQ(Relay(1), 0);

    AdvanceSeconds(31);
    COMPRESSOR_FIXED_UpdateOutputs();
    EXPECT_EQ(Relay(1), 1);
    EXPECT_EQ(Relay(2), 0);
    EXPECT_TRUE(TIMER_IsRunning(TIMER_HEATING_START_DELAY));
}

// E21 makes hot water and E22, asked by the weekly extra hot water, waits on the staggering timer
// to join it; E21's heating request, which the same timer held back, comes as the timer runs out,
// and the turn leaves E22 nothing to do: E22 does not start for the pass of that turn.
TEST_F(CompressorTest, AUnitWaitingToJoinHotWaterDoesNotStartOnTheTurnThatWithdrawsIt)
{
    Configure(CONFIGURATION_AW_REALESTATE_ELECTRIC);
    ReadyToHeat(2);
    variable.HEATING_SEASON_ACTIVE = 1;
    variable.CONTROLLER_STATE = DT_VV;
    CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW = 0x03;
    variable.DHW_E21_REQUEST = 1;
    variable.XDHW_REQUEST = 1;
    variable.XDHW_E22_COMPRESSOR_REQUEST = 1;
    variable.COMPRESSOR_E21_E1 = 1;
    CONTROLLERSTATE_Run();
    TIMER_SetInterval(TIMER_HEATING_START_DELAY, 60);
    TIMER_Start(TIMER_HEATING_START_DELAY);
    COMPRESSOR_FIXED_UpdateOutputs();
    ASSERT_EQ(+variable.COMPRESSOR_E22_STATE, COMPRESSOR_STATE_HOT_WATER);
    ASSERT_EQ(Relay(1), 0);

    AdvanceSeconds(61);
    variable.HEATING_E21_REQUEST = 1;
    CONTROLLERSTATE_Run();
    COMPRESSOR_FIXED_UpdateOutputs();
    EXPECT_EQ(+variable.CONTROLLER_STATE, DT_VV_RAD);
    EXPECT_EQ(Relay(0), 1);
    EXPECT_EQ(Relay(1), 0) << "E22 started on the hot water its turn withdrew";
}

TEST_F(CompressorTest, ARunningCompressorRestartsNoStaggering)
{
    ReadyToHeat(2);
    variable.COMPRESSOR_E21_E1 = 1;
    variable.COMPRESSOR_E22_E1 = 1;
    COMPRESSOR_FIXED_UpdateOutputs();
    EXPECT_FALSE(TIMER_IsRunning(TIMER_HEATING_START_DELAY));
}

TEST_F(CompressorTest, APhaseMonitorDropStopsEveryCompressorForOneDecisionItsOwnWhileTheErrorLasts)
{
    ReadyToHeat(3);
    for (uint8_t unit = 0; unit < 3; ++unit) {
        *COMP_Status[unit].output = 1;
    }
    variable.COMPRESSOR_E22_B1 = 0;
    COMPRESSOR_FIXED_UpdateOutputs();
    EXPECT_EQ(Relay(0), 0);
    EXPECT_EQ(Relay(1), 0);
    EXPECT_EQ(Relay(2), 0);

    variable.COMPRESSORS_CONNECTED_COUNT = 1;  // no staggering
    COMPRESSOR_FIXED_UpdateOutputs();
    EXPECT_EQ(Relay(0), 1);
    EXPECT_EQ(Relay(1), 0) << "E22's monitor still reads a phase error";
    EXPECT_EQ(Relay(2), 1);
}

// A phase monitor that trips under a utility block raises no alert there, and no fall is left
// to stop the unit when the block ends: the unit does not start on it.
TEST_F(CompressorTest, AUnitDoesNotStartWhenAUtilityBlockOverItsTrippedPhaseMonitorEnds)
{
    Configure(CONFIGURATION_AW_EXTERNAL);
    ReadyToHeat(1);
    variable.COMPRESSOR_E21_B1_ACKNOWLEDGED = 1;
    variable.EVU_1_ACTIVE = 1;
    COMPRESSOR_FIXED_UpdateBlocked();
    COMPRESSOR_FIXED_UpdateOutputs();
    variable.COMPRESSOR_E21_B1 = 0;
    COMPRESSOR_FIXED_UpdateOutputs();
    EXPECT_FALSE(COMPRESSOR_ALERT_PhaseError()) << "no phase error is judged under the block";

    variable.EVU_1_ACTIVE = 0;
    COMPRESSOR_FIXED_UpdateBlocked();
    COMPRESSOR_FIXED_UpdateOutputs();
    EXPECT_EQ(Relay(0), 0);
}

// ---- Start permission.

// Manual operation waives the restart time for the installer's hand; the freeze guard, which
// overrides manual operation, starts the unit as it always does, and a unit whose board is gone
// starts neither way.
TEST_F(CompressorTest, AStoppedCompressorWaitsItsRestartTimeExceptInManualOperation)
{
    ReadyToHeat(1);
    variable.COMPRESSOR_RESTART_TIME = 10;
    COMPRESSOR_UpdateStartPermission();
    EXPECT_TRUE(TIMER_IsRunning(TIMER_COMPRESSOR_E21_START));
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 0);

    variable.MAN_OP = 1;
    COMPRESSOR_UpdateStartPermission();
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 1);
    variable.FREEZEGUARD = 1;
    COMPRESSOR_UpdateStartPermission();
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 0) << "the freeze guard in manual operation";
    variable.FREEZEGUARD = 0;
    variable.IOB37702_1_LW_CONNECTED = 0;
    COMPRESSOR_UpdateStartPermission();
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 0) << "in manual operation, the board gone";
    variable.IOB37702_1_LW_CONNECTED = 4;

    variable.MAN_OP = 0;
    AdvanceSeconds(10 * 60 + 1);
    COMPRESSOR_UpdateStartPermission();
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 1);
    EXPECT_TRUE(TIMER_IsDone(TIMER_COMPRESSOR_E21_START_DELAY));
}

TEST_F(CompressorTest, ARestartTimeOfZeroNeverHoldsAStart)
{
    ReadyToHeat(1);
    variable.COMPRESSOR_RESTART_TIME = 0;
    COMPRESSOR_UpdateStartPermission();
    EXPECT_FALSE(TIMER_IsRunning(TIMER_COMPRESSOR_E21_START));
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 1);
}

// The alert of a switch found open rises only after its delay, and a restart time of 0 covers none
// of it: a stopped unit waits while one of its switches or motor cut-outs reads open or unread, or
// its board is away. A running unit is stopped by the alert, as before.
TEST_F(CompressorTest, AStoppedUnitWaitsForItsBoardAndTheInputsThatStopIt)
{
    const struct {
        const char* what;
        uint16_t input;
    } inputs[] = {
        {"high-pressure switch", ID_COMPRESSOR_E21_RHP},
        {"low-pressure switch", ID_COMPRESSOR_E21_RLP},
        {"motor cut-out F11", ID_COMPRESSOR_E21_F11},
        {"motor cut-out F12", ID_COMPRESSOR_E21_F12},
    };
    ReadyToHeat(1);
    variable.COMPRESSOR_RESTART_TIME = 0;
    for (const auto& open : inputs) {
        SCOPED_TRACE(open.what);
        VARIABLE_Set(open.input, 0);
        for (uint8_t running : {0, 1}) {
            variable.COMPRESSOR_E21_E1 = running;
            COMPRESSOR_UpdateStartPermission();
            EXPECT_EQ(+variable.COMPRESSOR_E21_START, running) << "running " << +running;
        }
        VARIABLE_Set(open.input, 1);
        variable.COMPRESSOR_E21_E1 = 0;
        COMPRESSOR_UpdateStartPermission();
        EXPECT_EQ(+variable.COMPRESSOR_E21_START, 1) << "closed again";
    }

    // Boards have answered since the power-up, but not yet E21's with its high-pressure switch.
    COMMUNICATION_heard_lists = COMMUNICATION_ListsCarrying(static_cast<int16_t>(ID_HW_ROOM_POT));
    for (const auto& input : inputs) {
        COMMUNICATION_received_inputs.set(input.input);
    }
    COMMUNICATION_received_inputs.reset(ID_COMPRESSOR_E21_RHP);
    COMPRESSOR_UpdateStartPermission();
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 0) << "its high-pressure switch not yet read";
    COMMUNICATION_received_inputs.set(ID_COMPRESSOR_E21_RHP);
    COMPRESSOR_UpdateStartPermission();
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 1) << "every input read";

    variable.IOB37702_1_LW_CONNECTED = 0;
    COMPRESSOR_UpdateStartPermission();
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 0) << "its board away";
}

TEST_F(CompressorTest, TheStartDelayRunsOnlyWhenItIsUsed)
{
    ReadyToHeat(1);
    variable.COMPRESSOR_RESTART_TIME = 0;
    variable.COMPRESSOR_USE_START_DELAY_TIME = 1;
    TIMER_Stop(TIMER_COMPRESSOR_E21_START_DELAY);
    COMPRESSOR_UpdateStartPermission();
    EXPECT_TRUE(TIMER_IsRunning(TIMER_COMPRESSOR_E21_START_DELAY));
}

struct QuickStart {
    uint16_t access_level;
    uint32_t remaining;
};

class QuickStartTest : public CompressorTest, public testing::WithParamInterface<QuickStart> {};

TEST_P(QuickStartTest, CutsTheRestartTime)
{
    ReadyToHeat(1);
    variable.COMPRESSOR_RESTART_TIME = 10;
    variable.ACCESS_LEVEL = GetParam().access_level;
    COMPRESSOR_UpdateStartPermission();
    variable.COMPRESSOR_QUICKSTART = 1;
    COMPRESSOR_UpdateStartPermission();
    EXPECT_EQ(TIMER_GetTimeRemaining(TIMER_COMPRESSOR_E21_START), GetParam().remaining);
    EXPECT_EQ(+variable.COMPRESSOR_QUICKSTART, 0);
    AdvanceSeconds(GetParam().remaining + 1);
    COMPRESSOR_UpdateStartPermission();
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 1);
}

INSTANTIATE_TEST_SUITE_P(ByAccessLevel, QuickStartTest,
                         testing::Values(QuickStart{0, 20}, QuickStart{2, 20}, QuickStart{3, 1}));

TEST_F(CompressorTest, AfterExtraHotWaterAStoppedUnitWaitsForItsFlowToCool)
{
    ReadyToHeat(1);
    variable.COMPRESSOR_RESTART_TIME = 0;
    variable.HEATING_E21_REQUEST = 1;
    variable.SENSORS_E21_T8_TEMP = 600;
    variable.XDHW_REQUEST = 1;
    COMPRESSOR_UpdateStartPermission();
    ASSERT_EQ(+variable.COMPRESSOR_E21_START, 1);

    variable.XDHW_REQUEST = 0;
    COMPRESSOR_UpdateStartPermission();
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 0);
    variable.SENSORS_E21_T8_TEMP = 551;
    COMPRESSOR_UpdateStartPermission();
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 0);
    variable.SENSORS_E21_T8_TEMP = 550;
    COMPRESSOR_UpdateStartPermission();
    EXPECT_EQ(+variable.COMPRESSOR_E21_START, 1);
}

// ---- Blocks, per kind of configuration.

struct BlockCase {
    uint8_t configuration;
    uint8_t* stop;
    bool blocked;
};

TEST_F(CompressorTest, EachKindOfConfigurationBlocksOnItsOwnWorkingAreaStop)
{
    const BlockCase cases[] = {
        {CONFIGURATION_AW_ELECTRIC, &variable.ENVELOPE_E22_STOP, true},
        {CONFIGURATION_AW_ELECTRIC, &variable.ENVELOPE_E22_STOP_OUTDOOR, false},
        {CONFIGURATION_LW_ELECTRIC, &variable.ENVELOPE_E22_STOP_OUTDOOR, true},
        {CONFIGURATION_LW_ELECTRIC, &variable.ENVELOPE_E22_STOP, false},
        {CONFIGURATION_LW_ELECTRIC, &variable.ENVELOPE_E22_STOP_HG_VV, false},
        {CONFIGURATION_LW_FIXED_TEMP, &variable.ENVELOPE_E22_STOP_HG_VV, true},
        {CONFIGURATION_AW_FIXED_TEMP, &variable.ENVELOPE_E22_STOP_HG_VV, true},
        {CONFIGURATION_NONE, &variable.ENVELOPE_E22_STOP_OUTDOOR, false},
        {CONFIGURATION_NONE, &variable.EVU_2_ACTIVE, true},
    };
    for (const BlockCase& block : cases) {
        SCOPED_TRACE(testing::Message() << "configuration " << +block.configuration);
        Configure(block.configuration);
        *block.stop = 1;
        COMPRESSOR_UpdateBlocked();
        EXPECT_EQ(variable.COMPRESSOR_E22_BLOCKED != 0, block.blocked);
        *block.stop = 0;
    }
}

TEST_F(CompressorTest, RealEstateBlocksEveryUnitOnItsStop)
{
    Configure(CONFIGURATION_LW_REALESTATE_ELECTRIC);
    variable.ENVELOPE_E24_STOP = 1;
    variable.ENVELOPE_E23_STOP_OUTDOOR = 1;
    COMPRESSOR_FIXED_UpdateBlockedRealestate();
    EXPECT_EQ(+variable.COMPRESSOR_E24_BLOCKED, 1);
    EXPECT_EQ(+variable.COMPRESSOR_E23_BLOCKED, 0);
}

TEST_F(CompressorTest, ALatchedHighFlowBlocksOnlyWithoutTheFlowLimitation)
{
    Configure(CONFIGURATION_LW_ELECTRIC);
    COMPRESSOR_FIXED_gt8_high[0] = 1;
    COMPRESSOR_FIXED_UpdateBlocked();
    EXPECT_EQ(+variable.COMPRESSOR_E21_BLOCKED, 0);
    variable.ADDITIONAL_T1_T8_LIMITATION_START_TEMP = 0;
    COMPRESSOR_FIXED_UpdateBlocked();
    EXPECT_EQ(+variable.COMPRESSOR_E21_BLOCKED, 1);
}

// ---- Queries.

TEST_F(CompressorTest, AvailableMeansCountedAndFreeOfAlarm)
{
    variable.COMPRESSORS_CONNECTED_COUNT = 2;
    variable.COMPRESSOR_E22_ALARM = 1;
    EXPECT_TRUE(COMPRESSOR_IsAvailable(0));
    EXPECT_FALSE(COMPRESSOR_IsAvailable(1));
    EXPECT_FALSE(COMPRESSOR_IsAvailable(2));
    EXPECT_FALSE(COMPRESSOR_IsAvailable(200));
}

TEST_F(CompressorTest, AllRunningAsksEveryConnectedUnit)
{
    variable.IOB37702_CONNECTED_BITMASK = 0x05;
    variable.COMPRESSOR_E21_E1 = 1;
    EXPECT_FALSE(COMPRESSOR_AllRunning());
    variable.COMPRESSOR_E23_E1 = 1;
    EXPECT_TRUE(COMPRESSOR_AllRunning());
    variable.COMPRESSOR_E23_ALARM = 1;
    EXPECT_FALSE(COMPRESSOR_AllRunning());
}

TEST_F(CompressorTest, RunningForHeatingFollowsTheLastHeatingUnit)
{
    variable.COMPRESSORS_CONNECTED_COUNT = 2;
    variable.COMPRESSOR_E21_STATE = COMPRESSOR_STATE_HEATING;
    variable.COMPRESSOR_E21_E1 = 1;
    variable.COMPRESSOR_E22_STATE = COMPRESSOR_STATE_HOT_WATER;
    variable.D_VALVE_E22_Q21 = 1;
    EXPECT_TRUE(COMPRESSOR_AnyRunningForHeating());

    variable.COMPRESSOR_E22_STATE = COMPRESSOR_STATE_HEATING;
    EXPECT_TRUE(COMPRESSOR_AnyRunningForHeating()) << "E22 heats the tank: E21 tells";
    variable.D_VALVE_E22_Q21 = 0;
    EXPECT_FALSE(COMPRESSOR_AnyRunningForHeating()) << "E22, heating, is the last and is off";
    ADDITIONAL_HEAT_Activated = 1;
    variable.D_VALVE_E22_Q21 = 1;
    variable.COMPRESSOR_E22_STATE = COMPRESSOR_STATE_HOT_WATER;
    EXPECT_FALSE(COMPRESSOR_AnyRunningForHeating()) << "E22 makes the tank's water the additional heat warms";
    variable.COMPRESSOR_E22_E1 = 1;
    EXPECT_TRUE(COMPRESSOR_AnyRunningForHeating());
    ADDITIONAL_HEAT_Activated = 0;

    variable.COMPRESSOR_E21_STATE = COMPRESSOR_STATE_OFF;
    EXPECT_FALSE(COMPRESSOR_AnyRunningForHeating()) << "a unit that is off ends the walk";
}

// In a plant of four units a colder day stops the units whose working area ends higher while the
// others run on: the stopped ones, though still in heating mode, must not make it read as if no
// unit ran for heating, or additional heat would never join the units left.
TEST_F(CompressorTest, RunningForHeatingPassesOverAUnitItsBlockStops)
{
    variable.COMPRESSORS_CONNECTED_COUNT = 4;
    for (auto* state : {&variable.COMPRESSOR_E21_STATE, &variable.COMPRESSOR_E22_STATE, &variable.COMPRESSOR_E23_STATE,
                        &variable.COMPRESSOR_E24_STATE}) {
        *state = COMPRESSOR_STATE_HEATING;
    }
    variable.COMPRESSOR_E21_E1 = 1;
    variable.COMPRESSOR_E23_E1 = 1;
    EXPECT_FALSE(COMPRESSOR_AnyRunningForHeating()) << "E24 may run and is off: the last tells";

    variable.COMPRESSOR_E22_BLOCKED = 1;
    variable.COMPRESSOR_E24_BLOCKED = 1;
    EXPECT_TRUE(COMPRESSOR_AnyRunningForHeating()) << "E22 and E24 stand under their working area";
    variable.COMPRESSOR_E23_E1 = 0;
    EXPECT_FALSE(COMPRESSOR_AnyRunningForHeating()) << "E23 is the last unit that may run";
    variable.COMPRESSOR_E21_BLOCKED = 1;
    variable.COMPRESSOR_E23_BLOCKED = 1;
    EXPECT_FALSE(COMPRESSOR_AnyRunningForHeating()) << "every unit stopped";
}

TEST_F(CompressorTest, TheCountTakesUnitsFromE21UpAndStopsAbsentOnes)
{
    variable.IOB37702_1_AW_COMP_CONNECTED = 4;
    variable.IOB37702_3_LW_RE_CONNECTED = 4;
    variable.COMPRESSOR_E22_E1 = 1;
    TIMER_Start(TIMER_COMPRESSOR_E22_START);
    COMPRESSOR_CountConnected();
    EXPECT_EQ(+variable.COMPRESSORS_CONNECTED_COUNT, 2);
    EXPECT_EQ(+variable.COMPRESSOR_E22_E1, 0);
    EXPECT_FALSE(TIMER_IsRunning(TIMER_COMPRESSOR_E22_START));
}

// The modulated plant has no base board: its inverter board alone makes E21 present and
// connected, so E21 gets its start permission; elsewhere that board counts for nothing.
TEST_F(CompressorTest, TheInverterBoardCarriesE21OnlyInTheModulatedPlant)
{
    struct Case {
        uint8_t configuration;
        uint8_t inverter_board;
        bool carried;
    };
    for (const Case& c : {Case{0, 4, true}, Case{0, 0, false}, Case{1, 4, false}, Case{4, 4, false}}) {
        SCOPED_TRACE(testing::Message() << "configuration " << +c.configuration << ", board " << +c.inverter_board);
        variable.CONFIGURATION = c.configuration;
        variable.IOBK27_CONNECTED = c.inverter_board;
        variable.IOB37702_CONNECTED_BITMASK = 0;
        variable.COMPRESSOR_E21_START = 0;
        variable.COMPRESSOR_RESTART_TIME = 0;
        COMPRESSOR_CountConnected();
        COMPRESSOR_UpdateStartPermission();
        EXPECT_EQ(variable.COMPRESSORS_CONNECTED_COUNT, c.carried ? 1 : 0);
        EXPECT_EQ(COMPRESSOR_IsConnected(0), c.carried);
        EXPECT_EQ(variable.COMPRESSOR_E21_START != 0, c.carried);
        EXPECT_FALSE(COMPRESSOR_IsConnected(1));
    }
}

// A unit's board on a loose connection counts as absent though it is heard: the unit stays stopped
// instead of starting again between the board's drop-outs, in the plain plants as on the inverter
// board of the modulated one.
TEST_F(CompressorTest, AUnitOnABoardHeldOnALooseConnectionCountsAsAbsent)
{
    struct Case {
        uint8_t configuration;
        uint8_t* board;
    };
    for (const Case& c : {Case{1, &variable.IOB37702_1_LW_CONNECTED}, Case{0, &variable.IOBK27_CONNECTED}}) {
        SCOPED_TRACE(testing::Message() << "configuration " << +c.configuration);
        variable.CONFIGURATION = c.configuration;
        *c.board = 10;
        variable.COMPRESSOR_E21_E1 = 1;
        HoldLoose(c.board);
        COMPRESSOR_CountConnected();
        EXPECT_EQ(+variable.COMPRESSORS_CONNECTED_COUNT, 0);
        EXPECT_EQ(+variable.COMPRESSOR_E21_E1, 0);
        HoldLoose(c.board, false);
        COMPRESSOR_CountConnected();
        EXPECT_EQ(+variable.COMPRESSORS_CONNECTED_COUNT, 1) << "let go";
        *c.board = 0;
    }
}

// A unit whose board started again after a blip too short for its time-out stopped with the board's
// relays: it waits its restart time, its board still counted; a unit on another board runs on, and
// a board that carries no unit is none of the units' business.
TEST_F(CompressorTest, AUnitWhoseBoardStartedAgainWaitsItsRestartTime)
{
    variable.CONFIGURATION = 1;
    ReadyToHeat(2);
    variable.COMPRESSOR_E21_E1 = 1;
    variable.COMPRESSOR_E22_E1 = 1;
    TIMER_SetDone(COMP_Status[0].restartTimer);
    EXPECT_TRUE(COMPRESSOR_BoardStarted(&variable.IOB37702_1_LW_CONNECTED));
    EXPECT_EQ(+variable.COMPRESSOR_E21_E1, 0);
    EXPECT_TRUE(TIMER_IsRunning(COMP_Status[0].restartTimer));
    EXPECT_EQ(+*COMP_Status[0].startPermission, 0);
    EXPECT_EQ(+variable.COMPRESSOR_E22_E1, 1) << "E22's board did not start";
    EXPECT_FALSE(COMPRESSOR_BoardStarted(&variable.IOB37702_1_AW_HEAT_CONNECTED));
    COMPRESSOR_CountConnected();
    EXPECT_EQ(+variable.COMPRESSORS_CONNECTED_COUNT, 2);
}

TEST_F(CompressorTest, ExtraHotWaterAsksAUnitUntilFlowAndTankReachTheirComfortStops)
{
    Configure(CONFIGURATION_LW_ELECTRIC);
    variable.IOB37702_CONNECTED_BITMASK = 1;
    variable.XDHW_WEEKPROGRAM_REQUEST = 1;
    variable.SENSORS_E41_T3_STATUS = 1;
    variable.SENSORS_E41_T3_TEMP = 400;
    COMPRESSOR_UpdateXdhwRequests();
    EXPECT_EQ(+variable.XDHW_E21_COMPRESSOR_REQUEST, 1);
    EXPECT_EQ(+variable.DHW_E21_T3_START_TEMP, +variable.DHW_E21_T3_ECONOMY_START_TEMP)
        << "the limits of the current economy setting are back";

    variable.ENVELOPE_E21_STOP_HG_VV = 1;
    COMPRESSOR_UpdateXdhwRequests();
    EXPECT_EQ(+variable.XDHW_E21_COMPRESSOR_REQUEST, 0) << "the week program yields to the hot-gas stop";
}

// ---- Supervision.

class SupervisionTest : public CompressorTest {
protected:
    void SetUp() override
    {
        CompressorTest::SetUp();
        Configure(CONFIGURATION_LW_ELECTRIC);
        COMPRESSOR_FIXED_task_LW.init();
        variable.IOB37702_CONNECTED_BITMASK = 1;
    }

    void TearDown() override
    {
        COMPRESSOR_FIXED_task_LW.exit();
        CompressorTest::TearDown();
    }
};

// A broken T8's stand-in, T9 plus the rise of a unit at work, overstates T8 at a start and near a
// hot-water charge's end, where T9 stands close to T8's maximum: it never latches the high flow,
// however long the run. A working T8 latches at once.
TEST_F(SupervisionTest, ABrokenT8sStandInNeverLatchesTheHighFlow)
{
    const struct {
        const char* t8;
        bool broken;
        int seconds;
        bool latched;
    } cases[] = {{"working, at the start", false, 0, true}, {"broken, a minute into the run", true, 60, false},
                 {"broken, ten minutes into the run", true, 600, false}};
    variable.SENSORS_E21_T8_STATUS = 1;
    variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(variable.COMPRESSOR_E21_T8_MAX_TEMP + 50);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t8);
        variable.SENSORS_E21_T8_DISPLAY_TEMP = c.broken ? SENSORS_BROKEN : variable.SENSORS_E21_T8_TEMP;
        variable.COMPRESSOR_E21_E1 = 0;
        SENSORS_AttenuationTick();
        COMPRESSOR_FIXED_gt8_high[0] = COMPRESSOR_FIXED_gt8_hold[0] = 0;
        variable.COMPRESSOR_E21_E1 = 1;
        for (int second = 0; second < c.seconds; ++second) {
            SENSORS_AttenuationTick();
        }
        COMPRESSOR_FIXED_ALERT_GT8High();
        EXPECT_EQ(COMPRESSOR_FIXED_gt8_high[0] != 0, c.latched);
    }
}

// A broken T10's or T11's stand-in, the other collector sensor with the drop of a running
// compressor, misses the real drop after a start and a stop: it raises no low-brine warning, and
// lifts none that the sensor's own reading raised.
TEST_F(SupervisionTest, ABrokenCollectorSensorsStandInJudgesNoLowBrine)
{
    const struct {
        const char* name;
        uint16_t display, temp, status, low_temp;
        const uint8_t* low;
        void (*check)();
    } sensors[] = {
        {"T10", ID_SENSORS_E21_T10_DISPLAY_TEMP, ID_SENSORS_E21_T10_TEMP, ID_SENSORS_E21_T10_STATUS,
         ID_COMPRESSOR_E21_T10_LOW_TEMP, COMPRESSOR_gt10_low, COMPRESSOR_CheckGT10Low},
        {"T11", ID_SENSORS_E21_T11_DISPLAY_TEMP, ID_SENSORS_E21_T11_TEMP, ID_SENSORS_E21_T11_STATUS,
         ID_COMPRESSOR_E21_T11_LOW_TEMP, COMPRESSOR_gt11_low, COMPRESSOR_CheckGT11Low},
    };
    for (const auto& sensor : sensors) {
        SCOPED_TRACE(sensor.name);
        const int32_t limit = VARIABLE_Get(sensor.low_temp);
        VARIABLE_Set(sensor.status, 1);
        VARIABLE_Set(sensor.temp, limit - 10);
        VARIABLE_Set(sensor.display, SENSORS_BROKEN);
        sensor.check();
        EXPECT_EQ(sensor.low[0], 0) << "the stand-in below the limit";
        VARIABLE_Set(sensor.display, limit - 10);
        sensor.check();
        EXPECT_EQ(sensor.low[0], 1) << "the own reading below the limit";
        VARIABLE_Set(sensor.display, SENSORS_BROKEN);
        VARIABLE_Set(sensor.temp, limit + 100);
        sensor.check();
        EXPECT_EQ(sensor.low[0], 1) << "the stand-in above the limit and its hysteresis";
    }
}

// An air/water unit's broken T10, its condenser, stands in from its T9: the low-condenser alert
// judges T10's own reading only.
TEST_F(SupervisionTest, ABrokenCondenserSensorsStandInRaisesNoLowCondenser)
{
    const int32_t low = variable.COMPRESSOR_T10_LAG_KOND_TEMP - 10;
    variable.COMPRESSOR_E21_E1 = 1;
    variable.SENSORS_E21_T10_STATUS = 1;
    VARIABLE_Set(ID_SENSORS_E21_T10_TEMP, low);
    for (const auto& [display, raised] : {std::pair{low, true}, std::pair{int32_t{SENSORS_BROKEN}, false}}) {
        VARIABLE_Set(ID_SENSORS_E21_T10_DISPLAY_TEMP, display);
        EXPECT_EQ(COMPRESSOR_ALERT_LowCondenserT10(), raised) << "T10 shows " << display;
    }
}

// Nothing measures a unit's water while neither its T8 nor its T9 is usable: that unit is in
// alarm, in the liquid/water and the air/water plants alike, and the other unit is not.
TEST_F(SupervisionTest, AUnitWithNeitherT8NorT9UsableIsInAlarm)
{
    const struct {
        uint8_t configuration;
        uint8_t t8, t9, alarm;
    } cases[] = {{CONFIGURATION_LW_ELECTRIC, 0, 0, 1}, {CONFIGURATION_LW_ELECTRIC, 0, 1, 0},
                 {CONFIGURATION_LW_ELECTRIC, 1, 0, 0}, {CONFIGURATION_AW_ELECTRIC, 0, 0, 1},
                 {CONFIGURATION_AW_ELECTRIC, 1, 0, 0}};
    variable.IOB37702_CONNECTED_BITMASK = 0x03;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "configuration " << int{c.configuration} << ", E22's T8 "
                                        << int{c.t8} << ", T9 " << int{c.t9});
        Configure(c.configuration);
        variable.SENSORS_E22_T8_STATUS = c.t8;
        variable.SENSORS_E22_T9_STATUS = c.t9;
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        EXPECT_EQ(+variable.COMPRESSOR_E22_ALARM, c.alarm);
        EXPECT_EQ(+variable.COMPRESSOR_E21_ALARM, 0);
    }
}

// The board that measures a unit's water held on a loose connection keeps the unit in alarm while
// the board is heard and its readings are whole, until it is let go.
TEST_F(SupervisionTest, AUnitWhoseWaterIsMeasuredOnABoardOnALooseConnectionStaysInAlarm)
{
    Configure(CONFIGURATION_LW_ELECTRIC);
    variable.IOB37702_CONNECTED_BITMASK = 0x01;
    variable.IOB37702_1_LW_CONNECTED = 10;
    variable.SENSORS_E21_T8_STATUS = variable.SENSORS_E21_T9_STATUS = 1;
    for (const bool held : {true, false}) {
        HoldLoose(&variable.IOB37702_1_LW_CONNECTED, held);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        EXPECT_EQ(+variable.COMPRESSOR_E21_ALARM, held ? 1 : 0) << (held ? "held" : "let go");
    }
}

TEST_F(SupervisionTest, AClosedLowPressureSwitchWaitsItsDelayAfterAStart)
{
    variable.COMPRESSOR_E21_LP_ALARM_DELAY = 150;
    COMPRESSOR_ALERT_LowPressurePressostat();
    AdvanceSeconds(151);
    variable.COMPRESSOR_E21_E1 = 1;
    EXPECT_FALSE(COMPRESSOR_ALERT_LowPressurePressostat());
    variable.COMPRESSOR_E21_RLP = 0;
    AdvanceSeconds(100);
    EXPECT_FALSE(COMPRESSOR_ALERT_LowPressurePressostat()) << "opened during the delay";
    AdvanceSeconds(51);
    EXPECT_TRUE(COMPRESSOR_ALERT_LowPressurePressostat());
}

TEST_F(SupervisionTest, ASwitchOpenAtTheStartIsAnAlarmAtOnce)
{
    COMPRESSOR_ALERT_LowPressurePressostat();
    AdvanceSeconds(200);
    variable.COMPRESSOR_E21_RLP = 0;
    variable.COMPRESSOR_E21_E1 = 1;
    EXPECT_TRUE(COMPRESSOR_ALERT_LowPressurePressostat());
}

TEST_F(SupervisionTest, TheFirstCallWithAClosedSwitchStartsTheDelay)
{
    EXPECT_FALSE(COMPRESSOR_ALERT_LowPressurePressostat());
    EXPECT_TRUE(TIMER_IsRunning(TIMER_COMPRESSOR_E21_LP_ALARM_DELAY));
}

TEST_F(SupervisionTest, HotGasHoldsFiveKelvinBelowEachUnitsOwnLimit)
{
    variable.IOB37702_CONNECTED_BITMASK = 0x0F;
    variable.COMPRESSOR_E24_T6_HIGH_TEMP = 100;
    variable.SENSORS_E24_T6_TEMP = 1000;
    ALERT_info[aID_HIGH_T6_E24].Timer = 0;
    ALERT_scan_index = aID_HIGH_T6_E24;
    ALERT_Run();
    ASSERT_TRUE(ALERT_IsActive(aID_HIGH_T6_E24));
    variable.SENSORS_E24_T6_TEMP = 951;
    EXPECT_TRUE(COMPRESSOR_ALERT_HighT6_4());
    variable.SENSORS_E24_T6_TEMP = 950;
    EXPECT_FALSE(COMPRESSOR_ALERT_HighT6_4());
    variable.IOB37702_CONNECTED_BITMASK = 0x07;
    variable.SENSORS_E24_T6_TEMP = 1000;
    EXPECT_FALSE(COMPRESSOR_ALERT_HighT6_4()) << "an unconnected unit is not supervised";
}

// A motor cut-out is reported only while the inputs before it in the chain are closed. Once
// reported and acknowledged it still holds while its own input stays open and an input before it
// opens too: the unit stays in alarm in the seconds before that input's own alert rises.
TEST_F(SupervisionTest, AReportedCutOutHoldsTheUnitWhileAnInputBeforeItOpens)
{
    const struct {
        const char* what;
        AlertID alert;
        uint8_t* cut_out;
        uint8_t* before;
    } cases[] = {
        {"motor cut-out 1 behind the high-pressure switch", aID_MOTOR_CUT_OUT_1_E21, &variable.COMPRESSOR_E21_F11,
         &variable.COMPRESSOR_E21_RHP},
        {"motor cut-out 2 behind the high-pressure switch", aID_MOTOR_CUT_OUT_2_E21, &variable.COMPRESSOR_E21_F12,
         &variable.COMPRESSOR_E21_RHP},
        {"motor cut-out 2 behind motor cut-out 1", aID_MOTOR_CUT_OUT_2_E21, &variable.COMPRESSOR_E21_F12,
         &variable.COMPRESSOR_E21_F11},
    };
    const auto scan = [](AlertID alert) {
        ALERT_info[alert].Timer = 0;
        ALERT_scan_index = static_cast<uint16_t>(alert);
        ALERT_Run();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        variable.COMPRESSOR_E21_RHP = variable.COMPRESSOR_E21_F11 = variable.COMPRESSOR_E21_F12 = 1;
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        ASSERT_EQ(+variable.COMPRESSOR_E21_ALARM, 0);
        *c.cut_out = 0;
        *c.before = 0;
        scan(c.alert);
        EXPECT_FALSE(ALERT_IsActive(c.alert)) << "reported behind an open input";
        *c.before = 1;
        scan(c.alert);
        ALERT_Acknowledge(c.alert);
        ASSERT_TRUE(ALERT_IsActive(c.alert) && ALERT_IsAcknowledged(c.alert));
        *c.before = 0;
        scan(c.alert);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        EXPECT_TRUE(ALERT_IsActive(c.alert)) << "released as the input before it opened";
        EXPECT_EQ(+variable.COMPRESSOR_E21_ALARM, 1);
        *c.cut_out = 1;
        scan(c.alert);
        EXPECT_FALSE(ALERT_IsActive(c.alert)) << "held once its own input closed";
    }
}

// E21's phase monitor fitted and two units running; each minute its phase is lost for its first
// ten seconds or kept, with the relays decided and the phase alert scanned every second.
class PhaseMonitorTest : public SupervisionTest {
protected:
    void SetUp() override
    {
        SupervisionTest::SetUp();
        ReadyToHeat(2);
        variable.COMPRESSORS_CONNECTED_COUNT = 1;  // no staggering
        variable.COMPRESSOR_E21_B1_ACKNOWLEDGED = 1;
        variable.COMPRESSOR_E21_B1 = variable.COMPRESSOR_E22_B1 = 1;
        DATETIME_AddTickHandler(SENSORS_BreaksTick);
        COMPRESSOR_FIXED_UpdateOutputs();
    }

    // Whether E22 ran through the minute.
    static bool Minute(bool phase_lost)
    {
        bool other_ran = true;
        for (uint32_t second = 0; second < 60; ++second) {
            variable.COMPRESSOR_E21_B1 = phase_lost && second < 10 ? 0 : 1;
            AdvanceSeconds(1);
            COMPRESSOR_FIXED_UpdateOutputs();
            ALERT_info[aID_PHASE_ERROR_E21].Timer = 0;
            ALERT_scan_index = aID_PHASE_ERROR_E21;
            ALERT_Run();
            other_ran = other_ran && Relay(1) == 1;
        }
        return other_ran;
    }

    static bool Held() { return Relay(0) == 0 && ALERT_IsActive(aID_PHASE_ERROR_E21); }
};

// The third phase error within an hour holds E21 stopped with its alert, whatever the monitor reads
// and under a utility block too, and its falls no longer stop E22; once the alert is acknowledged and
// the monitor has read whole for an hour, E21 runs again.
TEST_F(PhaseMonitorTest, TheThirdTripWithinAnHourHoldsTheUnitUntilAcknowledgedAndWholeForAnHour)
{
    for (int trip = 0; trip < 2; ++trip) {
        EXPECT_FALSE(Minute(true)) << "a fall stops every compressor";
        EXPECT_EQ(Relay(0), 1) << "held after " << trip + 1 << " trips";
    }
    Minute(true);
    EXPECT_TRUE(Held());
    variable.EVU_1_ACTIVE = 1;
    Minute(false);
    variable.EVU_1_ACTIVE = 0;
    EXPECT_TRUE(Held()) << "the alert fell under a utility block";
    ALERT_Acknowledge(aID_PHASE_ERROR_E21);
    for (int trip = 0; trip < 30; ++trip) {
        EXPECT_TRUE(Minute(true)) << "a held monitor's fall stopped E22";
    }
    EXPECT_TRUE(Held()) << "let go while the phase still came and went";
    for (int whole = 0; whole < 59; ++whole) {
        Minute(false);
    }
    EXPECT_TRUE(Held()) << "let go before the hour";
    Minute(false);
    EXPECT_EQ(Relay(0), 1);
    EXPECT_FALSE(ALERT_IsActive(aID_PHASE_ERROR_E21));
}

// Trips half an hour apart never make three within an hour and hold nothing; a start-up made again
// lets go of a hold but keeps the trips counted, so that the next trip holds the unit again.
TEST_F(PhaseMonitorTest, TripsHalfAnHourApartHoldNothingAndAStartUpMadeAgainKeepsTheCount)
{
    for (int trip = 0; trip < 4; ++trip) {
        Minute(true);
        for (int whole = 0; whole < 30; ++whole) {
            Minute(false);
        }
        EXPECT_EQ(Relay(0), 1) << "held after trip " << trip + 1;
    }
    Minute(true);
    EXPECT_EQ(Relay(0), 1) << "held by a trip with one more within the hour";
    Minute(true);
    ASSERT_TRUE(Held());
    COMPRESSOR_FIXED_task_LW.exit();
    COMPRESSOR_FIXED_task_LW.init();
    ReadyToHeat(2);
    variable.COMPRESSORS_CONNECTED_COUNT = 1;
    Minute(false);
    EXPECT_EQ(Relay(0), 1) << "the hold outlasted the start-up";
    Minute(true);
    EXPECT_TRUE(Held()) << "the trips counted were forgotten";
}

// An air/water E21 asked to heat with its condenser colder than its limit, permitted to start
// again at once; the alert's delay is skipped and the relays decided and the alert scanned every
// second. The set-up runs it into its first low-condenser alarm.
class CondenserTest : public CompressorTest {
protected:
    void SetUp() override
    {
        CompressorTest::SetUp();
        Configure(CONFIGURATION_AW_ELECTRIC);
        COMPRESSOR_FIXED_task_AW.init();
        ReadyToHeat(1);
        SetCondenser(variable.COMPRESSOR_T10_LAG_KOND_TEMP - 40);
        variable.SENSORS_E21_T10_STATUS = 1;
        DATETIME_AddTickHandler(SENSORS_BreaksTick);
        Seconds(2);
    }

    void TearDown() override
    {
        COMPRESSOR_FIXED_task_AW.exit();
        CompressorTest::TearDown();
    }

    static void SetCondenser(int32_t temp)
    {
        VARIABLE_Set(ID_SENSORS_E21_T10_TEMP, temp);
        VARIABLE_Set(ID_SENSORS_E21_T10_DISPLAY_TEMP, temp);
    }

    static void Seconds(uint32_t seconds)
    {
        for (uint32_t second = 0; second < seconds; ++second) {
            AdvanceSeconds(1);
            COMPRESSOR_FIXED_UpdateAlarmFlags();
            COMPRESSOR_FIXED_UpdateOutputs();
            ALERT_info[aID_LOW_CONDENSER_E21].Timer = 0;
            ALERT_scan_index = aID_LOW_CONDENSER_E21;
            ALERT_Run();
        }
    }

    // Whether E21 starts again (into its next alarm while the condenser stays cold) in the seconds
    // after the user acknowledges its alarm `wait` seconds after the last.
    static bool StartsWhenAcknowledgedAfter(uint32_t wait)
    {
        Seconds(wait);
        ALERT_Acknowledge(aID_LOW_CONDENSER_E21);
        bool started = false;
        for (int second = 0; second < 4; ++second) {
            Seconds(1);
            started = started || Relay(0) == 1;
        }
        return started;
    }
};

// Each acknowledged alarm lets E21 start again into the same cold; the third within an hour holds
// it stopped with its alert raised, whatever the user acknowledges, until the last alarm is an hour
// old and the alert acknowledged.
TEST_F(CondenserTest, TheThirdAlarmWithinAnHourHoldsTheUnitUntilAcknowledgedAnHourLater)
{
    ASSERT_TRUE(ALERT_IsActive(aID_LOW_CONDENSER_E21));
    for (int alarm = 1; alarm <= 2; ++alarm) {
        EXPECT_TRUE(StartsWhenAcknowledgedAfter(600)) << "held after " << alarm << " alarms";
    }
    EXPECT_FALSE(StartsWhenAcknowledgedAfter(600));
    SetCondenser(variable.COMPRESSOR_T10_LAG_KOND_TEMP + 100);  // warmed by additional heat meanwhile
    EXPECT_FALSE(StartsWhenAcknowledgedAfter(2980)) << "let go before the hour";
    EXPECT_TRUE(StartsWhenAcknowledgedAfter(20));
    Seconds(60);
    EXPECT_EQ(Relay(0), 1);
    EXPECT_FALSE(ALERT_IsActive(aID_LOW_CONDENSER_E21));
}

// Alarms half an hour apart never make three within an hour; a start-up made again lets go of a
// hold but keeps the alarms counted.
TEST_F(CondenserTest, AlarmsHalfAnHourApartHoldNothingAndAStartUpMadeAgainKeepsTheCount)
{
    for (int alarm = 1; alarm <= 4; ++alarm) {
        EXPECT_TRUE(StartsWhenAcknowledgedAfter(1800)) << "held after alarm " << alarm;
    }
    EXPECT_TRUE(StartsWhenAcknowledgedAfter(1));
    ASSERT_FALSE(StartsWhenAcknowledgedAfter(1));
    COMPRESSOR_FIXED_task_AW.exit();
    COMPRESSOR_FIXED_task_AW.init();
    ReadyToHeat(1);
    Seconds(1);
    EXPECT_EQ(Relay(0), 1) << "the hold outlasted the start-up";
    EXPECT_FALSE(StartsWhenAcknowledgedAfter(1)) << "the alarms counted were forgotten";
}

// The brine warnings of E21.T10: each drop below the limit is a warning, until the log holds as
// many warnings of the sensor within three hours as allowed since its last alarm.
class BrineTest : public SupervisionTest {
protected:
    void SetUp() override
    {
        SupervisionTest::SetUp();
        variable.COMPRESSOR_T10_LOW_MAX_WARNINGS = 2;
        variable.COMPRESSOR_E21_T10_LOW_TEMP = -100;
    }

    // One drop below the limit and back, the alerts' delays skipped; whether the drop warned.
    static bool Drop()
    {
        variable.SENSORS_E21_T10_TEMP = -101;
        ALERT_info[aID_LOW_COLLECTOR_IN_E21_WARNING].Timer = 0;
        ALERT_info[aID_LOW_COLLECTOR_IN_E21_ALARM].Timer = 0;
        COMPRESSOR_CheckGT10Low();
        const bool warned = ALERT_IsActive(aID_LOW_COLLECTOR_IN_E21_WARNING);
        variable.SENSORS_E21_T10_TEMP = 0;
        COMPRESSOR_CheckGT10Low();
        return warned;
    }

    static bool Alarm() { return ALERT_IsActive(aID_LOW_COLLECTOR_IN_E21_ALARM); }

    // A warning of the sensor logged `age` seconds before the clock.
    static void LogWarningAged(uint32_t age)
    {
        Date date;
        TimeOfDay time;
        DATETIME_GetDate(&date);
        DATETIME_GetTime(&time);
        const uint32_t now = DATETIME_CountSeconds(date, time);
        SetClockSeconds(now - age);
        SYSTEM_UpdateDateVariables();
        SetClockSeconds(now);
        ALERT_info[aID_LOW_COLLECTOR_IN_E21_WARNING].Timer = 0;
        ALERT_Set(aID_LOW_COLLECTOR_IN_E21_WARNING);
        ALERT_Clear(aID_LOW_COLLECTOR_IN_E21_WARNING);
        SYSTEM_UpdateDateVariables();
    }

private:
    static void SetClockSeconds(uint32_t seconds)
    {
        Date date{0, 1, 1, 1};
        date = DATETIME_AddDays(date, static_cast<int16_t>(seconds / 86400));
        const uint32_t of_day = seconds % 86400;
        SetClock(date, {static_cast<uint8_t>(of_day / 3600), static_cast<uint8_t>(of_day / 60 % 60),
                           static_cast<uint8_t>(of_day % 60)});
    }
};

TEST_F(BrineTest, TheThirdDropWithinThreeHoursIsAnAlarmAndTheAlarmEndsTheCount)
{
    EXPECT_TRUE(Drop());
    EXPECT_TRUE(Drop());
    EXPECT_FALSE(Drop());
    EXPECT_TRUE(Alarm()) << "the alarm holds until acknowledged";
    ALERT_Acknowledge(aID_LOW_COLLECTOR_IN_E21_ALARM);
    COMPRESSOR_CheckGT10Low();
    EXPECT_FALSE(Alarm());
    EXPECT_TRUE(Drop());
}

TEST_F(BrineTest, WarningsOlderThanThreeHoursDoNotCount)
{
    LogWarningAged(3 * 3600);
    LogWarningAged(3 * 3600 + 1);
    EXPECT_TRUE(Drop());
    EXPECT_TRUE(Drop());
    EXPECT_FALSE(Drop());
}

TEST_F(BrineTest, AgesAreFullSecondCountsNotSixteenBits)
{
    LogWarningAged(65536 + 100);
    LogWarningAged(65536 + 200);
    EXPECT_TRUE(Drop());
    EXPECT_TRUE(Drop()) << "warnings 18 hours old counted as 100 s old";
}

TEST_F(BrineTest, ABrokenSensorIsNotLowAndAnUnconnectedUnitHasNoBrineAlerts)
{
    variable.SENSORS_E21_T10_STATUS = 0;
    variable.SENSORS_E21_T10_TEMP = -200;
    COMPRESSOR_CheckGT10Low();
    EXPECT_EQ(+COMPRESSOR_gt10_low[0], 0);
    EXPECT_FALSE(ALERT_IsActive(aID_LOW_COLLECTOR_IN_E21_WARNING));

    variable.SENSORS_E21_T10_STATUS = 1;
    ALERT_info[aID_LOW_COLLECTOR_IN_E21_WARNING].Timer = 0;
    COMPRESSOR_CheckGT10Low();
    ASSERT_TRUE(ALERT_IsActive(aID_LOW_COLLECTOR_IN_E21_WARNING));
    variable.IOB37702_CONNECTED_BITMASK = 0;
    COMPRESSOR_CheckGT10Low();
    EXPECT_FALSE(ALERT_IsActive(aID_LOW_COLLECTOR_IN_E21_WARNING));
}

// Each unit's high flow temperature warnings of the last day, counted when its alert rises.
class TooManyTest : public SupervisionTest {
protected:
    void SetUp() override
    {
        SupervisionTest::SetUp();
        variable.IOB37702_CONNECTED_BITMASK = 0x03;
        variable.COMPRESSOR_T8_HIGH_MAX_WARNINGS = 2;
    }

    static void RaiseHighFlow(AlertID alert)
    {
        ALERT_info[alert].Timer = 0;
        ALERT_Set(alert);
    }

    // The count, the too-many alerts' delays skipped.
    static void Check()
    {
        ALERT_info[aID_TOO_MANY_GT8_HIGH_WARNINGS].Timer = 0;
        ALERT_info[aID_TOO_MANY_HIGH_T8_E22].Timer = 0;
        COMPRESSOR_FIXED_CheckTooManyGT8Warnings();
    }
};

TEST_F(TooManyTest, EachUnitCountsOnlyItsOwnWarnings)
{
    RaiseHighFlow(aID_HIGH_FLOW_E22_T8);
    Check();
    RaiseHighFlow(aID_HIGH_T8_ERROR);
    ALERT_Clear(aID_HIGH_T8_ERROR);
    RaiseHighFlow(aID_HIGH_T8_ERROR);
    Check();
    EXPECT_TRUE(ALERT_IsActive(aID_TOO_MANY_GT8_HIGH_WARNINGS));
    EXPECT_FALSE(ALERT_IsActive(aID_TOO_MANY_HIGH_T8_E22)) << "E22 has one warning; E21's count is not its own";
}

TEST_F(TooManyTest, TheAlarmLastsAsLongAsTheHighFlowAlert)
{
    RaiseHighFlow(aID_HIGH_T8_ERROR);
    ALERT_Clear(aID_HIGH_T8_ERROR);
    RaiseHighFlow(aID_HIGH_T8_ERROR);
    Check();
    Check();
    EXPECT_TRUE(ALERT_IsActive(aID_TOO_MANY_GT8_HIGH_WARNINGS));
    ALERT_Clear(aID_HIGH_T8_ERROR);
    Check();
    EXPECT_FALSE(ALERT_IsActive(aID_TOO_MANY_GT8_HIGH_WARNINGS));
}

TEST_F(SupervisionTest, TheFixedTemperatureUnitsStopWhileTheWorkingAreaStopsHotWater)
{
    Configure(CONFIGURATION_LW_FIXED_TEMP);
    ALERT_Register(aID_HOT_WATER_STOP_WORKING_AREA, 769, ALERT_CATEGORY_Z, nullptr);
    ALERT_Set(aID_HOT_WATER_STOP_WORKING_AREA);
    COMPRESSOR_FIXED_task_LWFixedTemp.run();
    EXPECT_EQ(+variable.COMPRESSOR_E21_ALARM, 1);
    COMPRESSOR_FIXED_task_LW.run();
    EXPECT_EQ(+variable.COMPRESSOR_E21_ALARM, 0);
}

TEST_F(SupervisionTest, TheCollectorsLowPressureStopsEveryConnectedUnit)
{
    variable.IOB37702_CONNECTED_BITMASK = 0x03;
    variable.CIRCULATION_G3_LOW_PRESSURE_HEAT_CARRIER_ACTIVE = 1;
    ALERT_info[aID_LOW_PRESSURE_COLLECTOR].Timer = 0;
    ALERT_scan_index = aID_LOW_PRESSURE_COLLECTOR;
    ALERT_Run();
    COMPRESSOR_FIXED_UpdateAlarmFlags();
    EXPECT_EQ(+variable.COMPRESSOR_E21_ALARM, 1);
    EXPECT_EQ(+variable.COMPRESSOR_E22_ALARM, 1);
    EXPECT_EQ(+variable.COMPRESSOR_E23_ALARM, 0);
}

}  // namespace
