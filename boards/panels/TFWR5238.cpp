// The power guard's panel: its sliders bound to the board core.
#include "TFWR5238.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "BoardControls.h"

namespace {

const char* const PHASE_CAPTIONS[PowerGuardBoard::PHASES] = {"L1 [A]", "L2 [A]", "L3 [A]"};

}  // namespace

TFWR5238::TFWR5238(QWidget* parent, CanBusHub& hub) : TFWR5238(std::make_unique<PowerGuardBoard>(hub), parent) {}

TFWR5238::TFWR5238(std::unique_ptr<PowerGuardBoard> made, QWidget* parent)
    : BoardPanel(*made, {}, parent), board(std::move(made))
{
    setObjectName(QStringLiteral("FWR5238"));
    Enabled->setObjectName(QStringLiteral("FWREnabled"));
    // The address text may be edited, but the guard keeps its address.
    disconnect(BoardAddress, nullptr, this, nullptr);

    auto* sliders = new QWidget;
    QGridLayout* grid = MakeBoardColumn(sliders);
    for (int phase = 0; phase < PowerGuardBoard::PHASES; ++phase) {
        Ai[phase] = MakeBoardSlider(BoardControlName("Ai", phase), 0, PowerGuardBoard::SENSOR_FULL_SCALE, sliders);
        Edit[phase] = MakeBoardValueBox(BoardControlName("Edit", phase), sliders);
        connect(Ai[phase], &QSlider::valueChanged, this, [this, phase](int position) { Ai2Change(phase, position); });
        grid->addWidget(Ai[phase], phase, 0);
        grid->addWidget(Edit[phase], phase, 1);
        grid->addWidget(MakeBoardCaption(PHASE_CAPTIONS[phase], sliders), phase, 2);
        Ai2Change(phase, Ai[phase]->value());
    }
    Body()->addWidget(sliders, 0, Qt::AlignLeft);
    setFixedSize(sizeHint());
}

// The slider's count goes to its register; its box shows the current it stands for.
void TFWR5238::Ai2Change(int phase, int position)
{
    const auto tag = static_cast<uint16_t>(PowerGuardBoard::FIRST_SENSOR + phase);
    board->Ai2Change(tag, static_cast<uint16_t>(position));
    Edit[phase]->setText(BoardDecimals(board->ShownCurrent(tag), 1));
}
