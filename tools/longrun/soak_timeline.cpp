// The fault soak's timeline: faults drawn from a table of kinds, each placed at a random time for a
// random span, faults on one sensor, input or setting never overlapping; then what the user and the
// mains do to the controller itself, drawn from dice of their own.
#include "soak_timeline.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <random>
#include <span>

#include "clock_step.h"
#include "control/heating_season.h"
#include "core/configuration.h"
#include "core/keyevent.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "format_line.h"
#include "plant.h"

namespace {

constexpr uint32_t MINUTE = 60;
constexpr uint32_t HOUR = 3600;
// The first fault comes once the units have run their first heating.
constexpr uint32_t FIRST_FAULT = 30 * MINUTE;
// About one fault every two hours, and one of the user's or the mains' doings every four.
constexpr uint32_t SECONDS_PER_FAULT = 2 * HOUR;
constexpr uint32_t SECONDS_PER_DOING = 4 * HOUR;
// The doings' dice are the faults' seed turned by this, so that adding doings left the faults of
// every seed as they were.
constexpr uint64_t DOINGS_DICE = 0x9E3779B97F4A7C15;
// A second power cut comes a minute after the first's end, now and then.
constexpr uint32_t SECOND_CUT_AFTER = MINUTE;
// A fault that finds what it would hold taken is drawn again, so many times at the most.
constexpr int PLACING_TRIES = 20;
// A block stops every compressor within a minute; the outdoor stop once the sensors have followed
// the air below the units' working area, within another minute.
constexpr uint32_t STOPPED_WITHIN = MINUTE;
constexpr uint32_t OUTDOOR_SENSOR_LAG = MINUTE;
constexpr double BELOW_WORKING_AREA = -25.0;
// The controller sees an input or a setting within its alert's delay (half a minute at most); the
// air the outdoor sensors read once they have followed it, within two minutes.
constexpr uint32_t SEEN_AT_ONCE = 30;
constexpr uint32_t AIR_SEEN_WITHIN = 2 * MINUTE;
// A broken outdoor sensor reads its stand-in (0 degrees in a brine/water plant), so the controller
// no longer sees the cold air its outdoor stop judges; on a loose wire, as long as it holds the
// sensor broken. The hold begins at the third break, a few minutes into the fault, and ends once
// the sensor has read whole for an hour and the user has acknowledged its alert.
constexpr const char* OUTDOOR_SENSOR = "E10.T2";
constexpr uint32_t HELD_FROM = 5 * MINUTE;
constexpr uint32_t HELD_WHOLE_FOR = HOUR;
// The user looks at the controller every one to five hours; after the last fault, within an hour.
constexpr uint32_t FIRST_VISIT = HOUR;
constexpr uint32_t LAST_VISIT = 5 * HOUR;
constexpr uint32_t SOONEST_ACKNOWLEDGED = 10 * MINUTE;
constexpr uint32_t LATEST_ACKNOWLEDGED = HOUR;

// Random numbers of a seed and a configuration, the same on every machine.
class Dice {
public:
    Dice(uint64_t seed, int configuration) : engine(Engine(seed, configuration)) {}

    uint64_t Below(uint64_t count) { return engine() % count; }
    uint32_t Between(uint32_t low, uint32_t high) { return low + static_cast<uint32_t>(Below(high - low + 1)); }
    bool Toss() { return Below(2) == 1; }
    template <class Item>
    const Item& Pick(const std::vector<Item>& items)
    {
        return items[Below(items.size())];
    }

private:
    static std::mt19937_64 Engine(uint64_t seed, int configuration)
    {
        std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                               static_cast<uint32_t>(configuration)};
        return std::mt19937_64(sequence);
    }

    std::mt19937_64 engine;
};

// A fault as it is placed: what it is, what it holds (faults that hold the same thing do not
// overlap), what it stops, from when the compressors it stops must stand and what hides that from
// the controller, and how long the controller takes to see it begin and end.
struct Placed {
    std::string what;
    std::string holds;
    std::vector<SoakStop> stops{};
    std::optional<uint32_t> compressors_stopped_from{};
    std::vector<std::string> hidden_by{};
    uint8_t units = EVERY_UNIT;
    uint32_t seen_within = SEEN_AT_ONCE;
    bool held_broken = false;  // a loose wire on a sensor the controller holds broken
    std::vector<std::string> silenced{};
    std::vector<std::string> out_of_reach{};
    uint32_t silent_every = 0;
};

