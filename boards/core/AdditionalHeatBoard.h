// The additional-heat board (KDM5238): one triac and five relays that the controller drives, an
// overheating-protection input, and the additional-heat signal the controller requests. It
// decides nothing of its own: it stores what the controller writes and reports its input and
// its output signal, on change and every second. Its version goes out every second and answers
// a version frame the controller writes to it; a request for the version draws nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "BoardCore.h"

class AdditionalHeatBoard final : public BoardCore {
public:
    static constexpr size_t REGISTER_COUNT = 40;
    static constexpr uint16_t VERSION = 217;
    static constexpr uint16_t BOARD_TYPE = 3;

    static constexpr uint16_t OVERHEATING_INPUT = 6;
    static constexpr uint16_t REQUESTED_SIGNAL = 7;
    static constexpr uint16_t OUTPUT_SIGNAL = 31;
    // The lamps Do1..Do6 top to bottom: the triac, then relays 1-5.
    static constexpr std::array<uint16_t, 6> OUTPUT_REGISTERS = {5, 0, 1, 2, 3, 4};

    explicit AdditionalHeatBoard(CanBusHub& hub = CanBusHub::Process());

    // Sends the input and the output signal when they changed; with `periodic` the version and
    // both of them whatever they are.
    void PushInputs(bool periodic);

    // While the board is not connected its 100 ms step stands still.
    void Step100ms() override;
    void Step1s() override;

    uint8_t LastSentInput = 0;  // 1 when the input was last sent non-zero
    uint16_t LastSentSignal = 0;

private:
    void HandleData(uint16_t registerNumber, const uint8_t* data, uint8_t length) override;
    void OnEnabledChanged() override {}
    std::optional<uint16_t> Version() const override { return std::nullopt; }
};
