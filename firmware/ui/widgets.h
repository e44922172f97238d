// Small drawing routines the screens share: the title frame, text fitting and wrapping,
// the message box, the scroll bar and the value bar.
#pragma once

#include <cstdint>

// Size of a buffer that holds any wrapped text: 255 characters, a line feed between each two
// of them and the terminator.
constexpr unsigned UI_WRAP_BUFFER_SIZE = 512;

// Clears the screen and draws the screen frame with the centred title (none when absent).
// Brand 4 keeps the top 34 rows for two title lines; other brands show one line.
void UI_DrawTitle(const char* text);

// Number of characters from `start` that fit into `width` pixels, breaking only before whole
// words (a word runs up to and including its following blank). With `shorten` and a start
// above 0, 6 pixels are kept free, and 6 more when the text is cut. A first word wider than
// the width is returned whole, so that a line never stays empty.
uint8_t UI_FitText(const char* text, uint8_t start, uint16_t width, bool shorten);
// Word-wraps the text (at most 255 characters) into `out`, lines joined by a line feed;
// `out` holds UI_WRAP_BUFFER_SIZE bytes. Returns the number of lines, 1 for an empty text.
uint8_t UI_WrapText(const char* text, char* out, uint8_t width);

// A framed box 34 rows high centred on (cx, cy), at most 180 pixels wide, with the text
// centred in it, wrapped onto two lines when wider than the box.
void UI_MessageBox(uint8_t cx, uint8_t cy, const char* text);
void UI_ShowMessage(const char* text);

// A dotted track with a solid thumb showing which `visible` of `total` rows from `first` show.
void UI_DrawScrollBar(uint8_t x, uint8_t y, uint8_t width, uint8_t height, uint16_t total,
                      uint16_t visible, uint16_t first);
// A horizontal gauge of value between minimum and maximum over a checkered track; a range
// across zero grows from a zero line, an all-negative one from the right edge.
void UI_DrawValueBar(uint8_t x, uint8_t y, uint8_t width, uint8_t height, int32_t value,
                     int32_t minimum, int32_t maximum);
