// The breaks of the sensors counted, and the sensors that broke too often held broken.
#include "control/sensors_breaks.h"

#include <algorithm>
#include <iterator>

#include "core/configuration.h"

using namespace sensors;

SENSORS_SensorBreaks SENSORS_breaks[SENSORS_WATCHED_COUNT];

namespace {

constexpr uint32_t kWithin = 3600;  // seconds
constexpr uint8_t kBreaksHeld = 3;

// A watched sensor: one whose break stops the unit it guards, without a stand-in that keeps the
// unit going, or one of a pair that stand in for each other and stop the unit when both are broken
// (a unit's heat carrier out and in, T8 and T9; a fixed-speed liquid/water unit's brine in and out,
// T10 and T11): held broken, a loose one leaves the unit running on its partner, and the unit stays
// stopped once both are. The outdoor sensor too: on a loose wire its reading and its stand-in would
// take turns, and the heating curve and every outdoor limit with them; held broken, its stand-in
// stays. The flow sensor likewise: on a loose wire its reading and its stand-in (a unit's heat
// carrier out, which reads the flow a few kelvin off) would take turns, and the power regulated on
// the flow would jump with them, across a heater stage's share and back; held broken, its stand-in
// stays. Each shows the broken mark while it is held. A sensor is watched while its alerts are
// armed, in the plants where its break stops the unit: an optional sensor once acknowledged
// (`armed` its flag, 0: always), a unit's T11 in air/water plants, where its alert puts the unit in
// alarm, and with T10 in fixed-speed liquid/water plants.
struct Watched {
    uint16_t display;
    uint16_t armed;
    ConfigurationSet plants;
};

constexpr ConfigurationSet kFixedSpeedLiquidWater = CONFIGURATIONS_LIQUID_WATER & ~CONFIGURATIONS_MODULATED;

#define UNIT_WATCHED(n)                                                                                     \
    {ID_SENSORS_E2##n##_T6_DISPLAY_TEMP, 0, CONFIGURATIONS_ALL},                                            \
        {ID_SENSORS_E2##n##_T8_DISPLAY_TEMP, 0, CONFIGURATIONS_ALL},                                        \
        {ID_SENSORS_E2##n##_T9_DISPLAY_TEMP, 0, CONFIGURATIONS_ALL},                                        \
        {ID_SENSORS_E2##n##_T10_DISPLAY_TEMP, 0, kFixedSpeedLiquidWater},                                   \
        {ID_SENSORS_E2##n##_T11_DISPLAY_TEMP, 0, CONFIGURATIONS_AIR_WATER | kFixedSpeedLiquidWater}

constexpr Watched kWatched[SENSORS_WATCHED_COUNT] = {
    UNIT_WATCHED(1),
    UNIT_WATCHED(2),
    UNIT_WATCHED(3),
    UNIT_WATCHED(4),
    {ID_SENSORS_E41_T3_DISPLAY_TEMP, ID_SENSORS_E41_T3_ACKNOWLEDGED, CONFIGURATIONS_ALL},
    {ID_SENSORS_E42_T3_DISPLAY_TEMP, ID_SENSORS_E42_T3_ACKNOWLEDGED, CONFIGURATIONS_ALL},
    {ID_SENSORS_E10_T2_DISPLAY_TEMP, 0, CONFIGURATIONS_ALL},
    {ID_SENSORS_E11_T1_DISPLAY_TEMP, 0, CONFIGURATIONS_ALL},
};
#undef UNIT_WATCHED

bool Armed(const Watched& watched)
{
    return CONFIGURATION_IsIn(watched.plants) && (watched.armed == 0 || IsSet(watched.armed));
}

// Seconds the sensor task has run, which the user setting the clock does not move: a break's hour
// is the controller's own hour, not the calendar's.
uint32_t seconds_run = 0;

uint32_t Now() { return seconds_run; }

bool Within(uint32_t earlier, uint32_t now) { return earlier <= now && now - earlier < kWithin; }

// A new break: held when it is the third within the hour, else remembered.
void Count(SENSORS_SensorBreaks& breaks, uint32_t now)
{
    const auto recent = std::count_if(breaks.times, breaks.times + breaks.recorded,
                                      [now](uint32_t earlier) { return Within(earlier, now); });
    if (recent + 1 >= kBreaksHeld) {
        breaks.held = true;
    }
    breaks.times[1] = breaks.times[0];
    breaks.times[0] = now;
    breaks.recorded = static_cast<uint8_t>(std::min<int>(breaks.recorded + 1, std::size(breaks.times)));
}

// The user has seen the sensor's alert and acknowledged it.
bool Acknowledged(const AlertPair& alerts)
{
    const bool shown = ALERT_IsActive(alerts.low) || ALERT_IsActive(alerts.high);
    return shown && ALERT_IsAcknowledged(alerts.low) && ALERT_IsAcknowledged(alerts.high);
}

SENSORS_SensorBreaks* BreaksOf(uint16_t display)
{
    const auto found = std::find_if(std::begin(kWatched), std::end(kWatched),
                                    [display](const Watched& watched) { return watched.display == display; });
    return found != std::end(kWatched) ? &SENSORS_breaks[found - std::begin(kWatched)] : nullptr;
}

}  // namespace

void SENSORS_ForgetBreaks()
{
    std::fill(std::begin(SENSORS_breaks), std::end(SENSORS_breaks), SENSORS_SensorBreaks{});
    seconds_run = 0;
}

void SENSORS_LetGoHolds()
{
    for (SENSORS_SensorBreaks& breaks : SENSORS_breaks) {
        breaks.held = false;
    }
}

void SENSORS_BreaksTick() { ++seconds_run; }

void SENSORS_CountBreaks()
{
    const uint32_t now = Now();
    for (int i = 0; i < SENSORS_WATCHED_COUNT; ++i) {
        SENSORS_SensorBreaks& breaks = SENSORS_breaks[i];
        const bool armed = Armed(kWatched[i]);
        const bool broken = armed && static_cast<int16_t>(Get(kWatched[i].display)) == SENSORS_BROKEN;
        if (broken && !breaks.broken && !breaks.held) {
            Count(breaks, now);
        }
        breaks.broken = broken;
        if (breaks.held && (!armed || (Acknowledged(breaks.alerts) && !Within(breaks.times[0], now)))) {
            breaks.held = false;
        }
    }
}

bool SENSORS_HeldBroken(const Sensor& sensor, Limits limits, int32_t value, AlertPair alerts)
{
    SENSORS_SensorBreaks* breaks = BreaksOf(sensor.display);
    if (breaks == nullptr) {
        return false;
    }
    breaks->alerts = alerts;
    if (!breaks->held) {
        return false;
    }
    Set(sensor.display, SENSORS_BROKEN);
    // The alert it shows stays as it is while the wire comes and goes: swapping it for the other
    // would leave a moment with neither, as a cleared alert is raised again only after its delay,
    // and the unit it guards would be out of alarm for that moment.
    if (!ALERT_IsActive(alerts.low) && !ALERT_IsActive(alerts.high)) {
        ALERT_Set(value > limits.high ? alerts.high : alerts.low);
    }
    if (!limits.Hold(value)) {
        breaks->times[0] = Now();
    }
    return true;
}

void SENSORS_RecordBreak(SENSORS_SensorBreaks& breaks) { Count(breaks, Now()); }

uint32_t SENSORS_BreaksClock() { return Now(); }

bool SENSORS_WithinTheHour(uint32_t earlier) { return Within(earlier, Now()); }
