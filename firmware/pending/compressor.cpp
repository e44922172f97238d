// Scaffolding until the compressor queries are built: no unit is available or runs; that module deletes this file.
#include "control/compressor.h"

bool COMPRESSOR_IsAvailable(uint8_t) { return false; }
bool COMPRESSOR_AllRunning() { return false; }
bool COMPRESSOR_AnyRunning() { return false; }
bool COMPRESSOR_AnyRunningForHeating() { return false; }
void COMPRESSOR_Update() {}
void COMPRESSOR_UpdateXdhwRequests() {}
void COMPRESSOR_CountConnected() {}
