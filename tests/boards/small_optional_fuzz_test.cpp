// The small optional board with random values in every register, its regulator's record and
// random frames from the bus: every step, function and answer stays within the board's tables
// and arithmetic (the sanitizers of the test build watch it).
#include <gtest/gtest.h>

#include <random>

#include "IOB_Circuits.h"
#include "SmallOptionalBoard.h"
#include "recording_controller.h"

using namespace IOB2741;

namespace {

// Puts a small optional board into pseudo-random states and runs its code on them, comparing no
// results. Each round chooses a variant and an address, scrambles the registers and the
// regulator's record, sends frames, and then runs the steps, functions and controls. The board and
// the random engine live through all rounds, so a round also depends on those before it. The seed
// is fixed, so repeated runs with the same library draw the same values.
class Randomiser {
public:
    explicit Randomiser(uint32_t seed) : engine(seed) {}

    int16_t Word() { return static_cast<int16_t>(Between(-32768, 32767)); }
    // Both ends can be drawn, and low must not exceed high.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
    // Large values of either sign, but always finite: NaN and infinity are not covered.
    float Real() { return std::uniform_real_distribution<float>(-1e6f, 1e6f)(engine); }

    // The array's length comes from its type, so the whole table is filled.
    template <size_t N, class T>
    void Fill(T (&values)[N], int low, int high)
    {
        for (T& value : values) {
            // The cast does not clamp, so the caller must choose bounds that T can hold.
            value = static_cast<T>(Between(low, high));
        }
    }

private:
    std::mt19937 engine;
};

void Scramble(SmallOptionalBoard& board, Randomiser& random)
{
    random.Fill(board.IOB_HWVAR, -32768, 32767);
    random.Fill(board.IOB_SYSVAR, -32768, 32767);
    IOB_Regulator& r = board.Regulator;
    // The timers' ranges start below zero, so that ones already run out are covered too.
    random.Fill(r.MinuteTimer, -5, 3000);
    random.Fill(r.SecondTimer, -5, 3000);
    random.Fill(r.TenthTimer, -5, 300);
    r.ValvePosition = random.Real();
    r.PidOutput = random.Real();
    // Values in braces are drawn from left to right, which keeps the sequence repeatable.
    r.PidState = {random.Real(), random.Real()};
    r.Synchronised = static_cast<uint8_t>(random.Between(0, 1));
    r.SavedDemand = random.Word();
    r.ValveState = static_cast<IOB_ValveState>(random.Between(0, 4));
    r.StepLatch = static_cast<uint8_t>(random.Between(0, 1));
    r.ResyncLatch = static_cast<uint8_t>(random.Between(0, 1));
    r.LastFlow = random.Word();
    r.FirstPulse = static_cast<uint8_t>(random.Between(0, 1));
    r.FreezeActive = static_cast<uint8_t>(random.Between(0, 1));
    r.SystemTypeSeen = static_cast<uint8_t>(random.Between(0, 255));
    r.KnobFilter = static_cast<uint16_t>(random.Between(0, 799));  // it filters counts below 800 only
    r.RoomSource = static_cast<uint8_t>(random.Between(0, 255));
    r.RoomSetpoint = random.Word();
    r.StepInterval = random.Real();
    r.StepCountdown = static_cast<uint32_t>(random.Between(0, 1 << 30));
    // The regulator runs while the controller is on and the board is not in test mode.
    board.IOB_SYSVAR[SYSTEM_ON] = 1;
    board.IOB_SYSVAR[TEST_MODE] = 0;
    board.CurveEndCache = random.Word();
}

void SendRandomFrames(SmallOptionalBoard& board, RecordingController& controller, Randomiser& random)
{
    for (int frame = 0; frame < 20; ++frame) {
        const auto registerNumber = static_cast<unsigned>(random.Between(0, 2047));
        // One value in four makes a request, so about 5 of the 20 frames are requests and the rest
        // are writes.
        if (random.Between(0, 3) == 0) {
            controller.Request(board.BoardTypeCode, board.Address, registerNumber);
            continue;
        }
        // Lengths run from an empty frame to the 8 bytes that a classic CAN frame can carry.
        std::vector<uint8_t> data(static_cast<size_t>(random.Between(0, 8)));
        for (uint8_t& byte : data) {
            byte = static_cast<uint8_t>(random.Between(0, 255));
        }
        controller.Write(board.BoardTypeCode, board.Address, registerNumber, data);
    }
}

TEST(SmallOptionalFuzzTest, RandomRegistersAndFramesKeepTheBoardWithinItsBounds)
{
    CanBusHub hub;
    RecordingController controller{hub};
    SmallOptionalBoard board{hub};
    Randomiser random(2741);
    for (int round = 0; round < 1500; ++round) {
        board.ComboBox1Change(random.Between(0, SmallOptionalBoard::VARIANT_COUNT - 1));
        board.Address = static_cast<uint8_t>(random.Between(0, 7));
        // Comes after the variant, which sets inputs and clears outputs and would undo part of the
        // scrambling.
        Scramble(board, random);
        SendRandomFrames(board, controller, random);
        board.Step100ms();
        for (uint8_t function = 0; function <= 11; ++function) {
            IOB_ExecuteFunction(board, function);
        }
        // Called directly, so that both controls run in every round, whichever variant was drawn.
        IOB_ShuntControl(board.Regulator);
        IOB_CoolingControl(board.Regulator, board.Address);
        board.Step1s();
        // Drops the round's recorded frames so that they do not pile up over 1500 rounds.
        controller.Take();
    }
    SUCCEED();
}

}  // namespace
