// The exercise run: the steps each kind of plant runs (the others skipped without a pause), how
// long a step and a pause last, and the weekly request with its real-estate cold limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "control/controller_state.h"
#include "control/exercise.h"
#include "core/configuration.h"
#include "plant_fixture.h"

namespace {

class ExerciseTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        Init({&EXERCISE_task});
    }

    // The exercise state entered as the state machine enters it on a request, then the run, a
    // turn each second, to its end: each step that ran with the turns it lasted, and the turns of
    // each pause after a step (the skipped steps that follow it included).
    struct Outcome {
        std::vector<int> steps;
        std::vector<uint32_t> seconds;
        std::vector<uint32_t> pauses;
    };
    static Outcome RunToTheEnd()
    {
        variable.CONTROLLER_STATE = DT_EXERCISE;
        Outcome outcome;
        uint8_t previous = EXERCISE_IDLE;
        for (uint32_t second = 0; second < 4 * 3600 && variable.EXERCISE_STATE != EXERCISE_FINISHED; ++second) {
            AdvanceSeconds(1, {&EXERCISE_task});
            const uint8_t state = variable.EXERCISE_STATE;
            if (state == EXERCISE_FINISHED) {
                break;
            }
            const bool pause = state == EXERCISE_PAUSE;
            if (state != previous) {
                (pause ? outcome.pauses : outcome.seconds).push_back(0);
                if (!pause) {
                    outcome.steps.push_back(state);
                }
            }
            ++(pause ? outcome.pauses : outcome.seconds).back();
            previous = state;
        }
        return outcome;
    }
};

struct PlantCase {
    const char* name;
    uint8_t configuration;
    uint8_t units;  // E21 on
    uint8_t main_cooling, sub_cooling, pool;
    std::vector<int> steps;
};

TEST_F(ExerciseTest, EachPlantRunsTheStepsOfItsEquipment)
{
    const PlantCase cases[] = {
        {"L/W electric", CONFIGURATION_LW_ELECTRIC, 1, 0, 0, 0, {1, 9, 10, 14, 20, 23}},
        {"L/W external", CONFIGURATION_LW_EXTERNAL, 1, 0, 0, 0, {1, 9, 10, 14, 20, 21, 23}},
        {"A/W electric", CONFIGURATION_AW_ELECTRIC, 1, 0, 0, 0, {1, 5, 9, 10, 20, 23}},
        {"A/W external, pool", CONFIGURATION_AW_EXTERNAL, 1, 0, 0, 1, {1, 5, 9, 10, 20, 21, 23, 24}},
        {"inverter, both cooling boards", CONFIGURATION_LW_INVERTER, 1, 1, 1, 0,
            {1, 9, 10, 14, 18, 19, 20, 22, 23, 25}},
        {"L/W real estate, secondary cooling", CONFIGURATION_LW_REALESTATE_ELECTRIC, 1, 0, 1, 0,
            {1, 9, 10, 14, 19, 20, 22, 23}},
        {"A/W real estate, primary cooling", CONFIGURATION_AW_REALESTATE_EXTERNAL, 1, 1, 0, 0,
            {1, 5, 9, 10, 18, 19, 20, 21, 22, 23}},
        {"L/W real estate, four units", CONFIGURATION_LW_REALESTATE_ELECTRIC, 4, 0, 0, 0,
            {1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 23}},
        {"A/W real estate, two units", CONFIGURATION_AW_REALESTATE_ELECTRIC, 2, 0, 0, 0,
            {1, 2, 5, 6, 9, 10, 11, 20, 23}},
    };
    for (const PlantCase& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.configuration);
        variable.COMPRESSORS_CONNECTED_COUNT = c.units;
        variable.IOB2741_MAIN_COOLING_CONNECTED = c.main_cooling;
        variable.IOB2741_SUB_COOLING_CONNECTED = c.sub_cooling;
        variable.IOB2741_POOL_CONNECTED = c.pool;
        Init({&EXERCISE_task});
        EXPECT_EQ(RunToTheEnd().steps, c.steps);
        EXPECT_EQ(+variable.EXERCISE_STATE, EXERCISE_FINISHED);
    }
}

