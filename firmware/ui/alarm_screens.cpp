// The alarm screens: the popup that asks to acknowledge the newest alert, the alarm log with
// the time of each event, and the alarm history with the snapshot taken when an alert was
// raised. Records come from the EEPROM image, so every ID in them is checked before it is used.
#include "ui/alarm_screens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/alert/alert.h"
#include "core/common.h"
#include "core/configuration.h"
#include "core/keyboard.h"
#include "core/keyevent.h"
#include "core/sysvar/sysvar.h"
#include "core/text.h"
#include "gen/bitmaps.h"
#include "ui/gdd.h"
#include "ui/menusys.h"
#include "ui/widgets.h"

namespace {

// Stands in for a text that cannot be resolved: an alert kind, an alert text or a placeholder
// code.
constexpr char kUnknown[] = "#REF!";
// The helpers below that take a bare char pointer assume a buffer of at least this size, so
// callers must not pass a smaller one.
constexpr size_t kShortText = 24;  // a number, a date, a time or a field of a record
constexpr uint8_t kTextWidth = 236;
constexpr uint8_t kTextLines = 2;

// Every row derived from DrawAlertHead moves with this value, while the date and time rows of the
// popup and the log stay at 68.
uint8_t TopOfContent() { return BRAND_Is(BRAND_HALVORN) ? 16 : 0; }

// ---- What a log record shows, resolved without trusting its IDs.

bool HasValidAlert(const AlertLogRecord& record) { return record.entry.ID < ALERT_MAX_COUNT; }

// The alert's category letter as "[X]": the registered alert's, else the record's own.
void CategoryMark(const AlertLogRecord& record, char* text)
{
    // The ID is checked before it indexes ALERT_info. The fallback category comes from the record
    // itself, so it is range-checked next: 2 gives "[C]", a value out of range gives "[?]".
    const uint8_t category = HasValidAlert(record) ? ALERT_info[record.entry.ID].Category : record.entry.Category;
    const char letter = category < ALERT_CATEGORY_COUNT ? static_cast<char>('A' + category) : '?';
    std::snprintf(text, kShortText, "[%c]", letter);
}

// Reads the category stored in the record, not the registered alert's, and checks it before it
// indexes ALERT_category.
const char* KindText(const AlertLogRecord& record)
{
    const uint8_t category = record.entry.Category;
    return category < ALERT_CATEGORY_COUNT ? TEXT_GetString(ALERT_category[category].KindText) : kUnknown;
}

// The alert's text; a record whose alert or text is unknown shows the alert's number instead.
void AlertText(const AlertLogRecord& record, char* text, size_t size)
{
    // Both the ID and the text number must be in range, since a known alert can still carry a
    // damaged text number.
    if (HasValidAlert(record) && record.entry.TextTag < TEXT_COUNT) {
        std::snprintf(text, size, "%s", TEXT_GetString(record.entry.TextTag));
    } else {
        std::snprintf(text, size, "%s %lu", kUnknown, static_cast<unsigned long>(record.entry.ID));
    }
}

// The ID is checked before the cast to AlertID, so a record with an unknown alert counts as
// inactive.
bool IsActive(const AlertLogRecord& record)
{
    return HasValidAlert(record) && ALERT_IsActive(static_cast<AlertID>(record.entry.ID));
}

void EventDate(const AlertLogRecord& record, char* text)
{
    const AlertTime& time = record.entry.SetTime;
    C_DateToString(time.Year, time.Month, time.Day, text);
}

void EventTime(const AlertLogRecord& record, char* text)
{
    const AlertTime& time = record.entry.SetTime;
    C_TripletToString(time.Hour, time.Minute, time.Second, ':', text);
}

void DrawRightAligned(uint8_t right, uint8_t y, const char* text)
{
    // The clamp to 0 keeps a wide text from wrapping in the cast: with right 233 and a width of
    // 240 the difference is -7, which would become 249.
    GDD_DrawText(static_cast<uint8_t>(std::max(0, right - GDD_TextWidth(text))), y, text, 1);
}

void DrawCentredOn(uint8_t centre, uint8_t y, const char* text)
{
    GDD_DrawText(static_cast<uint8_t>(std::max(0, centre - GDD_TextWidth(text) / 2)), y, text, 1);
}

// The head of both screens: the category mark at the left, the given text at the right, the
// alert's text wrapped below. Returns the row below the mark line.
uint8_t DrawAlertHead(const AlertLogRecord& record, const char* right_text, bool bell)
{
    uint8_t y = TopOfContent();
    char mark[kShortText];
    CategoryMark(record, mark);
    GDD_DrawText(0, y, mark, 1);
    if (bell) {
        GDD_DrawBitmap(static_cast<uint8_t>(GDD_TextWidth(mark) + 3), static_cast<uint8_t>(y + 4), BITMAP_BELL, 0);
    }
    DrawRightAligned(GDD_WIDTH, y, right_text);
    y = static_cast<uint8_t>(y + 20);
    char text[TEXT_BUFFER_SIZE + kShortText];
    AlertText(record, text, sizeof text);
    GDD_DrawTextWrapped(2, y, kTextWidth, text, kTextLines, 1, 1);
    // This is the row where the wrapped alert text starts, not the row below that text, so the
    // caller adds the height of the text itself.
    return y;
}

// ---- The fields of a record that the history rows show.

enum class Format : uint8_t { kDate, kTime, kStopDate, kStopTime, kOnOff, kOkError, kLimitation, kTemperature,
                              kCompressor };

// Ties a placeholder code to a byte position in the record and to the way the bytes there are
// shown.
struct Field {
    uint16_t code;
    uint8_t offset;  // from the start of the record
    Format format;
    // Matters for the on/off and ok/error formats; the other formats ignore it.
    uint8_t bit;
};

// The offsets here and in the tables are byte positions in AlertLogRecord, so a change to that
// structure's layout has to be followed in all of them.
constexpr uint8_t kStopDateOffset = 13;
constexpr uint8_t kStopTimeOffset = 16;
// In the first byte of a stop date or stop time this value means that no stop was recorded.
constexpr uint8_t kNotSet = 255;

// Codes 307 and 318 share byte 19: bit 0 is the on/off state and the upper seven bits are a
// number. A byte of 0x0B reads as on and 5. The two-byte temperatures run from offset 20 to 37,
// directly before the first unit at 38.
constexpr Field kPlantFields[] = {
    {312, 7, Format::kDate, 0},        {313, 10, Format::kTime, 0},       {315, kStopDateOffset, Format::kStopDate, 0},
    {314, kStopTimeOffset, Format::kStopTime, 0},                         {307, 19, Format::kOnOff, 0},
    {318, 19, Format::kLimitation, 0}, {321, 20, Format::kTemperature, 0}, {322, 22, Format::kTemperature, 0},
    {323, 24, Format::kTemperature, 0}, {349, 26, Format::kTemperature, 0}, {324, 28, Format::kTemperature, 0},
    {350, 30, Format::kTemperature, 0}, {556, 32, Format::kTemperature, 0}, {347, 34, Format::kTemperature, 0},
    {348, 36, Format::kTemperature, 0},
};

// The codes of one heat-pump unit: temperatures T6, T8, T9, T10, T11, T12, the compressor and
// the output bits G2, G3, RLP, RHP, Q31, Q21, E111, E112.
struct UnitCodes {
    // The position in this array gives the offset: entry k lies 2 * k bytes into the unit's block.
    uint16_t temperatures[6];
    uint16_t compressor;
    // The position in this array is the bit number in the unit's last byte, so reordering codes
    // changes which bit they read.
    uint16_t outputs[8];
};
// The row number selects the unit's block in the record, so the rows must stay in record order.
// The four blocks fill offsets 38 to 93.
constexpr UnitCodes kUnitCodes[] = {
    {{325, 326, 327, 328, 333, 336}, 316, {308, 309, 337, 340, 319, 341, 344, 345}},
    {{329, 330, 331, 332, 334, 335}, 317, {310, 311, 338, 339, 320, 342, 343, 346}},
    {{546, 548, 550, 540, 542, 544}, 534, {528, 530, 538, 536, 524, 522, 526, 532}},
    {{547, 549, 551, 541, 543, 545}, 535, {529, 531, 539, 537, 525, 523, 527, 533}},
};
constexpr uint8_t kFirstUnitOffset = 38;
// Six two-byte temperatures take bytes 0 to 11, the compressor byte 12 and the output bits byte
// 13.
constexpr uint8_t kUnitSize = 14;
// Bits 2 and 3 are set, matching positions 2 and 3 of UnitCodes::outputs.
constexpr uint8_t kPressureSwitchBits = 0x0C;  // RLP and RHP read Ok or Error

// Searches the units in order and computes the field from where the code is found. Code 330 is
// temperature 1 of the second unit: base 38 + 14 = 52, offset 54. Code 339 is output bit 3 of that
// unit: offset 52 + 13 = 65, shown as ok or error.
bool FindUnitField(uint16_t code, Field& field)
{
    for (uint8_t unit = 0; unit < std::size(kUnitCodes); ++unit) {
        const UnitCodes& codes = kUnitCodes[unit];
        const uint8_t base = static_cast<uint8_t>(kFirstUnitOffset + unit * kUnitSize);
        for (uint8_t k = 0; k < 6; ++k) {
            if (codes.temperatures[k] == code) {
                field = {code, static_cast<uint8_t>(base + 2 * k), Format::kTemperature, 0};
                return true;
            }
        }
        if (codes.compressor == code) {
            field = {code, static_cast<uint8_t>(base + 12), Format::kCompressor, 0};
            return true;
        }
        for (uint8_t bit = 0; bit < 8; ++bit) {
            if (codes.outputs[bit] == code) {
                const Format format = (kPressureSwitchBits >> bit & 1) != 0 ? Format::kOkError : Format::kOnOff;
                field = {code, static_cast<uint8_t>(base + 13), format, bit};
                return true;
            }
        }
    }
    return false;
}

// Tries the fixed plant table first, then the units. On false the field is left unassigned and
// must not be read.
bool FindField(uint16_t code, Field& field)
{
    for (const Field& candidate : kPlantFields) {
        if (candidate.code == code) {
            field = candidate;
            return true;
        }
    }
    return FindUnitField(code, field);
}

bool IsStopField(Format format) { return format == Format::kStopDate || format == Format::kStopTime; }

void FormatField(const Field& field, const uint8_t* record, char* text)
{
    const uint8_t* at = record + field.offset;
    // Computed for every format from the field's first byte, but used by the on/off and ok/error
    // cases alone.
    const bool bit_set = (at[0] >> field.bit & 1) != 0;
    // Checked before the switch, because 255 would otherwise be formatted as a real year or hour.
    if (IsStopField(field.format) && at[0] == kNotSet) {
        std::snprintf(text, kShortText, "-");
        return;
    }
    switch (field.format) {
    case Format::kDate:
    case Format::kStopDate:
        C_DateToString(at[0], at[1], at[2], text);
        return;
    case Format::kTime:
    case Format::kStopTime:
        C_TripletToString(at[0], at[1], at[2], ':', text);
        return;
    case Format::kOnOff:
        std::snprintf(text, kShortText, "%s", TEXT_GetString(bit_set ? TXT_ON : TXT_OFF));
        return;
    case Format::kOkError:
        std::snprintf(text, kShortText, "%s", TEXT_GetString(bit_set ? TXT_OK : TXT_ERROR));
        return;
    case Format::kLimitation:
        // The shift drops bit 0, which belongs to the on/off field in the same byte.
        C_itoa(at[0] >> 1, text, 0);
        return;
    case Format::kTemperature:
        // The low byte comes first. The cast to int16_t restores the sign: bytes 0xCE 0xFF give
        // 0xFFCE, which is -50 and not 65486.
        C_itoa(static_cast<int16_t>(at[0] | at[1] << 8), text, 1);
        return;
    case Format::kCompressor:
        // The same byte is a number shown in hertz in the modulated configurations and a plain
        // on/off state in the others. The unit text is appended at the length C_itoa returned,
        // within what is left of the buffer.
        if (CONFIGURATION_IsIn(CONFIGURATIONS_MODULATED)) {
            const uint8_t length = C_itoa(at[0], text, 0);
            std::snprintf(text + length, kShortText - length, "%s", TEXT_GetString(TXT_HZ));
        } else {
            std::snprintf(text, kShortText, "%s", TEXT_GetString(at[0] != 0 ? TXT_ON : TXT_OFF));
        }
        return;
    }
}

// The text of a placeholder code: a record field for a code with bit 15, nothing otherwise.
void PlaceholderText(uint16_t code, const AlertLogRecord& record, char* text)
{
    // Set first, so that a code without the dynamic bit expands to nothing.
    text[0] = 0;
    if ((code & MENUSYS_DYNAMIC) == 0) {
        return;
    }
    Field field;
    // The tables hold codes without the dynamic bit, so it is cleared before the search: 0x8145
    // looks up 0x0145, which is 325.
    if (!FindField(static_cast<uint16_t>(code & ~MENUSYS_DYNAMIC), field)) {
        std::snprintf(text, kShortText, "%s", kUnknown);
        return;
    }
    // The record is read as raw bytes because the tables address it by offset.
    FormatField(field, reinterpret_cast<const uint8_t*>(&record), text);
}

// ---- The popup.

uint16_t popup_count = 0;  // unacknowledged alerts when the popup was last drawn

void DrawOkButton()
{
    const char* ok = TEXT_GetString(TXT_OK);
    const int width = GDD_TextWidth(ok);
    // The box is 6 pixels wider than the text, which starts 3 pixels inside it. For a width of 20
    // the box starts at 107 and the text at 110.
    GDD_FillRectangle(static_cast<uint8_t>(117 - width / 2), 104, static_cast<uint8_t>(width + 6), 18, 1);
    GDD_DrawText(static_cast<uint8_t>(120 - width / 2), 105, ok, 0);
}

void DrawMonospacedOn(uint8_t centre, const char* text)
{
    constexpr uint8_t kCell = 6;
    GDD_DrawTextMonospaced(kCell, static_cast<uint8_t>(std::max(0, centre - GDD_TextWidth(text) / 2)), 68, text, 1);
}

void DrawPopup(const AlertLogRecord& record)
{
    UI_DrawTitle(KindText(record));
    char counter[kShortText] = "";
    // The repeat count comes from the alert table, so an unknown ID gets 0 and shows no counter.
    const uint8_t repeats = HasValidAlert(record) ? ALERT_info[record.entry.ID].Unacknowledged : 0;
    // A single occurrence leaves the counter empty; three show "(3)".
    if (repeats > 1) {
        std::snprintf(counter, sizeof counter, "(%u)", static_cast<unsigned>(repeats));
    }
    DrawAlertHead(record, counter, false);
    char text[kShortText];
    EventDate(record, text);
    DrawMonospacedOn(60, text);
    EventTime(record, text);
    DrawMonospacedOn(180, text);
    DrawOkButton();
}

// ---- The log and the history.

struct LogScreen {
    uint16_t index;          // the entry shown, 0 newest
    uint16_t detail_offset;  // the first history row shown
    uint16_t active_count;   // active alerts at the last redraw
    uint16_t saved_cursor;   // the menu cursor to return to
};
// Kept between calls, because the screen function runs once per pass and has to remember what it
// last drew.
LogScreen log_screen;

// Rows are 18 pixels high. With the content at 0 the history starts at 52 and four rows end at
// 124; with the content at 16 it starts at 68 and three rows end at 122.
uint8_t RowsPerPage() { return BRAND_Is(BRAND_HALVORN) ? 3 : 4; }

uint16_t LastDetailOffset()
{
    // The largest offset that still fills the page: 10 visible rows with 4 per page give 6. The
    // clamp gives 0 when all rows fit, where the difference would be negative.
    return static_cast<uint16_t>(std::max(0, MENUSYS_GetVisibleCount() - RowsPerPage()));
}

// An information row: its caption, and its value from the record's fields; a separator row: a line.
void DrawHistoryRow(uint16_t node, uint8_t y, const AlertLogRecord& record)
{
    const uint8_t type = MENUSYS_GetNodeType(node);
    // A separator falls through to the next check and returns there, so it gets a line but no
    // caption or value.
    if (type == MENUSYS_NODE_SEPARATOR) {
        GDD_DrawLine(2, static_cast<uint8_t>(y + 8), 233, static_cast<uint8_t>(y + 8), 1);
    }
    if (type != MENUSYS_NODE_INFO) {
        return;
    }
    const uint8_t* item = MENUSYS_GetNode(node);
    char caption[C_LINE_SIZE];
    char value[C_LINE_SIZE];
    // Bytes 1 and 2 of the menu item hold the text number, low byte first. The value part may
    // contain placeholders, which UI_ExpandAlertInfo replaces in place, so its buffer needs the
    // full C_LINE_SIZE.
    C_SplitString(TEXT_GetString(static_cast<uint16_t>(item[1] | item[2] << 8)), caption, value);
    UI_ExpandAlertInfo(value, record);
    GDD_DrawText(2, y, caption, 1);
    DrawRightAligned(233, y, value);
}

void DrawHistory(uint8_t y0, const AlertLogRecord& record)
{
    const uint8_t rows = RowsPerPage();
    for (uint8_t i = 0; i < rows; ++i) {
        const uint16_t node = MENUSYS_GetVisibleItem(static_cast<uint16_t>(log_screen.detail_offset + i));
        // Node 0 means there is no item at this position, so a short list leaves the remaining
        // rows undrawn.
        if (node != 0) {
            DrawHistoryRow(node, static_cast<uint8_t>(y0 + 18 * i), record);
        }
    }
    // This is the number of scroll positions, not of rows: 10 visible rows with 4 per page give 7,
    // for offsets 0 to 6.
    const int total = std::max(0, MENUSYS_GetVisibleCount() - (rows - 1));
    UI_DrawScrollBar(234, y0, 5, static_cast<uint8_t>(127 - y0), static_cast<uint16_t>(total), rows,
                     log_screen.detail_offset);
}

void DrawLogEntry(bool log_mode, uint16_t count)
{
    UI_DrawTitle(TEXT_GetString(log_mode ? TXT_ALARM_LOG : TXT_ALARM_HISTORY));
    AlertLogRecord record;
    // Also covers an empty list: the read fails and the screen shows the no-alarms text instead of
    // a record.
    if (!ALERT_GetLogEntry(&record, log_mode ? 1 : 0, log_screen.index)) {
        DrawCentredOn(GDD_WIDTH / 2, 36, TEXT_GetString(TXT_NO_ALARMS));
        return;
    }
    char position[kShortText];
    std::snprintf(position, sizeof position, "(%u/%u)", log_screen.index + 1u, static_cast<unsigned>(count));
    // The 32 pixels leave room for the wrapped alert text, so the history rows start below it.
    const uint8_t y0 = static_cast<uint8_t>(DrawAlertHead(record, position, IsActive(record)) + 32);
    if (!log_mode) {
        DrawHistory(y0, record);
        return;
    }
    char text[kShortText];
    EventDate(record, text);
    DrawCentredOn(60, 68, text);
    EventTime(record, text);
    DrawCentredOn(180, 68, text);
}

// One key event; true when the entry or the rows shown changed. `leave` is set by the keys
// that close the screen.
bool HandleLogKey(bool log_mode, uint16_t count, bool& leave)
{
    LogScreen& s = log_screen;
    // While the info key is held, the knob scrolls the history rows; otherwise it changes the
    // entry.
    const bool info_held = KEYEVENT_IsKeyDown(KEYBOARD_KEY_INFO);
    switch (KEYEVENT_Get()) {
    case KEYEVENT_KNOB_LEFT:
        if (info_held) {
            if (!log_mode && s.detail_offset > 0) {
                --s.detail_offset;
            }
        } else {
            // Written as index + 1 < count rather than index < count - 1, so that an empty list
            // with count 0 cannot move the index.
            if (s.index + 1 < count) {
                ++s.index;
            }
            // Another entry starts at its first history row. This also runs at the end of the
            // list, where the entry itself stays the same.
            s.detail_offset = 0;
        }
        return true;
    case KEYEVENT_KNOB_RIGHT:
        if (info_held) {
            // In log mode the knob leaves the offset alone, since that view draws no history rows.
            if (!log_mode && s.detail_offset < LastDetailOffset()) {
                ++s.detail_offset;
            }
        } else {
            if (s.index > 0) {
                --s.index;
            }
            s.detail_offset = 0;
        }
        return true;
    case KEYEVENT_PLUS_PRESS:
        if (s.detail_offset > 0) {
            --s.detail_offset;
        }
        return true;
    case KEYEVENT_MINUS_PRESS:
        if (s.detail_offset < LastDetailOffset()) {
            ++s.detail_offset;
        }
        return true;
    case KEYEVENT_KNOB_RELEASE:
    case KEYEVENT_ESCAPE_RELEASE:
        // Reported through the reference because the return value means redraw, and a closing
        // screen needs none.
        leave = true;
        return false;
    default:
        return false;
    }
}

// Back to the menu the log was opened from, at its cursor.
void ReturnToMenu()
{
    // Undoes the EnterMenu call made when the screen was entered, so the opening menu is current
    // again before its cursor is restored.
    MENUSYS_Back();
    const uint16_t menu = MENUSYS_GetCurrentMenu();
    // Menu number 0 means there is no menu to return to, so no cursor is restored.
    if (menu != 0) {
        MENUSYS_EnterMenu(menu, log_screen.saved_cursor);
    }
}

}  // namespace

