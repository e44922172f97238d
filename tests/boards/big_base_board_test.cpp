// The base I/O board against a recording controller: answers, pushes before and after the
// controller is heard, the announcement, variants and their captions.
#include <gtest/gtest.h>

#include <string>

#include "BigBaseBoard.h"
#include "BigBaseCaptions.h"
#include "core/ntc.h"
#include "recording_controller.h"

namespace {

// Puts the board and a recording controller on one hub. Tests drive the board by its steps and
// controls, then compare what Take() returns; Take() also empties the record, so each call shows
// only the frames since the last one.
class BigBaseBoardTest : public ::testing::Test {
protected:
    // Declared first because the other two are built on it, and so it is destroyed after them.
    CanBusHub hub;
    RecordingController controller{hub};
    BigBaseBoard board{hub};

    // The controller addresses the board once; its status then goes out one item a second.
    void HearTheController()
    {
        controller.Write(32, 0, 46, {0});
        ASSERT_TRUE(board.ControllerHeard);
    }
    // Lets the first 100 ms step send what differs from nothing sent yet.
    void SendTheFirstChanges()
    {
        board.Step100ms();
        // Taken only to be thrown away, so that a test starts with an empty record.
        controller.Take();
    }
};

TEST_F(BigBaseBoardTest, AnswersEachRegisterInItsWidthAsItsOwnTypeAndAddress)
{
    // Register 12 is answered in one byte, so only the low 0x01 of 0x0301 may come back; register
    // 15 is answered in two, high byte first.
    board.Registers[12] = 0x0301;
    board.Registers[15] = 0x0102;
    board.Registers[24] = 1;
    board.Registers[36] = 0x0102;
    struct Case {
        unsigned registerNumber;
        std::vector<BoardFrame> answer;
    };
    // The version, 2047, has 1 in its fourth field where the other answers have 0. Registers 47
    // and 2046 draw no answer at all.
    const Case cases[] = {
        {12, {{32, 0, 12, 0, {0x01}}}},
        {15, {{32, 0, 15, 0, {0x01, 0x02}}}},
        {24, {{32, 0, 24, 0, {0x01}}}},
        {36, {{32, 0, 36, 0, {0x01, 0x02}}}},
        {2047, {{32, 0, 2047, 1, {0x00, 0x85}}}},
        {47, {}},
        {2046, {}},
    };
    for (const Case& c : cases) {
        controller.Request(32, 0, c.registerNumber);
        EXPECT_EQ(controller.Take(), c.answer) << c.registerNumber;
    }

    // Address "2" and variant 3 move the board to type 35, address 2; the same register must then
    // answer under the new pair.
    board.BoardAddressChange("2");
    board.ComboBox1Change(3);
    controller.Request(35, 2, 15);
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{35, 2, 15, 0, {0x01, 0x02}}}));
}

TEST_F(BigBaseBoardTest, UntilTheControllerIsHeardEverySecondCarriesTheWholeStatus)
{
    board.CheckBoxClick(23, true);
    board.TrackBarChange(4, 450);
    board.Step1s();
    std::vector<BoardFrame> expected = {{32, 0, 2047, 1, {0x00, 0x85}}};
    for (unsigned input = 0; input < 9; ++input) {
        expected.push_back({32, 0, input, 2, Word(board.Registers[input])});
    }
    // The ten one-byte inputs complete the 20 frames: one version, nine two-byte inputs and these.
    // Only input 23 was ticked.
    for (unsigned input = 22; input < 32; ++input) {
        expected.push_back({32, 0, input, 1, {static_cast<uint8_t>(input == 23 ? 1 : 0)}});
    }
    EXPECT_EQ(controller.Take(), expected);
    EXPECT_EQ(board.Registers[4], NTC_TemperatureToAdc(450));

    board.Step1s();
    EXPECT_EQ(controller.Take().size(), 20u) << "again the next second";
    // The one-second step has already sent the current values, so the 100 ms step finds no
    // difference.
    board.Step100ms();
    EXPECT_TRUE(controller.Take().empty()) << "nothing changed";
}

TEST_F(BigBaseBoardTest, OnceHeardOneStatusItemASecondInTurnAndChangesAtOnce)
{
    // Without this the first values would go out as changes, and the seconds below would carry
    // more than one frame.
    SendTheFirstChanges();
    HearTheController();
    std::vector<unsigned> registers;
    // The turn has 20 items, so the 21st second shows it starting again at the version.
    for (int second = 0; second < 21; ++second) {
        board.Step1s();
        const std::vector<BoardFrame> sent = controller.Take();
        ASSERT_EQ(sent.size(), 1u) << second;
        registers.push_back(sent[0].registerNumber);
    }
    EXPECT_EQ(registers, (std::vector<unsigned>{2047, 0, 1, 2, 3, 4, 5, 6, 7, 8, 22, 23, 24, 25, 26, 27, 28, 29,
                                                30, 31, 2047}));

    // A change does not wait for its place in the turn: it goes out at the next 100 ms step, once.
    board.CheckBoxClick(24, true);
    board.Step100ms();
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{32, 0, 24, 1, {0x01}}}));
    board.Step100ms();
    EXPECT_TRUE(controller.Take().empty());
}

// The item due is chosen by its place in the turn, whatever else went out in the same second.
TEST_F(BigBaseBoardTest, AChangeDoesNotTakeTheTurnOfTheItemDue)
{
    SendTheFirstChanges();
    HearTheController();
    board.Step1s();  // the version
    controller.Take();
    board.TrackBarChange(5, 200);
    board.Step1s();  // register 0 is due; register 5 changed
    const std::vector<BoardFrame> sent = controller.Take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].registerNumber, 0u);
    EXPECT_EQ(sent[1].registerNumber, 5u);
    // The version was place 0 and register 0 place 1, so 2 is next; the extra frame for register 5
    // has not moved the turn.
    EXPECT_EQ(board.StatusTurn, 2);
}

