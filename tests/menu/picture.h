// Pictures of the display for review: the frame buffer, three times enlarged, as PNG in the
// build folder.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "ui/gdd.h"

inline void SavePicture(const char* name)
{
    QImage frame(GDD_buffer, GDD_WIDTH, GDD_HEIGHT, GDD_BYTES_PER_ROW, QImage::Format_Mono);
    frame.setColorTable({qRgb(0xC8, 0xD8, 0xB8), qRgb(0x18, 0x28, 0x18)});  // pixel off, pixel on
    const QString path = QString(ORVO_BUILD_DIR) + "/" + name;
    EXPECT_TRUE(frame.scaled(3 * GDD_WIDTH, 3 * GDD_HEIGHT).save(path, "PNG")) << path.toStdString();
}
