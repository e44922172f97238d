// What the sensor module's own files share: a sensor's variables named by ID, its valid range
// and alerts, and the range test and correction every reader applies.
#pragma once

#include <cstdint>

#include "control/sensors.h"
#include "core/alert/alert.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"

namespace sensors {

inline int32_t Get(uint16_t id) { return VARIABLE_Get(id); }
inline void Set(uint16_t id, int32_t value) { VARIABLE_Set(id, value); }
inline bool IsSet(uint16_t id) { return VARIABLE_Get(id) != 0; }

// A temperature sensor's variables: where its value comes from (a converter count or, for a
// sensor an extra board measures, the board's value in the display temperature), its
// correction, the value shown, the value the control modules use and whether they may use it.
struct Sensor {
    uint16_t input, correction, display, status, temp;
};
#define SENSOR_VARIABLES(NAME) \
    ID_SENSORS_##NAME##_CORRECTION, ID_SENSORS_##NAME##_DISPLAY_TEMP, ID_SENSORS_##NAME##_STATUS, ID_SENSORS_##NAME##_TEMP
#define SENSOR(NAME) ::sensors::Sensor{ID_SENSORS_##NAME, SENSOR_VARIABLES(NAME)}
#define BOARD_SENSOR(NAME) ::sensors::Sensor{ID_SENSORS_##NAME##_DISPLAY_TEMP, SENSOR_VARIABLES(NAME)}

// The alert for a value below the range ("Failure on sensor") and above it ("Short circuit").
struct AlertPair {
    AlertID low, high;
};

// A valid range in tenths of a degree, both ends included.
struct Limits {
    int16_t low, high;

    constexpr bool Hold(int32_t value) const { return low <= value && value <= high; }
};

inline int16_t Sum16(int32_t value) { return static_cast<int16_t>(value); }

inline int16_t Corrected(const Sensor& sensor, int32_t value) { return Sum16(value + Get(sensor.correction)); }

// The range test of a value: out of range, the display shows the broken-sensor mark and the
// alert of the side it left is raised; in range, both alerts are cleared.
bool InRange(uint16_t display, int32_t value, Limits limits, AlertPair alerts);
// The range test of an optional sensor: only an acknowledged one (armed) raises alerts.
bool Supervised(uint16_t display, int32_t value, Limits limits, AlertPair alerts, bool armed);
// A valid value takes the correction, once, and is shown and used.
void Accept(const Sensor& sensor, int32_t value);

// The common init's presets of the values the boards have not delivered yet.
void PresetUndeliveredValues();

}  // namespace sensors
