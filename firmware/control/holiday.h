// The holiday setback and the bivalence-point stop.
#pragma once

#include <cstdint>

#include "core/task.h"

// The holiday: a run entry only.
extern const TaskDescriptor HOLIDAY_task;
extern const TaskDescriptor BIVALENCE_STOP_task;

// HOLIDAY_REQUEST from the day after the holiday's start date to the day before its stop date;
// a request that ends this way ends the holiday (HOLIDAY_ACTIVE cleared). A holiday whose
// period is already over when it is entered stays armed and never asks for anything.
void HOLIDAY_Run();

// The Halvorn interface's stop of the heat pump below the alternative bivalence point: it holds
// until the outdoor temperature has stayed above the point plus BIVALENCE_STOP_RELEASE_MARGIN
// for BIVALENCE_STOP_RELEASE_MINUTES without a dip.
constexpr int16_t BIVALENCE_STOP_RELEASE_MARGIN = 20;  // tenths of a kelvin
constexpr uint8_t BIVALENCE_STOP_RELEASE_MINUTES = 30;

void BIVALENCE_STOP_Init();
void BIVALENCE_STOP_Run();
void BIVALENCE_STOP_Exit();
