// The simulator's main window and the owner of the controller's run-time: the firmware's
// display, lamps and bus node, the idle pass and the millisecond tick, the menu and the
// auxiliary windows. Its first show powers the firmware once to create or load the images,
// runs the checks when "RunTests" is in the working folder, and switches the controller on;
// closing it writes the images back.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <functional>

#include "hostcore/eeprom_clear.h"
#include "hostcore/firmware_host.h"
#include "hostcore/heating_curve_emulator.h"
#include "hostcore/idle_pump.h"
#include "hostcore/tick_pump.h"

class FrontPanel;
class QAction;
class QActionGroup;
class QMenu;
class TCommunication_Form;
class TDemoForm;
class TDrifttiderForm;
class TMixForm;
class TMorvaneDemoForm;
class TRADForm;
class TTestForm;
class TVV_Form;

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
    // "Spara displaybild": the display as a bitmap file, black and white or in its colours.
    void Sparadisplaybild1Click();
    void Sparadisplaybildfrg1Click();
    void SaveDisplayPicture(bool colour);
    // "Rensa EEPROM": factory values, stored values cleared, or nothing, as the user answers.
    void ClearEEPROM1Click();
    // A brand or language item of the menu chosen.
    void UI_BrandClick(QAction* item);
    void LanguageClick(QAction* item);

    // What the menu commands ask the user; tests answer in their place.
    struct Prompts {
        std::function<QString()> ChooseSnapshotFile;  // the file to write; empty when cancelled
        std::function<EepromClearChoice()> AskClearEEPROM;
        std::function<void(const QString& message)> ReportError;
    };
    Prompts prompts;

    // The auxiliary windows, hidden until the menu shows them.
    TMixForm* const MixForm;
    TDrifttiderForm* const DrifttiderForm;
    TCommunication_Form* const Communication_Form;
    TRADForm* const RADForm;
    TVV_Form* const VV_Form;
    // Over the front panel, so made with it.
    TDemoForm* DemoForm = nullptr;
    TMorvaneDemoForm* MorvaneDemoForm = nullptr;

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
    void BuildLanguageMenu();
    void MarkBrand(uint8_t brand);
    void ApplyBrandMenu();

    // The controller standing still while a dialog is open.
    class Standstill;

    FirmwareHost host;
    IdlePump pump;
    TickPump tickPump;
    SimulatedSeconds curveSeconds;
    QWidget* canvas;
    FrontPanel* panel;
    QTimer RTI_Timer;
    QTimer UpdateTimer;
    TTestForm* checkWindow = nullptr;
    QMenu* Sprk1 = nullptr;
    QActionGroup* brandItems = nullptr;
    QActionGroup* languageItems = nullptr;
    bool shown = false;
    bool running = true;
    int wheelAngle = 0;
};
