// The title frame, text fitting and wrapping, the message box, the scroll bar and the value bar.
#include "ui/widgets.h"

#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "ui/gdd.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxCharacters = 255;  // a character index in a text is 8-bit
constexpr int kMaxBreaks = 25;       // word breaks tracked; the rest of the text is one word
constexpr int kEllipsisWidth = 6;
constexpr int kBoxPadding = 32;
constexpr int kBoxMaxWidth = 180;
constexpr int kBoxHeight = 34;

// The title frame and where a one-line title goes, per layout.
struct TitleLayout {
    // The frame runs from this row down to the last row of the screen; the title has the rows
    // above it.
    uint8_t frame_top;
    // Row of a title that fits on one line, and also of the second line when the title is split.
    uint8_t single_line_y;
    bool second_line;
};
constexpr TitleLayout kOneLineTitle = {19, 1, false};
constexpr TitleLayout kTwoLineTitle = {34, 17, true};

// The count stops at 255, so every index and length derived from it fits the 8-bit parameters and
// results used below; null counts as an empty text.
int TextLength(const char* text) {
    return text == nullptr ? 0 : static_cast<int>(strnlen(text, kMaxCharacters));
}

// Every second pixel of columns left..right - 1, shifted by one on odd rows: a checkerboard.
void Dots(int left, int right, int top, int bottom) {
    right = std::min(right, GDD_WIDTH);
    bottom = std::min(bottom, GDD_HEIGHT);
    for (int row = top; row < bottom; ++row) {
        // The shift follows the screen row, not the distance from top, so pieces drawn separately,
        // such as the track above and below a scroll bar's thumb, continue the same pattern.
        for (int column = left + row % 2; column < right; column += 2) {
            GDD_SetPixel(static_cast<uint8_t>(column), static_cast<uint8_t>(row), 1);
        }
    }
}

// Draws n characters of text centred on their own width.
void DrawCentred(const char* text, uint8_t n, uint8_t y) {
    GDD_DrawTextN(static_cast<uint8_t>((GDD_WIDTH - GDD_TextWidthN(text, n)) / 2), y, text, n, 1);
}

}  // namespace

void UI_DrawTitle(const char* text) {
    const TitleLayout& layout = BRAND_Is(BRAND_HALVORN) ? kTwoLineTitle : kOneLineTitle;
    GDD_ClearScreen(0);
    GDD_DrawRectangle(0, layout.frame_top, GDD_WIDTH, static_cast<uint8_t>(GDD_HEIGHT - layout.frame_top), 1);
    if (text == nullptr) return;
    if (GDD_TextWidth(text) <= GDD_WIDTH) {
        DrawCentred(text, kMaxCharacters, layout.single_line_y);
        return;
    }
    // The text is too wide here, so this is the number of characters up to the last word that
    // fits. A single overlong word comes back whole, which leaves nothing for a second line.
    const uint8_t first = UI_FitText(text, 0, GDD_WIDTH, false);
    DrawCentred(text, first, 0);
    if (!layout.second_line) return;
    // The second line is measured from the blank the first was cut at and drawn from the word
    // after it, as many characters: a cut second line ends on (and is centred with) its blank.
    int rest = first;
    while (rest < kMaxCharacters && text[rest] == ' ') ++rest;
    const uint8_t second = UI_FitText(text, first, GDD_WIDTH, true);
    DrawCentred(text + rest, second, layout.single_line_y);
}

uint8_t UI_FitText(const char* text, uint8_t start, uint16_t width, bool shorten) {
    const int end = TextLength(text);
    if (start >= end) return 0;
    int usable = width;
    if (shorten && start > 0) usable -= kEllipsisWidth;

    // word_start[k] is the index where word k begins and word_width[k] its pixels including the
    // blank after it. The spare element holds the word that begins after the last tracked break.
    int word_start[kMaxBreaks + 1] = {start};
    int word_width[kMaxBreaks + 1] = {};
    int words = 1;
    int total = 0;
    for (int i = start; i < end; ++i) {
        // A word begins after each blank, so of two blanks in a row the second is a word of its
        // own. Once the breaks are used up, the remaining characters all add to the last word.
        if (i > start && text[i - 1] == ' ' && words <= kMaxBreaks) {
            word_start[words++] = i;
        }
        // One pixel separates neighbouring characters; the last character of the text has none
        // after it.
        const int advance = GDD_CharWidth(static_cast<uint8_t>(text[i])) + (i + 1 < end ? 1 : 0);
        word_width[words - 1] += advance;
        total += advance;
    }
    // A lone word is returned whole even when it is too wide, because there is no break to cut at.
    if (total <= usable || words == 1) return static_cast<uint8_t>(end - start);

    // Room for a second ellipsis is taken off only now, when it is certain that the text will be
    // cut.
    if (shorten) usable -= kEllipsisWidth;
    // Words are dropped from the end until the rest fits, but the first one stays. At least one is
    // dropped, so word_start[kept] is a recorded start. With "ab cd ef" the starts are 0, 3 and 6;
    // dropping "ef" leaves kept at 2 and returns 6 - 1 - 0 = 5, the length of "ab cd".
    int kept = words;
    while (kept > 1 && total > usable) total -= word_width[--kept];
    return static_cast<uint8_t>(word_start[kept] - 1 - start);  // without the blank before the cut
}

uint8_t UI_WrapText(const char* text, char* out, uint8_t width) {
    if (text == nullptr) text = "";
    const int end = TextLength(text);
    int length = 0;
    int position = 0;
    int lines = 0;
    // The body runs before the test, so an empty text still counts as one line.
    do {
        const int taken = UI_FitText(text, static_cast<uint8_t>(position), width, false);
        std::memcpy(out + length, text + position, static_cast<size_t>(taken));
        length += taken;
        position += taken;
        // A cut always lies on a blank, and the loop below skips that blank and those following
        // it. Each line feed therefore replaces at least one blank, and the result is never longer
        // than the text.
        if (position < end) out[length++] = '\n';
        while (position < end && text[position] == ' ') ++position;
        ++lines;
    } while (position < end);
    out[length] = '\0';
    return static_cast<uint8_t>(lines);
}

