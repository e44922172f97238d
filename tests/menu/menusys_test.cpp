// The menu system on synthetic menu images: sibling walks, the cursor among visible items,
// access levels and visibility codes, entering and leaving submenus, the history, action
// chains, a node across the page boundary and the rendering of node texts.
#include <initializer_list>

#include "core/sysvar/variable_access.h"
#include "gen/menu_commands.h"
#include "menu_fixture.h"

namespace {

class MenuSystem : public MenuFixture {
protected:
    // Makes the dynamic conditions hold.
    static void Show(std::initializer_list<int> conditions)
    {
        // Adds to the conditions that already hold and takes none away, so a test that needs a
        // fresh set clears answers() first.
        for (int condition : conditions) {
            answers()[static_cast<uint16_t>(condition)] = "1";
        }
    }
};
constexpr uint16_t kTop = MENUSYS_FIRST_NODE;

// A menu of information lines, line i visible while dynamic condition i holds.
std::string InfoMenu(int count)
{
    std::string body = "menu\tT0\n";
    // Line i depends on condition i, so the numbers given to Show() are also the item indexes that
    // the cursor is compared with.
    for (int i = 0; i < count; ++i) {
        body += "\tinfo\tT1\tvisible=dyn:" + std::to_string(i) + "\n";
    }
    return body;
}


TEST_F(MenuSystem, SiblingWalkEndsAfterTheLastAndResumesFromItsCache)
{
    Install("menu\tT0\n\tinfo\tT1\n\tinfo\tT2\n\tinfo\tT3\n");
    const uint16_t first = FirstItem(kTop);
    // Information nodes lie one after another, 7 bytes each, so item 2 is found 14 bytes after the
    // first. Index 3 is past the last item and gives 0, as does starting from node 0.
    constexpr uint16_t kInfoSize = 7;

    EXPECT_EQ(MENUSYS_GetChild(first, 0), first);
    EXPECT_EQ(MENUSYS_GetChild(first, 2), first + 2 * kInfoSize);
    EXPECT_EQ(MENUSYS_GetChild(first, 3), 0);
    EXPECT_EQ(MENUSYS_GetChild(first, 1), first + kInfoSize) << "a lower index walks from the start again";
    EXPECT_EQ(MENUSYS_GetChild(first, 9), 0);
    EXPECT_EQ(MENUSYS_GetChild(0, 0), 0);
}

TEST_F(MenuSystem, EnteringPutsTheCursorOnAVisibleItemNearTheIndex)
{
    struct Case {
        int items;
        std::initializer_list<int> visible;
        uint16_t index, cursor, row, visible_count;
    };
    // "Upward" means towards item 0. With six items, index 2 lies in the first half and finds item
    // 0, while index 3 finds item 5. The row counts only the visible items above the cursor, so
    // item 5 is in row 1.
    const Case cases[] = {
        {6, {0, 5}, 2, 0, 0, 2},    // first half: searched upward
        {6, {0, 5}, 3, 5, 1, 2},    // second half: searched downward
        {5, {1, 3}, 200, 1, 0, 2},  // an index beyond the items starts at item 0
        {5, {1, 3}, 0, 1, 0, 2},    // nothing visible upward: downward instead
        {4, {}, 1, 4, 0, 0},        // nothing visible at all: the cursor stays past the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Answers last through the whole test, so without this the conditions of one case would
        // still hold in the next.
        answers().clear();
        Show(c.visible);
        Install(InfoMenu(c.items));
        MENUSYS_EnterMenu(kTop, c.index);
        EXPECT_EQ(MENUSYS_GetCurrentMenu(), kTop);
        EXPECT_EQ(MENUSYS_GetCursor(), c.cursor);
        EXPECT_EQ(MENUSYS_GetCursorRow(), c.row);
        EXPECT_EQ(MENUSYS_GetVisibleCount(), c.visible_count);
    }
}

TEST_F(MenuSystem, CursorStepsOverHiddenItemsAndCountsRows)
{
    Show({0, 2, 3});
    Install(InfoMenu(5));
    MENUSYS_EnterMenu(kTop, 0);
    const uint16_t first = FirstItem(kTop);

    // With items 0, 2 and 3 in sight the cursor goes 0, 2, 3 and back. A move past either end
    // leaves cursor and row as they were; item 4 exists but is hidden.
    const std::pair<void (*)(), uint16_t> moves[] = {{MENUSYS_CursorDown, 2}, {MENUSYS_CursorDown, 3},
        {MENUSYS_CursorDown, 3}, {MENUSYS_CursorUp, 2}, {MENUSYS_CursorUp, 0}, {MENUSYS_CursorUp, 0}};
    const uint16_t rows[] = {1, 2, 2, 1, 0, 0};
    for (size_t i = 0; i < std::size(moves); ++i) {
        moves[i].first();
        EXPECT_EQ(MENUSYS_GetCursor(), moves[i].second) << "move " << i;
        EXPECT_EQ(MENUSYS_GetCursorRow(), rows[i]) << "move " << i;
    }
    // Takes the cursor off the first row, so that the checks below show visible items being
    // counted from the top of the menu and not from the cursor.
    MENUSYS_CursorDown();
    EXPECT_EQ(MENUSYS_GetVisibleItem(0), first);
    EXPECT_EQ(MENUSYS_GetVisibleItem(1), MENUSYS_GetChild(first, 2));
    EXPECT_EQ(MENUSYS_GetVisibleItem(2), MENUSYS_GetChild(first, 3));
    EXPECT_EQ(MENUSYS_GetVisibleItem(3), 0);
}

TEST_F(MenuSystem, ARaisedAccessLevelShowsItsItemsAfterARefresh)
{
    Install("menu\tT0\n\tinfo\tT1\n\tinfo\tT2\tlevel=1\n");
    variable.ACCESS_LEVEL = 0;
    MENUSYS_EnterMenu(kTop, 0);
    MENUSYS_CursorDown();
    EXPECT_EQ(MENUSYS_GetCursor(), 0);
    EXPECT_EQ(MENUSYS_GetVisibleCount(), 1);

    variable.ACCESS_LEVEL = 1;
    // The level changes while the menu is open, so the menu system is told to look at its items
    // again before the cursor moves.
    MENUSYS_Refresh();
    MENUSYS_CursorDown();
    EXPECT_EQ(MENUSYS_GetCursor(), 1);
    EXPECT_EQ(MENUSYS_GetCursorRow(), 1);
}

TEST_F(MenuSystem, VisibilityCodes)
{
    Install(InfoMenu(1));
    EXPECT_TRUE(MENUSYS_IsVisible(MENUSYS_ALWAYS_VISIBLE));
    // For a number without an answer the fixture's callback writes nothing, so the text buffer has
    // to be empty before the question is asked.
    EXPECT_FALSE(MENUSYS_IsVisible(MENUSYS_DYNAMIC | 4)) << "an empty dynamic text";
    Show({4});
    EXPECT_TRUE(MENUSYS_IsVisible(MENUSYS_DYNAMIC | 4));

    VARIABLE_Set(ID_HEATING_REGULATOR_P, 256);  // two bytes, the low one 0
    EXPECT_TRUE(MENUSYS_IsVisible(ID_HEATING_REGULATOR_P));
    VARIABLE_Set(ID_HEATING_REGULATOR_P, 0);
    EXPECT_FALSE(MENUSYS_IsVisible(ID_HEATING_REGULATOR_P));
    // Variable codes are smaller than SYSVAR_SIZE, which makes this the first one out of range. It
    // counts as hidden, and so does node 0.
    EXPECT_FALSE(MENUSYS_IsVisible(SYSVAR_SIZE)) << "a code beyond the variables";
    EXPECT_FALSE(MENUSYS_IsNodeVisible(0));
}

TEST_F(MenuSystem, SelectEntersASubmenuAfterItsEntryCommandAndBackReturnsToIt)
{
    Install("menu\tT0\n"
            "\tinfo\tT1\n"
            "\tmenu\tT2\tentry=DISPLAY_STATE_SET_DATE\n"
            "\t\tinfo\tT3\n"
            "\t\tmenu\tT4\n"
            "\t\t\tinfo\tT5\n");
    MENUSYS_EnterMenu(kTop, 0);
    const uint16_t submenu = MENUSYS_GetChild(FirstItem(kTop), 1);
    MENUSYS_Select();
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), kTop) << "an information line does nothing";

    MENUSYS_CursorDown();
    MENUSYS_Select();
    // The entry command is called once, with argument 0, on the way into the submenu.
    EXPECT_EQ(calls(), (std::vector<Call>{{DISPLAY_STATE_SET_DATE, 0}}));
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), submenu);
    EXPECT_EQ(MENUSYS_GetCursorText(), kFirstTestText + 3);
    EXPECT_FALSE(MENUSYS_IsAtRoot());

    // Goes one level deeper and back, to show that the history gives each menu its own cursor:
    // both returns land on item 1, the submenu that was left.
    MENUSYS_CursorDown();
    MENUSYS_Select();
    MENUSYS_Back();
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), submenu);
    EXPECT_EQ(MENUSYS_GetCursor(), 1) << "on the menu just left";
    MENUSYS_Back();
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), kTop);
    EXPECT_EQ(MENUSYS_GetCursor(), 1);
    EXPECT_TRUE(MENUSYS_IsAtRoot());
    MENUSYS_Back();
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), 0) << "leaving the top level leaves the menu system";
}

