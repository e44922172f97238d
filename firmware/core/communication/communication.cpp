// The communication module's life cycle, per-pass entry and reception.
#include "core/communication/communication.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

#include "control/extra_boards.h"
#include "core/alert/alert.h"
#include "core/communication/boardtables.h"
#include "core/communication/can.h"
#include "core/communication/communication_output.h"
#include "core/communication/communication_presence.h"
#include "core/communication/communication_service.h"
#include "core/configuration.h"
#include "core/datetime.h"
#include "core/rti.h"
#include "core/sysvar/sysvar.h"
#include "core/watchdog.h"
#include "hal/hal.h"

// Moves board frames into system variables and paces the controller's own output. The receive
// callback only queues; each pass then drains the queue, sorts frames into service access,
// requests and board values, and finds the variable for a value through the message tables.
// Storing a value also drives the version checks and the extra-board handling, which read it back
// from the variable block. Init must run before frames arrive, since it gives the queue its
// storage and reads the node address.
CanQueueEntry COMMUNICATION_queue_entries[COMMUNICATION_QUEUE_SLOTS];
CanQueue COMMUNICATION_receive_queue;
uint16_t COMMUNICATION_board_timeout = COMMUNICATION_START_BOARD_TIMEOUT;
// The configuration seen at the end of the previous pass; a difference at the start of a pass is
// how a change is noticed.
uint8_t COMMUNICATION_last_configuration = 0;
uint8_t COMMUNICATION_pass_countdown = 0;
uint8_t COMMUNICATION_output_suspended = 0;
uint8_t COMMUNICATION_reception_suspended = 0;
uint8_t COMMUNICATION_own_node = 0;

