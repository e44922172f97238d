// Dev-time tool: draws the two front-panel pictures of the demo windows, with the display
// window, keys, knob, knob button and LED where the windows place their live controls, and
// writes them as JPEG files. Run by hand when the pictures are to change:
//   demopanels <folder>     (writes halvorn-demo.jpg and morvane-demo.jpg there)
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

#include <jpeglib.h>

#include "hostcore/demo_panels.h"

namespace {

// Paints each panel into an RGB image with QPainter and encodes it through libjpeg. DrawPanel
// layers the parts from back to front, taking the control positions from the shared
// DemoPanelLayout, while Decoration adds the housing and wordmark areas. main handles the panels
// in turn and stops at the first file it can't write.
constexpr int kQuality = 92;

const QColor kWall(226, 222, 214);
const QColor kBodyLight(250, 250, 248);
const QColor kBodyDark(214, 216, 218);
const QColor kBezel(52, 56, 62);
const QColor kLcdUnlit(75, 75, 127);
const QColor kKeyFace(236, 238, 240);
const QColor kKeyEdge(150, 154, 160);
const QColor kMarking(60, 64, 72);

// Matched by index with layout.keys in DrawPanel, so the order must agree and a layout may have at
// most five keys.
const char* const kKeyMarks[] = {"I/O", "Mode", "i", "Menu", "\u2190"};

struct Decoration {
    QRect body;      // the panel's housing on the wall
    QRect wordmark;  // where the product name is printed
};

void DrawBody(QPainter& painter, QSize size, const Decoration& decoration)
{
    painter.fillRect(QRect(QPoint(0, 0), size), kWall);
    QLinearGradient shade(decoration.body.topLeft(), decoration.body.bottomLeft());
    shade.setColorAt(0, kBodyLight);
    shade.setColorAt(1, kBodyDark);
    painter.setPen(QPen(kKeyEdge, 1.5));
    painter.setBrush(shade);
    painter.drawRoundedRect(decoration.body, 14, 14);
    QFont font(QStringLiteral("DejaVu Sans"), 13, QFont::Bold);
    font.setLetterSpacing(QFont::PercentageSpacing, 110);
    painter.setFont(font);
    painter.setPen(kMarking);
    painter.drawText(decoration.wordmark, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ORVO 100"));
}

void DrawDisplayWindow(QPainter& painter, QRect display)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBezel);
    // The bezel reaches 8 pixels beyond the display on each side; the fill after it covers the
    // display exactly and leaves that rim visible.
    painter.drawRoundedRect(display.adjusted(-8, -8, 8, 8), 6, 6);
    painter.fillRect(display, kLcdUnlit);
}

void DrawKey(QPainter& painter, QRect key, const char* mark)
{
    QRadialGradient face(key.center(), key.width() * 0.6);
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, kKeyFace);
    painter.setPen(QPen(kKeyEdge, 1.5));
    painter.setBrush(face);
    // The inset leaves room for the 1.5-pixel outline, half of which falls outside the shape.
    painter.drawRoundedRect(key.adjusted(2, 2, -2, -2), 8, 8);
    painter.setPen(kMarking);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 7, QFont::Bold));
    painter.drawText(key, Qt::AlignCenter, QString::fromUtf8(mark));
}

void DrawKnob(QPainter& painter, QRect area)
{
    // Fits the circle to the shorter side, less 8 pixels: an area of 100 x 120 gives a diameter of
    // 92.
    const int diameter = std::min(area.width(), area.height()) - 8;
    const QRect knob(area.center() - QPoint(diameter / 2, diameter / 2), QSize(diameter, diameter));
    // The gradient's centre sits up and to the left of the knob's, which makes the light seem to
    // come from there.
    QRadialGradient metal(knob.center() - QPoint(diameter / 6, diameter / 6), diameter * 0.7);
    metal.setColorAt(0, QColor(245, 246, 248));
    metal.setColorAt(1, QColor(150, 155, 162));
    painter.setPen(QPen(kKeyEdge, 2));
    painter.setBrush(metal);
    painter.drawEllipse(knob);
    painter.setPen(QPen(kMarking, 3, Qt::SolidLine, Qt::RoundCap));
    // The pointer mark aims straight up. For a diameter of 92 it runs from 40 to 23 pixels above
    // the centre.
    painter.drawLine(knob.center() - QPoint(0, diameter / 2 - 6), knob.center() - QPoint(0, diameter / 4));
}

void DrawKnobButton(QPainter& painter, QRect button)
{
    painter.setPen(QPen(kKeyEdge, 1.5));
    painter.setBrush(kKeyFace);
    painter.drawRoundedRect(button.adjusted(1, 1, -1, -1), 10, 10);
    painter.setPen(kMarking);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
    painter.drawText(button, Qt::AlignCenter, QStringLiteral("OK"));
}

void DrawLed(QPainter& painter, QPoint at)
{
    painter.setPen(QPen(kBezel, 2));
    painter.setBrush(QColor(40, 90, 40));
    // `at` is the LED's top left corner, not its centre. The ellipse is 2 pixels larger on each
    // side.
    painter.drawEllipse(QRect(at, QSize(DEMO_LED_SIZE, DEMO_LED_SIZE)).adjusted(-2, -2, 2, 2));
}

QImage DrawPanel(const DemoPanelLayout& layout, const Decoration& decoration)
{
    QImage picture(layout.pictureSize, QImage::Format_RGB888);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Must come first: it fills the whole picture, whose pixels QImage leaves uninitialised, and
    // would cover anything drawn earlier.
    DrawBody(painter, layout.pictureSize, decoration);
    DrawDisplayWindow(painter, layout.display);
    for (size_t i = 0; i < layout.keys.size(); ++i) {
        DrawKey(painter, QRect(layout.keys[i].at, QSize(DEMO_KEY_SIZE, DEMO_KEY_SIZE)), kKeyMarks[i]);
    }
    DrawKnob(painter, layout.knob);
    if (layout.knobButton) {
        DrawKnobButton(painter, *layout.knobButton);
    }
    DrawLed(painter, layout.led);
    return picture;
}

// Expects three bytes per pixel in RGB order, matching the input_components and in_color_space set
// below.
bool WriteJpeg(const QImage& picture, const QString& path)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) {
        return false;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Set before jpeg_create_compress, which may already report errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality follows because the
    // defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. Fetching each row by its
    // own pointer skips the padding QImage adds to align rows to 4 bytes. The cast is needed
    // because libjpeg takes non-const rows, though it only reads them here.
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(picture.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes the last buffered bytes, so a disk that fills up at this point still counts
    // as a failure.
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QGuiApplication is constructed, so this has to come
    // before it. With "offscreen" the tool runs without a display; a value already set by the user
    // wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    // Tested after the application exists because Qt removes the options it recognises from argc
    // and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: demopanels <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const struct {
        const DemoPanelLayout& layout;
        Decoration decoration;
    } panels[] = {
        {HALVORN_DEMO_PANEL, {{2, 2, 592, 236}, {24, 12, 160, 24}}},
        {MORVANE_DEMO_PANEL, {{3, 3, 655, 405}, {60, 370, 180, 24}}},
    };
    for (const auto& panel : panels) {
        const QString path = folder.filePath(QString::fromLatin1(panel.layout.picture));
        if (!WriteJpeg(DrawPanel(panel.layout, panel.decoration).convertToFormat(QImage::Format_RGB888), path)) {
            std::fprintf(stderr, "demopanels: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
