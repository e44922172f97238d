// The additional-heat board against a recording controller: what it answers, what it pushes,
// and two such boards at one address, which never answer each other.
#include <gtest/gtest.h>

#include "AdditionalHeatBoard.h"
#include "recording_controller.h"

namespace {

class AdditionalHeatBoardTest : public ::testing::Test {
protected:
    CanBusHub hub;
    RecordingController controller{hub};
    AdditionalHeatBoard board{hub};

    // Lets the first 100 ms step send what differs from nothing sent yet.
    void SendTheFirstChanges()
    {
        board.Step100ms();
        controller.Take();
    }
};

// The version answers a version frame written to the board, of any length, and not a request.
TEST_F(AdditionalHeatBoardTest, AnswersRequestsForItsRegistersAndAVersionFrameWithItsVersion)
{
    controller.Write(3, 0, 39, {0x12, 0x34});
    EXPECT_TRUE(controller.Take().empty()) << "a write draws nothing";
    controller.Write(3, 0, 2047, {0x00, 0x01});
    controller.Write(3, 0, 2047, {});
    EXPECT_EQ(controller.Take(),
              (std::vector<BoardFrame>{{3, 0, 2047, 1, {0x00, 0xD9}}, {3, 0, 2047, 1, {0x00, 0xD9}}}));
    controller.Request(3, 0, 39);
    controller.Request(3, 0, 40);
    controller.Request(3, 0, 2047);
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{3, 0, 39, 0, {0x12, 0x34}}}));
}

TEST_F(AdditionalHeatBoardTest, EverySecondTheVersionTheInputAndTheSignal)
{
    board.Step1s();
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{3, 0, 2047, 1, {0x00, 0xD9}},
                                                          {3, 0, 6, 1, {0x01}},
                                                          {3, 0, 31, 2, {0x00, 0x00}}}));
    board.Step100ms();
    EXPECT_TRUE(controller.Take().empty());
}

TEST_F(AdditionalHeatBoardTest, TheInputAndTheSignalGoOutAtTheNextStepWhenTheyChange)
{
    SendTheFirstChanges();
    board.CheckBoxClick(AdditionalHeatBoard::OVERHEATING_INPUT, false);
    controller.Write(3, 0, AdditionalHeatBoard::OUTPUT_SIGNAL, {0x01, 0x23});
    board.Step100ms();
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{3, 0, 6, 1, {0x00}}, {3, 0, 31, 2, {0x01, 0x23}}}));
    board.Step100ms();
    EXPECT_TRUE(controller.Take().empty());
}

TEST_F(AdditionalHeatBoardTest, NotConnectedItTakesNothingAndStandsStill)
{
    SendTheFirstChanges();
    controller.Write(3, 0, 5, {1});
    board.EnabledClick(false);
    EXPECT_TRUE(controller.Take().empty()) << "no announcement";
    const uint32_t lamp = board.Recieve_LED;
    controller.Write(3, 0, 0, {1});
    controller.Request(3, 0, 5);
    board.CheckBoxClick(AdditionalHeatBoard::OVERHEATING_INPUT, false);
    board.Step100ms();
    board.Step1s();
    EXPECT_TRUE(controller.Take().empty());
    EXPECT_EQ(board.Registers[0], 0);
    EXPECT_EQ(board.Registers[5], 1) << "no register is cleared";
    EXPECT_EQ(board.Recieve_LED, lamp) << "the lamps stand still";

    board.EnabledClick(true);
    board.Step100ms();
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{3, 0, 6, 1, {0x00}}}));
}

// Each board's status reaches the other as a data frame on its own registers, and a board takes
// nothing from a board: the version frame of one is no question to the other, so no board
// answers another, nothing recurses, and the controller's version frame draws one answer from
// each.
TEST_F(AdditionalHeatBoardTest, TwoBoardsAtOneAddressNeverAnswerEachOther)
{
    AdditionalHeatBoard twin(hub);
    twin.CheckBoxClick(AdditionalHeatBoard::OVERHEATING_INPUT, false);
    board.Step1s();
    twin.Step1s();
    EXPECT_EQ(controller.Take().size(), 6u);
    EXPECT_EQ(board.Registers[AdditionalHeatBoard::OVERHEATING_INPUT], 1) << "the twin's input is no write";
    EXPECT_EQ(board.Recieve_LED, BOARD_COLOUR_GREY);

    controller.Write(3, 0, 2047, {});
    EXPECT_EQ(controller.Take(),
              (std::vector<BoardFrame>{{3, 0, 2047, 1, {0x00, 0xD9}}, {3, 0, 2047, 1, {0x00, 0xD9}}}));
}

}  // namespace
