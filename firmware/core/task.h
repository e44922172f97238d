// A control module's task record: what the scheduler calls to start, step and stop it.
#pragma once

#include <cstdint>

using TaskFunction = void (*)();

// Entry points in the order init, run, exit; an absent (null) entry is skipped.
struct TaskDescriptor {
    TaskFunction init;
    TaskFunction run;
    TaskFunction exit;
};

struct TaskList {
    uint8_t count;
    const TaskDescriptor* const* tasks;
};
