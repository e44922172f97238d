// What the user is told when the controller replaced the settings stored in its EEPROM image
// with factory values: why, and where the old settings were kept.
#pragma once

#include <QString>

#include <string>

#include "hal/hal.h"

struct SettingsReplacement {
    SettingsReplaced why;
    std::string keptCopy;  // the file name of the copy of the old image, "" when none was made
};

QString SettingsReplacementNotice(const SettingsReplacement& replacement);
