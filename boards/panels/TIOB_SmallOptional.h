// The panel of the small optional board: six output lamps and the valve's gauge, two digital
// inputs and two boxes, six analogue input sliders (converter counts) with their readings, and
// the regulator's setpoints, each captioned as the chosen variant says.
#pragma once

#include <array>
#include <memory>

#include "BoardControls.h"
#include "BoardPanel.h"
#include "SmallOptionalBoard.h"
#include "SmallOptionalCaptions.h"

class QLabel;
class QProgressBar;
class QSlider;

class TIOB_SmallOptional final : public BoardPanel {
    Q_OBJECT

public:
    static constexpr int OUTPUT_LAMPS = 6;
    static constexpr int SLIDER_MAXIMUM = 1023;

    explicit TIOB_SmallOptional(QWidget* parent, CanBusHub& hub = CanBusHub::Process());

    // The variant of ComboBox1's item: board type, captions and starting inputs; the heat-source
    // variant takes the address the controller knows its first board at.
    void ComboBox1Change() override;

    SmallOptionalBoard& Board() { return *board; }

    // Index 0 is control 1 (Do1_LED, Ai1, Edit_Ai1, ...); Labels[0] is Label4.
    std::array<ShapeWidget*, OUTPUT_LAMPS> DoLed;
    QProgressBar* Gauge;
    QLineEdit* Edit_Shunt_0_10V;
    QCheckBox* Di1;
    QCheckBox* Di2;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    std::array<QSlider*, IOB2741::ANALOG_INPUTS> Ai;
    std::array<QLineEdit*, IOB2741::ANALOG_INPUTS> AiEdit;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit8;
    std::array<QLabel*, SMALLOPTIONAL_LABELS> Labels;

private:
    TIOB_SmallOptional(std::unique_ptr<SmallOptionalBoard> board, QWidget* parent);

    QLabel* MakeLabel(int number, QWidget* parent);
    QCheckBox* MakeInputBox(const char* name, uint16_t tag, QWidget* parent);
    QWidget* BuildOutputs();
    QWidget* BuildInputs();
    QWidget* BuildAnalogInputs();
    QWidget* BuildSetpoints();
    void ShowCaptions(int item);
    void ShowInputs();
    void ShowReadings();
    void ShowOutputs() override;
    void ShowOneDecimal(QLineEdit* box, double value) { numbers.Show(box, value, 1); }
    void ShowTenths(QLineEdit* box, int16_t value) { ShowOneDecimal(box, value / 10.0); }

    std::unique_ptr<SmallOptionalBoard> board;
    BoardNumbers numbers;
};
