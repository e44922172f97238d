// Drawing into the display frame buffer, and the font's code-page banks.
#include "ui/gdd.h"

#include "hal/hal.h"
#include "ui/widgets.h"

#include <cstring>
#include <initializer_list>

// Draws shapes, bitmaps and text into one shared frame buffer and hands that buffer to the display
// on request. Shapes and glyph rows are turned into byte masks, which are then set, cleared or
// toggled in the buffer. Text takes each byte through the current glyph bank to a font record,
// whose width drives the layout and whose rows are painted. Drawing raises GDD_changed, and
// GDD_Refresh sends the frame only while that flag is up. The code page must therefore be selected
// before a text is measured or drawn, and GDD_Refresh called after the drawing.
uint8_t GDD_buffer[GDD_BUFFER_SIZE];
uint8_t GDD_changed;

namespace {

// Index into kUpperGlyphs, 0..5. Both widths and glyph rows depend on it, so changing it between
// measuring a text and drawing it breaks the alignment.
uint8_t current_bank;

constexpr int kBankCount = 6;
// Bank of each ISO 8859 part number 0..9.
constexpr uint8_t kBankOfPart[10] = {0, 0, 1, 0, 2, 3, 0, 4, 0, 5};
// First glyph of the bytes 161..255 per bank; bank 3 (Cyrillic) has its own whole upper half.
constexpr uint16_t kUpperGlyphs[kBankCount] = {97, 192, 287, 0, 605, 97};
// Bytes 128..255 take glyphs 382..509, directly after bank 2, which ends at 287 + 94 = 381.
constexpr uint16_t kCyrillicGlyphs = 254;  // glyph of byte c is c + 254
constexpr uint16_t kSharedGlyph = 96;      // bytes 128..160 outside the Cyrillic bank
// This is also the largest count the 8-bit length parameters of the text functions can carry.
constexpr int kMaxCharacters = 255;        // a character index in a text is 8-bit

// Colours map only to kSet and kClear; kToggle is reached through GDD_InvertRectangle alone.
enum class Paint { kSet, kClear, kToggle };

Paint PaintOf(uint8_t colour) { return colour == 1 ? Paint::kSet : Paint::kClear; }

void Apply(uint8_t& byte, uint8_t mask, Paint paint) {
    switch (paint) {
        case Paint::kSet: byte |= mask; break;
        case Paint::kClear: byte &= static_cast<uint8_t>(~mask); break;
        case Paint::kToggle: byte ^= mask; break;
    }
}

bool OnScreen(int x, int y) { return x >= 0 && x < GDD_WIDTH && y >= 0 && y < GDD_HEIGHT; }

// Takes int coordinates so that circle points left of or above the screen arrive as negative
// numbers and are dropped, not wrapped to the far side.
void Plot(int x, int y, Paint paint) {
    if (!OnScreen(x, y)) return;
    // Pixel (10, 2) lies in byte 2 * 30 + 1 = 61 under mask 0x80 >> 2 = 0x20.
    Apply(GDD_buffer[y * GDD_BYTES_PER_ROW + x / 8], static_cast<uint8_t>(0x80 >> (x % 8)), paint);
    GDD_changed = 1;
}

// Paints columns left..right - 1 of rows top..bottom - 1, all inside the screen, a byte at a time.
void PaintArea(int left, int top, int right, int bottom, Paint paint) {
    if (left >= right) return;
    const int first = left / 8;
    const int last = (right - 1) / 8;
    for (int y = top; y < bottom; ++y) {
        uint8_t* row = GDD_buffer + y * GDD_BYTES_PER_ROW;
        for (int byte = first; byte <= last; ++byte) {
            uint8_t mask = 0xFF;
            // The two edge masks combine when the area starts and ends in the same byte: columns
            // 10..12 give 0x3F & 0xF8 = 0x38, leaving the neighbouring pixels alone.
            if (byte == first) mask &= static_cast<uint8_t>(0xFF >> (left % 8));
            if (byte == last) mask &= static_cast<uint8_t>(0xFF << (7 - (right - 1) % 8));
            Apply(row[byte], mask, paint);
        }
    }
}

// The area clipped to the screen; false when nothing of it is on the screen.
bool ClipArea(int x, int y, int width, int height, int& right, int& bottom) {
    // Only the right and bottom limits need cutting, since callers pass unsigned positions. Both
    // outputs are written even when the result is false, and a zero width or height is not
    // rejected here.
    right = x + width < GDD_WIDTH ? x + width : GDD_WIDTH;
    bottom = y + height < GDD_HEIGHT ? y + height : GDD_HEIGHT;
    return x < GDD_WIDTH && y < GDD_HEIGHT;
}

uint16_t GlyphIndex(uint8_t character) {
    // Control characters share the blank's glyph 0; from there byte 65 becomes glyph 33 and byte
    // 127 glyph 95.
    if (character <= 32) return 0;
    if (character <= 127) return character - 32;
    // Must come before the test for 160, because this bank has glyphs of its own for bytes
    // 128..160 too.
    if (current_bank == 3) return character + kCyrillicGlyphs;
    if (character <= 160) return kSharedGlyph;
    // In bank 1, byte 161 gives glyph 192 and byte 255 gives 286, one before bank 2 begins.
    return kUpperGlyphs[current_bank] + (character - 161);
}

const uint8_t* GlyphRows(uint8_t character) { return GDD_font + GDD_GlyphOffset(character); }

// Paints a run of up to 24 pixels (top bit of `bits` leftmost) from column x on row y,
// cut at the screen's right edge.
void PaintRun(int x, int y, uint32_t bits, Paint paint) {
    uint8_t* row = GDD_buffer + y * GDD_BYTES_PER_ROW;
    // Callers pass 8 or 16 pixels. Moved right by at most 7, they take up to 23 bits, which fit
    // the three bytes painted below.
    const uint32_t placed = bits >> (x % 8);
    // The second condition stops at the end of the row; without it the run would continue at the
    // left edge of the next one.
    for (int k = 0; k < 3 && x / 8 + k < GDD_BYTES_PER_ROW; ++k) {
        const uint8_t mask = static_cast<uint8_t>(placed >> (24 - 8 * k));
        if (mask != 0) Apply(row[x / 8 + k], mask, paint);
    }
}

// A glyph row byte with every pixel doubled: bit k gives pixels 2k and 2k + 1 from the left.
uint16_t Doubled(uint8_t bits) {
    uint16_t doubled = 0;
    for (int k = 0; k < 8; ++k) {
        // For example 0xA0, pixels 0 and 2, becomes 0xC000 | 0x0C00 = 0xCC00.
        if (bits & (0x80 >> k)) doubled |= static_cast<uint16_t>(0xC000 >> (2 * k));
    }
    return doubled;
}

// Draws characters one after another from x, each advanced by `advance`; returns the count.
template <typename DrawOne, typename Advance>
uint8_t DrawRun(int x, const char* text, uint8_t n, DrawOne draw_one, Advance advance) {
    if (text == nullptr) return 0;
    uint8_t count = 0;
    for (; count < n && text[count] != '\0'; ++count) {
        const auto character = static_cast<uint8_t>(text[count]);
        // Characters beyond the right edge are not drawn but still counted, so the result tells
        // how much text was taken, not how much is visible. As x is an int, it cannot wrap and
        // bring later characters back on the left.
        if (x < GDD_WIDTH) draw_one(static_cast<uint8_t>(x), character);
        x += advance(GDD_CharWidth(character));
    }
    return count;
}

}  // namespace

