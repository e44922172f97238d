// The soft-control heater board against a recording controller: the elements it runs for a
// requested power with and without the power guard, its register writes and its status.
#include <gtest/gtest.h>

#include <array>

#include "HeaterBoard.h"
#include "recording_controller.h"

namespace {

using Outputs = std::array<uint16_t, 6>;  // relays 1-3, triacs 1-3

// Drives a board through the bus as a controller would and reads the result from its registers. A
// test writes a request or a sensor count, calls PowerStep to have the outputs worked out, and
// calls Step1s to let the holds run down; Step100ms sends changed inputs. Time passes only through
// these calls, so their order is what a test is about. The outputs are registers 0..5, relays
// before triacs, and power is in tenths of a percent of all six elements: 500 is one full group.
class HeaterBoardTest : public ::testing::Test {
protected:
    CanBusHub hub;
    RecordingController controller{hub};
    HeaterBoard board{hub};

    // Follows the board's address, so it still reaches the board after BoardAddressChange.
    void Request(uint16_t power) { controller.Write(24, board.Address, HeaterBoard::REQUESTED_POWER, Word(power)); }
    Outputs OutputsNow() const
    {
        Outputs outputs;
        std::copy_n(board.Registers.begin(), outputs.size(), outputs.begin());
        return outputs;
    }
    uint16_t Register(uint16_t number) const { return board.Registers[number]; }
    // Seconds pass: the holds run down.
    void Seconds(int count)
    {
        for (int second = 0; second < count; ++second) {
            board.Step1s();
        }
    }
    void GuardWithPhaseOneCount(uint16_t count)
    {
        controller.Write(24, 0, HeaterBoard::GUARD_ACTIVE, {1});
        controller.Write(24, 0, HeaterBoard::FIRST_SENSOR, Word(count));
    }
};

TEST_F(HeaterBoardTest, WithoutTheGuardTheGroupsFollowTheRequestedPower)
{
    struct Case {
        uint16_t requested;
        Outputs outputs;
        uint16_t groupLevel, groupRatio, delivered;
    };
    // The request is cut to whole percents: 700 gives 70, of which the relays take 50 and the
    // triacs 20. Below 50 the triacs carry the load alone. The ratios fit (50 - share) * 100 /
    // share for the triacs' share: 30 * 100 / 20 = 150 and 20 * 100 / 30 = 66; with no share it is
    // 100.
    const Case cases[] = {
        {700, {1, 1, 1, 1, 1, 1}, 100, 150, 700},
        {300, {0, 0, 0, 1, 1, 1}, 100, 66, 300},
        {1200, {1, 1, 1, 1, 1, 1}, 100, 0, 1000},  // 20 left over, not delivered
        {500, {1, 1, 1, 0, 0, 0}, 0, 100, 500},
        {2570, {0, 0, 0, 1, 1, 1}, 100, 4900, 2570},  // the tenths wrap at 256: 1 to give
        {9, {0, 0, 0, 0, 0, 0}, 0, 100, 0},
    };
    // One board goes through all cases with no seconds between them: without the guard, a running
    // hold must not delay a change.
    for (const Case& c : cases) {
        Request(c.requested);
        board.PowerStep();
        EXPECT_EQ(OutputsNow(), c.outputs) << c.requested;
        EXPECT_EQ(Register(HeaterBoard::GROUP_LEVEL), c.groupLevel) << c.requested;
        EXPECT_EQ(Register(HeaterBoard::GROUP_RATIO), c.groupRatio) << c.requested;
        EXPECT_EQ(Register(HeaterBoard::DELIVERED_POWER), c.delivered) << c.requested;
    }
}

TEST_F(HeaterBoardTest, SwitchingOnStartsTheStepHoldAndPowerLeftOverIsLimitedOnceItRunsOut)
{
    Request(1200);
    board.PowerStep();
    EXPECT_EQ(board.StepHold, 5);
    EXPECT_EQ(Register(HeaterBoard::POWER_LIMITED), 0);
    // While the hold runs, the 20 percent left over is not yet reported as limited; five seconds
    // end it.
    Seconds(5);
    board.PowerStep();
    EXPECT_EQ(board.StepHold, 0) << "nothing was off, so no new hold";
    EXPECT_EQ(Register(HeaterBoard::POWER_LIMITED), 1);
}

TEST_F(HeaterBoardTest, DroppingTheRequestToZeroClearsTheOutputsAtOnce)
{
    Request(500);
    board.PowerStep();
    Request(0);
    // Checked before a power step: the write itself clears the outputs.
    EXPECT_EQ(OutputsNow(), (Outputs{}));
    board.PowerStep();
    EXPECT_EQ(OutputsNow(), (Outputs{}));
    EXPECT_EQ(Register(HeaterBoard::POWER_REQUESTED), 1) << "only a non-zero request sets it, and it was";
}

TEST_F(HeaterBoardTest, OutputsAreWrittenDirectlyOnlyWhileNoPowerIsRequested)
{
    Request(300);
    controller.Write(24, 0, 0, {1});
    EXPECT_EQ(Register(0), 0);
    EXPECT_EQ(Register(HeaterBoard::POWER_REQUESTED), 1);

    Request(0);
    controller.Write(24, 0, HeaterBoard::RELAY_GROUP_WRITE, {1});
    controller.Write(24, 0, 4, Word(7));
    EXPECT_EQ(OutputsNow(), (Outputs{1, 1, 1, 0, 7, 0}));
    // A request of zero leaves this flag at 1; a direct write that is accepted clears it.
    EXPECT_EQ(Register(HeaterBoard::POWER_REQUESTED), 0);
    controller.Write(24, 0, HeaterBoard::TRIAC_GROUP_WRITE, {1, 0, 0});
    EXPECT_EQ(OutputsNow(), (Outputs{1, 1, 1, 0, 7, 0})) << "three bytes are no value";
    EXPECT_EQ(Register(32), 0) << "the group writes are not stored";

    Request(200);
    EXPECT_EQ(Register(HeaterBoard::POWER_REQUESTED), 1);
    controller.Write(24, 0, HeaterBoard::MAIN_FUSE, {1, 20, 3});
    EXPECT_EQ(Register(HeaterBoard::MAIN_FUSE), 0x0114) << "other registers take the first two bytes";
}

// Fuse 16 A, no margin, elements of 6.5 A.
TEST_F(HeaterBoardTest, TheGuardMeasuresEachPhaseAndHoldsOneThatReachesTheFuse)
{
    struct Case {
        uint16_t count;
        uint16_t correction;  // its low byte signed, in tenths of an ampere
        uint16_t tenths;      // register 41
        bool held;
    };
    // A phase is held when its current reaches 160 tenths. 100 counts give 6.9 A, and one more
    // element of 6.5 A makes 13.4 A, which still fits. The correction 0x0180 counts by its low
    // byte alone, 0x80 = -128: 562 - 128 = 434.
    const Case cases[] = {
        {0, 0, 0, false},     {100, 0, 69, false},  {600, 0, 323, true},
        {800, 0, 435, true},  {1023, 0, 562, true}, {1023, 0x0180, 434, true},
    };
    for (const Case& c : cases) {
        // A new board for each case, so that no hold or block carries over from the one before.
        HeaterBoard fresh(hub);
        fresh.Registers[HeaterBoard::GUARD_ACTIVE] = 1;
        fresh.Registers[HeaterBoard::FIRST_SENSOR] = c.count;
        fresh.Registers[HeaterBoard::FIRST_CORRECTION] = c.correction;
        fresh.Registers[HeaterBoard::REQUESTED_POWER] = 1000;
        fresh.PowerStep();
        EXPECT_EQ(fresh.Registers[HeaterBoard::FIRST_PHASE_CURRENT], c.tenths) << c.count;
        EXPECT_EQ(fresh.PhaseHold[0], c.held ? 5 : 0) << c.count;
        EXPECT_EQ(fresh.Registers[HeaterBoard::FIRST_PHASE_HELD], c.held ? 1 : 0) << c.count;
        // ElementBlock has the triacs first and the relays from 3, the reverse of the output
        // registers.
        EXPECT_EQ(fresh.ElementBlock[0], c.held ? 3 : 0) << "triac 1 does not fit: " << c.count;
        EXPECT_EQ(fresh.ElementBlock[3], c.held ? 3 : 0) << "relay 1 does not fit: " << c.count;
        // Without relay 1 the relay group cannot run; relays 2 and 3 come on one at a time.
        EXPECT_EQ(fresh.Registers[0], c.held ? 0 : 1) << c.count;
    }
}

TEST_F(HeaterBoardTest, UnderTheGuardElementsComeOnOneStepHoldApart)
{
    GuardWithPhaseOneCount(0);
    Request(1000);
    // The relay group takes the first 500; the triacs wait until the five seconds of the step hold
    // are over, so four are not enough.
    board.PowerStep();
    EXPECT_EQ(OutputsNow(), (Outputs{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(Register(HeaterBoard::DEMAND_LEFT), 1);
    EXPECT_EQ(Register(HeaterBoard::DELIVERED_POWER), 500);
    EXPECT_EQ(Register(HeaterBoard::POWER_LIMITED), 0) << "a step hold runs";
    Seconds(4);
    board.PowerStep();
    EXPECT_EQ(OutputsNow(), (Outputs{1, 1, 1, 0, 0, 0}));
    Seconds(1);
    board.PowerStep();
    EXPECT_EQ(OutputsNow(), (Outputs{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Register(HeaterBoard::DEMAND_LEFT), 0);
    EXPECT_EQ(Register(HeaterBoard::DELIVERED_POWER), 1000);
}

TEST_F(HeaterBoardTest, AHeldPhaseShedsItsElementsAndTheyReturnAfterTheHolds)
{
    GuardWithPhaseOneCount(0);
    Request(1000);
    board.PowerStep();
    // Lets the step hold of the relays run out so that the triacs can join.
    Seconds(5);
    board.PowerStep();
    ASSERT_EQ(OutputsNow(), (Outputs{1, 1, 1, 1, 1, 1}));

    // 800 counts are 43.5 A, well over the fuse: phase one loses its relay and its triac in the
    // same step, without waiting for a hold.
    controller.Write(24, 0, HeaterBoard::FIRST_SENSOR, Word(800));
    board.PowerStep();
    EXPECT_EQ(OutputsNow(), (Outputs{0, 1, 1, 0, 1, 1}));
    EXPECT_EQ(Register(HeaterBoard::FIRST_PHASE_HELD), 1);
    EXPECT_EQ(Register(HeaterBoard::FIRST_PHASE_HELD + 1), 0);
    EXPECT_EQ(Register(HeaterBoard::FIRST_TRIAC_LEVEL), 0);
    EXPECT_EQ(Register(HeaterBoard::FIRST_TRIAC_LEVEL + 1), 100);
    EXPECT_EQ(Register(HeaterBoard::DELIVERED_POWER), 670) << "17 + 17 + 16 + 17 of 100";

    // Back to 6.9 A, but the phase stays held until its five seconds have run. Relay 1 returns
    // first and starts a new step hold, so triac 1 needs five seconds more.
    controller.Write(24, 0, HeaterBoard::FIRST_SENSOR, Word(100));
    Seconds(4);
    board.PowerStep();
    EXPECT_EQ(OutputsNow(), (Outputs{0, 1, 1, 0, 1, 1})) << "the phase hold (5 s) still runs";
    Seconds(1);
    board.PowerStep();
    EXPECT_EQ(OutputsNow(), (Outputs{1, 1, 1, 0, 1, 1})) << "relay 1 with its group; triac 1 after the step hold";
    Seconds(5);
    board.PowerStep();
    EXPECT_EQ(OutputsNow(), (Outputs{1, 1, 1, 1, 1, 1}));
}

TEST_F(HeaterBoardTest, HoldsSetToZeroBecomeTwoSecondsUnderTheGuard)
{
    controller.Write(24, 0, HeaterBoard::STEP_HOLD, {0});
    controller.Write(24, 0, HeaterBoard::PHASE_HOLD, {0});
    // With the guard off the zeros stay as written; the first step under the guard replaces them.
    board.PowerStep();
    EXPECT_EQ(Register(HeaterBoard::STEP_HOLD), 0);
    GuardWithPhaseOneCount(0);
    board.PowerStep();
    EXPECT_EQ(Register(HeaterBoard::STEP_HOLD), 2);
    EXPECT_EQ(Register(HeaterBoard::PHASE_HOLD), 2);
}

TEST_F(HeaterBoardTest, AnswersWithTheLastPhaseCurrentsAndItsVersion)
{
    controller.Request(24, 0, HeaterBoard::FIRST_PHASE_CURRENT);
    GuardWithPhaseOneCount(100);
    board.PowerStep();
    controller.Write(24, 0, HeaterBoard::GUARD_ACTIVE, {0});
    // With the guard off this count is not measured, so register 41 still answers 69 from the step
    // before. Register 48 gets no answer.
    controller.Write(24, 0, HeaterBoard::FIRST_SENSOR, Word(800));
    board.PowerStep();
    controller.Request(24, 0, HeaterBoard::FIRST_PHASE_CURRENT);
    controller.Request(24, 0, 2047);
    controller.Request(24, 0, 48);
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{24, 0, 41, 0, {0, 0}},
                                                          {24, 0, 41, 0, {0, 69}},
                                                          {24, 0, 2047, 1, {0x00, 0x82}}}));
}

// Each board repeats its own three status items in turn, however many boards there are.
TEST_F(HeaterBoardTest, EveryBoardRepeatsEachOfItsStatusItems)
{
    board.Step100ms();
    HeaterBoard second(hub);
    HeaterBoard third(hub);
    // New boards start at address 0, so each needs its own before it sends.
    second.BoardAddressChange("1");
    third.BoardAddressChange("2");
    second.Step100ms();
    third.Step100ms();
    controller.Take();
    for (int tick = 0; tick < 3; ++tick) {
        // Each board sends one item a tick, so the frames come item by item. Were the position in
        // the list shared by the three boards, each would send the same item at every tick.
        board.Step1s();
        second.Step1s();
        third.Step1s();
    }
    std::vector<BoardFrame> expected;
    for (unsigned item = 0; item < 3; ++item) {
        for (unsigned node = 0; node < 3; ++node) {
            const BoardFrame frames[] = {{24, node, 2047, 1, {0x00, 0x82}}, {24, node, 6, 1, {1}}, {24, node, 31, 1, {0, 0}}};
            expected.push_back(frames[item]);
        }
    }
    EXPECT_EQ(controller.Take(), expected);
}

TEST_F(HeaterBoardTest, TheEarthLeakageInputGoesOutAtTheNextStep)
{
    board.Step100ms();
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{24, 0, 6, 1, {1}}}));
    board.EarthLeakageInput = false;
    EXPECT_EQ(Register(HeaterBoard::EARTH_LEAKAGE), 1) << "sampled at the step";
    board.Step100ms();
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{24, 0, 6, 1, {0}}}));
    board.Step100ms();
    EXPECT_TRUE(controller.Take().empty());
}

TEST_F(HeaterBoardTest, ConnectingAnnouncesTheBoardAsItIsAndClearsNothing)
{
    board.BoardAddressChange("3");
    Request(700);
    board.Step100ms();
    board.EnabledClick(false);
    controller.Take();
    board.Step1s();
    // The request of 700 was stored while connected, so this step can still switch all six
    // elements on.
    board.PowerStep();
    EXPECT_TRUE(controller.Take().empty());
    EXPECT_EQ(board.StepHold, 5) << "the holds stand still while not connected";
    EXPECT_EQ(OutputsNow(), (Outputs{1, 1, 1, 1, 1, 1})) << "the power step goes on";

    board.EnabledClick(true);
    // Connecting sends this frame itself, without a step, and it carries no data.
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{24, 3, 2046, 0, {}}}));
    EXPECT_EQ(OutputsNow(), (Outputs{1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(board.ComboBox1Change(0));
    EXPECT_FALSE(board.ComboBox1Change(1));
}

}  // namespace
