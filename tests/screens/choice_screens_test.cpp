// The configuration lists, the language list and the blocking-time editor: which
// configurations the base boards on the bus offer, the wait for the boards, the real-estate
// codes, the refusals of Escape before the controller is set up, the languages in the order of
// their names each in its own script, and the blocking time stepping round the day.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../menu/picture.h"
#include "core/alert/alert.h"
#include "gen/bitmaps.h"
#include "screen_fixture.h"
#include "ui/choice_screens.h"

namespace {

// The tests here move time by writing DATE_SEC themselves, so a deadline such as the end of the
// boards' wait or of the Saving message can be checked to the second.
class ChoiceScreens : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Entry at second 10 puts the end of the boards' wait at 10 + 3 = 13 and the end of a
        // two-second message at 12. The literal seconds in the tests below follow from this start.
        variable.DATE_SEC = 10;
    }

    // Enters a configuration list and lets the boards' three seconds pass.
    template <typename Screen>
    static void EnterAfterTheWait(Screen screen)
    {
        // The clock must stand at 10 when this is called: entered at 13, the wait would run to 16
        // and the second pass would still be inside it. Tests that enter a second time therefore
        // put DATE_SEC back first.
        screen(true);
        variable.DATE_SEC = 13;
        screen(false);
        // The delay holds the second at which a pop-up closes, and a clock's seconds run from 0 to
        // 59, so 60 means that nothing is due to close. A failure here returns from this helper,
        // not from the test that called it.
        ASSERT_EQ(+variable.POPUP_WINDOW_DELAY, 60);
    }
};

// The codes listed, in their order.
std::vector<int> Listed(bool show_all)
{
    // UI_GetConfigurationList fills the array, and the filter below picks what a user would see.
    // The short list takes the entries of availability 0, the full list drops those marked 3. A
    // lone L/W board gives 2, 255 in the short list and 2, 1, 4, 5 in the full one.
    UI_ConfigurationEntry list[UI_CONFIGURATION_ENTRIES];
    UI_GetConfigurationList(list, show_all);
    std::vector<int> codes;
    for (const UI_ConfigurationEntry& entry : list) {
        if (show_all ? entry.availability != 3 : entry.availability == 0) {
            codes.push_back(entry.code);
        }
    }
    return codes;
}

TEST_F(ChoiceScreens, TheBaseBoardsOnTheBusDecideWhichConfigurationsAreOffered)
{
    struct Case {
        const char* boards;
        // These are pointers to the boards' counters in the shared variables, so a row of the
        // table can name its boards and the loop below can switch them on and off.
        std::vector<uint8_t*> connected;
        std::vector<int> listed;
        std::vector<int> all;
    };
    auto& v = variable;
    // Code 255 ends each short list and is the row that opens the full one. An A/W base board
    // counts only when its heat and compressor parts both answer and are of the same kind: a
    // real-estate heat part beside an ordinary compressor part offers nothing but 255. The full
    // list puts what fits the connected boards first, so one L/W board turns 1, 2 into 2, 1.
    const Case cases[] = {
        {"none", {}, {255}, {1, 2, 4, 5}},
        {"L/W", {&v.IOB37702_1_LW_CONNECTED}, {2, 255}, {2, 1, 4, 5}},
        {"L/W with the extra board", {&v.IOB37702_1_LW_CONNECTED, &v.KDM4471_1_CONNECTED}, {1, 2, 255}, {1, 2, 4, 5}},
        {"real-estate L/W", {&v.IOB37702_1_LW_RE_CONNECTED}, {2, 255}, {2, 1, 4, 5}},
        {"A/W heat part only", {&v.IOB37702_1_AW_HEAT_CONNECTED}, {255}, {4, 5, 1, 2}},
        {"A/W both parts", {&v.IOB37702_1_AW_HEAT_CONNECTED, &v.IOB37702_1_AW_COMP_CONNECTED}, {5, 255}, {5, 4, 1, 2}},
        {"A/W both parts with the extra board",
         {&v.IOB37702_1_AW_HEAT_CONNECTED, &v.IOB37702_1_AW_COMP_CONNECTED, &v.KDM4471_1_CONNECTED}, {4, 5, 255},
         {4, 5, 1, 2}},
        {"real-estate A/W parts of two boards", {&v.IOB37702_1_AW_RE_HEAT_CONNECTED, &v.IOB37702_1_AW_COMP_CONNECTED},
         {255}, {4, 5, 1, 2}},
    };
    for (const Case& c : cases) {
        for (uint8_t* board : c.connected) {
            *board = 1;
        }
        EXPECT_EQ(Listed(false), c.listed) << c.boards;
        EXPECT_EQ(Listed(true), c.all) << c.boards;
        // The cases share one set of variables. A counter left at 1 would add its board to the
        // next case and change the list expected there.
        for (uint8_t* board : c.connected) {
            *board = 0;
        }
    }
}

