// Checks of defrosting: the block, minimum-break and delta timers that lead to a defrost request,
// the delta-temperature curve over the outdoor temperature, two whole cycles with the fan phase
// every second defrost, and the four-way valves following the cycles of one unit and of two.
// The checks reach the defrost and four-way-valve tasks through their task records.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/compressor_supervision.h"
#include "control/defrost.h"
#include "control/four_way_valve.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"

namespace {

// The flags the conditions name, as the controller's sources name them.
uint8_t& DEFROST_E21_REQUEST = variable.DEFROST_E21_REQUEST;
// References, not copies: a check that reads one of these after a pass sees what the task has just
// written.
uint8_t& DEFROST_E21_BATTERY = variable.DEFROST_E21_BATTERY;
uint8_t& DEFROST_E21_FAN = variable.DEFROST_E21_FAN;
uint8_t& DEFROST_E21_CYCLE = variable.DEFROST_E21_CYCLE;

// The settings both fixtures take from the default image, E21's then E22's.
constexpr uint16_t kDefaultSettings[] = {
    ID_DEFROST_E21_DELTA_TEMP, ID_DEFROST_E21_DELTA_TIME, ID_DEFROST_E21_PLUS10_DELTA_TEMP,
    ID_DEFROST_E21_0_DELTA_TEMP, ID_DEFROST_E21_MINUS10_DELTA_TEMP, ID_DEFROST_E21_MINUS20_DELTA_TEMP,
    ID_DEFROST_E21_FAN_TIME, ID_DEFROST_E21_FAN_INTERVAL_COUNTER,
    ID_DEFROST_E22_DELTA_TEMP, ID_DEFROST_E22_DELTA_TIME, ID_DEFROST_E22_PLUS10_DELTA_TEMP,
    ID_DEFROST_E22_0_DELTA_TEMP, ID_DEFROST_E22_MINUS10_DELTA_TEMP, ID_DEFROST_E22_MINUS20_DELTA_TEMP,
    ID_DEFROST_E22_FAN_TIME, ID_DEFROST_E22_FAN_INTERVAL_COUNTER,
};

// Writes each setting by id from its default, so a value changed by an earlier check does not
// reach the next one. The span lets lists of different length share this loop.
void RestoreDefaults(std::span<const uint16_t> ids)
{
    for (uint16_t id : ids) {
        VARIABLE_Set(id, VARIABLE_GetDefault(id));
    }
}

// The set-up passes 1 and the tear-down 0. These are the four coil sensors; the outdoor sensor's
// status is written by the set-up itself.
void SetSensorStatuses(uint8_t status)
{
    variable.SENSORS_E21_T12_STATUS = status;
    variable.SENSORS_E21_T11_STATUS = status;
    variable.SENSORS_E22_T12_STATUS = status;
    variable.SENSORS_E22_T11_STATUS = status;
}

// Runs no pass, so a check can write its inputs first and then choose the moment the task sees
// them. The default settings come after the task's init and therefore replace whatever that init
// leaves in them.
void Test_Defrosting_SetUp()
{
    variable.SENSORS_E10_T2_STATUS = 1;
    variable.IOB37702_2_AW_COMP_CONNECTED = 1;
    DEFROST_Task.init();
    RestoreDefaults(kDefaultSettings);
    COMPRESSOR_Init_AW();
    SetSensorStatuses(1);
}

// What the tear-down takes from the default image besides the set-up's settings, and what it
// clears: states, outputs and inputs of E21 and E22.
constexpr uint16_t kTearDownDefaults[] = {
    ID_DEFROST_E21_BLOCK_DELAY_TIME, ID_DEFROST_E21_OUT_START_TEMP, ID_DEFROST_E21_T11_STOP_TEMP,
    ID_DEFROST_E22_BLOCK_DELAY_TIME, ID_DEFROST_E22_OUT_START_TEMP, ID_DEFROST_E22_T11_STOP_TEMP,
};
// The checks write the coil and outdoor temperatures and the compressor outputs directly. Left
// iced and cold, they would be the inputs of the next check's first pass.
constexpr uint16_t kTearDownZeroes[] = {
    ID_DEFROST_E21_FAN_COUNTER, ID_DEFROST_E21_FAN, ID_DEFROST_E21_DELTA_T12_T11,
    ID_DEFROST_E22_FAN_COUNTER, ID_DEFROST_E22_FAN, ID_DEFROST_E22_DELTA_T12_T11,
    ID_SENSORS_E10_T2_TEMP, ID_SENSORS_E21_T12_TEMP, ID_SENSORS_E21_T11_TEMP, ID_SENSORS_E22_T12_TEMP,
    ID_SENSORS_E22_T11_TEMP, ID_DEFROST_E21_MANUAL_START, ID_DEFROST_E22_MANUAL_START,
    ID_DEFROST_E21_REQUEST, ID_DEFROST_E21_CYCLE, ID_DEFROST_E21_BATTERY, ID_FOURWAY_VALVE_E21_Q31,
    ID_COMPRESSOR_E21_E1, ID_DEFROST_E22_REQUEST, ID_DEFROST_E22_CYCLE, ID_DEFROST_E22_BATTERY,
    ID_FOURWAY_VALVE_E22_Q31, ID_COMPRESSOR_E22_E1,
};

// Leaves the tasks in the reverse order of the set-up, compressor before defrost. The variables
// are restored after both exits, so anything an exit writes to them is overwritten too.
void Test_Defrosting_TearDown()
{
    variable.IOB37702_2_AW_COMP_CONNECTED = 1;
    COMPRESSOR_Exit_AW();
    DEFROST_Task.exit();
    RestoreDefaults(kDefaultSettings);
    RestoreDefaults(kTearDownDefaults);
    for (uint16_t id : kTearDownZeroes) {
        VARIABLE_Set(id, 0);
    }
    SetSensorStatuses(0);
}

// One pass of each task, through its record.
void Pass() { DEFROST_Task.run(); }
// Follows Pass() where both are needed, so that the valve task sees the cycle flags of the pass
// just made.
void ValvePass() { FOURWAYVALVE_task.run(); }

// The unit's coil 1.0 K below E21's out-start temperature and 15.0 K colder at its outlet.
void IcedCoil(const DefrostUnit& unit)
{
    // The setting is in whole degrees and the sensor in tenths. A setting of 10 gives 10 * 10 - 10
    // = 90, or 9.0 degrees at the inlet, and 90 - 150 = -60 at the outlet. E21's setting serves
    // for either unit.
    const int16_t coil_in = static_cast<int16_t>(variable.DEFROST_E21_OUT_START_TEMP * 10 - 10);
    VARIABLE_Set(unit.coilInTemp, coil_in);
    // Taken from the stored inlet value, so the difference between the two sensors is exactly 150
    // tenths.
    VARIABLE_Set(unit.coilOutTemp, static_cast<int16_t>(VARIABLE_Get(unit.coilInTemp) - 150));
}

// Bound to the task's own table, so the timers and variables used through E21 and E22 are the ones
// the task works with.
const DefrostUnit& E21 = DEFROST_Unit[0];
const DefrostUnit& E22 = DEFROST_Unit[1];

// The set-up, E21's block and minimum break done, its coil iced, and one pass: its delta timer
// starts.
void E21ReadyToDefrost()
{
    Test_Defrosting_SetUp();
    // Ends the two waiting times by hand instead of letting them pass. Both must be done before
    // the pass below, because the callers expect the delta timer to run right after it.
    TIMER_SetDone(TIMER_DEFROST_E21_BLOCK);
    TIMER_SetDone(TIMER_DEFROST_E21_MIN_BREAK);
    IcedCoil(E21);
    Pass();
}

// A compressor output of 1 is enough to start the block timer within one pass.
class DEFROSTINGModuleSpec_1Test : public Test {
public:
    DEFROSTINGModuleSpec_1Test() : Test("ModuleSpec_1Test") {}

