// orvo-sim's command line: nothing, or --benchmark with the seconds to measure (30 when none are
// given). Anything else is refused with the line that says why, so that a mistyped option never
// starts the program as if it had not been given.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct CommandLine {
    std::optional<int> benchmarkSeconds;
    QString refusal;  // empty when the command line holds
};

// `arguments` as the application gives them once the window system has taken its own: the
// program's name first.
CommandLine ReadCommandLine(const QStringList& arguments);
