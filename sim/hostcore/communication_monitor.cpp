// Reading the output streams and the output cache.
#include "hostcore/communication_monitor.h"

#include "core/communication/boardtables.h"
#include "core/sysvar/sysvar.h"

namespace {

CommunicationStreamState StreamState(const CommunicationRotation& rotation)
{
    return {rotation.period, rotation.per_rotation, rotation.steps, rotation.flag != 0};
}

QString VariableName(int id)
{
    char name[SYSVAR_NAME_SIZE];
    SYSVAR_GetName(static_cast<uint16_t>(id), name);
    return QString::fromLatin1(name);
}

// The variable names of the output cache, in slot order; cache beyond the cache get none.
void NameSlots(CommunicationMonitor& monitor)
{
    // Counts across the lists and never restarts, so an absent board takes no slots and the boards
    // after it move down.
    size_t slot = 0;
    for (const BoardMessageList& list : COMMUNICATION_board_lists) {
        if (*list.presence == 0) {
            continue;
        }
        // Stops at the first message from the end that is not an output, so a list's outputs must
        // stand together at its end. With five messages of which 3 and 4 are outputs, message 4
        // takes the next slot and message 3 the one after.
        for (int k = list.count - 1; k >= 0 && BoardMessage_IsOutput(list.messages[k]); --k) {
            if (slot == monitor.cache.size()) {
                return;
            }
            monitor.cache[slot++].variable = VariableName(list.messages[k].variable);
        }
    }
}

}  // namespace

CommunicationMonitor ReadCommunicationMonitor()
{
    CommunicationMonitor monitor{StreamState(COMMUNICATION_output_rotation),
                                 StreamState(COMMUNICATION_broadcast_rotation), {}};
    for (size_t slot = 0; slot < monitor.cache.size(); ++slot) {
        monitor.cache[slot].cached = COMMUNICATION_output_cache[slot];
    }
    // Slots the walk does not reach keep the empty name they were created with.
    NameSlots(monitor);
    return monitor;
}