    void Execute(TestResult& result) override
    {
        Test_Defrosting_SetUp();
        variable.COMPRESSOR_E21_E1 = 1;
        Pass();
        CHECK(TIMER_IsRunning(TIMER_DEFROST_E21_BLOCK));
        Test_Defrosting_TearDown();
    }
};

// The block timer keeps the time it has gathered when the compressor stops and goes on from there
// when it starts again.
class DEFROSTINGModuleSpec_2Test : public Test {
public:
    DEFROSTINGModuleSpec_2Test() : Test("ModuleSpec_2Test") {}

    void Execute(TestResult& result) override
    {
        Test_Defrosting_SetUp();
        variable.COMPRESSOR_E21_E1 = 1;
        Pass();
        // Gives the timer a past. If the stop and restart below began it anew, it would read less
        // than 10 at the check; the comparison is >= because time may go on meanwhile.
        TIMER_SetTimeElapsed(TIMER_DEFROST_E21_BLOCK, 10);
        variable.COMPRESSOR_E21_E1 = 0;
        Pass();
        variable.COMPRESSOR_E21_E1 = 1;
        Pass();
        CHECK(TIMER_GetTimeElapsed(TIMER_DEFROST_E21_BLOCK) >= 10);
        Test_Defrosting_TearDown();
    }
};

// The delta timer follows the temperature difference in both directions: it stops when the
// difference is gone and starts again when it returns.
class DEFROSTINGModuleSpec_3Test : public Test {
public:
    DEFROSTINGModuleSpec_3Test() : Test("ModuleSpec_3Test") {}

