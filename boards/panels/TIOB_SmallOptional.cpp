// The small optional board's panel: its controls bound to the board core.
#include "TIOB_SmallOptional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>

#include <algorithm>

#include "BoardControls.h"
#include "ShapeWidget.h"
#include "core/communication/canid.h"
#include "core/sysvar/sysvar.h"

using namespace IOB2741;

namespace {

// Builds the panel's four columns of controls, passes the user's changes on to the board core and
// paints the core's registers back onto lamps, gauge and value boxes. Input runs from sliders and
// check boxes through SetInput to the board; output runs the other way in ShowOutputs, which reads
// IOB_HWVAR and IOB_SYSVAR afresh on each call. The Build functions must run before the Show
// functions, which dereference the widget pointers those fill in. On a variant change the board
// decides first, and captions, sliders and setpoint boxes follow only if it accepts the item.
constexpr int HEAT_SOURCE_ITEM = 2;
// The 0-10 V room temperature transmitter's count in degrees (0..50.0 over the range).
constexpr double DEGREES_PER_COUNT = 0.048875857;

// The registers behind the lamps Do1..Do6.
constexpr uint16_t LAMP_REGISTERS[TIOB_SmallOptional::OUTPUT_LAMPS] = {PUMP_G1, PUMP_G2, VALVE_CLOSE, VALVE_OPEN,
                                                                      VXV_COOLING, SUMMARY_ALARM};

// Labels by the control they caption.
constexpr int FIRST_LAMP_LABEL = 4;
constexpr int GAUGE_LABEL = 10;
constexpr int FIRST_INPUT_LABEL = 11;
// The analogue inputs take consecutive labels from here, Label13 for input 0 up to Label18 for
// input 5, so the setpoints' labels start at 19.
constexpr int FIRST_ANALOG_LABEL = 13;
constexpr int BOX_LABELS[] = {21, 22};
// In the row order of BuildSetpoints: Edit3, Edit4, Edit5, Edit8. Label20 therefore stands beside
// Edit4, the box that shows the cooling setpoint.
constexpr int SETPOINT_LABELS[] = {19, 20, 23, 24};
constexpr int SETPOINT_SETPOINT_LABEL = 20;
// The cooling board's caption of its setpoint, shown while it runs.
constexpr const char* COOLING_SETPOINT_CAPTION = "GT71 Setpoint";


}  // namespace

TIOB_SmallOptional::TIOB_SmallOptional(QWidget* parent, CanBusHub& hub)
    : TIOB_SmallOptional(std::make_unique<SmallOptionalBoard>(hub), parent)
{
}

// The base class is initialised before the member, so it gets its reference through made while
// that still owns the board. Moving the unique_ptr afterwards hands over ownership without moving
// the board, and the reference stays valid.
TIOB_SmallOptional::TIOB_SmallOptional(std::unique_ptr<SmallOptionalBoard> made, QWidget* parent)
    : BoardPanel(*made, BoardVariantTexts(SmallOptionalBoard::VARIANTS), parent), board(std::move(made))
{
    setObjectName(QStringLiteral("IOB_SmallOptional"));
    BoardAddress->setText(QString::number(board->Address));
    // All four columns have to exist before the next two calls: ShowCaptions writes to the Labels
    // entries and ShowOutputs to the lamps, gauge and boxes.
    AddColumns({BuildOutputs(), BuildInputs(), BuildAnalogInputs(), BuildSetpoints()});
    ShowCaptions(0);
    ShowOutputs();
    setFixedSize(sizeHint());
}

// A label as wide as the widest caption it can show, so that no variant resizes the panel.
QLabel* TIOB_SmallOptional::MakeLabel(int number, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Label%1").arg(number));
    QStringList texts;
    for (int item = 0; item < SMALLOPTIONAL_CAPTION_SETS; ++item) {
        // A variant may have no caption for this label; a null is left out of the width
        // calculation.
        if (const char* caption = SmallOptionalCaption(item, number)) {
            texts << QString::fromUtf8(caption);
        }
    }
    // ShowOutputs sets this caption directly and not from the table, so the loop above doesn't
    // find it and it must be added for the width to allow for it.
    if (number == SETPOINT_SETPOINT_LABEL) {
        texts << QLatin1String(COOLING_SETPOINT_CAPTION);
    }
    FitBoardCaption(label, texts);
    // The array starts at the first label's number: with Label4 at index 0, Label20 lands at index
    // 16.
    Labels[number - SMALLOPTIONAL_FIRST_LABEL] = label;
    return label;
}

QCheckBox* TIOB_SmallOptional::MakeInputBox(const char* name, uint16_t tag, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    // The signal toggled follows changes made by setChecked as well as clicks, so a box that
    // ShowOutputs changes also reaches the board through SetInput. The tag is captured by value
    // because it is a parameter, gone by the time the signal fires.
    connect(box, &QCheckBox::toggled, this, [this, tag](bool checked) { board->SetInput(tag, checked ? 1 : 0); });
    return box;
}

