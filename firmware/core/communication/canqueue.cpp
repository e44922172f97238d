// The ring of received bus frames.
#include "core/communication/canqueue.h"

#include <cstring>

namespace {

// Keeps frames in arrival order in a ring over storage the owner supplies. Pushing moves the rear
// and popping the front, both through the same wrapping step. Equal indexes mean empty, so one
// slot stays unused to tell a full ring from an empty one.
uint8_t Advance(uint8_t index, uint8_t size)
{
    const unsigned next = index + 1u;
    return static_cast<uint8_t>(next >= size ? next - size : next);
}

}  // namespace

void CANQUEUE_Clear(CanQueue* queue)
{
    queue->front = 0;
    queue->rear = 0;
}

CanQueueEntry* CANQUEUE_PushBack(CanQueue* queue)
{
    const uint8_t next = Advance(queue->rear, queue->size);
    if (next == queue->front) {
        return nullptr;
    }
    CanQueueEntry* slot = &queue->entries[queue->rear];
    // The slot counts as queued from here, so the caller must fill it before the next pop.
    queue->rear = next;
    return slot;
}

bool CANQUEUE_PopFront(CanQueueEntry* destination, CanQueue* queue)
{
    if (queue->front == queue->rear) {
        return false;
    }
    const CanQueueEntry& source = queue->entries[queue->front];
    destination->id = source.id;
    destination->length = source.length;
    destination->has_data = source.has_data;
    if (source.has_data) {
        // A length above 8 from a careless producer never reads or writes past the payload.
        const unsigned count = source.length < sizeof source.data ? source.length : sizeof source.data;
        std::memcpy(destination->data, source.data, count);
    }
    queue->front = Advance(queue->front, queue->size);
    return true;
}
