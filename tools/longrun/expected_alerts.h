// The alerts a configuration's long run may raise, each with the reason it is expected. The run
// fails on any alert its configuration does not list.
#pragma once

#include <cstdint>

// Why `configuration` raises `alert`; null for an alert it is not expected to raise.
const char* LONGRUN_ExpectedAlertReason(int configuration, uint16_t alert);
