// The curve screens: the heating-curve adjustment, the heating curve and the two-point curve
// editor.
#pragma once

#include <cstdint>

bool UI_AdjustScreen(bool entered);
bool UI_HeatingCurveScreen(bool entered);
// Edits the minimum point (x_min_id, y_min_id) and the maximum point (x_max_id, y_max_id) of a
// line within the axes' ranges, in the steps given.
bool UI_CurveEditorScreen(bool entered, const char* x_unit, const char* y_unit, int32_t x_min, int32_t x_max,
                          int32_t y_min, int32_t y_max, uint8_t x_step, uint8_t y_step, uint16_t x_min_id,
                          uint16_t y_min_id, uint16_t x_max_id, uint16_t y_max_id);
