// The week-program editor over day windows of two half-hour switching points, the screens that
// edit the hot-water, room and additional-heat programs with it and offer where to save, and
// the circulation pump's day table. Their step is in POPUP_WINDOW_DELAY: 60 while editing, 61
// and 62 while choosing where to save, below 60 the second at which "Saving..." closes.
#include "ui/program_screens.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "core/common.h"
#include "core/configuration.h"
#include "core/keyevent.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/sysvar_eeprom.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "ui/editing.h"
#include "ui/gdd.h"
#include "ui/widgets.h"

namespace {

using Week = std::array<timeprogram_window, TIMEPROGRAM_DAYS>;
using WeekIds = std::array<uint16_t, TIMEPROGRAM_DAYS>;

// ---- Day windows: byte 1 the first point and the state (bit 6), byte 0 the second point.

constexpr uint8_t kPointBits = 0x3F;
constexpr uint8_t kDayEnd = 48;  // half hours; 24:00
// Bit 6 of byte 1 is bit 14 of the word: the state between the two points; outside them the
// opposite holds. 0x4C10 has first point 12 (06:00), second point 16 (08:00) and the bit set, so
// the program is on from 06:00 to 08:00 and off for the rest of the day.
constexpr timeprogram_window kStateBit = 0x4000;

uint8_t FirstPoint(timeprogram_window w) { return static_cast<uint8_t>(w >> 8 & kPointBits); }
uint8_t SecondPoint(timeprogram_window w) { return static_cast<uint8_t>(w & kPointBits); }
bool InsideState(timeprogram_window w) { return (w & kStateBit) != 0; }

// Only the six point bits are replaced, so the state and the second point survive. The point
// itself is not masked: it must fit six bits, as 64 would already land in the state bit.
void SetFirstPoint(timeprogram_window& w, uint8_t point)
{
    w = static_cast<timeprogram_window>((w & ~(kPointBits << 8)) | point << 8);
}

void SetSecondPoint(timeprogram_window& w, uint8_t point)
{
    w = static_cast<timeprogram_window>((w & ~kPointBits) | point);
}

// ---- The editor.

enum class Focus : uint8_t { kFirst, kSecond };

// The one editing session, kept between calls. `working` is a copy of the shown day's window: the
// steps change only this copy, StoreDay puts it into the caller's days, and LoadDay replaces it,
// dropping whatever was not stored.
struct ProgramEditor {
    uint8_t day;  // 1 Monday .. 7 Sunday
    Focus focus;
    bool editing;
    timeprogram_window working;
    // Layout
    uint8_t label_width;  // with the vertical axis
    uint8_t graph_width;
    bool inverted;
};
ProgramEditor editor;

// Eight pixels stay free at each end of the day for the short stubs of the neighbouring days. With
// label_width 22 and graph_width 208 the day covers 192 pixels from x 30 to x 222, four per half
// hour.
uint8_t FirstTickX() { return static_cast<uint8_t>(editor.label_width + 8); }
int Span() { return editor.graph_width - 16; }
int HalfHourWidth() { return Span() / kDayEnd; }

uint8_t PointX(uint8_t point)
{
    // Multiplying before dividing keeps the rounding error below one pixel over the whole day:
    // with a span of 174, point 12 lies 43 pixels in, where twelve half-hour widths of 3 would
    // give 36. A point beyond 24:00, which six bits can hold, is drawn at the end.
    return static_cast<uint8_t>(std::min(point, kDayEnd) * Span() / kDayEnd + FirstTickX());
}

// The row of a program state as shown.
uint8_t LevelY(bool state) { return state != editor.inverted ? 33 : 95; }

uint8_t NextDay(uint8_t day) { return static_cast<uint8_t>(day % TIMEPROGRAM_DAYS + 1); }
// Adding TIMEPROGRAM_DAYS before subtracting keeps the operand of % from going negative: Monday
// gives (1 + 5) % 7 + 1 = 7, Sunday.
uint8_t PreviousDay(uint8_t day) { return static_cast<uint8_t>((day + TIMEPROGRAM_DAYS - 2) % TIMEPROGRAM_DAYS + 1); }

void LoadDay(const timeprogram_window days[], uint8_t day)
{
    editor.day = day;
    editor.working = days[day - 1];
}

// Outside editing, a step walks the focus from the first point to the second and on to the next
// day's first; while editing it moves the focused point half an hour later. Nothing is written to
// `days` here.
void StepUp(const timeprogram_window days[])
{
    ProgramEditor& e = editor;
    timeprogram_window& w = e.working;
    const uint8_t first = FirstPoint(w), second = SecondPoint(w);
    if (!e.editing) {
        if (e.focus == Focus::kFirst) {
            e.focus = Focus::kSecond;
        } else {
            LoadDay(days, NextDay(e.day));
            e.focus = Focus::kFirst;
        }
    } else if (e.focus == Focus::kSecond) {
        if (second < kDayEnd) {
            SetSecondPoint(w, static_cast<uint8_t>(second + 1));
        }
    } else if (first < kDayEnd) {
        // A step that would close the window moves neither point. With the points at 15 and 16 and
        // the state on, it turns 07:30 to 08:00 off and the time around it on, and the focus
        // passes to the second point, which the next step moves to 17.
        if (first + 1 < second) {
            SetFirstPoint(w, static_cast<uint8_t>(first + 1));
        } else {
            // Pushed against the second point: the state between the points turns over.
            w ^= kStateBit;
            e.focus = Focus::kSecond;
        }
    }
}

void StepDown(const timeprogram_window days[])
{
    ProgramEditor& e = editor;
    timeprogram_window& w = e.working;
    const uint8_t first = FirstPoint(w), second = SecondPoint(w);
    if (!e.editing) {
        if (e.focus == Focus::kSecond) {
            e.focus = Focus::kFirst;
        } else {
            LoadDay(days, PreviousDay(e.day));
            e.focus = Focus::kSecond;
        }
    } else if (e.focus == Focus::kFirst) {
        if (first > 0) {
            SetFirstPoint(w, static_cast<uint8_t>(first - 1));
        }
    } else if (second > 0) {
        // Mirrors StepUp: the second point stops one half hour after the first, and a further step
        // turns the state over and hands the focus to the first point, which then moves earlier.
        if (second > first + 1) {
            SetSecondPoint(w, static_cast<uint8_t>(second - 1));
        } else {
            w ^= kStateBit;
            e.focus = Focus::kFirst;
        }
    }
}

void StoreDay(timeprogram_window days[]) { days[editor.day - 1] = editor.working; }

// One key; false when the user leaves the editor.
bool EditProgram(timeprogram_window days[], bool& redraw)
{
    ProgramEditor& e = editor;
    const uint32_t event = KEYEVENT_Get();
    // The incoming flag is kept, since the first call after entering must draw even without a key.
    redraw = redraw || event != KEYEVENT_NONE;
    switch (event) {
    case KEYEVENT_KNOB_LEFT:
    case KEYEVENT_PLUS_PRESS:
        StepUp(days);
        return true;
    case KEYEVENT_KNOB_RIGHT:
    case KEYEVENT_MINUS_PRESS:
        StepDown(days);
        return true;
    case KEYEVENT_KNOB_RELEASE:
        if (e.editing) {
            StoreDay(days);
        }
        e.editing = !e.editing;
        return true;
    // Editing lasts as long as the menu key is held: the press begins it, and the release ends it
    // and stores the day, so knob steps in between move the focused point.
    case KEYEVENT_MENU_PRESS:
        e.editing = true;
        return true;
    case KEYEVENT_MENU_RELEASE:
        e.editing = false;
        StoreDay(days);
        return true;
    case KEYEVENT_ESCAPE_RELEASE:
        // Escape has two stages: while editing it brings back the day as last stored and stays,
        // otherwise it leaves. Days stored earlier remain in `days`; undoing those is up to the
        // caller.
        if (!e.editing) {
            return false;
        }
        LoadDay(days, e.day);
        e.editing = false;
        return true;
    default:
        return true;
    }
}

// Draws what stays fixed during the session. DrawDay clears only the band of the day's name, the
// curve area and the time row, so axes, ticks and labels are drawn just once, on entering.
void DrawFrame(const char* title, const char* upper, const char* lower)
{
    const ProgramEditor& e = editor;
    const uint8_t lw = e.label_width;
    GDD_ClearScreen(0);
    if (title != nullptr) {
        GDD_DrawText(0, 0, title, 1);
    }
    GDD_DrawLine(lw, 17, lw, 111, 1);
    GDD_DrawLine(lw, 111, static_cast<uint8_t>(lw + e.graph_width), 111, 1);
    GDD_DrawLine(lw, 33, static_cast<uint8_t>(lw + 2), 33, 1);
    GDD_DrawText(0, 25, upper, 1);
    GDD_DrawLine(lw, 95, static_cast<uint8_t>(lw + 2), 95, 1);
    GDD_DrawText(0, 87, lower, 1);
    // A tick every 12 half hours: 00:00, 06:00, 12:00, 18:00 and 24:00.
    for (uint8_t point = 0; point <= kDayEnd; point = static_cast<uint8_t>(point + 12)) {
        GDD_DrawLine(PointX(point), 109, PointX(point), 111, 1);
    }
}

void DrawVertical(uint8_t x) { GDD_DrawLine(x, 33, x, 95, 1); }
void DrawLevel(uint8_t x0, uint8_t x1, bool state) { GDD_DrawLine(x0, LevelY(state), x1, LevelY(state), 1); }

// A switching point's time centred on its x below the graph, white on black while edited.
void DrawPointTime(uint8_t point)
{
    char text[12];
    C_Tuplet(static_cast<uint8_t>(point / 2), static_cast<uint8_t>(point % 2 * 30), ':', text);
    const int width = GDD_TextWidth(text);
    const int x = PointX(point) - width / 2;
    if (editor.editing) {
        // The box reaches one pixel past the text on both sides. Near the left edge x - 1 can fall
        // below zero, which the cast would turn into a column far to the right, hence the lower
        // bound of 0.
        GDD_FillRectangle(static_cast<uint8_t>(std::max(x - 1, 0)), 112, static_cast<uint8_t>(width + 2), 16, 1);
    }
    GDD_DrawText(static_cast<uint8_t>(std::max(x, 0)), 112, text, editor.editing ? 0 : 1);
}

// The state a neighbouring day's program has at a time.
bool StateAt(const timeprogram_window days[], uint8_t day, TimeOfDay time)
{
    // TIMEPROGRAM_IsActive takes one pointer per day. DrawDay asks only about the neighbours of
    // the shown day, whose windows in `days` are current while the shown one is still being edited
    // in the working copy.
    timeprogram_ref refs[TIMEPROGRAM_DAYS];
    for (int d = 0; d < TIMEPROGRAM_DAYS; ++d) {
        refs[d] = &days[d];
    }
    return TIMEPROGRAM_IsActive(refs, time, day) != 0;
}

// Builds the curve from left to right: the previous day's last state as a stub, the outer level,
// the inner level, the outer level again and the next day's first state as a stub, with a vertical
// wherever the state changes.
void DrawDay(const timeprogram_window days[])
{
    const ProgramEditor& e = editor;
    const uint8_t centre = static_cast<uint8_t>(e.label_width + e.graph_width / 2);
    GDD_FillRectangle(static_cast<uint8_t>(centre - 50), 0, 100, 16, 0);
    const char* name = TEXT_GetString(static_cast<uint16_t>(TXT_MONDAY + e.day - 1));
    GDD_DrawText(static_cast<uint8_t>(centre - GDD_TextWidth(name) / 2), 0, name, 1);
    GDD_FillRectangle(0, 112, GDD_WIDTH, 16, 0);
    // Starts to the right of the level ticks and ends at row 108, just above the time ticks, so
    // the lines of DrawFrame survive.
    GDD_FillRectangle(static_cast<uint8_t>(e.label_width + 3), 17, static_cast<uint8_t>(e.graph_width - 1), 92, 0);

    const uint8_t x0 = FirstTickX();
    const uint8_t end = static_cast<uint8_t>(x0 + Span());
    const uint8_t first = FirstPoint(e.working), second = SecondPoint(e.working);
    const bool inside = InsideState(e.working);
    const bool before = StateAt(days, PreviousDay(e.day), {23, 59, 0});
    DrawLevel(static_cast<uint8_t>(x0 - HalfHourWidth()), x0, before);
    // With the first point at 00:00 the day opens in the inside state, otherwise in the opposite
    // one. A day that is off from 00:00 after one that ended on gets its vertical at the left
    // tick.
    if ((first == 0 ? inside : !inside) != before) {
        DrawVertical(x0);
    }
    if (first > 0) {
        DrawLevel(x0, PointX(first), !inside);
        DrawVertical(PointX(first));
    }
    if (e.focus == Focus::kFirst) {
        DrawPointTime(first);
    }
    DrawLevel(PointX(first), PointX(second), inside);
    GDD_DrawCircle(PointX(e.focus == Focus::kFirst ? first : second), LevelY(inside), 4, 1);
    // A second point at 24:00 leaves no time after it, so no outer level is drawn; the comparison
    // with the next day below decides whether a vertical stands there.
    if (second < kDayEnd) {
        DrawVertical(PointX(second));
        if (e.focus == Focus::kSecond) {
            DrawPointTime(second);
        }
        DrawLevel(PointX(second), end, !inside);
    } else if (e.focus == Focus::kSecond) {
        DrawPointTime(second);
    }
    const bool after = StateAt(days, NextDay(e.day), {0, 0, 0});
    DrawLevel(end, static_cast<uint8_t>(end + HalfHourWidth()), after);
    if ((second >= kDayEnd ? inside : !inside) != after) {
        DrawVertical(end);
    }
}

// ---- Where to save: a list of choices after the edit.

constexpr uint8_t kChoosing = 62;  // the choices are drawn
// Row 0 leaves without saving, so a row's index is also the number of the program to save to. A
// choice may show at most these three rows.
constexpr uint16_t kChoiceTexts[] = {TXT_RETURN_WITHOUT_SAVING, TXT_PROGRAM_1, TXT_PROGRAM_2};

struct SaveChoice {
    uint8_t choice;
    uint8_t count;
    uint8_t width;  // of a row's band
};
SaveChoice save_choice;

// Drawing the rows is left to Choose, which finds UI_SAVING and draws them even when no key has
// come. The callers go on to Choose within the same call.
void StartChoice(uint8_t preselected, uint8_t count, uint8_t width)
{
    save_choice = {preselected, count, width};
    variable.POPUP_WINDOW_DELAY = UI_SAVING;
    UI_DrawTitle(TEXT_GetString(TXT_SAVING_ALTERNATIVE));
}

bool IsChoosing() { return variable.POPUP_WINDOW_DELAY == UI_SAVING || variable.POPUP_WINDOW_DELAY == kChoosing; }

void DrawChoices()
{
    const uint8_t top = BRAND_Is(BRAND_HALVORN) ? 36 : 21;
    for (uint8_t i = 0; i < save_choice.count; ++i) {
        // Rows 16 high stand 17 apart, which leaves one free line between them: 21, 38, 55, or 36,
        // 53, 70 with the lower top.
        const uint8_t y = static_cast<uint8_t>(top + 17 * i);
        const bool chosen = i == save_choice.choice;
        GDD_FillRectangle(2, y, save_choice.width, 16, chosen ? 1 : 0);
        GDD_DrawText(3, y, TEXT_GetString(kChoiceTexts[i]), chosen ? 0 : 1);
    }
    // Marks the rows as drawn, so that later calls of Choose redraw only after a key.
    variable.POPUP_WINDOW_DELAY = kChoosing;
}

// One key of the choice; true with the choice made.
bool Choose()
{
    SaveChoice& c = save_choice;
    bool redraw = variable.POPUP_WINDOW_DELAY == UI_SAVING;
    switch (UI_ReadEditKey()) {
    case UI_EditKey::kUp:
        c.choice = c.choice > 0 ? static_cast<uint8_t>(c.choice - 1) : c.choice;
        redraw = true;
        break;
    case UI_EditKey::kDown:
        c.choice = c.choice + 1 < c.count ? static_cast<uint8_t>(c.choice + 1) : c.choice;
        redraw = true;
        break;
    case UI_EditKey::kSelect:
        return true;
    // Other keys are ignored, so the way out without saving is to select row 0.
    default:
        break;
    }
    if (redraw) {
        DrawChoices();
    }
    return false;
}

// ---- Programs kept in variables.

constexpr WeekIds kHotWater1 = {ID_DHW_TIMEPROGRAM_1_MON, ID_DHW_TIMEPROGRAM_1_TUE, ID_DHW_TIMEPROGRAM_1_WED,
                                ID_DHW_TIMEPROGRAM_1_THU, ID_DHW_TIMEPROGRAM_1_FRI, ID_DHW_TIMEPROGRAM_1_SAT,
                                ID_DHW_TIMEPROGRAM_1_SUN};
constexpr WeekIds kHotWater2 = {ID_DHW_TIMEPROGRAM_2_MON, ID_DHW_TIMEPROGRAM_2_TUE, ID_DHW_TIMEPROGRAM_2_WED,
                                ID_DHW_TIMEPROGRAM_2_THU, ID_DHW_TIMEPROGRAM_2_FRI, ID_DHW_TIMEPROGRAM_2_SAT,
                                ID_DHW_TIMEPROGRAM_2_SUN};
constexpr WeekIds kAdditionalHeat = {ID_ADDITIONAL_TIMEPROGRAM_MON, ID_ADDITIONAL_TIMEPROGRAM_TUE,
                                     ID_ADDITIONAL_TIMEPROGRAM_WED, ID_ADDITIONAL_TIMEPROGRAM_THU,
                                     ID_ADDITIONAL_TIMEPROGRAM_FRI, ID_ADDITIONAL_TIMEPROGRAM_SAT,
                                     ID_ADDITIONAL_TIMEPROGRAM_SUN};
constexpr WeekIds kRoom1 = {ID_ROOM_PROGRAM_1_MON, ID_ROOM_PROGRAM_1_TUE, ID_ROOM_PROGRAM_1_WED, ID_ROOM_PROGRAM_1_THU,
                            ID_ROOM_PROGRAM_1_FRI, ID_ROOM_PROGRAM_1_SAT, ID_ROOM_PROGRAM_1_SUN};
constexpr WeekIds kRoom2 = {ID_ROOM_PROGRAM_2_MON, ID_ROOM_PROGRAM_2_TUE, ID_ROOM_PROGRAM_2_WED, ID_ROOM_PROGRAM_2_THU,
                            ID_ROOM_PROGRAM_2_FRI, ID_ROOM_PROGRAM_2_SAT, ID_ROOM_PROGRAM_2_SUN};
// The extra circuit has a single week, which serves as both own programs 1 and 2.
constexpr WeekIds kRoomExtraCircuit = {ID_ROOM_PROGRAM_MON_GLOBAL, ID_ROOM_PROGRAM_TUE_GLOBAL,
                                       ID_ROOM_PROGRAM_WED_GLOBAL, ID_ROOM_PROGRAM_THU_GLOBAL,
                                       ID_ROOM_PROGRAM_FRI_GLOBAL, ID_ROOM_PROGRAM_SAT_GLOBAL,
                                       ID_ROOM_PROGRAM_SUN_GLOBAL};

Week ReadWeek(const WeekIds& ids)
{
    Week week{};
    std::transform(ids.begin(), ids.end(), week.begin(),
                   [](uint16_t id) { return static_cast<timeprogram_window>(VARIABLE_Get(id)); });
    return week;
}

// `hook` also runs the change handling of each day variable. Drafts and restored days are written
// without it; only the final save of a program passes true.
void WriteWeek(const WeekIds& ids, const Week& week, bool hook)
{
    for (int d = 0; d < TIMEPROGRAM_DAYS; ++d) {
        VARIABLE_Set(ids[d], week[d]);
        if (hook) {
            VARIABLE_HandleChange(ids[d]);
        }
    }
}

// The stored days are what an edit is compared with and what a discarded edit returns to, while
// ReadWeek gives the days as edited so far.
Week StoredWeek(const WeekIds& ids)
{
    Week week{};
    std::transform(ids.begin(), ids.end(), week.begin(),
                   [](uint16_t id) { return static_cast<timeprogram_window>(VARIABLE_GetStoredValue(id)); });
    return week;
}

// A text kept apart from the one buffer that every text is read into.
struct TextCopy {
    char text[TEXT_BUFFER_SIZE];

