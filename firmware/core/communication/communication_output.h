// Output of the boards' values: every changed output value at once, one unchanged output re-sent
// per period in a fixed rotation, and one broadcast position per period to every extra board.
// The periods steer a full rotation towards 15 seconds of the controller clock.
#pragma once

#include <cstdint>

constexpr int MAX_NUMBER_OF_OUTPUT_MESSAGES = 128;

// The state of one self-timed rotation (outputs or broadcasts).
struct CommunicationRotation {
    uint8_t flag;          // the period has elapsed: the next output pass sends one rotation step
    uint8_t period;        // ticks between steps, 1..127
    uint8_t ticks;         // ticks since the flag was last raised
    uint8_t steps;         // steps done in the current rotation
    uint8_t per_rotation;  // steps in a full rotation
    uint8_t last_second;   // DATE_SEC when the last rotation ended
};

// Last value sent per output slot; a slot is the running number of an output message among
// the boards present, list by list, each list from its last message downwards.
extern uint16_t COMMUNICATION_output_cache[MAX_NUMBER_OF_OUTPUT_MESSAGES];
// The lists whose board was present at the last output pass, bit j for list j. When a board comes
// or goes the slots behind it shift, and a shifted slot may hold the very value its new message
// has changed to: the cache is emptied, so that every output goes out again.
extern uint32_t COMMUNICATION_present_lists;
extern CommunicationRotation COMMUNICATION_output_rotation;
extern CommunicationRotation COMMUNICATION_broadcast_rotation;
extern uint8_t COMMUNICATION_list_position;       // list of the next re-send, 0..25
extern int8_t COMMUNICATION_message_position;     // message of that list to re-send next
extern uint8_t COMMUNICATION_broadcast_position;  // extra-board table row, 138..163
extern uint8_t COMMUNICATION_board_started;       // a board announced its start since the last output pass

// Output state at module start: empty cache, periods 15, rotations at their start.
void COMMUNICATION_ResetOutputs();
// Both periods back to 15 (a change of configuration).
void COMMUNICATION_ResetPeriods();
void COMMUNICATION_SendOutputs();
// A board that announces its start has let its relays drop: every output of the boards present
// goes out again at the next output pass, not only when the rotation comes to it. Unconfigured,
// when the controller sends nothing of its own, every board gets the outputs that the stop
// opened, as every board got them at the stop.
void COMMUNICATION_ResendOutputs();
// Every output value of every board's list at once, whether the board counts as present or not:
// the outputs the tasks' exits opened when the plant stops being configured reach the boards,
// though the configuration list's wait for the boards has just counted them absent.
void COMMUNICATION_SendEveryOutput();
void COMMUNICATION_SendBroadcasts();
// Millisecond handler: raises the flags when their periods have elapsed.
void COMMUNICATION_RtiTick();
// After a full rotation: lengthens or shortens the period by the controller seconds it took.
void COMMUNICATION_AdaptPeriod(uint8_t& period, uint8_t& last_second);
uint8_t COMMUNICATION_CountOutputs();
uint8_t COMMUNICATION_CountBroadcasts();
