// The small optional board against a recording controller: its status pushes before and after
// the controller is heard, answers and parameter dumps, parameters in the board EEPROM image,
// variants, clock and holiday frames, reset requests, minutes, Enabled and its own outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "SmallOptionalBoard.h"
#include "core/sysvar/exteeprom.h"
#include "recording_controller.h"

using namespace IOB2741;

namespace {

// Drives the board by controller frames, by its timed steps and by direct access to its registers
// and functions. A written frame changes registers and, for parameters, the EEPROM image as well;
// what the board sends is collected with Take and narrowed down by the two helpers here. The image
// is one global buffer, so SetUp erases it before each test. The first write a board hears loads
// its parameters from the image, or puts the defaults into a blank block, which is why some tests
// write an outdoor temperature whose value does not matter.
std::set<unsigned> RegistersOf(const std::vector<BoardFrame>& frames)
{
    std::set<unsigned> registers;
    for (const BoardFrame& frame : frames) {
        registers.insert(frame.registerNumber);
    }
    return registers;
}

// Keeps the answers in the order they were sent and drops the status pushes, which go out in the
// same steps and would spoil a count of dump frames.
std::vector<BoardFrame> Answers(const std::vector<BoardFrame>& frames)
{
    std::vector<BoardFrame> answers;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(answers),
                 [](const BoardFrame& frame) { return frame.kind == BOARD_KIND_ANSWER; });
    return answers;
}

class SmallOptionalBoardTest : public ::testing::Test {
protected:
    CanBusHub hub;
    RecordingController controller{hub};
    SmallOptionalBoard board{hub};

    // 0xFF in every byte is one of the two fillings that the board takes for a blank block; zero
    // is the other.
    void SetUp() override { FillImage(0xFF); }
    static void FillImage(uint8_t value)
    {
        std::fill(std::begin(EXTEEPROM_IOB2741_buffer), std::end(EXTEEPROM_IOB2741_buffer), value);
    }
    // The image holds words low byte first, the reverse of the frames. The offset counts bytes, so
    // within a block parameter R lies at 2 * (R - 200): register 250 is at 100.
    static uint16_t ImageWord(unsigned offset)
    {
        return static_cast<uint16_t>(EXTEEPROM_IOB2741_buffer[offset] | EXTEEPROM_IOB2741_buffer[offset + 1] << 8);
    }
    static void SetImageWord(unsigned offset, uint16_t word)
    {
        EXTEEPROM_IOB2741_buffer[offset] = static_cast<uint8_t>(word);
        EXTEEPROM_IOB2741_buffer[offset + 1] = static_cast<uint8_t>(word >> 8);
    }
    // A write as the controller makes it, to the board's own type and address.
    void Write(uint16_t registerNumber, std::vector<uint8_t> data)
    {
        // Type and address are read at the time of the call, so a write still reaches the board
        // after a test has changed its variant or address.
        controller.Write(board.BoardTypeCode, board.Address, registerNumber, std::move(data));
    }
    // A write, whatever its register, ends the start-up pushes. The step then sends what is still
    // due as a change and Take discards it, so the caller starts with an empty record.
    void HearTheController()
    {
        Write(OUTDOOR_TEMP, Word(100));
        board.Step100ms();  // the changes go out
        controller.Take();
    }
};

TEST_F(SmallOptionalBoardTest, BeforeTheControllerIsHeardEveryStepPushesEveryItem)
{
    // The second pass shows that unchanged items are sent again as long as no write has come.
    for (int step = 0; step < 2; ++step) {
        board.Step100ms();
        const std::vector<BoardFrame> sent = controller.Take();
        ASSERT_EQ(sent.size(), 31u);
        EXPECT_EQ(sent.front(), (BoardFrame{64, 1, 2047, 1, {0x01, 0x98}}));
        EXPECT_EQ(sent[1], (BoardFrame{64, 1, 4, 1, {0, 0}}));  // the external setpoint, low byte first
        EXPECT_EQ(sent.back().registerNumber, 198u);
    }
    EXPECT_EQ(board.StatusCount, 31);
}