void GDD_Init() {
    // The pixels are left as they are, so a GDD_Refresh straight after this sends nothing until
    // something has been drawn.
    GDD_changed = 0;
    current_bank = 0;
}

void GDD_ClearScreen(uint8_t colour) {
    std::memset(GDD_buffer, colour == 1 ? 0xFF : 0x00, sizeof GDD_buffer);
    GDD_changed = 1;
}

void GDD_SetPixel(uint8_t x, uint8_t y, uint8_t colour) { Plot(x, y, PaintOf(colour)); }

void GDD_DrawLine(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, uint8_t colour) {
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const int sx = (dx > 0) - (dx < 0);
    const int sy = (dy > 0) - (dy < 0);
    // The axis with the longer distance moves one pixel per pass, so the line has no gaps;
    // multiplying by the sign gives the absolute distance.
    const bool along_x = dx * sx >= dy * sy;
    const int major = along_x ? dx * sx : dy * sy;
    const int minor = along_x ? dy * sy : dx * sx;
    int x = x0;
    int y = y0;
    GDD_SetPixel(x0, y0, colour);
    // Starting at half spreads the minor steps evenly. From (0, 0) to (4, 2) the error starts at 2
    // and the pixels after the first are (1, 1), (2, 1), (3, 2), (4, 2). Equal end points leave
    // major at 0 and only the first pixel.
    int error = major / 2;
    for (int step = 0; step < major; ++step) {
        error += minor;
        const bool minor_moves = error >= major;
        if (minor_moves) error -= major;
        x += along_x ? sx : (minor_moves ? sx : 0);
        y += along_x ? (minor_moves ? sy : 0) : sy;
        Plot(x, y, PaintOf(colour));
    }
}

