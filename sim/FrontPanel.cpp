// The front panel's controls and handlers.
#include "FrontPanel.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "PanelPictures.h"
#include "PanelWidgets.h"
#include "firmware.h"
#include "hostcore/indicators.h"
#include "hostcore/lcd_screen.h"
#include "hostcore/time_factor.h"

namespace {

// Builds the panel from tables and fixed coordinates and turns mouse input into firmware calls.
// Keys go straight to KEYBOARD_PressKey and KEYBOARD_ReleaseKey. The wheel is translated into
// clicks on the knob picture, whose left and right buttons end in TurnKnob and whose middle button
// shares the push button's handlers. The access buttons and the power switch write fields of the
// shared variable, which ShowAccessLevel and ShowPower read back. Those two only set checked
// states while the handlers listen for clicks, so showing a state does not write it again.
struct KeyButton {
    const char* name;
    const char* caption;
    const char* hint;
    int tag;
    QRect place;
};

constexpr int kKnobStepUp = 1;
// Seen as 8 bits, 255 is -1: 10 + 255 = 265, which wraps to 9.
constexpr int kKnobStepDown = 255;  // one step the other way, in the knob counter's 8 bits

// An ampersand makes the next letter the button's shortcut, the o in M&ode. The tag is the number
// passed to the firmware's key calls. SpeedButton13 has no caption because BuildKeys gives it a
// drawn icon.
const KeyButton kKeys[] = {
    {"SpeedButton12", "On/Off", "", 1, {104, 13, 49, 22}},
    {"SpeedButton1", "M&ode", "", 2, {44, 252, 42, 40}},
    {"SpeedButton14", "&Info", "Information", 3, {44, 173, 42, 40}},
    {"SpeedButton2", "&Menu", "", 4, {168, 253, 42, 40}},
    {"SpeedButton13", "", "Escape", 5, {44, 213, 42, 40}},
    {"SpeedButton15", "+", "Increase", 6, {168, 173, 42, 40}},
    {"SpeedButton16", "-", "Decrease", 7, {168, 213, 42, 40}},
};

// The level serves both as the button's id in the group and as the value written to ACCESS_LEVEL,
// so no two entries may share one.
struct AccessButton {
    const char* name;
    const char* caption;
    int level;
};

const AccessButton kAccessButtons[] = {
    {"SpeedButton6", "K", 0}, {"SpeedButton7", "I", 1}, {"SpeedButton8", "S", 2},
    {"SpeedButton9", "F", 3}, {"SpeedButton3", "U", 7},
};

QColor ToQColor(const PanelColour& colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// Coordinates are relative to the widget's parent. Returning the same widget lets creation and
// placing fit in one expression.
template <class Widget>
Widget* Placed(Widget* widget, const char* name, QRect place)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

}  // namespace

FrontPanel::FrontPanel(const LcdScreen& screen, QWidget* parent)
    : QGroupBox(QStringLiteral("Display"), parent),
      LCDDisplay(Placed(new LcdView(screen, this), "LCDDisplay", DISPLAY_BOX))
{
    setObjectName(QStringLiteral("DisplayGroupBox"));
    setGeometry(0, 0, 246, 344);
    BuildKeys();
    BuildKnob();
    BuildAccessButtons();
    BuildLamps();
    BuildTimeFactor();
}

void FrontPanel::BuildKeys()
{
    for (const KeyButton& key : kKeys) {
        auto* button = Placed(new QToolButton(this), key.name, key.place);
        button->setText(QString::fromUtf8(key.caption));
        button->setToolTip(QString::fromUtf8(key.hint));
        const int tag = key.tag;
        // Press and release are connected separately instead of using clicked, so the key is not
        // released to the firmware until the button is.
        connect(button, &QToolButton::pressed, this, [this, tag] { TastaturButtonDown(tag); });
        connect(button, &QToolButton::released, this, [this, tag] { TastaturButtonUp(tag); });
    }
    // Must follow the loop, and the name must match the entry in kKeys: findChild gives null for
    // an unknown name.
    findChild<QToolButton*>(QStringLiteral("SpeedButton13"))->setIcon(EscapeGlyph());

    PowerSwitch = Placed(new QToolButton(this), "PowerSwitch", {24, 13, 60, 22});
    PowerSwitch->setText(QStringLiteral("Power"));
    PowerSwitch->setToolTip(QStringLiteral("Mains power of the controller"));
    PowerSwitch->setCheckable(true);
    connect(PowerSwitch, &QToolButton::clicked, this, &FrontPanel::PowerSwitchClick);
}

void FrontPanel::BuildKnob()
{
    knobFrames = KnobFrames();
    knobAtRest = {87, 173, KNOB_PICTURE_SIZE, KNOB_PICTURE_SIZE};
    RattImage = Placed(new KnobImage(this), "RattImage", knobAtRest);
    connect(RattImage, &KnobImage::MouseDown, this, &FrontPanel::RattImageMouseDown);
    connect(RattImage, &KnobImage::MouseUp, this, &FrontPanel::RattImageMouseUp);
    // Needs both the frames and RattImage from above.
    ShowKnobFrame();

    Button_Display = Placed(new QPushButton(this), "Button_Display", {87, 253, 80, 40});
    Button_Display->setToolTip(QStringLiteral("Digipot button"));
    connect(Button_Display, &QPushButton::pressed, this, &FrontPanel::Button_DisplayMouseDown);
    connect(Button_Display, &QPushButton::released, this, &FrontPanel::Button_DisplayMouseUp);
}

void FrontPanel::BuildAccessButtons()
{
    auto* box = Placed(new QGroupBox(this), "AccessGroupBox", {3, 170, 30, 126});
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    accessButtons = new QButtonGroup(this);
    int top = 10;
    for (const AccessButton& access : kAccessButtons) {
        auto* button = Placed(new QToolButton(box), access.name, {3, top, 23, 22});
        button->setText(QString::fromLatin1(access.caption));
        button->setCheckable(true);
        // The group is exclusive by default, so checking one button releases the others; idClicked
        // reports the id given here.
        accessButtons->addButton(button, access.level);
        // The tops run 10, 32, 54, 76, 98; the last button ends at 120, inside the box's height of
        // 126.
        top += 22;
    }
    // Sets the look only; ACCESS_LEVEL is not written.
    accessButtons->button(0)->setChecked(true);
    connect(accessButtons, &QButtonGroup::idClicked, this, &FrontPanel::AccesslevelBtnClick);
}

void FrontPanel::BuildLamps()
{
    using Shape = ShapeWidget::Shape;
    // Its default values colour the lamps until the first ShowIndicators.
    const PanelIndicators initial;
    SysLed = Placed(new ShapeWidget(Shape::Circle, ToQColor(initial.SysLed), this), "SysLed", {3, 13, 16, 16});
    Buzzer = Placed(new ShapeWidget(Shape::Rectangle, ToQColor(initial.Buzzer), this), "Buzzer", {222, 13, 21, 11});
    PCBLED = Placed(new ShapeWidget(Shape::Rectangle, ToQColor(initial.PCBLED), this), "PCBLED", {3, 331, 8, 4});
    Send_LED = Placed(new ShapeWidget(Shape::Rectangle, ToQColor(initial.Send_LED), this), "Send_LED", {13, 327, 8, 8});
    Recieve_LED =
        Placed(new ShapeWidget(Shape::Rectangle, ToQColor(initial.Recieve_LED), this), "Recieve_LED", {21, 327, 8, 8});
    auto* label = Placed(new QLabel(QStringLiteral("SR"), this), "Label99", {13, 313, 20, 13});
    label->setToolTip(QStringLiteral("Bus: sent, received"));
}

void FrontPanel::BuildTimeFactor()
{
    auto* box = Placed(new QGroupBox(QStringLiteral("Tidsfaktor"), this), "TimeGroupBox", {40, 296, 203, 44});
    TrackBar11 = Placed(new QSlider(Qt::Horizontal, box), "TrackBar11", {6, 18, 150, 20});
    TrackBar11->setRange(TIME_FACTOR_MIN, TIME_FACTOR_MAX);
    TrackBar11->setValue(TIME_FACTOR_MIN);
    TrackBar11->setSingleStep(2);
    TrackBar11->setPageStep(5);
    TrackBar11->setTickPosition(QSlider::NoTicks);
    Edit11 = Placed(new QLineEdit(box), "Edit11", {160, 17, 36, 22});
    Edit11->setReadOnly(true);
    Edit11->setText(QString::number(TrackBar11->value()));
    // Connected after setValue, so building the slider does not call ApplyTimeFactor; Edit11
    // therefore gets its first text directly above.
    connect(TrackBar11, &QSlider::valueChanged, this, &FrontPanel::TrackBar11Change);
}

void FrontPanel::TastaturButtonDown(int tag)
{
    KEYBOARD_PressKey(static_cast<uint8_t>(tag));
    KEYBOARD_NotifyChange();
}

void FrontPanel::TastaturButtonUp(int tag)
{
    KEYBOARD_ReleaseKey(static_cast<uint8_t>(tag));
    KEYBOARD_NotifyChange();
}

void FrontPanel::TurnWheel(int angle_delta)
{
    constexpr int kWheelStep = 120;  // angle of one notch, in eighths of a degree
    // The remainder carries over between calls: three turns of 50 make 150, which gives one right
    // click and leaves 30. A following -150 then makes -120, which gives one left click and leaves
    // 0.
    wheelAngle += angle_delta;
    for (; wheelAngle >= kWheelStep; wheelAngle -= kWheelStep) {
        RattImageMouseDown(Qt::RightButton);
    }
    for (; wheelAngle <= -kWheelStep; wheelAngle += kWheelStep) {
        RattImageMouseDown(Qt::LeftButton);
    }
}

void FrontPanel::RattImageMouseDown(Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        TurnKnob(-1);
    } else if (button == Qt::RightButton) {
        TurnKnob(+1);
    } else if (button == Qt::MiddleButton) {
        Button_DisplayMouseDown();
    }
}

