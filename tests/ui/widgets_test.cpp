// Text fitting and wrapping, the message box, the scroll bar and the value bar.
#include "screen.h"

#include "core/sysvar/sysvar.h"
#include "ui/widgets.h"

#include <string>
#include <vector>

namespace {

using WidgetsTest = Screen;

// Width a run of words takes while more text follows: every character with its spacing.
int WordsWidth(const char* words) { return GDD_TextWidth(words) + 1; }

std::vector<std::string> Lines(const char* text, uint8_t width, int* count = nullptr) {
    char out[UI_WRAP_BUFFER_SIZE];
    const int lines = UI_WrapText(text, out, width);
    if (count != nullptr) *count = lines;
    std::vector<std::string> split(1);
    for (const char* p = out; *p != '\0'; ++p) {
        if (*p == '\n') {
            split.emplace_back();
        } else {
            split.back() += *p;
        }
    }
    return split;
}

TEST_F(WidgetsTest, FitTextBreaksBeforeTheFirstWordThatDoesNotFit) {
    const char* text = "AAAA BBBB CCCC";
    struct Case { int width; bool shorten; uint8_t start; int expected; };
    const Case cases[] = {
        {GDD_TextWidth(text), false, 0, 14},              // all of it
        {WordsWidth("AAAA BBBB "), false, 0, 9},          // two words, trailing blank included
        {WordsWidth("AAAA BBBB ") - 1, false, 0, 4},
        {WordsWidth("AAAA BBBB ") + 6, true, 0, 9},       // a cut keeps 6 pixels for "..."
        {WordsWidth("AAAA BBBB ") + 5, true, 0, 4},
        {GDD_TextWidth("BBBB CCCC"), false, 5, 9},        // from an offset
        {GDD_TextWidth("BBBB CCCC") + 5, true, 5, 4},     // an offset keeps 6 pixels too
        {1, false, 0, 4},                                 // a first word too wide stays whole
        {1, false, 10, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UI_FitText(text, c.start, static_cast<uint16_t>(c.width), c.shorten), c.expected)
            << "width " << c.width << " shorten " << c.shorten << " start " << int(c.start);
    }
    EXPECT_EQ(UI_FitText("", 0, 100, false), 0);
    EXPECT_EQ(UI_FitText(text, 14, 100, false), 0);
    EXPECT_EQ(UI_FitText("NOSPACESATALLINTHISWORD", 0, 10, false), 23);
}

TEST_F(WidgetsTest, WrapTextJoinsFittingLinesWithLineFeeds) {
    int count = 0;
    EXPECT_EQ(Lines("", 100, &count), std::vector<std::string>{""});
    EXPECT_EQ(count, 1);
    char out[UI_WRAP_BUFFER_SIZE];
    EXPECT_EQ(UI_WrapText(nullptr, out, 100), 1);
    EXPECT_STREQ(out, "");

    const auto lines = Lines("AAAA BBBB   CCCC", static_cast<uint8_t>(WordsWidth("AAAA BBBB ")), &count);
    EXPECT_EQ(lines, (std::vector<std::string>{"AAAA BBBB", "CCCC"}));  // blanks after a break skipped
    EXPECT_EQ(count, 2);
}

// Any text, any width: every line that holds more than one word fits, no text is lost,
// and the routine ends.
TEST_F(WidgetsTest, WrapTextAlwaysEndsAndKeepsEveryWord) {
    std::string many_words;
    for (int k = 0; many_words.size() < 250; ++k) many_words += std::string(1 + k % 5, 'a' + k % 26) + " ";
    const std::string texts[] = {
        many_words,
        std::string(300, 'x'),                                  // one word longer than 255
        "A" + std::string(40, ' ') + "B" + std::string(40, ' ') + "C",  // many blanks in a row
        std::string(60, ' ') + "lead",
        "W W W W W W W W W W W W W W W W W W W W W W W W W W W W W W W W W W W W W W W W",
        "tooWideFirstWordForTheWidth and more words follow",
    };
    for (const std::string& text : texts) {
        for (const int width : {1, 20, 60, 119, 236, 255}) {
            int count = 0;
            const auto lines = Lines(text.c_str(), static_cast<uint8_t>(width), &count);
            EXPECT_EQ(count, static_cast<int>(lines.size()));
            std::string words, rejoined;
            for (const char c : text.substr(0, 255)) if (c != ' ') words += c;
            for (const auto& line : lines) {
                for (const char c : line) if (c != ' ') rejoined += c;
                if (line.substr(0, line.find_last_not_of(' ') + 1).find(' ') != std::string::npos) {
                    EXPECT_LE(GDD_TextWidth(line.c_str()), width) << "[" << line << "] of [" << text << "]";
                }
            }
            EXPECT_EQ(rejoined, words) << "width " << width;
        }
    }
}

// The message box's frame: its top edge tells the box's width, its left end where it is.
struct Frame { int left, width; };
Frame TopEdge(int row) {
    Frame frame{-1, 0};
    for (int x = 0; x < GDD_WIDTH; ++x) {
        if (Lit(x, row)) {
            if (frame.left < 0) frame.left = x;
            ++frame.width;
        }
    }
    return frame;
}

// Pixels of a text drawn alone at (x, y), to compare a screen's rows against.
Points Drawn(uint8_t x, uint8_t y, const char* text, uint8_t n = 255) {
    GDD_ClearScreen(0);
    GDD_DrawTextN(x, y, text, n, 1);
    return LitPoints();
}

Points Rows(const Points& points, int top, int bottom) {
    Points rows;
    for (const auto& point : points) {
        if (point.second >= top && point.second < bottom) rows.insert(point);
    }
    return rows;
}

TEST_F(WidgetsTest, TitleFrameAndCentredTitlePerBrand) {
    const char* title = "Heating";
    const auto x = static_cast<uint8_t>((240 - GDD_TextWidth(title)) / 2);
    struct Case { uint8_t brand; int frame_top; uint8_t title_y; };
    for (const Case c : {Case{1, 19, 1}, Case{0, 19, 1}, Case{4, 34, 17}}) {
        variable.UI_BRAND = c.brand;
        const Points text = Drawn(x, c.title_y, title);
        GDD_ClearScreen(1);
        UI_DrawTitle(title);
        const Points screen = LitPoints();
        EXPECT_EQ(Rows(screen, 0, c.frame_top), text) << "brand " << int(c.brand);
        EXPECT_EQ(TopEdge(c.frame_top).width, 240);
        EXPECT_EQ(LitIn(1, c.frame_top + 1, 238, 126 - c.frame_top), 0);
        EXPECT_EQ(TopEdge(127).width, 240);
        UI_DrawTitle(nullptr);
        EXPECT_EQ(LitIn(0, 0, 240, c.frame_top), 0);
    }
    variable.UI_BRAND = 0;
}

TEST_F(WidgetsTest, LongTitleTakesTwoLinesOnlyForBrandFour) {
    const char* title = "Additional heat is now working at its highest temperature";
    ASSERT_GT(GDD_TextWidth(title), 240);
    const uint8_t first = UI_FitText(title, 0, 240, false);
    ASSERT_EQ(title[first], ' ');
    const char* second = title + first + 1;
    const Points first_line = Drawn(static_cast<uint8_t>((240 - GDD_TextWidthN(title, first)) / 2), 0, title, first);
    const Points second_line = Drawn(static_cast<uint8_t>((240 - GDD_TextWidth(second)) / 2), 17, second);

    variable.UI_BRAND = 4;
    UI_DrawTitle(title);
    Points both = first_line;
    both.insert(second_line.begin(), second_line.end());
    EXPECT_EQ(Rows(LitPoints(), 0, 34), both);

    variable.UI_BRAND = 1;
    UI_DrawTitle(title);
    EXPECT_EQ(Rows(LitPoints(), 0, 19), first_line);
    variable.UI_BRAND = 0;
}

// A second line that is cut in turn is measured from the blank ending the first line, so it
// is drawn up to and including the blank it is cut at, and centred with that blank.
TEST_F(WidgetsTest, CutSecondTitleLineIsCentredWithTheBlankItIsCutAt) {
    const char* title = "Overheat protection tripped on the hot water electric heater; "
                        "the heater stays off until service has reset it";
    ASSERT_EQ(UI_FitText(title, 0, 240, false), std::string("Overheat protection tripped on the").size());
    const std::string second = "hot water electric heater; the ";
    const auto centred = [](const std::string& line) {
        return Drawn(static_cast<uint8_t>((240 - GDD_TextWidth(line.c_str())) / 2), 17, line.c_str());
    };
    const Points second_line = centred(second);
    ASSERT_NE(second_line, centred(second.substr(0, second.size() - 1)));

    variable.UI_BRAND = 4;
    UI_DrawTitle(title);
    EXPECT_EQ(Rows(LitPoints(), 17, 34), second_line);
    variable.UI_BRAND = 0;
}

TEST_F(WidgetsTest, MessageBoxIsThirtyTwoPixelsWiderThanItsTextUpTo180) {
    const char* text = "Saving...";
    const int width = GDD_TextWidth(text);
    UI_ShowMessage(text);
    const Frame frame = TopEdge(64);
    EXPECT_EQ(frame.width, width + 32);
    EXPECT_EQ(frame.left, 120 - (width + 32) / 2);
    EXPECT_EQ(LitIn(0, 0, 240, 64), 0);
    EXPECT_EQ(LitIn(0, 98, 240, 30), 0);  // 34 rows: 64..97
    EXPECT_GT(LitIn(120 - width / 2, 72, width, 16), 0);  // one line, 8 rows above the centre
    EXPECT_EQ(LitIn(frame.left + 1, 88, frame.width - 2, 9), 0);
}

TEST_F(WidgetsTest, WideMessagesWrapInsideA180PixelBox) {
    // About 200 and about 300 pixels: the second would overflow an 8-bit box width.
    for (const char* text : {"Connection to external set point unit lost",
                             "Overheat protection tripped hot water electric heater; call service"}) {
        ASSERT_GT(GDD_TextWidth(text), 180);
        GDD_ClearScreen(0);
        UI_MessageBox(120, 60, text);
        EXPECT_EQ(TopEdge(44).width, 180) << text;
        EXPECT_GT(LitIn(31, 60, 178, 16), 0) << "second line";
    }
}

TEST_F(WidgetsTest, MessageBoxClearsWhatIsBehindIt) {
    GDD_ClearScreen(1);
    UI_MessageBox(120, 80, "");
    EXPECT_EQ(TopEdge(64).width, 240);                   // the row above the box stays lit
    EXPECT_FALSE(Lit(120, 70));
    EXPECT_EQ(LitIn(120 - 16 + 1, 65, 30, 32), 0);        // inside the frame
}

TEST_F(WidgetsTest, ScrollBarThumbEndsAtTheBottomOnTheLastRow) {
    UI_DrawScrollBar(200, 10, 5, 40, 10, 4, 9);
    EXPECT_EQ(LitIn(200, 34, 5, 16), 80);  // the thumb: 16 solid rows ending at row 49
    for (int y = 10; y < 34; ++y) {
        for (int x = 200; x < 205; ++x) EXPECT_EQ(Lit(x, y), (x - 200) % 2 == y % 2) << x << "," << y;
    }
    EXPECT_EQ(LitIn(200, 50, 5, 10), 0);
}

TEST_F(WidgetsTest, ScrollBarWithoutMoreRowsThanShownIsOnlyDotted) {
    GDD_ClearScreen(1);
    UI_DrawScrollBar(235, 0, 5, 128, 4, 8, 0);
    EXPECT_EQ(LitIn(235, 0, 5, 128), 64 * 3 + 64 * 2);
    GDD_ClearScreen(0);
    UI_DrawScrollBar(235, 0, 5, 128, 1, 0, 0);  // a single row, none shown
    EXPECT_EQ(LitIn(235, 0, 5, 128), 64 * 3 + 64 * 2);
}

TEST_F(WidgetsTest, ValueBarAcrossZeroGrowsFromTheZeroLine) {
    const int x = 10, y = 50;
    auto column_filled = [&](int column) { return Lit(column, y + 1) && Lit(column, y + 2); };
    UI_DrawValueBar(x, y, 102, 10, -25, -50, 50);
    for (int column = x + 1; column < x + 101; ++column) {
        EXPECT_EQ(column_filled(column), column >= x + 26 && column <= x + 50) << column;
    }
    EXPECT_EQ(LitIn(x + 50, y, 1, 10), 10);  // the zero line
    EXPECT_EQ(LitIn(x, y, 1, 10), 10);       // the sides
    EXPECT_EQ(LitIn(x + 101, y, 1, 10), 10);

    UI_DrawValueBar(x, y, 102, 10, 25, -50, 50);
    for (int column = x + 1; column < x + 101; ++column) {
        EXPECT_EQ(column_filled(column), column >= x + 50 && column <= x + 75) << column;
    }
}

TEST_F(WidgetsTest, ValueBarOfPositiveAndNegativeRanges) {
    const int x = 0, y = 0;
    auto filled = [&](int column) { return Lit(column, 1) && Lit(column, 2); };  // dots never fill both
    auto filled_columns = [&] {
        int count = 0;
        for (int column = x + 1; column < x + 101; ++column) count += filled(column);
        return count;
    };
    UI_DrawValueBar(x, y, 102, 6, 30, 10, 110);   // from the left: 20 of 100
    EXPECT_EQ(filled_columns(), 20);
    EXPECT_TRUE(filled(1) && filled(20) && !filled(21));
    UI_DrawValueBar(x, y, 102, 6, -80, -110, -10);  // from the right: 70 columns up to the side line
    EXPECT_EQ(filled_columns(), 69);
    EXPECT_TRUE(filled(100) && filled(32) && !filled(31));
    UI_DrawValueBar(x, y, 102, 6, 500, 0, 100);    // outside the range: a full bar, no more
    EXPECT_EQ(filled_columns(), 100);
    EXPECT_EQ(LitIn(103, 0, 20, 6), 0);
    UI_DrawValueBar(x, y, 102, 6, 5, 5, 5);        // no range: the track only
    EXPECT_EQ(LitIn(1, 1, 100, 4), 200);
}

}  // namespace
