// The room-sensor unit's panel: its controls bound to the board core.
#include "TSLN317C.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "BoardControls.h"
#include "ShapeWidget.h"

// Builds the room-sensor panel and ties its two sliders and two lamps to the board core. Each
// slider's handler passes the position to the board and writes the matching text beside it, so
// board and text change together. ShowOutputs goes the other way and colours the lamps from the
// board's state. The constructor connects the handlers before it sets the starting positions, so
// that these pass through them too.
TSLN317C::TSLN317C(QWidget* parent, CanBusHub& hub) : TSLN317C(std::make_unique<RoomSensorBoard>(hub), parent) {}

TSLN317C::TSLN317C(std::unique_ptr<RoomSensorBoard> made, QWidget* parent)
    : BoardPanel(*made, {}, parent), board(std::move(made))
{
    setObjectName(QStringLiteral("SLN317C"));
    auto* controls = new QWidget;
    QGridLayout* grid = MakeBoardColumn(controls);
    Ai1 = MakeBoardSlider(QStringLiteral("Ai1"), ROOM_MINIMUM, ROOM_MAXIMUM, controls);
    Edit1 = MakeBoardValueBox(QStringLiteral("Edit1"), controls);
    Ai2 = MakeBoardSlider(QStringLiteral("Ai2"), -KNOB_STEPS, KNOB_STEPS, controls);
    Edit2 = MakeBoardValueBox(QStringLiteral("Edit2"), controls);
    Do1_LED = MakeBoardLed(BOARD_LED_SIZE, QStringLiteral("Do1_LED"), controls);
    Do2_LED = MakeBoardLed(BOARD_LED_SIZE, QStringLiteral("Do2_LED"), controls);
    connect(Ai1, &QSlider::valueChanged, this, &TSLN317C::Ai1Change);
    connect(Ai2, &QSlider::valueChanged, this, &TSLN317C::Ai2Change);
    // Comes after the connections: the move to the default runs Ai1Change, which fills Edit1 and
    // gives the board its value.
    Ai1->setValue(RoomSensorBoard::ROOM_DEFAULT);
    // Ai2 is not moved here, so no signal would come; the direct call fills Edit2 and passes the
    // starting position to the board.
    Ai2Change(Ai2->value());

    grid->addWidget(MakeBoardCaption("Rum GT5", controls), 0, 0, 1, 2);
    grid->addWidget(Ai1, 0, 2);
    grid->addWidget(Edit1, 0, 3);
    grid->addWidget(MakeBoardCaption("Börvärdesförskjutning", controls), 1, 0, 1, 2);
    grid->addWidget(Ai2, 1, 2);
    grid->addWidget(Edit2, 1, 3);
    grid->addWidget(Do1_LED, 2, 0);
    grid->addWidget(MakeBoardCaption("Lysdiod", controls), 2, 1);
    grid->addWidget(Do2_LED, 3, 0);
    grid->addWidget(MakeBoardCaption("Summer", controls), 3, 1);
    Body()->addWidget(controls, 0, Qt::AlignLeft);
    setFixedSize(sizeHint());
}

void TSLN317C::Ai1Change(int position)
{
    board->Ai1Change(static_cast<int16_t>(position));
    // Positions are tenths of a degree: 215 shows as 21.5, while the board gets the 215.
    Edit1->setText(BoardDecimals(position / 10.0, 1));
}

void TSLN317C::Ai2Change(int position)
{
    board->Ai2Change(position);
    Edit2->setText(QString::number(position));
}

void TSLN317C::ShowOutputs()
{
    Do1_LED->SetColour(BoardColour(board->Do1_LED));
    Do2_LED->SetColour(BoardColour(board->Do2_LED));
}
