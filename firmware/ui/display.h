// The display driver: its screen stack, keys and refresh, as power-up, power-down and the
// main-loop pass call it.
#pragma once

void DISPLAY_Init();
void DISPLAY_Exit();
void DISPLAY_Run();
void DISPLAY_ShowSplash();
