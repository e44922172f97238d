// The panel of the base I/O board: twelve relay lamps and the analog output's gauge, ten
// digital input boxes and nine temperature sliders (-60.0 to 160.0 degrees), each with the
// caption the chosen variant gives it.
#pragma once

#include <array>
#include <memory>

#include "BigBaseBoard.h"
#include "BigBaseCaptions.h"
#include "BoardPanel.h"

class QLabel;
class QProgressBar;
class QSlider;

class TIOB_BigBase final : public BoardPanel {
    Q_OBJECT

public:
    static constexpr int SLIDER_MINIMUM = -600;  // tenths of a degree
    static constexpr int SLIDER_MAXIMUM = 1600;

    explicit TIOB_BigBase(QWidget* parent, CanBusHub& hub = CanBusHub::Process());

    // The variant of ComboBox1's item: its board type, and its captions (for the real-estate
    // variant those of the address text "0".."3"; any other text keeps the captions).
    void ComboBox1Change() override;

    BigBaseBoard& Board() { return *board; }

    // Index 0 is control 1 (Do1_LED, Di1, Ai1, ...).
    std::array<ShapeWidget*, 12> DoLed;
    QProgressBar* Ao1;
    QLineEdit* Edit7;
    std::array<QCheckBox*, BigBaseBoard::DIGITAL_INPUTS> Di;
    std::array<QSlider*, BigBaseBoard::TEMPERATURE_INPUTS> Ai;
    std::array<QLineEdit*, BigBaseBoard::TEMPERATURE_INPUTS> AiEdit;
    std::array<QLabel*, BIGBASE_LABELS> Captions;
    // The analog output's caption; the main window recaptions it in one configuration.
    QLabel* Label16;

private:
    TIOB_BigBase(std::unique_ptr<BigBaseBoard> board, QWidget* parent);

    QWidget* BuildOutputs();
    QWidget* BuildDigitalInputs();
    QWidget* BuildTemperatures();
    QLabel* MakeCaption(int label, QWidget* parent);
    void TrackBarChange(int input, int position);
    void ShowCaptions(int set);
    void ShowOutputs() override;

    std::unique_ptr<BigBaseBoard> board;
};
