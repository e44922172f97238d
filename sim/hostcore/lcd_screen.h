// The host side of the controller's LCD: the firmware's 240 x 128 one-bit frames painted into
// a picture in the display's colours, lit pixels in the LCD's blue and unlit ones in the
// backlight's colour. Writing only marks the picture changed; a view shows it on its own timer.
#pragma once

#include <QImage>

#include <cstdint>

class LcdScreen {
public:
    static constexpr QRgb PIXEL_ON = 0xFF898AFF;  // (137, 138, 255)

    // Scales the display to the display box (integer factor, at least 1); black until the
    // firmware sets the backlight.
    explicit LcdScreen(int displayBoxWidth);

    // One frame: 30 bytes per row, the leftmost pixel in the top bit of the row's first byte.
    void WriteFrame(const uint8_t* frame);
    // The whole display lit or unlit.
    void Clear(bool on);
    // 0..100 %: the unlit colour from dark blue (0, 0, 75) to (75, 75, 127) at full light; it
    // shows from the next frame or clear.
    void SetBacklight(uint8_t percent);

    const QImage& Image() const { return image; }
    int Scale() const { return scale; }
    QRgb PixelOff() const { return pixelOff; }

    // Whether the picture changed since the last call.
    bool TakeChanged();
    // Whether the firmware has written to the display since the screen was made.
    bool HasFirmwareOutput() const { return firmwareOutput; }

private:
    void Fill(QRgb colour);

    int scale;
    QImage image;
    QRgb pixelOff;
    bool changed = true;
    bool firmwareOutput = false;
};
