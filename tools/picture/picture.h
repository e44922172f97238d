// Review pictures of the build tools: an 8-bit grey picture and its PNG file, written without
// any image library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t PICTURE_PAPER = 255;
constexpr uint8_t PICTURE_INK = 0;

struct Picture {
    int width;
    int height;
    std::vector<uint8_t> pixels;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, PICTURE_PAPER) {}
    // Points outside the picture are left out.
    void Set(int x, int y, uint8_t grey) {
        if (x >= 0 && x < width && y >= 0 && y < height) pixels[static_cast<size_t>(y) * width + x] = grey;
    }
};

// The picture as a PNG with its data in stored (uncompressed) deflate blocks; false when the
// file cannot be written.
bool WritePng(const Picture& picture, const std::string& path);
