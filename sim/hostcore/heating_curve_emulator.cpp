// The heating-curve emulator's series, labels, settings and clocks.
#include "hostcore/heating_curve_emulator.h"

#include <algorithm>

#include "control/compressor_modulated.h"
#include "control/heating.h"
#include "core/sysvar/sysvar.h"

namespace {

using Shows = EmulatorLabel::Shows;

// Supplies the heating-curve emulator window with live controller values: tables describe the
// series, labels and edits, and the functions below them compute chart points and simulated time.
// The series lambdas read the controller's globals at each call, so nothing is cached between
// samples. The curve chart evaluates the shared HEATING_curve, first on a fixed grid and then at
// the curve's own break points. Nothing here advances HeatingTimeChartClock::Seconds; its owner
// must do that before NextSecond can yield a new point.
constexpr double kTenth = 0.1;
// Both are in tenths of a degree, the unit of the curve's x: 200 is 20.0 and 50 is 5.0.
constexpr int16_t kCurveWarmEnd = 200;
constexpr int16_t kCurveStep = 50;
constexpr uint32_t kMillisPerSecond = 1000;
constexpr int kShortEdit = 5;  // characters

// The request as a low step under the temperatures.
constexpr double kRequestOn = 5.0;
constexpr double kRequestOff = 1.0;

// Temperatures are held in tenths and scaled here, so a setpoint of 355 is plotted as 35.5. The
// three compressor series are plotted unscaled and are the ones that carry the trailing true.
const EmulatorSeries kTimeSeries[] = {
    {"Series2", "Direktstopp", 0xFF0000FF, [] { return variable.HEATING_E21_STOP_TEMP * kTenth; }},
    {"Series3", "Direktstart", 0xFF0000FF, [] { return variable.HEATING_E21_START_TEMP * kTenth; }},
    {"Series4", "GTf Ärvärde", 0xFFFF0000, [] { return variable.SENSORS_E11_T1_TEMP * kTenth; }},
    {"Series5", "GTf Börvärde", 0xFF008000, [] { return variable.HEATING_SETPOINT * kTenth; }},
    {"Series6", "RAD BEHOV", 0xFF000000, [] { return variable.HEATING_E21_REQUEST ? kRequestOn : kRequestOff; }},
    {"Series7", "Kompressor Börvarv", 0xFF00FF00, [] { return static_cast<double>(variable.COMPRESSOR_E21_E1); }, true},
    {"Series8", "Komp maxvarv", 0xFFC0C0C0, [] { return static_cast<double>(COMPRESSOR_MODULATED_max_frequency); }, true},
    {"Series9", "Komp minvarv", 0xFFC0C0C0, [] { return static_cast<double>(COMPRESSOR_MODULATED_min_frequency); }, true},
    {"Series10", "Heating start comp 2", 0xFF00FFFF, [] { return variable.HEATING_E22_START_TEMP * kTenth; }},
    {"Series11", "Heating stop comp 2", 0xFF00FFFF, [] { return variable.HEATING_E22_STOP_TEMP * kTenth; }},
};

const EmulatorLabel kCurveLabels[] = {
    {"=> GTf(Kurvvärde) =", "Label_GT1", Shows::Tenths, ID_HEATING_CURVE_VALUE},
    {"Vänster Y:", "Label_Left_Y", Shows::Tenths, ID_HEATING_CURVE_LEFT_Y_LOCAL},
    {"Höger Y:", "Label_Right_Y", Shows::Tenths, ID_HEATING_CURVE_RIGHT_Y_LOCAL},
    {"Max börvärde:", "Label_Rad_MaxBorvarde", Shows::WholeInBrackets, ID_HEATING_CURVE_MAX_LOCAL},
};

const EmulatorLabel kSensorLabels[] = {
    {"GT2:", "Label_GT2_Temp", Shows::TenthsInBrackets, ID_SENSORS_E10_T2_DISPLAY_TEMP},
    {"GT2_Arb_Temp:", "Label_GT2_Arb_Temp", Shows::Tenths, ID_SENSORS_E10_T2_TEMP},
    {"=> GT2 Status:", "GT2_Status", Shows::Whole, ID_SENSORS_E10_T2_STATUS},
    {"GT1:", "Label_GT1_Temp", Shows::TenthsInBrackets, ID_SENSORS_E11_T1_TEMP},
    {"=> GT1 Status:", "GT1_Status", Shows::Whole, ID_SENSORS_E11_T1_STATUS},
    {"GTf:", "Label_GTf_Temp", Shows::Tenths, ID_SENSORS_E11_T1_TEMP},
};

// The "Gradminuter" row names no source variable; its Shows value alone selects what is displayed.
const EmulatorLabel kRegulationLabels[] = {
    {"RAD Stopp >=", "Diff_High", Shows::Tenths, ID_HEATING_E21_STOP_TEMP},
    {"RAD Start <=", "Diff_Low", Shows::Tenths, ID_HEATING_E21_START_TEMP},
    {"RAD Behov:", "RAD_Behov", Shows::Whole, ID_HEATING_E21_REQUEST},
    {"RAD(GTf) Börvärde:", "RAD_BorVarde", Shows::Tenths, ID_HEATING_SETPOINT},
    {"Gradminuter", "GradMinuterLabel", Shows::DegreeMinutes},
    {"P-konstant:", "Label_PConst", Shows::Tenths, ID_HEATING_REGULATOR_P},
    {"I-Tid:", "Label_IConst", Shows::Tenths, ID_HEATING_REGULATOR_I},
    {"Rumsgivarpåverkan:", "Label14", Shows::Tenths, ID_ROOM_INFLUENCE},
    {"Rumsbörvärde:", "Label16", Shows::Tenths, ID_ROOM_SETPOINT_TEMP},
};

const EmulatorLabel kUnitLabels[] = {
    {"E22 Heating Req:", "E22_H_Re", Shows::Whole, ID_HEATING_E22_REQUEST},
    {"E23 Heating Req:", "E23_H_Re", Shows::Whole, ID_HEATING_E23_REQUEST},
    {"E24 Heating Req:", "E24_H_Re", Shows::Whole, ID_HEATING_E24_REQUEST},
    {"E22 Heating Start:", "E22_H_St", Shows::Whole, ID_HEATING_E22_START_TEMP},
    {"E23 Heating Start:", "E23_H_St", Shows::Whole, ID_HEATING_E23_START_TEMP},
    {"E24 Heating Start:", "E24_H_St", Shows::Whole, ID_HEATING_E24_START_TEMP},
    {"E22 Heating Stop:", "E22_H_Sp", Shows::Whole, ID_HEATING_E22_STOP_TEMP},
    {"E23 Heating Stop:", "E23_H_Sp", Shows::Whole, ID_HEATING_E23_STOP_TEMP},
    {"E24 Heating Stop:", "E24_H_Sp", Shows::Whole, ID_HEATING_E24_STOP_TEMP},
};

const EmulatorLabelGroup kLabelGroups[] = {
    {"KURVA", kCurveLabels},
    {"GIVARE", kSensorLabels},
    {"RAD", kRegulationLabels},
    {"", kUnitLabels},
};

const EmulatorEdit kEdits[] = {
    {"GT2:", "Ed_GT2", "Button_GT2", ID_SENSORS_E10_T2_DISPLAY_TEMP, 10, true},
    {"GT1:", "EditGT1_Value", "Button_GT1", ID_SENSORS_E11_T1_DISPLAY_TEMP, 10, true},
    {"Max börvärde:", "Ed_Rad_MaxBorvarde", "Button_Rad_MaxBorvarde", ID_HEATING_CURVE_MAX_LOCAL},
    {"P-konstant:", "Ed_PConst", "Button1", ID_HEATING_REGULATOR_P, 10, true, kShortEdit},
    {"I-Tid:", "Ed_IConst", "Button2", ID_HEATING_REGULATOR_I, 10, true, kShortEdit},
    {"Gradminuter", "Ed_GRADMIN_MAX", "Button3", ID_HEATING_DEGREE_MINUTE_MAX, 1, true, kShortEdit},
};

// The order counts: entry 0 is Y1 and entry 11 is Y12, so a new break point belongs at its own
// position.
const uint16_t kBreakPoints[] = {
    ID_HEATING_CURVE_Y1_LOCAL, ID_HEATING_CURVE_Y2_LOCAL,  ID_HEATING_CURVE_Y3_LOCAL,  ID_HEATING_CURVE_Y4_LOCAL,
    ID_HEATING_CURVE_Y5_LOCAL, ID_HEATING_CURVE_Y6_LOCAL,  ID_HEATING_CURVE_Y7_LOCAL,  ID_HEATING_CURVE_Y8_LOCAL,
    ID_HEATING_CURVE_Y9_LOCAL, ID_HEATING_CURVE_Y10_LOCAL, ID_HEATING_CURVE_Y11_LOCAL, ID_HEATING_CURVE_Y12_LOCAL,
};
// Stops the build when the curve's point count changes without this table; it checks the number of
// entries, not their order.
static_assert(std::size(kBreakPoints) == HEATING_CURVE_POINT_COUNT);

// Takes x in tenths and returns degrees on both axes: x = -50 with a curve value of 412 gives
// (-5.0, 41.2).
QPointF CurvePoint(int16_t x)
{
    return {x * kTenth, CURVE_GetCurveValue(x, &HEATING_curve) * kTenth};
}

}  // namespace

