// Painting the firmware's frames.
#include "hostcore/lcd_screen.h"

#include <algorithm>
#include <utility>

#include "hal/hal.h"

namespace {

QRgb BacklightColour(uint8_t percent)
{
    // The casts cut fractions off: 50 % gives red and green 37 (from 37.5) and blue 101.
    const int red = static_cast<int>(percent * 0.01 * 75);
    const int blue = static_cast<int>(percent * 0.01 * 52 + 75);
    return qRgb(red, red, blue);
}

}  // namespace

LcdScreen::LcdScreen(int displayBoxWidth)
    : scale(std::max(1, displayBoxWidth / HAL_LCD_WIDTH)),
      image(HAL_LCD_WIDTH * scale, HAL_LCD_HEIGHT * scale, QImage::Format_RGB32),
      pixelOff(qRgb(0, 0, 0))
{
    Fill(pixelOff);
}

void LcdScreen::WriteFrame(const uint8_t* frame)
{
    const int width = image.width();
    for (int y = 0; y < HAL_LCD_HEIGHT; ++y) {
        const uint8_t* row = frame + y * HAL_LCD_BYTES_PER_ROW;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y * scale));
        for (int x = 0; x < HAL_LCD_WIDTH; ++x) {
            // The top bit of a byte is its leftmost pixel, so x = 10 tests row[1] against 0x20.
            const bool lit = (row[x / 8] & (0x80 >> (x % 8))) != 0;
            std::fill_n(line + x * scale, scale, lit ? PIXEL_ON : pixelOff);
        }
        // The first line of this row's block is already painted; the other scale - 1 lines are
        // copies of it, none at scale 1.
        for (int dy = 1; dy < scale; ++dy) {
            std::copy_n(line, width, reinterpret_cast<QRgb*>(image.scanLine(y * scale + dy)));
        }
    }
    changed = true;
    firmwareOutput = true;
}

void LcdScreen::Clear(bool on)
{
    Fill(on ? PIXEL_ON : pixelOff);
    // Set here and not in Fill, because the constructor also calls Fill and its black picture must
    // not count as firmware output.
    firmwareOutput = true;
}

void LcdScreen::SetBacklight(uint8_t percent)
{
    pixelOff = BacklightColour(percent);
}

bool LcdScreen::TakeChanged()
{
    return std::exchange(changed, false);
}

void LcdScreen::Fill(QRgb colour)
{
    image.fill(colour);
    changed = true;
}