void UI_MessageBox(uint8_t cx, uint8_t cy, const char* text) {
    const int text_width = GDD_TextWidth(text);
    // The padding leaves 16 pixels on each side while the box can grow: a text of 100 pixels gets
    // a box of 132. From 148 pixels on the box stays at 180 and the margins shrink; only a text
    // above 180 is wrapped.
    const int box = std::min(text_width + kBoxPadding, kBoxMaxWidth);
    const auto left = static_cast<uint8_t>(cx - box / 2);
    const auto top = static_cast<uint8_t>(cy - 16);
    GDD_FillRectangle(static_cast<uint8_t>(left + 1), static_cast<uint8_t>(cy - 15),
                      static_cast<uint8_t>(box), kBoxHeight, 0);
    GDD_DrawRectangle(left, top, static_cast<uint8_t>(box), kBoxHeight, 1);
    if (text_width > box) {
        GDD_DrawTextWrapped(left, top, static_cast<uint8_t>(box), text, 2, 1, 1);
    } else {
        GDD_DrawText(static_cast<uint8_t>(cx - text_width / 2), static_cast<uint8_t>(cy - 8), text, 1);
    }
}

void UI_ShowMessage(const char* text) { UI_MessageBox(120, 80, text); }

void UI_DrawScrollBar(uint8_t x, uint8_t y, uint8_t width, uint8_t height, uint16_t total,
                      uint16_t visible, uint16_t first) {
    GDD_FillRectangle(x, y, width, height, 0);
    // Without a thumb, when all rows are visible, the top at the lower end makes the first Dots
    // call cover the whole track and the second draw nothing.
    int thumb_top = y + height;
    int thumb_height = 0;
    if (total > visible) {
        // The thumb takes the visible share of the track, rounded down: 4 of 10 rows on a height
        // of 50 give 20.
        thumb_height = visible * height / total;
        // The thumb's travel is spread over first = 0 to total - 1. With a travel of 30 and 10
        // rows, first = 3 moves it down by 30 * 3 / 9 = 10, and first = 9 puts it at the bottom.
        // The test for total > 1 avoids a division by zero.
        thumb_top = y + (total > 1 ? (height - thumb_height) * first / (total - 1) : 0);
        if (thumb_top + thumb_height > y + height) --thumb_height;
        GDD_FillRectangle(x, static_cast<uint8_t>(thumb_top), width, static_cast<uint8_t>(thumb_height), 1);
    }
    // A small share can round down to no rows, as 1 * 20 / 30 does; the track is then dotted
    // throughout.
    if (thumb_height <= 0) thumb_top = y + height;
    Dots(x, x + width, y, std::min(thumb_top, y + height));
    Dots(x, x + width, thumb_top + std::max(thumb_height, 0), y + height);
}

void UI_DrawValueBar(uint8_t x, uint8_t y, uint8_t width, uint8_t height, int32_t value,
                     int32_t minimum, int32_t maximum) {
    GDD_FillRectangle(static_cast<uint8_t>(x + 1), y, static_cast<uint8_t>(width - 2), height, 0);
    Dots(x + 1, x + width - 1, y + 1, y + height - 1);
    const auto bottom = static_cast<uint8_t>(y + height - 1);
    const auto right = static_cast<uint8_t>(x + width - 1);
    GDD_DrawLine(x, y, x, bottom, 1);
    GDD_DrawLine(right, y, right, bottom, 1);
    // An empty or reversed range shows just the track. Returning here also keeps the division
    // below from a zero span and std::clamp from reversed bounds.
    if (maximum <= minimum) return;

    // The two edge lines take a pixel column each, so the range is spread over width - 2. The
    // subtraction is done in 64 bits because the span of two int32_t values can exceed 32 bits.
    const float scale = static_cast<float>(width - 2) / static_cast<float>(int64_t{maximum} - minimum);
    // Pixels for a span that is not negative, rounded to the nearest.
    const auto length = [scale](int64_t span) { return static_cast<int>(static_cast<float>(span) * scale + 0.5f); };
    const int64_t shown = std::clamp(value, minimum, maximum);  // the bar never leaves its track
    const auto bar = [&](int left, int bar_width) {
        GDD_FillRectangle(static_cast<uint8_t>(left), static_cast<uint8_t>(y + 1),
                          static_cast<uint8_t>(bar_width), static_cast<uint8_t>(height - 2), 1);
    };
    if (minimum >= 0) {
        bar(x + 1, length(shown - minimum));
    } else if (maximum >= 0) {
        // With x = 0, width = 102 and a range of -50 to 50 the scale is 1 and the zero line stands
        // in column 50. A value of 20 fills columns 51 to 70, a value of -20 columns 31 to 50,
        // ending on the zero line.
        const int zero = x + length(-int64_t{minimum});
        GDD_DrawLine(static_cast<uint8_t>(zero), y, static_cast<uint8_t>(zero), bottom, 1);
        if (shown >= 0) {
            bar(zero + 1, length(shown));
        } else {
            bar(zero + 1 - length(-shown), length(-shown));
        }
    } else {
        // The length is the distance below the maximum: with x = 0, width = 92 and a range of -100
        // to -10, a value of -30 gives 20 pixels, columns 72 to 91.
        const int bar_width = length(maximum - shown);
        bar(x + width - bar_width, bar_width);
    }
}
