// Base boards on a loose connection: the third drop-out within an hour holds a board as lost for
// the units though it is heard, until it has been heard for an hour and its alert has been seen.
#include <algorithm>
#include <array>
#include <optional>

#include "communication_fixture.h"
#include "control/sensors_breaks.h"
#include "core/communication/communication_dropouts.h"
#include "core/communication/communication_presence.h"

namespace {

constexpr int kHour = 3600;
constexpr int kListOfTheBaseBoard = 5;  // the first liquid/water base board's list

class DropOuts : public CommunicationFixture {
protected:
    void SetUp() override
    {
        CommunicationFixture::SetUp();
        variable.HW_SYSTEM_ON = 1;
        Heard(1);
    }

    static void Restart(uint8_t configuration)
    {
        COMMUNICATION_Exit();
        variable.CONFIGURATION = configuration;
        COMMUNICATION_Init();
        Heard(1);
    }

    // Seconds of the controller with the first base board heard, or silent.
    static void Seconds(int seconds, bool heard)
    {
        for (int second = 0; second < seconds; ++second) {
            if (heard) {
                Receive(CANID_Make(BOARD_IOB37702_LW, 0, 0), {0});
                COMMUNICATION_ProcessReceived();
            }
            COMMUNICATION_BoardTimeoutTick();
            SENSORS_BreaksTick();
        }
    }
    static void Heard(int seconds) { Seconds(seconds, true); }

    // Silent until its time-out has run out and one second more, then heard again.
    static void DropOut()
    {
        Seconds(COMMUNICATION_board_timeout + 1, false);
        Heard(1);
    }

    // Seconds in which each of the two liquid/water base boards is heard, the first at least, until
    // it falls silent for the last `silent[board]` of them.
    static void SilentFor(std::array<int, 2> silent)
    {
        const int seconds = std::max(silent[0], silent[1]) + 1;
        for (int second = 0; second < seconds; ++second) {
            for (uint8_t node = 0; node < 2; ++node) {
                if (second < seconds - silent[node]) {
                    Receive(CANID_Make(BOARD_IOB37702_LW, node, 0), {0});
                }
            }
            COMMUNICATION_ProcessReceived();
            COMMUNICATION_BoardTimeoutTick();
            SENSORS_BreaksTick();
        }
    }

    // Every base board announces its start as the first liquid/water one.
    static void Announced()
    {
        Receive(CANID_Make(BOARD_IOB37702_LW, 0, CAN_REGISTER_ANNOUNCEMENT), {});
        COMMUNICATION_ProcessReceived();
    }

