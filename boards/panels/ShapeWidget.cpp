// Painting a lamp.
#include "ShapeWidget.h"

#include <QPainter>

// A rectangle covers every pixel of the widget, so what lies beneath it is not painted again
// each time its colour changes.
ShapeWidget::ShapeWidget(Shape shape, QColor colour, QWidget* parent) : QWidget(parent), shape(shape), colour(colour)
{
    setAttribute(Qt::WA_OpaquePaintEvent, shape == Shape::Rectangle);
}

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
    painter.setPen(Qt::black);
    painter.setBrush(colour);
    if (shape == Shape::Circle) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
