// The fixed-speed compressor checks: when compressor E21 (and E22) may start and what stops it,
// its alarm inputs and alarm flags, the high flow temperature latched until the return has cooled,
// the count of its warnings, the heat-carrier and collector spreads and the motor cut-outs. The
// checks call the module's routines and detectors directly, between fixtures that start the
// alert engine and the modules around the compressor, and carry state from one to the next.
#include <cstdint>
#include <string>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/compressor.h"
#include "control/compressor_fixed.h"
#include "control/envelope.h"
#include "control/four_way_valve.h"
#include "control/heating.h"
#include "control/sensors.h"
#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/system.h"
#include "core/timer.h"

namespace {

// The variables the conditions name, as the controller's sources name them.
uint8_t& COMPRESSOR_E21_E1 = variable.COMPRESSOR_E21_E1;
// These names are references to the fields of the shared variable record, not copies, so a write
// through variable or by the module shows at once in the next condition that reads the short name.
uint8_t& COMPRESSOR_E22_E1 = variable.COMPRESSOR_E22_E1;
uint8_t& COMPRESSOR_E21_ALARM = variable.COMPRESSOR_E21_ALARM;
uint8_t& COMPRESSOR_E22_ALARM = variable.COMPRESSOR_E22_ALARM;
uint8_t& COMPRESSOR_E21_BLOCKED = variable.COMPRESSOR_E21_BLOCKED;
uint8_t& ENVELOPE_E21_STOP_HG_VV = variable.ENVELOPE_E21_STOP_HG_VV;

// A task entry as the scheduler calls it: an absent entry is skipped.
void Enter(TaskFunction entry)
{
    // Descriptors may leave init, run or exit null. The guard lets the fixtures go through such a
    // record without knowing which of its entries exist.
    if (entry != nullptr) {
        entry();
    }
}

const TaskDescriptor& kSensorsAW = SENSORS_tasks[SENSORS_TASK_AW];
const TaskDescriptor& kSensorsLWRealestate = SENSORS_tasks[SENSORS_TASK_LW_REALESTATE];

// The alert engine starts before the modules, and the fixed-speed module is entered through its LW
// record. Checks that need the AW record or other sensors build their own fixture instead of
// calling this one.
void Test_Compressor_Fixed_SetUp()
{
    ALERT_Init();
    Enter(kSensorsAW.init);
    Enter(ENVELOPE_task_LW.init);
    Enter(FOURWAYVALVE_task.init);
    Enter(COMPRESSOR_FIXED_task_LW.init);
    HEATING_RegisterAlarms();
    // These inputs are written after the module inits, so that neither an init nor an earlier
    // check leaves a block, an alarm mode or a screed-drying run in force when the check begins.
    variable.SCREED_DRYING_ACTIVATED = 0;
    variable.COMPRESSOR_EXTERN_BLOCKED = 0;
    variable.ALARM_MODE_REQUEST = 0;
    variable.EVU_1_ACTIVE = 0;
    variable.EVU_2_ACTIVE = 0;
}

// Resets the inputs that the checks commonly touch, then closes the modules with the alert engine
// last, so that the module exits still run while it is up. Temperatures other than T9, the unit's
// state and the connection mask are not reset here; a check that changes them and cares for their
// old values saves and restores them itself.
void Test_Compressor_Fixed_TearDown()
{
    variable.SCREED_DRYING_ACTIVATED = 0;
    variable.COMPRESSOR_E21_ALARM = 0;
    variable.ADDITIONAL_ALLOW = 0;
    variable.DHW_E21_REQUEST = 0;
    variable.COMPRESSOR_E21_START = 0;
    // 250 tenths is 25.0 degrees. The release step of the high flow checks drives T9 far below
    // zero, and this brings it back to a plausible return temperature. It also overwrites the
    // value of a check that restored T9 itself just before.
    variable.SENSORS_E21_T9_TEMP = 250;
    variable.XDHW_WEEKPROGRAM_REQUEST = 0;
    Enter(FOURWAYVALVE_task.exit);
    HEATING_UnregisterAlarms();
    Enter(COMPRESSOR_FIXED_task_LW.exit);
    Enter(ENVELOPE_task_LW.exit);
    Enter(kSensorsAW.exit);
    ALERT_Exit();
}

// Advances the alert engine's time by count ticks without evaluating a detector. Checks use it to
// let the delay of an alert run out before the alert is set or its detector is called.
void Ticks(int count)
{
    for (int tick = 0; tick < count; ++tick) {
        ALERT_Tick();
    }
}

// One alert-engine step on the alert: its detector decides whether it is set or cleared.
void ScanAlert(AlertID alert)
{
    // The index chooses the alert that the next ALERT_Run evaluates. Where a check calls ALERT_Run
    // without writing it first, the step works on whatever index the engine stands at.
    ALERT_scan_index = alert;
    ALERT_Run();
}

// A temperature relative to another, in 16 bits.
void SetTemperature(uint16_t id, int32_t value) { VARIABLE_Set(id, static_cast<int16_t>(value)); }

// Common base of the checks in this group: it brings E21 to a running state by one relay decision.
// Derived classes add the scenario that several checks share and leave just the parameters to the
// check itself.
class FixedCheck : public Test {
public:
    using Test::Test;

protected:
    // Start permission, both start delays over and heating mode: one relay decision.
    static void StartE21()
    {
        // Needs an initialised module and a clear alarm flag, because a set flag keeps the relay
        // off. The timers are forced over instead of waited for. Callers check COMPRESSOR_E21_E1
        // right afterwards, so a later failure cannot come from a unit that was not running.
        variable.COMPRESSOR_E21_START = 1;
        TIMER_SetDone(TIMER_COMPRESSOR_E21_START_DELAY);
        TIMER_SetDone(TIMER_HEATING_START_DELAY);
        variable.COMPRESSOR_E21_STATE = 1;
        COMPRESSOR_FIXED_UpdateOutputs();
    }

    void CheckAlert(TestResult& result, const wchar_t* name, AlertID alert, bool active, int32_t line)
    {
        const std::wstring call = std::wstring(L"ALERT_IsActive(") + name + L")";
        CheckCondition(active ? call : L"!" + call, ALERT_IsActive(alert) == active, result, __FILE__, line);
    }
};

// A check whose run is one call of its base's scenario: the group and the name make its class,
// the name and "Test" the name it enrols with.
#define SCENARIO_CHECK(group, name, base, ...)                                                                  \
    class group##name##Test : public base {                                                                   \
    public:                                                                                                   \
        group##name##Test() : base(#name "Test") {}                                                           \
        void Execute(TestResult& result) override { __VA_ARGS__; }                                            \
    };

// ---- Starting and stopping E21.

class Compressor_FixedKompressor_Main_1b_Test : public FixedCheck {
public:
    Compressor_FixedKompressor_Main_1b_Test() : FixedCheck("Kompressor_Main_1b_Test") {}
    void Execute(TestResult& result) override
    {
        // This check drives the AW record through its own init, run and exit and does not use the
        // common fixture.
        Enter(COMPRESSOR_FIXED_task_AW.init);
        variable.D_VALVE_E21_Q21 = 0;
        variable.COMPRESSOR_E21_STATE = 1;
        // State 1 asks for heating while the start permission is withheld, so the missing
        // permission is what has to keep the relay off.
        variable.COMPRESSOR_E21_START = 0;
        Enter(COMPRESSOR_FIXED_task_AW.run);
        // The second run catches a start that would come one pass late, after the first run has
        // updated the module's state.
        Enter(COMPRESSOR_FIXED_task_AW.run);
        CHECK_EQUAL(COMPRESSOR_E21_E1, 0);
        Enter(COMPRESSOR_FIXED_task_AW.exit);
    }
};

class Compressor_FixedKompressor_Larm_Test : public FixedCheck {
public:
    Compressor_FixedKompressor_Larm_Test() : FixedCheck("Kompressor_Larm_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Compressor_Fixed_SetUp();
        variable.COMPRESSOR_E21_ALARM = 1;
        // The relay is preset to on. The zero expected below therefore has to come from the
        // decision switching it off and not from a compressor that was off anyway.
        variable.COMPRESSOR_E21_E1 = 1;
        COMPRESSOR_FIXED_UpdateOutputs();
        CHECK_EQUAL(COMPRESSOR_E21_E1, 0);
        Test_Compressor_Fixed_TearDown();
    }
};

