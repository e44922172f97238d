// The header lines of the catalogues in firmware/data/ that more than one tool reads: their
// column names, in order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// texts/ids.tsv: the text ID and its TXT_ name.
extern const std::vector<std::string> TEXT_ID_COLUMNS;
// variables.tsv: one system variable a row.
extern const std::vector<std::string> VARIABLE_COLUMNS;

// Where the column named `name` stands in a row of the variable catalogue.
size_t VariableColumn(const std::string& name);
