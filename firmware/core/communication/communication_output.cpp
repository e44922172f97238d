// Output of changed and periodic values and the extra-board broadcasts.
#include "core/communication/communication_output.h"

#include "control/extra_boards.h"
#include "core/communication/boardtables.h"
#include "core/communication/communication.h"
#include "core/configuration.h"
#include "core/sysvar/sysvar.h"
#include "hal/hal.h"

// Sends the controller's values to the boards on two self-timed rotations. The tick counts both
// periods and raises a flag when one has elapsed; an output pass walks the lists of the present
// boards, sends what differs from the cache and uses the output flag to repeat one unchanged
// value. The broadcast pass uses its own flag to send one table row to the extra boards. After the
// last step of a rotation its period is adapted and its length counted again, so the pace follows
// the number of values. The reset must come first, because it empties the cache and counts the
// first rotation.
uint16_t COMMUNICATION_output_cache[MAX_NUMBER_OF_OUTPUT_MESSAGES];
uint32_t COMMUNICATION_present_lists;
CommunicationRotation COMMUNICATION_output_rotation;
CommunicationRotation COMMUNICATION_broadcast_rotation;
uint8_t COMMUNICATION_list_position;
int8_t COMMUNICATION_message_position;
uint8_t COMMUNICATION_broadcast_position;
uint8_t COMMUNICATION_board_started;

