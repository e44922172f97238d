// The compressor I/O board (IOBK27) of an extra compressor: eight temperature inputs, five
// digital inputs, and the valve, pump and fan outputs, two pump signals and the compressor
// signal the controller sends. It also keeps the compressor's values the controller writes
// (registers 47..55). Every input goes out on change and every second.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "BoardCore.h"

class CompressorBoard final : public BoardCore {
public:
    static constexpr size_t REGISTER_COUNT = 58;
    static constexpr uint16_t VERSION = 125;
    static constexpr uint16_t BOARD_TYPE = 4;

    static constexpr int TEMPERATURE_INPUTS = 8;  // registers 0..7
    static constexpr int DIGITAL_INPUTS = 5;      // registers 8..12
    static constexpr uint16_t FIRST_DIGITAL_INPUT = 8;
    static constexpr int PUSHED_INPUTS = TEMPERATURE_INPUTS + DIGITAL_INPUTS;
    // The sliders Ai1..Ai8 at creation, in tenths of a degree.
    static constexpr std::array<int16_t, TEMPERATURE_INPUTS> SLIDER_DEFAULTS = {323, -51, 619, 783, 325, 320, 38, 5};
    // The boxes Di1..Di5 and their registers; Di1..Di4 start checked.
    static constexpr std::array<uint16_t, DIGITAL_INPUTS> DIGITAL_REGISTERS = {8, 10, 11, 12, 9};
    static constexpr int DIGITAL_INPUTS_CHECKED = 4;
    // The lamps Do1..Do4: valve, pump G2, pump G3, cooling fan.
    static constexpr std::array<uint16_t, 4> OUTPUT_REGISTERS = {19, 16, 17, 18};
    static constexpr uint16_t PUMP_G2_SIGNAL = 28;
    static constexpr uint16_t PUMP_G3_SIGNAL = 29;
    static constexpr uint16_t COMPRESSOR_SIGNAL = 46;

    explicit CompressorBoard(CanBusHub& hub = CanBusHub::Process());

    // Sends the inputs that changed; with `periodic` the version and every input.
    void PushInputs(bool periodic);

    // While the board is not connected its 100 ms step stands still.
    void Step100ms() override;
    void Step1s() override;

    // The temperatures as last sent; the digital inputs as 1 when last sent non-zero.
    std::array<uint16_t, PUSHED_INPUTS> LastSent{};

private:
    uint8_t RegisterWidth(uint16_t registerNumber) const override;
    void OnEnabledChanged() override {}
    // A request for the version draws no answer; the version goes out every second.
    std::optional<uint16_t> Version() const override { return std::nullopt; }
};
