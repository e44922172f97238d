// The task scheduler: one task step per powered main-loop pass over the configured list and
// the global tasks, and the exit and init of the task set on a configuration change.
#include "core/scheduler.h"

#include "core/sysvar/sysvar.h"

const SchedulerTaskSet* SCHEDULER_tasks = &SCHEDULER_firmware_tasks;
uint8_t SCHEDULER_initialised_configuration = CONFIGURATION_NONE;
uint8_t SCHEDULER_list_position = 0;
uint8_t SCHEDULER_global_position = 0;

namespace {

enum class Entry { Init, Run, Exit };

void Call(const TaskDescriptor* task, Entry entry)
{
    if (task == nullptr) {
        return;
    }
    const TaskFunction function = entry == Entry::Init ? task->init : entry == Entry::Run ? task->run : task->exit;
    if (function != nullptr) {
        function();
    }
}

void CallForward(const TaskDescriptor* const* tasks, uint8_t count, Entry entry)
{
    for (uint8_t i = 0; i < count; ++i) {
        Call(tasks[i], entry);
    }
}

void CallBackward(const TaskDescriptor* const* tasks, uint8_t count, Entry entry)
{
    for (uint8_t i = count; i > 0; --i) {
        Call(tasks[i - 1], entry);
    }
}

const TaskList& ConfiguredList() { return SCHEDULER_tasks->lists[variable.CONFIGURATION]; }

// `action` with CONFIGURATION showing the initialised configuration, as the exits of its tasks
// look at it.
template <class Action>
void UnderInitialisedConfiguration(Action action)
{
    const uint8_t chosen = variable.CONFIGURATION;
    variable.CONFIGURATION = SCHEDULER_initialised_configuration;
    action();
    variable.CONFIGURATION = chosen;
}

// The exits of the configured list, last to first, then of the global tasks and the frame.
void ExitTasks()
{
    const SchedulerTaskSet& set = *SCHEDULER_tasks;
    const TaskList& list = ConfiguredList();
    CallBackward(list.tasks, list.count, Entry::Exit);
    CallBackward(set.globals, SCHEDULER_GLOBAL_TASK_COUNT, Entry::Exit);
    CallBackward(set.frame, SCHEDULER_FRAME_COUNT, Entry::Exit);
}

bool TasksInitialised() { return CONFIGURATION_IsConfigured(SCHEDULER_initialised_configuration); }

// The exits, then every output they opened sent to the boards at once: the bus goes on after a
// stop, but a change it would send later can go unnoticed where a board counted present since the
// power-up has gone silent and shifted the output slots.
void ExitTasksAndSendOutputs()
{
    ExitTasks();
    Call(SCHEDULER_tasks->communication, Entry::Run);
}

// The run condition failed while tasks ran (the configuration set to none, or the set-up marked
// incomplete): they are exited at once, as a change of configuration exits them, and the outputs
// their exits opened go out to the boards, which hear no outputs without a configuration.
void StopTasks()
{
    if (!TasksInitialised()) {
        return;
    }
    UnderInitialisedConfiguration(ExitTasksAndSendOutputs);
    SCHEDULER_initialised_configuration = CONFIGURATION_NONE;
}

// `exit` for the tasks the last init initialised, while the run condition holds.
void ExitInitialised(void (*exit)())
{
    if (!SCHEDULER_IsConfigured() || !TasksInitialised()) {
        return;
    }
    UnderInitialisedConfiguration(exit);
}

// Exits the tasks of the initialised configuration and initialises those of CONFIGURATION,
// with the communication module restarted in between.
void ChangeConfiguration()
{
    SCHEDULER_Exit();
    Call(SCHEDULER_tasks->communication, Entry::Exit);
    SCHEDULER_Init();
    Call(SCHEDULER_tasks->communication, Entry::Init);
    SCHEDULER_list_position = 0;
    SCHEDULER_global_position = 0;
}

}  // namespace

bool SCHEDULER_IsConfigured()
{
    return CONFIGURATION_IsConfigured() && variable.SETUP_COMPLETED != 0;
}

void SCHEDULER_Init()
{
    if (!SCHEDULER_IsConfigured()) {
        SCHEDULER_initialised_configuration = CONFIGURATION_NONE;
        return;
    }
    const SchedulerTaskSet& set = *SCHEDULER_tasks;
    CallForward(set.frame, SCHEDULER_FRAME_COUNT, Entry::Init);
    CallForward(set.globals, SCHEDULER_GLOBAL_TASK_COUNT, Entry::Init);
    CallForward(ConfiguredList().tasks, ConfiguredList().count, Entry::Init);
    SCHEDULER_initialised_configuration = variable.CONFIGURATION;
}

void SCHEDULER_Run()
{
    if (!SCHEDULER_IsConfigured()) {
        StopTasks();
        return;
    }
    if (SCHEDULER_initialised_configuration != variable.CONFIGURATION) {
        ChangeConfiguration();
    }
    const TaskList& list = ConfiguredList();
    if (SCHEDULER_list_position < list.count) {
        Call(list.tasks[SCHEDULER_list_position++], Entry::Run);
    } else if (SCHEDULER_global_position < SCHEDULER_GLOBAL_TASK_COUNT) {
        Call(SCHEDULER_tasks->globals[SCHEDULER_global_position++], Entry::Run);
    } else {
        SCHEDULER_list_position = 0;
        SCHEDULER_global_position = 0;
    }
}

// The mirror of the last init: the tasks it initialised are exited, even when CONFIGURATION
// changed since and no run step has picked the change up; none when it initialised none.
void SCHEDULER_Exit() { ExitInitialised(ExitTasks); }

void SCHEDULER_PowerDown() { ExitInitialised(ExitTasksAndSendOutputs); }
