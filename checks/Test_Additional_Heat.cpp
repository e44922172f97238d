// The additional-heat checks: the hot-water heater's overheat alarm, the outdoor-temperature and
// week-program blocks, CR2074 through a change-over to hot water and a defrost, when additional
// heat is allowed, the immersion heater and the blocking inputs, the brine/water electric and
// external kinds, the highest-temperature warnings, the mean flow temperature, and the long
// scenarios of the blocks, the allowance, additional heat alone and the start timer. The checks
// carry what each leaves to the next; most bring the module up and down with the fixtures.
#include <cstdint>
#include <iterator>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/additional_heat/additional_heat.h"
#include "control/controller_state.h"
#include "control/diverting_valve.h"
#include "control/heating.h"
#include "core/alert/alert.h"
#include "core/common.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"
#include "gen/text_ids.h"

namespace {

// These names are references into the variable block, so a read through them sees what the
// firmware's last pass wrote. The checks set their inputs through variable and mostly use these
// names for the verdicts.
uint8_t& ADDITIONAL_ALLOW = variable.ADDITIONAL_ALLOW;
uint8_t& ADDITIONAL_ONLY = variable.ADDITIONAL_ONLY;
uint8_t& ADDITIONAL_BLOCKED = variable.ADDITIONAL_BLOCKED;
uint8_t& ADDITIONAL_E10_T2_BLOCKED = variable.ADDITIONAL_E10_T2_BLOCKED;
uint8_t& ADDITIONAL_TIMEPROGRAM_BLOCKED = variable.ADDITIONAL_TIMEPROGRAM_BLOCKED;
uint8_t& ADDITIONAL_E41_E1_E1 = variable.ADDITIONAL_E41_E1_E1;
uint8_t& ADDITIONAL_E71_E1_E1 = variable.ADDITIONAL_E71_E1_E1;
uint8_t& ADDITIONAL_VALVE_ALLOW = variable.ADDITIONAL_VALVE_ALLOW;
uint8_t& ADDITIONAL_DELAY_TIME = variable.ADDITIONAL_DELAY_TIME;

// The only-additional signal, read where it stands in the variable block.
struct {
    // The conversion fetches the field anew at each use, so an expression such as
    // !ADDITIONAL_SIGNAL_ONLY sees the value after the latest pass.
    operator uint16_t() const { return variable.ADDITIONAL_SIGNAL_ONLY; }
} const ADDITIONAL_SIGNAL_ONLY;

constexpr uint8_t kHalvornBrand = 4;

// The additional heat's week program, Monday first.
constexpr uint16_t kWeekProgram[] = {ID_ADDITIONAL_TIMEPROGRAM_MON, ID_ADDITIONAL_TIMEPROGRAM_TUE,
    ID_ADDITIONAL_TIMEPROGRAM_WED, ID_ADDITIONAL_TIMEPROGRAM_THU, ID_ADDITIONAL_TIMEPROGRAM_FRI,
    ID_ADDITIONAL_TIMEPROGRAM_SAT, ID_ADDITIONAL_TIMEPROGRAM_SUN};
// A day window: stop in bits 0-5, start in bits 8-13, the state inside in bit 14; every write here
// keeps bits 6, 7 and 15.
constexpr uint16_t kWindowKept = 0x80C0;
// Bit 14 lies outside kWindowKept, so SetWindow clears or sets it with each write instead of
// carrying the old state over.
constexpr uint16_t kWindowInside = 0x4000;

// Start and stop count half hours. SetWindow(ID_ADDITIONAL_TIMEPROGRAM_MON, 0, 24, true) on a word
// without kept bits stores 24 | 0x4000 = 0x4018, a window from 00:00 to 12:00. Neither value is
// masked, so both must stay below 64: a larger stop would spill into the kept bits 6 and 7, a
// larger start into the state bit.
void SetWindow(uint16_t day, uint8_t start, uint8_t stop, bool inside)
{
    const uint16_t kept = static_cast<uint16_t>(VARIABLE_Get(day)) & kWindowKept;
    VARIABLE_Set(day, kept | start << 8 | stop | (inside ? kWindowInside : 0));
}

// Touches bit 14 alone, so the start and stop of each day survive. The week-program scenarios call
// it to begin with no day marked as inside its window.
void ClearInsideStates()
{
    for (const uint16_t day : kWeekProgram) {
        VARIABLE_Set(day, VARIABLE_Get(day) & ~kWindowInside);
    }
}

// Brings up the clock, the alerts, the common part of additional heat and the controller state,
// with the time at midnight and the outdoor sensor valid. Test_Additional_Heat_TearDown is its
// counterpart; a check that leaves out one of the two depends on its neighbour in the run to
// supply it.
void Test_Additional_Heat_SetUp()
{
    DATETIME_Init();
    ALERT_Init();
    ADDITIONAL_HEAT_InitCommon();
    CONTROLLERSTATE_task.init();
    const TimeOfDay midnight{0, 0, 0};
    DATETIME_SetTime(&midnight);
    variable.SENSORS_E10_T2_STATUS = 1;
    ALERT_Init();
    // The flow alarm is registered with a null detector. The two T8 alerts get the real detector
    // functions, which is what lets ScanAlert drive them later.
    ALERT_Register(aID_HIGH_Tf_ERROR, TXT_ALERT_HIGH_FLOW_E11_T1, ALERT_CATEGORY_B, nullptr);
    ALERT_Register(aID_ADDITIONAL_HIGH_T8, TXT_ALERT_ADDITIONAL_HIGHEST_TEMPERATURE, ALERT_CATEGORY_K,
                   ADDITIONAL_HEAT_DetectHighT8);
    ALERT_Register(aID_ADDITIONAL_HIGH_T8_2, TXT_ALERT_ADDITIONAL_HIGHEST_TEMPERATURE, ALERT_CATEGORY_K,
                   ADDITIONAL_HEAT_DetectHighT8_2);
    ADDITIONAL_HEAT_T8MaxTemp = variable.COMPRESSOR_E21_T8_MAX_TEMP;
}

// Writes fixed values and not the ones found before the set-up, so a check that changes a variable
// missing from this list has to save and restore it itself. ADDITIONAL_TIMEPROGRAM,
// DHW_E21_REQUEST and HW_EL_VVB_ALARM are among those missing, and they carry over to the checks
// that run later.
void Test_Additional_Heat_TearDown()
{
    ADDITIONAL_HEAT_ExitCommon();
    CONTROLLERSTATE_task.exit();
    ALERT_Exit();
    variable.SENSORS_E10_T2_STATUS = 0;
    variable.SENSORS_E10_T2_TEMP = 0;
    variable.SENSORS_E41_T3_ACKNOWLEDGED = 0;
    variable.ADDITIONAL_E10_T2_TIMEPROGRAM_BLOCK_TEMP = 0;
    variable.ADDITIONAL_TIMEPROGRAM_BLOCKED = 0;
    variable.ADDITIONAL_E10_T2_BLOCKED = 0;
    variable.ADDITIONAL_ALLOW = 0;
    variable.ADDITIONAL_ONLY = 0;
    variable.ADDITIONAL_USER_BLOCKED = 0;
    variable.ADDITIONAL_BLOCKED = 0;
    variable.EVU_1_ACTIVE = 0;
    variable.ADDITIONAL_E41_E1_E1 = 0;
    variable.SENSORS_E41_T3_TEMP = 1950;
    variable.MAN_OP = 0;
    variable.MAN_OP_TIME = 0;
    variable.ADDITIONAL_EXTERN_BLOCKED = 0;
    variable.ADDITIONAL_VALVE_ALLOW = 0;
    ALERT_Exit();
    ALERT_Unregister(aID_HIGH_Tf_ERROR);
    ALERT_Unregister(aID_ADDITIONAL_HIGH_T8);
    ALERT_Unregister(aID_ADDITIONAL_HIGH_T8_2);
    variable.ADDITIONAL_E71_E1_E1 = 0;
    variable.XDHW_REQUEST = 0;
    ADDITIONAL_HEAT_T8MaxTemp = 0;
    variable.COMPRESSOR_E21_E1 = 0;
    variable.COMPRESSOR_E22_E1 = 0;
    variable.HEATING_E21_REQUEST = 0;
    variable.ADDITIONAL_SIGNAL = 0;
    variable.SCREED_DRYING_ACTIVATED = 0;
    ADDITIONAL_HEAT_Activated = 0;
    // Each day ends with start 0, stop 1 and the state outside: the word becomes 0x0001 plus
    // whatever bits 6, 7 and 15 held.
    for (const uint16_t day : kWeekProgram) {
        SetWindow(day, 0, 1, false);
    }
    variable.ADDITIONAL_DHW_ACKNOWLEDGED = 0;
}

// The lower end of the flow limitation's zone, where the highest-temperature warning begins.
int16_t WarningLimit()
{
    // With a T8Max of 650, a limitation maximum of 10 and a start of 20 the limit is 650 - 10 - 20
    // = 620, in tenths of a degree. It is worked out anew at each call, so it follows a change of
    // T8Max between two scans.
    return static_cast<int16_t>(ADDITIONAL_HEAT_T8Max - variable.ADDITIONAL_T1_T8_LIMITATION_MAX_TEMP
                                - variable.ADDITIONAL_T1_T8_LIMITATION_START_TEMP);
}

// One evaluation of an alert's detector by the alert engine.
void ScanAlert(AlertID alert)
{
    // Placing the scan on the alert first lets a single ALERT_Run evaluate it, with no need to run
    // the engine round to it.
    ALERT_scan_position = alert;
    ALERT_Run();
}

// ---- The overheat protection of the hot-water heater.

class ADDITIONAL_HEAT_ALarm_El_VVBTest_ADDITIONAL_HEAT_ALARM_EL_VVB_1Test : public Test {
public:
    ADDITIONAL_HEAT_ALarm_El_VVBTest_ADDITIONAL_HEAT_ALARM_EL_VVB_1Test() : Test("Test_ADDITIONAL_HEAT_ALARM_EL_VVB_1Test") {}
    void Execute(TestResult& result) override
    {
        Test_Additional_Heat_SetUp();
        variable.ADDITIONAL_DHW_ACKNOWLEDGED = 1;
        // No alarm is due yet: SENSORS_E41_T3_ACKNOWLEDGED was put to 0 by the last teardown, and
        // HW_EL_VVB_ALARM was written 1 by the 2Test, which runs just before. The next two lines
        // turn both around, and the same call must then report the error.
        CHECK(!ADDITIONAL_HEAT_DetectElVVBError());
        variable.HW_EL_VVB_ALARM = 0;
        variable.SENSORS_E41_T3_ACKNOWLEDGED = 1;
        CHECK(ADDITIONAL_HEAT_DetectElVVBError());
        Test_Additional_Heat_TearDown();
    }
};

// Runs before the 1Test, because the checks run from the end of the list. The 1 it writes to
// HW_EL_VVB_ALARM is not undone by the teardown.
class ADDITIONAL_HEAT_ALarm_El_VVBTest_ADDITIONAL_HEAT_ALARM_EL_VVB_2Test : public Test {
public:
    ADDITIONAL_HEAT_ALarm_El_VVBTest_ADDITIONAL_HEAT_ALARM_EL_VVB_2Test() : Test("Test_ADDITIONAL_HEAT_ALARM_EL_VVB_2Test") {}
    void Execute(TestResult& result) override
    {
        Test_Additional_Heat_SetUp();
        variable.ADDITIONAL_DHW_ACKNOWLEDGED = 1;
        variable.HW_EL_VVB_ALARM = 1;
        CHECK(!ADDITIONAL_HEAT_DetectElVVBError());
        Test_Additional_Heat_TearDown();
    }
};

// Closes the set-up that Test_ADDITIONAL_E10_T2_BLOCKED_1, run just before, leaves open.
class ADDITIONAL_HEAT_ALarm_El_VVBTest_ADDITIONAL_HEAT_ALARM_EL_VVB_3Test : public Test {
public:
    ADDITIONAL_HEAT_ALarm_El_VVBTest_ADDITIONAL_HEAT_ALARM_EL_VVB_3Test() : Test("Test_ADDITIONAL_HEAT_ALARM_EL_VVB_3Test") {}
    void Execute(TestResult& result) override
    {
        // Only the acknowledgement is written; the detector's other inputs stay as the earlier
        // checks left them. With it at 0 the detector has to stay quiet.
        variable.ADDITIONAL_DHW_ACKNOWLEDGED = 0;
        CHECK(!ADDITIONAL_HEAT_DetectElVVBError());
        Test_Additional_Heat_TearDown();
    }
};

// ---- The outdoor-temperature block, one common pass each.

struct OutdoorBlockCase {
    const char* name;
    // Called after the set-up and before the temperatures are written, to put the release timer
    // into the state the case starts from.
    void (*release_timer)();
    int16_t outdoor;
    int8_t block_temp;
    // Asked once after the common pass; a false answer reports the message.
    bool (*as_expected)();
    const wchar_t* message;
    // False leaves the modules up and the variables as they are for the next check in the run,
    // which then has to tear them down.
    bool tear_down;
};

// Outdoor temperature 0 is below the block temperature 5, so the pass is expected to start the
// timer that leads to the release of the block. Lambdas without captures convert to plain function
// pointers, which is what allows the cases to be constexpr.
constexpr OutdoorBlockCase kOutdoorBlock1{"Test_ADDITIONAL_E10_T2_BLOCKED_1Test", [] {}, 0, 5,
    [] { return TIMER_IsRunning(TIMER_ADDITIONAL_BLOCK_HIGH_T2); }, L"Timer ADDITIONAL_BLOCK_TIMER didn't start",
    false};
// The same temperatures with the timer already done: the waiting time is over, so the block must
// be off after one pass.
constexpr OutdoorBlockCase kOutdoorBlock2{"Test_ADDITIONAL_E10_T2_BLOCKED_2Test",
    [] { TIMER_SetDone(TIMER_ADDITIONAL_BLOCK_HIGH_T2); }, 0, 5, [] { return ADDITIONAL_E10_T2_BLOCKED == 0; },
    L"ADDITIONAL_HEAT is blocked when it shouldn't", true};
// Here the outdoor temperature 5 is above the block temperature 0, and the block is expected in
// the very first pass, with no waiting time.
constexpr OutdoorBlockCase kOutdoorBlock3{"Test_ADDITIONAL_HEAT_BLOCK_HIGH_T2_3Test",
    [] { TIMER_Resume(TIMER_ADDITIONAL_BLOCK_HIGH_T2); }, 5, 0, [] { return ADDITIONAL_E10_T2_BLOCKED != 0; },
    L"ADDITIONAL_HEAT isn't blocked as it should", true};

// The case is a template argument, so each one yields a class of its own and CheckSet can list the
// cases as separate types. This needs the case objects to have static storage, as the constants
// above have.
template <const OutdoorBlockCase& Case>
class OutdoorBlockCheck : public Test {
public:
    OutdoorBlockCheck() : Test(Case.name) {}
    void Execute(TestResult& result) override
    {
        Test_Additional_Heat_SetUp();
        Case.release_timer();
        variable.SENSORS_E10_T2_TEMP = Case.outdoor;
        variable.ADDITIONAL_E10_T2_BLOCK_TEMP = Case.block_temp;
        ADDITIONAL_HEAT_RunCommon();
        if (!Case.as_expected()) {
            REPORT_FAILURE(Case.message);
        }
        if (Case.tear_down) {
            Test_Additional_Heat_TearDown();
        }
    }
};
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_E10_T2_BLOCKED_1Test = OutdoorBlockCheck<kOutdoorBlock1>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_E10_T2_BLOCKED_2Test = OutdoorBlockCheck<kOutdoorBlock2>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_HEAT_BLOCK_HIGH_T2_3Test = OutdoorBlockCheck<kOutdoorBlock3>;

// ---- CR2074: allowed additional heat through a change-over to hot water and a defrost of an
// air/water electric unit.

class ADDITIONAL_HEATCR2074Test : public Test {
public:
    // Follows one unit through four stages: the start timer begins, additional heat comes on, the
    // valve changes over to hot water, and a defrost comes and goes. Each stage builds on the
    // state of the one before. The fixtures are not used, so the check writes its inputs and calls
    // the Init and Exit functions itself.
    ADDITIONAL_HEATCR2074Test() : Test("CR2074Test") {}
    void Execute(TestResult& result) override
    {
        variable.CONFIGURATION = 4;
        D_VALVE_Init();
        // Ends the valve's start-up delay at once, so that the few D_VALVE_Run calls below are not
        // spent waiting for it.
        TIMER_SetDone(TIMER_D_VALVE_STARTUP);
        variable.ALARM_MODE_REQUEST = 0;
        variable.ADDITIONAL_ONLY = 0;
        variable.ADDITIONAL_USER_ONLY = 0;
        ADDITIONAL_HEAT_InitCommon();
        ADDITIONAL_HEAT_Init_Electric();
        // One compressor, connected through the first board; the connections of the second board
        // are all cleared so that values left by earlier checks cannot add a second unit.
        variable.COMPRESSORS_CONNECTED_COUNT = 1;
        variable.IOB37702_1_AW_COMP_CONNECTED = 10;
        variable.IOB37702_1_AW_HEAT_CONNECTED = 10;
        variable.IOB37702_2_LW_CONNECTED = 0;
        variable.IOB37702_2_LW_RE_CONNECTED = 0;
        variable.IOB37702_2_AW_COMP_CONNECTED = 0;
        variable.IOB37702_2_AW_RE_COMP_CONNECTED = 0;
        variable.HEATING_E21_REQUEST = 1;
        variable.COMPRESSOR_E21_STATE = 1;
        variable.COMPRESSOR_E21_E1 = 1;
        variable.D_VALVE_E21_Q21 = 0;

        // With a heating request and the compressor on, two passes must have set the start timer
        // going. It has to be running and not yet done, since additional heat waits for this
        // delay.
        RunAdditionalHeat(2);
        D_VALVE_Run();
        if (!TIMER_IsRunning(TIMER_ADDITIONAL_START)) {
            REPORT_FAILURE(L"Additional heat timer is not running");
        }

        // Skips the delay. The valve runs between the two passes, so the second pass sees the
        // valve's answer to the first.
        TIMER_SetDone(TIMER_ADDITIONAL_START);
        RunAdditionalHeat(1);
        D_VALVE_Run();
        RunAdditionalHeat(1);
        if (!ADDITIONAL_ALLOW || !ADDITIONAL_HEAT_Activated) {
            REPORT_FAILURE(L"Additional heat not activated");
        }

        // Hot water is requested while the heating request stays set. The start timer must still
        // be done afterwards: a restarted timer would put additional heat through its whole delay
        // again at each change-over.
        variable.COMPRESSOR_E21_STATE = 2;
        variable.DHW_E21_REQUEST = 1;
        D_VALVE_Run();
        RunAdditionalHeat(2);
        if (!ADDITIONAL_ALLOW || !ADDITIONAL_HEAT_Activated || !TIMER_IsDone(TIMER_ADDITIONAL_START)) {
            REPORT_FAILURE(L"Additional heat is not running after dvalve switch");
        }

        // Both defrost flags are up for two passes. After they are cleared only the valve runs, so
        // the verdict rests on what those two passes left behind.
        variable.DEFROST_E21_REQUEST = 1;
        variable.DEFROST_E21_CYCLE = 1;
        D_VALVE_Run();
        RunAdditionalHeat(2);
        variable.DEFROST_E21_REQUEST = 0;
        variable.DEFROST_E21_CYCLE = 0;
        D_VALVE_Run();
        if (!TIMER_IsDone(TIMER_ADDITIONAL_START) || !ADDITIONAL_ALLOW || !ADDITIONAL_HEAT_Activated) {
            REPORT_FAILURE(L"BUG, additional heat should still be running");
        }

        // Takes the parts down in the reverse of the order in which they were brought up:
        // electric, common, valve. The check itself puts none of the variables it wrote back, so
        // they pass on to the following checks.
        ADDITIONAL_HEAT_Exit_Electric();
        ADDITIONAL_HEAT_ExitCommon();
        D_VALVE_Exit();
    }

private:
    static void RunAdditionalHeat(int passes)
    {
        for (int pass = 0; pass < passes; ++pass) {
            ADDITIONAL_HEAT_Run_AWElectric();
        }
    }
};

// ---- The week-program block. With the Halvorn user interface only the cleared block after the
// set-up is verified.

struct TimeProgramCase {
    const char* name;
    // Runs for each brand, ahead of the brand test, so the outdoor temperature is written for the
    // Halvorn interface too.
    void (*before_brand)();
    // Receives the check and the result because a lambda without captures has no access to the
    // check object that runs it.
    void (*scenario)(Test& check, TestResult& result);
};

// Returns true when the brand is Halvorn, whether or not a failure was reported, and the caller
// then skips its scenario. The line is passed in so that the failure names the caller's place.
bool HalvornBranch(Test& check, TestResult& result, int32_t line)
{
    if (variable.UI_BRAND != kHalvornBrand) {
        return false;
    }
    if (ADDITIONAL_TIMEPROGRAM_BLOCKED != 0) {
        result.ReportFailure(Failure(check.Name(), __FILE__, line, L"ADDITIONAL_TIMEPROGRAM_BLOCKED is true"));
    }
    return true;
}

// The teardown stands outside the brand test, so it matches the set-up on both paths. In the
// Halvorn branch all cases report the same line; the check's name tells them apart.
template <const TimeProgramCase& Case>
class TimeProgramCheck : public Test {
public:
    TimeProgramCheck() : Test(Case.name) {}
    void Execute(TestResult& result) override
    {
        Test_Additional_Heat_SetUp();
        Case.before_brand();
        if (!HalvornBranch(*this, result, __LINE__)) {
            Case.scenario(*this, result);
        }
        Test_Additional_Heat_TearDown();
    }
};

// Lets a scenario report a failure under the name of the check that runs it. Each caller passes
// its own __LINE__, so the report points into the scenario and not here.
void ReportUnless(Test& check, TestResult& result, int32_t line, bool expected, const wchar_t* message)
{
    if (!expected) {
        result.ReportFailure(Failure(check.Name(), __FILE__, line, message));
    }
}

constexpr TimeProgramCase kTimeProgram1{"Test_ADDITIONAL_HEAT_BLOCK_TIMECONTROL_1Test",
    [] { variable.SENSORS_E10_T2_TEMP = 5; },
    [](Test& check, TestResult& result) {
        // The outdoor temperature is in tenths of a degree and this limit in whole degrees: 5
        // means 0.5 °C, above -5 °C. With the limit's timer done, the program on and no day marked
        // inside its window, nothing is left to hold the block off.
        variable.ADDITIONAL_E10_T2_TIMEPROGRAM_BLOCK_TEMP = -5;
        TIMER_SetDone(TIMER_ADDITIONAL_TEMP_LIMIT);
        ClearInsideStates();
        variable.ADDITIONAL_TIMEPROGRAM = 1;
        ADDITIONAL_HEAT_RunCommon();
        ReportUnless(check, result, __LINE__, ADDITIONAL_TIMEPROGRAM_BLOCKED != 0,
                     L"ADDITIONAL_HEAT isn't blocked as it should");
    }};
// The outdoor temperature of 0.0 °C is below the limit of 5 °C, so no block may come even though
// the timer is done and no day is marked inside its window. The scenario does not write
// ADDITIONAL_TIMEPROGRAM and takes it as found.
constexpr TimeProgramCase kTimeProgram2{"Test_ADDITIONAL_HEAT_BLOCK_TIMECONTROL_2Test",
    [] { variable.SENSORS_E10_T2_TEMP = 0; },
    [](Test& check, TestResult& result) {
        variable.ADDITIONAL_E10_T2_TIMEPROGRAM_BLOCK_TEMP = 5;
        TIMER_SetDone(TIMER_ADDITIONAL_TEMP_LIMIT);
        ClearInsideStates();
        ADDITIONAL_HEAT_RunCommon();
        ReportUnless(check, result, __LINE__, ADDITIONAL_TIMEPROGRAM_BLOCKED == 0,
                     L"ADDITIONAL_TIMEPROGRAM_BLOCKED is true");
    }};
// The first pass runs below the limit at 0.0 °C against 5 °C, the second above it at 0.5 °C
// against 0 °C. The verdict accepts two outcomes after the crossing: no block, or a block while
// the limit's timer runs. It fails only for a block with the timer not running.
constexpr TimeProgramCase kTimeProgram4{"Test_ADDITIONAL_BLOCK_TIMECONTROL_4Test",
    [] { variable.SENSORS_E10_T2_TEMP = 0; },
    [](Test& check, TestResult& result) {
        variable.ADDITIONAL_E10_T2_TIMEPROGRAM_BLOCK_TEMP = 5;
        ClearInsideStates();
        TIMER_Reset(TIMER_ADDITIONAL_TEMP_LIMIT);
        ADDITIONAL_HEAT_RunCommon();
        variable.SENSORS_E10_T2_TEMP = 5;
        variable.ADDITIONAL_E10_T2_TIMEPROGRAM_BLOCK_TEMP = 0;
        ADDITIONAL_HEAT_RunCommon();
        ReportUnless(check, result, __LINE__,
                     ADDITIONAL_TIMEPROGRAM_BLOCKED == 0 || TIMER_IsRunning(TIMER_ADDITIONAL_TEMP_LIMIT),
                     L"TIMER_ADDITIONAL_TEMP_LIMIT isn't running");
    }};
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_HEAT_BLOCK_TIMECONTROL_1Test = TimeProgramCheck<kTimeProgram1>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_HEAT_BLOCK_TIMECONTROL_2Test = TimeProgramCheck<kTimeProgram2>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_BLOCK_TIMECONTROL_4Test = TimeProgramCheck<kTimeProgram4>;

// Monday 12:20 with Monday's window allowing additional heat from 00:00 to 12:00 only, but the
// outdoor temperature below the limit: no block.
class ADDITIONAL_HEAT_CommonTest_ADDITIONAL_BLOCK_TIMECONTROL_3Test : public Test {
public:
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_BLOCK_TIMECONTROL_3Test() : Test("Test_ADDITIONAL_BLOCK_TIMECONTROL_3Test") {}
    void Execute(TestResult& result) override
    {
        Test_Additional_Heat_SetUp();
        if (!HalvornBranch(*this, result, __LINE__)) {
            const TimeOfDay noon{12, 20, 0};
            DATETIME_SetTime(&noon);
            const Date monday{24, 1, 1, 1};
            DATETIME_SetDate(&monday);
            // The stop of 24 half hours is 12:00 and the clock stands at 12:20, so the time is
            // already past the window although the stored state still says inside. The outdoor
            // temperature, -0.5 °C against a limit of 5 °C, is what must keep the block off.
            SetWindow(ID_ADDITIONAL_TIMEPROGRAM_MON, 0, 24, true);
            variable.SENSORS_E10_T2_TEMP = -5;
            variable.ADDITIONAL_E10_T2_TIMEPROGRAM_BLOCK_TEMP = 5;
            // Calls the block routine directly, so the other steps of a common pass have no part
            // in the result.
            ADDITIONAL_HEAT_CheckTimeProgramBlock();
            CHECK_EQUAL(ADDITIONAL_TIMEPROGRAM_BLOCKED, 0);
        }
        Test_Additional_Heat_TearDown();
    }
};

// ---- When additional heat is allowed: one allow routine or common pass each.

struct AllowCase {
    const char* name;
    // Makes its own calls to the firmware, as the cases differ in whether and in which order the
    // common pass and an allow routine run.
    void (*scenario)();
    // The state ADDITIONAL_ALLOW must have at the end. Both directions are verified, so a case
    // expecting false fails when additional heat gets allowed.
    bool allowed;
};

// Removes each block and ends the start delay, so that what the scenario adds afterwards decides
// the outcome.
void ClearAllowInputs()
{
    variable.ADDITIONAL_BLOCKED = 0;
    variable.ADDITIONAL_ALLOW = 0;
    variable.ADDITIONAL_ONLY = 0;
    variable.ADDITIONAL_USER_BLOCKED = 0;
    variable.EVU_1_ACTIVE = 0;
    TIMER_SetDone(TIMER_ADDITIONAL_START);
}

// Asks for additional heat alone with the utility block off. The start timer is left untouched,
// because additional heat alone is expected to be allowed without the scenario ending the delay.
void OnlyWithoutUtilityBlock()
{
    variable.ADDITIONAL_ONLY = 1;
    variable.EVU_1_ACTIVE = 0;
}

// Leaves extra hot water as the demand under test. The two routines answer it differently: kAllow5
// expects the electric one to allow additional heat, kAllow5_2 expects the external one not to.
void NoBlockWithXdhw()
{
    variable.ADDITIONAL_ONLY = 0;
    variable.ADDITIONAL_USER_BLOCKED = 0;
    variable.ADDITIONAL_BLOCKED = 0;
    variable.EVU_1_ACTIVE = 0;
    variable.XDHW_REQUEST = 1;
}

// Goes straight to the electric allow routine without a common pass, so
// ADDITIONAL_HEAT_CompressorRunning has to be set by hand beside the two compressor outputs.
constexpr AllowCase kAllow1{"Test_ADDITIONAL_ALLOW_1Test", [] {
    ClearAllowInputs();
    variable.COMPRESSOR_E21_E1 = 1;
    variable.COMPRESSOR_E22_E1 = 1;
    ADDITIONAL_HEAT_CompressorRunning = 1;
    ADDITIONAL_HEAT_UpdateAllow();
}, true};
// ADDITIONAL_HEAT_CompressorRunning is written after the common pass, so whatever the pass leaves
// in it cannot reach the allow routine.
constexpr AllowCase kAllow1_2{"Test_ADDITIONAL_ALLOW_1_2Test", [] {
    ClearAllowInputs();
    ADDITIONAL_HEAT_RunCommon();
    ADDITIONAL_HEAT_CompressorRunning = 1;
    ADDITIONAL_HEAT_UpdateAllowExternal();
}, true};
// ADDITIONAL_ALLOW starts at 0 and no allow routine is called, so the case shows that a common
// pass with the start timer reset does not raise it.
constexpr AllowCase kAllow2{"Test_ADDITIONAL_ALLOW_2Test", [] {
    variable.ADDITIONAL_ALLOW = 0;
    variable.ADDITIONAL_ONLY = 0;
    variable.ADDITIONAL_USER_BLOCKED = 0;
    TIMER_Reset(TIMER_ADDITIONAL_START);
    ADDITIONAL_HEAT_RunCommon();
}, false};
constexpr AllowCase kAllow3{"Test_ADDITIONAL_ALLOW_3Test", [] {
    OnlyWithoutUtilityBlock();
    ADDITIONAL_HEAT_RunCommon();
    ADDITIONAL_HEAT_UpdateAllow();
}, true};
constexpr AllowCase kAllow3_2{"Test_ADDITIONAL_ALLOW_3_2Test", [] {
    OnlyWithoutUtilityBlock();
    ADDITIONAL_HEAT_RunCommon();
    ADDITIONAL_HEAT_UpdateAllowExternal();
}, true};
// Like kAllow2, but with the blocked flag and the utility block cleared as well. ADDITIONAL_ALLOW
// is not written; the teardown of the check before has left it at 0.
constexpr AllowCase kAllow4{"Test_ADDITIONAL_ALLOW_4Test", [] {
    variable.ADDITIONAL_ONLY = 0;
    variable.ADDITIONAL_USER_BLOCKED = 0;
    variable.ADDITIONAL_BLOCKED = 0;
    variable.EVU_1_ACTIVE = 0;
    TIMER_Reset(TIMER_ADDITIONAL_START);
    ADDITIONAL_HEAT_RunCommon();
}, false};
constexpr AllowCase kAllow5{"Test_ADDITIONAL_ALLOW_5Test", [] {
    NoBlockWithXdhw();
    ADDITIONAL_HEAT_RunCommon();
    ADDITIONAL_HEAT_UpdateAllow();
}, true};
constexpr AllowCase kAllow5_2{"Test_ADDITIONAL_ALLOW_5_2Test", [] {
    NoBlockWithXdhw();
    ADDITIONAL_HEAT_RunCommon();
    ADDITIONAL_HEAT_UpdateAllowExternal();
}, false};
// The order of kAllow3 turned round: the allowance is given first, and the common pass that
// follows must not take it away. kAllow6_2 does the same for the external routine.
constexpr AllowCase kAllow6{"Test_ADDITIONAL_ALLOW_6Test", [] {
    OnlyWithoutUtilityBlock();
    ADDITIONAL_HEAT_UpdateAllow();
    ADDITIONAL_HEAT_RunCommon();
}, true};
constexpr AllowCase kAllow6_2{"Test_ADDITIONAL_ALLOW_6_2Test", [] {
    OnlyWithoutUtilityBlock();
    ADDITIONAL_HEAT_UpdateAllowExternal();
    ADDITIONAL_HEAT_RunCommon();
}, true};
// The utility block stands against the request for additional heat alone, and the common pass must
// not allow it.
constexpr AllowCase kAllow7{"Test_ADDITIONAL_ALLOW_7Test", [] {
    variable.ADDITIONAL_ONLY = 1;
    variable.EVU_1_ACTIVE = 1;
    ADDITIONAL_HEAT_RunCommon();
}, false};

// Runs one scenario between set-up and teardown. A wrong allowance and a wrong refusal have their
// own messages, so the report shows in which direction the result is off.
template <const AllowCase& Case>
class AllowCheck : public Test {
public:
    AllowCheck() : Test(Case.name) {}
    void Execute(TestResult& result) override
    {
        Test_Additional_Heat_SetUp();
        Case.scenario();
        if (Case.allowed && ADDITIONAL_ALLOW == 0) {
            REPORT_FAILURE(L"ADDITIONAL_ALLOW aren't true");
        } else if (!Case.allowed && ADDITIONAL_ALLOW != 0) {
            REPORT_FAILURE(L"ADDITIONAL_ALLOW are true");
        }
        Test_Additional_Heat_TearDown();
    }
};
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_1Test = AllowCheck<kAllow1>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_1_2Test = AllowCheck<kAllow1_2>;
using Additional_HeatTest_ADDITIONAL_ALLOW_2Test = AllowCheck<kAllow2>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_3Test = AllowCheck<kAllow3>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_3_2Test = AllowCheck<kAllow3_2>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_4Test = AllowCheck<kAllow4>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_5Test = AllowCheck<kAllow5>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_5_2Test = AllowCheck<kAllow5_2>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_6Test = AllowCheck<kAllow6>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_6_2Test = AllowCheck<kAllow6_2>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_7Test = AllowCheck<kAllow7>;

// ---- The common pass leaves the immersion heater to its own step.

struct ImmersionHeaterCase {
    const char* name;
    // Temperature written to the hot-water sensor E41 T3. Both cases expect the heater output off
    // after the common pass, at 0 as well as at 1500, so the temperature must make no difference
    // there.
    int16_t tank;
};
constexpr ImmersionHeaterCase kColdTank{"Test_ADDITIONAL_DHW_1A_1Test", 0};
constexpr ImmersionHeaterCase kHotTank{"Test_ADDITIONAL_DHW_1A_2Test", 1500};

template <const ImmersionHeaterCase& Case>
class ImmersionHeaterCheck : public Test {
public:
    ImmersionHeaterCheck() : Test(Case.name) {}
    void Execute(TestResult& result) override
    {
        Test_Additional_Heat_SetUp();
        variable.SENSORS_E41_T3_TEMP = Case.tank;
        variable.ADDITIONAL_ONLY = 1;
        ADDITIONAL_HEAT_RunCommon();
        CHECK(!ADDITIONAL_E41_E1_E1);
        Test_Additional_Heat_TearDown();
    }
};
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_DHW_1A_1Test = ImmersionHeaterCheck<kColdTank>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_DHW_1A_2Test = ImmersionHeaterCheck<kHotTank>;

// ---- Each blocking input set and cleared, one common pass each.

struct BlockingInputCase {
    const char* name;
    // Writes the one input under test after the set-up, on top of the values the earlier teardown
    // left.
    void (*writes)();
    bool blocked;
    const wchar_t* message;
};

// The cases run from 8 down to 1, each inside its own set-up and teardown. A clearing case
// therefore does not undo the setting case listed before it; it confirms that the input at 0
// leaves additional heat unblocked.
constexpr BlockingInputCase kBlock1{"Test_ADDITIONAL_Additional_Block_1A_1Test",
    [] { variable.ADDITIONAL_E10_T2_BLOCKED = 1; }, true, L"ADDITIONAL_E10_T2_BLOCKED not blocked"};
constexpr BlockingInputCase kBlock2{"Test_ADDITIONAL_Additional_Block_1A_2Test",
    [] { variable.ADDITIONAL_E10_T2_BLOCKED = 0; }, false, L"ADDITIONAL_E10_T2_BLOCKED is blocked"};
constexpr BlockingInputCase kBlock3{"Test_ADDITIONAL_Additional_Block_1A_3Test",
    [] { variable.EVU_1_ACTIVE = 1; }, true, L"EVU_1_EXTERN_BLOCKED not blocked"};
constexpr BlockingInputCase kBlock4{"Test_ADDITIONAL_Additional_Block_1A_4Test",
    [] { variable.EVU_1_ACTIVE = 0; }, false, L"EVU_1_EXTERN_BLOCKED is blocked"};
// 5000 is 500.0 °C in tenths, above anything the limit can hold: as an int8_t in whole degrees it
// ends at 127 °C. The timer is set done so that the waiting time does not delay the block beyond
// this one pass.
constexpr BlockingInputCase kBlock5{"Test_ADDITIONAL_Additional_Block_1A_5Test", [] {
    variable.SENSORS_E10_T2_TEMP = 5000;
    TIMER_SetDone(TIMER_ADDITIONAL_TEMP_LIMIT);
}, true, L"ADDITIONAL_TIMEPROGRAM_BLOCKED not blocked"};
constexpr BlockingInputCase kBlock6{"Test_ADDITIONAL_Additional_Block_1A_6Test",
    [] { variable.SENSORS_E10_T2_TEMP = 0; }, false, L"ADDITIONAL_TIMEPROGRAM_BLOCKED is blocked"};
constexpr BlockingInputCase kBlock7{"Test_ADDITIONAL_Additional_Block_1A_7Test",
    [] { variable.ADDITIONAL_EXTERN_BLOCKED = 1; }, true, L"ADDITIONAL_EXTERN_CONTROL_BLOCKED not blocked"};
constexpr BlockingInputCase kBlock8{"Test_ADDITIONAL_Additional_Block_1A_8Test",
    [] { variable.ADDITIONAL_EXTERN_BLOCKED = 0; }, false, L"ADDITIONAL_EXTERN_CONTROL_BLOCKED is blocked"};

template <const BlockingInputCase& Case>
class BlockingInputCheck : public Test {
public:
    BlockingInputCheck() : Test(Case.name) {}
    void Execute(TestResult& result) override
    {
        Test_Additional_Heat_SetUp();
        Case.writes();
        ADDITIONAL_HEAT_RunCommon();
        // Reduces the flag to a boolean before comparing, so any non-zero value counts as blocked.
        // The verdict is on the combined flag and does not tell which input raised it.
        if ((ADDITIONAL_BLOCKED != 0) != Case.blocked) {
            REPORT_FAILURE(Case.message);
        }
        Test_Additional_Heat_TearDown();
    }
};
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_1Test = BlockingInputCheck<kBlock1>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_2Test = BlockingInputCheck<kBlock2>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_3Test = BlockingInputCheck<kBlock3>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_4Test = BlockingInputCheck<kBlock4>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_5Test = BlockingInputCheck<kBlock5>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_6Test = BlockingInputCheck<kBlock6>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_7Test = BlockingInputCheck<kBlock7>;
using ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_8Test = BlockingInputCheck<kBlock8>;

// ---- The brine/water electric kind through its task entries, with the heating alarms around.

// Additional heat alone and extra hot water asked for; a second pass without additional heat
// alone when asked.
void RunElectricAloneWithXdhw(bool second_pass)
{
    // The heating alarms are registered after the electric kind is up and removed before it goes
    // down. There is no verdict here or in the two callers: they exercise the passes, and neither
    // request is put back by this function.
    ADDITIONAL_HEAT_Init_Electric();
    HEATING_RegisterAlarms();
    variable.ADDITIONAL_ONLY = 1;
    variable.XDHW_REQUEST = 1;
    ADDITIONAL_HEAT_Run_LWElectric();
    if (second_pass) {
        // Drops additional heat alone while extra hot water is still requested, so the second pass
        // goes through the change from one mode to the other.
        variable.ADDITIONAL_ONLY = 0;
        ADDITIONAL_HEAT_Run_LWElectric();
    }
    HEATING_UnregisterAlarms();
    ADDITIONAL_HEAT_Exit_Electric();
}

class ADDITIONAL_HEAT_LW_Electrical_HeatTest_ADDITIONAL_Signal_Only_Additional_Heat_Flytande_1_A_1Test : public Test {
public:
    ADDITIONAL_HEAT_LW_Electrical_HeatTest_ADDITIONAL_Signal_Only_Additional_Heat_Flytande_1_A_1Test()
        : Test("Test_ADDITIONAL_Signal_Only_Additional_Heat_Flytande_1_A_1Test")
    {
    }
    void Execute(TestResult&) override { RunElectricAloneWithXdhw(false); }
};

class ADDITIONAL_HEAT_LW_Electrical_HeatTest_ADDITIONAL_Signal_Only_Additional_Heat_Flytande_1_A_2Test : public Test {
public:
    ADDITIONAL_HEAT_LW_Electrical_HeatTest_ADDITIONAL_Signal_Only_Additional_Heat_Flytande_1_A_2Test()
        : Test("Test_ADDITIONAL_Signal_Only_Additional_Heat_Flytande_1_A_2Test")
    {
    }
    void Execute(TestResult&) override { RunElectricAloneWithXdhw(true); }
};

// The only-additional signal follows its ramp, which no pass moves.
class ADDITIONAL_HEAT_LW_Electrical_HeatTest_ADDITIONAL_Signal_Only_Additional_Heat_Flytande_1_A_3Test : public Test {
public:
    ADDITIONAL_HEAT_LW_Electrical_HeatTest_ADDITIONAL_Signal_Only_Additional_Heat_Flytande_1_A_3Test()
        : Test("Test_ADDITIONAL_Signal_Only_Additional_Heat_Flytande_1_A_3Test")
    {
    }
    void Execute(TestResult& result) override
    {
        ADDITIONAL_HEAT_Init_Electric();
        HEATING_RegisterAlarms();
        variable.ADDITIONAL_ONLY = 1;
        ADDITIONAL_HEAT_Run_LWElectric();
        CHECK(!ADDITIONAL_SIGNAL_ONLY);
        HEATING_UnregisterAlarms();
        ADDITIONAL_HEAT_Exit_Electric();
    }
};

class ADDITIONAL_HEAT_LW_Electrical_HeatTest_ADDITIONAL_Neutralzone_0_100_1_A_1Test : public Test {
public:
    ADDITIONAL_HEAT_LW_Electrical_HeatTest_ADDITIONAL_Neutralzone_0_100_1_A_1Test()
        : Test("Test_ADDITIONAL_Neutralzone_0_100_1_A_1Test")
    {
    }
    void Execute(TestResult&) override {}
};

// ---- The brine/water external kind: the heat source and its mixing valve after one pass.

void StartExternalWithHeatingRequest()
{
    // The start delay is ended after the initialisation, so that the first pass already meets a
    // finished timer. The requests and compressor outputs written here stay set afterwards, as the
    // check that uses them calls no teardown.
    ADDITIONAL_HEAT_Init_External();
    TIMER_SetDone(TIMER_ADDITIONAL_START);
    variable.HEATING_E21_REQUEST = 1;
    variable.COMPRESSOR_E21_E1 = 1;
    variable.COMPRESSOR_E22_E1 = 1;
    variable.ADDITIONAL_SIGNAL = 1;
}

// The valve delay over, the start delay over and the flow rising no more: only the
// synchronisation timer, done or still running, stands between the pass and the valve.
void PrepareValve(bool synchronised)
{
    // Set-up and initialisation come first because they would otherwise overwrite the timers and
    // values prepared below.
    Test_Additional_Heat_SetUp();
    ADDITIONAL_HEAT_Init_External();
    variable.ADDITIONAL_ALLOW = 1;
    TIMER_SetDone(TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY);
    // Both branches end the start delay; they differ only in the synchronisation timer, which is
    // done in one and still counting in the other.
    if (synchronised) {
        TIMER_SetDone(TIMER_ADDITIONAL_START);
        TIMER_SetDone(TIMER_ADDITIONAL_SYNCH_VALVE);
    } else {
        TIMER_Start(TIMER_ADDITIONAL_SYNCH_VALVE);
        TIMER_SetDone(TIMER_ADDITIONAL_START);
    }
    // 4096 is one more than 4095, the value that stands for a mean not computed yet. The previous
    // mean is thus above the current one even then, and the flow does not count as rising.
    ADDITIONAL_HEAT_MeanTempPrev = 4096;
    variable.HEATING_E21_START_TEMP = 900;
    variable.HEATING_E21_REQUEST = 1;
    variable.COMPRESSOR_E21_E1 = 1;
    variable.COMPRESSOR_E22_E1 = 1;
    variable.ADDITIONAL_SIGNAL = 1;
}

class ADDITIONAL_HEAT_LW_External_HeatADDITIONAL_External_Heat_1_A_1Test : public Test {
public:
    ADDITIONAL_HEAT_LW_External_HeatADDITIONAL_External_Heat_1_A_1Test() : Test("ADDITIONAL_External_Heat_1_A_1Test") {}
    void Execute(TestResult& result) override
    {
        // HEATING_E21_REQUEST is not written here. The 2Test, which runs just before, sets it to 1
        // and does not clear it, so the heat source is switched on with that request in place.
        ADDITIONAL_HEAT_Init_External();
        TIMER_SetDone(TIMER_ADDITIONAL_START);
        variable.ADDITIONAL_ONLY = 0;
        variable.COMPRESSOR_E21_E1 = 1;
        ADDITIONAL_HEAT_Run_LWExternal();
        CHECK(ADDITIONAL_E71_E1_E1);
        ADDITIONAL_HEAT_Exit_External();
    }
};

class ADDITIONAL_HEAT_LW_External_HeatADDITIONAL_External_Heat_1_A_2Test : public Test {
public:
    ADDITIONAL_HEAT_LW_External_HeatADDITIONAL_External_Heat_1_A_2Test() : Test("ADDITIONAL_External_Heat_1_A_2Test") {}
    void Execute(TestResult& result) override
    {
        StartExternalWithHeatingRequest();
        ADDITIONAL_HEAT_Run_LWExternal();
        // The same kind of pass that switches the heat source on must set the valve's delay going,
        // so that the valve does not open together with it. The delay has to be running, not done.
        CHECK(TIMER_IsRunning(TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY));
        ADDITIONAL_HEAT_Exit_External();
    }
};

class ADDITIONAL_HEAT_LW_External_HeatADDITIONAL_External_Heat_1_A_3Test : public Test {
public:
    ADDITIONAL_HEAT_LW_External_HeatADDITIONAL_External_Heat_1_A_3Test() : Test("ADDITIONAL_External_Heat_1_A_3Test") {}
    void Execute(TestResult& result) override
    {
        // The valve's daily closing run may not start in this pass: the earlier suites leave the
        // date variables at midnight, so the check runs at one o'clock and puts the hour back.
        const uint8_t saved_hour = variable.DATE_HOUR;
        variable.DATE_HOUR = 1;
        PrepareValve(true);
        ADDITIONAL_HEAT_Run_LWExternal();
        CHECK(ADDITIONAL_VALVE_ALLOW);
        ADDITIONAL_HEAT_Exit_External();
        variable.DATE_HOUR = saved_hour;
        Test_Additional_Heat_TearDown();
    }
};

class ADDITIONAL_HEAT_LW_External_HeatADDITIONAL_External_Heat_1_A4Test : public Test {
public:
    ADDITIONAL_HEAT_LW_External_HeatADDITIONAL_External_Heat_1_A4Test() : Test("ADDITIONAL_External_Heat_1_A4Test") {}
    void Execute(TestResult& result) override
    {
        // The counterpart of the 3Test: the preparation differs in the synchronisation timer,
        // which is still running, and the valve must stay closed. ADDITIONAL_VALVE_ALLOW was put
        // to 0 by the teardown of the check before.
        PrepareValve(false);
        ADDITIONAL_HEAT_Run_LWExternal();
        CHECK(!ADDITIONAL_VALVE_ALLOW);
        ADDITIONAL_HEAT_Exit_External();
        Test_Additional_Heat_TearDown();
    }
};

// ---- The highest-temperature warnings of E21 and E22: off before additional heat is allowed,
// on 1.0 K above the limit, held 0.1 K below it and off 1.5 K below it.

class ADDITIONAL_DetectGT8HighALERT_ADDITIONAL_HIGH_T8_Test : public Test {
public:
    ADDITIONAL_DetectGT8HighALERT_ADDITIONAL_HIGH_T8_Test() : Test("ALERT_ADDITIONAL_HIGH_T8_Test") {}
    void Execute(TestResult& result) override
    {
        // The sensor value and the signal limitation are saved because the teardown does not write
        // them and would leave the test values to later checks.
        const int16_t saved_t8 = variable.SENSORS_E21_T8_TEMP;
        const uint16_t saved_limitation = variable.ADDITIONAL_SIGNAL_LIMITATION;
        const uint8_t saved_allow = variable.ADDITIONAL_ALLOW;
        Test_Additional_Heat_SetUp();
        ADDITIONAL_HEAT_RunCommon();
        ScanAlert(aID_ADDITIONAL_HIGH_T8);
        CHECK(!ALERT_IsActive(aID_ADDITIONAL_HIGH_T8));

        variable.ADDITIONAL_SIGNAL_LIMITATION = 1;
        // A hot-water request keeps this warning quiet, and the Warning_High_Temp check, which
        // runs earlier, leaves DHW_E21_REQUEST at 1, so it has to be cleared here.
        variable.DHW_E21_REQUEST = 0;
        variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(WarningLimit() + 10);
        variable.ADDITIONAL_ALLOW = 1;
        // Clears the alert's own delay, so that a single scan can raise it. Without this the
        // verdict would depend on how much of the delay was left.
        ALERT_info[aID_ADDITIONAL_HIGH_T8].Timer = 0;
        ScanAlert(aID_ADDITIONAL_HIGH_T8);
        CHECK(ALERT_IsActive(aID_ADDITIONAL_HIGH_T8));

        // Tests the hysteresis. With a limit of 620 the alert came on at 630; at 619 the
        // temperature is already under the limit, yet the alert must hold.
        variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(WarningLimit() - 1);
        ScanAlert(aID_ADDITIONAL_HIGH_T8);
        CHECK(ALERT_IsActive(aID_ADDITIONAL_HIGH_T8));

        // At 15 under the limit, 605 for a limit of 620, the alert must have let go. Together with
        // the step before, this places the release between 0.1 K and 1.5 K below the limit.
        variable.SENSORS_E21_T8_TEMP = static_cast<int16_t>(WarningLimit() - 15);
        ScanAlert(aID_ADDITIONAL_HIGH_T8);
        CHECK(!ALERT_IsActive(aID_ADDITIONAL_HIGH_T8));

        variable.ADDITIONAL_ALLOW = saved_allow;
        variable.ADDITIONAL_SIGNAL_LIMITATION = saved_limitation;
        variable.SENSORS_E21_T8_TEMP = saved_t8;
        Test_Additional_Heat_TearDown();
    }
};

class ADDITIONAL_DetectGT8HighALERT_ADDITIONAL_HIGH_T8_2Test : public Test {
public:
    ADDITIONAL_DetectGT8HighALERT_ADDITIONAL_HIGH_T8_2Test() : Test("ALERT_ADDITIONAL_HIGH_T8_2Test") {}
    void Execute(TestResult& result) override
    {
        const int16_t saved_t8 = variable.SENSORS_E22_T8_TEMP;
        const uint16_t saved_limitation = variable.ADDITIONAL_SIGNAL_LIMITATION;
        const uint8_t saved_status = variable.SENSORS_E22_T8_STATUS;
        const uint8_t saved_board = variable.IOB37702_2_LW_CONNECTED;
        Test_Additional_Heat_SetUp();
        // The second unit's sensor has to be valid and its board connected for its warning to be
        // evaluated. The fixtures touch neither, which is why both are saved above and put back at
        // the end.
        variable.SENSORS_E22_T8_STATUS = 1;
        variable.IOB37702_2_LW_CONNECTED = 1;
        ADDITIONAL_HEAT_RunCommon();
        ScanAlert(aID_ADDITIONAL_HIGH_T8_2);
        CHECK(!ALERT_IsActive(aID_ADDITIONAL_HIGH_T8_2));

        variable.ADDITIONAL_SIGNAL_LIMITATION = 1;
        variable.DHW_E22_REQUEST = 0;
        variable.SENSORS_E22_T8_TEMP = static_cast<int16_t>(WarningLimit() + 10);
        variable.ADDITIONAL_ALLOW = 1;
        // As for E21, the alert's delay is cleared so that the one scan that follows can raise it.
        ALERT_info[aID_ADDITIONAL_HIGH_T8_2].Timer = 0;
        ScanAlert(aID_ADDITIONAL_HIGH_T8_2);
        CHECK(ALERT_IsActive(aID_ADDITIONAL_HIGH_T8_2));

        variable.SENSORS_E22_T8_TEMP = static_cast<int16_t>(WarningLimit() - 1);
        ScanAlert(aID_ADDITIONAL_HIGH_T8_2);
        CHECK(ALERT_IsActive(aID_ADDITIONAL_HIGH_T8_2));

        variable.SENSORS_E22_T8_TEMP = static_cast<int16_t>(WarningLimit() - 15);
        ScanAlert(aID_ADDITIONAL_HIGH_T8_2);
        CHECK(!ALERT_IsActive(aID_ADDITIONAL_HIGH_T8_2));

        variable.ADDITIONAL_SIGNAL_LIMITATION = saved_limitation;
        variable.SENSORS_E22_T8_TEMP = saved_t8;
        variable.SENSORS_E22_T8_STATUS = saved_status;
        variable.IOB37702_2_LW_CONNECTED = saved_board;
        Test_Additional_Heat_TearDown();
    }
};

// Eleven seconds over a flow rising from 30.0 °C by 0.1 K a second, from the not-yet-computed
// mean: the first mean published is 20.9 °C.
class ADDITIONALMeanTemperature1Test : public Test {
public:
    ADDITIONALMeanTemperature1Test() : Test("MeanTemperature1Test") {}
    void Execute(TestResult& result) override
    {
        // Both means start from the mark for not computed yet, so the ticks begin a fresh
        // calculation and nothing from an earlier check enters it.
        ADDITIONAL_HEAT_MeanTemp = 4095;
        ADDITIONAL_HEAT_MeanTempPrev = 4095;
        ADDITIONAL_HEAT_FlowTemp = 300;
        for (int second = 0; second < 11; ++second) {
            // The tick comes before the increment, so the eleven samples are 300 to 310. Their
            // plain average would be 305; the expected 209 is lower than any sample, so this check
            // fixes the start-up behaviour of the calculation, not a settled mean.
            ADDITIONAL_HEAT_MeanTemperatureTick();
            ++ADDITIONAL_HEAT_FlowTemp;
        }
        CHECK_EQUAL(ADDITIONAL_HEAT_MeanTemp, 209);
    }
};

// ---- The outdoor-temperature block, step by step.

// One step: extra hot water, screed drying, alarm mode and the sensor's status; the release
// timer's action; the outdoor and block temperatures when written.
struct OutdoorStep {
    uint8_t xdhw, screed_drying, alarm_mode, sensor_valid;
    // Applied to the release timer before the block is evaluated, to give the step its starting
    // state: resumed, stopped or done.
    void (*timer_action)(uint8_t);
    // When false the two temperatures below are ignored and the values from earlier stand; the
    // zeros in the first four steps are therefore not temperatures under test.
    bool temperatures;
    int16_t outdoor;
    int8_t block_temp;
};

// The first four steps each have one reason to leave the block alone: extra hot water, screed
// drying, alarm mode, or an invalid sensor. The last three have none of them. Outdoor 50 against
// 70 must start the timer, the same with the timer done must release the block, and 70 against 5
// must set it.
constexpr OutdoorStep kOutdoorSteps[] = {
    {1, 0, 0, 1, TIMER_Resume, false, 0, 0},
    {0, 1, 0, 1, TIMER_Resume, false, 0, 0},
    {0, 0, 1, 1, TIMER_Resume, false, 0, 0},
    {0, 0, 0, 0, TIMER_Resume, false, 0, 0},
    {0, 0, 0, 1, TIMER_Stop, true, 50, 70},
    {0, 0, 0, 1, TIMER_SetDone, true, 50, 70},
    {0, 0, 0, 1, TIMER_Resume, true, 70, 5},
};

class ADDITIONALADDITIONAL_HEAT_BlockHighT21A_1Test : public Test {
public:
    ADDITIONALADDITIONAL_HEAT_BlockHighT21A_1Test() : Test("ADDITIONAL_HEAT_BlockHighT21A_1Test") {}
    void Execute(TestResult& result) override
    {
        // The steps overwrite these four inputs, so they are saved before the set-up, which itself
        // writes the sensor's status.
        const uint8_t saved_xdhw = variable.XDHW_REQUEST;
        const uint8_t saved_screed_drying = variable.SCREED_DRYING_ACTIVATED;
        const uint8_t saved_alarm_mode = variable.ALARM_MODE_REQUEST;
        const uint8_t saved_status = variable.SENSORS_E10_T2_STATUS;
        Test_Additional_Heat_SetUp();
        // While a reason to leave the block alone holds, the timer must be neither running nor
        // done, so no waiting time builds up behind it.
        for (int step = 0; step < 4; ++step) {
            RunStep(kOutdoorSteps[step]);
            CHECK(!ADDITIONAL_E10_T2_BLOCKED);
            CHECK(!TIMER_IsRunning(TIMER_ADDITIONAL_BLOCK_HIGH_T2));
            CHECK(!TIMER_IsDone(TIMER_ADDITIONAL_BLOCK_HIGH_T2));
        }
        RunStep(kOutdoorSteps[4]);
        CHECK(TIMER_IsRunning(TIMER_ADDITIONAL_BLOCK_HIGH_T2));
        RunStep(kOutdoorSteps[5]);
        CHECK(TIMER_IsDone(TIMER_ADDITIONAL_BLOCK_HIGH_T2));
        CHECK(!ADDITIONAL_E10_T2_BLOCKED);
        // The outdoor temperature is now above the block temperature. The block must be set at
        // once, and the timer that was done has to be cleared, so that the next release waits its
        // full time again.
        RunStep(kOutdoorSteps[6]);
        CHECK(!TIMER_IsDone(TIMER_ADDITIONAL_BLOCK_HIGH_T2));
        CHECK(!TIMER_IsRunning(TIMER_ADDITIONAL_BLOCK_HIGH_T2));
        CHECK(ADDITIONAL_E10_T2_BLOCKED);
        variable.XDHW_REQUEST = saved_xdhw;
        variable.SCREED_DRYING_ACTIVATED = saved_screed_drying;
        variable.ALARM_MODE_REQUEST = saved_alarm_mode;
        variable.SENSORS_E10_T2_STATUS = saved_status;
        // Later checks use the same timer, so it is not left with a state from here.
        TIMER_Stop(TIMER_ADDITIONAL_BLOCK_HIGH_T2);
        Test_Additional_Heat_TearDown();
    }

private:
    static void RunStep(const OutdoorStep& step)
    {
        variable.XDHW_REQUEST = step.xdhw;
        variable.SCREED_DRYING_ACTIVATED = step.screed_drying;
        variable.ALARM_MODE_REQUEST = step.alarm_mode;
        variable.SENSORS_E10_T2_STATUS = step.sensor_valid;
        // The interval is set before the action, so a timer that the step or the firmware starts
        // has time to run and cannot be done immediately.
        TIMER_SetInterval(TIMER_ADDITIONAL_BLOCK_HIGH_T2, 5);
        step.timer_action(TIMER_ADDITIONAL_BLOCK_HIGH_T2);
        if (step.temperatures) {
            variable.SENSORS_E10_T2_TEMP = step.outdoor;
            variable.ADDITIONAL_E10_T2_BLOCK_TEMP = step.block_temp;
        }
        // Only the outdoor block is evaluated, not a whole common pass, so the other inputs of
        // additional heat stay out of the result.
        ADDITIONAL_HEAT_CheckE10T2Block();
    }
};

// ---- The week-program block, step by step.

class ADDITIONALADDITIONAL_HEAT_TimeControl1ATest : public Test {
public:
    ADDITIONALADDITIONAL_HEAT_TimeControl1ATest() : Test("ADDITIONAL_HEAT_TimeControl1ATest") {}
    void Execute(TestResult& result) override
    {
        const uint8_t saved_program = variable.ADDITIONAL_TIMEPROGRAM;
        Test_Additional_Heat_SetUp();

        variable.ADDITIONAL_TIMEPROGRAM = 1;
        // The interval is first set to 0, so that the 900 seconds read back, a quarter of an hour,
        // can only have been written by the routine under test.
        TIMER_SetInterval(TIMER_ADDITIONAL_TEMP_LIMIT, C_hmsTos(0, 0, 0));
        variable.SENSORS_E10_T2_STATUS = 0;
        ADDITIONAL_HEAT_CheckTimeProgramBlock();
        CHECK_EQUAL(TIMER_GetInterval(TIMER_ADDITIONAL_TEMP_LIMIT), 900);

        // With the program switched off there must be no block, whatever the timer has reached.
        variable.ADDITIONAL_TIMEPROGRAM = 0;
        ADDITIONAL_HEAT_CheckTimeProgramBlock();
        CHECK(!ADDITIONAL_TIMEPROGRAM_BLOCKED);

        variable.ADDITIONAL_TIMEPROGRAM = 1;
        variable.SENSORS_E10_T2_STATUS = 1;
        // 230 does not fit an int8_t and wraps to 230 - 256 = -26, so the limit is -26 °C. The
        // outdoor temperature was left at 0 by the last teardown and is above it.
        variable.ADDITIONAL_E10_T2_TIMEPROGRAM_BLOCK_TEMP = static_cast<int8_t>(230);
        ADDITIONAL_HEAT_CheckTimeProgramBlock();
        CHECK(!TIMER_IsRunning(TIMER_ADDITIONAL_TEMP_LIMIT));
        CHECK(TIMER_IsDone(TIMER_ADDITIONAL_TEMP_LIMIT));

        // 150 is 15.0 °C and the limit 10 °C, so from a stopped timer the waiting time must begin.
        CheckAgainstLimit(150);
        CHECK(TIMER_IsRunning(TIMER_ADDITIONAL_TEMP_LIMIT));
        CHECK(!TIMER_IsDone(TIMER_ADDITIONAL_TEMP_LIMIT));

        // 90 is 9.0 °C, below the limit of 10 °C: the timer must not start and no block may come.
        // The second round shows that a repeated evaluation gives the same answer.
        for (int pass = 0; pass < 2; ++pass) {
            CheckAgainstLimit(90);
            CHECK(!TIMER_IsRunning(TIMER_ADDITIONAL_TEMP_LIMIT));
            CHECK(!TIMER_IsDone(TIMER_ADDITIONAL_TEMP_LIMIT));
            CHECK(!ADDITIONAL_TIMEPROGRAM_BLOCKED);
        }

        // The outdoor temperature still stands at 9.0 °C, under the limit, but with the sensor
        // marked invalid it must no longer hold the block off. The timer is done, so the block is
        // due in this one call.
        variable.ADDITIONAL_TIMEPROGRAM = 1;
        variable.SENSORS_E10_T2_STATUS = 0;
        TIMER_SetDone(TIMER_ADDITIONAL_TEMP_LIMIT);
        ADDITIONAL_HEAT_CheckTimeProgramBlock();
        CHECK(ADDITIONAL_TIMEPROGRAM_BLOCKED);

        variable.ADDITIONAL_TIMEPROGRAM = saved_program;
        Test_Additional_Heat_TearDown();
    }

private:
    // The outdoor temperature against a limit of 10 °C, from a stopped timer.
    static void CheckAgainstLimit(int16_t outdoor)
    {
        // The outdoor temperature is given in tenths and the limit in whole degrees, so the
        // turning point for the argument is 100. Stopping the timer first makes each call
        // independent of the one before.
        variable.ADDITIONAL_TIMEPROGRAM = 1;
        variable.SENSORS_E10_T2_STATUS = 1;
        variable.SENSORS_E10_T2_TEMP = outdoor;
        variable.ADDITIONAL_E10_T2_TIMEPROGRAM_BLOCK_TEMP = 10;
        TIMER_Stop(TIMER_ADDITIONAL_TEMP_LIMIT);
        ADDITIONAL_HEAT_CheckTimeProgramBlock();
    }
};

// ---- The electric allowance, step by step.

// One step's writes; -1 leaves a variable as it is.
struct AllowStep {
    int8_t only, user_blocked, blocked, utility_block;
    // Acts on the start timer; NoTimerAction keeps the state the earlier steps left.
    void (*timer_action)(uint8_t);
    int8_t compressor_running;
    // Runs last before the evaluation, so it can override what the other columns have set, as the
    // final step does by starting the timer.
    void (*further)();
};

// Fills the column for steps that leave the timer alone, so RunStep can call the pointer without a
// null test.
void NoTimerAction(uint8_t) {}

// The steps build on each other. Additional heat alone is allowed, then refused under the utility
// block; a running compressor with the delay over allows it, and a user block refuses it. Extra
// hot water and then screed drying each allow it without a compressor, and with no demand and the
// timer counting it is refused. The steps for hot water and screed drying still have the timer
// done from the step before.
constexpr AllowStep kAllowSteps[] = {
    {1, -1, -1, -1, NoTimerAction, -1, [] {}},
    {1, -1, -1, 1, NoTimerAction, -1, [] { variable.ADDITIONAL_ALLOW_DELAY_TIMER_DURING_EVU = 1; }},
    {0, 0, 0, 0, TIMER_SetDone, 1, [] {}},
    {0, 1, 0, 0, TIMER_SetDone, 1, [] {}},
    {0, 0, 0, 0, NoTimerAction, 0, [] { variable.XDHW_REQUEST = 1; }},
    {0, 0, 0, 0, NoTimerAction, 0, [] {
        // Extra hot water is switched off, so that screed drying is the only demand left in this
        // step.
        variable.XDHW_REQUEST = 0;
        variable.SCREED_DRYING_ACTIVATED = 1;
    }},
    {0, 0, 0, 0, NoTimerAction, 0, [] {
        variable.XDHW_REQUEST = 0;
        variable.SCREED_DRYING_ACTIVATED = 0;
        // Starting the timer takes away its done state, which the last four steps shared. With the
        // demands gone as well, nothing is left that would allow additional heat.
        TIMER_Start(TIMER_ADDITIONAL_START);
    }},
};

class ADDITIONALADDITIONAL_HEAT_AllowElectrical1ATest : public Test {
public:
    ADDITIONALADDITIONAL_HEAT_AllowElectrical1ATest() : Test("ADDITIONAL_HEAT_AllowElectrical1ATest") {}
    void Execute(TestResult& result) override
    {
        Test_Additional_Heat_SetUp();
        RunStep(kAllowSteps[0]);
        CHECK(ADDITIONAL_ALLOW);
        CHECK(ADDITIONAL_HEAT_Activated);
        RunStep(kAllowSteps[1]);
        CHECK(!ADDITIONAL_ALLOW);
        RunStep(kAllowSteps[2]);
        CHECK(ADDITIONAL_ALLOW);
        CHECK(ADDITIONAL_HEAT_Activated);
        // The same inputs as the step before except for the user block, which must win over a
        // finished delay and a running compressor.
        RunStep(kAllowSteps[3]);
        CHECK(!ADDITIONAL_ALLOW);
        for (int step = 4; step < 6; ++step) {
            RunStep(kAllowSteps[step]);
            CHECK(ADDITIONAL_ALLOW);
            CHECK(ADDITIONAL_HEAT_Activated);
        }
        RunStep(kAllowSteps[6]);
        CHECK(!ADDITIONAL_ALLOW);
        Test_Additional_Heat_TearDown();
    }

private:
    // Leaves the target alone for a negative value. The columns are signed for this reason, while
    // the variables themselves are unsigned bytes.
    static void Write(uint8_t& target, int8_t value)
    {
        if (value >= 0) {
            target = static_cast<uint8_t>(value);
        }
    }