// The installer's hand at the controller and the mains: a configuration or a start-up made again,
// the clock set, a power cut.
constexpr const char* CONTROLLER = "controller";
// The ways the user sets the clock: on to the small hours of the next day, on into the next month,
// back an hour.
enum class ClockSetting : uint8_t { AcrossMidnight, AcrossMonthEnd, BackAnHour };
constexpr uint32_t DAY = 24 * HOUR;
constexpr uint32_t SCREEN_LEFT_AFTER = MINUTE;
constexpr uint32_t BACK_PRESSES = 3;
constexpr uint32_t BACK_PRESS_EVERY = 2;
// Now and then the installer leaves the configuration list open a while before he goes back to the
// main screen, as a user may walk away from it; how long comes from dice of its own, so that every
// seed's faults and doings stay as they were.
constexpr uint64_t LIST_LEFT_OPEN_DICE = 0xC2B2AE3D27D4EB4F;
constexpr uint32_t LIST_LEFT_OPEN_SHORTEST = 10 * MINUTE;
constexpr uint32_t LIST_LEFT_OPEN_LONGEST = 3 * HOUR;
// On some days a hot tap is left running (a hot tub filled, a tap forgotten) far beyond what the
// units can charge: the tank runs cold through within half an hour or so and the draw takes only
// what heat comes in. From dice of its own, so that every seed's faults and doings stay as they were.
constexpr uint64_t TAP_LEFT_RUNNING_DICE = 0x165667B19E3779F9;
constexpr uint32_t TAP_SHORTEST = HOUR;
constexpr uint32_t TAP_LONGEST = 90 * MINUTE;
constexpr uint32_t TAP_LEAST_KW = 25;
constexpr uint32_t TAP_MOST_KW = 35;
// On some days a board loses its power (a blown fuse, a supply wire come loose) for a while: its
// relays drop, the values it read stay with the controller as they were, and it announces itself
// when its power comes back. The controller counts it absent once its presence time-out has run
// (at most 255 seconds). From dice of its own, so that every seed's faults and doings stay as they
// were.
constexpr uint64_t BOARD_OUTAGE_DICE = 0x27D4EB2F165667C5;
constexpr uint32_t OUTAGE_SHORTEST = MINUTE;
constexpr uint32_t OUTAGE_LONGEST = 4 * HOUR;
constexpr uint32_t BOARD_MISSED_WITHIN = 5 * MINUTE;
// A phase monitor on a loose wire, or a phase that fails again and again, when chosen: the monitor
// trips for some seconds every few minutes. The controller holds it tripped from its third trip
// within an hour, and its unit stopped: at the latest three of its intervals after the fault began,
// or after a utility block (under which no phase error is seen), a start of the controller (a
// power-up forgets the trips) or an outage of the monitor's board (whose trips go unseen) that stood
// since. From dice of its own.
constexpr uint64_t LOOSE_PHASE_MONITOR_DICE = 0x85EBCA77C2B2AE63;
constexpr uint32_t TRIPS_HELD = 3;
constexpr uint32_t TRIP_EVERY_FEWEST_MINUTES = 2;
constexpr uint32_t TRIP_EVERY_MOST_MINUTES = 15;
constexpr uint32_t TRIP_SHORTEST = 5;
constexpr uint32_t TRIP_LONGEST = 30;
// A base board on a loose connection, when chosen: a board that switches a unit or reads its water
// (its T8) loses its power for some seconds of every few minutes, each time beyond its presence
// time-out. The controller holds it lost for the units from its third drop-out within an hour:
// those units stand from three of its intervals on, unless a start of the controller (a power-up
// forgets the drop-outs) came since. From dice of its own.
constexpr uint64_t LOOSE_BOARD_DICE = 0xD6E8FEB86659FD93;
constexpr uint32_t DROPOUTS_HELD = 3;
constexpr uint32_t DROPOUT_EVERY_FEWEST_MINUTES = 2;
constexpr uint32_t DROPOUT_EVERY_MOST_MINUTES = 15;
constexpr uint32_t DROPOUT_SHORTEST = 15;
constexpr uint32_t DROPOUT_LONGEST = 45;
constexpr uint32_t DROPOUT_SEEN_WITHIN = MINUTE;
// A board whose power blips, when chosen: a board that drives pumps, heaters or valves but no
// compressor, and announces its start, loses its power for a few seconds of every few minutes,
// each time within its presence time-out. The controller never counts it absent, but the board
// announces each start, its relays open: the controller must send its outputs again at once, or
// the units run on without their pumps until the outputs' rotation comes to them. From dice of
// its own.
constexpr uint64_t BLINKING_BOARD_DICE = 0x94D049BB133111EB;
constexpr uint32_t BLIP_EVERY_FEWEST_MINUTES = 2;
constexpr uint32_t BLIP_EVERY_MOST_MINUTES = 15;
constexpr uint32_t BLIP_SHORTEST = 1;
constexpr uint32_t BLIP_LONGEST = 6;
// A compressor's board whose power blips, when chosen: as above, of a board that switches a
// compressor. The compressor stops with the board's relays; the controller tells the board that
// started by its silence (at its announcement, or at its first frame for the inverter board, which
// starts unannounced), gives the compressor its restart time and counts the start as a drop-out,
// holding the board lost for the units from its third within an hour, as for a loose board. A blip
// shorter than two of the board's send periods (a second each), three for the inverter board, is
// not told from a board's pause. From dice of its own.
constexpr uint64_t BLINKING_COMPRESSOR_BOARD_DICE = 0xBF58476D1CE4E5B9;
constexpr uint32_t COMPRESSOR_BLIP_SHORTEST = 2;
constexpr uint32_t UNANNOUNCED_COMPRESSOR_BLIP_SHORTEST = 3;
// On some days the installer looks the plant over in manual operation: he enters it at his access
// level (a key press first, as his way through the menu keeps the screensaver off), sets nothing by
// hand and leaves it some minutes later, within the screensaver's 20 minutes, which would end it.
// From dice of its own, so that every seed's faults and doings stay as they were.
constexpr uint64_t MANUAL_OPERATION_DICE = 0x2545F4914F6CDD1D;
constexpr uint32_t MANUAL_OPERATION_SHORTEST = MINUTE;
constexpr uint32_t MANUAL_OPERATION_LONGEST = 15 * MINUTE;
// Manual operation's start and end switch the outputs off within the pass: nothing settles after
// them, and an output that switches back then pulses.
constexpr uint32_t SEEN_IN_ITS_PASS = 0;
constexpr uint32_t KEY_PRESSED_BEFORE = 2;  // seconds before manual operation is entered
constexpr int32_t INSTALLER_ACCESS = 1;
constexpr int32_t CUSTOMER_ACCESS = 0;
constexpr int32_t LOW_EXTRA_HOT_WATER_STOP = 500;  // tenths of a degree, the lowest the user may set
constexpr int32_t LOW_HEAT_CARRIER_BLOCK = 65;     // degrees: below extra hot water's, within the unit's reach
constexpr int32_t HOT_GAS_STOP_IN_REACH = 90;      // degrees: within the units' hot gas in a hot-water charge
constexpr int32_t BRINE_WARNING_IN_REACH = 10;     // tenths of a degree: 1 K under the plant's brine
constexpr int32_t CONDENSER_LIMIT_IN_REACH = 200;  // tenths of a degree: within a unit's water at a start
constexpr int32_t FLOW_LIMIT_IN_REACH = 350;       // tenths of a degree: a floor's, within a mixing valve's overshoot
// Tenths of a degree: a floor left unheated reaches the start within hours, the stop lies in a
// unit's water at a start.
constexpr int32_t FREEZE_GUARD_START_IN_REACH = 200;
constexpr int32_t FREEZE_GUARD_STOP_IN_REACH = 300;
constexpr int32_t HOLIDAY_YEAR = LONGRUN_START_CLOCK.year % 100;
constexpr int32_t HOLIDAY_ROOM = 195;              // tenths of a degree
static_assert(LONGRUN_START_CLOCK.month == SOAK_HOLIDAY_MONTH && LONGRUN_START_CLOCK.day == SOAK_HOLIDAY_START_DAY);
// The soak's settings, a row for each variable they write (one per unit, or the holiday's dates and
// temperature beside its switch); those that making the configuration again sets back are made
// again with the installer's settings then.
struct OneVariableSetting {
    bool SoakSettings::*chosen;
    uint16_t variable;
    int32_t value;
    bool reset_by_configuration;
};
constexpr OneVariableSetting ONE_VARIABLE_SETTINGS[] = {
    {&SoakSettings::additional_heat_blocked, ID_ADDITIONAL_USER_BLOCKED, 1, false},
    {&SoakSettings::hot_water_off, ID_DHW_E21_USER_ENABLED, 0, false},
    {&SoakSettings::no_restart_time, ID_COMPRESSOR_RESTART_TIME, 0, true},
    {&SoakSettings::low_extra_hot_water_stop, ID_XDHW_STOP_TEMP, LOW_EXTRA_HOT_WATER_STOP, true},
    {&SoakSettings::comfort_hot_water, ID_DHW_STATE_ECONOMY, 0, true},
    {&SoakSettings::no_request_block_time, ID_HEATING_REQUEST_BLOCK_TIME, 0, true},
    {&SoakSettings::low_heat_carrier_block, ID_CIRCULATION_G2_MAX_TEMP, LOW_HEAT_CARRIER_BLOCK, true},
    {&SoakSettings::hot_gas_stop_in_reach, ID_ENVELOPE_E21_STOP_TEMP, HOT_GAS_STOP_IN_REACH, true},
    {&SoakSettings::hot_gas_stop_in_reach, ID_ENVELOPE_E22_STOP_TEMP, HOT_GAS_STOP_IN_REACH, true},
    {&SoakSettings::hot_gas_stop_in_reach, ID_ENVELOPE_E23_STOP_TEMP, HOT_GAS_STOP_IN_REACH, true},
    {&SoakSettings::hot_gas_stop_in_reach, ID_ENVELOPE_E24_STOP_TEMP, HOT_GAS_STOP_IN_REACH, true},
    {&SoakSettings::brine_warning_in_reach, ID_COMPRESSOR_E21_T10_LOW_TEMP, BRINE_WARNING_IN_REACH, true},
    {&SoakSettings::brine_warning_in_reach, ID_COMPRESSOR_E22_T10_LOW_TEMP, BRINE_WARNING_IN_REACH, true},
    {&SoakSettings::brine_warning_in_reach, ID_COMPRESSOR_E23_T10_LOW_TEMP, BRINE_WARNING_IN_REACH, true},
    {&SoakSettings::brine_warning_in_reach, ID_COMPRESSOR_E24_T10_LOW_TEMP, BRINE_WARNING_IN_REACH, true},
    {&SoakSettings::condenser_limit_in_reach, ID_COMPRESSOR_T10_LAG_KOND_TEMP, CONDENSER_LIMIT_IN_REACH, true},
    {&SoakSettings::flow_limit_in_reach, ID_HEATING_CURVE_MAX_LOCAL, FLOW_LIMIT_IN_REACH, true},
    {&SoakSettings::away_on_holiday, ID_HOLIDAY_START_YEAR, HOLIDAY_YEAR, true},
    {&SoakSettings::away_on_holiday, ID_HOLIDAY_START_MONTH, SOAK_HOLIDAY_MONTH, true},
    {&SoakSettings::away_on_holiday, ID_HOLIDAY_START_DAY, SOAK_HOLIDAY_START_DAY, true},
    {&SoakSettings::away_on_holiday, ID_HOLIDAY_STOP_YEAR, HOLIDAY_YEAR, true},
    {&SoakSettings::away_on_holiday, ID_HOLIDAY_STOP_MONTH, SOAK_HOLIDAY_MONTH, true},
    {&SoakSettings::away_on_holiday, ID_HOLIDAY_STOP_DAY, SOAK_HOLIDAY_STOP_DAY, true},
    {&SoakSettings::away_on_holiday, ID_ROOM_HOLIDAY_SETPOINT_BASE_TEMP, HOLIDAY_ROOM, true},
    {&SoakSettings::away_on_holiday, ID_HOLIDAY_ACTIVE, 1, true},
    {&SoakSettings::screed_drying, ID_SCREED_DRYING_ACTIVATED, 1, true},
    {&SoakSettings::freeze_guard_in_reach, ID_HEATING_SEASON_MODE, HEATING_SEASON_NEVER, true},
    {&SoakSettings::freeze_guard_in_reach, ID_FREEZEGUARD_START_TEMP, FREEZE_GUARD_START_IN_REACH, true},
    {&SoakSettings::freeze_guard_in_reach, ID_FREEZEGUARD_STOP_TEMP, FREEZE_GUARD_STOP_IN_REACH, true},
};
// Each unit's phase monitor input and the setting that says it is fitted.
constexpr std::pair<int, uint16_t> PHASE_MONITORS[] = {
    {ID_COMPRESSOR_E21_B1, ID_COMPRESSOR_E21_B1_ACKNOWLEDGED},
    {ID_COMPRESSOR_E22_B1, ID_COMPRESSOR_E22_B1_ACKNOWLEDGED},
    {ID_COMPRESSOR_E23_B1, ID_COMPRESSOR_E23_B1_ACKNOWLEDGED},
    {ID_COMPRESSOR_E24_B1, ID_COMPRESSOR_E24_B1_ACKNOWLEDGED},
};
constexpr uint32_t LATEST_SET_PAST = 2 * HOUR;
// Each unit's low-pressure switch and the delay after a start or a valve move within which it may
// open with no alarm until the delay ends.
constexpr std::pair<int, uint16_t> LOW_PRESSURE_SWITCHES[] = {
    {ID_COMPRESSOR_E21_RLP, ID_COMPRESSOR_E21_LP_ALARM_DELAY},
    {ID_COMPRESSOR_E22_RLP, ID_COMPRESSOR_E22_LP_ALARM_DELAY},
    {ID_COMPRESSOR_E23_RLP, ID_COMPRESSOR_E23_LP_ALARM_DELAY},
    {ID_COMPRESSOR_E24_RLP, ID_COMPRESSOR_E24_LP_ALARM_DELAY},
};
// The utility blocks.
constexpr const char* UTILITY_BLOCK_1 = "utility block 1";
constexpr const char* UTILITY_BLOCK_2 = "utility block 2";

