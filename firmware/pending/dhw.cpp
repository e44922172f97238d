// Scaffolding: does nothing until the hot-water module replaces it.
#include "pending/dhw.h"

void DHW_LimitSettings() {}  // replaced by the hot-water module
