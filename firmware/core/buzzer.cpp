// The buzzer's remaining time.
#include "core/buzzer.h"

#include "core/rti.h"

int32_t BUZZER_time;

void BUZZER_Init()
{
    BUZZER_time = 0;
    RTI_AddHandler(BUZZER_Tick);
}

void BUZZER_Beep(int16_t milliseconds)
{
    BUZZER_time = milliseconds;
}

void BUZZER_Tick()
{
    const int64_t period = RTI_GetTickPeriod();
    // Given a non-negative period, BUZZER_CONTINUOUS (-1) always fails this test and is spared
    // below. With period 10, 25 runs 15, 5, 0.
    if (period <= BUZZER_time) {
        BUZZER_time -= static_cast<int32_t>(period);
    } else if (BUZZER_time != BUZZER_CONTINUOUS) {
        BUZZER_time = 0;
    }
}