// How long after a unit's alarm input trips its alarm may wait: a low-pressure switch's delay.
uint32_t AlarmDelay(int input)
{
    const auto* found = std::ranges::find(LOW_PRESSURE_SWITCHES, input, &std::pair<int, uint16_t>::first);
    return found == std::end(LOW_PRESSURE_SWITCHES) ? 0 : static_cast<uint32_t>(VARIABLE_GetDefault(found->second));
}

class TimelineMaker {
public:
    TimelineMaker(uint64_t seed, int configuration, uint32_t fault_seconds, const SoakSettings& settings)
        : dice(seed, configuration), doings_dice(seed ^ DOINGS_DICE, configuration),
          list_dice(seed ^ LIST_LEFT_OPEN_DICE, configuration), tap_dice(seed ^ TAP_LEFT_RUNNING_DICE, configuration),
          outage_dice(seed ^ BOARD_OUTAGE_DICE, configuration),
          phase_dice(seed ^ LOOSE_PHASE_MONITOR_DICE, configuration),
          loose_board_dice(seed ^ LOOSE_BOARD_DICE, configuration),
          blinking_board_dice(seed ^ BLINKING_BOARD_DICE, configuration),
          blinking_compressor_board_dice(seed ^ BLINKING_COMPRESSOR_BOARD_DICE, configuration),
          manual_dice(seed ^ MANUAL_OPERATION_DICE, configuration),
          fault_seconds(fault_seconds),
          sliders(Plant::TemperatureSliders(configuration)), alarms(Plant::AlarmInputs(configuration)),
          boards(Plant::Boards(configuration))
    {
        timeline.seed = seed;
        timeline.configuration = configuration;
        timeline.settings = settings;
        timeline.scenario.brand = settings.brand;
        if (settings.screed_drying) {
            timeline.scenario.colder_by = SOAK_SCREED_DAY_COLDER_BY;
        }
    }

    SoakTimeline Make();

private:
    // A kind of fault: how often it comes against the others, its shortest and longest span, and
    // what places it from `start` to `end` (which it may shorten); none when what it would hold is
    // taken then.
    using Place = std::optional<Placed> (TimelineMaker::*)(uint32_t start, uint32_t& end);
    struct Kind {
        int weight;
        uint32_t shortest;
        uint32_t longest;
        Place place;
    };
    static const Kind KINDS[];
    static const Kind DOINGS[];
    static const Kind TAP_LEFT_RUNNING[];
    static const Kind BOARD_OUTAGE[];
    static const Kind LOOSE_PHASE_MONITOR[];
    static const Kind LOOSE_BOARD[];
    static const Kind BLINKING_BOARD[];
    static const Kind BLINKING_COMPRESSOR_BOARD[];
    static const Kind MANUAL_OPERATION[];

    std::optional<Placed> SensorCutOff(uint32_t start, uint32_t& end) { return SensorHeld(start, end, false); }
    std::optional<Placed> SensorShorted(uint32_t start, uint32_t& end) { return SensorHeld(start, end, true); }
    std::optional<Placed> SensorFlickering(uint32_t start, uint32_t& end);
    std::optional<Placed> UtilityBlock1(uint32_t start, uint32_t& end);
    std::optional<Placed> UtilityBlock2(uint32_t start, uint32_t& end);
    std::optional<Placed> ExternalBlock(uint32_t start, uint32_t& end);
    std::optional<Placed> OutdoorStop(uint32_t start, uint32_t& end);
    std::optional<Placed> ExtraHotWater(uint32_t start, uint32_t& end);
    std::optional<Placed> HeavyDraw(uint32_t start, uint32_t& end);
    std::optional<Placed> TapLeftRunning(uint32_t start, uint32_t& end);
    std::optional<Placed> Draw(uint32_t start, uint32_t end, Dice& rolled, uint32_t low, uint32_t high,
                               const char* why);
    std::optional<Placed> AlarmInputTripped(uint32_t start, uint32_t& end);
    std::optional<Placed> BoardWithoutPower(uint32_t start, uint32_t& end);
    std::optional<Placed> PhaseMonitorLoose(uint32_t start, uint32_t& end);
    std::optional<Placed> BoardLoose(uint32_t start, uint32_t& end);
    std::optional<Placed> BoardBlinking(uint32_t start, uint32_t& end);
    std::optional<Placed> CompressorBoardBlinking(uint32_t start, uint32_t& end);
    std::optional<Placed> ManualOperation(uint32_t start, uint32_t& end);
    std::optional<std::pair<Placed, PlantBoard>> Blinking(Dice& rolled, bool (*fits)(const PlantBoard&),
                                                          uint32_t (*shortest)(const PlantBoard&), uint32_t start,
                                                          uint32_t end);
    std::optional<PlantBoard> PickBoard(Dice& rolled, bool (*fits)(const PlantBoard&), uint32_t start,
                                        uint32_t end) const;
    void CutAgainAndAgain(const PlantBoard& board, uint32_t start, uint32_t end, uint32_t off, uint32_t every,
                          std::optional<uint32_t> cut_seen_within);
    std::optional<Placed> PowerCut(uint32_t start, uint32_t& end);
    std::optional<Placed> ConfigurationNone(uint32_t start, uint32_t& end);
    std::optional<Placed> StartUpReset(uint32_t start, uint32_t& end);
    std::optional<Placed> MainsCut(uint32_t start, uint32_t& end);
    std::optional<Placed> ClockSet(uint32_t start, uint32_t& end);

