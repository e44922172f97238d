// Reading the display's pictures from their text form and writing them as C++ tables.
#include "bitmaps.h"

#include <cctype>
#include <set>
#include <sstream>

namespace {

constexpr int kMaxWidth = 240;
constexpr int kMaxHeight = 128;

bool IsName(const std::string& name)
{
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return true;
}

bool IsSkipped(const std::string& line) { return line.empty() || line.rfind("//", 0) == 0; }

class Reader {
public:
    Reader(const std::string& content, const std::string& source) : in_(content), source_(source) {}

    // The next line that is not skipped; false at the end.
    bool Next(std::string& line)
    {
        while (std::getline(in_, line)) {
            ++line_number_;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!IsSkipped(line)) {
                return true;
            }
        }
        return false;
    }

    bool Fail(const std::string& reason, std::string& error) const
    {
        error = source_ + ":" + std::to_string(line_number_) + ": " + reason;
        return false;
    }

private:
    std::istringstream in_;
    std::string source_;
    int line_number_ = 0;
};

bool ReadHeader(const std::string& line, Bitmap& bitmap)
{
    std::istringstream words(line);
    std::string keyword, rest;
    return static_cast<bool>(words >> keyword >> bitmap.name >> bitmap.width >> bitmap.height) && !(words >> rest) &&
           keyword == "bitmap";
}

bool ReadRow(const std::string& pixels, int row, Bitmap& bitmap)
{
    if (static_cast<int>(pixels.size()) != bitmap.width) {
        return false;
    }
    const int bytes_per_row = (bitmap.width + 7) / 8;
    for (int column = 0; column < bitmap.width; ++column) {
        if (pixels[column] == '#') {
            bitmap.rows[row * bytes_per_row + column / 8] |= static_cast<uint8_t>(0x80 >> column % 8);
        } else if (pixels[column] != '.') {
            return false;
        }
    }
    return true;
}

std::string Hex(uint8_t value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[value >> 4] + kDigits[value & 15];
}

}  // namespace

bool ReadBitmaps(const std::string& content, const std::string& source, std::vector<Bitmap>& bitmaps,
                 std::string& error)
{
    Reader reader(content, source);
    std::set<std::string> names;
    std::string line;
    while (reader.Next(line)) {
        Bitmap bitmap;
        if (!ReadHeader(line, bitmap)) {
            return reader.Fail("expected 'bitmap <NAME> <width> <height>'", error);
        }
        if (!IsName(bitmap.name) || !names.insert(bitmap.name).second) {
            return reader.Fail("'" + bitmap.name + "' is no name of capitals, digits and '_', or is used twice", error);
        }
        if (bitmap.width < 1 || bitmap.width > kMaxWidth || bitmap.height < 1 || bitmap.height > kMaxHeight) {
            return reader.Fail("a picture is 1..240 pixels wide and 1..128 high", error);
        }
        bitmap.rows.assign(static_cast<size_t>((bitmap.width + 7) / 8 * bitmap.height), 0);
        for (int row = 0; row < bitmap.height; ++row) {
            if (!reader.Next(line)) {
                return reader.Fail(bitmap.name + " ends before its " + std::to_string(bitmap.height) + " rows", error);
            }
            if (!ReadRow(line, row, bitmap)) {
                return reader.Fail("a row of " + bitmap.name + " is " + std::to_string(bitmap.width) +
                                       " pixels of '#' or '.'",
                                   error);
            }
        }
        bitmaps.push_back(bitmap);
    }
    return true;
}

std::string BitmapsHeader(const std::vector<Bitmap>& bitmaps)
{
    std::string out = "// Generated from firmware/data/bitmaps.txt by tools/bitmapgen; do not edit.\n"
                      "// The display's pictures as GDD_bitmap records.\n"
                      "#pragma once\n\n#include \"ui/gdd.h\"\n\n";
    for (const Bitmap& bitmap : bitmaps) {
        out += "extern const GDD_bitmap BITMAP_" + bitmap.name + "[];\n";
    }
    return out;
}

std::string BitmapsSource(const std::vector<Bitmap>& bitmaps)
{
    std::string out = "// Generated from firmware/data/bitmaps.txt by tools/bitmapgen; do not edit.\n"
                      "#include \"gen/bitmaps.h\"\n";
    for (const Bitmap& bitmap : bitmaps) {
        out += "\nconst GDD_bitmap BITMAP_" + bitmap.name + "[] = {\n    " + std::to_string(bitmap.width) + ", " +
               std::to_string(bitmap.height) + ",";
        const size_t bytes_per_row = static_cast<size_t>((bitmap.width + 7) / 8);
        for (size_t i = 0; i < bitmap.rows.size(); ++i) {
            out += (i % bytes_per_row == 0 ? "\n    " : " ") + Hex(bitmap.rows[i]) + ",";
        }
        out += "\n};\n";
    }
    return out;
}
