// The compressor I/O board: its inputs, answers and pushes.
#include "CompressorBoard.h"

namespace {

// Keeps thirteen inputs in registers 0 to 12 and sends them to the controller. The constructor
// sets them through the slider and box handlers, Step100ms sends what differs from LastSent, and
// Step1s sends them all with the version.
constexpr uint8_t TEMPERATURE_KIND = 2;
constexpr uint8_t DIGITAL_KIND = 1;
// Registers 8 and 9 are answered in one byte.
constexpr uint16_t FIRST_BYTE_ANSWER = 8;
constexpr uint16_t LAST_BYTE_ANSWER = 9;

}  // namespace

CompressorBoard::CompressorBoard(CanBusHub& hub) : BoardCore(hub, BOARD_TYPE, 0, REGISTER_COUNT)
{
    for (uint16_t input = 0; input < TEMPERATURE_INPUTS; ++input) {
        TrackBarChange(input, SLIDER_DEFAULTS[input]);
    }
    for (int box = 0; box < DIGITAL_INPUTS; ++box) {
        CheckBoxClick(DIGITAL_REGISTERS[box], box < DIGITAL_INPUTS_CHECKED);
    }
}

uint8_t CompressorBoard::RegisterWidth(uint16_t registerNumber) const
{
    // Applies to answers: registers 10 to 12 are answered in two bytes although PushInputs sends
    // them in one.
    return registerNumber >= FIRST_BYTE_ANSWER && registerNumber <= LAST_BYTE_ANSWER ? 1 : 2;
}

void CompressorBoard::PushInputs(bool periodic)
{
    if (periodic) {
        SendValue(BOARD_REGISTER_VERSION, VERSION, 2, BOARD_KIND_VERSION);
    }
    for (uint16_t input = 0; input < PUSHED_INPUTS; ++input) {
        const uint16_t value = Registers[input];
        // LastSent starts at zero, so nonzero inputs count as changed in the first step.
        if (value == LastSent[input] && !periodic) {
            continue;
        }
        if (input < FIRST_DIGITAL_INPUT) {
            SendValue(input, value, 2, TEMPERATURE_KIND);
            LastSent[input] = value;
        } else {
            SendValue(input, value & 0xFF, 1, DIGITAL_KIND);
            // A box stores 0 or 1, so this form compares equal at the next step.
            LastSent[input] = (value & 0xFF) != 0 ? 1 : 0;
        }
    }
}

void CompressorBoard::Step100ms()
{
    if (IsEnabled()) {
        FadeIndicators();
        PushInputs(false);
    }
}

void CompressorBoard::Step1s()
{
    if (IsEnabled()) {
        PushInputs(true);
    }
}
