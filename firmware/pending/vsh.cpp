// Scaffolding: empty until the setpoint-hysteresis module replaces it.
#include "pending/vsh.h"

void VSH_Init() {}
void VSH_Exit() {}
