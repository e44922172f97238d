// The holiday request's edges and the holiday's end, and the bivalence-point stop: when it stops
// the heat pump, the half hour above the point that releases it, the dip that starts that half hour
// again, and the interface and sensor it needs.
#include <gtest/gtest.h>

#include "control/holiday.h"
#include "core/configuration.h"
#include "plant_fixture.h"

namespace {

class HolidayTest : public PlantTest {
protected:
    static void Holiday(Date start, Date stop)
    {
        variable.HOLIDAY_ACTIVE = 1;
        variable.HOLIDAY_START_YEAR = start.year;
        variable.HOLIDAY_START_MONTH = start.month;
        variable.HOLIDAY_START_DAY = start.day;
        variable.HOLIDAY_STOP_YEAR = stop.year;
        variable.HOLIDAY_STOP_MONTH = stop.month;
        variable.HOLIDAY_STOP_DAY = stop.day;
    }

    // Today's request after one run.
    static bool RequestOn(Date today)
    {
        variable.DATE_YEAR = today.year;
        variable.DATE_MONTH = today.month;
        variable.DATE_DAY = today.day;
        Run({&HOLIDAY_task});
        return variable.HOLIDAY_REQUEST != 0;
    }
};

TEST_F(HolidayTest, RequestsTheDaysBetweenStartAndStopAndEndsOnTheStopDate)
{
    Holiday({9, 2, 10, 0}, {9, 2, 20, 0});
    EXPECT_FALSE(RequestOn({9, 2, 10, 0}));
    EXPECT_TRUE(RequestOn({9, 2, 11, 0}));
    EXPECT_TRUE(RequestOn({9, 2, 19, 0}));
    EXPECT_EQ(+variable.HOLIDAY_ACTIVE, 1);
    EXPECT_FALSE(RequestOn({9, 2, 20, 0}));
    EXPECT_EQ(+variable.HOLIDAY_ACTIVE, 0);
    EXPECT_FALSE(RequestOn({9, 2, 15, 0})) << "an ended holiday asks for nothing";
}

// The user sets the clock back across midnight on the holiday's first day, or a year back: the
// request goes until the date is back within the days, and the holiday is not over.
TEST_F(HolidayTest, AClockSetBackBeforeItsDaysLeavesTheHolidayArmed)
{
    Holiday({26, 12, 30, 0}, {27, 1, 5, 0});
    for (const Date before : {Date{26, 12, 30, 0}, Date{25, 12, 31, 0}}) {
        EXPECT_TRUE(RequestOn({26, 12, 31, 0}));
        EXPECT_FALSE(RequestOn(before));
        EXPECT_EQ(+variable.HOLIDAY_ACTIVE, 1);
    }
    EXPECT_TRUE(RequestOn({27, 1, 4, 0}));
    EXPECT_FALSE(RequestOn({27, 1, 5, 0}));
    EXPECT_EQ(+variable.HOLIDAY_ACTIVE, 0);
}

TEST_F(HolidayTest, APeriodWithoutDaysBetweenOrAlreadyOverStaysArmedWithoutARequest)
{
    Holiday({9, 2, 28, 0}, {9, 3, 1, 0});
    EXPECT_FALSE(RequestOn({9, 2, 28, 0}));
    EXPECT_FALSE(RequestOn({9, 3, 1, 0}));
    EXPECT_EQ(+variable.HOLIDAY_ACTIVE, 1);

    Holiday({9, 1, 1, 0}, {9, 1, 9, 0});
    EXPECT_FALSE(RequestOn({9, 5, 25, 0}));
    EXPECT_EQ(+variable.HOLIDAY_ACTIVE, 1) << "only a request that ends ends the holiday";
}

// The holiday switched on before its dates are entered: the factory's 0.0.0 is no date, and
// counting a day back from it must not make a period that runs until 2255.
TEST_F(HolidayTest, DatesNeverEnteredGiveNoDaysUntilTheyAre)
{
    const Date unset{0, 0, 0, 0};
    const struct {
        Date start, stop;
    } cases[] = {{unset, unset}, {{26, 12, 20, 0}, unset}, {unset, {27, 1, 10, 0}}};
    for (const auto& [start, stop] : cases) {
        Holiday(start, stop);
        EXPECT_FALSE(RequestOn({26, 12, 16, 0}));
        EXPECT_FALSE(RequestOn({26, 12, 28, 0}));
        EXPECT_EQ(+variable.HOLIDAY_ACTIVE, 1) << "armed until the dates are entered";
    }
    Holiday({26, 12, 20, 0}, {27, 1, 10, 0});
    EXPECT_TRUE(RequestOn({26, 12, 28, 0}));
}

class BivalenceStopTest : public PlantTest {
protected:
    static constexpr int16_t kPoint = -50;

