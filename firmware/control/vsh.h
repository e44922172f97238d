// The variable setpoint hysteresis that starts and stops the compressors.
#pragma once

void VSH_Init();
void VSH_Exit();
