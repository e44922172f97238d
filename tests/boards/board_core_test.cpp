// What every board shares, shown on the base board: identifiers, lamp fading, which frames it
// takes and from whom, register writes, the address text, and garbage frames.
#include <gtest/gtest.h>

#include <functional>

#include "BigBaseBoard.h"
#include "core/ntc.h"
#include "recording_controller.h"

namespace {

// The defaulted equality lets one EXPECT_EQ compare all three colour channels at once; they are
// named by their place in the word.
struct Channels {
    int low, middle, high;
    bool operator==(const Channels&) const = default;
};

// Cuts a colour word into its three lowest bytes, so 0x00FF0000 becomes {0, 0, 255}. Bits 24 and
// up are dropped.
Channels ChannelsOf(uint32_t colour)
{
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF)};
}

// The hub is declared first because the controller and the board are both built on it, and members
// are destroyed in reverse order, so it outlives them. GoogleTest builds a new fixture for each
// test, so registers and lamps never carry over from one test to another.
class BoardCoreTest : public ::testing::Test {
protected:
    CanBusHub hub;
    RecordingController controller{hub};
    BigBaseBoard board{hub};
};

TEST(BoardIdentifier, FieldsAreMaskedToTwentyNineBits)
{
    // The address fills bits 0 to 3, the type bits 4 to 13, the register bits 14 to 24 and the
    // kind bits 27 and 28.
    EXPECT_EQ(BoardCore::BuildIdentifier(32, 0, 2047, 1), (1u << 27) | (2047u << 14) | (32u << 4));
    EXPECT_EQ(BoardCore::BuildIdentifier(35, 2, 22, 2), (2u << 27) | (22u << 14) | (35u << 4) | 2u);
    // Register beyond 11 bits, type beyond 10, address beyond 4, kind beyond 2: cut, never
    // spilling over; bits 25 and 26 stay clear.
    EXPECT_EQ(BoardCore::BuildIdentifier(0xFFFF, 0xFF, 0xFFFF, 0xFF), 0x19FFFFFFu);
    // Bit 25 lies just above the register field: shifted down by 14 without a mask it would add
    // 2048 to the result.
    EXPECT_EQ(BoardCore::RegisterOf(0x19FFFFFFu | (1u << 25) | (1u << 31)), 2047);
}

TEST(BoardIndicator, FadesToItsRestingColourAndStays)
{
    uint32_t green = BOARD_COLOUR_GREEN;
    green = BoardCore::FadeIndicator(green, BOARD_COLOUR_GREY, BoardCore::FADE_PERCENT);
    EXPECT_EQ(ChannelsOf(green), (Channels{21, 234, 21}));
    // Starts at 2 because the call above was the first step. After 21 steps the channels stand ten
    // apart, at 123 and 133, and a further step moves neither.
    for (int tick = 2; tick <= 21; ++tick) {
        green = BoardCore::FadeIndicator(green, BOARD_COLOUR_GREY, BoardCore::FADE_PERCENT);
    }
    EXPECT_EQ(ChannelsOf(green), (Channels{123, 133, 123}));
    EXPECT_EQ(BoardCore::FadeIndicator(green, BOARD_COLOUR_GREY, BoardCore::FADE_PERCENT), green);
    EXPECT_EQ(BoardCore::FadeIndicator(green, BOARD_COLOUR_GREY, 0), green) << "no step, no division by zero";
}

TEST_F(BoardCoreTest, SendingLightsTheSendLampAndTheStepFadesBothLamps)
{
    controller.Request(32, 0, 15);
    EXPECT_EQ(board.Send_LED, BOARD_COLOUR_GREEN);
    EXPECT_EQ(board.Recieve_LED, BOARD_COLOUR_RED);
    // Disabling the board does not stop the fade: the step still moves both lamps on by one, to
    // the same 21 and 234 as in the plain fade test.
    board.EnabledClick(false);
    board.Step100ms();
    EXPECT_EQ(ChannelsOf(board.Send_LED), (Channels{21, 234, 21}));
    EXPECT_EQ(ChannelsOf(board.Recieve_LED), (Channels{234, 21, 21}));
}

