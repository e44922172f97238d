// The heating season: whether heating is allowed at all, from the outdoor temperature with start
// and stop delays that ride out short changes of weather, and a quick first decision after start.
#pragma once

#include <cstdint>

#include "core/task.h"

// Configurations 0-6, and 7-10 where screed drying and the mixing circuits' seasons decide too.
extern const TaskDescriptor HEATING_SEASON_task;
extern const TaskDescriptor HEATING_SEASON_task_Realestate;

// The values of HEATING_SEASON_MODE.
enum : uint8_t { HEATING_SEASON_ALWAYS = 0, HEATING_SEASON_AUTOMATIC = 1, HEATING_SEASON_NEVER = 2 };

// The clock's second (0..59) of the first decision after init; HEATING_SEASON_DECIDED once taken.
constexpr uint8_t HEATING_SEASON_DECIDED = 60;
extern uint8_t HEATING_SEASON_first_decision_second;

void HEATING_SEASON_Init();
void HEATING_SEASON_Run();
void HEATING_SEASON_Run_Realestate();
void HEATING_SEASON_Exit();
