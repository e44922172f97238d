// One power-up and power-down of the firmware, then its images written back.
#include "FirmwarePowerCycle.h"

#include "firmware.h"

void FirmwarePowerCycle()
{
    variable.HW_SYSTEM_ON = 1;
    SYSTEM_MainLoopPass();
    variable.HW_SYSTEM_ON = 0;
    SYSTEM_MainLoopPass();
    EXTEEPROM_Close();
}
