// The firmware's power cycle before a check run, as the main window's first show makes it.
#include "FirmwareStartUp.h"

#include "firmware.h"

void FirmwareStartUp()
{
    constexpr uint8_t kDefaultBrand = 4;
    variable.UI_BRAND = kDefaultBrand;
    variable.HW_SYSTEM_ON = 1;
    SYSTEM_MainLoopPass();
    variable.HW_SYSTEM_ON = 0;
    SYSTEM_MainLoopPass();
    EXTEEPROM_Close();
}
