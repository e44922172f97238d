// Scaffolding until the display driver is built: its entries do nothing; the driver deletes this file.
#include "ui/display.h"

void DISPLAY_Init() {}
void DISPLAY_Exit() {}
void DISPLAY_Run() {}
void DISPLAY_ShowSplash() {}
