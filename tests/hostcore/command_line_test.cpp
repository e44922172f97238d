// orvo-sim's command line: what starts the program, and what is refused and why.
#include <gtest/gtest.h>

#include <optional>

#include "hostcore/command_line.h"

TEST(CommandLine, StartsOnlyOnWhatItKnowsAndSaysWhyOtherwise)
{
    struct Case {
        QStringList given;
        std::optional<int> benchmarkSeconds;
        const char* refusal;
    };
    const QString usage = QStringLiteral("\nusage: orvo-sim [--benchmark [seconds]]");
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"--benchmark"}, 30, ""},
        {{"--benchmark", "5"}, 5, ""},
        {{"--benchmak"}, std::nullopt, "unknown argument: --benchmak"},
        {{"images"}, std::nullopt, "unknown argument: images"},
        {{"--benchmark", "0"}, std::nullopt, "--benchmark takes a number of seconds above 0, not 0"},
        {{"--benchmark", "-3"}, std::nullopt, "--benchmark takes a number of seconds above 0, not -3"},
        {{"--benchmark", "ten"}, std::nullopt, "--benchmark takes a number of seconds above 0, not ten"},
        {{"--benchmark", "5", "--benchmark"}, std::nullopt, "unknown argument: --benchmark"},
    };
    for (const Case& given : cases) {
        const CommandLine read = ReadCommandLine(QStringList{QStringLiteral("orvo-sim")} + given.given);
        const QString refusal = QString::fromUtf8(given.refusal);
        EXPECT_EQ(read.benchmarkSeconds, given.benchmarkSeconds) << given.given.join(' ').toStdString();
        EXPECT_EQ(read.refusal.toStdString(), refusal.isEmpty() ? "" : (refusal + usage).toStdString())
            << given.given.join(' ').toStdString();
    }
}