    // A fixed-temperature plant keeps the house's heat in its accumulator: a tap left running there
    // drains the heating with the hot water.
    bool HotWaterTank() const
    {
        return !CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE, static_cast<uint8_t>(timeline.configuration));
    }
    std::optional<Placed> SensorHeld(uint32_t start, uint32_t end, bool shorted);
    std::optional<Placed> Block(uint32_t start, uint32_t end, uint16_t variable, const char* what);
    bool Free(const std::string& holds, uint32_t start, uint32_t end) const;
    void Set(uint32_t second, uint16_t variable, int32_t value);
    void Hold(uint32_t start, uint32_t end, uint16_t variable, int32_t value);
    void SetUpAsInstaller(uint32_t second);
    void MakeOneVariableSettings(uint32_t second, bool reset_by_configuration);
    void MakeHotWaterAtNight();
    void LeaveScreen(uint32_t second);
    void PlaceOne(std::span<const Kind> kinds, Dice& rolled);
    void SetClocks();
    void PlanVisits();
    void EndHolds();
    std::optional<size_t> HeldBefore(size_t index) const;
    std::optional<uint32_t> LastStopEnding(uint32_t from, uint32_t to) const;
    void ListEvents();

    Dice dice;
    Dice doings_dice;
    Dice list_dice;
    Dice tap_dice;
    Dice outage_dice;
    Dice phase_dice;
    Dice loose_board_dice;
    Dice blinking_board_dice;
    Dice blinking_compressor_board_dice;
    Dice manual_dice;
    std::vector<std::pair<size_t, ClockSetting>> clock_settings;  // a clock-setting fault and its way
    uint32_t fault_seconds;
    std::vector<TemperatureSlider> sliders;
    std::vector<AlarmInput> alarms;
    std::vector<PlantBoard> boards;
    SoakTimeline timeline;
};

// Sensors break more often than anything else; blocks, alarms and power cuts come now and then.
const TimelineMaker::Kind TimelineMaker::KINDS[] = {
    {3, 10 * MINUTE, 4 * HOUR, &TimelineMaker::SensorCutOff},
    {2, 10 * MINUTE, 4 * HOUR, &TimelineMaker::SensorShorted},
    {2, 30 * MINUTE, 4 * HOUR, &TimelineMaker::SensorFlickering},
    {1, 15 * MINUTE, 2 * HOUR, &TimelineMaker::UtilityBlock1},
    {1, 15 * MINUTE, 2 * HOUR, &TimelineMaker::UtilityBlock2},
    {1, 30 * MINUTE, 4 * HOUR, &TimelineMaker::ExternalBlock},
    {1, HOUR, 4 * HOUR, &TimelineMaker::OutdoorStop},
    {1, HOUR, 6 * HOUR, &TimelineMaker::ExtraHotWater},
    {2, 10 * MINUTE, 45 * MINUTE, &TimelineMaker::HeavyDraw},
    {2, 5 * MINUTE, 3 * HOUR, &TimelineMaker::AlarmInputTripped},
    {1, 5, 20 * MINUTE, &TimelineMaker::PowerCut},
};

const TimelineMaker::Kind TimelineMaker::TAP_LEFT_RUNNING[] = {
    {1, TAP_SHORTEST, TAP_LONGEST, &TimelineMaker::TapLeftRunning},
};

const TimelineMaker::Kind TimelineMaker::BOARD_OUTAGE[] = {
    {1, OUTAGE_SHORTEST, OUTAGE_LONGEST, &TimelineMaker::BoardWithoutPower},
};

const TimelineMaker::Kind TimelineMaker::LOOSE_PHASE_MONITOR[] = {
    {1, HOUR, 4 * HOUR, &TimelineMaker::PhaseMonitorLoose},
};

const TimelineMaker::Kind TimelineMaker::LOOSE_BOARD[] = {
    {1, HOUR, 4 * HOUR, &TimelineMaker::BoardLoose},
};

const TimelineMaker::Kind TimelineMaker::BLINKING_BOARD[] = {
    {1, HOUR, 4 * HOUR, &TimelineMaker::BoardBlinking},
};

const TimelineMaker::Kind TimelineMaker::BLINKING_COMPRESSOR_BOARD[] = {
    {1, HOUR, 4 * HOUR, &TimelineMaker::CompressorBoardBlinking},
};

const TimelineMaker::Kind TimelineMaker::MANUAL_OPERATION[] = {
    {1, MANUAL_OPERATION_SHORTEST, MANUAL_OPERATION_LONGEST, &TimelineMaker::ManualOperation},
};

// The installer sets the configuration to "None" or starts the start-up anew and makes it again
// some minutes later; the mains fail; the user sets the date and time.
const TimelineMaker::Kind TimelineMaker::DOINGS[] = {
    {1, MINUTE, 30 * MINUTE, &TimelineMaker::ConfigurationNone},
    {1, MINUTE, 30 * MINUTE, &TimelineMaker::StartUpReset},
    {2, 5, 20 * MINUTE, &TimelineMaker::MainsCut},
    {2, 0, 0, &TimelineMaker::ClockSet},
};

bool TimelineMaker::Free(const std::string& holds, uint32_t start, uint32_t end) const
{
    return std::none_of(timeline.faults.begin(), timeline.faults.end(), [&](const SoakFault& fault) {
        return fault.holds == holds && start < fault.end && fault.start < end;
    });
}

// A setting made once, as the screens make it.
void TimelineMaker::Set(uint32_t second, uint16_t variable, int32_t value)
{
    timeline.scenario.variables.push_back({second, variable, value});
    timeline.scenario.variables.push_back({second, variable, std::nullopt});
}

// An input held from `start` and let go at `end`.
void TimelineMaker::Hold(uint32_t start, uint32_t end, uint16_t variable, int32_t value)
{
    timeline.scenario.variables.push_back({start, variable, value});
    timeline.scenario.variables.push_back({end, variable, std::nullopt});
}

std::optional<Placed> TimelineMaker::SensorHeld(uint32_t start, uint32_t end, bool shorted)
{
    const TemperatureSlider& slider = dice.Pick(sliders);
    const std::string name = slider.name;
    if (!Free(name, start, end)) {
        return std::nullopt;
    }
    auto& steps = timeline.scenario.sliders;
    steps.push_back({start, slider.board, slider.input, shorted ? SLIDER_SHORTED : SLIDER_CUT_OFF});
    steps.push_back({end, slider.board, slider.input, std::nullopt});
    return Placed{name + (shorted ? " short-circuited" : " cut off"), name};
}

// A loose wire: the sensor reads broken for some seconds of every minute.
std::optional<Placed> TimelineMaker::SensorFlickering(uint32_t start, uint32_t& end)
{
    const TemperatureSlider& slider = dice.Pick(sliders);
    const std::string name = slider.name;
    if (!Free(name, start, end)) {
        return std::nullopt;
    }
    const uint32_t broken = dice.Between(5, 20);
    const int16_t reading = dice.Toss() ? SLIDER_SHORTED : SLIDER_CUT_OFF;
    for (uint32_t minute = start; minute < end; minute += MINUTE) {
        timeline.scenario.sliders.push_back({minute, slider.board, slider.input, reading});
        timeline.scenario.sliders.push_back({minute + broken, slider.board, slider.input, std::nullopt});
    }
    Placed placed{Format("%s %s %u s of every minute", name.c_str(),
                         reading == SLIDER_SHORTED ? "short-circuited" : "cut off", broken),
                  name};
    placed.held_broken = name == OUTDOOR_SENSOR;
    return placed;
}

