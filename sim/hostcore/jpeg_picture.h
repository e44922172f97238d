// JPEG pictures decoded with libjpeg. A damaged picture never ends the program: libjpeg's own
// error handling would, so its errors come back here as a message with an empty picture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

struct JpegPicture {
    QImage image;   // RGB, 8 bits a channel; null when the picture could not be decoded
    QString error;  // why not
};

JpegPicture DecodeJpeg(const QByteArray& bytes);
// The picture in a file or a resource (":/...").
JpegPicture LoadJpeg(const QString& path);