// The spans own nothing; they view the static arrays above, which live as long as the program. The
// extern declarations in the header give these const objects external linkage.
const std::span<const EmulatorSeries> HEATING_TIME_SERIES = kTimeSeries;
const std::span<const EmulatorLabelGroup> HEATING_LABEL_GROUPS = kLabelGroups;
const std::span<const EmulatorEdit> HEATING_EDITS = kEdits;
const std::span<const uint16_t> HEATING_BREAK_POINT_VARIABLES = kBreakPoints;

// Yields at most one point per change of Seconds: a jump from 3 to 8 draws only 8. Both counters
// start at 0, so second 0 is not reported until the first wrap.
std::optional<uint32_t> HeatingTimeChartClock::NextSecond()
{
    if (Seconds == LastDrawnSecond) {
        return std::nullopt;
    }
    // The wrapped value is written back so that counting goes on from it. If Seconds stayed at
    // 1001 while 0 was remembered as drawn, every later call would report 0 again.
    Seconds = WrapChartX(Seconds);
    LastDrawnSecond = Seconds;
    return Seconds;
}

// Returns a view into HEATING_curve's own array, not a copy, so it follows later changes there; it
// is empty while the curve has no points array.
std::span<const curve_point> HeatingCurvePoints()
{
    if (HEATING_curve.points == nullptr) {
        return {};
    }
    // Caps the curve's own count at the 12 supported points, so a larger count cannot stretch the
    // span past them.
    return {HEATING_curve.points, std::min(HEATING_curve.no_of_points, HEATING_CURVE_POINT_COUNT)};
}