    explicit TextCopy(uint16_t id)
    {
        std::strncpy(text, TEXT_GetString(id), sizeof text - 1);
        // strncpy writes no terminator when the text fills the whole length.
        text[sizeof text - 1] = 0;
    }
};

// A program selected by a variable, edited in place in its day variables, and saved to one of
// the programs by number.
struct StoredProgram {
    uint16_t selector;
    // Indexed by program number minus one; only the first `count` entries may be used.
    const WeekIds* programs[2];
    uint8_t count;
    bool titled;
};
constexpr StoredProgram kHotWaterProgram = {ID_DHW_TIMEPROGRAM, {&kHotWater1, &kHotWater2}, 2, true};
constexpr StoredProgram kAdditionalHeatProgram = {ID_ADDITIONAL_TIMEPROGRAM, {&kAdditionalHeat, nullptr}, 1, false};

// Shared by the stored programs and the room program. The former refill it from the variables on
// every editing call; the latter keeps its only draft here from entering to saving.
Week edited_week;  // the days the editor works on

// Takes one screen through its steps across calls: editing, choosing where to save, then the
// closing wait; true keeps it open. The draft lives in the day variables themselves, so giving up
// an edit means writing the stored days back.
bool RunStoredProgram(bool entered, const StoredProgram& program)
{
    const int32_t number = VARIABLE_Get(program.selector);
    if (number < 1 || number > program.count) {
        return false;
    }
    const WeekIds& ids = *program.programs[number - 1];
    if (entered) {
        variable.POPUP_WINDOW_DELAY = UI_EDITING;
    }
    if (UI_IsEditing()) {
        // The editor stores an edited day into the variables as it goes.
        edited_week = ReadWeek(ids);
        // Title and upper label are copied because the call below needs three texts at once; only
        // the last one read can stay in the shared buffer.
        const TextCopy title(static_cast<uint16_t>(TXT_PROGRAM_1 + number - 1));
        const TextCopy on(TXT_ON);
        const bool editing = UI_TimeProgramEditor(entered, edited_week.data(), program.titled ? title.text : nullptr,
                                                  on.text, TEXT_GetString(TXT_OFF), false);
        // Written back on every call, since the next one starts again from the variables and would
        // otherwise lose an edited day.
        WriteWeek(ids, edited_week, false);
        if (editing) {
            return true;
        }
        // Days edited back to what is stored count as unchanged: there is nothing to save and
        // nothing to restore.
        if (edited_week == StoredWeek(ids)) {
            return false;
        }
        StartChoice(static_cast<uint8_t>(number), static_cast<uint8_t>(program.count + 1), 236);
    }
    if (IsChoosing()) {
        if (!Choose()) {
            return true;
        }
        const uint8_t choice = save_choice.choice;
        if (choice == 0) {
            WriteWeek(ids, StoredWeek(ids), false);
            return false;
        }
        // Saved as another program: that one takes the edited days, and the edited one stays
        // as it was stored.
        const WeekIds& target = *program.programs[choice - 1];
        // The order matters: the draft is read before its variables are reset, and the target is
        // written last. If the edited program is itself the target, the draft overwrites the
        // reset; with 1 edited and 2 chosen, 1 returns to its stored days and 2 takes the draft.
        const Week edited = ReadWeek(ids);
        WriteWeek(ids, StoredWeek(ids), false);
        WriteWeek(target, edited, true);
        UI_StartClosing(variable.DATE_SEC);
        return true;
    }
    return !UI_HasClosed(false);
}

// ---- The room program, edited as a copy of the program the selector names.

struct RoomProgram {
    uint8_t number;  // 1 and 2 the own programs, 3..6 the built-in ones
    // The days as they were on entering, to tell whether anything was changed.
    Week source;
};
RoomProgram room;

bool OnExtraCircuit() { return variable.CURRENT_M_VALVE != 0; }

uint8_t RoomProgramNumber()
{
    return OnExtraCircuit() ? variable.ROOM_TIMEPROGRAM_GLOBAL : variable.ROOM_TIMEPROGRAM;
}

// The days of a room program; false for a number without one.
bool ReadRoomProgram(uint8_t number, Week& week)
{
    if (number == 1 || number == 2) {
        week = ReadWeek(OnExtraCircuit() ? kRoomExtraCircuit : number == 1 ? kRoom1 : kRoom2);
        return true;
    }
    // Built-in programs come as one pointer per day; the windows are copied by value, so editing
    // cannot reach the originals.
    const timeprogram_ref* preset = TIMEPROGRAM_GetPreset(number);
    if (preset == nullptr) {
        return false;
    }
    for (int d = 0; d < TIMEPROGRAM_DAYS; ++d) {
        week[d] = *preset[d];
    }
    return true;
}

void FormatTemperature(int16_t value, char* text)
{
    // The value is in tenths of a degree: 205 reads as 20.5.
    const uint8_t length = C_itoa(value, text, 1);
    // The literal is in two parts because in \xB0C the C would count as a further hex digit of the
    // escape.
    std::strcpy(text + length, "\xB0" "C");
}

// The two room temperatures as the labels, the higher one above.
bool RoomEditor(bool entered)
{
    char setpoint[24], programmed[24];
    FormatTemperature(variable.ROOM_SETPOINT_BASE_TEMP_GLOBAL, setpoint);
    FormatTemperature(variable.ROOM_TIMEPROGRAMMED_SETPOINT_BASE_TEMP_GLOBAL, programmed);
    // The window state on stands for the programmed temperature, off for the setpoint. With a
    // setpoint of 21 and a programmed 18, the setpoint labels the upper row and `inverted` moves
    // the state on to the lower one; equal temperatures are laid out the same way.
    const bool programmed_higher = variable.ROOM_SETPOINT_BASE_TEMP < variable.ROOM_TIMEPROGRAMMED_SETPOINT_BASE_TEMP;
    return UI_TimeProgramEditor(entered, edited_week.data(), TEXT_GetString(static_cast<uint16_t>(TXT_PROGRAM_1 + room.number - 1)),
                                programmed_higher ? programmed : setpoint, programmed_higher ? setpoint : programmed,
                                !programmed_higher);
}

// Saving also selects the chosen program, so a changed built-in one lives on as own program 1 or
// 2. The caller has dealt with row 0 before. On the extra circuit both choices write the same
// week.
void SaveRoomProgram(uint8_t choice)
{
    variable.ROOM_TIMEPROGRAM_GLOBAL = choice;
    VARIABLE_HandleChange(ID_ROOM_TIMEPROGRAM_GLOBAL);
    WriteWeek(OnExtraCircuit() ? kRoomExtraCircuit : choice == 1 ? kRoom1 : kRoom2, edited_week, true);
    UI_StartClosing(variable.DATE_SEC);
}

// ---- The day table of the circulation pump: four periods in quarter hours.

constexpr uint16_t kDayTable[] = {
    ID_CIRCULATION_E41_G6_PROGRAM1_START_TIME, ID_CIRCULATION_E41_G6_PROGRAM1_STOP_TIME,
    ID_CIRCULATION_E41_G6_PROGRAM2_START_TIME, ID_CIRCULATION_E41_G6_PROGRAM2_STOP_TIME,
    ID_CIRCULATION_E41_G6_PROGRAM3_START_TIME, ID_CIRCULATION_E41_G6_PROGRAM3_STOP_TIME,
    ID_CIRCULATION_E41_G6_PROGRAM4_START_TIME, ID_CIRCULATION_E41_G6_PROGRAM4_STOP_TIME,
};
// Eight fields, start and stop in turn: field / 2 is the period, and an odd field is its stop.
constexpr uint8_t kFields = std::size(kDayTable);
constexpr uint8_t kQuartersPerDay = 96;

uint8_t day_table_field;

// The table has no draft of its own: steps write straight into the variables, without their change
// handling, which runs when the screen saves.
uint8_t FieldValue(uint8_t field) { return static_cast<uint8_t>(VARIABLE_Get(kDayTable[field])); }
void SetField(uint8_t field, int value) { VARIABLE_Set(kDayTable[field], value); }
bool IsStopField(uint8_t field) { return field % 2 == 1; }

void StepField(bool up)
{
    const uint8_t field = day_table_field;
    const uint8_t value = FieldValue(field);
    if (up) {
        const uint8_t upper = field + 1 < kFields ? FieldValue(static_cast<uint8_t>(field + 1)) : kQuartersPerDay;
        // Beyond the next field's time the value wraps to 0, and KeepFieldsInOrder, run by the
        // redraw that follows, lifts it to the previous field's time. A stop at 40 between a start
        // of 24 and a next start of 40 goes to 0 and then to 24, 06:00.
        SetField(field, value < upper ? value + 1 : 0);
    } else {
        const uint8_t lower = field > 0 ? FieldValue(static_cast<uint8_t>(field - 1)) : 0;
        const uint8_t upper = field + 1 < kFields ? FieldValue(static_cast<uint8_t>(field + 1)) : kQuartersPerDay;
        // Going down from the previous field's time wraps to the next field's: in the same table
        // 24 becomes 40, 10:00.
        SetField(field, value > lower ? value - 1 : upper);
    }
}

// Times never go back within the day, nor past its end.
void KeepFieldsInOrder()
{
    SetField(0, std::min(FieldValue(0), kQuartersPerDay));
    for (uint8_t field = 1; field < kFields; ++field) {
        // Going upwards, each lower bound is already corrected and at most 96, as std::clamp needs
        // it to be. 24, 20, 100 becomes 24, 24, 96.
        SetField(field, std::clamp(FieldValue(field), FieldValue(static_cast<uint8_t>(field - 1)), kQuartersPerDay));
    }
}

void DrawCentred(uint8_t cx, uint8_t y, const char* text, uint8_t colour)
{
    GDD_DrawText(static_cast<uint8_t>(cx - GDD_TextWidth(text) / 2), y, text, colour);
}

void DrawDayTable()
{
    // Must come first: it can change the variables, after a wrapped step or on entering with times
    // out of order, and the rows below show the result.
    KeepFieldsInOrder();
    GDD_FillRectangle(1, 51, 237, 76, 0);
    for (uint8_t field = 0; field < kFields; ++field) {
        const uint8_t value = FieldValue(field);
        char text[12];
        C_Tuplet(static_cast<uint8_t>(value / 4), static_cast<uint8_t>(value % 4 * 15), ':', text);
        const uint8_t cx = IsStopField(field) ? 180 : 60;
        const uint8_t y = static_cast<uint8_t>(56 + 16 * (field / 2));
        const bool current = field == day_table_field;
        if (current) {
            const uint16_t width = GDD_TextWidth(text);
            GDD_FillRectangle(static_cast<uint8_t>(cx - width / 2 - 1), y, static_cast<uint8_t>(width + 2), 16, 1);
        }
        DrawCentred(cx, y, text, current ? 0 : 1);
        // A stop at 24:00 leaves no room for a later period, so the rows after it stay blank;
        // EditDayTable likewise treats this field as the last.
        if (IsStopField(field) && value >= kQuartersPerDay) {
            break;
        }
    }
}

// One key while editing; false when the screen leaves.
bool EditDayTable()
{
    uint8_t& field = day_table_field;
    const UI_EditKey key = UI_ReadEditKey(true);
    switch (key) {
    case UI_EditKey::kUp:
    case UI_EditKey::kDown:
        StepField(key == UI_EditKey::kUp);
        break;
    case UI_EditKey::kSelect:
        // Select walks through the fields and saves after the last usable one. The early return
        // skips the redraw of the table, and the change handling waits for the next call of
        // UI_DayTableScreen.
        if (field + 1 == kFields || (IsStopField(field) && FieldValue(field) >= kQuartersPerDay)) {
            variable.POPUP_WINDOW_DELAY = UI_SAVING;
            UI_ShowMessage(TEXT_GetString(TXT_SAVING));
            return true;
        }
        ++field;
        break;
    case UI_EditKey::kBack:
        if (field == 0) {
            // Back on the first field gives up the whole edit, so all fields return to their
            // stored values, not just the current one.
            for (const uint16_t id : kDayTable) {
                VARIABLE_Set(id, VARIABLE_GetStoredValue(id));
            }
            return false;
        }
        --field;
        break;
    case UI_EditKey::kNone:
        return true;
    }
    DrawDayTable();
    return true;
}

}  // namespace

