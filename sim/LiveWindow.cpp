// The refresh timer that runs only while the window is shown.
#include "LiveWindow.h"

#include <QHideEvent>
#include <QShowEvent>

LiveWindow::LiveWindow(const char* name, const char* caption, int intervalMs, const char* timerName, QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromUtf8(caption));
    timer.setObjectName(QString::fromLatin1(timerName));
    timer.setParent(this);
    timer.setInterval(intervalMs);
    connect(&timer, &BeatTimer::timeout, this, &LiveWindow::Refresh);
}

// The window system's own show and hide events (a window minimised and restored) leave the
// refresh running and the edit boxes as the user left them.
void LiveWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
        Refresh();
        timer.start();
    }
}

void LiveWindow::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous()) {
        timer.stop();
    }
    QWidget::hideEvent(event);
}
