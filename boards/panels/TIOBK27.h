// The panel of the compressor I/O board: eight temperature sliders (-52.1 to 160.0 degrees) and
// the switch-cabinet temperature, five digital inputs, the four output lamps and the gauges of
// the two pump signals and the compressor signal.
#pragma once

#include <array>
#include <memory>

#include "BoardPanel.h"
#include "CompressorBoard.h"

class QProgressBar;
class QSlider;

class TIOBK27 final : public BoardPanel {
    Q_OBJECT

public:
    static constexpr int SLIDER_MINIMUM = -521;  // tenths of a degree: the sensor table's ends
    static constexpr int SLIDER_MAXIMUM = 1600;
    static constexpr int CABINET_MINIMUM = -6000;  // hundredths of a degree
    static constexpr int CABINET_MAXIMUM = 16000;
    static constexpr int CABINET_DEFAULT = 4730;
    static constexpr int COMPRESSOR_FULL = 120;

    explicit TIOBK27(QWidget* parent, CanBusHub& hub = CanBusHub::Process());

    CompressorBoard& Board() { return *board; }

    // Index 0 is control 1 (Ai1, Di1, Do1_LED, ...).
    std::array<QSlider*, CompressorBoard::TEMPERATURE_INPUTS> Ai;
    std::array<QLineEdit*, CompressorBoard::TEMPERATURE_INPUTS> AiEdit;
    // The switch-cabinet temperature: shown only.
    QSlider* Ai9;
    QLineEdit* Edit_ELSKAP;
    std::array<QCheckBox*, CompressorBoard::DIGITAL_INPUTS> Di;
    std::array<ShapeWidget*, CompressorBoard::OUTPUT_REGISTERS.size()> DoLed;
    QProgressBar* Ao1;  // pump G2's signal
    QLineEdit* Edit2;
    QProgressBar* Ao2;  // pump G3's signal
    QLineEdit* Edit3;
    QProgressBar* Gauge3;  // the compressor's signal, 0..120
    QLineEdit* Edit7;

private:
    TIOBK27(std::unique_ptr<CompressorBoard> board, QWidget* parent);

    QWidget* BuildTemperatures();
    QWidget* BuildDigitalInputs();
    QWidget* BuildOutputs();
    void TrackBarChange(int input, int position);
    void ShowOutputs() override;

    std::unique_ptr<CompressorBoard> board;
};
