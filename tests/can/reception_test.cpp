// Reception: values filed by the message tables, what ends a pass's reception, the queue's
// limits, and the version alerts.
#include "communication_fixture.h"

namespace {

using Reception = CommunicationFixture;

// The kind and access arguments of CANID_Make stay at their defaults, so these ids are plain board
// registers. The service frames further down pass the access argument themselves.
constexpr uint32_t Board(unsigned type, unsigned node, unsigned reg) { return CANID_Make(type, node, reg); }

// The width of the target variable decides how much of a payload counts. ID_SENSORS_E11_T1 takes
// {0x12, 0x34} as 0x1234, high byte first, while ID_COMPRESSOR_COMMUNICATION_ERR keeps just the
// last byte of the same payload, 0x34. A single byte in the wider variable is the value itself,
// 0x12.
TEST_F(Reception, PayloadsAreFiledByTheVariableSize)
{
    struct Case {
        uint32_t id;
        std::vector<uint8_t> payload;
        int variable;
        uint32_t expected;
    };
    const Case cases[] = {
        {Board(BOARD_IOBK27, 0, 0), {0x12}, ID_SENSORS_E11_T1, 0x12},
        {Board(BOARD_IOBK27, 0, 0), {0x12, 0x34}, ID_SENSORS_E11_T1, 0x1234},
        {Board(BOARD_IOBK27, 0, 54), {0x12, 0x34}, ID_COMPRESSOR_COMMUNICATION_ERR, 0x34},
        {Board(BOARD_IOB2741_WOOD_HEATING, 1, 8), {1}, ID_HW_E72_EXT, 1},
        {Board(BOARD_IOB2741_EXTERN_HEAT, 3, 219), {2}, ID_MIXING_VALVE_MODE_GLOBAL, 2},
        {Board(BOARD_IOB2741_COOLING, 1, 219), {4}, ID_MIXING_VALVE_MODE_GLOBAL, 4},
    };
    for (const Case& c : cases) {
        // Neighbouring cases share a variable, so it is cleared first. Otherwise a frame that was
        // not filed could pass on the value of the case before.
        COMMUNICATION_WriteVariable(c.variable, 0);
        Receive(c.id, c.payload);
        COMMUNICATION_ProcessReceived();
        EXPECT_EQ(COMMUNICATION_ReadVariable(c.variable), c.expected) << std::hex << c.id;
    }
}

TEST_F(Reception, FramesTheTablesDoNotReceiveChangeNothing)
{
    // The whole variable block is copied, so a stray write to some unrelated variable shows up as
    // well.
    const std::vector<uint8_t> block(variable_bytes(), variable_bytes() + sizeof variable);
    Receive(Board(BOARD_IOBK27, 0, 55), {9});               // an output of the inverter board
    Receive(Board(BOARD_IOBK27, 1, 0), {9});                // a node the list does not have
    Receive(Board(BOARD_IOB2741_EXTERN_HEAT, 2, 23), {9});  // a row the controller only sends
    Receive(Board(BOARD_IOBK27, 0, 54), {});                // an empty data frame
    Receive(Board(BOARD_IOB2741_EXTERN_HEAT, 2, 219), {});
    COMMUNICATION_ProcessReceived();
    // Frames that file no value may still mark their board as present. The three presence fields
    // are therefore put back from the copy before the comparison, with the ID_ constants serving
    // as byte offsets into the block.
    variable.IOBK27_CONNECTED = block[ID_IOBK27_CONNECTED];
    variable.IOB2741_2_EXTERN_HEAT_CONNECTED = block[ID_IOB2741_2_EXTERN_HEAT_CONNECTED];
    variable.IOB2741_CONNECTED_BITMASK = block[ID_IOB2741_CONNECTED_BITMASK];
    EXPECT_EQ(std::memcmp(variable_bytes(), block.data(), block.size()), 0);
}

// The node number picks the bit: board 3 sets bit 3, and board 5 sets its bit and clears it again
// with the second frame, which leaves 1 << 3. Register 290 of cooling board 1 goes to the SUB
// sensor type and must leave the MAIN one at 0.
TEST_F(Reception, ExtraBoardInputsFollowTheirNodes)
{
    Receive(Board(BOARD_IOB2741_EXTERN_HEAT, 3, 8), {1});
    Receive(Board(BOARD_IOB2741_EXTERN_HEAT, 5, 8), {1});
    Receive(Board(BOARD_IOB2741_EXTERN_HEAT, 5, 8), {0});
    Receive(Board(BOARD_IOB2741_COOLING, 1, 290), {3});
    COMMUNICATION_ProcessReceived();
    EXPECT_EQ(+variable.ICONS_IOB2741_EXTERN_BITMASK, 1 << 3);
    EXPECT_EQ(+variable.MV_COOLING_SUB_FLOWSENSOR_TYPE, 3);
    EXPECT_EQ(+variable.MV_COOLING_MAIN_FLOWSENSOR_TYPE, 0);
}

TEST_F(Reception, TheQueueHolds109FramesAndDropsOversizedOnes)
{
    const uint8_t nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Nine bytes are one more than a classic CAN frame can carry. The frame has to be dropped
    // before it takes a slot, so front and rear still meet, which marks an empty queue.
    COMMUNICATION_ReceiveFrame(Board(BOARD_IOBK27, 0, 0) | CANID_DATA_FRAME, nine, 9);
    EXPECT_EQ(COMMUNICATION_receive_queue.front, COMMUNICATION_receive_queue.rear);

    // Each frame carries its own index, so the value left after the pass tells which frame was
    // filed last.
    for (int i = 0; i < 110; ++i) {
        Receive(Board(BOARD_IOBK27, 0, 54), {static_cast<uint8_t>(i)});
    }
    COMMUNICATION_ProcessReceived();
    // Frames 0 to 108 fill the queue and the one with 109 is lost. If a full queue overwrote its
    // oldest frame instead, 109 would be read here.
    EXPECT_EQ(+variable.COMPRESSOR_COMMUNICATION_ERR, 108);
}

TEST_F(Reception, AServiceFrameEndsThePassAndTheRestWaits)
{
    // A remote frame with the access flag is a service read. Answering it takes the rest of the
    // pass, so the board frame queued behind it is filed one pass later: the variable reads 0
    // first, then 7.
    Receive(CANID_Make(BOARD_CONTROLLER, 0, ID_ACCESS_LEVEL, 0, true), {0, 0}, true);
    Receive(Board(BOARD_IOBK27, 0, 54), {7});
    COMMUNICATION_ProcessReceived();
    EXPECT_EQ(TakeSent().size(), 1u);
    EXPECT_EQ(+variable.COMPRESSOR_COMMUNICATION_ERR, 0);
    COMMUNICATION_ProcessReceived();
    EXPECT_EQ(+variable.COMPRESSOR_COMMUNICATION_ERR, 7);
}

TEST_F(Reception, AFrameArrivingWhileThePassSendsIsQueuedForTheNextPass)
{
    // A board on the same process answers inside the send, as the in-process bus delivers.
    HAL_Services services {};
    // The transmit hook calls back into the receive path while COMMUNICATION_ProcessReceived is
    // still on the stack, so the queue must accept a frame during its own processing. The version
    // request ends the first pass, and the 9 is filed by the second.
    services.can_transmit = [](uint32_t, bool, uint8_t, const uint8_t*) {
        const uint8_t value = 9;
        COMMUNICATION_ReceiveFrame(CANID_Make(BOARD_IOBK27, 0, 54) | CANID_DATA_FRAME, &value, 1);
    };
    HAL_Install(services);
    Receive(CANID_Make(BOARD_CONTROLLER, 0, SERVICE_VERSION), {}, true);
    COMMUNICATION_ProcessReceived();
    EXPECT_EQ(+variable.COMPRESSOR_COMMUNICATION_ERR, 0);
    COMMUNICATION_ProcessReceived();
    EXPECT_EQ(+variable.COMPRESSOR_COMMUNICATION_ERR, 9);
}

TEST_F(Reception, AnUnknownBoardRaisesItsAlertAndEndsThePass)
{
    Receive(CANID_Make(31, 7, 0), {1});
    Receive(Board(BOARD_IOBK27, 0, 54), {7});
    COMMUNICATION_ProcessReceived();
    EXPECT_TRUE(ALERT_IsActive(AlertID(81)));
    // The known frame behind it would have stored 7 had the pass gone on after the unknown board.
    EXPECT_EQ(+variable.COMPRESSOR_COMMUNICATION_ERR, 0);
}

TEST_F(Reception, SuspendedReceptionStoresNothingButCountsPresence)
{
    COMMUNICATION_reception_suspended = 1;
    // Cleared so that the reload to COMMUNICATION_board_timeout is visible. Suspension discards
    // the payload, yet the sender still counts as present.
    variable.IOBK27_CONNECTED = 0;
    Receive(Board(BOARD_IOBK27, 0, 54), {7});
    COMMUNICATION_ProcessReceived();
    EXPECT_EQ(+variable.COMPRESSOR_COMMUNICATION_ERR, 0);
    EXPECT_EQ(+variable.IOBK27_CONNECTED, COMMUNICATION_board_timeout);
}

// Register 2047 carries a version of two bytes, high byte first. Each limit is tested from both
// sides: 133 passes and 132 is too old, 130 passes and 129 is too old, 0x195 passes and 0x194 is
// too old. The first frame is already too old but raises nothing, because SETUP_COMPLETED is not
// yet set.
TEST_F(Reception, OldBoardVersionsRaiseTheirAlertsOnceSetUpIsComplete)
{
    Receive(Board(BOARD_IOB37702_LW, 0, 2047), {0, 132});
    COMMUNICATION_ProcessReceived();
    EXPECT_FALSE(ALERT_IsActive(AlertID(329)));

    variable.SETUP_COMPLETED = 1;
    Receive(Board(BOARD_IOB37702_LW, 0, 2047), {0, 133});
    Receive(Board(BOARD_KDM4471, 0, 2047), {0, 130});
    Receive(Board(BOARD_IOB2741_EXTERN_HEAT, 4, 2047), {1, 0x95});
    COMMUNICATION_ProcessReceived();
    EXPECT_FALSE(ALERT_IsActive(AlertID(329)));
    EXPECT_FALSE(ALERT_IsActive(AlertID(328)));
    EXPECT_FALSE(ALERT_IsActive(AlertID(300)));

    Receive(Board(BOARD_IOB37702_LW, 1, 2047), {0, 132});
    Receive(Board(BOARD_KDM4471, 0, 2047), {0, 129});
    Receive(Board(BOARD_IOB2741_COOLING, 0, 2047), {1, 0x94});
    // One pass handles all three frames, so a version alert does not end the pass the way an
    // unknown board does.
    COMMUNICATION_ProcessReceived();
    EXPECT_TRUE(ALERT_IsActive(AlertID(329)));
    EXPECT_TRUE(ALERT_IsActive(AlertID(328)));
    EXPECT_TRUE(ALERT_IsActive(AlertID(300)));
}

TEST_F(Reception, PowerUpAsksEveryBoardForItsInputs)
{
    COMMUNICATION_RequestInputs();
    const std::vector<SentFrame> frames = TakeSent();
    // The input messages of the lists, then mode and room setpoint of extra boards 1..9.
    ASSERT_EQ(frames.size(), 247u + 18u);
    EXPECT_TRUE(frames[0].remote);
    EXPECT_EQ(frames[0].id, CANID_Make(BOARD_IOBK27, 0, 0));
    // A remote frame has no payload on the bus, so the size here is the length being asked for.
    EXPECT_EQ(frames[0].data.size(), 2u);
    // The extra boards follow the 247 list messages with two requests each. Index 247 is the mode
    // of board 1, and index 247 + 17 = 264 is the room setpoint of board 9.
    EXPECT_EQ(frames[247].id, CANID_Make(BOARD_IOB2741_EXTERN_HEAT, 1, 219));
    EXPECT_EQ(frames[264].id, CANID_Make(BOARD_IOB2741_EXTERN_HEAT, 9, 239));
    for (const SentFrame& frame : frames) {
        // An id handed to the bus may hold no bits outside CANID_BUS_MASK; this is checked for all
        // 265 frames.
        EXPECT_EQ(frame.id & ~CANID_BUS_MASK, 0u);
    }
}

}  // namespace
