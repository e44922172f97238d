// The picture generator's reader: the stored pictures read, rows pack leftmost pixel first,
// and malformed blocks are refused with their line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "bitmaps.h"

namespace {

// Runs ReadBitmaps on the stored picture file and on short texts written in the tests, and passes
// one result on to BitmapsSource and BitmapsHeader. The reader takes the text itself and a name
// that it puts in front of its errors, so the small cases need no files. Stored pictures are
// checked by size, a small one by its packed bytes, and malformed ones by the exact message.
TEST(Bitmaps, TheStoredPicturesReadWithTheSizesTheScreensExpect)
{
    std::ifstream in(std::string(ORVO_DATA_DIR) + "/bitmaps.txt");
    std::ostringstream content;
    content << in.rdbuf();
    std::vector<Bitmap> bitmaps;
    std::string error;
    ASSERT_TRUE(ReadBitmaps(content.str(), "bitmaps.txt", bitmaps, error)) << error;
    struct Size {
        const char* name;
        int width, height;
    };
    for (const Size& expected : {Size{"MENU_TRIANGLE", 5, 9}, Size{"SPLASH_HOUSE", 20, 27},
                                 Size{"LOGO_MORVANE", 240, 43}, Size{"LOGO_HALVORN", 240, 45}}) {
        const auto found = std::find_if(bitmaps.begin(), bitmaps.end(),
                                        [&](const Bitmap& bitmap) { return bitmap.name == expected.name; });
        // Must stop the test here, as found is dereferenced below.
        ASSERT_NE(found, bitmaps.end()) << expected.name;
        EXPECT_EQ(found->width, expected.width) << expected.name;
        EXPECT_EQ(found->height, expected.height) << expected.name;
    }
}

TEST(Bitmaps, RowsPackIntoBytesLeftmostPixelInTheTopBit)
{
    std::vector<Bitmap> bitmaps;
    std::string error;
    ASSERT_TRUE(ReadBitmaps("// a comment\n\nbitmap TWO_ROWS 10 2\n#........#\n.#........\n", "t", bitmaps, error))
        << error;
    ASSERT_EQ(bitmaps.size(), 1u);
    // Ten pixels take two bytes a row, the unused low bits being zero. In the first row pixel 0
    // gives 0x80, and pixel 9, the second of the next byte, gives 0x40; in the second row pixel 1
    // gives 0x40 and the other byte stays 0x00.
    EXPECT_EQ(bitmaps[0].rows, (std::vector<uint8_t>{0x80, 0x40, 0x40, 0x00}));
    EXPECT_NE(BitmapsSource(bitmaps).find("10, 2,\n    0x80, 0x40,\n    0x40, 0x00,"), std::string::npos);
    EXPECT_NE(BitmapsHeader(bitmaps).find("extern const GDD_bitmap BITMAP_TWO_ROWS[];"), std::string::npos);
}

TEST(Bitmaps, MalformedBlocksAreRefusedWithTheirLine)
{
    struct Case {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"picture A 1 1\n#\n", "t:1: expected 'bitmap <NAME> <width> <height>'"},
        {"bitmap A 2 1\n#\n", "t:2: a row of A is 2 pixels of '#' or '.'"},
        {"bitmap A 2 1\n#x\n", "t:2: a row of A is 2 pixels of '#' or '.'"},
        {"bitmap A 1 2\n#\n", "t:2: A ends before its 2 rows"},
        {"bitmap A 241 1\n", "t:1: a picture is 1..240 pixels wide and 1..128 high"},
        {"bitmap A 1 0\n", "t:1: a picture is 1..240 pixels wide and 1..128 high"},
        {"bitmap a 1 1\n#\n", "t:1: 'a' is no name of capitals, digits and '_', or is used twice"},
        {"bitmap A 1 1\n#\nbitmap A 1 1\n#\n", "t:3: 'A' is no name of capitals, digits and '_', or is used twice"},
    };
    for (const Case& c : cases) {
        std::vector<Bitmap> bitmaps;
        std::string error;
        EXPECT_FALSE(ReadBitmaps(c.source, "t", bitmaps, error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
}

}  // namespace