// Walks the relay decision through its conditions one after another on a single fixture. Every
// step builds on the relay, timers and requests left by the step before, so the order matters: on
// in heating, off by alarm, on again, off by state 0, held off by the start delay, then on through
// two different requests in state 2.
class Compressor_FixedTest1Test : public FixedCheck {
public:
    Compressor_FixedTest1Test() : FixedCheck("Test1Test") {}
    void Execute(TestResult& result) override
    {
        const uint8_t start = variable.COMPRESSOR_E21_START;
        const uint8_t state = variable.COMPRESSOR_E21_STATE;
        const uint8_t alarm = variable.COMPRESSOR_E21_ALARM;
        const uint8_t xdhw = variable.XDHW_E21_COMPRESSOR_REQUEST;
        const uint8_t dhw = variable.DHW_E21_REQUEST;
        Test_Compressor_Fixed_SetUp();

        // The first step writes the same inputs as StartE21 and is the reference for the rest:
        // permission given, both delays over, state 1, no alarm, relay on.
        variable.COMPRESSOR_E21_START = 1;
        TIMER_SetDone(TIMER_COMPRESSOR_E21_START_DELAY);
        TIMER_SetDone(TIMER_HEATING_START_DELAY);
        variable.COMPRESSOR_E21_STATE = 1;
        COMPRESSOR_FIXED_UpdateOutputs();
        CHECK(COMPRESSOR_E21_E1);

        // Nothing but the alarm flag changes here, so the flag alone must drop the relay in the
        // next decision.
        variable.COMPRESSOR_E21_ALARM = 1;
        COMPRESSOR_FIXED_UpdateOutputs();
        CHECK(!COMPRESSOR_E21_E1);

        // After the alarm is withdrawn just the heating start delay is forced over again. The
        // unit's own start delay is left as it stands, and the relay must still come back.
        variable.COMPRESSOR_E21_ALARM = 0;
        TIMER_SetDone(TIMER_HEATING_START_DELAY);
        COMPRESSOR_FIXED_UpdateOutputs();
        CHECK(COMPRESSOR_E21_E1);

        variable.COMPRESSOR_E21_START = 1;
        TIMER_SetDone(TIMER_COMPRESSOR_E21_START_DELAY);
        TIMER_SetDone(TIMER_HEATING_START_DELAY);
        // Permission and both delays are renewed first, so that state 0 is the one remaining
        // reason for the relay to go off.
        variable.COMPRESSOR_E21_STATE = 0;
        COMPRESSOR_FIXED_UpdateOutputs();
        CHECK(!COMPRESSOR_E21_E1);

        variable.COMPRESSOR_E21_STATE = 2;
        variable.XDHW_E21_COMPRESSOR_REQUEST = 1;
        // The start delay is set running again while the request is present and the heating delay
        // is over. The relay must stay off, which isolates the unit's own delay as the cause. The
        // next step changes only the timers and expects the relay on.
        TIMER_Reset(TIMER_COMPRESSOR_E21_START_DELAY);
        TIMER_SetDone(TIMER_HEATING_START_DELAY);
        COMPRESSOR_FIXED_UpdateOutputs();
        CHECK(!COMPRESSOR_E21_E1);

        TIMER_SetDone(TIMER_COMPRESSOR_E21_START_DELAY);
        TIMER_SetDone(TIMER_HEATING_START_DELAY);
        COMPRESSOR_FIXED_UpdateOutputs();
        CHECK(COMPRESSOR_E21_E1);

        // State and request are withdrawn together, which ends the run. It also leaves
        // XDHW_E21_COMPRESSOR_REQUEST at 0, so the following start has to come through
        // DHW_E21_REQUEST.
        variable.COMPRESSOR_E21_STATE = 0;
        variable.XDHW_E21_COMPRESSOR_REQUEST = 0;
        COMPRESSOR_FIXED_UpdateOutputs();
        CHECK(!COMPRESSOR_E21_E1);

        TIMER_SetDone(TIMER_COMPRESSOR_E21_START_DELAY);
        TIMER_SetDone(TIMER_HEATING_START_DELAY);
        variable.COMPRESSOR_E21_STATE = 2;
        variable.DHW_E21_REQUEST = 1;
        COMPRESSOR_FIXED_UpdateOutputs();
        CHECK(COMPRESSOR_E21_E1);

        // The saved values go back before the teardown, which then writes 0 over the start
        // permission, the alarm flag and the DHW request. State and XDHW request keep the values
        // restored here.
        variable.COMPRESSOR_E21_START = start;
        variable.COMPRESSOR_E21_STATE = state;
        variable.COMPRESSOR_E21_ALARM = alarm;
        variable.XDHW_E21_COMPRESSOR_REQUEST = xdhw;
        variable.DHW_E21_REQUEST = dhw;
        Test_Compressor_Fixed_TearDown();
    }
};

// ---- High flow temperature through the alert engine, and the count of its warnings.

// E21's high flow temperature evaluated by one scan step of the alert engine each: raised with T8
// 1.0 K above its maximum, held with T8 1.0 K below it, released once T9 is far below its value
// at the first raise.
class HighFlowCheck : public FixedCheck {
public:
    using FixedCheck::FixedCheck;

protected:
    static void RaiseHighFlow()
    {
        // Ten tenths above the maximum: with a maximum of 600 (60.0 degrees) T8 becomes 610. T9 is
        // not touched, so its present value is the one the latch starts from.
        SetTemperature(ID_SENSORS_E21_T8_TEMP, variable.COMPRESSOR_E21_T8_MAX_TEMP + 10);
        // The alert's own delay is zeroed so that the single scan step below can raise it.
        // Otherwise the detector could report the condition while the alert still waited.
        ALERT_info[aID_HIGH_T8_ERROR].Timer = 0;
        ScanAlert(aID_HIGH_T8_ERROR);
    }

    static void HoldHighFlow()
    {
        // T8 goes to 1.0 K below the maximum, for example 590 with a maximum of 600. As T9 has not
        // fallen yet, the alert has to stay active after this scan; a plain threshold would drop
        // it here.
        SetTemperature(ID_SENSORS_E21_T8_TEMP, variable.COMPRESSOR_E21_T8_MAX_TEMP - 10);
        ScanAlert(aID_HIGH_T8_ERROR);
    }

    static void ReleaseHighFlow(int16_t first_return)
    {
        // On the first release T9 still equals first_return, so the two cancel: with T9 250 and a
        // hysteresis of 50 the result is 250 - 250 - 50 - 20 = -70, or -7.0 degrees. That lies
        // well over the required fall below 250. The expression yields an absolute temperature,
        // not a difference.
        SetTemperature(ID_SENSORS_E21_T9_TEMP, variable.SENSORS_E21_T9_TEMP - first_return
                                                   - variable.COMPRESSOR_E21_T8_HIGH_T9_RESTART_HYSTERESIS - 20);
        ScanAlert(aID_HIGH_T8_ERROR);
    }
};

// One full cycle through the alert engine: raise, hold, release. Since E21 is started first, the
// detector sees a running compressor.
class Compressor_FixedTest_Alarm_T8_HighTest : public HighFlowCheck {
public:
    Compressor_FixedTest_Alarm_T8_HighTest() : HighFlowCheck("Test_Alarm_T8_HighTest") {}
    void Execute(TestResult& result) override
    {
        const uint8_t start = variable.COMPRESSOR_E21_START;
        const uint8_t state = variable.COMPRESSOR_E21_STATE;
        const uint8_t output = variable.COMPRESSOR_E21_E1;
        const int16_t flow = variable.SENSORS_E21_T8_TEMP;
        Test_Compressor_Fixed_SetUp();
        StartE21();
        CHECK(COMPRESSOR_E21_E1);
        RaiseHighFlow();
        // Taken after the raise, but the raise does not write T9, so this is the return
        // temperature at which the alert latched and the reference for ReleaseHighFlow.
        const int16_t first_return = variable.SENSORS_E21_T9_TEMP;
        CHECK(ALERT_IsActive(aID_HIGH_T8_ERROR));
        HoldHighFlow();
        CHECK(ALERT_IsActive(aID_HIGH_T8_ERROR));
        ReleaseHighFlow(first_return);
        CHECK(!ALERT_IsActive(aID_HIGH_T8_ERROR));

        // The start permission and the relay are put back along with T8. T9 is left to the
        // teardown, which writes it to 25.0 degrees.
        variable.COMPRESSOR_E21_START = start;
        variable.COMPRESSOR_E21_STATE = state;
        variable.COMPRESSOR_E21_E1 = output;
        variable.SENSORS_E21_T8_TEMP = flow;
        Test_Compressor_Fixed_TearDown();
    }
};

// The high flow temperature of one unit: its alert, detector and return temperature.
struct HighFlowUnit {
    // Pairs an alert with the detector behind it, so that RaiseTwice can call the detector
    // directly as well as through a scan step. The return temperature is a variable id and the
    // hysteresis a pointer, so both are read at the moment of the check, not when the table is
    // built.
    AlertID alert;
    const wchar_t* active;  // the condition text of the alert being active
    bool (*detector)();
    uint16_t return_temp;
    const int8_t* hysteresis;
};
const HighFlowUnit kHighFlowE23{aID_E23_HIGH_T8_ERROR, L"ALERT_IsActive(aID_E23_HIGH_T8_ERROR)",
    COMPRESSOR_FIXED_ALERT_GT8_3_High, ID_SENSORS_E23_T9_TEMP, &variable.COMPRESSOR_E23_T8_HIGH_T9_RESTART_HYSTERESIS};
const HighFlowUnit kHighFlowE24{aID_E24_HIGH_T8_ERROR, L"ALERT_IsActive(aID_E24_HIGH_T8_ERROR)",
    COMPRESSOR_FIXED_ALERT_GT8_4_High, ID_SENSORS_E24_T9_TEMP, &variable.COMPRESSOR_E24_T8_HIGH_T9_RESTART_HYSTERESIS};

