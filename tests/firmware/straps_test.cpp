// The strap jumpers: the brand the host presents comes back in six bits, the node as 0.
#include <gtest/gtest.h>

#include "core/straps.h"
#include "core/sysvar/sysvar.h"

TEST(Straps, TheBrandReadsBackInSixBitsAndNodeZero)
{
    for (auto [presented, read] : {std::pair{4, 4}, {0x47, 7}, {0, 0}, {0x3F, 0x3F}}) {
        variable.UI_BRAND = presented;
        STRAPS_node_address = 5;
        STRAPS_Read();
        EXPECT_EQ(+variable.UI_BRAND, read) << presented;
        EXPECT_EQ(STRAPS_node_address, 0);
    }
}

TEST(Straps, NodeJumpersSitInTheTopBitsOfPortOne)
{
    const uint8_t ports[2] = {0xFF, 0b0101'1111};  // node bits 0 and 2 fitted
    EXPECT_EQ(STRAPS_Decode(ports).node, 5);
    EXPECT_EQ(STRAPS_Decode(ports).brand, 0);
}
