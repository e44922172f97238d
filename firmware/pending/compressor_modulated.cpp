// Scaffolding until the modulated-compressor module is built: its entries do nothing; that module deletes this file.
#include "control/compressor_modulated.h"

const TaskDescriptor COMPRESSOR_MODULATED_task{};
