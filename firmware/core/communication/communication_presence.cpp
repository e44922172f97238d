// Board presence counters, expected-board masks, the connection alerts and the boards heard.
#include "core/communication/communication_presence.h"

#include <algorithm>
#include <bit>
#include <span>

#include "core/alert/alert.h"
#include "core/communication/boardtables.h"
#include "core/communication/canid.h"
#include "core/communication/communication.h"
#include "core/communication/communication_dropouts.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "gen/text_ids.h"

// Keeps track of which boards are there and which should be. Each frame is resolved to a presence
// counter, which it refreshes, and for boards the user may add or remove to a bit in a persistent
// mask of expected boards. The tick counts the counters down and raises a connection alert for an
// expected board whose counter has reached 0; acknowledging the alert of a board expected by a
// mask takes it out of that mask. The base board slots depend on the configuration and must be
// filled before alerts are registered or time-outs preset. The queries at the end tell lost boards
// from boards that have not answered yet.
uint32_t COMMUNICATION_heard_lists = 0;
// A set bit tells COMMUNICATION_InputNeverReceived that a value of that variable has come in.
std::bitset<SYSVAR_SIZE> COMMUNICATION_received_inputs;
// Stops at COMMUNICATION_board_timeout, so it cannot wrap; it only has to tell whether the boards
// have had their time to answer.
uint16_t COMMUNICATION_seconds_since_power_up = 0;

// The index is the board's node less one and also its bit in IOB2741_CONNECTED_BITMASK: node 1 is
// slot 0 and heats circuit 2.
const BoardAlert COMMUNICATION_extern_heat_alerts[7] = {
    {&variable.IOB2741_1_EXTERN_HEAT_CONNECTED, aID_CONNECTION_ZD1_CIRCUIT_2, TXT_ALERT_CONNECTION_ZD1_CIRCUIT_2},
    {&variable.IOB2741_2_EXTERN_HEAT_CONNECTED, aID_CONNECTION_ZD2_CIRCUIT_3, TXT_ALERT_CONNECTION_ZD2_CIRCUIT_3},
    {&variable.IOB2741_3_EXTERN_HEAT_CONNECTED, aID_CONNECTION_ZD2_CIRCUIT_4, TXT_ALERT_CONNECTION_ZD2_CIRCUIT_4},
    {&variable.IOB2741_4_EXTERN_HEAT_CONNECTED, aID_CONNECTION_ZD2_CIRCUIT_5, TXT_ALERT_CONNECTION_ZD2_CIRCUIT_5},
    {&variable.IOB2741_5_EXTERN_HEAT_CONNECTED, aID_CONNECTION_ZD2_CIRCUIT_6, TXT_ALERT_CONNECTION_ZD2_CIRCUIT_6},
    {&variable.IOB2741_6_EXTERN_HEAT_CONNECTED, aID_CONNECTION_ZD2_CIRCUIT_7, TXT_ALERT_CONNECTION_ZD2_CIRCUIT_7},
    {&variable.IOB2741_7_EXTERN_HEAT_CONNECTED, aID_CONNECTION_ZD2_CIRCUIT_8, TXT_ALERT_CONNECTION_ZD2_CIRCUIT_8},
};

// Slot 0 is the one registered, refreshed and ticked below; frames of other room sensor nodes
// resolve to no counter.
const BoardAlert COMMUNICATION_room_sensor_alerts[8] = {
    {&variable.SLN317C_1_CONNECTED, aID_CONNECTION_ROOM_SENSOR, TXT_ALERT_CONNECTION_ROOM_SENSOR},
    {&variable.SLN317C_2_CONNECTED, aID_CONNECTION_ROOM_SENSOR_2, TXT_ALERT_CONNECTION_ROOM_SENSOR_2},
    {&variable.SLN317C_3_CONNECTED, aID_CONNECTION_ROOM_SENSOR_3, TXT_ALERT_CONNECTION_ROOM_SENSOR_3},
    {&variable.SLN317C_4_CONNECTED, aID_CONNECTION_ROOM_SENSOR_4, TXT_ALERT_CONNECTION_ROOM_SENSOR_4},
    {&variable.SLN317C_5_CONNECTED, aID_CONNECTION_ROOM_SENSOR_5, TXT_ALERT_CONNECTION_ROOM_SENSOR_5},
    {&variable.SLN317C_6_CONNECTED, aID_CONNECTION_ROOM_SENSOR_6, TXT_ALERT_CONNECTION_ROOM_SENSOR_6},
    {&variable.SLN317C_7_CONNECTED, aID_CONNECTION_ROOM_SENSOR_7, TXT_ALERT_CONNECTION_ROOM_SENSOR_7},
    {&variable.SLN317C_8_CONNECTED, aID_CONNECTION_ROOM_SENSOR_8, TXT_ALERT_CONNECTION_ROOM_SENSOR_8},
};

