// The single-unit state machine beyond its check suites: the transitions that chain within one
// turn, what a running compressor and an alarm change, screed drying, the additional heat's operating
// modes and the timed alternation between hot water and heating.
#include <gtest/gtest.h>

#include <cstdint>

#include "control/additional_heat_modulated.h"
#include "control/controller_state.h"
#include "control/controller_state_modulated.h"
#include "core/timer.h"
#include "plant_fixture.h"

namespace {

// Drives the state machine for a single modulated unit one turn at a time and checks the
// controller state, the compressor mode and the timers it leaves. A test writes requests, alarms
// or a starting state into the shared `variable`, calls Turn and reads the result back through
// State and Mode. SetUp must choose the configuration and the heating season before it initialises
// the task. What one turn leaves behind is the starting point of the next, so the order of the
// steps inside a test matters.
class ControllerStateModulatedTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        Configure(0);
        variable.HEATING_SEASON_ACTIVE = 1;
        Init({&CONTROLLERSTATE_MODULATED_task});
    }

    static void Turn() { Run({&CONTROLLERSTATE_MODULATED_task}); }
    static int State() { return variable.CONTROLLER_STATE; }
    static int Mode() { return variable.COMPRESSOR_E21_STATE; }
};

TEST_F(ControllerStateModulatedTest, HeatingStartsInOneTurnWithTheRequestBlock)
{
    variable.HEATING_E21_REQUEST = 1;
    Turn();
    EXPECT_EQ(State(), DT_RAD);
    EXPECT_EQ(Mode(), COMPRESSOR_STATE_HEATING);
    EXPECT_TRUE(TIMER_IsRunning(TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK));
    // The block starts when heating begins, not on every turn.
    TIMER_Stop(TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK);
    // The heating request still stands, so this turn stays in heating. A block started on every
    // turn would postpone its own end for as long as heating runs.
    Turn();
    EXPECT_FALSE(TIMER_IsRunning(TIMER_HEATING_REQUEST_DEACTIVATION_BLOCK));
}

// The state follows the requests even when the compressor may not run; only the mode is held at
// off. The alarm is tested on heating, the running restart timer on hot water.
TEST_F(ControllerStateModulatedTest, AnAlarmOrTheRestartTimeKeepsTheStateWithTheCompressorOff)
{
    variable.HEATING_E21_REQUEST = 1;
    variable.COMPRESSOR_E21_ALARM = 1;
    Turn();
    EXPECT_EQ(State(), DT_RAD);
    EXPECT_EQ(Mode(), COMPRESSOR_STATE_OFF);
    variable.COMPRESSOR_E21_ALARM = 0;
    variable.HEATING_E21_REQUEST = 0;
    variable.DHW_E21_REQUEST = 1;
    TIMER_SetInterval(TIMER_COMPRESSOR_E21_START, 60);
    TIMER_Start(TIMER_COMPRESSOR_E21_START);
    Turn();
    EXPECT_EQ(State(), DT_VV);
    EXPECT_EQ(Mode(), COMPRESSOR_STATE_OFF);
}

// The active heating season from SetUp makes the chain go on from idle summer to idle winter
// instead of resting in summer.
TEST_F(ControllerStateModulatedTest, HotWaterEndsInIdleWinterWithinTheTurn)
{
    variable.DHW_E21_REQUEST = 1;
    Turn();
    EXPECT_EQ(State(), DT_VV);
    EXPECT_EQ(Mode(), COMPRESSOR_STATE_HOT_WATER);
    variable.DHW_E21_REQUEST = 0;
    Turn();  // hot water -> idle summer -> idle winter
    EXPECT_EQ(State(), DT_VILA_VINTER);
    EXPECT_EQ(Mode(), COMPRESSOR_STATE_OFF);
}

// The diverting valve stands at heating for screed drying: a charge would heat the new floor.
TEST_F(ControllerStateModulatedTest, ScreedDryingHeatsWithEveryHotWaterRequestStanding)
{
    variable.SCREED_DRYING_ACTIVATED = 1;
    variable.DHW_E21_REQUEST = 1;
    variable.XDHW_REQUEST = 1;
    variable.HEATING_E21_REQUEST = 1;
    // The state is written directly, so heating has to win from idle, from heating itself and from
    // both hot-water states. The unary plus makes the message print the state as a number instead
    // of a character.
    for (const uint8_t state : {DT_VILA_VINTER, DT_RAD, DT_VV, DT_VV_TIMED}) {
        variable.CONTROLLER_STATE = state;
        Turn();
        EXPECT_EQ(State(), DT_RAD) << "from state " << +state;
        EXPECT_EQ(Mode(), COMPRESSOR_STATE_HEATING) << "from state " << +state;
    }
    // All three requests still stand. The extra hot water makes the result DT_VV, where heating
    // and ordinary hot water together would alternate through DT_VV_TIMED.
    variable.SCREED_DRYING_ACTIVATED = 0;
    Turn();
    EXPECT_EQ(State(), DT_VV) << "the program over, the extra hot water is made";
}

