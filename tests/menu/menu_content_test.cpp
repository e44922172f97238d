// The controller's own menu tree: every row leads somewhere, every screen a menu opens and every
// user setting is reachable, the fixed lists hold what their screens expect; and a readable
// dump of the tree per brand and access level for review (English, UTF-8), in the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "core/timer.h"
#include "gen/menu_commands.h"
#include "hal/hal.h"
#include "core/common.h"
#include "core/configuration.h"
#include "menu_source.h"
#include "shown_caption.h"
#include "ui/alarm_screens.h"
#include "ui/dynamic_texts.h"
#include "ui/gdd.h"
#include "ui/menu_commands.h"
#include "ui/menu_screen.h"
#include "ui/menusys.h"

namespace {

uint16_t Field(const uint8_t* node, uint8_t offset)
{
    return static_cast<uint16_t>(node[offset] | node[offset + 1] << 8);
}

template <class Map>
std::map<uint16_t, std::string> Inverted(const Map& names)
{
    std::map<uint16_t, std::string> inverted;
    for (const auto& [name, number] : names) {
        inverted.emplace(number, name);
    }
    return inverted;
}

// The variables that variables.tsv marks as settings.
std::set<std::string> UserSettings()
{
    std::ifstream in(std::string(ORVO_DATA_DIR) + "/variables.tsv");
    std::set<std::string> settings;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.starts_with("id\t")) {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, '\t');) {
            fields.push_back(field);
        }
        if (fields.size() > 9 && fields[9] == "1") {
            settings.insert(fields[1]);
        }
    }
    return settings;
}

// One node as the walk met it.
struct Row {
    uint16_t reference;
    uint8_t type;
    uint8_t level;
    uint16_t operand;     // text, variable or command
    uint16_t visibility;
    uint16_t entry;       // a submenu's entry command
    int depth;
};

class MenuContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HAL_Reset();
        std::memcpy(&variable, SYSVAR_defaults, sizeof variable);
        TEXT_Init();
        FLASH_Load();
        TEXT_SetLanguageByCode('e' << 8 | 'n');
        MENUSYS_Init(DISPLAY_MenuCallback);
    }

    void TearDown() override { HAL_Reset(); }

    // Every node below the menu, depth first, each shared list entered from every row naming it.
    std::vector<Row> Walk(uint16_t menu, int depth = 0)
    {
        std::vector<Row> rows;
        Visit(menu, depth, rows);
        return rows;
    }

    // The rows of the main menu's submenu with this title, the submenu's own first.
    std::vector<Row> RowsOfSubmenu(uint16_t title)
    {
        for (const Row& row : Walk(MENUSYS_MENU_MAIN)) {
            if (row.type == MENUSYS_NODE_SUBMENU && row.operand == title) {
                return Walk(row.reference);
            }
        }
        return {};
    }

    // The problems of a row: a link, text, variable or command that names nothing.
    std::vector<std::string> Problems(const Row& row) const
    {
        std::vector<std::string> problems;
        const std::string where = "node " + std::to_string(row.reference) + ": ";
        switch (row.type) {
        case MENUSYS_NODE_SUBMENU:
        case MENUSYS_NODE_SETTING:
        case MENUSYS_NODE_INFO:
            if (row.operand >= TEXT_COUNT || *TEXT_GetString(row.operand) == '\0') {
                problems.push_back(where + "text " + std::to_string(row.operand) + " is empty");
            }
            break;
        case MENUSYS_NODE_VARIABLE:
            if (SYSVAR_FindRecord(row.operand) < 0) {
                problems.push_back(where + "no variable " + std::to_string(row.operand));
            }
            break;
        case MENUSYS_NODE_COMMAND:
            if (!commands.count(row.operand)) {
                problems.push_back(where + "no command " + std::to_string(row.operand));
            }
            break;
        case MENUSYS_NODE_SEPARATOR:
            break;
        default:
            problems.push_back(where + "unknown type " + std::to_string(row.type));
        }
        if (row.type == MENUSYS_NODE_SUBMENU && row.entry != 0 && !commands.count(row.entry)) {
            problems.push_back(where + "no entry command " + std::to_string(row.entry));
        }
        return problems;
    }

    std::string Describe(const Row& row) const
    {
        static const char* const kKinds[] = {"?", "----", "menu", "setting", "info", "?", "edit", "command"};
        std::string line(static_cast<size_t>(2 * row.depth), ' ');
        line += kKinds[row.type < 8 ? row.type : 0];
        switch (row.type) {
        case MENUSYS_NODE_VARIABLE:
            line += " " + NameOf(variables, row.operand);
            break;
        case MENUSYS_NODE_COMMAND:
            line += " " + NameOf(commands, row.operand);
            break;
        case MENUSYS_NODE_SEPARATOR:
            break;
        default:
            line += " \"" + Readable(TEXT_GetString(row.operand)) + "\"";
        }
        if (row.type == MENUSYS_NODE_SUBMENU && row.entry != 0) {
            line += " entry " + NameOf(commands, row.entry);
        }
        if (row.visibility != MENUSYS_ALWAYS_VISIBLE) {
            line += (row.visibility & 0x8000) != 0 ? " while dyn:" + std::to_string(row.visibility & 0x7FFF)
                                                   : " while " + NameOf(variables, row.visibility);
        }
        return line;
    }

    // The codes of the placeholders of a row's text: a variable's, or a dynamic number with the
    // top bit set.
    static std::vector<uint16_t> PlaceholderCodes(const Row& row)
    {
        std::vector<uint16_t> codes;
        const bool has_text = row.type == MENUSYS_NODE_SUBMENU || row.type == MENUSYS_NODE_SETTING ||
                              row.type == MENUSYS_NODE_INFO;
        const char* text = has_text && row.operand < TEXT_COUNT ? TEXT_GetString(row.operand) : "";
        for (size_t i = 0; text[i] != '\0'; ++i) {
            if (text[i] == '@') {
                codes.push_back(static_cast<uint16_t>(static_cast<uint8_t>(text[i + 1]) |
                                                      static_cast<uint8_t>(text[i + 2]) << 8));
                i += 3;
            }
        }
        return codes;
    }

    // The dynamic numbers a row uses: its condition and the placeholders of its text (those of
    // the alarm log name fields of an alert record instead, `with_text` false).
    static std::set<uint16_t> DynamicNumbers(const Row& row, bool with_text = true)
    {
        std::set<uint16_t> numbers;
        if (row.visibility != MENUSYS_ALWAYS_VISIBLE && (row.visibility & 0x8000) != 0) {
            numbers.insert(row.visibility & 0x7FFF);
        }
        for (const uint16_t code : with_text ? PlaceholderCodes(row) : std::vector<uint16_t>{}) {
            if ((code & 0x8000) != 0) {
                numbers.insert(code & 0x7FFF);
            }
        }
        return numbers;
    }

    // The dynamic numbers the rows of the whole tree show or are conditioned on.
    std::set<uint16_t> UsedDynamicNumbers()
    {
        std::set<uint16_t> numbers;
        for (const uint16_t menu : MENUSYS_TOP_LEVEL_MENUS) {
            for (const Row& row : Walk(menu)) {
                numbers.merge(DynamicNumbers(row, menu != MENUSYS_MENU_ALARM_LOG));
            }
        }
        return numbers;
    }

    const std::map<uint16_t, std::string> variables = Inverted(CatalogueNames().variables);
    const std::map<uint16_t, std::string> commands = Inverted(CatalogueNames().commands);
    const std::map<uint16_t, std::string> texts = Inverted(CatalogueNames().texts);

