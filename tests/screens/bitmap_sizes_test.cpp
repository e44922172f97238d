// The display's pictures have the sizes their screens lay out: every record's width and height.
#include <gtest/gtest.h>

#include "gen/bitmaps.h"
#include "ui/gdd.h"

namespace {

// One expected size in pixels; the name only labels a failure.
struct Size {
    const char* name;
    const GDD_bitmap* bitmap;
    int width;
    int height;
};

TEST(BitmapSizes, EveryPictureHasTheSizeItsScreenLaysOut)
{
    // The sizes are written out by hand, so a picture that is redrawn at another size fails here
    // until its row, and the screen that places it, are adjusted. A new picture is not checked
    // until it gets a row. The large digits share a height of 39 but not a width: "21,5" takes 26
    // + 23 + 10 + 27 = 86 pixels before any gaps, so a number's width depends on its digits. The
    // circuit numbers are all 5 by 7 and can replace one another in place.
    const Size sizes[] = {
        // The status icons, icon 0 to 16.
        {"hot water", BITMAP_ICON_HOT_WATER, 22, 22},
        {"hot-water program", BITMAP_ICON_HOT_WATER_PROGRAM, 22, 22},
        {"extra hot water", BITMAP_ICON_EXTRA_HOT_WATER, 22, 22},
        {"heating", BITMAP_ICON_HEATING, 20, 14},
        {"cooling", BITMAP_ICON_COOLING, 22, 22},
        {"pool", BITMAP_ICON_POOL, 22, 22},
        {"external influence", BITMAP_ICON_EXTERNAL, 19, 20},
        {"holiday", BITMAP_ICON_HOLIDAY, 22, 19},
        {"time control", BITMAP_ICON_TIME_CONTROL, 20, 16},
        {"screed drying", BITMAP_ICON_SCREED_DRYING, 21, 22},
        {"heat-carrier pump", BITMAP_ICON_PUMP, 22, 22},
        {"additional heat limited", BITMAP_ICON_HEAT_LIMITED, 15, 22},
        {"additional heat on", BITMAP_ICON_HEAT_ON, 13, 22},
        {"alarms", BITMAP_ICON_ALARM, 22, 22},
        {"compressor", BITMAP_ICON_COMPRESSOR, 22, 22},
        {"party mode", BITMAP_ICON_PARTY, 22, 22},
        {"utility block", BITMAP_ICON_UTILITY_BLOCK, 22, 22},
        // The start pictures.
        {"Morvane logo", BITMAP_LOGO_MORVANE, 240, 43},
        {"Halvorn logo", BITMAP_LOGO_HALVORN, 240, 45},
        {"start picture of the other brands", BITMAP_SPLASH_HOUSE, 20, 27},
        // The main screens.
        {"thermometer", BITMAP_THERMOMETER, 10, 22},
        {"circuit 1", BITMAP_CIRCUIT_1, 5, 7},
        {"circuit 2", BITMAP_CIRCUIT_2, 5, 7},
        {"circuit 3", BITMAP_CIRCUIT_3, 5, 7},
        {"circuit 4", BITMAP_CIRCUIT_4, 5, 7},
        {"circuit 5", BITMAP_CIRCUIT_5, 5, 7},
        {"circuit 6", BITMAP_CIRCUIT_6, 5, 7},
        {"circuit 7", BITMAP_CIRCUIT_7, 5, 7},
        {"circuit 8", BITMAP_CIRCUIT_8, 5, 7},
        {"large 0", BITMAP_LARGE_0, 28, 39},
        {"large 1", BITMAP_LARGE_1, 23, 39},
        {"large 2", BITMAP_LARGE_2, 26, 39},
        {"large 3", BITMAP_LARGE_3, 28, 39},
        {"large 4", BITMAP_LARGE_4, 30, 39},
        {"large 5", BITMAP_LARGE_5, 27, 39},
        {"large 6", BITMAP_LARGE_6, 28, 39},
        {"large 7", BITMAP_LARGE_7, 26, 39},
        {"large 8", BITMAP_LARGE_8, 29, 39},
        {"large 9", BITMAP_LARGE_9, 27, 39},
        {"large degree ring", BITMAP_LARGE_DEGREE, 19, 18},
        {"large Celsius letter", BITMAP_LARGE_CELSIUS, 33, 39},
        {"large comma", BITMAP_LARGE_COMMA, 10, 18},
        {"large dot", BITMAP_LARGE_DOT, 10, 10},
        // The menus, the alarm log and the configuration list.
        {"submenu triangle", BITMAP_MENU_TRIANGLE, 5, 9},
        {"bell", BITMAP_BELL, 11, 11},
        {"hourglass", BITMAP_HOURGLASS, 20, 27},
        {"check mark", BITMAP_MARK_CHECK, 15, 8},
        {"warning mark", BITMAP_MARK_WARNING, 15, 8},
        {"cross mark", BITMAP_MARK_CROSS, 15, 8},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names every
    // picture that is off, in width and height separately. The sizes are read through the display
    // library from the picture records themselves, so nothing has to be drawn first.
    for (const Size& size : sizes) {
        EXPECT_EQ(GDD_BitmapWidth(size.bitmap), size.width) << size.name;
        EXPECT_EQ(GDD_BitmapHeight(size.bitmap), size.height) << size.name;
    }
}

}  // namespace
