// The compressor I/O board against a recording controller: its inputs, answers and pushes.
#include <gtest/gtest.h>

#include "CompressorBoard.h"
#include "core/ntc.h"
#include "recording_controller.h"

namespace {

// Steps a board by hand on a hub it shares with a controller that records its frames, and checks
// registers and frames afterwards. Changes go out when Step100ms is called, the full status when
// Step1s is. Take hands over the frames gathered since the last Take, so a test empties it before
// the part it wants to see. The hub is declared first because the other two are built on it and
// must be destroyed before it.
class CompressorBoardTest : public ::testing::Test {
protected:
    CanBusHub hub;
    RecordingController controller{hub};
    CompressorBoard board{hub};
};

TEST_F(CompressorBoardTest, StartsWithItsSlidersCountsAndFourInputsOn)
{
    for (uint16_t input = 0; input < CompressorBoard::TEMPERATURE_INPUTS; ++input) {
        EXPECT_EQ(board.Registers[input], NTC_TemperatureToAdc(CompressorBoard::SLIDER_DEFAULTS[input])) << input;
    }
    const uint16_t digital[] = {1, 0, 1, 1, 1};  // registers 8..12: Di5 (register 9) is clear
    for (uint16_t input = 0; input < 5; ++input) {
        EXPECT_EQ(board.Registers[8 + input], digital[input]) << 8 + input;
    }
    board.TrackBarChange(0, -521);
    EXPECT_EQ(board.Registers[0], 1023) << "the sensor table's lowest temperature";
    board.TrackBarChange(0, 1600);
    EXPECT_EQ(board.Registers[0], 14);
}

TEST_F(CompressorBoardTest, PushesChangesAtOnceAndEverythingEverySecond)
{
    board.Step100ms();
    std::vector<BoardFrame> expected;
    for (unsigned input = 0; input < 8; ++input) {
        expected.push_back({4, 0, input, 2, Word(board.Registers[input])});
    }
    // Register 9 is off at the start and so is missing from the first push.
    for (unsigned input : {8u, 10u, 11u, 12u}) {
        expected.push_back({4, 0, input, 1, {0x01}});
    }
    EXPECT_EQ(controller.Take(), expected);

    board.CheckBoxClick(9, true);
    board.Step100ms();
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{4, 0, 9, 1, {0x01}}}));
    board.Step100ms();
    EXPECT_TRUE(controller.Take().empty());

    board.Step1s();
    const std::vector<BoardFrame> status = controller.Take();
    // One frame for 2047 and thirteen for registers 0..12.
    ASSERT_EQ(status.size(), 14u);
    EXPECT_EQ(status[0], (BoardFrame{4, 0, 2047, 1, {0x00, 0x7D}}));
    EXPECT_EQ(status[13], (BoardFrame{4, 0, 12, 1, {0x01}}));
}

TEST_F(CompressorBoardTest, AnswersTwoRegistersInOneByteAndNoVersion)
{
    controller.Write(4, 0, CompressorBoard::COMPRESSOR_SIGNAL, {120});
    controller.Write(4, 0, 57, {0x01, 0x02});
    // Seven requests bring five answers: 58 and 2047 get none. Register 10 is answered in two
    // bytes though it is pushed in one.
    for (unsigned registerNumber : {8u, 9u, 10u, 46u, 57u, 58u, 2047u}) {
        controller.Request(4, 0, registerNumber);
    }
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{4, 0, 8, 0, {0x01}},
                                                          {4, 0, 9, 0, {0x00}},
                                                          {4, 0, 10, 0, {0x00, 0x01}},
                                                          {4, 0, 46, 0, {0x00, 120}},
                                                          {4, 0, 57, 0, {0x01, 0x02}}}));
}

TEST_F(CompressorBoardTest, NotConnectedItTakesNothingAndStandsStill)
{
    board.Step100ms();
    controller.Take();
    board.EnabledClick(false);
    controller.Write(4, 0, 19, {1});
    // The slider still works while the board is not connected; its change waits and is the one
    // frame sent after reconnecting.
    board.TrackBarChange(3, 0);
    board.Step100ms();
    board.Step1s();
    EXPECT_TRUE(controller.Take().empty());
    EXPECT_EQ(board.Registers[19], 0);
    board.EnabledClick(true);
    board.Step100ms();
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{4, 0, 3, 2, Word(NTC_TemperatureToAdc(0))}}));
}

}  // namespace
