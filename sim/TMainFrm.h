// The simulator's main window and the owner of the controller's run-time: the firmware's
// display, lamps and bus node, the idle pass and the millisecond tick, the menu, the board
// panels and the auxiliary windows. Its first show powers the firmware once to create or load
// the images, runs the checks when "RunTests" is in the working folder, applies the standard
// set-up of the settings file, and switches the controller on; closing it writes the images
// back.
#pragma once

#include <QMainWindow>

#include <functional>
#include <vector>

#include "BeatTimer.h"
#include "hostcore/card_row.h"
#include "hostcore/eeprom_clear.h"
#include "hostcore/firmware_host.h"
#include "hostcore/heating_curve_emulator.h"
#include "hostcore/idle_pump.h"
#include "hostcore/settings_file.h"
#include "hostcore/tick_pump.h"

class FrontPanel;
class QAction;
class QActionGroup;
class QGroupBox;
class QMenu;
class TCommunication_Form;
class TDemoForm;
class TDrifttiderForm;
class TMixForm;
class TOptionalFrm;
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
    // The 250 ms timer: access buttons, power switch and lamps follow the firmware, and the user
    // is told of settings the controller replaced with factory values.
    void UpdateTimerTimer();
    // "&Avsluta": ends the program without writing the images back.
    void Exit1Click();
    // A board configuration's menu item: the controller's CONFIGURATION, and its board panels
    // beside and below the front panel in place of those built before; the window then takes
    // their size, or the screen's where they need more (and scrolls), and is centred.
    void ConfigurationClick(int configuration);
    // "None": no board panels; the controller keeps its configuration.
    void None1Click();
    // 0..10 chooses that configuration, 255 "None", any other number nothing.
    void SetupBasicConfiguration(int configuration);
    // Frees every box beside the front panel whose name begins with "IOFrame".
    void RemoveIOFrames();
    // An extra-board card of `kind` on the cards' window (its menu item under "Board"), off the
    // bus but for the power guard; nothing once eight cards are there.
    void AddCard(const CardKind& kind);
    // The close button of the card with that number.
    void DestroyButtonClick(int number);
    // Shrinks every card to a strip, or gives each back its place.
    void CollapseButtonClick();
    // "Använd som standard": the configuration, brand and cards into the settings file.
    void SaveAsStandardClick();
    // "Återställ till standard": the settings file's cards added, the brand's menu item marked
    // and its configuration chosen.
    void ReloadStandardConfClick();
    // "Kort": shows the cards' window.
    void Kort2Click();
    // Where the settings file is: the program's folder, or ORVO_SETTINGS_DIR.
    static QString SettingsFolder();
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
    TOptionalFrm* const OptionalFrm;

    // The board configuration last chosen, 0..10.
    int ConfigurationIndex = 1;
    // The cards' boxes in slot order, and the box of the button that collapses them.
    std::vector<QGroupBox*> Cards;
    QGroupBox* CollapseButton = nullptr;
    TRADForm* const RADForm;
    TVV_Form* const VV_Form;
    // Over the front panel, so made with it.
    TDemoForm* DemoForm = nullptr;
    TMorvaneDemoForm* MorvaneDemoForm = nullptr;

    FirmwareHost& Host() { return host; }
    IdlePump& Pump() { return pump; }
    FrontPanel& Panel() { return *panel; }
    // The program's exit status once the window closed: 1 when an image could not be saved.
    int ExitStatus() const { return imagesLost ? 1 : 0; }

signals:
    // The window closed and its images are written: the program ends.
    void Closed();
    // Exit1Click: the program ends at once.
    void ExitRequested();
    // The first show's start-up is done, its checks among them: the program joins the bus it
    // shares with other programs now, so that a check run neither sends to it nor takes from it.
    void StartedUp();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void StopRunning();
    void RunStartUpChecks();
    // The controller replaced its stored settings with factory values, and where the old ones
    // are kept.
    void TellSettingsReplaced();
    // A notice beside the window, which goes on working.
    void Tell(const QString& message);
    bool FormMouseWheel(QWheelEvent* event);
    void BuildMenu();
    void BuildLanguageMenu();
    // The language item of the controller's LANGUAGE marked.
    void MarkLanguage();
    void MarkBrand(uint8_t brand);
    void ApplyBrandMenu();
    void BuildBoardMenus(QMenu* configuration);
    // The settings file's set-up; a damaged file's message is shown once, not at every read.
    StandardSetup ReadStandardSetup();
    // The customer access code from the settings file, and the start's brand: the one the
    // stored settings belong to, else the settings file's; given to the firmware.
    void ApplyStartSettings();
    // The canvas takes `content`, and the window as much of it as the screen has room for,
    // centred on the screen.
    void FitBoards(QSize content);
    void MakeCollapseButton();
    void MakeCloseButton(QGroupBox* card, int number);
    // The cards where the card row puts them, and the cards' window sized to hold them.
    void PlaceCards();
    int ScreenWidth() const;

    // The controller standing still while a dialog is open.
    class Standstill;

    FirmwareHost host;
    IdlePump pump;
    TickPump tickPump;
    SimulatedSeconds curveSeconds;
    QWidget* canvas;
    FrontPanel* panel;
    BeatTimer RTI_Timer;
    BeatTimer UpdateTimer;
    TTestForm* checkWindow = nullptr;
    QMenu* Sprk1 = nullptr;
    QActionGroup* brandItems = nullptr;
    QActionGroup* languageItems = nullptr;
    QActionGroup* configurationItems = nullptr;
    CardRow cardRow;
    QString reportedSettingsProblem;
    bool shown = false;
    bool running = true;
    bool imagesLost = false;
};
