// The extra-board module over a recording bus: circuit selection, edits sent to the boards or
// kept for the own circuit, reports filed per circuit, the broadcasts' variables, and the alarms.
#include <cstring>
#include <ostream>
#include <vector>

#include "control/extra_boards.h"
#include "core/communication/canid.h"
#include "core/communication/communication.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "gen/alert_catalogue.h"
#include "plant_fixture.h"

namespace {

// One frame as it was handed to the bus. The defaulted comparison covers id, kind, length and
// payload together, so a test can compare whole lists of frames, including their order.
struct Frame {
    uint32_t id;
    bool remote;
    uint8_t length;
    std::vector<uint8_t> data;  // empty for a remote request

    bool operator==(const Frame&) const = default;
};

// GoogleTest finds this overload by argument lookup and uses it when a comparison fails. The unary
// plus turns each uint8_t into an int, as it would otherwise print as a character.
void PrintTo(const Frame& frame, std::ostream* out)
{
    *out << std::hex << "{0x" << frame.id << (frame.remote ? " remote" : "") << " length " << +frame.length << ":";
    for (uint8_t byte : frame.data) {
        *out << " " << +byte;
    }
    *out << "}";
}

using Frames = std::vector<Frame>;

uint32_t Id(unsigned type, unsigned node, unsigned parameter) { return CANID_Make(type, node, parameter); }
Frame Data(uint32_t id, std::vector<uint8_t> bytes)
{
    // The length comes from the payload, so an expected data frame cannot contradict itself.
    return {id, false, static_cast<uint8_t>(bytes.size()), bytes};
}
// For a remote request the length is the number of bytes asked for, while the payload stays empty,
// just as the recorder in SetUp stores it.
Frame Request(uint32_t id, uint8_t length) { return {id, true, length, {}}; }

constexpr unsigned HEATING = BOARD_IOB2741_EXTERN_HEAT;
constexpr unsigned COOLING = BOARD_IOB2741_COOLING;

// Board registers of the extra-board tables.
constexpr unsigned REG_PARTY_MODE = 216;
constexpr unsigned REG_MODE = 219;
constexpr unsigned REG_RUNNING_TIME = 226;
constexpr unsigned REG_ROOM_SETPOINT = 239;
constexpr unsigned REG_PARALLEL_OFFSET = 247;
constexpr unsigned REG_HOLIDAY_START_YEAR = 260;
constexpr unsigned REG_HOLIDAY_STOP_YEAR = 263;
constexpr unsigned REG_MAN_OP_G4 = 41;
constexpr unsigned REG_T5_VOLTAGE = 84;
constexpr unsigned REG_T5_ACKNOWLEDGED = 103;

// Runs MV_task over a bus that only records. Tests change variables, call the module's entry
// points and then compare the recorded frames, the live variables and the stored values.
class ExtraBoardsTest : public PlantTest {
protected:
    // The transmit lambda captures nothing, so it can only write to static storage. That storage
    // outlives a single test, which is why SetUp clears it.
    static inline Frames sent;

    void SetUp() override
    {
        PlantTest::SetUp();
        TEXT_Init();
        FLASH_Load();
        SYSVAR_Init();
        HAL_Services services{};
        services.can_transmit = [](uint32_t id, bool remote, uint8_t length, const uint8_t* data) {
            std::vector<uint8_t> bytes;
            // A remote request has no payload, so the data pointer is not read for it.
            if (!remote) {
                bytes.assign(data, data + length);
            }
            sent.push_back({id, remote, length, bytes});
        };
        HAL_Install(services);
        // Cleared before the task is initialised, so a frame sent during initialisation would
        // still turn up in the first TakeSent.
        sent.clear();
        Init({&MV_task});
        TakeReports();
    }

    // Swapping empties the record, so each call returns just the frames sent since the call
    // before. A test that skips a call would find the older frames in its next comparison.
    static Frames TakeSent()
    {
        Frames taken;
        taken.swap(sent);
        return taken;
    }

    // A board's report as reception leaves it: stored into its variable, then handed over.
    static void Report(unsigned type, unsigned node, uint16_t id, int32_t value)
    {
        // The value has to be stored first: MV_ReceiveVariable is given only the sender and the
        // id, so the variable is where it finds what was reported.
        VARIABLE_Set(id, value);
        MV_ReceiveVariable(type, node, id);
    }

    static void Set(uint16_t id, int32_t value) { VARIABLE_Set(id, value); }
    static int32_t Get(uint16_t id) { return VARIABLE_Get(id); }
    // Reads the saved copy, where Get reads the live one. Checking both tells an edit that was
    // merely applied from one that was also saved.
    static int32_t Stored(uint16_t id) { return VARIABLE_GetStoredValue(id); }