private:
    // A text in UTF-8 with its placeholders (copied whole, zero bytes included) written as
    // @VARIABLE@ or @DYN:n@.
    std::string Readable(const char* text) const
    {
        std::string readable;
        for (size_t i = 0; text[i] != '\0';) {
            const auto byte = static_cast<uint8_t>(text[i]);
            if (byte == '@') {
                const auto code = static_cast<uint16_t>(static_cast<uint8_t>(text[i + 1]) |
                                                        static_cast<uint8_t>(text[i + 2]) << 8);
                readable += (code & 0x8000) != 0 ? "@DYN:" + std::to_string(code & 0x7FFF) + "@"
                                                 : "@" + NameOf(variables, code) + "@";
                i += 4;
            } else if (byte >= 0x80) {
                readable += static_cast<char>(0xC0 | byte >> 6);
                readable += static_cast<char>(0x80 | (byte & 0x3F));
                ++i;
            } else {
                readable += text[i++];
            }
        }
        return readable;
    }

    static std::string NameOf(const std::map<uint16_t, std::string>& names, uint16_t number)
    {
        const auto found = names.find(number);
        return found == names.end() ? "#" + std::to_string(number) : found->second;
    }

    void Visit(uint16_t menu, int depth, std::vector<Row>& rows)
    {
        uint8_t node[MENUSYS_NODE_SIZE];
        std::memcpy(node, MENUSYS_GetNode(menu), sizeof node);
        const uint8_t type = node[0] & MENUSYS_NODE_TYPE_MASK;
        Row row{menu, type, static_cast<uint8_t>(node[0] >> MENUSYS_NODE_LEVEL_SHIFT), 0, 0, 0, depth};
        if (type != MENUSYS_NODE_SEPARATOR) {
            row.operand = Field(node, 1);
        }
        row.visibility = Field(node, type == MENUSYS_NODE_SEPARATOR ? 1 : 3);
        const bool holds = type == MENUSYS_NODE_SUBMENU || type == MENUSYS_NODE_SETTING;
        if (type == MENUSYS_NODE_SUBMENU) {
            row.entry = Field(node, 5);
        }
        rows.push_back(row);
        if (!holds || depth > 16) {
            return;
        }
        for (uint16_t child = Field(node, type == MENUSYS_NODE_SUBMENU ? 7 : 5); child != 0;) {
            if (child >= MENUSYS_IMAGE_SIZE) {
                rows.push_back({child, 0, 0, 0, 0, 0, depth + 1});
                return;
            }
            std::memcpy(node, MENUSYS_GetNode(child), sizeof node);
            Visit(child, depth + 1, rows);
            const uint8_t child_type = node[0] & MENUSYS_NODE_TYPE_MASK;
            if ((node[0] & MENUSYS_NODE_LAST) != 0 || child_type < MENUSYS_NODE_SEPARATOR ||
                child_type > MENUSYS_NODE_COMMAND || child_type == MENUSYS_NODE_RESERVED) {
                break;
            }
            child = Field(node, MENUSYS_NodeSize(child_type) - 2);
        }
    }
};

TEST_F(MenuContentTest, EveryRowLeadsToSomething)
{
    for (const uint16_t menu : MENUSYS_TOP_LEVEL_MENUS) {
        for (const Row& row : Walk(menu)) {
            EXPECT_EQ(Problems(row), std::vector<std::string>{}) << Describe(row);
        }
    }
}

// The command codes the menu header names rather than a row: every edit row runs the edit
// command, which opens the set-variable screen or, for a valve running time, its popup; a
// placeholder or condition of a dynamic number runs the dynamic-text command.
std::set<uint16_t> CodesBehindRows(const std::set<std::string>& edited, bool uses_dynamic_numbers)
{
    std::set<uint16_t> codes;
    if (!edited.empty()) {
        codes.insert({MENU_EDIT, DISPLAY_STATE_SET_VARIABLE});
    }
    if (edited.count("ADDITIONAL_VALVE_RUNNING_TIME") != 0) {
        codes.insert(DISPLAY_STATE_RUNNING_TIME);
    }
    if (uses_dynamic_numbers) {
        codes.insert(MENU_DYNAMIC_TEXT);
    }
    return codes;
}

TEST_F(MenuContentTest, EveryCommandScreenAndUserSettingIsReachable)
{
    std::set<uint16_t> codes;
    std::set<std::string> edited;
    std::set<std::string> shown;  // by an information line
    bool uses_dynamic_numbers = false;
    for (const uint16_t menu : MENUSYS_TOP_LEVEL_MENUS) {
        for (const Row& row : Walk(menu)) {
            uses_dynamic_numbers |= !DynamicNumbers(row).empty();
            for (const uint16_t code : row.type == MENUSYS_NODE_INFO ? PlaceholderCodes(row) : std::vector<uint16_t>{}) {
                if ((code & 0x8000) == 0) {
                    shown.insert(variables.at(code));
                }
            }
            if (row.type == MENUSYS_NODE_COMMAND) {
                codes.insert(row.operand);
            } else if (row.type == MENUSYS_NODE_SUBMENU && row.entry != 0) {
                codes.insert(row.entry);
            } else if (row.type == MENUSYS_NODE_VARIABLE) {
                edited.insert(variables.at(row.operand));
            }
        }
    }
    codes.merge(CodesBehindRows(edited, uses_dynamic_numbers));
    // The screens that screens open themselves: the Menu key's menu screen, the switched-off
    // controller.
    const std::set<uint16_t> not_from_rows = {DISPLAY_STATE_MENU, DISPLAY_STATE_OFF};
    for (const auto& [name, code] : CatalogueNames().commands) {
        EXPECT_TRUE(codes.count(code) != 0 || not_from_rows.count(code) != 0) << name;
    }
    // The language is set through its list. What the controller keeps or works out itself (its
    // counts, what its sensors and boards report, computed values) an information line shows.
    const std::set<std::string> not_edited = {"LANGUAGE", "LANGUAGE_ISO639_1"};
    for (const std::string& setting : UserSettings()) {
        EXPECT_TRUE(edited.count(setting) != 0 || shown.count(setting) != 0 || not_edited.count(setting) != 0)
            << setting;
    }
}

