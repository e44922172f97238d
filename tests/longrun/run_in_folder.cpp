// A long run in a temporary folder of its own, and the faults and figures the long-run tests share.
#include "run_in_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "temp_folder.h"

namespace {

constexpr double MINUTE = 60.0;

}  // namespace

std::string ConfigurationTestName(const ::testing::TestParamInfo<int>& info)
{
    return "Configuration" + std::to_string(info.param);
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

LongRunReport RunInFolder(int configuration, uint32_t seconds, PlantFaults faults, const Scenario& scenario)
{
    // The folder lives until this function returns, so the report must hold whatever a test reads
    // afterwards.
    TempFolder folder("orvo-longrun-test");
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded here
    // and the run still goes on.
    EXPECT_FALSE(folder.path.empty());
    const LongRunReport report =
        LONGRUN_Run(configuration, folder.path.string(), seconds, std::move(faults), scenario);
    std::cout << LONGRUN_Summary(report) << "\n"
              << Lines(LONGRUN_PlantFigures(report)) << Lines(LONGRUN_AlertLines(report));
    return report;
}

PlantFaults SensorCutOff(int configuration, int variable) { return SensorHeld(configuration, variable, SLIDER_CUT_OFF); }

PlantFaults SensorHeld(int configuration, int variable, int16_t tenths)
{
    const std::vector<TemperatureSlider> sliders = Plant::TemperatureSliders(configuration);
    const auto slider = std::find_if(sliders.begin(), sliders.end(),
                                     [variable](const TemperatureSlider& slider) { return slider.variable == variable; });
    EXPECT_NE(slider, sliders.end());
    PlantFaults faults;
    // With no matching slider the test has already failed above; this check keeps the end iterator
    // from being dereferenced, and the faults go back with no slider held.
    if (slider != sliders.end()) {
        faults.held = HeldSlider{slider->board, slider->input, tenths};
    }
    return faults;
}

Range RoomFrom(const LongRunReport& report, double from)
{
    Range room;
    // Sample i is taken at the end of minute i + 1, so 90 s gives index 1, the sample at 120 s. A
    // start past the run's end adds nothing to the range.
    for (auto minute = static_cast<size_t>(from / MINUTE); minute < report.minutes.size(); ++minute) {
        room.Add(report.minutes[minute].room);
    }
    return room;
}

const MinuteSample& At(const LongRunReport& report, double second)
{
    // 150 s gives 2 whole minutes and so index 1, the sample at 120 s. Times past the end give the
    // last sample.
    const size_t minutes = std::min(static_cast<size_t>(second / MINUTE), report.minutes.size());
    // Under 60 s the first sample stands in; a report without minutes makes at() throw.
    return report.minutes.at(minutes > 0 ? minutes - 1 : 0);
}