    static bool Started(const uint8_t* counter) { return COMMUNICATION_TakeBoardStart(counter); }
    static bool Serves() { return COMMUNICATION_BoardServes(&variable.IOB37702_1_LW_CONNECTED); }
    static bool Loose() { return COMMUNICATION_BoardsLoose(COMMUNICATION_ListsCarrying(ID_SENSORS_E21_T8)); }
};

TEST_F(DropOuts, TheThirdDropOutWithinAnHourHoldsTheBoardUntilHeardAnHourAndItsAlertSeen)
{
    for (int dropout = 1; dropout <= 2; ++dropout) {
        DropOut();
        EXPECT_TRUE(Serves()) << "drop-out " << dropout;
        EXPECT_FALSE(ALERT_IsActive(aID_CONNECTION_VYR)) << "drop-out " << dropout;
        Heard(20 * 60);
    }
    DropOut();
    EXPECT_FALSE(Serves());
    EXPECT_TRUE(Loose());
    EXPECT_FALSE(COMMUNICATION_BoardsLost(COMMUNICATION_ListsCarrying(ID_SENSORS_E21_T8))) << "it is heard";
    EXPECT_TRUE(ALERT_IsActive(aID_CONNECTION_VYR)) << "its alert stands";
    RunToOutputPass();
    EXPECT_NE(COMMUNICATION_present_lists & (1u << kListOfTheBaseBoard), 0u) << "the controller goes on sending to it";

    Heard(10 * 60);
    ALERT_Acknowledge(aID_CONNECTION_VYR);
    Heard(kHour - 11 * 60);
    EXPECT_FALSE(Serves()) << "seen, but not yet heard for an hour";
    DropOut();
    Heard(kHour - 60);
    EXPECT_FALSE(Serves()) << "a drop-out while held begins the hour again";
    Heard(60);
    EXPECT_TRUE(Serves());
    EXPECT_FALSE(Loose());
    EXPECT_FALSE(ALERT_IsActive(aID_CONNECTION_VYR));
}

TEST_F(DropOuts, AHeldBoardWhoseAlertNobodySawStaysHeld)
{
    for (int dropout = 0; dropout < 3; ++dropout) {
        DropOut();
    }
    Heard(3 * kHour);
    EXPECT_FALSE(Serves());
    EXPECT_TRUE(ALERT_IsActive(aID_CONNECTION_VYR));
}

// Drop-outs more than an hour apart, counters emptied while the boards are searched for, and the
// power-up's own silence before a board first answers hold nothing.
TEST_F(DropOuts, OnlyThreeTimeOutsRunningOutWithinAnHourHoldABoard)
{
    for (int dropout = 0; dropout < 4; ++dropout) {
        DropOut();
        Heard(40 * 60);
    }
    for (int search = 0; search < 3; ++search) {
        COMMUNICATION_SetBoardTimeouts(0);
        Heard(1);
    }
    EXPECT_TRUE(Serves());
}

// A board that is not there never drops out: its counter, preset as the controller starts or the
// configuration is made, runs out without a frame of it. Held, the heating system's board of the
// air/water plants, always preset, would hold E21 of every other plant in alarm, its water counted
// as measured on a loose board.
TEST_F(DropOuts, ACounterPresetForABoardNeverHeardRunsOutWithoutADropOut)
{
    for (int start = 0; start < 3; ++start) {
        COMMUNICATION_SetBoardTimeouts(static_cast<uint8_t>(COMMUNICATION_board_timeout));
        Heard(COMMUNICATION_board_timeout + 1);
    }
    EXPECT_FALSE(Loose());
    EXPECT_TRUE(Serves());
}

// A board that announces its start after a silence shorter than its time-out lost its power: the
// start is taken once, and counts as a drop-out, also while the board is held.
TEST_F(DropOuts, AStartAfterABriefSilenceIsADropOut)
{
    for (int start = 1; start <= 4; ++start) {
        Seconds(2, false);
        Announced();
        EXPECT_TRUE(Started(&variable.IOB37702_1_LW_CONNECTED)) << "start " << start;
        EXPECT_FALSE(Started(&variable.IOB37702_1_LW_CONNECTED)) << "taken once";
        EXPECT_EQ(Serves(), start < 3) << "start " << start;
        Heard(20 * 60);
    }
    ALERT_Acknowledge(aID_CONNECTION_VYR);
    Heard(30 * 60);
    EXPECT_FALSE(Serves()) << "the start while held began the hour again";
    Heard(11 * 60);
    EXPECT_TRUE(Serves());
}

// The announcement does not say which board started: the one silent longest did, if it missed two
// frames at least (a board sends every second); one heard in the second before only paused, and
// one whose time-out ran out already dropped out. A start nobody takes within its second is gone.
TEST_F(DropOuts, TheBoardSilentLongestStarted)
{
    struct Case {
        std::array<int, 2> silent;
        std::optional<int> started;
    };
    const int ran_out = COMMUNICATION_board_timeout + 1;
    for (const Case& c : {Case{{0, 0}, std::nullopt}, Case{{1, 0}, 0}, Case{{0, 3}, 1}, Case{{2, 3}, 1},
                          Case{{ran_out, 0}, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << "silent " << c.silent[0] << " and " << c.silent[1] << " s");
        SilentFor(c.silent);
        Announced();
        const uint8_t* boards[] = {&variable.IOB37702_1_LW_CONNECTED, &variable.IOB37702_2_LW_CONNECTED};
        for (int board = 0; board < 2; ++board) {
            EXPECT_EQ(Started(boards[board]), c.started == board) << "board " << board;
        }
    }
    Seconds(2, false);
    Announced();
    Heard(2);
    EXPECT_FALSE(Started(&variable.IOB37702_1_LW_CONNECTED));
}

// The fixed-temperature plants raise no alert for their base boards: a board held there is let go
// once it has been heard for an hour.
TEST_F(DropOuts, ABoardWithoutAnAlertIsLetGoOnceHeardForAnHour)
{
    Restart(3);
    for (int dropout = 0; dropout < 3; ++dropout) {
        DropOut();
    }
    EXPECT_FALSE(Serves());
    EXPECT_FALSE(ALERT_IsActive(aID_CONNECTION_VYR));
    Heard(kHour - 2);
    EXPECT_FALSE(Serves());
    Heard(1);
    EXPECT_TRUE(Serves());
}

}  // namespace