std::optional<Placed> TimelineMaker::Block(uint32_t start, uint32_t end, uint16_t variable, const char* what)
{
    if (!Free(what, start, end)) {
        return std::nullopt;
    }
    Hold(start, end, variable, 1);
    return Placed{what, what, {SoakStop::Compressors}, start + STOPPED_WITHIN};
}

// As delivered, the first utility block stops additional heat too.
std::optional<Placed> TimelineMaker::UtilityBlock1(uint32_t start, uint32_t& end)
{
    std::optional<Placed> placed = Block(start, end, ID_EVU_1_ACTIVE, UTILITY_BLOCK_1);
    if (placed) {
        placed->stops.push_back(SoakStop::AdditionalHeat);
    }
    return placed;
}

std::optional<Placed> TimelineMaker::UtilityBlock2(uint32_t start, uint32_t& end)
{
    return Block(start, end, ID_EVU_2_ACTIVE, UTILITY_BLOCK_2);
}

std::optional<Placed> TimelineMaker::ExternalBlock(uint32_t start, uint32_t& end)
{
    return Block(start, end, ID_COMPRESSOR_EXTERN_BLOCKED, "external compressor block");
}

// The outdoor sensors below the units' working area, with the outdoor stop on from the start.
std::optional<Placed> TimelineMaker::OutdoorStop(uint32_t start, uint32_t& end)
{
    const char* what = "outdoor sensors at -25 degrees (outdoor stop)";
    if (!Free(what, start, end)) {
        return std::nullopt;
    }
    timeline.scenario.outdoor.push_back({start, BELOW_WORKING_AREA});
    timeline.scenario.outdoor.push_back({end, std::nullopt});
    return Placed{what,           what, {SoakStop::Compressors}, start + STOPPED_WITHIN + OUTDOOR_SENSOR_LAG,
                  {OUTDOOR_SENSOR}, EVERY_UNIT, AIR_SEEN_WITHIN};
}

// The user asks for extra hot water for whole hours.
std::optional<Placed> TimelineMaker::ExtraHotWater(uint32_t start, uint32_t& end)
{
    const uint32_t hours = (end - start) / HOUR;
    end = start + hours * HOUR;
    if (hours == 0 || !Free("extra hot water", start, end)) {
        return std::nullopt;
    }
    Set(start, ID_XDHW_TIME, static_cast<int32_t>(hours));
    return Placed{Format("extra hot water for %u h", hours), "extra hot water"};
}

// A draw on top of the household's own, its power rolled from `low` to `high` kW once the tank is
// free of other draws; `why` comes before it in the timeline.
std::optional<Placed> TimelineMaker::Draw(uint32_t start, uint32_t end, Dice& rolled, uint32_t low, uint32_t high,
                                          const char* why)
{
    if (!Free("draw", start, end)) {
        return std::nullopt;
    }
    const double kw = rolled.Between(low, high);
    timeline.scenario.draws.push_back({start, kw});
    timeline.scenario.draws.push_back({end, 0.0});
    return Placed{Format("%s%.0f kW drawn from the tank", why, kw), "draw"};
}

// A second bath, a hose, a leak.
std::optional<Placed> TimelineMaker::HeavyDraw(uint32_t start, uint32_t& end)
{
    return Draw(start, end, dice, 6, 15, "");
}

// While it runs the units charge the tank and the floor gets nothing from them.
std::optional<Placed> TimelineMaker::TapLeftRunning(uint32_t start, uint32_t& end)
{
    std::optional<Placed> placed = Draw(start, end, tap_dice, TAP_LEAST_KW, TAP_MOST_KW, "a hot tap left running: ");
    if (placed) {
        placed->stops.push_back(SoakStop::FloorHeat);
    }
    return placed;
}

std::optional<Placed> TimelineMaker::AlarmInputTripped(uint32_t start, uint32_t& end)
{
    if (alarms.empty()) {
        return std::nullopt;
    }
    const AlarmInput& input = dice.Pick(alarms);
    if (!Free(input.name, start, end)) {
        return std::nullopt;
    }
    timeline.scenario.alarms.push_back({start, input.variable, true});
    timeline.scenario.alarms.push_back({end, input.variable, false});
    const std::string what = std::string(input.name) + " tripped";
    if (input.unit) {
        return Placed{what, input.name, {SoakStop::OwnCompressor}, start + STOPPED_WITHIN + AlarmDelay(input.variable),
                      {}, static_cast<uint8_t>(1u << *input.unit)};
    }
    // The external heat source's alarm stops the boiler; the tank's inputs stop no heating.
    const bool boiler = input.variable == ID_ADDITIONAL_E71_E1_F21;
    return Placed{what, input.name, {boiler ? SoakStop::AdditionalHeat : SoakStop::Nothing}};
}

std::optional<Placed> TimelineMaker::PhaseMonitorLoose(uint32_t start, uint32_t& end)
{
    std::vector<AlarmInput> monitors;
    std::ranges::copy_if(alarms, std::back_inserter(monitors), [](const AlarmInput& input) {
        return std::ranges::any_of(PHASE_MONITORS,
                                   [&](const auto& monitor) { return monitor.first == input.variable; });
    });
    if (monitors.empty()) {
        return std::nullopt;
    }
    const AlarmInput& monitor = phase_dice.Pick(monitors);
    if (!Free(monitor.name, start, end)) {
        return std::nullopt;
    }
    const uint32_t every = phase_dice.Between(TRIP_EVERY_FEWEST_MINUTES, TRIP_EVERY_MOST_MINUTES) * MINUTE;
    const uint32_t tripped = phase_dice.Between(TRIP_SHORTEST, TRIP_LONGEST);
    for (uint32_t trip = start; trip < end; trip += every) {
        timeline.scenario.alarms.push_back({trip, monitor.variable, true});
        timeline.scenario.alarms.push_back({std::min(trip + tripped, end), monitor.variable, false});
    }
    const auto board = std::ranges::find(boards, monitor.board, &PlantBoard::board);
    std::vector<std::string> hidden_by = {UTILITY_BLOCK_1, UTILITY_BLOCK_2, CONTROLLER};
    if (board != boards.end()) {
        hidden_by.push_back("board " + board->name);
    }
    return Placed{Format("%s tripping %u s of every %u min", monitor.name, tripped, every / MINUTE),
                  monitor.name,
                  {SoakStop::OwnCompressor},
                  start + TRIPS_HELD * every + STOPPED_WITHIN,
                  hidden_by,
                  static_cast<uint8_t>(1u << *monitor.unit)};
}

// The units whose T8 the board reads: without that reading the unit stops.
uint8_t UnitsMeasuredOn(const PlantBoard& board)
{
    uint8_t units = 0;
    for (int unit = 0; unit < MOST_UNITS; ++unit) {
        units |= std::ranges::count(board.sensors, Format("E2%d.T8", unit + 1)) != 0 ? 1u << unit : 0u;
    }
    return units;
}

// What a fault on the board holds, and the name its faults go by.
std::string BoardHeld(const PlantBoard& board) { return "board " + board.name; }

bool AnyBoard(const PlantBoard&) { return true; }

// A board that `fits` allows, from the board dice `rolled`; none when no board fits or the one
// picked is taken from `start` to `end`.
std::optional<PlantBoard> TimelineMaker::PickBoard(Dice& rolled, bool (*fits)(const PlantBoard&), uint32_t start,
                                                   uint32_t end) const
{
    std::vector<PlantBoard> fitting;
    std::ranges::copy_if(boards, std::back_inserter(fitting), fits);
    if (fitting.empty()) {
        return std::nullopt;
    }
    const PlantBoard& board = rolled.Pick(fitting);
    return Free(BoardHeld(board), start, end) ? std::optional(board) : std::nullopt;
}

