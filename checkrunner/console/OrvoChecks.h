// orvo-checks as a function: runs every enrolled check as the check window would, module by
// module, prints each failure, assertion and message line, one summary line per module and the
// closing line, and judges the run against its expected outcome.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Runs orvo-checks with its arguments (without the program's name) against the expectation text
// (the contents of checks/expected-results.tsv). The run, its start-up's power cycle included,
// works on fresh images held in memory and leaves the image folder alone.
// Returns the exit status: 0 only when the run is exactly the expected one and `out` took all of
// it; 2 for a bad argument.
//   (no option)        the run's lines on `out`; every difference from the expectation on `err`,
//                      one line each, naming the module or check
//   --print-expected   the run's lines on `err`, then on `out` only the rows of
//                      expected-results.tsv that describe this run; judged as without it
//   --help             this usage on `out`
int OrvoChecks(const std::vector<std::string>& arguments, const std::string& expectedText, std::FILE* out,
               std::FILE* err);