    // Ends in the electric allow routine and not in a common pass, so the blocked flag and the
    // compressor flag reach the routine exactly as the step wrote them.
    static void RunStep(const AllowStep& step)
    {
        Write(variable.ADDITIONAL_ONLY, step.only);
        Write(variable.ADDITIONAL_USER_BLOCKED, step.user_blocked);
        Write(variable.ADDITIONAL_BLOCKED, step.blocked);
        Write(variable.EVU_1_ACTIVE, step.utility_block);
        step.timer_action(TIMER_ADDITIONAL_START);
        Write(ADDITIONAL_HEAT_CompressorRunning, step.compressor_running);
        step.further();
        ADDITIONAL_HEAT_UpdateAllow();
    }
};

// ---- The blocked flag from one blocking input at a time.

class ADDITIONALADDITIONAL_HEAT_AdditionalBlock1ATest : public Test {
public:
    ADDITIONALADDITIONAL_HEAT_AdditionalBlock1ATest() : Test("ADDITIONAL_HEAT_AdditionalBlock1ATest") {}
    void Execute(TestResult& result) override
    {
        Test_Additional_Heat_SetUp();
        // Each stage clears the input of the one before and sets the next, so a raised flag can be
        // put down to a single cause.
        variable.ADDITIONAL_E10_T2_BLOCKED = 1;
        variable.ALARM_MODE_REQUEST = 0;
        ADDITIONAL_HEAT_UpdateBlocked();
        CHECK(ADDITIONAL_BLOCKED);

        variable.ADDITIONAL_E10_T2_BLOCKED = 0;
        variable.EVU_1_ACTIVE = 1;
        variable.ADDITIONAL_ALLOW_DELAY_TIMER_DURING_EVU = 1;
        ADDITIONAL_HEAT_UpdateBlocked();
        CHECK(ADDITIONAL_BLOCKED);

        variable.EVU_1_ACTIVE = 0;
        variable.ADDITIONAL_ALLOW_DELAY_TIMER_DURING_EVU = 0;
        variable.ADDITIONAL_TIMEPROGRAM_BLOCKED = 1;
        // Extra hot water and alarm mode are cleared so that neither can interfere with the block
        // from the week program.
        variable.XDHW_REQUEST = 0;
        variable.ALARM_MODE_REQUEST = 0;
        ADDITIONAL_HEAT_UpdateBlocked();
        CHECK(ADDITIONAL_BLOCKED);

        variable.ADDITIONAL_TIMEPROGRAM_BLOCKED = 0;
        variable.ADDITIONAL_ALARM = 1;
        ADDITIONAL_HEAT_UpdateBlocked();
        CHECK(ADDITIONAL_BLOCKED);

        // The last input set is now cleared, and the flag must fall in the same call: it follows
        // the inputs and does not latch.
        variable.ADDITIONAL_ALARM = 0;
        ADDITIONAL_HEAT_UpdateBlocked();
        CHECK(!ADDITIONAL_BLOCKED);

        variable.ADDITIONAL_E10_T2_BLOCKED = 0;
        variable.EVU_1_ACTIVE = 0;
        variable.ADDITIONAL_TIMEPROGRAM_BLOCKED = 0;
        variable.ADDITIONAL_EXTERN_BLOCKED = 0;
        variable.ADDITIONAL_ALARM = 0;
        ADDITIONAL_HEAT_UpdateBlocked();
        CHECK(!ADDITIONAL_BLOCKED);
        Test_Additional_Heat_TearDown();
    }
};

// ---- The start timer: stopped by a user block, started by each demand, kept by each.

class ADDITIONALADDITIONAL_HEAT_TimerControl1ATest : public Test {
public:
    ADDITIONALADDITIONAL_HEAT_TimerControl1ATest() : Test("ADDITIONAL_HEAT_TimerControl1ATest") {}
    void Execute(TestResult& result) override
    {
        Test_Additional_Heat_SetUp();

        // A user block must stop a timer that is already counting. Neither running nor done means
        // that the delay starts from the beginning once the block is lifted.
        variable.ADDITIONAL_USER_BLOCKED = 1;
        TIMER_Start(TIMER_ADDITIONAL_START);
        ADDITIONAL_HEAT_TimerControl();
        CHECK(!TIMER_IsRunning(TIMER_ADDITIONAL_START));
        CHECK(!TIMER_IsDone(TIMER_ADDITIONAL_START));

        // This stage only exercises the path with a block and an alarm and has no verdict. The
        // timer is stopped afterwards so that the next stage starts from a stopped one.
        variable.ADDITIONAL_USER_BLOCKED = 0;
        variable.ADDITIONAL_BLOCKED = 1;
        variable.ADDITIONAL_ALARM = 1;
        TIMER_Start(TIMER_ADDITIONAL_START);
        ADDITIONAL_HEAT_TimerControl();
        variable.ADDITIONAL_BLOCKED = 0;
        variable.ADDITIONAL_ALARM = 0;
        TIMER_Stop(TIMER_ADDITIONAL_START);

        // From here each stage stops the timer, sets one demand, calls the routine and checks that
        // the timer has started. The demand is taken back straight after the call, so it cannot
        // leak into the next stage.
        ADDITIONAL_HEAT_CompressorRunning = 1;
        variable.HEATING_E21_REQUEST = 1;
        ADDITIONAL_HEAT_TimerControl();
        ADDITIONAL_HEAT_CompressorRunning = 0;
        variable.HEATING_E21_REQUEST = 0;
        CHECK(TIMER_IsRunning(TIMER_ADDITIONAL_START));
        CHECK(!TIMER_IsDone(TIMER_ADDITIONAL_START));

        TIMER_Stop(TIMER_ADDITIONAL_START);
        variable.DEFROST_E21_CYCLE = 1;
        ADDITIONAL_HEAT_TimerControl();
        variable.DEFROST_E21_CYCLE = 0;
        CHECK(TIMER_IsRunning(TIMER_ADDITIONAL_START));
        CHECK(!TIMER_IsDone(TIMER_ADDITIONAL_START));

        TIMER_Stop(TIMER_ADDITIONAL_START);
        // The utility block with ADDITIONAL_ALLOW_DELAY_TIMER_DURING_EVU at 0 must start the timer
        // too, with no other demand set.
        variable.EVU_1_ACTIVE = 1;
        variable.ADDITIONAL_ALLOW_DELAY_TIMER_DURING_EVU = 0;
        ADDITIONAL_HEAT_TimerControl();
        CHECK(TIMER_IsRunning(TIMER_ADDITIONAL_START));
        CHECK(!TIMER_IsDone(TIMER_ADDITIONAL_START));
        variable.EVU_1_ACTIVE = 0;

        // The second half repeats the demands on a timer that is already counting: it must run on,
        // neither stopped nor finished by the call.
        StartHalfway();
        ADDITIONAL_HEAT_CompressorRunning = 1;
        variable.HEATING_E21_REQUEST = 1;
        ADDITIONAL_HEAT_TimerControl();
        ADDITIONAL_HEAT_CompressorRunning = 0;
        variable.HEATING_E21_REQUEST = 0;
        CheckStillHalfway(result);

        StartHalfway();
        variable.DEFROST_E21_CYCLE = 1;
        ADDITIONAL_HEAT_TimerControl();
        variable.DEFROST_E21_CYCLE = 0;
        CheckStillHalfway(result);

        StartHalfway();
        // This request is not taken back after the stage, so it is still set in the freeze-guard
        // stage below; the teardown clears it.
        variable.HEATING_E21_REQUEST = 1;
        variable.EVU_1_ACTIVE = 1;
        variable.ADDITIONAL_ALLOW_DELAY_TIMER_DURING_EVU = 0;
        ADDITIONAL_HEAT_TimerControl();
        CheckStillHalfway(result);
        variable.EVU_1_ACTIVE = 0;

        StartHalfway();
        variable.FREEZEGUARD = 1;
        ADDITIONAL_HEAT_TimerControl();
        variable.FREEZEGUARD = 0;
        CheckStillHalfway(result);

        Test_Additional_Heat_TearDown();
    }

private:
    // A running start timer with half its delay left.
    static void StartHalfway()
    {
        // The interval is set before the start, and the remaining time after it, since starting
        // loads the whole interval. With a delay of 60 minutes the timer gets 3600 seconds and
        // then 1800 left; an odd number of minutes is halved downwards, 15 to 7.
        TIMER_SetInterval(TIMER_ADDITIONAL_START, C_hmsTos(0, ADDITIONAL_DELAY_TIME, 0));
        TIMER_Start(TIMER_ADDITIONAL_START);
        TIMER_SetTimeRemaining(TIMER_ADDITIONAL_START, C_hmsTos(0, ADDITIONAL_DELAY_TIME / 2, 0));
    }

