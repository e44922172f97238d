// Drawing the knob and the Escape glyph.
#include "PanelPictures.h"

#include <QPainter>

namespace {

// Draws the knob frames and the key glyph with QPainter, without picture files. KnobFrames calls
// KnobFrame once for each position; the frames share the same lit body and differ in how far the
// mark and grips are turned.
QPixmap KnobFrame(int step)
{
    QPixmap picture(KNOB_PICTURE_SIZE, KNOB_PICTURE_SIZE);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(KNOB_PICTURE_SIZE / 2.0, KNOB_PICTURE_SIZE / 2.0);

    QRadialGradient body(QPointF(-10, -12), 44);
    body.setColorAt(0, QColor(235, 235, 235));
    body.setColorAt(1, QColor(120, 120, 128));
    painter.setPen(QPen(QColor(70, 70, 76), 2));
    painter.setBrush(body);
    painter.drawEllipse(QPointF(0, 0), 36, 36);

    // Turned after the body is painted, so the light stays at the upper left. A step is 360 / 12 =
    // 30 degrees clockwise: step 3 points the mark to the right.
    painter.rotate(360.0 / KNOB_FRAME_COUNT * step);
    painter.setPen(QPen(QColor(40, 40, 44), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, -30), QPointF(0, -14));
    painter.setPen(QPen(QColor(90, 90, 96), 1));
    // Starts at 1 because the mark takes the first of the 12 places; the rotations add up.
    for (int grip = 1; grip < KNOB_FRAME_COUNT; ++grip) {
        painter.rotate(360.0 / KNOB_FRAME_COUNT);
        painter.drawLine(QPointF(0, -34), QPointF(0, -30));
    }
    return picture;
}

}  // namespace

// QPixmap needs a QGuiApplication, so one must exist before this call.
QVector<QPixmap> KnobFrames()
{
    QVector<QPixmap> frames;
    for (int step = 0; step < KNOB_FRAME_COUNT; ++step) {
        frames.push_back(KnobFrame(step));
    }
    return frames;
}

// A back arrow, as on the keys of the demo panels.
QPixmap EscapeGlyph()
{
    QPixmap glyph(24, 24);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(5, 12), QPointF(19, 12));
    painter.drawLine(QPointF(5, 12), QPointF(10, 7));
    painter.drawLine(QPointF(5, 12), QPointF(10, 17));
    return glyph;
}
