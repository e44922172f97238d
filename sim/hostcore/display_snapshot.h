// Snapshots of the controller's display: the firmware's frame drawn four times its size in
// black and white or in the display's colours, and saved as a bitmap file. The picture comes
// from the frame itself, so it is exact whatever the window shows.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

enum class SnapshotColours {
    BlackAndWhite,  // lit black on white, saved with 8 bits per pixel
    Display,        // the display's blue, saved with 24 bits per pixel
};

constexpr int SNAPSHOT_SCALE = 4;
constexpr QRgb SNAPSHOT_DISPLAY_LIT = 0xFF8989FF;    // (137, 137, 255)
constexpr QRgb SNAPSHOT_DISPLAY_UNLIT = 0xFF4B4B7F;  // (75, 75, 127)

// One frame: 30 bytes per row, the leftmost pixel in the top bit of the row's first byte.
QImage RenderDisplaySnapshot(const uint8_t* frame, SnapshotColours colours);

// Writes the picture as a bitmap file in one piece: a file that was there stays as it was
// unless the whole new picture is written, and a name that is not a regular file (a symbolic
// link) is left alone. The reason when it fails.
std::optional<QString> SaveDisplaySnapshot(const QImage& picture, const QString& path);
