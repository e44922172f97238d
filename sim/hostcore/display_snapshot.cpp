// Drawing and saving display snapshots.
#include "hostcore/display_snapshot.h"

#include <QBuffer>
#include <QImageWriter>

#include "hal/hal.h"
#include "hostcore/whole_file.h"

namespace {

struct SnapshotPalette {
    QRgb lit;
    QRgb unlit;
};

SnapshotPalette PaletteOf(SnapshotColours colours)
{
    if (colours == SnapshotColours::BlackAndWhite) {
        return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    }
    return {SNAPSHOT_DISPLAY_LIT, SNAPSHOT_DISPLAY_UNLIT};
}

}  // namespace

QImage RenderDisplaySnapshot(const uint8_t* frame, SnapshotColours colours)
{
    const SnapshotPalette palette = PaletteOf(colours);
    // The picture starts uninitialised; the loops below set all of its pixels, so no fill is
    // needed.
    QImage picture(HAL_LCD_WIDTH * SNAPSHOT_SCALE, HAL_LCD_HEIGHT * SNAPSHOT_SCALE, QImage::Format_RGB888);
    for (int y = 0; y < HAL_LCD_HEIGHT; ++y) {
        for (int x = 0; x < HAL_LCD_WIDTH; ++x) {
            // Pixel x = 10 lies in byte 1 of its row under the mask 0x80 >> 2 = 0x20.
            const bool lit = (frame[y * HAL_LCD_BYTES_PER_ROW + x / 8] & (0x80 >> (x % 8))) != 0;
            const QRgb colour = lit ? palette.lit : palette.unlit;
            for (int dy = 0; dy < SNAPSHOT_SCALE; ++dy) {
                for (int dx = 0; dx < SNAPSHOT_SCALE; ++dx) {
                    // Frame pixel (10, 2) becomes the block from x 40 to 43 and y 8 to 11.
                    picture.setPixel(x * SNAPSHOT_SCALE + dx, y * SNAPSHOT_SCALE + dy, colour);
                }
            }
        }
    }
    if (colours == SnapshotColours::BlackAndWhite) {
        // A full palette: with fewer than 17 colours the file would be written with 4 bits.
        QList<QRgb> table(256, palette.unlit);
        // Both colours drawn above are in the table exactly, so the conversion changes no pixel's
        // colour.
        table[0] = palette.lit;
        return picture.convertToFormat(QImage::Format_Indexed8, table);
    }
    return picture;
}

std::optional<QString> SaveDisplaySnapshot(const QImage& picture, const QString& path)
{
    // The bitmap is encoded in memory first: if the writer fails, its error is returned before the
    // file at the path is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(picture)) {
        return writer.errorString();
    }
    return WriteWholeFile(path, bytes);
}
