// Board presence: every board has a counter of seconds that its frames refill and a one-second
// tick empties. Expected boards (always, by configuration, or recorded in a persistent mask when
// seen) raise a connection alert when their counter runs out; an acknowledged connection alert
// drops the board from its mask until its next frame.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>

#include "core/alert/alert.h"
#include "core/communication/canqueue.h"
#include "core/sysvar/sysvar.h"

struct BoardAlert {
    uint8_t* counter;  // the board's presence counter
    AlertID alert;
    int16_t text;
};

extern const BoardAlert COMMUNICATION_extern_heat_alerts[7];
extern const BoardAlert COMMUNICATION_room_sensor_alerts[8];
extern const BoardAlert COMMUNICATION_addon_alerts[4];
extern const BoardAlert COMMUNICATION_accessory_alerts[6];
// The base boards of the current configuration.
extern BoardAlert COMMUNICATION_base_board_alerts[4];
// The presence counters of every kind of base board, counted down every second whether expected
// or not.
constexpr int COMMUNICATION_BASE_BOARD_COUNT = 17;
extern uint8_t* const COMMUNICATION_base_board_counters[COMMUNICATION_BASE_BOARD_COUNT];
// The connection alert that the silence of the board of `counter` raises in the current
// configuration, where the configuration expects the board always.
std::optional<AlertID> COMMUNICATION_ConfigurationAlertOf(const uint8_t* counter);

// The base-board slots for the current CONFIGURATION (unchanged while not configured).
void COMMUNICATION_FillBaseBoardSlots();
// The connection and version alerts of the module, in their registration order.
void COMMUNICATION_RegisterAlerts();
void COMMUNICATION_UnregisterConnectionAlerts();
void COMMUNICATION_UnregisterVersionAlerts();
// Refreshes the sender's counter (and its mask bit) for a served board frame.
void COMMUNICATION_UpdatePresence(const CanQueueEntry& entry);
// One-second tick: counts down, raises and clears the connection alerts.
void COMMUNICATION_BoardTimeoutTick();
// Presets the counters of the expected boards.
void COMMUNICATION_SetBoardTimeouts(uint8_t seconds);

// The board lists whose board has sent a frame since the power-up, bit j for list j (a board heard
// once stays known through a change of configuration), and the seconds the presence tick has
// counted since the power-up, up to the board time-out.
extern uint32_t COMMUNICATION_heard_lists;
// The board inputs a frame has brought since the power-up, by variable.
extern std::bitset<SYSVAR_SIZE> COMMUNICATION_received_inputs;
extern uint16_t COMMUNICATION_seconds_since_power_up;
// The lists whose messages carry `variable`, in or out.
uint32_t COMMUNICATION_ListsCarrying(int16_t variable);
// None of `lists` is present now, and its board was heard before it fell silent or, other boards
// heard since the power-up and the board time-out run, has not answered since the power-up: what
// the lists carry is not what the board reads now, and what they drive is out of reach. With no
// board ever heard (none on the bus, as in a check run) nothing is lost.
bool COMMUNICATION_BoardsLost(uint32_t lists);
// No frame has brought the input `variable` since the power-up, while boards have answered (with
// none on the bus, as in a check run, every input is the caller's): it still holds its table
// default, which is no reading.
bool COMMUNICATION_InputNeverReceived(int16_t variable);
