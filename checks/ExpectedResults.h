// The expected outcome of a full check run (checks/expected-results.tsv), as text.
#pragma once

const char* ExpectedResultsText();
