// Checks of the received-frame queue: capacity, refusal when full or empty, wrap-around and order.
#include <string>

#include "CheckSet.h"
#include "Test.h"
#include "core/communication/canqueue.h"

namespace {

// Slots in the ring's storage. One of them stays unused: the checks put in QUEUE_SIZE - 1 = 30
// entries and expect the next push to be refused, which leaves front equal to rear to mean empty.
constexpr int QUEUE_SIZE = 31;

// A queue over local storage, cleared once at the start of the run.
struct LocalQueue {
    CanQueueEntry entries[QUEUE_SIZE] = {};
    // The queue points into this object's own array, so a copied LocalQueue would still work on
    // the entries of the one it was copied from. The checks therefore take test_queue by
    // reference.
    CanQueue test_queue = {0, 0, QUEUE_SIZE, entries};

    LocalQueue() { CANQUEUE_Clear(&test_queue); }
};

// What the checks share: push steps that each check for an entry and number it.
class QueueCheck : public Test {
protected:
    using Test::Test;

    void PushSteps(TestResult& result, CanQueue& test_queue, int count)
    {
        for (int i = 0; i < count; ++i) {
            // A push hands back the slot itself, and the caller fills it in afterwards. The id is
            // the step's number, counted from 0 again in each call.
            CanQueueEntry* queue_entry = CANQUEUE_PushBack(&test_queue);
            CHECK(queue_entry);
            // A failed CHECK does not leave the function, so the null of a refused push must be
            // kept away from the writes below.
            if (queue_entry) {
                queue_entry->id = i;
                queue_entry->length = 2;
            }
        }
    }
};

class QueueTestOverFlowTest : public QueueCheck {
public:
    QueueTestOverFlowTest() : QueueCheck("OverFlowTest") {}
    void Execute(TestResult& result) override
    {
        LocalQueue local;
        CanQueue& test_queue = local.test_queue;
        PushSteps(result, test_queue, QUEUE_SIZE - 1);
        CHECK(!CANQUEUE_PushBack(&test_queue));
    }
};

// Fills the ring and drains it: 30 pops succeed and the 31st must be refused.
class QueueTestOverFlowAndDeleteAllTest : public QueueCheck {
public:
    QueueTestOverFlowAndDeleteAllTest() : QueueCheck("OverFlowAndDeleteAllTest") {}
    void Execute(TestResult& result) override
    {
        LocalQueue local;
        CanQueue& test_queue = local.test_queue;
        CanQueueEntry queue_entry2 = {};
        PushSteps(result, test_queue, QUEUE_SIZE - 1);
        for (int i = 0; i < QUEUE_SIZE - 1; ++i) {
            CHECK(CANQUEUE_PopFront(&queue_entry2, &test_queue));
        }
        CHECK(!CANQUEUE_PopFront(&queue_entry2, &test_queue));
    }
};

class QueueTestUnderFlowTest : public QueueCheck {
public:
    QueueTestUnderFlowTest() : QueueCheck("UnderFlowTest") {}
    void Execute(TestResult& result) override
    {
        LocalQueue local;
        CanQueue& test_queue = local.test_queue;
        CanQueueEntry queue_entry2 = {};
        CanQueueEntry* queue_entry = CANQUEUE_PushBack(&test_queue);
        CHECK(queue_entry);
        if (queue_entry) {
            queue_entry->length = 2;
        }
        CHECK(CANQUEUE_PopFront(&queue_entry2, &test_queue));
        CHECK(!CANQUEUE_PopFront(&queue_entry2, &test_queue));
    }
};

class QueueTestUnderFlowFromEmptyTest : public QueueCheck {
public:
    QueueTestUnderFlowFromEmptyTest() : QueueCheck("UnderFlowFromEmptyTest") {}
    void Execute(TestResult& result) override
    {
        LocalQueue local;
        CanQueue& test_queue = local.test_queue;
        CanQueueEntry queue_entry = {};
        CHECK(!CANQUEUE_PopFront(&queue_entry, &test_queue));
    }
};

// One pop from a full ring must make room for one push: 30 entries, then 29, then 30 again.
class QueueTestRemoveOneFromFullQueueTest : public QueueCheck {
public:
    QueueTestRemoveOneFromFullQueueTest() : QueueCheck("RemoveOneFromFullQueueTest") {}
    void Execute(TestResult& result) override
    {
        LocalQueue local;
        CanQueue& test_queue = local.test_queue;
        CanQueueEntry queue_entry2 = {};
        PushSteps(result, test_queue, QUEUE_SIZE - 1);
        CHECK(CANQUEUE_PopFront(&queue_entry2, &test_queue));
        CanQueueEntry* queue_entry = CANQUEUE_PushBack(&test_queue);
        CHECK(queue_entry);
    }
};

class QueueTestAddXRemoveXTest : public QueueCheck {
public:
    QueueTestAddXRemoveXTest() : QueueCheck("AddXRemoveXTest") {}
    void Execute(TestResult& result) override
    {
        LocalQueue local;
        CanQueue& test_queue = local.test_queue;
        CanQueueEntry queue_entry2 = {};
        // The rounds hold 0 to 30 entries, together 465, which is 15 times around the 31 slots.
        // Later rounds therefore start at other slots than the first, and some of them run over
        // the end of the array.
        for (int x = 0; x < QUEUE_SIZE; ++x) {
            PushSteps(result, test_queue, x);
            for (int i = 0; i < x; ++i) {
                CHECK(CANQUEUE_PopFront(&queue_entry2, &test_queue));
            }
            CHECK(test_queue.front == test_queue.rear);
        }
    }
};

class QueueTestConsistencyTest : public QueueCheck {
public:
    QueueTestConsistencyTest() : QueueCheck("ConsistencyTest") {}
    void Execute(TestResult& result) override
    {
        LocalQueue local;
        CanQueue& test_queue = local.test_queue;
        CanQueueEntry queue_entry2 = {};
        for (int x = 0; x < QUEUE_SIZE; ++x) {
            for (int j = 0; j < x; ++j) {
                CanQueueEntry* queue_entry = CANQUEUE_PushBack(&test_queue);
                if (!queue_entry) {
                    REPORT_FAILURE(L"Could not push");
                    continue;
                }
                // The id gives the place within the round and data[0] the round itself, so an
                // entry left from an earlier round shows by its data even where its id fits. x
                // stays at 30 or below, so the cast loses nothing.
                queue_entry->id = j;
                queue_entry->data[0] = static_cast<uint8_t>(x);
                queue_entry->length = 1;
                queue_entry->has_data = 1;
            }
            for (int i = 0; i < x; ++i) {
                if (!CANQUEUE_PopFront(&queue_entry2, &test_queue)) {
                    REPORT_FAILURE(L"Could not pop");
                    continue;
                }
                // The CHECK repeats the comparison around it, so it is reached just on a mismatch,
                // where it is sure to report.
                if (queue_entry2.id != (unsigned int)i) {
                    CHECK(queue_entry2.id == (unsigned int)i);
                }
                if (queue_entry2.data[0] != x) {
                    CHECK_EQUAL(queue_entry2.data[0], x);
                }
            }
            CHECK(!CANQUEUE_PopFront(&queue_entry2, &test_queue));
        }
    }
};

// Each check builds a LocalQueue of its own, so the order of this list has no effect on the
// results.
CheckSet<QueueTestOverFlowTest, QueueTestOverFlowAndDeleteAllTest, QueueTestUnderFlowTest,
    QueueTestUnderFlowFromEmptyTest, QueueTestRemoveOneFromFullQueueTest, QueueTestAddXRemoveXTest,
    QueueTestConsistencyTest>
    checks;

}  // namespace

void Test_Queue_Init() { checks.Construct(); }

void Test_Queue_Exit() { checks.Destroy(); }