    void Execute(TestResult& result) override
    {
        E21ReadyToDefrost();
        CHECK(TIMER_IsRunning(TIMER_DEFROST_E21_DELTA));
        // With both sensors equal the difference is 0, below every point of the curve, while the
        // inlet stays below the out-start temperature. The stop therefore comes from the
        // difference alone.
        variable.SENSORS_E21_T11_TEMP = variable.SENSORS_E21_T12_TEMP;
        Pass();
        CHECK(!TIMER_IsRunning(TIMER_DEFROST_E21_DELTA));
        variable.SENSORS_E21_T11_TEMP = static_cast<int16_t>(variable.SENSORS_E21_T12_TEMP - 150);
        Pass();
        CHECK(TIMER_IsRunning(TIMER_DEFROST_E21_DELTA));
        Test_Defrosting_TearDown();
    }
};

// Takes the helper's one pass as the whole scenario: waiting times over and coil iced, the delta
// timer must be running.
class DEFROSTINGModuleSpec_5Test : public Test {
public:
    DEFROSTINGModuleSpec_5Test() : Test("ModuleSpec_5Test") {}

    void Execute(TestResult& result) override
    {
        E21ReadyToDefrost();
        CHECK(TIMER_IsRunning(TIMER_DEFROST_E21_DELTA));
        Test_Defrosting_TearDown();
    }
};

// The request does not outlast the pass that finds the delta timer done: after it the request
// reads 0 and the battery phase is already on. Code that waits for the request between two passes
// would miss it.
class DEFROSTINGModuleSpec_6Test : public Test {
public:
    DEFROSTINGModuleSpec_6Test() : Test("ModuleSpec_6Test") {}

    void Execute(TestResult& result) override
    {
        E21ReadyToDefrost();
        CHECK(!DEFROST_E21_REQUEST);
        CHECK(!DEFROST_E21_BATTERY);
        TIMER_SetDone(TIMER_DEFROST_E21_DELTA);
        Pass();
        CHECK(!DEFROST_E21_REQUEST);
        CHECK(DEFROST_E21_BATTERY);
        Test_Defrosting_TearDown();
    }
};

// The minimum break timer, like the block timer, keeps its elapsed time over a compressor stop. A
// whole defrost is run first, because the break is timed after one.
class DEFROSTINGModuleSpec_7Test : public Test {
public:
    DEFROSTINGModuleSpec_7Test() : Test("ModuleSpec_7Test") {}