    // Copies the whole variable memory, so a test that expects no effect notices a change in any
    // byte, not just in the variables it thought of.
    static std::vector<uint8_t> Block()
    {
        return std::vector<uint8_t>(SYSVAR_base, SYSVAR_base + SYSVAR_SIZE);
    }
};

// ---- Task and alarms.

TEST_F(ExtraBoardsTest, TaskRegistersTheBoardAlertsWithTheirCategoriesAndExitTakesThemBack)
{
    EXPECT_EQ(MV_task.init, MV_Init);
    EXPECT_EQ(MV_task.run, MV_Run);
    EXPECT_EQ(MV_task.exit, MV_Exit);
    // Each row relies on its alert ids being consecutive, since the loops walk from first to last
    // inclusive. The same rows are used again after the exit.
    const struct {
        AlertID first, last;
        uint8_t category;
    } ranges[] = {
        {aID_HUMIDITY_PRIMARY_COOLING_ALARM, aID_HUMIDITY_SECONDARY_COOLING_ALARM, 7},
        {aID_HUMIDITY_PRIMARY_COOLING_WARNING, aID_HUMIDITY_SECONDARY_COOLING_WARNING, 11},
        {aID_FLOOR_LIMITER_E12, aID_FLOOR_LIMITER_E18, 7},
        {aID_FLOOR_LIMITER_INPUT_1, aID_FLOOR_LIMITER_INPUT_2, 4},
        {aID_ANTI_FREEZE_CIRCUIT_2, aID_ANTI_FREEZE_SECONDARY_COOLING, 25},
        {aID_ERROR_ZD2_PRIMARY_COOLING, aID_ERROR_ZD2_SECONDARY_COOLING, 7},
    };
    for (const auto& range : ranges) {
        for (int id = range.first; id <= range.last; ++id) {
            // A text tag other than 0 marks an alert as registered. After MV_Exit the same field
            // must be back at 0.
            EXPECT_NE(ALERT_info[id].TextTag, 0) << id;
            EXPECT_EQ(ALERT_info[id].Category, range.category) << id;
        }
    }
    EXPECT_EQ(ALERT_info[aID_HUMIDITY_E12_WARNING].TextTag, TXT_ALERT_HUMIDITY_E12);
    for (const MV_GroupAlarmEntry& group : MV_GroupAlarm) {
        EXPECT_EQ(TIMER_GetInterval(group.timer), 1800u);
    }

    // Sets bits 0 to 8 and lets the task run, so the humidity timers are going when the exit
    // comes. Otherwise finding them stopped afterwards would prove nothing.
    variable.MV_CONDENSATIONGUARD_ACTIVE_BITMASK = 0x1FF;
    AdvanceSeconds(2, {&MV_task});
    Exit({&MV_task});
    for (const auto& range : ranges) {
        for (int id = range.first; id <= range.last; ++id) {
            EXPECT_EQ(ALERT_info[id].TextTag, 0) << id;
        }
    }
    for (const MV_GroupAlarmEntry& group : MV_GroupAlarm) {
        EXPECT_FALSE(TIMER_IsRunning(group.timer));
    }
}

TEST_F(ExtraBoardsTest, HumidityInputWarnsAtOnceAndAlarmsAfterHalfAnHour)
{
    // Groups 0 and 8 are the primary and secondary cooling boards, and group 4 stands for the
    // extra heating circuits between them.
    for (int group : {0, 4, 8}) {
        SCOPED_TRACE(group);
        const MV_GroupAlarmEntry& entry = MV_GroupAlarm[group];
        const AlertID alarm = entry.alarm.alert;
        const AlertID warning = entry.warning.alert;

        variable.MV_CONDENSATIONGUARD_ACTIVE_BITMASK = static_cast<uint16_t>(1u << group);
        AdvanceSeconds(10, {&MV_task});
        EXPECT_TRUE(ALERT_IsActive(warning));
        EXPECT_FALSE(ALERT_IsActive(alarm));
        // The neighbouring group must stay quiet. The modulo gives the last group a neighbour too,
        // by wrapping round to group 0.
        EXPECT_FALSE(ALERT_IsActive(MV_GroupAlarm[(group + 1) % MV_GROUP_COUNT].warning.alert));

        // The timer starts at the first run, one second in, and is done 1801 seconds later.
        AdvanceSeconds(1791, {&MV_task});
        // 10 + 1791 = 1801 seconds have passed, one short of the 1 + 1801 = 1802 at which the
        // timer is done, so the next single second must bring the alarm.
        EXPECT_FALSE(ALERT_IsActive(alarm));
        AdvanceSeconds(1, {&MV_task});
        EXPECT_TRUE(ALERT_IsActive(alarm));
        // The alarm takes the place of the warning; the two are not active together.
        EXPECT_FALSE(ALERT_IsActive(warning));

        variable.MV_CONDENSATIONGUARD_ACTIVE_BITMASK = 0;
        AdvanceSeconds(1, {&MV_task});
        EXPECT_FALSE(ALERT_IsActive(alarm));
        EXPECT_FALSE(ALERT_IsActive(warning));
        EXPECT_FALSE(TIMER_IsRunning(entry.timer));
        // The timer must be neither running nor done. If it stayed done, the next humidity input
        // would raise the alarm at once instead of starting with the warning.
        EXPECT_FALSE(TIMER_IsDone(entry.timer));

        // A new humidity input starts over with the warning.
        variable.MV_CONDENSATIONGUARD_ACTIVE_BITMASK = static_cast<uint16_t>(1u << group);
        AdvanceSeconds(10, {&MV_task});
        EXPECT_TRUE(ALERT_IsActive(warning));
        EXPECT_FALSE(ALERT_IsActive(alarm));
        // Ends this group's input so that the next group starts with no alert of this one left
        // active.
        variable.MV_CONDENSATIONGUARD_ACTIVE_BITMASK = 0;
        AdvanceSeconds(1, {&MV_task});
    }
}

TEST_F(ExtraBoardsTest, BoardStateBitsRaiseAndEndTheirAlerts)
{
    // The masks do not number their bits alike. In the high-temperature and freeze masks bit 0 is
    // circuit 2, so bit 2 is circuit 4 and bit 6 is E18. In the EEPROM mask bit 0 is primary
    // cooling, bit 1 is circuit 2 and bit 8 is secondary cooling.
    const struct {
        uint16_t mask;
        int bit;
        AlertID alert;
    } cases[] = {
        {ID_MV_HIGHTEMP_HS_ACTIVE_BITMASK, 0, aID_FLOOR_LIMITER_E12},
        {ID_MV_HIGHTEMP_HS_ACTIVE_BITMASK, 6, aID_FLOOR_LIMITER_E18},
        {ID_MV_FREEZEGUARD_ACTIVE_BITMASK, 2, aID_ANTI_FREEZE_CIRCUIT_4},
        {ID_MV_EEPROM_STATUS_BITMASK, 0, aID_ERROR_ZD2_PRIMARY_COOLING},
        {ID_MV_EEPROM_STATUS_BITMASK, 1, aID_ERROR_ZD1_CIRCUIT_2},
        {ID_MV_EEPROM_STATUS_BITMASK, 8, aID_ERROR_ZD2_SECONDARY_COOLING},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alert);
        Set(c.mask, 1 << c.bit);
        AdvanceSeconds(2, {&MV_task});
        EXPECT_TRUE(ALERT_IsActive(c.alert));
        // A count of exactly one shows that the bit raised no other alert and that the case before
        // left none behind.
        EXPECT_EQ(ALERT_GetActiveCount(), 1);
        Set(c.mask, 0);
        AdvanceSeconds(1, {&MV_task});
        EXPECT_FALSE(ALERT_IsActive(c.alert));
    }
}

TEST_F(ExtraBoardsTest, FloorLimiterOnAnEnabledExternalInputTripsWhenTheInputOpens)
{
    // Both inputs read 0, so the enable flag alone decides which of the two alerts is raised.
    variable.ENABLE_HIGH_PROTECTION_HS_BY_EXT_1 = 1;
    variable.EXTERNAL_INPUT_B11 = 0;
    variable.ENABLE_HIGH_PROTECTION_HS_BY_EXT_2 = 0;
    variable.EXTERNAL_INPUT_B12 = 0;
    AdvanceSeconds(6, {&MV_task});
    EXPECT_TRUE(ALERT_IsActive(aID_FLOOR_LIMITER_INPUT_1));
    EXPECT_FALSE(ALERT_IsActive(aID_FLOOR_LIMITER_INPUT_2));

    variable.EXTERNAL_INPUT_B11 = 1;
    AdvanceSeconds(1, {&MV_task});
    EXPECT_FALSE(ALERT_IsActive(aID_FLOOR_LIMITER_INPUT_1));
}

// ---- Circuit selection and requests.

