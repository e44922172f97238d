// The plant behind the boards of a configuration, fitted as the desktop program fits them. Each
// board's registers are wired as the controller reads and drives them: a temperature input shows
// the heating system's temperature it stands for (the flow, the outdoor air, the tank, the room,
// or a unit's own hot gas, condenser, brine or coil), and the outputs run the heating system (each
// unit's compressor, diverting valve, four-way valve and heat-carrier pump, the mixing valve, the
// additional heat). The inputs the plant leaves alone keep their preset. Along the way the plant
// counts what a heating engineer checks: each unit's starts, runs and stops, the tank's charges,
// the room and tank temperatures hour by hour, the mixing valve's drive and the heat delivered.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// The relays that switch heat, as the plant counts their closings: each unit's compressor (the
// modulated one's run), the modulated plant's three heater stages, and the base board's relays Do10
// and Do12 (the contactor stages, or the burner and the immersion heater).
enum class Relay : uint8_t { E21, E22, E23, E24, HeaterStage1, HeaterStage2, HeaterStage3, Do10, Do12 };
constexpr int RELAY_COUNT = 9;
const char* RelayName(Relay relay);

// A relay's closing that ended: when it opened, in seconds of the run, and how long it was closed.
struct RelayClosing {
    Relay relay;
    double opened;
    double seconds;
};

// A compressor's stop that ended: its unit, when it started again, in seconds of the run, and how
// long it had stood.
struct CompressorRest {
    int unit;
    double started;
    double seconds;
};

// An output at a board (a relay, a pump, a valve, the mixing valve's motor) that switched back at
// the next frame after it switched: its name, when it came back, in seconds of the run, and how long
// it stood switched. Nothing in the plant asks for that; a relay clicking so wears out.
struct OutputPulse {
    const char* output;
    double back;
    double seconds;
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
    // Heat counted while none of the outputs that heat was on, in kWh; the hottest water in a unit;
    // seconds a heater in a unit's flow was on while the unit's pump stood, and seconds in which a
    // unit's compressor ran while its pump stood.
    double heat_without_output = 0.0;
    double hottest_unit_water = 0.0;
    double heater_without_flow = 0.0;
    double compressor_without_flow = 0.0;
    // What the electric heaters in the units' flow were switched to give, in kWh, and the seconds
    // in which every one of them gave its rated power straight to the floor.
    double flow_heaters = 0.0;
    double flow_heaters_at_full = 0.0;
    // The hottest the tank's water has been, at its top.
    double hottest_tank_water = 0.0;
    // The passes that left the mixing valve's motor driven open and closed at once.
    uint64_t valve_both_ways = 0;
};

// A slider the plant leaves where it was put, as a user would: temperature input `input` of the
// `board`-th board of the configuration (in the order the configuration lists its boards) at
// `tenths` of a degree.
struct HeldSlider {
    size_t board;
    uint16_t input;
    int16_t tenths;
};

// A temperature slider pushed to either end, as a user breaks a sensor: it reads as cut off, or as
// short-circuited.
constexpr int16_t SLIDER_CUT_OFF = -521;
constexpr int16_t SLIDER_SHORTED = 1500;

// A slider of the configuration's base boards that shows a temperature of the plant: the board (in
// the configuration's order), its input, the controller's variable it carries, its unit (0 for E21
// and for the sensors the units share) and the sensor's name.
struct TemperatureSlider {
    size_t board;
    uint16_t input;
    int variable;
    int unit;
    const char* name;  // "E21.T8"
};

// A digital alarm input of the configuration's boards: the board (in the configuration's order),
// its register, the controller's variable it carries, what it is, and the unit whose compressor it
// guards (0 for E21; none for the heaters' and the tank's inputs).
struct AlarmInput {
    size_t board;
    uint16_t input;
    int variable;
    const char* name;  // "high-pressure switch E21.RHP"
    std::optional<int> unit;
};

// A board of a configuration as the plant fits it: its place in the configuration's order, its
// name, the units whose compressor relay it carries (bit k for E2(k+1)), the sensors whose readings
// it alone gives the controller (those it reads, and those of the units whose pump it runs: their
// water stands without it) and the outputs it drives.
struct PlantBoard {
    size_t board;
    std::string name;  // "KDM4471", "IOB37702 V/V"; with its node where the configuration fits two of its type
    uint8_t compressors;
    std::vector<std::string> sensors;  // "E21.T8", ...
    std::vector<std::string> outputs;  // "E21's pump", "the mixing valve's open relay", ...
    bool announces_its_start;          // given its power back it tells the controller so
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
    // the day, whose air is `colder_by` kelvin colder than the usual winter day. The floor heating
    // is laid for the heating curve the controller's settings give now.
    Plant(CanBusHub& hub, int configuration, double start_hour, PlantFaults faults = {}, double colder_by = 0.0);

