// The additional-heat board: its answers and its pushes.
#include "AdditionalHeatBoard.h"

namespace {

// Stores what is written through BoardCore and reports two registers, the overheating input and
// the output signal. Both steps go through PushInputs, and each send there records its value in
// LastSentInput or LastSentSignal, so a change sent by the one-second step is not repeated by the
// next 100 ms step.
constexpr uint8_t INPUT_KIND = 1;
constexpr uint8_t SIGNAL_KIND = 2;

}  // namespace

AdditionalHeatBoard::AdditionalHeatBoard(CanBusHub& hub) : BoardCore(hub, BOARD_TYPE, 0, REGISTER_COUNT)
{
    CheckBoxClick(OVERHEATING_INPUT, true);
}

// A version frame of any length is a question: it is answered with the version, not stored.
void AdditionalHeatBoard::HandleData(uint16_t registerNumber, const uint8_t* data, uint8_t length)
{
    if (registerNumber == BOARD_REGISTER_VERSION) {
        SendValue(BOARD_REGISTER_VERSION, VERSION, 2, BOARD_KIND_VERSION);
    } else {
        BoardCore::HandleData(registerNumber, data, length);
    }
}

void AdditionalHeatBoard::PushInputs(bool periodic)
{
    if (periodic) {
        SendValue(BOARD_REGISTER_VERSION, VERSION, 2, BOARD_KIND_VERSION);
    }
    const uint8_t input = Registers[OVERHEATING_INPUT] & 0xFF;
    // When the register goes from 0 to 1, the input is sent once and LastSentInput becomes 1, so
    // the following 100 ms steps stay silent until the register changes again.
    if (Registers[OVERHEATING_INPUT] != LastSentInput || periodic) {
        SendValue(OVERHEATING_INPUT, input, 1, INPUT_KIND);
        LastSentInput = input != 0 ? 1 : 0;
    }
    if (Registers[OUTPUT_SIGNAL] != LastSentSignal || periodic) {
        SendValue(OUTPUT_SIGNAL, Registers[OUTPUT_SIGNAL], 2, SIGNAL_KIND);
        LastSentSignal = Registers[OUTPUT_SIGNAL];
    }
}

void AdditionalHeatBoard::Step100ms()
{
    if (IsEnabled()) {
        FadeIndicators();
        PushInputs(false);
    }
}

void AdditionalHeatBoard::Step1s()
{
    if (IsEnabled()) {
        PushInputs(true);
    }
}
