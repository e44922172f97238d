// The boxes each board configuration builds, and how they stand, with panels of made-up sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "hostcore/board_configurations.h"

namespace {

const QRect DISPLAY(1, 1, 250, 300);

QSize StubPanelSize(BoardKind kind)
{
    static const QSize SIZES[] = {{400, 300}, {200, 250}, {150, 100}, {160, 110}, {120, 80}, {300, 200}, {140, 90}};
    return SIZES[static_cast<int>(kind)];
}

// The names of the boxes an arrangement stands, each as often as it stands there.
std::vector<std::string> Names(const Arrangement& arrangement)
{
    if (arrangement.flow == Arrangement::Flow::Box) {
        return {arrangement.box};
    }
    std::vector<std::string> names;
    for (const Arrangement& part : arrangement.parts) {
        const std::vector<std::string> inner = Names(part);
        names.insert(names.end(), inner.begin(), inner.end());
    }
    return names;
}

ConfigurationLayout LayOut(int configuration)
{
    return LayOutConfiguration(*FindBoardConfiguration(configuration), DISPLAY, StubPanelSize);
}

// "name class variant/address caption" of each box, in building order; "-" for the panel's own.
std::vector<std::string> Boxes(int configuration)
{
    std::vector<std::string> boxes;
    for (const BoxLayout& box : FindBoardConfiguration(configuration)->boxes) {
        auto number = [](int value) { return value < 0 ? std::string("-") : std::to_string(value); };
        boxes.push_back(std::string(box.name) + " " + BoardClassName(box.kind) + " " + number(box.variant) + "/" +
                        number(box.address) + " " + box.caption);
    }
    return boxes;
}

}  // namespace

