// The picture of the controller's front in the main window: the display, the seven keys, the
// knob with its push button, the lamps, the access-level buttons and the time factor, with the
// mains power switch beside them. Its handlers only set the firmware's key and knob registers
// and variables, which the next pass reads; what the firmware shows comes back through the
// Show* calls of the main window's timers.
#pragma once

#include <QGroupBox>
#include <QPixmap>
#include <QRect>
#include <QVector>

#include <array>

class KnobImage;
class LcdScreen;
class LcdView;
class PanelIndicators;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
class ShapeWidget;

class FrontPanel final : public QGroupBox {
    Q_OBJECT

public:
    // Where the display sits in the panel; its width sets the display's scale.
    static constexpr QRect DISPLAY_BOX{3, 36, 240, 128};

    FrontPanel(const LcdScreen& screen, QWidget* parent);

    // Keys: `tag` is the key's number, 1 On/Off .. 7 minus.
    void TastaturButtonDown(int tag);
    void TastaturButtonUp(int tag);
    // The knob picture: left button one step down, right button one step up, middle button
    // the knob's push button.
    void RattImageMouseDown(Qt::MouseButton button);
    void RattImageMouseUp(Qt::MouseButton button);
    // A mouse wheel over the panel: each whole notch down is a left click on the knob, each
    // notch up a right click; parts of a notch add up until they make one.
    void TurnWheel(int angle_delta);
    void Button_DisplayMouseDown();
    void Button_DisplayMouseUp();
    // Sets ACCESS_LEVEL directly, as the buttons' tag says (7 is beyond the variable's limits).
    void AccesslevelBtnClick(int tag);
    void TrackBar11Change(int factor);
    void PowerSwitchClick(bool on);

    // The knob frame now shown, 0..11.
    int KnobImageIndex() const { return knobImageIndex; }

    // The access button of ACCESS_LEVEL down (a level without a button changes nothing), the
    // power switch as HW_SYSTEM_ON stands, the lamps in the given colours, the display redrawn.
    void ShowAccessLevel();
    void ShowPower();
    void ShowIndicators(const PanelIndicators& indicators);
    void RepaintDisplay();

    LcdView* Display() const { return LCDDisplay; }
    int TimeFactor() const;

private:
    void BuildKeys();
    void BuildKnob();
    void BuildAccessButtons();
    void BuildLamps();
    void BuildTimeFactor();
    void TurnKnob(int direction);
    void ShowKnobFrame();

    LcdView* LCDDisplay;
    KnobImage* RattImage = nullptr;
    int wheelAngle = 0;
    QPushButton* Button_Display = nullptr;
    QButtonGroup* accessButtons = nullptr;
    QToolButton* PowerSwitch = nullptr;
    ShapeWidget* SysLed = nullptr;
    ShapeWidget* Buzzer = nullptr;
    ShapeWidget* PCBLED = nullptr;
    ShapeWidget* Send_LED = nullptr;
    ShapeWidget* Recieve_LED = nullptr;
    QSlider* TrackBar11 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QVector<QPixmap> knobFrames;
    int knobImageIndex = 0;
    QRect knobAtRest;
};
