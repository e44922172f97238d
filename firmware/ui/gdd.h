// Graphics of the controller display: a 240 x 128 one-bit frame buffer with pixels, lines,
// rectangles, circles, bitmaps and text in the proportional 16-row display font.
#pragma once

#include <cstdint>

constexpr int GDD_WIDTH = 240;
constexpr int GDD_HEIGHT = 128;
constexpr int GDD_BYTES_PER_ROW = GDD_WIDTH / 8;
constexpr int GDD_BUFFER_SIZE = GDD_BYTES_PER_ROW * GDD_HEIGHT;

// The font: per glyph its width (0..8) and 16 row bytes, leftmost pixel in the top bit.
constexpr int GDD_FONT_GLYPHS = 700;
constexpr int GDD_GLYPH_ROWS = 16;
constexpr int GDD_GLYPH_BYTES = 1 + GDD_GLYPH_ROWS;
extern const uint8_t GDD_font[GDD_FONT_GLYPHS * GDD_GLYPH_BYTES];

// Pixel (x, y) is bit 7 - x % 8 of byte y * 30 + x / 8; a set bit is a lit pixel.
extern uint8_t GDD_buffer[GDD_BUFFER_SIZE];
// Raised by every drawing that wrote into the buffer; cleared when the frame is handed over.
extern uint8_t GDD_changed;

// A bitmap record: width byte, height byte, then height rows of (width + 7) / 8 bytes,
// leftmost pixel in the top bit.
using GDD_bitmap = uint8_t;

void GDD_Init();
void GDD_ClearScreen(uint8_t colour);
// Colour 1 lights a pixel, any other colour clears it; pixels off the screen are skipped.
void GDD_SetPixel(uint8_t x, uint8_t y, uint8_t colour);
void GDD_DrawLine(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, uint8_t colour);
void GDD_DrawRectangle(uint8_t x, uint8_t y, uint8_t width, uint8_t height, uint8_t colour);
void GDD_FillRectangle(uint8_t x, uint8_t y, uint8_t width, uint8_t height, uint8_t colour);
void GDD_InvertRectangle(uint8_t x, uint8_t y, uint8_t width, uint8_t height);
void GDD_DrawCircle(uint8_t cx, uint8_t cy, uint8_t radius, uint8_t colour);
// Draws the bitmap whole, or nothing when it would not fit on the screen.
void GDD_DrawBitmapData(uint8_t x, uint8_t y, uint8_t width, uint8_t height, const uint8_t* rows,
                        uint8_t invert);
void GDD_DrawBitmap(uint8_t x, uint8_t y, const GDD_bitmap* bitmap, uint8_t invert);
uint8_t GDD_BitmapWidth(const GDD_bitmap* bitmap);
uint8_t GDD_BitmapHeight(const GDD_bitmap* bitmap);

// Selects the glyph bank of an ISO 8859 part number; a number outside 0..9 counts as 0.
void GDD_SetCodePage(int part);
uint16_t GDD_GlyphOffset(uint8_t character);
uint8_t GDD_CharWidth(uint8_t character);
// Sum of glyph width + 1 over the first n characters (at most 255), less 1; 0 for an empty
// or absent text.
uint16_t GDD_TextWidthN(const char* text, uint8_t n);
uint16_t GDD_TextWidth(const char* text);

// Text is transparent: colour 1 lights the glyph's pixels, another colour clears them, and
// the background stays. Nothing is drawn past the screen's right or bottom edge.
void GDD_DrawChar(uint8_t x, uint8_t y, uint8_t character, uint8_t colour);
// Each character advances by its width + 1; returns the number of characters taken.
uint8_t GDD_DrawTextN(uint8_t x, uint8_t y, const char* text, uint8_t n, uint8_t colour);
uint8_t GDD_DrawText(uint8_t x, uint8_t y, const char* text, uint8_t colour);
// Double width and height; each character advances by 2 x width + 2.
void GDD_DrawCharLarge(uint8_t x, uint8_t y, uint8_t character, uint8_t colour);
uint8_t GDD_DrawTextLargeN(uint8_t x, uint8_t y, const char* text, uint8_t n, uint8_t colour);
uint8_t GDD_DrawTextLarge(uint8_t x, uint8_t y, const char* text, uint8_t colour);
// Each character centred in a cell; cells start cell_width + 1 apart.
void GDD_DrawTextMonospaced(uint8_t cell_width, uint8_t x, uint8_t y, const char* text, uint8_t colour);
// Word-wrapped to the width, lines 16 rows apart; alignment 0 left, 1 centred, 2 right.
void GDD_DrawTextWrapped(uint8_t x, uint8_t y, uint8_t width, const char* text, uint8_t max_lines,
                         uint8_t alignment, uint8_t colour);

// Hands a changed buffer to the display.
void GDD_Refresh();
