// Service reads and writes, and the flash read-out.
#include "core/communication/communication_service.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>

#include "core/communication/boardtables.h"
#include "core/communication/communication.h"
#include "core/communication/communication_presence.h"
#include "core/datetime.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/sysvar_eeprom.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "core/timer.h"
#include "core/value_codes.h"
#include "core/watchdog.h"
#include "core/weekprogram.h"
#include "hal/hal.h"

uint32_t COMMUNICATION_readout_length;
uint32_t COMMUNICATION_readout_offset;

namespace {

constexpr uint8_t READOUT_BOARD_TIMEOUT = 255;
// A little-endian word of the database in flash.
uint32_t FlashWord(uint32_t address)
{
    uint8_t bytes[4] = {};
    FLASH_Read(address, bytes, sizeof bytes);
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// The length of the database's record area.
uint32_t DatabaseSize() { return FlashWord(0); }

// The CRC stored after the records.
uint32_t StoredDatabaseCrc(uint32_t size) { return FlashWord(size + SYSVAR_FIRST_RECORD); }

void Answer(const CanQueueEntry& request, uint8_t length, const uint8_t* data)
{
    COMMUNICATION_Send(CANID_WithKind(request.id, CANID_KIND_ANSWER), length, data);
}

void AnswerValue(const CanQueueEntry& request, uint32_t value, uint8_t size)
{
    uint8_t data[4];
    CANID_WriteBigEndian(value, size, data);
    Answer(request, size, data);
}

// After a complete read-out: the CRC, an empty version frame to every board and the date and
// time to every extra board.
void SendReadoutTail(const CanQueueEntry& request, uint32_t size)
{
    uint8_t crc[4];
    CANID_WriteBigEndian(StoredDatabaseCrc(size), 4, crc);
    COMMUNICATION_Send(
        CANID_WithParameter(CANID_WithKind(request.id, CANID_KIND_ANSWER), SERVICE_DATABASE_CRC), 4, crc);
    for (const BoardMessageList& list : COMMUNICATION_board_lists) {
        for (int k = list.count - 1; k >= 0; --k) {
            if (CANID_Parameter(list.messages[k].identifier) == CAN_REGISTER_VERSION) {
                COMMUNICATION_Send(list.messages[k].identifier, 0, nullptr);
                break;
            }
        }
    }
    uint8_t date[COMMUNICATION_DATE_BYTES];
    COMMUNICATION_DateBytes(date);
    for (unsigned node = 1; node <= 7; ++node) {
        COMMUNICATION_Send(
            CANID_Make(BOARD_IOB2741_EXTERN_HEAT, node, CAN_REGISTER_VERSION), COMMUNICATION_DATE_BYTES, date);
    }
    for (unsigned node = 0; node <= 1; ++node) {
        COMMUNICATION_Send(
            CANID_Make(BOARD_IOB2741_COOLING, node, CAN_REGISTER_VERSION), COMMUNICATION_DATE_BYTES, date);
    }
}

void SendReadout(const CanQueueEntry& request)
{
    const uint32_t size = DatabaseSize();
    uint32_t position = COMMUNICATION_readout_offset + SYSVAR_FIRST_RECORD;
    uint32_t remaining = COMMUNICATION_readout_offset < size
        ? std::min(COMMUNICATION_readout_length, size - COMMUNICATION_readout_offset)
        : 0;
    while (remaining > 0) {
        const uint8_t chunk = static_cast<uint8_t>(std::min<uint32_t>(remaining, 8));
        uint8_t data[8];
        FLASH_Read(position, data, chunk);
        Answer(request, chunk, data);
        position += chunk;
        remaining -= chunk;
        WATCHDOG_Kick();
    }
    if (position >= size) {
        SendReadoutTail(request, size);
    }
    COMMUNICATION_SetBoardTimeouts(READOUT_BOARD_TIMEOUT);
}

void ReadVariableOrTimer(const CanQueueEntry& request, unsigned parameter)
{
    if (parameter < CAN_FIRST_TIMER_PARAMETER) {
        AnswerValue(request, COMMUNICATION_ReadVariable(static_cast<int>(parameter)),
            SYSVAR_GetSize(static_cast<uint16_t>(parameter)));
    } else if (parameter < CAN_END_TIMER_PARAMETER) {
        AnswerValue(request, TIMER_GetTimeRemaining(static_cast<uint8_t>(parameter - CAN_FIRST_TIMER_PARAMETER)), 4);
    }
}

void ReadCommand(const CanQueueEntry& request, unsigned command)
{
    switch (command) {
    case SERVICE_READOUT_WINDOW: {
        uint8_t data[8];
        CANID_WriteBigEndian(COMMUNICATION_readout_length, 4, data);
        CANID_WriteBigEndian(COMMUNICATION_readout_offset, 4, data + 4);
        Answer(request, 8, data);
        break;
    }
    case SERVICE_DATABASE_HEADER: {
        uint8_t header[7];
        FLASH_Read(0, header, sizeof header);
        uint8_t data[7];
        CANID_WriteBigEndian(DatabaseSize(), 4, data);
        data[4] = header[5];
        data[5] = header[4];
        data[6] = header[6];
        Answer(request, 7, data);
        break;
    }
    case SERVICE_READOUT:
        SendReadout(request);
        break;
    case SERVICE_DATABASE_CRC:
        AnswerValue(request, StoredDatabaseCrc(DatabaseSize()), 4);
        break;
    case SERVICE_SUSPEND_OUTPUT:
        AnswerValue(request, COMMUNICATION_output_suspended, 1);
        break;
    case SERVICE_SUSPEND_RECEPTION:
        AnswerValue(request, COMMUNICATION_reception_suspended, 1);
        break;
    case SERVICE_VERSION: {
        uint8_t data[4];
        COMMUNICATION_VersionBytes(data);
        Answer(request, 4, data);
        break;
    }
    default:
        break;
    }
}

// A refused write changes nothing; the message says what was refused and why.
__attribute__((format(printf, 1, 2))) void Refuse(const char* reason, ...)
{
    char why[160];
    va_list arguments;
    va_start(arguments, reason);
    std::vsnprintf(why, sizeof why, reason, arguments);
    va_end(arguments);
    char text[192];
    std::snprintf(text, sizeof text, "Service write refused: %s.", why);
    FW_MESSAGE(text);
}

struct DateTimeField {
    uint16_t id;
    const char* name;
};
constexpr DateTimeField kDateTimeFields[] = {
    {ID_DATE_YEAR, "year"},
    {ID_DATE_MONTH, "month"},
    {ID_DATE_DAY, "day"},
    {ID_DATE_HOUR, "hour"},
    {ID_DATE_MIN, "minute"},
    {ID_DATE_SEC, "second"},
};

const char* DateTimeFieldName(uint16_t id)
{
    for (const DateTimeField& field : kDateTimeFields) {
        if (field.id == id) {
            return field.name;
        }
    }
    return "date or time";
}

// The date or time field a variable ID names, written through the clock after validation.
void WriteDateField(uint16_t id, uint8_t value)
{
    Date date;
    DATETIME_GetDate(&date);
    uint8_t* const field = id == ID_DATE_YEAR ? &date.year : id == ID_DATE_MONTH ? &date.month : &date.day;
    *field = value;
    if (!DATETIME_IsDateCorrect(date.year, date.month, date.day)) {
        Refuse("%s %u gives no valid date", DateTimeFieldName(id), value);
        return;
    }
    date.weekday = DATETIME_GetDayOfWeek(date.year, date.month, date.day);
    DATETIME_SetDate(&date);
}

void WriteTimeField(uint16_t id, uint8_t value)
{
    TimeOfDay time;
    DATETIME_GetTime(&time);
    if (id == ID_DATE_HOUR) {
        time.hour = value;
    } else if (id == ID_DATE_MIN) {
        time.minute = value;
    } else {
        time.second = value;
    }
    if (time.hour > 23 || time.minute > 59 || time.second > 59) {
        Refuse("%s %u is out of range", DateTimeFieldName(id), value);
        return;
    }
    DATETIME_SetTime(&time);
}

// A language is one of the image's table offsets.
bool IsLanguageOffset(uint32_t offset)
{
    if (offset < TEXT_TABLES_OFFSET || (offset - TEXT_TABLES_OFFSET) % TEXT_TABLE_SIZE != 0) {
        return false;
    }
    return (offset - TEXT_TABLES_OFFSET) / TEXT_TABLE_SIZE < TEXT_GetLanguageCount();
}

// A variable's value as its type reads it; unsigned 32-bit values stay unsigned.
int64_t TypedValue(uint16_t id, int32_t value)
{
    return SYSVAR_GetType(id) == SYSVAR_TYPE_U32 ? static_cast<int64_t>(static_cast<uint32_t>(value)) : value;
}

// The bytes the bus carries for a variable, as its type reads them.
int64_t TypedValueOfBits(uint16_t id, uint32_t bits)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
        static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    return TypedValue(id, SYSVAR_ValueByType(bytes, SYSVAR_GetType(id)));
}

// Variables whose values are codes with gaps between them take only the codes the controller
// knows, whatever their limits allow.
struct CodedVariable {
    uint16_t id;
    ValueCodes codes;
};
constexpr CodedVariable kCodedVariables[] = {
    {ID_CONFIGURATION, CONFIGURATION_CODES},
    {ID_UI_BRAND, BRAND_CODES},
};

bool IsKnownCode(uint16_t id, int64_t value)
{
    const auto coded = std::find_if(std::begin(kCodedVariables), std::end(kCodedVariables),
        [id](const CodedVariable& candidate) { return candidate.id == id; });
    return coded == std::end(kCodedVariables) || VALUECODES_Contain(coded->codes, value);
}

// A value the variable may hold: within its limits (a truth value is 0 or 1), or its factory
// value, which for some settings lies outside them to mean "not set yet"; and for a coded
// variable one of its codes. Refused otherwise.
bool IsAllowedValue(uint16_t id, uint32_t bits)
{
    int32_t lowest;
    int32_t highest;
    SYSVAR_GetLimits(id, &lowest, &highest);
    const int64_t value = TypedValueOfBits(id, bits);
    const int64_t minimum = TypedValue(id, lowest);
    const int64_t maximum = TypedValue(id, highest);
    const bool within = (value >= minimum && value <= maximum) || value == TypedValue(id, VARIABLE_GetDefault(id));
    if (within && IsKnownCode(id, value)) {
        return true;
    }
    char name[SYSVAR_NAME_SIZE];
    SYSVAR_GetName(id, name);
    if (!within) {
        Refuse("%s %lld is outside its limits %lld..%lld", name, static_cast<long long>(value),
            static_cast<long long>(minimum), static_cast<long long>(maximum));
    } else {
        Refuse("%s %lld is not one of its codes", name, static_cast<long long>(value));
    }
    return false;
}

constexpr unsigned kHalfHourBits = 0x3F;  // of a day window's start or stop byte

// A day window of a week program that does not start before it stops never holds the time: the
// menus do not offer one, and the bus may not write one either.
bool IsDayWindowThatHoldsTime(uint16_t id, uint32_t value)
{
    const auto window = static_cast<timeprogram_window>(value);
    if (!TIMEPROGRAM_IsDayWindowSetting(id) || TIMEPROGRAM_StartsBeforeStop(window)) {
        return true;
    }
    char name[SYSVAR_NAME_SIZE];
    SYSVAR_GetName(id, name);
    const unsigned start = window >> 8 & kHalfHourBits;
    const unsigned stop = window & kHalfHourBits;
    Refuse("%s 0x%04X, %02u:%02u-%02u:%02u, does not start before it stops", name, static_cast<unsigned>(window),
        start / 2, start % 2 * 30, stop / 2, stop % 2 * 30);
    return false;
}

// The straps give the brand at every power-up, and a stored brand other than theirs replaces
// every setting with the factory settings. Where the host's straps hold a brand, another
// written brand would last only until then: it is refused.
bool IsBrandTheStrapsKeep(uint16_t id, uint32_t value)
{
    const int held = HAL_HeldBrand();
    if (id != ID_UI_BRAND || held < 0 || value == static_cast<uint32_t>(held)) {
        return true;
    }
    Refuse("UI_BRAND %u is not the brand the straps give (%d)", value, held);
    return false;
}

// A variable written from the bus: only at the start of a variable, with a payload that holds
// the whole value, within the variable's limits; the language only as one of the languages
// present.
void WriteVariable(uint16_t id, const CanQueueEntry& frame)
{
    if (SYSVAR_FindRecord(id) < 0) {
        Refuse("position %u is not the start of a variable", id);
        return;
    }
    const uint8_t size = SYSVAR_GetSize(id);
    if (frame.length == 0 || (size > 1 && frame.length < size)) {
        Refuse("variable %u needs %u data bytes, not %u", id, size, frame.length);
        return;
    }
    const uint32_t value = size == 1 ? frame.data[frame.length - 1] : CANID_ReadBigEndian(frame.data, size);
    if (id == ID_LANGUAGE && !IsLanguageOffset(value)) {
        Refuse("%u is not the offset of a language in the text image", value);
        return;
    }
    if (!IsAllowedValue(id, value) || !IsBrandTheStrapsKeep(id, value) || !IsDayWindowThatHoldsTime(id, value)) {
        return;
    }
    COMMUNICATION_WriteVariable(id, value);
    VARIABLE_HandleChange(id);
}

void WriteLanguageCode(const CanQueueEntry& frame)
{
    if (frame.length != 2) {
        Refuse("a language code needs 2 data bytes, not %u", frame.length);
        return;
    }
    // The first data byte is the low byte here, unlike every other value on the bus.
    const uint16_t code = static_cast<uint16_t>(frame.data[0] | frame.data[1] << 8);
    if (!TEXT_SetLanguageByCode(code)) {
        Refuse("no language of the text image has the code 0x%04X", code);
        return;
    }
    SYSVAR_Save(ID_LANGUAGE);
    SYSVAR_Save(ID_LANGUAGE_ISO639_1);
}

void WriteTimer(uint8_t timer, const CanQueueEntry& frame)
{
    uint32_t seconds = 0;
    switch (frame.length) {
    case 1:
        seconds = frame.data[0];
        break;
    case 2:
    case 4:
        for (int i = frame.length; i-- > 0;) {
            seconds = seconds << 8 | frame.data[i];  // first byte lowest, unlike the reads
        }
        break;
    default:
        Refuse("timer %u needs 1, 2 or 4 data bytes, not %u", timer, frame.length);
        return;
    }
    TIMER_SetTimeRemaining(timer, seconds);
}

void WriteParameter(const CanQueueEntry& frame, uint16_t parameter)
{
    const bool date_field = parameter == ID_DATE_YEAR || parameter == ID_DATE_MONTH || parameter == ID_DATE_DAY;
    const bool time_field = parameter == ID_DATE_HOUR || parameter == ID_DATE_MIN || parameter == ID_DATE_SEC;
    if (date_field || time_field) {
        if (frame.length > 0) {
            (date_field ? WriteDateField : WriteTimeField)(parameter, frame.data[0]);
        } else {
            Refuse("the %s needs a data byte", DateTimeFieldName(parameter));
        }
    } else if (parameter == ID_LANGUAGE_ISO639_1) {
        WriteLanguageCode(frame);
    } else if (parameter < CAN_FIRST_TIMER_PARAMETER) {
        WriteVariable(parameter, frame);
    } else if (parameter < CAN_END_TIMER_PARAMETER) {
        WriteTimer(static_cast<uint8_t>(parameter - CAN_FIRST_TIMER_PARAMETER), frame);
    }
}

void WriteReadoutWindow(const CanQueueEntry& frame)
{
    if (frame.length < 8) {
        Refuse("the read-out window needs 8 data bytes, not %u", frame.length);
        return;
    }
    const uint32_t size = DatabaseSize();
    uint32_t length = CANID_ReadBigEndian(frame.data, 4);
    uint32_t offset = CANID_ReadBigEndian(frame.data + 4, 4);
    if (offset >= size) {
        offset = size > 0 ? size - 1 : 0;
    }
    length = std::min(length, size - offset);
    COMMUNICATION_readout_length = length == 0 ? 1 : length;
    COMMUNICATION_readout_offset = offset;
}

void WriteCommand(const CanQueueEntry& frame, unsigned command)
{
    switch (command) {
    case SERVICE_READOUT_WINDOW:
        WriteReadoutWindow(frame);
        break;
    case SERVICE_SUSPEND_OUTPUT:
        if (frame.length > 0) {
            COMMUNICATION_output_suspended = frame.data[frame.length - 1];
        }
        break;
    case SERVICE_SUSPEND_RECEPTION:
        if (frame.length > 0) {
            COMMUNICATION_reception_suspended = frame.data[frame.length - 1];
        }
        break;
    default:
        break;
    }
}

}  // namespace

void COMMUNICATION_ResetReadout()
{
    COMMUNICATION_readout_length = DatabaseSize();
    COMMUNICATION_readout_offset = 0;
}

void COMMUNICATION_ServiceRead(const CanQueueEntry& request)
{
    const unsigned parameter = CANID_Parameter(request.id);
    if (CANID_HasParameterAccess(request.id)) {
        ReadVariableOrTimer(request, parameter);
    } else {
        ReadCommand(request, parameter);
    }
}

void COMMUNICATION_ServiceWrite(const CanQueueEntry& frame)
{
    const unsigned parameter = CANID_Parameter(frame.id);
    if (CANID_HasParameterAccess(frame.id)) {
        WriteParameter(frame, static_cast<uint16_t>(parameter));
    } else {
        WriteCommand(frame, parameter);
    }
}
