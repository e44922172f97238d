// Curve evaluation in the controller's own arithmetic: a single-precision slope whose
// products are taken exactly and truncated, and a fixed 50-tenths point spacing. The values
// depend on those details to the digit, so keep them.
#include "core/curve.h"

#include <algorithm>
#include <cstdint>

#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"

namespace {

// Evaluates a curve as a sloped base line plus each point's own offset, interpolating between
// neighbouring points and limiting the result. The base line runs from right_y at the first point
// to left_y at the last, and beyond either end the curve stays flat. Changing the heating curve
// moves one of these two ends by a percentage, limits it and then reports it.
constexpr int32_t POINT_SPACING = 50;

int32_t TruncatedProduct(int16_t x, float slope)
{
    return static_cast<int32_t>(static_cast<double>(x) * static_cast<double>(slope));
}

int16_t Limited(int32_t value, const curve_struct& curve)
{
    int16_t limited = static_cast<int16_t>(value);
    if (limited > curve.max) {
        limited = curve.max;
    }
    if (limited < curve.min) {
        limited = curve.min;
    }
    return limited;
}

// The factor is formed in a signed byte, as the user interface's steps always fit it.
int16_t ChangedByPercent(int16_t value, int8_t percent)
{
    const int8_t factor = static_cast<int8_t>(100 + percent);
    // The product is formed in int and the division drops the fraction: 355 changed by 10 percent
    // gives 39050 / 100 = 390.
    const int16_t changed = static_cast<int16_t>(value * factor / 100);
    if (changed > variable.HEATING_CURVE_MAX_GLOBAL) {
        return variable.HEATING_CURVE_MAX_GLOBAL;
    }
    if (changed < variable.HEATING_CURVE_MIN_GLOBAL) {
        return variable.HEATING_CURVE_MIN_GLOBAL;
    }
    return changed;
}

}  // namespace

int16_t CURVE_GetCurveValue(int16_t x, const curve_struct* curve)
{
    if (curve->no_of_points == 0) {
        return curve->min;
    }
    const curve_point* points = curve->points;
    const curve_point& first = points[0];
    const curve_point& last = points[curve->no_of_points - 1];
    if (x <= first.x) {
        return Limited(first.y + curve->right_y, *curve);
    }
    if (x >= last.x) {
        return Limited(last.y + curve->left_y, *curve);
    }
    const float slope = static_cast<float>(curve->right_y - curve->left_y) /
                        static_cast<float>(first.x - last.x);
    // The height of the base line at x = 0. The cast cuts towards zero after adding 0.5, so with
    // last.x 100, slope -1.5 and left_y 200, -149.5 becomes -149 and the base is 349.
    const int32_t base =
        curve->left_y - static_cast<int32_t>(static_cast<double>(last.x) * static_cast<double>(slope) + 0.5);
    int i = 0;
    // x lies strictly between the first and last point here, so the search stops before the end of
    // the array; a single point has already returned above.
    while (points[i + 1].x < x) {
        ++i;
    }
    const int16_t below = static_cast<int16_t>(points[i].y + TruncatedProduct(points[i].x, slope) + base);
    const int16_t above =
        static_cast<int16_t>(points[i + 1].y + TruncatedProduct(points[i + 1].x, slope) + base);
    // The fall per unit of x, in hundredths. With below 425 and above 350 it is 150, so 20 units
    // before the upper point the result is 350 + 150 * 20 / 100 = 380.
    const int32_t rise = (below - above) * 100 / POINT_SPACING;
    return Limited(above + rise * (points[i + 1].x - x) / 100, *curve);
}

void CURVE_ChangeCurve(uint8_t which, int8_t percent)
{
    CURVE_ChangeCurveWithin(which, percent, INT16_MIN, INT16_MAX);
}

void CURVE_ChangeCurveWithin(uint8_t which, int8_t percent, int16_t minimum, int16_t maximum)
{
    const uint16_t end = which != 0 ? ID_HEATING_CURVE_LEFT_Y_GLOBAL : ID_HEATING_CURVE_RIGHT_Y_GLOBAL;
    const int16_t changed = ChangedByPercent(static_cast<int16_t>(VARIABLE_Get(end)), percent);
    // Raising the upper bound to at least the minimum keeps the clamp valid when the two cross;
    // the minimum then wins.
    VARIABLE_Set(end, std::clamp(changed, minimum, std::max(minimum, maximum)));
    VARIABLE_HandleChange(end);
}
