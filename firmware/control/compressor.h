// The compressor queries and the update every configuration shares: which units are connected
// and available, which run, and the extra-hot-water requests per unit.
#pragma once

#include <cstdint>

// Unit index 0..3 (E21..E24): connected and free of a compressor alarm.
bool COMPRESSOR_IsAvailable(uint8_t unit);
// Every connected unit runs and none has an alarm.
bool COMPRESSOR_AllRunning();
// Some available unit runs.
bool COMPRESSOR_AnyRunning();
// Whether the compressor heating the house (or the water for the additional heat) runs.
bool COMPRESSOR_AnyRunningForHeating();
// The extra-hot-water requests per unit, then the count of connected units.
void COMPRESSOR_Update();
void COMPRESSOR_UpdateXdhwRequests();
void COMPRESSOR_CountConnected();
