// The panel of the power guard: three sliders for the current sensors of phases L1-L3, each
// with the current it stands for. It has no variant list, and its address cannot be changed.
#pragma once

#include <array>
#include <memory>

#include "BoardPanel.h"
#include "PowerGuardBoard.h"

class QSlider;

class TFWR5238 final : public BoardPanel {
    Q_OBJECT

public:
    explicit TFWR5238(QWidget* parent, CanBusHub& hub = CanBusHub::Process());

    PowerGuardBoard& Board() { return *board; }

    // The Enabled box under the name the guard's form gives it.
    QCheckBox*& FWREnabled = Enabled;
    // Index 0 is phase L1 (Ai1, Edit1).
    std::array<QSlider*, PowerGuardBoard::PHASES> Ai;
    std::array<QLineEdit*, PowerGuardBoard::PHASES> Edit;

private:
    TFWR5238(std::unique_ptr<PowerGuardBoard> board, QWidget* parent);

    void Ai2Change(int phase, int position);
    void ShowOutputs() override {}

    std::unique_ptr<PowerGuardBoard> board;
};
