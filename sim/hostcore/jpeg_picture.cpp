// libjpeg decompression into a QImage, with errors and warnings caught.
#include "hostcore/jpeg_picture.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

QString LibraryMessage(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    return QString::fromLocal8Bit(text);
}

// Called for a fatal error instead of the library's, which ends the process.
[[noreturn]] void EscapeOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->escape, 1);
}

// Counts the warnings without printing them; a picture with any is taken as damaged.
void CountWarning(j_common_ptr info, int level)
{
    if (level < 0) {
        ++info->err->num_warnings;
    }
}

constexpr JDIMENSION kLargestSide = 4096;  // pixels; larger pictures are refused unread

enum class Outcome { Decoded, TooLarge, Failed };

// The decoding proper. A library error jumps back to the start of DecodeTrapped; nothing here
// owns resources across a library call, and `image` belongs to the caller.
Outcome DecodeInto(jpeg_decompress_struct& info, const QByteArray& bytes, QImage& image)
{
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > kLargestSide || info.image_height > kLargestSide) {
        return Outcome::TooLarge;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return Outcome::Decoded;
}

// Holds no objects of its own, so that the long jump back skips no destructor.
Outcome DecodeTrapped(jpeg_decompress_struct& info, ErrorTrap& trap, const QByteArray& bytes, QImage& image)
{
    if (setjmp(trap.escape) != 0) {
        return Outcome::Failed;
    }
    return DecodeInto(info, bytes, image);
}

}  // namespace

JpegPicture DecodeJpeg(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        return {{}, QStringLiteral("The picture is empty")};
    }
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = EscapeOnError;
    trap.manager.emit_message = CountWarning;
    jpeg_create_decompress(&info);

    JpegPicture picture;
    QImage image;
    switch (DecodeTrapped(info, trap, bytes, image)) {
    case Outcome::Decoded:
        if (trap.manager.num_warnings == 0) {
            picture.image = image;
            break;
        }
        [[fallthrough]];  // a warning, such as data cut short, means a damaged picture
    case Outcome::Failed:
        picture.error =
            QStringLiteral("The picture is damaged: %1").arg(LibraryMessage(reinterpret_cast<j_common_ptr>(&info)));
        break;
    case Outcome::TooLarge:
        picture.error = QStringLiteral("The picture is larger than %1 x %1 pixels").arg(kLargestSide);
        break;
    }
    jpeg_destroy_decompress(&info);
    return picture;
}

JpegPicture LoadJpeg(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
    }
    JpegPicture picture = DecodeJpeg(file.readAll());
    if (!picture.error.isEmpty()) {
        picture.error = QStringLiteral("%1: %2").arg(path, picture.error);
    }
    return picture;
}
