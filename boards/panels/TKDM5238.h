// The panel of the additional-heat board: the triac and five relay lamps, the overheating
// input and the gauge of the requested additional-heat signal.
#pragma once

#include <array>
#include <memory>

#include "AdditionalHeatBoard.h"
#include "BoardPanel.h"

class QProgressBar;

class TKDM5238 final : public BoardPanel {
    Q_OBJECT

public:
    explicit TKDM5238(QWidget* parent, CanBusHub& hub = CanBusHub::Process());

    AdditionalHeatBoard& Board() { return *board; }

    // Index 0 is Do1_LED, the triac; then relays 1-5.
    std::array<ShapeWidget*, AdditionalHeatBoard::OUTPUT_REGISTERS.size()> DoLed;
    QCheckBox* Di1;
    QProgressBar* Tillskott;
    QLineEdit* Edit7;

private:
    TKDM5238(std::unique_ptr<AdditionalHeatBoard> board, QWidget* parent);

    QWidget* BuildOutputs();
    QWidget* BuildInputs();
    void ShowOutputs() override;

    std::unique_ptr<AdditionalHeatBoard> board;
};