TEST_F(SmallOptionalBoardTest, OnceHeardEachItemHasItsTurnTheLastOneToo)
{
    HearTheController();
    std::set<unsigned> due;
    // One frame a second for 31 seconds, and 31 different registers among them: no item is skipped
    // and none comes twice. Only the one-second step runs here, so no pushes of the 100 ms step
    // mix in.
    for (int second = 0; second < 31; ++second) {
        board.Step1s();
        const std::vector<BoardFrame> sent = controller.Take();
        ASSERT_EQ(sent.size(), 1u) << second;
        due.insert(sent.front().registerNumber);
    }
    EXPECT_EQ(due.size(), 31u);
    EXPECT_TRUE(due.count(198) && due.count(199) && due.count(2047));
    // The 32nd second starts the round again with the version, the first item.
    board.Step1s();
    EXPECT_EQ(controller.Take().front().registerNumber, 2047u);
}

TEST_F(SmallOptionalBoardTest, ThePrimaryCoolingBoardAloneReportsCoolingAndBrine)
{
    board.ComboBox1Change(3);
    const struct {
        uint8_t address;
        size_t items;
        bool reportsCooling;
    } cases[] = {{0, 23, true}, {1, 21, false}};
    for (const auto& c : cases) {
        // The controller has not been heard, so a single step sends the full list for this
        // address.
        board.Address = c.address;
        board.Step100ms();
        const std::set<unsigned> sent = RegistersOf(controller.Take());
        EXPECT_EQ(board.StatusCount, c.items);
        // The lists differ by two items, 23 against 21, which matches these two registers.
        EXPECT_EQ(sent.count(COOLING_ACTIVE) == 1 && sent.count(E31_T2_TEMP) == 1, c.reportsCooling);
        EXPECT_EQ(sent.count(VXV_COOLING), 1u);
    }
}

TEST_F(SmallOptionalBoardTest, AnswersEachRegisterInItsWidth)
{
    board.IOB_HWVAR[EXTERNAL_INPUT] = 1;
    struct Case {
        unsigned registerNumber;
        std::vector<BoardFrame> answer;
    };
    // Register 8 answers with one byte, while 0 and 250 answer with two, high byte first: 0x0244
    // is 580. Registers 2047 and 2043 answer with kind 1 instead of 0, and 100 and 2046 stay
    // silent.
    const Case cases[] = {
        {8, {{64, 1, 8, 0, {0x01}}}},
        {0, {{64, 1, 0, 0, {0x02, 0x44}}}},
        {250, {{64, 1, 250, 0, {0x00, 10}}}},
        {100, {}},
        {2047, {{64, 1, 2047, 1, {0x01, 0x98}}}},
        {2043, {{64, 1, 2043, 1, {0x00, 0x00}}}},
        {2046, {}},
    };
    for (const Case& c : cases) {
        controller.Request(64, 1, c.registerNumber);
        EXPECT_EQ(controller.Take(), c.answer) << c.registerNumber;
    }
    EXPECT_FALSE(board.ControllerHeard);  // requests are no writes
}

TEST_F(SmallOptionalBoardTest, ADumpGoesOutFiftyFramesAStepAndLosesNothing)
{
    Write(TIMEPROGRAM, Word(2));
    Write(PROGRAM_SET_2, Word(0x1234));
    controller.Request(64, 1, 2000);
    // The request only queues the dump; its frames leave in the 100 ms steps.
    EXPECT_TRUE(controller.Take().empty());
    // Registers 200 to 399 are 200 parameters, and leaving out BRAND_PARAMETER makes 199.
    EXPECT_EQ(board.PendingDumpFrames(), 199u);
    std::vector<BoardFrame> dump;
    // Three full steps and a rest of 49 make 199; the fifth step shows that nothing follows.
    for (const size_t expected : {50u, 50u, 50u, 49u, 0u}) {
        board.Step100ms();
        const std::vector<BoardFrame> answers = Answers(controller.Take());
        EXPECT_EQ(answers.size(), expected);
        dump.insert(dump.end(), answers.begin(), answers.end());
    }
    ASSERT_EQ(dump.size(), 199u);
    EXPECT_EQ(board.PendingDumpFrames(), 0u);
    const std::set<unsigned> registers = RegistersOf(dump);
    EXPECT_EQ(registers.size(), 199u);
    EXPECT_EQ(registers.count(BRAND_PARAMETER), 0u);
    EXPECT_EQ(*registers.begin(), 200u);
    EXPECT_EQ(*registers.rbegin(), 399u);
    // The index is the register less 200, and one less again because the omitted BRAND_PARAMETER
    // comes before this register.
    EXPECT_EQ(dump[PROGRAM_SET_1 - 200 - 1].data, Word(0x1234));  // set 2 answers for set 1
}

