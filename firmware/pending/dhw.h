// Scaffolding: the hot-water module's limit check, which the hook calls after a compressor-type
// change; the hot-water module replaces this header and dhw.cpp.
#pragma once

void DHW_LimitSettings();  // replaced by the hot-water module