TEST_F(MenuSystem, AnEighthMenuDeepIsReportedAndTheWalkGoesOn)
{
    std::string body;
    for (int depth = 0; depth < 8; ++depth) {
        body += std::string(depth, '\t') + "menu\tT" + std::to_string(depth) + "\n";
    }
    Install(body + std::string(8, '\t') + "info\tT8\n");
    MENUSYS_EnterMenu(kTop, 0);
    // Entering the top menu and selecting seven times opens eight menus, one inside the other.
    // Only one of these steps is reported, and the cursor still reaches the line in the innermost
    // menu.
    for (int depth = 1; depth < 8; ++depth) {
        MENUSYS_Select();
    }
    EXPECT_EQ(asserts(), std::vector<std::string>{"0"});
    EXPECT_EQ(MENUSYS_GetCursorText(), kFirstTestText + 8);
    MENUSYS_Back();
    EXPECT_NE(MENUSYS_GetCurrentMenu(), 0);
}

TEST_F(MenuSystem, AChainRunsOneElementPerStepAndSkipsHiddenOnes)
{
    Install("menu\tT0\n"
            "\tsetting\tT1\n"
            "\t\tcommand\tDISPLAY_STATE_SET_TIME\n"
            "\t\tedit\tHEATING_REGULATOR_P\n"
            "\t\tedit\tSETUP_COMPLETED\tvisible=dyn:9\n");
    MENUSYS_EnterMenu(kTop, 0);
    MENUSYS_Select();
    EXPECT_TRUE(MENUSYS_IsChainActive());
    EXPECT_TRUE(calls().empty()) << "selecting only starts the chain";

    // A step returns false while the chain goes on and true once, when it finds the end. Here that
    // makes the command, the edit, a hidden element that uses up a step without a call, and then
    // the end. With no chain active a step returns false again.
    EXPECT_FALSE(MENUSYS_ChainStep());
    EXPECT_EQ(calls(), (std::vector<Call>{{DISPLAY_STATE_SET_TIME, 0}}));
    EXPECT_FALSE(MENUSYS_ChainStep());
    EXPECT_EQ(calls().back(), (Call{MENU_EDIT, ID_HEATING_REGULATOR_P}));
    EXPECT_FALSE(MENUSYS_ChainStep());
    EXPECT_EQ(calls().size(), 2u) << "the hidden element is skipped";
    EXPECT_TRUE(MENUSYS_ChainStep());
    EXPECT_FALSE(MENUSYS_IsChainActive());
    EXPECT_FALSE(MENUSYS_ChainStep());
}