// The index is both the node and the bit in KDM4471_CONNECTED_BITMASK. Some configurations expect
// slot 0 without asking the mask.
const BoardAlert COMMUNICATION_addon_alerts[4] = {
    {&variable.KDM4471_1_CONNECTED, aID_CONNECTION_KDM_1, TXT_ALERT_CONNECTION_KDM_1},
    {&variable.KDM4471_2_CONNECTED, aID_CONNECTION_KDM_2, TXT_ALERT_CONNECTION_KDM_2},
    {&variable.KDM4471_3_CONNECTED, aID_CONNECTION_KDM_3, TXT_ALERT_CONNECTION_KDM_3},
    {&variable.KDM4471_4_CONNECTED, aID_CONNECTION_KDM_4, TXT_ALERT_CONNECTION_KDM_4},
};

// The order is that of the bits in the saved ACCESSORIES_CONNECTED_BITMASK, and
// COMMUNICATION_CountBroadcasts relies on the cooling boards being bits 3 and 4. Moving a row
// would give saved bits another meaning.
const BoardAlert COMMUNICATION_accessory_alerts[6] = {
    {&variable.IOB2741_1_WOOD_HEATING_CONNECTED, aID_CONNECTION_ZD2_EXTERNAL_HEAT_1,
        TXT_ALERT_CONNECTION_ZD2_EXTERNAL_HEAT_1},
    {&variable.IOB2741_2_WOOD_HEATING_CONNECTED, aID_CONNECTION_ZD2_EXTERNAL_HEAT_2,
        TXT_ALERT_CONNECTION_ZD2_EXTERNAL_HEAT_2},
    {&variable.IOB2741_POOL_CONNECTED, aID_CONNECTION_ZD2_POOL, TXT_ALERT_CONNECTION_ZD2_POOL},
    {&variable.IOB2741_MAIN_COOLING_CONNECTED, aID_CONNECTION_ZD2_PRIMARY_COOLING,
        TXT_ALERT_CONNECTION_ZD2_PRIMARY_COOLING},
    {&variable.IOB2741_SUB_COOLING_CONNECTED, aID_CONNECTION_ZD2_SECONDARY_COOLING,
        TXT_ALERT_CONNECTION_ZD2_SECONDARY_COOLING},
    {&variable.FWR_CONNECTED, aID_CONNECTION_POWER_GUARD, TXT_ALERT_CONNECTION_POWER_GUARD},
};

namespace {

// The alerts are the same as in the other base board tables; what differs is the counter that each
// configuration watches for a unit.
const BoardAlert REAL_ESTATE_LW_SLOTS[4] = {
    {&variable.IOB37702_1_LW_RE_CONNECTED, aID_CONNECTION_VYR, TXT_ALERT_CONNECTION_VYR},
    {&variable.IOB37702_2_LW_RE_CONNECTED, aID_CONNECTION_VYR_2, TXT_ALERT_CONNECTION_VYR_2},
    {&variable.IOB37702_3_LW_RE_CONNECTED, aID_CONNECTION_VYR_3, TXT_ALERT_CONNECTION_VYR_3},
    {&variable.IOB37702_4_LW_RE_CONNECTED, aID_CONNECTION_VYR_4, TXT_ALERT_CONNECTION_VYR_4},
};
// The air/water real-estate configurations run on their compressor boards, so those are the
// base boards that count as present and carry the connection alerts.
const BoardAlert REAL_ESTATE_AW_SLOTS[4] = {
    {&variable.IOB37702_1_AW_RE_COMP_CONNECTED, aID_CONNECTION_VYR, TXT_ALERT_CONNECTION_VYR},
    {&variable.IOB37702_2_AW_RE_COMP_CONNECTED, aID_CONNECTION_VYR_2, TXT_ALERT_CONNECTION_VYR_2},
    {&variable.IOB37702_3_AW_RE_COMP_CONNECTED, aID_CONNECTION_VYR_3, TXT_ALERT_CONNECTION_VYR_3},
    {&variable.IOB37702_4_AW_RE_COMP_CONNECTED, aID_CONNECTION_VYR_4, TXT_ALERT_CONNECTION_VYR_4},
};
const BoardAlert LW_SLOTS[2] = {
    {&variable.IOB37702_1_LW_CONNECTED, aID_CONNECTION_VYR, TXT_ALERT_CONNECTION_VYR},
    {&variable.IOB37702_2_LW_CONNECTED, aID_CONNECTION_VYR_2, TXT_ALERT_CONNECTION_VYR_2},
};
const BoardAlert AW_SLOTS[2] = {
    {&variable.IOB37702_1_AW_COMP_CONNECTED, aID_CONNECTION_VYR, TXT_ALERT_CONNECTION_OUTDOOR_VYR},
    {&variable.IOB37702_2_AW_COMP_CONNECTED, aID_CONNECTION_VYR_2, TXT_ALERT_CONNECTION_OUTDOOR_VYR},
};

// An alert that belongs to no slot table and is registered whatever the configuration.
struct FixedAlert {
    AlertID alert;
    int16_t text;
    uint8_t category;
};

constexpr FixedAlert LEADING_ALERTS[] = {{aID_CONNECTION_INVERTER, TXT_ALERT_CONNECTION_INVERTER, ALERT_CATEGORY_M},
    {aID_CONNECTION_KDM, TXT_ALERT_CONNECTION_KDM, ALERT_CATEGORY_M},
    {aID_CONNECTION_INDOOR_VYR, TXT_ALERT_CONNECTION_INDOOR_VYR, ALERT_CATEGORY_M},
    {aID_UNKNOWN_BOARD, TXT_ALERT_UNKNOWN_BOARD, ALERT_CATEGORY_M}};
// Kept apart from the leading alerts because they are unregistered by a method of their own.
constexpr FixedAlert VERSION_ALERTS[] = {{aID_VERSION_ZD, TXT_ALERT_VERSION_ZD, ALERT_CATEGORY_Z},
    {aID_VERSION_VYR, TXT_ALERT_VERSION_VYR, ALERT_CATEGORY_Z},
    {aID_VERSION_KDM, TXT_ALERT_VERSION_KDM, ALERT_CATEGORY_Z}};

}  // namespace

