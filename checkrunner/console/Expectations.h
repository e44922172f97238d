// The expected outcome of a full check run (the rows of checks/expected-results.tsv), the
// comparison of a run against it, and the rows that describe a run.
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
    std::string reason;   // why a correct firmware reports it; expected failures only
};

struct ExpectedOutcome {
    std::vector<ModuleOutcome> modules;
    std::vector<FailureOutcome> failures;
};

// A check module the program knows (enrolled or not yet), with the checks it has when complete.
struct KnownModule {
    std::string name;
    int checks = 0;
};

// Parses the tab-separated expectation text; malformed rows, a module listed twice and a failure
// without its reason are returned in `errors`, one line each.
ExpectedOutcome ParseExpectations(const std::string& text, std::vector<std::string>& errors);

// Every way the run differs from the expectation, one line each, starting with the module's or
// the check's name; empty when it matches. `known` are all the check modules; `modules` those
// that ran, with their enrolled checks and passed conditions.
std::vector<std::string> CompareOutcome(const ExpectedOutcome& expected, const std::vector<KnownModule>& known,
                                        const std::vector<ModuleOutcome>& modules,
                                        const std::vector<FailureOutcome>& failures);

// Lines worth a look that do not fail the run: a module that ran with fewer checks than it has
// when complete (a suite built in parts).
std::vector<std::string> IncompleteModules(const std::vector<KnownModule>& known,
                                           const std::vector<ModuleOutcome>& modules);

// The rows of expected-results.tsv that describe this run: a module row for each module that ran,
// in the order given, then a failure row for each failure, in the order they came. A failure that
// the expectation lists keeps its reason; any other gets an empty reason, which ParseExpectations
// refuses until one is written. A failure whose text holds a tab or a line break cannot be a row;
// it is named in `errors` instead.
std::vector<std::string> OutcomeRows(const ExpectedOutcome& expected, const std::vector<ModuleOutcome>& modules,
                                     const std::vector<FailureOutcome>& failures, std::vector<std::string>& errors);
