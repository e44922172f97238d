// Reading checks/expected-results.tsv, judging a run by it and writing a run's rows.
#include "Expectations.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {

// Turns the expectation text into module and failure records, compares them with what a run
// produced and writes a run back as rows of the same format. ParseExpectations splits each line at
// its tabs and sorts it by its first field. CompareOutcome and OutcomeRows share MatchFailures, so
// both pair failures with expectations by the same rule. Problems are collected as text lines and
// processing goes on, which lets one run show all of them. Nothing is kept between calls.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        // At the last field tab is npos, and the huge count that results makes substr take the
        // rest of the line. "a\t\tb" gives three fields, the middle one empty.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            // At least one field is returned even for an empty line, so callers may read fields[0]
            // without a size check.
            return fields;
        }
        start = tab + 1;
    }
}

bool ParseCount(const std::string& field, int& value)
{
    const auto* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    // The whole field must be a number: "12x" stops early, an empty field and an overflowing
    // number give an error, and "-1" parses but is refused by the range test.
    return error == std::errc() && stop == end && value >= 0;
}

bool SameFailure(const FailureOutcome& a, const FailureOutcome& b)
{
    // The reason is left out, since a failure from a run has none.
    return a.testName == b.testName && a.message == b.message;
}

template <class Named>
auto FindNamed(const std::vector<Named>& list, const std::string& name)
{
    return std::find_if(list.begin(), list.end(), [&](const Named& item) { return item.name == name; });
}

// Pairs each expected failure with one failure of the run; returns for each run failure the
// expected failure it stands for, or null.
std::vector<const FailureOutcome*> MatchFailures(const ExpectedOutcome& expected,
                                                 const std::vector<FailureOutcome>& failures,
                                                 std::vector<const FailureOutcome*>* unmatchedExpected)
{
    // The entries point into expected.failures, so the result is valid only while that vector is
    // alive and unchanged.
    std::vector<const FailureOutcome*> matched(failures.size(), nullptr);
    for (const FailureOutcome& allowed : expected.failures) {
        bool found = false;
        for (std::size_t i = 0; i < failures.size() && !found; ++i) {
            // A run failure already taken is skipped, so duplicates are counted. If the same
            // failure is expected twice and occurs once, the second expectation stays unmatched.
            if (matched[i] == nullptr && SameFailure(failures[i], allowed)) {
                matched[i] = &allowed;
                found = true;
            }
        }
        if (!found && unmatchedExpected != nullptr) {
            unmatchedExpected->push_back(&allowed);
        }
    }
    return matched;
}

}  // namespace

ExpectedOutcome ParseExpectations(const std::string& text, std::vector<std::string>& errors)
{
    ExpectedOutcome expected;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number in an error message is the line's
        // place in the text.
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string where = "expected results, line " + std::to_string(number) + ": ";
        const auto fields = SplitTabs(line);
        ModuleOutcome module;
        // The field count is tested before fields[2] and fields[3] are read. A module row with a
        // bad count falls through to the "not understood" error.
        if (fields[0] == "module" && fields.size() == 4 && ParseCount(fields[2], module.checks) &&
            ParseCount(fields[3], module.passed)) {
            module.name = fields[1];
            // The first row of a module stands; a repeated one only adds an error.
            if (FindNamed(expected.modules, module.name) != expected.modules.end()) {
                errors.push_back(where + module.name + " is listed twice");
            } else {
                expected.modules.push_back(module);
            }
        } else if (fields[0] == "failure" && fields.size() == 4) {
            // A failure without a reason is not added to the expectation, so when it occurs in the
            // run it is also reported as unexpected.
            if (fields[3].empty()) {
                errors.push_back(where + "the failure of " + fields[1] + " has no reason");
            } else {
                expected.failures.push_back({fields[1], fields[2], fields[3]});
            }
        } else {
            errors.push_back(where + "not understood: " + line);
        }
    }
    return expected;
}

