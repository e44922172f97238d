// The curve screens: the heating-curve adjustment, the heating curve and the two-point curve
// editor, and the drawing routines they share.
#pragma once

#include <cstdint>

#include "core/curve.h"

bool UI_AdjustScreen(bool entered);
bool UI_HeatingCurveScreen(bool entered);
// Edits the minimum point (x_min_id, y_min_id) and the maximum point (x_max_id, y_max_id) of a
// line within the axes' ranges, in the steps given.
bool UI_CurveEditorScreen(bool entered, const char* x_unit, const char* y_unit, int32_t x_min, int32_t x_max,
                          int32_t y_min, int32_t y_max, uint8_t x_step, uint8_t y_step, uint16_t x_min_id,
                          uint16_t y_min_id, uint16_t x_max_id, uint16_t y_max_id);

// The heating curve's axes with its line, in tenths of a degree; the offset marks show the
// curve's value at 0 degrees. A curve whose maximum equals its minimum, or of one point, is
// drawn flat.
void UI_DrawCurveAxes(const curve_struct* curve, bool offset_marks);
// The curve's points joined, the last point at x0; y0 is the row of the curve's minimum.
void UI_DrawCurveLine(const curve_struct* curve, uint8_t x0, uint8_t y0, uint8_t width, uint8_t height);
void UI_DrawHouse(uint8_t x, uint8_t y, uint8_t colour);
void UI_DrawBackArrow(uint8_t x, uint8_t y, bool selected);
