// The menu screen: the current menu as a scrolling list of rows with their values, whose
// values are re-read and wiped in anew every few seconds. Brand 4 shows five one-line rows, or
// one setting at a time double size; the others three rows of two caption lines, a value too
// wide to stand beside its caption on the second.
#pragma once

#include <cstdint>

constexpr uint8_t UI_MENU_MAX_ROWS = 5;
constexpr uint8_t UI_MENU_VALUE_SIZE = 41;        // a row's value text with its zero: a plant's name whole
constexpr uint16_t UI_MENU_COUNTDOWN_BASE = 150;  // tick-table calls of a refresh period, less 49

// What a row on the page shows, to find what changed since it was drawn.
struct UI_MenuRow {
    uint16_t node;
    bool caption_redraw;
    uint8_t caption_width;
    bool value_changed;
    uint8_t value_width;
    bool value_below;  // too wide to stand beside its caption's words: on the caption's second line
    char value[UI_MENU_VALUE_SIZE];
};

struct UI_MenuScreenState {
    uint8_t rows_per_page;
    int16_t first_row;         // the visible item on the top row
    bool list_mode;            // brand 4: rows, or the single-item view
    uint8_t rows_on_page;      // rows at the last full redraw
    uint8_t caption_lines;     // of the selected row
    uint8_t scroll_offset;     // the first caption line the selected row shows
    uint16_t countdown;        // counted down by the tick table
    uint16_t countdown_base;
    uint8_t refresh_state;     // 0..13, see UI_MenuRefreshStep
    uint16_t ticks;            // tick-table calls while no action chain runs
    uint16_t last_ticks;       // the ticks at the end of the last refresh step
    int16_t accumulated_ticks;
    UI_MenuRow rows[UI_MENU_MAX_ROWS];
};

extern UI_MenuScreenState UI_menu;

bool UI_MenuScreen(bool entered);
// Display start-up and shut-down.
void UI_MenuInit();
void UI_MenuExit();
// Back to the first page; the display driver calls it when the main screen hands over.
void UI_MenuReset();

// The tick-table handler: counts the refresh period down while no action chain runs.
void UI_MenuTick();
void UI_MenuReloadCountdown();
// Rows on a page of the current menu (brand 4 also chooses between rows and one setting).
uint8_t UI_MenuRowsPerPage();

void UI_DrawMenu();
void UI_DrawMenuHalvorn();
void UI_DrawMenuItem(uint16_t node, uint8_t row, bool selected, uint8_t y);
void UI_DrawMenuRowHalvorn(uint16_t node, bool selected, uint8_t y);
void UI_DrawMenuSingleItem(uint16_t node);
// One step of the refresh cycle; false: step again in the same pass.
bool UI_MenuRefreshStep();
bool UI_MenuRefreshStepHalvorn();

// The caption (part 0: before the first single backslash) or the value (part 1: after the first
// backslash-r up to the next single backslash) of a menu text; a doubled backslash stands for
// one. At most size - 1 characters, always terminated.
void UI_ExtractTextPart(const char* text, uint8_t part, char* out, uint16_t size);
