// Dev-time tool: renders the display font's glyph table from a free 16-pixel bitmap font.
//
// Run once, by hand, when the glyph shapes are to be made anew; its output, the reviewable
// firmware/data/font.txt, is committed and the font file itself is not:
//   apt-get install xfonts-terminus libfreetype-dev
//   cmake -DORVO_DEV_TOOLS=ON --preset test && cmake --build --preset test --target fontmake
//   build/test/tools/fontmake /usr/share/fonts/X11/misc/ter-u16n_unicode.pcf.gz
//       firmware/data/font.txt   (one command line)
// Each glyph is cropped to its ink columns; a font cell is 16 rows with the baseline at row 12.
#include "hostcore/codepage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kGlyphCount = 700;
constexpr int kRows = 16;
constexpr int kBaselineRow = 12;
constexpr int kMaxWidth = 8;
constexpr int kBlankWidth = 4;

// Where a run of glyphs takes its characters from: the bytes first..last of a code page.
struct GlyphRange {
    int first_glyph;
    int code_page;
    int first_byte;
    int last_byte;
};

constexpr GlyphRange kRanges[] = {
    {1, 1, 33, 126},      // printable ASCII, shared by every bank
    {97, 1, 161, 255},    // Western European letters
    {192, 2, 161, 255},   // Central European letters
    {287, 4, 161, 255},   // Baltic letters
    {382, 5, 128, 255},   // Cyrillic page, whole upper half
    {605, 7, 161, 255},   // Greek letters
};

// Glyphs drawn as a blank of the space's width: the space, the shared glyph of the bytes
// 128..160 (it serves the non-breaking space) and the Cyrillic page's non-breaking space.
constexpr int kBlankGlyphs[] = {0, 96, 414};

// Characters the source font lacks, drawn with a look-alike.
struct Substitute {
    uint32_t wanted;
    uint32_t drawn;
};
constexpr Substitute kSubstitutes[] = {
    {0x02BD, 0x2018},  // reversed comma above: left single quote
    {0x02BC, 0x2019},  // modifier apostrophe: right single quote
};

struct Glyph {
    uint32_t unicode = 0;
    int width = 0;
    uint8_t rows[kRows] = {};
};

uint32_t Drawn(uint32_t unicode) {
    for (const Substitute& substitute : kSubstitutes) {
        if (substitute.wanted == unicode) return substitute.drawn;
    }
    return unicode;
}

// Renders one character into a 16-row cell and crops it to its ink; false when the font
// lacks it.
bool Render(FT_Face face, uint32_t unicode, Glyph& glyph) {
    const FT_UInt index = FT_Get_Char_Index(face, Drawn(unicode));
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int top = kBaselineRow - face->glyph->bitmap_top;
    uint32_t cell[kRows] = {};  // bit 31 is the cell's leftmost column
    for (int r = 0; r < static_cast<int>(bitmap.rows); ++r) {
        const int row = top + r;
        for (int c = 0; c < static_cast<int>(bitmap.width); ++c) {
            if ((bitmap.buffer[r * bitmap.pitch + c / 8] & (0x80 >> (c % 8))) == 0) continue;
            if (row < 0 || row >= kRows) {
                std::fprintf(stderr, "U+%04X: ink outside the 16 rows, cut\n", unicode);
                continue;
            }
            cell[row] |= 0x80000000u >> (face->glyph->bitmap_left + c);
        }
    }
    uint32_t ink = 0;
    for (const uint32_t row : cell) ink |= row;
    glyph.unicode = unicode;
    if (ink == 0) {
        glyph.width = kBlankWidth;
        return true;
    }
    const int left = __builtin_clz(ink);
    const int right = 31 - __builtin_ctz(ink);
    glyph.width = right - left + 1;
    if (glyph.width > kMaxWidth) {
        std::fprintf(stderr, "U+%04X: %d columns of ink, cut to %d\n", unicode, glyph.width, kMaxWidth);
        glyph.width = kMaxWidth;
    }
    for (int row = 0; row < kRows; ++row) {
        glyph.rows[row] = static_cast<uint8_t>((cell[row] << left) >> 24);
    }
    return true;
}

std::string Utf8(uint32_t unicode) {
    std::string text;
    if (unicode < 0x80) {
        text += static_cast<char>(unicode);
    } else if (unicode < 0x800) {
        text += static_cast<char>(0xC0 | unicode >> 6);
        text += static_cast<char>(0x80 | (unicode & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | unicode >> 12);
        text += static_cast<char>(0x80 | ((unicode >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (unicode & 0x3F));
    }
    return text;
}

void Write(FILE* out, const std::vector<Glyph>& glyphs) {
    std::fprintf(out,
                 "// Display font: 700 glyphs of 16 rows, each 0 to 8 pixels wide ('#' ink, '.' blank).\n"
                 "// A glyph block is its header, then 16 rows of exactly its width (none for width 0).\n"
                 "// Banks: 0 space; 1..94 ASCII; 95 byte 127; 96 bytes 128..160; 97..191 Western;\n"
                 "// 192..286 Central European; 287..381 Baltic; 382..509 Cyrillic; 510..604 unused;\n"
                 "// 605..699 Greek.\n"
                 "// Shapes derived from Terminus Font, Copyright (c) 2010-2014 Dimitar Toshkov Zhekov,\n"
                 "// under the SIL Open Font License 1.1; cropped to ink width by tools/fontmake.\n");
    for (size_t id = 0; id < glyphs.size(); ++id) {
        const Glyph& glyph = glyphs[id];
        std::fprintf(out, "\nglyph %zu width %d", id, glyph.width);
        if (glyph.unicode > 0x20) {
            std::fprintf(out, " U+%04X %s", glyph.unicode, Utf8(glyph.unicode).c_str());
        }
        std::fprintf(out, "\n");
        if (glyph.width == 0) continue;
        for (const uint8_t row : glyph.rows) {
            for (int column = 0; column < glyph.width; ++column) {
                std::fputc((row & (0x80 >> column)) ? '#' : '.', out);
            }
            std::fputc('\n', out);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONT-FILE OUTPUT\n", argv[0]);
        return 2;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    if (face->num_fixed_sizes > 0 ? FT_Select_Size(face, 0) != 0 : FT_Set_Pixel_Sizes(face, 0, kRows) != 0) {
        std::fprintf(stderr, "cannot size %s\n", argv[1]);
        return 1;
    }
    std::vector<Glyph> glyphs(kGlyphCount);
    for (const int blank : kBlankGlyphs) glyphs[blank].width = kBlankWidth;
    for (const GlyphRange& range : kRanges) {
        for (int byte = range.first_byte; byte <= range.last_byte; ++byte) {
            const int id = range.first_glyph + byte - range.first_byte;
            const uint16_t unicode = CODEPAGE_ToUnicode(static_cast<uint8_t>(byte), range.code_page);
            if (id == 414 || unicode == 0) continue;  // blank, or a byte the page does not define
            if (!Render(face, unicode, glyphs[id])) {
                std::fprintf(stderr, "glyph %d: U+%04X missing from the font, left empty\n", id, unicode);
            }
        }
    }
    FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    Write(out, glyphs);
    return std::fclose(out) == 0 ? 0 : 1;
}
