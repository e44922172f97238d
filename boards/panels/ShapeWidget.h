// A lamp: a filled circle or rectangle in one colour, for the front panel and the board panels.
#pragma once

#include <QColor>
#include <QWidget>

class ShapeWidget final : public QWidget {
    Q_OBJECT

public:
    enum class Shape { Circle, Rectangle };

    ShapeWidget(Shape shape, QColor colour, QWidget* parent);
    void SetColour(QColor colour);
    QColor Colour() const { return colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape;
    QColor colour;
};