TEST_F(ChoiceScreens, TheConfigurationListWaitsForTheBoardsThenSetsTheChoice)
{
    // 255 stands for a plant without a configuration, the state in which the list refuses Escape
    // and keeps alert detection off.
    variable.CONFIGURATION = 255;
    variable.IOB37702_1_LW_CONNECTED = 1;
    // Detection is switched on beforehand so that finding it off after the entering pass shows the
    // screen itself did it.
    ALERT_SetDetection(1);
    EXPECT_TRUE(UI_ConfigurationScreen(true));
    EXPECT_TRUE(ShowsBitmap(110, 62, BITMAP_HOURGLASS));
    EXPECT_EQ(ALERT_IsDetectionEnabled(), 0) << "no alerts while the boards are awaited";
    // Second 12 is the last one inside the wait that began at 10, so the hourglass must still be
    // there. The list replaces it at 13.
    variable.DATE_SEC = 12;
    EXPECT_TRUE(Pass(UI_ConfigurationScreen));
    EXPECT_TRUE(ShowsBitmap(110, 62, BITMAP_HOURGLASS));
    variable.DATE_SEC = 13;
    EXPECT_TRUE(Pass(UI_ConfigurationScreen));
    EXPECT_TRUE(Shows(3, 39, TEXT_GetString(TXT_SHOW_ALL)));
    SavePicture("configuration-list.png");

    EXPECT_TRUE(Pass(UI_ConfigurationScreen, KEYEVENT_ESCAPE_RELEASE)) << "no way out before a configuration is set";
    EXPECT_TRUE(Pass(UI_ConfigurationScreen, KEYEVENT_MENU_RELEASE)) << "only the knob chooses";
    EXPECT_EQ(+variable.CONFIGURATION, 255);
    ALERT_SetDetection(1);
    // The knob was not turned, so its release takes the first row, which for a lone L/W board is
    // code 2. The Saving message then closes two seconds on, at 13 + 2 = 15.
    EXPECT_TRUE(Pass(UI_ConfigurationScreen, KEYEVENT_KNOB_RELEASE));
    EXPECT_EQ(+variable.CONFIGURATION, 2);
    EXPECT_EQ(+variable.POPUP_WINDOW_DELAY, 15);
    variable.DATE_SEC = 15;
    // Detection is set again because the earlier passes ran without a configuration and turned it
    // off. The closing pass now finds configuration 2 and must leave detection as it was.
    ALERT_SetDetection(1);
    EXPECT_FALSE(Pass(UI_ConfigurationScreen));
    EXPECT_EQ(ALERT_IsDetectionEnabled(), 1) << "the last pass began with detection on";
}

// Past the wait for the boards, a configured plant goes on detecting its alerts while a list shows,
// however it came to be configured: here over the bus while the list waited for a choice.
TEST_F(ChoiceScreens, AConfiguredPlantDetectsItsAlertsWhileAListShows)
{
    for (auto* screen : {UI_ConfigurationScreen, UI_ConfigurationHalvornScreen}) {
        // Both screens go through the same variables, so each round undoes what the last one left:
        // configuration 4, and a clock at 13 that would put the wait's end out of step.
        variable.CONFIGURATION = 255;
        variable.DATE_SEC = 10;
        ALERT_SetDetection(1);
        EnterAfterTheWait(screen);
        EXPECT_EQ(ALERT_IsDetectionEnabled(), 0) << "no configuration yet";
        variable.CONFIGURATION = 4;
        ALERT_SetDetection(1);  // as the display's pass leaves it for a configured plant
        EXPECT_TRUE(Pass(screen));
        EXPECT_EQ(ALERT_IsDetectionEnabled(), 1);
    }
}

