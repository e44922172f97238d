// The compressor I/O board's panel: its controls bound to the board core.
#include "TIOBK27.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>

#include "BoardControls.h"
#include "ShapeWidget.h"

namespace {

// The position in each of these tables is the control's index, so reordering one puts its texts
// beside other registers.
const char* const TEMPERATURE_CAPTIONS[CompressorBoard::TEMPERATURE_INPUTS] = {
    "Framledning GT1",    "Ute GT2",           "Varmvatten GT3",     "Hetgas GT6",
    "Värmebärare Ut GT8", "Värmebärare In GT9", "Köldbärare In GT10", "Köldbärare Ut GT11"};
const char* const DIGITAL_CAPTIONS[CompressorBoard::DIGITAL_INPUTS] = {
    "Lågtryckspressostat", "Högtryckspressostat", "Motorbrytare 1 (G3)", "Motorbrytare 2", "Externingång"};
const char* const OUTPUT_CAPTIONS[CompressorBoard::OUTPUT_REGISTERS.size()] = {"Växelventil", "Pump G2", "Pump G3",
                                                                               "Kylfläkt"};
// The boxes under "NAK" show the compressor's refusals on the real board; here they do nothing.
constexpr int NAK_BOXES = 9;
constexpr int FIRST_NAK_BOX = 7;

}  // namespace

// The board is made before the delegated constructor runs, because the base class needs a
// reference to it and is built before the member that will own it.
TIOBK27::TIOBK27(QWidget* parent, CanBusHub& hub) : TIOBK27(std::make_unique<CompressorBoard>(hub), parent) {}

// The base is initialised before the member, so `*made` is read while `made` still holds the
// board. Moving the pointer does not move the board, and the base's reference stays good. The
// empty list leaves ComboBox1 null.
TIOBK27::TIOBK27(std::unique_ptr<CompressorBoard> made, QWidget* parent)
    : BoardPanel(*made, {}, parent), board(std::move(made))
{
    setObjectName(QStringLiteral("IOBK27"));
    // A braced list is evaluated from left to right, and the columns stand in that order. The base
    // has already started the timers, but they fire from the event loop, so no step reaches
    // ShowOutputs before the builders have set its pointers.
    AddColumns({BuildOutputs(), BuildDigitalInputs(), BuildTemperatures()});
    // Shows the registers at once instead of leaving the lamps and gauges blank until the first
    // 100 ms step.
    ShowOutputs();
    // The size hint counts only what is in the layout, so this comes after the columns and the
    // first values.
    setFixedSize(sizeHint());
}

QWidget* TIOBK27::BuildTemperatures()
{
    auto* column = new QWidget;
    QGridLayout* grid = MakeBoardColumn(column);
    for (int input = 0; input < CompressorBoard::TEMPERATURE_INPUTS; ++input) {
        Ai[input] = MakeBoardSlider(BoardControlName("Ai", input), SLIDER_MINIMUM, SLIDER_MAXIMUM, column);
        // The default is set before the signal is connected; the TrackBarChange call at the end of
        // the loop then brings register and box into line once, even for a default of 0, which
        // would emit no signal.
        Ai[input]->setValue(CompressorBoard::SLIDER_DEFAULTS[input]);
        AiEdit[input] = MakeBoardValueBox(BoardControlName("AiEdit", input), column);
        connect(Ai[input], &QSlider::valueChanged, this,
                [this, input](int position) { TrackBarChange(input, position); });
        grid->addWidget(MakeBoardCaption(TEMPERATURE_CAPTIONS[input], column), input, 0);
        grid->addWidget(Ai[input], input, 1);
        grid->addWidget(AiEdit[input], input, 2);
        TrackBarChange(input, Ai[input]->value());
    }
    Ai9 = MakeBoardSlider(QStringLiteral("Ai9"), CABINET_MINIMUM, CABINET_MAXIMUM, column);
    Edit_ELSKAP = MakeBoardValueBox(QStringLiteral("Edit_ELSKAP"), column);
    connect(Ai9, &QSlider::valueChanged, this,
            [this](int position) { Edit_ELSKAP->setText(BoardDecimals(position / 100.0, 2)); });
    // Here the order is the reverse: the connection comes first, so that moving from 0 to 4730
    // emits the signal that writes 47.30 into the box, with the locale's decimal mark. A default
    // of 0 would emit nothing and leave the box empty.
    Ai9->setValue(CABINET_DEFAULT);
    // The sliders above take rows 0 to TEMPERATURE_INPUTS - 1, so this is the first free row.
    const int row = CompressorBoard::TEMPERATURE_INPUTS;
    grid->addWidget(MakeBoardCaption("Elskåp", column), row, 0);
    grid->addWidget(Ai9, row, 1);
    grid->addWidget(Edit_ELSKAP, row, 2);
    return column;
}

