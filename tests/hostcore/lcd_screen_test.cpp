// The display picture painted from the firmware's frames.
#include <gtest/gtest.h>

#include <array>

#include "hal/hal.h"
#include "hostcore/lcd_screen.h"

namespace {

using Frame = std::array<uint8_t, HAL_LCD_BYTES_PER_ROW * HAL_LCD_HEIGHT>;

}  // namespace

// Each byte holds eight pixels of a row, with its top bit on the left, so 0x80 in byte 0 is x = 0
// and 0x01 in byte 29 is x = 29 * 8 + 7 = 239. The neighbours at x = 1 and x = 238 must stay
// unlit, which catches a reversed bit order.
TEST(LcdScreen, PaintsEachBitLeftmostPixelFirst)
{
    LcdScreen screen(240);
    screen.SetBacklight(100);
    Frame frame{};
    frame[0] = 0x80;                                       // pixel (0, 0)
    frame[5 * HAL_LCD_BYTES_PER_ROW + 29] = 0x01;          // pixel (239, 5)
    // Takes any change noted before the frame is written, so that the check after WriteFrame
    // answers for the frame alone.
    screen.TakeChanged();
    screen.WriteFrame(frame.data());
    EXPECT_TRUE(screen.TakeChanged());
    const QRgb unlit = qRgb(75, 75, 127);
    EXPECT_EQ(screen.Image().pixel(0, 0), LcdScreen::PIXEL_ON);
    EXPECT_EQ(screen.Image().pixel(1, 0), unlit);
    EXPECT_EQ(screen.Image().pixel(239, 5), LcdScreen::PIXEL_ON);
    EXPECT_EQ(screen.Image().pixel(238, 5), unlit);
}

// Compares with the colour written out rather than with PIXEL_ON, so a changed constant fails here
// too. ASSERT stops at the first wrong pixel instead of reporting up to 240 * 128 of them.
TEST(LcdScreen, AllSetLightsTheWholeDisplay)
{
    LcdScreen screen(240);
    Frame frame;
    frame.fill(0xFF);
    screen.WriteFrame(frame.data());
    const QImage& image = screen.Image();
    ASSERT_EQ(image.size(), QSize(240, 128));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_EQ(image.pixel(x, y), qRgb(137, 138, 255)) << x << "," << y;
        }
    }
}

TEST(LcdScreen, BacklightSetsTheUnlitColourForTheNextClear)
{
    struct Case {
        int percent;
        QRgb unlit;
    };
    // At 50 percent each channel is halfway between its values at 0 and 100, rounded down: red (0
    // + 75) / 2 = 37, blue (75 + 127) / 2 = 101.
    for (const Case& c : {Case{100, qRgb(75, 75, 127)}, Case{0, qRgb(0, 0, 75)}, Case{50, qRgb(37, 37, 101)}}) {
        LcdScreen screen(240);
        screen.SetBacklight(static_cast<uint8_t>(c.percent));
        EXPECT_EQ(screen.Image().pixel(10, 10), qRgb(0, 0, 0));  // not before the next clear
        screen.Clear(false);
        EXPECT_EQ(screen.Image().pixel(10, 10), c.unlit) << c.percent;
    }
}

TEST(LcdScreen, AWiderDisplayBoxScalesEachPixel)
{
    LcdScreen screen(480);
    EXPECT_EQ(screen.Scale(), 2);
    Frame frame{};
    // At scale 2, firmware pixel (1, 0) covers image columns 2 and 3 in rows 0 and 1. Image pixel
    // (1, 0) still belongs to firmware pixel (0, 0), which is unlit.
    frame[0] = 0x40;  // pixel (1, 0)
    screen.WriteFrame(frame.data());
    for (const QPoint at : {QPoint(2, 0), QPoint(3, 0), QPoint(2, 1), QPoint(3, 1)}) {
        EXPECT_EQ(screen.Image().pixel(at), LcdScreen::PIXEL_ON);
    }
    EXPECT_NE(screen.Image().pixel(1, 0), LcdScreen::PIXEL_ON);
    EXPECT_FALSE(LcdScreen(240).HasFirmwareOutput());
    EXPECT_TRUE(screen.HasFirmwareOutput());
}
