// The curve screens: raising or lowering the heating curve by a percentage, moving the heating
// curve's end offsets and points on its graph, and the two-point editor of the linear
// characteristics. Their step is in POPUP_WINDOW_DELAY as on the other editing screens.
#include "ui/curve_screens.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "control/heating.h"
#include "core/alert/alert.h"
#include "core/common.h"
#include "core/keyevent.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "gen/bitmaps.h"
#include "gen/menu_commands.h"
#include "ui/editing.h"
#include "ui/gdd.h"
#include "ui/menu_commands.h"
#include "ui/setvariable.h"
#include "ui/widgets.h"

namespace {

// Runs three screens that are polled: a call with entered set loads the state and draws, and each
// call handles at most one key and returns false to leave. Keys change a working copy in
// file-level state, so a screen must be entered before it is polled. A confirmed value is written
// to its system variable and followed by the change hook, while the percentage adjustment goes
// through CURVE_ChangeCurveWithin. After saving, the adjustment screen leaves, but the heating
// curve and the two-point editor return to their selection step. The drawing routines at the end
// work on the curve or position passed in.
constexpr char kDegrees[] = "\xB0" "C";
constexpr uint8_t kTextSize = 24;

// Where a value lies between min and max on a span of pixels; 0 on an empty range.
int Scaled(int32_t value, int32_t min, int32_t max, int span)
{
    // Equal ends would divide by zero, hence the test. Multiplying first keeps the precision: 350
    // between 200 and 500 on 80 pixels gives 150 * 80 / 300 = 40. The result is not clamped, so a
    // value outside the range lands outside the span and callers pass the sum through ToPixel.
    return max == min ? 0 : static_cast<int>((value - min) * span / (max - min));
}

// The clamp works on the int, before the narrowing; a plain cast would turn -3 into 253.
uint8_t ToPixel(int value, int lowest, int highest) { return static_cast<uint8_t>(std::clamp(value, lowest, highest)); }

// The value with its decimals and the unit after it.
void FormatNumber(int32_t value, uint8_t decimals, const char* unit, char* text)
{
    // C_itoa returns the length it wrote, which is where the unit is copied. The caller's buffer
    // must hold the number, the unit and the terminator; callers here use kTextSize.
    const uint8_t length = C_itoa(value, text, decimals);
    std::strcpy(text + length, unit);
}

void DrawCentredText(int cx, uint8_t y, const char* text)
{
    // A label close to the left edge starts at column 0 instead of wrapping: 20 pixels centred on
    // 5 would begin at -5.
    GDD_DrawText(ToPixel(cx - GDD_TextWidth(text) / 2, 0, GDD_WIDTH - 1), y, text, 1);
}

// ---- The adjustment screen.

constexpr uint8_t kAdjustChoices = 5;
constexpr uint8_t kNoChange = 2;  // "="
// Ordered from the strongest decrease to the strongest increase. The index is shared with
// AdjustPercent and with the rows on the screen, so the three must change together.
constexpr const char* kAdjustLabels[kAdjustChoices] = {"--", "-", "=", "+", "++"};

uint8_t adjust_selection;

// Inverting the same band twice restores it, so moving the selection needs no redraw. Selection 0
// is the lowest band at row 99 and selection 4 the highest at row 51.
void InvertAdjustBand(uint8_t selection) { GDD_InvertRectangle(122, static_cast<uint8_t>(99 - 12 * selection), 19, 12); }

// Both settings are magnitudes and the sign comes from the position: with 5 and 10 the table is
// -10, -5, 0, 5, 10. The middle entry must stay at kNoChange.
int8_t AdjustPercent(uint8_t selection)
{
    const int8_t small = static_cast<int8_t>(variable.HEATING_UI_CURVE_SMALL_CHANGE);
    const int8_t big = static_cast<int8_t>(variable.HEATING_UI_CURVE_BIG_CHANGE);
    const int8_t percents[kAdjustChoices] = {static_cast<int8_t>(-big), static_cast<int8_t>(-small), 0, small, big};
    return percents[selection];
}

void DrawAdjustScreen()
{
    UI_DrawPanelTitled(TXT_TEMPERATURE_INCREASE_DECREASE);
    UI_DrawHouse(77, 60, 1);
    GDD_DrawBitmap(90, 72, BITMAP_THERMOMETER, 0);
    for (uint8_t i = 0; i < kAdjustChoices; ++i) {
        GDD_DrawText(124, static_cast<uint8_t>(96 - 12 * i), kAdjustLabels[i], 1);
    }
    InvertAdjustBand(adjust_selection);
}

// The warm end (in mild weather) or the cold end changed by the percent, within the limits its
// menu row keeps it in: the warm end up to the cold end, the cold end between the warm end and
// the maximum flow temperature, so that the curve never falls as the weather warms.
void AdjustCurve(bool warm_end, int8_t percent)
{
    const uint16_t end = warm_end ? ID_HEATING_CURVE_LEFT_Y_GLOBAL : ID_HEATING_CURVE_RIGHT_Y_GLOBAL;
    // The widest range serves as the starting point, and the two calls below adjust it through the
    // pointers.
    int32_t minimum = INT32_MIN;
    int32_t maximum = INT32_MAX;
    DISPLAY_EditLimits(warm_end ? LIMITS_HEATING_CURVE_WARM_END : LIMITS_HEATING_CURVE_POINT, end, &minimum, &maximum);
    SETVARIABLE_UI_KeepWithinOwnLimits(end, &minimum, &maximum);
    // By now the limits must fit 16 bits. An untouched INT32_MAX would narrow to -1 and leave no
    // usable range.
    CURVE_ChangeCurveWithin(warm_end, percent, static_cast<int16_t>(minimum), static_cast<int16_t>(maximum));
}

// One key while choosing; false when the screen leaves.
bool ChooseAdjustment()
{
    const uint8_t before = adjust_selection;
    switch (UI_ReadEditKey()) {
    case UI_EditKey::kUp:
        adjust_selection = std::min<uint8_t>(adjust_selection + 1, kAdjustChoices - 1);
        break;
    case UI_EditKey::kDown:
        adjust_selection = adjust_selection > 0 ? static_cast<uint8_t>(adjust_selection - 1) : 0;
        break;
    case UI_EditKey::kSelect:
        // "=" leaves at once, without the saving step or a write to the curve.
        if (adjust_selection == kNoChange) {
            return false;
        }
        // Nothing is changed here. The next call of UI_AdjustScreen finds this step and applies
        // the selected percentage.
        variable.POPUP_WINDOW_DELAY = UI_SAVING;
        return true;
    case UI_EditKey::kBack:
        return false;
    case UI_EditKey::kNone:
        return true;
    }
    // At the top or bottom choice a key changes nothing, and the comparison then leaves the
    // inverted band alone.
    if (before != adjust_selection) {
        InvertAdjustBand(before);
        InvertAdjustBand(adjust_selection);
    }
    return true;
}

// ---- The heating-curve screen.

constexpr uint8_t kWarmEnd = 0;
// Positions 1 to 12 are for the curve's points. The cold end keeps 13 even when fewer points are
// in use, so MovePosition jumps over the unused numbers.
constexpr uint8_t kColdEnd = 13;
constexpr uint8_t kSavingPosition = 14;
constexpr int16_t kColdEndLimit = 800;
constexpr int16_t kPointOffsetLimit = 99;
// Outdoor temperatures in tenths of a degree, 20.0 and -35.0, at which the curve is evaluated to
// place the end markers.
constexpr int16_t kWarmEndTemperature = 200;
constexpr int16_t kColdEndTemperature = -350;
// Entry i belongs to points[i], so the order follows the point index and not the screen position,
// which runs the other way.
constexpr uint16_t kPointIds[HEATING_CURVE_POINT_COUNT] = {
    ID_HEATING_CURVE_Y1_GLOBAL, ID_HEATING_CURVE_Y2_GLOBAL,  ID_HEATING_CURVE_Y3_GLOBAL,  ID_HEATING_CURVE_Y4_GLOBAL,
    ID_HEATING_CURVE_Y5_GLOBAL, ID_HEATING_CURVE_Y6_GLOBAL,  ID_HEATING_CURVE_Y7_GLOBAL,  ID_HEATING_CURVE_Y8_GLOBAL,
    ID_HEATING_CURVE_Y9_GLOBAL, ID_HEATING_CURVE_Y10_GLOBAL, ID_HEATING_CURVE_Y11_GLOBAL, ID_HEATING_CURVE_Y12_GLOBAL,
};

// The working copy of the curve together with the cursor. curve refers to the points array by
// pointer, so an offset changed in points shows in the next CurveValue without rebuilding curve.
struct HeatingCurveScreen {
    curve_point points[HEATING_CURVE_POINT_COUNT];
    curve_struct curve;
    uint8_t position;
    uint8_t remembered;  // the position while "Saving..." shows
    bool editing;
    int16_t flow_limit;
};
HeatingCurveScreen heating;

uint8_t PointCount() { return heating.curve.no_of_points; }
bool IsPointPosition(uint8_t position) { return position >= 1 && position <= PointCount(); }
// Positions count from the warm end, while the array holds the warmest point last. With 12 points,
// position 1 is index 11 and position 12 is index 0.
uint8_t PointIndex(uint8_t position) { return static_cast<uint8_t>(PointCount() - position); }

// Accepts an end or a position from 1 to PointCount(). kSavingPosition has no variable and would
// index outside the table.
uint16_t PositionId(uint8_t position)
{
    if (position == kWarmEnd) {
        return ID_HEATING_CURVE_LEFT_Y_GLOBAL;
    }
    return position == kColdEnd ? uint16_t{ID_HEATING_CURVE_RIGHT_Y_GLOBAL} : kPointIds[PointIndex(position)];
}

// The curve is packed: its fields are read and written by value.
int16_t PositionValue(uint8_t position)
{
    const curve_struct& c = heating.curve;
    if (position == kWarmEnd) {
        return c.left_y;
    }
    return position == kColdEnd ? c.right_y : heating.points[PointIndex(position)].y;
}

// Changes the working copy alone; the stored variable follows in SelectOnCurve.
void SetPositionValue(uint8_t position, int16_t value)
{
    curve_struct& c = heating.curve;
    if (position == kWarmEnd) {
        c.left_y = value;
    } else if (position == kColdEnd) {
        c.right_y = value;
    } else {
        heating.points[PointIndex(position)].y = value;
    }
}

// The screen's copy of the curve: the points' outdoor temperatures built from the stored
// settings, as the heating task builds them, so that the curve is right before that task has
// first run (during the start-up), and their offsets and ends from the circuit shown.
void LoadHeatingCurve()
{
    HeatingCurveScreen& h = heating;
    // This must come before the loop, which copies the outdoor temperatures out of
    // HEATING_curve_points.
    HEATING_UpdateCurve();
    // At least one point keeps PointIndex and the cursor steps valid, and the upper bound keeps
    // the copy inside the array.
    const uint8_t count = std::clamp<uint8_t>(variable.HEATING_CURVE_NO_OF_POINTS, 1, HEATING_CURVE_POINT_COUNT);
    for (uint8_t i = 0; i < count; ++i) {
        h.points[i] = {HEATING_curve_points[i].x, static_cast<int16_t>(VARIABLE_Get(kPointIds[i]))};
    }
    // The last member is the address of the screen's own array, so evaluation uses the edited
    // offsets and not those of the heating task.
    h.curve = {count,
               variable.HEATING_CURVE_LEFT_Y_GLOBAL,
               variable.HEATING_CURVE_RIGHT_Y_GLOBAL,
               variable.HEATING_CURVE_MAX_GLOBAL,
               variable.HEATING_CURVE_MIN_GLOBAL,
               200,
               h.points};
}

// The lowest highest flow temperature of the connected units.
int16_t FlowLimit()
{
    const int16_t limits[] = {variable.COMPRESSOR_E22_T8_MAX_TEMP, variable.COMPRESSOR_E23_T8_MAX_TEMP,
                              variable.COMPRESSOR_E24_T8_MAX_TEMP};
    int16_t limit = variable.COMPRESSOR_E21_T8_MAX_TEMP;
    for (uint8_t unit = 0; unit < std::size(limits); ++unit) {
        if (limits[unit] < limit && variable.COMPRESSORS_CONNECTED_COUNT > unit + 1) {
            return limits[unit];
        }
    }
    return limit;
}

int16_t CurveValue(int16_t x) { return CURVE_GetCurveValue(x, &heating.curve); }

// Alert 291 tells that the saved curve goes above its maximum or the units' flow limit.
void CheckCurveTooHigh()
{
    const curve_struct& c = heating.curve;
    // The alert is dropped first and judged afresh, so a curve brought back below the ceiling ends
    // up without it.
    if (ALERT_IsActive(aID_HEAT_CURVE_TOO_HIGH)) {
        ALERT_Clear(aID_HEAT_CURVE_TOO_HIGH);
    }
    // Whichever is lower decides: with a curve maximum of 600 and a flow limit of 550, anything
    // above 550 raises the alert.
    const int16_t ceiling = std::min(static_cast<int16_t>(c.max), heating.flow_limit);
    bool too_high = c.left_y > ceiling || c.right_y > ceiling;
    for (uint8_t i = 0; i < c.no_of_points; ++i) {
        // A point's y is an offset, not a temperature, so the point is judged by the curve
        // evaluated at its outdoor temperature.
        too_high = too_high || CurveValue(c.points[i].x) > ceiling;
    }
    if (too_high && !ALERT_IsActive(aID_HEAT_CURVE_TOO_HIGH)) {
        ALERT_Set(aID_HEAT_CURVE_TOO_HIGH);
    }
}

// base is the row of the curve's minimum, and the maximum lies 80 rows higher: with base 104 the
// curve runs from row 104 up to row 24.
uint8_t CurveRow(int32_t value, int base)
{
    const curve_struct& c = heating.curve;
    return ToPixel(base - Scaled(value, c.min, c.max, 80), 0, GDD_HEIGHT - 1);
}

uint8_t PointColumn(uint8_t index_from_warm_end)
{
    const uint8_t count = PointCount();
    // Spreads the points over columns 22 to 217. With 12 points, index 1 gives 22 + 195 / 11 = 39.
    // One point stays at 22, since count - 1 would divide by zero. The layout has to match the
    // column function in UI_DrawCurveAxes.
    return static_cast<uint8_t>(22 + (count > 1 ? index_from_warm_end * 195 / (count - 1) : 0));
}

// The header: what is edited, ":", and its value; the one that keys change is inverted.
void DrawHeader(const char* label_text, bool square_label, const char* value)
{
    // The inversion tells what the arrow keys do: on the label they move the position, on the
    // value they change it.
    const bool editing = heating.editing;
    uint8_t x = 60;
    const uint8_t label_width = square_label ? 8 : static_cast<uint8_t>(GDD_TextWidth(label_text));
    if (square_label) {
        GDD_FillRectangle(x, 4, 8, 8, 1);
    } else {
        GDD_DrawText(x, 0, label_text, 1);
    }
    if (!editing) {
        GDD_InvertRectangle(static_cast<uint8_t>(x - 1), 0, static_cast<uint8_t>(label_width + 2), 16);
    }
    x = static_cast<uint8_t>(x + label_width + 2);
    GDD_DrawText(x, 0, ":", 1);
    x = static_cast<uint8_t>(x + GDD_TextWidth(":") + 2);
    GDD_DrawText(x, 0, value, 1);
    if (editing) {
        GDD_InvertRectangle(static_cast<uint8_t>(x - 1), 0, static_cast<uint8_t>(GDD_TextWidth(value) + 2), 16);
    }
}

void DrawHeatingCurve()
{
    const HeatingCurveScreen& h = heating;
    const uint8_t position = h.position;
    char value[kTextSize];
    GDD_ClearScreen(0);
    if (IsPointPosition(position)) {
        UI_DrawCurveAxes(&h.curve, false);
        const curve_point& point = h.points[PointIndex(position)];
        char label[kTextSize];
        FormatNumber(point.x / 10, 0, kDegrees, label);
        // The header shows the resulting flow temperature, not the stored offset, so one step of
        // the offset is seen through its effect on the curve.
        const int16_t at_point = CurveValue(point.x);
        FormatNumber(at_point, 1, kDegrees, value);
        // Position 1 is the point nearest the warm end, which is column index 0.
        const uint8_t x = PointColumn(static_cast<uint8_t>(position - 1));
        const uint8_t y = CurveRow(at_point, 104);
        GDD_DrawCircle(x, y, 4, 1);
        GDD_DrawLine(x, 110, x, 112, 1);
        GDD_DrawLine(15, y, 17, y, 1);
        DrawHeader(label, false, value);
        return;
    }
    UI_DrawCurveAxes(&h.curve, true);
    const bool warm = position == kWarmEnd;
    const int16_t at_end = CurveValue(warm ? kWarmEndTemperature : kColdEndTemperature);
    // The marker is 8 pixels wide and high, so it starts 4 pixels before its centre: column 18 for
    // 22, column 213 for 217, and base 100 instead of 104 for the row.
    GDD_FillRectangle(warm ? 18 : 213, CurveRow(at_end, 100), 8, 8, 1);
    FormatNumber(PositionValue(position), 1, kDegrees, value);
    DrawHeader(nullptr, true, value);
}

// Up moves towards the cold end: with 5 points the order is 0, 1 to 5, then 13. Both ends stop the
// movement, and down from 13 goes back to the last point in use.
void MovePosition(bool up)
{
    uint8_t& position = heating.position;
    const uint8_t last_point = PointCount();
    if (up) {
        position = position >= last_point ? kColdEnd : static_cast<uint8_t>(position + 1);
    } else if (position == kColdEnd) {
        position = last_point;
    } else if (position > kWarmEnd) {
        --position;
    }
}

// Steps the edited offset or point within its limits.
void StepCurveValue(bool up)
{
    const HeatingCurveScreen& h = heating;
    const curve_struct& c = h.curve;
    const int16_t value = PositionValue(h.position);
    if (h.position == kWarmEnd || h.position == kColdEnd) {
        // Each end is bounded by the other, so the warm end's value cannot be stepped above the
        // cold end's. One step is a tenth of a degree.
        const int16_t lowest = h.position == kWarmEnd ? c.min : c.left_y;
        const int16_t highest = h.position == kWarmEnd ? c.right_y : kColdEndLimit;
        if (up && value < highest) {
            SetPositionValue(h.position, static_cast<int16_t>(value + 1));
        } else if (!up && value > lowest) {
            SetPositionValue(h.position, static_cast<int16_t>(value - 1));
        }
        return;
    }
    // A point is limited twice: by the size of its offset, and by the curve's minimum and maximum
    // at its temperature. The curve is evaluated before the step, so a point already at the
    // maximum takes no further raise.
    const int16_t at_point = CurveValue(h.points[PointIndex(h.position)].x);
    if (up && value <= kPointOffsetLimit && at_point < c.max) {
        SetPositionValue(h.position, static_cast<int16_t>(value + 1));
    } else if (!up && value >= -kPointOffsetLimit && at_point > c.min) {
        SetPositionValue(h.position, static_cast<int16_t>(value - 1));
    }
}

void SelectOnCurve()
{
    HeatingCurveScreen& h = heating;
    // The first press only switches the arrow keys from moving to editing; the code below runs on
    // the second press.
    if (!h.editing) {
        h.editing = true;
        return;
    }
    const uint16_t id = PositionId(h.position);
    const int16_t value = PositionValue(h.position);
    // An unchanged value goes straight back to moving, with no write, no hook and no "Saving...".
    if (value == VARIABLE_Get(id)) {
        h.editing = false;
    } else {
        VARIABLE_Set(id, value);
        VARIABLE_HandleChange(id);
        // The position is kept before it is replaced, because kSavingPosition takes its place and
        // routes the following calls to the closing step.
        h.remembered = h.position;
        h.position = kSavingPosition;
        UI_StartClosing(variable.DATE_SEC);
    }
    CheckCurveTooHigh();
}

// One key; false when the screen leaves.
bool EditHeatingCurve()
{
    HeatingCurveScreen& h = heating;
    const UI_EditKey key = UI_ReadEditKey();
    switch (key) {
    case UI_EditKey::kUp:
    case UI_EditKey::kDown:
        if (h.editing) {
            StepCurveValue(key == UI_EditKey::kUp);
        } else {
            MovePosition(key == UI_EditKey::kUp);
        }
        break;
    case UI_EditKey::kSelect:
        SelectOnCurve();
        break;
    case UI_EditKey::kBack:
        if (!h.editing) {
            return false;
        }
        // Back discards the edit by reading the stored value again, so the graph drawn below shows
        // the saved curve.
        SetPositionValue(h.position, static_cast<int16_t>(VARIABLE_Get(PositionId(h.position))));
        h.editing = false;
        break;
    case UI_EditKey::kNone:
        return true;
    }
    // Right after a save, drawing would wipe "Saving...", and kSavingPosition has no value that
    // DrawHeatingCurve could look up.
    if (h.position != kSavingPosition) {
        DrawHeatingCurve();
    }
    return true;
}

// ---- The two-point editor.

enum EditorState : uint8_t {
    // The order of the states is used in arithmetic. The first three are the rows StepRow cycles
    // through, x is followed by y and y by save so that adding one advances, and EditedValue
    // subtracts the first edit state of a point: kEditYMax gives 7 - 6 + 2 = 3.
    kMinRow,
    kMaxRow,
    kBackArrow,
    kEditXMin,
    kEditYMin,
    kSaveMin,
    kEditXMax,
    kEditYMax,
    kSaveMax,
};

// value is what the keys change and the graph shows, saved is what the variables held when last
// read. The pairs 0, 1 and 2, 3 are the two points, which is why the code works with first and
// first + 1.
struct TwoPointEditor {
    uint8_t state;
    int32_t value[4];  // x-min, y-min, x-max, y-max
    int32_t saved[4];
    bool shown;        // the screen shows the current state and values
    bool saving;       // "Saving..." shows
};
TwoPointEditor two_point;

struct Axes {
    int32_t x_min, x_max, y_min, y_max;
};

// Which working value a state edits: 0 x-min, 1 y-min, 2 x-max, 3 y-max.
int EditedValue(uint8_t state) { return state < kEditXMax ? state - kEditXMin : state - kEditXMax + 2; }

// The plot covers columns 15 to 118 and rows 52 up to 9; a stored value outside the axis is drawn
// on the border.
uint8_t GraphX(int32_t v, const Axes& a) { return ToPixel(Scaled(v, a.x_min, a.x_max, 103) + 15, 15, 118); }
uint8_t GraphY(int32_t v, const Axes& a) { return ToPixel(52 - Scaled(v, a.y_min, a.y_max, 43), 9, 52); }

void DrawGraph(const Axes& a, const char* x_unit, const char* y_unit)
{
    const int32_t* v = two_point.value;
    GDD_DrawText(static_cast<uint8_t>(128 - GDD_TextWidth(x_unit)), 46, x_unit, 1);
    GDD_DrawLine(13, 54, 118, 54, 1);
    char label[kTextSize];
    for (int k = 0; k < 6; ++k) {  // counted: an empty range cannot hang the ticks
        // The step is a whole number. From -20 to 30 it is 10 and the ticks end on 30; a range
        // that does not divide by 5 ends short of its maximum.
        const int32_t tick = a.x_min + k * ((a.x_max - a.x_min) / 5);
        const uint8_t x = GraphX(tick, a);
        GDD_DrawLine(x, 53, x, 54, 1);
        C_itoa(tick, label, 0);
        DrawCentredText(x, 56, label);
    }
    GDD_DrawText(16, 0, y_unit, 1);
    GDD_DrawLine(13, 5, 13, 54, 1);
    for (int k = 0; k < 4; ++k) {
        // Counted down from the maximum, so that the top label is exact and any remainder of the
        // division by 3 shows at the bottom.
        const int32_t tick = a.y_max - k * ((a.y_max - a.y_min) / 3);
        const uint8_t t = ToPixel(52 - Scaled(tick, a.y_min, a.y_max, 42), 3, 52);
        GDD_DrawLine(13, t, 14, t, 1);
        C_itoa(tick, label, 0);
        GDD_DrawText(0, static_cast<uint8_t>(t - 3), label, 1);
    }
    // The characteristic is constant outside its two points: flat from the left border to the
    // minimum point, sloped between the points, and flat to the right border.
    const uint8_t y_low = GraphY(v[1], a), y_high = GraphY(v[3], a);
    GDD_DrawLine(15, y_low, GraphX(v[0], a), y_low, 1);
    GDD_DrawLine(GraphX(v[0], a), y_low, GraphX(v[2], a), y_high, 1);
    GDD_DrawLine(GraphX(v[2], a), y_high, 118, y_high, 1);
}

void DrawTwoPointHeader(const char* x_unit, const char* y_unit)
{
    const uint8_t state = two_point.state;
    // The strip is cleared first because the arrow and the texts differ in width.
    GDD_FillRectangle(29, 0, 80, 9, 0);
    if (state == kBackArrow) {
        UI_DrawBackArrow(29, 0, true);
        return;
    }
    // From kEditXMax on, the states belong to the maximum point; the remaining ones show the
    // minimum point.
    const bool max_point = state == kMaxRow || state >= kEditXMax;
    const int32_t x = two_point.value[max_point ? 2 : 0];
    const int32_t y = two_point.value[max_point ? 3 : 1];
    char part[kTextSize];
    uint8_t left = 30;
    // Each part drawn, inverted when it is what keys change.
    const auto draw = [&left](const char* text, bool inverted) {
        const uint8_t width = static_cast<uint8_t>(GDD_TextWidth(text));
        GDD_DrawText(left, 1, text, 1);
        if (inverted) {
            GDD_InvertRectangle(static_cast<uint8_t>(left - 1), 0, static_cast<uint8_t>(width + 2), 17);
        }
        left = static_cast<uint8_t>(left + width + 1);
    };
    draw(max_point ? "Max: " : "Min: ", state == kMinRow || state == kMaxRow);
    FormatNumber(x, 0, x_unit, part);
    draw(part, state == kEditXMin || state == kEditXMax);
    draw(":", false);
    FormatNumber(y, 0, y_unit, part);
    draw(part, state == kEditYMin || state == kEditYMax);
}

void StepRow(bool up)
{
    constexpr uint8_t kRows = 3;
    uint8_t& state = two_point.state;
    // Adding kRows - 1 instead of subtracting 1 keeps the operand from going negative: from row 0,
    // down gives 2 % 3 = 2, the back arrow.
    state = static_cast<uint8_t>(up ? (state + 1) % kRows : (state + kRows - 1) % kRows);
}

// Steps the edited value within its axis and, for x, on its own side of the other point's x.
void StepTwoPointValue(bool up, const Axes& a, uint8_t x_step, uint8_t y_step)
{
    TwoPointEditor& e = two_point;
    const int index = EditedValue(e.state);
    int32_t lowest = a.y_min, highest = a.y_max;
    int32_t step = y_step;
    // An x may reach the other point's x but not pass it, so the points keep their order. The y
    // values are bounded by the axis alone, which allows a falling line.
    if (index == 0) {
        lowest = a.x_min, highest = e.value[2], step = x_step;
    } else if (index == 2) {
        lowest = e.value[0], highest = a.x_max, step = x_step;
    }
    int32_t& value = e.value[index];
    // The last step is shortened to land on the limit: 98 plus 5 with a limit of 100 gives 100,
    // and the next step down gives 95.
    value = up ? std::min(value + step, highest) : std::max(value - step, lowest);
}

// One key in the row states 0..2; false when the screen leaves.
bool ChooseRow()
{
    switch (UI_ReadEditKey()) {
    case UI_EditKey::kUp:
        StepRow(true);
        return true;
    case UI_EditKey::kDown:
        StepRow(false);
        return true;
    case UI_EditKey::kSelect:
        if (two_point.state == kBackArrow) {
            GDD_ClearScreen(0);
            return false;
        }
        // Editing begins with the x value of the selected point; y comes after the next select.
        two_point.state = two_point.state == kMinRow ? kEditXMin : kEditXMax;
        return true;
    case UI_EditKey::kBack:
        GDD_ClearScreen(0);
        return false;
    case UI_EditKey::kNone:
        return true;
    }
    return true;
}

// Back while editing drops both coordinates, including an x already confirmed on the way to y, and
// returns to the row of that point.
void RestorePoint()
{
    TwoPointEditor& e = two_point;
    const int first = e.state < kEditXMax ? 0 : 2;
    e.value[first] = e.saved[first];
    e.value[first + 1] = e.saved[first + 1];
    e.state = first == 0 ? kMinRow : kMaxRow;
}

void EditPoint(const Axes& a, uint8_t x_step, uint8_t y_step)
{
    TwoPointEditor& e = two_point;
    const UI_EditKey key = UI_ReadEditKey();
    const bool y_state = e.state == kEditYMin || e.state == kEditYMax;
    switch (key) {
    case UI_EditKey::kUp:
    case UI_EditKey::kDown:
        StepTwoPointValue(key == UI_EditKey::kUp, a, x_step, y_step);
        break;
    case UI_EditKey::kSelect: {
        // Confirming x writes nothing. The two coordinates are saved together once y is confirmed.
        if (!y_state) {
            ++e.state;
            break;
        }
        const int first = e.state == kEditYMin ? 0 : 2;
        const bool unchanged = e.value[first] == e.saved[first] && e.value[first + 1] == e.saved[first + 1];
        // An unchanged point returns to its row, otherwise the state after y is the save state,
        // which SavePoint handles on the next call.
        e.state = static_cast<uint8_t>(unchanged ? (first == 0 ? kMinRow : kMaxRow) : e.state + 1);
        break;
    }
    case UI_EditKey::kBack:
        RestorePoint();
        break;
    case UI_EditKey::kNone:
        break;
    }
}

// The point's two variables written and hooked on the first pass, then "Saving..." until the
// closing second or any key.
void SavePoint(const uint16_t ids[4])
{
    TwoPointEditor& e = two_point;
    const int first = e.state == kSaveMin ? 0 : 2;
    if (!e.saving) {
        for (const int i : {first, first + 1}) {
            VARIABLE_Set(ids[i], e.value[i]);
            VARIABLE_HandleChange(ids[i]);
            // Read back after the hook, so that the working and saved values match what the
            // variable now holds.
            e.saved[i] = VARIABLE_Get(ids[i]);
            e.value[i] = e.saved[i];
        }
        e.saving = true;
        UI_StartClosing(variable.DATE_SEC);
        return;
    }
    // The key is taken here and ends the message; it is not passed on to the row selection.
    const bool key = KEYEVENT_Get() != KEYEVENT_NONE;
    if (key || variable.DATE_SEC == variable.POPUP_WINDOW_DELAY) {
        e.saving = false;
        // Clearing both flags lets the same call of UI_CurveEditorScreen draw the graph again on
        // the emptied screen.
        e.shown = false;
        e.state = first == 0 ? kMinRow : kMaxRow;
        GDD_ClearScreen(0);
    }
}

}  // namespace