TEST_F(SmallOptionalBoardTest, ADayProgramGoesIntoItsSetAndTheImage)
{
    // TIMEPROGRAM selects the set that later day program writes go into, so it has to be written
    // first.
    Write(TIMEPROGRAM, Word(1));
    Write(PROGRAM_SET_1, Word(0x0B2C));
    EXPECT_EQ(board.IOB_SYSVAR[DAY_PROGRAMS], 0x0B2C);
    EXPECT_EQ(board.IOB_SYSVAR[PROGRAM_SET_1], 0x0B2C);
    // Byte 136 is register 268, since 136 / 2 + 200 = 268. The second set starts seven words
    // later, at byte 150.
    EXPECT_EQ(ImageWord(136), 0x0B2C);

    Write(TIMEPROGRAM, Word(2));
    // The controller writes to the same register number as before, but with program 2 selected the
    // value lands in set 2. Set 1 must keep 0x0B2C in the register and in the image.
    Write(PROGRAM_SET_1, Word(0x0102));
    EXPECT_EQ(board.IOB_SYSVAR[DAY_PROGRAMS], 0x0102);
    EXPECT_EQ(board.IOB_SYSVAR[PROGRAM_SET_2], 0x0102);
    EXPECT_EQ(ImageWord(150), 0x0102);
    EXPECT_EQ(board.IOB_SYSVAR[PROGRAM_SET_1], 0x0B2C);
    EXPECT_EQ(ImageWord(136), 0x0B2C);
}

TEST_F(SmallOptionalBoardTest, EachAddressHasItsBlockAddressZeroTheLast)
{
    // A block is 400 bytes, two for each of 200 parameters. Addresses 1 to 7 start at (address -
    // 1) * 400, and address 0 follows them at 2800.
    const struct {
        uint8_t address;
        unsigned block;
    } cases[] = {{1, 0}, {2, 400}, {7, 2400}, {0, 2800}};
    for (const auto& c : cases) {
        board.Address = c.address;
        EXPECT_EQ(board.ImageBlockAddress(), c.block) << int(c.address);
    }
    // The loop leaves the board at address 0, so this write goes to the block at 2800.
    Write(COOLING_GT45_INFLUENCE, Word(42));
    EXPECT_EQ(ImageWord(2800), 220);  // the defaults, written when the block was found blank
    EXPECT_EQ(ImageWord(2800 + 100), 42);
}

TEST_F(SmallOptionalBoardTest, ABlankOrErasedBlockTakesTheDefaultsAStoredOneIsRead)
{
    for (const uint8_t blank : {0x00, 0xFF}) {
        FillImage(blank);
        // Choosing a variant makes the next frame load the parameters again; without it the second
        // filling would never be looked at.
        board.ComboBox1Change(0);
        Write(OUTDOOR_TEMP, Word(100));
        EXPECT_EQ(board.IOB_SYSVAR[CURVE_LEFT_Y], 220) << int(blank);
        EXPECT_EQ(ImageWord(0), 220);
    }
    // The block now holds the defaults from the loop. These two words are made to differ from
    // them, so a value that was read can be told from a default.
    SetImageWord(0, 300);
    SetImageWord(2 * (COOLING_GT45_INFLUENCE - 200), 77);
    board.ComboBox1Change(3);  // a variant change reloads the parameters with the next frame
    // Still the default: choosing the variant does not read the image by itself.
    EXPECT_EQ(board.IOB_SYSVAR[COOLING_GT45_INFLUENCE], 10);
    Write(OUTDOOR_TEMP, Word(100));
    EXPECT_EQ(board.IOB_SYSVAR[CURVE_LEFT_Y], 300);
    EXPECT_EQ(board.IOB_SYSVAR[COOLING_GT45_INFLUENCE], 77);
}

