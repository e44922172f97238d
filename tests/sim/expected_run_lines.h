// The check window's progress and summary for the full run that checks/expected-results.tsv
// describes.
#pragma once

#include <QStringList>

#include <string>
#include <vector>

#include "ExpectedResults.h"
#include "Expectations.h"

// Parses the expected-results text and adds up its modules, giving the progress line, the count of
// successful tests and the failure line in that order. Failures are counted from the listed
// entries, not as checks minus passes.
inline QStringList ExpectedRunLines()
{
    std::vector<std::string> errors;
    const ExpectedOutcome expected = ParseExpectations(ExpectedResultsText(), errors);
    int checks = 0;
    int passed = 0;
    for (const ModuleOutcome& module : expected.modules) {
        checks += module.checks;
        passed += module.passed;
    }
    const qsizetype failures = static_cast<qsizetype>(expected.failures.size());
    // One arg() call fills both places of "%1 / %1", so 12 checks give "12 / 12".
    return {QStringLiteral("%1 / %1").arg(checks), QStringLiteral("There were %1 successful tests").arg(passed),
            failures == 0 ? QStringLiteral("There were no test failures")
                          : QStringLiteral("There were %1 failures").arg(failures)};
}
