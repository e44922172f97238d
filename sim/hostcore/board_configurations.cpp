// The board panels of each plant set-up, as a table, and where they go.
#include "board_configurations.h"

#include <map>
#include <string>

namespace {

constexpr uint16_t HEAT_PUMP_INPUTS = BoardInputs({1, 2, 3, 6, 8, 10});

constexpr BoardPreset LW_HEAT{{317, -21, 497, 202, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset LW_EXT{{317, -21, 497, 202, 503, 201, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset AW_COMP{{300, -50, -50, 220, 750, 350, 280, 320, -90}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset AW_COMP_EXT{{0, 0, -50, 0, 750, 0, 280, 320, -90}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset AW_COMP_FIXED{{781, 318, 250, 109, -54, 0, 250, 212, 100}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset AW_HEAT{{300, -50, 550, 220, 0, 350, 350, 0, 0}, 9, BoardInputs({10})};
constexpr BoardPreset AW_HEAT_FIXED{{323, -51, 619, 201, 0, 318, 250}, 7, 0};
constexpr BoardPreset RE_COMP_FIRST{{317, -21, 497, 202, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset RE_COMP_OTHER{{578, 588, 497, 202, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset RE_COMP_OTHER_EXT{{578, 588, 497, 497, 781, 318, 250, -54, -26}, 9, HEAT_PUMP_INPUTS};
constexpr BoardPreset AWRE_COMP{{300, -50, -50, 220, 750, 350, 280, 320, -90}, 9, BoardInputs({1, 2, 3, 6, 8})};
constexpr BoardPreset AWRE_HEAT{{300, -50, 550, 220, 0, 350, 350, 0, 0}, 9, 0};
constexpr BoardPreset POWER_GUARD{{20, 20, 20}, 3, 0, true};

// The small optional board's box is taller in the set-ups that say so.
constexpr int TALL_BOX_HEIGHT_MARGIN = 25;

template <class... Terms>
Measure At(int constant, Terms... terms)
{
    return Measure{constant, {terms...}, static_cast<int>(sizeof...(terms))};
}
Term Left(const char* box, int factor = 1) { return {box, Edge::Left, factor}; }
Term Top(const char* box) { return {box, Edge::Top}; }
Term Width(const char* box, int factor = 1) { return {box, Edge::Width, factor}; }
Term Height(const char* box) { return {box, Edge::Height}; }
Term Right(const char* box) { return {box, Edge::Right}; }
Term Bottom(const char* box) { return {box, Edge::Bottom}; }

BoxLayout BigBase(const char* name, const char* caption, int variant, int address, const BoardPreset& preset,
                Measure left, Measure top, const char* label16 = nullptr)
{
    return {name, caption, BoardKind::BigBase, variant, true, address, &preset, label16, BOX_HEIGHT_MARGIN, left, top};
}

BoxLayout SmallOptional(const char* name, const char* caption, int heightMargin, Measure left, Measure top)
{
    return {name, caption, BoardKind::SmallOptional, 0, true, 1, nullptr, nullptr, heightMargin, left, top};
}

BoxLayout Kdm4471(const char* name, const char* caption, Measure left, Measure top)
{
    return {name, caption, BoardKind::KDM4471, 0, true, -1, nullptr, nullptr, BOX_HEIGHT_MARGIN, left, top};
}

BoxLayout Plain(BoardKind kind, const char* name, const char* caption, Measure left, Measure top)
{
    return {name, caption, kind, -1, false, -1, nullptr, nullptr, BOX_HEIGHT_MARGIN, left, top};
}

BoxLayout PowerGuard(const char* name, Measure left, Measure top)
{
    return {name,    "FWR5238 - Effektvakt", BoardKind::FWR5238,     -1, false, -1, &POWER_GUARD,
            nullptr, BOX_HEIGHT_MARGIN,      left,                    top};
}

BoardSetup Inverter()
{
    BoxLayout tillskott = Plain(BoardKind::KDM5238, "IOFrame2", "KDM5238 - Tillskott", At(1), At(1, Bottom("D")));
    tillskott.variant = 1;  // "Elpatron"
    return {0,
            "VVInverter1",
            "L/W Inverter",
            {Plain(BoardKind::IOBK27, "IOFrame1", "IOBK27", At(1, Right("D")), At(1)), tillskott,
             Plain(BoardKind::SLN317C, "IOFrame3", "SLN317C - Rumsgivare", At(2, Right("IOFrame2")),
                   At(1, Bottom("IOFrame1")))},
            At(2, Right("IOFrame1")),
            At(2, Bottom("IOFrame2"))};
}

// 1, 2 and 3: one base board, the small board beside it, and the soft starter and power guard
// where the set-up has them.
BoardSetup LiquidWater(int number, const char* itemName, const char* caption)
{
    const BoardPreset* presets[] = {&LW_HEAT, &LW_EXT, &LW_HEAT};
    std::vector<BoxLayout> boxes = {
        BigBase("IOFrame1", "IOB37702 - Värmesystem", number - 1, -1, *presets[number - 1], At(1, Right("D")), At(1)),
        SmallOptional("IOFrame3", "IOB2741 - Extra Shunt", BOX_HEIGHT_MARGIN, At(2, Right("IOFrame1")), At(1)),
    };
    if (number != 2) {
        boxes.push_back(Kdm4471("IOFrame2", "KDM4471 - Mjukstyrningskort", At(2, Right("IOFrame1")),
                                At(1, Bottom("IOFrame3"))));
    }
    boxes.push_back(Plain(BoardKind::SLN317C, "IOFrame5", "SLN317C - Rumsgivare", At(1), At(1, Bottom("D"))));
    if (number == 1) {
        boxes.push_back(PowerGuard("IOFrame6", At(2, Right("IOFrame1")), At(1, Bottom("IOFrame2"))));
    } else if (number == 3) {
        boxes.push_back(PowerGuard("IOFrame6", At(2, Right("IOFrame1")), At(1, Height("D"), Height("IOFrame5"))));
    }
    const Measure heights[] = {
        At(2, Bottom("IOFrame6")),
        At(2, Bottom("IOFrame1")),
        At(2, Top("IOFrame3"), Height("IOFrame3"), Height("IOFrame2"), Height("IOFrame6")),
    };
    return {number, itemName, caption, boxes, At(2, Right("IOFrame3")), heights[number - 1]};
}

// 4 and 6: outdoor compressor board and indoor heating board.
BoardSetup AirWater(int number, const char* itemName, const char* caption)
{
    const bool fixed = number == 6;
    return {number,
            itemName,
            caption,
            {BigBase("IOFrame1", "IOB37702 - Utomhus - Kompressor", 4, -1, fixed ? AW_COMP_FIXED : AW_COMP,
                     At(1, Right("D")), At(1)),
             BigBase("IOFrame2", "IOB37702 - Inomhus - Värmesystem", 5, -1, fixed ? AW_HEAT_FIXED : AW_HEAT,
                     At(2, Right("IOFrame1")), At(1)),
             Plain(BoardKind::SLN317C, "IOFrame4", "Rumsgivare", At(0, Left("D")), At(1, Bottom("D"))),
             SmallOptional("IOFrame5", "IOB2741 - Lilla tillval", TALL_BOX_HEIGHT_MARGIN, At(2, Right("IOFrame2")),
                           At(2)),
             Kdm4471("IOFrame3", "KDM4471 - Tillskott", At(2, Right("IOFrame2")), At(1, Bottom("IOFrame5"))),
             PowerGuard("IOFrame6", At(0, Left("IOFrame5")), At(1, Bottom("IOFrame3")))},
            At(2, Right("IOFrame3")),
            At(2, Top("IOFrame5"), Height("IOFrame5"), Height("IOFrame3"), Height("IOFrame6"))};
}

BoardSetup AirWaterExternal()
{
    return {
        5,
        "Celvorshuntattillskott1",
        "A/W External Heat",
        {BigBase("IOFrame1", "IOB37702 - Utomhus - Kompressor", 4, -1, AW_COMP_EXT, At(1, Right("D")), At(1)),
         BigBase("IOFrame2", "IOB37702 - Värmesystem", 5, -1, AW_HEAT, At(2, Right("IOFrame1")), At(2), "SV1"),
         SmallOptional("IOFrame3", "IOB2741 - Extra shunt", BOX_HEIGHT_MARGIN, At(2, Right("IOFrame2")), At(1)),
         Plain(BoardKind::SLN317C, "IOFrame4", "SLN317C - Rumsgivare", At(1), At(1, Bottom("D")))},
        At(2, Right("IOFrame3")),
        At(2, Bottom("IOFrame2"))};
}

// The names of the compressor row: "IOFrame0" and on.
const char* const COMPRESSOR_BOXES[] = {"IOFrame0", "IOFrame1", "IOFrame2", "IOFrame3"};
const char* const COMPRESSOR_CAPTIONS[] = {"IOB37702 - Kompressor 1", "IOB37702 - Kompressor 2",
                                           "IOB37702 - Kompressor 3", "IOB37702 - Kompressor 4"};

// A row of compressor boards from the display's right edge, one pixel apart.
void AddCompressorRow(std::vector<BoxLayout>& boxes, int count, int variant,
                      const std::function<const BoardPreset&(int board)>& preset)
{
    for (int k = 0; k < count; ++k) {
        boxes.push_back(BigBase(COMPRESSOR_BOXES[k], COMPRESSOR_CAPTIONS[k], variant, k, preset(k),
                                k == 0 ? At(1, Right("D")) : At(1, Right(COMPRESSOR_BOXES[k - 1])), At(1)));
    }
}

// 7 and 8: liquid/water real estate.
BoardSetup RealEstate(int number, const char* itemName, const char* caption)
{
    const bool electrical = number == 7;
    std::vector<BoxLayout> boxes;
    AddCompressorRow(boxes, electrical ? 4 : 2, 3, [electrical](int k) -> const BoardPreset& {
        return k == 0 ? RE_COMP_FIRST : electrical ? RE_COMP_OTHER : RE_COMP_OTHER_EXT;
    });
    boxes.push_back(
        SmallOptional("IOFrame5", "IOB2741 - Lilla tillval", TALL_BOX_HEIGHT_MARGIN, At(0), At(1, Bottom("D"))));
    boxes.push_back(Plain(BoardKind::SLN317C, "IOFrame6", "Rumsgivare", At(1, Right("IOFrame5")),
                          At(1, Bottom("IOFrame0"))));
    if (electrical) {
        boxes.push_back(Kdm4471("IOFrame7", "KDM4471 - Tillskott", At(2, Right("IOFrame6")), At(0, Top("IOFrame6"))));
    }
    const char* last = COMPRESSOR_BOXES[electrical ? 3 : 1];
    return {number, itemName, caption, boxes, At(1, Right(last)),
            electrical ? At(2, Bottom("IOFrame7")) : At(2, Bottom("IOFrame5"))};
}

// 9 and 10: air/water real estate, four compressor boards over two heating boards. The window
// keeps its size.
BoardSetup AirWaterRealEstate(int number, const char* itemName, const char* caption)
{
    std::vector<BoxLayout> boxes;
    AddCompressorRow(boxes, 4, 7, [](int) -> const BoardPreset& { return AWRE_COMP; });
    boxes.push_back(BigBase("IOFrame10", "IOB37702 - Värme 1", 8, 0, AWRE_HEAT, At(1, Right("D")),
                            At(1, Bottom("IOFrame0"))));
    boxes.push_back(BigBase("IOFrame11", "IOB37702 - Värme 2", 8, 1, AWRE_HEAT,
                            At(2, Left("IOFrame10"), Width("IOFrame10", 2)), At(1, Bottom("IOFrame0"))));
    boxes.push_back(
        SmallOptional("IOFrame5", "IOB2741 - Lilla tillval", TALL_BOX_HEIGHT_MARGIN, At(0), At(1, Bottom("D"))));
    boxes.push_back(Plain(BoardKind::SLN317C, "IOFrame6", "Rumsgivare", At(2, Width("IOFrame5", 2)),
                          At(1, Bottom("IOFrame0"))));
    if (number == 9) {
        boxes.push_back(Kdm4471("IOFrame7", "KDM4471 - Tillskott", At(0, Left("IOFrame6")), At(2, Bottom("IOFrame6"))));
    }
    return {number, itemName, caption, boxes, std::nullopt, std::nullopt};
}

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

int EdgeOf(QRect box, Edge edge)
{
    switch (edge) {
    case Edge::Left: return box.x();
    case Edge::Top: return box.y();
    case Edge::Width: return box.width();
    case Edge::Height: return box.height();
    case Edge::Right: return box.x() + box.width();
    case Edge::Bottom: return box.y() + box.height();
    }
    return 0;
}

// A term naming a box that is not (yet) placed counts as zero.
int Evaluate(const Measure& measure, const std::map<std::string, QRect>& placed)
{
    int value = measure.constant;
    for (int i = 0; i < measure.count; ++i) {
        const Term& term = measure.terms[i];
        const auto found = placed.find(term.box);
        if (found != placed.end()) {
            value += term.factor * EdgeOf(found->second, term.edge);
        }
    }
    return value;
}

}  // namespace

const char* BoardClassName(BoardKind kind)
{
    static const char* const NAMES[] = {"TIOB_BigBase", "TIOB_SmallOptional", "TKDM4471", "TKDM5238",
                                        "TSLN317C",     "TIOBK27",            "TFWR5238"};
    return NAMES[static_cast<int>(kind)];
}

const std::vector<BoardSetup>& BoardConfigurations()
{
    static const std::vector<BoardSetup> configurations = MakeConfigurations();
    return configurations;
}

const BoardSetup* FindBoardConfiguration(int number)
{
    if (number < 0 || number >= BOARD_CONFIGURATION_COUNT) {
        return nullptr;
    }
    return &BoardConfigurations()[static_cast<size_t>(number)];
}

ConfigurationLayout LayOutConfiguration(const BoardSetup& configuration, QRect display,
                                        const std::function<QSize(BoardKind)>& panelSize)
{
    std::map<std::string, QRect> placed{{"D", display}};
    ConfigurationLayout layout;
    for (const BoxLayout& box : configuration.boxes) {
        const QSize panel = panelSize(box.kind);
        const QRect bounds(Evaluate(box.left, placed), Evaluate(box.top, placed), panel.width() + BOX_WIDTH_MARGIN,
                           panel.height() + box.heightMargin);
        placed[box.name] = bounds;
        layout.boxes.push_back({&box, bounds});
    }
    if (configuration.clientWidth && configuration.clientHeight) {
        layout.clientSize = QSize(Evaluate(*configuration.clientWidth, placed),
                                  Evaluate(*configuration.clientHeight, placed));
    }
    return layout;
}

QSize ClientSizeWithoutBoards(QRect display)
{
    return {display.x() + display.width() + 2, display.y() + display.height() + 2};
}