    void Execute(TestResult& result) override
    {
        Test_Defrosting_SetUp();
        variable.COMPRESSOR_E21_E1 = 0;
        TIMER_SetDone(TIMER_DEFROST_E21_BLOCK);
        TIMER_SetDone(TIMER_DEFROST_E21_MIN_BREAK);
        IcedCoil(E21);
        Pass();
        TIMER_SetDone(TIMER_DEFROST_E21_DELTA);
        Pass();
        // Ends the battery phase by its maximum time; the coil is still iced, so the stop
        // temperature cannot be what ends it.
        TIMER_SetDone(TIMER_DEFROST_E21_MAX);
        Pass();
        // A fan phase follows only some of the defrosts. Where it has started it must be ended as
        // well, or the cycle flag would stay set.
        if (TIMER_IsRunning(TIMER_DEFROST_E21_FAN)) {
            TIMER_SetDone(TIMER_DEFROST_E21_FAN);
            Pass();
        }
        CHECK(!DEFROST_E21_CYCLE);
        // Further passes after the end of the cycle, with no input changed, before the break timer
        // is expected to run.
        for (int pass = 0; pass < 3; ++pass) {
            Pass();
        }
        CHECK(TIMER_IsRunning(TIMER_DEFROST_E21_MIN_BREAK));
        // A mark to recognise the timer by: after one pass with the compressor on, one with it off
        // and one with it on again, it must still show at least 17. With the compressor off it
        // must not be running at all.
        TIMER_SetTimeElapsed(TIMER_DEFROST_E21_MIN_BREAK, 17);
        variable.COMPRESSOR_E21_E1 = 1;
        Pass();
        variable.COMPRESSOR_E21_E1 = 0;
        Pass();
        CHECK(!TIMER_IsRunning(TIMER_DEFROST_E21_MIN_BREAK));
        variable.COMPRESSOR_E21_E1 = 1;
        Pass();
        CHECK(TIMER_IsRunning(TIMER_DEFROST_E21_MIN_BREAK));
        CHECK(TIMER_GetTimeElapsed(TIMER_DEFROST_E21_MIN_BREAK) >= 17);
        CHECK(TIMER_IsRunning(TIMER_DEFROST_E21_BLOCK));
        Test_Defrosting_TearDown();
    }
};

// The inlet temperature decides too: the delta timer runs below the out-start temperature and
// stops above it, and once it is done the cycle begins.
class DEFROSTINGModuleSpec_8Test : public Test {
public:
    DEFROSTINGModuleSpec_8Test() : Test("ModuleSpec_8Test") {}