// A dynamic number a row shows or is conditioned on names a text or condition, and a history
// row of the alarm log names a field of the alert record: an unknown one would show "#REF!" in
// its place, or an item whose condition never hides it.
TEST_F(MenuContentTest, EveryDynamicNumberAndAlertFieldARowUsesIsDefined)
{
    const std::set<uint16_t> numbers = UsedDynamicNumbers();
    EXPECT_FALSE(numbers.empty());
    for (const uint16_t number : numbers) {
        MENUSYS_GetTextBuffer()[0] = '\0';
        DISPLAY_GetDynamicText(number);
        EXPECT_STRNE(MENUSYS_GetTextBuffer(), "#REF!") << "dynamic number " << number;
    }
    for (const Row& row : Walk(MENUSYS_MENU_ALARM_LOG)) {
        if (row.type == MENUSYS_NODE_INFO) {
            char caption[C_LINE_SIZE];
            char value[C_LINE_SIZE];
            C_SplitString(TEXT_GetString(row.operand), caption, value);
            UI_ExpandAlertInfo(value, AlertLogRecord{});
            EXPECT_EQ(std::string(value).find("#REF!"), std::string::npos) << Describe(row);
        }
    }
}

// The dynamic numbers that read a timer, an operating time, a count or an energy, with the
// mean compressor frequencies and the additional-heat power composed from several of them.
std::set<uint16_t> Readings()
{
    const std::set<DynamicTextKind> kinds = {DynamicTextKind::Timer, DynamicTextKind::AirWaterTimer,
                                             DynamicTextKind::Hours, DynamicTextKind::Count,
                                             DynamicTextKind::Energy};
    std::set<uint16_t> readings = {79, 80, 81, 248};
    for (uint16_t number = 1; number < 0x8000; ++number) {
        if (kinds.count(DISPLAY_GetDynamicTextKind(number)) != 0) {
            readings.insert(number);
        }
    }
    return readings;
}

// Every one of them has a row that shows it or shows only while it runs.
TEST_F(MenuContentTest, EveryTimerAndStatisticReadingIsShownByARow)
{
    const std::set<uint16_t> used = UsedDynamicNumbers();
    const std::set<uint16_t> readings = Readings();
    EXPECT_EQ(readings.size(), 181u);  // 76 timers, 61 hours, 28 counts, 12 energies and the composed 4
    for (const uint16_t number : readings) {
        EXPECT_EQ(used.count(number), 1u) << "dynamic number " << number;
    }
}

// A caption with its value expanded, as a row of the menu shows it in the current language.
struct ShownRow {
    std::string caption, value;
};

ShownRow Shown(uint16_t node)
{
    char text[MENUSYS_NODE_TEXT_SIZE];
    MENUSYS_GetNodeText(node, text);
    char caption[C_LINE_SIZE];
    char value[C_LINE_SIZE];
    C_SplitString(text, caption, value);
    return {caption, value};
}

// With every counter at its largest and every timer 999 hours from its end, on an air/water
// plant (whose own timers show too), a reading row keeps its caption and value on one line of
// the menu in every language, and a submenu's title leaves room for its triangle.
TEST_F(MenuContentTest, TimerAndStatisticRowsFitALineWithTheirWidestValues)
{
    constexpr int kCaptionLeft = 3;
    constexpr int kCaptionRight = 225;
    constexpr int kTriangleRoom = 10;
    variable.CONFIGURATION = 4;
    for (uint16_t id = 0; id < SYSVAR_SIZE; ++id) {
        if (SYSVAR_GetType(id) != SYSVAR_TYPE_BOOL && SYSVAR_GetSize(id) == 4) {
            VARIABLE_Set(id, -1);
        }
    }
    for (uint8_t timer = 0; timer < TIMER_COUNT; ++timer) {
        TIMER_SetInterval(timer, 999 * 3600 + 59 * 60 + 59);
        TIMER_Start(timer);
    }
    std::vector<Row> rows = RowsOfSubmenu(TXT_MENU_TIMERS);
    const std::vector<Row> statistics = RowsOfSubmenu(TXT_MENU_STATISTICS);
    rows.insert(rows.end(), statistics.begin(), statistics.end());
    ASSERT_GT(rows.size(), 200u);
    for (uint8_t language = 0; language < TEXT_LANGUAGE_COUNT; ++language) {
        TEXT_SetLanguage(language);
        GDD_SetCodePage(TEXT_GetCurrentCodePage());
        for (const Row& row : rows) {
            if (row.type != MENUSYS_NODE_INFO && row.type != MENUSYS_NODE_SUBMENU) {
                continue;
            }
            const ShownRow shown = Shown(row.reference);
            const int room = kCaptionRight - kCaptionLeft - (row.type == MENUSYS_NODE_SUBMENU ? kTriangleRoom : 0);
            EXPECT_LE(GDD_TextWidth(shown.caption.c_str()) + GDD_TextWidth(shown.value.c_str()), room)
                << TEXT_GetLanguageName(language) << ": " << Describe(row) << " shows " << shown.value;
        }
    }
    for (uint8_t timer = 0; timer < TIMER_COUNT; ++timer) {
        TIMER_Stop(timer);
    }
    GDD_SetCodePage(1);
}

// A timer's row shows while its timer runs and is hidden while it is stopped: its condition
// reads the timer its value shows. Each timer runs with its own remaining time, on an air/water
// plant where every timer counts.
TEST_F(MenuContentTest, ATimerRowShowsWhileTheTimerItShowsRuns)
{
    variable.CONFIGURATION = 4;
    const std::vector<Row> rows = RowsOfSubmenu(TXT_MENU_TIMERS);
    const auto condition_text = [](const Row& row) {
        DISPLAY_GetDynamicText(row.visibility & 0x7FFF);
        return std::string(MENUSYS_GetTextBuffer());
    };
    int timer_rows = 0;
    for (const Row& row : rows) {
        if (row.type == MENUSYS_NODE_INFO) {
            ++timer_rows;
            ASSERT_NE(row.visibility & 0x8000, 0) << Describe(row);
            EXPECT_EQ(condition_text(row), "") << Describe(row);
        }
    }
    EXPECT_EQ(timer_rows, 75);  // 76 timer numbers; the compressor start-up has two, shown by one row
    for (uint8_t timer = 0; timer < TIMER_COUNT; ++timer) {
        TIMER_SetInterval(timer, 60u * timer + 1);
        TIMER_Start(timer);
    }
    for (const Row& row : rows) {
        if (row.type == MENUSYS_NODE_INFO) {
            const std::string value = Shown(row.reference).value;
            EXPECT_NE(value, "") << Describe(row);
            EXPECT_EQ(condition_text(row), value) << Describe(row);
        }
    }
    for (uint8_t timer = 0; timer < TIMER_COUNT; ++timer) {
        TIMER_Stop(timer);
    }
}