bool UI_AlarmPopupScreen(bool entered)
{
    if (entered) {
        GDD_ClearScreen(0);
        // Forces the first drawing: with alerts waiting, the count below cannot equal 0.
        popup_count = 0;
    }
    switch (KEYEVENT_Get()) {
    case KEYEVENT_KNOB_RELEASE:
    case KEYEVENT_MENU_RELEASE:
    case KEYEVENT_ESCAPE_RELEASE:
        // Runs before the count is read, so the same call already draws the next waiting alert or
        // closes the popup.
        ALERT_AcknowledgeLatest();
        break;
    default:
        break;
    }
    const uint16_t count = ALERT_GetUnacknowledgedCount();
    // An unchanged count needs no redraw. The test for 0 is needed because popup_count also starts
    // at 0, and the popup would otherwise stay open with nothing to acknowledge.
    if (count == popup_count && count != 0) {
        return true;
    }
    AlertLogRecord record;
    // With no unacknowledged alert left, false closes the popup.
    if (!ALERT_GetLatestUnacknowledged(&record)) {
        return false;
    }
    DrawPopup(record);
    popup_count = count;
    return true;
}

bool UI_AlarmLogScreen(bool entered, bool log_mode)
{
    LogScreen& s = log_screen;
    bool redraw = entered;
    if (entered) {
        // The cursor must be read before EnterMenu below replaces the current menu with the
        // alarm-log menu, whose items supply the history rows.
        s.saved_cursor = MENUSYS_GetCursor();
        MENUSYS_EnterMenu(MENUSYS_MENU_ALARM_LOG, 0);
        s.index = 0;
        s.detail_offset = 0;
    }
    // An alert can become active or inactive while the screen is open, which changes the bell, so
    // a change in the count forces a redraw.
    if (ALERT_GetActiveCount() != s.active_count) {
        s.active_count = ALERT_GetActiveCount();
        redraw = true;
    }
    const uint16_t count = log_mode ? ALERT_GetLogCount() : ALERT_GetHistoryCount();
    bool leave = false;
    // HandleLogKey stands first because || stops at the first true operand; the other way round, a
    // pending redraw would skip the key event of this pass.
    redraw = HandleLogKey(log_mode, count, leave) || redraw;
    // Checked before drawing, so a closing screen does not paint over the menu it returns to.
    if (leave) {
        ReturnToMenu();
        return false;
    }
    if (redraw) {
        DrawLogEntry(log_mode, count);
    }
    return true;
}