// The board without power `off` seconds of every `every` from `start`, each cut whole before
// `end`: one cut short by the fault's end would be another fault. The board's return, its relays
// open until the controller sends them again, is a change the controller takes in at once; its
// cut, one it takes in within `cut_seen_within` where it sees it at all.
void TimelineMaker::CutAgainAndAgain(const PlantBoard& board, uint32_t start, uint32_t end, uint32_t off,
                                     uint32_t every, std::optional<uint32_t> cut_seen_within)
{
    for (uint32_t cut = start; cut + off <= end; cut += every) {
        timeline.scenario.boards.push_back({cut, board.board, false});
        timeline.scenario.boards.push_back({cut + off, board.board, true});
        if (cut_seen_within) {
            timeline.events.push_back({cut, *cut_seen_within});
        }
        timeline.events.push_back({cut + off, SEEN_AT_ONCE});
    }
}

// What the board gives and drives counts as silenced for the whole fault, silent again at the
// start of every interval `every` (0: once, at the fault's start).
void Silence(Placed& placed, const PlantBoard& board, uint32_t every)
{
    placed.silenced = board.sensors;
    placed.out_of_reach = board.outputs;
    placed.silent_every = every;
}

std::optional<Placed> TimelineMaker::BoardLoose(uint32_t start, uint32_t& end)
{
    const auto picked = PickBoard(
        loose_board_dice, [](const PlantBoard& board) { return (board.compressors | UnitsMeasuredOn(board)) != 0; },
        start, end);
    if (!picked) {
        return std::nullopt;
    }
    const PlantBoard& board = *picked;
    const std::string holds = BoardHeld(board);
    const uint32_t every = loose_board_dice.Between(DROPOUT_EVERY_FEWEST_MINUTES, DROPOUT_EVERY_MOST_MINUTES) * MINUTE;
    const uint32_t off = loose_board_dice.Between(DROPOUT_SHORTEST, DROPOUT_LONGEST);
    // The controller misses the board once its presence time-out has run.
    CutAgainAndAgain(board, start, end, off, every, DROPOUT_SEEN_WITHIN);
    Placed placed{Format("%s dropping out %u s of every %u min", holds.c_str(), off, every / MINUTE),
                  holds,
                  {SoakStop::OwnCompressor},
                  start + DROPOUTS_HELD * every + STOPPED_WITHIN,
                  {CONTROLLER},
                  static_cast<uint8_t>(board.compressors | UnitsMeasuredOn(board))};
    Silence(placed, board, every);
    return placed;
}

// A board that `fits`, from the dice `rolled`, without power from its `shortest` to BLIP_LONGEST
// seconds of every few minutes, and the board.
std::optional<std::pair<Placed, PlantBoard>> TimelineMaker::Blinking(Dice& rolled, bool (*fits)(const PlantBoard&),
                                                                     uint32_t (*shortest)(const PlantBoard&),
                                                                     uint32_t start, uint32_t end)
{
    const auto picked = PickBoard(rolled, fits, start, end);
    if (!picked) {
        return std::nullopt;
    }
    const PlantBoard& board = *picked;
    const std::string holds = BoardHeld(board);
    const uint32_t every = rolled.Between(BLIP_EVERY_FEWEST_MINUTES, BLIP_EVERY_MOST_MINUTES) * MINUTE;
    const uint32_t off = rolled.Between(shortest(board), BLIP_LONGEST);
    // Within its presence time-out the controller does not see the board go.
    CutAgainAndAgain(board, start, end, off, every, std::nullopt);
    Placed placed{Format("%s without power %u s of every %u min", holds.c_str(), off, every / MINUTE), holds};
    Silence(placed, board, every);
    return std::pair{placed, board};
}

// A board that starts again unannounced gets its outputs back only from the rotation: the blinking
// board is one that announces its start, and switches no compressor (a compressor's board has a
// fault of its own).
std::optional<Placed> TimelineMaker::BoardBlinking(uint32_t start, uint32_t& end)
{
    const auto blinking = Blinking(
        blinking_board_dice,
        [](const PlantBoard& board) {
            return board.announces_its_start && board.compressors == 0 && !board.outputs.empty();
        },
        [](const PlantBoard&) { return BLIP_SHORTEST; }, start, end);
    return blinking ? std::optional(blinking->first) : std::nullopt;
}

// The compressors on the board stand from its third start on, as a loose board's do.
std::optional<Placed> TimelineMaker::CompressorBoardBlinking(uint32_t start, uint32_t& end)
{
    auto blinking = Blinking(
        blinking_compressor_board_dice,
        [](const PlantBoard& board) { return board.compressors != 0; },
        [](const PlantBoard& board) {
            return board.announces_its_start ? COMPRESSOR_BLIP_SHORTEST : UNANNOUNCED_COMPRESSOR_BLIP_SHORTEST;
        },
        start, end);
    if (!blinking) {
        return std::nullopt;
    }
    auto& [placed, board] = *blinking;
    placed.stops = {SoakStop::OwnCompressor};
    placed.compressors_stopped_from = start + DROPOUTS_HELD * placed.silent_every + STOPPED_WITHIN;
    placed.hidden_by = {CONTROLLER};
    placed.units = board.compressors;
    return placed;
}

// What the board drives stops with it: the compressors it switches at once (the controller lets
// go of them once it counts the board absent), and additional heat may no longer give the house
// what it asks (the heaters or the pumps the board switched).
std::optional<Placed> TimelineMaker::BoardWithoutPower(uint32_t start, uint32_t& end)
{
    const std::optional<PlantBoard> picked = PickBoard(outage_dice, AnyBoard, start, end);
    if (!picked) {
        return std::nullopt;
    }
    const PlantBoard& board = *picked;
    const std::string what = BoardHeld(board);
    timeline.scenario.boards.push_back({start, board.board, false});
    timeline.scenario.boards.push_back({end, board.board, true});
    Placed placed{what + " without power", what, {SoakStop::AdditionalHeat}};
    if (board.compressors != 0) {
        placed.stops.push_back(SoakStop::OwnCompressor);
        placed.compressors_stopped_from = start + BOARD_MISSED_WITHIN;
        placed.units = board.compressors;
    }
    placed.seen_within = BOARD_MISSED_WITHIN;
    Silence(placed, board, 0);
    return placed;
}

// The mains switch off and on again.
std::optional<Placed> TimelineMaker::PowerCut(uint32_t start, uint32_t& end)
{
    if (!Free(CONTROLLER, start, end)) {
        return std::nullopt;
    }
    Hold(start, end, ID_HW_SYSTEM_ON, 0);
    Set(end, ID_HW_SYSTEM_ON, 1);
    return Placed{"power cut", CONTROLLER, {SoakStop::Controller, SoakStop::AdditionalHeat}};
}

// The settings the installer makes at the start: the outdoor stop on, the hot-water heater fitted
// or not, the units' phase monitors fitted, and the soak's own settings that the configuration
// gives. Making the configuration again sets them back to what it gives, so the installer makes
// them again then.
void TimelineMaker::SetUpAsInstaller(uint32_t second)
{
    Set(second, ID_ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE, 1);
    Set(second, ID_ADDITIONAL_DHW_ACKNOWLEDGED, timeline.immersion_heater ? 1 : 0);
    MakeOneVariableSettings(second, true);
    for (const auto& [monitor, fitted] : PHASE_MONITORS) {
        if (std::ranges::any_of(alarms, [monitor](const AlarmInput& input) { return input.variable == monitor; })) {
            Set(second, fitted, 1);
        }
    }
}

// Once the plant is made again (and the installer has left the list open, if he does), he goes back
// to the main screen: he acknowledges the alarm pop-up that may have come over the screen the
// controller brought (the configuration list, the start-up menu) and leaves that screen. A list
// left open under the pop-up would come back when the pop-up closes.
void TimelineMaker::LeaveScreen(uint32_t second)
{
    timeline.scenario.acknowledgements.push_back(second + SCREEN_LEFT_AFTER);
    for (uint32_t press = 1; press <= BACK_PRESSES; ++press) {
        timeline.scenario.keys.push_back({second + SCREEN_LEFT_AFTER + press * BACK_PRESS_EVERY, KEYEVENT_ESCAPE_PRESS});
    }
}