// Unconfigured, a list counts only the boards that answer in its wait. A configured plant runs on
// under it, and its boards stay heard: emptied, their counters would stop its running units at each
// entry, an alarm pop-up's closing over the list among them.
TEST_F(ChoiceScreens, ListsWaitForTheBoardsAfreshOnlyWhileThePlantIsUnconfigured)
{
    // A number other than 0 and 1 is used so that an untouched counter can't be mistaken for one
    // that was emptied or set anew.
    constexpr uint8_t kHeard = 4;
    for (auto* screen : {UI_ConfigurationScreen, UI_ConfigurationHalvornScreen}) {
        // The braces turn kHeard into an int, which gives both pairs the same type. The loop's
        // list could not be deduced from pairs of different types.
        for (const auto& [configuration, counter] : {std::pair{255, 0}, std::pair{2, int{kHeard}}}) {
            variable.CONFIGURATION = static_cast<uint8_t>(configuration);
            // The counter is filled before each entry, since the entry with configuration 255
            // empties it and would leave nothing to keep for the entry with configuration 2.
            variable.IOBK27_CONNECTED = kHeard;
            screen(true);
            EXPECT_EQ(+variable.IOBK27_CONNECTED, counter) << "configuration " << configuration;
            // The hourglass shows in both states. A configured plant sits through the wait too,
            // but keeps its counters.
            EXPECT_TRUE(ShowsBitmap(110, 62, BITMAP_HOURGLASS)) << "configuration " << configuration;
        }
    }
}

TEST_F(ChoiceScreens, ShowAllListsEveryOfferedEntryWithItsMark)
{
    variable.IOB37702_1_LW_CONNECTED = 1;
    EnterAfterTheWait(UI_ConfigurationScreen);
    // One L/W board gives the rows 2 and 255, so one step right reaches 255 and the release opens
    // the full list instead of choosing a configuration.
    Pass(UI_ConfigurationScreen, KEYEVENT_KNOB_RIGHT);
    Pass(UI_ConfigurationScreen, KEYEVENT_KNOB_RELEASE);
    Pass(UI_ConfigurationScreen, KEYEVENT_KNOB_LEFT);
    SavePicture("configuration-show-all.png");
    EXPECT_TRUE(Shows(11, 39, TEXT_GetString(TXT_CONFIGURATION_LW_ELECTRIC_HEAT)));
    EXPECT_TRUE(Shows(3, 39, ">")) << "the current configuration is marked";
    // The full list for this board runs 2, 1, 4, 5 with rows 17 dots apart. The second row, code
    // 1, needs the extra board and carries the warning. The third, code 4, belongs to the A/W base
    // board, which is not connected, and carries the cross.
    EXPECT_TRUE(ShowsBitmap(217, 43, BITMAP_MARK_WARNING));
    EXPECT_TRUE(ShowsBitmap(217, 60, BITMAP_MARK_CROSS));
}

TEST_F(ChoiceScreens, ARealEstateBaseBoardTakesItsOwnCodes)
{
    variable.IOB37702_1_AW_RE_HEAT_CONNECTED = 1;
    variable.IOB37702_1_AW_RE_COMP_CONNECTED = 1;
    EnterAfterTheWait(UI_ConfigurationScreen);
    // Both parts come from the real-estate board, so they count as a pair. The first row of an
    // ordinary A/W pair without the extra board is code 5, while here the same choice stores 10.
    Pass(UI_ConfigurationScreen, KEYEVENT_KNOB_RELEASE);
    EXPECT_EQ(+variable.CONFIGURATION, 10) << "A/W + mixed additional heat";

    variable.DATE_SEC = 10;
    EnterAfterTheWait(UI_ConfigurationScreen);
    // Choosing the code that is already stored has nothing to save, so the screen closes in the
    // same pass, without the two seconds of the message.
    EXPECT_FALSE(Pass(UI_ConfigurationScreen, KEYEVENT_KNOB_RELEASE)) << "the current one leaves";
}

TEST_F(ChoiceScreens, TheHeatSourceListOfBrand4)
{
    variable.UI_BRAND = 4;
    variable.CONFIGURATION = 255;
    variable.CONFIGURATION_HALVORN = 0;
    // Menu is held down while the list opens, so its release arrives when the list already shows.
    // The list must not take that release as a choice or as a way out.
    Hold(KEYBOARD_KEY_MENU);
    EnterAfterTheWait(UI_ConfigurationHalvornScreen);
    ReleaseAll();
    SavePicture("configuration-halvorn.png");
    // Five steps are more than the three sources need to bring the cursor to the last one, whose
    // stored value is 2 as counting starts from 0.
    for (int k = 0; k < 5; ++k) {
        Pass(UI_ConfigurationHalvornScreen, KEYEVENT_KNOB_RIGHT);
    }
    EXPECT_TRUE(Pass(UI_ConfigurationHalvornScreen, KEYEVENT_MENU_RELEASE)) << "the Menu release that opened it";
    EXPECT_TRUE(Pass(UI_ConfigurationHalvornScreen, KEYEVENT_ESCAPE_RELEASE));
    EXPECT_TRUE(Pass(UI_ConfigurationHalvornScreen, KEYEVENT_KNOB_RELEASE));
    EXPECT_EQ(+variable.CONFIGURATION_HALVORN, 2) << "without the extra board three sources";

    variable.DATE_SEC = 10;
    UI_ConfigurationHalvornScreen(true);
    // The counter is set between the entering pass and the pass at 13. The list must therefore be
    // made up when the wait ends: made up on entry, it would lack the fourth source, value 3.
    variable.KDM5238_CONNECTED = 1;  // the board answers while the screen waits
    variable.DATE_SEC = 13;
    Pass(UI_ConfigurationHalvornScreen);
    for (int k = 0; k < 5; ++k) {
        Pass(UI_ConfigurationHalvornScreen, KEYEVENT_KNOB_RIGHT);
    }
    Pass(UI_ConfigurationHalvornScreen, KEYEVENT_KNOB_RELEASE);
    EXPECT_EQ(+variable.CONFIGURATION_HALVORN, 3);
}

