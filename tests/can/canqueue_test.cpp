// The received-frame ring: capacity, refusals, wrap-around order and what a pop copies.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "core/canqueue.h"

namespace {

struct Ring {
    std::array<CanQueueEntry, 5> slots {};
    CanQueue queue {0, 0, 5, slots.data()};
    Ring() { CANQUEUE_Clear(&queue); }

    bool Push(uint32_t id)
    {
        CanQueueEntry* entry = CANQUEUE_PushBack(&queue);
        if (entry) {
            entry->id = id;
            entry->length = 0;
            entry->has_data = 0;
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
    CanQueueEntry* remote = CANQUEUE_PushBack(&ring.queue);
    *remote = {};
    remote->id = 0x0AB;
    remote->length = 4;
    std::memset(remote->data, 0x55, sizeof remote->data);
    CanQueueEntry* frame = CANQUEUE_PushBack(&ring.queue);
    *frame = {};
    frame->id = 0x80000001;
    frame->length = 2;
    frame->has_data = 1;
    std::memset(frame->data, 0x77, sizeof frame->data);

    CanQueueEntry out {};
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
    CanQueueEntry* frame = CANQUEUE_PushBack(&ring.queue);
    *frame = {};
    frame->length = 127;
    frame->has_data = 1;
    std::memset(frame->data, 0x42, sizeof frame->data);

    struct Guarded {
        CanQueueEntry entry {};
        uint8_t guard[128] {};
    } out;
    ASSERT_TRUE(CANQUEUE_PopFront(&out.entry, &ring.queue));
    EXPECT_EQ(out.entry.data[7], 0x42);
    EXPECT_EQ(out.guard[0], 0);
}

}  // namespace