// A step lasts its minute and the timer's last tick, the valve steps their valve's travel and
// ten seconds more; a pause half a minute and the tick, and a skipped step one turn on top (the
// cooling boards' two steps one turn together).
TEST_F(ExerciseTest, StepsAndPausesLastTheirTimeAndSkippedStepsATurn)
{
    Configure(CONFIGURATION_LW_EXTERNAL);
    variable.ADDITIONAL_VALVE_RUNNING_TIME = 120;
    variable.MIXING_VALVE_RUNNING_TIME_GLOBAL = 200;
    const Outcome outcome = RunToTheEnd();
    ASSERT_EQ(outcome.steps, (std::vector<int>{1, 9, 10, 14, 20, 21, 23}));
    EXPECT_EQ(outcome.seconds, (std::vector<uint32_t>{61, 61, 61, 61, 61, 131, 211}));
    EXPECT_EQ(outcome.pauses, (std::vector<uint32_t>{31 + 7, 31, 31 + 3, 31 + 3 + 1, 31, 31 + 1, 31 + 2}));
}

TEST_F(ExerciseTest, RequestedOnceAtTheHourAndNotInTheColdOnRealEstatePlants)
{
    Configure(CONFIGURATION_LW_ELECTRIC);
    variable.EXERCISE_DAY = 3;
    variable.EXERCISE_TIME = 12;
    variable.DATE_DAY_OF_WEEK = 3;
    variable.DATE_HOUR = 11;
    Run({&EXERCISE_task});
    EXPECT_EQ(+variable.EXERCISE_REQUEST, 0);

    variable.DATE_HOUR = 12;
    Run({&EXERCISE_task});
    EXPECT_EQ(+variable.EXERCISE_REQUEST, 1);
    RunToTheEnd();
    EXPECT_EQ(+variable.EXERCISE_REQUEST, 0) << "dropped after the last step";
    variable.CONTROLLER_STATE = DT_VILA_VINTER;
    Run({&EXERCISE_task});
    EXPECT_EQ(+variable.EXERCISE_REQUEST, 0) << "not again within the hour";
    EXPECT_EQ(+variable.EXERCISE_STATE, EXERCISE_FINISHED);

    variable.DATE_HOUR = 13;
    Run({&EXERCISE_task});
    EXPECT_EQ(+variable.EXERCISE_STATE, EXERCISE_IDLE);

    Configure(CONFIGURATION_LW_REALESTATE_ELECTRIC);
    variable.DATE_HOUR = 12;
    variable.EXERCISE_LOW_TEMP_LIMITATION = 20;
    variable.SENSORS_E10_T2_TEMP = 19;
    Run({&EXERCISE_task});
    EXPECT_EQ(+variable.EXERCISE_REQUEST, 0) << "below the limit";
    variable.SENSORS_E10_T2_TEMP = 20;
    Run({&EXERCISE_task});
    EXPECT_EQ(+variable.EXERCISE_REQUEST, 1);
}

// A step written from outside beyond the last ends the run instead of reading past the steps.
TEST_F(ExerciseTest, AStateBeyondTheStepsEndsTheRun)
{
    variable.CONTROLLER_STATE = DT_EXERCISE;
    variable.EXERCISE_STATE = 40;
    TIMER_SetDone(TIMER_EXERCISE);
    Run({&EXERCISE_task});
    EXPECT_EQ(+variable.EXERCISE_STATE, EXERCISE_PAUSE);
    TIMER_SetDone(TIMER_EXERCISE);
    Run({&EXERCISE_task});
    EXPECT_EQ(+variable.EXERCISE_STATE, EXERCISE_FINISHED);
}

}  // namespace