QWidget* TIOB_SmallOptional::BuildOutputs()
{
    auto* column = new QWidget;
    QGridLayout* grid = MakeBoardColumn(column);
    for (int lamp = 0; lamp < OUTPUT_LAMPS; ++lamp) {
        DoLed[lamp] = MakeBoardOutputLed(lamp, column);
        grid->addWidget(DoLed[lamp], lamp, 0);
        grid->addWidget(MakeLabel(FIRST_LAMP_LABEL + lamp, column), lamp, 1, 1, 2);
    }
    grid->addWidget(MakeLabel(GAUGE_LABEL, column), OUTPUT_LAMPS, 0, 1, 3);
    Gauge = MakeBoardGauge(QStringLiteral("Gauge_Shunt"), column);
    Edit_Shunt_0_10V = MakeBoardValueBox(QStringLiteral("Edit_Shunt_0_10V"), column);
    grid->addWidget(Gauge, OUTPUT_LAMPS + 1, 0, 1, 2);
    grid->addWidget(Edit_Shunt_0_10V, OUTPUT_LAMPS + 1, 2);
    return column;
}

QWidget* TIOB_SmallOptional::BuildInputs()
{
    auto* column = new QWidget;
    QGridLayout* grid = MakeBoardColumn(column);
    Di1 = MakeInputBox("Di1", EXTERNAL_INPUT, column);
    Di2 = MakeInputBox("Di2", RESYNC_INPUT, column);
    CheckBox1 = MakeInputBox("CheckBox1", CHECKBOX_1, column);
    CheckBox2 = MakeInputBox("CheckBox2", CHECKBOX_2, column);
    const std::array<std::pair<QCheckBox*, int>, 4> rows = {{{Di1, FIRST_INPUT_LABEL},
                                                             {Di2, FIRST_INPUT_LABEL + 1},
                                                             {CheckBox1, BOX_LABELS[0]},
                                                             {CheckBox2, BOX_LABELS[1]}}};
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        grid->addWidget(rows[row].first, row, 0);
        grid->addWidget(MakeLabel(rows[row].second, column), row, 1);
    }
    return column;
}

QWidget* TIOB_SmallOptional::BuildAnalogInputs()
{
    auto* column = new QWidget;
    QGridLayout* grid = MakeBoardColumn(column);
    for (uint16_t input = 0; input < ANALOG_INPUTS; ++input) {
        Ai[input] = MakeBoardSlider(BoardControlName("Ai", input), 0, SLIDER_MAXIMUM, column);
        // The slider takes the board's value before the signal is connected, so building the panel
        // writes nothing back to the board.
        Ai[input]->setValue(board->IOB_HWVAR[input]);
        connect(Ai[input], &QSlider::valueChanged, this,
                [this, input](int count) { board->SetInput(input, static_cast<int16_t>(count)); });
        AiEdit[input] = MakeBoardValueBox(BoardControlName("Edit_Ai", input), column);
        grid->addWidget(MakeLabel(FIRST_ANALOG_LABEL + input, column), input, 0);
        grid->addWidget(Ai[input], input, 1);
        grid->addWidget(AiEdit[input], input, 2);
    }
    return column;
}

QWidget* TIOB_SmallOptional::BuildSetpoints()
{
    auto* column = new QWidget;
    QGridLayout* grid = MakeBoardColumn(column);
    const std::array<QLineEdit**, 4> boxes = {&Edit3, &Edit4, &Edit5, &Edit8};
    const char* const names[] = {"Edit3", "Edit4", "Edit5", "Edit8"};
    for (int row = 0; row < static_cast<int>(boxes.size()); ++row) {
        *boxes[row] = MakeBoardValueBox(QLatin1String(names[row]), column);
        grid->addWidget(MakeLabel(SETPOINT_LABELS[row], column), row, 0);
        grid->addWidget(*boxes[row], row, 1);
    }
    return column;
}

