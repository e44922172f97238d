// Scaffolding: the display driver's entries that power-up, power-down and the main-loop pass
// call; the display driver replaces this header and display.cpp.
#pragma once

void DISPLAY_Init();        // replaced by the display driver
void DISPLAY_Exit();        // replaced by the display driver
void DISPLAY_Run();         // replaced by the display driver
void DISPLAY_ShowSplash();  // replaced by the display driver