TEST_F(MenuSystem, ANodeAcrossThePageBoundaryReadsWhole)
{
    // The second menu starts 8 bytes before the end of page 0; its first-item field straddles it.
    constexpr uint16_t kSpanning = MENUSYS_PAGE0_SIZE - 8;
    // Install() puts each page in a block of its own size, so reading straight on past the end of
    // page 0 would not reach page 1; the node has to be put together from both.
    Install("menu\tT0\n\tinfo\tT1\nmenu\tT2\n\tinfo\tT3\n\tinfo\tT4\n", {MENUSYS_FIRST_NODE, kSpanning});

    const uint8_t* node = MENUSYS_GetNode(kSpanning);
    EXPECT_EQ(node[0], MENUSYS_NODE_SUBMENU | MENUSYS_NODE_LAST);
    EXPECT_EQ(node[1] | node[2] << 8, kFirstTestText + 2);
    // The field is bytes 7 and 8 of the node: byte 7 is the last of page 0, byte 8 the first of
    // page 1. The first item follows 9 bytes after the start of this menu, 8 in page 0 and 1 in
    // page 1.
    EXPECT_EQ(FirstItem(kSpanning), 0x4001) << "page 1, offset 1";
    EXPECT_EQ(MENUSYS_GetChild(FirstItem(kTop), 0), MENUSYS_FIRST_NODE + 11);

    MENUSYS_EnterMenu(kSpanning, 0);
    MENUSYS_CursorDown();
    EXPECT_EQ(MENUSYS_GetVisibleCount(), 2);
    EXPECT_EQ(MENUSYS_GetCursorText(), kFirstTestText + 4);
}

