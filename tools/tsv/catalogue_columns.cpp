// The header lines of the shared catalogues.
#include "catalogue_columns.h"

const std::vector<std::string> TEXT_ID_COLUMNS = {"id", "name"};
const std::vector<std::string> VARIABLE_COLUMNS = {"id",      "name", "type", "decimals", "persistent", "caption_pair",
                                                   "default", "min",  "max",  "setting",  "caption_text"};