namespace {

constexpr uint8_t PASSES_BETWEEN_OUTPUTS = 10;
constexpr int EXTRA_BOARD_COUNT = 9;

// Identifier bits compared when a frame is looked up in the tables.
constexpr uint32_t LIST_MATCH_MASK = 0x01FFFFFF;
// Leaves out the low three node bits, so a table row written for node 0 matches boards 0 to 7.
// Node bit 3 is still compared.
constexpr uint32_t EXTRA_BOARD_MATCH_MASK = 0x01FFFFF8;

// The lowest version accepted from one board; with a minimum of 133, version 132 raises the alert
// and 133 does not.
struct VersionLimit {
    uint16_t board_type;
    uint8_t node;
    int variable;
    uint16_t minimum;
    AlertID alert;
};

constexpr AlertID ALERT_BASE_BOARD_VERSION = aID_VERSION_VYR;
constexpr AlertID ALERT_ADDON_VERSION = aID_VERSION_KDM;
constexpr AlertID ALERT_EXTRA_BOARD_VERSION = aID_VERSION_ZD;
constexpr AlertID ALERT_UNKNOWN_BOARD = aID_UNKNOWN_BOARD;

const VersionLimit VERSION_LIMITS[] = {
    {BOARD_IOB37702_LW, 0, ID_IOB37702_1_LW_VERSION, 133, ALERT_BASE_BOARD_VERSION},
    {BOARD_IOB37702_AW_COMP, 0, ID_IOB37702_1_AW_COMP_VERSION, 133, ALERT_BASE_BOARD_VERSION},
    {BOARD_IOB37702_AW_HEAT, 0, ID_IOB37702_1_AW_HEAT_VERSION, 133, ALERT_BASE_BOARD_VERSION},
    {BOARD_IOB37702_LW_RE, 0, ID_IOB37702_1_LW_RE_VERSION, 133, ALERT_BASE_BOARD_VERSION},
    {BOARD_IOB37702_AW_RE_COMP, 0, ID_IOB37702_1_AW_RE_COMP_VERSION, 133, ALERT_BASE_BOARD_VERSION},
    {BOARD_IOB37702_AW_RE_HEAT, 0, ID_IOB37702_1_AW_RE_HEAT_VERSION, 133, ALERT_BASE_BOARD_VERSION},
    {BOARD_IOB37702_LW, 1, ID_IOB37702_2_LW_VERSION, 133, ALERT_BASE_BOARD_VERSION},
    {BOARD_IOB37702_AW_COMP, 1, ID_IOB37702_2_AW_COMP_VERSION, 133, ALERT_BASE_BOARD_VERSION},
    {BOARD_IOB37702_LW_RE, 1, ID_IOB37702_2_LW_RE_VERSION, 133, ALERT_BASE_BOARD_VERSION},
    {BOARD_IOB37702_AW_RE_COMP, 1, ID_IOB37702_2_AW_RE_COMP_VERSION, 133, ALERT_BASE_BOARD_VERSION},
    {BOARD_KDM4471, 0, ID_KDM4471_1_VERSION, 130, ALERT_ADDON_VERSION},
};

// The straps are read inverted, so a low port bit counts as 1: port bits 101 give node 2.
uint8_t ReadOwnNode()
{
    uint8_t ports[2] = {};
    HAL_ReadStrapPorts(variable.UI_BRAND, ports);
    return static_cast<uint8_t>(~ports[1] & 0x07);
}

// The payload into the variable, by the variable's size; false when the payload carries no value.
bool StorePayload(int variable_id, const CanQueueEntry& entry)
{
    uint32_t value = 0;
    if (!CANID_DecodeValue(SYSVAR_GetSize(variable_id), entry.data, entry.length, &value)) {
        return false;
    }
    COMMUNICATION_WriteVariable(variable_id, value);
    return true;
}

// An extra-board message by the identifier bits a frame is matched on.
struct ExtraBoardKey {
    uint32_t key;
    uint16_t order;  // where the tables are walked: row by row, the heating table's first
    const BoardMessage* message;
};

// The message a frame's key finds in the extra-board tables walked row by row, the heating
// table's before the cooling table's: the first that matches; null when none does. Extra boards
// send hundreds of frames a second, so the tables are indexed by key once and searched, not
// walked for every frame.
const BoardMessage* FindExtraBoardMessage(uint32_t key)
{
    // Built on the first call and kept; the tables are constant, so the index cannot go stale.
    static const auto index = [] {
        std::array<ExtraBoardKey, 2 * MV_MESSAGE_COUNT> keys{};
        uint16_t order = 0;
        for (int row = 0; row < MV_MESSAGE_COUNT; ++row) {
            for (const BoardMessage* table : {MV_messages_extern_heat, MV_messages_cooling}) {
                keys[order] = {table[row].identifier & EXTRA_BOARD_MATCH_MASK, order, &table[row]};
                ++order;
            }
        }
        // Both tables can hold the same key, and std::sort does not keep equal elements in order.
        // The walking order as second criterion makes the search below land on the row a plain
        // walk would meet first: row 0 heating is 0, row 0 cooling is 1, row 1 heating is 2.
        std::sort(keys.begin(), keys.end(), [](const ExtraBoardKey& a, const ExtraBoardKey& b) {
            return a.key != b.key ? a.key < b.key : a.order < b.order;
        });
        return keys;
    }();
    // lower_bound gives the first entry not below the key, which may belong to a larger key, hence
    // the equality test after it.
    const auto found = std::lower_bound(index.begin(), index.end(), key,
                                        [](const ExtraBoardKey& entry, uint32_t wanted) { return entry.key < wanted; });
    return found != index.end() && found->key == key ? found->message : nullptr;
}

void StoreExtraBoardValue(const CanQueueEntry& entry)
{
    const unsigned type = CANID_BoardType(entry.id);
    const unsigned node = CANID_Node(entry.id);
    const BoardMessage* message = FindExtraBoardMessage(entry.id & EXTRA_BOARD_MATCH_MASK);
    // A matching row that is an output, or a payload without a value, ends here, before the
    // follow-up steps could act on a value that was not stored.
    if (message == nullptr || !BoardMessage_IsInput(*message) || !StorePayload(message->variable, entry)) {
        return;
    }
    // All extra boards of a type write the same global variable, so the next board's frame
    // overwrites it. What must be remembered per board is copied out at once: node 2 sets or
    // clears bit 0x04 of the mask.
    if (message->variable == ID_MIXING_VALVE_EXT_INPUT_GLOBAL) {
        const uint8_t bit = static_cast<uint8_t>(1u << (node & 7));
        variable.ICONS_IOB2741_EXTERN_BITMASK = variable.MIXING_VALVE_EXT_INPUT_GLOBAL
            ? variable.ICONS_IOB2741_EXTERN_BITMASK | bit
            : variable.ICONS_IOB2741_EXTERN_BITMASK & ~bit;
    } else if (message->variable == ID_MV_COOLING_FLOWSENSOR_TYPE_GLOBAL) {
        // Only nodes 0 and 1 have a variable of their own for the sensor type.
        if (node == 0) {
            variable.MV_COOLING_MAIN_FLOWSENSOR_TYPE = variable.MV_COOLING_FLOWSENSOR_TYPE_GLOBAL;
        } else if (node == 1) {
            variable.MV_COOLING_SUB_FLOWSENSOR_TYPE = variable.MV_COOLING_FLOWSENSOR_TYPE_GLOBAL;
        }
    }
    // Both calls are given the variable's ID and not its value, so they must come after the store.
    COMMUNICATION_CheckVersions(type, node, message->variable);
    MV_ReceiveVariable(type, node, message->variable);
}

void StoreBoardListValue(const CanQueueEntry& entry)
{
    const unsigned type = CANID_BoardType(entry.id);
    const unsigned node = CANID_Node(entry.id);
    for (const BoardMessageList& list : COMMUNICATION_board_lists) {
        // The first list with the frame's type and node settles the search, whether or not it
        // contains the register.
        if (static_cast<unsigned>(list.type) != type || BoardMessageList_Node(list) != node) {
            continue;
        }
        for (int k = 0; k < list.count; ++k) {
            const BoardMessage& message = list.messages[k];
            if ((message.identifier & LIST_MATCH_MASK) != (entry.id & LIST_MATCH_MASK)) {
                continue;
            }
            // An input is marked as received only when its payload really carried a value.
            if (BoardMessage_IsInput(message) && StorePayload(message.variable, entry)) {
                COMMUNICATION_received_inputs.set(static_cast<size_t>(message.variable));
                COMMUNICATION_CheckVersions(type, node, message.variable);
            }
            return;
        }
        return;
    }
}

// Decides whether a remote request is answered; both controller types count here, while service
// writes are taken on the service type alone.
bool IsOwnServiceChannel(unsigned type, unsigned node)
{
    return node == COMMUNICATION_own_node && (type == BOARD_CONTROLLER_SERVICE || type == BOARD_CONTROLLER);
}

// Serves one entry; false when the pass's reception ends with it.
bool ServeEntry(const CanQueueEntry& entry)
{
    const unsigned type = CANID_BoardType(entry.id);
    const unsigned node = CANID_Node(entry.id);
    if (CANID_IsUnknownBoard(entry.id)) {
        ALERT_Set(ALERT_UNKNOWN_BOARD);
        return false;
    }
    if (!ALERT_IsActive(ALERT_UNKNOWN_BOARD)) {
        ALERT_Clear(ALERT_UNKNOWN_BOARD);
    }
    // A remote request ends the pass's reception even when it is addressed to another node and
    // stays unanswered.
    if (!entry.has_data) {
        if (IsOwnServiceChannel(type, node)) {
            COMMUNICATION_ServiceRead(entry);
        }
        return false;
    }
    // Service frames for other controllers are dropped here too, so they never reach the board
    // tables.
    if (type == BOARD_CONTROLLER_SERVICE) {
        if (node == COMMUNICATION_own_node) {
            COMMUNICATION_ServiceWrite(entry);
        }
        return false;
    }
    if (!COMMUNICATION_reception_suspended) {
        COMMUNICATION_StoreReceivedValue(entry);
    }
    // Presence is kept up even while storing is suspended, so suspending reception alone does not
    // make boards count as absent.
    COMMUNICATION_UpdatePresence(entry);
    // A board that announces itself is sent the outputs again instead of waiting for them to fall
    // due.
    if (CANID_Parameter(entry.id) == CAN_REGISTER_ANNOUNCEMENT) {
        COMMUNICATION_ResendOutputs();
    }
    return true;
}

}  // namespace

