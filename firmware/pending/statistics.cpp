// Scaffolding until the statistics module is built: its entries do nothing; that module deletes this file.
#include "control/statistics.h"

const TaskDescriptor STATISTICS_TaskElectrAddHz{};
const TaskDescriptor STATISTICS_TaskElectrAdd{};
const TaskDescriptor STATISTICS_TaskOP{};
const TaskDescriptor STATISTICS_TaskContactor{};

void STATISTICS_Reset() {}
void STATISTICS_ResetMonth() {}
void STATISTICS_ResetCompressor() {}
void STATISTICS_ResetElectrAdd() {}
void STATISTICS_ResetOP() {}
void STATISTICS_ResetContactor() {}
void STATISTICS_ResetST() {}
void STATISTICS_ResetSTCompressor() {}
void STATISTICS_ResetSTCompressorStart() {}
void STATISTICS_ResetSTElectrAdd() {}
void STATISTICS_ResetSTOP() {}
void STATISTICS_ResetSTContactor() {}
