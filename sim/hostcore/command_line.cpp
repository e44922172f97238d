// Reading orvo-sim's command line.
#include "command_line.h"

namespace {

constexpr int kDefaultBenchmarkSeconds = 30;
const char* const kUsage = "usage: orvo-sim [--benchmark [seconds]]";

CommandLine Refused(const QString& why)
{
    return {std::nullopt, why + QLatin1Char('\n') + QLatin1String(kUsage)};
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments)
{
    // Dropping the program's name leaves an empty list when nothing else was given, so first()
    // below is reached with at least one entry.
    const QStringList given = arguments.mid(1);
    if (given.isEmpty()) {
        return {};
    }
    if (given.first() != QLatin1String("--benchmark")) {
        return Refused(QStringLiteral("unknown argument: ") + given.first());
    }
    if (given.size() == 1) {
        return {kDefaultBenchmarkSeconds, {}};
    }
    bool number = false;
    const int seconds = given[1].toInt(&number);
    // toInt reports failure for text such as "ten" and for a number too large for int; "0" and
    // "-5" parse and are refused by the second test.
    if (!number || seconds <= 0) {
        return Refused(QStringLiteral("--benchmark takes a number of seconds above 0, not ") + given[1]);
    }
    // Checked after the seconds, so "--benchmark x y" is refused for x and "--benchmark 5 y" for
    // y.
    if (given.size() > 2) {
        return Refused(QStringLiteral("unknown argument: ") + given[2]);
    }
    return {seconds, {}};
}
