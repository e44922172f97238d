// The weekly exercise run: at a set day and hour the controller runs its valves and pumps one at a
// time, a minute each with half a minute between, so that none seizes. This task only steps
// EXERCISE_STATE through the steps, skips those whose equipment is absent and tells the extra
// boards; the modules that own the outputs follow the step.
#pragma once

#include <cstdint>

#include "core/configuration.h"
#include "core/task.h"

// A global task.
extern const TaskDescriptor EXERCISE_task;

// EXERCISE_STATE: idle, a step 1..EXERCISE_STEP_COUNT, the pause after a step, or the run
// finished (until the exercise hour is over).
constexpr uint8_t EXERCISE_IDLE = 0;
constexpr uint8_t EXERCISE_STEP_COUNT = 25;
constexpr uint8_t EXERCISE_FINISHED = 26;
constexpr uint8_t EXERCISE_PAUSE = 255;

// What becomes of a step when its turn comes.
enum class ExerciseStart : uint8_t {
    Run,
    Skip,
    SkipWithNext,  // the step and the one after it
};

// One step of the run.
struct ExerciseStep {
    const uint8_t* output;            // the controller output the step runs; null: run on the boards
    ConfigurationSet configurations;  // the plants that have it; skipped in the others
    ExerciseStart (*start)();         // whether its equipment is there, the boards told; null: it runs
    uint32_t (*seconds)();            // how long it runs; null: a minute
};

// Steps 1..25 by index 0..24.
extern const ExerciseStep EXERCISE_Steps[EXERCISE_STEP_COUNT];

// The module's own state: the step a pause follows (or the step just skipped); the steps ended
// so far that fed the boards their valve running time, counted from program start and never
// reset, so that only the first 16 after it do; the longest mixing-valve running time of the run.
extern uint8_t EXERCISE_PausedStep;
extern uint8_t EXERCISE_BoardFeedCount;
extern uint16_t EXERCISE_LongestValveTime;

// Stopped and idle; the exit also drops the request.
void EXERCISE_Init();
void EXERCISE_Run();
void EXERCISE_Exit();

// Whether the current step runs `output` in this configuration.
bool EXERCISE_Drives(const uint8_t* output);