// The mask is applied to the frame's node, not to the board's own address. Node 9 is binary 1001,
// whose low three bits give 1, so it reaches address 1; a board at address 9 is compared with that
// 1 and does not match.
TEST_F(BoardCoreTest, TakesOnlyFramesOfItsTypeAndTheLowThreeBitsOfItsAddress)
{
    struct Case {
        const char* what;
        uint8_t address;
        unsigned type;
        unsigned node;
        bool taken;
    };
    const Case cases[] = {
        {"its own", 1, 32, 1, true},
        {"another type", 1, 33, 1, false},
        {"another node", 1, 32, 2, false},
        {"node 9 reaches address 1", 1, 32, 9, true},
        {"address 9 hears nothing", 9, 32, 9, false},
    };
    for (const Case& c : cases) {
        board.Address = c.address;
        // Without this reset the 0x1234 stored by the first case would still be there when the
        // second expects 0.
        board.Registers[40] = 0;
        board.Recieve_LED = BOARD_COLOUR_GREY;
        controller.Write(c.type, c.node, 40, {0x12, 0x34});
        EXPECT_EQ(board.Registers[40], c.taken ? 0x1234 : 0) << c.what;
        EXPECT_EQ(board.Recieve_LED, c.taken ? BOARD_COLOUR_RED : BOARD_COLOUR_GREY) << c.what;
    }
}

// A board takes the writes of a controller, of this program or another, and nothing a board
// sends: not the answers and pushes of a board of the same type and address, nor the
// announcement of a board that announces itself as this one's type and address. The receive
// lamp shows only what the board takes.
TEST_F(BoardCoreTest, TakesWritesFromControllersOnlyWhereverTheyAre)
{
    // A second endpoint on the same hub that sends as a board. Its receive callback is empty,
    // since only what it sends matters here.
    TCANSim sibling(CanSimEndpointKind::Board, hub);
    const int siblingNode = sibling.AddNode([](void*, uint32_t, uint8_t*, uint8_t, CanSimSender) {}, nullptr);
    const uint8_t value[2] = {0x12, 0x34};
    struct Case {
        const char* what;
        std::function<void(uint16_t registerNumber)> send;
        bool taken;
    };
    const Case cases[] = {
        {"this program's controller", [&](uint16_t r) { controller.Write(32, 0, r, {0x12, 0x34}); }, true},
        {"another program's controller",
         [&](uint16_t r) {
             // The same identifier and bytes as in the other cases; only the declared kind of the
             // sender differs, so that alone decides the outcome.
             hub.DeliverFromOutside(CanSimMakeFrame(CANID_Make(32, 0, r), value, 2, false), {CanSimEndpointKind::Controller});
         },
         true},
        {"a board of this program", [&](uint16_t r) { sibling.Send(siblingNode, CANID_Make(32, 0, r), value, 2, false); },
         false},
        {"a board of another program",
         [&](uint16_t r) {
             hub.DeliverFromOutside(CanSimMakeFrame(CANID_Make(32, 0, r), value, 2, false), {CanSimEndpointKind::Board});
         },
         false},
    };
    for (const Case& c : cases) {
        board.Registers[40] = 0;
        board.Recieve_LED = BOARD_COLOUR_GREY;
        c.send(40);
        EXPECT_EQ(board.Registers[40], c.taken ? 0x1234 : 0) << c.what;
        EXPECT_EQ(board.Recieve_LED, c.taken ? BOARD_COLOUR_RED : BOARD_COLOUR_GREY) << c.what;
        EXPECT_EQ(board.ControllerHeard, c.taken) << c.what;
        // Cleared after the check so that a taken case cannot pass its mark on to the next. The
        // last case is refused, which leaves the lamp grey and the mark false for the announcement
        // below.
        board.ControllerHeard = false;
    }
    sibling.Send(siblingNode, CANID_Make(32, 0, BOARD_REGISTER_ANNOUNCEMENT), nullptr, 0, false);
    EXPECT_EQ(board.Recieve_LED, BOARD_COLOUR_GREY) << "a sibling's announcement";
    EXPECT_FALSE(board.ControllerHeard) << "a sibling's announcement";
}