TEST(BoardConfigurations, EachBuildsItsBoxes)
{
    const std::vector<std::string> expected[BOARD_CONFIGURATION_COUNT] = {
        {"IOFrame1 TIOBK27 -/- IOBK27", "IOFrame2 TKDM5238 1/- KDM5238 - Tillskott",
         "IOFrame3 TSLN317C -/- SLN317C - Rumsgivare"},
        {"IOFrame1 TIOB_BigBase 0/- IOB37702 - Värmesystem", "IOFrame3 TIOB_SmallOptional 0/1 IOB2741 - Extra Shunt",
         "IOFrame2 TKDM4471 0/- KDM4471 - Mjukstyrningskort", "IOFrame5 TSLN317C -/- SLN317C - Rumsgivare",
         "IOFrame6 TFWR5238 -/- FWR5238 - Effektvakt"},
        {"IOFrame1 TIOB_BigBase 1/- IOB37702 - Värmesystem", "IOFrame3 TIOB_SmallOptional 0/1 IOB2741 - Extra Shunt",
         "IOFrame5 TSLN317C -/- SLN317C - Rumsgivare"},
        {"IOFrame1 TIOB_BigBase 2/- IOB37702 - Värmesystem", "IOFrame3 TIOB_SmallOptional 0/1 IOB2741 - Extra Shunt",
         "IOFrame2 TKDM4471 0/- KDM4471 - Mjukstyrningskort", "IOFrame5 TSLN317C -/- SLN317C - Rumsgivare",
         "IOFrame6 TFWR5238 -/- FWR5238 - Effektvakt"},
        {"IOFrame1 TIOB_BigBase 4/- IOB37702 - Utomhus - Kompressor",
         "IOFrame2 TIOB_BigBase 5/- IOB37702 - Inomhus - Värmesystem", "IOFrame4 TSLN317C -/- Rumsgivare",
         "IOFrame5 TIOB_SmallOptional 0/1 IOB2741 - Lilla tillval", "IOFrame3 TKDM4471 0/- KDM4471 - Tillskott",
         "IOFrame6 TFWR5238 -/- FWR5238 - Effektvakt"},
        {"IOFrame1 TIOB_BigBase 4/- IOB37702 - Utomhus - Kompressor",
         "IOFrame2 TIOB_BigBase 5/- IOB37702 - Värmesystem", "IOFrame3 TIOB_SmallOptional 0/1 IOB2741 - Extra shunt",
         "IOFrame4 TSLN317C -/- SLN317C - Rumsgivare"},
        {"IOFrame1 TIOB_BigBase 4/- IOB37702 - Utomhus - Kompressor",
         "IOFrame2 TIOB_BigBase 5/- IOB37702 - Inomhus - Värmesystem", "IOFrame4 TSLN317C -/- Rumsgivare",
         "IOFrame5 TIOB_SmallOptional 0/1 IOB2741 - Lilla tillval", "IOFrame3 TKDM4471 0/- KDM4471 - Tillskott",
         "IOFrame6 TFWR5238 -/- FWR5238 - Effektvakt"},
        {"IOFrame0 TIOB_BigBase 3/0 IOB37702 - Kompressor 1", "IOFrame1 TIOB_BigBase 3/1 IOB37702 - Kompressor 2",
         "IOFrame2 TIOB_BigBase 3/2 IOB37702 - Kompressor 3", "IOFrame3 TIOB_BigBase 3/3 IOB37702 - Kompressor 4",
         "IOFrame5 TIOB_SmallOptional 0/1 IOB2741 - Lilla tillval", "IOFrame6 TSLN317C -/- Rumsgivare",
         "IOFrame7 TKDM4471 0/- KDM4471 - Tillskott"},
        {"IOFrame0 TIOB_BigBase 3/0 IOB37702 - Kompressor 1", "IOFrame1 TIOB_BigBase 3/1 IOB37702 - Kompressor 2",
         "IOFrame5 TIOB_SmallOptional 0/1 IOB2741 - Lilla tillval", "IOFrame6 TSLN317C -/- Rumsgivare"},
        {"IOFrame0 TIOB_BigBase 7/0 IOB37702 - Kompressor 1", "IOFrame1 TIOB_BigBase 7/1 IOB37702 - Kompressor 2",
         "IOFrame2 TIOB_BigBase 7/2 IOB37702 - Kompressor 3", "IOFrame3 TIOB_BigBase 7/3 IOB37702 - Kompressor 4",
         "IOFrame10 TIOB_BigBase 8/0 IOB37702 - Värme 1", "IOFrame11 TIOB_BigBase 8/1 IOB37702 - Värme 2",
         "IOFrame5 TIOB_SmallOptional 0/1 IOB2741 - Lilla tillval", "IOFrame6 TSLN317C -/- Rumsgivare",
         "IOFrame7 TKDM4471 0/- KDM4471 - Tillskott"},
        {"IOFrame0 TIOB_BigBase 7/0 IOB37702 - Kompressor 1", "IOFrame1 TIOB_BigBase 7/1 IOB37702 - Kompressor 2",
         "IOFrame2 TIOB_BigBase 7/2 IOB37702 - Kompressor 3", "IOFrame3 TIOB_BigBase 7/3 IOB37702 - Kompressor 4",
         "IOFrame10 TIOB_BigBase 8/0 IOB37702 - Värme 1", "IOFrame11 TIOB_BigBase 8/1 IOB37702 - Värme 2",
         "IOFrame5 TIOB_SmallOptional 0/1 IOB2741 - Lilla tillval", "IOFrame6 TSLN317C -/- Rumsgivare"},
    };
    for (int configuration = 0; configuration < BOARD_CONFIGURATION_COUNT; ++configuration) {
        EXPECT_EQ(Boxes(configuration), expected[configuration]) << "configuration " << configuration;
        EXPECT_EQ(FindBoardConfiguration(configuration)->number, configuration);
    }
    EXPECT_EQ(FindBoardConfiguration(-1), nullptr);
    EXPECT_EQ(FindBoardConfiguration(BOARD_CONFIGURATION_COUNT), nullptr);
    EXPECT_EQ(FindBoardConfiguration(BOARD_CONFIGURATION_NONE), nullptr);
}

TEST(BoardConfigurations, PresetsFollowTheBoardAndThePlant)
{
    auto preset = [](int configuration, size_t box) { return FindBoardConfiguration(configuration)->boxes[box].preset; };
    // Liquid/water: the external-heat plant has its own temperatures.
    EXPECT_EQ(preset(1, 0)->positions[4], 781);
    EXPECT_EQ(preset(2, 0)->positions[4], 503);
    EXPECT_EQ(preset(1, 0)->inputsOn, BoardInputs({1, 2, 3, 6, 8, 10}));
    // The fixed-temperature heating board leaves its last two sliders alone.
    EXPECT_EQ(preset(6, 1)->sliders, 7);
    // Real estate: the first compressor board differs from the others, and the external-heat
    // plant's later boards read a warmer Ai4.
    EXPECT_EQ(preset(7, 0)->positions[0], 317);
    EXPECT_EQ(preset(7, 1)->positions[0], 578);
    EXPECT_EQ(preset(7, 1)->positions[3], 202);
    EXPECT_EQ(preset(8, 1)->positions[3], 497);
    EXPECT_EQ(preset(9, 0)->inputsOn, BoardInputs({1, 2, 3, 6, 8}));
    EXPECT_EQ(preset(9, 4)->inputsOn, 0);
    // The power guard starts switched off with its three inputs at 20.
    const BoardPreset* guard = preset(1, 4);
    EXPECT_TRUE(guard->powerGuard);
    EXPECT_EQ(guard->sliders, 3);
    EXPECT_EQ(guard->positions[2], 20);
    EXPECT_STREQ(FindBoardConfiguration(5)->boxes[1].label16, "SV1");
    // The small board's box is taller in the set-ups that say so.
    EXPECT_EQ(FindBoardConfiguration(1)->boxes[1].heightMargin, BOX_HEIGHT_MARGIN);
    EXPECT_EQ(FindBoardConfiguration(4)->boxes[3].heightMargin, 25);
}

