// The configuration lists (the board configuration, and brand 4's heat source), the language
// list and the buzzer's blocking-time editor. Each keeps its step in POPUP_WINDOW_DELAY: 60
// while choosing, above it while waiting, below it the second at which "Saving..." closes.
#include "ui/choice_screens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/alert/alert.h"
#include "core/communication/communication_presence.h"
#include "core/configuration.h"
#include "core/keyboard.h"
#include "core/keyevent.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/text.h"
#include "gen/bitmaps.h"
#include "ui/editing.h"
#include "ui/gdd.h"
#include "ui/widgets.h"

namespace {

constexpr uint8_t kUnset = 255;
constexpr uint8_t kWaitBase = 61;  // waiting for the boards: the second to start at + 61
constexpr uint8_t kWaitSeconds = 3;
constexpr uint8_t kRowHeight = 17;

// ---- A cursor over a list with a page of rows.

struct ListCursor {
    uint8_t cursor;
    uint8_t first;
};

void StepUp(ListCursor& list)
{
    if (list.cursor > 0) {
        --list.cursor;
    }
    list.first = std::min(list.first, list.cursor);
}

void StepDown(ListCursor& list, uint8_t count, uint8_t page)
{
    if (list.cursor + 1 < count) {
        ++list.cursor;
    }
    if (list.cursor >= list.first + page) {
        list.first = static_cast<uint8_t>(list.cursor - page + 1);
    }
}

// A row's band: black on the cursor row, else cleared; returns the text colour.
uint8_t DrawRowBand(uint8_t x, uint8_t y, uint8_t width, bool selected)
{
    GDD_FillRectangle(x, y, width, 16, selected ? 1 : 0);
    return selected ? 0 : 1;
}

// ---- Waiting for the boards before the configuration lists.

bool IsWaiting() { return variable.POPUP_WINDOW_DELAY > UI_EDITING; }

bool MayLeaveConfiguration() { return variable.CONFIGURATION != kUnset; }

// Switches alert detection off for the pass; on again when the screen ends in a pass that
// began with it on, or stays past its wait for the boards with the plant configured: a configured
// plant goes on detecting its alerts however long the list shows, whoever configured it.
template <typename Screen>
bool WithoutAlertDetection(Screen screen)
{
    const bool detecting = ALERT_IsDetectionEnabled() != 0;
    if (detecting) {
        ALERT_SetDetection(0);
    }
    const bool stays = screen();
    const bool suspends = stays && (IsWaiting() || !MayLeaveConfiguration());
    if (detecting && !suspends) {
        ALERT_SetDetection(1);
    }
    return stays;
}

// Unconfigured, the list offers what the boards that answer in the wait announce: their counters
// start from nothing. A configured plant runs on under the list and its counters are live; emptied,
// they would take every board for lost until it is heard again and stop the units that run, at
// every entry, and an alarm pop-up closing over the list enters it again.
void StartWaiting()
{
    variable.POPUP_WINDOW_DELAY = static_cast<uint8_t>((variable.DATE_SEC + kWaitSeconds) % 60 + kWaitBase);
    UI_DrawTitle("");
    const uint8_t width = GDD_BitmapWidth(BITMAP_HOURGLASS);
    const uint8_t height = GDD_BitmapHeight(BITMAP_HOURGLASS);
    GDD_DrawBitmap(static_cast<uint8_t>((GDD_WIDTH - width) / 2), static_cast<uint8_t>((GDD_HEIGHT - height) / 2 + 12),
                   BITMAP_HOURGLASS, 0);
    if (!MayLeaveConfiguration()) {
        COMMUNICATION_SetBoardTimeouts(0);
    }
}

// True in the pass in which the wait ends and choosing starts.
bool WaitIsOver()
{
    if (variable.DATE_SEC + kWaitBase != variable.POPUP_WINDOW_DELAY) {
        return false;
    }
    variable.POPUP_WINDOW_DELAY = UI_EDITING;
    UI_DrawTitle("");
    return true;
}

// ---- The configuration list.

constexpr UI_ConfigurationEntry kConfigurations[UI_CONFIGURATION_ENTRIES] = {
    {TXT_CONFIGURATION_LW_INVERTER, 0, 3},
    {TXT_CONFIGURATION_LW_ELECTRIC_HEAT, 1, 2},
    {TXT_CONFIGURATION_LW_MIXED_HEAT, 2, 2},
    {TXT_CONFIGURATION_LW_FIXED_TEMPERATURE, 3, 3},
    {TXT_CONFIGURATION_AW_ELECTRIC_HEAT, 4, 2},
    {TXT_CONFIGURATION_AW_MIXED_HEAT, 5, 2},
    {TXT_CONFIGURATION_AW_FIXED_TEMPERATURE, 6, 3},
    {TXT_SHOW_ALL, UI_CONFIGURATION_SHOW_ALL, 0},
};
constexpr uint8_t kListed = 0, kWarned = 1, kShowAllOnly = 2, kNeverListed = 3;
constexpr int kLwElectric = 1, kLwMixed = 2, kAwElectric = 4, kAwMixed = 5, kShowAllEntry = 7;
constexpr uint8_t kConfigurationPage = 6;

// The codes of the real-estate base boards: {code, real-estate code}.
constexpr uint8_t kRealEstateCodes[][2] = {{1, 7}, {2, 8}, {4, 9}, {5, 10}};

bool HasRealEstateBoard()
{
    return variable.IOB37702_1_LW_RE_CONNECTED || variable.IOB37702_1_AW_RE_HEAT_CONNECTED ||
           variable.IOB37702_1_AW_RE_COMP_CONNECTED;
}

uint8_t RealEstateCode(uint8_t code)
{
    for (const auto& pair : kRealEstateCodes) {
        if (pair[0] == code) {
            return pair[1];
        }
    }
    return kUnset;
}

// CONFIGURATION as the code of the list.
uint8_t ListCode(uint8_t configuration)
{
    for (const auto& pair : kRealEstateCodes) {
        if (pair[1] == configuration) {
            return pair[0];
        }
    }
    return configuration;
}

struct ConfigurationList {
    ListCursor rows;
    bool show_all;
    UI_ConfigurationEntry entries[UI_CONFIGURATION_ENTRIES];
    uint8_t listed;  // the first `listed` entries are shown
};
ConfigurationList configuration;

bool IsListed(const UI_ConfigurationEntry& entry, bool show_all)
{
    return show_all ? entry.availability != kNeverListed : entry.availability == kListed;
}

void LoadConfigurationList()
{
    ConfigurationList& c = configuration;
    UI_GetConfigurationList(c.entries, c.show_all);
    const auto listed = std::stable_partition(c.entries, c.entries + UI_CONFIGURATION_ENTRIES,
                                              [&](const UI_ConfigurationEntry& e) { return IsListed(e, c.show_all); });
    c.listed = static_cast<uint8_t>(listed - c.entries);
    c.rows.cursor = std::min<uint8_t>(c.rows.cursor, static_cast<uint8_t>(c.listed - 1));
}

const GDD_bitmap* MarkOf(uint8_t availability)
{
    const GDD_bitmap* const kMarks[] = {BITMAP_MARK_CHECK, BITMAP_MARK_WARNING, BITMAP_MARK_CROSS};
    return kMarks[std::min<uint8_t>(availability, kShowAllOnly)];
}

void DrawConfigurationList()
{
    const ConfigurationList& c = configuration;
    const bool unset = variable.CONFIGURATION == kUnset;
    const uint8_t current = ListCode(variable.CONFIGURATION);
    GDD_FillRectangle(1, 20, 234, 107, 0);
    UI_DrawScrollBar(235, 20, 5, 107, c.listed, kConfigurationPage, c.rows.cursor);
    for (uint8_t r = 0; r < kConfigurationPage && c.rows.first + r < c.listed; ++r) {
        const UI_ConfigurationEntry& entry = c.entries[c.rows.first + r];
        const uint8_t y = static_cast<uint8_t>(22 + kRowHeight * r);
        const bool selected = c.rows.first + r == c.rows.cursor;
        const uint8_t colour = DrawRowBand(2, y, 232, selected);
        if (!unset && entry.code == current) {
            GDD_DrawText(3, y, ">", colour);
        }
        GDD_DrawText(unset ? 3 : 11, y, TEXT_GetString(entry.text), colour);
        if (c.show_all) {
            GDD_DrawBitmap(217, static_cast<uint8_t>(y + 4), MarkOf(entry.availability), selected ? 1 : 0);
        }
    }
}

// Sets the chosen configuration; false when it is the current one.
bool ChooseConfiguration(uint8_t code)
{
    const uint8_t value = HasRealEstateBoard() ? RealEstateCode(code) : code;
    if (variable.CONFIGURATION == value) {
        return false;
    }
    UI_StartClosing(variable.DATE_SEC);
    variable.CONFIGURATION = value;
    VARIABLE_HandleChange(ID_CONFIGURATION);
    return true;
}

// One key while choosing; false when the screen leaves.
bool ChooseFromConfigurationList()
{
    ConfigurationList& c = configuration;
    const uint32_t event = KEYEVENT_Get();
    switch (UI_EditKeyOf(event)) {
    case UI_EditKey::kUp:
        StepUp(c.rows);
        break;
    case UI_EditKey::kDown:
        StepDown(c.rows, c.listed, kConfigurationPage);
        break;
    case UI_EditKey::kSelect: {
        if (event != KEYEVENT_KNOB_RELEASE) {
            return true;
        }
        const uint8_t code = c.entries[c.rows.cursor].code;
        if (code != UI_CONFIGURATION_SHOW_ALL) {
            return ChooseConfiguration(code);
        }
        c.show_all = true;
        LoadConfigurationList();
        break;
    }
    case UI_EditKey::kBack:
        return !MayLeaveConfiguration();
    case UI_EditKey::kNone:
        return true;
    }
    DrawConfigurationList();
    return true;
}

bool ConfigurationPass(bool entered)
{
    if (entered) {
        configuration.rows = {0, 0};
        configuration.show_all = false;
        StartWaiting();
    }
    LoadConfigurationList();
    if (IsWaiting()) {
        if (WaitIsOver()) {
            DrawConfigurationList();
        }
        return true;
    }
    if (!UI_IsEditing()) {
        return !UI_HasClosed(true);
    }
    return ChooseFromConfigurationList();
}

// ---- The heat-source list of brand 4.

constexpr uint16_t kHeatSources[] = {TXT_BIVALENT_ALTERNATIVE, TXT_BIVALENT_PARALLEL, TXT_MONOVALENT,
                                     TXT_MONOENERGETIC};
constexpr uint8_t kHeatSourcePage = 5;
constexpr uint8_t kHeatSourceRow = 18;

struct HeatSourceList {
    ListCursor rows;
    bool ignore_next_select;  // Menu still held from the menu that opened the list
};
HeatSourceList heat_source;

uint8_t HeatSourceCount()
{
    const bool has_fourth = variable.KDM4471_1_CONNECTED || variable.KDM5238_CONNECTED;
    return static_cast<uint8_t>(std::size(kHeatSources) - (has_fourth ? 0 : 1));
}

void DrawHeatSourceList()
{
    const uint8_t count = HeatSourceCount();
    const ListCursor& rows = heat_source.rows;
    UI_DrawScrollBar(235, 35, 5, 92, count, kHeatSourcePage, rows.cursor);
    for (uint8_t r = 0; r < kHeatSourcePage && rows.first + r < count; ++r) {
        const uint8_t index = static_cast<uint8_t>(rows.first + r);
        const uint8_t y = static_cast<uint8_t>(36 + kHeatSourceRow * r);
        const uint8_t colour = DrawRowBand(2, y, 231, index == rows.cursor);
        if (index == variable.CONFIGURATION_HALVORN) {
            GDD_DrawText(3, y, ">", colour);
        }
        GDD_DrawText(11, y, TEXT_GetString(kHeatSources[index]), colour);
    }
}

// One key while choosing; false when the screen leaves.
bool ChooseHeatSource()
{
    HeatSourceList& h = heat_source;
    switch (UI_ReadEditKey()) {
    case UI_EditKey::kUp:
        StepUp(h.rows);
        break;
    case UI_EditKey::kDown:
        StepDown(h.rows, HeatSourceCount(), kHeatSourcePage);
        break;
    case UI_EditKey::kSelect:
        if (h.ignore_next_select) {
            h.ignore_next_select = false;
            return true;
        }
        // The heat source chosen before leaves the list as it is, unless the configuration was
        // set to none since: choosing it again makes the configuration anew.
        if (h.rows.cursor == variable.CONFIGURATION_HALVORN && MayLeaveConfiguration()) {
            return false;
        }
        variable.CONFIGURATION_HALVORN = h.rows.cursor;
        VARIABLE_HandleChange(ID_CONFIGURATION_HALVORN);
        UI_StartClosing(variable.DATE_SEC);
        return true;
    case UI_EditKey::kBack:
        return !MayLeaveConfiguration();
    case UI_EditKey::kNone:
        return true;
    }
    DrawHeatSourceList();
    return true;
}

bool HeatSourcePass(bool entered)
{
    if (entered) {
        heat_source = {{0, 0}, false};
        StartWaiting();
    }
    if (IsWaiting()) {
        if (WaitIsOver()) {
            heat_source.ignore_next_select = KEYEVENT_IsKeyDown(KEYBOARD_KEY_MENU);
            DrawHeatSourceList();
        }
        return true;
    }
    if (!UI_IsEditing()) {
        return !UI_HasClosed(false);
    }
    return ChooseHeatSource();
}

// ---- The language list.

ListCursor language;

uint8_t LanguageTop() { return BRAND_Is(BRAND_HALVORN) ? 36 : 21; }
uint8_t LanguagePage() { return BRAND_Is(BRAND_HALVORN) ? 5 : 6; }
uint8_t LanguageCount() { return std::min<uint8_t>(TEXT_GetLanguageCount(), UI_LANGUAGES_MAX); }

// A language's code page; its code has the first letter in the low byte.
int8_t CodePageOf(uint8_t index)
{
    const uint16_t code = TEXT_GetLanguageCode(index);
    return TEXT_GetCodePage(static_cast<uint16_t>(code << 8 | code >> 8));
}

void UseCurrentCodePage() { GDD_SetCodePage(TEXT_GetCurrentCodePage()); }

void SelectChosenLanguage()
{
    UI_SortLanguages();
    TEXT_SetLanguage(UI_sorted_languages[language.cursor]);
    UseCurrentCodePage();
}

// Each name in its own script.
void DrawLanguageList()
{
    const uint8_t top = LanguageTop();
    const uint8_t count = LanguageCount();
    GDD_FillRectangle(1, top, 234, static_cast<uint8_t>(GDD_HEIGHT - 1 - top), 0);
    UI_DrawScrollBar(235, static_cast<uint8_t>(top - 1), 5, static_cast<uint8_t>(GDD_HEIGHT - top), count, 5,
                     language.cursor);
    UI_SortLanguages();
    for (uint8_t r = 0; r < LanguagePage() && language.first + r < count; ++r) {
        const uint8_t index = static_cast<uint8_t>(language.first + r);
        const uint8_t y = static_cast<uint8_t>(top + kRowHeight * r);
        const uint8_t colour = DrawRowBand(2, y, 232, index == language.cursor);
        GDD_SetCodePage(CodePageOf(UI_sorted_languages[index]));
        GDD_DrawText(3, y, TEXT_GetLanguageName(UI_sorted_languages[index]), colour);
    }
    UseCurrentCodePage();
}

// One key while choosing; false when the screen leaves.
bool ChooseLanguage()
{
    switch (UI_ReadEditKey()) {
    case UI_EditKey::kUp:
        StepUp(language);
        break;
    case UI_EditKey::kDown:
        StepDown(language, LanguageCount(), LanguagePage());
        break;
    case UI_EditKey::kSelect:
        // "Saving..." in the new language; the language counts as unset until it closes.
        SelectChosenLanguage();
        UI_StartClosing(variable.DATE_SEC);
        variable.LANGUAGE = 0;
        variable.LANGUAGE_ISO639_1 = 0;
        return true;
    case UI_EditKey::kBack:
        if (variable.LANGUAGE == 0) {
            return true;
        }
        UseCurrentCodePage();
        return false;
    case UI_EditKey::kNone:
        return true;
    }
    DrawLanguageList();
    return true;
}

// ---- The blocking-time editor.

constexpr int kMinutesPerDay = 24 * 60;

struct BlockingTime {
    int start;  // minutes since midnight
    int stop;
    uint8_t field;  // 0 start hour, 1 start minute, 2 stop hour, 3 stop minute
};
BlockingTime blocking;

int WrapDay(int minutes) { return (minutes % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay; }

// Hours step round the day; minutes step by quarters round the hour.
void StepBlockingTime(bool up)
{
    int& minutes = blocking.field < 2 ? blocking.start : blocking.stop;
    const bool hour = blocking.field % 2 == 0;
    const int minute = minutes % 60;
    if (hour) {
        minutes = WrapDay(minutes + (up ? 60 : -60));
    } else if (up) {
        minutes += minute < 45 ? 15 : -45;
    } else {
        minutes += minute >= 15 ? -15 : 45;
    }
}

uint8_t SelectedOf(uint8_t field, uint8_t first_field)
{
    return field == first_field ? 1 : field == first_field + 1 ? 2 : 0;
}

void DrawBlockingTime()
{
    const BlockingTime& b = blocking;
    const auto draw = [&](uint8_t x, int minutes, uint8_t first_field) {
        GDD_FillRectangle(x, 85, 40, 16, 0);
        UI_DrawTimeGroup(x, 85, static_cast<uint8_t>(minutes / 60), static_cast<uint8_t>(minutes % 60), 0,
                         SelectedOf(b.field, first_field), false);
    };
    draw(40, b.start, 0);
    draw(160, b.stop, 2);
}

void DrawCentred(uint8_t cx, uint8_t y, uint16_t text_id)
{
    const char* text = TEXT_GetString(text_id);
    GDD_DrawText(static_cast<uint8_t>(cx - GDD_TextWidth(text) / 2), y, text, 1);
}

// One key while editing; false when the screen leaves.
bool EditBlockingTime()
{
    BlockingTime& b = blocking;
    const UI_EditKey key = UI_ReadEditKey();
    switch (key) {
    case UI_EditKey::kUp:
    case UI_EditKey::kDown:
        StepBlockingTime(key == UI_EditKey::kUp);
        break;
    case UI_EditKey::kSelect:
        if (b.field < 3) {
            ++b.field;
            break;
        }
        if (b.start == variable.BUZZER_BLOCK_START_TIME && b.stop == variable.BUZZER_BLOCK_STOP_TIME) {
            return false;
        }
        variable.POPUP_WINDOW_DELAY = UI_SAVING;
        UI_ShowMessage(TEXT_GetString(TXT_SAVING));
        return true;
    case UI_EditKey::kBack:
        if (b.field == 0) {
            return false;
        }
        --b.field;
        break;
    case UI_EditKey::kNone:
        return true;
    }
    DrawBlockingTime();
    return true;
}

void SaveBlockingTime()
{
    variable.BUZZER_BLOCK_START_TIME = static_cast<uint16_t>(blocking.start);
    variable.BUZZER_BLOCK_STOP_TIME = static_cast<uint16_t>(blocking.stop);
    VARIABLE_HandleChange(ID_BUZZER_BLOCK_START_TIME);
    VARIABLE_HandleChange(ID_BUZZER_BLOCK_STOP_TIME);
    UI_SetClosingSecond(variable.DATE_SEC);
}

}  // namespace

void UI_GetConfigurationList(UI_ConfigurationEntry list[UI_CONFIGURATION_ENTRIES], bool show_all)
{
    std::copy(std::begin(kConfigurations), std::end(kConfigurations), list);
    const bool kdm = variable.KDM4471_1_CONNECTED != 0;
    if (variable.IOB37702_1_LW_CONNECTED || variable.IOB37702_1_LW_RE_CONNECTED) {
        list[kLwElectric].availability = kdm ? kListed : kWarned;
        list[kLwMixed].availability = kListed;
    }
    const bool heat = variable.IOB37702_1_AW_HEAT_CONNECTED || variable.IOB37702_1_AW_RE_HEAT_CONNECTED;
    const bool both = (variable.IOB37702_1_AW_HEAT_CONNECTED && variable.IOB37702_1_AW_COMP_CONNECTED) ||
                      (variable.IOB37702_1_AW_RE_HEAT_CONNECTED && variable.IOB37702_1_AW_RE_COMP_CONNECTED);
    const bool any = heat || variable.IOB37702_1_AW_COMP_CONNECTED || variable.IOB37702_1_AW_RE_COMP_CONNECTED;
    if (both && kdm) {
        list[kAwElectric].availability = kListed;
    } else if (any || kdm) {
        list[kAwElectric].availability = kWarned;
    }
    if (both) {
        list[kAwMixed].availability = kListed;
    } else if (any) {
        list[kAwMixed].availability = kWarned;
    }
    if (show_all) {
        list[kShowAllEntry].availability = kNeverListed;
    }
    UI_SortConfigurationList(list);
}

void UI_SortConfigurationList(UI_ConfigurationEntry list[UI_CONFIGURATION_ENTRIES])
{
    std::stable_sort(list, list + UI_CONFIGURATION_ENTRIES,
                     [](const UI_ConfigurationEntry& a, const UI_ConfigurationEntry& b) {
                         return a.availability < b.availability;
                     });
}

uint8_t UI_sorted_languages[UI_LANGUAGES_MAX];

void UI_SortLanguages()
{
    const uint8_t count = LanguageCount();
    for (uint8_t i = 0; i < count; ++i) {
        UI_sorted_languages[i] = i;
    }
    // The names share one static buffer: compare copies.
    char names[UI_LANGUAGES_MAX][TEXT_BUFFER_SIZE];
    for (uint8_t i = 0; i < count; ++i) {
        std::strncpy(names[i], TEXT_GetLanguageName(i), TEXT_BUFFER_SIZE - 1);
        names[i][TEXT_BUFFER_SIZE - 1] = 0;
    }
    std::stable_sort(UI_sorted_languages, UI_sorted_languages + count, [&](uint8_t a, uint8_t b) {
        return std::strcmp(names[a], names[b]) < 0;
    });
}

void UI_DrawNumberGroup(uint8_t x, uint8_t y, uint8_t a, uint8_t b, uint8_t c, char separator, uint8_t selected,
                        bool third)
{
    const uint8_t numbers[] = {a, b, c};
    const char separator_text[] = {separator, 0};
    const int count = third ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "%02u", numbers[i]);
        const uint16_t width = GDD_TextWidth(text);
        const bool inverted = selected == i + 1;
        GDD_FillRectangle(x, y, static_cast<uint8_t>(width + 2), 16, inverted ? 1 : 0);
        GDD_DrawText(static_cast<uint8_t>(x + 1), y, text, inverted ? 0 : 1);
        x = static_cast<uint8_t>(x + width + 3);
        if (i + 1 < count) {
            GDD_DrawText(x, y, separator_text, 1);
            x = static_cast<uint8_t>(x + GDD_TextWidth(separator_text) + 1);
        }
    }
}

