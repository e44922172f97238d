// The diverting valves that send the heat to the heating circuit, the tank or the pool.
#pragma once

#include "core/task.h"

// Configurations 0, 1, 2, 7, 8 and 4, 5, 9, 10 (the same entries), and the fixed-temperature
// configurations 3 and 6, whose valves always stand in the hot-water position.
extern const TaskDescriptor D_VALVE_task_LW;
extern const TaskDescriptor D_VALVE_task_AW;
extern const TaskDescriptor D_VALVE_task_FixedTemp;

// Holds the valves in the hot-water position for the start-up delay.
void D_VALVE_Init();
// Each valve Q21 of E21..E24 to heating (0) or hot water (1). Every move the heating modules
// must wait for starts the heating-request block TIMER_DHW_TO_HEATING.
void D_VALVE_Run();
// All valves to heating.
void D_VALVE_Exit();
// All valves to hot water.
void D_VALVE_Run_FixedTemp();
