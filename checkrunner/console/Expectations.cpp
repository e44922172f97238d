// Reading checks/expected-results.tsv and judging a run by it.
#include "Expectations.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

bool ParseCount(const std::string& field, int& value)
{
    const auto* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    return error == std::errc() && stop == end && value >= 0;
}

bool SameFailure(const FailureOutcome& a, const FailureOutcome& b)
{
    return a.testName == b.testName && a.message == b.message;
}

}  // namespace

ExpectedOutcome ParseExpectations(const std::string& text, std::vector<std::string>& errors)
{
    ExpectedOutcome expected;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto fields = SplitTabs(line);
        ModuleOutcome module;
        if (fields[0] == "module" && fields.size() == 4 && ParseCount(fields[2], module.checks) &&
            ParseCount(fields[3], module.passed)) {
            module.name = fields[1];
            expected.modules.push_back(module);
        } else if (fields[0] == "failure" && fields.size() == 4) {
            expected.failures.push_back({fields[1], fields[2]});
        } else {
            errors.push_back("expected results, line " + std::to_string(number) + ": not understood: " + line);
        }
    }
    return expected;
}

std::vector<std::string> CompareOutcome(const ExpectedOutcome& expected, const std::vector<ModuleOutcome>& modules,
                                        const std::vector<FailureOutcome>& failures)
{
    std::vector<std::string> differences;
    for (const ModuleOutcome& module : modules) {
        const auto wanted = std::find_if(expected.modules.begin(), expected.modules.end(),
                                         [&](const ModuleOutcome& m) { return m.name == module.name; });
        if (wanted == expected.modules.end()) {
            differences.push_back(module.name + ": no expected result recorded");
        } else if (wanted->checks != module.checks || wanted->passed != module.passed) {
            differences.push_back(module.name + ": expected " + std::to_string(wanted->checks) + " checks, " +
                                  std::to_string(wanted->passed) + " passed; got " + std::to_string(module.checks) +
                                  " checks, " + std::to_string(module.passed) + " passed");
        }
    }
    std::vector<FailureOutcome> unexplained = failures;
    for (const FailureOutcome& allowed : expected.failures) {
        const auto match = std::find_if(unexplained.begin(), unexplained.end(),
                                        [&](const FailureOutcome& f) { return SameFailure(f, allowed); });
        if (match == unexplained.end()) {
            differences.push_back("expected failure did not occur: " + allowed.testName + ": " + allowed.message);
        } else {
            unexplained.erase(match);
        }
    }
    for (const FailureOutcome& failure : unexplained) {
        differences.push_back("unexpected failure: " + failure.testName + ": " + failure.message);
    }
    return differences;
}