    // Controller time on by `milliseconds`: the plant follows the boards' outputs and their
    // inputs show the new temperatures.
    void Advance(uint32_t milliseconds);
    // The boards' 100 ms and 1 s steps that `milliseconds` more of controller time bring.
    void StepBoards(uint32_t milliseconds);

    const HeatingSystem& System() const { return system; }
    // The outdoor sensors (the plant's and each air/water unit's) read `degrees` while the air
    // keeps to its winter day, as with their sliders held there; nullopt: they read the air again.
    void HoldOutdoorReading(std::optional<double> degrees) { held_outdoor = degrees; }
    // Slider `input` of the `board`-th board held at `tenths`, as a user holds it; nullopt lets it
    // follow its temperature again.
    void HoldSlider(size_t board, uint16_t input, std::optional<int16_t> tenths);
    // The alarm input carrying `variable` reads as tripped, or as it does while all is well. Every
    // alarm input reads so from the start, whatever the board's panel presets.
    void TripAlarmInput(int variable, bool tripped);
    // The household draws `kw` besides its day's draws from now on (0: its draws alone).
    void SetExtraDraw(double kw) { system.SetExtraDraw(kw); }
    // The `board`-th board loses its power: its outputs drop and it falls silent. Given its power
    // back it announces itself, its outputs open until the controller sends them.
    void PowerBoard(size_t board, bool powered);
    // The temperature sliders of `configuration` that the plant moves, and its alarm inputs.
    static std::vector<TemperatureSlider> TemperatureSliders(int configuration);
    static std::vector<AlarmInput> AlarmInputs(int configuration);
    static std::vector<PlantBoard> Boards(int configuration);
    // The outputs at work now, each named ("E21's pump", "the burner"): the compressors, pumps,
    // heaters and the burner, and the mixing valve's motor driving it open. The valves that only
    // hold a position, and the mixing valve's motor driving it shut (its safe end, where an
    // electric plant's controller holds it), do no work that a stopped controller must end.
    std::vector<std::string> OutputsAtWork() const;
    // Every relay closing that the controller ended (not its board's loss of power), in the order
    // they opened.
    const std::vector<RelayClosing>& Closings() const { return closings; }
    // Every compressor's stop that has ended, in the order they ended.
    const std::vector<CompressorRest>& Rests() const { return rests; }
    // The boards' outputs as a pass of the controller at `second` of the run left them: each that
    // switched back at the next frame counts as a pulse (not one that a board's loss of power
    // dropped), and the mixing valve's motor driven both ways is counted.
    void WatchOutputs(double second);
    const std::vector<OutputPulse>& Pulses() const { return pulses; }
    // The counts as they stand, without the periods going on.
    const PlantCounts& CountsSoFar() const { return counts; }
    // The counts so far, with each unit's run or stop going on now.
    PlantCounts Counts() const;

    // What a wired register stands for: first the temperatures the plant shows (a unit's T10 and
    // T11 are its collector in and out), then the outputs it follows.
    enum class Role : uint8_t {
        Flow, Outdoor, Tank, Room, HotGas, CondenserOut, CondenserIn, CollectorIn, CollectorOut,
        Compressor, DivertingValve, FourWayValve, Pump, ValveOpen, ValveClose, Relay10, Relay12,
        HeaterPower, HeaterStage, Alarm,
    };
    struct Wire {
        uint16_t reg;
        Role role;
        int unit;
        int variable;
        const char* name;
    };

private:
    // A switching output as the passes have seen it: on or off, since when, and what it was before.
    struct OutputState {
        bool on = false;
        bool before = false;
        double since = -1e9;
    };
    struct FittedBoard {
        std::unique_ptr<BoardCore> core;
        std::vector<Wire> inputs;
        std::vector<double> readings;  // what each input's sensor reads, following its temperature
        std::vector<Wire> outputs;
        std::vector<Wire> alarms;
        RoomSensorBoard* room_unit = nullptr;  // the room-sensor unit shows the room
        std::vector<OutputState> passes_saw;    // each output as the passes have seen it
        bool powered = true;                    // without power it drives nothing and takes no step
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
    void CountClosings();
    void ShowInputs(double seconds);
    double Temperature(const Wire& wire) const;

    std::vector<FittedBoard> boards;
    PlantFaults faults;
    std::optional<double> held_outdoor;
    std::map<std::pair<size_t, uint16_t>, int16_t> held_sliders;
    PlantLayout layout;
    HeatingSystem system;
    PlantCounts counts;
    std::vector<UnitWatch> watches;
    double elapsed_seconds = 0.0;
    bool charging = false;
    double last_defrost = -1e9;
    std::array<std::optional<double>, RELAY_COUNT> closed_since{};
    std::vector<RelayClosing> closings;
    std::vector<CompressorRest> rests;
    std::vector<OutputPulse> pulses;
    uint32_t board_milliseconds = 0;
    uint32_t second_milliseconds = 0;
};
