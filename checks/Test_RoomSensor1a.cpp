// Checks of the room module: its influence on the heating setpoint with and without the room
// sensor, the time-controlled flag without a program, the choice and limits of the room setpoint,
// and the knob's offset across its whole travel.
#include <cstdint>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "control/room.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"

namespace {

// The flag by its variable's name, as the condition names it.
const auto& ROOM_TIMECONTROLLED = variable.ROOM_TIMECONTROLLED;

// The room module started with the knob centred on a dial range outside its limits, the room
// sensor valid or not, and an influence factor of 1.0 written after the check's own set-up.
void StartInfluence(uint8_t sensor_status)
{
    ROOM_Init();
    variable.SENSORS_E11_T5_STATUS = sensor_status;
    variable.ROOM_DIAL_RANGE = 12;
    variable.HW_ROOM_POT = 512;
}

void UnitFactor() { variable.ROOM_INFLUENCE_CONST = 10; }

// The base setpoint taken as the room setpoint, and the room that much warmer or colder.
void SetpointFromBase(int16_t base, int16_t room)
{
    variable.ROOM_SETPOINT_BASE_TEMP = base;
    ROOM_CalcSetpointOffset();
    ROOM_CalcSetpoint();
    variable.SENSORS_E11_T5_ATTENUATED_TEMP = room;
}

class RoomSensor1ainfluencetest1Test : public Test {
public:
    RoomSensor1ainfluencetest1Test() : Test("influencetest1Test") {}
    void Execute(TestResult& result) override
    {
        StartInfluence(1);
        SetpointFromBase(200, 230);
        UnitFactor();
        ROOM_CalcInfluence();
        CHECK_EQUAL(variable.ROOM_INFLUENCE, -30);
        ROOM_Exit();
    }
};

class RoomSensor1ainfluencetest2Test : public Test {
public:
    RoomSensor1ainfluencetest2Test() : Test("influencetest2Test") {}
    void Execute(TestResult& result) override
    {
        StartInfluence(1);
        SetpointFromBase(230, 200);
        UnitFactor();
        ROOM_CalcInfluence();
        CHECK_EQUAL(variable.ROOM_INFLUENCE, 30);
        ROOM_Exit();
    }
};

class RoomSensor1ainfluencetest3Test : public Test {
public:
    RoomSensor1ainfluencetest3Test() : Test("influencetest3Test") {}
    void Execute(TestResult& result) override
    {
        StartInfluence(0);
        variable.ROOM_SETPOINT_BASE_TEMP = 200;
        variable.SENSORS_E11_T5_TEMP = 230;
        UnitFactor();
        ROOM_CalcInfluence();
        CHECK_EQUAL(variable.ROOM_INFLUENCE, 0);
        ROOM_Exit();
    }
};

// What switches the setpoint term on: an external setpoint, a holiday with a temperature of its
// own, the time program. A holiday base of -1 copies the base setpoint.
struct SourceRow {
    int8_t external_1;  // -1 leaves the flag as it is
    int8_t external_2;
    uint8_t holiday;
    int16_t holiday_base;
    uint8_t time_controlled;
    int16_t expected;
    int32_t line;
};

constexpr int16_t kBase = -1;

void WriteSources(const SourceRow& row)
{
    if (row.external_1 >= 0) {
        variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_1 = static_cast<uint8_t>(row.external_1);
    }
    if (row.external_2 >= 0) {
        variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_2 = static_cast<uint8_t>(row.external_2);
    }
    variable.HOLIDAY_REQUEST = row.holiday;
    variable.ROOM_HOLIDAY_SETPOINT_BASE_TEMP =
        row.holiday_base == kBase ? variable.ROOM_SETPOINT_BASE_TEMP : row.holiday_base;
    variable.ROOM_TIMECONTROLLED = row.time_controlled;
}

constexpr SourceRow kInfluenceRows[] = {
    {0, 0, 0, kBase, 0, -20, __LINE__},
    {0, 0, 0, kBase, 1, -25, __LINE__},
    {1, 0, 0, kBase, 0, -25, __LINE__},
    {0, 1, 0, kBase, 0, -25, __LINE__},
    {0, 0, 1, 140, 0, -25, __LINE__},
    {0, 0, 1, kBase, 0, -20, __LINE__},
    {0, 0, 0, kBase, 1, -25, __LINE__},
};

class RoomSensor1ainfluencetest4Test : public Test {
public:
    RoomSensor1ainfluencetest4Test() : Test("influencetest4Test") {}
    void Execute(TestResult& result) override
    {
        StartInfluence(1);
        variable.ROOM_SETPOINT_BASE_TEMP = 205;
        variable.ROOM_SETPOINT_TEMP = 200;
        variable.SENSORS_E11_T5_ATTENUATED_TEMP = 220;
        UnitFactor();
        for (const SourceRow& row : kInfluenceRows) {
            WriteSources(row);
            ROOM_CalcInfluence();
            CheckIntegersEqual(variable.ROOM_INFLUENCE, row.expected, result, __FILE__, row.line);
        }
        variable.ROOM_TIMECONTROLLED = 0;
        ROOM_Exit();
    }
};

class RoomSensor1ainfluencetest5Test : public Test {
public:
    RoomSensor1ainfluencetest5Test() : Test("influencetest5Test") {}
    void Execute(TestResult& result) override
    {
        StartInfluence(1);
        variable.ROOM_SETPOINT_TEMP = 200;
        variable.SENSORS_E11_T5_ATTENUATED_TEMP = 240;
        UnitFactor();
        ROOM_CalcInfluence();
        CHECK_EQUAL(variable.ROOM_INFLUENCE, -30);
        variable.SENSORS_E11_T5_ATTENUATED_TEMP = 160;
        ROOM_CalcInfluence();
        CHECK_EQUAL(variable.ROOM_INFLUENCE, 30);
        ROOM_Exit();
    }
};

class RoomSensor1aTimeControlProgramTest : public Test {
public:
    RoomSensor1aTimeControlProgramTest() : Test("TimeControlProgramTest") {}
    void Execute(TestResult& result) override
    {
        variable.ROOM_TIMEPROGRAM = 0;
        DATETIME_time = {0, 0, 0};
        ROOM_UpdateTimeControlled();
        CHECK(!ROOM_TIMECONTROLLED);
    }
};

constexpr SourceRow kSetpointRows[] = {
    {0, 0, 0, kBase, 0, 200, __LINE__},
    {1, 0, 0, kBase, 0, 300, __LINE__},
    {-1, -1, 1, kBase, 0, 300, __LINE__},
    {-1, -1, 1, 250, 0, 300, __LINE__},
    {-1, -1, 1, 250, 1, 300, __LINE__},
    {0, 1, 0, kBase, 0, 310, __LINE__},
    {-1, -1, 1, kBase, 0, 310, __LINE__},
    {-1, -1, 1, 250, 0, 310, __LINE__},
    {-1, -1, 1, 250, 1, 310, __LINE__},
    {1, 1, 0, kBase, 0, 305, __LINE__},
    {-1, -1, 1, kBase, 0, 305, __LINE__},
    {-1, -1, 1, 250, 0, 305, __LINE__},
    {-1, -1, 1, 250, 1, 305, __LINE__},
    {0, 0, 1, kBase, 0, 200, __LINE__},
    {0, 0, 1, 250, 0, 250, __LINE__},
    {0, 0, 1, kBase, 1, 270, __LINE__},
};

class RoomSensor1aSetpointTest : public Test {
public:
    RoomSensor1aSetpointTest() : Test("SetpointTest") {}
    void Execute(TestResult& result) override
    {
        variable.ROOM_SETPOINT_OFFSET = 0;
        variable.ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_1 = 300;
        variable.ROOM_EXTERN_SETPOINT_TEMP_BY_EXT_2 = 310;
        variable.ROOM_HOLIDAY_SETPOINT_BASE_TEMP = 250;
        variable.ROOM_TIMEPROGRAMMED_SETPOINT_BASE_TEMP = 270;
        variable.ROOM_SETPOINT_BASE_TEMP = 200;
        for (const SourceRow& row : kSetpointRows) {
            WriteSources(row);
            ROOM_CalcSetpoint();
            CheckIntegersEqual(variable.ROOM_SETPOINT_TEMP, row.expected, result, __FILE__, row.line);
        }
        WriteSources({0, 0, 0, kBase, 0, 0, 0});
    }
};

class RoomSensor1aSetpointLimitsTest : public Test {
public:
    RoomSensor1aSetpointLimitsTest() : Test("SetpointLimitsTest") {}
    void Execute(TestResult& result) override
    {
        struct Row {
            int16_t base;
            int16_t expected;
            int32_t line;
        };
        static constexpr Row kRows[] = {
            {351, 350, __LINE__},
            {400, 350, __LINE__},
            {99, 100, __LINE__},
            {0, 100, __LINE__},
            {101, 101, __LINE__},
            {100, 100, __LINE__},
            {350, 350, __LINE__},
            {349, 349, __LINE__},
        };
        variable.ROOM_EXTERN_TEMPERATURE_ACTIVE_1 = 0;
        variable.ROOM_SETPOINT_OFFSET = 0;
        for (const Row& row : kRows) {
            variable.ROOM_SETPOINT_BASE_TEMP = row.base;
            ROOM_CalcSetpoint();
            CheckIntegersEqual(variable.ROOM_SETPOINT_TEMP, row.expected, result, __FILE__, row.line);
        }
    }
};

// The knob's ends and centre, then a sweep from the lower end up to the centre and one from the
// centre to one count beyond the upper end, one expected tenth per step.
class RoomSensor1aPotInfluenceTest : public Test {
public:
    RoomSensor1aPotInfluenceTest() : Test("PotInfluenceTest") {}
    void Execute(TestResult& result) override
    {
        variable.ROOM_DIAL_RANGE = 12;
        variable.SLN317C_1_CONNECTED = 1;
        CHECK_EQUAL(OffsetAt(512), 0);
        CHECK_EQUAL(OffsetAt(0), -60);
        CHECK_EQUAL(OffsetAt(1023), 60);
        CHECK_EQUAL(OffsetAt(150), -60);
        CHECK_EQUAL(OffsetAt(874), 60);
        for (int i = 1; i <= 60; ++i) {
            CHECK_EQUAL(OffsetAt(static_cast<uint16_t>(150 + i * 362 / 60)), i - 60);
        }
        for (int j = 60; j <= 120; ++j) {
            CHECK_EQUAL(OffsetAt(static_cast<uint16_t>(151 + j * 362 / 60)), j - 60);
        }
    }

private:
    static int16_t OffsetAt(uint16_t position)
    {
        variable.HW_ROOM_POT = position;
        ROOM_CalcSetpointOffset();
        return variable.ROOM_SETPOINT_OFFSET;
    }
};

CheckSet<RoomSensor1ainfluencetest1Test, RoomSensor1ainfluencetest2Test, RoomSensor1ainfluencetest3Test,
    RoomSensor1ainfluencetest4Test, RoomSensor1ainfluencetest5Test, RoomSensor1aTimeControlProgramTest,
    RoomSensor1aSetpointTest, RoomSensor1aSetpointLimitsTest, RoomSensor1aPotInfluenceTest>
    checks;

}  // namespace

void Test_RoomSensor1a_Init()
{
    checks.Construct();
}

void Test_RoomSensor1a_Exit()
{
    checks.Destroy();
}
