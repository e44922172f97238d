// Checks of unit E21's heating cable: started by a defrost below the outdoor limit, kept on for
// its run-on after it, left alone by manual operation and switched off once it is over.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/heating_cable.h"
#include "control/manual_operation.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

// The cable output by its variable's name, as the conditions name it.
const auto& HEATING_CABLE_E21_E112 = variable.HEATING_CABLE_E21_E112;

// A one-minute run-on below 10 degrees at the given outdoor temperature, E21 in a defrost cycle
// or not.
void Preparation(int16_t outdoor, uint8_t defrost_cycle)
{
    // One minute matches the 60 seconds that the run-on check expects on the timer.
    variable.HEATING_CABLE_TIME = 1;
    // The limit is in whole degrees while the outdoor value is in tenths: 99 is 9.9 degrees and
    // lies below the limit of 10, 101 is 10.1 and lies above it.
    variable.HEATING_CABLE_TEMP = 10;
    variable.SENSORS_E10_T2_TEMP = outdoor;
    variable.DEFROST_E21_FAN = 0;
    variable.DEFROST_E21_CYCLE = defrost_cycle;
}

void DefrostPreparation(int16_t outdoor) { Preparation(outdoor, 1); }

// Writes the level and a time above zero, then lets the manual-operation task itself act on them,
// so this must come before the cable task's run that is to see manual operation.
void EnterManualOperation()
{
    variable.ACCESS_LEVEL = 1;
    variable.MAN_OP_TIME = 171;
    MAN_OP_task.run();
}

void LeaveManualOperation()
{
    variable.MAN_OP_TIME = 0;
    MAN_OP_task.run();
}

// Only clears the flag. The cable task learns of it at its next run, or not at all where exit
// follows directly.
void DefrostOver() { variable.DEFROST_E21_CYCLE = 0; }

class HeatingCable1aStartDuringDefrostWhenLowTempTest : public Test {
public:
    HeatingCable1aStartDuringDefrostWhenLowTempTest() : Test("StartDuringDefrostWhenLowTempTest") {}
    void Execute(TestResult& result) override
    {
        HEATING_CABLE_task.init();
        DefrostPreparation(99);
        HEATING_CABLE_task.run();
        CHECK(HEATING_CABLE_E21_E112);
        DefrostOver();
        HEATING_CABLE_task.exit();
    }
};

class HeatingCable1aContinueAfterDefrostWhenLowTempTest : public Test {
public:
    HeatingCable1aContinueAfterDefrostWhenLowTempTest() : Test("ContinueAfterDefrostWhenLowTempTest") {}
    void Execute(TestResult& result) override
    {
        HEATING_CABLE_task.init();
        DefrostPreparation(99);
        HEATING_CABLE_task.run();
        // The cable has to be started by a run inside the defrost first. The second run then meets
        // the end of the defrost and begins the run-on.
        DefrostOver();
        HEATING_CABLE_task.run();
        CHECK(HEATING_CABLE_E21_E112);
        CHECK(TIMER_IsRunning(TIMER_HEATING_CABLE_E21));
        // The run above has just started the run-on and the check makes no timer tick, so the
        // whole minute is still left.
        CHECK_EQUAL(TIMER_GetTimeRemaining(TIMER_HEATING_CABLE_E21), 60);
        DefrostOver();
        HEATING_CABLE_task.exit();
    }
};

class HeatingCable1aNoStartDuringDefrostWhenHighTempTest : public Test {
public:
    HeatingCable1aNoStartDuringDefrostWhenHighTempTest() : Test("NoStartDuringDefrostWhenHighTempTest") {}
    void Execute(TestResult& result) override
    {
        HEATING_CABLE_task.init();
        DefrostPreparation(101);
        HEATING_CABLE_task.run();
        CHECK(!HEATING_CABLE_E21_E112);
        DefrostOver();
        HEATING_CABLE_task.exit();
    }
};

class HeatingCable1aStopForManualOpTest : public Test {
public:
    HeatingCable1aStopForManualOpTest() : Test("StopForManualOpTest") {}
    void Execute(TestResult& result) override
    {
        HEATING_CABLE_task.init();
        DefrostPreparation(99);
        EnterManualOperation();
        // Defrost and 9.9 degrees would start the cable in automatic operation, as the first check
        // shows. An output that stays at 0 over the run therefore shows that the task keeps its
        // hands off.
        variable.HEATING_CABLE_E21_E112 = 0;
        HEATING_CABLE_task.run();
        CHECK(!HEATING_CABLE_E21_E112);
        DefrostOver();
        LeaveManualOperation();
        HEATING_CABLE_task.exit();
    }
};

class HeatingCable1aManualOpTest : public Test {
public:
    HeatingCable1aManualOpTest() : Test("ManualOpTest") {}
    void Execute(TestResult& result) override
    {
        HEATING_CABLE_task.init();
        DefrostPreparation(99);
        EnterManualOperation();
        variable.HEATING_CABLE_E21_E112 = 1;
        HEATING_CABLE_task.run();
        CHECK(HEATING_CABLE_E21_E112);
        DefrostOver();
        LeaveManualOperation();
        HEATING_CABLE_task.exit();
    }
};

class HeatingCable1aStopAfterManualOpTest : public Test {
public:
    HeatingCable1aStopAfterManualOpTest() : Test("StopAfterManualOpTest") {}
    void Execute(TestResult& result) override
    {
        HEATING_CABLE_task.init();
        // No defrost, so at 9.9 degrees the run has no cause to keep the output that is set by
        // hand below.
        Preparation(99, 0);
        variable.MAN_OP = 0;
        variable.HEATING_CABLE_E21_E112 = 1;
        HEATING_CABLE_task.run();
        CHECK(!HEATING_CABLE_E21_E112);
        HEATING_CABLE_task.exit();
        LeaveManualOperation();
    }
};

class HeatingCable1aOffAfterCleanupTest : public Test {
public:
    HeatingCable1aOffAfterCleanupTest() : Test("OffAfterCleanupTest") {}
    void Execute(TestResult& result) override
    {
        HEATING_CABLE_task.init();
        EnterManualOperation();
        variable.HEATING_CABLE_E21_E112 = 1;
        HEATING_CABLE_task.run();
        // The exit comes while manual operation is still on, because the cable has to go off even
        // then. Leaving manual operation before the check would blur what switched it off.
        HEATING_CABLE_task.exit();
        CHECK(!HEATING_CABLE_E21_E112);
        LeaveManualOperation();
    }
};

// A new check class has to be added to this list, as nothing else here refers to the classes.
CheckSet<HeatingCable1aStartDuringDefrostWhenLowTempTest, HeatingCable1aContinueAfterDefrostWhenLowTempTest,
    HeatingCable1aNoStartDuringDefrostWhenHighTempTest, HeatingCable1aStopForManualOpTest, HeatingCable1aManualOpTest,
    HeatingCable1aStopAfterManualOpTest, HeatingCable1aOffAfterCleanupTest>
    checks;

}  // namespace

void Test_HeatingCable1a_Init()
{
    checks.Construct();
}

void Test_HeatingCable1a_Exit()
{
    checks.Destroy();
}