// The ID doubles as the byte offset into the variable block. Starting from zero leaves the upper
// bytes of a short variable clear: bytes 2C 01 read as 300.
uint32_t COMMUNICATION_ReadVariable(int variable_id)
{
    const uint8_t size = SYSVAR_GetSize(variable_id);
    uint32_t value = 0;
    std::memcpy(&value, SYSVAR_base + variable_id, size);  // the block is little-endian, as is the host
    return value;
}

// Copies just the low bytes that fit the variable: 0x1234 into a 1-byte variable stores 0x34.
// Neighbouring variables stay untouched.
void COMMUNICATION_WriteVariable(int variable_id, uint32_t value)
{
    std::memcpy(SYSVAR_base + variable_id, &value, SYSVAR_GetSize(variable_id));
}

void COMMUNICATION_Send(uint32_t identifier, uint8_t length, const uint8_t* data)
{
    CAN_Send(identifier, false, length, data);
}

// The caller's buffer must hold COMMUNICATION_DATE_BYTES bytes.
void COMMUNICATION_DateBytes(uint8_t* data)
{
    const uint8_t date[COMMUNICATION_DATE_BYTES] = {variable.DATE_YEAR, variable.DATE_MONTH, variable.DATE_DAY,
        variable.DATE_DAY_OF_WEEK, variable.DATE_HOUR, variable.DATE_MIN, variable.DATE_SEC};
    std::memcpy(data, date, sizeof date);
}