std::optional<Placed> TimelineMaker::ConfigurationNone(uint32_t start, uint32_t& end)
{
    if (!Free(CONTROLLER, start, end)) {
        return std::nullopt;
    }
    Set(start, ID_CONFIGURATION, CONFIGURATION_NONE);
    Set(end, ID_CONFIGURATION, timeline.configuration);
    SetUpAsInstaller(end);
    const uint32_t left_open = list_dice.Toss() ? list_dice.Between(LIST_LEFT_OPEN_SHORTEST, LIST_LEFT_OPEN_LONGEST) : 0;
    LeaveScreen(end + left_open);
    return Placed{Format("configuration set to \"None\" and made again%s",
                         left_open > 0 ? Format(", its list left open %u min", left_open / MINUTE).c_str() : ""),
                  CONTROLLER, {SoakStop::Controller, SoakStop::AdditionalHeat}};
}

std::optional<Placed> TimelineMaker::StartUpReset(uint32_t start, uint32_t& end)
{
    if (!Free(CONTROLLER, start, end)) {
        return std::nullopt;
    }
    Set(start, ID_SETUP_COMPLETED, 0);
    Set(end, ID_SETUP_COMPLETED, 1);
    LeaveScreen(end);
    return Placed{"start-up begun anew and completed again", CONTROLLER, {SoakStop::Controller, SoakStop::AdditionalHeat}};
}

// Manual operation's time is set beyond the visit, which the installer ends himself.
std::optional<Placed> TimelineMaker::ManualOperation(uint32_t start, uint32_t& end)
{
    if (!Free(CONTROLLER, start - KEY_PRESSED_BEFORE, end)) {
        return std::nullopt;
    }
    timeline.scenario.keys.push_back({start - KEY_PRESSED_BEFORE, KEYEVENT_ESCAPE_PRESS});
    Set(start, ID_ACCESS_LEVEL, INSTALLER_ACCESS);
    Set(start, ID_MAN_OP_TIME, static_cast<int32_t>((end - start) / MINUTE + 2));
    Set(end, ID_MAN_OP_TIME, 0);
    Set(end, ID_ACCESS_LEVEL, CUSTOMER_ACCESS);
    Placed placed{"manual operation, nothing set by hand", CONTROLLER, {SoakStop::Controller, SoakStop::AdditionalHeat}};
    placed.seen_within = SEEN_IN_ITS_PASS;
    return placed;
}

// The mains off and on again: the controller powered down with its images closed. Now and then
// they fail again a minute after they came back.
std::optional<Placed> TimelineMaker::MainsCut(uint32_t start, uint32_t& end)
{
    const bool twice = doings_dice.Toss();
    const uint32_t seconds = end - start;
    uint32_t last_end = twice ? end + SECOND_CUT_AFTER + seconds : end;
    if (!Free(CONTROLLER, start, last_end)) {
        return std::nullopt;
    }
    timeline.scenario.power_cuts.push_back({start, seconds});
    if (twice) {
        timeline.scenario.power_cuts.push_back({end + SECOND_CUT_AFTER, seconds});
    }
    end = last_end;
    return Placed{Format("mains cut for %u s%s", seconds, twice ? ", twice a minute apart" : ""), CONTROLLER,
                  {SoakStop::Controller, SoakStop::AdditionalHeat}};
}

// The user sets the date and time; by how much is worked out once every power cut is placed, as a
// power-up sets the clock to the PC's.
std::optional<Placed> TimelineMaker::ClockSet(uint32_t start, uint32_t& end)
{
    end = start;
    if (!Free(CONTROLLER, start, end)) {
        return std::nullopt;
    }
    const auto setting = static_cast<ClockSetting>(doings_dice.Below(3));
    clock_settings.emplace_back(timeline.faults.size(), setting);
    return Placed{"", CONTROLLER};  // told once the clock is known
}

void TimelineMaker::PlaceOne(std::span<const Kind> kinds, Dice& rolled)
{
    int total = 0;
    for (const Kind& kind : kinds) {
        total += kind.weight;
    }
    for (int tries = 0; tries < PLACING_TRIES; ++tries) {
        auto roll = static_cast<int>(rolled.Below(static_cast<uint64_t>(total)));
        const Kind* kind = kinds.data();
        while (roll >= kind->weight) {
            roll -= kind->weight;
            ++kind;
        }
        if (fault_seconds < FIRST_FAULT + kind->shortest) {
            continue;
        }
        const uint32_t start = rolled.Between(FIRST_FAULT, fault_seconds - kind->shortest);
        uint32_t end = std::min(start + rolled.Between(kind->shortest, kind->longest), fault_seconds);
        if (std::optional<Placed> placed = (this->*kind->place)(start, end)) {
            timeline.faults.push_back({start, end, placed->what, placed->holds, placed->stops,
                                       placed->compressors_stopped_from, placed->hidden_by, placed->units,
                                       placed->held_broken ? std::optional(end) : std::nullopt, placed->silenced,
                                       placed->out_of_reach, placed->silent_every});
            timeline.events.push_back({start, placed->seen_within});
            timeline.events.push_back({end, placed->seen_within});
            return;
        }
    }
}

// Each clock setting in the order they come, from the clock the controller shows then: the PC's
// clock at the run's start and since the last power-up, moved by the settings since.
void TimelineMaker::SetClocks()
{
    std::ranges::sort(clock_settings, {}, [this](const auto& setting) { return timeline.faults[setting.first].start; });
    const std::vector<uint32_t> power_ups = SOAK_PowerUps(timeline.scenario);
    int64_t moved = 0;
    uint32_t moved_at = 0;
    for (const auto& [index, setting] : clock_settings) {
        SoakFault& fault = timeline.faults[index];
        if (std::ranges::any_of(power_ups, [&](uint32_t up) { return up > moved_at && up <= fault.start; })) {
            moved = 0;
        }
        const HAL_ClockReading now = ClockAfter(LONGRUN_START_CLOCK, fault.start + moved);
        const uint32_t into_day = now.hour * HOUR + now.minute * MINUTE + now.second;
        const uint32_t past = doings_dice.Between(MINUTE, LATEST_SET_PAST);
        int32_t step = -static_cast<int32_t>(HOUR);
        if (setting == ClockSetting::AcrossMidnight) {
            step = static_cast<int32_t>(DAY - into_day + past);
        } else if (setting == ClockSetting::AcrossMonthEnd) {
            const std::chrono::year_month_day today{std::chrono::year{now.year}, std::chrono::month{now.month},
                                                    std::chrono::day{now.day}};
            const auto days_left = (std::chrono::sys_days{today.year() / today.month() / std::chrono::last} -
                                    std::chrono::sys_days{today})
                                       .count();
            step = static_cast<int32_t>(days_left * DAY + DAY - into_day + past);
        }
        timeline.scenario.clock_steps.push_back({fault.start, step});
        moved += step;
        moved_at = fault.start;
        const HAL_ClockReading set = ClockAfter(now, step);
        fault.what = Format("date and time set from %u-%02u-%02u %02u:%02u to %u-%02u-%02u %02u:%02u", now.year,
                            now.month, now.day, now.hour, now.minute, set.year, set.month, set.day, set.hour,
                            set.minute);
    }
}

void TimelineMaker::PlanVisits()
{
    for (uint32_t visit = FIRST_FAULT + dice.Between(FIRST_VISIT, LAST_VISIT); visit < fault_seconds;
         visit += dice.Between(FIRST_VISIT, LAST_VISIT)) {
        timeline.scenario.acknowledgements.push_back(visit);
    }
    timeline.acknowledged = fault_seconds + dice.Between(SOONEST_ACKNOWLEDGED, LATEST_ACKNOWLEDGED);
    timeline.scenario.acknowledge_from = timeline.acknowledged;
    timeline.length = timeline.acknowledged + SOAK_RECOVERY_SECONDS + SOAK_WATCHED_AFTER_RECOVERY;
}

