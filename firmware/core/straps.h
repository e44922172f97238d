// The strap jumpers: the controller's brand and its bus node address.
#pragma once

#include <cstdint>

// The node address the straps give (0..7).
extern uint8_t STRAPS_node_address;

struct StrapSettings {
    uint8_t brand;  // six bits
    uint8_t node;   // three bits
};

// Reads the jumpers: UI_BRAND takes the brand bits and STRAPS_node_address the node bits.
void STRAPS_Read();
// The two active-low ports as read: port 0 carries the brand, port 1 the node.
StrapSettings STRAPS_Decode(const uint8_t ports[2]);
