// The emulator windows' model: the chart axes that start again after 1000 samples, the curve
// chart's points, the demand levels, the simulated seconds, numbers as texts and typed
// numbers written into variables.
#include <gtest/gtest.h>

#include <QLocale>

#include <optional>
#include <vector>

#include "control/heating.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "hostcore/heating_curve_emulator.h"
#include "hostcore/hot_water_emulator.h"

namespace {

// The application's locale for the length of a test.
class LocaleFor {
public:
    explicit LocaleFor(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~LocaleFor() { QLocale::setDefault(QLocale::c()); }
};

std::vector<double> Xs(const std::vector<QPointF>& points)
{
    std::vector<double> xs;
    for (const QPointF& point : points) {
        xs.push_back(point.x());
    }
    return xs;
}

}  // namespace

TEST(HeatingTimeChart, DrawsEachSecondOnceAndStartsAgainAfter1000)
{
    HeatingTimeChartClock clock;
    EXPECT_EQ(clock.NextSecond(), std::nullopt) << "second 0 is drawn already at the start";
    clock.Seconds = 1;
    EXPECT_EQ(clock.NextSecond(), 1u);
    EXPECT_EQ(clock.NextSecond(), std::nullopt);
    clock.Seconds = 1000;
    EXPECT_EQ(clock.NextSecond(), 1000u);
    clock.Seconds = 1001;
    EXPECT_EQ(clock.NextSecond(), 0u);
    EXPECT_EQ(clock.Seconds, 0u);
    EXPECT_EQ(clock.NextSecond(), std::nullopt);
    clock.Seconds = 1200;  // several seconds at once at a high time factor
    EXPECT_EQ(clock.NextSecond(), 0u);
}

TEST(HotWaterChart, SamplesRunFrom1To1000ThenStartAgainAt0)
{
    HotWaterSampleCounter samples;
    EXPECT_EQ(samples.Next(), 1u);
    for (uint32_t x = 2; x <= 1000; ++x) {
        ASSERT_EQ(samples.Next(), x);
    }
    EXPECT_EQ(samples.Next(), 0u);
    EXPECT_EQ(samples.Next(), 1u);
}

TEST(HotWaterChart, TheDemandStepShowsWhichUnitAsks)
{
    struct Case {
        uint8_t e21;
        uint8_t e22;
        double level;
    };
    for (const Case c : {Case{0, 0, 40}, Case{1, 0, 42}, Case{0, 1, 44}, Case{1, 1, 44}}) {
        variable.DHW_E21_REQUEST = c.e21;
        variable.DHW_E22_REQUEST = c.e22;
        EXPECT_EQ(HotWaterDemandLevel(), c.level) << int(c.e21) << int(c.e22);
    }
}

TEST(HeatingCurveChart, StepsFromTheWarmEndToTheColdEndThenTheCurvesOwnPoints)
{
    variable.HEATING_CURVE_MAX_LOCAL = 1200;
    variable.HEATING_CURVE_MIN_LOCAL = 0;
    variable.HEATING_CURVE_LEFT_Y_LOCAL = 200;
    variable.HEATING_CURVE_RIGHT_Y_LOCAL = 552;

    variable.HEATING_CURVE_RIGHT_X_LOCAL = -350;
    HEATING_UpdateCurve();
    const std::vector<QPointF> points = HeatingCurveChartPoints();
    const std::vector<double> steps{20, 15, 10, 5, 0, -5, -10, -15, -20, -25, -30, -35};
    ASSERT_EQ(points.size(), steps.size() + HeatingCurvePoints().size());
    const std::vector<double> stepped = Xs(points);
    EXPECT_EQ(std::vector<double>(stepped.begin(), stepped.begin() + 12), steps);
    EXPECT_DOUBLE_EQ(points[12].x(), -35.0) << "the curve's own points follow, coldest first";
    EXPECT_DOUBLE_EQ(points.front().y(), 20.0) << "the warm end's base line, in degrees";
    EXPECT_DOUBLE_EQ(points[11].y(), 55.2) << "the cold end's base line, in degrees";

    // A cold end off the 5-degree grid is the last step itself.
    variable.HEATING_CURVE_RIGHT_X_LOCAL = -320;
    HEATING_UpdateCurve();
    const std::vector<double> xs = Xs(HeatingCurveChartPoints());
    EXPECT_DOUBLE_EQ(xs[10], -30.0);
    EXPECT_DOUBLE_EQ(xs[11], -32.0);
    EXPECT_DOUBLE_EQ(xs[12], -32.0);
}

TEST(SimulatedSeconds, EveryWholeSecondIsCountedAtTheEventThatCompletesIt)
{
    SimulatedSeconds fromRandomStart(9999);
    EXPECT_EQ(fromRandomStart.Count(32, 1), 10u);
    EXPECT_EQ(fromRandomStart.Count(32, 1), 0u);

    for (const uint32_t factor : {1u, 31u, 32u, 60u}) {
        SimulatedSeconds seconds(0);
        uint32_t counted = 0;
        for (int event = 0; event < 1000; ++event) {
            counted += seconds.Count(32, factor);
        }
        EXPECT_EQ(counted, 32 * factor) << "factor " << factor;  // 1000 events of 32 ms
    }
}

TEST(EmulatorTexts, TenthsAreShownShortestWithTheLocalesSeparator)
{
    struct Case {
        int32_t tenths;
        const char* c;
        const char* swedish;
    };
    const Case cases[] = {{125, "12.5", "12,5"}, {200, "20", "20"}, {-35, "-3.5", "-3,5"}, {12345, "1234.5", "1234,5"}, {3, "0.3", "0,3"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TenthsText(c.tenths), QString::fromUtf8(c.c));
        const LocaleFor swedish(QLocale::Swedish);
        EXPECT_EQ(TenthsText(c.tenths), QString::fromUtf8(c.swedish));
    }
}

TEST(EmulatorTexts, ThePeakProgramsIntervalNamesDayAndWeek)
{
    struct Case {
        uint8_t day;
        uint8_t week;
        const char* text;
    };
    const Case cases[] = {
        {1, 1, "Måndag, varje vecka"},   {8, 2, "Alla, varannan vecka"},   {0, 3, "Ingen, var tredje vecka"},
        {7, 4, "Söndag, var fjärde vecka"}, {6, 0, "Lördag, var vecka"}, {9, 1, ", varje vecka"},
    };
    const EmulatorLabel interval{"Intervall:", "Spets_Intervall", EmulatorLabel::Shows::PeakInterval};
    for (const Case& c : cases) {
        variable.XDHW_WEEKPROGRAM_DAY = c.day;
        variable.XDHW_WEEKPROGRAM_WEEK = c.week;
        EXPECT_EQ(EmulatorLabelText(interval), QString::fromUtf8(c.text));
    }
}

TEST(EmulatorTexts, LabelsShowTheirVariablesAsTheirKindSays)
{
    using Shows = EmulatorLabel::Shows;
    variable.SENSORS_E10_T2_DISPLAY_TEMP = -55;
    variable.HEATING_CURVE_MAX_LOCAL = 550;
    variable.HEATING_DEGREE_MINUTE = -1234;
    variable.HEATING_DEGREE_MINUTE_MAX = 600;
    variable.DHW_E23_REQUEST = 1;
    struct Case {
        EmulatorLabel label;
        const char* text;
    };
    const Case cases[] = {
        {{"", "", Shows::TenthsInBrackets, ID_SENSORS_E10_T2_DISPLAY_TEMP}, "(-5.5)"},
        {{"", "", Shows::WholeInBrackets, ID_HEATING_CURVE_MAX_LOCAL}, "(550)"},
        {{"", "", Shows::DegreeMinutes}, "-123 / 600"},
        {{"", "", Shows::YesNo, ID_DHW_E23_REQUEST}, "Ja"},
        {{"", "", Shows::YesNo, ID_DHW_E24_REQUEST}, "Nej"},
    };
    variable.DHW_E24_REQUEST = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(EmulatorLabelText(c.label), QString::fromUtf8(c.text));
    }
}