namespace {

constexpr uint8_t START_PERIOD = 15;
constexpr uint8_t MAX_PERIOD = 127;
constexpr uint8_t TARGET_SECONDS = 15;
// An emptied slot differs from every value except 0xFFFF, so the next pass takes the output as
// changed and sends it.
constexpr uint16_t EMPTY_CACHE = 0xFFFF;
constexpr int LAST_BROADCAST_ROW = MV_MESSAGE_COUNT - 1;
// Broadcast targets 0 to 6 are the heating boards, 7 is the main cooling board and 8 the sub
// cooling board.
constexpr int EXTRA_HEATING_TARGETS = 7;
constexpr int BROADCAST_TARGETS = 9;
constexpr int LIST_COUNT = COMMUNICATION_BOARD_LIST_COUNT;
static_assert(LIST_COUNT <= 32, "a list's presence is one bit of COMMUNICATION_present_lists");

bool IsPresent(const BoardMessageList& list) { return *list.presence != 0; }

// The outputs stand at the end of a list, so passes and re-sends begin at its last message and go
// down until they meet an input.
int8_t LastMessage(int list) { return static_cast<int8_t>(COMMUNICATION_board_lists[list].count - 1); }

// The next list after `list` whose board is present (the list itself when no other is).
uint8_t NextPresentList(int list)
{
    // The last step comes back to `list` itself, and the modulo carries the search from the last
    // list on to list 0.
    for (int step = 1; step <= LIST_COUNT; ++step) {
        const int candidate = (list + step) % LIST_COUNT;
        if (IsPresent(COMMUNICATION_board_lists[candidate])) {
            return static_cast<uint8_t>(candidate);
        }
    }
    return static_cast<uint8_t>(list);
}

void EmptyOutputCache()
{
    for (uint16_t& cached : COMMUNICATION_output_cache) {
        cached = EMPTY_CACHE;
    }
}

// A board that came or went since the last pass shifts the slots behind it: they start empty.
void FollowPresentBoards()
{
    uint32_t present = 0;
    for (int j = 0; j < LIST_COUNT; ++j) {
        present |= IsPresent(COMMUNICATION_board_lists[j]) ? uint32_t{1} << j : 0;
    }
    // Comparing the whole mask also catches one board leaving as another comes, when the number of
    // boards stays the same.
    if (present != COMMUNICATION_present_lists) {
        COMMUNICATION_present_lists = present;
        EmptyOutputCache();
    }
}

// Leaves per_rotation to the caller, and last_second as it is until the end of the next rotation.
void StartRotation(CommunicationRotation& rotation)
{
    rotation.flag = 0;
    rotation.period = START_PERIOD;
    rotation.ticks = 0;
    rotation.steps = 0;
}

// The flag stays raised until a step is done, so several periods elapsing between two passes give
// one step, not several. With a period of 15 the 15th tick raises it.
void CountTick(CommunicationRotation& rotation)
{
    if (++rotation.ticks >= rotation.period) {
        rotation.flag = 1;
        rotation.ticks = 0;
    }
}

// One rotation step done; at the end of a rotation the period adapts and the length is recounted.
void CountStep(CommunicationRotation& rotation, uint8_t (*count)())
{
    rotation.flag = 0;
    // A length of 0, counted while no board was there, ends the rotation at its first step, so the
    // length is soon counted again.
    if (++rotation.steps >= rotation.per_rotation) {
        COMMUNICATION_AdaptPeriod(rotation.period, rotation.last_second);
        rotation.per_rotation = count();
        rotation.steps = 0;
    }
}

void SendVersion()
{
    uint8_t data[4];
    COMMUNICATION_VersionBytes(data);
    COMMUNICATION_Send(CANID_Make(BOARD_CONTROLLER, COMMUNICATION_own_node, CAN_REGISTER_VERSION, CANID_KIND_ANSWER),
        sizeof data, data);
}

// The re-send position moves down one message, or on to the last message of the next present list.
void AdvanceResendPosition(const BoardMessageList& list)
{
    --COMMUNICATION_message_position;
    // The test for a negative position must come first, as it guards the index. An input met on
    // the way down means that the outputs of this list are done.
    if (COMMUNICATION_message_position < 0 || BoardMessage_IsInput(list.messages[COMMUNICATION_message_position])) {
        COMMUNICATION_list_position = NextPresentList(COMMUNICATION_list_position);
        COMMUNICATION_message_position = LastMessage(COMMUNICATION_list_position);
    }
}

void SendValue(const BoardMessage& message, uint16_t value)
{
    uint8_t data[2];
    COMMUNICATION_Send(message.identifier, CANID_EncodeValue(SYSVAR_GetSize(message.variable), value, data), data);
}

// Sends one output message if its value changed or it is due for a re-send.
void SendOutput(int j, int k, int& send_index)
{
    const BoardMessageList& list = COMMUNICATION_board_lists[j];
    const BoardMessage& message = list.messages[k];
    const uint8_t data_length = SYSVAR_GetSize(message.variable);
    FW_ASSERT(data_length == 2 || data_length == 1);
    const uint16_t value = static_cast<uint16_t>(COMMUNICATION_ReadVariable(message.variable));

    FW_ASSERT(send_index < MAX_NUMBER_OF_OUTPUT_MESSAGES);
    // Messages beyond the cache are treated as unchanged: the rotation still re-sends them.
    bool changed = false;
    if (send_index < MAX_NUMBER_OF_OUTPUT_MESSAGES && COMMUNICATION_output_cache[send_index] != value) {
        COMMUNICATION_output_cache[send_index] = value;
        changed = true;
    }
    // Counts outputs that are not sent too: a slot must go on meaning the same message from pass
    // to pass.
    ++send_index;

    const bool resend
        = COMMUNICATION_output_rotation.flag && COMMUNICATION_list_position == j && COMMUNICATION_message_position == k;
    if (changed || resend) {
        SendValue(message, value);
    }
    // A value that went out as changed does not use up the step: flag and position stay, and the
    // next pass repeats it. CountStep lowers the flag before the position moves on, otherwise the
    // messages that follow would all be re-sent in this same pass.
    if (resend && !changed) {
        CountStep(COMMUNICATION_output_rotation, COMMUNICATION_CountOutputs);
        AdvanceResendPosition(list);
    }
}

// The bytes a broadcast row carries to target t; returns the length.
uint8_t BroadcastData(int row, int target, uint8_t* data)
{
    const bool cooling = target >= EXTRA_HEATING_TARGETS;
    const BoardMessage& heating = MV_messages_extern_heat[row];
    // The version row of the table carries the controller's date to the extra boards instead of a
    // variable.
    if (CANID_Parameter(heating.identifier) == CAN_REGISTER_VERSION) {
        COMMUNICATION_DateBytes(data);
        return COMMUNICATION_DATE_BYTES;
    }
    int source = heating.variable;
    // A cooling board gets the variable of the heating table's row as well, except where its own
    // table names the heating season.
    if (cooling && MV_messages_cooling[row].variable == ID_HEATING_SEASON_ACTIVE) {
        source = ID_HEATING_SEASON_ACTIVE;
    } else if (source == ID_SLN317C_CONNECTED_GLOBAL || source == ID_HW_ROOM_TEMP_GLOBAL) {
        // Done for each target before the size and the value are read below.
        MV_PrepareBroadcastVariable(target, source);
    }
    const uint8_t data_length = SYSVAR_GetSize(source);
    FW_ASSERT(data_length < 3);
    return CANID_EncodeValue(data_length, COMMUNICATION_ReadVariable(source), data);
}

// A bitmask of 0b101 selects targets 0 and 2, which SendBroadcast addresses as nodes 1 and 3.
bool IsBroadcastTarget(int target)
{
    if (target < EXTRA_HEATING_TARGETS) {
        return (variable.IOB2741_CONNECTED_BITMASK >> target) & 1;
    }
    return target == EXTRA_HEATING_TARGETS ? variable.IOB2741_MAIN_COOLING_CONNECTED != 0
                                           : variable.IOB2741_SUB_COOLING_CONNECTED != 0;
}

void SendBroadcast(int row, int target)
{
    uint8_t data[8] = {};
    const uint8_t length = BroadcastData(row, target, data);
    const bool cooling = target >= EXTRA_HEATING_TARGETS;
    const BoardMessage& message = cooling ? MV_messages_cooling[row] : MV_messages_extern_heat[row];
    // Heating targets 0 to 6 become nodes 1 to 7, cooling targets 7 and 8 become nodes 0 and 1.
    const unsigned node = cooling ? target - EXTRA_HEATING_TARGETS : target + 1;
    if (message.variable == ID_SENSORS_E1x_T5_ACKNOWLEDGED) {
        // Bits 1 to 7 belong to the heating nodes of the same number and bit 0 to the main cooling
        // board. Bit 1 is thereby taken, so the sub cooling board, node 1, has bit 8.
        const unsigned bit = cooling ? (node == 0 ? 0 : 8) : node;
        data[0] = (variable.MV_T5_ACKNOWLEDGED_BITMASK >> bit) & 1;
    }
    COMMUNICATION_Send(CANID_WithNode(message.identifier, node), length, data);
}

}  // namespace

