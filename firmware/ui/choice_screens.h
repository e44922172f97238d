// Choice screens of the start-up and the menus: configuration, language and blocking time.
#pragma once

#include <cstdint>

// An entry of the configuration list and how it is offered: 0 listed (a check mark in the
// show-all view), 1 with a warning, 2 only in the show-all view (a cross), 3 never.
struct UI_ConfigurationEntry {
    uint16_t text;
    uint8_t code;
    uint8_t availability;
};
constexpr int UI_CONFIGURATION_ENTRIES = 8;
constexpr uint8_t UI_CONFIGURATION_SHOW_ALL = 255;

// The list as the base boards on the bus offer it, sorted by availability (stable).
void UI_GetConfigurationList(UI_ConfigurationEntry list[UI_CONFIGURATION_ENTRIES], bool show_all);
void UI_SortConfigurationList(UI_ConfigurationEntry list[UI_CONFIGURATION_ENTRIES]);

// The language indices ordered by their own names, in byte order.
constexpr int UI_LANGUAGES_MAX = 8;
extern uint8_t UI_sorted_languages[UI_LANGUAGES_MAX];
void UI_SortLanguages();

// Two or three numbers of at least two digits with a separator between; the one selected
// (1..3, 0 none) is drawn white on black.
void UI_DrawNumberGroup(uint8_t x, uint8_t y, uint8_t a, uint8_t b, uint8_t c, char separator, uint8_t selected,
                        bool third);
void UI_DrawTimeGroup(uint8_t x, uint8_t y, uint8_t a, uint8_t b, uint8_t c, uint8_t selected, bool third);

bool UI_ConfigurationScreen(bool entered);
// The configuration list of brand 4.
bool UI_ConfigurationHalvornScreen(bool entered);
bool UI_LanguageScreen(bool entered);
bool UI_BlockingTimeScreen(bool entered);
