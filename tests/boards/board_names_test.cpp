// The boards' names by type: every type a board of the program can take is named after its
// panel's board, the variant its list shows where the board comes as several types.
#include <gtest/gtest.h>

#include <string>

#include "AdditionalHeatBoard.h"
#include "BigBaseBoard.h"
#include "BoardNames.h"
#include "CompressorBoard.h"
#include "HeaterBoard.h"
#include "PowerGuardBoard.h"
#include "RoomSensorBoard.h"
#include "SmallOptionalBoard.h"

namespace {

std::string NameOf(uint16_t boardType)
{
    const char* name = BoardNameOfType(boardType);
    return name != nullptr ? name : "(none)";
}

TEST(BoardNames, EveryTypeABoardTakesIsNamedAfterItsPanelsBoard)
{
    const std::pair<uint16_t, const char*> fixed[] = {
        {AdditionalHeatBoard::BOARD_TYPE, "KDM5238"}, {CompressorBoard::BOARD_TYPE, "IOBK27"},
        {PowerGuardBoard::BOARD_TYPE, "FWR5238"},     {RoomSensorBoard::BOARD_TYPE, "SLN317C"},
        {HeaterBoard::BOARD_TYPE, "KDM4471"},
    };
    for (const auto& [type, name] : fixed) {
        EXPECT_EQ(NameOf(type), name) << "type " << type;
    }
    for (const BigBaseVariant& variant : BigBaseBoard::VARIANTS) {
        EXPECT_EQ(NameOf(variant.boardType).rfind("IOB37702 ", 0), 0u) << variant.text;
    }
    for (const SmallOptionalVariant& variant : SmallOptionalBoard::VARIANTS) {
        EXPECT_EQ(NameOf(variant.boardType), std::string("IOB2741 ") + variant.text);
    }
}

TEST(BoardNames, ADescriptionKeepsTheTypeAndNamesOnlyKnownTypes)
{
    EXPECT_EQ(BoardDescription(64), "the IOB2741 Extra shunt board (type 64)");
    EXPECT_EQ(BoardDescription(99), "a board of type 99");
}

}  // namespace