// Every reading an installer expects (value texts, dates, times, temperatures, delays, the
// compressor words and states, the additional-heat steps) has a row that shows it, and every
// row condition a row it shows or hides: an unused one is a reading nobody sees or a condition
// that was meant to hide something and does not.
TEST_F(MenuContentTest, EveryReadingAndConditionIsUsedByARow)
{
    std::set<uint16_t> expected = {
        // value texts
        66, 267, 117, 118, 125, 161, 239, 240, 241, 242, 243, 244, 245, 283, 263, 288, 289, 293, 391, 398, 521, 552,
        // dates, times and words
        122, 119, 120, 123, 357, 252,
        // temperatures
        257, 358, 359, 361, 285, 278, 611,
        // cooling delays
        296, 297, 298, 299, 300, 301, 302, 303, 304,
        // compressor words and states
        305, 306, 456, 457, 275, 276, 485, 484,
        // additional-heat steps
        277, 511, 512, 513,
    };
    for (uint16_t number = 1; number < 0x8000; ++number) {
        if (DISPLAY_GetDynamicTextKind(number) == DynamicTextKind::Condition) {
            expected.insert(number);
        }
    }
    const std::set<uint16_t> used = UsedDynamicNumbers();
    for (const uint16_t number : expected) {
        EXPECT_TRUE(used.count(number)) << "dynamic number " << number << " is used by no row";
    }
}

// The alarm history shows every field of the snapshot an alert keeps.
TEST_F(MenuContentTest, AlarmLogShowsEveryFieldOfTheAlertRecord)
{
    std::set<uint16_t> shown;
    for (const Row& row : Walk(MENUSYS_MENU_ALARM_LOG)) {
        shown.merge(DynamicNumbers(row));
    }
    int fields = 0;
    for (uint16_t code = 1; code < 0x8000; ++code) {
        if (UI_IsAlertInfoCode(code)) {
            ++fields;
            EXPECT_TRUE(shown.count(code)) << "alert field " << code << " is shown by no alarm-log row";
        }
    }
    EXPECT_GT(fields, 0);
}

// Every number that names a dynamic text or a condition, 351 of them, is used by some row: the
// readings and conditions above together with those the fixed lists use.
TEST_F(MenuContentTest, EveryDefinedDynamicNumberIsUsedByARow)
{
    const std::set<uint16_t> used = UsedDynamicNumbers();
    int defined = 0;
    for (uint16_t number = 1; number < 0x8000; ++number) {
        MENUSYS_GetTextBuffer()[0] = '\0';
        DISPLAY_GetDynamicText(number);
        if (std::string(MENUSYS_GetTextBuffer()) != "#REF!") {
            ++defined;
            EXPECT_TRUE(used.count(number)) << "dynamic number " << number << " is used by no row";
        }
    }
    EXPECT_EQ(defined, 353);
}

// Rows of a list, without the list's own node.
std::vector<Row> Items(const std::vector<Row>& walk)
{
    return {walk.begin() + 1, walk.end()};
}

TEST_F(MenuContentTest, FixedListsHoldWhatTheirScreensShow)
{
    for (const uint16_t list : {MENUSYS_MENU_INFORMATION, MENUSYS_MENU_ALARM_LOG}) {
        for (const Row& row : Items(Walk(list))) {
            EXPECT_TRUE(row.type == MENUSYS_NODE_INFO || row.type == MENUSYS_NODE_SEPARATOR) << Describe(row);
        }
    }
    bool completes = false;
    for (const Row& row : Walk(MENUSYS_MENU_START_UP)) {
        completes |= row.type == MENUSYS_NODE_VARIABLE && variables.at(row.operand) == "SETUP_COMPLETED";
    }
    EXPECT_TRUE(completes);
}

// ---- What a user sees: the rows the navigated menus show in a plant of one configuration and
// brand, every board, sensor and extra circuit present and manual operation on.

// A row in sight and the menu it stands in.
struct SeenRow {
    uint16_t parent;
    uint16_t node;
};

class SeenMenusTest : public MenuContentTest {
protected:
    void FullPlant(uint8_t configuration, uint8_t brand, uint8_t access_level)
    {
        std::memcpy(&variable, SYSVAR_defaults, sizeof variable);
        for (const auto& [name, id] : CatalogueNames().variables) {
            if (name.ends_with("_CONNECTED") || name.ends_with("_ACKNOWLEDGED")) {
                VARIABLE_Set(id, 1);
            }
        }
        // The modulated unit's board belongs to configuration 0 alone.
        variable.IOBK27_CONNECTED = configuration == 0 ? 1 : 0;
        variable.CONFIGURATION = configuration;
        variable.CONFIGURATION_HALVORN = 1;
        variable.UI_BRAND = brand;
        variable.ACCESS_LEVEL = access_level;
        variable.MAN_OP = 1;
        variable.CURRENT_M_VALVE = 1;
        variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE = 1;
        variable.ENVELOPE_STOP_BRINE_FUNCTION_ACTIVE = 1;
    }

    // The menus the keys open in this plant: brand 4's Menu key opens its installer and customer
    // menus, the other brands' the main menu of the configuration.
    static std::vector<uint16_t> NavigatedMenus()
    {
        std::vector<uint16_t> menus = {MENUSYS_MENU_START_UP, MENUSYS_MENU_MODE};
        if (variable.UI_BRAND == 4) {
            menus.insert(menus.end(), {MENUSYS_MENU_INSTALLER, MENUSYS_MENU_CUSTOMER});
        } else {
            menus.push_back(variable.CONFIGURATION == 0 ? MENUSYS_MENU_INVERTER : MENUSYS_MENU_MAIN);
        }
        return menus;
    }