QWidget* TIOBK27::BuildDigitalInputs()
{
    auto* column = new QWidget;
    QGridLayout* grid = MakeBoardColumn(column);
    for (int input = 0; input < CompressorBoard::DIGITAL_INPUTS; ++input) {
        const uint16_t tag = CompressorBoard::DIGITAL_REGISTERS[input];
        Di[input] = new QCheckBox(QString::fromUtf8(DIGITAL_CAPTIONS[input]), column);
        Di[input]->setObjectName(BoardControlName("Di", input));
        // Set before connecting, so that showing the register does not go back to the board as a
        // click.
        Di[input]->setChecked(board->Registers[tag] != 0);
        // The lambda keeps a copy of the register number, which comes from the table and need not
        // follow the input's index.
        connect(Di[input], &QCheckBox::toggled, this, [this, tag](bool checked) { board->CheckBoxClick(tag, checked); });
        grid->addWidget(Di[input], input, 0);
    }
    auto* nak = new QHBoxLayout;
    nak->addWidget(MakeBoardCaption("NAK", column));
    for (int box = 0; box < NAK_BOXES; ++box) {
        auto* inert = new QCheckBox(column);
        // BoardControlName adds 1, which the -1 takes back: the nine boxes are named CheckBox7 to
        // CheckBox15.
        inert->setObjectName(BoardControlName("CheckBox", FIRST_NAK_BOX - 1 + box));
        nak->addWidget(inert);
    }
    grid->addLayout(nak, CompressorBoard::DIGITAL_INPUTS, 0);
    return column;
}

QWidget* TIOBK27::BuildOutputs()
{
    auto* column = new QWidget;
    QGridLayout* grid = MakeBoardColumn(column);
    for (int output = 0; output < static_cast<int>(DoLed.size()); ++output) {
        DoLed[output] = MakeBoardOutputLed(output, column);
        grid->addWidget(DoLed[output], output, 0);
        grid->addWidget(MakeBoardCaption(OUTPUT_CAPTIONS[output], column), output, 1, 1, 2);
    }
    // The references lead to the panel's own pointer members, so the loop below fills Ao1, Edit2
    // and the rest by assigning through them.
    struct Gauge {
        QProgressBar*& gauge;
        QLineEdit*& box;
        const char* gaugeName;
        const char* boxName;
        const char* caption;
        int full;
    };
    const Gauge gauges[] = {
        {Ao1, Edit2, "Ao1", "Edit2", "Pump G2", BOARD_GAUGE_FULL},
        {Ao2, Edit3, "Ao2", "Edit3", "Pump G3", BOARD_GAUGE_FULL},
        {Gauge3, Edit7, "Gauge3", "Edit7", "Kompressor", COMPRESSOR_FULL},
    };
    // Each gauge takes two rows, the caption above the bar and its box. After four lamps the
    // captions land in rows 4, 6 and 8 and the bars in rows 5, 7 and 9.
    int row = static_cast<int>(DoLed.size());
    for (const Gauge& g : gauges) {
        g.gauge = MakeBoardGauge(QLatin1String(g.gaugeName), column, g.full);
        g.box = MakeBoardValueBox(QLatin1String(g.boxName), column);
        grid->addWidget(MakeBoardCaption(g.caption, column), row++, 0, 1, 3);
        grid->addWidget(g.gauge, row, 0, 1, 2);
        grid->addWidget(g.box, row++, 2);
    }
    return column;
}

// The slider's register takes the sensor's count at the position; its box shows the degrees.
void TIOBK27::TrackBarChange(int input, int position)
{
    // Positions are tenths of a degree, and the range -521 to 1600 fits the 16-bit cast. The board
    // gets the whole number; only the box divides, so 215 shows as 21.5.
    board->TrackBarChange(static_cast<uint16_t>(input), static_cast<int16_t>(position));
    AiEdit[input]->setText(BoardDecimals(position / 10.0, 1));
}

// The base calls this after the board's 100 ms step, so the controls show the registers as that
// step left them.
void TIOBK27::ShowOutputs()
{
    for (size_t output = 0; output < DoLed.size(); ++output) {
        ShowBoardOutput(DoLed[output], board->Registers[CompressorBoard::OUTPUT_REGISTERS[output]]);
    }
    ShowBoardGauge(Ao1, Edit2, board->Registers[CompressorBoard::PUMP_G2_SIGNAL]);
    ShowBoardGauge(Ao2, Edit3, board->Registers[CompressorBoard::PUMP_G3_SIGNAL]);
    // This gauge is full at 120, not 100: a register of 110 fills a pump's gauge but leaves this
    // one short of its end.
    ShowBoardGauge(Gauge3, Edit7, board->Registers[CompressorBoard::COMPRESSOR_SIGNAL]);
}
