// Scaffolding until the setpoint-hysteresis module is built: its entries do nothing; that module deletes this file.
#include "control/vsh.h"

void VSH_Init() {}
void VSH_Exit() {}
