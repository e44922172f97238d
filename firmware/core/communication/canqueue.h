// The ring of received bus frames: the receive callback pushes, the passes pop in arrival order.
// The owner supplies the slot storage; a queue of n slots holds at most n - 1 frames.
#pragma once

#include <cstdint>

// One received frame.
struct CanQueueEntry {
    uint32_t id;           // 29-bit identifier; bit 31 set for a data frame, clear for a remote request
    uint8_t length : 7;    // data length 0..8
    uint8_t has_data : 1;  // data bytes present
    uint8_t data[8];       // big-endian payload; only the first `length` bytes mean anything
};

struct CanQueue {
    uint8_t front;           // slot of the oldest entry
    uint8_t rear;            // slot the next push fills
    uint8_t size;            // slots in `entries`
    CanQueueEntry* entries;  // owned by the queue's owner
};

// Empties the queue; size and storage stay as the owner set them.
void CANQUEUE_Clear(CanQueue* queue);
// Reserves the slot at the rear for the caller to fill; null, and nothing changed, when full.
CanQueueEntry* CANQUEUE_PushBack(CanQueue* queue);
// Copies the oldest entry into `destination` and removes it; false when the queue is empty.
// Only the identifier, the length byte and the present data bytes are copied.
bool CANQUEUE_PopFront(CanQueueEntry* destination, CanQueue* queue);
