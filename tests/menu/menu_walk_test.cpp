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
        std::filesystem::create_directories(std::filesystem::path(ORVO_BUILD_DIR) / "menu-walk");
        MENUSYS_Init(DISPLAY_MenuCallback);
        UI_MenuInit();
    }

    // An installer's or a customer's plant of the configuration with a hot-water tank.
    static void Plant(uint8_t configuration, uint8_t brand, uint8_t access_level)
    {
        variable.CONFIGURATION = configuration;
        variable.UI_BRAND = brand;
        variable.ACCESS_LEVEL = access_level;
        variable.SENSORS_E41_T3_ACKNOWLEDGED = 1;
    }

    // Every page of the menu as the user pages through it, then every submenu in sight the same
    // way; the number of pictures.
    int Walk(uint16_t menu, const std::string& name)
    {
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

TEST_F(MenuWalk, PicturesOfEveryPageOfTheCustomerMenuOfBrandFour)
{
    Plant(1, 4, 0);
    EXPECT_GT(Walk(MENUSYS_MENU_CUSTOMER, "b4-customer"), 10);
    EXPECT_EQ(reports(), std::vector<std::string>{});
}

}  // namespace