void COMMUNICATION_ResetOutputs()
{
    EmptyOutputCache();
    COMMUNICATION_board_started = 0;
    COMMUNICATION_present_lists = 0;
    StartRotation(COMMUNICATION_output_rotation);
    COMMUNICATION_list_position = 0;
    COMMUNICATION_message_position = LastMessage(0);
    COMMUNICATION_output_rotation.per_rotation = COMMUNICATION_CountOutputs();
    StartRotation(COMMUNICATION_broadcast_rotation);
    COMMUNICATION_broadcast_position = MV_FIRST_BROADCAST_ROW;
    COMMUNICATION_broadcast_rotation.per_rotation = COMMUNICATION_CountBroadcasts();
}

// Position, steps done and a raised flag carry on; the running rotation is not started again.
void COMMUNICATION_ResetPeriods()
{
    COMMUNICATION_output_rotation.period = START_PERIOD;
    COMMUNICATION_broadcast_rotation.period = START_PERIOD;
}

void COMMUNICATION_RtiTick()
{
    if (!CONFIGURATION_IsConfigured()) {
        return;
    }
    CountTick(COMMUNICATION_output_rotation);
    CountTick(COMMUNICATION_broadcast_rotation);
}

void COMMUNICATION_SendOutputs()
{
    const bool board_started = COMMUNICATION_board_started != 0;
    // Cleared before anything is sent, so that a start noted after this point is served by the
    // next pass.
    COMMUNICATION_board_started = 0;
    if (!CONFIGURATION_IsConfigured()) {
        if (board_started) {
            COMMUNICATION_SendEveryOutput();
        }
        return;
    }
    if (board_started) {
        EmptyOutputCache();
    }
    if (COMMUNICATION_output_rotation.steps == 0 && COMMUNICATION_output_rotation.flag) {
        SendVersion();
    }
    // Must come before the walk, because the slots are numbered by the boards present.
    FollowPresentBoards();
    int send_index = 0;
    for (int j = 0; j < LIST_COUNT; ++j) {
        const BoardMessageList& list = COMMUNICATION_board_lists[j];
        if (!IsPresent(list)) {
            // The re-send position moves one list on, present or not: the walk goes upwards and
            // moves it again if that board is absent too. From the last list it wraps to 0, which
            // the next pass checks.
            if (COMMUNICATION_list_position == j) {
                COMMUNICATION_list_position = static_cast<uint8_t>((j + 1) % LIST_COUNT);
                COMMUNICATION_message_position = LastMessage(COMMUNICATION_list_position);
            }
            continue;
        }
        if (COMMUNICATION_list_position == j && COMMUNICATION_message_position >= list.count) {
            COMMUNICATION_message_position = LastMessage(j);
        }
        for (int k = list.count - 1; k >= 0 && BoardMessage_IsOutput(list.messages[k]); --k) {
            SendOutput(j, k, send_index);
        }
    }
}

