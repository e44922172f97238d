// The speed-controlled compressor of the modulated configuration.
#pragma once

#include <cstdint>

#include "core/task.h"

extern const TaskDescriptor COMPRESSOR_MODULATED_task;

// The frequency range the compressor's regulator works in now, in Hz.
extern int16_t COMPRESSOR_MODULATED_max_frequency;
extern int16_t COMPRESSOR_MODULATED_min_frequency;