// The high flow temperature of E23 and E24 raised twice each: with two warnings allowed, the
// count raises both units' too-many alerts.
class Compressor_FixedToo_many_high_gt8_3_and_4Test : public FixedCheck {
public:
    Compressor_FixedToo_many_high_gt8_3_and_4Test() : FixedCheck("Too_many_high_gt8_3_and_4Test") {}
    // Uses its own fixture with the LW_REALESTATE sensors and the LW compressor record. No relay
    // decision is made: the outputs of E23 and E24 are written directly to make both units count
    // as running.
    void Execute(TestResult& result) override
    {
        const int16_t flow_e23 = variable.SENSORS_E23_T8_TEMP;
        const int16_t flow_e24 = variable.SENSORS_E24_T8_TEMP;
        const int16_t return_e23 = variable.SENSORS_E23_T9_TEMP;
        const int16_t return_e24 = variable.SENSORS_E24_T9_TEMP;
        const uint8_t connected = variable.IOB37702_CONNECTED_BITMASK;
        const uint8_t max_warnings = variable.COMPRESSOR_T8_HIGH_MAX_WARNINGS;
        ALERT_Init();
        Enter(kSensorsLWRealestate.init);
        Enter(COMPRESSOR_FIXED_task_LW.init);
        // 15 is binary 1111, the four lowest bits, which covers E23 and E24 as well as the first
        // two units. The mask is written after the inits and restored at the end.
        variable.IOB37702_CONNECTED_BITMASK = 15;
        // Both flow temperatures are put 1.0 K over their maximum once and stay there for the
        // whole check. The release inside RaiseTwice therefore comes from the return temperature
        // alone.
        SetTemperature(ID_SENSORS_E23_T8_TEMP, variable.COMPRESSOR_E23_T8_MAX_TEMP + 10);
        SetTemperature(ID_SENSORS_E24_T8_TEMP, variable.COMPRESSOR_E24_T8_MAX_TEMP + 10);
        variable.COMPRESSOR_E24_E1 = 1;
        variable.COMPRESSOR_E23_E1 = 1;
        // Log entries are stamped from the date variables, so these are brought up to the clock
        // before the first alert is raised.
        SYSTEM_UpdateDateVariables();

        RaiseTwice(result, kHighFlowE23);
        RaiseTwice(result, kHighFlowE24);
        // Gives the too-many alerts time to pass their own delay before the count below tries to
        // set them.
        Ticks(7);
        // The permitted count is lowered to match the two raises of each unit. One call then has
        // to judge E23 and E24 separately and raise an alert for each of them.
        variable.COMPRESSOR_T8_HIGH_MAX_WARNINGS = 2;
        COMPRESSOR_FIXED_CheckTooManyGT8Warnings();
        CHECK(ALERT_IsActive(aID_E23_TOO_MANY_T8_HIGH_WARNINGS));
        CHECK(ALERT_IsActive(aID_E24_TOO_MANY_T8_HIGH_WARNINGS));

        ALERT_Exit();
        Enter(kSensorsLWRealestate.exit);
        Enter(COMPRESSOR_FIXED_task_LW.exit);
        variable.SENSORS_E23_T8_TEMP = flow_e23;
        variable.SENSORS_E24_T8_TEMP = flow_e24;
        variable.SENSORS_E23_T9_TEMP = return_e23;
        variable.SENSORS_E24_T9_TEMP = return_e24;
        variable.IOB37702_CONNECTED_BITMASK = connected;
        variable.COMPRESSOR_T8_HIGH_MAX_WARNINGS = max_warnings;
    }

private:
    // Latched by a direct detector call and raised, released by a T9 fall of exactly the
    // hysteresis, latched and raised again.
    void RaiseTwice(TestResult& result, const HighFlowUnit& unit)
    {
        // The first pass goes latch, raise, release; the second latches and raises again and stops
        // there. The alert thus becomes active twice, which is what the count needs, and is still
        // active on return. The caller must have put T8 above the maximum and marked the unit as
        // running.
        const std::wstring active = unit.active;
        for (uint8_t pass = 0; pass < 2; ++pass) {
            ALERT_info[unit.alert].Timer = 0;
            // The detector is called once outside the engine, so the latch is already set with the
            // present T9 when the scan step asks again.
            unit.detector();
            ScanAlert(unit.alert);
            CheckCondition(active, ALERT_IsActive(unit.alert), result, __FILE__, __LINE__);
            if (pass == 0) {
                // With T9 at 250 and a hysteresis of 50 this writes 200, exactly on the release
                // point, so the release has to include equality. T8 is still over its maximum, and
                // the second pass latches anew from the lower T9.
                SetTemperature(unit.return_temp, VARIABLE_Get(unit.return_temp) - *unit.hysteresis);
                ScanAlert(unit.alert);
                CheckCondition(L"!" + active, !ALERT_IsActive(unit.alert), result, __FILE__, __LINE__);
            }
        }
    }
};

// ---- The heat-carrier spread and additional heat alone.

class Compressor_FixedTest_Alarm_HIGH_T8_T9_DELTATest : public FixedCheck {
public:
    // Follows the warning through its two delays: the one after a compressor or valve change, and
    // the one the spread itself must last. Each call of COMPRESSOR_FIXED_T8T9Delta moves the
    // sequence on by at most one delay, which is why forced timers and calls alternate.
    Compressor_FixedTest_Alarm_HIGH_T8_T9_DELTATest() : FixedCheck("Test_Alarm_HIGH_T8_T9_DELTATest") {}
    void Execute(TestResult& result) override
    {
        const int16_t flow = variable.SENSORS_E21_T8_TEMP;
        const uint8_t valve = variable.D_VALVE_E21_Q21;
        const uint8_t allow = variable.ADDITIONAL_ALLOW;
        const uint8_t defrosting = variable.DEFROST_E21_CYCLE;
        Test_Compressor_Fixed_SetUp();
        // With E21 not started yet the temperatures are put over the spread. Writing them must not
        // raise the warning by itself.
        SetFlowAboveSpread(10);
        CHECK(!ALERT_IsActive(aID_HIGH_T8_T9_DELTA_WARNING));

        // The flow temperature is put back first, so that the start is not decided on the raised
        // value.
        variable.SENSORS_E21_T8_TEMP = flow;
        StartE21();
        CHECK(COMPRESSOR_E21_E1);

        SetFlowAboveSpread(10);
        // Valve, additional heat and defrost are fixed before the first evaluation because
        // StartE21 sets none of them. Their previous values were saved at the top.
        variable.D_VALVE_E21_Q21 = 0;
        variable.ADDITIONAL_ALLOW = 0;
        variable.DEFROST_E21_CYCLE = 0;
        // This call lets the module see the started compressor and begin the delay after a switch.
        // The timer is forced over after it and not before, since the call would start it again.
        COMPRESSOR_FIXED_T8T9Delta();
        TIMER_SetDone(TIMER_COMPRESSOR_E21_T8_T9_DELAY_AFTER_SWITCH);
        // With the first delay over and the spread still too large, this call has to start the
        // second delay, T8_T9_DELAY. No warning is expected yet.
        COMPRESSOR_FIXED_T8T9Delta();
        CHECK(TIMER_IsRunning(TIMER_COMPRESSOR_E21_T8_T9_DELAY));

        TIMER_SetDone(TIMER_COMPRESSOR_E21_T8_T9_DELAY);
        // The second delay and the alert's own delay are separate: one is forced over through the
        // timer, the other is ticked away. Both must be past before the next call can raise the
        // warning.
        Ticks(7);
        COMPRESSOR_FIXED_T8T9Delta();
        CHECK(ALERT_IsActive(aID_HIGH_T8_T9_DELTA_WARNING));

        // At 1.0 K inside the permitted spread the next call clears the warning with no
        // acknowledgement. The collector spread error further down behaves differently and is held
        // until it is acknowledged.
        SetFlowAboveSpread(-10);
        COMPRESSOR_FIXED_T8T9Delta();
        CHECK(!ALERT_IsActive(aID_HIGH_T8_T9_DELTA_WARNING));

        // Acknowledging a warning that has already cleared must not bring it back at the next
        // evaluation.
        ALERT_Acknowledge(aID_HIGH_T8_T9_DELTA_WARNING);
        COMPRESSOR_FIXED_T8T9Delta();
        CHECK(!ALERT_IsActive(aID_HIGH_T8_T9_DELTA_WARNING));

        variable.SENSORS_E21_T8_TEMP = flow;
        variable.D_VALVE_E21_Q21 = valve;
        variable.ADDITIONAL_ALLOW = allow;
        variable.DEFROST_E21_CYCLE = defrosting;
        Test_Compressor_Fixed_TearDown();
    }

private:
    // T8 the permitted spread plus `beyond` tenths above T9.
    static void SetFlowAboveSpread(int32_t beyond)
    {
        // The permitted spread is in whole degrees and the sensors in tenths, hence the factor 10.
        // With T9 at 250, a spread of 10 and beyond 10 this gives 250 + 100 + 10 = 360; with
        // beyond -10 it gives 340, just inside the limit.
        SetTemperature(ID_SENSORS_E21_T8_TEMP,
                       variable.SENSORS_E21_T9_TEMP + 10 * variable.COMPRESSOR_T8_T9_MAX_DELTA_TEMP + beyond);
    }
};

class COMPRESSOR_FIXEDCOMPRESSOR_FIXED_AdditionalOnlyTest : public FixedCheck {
public:
    COMPRESSOR_FIXEDCOMPRESSOR_FIXED_AdditionalOnlyTest() : FixedCheck("COMPRESSOR_FIXED_AdditionalOnlyTest") {}
    void Execute(TestResult& result) override
    {
        Test_Compressor_Fixed_SetUp();
        variable.COMPRESSOR_E21_START = 1;
        TIMER_SetDone(TIMER_COMPRESSOR_E21_START_DELAY);
        TIMER_SetDone(TIMER_HEATING_START_DELAY);
        // The relay starts from 0, so that the on state below is the result of this decision and
        // not a value left over from another check.
        variable.COMPRESSOR_E21_E1 = 0;
        variable.ADDITIONAL_ONLY = 0;
        variable.COMPRESSOR_E21_STATE = 2;
        COMPRESSOR_FIXED_UpdateOutputs();
        CHECK(COMPRESSOR_E21_E1);

        // Same state, permission and timers as in the step before. ADDITIONAL_ONLY is the one
        // input that differs, so it must be what switches the running compressor off.
        variable.ADDITIONAL_ONLY = 1;
        variable.COMPRESSOR_E21_STATE = 2;
        COMPRESSOR_FIXED_UpdateOutputs();
        CHECK(!COMPRESSOR_E21_E1);

        variable.COMPRESSOR_E21_START = 0;
        // The common teardown does not touch ADDITIONAL_ONLY. Left at 1 it would keep the
        // compressor from starting in the checks that follow.
        variable.ADDITIONAL_ONLY = 0;
        Test_Compressor_Fixed_TearDown();
    }
};

// ---- The high flow temperature detector step by step.

