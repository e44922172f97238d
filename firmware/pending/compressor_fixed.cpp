// Scaffolding until the fixed-speed compressor module is built: its entries do nothing; that module deletes this file.
#include "control/compressor_fixed.h"

const TaskDescriptor COMPRESSOR_FIXED_task_LW{};
const TaskDescriptor COMPRESSOR_FIXED_task_LWFixedTemp{};
const TaskDescriptor COMPRESSOR_FIXED_task_LWRealestate{};
const TaskDescriptor COMPRESSOR_FIXED_task_AW{};
const TaskDescriptor COMPRESSOR_FIXED_task_AWFixedTemp{};
const TaskDescriptor COMPRESSOR_FIXED_task_AWRealestate{};
void COMPRESSOR_Init_AW() {}
void COMPRESSOR_Exit_AW() {}
void COMPRESSOR_FIXED_Init_AW() {}
void COMPRESSOR_FIXED_Exit_AW() {}