// The tick counts each of these down, configured or not. A masked group over the same counters
// must therefore not count down as well, or its boards would lose two seconds each tick. The
// position in this table is also the board's index in COMMUNICATION_board_dropouts.
uint8_t* const COMMUNICATION_base_board_counters[COMMUNICATION_BASE_BOARD_COUNT] = {
    &variable.IOBK27_CONNECTED,
    &variable.KDM5238_CONNECTED,
    &variable.IOB37702_1_LW_CONNECTED,
    &variable.IOB37702_2_LW_CONNECTED,
    &variable.IOB37702_1_LW_RE_CONNECTED,
    &variable.IOB37702_2_LW_RE_CONNECTED,
    &variable.IOB37702_3_LW_RE_CONNECTED,
    &variable.IOB37702_4_LW_RE_CONNECTED,
    &variable.IOB37702_1_AW_HEAT_CONNECTED,
    &variable.IOB37702_1_AW_COMP_CONNECTED,
    &variable.IOB37702_2_AW_COMP_CONNECTED,
    &variable.IOB37702_1_AW_RE_HEAT_CONNECTED,
    &variable.IOB37702_2_AW_RE_HEAT_CONNECTED,
    &variable.IOB37702_1_AW_RE_COMP_CONNECTED,
    &variable.IOB37702_2_AW_RE_COMP_CONNECTED,
    &variable.IOB37702_3_AW_RE_COMP_CONNECTED,
    &variable.IOB37702_4_AW_RE_COMP_CONNECTED,
};

namespace {

// The boards every configuration expects, with the alert each one's silence raises.
struct ConfigurationAlert {
    // One bit for each configuration: (1u << 1) | (1u << 2) covers configurations 1 and 2.
    ConfigurationSet configurations;
    AlertID alert;
    uint8_t* counter;
};

// An alert may stand in several rows, but in no more than one for any single configuration. The
// tick sets or clears the alert of each row that applies, so a second row would overwrite the
// first one's result.
const ConfigurationAlert CONFIGURATION_ALERTS[] = {
    {1u << 0, aID_CONNECTION_INVERTER, &variable.IOBK27_CONNECTED},
    {1u << 0, aID_CONNECTION_KDM, &variable.KDM5238_CONNECTED},
    {(1u << 1) | (1u << 2), aID_CONNECTION_VYR, &variable.IOB37702_1_LW_CONNECTED},
    {(1u << 4) | (1u << 5), aID_CONNECTION_INDOOR_VYR, &variable.IOB37702_1_AW_HEAT_CONNECTED},
    {(1u << 4) | (1u << 5), aID_CONNECTION_VYR, &variable.IOB37702_1_AW_COMP_CONNECTED},
    {(1u << 7) | (1u << 8), aID_CONNECTION_VYR, &variable.IOB37702_1_LW_RE_CONNECTED},
    {(1u << 9) | (1u << 10), aID_CONNECTION_INDOOR_VYR, &variable.IOB37702_1_AW_RE_HEAT_CONNECTED},
    {(1u << 9) | (1u << 10), aID_CONNECTION_VYR, &variable.IOB37702_1_AW_RE_COMP_CONNECTED},
};

// A group of boards expected by a persistent mask.
struct MaskedGroup {
    // Bit n expects the board in slots[n]. The mask must lie in the SYSVAR_base block, as it is
    // saved by its offset there.
    uint8_t* mask;
    const BoardAlert* slots;
    // First and last slot watched, both included.
    int first;
    int last;
    bool counts_down;             // base-board counters are counted down already
    bool clears_when_unexpected;  // an alert of a board that is not expected is cleared
    // The alert waits for SENSORS_E11_T5_ACKNOWLEDGED, and is not cleared in the tick that takes
    // the sensor out of the mask.
    bool room_sensor;
};

// The real-estate configurations have a base board for each of their four units.
int BaseBoardSlotCount() { return CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE) ? 4 : 2; }

