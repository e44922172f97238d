// Checks of the heating request of configurations 1-6: when E21's request may be raised at all,
// how the setpoint is held between its limits, and how the request follows the start and stop
// temperatures of its band, also with the diverting valve at hot water.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/controller_state.h"
#include "control/heating.h"
#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"

namespace {

// The request by its variable's name, as the conditions name it.
const auto& HEATING_E21_REQUEST = variable.HEATING_E21_REQUEST;

// The access function takes a list of ids, so the single id is wrapped in one. The value returns
// to its default, not to what it was before the check.
void RestoreDefault(uint16_t id) { VARIABLE_RestoreDefaults({id}); }

// The heating and controller-state tasks started on stopped timers, alerts undetected, the flow
// sensors valid, the heating season on and the curve's limits at their defaults.
void Test_Heating_VSH_SetUp()
{
    EXTEEPROM_Open();
    // Timers and alerts come up before the two tasks, and the tear-down takes them down after the
    // tasks, in the reverse order.
    TIMER_Init();
    ALERT_Init();
    HEATING_task.init();
    CONTROLLERSTATE_task.init();
    ALERT_SetDetection(0);
    variable.SENSORS_E11_T1_STATUS = 1;
    variable.SENSORS_E21_T8_STATUS = 1;
    variable.SENSORS_E21_T9_STATUS = 1;
    variable.HEATING_SEASON_ACTIVE = 1;
    // The limit rows compare with these variables as they stand, so each check starts from the
    // defaults. A row that wants another limit must write it after the set-up.
    RestoreDefault(ID_HEATING_CURVE_MAX_LOCAL);
    RestoreDefault(ID_HEATING_CURVE_MIN_LOCAL);
    variable.SCREED_DRYING_ACTIVATED = 0;
}

// Undoes what the limit rows write (room influence, both curve limits, freeze-guard start), which
// is why those rows carry no restore function. Values that a gate row changes beyond this are put
// back by its own restore.
void Test_Heating_VSH_TearDown()
{
    CONTROLLERSTATE_task.exit();
    HEATING_task.exit();
    ALERT_ResetLog(1);
    ALERT_Exit();
    TIMER_Exit();
    variable.COMPRESSOR_E21_E1 = 0;
    // The limit rows drive this to 900 or -900. Left so, it would push the setpoint of the checks
    // that follow.
    RestoreDefault(ID_ROOM_INFLUENCE);
    RestoreDefault(ID_HEATING_CURVE_MAX_LOCAL);
    RestoreDefault(ID_HEATING_CURVE_MIN_LOCAL);
    variable.FREEZEGUARD_START_TEMP = 100;
    variable.SCREED_DRYING_ACTIVATED = 0;
}

void RunHeating() { HEATING_task.run(); }

// ---- The gate: one pass with the inputs of the row, the request on or off after it.

struct GateRow {
    const char* name;
    // Called after the set-up, so it can override what the set-up has written.
    void (*write)();
    bool request;
    // Called after the pass and before the tear-down; null where the row needs none.
    void (*restore)();
    // The row's own line, so that a failure points to the row and not to the shared Execute.
    int32_t line;
};

// The request is cleared first and must be raised by the single pass, with a valid flow sensor
// reading only 10.0 degrees.
void RequestOffInSeason()
{
    variable.HEATING_E21_REQUEST = 0;
    variable.POOL_E21_REQUEST = 0;
    variable.HEATING_SEASON_ACTIVE = 1;
    variable.SCREED_DRYING_ACTIVATED = 0;
    variable.ROOM_PROGRAM_MODE = 1;
    variable.SENSORS_E11_T1_STATUS = 1;
    variable.SENSORS_E11_T1_TEMP = 100;
}

// Screed drying is on, but with this program mode and the season off the pass must not raise the
// request.
void ScreedDryingWithRoomProgramOff()
{
    variable.HEATING_E21_REQUEST = 0;
    variable.POOL_E21_REQUEST = 0;
    variable.HEATING_SEASON_ACTIVE = 0;
    variable.SCREED_DRYING_ACTIVATED = 1;
    variable.ROOM_PROGRAM_MODE = 3;
    variable.SENSORS_E11_T1_STATUS = 1;
}

// Starts with the request on, so the pass has to take it away; a pass that left it untouched would
// fail the row.
void RequestOnBlockedOutOfSeason()
{
    variable.HEATING_E21_REQUEST = 1;
    variable.HEATING_EXTERN_BLOCKED = 1;
    variable.POOL_E21_REQUEST = 0;
    variable.POOL_E22_REQUEST = 0;
    variable.HEATING_SEASON_ACTIVE = 0;
    variable.SCREED_DRYING_ACTIVATED = 0;
    variable.SENSORS_E11_T1_STATUS = 1;
}

// Clears the valid state that the set-up gave the flow sensor. The request starts off and must
// stay off.
void FlowSensorInvalidOutOfSeason()
{
    variable.HEATING_E21_REQUEST = 0;
    variable.POOL_E21_REQUEST = 0;
    variable.POOL_E22_REQUEST = 0;
    variable.HEATING_SEASON_ACTIVE = 0;
    variable.SCREED_DRYING_ACTIVATED = 0;
    variable.SENSORS_E11_T1_STATUS = 0;
}

// The flow a tenth below the widest band under the screed-drying setpoint, one compressor.
void ScreedDryingBelowItsBand()
{
    variable.HEATING_E21_REQUEST = 0;
    variable.POOL_E21_REQUEST = 0;
    variable.POOL_E22_REQUEST = 0;
    variable.HEATING_SEASON_ACTIVE = 1;
    variable.SCREED_DRYING_ACTIVATED = 1;
    variable.SENSORS_E11_T1_STATUS = 1;
    // With a setpoint of 300 and a largest difference of 50, for example, the flow becomes 249,
    // one tenth under the band's lower edge at 250.
    variable.SENSORS_E11_T1_TEMP = static_cast<int16_t>(
        variable.SCREED_DRYING_SETPOINT_TEMP - variable.HEATING_E21_DIFF_MAX - 1);
    variable.COMPRESSORS_CONNECTED_COUNT = 1;
    // The row makes one pass only, so the start delay must already be over for the request to come
    // in it. This has to follow the set-up, which initialises the timers.
    TIMER_SetDone(TIMER_HEATING_START_DELAY);
}

// Shared by both program-mode rows, since the tear-down does not touch the mode.
void ProgramModeBack()
{
    RestoreDefault(ID_ROOM_PROGRAM_MODE);
    variable.SENSORS_E11_T1_STATUS = 1;
}

// The tear-down leaves the block alone, so without this it would hold back the request in later
// checks.
void ExternalBlockOff() { variable.HEATING_EXTERN_BLOCKED = 0; }
void FlowSensorValid() { variable.SENSORS_E11_T1_STATUS = 1; }

// The aliases below pick rows by position, so a row put in the middle shifts the ones after it to
// other aliases. The last row needs no restore for its flow and screed drying: Execute and the
// tear-down put these back.
constexpr GateRow kGateRows[] = {
    {"VSH_Heatingsystem_ProgramMode_2Test", RequestOffInSeason, true, ProgramModeBack, __LINE__},
    {"VSH_Heatingsystem_ProgramMode_1Test", ScreedDryingWithRoomProgramOff, false, ProgramModeBack, __LINE__},
    {"VSH_Heatingsystem_ExternalBlock_1Test", RequestOnBlockedOutOfSeason, false, ExternalBlockOff, __LINE__},
    {"VSH_Heatingsystem_Screedrying_2Test", FlowSensorInvalidOutOfSeason, false, FlowSensorValid, __LINE__},
    {"VSH_Heatingsystem_Screedrying_1Test", ScreedDryingBelowItsBand, true, nullptr, __LINE__},
};

// Makes one test class for each row, so that every row is a check of its own with its own name.
template <int Row>
class GateCheck : public Test {
public:
    GateCheck() : Test(row.name) {}
    void Execute(TestResult& result) override
    {
        // Taken before the set-up and written back after the pass, because some rows overwrite the
        // flow temperature.
        const int16_t flow = variable.SENSORS_E11_T1_TEMP;
        Test_Heating_VSH_SetUp();
        row.write();
        RunHeating();
        // The comparison is made here and not by CHECK, so the text is chosen to state the
        // condition that the row expects.
        CheckCondition(row.request ? L"(long) HEATING_E21_REQUEST" : L"(long) !HEATING_E21_REQUEST",
                       (HEATING_E21_REQUEST != 0) == row.request, result, __FILE__, row.line);
        variable.SENSORS_E11_T1_TEMP = flow;
        if (row.restore != nullptr) {
            row.restore();
        }
        Test_Heating_VSH_TearDown();
    }

private:
    // Static, so the constructor can already pass the row's name to the base class before the
    // object has members of its own.
    static constexpr const GateRow& row = kGateRows[Row];
};

using VSHTest_ProgramModeVSH_Heatingsystem_ProgramMode_2Test = GateCheck<0>;
using VSHTest_ProgramModeVSH_Heatingsystem_ProgramMode_1Test = GateCheck<1>;
using VSHTest_ExternalVSH_Heatingsystem_ExternalBlock_1Test = GateCheck<2>;
using VSHTest_ScreeddryingVSH_Heatingsystem_Screedrying_2Test = GateCheck<3>;
using VSHTest_ScreeddryingVSH_Heatingsystem_Screedrying_1Test = GateCheck<4>;

// ---- The setpoint held at the curve's limits, used as they stand.

struct LimitRow {
    const char* name;
    void (*write)();
    uint16_t limit;  // the variable the setpoint must equal after the pass
    int32_t line;
};

// Room influences meant to be large enough to carry the calculated setpoint past a limit, so that
// the limit decides the result.
constexpr int16_t kFarAbove = 900;
constexpr int16_t kFarBelow = -900;

constexpr LimitRow kLimitRows[] = {
    {"VSH_HS_SPL_1Test", [] { variable.ROOM_INFLUENCE = kFarAbove; }, ID_HEATING_CURVE_MAX_LOCAL, __LINE__},
    {"VSH_HS_SPL_2Test",
        [] {
            variable.ROOM_INFLUENCE = kFarBelow;
            // Puts the freeze guard's start 100 tenths under the lower limit, a limit of 180
            // giving 80, so that the curve's limit is the lowest value the setpoint is held at.
            variable.FREEZEGUARD_START_TEMP = static_cast<int16_t>(variable.HEATING_CURVE_MIN_LOCAL - 100);
        },
        ID_HEATING_CURVE_MIN_LOCAL, __LINE__},
    {"VSH_HS_SPL_3Test",
        [] {
            // Moves the limit 0.8 degrees off its default, so a default of 550 gives 558. The
            // setpoint must follow the changed limit, and one still held at the default would
            // fail.
            variable.HEATING_CURVE_MAX_LOCAL = static_cast<int16_t>(VARIABLE_GetDefault(ID_HEATING_CURVE_MAX_LOCAL) + 8);
            variable.ROOM_INFLUENCE = kFarAbove;
        },
        ID_HEATING_CURVE_MAX_LOCAL, __LINE__},
    {"VSH_HS_SPL_4Test",
        [] {
            variable.FREEZEGUARD_START_TEMP = -200;
            // The same for the lower limit, moved 0.8 degrees down; the freeze-guard start is set
            // well below it first.
            variable.HEATING_CURVE_MIN_LOCAL = static_cast<int16_t>(VARIABLE_GetDefault(ID_HEATING_CURVE_MIN_LOCAL) - 8);
            variable.ROOM_INFLUENCE = kFarBelow;
        },
        ID_HEATING_CURVE_MIN_LOCAL, __LINE__},
};

template <int Row>
class LimitCheck : public Test {
public:
    LimitCheck() : Test(row.name) {}
    void Execute(TestResult& result) override
    {
        Test_Heating_VSH_SetUp();
        row.write();
        RunHeating();
        // The limit is read through its id after the pass, so the comparison uses the value in
        // force and not a number fixed in the table.
        CheckIntegersEqual(variable.HEATING_SETPOINT, VARIABLE_Get(row.limit), result, __FILE__, row.line);
        Test_Heating_VSH_TearDown();
    }

private:
    static constexpr const LimitRow& row = kLimitRows[Row];
};

using VSHTest_SetpointLimitVSH_HS_SPL_4Test = LimitCheck<3>;
using VSHTest_SetpointLimitVSH_HS_SPL_3Test = LimitCheck<2>;
using VSHTest_SetpointLimitVSH_HS_SPL_2Test = LimitCheck<1>;
using VSHTest_SetpointLimitVSH_HS_SPL_1Test = LimitCheck<0>;

// ---- The request band.

// With the valve at hot water the request still rises below the start temperature, and the
// stop temperature does not end it.
class VSHTest_Spec7aVSH_DHW_to_HS_7aTest : public Test {
public:
    VSHTest_Spec7aVSH_DHW_to_HS_7aTest() : Test("VSH_DHW_to_HS_7aTest") {}
    void Execute(TestResult& result) override
    {
        Test_Heating_VSH_SetUp();
        variable.HEATING_EXTERN_BLOCKED = 0;
        variable.COMPRESSORS_CONNECTED_COUNT = 1;
        variable.SENSORS_E11_T1_TEMP = variable.HEATING_SETPOINT;
        variable.SENSORS_E10_T2_TEMP = 0;
        variable.D_VALVE_E21_Q21 = 0;
        // A pass with the flow at the setpoint and the valve in its other position comes first;
        // the start temperature used below is read only after it.
        RunHeating();
        variable.D_VALVE_E21_Q21 = 1;
        variable.SENSORS_E11_T1_TEMP = static_cast<int16_t>(variable.HEATING_E21_START_TEMP - 1);
        RunHeating();
        CHECK(HEATING_E21_REQUEST);
        // One tenth above the stop temperature, read after the pass that raised the request.
        variable.SENSORS_E11_T1_TEMP = static_cast<int16_t>(variable.HEATING_E21_STOP_TEMP + 1);
        RunHeating();
        CHECK((long)HEATING_E21_REQUEST);
        Test_Heating_VSH_TearDown();
    }
};

// The lower side of the start limit: with a start temperature of 300, a flow of 299 must raise the
// request.
class VSHTest_Spec5aVSH_Heating_System_Request_5aTest : public Test {
public:
    VSHTest_Spec5aVSH_Heating_System_Request_5aTest() : Test("VSH_Heating_System_Request_5aTest") {}
    void Execute(TestResult& result) override
    {
        const int16_t flow = variable.SENSORS_E11_T1_TEMP;
        Test_Heating_VSH_SetUp();
        variable.HEATING_EXTERN_BLOCKED = 0;
        variable.HEATING_SEASON_ACTIVE = 1;
        variable.HEATING_E21_REQUEST = 0;
        variable.SENSORS_E11_T1_TEMP = variable.HEATING_SETPOINT;
        RunHeating();
        variable.SENSORS_E11_T1_TEMP = static_cast<int16_t>(variable.HEATING_E21_START_TEMP - 1);
        RunHeating();
        CHECK((long) HEATING_E21_REQUEST);
        variable.SENSORS_E11_T1_TEMP = flow;
        Test_Heating_VSH_TearDown();
    }
};

// The other side of the same limit: with a start temperature of 300, a flow of 301 must leave the
// request off. Together with the check above this pins the limit to within a tenth on each side.
class VSHTest_Spec5bVSH_Heating_System_Request_5bTest : public Test {
public:
    VSHTest_Spec5bVSH_Heating_System_Request_5bTest() : Test("VSH_Heating_System_Request_5bTest") {}
    void Execute(TestResult& result) override
    {
        const int16_t flow = variable.SENSORS_E11_T1_TEMP;
        Test_Heating_VSH_SetUp();
        variable.HEATING_E21_REQUEST = 0;
        RunHeating();
        variable.SENSORS_E11_T1_TEMP = static_cast<int16_t>(variable.HEATING_E21_START_TEMP + 1);
        RunHeating();
        CHECK((long) !HEATING_E21_REQUEST);
        variable.SENSORS_E11_T1_TEMP = flow;
        Test_Heating_VSH_TearDown();
    }
};

// A new table row takes effect only when an alias for it is also entered here.
CheckSet<VSHTest_ProgramModeVSH_Heatingsystem_ProgramMode_2Test, VSHTest_ProgramModeVSH_Heatingsystem_ProgramMode_1Test,
    VSHTest_ExternalVSH_Heatingsystem_ExternalBlock_1Test, VSHTest_ScreeddryingVSH_Heatingsystem_Screedrying_2Test,
    VSHTest_ScreeddryingVSH_Heatingsystem_Screedrying_1Test, VSHTest_SetpointLimitVSH_HS_SPL_4Test,
    VSHTest_SetpointLimitVSH_HS_SPL_3Test, VSHTest_SetpointLimitVSH_HS_SPL_2Test, VSHTest_SetpointLimitVSH_HS_SPL_1Test,
    VSHTest_Spec7aVSH_DHW_to_HS_7aTest, VSHTest_Spec5aVSH_Heating_System_Request_5aTest,
    VSHTest_Spec5bVSH_Heating_System_Request_5bTest>
    checks;

}  // namespace

void Test_Heating_VSH_Init()
{
    checks.Construct();
}

void Test_Heating_VSH_Exit()
{
    checks.Destroy();
}
