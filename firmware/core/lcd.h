// The controller's LCD driver over the host's display: start-up and backlight.
#pragma once

#include <cstdint>

// Clears the display to all pixels off.
void LCD_Init();
void LCD_SetBacklight(uint8_t percent);
