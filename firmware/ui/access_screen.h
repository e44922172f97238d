// The access-code entry that sets the access level.
#pragma once

#include <cstdint>

// The code that returns to the customer level (not on brand 4). The access codes are a feature
// of the device, not a security control: the simulator sets the level directly as well.
extern uint16_t UI_customer_access_code;
constexpr uint16_t UI_CUSTOMER_ACCESS_CODE_DEFAULT = 0;

// The code of a level 1..3 on a date (year 0..99), four decimal digits.
uint16_t UI_AccessCode(uint8_t level, uint8_t year, uint8_t month, uint8_t day);

bool UI_AccessLevelScreen(bool entered);
