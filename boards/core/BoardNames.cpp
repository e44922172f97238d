// The boards' names by type, as a table.
#include "BoardNames.h"

#include <algorithm>
#include <iterator>

#include "BigBaseBoard.h"
#include "SmallOptionalStatus.h"
#include "core/communication/canid.h"

namespace {

// Turns a board type code into a name and into a phrase for messages. BoardNameOfType searches a
// constant table from the top, and BoardDescription wraps its result, falling back to the bare
// number when there is none. The names are string literals, so a returned pointer stays valid for
// the whole program run.
struct BoardName {
    uint16_t boardType;
    const char* name;
};

// The base board's liquid/water variants (heating, external heat, fixed temperature) share one type.
constexpr BoardName BOARD_NAMES[] = {
    {BOARD_KDM5238, "KDM5238"},
    {BOARD_IOBK27, "IOBK27"},
    {BOARD_FWR5238, "FWR5238"},
    {BOARD_SLN317C, "SLN317C"},
    {BOARD_KDM4471, "KDM4471"},
    {BOARD_IOB37702_LW, "IOB37702 V/V"},
    {BOARD_IOB37702_AW_COMP, "IOB37702 L/V Kompressor"},
    {BOARD_IOB37702_AW_HEAT, "IOB37702 L/V Värmesystem"},
    {BOARD_IOB37702_LW_RE, "IOB37702 V/V Real estate"},
    {BOARD_IOB37702_AW_RE_COMP, "IOB37702 L/V Realestate kompressor"},
    {BOARD_IOB37702_AW_RE_HEAT, "IOB37702 L/V Realestate värmesystem"},
    {BigBaseBoard::UNKNOWN_CARD_TYPE, "IOB37702 Unknown Card"},
    {BOARD_IOB2741_EXTERN_HEAT, "IOB2741 Extra shunt"},
    {BOARD_IOB2741_POOL, "IOB2741 Pool"},
    {BOARD_IOB2741_WOOD_HEATING, "IOB2741 Vedpanna"},
    {BOARD_IOB2741_COOLING, "IOB2741 Växlarshunt"},
    {IOB2741_RAW_INPUTS_TYPE, "IOB2741 Unknown Card"},
};

}  // namespace

const char* BoardNameOfType(uint16_t boardType)
{
    // The first match wins, so a second entry with the same type would stay hidden.
    const auto found = std::find_if(std::begin(BOARD_NAMES), std::end(BOARD_NAMES),
                                    [boardType](const BoardName& entry) { return entry.boardType == boardType; });
    return found != std::end(BOARD_NAMES) ? found->name : nullptr;
}

std::string BoardDescription(uint16_t boardType)
{
    const std::string type = "type " + std::to_string(boardType);
    const char* name = BoardNameOfType(boardType);
    // The null test comes first because a std::string must not be built from a null pointer.
    return name != nullptr ? std::string("the ") + name + " board (" + type + ")" : "a board of " + type;
}