void UI_DrawHouse(uint8_t x, uint8_t y, uint8_t colour)
{
    const auto line = [colour](int x0, int y0, int x1, int y1) {
        GDD_DrawLine(static_cast<uint8_t>(x0), static_cast<uint8_t>(y0), static_cast<uint8_t>(x1),
                     static_cast<uint8_t>(y1), colour);
    };
    // Columns 3 and 4 form the left wall and 30 and 31 the right one, two pixels thick, below a
    // roof 35 pixels wide.
    for (const int wall : {3, 4, 30, 31}) {
        line(x + wall, y + 14, x + wall, y + 34);
    }
    // The roof is drawn twice, one row apart, to match the thickness of the walls; both slopes
    // meet at x + 17.
    for (const int thickness : {0, 1}) {
        line(x, y + 17 + thickness, x + 17, y + thickness);
        line(x + 17, y + thickness, x + 34, y + 17 + thickness);
    }
}

void UI_DrawBackArrow(uint8_t x, uint8_t y, bool selected)
{
    GDD_FillRectangle(x, y, 12, 8, 0);
    // When selected, the arrow is cut out of a filled block, so its colour is the opposite of the
    // unselected one.
    const uint8_t colour = selected ? 0 : 1;
    if (selected) {
        GDD_FillRectangle(x, y, 8, 8, 1);
    }
    GDD_DrawLine(x, static_cast<uint8_t>(y + 3), static_cast<uint8_t>(x + 8), static_cast<uint8_t>(y + 3), colour);
    GDD_DrawLine(static_cast<uint8_t>(x + 1), static_cast<uint8_t>(y + 2), static_cast<uint8_t>(x + 1),
                 static_cast<uint8_t>(y + 4), colour);
    GDD_DrawLine(static_cast<uint8_t>(x + 2), static_cast<uint8_t>(y + 1), static_cast<uint8_t>(x + 2),
                 static_cast<uint8_t>(y + 5), colour);
}

