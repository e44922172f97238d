// The drop-outs of the base boards counted, and the boards that dropped out too often held lost.
#include "core/communication/communication_dropouts.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <optional>

#include "core/alert/alert.h"
#include "core/communication/boardtables.h"
#include "core/communication/communication.h"
#include "core/communication/communication_output.h"

COMMUNICATION_DropOuts COMMUNICATION_board_dropouts[COMMUNICATION_BASE_BOARD_COUNT];

namespace {

// The base boards that start again without announcing it.
const uint8_t* const kStartingUnannounced[] = {&variable.IOBK27_CONNECTED, &variable.KDM5238_CONNECTED};
// A board sends at least this often within its time-out; a start is told from a silence through
// this many of its send periods. Every frame of a board that starts unannounced is judged, and a
// frame that comes late, after two ticks of the presence count, is no start.
constexpr unsigned kSendPeriodsPerTimeout = 10;
constexpr unsigned kSilentPeriodsOfAStart = 2;
constexpr unsigned kSilentPeriodsOfAnUnannouncedStart = 3;
COMMUNICATION_BoardStartHandler board_start_handler = nullptr;

bool Announces(const uint8_t* counter)
{
    return std::find(std::begin(kStartingUnannounced), std::end(kStartingUnannounced), counter)
        == std::end(kStartingUnannounced);
}

// The position of the base board of `counter` in COMMUNICATION_base_board_counters; none for
// another board.
std::optional<int> BaseBoardOf(const uint8_t* counter)
{
    const auto* const counters = std::begin(COMMUNICATION_base_board_counters);
    const auto* const found = std::find(counters, std::end(COMMUNICATION_base_board_counters), counter);
    return found != std::end(COMMUNICATION_base_board_counters) ? std::optional(static_cast<int>(found - counters))
                                                                : std::nullopt;
}

bool Held(const uint8_t* counter)
{
    const COMMUNICATION_DropOuts* dropouts = COMMUNICATION_DropOutsOf(counter);
    return dropouts != nullptr && dropouts->counted.held;
}

// A held board is let go once it has been heard for an hour and, where its silence raises a
// connection alert that stands while it is held, the user has seen the alert.
bool LetGo(const SENSORS_SensorBreaks& counted, std::optional<AlertID> alert)
{
    const bool seen = !alert || (ALERT_IsActive(*alert) && ALERT_IsAcknowledged(*alert));
    return seen && !SENSORS_WithinTheHour(counted.times[0]);
}

void Count(COMMUNICATION_DropOuts& dropouts, const uint8_t* counter)
{
    SENSORS_SensorBreaks& counted = dropouts.counted;
    const bool silent = *counter == 0;
    if (silent && dropouts.last_count == 1 && dropouts.heard && !counted.held) {
        SENSORS_RecordBreak(counted);
    }
    dropouts.last_count = *counter;
    dropouts.heard = dropouts.heard && !silent;
    if (counted.held && silent) {
        counted.times[0] = SENSORS_BreaksClock();
    }
    if (counted.held && LetGo(counted, COMMUNICATION_ConfigurationAlertOf(counter))) {
        counted.held = false;
    }
}

// A drop-out too short for the time-out to see; while held, the board was silent now.
void DroppedOutBriefly(SENSORS_SensorBreaks& counted)
{
    if (counted.held) {
        counted.times[0] = SENSORS_BreaksClock();
    } else {
        SENSORS_RecordBreak(counted);
    }
}

// The base board was heard and is present, and has been silent through `periods` of its send periods.
bool SilentSinceHeard(int board, unsigned periods)
{
    const unsigned silent_through = periods * COMMUNICATION_board_timeout / kSendPeriodsPerTimeout;
    const uint8_t* counter = COMMUNICATION_base_board_counters[board];
    const bool silent_long_enough = *counter != 0 && *counter + silent_through <= COMMUNICATION_board_timeout;
    return COMMUNICATION_board_dropouts[board].heard && silent_long_enough;
}

// The base board started again: the handler hears of it, and where it carries a unit the start is
// one of its drop-outs.
void Started(int board)
{
    COMMUNICATION_DropOuts& dropouts = COMMUNICATION_board_dropouts[board];
    if (board_start_handler != nullptr && board_start_handler(COMMUNICATION_base_board_counters[board])) {
        DroppedOutBriefly(dropouts.counted);
        dropouts.heard = false;  // its time-out running out before it is heard is this drop-out
    }
}

}  // namespace

COMMUNICATION_DropOuts* COMMUNICATION_DropOutsOf(const uint8_t* counter)
{
    const std::optional<int> board = BaseBoardOf(counter);
    return board ? &COMMUNICATION_board_dropouts[*board] : nullptr;
}

void COMMUNICATION_NoteBoardHeard(const uint8_t* counter)
{
    if (COMMUNICATION_DropOuts* dropouts = COMMUNICATION_DropOutsOf(counter)) {
        dropouts->heard = true;
    }
}

void COMMUNICATION_NoteBaseBoardStart()
{
    for (int board = 0; board < COMMUNICATION_BASE_BOARD_COUNT; ++board) {
        if (Announces(COMMUNICATION_base_board_counters[board]) && SilentSinceHeard(board, kSilentPeriodsOfAStart)) {
            Started(board);
        }
    }
}

void COMMUNICATION_NoteUnannouncedStart(const uint8_t* counter)
{
    if (Announces(counter)) {
        return;  // every frame comes here: most are of boards that announce their start
    }
    const std::optional<int> board = BaseBoardOf(counter);
    if (board && SilentSinceHeard(*board, kSilentPeriodsOfAnUnannouncedStart)) {
        COMMUNICATION_ResendOutputs();
        Started(*board);
    }
}

void COMMUNICATION_SetBoardStartHandler(COMMUNICATION_BoardStartHandler handler) { board_start_handler = handler; }

void COMMUNICATION_CountDropOuts()
{
    for (int board = 0; board < COMMUNICATION_BASE_BOARD_COUNT; ++board) {
        Count(COMMUNICATION_board_dropouts[board], COMMUNICATION_base_board_counters[board]);
    }
}

bool COMMUNICATION_BoardServes(const uint8_t* counter) { return *counter != 0 && !Held(counter); }

bool COMMUNICATION_BoardsLoose(uint32_t lists)
{
    for (uint32_t rest = lists; rest != 0; rest &= rest - 1) {
        if (Held(COMMUNICATION_board_lists[std::countr_zero(rest)].presence)) {
            return true;
        }
    }
    return false;
}
