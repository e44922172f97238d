// The generated board message tables: layout rules and the identifiers they carry.
#include <gtest/gtest.h>

#include "core/communication/boardtables.h"
#include "core/sysvar/sysvar.h"

namespace {

// Walks every board message list to check each row against the type and node of its list, then
// pins single rows of the lists and of two MV tables. The tests only read the tables, so they need
// no fixture and can run in either order. Row positions are part of what is pinned: moving a row
// can break the second test even when its contents stay right.
TEST(BoardMessageTables, EveryListHasItsTypeAndNodeAndInputsBeforeOutputs)
{
    int outputs = 0;
    for (const BoardMessageList& list : COMMUNICATION_board_lists) {
        bool seen_output = false;
        for (int k = 0; k < list.count; ++k) {
            const BoardMessage& message = list.messages[k];
            EXPECT_EQ(CANID_BoardType(message.identifier), static_cast<unsigned>(list.type));
            EXPECT_EQ(CANID_Node(message.identifier), BoardMessageList_Node(list));
            EXPECT_NE(BoardMessage_IsInput(message), BoardMessage_IsOutput(message));
            // An input row after an output row in the same list fails here; the flag starts afresh
            // with each list.
            EXPECT_FALSE(seen_output && BoardMessage_IsInput(message));
            if (BoardMessage_IsOutput(message)) {
                seen_output = true;
                ++outputs;
                // Outputs are encoded as one byte or two, so an output row naming a four-byte
                // variable fails. Input rows are not held to this.
                const uint8_t size = SYSVAR_GetSize(message.variable);
                EXPECT_TRUE(size == 1 || size == 2) << message.variable;
            }
        }
    }
    // Summed over all the lists, so adding or removing an output row in one of them means changing
    // this number too.
    EXPECT_EQ(outputs, 166);
}

TEST(BoardMessageTables, WorkedEntries)
{
    const BoardMessageList& second_heat_source = COMMUNICATION_board_lists[4];
    EXPECT_EQ(BoardMessageList_Node(second_heat_source), 1u);
    EXPECT_EQ(second_heat_source.presence, &variable.IOB2741_2_WOOD_HEATING_CONNECTED);
    EXPECT_EQ(second_heat_source.messages[2].identifier, CANID_INPUT | CANID_Make(66, 1, 8));
    EXPECT_EQ(second_heat_source.messages[2].variable, ID_HW_E72_EXT);

    // Row 18 of the extra heating table is register 219 both ways, node 0.
    EXPECT_EQ(MV_messages_extern_heat[18].identifier, 0xC036C400u);
    EXPECT_EQ(MV_messages_extern_heat[18].variable, ID_MIXING_VALVE_MODE_GLOBAL);
    // The node goes into the low bits, giving 0xC036C403, and the bus mask then drops the two
    // direction flags at the top, leaving 0x36C403.
    EXPECT_EQ(CANID_WithNode(MV_messages_extern_heat[18].identifier, 3) & CANID_BUS_MASK, 0x36C403u);

    EXPECT_EQ(MV_messages_extern_heat[162].variable, ID_HW_SYSTEM_ON);
    EXPECT_EQ(MV_messages_cooling[162].variable, ID_HEATING_SEASON_ACTIVE);
    EXPECT_EQ(CANID_Parameter(MV_messages_cooling[162].identifier), 112u);
    // The same row index can run in opposite directions in the two tables: row 157 is an input
    // only for cooling, row 97 only for extra heating.
    EXPECT_TRUE(BoardMessage_IsInput(MV_messages_cooling[157]));
    EXPECT_FALSE(BoardMessage_IsInput(MV_messages_extern_heat[157]));
    EXPECT_TRUE(BoardMessage_IsInput(MV_messages_extern_heat[97]));
    EXPECT_FALSE(BoardMessage_IsInput(MV_messages_cooling[97]));
    EXPECT_EQ(CANID_Parameter(MV_messages_extern_heat[MV_FIRST_BROADCAST_ROW].identifier), 2047u);
}

}  // namespace
