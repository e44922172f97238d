// What the two emulator windows share: controller values as the texts of their labels, typed
// numbers written straight into variables, and the line series of their charts with the
// sample axis that starts again after 1000 samples.
#pragma once

#include <QRgb>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// Tenths (of a degree, say) as a number in its shortest form with the locale's decimal
// separator: 125 gives "12.5" (or "12,5"), 200 gives "20".
QString TenthsText(int32_t tenths);

// A value label and what it shows.
struct EmulatorLabel {
    enum class Shows : uint8_t {
        Tenths,            // the variable divided by 10
        TenthsInBrackets,  // the same in round brackets
        Whole,             // the variable's raw value
        WholeInBrackets,
        YesNo,             // "Ja" or "Nej"
        Remaining,         // the timer's remaining time as hh:mm:ss
        DegreeMinutes,     // the degree minutes in whole minutes, " / ", their limit
        PeakInterval,      // the peak program's day and week interval
    };
    const char* caption;
    const char* name;
    Shows shows;
    uint16_t source = 0;  // variable or timer
};
QString EmulatorLabelText(const EmulatorLabel& label);

// Labels shown together under a heading.
struct EmulatorLabelGroup {
    const char* heading;
    std::span<const EmulatorLabel> labels;
};

// An edit box whose "OK" button writes the typed number straight into a variable: no menu
// limits and no variable-changed hook, but a number the variable cannot hold, or a text that
// is no number, is refused with the reason and writes nothing.
struct EmulatorEdit {
    const char* caption;
    const char* edit;
    const char* button;
    uint16_t variable;
    int scale = 1;          // 10: typed in units, stored in tenths
    bool decimals = false;  // decimals are accepted and cut off toward zero after scaling
    int maxLength = 0;      // characters the box takes; 0 for no limit
};
std::optional<QString> ApplyEmulatorEdit(const EmulatorEdit& edit, const QString& text);

// A line series of a chart: its name, title and colour, and the value of its next point.
struct EmulatorSeries {
    const char* name;
    const char* title;
    QRgb colour;
    double (*value)();       // none for a series drawn whole from a list of points
    bool rightAxis = false;  // drawn against the chart's right axis
};

// The charts' sample axis runs 0..1000; a sample number above that starts the chart again at 0.
constexpr uint32_t EMULATOR_CHART_LAST_X = 1000;
constexpr uint32_t WrapChartX(uint32_t x)
{
    return x > EMULATOR_CHART_LAST_X ? 0 : x;
}
