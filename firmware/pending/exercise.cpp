// Scaffolding until the exercise-run module is built: its entries do nothing; that module deletes this file.
#include "control/exercise.h"

const TaskDescriptor EXERCISE_task{};
