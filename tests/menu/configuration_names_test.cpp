// The plant's configuration by name in every language: whole and distinct in the Service row,
// on the set-variable screen and in brand 4's single-item view, within the display and clear of
// the caption; pictures of the row and of the edit for review (configuration-<language>-*.png).
#include <set>
#include <string>
#include <vector>

#include "../ui/screen.h"
#include "core/common.h"
#include "core/value_codes.h"
#include "display_fixture.h"
#include "gen/menu_commands.h"
#include "picture.h"
#include "shown_caption.h"
#include "ui/menu_commands.h"
#include "ui/menu_screen.h"
#include "ui/menusys.h"
#include "ui/setvariable.h"
#include "ui/value_formats.h"

namespace {

constexpr int kRowY = 21;          // the first row of the menu screen
constexpr int kCaptionLeft = 3;
constexpr int kValueRight = 233;   // a row's value ends here beside its caption
constexpr int kPanelWidth = 236;   // inside the set-variable screen's frame, less the value box's edges

uint16_t Field(const uint8_t* node, int at) { return static_cast<uint16_t>(node[at] | node[at + 1] << 8); }

// The first setting below the menu (depth first) whose text is `text`; 0 for none.
uint16_t FindSetting(uint16_t menu, uint16_t text)
{
    const uint16_t first = Field(MENUSYS_GetNode(menu), 7);
    for (uint16_t index = 0, item; (item = MENUSYS_GetChild(first, index)) != 0; ++index) {
        const uint8_t type = MENUSYS_GetNodeType(item);
        if (type == MENUSYS_NODE_SETTING && Field(MENUSYS_GetNode(item), 1) == text) {
            return item;
        }
        if (type == MENUSYS_NODE_SUBMENU) {
            if (const uint16_t found = FindSetting(item, text)) {
                return found;
            }
        }
    }
    return 0;
}

std::string Name(uint8_t configuration)
{
    char text[C_LINE_SIZE];
    EXPECT_TRUE(DISPLAY_ValueTextOf(TEXTS_CONFIGURATIONS, configuration, text, sizeof text));
    return text;
}

class ConfigurationNames : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        variable.ACCESS_LEVEL = 3;
        MENUSYS_Init(DISPLAY_MenuCallback);
        UI_MenuInit();
        SETVARIABLE_UI_Init();
        row_ = FindSetting(MENUSYS_MENU_MAIN, TXT_SETTING_CONFIGURATION);
        ASSERT_NE(row_, 0);
    }

    void TearDown() override
    {
        GDD_SetCodePage(1);
        UI_MenuExit();
        DisplayFixture::TearDown();
    }

    // The row drawn as the menu screen draws it; what it keeps of the value and where.
    const UI_MenuRow& DrawRow() const
    {
        GDD_ClearScreen(0);
        UI_DrawMenuItem(row_, 0, false, kRowY);
        return UI_menu.rows[0];
    }

    // The edit as the row's chain prepares it, drawn.
    static void DrawEdit()
    {
        SETVARIABLE_UI_SetCaption(TXT_SETTING_CONFIGURATION);
        DISPLAY_MenuCallback(TEXTS_CONFIGURATIONS, 0);
        DISPLAY_MenuCallback(CODES_CONFIGURATION, 0);
        SETVARIABLE_UI_SetVariable(ID_CONFIGURATION);
        GDD_ClearScreen(0);
        SETVARIABLE_UI_Screen(true);
    }

    static void LeaveEdit()
    {
        Key(KEYEVENT_ESCAPE_RELEASE);
        SETVARIABLE_UI_Screen(false);
    }

    uint16_t row_ = 0;
};

TEST_F(ConfigurationNames, EachConfigurationReadsWholeAndDistinctInEveryLanguage)
{
    for (uint8_t language = 0; language < TEXT_LANGUAGE_COUNT; ++language) {
        TEXT_SetLanguage(language);
        GDD_SetCodePage(TEXT_GetCurrentCodePage());
        const std::string where = TEXT_GetLanguageName(language);
        const int caption = GDD_TextWidth(CaptionShown(row_).c_str());
        std::set<std::string> names;
        uint8_t widest = 0;
        for (const uint8_t configuration : CONFIGURATION_CODES) {
            SCOPED_TRACE(where + ", configuration " + std::to_string(configuration));
            const std::string name = Name(configuration);
            const int width = GDD_TextWidth(name.c_str());
            EXPECT_TRUE(names.insert(name).second) << name << " names two configurations";
            widest = width > GDD_TextWidth(Name(widest).c_str()) ? configuration : widest;
            variable.CONFIGURATION = configuration;

            // The row: the whole name, beside the caption when both fit the line, else on the
            // caption's second line, within the row in either case.
            const UI_MenuRow& row = DrawRow();
            EXPECT_EQ(std::string(row.value), name);
            if (row.value_below) {
                EXPECT_LE(kCaptionLeft + width, kValueRight);
            } else {
                EXPECT_LE(kCaptionLeft + caption + width, kValueRight - 2);
            }

            // The edit and brand 4's single item: the whole name within the display.
            DrawEdit();
            EXPECT_EQ(std::string(SETVARIABLE_UI_GetValueText()), name);
            EXPECT_LE(width + 4, kPanelWidth);
            LeaveEdit();
            variable.UI_BRAND = 4;
            GDD_ClearScreen(0);
            UI_DrawMenuSingleItem(row_);
            EXPECT_EQ(LitIn(0, 94, 2, 32) + LitIn(GDD_WIDTH - 2, 94, 2, 32), 0) << "brand 4's single item";
            variable.UI_BRAND = 1;
        }
        variable.CONFIGURATION = widest;
        DrawRow();
        const uint16_t code = TEXT_GetLanguageCode(language);
        const std::string picture = std::string("configuration-") + static_cast<char>(code & 0xFF) +
                                    static_cast<char>(code >> 8);
        SavePicture((picture + "-row.png").c_str());
        DrawEdit();
        SavePicture((picture + "-edit.png").c_str());
        LeaveEdit();
    }
    EXPECT_EQ(reports(), std::vector<std::string>{});
}

// The quiet time of the buzzer is one word in Swedish.
TEST_F(ConfigurationNames, SwedishNamesTheBuzzersQuietTimeInOneWord)
{
    ASSERT_TRUE(TEXT_SetLanguageByCode('s' << 8 | 'v'));
    for (const uint16_t text : {TXT_SETTING_BUZZER_BLOCK_START_TIME, TXT_SETTING_BUZZER_BLOCK_STOP_TIME}) {
        const std::string caption = TEXT_GetString(text);
        EXPECT_NE(caption.find("tysttid"), std::string::npos) << caption;
    }
}

}  // namespace
