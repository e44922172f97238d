// The controller-state checks: the freeze guard and manual operation forcing their states, the
// changes between idle, heating, hot water and extra hot water with one compressor (and the
// compressor output that follows), the additional heat's hot-water state, and two units sharing
// hot water and heating. The checks call the state machine directly or through its record.
#include <cstdint>
#include <string>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/compressor.h"
#include "control/compressor_fixed.h"
#include "control/controller_state.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/timer.h"

namespace {

// The variables the conditions name, as the controller's sources name them.
uint8_t& CONTROLLER_STATE = variable.CONTROLLER_STATE;
// References, not copies: a write through these names changes the shared variable record itself,
// and a check through them reads what the last pass left there.
uint8_t& TILLSKOTT_DRIFTTILLSTAND = variable.TILLSKOTT_DRIFTTILLSTAND;
uint8_t& COMPRESSOR_E21_E1 = variable.COMPRESSOR_E21_E1;

// One slot, filled by the set-up and read by the tear-down. Set-ups must not nest: a second one
// before the tear-down would save the 1 written by the first, and the value found at the start
// would be lost.
uint8_t Test_ControllerState_savedConfiguration = 0;

// The requests and flags the set-up and the tear-down clear, in their order.
uint8_t* const kClearedRequests[] = {&variable.HEATING_E21_REQUEST, &variable.HEATING_E22_REQUEST,
    &variable.HEATING_E23_REQUEST, &variable.HEATING_E24_REQUEST, &variable.POOL_E21_REQUEST,
    &variable.POOL_E22_REQUEST, &variable.POOL_E23_REQUEST, &variable.POOL_E24_REQUEST, &variable.DHW_E21_REQUEST,
    &variable.DHW_E22_REQUEST, &variable.DHW_E23_REQUEST, &variable.DHW_E24_REQUEST, &variable.EXERCISE_REQUEST,
    &variable.XDHW_E21_COMPRESSOR_REQUEST, &variable.XDHW_E22_COMPRESSOR_REQUEST,
    &variable.XDHW_E23_COMPRESSOR_REQUEST, &variable.XDHW_E24_COMPRESSOR_REQUEST, &variable.XDHW_REQUEST,
    &variable.ALARM_MODE_REQUEST, &variable.FREEZEGUARD, &variable.SCREED_DRYING_ACTIVATED, &variable.MAN_OP};

// Works through the pointer table, so a new request or flag is covered by adding its address
// there. The compressor counts, the connection bitmask and CONTROLLER_STATE are not in the table,
// and a check that changes them has to deal with them itself.
void ClearRequests()
{
    for (uint8_t* request : kClearedRequests) {
        *request = 0;
    }
}

// Brings the controller to a start with no request pending, heating season on and additional heat
// off. Checks that need another CONFIGURATION or connected units must write them after this call
// or restore them on their own, because only CONFIGURATION is saved here.
void Test_ControllerState_SetUp()
{
    // Must come before the next line, which overwrites the value being saved.
    Test_ControllerState_savedConfiguration = variable.CONFIGURATION;
    variable.CONFIGURATION = 1;
    CONTROLLERSTATE_Init();
    ClearRequests();
    variable.SENSORS_E41_T3_TEMP = 550;
    variable.HEATING_SEASON_ACTIVE = 1;
    variable.ADDITIONAL_ALLOW = 0;
    variable.ADDITIONAL_ONLY = 0;
    // With 1, a hot-water request on one compressor is expected to take heating to DT_VV; with 0
    // the expected state is 5, DT_VV_TIMED. ControllerStateSwitchFromHeatingToDHWTest runs through
    // both.
    variable.DHW_BLOCK_SWITCH_TO_HEATING = 1;
}

// Apart from CONFIGURATION, the values are set to 0 rather than to what they were before the
// set-up. The controller is shut down first, while the check's own CONFIGURATION is still in
// force.
void Test_ControllerState_TearDown()
{
    CONTROLLERSTATE_Exit();
    ClearRequests();
    variable.HEATING_SEASON_ACTIVE = 0;
    variable.ADDITIONAL_ALLOW = 0;
    variable.ADDITIONAL_ONLY = 0;
    variable.CONFIGURATION = Test_ControllerState_savedConfiguration;
}

// One pass through the task record, as the scheduler makes it.
void Pass() { CONTROLLERSTATE_task.run(); }

// The state's name as the conditions write it.
std::wstring StateCondition(uint8_t state)
{
    // Indexed by the state's number, so the order must follow the DT_ constants, with empty
    // strings holding places 8 and 11. State 4, for example, gives "CONTROLLER_STATE == DT_VV".
    // The argument must lie in 0 to 12; CheckState passes the expected state here, never the one
    // the controller reached, so an unexpected result cannot index past the end.
    static const wchar_t* const kNames[] = {L"DT_VILA_VINTER", L"DT_VILA_SOMMAR", L"DT_RAD", L"DT_RAD_TIMED",
        L"DT_VV", L"DT_VV_TIMED", L"DT_HANDKORNING", L"DT_EXERCISE", L"", L"DT_FREEZEGUARD", L"DT_VV_RAD", L"",
        L"DT_POOL"};
    return std::wstring(L"CONTROLLER_STATE == ") + kNames[state];
}

class ControllerStateCheck : public Test {
public:
    using Test::Test;

protected:
    // The caller hands in the line, so that a failure points at the step or table row that
    // expected the state and not at this helper.
    void CheckState(TestResult& result, uint8_t state, int32_t line)
    {
        CheckCondition(StateCondition(state), CONTROLLER_STATE == state, result, __FILE__, line);
    }
};

// ---- Forced states.

// From every starting value up to `last`, one pass forces `forced`.
class ForcedStateCheck : public Test {
public:
    using Test::Test;

protected:
    // The range includes `last`: 12 gives 13 starting values, 15 gives 16 and so also covers 13 to
    // 15, which have no name in StateCondition. `last` must stay below 255, or the 8-bit counter
    // would wrap to 0 and the loop would not end.
    void CheckForcedFromEvery(TestResult& result, uint8_t last, uint8_t forced)
    {
        for (uint8_t state = 0; state <= last; ++state) {
            // Written anew on each turn because the previous pass left the forced state behind;
            // without it only the first turn would test a change of state.
            CONTROLLER_STATE = state;
            Pass();
            CHECK_EQUAL(CONTROLLER_STATE, forced);
        }
    }
};

// Holds the freeze guard on over all starting states up to 12 and expects 9, DT_FREEZEGUARD, each
// time. Execute does not call the set-up, so it clears its own flag at the end.
class ControllerStateFreezeGuardTest : public ForcedStateCheck {
public:
    ControllerStateFreezeGuardTest() : ForcedStateCheck("FreezeGuardTest") {}
    void Execute(TestResult& result) override
    {
        variable.FREEZEGUARD = 1;
        CheckForcedFromEvery(result, 12, 9);
        variable.FREEZEGUARD = 0;
    }
};

// Runs in three stages: manual operation forces 6, DT_HANDKORNING; releasing it lets one pass fall
// back to idle; then the freeze guard alone forces 9 over the same range of starting states.
class ControllerStateManualOperationTest : public ForcedStateCheck {
public:
    ControllerStateManualOperationTest() : ForcedStateCheck("ManualOperationTest") {}
    void Execute(TestResult& result) override
    {
        variable.MAN_OP = 1;
        CheckForcedFromEvery(result, 15, 6);
        variable.MAN_OP = 0;
        // The pass below starts from 6, left by the last forced pass, and is expected to reach 0,
        // DT_VILA_VINTER. That holds only with no heating or hot-water request pending, and this
        // check clears none itself.
        variable.HEATING_SEASON_ACTIVE = 1;
        Pass();
        CHECK_EQUAL(CONTROLLER_STATE, 0);
        variable.FREEZEGUARD = 1;
        CheckForcedFromEvery(result, 15, 9);
        variable.FREEZEGUARD = 0;
        variable.MAN_OP = 0;
    }
};

// ---- Heating and hot water.

// Two compressors in hot water and heating at once through the end of extra hot water; the
// check compares nothing.
class ControllerStateSwitch_to_RAD_After_XDHWTest : public Test {
public:
    ControllerStateSwitch_to_RAD_After_XDHWTest() : Test("Switch_to_RAD_After_XDHWTest") {}
    void Execute(TestResult&) override
    {
        Test_ControllerState_SetUp();
        // Has to follow the set-up, which writes 1; the tear-down later puts back the value saved
        // before either write.
        variable.CONFIGURATION = 8;
        // Two bits for two units, in step with the count of 2 on the next line.
        variable.IOB37702_CONNECTED_BITMASK = 3;
        variable.COMPRESSORS_CONNECTED_COUNT = 2;
        variable.DHW_E21_USER_ENABLED = 1;
        variable.DHW_E22_USER_ENABLED = 1;
        variable.HEATING_E21_REQUEST = 1;
        variable.HEATING_E22_REQUEST = 1;
        variable.ADDITIONAL_ALLOW = 1;
        TIMER_SetDone(TIMER_ADDITIONAL_START);
        variable.XDHW_REQUEST = 1;
        variable.XDHW_E21_COMPRESSOR_REQUEST = 1;
        variable.COMPRESSOR_E21_E1 = 1;
        variable.COMPRESSOR_E22_E1 = 1;
        // Starts directly in DT_VV_RAD instead of reaching it through passes. Only XDHW_REQUEST is
        // dropped after the first pass; the E21 compressor request stays at 1 until the tear-down
        // clears it.
        CONTROLLER_STATE = 10;
        Pass();
        variable.XDHW_REQUEST = 0;
        Pass();
        COMPRESSOR_Update();
        Pass();
        // The tear-down does not touch the bitmask or the count, so the two simulated units are
        // removed here.
        variable.IOB37702_CONNECTED_BITMASK = 0;
        variable.COMPRESSORS_CONNECTED_COUNT = 0;
        Test_ControllerState_TearDown();
    }
};

// Goes from heating to hot water and back three times: with the switch to heating blocked, with it
// unblocked, and through extra hot water. Each leg starts from state 2, DT_RAD, where the previous
// one ended, so the legs depend on their order.
class ControllerStateSwitchFromHeatingToDHWTest : public ControllerStateCheck {
public:
    ControllerStateSwitchFromHeatingToDHWTest() : ControllerStateCheck("SwitchFromHeatingToDHWTest") {}
    void Execute(TestResult& result) override
    {
        variable.IOB37702_CONNECTED_BITMASK = 1;
        variable.HEATING_SEASON_ACTIVE = 1;
        variable.HEATING_E21_REQUEST = 1;
        CONTROLLER_STATE = 0;
        Pass();
        CHECK_EQUAL(CONTROLLER_STATE, 2);
        // A second pass with unchanged inputs shows that heating is held and not merely passed
        // through.
        Pass();
        CHECK_EQUAL(CONTROLLER_STATE, 2);

        variable.DHW_E21_REQUEST = 1;
        variable.DHW_BLOCK_SWITCH_TO_HEATING = 1;
        Pass();
        CheckHotWater(result, __LINE__);
        variable.DHW_E21_REQUEST = 0;
        Pass();
        CHECK_EQUAL(CONTROLLER_STATE, 2);

        variable.DHW_E21_REQUEST = 1;
        // The only input that differs from the leg before. The expected state becomes 5,
        // DT_VV_TIMED, whatever the compressor count, while the blocked leg expects DT_VV with one
        // compressor.
        variable.DHW_BLOCK_SWITCH_TO_HEATING = 0;
        Pass();
        CHECK_EQUAL(CONTROLLER_STATE, 5);
        variable.DHW_E21_REQUEST = 0;
        Pass();
        CHECK_EQUAL(CONTROLLER_STATE, 2);

        // The block flag is still 0 here, yet one compressor is expected in DT_VV: extra hot water
        // does not lead to the timed state that the ordinary request did.
        variable.XDHW_REQUEST = 1;
        variable.XDHW_E21_COMPRESSOR_REQUEST = 1;
        Pass();
        CheckHotWater(result, __LINE__);
        variable.XDHW_E21_COMPRESSOR_REQUEST = 0;
        variable.XDHW_REQUEST = 0;
        // Two passes before the comparison, so the state after the first one is left open; the
        // ordinary hot-water legs expect heating again after a single pass.
        Pass();
        Pass();
        CHECK_EQUAL(CONTROLLER_STATE, 2);
    }

private:
    // Hot water alone with one compressor, the timed alternation with more.
    void CheckHotWater(TestResult& result, int32_t line)
    {
        CheckState(result, variable.COMPRESSORS_CONNECTED_COUNT > 1 ? DT_VV_TIMED : DT_VV, line);
    }
};

// ---- Every change out of heating with one compressor, and back.

// What one step of the scenario writes; -1 leaves a variable as it is.
struct StepInputs {
    // Signed, so that -1 can stand beside the real values 0 and 1. The table names these fields in
    // designated initializers, which C++ requires in declaration order, so moving a field means
    // rewriting the rows that use it.
    int8_t heating = -1;
    int8_t dhw = -1;
    int8_t xdhw = -1;
    int8_t xdhw_compressor = -1;
    int8_t exercise = -1;
    int8_t freeze_guard = -1;
    int8_t screed_drying = -1;
    int8_t manual = -1;
    void (*also)() = nullptr;  // what the step writes beyond the requests, first
};

// A skipped variable keeps what an earlier step wrote. This is how the exercise request set
// together with heating is still 1 when the next row drops only heating and expects DT_EXERCISE.
void Write(uint8_t& target, int8_t value)
{
    if (value >= 0) {
        target = static_cast<uint8_t>(value);
    }
}

void WriteInputs(const StepInputs& inputs)
{
    // Run before the named fields so that they win over it: a row combining StartInHeating with
    // .heating = 0 would end with the heating request at 0.
    if (inputs.also != nullptr) {
        inputs.also();
    }
    Write(variable.SCREED_DRYING_ACTIVATED, inputs.screed_drying);
    Write(variable.MAN_OP, inputs.manual);
    Write(variable.FREEZEGUARD, inputs.freeze_guard);
    Write(variable.EXERCISE_REQUEST, inputs.exercise);
    Write(variable.HEATING_E21_REQUEST, inputs.heating);
    Write(variable.DHW_E21_REQUEST, inputs.dhw);
    Write(variable.XDHW_REQUEST, inputs.xdhw);
    Write(variable.XDHW_E21_COMPRESSOR_REQUEST, inputs.xdhw_compressor);
}

// Heating with compressor E21 allowed to start at once.
void StartInHeating()
{
    variable.IOB37702_CONNECTED_BITMASK = 1;
    // Places the state in heating directly, so the first table row tests that heating holds rather
    // than how it is entered.
    CONTROLLER_STATE = DT_RAD;
    variable.HEATING_E21_REQUEST = 1;
    variable.COMPRESSOR_E21_START = 1;
    // Both timers are marked as run out because the first row expects the compressor on after one
    // pass and one output decision, with no time passing in between.
    TIMER_SetDone(TIMER_COMPRESSOR_E21_START);
    TIMER_SetDone(TIMER_COMPRESSOR_E21_START_DELAY);
}

// Renews the start permission for the freeze guard row, which expects the output on at once.
// Unlike StartInHeating it leaves the state alone, since the change from heating to DT_FREEZEGUARD
// is what that row tests.
void PermitStart()
{
    variable.COMPRESSOR_E21_START = 1;
    TIMER_SetDone(TIMER_COMPRESSOR_E21_START_DELAY);
}

constexpr uint8_t kOnePass = 1;
constexpr uint8_t kTwoPasses = 2;
// A marker value, not a flag to combine: RunPasses compares it for equality, so 0x80 with 2 added
// would be taken as 130 plain passes.
constexpr uint8_t kWithOutputs = 0x80;  // one pass, then the compressor output decision
constexpr int8_t kOutputUnchecked = -1;

// One row of the scenario. The rows form a chain, each starting from the state and the requests
// left by the one before, so a row cannot be moved, removed or inserted without checking those
// after it. An empty input set repeats the pass to show that the state holds.
struct Step {
    StepInputs inputs;
    uint8_t passes;
    uint8_t state;                // expected with one compressor
    uint8_t state_several;        // expected with two or more
    int8_t compressor;            // COMPRESSOR_E21_E1 on (1) or off (0) after the step
    bool as_integer;              // the state compared as a number
    // Taken inside the row itself, so a failure names the row and not the loop that runs the
    // table.
    int32_t line;
};

// clang-format off
const Step kFromHeatingSteps[] = {
    // Heating on and off, with the compressor output.
    {{.also = StartInHeating}, kWithOutputs, DT_RAD, DT_RAD, 1, false, __LINE__},
    {{}, kWithOutputs, DT_RAD, DT_RAD, 1, false, __LINE__},
    {{.heating = 0}, kWithOutputs, DT_VILA_VINTER, DT_VILA_VINTER, kOutputUnchecked, false, __LINE__},
    {{}, kWithOutputs, DT_VILA_VINTER, DT_VILA_VINTER, 0, false, __LINE__},
    {{.heating = 1}, kOnePass, DT_RAD, DT_RAD, kOutputUnchecked, false, __LINE__},
    {{}, kOnePass, DT_RAD, DT_RAD, kOutputUnchecked, false, __LINE__},
    // Hot water and extra hot water.
    {{.heating = 0, .dhw = 1}, kTwoPasses, DT_VV, DT_VV, kOutputUnchecked, false, __LINE__},
    {{.heating = 1, .dhw = 0}, kTwoPasses, DT_RAD, DT_RAD, kOutputUnchecked, false, __LINE__},
    {{.heating = 0, .dhw = 0, .xdhw = 1, .xdhw_compressor = 1}, kTwoPasses, DT_VV, DT_VV, kOutputUnchecked, false,
        __LINE__},
    {{.heating = 1, .dhw = 0, .xdhw = 0, .xdhw_compressor = 0}, kTwoPasses, DT_RAD, DT_RAD, kOutputUnchecked, false,
        __LINE__},
    {{.heating = 0, .dhw = 0, .xdhw = 1, .xdhw_compressor = 0}, kTwoPasses, DT_VV, DT_VV, kOutputUnchecked, false,
        __LINE__},
    {{.heating = 1, .dhw = 0, .xdhw = 0, .xdhw_compressor = 0}, kTwoPasses, DT_RAD, DT_RAD, kOutputUnchecked, false,
        __LINE__},
    // Exercise run.
    {{.heating = 1, .exercise = 1}, kTwoPasses, DT_RAD, DT_RAD, kOutputUnchecked, false, __LINE__},
    {{.heating = 0}, kOnePass, DT_EXERCISE, DT_EXERCISE, kOutputUnchecked, false, __LINE__},
    {{.xdhw_compressor = 0, .exercise = 0}, kOnePass, DT_VILA_VINTER, DT_VILA_VINTER, kOutputUnchecked, false,
        __LINE__},
    {{.heating = 1}, kOnePass, DT_RAD, DT_RAD, kOutputUnchecked, false, __LINE__},
    // Freeze guard.
    {{.heating = 1, .freeze_guard = 1, .also = PermitStart}, kWithOutputs, DT_FREEZEGUARD, DT_FREEZEGUARD, 1, false,
        __LINE__},
    {{}, kWithOutputs, DT_FREEZEGUARD, DT_FREEZEGUARD, 1, false, __LINE__},
    {{.heating = 1, .freeze_guard = 0}, kWithOutputs, DT_RAD, DT_RAD, 1, false, __LINE__},
    {{}, kWithOutputs, DT_RAD, DT_RAD, 1, false, __LINE__},
    // Screed drying.
    {{.heating = 1, .screed_drying = 1}, kOnePass, DT_RAD, DT_RAD, kOutputUnchecked, false, __LINE__},
    {{}, kOnePass, DT_RAD, DT_RAD, kOutputUnchecked, false, __LINE__},
    {{.heating = 0, .screed_drying = 1}, kOnePass, DT_VILA_VINTER, DT_VILA_VINTER, kOutputUnchecked, false, __LINE__},
    {{}, kOnePass, DT_VILA_VINTER, DT_VILA_VINTER, kOutputUnchecked, false, __LINE__},
    {{.heating = 0, .dhw = 1, .screed_drying = 1}, kOnePass, DT_VILA_VINTER, DT_VILA_VINTER, kOutputUnchecked, false,
        __LINE__},
    {{}, kOnePass, DT_VILA_VINTER, DT_VILA_VINTER, kOutputUnchecked, false, __LINE__},
    {{.heating = 1, .dhw = 1, .screed_drying = 1}, kOnePass, DT_RAD, DT_RAD, kOutputUnchecked, false, __LINE__},
    {{}, kOnePass, DT_RAD, DT_RAD, kOutputUnchecked, false, __LINE__},
    // Manual operation.
    {{.heating = 1, .dhw = 1, .xdhw = 1, .screed_drying = 1, .manual = 1}, kOnePass, DT_HANDKORNING, DT_HANDKORNING,
        kOutputUnchecked, false, __LINE__},
    {{}, kOnePass, DT_HANDKORNING, DT_HANDKORNING, kOutputUnchecked, false, __LINE__},
    {{.heating = 1, .dhw = 0, .xdhw = 0, .screed_drying = 0, .manual = 0}, kOnePass, DT_RAD, DT_RAD, kOutputUnchecked,
        true, __LINE__},
    // Heating together with hot-water requests, by compressor count.
    {{.heating = 1, .dhw = 1, .xdhw = 1, .xdhw_compressor = 1}, kTwoPasses, DT_VV, DT_VV_TIMED, kOutputUnchecked,
        false, __LINE__},
    {{.heating = 1, .dhw = 0, .xdhw = 0, .xdhw_compressor = 0}, kTwoPasses, DT_RAD, DT_RAD, kOutputUnchecked, false,
        __LINE__},
    {{.heating = 1, .dhw = 0, .xdhw = 1, .xdhw_compressor = 1}, kTwoPasses, DT_VV, DT_VV_TIMED, kOutputUnchecked,
        false, __LINE__},
    {{.heating = 1, .dhw = 0, .xdhw = 0, .xdhw_compressor = 0}, kTwoPasses, DT_RAD, DT_RAD, kOutputUnchecked, false,
        __LINE__},
    {{.heating = 1, .dhw = 0, .xdhw = 0, .xdhw_compressor = 1}, kTwoPasses, DT_RAD, DT_VV_TIMED, kOutputUnchecked,
        false, __LINE__},
    {{.heating = 1, .dhw = 0, .xdhw = 0, .xdhw_compressor = 0}, kOnePass, DT_RAD, DT_RAD, kOutputUnchecked, false,
        __LINE__},
    {{}, kOnePass, DT_RAD, DT_RAD, kOutputUnchecked, false, __LINE__},
};
// clang-format on

class CONTROLLERSTATETest_From_RAD_to_X_SingleCompressorTest : public ControllerStateCheck {
public:
    CONTROLLERSTATETest_From_RAD_to_X_SingleCompressorTest()
        : ControllerStateCheck("Test_From_RAD_to_X_SingleCompressorTest")
    {
    }
    void Execute(TestResult& result) override
    {
        Test_ControllerState_SetUp();
        for (const Step& step : kFromHeatingSteps) {
            // Inputs first, then passes, then the comparison: the pass must see this row's
            // requests, and the expected state is the one after the last pass.
            WriteInputs(step.inputs);
            RunPasses(step.passes);
            CheckStep(result, step);
        }
        Test_ControllerState_TearDown();
    }

private:
    static void RunPasses(uint8_t passes)
    {
        if (passes == kWithOutputs) {
            // The state comes first because the output decision follows it; in the other order the
            // outputs would reflect the state of the previous step.
            CONTROLLERSTATE_Run();
            COMPRESSOR_FIXED_UpdateOutputs();
            return;
        }
        for (uint8_t pass = 0; pass < passes; ++pass) {
            CONTROLLERSTATE_Run();
        }
    }

