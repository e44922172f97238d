// The menu compiler: the top-level menus at their fixed places with the header, nodes and
// shared lists as the menu system reads them, the controller's own source, and every refusal
// with its file, line and reason.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "menu_source.h"
#include "ui/menusys.h"

namespace {

// Compiles small tab-separated sources in memory and reads the resulting bytes back by offset, so
// the tests pin the binary layout as well as the compiler's verdict. Compiled() and Refusals() are
// the two ways in: one expects success and hands over the image, the other expects failure and
// hands over the error list. WithCaptions() puts the caption rows in front of a body, which shifts
// the line numbers in its errors. From a menu's fixed place the tests follow links, a submenu's
// first item at +7 and its next sibling at +9, to reach nodes whose addresses the compiler chose.
const std::vector<uint16_t> kControllerPlaces(std::begin(MENUSYS_TOP_LEVEL_MENUS), std::end(MENUSYS_TOP_LEVEL_MENUS));
// For sources with a single top-level menu, which then starts at MENUSYS_FIRST_NODE; a second one
// is refused, as the last row of kRefusals expects.
const std::vector<uint16_t> kOnePlace{MENUSYS_FIRST_NODE};
constexpr int kCaptionRows = 16;  // the body of a test source starts on line 17

// Reads a 16-bit field, low byte first, from any offset, odd ones included: bytes 0x28 0x00 give
// 0x0028. The offset is not checked against the size of the image.
uint16_t Word(const MenuImage& image, uint32_t at) { return static_cast<uint16_t>(image.bytes[at] | image.bytes[at + 1] << 8); }
// The first byte of a node packs its type, its level and the last-sibling flag, so the type has to
// be masked out before it is compared.
uint8_t Type(const MenuImage& image, uint16_t node) { return image.bytes[node] & MENUSYS_NODE_TYPE_MASK; }
bool Last(const MenuImage& image, uint16_t node) { return (image.bytes[node] & MENUSYS_NODE_LAST) != 0; }

// A failed compilation is recorded with its error lines but does not stop the test, so the image
// comes back either way and the caller's checks still run on it.
MenuImage Compiled(const std::string& body, const std::vector<uint16_t>& places = kOnePlace)
{
    MenuImage image;
    std::vector<std::string> errors;
    EXPECT_TRUE(CompileMenu({"menu.tsv", WithCaptions(body)}, TestNames(), places, image, errors)) << Lines(errors);
    return image;
}

// Returns the whole error list, so that callers compare it exactly: an extra or a missing message
// fails the test as much as a wrong one.
std::vector<std::string> Refusals(const std::string& source, const std::vector<uint16_t>& places = kOnePlace)
{
    MenuImage image;
    std::vector<std::string> errors;
    EXPECT_FALSE(CompileMenu({"menu.tsv", source}, TestNames(), places, image, errors));
    return errors;
}

TEST(MenuCompiler, PlacesTheTopLevelMenusAtTheirReferencesAndWritesTheHeader)
{
    std::string body;
    // Menu k gets text Tk and each menu's item gets T10, so a menu's text tells which place it
    // landed in and cannot be mistaken for its item's.
    for (int k = 0; k < 8; ++k) {
        body += "menu\tT" + std::to_string(k) + "\n\tinfo\tT10\n";
    }
    const MenuImage image = Compiled(body, kControllerPlaces);

    for (size_t k = 0; k < kControllerPlaces.size(); ++k) {
        const uint16_t menu = kControllerPlaces[k];
        // The last sibling carries no link to a next node and is two bytes shorter: its item
        // starts at +9, where the other menus hold their link, and theirs starts at +11.
        const bool last = k + 1 == kControllerPlaces.size();
        SCOPED_TRACE(k);
        EXPECT_EQ(Type(image, menu), MENUSYS_NODE_SUBMENU);
        EXPECT_EQ(Last(image, menu), last);
        EXPECT_EQ(Word(image, menu + 1), kFirstTestText + k);
        EXPECT_EQ(Word(image, menu + 7), menu + (last ? 9 : 11)) << "its item follows it";
        if (!last) {
            EXPECT_EQ(Word(image, menu + 9), kControllerPlaces[k + 1]);
        }
    }
    // The first word of the image is the address of the header, and the header fields are offsets
    // from there.
    const uint16_t header = Word(image, 0);
    EXPECT_EQ(Word(image, header + MENUSYS_HEADER_EDIT_COMMAND), 33);
    EXPECT_EQ(Word(image, header + MENUSYS_HEADER_TEXT_BUFFER_SIZE), 20);
    EXPECT_EQ(Word(image, header + MENUSYS_HEADER_DYNAMIC_TEXT_COMMAND), 254);
    // The source is compiled with TestNames() but the expected number comes from CatalogueNames(),
    // so both have to give ACCESS_LEVEL the same number.
    EXPECT_EQ(Word(image, header + MENUSYS_HEADER_ACCESS_VARIABLE), CatalogueNames().variables.at("ACCESS_LEVEL"));
    // Each caption pair takes four bytes, two text numbers in source order. Pair 2, for example,
    // lies 8 bytes into the table and holds texts 7 and 8.
    for (int n = 0; n < MENUSYS_ENUMERATION_COUNT; ++n) {
        EXPECT_EQ(Word(image, header + MENUSYS_HEADER_ENUMERATIONS + 4 * n), 3 + 2 * n);
        EXPECT_EQ(Word(image, header + MENUSYS_HEADER_ENUMERATIONS + 4 * n + 2), 4 + 2 * n);
    }
}

TEST(MenuCompiler, NestedRowsAndSharedListsBecomeSiblingLists)
{
    const std::string body =
        "menu\tT0\n"
        "\tmenu\tT1\titems=SHARED\tlevel=2\n"
        "\tmenu\tT2\titems=SHARED\tentry=DISPLAY_STATE_SET_DATE\n"
        "\tsetting\tT3\tvisible=dyn:7\n"
        "\t\tcommand\tDISPLAY_STATE_SET_TIME\n"
        "\t\tedit\tHEATING_REGULATOR_P\tvisible=SETUP_COMPLETED\n"
        "list\tSHARED\n"
        "\tinfo\tT4\n"
        "\tseparator\n";
    const MenuImage image = Compiled(body);
    const MenuNames& names = CatalogueNames();

    // The addresses of the nested nodes are found by following links, not assumed: T0's first
    // item, then from sibling to sibling. A wrong link here makes the checks below read some other
    // node.
    const uint16_t first = Word(image, MENUSYS_FIRST_NODE + 7);
    const uint16_t second = Word(image, first + 9);
    const uint16_t third = Word(image, second + 9);
    // Compares the whole first byte, so it also proves that the last-sibling flag is clear; level
    // 2 sits in the bits above MENUSYS_NODE_LEVEL_SHIFT.
    EXPECT_EQ(image.bytes[first], MENUSYS_NODE_SUBMENU | 2 << MENUSYS_NODE_LEVEL_SHIFT);
    EXPECT_EQ(Word(image, second + 5), names.commands.at("DISPLAY_STATE_SET_DATE"));
    EXPECT_EQ(Word(image, first + 7), Word(image, second + 7)) << "one list under both menus";

    const uint16_t info = Word(image, first + 7);
    const uint16_t separator = Word(image, info + 5);
    EXPECT_EQ(Type(image, info), MENUSYS_NODE_INFO);
    EXPECT_EQ(Type(image, separator), MENUSYS_NODE_SEPARATOR);
    EXPECT_TRUE(Last(image, separator));

    EXPECT_EQ(image.bytes[third], MENUSYS_NODE_SETTING | MENUSYS_NODE_LAST);
    // The condition dyn:7 is stored as the number 7 with the MENUSYS_DYNAMIC flag, which tells it
    // from a variable's number such as the one the edit row below holds.
    EXPECT_EQ(Word(image, third + 3), MENUSYS_DYNAMIC | 7);
    // A setting has no entry command, so the link to its chain is at +5, where a submenu has its
    // entry command, and not at +7.
    const uint16_t command = Word(image, third + 5);
    const uint16_t edit = Word(image, command + 5);
    EXPECT_EQ(Type(image, command), MENUSYS_NODE_COMMAND);
    EXPECT_EQ(Word(image, command + 1), names.commands.at("DISPLAY_STATE_SET_TIME"));
    EXPECT_EQ(image.bytes[edit], MENUSYS_NODE_VARIABLE | MENUSYS_NODE_LAST);
    EXPECT_EQ(Word(image, edit + 1), names.variables.at("HEATING_REGULATOR_P"));
    EXPECT_EQ(Word(image, edit + 3), names.variables.at("SETUP_COMPLETED"));
}

// Rows of its own and a shared list under one menu: its rows first, the last of them linking on
// to the list, whose last row ends both.
TEST(MenuCompiler, OwnRowsAreFollowedByTheSharedListTheMenuNames)
{
    const std::string body =
        "menu\tT0\n"
        "\tmenu\tT1\titems=SHARED\n"
        "\t\tinfo\tT2\n"
        "\tmenu\tT3\titems=SHARED\n"
        "list\tSHARED\n"
        "\tinfo\tT4\n";
    const MenuImage image = Compiled(body);

    const uint16_t first = Word(image, MENUSYS_FIRST_NODE + 7);
    const uint16_t second = Word(image, first + 9);
    const uint16_t own = Word(image, first + 7);
    const uint16_t shared = Word(image, second + 7);
    EXPECT_EQ(Word(image, own + 1), kFirstTestText + 2);
    // T2 is the last row nested under its menu, yet it must not carry the flag: a reader would
    // stop there and never reach the shared list.
    EXPECT_FALSE(Last(image, own));
    EXPECT_EQ(Word(image, own + 5), shared) << "its own row links on to the shared list";
    EXPECT_EQ(Word(image, shared + 1), kFirstTestText + 4);
    EXPECT_TRUE(Last(image, shared));
}

// The items of a menu: its direct children, shown or not.
int ItemCount(const MenuImage& image, uint16_t menu)
{
    int items = 0;
    // The link is the last two bytes of a node that has one. The last sibling has none, so its
    // flag is tested before those bytes are read. Nested items are not entered, so a submenu
    // counts as one item, and so does a separator.
    for (uint16_t node = Word(image, menu + 7); node != 0; ++items) {
        node = Last(image, node) ? 0 : Word(image, node + MENUSYS_NodeSize(Type(image, node)) - 2);
    }
    return items;
}

// The menus a user navigates keep the number of items of their fixed shape.
TEST(MenuCompiler, CompilesTheControllersMenuWithTheShapeOfItsNavigatedMenus)
{
    std::ifstream in(std::string(ORVO_DATA_DIR) + "/menu.tsv");
    std::ostringstream content;
    content << in.rdbuf();
    MenuImage image;
    std::vector<std::string> errors;
    // Stops the test when the source does not compile, since the walk below would otherwise follow
    // links in an image that was not completed.
    ASSERT_TRUE(CompileMenu({"menu.tsv", content.str()}, CatalogueNames(), kControllerPlaces, image, errors))
        << Lines(errors);
    const std::pair<uint16_t, int> kShapes[] = {
        {MENUSYS_MENU_INVERTER, 10}, {MENUSYS_MENU_MAIN, 15}, {MENUSYS_MENU_INSTALLER, 4},
        {MENUSYS_MENU_CUSTOMER, 11}, {MENUSYS_MENU_MODE, 4},
    };
    for (const auto& [menu, items] : kShapes) {
        EXPECT_EQ(ItemCount(image, menu), items) << "menu at " << menu;
    }
}

struct Refusal {
    const char* body;  // after the caption rows
    int line;          // 0: about the whole file
    const char* reason;
};

// Each body has one fault and is otherwise complete, because a second error would break the
// comparison. The line expected is that of the row at fault: a list of the wrong kind is reported
// at the menu naming it, an empty or unused list at its own row.
const Refusal kRefusals[] = {
    {"menu\tT0\n\tinfo\tTXT_NO_SUCH_TEXT\n", 2, "unknown text TXT_NO_SUCH_TEXT"},
    {"menu\tT0\n\tsetting\tT1\n\t\tedit\tNO_SUCH_VARIABLE\n", 3, "unknown variable NO_SUCH_VARIABLE"},
    {"menu\tT0\n\tsetting\tT1\n\t\tcommand\tNO_SUCH_COMMAND\n", 3, "unknown command NO_SUCH_COMMAND"},
    {"menu\tT0\n\tsetting\tT1\n\t\tedit\tCPU_BOOT_COUNTER\n", 3,
     "CPU_BOOT_COUNTER has no limits of its own: an edit offers only what its variable's limits hold"},
    // A setting whose limits follow others takes its limits command before every edit of it, and
    // a limits command goes only before an edit it is meant for.
    {"menu\tT0\n\tsetting\tT1\n\t\tedit\tHEATING_CURVE_MAX_LOCAL\n", 3,
     "HEATING_CURVE_MAX_LOCAL follows other settings: its edit needs LIMITS_HEATING_CURVE_MAX before it"},
    {"menu\tT0\n\tsetting\tT1\n\t\tcommand\tLIMITS_HEATING_CURVE_MIN\n\t\tedit\tHEATING_CURVE_MAX_LOCAL\n", 4,
     "LIMITS_HEATING_CURVE_MIN is not meant for HEATING_CURVE_MAX_LOCAL"},
    {"menu\tT0\n\tsetting\tT1\n\t\tcommand\tLIMITS_MIN_FREQUENCY\n\t\tedit\tHEATING_REGULATOR_P\n", 4,
     "LIMITS_MIN_FREQUENCY is not meant for HEATING_REGULATOR_P"},
    {"menu\tT0\n\tsetting\tT1\n\t\tcommand\tLIMITS_MIN_FREQUENCY\n\t\tedit\tCOMPRESSOR_MIN_FREQUENCY\n"
     "\t\tedit\tCOMPRESSOR_MAX_FREQUENCY\n",
     5, "COMPRESSOR_MAX_FREQUENCY follows other settings: its edit needs LIMITS_MAX_FREQUENCY before it"},
    {"menu\tT0\tentry=NO_SUCH_COMMAND\n\tinfo\tT1\n", 1, "unknown command NO_SUCH_COMMAND"},
    {"menu\tT0\n\tinfo\tT1\tvisible=NO_SUCH_VARIABLE\n", 2, "unknown variable NO_SUCH_VARIABLE"},
    {"menu\tT0\n\tinfo\n", 2, "info needs a text"},
    {"menu\tT0\titems=NOWHERE\n", 1, "no list named NOWHERE"},
    {"menu\tT0\n\tedit\tHEATING_REGULATOR_P\n", 2,
     "edit cannot stand here: a menu holds menu, setting, info and separator rows"},
    {"menu\tT0\n\tsetting\tT1\n\t\tinfo\tT2\n", 3, "info cannot stand here: a chain holds edit and command rows"},
    {"menu\tT0\titems=CHAIN\nlist\tCHAIN\n\tedit\tHEATING_REGULATOR_P\n", 1,
     "list CHAIN does not fit here: a menu holds menu, setting, info and separator rows"},
    {"menu\tT0\n\tinfo\tT1\n\t\tinfo\tT2\n", 3, "indented under nothing that holds rows"},
    {"menu\tT0\n\tsetting\tT1\n", 2, "nothing is nested under it and it names no list"},
    {"menu\tT0\titems=EMPTY\nlist\tEMPTY\n", 2, "list EMPTY has no rows"},
    {"menu\tT0\titems=EMPTY\n\tinfo\tT1\nlist\tEMPTY\n", 3, "list EMPTY has no rows"},
    {"menu\tT0\n\tinfo\tT1\nlist\tSPARE\n\tinfo\tT2\n", 3, "list SPARE is used nowhere"},
    {"menu\tT0\titems=L\nlist\tL\n\tinfo\tT1\nlist\tL\n\tinfo\tT2\n", 4, "list L is defined twice"},
    {"menu\tT0\n\tinfo\tT1\tlevel=8\n", 2, "level must be 0 to 7"},
    {"menu\tT0\n\tinfo\tT1\tvisible=dyn:40000\n", 2, "a dynamic condition is dyn:0 to dyn:32767"},
    {"menu\tT0\n\tinfo\tT1\tcolour=red\n", 2, "unknown attribute 'colour=red' for info"},
    {"menu\tT0\n\tinfo\tT1\n\tbutton\tT2\n", 3, "unknown row 'button'"},
    {"menu\tT0\n\tinfo\tT1\ninfo\tT2\n", 3, "only menus, lists and caption pairs stand at the left margin"},
    {"menu\tT0\n\tinfo\tT1\nmenu\tT2\n\tinfo\tT3\n", 0, "2 top-level menus; the image has places for 1"},
};

TEST(MenuCompiler, RefusesABadSourceWithFileLineAndReason)
{
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.body);
        // A refusal about the whole file has no line number, only the file name.
        const std::string where =
            refusal.line == 0 ? "menu.tsv: " : "menu.tsv:" + std::to_string(kCaptionRows + refusal.line) + ": ";
        EXPECT_EQ(Refusals(WithCaptions(refusal.body)), std::vector<std::string>{where + refusal.reason});
    }
}