TEST_F(ChoiceScreens, TheLanguagesAreListedByTheirNamesEachInItsOwnScript)
{
    UI_SortLanguages();
    const uint8_t count = TEXT_GetLanguageCount();
    ASSERT_GT(count, 1);
    for (uint8_t i = 0; i + 1 < count; ++i) {
        // Holding the name in a std::string makes the comparison one of text. Two plain character
        // pointers would be compared by address.
        const std::string name = TEXT_GetLanguageName(UI_sorted_languages[i]);
        EXPECT_LT(name, TEXT_GetLanguageName(UI_sorted_languages[i + 1]));
    }
    UI_LanguageScreen(true);
    SavePicture("language-list.png");
    // At most six names fit, at heights 21, 38 and so on up to 21 + 17 * 5 = 106. The smaller of
    // the two counts keeps the loop inside a shorter list.
    for (uint8_t row = 1; row < std::min<uint8_t>(count, 6); ++row) {
        const uint8_t index = UI_sorted_languages[row];
        const uint16_t code = TEXT_GetLanguageCode(index);
        // The language code and the code page lookup use opposite byte orders, so the bytes are
        // swapped: 0x6564 becomes 0x656465 after the shifts, and the cast cuts it to 0x6465.
        GDD_SetCodePage(TEXT_GetCodePage(static_cast<uint16_t>(code << 8 | code >> 8)));
        EXPECT_TRUE(Shows(3, 21 + 17 * row, TEXT_GetLanguageName(index))) << +row;
    }
    // The loop leaves the code page of the last language it checked. Without this line, later
    // drawing would use that page instead of the current language's.
    GDD_SetCodePage(TEXT_GetCurrentCodePage());
}

TEST_F(ChoiceScreens, ALanguageIsSetWhenSavingCloses)
{
    // Language 0 means that none is chosen yet, and Escape is refused until one is. The second
    // entry below has a language set, so the same key leaves.
    variable.LANGUAGE = 0;
    UI_LanguageScreen(true);
    EXPECT_TRUE(Pass(UI_LanguageScreen, KEYEVENT_ESCAPE_RELEASE)) << "no way out without a language";
    Pass(UI_LanguageScreen, KEYEVENT_KNOB_RIGHT);
    EXPECT_TRUE(Pass(UI_LanguageScreen, KEYEVENT_MENU_RELEASE));
    EXPECT_EQ(+variable.LANGUAGE, 0u) << "unset while saving shows";
    // A pass without a key keeps the Saving message up. The next key ends it, and the language is
    // stored in that closing pass.
    EXPECT_TRUE(Pass(UI_LanguageScreen));
    EXPECT_FALSE(Pass(UI_LanguageScreen, KEYEVENT_KNOB_RELEASE));
    EXPECT_EQ(TEXT_GetLanguageIndex(), UI_sorted_languages[1]);
    EXPECT_EQ(+variable.LANGUAGE_ISO639_1, TEXT_GetLanguageCode(UI_sorted_languages[1]));

    UI_LanguageScreen(true);
    EXPECT_FALSE(Pass(UI_LanguageScreen, KEYEVENT_ESCAPE_RELEASE));
}

// Times are minutes from midnight. The field is the number of confirmations before the step: 0 for
// the start's hour, 1 for its quarter.
struct BlockingCase {
    const char* rule;
    uint16_t start;
    int field;
    uint32_t event;
    uint16_t expected_start;
};

