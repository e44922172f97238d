// The screed-drying checks: two whole drying programs stepped from start to end, the heating and
// cooling step counts, the set-point alarm at the first step changes, and a hundred cycles of
// steps written from outside while a step runs. Each check starts with the task's init and
// ends with the program switched off, so that the next one starts it afresh.
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/screed_drying.h"
#include "core/alert/alert.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/timer.h"

namespace {

constexpr uint8_t TRUE = 1;
constexpr uint8_t FALSE = 0;
uint8_t& SCREED_DRYING_ACTIVATED = variable.SCREED_DRYING_ACTIVATED;

constexpr uint32_t kSecondsPerDay = 86400;

void Test_SlabDrying_SetUp()
{
    SCREED_DRYING_task.init();
}

void Test_SlabDrying_TearDown()
{
    SCREED_DRYING_ACTIVATED = 0;
    SCREED_DRYING_task.run();
    SCREED_DRYING_task.exit();
    variable.SENSORS_E11_T1_TEMP = 200;
    variable.HEATING_SETPOINT = 200;
}

// A drying program: days per step and step widths of heating and cooling, days at the maximum
// and the maximum, written in this order.
struct Program {
    uint8_t heating_days;
    uint8_t heating_step;
    uint8_t cooling_days;
    uint8_t cooling_step;
    uint8_t days_at_maximum;
    int16_t maximum;
};

// Writes the program and activates it.
void Activate(const Program& program)
{
    variable.SCREED_DRYING_DAYS_PER_HEATING_STEP = program.heating_days;
    variable.SCREED_DRYING_TEMP_STEP_HEATING = program.heating_step;
    variable.SCREED_DRYING_DAYS_PER_COOLING_STEP = program.cooling_days;
    variable.SCREED_DRYING_TEMP_STEP_COOLING = program.cooling_step;
    variable.SCREED_DRYING_DAYS_AT_MAX_TEMP = program.days_at_maximum;
    variable.SCREED_DRYING_MAX_TEMP = program.maximum;
    SCREED_DRYING_ACTIVATED = 1;
}

// Four heating steps, the maximum and two cooling steps that land on 25.0 °C exactly.
constexpr Program kSevenSteps{1, 50, 2, 100, 4, 450};
constexpr int16_t kSevenStepSetpoints[] = {250, 300, 350, 400, 450, 350, 250};

class DRYOUTSLAB_DRYINGKurva1Test : public Test {
public:
    DRYOUTSLAB_DRYINGKurva1Test() : Test("Kurva1Test") {}
    void Execute(TestResult& result) override
    {
        Test_SlabDrying_SetUp();
        Activate(kSevenSteps);
        for (uint8_t step = 1; step <= std::size(kSevenStepSetpoints); ++step) {
            SCREED_DRYING_task.run();
            CHECK_EQUAL(variable.SCREED_DRYING_CURRENT_PROGRAM_STEP, step);
            CHECK(SCREED_DRYING_ACTIVATED);
            CHECK(TIMER_IsRunning(TIMER_SCREED_DRYING));
            CHECK_EQUAL(variable.SCREED_DRYING_SETPOINT_TEMP, kSevenStepSetpoints[step - 1]);
            if (step == 1) {
                CHECK_EQUAL(TIMER_GetInterval(TIMER_SCREED_DRYING),
                            variable.SCREED_DRYING_DAYS_PER_HEATING_STEP * kSecondsPerDay);
            }
            TIMER_SetDone(TIMER_SCREED_DRYING);
        }
        SCREED_DRYING_task.run();
        CHECK(SCREED_DRYING_ACTIVATED == FALSE);
        Test_SlabDrying_TearDown();
    }
};

// Heating steps of 7.0 K that stop short of the maximum and cooling steps the last of which is
// raised to 25.0 °C.
constexpr Program kElevenSteps{2, 70, 3, 70, 13, 550};
constexpr int16_t kElevenStepSetpoints[] = {250, 320, 390, 460, 530, 550, 480, 410, 340, 270, 250};

class SLAB_DRYINGKurva2Test : public Test {
public:
    SLAB_DRYINGKurva2Test() : Test("Kurva2Test") {}
    void Execute(TestResult& result) override
    {
        Test_SlabDrying_SetUp();
        Activate(kElevenSteps);
        SCREED_DRYING_task.run();
        CHECK_EQUAL(variable.SCREED_DRYING_PROGRAM_STEP_COUNT, 11);
        for (uint8_t step = 1; step <= std::size(kElevenStepSetpoints); ++step) {
            SCREED_DRYING_task.run();
            CheckCondition(L"SCREED_DRYING_CURRENT_PROGRAM_STEP == step",
                           variable.SCREED_DRYING_CURRENT_PROGRAM_STEP == step, result, __FILE__, __LINE__);
            CHECK(SCREED_DRYING_ACTIVATED == TRUE);
            CHECK(TIMER_IsRunning(TIMER_SCREED_DRYING));
            TIMER_SetDone(TIMER_SCREED_DRYING);
            CHECK_EQUAL(variable.SCREED_DRYING_SETPOINT_TEMP, kElevenStepSetpoints[step - 1]);
        }
        SCREED_DRYING_task.run();
        CHECK(SCREED_DRYING_ACTIVATED == FALSE);
        Test_SlabDrying_TearDown();
    }
};

// One phase's inputs and count, by ID.
struct Phase {
    uint16_t width;
    uint16_t days;
    uint16_t count;
};
constexpr Phase kHeating{ID_SCREED_DRYING_TEMP_STEP_HEATING, ID_SCREED_DRYING_DAYS_PER_HEATING_STEP,
    ID_SCREED_DRYING_HEATING_STEP_COUNT};
constexpr Phase kCooling{ID_SCREED_DRYING_TEMP_STEP_COOLING, ID_SCREED_DRYING_DAYS_PER_COOLING_STEP,
    ID_SCREED_DRYING_COOLING_STEP_COUNT};

// A step-count case: the maximum, the phase's width and days, and the count expected. A case
// without days writes Kurva2's whole program instead, both phases and the days at the maximum.
struct StepCountCase {
    int16_t maximum;
    uint8_t width;
    uint8_t days;
    int32_t expected;
};
constexpr StepCountCase kStepCountCases[] = {{450, 50, 2, 4}, {430, 40, 3, 5}, {394, 38, 2, 4}, {550, 0, 0, 5}};

// The count of one phase for one case; the other phase keeps what the check before left.
template <const Phase& P, int Case>
class StepCountCheck : public Test {
public:
    void Execute(TestResult& result) override
    {
        constexpr StepCountCase c = kStepCountCases[Case];
        Test_SlabDrying_SetUp();
        if (c.days == 0) {
            variable.SCREED_DRYING_MAX_TEMP = kElevenSteps.maximum;
            variable.SCREED_DRYING_TEMP_STEP_HEATING = kElevenSteps.heating_step;
            variable.SCREED_DRYING_DAYS_PER_HEATING_STEP = kElevenSteps.heating_days;
            variable.SCREED_DRYING_TEMP_STEP_COOLING = kElevenSteps.cooling_step;
            variable.SCREED_DRYING_DAYS_PER_COOLING_STEP = kElevenSteps.cooling_days;
            variable.SCREED_DRYING_DAYS_AT_MAX_TEMP = kElevenSteps.days_at_maximum;
        } else {
            variable.SCREED_DRYING_MAX_TEMP = c.maximum;
            VARIABLE_Set(P.width, c.width);
            VARIABLE_Set(P.days, c.days);
        }
        SCREED_DRYING_CalcStepCounts();
        CHECK_EQUAL(VARIABLE_Get(P.count), c.expected);
        Test_SlabDrying_TearDown();
    }

protected:
    using Test::Test;
};

class SlabDryingCalcHeatingStepCount1Test : public StepCountCheck<kHeating, 0> {
public:
    SlabDryingCalcHeatingStepCount1Test() : StepCountCheck("CalcHeatingStepCount1Test") {}
};
class SlabDryingCalcHeatingStepCount2Test : public StepCountCheck<kHeating, 1> {
public:
    SlabDryingCalcHeatingStepCount2Test() : StepCountCheck("CalcHeatingStepCount2Test") {}
};
class SlabDryingCalcHeatingStepCount3Test : public StepCountCheck<kHeating, 2> {
public:
    SlabDryingCalcHeatingStepCount3Test() : StepCountCheck("CalcHeatingStepCount3Test") {}
};
class SlabDryingCalcHeatingStepCount4Test : public StepCountCheck<kHeating, 3> {
public:
    SlabDryingCalcHeatingStepCount4Test() : StepCountCheck("CalcHeatingStepCount4Test") {}
};
class SlabDryingCalcCoolingStepCount1Test : public StepCountCheck<kCooling, 0> {
public:
    SlabDryingCalcCoolingStepCount1Test() : StepCountCheck("CalcCoolingStepCount1Test") {}
};
class SlabDryingCalcCoolingStepCount2Test : public StepCountCheck<kCooling, 1> {
public:
    SlabDryingCalcCoolingStepCount2Test() : StepCountCheck("CalcCoolingStepCount2Test") {}
};
class SlabDryingCalcCoolinStepCount3Test : public StepCountCheck<kCooling, 2> {
public:
    SlabDryingCalcCoolinStepCount3Test() : StepCountCheck("CalcCoolinStepCount3Test") {}
};
class SlabDryingCalcCoolingStepCount4Test : public StepCountCheck<kCooling, 3> {
public:
    SlabDryingCalcCoolingStepCount4Test() : StepCountCheck("CalcCoolingStepCount4Test") {}
};

// Entering step 1 never raises the set-point alarm, not even with the flow below the setpoint,
// the step before incomplete and the alarm's delay run out.
class SlabDryingInfolarm_1Test : public Test {
public:
    SlabDryingInfolarm_1Test() : Test("Infolarm_1Test") {}
    void Execute(TestResult& result) override
    {
        Test_SlabDrying_SetUp();
        SCREED_DRYING_ACTIVATED = 1;
        variable.SENSORS_E11_T1_TEMP = 200;
        variable.HEATING_SETPOINT = 250;
        for (int second = 0; second < 3; ++second) {
            ALERT_Tick();
        }
        TIMER_SetDone(TIMER_SCREED_DRYING);
        SCREED_DRYING_Run();
        CHECK(!ALERT_IsActive(aID_SCREED_DRYING_SETPOINT_ERROR));
        Test_SlabDrying_TearDown();
    }
};

// A step whose flow reached the setpoint ends without the alarm.
class SlabDryingInfolarm_2Test : public Test {
public:
    SlabDryingInfolarm_2Test() : Test("Infolarm_2Test") {}
    void Execute(TestResult& result) override
    {
        Test_SlabDrying_SetUp();
        SCREED_DRYING_ACTIVATED = 1;
        variable.SENSORS_E11_T1_TEMP = 270;
        variable.HEATING_SETPOINT = 250;
        SCREED_DRYING_Run();
        TIMER_SetDone(TIMER_SCREED_DRYING);
        SCREED_DRYING_Run();
        CHECK(!ALERT_IsActive(aID_SCREED_DRYING_SETPOINT_ERROR));
        Test_SlabDrying_TearDown();
    }
};

// Steps written from outside 100 s into a running step: each is kept, the program stays on and
// the step timer restarts with the new step's duration.
class DRYOUTSLAB_DRYINGManualStepChangeTest : public Test {
public:
    DRYOUTSLAB_DRYINGManualStepChangeTest() : Test("ManualStepChangeTest") {}
    void Execute(TestResult& result) override
    {
        Test_SlabDrying_SetUp();
        for (int cycle = 0; cycle < 100; ++cycle) {
            uint8_t steps[7];
            DrawSteps(steps);
            Activate(kSevenSteps);
            SCREED_DRYING_task.run();
            CHECK_EQUAL(variable.SCREED_DRYING_PROGRAM_STEP_COUNT, 7);
            for (const uint8_t step : steps) {
                TIMER_SetTimeElapsed(TIMER_SCREED_DRYING, 100);
                variable.SCREED_DRYING_CURRENT_PROGRAM_STEP = step;
                SCREED_DRYING_task.run();
                CHECK_EQUAL(variable.SCREED_DRYING_CURRENT_PROGRAM_STEP, step);
                CHECK(SCREED_DRYING_ACTIVATED == TRUE);
                CHECK(TIMER_IsRunning(TIMER_SCREED_DRYING));
                const uint32_t elapsed = TIMER_GetTimeElapsed(TIMER_SCREED_DRYING);
                if (elapsed != 0) {
                    CHECK_EQUAL(elapsed, 0);
                }
                CHECK_EQUAL(TIMER_GetInterval(TIMER_SCREED_DRYING), DaysOfStep(step) * kSecondsPerDay);
            }
            SCREED_DRYING_ACTIVATED = 0;
            SCREED_DRYING_task.run();
        }
        Test_SlabDrying_TearDown();
    }

private:
    // Seven steps of 1..7: the first never 1 (the step the program stands on), none equal to
    // the one before it.
    static void DrawSteps(uint8_t (&steps)[7])
    {
        uint8_t previous = 1;
        for (uint8_t& step : steps) {
            do {
                step = static_cast<uint8_t>(std::rand() % 7 + 1);
            } while (step == previous);
            previous = step;
        }
    }

    // The days of a step of the seven-step program: heating steps 1..4, the maximum, cooling.
    static uint32_t DaysOfStep(uint8_t step)
    {
        if (step < 5) {
            return kSevenSteps.heating_days;
        }
        return step == 5 ? kSevenSteps.days_at_maximum : kSevenSteps.cooling_days;
    }
};

CheckSet<DRYOUTSLAB_DRYINGKurva1Test, SLAB_DRYINGKurva2Test, SlabDryingCalcHeatingStepCount1Test,
         SlabDryingCalcHeatingStepCount2Test, SlabDryingCalcHeatingStepCount3Test, SlabDryingCalcHeatingStepCount4Test,
         SlabDryingCalcCoolingStepCount1Test, SlabDryingCalcCoolingStepCount2Test, SlabDryingCalcCoolinStepCount3Test,
         SlabDryingCalcCoolingStepCount4Test, SlabDryingInfolarm_1Test, SlabDryingInfolarm_2Test,
         DRYOUTSLAB_DRYINGManualStepChangeTest>
    checks;

}  // namespace

void Test_SlabDrying_Init()
{
    checks.Construct();
}

void Test_SlabDrying_Exit()
{
    checks.Destroy();
}