void UI_DrawCurveLine(const curve_struct* curve, uint8_t x0, uint8_t y0, uint8_t width, uint8_t height)
{
    const int count = curve->no_of_points;
    int previous_x = 0, previous_y = 0;
    for (int j = 0; j < count; ++j) {
        // The index runs backwards to put the last, warmest point at x0. The height comes from the
        // evaluated curve, since y in a point is an offset.
        const int16_t at = CURVE_GetCurveValue(curve->points[count - 1 - j].x, curve);
        const int x = x0 + (count > 1 ? width * j / (count - 1) : 0);
        const int y = y0 - Scaled(at, curve->min, curve->max, height);
        if (j > 0) {
            GDD_DrawLine(ToPixel(previous_x, 0, GDD_WIDTH - 1), ToPixel(previous_y, 0, GDD_HEIGHT - 1),
                         ToPixel(x, 0, GDD_WIDTH - 1), ToPixel(y, 0, GDD_HEIGHT - 1), 1);
        }
        // The unclamped position is kept, and clamping is applied at the drawing call.
        previous_x = x;
        previous_y = y;
    }
}

void UI_DrawCurveAxes(const curve_struct* curve, bool offset_marks)
{
    const int count = curve->no_of_points;
    const int16_t min = curve->min, max = curve->max;
    // A copy of PointColumn's layout that takes its count from the curve passed in, so that it
    // does not depend on the heating screen's state.
    const auto column = [count](int i) { return 22 + (count > 1 ? i * 195 / (count - 1) : 0); };
    char text[kTextSize];
    GDD_DrawText(225, 104, TEXT_GetString(TXT_DEGREES_CELSIUS), 1);
    GDD_DrawLine(15, 112, 225, 112, 1);
    for (int i = 0; i < count; ++i) {
        const uint8_t x = static_cast<uint8_t>(column(i));
        GDD_DrawLine(x, 111, x, 112, 1);
    }
    UI_DrawCurveLine(curve, 22, 104, 195, 80);
    // Without points, count - 1 would index before the array.
    if (count > 0) {
        C_itoa(curve->points[count - 1].x / 10, text, 0);
        DrawCentredText(22, 112, text);
        C_itoa(curve->points[0].x / 10, text, 0);
        DrawCentredText(217, 112, text);
    }
    for (int i = 0; i < count; ++i) {
        // The zero mark needs a point at exactly 0 degrees; without one neither the label nor the
        // offset mark is drawn.
        if (curve->points[i].x != 0) {
            continue;
        }
        const int p = column(count - 1 - i);
        DrawCentredText(p, 112, "0");
        if (offset_marks) {
            GDD_DrawLine(static_cast<uint8_t>(p), 108, static_cast<uint8_t>(p), 112, 1);
            const int16_t at_zero = CURVE_GetCurveValue(0, curve);
            // Row 8 is the lowest value allowed because the label starts 8 rows higher; a smaller
            // one would wrap in the cast below.
            const uint8_t y = ToPixel(104 - Scaled(at_zero, min, max, 80), 8, GDD_HEIGHT - 1);
            C_itoa(at_zero, text, 1);
            GDD_DrawText(21, static_cast<uint8_t>(y - 8), text, 1);
            GDD_DrawLine(15, y, 19, y, 1);
        }
        break;
    }
    GDD_DrawText(12, 0, TEXT_GetString(TXT_DEGREES_CELSIUS), 1);
    GDD_DrawLine(15, 16, 15, 112, 1);
    for (int i = 3; i >= 0; --i) {
        // Four labels from maximum to minimum, rounded to whole degrees by the added 5. For 150 to
        // 500 and i = 1: 350 / 3 + 150 + 5 = 271, so the label is 27.
        const int v = ((max - min) * i / 3 + min + 5) / 10;
        // The tick is placed by the rounded label, not by the exact third, so it marks the
        // temperature it names: 27 gives (500 - 270) * 80 / 350 + 24 = 76. A curve without a range
        // puts all labels on row 104.
        const uint8_t y = ToPixel(max == min ? 104 : (max - 10 * v) * 80 / (max - min) + 24, 8, 112);
        C_itoa(v, text, 0);
        GDD_DrawText(0, static_cast<uint8_t>(y - 8), text, 1);
        GDD_DrawLine(15, y, 16, y, 1);
    }
}