// One unit's high flow temperature: its variables, its detector and the detector's name.
struct FlowUnit {
    // Temperatures and the maximum are held as variable ids, since they go through VARIABLE_Get
    // and SetTemperature; the sensor status and the hysteresis are plain pointers. The detector
    // keeps its latch between calls, so an entry stands for state inside the module as well as for
    // data.
    uint16_t flow;
    uint16_t return_temp;
    uint8_t* flow_status;
    uint16_t maximum;
    const int8_t* hysteresis;
    bool (*detector)();
    const wchar_t* detector_call;
};
const FlowUnit kFlowE21{ID_SENSORS_E21_T8_TEMP, ID_SENSORS_E21_T9_TEMP, &variable.SENSORS_E21_T8_STATUS,
    ID_COMPRESSOR_E21_T8_MAX_TEMP, &variable.COMPRESSOR_E21_T8_HIGH_T9_RESTART_HYSTERESIS,
    COMPRESSOR_FIXED_ALERT_GT8High, L"COMPRESSOR_FIXED_ALERT_GT8High()"};
const FlowUnit kFlowE22{ID_SENSORS_E22_T8_TEMP, ID_SENSORS_E22_T9_TEMP, &variable.SENSORS_E22_T8_STATUS,
    ID_COMPRESSOR_E22_T8_MAX_TEMP, &variable.COMPRESSOR_E22_T8_HIGH_T9_RESTART_HYSTERESIS,
    COMPRESSOR_FIXED_ALERT_GT8_2_High, L"COMPRESSOR_FIXED_ALERT_GT8_2_High()"};

// Latched above the maximum, held as T8 falls back, released by a T9 fall of exactly the
// hysteresis; never with a broken sensor; held clear by extra hot water until T8 was below the
// maximum once; then latched, held and released again.
class FlowDetectorCheck : public FixedCheck {
public:
    using FixedCheck::FixedCheck;

protected:
    // Expects a running unit with an intact T8 sensor and no latch. The order of the steps is the
    // test itself, because the detector remembers what it saw at the previous call. T9 goes down
    // and up by the hysteresis twice and so ends where it began, while T8 is left for the caller
    // to restore.
    void RunDetector(TestResult& result, const FlowUnit& unit)
    {
        // For a maximum of 600 the first three steps write T8 as 599, 601 and 599. The expected
        // answers are false, true, true: the same 599 gives a different result before and after
        // the latch.
        SetFlow(unit, -1);
        Detect(result, unit, false, __LINE__);
        SetFlow(unit, 1);
        Detect(result, unit, true, __LINE__);
        SetFlow(unit, -1);
        Detect(result, unit, true, __LINE__);
        // With T9 latched at 250 and a hysteresis of 50 the return becomes 200, exactly the
        // required fall, and the detector has to let go.
        MoveReturn(unit, -1);
        Detect(result, unit, false, __LINE__);

        // T9 is raised again before the sensor step, so that a false result there comes from the
        // broken sensor and not from a low return.
        MoveReturn(unit, 1);
        *unit.flow_status = 0;
        SetFlow(unit, 1);
        Detect(result, unit, false, __LINE__);

        *unit.flow_status = 1;
        // The sensor is whole again and T8 still above the maximum, yet the extra hot water
        // request must keep the detector quiet.
        variable.XDHW_REQUEST = 1;
        SetFlow(unit, 1);
        Detect(result, unit, false, __LINE__);
        // The end of the request is not enough to arm the detector. T8 has been above the maximum
        // throughout, so the next calls must still answer false, also when they are repeated and
        // when the same high value is written again.
        variable.XDHW_REQUEST = 0;
        Detect(result, unit, false, __LINE__);
        Detect(result, unit, false, __LINE__);
        SetFlow(unit, 1);
        Detect(result, unit, false, __LINE__);
        // This is the step that arms it: the detector must be called once while T8 is below the
        // maximum. Without this call the crossing that follows would still be ignored.
        SetFlow(unit, -1);
        Detect(result, unit, false, __LINE__);

        // A fresh crossing now latches as in the first part, which shows that neither the broken
        // sensor nor the hot water request left a lasting effect.
        SetFlow(unit, 1);
        Detect(result, unit, true, __LINE__);
        SetFlow(unit, -1);
        Detect(result, unit, true, __LINE__);
        MoveReturn(unit, -1);
        Detect(result, unit, false, __LINE__);
        MoveReturn(unit, 1);
    }

private:
    // T8 a tenth above (1) or below (-1) the unit's maximum.
    static void SetFlow(const FlowUnit& unit, int8_t side)
    {
        // One tenth is the smallest step in these units, so the steps test the threshold itself:
        // with a maximum of 600 T8 is either 601 or 599.
        SetTemperature(unit.flow, VARIABLE_Get(unit.maximum) + side);
    }

    // T9 down (-1) or up (1) by the restart hysteresis.
    static void MoveReturn(const FlowUnit& unit, int8_t direction)
    {
        // Multiplying by the direction turns the one hysteresis into a fall or a rise: with 50 and
        // -1 a T9 of 250 becomes 200, and +1 takes it back to 250.
        SetTemperature(unit.return_temp, VARIABLE_Get(unit.return_temp) + direction * *unit.hysteresis);
    }

    // One call of the detector, which updates the state and reports it.
    void Detect(TestResult& result, const FlowUnit& unit, bool expected, int32_t line)
    {
        // The detector must run exactly once per step, because a second call could already change
        // its latch. The line comes from the caller, so a failure points to the step in
        // RunDetector and not to this helper.
        const std::wstring call = unit.detector_call;
        CheckCondition(expected ? call : L"!" + call, unit.detector() == expected, result, __FILE__, line);
    }
};

class Compressor_FixedTest_Compressor_Alarm_High_T8_Error_Test : public FlowDetectorCheck {
public:
    Compressor_FixedTest_Compressor_Alarm_High_T8_Error_Test()
        : FlowDetectorCheck("Test_Compressor_Alarm_High_T8_Error_Test")
    {
    }
    void Execute(TestResult& result) override
    {
        const int16_t flow = variable.SENSORS_E21_T8_TEMP;
        Test_Compressor_Fixed_SetUp();
        // The detector sequence starts from a running E21, which the relay check confirms before
        // the first detector call.
        StartE21();
        CHECK(COMPRESSOR_E21_E1);
        RunDetector(result, kFlowE21);
        variable.SENSORS_E21_T8_TEMP = flow;
        Test_Compressor_Fixed_TearDown();
    }
};

class Compressor_FixedTest_Compressor_Alarm_High_T8_2_Error_Test : public FlowDetectorCheck {
public:
    Compressor_FixedTest_Compressor_Alarm_High_T8_2_Error_Test()
        : FlowDetectorCheck("Test_Compressor_Alarm_High_T8_2_Error_Test")
    {
    }
    void Execute(TestResult& result) override
    {
        const int16_t flow = variable.SENSORS_E22_T8_TEMP;
        Test_Compressor_Fixed_SetUp();
        variable.COMPRESSOR_E21_START = 1;
        variable.COMPRESSOR_E22_START = 1;
        TIMER_SetDone(TIMER_COMPRESSOR_E21_START_DELAY);
        TIMER_SetDone(TIMER_COMPRESSOR_E22_START_DELAY);
        TIMER_SetDone(TIMER_HEATING_START_DELAY);
        variable.COMPRESSOR_E21_STATE = 1;
        variable.COMPRESSOR_E22_STATE = 1;
        COMPRESSOR_FIXED_UpdateOutputs();
        // Both units share the heating start delay. It is forced over again before a second relay
        // decision, and the relay of E22 is checked only after that one; a single decision is not
        // relied on to start E22.
        TIMER_SetDone(TIMER_HEATING_START_DELAY);
        COMPRESSOR_FIXED_UpdateOutputs();
        CHECK(COMPRESSOR_E22_E1);
        // Runs the same sequence as for E21 on E22's variables and detector. Afterwards T9 of E22
        // is back at its starting value, so T8 is the one temperature to restore here.
        RunDetector(result, kFlowE22);
        variable.SENSORS_E22_T8_TEMP = flow;
        Test_Compressor_Fixed_TearDown();
    }
};

// ---- Alarm inputs that set E21's alarm flag.

// E21 started, then an alarm input raised; the flag follows.
class AlarmInputCheck : public FixedCheck {
public:
    using FixedCheck::FixedCheck;

protected:
    // kYes adds one bare ALERT_Run after the alert is set. That step does not select the alert
    // under test, so the flag has to hold whatever alert the engine happens to evaluate.
    enum class Scan : bool { kNo, kYes };

    // The alert set once its delay has been ticked away (and, where the check says, one scan
    // step of the engine).
    void RunAlert(TestResult& result, AlertID alert, int ticks, Scan scan)
    {
        // A set alarm flag would have kept the relay off, so the successful start also shows that
        // the flag was clear beforehand. The alert is set directly and no sensor or switch is
        // moved: the scenario covers the path from alert to flag, not the detector.
        Test_Compressor_Fixed_SetUp();
        StartE21();
        CHECK(COMPRESSOR_E21_E1);
        // The ticks must come before ALERT_Set, since the alert takes effect only after its delay
        // has run down. Callers pass a count that is long enough for their alert.
        Ticks(ticks);
        ALERT_Set(alert);
        if (scan == Scan::kYes) {
            ALERT_Run();
        }
        // The flag is worked out by this call from the active alerts; setting the alert does not
        // write it. A check that left the call out would read the old flag.
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        CHECK(COMPRESSOR_E21_ALARM);
        Test_Compressor_Fixed_TearDown();
    }

    // A broken hot-gas sensor alone sets the flag.
    void RunBrokenHotGasSensor(TestResult& result)
    {
        // The status is reduced to broken or whole, so a nonzero value comes back as 1 at the end.
        const bool status = variable.SENSORS_E21_T6_STATUS != 0;
        Test_Compressor_Fixed_SetUp();
        StartE21();
        CHECK(COMPRESSOR_E21_E1);
        Ticks(4);
        // No alert is set here. The flag update has to notice the zero sensor status on its own.
        variable.SENSORS_E21_T6_STATUS = 0;
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        CHECK(COMPRESSOR_E21_ALARM);
        variable.SENSORS_E21_T6_STATUS = status ? 1 : 0;
        Test_Compressor_Fixed_TearDown();
    }
};

