// The base I/O board's panel: its controls bound to the board core.
#include "TIOB_BigBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>

#include "BoardControls.h"
#include "ShapeWidget.h"

namespace {

// The read-only value boxes beside the sliders Ai1..Ai9.
const char* const TEMPERATURE_EDITS[BigBaseBoard::TEMPERATURE_INPUTS] = {
    "Edit6", "Edit_GT6", "Edit_GT8", "Edit_GT9", "Edit1", "Edit2", "Edit5", "Edit3", "Edit4"};

}  // namespace

// The delegated constructor takes a finished board, since the base class reads the board's state
// while it is being built.
TIOB_BigBase::TIOB_BigBase(QWidget* parent, CanBusHub& hub) : TIOB_BigBase(std::make_unique<BigBaseBoard>(hub), parent)
{
}

// `*made` goes to the base before the pointer moves into the member; the board itself stays where
// it is. The variant list keeps the order of VARIANTS, and the item's index is what
// ComboBox1Change hands to the board.
TIOB_BigBase::TIOB_BigBase(std::unique_ptr<BigBaseBoard> made, QWidget* parent)
    : BoardPanel(*made, BoardVariantTexts(BigBaseBoard::VARIANTS), parent), board(std::move(made))
{
    setObjectName(QStringLiteral("IOB_BigBase"));
    // The builders must run before the two calls below: ShowCaptions writes through Captions and
    // ShowOutputs through the lamps and gauge, and these pointers are unset until then.
    AddColumns({BuildOutputs(), BuildDigitalInputs(), BuildTemperatures()});
    // The list starts with no item chosen, so the form's own captions stand until a variant is
    // applied.
    ShowCaptions(BIGBASE_FORM_CAPTIONS);
    ShowOutputs();
    setFixedSize(sizeHint());
}

// A caption label as wide as the widest caption it can show, so that no variant resizes the panel.
QLabel* TIOB_BigBase::MakeCaption(int label, QWidget* parent)
{
    auto* caption = new QLabel(parent);
    QStringList texts;
    // Measures this label's text in all the caption sets, not just the one shown first, since a
    // later variant may bring a longer one.
    for (int set = 0; set < BIGBASE_CAPTION_SETS; ++set) {
        texts << QString::fromUtf8(BigBaseCaption(set, label));
    }
    FitBoardCaption(caption, texts);
    // Kept under the label number that BigBaseCaption takes, so that ShowCaptions can find the
    // label again. The label stays empty until then.
    Captions[label] = caption;
    return caption;
}

QWidget* TIOB_BigBase::BuildOutputs()
{
    auto* column = new QWidget;
    QGridLayout* grid = MakeBoardColumn(column);
    for (int relay = 0; relay < static_cast<int>(DoLed.size()); ++relay) {
        DoLed[relay] = MakeBoardOutputLed(relay, column);
        grid->addWidget(DoLed[relay], relay, 0);
        // A relay's index serves as its label number too, so the relay captions come first in the
        // numbering.
        grid->addWidget(MakeCaption(relay, column), relay, 1, 1, 3);
    }
    const int gaugeRow = static_cast<int>(DoLed.size());
    // Label16 is a second pointer to a label that Captions also holds, so its text changes with
    // the variant like the others.
    Label16 = MakeCaption(BIGBASE_ANALOG_OUTPUT_LABEL, column);
    Label16->setObjectName(QStringLiteral("Label16"));
    grid->addWidget(Label16, gaugeRow, 0, 1, 4);
    Ao1 = MakeBoardGauge(QStringLiteral("Ao1"), column);
    Edit7 = MakeBoardValueBox(QStringLiteral("Edit7"), column);
    grid->addWidget(Ao1, gaugeRow + 1, 0, 1, 2);
    grid->addWidget(Edit7, gaugeRow + 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("%"), column), gaugeRow + 1, 3);
    return column;
}

