// Painting a lamp.
#include "ShapeWidget.h"

#include <QPainter>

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
