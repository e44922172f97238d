// The room module beyond its check suite: the room unit absent or reading out of range, a broken
// room sensor, the party-mode countdown and the LED and buzzer of the room unit.
#include <gtest/gtest.h>

#include "control/room.h"
#include "core/configuration.h"
#include "plant_fixture.h"

namespace {

class RoomTest : public PlantTest {
protected:
    void SetUp() override
    {
        PlantTest::SetUp();
        Init({&ROOM_task});
    }
};

struct KnobCase {
    uint8_t connected;
    uint16_t reading;
    int16_t offset;
};

TEST_F(RoomTest, KnobOffsetCountsOnlyWithTheUnitAndWithinItsTravel)
{
    variable.ROOM_DIAL_RANGE = 6;
    const KnobCase cases[] = {
        {0, 874, 0},       // no room unit
        {0, 57005, 0},     // nor a reading marked absent
        {1, 512, 0},       // centre
        {1, 874, 30},      // upper end: half the range
        {1, 100, -30},     // below the lower end
        {1, 1023, 30},     // above the upper end
        {1, 57005, 30},    // a reading marked absent, out of range
        {1, 48879, 30},    // a reading not yet received
    };
    for (const KnobCase& c : cases) {
        variable.SLN317C_1_CONNECTED = c.connected;
        variable.HW_ROOM_POT = c.reading;
        ROOM_CalcSetpointOffset();
        EXPECT_EQ(+variable.ROOM_SETPOINT_OFFSET, c.offset) << "connected " << +c.connected << ", " << c.reading;
    }
}

TEST_F(RoomTest, BrokenRoomSensorAddsNoRoomTerm)
{
    variable.ROOM_SETPOINT_TEMP = 200;
    variable.SENSORS_E11_T5_ATTENUATED_TEMP = -8531;
    variable.SENSORS_E11_T5_STATUS = 0;
    ROOM_CalcInfluence();
    EXPECT_EQ(+variable.ROOM_INFLUENCE, 0);
    variable.SENSORS_E11_T5_STATUS = 1;
    ROOM_CalcInfluence();
    EXPECT_EQ(+variable.ROOM_INFLUENCE, 90) << "3.0 times the 3.0 K the room difference is limited to";
}

TEST_F(RoomTest, SetbackLowersTheHeatingByTheInfluenceFactor)
{
    variable.ROOM_PROGRAM_MODE = 2;  // setback on
    variable.SENSORS_E11_T5_STATUS = 0;
    Run({&ROOM_task});
    EXPECT_EQ(+variable.ROOM_SETPOINT_TEMP, 170);
    EXPECT_EQ(+variable.ROOM_INFLUENCE, -90);
}

TEST_F(RoomTest, PartyHoursCountDownAndHoldOffTheSetback)
{
    variable.ROOM_PROGRAM_MODE = 2;
    variable.PARTY_MODE_TIME = 3;
    Run({&ROOM_task});
    EXPECT_EQ(+variable.PARTY_MODE_TIME, 3);
    EXPECT_EQ(+variable.ROOM_TIMECONTROLLED, 0);
    EXPECT_EQ(+variable.ROOM_SETPOINT_TEMP, 200);
    TIMER_SetTimeElapsed(TIMER_PARTY_MODE, 3601);
    Run({&ROOM_task});
    EXPECT_EQ(+variable.PARTY_MODE_TIME, 2);
    TIMER_SetTimeElapsed(TIMER_PARTY_MODE, 3 * 3600);
    AdvanceSeconds(2, {&ROOM_task});
    EXPECT_EQ(+variable.PARTY_MODE_TIME, 0);
    EXPECT_EQ(+variable.ROOM_TIMECONTROLLED, 1);
}

TEST_F(RoomTest, LedShowsTheAlertStateUnlessBlocked)
{
    variable.ROOM_LED_BLOCKED = 0;
    ROOM_UpdateLedBuzzer();
    EXPECT_EQ(+variable.HW_ROOM_LED_MODE, 1);
    variable.ROOM_LED_BLOCKED = 1;
    ROOM_UpdateLedBuzzer();
    EXPECT_EQ(+variable.HW_ROOM_LED_MODE, 0);
    Exit({&ROOM_task});
    EXPECT_EQ(+variable.HW_ROOM_LED_MODE, 0);
    variable.ROOM_LED_BLOCKED = 0;
    Exit({&ROOM_task});
    EXPECT_EQ(+variable.HW_ROOM_LED_MODE, 3);
}

TEST_F(RoomTest, ManualOperationLeavesTheBuzzerAsSet)
{
    variable.HW_ROOM_BUZZER_MODE = 2;
    variable.MAN_OP = 1;
    ROOM_UpdateLedBuzzer();
    EXPECT_EQ(+variable.HW_ROOM_BUZZER_MODE, 2);
    variable.MAN_OP = 0;
    ROOM_UpdateLedBuzzer();
    EXPECT_EQ(+variable.HW_ROOM_BUZZER_MODE, 0);
}

}  // namespace
