// The electric additional heat of the modulated configuration: one heater with three relay
// stages, driven by a power signal in whole percent from PID channel 1 or from a step ramp, and
// requested only while the compressor stands still.
#pragma once

#include <cstdint>

#include "core/task.h"

extern const TaskDescriptor ADDITIONAL_HEAT_MODULATED_task;

// The operating modes in TILLSKOTT_DRIFTTILLSTAND that the state machine sets.
enum : uint8_t {
    ADDITIONAL_HEAT_MODULATED_MODE_OFF = 0,
    ADDITIONAL_HEAT_MODULATED_MODE_PID = 1,
    ADDITIONAL_HEAT_MODULATED_MODE_RAMP = 2,
};

// The one-second ramp timer started, PID channel 1 and alerts 48 and 115 registered.
void ADDITIONAL_HEAT_MODULATED_Init();
// Request, alarm, the power signal (manual, ramp or PID) and the relay stages.
void ADDITIONAL_HEAT_MODULATED_Run();
// The signal 0, the timer stopped, the channel and the alerts unregistered.
void ADDITIONAL_HEAT_MODULATED_Exit();

// The heater's feedback HW_ELK is missing.
bool ADDITIONAL_HEAT_MODULATED_DetectElHeaterError();
// The flow above ADDITIONAL_E21_T8_HIGH_FLOW_TEMP while the heater works latches
// ADDITIONAL_E21_T8_HIGH_FLOW until the return has cooled 2.0 K; the alert is acknowledged once
// it cooled 4.0 K.
bool ADDITIONAL_HEAT_MODULATED_DetectHighT8();

// The ramp's steps toward TILLSKOTT_RAMP_TID, automatic and in manual operation, and the return
// temperature (tenths) at which the high-flow latch releases. They outlive an exit and a new init.
extern uint8_t ADDITIONAL_HEAT_MODULATED_ramp_step;
extern uint8_t ADDITIONAL_HEAT_MODULATED_manual_step;
extern int16_t ADDITIONAL_HEAT_MODULATED_release_temp;
// The heater worked in the last turn (a mode, manual operation or the high-flow latch drove its
// stages): when that run ends, its stages open with it.
extern bool ADDITIONAL_HEAT_MODULATED_worked;
