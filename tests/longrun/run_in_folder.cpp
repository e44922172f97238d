// A long run in a temporary folder of its own.
#include "run_in_folder.h"

#include <gtest/gtest.h>

#include <iostream>

#include "temp_folder.h"

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

LongRunReport RunInFolder(int configuration, uint32_t seconds, PlantFaults faults)
{
    TempFolder folder("orvo-longrun-test");
    EXPECT_FALSE(folder.path.empty());
    const LongRunReport report = LONGRUN_Run(configuration, folder.path.string(), seconds, std::move(faults));
    std::cout << LONGRUN_Summary(report) << "\n"
              << Lines(LONGRUN_PlantFigures(report)) << Lines(LONGRUN_AlertLines(report));
    return report;
}
