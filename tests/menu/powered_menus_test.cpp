// The menus of the powered controller through its keys: the main menu, a valve running time
// edited in its popup, the information list over the menu and back, brand 4's single-item
// view, every editable row within its variable's limits and no row that stops the plant
// unseen; pictures for review in the build folder.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../firmware/power_fixture.h"
#include "core/common.h"
#include "core/communication/canid.h"
#include "core/keyevent.h"
#include "core/rti.h"
#include "core/scheduler.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "menu_source.h"
#include "picture.h"
#include "ui/display.h"
#include "ui/menu_commands.h"
#include "ui/menu_screen.h"
#include "ui/menusys.h"
#include "ui/setvariable.h"

namespace {

class PoweredMenus : public PowerFixture {
protected:
    // A set-up controller of the brand, by default with an external heat source (its valve
    // running time is a setting), opened at the menu as the main screen's keys open it.
    void PowerUp(uint8_t brand, uint16_t menu, uint8_t configuration = 2)
    {
        variable.UI_BRAND = brand;
        Switch(1);
        TEXT_SetLanguageByCode('e' << 8 | 'n');
        variable.CONFIGURATION = configuration;
        variable.SETUP_COMPLETED = 1;
        variable.DHW_E41_F31_INSTALLED = 0;
        for (uint16_t id :
             {ID_LANGUAGE, ID_LANGUAGE_ISO639_1, ID_CONFIGURATION, ID_SETUP_COMPLETED, ID_DHW_E41_F31_INSTALLED}) {
            SYSVAR_Save(id);
        }
        Switch(0);
        Switch(1);
        ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MAIN);
        variable.ACCESS_LEVEL = 1;
        variable.SENSORS_E41_T3_ACKNOWLEDGED = 1;
        MENUSYS_EnterMenu(menu, 0);
        DISPLAY_PushState(DISPLAY_STATE_MENU);
        UI_MenuReset();
        Pass();
        TakeReports();
    }

    static void Pass(uint32_t event = KEYEVENT_NONE)
    {
        if (event != KEYEVENT_NONE) {
            KEYEVENT_Put(event);
        }
        SYSTEM_MainLoopPass();
    }

    // Turns the knob down to the row with `text`.
    static void KnobTo(uint16_t text)
    {
        for (uint16_t rows = MENUSYS_GetVisibleCount(); rows > 0 && MENUSYS_GetCursorText() != text; --rows) {
            Pass(KEYEVENT_KNOB_RIGHT);
        }
        ASSERT_EQ(MENUSYS_GetCursorText(), text);
    }
};

TEST_F(PoweredMenus, TheValveRunningTimeIsEditedInItsPopupAndTheInformationListReturnsToTheMenu)
{
    PowerUp(1, MENUSYS_MENU_MAIN);
    ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU);
    EXPECT_NE(std::find(RTI_handlers, RTI_handlers + RTI_HANDLER_COUNT, &UI_MenuTick), RTI_handlers + RTI_HANDLER_COUNT)
        << "the refresh countdown has its place in the tick table";
    KnobTo(TXT_MENU_ADDITIONAL_HEAT);
    Pass(KEYEVENT_KNOB_RELEASE);
    const uint16_t additional_heat = MENUSYS_GetCurrentMenu();
    ASSERT_NE(additional_heat, MENUSYS_MENU_MAIN);
    KnobTo(TXT_ADDITIONAL_VALVE_RUNNING_TIME);
    SavePicture("menu-screen.png");
    const int16_t row = static_cast<int16_t>(MENUSYS_GetCursorRow());
    EXPECT_EQ(UI_menu.first_row, std::max<int16_t>(0, row - 2)) << "the page follows the cursor down";

    // The setting's chain edits the running time: 05:00 becomes 06:00.
    Pass(KEYEVENT_KNOB_RELEASE);
    Pass();
    ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_RUNNING_TIME);
    Pass(KEYEVENT_KNOB_LEFT);
    SavePicture("running-time-popup.png");
    Pass(KEYEVENT_KNOB_RELEASE);
    Pass(KEYEVENT_KNOB_RELEASE);
    EXPECT_EQ(+variable.ADDITIONAL_VALVE_RUNNING_TIME, 360);
    variable.DATE_SEC = variable.POPUP_WINDOW_DELAY;
    Pass();
    Pass();
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU);
    EXPECT_FALSE(MENUSYS_IsChainActive());

    // Info opens the information list over the menu; Escape returns to the row left.
    Pass(KEYEVENT_INFO_PRESS);
    ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_INFORMATION);
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), MENUSYS_MENU_INFORMATION);
    SavePicture("information-list.png");
    // Its last line is the program version.
    for (uint16_t rows = MENUSYS_GetVisibleCount(); rows > 0; --rows) {
        Pass(KEYEVENT_KNOB_RIGHT);
    }
    char text[MENUSYS_NODE_TEXT_SIZE];
    MENUSYS_GetNodeText(MENUSYS_GetVisibleItem(MENUSYS_GetVisibleCount() - 1), text);
    char caption[C_LINE_SIZE];
    char version[C_LINE_SIZE];
    C_SplitString(text, caption, version);
    EXPECT_STREQ(caption, "Program version");
    EXPECT_STREQ(version, "2.1.0");
    SavePicture("information-list-end.png");
    Pass(KEYEVENT_INFO_RELEASE);
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_INFORMATION) << "the release belongs to the press";
    Pass(KEYEVENT_ESCAPE_RELEASE);
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU);
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), additional_heat);
    EXPECT_EQ(MENUSYS_GetCursorRow(), row);
    Pass();
    SavePicture("menu-screen-back.png");
    EXPECT_EQ(TakeReports(), std::vector<std::string>{}) << "no assertion or message on the way";
}