void RegisterSlots(const BoardAlert* slots, int count)
{
    for (int i = 0; i < count; ++i) {
        ALERT_Register(slots[i].alert, slots[i].text, ALERT_CATEGORY_M, nullptr);
    }
}

void UnregisterSlots(const BoardAlert* slots, int count)
{
    for (int i = 0; i < count; ++i) {
        ALERT_Unregister(slots[i].alert);
    }
}

// A counter that stands higher is kept: with a time-out of 30, a counter at 12 goes to 30 and one
// preset to 60 stays at 60.
void Raise(uint8_t* counter)
{
    *counter = static_cast<uint8_t>(std::max<unsigned>(*counter, COMMUNICATION_board_timeout));
}

// Stops at 0; an unsigned counter going below it would turn to 255 and make a silent board look
// present.
void CountDown(uint8_t* counter)
{
    if (*counter > 0) {
        --*counter;
    }
}

void ShowAlert(AlertID alert, bool raised)
{
    if (raised) {
        ALERT_Set(alert);
    } else {
        ALERT_Clear(alert);
    }
}

// What a frame from one board refreshes: its counter and, for expected boards, a mask bit.
struct PresenceTarget {
    // Stays nullptr for a board that is not tracked; its frame is then ignored.
    uint8_t* counter = nullptr;
    bool assign = false;  // set to the timeout rather than raised to it
    // Stays nullptr where no mask decides whether the board is expected.
    uint8_t* mask = nullptr;
    // The number of the bit, not its value.
    uint8_t bit = 0;
};

// Once configured, the node picks the slot, whose counter and mask bit are refreshed. Before that,
// type and node pick the board's own counter and no mask is given, so that the boards found are
// told apart by type without being noted as expected.
PresenceTarget BaseBoardTarget(unsigned type, unsigned node)
{
    PresenceTarget target;
    if (CONFIGURATION_IsConfigured()) {
        // Only the configuration's own slots: a board beyond them is not one of its base boards.
        if (static_cast<int>(node) >= BaseBoardSlotCount()) {
            return target;
        }
        target.counter = COMMUNICATION_base_board_alerts[node].counter;
        target.mask = &variable.IOB37702_CONNECTED_BITMASK;
        target.bit = static_cast<uint8_t>(node);
        return target;
    }
    // The first two rows have two boards each and nullptr behind them; ResolvePresence lets no
    // node above 1 through for those types.
    static uint8_t* const OWN_COUNTERS[4][4] = {
        {&variable.IOB37702_1_LW_CONNECTED, &variable.IOB37702_2_LW_CONNECTED},
        {&variable.IOB37702_1_AW_COMP_CONNECTED, &variable.IOB37702_2_AW_COMP_CONNECTED},
        {&variable.IOB37702_1_LW_RE_CONNECTED, &variable.IOB37702_2_LW_RE_CONNECTED,
            &variable.IOB37702_3_LW_RE_CONNECTED, &variable.IOB37702_4_LW_RE_CONNECTED},
        {&variable.IOB37702_1_AW_RE_COMP_CONNECTED, &variable.IOB37702_2_AW_RE_COMP_CONNECTED,
            &variable.IOB37702_3_AW_RE_COMP_CONNECTED, &variable.IOB37702_4_AW_RE_COMP_CONNECTED},
    };
    // The last row takes what is left, BOARD_IOB37702_AW_RE_COMP, because the caller passes no
    // other type than these four.
    const unsigned row = type == BOARD_IOB37702_LW ? 0
        : type == BOARD_IOB37702_AW_COMP           ? 1
        : type == BOARD_IOB37702_LW_RE             ? 2
                                                   : 3;
    target.counter = OWN_COUNTERS[row][node];
    return target;
}

// The slot serves as table index and as mask bit, so both must keep the same order.
PresenceTarget SlotTarget(const BoardAlert* slots, int slot, uint8_t* mask)
{
    PresenceTarget target;
    target.counter = slots[slot].counter;
    target.mask = mask;
    target.bit = static_cast<uint8_t>(slot);
    return target;
}

