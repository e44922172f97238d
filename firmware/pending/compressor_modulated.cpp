// Scaffolding until the modulated-compressor module is built: its entries do nothing; that module deletes this file.
#include "control/compressor_modulated.h"

const TaskDescriptor COMPRESSOR_MODULATED_task{};

int16_t COMPRESSOR_MODULATED_max_frequency = 0;
int16_t COMPRESSOR_MODULATED_min_frequency = 0;
