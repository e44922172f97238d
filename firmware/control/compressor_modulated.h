// The speed-controlled compressor of the modulated configuration: the wanted frequency step for
// heating, hot water and freeze guard, its limits and start-up phase, the one-second ramp of the
// actual step around the forbidden steps, and the supervision of the inverter board.
#pragma once

#include <cstdint>

#include "core/task.h"

extern const TaskDescriptor COMPRESSOR_MODULATED_task;

// The liquid/water supervision, the ramp tick, PID channel 0 and the inverter's alerts.
void COMPRESSOR_MODULATED_Init();
// The inverter board started again after a blip too short for its time-out: the unit's compressor
// stopped with it and waits its restart time. True for the inverter board, which carries the unit.
bool COMPRESSOR_MODULATED_BoardStarted(const uint8_t* counter);
// Alarm flag, wanted step, limits, and the reached frequency.
void COMPRESSOR_MODULATED_Run();
void COMPRESSOR_MODULATED_Exit();

// Once a second: the actual step COMPRESSOR_E21_E1 moves toward the wanted one by at most two,
// never resting on a forbidden step; a wanted 0 stops at once.
void COMPRESSOR_MODULATED_RampTick();
// The wanted step for hot water, from the flow's headroom to its stop temperature (and the
// outdoor temperature while the house asks for heat too), within the limits.
uint8_t COMPRESSOR_MODULATED_DhwFrequency();
// The wanted step for heating: PID channel 0 rounded while heating is requested, else 0.
uint8_t COMPRESSOR_MODULATED_HeatingFrequency();
// The limits of PID channel 0 and of the hot-water frequency: the maximum from the heating
// curve's headroom, the minimum from the set-point table, both raised by the start-up phase.
void COMPRESSOR_MODULATED_CalcFrequencyLimits();

// y1 at or below x1, y2 at or above x2, a straight line between (division toward zero).
int8_t COMPRESSOR_LinearInterpolate(int8_t x, int8_t x1, int8_t y1, int8_t x2, int8_t y2);

// Detectors: the electric box, the nine fault bits of the inverter's status word COMPRESSOR_NAK
// (bit 0 heat sink .. bit 8 undervoltage), the reached frequency, the outlet over-temperature
// latch and the heat-carrier spread.
bool COMPRESSOR_MODULATED_ALERT_ElectricBoxTemperature();
bool COMPRESSOR_MODULATED_ALERT_InverterHeatsink();
bool COMPRESSOR_MODULATED_ALERT_OvercurrentAtStart();
bool COMPRESSOR_MODULATED_ALERT_OvercurrentRunning();
bool COMPRESSOR_MODULATED_ALERT_OvervoltageRunning();
bool COMPRESSOR_MODULATED_ALERT_CurrentSensorFault();
bool COMPRESSOR_MODULATED_ALERT_InverterThermistor();
bool COMPRESSOR_MODULATED_ALERT_CurrentSensorTripped();
bool COMPRESSOR_MODULATED_ALERT_DataNotReceived();
bool COMPRESSOR_MODULATED_ALERT_UndervoltageRunning();
bool COMPRESSOR_MODULATED_ALERT_FrequencyDeviation();
bool COMPRESSOR_MODULATED_ALERT_OutletOverTemperature();
bool COMPRESSOR_MODULATED_ALERT_T8T9Delta();

// The two steps the inverter must not run at.
constexpr uint8_t COMPRESSOR_MODULATED_FORBIDDEN_STEPS[] = {50, 100};

// The step the run wants and the ramp follows.
extern uint8_t COMPRESSOR_MODULATED_requested_frequency;
// Set when the timed start-up phase is over: the start-up floor then holds until the hot gas is
// more than 10.0 K above the flow.
extern uint8_t COMPRESSOR_MODULATED_startup_done;
// The limits of PID channel 0 (Hz); the init sets them to the settings.
extern int16_t COMPRESSOR_MODULATED_min_frequency;
extern int16_t COMPRESSOR_MODULATED_max_frequency;
// The actual step at the end of the previous run: a start is a step from 0.
extern uint8_t COMPRESSOR_MODULATED_previous_step;
// The outlet over-temperature latch and its release temperature (tenths); nothing but the
// detector writes them, no init or exit.
extern uint8_t COMPRESSOR_MODULATED_outlet_latched;
extern int16_t COMPRESSOR_MODULATED_outlet_release_temp;