// The macro pastes group, name and "Test" into the class name, here
// Compressor_FixedTest_Compressor_Alarm_High_T6_Error_Test. The list at the end of the file has to
// spell this pasted name exactly.
SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_High_T6_Error_, AlarmInputCheck,
               RunAlert(result, aID_HIGH_T6_ERROR, 7, Scan::kYes))

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_Sensor_T6_Low_Error, AlarmInputCheck,
               RunBrokenHotGasSensor(result))

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_Sensor_T6_High_Error, AlarmInputCheck,
               RunBrokenHotGasSensor(result))

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_HP_Error, AlarmInputCheck,
               RunAlert(result, aID_HIGH_PRESSURE_E21, 7, Scan::kYes))

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_LP_Error, AlarmInputCheck,
               RunAlert(result, aID_LOW_PRESSURE_E21, 7, Scan::kYes))

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_MB1_Error, AlarmInputCheck,
               RunAlert(result, aID_MOTOR_CUT_OUT_1_E21, 5, Scan::kYes))

// ---- Motor cut-out 2 of E21 and E22 over the three switches and E22's connection.

class MotorCutOut2Check : public FixedCheck {
public:
    using FixedCheck::FixedCheck;

protected:
    // Probes E21 first, then E22 twice with the same switches but a different connection mask. The
    // difference between the last two rounds must therefore come from the connection alone.
    void RunMotorCutOut2(TestResult& result)
    {
        Test_Compressor_Fixed_SetUp();
        // Only the lowest bit is set, so E21 counts as connected and E22 does not. The mask
        // becomes 3 later, which adds E22.
        variable.IOB37702_CONNECTED_BITMASK = 1;
        CloseSwitches(kE21);
        // Clears what an earlier check may have left of this alert, so that the detector begins
        // without an active alarm.
        ALERT_Clear(aID_MOTOR_CUT_OUT_2_E21);
        ProbeSwitches(result, kE21);
        // A probe round ends with F12 at 0 and the other two switches closed again. Closing F12 is
        // therefore enough to bring the circuit back to its starting position.
        variable.COMPRESSOR_E21_F12 = 1;

        CloseSwitches(kE22);
        ALERT_Clear(aID_MOTOR_CUT_OUT_2_E22);
        ProbeSwitches(result, kE22Unconnected);
        variable.COMPRESSOR_E22_F12 = 1;

        variable.IOB37702_CONNECTED_BITMASK = 3;
        // The switches need no closing here: the previous round left F11 and RHP at 1, and F12 has
        // just been set. Only the alert is cleared before E22 is probed again, now as a connected
        // unit.
        ALERT_Clear(aID_MOTOR_CUT_OUT_2_E22);
        ProbeSwitches(result, kE22);
        variable.COMPRESSOR_E22_F12 = 1;
        Test_Compressor_Fixed_TearDown();
    }

private:
    // The switches are pointers to the input variables, where 1 means closed and 0 tripped, so one
    // probe routine can open and close them for either unit.
    struct Circuit {
        uint8_t* fan_or_pump;  // F12
        uint8_t* motor;        // F11
        uint8_t* high_pressure;  // RHP
        bool (*detector)();
        const wchar_t* detector_call;
        bool reports;  // F12 tripped alone is reported
    };
    static constexpr Circuit kE21{&variable.COMPRESSOR_E21_F12, &variable.COMPRESSOR_E21_F11,
        &variable.COMPRESSOR_E21_RHP, COMPRESSOR_FIXED_ALERT_MB2, L"COMPRESSOR_FIXED_ALERT_MB2()", true};
    // Differs from kE22 in the last value alone. The detector and switches are the same, and it is
    // the connection mask set by the caller that decides which of the two entries applies.
    static constexpr Circuit kE22Unconnected{&variable.COMPRESSOR_E22_F12, &variable.COMPRESSOR_E22_F11,
        &variable.COMPRESSOR_E22_RHP, COMPRESSOR_FIXED_ALERT_MB2_2, L"COMPRESSOR_FIXED_ALERT_MB2_2()", false};
    static constexpr Circuit kE22{&variable.COMPRESSOR_E22_F12, &variable.COMPRESSOR_E22_F11,
        &variable.COMPRESSOR_E22_RHP, COMPRESSOR_FIXED_ALERT_MB2_2, L"COMPRESSOR_FIXED_ALERT_MB2_2()", true};

    static void CloseSwitches(const Circuit& circuit)
    {
        *circuit.fan_or_pump = 1;
        *circuit.motor = 1;
        *circuit.high_pressure = 1;
    }

    // All closed; F11 tripped; F11 and RHP; RHP alone; F12 alone.
    void ProbeSwitches(TestResult& result, const Circuit& circuit)
    {
        // Written as F12, F11, RHP the steps are 111, 101, 100, 110 and 011. The first four must
        // give false whatever the unit, since F12 is closed in them; the fifth follows the
        // circuit's reports value.
        Probe(result, circuit, false, __LINE__);
        *circuit.motor = 0;
        Probe(result, circuit, false, __LINE__);
        *circuit.high_pressure = 0;
        Probe(result, circuit, false, __LINE__);
        *circuit.motor = 1;
        Probe(result, circuit, false, __LINE__);
        *circuit.high_pressure = 1;
        *circuit.fan_or_pump = 0;
        // F11 and RHP are closed again before this step, so F12 is the single open switch and the
        // result cannot be blamed on another input. F12 stays open on return, and the caller
        // closes it.
        Probe(result, circuit, circuit.reports, __LINE__);
    }

    void Probe(TestResult& result, const Circuit& circuit, bool expected, int32_t line)
    {
        // The line is passed through from the probing step, as five steps share this helper and
        // would otherwise report the same place.
        const std::wstring call = circuit.detector_call;
        CheckCondition(expected ? call : L"!" + call, circuit.detector() == expected, result, __FILE__, line);
    }
};

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_MB2_LW_Error, MotorCutOut2Check, RunMotorCutOut2(result))

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_MB2_AW_Error, MotorCutOut2Check, RunMotorCutOut2(result))

// ---- Compressor stops on alarm inputs.

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_MB2_Error, AlarmInputCheck,
               RunAlert(result, aID_MOTOR_CUT_OUT_2_E21, 5, Scan::kYes))

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_Fourwayvalve_Delta_Error, AlarmInputCheck,
               RunAlert(result, aID_FOURWAYVALVE_DELTA_ERROR, 902, Scan::kNo))

// On the air/water record, without the other modules: the condenser's alarm after its minute.
class Compressor_FixedTest_Compressor_Alarm_Low_Condensor_ErrorTest : public FixedCheck {
public:
    Compressor_FixedTest_Compressor_Alarm_Low_Condensor_ErrorTest()
        : FixedCheck("Test_Compressor_Alarm_Low_Condensor_ErrorTest")
    {
    }
    void Execute(TestResult& result) override
    {
        ALERT_Init();
        // The condenser alert is checked under the AW record, so this check opens and closes the
        // alert engine and the module itself. StartE21 works here too, as it needs just an
        // initialised compressor module.
        Enter(COMPRESSOR_FIXED_task_AW.init);
        StartE21();
        CHECK(COMPRESSOR_E21_E1);
        // Sixty ticks run down the condenser alert's delay, far more than the five or seven that
        // most of the other alerts get.
        Ticks(60);
        ALERT_Set(aID_LOW_CONDENSER_E21);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        CHECK(COMPRESSOR_E21_ALARM);
        Enter(COMPRESSOR_FIXED_task_AW.exit);
        ALERT_Exit();
        // The common teardown does not run in this check, so the flag is cleared by hand. Left at
        // 1 it would hold the relay off in the next check.
        variable.COMPRESSOR_E21_ALARM = 0;
    }
};

// This check and the three after it set the alarm and the warning alerts of both collector
// sensors. The warnings must raise E21's alarm flag in the same way as the alarms do.
SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_Low_T10_Error, AlarmInputCheck,
               RunAlert(result, aID_LOW_COLLECTOR_IN_E21_ALARM, 7, Scan::kYes))

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_Low_T10_Warning, AlarmInputCheck,
               RunAlert(result, aID_LOW_COLLECTOR_IN_E21_WARNING, 7, Scan::kYes))

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_Low_T11_Error, AlarmInputCheck,
               RunAlert(result, aID_LOW_COLLECTOR_OUT_E21_ALARM, 7, Scan::kYes))

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_Low_T11_Warning, AlarmInputCheck,
               RunAlert(result, aID_LOW_COLLECTOR_OUT_E21_WARNING, 7, Scan::kYes))

// A working-area stop of E21 in configuration 1: the hot-gas stop survives the block update
// (and does not block), the outdoor stop blocks.
class WorkingAreaStopCheck : public FixedCheck {
public:
    using FixedCheck::FixedCheck;

protected:
    // stop is written and observed is read, and both are references into the variables. When both
    // name the same variable the check shows that the update leaves the stop standing; when
    // observed is the blocked flag it shows that the update derives the block from the stop.
    void RunStop(TestResult& result, uint8_t& stop, const wchar_t* condition, const uint8_t& observed)
    {
        Test_Compressor_Fixed_SetUp();
        StartE21();
        CHECK(COMPRESSOR_E21_E1);
        stop = 1;
        variable.CONFIGURATION = 1;
        COMPRESSOR_UpdateBlocked();
        CheckCondition(condition, observed != 0, result, __FILE__, __LINE__);
        // The stop is withdrawn before the second update, so that the blocked flag is worked out
        // again without it and does not carry over into later checks.
        stop = 0;
        COMPRESSOR_UpdateBlocked();
        // CONFIGURATION is left at 255, whatever value it had before the check.
        variable.CONFIGURATION = 255;
        Test_Compressor_Fixed_TearDown();
    }
};

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_Envelope_Out_Stop_Warning, WorkingAreaStopCheck,
               RunStop(result, variable.ENVELOPE_E21_STOP_HG_VV, L"ENVELOPE_E21_STOP_HG_VV", ENVELOPE_E21_STOP_HG_VV))

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_Envelope_HG_VV_Stop_Warning, WorkingAreaStopCheck,
               RunStop(result, variable.ENVELOPE_E21_STOP_OUTDOOR, L"COMPRESSOR_E21_BLOCKED", COMPRESSOR_E21_BLOCKED))

