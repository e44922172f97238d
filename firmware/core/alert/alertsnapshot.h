// The plant snapshot stored with an alert's activation: temperatures, setpoints and the
// compressor and output states of the four units.
#pragma once

#include "core/alert/alertlog.h"

// Fills everything but the clear time.
void ALERT_TakeSnapshot(AlertExtendedInfo& info);
