// The firmware's power cycle before a check run, as the main window's first show makes it.
#include "FirmwareStartUp.h"

#include "FirmwarePowerCycle.h"
#include "firmware.h"

void FirmwareStartUp()
{
    constexpr uint8_t kDefaultBrand = 4;
    variable.UI_BRAND = kDefaultBrand;
    FirmwarePowerCycle();
}
