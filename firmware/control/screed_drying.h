// The screed-drying programs: a new floor dried over days by a supply setpoint raised step by
// step from 25.0 °C to a maximum, held there and lowered step by step again. The running step
// and its hour are stored, so that a program resumes where it stood after a power cycle.
#pragma once

#include <cstdint>

#include "core/task.h"

extern const TaskDescriptor SCREED_DRYING_task;

// The step the program has counted by expiries of its step timer.
extern uint16_t SCREED_DRYING_step_counter;
// The program was running at init: the next run resumes the stored step at its stored hour.
extern uint8_t SCREED_DRYING_resume_pending;
// The program was off: the next run that finds it activated starts it at step 1.
extern uint8_t SCREED_DRYING_start_pending;

void SCREED_DRYING_Init();
void SCREED_DRYING_Run();
void SCREED_DRYING_Exit();

// The heating, cooling and whole program's step counts from the maximum and the step widths.
void SCREED_DRYING_CalcStepCounts();
// SCREED_DRYING_SETPOINT_TEMP for the step (counted from 1); a step beyond the program leaves it.
void SCREED_DRYING_CalcSetpoint(uint16_t step);