    void Execute(TestResult& result) override
    {
        Test_Defrosting_SetUp();
        variable.COMPRESSOR_E21_E1 = 0;
        TIMER_SetDone(TIMER_DEFROST_E21_BLOCK);
        TIMER_SetDone(TIMER_DEFROST_E21_MIN_BREAK);
        IcedCoil(E21);
        Pass();
        CHECK(TIMER_IsRunning(TIMER_DEFROST_E21_DELTA));
        // Only the inlet rises, from 1.0 K below the start temperature to 1.0 K above. The
        // difference to the outlet grows from 15.0 K to 17.0 K, so the timer cannot have stopped
        // for lack of difference.
        SetCoilIn(10);
        Pass();
        CHECK(!TIMER_IsRunning(TIMER_DEFROST_E21_DELTA));
        SetCoilIn(-10);
        Pass();
        CHECK(TIMER_IsRunning(TIMER_DEFROST_E21_DELTA));
        TIMER_SetDone(TIMER_DEFROST_E21_DELTA);
        Pass();
        CHECK(DEFROST_E21_CYCLE);
        Test_Defrosting_TearDown();
    }

private:
    // T12 so many tenths from the out-start temperature.
    static void SetCoilIn(int16_t offset)
    {
        // With a setting of 10, an offset of 10 gives 110 tenths and an offset of -10 gives 90.
        variable.SENSORS_E21_T12_TEMP = static_cast<int16_t>(variable.DEFROST_E21_OUT_START_TEMP * 10 + offset);
    }
};

// One point of the delta-temperature curve: the outdoor temperature written, and the delta
// temperature expected after the pass: the setting's value x 10 where the point has a setting,
// else the constant of the check.
struct CurvePoint {
    int16_t outdoor;
    // A pointer, read after the pass, so one row serves both the default settings and a check's
    // own.
    const uint8_t* setting;
    int16_t with_defaults, with_own_settings;
    // The row's own line, so that a failure points to the curve point and not to the call all
    // points share.
    int32_t line;
};

// Between two settings the curve is a straight line. With 14 at +10 degrees and 10 at 0, an
// outdoor 75 gives 100 + 40 * 75 / 100 = 130. Beyond +10 and -20 degrees the end settings hold. In
// rows with a setting the two constants are not read.
const CurvePoint kCurve[] = {
    {110, &variable.DEFROST_E21_PLUS10_DELTA_TEMP, 0, 0, __LINE__},
    {100, &variable.DEFROST_E21_PLUS10_DELTA_TEMP, 0, 0, __LINE__},
    {75, nullptr, 110, 130, __LINE__},
    {50, nullptr, 100, 120, __LINE__},
    {25, nullptr, 90, 110, __LINE__},
    {0, &variable.DEFROST_E21_0_DELTA_TEMP, 0, 0, __LINE__},
    {-25, nullptr, 75, 90, __LINE__},
    {-50, nullptr, 70, 80, __LINE__},
    {-75, nullptr, 65, 70, __LINE__},
    {-100, &variable.DEFROST_E21_MINUS10_DELTA_TEMP, 0, 0, __LINE__},
    {-125, nullptr, 57, 50, __LINE__},
    {-150, nullptr, 55, 40, __LINE__},
    {-175, nullptr, 52, 30, __LINE__},
    {-200, &variable.DEFROST_E21_MINUS20_DELTA_TEMP, 0, 0, __LINE__},
    {-225, &variable.DEFROST_E21_MINUS20_DELTA_TEMP, 0, 0, __LINE__},
};

// The curve walked from +11.0 degrees down to -22.5, one pass per point.
class DeltaCurveCheck : public Test {
protected:
    // The flag chooses both the settings written before the walk and the column of constants
    // compared with.
    DeltaCurveCheck(const char* name, bool own_settings) : Test(name), own_settings(own_settings) {}

    void Execute(TestResult& result) override
    {
        Test_Defrosting_SetUp();
        // Must follow the set-up, which would put the defaults back over these values. The
        // tear-down restores them.
        if (own_settings) {
            variable.DEFROST_E21_PLUS10_DELTA_TEMP = 14;
            variable.DEFROST_E21_0_DELTA_TEMP = 10;
            variable.DEFROST_E21_MINUS10_DELTA_TEMP = 6;
            variable.DEFROST_E21_MINUS20_DELTA_TEMP = 2;
        }
        for (const CurvePoint& point : kCurve) {
            variable.SENSORS_E10_T2_TEMP = point.outdoor;
            Pass();
            // Settings are whole degrees and the result is in tenths: a setting of 14 expects 140.
            const int32_t expected = point.setting != nullptr ? *point.setting * 10
                                     : own_settings           ? point.with_own_settings
                                                              : point.with_defaults;
            CheckIntegersEqual(variable.DEFROST_E21_DELTA_TEMP, expected, result, __FILE__, point.line);
        }
        Test_Defrosting_TearDown();
    }

private:
    bool own_settings;
};

// The default slopes differ by section: 1.0 K for each 2.5 degrees above 0, 0.5 K down to -10 and
// 0.25 K below that. There the half tenths are cut off, so 57.5 is expected as 57 and 52.5 as 52.
class DEFROSTINGModuleSpec_9aTest : public DeltaCurveCheck {
public:
    DEFROSTINGModuleSpec_9aTest() : DeltaCurveCheck("ModuleSpec_9aTest", false) {}
};

// These settings are 4 K apart, so every 2.5 degrees change the result by exactly 1.0 K and no
// rounding is involved.
class DEFROSTINGModuleSpec_9bTest : public DeltaCurveCheck {
public:
    DEFROSTINGModuleSpec_9bTest() : DeltaCurveCheck("ModuleSpec_9bTest", true) {}
};

// Two defrosts with a fan interval of 2. The first is ended by the outlet temperature and has no
// fan phase; the second is ended by the maximum time and has one.
class DEFROSTINGModuleSpec_10Test : public Test {
public:
    DEFROSTINGModuleSpec_10Test() : Test("ModuleSpec_10Test") {}