TEST_F(PoweredMenus, BrandFourShowsTheSettingsOfAMenuOneAtATime)
{
    PowerUp(4, MENUSYS_MENU_INSTALLER);
    EXPECT_FALSE(UI_menu.list_mode);
    Pass(KEYEVENT_KNOB_RIGHT);
    Pass(KEYEVENT_KNOB_RIGHT);
    SavePicture("menu-screen-brand-4.png");
    EXPECT_EQ(UI_menu.first_row, 2);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// A setting whose chain edits a variable on the set-variable screen: the menu it stands in, its
// place among the menu's items and the variable.
struct EditRow {
    uint16_t menu;
    uint16_t index;
    uint16_t id;
};

uint16_t Field(const uint8_t* node, int at) { return static_cast<uint16_t>(node[at] | node[at + 1] << 8); }

// Every visible setting below the menus whose chain edits a variable, each once (a list that
// several menus share stands under the first); valve running times have a popup of their own.
std::vector<EditRow> EditRows(std::vector<uint16_t> menus)
{
    const uint16_t running_times[] = {ID_ADDITIONAL_VALVE_RUNNING_TIME, ID_MIXING_VALVE_RUNNING_TIME_GLOBAL,
                                      ID_POOL_VALVE_RUNNING_TIME};
    std::vector<EditRow> rows;
    std::set<uint16_t> seen(menus.begin(), menus.end());
    while (!menus.empty()) {
        const uint16_t menu = menus.back();
        menus.pop_back();
        const uint16_t first = Field(MENUSYS_GetNode(menu), 7);
        for (uint16_t index = 0, item; (item = MENUSYS_GetChild(first, index)) != 0; ++index) {
            if (!MENUSYS_IsNodeVisible(item) || !seen.insert(item).second) {
                continue;
            }
            if (MENUSYS_GetNodeType(item) == MENUSYS_NODE_SUBMENU) {
                menus.push_back(item);
                continue;
            }
            const uint16_t chain = MENUSYS_GetNodeType(item) == MENUSYS_NODE_SETTING ? Field(MENUSYS_GetNode(item), 5) : 0;
            for (uint16_t n = 0, element; chain != 0 && (element = MENUSYS_GetChild(chain, n)) != 0; ++n) {
                const uint16_t id = Field(MENUSYS_GetNode(element), 1);
                if (MENUSYS_GetNodeType(element) == MENUSYS_NODE_VARIABLE && MENUSYS_IsNodeVisible(element) &&
                    std::find(std::begin(running_times), std::end(running_times), id) == std::end(running_times)) {
                    rows.push_back({menu, index, id});
                }
            }
        }
    }
    return rows;
}

std::vector<EditRow> RowsEditing(uint16_t id, const std::vector<uint16_t>& menus)
{
    std::vector<EditRow> rows = EditRows(menus);
    std::erase_if(rows, [id](const EditRow& row) { return row.id != id; });
    return rows;
}

// Passes in which the scheduler took a step, out of `passes`.
int SchedulerSteps(int passes)
{
    int steps = 0;
    for (int pass = 0; pass < passes; ++pass) {
        const std::pair<int, int> before{SCHEDULER_list_position, SCHEDULER_global_position};
        SYSTEM_MainLoopPass();
        steps += before != std::pair<int, int>{SCHEDULER_list_position, SCHEDULER_global_position};
    }
    return steps;
}

// Brand 4's installer in a running plant answers No wherever a row edits SETUP_COMPLETED: the
// set-up stays completed and every pass still runs a task.
TEST_F(PoweredMenus, NoRowOfTheInstallerUndoesTheCompletedStartUp)
{
    PowerUp(4, MENUSYS_MENU_INSTALLER);
    variable.DHW_E41_F31_INSTALLED = 1;
    SYSVAR_Save(ID_DHW_E41_F31_INSTALLED);
    ASSERT_EQ(SchedulerSteps(60), 60);
    const auto rows = RowsEditing(ID_SETUP_COMPLETED, {MENUSYS_MENU_INSTALLER, MENUSYS_MENU_MODE});
    ASSERT_FALSE(rows.empty()) << "the start-up's last row is among the installer's";
    for (const auto& [menu, index, id] : rows) {
        MENUSYS_EnterMenu(menu, index);
        UI_MenuReset();
        Pass(KEYEVENT_KNOB_PRESS);
        Pass(KEYEVENT_KNOB_RELEASE);
        for (int pass = 0; pass < 4 && DISPLAY_GetTopState() != DISPLAY_STATE_SET_VARIABLE; ++pass) {
            Pass();
        }
        ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_SET_VARIABLE);
        for (const uint32_t key : {KEYEVENT_KNOB_RIGHT, KEYEVENT_KNOB_RIGHT, KEYEVENT_KNOB_LEFT, KEYEVENT_KNOB_RIGHT}) {
            Pass(key);
        }
        SavePicture("installer-start-up-completion.png");
        Pass(KEYEVENT_KNOB_RELEASE);
        Pass();
        variable.DATE_SEC = variable.POPUP_WINDOW_DELAY;
        Pass();
        EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU);
        EXPECT_EQ(+variable.SETUP_COMPLETED, 1);
    }
    EXPECT_EQ(SchedulerSteps(60), 60);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// The values the set-variable screen of the row offers, from the lowest up; the edit is left
