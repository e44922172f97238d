// The time factor's tick period, board time-out and presence reload.
#include <gtest/gtest.h>

#include "firmware.h"
#include "hostcore/time_factor.h"

// The period is 16 times the factor. The time-out is 10 times the factor but held at 255: factor
// 25 gives 250, and 26 would give 260.
TEST(TimeFactor, SetsTickPeriodAndBoardTimeout)
{
    struct Case {
        int factor;
        uint32_t period;
        uint16_t timeout;
    };
    for (const Case& c : {Case{1, 16, 10}, Case{25, 400, 250}, Case{26, 416, 255}, Case{60, 960, 255}}) {
        ApplyTimeFactor(c.factor);
        EXPECT_EQ(RTI_tick_period, c.period) << c.factor;
        EXPECT_EQ(COMMUNICATION_board_timeout, c.timeout) << c.factor;
    }
    // The period and time-out are globals, so the factor goes back to 1 for the tests that follow.
    ApplyTimeFactor(1);
}

// At factor 20 the time-out is 200. Any non-zero count, 3 or 1, is reloaded with it, while 0 means
// absent and stays.
TEST(TimeFactor, PresentBoardsTakeTheNewTimeoutAndAbsentOnesStayAbsent)
{
    variable.KDM5238_CONNECTED = 3;
    variable.IOB37702_4_LW_RE_CONNECTED = 1;
    variable.IOBK27_CONNECTED = 0;
    variable.FWR_CONNECTED = 1;  // not among the reloaded boards
    ApplyTimeFactor(20);
    EXPECT_EQ(variable.KDM5238_CONNECTED, 200);
    EXPECT_EQ(variable.IOB37702_4_LW_RE_CONNECTED, 200);
    EXPECT_EQ(variable.IOBK27_CONNECTED, 0);
    EXPECT_EQ(variable.FWR_CONNECTED, 1);
    ApplyTimeFactor(1);
}
