// The alert log in the EEPROM: header, entry ring and snapshot ring, walks and acknowledgement.
#include "core/alert/alertlog.h"

#include <cstring>

#include "core/sysvar/exteeprom.h"
#include "core/watchdog.h"
#include "hal/hal.h"

// RAM copies of the stored header: each ring is described by the slot of its oldest item and the
// number of items in use. Whatever changes one of these while logging also writes the matching
// header word.
uint16_t ALERT_log_count = 0;
uint16_t ALERT_log_start = 0;
uint16_t ALERT_extended_log_count = 0;
uint16_t ALERT_extended_log_start = 0;
// Not part of the stored header; start-up recounts it from the InAlarmLog flags of the entries.
uint16_t ALERT_alarm_log_count = 0;

namespace {

constexpr uint8_t kReadBank = 1;
constexpr uint16_t kEraseBlock = 64;

// Set when start-up found a damaged header: the image keeps it until the next logged event
// writes a whole new one.
bool header_damaged = false;

// Stored as raw bytes, so the order of the fields has to match the word addresses below.
struct Header {
    uint16_t log_count;
    uint16_t log_start;
    uint16_t extended_log_count;
    uint16_t extended_log_start;
};

// Header word addresses.
constexpr uint16_t kLogCountAddr = EE_ALERTLOG_HEADER_ADDR;
constexpr uint16_t kLogStartAddr = EE_ALERTLOG_HEADER_ADDR + 2;
constexpr uint16_t kExtendedCountAddr = EE_ALERTLOG_HEADER_ADDR + 4;
constexpr uint16_t kExtendedStartAddr = EE_ALERTLOG_HEADER_ADDR + 6;

void Read(uint16_t address, void* destination, uint16_t length)
{
    EXTEEPROM_Read(kReadBank, address, destination, length);
}

// The length is a single byte, so one call can write at most 255 bytes; the 64-byte erase block
// fits.
void Write(uint16_t address, const void* source, uint8_t length)
{
    EXTEEPROM_WriteBoth(address, source, length);
}

void WriteWord(uint16_t address, uint16_t value)
{
    Write(address, &value, sizeof value);
}

// The slot spacing is the size of the struct, so changing AlertLogEntry makes entries already
// stored unreadable.
uint16_t EntryAddress(uint16_t slot)
{
    return static_cast<uint16_t>(EE_ALERTLOG_START_ADDR + slot * sizeof(AlertLogEntry));
}

uint16_t SnapshotAddress(uint16_t slot)
{
    return static_cast<uint16_t>(EE_ALERTLOG_EXTENDED_INFO_START_ADDR + slot * sizeof(AlertExtendedInfo));
}

// The ring slot of the k-th newest of `count` items starting at `start` (k below the size).
uint16_t NewestSlot(uint16_t start, uint16_t count, uint16_t k, uint16_t size)
{
    // With size 10, start 7 and count 5 the items lie in slots 7, 8, 9, 0 and 1; k = 0 gives (7 +
    // 5 + 20 - 1 - 0) % 10 = 1, the newest. Adding twice the size keeps the sum from going
    // negative for an empty ring.
    return static_cast<uint16_t>((start % size + count % size + 2 * size - 1 - k) % size);
}

uint16_t NewestEntrySlot(uint16_t k)
{
    return NewestSlot(ALERT_log_start, ALERT_log_count, k, ALERT_LOG_SIZE);
}

// How many entries a walk over the whole history visits.
uint16_t StoredEntries()
{
    return ALERT_log_count < ALERT_LOG_SIZE ? ALERT_log_count : ALERT_LOG_SIZE;
}

AlertLogEntry ReadEntry(uint16_t slot)
{
    AlertLogEntry entry;
    Read(EntryAddress(slot), &entry, sizeof entry);
    return entry;
}

void WriteEntry(uint16_t slot, const AlertLogEntry& entry)
{
    Write(EntryAddress(slot), &entry, sizeof entry);
}

// A header from the image is used only when it describes rings the log can hold; the
// snapshots never outnumber the entries.
bool IsHeaderValid(const Header& header)
{
    return header.log_count <= ALERT_LOG_SIZE && header.log_start < ALERT_LOG_SIZE &&
           header.extended_log_count <= ALERT_EXTENDED_LOG_SIZE &&
           header.extended_log_start < ALERT_EXTENDED_LOG_SIZE && header.extended_log_count <= header.log_count;
}

// Writes whole blocks, so the area has to be a multiple of 64 bytes long for the last one to stop
// at its end. The zeros also form a valid header of two empty rings.
void EraseLogArea()
{
    const uint8_t zeros[kEraseBlock] = {};
    // A 32-bit address cannot wrap past 65535 and keep the loop running.
    for (uint32_t address = EE_ALERTLOG_HEADER_ADDR; address < EE_ALERTLOG_END_ADDR; address += kEraseBlock) {
        WATCHDOG_Kick();
        Write(static_cast<uint16_t>(address), zeros, kEraseBlock);
    }
}

// Changes the image only; the RAM copies are set separately by UseHeader.
void WriteHeader(const Header& header)
{
    Write(EE_ALERTLOG_HEADER_ADDR, &header, sizeof header);
    header_damaged = false;
}

void UseHeader(const Header& header)
{
    ALERT_log_count = header.log_count;
    ALERT_log_start = header.log_start;
    ALERT_extended_log_count = header.extended_log_count;
    ALERT_extended_log_start = header.extended_log_start;
}

// Recounts the alarm log and acknowledges every stored occurrence: acknowledgement does not
// outlast a restart.
void RecountStoredEntries()
{
    for (uint16_t i = 0; i < ALERT_log_count; ++i) {
        WATCHDOG_Kick();
        const auto slot = static_cast<uint16_t>((ALERT_log_start + i) % ALERT_LOG_SIZE);
        AlertLogEntry alert = ReadEntry(slot);
        if (alert.InAlarmLog) {
            FW_ASSERT(alert.Category < ALERT_CATEGORY_COUNT);
            if (alert.Category < ALERT_CATEGORY_COUNT) {
                ++ALERT_alarm_log_count;
            }
        }
        // Only entries that still carry the flag are written back, which spares the EEPROM a write
        // for each of the others.
        if (alert.Unacknowledged) {
            alert.Unacknowledged = 0;
            WriteEntry(slot, alert);
        }
    }
}

// The ring slot for a new entry; a full ring gives up its oldest entry.
uint16_t TakeEntrySlot()
{
    // While there is room the entry goes behind the newest one and the start stays put. New
    // entries arrive with InAlarmLog set, hence the alarm log count rises too.
    if (ALERT_log_count < ALERT_LOG_SIZE) {
        const auto slot = static_cast<uint16_t>((ALERT_log_start + ALERT_log_count) % ALERT_LOG_SIZE);
        ++ALERT_log_count;
        WriteWord(kLogCountAddr, ALERT_log_count);
        ++ALERT_alarm_log_count;
        return slot;
    }
    // When full, the oldest slot is reused and the start moves on while the count stays. With size
    // 10 and start 3, slot 3 is returned and the start becomes 4, which makes slot 3 the newest.
    const uint16_t slot = ALERT_log_start % ALERT_LOG_SIZE;
    ALERT_log_start = static_cast<uint16_t>((slot + 1) % ALERT_LOG_SIZE);
    WriteWord(kLogStartAddr, ALERT_log_start);
    // Has to be read here, before the caller overwrites the slot.
    const AlertLogEntry alert_buffer = ReadEntry(slot);
    FW_ASSERT(alert_buffer.Category < ALERT_CATEGORY_COUNT);
    // The replaced entry leaves the alarm log and the new one joins it.
    if (!alert_buffer.InAlarmLog) {
        ++ALERT_alarm_log_count;
    }
    return slot;
}

uint16_t TakeSnapshotSlot()
{
    // Computed before the start moves: in a full ring start plus count wraps round to the start,
    // which is the oldest snapshot, the one to replace.
    const auto slot = static_cast<uint16_t>((ALERT_extended_log_start + ALERT_extended_log_count) %
                                            ALERT_EXTENDED_LOG_SIZE);
    if (ALERT_extended_log_count >= ALERT_EXTENDED_LOG_SIZE) {
        ALERT_extended_log_start = static_cast<uint16_t>((ALERT_extended_log_start + 1) % ALERT_EXTENDED_LOG_SIZE);
        WriteWord(kExtendedStartAddr, ALERT_extended_log_start);
    } else {
        ++ALERT_extended_log_count;
        WriteWord(kExtendedCountAddr, ALERT_extended_log_count);
    }
    return slot;
}

// Acknowledges the unacknowledged entries of one alert, newest first, starting the walk at the
// k-th newest entry, until the alert has none left.
void AcknowledgeFrom(uint16_t first_k, AlertInfo& alert, uint32_t alert_ID)
{
    // Stops as soon as the alert's count reaches 0, so an alert with nothing to acknowledge costs
    // no EEPROM read.
    for (uint16_t k = first_k; k < StoredEntries() && alert.Unacknowledged != 0; ++k) {
        const uint16_t slot = NewestEntrySlot(k);
        AlertLogEntry entry = ReadEntry(slot);
        if (entry.ID != alert_ID || !entry.Unacknowledged) {
            continue;
        }
        entry.Unacknowledged = 0;
        WriteEntry(slot, entry);
        --alert.Unacknowledged;
        ALERT_CountDown(unacknowledged_count);
    }
}

}  // namespace