// With a cold end of -180 the grid gives 20.0, 15.0 and so on to -15.0, then -18.0. The break
// points follow after that, so x is not sorted over the whole vector. A cold end of 200 or more
// leaves the grid with that one point.
std::vector<QPointF> HeatingCurveChartPoints()
{
    std::vector<QPointF> points;
    const int16_t coldEnd = variable.HEATING_CURVE_RIGHT_X_LOCAL;
    // The strict comparison leaves the cold end to the line after the loop, so it is not added
    // twice. The int counter cannot wrap when a step passes the int16_t minimum.
    for (int x = kCurveWarmEnd; x > coldEnd; x -= kCurveStep) {
        points.push_back(CurvePoint(static_cast<int16_t>(x)));
    }
    points.push_back(CurvePoint(coldEnd));
    // Only x is taken from the break point; its height comes from the same evaluation as the grid,
    // so both sets lie on one curve.
    for (const curve_point& point : HeatingCurvePoints()) {
        points.push_back(CurvePoint(point.x));
    }
    return points;
}

// The remainder is carried between calls: with 700 ms left over, 100 ms at factor 5 makes 1200,
// which returns 1 and keeps 200. A large factor can return several seconds at once. The product
// and the sum are 32-bit and must stay below 2^32.
uint32_t SimulatedSeconds::Count(uint32_t intervalMs, uint32_t factor)
{
    SimulatedMillis += intervalMs * factor;
    const uint32_t seconds = SimulatedMillis / kMillisPerSecond;
    SimulatedMillis %= kMillisPerSecond;
    return seconds;
}
