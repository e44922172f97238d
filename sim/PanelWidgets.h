// The front panel's own small widgets: the display and the knob picture that reports which
// mouse button went down or up on it; its lamps are ShapeWidgets.
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

#include "ShapeWidget.h"

class LcdScreen;

// The display box: its own colour until the firmware first paints, then the firmware's picture;
// repainted on request only.
class LcdView final : public QWidget {
    Q_OBJECT

public:
    static constexpr QRgb BACKGROUND = 0xFF9696FF;  // (150, 150, 255) before the first frame

    LcdView(const LcdScreen& screen, QWidget* parent);

signals:
    // Once, when the display first shows a picture that the firmware made.
    void FirstFirmwareFrameShown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const LcdScreen& screen;
    bool firstFrameShown = false;
};

class KnobImage final : public QLabel {
    Q_OBJECT

public:
    explicit KnobImage(QWidget* parent);

signals:
    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
