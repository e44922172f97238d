// The room-sensor unit against a recording controller: its registers as the controller writes
// them, its knob, its answers and pushes, and the LED and buzzer the controller drives.
#include <gtest/gtest.h>

#include "RoomSensorBoard.h"
#include "core/communication/canid.h"
#include "recording_controller.h"

namespace {

class RoomSensorBoardTest : public ::testing::Test {
protected:
    CanBusHub hub;
    RecordingController controller{hub};
    RoomSensorBoard board{hub};

    void Write(uint16_t registerNumber, std::vector<uint8_t> data)
    {
        controller.Write(6, 0, registerNumber, std::move(data));
    }
    // A word the controller sends, as it encodes it.
    void WriteWord(uint16_t registerNumber, uint16_t value)
    {
        std::vector<uint8_t> data(2);
        data.resize(CANID_EncodeValue(2, value, data.data()));
        Write(registerNumber, std::move(data));
    }
    // Ten steps of 100 ms, then the second's step.
    void OneSecond()
    {
        for (int step = 0; step < 10; ++step) {
            board.Step100ms();
        }
        board.Step1s();
    }
};

TEST_F(RoomSensorBoardTest, TheKnobSpansZeroTo1022)
{
    const std::pair<int, uint16_t> cases[] = {{-100, 0}, {-1, 506}, {0, 511}, {1, 516}, {100, 1022}};
    for (const auto& [position, value] : cases) {
        board.Ai2Change(position);
        EXPECT_EQ(board.Registers[RoomSensorBoard::KNOB], value) << position;
    }
    board.Ai1Change(-600);
    EXPECT_EQ(board.Registers[RoomSensorBoard::ROOM_TEMPERATURE], 0xFDA8) << "tenths as they are";
}

TEST_F(RoomSensorBoardTest, StoresWordsHighByteFirstAndOneByteSigned)
{
    struct Case {
        std::vector<uint8_t> data;
        uint16_t stored;
    };
    const Case cases[] = {
        {{0x05}, 0x0005},
        {{0xFF}, 0xFFFF},
        {{0x80}, 0xFF80},
        {{0x12, 0x34}, 0x1234},
        {{0x12, 0x34, 0x99}, 0x1234},
        {{}, 0x1234},  // nothing carried, nothing changed
    };
    for (const Case& c : cases) {
        Write(5, c.data);
        EXPECT_EQ(board.Registers[5], c.stored) << c.data.size();
    }
    Write(8, {1});
    Write(2047, {1, 2});
    EXPECT_TRUE(controller.Take().empty());
}

// A word is answered high byte first, as it is pushed: the controller's start-up request reads the
// room as it is, not as a broken sensor.
TEST_F(RoomSensorBoardTest, AnswersInTheRequestsLengthAsItPushes)
{
    board.Ai1Change(0x1234);
    controller.SendRaw(CANID_Make(6, 0, 0), {0}, true);
    controller.Request(6, 0, 0);
    controller.Request(6, 0, 8);
    controller.Request(6, 0, 2047);
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{6, 0, 0, 2, {0x34}}, {6, 0, 0, 2, {0x12, 0x34}}}));
}

TEST_F(RoomSensorBoardTest, PushesTemperatureAndKnobBigEndianWithoutAVersion)
{
    board.Step100ms();
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{6, 0, 0, 2, {0x00, 203}}, {6, 0, 1, 2, {0x01, 0xFF}}}));
    board.Step100ms();
    EXPECT_TRUE(controller.Take().empty());
    board.Step1s();
    EXPECT_EQ(controller.Take().size(), 2u);
}

// Each unit keeps its own record of what it sent: a second one changes nothing for the first.
TEST_F(RoomSensorBoardTest, TwoUnitsSendOnlyTheirOwnChanges)
{
    RoomSensorBoard other(hub);
    other.BoardAddressChange("1");
    other.Ai1Change(180);
    board.Step100ms();
    other.Step100ms();
    controller.Take();
    board.Step100ms();
    other.Step100ms();
    EXPECT_TRUE(controller.Take().empty());
}

TEST_F(RoomSensorBoardTest, TheLedShowsItsMode)
{
    struct Case {
        uint8_t mode;
        uint32_t colour;
    };
    const Case cases[] = {
        {1, BOARD_COLOUR_GREEN}, {3, BOARD_COLOUR_GREEN}, {2, BOARD_COLOUR_RED},
        {4, BOARD_COLOUR_RED},   {0, BOARD_COLOUR_GREY},  {5, BOARD_COLOUR_GREY},
    };
    for (const Case& c : cases) {
        Write(RoomSensorBoard::LED_MODE, {c.mode});
        board.Step100ms();
        EXPECT_EQ(board.Do1_LED, c.colour) << int(c.mode);
    }
}

TEST_F(RoomSensorBoardTest, TheBuzzerBlinksItsOnAndOffTimes)
{
    WriteWord(RoomSensorBoard::BUZZER_ON_TIME, 2);
    WriteWord(RoomSensorBoard::BUZZER_OFF_TIME, 3);
    Write(RoomSensorBoard::BUZZER_MODE, {2});
    std::string seconds;
    for (int second = 0; second < 13; ++second) {
        OneSecond();
        seconds += board.Do2_LED == BOARD_COLOUR_RED ? 'R' : '-';
    }
    EXPECT_EQ(seconds, "---RR---RR---") << "first the newest time, the off time";

    Write(RoomSensorBoard::BUZZER_MODE, {3});
    OneSecond();
    EXPECT_EQ(board.Do2_LED, BOARD_COLOUR_GREY) << "with the LED only";
    EXPECT_EQ(board.BlinkCountdown, 0);
    Write(RoomSensorBoard::LED_MODE, {4});
    OneSecond();
    EXPECT_EQ(board.Do2_LED, BOARD_COLOUR_RED);
    Write(RoomSensorBoard::BUZZER_MODE, {1});
    OneSecond();
    OneSecond();
    EXPECT_EQ(board.Do2_LED, BOARD_COLOUR_RED);
    Write(RoomSensorBoard::BUZZER_MODE, {0});
    board.Step100ms();
    EXPECT_EQ(board.Do2_LED, BOARD_COLOUR_GREY);
}

}  // namespace
