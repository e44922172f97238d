// The simulator's main window and the owner of the controller's run-time: the firmware's
// display, lamps and bus node, the idle pass and the millisecond tick. Its first show powers
// the firmware once to create or load the images, runs the checks when "RunTests" is in the
// working folder, and switches the controller on; closing it writes the images back.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include "hostcore/firmware_host.h"
#include "hostcore/idle_pump.h"
#include "hostcore/tick_pump.h"

class FrontPanel;
class TTestForm;

class TMainFrm final : public QMainWindow {
    Q_OBJECT

public:
    // `clock` times the millisecond tick; it must outlive the window.
    explicit TMainFrm(TickClock& clock, QWidget* parent = nullptr);

    // The check window that the first show runs when "RunTests" exists; none by default.
    void SetCheckWindow(TTestForm* window);

    // The 32 ms timer: the tick pump, then the display and lamps redrawn if they changed.
    void RTI_TimerTimer();
    // The 250 ms timer: access buttons, power switch and lamps follow the firmware.
    void UpdateTimerTimer();
    // "&Avsluta": ends the program without writing the images back.
    void Exit1Click();
    // The base I/O boards of a board configuration beside the front panel, in place of those
    // built before; the window then fits them and is centred. The first show builds those of
    // the configuration the controller has stored.
    void BuildBaseBoards(int configuration);

    FirmwareHost& Host() { return host; }
    IdlePump& Pump() { return pump; }
    FrontPanel& Panel() { return *panel; }

signals:
    // The window closed and its images are written: the program ends.
    void Closed();
    // Exit1Click: the program ends at once.
    void ExitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void StopRunning();
    void RunStartUpChecks();
    bool FormMouseWheel(QWheelEvent* event);
    void BuildMenu();
    void CentreOnWorkArea();

    FirmwareHost host;
    IdlePump pump;
    TickPump tickPump;
    QWidget* canvas;
    FrontPanel* panel;
    QTimer RTI_Timer;
    QTimer UpdateTimer;
    TTestForm* checkWindow = nullptr;
    bool shown = false;
    bool running = true;
    int wheelAngle = 0;
};
