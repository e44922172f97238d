// Output of changed values, the re-send rotation and its period, and the extra-board broadcasts.
#include "communication_fixture.h"

namespace {

using Output = CommunicationFixture;

constexpr uint32_t To(unsigned type, unsigned node, unsigned reg) { return CANID_Make(type, node, reg); }
// The rotation sends this frame ahead of its first output, so it shows where a new round begins.
const uint32_t VERSION_FRAME = CANID_Make(BOARD_CONTROLLER, 0, 2047, CANID_KIND_ANSWER);

// Keeps order and repeats, so one comparison shows which frames went out, in which sequence, and
// that none went twice. The data is checked apart from this where it matters.
std::vector<uint32_t> Ids(const std::vector<SentFrame>& frames)
{
    std::vector<uint32_t> ids;
    for (const SentFrame& frame : frames) {
        ids.push_back(frame.id);
    }
    return ids;
}

// Starts each test with the power guard (type 5, one output) and the room unit (type 6, outputs in
// registers 6, 5, 4 and 2) present. The outputs are counted last, once the boards present and
// their values are set.
class OutputsOfTwoBoards : public Output {
protected:
    void SetUp() override
    {
        Output::SetUp();
        OnlyPresent({24, 25});
        // Register 6 holds the value an unfilled cache slot has, so a pass that looks for changes
        // skips it and only the rotation brings it out. The value below has two different bytes,
        // which shows their order on the bus.
        variable.HW_ROOM_BUZZER_OFF_TIME = 0xFFFF;
        variable.HW_ROOM_BUZZER_ON_TIME = 0x1234;
        COMMUNICATION_output_rotation.per_rotation = COMMUNICATION_CountOutputs();
    }
};

TEST_F(OutputsOfTwoBoards, TheFirstPassSendsEveryOutputThenOnlyChanges)
{
    COMMUNICATION_Run();
    const std::vector<SentFrame> first = TakeSent();
    EXPECT_EQ(Ids(first), (std::vector<uint32_t> {To(5, 0, 0), To(6, 0, 5), To(6, 0, 4), To(6, 0, 2)}))
        << "the value 0xFFFF equals the empty cache";
    // Two-byte values go high byte first: 0x1234 leaves as 0x12, 0x34. The modes in registers 4
    // and 2 take one byte.
    EXPECT_EQ(first[1].data, (std::vector<uint8_t> {0x12, 0x34}));
    EXPECT_EQ(first[2].data.size(), 1u);

    RunToOutputPass();
    EXPECT_TRUE(TakeSent().empty());

    // A single changed value must bring its own frame and no other, which shows that the pass
    // before it filled the cache for the rest.
    variable.HW_ROOM_LED_MODE = 3;
    RunToOutputPass();
    const std::vector<SentFrame> changed = TakeSent();
    ASSERT_EQ(Ids(changed), (std::vector<uint32_t> {To(6, 0, 2)}));
    EXPECT_EQ(changed[0].data, (std::vector<uint8_t> {3}));
}

TEST_F(OutputsOfTwoBoards, EachPeriodResendsTheNextOutputOfTheRotation)
{
    COMMUNICATION_Run();
    TakeSent();
    std::vector<uint32_t> resent;
    // Five outputs are in the rotation, so the sixth step is the first of the next round. Each
    // elapsed period releases one output, and the step that begins a round also carries the
    // version frame: six steps give eight frames.
    for (int step = 0; step < 6; ++step) {
        ElapsePeriods();
        RunToOutputPass();
        for (uint32_t id : Ids(TakeSent())) {
            resent.push_back(id);
        }
    }
    // Register 6 appears here although its value equals the empty cache, because a re-send does
    // not depend on a change.
    EXPECT_EQ(resent,
        (std::vector<uint32_t> {VERSION_FRAME, To(5, 0, 0), To(6, 0, 6), To(6, 0, 5), To(6, 0, 4), To(6, 0, 2),
            VERSION_FRAME, To(5, 0, 0)}));
}

TEST_F(OutputsOfTwoBoards, AValueThatChangesAtTheResendPositionIsResentAtTheNextPass)
{
    COMMUNICATION_Run();
    ElapsePeriods();
    RunToOutputPass();  // re-sends the power guard's output; the room unit's last is next
    TakeSent();
    ElapsePeriods();
    // The value changes just where the rotation stands. The pass sends it as a change and leaves
    // the flag set, so the re-send is still owed. The next pass sends the same register once more
    // and clears the flag. Without the second frame the change would have used up the re-send of
    // this period.
    variable.HW_ROOM_BUZZER_OFF_TIME = 7;
    RunToOutputPass();
    EXPECT_EQ(Ids(TakeSent()), (std::vector<uint32_t> {To(6, 0, 6)}));
    EXPECT_EQ(COMMUNICATION_output_rotation.flag, 1);
    RunToOutputPass();
    EXPECT_EQ(Ids(TakeSent()), (std::vector<uint32_t> {To(6, 0, 6)}));
    EXPECT_EQ(COMMUNICATION_output_rotation.flag, 0);
    EXPECT_EQ(COMMUNICATION_message_position, 5);
}

// The room unit's messages move up one slot each when the power guard goes silent. The LED mode
// changes at that pass to the value its new slot held for the buzzer mode: compared with the slot
// alone it would count as sent, and the room unit would keep its old mode until the rotation came
// round to it.
TEST_F(OutputsOfTwoBoards, ABoardThatGoesSilentGetsNothingAndTheBoardsBehindItGetEveryOutputAgain)
{
    // With both boards present the buzzer mode sits in the fourth slot and the LED mode in the
    // fifth. Without the power guard the LED mode moves to the fourth, which still holds 1.
    // Changing it from 3 to 1 makes the stale slot match, so the frame below can only come from
    // sending everything again.
    variable.HW_ROOM_LED_MODE = 3;
    variable.HW_ROOM_BUZZER_MODE = 1;
    COMMUNICATION_Run();
    TakeSent();
    variable.FWR_CONNECTED = 0;
    variable.HW_ROOM_LED_MODE = variable.HW_ROOM_BUZZER_MODE;
    RunToOutputPass();
    const std::vector<SentFrame> sent = TakeSent();
    EXPECT_EQ(Ids(sent), (std::vector<uint32_t> {To(6, 0, 5), To(6, 0, 4), To(6, 0, 2)}))
        << "the value 0xFFFF equals the empty cache";
    EXPECT_EQ(sent.back().data, (std::vector<uint8_t> {static_cast<uint8_t>(variable.HW_ROOM_LED_MODE)}));

    RunToOutputPass();
    EXPECT_TRUE(TakeSent().empty()) << "the slots follow the boards present again";
}

// A board that starts again has let its relays drop, and says so with an announcement, as another
// board at times (every base board announces itself as the first liquid/water board): each
// announcement brings every output of the boards present at the next pass, not only once the
// rotation comes to it.
TEST_F(OutputsOfTwoBoards, AnAnnouncementBringsEveryOutputAgainAtTheNextPass)
{
    const std::vector<uint32_t> every_output = {To(5, 0, 0), To(6, 0, 5), To(6, 0, 4), To(6, 0, 2)};
    COMMUNICATION_Run();
    TakeSent();
    const std::pair<unsigned, unsigned> announcing[] = {
        {BOARD_IOB37702_LW, 0}, {BOARD_FWR5238, 1}, {BOARD_IOB2741_EXTERN_HEAT, 1}};
    // Each round starts with a quiet pass, so the frames that follow belong to this announcement
    // and not to the one before. The announcing boards are not among the two present, and the
    // expected list stays the same for all three: the announcement adds no outputs of its sender.
    for (const auto& [type, node] : announcing) {
        SCOPED_TRACE(type);
        RunToOutputPass();
        ASSERT_TRUE(TakeSent().empty());
        Receive(To(type, node, CAN_REGISTER_ANNOUNCEMENT), {});
        RunToOutputPass();
        EXPECT_EQ(Ids(TakeSent()), every_output);
    }
}

TEST_F(Output, OutputsBeyondTheCacheAreReportedAndNeverOverrunIt)
{
    // A counter other than zero makes a list present. With all of them present there are 166
    // outputs, more than the cache has slots for.
    for (const BoardMessageList& list : COMMUNICATION_board_lists) {
        *list.presence = 10;
    }
    COMMUNICATION_Run();
    const std::vector<std::string> reports = TakeReports();
    // Each output past the last slot reports once, hence the difference. The number of frames is
    // only bounded from above, since a value equal to the empty cache is not sent. The second pass
    // must stay quiet: an output without a slot is not sent as a change every time.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "assert send_index < MAX_NUMBER_OF_OUTPUT_MESSAGES"),
        166 - MAX_NUMBER_OF_OUTPUT_MESSAGES);
    EXPECT_LE(TakeSent().size(), static_cast<size_t>(MAX_NUMBER_OF_OUTPUT_MESSAGES));
    RunToOutputPass();
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(Output, NothingGoesOutUnconfiguredOrSuspended)
{
    OnlyPresent({25});
    variable.CONFIGURATION = 255;
    // Unconfigured, an elapsed period does not even raise the flag, so no re-send is waiting when
    // a configuration is set later.
    ElapsePeriods();
    EXPECT_EQ(COMMUNICATION_output_rotation.flag, 0);
    COMMUNICATION_Run();
    EXPECT_TRUE(TakeSent().empty());

    variable.CONFIGURATION = 1;
    // The countdown at 0 makes a pass due in this very run, so the silence comes from the
    // suspension. The countdown still steps on, from 0 round to 255, while output is suspended.
    COMMUNICATION_output_suspended = 1;
    COMMUNICATION_pass_countdown = 0;
    COMMUNICATION_Run();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(COMMUNICATION_pass_countdown, 255);
}

// Unconfigured the controller sends nothing of its own, and a board without power when the plant
// stopped missed the opened outputs the stop sent: when it announces its start it gets them, from
// every board's list, once.
TEST_F(Output, UnconfiguredAnAnnouncementBringsEveryBoardTheOpenedOutputsOnce)
{
    // With no board present, whatever goes out shows that this sending does not ask for presence.
    // Its frames serve as the expected list for the announcement, so the test holds no count of
    // its own.
    OnlyPresent({});
    variable.CONFIGURATION = 255;
    COMMUNICATION_SendEveryOutput();
    const std::vector<uint32_t> every_output = Ids(TakeSent());
    Receive(To(BOARD_IOB37702_LW, 0, CAN_REGISTER_ANNOUNCEMENT), {});
    RunToOutputPass();
    EXPECT_EQ(Ids(TakeSent()), every_output);
    RunToOutputPass();
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(Output, AChangeOfConfigurationRestartsBothPeriods)
{
    // The order matters: 255 comes first and must leave both periods at 20 and 9, then the step
    // from 255 to 2 must set both to 15.
    for (uint8_t configuration : {255, 2}) {
        COMMUNICATION_output_rotation.period = 20;
        COMMUNICATION_broadcast_rotation.period = 9;
        variable.CONFIGURATION = configuration;
        COMMUNICATION_Run();
        const uint8_t expected[2]
            = {configuration == 255 ? uint8_t {20} : uint8_t {15}, configuration == 255 ? uint8_t {9} : uint8_t {15}};
        EXPECT_EQ(COMMUNICATION_output_rotation.period, expected[0]) << int(configuration);
        EXPECT_EQ(COMMUNICATION_broadcast_rotation.period, expected[1]) << int(configuration);
    }
}

// The seconds between two calls are taken across the minute: from 50 to 5 is 15 and changes
// nothing, from 50 to 10 is 20 and shortens the period from 15 to 14. Ten seconds lengthen it to
// 16. A gap of 0 or 1 second is ignored, and the period stays within 1 and 127.
TEST(AdaptPeriod, SteersARotationTowardsFifteenSeconds)
{
    struct Case {
        uint8_t period, last, now, expected;
    };
    const Case cases[] = {
        {15, 0, 20, 14},
        {15, 0, 10, 16},
        {15, 10, 25, 15},
        {15, 30, 30, 15},
        {15, 30, 31, 15},
        {15, 50, 5, 15},
        {15, 50, 10, 14},
        {127, 0, 5, 127},
        {1, 0, 40, 1},
    };
    for (const Case& c : cases) {
        // Both arguments are changed in place, so the cases are copied. The second one takes over
        // the current second in every case, also where the period stays, to start the next
        // measurement.
        uint8_t period = c.period;
        uint8_t last = c.last;
        variable.DATE_SEC = c.now;
        COMMUNICATION_AdaptPeriod(period, last);
        EXPECT_EQ(period, c.expected) << int(c.last) << " -> " << int(c.now);
        EXPECT_EQ(last, c.now);
    }
}

// Three extra boards are there to receive broadcasts: two circuits (type 64) and the sub-cooling
// board, which is node 1 of type 67. The main cooling board stays absent, so no frame may go to
// node 0 of that type. The flag marks a broadcast as due.
class Broadcasts : public Output {
protected:
    void SetUp() override
    {
        Output::SetUp();
        variable.IOB2741_CONNECTED_BITMASK = (1 << 1) | (1 << 2);  // circuits on nodes 2 and 3
        variable.IOB2741_SUB_COOLING_CONNECTED = 5;
        variable.IOB2741_MAIN_COOLING_CONNECTED = 0;
        COMMUNICATION_broadcast_rotation.flag = 1;
    }
};

TEST_F(Output, NoBroadcastWithoutAnExtraBoard)
{
    variable.IOB2741_CONNECTED_BITMASK = 0;
    variable.IOB2741_MAIN_COOLING_CONNECTED = 0;
    variable.IOB2741_SUB_COOLING_CONNECTED = 0;
    // Although a broadcast is due, the position must not move while there is nobody to receive the
    // row.
    COMMUNICATION_broadcast_rotation.flag = 1;
    COMMUNICATION_SendBroadcasts();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(COMMUNICATION_broadcast_position, MV_FIRST_BROADCAST_ROW);
}

TEST_F(Broadcasts, TheFirstPositionCarriesDateAndTimeToEveryExtraBoard)
{
    variable.DATE_YEAR = 26;
    variable.DATE_MONTH = 12;
    variable.DATE_DAY = 13;
    variable.DATE_DAY_OF_WEEK = 7;
    variable.DATE_HOUR = 18;
    variable.DATE_MIN = 59;
    variable.DATE_SEC = 30;
    COMMUNICATION_SendBroadcasts();
    const std::vector<SentFrame> frames = TakeSent();
    // One call sends one row to each board present, then moves the position on by one and clears
    // the flag.
    EXPECT_EQ(Ids(frames), (std::vector<uint32_t> {To(64, 2, 2047), To(64, 3, 2047), To(67, 1, 2047)}));
    for (const SentFrame& frame : frames) {
        EXPECT_EQ(frame.data, (std::vector<uint8_t> {26, 12, 13, 7, 18, 59, 30}));
    }
    EXPECT_EQ(COMMUNICATION_broadcast_position, MV_FIRST_BROADCAST_ROW + 1);
    EXPECT_EQ(COMMUNICATION_broadcast_rotation.flag, 0);
}

TEST_F(Broadcasts, RowsWithTargetSpecificValues)
{
    // The same row gives each board its own bit: node 3 of the circuits gets 1 from bit 3 and the
    // sub-cooling board gets 1 from bit 8, while node 2 gets 0.
    variable.MV_T5_ACKNOWLEDGED_BITMASK = (1 << 3) | (1 << 8);
    COMMUNICATION_broadcast_position = 160;
    COMMUNICATION_SendBroadcasts();
    std::vector<SentFrame> frames = TakeSent();
    ASSERT_EQ(Ids(frames), (std::vector<uint32_t> {To(64, 2, 103), To(64, 3, 103), To(67, 1, 103)}));
    EXPECT_EQ(frames[0].data, std::vector<uint8_t> {0});
    EXPECT_EQ(frames[1].data, std::vector<uint8_t> {1});
    EXPECT_EQ(frames[2].data, std::vector<uint8_t> {1});

    // This row differs by board type in register as well as in value: the circuits get 0 in
    // register 113, the cooling board 1 in register 112. The two variables are set to opposite
    // values so that a mix-up would show.
    variable.HW_SYSTEM_ON = 0;
    variable.HEATING_SEASON_ACTIVE = 1;
    COMMUNICATION_broadcast_position = 162;
    // Sending clears the flag, so it has to be set again before each further call.
    COMMUNICATION_broadcast_rotation.flag = 1;
    COMMUNICATION_SendBroadcasts();
    frames = TakeSent();
    ASSERT_EQ(Ids(frames), (std::vector<uint32_t> {To(64, 2, 113), To(64, 3, 113), To(67, 1, 112)}));
    EXPECT_EQ(frames[0].data, std::vector<uint8_t> {0});
    EXPECT_EQ(frames[2].data, std::vector<uint8_t> {1});

    // Row 163 is the last one; after it the position returns to the first.
    COMMUNICATION_broadcast_position = 163;
    COMMUNICATION_broadcast_rotation.flag = 1;
    COMMUNICATION_SendBroadcasts();
    EXPECT_EQ(COMMUNICATION_broadcast_position, MV_FIRST_BROADCAST_ROW);
}

TEST_F(Output, ABroadcastRotationCountsThePositionsWithTheOutputFlag)
{
    variable.IOB2741_CONNECTED_BITMASK = 0;
    variable.ACCESSORIES_CONNECTED_BITMASK = 0;
    EXPECT_EQ(COMMUNICATION_CountBroadcasts(), 0);
    // Bit 4 stands for the sub-cooling board. The count follows the masks of expected boards, and
    // this one bit is enough to bring it from 0 to 26.
    variable.ACCESSORIES_CONNECTED_BITMASK = 1 << 4;
    EXPECT_EQ(COMMUNICATION_CountBroadcasts(), 26);
}

}  // namespace
