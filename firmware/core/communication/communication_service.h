// Service-tool access on the controller's own channels: reads and writes of system variables and
// timers, the clock and the language, the read-out of the variable database from flash, and the
// flags that suspend the bus traffic. Reads answer a remote request with a data frame; writes
// are not answered. Writes from the bus are validated and refused whole when they do not fit.
#pragma once

#include <cstdint>

#include "core/communication/canqueue.h"

// The flash read-out window, counted from the first database record.
extern uint32_t COMMUNICATION_readout_length;
extern uint32_t COMMUNICATION_readout_offset;

// The window over the whole database (module start).
void COMMUNICATION_ResetReadout();
// A remote request for the own node on the service or controller channel.
void COMMUNICATION_ServiceRead(const CanQueueEntry& request);
// A data frame for the own node on the service channel.
void COMMUNICATION_ServiceWrite(const CanQueueEntry& frame);