bool UI_AdjustScreen(bool entered)
{
    if (entered) {
        adjust_selection = kNoChange;
        variable.POPUP_WINDOW_DELAY = UI_EDITING;
        DrawAdjustScreen();
    }
    if (UI_IsEditing()) {
        return ChooseAdjustment();
    }
    if (variable.POPUP_WINDOW_DELAY == UI_SAVING) {
        // The step has to leave UI_SAVING in this call; if it stayed, the next call would apply
        // the percentage again.
        UI_StartClosing(variable.DATE_SEC);
        // The sensor value is in tenths and the limit in whole degrees: with a limit of 5, a
        // reading of 51 changes the warm end and 50 the cold end.
        const bool warm_end = variable.SENSORS_E10_T2_TEMP > variable.HEATING_UI_CURVE_VH_LIMIT * 10;
        AdjustCurve(warm_end, AdjustPercent(adjust_selection));
        return true;
    }
    return !UI_HasClosed(false);
}

bool UI_HeatingCurveScreen(bool entered)
{
    HeatingCurveScreen& h = heating;
    if (entered) {
        LoadHeatingCurve();
        h.position = kWarmEnd;
        h.editing = false;
        // Taken once on entry and used by each later check, so a change in the connected units
        // counts from the next entry.
        h.flow_limit = FlowLimit();
        variable.POPUP_WINDOW_DELAY = UI_EDITING;
        if (ALERT_IsActive(aID_HEAT_CURVE_TOO_HIGH)) {
            ALERT_Clear(aID_HEAT_CURVE_TOO_HIGH);
        }
        DrawHeatingCurve();
    }
    if (h.position != kSavingPosition) {
        return EditHeatingCurve();
    }
    // The end of the message does not leave the screen: the cursor returns to the saved position,
    // ready for moving.
    if (UI_HasClosed(true)) {
        h.position = h.remembered;
        h.editing = false;
        DrawHeatingCurve();
    }
    return true;
}