// Turns a frame's board type and node into what it refreshes. The node is checked in each case
// before it indexes a table, and an unknown type or a node out of range leaves the counter
// nullptr.
PresenceTarget ResolvePresence(unsigned type, unsigned node)
{
    PresenceTarget target;
    switch (type) {
    case BOARD_KDM5238:
        target.counter = &variable.KDM5238_CONNECTED;
        // Assigned rather than raised: a longer time preset by COMMUNICATION_SetBoardTimeouts ends
        // with the first frame.
        target.assign = true;
        break;
    case BOARD_IOBK27:
        target.counter = &variable.IOBK27_CONNECTED;
        target.assign = true;
        break;
    case BOARD_SLN317C:
        if (node == 0) {
            target = SlotTarget(COMMUNICATION_room_sensor_alerts, 0, &variable.SLN317C_CONNECTED_BITMASK);
        }
        break;
    case BOARD_KDM4471:
        if (node <= 3) {
            target = SlotTarget(COMMUNICATION_addon_alerts, node, &variable.KDM4471_CONNECTED_BITMASK);
        }
        break;
    case BOARD_IOB37702_LW:
    case BOARD_IOB37702_AW_COMP:
        if (node <= 1) {
            target = BaseBoardTarget(type, node);
        }
        break;
    case BOARD_IOB37702_LW_RE:
    case BOARD_IOB37702_AW_RE_COMP:
        if (node <= 3) {
            target = BaseBoardTarget(type, node);
        }
        break;
    case BOARD_IOB37702_AW_HEAT:
        if (node == 0) {
            // No mask: whether this board is expected depends on the configuration, through
            // CONFIGURATION_ALERTS.
            target.counter = &variable.IOB37702_1_AW_HEAT_CONNECTED;
        }
        break;
    case BOARD_IOB37702_AW_RE_HEAT:
        if (node <= 1) {
            target.counter
                = node == 0 ? &variable.IOB37702_1_AW_RE_HEAT_CONNECTED : &variable.IOB37702_2_AW_RE_HEAT_CONNECTED;
        }
        break;
    case BOARD_IOB2741_EXTERN_HEAT:
        // Nodes 1 to 7 become slots 0 to 6; node 0 has no slot.
        if (node >= 1 && node <= 7) {
            target = SlotTarget(COMMUNICATION_extern_heat_alerts, node - 1, &variable.IOB2741_CONNECTED_BITMASK);
        }
        break;
    case BOARD_IOB2741_WOOD_HEATING:
        if (node <= 1) {
            target = SlotTarget(COMMUNICATION_accessory_alerts, node, &variable.ACCESSORIES_CONNECTED_BITMASK);
        }
        break;
    case BOARD_IOB2741_POOL:
        if (node == 0) {
            target = SlotTarget(COMMUNICATION_accessory_alerts, 2, &variable.ACCESSORIES_CONNECTED_BITMASK);
        }
        break;
    case BOARD_IOB2741_COOLING:
        if (node <= 1) {
            // Cooling nodes 0 and 1 are accessory slots 3 and 4, behind the two wood heating
            // boards and the pool.
            target = SlotTarget(COMMUNICATION_accessory_alerts, node + 3, &variable.ACCESSORIES_CONNECTED_BITMASK);
        }
        break;
    case BOARD_FWR5238:
        if (node == 0) {
            target = SlotTarget(COMMUNICATION_accessory_alerts, 5, &variable.ACCESSORIES_CONNECTED_BITMASK);
        }
        break;
    default:
        break;
    }
    return target;
}

void MarkHeard(const uint8_t* counter)
{
    // Does not stop at the first match, as more than one list may name the same counter. The bits
    // stay set when the board falls silent, which lets COMMUNICATION_BoardsLost recognise a board
    // that was there before.
    for (int j = 0; j < COMMUNICATION_BOARD_LIST_COUNT; ++j) {
        if (COMMUNICATION_board_lists[j].presence == counter) {
            COMMUNICATION_heard_lists |= uint32_t{1} << j;
        }
    }
}

// The connection alerts, and the drop-outs of the base boards, are watched while the controller
// is on and configured.
bool ConnectionAlertsWatched() { return variable.HW_SYSTEM_ON && CONFIGURATION_IsConfigured(); }

// The heater boards are not among these types, so an announcement under their type would be
// handled as an ordinary frame.
bool IsBaseBoard(unsigned type)
{
    return type == BOARD_IOB37702_LW || type == BOARD_IOB37702_AW_COMP || type == BOARD_IOB37702_LW_RE
        || type == BOARD_IOB37702_AW_RE_COMP;
}

