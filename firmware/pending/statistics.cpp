// Scaffolding: the statistics resets do nothing until the statistics module replaces them.
#include "pending/statistics.h"

void STATISTICS_Reset() {}                   // replaced by the statistics module
void STATISTICS_ResetMonth() {}              // replaced by the statistics module
void STATISTICS_ResetCompressor() {}         // replaced by the statistics module
void STATISTICS_ResetElectrAdd() {}          // replaced by the statistics module
void STATISTICS_ResetOP() {}                 // replaced by the statistics module
void STATISTICS_ResetContactor() {}          // replaced by the statistics module
void STATISTICS_ResetST() {}                 // replaced by the statistics module
void STATISTICS_ResetSTCompressor() {}       // replaced by the statistics module
void STATISTICS_ResetSTCompressorStart() {}  // replaced by the statistics module
void STATISTICS_ResetSTElectrAdd() {}        // replaced by the statistics module
void STATISTICS_ResetSTOP() {}               // replaced by the statistics module
void STATISTICS_ResetSTContactor() {}        // replaced by the statistics module
