// The drop-outs of the base boards counted, and the boards that dropped out too often held lost.
#include "core/communication/communication_dropouts.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <optional>

#include "core/alert/alert.h"
#include "core/communication/boardtables.h"

COMMUNICATION_DropOuts COMMUNICATION_board_dropouts[COMMUNICATION_BASE_BOARD_COUNT];

namespace {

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

}  // namespace

COMMUNICATION_DropOuts* COMMUNICATION_DropOutsOf(const uint8_t* counter)
{
    const auto* const counters = std::begin(COMMUNICATION_base_board_counters);
    const auto* const found = std::find(counters, std::end(COMMUNICATION_base_board_counters), counter);
    return found != std::end(COMMUNICATION_base_board_counters) ? &COMMUNICATION_board_dropouts[found - counters]
                                                                : nullptr;
}

void COMMUNICATION_NoteBoardHeard(const uint8_t* counter)
{
    if (COMMUNICATION_DropOuts* dropouts = COMMUNICATION_DropOutsOf(counter)) {
        dropouts->heard = true;
    }
}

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
