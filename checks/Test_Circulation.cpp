// The circulation checks: the heating circuit pump G1 with its optimised pauses, the heat-carrier
// pump G2 of unit E21 with its run-on, its cold-weather run on A/W units and its high-temperature
// block, the brine pump and A/W fan G3, the extra circuit's pump G71 and the pumps around manual
// operation. The checks run the module through its two task records or call the G2 rule by name,
// and carry the module's own state (the last compressor output seen, the G2 block) from one to
// the next.
#include <cstdint>
#include <string>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/circulation.h"
#include "control/defrost.h"
#include "control/manual_operation.h"
#include "control/sensors.h"
#include "core/alert/alert.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"

namespace {

// The outputs by their variables' names, as the conditions name them; ON and OFF as they read.
const uint8_t& CIRCULATION_E11_G1_DIGITAL = variable.CIRCULATION_E11_G1_DIGITAL;
// Const references show the live outputs but cannot write them; a check that presets an output
// writes it through `variable`.
const uint8_t& CIRCULATION_E21_G2_DIGITAL = variable.CIRCULATION_E21_G2_DIGITAL;
const uint8_t& CIRCULATION_E21_G3_DIGITAL = variable.CIRCULATION_E21_G3_DIGITAL;
const uint8_t& CIRCULATION_E71_G71_DIGITAL = variable.CIRCULATION_E71_G71_DIGITAL;
// Comparing with ON demands exactly 1, whereas a bare CHECK on an output is a plain truth test.
constexpr uint8_t ON = 1;
constexpr uint8_t OFF = 0;

// The checks that run manual operation write this to ACCESS_LEVEL before they write MAN_OP_TIME.
constexpr uint8_t kInstaller = 1;

// CONFIGURATION as the brine/water fixtures (and the checks that change it) found it.
uint8_t Test_Circulation_SavedConfiguration = 0;

// Called by both set-ups and both tear-downs, because the checks share one set of variables and a
// compressor or season left on would keep pumps running in the next check.
void ClearInputs()
{
    variable.MAN_OP_TILLSKOTT = 0;
    variable.COMPRESSOR_E21_E1 = 0;
    variable.ADDITIONAL_ALLOW = 0;
    variable.ADDITIONAL_SIGNAL_LIMITATION = 0;
    variable.EXERCISE_STATE = 0;
    variable.HEATING_SEASON_ACTIVE = 0;
}

// The outdoor sensor valid at 10.0 degrees, and E21.T12 at the same.
void OutdoorAtTenDegrees()
{
    // Temperatures are in tenths of a degree, so 100 is 10.0 °C, mild enough not to call for the
    // cold-weather run of G2.
    variable.SENSORS_E10_T2_STATUS = 1;
    variable.SENSORS_E10_T2_TEMP = 100;
    variable.SENSORS_E21_T12_TEMP = 100;
}

// The alert engine is started before the two tasks, and the tear-down ends them in the same
// arrangement, with the engine last. CONFIGURATION is not touched here, so a check that changes it
// has to save and restore it itself.
void Test_Circulation_SetUp()
{
    ClearInputs();
    ALERT_Init();
    CIRCULATION_Task_AW.init();
    DEFROST_Task.init();
    OutdoorAtTenDegrees();
    // Stops a start delay that an earlier check may have left running, so each check begins with
    // the same timer state.
    TIMER_Stop(TIMER_COMPRESSOR_E21_START_DELAY);
}

void Test_Circulation_TearDown()
{
    ClearInputs();
    CIRCULATION_Task_AW.exit();
    DEFROST_Task.exit();
    ALERT_Exit();
    VARIABLE_RestoreDefaults({ID_ADDITIONAL_TOTAL_POWER_PER_UNIT});
    TIMER_Stop(TIMER_COMPRESSOR_E21_START_DELAY);
}

// Brine/water: the module initialised under the configuration found, then configuration 1.
void Test_Circulation_SetUpLW()
{
    // Has to be read before the line below that sets configuration 1. There is one saved value for
    // the whole file, so fixtures that use it must not be nested.
    Test_Circulation_SavedConfiguration = variable.CONFIGURATION;
    ClearInputs();
    ALERT_Init();
    CIRCULATION_Task_LW.init();
    variable.CONFIGURATION = 1;
    OutdoorAtTenDegrees();
    TIMER_Stop(TIMER_COMPRESSOR_E21_START_DELAY);
}

void Test_Circulation_TearDownLW()
{
    ClearInputs();
    CIRCULATION_Task_LW.exit();
    ALERT_Exit();
    VARIABLE_RestoreDefaults({ID_ADDITIONAL_TOTAL_POWER_PER_UNIT});
    TIMER_Stop(TIMER_COMPRESSOR_E21_START_DELAY);
    // Restored last, so the task still exits under configuration 1, the one the check ran with.
    variable.CONFIGURATION = Test_Circulation_SavedConfiguration;
}

// One call is one pass of the task: a check writes its inputs, makes a pass and then reads the
// outputs.
void RunAW() { CIRCULATION_Task_AW.run(); }
void RunLW() { CIRCULATION_Task_LW.run(); }
void RunManualOperation() { MAN_OP_task.run(); }

// The probes of the G2 block: 1.0 K above the maximum, and 1.0 K below its release.
int16_t High() { return static_cast<int16_t>(variable.CIRCULATION_G2_MAX_TEMP * 10 + 10); }
// The setting is in whole degrees and the sensors in tenths. With a maximum of 60, High gives 610
// and Low gives 390, which puts the release at 400, 20.0 K below the maximum.
int16_t Low() { return static_cast<int16_t>(variable.CIRCULATION_G2_MAX_TEMP * 10 - 210); }

// A check of the module that expects a pump output on or off, by its output's name.
class CirculationCheck : public Test {
public:
    using Test::Test;

protected:
    // The line is passed in, so a failure points to the step in the table and not to this helper.
    // The output is reduced to true or false before the comparison, so any non-zero value counts
    // as on.
    void CheckPump(TestResult& result, int32_t line, const wchar_t* name, uint8_t output, bool on)
    {
        const std::wstring text = name;
        // Puts a "!" before the name when the pump is expected off, so the text reads like the
        // condition that was tested.
        CheckCondition(on ? text : L"!" + text, (output != 0) == on, result, __FILE__, line);
    }
};

class CIRCULATIONPUMPS_VV_S1_Test : public Test {
public:
    CIRCULATIONPUMPS_VV_S1_Test() : Test("PUMPS_VV_S1_Test") {}
    void Execute(TestResult&) override
    {
        Test_Circulation_SetUp();
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONPUMPS_G3_S1_Test : public Test {
public:
    CIRCULATIONPUMPS_G3_S1_Test() : Test("PUMPS_G3_S1_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUpLW();
        // Three things can run G3 here: the compressor, the external request and continual
        // operation. Each is switched on with the other two off and then off again, which shows
        // that it is enough alone and leaves no run-on.
        variable.CIRCULATION_G3_CONTINUAL = 0;
        variable.COMPRESSOR_E21_E1 = 1;
        RunLW();
        CHECK(CIRCULATION_E21_G3_DIGITAL);
        variable.COMPRESSOR_E21_E1 = 0;
        RunLW();
        CHECK(!CIRCULATION_E21_G3_DIGITAL);
        variable.CIRCULATION_G3_EXTERN_ACTIVE = 1;
        RunLW();
        CHECK(CIRCULATION_E21_G3_DIGITAL);
        variable.CIRCULATION_G3_EXTERN_ACTIVE = 0;
        RunLW();
        CHECK(!CIRCULATION_E21_G3_DIGITAL);
        variable.CIRCULATION_G3_CONTINUAL = 1;
        RunLW();
        CHECK(CIRCULATION_E21_G3_DIGITAL);
        variable.CIRCULATION_G3_CONTINUAL = 0;
        RunLW();
        CHECK(!CIRCULATION_E21_G3_DIGITAL);
        Test_Circulation_TearDownLW();
    }
};

// One step of the G2 block scenario: what it writes (told whether the plant is A/W), then one
// run, then G2 expected on or off on each kind of plant.
struct G2BlockStep {
    // A plain function pointer, which lambdas without captures convert to; that is what allows the
    // table to be constexpr. What a step needs to know about the plant therefore comes in as the
    // argument.
    void (*write)(bool air_water);
    bool on_air_water;
    bool on_brine_water;
    // Taken from __LINE__ in the row itself, as the check is made in a loop shared by all rows.
    int32_t line;
};

// The rows run in order on state that carries over, so a row moved or removed changes what the
// later ones mean. After this first one, the compressor stops with G2 still on, and G2 goes off
// once the run-on timer is done.
constexpr G2BlockStep kG2BlockSteps[] = {
    {[](bool) {
         variable.HEATING_SEASON_ACTIVE = 1;
         variable.CIRCULATION_G2_CONTINUAL = 0;
         variable.COMPRESSOR_E21_E1 = 1;
     },
        true, true, __LINE__},
    {[](bool) { variable.COMPRESSOR_E21_E1 = 0; }, true, true, __LINE__},
    {[](bool) { TIMER_SetDone(TIMER_CIRCULATION_E21_G2_TEMP_BLOCK); }, false, false, __LINE__},
    {[](bool air_water) {
         // Air/water gets the permission as well as the signal; on brine/water the signal of 4 is
         // enough although ADDITIONAL_ALLOW is still 0 from the set-up.
         if (air_water) {
             variable.ADDITIONAL_ALLOW = 1;
         }
         variable.ADDITIONAL_SIGNAL_LIMITATION = 4;
     },
        true, true, __LINE__},
    {[](bool air_water) {
         // On air/water the permission stays at 1, so G2 going off shows that the permission
         // without a signal does not keep it running.
         if (!air_water) {
             variable.ADDITIONAL_ALLOW = 0;
         }
         variable.ADDITIONAL_SIGNAL_LIMITATION = 0;
     },
        false, false, __LINE__},
    {[](bool) {
         // Continual operation in the heating season keeps G2 on from here to the end of the
         // table, so an off in a later row comes from the temperature block. The next rows also
         // need T9 and T10 to start below the maximum.
         variable.HEATING_SEASON_ACTIVE = 1;
         variable.CIRCULATION_G2_CONTINUAL = 1;
     },
        true, true, __LINE__},
    {[](bool) { variable.SENSORS_E21_T8_TEMP = High(); }, true, true, __LINE__},
    {[](bool) { variable.SENSORS_E21_T9_TEMP = High(); }, true, false, __LINE__},
    {[](bool air_water) {
         // Air/water blocks only now that T8, T9 and T10 are all high; brine/water was blocked by
         // T8 and T9 one row earlier. The rows that follow lower one sensor at a time: a single
         // one below the release lifts the block, but T10 has no effect on brine/water.
         variable.SENSORS_E21_T10_TEMP = High();
         if (air_water) {
             // The air/water run continues in configuration 4 from here; the check that runs the
             // table puts the found value back.
             variable.CONFIGURATION = 4;
         }
     },
        false, false, __LINE__},
    {[](bool) { variable.SENSORS_E21_T10_TEMP = Low(); }, true, false, __LINE__},
    {[](bool) { variable.SENSORS_E21_T10_TEMP = High(); }, false, false, __LINE__},
    {[](bool) { variable.SENSORS_E21_T9_TEMP = Low(); }, true, true, __LINE__},
    {[](bool) { variable.SENSORS_E21_T9_TEMP = High(); }, false, false, __LINE__},
    {[](bool) { variable.SENSORS_E21_T8_TEMP = Low(); }, true, true, __LINE__},
    {[](bool) { variable.SENSORS_E21_T8_TEMP = High(); }, false, false, __LINE__},
    {[](bool) {
         // Ends with all three sensors below the release, so the block is lifted and the module
         // does not carry it into the next check.
         variable.SENSORS_E21_T8_TEMP = Low();
         variable.SENSORS_E21_T9_TEMP = Low();
         variable.SENSORS_E21_T10_TEMP = Low();
     },
        true, true, __LINE__},
};

// G2 with the compressor, its run-on, the additional heat and continual operation, and its
// high-temperature block: T8 and T9 on brine/water plants, T10 as well on air/water ones.
class G2BlockCheck : public CirculationCheck {
public:
    using CirculationCheck::CirculationCheck;

protected:
    // Each step gets a single pass, so its effect has to show in the pass right after the write.
    void RunSteps(TestResult& result, bool air_water)
    {
        for (const G2BlockStep& step : kG2BlockSteps) {
            step.write(air_water);
            air_water ? RunAW() : RunLW();
            CheckPump(result, step.line, L"CIRCULATION_E21_G2_DIGITAL", CIRCULATION_E21_G2_DIGITAL,
                      air_water ? step.on_air_water : step.on_brine_water);
        }
    }
};

class CIRCULATIONPUMPS_G2_S2_Test : public G2BlockCheck {
public:
    CIRCULATIONPUMPS_G2_S2_Test() : G2BlockCheck("PUMPS_G2_S2_Test") {}
    void Execute(TestResult& result) override
    {
        // Saved here because Test_Circulation_SetUp, unlike the brine/water set-up, does not do
        // it.
        Test_Circulation_SavedConfiguration = variable.CONFIGURATION;
        // Set before the set-up, so the tasks are initialised as configuration 5.
        variable.CONFIGURATION = 5;
        Test_Circulation_SetUp();
        RunSteps(result, true);
        variable.CONFIGURATION = Test_Circulation_SavedConfiguration;
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONPUMPS_G2_S2_LWTest : public G2BlockCheck {
public:
    CIRCULATIONPUMPS_G2_S2_LWTest() : G2BlockCheck("PUMPS_G2_S2_LWTest") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUpLW();
        RunSteps(result, false);
        Test_Circulation_TearDownLW();
    }
};

class CIRCULATIONPUMPS_G2_S1_Test : public Test {
public:
    CIRCULATIONPUMPS_G2_S1_Test() : Test("PUMPS_G2_S1_Test") {}
    void Execute(TestResult& result) override
    {
        // Read before the set-up, which already overwrites the status of E10.T2 through
        // OutdoorAtTenDegrees.
        const uint8_t t12_status = variable.SENSORS_E21_T12_STATUS;
        const uint8_t t2_status = variable.SENSORS_E10_T2_STATUS;
        const uint16_t t2_attenuation = variable.SENSORS_E10_T2_ATTENUATION;
        const uint8_t configuration = variable.CONFIGURATION;
        Test_Circulation_SetUp();
        variable.COMPRESSOR_E21_E1 = 0;
        variable.ADDITIONAL_ALLOW = 0;
        variable.ADDITIONAL_SIGNAL_LIMITATION = 0;
        // -100 is -10.0 °C. With the compressor and the additional heat off, the cold is the one
        // reason left for G2 to run: configuration 1 ignores it and configuration 4 acts on it.
        variable.SENSORS_E10_T2_TEMP = -100;
        variable.CONFIGURATION = 1;
        CIRCULATION_ControlG2();
        CHECK(!CIRCULATION_E21_G2_DIGITAL);
        variable.CONFIGURATION = 4;
        CIRCULATION_ControlG2();
        CHECK(CIRCULATION_E21_G2_DIGITAL);
        variable.SENSORS_E10_T2_TEMP = 100;
        CIRCULATION_ControlG2();
        // It is 10.0 °C again, yet G2 stays on, because the end of the cold run is followed by the
        // run-on; the pump stops once the timer below is done.
        CHECK(CIRCULATION_E21_G2_DIGITAL);
        TIMER_SetDone(TIMER_CIRCULATION_E21_G2_TEMP_BLOCK);
        CIRCULATION_ControlG2();
        CHECK(!CIRCULATION_E21_G2_DIGITAL);
        EvaporatorAsOutdoor(-100);
        CHECK(CIRCULATION_E21_G2_DIGITAL);
        EvaporatorAsOutdoor(100);
        CHECK(CIRCULATION_E21_G2_DIGITAL);
        // Ends the run-on left by the step before; otherwise G2 would still be on below for that
        // reason and the limit would not be tested.
        TIMER_SetDone(TIMER_CIRCULATION_E21_G2_TEMP_BLOCK);
        variable.SENSORS_E10_T2_ATTENUATION = 1;
        // 1.0 K above the cold limit, converted from whole degrees to tenths: a limit of -5 gives
        // -40, which is -4.0 °C. That is not cold enough, so G2 has to stay off.
        EvaporatorAsOutdoor(static_cast<int16_t>(variable.CIRCULATION_G2_LOW_TEMP * 10 + 10));
        CHECK(!CIRCULATION_E21_G2_DIGITAL);
        variable.SENSORS_E10_T2_ATTENUATION = t2_attenuation;
        variable.SENSORS_E10_T2_STATUS = t2_status;
        variable.SENSORS_E21_T12_STATUS = t12_status;
        variable.CONFIGURATION = configuration;
        Test_Circulation_TearDown();
    }

private:
    // E10.T2 broken and E21.T12 valid at `temperature`, substituted for it, then one G2 pass.
    static void EvaporatorAsOutdoor(int16_t temperature)
    {
        variable.SENSORS_E10_T2_STATUS = 0;
        variable.SENSORS_E21_T12_STATUS = 1;
        variable.SENSORS_E21_T12_TEMP = temperature;
        // Has to come after the statuses and T12 are written and before the G2 pass, which would
        // otherwise decide on the old outdoor value.
        SENSORS_SubstituteE10T2_AW();
        CIRCULATION_ControlG2();
    }
};

class CIRCULATIONPUMPS_G1_S3_Test : public Test {
public:
    CIRCULATIONPUMPS_G1_S3_Test() : Test("PUMPS_G1_S3_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUpLW();
        variable.CIRCULATION_E11_G1_DIGITAL = 0;
        variable.HEATING_SEASON_ACTIVE = 1;
        // No heating request and no continual operation in the heating season is the case in which
        // G1 alternates between running and pausing. The checks below follow it through run,
        // pause, run and pause.
        variable.HEATING_E21_REQUEST = 0;
        variable.CIRCULATION_G1_CONTINUAL = 0;
        TwoPasses();
        CHECK(CIRCULATION_E11_G1_DIGITAL);
        PhaseOver();
        CHECK(!CIRCULATION_E11_G1_DIGITAL);
        PhaseOver();
        CHECK(CIRCULATION_E11_G1_DIGITAL);
        PhaseOver();
        CHECK(!CIRCULATION_E11_G1_DIGITAL);
        // A request that arrives during a pause has to start the pump without the phase timer
        // running out, so PhaseOver is not used here.
        variable.HEATING_E21_REQUEST = 1;
        TwoPasses();
        CHECK(CIRCULATION_E11_G1_DIGITAL);
        Test_Circulation_TearDownLW();
    }

private:
    // A pass shows the phase it began in, so a change shows after the second.
    static void TwoPasses()
    {
        RunLW();
        RunLW();
    }

    static void PhaseOver()
    {
        // Ends the current phase at once instead of waiting for its time; the two passes then make
        // the change visible.
        TIMER_SetDone(TIMER_CIRCULATION_G1_OPTIMIZED);
        TwoPasses();
    }
};

class CIRCULATIONPUMPS_G1_S2_Test : public Test {
public:
    CIRCULATIONPUMPS_G1_S2_Test() : Test("PUMPS_G1_S2_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        // Preset to the opposite of what is expected, so the pass itself has to switch the pump
        // on.
        variable.CIRCULATION_E11_G1_DIGITAL = 0;
        variable.HEATING_SEASON_ACTIVE = 1;
        RunAW();
        CHECK(CIRCULATION_E11_G1_DIGITAL);
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONPUMPS_G1_S1_Test : public Test {
public:
    CIRCULATIONPUMPS_G1_S1_Test() : Test("PUMPS_G1_S1_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        // Starts with the pump on, so the check fails if the pass merely leaves the output as it
        // was.
        variable.CIRCULATION_E11_G1_DIGITAL = 1;
        variable.HEATING_SEASON_ACTIVE = 0;
        RunAW();
        CHECK(!CIRCULATION_E11_G1_DIGITAL);
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONPUMPS_G1_1_Test : public Test {
public:
    CIRCULATIONPUMPS_G1_1_Test() : Test("PUMPS_G1_1_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        variable.ACCESS_LEVEL = kInstaller;
        variable.MAN_OP_TIME = 23;
        RunManualOperation();
        // Cleared between the two manual operation passes, the first with a time of 23 and the
        // second with 0. The heating season is off, so the circulation pass after them has no
        // reason to start G1.
        variable.CIRCULATION_E11_G1_DIGITAL = 0;
        variable.MAN_OP_TILLSKOTT = 0;
        variable.MAN_OP_TIME = 0;
        RunManualOperation();
        RunAW();
        CHECK(CIRCULATION_E11_G1_DIGITAL == 0);
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONPUMPS_G2_3_Test : public Test {
public:
    CIRCULATIONPUMPS_G2_3_Test() : Test("PUMPS_G2_3_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        variable.COMPRESSOR_E21_E1 = 1;
        variable.HEATING_SEASON_ACTIVE = 1;
        variable.EXERCISE_STATE = 10;
        variable.CIRCULATION_E21_G2_DIGITAL = 1;
        variable.MAN_OP_TILLSKOTT = 1;
        variable.ACCESS_LEVEL = kInstaller;
        variable.MAN_OP_TIME = 139;
        // Manual operation gets its pass before the circulation module, as in the other checks
        // that use both; G2 must come through the two passes still on.
        RunManualOperation();
        variable.CIRCULATION_G2_CONTINUAL = 1;
        RunAW();
        CHECK(CIRCULATION_E21_G2_DIGITAL == 1);
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONPUMPS_G2_2_Test : public Test {
public:
    CIRCULATIONPUMPS_G2_2_Test() : Test("PUMPS_G2_2_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        // With the inputs cleared by the set-up nothing asks for G2, so an output that starts at 0
        // has to stay there.
        variable.CIRCULATION_E21_G2_DIGITAL = 0;
        variable.MAN_OP_TILLSKOTT = 0;
        variable.MAN_OP = 0;
        RunAW();
        CHECK(CIRCULATION_E21_G2_DIGITAL == 0);
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONPUMPS_G2_1_Test : public Test {
public:
    CIRCULATIONPUMPS_G2_1_Test() : Test("PUMPS_G2_1_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        // The set-up has already cleared this; the line states the condition under test, which is
        // that G2 has no reason to run outside the season with the compressor off.
        variable.HEATING_SEASON_ACTIVE = 0;
        RunAW();
        if (CIRCULATION_E21_G2_DIGITAL) {
            REPORT_FAILURE(L"Pump G2: Fel sommarvärde");
        }
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONPUMPS_BlockTIMER_1_Test : public Test {
public:
    CIRCULATIONPUMPS_BlockTIMER_1_Test() : Test("PUMPS_BlockTIMER_1_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        // The run-on is over before the pass, and nothing here switches the compressor, so the
        // pass must not start the timer again.
        TIMER_SetDone(TIMER_CIRCULATION_E21_G2_TEMP_BLOCK);
        RunAW();
        if (TIMER_IsRunning(TIMER_CIRCULATION_E21_G2_TEMP_BLOCK)) {
            REPORT_FAILURE(L"PUMPS: Fel med block timer");
        }
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONPUMPS_Manual_Operation_2_Test : public Test {
public:
    CIRCULATIONPUMPS_Manual_Operation_2_Test() : Test("PUMPS_Manual_Operation_2_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        variable.COMPRESSOR_E21_E1 = 1;
        variable.ADDITIONAL_ALLOW = 1;
        variable.HEATING_SEASON_ACTIVE = 1;
        variable.EXERCISE_STATE = 10;
        variable.CIRCULATION_E21_G2_DIGITAL = 1;
        variable.MAN_OP_TILLSKOTT = 1;
        variable.COMPRESSOR_E21_E1 = 1;
        // MAN_OP is 0 while MAN_OP_TILLSKOTT is 1, and the compressor, the heating season and the
        // permission for additional heat are all on; the module still has to keep G2 running.
        variable.MAN_OP = 0;
        variable.KDM4471_1_CONNECTED = 1;
        RunAW();
        CHECK(CIRCULATION_E21_G2_DIGITAL == ON);
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONPUMPS_Manual_Operation_1_Test : public Test {
public:
    CIRCULATIONPUMPS_Manual_Operation_1_Test() : Test("PUMPS_Manual_Operation_1_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        variable.MAN_OP_TILLSKOTT = 0;
        variable.ACCESS_LEVEL = kInstaller;
        variable.MAN_OP_TIME = 189;
        // No compressor, additional heat or season is set, so a manual operation pass with a time
        // of 189 must not lead the circulation pass to start G2.
        RunManualOperation();
        RunAW();
        CHECK(CIRCULATION_E21_G2_DIGITAL == OFF);
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONPUMPS_G2_Startup_Test : public Test {
public:
    CIRCULATIONPUMPS_G2_Startup_Test() : Test("PUMPS_G2_Startup_Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        RunAW();
        // The first pass after the initialisation, with the inputs cleared, must not switch G2 on.
        if (CIRCULATION_E21_G2_DIGITAL) {
            REPORT_FAILURE(L"Pump G2: Fel uppstartsvärde");
        }
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONPUMPS_G91Test : public Test {
public:
    CIRCULATIONPUMPS_G91Test() : Test("PUMPS_G91Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        variable.SENSORS_E71_T71_STATUS = 1;
        variable.SENSORS_E71_T72_STATUS = 1;
        // Mode 1 starts G71 on the difference between T72 and T71. 240 less 200 is 4.0 K, below
        // the 5 K set, so it stays off; with T72 at 610 the difference is 41.0 K and it starts.
        variable.CIRCULATION_E71_G71_START_MODE = 1;
        variable.CIRCULATION_E71_G71_START_DIFF = 5;
        variable.SENSORS_E71_T72_TEMP = 240;
        variable.SENSORS_E71_T71_TEMP = 200;
        RunAW();
        CHECK(!CIRCULATION_E71_G71_DIGITAL);
        RunAW();
        variable.SENSORS_E71_T72_TEMP = 610;
        RunAW();
        CHECK(CIRCULATION_E71_G71_DIGITAL);
        // When T72 fails, the pump has to keep its last state. This pass goes through the
        // brine/water task, so both task records are shown to control G71.
        variable.SENSORS_E71_T72_STATUS = 0;
        RunLW();
        CHECK(CIRCULATION_E71_G71_DIGITAL);
        variable.SENSORS_E71_T72_STATUS = 1;
        // 230 less 200 is 3.0 K, under the 5 K again. The status is set back to 1 first, because
        // an invalid T72 would just hold the pump on.
        variable.SENSORS_E71_T72_TEMP = 230;
        RunAW();
        CHECK(!CIRCULATION_E71_G71_DIGITAL);
        // Mode 0 compares T72 alone with a start temperature in whole degrees: 55 is 550 in
        // tenths, so 551 starts the pump and 500 stops it.
        variable.CIRCULATION_E71_G71_START_MODE = 0;
        variable.CIRCULATION_E71_G71_START_TEMP = 55;
        variable.SENSORS_E71_T72_TEMP = 551;
        RunLW();
        CHECK(CIRCULATION_E71_G71_DIGITAL);
        // The same hold as in mode 1: the pump is on, T72 is lost, and the pump has to stay on.
        variable.SENSORS_E71_T72_STATUS = 0;
        RunLW();
        CHECK(CIRCULATION_E71_G71_DIGITAL);
        variable.SENSORS_E71_T72_STATUS = 1;
        variable.SENSORS_E71_T72_TEMP = 500;
        RunLW();
        CHECK(!CIRCULATION_E71_G71_DIGITAL);
        variable.SENSORS_E71_T72_STATUS = 1;
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONFAN_Test1Test : public Test {
public:
    CIRCULATIONFAN_Test1Test() : Test("FAN_Test1Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        const uint8_t compressor = variable.COMPRESSOR_E21_E1;
        variable.COMPRESSOR_E21_E1 = 1;
        RunAW();
        CHECK(CIRCULATION_E21_G3_DIGITAL == ON);
        variable.COMPRESSOR_E21_E1 = compressor;
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONFAN_Test2Test : public Test {
public:
    CIRCULATIONFAN_Test2Test() : Test("FAN_Test2Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        // The defrost variables are saved here because ClearInputs, and with it the tear-down,
        // does not cover them.
        const uint8_t cycle = variable.DEFROST_E21_CYCLE;
        const uint8_t battery = variable.DEFROST_E21_BATTERY;
        const uint8_t request = variable.DEFROST_E21_REQUEST;
        const uint8_t fan = variable.DEFROST_E21_FAN;
        const uint8_t compressor = variable.COMPRESSOR_E21_E1;
        variable.DEFROST_E21_REQUEST = 1;
        variable.DEFROST_E21_CYCLE = 1;
        variable.DEFROST_E21_BATTERY = 1;
        // Runs before the circulation pass, so the fan is decided on an up-to-date defrost state.
        DEFROST_Task.run();
        RunAW();
        CHECK(CIRCULATION_E21_G3_DIGITAL == OFF);
        variable.DEFROST_E21_REQUEST = 0;
        variable.DEFROST_E21_CYCLE = 0;
        variable.DEFROST_E21_BATTERY = 0;
        // The compressor is off and the defrost task is not run again, so this flag is what makes
        // the fan start in the next pass.
        variable.DEFROST_E21_FAN = 1;
        RunAW();
        CHECK(CIRCULATION_E21_G3_DIGITAL == ON);
        variable.DEFROST_E21_CYCLE = cycle;
        variable.DEFROST_E21_BATTERY = battery;
        variable.DEFROST_E21_REQUEST = request;
        variable.DEFROST_E21_FAN = fan;
        variable.COMPRESSOR_E21_E1 = compressor;
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONFAN_Test3Test : public Test {
public:
    CIRCULATIONFAN_Test3Test() : Test("FAN_Test3Test") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        const uint8_t compressor = variable.COMPRESSOR_E21_E1;
        variable.COMPRESSOR_E21_E1 = 1;
        RunAW();
        CHECK(CIRCULATION_E21_G3_DIGITAL == ON);
        variable.COMPRESSOR_E21_E1 = 0;
        // The fan has no run-on: unlike G2, it has to be off in the first pass after the
        // compressor stops.
        RunAW();
        CHECK(CIRCULATION_E21_G3_DIGITAL == OFF);
        variable.COMPRESSOR_E21_E1 = compressor;
        Test_Circulation_TearDown();
    }
};

class CIRCULATIONPUMP_DHW_DISABLEDTest : public Test {
public:
    CIRCULATIONPUMP_DHW_DISABLEDTest() : Test("PUMP_DHW_DISABLEDTest") {}
    void Execute(TestResult&) override {}
};

// G2's run-on after a compressor stop: in the heating season in every configuration, and
// outside it in the real-estate configurations, whose run-on is a minute.
class CIRCULATIONG2_TestTest : public Test {
public:
    CIRCULATIONG2_TestTest() : Test("G2_TestTest") {}
    void Execute(TestResult& result) override
    {
        Test_Circulation_SetUp();
        const uint8_t compressor = variable.COMPRESSOR_E21_E1;
        // Saved before the first change, as the check goes through configurations 1 and 7 and the
        // fixture does not restore them.
        Test_Circulation_SavedConfiguration = variable.CONFIGURATION;

        TIMER_Stop(kRunOn);
        variable.CONFIGURATION = 1;
        variable.HEATING_SEASON_ACTIVE = 1;
        variable.CIRCULATION_G2_CONTINUAL = 0;
        CompressorStop();
        TIMER_SetTimeElapsed(kRunOn, 30);
        // No pass has been made since the compressor stop, so this reads the output as
        // CompressorStop left it.
        CHECK(CIRCULATION_E21_G2_DIGITAL);
        TIMER_SetTimeElapsed(kRunOn, 120);
        CIRCULATION_ControlG2();
        // Still on after 120 seconds, so in configuration 1 the run-on is longer than the minute
        // used by configuration 7.
        CHECK(CIRCULATION_E21_G2_DIGITAL);

        variable.HEATING_SEASON_ACTIVE = 0;
        TIMER_Stop(kRunOn);
        CompressorStop();
        PassAfter(30);
        // Outside the heating season configuration 1 has no run-on, so G2 is off both here and at
        // 120 seconds.
        CHECK(!CIRCULATION_E21_G2_DIGITAL);
        PassAfter(120);
        CHECK(!CIRCULATION_E21_G2_DIGITAL);

        Test_Circulation_TearDown();
        // Changed between a tear-down and a new set-up, so the tasks are initialised in
        // configuration 7 and not switched over while running.
        variable.CONFIGURATION = 7;
        Test_Circulation_SetUp();
        TIMER_Stop(kRunOn);
        variable.HEATING_SEASON_ACTIVE = 1;
        CompressorStop();
        PassAfter(30);
        CHECK(CIRCULATION_E21_G2_DIGITAL);
        // With the tick the timer stands at 121 seconds, past the minute, so G2 is off; at 31
        // seconds in the pass above it was still on.
        PassAfter(120);
        CHECK(!CIRCULATION_E21_G2_DIGITAL);

        // The same sequence with the season off has to give the same result, which is what sets
        // configuration 7 apart from configuration 1.
        variable.HEATING_SEASON_ACTIVE = 0;
        TIMER_Stop(kRunOn);
        CompressorStop();
        PassAfter(30);
        CHECK(CIRCULATION_E21_G2_DIGITAL);
        PassAfter(120);
        CHECK(!CIRCULATION_E21_G2_DIGITAL);

        // The compressor value put back next was read after the set-up had cleared it, so it is 0.
        variable.CONFIGURATION = Test_Circulation_SavedConfiguration;
        variable.COMPRESSOR_E21_E1 = compressor;
        Test_Circulation_TearDown();
    }

private:
    static constexpr uint8_t kRunOn = TIMER_CIRCULATION_E21_G2_TEMP_BLOCK;

    // Takes two passes, because the module recognises a stop by comparing with the last compressor
    // output it saw. Without the first pass it might not have seen the compressor on, and no
    // run-on would start.
    static void CompressorStop()
    {
        variable.COMPRESSOR_E21_E1 = 1;
        CIRCULATION_ControlG2();
        variable.COMPRESSOR_E21_E1 = 0;
        CIRCULATION_ControlG2();
    }

    // The run-on `seconds` in, one second counted, one G2 pass.
    static void PassAfter(uint32_t seconds)
    {
        TIMER_SetTimeElapsed(kRunOn, seconds);
        // The tick comes between setting the time and the G2 pass, so the timer has counted on
        // from the new value before the module looks at it.
        TIMER_Tick();
        CIRCULATION_ControlG2();
    }
};

// The list is the only place that refers to the test classes. As the module's state carries over
// from one check to the next, take care when changing the order.
CheckSet<CIRCULATIONPUMPS_VV_S1_Test, CIRCULATIONPUMPS_G3_S1_Test, CIRCULATIONPUMPS_G2_S2_Test,
    CIRCULATIONPUMPS_G2_S2_LWTest, CIRCULATIONPUMPS_G2_S1_Test, CIRCULATIONPUMPS_G1_S3_Test,
    CIRCULATIONPUMPS_G1_S2_Test, CIRCULATIONPUMPS_G1_S1_Test, CIRCULATIONPUMPS_G1_1_Test, CIRCULATIONPUMPS_G2_3_Test,
    CIRCULATIONPUMPS_G2_2_Test, CIRCULATIONPUMPS_G2_1_Test, CIRCULATIONPUMPS_BlockTIMER_1_Test,
    CIRCULATIONPUMPS_Manual_Operation_2_Test, CIRCULATIONPUMPS_Manual_Operation_1_Test,
    CIRCULATIONPUMPS_G2_Startup_Test, CIRCULATIONPUMPS_G91Test, CIRCULATIONFAN_Test1Test, CIRCULATIONFAN_Test2Test,
    CIRCULATIONFAN_Test3Test, CIRCULATIONPUMP_DHW_DISABLEDTest, CIRCULATIONG2_TestTest>
    checks;

}  // namespace

void Test_Circulation_Init()
{
    checks.Construct();
}

void Test_Circulation_Exit()
{
    checks.Destroy();
}