// The first call must pass `entered`, which sets up the one shared session; later calls rely on
// it. Each call handles one key and then redraws the day if needed.
bool UI_TimeProgramEditor(bool entered, timeprogram_window days[TIMEPROGRAM_DAYS], const char* title,
                          const char* upper_label, const char* lower_label, bool inverted)
{
    bool redraw = entered;
    if (entered) {
        ProgramEditor& e = editor;
        e.label_width = static_cast<uint8_t>(std::max(GDD_TextWidth(upper_label), GDD_TextWidth(lower_label)) + 2);
        // The graph takes what the labels leave, so its right end stays at x 230 whatever their
        // width.
        e.graph_width = static_cast<uint8_t>(230 - e.label_width);
        e.inverted = inverted;
        e.focus = Focus::kFirst;
        e.editing = false;
        LoadDay(days, 1);
        // The texts are used only here and not kept: DrawDay then reads the day's name through
        // TEXT_GetString, which overwrites a label still standing in the shared buffer.
        DrawFrame(title, upper_label, lower_label);
    }
    if (!EditProgram(days, redraw)) {
        return false;
    }
    if (redraw) {
        DrawDay(days);
    }
    return true;
}

bool UI_HotWaterProgramScreen(bool entered) { return RunStoredProgram(entered, kHotWaterProgram); }

