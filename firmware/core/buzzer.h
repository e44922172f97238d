// The buzzer: sounds for a number of controller milliseconds, or until silenced.
#pragma once

#include <cstdint>

constexpr int32_t BUZZER_CONTINUOUS = -1;

// Remaining milliseconds; BUZZER_CONTINUOUS sounds until silenced, 0 is silent. The host
// shows the buzzer sounding while it is not 0.
extern int32_t BUZZER_time;

// Silent, and the tick registered in the millisecond table.
void BUZZER_Init();
// BUZZER_CONTINUOUS sounds until the next call; 0 silences; otherwise sounds that long.
void BUZZER_Beep(int16_t milliseconds);
void BUZZER_Tick();