QWidget* TIOB_BigBase::BuildDigitalInputs()
{
    auto* column = new QWidget;
    QGridLayout* grid = MakeBoardColumn(column);
    for (int input = 0; input < BigBaseBoard::DIGITAL_INPUTS; ++input) {
        Di[input] = new QCheckBox(column);
        Di[input]->setObjectName(BoardControlName("Di", input));
        // The digital inputs' registers follow one another, so the number is the first one plus
        // the index: input 2 is FIRST_DIGITAL_INPUT + 2.
        const auto tag = static_cast<uint16_t>(BigBaseBoard::FIRST_DIGITAL_INPUT + input);
        connect(Di[input], &QCheckBox::toggled, this,
                [this, tag](bool checked) { board->CheckBoxClick(tag, checked); });
        grid->addWidget(Di[input], input, 0);
        grid->addWidget(MakeCaption(BIGBASE_FIRST_DIGITAL_LABEL + input, column), input, 1);
    }
    return column;
}

QWidget* TIOB_BigBase::BuildTemperatures()
{
    auto* column = new QWidget;
    QGridLayout* grid = MakeBoardColumn(column);
    for (int input = 0; input < BigBaseBoard::TEMPERATURE_INPUTS; ++input) {
        Ai[input] = MakeBoardSlider(BoardControlName("Ai", input), SLIDER_MINIMUM, SLIDER_MAXIMUM, column);
        // The box names follow no numbering, hence the table: the box beside Ai1 is Edit6 and the
        // one beside Ai5 is Edit1.
        AiEdit[input] = MakeBoardValueBox(QLatin1String(TEMPERATURE_EDITS[input]), column);
        connect(Ai[input], &QSlider::valueChanged, this,
                [this, input](int position) { TrackBarChange(input, position); });
        grid->addWidget(MakeCaption(BIGBASE_FIRST_TEMPERATURE_LABEL + input, column), input, 0);
        grid->addWidget(Ai[input], input, 1);
        grid->addWidget(AiEdit[input], input, 2);
        // The slider got its position before the signal was connected, so the register and the box
        // are filled by this call.
        TrackBarChange(input, Ai[input]->value());
    }
    return column;
}

// The slider's register takes the sensor's count at the position; its box shows the degrees.
void TIOB_BigBase::TrackBarChange(int input, int position)
{
    // The position is in tenths of a degree: 215 goes to the board as it is and shows as 21.5.
    board->TrackBarChange(static_cast<uint16_t>(input), static_cast<int16_t>(position));
    AiEdit[input]->setText(BoardDecimals(position / 10.0, 1));
}

// Runs when the user picks an item, or when a host calls it after setting one. With no item chosen
// the index is -1, and it is passed on to the board like any other.
void TIOB_BigBase::ComboBox1Change()
{
    const int item = ComboBox1->currentIndex();
    // The board decides first; if it returns false, the captions stay as they were.
    if (!board->ComboBox1Change(item)) {
        return;
    }
    // The set depends on the item and on the address as it stands in the edit. Without a set for
    // the pair, the earlier captions remain.
    if (const std::optional<int> set = BigBaseCaptionSet(item, BoardAddress->text().toStdString())) {
        ShowCaptions(*set);
    }
}

void TIOB_BigBase::ShowCaptions(int set)
{
    for (int label = 0; label < BIGBASE_LABELS; ++label) {
        // Only the text changes: MakeCaption fixed the widths, so the panel keeps its size.
        Captions[label]->setText(QString::fromUtf8(BigBaseCaption(set, label)));
    }
}

// Called once by the constructor and then after each 100 ms step of the board. RELAY_REGISTERS
// turns a lamp's index into its register, so lamps and registers may be ordered differently.
void TIOB_BigBase::ShowOutputs()
{
    for (size_t relay = 0; relay < DoLed.size(); ++relay) {
        ShowBoardOutput(DoLed[relay], board->Registers[BigBaseBoard::RELAY_REGISTERS[relay]]);
    }
    // Values above 100 % fill the gauge.
    ShowBoardGauge(Ao1, Edit7, board->Registers[BigBaseBoard::ANALOG_OUTPUT]);
}