void COMMUNICATION_ResendOutputs() { COMMUNICATION_board_started = 1; }

// Touches neither cache nor rotation, so the next normal pass still compares with the values
// cached before.
void COMMUNICATION_SendEveryOutput()
{
    for (const BoardMessageList& list : COMMUNICATION_board_lists) {
        for (int k = list.count - 1; k >= 0 && BoardMessage_IsOutput(list.messages[k]); --k) {
            SendValue(list.messages[k], static_cast<uint16_t>(COMMUNICATION_ReadVariable(list.messages[k].variable)));
        }
    }
}

void COMMUNICATION_SendBroadcasts()
{
    // Without an extra board the flag stays raised, and the first one that appears gets a row at
    // the next pass.
    if (!COMMUNICATION_broadcast_rotation.flag
        || (variable.IOB2741_CONNECTED_BITMASK == 0 && variable.IOB2741_MAIN_COOLING_CONNECTED == 0
            && variable.IOB2741_SUB_COOLING_CONNECTED == 0)) {
        return;
    }
    const int row = COMMUNICATION_broadcast_position;
    for (int target = 0; target < BROADCAST_TARGETS; ++target) {
        if (IsBroadcastTarget(target)) {
            SendBroadcast(row, target);
        }
    }
    CountStep(COMMUNICATION_broadcast_rotation, COMMUNICATION_CountBroadcasts);
    if (++COMMUNICATION_broadcast_position > LAST_BROADCAST_ROW) {
        COMMUNICATION_broadcast_position = MV_FIRST_BROADCAST_ROW;
    }
}

// Works on the second of the minute, hence the 60 added when the minute has turned: from 50 to 10
// is 10 - 50 + 60 = 20 seconds, more than 15, and the period gets one tick shorter. A rotation
// that reads as less than 2 seconds changes nothing, and the period stays within 1 to 127.
void COMMUNICATION_AdaptPeriod(uint8_t& period, uint8_t& last_second)
{
    const uint8_t now = variable.DATE_SEC;
    int elapsed = 1;
    if (last_second < now) {
        elapsed = now - last_second;
    } else if (now < last_second) {
        elapsed = now - last_second + 60;
    }
    last_second = now;
    if (elapsed < 2 || elapsed == TARGET_SECONDS) {
        return;
    }
    if (elapsed < TARGET_SECONDS) {
        if (period != MAX_PERIOD) {
            ++period;
        }
    } else if (period != 1) {
        --period;
    }
}

// Must walk the lists as COMMUNICATION_SendOutputs does, since one rotation step is one output of
// a present board.
uint8_t COMMUNICATION_CountOutputs()
{
    int count = 0;
    for (const BoardMessageList& list : COMMUNICATION_board_lists) {
        if (!IsPresent(list)) {
            continue;
        }
        for (int k = list.count - 1; k >= 0 && BoardMessage_IsOutput(list.messages[k]); --k) {
            ++count;
        }
    }
    return static_cast<uint8_t>(count);
}

uint8_t COMMUNICATION_CountBroadcasts()
{
    // Bits 3 and 4 are the main and sub cooling slots of COMMUNICATION_accessory_alerts. The masks
    // tell which boards are expected, so one that is silent for the moment still counts.
    constexpr uint8_t COOLING_BITS = (1u << 3) | (1u << 4);
    if ((variable.ACCESSORIES_CONNECTED_BITMASK & COOLING_BITS) == 0 && variable.IOB2741_CONNECTED_BITMASK == 0) {
        return 0;
    }
    uint8_t count = 0;
    for (int row = MV_FIRST_BROADCAST_ROW;
         row < MV_MESSAGE_COUNT && BoardMessage_IsOutput(MV_messages_extern_heat[row]); ++row) {
        ++count;
    }
    return count;
}
