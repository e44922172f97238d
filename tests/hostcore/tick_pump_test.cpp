// The tick pump against a clock the test moves.
#include <gtest/gtest.h>

#include "hostcore/tick_pump.h"

namespace {

class FakeClock final : public TickClock {
public:
    int64_t frequency = 1000;  // counts per second
    int64_t now = 5000;
    int64_t Frequency() override { return frequency; }
    int64_t Now() override { return now; }
};

struct PumpFixture {
    FakeClock clock;
    int dispatched = 0;
    TickPump pump{clock, [this] { ++dispatched; }};

    // Runs the two events that read the rate and the first count.
    void Prime()
    {
        pump.OnTimer();
        pump.OnTimer();
    }
    int Event(int64_t advance)
    {
        const int before = dispatched;
        clock.now += advance;
        pump.OnTimer();
        return dispatched - before;
    }
};

}  // namespace

TEST(TickPump, TheFirstTwoEventsDispatchNothingThenOneTickPer16Milliseconds)
{
    PumpFixture f;
    EXPECT_EQ(f.Event(32), 0);  // reads the rate
    EXPECT_EQ(f.Event(32), 0);  // reads the first count
    EXPECT_EQ(f.Event(32), 2);
    EXPECT_EQ(f.Event(20), 1);  // 4 ms carried
    EXPECT_EQ(f.Event(12), 1);
}

TEST(TickPump, AStallCatchesUpTwoSecondsAtMostAndDropsTheRest)
{
    PumpFixture f;
    f.Prime();
    EXPECT_EQ(f.Event(5000), 125);
    f.Event(8);  // the carried remainder is 0 after 2000 ms, so 8 ms make no tick yet
    EXPECT_EQ(f.Event(8), 1);

    PumpFixture carried;
    carried.Prime();
    carried.Event(10);                    // 10 ms carried
    EXPECT_EQ(carried.Event(5000), 125);  // 2010 ms: 125 ticks, 10 ms left
    EXPECT_EQ(carried.Event(6), 1);
}

// A count that does not move on, or moves back, is no time: never a burst of ticks.
TEST(TickPump, ARepeatedOrEarlierCountDispatchesNothing)
{
    PumpFixture f;
    f.Prime();
    EXPECT_EQ(f.Event(0), 0);
    EXPECT_EQ(f.Event(-500), 0);
    EXPECT_EQ(f.Event(16), 1);  // measured from the earlier count
}

TEST(TickPump, AClockWithoutRateDispatchesTwicePerEvent)
{
    PumpFixture f;
    f.clock.frequency = 0;
    for (int event = 0; event < 3; ++event) {
        EXPECT_EQ(f.Event(1000), 2);
    }
}

TEST(TickPump, TheSteadyClockRunsInNanoseconds)
{
    SteadyTickClock clock;
    EXPECT_EQ(clock.Frequency(), 1'000'000'000);
    const int64_t first = clock.Now();
    EXPECT_GE(clock.Now(), first);
}
