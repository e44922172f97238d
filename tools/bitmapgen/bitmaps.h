// The display's pictures as reviewable text: reading firmware/data/bitmaps.txt into bitmap
// records and writing them as the firmware's C++ tables, refusing a picture that is malformed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One picture: its name (BITMAP_<name> in the firmware), size and rows of (width + 7) / 8 bytes,
// leftmost pixel in the top bit.
struct Bitmap {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rows;
};

// Reads "bitmap <NAME> <width> <height>" blocks, each followed by its rows of '#' (ink) and
// '.' (blank); blank lines and "//" comments are skipped. False, with "<source>:<line>: <reason>"
// in `error`, for a malformed block, a name used twice or a picture larger than the display.
bool ReadBitmaps(const std::string& content, const std::string& source, std::vector<Bitmap>& bitmaps,
                 std::string& error);

// The header declaring BITMAP_<name> for each picture, and the source defining them.
std::string BitmapsHeader(const std::vector<Bitmap>& bitmaps);
std::string BitmapsSource(const std::vector<Bitmap>& bitmaps);