SCENARIO_CHECK(Compressor_Fixed, Test_Compressor_Alarm_Phase_Detection_Error, AlarmInputCheck,
               RunAlert(result, aID_PHASE_ERROR_E21, 5, Scan::kYes))

// The heating circuit's high flow detector, 5.1 K above the curve's maximum.
class Compressor_FixedTest_Compressor_Alarm_High_Temperature_Heating_SystemTest : public FixedCheck {
public:
    Compressor_FixedTest_Compressor_Alarm_High_Temperature_Heating_SystemTest()
        : FixedCheck("Test_Compressor_Alarm_High_Temperature_Heating_SystemTest")
    {
    }
    void Execute(TestResult& result) override
    {
        const int16_t flow = variable.SENSORS_E11_T1_TEMP;
        Test_Compressor_Fixed_SetUp();
        StartE21();
        CHECK(COMPRESSOR_E21_E1);
        variable.D_VALVE_E21_Q21 = 0;
        // The curve maximum is already in tenths and needs no factor: a maximum of 600 gives 651.
        // T1 is written after the start, so it has no part in the relay decision.
        SetTemperature(ID_SENSORS_E11_T1_TEMP, variable.HEATING_CURVE_MAX_LOCAL + 51);
        // The detector's return value is what is checked. The alert engine is not stepped, so no
        // alert delay comes into it.
        const bool retVal = HEATING_ALARM_HighOutletTemperature();
        CHECK(retVal);
        variable.SENSORS_E11_T1_TEMP = flow;
        Test_Compressor_Fixed_TearDown();
    }
};

// ---- Several alarms, and too many high flow temperature warnings.

class Compressor_FixedTest_Compressor_Several_Alarms_Test : public FixedCheck {
public:
    // Shows that the flag is the sum of the active alarms and not a record of the latest one:
    // clear with none, set with the first, still set with two, still set when the first goes, and
    // clear once the second has gone too.
    Compressor_FixedTest_Compressor_Several_Alarms_Test() : FixedCheck("Test_Compressor_Several_Alarms_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Compressor_Fixed_SetUp();
        StartE21();
        CHECK(COMPRESSOR_E21_E1);
        // A flag update with no alarm present gives the starting point. Without it the first set
        // flag might have been left by an earlier check.
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        CHECK(!COMPRESSOR_E21_ALARM);
        Ticks(7);
        ALERT_Set(aID_HIGH_T6_ERROR);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        CHECK(COMPRESSOR_E21_ALARM);
        Ticks(5);
        ALERT_Set(aID_MOTOR_CUT_OUT_1_E21);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        CHECK(COMPRESSOR_E21_ALARM);
        Ticks(7);
        // Acknowledged first and then cleared, because this alarm is held while it is
        // unacknowledged.
        ALERT_Acknowledge(aID_HIGH_T6_ERROR);
        ALERT_Clear(aID_HIGH_T6_ERROR);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        // The motor cut-out alert is still active, so removing the hot-gas alert must not release
        // the flag.
        CHECK(COMPRESSOR_E21_ALARM);
        Ticks(5);
        ALERT_Acknowledge(aID_MOTOR_CUT_OUT_1_E21);
        ALERT_Clear(aID_MOTOR_CUT_OUT_1_E21);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        CHECK(!COMPRESSOR_E21_ALARM);
        Test_Compressor_Fixed_TearDown();
    }
};

class Compressor_FixedTest_COMPRESSOR_FIXED_TooMany_GT8High_WarningsTest : public HighFlowCheck {
public:
    Compressor_FixedTest_COMPRESSOR_FIXED_TooMany_GT8High_WarningsTest()
        : HighFlowCheck("Test_COMPRESSOR_FIXED_TooMany_GT8High_WarningsTest")
    {
    }
    void Execute(TestResult& result) override
    {
        const int16_t flow = variable.SENSORS_E21_T8_TEMP;
        const int16_t return_temp = variable.SENSORS_E21_T9_TEMP;
        // The date variables follow the clock before the alerts are raised, because log entries
        // are stamped from them.
        SYSTEM_UpdateDateVariables();
        Test_Compressor_Fixed_SetUp();
        // Differs from StartE21 in one point: the heating start delay is not forced over here, and
        // the relay is still expected on after one decision.
        variable.COMPRESSOR_E21_START = 1;
        TIMER_SetDone(TIMER_COMPRESSOR_E21_START_DELAY);
        variable.COMPRESSOR_E21_STATE = 1;
        COMPRESSOR_FIXED_UpdateOutputs();
        CHECK(COMPRESSOR_E21_E1);

        RaiseHighFlow();
        const int16_t first_return = variable.SENSORS_E21_T9_TEMP;
        CHECK(ALERT_IsActive(aID_HIGH_T8_ERROR));
        HoldHighFlow();
        CHECK(ALERT_IsActive(aID_HIGH_T8_ERROR));
        ReleaseHighFlow(first_return);
        CHECK(!ALERT_IsActive(aID_HIGH_T8_ERROR));
        // The second raise. T9 now stands at the low value written by the release, so the alert
        // latches from there; together with the first raise this makes two warnings.
        RaiseHighFlow();
        CHECK(ALERT_IsActive(aID_HIGH_T8_ERROR));

        // The limit equals the two raises so far, so reaching the limit must be enough; exceeding
        // it is not required.
        variable.COMPRESSOR_T8_HIGH_MAX_WARNINGS = 2;
        Ticks(7);
        COMPRESSOR_FIXED_CheckTooManyGT8Warnings();
        CHECK(ALERT_IsActive(aID_TOO_MANY_GT8_HIGH_WARNINGS));
        // The too-many alert is active by now. The high flow alert must still hold and release as
        // before, independent of it.
        HoldHighFlow();
        CHECK(ALERT_IsActive(aID_HIGH_T8_ERROR));
        // Still uses the first T9 as its reference. With T9 at -70 after the first release,
        // first_return 250 and a hysteresis of 50 it writes -70 - 250 - 50 - 20 = -390, which is
        // far more than a further fall of 50 from the second latch.
        ReleaseHighFlow(first_return);
        CHECK(!ALERT_IsActive(aID_HIGH_T8_ERROR));

        variable.SENSORS_E21_T8_TEMP = flow;
        variable.SENSORS_E21_T9_TEMP = return_temp;
        Test_Compressor_Fixed_TearDown();
    }
};

// ---- The collector spread.

class Compressor_FixedTest_Alarm_HIGH_T10_T11_DELTATest : public FixedCheck {
public:
    Compressor_FixedTest_Alarm_HIGH_T10_T11_DELTATest() : FixedCheck("Test_Alarm_HIGH_T10_T11_DELTATest") {}
    void Execute(TestResult& result) override
    {
        // T11 serves as the fixed reference and is not written in this check, so T10 is the one
        // brine temperature to save.
        const int16_t brine_in = variable.SENSORS_E21_T10_TEMP;
        Test_Compressor_Fixed_SetUp();
        SetBrineSpread(ID_SENSORS_E21_T10_TEMP, ID_SENSORS_E21_T11_TEMP, 10);
        // E21 is not started yet. The spread is over the limit and evaluated once, and the error
        // must stay away.
        COMPRESSOR_FIXED_T10T11Delta();
        CHECK(!ALERT_IsActive(aID_HIGH_T10_T11_DELTA_ERROR));

        variable.SENSORS_E21_T10_TEMP = brine_in;
        StartE21();
        CHECK(COMPRESSOR_E21_E1);

        SetBrineSpread(ID_SENSORS_E21_T10_TEMP, ID_SENSORS_E21_T11_TEMP, 10);
        // The first evaluation after the start sees the changed output and begins the delay after
        // a switch. It has to come before the timer is forced over, and the next evaluation can
        // then start the second delay.
        COMPRESSOR_FIXED_T10T11Delta();
        TIMER_SetDone(TIMER_COMPRESSOR_E21_T10_T11_DELAY_AFTER_SWITCH);
        COMPRESSOR_FIXED_T10T11Delta();
        CHECK(TIMER_IsRunning(TIMER_COMPRESSOR_E21_T10_T11_DELAY));

        TIMER_SetDone(TIMER_COMPRESSOR_E21_T10_T11_DELAY);
        // Evaluates once with the second delay over, lets the alert's own delay tick away and
        // evaluates again. The error is expected after the second of these calls.
        COMPRESSOR_FIXED_T10T11Delta();
        Ticks(7);
        COMPRESSOR_FIXED_T10T11Delta();
        CHECK(ALERT_IsActive(aID_HIGH_T10_T11_DELTA_ERROR));

        SetBrineSpread(ID_SENSORS_E21_T10_TEMP, ID_SENSORS_E21_T11_TEMP, -10);
        // The spread is back inside the limit, but the error is not acknowledged and must survive
        // an engine step. This is where it differs from the heat-carrier warning, which clears by
        // itself.
        ALERT_Run();
        CHECK(ALERT_IsActive(aID_HIGH_T10_T11_DELTA_ERROR));

        ALERT_Acknowledge(aID_HIGH_T10_T11_DELTA_ERROR);
        // The acknowledgement alone is not relied on: the evaluation after it, with the spread now
        // in order, is what clears the error.
        COMPRESSOR_FIXED_T10T11Delta();
        CHECK(!ALERT_IsActive(aID_HIGH_T10_T11_DELTA_ERROR));

        variable.SENSORS_E21_T10_TEMP = brine_in;
        Test_Compressor_Fixed_TearDown();
    }

public:
    // T10 the permitted collector spread plus `beyond` tenths above the unit's T11.
    static void SetBrineSpread(uint16_t brine_in, uint16_t brine_out, int32_t beyond)
    {
        // With T11 at 0, a permitted spread of 5 degrees and beyond 10 this writes 0 + 50 + 10 =
        // 60, or 6.0 degrees. The ids are parameters so that the two-unit check can use it for E22
        // as well.
        SetTemperature(brine_in, VARIABLE_Get(brine_out) + 10 * variable.COMPRESSOR_T10_T11_MAX_DELTA_TEMP + beyond);
    }
};

