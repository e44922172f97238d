// What a host calls in the firmware, in one place: install its services (hal/hal.h), switch the
// controller on and off through HW_SYSTEM_ON and run one main-loop pass whenever it is idle,
// dispatch the millisecond tick, hand over keys, knob steps and bus frames, and close the EEPROM
// images when it ends. Windows read and write system variables directly and report a change they
// make on a user's behalf through the variable-changed hook.
#pragma once

#include "core/communication/communication.h"  // COMMUNICATION_ReceiveFrame
#include "core/keyboard.h"                      // KEYBOARD_PressKey, _ReleaseKey, _TurnKnob, ...
#include "core/rti.h"                           // RTI_Dispatch, RTI_GetTickPeriod
#include "core/system.h"                        // SYSTEM_MainLoopPass
#include "core/sysvar/exteeprom.h"              // EXTEEPROM_Close
#include "core/sysvar/sysvar.h"                 // variable, ID_*
#include "core/sysvar/variable.h"               // VARIABLE_HandleChange
#include "hal/hal.h"                            // HAL_Install, HAL_SetImageDirectory
