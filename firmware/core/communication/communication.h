// The controller's end of the board bus: life cycle, the per-pass entry and the reception of
// frames into system variables. Outputs, service access, download and presence have their own
// modules (communication_output.h, communication_service.h, communication_download.h,
// communication_presence.h); they share the state declared here.
#pragma once

#include <cstdint>

#include "core/communication/canqueue.h"

constexpr uint8_t COMMUNICATION_QUEUE_SLOTS = 110;
constexpr uint8_t COMMUNICATION_DATE_BYTES = 7;

extern CanQueueEntry COMMUNICATION_queue_entries[COMMUNICATION_QUEUE_SLOTS];
extern CanQueue COMMUNICATION_receive_queue;
// Seconds a board stays present after its last frame: COMMUNICATION_START_BOARD_TIMEOUT until
// the host rewrites it for its time factor.
constexpr uint16_t COMMUNICATION_START_BOARD_TIMEOUT = 10;
extern uint16_t COMMUNICATION_board_timeout;
extern uint8_t COMMUNICATION_last_configuration;
// Passes left until the next output pass.
extern uint8_t COMMUNICATION_pass_countdown;
// Service flags: no outputs or broadcasts while set; no received values stored while set.
extern uint8_t COMMUNICATION_output_suspended;
extern uint8_t COMMUNICATION_reception_suspended;
// The controller's own node address (0..7) from the straps, read at init.
extern uint8_t COMMUNICATION_own_node;

void COMMUNICATION_Init();
void COMMUNICATION_Exit();
// Once per main-loop pass.
void COMMUNICATION_Run();

// The bus driver's receive routine: only queues the frame, so it may run inside a pass. Bit 31
// of the identifier marks a data frame. A full queue, or a length above 8, drops the frame.
void COMMUNICATION_ReceiveFrame(uint32_t identifier, const uint8_t* data, uint8_t length);
// Serves the queued frames; a service frame or an unknown board ends the pass's reception.
void COMMUNICATION_ProcessReceived();
// Files a board's value into the variable its message table names.
void COMMUNICATION_StoreReceivedValue(const CanQueueEntry& entry);
// Raises the version alerts for a board version stored into `variable_id`.
void COMMUNICATION_CheckVersions(unsigned board_type, unsigned node, int variable_id);
// Asks every board for its inputs once (at power-up).
void COMMUNICATION_RequestInputs();

// A system variable's current value by ID (1, 2 or 4 bytes, zero-extended) and its writing.
uint32_t COMMUNICATION_ReadVariable(int variable_id);
void COMMUNICATION_WriteVariable(int variable_id, uint32_t value);
// A data frame onto the bus.
void COMMUNICATION_Send(uint32_t identifier, uint8_t length, const uint8_t* data);
// The date and time as the boards take them: year, month, day, weekday, hour, minute, second.
void COMMUNICATION_DateBytes(uint8_t* data);
// The controller's version as it announces it: generation, version high and low, revision.
void COMMUNICATION_VersionBytes(uint8_t* data);
