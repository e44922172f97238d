// An auxiliary window whose content follows the running controller: it refreshes when shown
// and then on its own timer, and does no work while hidden.
#pragma once

#include <QColor>
#include <QWidget>

#include "BeatTimer.h"

// The lamps of the auxiliary windows: lime while their flag is set, gray otherwise.
constexpr QColor LIVE_LAMP_ON{0, 255, 0};
constexpr QColor LIVE_LAMP_OFF{128, 128, 128};
inline QColor LiveLampColour(bool on)
{
    return on ? LIVE_LAMP_ON : LIVE_LAMP_OFF;
}

// The widget with the object name that the controller's tools and the tests know it by.
template <class Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

class LiveWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own, on top of `owner`, hidden until shown; refreshed every `intervalMs`
    // while shown, by the timer named `timerName`.
    LiveWindow(const char* name, const char* caption, int intervalMs, const char* timerName, QWidget* owner);

    virtual void Refresh() = 0;

protected:
    // When the window is shown, before its first refresh.
    virtual void FormShow() {}
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    BeatTimer timer;
};