    void CheckStep(TestResult& result, const Step& step)
    {
        // Compares numbers and ignores state_several, so a row using this must expect the same
        // state for any compressor count.
        if (step.as_integer) {
            CheckIntegersEqual(CONTROLLER_STATE, step.state, result, __FILE__, step.line);
        } else {
            // Read at each step, so the expectation follows the count in force at that moment; 0
            // counts as a single compressor. With heating and only the compressor's extra
            // hot-water request set, one compressor is expected in DT_RAD and two in DT_VV_TIMED.
            const bool several = variable.COMPRESSORS_CONNECTED_COUNT > 1;
            CheckState(result, several ? step.state_several : step.state, step.line);
        }
        // Any non-zero output counts as on. The row that drops heating leaves the output unchecked
        // and the row after it expects 0, so the compressor may take one more step to stop.
        if (step.compressor != kOutputUnchecked) {
            const bool on = step.compressor != 0;
            CheckCondition(on ? L"COMPRESSOR_E21_E1" : L"!COMPRESSOR_E21_E1", (COMPRESSOR_E21_E1 != 0) == on, result,
                           __FILE__, step.line);
        }
    }
};

// ---- Additional heat and two units.

class CONTROLLERSTATETest_Additional_Heating_SingleCompressorTest : public ControllerStateCheck {
public:
    CONTROLLERSTATETest_Additional_Heating_SingleCompressorTest()
        : ControllerStateCheck("Test_Additional_Heating_SingleCompressorTest")
    {
    }
    void Execute(TestResult& result) override
    {
        // Must precede the set-up, whose values would otherwise be exposed to the reset. The
        // CONFIGURATION saved and later written back is therefore the one the reset leaves.
        VARIABLE_FactoryReset(1);
        variable.IOB37702_1_LW_CONNECTED = 10;
        variable.COMPRESSORS_CONNECTED_COUNT = 1;
        Test_ControllerState_SetUp();
        variable.HEATING_E21_REQUEST = 1;
        CONTROLLERSTATE_Run();
        CHECK(CONTROLLER_STATE == DT_RAD);
        CHECK(TILLSKOTT_DRIFTTILLSTAND == DT_VK_VILA);
        CONTROLLERSTATE_Run();
        CHECK(CONTROLLER_STATE == DT_RAD);
        CHECK(TILLSKOTT_DRIFTTILLSTAND == DT_VK_VILA);

        // Only the general request is raised, with no compressor request, and additional heat is
        // allowed in the same step. Both state variables are expected to move to hot water in one
        // pass.
        variable.XDHW_REQUEST = 1;
        variable.ADDITIONAL_ALLOW = 1;
        CONTROLLERSTATE_Run();
        CHECK_EQUAL(CONTROLLER_STATE, 4);
        CHECK_EQUAL(TILLSKOTT_DRIFTTILLSTAND, 2);
        CONTROLLERSTATE_Run();
        // The first pass expects 4, DT_VV, for any count; only after the second do the
        // expectations part, with several compressors moving on to DT_VV_RAD.
        if (variable.COMPRESSORS_CONNECTED_COUNT <= 1) {
            CHECK(CONTROLLER_STATE == DT_VV);
        } else {
            CHECK(CONTROLLER_STATE == DT_VV_RAD);
        }
        CHECK(TILLSKOTT_DRIFTTILLSTAND == DT_VK_VARMVATTEN);

        // The check raised none of these four itself. Clearing them as well keeps the return to
        // DT_RAD from depending on what the passes left in them.
        variable.XDHW_E21_COMPRESSOR_REQUEST = 0;
        variable.XDHW_E22_COMPRESSOR_REQUEST = 0;
        variable.XDHW_E23_COMPRESSOR_REQUEST = 0;
        variable.XDHW_E24_COMPRESSOR_REQUEST = 0;
        variable.XDHW_REQUEST = 0;
        variable.ADDITIONAL_ALLOW = 0;
        CONTROLLERSTATE_Run();
        CHECK(CONTROLLER_STATE == DT_RAD);
        CHECK(TILLSKOTT_DRIFTTILLSTAND == DT_VK_VILA);
        CONTROLLERSTATE_Run();
        CHECK(CONTROLLER_STATE == DT_RAD);
        CHECK(TILLSKOTT_DRIFTTILLSTAND == DT_VK_VILA);
        Test_ControllerState_TearDown();
    }
};

class CONTROLLERSTATETest_CR1780Test : public Test {
public:
    CONTROLLERSTATETest_CR1780Test() : Test("Test_CR1780Test") {}
    void Execute(TestResult& result) override
    {
        Test_ControllerState_SetUp();
        variable.IOB37702_1_LW_RE_CONNECTED = 1;
        variable.IOB37702_2_LW_RE_CONNECTED = 1;
        COMPRESSOR_Update();
        variable.CONFIGURATION = 8;
        variable.HEATING_E21_REQUEST = 1;
        variable.HEATING_E22_REQUEST = 1;
        variable.DHW_E21_REQUEST = 1;
        variable.DHW_E22_REQUEST = 1;
        Pass();
        // Both units ask for both kinds of heat and hot water wins: mask 0x03 allows it on the two
        // units and none is left for heating. The state is DT_VV_RAD all the same, so the masks,
        // not the state, tell what each unit does.
        CHECK(CONTROLLER_STATE == DT_VV_RAD);
        CHECK(CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW == 0x03);
        CHECK(CONTROLLERSTATE_BITMASK_VP_HEATING_ALLOW == 0x00);

        // E22 now asks for heating only, so its bit, 0x02, moves to the heating mask while E21
        // keeps 0x01 for hot water.
        variable.DHW_E22_REQUEST = 0;
        Pass();
        CHECK(CONTROLLER_STATE == DT_VV_RAD);
        CHECK(CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW == 0x01);
        CHECK(CONTROLLERSTATE_BITMASK_VP_HEATING_ALLOW == 0x02);

        // E22 is left with no request at all and T3 is put 20 above its start temperature. It is
        // still expected to join E21 in hot water, which brings the masks back to 0x03 and 0x00.
        variable.HEATING_E22_REQUEST = 0;
        variable.SENSORS_E41_T3_STATUS = 1;
        variable.SENSORS_E41_T3_TEMP = static_cast<int16_t>(variable.DHW_E22_T3_START_TEMP + 20);
        Pass();
        CHECK(CONTROLLER_STATE == DT_VV_RAD);
        CHECK(CONTROLLERSTATE_BITMASK_VP_DHW_ALLOW == 0x03);
        CHECK(CONTROLLERSTATE_BITMASK_VP_HEATING_ALLOW == 0x00);
        Test_ControllerState_TearDown();
    }
};

// The classes are named nowhere else here, so a new check takes part only once it is added to this
// list.
CheckSet<ControllerStateFreezeGuardTest, ControllerStateManualOperationTest,
         ControllerStateSwitch_to_RAD_After_XDHWTest, ControllerStateSwitchFromHeatingToDHWTest,
         CONTROLLERSTATETest_From_RAD_to_X_SingleCompressorTest,
         CONTROLLERSTATETest_Additional_Heating_SingleCompressorTest, CONTROLLERSTATETest_CR1780Test>
    checks;

}  // namespace

void Test_ControllerState_Init()
{
    checks.Construct();
}

void Test_ControllerState_Exit()
{
    checks.Destroy();
}