TEST_F(ControllerStateModulatedTest, ExerciseWaitsForTheCompressorToStandStill)
{
    // At a frequency of 30 the request stays pending and the state remains idle; it is taken up on
    // the first turn that reads 0.
    variable.EXERCISE_REQUEST = 1;
    variable.COMPRESSOR_REAL_FREQUENCY = 30;
    Turn();
    EXPECT_EQ(State(), DT_VILA_VINTER);
    variable.COMPRESSOR_REAL_FREQUENCY = 0;
    Turn();
    EXPECT_EQ(State(), DT_EXERCISE);
    variable.EXERCISE_REQUEST = 0;
    Turn();
    EXPECT_EQ(State(), DT_VILA_VINTER);
}

TEST_F(ControllerStateModulatedTest, ManualOperationOverridesHotWaterAndAStrayValueGoesIdle)
{
    variable.DHW_E21_REQUEST = 1;
    Turn();
    variable.MAN_OP = 1;
    Turn();
    EXPECT_EQ(State(), DT_HANDKORNING);
    // With both requests withdrawn, idle is the only place left for the stray state to go.
    variable.MAN_OP = 0;
    variable.DHW_E21_REQUEST = 0;
    variable.CONTROLLER_STATE = DT_FREEZEGUARD;  // no state of this machine
    Turn();
    EXPECT_EQ(State(), DT_VILA_VINTER);
}

// The additional heat's mode follows the state: ramp while extra hot water is made, off once the
// compressor heats, and PID when ADDITIONAL_ONLY leaves the heating to it. The running
// TIMER_DHW_TO_HEATING shows that the turn left hot water for heating and did not start from idle.
TEST_F(ControllerStateModulatedTest, AdditionalHeatRampsForExtraHotWaterAndRegulatesAloneForHeating)
{
    variable.XDHW_REQUEST = 1;
    Turn();
    EXPECT_EQ(State(), DT_VV);
    EXPECT_EQ(+variable.TILLSKOTT_DRIFTTILLSTAND, ADDITIONAL_HEAT_MODULATED_MODE_RAMP);
    variable.XDHW_REQUEST = 0;
    variable.HEATING_E21_REQUEST = 1;
    Turn();
    EXPECT_EQ(State(), DT_RAD);  // via the timed hot water, left at once without demand
    EXPECT_EQ(+variable.TILLSKOTT_DRIFTTILLSTAND, ADDITIONAL_HEAT_MODULATED_MODE_OFF);
    EXPECT_TRUE(TIMER_IsRunning(TIMER_DHW_TO_HEATING));
    variable.ADDITIONAL_ONLY = 1;
    Turn();
    EXPECT_EQ(+variable.TILLSKOTT_DRIFTTILLSTAND, ADDITIONAL_HEAT_MODULATED_MODE_PID);
}

TEST_F(ControllerStateModulatedTest, BothRequestsAlternateOnTheirTimers)
{
    // Heating has to be running before hot water is asked for, so that the second turn meets the
    // new request in DT_RAD.
    variable.HEATING_E21_REQUEST = 1;
    Turn();
    variable.DHW_E21_REQUEST = 1;
    Turn();
    EXPECT_EQ(State(), DT_VV_TIMED);
    EXPECT_TRUE(TIMER_IsRunning(TIMER_DHW_MAX));

    // Marking the timer done ends the phase without waiting out its interval. Both requests still
    // stand, so the machine changes phase instead of going idle.
    TIMER_SetDone(TIMER_DHW_MAX);
    Turn();
    EXPECT_EQ(State(), DT_RAD_TIMED);
    EXPECT_EQ(Mode(), COMPRESSOR_STATE_HEATING);
    EXPECT_TRUE(TIMER_IsRunning(TIMER_DHW_TO_HEATING));
    EXPECT_TRUE(TIMER_IsRunning(TIMER_HEATING_MAX));

    TIMER_SetDone(TIMER_HEATING_MAX);
    Turn();
    EXPECT_EQ(State(), DT_VV_TIMED);
    EXPECT_EQ(Mode(), COMPRESSOR_STATE_HOT_WATER);

    // Without any request the timed phase ends before its timer does, and both phase timers must
    // be stopped on the way to idle.
    variable.HEATING_E21_REQUEST = 0;
    variable.DHW_E21_REQUEST = 0;
    Turn();
    EXPECT_EQ(State(), DT_VILA_VINTER);
    EXPECT_FALSE(TIMER_IsRunning(TIMER_DHW_MAX));
    EXPECT_FALSE(TIMER_IsRunning(TIMER_HEATING_MAX));
}

}  // namespace
