// The power guard against a recording controller and the heater boards it feeds: the currents
// it shows, its pushes under two board types, and its announcement.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HeaterBoard.h"
#include "PowerGuardBoard.h"
#include "recording_controller.h"

namespace {

// Feeds raw sensor counts to a power guard board and checks what it stores, what it shows and what
// it sends. Ai2Change puts a count into a sensor register, ShownCurrent turns that count and its
// correction into amperes, and Step1s sends the counts themselves. Boards built on the fixture's
// hub hear each other's frames, which is how a heater board gets the counts. Take empties the
// controller's record, so each expectation covers the frames since the last Take.
std::string OneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

class PowerGuardBoardTest : public ::testing::Test {
protected:
    // Declared first because the controller and the board take a reference to it when they are
    // built, and members are built in this order.
    CanBusHub hub;
    RecordingController controller{hub};
    PowerGuardBoard board{hub};
};

TEST_F(PowerGuardBoardTest, ShowsEachPhaseCurrentToOneDecimal)
{
    struct Case {
        uint16_t count;
        uint16_t correction;  // tenths of an ampere
        const char* shown;
    };
    const Case cases[] = {
        {0, 0, "0.0"},     {8, 0, "0.0"},       // below 0.04 V
        {20, 0, "1.9"},    {100, 0, "6.9"},     // 1.91829 A, 6.90751 A
        {552, 0, "29.9"},  {553, 0, "29.4"},    // either side of the knee at 2.7 V
        {1023, 0, "56.3"}, {1023, 12, "57.5"},  // 56.3445 A; the correction adds
        {20, 65535, "6555.4"},                  // the correction is unsigned
    };
    for (const Case& c : cases) {
        // Sensor and correction share the same offset. A correction of 12 adds 1.2 A, so 56.3445 A
        // is shown as 57.5.
        board.Registers[PowerGuardBoard::FIRST_CORRECTION + 1] = c.correction;
        board.Ai2Change(PowerGuardBoard::FIRST_SENSOR + 1, c.count);
        EXPECT_EQ(board.Registers[PowerGuardBoard::FIRST_SENSOR + 1], c.count);
        EXPECT_EQ(OneDecimal(board.ShownCurrent(PowerGuardBoard::FIRST_SENSOR + 1)), c.shown) << c.count;
    }
    board.Ai2Change(13, 100);
    EXPECT_EQ(board.Registers[13], 0) << "only the three sensors";
}

TEST_F(PowerGuardBoardTest, EverySecondItsVersionAndTheCountsAsTheFirstHeaterBoards)
{
    board.Ai2Change(14, 20);
    board.Ai2Change(15, 300);
    board.Ai2Change(16, 1023);
    board.Step100ms();
    EXPECT_TRUE(controller.Take().empty()) << "nothing between the seconds";
    board.Step1s();
    // Counts travel raw, high byte first: 300 is 0x01 0x2C, and 1023 is 0x03 0xFF.
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{5, 0, 2047, 1, {0x00, 0xCD}},
                                                          {24, 0, 14, 2, {0x00, 20}},
                                                          {24, 0, 15, 2, {0x01, 0x2C}},
                                                          {24, 0, 16, 2, {0x03, 0xFF}}}));
    board.Step1s();
    EXPECT_EQ(controller.Take().size(), 4u) << "changed or not";
}

TEST_F(PowerGuardBoardTest, OnlyTheFirstHeaterBoardTakesTheCounts)
{
    HeaterBoard first(hub);
    HeaterBoard second(hub);
    // Moved off address 0, where the pushes go, before anything is sent.
    second.BoardAddressChange("1");
    board.Ai2Change(14, 800);
    board.Step1s();
    EXPECT_EQ(first.Registers[HeaterBoard::FIRST_SENSOR], 800);
    EXPECT_EQ(second.Registers[HeaterBoard::FIRST_SENSOR], 0);
    first.Registers[HeaterBoard::GUARD_ACTIVE] = 1;
    first.PowerStep();
    // In tenths of an ampere: count 800 lies between 553 (29.4 A) and 1023 (56.3 A), at about 43.5
    // A.
    EXPECT_EQ(first.Registers[HeaterBoard::FIRST_PHASE_CURRENT], 435);
}

TEST_F(PowerGuardBoardTest, StoresWritesAnswersRegistersButNotItsVersion)
{
    controller.Write(5, 0, 0, {1});
    controller.Write(5, 0, 40, {1});
    controller.Request(5, 0, 0);
    controller.Request(5, 0, 40);
    controller.Request(5, 0, 2047);
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{5, 0, 0, 0, {0x00, 0x01}}}));
}

TEST_F(PowerGuardBoardTest, ConnectingClearsTheCountsAndAnnouncesAtAddressOne)
{
    board.Ai2Change(14, 20);
    board.EnabledClick(false);
    EXPECT_EQ(board.Registers[14], 0);
    board.Ai2Change(14, 20);
    board.Step1s();
    EXPECT_TRUE(controller.Take().empty());
    board.EnabledClick(true);
    EXPECT_EQ(board.Registers[14], 0);
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{5, 1, 2046, 0, {}}}));
}

}  // namespace
