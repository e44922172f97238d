// Additional heat: the external heat source and its mixing valve. The valve has no position
// feedback: the module counts the seconds it has driven it open against its running time, and
// drives it fully closed once in every midnight hour to set the count to 0 again.
#include "control/additional_heat/additional_heat.h"

#include <algorithm>

#include "control/sensors.h"
#include "core/alert/alert.h"
#include "core/communication/communication_presence.h"
#include "core/configuration.h"
#include "core/pid.h"
#include "core/sysvar/sysvar.h"
#include "core/timer.h"

uint16_t ADDITIONAL_HEAT_ValvePosition = 0;
ADDITIONAL_HEAT_ValveReading ADDITIONAL_HEAT_ValveLastMeasured{};
uint8_t ADDITIONAL_HEAT_ValveSynchronizing = 0;
uint8_t ADDITIONAL_HEAT_ValveSynchronized = 0;
uint16_t ADDITIONAL_HEAT_CalibrationSignal = 0;
uint16_t ADDITIONAL_HEAT_ValveClosingRun = 0;

ADDITIONAL_HEAT_ValveReading ADDITIONAL_HEAT_ValveReadingNow(uint16_t position)
{
    return {position, variable.SENSORS_E41_T3_TEMP, variable.SENSORS_E41_T3_STATUS != 0};
}