// A held sensor is let go an hour after its last break, or at the first acknowledgement of its
// alert after the hold began if that comes later. A stop of the controller lets the hold go (a
// power-up forgets the breaks too): taken to begin again after the last one during the loose wire,
// which a wire whose breaks were kept may reach sooner, so the hold is never judged shorter than it
// is. A fault that breaks the sensor again while it is still held (in start order, so that chains
// follow) is held too: the controller keeps the alert it acknowledged and counts the new break's
// last reading as its last break, unless a stop of the controller between them let the hold go.
void TimelineMaker::EndHolds()
{
    const std::vector<uint32_t>& visits = timeline.scenario.acknowledgements;
    std::vector<SoakFault>& faults = timeline.faults;
    std::vector<uint32_t> acknowledged(faults.size(), timeline.acknowledged);
    for (size_t index = 0; index < faults.size(); ++index) {
        SoakFault& fault = faults[index];
        if (fault.held_broken_until) {
            const uint32_t held = LastStopEnding(fault.start, fault.end).value_or(fault.start) + HELD_FROM;
            for (uint32_t visit : visits) {
                if (visit >= held) {
                    acknowledged[index] = std::min(acknowledged[index], visit);
                }
            }
        } else if (const std::optional<size_t> earlier = HeldBefore(index)) {
            acknowledged[index] = acknowledged[*earlier];
        } else {
            continue;
        }
        fault.held_broken_until = std::max(fault.end + HELD_WHOLE_FOR, acknowledged[index]);
    }
}

// The end of the last stop of the controller that ends from `from` on, before `to`.
std::optional<uint32_t> TimelineMaker::LastStopEnding(uint32_t from, uint32_t to) const
{
    std::optional<uint32_t> last;
    for (const SoakFault& stop : timeline.faults) {
        if (stop.Stops(SoakStop::Controller) && stop.end >= from && stop.end < to) {
            last = std::max(last.value_or(stop.end), stop.end);
        }
    }
    return last;
}

// The earlier fault on the same thing whose hold still stands when fault `index` begins, and that no
// stop of the controller lets go before the fault ends.
std::optional<size_t> TimelineMaker::HeldBefore(size_t index) const
{
    const std::vector<SoakFault>& faults = timeline.faults;
    const SoakFault& fault = faults[index];
    for (size_t before = index; before-- > 0;) {
        const SoakFault& earlier = faults[before];
        if (earlier.holds != fault.holds) {
            continue;
        }
        const bool let_go = LastStopEnding(earlier.end, fault.end).has_value();
        if (earlier.held_broken_until && fault.start < *earlier.held_broken_until && !let_go) {
            return before;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void TimelineMaker::MakeOneVariableSettings(uint32_t second, bool reset_by_configuration)
{
    for (const OneVariableSetting& setting : ONE_VARIABLE_SETTINGS) {
        if (timeline.settings.*setting.chosen && setting.reset_by_configuration == reset_by_configuration) {
            Set(second, setting.variable, setting.value);
        }
    }
}

// The user's hot-water week program 1 on every day, chosen: hot water blocked inside its window,
// from 6:00 to 22:00 (in half hours), as its state bit is clear.
void TimelineMaker::MakeHotWaterAtNight()
{
    constexpr int32_t BLOCKED_BY_DAY = (6 * 2) << 8 | 22 * 2;
    static_assert(ID_DHW_TIMEPROGRAM_1_WED - ID_DHW_TIMEPROGRAM_1_FRI == 2 * 6);
    for (uint16_t day = ID_DHW_TIMEPROGRAM_1_FRI; day <= ID_DHW_TIMEPROGRAM_1_WED; day += 2) {
        Set(0, day, BLOCKED_BY_DAY);
    }
    Set(0, ID_DHW_TIMEPROGRAM, 1);
}

SoakTimeline TimelineMaker::Make()
{
    // The installer's settings: the outdoor stop on, the hot-water heater fitted or not, and the
    // weekly exercise run at an hour that falls among the faults.
    timeline.immersion_heater = dice.Toss();
    SetUpAsInstaller(0);
    MakeOneVariableSettings(0, false);
    if (timeline.settings.hot_water_at_night) {
        MakeHotWaterAtNight();
    }
    const uint32_t hours = LONGRUN_START_HOUR + dice.Between(HOUR, std::max(fault_seconds, 2 * HOUR) - 1) / HOUR;
    timeline.exercise = (hours - LONGRUN_START_HOUR) * HOUR;
    Set(0, ID_EXERCISE_DAY, static_cast<int32_t>((LONGRUN_START_WEEKDAY - 1 + hours / 24) % 7 + 1));
    Set(0, ID_EXERCISE_TIME, static_cast<int32_t>(hours % 24));
    for (uint32_t fault = 0; fault < fault_seconds / SECONDS_PER_FAULT; ++fault) {
        PlaceOne(KINDS, dice);
    }
    for (uint32_t doing = 0; doing < std::max(fault_seconds / SECONDS_PER_DOING, 1u); ++doing) {
        PlaceOne(DOINGS, doings_dice);
    }
    if (HotWaterTank() && tap_dice.Toss()) {
        PlaceOne(TAP_LEFT_RUNNING, tap_dice);
    }
    if (outage_dice.Toss()) {
        PlaceOne(BOARD_OUTAGE, outage_dice);
    }
    if (timeline.settings.loose_phase_monitor) {
        PlaceOne(LOOSE_PHASE_MONITOR, phase_dice);
    }
    if (timeline.settings.loose_board) {
        PlaceOne(LOOSE_BOARD, loose_board_dice);
    }
    if (timeline.settings.blinking_board) {
        PlaceOne(BLINKING_BOARD, blinking_board_dice);
    }
    if (timeline.settings.blinking_compressor_board) {
        PlaceOne(BLINKING_COMPRESSOR_BOARD, blinking_compressor_board_dice);
    }
    if (manual_dice.Toss()) {
        PlaceOne(MANUAL_OPERATION, manual_dice);
    }
    SetClocks();
    std::ranges::stable_sort(timeline.faults, {}, &SoakFault::start);
    PlanVisits();
    EndHolds();
    ListEvents();
    return timeline;
}

// Besides the faults' beginnings and ends: the installer's settings at the start and the user's
// visits.
void TimelineMaker::ListEvents()
{
    std::vector<SoakEvent>& events = timeline.events;
    events.push_back({0, SEEN_AT_ONCE});
    for (uint32_t visit : timeline.scenario.acknowledgements) {
        events.push_back({visit, SEEN_AT_ONCE});
    }
    events.push_back({timeline.acknowledged, SEEN_AT_ONCE});
    std::ranges::sort(events, {}, &SoakEvent::second);
}

}  // namespace

SoakTimeline SOAK_Timeline(uint64_t seed, int configuration, uint32_t fault_seconds, const SoakSettings& settings)
{
    return TimelineMaker(seed, configuration, fault_seconds, settings).Make();
}

std::vector<uint32_t> SOAK_PowerUps(const Scenario& scenario)
{
    std::vector<uint32_t> power_ups;
    for (const VariableStep& step : scenario.variables) {
        if (step.variable == ID_HW_SYSTEM_ON && step.value == 1) {
            power_ups.push_back(step.second);
        }
    }
    for (const ::PowerCut& cut : scenario.power_cuts) {
        power_ups.push_back(cut.second + cut.seconds);
    }
    return power_ups;
}

std::string SOAK_Clock(double second)
{
    const auto minutes = static_cast<long>(second / MINUTE);
    return Format("%ld:%02ld", minutes / 60, minutes % 60);
}

std::string SOAK_FaultLine(const SoakFault& fault)
{
    return SOAK_Clock(fault.start) + " to " + SOAK_Clock(fault.end) + "  " + fault.what;
}
