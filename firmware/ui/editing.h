// What the editing screens share: their step in POPUP_WINDOW_DELAY, the keys as editing steps,
// the panel below the menu's title, and "Saving..." until a clock second.
#pragma once

#include <cstdint>

// POPUP_WINDOW_DELAY while the screen edits; below it, the second at which "Saving..." closes.
constexpr uint8_t UI_EDITING = 60;
// POPUP_WINDOW_DELAY while "Saving..." shows before the screen writes its values.
constexpr uint8_t UI_SAVING = 61;

enum class UI_EditKey : uint8_t { kNone, kUp, kDown, kSelect, kBack };

// Up is the knob turned left or Plus, down the knob turned right or Minus, select the knob or
// Menu released, back Escape released. With `menu_to_step`, brand 4 steps only while its Menu
// key is held.
UI_EditKey UI_ReadEditKey(bool menu_to_step = false);
UI_EditKey UI_EditKeyOf(uint32_t event, bool menu_to_step = false);

bool UI_IsEditing();
// The closing second: the default delay after the given clock second.
void UI_SetClosingSecond(uint8_t second);
// Shows the message ("Saving..." when none) until the default delay after the given clock second.
void UI_StartClosing(uint8_t second, const char* message = nullptr);
// Whether the closing second has come, or the knob was released when `knob_closes`.
bool UI_HasClosed(bool knob_closes);

// Clears the area inside the menu's frame below its title (brand 4 keeps two title lines) and
// returns its first row.
uint8_t UI_DrawPanel();
// The panel with a title of up to two lines at its top.
void UI_DrawPanelTitled(uint16_t text_id);