    void SetUp() override
    {
        PlantTest::SetUp();
        variable.UI_BRAND = BRAND_HALVORN;
        variable.CONFIGURATION_HALVORN = 0;
        variable.BIVALENCE_POINT_ALTERNATIVE = kPoint;
        variable.SENSORS_E10_T2_STATUS = 1;
        Init({&BIVALENCE_STOP_task});
        Outdoor(kPoint - 1);
    }

    // The outdoor temperature, then one run.
    static void Outdoor(int16_t temperature)
    {
        variable.SENSORS_E10_T2_TEMP = temperature;
        Run({&BIVALENCE_STOP_task});
    }

    static void Minutes(uint32_t minutes) { AdvanceSeconds(minutes * 60, {&BIVALENCE_STOP_task}); }

    static bool Stopped() { return variable.BIVALENCE_POINT_STOP_ACTIVE != 0; }
};

TEST_F(BivalenceStopTest, StopsBelowThePointAndReleasesAfterHalfAnHourAboveItPlusTwoKelvin)
{
    EXPECT_TRUE(Stopped());
    Outdoor(kPoint + BIVALENCE_STOP_RELEASE_MARGIN);
    Minutes(60);
    EXPECT_TRUE(Stopped()) << "at the point plus 2.0 K the release does not count";

    Outdoor(kPoint + BIVALENCE_STOP_RELEASE_MARGIN + 1);
    AdvanceSeconds(BIVALENCE_STOP_RELEASE_MINUTES * 60, {&BIVALENCE_STOP_task});
    EXPECT_TRUE(Stopped());
    AdvanceSeconds(2, {&BIVALENCE_STOP_task});
    EXPECT_FALSE(Stopped());
    EXPECT_FALSE(TIMER_IsRunning(TIMER_BIVALENCE_STOP_DEACTIVATION));

    Outdoor(kPoint);
    EXPECT_FALSE(Stopped()) << "the stop comes only strictly below the point";
}

TEST_F(BivalenceStopTest, ADipBelowTheReleaseTemperatureStartsTheHalfHourAgain)
{
    Outdoor(kPoint + 30);
    Minutes(20);
    Outdoor(kPoint + 10);
    Minutes(5);
    EXPECT_TRUE(Stopped());
    Outdoor(kPoint + 30);
    Minutes(20);
    EXPECT_TRUE(Stopped()) << "the twenty minutes before the dip do not count";
    Minutes(11);
    EXPECT_FALSE(Stopped());
}

TEST_F(BivalenceStopTest, OnlyTheHalvornInterfaceWithAValidOutdoorSensorStops)
{
    struct Case {
        uint8_t brand;
        uint8_t halvorn_choice;
        uint8_t sensor_valid;
        bool stops;
    };
    const Case cases[] = {
        {BRAND_HALVORN, 0, 1, true},
        {BRAND_HALVORN, 1, 1, false},
        {BRAND_QZO, 0, 1, false},
        {BRAND_NONE, 0, 1, false},
        {BRAND_HALVORN, 0, 0, false},
    };
    for (const Case& c : cases) {
        variable.UI_BRAND = c.brand;
        variable.CONFIGURATION_HALVORN = c.halvorn_choice;
        variable.SENSORS_E10_T2_STATUS = c.sensor_valid;
        Outdoor(kPoint - 100);
        EXPECT_EQ(Stopped(), c.stops) << "brand " << +c.brand << ", choice " << +c.halvorn_choice
                                      << ", sensor valid " << +c.sensor_valid;
    }
}

TEST_F(BivalenceStopTest, InitAndExitLeaveNoStopAndNoReleaseCounting)
{
    Outdoor(kPoint + 30);
    ASSERT_TRUE(TIMER_IsRunning(TIMER_BIVALENCE_STOP_DEACTIVATION));
    Exit({&BIVALENCE_STOP_task});
    EXPECT_FALSE(TIMER_IsRunning(TIMER_BIVALENCE_STOP_DEACTIVATION));
    Init({&BIVALENCE_STOP_task});
    EXPECT_FALSE(Stopped());
    EXPECT_EQ(TIMER_GetInterval(TIMER_BIVALENCE_STOP_DEACTIVATION), BIVALENCE_STOP_RELEASE_MINUTES * 60u);
}

}  // namespace
