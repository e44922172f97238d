// Operating statistics: operating times, starts and energy, month by month.
#pragma once

#include "core/task.h"

extern const TaskDescriptor STATISTICS_TaskElectrAddHz;
extern const TaskDescriptor STATISTICS_TaskElectrAdd;
extern const TaskDescriptor STATISTICS_TaskOP;
extern const TaskDescriptor STATISTICS_TaskContactor;

// The resets the variable-changed hook requests.
void STATISTICS_Reset();
void STATISTICS_ResetMonth();
void STATISTICS_ResetCompressor();
void STATISTICS_ResetElectrAdd();
void STATISTICS_ResetOP();
void STATISTICS_ResetContactor();
void STATISTICS_ResetST();
void STATISTICS_ResetSTCompressor();
void STATISTICS_ResetSTCompressorStart();
void STATISTICS_ResetSTElectrAdd();
void STATISTICS_ResetSTOP();
void STATISTICS_ResetSTContactor();
