// The compressor supervision every compressor configuration shares: phase monitor, pressure
// switches, hot gas, the condenser of the air/water units and the brine of the liquid/water
// units, with their alerts, and the count of earlier warnings in the alert log.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "control/compressor.h"
#include "control/sensors_breaks.h"
#include "core/alert/alert.h"
#include "gen/alert_catalogue.h"

// Per unit: whether the brine (T10 in, T11 out) is low now, and the earlier warnings counted
// when it dropped last. The inits clear them.
extern uint8_t COMPRESSOR_gt10_low[COMPRESSOR_UNIT_COUNT];
extern uint8_t COMPRESSOR_gt10_warnings[COMPRESSOR_UNIT_COUNT];
extern uint8_t COMPRESSOR_gt11_low[COMPRESSOR_UNIT_COUNT];
extern uint8_t COMPRESSOR_gt11_warnings[COMPRESSOR_UNIT_COUNT];
// The low-pressure detectors' memory of the relay and the valve at their last call. The valve
// starts at 2, no position, so that the first call with a closed switch starts the delay; no
// init resets them.
extern uint8_t COMPRESSOR_lp_previous_output[COMPRESSOR_UNIT_COUNT];
extern uint8_t COMPRESSOR_lp_previous_valve[COMPRESSOR_UNIT_COUNT];
constexpr uint8_t COMPRESSOR_LP_VALVE_UNKNOWN = 2;

// Restart timers started, brine states cleared, low-pressure delays stopped; phase, pressure
// switch and hot-gas alerts registered. The liquid/water init adds the brine alerts and the
// collector low pressure, the air/water one the condenser alerts.
void COMPRESSOR_InitCommon();
void COMPRESSOR_Init_LW();
void COMPRESSOR_Init_AW();
// The same alerts unregistered and timers stopped; every relay off.
void COMPRESSOR_ExitCommon();
void COMPRESSOR_Exit_LW();
void COMPRESSOR_Exit_AW();

// Brine low temperature of every connected unit: a warning, or the alarm once the log holds as
// many recent warnings of the sensor as allowed since its last alarm.
void COMPRESSOR_CheckGT10Low();
void COMPRESSOR_CheckGT11Low();

// The unit's phase monitor is fitted (acknowledged) and reads a phase error, or is held tripped
// (below). Under a utility block its alert is not raised, so a unit must not start on it when the
// block ends.
bool COMPRESSOR_PhaseMonitorTripped(uint8_t unit);
// A phase monitor on a loose wire or a failing phase: its phase error clears by itself as the phase
// comes back, and the unit would start again after every trip. A fitted monitor whose phase error
// comes for the third time within an hour, counted as a loose sensor's breaks are, counts as
// tripped from then on, whatever it reads: its unit stays stopped with its alert raised, under a
// utility block too, additional heat takes over as for a unit in alarm, and its falls no longer
// stop the other units. It counts as tripped until the user has acknowledged the alert and it has
// read whole for an hour; a power-up forgets its trips, a start-up made again lets go of the hold
// and keeps the trips.
extern SENSORS_SensorBreaks COMPRESSOR_phase_trips[COMPRESSOR_UNIT_COUNT];
// An air/water unit whose condenser stays too cold to run (its water cold after a long stop): each
// acknowledged low-condenser alarm lets it start again at its restart time into the same cold
// water, a minute's run at a time, while additional heat is cut at every start before it has warmed
// anything. Its third low-condenser alarm within an hour holds it stopped with its alert raised, as
// a tripped phase monitor is held: additional heat takes over as for a unit in alarm until the user
// has acknowledged the alert and the last alarm is an hour old.
extern SENSORS_SensorBreaks COMPRESSOR_condenser_trips[COMPRESSOR_UNIT_COUNT];
// Each pass of a compressor task, before its relays are decided: the phase errors and the
// low-condenser alarms counted, and holds let go.
void COMPRESSOR_CountTrips();
bool COMPRESSOR_PhaseMonitorHeld(uint8_t unit);
// A pressure switch or a motor cut-out of a supervised unit reads open, or has not been read since
// the power-up. Its alert rises only after the alert's delay: a stopped unit must not start on it
// meanwhile.
bool COMPRESSOR_AlarmInputOpen(uint8_t unit);

// The detectors: unit E21, then E22.._4; those of E22..E24 are false while the unit is not
// connected, except the phase detectors.
bool COMPRESSOR_ALERT_PhaseError();
bool COMPRESSOR_ALERT_PhaseError_2();
bool COMPRESSOR_ALERT_PhaseError_3();
bool COMPRESSOR_ALERT_PhaseError_4();
bool COMPRESSOR_ALERT_HighPressurePressostat();
bool COMPRESSOR_ALERT_HighPressurePressostat_2();
bool COMPRESSOR_ALERT_HighPressurePressostat_3();
bool COMPRESSOR_ALERT_HighPressurePressostat_4();
bool COMPRESSOR_ALERT_LowPressurePressostat();
bool COMPRESSOR_ALERT_LowPressurePressostat_2();
bool COMPRESSOR_ALERT_LowPressurePressostat_3();
bool COMPRESSOR_ALERT_LowPressurePressostat_4();
bool COMPRESSOR_ALERT_HighT6();
bool COMPRESSOR_ALERT_HighT6_2();
bool COMPRESSOR_ALERT_HighT6_3();
bool COMPRESSOR_ALERT_HighT6_4();
bool COMPRESSOR_ALERT_LowCondenserT10();
bool COMPRESSOR_ALERT_LowCondenserT10_2();
bool COMPRESSOR_ALERT_LowCondenserT10_3();
bool COMPRESSOR_ALERT_LowCondenserT10_4();
bool COMPRESSOR_ALERT_LowPressureCollector();

// An alert a compressor module registers, with its detector (or none).
struct CompressorAlert {
    AlertCatalogueRow row;
    AlertDetector detector;
};
void COMPRESSOR_RegisterAlerts(std::span<const CompressorAlert> alerts);
void COMPRESSOR_UnregisterAlerts(std::span<const CompressorAlert> alerts);

// Earlier entries of a text in the alert log, newest first: only those less than `window`
// seconds before the clock count (an entry stamped later than the clock ends the count, ages
// are full 32-bit second differences), an entry of the text in `closing_category` ends the
// count, and only entries in `counted_category` count (every category when none is given).
struct CompressorLogCount {
    uint16_t text;
    uint32_t window;
    uint8_t limit;  // the count stops here
    std::optional<uint8_t> counted_category;
    std::optional<uint8_t> closing_category;
};
uint8_t COMPRESSOR_CountLogged(const CompressorLogCount& count);