bool UI_WeekProgramScreen(bool entered) { return RunStoredProgram(entered, kAdditionalHeatProgram); }

// Follows the same course as RunStoredProgram, but the draft stays in edited_week and no day
// variable changes before SaveRoomProgram, so leaving early needs no restoring.
bool UI_RoomProgramScreen(bool entered)
{
    if (entered) {
        room.number = RoomProgramNumber();
        if (!ReadRoomProgram(room.number, room.source)) {
            return false;
        }
        edited_week = room.source;
        variable.POPUP_WINDOW_DELAY = UI_EDITING;
    }
    if (UI_IsEditing()) {
        if (RoomEditor(entered)) {
            return true;
        }
        if (edited_week == room.source) {
            return false;
        }
        // A built-in program cannot be saved over, so for it the row that leaves without saving is
        // preselected.
        const bool own = room.number == 1 || room.number == 2;
        StartChoice(own ? room.number : 0, 3, 234);
    }
    if (IsChoosing()) {
        if (!Choose()) {
            return true;
        }
        if (save_choice.choice == 0) {
            return false;
        }
        SaveRoomProgram(save_choice.choice);
        return true;
    }
    return !UI_HasClosed(false);
}

// Runs in three steps across calls: editing, one call for the change handling, and the wait until
// the message closes.
bool UI_DayTableScreen(bool entered)
{
    if (entered) {
        variable.POPUP_WINDOW_DELAY = UI_EDITING;
        day_table_field = 0;
        UI_DrawPanel();
        DrawCentred(60, 36, TEXT_GetString(TXT_START_TIME), 1);
        DrawCentred(180, 36, TEXT_GetString(TXT_STOP_TIME), 1);
        DrawDayTable();
    }
    if (UI_IsEditing()) {
        return EditDayTable();
    }
    // EditDayTable set this step and put up the message in an earlier call, so it already shows
    // while the handling runs. Each field is handled, changed or not.
    if (variable.POPUP_WINDOW_DELAY == UI_SAVING) {
        for (const uint16_t id : kDayTable) {
            VARIABLE_HandleChange(id);
        }
        UI_SetClosingSecond(variable.DATE_SEC);
        return true;
    }
    return !UI_HasClosed(false);
}
