// The received-frame ring: capacity, refusals, wrap-around order and what a pop copies.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "core/communication/canqueue.h"

namespace {

// Wraps a five-slot queue with its own storage so that the tests can push frames in one call and
// compare what a pop hands back. A push reserves a slot and fills it in place, and a pop copies
// the oldest entry out into a caller's variable. The tests watch the front and rear indexes, the
// order of identifiers and the bytes a pop leaves untouched.
struct Ring {
    std::array<CanQueueEntry, 5> slots {};
    // Must stay declared after the slots, because it takes their address during construction. A
    // copied Ring would still point at the slots of the first one.
    CanQueue queue {0, 0, 5, slots.data()};
    Ring() { CANQUEUE_Clear(&queue); }

    bool Push(uint32_t id) { return Push(id, 0, false, 0); }

    // A frame whose eight data bytes all hold `fill`.
    bool Push(uint32_t id, uint8_t length, bool has_data, uint8_t fill)
    {
        // The queue has already counted the slot as used when it returns it, so the fields are
        // filled in afterwards; a full queue returns null.
        CanQueueEntry* entry = CANQUEUE_PushBack(&queue);
        if (entry) {
            *entry = {};
            entry->id = id;
            entry->length = length;
            entry->has_data = has_data;
            std::memset(entry->data, fill, sizeof entry->data);
        }
        return entry != nullptr;
    }
};

TEST(CanQueue, HoldsOneLessThanItsSizeAndAFullPushChangesNothing)
{
    Ring ring;
    for (uint32_t id = 0; id < 4; ++id) {
        EXPECT_TRUE(ring.Push(id));
    }
    EXPECT_FALSE(ring.Push(99));
    EXPECT_EQ(ring.queue.front, 0);
    // Four entries sit in slots 0 to 3. A fifth would bring rear round to 0, equal to front, which
    // is how the queue looks when it is empty.
    EXPECT_EQ(ring.queue.rear, 4);

    CanQueueEntry out {};
    ASSERT_TRUE(CANQUEUE_PopFront(&out, &ring.queue));
    EXPECT_TRUE(ring.Push(4));
    EXPECT_FALSE(ring.Push(5));
}

TEST(CanQueue, PopFromEmptyLeavesTheDestinationAlone)
{
    Ring ring;
    CanQueueEntry out {};
    out.id = 0x1234;
    EXPECT_FALSE(CANQUEUE_PopFront(&out, &ring.queue));
    EXPECT_EQ(out.id, 0x1234u);
}

TEST(CanQueue, EntriesComeOutInPushOrderAcrossTheWrapPoint)
{
    Ring ring;
    CanQueueEntry out {};
    uint32_t next_in = 0;
    uint32_t next_out = 0;
    // The first round pushes four and each later one three, with three pops per round: 22 in, 21
    // out, and the last entry is left for the final loop. That takes the indexes past the end of
    // the five slots several times.
    for (int round = 0; round < 7; ++round) {
        while (ring.Push(next_in)) {
            ++next_in;
        }
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(CANQUEUE_PopFront(&out, &ring.queue));
            EXPECT_EQ(out.id, next_out++);
        }
    }
    while (CANQUEUE_PopFront(&out, &ring.queue)) {
        EXPECT_EQ(out.id, next_out++);
    }
    EXPECT_EQ(next_out, next_in);
}

TEST(CanQueue, PopCopiesOnlyTheBytesTheEntryCarries)
{
    Ring ring;
    ring.Push(0x0AB, 4, false, 0x55);
    ring.Push(0x80000001, 2, true, 0x77);

    CanQueueEntry out {};
    // A marker that neither entry contains, so a byte still holding 0xEE was not written by the
    // pop.
    std::memset(out.data, 0xEE, sizeof out.data);
    ASSERT_TRUE(CANQUEUE_PopFront(&out, &ring.queue));
    EXPECT_EQ(out.id, 0x0ABu);
    EXPECT_EQ(out.length, 4);
    EXPECT_EQ(out.has_data, 0);
    EXPECT_EQ(out.data[0], 0xEE) << "a remote request carries no data";

    ASSERT_TRUE(CANQUEUE_PopFront(&out, &ring.queue));
    EXPECT_EQ(out.has_data, 1);
    EXPECT_EQ(out.data[1], 0x77);
    EXPECT_EQ(out.data[2], 0xEE) << "bytes beyond the length keep what they held";
}

TEST(CanQueue, ALengthAboveEightNeverCopiesPastThePayload)
{
    Ring ring;
    // The length claims 127 bytes but an entry holds eight, so the copy has to end with data[7].
    ring.Push(0, 127, true, 0x42);

    struct Guarded {
        CanQueueEntry entry {};
        uint8_t guard[128] {};
    } out;
    ASSERT_TRUE(CANQUEUE_PopFront(&out.entry, &ring.queue));
    EXPECT_EQ(out.entry.data[7], 0x42);
    EXPECT_EQ(out.guard[0], 0);
}

}  // namespace
