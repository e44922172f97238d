// The panel of the room-sensor unit: the room-temperature slider, the setpoint-offset knob, and
// the unit's LED and buzzer lamps.
#pragma once

#include <memory>

#include "BoardPanel.h"
#include "RoomSensorBoard.h"

class QSlider;

class TSLN317C final : public BoardPanel {
    Q_OBJECT

public:
    static constexpr int ROOM_MINIMUM = -600;  // tenths of a degree
    static constexpr int ROOM_MAXIMUM = 1600;
    static constexpr int KNOB_STEPS = 100;

    explicit TSLN317C(QWidget* parent, CanBusHub& hub = CanBusHub::Process());

    RoomSensorBoard& Board() { return *board; }

    QSlider* Ai1;  // the room temperature
    QLineEdit* Edit1;
    QSlider* Ai2;  // the knob
    QLineEdit* Edit2;
    ShapeWidget* Do1_LED;  // the LED
    ShapeWidget* Do2_LED;  // the buzzer

private:
    TSLN317C(std::unique_ptr<RoomSensorBoard> board, QWidget* parent);

    void Ai1Change(int position);
    void Ai2Change(int position);
    void ShowOutputs() override;

    std::unique_ptr<RoomSensorBoard> board;
};
