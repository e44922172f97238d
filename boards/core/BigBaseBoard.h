// The base I/O board of a heat-pump unit (IOB37702): nine temperature inputs, ten digital
// inputs, twelve relays and one analog output in a file of 47 registers, in ten variants of
// six board types. It answers the controller's requests, pushes changed inputs every 100 ms and
// repeats its status every second: all of it until the controller is first heard, then one item
// a second in turn.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "BoardCore.h"

struct BigBaseVariant {
    const char* text;  // the variant list's item, UTF-8
    uint16_t boardType;
};

class BigBaseBoard final : public BoardCore {
public:
    static constexpr size_t REGISTER_COUNT = 47;
    static constexpr uint16_t VERSION = 133;
    static constexpr uint16_t DEFAULT_BOARD_TYPE = 32;
    static constexpr uint16_t UNKNOWN_CARD_TYPE = 39;  // the last variant's
    static constexpr int STATUS_ITEMS = 20;  // the version, nine temperatures, ten inputs

    static constexpr int TEMPERATURE_INPUTS = 9;  // registers 0..8
    static constexpr int DIGITAL_INPUTS = 10;
    static constexpr uint16_t FIRST_DIGITAL_INPUT = 22;  // registers 22..31
    static constexpr uint16_t ANALOG_OUTPUT = 36;
    // The relay lamps Do1..Do12 top to bottom; the third and fourth show 13 and 12.
    static constexpr std::array<uint16_t, 12> RELAY_REGISTERS = {10, 11, 13, 12, 14, 15, 16, 17, 18, 19, 20, 21};

    static constexpr int VARIANT_COUNT = 10;
    static const BigBaseVariant VARIANTS[VARIANT_COUNT];

    explicit BigBaseBoard(CanBusHub& hub = CanBusHub::Process());

    // Applies variant `item` of the list: its board type. False, and nothing changed, for an
    // item outside the list.
    bool ComboBox1Change(int item);

    // Sends the inputs that changed since they were last sent; with `periodic` also the status
    // items due: all of them until the controller has been heard, then the next in turn.
    void PushInputs(bool periodic);

    void Step100ms() override;
    void Step1s() override;

    uint8_t StatusTurn = 0;
    bool ControllerHeard = false;
    // Per status item the value last pushed (item 0, the version, has none).
    std::array<uint16_t, STATUS_ITEMS> LastSent{};

private:
    void HandleData(uint16_t registerNumber, const uint8_t* data, uint8_t length) override;
    void HandleRequest(uint16_t registerNumber, uint8_t* data) override;
    uint8_t RegisterWidth(uint16_t registerNumber) const override;
    void OnEnabledChanged() override;
    std::optional<uint16_t> Version() const override { return VERSION; }

    void SendVersion();
};