TEST_F(SmallOptionalBoardTest, AVariantSetsTypeAndInputsAndClearsTheOutputs)
{
    // Both outputs are switched on by hand, so that the zeros below show the variant clearing
    // them.
    board.IOB_HWVAR[PUMP_G1] = 1;
    board.IOB_HWVAR[VXV_COOLING] = 1;
    EXPECT_TRUE(board.ComboBox1Change(3));
    EXPECT_EQ(board.BoardTypeCode, 67);
    EXPECT_EQ(board.IOB_HWVAR[AI_FLOW_T31], 565);
    EXPECT_EQ(board.IOB_HWVAR[AI_ROOM_T5], 0);
    EXPECT_EQ(board.IOB_HWVAR[AI_TM1], 880);
    EXPECT_EQ(board.IOB_HWVAR[PUMP_G1], 0);
    EXPECT_EQ(board.IOB_HWVAR[VXV_COOLING], 0);
    EXPECT_TRUE(board.ComboBox1Change(4));
    EXPECT_EQ(board.BoardTypeCode, 71);
    EXPECT_EQ(board.IOB_HWVAR[AI_FLOW_T31], 565);  // the raw-inputs variant keeps the inputs
    // The variants run from 0 to 4. A number beyond them is refused and the board keeps its type.
    EXPECT_FALSE(board.ComboBox1Change(5));
    EXPECT_EQ(board.BoardTypeCode, 71);
}

TEST_F(SmallOptionalBoardTest, ClockAndHolidayFramesTakeWholeFramesOnly)
{
    Write(BOARD_REGISTER_VERSION, {24, 5, 11, 6, 12, 30, 0});
    EXPECT_EQ(board.IOB_SYSVAR[CLOCK_DAY], 11);
    EXPECT_EQ(board.IOB_SYSVAR[CLOCK_MINUTE], 30);
    // Three bytes are no whole clock frame. Were they taken, the year would become 25.
    Write(BOARD_REGISTER_VERSION, {25, 6, 12});
    EXPECT_EQ(board.IOB_SYSVAR[CLOCK_YEAR], 24);

    // The six bytes fill the registers from HOLIDAY_START onwards although the frame names
    // HOLIDAY_STOP, and each byte gets a register and an image word of its own.
    Write(HOLIDAY_STOP, {24, 5, 10, 24, 5, 14});
    const int16_t dates[] = {24, 5, 10, 24, 5, 14};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(board.IOB_SYSVAR[HOLIDAY_START + i], dates[i]);
        EXPECT_EQ(ImageWord(2 * (HOLIDAY_START - 200 + i)), dates[i]);
    }
    Write(HOLIDAY_START, {23});
    EXPECT_EQ(board.IOB_SYSVAR[HOLIDAY_START], 24);
}

TEST_F(SmallOptionalBoardTest, AResetRequestRestoresTheDefaultsOfTheAccessLevel)
{
    // Moves the setpoint away from its default of 200, so that the reset has something to restore.
    Write(ROOM_SETPOINT_BASE, Word(210));
    Write(RESET_REQUEST, Word(1));
    EXPECT_EQ(ImageWord(98), 1);
    board.Step100ms();  // the controller is off: nothing runs
    EXPECT_EQ(board.IOB_SYSVAR[RESET_REQUEST], 1);
    Write(SYSTEM_ON, Word(1));
    board.Step100ms();
    EXPECT_EQ(board.IOB_SYSVAR[RESET_REQUEST], 0);
    // The request is cleared in the image as well; left there, it would come back with the next
    // load of the block.
    EXPECT_EQ(ImageWord(98), 0);
    EXPECT_EQ(board.IOB_SYSVAR[ROOM_SETPOINT_BASE], 200);
}

TEST_F(SmallOptionalBoardTest, RunningItWorksOutTheCurvePointsForTheCurvesEnd)
{
    Write(SYSTEM_ON, Word(1));
    // Writing SYSTEM_ON does not work out the points; that happens in the next step.
    EXPECT_EQ(board.IOB_SYSVAR[CURVE_POINTS], 9);
    board.Step100ms();
    EXPECT_EQ(board.IOB_SYSVAR[CURVE_POINTS], 12);  // to -35.0 degrees
}