void GDD_DrawRectangle(uint8_t x, uint8_t y, uint8_t width, uint8_t height, uint8_t colour) {
    // These checks make ClipArea's result certain to be true below, which is why it is not tested.
    if (x >= GDD_WIDTH || y >= GDD_HEIGHT || width == 0 || height == 0) return;
    const Paint paint = PaintOf(colour);
    int right, bottom;
    ClipArea(x, y, width, height, right, bottom);
    const int right_column = x + width - 1;
    PaintArea(x, y, right, y + 1, paint);
    // An edge lying off the screen is left out, not moved to the border, so a cut rectangle stays
    // open on that side.
    if (y + height <= GDD_HEIGHT) PaintArea(x, y + height - 1, right, y + height, paint);
    // The sides run between the top and bottom rows. With height 1 this end is y, and no side rows
    // are painted.
    const int sides_end = y + height - 1 < GDD_HEIGHT ? y + height - 1 : GDD_HEIGHT;
    PaintArea(x, y + 1, x + 1, sides_end, paint);
    if (right_column < GDD_WIDTH) PaintArea(right_column, y + 1, right_column + 1, sides_end, paint);
    GDD_changed = 1;
}

void GDD_FillRectangle(uint8_t x, uint8_t y, uint8_t width, uint8_t height, uint8_t colour) {
    int right, bottom;
    if (width == 0 || !ClipArea(x, y, width, height, right, bottom)) return;
    PaintArea(x, y, right, bottom, PaintOf(colour));
    GDD_changed = 1;
}

void GDD_InvertRectangle(uint8_t x, uint8_t y, uint8_t width, uint8_t height) {
    int right, bottom;
    if (width == 0 || height == 0 || !ClipArea(x, y, width, height, right, bottom)) return;
    // Toggling twice restores the pixels, so the same call both marks and unmarks an area.
    PaintArea(x, y, right, bottom, Paint::kToggle);
    GDD_changed = 1;
}

void GDD_DrawCircle(uint8_t cx, uint8_t cy, uint8_t radius, uint8_t colour) {
    const Paint paint = PaintOf(colour);
    int a = 0;
    int b = radius;
    int decision = 3 - 2 * radius;
    int diagonal = 10 - 4 * radius;
    int straight = 6;
    while (a <= b) {
        for (const int sign_a : {-1, 1}) {
            for (const int sign_b : {-1, 1}) {
                // One computed point is mirrored into all eight octants. Some coincide when a is 0
                // or equals b, which does no harm because setting or clearing twice changes
                // nothing.
                Plot(cx + sign_a * a, cy + sign_b * b, paint);
                Plot(cx + sign_b * b, cy + sign_a * a, paint);
            }
        }
        if (decision >= 0) {
            decision += diagonal;
            diagonal += 8;
            --b;
        } else {
            decision += straight;
            diagonal += 4;
            straight += 4;
        }
        ++a;
    }
}

