// The boxes each board configuration builds, and where they go, with panels of made-up sizes.
#include <gtest/gtest.h>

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

TEST(BoardConfigurations, PlacesTheBoxesAndSizesTheWindow)
{
    struct Case {
        int configuration;
        std::vector<QRect> boxes;
        std::optional<QSize> client;
    };
    const Case cases[] = {
        {0, {{252, 1, 306, 216}, {1, 302, 166, 126}, {169, 218, 126, 96}}, QSize(560, 430)},
        {1,
         {{252, 1, 406, 316}, {660, 1, 206, 266}, {660, 268, 156, 116}, {1, 302, 126, 96}, {660, 385, 146, 106}},
         QSize(868, 493)},
        // The power guard goes below the display and the room sensor's heights.
        {3,
         {{252, 1, 406, 316}, {660, 1, 206, 266}, {660, 268, 156, 116}, {1, 302, 126, 96}, {660, 397, 146, 106}},
         QSize(868, 1 + 266 + 116 + 106 + 2)},
        {4,
         {{252, 1, 406, 316},
          {660, 1, 406, 316},
          {1, 302, 126, 96},
          {1068, 2, 206, 275},
          {1068, 278, 156, 116},
          {1068, 395, 146, 106}},
         QSize(1226, 501)},
        {7,
         {{252, 1, 406, 316},
          {659, 1, 406, 316},
          {1066, 1, 406, 316},
          {1473, 1, 406, 316},
          {0, 302, 206, 275},
          {207, 318, 126, 96},
          {335, 318, 156, 116}},
         QSize(1880, 436)},
        // The heating row starts under the first and the third compressor board; the window
        // keeps its size.
        {9,
         {{252, 1, 406, 316},
          {659, 1, 406, 316},
          {1066, 1, 406, 316},
          {1473, 1, 406, 316},
          {252, 318, 406, 316},
          {1066, 318, 406, 316},
          {0, 302, 206, 275},
          {414, 318, 126, 96},
          {414, 416, 156, 116}},
         std::nullopt},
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