    // Every row in sight below the menu, the elements of the settings' chains that would run among
    // them; a menu reached on two ways is walked once.
    static void Seen(uint16_t menu, std::vector<SeenRow>& rows, std::set<uint16_t>& walked, int depth = 0)
    {
        if (!walked.insert(menu).second) {
            return;
        }
        const uint8_t type = MENUSYS_GetNodeType(menu);
        const uint8_t first = type == MENUSYS_NODE_SUBMENU ? 7 : 5;
        for (uint16_t child = Field(MENUSYS_GetNode(menu), first); child != 0 && depth < 16;) {
            if (MENUSYS_IsNodeVisible(child)) {
                rows.push_back({menu, child});
                const uint8_t child_type = MENUSYS_GetNodeType(child);
                if (child_type == MENUSYS_NODE_SUBMENU || child_type == MENUSYS_NODE_SETTING) {
                    Seen(child, rows, walked, depth + 1);
                }
            }
            const uint8_t* node = MENUSYS_GetNode(child);
            child = (node[0] & MENUSYS_NODE_LAST) != 0 ? 0
                                                       : Field(node, MENUSYS_NodeSize(node[0] & MENUSYS_NODE_TYPE_MASK) - 2);
        }
    }

    static std::vector<SeenRow> SeenRows()
    {
        std::vector<SeenRow> rows;
        std::set<uint16_t> walked;
        for (const uint16_t menu : NavigatedMenus()) {
            Seen(menu, rows, walked);
        }
        return rows;
    }

    // A variable that a setting in sight edits, the value texts its chain gives the edit and the
    // commands that run before it.
    struct SeenEdit {
        uint16_t setting;
        uint16_t variable;
        const SetVariableValueTexts* texts;
        std::vector<uint16_t> commands;
    };

    // The edits of the settings in sight; the chain's commands go to the edit after them.
    static std::vector<SeenEdit> SeenEdits()
    {
        std::vector<SeenEdit> edits;
        SeenEdit next{};
        for (const SeenRow& row : SeenRows()) {
            if (row.parent != next.setting) {
                next = {row.parent, 0, nullptr, {}};
            }
            const uint16_t operand = Field(MENUSYS_GetNode(row.node), 1);
            if (MENUSYS_GetNodeType(row.node) == MENUSYS_NODE_COMMAND) {
                next.commands.push_back(operand);
                if (DISPLAY_ValueTexts(operand) != nullptr) {
                    next.texts = DISPLAY_ValueTexts(operand);
                }
            } else if (MENUSYS_GetNodeType(row.node) == MENUSYS_NODE_VARIABLE) {
                next.variable = operand;
                edits.push_back(next);
                next = {row.parent, 0, nullptr, {}};
            }
        }
        return edits;
    }

    // The values the set-variable screen offers for the edit: from its lowest, step by step up.
    static std::vector<int32_t> Offered(const SeenEdit& edit)
    {
        SETVARIABLE_UI_ResetOptions();
        int32_t minimum = 0;
        int32_t maximum = 0;
        SYSVAR_GetLimits(edit.variable, &minimum, &maximum);
        SETVARIABLE_UI_SetLimits(minimum, maximum);
        for (const uint16_t command : edit.commands) {
            DISPLAY_MenuCallback(command, 0);
        }
        std::vector<int32_t> values{SETVARIABLE_UI_StepDown(INT32_MIN / 2)};
        for (int32_t up; values.size() < 1000 && (up = SETVARIABLE_UI_StepUp(values.back())) != values.back();) {
            values.push_back(up);
        }
        return values;
    }

    // The values a row's value texts name: all its edit offers when they are a list of words, the
    // one they name when they single out a value (0 as "Off" or "No").
    static std::vector<int32_t> OfferedWords(const SeenEdit& edit)
    {
        if (edit.texts == nullptr) {
            return {};
        }
        if (edit.texts->count == 1) {
            return {edit.texts->entries[0].value};
        }
        return Offered(edit);
    }

    // The names of the variables and commands that the chains of the settings in sight run.
    std::set<std::string> SeenElements() const
    {
        std::set<std::string> names;
        for (const SeenRow& row : SeenRows()) {
            names.insert(ElementName(row.node));
        }
        return names;
    }

    // The name of the text of an information line or a menu; empty for other rows.
    std::string CaptionName(uint16_t node) const
    {
        const uint8_t type = MENUSYS_GetNodeType(node);
        return type == MENUSYS_NODE_INFO || type == MENUSYS_NODE_SUBMENU ? texts.at(Field(MENUSYS_GetNode(node), 1))
                                                                          : "";
    }

    // The name of the variable or command a chain element runs; empty for other rows.
    std::string ElementName(uint16_t node) const
    {
        const uint16_t operand = Field(MENUSYS_GetNode(node), 1);
        switch (MENUSYS_GetNodeType(node)) {
        case MENUSYS_NODE_VARIABLE:
            return variables.at(operand);
        case MENUSYS_NODE_COMMAND:
            return commands.at(operand);
        default:
            return "";
        }
    }
};

// No menu a user sees holds two submenu or setting rows of one caption, in any language (rows
// shown only in other plants may share a caption).
TEST_F(SeenMenusTest, NoMenuShowsTwoRowsWithOneCaption)
{
    std::set<std::vector<uint16_t>> menus;  // the rows of each menu seen, by parent
    for (uint8_t configuration = 0; configuration <= 10; ++configuration) {
        for (const uint8_t brand : {1, 4, 7}) {
            FullPlant(configuration, brand, 3);
            std::map<uint16_t, std::vector<uint16_t>> by_parent;
            for (const SeenRow& row : SeenRows()) {
                const uint8_t type = MENUSYS_GetNodeType(row.node);
                if (type == MENUSYS_NODE_SUBMENU || type == MENUSYS_NODE_SETTING) {
                    by_parent[row.parent].push_back(row.node);
                }
            }
            for (auto& [parent, nodes] : by_parent) {
                menus.insert(nodes);
            }
        }
    }
    ASSERT_GT(menus.size(), 30u);
    for (uint8_t language = 0; language < TEXT_LANGUAGE_COUNT; ++language) {
        TEXT_SetLanguage(language);
        for (const std::vector<uint16_t>& nodes : menus) {
            std::map<std::string, uint16_t> captions;
            for (const uint16_t node : nodes) {
                const auto [where, fresh] = captions.emplace(CaptionShown(node), node);
                EXPECT_TRUE(fresh) << TEXT_GetLanguageName(language) << ": nodes " << where->second << " and "
                                   << node << " read \"" << where->first << "\"";
            }
        }
    }
}

// Rows that a plant lacking their equipment, or a user below the service level, never sees.
struct HiddenRows {
    const char* what;
    std::vector<uint8_t> configurations;
    uint8_t access_level;
    bool (*matches)(const std::string& element);  // by the variable or command a row runs
    bool by_caption = false;                      // by the text of an information line or menu
    const char* absent = nullptr;                 // a board the plant lacks
};

