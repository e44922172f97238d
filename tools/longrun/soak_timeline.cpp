// The fault soak's timeline: faults drawn from a table of kinds, each placed at a random time for a
// random span, faults on one sensor, input or setting never overlapping.
#include "soak_timeline.h"

#include <algorithm>
#include <iterator>
#include <random>

#include "core/sysvar/sysvar.h"
#include "format_line.h"
#include "plant.h"

namespace {

constexpr uint32_t MINUTE = 60;
constexpr uint32_t HOUR = 3600;
// The first fault comes once the units have run their first heating.
constexpr uint32_t FIRST_FAULT = 30 * MINUTE;
// About one fault every two hours.
constexpr uint32_t SECONDS_PER_FAULT = 2 * HOUR;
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
// no longer sees the cold air its outdoor stop judges.
constexpr const char* OUTDOOR_SENSOR = "E10.T2";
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
// overlap), from when the compressors must stand and the sensor the controller sees that by.
struct Placed {
    std::string what;
    std::string holds;
    std::optional<uint32_t> compressors_stopped_from{};
    std::string seen_by{};
};

class TimelineMaker {
public:
    TimelineMaker(uint64_t seed, int configuration, uint32_t fault_seconds)
        : dice(seed, configuration), fault_seconds(fault_seconds),
          sliders(Plant::TemperatureSliders(configuration)), alarms(Plant::AlarmInputs(configuration))
    {
        timeline.seed = seed;
        timeline.configuration = configuration;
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

    std::optional<Placed> SensorCutOff(uint32_t start, uint32_t& end) { return SensorHeld(start, end, false); }
    std::optional<Placed> SensorShorted(uint32_t start, uint32_t& end) { return SensorHeld(start, end, true); }
    std::optional<Placed> SensorFlickering(uint32_t start, uint32_t& end);
    std::optional<Placed> UtilityBlock1(uint32_t start, uint32_t& end);
    std::optional<Placed> UtilityBlock2(uint32_t start, uint32_t& end);
    std::optional<Placed> ExternalBlock(uint32_t start, uint32_t& end);
    std::optional<Placed> OutdoorStop(uint32_t start, uint32_t& end);
    std::optional<Placed> ExtraHotWater(uint32_t start, uint32_t& end);
    std::optional<Placed> HeavyDraw(uint32_t start, uint32_t& end);
    std::optional<Placed> AlarmInputTripped(uint32_t start, uint32_t& end);
    std::optional<Placed> PowerCut(uint32_t start, uint32_t& end);

    std::optional<Placed> SensorHeld(uint32_t start, uint32_t end, bool shorted);
    std::optional<Placed> Block(uint32_t start, uint32_t end, uint16_t variable, const char* what);
    bool Free(const std::string& holds, uint32_t start, uint32_t end) const;
    void Set(uint32_t second, uint16_t variable, int32_t value);
    void Hold(uint32_t start, uint32_t end, uint16_t variable, int32_t value);
    void PlaceOne();
    void PlanVisits();
    void ListEvents();

    Dice dice;
    uint32_t fault_seconds;
    std::vector<TemperatureSlider> sliders;
    std::vector<AlarmInput> alarms;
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
    return Placed{Format("%s %s %u s of every minute", name.c_str(),
                         reading == SLIDER_SHORTED ? "short-circuited" : "cut off", broken),
                  name};
}

std::optional<Placed> TimelineMaker::Block(uint32_t start, uint32_t end, uint16_t variable, const char* what)
{
    if (!Free(what, start, end)) {
        return std::nullopt;
    }
    Hold(start, end, variable, 1);
    return Placed{what, what, start + STOPPED_WITHIN};
}

std::optional<Placed> TimelineMaker::UtilityBlock1(uint32_t start, uint32_t& end)
{
    return Block(start, end, ID_EVU_1_ACTIVE, "utility block 1");
}

std::optional<Placed> TimelineMaker::UtilityBlock2(uint32_t start, uint32_t& end)
{
    return Block(start, end, ID_EVU_2_ACTIVE, "utility block 2");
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
    return Placed{what, what, start + STOPPED_WITHIN + OUTDOOR_SENSOR_LAG, OUTDOOR_SENSOR};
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

// A draw on top of the household's own: a second bath, a hose, a leak.
std::optional<Placed> TimelineMaker::HeavyDraw(uint32_t start, uint32_t& end)
{
    if (!Free("draw", start, end)) {
        return std::nullopt;
    }
    const double kw = dice.Between(6, 15);
    timeline.scenario.draws.push_back({start, kw});
    timeline.scenario.draws.push_back({end, 0.0});
    return Placed{Format("%.0f kW drawn from the tank", kw), "draw"};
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
    return Placed{std::string(input.name) + " tripped", input.name};
}

// The mains switch off and on again.
std::optional<Placed> TimelineMaker::PowerCut(uint32_t start, uint32_t& end)
{
    if (!Free("power", start, end)) {
        return std::nullopt;
    }
    Hold(start, end, ID_HW_SYSTEM_ON, 0);
    Set(end, ID_HW_SYSTEM_ON, 1);
    return Placed{"power cut", "power"};
}

void TimelineMaker::PlaceOne()
{
    int total = 0;
    for (const Kind& kind : KINDS) {
        total += kind.weight;
    }
    for (int tries = 0; tries < PLACING_TRIES; ++tries) {
        auto roll = static_cast<int>(dice.Below(static_cast<uint64_t>(total)));
        const Kind* kind = std::begin(KINDS);
        while (roll >= kind->weight) {
            roll -= kind->weight;
            ++kind;
        }
        if (fault_seconds < FIRST_FAULT + kind->shortest) {
            continue;
        }
        const uint32_t start = dice.Between(FIRST_FAULT, fault_seconds - kind->shortest);
        uint32_t end = std::min(start + dice.Between(kind->shortest, kind->longest), fault_seconds);
        if (std::optional<Placed> placed = (this->*kind->place)(start, end)) {
            timeline.faults.push_back(
                {start, end, placed->what, placed->holds, placed->compressors_stopped_from, placed->seen_by});
            return;
        }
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

SoakTimeline TimelineMaker::Make()
{
    // The installer's settings: the outdoor stop on, the hot-water heater fitted or not, and the
    // weekly exercise run at an hour that falls among the faults.
    timeline.immersion_heater = dice.Toss();
    Set(0, ID_ENVELOPE_STOP_OUTDOOR_FUNCTION_ACTIVE, 1);
    Set(0, ID_ADDITIONAL_DHW_ACKNOWLEDGED, timeline.immersion_heater ? 1 : 0);
    const uint32_t hours = LONGRUN_START_HOUR + dice.Between(HOUR, std::max(fault_seconds, 2 * HOUR) - 1) / HOUR;
    timeline.exercise = (hours - LONGRUN_START_HOUR) * HOUR;
    Set(0, ID_EXERCISE_DAY, static_cast<int32_t>((LONGRUN_START_WEEKDAY - 1 + hours / 24) % 7 + 1));
    Set(0, ID_EXERCISE_TIME, static_cast<int32_t>(hours % 24));
    for (uint32_t fault = 0; fault < fault_seconds / SECONDS_PER_FAULT; ++fault) {
        PlaceOne();
    }
    std::ranges::stable_sort(timeline.faults, {}, &SoakFault::start);
    PlanVisits();
    ListEvents();
    return timeline;
}

void TimelineMaker::ListEvents()
{
    const Scenario& scenario = timeline.scenario;
    std::vector<SoakEvent>& events = timeline.events;
    const auto add = [&events](const auto& steps, uint32_t seen_within) {
        for (const auto& step : steps) {
            events.push_back({step.second, seen_within});
        }
    };
    add(scenario.variables, SEEN_AT_ONCE);
    add(scenario.outdoor, AIR_SEEN_WITHIN);
    add(scenario.sliders, SEEN_AT_ONCE);
    add(scenario.alarms, SEEN_AT_ONCE);
    add(scenario.draws, SEEN_AT_ONCE);
    for (uint32_t visit : scenario.acknowledgements) {
        events.push_back({visit, SEEN_AT_ONCE});
    }
    events.push_back({timeline.acknowledged, SEEN_AT_ONCE});
    std::ranges::sort(events, {}, &SoakEvent::second);
}

}  // namespace

SoakTimeline SOAK_Timeline(uint64_t seed, int configuration, uint32_t fault_seconds)
{
    return TimelineMaker(seed, configuration, fault_seconds).Make();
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