// without a write.
std::vector<int32_t> OfferedByRow(uint16_t menu, uint16_t index)
{
    MENUSYS_EnterMenu(menu, index);
    UI_MenuReset();
    SYSTEM_MainLoopPass();
    KEYEVENT_Put(KEYEVENT_KNOB_PRESS);
    SYSTEM_MainLoopPass();
    KEYEVENT_Put(KEYEVENT_KNOB_RELEASE);
    SYSTEM_MainLoopPass();
    for (int pass = 0; pass < 4 && DISPLAY_GetTopState() != DISPLAY_STATE_SET_VARIABLE; ++pass) {
        SYSTEM_MainLoopPass();
    }
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_SET_VARIABLE);
    constexpr int kSteps = 260;  // more than any of these variables has values
    const auto step = [](uint32_t key) {
        KEYEVENT_Put(key);
        SYSTEM_MainLoopPass();
        return SETVARIABLE_UI_GetValue();
    };
    for (int i = 0; i < kSteps; ++i) {
        step(KEYEVENT_KNOB_RIGHT);
    }
    std::vector<int32_t> values{SETVARIABLE_UI_GetValue()};
    for (int i = 0; i < kSteps; ++i) {
        if (const int32_t up = step(KEYEVENT_KNOB_LEFT); up != values.back()) {
            values.push_back(up);
        }
    }
    return values;
}

// Brand 4's service level: every row that edits a variable holding codes offers its codes and
// nothing else: the brands the controller runs with, the configuration 0..10 and 255. 255 chosen
// there brings the configuration list at once, and again at the next power-up.
TEST_F(PoweredMenus, ARowOfAVariableOfCodesOffersItsCodesAndNoneChosenAsksAgain)
{
    PowerUp(4, MENUSYS_MENU_INSTALLER);
    variable.ACCESS_LEVEL = 2;
    struct Codes {
        uint16_t id;
        std::vector<int32_t> offered;
    };
    const Codes kCodes[] = {
        {ID_CONFIGURATION, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 255}},
        {ID_UI_BRAND, {1, 4, 7}},
        {ID_CONFIGURATION_HALVORN, {0, 1, 2, 3}},
        {ID_LANGUAGE, {}},
        {ID_LANGUAGE_ISO639_1, {}},
    };
    for (const Codes& codes : kCodes) {
        SCOPED_TRACE(codes.id);
        const auto rows = RowsEditing(codes.id, {MENUSYS_MENU_INSTALLER});
        EXPECT_EQ(rows.empty(), codes.offered.empty()) << "the language is chosen from its list";
        for (const auto& [menu, index, id] : rows) {
            EXPECT_EQ(OfferedByRow(menu, index), codes.offered);
            KEYEVENT_Put(KEYEVENT_ESCAPE_RELEASE);
            SYSTEM_MainLoopPass();
        }
    }

    const auto rows = RowsEditing(ID_CONFIGURATION, {MENUSYS_MENU_INSTALLER});
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(OfferedByRow(rows[0].menu, rows[0].index).back(), 255);
    SavePicture("set-variable-configuration.png");
    Pass(KEYEVENT_KNOB_RELEASE);
    Pass();
    variable.DATE_SEC = variable.POPUP_WINDOW_DELAY;
    Pass();
    ASSERT_EQ(+variable.CONFIGURATION, 255);
    EXPECT_FALSE(SCHEDULER_IsConfigured());
    Pass();
    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_CONFIGURATION_HALVORN) << "brand 4's configuration list, at once";
    Pass();  // it waits a few seconds for the boards, then lists what they allow
    variable.DATE_SEC = static_cast<uint8_t>(variable.POPUP_WINDOW_DELAY - 61);
    Pass();
    SavePicture("configuration-none-chosen.png");
    Switch(0);
    Switch(1);
    EXPECT_EQ(+variable.CONFIGURATION, 255);
    const std::vector<uint32_t> stack(DISPLAY_stack, DISPLAY_stack + DISPLAY_stack_top + 1);
    EXPECT_NE(std::find(stack.begin(), stack.end(), DISPLAY_STATE_CONFIGURATION_HALVORN), stack.end())
        << "and at the next power-up";

    // The heat source chosen before, chosen again, makes the configuration anew.
    variable.CONFIGURATION_HALVORN = 0;
    for (int pass = 0; pass < 4 && DISPLAY_GetTopState() != DISPLAY_STATE_CONFIGURATION_HALVORN; ++pass) {
        Pass();
    }
    ASSERT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_CONFIGURATION_HALVORN);
    Pass();
    variable.DATE_SEC = static_cast<uint8_t>(variable.POPUP_WINDOW_DELAY - 61);
    Pass();
    Pass(KEYEVENT_KNOB_RELEASE);
    EXPECT_NE(+variable.CONFIGURATION, 255);
    Pass();
    EXPECT_TRUE(SCHEDULER_IsConfigured());
}