// A byte of the bitmap's row at a time: the main screens redraw their large glyphs every second.
void GDD_DrawBitmapData(uint8_t x, uint8_t y, uint8_t width, uint8_t height, const uint8_t* rows,
                        uint8_t invert) {
    // The size check also protects memory: the loop below writes without clipping.
    if (rows == nullptr || width == 0 || height == 0 || x + width - 1 >= GDD_WIDTH ||
        y + height - 1 >= GDD_HEIGHT) {
        return;
    }
    const int stride = (width + 7) / 8;
    const unsigned flip = invert != 0 ? 0xFFu : 0x00u;
    const int shift = x % 8;
    for (int r = 0; r < height; ++r) {
        uint8_t* target = GDD_buffer + (y + r) * GDD_BYTES_PER_ROW + x / 8;
        for (int c = 0; c < width; c += 8) {
            // The source byte's pixels that belong to the bitmap, over the two buffer bytes they land in.
            const int pixels = width - c < 8 ? width - c : 8;
            // Keeps the padding bits of a row's last byte out of the picture, inverted or not: 3
            // remaining pixels give 0xE0.
            const unsigned mask = (0xFF00u >> pixels) & 0xFFu;
            const unsigned bits = (rows[r * stride + c / 8] ^ flip) & mask;
            // Split over two buffer bytes: a full source byte at shift 5 gives 0x07F8, three
            // pixels in the first byte and five in the second.
            const unsigned spread_mask = (mask << 8) >> shift;
            const unsigned spread_bits = (bits << 8) >> shift;
            uint8_t* first = target + c / 8;
            // Cleared bits are written as well as set ones, so a bitmap replaces its background,
            // unlike text.
            first[0] = static_cast<uint8_t>((first[0] & ~(spread_mask >> 8)) | (spread_bits >> 8));
            // Skipped when nothing spills over, which keeps a bitmap ending at the right edge from
            // touching the byte after the row, or after the buffer on the last row.
            if ((spread_mask & 0xFFu) != 0) {
                first[1] = static_cast<uint8_t>((first[1] & ~spread_mask) | (spread_bits & 0xFFu));
            }
        }
    }
    GDD_changed = 1;
}

void GDD_DrawBitmap(uint8_t x, uint8_t y, const GDD_bitmap* bitmap, uint8_t invert) {
    if (bitmap == nullptr) return;
    GDD_DrawBitmapData(x, y, bitmap[0], bitmap[1], bitmap + 2, invert);
}

uint8_t GDD_BitmapWidth(const GDD_bitmap* bitmap) { return bitmap == nullptr ? 0 : bitmap[0]; }

uint8_t GDD_BitmapHeight(const GDD_bitmap* bitmap) { return bitmap == nullptr ? 0 : bitmap[1]; }

void GDD_SetCodePage(int part) { current_bank = part >= 0 && part <= 9 ? kBankOfPart[part] : 0; }

uint16_t GDD_GlyphOffset(uint8_t character) {
    // The added 1 steps over the record's width byte to its first row. The highest glyph, 699,
    // gives 11884, well within 16 bits.
    return static_cast<uint16_t>(GlyphIndex(character) * GDD_GLYPH_BYTES + 1);
}

uint8_t GDD_CharWidth(uint8_t character) { return GDD_font[GlyphIndex(character) * GDD_GLYPH_BYTES]; }

uint16_t GDD_TextWidthN(const char* text, uint8_t n) {
    if (text == nullptr) return 0;
    uint16_t width = 0;
    int count = 0;
    for (; count < n && text[count] != '\0'; ++count) {
        width = static_cast<uint16_t>(width + GDD_CharWidth(static_cast<uint8_t>(text[count])) + 1);
    }
    // Takes off the gap after the last character: widths 5 and 6 give 6 + 7 - 1 = 12.
    return count > 0 ? static_cast<uint16_t>(width - 1) : 0;
}

uint16_t GDD_TextWidth(const char* text) { return GDD_TextWidthN(text, kMaxCharacters); }

void GDD_DrawChar(uint8_t x, uint8_t y, uint8_t character, uint8_t colour) {
    if (x >= GDD_WIDTH || y >= GDD_HEIGHT) return;
    const uint8_t* rows = GlyphRows(character);
    for (int r = 0; r < GDD_GLYPH_ROWS && y + r < GDD_HEIGHT; ++r) {
        // The shift puts the row's leftmost pixel in the top bit, where PaintRun expects it; the
        // large variant has 16 pixels and shifts by 16.
        PaintRun(x, y + r, static_cast<uint32_t>(rows[r]) << 24, PaintOf(colour));
    }
    GDD_changed = 1;
}

