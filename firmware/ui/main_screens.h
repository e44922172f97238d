// The main screens: the bottom of the screen stack and the way into the menus.
#pragma once

#include <cstdint>

#include "ui/gdd.h"

constexpr int SCREEN_WIDTH = GDD_WIDTH;

// The large glyphs of brand 4's main screen: the digits 0-9, the degree sign, 'C', the comma,
// and the dot that also stands for any other character.
constexpr uint8_t UI_LARGE_CHARACTER_COUNT = 14;
extern const GDD_bitmap* const UI_LargeCharacterBitmaps[UI_LARGE_CHARACTER_COUNT];
// The entry of UI_LargeCharacterBitmaps that draws the character.
uint8_t UI_LargeCharacterEntry(uint8_t character);

// What a main screen keeps between passes.
struct MainScreenRotation {
    uint8_t last_redraw;  // the clock second of the last redraw; 70 forces one
    uint8_t deadline;     // the second at which the rotation moves on
    uint8_t index;        // the circuit shown (1..8), or brand 4's top line (0..3)
};
extern MainScreenRotation UI_main_screen;
extern MainScreenRotation UI_main_screen_halvorn;

// Both return false once they have entered a menu, which the display driver then opens.
bool UI_MainScreen(bool entered);
// The main screen of brand 4.
bool UI_MainScreenHalvorn(bool entered);

// The pictures of the common main screen.
void UI_DrawMainHouse();
void UI_DrawRadiator(uint8_t x, uint8_t y);
void UI_DrawTap(uint8_t x, uint8_t y);
