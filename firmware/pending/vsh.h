// Scaffolding: the setpoint-hysteresis module's start and stop, until that module replaces them.
#pragma once

void VSH_Init();
void VSH_Exit();
