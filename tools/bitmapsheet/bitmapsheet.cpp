// Review picture of the display's pictures: every bitmap of firmware/data/bitmaps.txt with its
// name and size, lit pixels dark on the display's light ground, enlarged.
// Usage: bitmapsheet BITMAPS.txt OUTPUT.png
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bitmaps.h"
#include "picture.h"
#include "ui/gdd.h"

namespace {

// Works in two passes over the bitmaps. Place first fixes a position for each one and returns the
// height they need; only then can main size the picture, which Draw fills. Positions are unscaled
// sheet pixels until SetScaled turns each into a kScale by kScale block. places[i] belongs to
// bitmaps[i], so both vectors must keep the same order. DrawLabel serves both passes, so the room
// reserved for a label matches what is drawn.
constexpr int kScale = 2;
constexpr int kSheetWidth = 760;  // before scaling
constexpr int kGap = 8;
constexpr int kLabelHeight = GDD_GLYPH_ROWS + 2;
constexpr uint8_t kGround = 215;  // a bitmap's own area
constexpr uint8_t kLit = 30;

void SetScaled(Picture& picture, int x, int y, uint8_t grey) {
    for (int dy = 0; dy < kScale; ++dy) {
        for (int dx = 0; dx < kScale; ++dx) picture.Set(x * kScale + dx, y * kScale + dy, grey);
    }
}

// ASCII text in the display font's own glyphs; returns its width.
int DrawLabel(Picture* picture, int x, int y, const std::string& text) {
    int width = 0;
    for (const char c : text) {
        // A glyph is its width byte followed by one byte per row. 'A' (65) selects glyph 33;
        // control and non-ASCII characters fall back to glyph 0.
        const uint8_t* glyph = GDD_font + GDD_GLYPH_BYTES * (c > ' ' && c < 127 ? c - ' ' : 0);
        // Without a picture no pixel is set, but the width still adds up.
        for (int row = 0; picture != nullptr && row < GDD_GLYPH_ROWS; ++row) {
            for (int column = 0; column < glyph[0]; ++column) {
                if (glyph[1 + row] & (0x80 >> column)) SetScaled(*picture, x + width + column, y + row, PICTURE_INK);
            }
        }
        width += glyph[0] + 1;
    }
    return width;
}

std::string LabelOf(const Bitmap& bitmap) {
    return bitmap.name + " " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height);
}

struct Placement {
    int x, y;
};

// Left to right in rows as wide as the sheet; returns the sheet's height.
int Place(const std::vector<Bitmap>& bitmaps, std::vector<Placement>& places) {
    int x = kGap, y = kGap, row_height = 0;
    for (const Bitmap& bitmap : bitmaps) {
        const int width = std::max(bitmap.width, DrawLabel(nullptr, 0, 0, LabelOf(bitmap)));
        // An item wider than the sheet stays where it is at the start of a row, since wrapping
        // would only leave an empty row. With x at 660, a width of 100 gives 768 > 760 and wraps.
        if (x + width + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += row_height + kGap;
            row_height = 0;
        }
        places.push_back({x, y});
        x += width + 2 * kGap;
        row_height = std::max(row_height, kLabelHeight + bitmap.height);
    }
    return y + row_height + kGap;
}

void Draw(Picture& picture, const Bitmap& bitmap, const Placement& place) {
    DrawLabel(&picture, place.x, place.y, LabelOf(bitmap));
    // Rows start on whole bytes: a width of 10 takes 2 bytes, and column 9 is bit 0x40 of the
    // second.
    const int bytes_per_row = (bitmap.width + 7) / 8;
    for (int row = 0; row < bitmap.height; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            const bool lit = bitmap.rows[row * bytes_per_row + column / 8] & (0x80 >> column % 8);
            SetScaled(picture, place.x + column, place.y + kLabelHeight + row, lit ? kLit : kGround);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BITMAPS.txt OUTPUT.png\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    std::vector<Bitmap> bitmaps;
    std::string error;
    if (!in || !ReadBitmaps(content.str(), argv[1], bitmaps, error)) {
        std::fprintf(stderr, "%s\n", in ? error.c_str() : "cannot read the pictures");
        return 1;
    }
    std::vector<Placement> places;
    const int height = Place(bitmaps, places);
    Picture picture(kSheetWidth * kScale, height * kScale);
    for (size_t i = 0; i < bitmaps.size(); ++i) Draw(picture, bitmaps[i], places[i]);
    if (!WritePng(picture, argv[2])) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
