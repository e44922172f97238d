// Pictures of every page of the menus as an installer and a customer walk through them, for
// review: build/test/menu-walk/<menu>-<page>.png, the menu named by its path of English captions.
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "picture.h"
#include "shown_caption.h"
#include "ui/menu_commands.h"
#include "ui/menu_screen.h"
#include "ui/menusys.h"

namespace {

std::string Slug(const char* text)
{
    std::string slug;
    for (const char* c = text; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)) != 0) {
            slug += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
    }
    while (!slug.empty() && slug.back() == '-') {
        slug.pop_back();
    }
    return slug;
}

class MenuWalk : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        std::filesystem::create_directories(Folder());
        MENUSYS_Init(DISPLAY_MenuCallback);
        UI_MenuInit();
    }

    static std::filesystem::path Folder() { return std::filesystem::path(ORVO_BUILD_DIR) / "menu-walk"; }

    // An installer's or a customer's plant of the configuration with a hot-water tank.
    static void Plant(uint8_t configuration, uint8_t brand, uint8_t access_level)
    {
        variable.CONFIGURATION = configuration;
        variable.UI_BRAND = brand;
        variable.ACCESS_LEVEL = access_level;
        variable.SENSORS_E41_T3_ACKNOWLEDGED = 1;
    }

    // The pictures of an earlier walk of the menu, of pages and submenus that may have gone.
    static void RemovePictures(const std::string& name)
    {
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            const std::string file = entry.path().filename().string();
            if (file.starts_with(name + "-") || file.starts_with(name + ".")) {
                std::filesystem::remove(entry.path());
            }
        }
    }

    // Every page of the menu as the user pages through it, then every submenu in sight the same
    // way; the number of pictures. The pictures of an earlier walk of a top-level menu go first.
    int Walk(uint16_t menu, const std::string& name)
    {
        if (name.find('.') == std::string::npos) {
            RemovePictures(name);
        }
        MENUSYS_EnterMenu(menu, 0);
        UI_MenuReset();
        const int rows = UI_MenuRowsPerPage();
        const int visible = MENUSYS_GetVisibleCount();
        std::vector<std::pair<uint16_t, std::string>> submenus;
        for (int n = 0; n < visible; ++n) {
            const uint16_t item = MENUSYS_GetVisibleItem(static_cast<uint16_t>(n));
            if (MENUSYS_GetNodeType(item) == MENUSYS_NODE_SUBMENU) {
                submenus.emplace_back(item, name + "." + Slug(CaptionShown(item).c_str()));
            }
        }
        int pictures = 0;
        for (int first = 0; first < visible; first += rows) {
            while (MENUSYS_GetCursorRow() < first) {
                MENUSYS_CursorDown();
            }
            UI_menu.first_row = static_cast<int16_t>(first);
            GDD_ClearScreen(0);
            if (variable.UI_BRAND == 4) {
                UI_DrawMenuHalvorn();
            } else {
                UI_DrawMenu();
            }
            char page[16];
            std::snprintf(page, sizeof page, "-%02d", first / rows + 1);
            SavePicture(("menu-walk/" + name + page + ".png").c_str());
            ++pictures;
        }
        for (const auto& [submenu, path] : submenus) {
            pictures += Walk(submenu, path);
            MENUSYS_Back();
        }
        return pictures;
    }
};

TEST_F(MenuWalk, PicturesOfEveryPageOfTheMainAndStartUpMenusOfAnInstaller)
{
    for (const uint8_t configuration : {1, 4}) {
        Plant(configuration, 1, 1);
        const std::string plant = "c" + std::to_string(configuration) + "-";
        EXPECT_GT(Walk(MENUSYS_MENU_MAIN, plant + "menu"), 50);
        MENUSYS_Back();
        EXPECT_EQ(Walk(MENUSYS_MENU_START_UP, plant + "start-up"), 3);
        MENUSYS_Back();
    }
    EXPECT_EQ(reports(), std::vector<std::string>{});
}

// At the service level, with the rows an installer does not see (the weekdays of the programs,
// the buzzer's quiet time): the main menu of configuration 0, and that of a liquid/water plant of
// four units with the outdoor stop on.
TEST_F(MenuWalk, PicturesOfTheMainMenusOfConfigurations0And7AtTheServiceLevel)
{
    Plant(0, 1, 2);
    EXPECT_GT(Walk(MENUSYS_MENU_INVERTER, "c0-service-menu"), 30);
    MENUSYS_Back();
    Plant(7, 1, 2);
    Set({{ID_IOB37702_1_LW_RE_CONNECTED, 1}, {ID_IOB37702_2_LW_RE_CONNECTED, 1}, {ID_IOB37702_3_LW_RE_CONNECTED, 1},
         {ID_IOB37702_4_LW_RE_CONNECTED, 1}, {ID_ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE, 1}});
    EXPECT_GT(Walk(MENUSYS_MENU_MAIN, "c7-service-menu"), 50);
    MENUSYS_Back();
    EXPECT_EQ(reports(), std::vector<std::string>{});
}

TEST_F(MenuWalk, PicturesOfEveryPageOfTheCustomerAndModeMenusOfBrandFour)
{
    Plant(1, 4, 0);
    EXPECT_GT(Walk(MENUSYS_MENU_CUSTOMER, "b4-customer"), 10);
    MENUSYS_Back();
    EXPECT_GT(Walk(MENUSYS_MENU_MODE, "b4-mode"), 2);
    EXPECT_EQ(reports(), std::vector<std::string>{});
}

// Brand 4's installer in configuration 0, the modulated unit's board on the bus.
TEST_F(MenuWalk, PicturesOfEveryPageOfTheInstallerMenuOfBrandFourInConfiguration0)
{
    Plant(0, 4, 1);
    variable.IOBK27_CONNECTED = 1;
    EXPECT_GT(Walk(MENUSYS_MENU_INSTALLER, "b4-c0-installer"), 30);
    EXPECT_EQ(reports(), std::vector<std::string>{});
}

}  // namespace
