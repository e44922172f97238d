// A controller timer's remaining time as the developer and emulator windows show it.
#pragma once

#include <QString>

#include <cstdint>

// "hh:mm:ss" left of the timer's interval; a timer past its interval (its interval was
// shortened while it ran) has none left.
QString RemainingTimeText(uint8_t timer);
