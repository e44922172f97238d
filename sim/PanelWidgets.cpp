// Painting the display and the lamps; the knob picture's mouse buttons.
#include "PanelWidgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "hostcore/lcd_screen.h"

LcdView::LcdView(const LcdScreen& screen, QWidget* parent) : QWidget(parent), screen(screen)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LcdView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(BACKGROUND));
    if (!screen.HasFirmwareOutput()) {
        return;
    }
    painter.drawImage(0, 0, screen.Image());
    if (!firstFrameShown) {
        firstFrameShown = true;
        emit FirstFirmwareFrameShown();
    }
}

ShapeWidget::ShapeWidget(Shape shape, QColor colour, QWidget* parent) : QWidget(parent), shape(shape), colour(colour) {}

void ShapeWidget::SetColour(QColor newColour)
{
    if (newColour != colour) {
        colour = newColour;
        update();
    }
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(colour);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (shape == Shape::Circle) {
        painter.drawEllipse(area);
    } else {
        painter.drawRect(area);
    }
}

KnobImage::KnobImage(QWidget* parent) : QLabel(parent)
{
    setScaledContents(true);
}

void KnobImage::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(event->button());
}

void KnobImage::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(event->button());
}