// Fills four bytes of the caller's buffer; a version of 300 goes out as 1 and 44.
void COMMUNICATION_VersionBytes(uint8_t* data)
{
    data[0] = variable.PROGRAM_GENERATION;
    data[1] = static_cast<uint8_t>(variable.PROGRAM_VERSION >> 8);
    data[2] = static_cast<uint8_t>(variable.PROGRAM_VERSION);
    data[3] = variable.PROGRAM_REVISION;
}

void COMMUNICATION_Init()
{
    // The queue needs its size, storage and cleared indexes before the handler is registered,
    // because the handler pushes into it.
    COMMUNICATION_receive_queue.size = COMMUNICATION_QUEUE_SLOTS;
    COMMUNICATION_receive_queue.entries = COMMUNICATION_queue_entries;
    CANQUEUE_Clear(&COMMUNICATION_receive_queue);
    CAN_SetReceiveHandler(COMMUNICATION_ReceiveFrame);
    COMMUNICATION_own_node = ReadOwnNode();
    COMMUNICATION_SetBoardTimeouts(4);
    COMMUNICATION_FillBaseBoardSlots();
    variable.IOB2741_POOL_CONNECTED = 0;
    variable.IOB2741_1_WOOD_HEATING_CONNECTED = 0;
    variable.FWR_CONNECTED = 0;
    COMMUNICATION_output_suspended = 0;
    COMMUNICATION_reception_suspended = 0;
    COMMUNICATION_RegisterAlerts();
    DATETIME_AddTickHandler(COMMUNICATION_BoardTimeoutTick);
    COMMUNICATION_ResetOutputs();
    COMMUNICATION_ResetReadout();
    RTI_AddHandler(COMMUNICATION_RtiTick);
}

// Takes back the alerts and both tick handlers registered by Init; a handler left behind would go
// on being called after the module has ended.
void COMMUNICATION_Exit()
{
    COMMUNICATION_UnregisterConnectionAlerts();
    DATETIME_RemoveTickHandler(COMMUNICATION_BoardTimeoutTick);
    RTI_RemoveHandler(COMMUNICATION_RtiTick);
    COMMUNICATION_UnregisterVersionAlerts();
}