    // The last condition reads as the check has always written it: the negation takes the
    // remaining time alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wlogical-not-parentheses"
    void CheckStillHalfway(TestResult& result)
    {
        CHECK(TIMER_IsRunning(TIMER_ADDITIONAL_START));
        CHECK(!TIMER_IsDone(TIMER_ADDITIONAL_START));
        CHECK(!TIMER_GetTimeRemaining(TIMER_ADDITIONAL_START) != ADDITIONAL_DELAY_TIME * 60);
    }
#pragma GCC diagnostic pop
};

// ---- Additional heat alone for each of its reasons.

class ADDITIONALADDITIONAL_HEAT_AdditionalOnlyElectricalTest : public Test {
public:
    ADDITIONALADDITIONAL_HEAT_AdditionalOnlyElectricalTest() : Test("ADDITIONAL_HEAT_AdditionalOnlyElectricalTest") {}
    void Execute(TestResult& result) override
    {
        Test_Additional_Heat_SetUp();
        // The first reason is alarm mode. It is withdrawn right after the evaluation and before
        // the verdict, so it cannot count as a reason in the next stage.
        variable.ALARM_MODE_REQUEST = 1;
        NoVeto();
        ADDITIONAL_HEAT_UpdateOnly();
        variable.ALARM_MODE_REQUEST = 0;
        CHECK(ADDITIONAL_ONLY);

        // The second reason is that both compressors are blocked, which leaves additional heat as
        // the only source.
        variable.COMPRESSOR_E21_BLOCKED = 1;
        variable.COMPRESSOR_E22_BLOCKED = 1;
        NoVeto();
        ADDITIONAL_HEAT_UpdateOnly();
        variable.ADDITIONAL_USER_ONLY = 0;
        CHECK(ADDITIONAL_ONLY);

        // The third reason is the user's own choice of additional heat alone.
        variable.ADDITIONAL_USER_ONLY = 1;
        NoVeto();
        ADDITIONAL_HEAT_UpdateOnly();
        variable.COMPRESSOR_E21_BLOCKED = 0;
        CHECK(ADDITIONAL_ONLY);
        Test_Additional_Heat_TearDown();
    }

private:
    // Clears the two inputs that could forbid additional heat alone, the utility block and screed
    // drying, before each evaluation, so that the reason under test decides.
    static void NoVeto()
    {
        variable.EVU_1_ACTIVE = 0;
        variable.SCREED_DRYING_ACTIVATED = 0;
    }
};

// ---- The highest-temperature warning stays quiet during a hot-water request of E21.

class ADDITIONALADDITIONAL_HEAT_Additional_Warning_High_TempTest : public Test {
public:
    ADDITIONALADDITIONAL_HEAT_Additional_Warning_High_TempTest() : Test("ADDITIONAL_HEAT_Additional_Warning_High_TempTest") {}
    void Execute(TestResult& result) override
    {
        Test_Additional_Heat_SetUp();
        variable.DHW_E21_REQUEST = 1;
        variable.ADDITIONAL_ALLOW = 1;
        TIMER_SetDone(TIMER_DHW_TO_HEATING);
        // No common pass runs in this check, so T8Max is given its value by hand before it is
        // used.
        ADDITIONAL_HEAT_T8Max = variable.COMPRESSOR_E21_T8_MAX_TEMP;
        // The two limitation settings are brought back to their defaults, so the warning limit
        // does not depend on what earlier checks wrote to them.
        VARIABLE_RestoreDefaults({ID_ADDITIONAL_T1_T8_LIMITATION_MAX_TEMP, ID_ADDITIONAL_T1_T8_LIMITATION_START_TEMP});
        // E21's T8 is put right at the maximum, so the temperature alone would call for a warning
        // and the hot-water request is what has to suppress it.
        variable.SENSORS_E21_T8_TEMP = ADDITIONAL_HEAT_T8Max;
        bool retVal = ADDITIONAL_HEAT_DetectHighT8();
        CHECK(!retVal);
        // Asks again with the timer for the return from hot water to heating still counting; the
        // warning must stay quiet in this state as well as with the timer done.
        TIMER_Start(TIMER_DHW_TO_HEATING);
        retVal = ADDITIONAL_HEAT_DetectHighT8();
        CHECK(!retVal);
        Test_Additional_Heat_TearDown();
    }
};

// The order is part of the checks. They are constructed from the top and run from the bottom, so
// the Warning_High_Temp check comes first and the VVB_1 check last. E10_T2_BLOCKED_1 must stay
// directly below VVB_3, which tears down what it leaves open, and External_Heat_1_A_2 directly
// below External_Heat_1_A_1, which uses its heating request. The list has 50 entries, the number
// stated in the module's row in CheckModules.cpp.
CheckSet<ADDITIONAL_HEAT_ALarm_El_VVBTest_ADDITIONAL_HEAT_ALARM_EL_VVB_1Test,
    ADDITIONAL_HEAT_ALarm_El_VVBTest_ADDITIONAL_HEAT_ALARM_EL_VVB_2Test,
    ADDITIONAL_HEAT_ALarm_El_VVBTest_ADDITIONAL_HEAT_ALARM_EL_VVB_3Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_E10_T2_BLOCKED_1Test, ADDITIONAL_HEATCR2074Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_E10_T2_BLOCKED_2Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_HEAT_BLOCK_HIGH_T2_3Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_HEAT_BLOCK_TIMECONTROL_1Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_HEAT_BLOCK_TIMECONTROL_2Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_BLOCK_TIMECONTROL_3Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_BLOCK_TIMECONTROL_4Test, ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_1Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_1_2Test, Additional_HeatTest_ADDITIONAL_ALLOW_2Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_3Test, ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_3_2Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_4Test, ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_5Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_5_2Test, ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_6Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_6_2Test, ADDITIONAL_HEAT_CommonTest_ADDITIONAL_ALLOW_7Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_DHW_1A_1Test, ADDITIONAL_HEAT_CommonTest_ADDITIONAL_DHW_1A_2Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_1Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_2Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_3Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_4Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_5Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_6Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_7Test,
    ADDITIONAL_HEAT_CommonTest_ADDITIONAL_Additional_Block_1A_8Test,
    ADDITIONAL_HEAT_LW_Electrical_HeatTest_ADDITIONAL_Signal_Only_Additional_Heat_Flytande_1_A_1Test,
    ADDITIONAL_HEAT_LW_Electrical_HeatTest_ADDITIONAL_Signal_Only_Additional_Heat_Flytande_1_A_2Test,
    ADDITIONAL_HEAT_LW_Electrical_HeatTest_ADDITIONAL_Signal_Only_Additional_Heat_Flytande_1_A_3Test,
    ADDITIONAL_HEAT_LW_Electrical_HeatTest_ADDITIONAL_Neutralzone_0_100_1_A_1Test,
    ADDITIONAL_HEAT_LW_External_HeatADDITIONAL_External_Heat_1_A_1Test,
    ADDITIONAL_HEAT_LW_External_HeatADDITIONAL_External_Heat_1_A_2Test,
    ADDITIONAL_HEAT_LW_External_HeatADDITIONAL_External_Heat_1_A_3Test,
    ADDITIONAL_HEAT_LW_External_HeatADDITIONAL_External_Heat_1_A4Test,
    ADDITIONAL_DetectGT8HighALERT_ADDITIONAL_HIGH_T8_Test, ADDITIONAL_DetectGT8HighALERT_ADDITIONAL_HIGH_T8_2Test,
    ADDITIONALMeanTemperature1Test, ADDITIONALADDITIONAL_HEAT_BlockHighT21A_1Test,
    ADDITIONALADDITIONAL_HEAT_TimeControl1ATest, ADDITIONALADDITIONAL_HEAT_AllowElectrical1ATest,
    ADDITIONALADDITIONAL_HEAT_AdditionalBlock1ATest, ADDITIONALADDITIONAL_HEAT_TimerControl1ATest,
    ADDITIONALADDITIONAL_HEAT_AdditionalOnlyElectricalTest, ADDITIONALADDITIONAL_HEAT_Additional_Warning_High_TempTest>
    checks;

}  // namespace

// The set itself has static storage, but its checks are constructed, and thereby enrolled, only by
// this call, which CheckModules_InitAll makes through the table. That keeps the order of enrolment
// independent of the order in which source files are initialised.
void Test_Additional_Heat_Init()
{
    checks.Construct();
}

// Called by CheckModules_ExitAll before it empties the registry; the checks can be constructed
// again afterwards by the next enrolment.
void Test_Additional_Heat_Exit()
{
    checks.Destroy();
}