TEST_F(SmallOptionalBoardTest, EachBoardCountsItsOwnMinutes)
{
    SmallOptionalBoard other{hub};
    for (SmallOptionalBoard* b : {&board, &other}) {
        b->Regulator.MinuteTimer[IOB_Regulator::SEASON_START] = 5;
    }
    // The first 60 seconds leave the timer at 5 and the 61st takes it to 4. The boards step in
    // turn, so a seconds count shared by both would reach its minute in about half that time.
    for (int second = 1; second <= 61; ++second) {
        board.Step1s();
        other.Step1s();
        const int32_t expected = second < 61 ? 5 : 4;
        EXPECT_EQ(board.Regulator.MinuteTimer[IOB_Regulator::SEASON_START], expected) << second;
        EXPECT_EQ(other.Regulator.MinuteTimer[IOB_Regulator::SEASON_START], expected) << second;
    }
}

TEST_F(SmallOptionalBoardTest, DisabledItTakesNothingAndEnabledAgainItAnnouncesItself)
{
    board.Address = 3;
    board.IOB_HWVAR[PUMP_G1] = 1;
    board.EnabledClick(false);
    controller.Request(64, 3, 2047);
    board.Step100ms();
    board.Step1s();
    EXPECT_TRUE(controller.Take().empty());
    EXPECT_EQ(board.IOB_HWVAR[PUMP_G1], 0);
    board.EnabledClick(true);
    // The announcement goes out under address 1, although the board stood at address 3 when it was
    // disabled.
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{64, 1, 2046, 0, {}}}));
}

TEST_F(SmallOptionalBoardTest, TheRoomUnitIsToldWhileTheBoardsKnobIsTheRoomSource)
{
    board.IOB_SYSVAR[ROOM_SOURCE] = 2;
    board.Step1s();
    // Looks at the last frame because the board's own status may go out before it in the same
    // second.
    EXPECT_EQ(controller.Take().back(), (BoardFrame{6, 1, 2047, 1, {0}}));
}

TEST_F(SmallOptionalBoardTest, OutputsFollowManualOperationThenTheExerciseRunThenTheCircuit)
{
    // Points into the board's own registers, so each assignment below takes effect on the board at
    // once.
    int16_t* const r = board.IOB_SYSVAR;
    const struct {
        int16_t manual;
        int16_t exercise;
        int16_t season;
        int16_t pumpG1;
        int16_t valve;
        int16_t pumpG2;
    } cases[] = {
        {1, 19, 0, 1, 0, 1},   // the manual values
        {0, 19, 0, 1, 0, 0},   // the pump's exercise step
        {0, 18, 0, 0, 1, 0},
        {0, 11, 0, 0, 0, 1},
        {0, 0, 1, 1, 0, 0},    // the extra heating circuit's pump runs in the season
    };
    r[MIXING_VALVE_MODE] = 1;
    for (const auto& c : cases) {
        r[MAN_OP_ACTIVE] = c.manual;
        // The manual values stay the same in every row, so the rows with manual operation off show
        // that they are then ignored. In the first row pump G2 runs by its manual value, although
        // exercise step 19 alone would leave it off.
        r[MAN_OP_PUMP_G1] = 1;
        r[MAN_OP_VXV_COOLING] = 0;
        r[MAN_OP_PUMP_G2] = 1;
        r[EXERCISE_STEP] = c.exercise;
        r[HEATING_SEASON] = c.season;
        // Calls the three output functions directly, so no timed step can change the registers in
        // between.
        for (uint8_t function : {5, 6, 7}) {
            IOB_ExecuteFunction(board, function);
        }
        EXPECT_EQ(board.IOB_HWVAR[PUMP_G1], c.pumpG1) << c.manual << " " << c.exercise;
        EXPECT_EQ(board.IOB_HWVAR[VXV_COOLING], c.valve) << c.manual << " " << c.exercise;
        EXPECT_EQ(board.IOB_HWVAR[PUMP_G2], c.pumpG2) << c.manual << " " << c.exercise;
    }
    // The last row left the pump running in the heating season; the alarm must stop it when its
    // function runs again.
    r[Ex_T1_ALARM] = 1;
    IOB_ExecuteFunction(board, 5);
    EXPECT_EQ(board.IOB_HWVAR[PUMP_G1], 0);
}

}  // namespace