bool IsModulatedUnitSetting(const std::string& name)
{
    static const std::set<std::string> kNames = {"COMPRESSOR_MIN_FREQUENCY", "COMPRESSOR_MAX_FREQUENCY",
        "COMPRESSOR_MAX_FREQUENCY_DEV", "COMPRESSOR_STARTUP_FREQUENCY", "COMPRESSOR_STARTUP_TIME",
        "FREEZEGARD_COMPRESSOR_FREQUENCY", "VS_DIREKTSTART_GRANS", "VS_DIREKTSTOPP_GRANS", "HEATING_DEGREE_MINUTE_MAX",
        "TILLSKOTT_RAMP_TID", "ADDITIONAL_E21_T8_HIGH_FLOW_TEMP", "COMPRESSOR_EL_CABINET_MAX_TEMP",
        "COOLING_FAN_STOP_DELAY_TIME", "CIRCULATION_G3_MIN_SPEED", "CIRCULATION_G3_MAX_SPEED",
        "CIRCULATION_G3_MIN_SPEED_AT_COMPRESSOR_FREQUENCY", "CIRCULATION_G3_MAX_SPEED_AT_COMPRESSOR_FREQUENCY",
        "DISPLAY_STATE_COP_CURVE", "DISPLAY_STATE_G3_SPEED_CURVE", "DISPLAY_STATE_DHW_FREQUENCY_CURVE",
        "DISPLAY_STATE_DHW_T8DIFF_CURVE"};
    return kNames.count(name) != 0 || name.starts_with("COMPRESSOR_COP_") || name.starts_with("DHW_COMPRESSOR_");
}

bool IsAirWaterRow(const std::string& name)
{
    for (const char* part : {"DEFROST", "HEATING_CABLE", "CRANKCASE", "FOURWAY", "G2_LOW_TEMP"}) {
        if (name.find(part) != std::string::npos) {
            return true;
        }
    }
    return name.starts_with("TEST_PUMP_E2");  // the fan G3 of an air/water unit
}

bool IsInternalVariable(const std::string& name)
{
    static const std::set<std::string> kNames = {"UI_BRAND", "LANGUAGE", "LANGUAGE_ISO639_1", "CONFIGURATION",
                                                 "CONFIGURATION_HALVORN", "DISPLAY_TESTED", "CPU_BOOT_COUNTER"};
    return kNames.count(name) != 0 || name.ends_with("_BOOT_COUNT") || name.ends_with("_BITMASK");
}

bool IsOtherUnitsOutdoorLimit(const std::string& name)
{
    return name.starts_with("ENVELOPE_E2") && name.ends_with("_MIN_OUTDOOR_TEMP") &&
           !name.starts_with("ENVELOPE_E21");
}

bool IsBrineStopRow(const std::string& name)
{
    return name.ends_with("_MIN_BRINE_TEMP") || name == "ENVELOPE_STOP_BRINE_FUNCTION_ACTIVE";
}

const HiddenRows kHiddenRows[] = {
    {"the modulated unit's settings", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3, IsModulatedUnitSetting},
    {"air/water rows", {0, 1, 2, 3, 7, 8}, 3, IsAirWaterRow},
    {"internal variables", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, IsInternalVariable},
    // The controller writes it from what it detects.
    {"the return sensor's detection", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3,
     [](const std::string& name) { return name == "SENSORS_E11_T1B_CONNECTED"; }},
    // E21's outdoor limit stops every unit there; the brine stop runs in 7 and 8 alone.
    {"the other units' outdoor limits", {0, 1, 2, 3, 4, 5, 6}, 3, IsOtherUnitsOutdoorLimit},
    {"the other units' outdoor stops", {0, 1, 2, 3, 4, 5, 6}, 3,
     [](const std::string& name) {
         return name.starts_with("TXT_INFO_ENVELOPE_E2") && name.ends_with("_STOP_OUTDOOR") &&
                !name.starts_with("TXT_INFO_ENVELOPE_E21");
     },
     true},
    {"the brine stop", {0, 1, 2, 3, 4, 5, 6, 9, 10}, 3, IsBrineStopRow},
    {"external heat statistics", {0, 1, 3, 4, 6, 7, 9}, 3,
     [](const std::string& name) { return name == "TXT_MENU_STATS_EXTERNAL_HEAT"; }, true},
    {"a fixed-speed unit's mean frequencies", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3,
     [](const std::string& name) { return name.starts_with("TXT_STATS_E21_MEAN_FREQ"); }, true},
    {"the pool menu", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3,
     [](const std::string& name) { return name == "TXT_MENU_POOL"; }, true, "IOB2741_POOL_CONNECTED"},
    {"the pool board's sensors and valve", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3,
     [](const std::string& name) { return name.starts_with("SENSORS_E81_") || name.starts_with("TEST_POOL_VALVE_"); },
     false, "IOB2741_POOL_CONNECTED"},
    {"the pool board's sensor detection", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3,
     [](const std::string& name) { return name.starts_with("TXT_SETTING_SENSORS_E81_"); }, true,
     "IOB2741_POOL_CONNECTED"},
};

TEST_F(SeenMenusTest, RowsStayHiddenWhereThePlantLacksTheirEquipmentOrTheLevelIsTooLow)
{
    for (const HiddenRows& hidden : kHiddenRows) {
        for (const uint8_t configuration : hidden.configurations) {
            for (const uint8_t brand : {1, 4, 7}) {
                FullPlant(configuration, brand, hidden.access_level);
                if (hidden.absent != nullptr) {
                    VARIABLE_Set(CatalogueNames().variables.at(hidden.absent), 0);
                }
                for (const SeenRow& row : SeenRows()) {
                    const std::string element = hidden.by_caption ? CaptionName(row.node) : ElementName(row.node);
                    EXPECT_FALSE(hidden.matches(element))
                        << hidden.what << ": " << element << " in configuration " << +configuration << ", brand "
                        << +brand << ", under node " << row.parent;
                }
            }
        }
    }
}

