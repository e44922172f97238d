// The small optional board's status: the values it pushes to the controller, in their fixed
// order per board type and address, each sent when it changes or when its turn is due.
#pragma once

#include <array>
#include <cstdint>

#include "IOB_Regulator.h"

constexpr uint16_t IOB2741_VERSION = 408;
// The board type of the variant that pushes its raw inputs ("Unknown Card").
constexpr uint16_t IOB2741_RAW_INPUTS_TYPE = 71;

struct IOB_StatusItem {
    uint16_t registerNumber;
    uint8_t width;     // 1: the low byte; 2: two bytes, big-endian
    uint8_t kind;
    bool repeatOnly;   // sent only when its turn is due, never for a change
    int16_t compared;  // what a change is judged on
    uint16_t sent;
};

// The items of one pass: 31 for the extra heating circuit at address 1, the most.
struct IOB_StatusPass {
    static constexpr int MAX_ITEMS = 31;
    std::array<IOB_StatusItem, MAX_ITEMS> items{};
    uint8_t count = 0;
};

// The status items of a board of `boardType` at `address` as its registers stand; item 0 is
// the version.
IOB_StatusPass IOB_StatusItems(const IOB_Regulator& regulator, uint16_t boardType, uint8_t address);
