// The board panels of each plant set-up, as a table, and where they go.
#include "board_configurations.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// Describes each plant set-up as data and turns one into rectangles on demand. A set-up pairs a
// list of boxes with a tree of rows and columns that refers to those boxes by name, "D" being the
// display. The table is built once, at first use, and is looked up by set-up number.
// LayOutConfiguration measures the boxes with the caller's panel sizes, walks the tree to place
// them, and returns the rectangles with the client size that holds them.
constexpr uint16_t HEAT_PUMP_INPUTS = BoardInputs({1, 2, 3, 6, 8, 10});

// In each preset the number after the list says how many values the list gives. The presets are
// constants with static lifetime because the boxes keep pointers to them.
constexpr BoardPreset LW_HEAT{{317, -21, 497, 202, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset LW_EXT{{317, -21, 497, 202, 503, 201, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset AW_COMP{{300, -50, -50, 220, 750, 350, 280, 320, -90}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset AW_COMP_EXT{{0, 0, -50, 0, 750, 0, 280, 320, -90}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset AW_COMP_FIXED{{781, 318, 250, 109, -54, 0, 250, 212, 100}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset AW_HEAT{{300, -50, 550, 220, 0, 350, 350, 0, 0}, 9, BoardInputs({10})};
// Seven values are given, and the count says so. The zeros in AW_HEAT are listed values, so a zero
// alone cannot mark the end of a list.
constexpr BoardPreset AW_HEAT_FIXED{{323, -51, 619, 201, 0, 318, 250}, 7, 0};
constexpr BoardPreset RE_COMP_FIRST{{317, -21, 497, 202, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset RE_COMP_OTHER{{578, 588, 497, 202, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset RE_COMP_OTHER_EXT{{578, 588, 497, 497, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset AWRE_COMP{{300, -50, -50, 220, 750, 350, 280, 320, -90}, 9, BoardInputs({1, 2, 3, 6, 8})};
constexpr BoardPreset AWRE_HEAT{{300, -50, 550, 220, 0, 350, 350, 0, 0}, 9, 0};
constexpr BoardPreset POWER_GUARD{{20, 20, 20}, 3, 0, true};

// The small optional board's box is taller in the set-ups that say so.
constexpr int TALL_BOX_HEIGHT_MARGIN = 25;

// These two let a set-up be written as nested lists. A plain string among the parts stands for the
// box of that name.
Arrangement Across(std::vector<Arrangement> parts) { return Arrangement::Across(std::move(parts)); }
Arrangement Down(std::vector<Arrangement> parts) { return Arrangement::Down(std::move(parts)); }

// Keeps the address of `preset`, not a copy, so pass only the constants above, never a temporary.
// The address is -1 where boards are not numbered; in the real estate set-ups it counts from 0
// within each group of boards.
BoxLayout BigBase(const char* name, const char* caption, int variant, int address, const BoardPreset& preset,
                  const char* label16 = nullptr)
{
    return {name, caption, BoardKind::BigBase, variant, true, address, &preset, label16, BOX_HEIGHT_MARGIN};
}

// The one helper whose height margin is chosen by the caller; the others use BOX_HEIGHT_MARGIN.
BoxLayout SmallOptional(const char* name, const char* caption, int heightMargin)
{
    return {name, caption, BoardKind::SmallOptional, 0, true, 1, nullptr, nullptr, heightMargin};
}

BoxLayout Kdm4471(const char* name, const char* caption)
{
    return {name, caption, BoardKind::KDM4471, 0, true, -1, nullptr, nullptr, BOX_HEIGHT_MARGIN};
}

// Leaves the variant at -1; a set-up that needs one sets it on the returned box, as Inverter does.
BoxLayout Plain(BoardKind kind, const char* name, const char* caption)
{
    return {name, caption, kind, -1, false, -1, nullptr, nullptr, BOX_HEIGHT_MARGIN};
}

BoxLayout PowerGuard(const char* name)
{
    return {name, "FWR5238 - Effektvakt", BoardKind::FWR5238, -1, false, -1, &POWER_GUARD, nullptr, BOX_HEIGHT_MARGIN};
}

// The compressor board beside the display with the room sensor under it, the additional-heat
// board below the display.
BoardSetup Inverter()
{
    BoxLayout tillskott = Plain(BoardKind::KDM5238, "IOFrame2", "KDM5238 - Tillskott");
    // Must be set before the return below, which copies the box into the set-up's list.
    tillskott.variant = 1;  // "Elpatron"
    return {0,
            "VVInverter1",
            "L/W Inverter",
            {Plain(BoardKind::IOBK27, "IOFrame1", "IOBK27"), tillskott,
             Plain(BoardKind::SLN317C, "IOFrame3", "SLN317C - Rumsgivare")},
            Across({Down({"D", "IOFrame2"}), Down({"IOFrame1", "IOFrame3"})})};
}

// 1, 2 and 3: one base board, the small board beside it with the soft starter and power guard
// under it where the set-up has them, the room sensor below the display.
BoardSetup LiquidWater(int number, const char* itemName, const char* caption)
{
    // Indexed by number - 1, so only 1 to 3 are valid. Set-up 2 takes LW_EXT; 1 and 3 share
    // LW_HEAT.
    const BoardPreset* presets[] = {&LW_HEAT, &LW_EXT, &LW_HEAT};
    std::vector<BoxLayout> boxes = {
        BigBase("IOFrame1", "IOB37702 - Värmesystem", number - 1, -1, *presets[number - 1]),
        SmallOptional("IOFrame3", "IOB2741 - Extra Shunt", BOX_HEIGHT_MARGIN),
    };
    // Grows in step with `boxes`. A box missing from the arrangement, or a name in the arrangement
    // without a box, makes a map lookup throw when the set-up is laid out.
    std::vector<Arrangement> lastColumn = {"IOFrame3"};
    if (number != 2) {
        boxes.push_back(Kdm4471("IOFrame2", "KDM4471 - Mjukstyrningskort"));
        lastColumn.push_back("IOFrame2");
    }
    boxes.push_back(Plain(BoardKind::SLN317C, "IOFrame5", "SLN317C - Rumsgivare"));
    // A second test of the same condition, so that the room sensor stays between the soft starter
    // and the power guard in the box list. That order is also the order of the boxes in the
    // finished layout; it does not affect where they stand.
    if (number != 2) {
        boxes.push_back(PowerGuard("IOFrame6"));
        lastColumn.push_back("IOFrame6");
    }
    return {number, itemName, caption, boxes,
            Across({Down({"D", "IOFrame5"}), "IOFrame1", Down(std::move(lastColumn))})};
}

// 4 and 6: outdoor compressor board and indoor heating board, then the small board over the
// soft starter and the power guard.
BoardSetup AirWater(int number, const char* itemName, const char* caption)
{
    // Set-up 6 differs from 4 only in the presets of its two base boards.
    const bool fixed = number == 6;
    return {number,
            itemName,
            caption,
            {BigBase("IOFrame1", "IOB37702 - Utomhus - Kompressor", 4, -1, fixed ? AW_COMP_FIXED : AW_COMP),
             BigBase("IOFrame2", "IOB37702 - Inomhus - Värmesystem", 5, -1, fixed ? AW_HEAT_FIXED : AW_HEAT),
             Plain(BoardKind::SLN317C, "IOFrame4", "Rumsgivare"),
             SmallOptional("IOFrame5", "IOB2741 - Lilla tillval", TALL_BOX_HEIGHT_MARGIN),
             Kdm4471("IOFrame3", "KDM4471 - Tillskott"), PowerGuard("IOFrame6")},
            Across({Down({"D", "IOFrame4"}), "IOFrame1", "IOFrame2", Down({"IOFrame5", "IOFrame3", "IOFrame6"})})};
}

// Like AirWater, but without the soft starter and the power guard, so the small board stands alone
// in the last column. Its heating board reuses AW_HEAT and passes its own text for label 16.
BoardSetup AirWaterExternal()
{
    return {5,
            "Celvorshuntattillskott1",
            "A/W External Heat",
            {BigBase("IOFrame1", "IOB37702 - Utomhus - Kompressor", 4, -1, AW_COMP_EXT),
             BigBase("IOFrame2", "IOB37702 - Värmesystem", 5, -1, AW_HEAT, "SV1"),
             SmallOptional("IOFrame3", "IOB2741 - Extra shunt", BOX_HEIGHT_MARGIN),
             Plain(BoardKind::SLN317C, "IOFrame4", "SLN317C - Rumsgivare")},
            Across({Down({"D", "IOFrame4"}), "IOFrame1", "IOFrame2", "IOFrame3"})};
}

// The names of the compressor row: "IOFrame0" and on.
const char* const COMPRESSOR_BOXES[] = {"IOFrame0", "IOFrame1", "IOFrame2", "IOFrame3"};
// Matched to the names above by index, so both lists must keep the same length and order.
const char* const COMPRESSOR_CAPTIONS[] = {"IOB37702 - Kompressor 1", "IOB37702 - Kompressor 2",
                                           "IOB37702 - Kompressor 3", "IOB37702 - Kompressor 4"};

// A row of compressor boards.
void AddCompressorRow(std::vector<BoxLayout>& boxes, int count, int variant,
                      const std::function<const BoardPreset&(int board)>& preset)
{
    // `k` picks the name and the caption and is also the board's address. `count` may be at most
    // 4, the length of both lists.
    for (int k = 0; k < count; ++k) {
        boxes.push_back(BigBase(COMPRESSOR_BOXES[k], COMPRESSOR_CAPTIONS[k], variant, k, preset(k)));
    }
}

// 7 and 8: liquid/water real estate. The compressor boards stand in a row beside the display;
// the small board, the room sensor and the soft starter in a row below it.
BoardSetup RealEstate(int number, const char* itemName, const char* caption)
{
    // Set-up 7 has four compressor boards and the soft starter; set-up 8 has two and no soft
    // starter.
    const bool electrical = number == 7;
    const int compressors = electrical ? 4 : 2;
    std::vector<BoxLayout> boxes;
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // pointer BigBase keeps would then outlive the preset it points to. Board 0 gets RE_COMP_FIRST
    // in both set-ups; boards 1 and up get RE_COMP_OTHER in 7 and RE_COMP_OTHER_EXT in 8.
    AddCompressorRow(boxes, compressors, 3, [electrical](int k) -> const BoardPreset& {
        return k == 0 ? RE_COMP_FIRST : electrical ? RE_COMP_OTHER : RE_COMP_OTHER_EXT;
    });
    boxes.push_back(SmallOptional("IOFrame5", "IOB2741 - Lilla tillval", TALL_BOX_HEIGHT_MARGIN));
    boxes.push_back(Plain(BoardKind::SLN317C, "IOFrame6", "Rumsgivare"));
    std::vector<Arrangement> lowerRow = {"IOFrame5", "IOFrame6"};
    if (electrical) {
        boxes.push_back(Kdm4471("IOFrame7", "KDM4471 - Tillskott"));
        lowerRow.push_back("IOFrame7");
    }
    std::vector<Arrangement> upperRow = {"D"};
    // Appends as many names as there are boards: set-up 8 gets "D", "IOFrame0", "IOFrame1". The
    // lower row then starts below the tallest of these.
    upperRow.insert(upperRow.end(), COMPRESSOR_BOXES, COMPRESSOR_BOXES + compressors);
    return {number, itemName, caption, boxes, Down({Across(std::move(upperRow)), Across(std::move(lowerRow))})};
}

// 9 and 10: air/water real estate, four compressor boards over two heating boards, which stand
// under the first and the third; the room sensor and the soft starter under the second, the
// small board under the display.
BoardSetup AirWaterRealEstate(int number, const char* itemName, const char* caption)
{
    std::vector<BoxLayout> boxes;
    AddCompressorRow(boxes, 4, 7, [](int) -> const BoardPreset& { return AWRE_COMP; });
    // The heating boards count their addresses from 0 again, apart from the compressor row. Their
    // names start at 10, clear of those used by the row and the other boxes.
    boxes.push_back(BigBase("IOFrame10", "IOB37702 - Värme 1", 8, 0, AWRE_HEAT));
    boxes.push_back(BigBase("IOFrame11", "IOB37702 - Värme 2", 8, 1, AWRE_HEAT));
    boxes.push_back(SmallOptional("IOFrame5", "IOB2741 - Lilla tillval", TALL_BOX_HEIGHT_MARGIN));
    boxes.push_back(Plain(BoardKind::SLN317C, "IOFrame6", "Rumsgivare"));
    std::vector<Arrangement> secondColumn = {"IOFrame1", "IOFrame6"};
    // The only difference between the two set-ups: 9 has the soft starter at the foot of the
    // second column, 10 does not.
    if (number == 9) {
        boxes.push_back(Kdm4471("IOFrame7", "KDM4471 - Tillskott"));
        secondColumn.push_back("IOFrame7");
    }
    return {number, itemName, caption, boxes,
            Across({Down({"D", "IOFrame5"}), Down({"IOFrame0", "IOFrame10"}), Down(std::move(secondColumn)),
                    Down({"IOFrame2", "IOFrame11"}), "IOFrame3"})};
}

// The order is the numbering: FindBoardConfiguration uses the number as an index, so each set-up
// must stand at its own number, 0 to 10. Adding one at the end also means raising
// BOARD_CONFIGURATION_COUNT.
std::vector<BoardSetup> MakeConfigurations()
{
    return {
        Inverter(),
        LiquidWater(1, "VVCE1", "L/W Electrical Heat"),
        LiquidWater(2, "VVD1", "L/W External Heat"),
        LiquidWater(3, "LWFixedTemp1", "L/W Fixed Temp"),
        AirWater(4, "Celvor1", "A/W Electrical Heat"),
        AirWaterExternal(),
        AirWater(6, "AWFixedTemp1", "A/W Fixed Temp"),
        RealEstate(7, "LWRealestateelectricalheat1", "L/W Realestate electrical heat"),
        RealEstate(8, "LWRealestateExternalheat", "L/W Realestate external heat"),
        AirWaterRealEstate(9, "AWRealestateelectricalheat1", "A/W Realestate electrical heat"),
        AirWaterRealEstate(10, "AWRealestateExternalHeat", "A/W Realestate external heat"),
    };
}

// Places `part` with its top left at `at` and returns the extent it takes.
QSize Place(const Arrangement& part, QPoint at, const std::map<std::string, QSize>& sizes,
            std::map<std::string, QRect>& placed)
{
    // A single box ends the recursion. A name that has no size makes at() throw instead of placing
    // an empty box.
    if (part.flow == Arrangement::Flow::Box) {
        const QRect bounds(at, sizes.at(part.box));
        placed[part.box] = bounds;
        return bounds.size();
    }
    const bool across = part.flow == Arrangement::Flow::Across;
    // Rows and columns share this loop by counting along and across the flow. Two parts of 100 x
    // 50 and 80 x 70 placed across give a length of 100 + BOX_GAP + 80 and a depth of 70; placed
    // down, a length of 50 + BOX_GAP + 70 and a depth of 100.
    int length = 0;  // along the flow, up to the end of the last part
    int depth = 0;   // across the flow, the deepest part
    for (const Arrangement& inner : part.parts) {
        // The gap goes between parts only, not before the first or after the last, so nested
        // groups line up with their neighbours at the edges.
        const int offset = length == 0 ? 0 : length + BOX_GAP;
        const QSize size = Place(inner, at + (across ? QPoint(offset, 0) : QPoint(0, offset)), sizes, placed);
        length = offset + (across ? size.width() : size.height());
        depth = std::max(depth, across ? size.height() : size.width());
    }
    // Turns length and depth back into width and height. An empty group comes out as 0 x 0.
    return across ? QSize(length, depth) : QSize(depth, length);
}

}  // namespace

const char* BoardClassName(BoardKind kind)
{
    // Indexed by the enum's value, so the names must stand in the order of BoardKind, and a new
    // kind needs its name at the same place.
    static const char* const NAMES[] = {"TIOB_BigBase", "TIOB_SmallOptional", "TKDM4471", "TKDM5238",
                                        "TSLN317C",     "TIOBK27",            "TFWR5238"};
    return NAMES[static_cast<int>(kind)];
}

const std::vector<BoardSetup>& BoardConfigurations()
{
    // Made at the first call and not changed afterwards, so references and pointers into it stay
    // valid while the program runs. FindBoardConfiguration and the layouts rely on that.
    static const std::vector<BoardSetup> configurations = MakeConfigurations();
    return configurations;
}

const BoardSetup* FindBoardConfiguration(int number)
{
    // Null for a number outside the table, so callers can pass a number that has no set-up.
    if (number < 0 || number >= BOARD_CONFIGURATION_COUNT) {
        return nullptr;
    }
    return &BoardConfigurations()[static_cast<size_t>(number)];
}

// Needs every name in the arrangement to be "D" or one of the set-up's boxes. The result points
// into `configuration`, which must therefore outlive it.
ConfigurationLayout LayOutConfiguration(const BoardSetup& configuration, QRect display,
                                        const std::function<QSize(BoardKind)>& panelSize)
{
    // The display is no box of the set-up, so its size is entered here for the arrangement to
    // find.
    std::map<std::string, QSize> sizes{{"D", display.size()}};
    for (const BoxLayout& box : configuration.boxes) {
        const QSize panel = panelSize(box.kind);
        // A box is its panel plus a margin for the frame and caption around it; the height margin
        // is the box's own.
        sizes[box.name] = QSize(panel.width() + BOX_WIDTH_MARGIN, panel.height() + box.heightMargin);
    }
    std::map<std::string, QRect> placed;
    // Starting at the display's corner leaves the display where it is, because "D" is the first
    // part of the first group in each set-up.
    const QSize extent = Place(configuration.arrangement, display.topLeft(), sizes, placed);
    ConfigurationLayout layout;
    for (const BoxLayout& box : configuration.boxes) {
        // Goes through the boxes, not the map, to keep the set-up's order and to leave out the
        // display.
        layout.boxes.push_back({&box, placed.at(box.name)});
    }
    // The extent counts from the display's corner, so the corner's own offset is added. With the
    // display at (10, 20) and an extent of 600 x 400, the client area is 610 x 420 plus BOX_GAP
    // each way.
    layout.clientSize = QSize(display.x() + extent.width() + BOX_GAP, display.y() + extent.height() + BOX_GAP);
    return layout;
}

QSize ClientSizeWithoutBoards(QRect display)
{
    // The same sum with the display as the whole extent, so the margin at the right and the bottom
    // is the same with and without boards.
    return {display.x() + display.width() + BOX_GAP, display.y() + display.height() + BOX_GAP};
}