TEST_F(ExtraBoardsTest, SelectingABoardsCircuitAsksTheBoardForItsParameters)
{
    // The circuit picks the board. Circuit 3 is heating node 3 and circuit 9 is cooling node 1.
    // Circuit 8 is cooling node 0 if the primary cooling board is connected and heating node 8 if
    // not. The group is a separate index for the per-group variables: circuit 8 has group 0 and
    // circuit 9 has group 8.
    const struct {
        uint8_t circuit;
        uint8_t main_cooling, sub_cooling;
        Frame request;
        int group;
    } cases[] = {
        {3, 0, 0, Request(Id(HEATING, 3, CAN_REGISTER_DUMP), 2), 3},
        {8, 10, 0, Request(Id(COOLING, 0, CAN_REGISTER_DUMP), 2), 0},
        {8, 0, 10, Request(Id(HEATING, 8, CAN_REGISTER_DUMP), 2), 0},
        {9, 0, 10, Request(Id(COOLING, 1, CAN_REGISTER_DUMP), 2), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(+c.circuit);
        variable.IOB2741_MAIN_COOLING_CONNECTED = c.main_cooling;
        variable.IOB2741_SUB_COOLING_CONNECTED = c.sub_cooling;
        // Reset for each case, so the 1 checked below comes from this selection and not from the
        // one before.
        variable.MV_DOWNLOADING_VARIABLES = 0;
        // Only this group's bit is set, and further down every bit except it. For group 3 that is
        // 0x0008 and then 0xFFF7, so reading a wrong bit fails one of the two checks.
        variable.MV_T5_ACKNOWLEDGED_BITMASK = static_cast<uint16_t>(1u << c.group);
        // The temperature differs by group, 183 for group 3 and 188 for group 8, so a value copied
        // from another group's variable would be noticed.
        Set(MV_GroupVariables.attenuated_room_temperature[c.group], 180 + c.group);

        MV_SelectCircuit(c.circuit);
        EXPECT_EQ(TakeSent(), Frames{c.request});
        EXPECT_EQ(variable.MV_DOWNLOADING_VARIABLES, 1);
        EXPECT_EQ(variable.SENSORS_E1x_T5_ACKNOWLEDGED, 1);
        EXPECT_EQ(+variable.SENSORS_E1x_T5_ATTENUATED_TEMP, 180 + c.group);

        variable.MV_T5_ACKNOWLEDGED_BITMASK = static_cast<uint16_t>(~(1u << c.group));
        MV_SelectCircuit(c.circuit);
        // Drops the request of the second selection, which would otherwise appear in the next
        // case's comparison.
        TakeSent();
        EXPECT_EQ(variable.SENSORS_E1x_T5_ACKNOWLEDGED, 0);
    }
}

TEST_F(ExtraBoardsTest, SelectingTheOwnCircuitShowsItsOwnSettings)
{
    variable.HEATING_CURVE_Y5_LOCAL = 345;
    variable.HEATING_CURVE_PARALLEL_OFFSET = -20;
    variable.HEATING_SYSTEM_TYPE_LOCAL = 1;
    variable.HEATING_SEASON_STOP_DELAY_TIME = 9;
    variable.HOLIDAY_START_DAY = 17;
    variable.ROOM_SETPOINT_BASE_TEMP = 215;
    variable.ROOM_TIMEPROGRAM = 2;
    variable.SENSORS_E11_T5_ACKNOWLEDGED = 1;
    variable.ROOM_DIAL_RANGE = 3;
    variable.ROOM_DIAL_RANGE_GLOBAL = 5;

    MV_SelectCircuit(0);
    EXPECT_EQ(+variable.HEATING_CURVE_Y5_GLOBAL, 345);
    EXPECT_EQ(+variable.HEATING_CURVE_PARALLEL_OFFSET_GLOBAL, -20);
    EXPECT_EQ(variable.HEATING_SYSTEM_TYPE_GLOBAL, 1);
    EXPECT_EQ(variable.HEATING_SEASON_E1x_STOP_DELAY_TIME, 9);
    EXPECT_EQ(variable.HOLIDAY_START_DAY_GLOBAL, 17);
    EXPECT_EQ(+variable.ROOM_SETPOINT_BASE_TEMP_GLOBAL, 215);
    EXPECT_EQ(variable.ROOM_TIMEPROGRAM_GLOBAL, 2);
    EXPECT_EQ(variable.SENSORS_E1x_T5_ACKNOWLEDGED, 1);
    EXPECT_EQ(variable.ROOM_DIAL_RANGE_GLOBAL, 5);  // not one of the settings a selection shows
    // The own circuit's settings are already in local variables, so nothing is requested and no
    // download is pending.
    EXPECT_EQ(variable.MV_DOWNLOADING_VARIABLES, 0);
    EXPECT_EQ(TakeSent(), Frames{});

    const std::vector<uint8_t> before = Block();
    // MV_CIRCUIT_COUNT is the first number past the valid circuits. Selecting it must leave every
    // variable as the valid selection before it left them.
    MV_SelectCircuit(MV_CIRCUIT_COUNT);
    EXPECT_EQ(Block(), before);
    EXPECT_EQ(TakeSent(), Frames{});
}

TEST_F(ExtraBoardsTest, VariableRequestsGoToTheCircuitsBoard)
{
    variable.IOB2741_SUB_COOLING_CONNECTED = 10;
    // Each request names the board register of the variable and asks for two bytes. Four calls
    // give three frames, because the last variable has no register on a board.
    MV_SendVariable(2, ID_MIXING_VALVE_MODE_GLOBAL);
    MV_SendVariable(9, ID_ROOM_SETPOINT_BASE_TEMP_GLOBAL);
    MV_SendVariable(0, ID_MIXING_VALVE_RUNNING_TIME_GLOBAL);
    MV_SendVariable(3, ID_STATS_CONTROL);  // no board carries it
    EXPECT_EQ(TakeSent(), (Frames{Request(Id(HEATING, 2, REG_MODE), 2), Request(Id(COOLING, 1, REG_ROOM_SETPOINT), 2),
                              Request(Id(HEATING, 0, REG_RUNNING_TIME), 2)}));
}

// ---- Edits for a board's circuit.

TEST_F(ExtraBoardsTest, EditsGoToTheEditedCircuitsBoardAsTwoBytesHighByteFirst)
{
    // Values travel as 16 bits in two's complement: -15 is 0xFFF1, sent as FF F1, and 300 is
    // 0x012C, sent as 01 2C. For circuit 8 the connected flag chooses between cooling node 0 and
    // heating node 8.
    const struct {
        uint8_t circuit;
        uint16_t id;
        int32_t value;
        uint8_t main_cooling;
        Frame frame;
    } cases[] = {
        {3, ID_MIXING_VALVE_MODE_GLOBAL, 2, 0, Data(Id(HEATING, 3, REG_MODE), {0x00, 0x02})},
        {5, ID_HEATING_CURVE_PARALLEL_OFFSET_GLOBAL, -15, 0, Data(Id(HEATING, 5, REG_PARALLEL_OFFSET), {0xFF, 0xF1})},
        {8, ID_HEATING_CURVE_PARALLEL_OFFSET_GLOBAL, 300, 10, Data(Id(COOLING, 0, REG_PARALLEL_OFFSET), {0x01, 0x2C})},
        {8, ID_HEATING_CURVE_PARALLEL_OFFSET_GLOBAL, 300, 0, Data(Id(HEATING, 8, REG_PARALLEL_OFFSET), {0x01, 0x2C})},
        // The own circuit's manual valve tests drive the primary cooling board.
        {0, ID_MAN_OP_MIXING_VALVE_G4_GLOBAL, 1, 10, Data(Id(COOLING, 0, REG_MAN_OP_G4), {0x00, 0x01})},
        {0, ID_MAN_OP_MIXING_VALVE_G4_GLOBAL, 1, 0, Data(Id(HEATING, 8, REG_MAN_OP_G4), {0x00, 0x01})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        variable.IOB2741_MAIN_COOLING_CONNECTED = c.main_cooling;
        // Stored before the call, since MV_VariableChanged receives only the circuit and the id
        // and takes the value from the variable.
        Set(c.id, c.value);
        MV_VariableChanged(c.circuit, c.id);
        EXPECT_EQ(TakeSent(), Frames{c.frame});
    }
}

TEST_F(ExtraBoardsTest, EitherHolidayYearSendsBothDatesInSixBytes)
{
    variable.HOLIDAY_START_YEAR_GLOBAL = 9;
    variable.HOLIDAY_START_MONTH_GLOBAL = 7;
    variable.HOLIDAY_START_DAY_GLOBAL = 1;
    variable.HOLIDAY_STOP_YEAR_GLOBAL = 9;
    variable.HOLIDAY_STOP_MONTH_GLOBAL = 7;
    variable.HOLIDAY_STOP_DAY_GLOBAL = 15;
    // One edited year is enough to send the whole period. The payload is start year, month, day
    // and then stop year, month, day, here 9, 7, 1, 9, 7, 15. The two frames differ in the node
    // and in the register of the year that was edited.
    MV_VariableChanged(2, ID_HOLIDAY_START_YEAR_GLOBAL);
    MV_VariableChanged(7, ID_HOLIDAY_STOP_YEAR_GLOBAL);
    EXPECT_EQ(TakeSent(), (Frames{Data(Id(HEATING, 2, REG_HOLIDAY_START_YEAR), {9, 7, 1, 9, 7, 15}),
                              Data(Id(HEATING, 7, REG_HOLIDAY_STOP_YEAR), {9, 7, 1, 9, 7, 15})}));
}

TEST_F(ExtraBoardsTest, ModeEditIsAlsoKeptForTheCircuitTheMenusShow)
{
    // The shown circuit and the edited circuit are the same here, as when an edit is made from the
    // menu.
    variable.CURRENT_M_VALVE = 4;
    variable.MIXING_VALVE_MODE_GLOBAL = 2;
    MV_VariableChanged(4, ID_MIXING_VALVE_MODE_GLOBAL);
    EXPECT_EQ(variable.MIXING_VALVE_MODE_4, 2);

    variable.CURRENT_M_VALVE = MV_PRIMARY_COOLING_CIRCUIT;
    variable.MIXING_VALVE_MODE_GLOBAL = 1;
    // Taken after the assignments, so it isolates what the call does. There is no per-circuit mode
    // variable for a cooling circuit, so nothing in the variable memory may change.
    const std::vector<uint8_t> before = Block();
    MV_VariableChanged(MV_PRIMARY_COOLING_CIRCUIT, ID_MIXING_VALVE_MODE_GLOBAL);
    EXPECT_EQ(Block(), before);
}

TEST_F(ExtraBoardsTest, RoomSetpointOfACoolingCircuitBecomesItsT5Setpoint)
{
    variable.IOB2741_MAIN_COOLING_CONNECTED = 10;
    variable.ROOM_SETPOINT_BASE_TEMP_GLOBAL = 215;
    MV_VariableChanged(MV_PRIMARY_COOLING_CIRCUIT, ID_ROOM_SETPOINT_BASE_TEMP_GLOBAL);
    // The setpoint is both kept locally and sent to the board, where 215 becomes 0x00D7.
    EXPECT_EQ(+variable.MV_T5_SETPOINT_PRI_COOLING, 215);
    EXPECT_EQ(TakeSent(), Frames{Data(Id(COOLING, 0, REG_ROOM_SETPOINT), {0x00, 0xD7})});

    // An extra heating circuit is treated in the same way: circuit 6 keeps the value in its own T5
    // setpoint.
    MV_VariableChanged(6, ID_ROOM_SETPOINT_BASE_TEMP_GLOBAL);
    EXPECT_EQ(+variable.MV_T5_SETPOINT_6, 215);
}

TEST_F(ExtraBoardsTest, AcknowledgedRoomSensorOfACircuitIsKeptInTheStoredMask)
{
    variable.IOB2741_SUB_COOLING_CONNECTED = 10;
    variable.SENSORS_E1x_T5_ACKNOWLEDGED = 1;
    MV_VariableChanged(MV_SECONDARY_COOLING_CIRCUIT, ID_SENSORS_E1x_T5_ACKNOWLEDGED);
    EXPECT_EQ(TakeSent(), Frames{Data(Id(COOLING, 1, REG_T5_ACKNOWLEDGED), {0x00, 0x01})});
    // The secondary cooling circuit has group 8, so its bit is 1 << 8 = 0x100. The live mask and
    // the saved one are both checked, because they have to stay in step.
    EXPECT_EQ(+variable.MV_T5_ACKNOWLEDGED_BITMASK, 0x100);
    EXPECT_EQ(Stored(ID_MV_T5_ACKNOWLEDGED_BITMASK), 0x100);

    variable.SENSORS_E1x_T5_ACKNOWLEDGED = 0;
    MV_VariableChanged(MV_SECONDARY_COOLING_CIRCUIT, ID_SENSORS_E1x_T5_ACKNOWLEDGED);
    EXPECT_EQ(+variable.MV_T5_ACKNOWLEDGED_BITMASK, 0);
    EXPECT_EQ(Stored(ID_MV_T5_ACKNOWLEDGED_BITMASK), 0);
}

TEST_F(ExtraBoardsTest, VariableNoBoardCarriesIsSavedInstead)
{
    variable.STATS_CONTROL = 1234;
    // The edited circuit is 4, but the variable has no board register. Saving is the fallback, so
    // the change is not lost.
    MV_VariableChanged(4, ID_STATS_CONTROL);
    EXPECT_EQ(TakeSent(), Frames{});
    EXPECT_EQ(Stored(ID_STATS_CONTROL), 1234);
}

TEST_F(ExtraBoardsTest, PartyModeOfACircuitGoesToThatCircuit)
{
    variable.PARTY_MODE_CIRCUIT_5 = 1;
    // Starts at the opposite value, so the 1 expected below can only have come from circuit 5's
    // variable.
    variable.PARTY_MODE_CIRCUIT_GLOBAL = 0;
    // The circuit comes from the variable and not from the first argument, which is 0 here. These
    // variables count from 1 with the own circuit first, so circuit 5 is heating node 4.
    MV_VariableChanged(0, ID_PARTY_MODE_CIRCUIT_5);
    EXPECT_EQ(variable.PARTY_MODE_CIRCUIT_GLOBAL, 1);
    EXPECT_EQ(TakeSent(), Frames{Data(Id(HEATING, 4, REG_PARTY_MODE), {0x00, 0x01})});

    // Circuit 1 is the controller's own: kept and saved, whichever circuit the menus show.
    variable.PARTY_MODE_CIRCUIT_1 = 0;
    MV_VariableChanged(3, ID_PARTY_MODE_CIRCUIT_1);
    EXPECT_EQ(TakeSent(), Frames{});
    EXPECT_EQ(Stored(ID_PARTY_MODE_CIRCUIT_1), 0);
}

TEST_F(ExtraBoardsTest, ResetGoesToEveryBoardPresentAsAOneByteCommand)
{
    // Bit n stands for heating node n + 1, so bits 0, 2 and 6 are nodes 1, 3 and 7. The cooling
    // boards have their own connected variables, and only the primary one is present here.
    variable.IOB2741_CONNECTED_BITMASK = 0b1000101;
    variable.IOB2741_MAIN_COOLING_CONNECTED = 10;
    variable.IOB2741_SUB_COOLING_CONNECTED = 0;
    variable.ACCESS_LEVEL = 2;
    // The own circuit, an extra heating circuit and the secondary cooling circuit must all give
    // the same frames, since a reset does not depend on the circuit being edited. The heating
    // boards get command byte 1 and the cooling board gets 2.
    for (uint8_t circuit : {0, 5, 9}) {
        MV_VariableChanged(circuit, ID_RESET_SYSVAR);
        EXPECT_EQ(TakeSent(), (Frames{Data(Id(HEATING, 1, CAN_REGISTER_COMMAND), {1}),
                                  Data(Id(HEATING, 3, CAN_REGISTER_COMMAND), {1}),
                                  Data(Id(HEATING, 7, CAN_REGISTER_COMMAND), {1}),
                                  Data(Id(COOLING, 0, CAN_REGISTER_COMMAND), {2})}));
    }
}

// The settings reset asks circuits 0 to 15; only 0 to 9 have boards, the others change nothing.
TEST_F(ExtraBoardsTest, CircuitsWithoutABoardAreIgnored)
{
    // Marks all seven heating boards as present, so a reset let through for an invalid circuit
    // would show up as frames.
    variable.IOB2741_CONNECTED_BITMASK = 0x7F;
    variable.ROOM_SETPOINT_BASE_TEMP_GLOBAL = 215;
    variable.STATS_CONTROL = 99;
    const std::vector<uint8_t> before = Block();
    for (uint8_t circuit = MV_CIRCUIT_COUNT; circuit < 16; ++circuit) {
        for (uint16_t id : {ID_ACCESS_LEVEL, ID_RESET_SYSVAR, ID_ROOM_SETPOINT_BASE_TEMP_GLOBAL, ID_STATS_CONTROL}) {
            MV_VariableChanged(circuit, id);
        }
    }
    EXPECT_EQ(TakeSent(), Frames{});
    EXPECT_EQ(Block(), before);
    // The live value is 99, so the stored copy would be 99 too if the fallback that saves
    // variables without a board had run for these circuits.
    EXPECT_NE(Stored(ID_STATS_CONTROL), 99);
}

// ---- Edits for the own circuit.

TEST_F(ExtraBoardsTest, OwnCircuitEditsGoBackIntoItsSettingsAndAreSaved)
{
    // Each row pairs the variable the menus edit with the own circuit's setting behind it. The
    // names do not always correspond by suffix, so the pairing has to be spelled out.
    const struct {
        uint16_t shown, own;
        int32_t value;
    } cases[] = {
        {ID_HEATING_CURVE_Y3_GLOBAL, ID_HEATING_CURVE_Y3_LOCAL, 345},
        {ID_HEATING_CURVE_MIN_GLOBAL, ID_HEATING_CURVE_MIN_LOCAL, 150},
        {ID_HEATING_CURVE_PARALLEL_OFFSET_GLOBAL, ID_HEATING_CURVE_PARALLEL_OFFSET, -25},
        {ID_HEATING_SEASON_E1x_MODE, ID_HEATING_SEASON_MODE, 2},
        {ID_HEATING_SEASON_E1x_IMMEDIATE_TEMP, ID_HEATING_SEASON_IMMEDIATE_TEMP, 11},
        {ID_HOLIDAY_STOP_DAY_GLOBAL, ID_HOLIDAY_STOP_DAY, 21},
        {ID_ROOM_HOLIDAY_SETPOINT_BASE_TEMP_GLOBAL, ID_ROOM_HOLIDAY_SETPOINT_BASE_TEMP, 160},
        {ID_ROOM_DIAL_RANGE_GLOBAL, ID_ROOM_DIAL_RANGE, 4},
        {ID_ROOM_INFLUENCE_CONST_GLOBAL, ID_ROOM_INFLUENCE_CONST, 45},
        {ID_ROOM_PROGRAM_MODE_GLOBAL, ID_ROOM_PROGRAM_MODE, 1},
        {ID_ROOM_TIMEPROGRAMMED_SETPOINT_BASE_TEMP_GLOBAL, ID_ROOM_TIMEPROGRAMMED_SETPOINT_BASE_TEMP, 185},
        {ID_SENSORS_E1x_T5_ACKNOWLEDGED, ID_SENSORS_E11_T5_ACKNOWLEDGED, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Set(c.shown, c.value);
        MV_VariableChanged(0, c.shown);
        EXPECT_EQ(Get(c.own), c.value);
        EXPECT_EQ(Stored(c.own), c.value);
    }
    // Checked once after the loop: the record gathers frames from all the cases, so this covers
    // every edit above.
    EXPECT_EQ(TakeSent(), Frames{});
}

// Many variables are kept only because the hook hands them on to the edited circuit, which for
// the own circuit saves them.
TEST_F(ExtraBoardsTest, ChangesTheHookLeavesAreSavedWhicheverCircuitIsShown)
{
    for (uint8_t shown : {0, 3, 9}) {
        SCOPED_TRACE(+shown);
        variable.CURRENT_M_VALVE = shown;
        // The value changes with each pass, 1000, 1003 and 1009, so a save left from the pass
        // before cannot satisfy the check.
        variable.STATS_CONTROL = 1000u + shown;
        // Enters through the general change handling and not through MV_VariableChanged, so the
        // hand-over from the hook to this module is tested as well.
        VARIABLE_HandleChange(ID_STATS_CONTROL);
        EXPECT_EQ(Stored(ID_STATS_CONTROL), 1000 + shown);
    }
    variable.CURRENT_M_VALVE = 0;
    variable.SENSORS_E41_T1_ACKNOWLEDGED = 1;
    VARIABLE_HandleChange(ID_SENSORS_E41_T1_ACKNOWLEDGED);
    EXPECT_EQ(Stored(ID_SENSORS_E41_T1_ACKNOWLEDGED), 1);
    EXPECT_EQ(TakeSent(), Frames{});
}

TEST_F(ExtraBoardsTest, HeatingSystemTypeAlsoKeepsTheCurvesMaximumAndRightEnd)
{
    // Only the type is reported as changed. The maximum and the right end are set in the shown
    // variables alone, so they can reach the local ones only as part of handling the type.
    variable.HEATING_SYSTEM_TYPE_GLOBAL = 1;
    variable.HEATING_CURVE_MAX_GLOBAL = 450;
    variable.HEATING_CURVE_RIGHT_Y_GLOBAL = 350;
    MV_VariableChanged(0, ID_HEATING_SYSTEM_TYPE_GLOBAL);
    for (auto [id, value] : {std::pair{ID_HEATING_SYSTEM_TYPE_LOCAL, 1}, std::pair{ID_HEATING_CURVE_MAX_LOCAL, 450},
             std::pair{ID_HEATING_CURVE_RIGHT_Y_LOCAL, 350}}) {
        EXPECT_EQ(Get(id), value) << id;
        EXPECT_EQ(Stored(id), value) << id;
    }
}

TEST_F(ExtraBoardsTest, WeeklyRoomProgramShowsItsDayPrograms)
{
    // The two programs have different Wednesday values, so the 0x1234 expected below shows that
    // program 2 was chosen and not program 1.
    variable.ROOM_PROGRAM_2_WED = 0x1234;
    variable.ROOM_PROGRAM_1_WED = 0x0101;
    variable.ROOM_PROGRAM_WED_GLOBAL = 0;
    // With time program 0 the shown day program is left as it was, which is why it is still 0
    // after the first call.
    variable.ROOM_TIMEPROGRAM_GLOBAL = 0;
    MV_VariableChanged(0, ID_ROOM_TIMEPROGRAM_GLOBAL);
    EXPECT_EQ(+variable.ROOM_PROGRAM_WED_GLOBAL, 0);

    variable.ROOM_TIMEPROGRAM_GLOBAL = 2;
    MV_VariableChanged(0, ID_ROOM_TIMEPROGRAM_GLOBAL);
    EXPECT_EQ(+variable.ROOM_PROGRAM_WED_GLOBAL, 0x1234);
    EXPECT_EQ(Stored(ID_ROOM_TIMEPROGRAM), 2);
}

TEST_F(ExtraBoardsTest, OwnRoomSetpointAlsoReachesTheCoolingBoardsThatUseIt)
{
    const Frame to_primary = Data(Id(COOLING, 0, REG_ROOM_SETPOINT), {0x00, 0xD2});
    const Frame to_secondary = Data(Id(COOLING, 1, REG_ROOM_SETPOINT), {0x00, 0xD2});
    // The secondary cooling board gets the setpoint whenever it is connected. The primary one must
    // be connected and also have room sensor type 1, so the second case sends only one frame. The
    // payload 00 D2 is 210.
    const struct {
        uint8_t main_cooling, room_sensor_type, sub_cooling;
        Frames frames;
    } cases[] = {
        {10, 1, 10, {to_primary, to_secondary}},
        {10, 0, 10, {to_secondary}},
        {10, 1, 0, {to_primary}},
        {0, 1, 0, {}},
    };
    for (const auto& c : cases) {
        variable.IOB2741_MAIN_COOLING_CONNECTED = c.main_cooling;
        variable.MV_COOLING_ROOMSENSOR_TYPE_GLOBAL = c.room_sensor_type;
        variable.IOB2741_SUB_COOLING_CONNECTED = c.sub_cooling;
        variable.ROOM_SETPOINT_BASE_TEMP_GLOBAL = 210;
        MV_VariableChanged(0, ID_ROOM_SETPOINT_BASE_TEMP_GLOBAL);
        EXPECT_EQ(TakeSent(), c.frames);
        // The own setting is saved in every case, including the last one, where no board is told.
        EXPECT_EQ(Stored(ID_ROOM_SETPOINT_BASE_TEMP), 210);
    }
}

// ---- Reports from the boards.

TEST_F(ExtraBoardsTest, ReportsAreFiledForTheSendersGroupOrCircuit)
{
    // The sender's type and node choose the target. Names ending in a plain number use the node
    // itself, so node 4 files into ID_MV_PID_SETPOINT_4. The E names are one higher, so node 1 is
    // E12 and node 7 is E18. Cooling node 0 is primary and node 1 secondary.
    const struct {
        unsigned type, node;
        uint16_t received;
        int32_t value;
        uint16_t target;
    } cases[] = {
        {HEATING, 1, ID_MV_COOLING_T5_10V_GLOBAL, 45, ID_MV_E12_T5_10V},
        {HEATING, 7, ID_MV_COOLING_T5_10V_GLOBAL, 46, ID_MV_E18_T5_10V},
        {COOLING, 0, ID_MV_COOLING_T5_10V_GLOBAL, 47, ID_MV_COOLING_T5_10V_PRI_COOLING},
        {COOLING, 1, ID_MV_COOLING_T5_10V_GLOBAL, 48, ID_MV_COOLING_T5_10V_SEC_COOLING},
        {COOLING, 1, ID_MV_PID_ACTUAL_GLOBAL, 300, ID_MV_PID_ACTUAL_SEC_COOLING},
        {HEATING, 4, ID_MV_PID_SETPOINT_GLOBAL, 310, ID_MV_PID_SETPOINT_4},
        {HEATING, 2, ID_MV_T1_SETPOINT_GLOBAL, 320, ID_MV_T1_SETPOINT_2},
        {COOLING, 0, ID_MV_T5_ACTUAL_GLOBAL, 210, ID_MV_T5_ACTUAL_PRI_COOLING},
        {HEATING, 5, ID_MV_T5_SETPOINT_GLOBAL, 205, ID_MV_T5_SETPOINT_5},
        {COOLING, 0, ID_SENSORS_E1x_T31_TEMP, 123, ID_SENSORS_E11_T31_DISPLAY_TEMP},
        {COOLING, 1, ID_SENSORS_E1x_T31_TEMP, 124, ID_SENSORS_E12_T31_DISPLAY_TEMP},
        {HEATING, 2, ID_SENSORS_E1x_T31_TEMP, 125, ID_SENSORS_E13_T1_DISPLAY_TEMP},
        {HEATING, 3, ID_E1x_HEATING_SEASON_START_DELAY_TIMER_GLOBAL, 77, ID_E14_HEATING_SEASON_START_DELAY_TIMER},
        {HEATING, 6, ID_E1x_HEATING_SEASON_STOP_DELAY_TIMER_GLOBAL, 78, ID_E17_HEATING_SEASON_STOP_DELAY_TIMER},
        {HEATING, 5, ID_HEATING_SEASON_GLOBAL, 1, ID_HEATING_SEASON_E16_ACTIVE},
        {COOLING, 1, ID_IOB2741_EXTERN_HEAT_VERSION_GLOBAL, 410, ID_IOB2741_SUB_COOLING_VERSION},
        {HEATING, 1, ID_IOB2741_EXTERN_HEAT_VERSION_GLOBAL, 411, ID_IOB2741_1_EXTERN_HEAT_VERSION},
        {COOLING, 0, ID_MIXING_VALVE_EXT_INPUT_GLOBAL, 1, ID_MIXING_VALVE_EXT_INPUT_PRI_COOLING},
        {HEATING, 6, ID_MIXING_VALVE_MODE_GLOBAL, 2, ID_MIXING_VALVE_MODE_6},
        {COOLING, 0, ID_MV_COOLING_10V_RELATIVE_HUMIDITY_GLOBAL, 60, ID_MV_COOLING_10V_RELATIVE_HUMIDITY_PRI_COOLING},
        {HEATING, 2, ID_MV_COOLING_10V_RELATIVE_HUMIDITY_GLOBAL, 61, ID_MV_E13_COOLING_10V_RELATIVE_HUMIDITY},
        {HEATING, 7, ID_MV_COOLING_DEWPOINT_SENSOR_GLOBAL, 88, ID_MV_COOLING_DEWPOINT_SENSOR_7},
        {COOLING, 1, ID_MV_EX1_Q2_GLOBAL, 1, ID_MV_E31_Q2_SEC_COOLING},
        {HEATING, 3, ID_MV_TIMER_HEATING_COOLING_DELAY_GLOBAL, 90, ID_MV_TIMER_HEATING_COOLING_DELAY_3},
        {COOLING, 1, ID_MV_TIMER_HEATING_COOLING_DELAY_GLOBAL, 91, ID_MV_TIMER_HEATING_COOLING_DELAY_SEC_COOLING},
        {HEATING, 2, ID_MIXING_VALVE_PUMP_G41_GLOBAL, 1, ID_MIXING_VALVE_E12_G41},
        {COOLING, 0, ID_MIXING_VALVE_PUMP_G41_GLOBAL, 1, ID_MIXING_VALVE_PUMP_G71},
        {HEATING, 4, ID_MIXING_VALVE_VALVEOPEN_GLOBAL, 1, ID_MIXING_VALVE_VALVEOPEN_4},
        {HEATING, 4, ID_MIXING_VALVE_VALVECLOSE_GLOBAL, 1, ID_MIXING_VALVE_VALVECLOSE_4},
        {HEATING, 1, ID_SENSORS_E1x_T5_ATTENUATED_TEMP, 199, ID_SENSORS_E12_T5_ATTENUATED_TEMP},
        {COOLING, 1, ID_SENSORS_E1x_T5_ATTENUATION, 40, ID_SENSORS_SEC_COOLING_T5_ATTENUATED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.node << " " << c.received);
        Report(c.type, c.node, c.received, c.value);
        EXPECT_EQ(Get(c.target), c.value);
    }
    // Filing a report must not put anything on the bus, whoever sent it.
    EXPECT_EQ(TakeSent(), Frames{});
}

TEST_F(ExtraBoardsTest, ReportsWithoutAPlaceForTheirSenderChangeNothing)
{
    // The first four senders have no place at all: heating nodes outside 1 to 7, a cooling node
    // above 1 and another board type. The others are valid senders of a variable that has no
    // target for them, such as the heating and cooling delay from heating node 4, which node 3
    // does have.
    const struct {
        unsigned type, node;
        uint16_t received;
    } cases[] = {
        {HEATING, 0, ID_MV_PID_ACTUAL_GLOBAL},
        {HEATING, 8, ID_MV_PID_ACTUAL_GLOBAL},
        {COOLING, 2, ID_MV_PID_ACTUAL_GLOBAL},
        {BOARD_IOB2741_POOL, 0, ID_MV_PID_ACTUAL_GLOBAL},
        {HEATING, 4, ID_MV_TIMER_HEATING_COOLING_DELAY_GLOBAL},
        {COOLING, 1, ID_MIXING_VALVE_PUMP_G41_GLOBAL},
        {COOLING, 0, ID_MIXING_VALVE_MODE_GLOBAL},
        {COOLING, 0, ID_HEATING_SEASON_GLOBAL},
        {COOLING, 1, ID_MV_HIGHTEMP_HS_ACTIVE_GLOBAL},
        {COOLING, 0, ID_MV_HOLIDAY_ACTIVE_GLOBAL},
        {HEATING, 3, ID_MV_EX1_Q2_GLOBAL},
    };
    variable.CURRENT_M_VALVE = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.node << " " << c.received);
        Set(c.received, 1);
        // Taken after the received value is stored, so that store is not counted as a change and
        // only the effect of MV_ReceiveVariable is compared.
        const std::vector<uint8_t> before = Block();
        MV_ReceiveVariable(c.type, c.node, c.received);
        EXPECT_EQ(Block(), before);
    }
}

TEST_F(ExtraBoardsTest, DisplayVariablesShowTheCircuitTheMenusShow)
{
    // The three values differ from each other and from the reported 555, so the display shows
    // plainly which source it was filled from.
    variable.MV_PID_ACTUAL_2 = 222;
    variable.MV_PID_ACTUAL_PRI_COOLING = 100;
    variable.MV_PID_ACTUAL_SEC_COOLING = 900;
    const struct {
        uint8_t shown;
        uint16_t pid_shown;
    } cases[] = {{2, 222}, {0, 100}, {MV_PRIMARY_COOLING_CIRCUIT, 100}, {MV_SECONDARY_COOLING_CIRCUIT, 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(+c.shown);
        variable.CURRENT_M_VALVE = c.shown;
        Report(HEATING, 5, ID_MV_PID_ACTUAL_GLOBAL, 555);
        // The report is filed under its sender, circuit 5, whichever circuit is shown. Only the
        // display variable follows the menus, and with the own circuit shown it takes the primary
        // cooling value.
        EXPECT_EQ(+variable.MV_PID_ACTUAL_5, 555);
        EXPECT_EQ(+variable.MV_PID_ACTUAL_GLOBAL, c.pid_shown);
    }

    // Valve relays show the extra heating circuit the menus show, and keep the report otherwise.
    variable.MIXING_VALVE_VALVEOPEN_3 = 1;
    variable.CURRENT_M_VALVE = 3;
    // Circuit 6 reports 0, but the display must end at 1, the value kept for circuit 3, which is
    // the one being shown.
    Report(HEATING, 6, ID_MIXING_VALVE_VALVEOPEN_GLOBAL, 0);
    EXPECT_EQ(variable.MIXING_VALVE_VALVEOPEN_GLOBAL, 1);
    variable.CURRENT_M_VALVE = 0;
    Report(HEATING, 6, ID_MIXING_VALVE_VALVEOPEN_GLOBAL, 0);
    EXPECT_EQ(variable.MIXING_VALVE_VALVEOPEN_GLOBAL, 0);

    // The T5 voltage shows a cooling circuit's own value; the own circuit keeps the report.
    variable.MV_COOLING_T5_10V_SEC_COOLING = 77;
    variable.CURRENT_M_VALVE = MV_SECONDARY_COOLING_CIRCUIT;
    Report(HEATING, 1, ID_MV_COOLING_T5_10V_GLOBAL, 55);
    EXPECT_EQ(+variable.MV_COOLING_T5_10V_GLOBAL, 77);
    variable.CURRENT_M_VALVE = 0;
    Report(HEATING, 1, ID_MV_COOLING_T5_10V_GLOBAL, 56);
    EXPECT_EQ(+variable.MV_COOLING_T5_10V_GLOBAL, 56);

    // The pump shows the primary cooling board's unless an extra heating circuit is shown.
    variable.MIXING_VALVE_PUMP_G71 = 1;
    variable.CURRENT_M_VALVE = MV_SECONDARY_COOLING_CIRCUIT;
    Report(HEATING, 6, ID_MIXING_VALVE_PUMP_G41_GLOBAL, 0);
    EXPECT_EQ(variable.MIXING_VALVE_PUMP_G41_GLOBAL, 1);
}

TEST_F(ExtraBoardsTest, StateBitsFollowTheReports)
{
    // Some masks use the group number as the bit: heating node 3 is bit 3 and secondary cooling is
    // bit 8. The freeze, high-temperature and T1 alarm masks hold only heating circuits and start
    // at node 1, so node 7 is bit 6 and node 4 is bit 3.
    const struct {
        unsigned type, node;
        uint16_t received, mask;
        int bit;
    } cases[] = {
        {COOLING, 1, ID_MV_CONDENSATIONGUARD_ACTIVE_GLOBAL, ID_MV_CONDENSATIONGUARD_ACTIVE_BITMASK, 8},
        {HEATING, 3, ID_EEPROM_STATUS_GLOBAL, ID_MV_EEPROM_STATUS_BITMASK, 3},
        {COOLING, 0, ID_MV_DEW_POINT_SENSOR_ALARM_GLOBAL, ID_MV_DEW_POINT_SENSOR_ALARM_BITMASK, 0},
        {HEATING, 1, ID_MV_FREEZEGUARD_ACTIVE_GLOBAL, ID_MV_FREEZEGUARD_ACTIVE_BITMASK, 0},
        {HEATING, 7, ID_MV_HIGHTEMP_HS_ACTIVE_GLOBAL, ID_MV_HIGHTEMP_HS_ACTIVE_BITMASK, 6},
        {HEATING, 7, ID_MV_HOLIDAY_ACTIVE_GLOBAL, ID_MV_HOLIDAY_ACTIVE_BITMASK, 7},
        {HEATING, 2, ID_MV_ROOMSENSOR_KNOB_ALARM_GLOBAL, ID_MV_ROOMSENSOR_KNOB_ALARM_BITMASK, 2},
        {HEATING, 4, ID_MV_Ex_T1_ALARM_GLOBAL, ID_MV_Ex_T1_ALARM_BITMASK, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        const int32_t others = 1 << (c.bit == 0 ? 1 : 0);  // another circuit's bit stays
        Set(c.mask, others);
        // Any value other than 0 counts as set, and it sets one bit only. A report of 5 for bit 3
        // turns the mask from 1 into 9, and does not copy the bits of the 5.
        Report(c.type, c.node, c.received, 5);
        EXPECT_EQ(Get(c.mask), others | 1 << c.bit);
        Report(c.type, c.node, c.received, 0);
        EXPECT_EQ(Get(c.mask), others);
    }

    // A flow-temperature alarm while hot water hands over to heating is not kept.
    variable.MV_Ex_T1_ALARM_BITMASK = 0;
    TIMER_SetInterval(TIMER_DHW_TO_HEATING, 60);
    // While this timer runs, the report from node 4 is dropped. Without it bit 3 would be set and
    // the mask would be 8.
    TIMER_Start(TIMER_DHW_TO_HEATING);
    Report(HEATING, 4, ID_MV_Ex_T1_ALARM_GLOBAL, 1);
    EXPECT_EQ(variable.MV_Ex_T1_ALARM_BITMASK, 0);
}

TEST_F(ExtraBoardsTest, NeutralZoneLiesAroundTheCircuitsT1Setpoint)
{
    // The reported zone is the full width and is halved in whole numbers: 15 / 2 gives 7, so the
    // limits are 350 - 7 = 343 and 350 + 7 = 357.
    variable.MV_T1_SETPOINT_2 = 350;
    Report(HEATING, 2, ID_MIXING_VALVE_NEUTRALZONE_GLOBAL, 15);
    EXPECT_EQ(+variable.MIXING_VALVE_NZ_OPEN_2, 343);
    EXPECT_EQ(+variable.MIXING_VALVE_NZ_CLOSE_2, 357);
}

TEST_F(ExtraBoardsTest, CoolingBoardsReportTheirAntiFreezeAndFlowSensorAlarms)
{
    // The test registers this alert itself, so that ALERT_IsActive has something to report for it
    // further down.
    ALERT_RegisterCatalogued(ALERT_Catalogued(aID_COOLING_FAILURE_E31_T32, TXT_ALERT_FAILURE_E31_T32), nullptr);
    AdvanceSeconds(1);
    Report(COOLING, 1, ID_MV_COOLING_FREEZEGUARD_ACTIVE_GLOBAL, 1);
    EXPECT_TRUE(ALERT_IsActive(aID_ANTI_FREEZE_SECONDARY_COOLING));
    EXPECT_FALSE(ALERT_IsActive(aID_ANTI_FREEZE_PRIMARY_COOLING));
    Report(COOLING, 1, ID_MV_COOLING_FREEZEGUARD_ACTIVE_GLOBAL, 0);
    EXPECT_FALSE(ALERT_IsActive(aID_ANTI_FREEZE_SECONDARY_COOLING));

    variable.IOB2741_MAIN_COOLING_CONNECTED = 10;
    variable.SENSORS_E31_T32_ACKNOWLEDGED = 1;
    // A report from the secondary board must not raise this alert. The same report from the
    // primary board does, as long as the sensor is acknowledged.
    Report(COOLING, 1, ID_MV_E31_T2_SENSOR_ALARM_GLOBAL, 1);
    EXPECT_FALSE(ALERT_IsActive(aID_COOLING_FAILURE_E31_T32));
    Report(COOLING, 0, ID_MV_E31_T2_SENSOR_ALARM_GLOBAL, 1);
    EXPECT_TRUE(ALERT_IsActive(aID_COOLING_FAILURE_E31_T32));
    variable.SENSORS_E31_T32_ACKNOWLEDGED = 0;
    // The board still reports the fault. Taking back the acknowledgement is enough to end the
    // alert at the next report.
    Report(COOLING, 0, ID_MV_E31_T2_SENSOR_ALARM_GLOBAL, 1);
    EXPECT_FALSE(ALERT_IsActive(aID_COOLING_FAILURE_E31_T32));
}

// The whole road from the bus: reception stores the value and hands it to the module.
TEST_F(ExtraBoardsTest, T5VoltageFromTheBoardOfCircuitTwoLandsInItsVariable)
{
    // Builds the entry as the receive queue would hold it. The two bytes differ, so joining them
    // in the wrong order would give 0x0201 and not 0x0102. Heating node 1 is circuit 2, whose
    // variable carries E12 in its name.
    CanQueueEntry entry{};
    entry.id = Id(HEATING, 1, REG_T5_VOLTAGE) | CANID_DATA_FRAME;
    entry.length = 2;
    entry.has_data = 1;
    entry.data[0] = 0x01;
    entry.data[1] = 0x02;
    COMMUNICATION_StoreReceivedValue(entry);
    EXPECT_EQ(+variable.MV_E12_T5_10V, 0x0102);
}

// ---- Broadcasts.

TEST_F(ExtraBoardsTest, BroadcastsCarryTheTargetsRoomSensorBitAndTheOwnRoomTemperature)
{
    // Target t uses bit t + 1, and target 7 wraps round to bit 0: target 0 reads 0x02, target 6
    // reads 0x80 and target 7 reads 0x01. The bit is kept in its place and not reduced to 1. In
    // the last two cases every bit but the target's is set, so the result must be 0.
    const struct {
        int target;
        uint8_t mask;
        uint8_t value;
    } cases[] = {{0, 0x02, 0x02}, {6, 0x80, 0x80}, {7, 0x01, 0x01}, {3, 0xEF, 0x00}, {7, 0xFE, 0x00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        variable.SLN317C_CONNECTED_BITMASK = c.mask;
        // A leftover pattern that matches none of the expected values, so the call has to
        // overwrite the whole variable and not just add a bit.
        variable.SLN317C_CONNECTED_GLOBAL = 0x55;
        MV_PrepareBroadcastVariable(c.target, ID_SLN317C_CONNECTED_GLOBAL);
        EXPECT_EQ(variable.SLN317C_CONNECTED_GLOBAL, c.value);
    }

    variable.SENSORS_E11_T5_ATTENUATED_TEMP = 213;
    MV_PrepareBroadcastVariable(2, ID_HW_ROOM_TEMP_GLOBAL);
    EXPECT_EQ(+variable.HW_ROOM_TEMP_GLOBAL, 213);

    // The secondary cooling board gets what the target before it got.
    variable.SENSORS_E11_T5_ATTENUATED_TEMP = 199;
    MV_PrepareBroadcastVariable(8, ID_HW_ROOM_TEMP_GLOBAL);
    MV_PrepareBroadcastVariable(8, ID_SLN317C_CONNECTED_GLOBAL);
    // Target 8 changes neither variable. The temperature is still 213 although the source is now
    // 199, and the sensor bit is still the 0x00 left by the last case of the loop.
    EXPECT_EQ(+variable.HW_ROOM_TEMP_GLOBAL, 213);
    EXPECT_EQ(variable.SLN317C_CONNECTED_GLOBAL, 0x00);
}

}  // namespace