// Ends in one of three ways: a blank memory is erased, a damaged header gives an empty log in RAM
// only, and a valid one is taken over and its entries recounted.
void ALERT_InitLog()
{
    ALERT_alarm_log_count = 0;
    header_damaged = false;
    Header header;
    Read(EE_ALERTLOG_HEADER_ADDR, &header, sizeof header);
    // Tested before the validity check, so that a blank memory is formatted and not reported as
    // damaged. The erase has already zeroed the stored header, so no header write follows.
    if (header.log_count == ALERT_LOG_BLANK) {
        EraseLogArea();
        UseHeader(Header{});
        return;
    }
    if (!IsHeaderValid(header)) {
        FW_MESSAGE("Alert log header damaged: the log starts empty.");
        UseHeader(Header{});
        header_damaged = true;
        return;
    }
    UseHeader(header);
    RecountStoredEntries();
}

void ALERT_LogEvent(const AlertLogRecord& record)
{
    // Logging writes single header words only, so the other words of a damaged header would
    // survive unless a whole one is written first.
    if (header_damaged) {
        WriteHeader(Header{});
    }
    WriteEntry(TakeEntrySlot(), record.entry);
    // Every entry gets exactly one snapshot, in the same order. The k-th newest entry therefore
    // belongs to the k-th newest snapshot, which the clear time and ALERT_GetLogEntry rely on; no
    // link is stored.
    const uint16_t snapshot_slot = TakeSnapshotSlot();
    Write(SnapshotAddress(snapshot_slot), &record.info, sizeof record.info);
}