TEST(MenuCompiler, RefusesANodeThatDoesNotFitBeforeTheNextTopLevelMenu)
{
    const std::string body = "menu\tT0\n\tinfo\tT1\n\tinfo\tT2\n\tinfo\tT3\n\tinfo\tT4\n\tinfo\tT5\nmenu\tT6\n\tinfo\tT7\n";
    // The first menu (11 bytes) and three lines (7 each) fill 2..33; the fourth line would end at 41.
    EXPECT_EQ(Refusals(WithCaptions(body), {2, 40}),
              std::vector<std::string>{"menu.tsv:21: the node does not fit: the menu at 0x0002 has room up to 0x0028"});
}

// These sources go in without WithCaptions(), so lines count from 1. A pair with an unknown text
// is not counted, which is why the second source gives two errors: the bad name at its line, then
// a count of 0 for the file.
TEST(MenuCompiler, RefusesASourceWithoutSixteenCaptionPairs)
{
    EXPECT_EQ(Refusals("captions\tP0A\tP0B\nmenu\tT0\n\tinfo\tT1\n"),
              std::vector<std::string>{"menu.tsv: 1 caption pairs; the header holds 16"});
    EXPECT_EQ(Refusals("captions\tP0A\tTXT_NONE_SUCH\nmenu\tT0\n\tinfo\tT1\n"),
              (std::vector<std::string>{"menu.tsv:1: unknown text TXT_NONE_SUCH",
                                        "menu.tsv: 0 caption pairs; the header holds 16"}));
}

}  // namespace