// E21 and E22 together through the alarm-flag and collector passes of the liquid/water run;
// the first variant relies on the outputs the second one leaves remembered.
class CollectorSpreadCheck : public FixedCheck {
public:
    using FixedCheck::FixedCheck;

protected:
    enum class Variant : uint8_t { kFirst, kSecond };

    // Both units go through the sequence side by side, so each step has to act on two timers or
    // two alerts. The variants differ in the calls made before the first delay is forced over and
    // before the alerts tick.
    void RunBothUnits(TestResult& result, Variant variant)
    {
        const int16_t brine_in_e21 = variable.SENSORS_E21_T10_TEMP;
        const int16_t brine_in_e22 = variable.SENSORS_E22_T10_TEMP;
        Test_Compressor_Fixed_SetUp();
        if (variant == Variant::kSecond) {
            variable.IOB37702_CONNECTED_BITMASK = 3;
        }
        // The outputs are written directly instead of being decided by the module, so no start
        // permission or start delay is involved for either unit.
        variable.COMPRESSOR_E21_E1 = 1;
        variable.COMPRESSOR_E22_E1 = 1;
        variable.IOB37702_CONNECTED_BITMASK = 3;
        SetSpreads(10);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        if (variant == Variant::kSecond) {
            // The second variant runs the collector pass once before the timers are forced over,
            // so that the module notices the outputs and starts its after-switch delays first. The
            // first variant leaves this call out.
            COMPRESSOR_FIXED_CheckT10T11Delta();
        }
        TIMER_SetDone(TIMER_COMPRESSOR_E21_T10_T11_DELAY_AFTER_SWITCH);
        TIMER_SetDone(TIMER_COMPRESSOR_E22_T10_T11_DELAY_AFTER_SWITCH);
        // With the after-switch delays over and both spreads too large, this pass must start the
        // second delay of each unit.
        Pass();
        CHECK(TIMER_IsRunning(TIMER_COMPRESSOR_E21_T10_T11_DELAY));
        CHECK(TIMER_IsRunning(TIMER_COMPRESSOR_E22_T10_T11_DELAY));

        TIMER_SetDone(TIMER_COMPRESSOR_E21_T10_T11_DELAY);
        TIMER_SetDone(TIMER_COMPRESSOR_E22_T10_T11_DELAY);
        if (variant == Variant::kFirst) {
            COMPRESSOR_FIXED_UpdateAlarmFlags();
        }
        Ticks(7);
        Pass();
        CHECK(ALERT_IsActive(aID_HIGH_T10_T11_DELTA_ERROR));
        CHECK(ALERT_IsActive(aID_HIGH_T10_T11_2_DELTA_ERROR));

        SetSpreads(-10);
        // Neither error has been acknowledged, so both must outlast the return of the spreads to
        // normal. The pass after the two acknowledgements clears them.
        ALERT_Run();
        CHECK(ALERT_IsActive(aID_HIGH_T10_T11_DELTA_ERROR));
        CHECK(ALERT_IsActive(aID_HIGH_T10_T11_2_DELTA_ERROR));

        ALERT_Acknowledge(aID_HIGH_T10_T11_DELTA_ERROR);
        ALERT_Acknowledge(aID_HIGH_T10_T11_2_DELTA_ERROR);
        Pass();
        CHECK(!ALERT_IsActive(aID_HIGH_T10_T11_DELTA_ERROR));
        CHECK(!ALERT_IsActive(aID_HIGH_T10_T11_2_DELTA_ERROR));

        variable.SENSORS_E21_T10_TEMP = brine_in_e21;
        variable.SENSORS_E22_T10_TEMP = brine_in_e22;
        Test_Compressor_Fixed_TearDown();
    }

private:
    static void SetSpreads(int32_t beyond)
    {
        Compressor_FixedTest_Alarm_HIGH_T10_T11_DELTATest::SetBrineSpread(ID_SENSORS_E21_T10_TEMP,
                                                                            ID_SENSORS_E21_T11_TEMP, beyond);
        Compressor_FixedTest_Alarm_HIGH_T10_T11_DELTATest::SetBrineSpread(ID_SENSORS_E22_T10_TEMP,
                                                                            ID_SENSORS_E22_T11_TEMP, beyond);
    }

    static void Pass()
    {
        // The order follows the liquid/water run: alarm flags first, then the collector spreads.
        // The collector check is a call of its own, whereas the heat-carrier spread is evaluated
        // within the flag update.
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        COMPRESSOR_FIXED_CheckT10T11Delta();
    }
};

SCENARIO_CHECK(Compressor_Fixed, COMPRESSOR_FIXED_Alarms_Common_CW_1, CollectorSpreadCheck,
               RunBothUnits(result, Variant::kFirst))

SCENARIO_CHECK(Compressor_Fixed, COMPRESSOR_FIXED_Alarms_Common_CW_2, CollectorSpreadCheck,
               RunBothUnits(result, Variant::kSecond))

// ---- The heat-carrier spread of two units, and their alarm flags on high flow temperature.

class HeatCarrierSpreadCheck : public FixedCheck {
public:
    using FixedCheck::FixedCheck;

protected:
    // The two-unit form of the heat-carrier check. COMPRESSOR_FIXED_T8T9Delta is not called
    // directly: the alarm-flag update alone has to drive the evaluation for E21 and E22.
    void RunBothUnits(TestResult& result)
    {
        const int16_t flow_e21 = variable.SENSORS_E21_T8_TEMP;
        const int16_t flow_e22 = variable.SENSORS_E22_T8_TEMP;
        const uint8_t valve_e21 = variable.D_VALVE_E21_Q21;
        const uint8_t valve_e22 = variable.D_VALVE_E22_Q21;
        const uint8_t allow = variable.ADDITIONAL_ALLOW;
        const uint8_t defrost_e21 = variable.DEFROST_E21_CYCLE;
        const uint8_t defrost_e22 = variable.DEFROST_E22_CYCLE;
        Test_Compressor_Fixed_SetUp();
        variable.COMPRESSOR_E21_E1 = 1;
        variable.COMPRESSOR_E22_E1 = 1;
        variable.IOB37702_CONNECTED_BITMASK = 3;
        SetSpreads(10);
        // Valve position, additional heat and defrost are fixed for both units before the first
        // pass, and all five old values are restored at the end.
        variable.D_VALVE_E21_Q21 = 0;
        variable.D_VALVE_E22_Q21 = 0;
        variable.ADDITIONAL_ALLOW = 0;
        variable.DEFROST_E21_CYCLE = 0;
        variable.DEFROST_E22_CYCLE = 0;
        // This pass lets the module see the outputs and begin the after-switch delays. Once those
        // are forced over, the second pass has to start the spread delays, and the third, after
        // the ticks, raises both warnings.
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        TIMER_SetDone(TIMER_COMPRESSOR_E21_T8_T9_DELAY_AFTER_SWITCH);
        TIMER_SetDone(TIMER_COMPRESSOR_E22_T8_T9_DELAY_AFTER_SWITCH);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        CHECK(TIMER_IsRunning(TIMER_COMPRESSOR_E21_T8_T9_DELAY));
        CHECK(TIMER_IsRunning(TIMER_COMPRESSOR_E22_T8_T9_DELAY));

        TIMER_SetDone(TIMER_COMPRESSOR_E21_T8_T9_DELAY);
        TIMER_SetDone(TIMER_COMPRESSOR_E22_T8_T9_DELAY);
        Ticks(7);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        CHECK(ALERT_IsActive(aID_HIGH_T8_T9_DELTA_WARNING));
        CHECK(ALERT_IsActive(aID_HIGH_T8_T9_2_DELTA_WARNING));

        SetSpreads(-10);
        // With both spreads 1.0 K inside the limit the warnings go without acknowledgement, and
        // the later acknowledgements must not bring them back.
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        CHECK(!ALERT_IsActive(aID_HIGH_T8_T9_DELTA_WARNING));
        CHECK(!ALERT_IsActive(aID_HIGH_T8_T9_2_DELTA_WARNING));

        ALERT_Acknowledge(aID_HIGH_T8_T9_DELTA_WARNING);
        ALERT_Acknowledge(aID_HIGH_T8_T9_2_DELTA_WARNING);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        CHECK(!ALERT_IsActive(aID_HIGH_T8_T9_DELTA_WARNING));
        CHECK(!ALERT_IsActive(aID_HIGH_T8_T9_2_DELTA_WARNING));

        variable.SENSORS_E21_T8_TEMP = flow_e21;
        variable.SENSORS_E22_T8_TEMP = flow_e22;
        variable.D_VALVE_E21_Q21 = valve_e21;
        variable.D_VALVE_E22_Q21 = valve_e22;
        variable.ADDITIONAL_ALLOW = allow;
        variable.DEFROST_E21_CYCLE = defrost_e21;
        variable.DEFROST_E22_CYCLE = defrost_e22;
        Test_Compressor_Fixed_TearDown();
    }

private:
    // T8 the permitted heat-carrier spread plus `beyond` tenths above each unit's T9.
    static void SetSpreads(int32_t beyond)
    {
        // One offset serves both units, each measured from its own T9. With a permitted spread of
        // 10 it is 110 for beyond 10 and 90 for beyond -10.
        const int32_t spread = 10 * variable.COMPRESSOR_T8_T9_MAX_DELTA_TEMP + beyond;
        SetTemperature(ID_SENSORS_E21_T8_TEMP, variable.SENSORS_E21_T9_TEMP + spread);
        SetTemperature(ID_SENSORS_E22_T8_TEMP, variable.SENSORS_E22_T9_TEMP + spread);
    }
};