namespace {

constexpr uint8_t kExerciseState = 7;          // CONTROLLER_STATE of the exercise run
constexpr int16_t kCalibrationPreset = 50;     // percent
constexpr int32_t kCalibrationTolerance = 2;   // tenths of a degree, and tenths of a percent
constexpr int32_t kLeastTankExcess = 10;       // tenths of a degree

bool Set(uint8_t flag) { return flag != 0; }

bool FixedTemperature() { return CONFIGURATION_IsIn(CONFIGURATIONS_FIXED_TEMPERATURE); }

// The seconds of travel a signal (tenths of a percent) asks for.
uint16_t ValveTarget(uint16_t signal)
{
    return static_cast<uint16_t>(static_cast<uint32_t>(signal) * variable.ADDITIONAL_VALVE_RUNNING_TIME / 1000);
}

// A fixed-temperature plant's valve mixes by the flow sensor's own reading. While that reads
// broken the signal held from before the break may ask for a travel that nothing measures any more
// (wound up while the valve could not move, or from a power-up), so the valve goes by what it
// stood at when the sensor last read.
bool FlowUnmeasured() { return FixedTemperature() && !SENSORS_FlowOwnReading(); }

// A record taken while the accumulator's sensor was broken holds the stale reading the sensor kept:
// its first whole reading since stands for the accumulator as it was then.
void CompleteValveRecord()
{
    ADDITIONAL_HEAT_ValveReading& last = ADDITIONAL_HEAT_ValveLastMeasured;
    if (!last.tank_read && variable.SENSORS_E41_T3_STATUS != 0) {
        last = ADDITIONAL_HEAT_ValveReadingNow(last.position);
    }
}

// Unmeasured, the valve stands where it stood at the last whole reading, and closes in proportion
// as the accumulator grows hotter than it was then (heated on by additional heat alone, say): its
// opening times the accumulator's excess over that last flow, the heat it mixes in, stays as it
// was, and the flow no higher. It never opens past where it stood, and stands while the record
// has no whole reading of the accumulator.
uint16_t UnmeasuredTarget()
{
    const ADDITIONAL_HEAT_ValveReading& last = ADDITIONAL_HEAT_ValveLastMeasured;
    if (!last.tank_read) {
        return last.position;
    }
    const int32_t excess_then = std::max<int32_t>(last.tank - ADDITIONAL_HEAT_FixedTempFlow, kLeastTankExcess);
    const int32_t excess = variable.SENSORS_E41_T3_TEMP - ADDITIONAL_HEAT_FixedTempFlow;
    if (excess <= excess_then) {
        return last.position;
    }
    return static_cast<uint16_t>(last.position * excess_then / excess);
}

// What the valve drive and the calibration follow.
uint16_t ValveSignal()
{
    return FixedTemperature() ? ADDITIONAL_HEAT_FixedTempSignal : variable.ADDITIONAL_SIGNAL_LIMITATION;
}

// A fixed-temperature plant's run drives the valve closed while its signal is 0, measured or not:
// the valve's step closes it too, counting the travel, and holds the close relay on at the closed
// end, or the relay would drop between the step and the run.
bool HeldClosed(uint16_t signal) { return FixedTemperature() && signal == 0; }

void DriveRelays(uint8_t open, uint8_t close)
{
    variable.HW_ADDITIONAL_VALVE_OPEN = open;
    variable.HW_ADDITIONAL_VALVE_CLOSE = close;
}

bool ValveAlarm()
{
    return ALERT_IsActive(aID_SENSOR_GT1_LOW_ERROR) || ALERT_IsActive(aID_SENSOR_GT1_HIGH_ERROR)
           || ALERT_IsActive(aID_EXTERNAL_ADDITIONAL_HEAT);
}

void StopValveTimers()
{
    TIMER_Stop(TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY);
    TIMER_Stop(TIMER_ADDITIONAL_SYNCH_VALVE);
}

int32_t Distance(int32_t a, int32_t b) { return a > b ? a - b : b - a; }

// The board that drives the valve's motor has fallen silent: what is sent meanwhile does not
// reach the motor.
bool ValveBoardLost()
{
    static const uint32_t boards = COMMUNICATION_ListsCarrying(ID_HW_ADDITIONAL_VALVE_OPEN);
    return COMMUNICATION_BoardsLost(boards);
}

// The counted position in tenths of a percent; a running time of 0 leaves the valve without
// travel: it reads closed.
void ShowMeasurement()
{
    const uint16_t running_time = variable.ADDITIONAL_VALVE_RUNNING_TIME;
    variable.ADDITIONAL_VALVE_MEASUREMENT = running_time == 0 ? 0
        : static_cast<uint16_t>(static_cast<uint32_t>(ADDITIONAL_HEAT_ValvePosition) * 1000 / running_time);
}

// The exercise run drives the valve's relays itself, or leaves them as they stand: the count
// follows their travel, so that regulation takes the valve back from where it is.
void CountExerciseTravel()
{
    uint16_t& position = ADDITIONAL_HEAT_ValvePosition;
    if (Set(variable.HW_ADDITIONAL_VALVE_OPEN) && position < variable.ADDITIONAL_VALVE_RUNNING_TIME) {
        ++position;
    } else if (Set(variable.HW_ADDITIONAL_VALVE_CLOSE) && position > 0) {
        --position;
    }
    ShowMeasurement();
}

// Near the setpoint with a steady signal the valve stands at the signal's position.
void Calibrate()
{
    const uint16_t signal = variable.ADDITIONAL_SIGNAL_PID;
    if (Distance(variable.HEATING_ADDITIONAL_SETPOINT, ADDITIONAL_HEAT_FlowTemp) < kCalibrationTolerance
        && Distance(signal, ADDITIONAL_HEAT_CalibrationSignal) < kCalibrationTolerance) {
        PID_Preset(ADDITIONAL_HEAT_PID_CHANNEL, kCalibrationPreset);
        ADDITIONAL_HEAT_ValvePosition = ValveTarget(ValveSignal());
    }
    ADDITIONAL_HEAT_CalibrationSignal = signal;
}

}  // namespace

void ADDITIONAL_HEAT_ControlExternal()
{
    if (!Set(variable.ADDITIONAL_ALLOW) && !Set(variable.ADDITIONAL_ONLY)) {
        if (!Set(ADDITIONAL_HEAT_ValveSynchronizing)) {
            TIMER_Stop(TIMER_ADDITIONAL_SYNCH_VALVE);
        }
        TIMER_Stop(TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY);
        variable.ADDITIONAL_E71_E1_E1 = 0;
        variable.ADDITIONAL_VALVE_ALLOW = 0;
        DriveRelays(0, 1);
        ADDITIONAL_HEAT_ValvePosition = 0;
        return;
    }
    variable.ADDITIONAL_E71_E1_E1 = 1;
    if (TIMER_IsIdle(TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY)) {
        TIMER_Resume(TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY);
        TIMER_Resume(TIMER_ADDITIONAL_SYNCH_VALVE);
    }
    if (TIMER_IsDone(TIMER_ADDITIONAL_EXTERNAL_HEAT_VALVE_DELAY) && TIMER_IsDone(TIMER_ADDITIONAL_SYNCH_VALVE)
        && !Set(ADDITIONAL_HEAT_ValveSynchronizing)) {
        variable.ADDITIONAL_VALVE_ALLOW = 1;
    }
    if (ValveAlarm()) {
        // The heat source stays on; only its heat is kept from the heating circuit.
        variable.ADDITIONAL_VALVE_ALLOW = 0;
        StopValveTimers();
        DriveRelays(0, 1);
    }
}

