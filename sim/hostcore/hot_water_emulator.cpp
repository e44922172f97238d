// The hot-water emulator's series, labels and settings.
#include "hostcore/hot_water_emulator.h"

#include "core/sysvar/sysvar.h"
#include "core/timer.h"

namespace {

using Shows = EmulatorLabel::Shows;

// Describes the hot-water emulator window as tables of chart series, labels and edits over the
// live controller variables, and adds the two functions that need logic. Temperatures are stored
// in tenths and scaled when a series is read, while the demand series is computed directly on the
// chart's scale. The window reaches the tables through the spans at the end, which view static
// arrays and own nothing.
constexpr double kTenth = 0.1;
constexpr double kDemandE22 = 44;
constexpr double kDemandE21 = 42;
constexpr double kNoDemand = 40;

// The last series passes HotWaterDemandLevel itself, without kTenth, because its result is already
// a chart height; the other three turn a stored 485 into 48.5.
const EmulatorSeries kSeries[] = {
    {"Series1", "Start", 0xFFFF0000, [] { return variable.DHW_E21_T3_START_TEMP * kTenth; }},
    {"Series2", "Stopp", 0xFF008000, [] { return variable.DHW_E21_T3_STOP_TEMP * kTenth; }},
    {"Series4", "GT3", 0xFF0000FF, [] { return variable.SENSORS_E41_T3_TEMP * kTenth; }},
    {"Series6", "Behov", 0xFF808080, HotWaterDemandLevel},
};

const EmulatorLabel kUnit1[] = {
    {"Behov:", "VV1_Behov", Shows::YesNo, ID_DHW_E21_REQUEST},
    {"GT3 Start:", "VV1_GT3Start", Shows::Tenths, ID_DHW_E21_T3_START_TEMP},
    {"GT3 Stopp:", "VV1_GT3Stopp", Shows::Tenths, ID_DHW_E21_T3_STOP_TEMP},
    {"GT8 Stopp:", "VV1_GT8Stopp", Shows::Tenths, ID_DHW_E21_T8_STOP_TEMP},
};
const EmulatorLabel kUnit2[] = {
    {"Behov:", "VV2_Behov", Shows::YesNo, ID_DHW_E22_REQUEST},
    {"GT3 Start:", "VV2_GT3Start", Shows::Tenths, ID_DHW_E22_T3_START_TEMP},
    {"GT3 Stopp:", "VV2_GT3Stopp", Shows::Tenths, ID_DHW_E22_T3_STOP_TEMP},
    {"GT8 Stopp:", "VV2_GT8Stopp", Shows::Tenths, ID_DHW_E22_T8_STOP_TEMP},
};
const EmulatorLabel kUnit3[] = {
    {"Behov:", "VV3_Behov", Shows::YesNo, ID_DHW_E23_REQUEST},
    {"GT3 Start:", "VV3_GT3Start", Shows::Tenths, ID_DHW_E23_T3_START_TEMP},
    {"GT3 Stopp:", "VV3_GT3Stopp", Shows::Tenths, ID_DHW_E23_T3_STOP_TEMP},
    {"GT8 Stopp:", "VV3_GT8Stopp", Shows::Tenths, ID_DHW_E23_T8_STOP_TEMP},
};
const EmulatorLabel kUnit4[] = {
    {"Behov:", "VV4_Behov", Shows::YesNo, ID_DHW_E24_REQUEST},
    {"GT3 Start:", "VV4_GT3Start", Shows::Tenths, ID_DHW_E24_T3_START_TEMP},
    {"GT3 Stopp:", "VV4_GT3Stopp", Shows::Tenths, ID_DHW_E24_T3_STOP_TEMP},
    {"GT8 Stopp:", "VV4_GT8Stopp", Shows::Tenths, ID_DHW_E24_T8_STOP_TEMP},
};

// For Shows::Remaining the last field is a timer number, not a variable ID as in the other rows;
// mixing the two would still compile, since both are plain numbers.
const EmulatorLabel kBoost[] = {
    {"Behov", "XVV_Behov", Shows::YesNo, ID_XDHW_REQUEST},
    {"Stopptemp:", "XVV_Stopptemp", Shows::Tenths, ID_XDHW_STOP_TEMP},
    {"Tid (h):", "XVV_Tid", Shows::Whole, ID_XDHW_TIME},
    {"Timer:", "XVV_Timer", Shows::Remaining, TIMER_XDHW},
};

// The interval row has no source field, as Shows::PeakInterval alone determines its text.
const EmulatorLabel kPeak[] = {
    {"Behov", "Spets_Behov", Shows::YesNo, ID_XDHW_WEEKPROGRAM_REQUEST},
    {"Intervall:", "Spets_Intervall", Shows::PeakInterval},
    {"Varmhållningstid:", "Spets_Varmhallningstid", Shows::Remaining, TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING},
    {"Maxtid:", "Spets_Maxtid", Shows::Whole, ID_XDHW_WEEKPROGRAM_MAX_TIME},
    {"Stopptemp:", "Spets_Stopptemp", Shows::Tenths, ID_XDHW_WEEKPROGRAM_STOP_TEMP},
};

const EmulatorLabelGroup kGroups[] = {
    {"VV1:", kUnit1}, {"VV2:", kUnit2}, {"VV3:", kUnit3}, {"VV4:", kUnit4}, {"XVV:", kBoost}, {"VV Spets:", kPeak},
};

const EmulatorEdit kEdits[] = {
    {"Stopptemp:", "Ed_XVV_stopp_temp", "Button_XVV_stopp_temp", ID_XDHW_STOP_TEMP, 10, true},
    {"Tid (h):", "Ed_XVV_Tid", "Button_XVV_Tid", ID_XDHW_TIME},
};

}  // namespace

const std::span<const EmulatorSeries> HOT_WATER_SERIES = kSeries;
const std::span<const EmulatorLabelGroup> HOT_WATER_LABEL_GROUPS = kGroups;
const std::span<const EmulatorEdit> HOT_WATER_EDITS = kEdits;

// E22 is tested first, so with both requests set the level is 44 and E21's request does not show.
// Requests from E23 and E24 do not affect it.
double HotWaterDemandLevel()
{
    if (variable.DHW_E22_REQUEST) {
        return kDemandE22;
    }
    return variable.DHW_E21_REQUEST ? kDemandE21 : kNoDemand;
}

// Only the timer is touched; the peak program's request variable is left unchanged here.
void EndPeakWarmKeeping()
{
    TIMER_SetDone(TIMER_XDHW_WEEKPROGRAM_WARM_KEEPING);
}
