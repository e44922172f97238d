// Build-time generator: turns the reviewable glyph table firmware/data/font.txt into the
// firmware's C++ font table, refusing a table that breaks the display font's rules.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kGlyphCount = 700;
constexpr int kRows = 16;
constexpr int kMaxWidth = 8;

struct Glyph {
    int width = 0;
    unsigned char rows[kRows] = {};
};

// Glyphs whose width and emptiness are fixed: the space, byte 127 and the blank that the
// bytes 128..160 share (among them the non-breaking space).
struct FixedGlyph {
    int id;
    int width;
};
constexpr FixedGlyph kFixed[] = {{0, 4}, {95, 0}, {96, 4}};

struct Reader {
    std::istream& in;
    std::string path;
    int line_number = 0;
    std::string error;

    bool Next(std::string& line) {
        while (std::getline(in, line)) {
            ++line_number;
            if (!line.empty() && line.rfind("//", 0) != 0) return true;
        }
        return false;
    }
    bool Fail(const std::string& message) {
        error = path + ":" + std::to_string(line_number) + ": " + message;
        return false;
    }
};

bool ReadGlyph(Reader& reader, const std::string& header, int expected_id, Glyph& glyph) {
    std::istringstream words(header);
    std::string keyword, width_keyword;
    int id = -1;
    if (!(words >> keyword >> id >> width_keyword >> glyph.width) || keyword != "glyph" ||
        width_keyword != "width") {
        return reader.Fail("expected 'glyph <id> width <w>'");
    }
    if (id != expected_id) return reader.Fail("glyph " + std::to_string(expected_id) + " expected");
    if (glyph.width < 0 || glyph.width > kMaxWidth) return reader.Fail("width outside 0..8");
    if (glyph.width == 0) return true;
    for (int row = 0; row < kRows; ++row) {
        std::string pixels;
        if (!reader.Next(pixels)) return reader.Fail("glyph ends before its 16 rows");
        if (static_cast<int>(pixels.size()) != glyph.width) {
            return reader.Fail("row is not exactly as wide as the glyph");
        }
        for (int column = 0; column < glyph.width; ++column) {
            if (pixels[column] == '#') {
                glyph.rows[row] |= static_cast<unsigned char>(0x80 >> column);
            } else if (pixels[column] != '.') {
                return reader.Fail("pixel other than '#' or '.'");
            }
        }
    }
    return true;
}

bool ReadFont(Reader& reader, std::vector<Glyph>& glyphs) {
    std::string line;
    while (reader.Next(line)) {
        if (static_cast<int>(glyphs.size()) == kGlyphCount) return reader.Fail("more than 700 glyphs");
        Glyph glyph;
        if (!ReadGlyph(reader, line, static_cast<int>(glyphs.size()), glyph)) return false;
        glyphs.push_back(glyph);
    }
    if (static_cast<int>(glyphs.size()) != kGlyphCount) return reader.Fail("fewer than 700 glyphs");
    for (const FixedGlyph& fixed : kFixed) {
        const Glyph& glyph = glyphs[fixed.id];
        bool blank = true;
        for (const unsigned char row : glyph.rows) blank = blank && row == 0;
        if (glyph.width != fixed.width || !blank) {
            return reader.Fail("glyph " + std::to_string(fixed.id) + " must be a blank of width " +
                               std::to_string(fixed.width));
        }
    }
    return true;
}

void WriteSource(std::ostream& out, const std::vector<Glyph>& glyphs) {
    out << "// Generated from firmware/data/font.txt by tools/fontgen; do not edit.\n"
           "#include \"ui/gdd.h\"\n\n"
           "const uint8_t GDD_font[GDD_FONT_GLYPHS * GDD_GLYPH_BYTES] = {\n";
    for (size_t id = 0; id < glyphs.size(); ++id) {
        out << "    " << glyphs[id].width << ",";
        for (const unsigned char row : glyphs[id].rows) out << " " << static_cast<int>(row) << ",";
        out << "  // " << id << "\n";
    }
    out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s font.txt output.cpp\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    Reader reader{in, argv[1], 0, {}};
    std::vector<Glyph> glyphs;
    if (!ReadFont(reader, glyphs)) {
        std::fprintf(stderr, "%s\n", reader.error.c_str());
        return 1;
    }
    std::ostringstream source;
    WriteSource(source, glyphs);
    std::ofstream out(argv[2]);
    out << source.str();
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
