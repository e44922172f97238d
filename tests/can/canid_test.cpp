// Bus identifiers and payload values: the layout's worked examples and the decoding rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/communication/canid.h"

namespace {

// Builds identifiers from board type, node and parameter, reads the fields back, and then checks
// how payload bytes turn into values and values into bytes. The identifier tests depend on fixed
// bit positions, with the node lowest, the type above it and the parameter from bit 14 up. The
// value tests depend on the variable's size, which decides how many bytes count and which ones.
TEST(CanIdentifier, FieldsSitWhereTheLayoutPutsThem)
{
    constexpr CanIdentifier id = CANID_Make(BOARD_IOB2741_EXTERN_HEAT, 3, 219);
    // 219 << 14 is 0x36C000, type 64 << 4 is 0x400 and node 3 fills the low bits, together
    // 0x36C403. A layout change stops the build here.
    static_assert(id == 0x36C403);
    static_assert((CANID_INPUT | CANID_OUTPUT | CANID_Make(64, 0, 219)) == 0xC036C400u);
    EXPECT_EQ(CANID_Node(id), 3u);
    EXPECT_EQ(CANID_BoardType(id), 64u);
    EXPECT_EQ(CANID_Parameter(id), 219u);

    const CanIdentifier answer = CANID_Make(BOARD_CONTROLLER_SERVICE, 5, 2047, CANID_KIND_ANSWER, true);
    EXPECT_EQ(CANID_MessageKind(answer), 1u);
    EXPECT_TRUE(CANID_HasParameterAccess(answer));
    EXPECT_EQ(CANID_BoardType(answer), 1022u);
    EXPECT_EQ(CANID_Node(CANID_WithNode(answer, 2)), 2u);
    EXPECT_EQ(CANID_MessageKind(CANID_WithKind(answer, 2)), 2u);
    EXPECT_EQ(CANID_Parameter(CANID_WithParameter(answer, 2039)), 2039u);
    // The mask clears the twelve parameter bits on both sides, so type, node, kind and access flag
    // must all survive the change from 2047 to 2039.
    EXPECT_EQ(CANID_WithParameter(answer, 2039) & ~(0xFFFu << 14), answer & ~(0xFFFu << 14));
}

TEST(CanIdentifier, UnknownBoardsAreTypesEndingInFifteenAtNodeSeven)
{
    EXPECT_TRUE(CANID_IsUnknownBoard(CANID_Make(15, 7, 0)));
    // 1023 is 63 * 16 + 15, so its low four bits are all set, just as in type 15.
    EXPECT_TRUE(CANID_IsUnknownBoard(CANID_Make(1023, 7, 5)));
    EXPECT_FALSE(CANID_IsUnknownBoard(CANID_Make(1023, 6, 5)));
    EXPECT_FALSE(CANID_IsUnknownBoard(CANID_Make(14, 7, 0)));
}

TEST(CanValue, PayloadsDecodeByTheVariableSize)
{
    struct Case {
        uint8_t size;
        std::vector<uint8_t> payload;
        bool carries;
        uint32_t value;
    };
    // A two-byte variable accepts a single byte as its whole value, and a one-byte variable sent
    // as two bytes takes the second, 0x34. Surplus bytes at the end are ignored, while an empty
    // payload, or two bytes for a four-byte variable, carries no value.
    const Case cases[] = {
        {2, {0x12}, true, 0x12},
        {2, {0x12, 0x34}, true, 0x1234},
        {2, {0x12, 0x34, 0x56}, true, 0x1234},
        {1, {0x12, 0x34}, true, 0x34},
        {1, {0x99}, true, 0x99},
        {4, {0x12, 0x34, 0x56, 0x78, 0x9A}, true, 0x12345678},
        {1, {}, false, 0},
        {2, {}, false, 0},
        {4, {0x12, 0x34}, false, 0},
    };
    for (const Case& c : cases) {
        // The 0xEE filler exposes reads past the payload: a lone 0x12 decoded as two bytes would
        // give 0x12EE instead of 0x12.
        uint8_t data[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        std::copy(c.payload.begin(), c.payload.end(), data);
        uint32_t value = 0;
        EXPECT_EQ(CANID_DecodeValue(c.size, data, static_cast<uint8_t>(c.payload.size()), &value), c.carries)
            << int(c.size) << " bytes from " << c.payload.size();
        if (c.carries) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(CanValue, OutputsAreOneByteOrTwoBigEndian)
{
    uint8_t data[2] = {};
    EXPECT_EQ(CANID_EncodeValue(2, 0xABCD, data), 2);
    EXPECT_EQ(data[0], 0xAB);
    EXPECT_EQ(data[1], 0xCD);
    EXPECT_EQ(CANID_EncodeValue(1, 0x7F, data), 1);
    EXPECT_EQ(data[0], 0x7F);
}

}  // namespace
