// The extra-board cards: slots, numbers and names, rows, closing, collapsing, the entries of the
// settings file that bring cards back, and the VYR card fitted to the plant.
#include <gtest/gtest.h>

#include <vector>

#include "hostcore/card_row.h"

namespace {

const CardKind& SMALL = CARD_KINDS[0];
const CardKind& ROOM = CARD_KINDS[6];
constexpr int SCREEN_WIDTH = 800;

std::vector<QRect> Bounds(const CardRow& row)
{
    std::vector<QRect> bounds;
    for (const CardRow::Card& card : row.Cards()) {
        bounds.push_back(card.bounds);
    }
    return bounds;
}

std::vector<QString> Names(const CardRow& row)
{
    std::vector<QString> names;
    for (const CardRow::Card& card : row.Cards()) {
        names.push_back(CardRow::Name(card));
    }
    return names;
}

}  // namespace

TEST(CardRow, FillsEightSlotsWithTheLowestFreeNumbers)
{
    CardRow row;
    for (int slot = 0; slot < CardRow::SLOTS; ++slot) {
        EXPECT_EQ(row.Add(slot % 2 ? ROOM : SMALL, {50, 40}, SCREEN_WIDTH), slot);
    }
    EXPECT_EQ(row.Add(SMALL, {50, 40}, SCREEN_WIDTH), std::nullopt);
    EXPECT_EQ(row.Cards().size(), size_t(CardRow::SLOTS));
    EXPECT_EQ(CardRow::Caption(row.Cards()[1]), QString::fromUtf8("SLN317C - Rumsgivare - 1"));

    // Closing card 0 moves the others down; the next card takes number 0 into the last slot.
    EXPECT_TRUE(row.Remove(0, SCREEN_WIDTH));
    EXPECT_FALSE(row.Remove(0, SCREEN_WIDTH));
    EXPECT_EQ(row.Add(SMALL, {50, 40}, SCREEN_WIDTH), 7);
    const std::vector<QString> names = {"SLN317C1", "IOB27412", "SLN317C3", "IOB27414",
                                        "SLN317C5", "IOB27416", "SLN317C7", "IOB27410"};
    EXPECT_EQ(Names(row), names);
}

TEST(CardRow, WrapsAtTheScreensEdgeAndSizesTheWindow)
{
    CardRow row;
    EXPECT_EQ(row.ClientSize(), QSize(383, 243));
    row.Add(SMALL, {300, 100}, SCREEN_WIDTH);
    row.Add(SMALL, {300, 120}, SCREEN_WIDTH);
    EXPECT_EQ(row.ClientSize(), QSize(610, 122));
    row.Add(SMALL, {300, 90}, SCREEN_WIDTH);  // 604 + 300 passes 800: a new row
    row.Add(SMALL, {300, 80}, SCREEN_WIDTH);
    const std::vector<QRect> placed = {{0, 0, 300, 100}, {302, 0, 300, 120}, {0, 122, 300, 90}, {302, 122, 300, 80}};
    EXPECT_EQ(Bounds(row), placed);
    EXPECT_EQ(row.ClientSize(), QSize(610, 214));

    // A row wider than the first widens the window; a card shorter than the one before it in
    // its row leaves the height to the tallest.
    CardRow wide;
    wide.Add(SMALL, {300, 100}, SCREEN_WIDTH);
    wide.Add(SMALL, {500, 90}, SCREEN_WIDTH);
    wide.Add(SMALL, {100, 30}, SCREEN_WIDTH);
    wide.Add(SMALL, {100, 60}, SCREEN_WIDTH);
    EXPECT_EQ(wide.Cards()[3].bounds, QRect(604, 102, 100, 60));
    EXPECT_EQ(wide.ClientSize(), QSize(712, 194));

    // A row starts right below the lowest card: a tall first row leaves no gap under the second.
    CardRow rows;
    for (int height : {300, 100, 100, 100, 100}) {
        rows.Add(SMALL, {300, height}, 700);
    }
    EXPECT_EQ(rows.Cards()[4].bounds, QRect(0, 404, 300, 100));
    EXPECT_EQ(rows.ClientSize().height(), 506);

    // A card wider than the screen stands at the top left, the next in a row below it.
    CardRow wider;
    wider.Add(SMALL, {900, 50}, SCREEN_WIDTH);
    wider.Add(SMALL, {100, 50}, SCREEN_WIDTH);
    EXPECT_EQ(wider.Cards()[0].bounds, QRect(0, 0, 900, 50));
    EXPECT_EQ(wider.Cards()[1].bounds, QRect(0, 52, 100, 50));
}

// Closing a card lays the rest out again; a third row starts below the second, not below the
// first card.
TEST(CardRow, ClosingACardPullsTheOthersUpWithoutOverlap)
{
    CardRow row;
    const int heights[] = {50, 100, 60, 70, 80, 90, 40};
    for (int height : heights) {
        row.Add(SMALL, {300, height}, 700);
    }
    ASSERT_TRUE(row.Remove(0, 700));
    const std::vector<QRect> placed = {{0, 0, 300, 100},   {302, 0, 300, 60},   {0, 102, 300, 70},
                                       {302, 102, 300, 80}, {0, 184, 300, 90}, {302, 184, 300, 40}};
    EXPECT_EQ(Bounds(row), placed);
    EXPECT_EQ(row.ClientSize(), QSize(610, 276));

    for (int number = 1; number < 7; ++number) {
        row.Remove(number, 700);
    }
    EXPECT_TRUE(row.Cards().empty());
    EXPECT_EQ(row.Add(SMALL, {300, 50}, 700), 0);
    EXPECT_EQ(row.Cards()[0].bounds, QRect(0, 0, 300, 50));
}