TEST(EmulatorSettings, TypedNumbersAreWrittenWithEitherSeparatorOrRefusedWithoutAWrite)
{
    const EmulatorEdit outdoor{"GT2:", "Ed_GT2", "Button_GT2", ID_SENSORS_E10_T2_DISPLAY_TEMP, 10, true};
    const EmulatorEdit hours{"Tid (h):", "Ed_XVV_Tid", "Button_XVV_Tid", ID_XDHW_TIME};
    struct Case {
        const EmulatorEdit& edit;
        const char* typed;
        std::optional<int32_t> stored;
    };
    const Case cases[] = {
        {outdoor, "12,5", 125},  {outdoor, "12.5", 125}, {outdoor, "-3,57", -35}, {outdoor, " 7 ", 70},
        {outdoor, "abc", std::nullopt}, {outdoor, "", std::nullopt}, {outdoor, "4000", std::nullopt},
        {hours, "12", 12},       {hours, "1,5", std::nullopt}, {hours, "-1", std::nullopt},
    };
    for (const Case& c : cases) {
        constexpr int32_t kBefore = 11;
        VARIABLE_Set(c.edit.variable, kBefore);
        const std::optional<QString> refusal = ApplyEmulatorEdit(c.edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(refusal.has_value(), !c.stored.has_value()) << c.typed;
        EXPECT_EQ(VARIABLE_Get(c.edit.variable), c.stored.value_or(kBefore)) << c.typed;
    }
    EXPECT_TRUE(ApplyEmulatorEdit(outdoor, QStringLiteral("x"))->endsWith(QStringLiteral(": \"x\" is not a number")));
}