    void Execute(TestResult& result) override
    {
        Test_Defrosting_SetUp();
        variable.DEFROST_E21_T11_STOP_TEMP = 50;
        variable.DEFROST_E21_MAX_TIME = 3;
        variable.DEFROST_E21_FAN_TIME = 3;
        variable.DEFROST_E21_FAN_INTERVAL_COUNTER = 2;
        variable.COMPRESSOR_E21_E1 = 0;
        TIMER_SetDone(TIMER_DEFROST_E21_BLOCK);
        TIMER_SetDone(TIMER_DEFROST_E21_MIN_BREAK);
        IcedCoil(E21);
        // At 0 degrees the default curve lies between 7.5 and 9.0 K, well under the 15.0 K of the
        // iced coil.
        variable.SENSORS_E10_T2_TEMP = 0;
        Pass();
        TIMER_SetDone(TIMER_DEFROST_E21_DELTA);
        Pass();
        CHECK(DEFROST_E21_CYCLE);
        CHECK(DEFROST_E21_BATTERY);

        // This stop temperature is used in tenths, without the factor 10 of the out-start
        // temperature: 50 + 10 = 60 puts the outlet 1.0 K above it.
        variable.SENSORS_E21_T11_TEMP = static_cast<int16_t>(variable.DEFROST_E21_T11_STOP_TEMP + 10);
        Pass();
        CHECK(!DEFROST_E21_BATTERY);
        CHECK(!DEFROST_E21_FAN);
        CHECK(!DEFROST_E21_CYCLE);

        // Ices the outlet again; the inlet has not been touched. The waiting times are ended once
        // more, as before the first defrost.
        variable.SENSORS_E21_T11_TEMP = static_cast<int16_t>(variable.SENSORS_E21_T12_TEMP - 150);
        TIMER_SetDone(TIMER_DEFROST_E21_BLOCK);
        TIMER_SetDone(TIMER_DEFROST_E21_MIN_BREAK);
        Pass();
        TIMER_SetDone(TIMER_DEFROST_E21_DELTA);
        Pass();
        TIMER_SetDone(TIMER_DEFROST_E21_MAX);
        Pass();
        // The cycle flag spans both phases: the battery is off, but the cycle lasts as long as the
        // fan runs.
        CHECK(!DEFROST_E21_BATTERY);
        CHECK(DEFROST_E21_FAN);
        CHECK(DEFROST_E21_CYCLE);

        TIMER_SetDone(TIMER_DEFROST_E21_FAN);
        Pass();
        CHECK(!DEFROST_E21_BATTERY);
        CHECK(!DEFROST_E21_FAN);
        CHECK(!DEFROST_E21_CYCLE);
        // The fan phase sets the count back to 0, so the count towards the next one starts afresh.
        CHECK_EQUAL(variable.DEFROST_E21_FAN_COUNTER, 0);
        Test_Defrosting_TearDown();
    }
};

// A unit the valve checks defrost, with its compressor and the names its conditions give its
// cycle and its valve.
struct ValveUnit {
    // The reference members keep pointing at the controller's variables when the struct is copied
    // into a check's vector. They also make the struct impossible to assign.
    const DefrostUnit& defrost;
    uint8_t& compressor;
    const wchar_t* cycle_name;
    uint8_t& valve;
    const wchar_t* valve_name;
};

// One defrost cycle on each of the units at once: the valves reversed while the cycles run,
// back to heating once they have ended.
class FourWayValveCheck : public Test {
protected:
    FourWayValveCheck(const char* name, std::vector<ValveUnit> units) : Test(name), units(std::move(units)) {}