void COMMUNICATION_Run()
{
    // A changed configuration resets the output periods once, as the new value is recorded at the
    // end of the pass.
    if (variable.CONFIGURATION != COMMUNICATION_last_configuration && CONFIGURATION_IsConfigured()) {
        COMMUNICATION_ResetPeriods();
    }
    // Reception comes first, so the outputs of this pass already see the values just received.
    COMMUNICATION_ProcessReceived();
    // An output pass sets the countdown to 10 and the next ten passes count it down, so without
    // suspension outputs go out on every eleventh pass.
    if (COMMUNICATION_pass_countdown == 0 && !COMMUNICATION_output_suspended) {
        COMMUNICATION_SendOutputs();
        COMMUNICATION_SendBroadcasts();
        COMMUNICATION_pass_countdown = PASSES_BETWEEN_OUTPUTS;
    } else {
        --COMMUNICATION_pass_countdown;
    }
    COMMUNICATION_last_configuration = variable.CONFIGURATION;
}

void COMMUNICATION_ReceiveFrame(uint32_t identifier, const uint8_t* data, uint8_t length)
{
    if (length > 8) {
        return;  // not a frame the bus can carry
    }
    CanQueueEntry* entry = CANQUEUE_PushBack(&COMMUNICATION_receive_queue);
    if (!entry) {
        return;
    }
    entry->id = identifier;
    entry->length = length;
    // The flag repeats bit 31, which also stays in the stored identifier. A remote request keeps
    // its length but has no bytes to copy.
    entry->has_data = (identifier & CANID_DATA_FRAME) != 0;
    if (entry->has_data && length > 0) {
        std::memcpy(entry->data, data, length);
    }
}

void COMMUNICATION_ProcessReceived()
{
    CanQueueEntry entry;
    // Frames left behind when an entry ends the reception stay queued for the next pass.
    while (CANQUEUE_PopFront(&entry, &COMMUNICATION_receive_queue)) {
        WATCHDOG_Kick();
        if (!ServeEntry(entry)) {
            return;
        }
    }
}

void COMMUNICATION_StoreReceivedValue(const CanQueueEntry& entry)
{
    WATCHDOG_Kick();
    const unsigned type = CANID_BoardType(entry.id);
    // These two types share tables that serve many nodes; other boards have a list per node.
    if (type == BOARD_IOB2741_EXTERN_HEAT || type == BOARD_IOB2741_COOLING) {
        StoreExtraBoardValue(entry);
    } else {
        StoreBoardListValue(entry);
    }
}

void COMMUNICATION_CheckVersions(unsigned board_type, unsigned node, int variable_id)
{
    // Versions are not judged until setup is completed.
    if (!variable.SETUP_COMPLETED) {
        return;
    }
    // One limit covers every node of this type: 404 raises the alert, 405 passes.
    if (variable_id == ID_IOB2741_EXTERN_HEAT_VERSION_GLOBAL) {
        if (variable.IOB2741_EXTERN_HEAT_VERSION_GLOBAL < 405) {
            ALERT_Set(ALERT_EXTRA_BOARD_VERSION);
        }
        return;
    }
    for (const VersionLimit& limit : VERSION_LIMITS) {
        if (limit.board_type == board_type && limit.node == node && limit.variable == variable_id
            && COMMUNICATION_ReadVariable(variable_id) < limit.minimum) {
            ALERT_Set(limit.alert);
        }
    }
}

void COMMUNICATION_RequestInputs()
{
    for (const BoardMessageList& list : COMMUNICATION_board_lists) {
        // Inputs stand first in a list, so the first output ends the loop.
        for (int k = 0; k < list.count && BoardMessage_IsInput(list.messages[k]); ++k) {
            // A remote frame with the variable's size as its length asks the board for the value;
            // CAN_Send strips the direction flags from the identifier.
            CAN_Send(list.messages[k].identifier, true, SYSVAR_GetSize(list.messages[k].variable), nullptr);
        }
    }
    // Extra boards are numbered from 1 here and are sent two values rather than asked for theirs.
    for (int board = 1; board <= EXTRA_BOARD_COUNT; ++board) {
        MV_SendVariable(board, ID_MIXING_VALVE_MODE_GLOBAL);
        MV_SendVariable(board, ID_ROOM_SETPOINT_BASE_TEMP_GLOBAL);
    }
}
