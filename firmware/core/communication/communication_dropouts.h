// Base boards on a loose connection. A base board (one of those the units and the heating system
// sit on) whose time-out runs out for the third time within an hour, its drop-outs counted as a
// loose sensor's breaks are, counts as lost for the units from then on, whatever it sends: the
// units it carries, or whose water it measures, stay stopped instead of starting again each time it
// is heard, and additional heat takes over for them. The controller goes on sending to it and
// taking its readings: what it drives stays in reach, and a heater works on the readings while the
// board is heard. A board the configuration always expects keeps its connection alert raised
// meanwhile. It counts as lost until it has been heard without a break for an hour and the user
// has acknowledged that alert where it stands; a power-up forgets its drop-outs. A board that starts
// again after a silence shorter than its time-out lost its power too: the units on it stopped with
// it, and where it carries a unit its start counts as a drop-out.
#pragma once

#include <cstdint>

#include "control/sensors_breaks.h"
#include "core/communication/communication_presence.h"

// A base board's drop-outs within the hour and its hold (while held, the newest is the last second
// it was silent), its presence counter at the last look, and whether a frame of it came since it
// was last silent or since its start was counted: a drop-out is the time-out of a board heard that
// ran out, not a counter set to 0 while boards are searched for, nor the counter of a board not
// there, preset at a start or a configuration, running out.
struct COMMUNICATION_DropOuts {
    SENSORS_SensorBreaks counted;
    uint8_t last_count;
    bool heard;
};
// In the order of COMMUNICATION_base_board_counters.
extern COMMUNICATION_DropOuts COMMUNICATION_board_dropouts[COMMUNICATION_BASE_BOARD_COUNT];

// The drop-outs of the base board of `counter`; none for another board.
COMMUNICATION_DropOuts* COMMUNICATION_DropOutsOf(const uint8_t* counter);
// A frame of the board of `counter` came (nothing for another board).
void COMMUNICATION_NoteBoardHeard(const uint8_t* counter);
// The units' part in a base board's start: the board of `counter` started again after a silence
// shorter than its time-out, what it drove stopped with it. True when it carries a unit.
using COMMUNICATION_BoardStartHandler = bool (*)(const uint8_t* counter);
// The handler of the units' task while it runs (nullptr: none).
void COMMUNICATION_SetBoardStartHandler(COMMUNICATION_BoardStartHandler handler);
// A base board announced its start while the connection alerts are watched. Every base board
// announces itself as the first liquid/water one, so the board that started is told by its
// silence: a board heard and present that has been silent through two of its send periods at
// least (a board sends every tenth of its time-out; a board's pause is shorter, a board whose
// time-out ran out already dropped out). Where two are silent so, either may have started, and the
// other has lost its power too: each counts. A start after a shorter blip is not told. The
// handler hears of each at once, before an output pass sends the board its outputs again; where
// the board carries a unit, the start counts as one of its drop-outs, its time-out running out
// before it is heard again as the same one.
void COMMUNICATION_NoteBaseBoardStart();
// A frame of the board of `counter` came while the connection alerts are watched, before its
// counter is refreshed. The base boards that start again without announcing it (the inverter
// board, the modulated plant's heater board) are told by the first frame after a silence through
// three of their send periods (a frame a tick late is no start): every output goes again, and the
// handler hears of the start as of an announced one.
void COMMUNICATION_NoteUnannouncedStart(const uint8_t* counter);
// Each second of the presence tick while the connection alerts are watched, after the counters
// were counted down and before the alerts are shown.
void COMMUNICATION_CountDropOuts();
// The board of `counter` is heard and not held as on a loose connection: the units may rely on it.
bool COMMUNICATION_BoardServes(const uint8_t* counter);
// The board of one of `lists` is held as on a loose connection.
bool COMMUNICATION_BoardsLoose(uint32_t lists);