void UI_DrawTimeGroup(uint8_t x, uint8_t y, uint8_t a, uint8_t b, uint8_t c, uint8_t selected, bool third)
{
    UI_DrawNumberGroup(x, y, a, b, c, ':', selected, third);
}

bool UI_ConfigurationScreen(bool entered)
{
    return WithoutAlertDetection([entered] { return ConfigurationPass(entered); });
}

bool UI_ConfigurationHalvornScreen(bool entered)
{
    return WithoutAlertDetection([entered] { return HeatSourcePass(entered); });
}

bool UI_LanguageScreen(bool entered)
{
    if (entered) {
        variable.POPUP_WINDOW_DELAY = UI_EDITING;
        language = {0, 0};
        UI_DrawTitle(" ");
        DrawLanguageList();
    }
    if (UI_IsEditing()) {
        return ChooseLanguage();
    }
    if (!UI_HasClosed(true)) {
        return true;
    }
    SelectChosenLanguage();
    VARIABLE_HandleChange(ID_LANGUAGE);
    VARIABLE_HandleChange(ID_LANGUAGE_ISO639_1);
    return false;
}

bool UI_BlockingTimeScreen(bool entered)
{
    if (entered) {
        // A stored time outside the day counts from midnight again.
        blocking = {WrapDay(variable.BUZZER_BLOCK_START_TIME), WrapDay(variable.BUZZER_BLOCK_STOP_TIME), 0};
        UI_DrawPanelTitled(TXT_BLOCKING_TIME);
        DrawCentred(60, 68, TXT_START_TIME);
        DrawCentred(180, 68, TXT_STOP_TIME);
        variable.POPUP_WINDOW_DELAY = UI_EDITING;
        DrawBlockingTime();
    }
    if (UI_IsEditing()) {
        return EditBlockingTime();
    }
    if (variable.POPUP_WINDOW_DELAY == UI_SAVING) {
        SaveBlockingTime();
        return true;
    }
    return !UI_HasClosed(false);
}