SCENARIO_CHECK(Compressor_Fixed, COMPRESSOR_FIXED_Alarms_Common_HW_1, HeatCarrierSpreadCheck, RunBothUnits(result))

SCENARIO_CHECK(Compressor_Fixed, COMPRESSOR_FIXED_Alarms_Common_HW_2, HeatCarrierSpreadCheck, RunBothUnits(result))

class Compressor_FixedCOMPRESSOR_FIXED_Alarms_Common_HW_1_aTest : public FixedCheck {
public:
    Compressor_FixedCOMPRESSOR_FIXED_Alarms_Common_HW_1_aTest()
        : FixedCheck("COMPRESSOR_FIXED_Alarms_Common_HW_1_aTest")
    {
    }
    void Execute(TestResult& result) override
    {
        Test_Compressor_Fixed_SetUp();
        variable.COMPRESSOR_E21_E1 = 1;
        variable.COMPRESSOR_E22_E1 = 1;
        variable.IOB37702_CONNECTED_BITMASK = 3;
        Ticks(7);
        // A first update with the outputs on and no high flow alert present; the alerts are set
        // after it, so the second update has to take up the change.
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        ALERT_Set(aID_HIGH_T8_ERROR);
        ALERT_Set(aID_HIGH_FLOW_E22_T8);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        // The flags are read through the units' records, where entry 0 is E21 and entry 1 is E22.
        // compAlarm is a pointer to the flag, hence the dereference.
        CHECK(*COMP_Status[0].compAlarm);
        CHECK(*COMP_Status[1].compAlarm);
        Test_Compressor_Fixed_TearDown();
    }
};

class Compressor_FixedCOMPRESSOR_FIXED_Alarms_Common_HW_2_aTest : public FixedCheck {
public:
    Compressor_FixedCOMPRESSOR_FIXED_Alarms_Common_HW_2_aTest()
        : FixedCheck("COMPRESSOR_FIXED_Alarms_Common_HW_2_aTest")
    {
    }
    void Execute(TestResult& result) override
    {
        Test_Compressor_Fixed_SetUp();
        // Unlike the check before, this one does not write the output of E22, and afterwards it
        // verifies the flag of E21 alone.
        variable.COMPRESSOR_E21_E1 = 1;
        variable.IOB37702_CONNECTED_BITMASK = 3;
        Ticks(7);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        ALERT_Set(aID_HIGH_T8_ERROR);
        ALERT_Set(aID_HIGH_FLOW_E22_T8);
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        CHECK(*COMP_Status[0].compAlarm);
        Test_Compressor_Fixed_TearDown();
    }
};

// ---- The collector sensors of E21 and E22 broken or whole: a brine/water configuration stops a
// unit whose two collector sensors are both broken.

class CollectorSensorCheck : public FixedCheck {
public:
    using FixedCheck::FixedCheck;

protected:
    // Each status applies to both collector sensors of a unit, and each unit's flag must follow
    // its own pair. With 0 and 1, for example, E21 has to be flagged and E22 not. A pair with one
    // broken sensor is not covered.
    void RunSensors(TestResult& result, uint8_t e21_status, uint8_t e22_status)
    {
        const uint8_t saved[] = {variable.SENSORS_E21_T10_STATUS, variable.SENSORS_E21_T11_STATUS,
            variable.SENSORS_E22_T10_STATUS, variable.SENSORS_E22_T11_STATUS};
        Test_Compressor_Fixed_SetUp();
        variable.SENSORS_E21_T10_STATUS = e21_status;
        variable.SENSORS_E21_T11_STATUS = e21_status;
        variable.SENSORS_E22_T10_STATUS = e22_status;
        variable.SENSORS_E22_T11_STATUS = e22_status;
        // Neither compressor is started. The flag has to come from the sensor status itself,
        // without a running unit and without an alert being set by the check.
        COMPRESSOR_FIXED_UpdateAlarmFlags();
        if (e21_status) {
            CHECK(!COMPRESSOR_E21_ALARM);
        } else {
            CHECK(COMPRESSOR_E21_ALARM);
        }
        if (e22_status) {
            CHECK(!COMPRESSOR_E22_ALARM);
        } else {
            CHECK(COMPRESSOR_E22_ALARM);
        }
        // The indexes follow the order in which the array was filled: T10 and T11 of E21, then T10
        // and T11 of E22. A change to one list needs the same change in the other.
        variable.SENSORS_E21_T10_STATUS = saved[0];
        variable.SENSORS_E21_T11_STATUS = saved[1];
        variable.SENSORS_E22_T10_STATUS = saved[2];
        variable.SENSORS_E22_T11_STATUS = saved[3];
        Test_Compressor_Fixed_TearDown();
    }
};

// This check and the three after it cover the four combinations of the two units: both broken,
// both whole, E21 broken alone and E22 broken alone.
SCENARIO_CHECK(Compressor_Fixed, Test_COMPRESSOR_FIXED_T10_T11_Broken, CollectorSensorCheck, RunSensors(result, 0, 0))
SCENARIO_CHECK(Compressor_Fixed, Test_COMPRESSOR_FIXED_T10_T11_ok, CollectorSensorCheck, RunSensors(result, 1, 1))
SCENARIO_CHECK(Compressor_Fixed, Test_COMPRESSOR_FIXED_ALARM_T10_T11, CollectorSensorCheck, RunSensors(result, 0, 1))
SCENARIO_CHECK(Compressor_Fixed, Test_COMPRESSOR_FIXED_ALARM_T10_T11_2, CollectorSensorCheck,
               RunSensors(result, 1, 0))

CheckSet<Compressor_FixedKompressor_Main_1b_Test, Compressor_FixedKompressor_Larm_Test, Compressor_FixedTest1Test,
         Compressor_FixedTest_Alarm_T8_HighTest, Compressor_FixedToo_many_high_gt8_3_and_4Test,
         Compressor_FixedTest_Alarm_HIGH_T8_T9_DELTATest, COMPRESSOR_FIXEDCOMPRESSOR_FIXED_AdditionalOnlyTest,
         Compressor_FixedTest_Compressor_Alarm_High_T8_Error_Test,
         Compressor_FixedTest_Compressor_Alarm_High_T8_2_Error_Test,
         Compressor_FixedTest_Compressor_Alarm_High_T6_Error_Test,
         Compressor_FixedTest_Compressor_Alarm_Sensor_T6_Low_ErrorTest,
         Compressor_FixedTest_Compressor_Alarm_Sensor_T6_High_ErrorTest,
         Compressor_FixedTest_Compressor_Alarm_HP_ErrorTest, Compressor_FixedTest_Compressor_Alarm_LP_ErrorTest,
         Compressor_FixedTest_Compressor_Alarm_MB1_ErrorTest, Compressor_FixedTest_Compressor_Alarm_MB2_LW_ErrorTest,
         Compressor_FixedTest_Compressor_Alarm_MB2_AW_ErrorTest, Compressor_FixedTest_Compressor_Alarm_MB2_ErrorTest,
         Compressor_FixedTest_Compressor_Alarm_Fourwayvalve_Delta_ErrorTest,
         Compressor_FixedTest_Compressor_Alarm_Low_Condensor_ErrorTest,
         Compressor_FixedTest_Compressor_Alarm_Low_T10_ErrorTest,
         Compressor_FixedTest_Compressor_Alarm_Low_T10_WarningTest,
         Compressor_FixedTest_Compressor_Alarm_Low_T11_ErrorTest,
         Compressor_FixedTest_Compressor_Alarm_Low_T11_WarningTest,
         Compressor_FixedTest_Compressor_Alarm_Envelope_Out_Stop_WarningTest,
         Compressor_FixedTest_Compressor_Alarm_Envelope_HG_VV_Stop_WarningTest,
         Compressor_FixedTest_Compressor_Alarm_Phase_Detection_ErrorTest,
         Compressor_FixedTest_Compressor_Alarm_High_Temperature_Heating_SystemTest,
         Compressor_FixedTest_Compressor_Several_Alarms_Test, Compressor_FixedTest_Alarm_HIGH_T10_T11_DELTATest,
         Compressor_FixedCOMPRESSOR_FIXED_Alarms_Common_CW_1Test,
         Compressor_FixedCOMPRESSOR_FIXED_Alarms_Common_CW_2Test,
         Compressor_FixedCOMPRESSOR_FIXED_Alarms_Common_HW_1Test,
         Compressor_FixedCOMPRESSOR_FIXED_Alarms_Common_HW_2Test,
         Compressor_FixedCOMPRESSOR_FIXED_Alarms_Common_HW_1_aTest,
         Compressor_FixedCOMPRESSOR_FIXED_Alarms_Common_HW_2_aTest,
         Compressor_FixedTest_COMPRESSOR_FIXED_TooMany_GT8High_WarningsTest,
         Compressor_FixedTest_COMPRESSOR_FIXED_T10_T11_BrokenTest, Compressor_FixedTest_COMPRESSOR_FIXED_T10_T11_okTest,
         Compressor_FixedTest_COMPRESSOR_FIXED_ALARM_T10_T11Test,
         Compressor_FixedTest_COMPRESSOR_FIXED_ALARM_T10_T11_2Test>
    checks;

}  // namespace

void Test_Compressor_Fixed_Init()
{
    // Creates the checks named in the list above. A class written or generated in this file but
    // missing from that list is not created here.
    checks.Construct();
}

void Test_Compressor_Fixed_Exit()
{
    // Counterpart of the Init function: ends the checks it created, so it belongs after a matching
    // Init.
    checks.Destroy();
}