void TIOB_SmallOptional::ComboBox1Change()
{
    const int item = ComboBox1->currentIndex();
    // A refused item leaves address, captions and inputs as they are.
    if (!board->ComboBox1Change(item)) {
        return;
    }
    // The address text depends on the controller's flag at the moment of choosing: "1" if it is
    // set, otherwise "0". A later change of the flag does not alter the text.
    if (item == HEAT_SOURCE_ITEM) {
        const bool firstBoardKnown = variable.IOB2741_1_WOOD_HEATING_CONNECTED != 0;
        BoardAddress->setText(firstBoardKnown ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // An item beyond the caption table still has its board type set by the call above, but keeps
    // the previous captions, slider positions and setpoint texts.
    if (item >= SMALLOPTIONAL_CAPTION_SETS) {
        return;
    }
    ShowCaptions(item);
    // Must follow the board's own ComboBox1Change, so that the sliders move to the input values
    // the board holds after the change.
    ShowInputs();
    // Clears the previous variant's setpoints. ShowOutputs does not refill all four for each board
    // type: for the cooling type it writes just Edit3 and Edit4, so Edit5 and Edit8 stay at 0.
    for (QLineEdit* box : {Edit3, Edit4, Edit5, Edit8}) {
        box->setText(QStringLiteral("0"));
    }
}

void TIOB_SmallOptional::ShowCaptions(int item)
{
    for (int row = 0; row < SMALLOPTIONAL_LABELS; ++row) {
        // A label without a caption in this set keeps the text it had.
        if (const char* caption = SmallOptionalCaption(item, SMALLOPTIONAL_FIRST_LABEL + row)) {
            Labels[row]->setText(QString::fromUtf8(caption));
        }
    }
}

void TIOB_SmallOptional::ShowInputs()
{
    // Each setValue that really moves a slider emits valueChanged and sends the count back through
    // SetInput.
    for (uint16_t input = 0; input < ANALOG_INPUTS; ++input) {
        Ai[input]->setValue(board->IOB_HWVAR[input]);
    }
}

// The inputs' readings: the NTC inputs in degrees (the extra heating circuit's knob input as
// its count), the 0-10 V inputs in degrees and percent.
void TIOB_SmallOptional::ShowReadings()
{
    const int16_t* const h = board->IOB_HWVAR;
    const bool knobInput = board->BoardTypeCode == BOARD_IOB2741_EXTERN_HEAT;
    for (uint16_t input = AI_FLOW_T31; input <= AI_ROOM_T5; ++input) {
        if (knobInput && input == AI_BRINE_T32) {
            ShowBoardText(AiEdit[input], QString::number(h[input]));
            // The count was written without going through numbers, so numbers is told to forget
            // this box before ShowTenths uses it again for another board type.
            numbers.Forget(AiEdit[input]);
        } else {
            ShowTenths(AiEdit[input], board->DisplayedTemperature(input));
        }
    }
    // The factor spreads 0..1023 counts over 0..50.0 degrees: a count of 512 gives 25.02 and shows
    // as 25.0, 1023 shows as 50.0.
    ShowOneDecimal(AiEdit[AI_TM5], h[AI_TM5] * DEGREES_PER_COUNT);
    ShowOneDecimal(AiEdit[AI_TM1], h[AI_TM1] * SmallOptionalBoard::PERCENT_PER_COUNT);
    ShowOneDecimal(AiEdit[AI_EXTERNAL_SETPOINT], h[AI_EXTERNAL_SETPOINT] * SmallOptionalBoard::PERCENT_PER_COUNT);
}

void TIOB_SmallOptional::ShowOutputs()
{
    const int16_t* const h = board->IOB_HWVAR;
    const int16_t* const r = board->IOB_SYSVAR;
    for (int lamp = 0; lamp < OUTPUT_LAMPS; ++lamp) {
        ShowBoardOutput(DoLed[lamp], h[LAMP_REGISTERS[lamp]]);
    }
    // QProgressBar ignores a value outside its range and would stay at its old position, hence the
    // clamp. The box below shows the register unclamped.
    Gauge->setValue(std::clamp<int>(h[VALVE_SIGNAL], 0, BOARD_GAUGE_FULL));
    ShowOneDecimal(Edit_Shunt_0_10V, h[VALVE_SIGNAL]);
    ShowReadings();
    // Setpoints are held in tenths, so 215 shows as 21.5. A board type that matches neither branch
    // leaves the setpoint boxes and their captions untouched.
    if (board->BoardTypeCode == BOARD_IOB2741_EXTERN_HEAT) {
        ShowTenths(Edit3, r[PID_SETPOINT]);
        ShowTenths(Edit4, r[T1_SETPOINT]);
        ShowTenths(Edit5, r[EXTERN_SETPOINT]);
        ShowTenths(Edit8, r[ROOM_INFLUENCE_FACTOR]);
        CheckBox1->setChecked(r[COOLING_BLOCK_BY_EXT] != 0);
        CheckBox2->setChecked(r[EXTERN_SETPOINT] != 0);
    } else if (board->BoardTypeCode == BOARD_IOB2741_COOLING) {
        ShowTenths(Edit3, r[PID_SETPOINT]);
        // Set on each refresh, so it replaces the table's caption even after ShowCaptions has just
        // written that one.
        Labels[SETPOINT_SETPOINT_LABEL - SMALLOPTIONAL_FIRST_LABEL]->setText(QLatin1String(COOLING_SETPOINT_CAPTION));
        ShowTenths(Edit4, r[COOLING_SETPOINT]);
    }
}
