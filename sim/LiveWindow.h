// An auxiliary window whose content follows the running controller: it refreshes when shown
// and then on its own timer, and does no work while hidden.
#pragma once

#include <QTimer>
#include <QWidget>

class LiveWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own, on top of `owner`, hidden until shown; refreshed every `intervalMs`
    // while shown, by the timer named `timerName`.
    LiveWindow(const char* name, const char* caption, int intervalMs, const char* timerName, QWidget* owner);

    // Shows the window when hidden and hides it when shown.
    void Toggle();
    virtual void Refresh() = 0;

protected:
    // When the window is shown, before its first refresh.
    virtual void FormShow() {}
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer timer;
};
