// Display snapshots drawn from a frame and saved as bitmap files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>

#include "../file_size_limit.h"
#include "hal/hal.h"
#include "hostcore/display_snapshot.h"

namespace {

using Frame = std::array<uint8_t, HAL_LCD_BYTES_PER_ROW * HAL_LCD_HEIGHT>;

struct Colours {
    SnapshotColours mode;
    QRgb lit;
    QRgb unlit;
};

constexpr Colours kModes[] = {
    {SnapshotColours::BlackAndWhite, qRgb(0, 0, 0), qRgb(255, 255, 255)},
    {SnapshotColours::Display, qRgb(137, 137, 255), qRgb(75, 75, 127)},
};

QByteArray Contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}  // namespace

// Display pixel (x, y) is the 4 x 4 block from (4x, 4y); the rightmost column is bit 0 of
// the row's last byte.
TEST(DisplaySnapshot, EachPixelBecomesAFourByFourBlock)
{
    Frame frame{};
    frame[0] = 0x80;                              // (0, 0)
    frame[7 * HAL_LCD_BYTES_PER_ROW + 29] = 0x01;  // (239, 7)
    for (const Colours& colours : kModes) {
        const QImage picture = RenderDisplaySnapshot(frame.data(), colours.mode);
        ASSERT_EQ(picture.size(), QSize(960, 512));
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                EXPECT_EQ(picture.pixel(i, j), colours.lit);
                EXPECT_EQ(picture.pixel(956 + i, 28 + j), colours.lit);
            }
            EXPECT_EQ(picture.pixel(4, i), colours.unlit);
            EXPECT_EQ(picture.pixel(955, 28 + i), colours.unlit);
            EXPECT_EQ(picture.pixel(956 + i, 32), colours.unlit);
        }
    }
}

TEST(DisplaySnapshot, BlackAndWhiteHasEightBitsAndColourTwentyFour)
{
    const Frame frame{};
    EXPECT_EQ(RenderDisplaySnapshot(frame.data(), SnapshotColours::BlackAndWhite).depth(), 8);
    EXPECT_EQ(RenderDisplaySnapshot(frame.data(), SnapshotColours::Display).depth(), 24);
}

// A picture that cannot be written, or stops part-way as on a full disk, leaves the file that
// was there as it was.
TEST(DisplaySnapshot, AFailedWriteKeepsTheFileThatWasThere)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("display.bmp"));
    Frame frame{};
    frame[100] = 0xA5;
    const QImage picture = RenderDisplaySnapshot(frame.data(), SnapshotColours::Display);
    ASSERT_EQ(SaveDisplaySnapshot(picture, path), std::nullopt);
    const QByteArray saved = Contents(path);
    EXPECT_EQ(QImage(path).pixel(4 * 80, 4 * 3), SNAPSHOT_DISPLAY_LIT);  // the top bit of byte 10, row 3

    EXPECT_NE(SaveDisplaySnapshot(QImage(), path), std::nullopt);
    EXPECT_EQ(Contents(path), saved);
    {
        const FileSizeLimit limit(1000);
        EXPECT_NE(SaveDisplaySnapshot(RenderDisplaySnapshot(Frame{}.data(), SnapshotColours::Display), path),
                  std::nullopt);
    }
    EXPECT_EQ(Contents(path), saved);
    EXPECT_NE(SaveDisplaySnapshot(picture, folder.filePath(QStringLiteral("missing/display.bmp"))), std::nullopt);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("display.bmp")});
}

// A link at the chosen name is neither replaced nor written through.
TEST(DisplaySnapshot, ALinkAtTheChosenNameIsLeftAlone)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("elsewhere.bmp"));
    const QString path = folder.filePath(QStringLiteral("display.bmp"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    ASSERT_TRUE(QFile::link(target, path));

    const std::optional<QString> error =
        SaveDisplaySnapshot(RenderDisplaySnapshot(Frame{}.data(), SnapshotColours::BlackAndWhite), path);
    ASSERT_NE(error, std::nullopt);
    EXPECT_TRUE(error->contains(QStringLiteral("symbolic link")));
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
    EXPECT_EQ(Contents(target), QByteArray("mine"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList({"display.bmp", "elsewhere.bmp"}));
}