bool UI_CurveEditorScreen(bool entered, const char* x_unit, const char* y_unit, int32_t x_min, int32_t x_max,
                          int32_t y_min, int32_t y_max, uint8_t x_step, uint8_t y_step, uint16_t x_min_id,
                          uint16_t y_min_id, uint16_t x_max_id, uint16_t y_max_id)
{
    TwoPointEditor& e = two_point;
    // The order must match value and saved in TwoPointEditor. The ids and axes are not stored, so
    // the caller has to pass the same ones on each call.
    const uint16_t ids[4] = {x_min_id, y_min_id, x_max_id, y_max_id};
    const Axes axes = {x_min, x_max, y_min, y_max};
    if (entered) {
        for (int i = 0; i < 4; ++i) {
            e.value[i] = e.saved[i] = VARIABLE_Get(ids[i]);
        }
        e.state = kMinRow;
        e.saving = false;
        e.shown = false;
        GDD_ClearScreen(0);
    }
    // The state and values before the key are kept to find out below whether anything needs
    // drawing.
    const uint8_t state_before = e.state;
    int32_t values_before[4];
    std::copy(std::begin(e.value), std::end(e.value), values_before);
    if (e.state <= kBackArrow) {
        // Leaving returns before the drawing code, because ChooseRow has already cleared the
        // screen for whatever follows.
        if (!ChooseRow()) {
            return false;
        }
    } else if (e.state == kSaveMin || e.state == kSaveMax) {
        SavePoint(ids);
    } else {
        EditPoint(axes, x_step, y_step);
    }
    const bool changed = e.state != state_before || !std::equal(std::begin(e.value), std::end(e.value), values_before);
    // Nothing is drawn while saving, which would wipe the message. Otherwise a redraw follows a
    // change or a cleared screen, so idle calls do not flicker.
    if (!e.saving && (changed || !e.shown)) {
        GDD_ClearScreen(0);
        DrawGraph(axes, x_unit, y_unit);
        DrawTwoPointHeader(x_unit, y_unit);
        e.shown = true;
    }
    return true;
}
