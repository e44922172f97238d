// The additional-heat board's panel: its controls bound to the board core. Its variant list
// ("Tillskott", "Elpatron") changes nothing.
#include "TKDM5238.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "BoardControls.h"
#include "ShapeWidget.h"

namespace {

// Builds the panel of six output lamps, one input box and a signal gauge over the additional-heat
// core. A click on the box goes to the board through CheckBoxClick, and ShowOutputs copies the
// output registers and the requested signal back to the controls. Captions, lamps and
// OUTPUT_REGISTERS are matched by index alone, so a change of order in one has to be made in the
// others.
const char* const OUTPUT_CAPTIONS[AdditionalHeatBoard::OUTPUT_REGISTERS.size()] = {
    "Triac", "Relä 1", "Relä 2", "Relä 3", "Relä 4", "Relä 5"};

}  // namespace

TKDM5238::TKDM5238(QWidget* parent, CanBusHub& hub) : TKDM5238(std::make_unique<AdditionalHeatBoard>(hub), parent)
{
}

// The base class receives the board through made, since the member is set after it; the move
// leaves the board where it is.
TKDM5238::TKDM5238(std::unique_ptr<AdditionalHeatBoard> made, QWidget* parent)
    : BoardPanel(*made, {QStringLiteral("Tillskott"), QStringLiteral("Elpatron")}, parent), board(std::move(made))
{
    setObjectName(QStringLiteral("KDM5238"));
    ComboBox1->setCurrentIndex(0);
    // The caption of the bus lamps, under them.
    Body()->addWidget(MakeBoardCaption("SR", this), 0, Qt::AlignRight);
    // Both columns must be built before ShowOutputs, which uses the lamps, gauge and box they
    // create. The size is fixed last, when the layout holds everything.
    AddColumns({BuildOutputs(), BuildInputs()});
    ShowOutputs();
    setFixedSize(sizeHint());
}

QWidget* TKDM5238::BuildOutputs()
{
    auto* column = new QWidget;
    QGridLayout* grid = MakeBoardColumn(column);
    for (int output = 0; output < static_cast<int>(DoLed.size()); ++output) {
        DoLed[output] = MakeBoardOutputLed(output, column);
        grid->addWidget(DoLed[output], output, 0);
        grid->addWidget(MakeBoardCaption(OUTPUT_CAPTIONS[output], column), output, 1);
    }
    return column;
}

// The input and the signal's gauge.
QWidget* TKDM5238::BuildInputs()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    Di1 = new QCheckBox(QStringLiteral("Överhettningsskydd"), column);
    Di1->setObjectName(QStringLiteral("Di1"));
    // The box takes its state from the register before the connection exists, so building the
    // panel does not count as a click.
    Di1->setChecked(board->Registers[AdditionalHeatBoard::OVERHEATING_INPUT] != 0);
    connect(Di1, &QCheckBox::toggled, this,
            [this](bool checked) { board->CheckBoxClick(AdditionalHeatBoard::OVERHEATING_INPUT, checked); });
    Tillskott = MakeBoardGauge(QStringLiteral("Tillskott"), column);
    Edit7 = MakeBoardValueBox(QStringLiteral("Edit7"), column);
    layout->addWidget(Di1);
    layout->addWidget(MakeBoardCaption("Tillskott", column));
    layout->addLayout(MakeBoardGaugeRow(Tillskott, Edit7));
    return column;
}

void TKDM5238::ShowOutputs()
{
    for (size_t output = 0; output < DoLed.size(); ++output) {
        // The lamp's index picks the register number from the table, so the registers need not be
        // consecutive.
        ShowBoardOutput(DoLed[output], board->Registers[AdditionalHeatBoard::OUTPUT_REGISTERS[output]]);
    }
    ShowBoardGauge(Tillskott, Edit7, board->Registers[AdditionalHeatBoard::REQUESTED_SIGNAL]);
}