// The columns and rows of the set-ups, with the gap between boxes and at the client area's edge.
TEST(BoardConfigurations, PlacesTheBoxesAndSizesTheWindow)
{
    struct Case {
        int configuration;
        std::vector<QRect> boxes;
        QSize client;
    };
    const Case cases[] = {
        // The compressor board over the room sensor beside the display, the additional-heat
        // board below it.
        {0, {{253, 1, 306, 216}, {1, 303, 166, 126}, {253, 219, 126, 96}}, QSize(561, 431)},
        // The base board, then the small board over the soft starter and the power guard.
        {1,
         {{253, 1, 406, 316}, {661, 1, 206, 266}, {661, 269, 156, 116}, {1, 303, 126, 96}, {661, 387, 146, 106}},
         QSize(869, 495)},
        // A row of compressor boards beside the display, the other boards in a row below.
        {7,
         {{253, 1, 406, 316},
          {661, 1, 406, 316},
          {1069, 1, 406, 316},
          {1477, 1, 406, 316},
          {1, 319, 206, 275},
          {209, 319, 126, 96},
          {337, 319, 156, 116}},
         QSize(1885, 596)},
        // The heating boards under the first and the third compressor board, the room sensor
        // and the soft starter under the second, the small board under the display.
        {9,
         {{253, 1, 406, 316},
          {661, 1, 406, 316},
          {1069, 1, 406, 316},
          {1477, 1, 406, 316},
          {253, 319, 406, 316},
          {1069, 319, 406, 316},
          {1, 303, 206, 275},
          {661, 319, 126, 96},
          {661, 417, 156, 116}},
         QSize(1885, 637)},
    };
    for (const Case& c : cases) {
        const ConfigurationLayout layout = LayOut(c.configuration);
        std::vector<QRect> boxes;
        for (const PlacedBox& box : layout.boxes) {
            boxes.push_back(box.bounds);
        }
        EXPECT_EQ(boxes, c.boxes) << "configuration " << c.configuration;
        EXPECT_EQ(layout.clientSize, c.client) << "configuration " << c.configuration;
    }
    EXPECT_EQ(ClientSizeWithoutBoards(DISPLAY), QSize(253, 303));
}

// Whatever the panels' sizes, each box stands once, apart from the others and the display's box,
// inside the client area.
TEST(BoardConfigurations, BoxesNeverOverlapWhateverThePanelsSizes)
{
    const std::function<QSize(BoardKind)> sizes[] = {
        StubPanelSize,
        [](BoardKind) { return QSize(30, 20); },
        [](BoardKind kind) { return QSize(700 - 60 * static_cast<int>(kind), 200 + 50 * static_cast<int>(kind)); },
    };
    for (int configuration = 0; configuration < BOARD_CONFIGURATION_COUNT; ++configuration) {
        const BoardSetup& setup = *FindBoardConfiguration(configuration);
        std::vector<std::string> named = {"D"};
        for (const BoxLayout& box : setup.boxes) {
            named.push_back(box.name);
        }
        std::vector<std::string> arranged = Names(setup.arrangement);
        std::sort(named.begin(), named.end());
        std::sort(arranged.begin(), arranged.end());
        EXPECT_EQ(arranged, named) << "configuration " << configuration;

        for (const auto& size : sizes) {
            const ConfigurationLayout layout = LayOutConfiguration(setup, DISPLAY, size);
            std::vector<QRect> placed = {DISPLAY};
            for (const PlacedBox& box : layout.boxes) {
                placed.push_back(box.bounds);
            }
            const QRect client(QPoint(0, 0), layout.clientSize);
            for (size_t i = 0; i < placed.size(); ++i) {
                EXPECT_TRUE(client.contains(placed[i])) << "configuration " << configuration << " box " << i;
                for (size_t j = i + 1; j < placed.size(); ++j) {
                    EXPECT_FALSE(placed[i].intersects(placed[j]))
                        << "configuration " << configuration << " boxes " << i << " and " << j;
                }
            }
        }
    }
}