// A configuration set to none, or the set-up marked incomplete, from elsewhere (a service write over
// the bus) stops the tasks as well: the configuration list, or the start-up menu, asks for it at
// once, over the menu the user was in, and only once.
TEST_F(PoweredMenus, AConfigurationWrittenAsNoneOrASetUpMarkedIncompleteAsksForItAtOnce)
{
    struct Case {
        uint16_t variable;
        int32_t value;
        uint32_t asking;
        uint16_t menu;
    };
    const Case cases[] = {
        {ID_CONFIGURATION, 255, DISPLAY_STATE_CONFIGURATION, MENUSYS_MENU_MAIN},
        {ID_SETUP_COMPLETED, 0, DISPLAY_STATE_MENU, MENUSYS_MENU_START_UP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        PowerUp(1, MENUSYS_MENU_MAIN);
        VARIABLE_Set(c.variable, c.value);
        VARIABLE_HandleChange(c.variable);
        Pass();
        EXPECT_EQ(DISPLAY_GetTopState(), c.asking);
        EXPECT_EQ(MENUSYS_GetCurrentMenu(), c.menu);
        Pass();
        const std::vector<uint32_t> stack(DISPLAY_stack, DISPLAY_stack + DISPLAY_stack_top + 1);
        EXPECT_EQ(stack, (std::vector<uint32_t>{DISPLAY_STATE_MAIN, DISPLAY_STATE_MENU, c.asking})) << "asked once";
        EXPECT_FALSE(SCHEDULER_IsConfigured());
    }
}

// ---- Every editable row, in every plant, brand and access level.

// The menus the keys of the main screen open at the access level.
std::vector<uint16_t> NavigatedMenus(uint8_t brand, uint8_t configuration, uint8_t level)
{
    if (brand == 4) {
        return {level >= 1 ? MENUSYS_MENU_INSTALLER : MENUSYS_MENU_CUSTOMER, MENUSYS_MENU_MODE};
    }
    return {configuration == 0 ? MENUSYS_MENU_INVERTER : MENUSYS_MENU_MAIN, MENUSYS_MENU_MODE};
}

std::string NameOf(uint16_t id)
{
    char name[SYSVAR_NAME_SIZE];
    SYSVAR_GetName(id, name);
    return name;
}

struct Range {
    int32_t lowest;
    int32_t highest;
};

class EveryEditableRow : public PoweredMenus {
protected:
    // The plant of the configuration set up as the brand's installer leaves it, switched off and
    // on again so that it runs from its images, with every board, unit and sensor it may have.
    void PowerUpPlant(uint8_t brand, uint8_t configuration)
    {
        if (variable.UI_BRAND != brand) {
            Switch(0);
            variable.UI_BRAND = brand;
        }
        PowerUp(brand, NavigatedMenus(brand, configuration, 1)[0], configuration);
        FitPlant();
        TakeReports();
    }

    // Every board, unit and sensor present, and the stops whose limits the menus show switched
    // on: fitted again after each edit, so that no edit hides the rows after it.
    static void FitPlant()
    {
        for (const auto& [name, id] : CatalogueNames().variables) {
            if (name.ends_with("_CONNECTED") || name.ends_with("_ACKNOWLEDGED")) {
                VARIABLE_Set(id, 1);
            }
        }
        variable.IOBK27_CONNECTED = variable.CONFIGURATION == 0 ? 1 : 0;
        variable.ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE = 1;
        variable.ENVELOPE_STOP_BRINE_FUNCTION_ACTIVE = 1;
    }

    // Back at the menu, with no chain running: an edit open is left, as are the edits after it.
    static void Settle()
    {
        for (int pass = 0; pass < 16 && (MENUSYS_IsChainActive() || DISPLAY_GetTopState() != DISPLAY_STATE_MENU);
             ++pass) {
            Pass(DISPLAY_GetTopState() == DISPLAY_STATE_SET_VARIABLE ? KEYEVENT_ESCAPE_RELEASE : KEYEVENT_NONE);
        }
    }

    // Opens the edit of the row's variable, leaving the edits its chain runs before it; true with
    // the set-variable screen on top, not entered yet.
    static bool Open(const EditRow& row)
    {
        Settle();
        while (MENUSYS_GetCurrentMenu() != 0) {
            MENUSYS_Back();  // a history of one menu: each edit opened from the top
        }
        MENUSYS_EnterMenu(row.menu, row.index);
        UI_MenuReset();
        Pass(KEYEVENT_KNOB_PRESS);
        Pass(KEYEVENT_KNOB_RELEASE);
        for (int pass = 0; pass < 16 && MENUSYS_IsChainActive(); ++pass) {
            const bool editing = DISPLAY_GetTopState() == DISPLAY_STATE_SET_VARIABLE;
            if (editing && SETVARIABLE_UI_variable_index == row.id) {
                return true;
            }
            Pass(editing ? KEYEVENT_ESCAPE_RELEASE : KEYEVENT_NONE);
        }
        return false;
    }

    // The lowest and highest value the row's edit offers, the edit prepared as the row's chain
    // prepares it: the knob turned as far as it goes either way.
    static Range Offered(const EditRow& row)
    {
        SETVARIABLE_UI_ResetOptions();
        const uint16_t setting = MENUSYS_GetChild(Field(MENUSYS_GetNode(row.menu), 7), row.index);
        const uint16_t chain = Field(MENUSYS_GetNode(setting), 5);
        for (uint16_t n = 0, element; (element = MENUSYS_GetChild(chain, n)) != 0; ++n) {
            const uint16_t operand = Field(MENUSYS_GetNode(element), 1);
            if (!MENUSYS_IsNodeVisible(element)) {
                continue;
            }
            if (MENUSYS_GetNodeType(element) == MENUSYS_NODE_COMMAND) {
                DISPLAY_MenuCallback(operand, 0);
            } else if (operand == row.id) {
                break;
            } else {
                SETVARIABLE_UI_ResetOptions();  // the options of an edit before it end with that edit
            }
        }
        const uint8_t delay = variable.POPUP_WINDOW_DELAY;
        SETVARIABLE_UI_SetVariable(row.id);
        SETVARIABLE_UI_Screen(true);
        const Range range{SETVARIABLE_UI_StepDown(INT32_MIN), SETVARIABLE_UI_StepUp(INT32_MAX)};
        SETVARIABLE_UI_SetVariable(SETVARIABLE_UI_NONE);
        SETVARIABLE_UI_ResetOptions();
        variable.POPUP_WINDOW_DELAY = delay;
        return range;
    }

    // Confirms the lowest or highest value of the row's edit: the edit starts a step beyond the
    // end found before, the knob turns once towards it and is pressed. The value confirmed; none
    // when the edit did not open.
    static std::optional<int32_t> Confirm(const EditRow& row, const Range& range, bool lowest)
    {
        if (!Open(row)) {
            return std::nullopt;
        }
        const int32_t held = VARIABLE_Get(row.id);
        VARIABLE_Set(row.id, lowest ? range.lowest + 1 : range.highest - 1);
        Pass(lowest ? KEYEVENT_KNOB_RIGHT : KEYEVENT_KNOB_LEFT);
        VARIABLE_Set(row.id, held);
        const int32_t value = SETVARIABLE_UI_GetValue();
        ConfirmAndClose();
        return value;
    }

    // The knob pressed on the open edit, its "Saving..." waited out, back at the menu.
    static void ConfirmAndClose()
    {
        Pass(KEYEVENT_KNOB_RELEASE);
        Pass();
        variable.DATE_SEC = variable.POPUP_WINDOW_DELAY;
        Pass();
        Settle();
    }
};

// The persistent variables whose bytes differ from those held.
std::vector<uint16_t> ChangedSettings(const std::vector<uint8_t>& held)
{
    static const std::vector<uint16_t> persistent = [] {
        std::vector<uint16_t> ids;
        for (const auto& [name, id] : CatalogueNames().variables) {
            if (SYSVAR_IsPersistent(id)) {
                ids.push_back(id);
            }
        }
        return ids;
    }();
    std::vector<uint16_t> changed;
    for (const uint16_t id : persistent) {
        if (std::memcmp(SYSVAR_base + id, held.data() + id, SYSVAR_GetSize(id)) != 0) {
            changed.push_back(id);
        }
    }
    return changed;
}

// The variables as held, and in the images the settings that changed since.
void Restore(const std::vector<uint8_t>& held)
{
    const std::vector<uint16_t> changed = ChangedSettings(held);
    std::memcpy(SYSVAR_base, held.data(), held.size());
    for (const uint16_t id : changed) {
        SYSVAR_Save(id);
    }
}

// Every editable row of every configuration, brand 1, 4 and 7 and access level offers only what
// its variable's own limits hold; its lowest and its highest value confirmed leave the start-up
// completed and the tasks running with the value stored, and a power cycle keeps what the rows
// stored. After each edit the plant is set back, so that no edit hides the
// rows after it. The rows that choose the plant (the configuration, brand 4's heat sources)
// stop the tasks and ask for it, and have a test of their own.
TEST_F(EveryEditableRow, OffersOnlyWhatItsVariableHoldsAndLeavesThePlantRunningAtEitherEnd)
{
    for (const uint8_t brand : {1, 4, 7}) {
        for (uint8_t configuration = 0; configuration <= 10; ++configuration) {
            PowerUpPlant(brand, configuration);
            const std::string plant = "brand " + std::to_string(brand) + ", configuration " +
                                      std::to_string(configuration);
            std::map<uint16_t, Range> ranges;  // by variable, what its rows offer
            std::vector<std::pair<EditRow, uint8_t>> rows;  // a row of each variable, the level it shows at
            for (uint8_t level = 0; level <= 3; ++level) {
                variable.ACCESS_LEVEL = level;
                for (const EditRow& row : EditRows(NavigatedMenus(brand, configuration, level))) {
                    if (row.id == ID_CONFIGURATION || row.id == ID_CONFIGURATION_HALVORN) {
                        continue;
                    }
                    const Range offered = Offered(row);
                    int32_t lowest = 0;
                    int32_t highest = 0;
                    SYSVAR_GetLimits(row.id, &lowest, &highest);
                    EXPECT_TRUE(offered.lowest >= lowest && offered.highest <= highest)
                        << plant << ", level " << +level << ": " << NameOf(row.id) << " offers " << offered.lowest
                        << ".." << offered.highest << ", its limits are " << lowest << ".." << highest;
                    if (ranges.emplace(row.id, offered).second) {
                        rows.emplace_back(row, level);
                    }
                }
            }
            for (const bool lowest : {true, false}) {
                std::map<uint16_t, int32_t> confirmed;  // what each row stored
                for (const auto& [row, level] : rows) {
                    variable.ACCESS_LEVEL = level;
                    const std::vector<uint8_t> held(SYSVAR_base, SYSVAR_base + SYSVAR_SIZE);
                    const int32_t before = VARIABLE_Get(row.id);
                    const std::optional<int32_t> value = Confirm(row, ranges[row.id], lowest);
                    const std::string what = plant + ", level " + std::to_string(level) + ": " + NameOf(row.id) +
                                             " " + (value ? std::to_string(*value) : "");
                    if (!value) {
                        ADD_FAILURE() << what << ": the edit did not open";
                        continue;
                    }
                    EXPECT_EQ(DISPLAY_GetTopState(), DISPLAY_STATE_MENU) << what;
                    EXPECT_EQ(+variable.SETUP_COMPLETED, 1) << what;
                    EXPECT_EQ(SchedulerSteps(1), 1) << what;
                    if (SYSVAR_IsPersistent(row.id) && *value != before) {  // an unchanged value is not written
                        EXPECT_EQ(SYSVAR_Read(row.id), VARIABLE_Get(row.id)) << what << " not stored";
                        confirmed[row.id] = VARIABLE_Get(row.id);
                    }
                    Restore(held);
                }
                // Every row's value stored at once: a power-up keeps them. Then the plant as it was.
                const std::vector<uint8_t> held(SYSVAR_base, SYSVAR_base + SYSVAR_SIZE);
                for (const auto& [id, value] : confirmed) {
                    VARIABLE_Set(id, value);
                    SYSVAR_Save(id);
                }
                Switch(0);
                EXTEEPROM_Close();
                Switch(1);
                for (const auto& [id, value] : confirmed) {
                    EXPECT_EQ(VARIABLE_Get(id), value) << plant << ": " << NameOf(id) << " after a power cycle";
                }
                std::memcpy(SYSVAR_base, held.data(), held.size());
                for (const auto& [id, value] : confirmed) {
                    SYSVAR_Save(id);
                }
                PowerUpPlant(brand, configuration);
            }
        }
    }
    EXPECT_EQ(TakeReports(), std::vector<std::string>{});
}

// ---- Settings whose limits follow each other, and a second writer.

// A setting whose edit is limited by other settings: the limits command its every edit takes,
// and the settings the limits follow.
struct Dependency {
    std::string edited;
    std::string limits;
    std::vector<std::string> others;
};

std::vector<Dependency> Dependencies()
{
    std::vector<Dependency> list = {
        {"COMPRESSOR_MIN_FREQUENCY", "LIMITS_MIN_FREQUENCY", {"COMPRESSOR_MAX_FREQUENCY"}},
        {"COMPRESSOR_MAX_FREQUENCY", "LIMITS_MAX_FREQUENCY", {"COMPRESSOR_MIN_FREQUENCY", "COMPRESSOR_MAX_FREQUENCY_DEV"}},
        {"COMPRESSOR_MAX_FREQUENCY_DEV", "LIMITS_MAX_FREQUENCY_DEV", {"COMPRESSOR_MAX_FREQUENCY"}},
        {"COMPRESSOR_STARTUP_FREQUENCY", "LIMITS_FREQUENCY_BELOW_DEV",
         {"COMPRESSOR_MIN_FREQUENCY", "COMPRESSOR_MAX_FREQUENCY_DEV"}},
        {"FREEZEGUARD_STOP_TEMP", "LIMITS_ABOVE_FREEZEGUARD", {"FREEZEGUARD_START_TEMP"}},
        {"XDHW_WEEKPROGRAM_DURATION_TIME", "LIMITS_XDHW_DURATION", {"XDHW_WEEKPROGRAM_MAX_TIME"}},
        {"DHW_CALCULATED_SETPOINT_TEMP", "LIMITS_DHW_SETPOINT",
         {"DHW_E21_T3_START_MAX_TEMP", "DHW_CALCULATED_SETPOINT_TEMP_OFFSET"}},
        {"E1x_TM_TM1_MIN_VOLTAGE_GLOBAL", "LIMITS_TM1_MIN_VOLTAGE", {"E1x_TM_TM1_MAX_VOLTAGE_GLOBAL"}},
        {"E1x_TM_TM1_MAX_VOLTAGE_GLOBAL", "LIMITS_TM1_MAX_VOLTAGE", {"E1x_TM_TM1_MIN_VOLTAGE_GLOBAL"}},
        {"DHW_E21_T8_ECONOMY_STOP_TEMP", "LIMITS_E21_T8_STOP_A", {"COMPRESSOR_E21_T8_MAX_TEMP"}},
        {"DHW_E21_T8_COMFORT_STOP_TEMP", "LIMITS_E21_T8_STOP_B", {"COMPRESSOR_E21_T8_MAX_TEMP"}},
        {"DHW_E21_T8_STOP_MAX_TEMP", "LIMITS_E21_T8_STOP_MAX", {"COMPRESSOR_E21_T8_MAX_TEMP"}},
        {"DHW_E22_T8_ECONOMY_STOP_TEMP", "LIMITS_E22_T8_ECONOMY_STOP",
         {"COMPRESSOR_E22_T8_MAX_TEMP", "DHW_E21_T8_ECONOMY_STOP_TEMP"}},
        {"DHW_E22_T3_ECONOMY_START_TEMP", "LIMITS_T3_ECONOMY_START",
         {"DHW_E22_T8_ECONOMY_STOP_TEMP", "DHW_E21_T3_ECONOMY_START_TEMP"}},
        {"DHW_E23_T3_START_MAX_TEMP", "LIMITS_E23_T3_START_MAX",
         {"DHW_E21_T3_START_MAX_TEMP", "COMPRESSOR_E23_T8_MAX_TEMP"}},
        {"DHW_E24_T8_COMFORT_STOP_TEMP", "LIMITS_E24_T8_COMFORT_STOP",
         {"COMPRESSOR_E24_T8_MAX_TEMP", "DHW_E22_T8_COMFORT_STOP_TEMP"}},
    };
    for (const std::string unit : {"1", "2", "3", "4"}) {
        const std::string e = "E2" + unit;
        list.push_back({"DHW_" + e + "_T9_STOP_TEMP", "LIMITS_" + e + "_T8_BELOW_MAX", {"COMPRESSOR_" + e + "_T8_MAX_TEMP"}});
        list.push_back({"HEATING_" + e + "_DIFF_MIN", "LIMITS_HEATING_" + e + "_DIFF_MIN", {"HEATING_" + e + "_DIFF_MAX"}});
        list.push_back({"HEATING_" + e + "_DIFF_MAX", "LIMITS_HEATING_" + e + "_DIFF_MAX", {"HEATING_" + e + "_DIFF_MIN"}});
    }
    // Each circuit's curve: the minimum below the maximum, the cold end between the warm end and
    // the maximum, underfloor heating at most 45.0 °C.
    for (const std::string circuit : {"LOCAL", "GLOBAL"}) {
        const auto curve = [&circuit](const std::string& name) { return "HEATING_" + name + "_" + circuit; };
        list.push_back({curve("CURVE_MAX"), "LIMITS_HEATING_CURVE_MAX",
                        {curve("CURVE_MIN"), curve("SYSTEM_TYPE"), curve("CURVE_RIGHT_Y")}});
        list.push_back({curve("CURVE_MIN"), "LIMITS_HEATING_CURVE_MIN", {curve("CURVE_MAX")}});
        list.push_back({curve("CURVE_RIGHT_Y"), "LIMITS_HEATING_CURVE_POINT", {curve("CURVE_LEFT_Y"), curve("CURVE_MAX")}});
        list.push_back({curve("CURVE_LEFT_Y"), "LIMITS_HEATING_CURVE_WARM_END", {curve("CURVE_RIGHT_Y")}});
    }
    for (const std::string limited : {"COMPRESSOR", "NO_COMPRESSOR", "DHW"}) {
        list.push_back({"ADDITIONAL_EFFECT_LIMITATION_" + limited, "LIMITS_ADDITIONAL_POWER",
                        {"ADDITIONAL_TOTAL_POWER_PER_UNIT"}});
    }
    return list;
}

uint16_t VariableNamed(const std::string& name) { return CatalogueNames().variables.at(name); }

// What the edit of the variable may store as the settings stand now: the limits of its command,
// narrowed by its own.
Range Allowed(uint16_t code, uint16_t id)
{
    int32_t lowest = 0;
    int32_t highest = 0;
    SYSVAR_GetLimits(id, &lowest, &highest);
    int32_t minimum = lowest;
    int32_t maximum = highest;
    if (DISPLAY_EditLimits(code, id, &minimum, &maximum)) {
        minimum = std::clamp(minimum, lowest, highest);
        maximum = std::clamp(maximum, minimum, highest);
    }
    return {minimum, maximum};
}

// A service tool's write of a variable over the bus, as the controller receives it.
void WriteOverBus(uint16_t id, int32_t value)
{
    const uint8_t size = SYSVAR_GetSize(id);
    uint8_t data[4];
    for (uint8_t i = 0; i < size; ++i) {
        data[i] = static_cast<uint8_t>(value >> 8 * (size - 1 - i));
    }
    COMMUNICATION_ReceiveFrame(CANID_Make(BOARD_CONTROLLER_SERVICE, 0, id, 0, true) | CANID_DATA_FRAME, data, size);
}

class PairsAndWriters : public EveryEditableRow {
protected:
    struct Placed {
        EditRow row;
        uint8_t level;
    };

    // A row of each variable the menus of the plant edit, with the access level it shows at.
    static std::map<uint16_t, Placed> RowsOfPlant(uint8_t brand, uint8_t configuration)
    {
        std::map<uint16_t, Placed> rows;
        for (uint8_t level = 0; level <= 3; ++level) {
            variable.ACCESS_LEVEL = level;
            for (const EditRow& row : EditRows(NavigatedMenus(brand, configuration, level))) {
                rows.emplace(row.id, Placed{row, level});
            }
        }
        return rows;
    }

    // The other setting confirmed at one end of what its row offers.
    static void ConfirmOther(const Placed& other, bool lowest)
    {
        variable.ACCESS_LEVEL = other.level;
        const std::optional<int32_t> value = Confirm(other.row, Offered(other.row), lowest);
        ASSERT_TRUE(value.has_value()) << NameOf(other.row.id) << ": the edit did not open";
    }

    // The row's edit opened one step from the end of what it offers, the other setting written
    // over the bus meanwhile, the knob turned to the end and pressed. False when it did not open.
    static bool ConfirmWhileWritten(const Placed& edited, bool lowest, uint16_t other, int32_t value)
    {
        variable.ACCESS_LEVEL = edited.level;
        const Range range = Offered(edited.row);
        if (!Open(edited.row)) {
            return false;
        }
        VARIABLE_Set(edited.row.id, lowest ? range.lowest + 1 : range.highest - 1);
        Pass();
        WriteOverBus(other, value);
        Pass();
        Pass(lowest ? KEYEVENT_KNOB_RIGHT : KEYEVENT_KNOB_LEFT);
        ConfirmAndClose();
        return true;
    }

    // The ends another setting takes: those its row offers, else its own limits.
    static std::vector<int32_t> EndsOf(uint16_t other, const std::map<uint16_t, Placed>& rows)
    {
        const auto placed = rows.find(other);
        if (placed != rows.end()) {
            variable.ACCESS_LEVEL = placed->second.level;
            const Range offered = Offered(placed->second.row);
            return {offered.lowest, offered.highest};
        }
        int32_t lowest = 0;
        int32_t highest = 0;
        SYSVAR_GetLimits(other, &lowest, &highest);
        return {lowest, highest};
    }
};

// Every setting whose limits follow others, in every configuration and brand 1, 4 and 7: each
// other setting confirmed at either end of what its own row offers, then the setting's row walked
// to either end; and again with the other setting written over the bus to either end while the
// row is open. What the row stores keeps within the limits the other settings give once it is
// stored.
TEST_F(PairsAndWriters, WhatARowStoresKeepsTheSettingsItFollowsWhoeverWritesThem)
{
    const std::vector<Dependency> dependencies = Dependencies();
    int checked = 0;
    for (uint8_t configuration = 0; configuration <= 10; ++configuration) {
        for (const uint8_t brand : {1, 4, 7}) {
            PowerUpPlant(brand, configuration);
            // An extra heating circuit shown, so that its curve's rows show beside the own circuit's,
            // and every unit heating hot water, so that the rows of its temperatures show.
            variable.CURRENT_M_VALVE = 1;
            variable.MIXING_VALVE_MODE_GLOBAL = 1;
            for (const uint16_t unit : {ID_DHW_E22_USER_ENABLED, ID_DHW_E23_USER_ENABLED, ID_DHW_E24_USER_ENABLED}) {
                VARIABLE_Set(unit, 1);
            }
            const std::map<uint16_t, Placed> rows = RowsOfPlant(brand, configuration);
            for (const Dependency& dependency : dependencies) {
                const uint16_t id = VariableNamed(dependency.edited);
                const uint16_t code = CatalogueNames().commands.at(dependency.limits);
                const auto edited = rows.find(id);
                if (edited == rows.end()) {
                    continue;
                }
                for (const std::string& other_name : dependency.others) {
                    const uint16_t other = VariableNamed(other_name);
                    const auto placed = rows.find(other);
                    const std::vector<int32_t> ends = EndsOf(other, rows);
                    for (size_t end = 0; end < ends.size(); ++end) {
                        for (const bool lowest : {true, false}) {
                            const std::string what = "brand " + std::to_string(brand) + ", configuration " +
                                                     std::to_string(configuration) + ": " + dependency.edited + " " +
                                                     (lowest ? "lowest" : "highest") + " with " + other_name + " " +
                                                     std::to_string(ends[end]);
                            const std::vector<uint8_t> held(SYSVAR_base, SYSVAR_base + SYSVAR_SIZE);
                            if (placed != rows.end()) {
                                ConfirmOther(placed->second, end == 0);
                                variable.ACCESS_LEVEL = edited->second.level;
                                ASSERT_TRUE(Confirm(edited->second.row, Offered(edited->second.row), lowest)) << what;
                                const Range allowed = Allowed(code, id);
                                EXPECT_TRUE(VARIABLE_Get(id) >= allowed.lowest && VARIABLE_Get(id) <= allowed.highest)
                                    << what << " (its row): " << VARIABLE_Get(id) << " stored, " << allowed.lowest
                                    << ".." << allowed.highest << " allowed";
                                Restore(held);
                            }
                            ASSERT_TRUE(ConfirmWhileWritten(edited->second, lowest, other, ends[end])) << what;
                            const Range allowed = Allowed(code, id);
                            EXPECT_TRUE(VARIABLE_Get(id) >= allowed.lowest && VARIABLE_Get(id) <= allowed.highest)
                                << what << " (the bus): " << VARIABLE_Get(id) << " stored, " << allowed.lowest << ".."
                                << allowed.highest << " allowed";
                            Restore(held);
                            ++checked;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 5000);
    // Every board of every kind present at once sends more outputs than a real plant's.
    std::vector<std::string> reports = TakeReports();
    std::erase(reports, "assert send_index < MAX_NUMBER_OF_OUTPUT_MESSAGES");
    EXPECT_EQ(reports, std::vector<std::string>{});
}

}  // namespace