std::vector<std::string> CompareOutcome(const ExpectedOutcome& expected, const std::vector<KnownModule>& known,
                                        const std::vector<ModuleOutcome>& modules,
                                        const std::vector<FailureOutcome>& failures)
{
    std::vector<std::string> differences;
    for (const ModuleOutcome& module : modules) {
        const auto listed = FindNamed(known, module.name);
        // Only too many checks count as a difference here; too few are left to IncompleteModules.
        // A name missing from the known modules is skipped.
        if (listed != known.end() && module.checks > listed->checks) {
            differences.push_back(module.name + ": enrolled " + std::to_string(module.checks) +
                                  " checks, more than the module's " + std::to_string(listed->checks));
        }
        const auto wanted = FindNamed(expected.modules, module.name);
        if (wanted == expected.modules.end()) {
            // The exact counts are compared: a row with 5 checks and 40 passed differs from a run
            // with 5 and 41, even if nothing failed.
            differences.push_back(module.name + ": ran, but expected-results.tsv does not list it");
        } else if (wanted->checks != module.checks || wanted->passed != module.passed) {
            differences.push_back(module.name + ": expected " + std::to_string(wanted->checks) + " checks, " +
                                  std::to_string(wanted->passed) + " passed; got " + std::to_string(module.checks) +
                                  " checks, " + std::to_string(module.passed) + " passed");
        }
    }
    // The loop above starts from the modules that ran, so expected modules that are absent from
    // the run need this second pass. An unknown name is tested first and gets its own message
    // instead of "did not run".
    for (const ModuleOutcome& listed : expected.modules) {
        if (FindNamed(known, listed.name) == known.end()) {
            differences.push_back(listed.name + ": listed in expected-results.tsv, but is none of the " +
                                  std::to_string(known.size()) + " check modules");
        } else if (FindNamed(modules, listed.name) == modules.end()) {
            differences.push_back(listed.name +
                                  ": listed in expected-results.tsv, but did not run (not enrolled in "
                                  "checks/CheckModules.cpp)");
        }
    }
    std::vector<const FailureOutcome*> missing;
    // One matching serves both directions: missing takes the expectations without a failure, and
    // null entries in matched are failures without an expectation.
    const auto matched = MatchFailures(expected, failures, &missing);
    for (const FailureOutcome* allowed : missing) {
        differences.push_back(allowed->testName + ": expected failure did not occur: " + allowed->message);
    }
    for (std::size_t i = 0; i < failures.size(); ++i) {
        if (matched[i] == nullptr) {
            differences.push_back(failures[i].testName + ": unexpected failure: " + failures[i].message);
        }
    }
    return differences;
}

std::vector<std::string> IncompleteModules(const std::vector<KnownModule>& known,
                                           const std::vector<ModuleOutcome>& modules)
{
    std::vector<std::string> notes;
    for (const ModuleOutcome& module : modules) {
        const auto listed = FindNamed(known, module.name);
        // A module with 5 of its 8 checks gives a note, while equal or higher counts give none.
        if (listed != known.end() && module.checks < listed->checks) {
            notes.push_back(module.name + ": " + std::to_string(module.checks) + " of the module's " +
                            std::to_string(listed->checks) + " checks enrolled");
        }
    }
    return notes;
}

std::vector<std::string> OutcomeRows(const ExpectedOutcome& expected, const std::vector<ModuleOutcome>& modules,
                                     const std::vector<FailureOutcome>& failures, std::vector<std::string>& errors)
{
    std::vector<std::string> rows;
    for (const ModuleOutcome& module : modules) {
        // A module A with 3 checks and 12 passed conditions becomes "module", "A", "3", "12"
        // separated by tabs, the four fields ParseExpectations asks for.
        rows.push_back("module\t" + module.name + "\t" + std::to_string(module.checks) + "\t" +
                       std::to_string(module.passed));
    }
    const auto matched = MatchFailures(expected, failures, nullptr);
    for (std::size_t i = 0; i < failures.size(); ++i) {
        const FailureOutcome& failure = failures[i];
        // A tab would add a field and a line break would split the row, so such a failure could
        // not be read back.
        if ((failure.testName + failure.message).find_first_of("\t\r\n") != std::string::npos) {
            errors.push_back(failure.testName + ": its failure holds a tab or a line break and has no row: " +
                             failure.message);
            continue;
        }
        // The last tab is written even without a reason, which keeps the row at four fields, the
        // last one empty.
        rows.push_back("failure\t" + failure.testName + "\t" + failure.message + "\t" +
                       (matched[i] ? matched[i]->reason : std::string()));
    }
    return rows;
}
