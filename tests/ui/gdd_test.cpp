// The drawing routines: pixels and clipping at the screen's edges, glyph banks, text widths,
// double-size and wrapped text, and the hand-over of changed frames.
#include "screen.h"

#include "hostcore/codepage.h"
#include "ui/widgets.h"

#include <utility>

namespace {


// Points at the first row of the glyph, because the offset already skips the width byte in front
// of the rows. The result depends on the code page set at the time of the call.
const uint8_t* GlyphOf(uint8_t character) { return GDD_font + GDD_GlyphOffset(character); }

using GddTest = Screen;

TEST_F(GddTest, PixelsMapToBitsAndOffScreenPixelsChangeNothing) {
    GDD_SetPixel(0, 0, 1);
    GDD_SetPixel(239, 127, 1);
    // The leftmost pixel of a byte is its top bit, so x 0 gives 0x80, while x 239 is bit 7 from
    // the left (239 % 8) and gives 0x01.
    EXPECT_EQ(GDD_buffer[0], 0x80);
    EXPECT_EQ(GDD_buffer[GDD_BUFFER_SIZE - 1], 0x01);
    EXPECT_EQ(GDD_changed, 1);
    GDD_SetPixel(0, 0, 7);  // any colour but 1 clears
    EXPECT_EQ(GDD_buffer[0], 0x00);

    // The flag is lowered by hand to show that the two calls below leave it down. Without a range
    // check, x 240 would land in byte 30, the first byte of the next row. The one pixel still lit
    // is (239, 127).
    GDD_changed = 0;
    GDD_SetPixel(240, 0, 1);
    GDD_SetPixel(0, 128, 1);
    EXPECT_EQ(GDD_changed, 0);
    EXPECT_EQ(LitCount(), 1);
}

TEST_F(GddTest, RefreshHandsOverOnlyChangedFrames) {
    // A static can be used by a lambda that captures nothing. It outlives the test, hence the
    // reset on the next line for repeated runs.
    static int frames;
    frames = 0;
    HAL_Services services{};
    services.lcd_write_frame = [](const uint8_t* frame) {
        EXPECT_EQ(frame, GDD_buffer);
        ++frames;
    };
    HAL_Install(services);
    GDD_SetPixel(5, 5, 1);
    GDD_Refresh();
    // Nothing was drawn since the first refresh, so this one hands over no frame and the count
    // stays at 1.
    GDD_Refresh();
    EXPECT_EQ(frames, 1);
    GDD_ClearScreen(1);
    GDD_Refresh();
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(GDD_buffer[1234], 0xFF);
}

TEST_F(GddTest, RectangleOutlineLosesItsBottomEdgeBelowTheScreen) {
    GDD_DrawRectangle(0, 120, 10, 10, 1);
    // The rows would run from 120 to 129, but the screen ends at 127. That leaves the top edge of
    // 10 pixels and two sides of 7, 24 in all, and the bottom edge is not moved up to the last
    // row.
    Points expected;
    for (int x = 0; x < 10; ++x) expected.insert({x, 120});
    for (int y = 121; y < 128; ++y) expected.insert({0, y}), expected.insert({9, y});
    EXPECT_EQ(LitPoints(), expected);

    GDD_ClearScreen(1);
    GDD_DrawRectangle(0, 120, 10, 10, 0);
    EXPECT_EQ(LitCount(), GDD_WIDTH * GDD_HEIGHT - static_cast<int>(expected.size()));
    for (const auto& [x, y] : expected) EXPECT_FALSE(Lit(x, y));
}

TEST_F(GddTest, RectangleOutlineWhollyOnScreen) {
    GDD_DrawRectangle(3, 4, 5, 3, 1);
    const Points expected = {{3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {3, 5}, {7, 5},
                             {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}};
    EXPECT_EQ(LitPoints(), expected);
}

TEST_F(GddTest, RectanglePastTheRightEdgeNeverWrapsOntoTheNextRow) {
    // Columns 235 to 239 are on the screen. Rows adjoin in the buffer, so an unclipped column 240
    // would show up as column 0 one row further down.
    GDD_DrawRectangle(235, 126, 20, 5, 1);
    EXPECT_EQ(LitIn(0, 0, 20, 128), 0);
    EXPECT_EQ(LitIn(235, 126, 5, 1), 5);
}

TEST_F(GddTest, FillIsClippedToTheScreen) {
    // Of the 20 by 20 area, columns 230 to 239 and rows 120 to 127 are visible: 10 * 8 = 80
    // pixels.
    GDD_FillRectangle(230, 120, 20, 20, 1);
    EXPECT_EQ(LitIn(230, 120, 10, 8), 80);
    EXPECT_EQ(LitCount(), 80);
}

TEST_F(GddTest, FillAndInvertMatchAPixelModelAtEveryAlignment) {
    struct Area { int x, y, width, height; };
    // The areas cover a run inside one byte, one from mid-byte to a byte's end (3 to 15), exactly
    // one byte, the last bit of a byte, a run over several bytes, and a full row.
    for (const Area area : {Area{3, 5, 2, 2}, Area{3, 5, 13, 3}, Area{8, 0, 8, 1}, Area{7, 9, 1, 4},
                            Area{1, 1, 30, 2}, Area{0, 0, 240, 1}}) {
        GDD_ClearScreen(0);
        GDD_FillRectangle(area.x, area.y, area.width, area.height, 1);
        // The inversion is shifted by one pixel so that both edges show. For the first area, 3 and
        // 4 are filled and 4 and 5 inverted, which leaves 3 and 5 lit. For the full row it runs
        // one pixel past the screen and must be clipped.
        GDD_InvertRectangle(area.x + 1, area.y, area.width, area.height);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < GDD_WIDTH; ++x) {
                const bool in_rows = y >= area.y && y < area.y + area.height;
                const bool filled = in_rows && x >= area.x && x < area.x + area.width;
                const bool inverted = in_rows && x >= area.x + 1 && x < area.x + 1 + area.width;
                EXPECT_EQ(Lit(x, y), filled != inverted) << area.x << "," << area.width << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(GddTest, EmptyAreasAndOffScreenOriginsDrawNothing) {
    GDD_FillRectangle(240, 0, 5, 5, 1);
    GDD_FillRectangle(0, 128, 5, 5, 1);
    GDD_FillRectangle(0, 0, 0, 5, 1);
    GDD_InvertRectangle(0, 0, 5, 0);
    GDD_DrawRectangle(0, 0, 0, 5, 1);
    EXPECT_EQ(LitCount(), 0);
    // The flag matters as much as the pixels: raising it for an empty area would make the next
    // refresh hand over an unchanged frame.
    EXPECT_EQ(GDD_changed, 0);
}

TEST_F(GddTest, LinesStepAlongTheMajorAxisWithBothEnds) {
    GDD_DrawLine(0, 0, 4, 2, 1);
    // One pixel is set for each step in x. Exact halves go towards the end point: at x 1 the line
    // is at y 0.5 and takes 1, at x 3 it is at 1.5 and takes 2.
    EXPECT_EQ(LitPoints(), (Points{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
    GDD_ClearScreen(0);
    GDD_DrawLine(2, 4, 0, 0, 1);  // steep and backwards
    // Here y is the major axis. At y 3 the exact x is 1.5 and becomes 1, again towards the end
    // point, so swapping the ends of a line can change its pixels.
    EXPECT_EQ(LitPoints(), (Points{{2, 4}, {1, 3}, {1, 2}, {0, 1}, {0, 0}}));
    GDD_ClearScreen(0);
    GDD_DrawLine(7, 7, 7, 7, 1);
    EXPECT_EQ(LitPoints(), (Points{{7, 7}}));
}

TEST_F(GddTest, CircleTouchesItsAxesAndSkipsPointsOffTheScreen) {
    GDD_DrawCircle(50, 50, 10, 1);
    for (const auto& [x, y] : {std::pair{40, 50}, {60, 50}, {50, 40}, {50, 60}}) EXPECT_TRUE(Lit(x, y));
    EXPECT_FALSE(Lit(50, 50));

    GDD_ClearScreen(0);
    // The circle reaches from -18 to 22 on both axes. Cut to eight bits, -18 would become 238, a
    // visible column, which is why the strip at the right is checked.
    GDD_DrawCircle(2, 2, 20, 1);
    EXPECT_EQ(LitIn(200, 0, 40, 128), 0);  // negative coordinates do not reappear on the right
    EXPECT_EQ(LitIn(0, 100, 240, 28), 0);
    EXPECT_TRUE(Lit(22, 2));
}

TEST_F(GddTest, BitmapReplacesItsAreaWholeOrNotAtAll) {
    // A bitmap is its width, its height and then its rows, each starting at the top bit of a byte.
    // This one reads 1 0 1 over 0 1 0.
    const uint8_t arrow[] = {3, 2, 0b10100000, 0b01000000};
    GDD_FillRectangle(0, 0, 16, 4, 1);
    GDD_DrawBitmap(4, 1, arrow, 0);
    // The fill lights 16 * 4 = 64 pixels. The bitmap replaces 6 of them, and 3 of those are set
    // bits, so 61 stay lit.
    EXPECT_EQ(LitPoints().size(), 64u - 6 + 3);
    EXPECT_TRUE(Lit(4, 1) && !Lit(5, 1) && Lit(6, 1) && !Lit(4, 2) && Lit(5, 2) && !Lit(6, 2));
    EXPECT_TRUE(Lit(3, 1) && Lit(7, 1));  // pixels beside the bitmap in the same byte stay

    GDD_DrawBitmap(4, 1, arrow, 1);
    EXPECT_TRUE(!Lit(4, 1) && Lit(5, 1) && !Lit(6, 1));

    GDD_ClearScreen(0);
    GDD_DrawBitmap(238, 0, arrow, 0);  // one pixel too wide
    GDD_DrawBitmap(0, 127, arrow, 0);  // one pixel too high
    GDD_DrawBitmap(0, 0, nullptr, 0);
    EXPECT_EQ(LitCount(), 0);
    EXPECT_EQ(GDD_BitmapWidth(arrow), 3);
    EXPECT_EQ(GDD_BitmapHeight(arrow), 2);
}

// Every offset into a buffer byte, widths that end inside, on and past a byte, both colours,
// over a lit and a dark background: each bitmap pixel lands where it belongs, nothing beside it
// changes.
TEST_F(GddTest, BitmapPixelsLandAtEveryOffsetAndWidth) {
    const uint8_t pattern[] = {0b10110010, 0b01101101};
    for (int background : {0, 1}) {
        for (int invert : {0, 1}) {
            for (int width : {1, 5, 8, 9, 13, 16}) {
                // These are the eight offsets into a byte. Two whole bytes remain free on the
                // left, and the widest bitmap ends at column 38 (23 + 16 - 1), so the 48 columns
                // checked show spills on either side.
                for (int x = 16; x < 24; ++x) {
                    uint8_t bitmap[] = {static_cast<uint8_t>(width), 1, pattern[0], pattern[1]};
                    GDD_ClearScreen(0);
                    // The background covers the bitmap's row and the rows above and below it.
                    GDD_FillRectangle(0, 0, GDD_WIDTH, 3, static_cast<uint8_t>(background));
                    GDD_DrawBitmap(static_cast<uint8_t>(x), 1, bitmap, static_cast<uint8_t>(invert));
                    for (int column = 0; column < 48; ++column) {
                        const int c = column - x;
                        const bool inside = c >= 0 && c < width;
                        // Column 9 of the bitmap, for example, is bit 6 of the second pattern
                        // byte. The test for inside comes first, so a negative c never indexes the
                        // pattern.
                        const bool bit = inside && ((pattern[c / 8] >> (7 - c % 8)) & 1) != 0;
                        const bool expected = inside ? bit != (invert != 0) : background != 0;
                        ASSERT_EQ(Lit(column, 1), expected) << "x " << x << " width " << width << " column " << column;
                        ASSERT_EQ(Lit(column, 0), background != 0);
                    }
                }
            }
        }
    }
}

TEST_F(GddTest, CodePagesSelectTheirGlyphBank) {
    struct Case { int part; uint8_t character; int glyph; };
    // Characters 32 to 127 map to glyphs 0 to 95 and those below 32 to glyph 0. Outside page 5,
    // 150 maps to the blank glyph 96. Page 5 has glyphs from 128 on, starting at 382, so 200 gives
    // 382 + 72 = 454. The unknown parts 12 and -1 behave like part 1.
    const Case cases[] = {
        {1, 150, 96},  {2, 150, 96},  {4, 150, 96},  {7, 150, 96},  {9, 150, 96},
        {5, 150, 404}, {5, 200, 454}, {5, 128, 382}, {5, 65, 33},
        {1, 200, 136}, {2, 200, 231}, {4, 200, 326}, {7, 200, 644}, {9, 200, 136},
        {12, 200, 136}, {-1, 200, 136}, {1, 32, 0}, {1, 10, 0}, {1, 127, 95}, {2, 255, 286},
    };
    for (const Case& c : cases) {
        GDD_SetCodePage(c.part);
        EXPECT_EQ(GDD_GlyphOffset(c.character), c.glyph * GDD_GLYPH_BYTES + 1) << c.part << "/" << int(c.character);
    }
}

TEST_F(GddTest, FontKeepsItsFixedGlyphsAndLimits) {
    auto blank = [](int glyph) {
        // Counting starts at 1 because byte 0 of a glyph holds its width, which may be non-zero
        // for a blank.
        for (int row = 1; row <= GDD_GLYPH_ROWS; ++row) {
            if (GDD_font[glyph * GDD_GLYPH_BYTES + row] != 0) return false;
        }
        return true;
    };
    EXPECT_EQ(GDD_font[0], 4);
    EXPECT_TRUE(blank(0));
    EXPECT_EQ(GDD_font[95 * GDD_GLYPH_BYTES], 0);
    EXPECT_EQ(GDD_font[96 * GDD_GLYPH_BYTES], 4);
    EXPECT_TRUE(blank(96));
    EXPECT_EQ(GDD_font[414 * GDD_GLYPH_BYTES], 4);  // the Cyrillic page's non-breaking space
    EXPECT_TRUE(blank(414));
    for (int glyph = 0; glyph < GDD_FONT_GLYPHS; ++glyph) {
        const int width = GDD_font[glyph * GDD_GLYPH_BYTES];
        // A row is a single byte, so no glyph can be wider than 8. This has to hold before the
        // width is used as a shift below.
        ASSERT_LE(width, 8) << glyph;
        for (int row = 1; row <= GDD_GLYPH_ROWS; ++row) {
            // For a width of 5 the mask is 0x07, so the three rightmost bits must be clear. Ink
            // there would run into the spacing and the next character.
            EXPECT_EQ(GDD_font[glyph * GDD_GLYPH_BYTES + row] & (0xFF >> width), 0) << "ink past width, glyph " << glyph;
        }
    }
}

// Every character a language can write has a visible glyph in its bank.
TEST_F(GddTest, EveryDefinedCharacterOfEachCodePageHasInk) {
    for (const int part : {1, 2, 4, 5, 7}) {
        // The page has to be set before GlyphOf is called, since the same byte leads to another
        // glyph in another bank.
        GDD_SetCodePage(part);
        for (int byte = 33; byte < 256; ++byte) {
            const uint16_t unicode = CODEPAGE_ToUnicode(static_cast<uint8_t>(byte), part);
            if (byte == 127 || unicode < 0xA1 || unicode == 0xAD) continue;  // controls, blanks, soft hyphen
            const uint8_t* rows = GlyphOf(static_cast<uint8_t>(byte));
            uint8_t ink = 0;
            for (int row = 0; row < GDD_GLYPH_ROWS; ++row) ink |= rows[row];
            EXPECT_NE(ink, 0) << "code page " << part << " byte " << byte;
        }
    }
}

TEST_F(GddTest, TextWidthSumsGlyphsWithOnePixelBetween) {
    EXPECT_EQ(GDD_TextWidth(""), 0);
    EXPECT_EQ(GDD_TextWidth(nullptr), 0);
    EXPECT_EQ(GDD_TextWidth(" "), 4);
    // Two blanks of 4 pixels and one pixel between them make 9. No spacing follows the last glyph.
    EXPECT_EQ(GDD_TextWidth("  "), 9);
    EXPECT_EQ(GDD_TextWidth("A"), GDD_CharWidth('A'));
    EXPECT_EQ(GDD_TextWidthN("    ", 2), 9);
    EXPECT_EQ(GDD_TextWidth("\x7F\x7F"), 1);  // two zero-width glyphs still get their spacing
    const std::string long_text(300, ' ');
    // Only the first 255 of the 300 characters count: each takes 4 pixels plus 1 of spacing, less
    // the spacing after the last, which makes 1274. The sum must therefore not be held in eight
    // bits.
    EXPECT_EQ(GDD_TextWidth(long_text.c_str()), 255 * 5 - 1);
}

// The built-in "Saving..." texts of every language fit the message box with its margins.
TEST_F(GddTest, BuiltInSavingTextsFitTheMessageBox) {
    struct Case { int part; const char* text; };
    // The texts are bytes in the code page named beside them. The last literal is split because
    // the hex escape would otherwise take the following e as another digit.
    const Case cases[] = {
        {1, "Sparar..."}, {1, "Speicherung..."}, {1, "Saving..."}, {1, "Sauvegarde..."},
        {1, "Salvataggio in corso..."}, {5, "\xD1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xE5..."},
        {2, "Zapisywanie..."}, {2, "Ulo\xBE" "en\xED..."},
    };
    for (const Case& c : cases) {
        GDD_SetCodePage(c.part);
        EXPECT_LE(GDD_TextWidth(c.text) + 32, 180) << c.text;
    }
}

TEST_F(GddTest, CharactersAreTransparentAndColourZeroClearsOnlyInk) {
    GDD_DrawChar(10, 20, 'A', 1);
    const uint8_t* rows = GlyphOf('A');
    Points ink;
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The expected ink comes straight from the font's rows, top bit leftmost. Starting at
            // x 10 makes each row straddle two buffer bytes.
            if (rows[row] & (0x80 >> column)) ink.insert({10 + column, 20 + row});
        }
    }
    EXPECT_EQ(LitPoints(), ink);

    GDD_FillRectangle(0, 0, 240, 128, 1);
    GDD_DrawChar(10, 20, 'A', 0);
    // Only the ink goes dark. The rest of the character's cell keeps the lit background, unlike a
    // bitmap, which replaces its whole area.
    EXPECT_EQ(LitCount(), GDD_WIDTH * GDD_HEIGHT - static_cast<int>(ink.size()));
}

TEST_F(GddTest, TextAtTheEdgesStaysOnTheScreen) {
    GDD_DrawText(236, 120, "WWW", 1);  // spills right and below
    GDD_DrawCharLarge(234, 100, 'W', 1);
    EXPECT_EQ(LitIn(0, 0, 16, 128), 0);
    EXPECT_GT(LitIn(236, 120, 4, 8), 0);

    GDD_ClearScreen(0);
    const std::string long_text(255, 'W');
    // The result counts the characters gone through, not those visible, so it is 255 even though
    // nearly all lie past the right edge.
    EXPECT_EQ(GDD_DrawText(200, 0, long_text.c_str(), 1), 255);
    EXPECT_EQ(GDD_DrawTextLarge(200, 40, long_text.c_str(), 1), 255);
    EXPECT_EQ(LitIn(0, 0, 200, 128), 0);  // the advancing position never wraps to the left
    EXPECT_EQ(GDD_DrawTextN(0, 0, "abc", 2, 1), 2);
    EXPECT_EQ(GDD_DrawText(0, 0, nullptr, 1), 0);
}

TEST_F(GddTest, LargeGlyphsDoubleEveryPixelAndAdvanceTwiceAsFar) {
    // The text starts at the origin because the doubling below scales the position too. Elsewhere
    // the expected points would have to be shifted.
    GDD_DrawText(0, 0, "Ab", 1);
    Points small = LitPoints();
    GDD_ClearScreen(0);
    GDD_DrawTextLarge(0, 0, "Ab", 1);
    Points doubled;
    for (const auto& [x, y] : small) {
        for (int dx = 0; dx < 2; ++dx) {
            // Pixel (3, 5) becomes (6, 10), (7, 10), (6, 11) and (7, 11). The gap between the
            // letters doubles in the same way.
            for (int dy = 0; dy < 2; ++dy) doubled.insert({2 * x + dx, 2 * y + dy});
        }
    }
    EXPECT_EQ(LitPoints(), doubled);
}

TEST_F(GddTest, MonospacedCharactersAreCentredInTheirCells) {
    const int width = GDD_CharWidth('A');
    GDD_DrawTextMonospaced(9, 0, 0, "AA", 1);
    // Two plain copies 10 pixels apart, the cell of 9 plus one of spacing, serve as the model in
    // the rows from 40 on.
    GDD_DrawText(0, 40, "A", 1);
    GDD_DrawText(10, 40, "A", 1);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Undoes the centring: a glyph 6 pixels wide would start 5 - 3 = 2 pixels into its
            // cell. Columns left of that have no counterpart and must be dark.
            const int from = x - (5 - width / 2);
            EXPECT_EQ(Lit(x, y), from >= 0 && Lit(from, 40 + y)) << x << "," << y;
        }
    }
}

TEST_F(GddTest, WrappedTextIsAlignedLineByLine) {
    const char* text = "one two three";
    const int one_two = GDD_TextWidth("one two");
    const int width = one_two + 6;  // "three" goes onto the second line
    struct Case { uint8_t alignment; int first_x, second_x; };
    const int three = GDD_TextWidth("three");
    // Alignment 0 is left, 1 centred and 2 right. When centring, both widths are halved before
    // subtracting, which matters for odd ones: 40 and 33 give 20 - 16 = 4, while half the
    // difference would give 3.
    for (const Case c : {Case{0, 10, 10}, Case{1, 10 + width / 2 - one_two / 2, 10 + width / 2 - three / 2},
                         Case{2, 10 + width - one_two, 10 + width - three}}) {
        GDD_ClearScreen(0);
        GDD_DrawTextWrapped(10, 30, static_cast<uint8_t>(width), text, 5, c.alignment, 1);
        const Points wrapped = LitPoints();
        GDD_ClearScreen(0);
        GDD_DrawText(static_cast<uint8_t>(c.first_x), 30, "one two", 1);
        // The second line starts 16 pixels, one glyph height, below the first.
        GDD_DrawText(static_cast<uint8_t>(c.second_x), 46, "three", 1);
        EXPECT_EQ(wrapped, LitPoints()) << "alignment " << int(c.alignment);
    }
    // With a limit of one line, "three" is dropped. The screen is not cleared before the call with
    // alignment 3, so the last check covers the second line's rows after both calls.
    GDD_ClearScreen(0);
    GDD_DrawTextWrapped(10, 30, static_cast<uint8_t>(width), text, 1, 0, 1);
    EXPECT_EQ(LitIn(0, 46, 240, 16), 0);  // only the first line
    GDD_DrawTextWrapped(10, 30, static_cast<uint8_t>(width), text, 5, 3, 1);
    EXPECT_EQ(LitIn(0, 46, 240, 16), 0);  // no such alignment
}

TEST_F(GddTest, WrappedTextOfFullLengthFitsItsWorkingLine) {
    std::string text;
    while (text.size() < 300) text += "ab ";
    const int word = GDD_TextWidth("ab");
    // Four extra pixels cannot hold a blank and another word, so each of the 100 words gets its
    // own line.
    GDD_DrawTextWrapped(0, 0, static_cast<uint8_t>(word + 4), text.c_str(), 255, 0, 1);  // a word a line
    EXPECT_GT(LitIn(0, 112, word, 16), 0);
    EXPECT_EQ(LitIn(word, 0, GDD_WIDTH - word, 128), 0);
}

}  // namespace