TEST_F(BoardCoreTest, WithEnabledClearedItNeitherStoresNorAnswers)
{
    board.EnabledClick(false);
    // Empties the record of anything sent while the board was still enabled, so the later check
    // sees only what follows.
    controller.Take();
    controller.Write(32, 0, 40, {0x12, 0x34});
    controller.Request(32, 0, 40);
    controller.Request(32, 0, 2047);
    EXPECT_EQ(board.Registers[40], 0);
    EXPECT_TRUE(controller.Take().empty());
    EXPECT_EQ(board.Recieve_LED, BOARD_COLOUR_GREY);
    EXPECT_FALSE(board.ControllerHeard);
}

TEST_F(BoardCoreTest, WritesStoreOneByteOrTheFirstTwoBigEndian)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        uint16_t stored;
    };
    const Case cases[] = {
        {"one byte is not sign-extended", {0xFF}, 0x00FF},
        {"two bytes big-endian", {0x01, 0x02}, 0x0102},
        {"the third byte is ignored", {0x01, 0x02, 0x03}, 0x0102},
        {"no data stores nothing", {}, 0x4242},
    };
    for (const Case& c : cases) {
        // A value that no case writes, so the case without data can be told from one that stores
        // 0. In the first case, sign extension would give 0xFFFF instead of 0x00FF.
        board.Registers[36] = 0x4242;
        controller.Write(32, 0, 36, c.data);
        EXPECT_EQ(board.Registers[36], c.stored) << c.what;
    }
    EXPECT_TRUE(controller.Take().empty()) << "a write draws no answer";
}

TEST_F(BoardCoreTest, AddressTextIsANumberOrTheAddressStays)
{
    EXPECT_TRUE(board.BoardAddressChange("3"));
    EXPECT_EQ(board.Address, 3);
    // The address is already 3, so for "3a" and " 3" it would look right even if the text were
    // read as 3; the returned false is what tells them apart.
    for (const char* text : {"", "x", "3a", " 3", "99999999999", "-1"}) {
        EXPECT_FALSE(board.BoardAddressChange(text)) << text;
        EXPECT_EQ(board.Address, 3) << text;
    }
    EXPECT_TRUE(board.BoardAddressChange("9")) << "not range-checked: such a board hears nothing";
    EXPECT_EQ(board.Address, 9);
}

TEST_F(BoardCoreTest, InputControlsSetTheirTagsRegister)
{
    board.CheckBoxClick(24, true);
    board.TrackBarChange(3, 317);
    EXPECT_EQ(board.Registers[24], 1);
    // The expected count comes from the conversion function itself, so this checks that the
    // slider's value passes through it, not what the table holds.
    EXPECT_EQ(board.Registers[3], NTC_TemperatureToAdc(317));
    board.TrackBarChange(0, -600);
    EXPECT_EQ(board.Registers[0], 1023) << "colder than the sensor table: its last count";
    board.CheckBoxClick(47, true);  // beyond the file: nothing
    board.TrackBarChange(2047, 0);
}

// Every register number, write lengths 0..8, remote requests and stray identifier bits: only
// registers of the file change, and nothing reads or writes outside it.
TEST_F(BoardCoreTest, NoFrameReachesBeyondTheRegisterFile)
{
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    // Eleven bits hold 2048 register numbers; the upper half of this range tries numbers too large
    // for the field.
    for (unsigned registerNumber = 0; registerNumber < 4096; ++registerNumber) {
        const uint32_t identifier = CANID_Make(32, 0, registerNumber) | (1u << 26) | (3u << 27);
        // The remainder picks the length: register 36 gets no bytes, register 40 gets the first
        // four and register 44 all eight.
        controller.SendRaw(identifier, std::vector<uint8_t>(bytes.begin(), bytes.begin() + registerNumber % 9), false);
        controller.SendRaw(identifier, {}, true);
    }
    for (const BoardFrame& frame : controller.Take()) {
        // 2047 lies outside the register file but is a number a board may still send.
        EXPECT_TRUE(frame.registerNumber < BigBaseBoard::REGISTER_COUNT || frame.registerNumber == 2047)
            << frame.registerNumber;
    }
    EXPECT_EQ(board.Registers.size(), BigBaseBoard::REGISTER_COUNT);
}

}  // namespace
