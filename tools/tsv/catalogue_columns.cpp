// The header lines of the shared catalogues.
#include "catalogue_columns.h"

#include <algorithm>

// Holds the column names that catalogue headers are compared with, and finds a column by name.
const std::vector<std::string> TEXT_ID_COLUMNS = {"id", "name"};
const std::vector<std::string> VARIABLE_COLUMNS = {"id",      "name", "type", "decimals", "persistent", "caption_pair",
                                                   "default", "min",  "max",  "setting",  "caption_text"};

size_t VariableColumn(const std::string& name)
{
    // "caption_text" gives 10; an unknown name gives 11, one past the last column.
    return static_cast<size_t>(std::find(VARIABLE_COLUMNS.begin(), VARIABLE_COLUMNS.end(), name) - VARIABLE_COLUMNS.begin());
}
