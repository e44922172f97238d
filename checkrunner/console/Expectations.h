// The expected outcome of a full check run and the comparison of a run against it.
#pragma once

#include <string>
#include <vector>

struct ModuleOutcome {
    std::string name;
    int checks = 0;
    int passed = 0;
};

struct FailureOutcome {
    std::string testName;
    std::string message;  // UTF-8
};

struct ExpectedOutcome {
    std::vector<ModuleOutcome> modules;
    std::vector<FailureOutcome> failures;
};

// Parses the tab-separated expectation text; malformed rows are returned in `errors`.
ExpectedOutcome ParseExpectations(const std::string& text, std::vector<std::string>& errors);

// Every way the run differs from the expectation, one line each; empty when it matches.
std::vector<std::string> CompareOutcome(const ExpectedOutcome& expected, const std::vector<ModuleOutcome>& modules,
                                        const std::vector<FailureOutcome>& failures);