TEST_F(ChoiceScreens, TheBlockingTimeStepsInHoursAndQuartersRoundTheDay)
{
    constexpr uint32_t kUp = KEYEVENT_KNOB_LEFT, kDown = KEYEVENT_KNOB_RIGHT;
    // Hours wrap round the day and quarters wrap inside their hour without carrying. 23:45 plus an
    // hour is 1485 - 1440 = 45. For 08:07 a quarter down, 7 - 15 = -8 becomes 52, so the result is
    // 08:52. A stored 1500 is first brought to 60, then stepped to 120.
    const BlockingCase cases[] = {
        {"23:45 an hour up", 23 * 60 + 45, 0, kUp, 45},
        {"00:30 an hour down", 30, 0, KEYEVENT_MINUS_PRESS, 23 * 60 + 30},
        {"00:00 a quarter down", 0, 1, kDown, 45},
        {"08:45 a quarter up stays in the hour", 8 * 60 + 45, 1, KEYEVENT_PLUS_PRESS, 8 * 60},
        {"08:15 a quarter down", 8 * 60 + 15, 1, kDown, 8 * 60},
        {"a minute off the quarters stays in the hour", 8 * 60 + 7, 1, kDown, 8 * 60 + 52},
        {"a stored time past midnight counts from midnight", 1440 + 60, 0, kUp, 120},
    };
    for (const BlockingCase& c : cases) {
        variable.BUZZER_BLOCK_START_TIME = c.start;
        variable.BUZZER_BLOCK_STOP_TIME = 600;
        variable.DATE_SEC = 10;
        UI_BlockingTimeScreen(true);
        for (int k = 0; k < c.field; ++k) {
            Pass(UI_BlockingTimeScreen, KEYEVENT_KNOB_RELEASE);
        }
        Pass(UI_BlockingTimeScreen, c.event);
        // The editor has four fields, the hour and quarter of the start and then of the stop.
        // Whichever field was stepped, the confirmations add up to four, and the last one brings
        // up the Saving message.
        for (int k = c.field; k < 4; ++k) {
            EXPECT_TRUE(Pass(UI_BlockingTimeScreen, KEYEVENT_MENU_RELEASE)) << c.rule;
        }
        // The new time is checked after one more pass, while the message still shows. The message
        // closes at 10 + 2 = 12.
        EXPECT_TRUE(Pass(UI_BlockingTimeScreen)) << c.rule;
        EXPECT_EQ(+variable.BUZZER_BLOCK_START_TIME, c.expected_start) << c.rule;
        EXPECT_EQ(+variable.BUZZER_BLOCK_STOP_TIME, 600) << c.rule;
        variable.DATE_SEC = 12;
        EXPECT_FALSE(Pass(UI_BlockingTimeScreen)) << c.rule;
    }
}

TEST_F(ChoiceScreens, TheBlockingTimeLeavesUnchangedOrStepsBack)
{
    // 22:00 to 06:00 runs over midnight, so the start is the larger number. The editor must accept
    // this as it stands.
    variable.BUZZER_BLOCK_START_TIME = 22 * 60;
    variable.BUZZER_BLOCK_STOP_TIME = 6 * 60;
    UI_BlockingTimeScreen(true);
    Pass(UI_BlockingTimeScreen, KEYEVENT_KNOB_RELEASE);
    Pass(UI_BlockingTimeScreen, KEYEVENT_KNOB_RELEASE);
    SavePicture("blocking-time.png");
    EXPECT_TRUE(Shows(3, 21, TEXT_GetString(TXT_BLOCKING_TIME)));
    EXPECT_TRUE(Pass(UI_BlockingTimeScreen, KEYEVENT_KNOB_RELEASE));
    EXPECT_FALSE(Pass(UI_BlockingTimeScreen, KEYEVENT_KNOB_RELEASE)) << "unchanged: no Saving...";

    UI_BlockingTimeScreen(true);
    Pass(UI_BlockingTimeScreen, KEYEVENT_KNOB_LEFT);
    Pass(UI_BlockingTimeScreen, KEYEVENT_KNOB_RELEASE);
    // The hour was stepped to 23:00 and confirmed, so the first Escape goes back from the quarter
    // to the hour. The second leaves from the first field, and 22:00 is still stored.
    EXPECT_TRUE(Pass(UI_BlockingTimeScreen, KEYEVENT_ESCAPE_RELEASE));
    EXPECT_FALSE(Pass(UI_BlockingTimeScreen, KEYEVENT_ESCAPE_RELEASE));
    EXPECT_EQ(+variable.BUZZER_BLOCK_START_TIME, 22 * 60) << "left without saving";
}

}  // namespace
