// The soft-control heater board's panel: its controls bound to the board core.
#include "TKDM4471.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

#include "BoardControls.h"
#include "ShapeWidget.h"

namespace {

// Builds the heater panel in two columns, the output lamps and the guard with its power gauge, and
// keeps them in step with the board core. The earth-leakage box writes straight to the board's
// EarthLeakageInput, while ShowOutputs reads the board's Registers for lamps, gauge and power
// text. The lamps start with the captions of this first table; once the board accepts the variant,
// ComboBox1Change replaces them with the element captions. The tables and the lamps share one
// index, so their order must agree.
const char* const FORM_CAPTIONS[TKDM4471::OUTPUTS] = {"Relä 1", "Relä 2", "Relä 3", "Triac 1", "Triac 2", "Triac 3"};
// Relays 1-3 switch elements 4-6, triacs 1-3 elements 1-3.
const char* const ELEMENT_CAPTIONS[TKDM4471::OUTPUTS] = {"Elslinga 4", "Elslinga 5", "Elslinga 6",
                                                        "Elslinga 1", "Elslinga 2", "Elslinga 3"};
const char* const EARTH_LEAKAGE_CAPTION = "Intern ELB";

// The delivered power in tenths of its unit, in the shortest decimal form.
QString PowerText(uint16_t tenths)
{
    // The shortest form drops a zero decimal: 75 gives 7.5 with the locale's decimal sign, 120
    // gives 12.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(tenths / 10.0, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

TKDM4471::TKDM4471(QWidget* parent, CanBusHub& hub) : TKDM4471(std::make_unique<HeaterBoard>(hub), parent) {}

// The base class needs the board before the member board is set, so it is reached through made.
// The move passes on ownership and leaves the board itself in place.
TKDM4471::TKDM4471(std::unique_ptr<HeaterBoard> made, QWidget* parent)
    : BoardPanel(*made, {QStringLiteral("KDM4471")}, parent), board(std::move(made))
{
    setObjectName(QStringLiteral("KDM4471"));
    AddColumns({BuildOutputs(), BuildGuard()});
    ShowOutputs();
    setFixedSize(sizeHint());
}

QWidget* TKDM4471::BuildOutputs()
{
    auto* column = new QWidget;
    QGridLayout* grid = MakeBoardColumn(column);
    for (int output = 0; output < OUTPUTS; ++output) {
        DoLed[output] = MakeBoardOutputLed(output, column);
        DoCaption[output] = MakeBoardCaption(FORM_CAPTIONS[output], column);
        // Sized for both captions, because ComboBox1Change swaps the text after the panel's size
        // has been fixed.
        FitBoardCaption(DoCaption[output], {QString::fromUtf8(FORM_CAPTIONS[output]),
                                            QString::fromUtf8(ELEMENT_CAPTIONS[output])});
        grid->addWidget(DoLed[output], output, 0);
        grid->addWidget(DoCaption[output], output, 1);
    }
    return column;
}

QWidget* TKDM4471::BuildGuard()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    Di1 = new QCheckBox(QString::fromUtf8(EARTH_LEAKAGE_CAPTION), column);
    Di1->setObjectName(QStringLiteral("Di1"));
    // Set before the connection is made, so the starting state is read from the board and not
    // written back to it.
    Di1->setChecked(board->EarthLeakageInput);
    connect(Di1, &QCheckBox::toggled, this, [this](bool checked) { board->EarthLeakageInput = checked; });
    layout->addWidget(Di1);

    auto* lamps = new QGridLayout;
    FWR_Active = MakeBoardLed(BOARD_LED_SIZE, QStringLiteral("FWR_Active"), column);
    FWR_Block = MakeBoardLed(BOARD_LED_SIZE, QStringLiteral("FWR_Block"), column);
    lamps->addWidget(FWR_Active, 0, 0);
    lamps->addWidget(MakeBoardCaption("FWR Aktiv", column), 0, 1);
    lamps->addWidget(FWR_Block, 1, 0);
    lamps->addWidget(MakeBoardCaption("FWR Blockering", column), 1, 1);
    layout->addLayout(lamps);

    Ao1 = MakeBoardGauge(QStringLiteral("Ao1"), column);
    Edit7 = MakeBoardValueBox(QStringLiteral("Edit7"), column);
    layout->addWidget(MakeBoardCaption("Uteffekt", column));
    layout->addLayout(MakeBoardGaugeRow(Ao1, Edit7));
    return column;
}

void TKDM4471::ComboBox1Change()
{
    // Nothing changes if the board refuses the item. Once accepted, the element captions stay for
    // the panel's life, as no code here puts the first ones back.
    if (!board->ComboBox1Change(ComboBox1->currentIndex())) {
        return;
    }
    for (int output = 0; output < OUTPUTS; ++output) {
        DoCaption[output]->setText(QString::fromUtf8(ELEMENT_CAPTIONS[output]));
    }
    Di1->setText(QString::fromUtf8(EARTH_LEAKAGE_CAPTION));
}

void TKDM4471::ShowOutputs()
{
    for (int output = 0; output < OUTPUTS; ++output) {
        // The six outputs lie in consecutive registers from FIRST_RELAY, in the order of the
        // lamps.
        ShowBoardOutput(DoLed[output], board->Registers[HeaterBoard::FIRST_RELAY + output]);
    }
    ShowBoardOutput(FWR_Active, board->Registers[HeaterBoard::GUARD_ACTIVE]);
    ShowBoardOutput(FWR_Block, board->Registers[HeaterBoard::POWER_LIMITED]);
    const uint16_t delivered = board->Registers[HeaterBoard::DELIVERED_POWER];
    // The integer division drops the tenth that the box keeps: 437 moves the gauge to 43 while the
    // box reads 43.7. The upper limit is needed because QProgressBar ignores values beyond its
    // range; the register is unsigned, so no lower limit is.
    Ao1->setValue(std::min(delivered / 10, BOARD_GAUGE_FULL));
    ShowBoardText(Edit7, PowerText(delivered));
}
