// Scaffolding until the curve screens are built: they draw nothing and stay; that module deletes this file.
#include "ui/curve_screens.h"

bool UI_AdjustScreen(bool) { return true; }
bool UI_HeatingCurveScreen(bool) { return true; }
bool UI_CurveEditorScreen(bool, const char*, const char*, int32_t, int32_t, int32_t, int32_t, uint8_t, uint8_t,
                          uint16_t, uint16_t, uint16_t, uint16_t)
{
    return true;
}
