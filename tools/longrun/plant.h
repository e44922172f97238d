// A small plant behind the I/O boards of a configuration (the base boards, or the compressor
// board of the modulated plant): the outdoor temperature follows the
// day, the house cools towards it and warms with the flow, the flow warms while a compressor
// heats it, the tank while a compressor makes hot water through the diverting valve, and both
// cool when no heat goes their way. In a fixed-temperature plant the compressor always heats the
// tank and the flow takes its heat from the tank. Each board's temperature inputs show the plant's values;
// the inputs the plant leaves alone keep their preset.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "BoardCore.h"
#include "hostcore/board_configurations.h"

// The I/O boards the plant follows that `configuration` is fitted with, left to right, as the
// desktop places them: base boards and compressor boards; none for an unknown number.
std::vector<const BoxLayout*> PlantBoardBoxes(int configuration);

// What the plant feeds into a temperature input.
enum class PlantInput : uint8_t { None, Flow, Outdoor, Tank, Room, HotGas, CondenserOut, CondenserIn };

// Temperatures in degrees.
struct PlantState {
    double outdoor = 0.0;
    double room = 20.0;
    double flow = 25.0;
    double tank = 40.0;  // low enough that the first hot water is made at once
    double hot_gas = 20.0;
};

// What the boards' outputs did so far.
struct PlantCounts {
    uint32_t compressor_starts = 0;
    uint32_t compressor_stops = 0;
    uint32_t hot_water_cycles = 0;  // diverting valve back to heating after a charge
};

class Plant {
public:
    // The boards of `configuration`, fitted and joined to `hub`.
    Plant(CanBusHub& hub, int configuration);

    // Controller time on by `milliseconds`: the boards take their 100 ms and 1 s steps, the
    // plant follows the outputs and the inputs show the new temperatures.
    void Advance(uint32_t milliseconds);

    const PlantState& State() const { return state; }
    const PlantCounts& Counts() const { return counts; }

private:
    struct FittedBoard {
        std::unique_ptr<BoardCore> core;
        const PlantInput* inputs;  // one per temperature input
        std::optional<uint16_t> compressor;  // the register that runs it
        std::vector<uint16_t> diverting_valves;
        bool compressor_was_on = false;
    };

    void StepBoards(uint32_t milliseconds);
    void FollowOutputs(double seconds);
    void ShowInputs();
    double Temperature(PlantInput input, bool compressor_on) const;

    std::vector<FittedBoard> boards;
    PlantState state;
    PlantCounts counts;
    double elapsed_seconds = 0.0;
    // The compressors always heat the tank, and the flow takes its heat from there.
    const bool fixed_temperature;
    bool charging = false;
    uint32_t board_milliseconds = 0;
    uint32_t second_milliseconds = 0;
};
