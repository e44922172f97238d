// The small optional board's factory settings, as its reset restores them.
#pragma once

#include <cstdint>

#include "IOB_Registers.h"

// Restores the defaults for the access level in the access-level register: the user's
// settings (room setpoints, programs, holiday) at the user level, the installer's (curve,
// valve, cooling, season, transmitters) at the installer level, both at the factory level.
// `full` clears the run-time registers first (keeping the access level) and restores both.
// The cooling board (type 67) has its own controller gains.
void IOB_LoadDefaults(IOB_RegisterFile& board, bool full, uint16_t boardType);
