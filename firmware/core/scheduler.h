// The task scheduler: initialises the tasks of the chosen board configuration and the global
// tasks, runs one task step per powered main-loop pass, and on a change of configuration exits
// the old tasks and initialises the new ones.
#pragma once

#include <cstdint>

#include "core/configuration.h"
#include "core/task.h"

constexpr uint8_t SCHEDULER_GLOBAL_TASK_COUNT = 11;
// The PID channels and the setpoint hysteresis: initialised before every task, exited after.
constexpr uint8_t SCHEDULER_FRAME_COUNT = 2;

// The task lists by CONFIGURATION, and the tasks every configuration runs after its list.
extern const TaskList SCHEDULER_task_lists[CONFIGURATION_COUNT];
extern const TaskDescriptor* const SCHEDULER_global_tasks[SCHEDULER_GLOBAL_TASK_COUNT];

// Everything the scheduler starts and stops: the lists, the global tasks, the frame around
// them and the communication module, which a configuration change restarts as well; its run
// entry sends the outputs at once.
struct SchedulerTaskSet {
    const TaskList* lists;                    // CONFIGURATION_COUNT
    const TaskDescriptor* const* globals;     // SCHEDULER_GLOBAL_TASK_COUNT
    const TaskDescriptor* const* frame;       // SCHEDULER_FRAME_COUNT, in init order
    const TaskDescriptor* communication;
};
extern const SchedulerTaskSet SCHEDULER_firmware_tasks;
// The set the scheduler runs: the firmware's own unless a test points it at another.
extern const SchedulerTaskSet* SCHEDULER_tasks;

// The configuration the tasks were initialised for, and the positions of the next step in the
// configured list and in the global list; the positions survive power-down. The initialised
// configuration is CONFIGURATION_NONE while no task set is initialised.
extern uint8_t SCHEDULER_initialised_configuration;
extern uint8_t SCHEDULER_list_position;
extern uint8_t SCHEDULER_global_position;

// True with a configuration 0..10 chosen and the set-up completed. Any other configuration
// counts as none chosen.
bool SCHEDULER_IsConfigured();

void SCHEDULER_Init();
// One task step, after re-initialising the tasks and the communication module when the
// configuration changed since the last init. Once the run condition fails, the first step exits
// the tasks that run and sends the outputs their exits opened; the condition holding again
// initialises them afresh.
void SCHEDULER_Run();
// Exits the tasks that the last init initialised.
void SCHEDULER_Exit();
// The power-down's exit: SCHEDULER_Exit, and the outputs the exits opened sent to the boards at
// once, as a lost run condition sends them.
void SCHEDULER_PowerDown();
