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
        told.clear();
        carries = true;
        COMMUNICATION_SetBoardStartHandler(Told);
        Heard(1);
    }

    void TearDown() override
    {
        COMMUNICATION_SetBoardStartHandler(nullptr);
        CommunicationFixture::TearDown();
    }

    // The units' handler: the boards whose start it heard; whether they carry a unit.
    static inline std::vector<const uint8_t*> told;
    static inline bool carries = true;
    static bool Told(const uint8_t* counter)
    {
        told.push_back(counter);
        return carries;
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
// units hear of it, and where it carries a unit the start counts as a drop-out, also while the
// board is held.
TEST_F(DropOuts, AStartAfterABriefSilenceIsADropOutOfABoardWithAUnit)
{
    for (int start = 1; start <= 4; ++start) {
        Seconds(2, false);
        Announced();
        EXPECT_EQ(told, std::vector<const uint8_t*>(start, &variable.IOB37702_1_LW_CONNECTED));
        EXPECT_EQ(Serves(), start < 3) << "start " << start;
        Heard(20 * 60);
    }
    ALERT_Acknowledge(aID_CONNECTION_VYR);
    Heard(30 * 60);
    EXPECT_FALSE(Serves()) << "the start while held began the hour again";
    Heard(11 * 60);
    EXPECT_TRUE(Serves());

    carries = false;
    for (int start = 1; start <= 3; ++start) {
        Seconds(2, false);
        Announced();
        Heard(60);
    }
    EXPECT_TRUE(Serves()) << "a board without a unit";
}

// The announcement does not say which board started: a board that missed two frames at least (a
// board sends every second) may have, and where two did, each counts; one heard in the second
// before only paused, and one whose time-out ran out already dropped out.
TEST_F(DropOuts, EveryBoardSilentThroughTwoFramesMayHaveStarted)
{
    struct Case {
        std::array<int, 2> silent;
        std::vector<int> started;
    };
    const int ran_out = COMMUNICATION_board_timeout + 1;
    for (const Case& c : {Case{{0, 0}, {}}, Case{{1, 0}, {0}}, Case{{0, 3}, {1}}, Case{{2, 3}, {0, 1}},
                          Case{{ran_out, 0}, {}}}) {
        SCOPED_TRACE(testing::Message() << "silent " << c.silent[0] << " and " << c.silent[1] << " s");
        told.clear();
        SilentFor(c.silent);
        Announced();
        const uint8_t* boards[] = {&variable.IOB37702_1_LW_CONNECTED, &variable.IOB37702_2_LW_CONNECTED};
        std::vector<const uint8_t*> started;
        for (int board : c.started) {
            started.push_back(boards[board]);
        }
        EXPECT_EQ(told, started);
    }
}

// The inverter board and the modulated plant's heater board start again without announcing it:
// their first frame after a silence through three seconds tells the start, and every output goes
// again; a frame a tick late tells none.
TEST_F(DropOuts, AnUnannouncedStartIsToldByTheFirstFrameAfterASilence)
{
    const std::pair<unsigned, const uint8_t*> boards[] = {
        {BOARD_IOBK27, &variable.IOBK27_CONNECTED}, {BOARD_KDM5238, &variable.KDM5238_CONNECTED}};
    for (const auto& [type, counter] : boards) {
        for (const auto& [silent, started] : {std::pair{1, false}, std::pair{2, true}}) {
            SCOPED_TRACE(testing::Message() << "board " << type << ", silent " << silent << " s");
            told.clear();
            Receive(CANID_Make(type, 0, 0), {0});
            COMMUNICATION_ProcessReceived();
            RunToOutputPass();
            for (int second = 0; second <= silent; ++second) {
                COMMUNICATION_BoardTimeoutTick();
            }
            Receive(CANID_Make(type, 0, 0), {0});
            COMMUNICATION_ProcessReceived();
            EXPECT_EQ(told, started ? std::vector{counter} : std::vector<const uint8_t*>{});
            EXPECT_EQ(COMMUNICATION_board_started != 0, started);
        }
    }
}

// A board counted as started while it was silent, whose time-out then runs out before it is heard
// again, dropped out once.
TEST_F(DropOuts, ASilenceCountsOnce)
{
    for (int silence = 1; silence <= 3; ++silence) {
        Seconds(2, false);
        Announced();
        DropOut();
        EXPECT_EQ(Serves(), silence < 3) << "silence " << silence;
        Heard(60);
    }
}

// The units hear of the start as it is announced, before an output pass sends the board every
// output again: a compressor that stopped with its board gets no relay back.
TEST_F(DropOuts, EveryOutputGoesAgainWithWhatTheStartStopped)
{
    const uint32_t compressor_relay = CANID_Make(BOARD_IOB37702_LW, 0, 18);
    COMMUNICATION_SetBoardStartHandler([](const uint8_t*) {
        variable.COMPRESSOR_E21_E1 = 0;
        return true;
    });
    OnlyPresent({kListOfTheBaseBoard});
    variable.COMPRESSOR_E21_E1 = 1;
    RunToOutputPass();
    TakeSent();
    Seconds(2, false);
    Announced();
    RunToOutputPass();
    const std::vector<SentFrame> sent = TakeSent();
    const SentFrame* relay = Find(sent, compressor_relay);
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->data, std::vector<uint8_t>{0});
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
