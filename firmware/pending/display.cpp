// Scaffolding: the display driver's entries do nothing until the display driver replaces them.
#include "pending/display.h"

void DISPLAY_Init() {}        // replaced by the display driver
void DISPLAY_Exit() {}        // replaced by the display driver
void DISPLAY_Run() {}         // replaced by the display driver
void DISPLAY_ShowSplash() {}  // replaced by the display driver
