// The demo pictures decoded by libjpeg, and damaged or missing pictures refused with a message
// instead of ending the program.
#include <gtest/gtest.h>

#include <QFile>

#include "hostcore/demo_panels.h"
#include "hostcore/jpeg_picture.h"

namespace {

QString PictureFile(const DemoPanelLayout& layout)
{
    return QStringLiteral(ORVO_SOURCE_DIR "/sim/pictures/%1").arg(QLatin1String(layout.picture));
}

QByteArray PictureBytes(const DemoPanelLayout& layout)
{
    QFile file(PictureFile(layout));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    return file.readAll();
}

}  // namespace

TEST(JpegPicture, TheDemoPicturesHaveTheirPanelsSizes)
{
    for (const DemoPanelLayout* layout : {&HALVORN_DEMO_PANEL, &MORVANE_DEMO_PANEL}) {
        const JpegPicture picture = LoadJpeg(PictureFile(*layout));
        EXPECT_TRUE(picture.error.isEmpty()) << qPrintable(picture.error);
        EXPECT_EQ(picture.image.size(), layout->pictureSize) << layout->picture;
        EXPECT_EQ(picture.image.format(), QImage::Format_RGB888);
    }
}

TEST(JpegPicture, DamagedOrMissingPicturesGiveAnEmptyImageAndAMessage)
{
    const QByteArray whole = PictureBytes(HALVORN_DEMO_PANEL);
    QByteArray flipped = whole;
    for (qsizetype i = 200; i < flipped.size(); i += 7) {
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    }
    QByteArray badMarker = whole;
    badMarker[1] = 0x00;  // the start-of-image marker is gone
    const QByteArray cases[] = {
        {},
        QByteArray("this is no picture at all"),
        whole.left(whole.size() / 2),
        whole.left(40),
        flipped,
        badMarker,
    };
    for (const QByteArray& bytes : cases) {
        const JpegPicture picture = DecodeJpeg(bytes);
        EXPECT_TRUE(picture.image.isNull()) << bytes.size();
        EXPECT_FALSE(picture.error.isEmpty()) << bytes.size();
    }

    const JpegPicture missing = LoadJpeg(QStringLiteral("/nonexistent/panel.jpg"));
    EXPECT_TRUE(missing.image.isNull());
    EXPECT_TRUE(missing.error.startsWith(QStringLiteral("/nonexistent/panel.jpg: "))) << qPrintable(missing.error);
}

TEST(JpegPicture, APictureLargerThanAnyPanelIsRefusedUnread)
{
    QByteArray huge = PictureBytes(HALVORN_DEMO_PANEL);
    // The frame header (SOF0 or SOF2) holds the height and width after the marker, length and
    // precision.
    qsizetype frame = huge.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0) {
        frame = huge.indexOf(QByteArray("\xFF\xC2", 2));
    }
    ASSERT_GE(frame, 0);
    for (const int at : {5, 7}) {  // height and width 8192, big-endian
        huge[frame + at] = 0x20;
        huge[frame + at + 1] = 0x00;
    }
    const JpegPicture picture = DecodeJpeg(huge);
    EXPECT_TRUE(picture.image.isNull());
    EXPECT_EQ(picture.error, QStringLiteral("The picture is larger than 4096 x 4096 pixels"));
}