// Builds the result in a second buffer and copies it back, since a replacement can be longer or
// shorter than its placeholder. The caller's buffer must hold C_LINE_SIZE bytes, because the text
// may grow up to that size.
void UI_ExpandAlertInfo(char* text, const AlertLogRecord& record)
{
    char expanded[C_LINE_SIZE];
    size_t length = 0;
    const auto append = [&](const char* part) {
        // One byte is reserved for the terminator. A part that does not fit is cut, and later
        // parts add nothing once the buffer is full.
        const size_t room = sizeof expanded - 1 - length;
        const size_t taken = std::min(std::strlen(part), room);
        std::memcpy(expanded + length, part, taken);
        length += taken;
    };
    for (size_t i = 0; i < C_LINE_SIZE - 1 && text[i] != 0;) {
        // A placeholder takes four bytes: '@', the code's low byte, its high byte and one more.
        // The bound keeps all four inside the buffer; an '@' closer to the end is copied as an
        // ordinary character.
        if (text[i] == '@' && i + 3 < C_LINE_SIZE) {
            // The casts to uint8_t stop a signed char from extending its sign into the code: bytes
            // 0x45 0x81 must give 0x8145.
            const uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(text[i + 1]) |
                                                        static_cast<uint8_t>(text[i + 2]) << 8);
            char field[kShortText];
            PlaceholderText(code, record, field);
            append(field);
            // Skips the fourth byte without reading it. Jumping over the code bytes also means
            // that a zero among them does not end the loop.
            i += 4;
            continue;
        }
        // The append helper takes a terminated string, so the single character gets its own
        // terminator.
        const char character[] = {text[i], 0};
        append(character);
        ++i;
    }
    expanded[length] = 0;
    // Runs on the terminated, fully expanded line, so it sees the field values and not the
    // placeholders.
    C_BrokenSensor(expanded);
    std::memcpy(text, expanded, length + 1);
}

bool UI_IsAlertInfoCode(uint16_t code)
{
    Field field;
    // Expects the code without the dynamic bit, because the tables are searched directly. The
    // field found is discarded.
    return FindField(code, field);
}
