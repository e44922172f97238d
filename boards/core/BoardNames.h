// What the program calls a board of each type: the board its panel's caption names, with the
// variant its type list shows where one board comes as several types. For what the bus tells the
// user, who knows the boards by their panels rather than by their type codes.
#pragma once

#include <cstdint>
#include <string>

// The name of a board of `boardType`, UTF-8, "IOB2741 Extra shunt" and so on; null for a type
// no board of the program takes.
const char* BoardNameOfType(uint16_t boardType);

// "the IOB2741 Extra shunt board (type 64)", or "a board of type N" for a type without a name.
std::string BoardDescription(uint16_t boardType);