// Step of the tick for one mask-expected group; true when the mask changed.
bool TickMaskedGroup(const MaskedGroup& group)
{
    bool changed = false;
    for (int slot = group.first; slot <= group.last; ++slot) {
        const BoardAlert& board = group.slots[slot];
        const uint8_t bit = static_cast<uint8_t>(1u << slot);
        // A board that is not expected is neither counted down nor alerted.
        if (!(*group.mask & bit)) {
            if (group.clears_when_unexpected) {
                ALERT_Clear(board.alert);
            }
            continue;
        }
        // Looked at before it is counted down: a counter at 1 goes to 0 in this tick with the
        // alert still cleared, and the next tick raises it. Base board counters were lowered
        // earlier in the tick, so their alert comes in the tick that reaches 0.
        if (*board.counter != 0) {
            if (group.counts_down) {
                CountDown(board.counter);
            }
            ALERT_Clear(board.alert);
            continue;
        }
        if (!group.room_sensor || variable.SENSORS_E11_T5_ACKNOWLEDGED) {
            ALERT_Set(board.alert);
        }
        // By acknowledging, the user accepts that the board is gone, and it is no longer expected.
        // If it is heard again, COMMUNICATION_UpdatePresence sets the bit anew.
        if (ALERT_IsAcknowledged(board.alert)) {
            *group.mask = static_cast<uint8_t>(*group.mask & ~bit);
            changed = true;
            // The room sensor's alert stays until the next tick, which finds the bit gone and
            // clears it through clears_when_unexpected.
            if (!group.room_sensor) {
                ALERT_Clear(board.alert);
            }
        }
    }
    return changed;
}

}  // namespace

// Filled from the start, so the counter pointers are valid even before a configuration chooses its
// slots.
BoardAlert COMMUNICATION_base_board_alerts[4]
    = {REAL_ESTATE_LW_SLOTS[0], REAL_ESTATE_LW_SLOTS[1], REAL_ESTATE_LW_SLOTS[2], REAL_ESTATE_LW_SLOTS[3]};

// Real estate is asked first, since its air/water configurations would otherwise get the two-slot
// table. If no set matches, the slots stay as they were.
void COMMUNICATION_FillBaseBoardSlots()
{
    const BoardAlert* slots = nullptr;
    if (CONFIGURATION_IsIn(CONFIGURATIONS_REAL_ESTATE)) {
        slots = CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER) ? REAL_ESTATE_AW_SLOTS : REAL_ESTATE_LW_SLOTS;
    } else if (CONFIGURATION_IsIn(CONFIGURATIONS_LIQUID_WATER)) {
        slots = LW_SLOTS;
    } else if (CONFIGURATION_IsIn(CONFIGURATIONS_AIR_WATER)) {
        slots = AW_SLOTS;
    }
    if (slots) {
        // A configuration with two units replaces the first two slots only; BaseBoardSlotCount
        // keeps the others out of use.
        std::copy(slots, slots + BaseBoardSlotCount(), COMMUNICATION_base_board_alerts);
    }
}

void COMMUNICATION_RegisterAlerts()
{
    for (const FixedAlert& a : LEADING_ALERTS) {
        ALERT_Register(a.alert, a.text, a.category, nullptr);
    }
    RegisterSlots(COMMUNICATION_extern_heat_alerts, 7);
    RegisterSlots(COMMUNICATION_room_sensor_alerts, 1);
    RegisterSlots(COMMUNICATION_addon_alerts, 4);
    // Takes the slots as they are now, so COMMUNICATION_FillBaseBoardSlots must have run for this
    // configuration.
    RegisterSlots(COMMUNICATION_base_board_alerts, BaseBoardSlotCount());
    RegisterSlots(COMMUNICATION_accessory_alerts, 6);
    for (const FixedAlert& a : VERSION_ALERTS) {
        ALERT_Register(a.alert, a.text, a.category, nullptr);
    }
}

// Has to run while the configuration is still the one the alerts were registered for: counting two
// slots where four were registered would leave two alerts behind.
void COMMUNICATION_UnregisterConnectionAlerts()
{
    for (const FixedAlert& a : LEADING_ALERTS) {
        ALERT_Unregister(a.alert);
    }
    UnregisterSlots(COMMUNICATION_extern_heat_alerts, 7);
    UnregisterSlots(COMMUNICATION_room_sensor_alerts, 1);
    UnregisterSlots(COMMUNICATION_addon_alerts, 4);
    UnregisterSlots(COMMUNICATION_base_board_alerts, BaseBoardSlotCount());
    UnregisterSlots(COMMUNICATION_accessory_alerts, 6);
}

void COMMUNICATION_UnregisterVersionAlerts()
{
    for (const FixedAlert& a : VERSION_ALERTS) {
        ALERT_Unregister(a.alert);
    }
}

