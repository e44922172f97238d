// bitmapgen: turns the display's pictures in firmware/data/bitmaps.txt into the firmware's
// bitmap tables, or refuses the file with the line and reason.
// Usage: bitmapgen BITMAPS.txt OUTPUT-FOLDER (writes bitmaps.h and bitmaps.cpp).
#include <cstdio>
#include <fstream>
#include <sstream>

#include "bitmaps.h"

namespace {

bool WriteWhole(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: bitmapgen BITMAPS.txt OUTPUT-FOLDER\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::vector<Bitmap> bitmaps;
    std::string error;
    if (!ReadBitmaps(content.str(), argv[1], bitmaps, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string folder = argv[2];
    if (!WriteWhole(folder + "/bitmaps.h", BitmapsHeader(bitmaps)) ||
        !WriteWhole(folder + "/bitmaps.cpp", BitmapsSource(bitmaps))) {
        std::fprintf(stderr, "bitmapgen: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