// Left and right act entirely on the press, which is why TurnWheel can send presses without
// releases.
void FrontPanel::RattImageMouseUp(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton) {
        Button_DisplayMouseUp();
    }
}

void FrontPanel::Button_DisplayMouseDown()
{
    KEYBOARD_PressKnob();
    // Shrinks the picture from 80 to 76 pixels a side around the same centre. Starting from
    // knobAtRest, not the present geometry, means a second press without a release shrinks it no
    // further.
    RattImage->setGeometry(knobAtRest.adjusted(2, 2, -2, -2));  // the pressed look
    KEYBOARD_NotifyChange();
}

void FrontPanel::Button_DisplayMouseUp()
{
    KEYBOARD_ReleaseKnob();
    RattImage->setGeometry(knobAtRest);
    KEYBOARD_NotifyChange();
}

void FrontPanel::AccesslevelBtnClick(int tag)
{
    variable.ACCESS_LEVEL = static_cast<uint16_t>(tag);
}

void FrontPanel::TrackBar11Change(int factor)
{
    ApplyTimeFactor(factor);
    Edit11->setText(QString::number(factor));
}

void FrontPanel::PowerSwitchClick(bool on)
{
    variable.HW_SYSTEM_ON = on ? 1 : 0;
}

int FrontPanel::TimeFactor() const
{
    return TrackBar11->value();
}