// Handles one received frame: an announcement is only passed on as a start, while any other frame
// refreshes its board's counter and, for a board expected by mask, adds it to the mask when it is
// new there.
void COMMUNICATION_UpdatePresence(const CanQueueEntry& entry)
{
    const unsigned type = CANID_BoardType(entry.id);
    const unsigned node = CANID_Node(entry.id);
    // Every base board announces its start as the first liquid/water base board, whichever board
    // it is: the announcement counts a start and says nothing of which board is there. Taken for
    // that board's frame, it would make a first base board without power look present.
    if (IsBaseBoard(type) && CANID_Parameter(entry.id) == CAN_REGISTER_ANNOUNCEMENT) {
        if (CONFIGURATION_IsConfigured()) {
            ++variable.IOB37702_BOOT_COUNT;
        }
        if (ConnectionAlertsWatched()) {
            COMMUNICATION_NoteBaseBoardStart();
        }
        return;
    }
    const PresenceTarget target = ResolvePresence(type, node);
    if (!target.counter) {
        return;
    }
    // Must come before the counter is refreshed, because the length of the silence is read from
    // its old value.
    if (ConnectionAlertsWatched()) {
        COMMUNICATION_NoteUnannouncedStart(target.counter);
    }
    if (target.assign) {
        *target.counter = static_cast<uint8_t>(COMMUNICATION_board_timeout);
    } else {
        Raise(target.counter);
    }
    MarkHeard(target.counter);
    // Comes after the start has been judged: a counted start marks the board as not heard, and
    // this frame makes it heard again.
    COMMUNICATION_NoteBoardHeard(target.counter);
    if (!target.mask) {
        return;
    }
    const uint8_t bit = static_cast<uint8_t>(1u << target.bit);
    // The usual case: the board is expected already, and leaving here keeps the mask from being
    // saved at every frame.
    if (*target.mask & bit) {
        return;
    }
    *target.mask = static_cast<uint8_t>(*target.mask | bit);
    // Runs when a room sensor newly joins the mask, not at each of its frames. The tick holds back
    // the sensor's alert until this flag is set.
    if (type == BOARD_SLN317C) {
        variable.SENSORS_E11_T5_ACKNOWLEDGED = 1;
        VARIABLE_HandleChange(ID_SENSORS_E11_T5_ACKNOWLEDGED);
    }
    // Before the plant is configured, the mask changes in memory without being saved.
    if (CONFIGURATION_IsConfigured()) {
        SYSVAR_Save(static_cast<int>(target.mask - SYSVAR_base));
    }
}

// One second of presence. The base board counters run down in any case, the others only while the
// alerts are watched; drop-outs are then judged before alerts are shown, so that a board found
// loose in this tick has its alert raised at once.
void COMMUNICATION_BoardTimeoutTick()
{
    if (COMMUNICATION_seconds_since_power_up < COMMUNICATION_board_timeout) {
        ++COMMUNICATION_seconds_since_power_up;
    }
    for (uint8_t* counter : COMMUNICATION_base_board_counters) {
        CountDown(counter);
    }
    if (!ConnectionAlertsWatched()) {
        return;
    }
    COMMUNICATION_CountDropOuts();
    for (const ConfigurationAlert& expected : CONFIGURATION_ALERTS) {
        if (CONFIGURATION_IsIn(expected.configurations)) {
            // A board held as loose does not serve even while its counter runs, so its alert stays
            // raised.
            ShowAlert(expected.alert, !COMMUNICATION_BoardServes(expected.counter));
        }
    }
    int first_addon = 0;
    // This add-on is expected by the configuration, so acknowledging its alert does not remove it.
    // The masked group then starts at slot 1, or the board would be counted down twice.
    if (CONFIGURATION_ExpectsFirstAddon()) {
        const BoardAlert& addon = COMMUNICATION_addon_alerts[0];
        const bool silent = *addon.counter == 0;
        CountDown(addon.counter);
        ShowAlert(addon.alert, silent);
        first_addon = 1;
    }
    // Built anew each tick because two of the ranges follow the configuration. The base boards
    // start at slot 1, since the first unit's board is watched through CONFIGURATION_ALERTS.
    const MaskedGroup groups[] = {
        {&variable.KDM4471_CONNECTED_BITMASK, COMMUNICATION_addon_alerts, first_addon, 3, true, false, false},
        {&variable.IOB2741_CONNECTED_BITMASK, COMMUNICATION_extern_heat_alerts, 0, 6, true, true, false},
        {&variable.ACCESSORIES_CONNECTED_BITMASK, COMMUNICATION_accessory_alerts, 0, 5, true, false, false},
        {&variable.SLN317C_CONNECTED_BITMASK, COMMUNICATION_room_sensor_alerts, 0, 0, true, true, true},
        {&variable.IOB37702_CONNECTED_BITMASK, COMMUNICATION_base_board_alerts, 1, BaseBoardSlotCount() - 1, false,
            false, false},
    };
    for (const MaskedGroup& group : groups) {
        // Saved only when a bit was dropped, not every second.
        if (TickMaskedGroup(group)) {
            SYSVAR_Save(static_cast<int>(group.mask - SYSVAR_base));
        }
    }
}

// None for a board that the current configuration does not always expect; a hold on such a board
// can end without the user acknowledging an alert.
std::optional<AlertID> COMMUNICATION_ConfigurationAlertOf(const uint8_t* counter)
{
    for (const ConfigurationAlert& expected : CONFIGURATION_ALERTS) {
        if (expected.counter == counter && CONFIGURATION_IsIn(expected.configurations)) {
            return expected.alert;
        }
    }
    return std::nullopt;
}

