// The panel of the soft-control heater board: its six element lamps, the internal earth-leakage
// input, the power guard's two lamps and the delivered power's gauge.
#pragma once

#include <array>
#include <memory>

#include "BoardPanel.h"
#include "HeaterBoard.h"

class QLabel;
class QProgressBar;

class TKDM4471 final : public BoardPanel {
    Q_OBJECT

public:
    static constexpr int OUTPUTS = 6;

    explicit TKDM4471(QWidget* parent, CanBusHub& hub = CanBusHub::Process());

    // The only variant, "KDM4471": the board type, and the lamps captioned by element.
    void ComboBox1Change() override;

    HeaterBoard& Board() { return *board; }

    // Index 0 is Do1_LED: relays 1-3, then triacs 1-3, each showing its register 0..5.
    std::array<ShapeWidget*, OUTPUTS> DoLed;
    std::array<QLabel*, OUTPUTS> DoCaption;
    QCheckBox* Di1;
    QProgressBar* Ao1;
    QLineEdit* Edit7;
    ShapeWidget* FWR_Active;
    ShapeWidget* FWR_Block;

private:
    TKDM4471(std::unique_ptr<HeaterBoard> board, QWidget* parent);

    QWidget* BuildOutputs();
    QWidget* BuildGuard();
    void ShowOutputs() override;

    std::unique_ptr<HeaterBoard> board;
};