void FrontPanel::ShowAccessLevel()
{
    // The lookup gives null for an id that is not in the group, such as 5.
    if (QAbstractButton* button = accessButtons->button(variable.ACCESS_LEVEL)) {
        button->setChecked(true);
    }
}

void FrontPanel::ShowPower()
{
    // Any value other than 1 shows as off.
    PowerSwitch->setChecked(variable.HW_SYSTEM_ON == 1);
}

void FrontPanel::ShowIndicators(const PanelIndicators& indicators)
{
    SysLed->SetColour(ToQColor(indicators.SysLed));
    Buzzer->SetColour(ToQColor(indicators.Buzzer));
    PCBLED->SetColour(ToQColor(indicators.PCBLED));
    Send_LED->SetColour(ToQColor(indicators.Send_LED));
    Recieve_LED->SetColour(ToQColor(indicators.Recieve_LED));
}

void FrontPanel::RepaintDisplay()
{
    // Only schedules a paint; several calls before the event loop runs merge into one.
    LCDDisplay->update();
}

// Left turns the picture a frame back and passes 255 to the knob counter, right a frame on and
// 1; the firmware makes knob events of opposite directions of them.
void FrontPanel::TurnKnob(int direction)
{
    // Adding the frame count keeps the left operand of % from going negative: 0 - 1 + 12 = 11
    // stays 11, and 11 + 1 + 12 = 24 gives 0.
    knobImageIndex = (knobImageIndex + direction + KNOB_FRAME_COUNT) % KNOB_FRAME_COUNT;
    KEYBOARD_TurnKnob(static_cast<uint8_t>(direction > 0 ? kKnobStepUp : kKnobStepDown));
    ShowKnobFrame();
}

void FrontPanel::ShowKnobFrame()
{
    RattImage->setPixmap(knobFrames[knobImageIndex]);
}