TEST_F(MenuSystem, NodeTextsShowVariablesEnumerationsAndDynamicTexts)
{
    // The literal is split before "C" because "\xB0C" would be read as a single hexadecimal
    // escape.
    PlantText(1, "Room\\r" + Placeholder(ID_SENSORS_E11_T5_TEMP) + "\xB0" "C");
    PlantText(2, "Done " + Placeholder(ID_SETUP_COMPLETED));
    // The zero byte survives because the text is built and planted as a std::string with its full
    // length. Rendering must take the two code bytes as they are and not stop at the zero.
    PlantText(3, "Level " + Placeholder(ID_ACCESS_LEVEL) + "!");  // a code with a zero byte
    PlantText(4, "Left " + Placeholder(MENUSYS_DYNAMIC | 12) + " s");
    PlantText(5, Placeholder(MENUSYS_DYNAMIC | 13));
    Install("menu\tT0\n\tinfo\tT1\n\tinfo\tT2\n\tinfo\tT3\n\tinfo\tT4\n\tinfo\tT5\n\tseparator\n");
    variable.SENSORS_E11_T5_TEMP = 215;
    variable.SETUP_COMPLETED = 1;
    variable.ACCESS_LEVEL = 2;
    answers()[12] = "04:30";
    // The callback copies no more than the buffer holds, so no closing zero fits. The rendered
    // text has to end by itself, one character short of the buffer size.
    answers()[13] = std::string(25, 'x');  // fills the whole buffer, no zero
    const uint16_t first = FirstItem(kTop);

    // The stored 215 is shown in tenths, with the decimal separator of the current language.
    EXPECT_EQ(NodeText(first), std::string("Room\\r21") + TEXT_GetDecimalSeparator() + "5\xB0" "C");
    EXPECT_EQ(NodeText(MENUSYS_GetChild(first, 1)), "Done Yes");
    EXPECT_EQ(NodeText(MENUSYS_GetChild(first, 2)), "Level 2!");
    EXPECT_EQ(NodeText(MENUSYS_GetChild(first, 3)), "Left 04:30 s");
    EXPECT_EQ(NodeText(MENUSYS_GetChild(first, 4)), std::string(MENUSYS_TEXT_BUFFER_SIZE - 1, 'x'));
    EXPECT_EQ(NodeText(MENUSYS_GetChild(first, 5)), "") << "a separator has no text";

    char small[12];
    // The filler makes a write past the limit visible. With size 8 the text is cut to the seven
    // characters of "Left 04" and a zero at index 7, and index 8 keeps its '#'.
    std::memset(small, '#', sizeof small);
    MENUSYS_GetNodeText(MENUSYS_GetChild(first, 3), small, 8);
    EXPECT_STREQ(small, "Left 04");
    EXPECT_EQ(small[8], '#') << "nothing written past the given size";
}

TEST_F(MenuSystem, EnumerationTextsComeFromTheHeader)
{
    Install(InfoMenu(1));
    // Pair n is made of texts 3 + 2n and 4 + 2n, so pair 15 gives 33 and 34. Value 0 takes the
    // first text; any other value, such as 7, takes the second.
    EXPECT_EQ(MENUSYS_GetEnumText(0, 0), 3);
    EXPECT_EQ(MENUSYS_GetEnumText(0, 7), 4);
    EXPECT_EQ(MENUSYS_GetEnumText(15, 0), 33);
    EXPECT_EQ(MENUSYS_GetEnumText(15, 1), 34);
}

}  // namespace
