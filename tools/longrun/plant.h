// A small plant behind the boards of a configuration, fitted as the desktop program fits them:
// the outdoor temperature follows the day, the house cools towards it and warms with the flow,
// the flow warms while a compressor or additional heat (electric heaters, the external heat's
// mixing valve) heats it, the tank while that heat goes to it through the diverting valve, and
// both cool when no heat goes their way. In a fixed-temperature plant the heat always goes to the
// tank and the flow takes its heat from the tank. The coil of an
// air/water unit ices while its compressor heats in the cold and is warmed by a defrost, when the
// compressor's heat goes to the coil instead of the flow. Each board's temperature inputs show
// the plant's values; the inputs the plant leaves alone keep their preset.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "BoardCore.h"
#include "RoomSensorBoard.h"
#include "coil.h"
#include "hostcore/board_configurations.h"

// What the plant feeds into a temperature input. An air/water outdoor unit's coil sensors: the
// air entering the coil (T12) and the coil (T11).
enum class PlantInput : uint8_t { None, Flow, Outdoor, Tank, Room, HotGas, CondenserOut, CondenserIn, CoilAir, Coil };

// Temperatures in degrees.
struct PlantState {
    double outdoor = 0.0;
    double room = 20.0;
    double flow = 25.0;
    double tank = 40.0;  // low enough that the first hot water is made at once
    double hot_gas = 20.0;
};

// How many periods of a kind and how long they lasted, in seconds.
struct Durations {
    uint32_t count = 0;
    double shortest = 0.0;
    double total = 0.0;

    void Add(double seconds);
    double Mean() const { return count > 0 ? total / count : 0.0; }
};

// What the boards' outputs did so far. Run times span a compressor's start to its stop, stop
// times its stop to its next start; periods still open are not counted.
struct PlantCounts {
    uint32_t compressor_starts = 0;
    uint32_t compressor_stops = 0;
    uint32_t hot_water_cycles = 0;  // diverting valve back to heating after a charge
    Durations run_times;
    Durations stop_times;
};

// A slider the plant leaves where it was put, as a user would: temperature input `input` of the
// `board`-th board of the configuration (in the order the configuration lists its boards) at
// `tenths` of a degree.
struct HeldSlider {
    size_t board;
    uint16_t input;
    int16_t tenths;
};

// What a board carries for the plant (defined with the plant).
struct BoardRoles;

class Plant {
public:
    // The boards of `configuration`, fitted and joined to `hub`; the clock at `start_hour` of
    // the day.
    Plant(CanBusHub& hub, int configuration, double start_hour, std::optional<HeldSlider> held = std::nullopt);

    // Controller time on by `milliseconds`: the plant follows the boards' outputs and their
    // inputs show the new temperatures.
    void Advance(uint32_t milliseconds);
    // The boards' 100 ms and 1 s steps that `milliseconds` more of controller time bring.
    void StepBoards(uint32_t milliseconds);

    const PlantState& State() const { return state; }
    const PlantCounts& Counts() const { return counts; }

    // The heat the boards' outputs give: compressors running, those of them that heat (not
    // defrosting), additional heat in shares of a compressor's, and whether it goes to the tank.
    struct Sources {
        int running = 0;
        int heating = 0;
        double additional = 0.0;
        bool valve_to_tank = false;
    };

private:
    struct FittedBoard {
        std::unique_ptr<BoardCore> core;
        const BoardRoles* roles;
        std::optional<EvaporatorCoil> coil;
        RoomSensorBoard* room_unit = nullptr;  // the room-sensor unit shows the room
        bool compressor_on = false;
        bool defrosting = false;
        double since = 0.0;  // the controller second of the compressor's last start or stop
        bool stopped_once = false;
    };

    Sources FollowBoards(double seconds);
    void FollowOutputs(double seconds);
    void FollowCompressor(FittedBoard& board, bool on);
    void ShowInputs();
    double Temperature(PlantInput input, const FittedBoard& board, bool compressor_on) const;

    std::vector<FittedBoard> boards;
    std::optional<HeldSlider> held;
    PlantState state;
    PlantCounts counts;
    double elapsed_seconds = 0.0;
    double start_seconds;  // of the day
    // The compressors always heat the tank, and the flow takes its heat from there.
    const bool fixed_temperature;
    bool charging = false;
    uint32_t board_milliseconds = 0;
    uint32_t second_milliseconds = 0;
};