// Gives the boards `seconds` to be heard before they count as silent. Boards expected by a mask
// are preset only where their bit is set; the first three counters and base board slot 0 are
// preset in any configuration.
void COMMUNICATION_SetBoardTimeouts(uint8_t seconds)
{
    variable.IOBK27_CONNECTED = seconds;
    variable.KDM5238_CONNECTED = seconds;
    variable.IOB37702_1_AW_HEAT_CONNECTED = seconds;
    if (variable.SLN317C_CONNECTED_BITMASK & 1) {
        *COMMUNICATION_room_sensor_alerts[0].counter = seconds;
    }
    *COMMUNICATION_base_board_alerts[0].counter = seconds;
    for (int slot = 1; slot < BaseBoardSlotCount(); ++slot) {
        if ((variable.IOB37702_CONNECTED_BITMASK >> slot) & 1) {
            *COMMUNICATION_base_board_alerts[slot].counter = seconds;
        }
    }
    for (int node = 0; node < 4; ++node) {
        // The first add-on is preset without its bit too, where the configuration itself expects
        // it.
        if (((variable.KDM4471_CONNECTED_BITMASK >> node) & 1) || (node == 0 && CONFIGURATION_ExpectsFirstAddon())) {
            *COMMUNICATION_addon_alerts[node].counter = seconds;
        }
    }
    for (int slot = 0; slot < 7; ++slot) {
        if ((variable.IOB2741_CONNECTED_BITMASK >> slot) & 1) {
            *COMMUNICATION_extern_heat_alerts[slot].counter = seconds;
        }
    }
    for (int slot = 0; slot < 6; ++slot) {
        if ((variable.ACCESSORIES_CONNECTED_BITMASK >> slot) & 1) {
            *COMMUNICATION_accessory_alerts[slot].counter = seconds;
        }
    }
}

// Returns one bit for each list that names the variable, as input or output: found in lists 1 and
// 3 it gives 0b1010. The parameter hides the global `variable` inside this method.
uint32_t COMMUNICATION_ListsCarrying(int16_t variable)
{
    uint32_t lists = 0;
    for (int j = 0; j < COMMUNICATION_BOARD_LIST_COUNT; ++j) {
        const BoardMessageList& list = COMMUNICATION_board_lists[j];
        const BoardMessage* end = list.messages + list.count;
        const bool carries = std::any_of(
            list.messages, end, [variable](const BoardMessage& message) { return message.variable == variable; });
        lists |= carries ? uint32_t{1} << j : 0;
    }
    return lists;
}

// True when none of the boards of `lists` is present and their silence counts as a loss. For an
// empty set the loop does not run, and boards_answered alone decides.
bool COMMUNICATION_BoardsLost(uint32_t lists)
{
    // Each round drops the lowest set bit: 0b1010 looks at list 1, becomes 0b1000, looks at list 3
    // and ends at 0.
    for (uint32_t rest = lists; rest != 0; rest &= rest - 1) {
        if (*COMMUNICATION_board_lists[std::countr_zero(rest)].presence != 0) {
            return false;
        }
    }
    // A board never heard may still be starting. It counts as lost once some board has answered
    // and a full time-out has passed since power-up.
    const bool boards_answered = COMMUNICATION_heard_lists != 0
        && COMMUNICATION_seconds_since_power_up >= COMMUNICATION_board_timeout;
    // A board heard before is lost as soon as its counter is 0, without that wait.
    return (COMMUNICATION_heard_lists & lists) != 0 || boards_answered;
}

// True for a variable that some board sends but that has not come in since the boards began to
// answer.
bool COMMUNICATION_InputNeverReceived(int16_t variable)
{
    // The lists are constant: the variables a board sends are found once.
    static const auto kBoardInputs = [] {
        std::bitset<SYSVAR_SIZE> inputs;
        for (const BoardMessageList& list : std::span(COMMUNICATION_board_lists, COMMUNICATION_BOARD_LIST_COUNT)) {
            for (const BoardMessage& message : std::span(list.messages, list.count)) {
                // The range is checked before the variable becomes an index into the bitset.
                if (BoardMessage_IsInput(message) && message.variable >= 0 && message.variable < SYSVAR_SIZE) {
                    inputs.set(static_cast<size_t>(message.variable));
                }
            }
        }
        return inputs;
    }();
    // While no board at all has been heard, nothing is reported as missing.
    if (variable < 0 || variable >= SYSVAR_SIZE || COMMUNICATION_heard_lists == 0) {
        return false;
    }
    const auto index = static_cast<size_t>(variable);
    return kBoardInputs[index] && !COMMUNICATION_received_inputs[index];
}