// A menu a user can open shows a row, at every level, configuration and brand. One with an entry
// command (a circuit's) is left out: what its rows show follows from that command.
TEST_F(SeenMenusTest, NoMenuOpensAnEmptyPage)
{
    for (uint8_t level = 0; level <= 3; ++level) {
        for (uint8_t configuration = 0; configuration <= 10; ++configuration) {
            for (const uint8_t brand : {1, 4, 7}) {
                FullPlant(configuration, brand, level);
                for (const SeenRow& row : SeenRows()) {
                    const uint8_t* node = MENUSYS_GetNode(row.node);
                    if (MENUSYS_GetNodeType(row.node) != MENUSYS_NODE_SUBMENU || Field(node, 5) != 0) {
                        continue;
                    }
                    bool shown = false;
                    for (uint16_t i = 0, item; !shown && (item = MENUSYS_GetChild(Field(MENUSYS_GetNode(row.node), 7), i)) != 0; ++i) {
                        shown = MENUSYS_IsNodeVisible(item);
                    }
                    EXPECT_TRUE(shown) << CaptionName(row.node) << " at level " << +level << ", configuration "
                                       << +configuration << ", brand " << +brand;
                }
            }
        }
    }
}

// Brand 4's installer who sees the load monitor's settings can switch it on: the heater boards
// apply none of them while it is off.
TEST_F(SeenMenusTest, BrandFourSwitchesOnTheLoadMonitorItSets)
{
    int with_settings = 0;
    for (uint8_t configuration = 0; configuration <= 10; ++configuration) {
        FullPlant(configuration, 4, 1);
        const std::set<std::string> seen = SeenElements();
        if (seen.count("FWR_MAIN_FUSE") != 0) {
            EXPECT_EQ(seen.count("FWR_ACTIVATED"), 1u) << "configuration " << +configuration;
            ++with_settings;
        }
    }
    EXPECT_GT(with_settings, 0);
}

// The outdoor stop runs in every configuration: its switch shows in all of them, and while the
// stop is on a unit's lowest outdoor temperature shows, on air/water for every brand and on
// liquid/water for brands 1 and 4.
TEST_F(SeenMenusTest, TheOutdoorStopAndItsLimitsShowInEveryConfiguration)
{
    for (uint8_t configuration = 0; configuration <= 10; ++configuration) {
        for (const uint8_t brand : {1, 4, 7}) {
            for (const uint8_t on : {0, 1}) {
                FullPlant(configuration, brand, 2);
                variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE = on;
                const std::set<std::string> seen = SeenElements();
                const bool limits = on != 0 && (CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER) || brand != 7);
                SCOPED_TRACE("configuration " + std::to_string(configuration) + ", brand " + std::to_string(brand) +
                             ", stop " + std::to_string(on));
                EXPECT_EQ(seen.count("ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE"), 1u);
                EXPECT_EQ(seen.count("ENVELOPE_E21_MIN_OUTDOOR_TEMP"), limits ? 1u : 0u);
                if (CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE)) {
                    EXPECT_EQ(seen.count("ENVELOPE_E24_MIN_OUTDOOR_TEMP"), limits ? 1u : 0u);
                }
            }
        }
    }
}

// Brand 4's installer reaches in configuration 0 the modulated unit's settings that the other
// brands' main menu of configuration 0 holds, but for the rows those brands alone see.
TEST_F(SeenMenusTest, BrandFourReachesTheModulatedUnitsSettingsInConfigurationZero)
{
    const auto modulated = [this](uint8_t brand) {
        FullPlant(0, brand, 3);
        std::set<std::string> names;
        for (const std::string& name : SeenElements()) {
            if (IsModulatedUnitSetting(name)) {
                names.insert(name);
            }
        }
        return names;
    };
    std::set<std::string> expected = modulated(1);
    EXPECT_GT(expected.size(), 20u);
    for (const char* brands_but_4 : {"VS_DIREKTSTART_GRANS", "VS_DIREKTSTOPP_GRANS", "HEATING_DEGREE_MINUTE_MAX",
                                     "DISPLAY_STATE_COP_CURVE", "DISPLAY_STATE_DHW_FREQUENCY_CURVE"}) {
        EXPECT_EQ(expected.erase(brands_but_4), 1u) << brands_but_4;
    }
    EXPECT_EQ(modulated(4), expected);
}

// A value shown as digits alone.
bool IsBareNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("-0123456789.,") == std::string::npos;
}

// A variable that holds a time of day, by its name: a value of it and how a row shows it.
std::optional<std::pair<int32_t, std::string>> TimeOfDaySample(const std::string& name)
{
    if (name.starts_with("CIRCULATION_E41_G6_PROGRAM")) {
        return std::pair<int32_t, std::string>{25, "06:15"};  // quarter hours
    }
    if (name.starts_with("BUZZER_BLOCK_")) {
        return std::pair<int32_t, std::string>{615, "10:15"};  // minutes
    }
    for (const char* weekday : {"_MON", "_TUE", "_WED", "_THU", "_FRI", "_SAT", "_SUN"}) {
        if (name.find("PROGRAM") != std::string::npos && name.ends_with(weekday)) {
            return std::pair<int32_t, std::string>{11 << 8 | 44, "05:30-22:00"};  // a day window in half hours
        }
    }
    return std::nullopt;
}

// Walked over every configuration and brand at the service level, no setting row with value texts
// shows a bare number for a value its edit offers, nor does the edit; nor a row for a time of day.
TEST_F(SeenMenusTest, NoSettingRowShowsABareNumberForAWordOrATimeOfDay)
{
    std::set<std::pair<uint16_t, uint16_t>> checked;  // setting and variable
    int words = 0;
    int times = 0;
    for (uint8_t configuration = 0; configuration <= 10; ++configuration) {
        for (const uint8_t brand : {1, 4, 7}) {
            FullPlant(configuration, brand, 3);
            for (const SeenEdit& edit : SeenEdits()) {
                if (!checked.insert({edit.setting, edit.variable}).second) {
                    continue;
                }
                const std::string name = variables.at(edit.variable);
                const int32_t kept = VARIABLE_Get(edit.variable);
                for (const int32_t value : OfferedWords(edit)) {
                    VARIABLE_Set(edit.variable, value);
                    const std::string shown = Shown(edit.setting).value;
                    EXPECT_FALSE(IsBareNumber(shown)) << name << " " << value << " shows " << shown;
                    SETVARIABLE_UI_SetVariable(edit.variable);
                    SETVARIABLE_UI_SetValueTexts(edit.texts);
                    const std::string edited = SETVARIABLE_UI_ValueText(value);
                    EXPECT_FALSE(IsBareNumber(edited)) << name << " " << value << " is edited as " << edited;
                    ++words;
                }
                SETVARIABLE_UI_ResetOptions();
                if (const auto sample = TimeOfDaySample(name)) {
                    VARIABLE_Set(edit.variable, sample->first);
                    EXPECT_EQ(Shown(edit.setting).value, sample->second) << name;
                    ++times;
                }
                VARIABLE_Set(edit.variable, kept);
            }
        }
    }
    EXPECT_GT(words, 50);
    EXPECT_EQ(times, 8 + 2 + 35);  // the pump periods, the buzzer's quiet time, the weekdays of five programs
}