    void Execute(TestResult& result) override
    {
        Test_Defrosting_SetUp();
        // Each step is made for every unit before the next pass, so that the cycles of two units
        // move on together.
        for (const ValveUnit& unit : units) {
            unit.compressor = 0;
        }
        for (const ValveUnit& unit : units) {
            TIMER_SetDone(unit.defrost.blockTimer);
        }
        for (const ValveUnit& unit : units) {
            TIMER_SetDone(unit.defrost.minBreakTimer);
        }
        for (const ValveUnit& unit : units) {
            IcedCoil(unit.defrost);
        }
        if (units.size() > 1) {
            variable.IOB37702_2_AW_COMP_CONNECTED = 1;
        }
        Pass();
        for (const ValveUnit& unit : units) {
            TIMER_SetDone(unit.defrost.deltaTimer);
        }
        Pass();
        ValvePass();
        for (const ValveUnit& unit : units) {
            CheckCondition(unit.valve_name, unit.valve != 0, result, __FILE__, __LINE__);
        }
        for (const ValveUnit& unit : units) {
            TIMER_SetDone(unit.defrost.maxTimer);
        }
        Pass();
        ValvePass();
        // Units without a fan phase are skipped. Ending one needs a defrost pass to close the
        // cycle and then a valve pass to bring the valve back.
        for (const ValveUnit& unit : units) {
            if (TIMER_IsRunning(unit.defrost.fanTimer)) {
                TIMER_SetDone(unit.defrost.fanTimer);
                Pass();
                ValvePass();
            }
        }
        for (const ValveUnit& unit : units) {
            // The units share this line number, so the flag's name in the text is what tells which
            // unit failed.
            CheckCondition(std::wstring(L"!") + unit.cycle_name, *unit.defrost.cycle == 0, result, __FILE__,
                           __LINE__);
            CheckCondition(std::wstring(L"!") + unit.valve_name, unit.valve == 0, result, __FILE__, __LINE__);
        }
        Test_Defrosting_TearDown();
    }

private:
    std::vector<ValveUnit> units;
};

// E21 is defined further up in this file and so is bound before it is used here.
const ValveUnit kValveE21{E21, variable.COMPRESSOR_E21_E1, L"DEFROST_E21_CYCLE", variable.FOURWAY_VALVE_E21_Q31, L"FOURWAY_VALVE_E21_Q31"};
const ValveUnit kValveE22{E22, variable.COMPRESSOR_E22_E1, L"DEFROST_E22_CYCLE", variable.FOURWAY_VALVE_E22_Q31, L"FOURWAY_VALVE_E22_Q31"};

class DEFROSTINGModuleSpec_11Test : public FourWayValveCheck {
public:
    DEFROSTINGModuleSpec_11Test() : FourWayValveCheck("ModuleSpec_11Test", {kValveE21}) {}
};

// Both units defrost at once, so each valve must follow its own cycle while the other unit is in
// one too.
class DEFROSTINGModuleSpec_11_1_Test : public FourWayValveCheck {
public:
    DEFROSTINGModuleSpec_11_1_Test() : FourWayValveCheck("ModuleSpec_11_1_Test", {kValveE21, kValveE22}) {}
};

// The list is what brings a check into the set: a new class has to be named here as well.
CheckSet<DEFROSTINGModuleSpec_11Test, DEFROSTINGModuleSpec_11_1_Test, DEFROSTINGModuleSpec_10Test,
         DEFROSTINGModuleSpec_9bTest, DEFROSTINGModuleSpec_9aTest, DEFROSTINGModuleSpec_8Test,
         DEFROSTINGModuleSpec_7Test, DEFROSTINGModuleSpec_6Test, DEFROSTINGModuleSpec_5Test,
         DEFROSTINGModuleSpec_3Test, DEFROSTINGModuleSpec_2Test, DEFROSTINGModuleSpec_1Test>
    checks;

}  // namespace

// The checks are built here and not at program start, so the file's references and valve units
// already exist when the constructors copy them.
void Test_Defrosting_Init()
{
    checks.Construct();
}

void Test_Defrosting_Exit()
{
    checks.Destroy();
}
