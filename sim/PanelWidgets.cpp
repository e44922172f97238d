// Painting the display; the knob picture's mouse buttons.
#include "PanelWidgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "hostcore/lcd_screen.h"

// Paints the firmware's picture and reports mouse buttons on the knob; as the constructor tells Qt
// not to erase the background, paintEvent must cover the whole box itself.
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
        // Set before the signal, so a repaint started by a slot cannot emit it again.
        firstFrameShown = true;
        emit FirstFirmwareFrameShown();
    }
}

KnobImage::KnobImage(QWidget* parent) : QLabel(parent)
{
    // Lets the picture follow the label's size, which FrontPanel's pressed look relies on.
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