TEST_F(BigBaseBoardTest, TheFirstStepSendsTheSlidersCountsAtZeroDegrees)
{
    board.Step100ms();
    const std::vector<BoardFrame> sent = controller.Take();
    // Only the nine sliders' registers go out: at zero degrees their counts differ from nothing
    // sent yet, while the one-byte inputs send nothing.
    ASSERT_EQ(sent.size(), 9u);
    for (unsigned input = 0; input < 9; ++input) {
        EXPECT_EQ(sent[input], (BoardFrame{32, 0, input, 2, Word(NTC_TemperatureToAdc(0))}));
    }
}

TEST_F(BigBaseBoardTest, EnablingClearsTheOutputsAndAnnouncesAsTheFirstLiquidWaterBoard)
{
    // Moves the board away from type 32, address 0, so that the announcement below can be seen to
    // use that pair and not the board's own.
    board.BoardAddressChange("2");
    board.ComboBox1Change(3);
    for (uint16_t relay : BigBaseBoard::RELAY_REGISTERS) {
        board.Registers[relay] = 1;
    }
    board.Registers[BigBaseBoard::ANALOG_OUTPUT] = 55;
    // A register outside the outputs, set to show that enabling leaves it alone.
    board.Registers[40] = 7;

    board.EnabledClick(false);
    // Both steps run while the board is off, since either could send if the check were missing
    // from it.
    board.Step100ms();
    board.Step1s();
    EXPECT_TRUE(controller.Take().empty()) << "a board not connected sends nothing";

    board.EnabledClick(true);
    EXPECT_EQ(controller.Take(), (std::vector<BoardFrame>{{32, 0, 2046, 0, {}}}));
    for (uint16_t relay : BigBaseBoard::RELAY_REGISTERS) {
        EXPECT_EQ(board.Registers[relay], 0) << relay;
    }
    EXPECT_EQ(board.Registers[BigBaseBoard::ANALOG_OUTPUT], 0);
    EXPECT_EQ(board.Registers[40], 7) << "only the outputs are cleared";
}

TEST_F(BigBaseBoardTest, VariantsSetTheBoardTypeAndNothingElse)
{
    // Indexed by variant. Several share a type: variants 0 to 2 are all 32, and 5 and 6 are both
    // 34.
    const uint16_t types[BigBaseBoard::VARIANT_COUNT] = {32, 32, 32, 35, 33, 34, 34, 36, 37, 39};
    HearTheController();
    // A turn of 7 and a controller already heard are not the starting state, so a variant change
    // that reset either would show at the end.
    board.StatusTurn = 7;
    for (int item = 0; item < BigBaseBoard::VARIANT_COUNT; ++item) {
        EXPECT_TRUE(board.ComboBox1Change(item));
        EXPECT_EQ(board.BoardTypeCode, types[item]) << item;
    }
    // Valid variants are 0 to 9. A number just outside either end is refused and leaves the type
    // at 39, from the last valid choice.
    EXPECT_FALSE(board.ComboBox1Change(10));
    EXPECT_FALSE(board.ComboBox1Change(-1));
    EXPECT_EQ(board.BoardTypeCode, 39);
    EXPECT_EQ(board.StatusTurn, 7);
    EXPECT_TRUE(board.ControllerHeard);
    EXPECT_TRUE(controller.Take().empty());
}

TEST(BigBaseCaptions, EachVariantShowsItsSet)
{
    // Wrapped in std::string so that the texts are compared and not their pointers. The set is
    // dereferenced unchecked, so pass only a variant and address that have one.
    auto caption = [](int item, const char* address, int label) {
        return std::string(BigBaseCaption(*BigBaseCaptionSet(item, address), label));
    };
    EXPECT_EQ(caption(0, "0", 4), "Växelventil");
    EXPECT_EQ(caption(2, "0", 2), "") << "Do3 blank on the electric-heat boards";
    EXPECT_EQ(caption(1, "0", 2), "Shunt +");
    EXPECT_EQ(caption(3, "0", 9), "Tillskott tillåt");
    // Variant 3 chooses its set by address: label 5 is blank at "2" but "G7B" at "3".
    EXPECT_EQ(caption(3, "2", 4), "Växelventil");
    EXPECT_EQ(caption(3, "2", 5), "");
    EXPECT_EQ(caption(3, "3", 5), "G7B");
    EXPECT_EQ(caption(5, "0", BIGBASE_ANALOG_OUTPUT_LABEL), "");
    EXPECT_EQ(caption(7, "0", BIGBASE_FIRST_DIGITAL_LABEL + 5), "Extern 1");
    EXPECT_EQ(caption(8, "0", BIGBASE_FIRST_TEMPERATURE_LABEL + 6), "Värmebärare ut GT8:2");
    EXPECT_EQ(std::string(BigBaseCaption(BIGBASE_FORM_CAPTIONS, 3)), "Label_7");

    // No set is returned in these four cases, so a caller must test the result before using it.
    EXPECT_FALSE(BigBaseCaptionSet(3, "4")) << "another address keeps the captions";
    EXPECT_FALSE(BigBaseCaptionSet(3, ""));
    EXPECT_FALSE(BigBaseCaptionSet(9, "0")) << "the unknown card keeps them";
    EXPECT_FALSE(BigBaseCaptionSet(10, "0"));
    EXPECT_STREQ(BigBaseCaption(BIGBASE_CAPTION_SETS, 0), "");
}

}  // namespace
