// Frames from the controller onto the bus. The host's transmit service delivers them to the
// other nodes and lights the front panel's send indicator.
#pragma once

#include <cstdint>

using CanReceiveHandler = void (*)(uint32_t identifier, const uint8_t* data, uint8_t length);

constexpr uint32_t CAN_IDENTIFIER_MASK = 0x1FFFFFFF;

// Sends one frame; the identifier is cut to its 29 bits.
void CAN_Send(uint32_t identifier, bool remote, uint8_t length, const uint8_t* data);
// Kept for the firmware's start-up; received frames reach the communication module directly.
void CAN_SetReceiveHandler(CanReceiveHandler handler);
extern CanReceiveHandler CAN_receive_handler;
// The bit rate is the bus's business in the simulator.
void CAN_SetBitRate(uint16_t kbit_per_second);
