// The power guard (FWR5238): three current sensors on the mains phases. As itself it reports
// its version and stores what the controller writes; every second it also pushes the three
// sensor counts as the registers of the first heater board (type 24, node 0), where both the
// controller and that heater board take them.
#pragma once

#include <cstdint>
#include <optional>

#include "BoardCore.h"

class PowerGuardBoard final : public BoardCore {
public:
    static constexpr size_t REGISTER_COUNT = 40;
    static constexpr uint16_t VERSION = 205;
    static constexpr uint16_t BOARD_TYPE = 5;
    static constexpr int PHASES = 3;
    static constexpr uint16_t FIRST_SENSOR = 14;      // counts of phases L1-L3: 14..16
    static constexpr uint16_t FIRST_CORRECTION = 21;  // tenths of an ampere, unsigned: 21..23
    static constexpr uint16_t SENSOR_FULL_SCALE = 1023;

    explicit PowerGuardBoard(CanBusHub& hub = CanBusHub::Process());

    // A phase slider (its tag the phase's register) moved to `count`.
    void Ai2Change(uint16_t tag, uint16_t count);
    // The current of the phase of `tag` as the panel shows it: amperes to one decimal.
    double ShownCurrent(uint16_t tag) const;

    // Nothing goes out between the seconds: then the version and the three counts.
    void PushInputs();

    void Step100ms() override;
    void Step1s() override;

    // The three sensor registers of the first heater board.
    bool Feeds(uint32_t identifier) const override;

private:
    void OnEnabledChanged() override;
    // A request for the version draws no answer; the version goes out every second.
    std::optional<uint16_t> Version() const override { return std::nullopt; }
};
