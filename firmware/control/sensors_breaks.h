// Sensors on a loose wire. A sensor that guards a unit (a unit's hot gas or heat carrier out or in,
// an air/water unit's refrigerant, a liquid/water unit's brine in or out, the hot-water tank or
// accumulator), or the outdoor or flow sensor, whose own reading breaks three times within an hour
// counts as broken from then on, whatever it reads, with its alert raised: the unit it guards stays
// stopped instead of starting again after each break, and additional heat takes over as for a unit
// in alarm; the outdoor and flow sensors' stand-ins stay instead of taking turns with their
// readings. It counts as broken until the user has acknowledged its alert and it has read whole for
// an hour, so that no unit starts again on a wire that is still loose. The sensor task counts the
// breaks; the readers hold a sensor broken while it counts as broken.
#pragma once

#include <cstdint>

#include "control/sensors_reading.h"

// A watched sensor's breaks: when the last ones came (seconds of the calendar count; while the
// sensor counts as broken, the newest is the last moment its own reading was broken), whether its
// own reading was broken at the last look, and whether it counts as broken now, with the alerts its
// reader raises for it.
struct SENSORS_SensorBreaks {
    uint32_t times[2];  // newest first
    uint8_t recorded;   // how many of `times` hold a break
    bool broken;
    bool held;
    sensors::AlertPair alerts;
};

constexpr int SENSORS_WATCHED_COUNT = 24;
extern SENSORS_SensorBreaks SENSORS_breaks[SENSORS_WATCHED_COUNT];

// No break counted and no sensor held broken: the controller powers up afresh.
void SENSORS_ForgetBreaks();
// The sensor task starts again (the configuration made again, the start-up done again): the holds
// go with the alerts they showed, but the breaks counted stay, so that a wire still loose is held
// again at its next break instead of stopping and starting what it guards at two more.
void SENSORS_LetGoHolds();
// Each second of the controller's clock running (not its settings): the time breaks are counted in.
void SENSORS_BreaksTick();
// Once per pass of the sensor task, before its readers: the breaks of the readings of the pass
// before are counted, and a sensor held broken is let go once its alert is acknowledged and its
// last break an hour old.
void SENSORS_CountBreaks();
// For a reader, before its range test of `value`: true while the sensor counts as broken, after
// showing it broken with its alert raised: the one it already shows, or else as a broken reading
// raises it (its failure alert, or its short-circuit alert while it reads above its range). The
// reader's alerts are the ones whose acknowledgement lets the sensor go.
bool SENSORS_HeldBroken(const sensors::Sensor& sensor, sensors::Limits limits, int32_t value,
                        sensors::AlertPair alerts);
// For another input on a loose wire, counted as a sensor's breaks are: a new break of it now, held
// when it is the third within the hour; the controller's own seconds the breaks are counted in, and
// whether one of them lies within the last hour.
void SENSORS_RecordBreak(SENSORS_SensorBreaks& breaks);
uint32_t SENSORS_BreaksClock();
bool SENSORS_WithinTheHour(uint32_t earlier);
