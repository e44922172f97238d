// The soft-control heater board (KDM4471): six heating elements, three on relays and three on
// triacs that can run part of the time. The controller asks for a power; the board decides
// every 100 ms which elements run and, while the power guard is active, keeps each mains phase
// below the main fuse by shedding elements and adding them back one at a time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "BoardCore.h"
#include "core/communication/canid.h"

class HeaterBoard final : public BoardCore {
public:
    static constexpr size_t REGISTER_COUNT = 48;
    static constexpr uint16_t VERSION = 130;
    static constexpr uint16_t BOARD_TYPE = 24;
    static constexpr int PHASES = 3;
    // Triac n and relay n are the two elements on phase n.
    static constexpr int ELEMENTS = 6;  // triacs 1-3, then relays 1-3
    static constexpr int STATUS_ITEMS = 3;  // the version, the earth-leakage input, the power

    // Registers.
    static constexpr uint16_t FIRST_RELAY = 0;  // relays 1-3: 0..2
    static constexpr uint16_t FIRST_TRIAC = 3;  // triacs 1-3: 3..5
    static constexpr uint16_t EARTH_LEAKAGE = 6;
    static constexpr uint16_t REQUESTED_POWER = 7;  // tenths of the whole
    static constexpr uint16_t GROUP_LEVEL = 9;
    static constexpr uint16_t GROUP_RATIO = 10;
    static constexpr uint16_t POWER_REQUESTED = 12;  // 1: outputs follow the power; 0: written directly
    static constexpr uint16_t DEMAND_LEFT = 13;
    static constexpr uint16_t FIRST_SENSOR = 14;  // current-sensor counts of phases 1-3
    static constexpr uint16_t MAIN_FUSE = 17;     // amperes
    static constexpr uint16_t CURRENT_MARGIN = 18;  // tenths of an ampere
    static constexpr uint16_t PHASE_HOLD = 19;    // seconds
    static constexpr uint16_t STEP_HOLD = 20;     // seconds
    static constexpr uint16_t FIRST_CORRECTION = 21;  // signed low byte, tenths of an ampere
    static constexpr uint16_t GUARD_ACTIVE = 24;
    static constexpr uint16_t SUPPLY_VOLTAGE = 25;
    static constexpr uint16_t ELEMENT_SIZE = 26;  // above 950: the larger elements
    static constexpr uint16_t POWER_LIMITED = 27;
    static constexpr uint16_t FIRST_PHASE_HELD = 28;
    static constexpr uint16_t DELIVERED_POWER = 31;
    static constexpr uint16_t FIRST_TRIAC_LEVEL = 32;  // level and ratio of triac n at 32 + 2n, 33 + 2n
    static constexpr uint16_t FIRST_PHASE_CURRENT = 41;  // tenths of an ampere
    // Writes to these two set all three relays or all three triacs.
    static constexpr uint16_t RELAY_GROUP_WRITE = 32;
    static constexpr uint16_t TRIAC_GROUP_WRITE = 33;

    explicit HeaterBoard(CanBusHub& hub = CanBusHub::Process());

    // The only variant, item 0: the heater board's type. False for any other item.
    bool ComboBox1Change(int item);

    // Which elements run for the requested power, under the guard when it is active.
    void PowerStep();
    // Sends the earth-leakage input when it changed; with `periodic` also the status item due.
    void PushInputs(bool periodic);

    void Step100ms() override;
    void Step1s() override;

    // The internal earth-leakage box, sampled into its register every 100 ms.
    bool EarthLeakageInput = true;

    // Seconds left: no element may be switched on while StepHold runs; a held phase's elements
    // are shed; a blocked element did not fit into its phase's margin.
    int StepHold = 0;
    std::array<int, PHASES> PhaseHold{};
    std::array<int, ELEMENTS> ElementBlock{};
    uint16_t LastSent = 0;
    uint8_t StatusTurn = 0;

private:
    using Allowed = std::array<bool, ELEMENTS>;

    void HandleData(uint16_t registerNumber, const uint8_t* data, uint8_t length) override;
    void OnEnabledChanged() override;
    std::optional<uint16_t> Version() const override { return VERSION; }
    // The power guard pushes its current sensors into this board's registers.
    std::optional<uint16_t> FeedingBoardType(uint16_t registerNumber) const override
    {
        return registerNumber >= FIRST_SENSOR && registerNumber < FIRST_SENSOR + PHASES
                   ? std::optional<uint16_t>(BOARD_FWR5238)
                   : std::nullopt;
    }

    void WriteOutputs(uint16_t registerNumber, const uint8_t* data, uint8_t length);
    void WriteRequestedPower(const uint8_t* data, uint8_t length);
    void CountHoldsDown();

    // The guard's part of a step: phase currents, margins and holds; which elements may run.
    Allowed GuardElements(int left);
    bool StepRelayGroup(int& left, bool guard, const Allowed& allowed);
    bool StepTriacGroup(int& left, bool guard, const Allowed& allowed);
    void StepSingleRelays(int& left, const Allowed& allowed);
    void StepSingleTriacs(int& left, const Allowed& allowed, bool triacGroupRan);
    // All three allowed, and either no step hold runs or all three are on already.
    bool GroupMayRun(uint16_t firstOutput, int firstElement, const Allowed& allowed) const;
    void SetGroup(uint16_t firstOutput, uint16_t value);
    // Switches an output on; switching on an element that was off starts the step hold.
    void SwitchOn(uint16_t output);
};
