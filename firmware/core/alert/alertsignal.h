// What the alert state shows outside the engine: the status LED, the buzzer and the
// summary-alarm output.
#pragma once

#include <cstdint>

// 0 nothing to show, 1 and 2 the two alert states; their meaning depends on the brand.
uint8_t ALERT_GetLEDStatus();
// Sets the LED mode from the status and the brand, and sounds the buzzer when it is due.
void ALERT_UpdateIndicators();
// True while an unacknowledged signalled alarm has waited out the buzzer delay and the clock
// is outside the block window; restarts the delay when there is no such alarm.
bool ALERT_IsBuzzerDue();
// Whether the clock is inside the buzzer block window (both ends excluded).
bool ALERT_IsBuzzerBlockTime();
void ALERT_UpdateSummaryAlarm();
void ALERT_StopBuzzerTimers();
