// Checks of the alert engine: start-up state, registration, setting, acknowledgement, the log
// rings in the EEPROM images and the LED status.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "CheckLog.h"
#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "core/alert/alert.h"
#include "core/alert/alertlog.h"
#include "core/alert/alertsignal.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/sysvar.h"

// Every check starts with the log as the image holds it, assertions unlogged, and ends with an
// empty log header written back to the images.
void Test_Alert_SetUp()
{
    // Switched off before the open and the initialisation, so assertions raised by those two calls
    // are covered as well.
    TestForm->AssertsEnabled = false;
    EXTEEPROM_Open();
    ALERT_Init();
}

void Test_Alert_TearDown()
{
    // Has to run while the engine is up and the images are open, because it writes the header
    // back. Without it the next check would load this check's entries, and the clean start-up
    // checks would find a log that is not empty.
    ALERT_ResetLog(1);
    ALERT_Exit();
    EXTEEPROM_Close();
    // Sets the flag to true whatever it was before the set-up, so a run that had assertions off
    // continues with them on.
    TestForm->AssertsEnabled = true;
}

namespace {

// Registers every alert with text tag ID + 123, no detector.
void RegisterAll(uint8_t category)
{
    // Goes through the whole ID range, so ID 0 gets text tag 123 and ID 10 gets 133. With a null
    // detector the alerts change through the direct ALERT_Set and ALERT_Clear calls of the checks.
    for (uint16_t id = 0; id < ALERT_MAX_COUNT; ++id) {
        ALERT_Register(static_cast<AlertID>(id), static_cast<uint16_t>(id + 123), category, nullptr);
    }
}

// Sets an alert at once, whatever delay its registration loaded.
void SetNow(AlertID id)
{
    // Registration loads the timer with the delay of the category, so the zero has to be written
    // after ALERT_Register and before ALERT_Set.
    ALERT_info[id].Timer = 0;
    ALERT_Set(id);
}

// Registers an alert of category A and sets it.
void Raise(uint16_t n)
{
    const auto id = static_cast<AlertID>(n);
    // Registering comes first because it reloads the timer; done after SetNow it would come too
    // late to give the alert its category and tag.
    ALERT_Register(id, static_cast<uint16_t>(n + 123), ALERT_CATEGORY_A, nullptr);
    SetNow(id);
}

AlertID RandomAlert()
{
    // The remainder lies between 0 and ALERT_MAX_COUNT - 1, so it is a valid index into
    // ALERT_info. The same ID may come up several times in one check.
    return static_cast<AlertID>(std::rand() % ALERT_MAX_COUNT);
}

// One logged activation of a random alert, cleared again.
void RandomEvent()
{
    const AlertID id = RandomAlert();
    SetNow(id);
    // Leaves the alert inactive, so the next draw of the same ID is a new activation and not a
    // repeat on an alert still set.
    ALERT_Clear(id);
}

// A random alert set and cleared with a random value in a variable outside the snapshot.
void RandomEventWithNoise()
{
    const AlertID id = RandomAlert();
    ALERT_info[id].Timer = 0;
    // Written before ALERT_Set, so the variable already has its new value when the alert is
    // logged. The remainder is 0 to 255, the full range of the byte.
    variable.CIRCULATION_E21_G3_ANALOG = static_cast<uint8_t>(std::rand() % 256);
    ALERT_Set(id);
    ALERT_Clear(id);
}

// Reads by position in the ring, not by age: slot 2 starts two entry sizes after the start
// address. The slot is not checked against ALERT_LOG_SIZE, and the destination must have room for
// a whole AlertLogEntry.
void ReadEntrySlot(uint16_t slot, void* destination)
{
    EXTEEPROM_Read(1, static_cast<uint16_t>(EE_ALERTLOG_START_ADDR + slot * sizeof(AlertLogEntry)),
                   static_cast<uint8_t*>(destination), sizeof(AlertLogEntry));
}

// Whether the newest entry as the log reads it back is the bytes of this entry slot.
bool NewestEntryIsSlot(uint16_t slot)
{
    // Raw bytes, so the comparison below covers the whole entry, padding included, and not just
    // selected fields.
    uint8_t stored[sizeof(AlertLogEntry)];
    ReadEntrySlot(slot, stored);
    AlertLogRecord record;
    // Index 0 asks for the newest entry. It goes through the engine's own start and count, while
    // ReadEntrySlot works out the address itself, so the two agree only if the engine wrote where
    // it says it did.
    ALERT_GetLogEntry(&record, 0, 0);
    return std::memcmp(stored, &record.entry, sizeof stored) == 0;
}

// Empties both rings in the engine's memory only; the header words follow at the next event.
void EmptyLogInMemory()
{
    // With start and count both at 0 the next event goes into slot 0, which is what lets a check
    // pair event i with slot i.
    ALERT_log_count = 0;
    ALERT_log_start = 0;
    ALERT_extended_log_count = 0;
    ALERT_extended_log_start = 0;
}

// The counterpart of ReadEntrySlot for the snapshot ring, which has its own start address and
// record size; the destination must hold a whole AlertExtendedInfo.
void ReadSnapshotSlot(uint16_t slot, void* destination)
{
    EXTEEPROM_Read(1, static_cast<uint16_t>(EE_ALERTLOG_EXTENDED_INFO_START_ADDR + slot * sizeof(AlertExtendedInfo)),
                   static_cast<uint8_t*>(destination), sizeof(AlertExtendedInfo));
}

class AlertEngineTestLogEmptyOnCleanStartupTest : public Test {
public:
    AlertEngineTestLogEmptyOnCleanStartupTest() : Test("LogEmptyOnCleanStartupTest") {}
    void Execute(TestResult& result) override
    {
        Test_Alert_SetUp();
        // Holds because Test_Alert_TearDown of the check before emptied the log in the images; a
        // check that skipped it would show up here.
        CHECK_EQUAL(ALERT_log_count, 0);
        CHECK_EQUAL(ALERT_extended_log_count, 0);
        Test_Alert_TearDown();
    }
};

class AlertEngineTestIndicesZeroOnCleanStartupTest : public Test {
public:
    AlertEngineTestIndicesZeroOnCleanStartupTest() : Test("IndicesZeroOnCleanStartupTest") {}
    void Execute(TestResult& result) override
    {
        Test_Alert_SetUp();
        CHECK_EQUAL(ALERT_log_start, 0);
        CHECK_EQUAL(ALERT_extended_log_start, 0);
        Test_Alert_TearDown();
    }
};

class AlertEngineTestDetectionEnabledAfterInitTest : public Test {
public:
    AlertEngineTestDetectionEnabledAfterInitTest() : Test("DetectionEnabledAfterInitTest") {}
    void Execute(TestResult& result) override
    {
        Test_Alert_SetUp();
        // ALERT_Init switches detection on by itself, so a check that wants no scanning has to
        // switch it off after the initialisation.
        CHECK(ALERT_detect_alerts);
        Test_Alert_TearDown();
    }
};

class AlertEngineTestActiveAndUnAckedCountersZeroOnCleanStartupTest : public Test {
public:
    AlertEngineTestActiveAndUnAckedCountersZeroOnCleanStartupTest()
        : Test("ActiveAndUnAckedCountersZeroOnCleanStartupTest")
    {
    }
    void Execute(TestResult& result) override
    {
        Test_Alert_SetUp();
        CHECK_EQUAL(active_alert_count, 0);
        CHECK_EQUAL(unacknowledged_count, 0);
        Test_Alert_TearDown();
    }
};

class AlertEngineTestParametersStoredTest : public Test {
public:
    AlertEngineTestParametersStoredTest() : Test("ParametersStoredTest") {}
    void Execute(TestResult& result) override
    {
        // A detector value that is stored and compared, never called.
        const auto fake_detector = reinterpret_cast<AlertDetector>(static_cast<intptr_t>(123456));
        Test_Alert_SetUp();
        ALERT_Register(aID_SENSOR_GT10_LOW_ERROR, 54321, ALERT_CATEGORY_K, fake_detector);
        CHECK(ALERT_info[aID_SENSOR_GT10_LOW_ERROR].TextTag == 54321);
        CHECK(ALERT_info[aID_SENSOR_GT10_LOW_ERROR].Category == ALERT_CATEGORY_K);
        // Called directly and not through CHECK, so the condition text can give the number while
        // the code compares with the local constant.
        CheckCondition(L"ALERT_info[aID_SENSOR_GT10_LOW_ERROR].Detector == (AlertDetector)123456",
                       ALERT_info[aID_SENSOR_GT10_LOW_ERROR].Detector == fake_detector, result, __FILE__, __LINE__);
        // Registration alone must leave the alert idle: neither active nor waiting for
        // acknowledgement, and with no snapshot asked for.
        CHECK(ALERT_info[aID_SENSOR_GT10_LOW_ERROR].Active == 0);
        CHECK(ALERT_info[aID_SENSOR_GT10_LOW_ERROR].Unacknowledged == 0);
        CHECK(ALERT_info[aID_SENSOR_GT10_LOW_ERROR].StoreExtendedInfo == 0);
        // Registration starts the timer at the delay of the category, which is why SetNow clears
        // it before setting an alert.
        CHECK(ALERT_info[aID_SENSOR_GT10_LOW_ERROR].Timer == ALERT_category[ALERT_CATEGORY_K].Delay);
        // The fake detector must not stay registered where a scan could call it.
        ALERT_Unregister(aID_SENSOR_GT10_LOW_ERROR);
        Test_Alert_TearDown();
    }
};

class AlertEngineTestTestSetTest : public Test {
public:
    AlertEngineTestTestSetTest() : Test("TestSetTest") {}
    void Execute(TestResult& result) override
    {
        Test_Alert_SetUp();
        for (uint16_t n = 0; n < ALERT_MAX_COUNT; ++n) {
            Raise(n);
        }
        // The literal is the value of ALERT_MAX_COUNT, one count for each alert raised. It has to
        // be changed together with the number of alerts, as does the 329 in the next check.
        CHECK_EQUAL(ALERT_GetUnacknowledgedCount(), 330);
        CHECK_EQUAL(ALERT_GetActiveCount(), 330);
        Test_Alert_TearDown();
    }
};

class AlertEngineTestTestAcknowledgeTest : public Test {
public:
    AlertEngineTestTestAcknowledgeTest() : Test("TestAcknowledgeTest") {}
    void Execute(TestResult& result) override
    {
        Test_Alert_SetUp();
        for (uint16_t n = 0; n < ALERT_MAX_COUNT; ++n) {
            Raise(n);
        }
        ALERT_Acknowledge(static_cast<AlertID>(10));
        // One acknowledgement out of 330 leaves 329, so the call must affect the given alert and
        // no other.
        CHECK_EQUAL(ALERT_GetUnacknowledgedCount(), 329);
        CHECK(ALERT_IsAcknowledged((AlertID)10));
        Test_Alert_TearDown();
    }
};

class AlertEngineTestTestAcknowledgeLatestTest : public Test {
public:
    AlertEngineTestTestAcknowledgeLatestTest() : Test("TestAcknowledgeLatestTest") {}
    void Execute(TestResult& result) override
    {
        AlertLogRecord alert;
        Test_Alert_SetUp();
        // ALERT_CATEGORY_COUNT serves only as a number of alerts here; Raise registers them all in
        // category A.
        for (uint16_t n = 0; n < ALERT_CATEGORY_COUNT; ++n) {
            Raise(n);
        }
        for (int i = 0; i < ALERT_CATEGORY_COUNT; ++i) {
            ALERT_AcknowledgeLatest();
            // Expects the reverse of the order of raising: the first pass acknowledges the highest
            // ID, raised last, and the last pass acknowledges ID 0.
            CHECK(ALERT_IsAcknowledged((AlertID)((ALERT_CATEGORY_COUNT - 1) - i)));
        }
        CHECK_EQUAL(ALERT_GetUnacknowledgedCount(), 0);
        // With nothing left to acknowledge the lookup has to return false, so the record passed in
        // is not examined.
        CHECK(!ALERT_GetLatestUnacknowledged(&alert));
        Test_Alert_TearDown();
    }
};

class AlertEngineTestTestAcknowledge2Test : public Test {
public:
    AlertEngineTestTestAcknowledge2Test() : Test("TestAcknowledge2Test") {}
    void Execute(TestResult& result) override
    {
        AlertLogRecord alert;
        Test_Alert_SetUp();
        for (uint16_t n = 0; n < ALERT_MAX_COUNT; ++n) {
            Raise(n);
            // Acknowledged straight after it is raised, so at most one alert is waiting at a time,
            // while the loop still takes every ID through both steps.
            ALERT_Acknowledge(static_cast<AlertID>(n));
        }
        CHECK_EQUAL(ALERT_GetUnacknowledgedCount(), 0);
        CHECK(!ALERT_GetLatestUnacknowledged(&alert));
        Test_Alert_TearDown();
    }
};

class AlertEngineTestAddMaxExtendedInfoTest : public Test {
public:
    AlertEngineTestAddMaxExtendedInfoTest() : Test("AddMaxExtendedInfoTest") {}
    void Execute(TestResult& result) override
    {
        Test_Alert_SetUp();
        RegisterAll(ALERT_CATEGORY_E);
        for (int i = 0; i < ALERT_EXTENDED_LOG_SIZE; ++i) {
            RandomEvent();
        }
        // The literal is ALERT_EXTENDED_LOG_SIZE, so the ring is exactly full here and each
        // further event has to push out the oldest snapshot.
        CHECK_EQUAL(ALERT_extended_log_count, 20);
        for (int i = 0; i < ALERT_EXTENDED_LOG_SIZE; ++i) {
            const uint16_t count = ALERT_extended_log_count;
            const uint16_t start = ALERT_extended_log_start;
            RandomEvent();
            CHECK_EQUAL(ALERT_extended_log_count, count);
            // In a full ring the start moves on by one, or wraps to 0 from a higher slot.
            // Beginning at 0, the 20 passes go 0 to 1 and so on up to 18 to 19, and the last goes
            // from 19 back to 0.
            CHECK(start + 1 == ALERT_extended_log_start || (ALERT_extended_log_start == 0 && start > 0));
        }
        Test_Alert_TearDown();
    }
};

class AlertEngineTestAddMaxEventsTest : public Test {
public:
    AlertEngineTestAddMaxEventsTest() : Test("AddMaxEventsTest") {}
    void Execute(TestResult& result) override
    {
        Test_Alert_SetUp();
        RegisterAll(ALERT_CATEGORY_E);
        // Declares the ring full without writing its entries, so the first event already takes the
        // path that replaces the oldest one.
        ALERT_log_count = ALERT_LOG_SIZE;
        for (int i = 0; i < 5; ++i) {
            const uint16_t alarm = ALERT_alarm_log_count;
            const uint16_t count = ALERT_log_count;
            const uint16_t start = ALERT_log_start;
            RandomEvent();
            CHECK_EQUAL(ALERT_log_count, count);
            // Events of category E must leave the alarm count alone even when they push out older
            // entries.
            CHECK_EQUAL(ALERT_alarm_log_count, alarm);
            CHECK(start + 1 == ALERT_log_start || (ALERT_log_start == 0 && start > 0));
        }
        Test_Alert_TearDown();
    }
};

class AlertEngineTestReadBackTest : public Test {
public:
    AlertEngineTestReadBackTest() : Test("ReadBackTest") {}
    void Execute(TestResult& result) override
    {
        Test_Alert_SetUp();
        RegisterAll(ALERT_CATEGORY_E);
        // Empties the entry ring alone, so the five events below land in slots 0 to 4 and i can
        // serve as the slot number.
        ALERT_log_count = 0;
        ALERT_log_start = 0;
        for (uint16_t i = 0; i < 5; ++i) {
            const AlertID id = RandomAlert();
            SetNow(id);
            // Compared while the alert is still set, so what is tested is the entry as ALERT_Set
            // wrote it.
            if (!NewestEntryIsSlot(i)) {
                REPORT_FAILURE(L"ERROR using Read/Write");
            }
            ALERT_Clear(id);
        }
        Test_Alert_TearDown();
    }
};

class AlertEngineTestReadBackExtendedInfoTest : public Test {
public:
    AlertEngineTestReadBackExtendedInfoTest() : Test("ReadBackExtendedInfoTest") {}
    void Execute(TestResult& result) override
    {
        Test_Alert_SetUp();
        RegisterAll(ALERT_CATEGORY_E);
        EmptyLogInMemory();
        // Two events more than the 20 slots, so the wrap is covered: event 20 is expected in slot
        // 0 and event 21 in slot 1.
        for (uint16_t i = 0; i < 22; ++i) {
            RandomEventWithNoise();
            uint8_t stored[sizeof(AlertExtendedInfo)];
            ReadSnapshotSlot(i % ALERT_EXTENDED_LOG_SIZE, stored);
            AlertLogRecord record;
            ALERT_GetLogEntry(&record, 0, 0);
            if (std::memcmp(stored, &record.info, sizeof stored) != 0) {
                REPORT_FAILURE(L"ERROR using Read/Write");
            }
        }
        Test_Alert_TearDown();
    }
};

class AlertEngineTestExtendedInfoBugPinDown1Test : public Test {
public:
    AlertEngineTestExtendedInfoBugPinDown1Test() : Test("ExtendedInfoBugPinDown1Test") {}
    void Execute(TestResult& result) override
    {
        Test_Alert_SetUp();
        RegisterAll(ALERT_CATEGORY_E);
        EmptyLogInMemory();
        uint8_t first[sizeof(AlertLogEntry)] = {};
        // Exactly enough events to fill the entry ring without wrapping, so slot 0 is written
        // once. One more event would rightly replace it and make the comparison below fail.
        for (uint16_t i = 0; i < ALERT_LOG_SIZE; ++i) {
            RandomEventWithNoise();
            if (i == 0) {
                ReadEntrySlot(0, first);
                // Makes sure the reference copy is good at the start; otherwise two equal but
                // wrong copies would pass at the end.
                if (!NewestEntryIsSlot(0)) {
                    REPORT_FAILURE(L"Basic information was not stored correctly.");
                }
            }
        }
        uint8_t last[sizeof(AlertLogEntry)];
        ReadEntrySlot(0, last);
        if (std::memcmp(first, last, sizeof first) != 0) {
            REPORT_FAILURE(L"Extended information overwrote basic information.");
        }
        Test_Alert_TearDown();
    }
};

class AlertEngineTestOverflowAlertBufferTest : public Test {
public:
    AlertEngineTestOverflowAlertBufferTest() : Test("OverflowAlertBufferTest") {}
    void Execute(TestResult& result) override
    {
        Test_Alert_SetUp();
        uint8_t filler[sizeof(AlertLogEntry)];
        // Overwrites what earlier checks left in the slots, so an entry the engine fails to write
        // cannot be mistaken for a new one.
        std::memset(filler, 0xFF, sizeof filler);
        for (uint16_t slot = 0; slot < ALERT_LOG_SIZE; ++slot) {
            EXTEEPROM_Write(1, static_cast<uint16_t>(EE_ALERTLOG_START_ADDR + slot * sizeof filler), filler,
                            sizeof filler);
        }
        RegisterAll(ALERT_CATEGORY_E);
        ALERT_log_count = 0;
        for (uint16_t n = 0; n < ALERT_LOG_SIZE + 10; ++n) {
            const auto id = static_cast<AlertID>(n % ALERT_MAX_COUNT);
            SetNow(id);
            ALERT_Clear(id);
            // The count grows with the events and then stops: n = 0 expects 1, n = ALERT_LOG_SIZE
            // - 1 expects ALERT_LOG_SIZE, and the ten events after that expect the same.
            CHECK_EQUAL(ALERT_log_count, n < ALERT_LOG_SIZE ? n + 1 : ALERT_LOG_SIZE);
        }
        for (uint16_t i = 0; i < ALERT_LOG_SIZE; ++i) {
            // i + 10 is the number of the event, as the first ten were overwritten. i = 0 reads
            // slot 10, written by event 10, and the last i reads slot 9, written by event
            // ALERT_LOG_SIZE + 9. Slot and ID wrap at different sizes, hence the two remainders.
            const auto slot = static_cast<uint16_t>((i + 10) % ALERT_LOG_SIZE);
            AlertLogEntry entry;
            ReadEntrySlot(slot, &entry);
            CHECK_EQUAL(entry.ID, (i + 10) % ALERT_MAX_COUNT);
        }
        Test_Alert_TearDown();
    }
};

class AlertEngineTestactive_warning_count_BugPinDown1Test : public Test {
public:
    AlertEngineTestactive_warning_count_BugPinDown1Test() : Test("active_warning_count_BugPinDown1Test") {}
    void Execute(TestResult& result) override
    {
        Test_Alert_SetUp();
        ALERT_Register(aID_HIGH_T8_T9_DELTA_WARNING, 123, ALERT_CATEGORY_I, nullptr);
        SetNow(aID_HIGH_T8_T9_DELTA_WARNING);
        CHECK_EQUAL(active_warning_count, 1);
        ALERT_Clear(aID_HIGH_T8_T9_DELTA_WARNING);
        CHECK_EQUAL(active_warning_count, 0);
        Test_Alert_TearDown();
    }
};

// The LED status for brand 4 through a fixed sequence over an alarm (2, latched), a warning (1)
// and an information alert (0).
class AlertEngineTestAlertLEDStatusHalvornTest : public Test {
public:
    AlertEngineTestAlertLEDStatusHalvornTest() : Test("AlertLEDStatusHalvornTest") {}
    void Execute(TestResult& result) override
    {
        enum Action { None, Set, Acknowledge, Clear };
        struct Step {
            Action action;
            AlertID alert;
            uint8_t expected_status;
        };
        static constexpr Step kSteps[] = {
            {None, aID_SENSOR_GT1_LOW_ERROR, 0},
            {Set, aID_SENSOR_GT2_LOW_ERROR, 1},          {Acknowledge, aID_SENSOR_GT2_LOW_ERROR, 1},
            {Clear, aID_SENSOR_GT2_LOW_ERROR, 0},        {Set, aID_SENSOR_GT1_HIGH_ERROR, 2},
            {Acknowledge, aID_SENSOR_GT1_HIGH_ERROR, 2}, {Clear, aID_SENSOR_GT1_HIGH_ERROR, 0},
            {Set, aID_SENSOR_GT1_LOW_ERROR, 0},          {Clear, aID_SENSOR_GT1_LOW_ERROR, 0},
            {Set, aID_SENSOR_GT2_LOW_ERROR, 1},          {Set, aID_SENSOR_GT1_HIGH_ERROR, 1},
            {Set, aID_SENSOR_GT1_LOW_ERROR, 1},          {Acknowledge, aID_SENSOR_GT2_LOW_ERROR, 1},
            {Clear, aID_SENSOR_GT2_LOW_ERROR, 2},        {Acknowledge, aID_SENSOR_GT1_HIGH_ERROR, 2},
            {Clear, aID_SENSOR_GT1_HIGH_ERROR, 0},       {Clear, aID_SENSOR_GT1_LOW_ERROR, 0},
        };
        // Written before the set-up, so it is in place when ALERT_Init runs; the expected statuses
        // in the table belong to this value.
        variable.UI_BRAND = 4;
        Test_Alert_SetUp();
        ALERT_Register(aID_SENSOR_GT2_LOW_ERROR, 0, ALERT_CATEGORY_A, nullptr);
        ALERT_Register(aID_SENSOR_GT1_HIGH_ERROR, 0, ALERT_CATEGORY_I, nullptr);
        ALERT_Register(aID_SENSOR_GT1_LOW_ERROR, 0, ALERT_CATEGORY_Z, nullptr);
        for (const Step& step : kSteps) {
            switch (step.action) {
            case None:
                break;
            case Set:
                // Goes through SetNow because the status is compared right after the step, with no
                // time for a category delay to run out.
                SetNow(step.alert);
                break;
            case Acknowledge:
                ALERT_Acknowledge(step.alert);
                break;
            case Clear:
                ALERT_Clear(step.alert);
                break;
            }
            CHECK_EQUAL(ALERT_GetLEDStatus(), step.expected_status);
        }
        ALERT_Unregister(aID_SENSOR_GT2_LOW_ERROR);
        ALERT_Unregister(aID_SENSOR_GT1_HIGH_ERROR);
        ALERT_Unregister(aID_SENSOR_GT1_LOW_ERROR);
        Test_Alert_TearDown();
    }
};

// The test classes are reached only through this list, so a new one has to be added here to take
// part.
CheckSet<AlertEngineTestLogEmptyOnCleanStartupTest, AlertEngineTestIndicesZeroOnCleanStartupTest,
         AlertEngineTestDetectionEnabledAfterInitTest, AlertEngineTestActiveAndUnAckedCountersZeroOnCleanStartupTest,
         AlertEngineTestParametersStoredTest, AlertEngineTestTestSetTest, AlertEngineTestTestAcknowledgeTest,
         AlertEngineTestTestAcknowledgeLatestTest, AlertEngineTestTestAcknowledge2Test,
         AlertEngineTestAddMaxExtendedInfoTest, AlertEngineTestAddMaxEventsTest, AlertEngineTestReadBackTest,
         AlertEngineTestReadBackExtendedInfoTest, AlertEngineTestExtendedInfoBugPinDown1Test,
         AlertEngineTestOverflowAlertBufferTest, AlertEngineTestactive_warning_count_BugPinDown1Test,
         AlertEngineTestAlertLEDStatusHalvornTest>
    checks;

}  // namespace

void Test_Alert_Init()
{
    checks.Construct();
}

void Test_Alert_Exit()
{
    checks.Destroy();
}
