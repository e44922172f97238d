// Test helpers for the display: a cleared frame buffer and pixel reads.
#pragma once

#include "hal/hal.h"
#include "ui/gdd.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

inline bool Lit(int x, int y) {
    return (GDD_buffer[y * GDD_BYTES_PER_ROW + x / 8] & (0x80 >> (x % 8))) != 0;
}

using Points = std::set<std::pair<int, int>>;

inline Points LitPoints() {
    Points points;
    for (int y = 0; y < GDD_HEIGHT; ++y) {
        for (int x = 0; x < GDD_WIDTH; ++x) {
            if (Lit(x, y)) points.insert({x, y});
        }
    }
    return points;
}

inline int LitCount() {
    int count = 0;
    for (int y = 0; y < GDD_HEIGHT; ++y) {
        for (int x = 0; x < GDD_WIDTH; ++x) count += Lit(x, y);
    }
    return count;
}

// Lit pixels of the area x..x + width - 1, y..y + height - 1.
inline int LitIn(int x, int y, int width, int height) {
    int count = 0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) count += Lit(column, row);
    }
    return count;
}

// A blank screen in bank 0 with the changed flag down.
class Screen : public ::testing::Test {
protected:
    void SetUp() override {
        HAL_Reset();
        GDD_Init();
        GDD_ClearScreen(0);
        GDD_changed = 0;
    }
    void TearDown() override { GDD_SetCodePage(1); }
};