uint8_t GDD_DrawTextN(uint8_t x, uint8_t y, const char* text, uint8_t n, uint8_t colour) {
    return DrawRun(
        x, text, n, [&](uint8_t at, uint8_t character) { GDD_DrawChar(at, y, character, colour); },
        [](int width) { return width + 1; });
}

uint8_t GDD_DrawText(uint8_t x, uint8_t y, const char* text, uint8_t colour) {
    return GDD_DrawTextN(x, y, text, kMaxCharacters, colour);
}

void GDD_DrawCharLarge(uint8_t x, uint8_t y, uint8_t character, uint8_t colour) {
    if (x >= GDD_WIDTH || y >= GDD_HEIGHT) return;
    // Cut at the screen's right edge, like every run; ink never lies past the glyph's width.
    const uint8_t* rows = GlyphRows(character);
    for (int r = 0; r < 2 * GDD_GLYPH_ROWS && y + r < GDD_HEIGHT; ++r) {
        // Halving r paints each font row on two screen rows, while Doubled widens it.
        PaintRun(x, y + r, static_cast<uint32_t>(Doubled(rows[r / 2])) << 16, PaintOf(colour));
    }
    GDD_changed = 1;
}

uint8_t GDD_DrawTextLargeN(uint8_t x, uint8_t y, const char* text, uint8_t n, uint8_t colour) {
    return DrawRun(
        x, text, n, [&](uint8_t at, uint8_t character) { GDD_DrawCharLarge(at, y, character, colour); },
        [](int width) { return 2 * width + 2; });
}

uint8_t GDD_DrawTextLarge(uint8_t x, uint8_t y, const char* text, uint8_t colour) {
    return GDD_DrawTextLargeN(x, y, text, kMaxCharacters, colour);
}

void GDD_DrawTextMonospaced(uint8_t cell_width, uint8_t x, uint8_t y, const char* text, uint8_t colour) {
    if (text == nullptr) return;
    int cell = x;
    for (int k = 0; k < kMaxCharacters && text[k] != '\0'; ++k, cell += cell_width + 1) {
        const auto character = static_cast<uint8_t>(text[k]);
        // Centres by the glyph's own width: in a cell of 9, a 6-wide glyph starts at 5 - 3 = 2. A
        // glyph wider than its cell can start left of it, even below 0, and is then skipped while
        // the later cells keep their places.
        const int at = cell + (cell_width + 1) / 2 - GDD_CharWidth(character) / 2;
        if (OnScreen(at, y)) GDD_DrawChar(static_cast<uint8_t>(at), y, character, colour);
    }
}

void GDD_DrawTextWrapped(uint8_t x, uint8_t y, uint8_t width, const char* text, uint8_t max_lines,
                         uint8_t alignment, uint8_t colour) {
    if (text == nullptr || alignment > 2) return;
    char lines[UI_WRAP_BUFFER_SIZE];
    // The wrapped copy separates its lines with '\n', and the loop below cuts them apart by length
    // without changing the copy.
    UI_WrapText(text, lines, width);
    const char* line = lines;
    for (int row = 0; row < max_lines && y + GDD_GLYPH_ROWS * row < GDD_HEIGHT; ++row) {
        const char* end = std::strchr(line, '\n');
        const auto length = static_cast<uint8_t>(end != nullptr ? end - line : std::strlen(line));
        const int line_width = GDD_TextWidthN(line, length);
        // Indexed by alignment, hence the check for values above 2 at the top. A 100-pixel line in
        // width 234 starts at 0, 67 or 134.
        const int offsets[3] = {0, width / 2 - line_width / 2, width - line_width};
        // Positions wrap in 8 bits like every screen coordinate; a wrapped one is off the screen.
        GDD_DrawTextN(static_cast<uint8_t>(x + offsets[alignment]),
                      static_cast<uint8_t>(y + GDD_GLYPH_ROWS * row), line, length, colour);
        // The last line has no '\n' after it, so there is no next line to step to.
        if (end == nullptr) break;
        line = end + 1;
    }
}

void GDD_Refresh() {
    // Lets callers refresh as often as they like: an unchanged frame costs no transfer.
    if (GDD_changed == 0) return;
    HAL_LcdWriteFrame(GDD_buffer);
    GDD_changed = 0;
}