TEST(CardRow, CollapsingAndRestoringKeepsEachCardsPlace)
{
    CardRow row;
    row.Add(SMALL, {500, 200}, SCREEN_WIDTH);
    row.Add(SMALL, {500, 150}, SCREEN_WIDTH);
    const std::vector<QRect> open = Bounds(row);
    row.ToggleCollapsed();
    EXPECT_TRUE(row.Collapsed());
    const std::vector<QRect> collapsed = {{0, 0, 500, 84}, {0, 85, 500, 84}};
    EXPECT_EQ(Bounds(row), collapsed);
    EXPECT_EQ(row.ClientSize().height(), 171);

    row.ToggleCollapsed();
    EXPECT_FALSE(row.Collapsed());
    EXPECT_EQ(Bounds(row), open);

    // Every row gets a strip of its own, in the order of the rows, however many rows there are.
    CardRow rows;
    const int heights[] = {120, 200, 90, 150, 60, 130, 100};
    for (int height : heights) {
        rows.Add(SMALL, {300, height}, 700);
    }
    const std::vector<QRect> laidOut = Bounds(rows);
    rows.ToggleCollapsed();
    const std::vector<QRect> strips = {{0, 0, 300, 84},   {302, 0, 300, 84},   {0, 85, 300, 84}, {302, 85, 300, 84},
                                       {0, 170, 300, 84}, {302, 170, 300, 84}, {0, 255, 300, 84}};
    EXPECT_EQ(Bounds(rows), strips);
    EXPECT_EQ(rows.ClientSize().height(), 341);
    rows.ToggleCollapsed();
    EXPECT_EQ(Bounds(rows), laidOut);

    // Cards added and closed while collapsed take their places among the others: restored, each
    // is whole and none covers another.
    rows.ToggleCollapsed();
    rows.Remove(1, 700);
    rows.Add(SMALL, {300, 110}, 700);
    EXPECT_EQ(rows.Cards()[6].bounds, QRect(0, 255, 300, 84)) << "a strip in the last row";
    rows.ToggleCollapsed();
    const std::vector<QRect> restored = {{0, 0, 300, 120},   {302, 0, 300, 90},    {0, 122, 300, 150},
                                         {302, 122, 300, 60}, {0, 274, 300, 130},  {302, 274, 300, 100},
                                         {0, 406, 300, 110}};
    EXPECT_EQ(Bounds(rows), restored);
    EXPECT_EQ(rows.ClientSize().height(), 518);

    // Restored, the window shows the tallest card of the row whole, not just the last card.
    CardRow side;
    side.Add(SMALL, {300, 200}, SCREEN_WIDTH);
    side.Add(SMALL, {300, 150}, SCREEN_WIDTH);
    side.ToggleCollapsed();
    side.ToggleCollapsed();
    EXPECT_EQ(side.ClientSize().height(), 202);
}

TEST(CardRow, SettingsEntriesNameAKindWithAnyCardNumber)
{
    struct Case {
        const char* entry;
        const CardKind* kind;
    };
    const Case cases[] = {
        {"IOB27410", &CARD_KINDS[0]}, {"IOB37702", nullptr},         {"IOB377021", &CARD_KINDS[1]},
        {"IOK273", &CARD_KINDS[2]},   {"IOBK273", nullptr},          {"KDM44717", &CARD_KINDS[3]},
        {"KDM52380", &CARD_KINDS[4]}, {"FWR52385", &CARD_KINDS[5]},  {"SLN317C2", &CARD_KINDS[6]},
        {"SLN317C8", nullptr},        {"SLN317C12", nullptr},        {"sln317c2", nullptr},
        {"No Card", nullptr},         {"0", nullptr},                {"", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CardKindOfEntry(QString::fromLatin1(c.entry)), c.kind) << c.entry;
    }
}

TEST(CardRow, TheVyrCardFitsThePlant)
{
    struct Case {
        PlantBoards plant;
        VyrCardSetup setup;
    };
    const uint16_t lw = BoardInputs({1, 2, 3, 6, 8});
    const uint16_t aw = BoardInputs({1, 2, 3, 8});
    const Case cases[] = {
        {{1, true, true, false, false, false}, {0, lw, 497, 1}},
        {{8, false, false, false, false, false}, {1, lw, 497, 0}},
        {{2, false, true, true, false, false}, {1, lw, 497, 2}},
        {{4, false, false, false, false, false}, {4, aw, 50, 0}},
        {{4, false, false, false, true, false}, {4, aw, 50, 1}},
        {{9, false, false, false, true, true}, {4, aw, 50, 2}},
    };
    for (const Case& c : cases) {
        const VyrCardSetup setup = FitVyrCard(c.plant);
        EXPECT_EQ(setup.variant, c.setup.variant) << c.plant.configuration;
        EXPECT_EQ(setup.inputsOn, c.setup.inputsOn) << c.plant.configuration;
        EXPECT_EQ(setup.ai3, c.setup.ai3) << c.plant.configuration;
        EXPECT_EQ(setup.address, c.setup.address) << c.plant.configuration;
    }
}