void ADDITIONAL_HEAT_SynchronizeValve()
{
    if (variable.ADDITIONAL_VALVE_CONNECTED_OUTPUT == 1) {
        return;
    }
    if (Set(variable.HEATING_CIRCUIT_1_AIR_CALIBRATION)) {
        Calibrate();
        return;
    }
    const bool midnight_hour = variable.DATE_HOUR == 0;
    // A run lasts the valve's whole running time even when the clock leaves the midnight hour
    // meanwhile (set on by the user): the count reads closed from the run's start, and a run cut
    // short would leave the valve standing open with its count at 0.
    if (Set(ADDITIONAL_HEAT_ValveSynchronizing)) {
        if (TIMER_IsDone(TIMER_ADDITIONAL_SYNCH_VALVE)) {
            ADDITIONAL_HEAT_ValveSynchronizing = 0;
            ADDITIONAL_HEAT_ValveSynchronized = midnight_hour ? 1 : 0;
        }
        return;
    }
    if (!midnight_hour) {
        ADDITIONAL_HEAT_ValveSynchronized = 0;
    } else if (!Set(ADDITIONAL_HEAT_ValveSynchronized)) {
        TIMER_Stop(TIMER_ADDITIONAL_SYNCH_VALVE);
        TIMER_SetInterval(TIMER_ADDITIONAL_SYNCH_VALVE, variable.ADDITIONAL_VALVE_RUNNING_TIME);
        TIMER_Start(TIMER_ADDITIONAL_SYNCH_VALVE);
        ADDITIONAL_HEAT_ValveSynchronizing = 1;
    }
}

void ADDITIONAL_HEAT_ValveTick()
{
    if (Set(variable.MAN_OP)) {
        return;
    }
    ADDITIONAL_HEAT_DriveValve(ValveSignal());
}

// One second of travel towards the position the signal asks for; while the valve may not move,
// and through the closing runs, it is driven closed with the count at 0.
void ADDITIONAL_HEAT_DriveValve(uint16_t signal)
{
    // A board without power leaves the valve standing: the count stands with it, and the valve
    // regulates again from there as soon as the board is heard, so that a board that drops out
    // every few minutes neither keeps the valve closed nor lets the count wander from it.
    if (ValveBoardLost()) {
        ShowMeasurement();
        return;
    }
    if (variable.CONTROLLER_STATE == kExerciseState) {
        CountExerciseTravel();
        return;
    }
    const bool may_move = Set(variable.ADDITIONAL_VALVE_ALLOW) || FixedTemperature();
    const bool closing_run = ADDITIONAL_HEAT_ValveClosingRun > 0;
    if (closing_run) {
        --ADDITIONAL_HEAT_ValveClosingRun;
    }
    if (!may_move || Set(ADDITIONAL_HEAT_ValveSynchronizing) || closing_run) {
        ADDITIONAL_HEAT_ValvePosition = 0;
        variable.ADDITIONAL_VALVE_MEASUREMENT = 0;
        DriveRelays(0, 1);
        return;
    }
    uint16_t& position = ADDITIONAL_HEAT_ValvePosition;
    const bool unmeasured = FlowUnmeasured();
    if (unmeasured) {
        CompleteValveRecord();
    }
    const uint16_t target = HeldClosed(signal) ? 0 : unmeasured ? UnmeasuredTarget() : ValveTarget(signal);
    if (position < target) {
        DriveRelays(1, 0);
        ++position;
    } else if (position > target) {
        DriveRelays(0, 1);
        --position;
    } else {
        DriveRelays(0, HeldClosed(signal) ? 1 : 0);
    }
    if (FixedTemperature() && !unmeasured) {
        ADDITIONAL_HEAT_ValveLastMeasured = ADDITIONAL_HEAT_ValveReadingNow(position);
    }
    ShowMeasurement();
}
