// The plant behind the boards of a configuration, fitted as the desktop program fits them. Each
// board's registers are wired as the controller reads and drives them: a temperature input shows
// the heating system's temperature it stands for (the flow, the outdoor air, the tank, the room,
// or a unit's own hot gas, condenser, brine or coil), and the outputs run the heating system (each
// unit's compressor, diverting valve, four-way valve and heat-carrier pump, the mixing valve, the
// additional heat). The inputs the plant leaves alone keep their preset. Along the way the plant
// counts what a heating engineer checks: each unit's starts, runs and stops, the tank's charges,
// the room and tank temperatures hour by hour, the mixing valve's drive and the heat delivered.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "BoardCore.h"
#include "RoomSensorBoard.h"
#include "heating_system.h"
#include "tally.h"

// The run or stop of a unit's compressor going on when the counts were taken, and how long it had
// lasted by then.
struct OpenPeriod {
    bool running = false;
    double seconds = 0.0;
};

// A unit's compressor: run times span a start to its stop, stop times a stop to the next start;
// the period still going on is kept apart (none before the first start).
struct UnitCounts {
    uint32_t starts = 0;
    Durations run_times;
    Durations stop_times;
    std::optional<OpenPeriod> going;
};

struct PlantCounts {
    std::vector<UnitCounts> units;  // E21 first
    // Spans in which the units heat the tank (the accumulator of a fixed-temperature plant); a
    // defrost that interrupts one does not end it.
    uint32_t hot_water_charges = 0;
    // Each hour of the run: the room, and the tank at its sensor.
    std::vector<Range> room_by_hour;
    std::vector<Range> tank_by_hour;
    // Seconds the mixing valve's motor was driven open and closed, and the furthest it opened.
    double valve_opening = 0.0;
    double valve_closing = 0.0;
    double valve_widest = 0.0;
    DeliveredEnergy energy;
    // Heat counted while none of the outputs that heat was on, in kWh; the hottest water in a unit.
    double heat_without_output = 0.0;
    double hottest_unit_water = 0.0;
};

// A slider the plant leaves where it was put, as a user would: temperature input `input` of the
// `board`-th board of the configuration (in the order the configuration lists its boards) at
// `tenths` of a degree.
struct HeldSlider {
    size_t board;
    uint16_t input;
    int16_t tenths;
};

// A slider of the configuration's base boards that shows a temperature of the plant: the board (in
// the configuration's order), its input, the controller's variable it carries, and its unit (0 for
// E21 and for the sensors the units share).
struct TemperatureSlider {
    size_t board;
    uint16_t input;
    int variable;
    int unit;
};

// A loose wire: from `from_second` until `until_second` the held slider is held for the first
// `held_seconds` of every `period_seconds`, and follows the plant for the rest.
struct Flicker {
    double from_second;
    double until_second;
    double period_seconds;
    double held_seconds;
};

// Faults put into the plant: a held slider, and the mixing valve's motor stuck with the valve shut.
// Sliders held in turn are held one after another from the start, each for `hold_seconds` and
// then left to follow the plant again; while one is held, `held` is not. With a flicker, `held`
// is held only as the flicker gives it.
struct PlantFaults {
    std::optional<HeldSlider> held;
    bool valve_stuck_shut = false;
    std::vector<HeldSlider> held_in_turn{};
    double hold_seconds = 0.0;
    std::optional<Flicker> flicker{};
};

class Plant {
public:
    // The boards of `configuration`, fitted and joined to `hub`; the clock at `start_hour` of
    // the day. The floor heating is laid for the heating curve the controller's settings give now.
    Plant(CanBusHub& hub, int configuration, double start_hour, PlantFaults faults = {});

    // Controller time on by `milliseconds`: the plant follows the boards' outputs and their
    // inputs show the new temperatures.
    void Advance(uint32_t milliseconds);
    // The boards' 100 ms and 1 s steps that `milliseconds` more of controller time bring.
    void StepBoards(uint32_t milliseconds);

    const HeatingSystem& System() const { return system; }
    // The outdoor sensors (the plant's and each air/water unit's) read `degrees` while the air
    // keeps to its winter day, as with their sliders held there; nullopt: they read the air again.
    void HoldOutdoorReading(std::optional<double> degrees) { held_outdoor = degrees; }
    // The temperature sliders of `configuration` that the plant moves.
    static std::vector<TemperatureSlider> TemperatureSliders(int configuration);
    // The counts so far, with each unit's run or stop going on now.
    PlantCounts Counts() const;

    // What a wired register stands for: first the temperatures the plant shows (a unit's T10 and
    // T11 are its collector in and out), then the outputs it follows.
    enum class Role : uint8_t {
        Flow, Outdoor, Tank, Room, HotGas, CondenserOut, CondenserIn, CollectorIn, CollectorOut,
        Compressor, DivertingValve, FourWayValve, Pump, ValveOpen, ValveClose, Relay10, Relay12,
        HeaterPower, HeaterStage,
    };
    struct Wire {
        uint16_t reg;
        Role role;
        int unit;
        int variable;
    };

private:
    struct FittedBoard {
        std::unique_ptr<BoardCore> core;
        std::vector<Wire> inputs;
        std::vector<double> readings;  // what each input's sensor reads, following its temperature
        std::vector<Wire> outputs;
        RoomSensorBoard* room_unit = nullptr;  // the room-sensor unit shows the room
    };
    struct UnitWatch {
        bool running = false;
        double since = 0.0;  // the second of the last start or stop
    };

    static std::vector<FittedBoard> FitBoards(CanBusHub& hub, int configuration);
    static PlantLayout LayoutOf(int configuration, const std::vector<FittedBoard>& boards);
    void KeepWiresInUse();
    std::optional<HeldSlider> HeldNow() const;
    PlantDrive ReadDrive() const;
    void Drive(PlantDrive& drive, const Wire& wire, uint16_t value) const;
    void Count(const PlantDrive& drive, double seconds);
    void CountCompressor(int unit, bool running);
    void CountCharge(const PlantDrive& drive);
    void ShowInputs(double seconds);
    double Temperature(const Wire& wire) const;

    std::vector<FittedBoard> boards;
    PlantFaults faults;
    std::optional<double> held_outdoor;
    PlantLayout layout;
    HeatingSystem system;
    PlantCounts counts;
    std::vector<UnitWatch> watches;
    double elapsed_seconds = 0.0;
    bool charging = false;
    double last_defrost = -1e9;
    uint32_t board_milliseconds = 0;
    uint32_t second_milliseconds = 0;
};