void ALERT_LogClearTime(uint32_t alert_ID, const AlertTime& time)
{
    const uint16_t walk = ALERT_extended_log_count < ALERT_EXTENDED_LOG_SIZE ? ALERT_extended_log_count
                                                                             : ALERT_EXTENDED_LOG_SIZE;
    // Searches only the entries that still have a snapshot. The newest match is the latest
    // activation; if its snapshot has been replaced already, the clear time is dropped.
    for (uint16_t k = 0; k < walk && k < StoredEntries(); ++k) {
        if (ReadEntry(NewestEntrySlot(k)).ID == alert_ID) {
            const uint16_t slot =
                NewestSlot(ALERT_extended_log_start, ALERT_extended_log_count, k, ALERT_EXTENDED_LOG_SIZE);
            // Writes at the very start of the snapshot, so ClearTime has to remain the first
            // member of AlertExtendedInfo.
            Write(SnapshotAddress(slot), &time, sizeof time);
            return;
        }
    }
}

bool ALERT_GetLogEntry(AlertLogRecord* destination, uint8_t alarm_log_only, uint16_t n)
{
    const uint16_t limit = alarm_log_only ? ALERT_alarm_log_count : ALERT_log_count;
    if (n >= limit || n >= ALERT_LOG_SIZE) {
        return false;
    }
    destination->entry = ReadEntry(NewestEntrySlot(n));
    // The snapshot ring may be shorter than the entry ring, so older entries can have none. They
    // get 0xFF throughout, which reads as a clear time not set.
    if (n < ALERT_EXTENDED_LOG_SIZE && n < ALERT_extended_log_count) {
        const uint16_t slot =
            NewestSlot(ALERT_extended_log_start, ALERT_extended_log_count, n, ALERT_EXTENDED_LOG_SIZE);
        Read(SnapshotAddress(slot), &destination->info, sizeof destination->info);
    } else {
        std::memset(&destination->info, 0xFF, sizeof destination->info);
    }
    return true;
}

