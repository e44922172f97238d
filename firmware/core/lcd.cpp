// The LCD driver: the host paints the display; the firmware only starts it and sets the light.
#include "core/lcd.h"

#include "hal/hal.h"

void LCD_Init() { HAL_LcdClear(false); }

void LCD_SetBacklight(uint8_t percent) { HAL_LcdSetBacklight(percent); }
