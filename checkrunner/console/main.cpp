// orvo-checks: runs every enrolled check as the check window would, module by module, prints
// each failure, assertion and message line and a summary, and exits 0 only when the run is
// exactly the one checks/expected-results.tsv describes (see OrvoChecks.h for the options).
#include <cstdio>
#include <string>
#include <vector>

#include "OrvoChecks.h"
#include "ExpectedResults.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return OrvoChecks(arguments, ExpectedResultsText(), stdout, stderr);
}
