// The control-module fixture itself: controller seconds reach the timers and the chosen tasks.
#include "plant_fixture.h"

namespace {

int runs = 0;
const TaskDescriptor kCounting{nullptr, [] { ++runs; }, nullptr};

class PlantFixtureTest : public PlantTest {};

TEST_F(PlantFixtureTest, EachSecondTicksTheTimersAndRunsTheTasksOnce)
{
    runs = 0;
    TIMER_SetInterval(0, 5);
    TIMER_Start(0);
    AdvanceSeconds(5, {&kCounting});
    EXPECT_FALSE(TIMER_IsDone(0));
    AdvanceSeconds(1, {&kCounting});
    EXPECT_TRUE(TIMER_IsDone(0));
    EXPECT_EQ(runs, 6);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

}  // namespace
