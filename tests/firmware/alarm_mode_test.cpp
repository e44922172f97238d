// The alarm mode beyond its check suite: the delay in controller time, and which units' alarms
// count with up to four units connected.
#include <gtest/gtest.h>

#include <cstdint>

#include "control/alarm_mode.h"
#include "core/configuration.h"
#include "plant_fixture.h"

namespace {

class AlarmModeTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        Init({&ALARM_MODE_task});
    }
};

TEST_F(AlarmModeTest, RequestComesAfterTheDelayAndDropsWithTheFirstAlarmCleared)
{
    variable.UI_BRAND = BRAND_QZO;
    variable.ALARM_MODE_DELAY_TIME = 15;  // 1.5 h
    variable.COMPRESSORS_CONNECTED_COUNT = 1;
    variable.COMPRESSOR_E21_ALARM = 1;
    // The delay counts from the pass that starts it and ends on the timer's last tick.
    AdvanceSeconds(1 + 90 * 60, {&ALARM_MODE_task});
    EXPECT_EQ(+variable.ALARM_MODE_REQUEST, 0);
    AdvanceSeconds(1, {&ALARM_MODE_task});
    EXPECT_EQ(+variable.ALARM_MODE_REQUEST, 1);
    variable.COMPRESSOR_E21_ALARM = 0;
    Run({&ALARM_MODE_task});
    EXPECT_EQ(+variable.ALARM_MODE_REQUEST, 0);
}

TEST_F(AlarmModeTest, EveryConnectedUnitMustBeInAlarmAndE21AlwaysCounts)
{
    variable.UI_BRAND = BRAND_HALVORN;
    const struct {
        uint8_t connected;
        uint8_t alarms[4];
        int request;
    } cases[] = {
        {4, {1, 1, 1, 0}, 0},
        {4, {1, 1, 1, 1}, 1},
        {3, {1, 1, 1, 0}, 1},
        {2, {0, 1, 1, 1}, 0},
        {0, {1, 0, 0, 0}, 1},
        {0, {0, 1, 1, 1}, 0},
    };
    for (const auto& c : cases) {
        variable.COMPRESSORS_CONNECTED_COUNT = c.connected;
        variable.COMPRESSOR_E21_ALARM = c.alarms[0];
        variable.COMPRESSOR_E22_ALARM = c.alarms[1];
        variable.COMPRESSOR_E23_ALARM = c.alarms[2];
        variable.COMPRESSOR_E24_ALARM = c.alarms[3];
        Run({&ALARM_MODE_task});
        EXPECT_EQ(+variable.ALARM_MODE_REQUEST, c.request)
            << +c.connected << " connected, alarms " << +c.alarms[0] << +c.alarms[1] << +c.alarms[2] << +c.alarms[3];
    }
}

}  // namespace