// The destination serves as the read buffer of the search, so its contents may have changed even
// when the result is false.
bool ALERT_GetLatestUnacknowledged(AlertLogRecord* destination)
{
    if (unacknowledged_count == 0) {
        return false;
    }
    for (uint16_t n = 0; ALERT_GetLogEntry(destination, 1, n); ++n) {
        if (destination->entry.Unacknowledged) {
            return true;
        }
    }
    return false;
}

// Acknowledges all logged occurrences of the alert, in RAM and EEPROM, but does not end it: a
// latched alert goes inactive at the next ALERT_Clear.
void ALERT_Acknowledge(AlertID alert_ID)
{
    if (!ALERT_IsValidID(alert_ID)) {
        return;
    }
    AcknowledgeFrom(0, ALERT_info[alert_ID], alert_ID);
}

// Finds the newest unacknowledged entry and acknowledges every occurrence of its alert, not just
// that entry.
void ALERT_AcknowledgeLatest()
{
    for (uint16_t k = 0; k < StoredEntries(); ++k) {
        const uint16_t slot = NewestEntrySlot(k);
        AlertLogEntry alert = ReadEntry(slot);
        if (!alert.Unacknowledged) {
            continue;
        }
        FW_ASSERT(alert.ID < ALERT_MAX_COUNT);
        // Such an entry has no slot in ALERT_info, so the search goes on to older ones.
        if (alert.ID >= ALERT_MAX_COUNT) {
            continue;
        }
        // The newest unacknowledged entry is acknowledged whatever its alert still counts, so
        // that it can never stay the latest for good; then the alert's older ones.
        AlertInfo& owner = ALERT_info[alert.ID];
        alert.Unacknowledged = 0;
        WriteEntry(slot, alert);
        // The alert may count none although its entry is open, for instance after being
        // unregistered; without the check the byte would wrap to 255.
        if (owner.Unacknowledged != 0) {
            --owner.Unacknowledged;
        }
        ALERT_CountDown(unacknowledged_count);
        // Entry k is done already, so the walk goes on with the next older one.
        AcknowledgeFrom(static_cast<uint16_t>(k + 1), owner, alert.ID);
        return;
    }
}

uint16_t ALERT_GetLogCount()
{
    return ALERT_alarm_log_count;
}

uint16_t ALERT_GetHistoryCount()
{
    return ALERT_log_count;
}

// Only takes entries out of the alarm log; they remain in the history with their snapshots. A kind
// of -1 matches every entry, including one whose category is out of range.
void ALERT_RemoveFromLog(int16_t kind)
{
    for (uint16_t k = 0; k < StoredEntries(); ++k) {
        const uint16_t slot = NewestEntrySlot(k);
        AlertLogEntry entry = ReadEntry(slot);
        if (!entry.InAlarmLog) {
            continue;
        }
        if (kind == -1 || (entry.Category < ALERT_CATEGORY_COUNT && ALERT_category[entry.Category].KindText == kind)) {
            entry.InAlarmLog = 0;
            WriteEntry(slot, entry);
        }
    }
}

void ALERT_ResetLog(uint8_t erase_history)
{
    if (erase_history) {
        // Emptying the header is enough: old entries keep their bytes but can no longer be
        // reached. It also ends the damaged state.
        UseHeader(Header{});
        WriteHeader(Header{});
        // Erasing the history does not end any alert, so the kind counts are taken again from
        // those still active.
        ALERT_RecountActiveKinds();
    } else {
        ALERT_RemoveFromLog(-1);
    }
    // Correct for both branches: either no entry is left or none carries InAlarmLog any more.
    ALERT_alarm_log_count = 0;
}