// A temperature difference, by the variable's name: hystereses, differences, offsets, steps and
// corrections of temperatures.
bool IsTemperatureDifference(const std::string& name)
{
    if (name.ends_with("_CONST") || name.starts_with("DATE_")) {
        return false;
    }
    if (name.starts_with("SENSORS_") && name.ends_with("_CORRECTION")) {
        return true;
    }
    for (const char* part : {"_DIFF", "DELTA_TEMP", "HYSTERES", "OFFSET", "TEMP_STEP", "DIAL_RANGE", "PRIO_DECREASING",
                             "DIREKTST", "LIMITATION_MAX_TEMP", "LIMITATION_START_TEMP", "INCREASE_ROOM_SETPOINT",
                             "T8DIFF_T8_", "CURVE_Y"}) {
        if (name.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A PID channel's integral or derivative time, in tenths of a second.
bool IsPidTime(const std::string& name)
{
    return name.ends_with("_PID_I") || name.ends_with("_PID_D") || name == "HEATING_REGULATOR_I";
}

// Every setting of a temperature shows its unit after the value, a temperature difference
// kelvin, a PID time seconds, in every language.
TEST_F(SeenMenusTest, TemperatureSettingsShowTheirUnitAndDifferencesKelvin)
{
    std::set<std::pair<uint16_t, uint16_t>> settings;  // setting and variable
    for (uint8_t configuration = 0; configuration <= 10; ++configuration) {
        for (const uint8_t brand : {1, 4, 7}) {
            FullPlant(configuration, brand, 3);
            for (const SeenEdit& edit : SeenEdits()) {
                const std::string name = variables.at(edit.variable);
                if (IsTemperatureDifference(name) || IsPidTime(name) ||
                    (name.find("TEMP") != std::string::npos && name.find("_DAYS_") == std::string::npos)) {
                    settings.insert({edit.setting, edit.variable});
                }
            }
        }
    }
    ASSERT_GT(settings.size(), 200u);
    for (uint8_t language = 0; language < TEXT_LANGUAGE_COUNT; ++language) {
        TEXT_SetLanguage(language);
        const std::string celsius = TEXT_GetString(TXT_DEGREES_CELSIUS);
        for (const auto& [setting, id] : settings) {
            const std::string name = variables.at(id);
            const int32_t kept = VARIABLE_Get(id);
            VARIABLE_Set(id, 10);
            const std::string shown = Shown(setting).value;
            VARIABLE_Set(id, kept);
            const std::string unit = IsPidTime(name) ? "s" : IsTemperatureDifference(name) ? "K" : celsius;
            EXPECT_TRUE(shown.ends_with(unit) && shown.size() > unit.size())
                << TEXT_GetLanguageName(language) << ": " << name << " shows " << shown;
        }
    }
}

// What a text holds after its last placeholder, which is copied whole (its code bytes may be 0).
std::string UnitAfterValue(const char* text)
{
    size_t after = std::string::npos;
    for (size_t i = 0; text[i] != '\0';) {
        if (text[i] == '@') {
            i += 4;
            after = i;
        } else {
            ++i;
        }
    }
    return after == std::string::npos ? "" : text + after;
}

// A setting row shows its caption without a unit in brackets, and its value with the unit once:
// the unit follows the value in the row's text, in every language.
TEST_F(MenuContentTest, SettingRowsShowTheUnitOnceAfterTheValue)
{
    std::set<uint16_t> settings;
    for (const uint16_t menu : MENUSYS_TOP_LEVEL_MENUS) {
        for (const Row& row : Walk(menu)) {
            if (row.type == MENUSYS_NODE_SETTING) {
                settings.insert(row.reference);
            }
        }
    }
    for (uint8_t language = 0; language < TEXT_LANGUAGE_COUNT; ++language) {
        TEXT_SetLanguage(language);
        for (const uint16_t node : settings) {
            char text[MENUSYS_NODE_TEXT_SIZE];
            char caption[C_LINE_SIZE];
            char value[C_LINE_SIZE];
            MENUSYS_GetNodeText(node, text);
            UI_ExtractTextPart(text, 0, caption, sizeof caption);
            UI_ExtractTextPart(text, 1, value, sizeof value);
            const std::string shown = caption;
            EXPECT_FALSE(shown.ends_with("]") && shown.find('[') != std::string::npos)
                << TEXT_GetLanguageName(language) << ": " << shown;
            const std::string unit = UnitAfterValue(TEXT_GetString(Field(MENUSYS_GetNode(node), 1)));
            if (!unit.empty()) {
                const std::string rendered = value;
                EXPECT_EQ(rendered.find(unit), rendered.size() - unit.size())
                    << TEXT_GetLanguageName(language) << ": " << shown << " shows " << rendered;
            }
        }
    }
}

// The tree a brand's user sees at an access level: the menus its keys open, then the lists
// every brand shares.
TEST_F(MenuContentTest, DumpPerBrandAndAccessLevel)
{
    const std::filesystem::path folder = std::filesystem::path(ORVO_BUILD_DIR) / "menu-tree";
    std::filesystem::create_directories(folder);
    struct Brand {
        const char* name;
        std::vector<uint16_t> menus;
    };
    const Brand brands[] = {
        {"other-brands", {MENUSYS_MENU_INVERTER, MENUSYS_MENU_MAIN}},
        {"brand-4", {MENUSYS_MENU_INSTALLER, MENUSYS_MENU_CUSTOMER}},
    };
    const uint16_t shared[] = {MENUSYS_MENU_INFORMATION, MENUSYS_MENU_START_UP, MENUSYS_MENU_MODE,
                               MENUSYS_MENU_ALARM_LOG};
    for (const Brand& brand : brands) {
        for (uint8_t level = 0; level <= 3; ++level) {
            std::ofstream out(folder / (std::string(brand.name) + "-level-" + std::to_string(level) + ".txt"));
            std::vector<uint16_t> menus = brand.menus;
            menus.insert(menus.end(), std::begin(shared), std::end(shared));
            for (const uint16_t menu : menus) {
                int hidden_below = -1;  // the depth of a row this level does not see
                for (const Row& row : Walk(menu)) {
                    if (hidden_below >= 0 && row.depth > hidden_below) {
                        continue;
                    }
                    hidden_below = row.level > level ? row.depth : -1;
                    if (hidden_below < 0) {
                        out << Describe(row) << "\n";
                    }
                }
                out << "\n";
            }
            ASSERT_TRUE(out.good()) << brand.name;
        }
    }
}

}  // namespace
