// The set-variable screen: the options of one edit, stepping by step tables, the value texts
// of list and numeric mode, the keys with the write and the close, and the default drawing.
#include "ui/setvariable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/common.h"
#include "core/keyevent.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "hal/hal.h"
#include "ui/gdd.h"
#include "ui/menusys.h"
#include "ui/start_up.h"
#include "ui/value_formats.h"
#include "ui/widgets.h"

uint16_t SETVARIABLE_UI_variable_index = SETVARIABLE_UI_NONE;

namespace {

constexpr uint8_t kBrandHalvorn = 4;
constexpr uint8_t kCloseDelay = 2;   // seconds that "Saving..." stays
constexpr uint8_t kUntilKnob = 60;   // a closing second the clock never shows: the knob closes
constexpr uint16_t kLineSize = C_LINE_SIZE + 4;  // a caption or unit of 100 characters, brackets and zero

struct EditOptions {
    uint16_t caption = SETVARIABLE_UI_NONE;
    bool dynamic_limits = false;
    int32_t minimum = 0;
    int32_t maximum = 0;
    SetVariableLimitsRule rule = nullptr;  // limits that follow other settings
    uint16_t rule_code = 0;
    int32_t value = 0;
    int32_t initial = 0;  // the variable's value, as it last followed it
    const SetVariableStepTable* steps = nullptr;
    const SetVariableValueTexts* value_texts = nullptr;
    SetVariableDrawHook draw = nullptr;
};

EditOptions edit;
char value_text[SETVARIABLE_UI_TEXT_SIZE];

// Where the panel below the menu title lies: brand 4 keeps two title lines.
struct PanelLayout {
    uint8_t top;             // first cleared row
    uint8_t line_top;        // the right-hand line starts here
    uint8_t caption_y;
    uint8_t caption_width;
    uint8_t caption_lines;
};
constexpr PanelLayout kPanel = {20, 20, 21, 230, 3};
constexpr PanelLayout kPanelHalvorn = {35, 34, 36, 232, 2};

bool IsHalvorn() { return variable.UI_BRAND == kBrandHalvorn; }
uint16_t Edited() { return SETVARIABLE_UI_variable_index; }
bool IsEnumeration() { return SYSVAR_GetType(Edited()) == SYSVAR_TYPE_BOOL; }

bool CoversRange(const SetVariableValueTexts* table)
{
    return table != nullptr && table->count > 0 && table->count - 1 >= int64_t{edit.maximum} - edit.minimum &&
           table->entries[0].value <= edit.minimum && table->entries[table->count - 1].value >= edit.maximum;
}

// An enumeration, or a value-text table that names every value of the range, is edited as a
// choice from a list.
bool IsListMode() { return IsEnumeration() || CoversRange(edit.value_texts); }

void Copy(char* destination, size_t size, const char* text) { std::snprintf(destination, size, "%s", text); }

// A value that the value texts do not name: its time of day, the word the menus give it, or its
// number.
void NumberText(int32_t value, char* text, uint16_t size)
{
    if (!DISPLAY_FormatValue(Edited(), value, text, size)) {
        C_itoa(value, text, SYSVAR_GetDecimals(Edited()));
    }
}

// The text of a value in list mode; 0 when the table has no entry at its place.
int32_t ListText(int32_t value)
{
    if (IsEnumeration()) {
        return MENUSYS_GetEnumText(SYSVAR_GetEnumeration(Edited()), static_cast<uint32_t>(value));
    }
    const int64_t index = int64_t{value} - edit.minimum;
    return index >= 0 && index < edit.value_texts->count ? edit.value_texts->entries[index].text : 0;
}

void Draw(bool entered)
{
    if (edit.draw != nullptr) {
        edit.draw(entered);
    }
}

bool End()
{
    SETVARIABLE_UI_variable_index = SETVARIABLE_UI_NONE;
    edit.caption = SETVARIABLE_UI_NONE;
    SETVARIABLE_UI_ResetOptions();
    return false;
}

// The limits of a rule as the settings they follow stand now.
void ApplyRule()
{
    edit.dynamic_limits = edit.rule(edit.rule_code, SETVARIABLE_UI_variable_index, &edit.minimum, &edit.maximum);
}

// The variable's own limits bound every edit: a menu command's limits only narrow them. Limits
// that lie wholly outside the variable's shrink to its nearest own limit.
void SetRange()
{
    if (edit.rule != nullptr) {
        ApplyRule();
    }
    int32_t lowest = 0;
    int32_t highest = 0;
    SYSVAR_GetLimits(Edited(), &lowest, &highest);
    if (!edit.dynamic_limits) {
        edit.minimum = lowest;
        edit.maximum = highest;
        return;
    }
    edit.minimum = std::clamp(edit.minimum, lowest, highest);
    edit.maximum = std::clamp(edit.maximum, edit.minimum, highest);
}

int32_t Stored() { return SYSVAR_ValueByType(SYSVAR_base + Edited(), SYSVAR_GetType(Edited())); }
int32_t WithinRange(int32_t value) { return std::clamp(value, edit.minimum, edit.maximum); }

void Enter()
{
    edit.value = Stored();
    edit.initial = edit.value;
    variable.POPUP_WINDOW_DELAY = SETVARIABLE_UI_EDITING;
    SetRange();
    Draw(true);
}

// Another writer (the bus, a control module) may change the variable, or the settings its limits
// follow, while it is edited. The limits are worked out again; a value the user has not changed
// shows the variable's new value; a value the user has chosen stays, within the new limits, and
// the variable's new value stands beside it in brackets.
void Follow()
{
    const EditOptions before = edit;
    const int32_t stored = Stored();
    SetRange();
    if (edit.value == edit.initial) {
        edit.value = stored;
    } else {
        edit.value = WithinRange(edit.value);
    }
    edit.initial = stored;
    if (edit.value != before.value || edit.initial != before.initial || edit.minimum != before.minimum ||
        edit.maximum != before.maximum) {
        Draw(false);
    }
}

bool Confirm()
{
    if (edit.value == edit.initial) {
        return End();
    }
    UI_ShowMessage(TEXT_GetString(TXT_SAVING));
    variable.POPUP_WINDOW_DELAY = SETVARIABLE_UI_WRITE_PENDING;
    return true;
}

bool HandleEditKey(uint32_t event)
{
    switch (event) {
    case KEYEVENT_KNOB_LEFT:
    case KEYEVENT_PLUS_PRESS:
        edit.value = WithinRange(SETVARIABLE_UI_StepUp(edit.value));
        Draw(false);
        return true;
    case KEYEVENT_KNOB_RIGHT:
    case KEYEVENT_MINUS_PRESS:
        edit.value = WithinRange(SETVARIABLE_UI_StepDown(edit.value));
        Draw(false);
        return true;
    case KEYEVENT_KNOB_RELEASE:
        return Confirm();
    case KEYEVENT_MENU_RELEASE:
        return IsHalvorn() ? Confirm() : End();
    case KEYEVENT_ESCAPE_RELEASE:
        return End();
    default:
        return true;
    }
}

// A start-up that the hook would not complete names the row still to answer in place of
// "Saving...", until the knob is pressed.
void ReportUnansweredStartUp(uint16_t id, int32_t written)
{
    const uint16_t row = UI_StartUpUnansweredRow();
    if (id != ID_SETUP_COMPLETED || written == 0 || variable.SETUP_COMPLETED != 0 || row == 0) {
        return;
    }
    variable.POPUP_WINDOW_DELAY = kUntilKnob;
    UI_ShowStartUpUnanswered(row);
}

// The value goes in within the limits the settings it follows give at this moment. The hook may
// restart the controller; nothing of the edit is used after it.
void Write()
{
    variable.POPUP_WINDOW_DELAY = static_cast<uint8_t>((variable.DATE_SEC + kCloseDelay) % 60);
    SetRange();
    const uint16_t id = Edited();
    const int32_t value = WithinRange(edit.value);
    VARIABLE_Set(id, value);
    VARIABLE_HandleChange(id);
    ReportUnansweredStartUp(id, value);
}

// The caption and the unit: from the variable's own text ("Caption[unit]"), or, when it has
// none, from the menu item's text ("Caption\r@value@unit").
void MakeCaption(char* caption, char* unit)
{
    unit[0] = 0;
    Copy(caption, kLineSize, TEXT_GetString(static_cast<uint16_t>(SYSVAR_GetTextId(Edited()))));
    if (caption[0] != 0) {
        const size_t length = std::strlen(caption);
        char* open = std::strrchr(caption, '[');
        if (caption[length - 1] == ']' && open != nullptr) {
            Copy(unit, kLineSize, open);
            *open = 0;
        }
        return;
    }
    // The split copies a placeholder whole, '@' and three bytes, whose code bytes may be 0.
    char value[kLineSize] = {};
    C_SplitString(TEXT_GetString(edit.caption), caption, value);
    uint16_t unit_start = 0;
    for (uint16_t i = 0; i < C_LINE_SIZE && value[i] != 0;) {
        if (value[i] == '@') {
            i += 4;
            unit_start = i;
        } else {
            ++i;
        }
    }
    if (unit_start > 0 && unit_start < C_LINE_SIZE && value[unit_start] != 0) {
        std::snprintf(unit, kLineSize, "[%s]", value + unit_start);
    }
}

void DrawPanel()
{
    const PanelLayout& panel = IsHalvorn() ? kPanelHalvorn : kPanel;
    GDD_FillRectangle(1, panel.top, 238, GDD_HEIGHT - panel.top - 1, 0);
    GDD_DrawLine(239, panel.line_top, 239, GDD_HEIGHT - 1, 1);
    char caption[kLineSize];
    char unit[kLineSize];
    MakeCaption(caption, unit);
    GDD_DrawTextWrapped(3, panel.caption_y, panel.caption_width, caption, panel.caption_lines, 0, 1);
}

// ---- The value rows: what an edit step redraws below the caption, inside the panel's frame.

constexpr int kInnerLeft = 1;     // the frame's lines stand at x 0 and 239
constexpr int kInnerEnd = 239;    // one past the last column inside
constexpr uint8_t kInitialY = 78;  // the value before the edit in list mode
constexpr uint8_t kLimitsY = 90;   // the limits of numeric mode, below the value bar
constexpr uint8_t kValueY = 94;   // the large value's box
constexpr uint8_t kValueHeight = 32;
constexpr uint8_t kBottomY = 110;  // the unit, and the initial value or the list position
constexpr int kBottomEnd = 238;    // where the bottom row's right-aligned texts end
constexpr int kGap = 3;            // between a text and the value's box

// Columns of the screen, `end` one past the last.
struct Columns {
    int left;
    int end;
};

void ClearRowsFrom(uint8_t y) { GDD_FillRectangle(kInnerLeft, y, kInnerEnd - kInnerLeft, GDD_HEIGHT - 1 - y, 0); }

void DrawAt(int x, uint8_t y, const char* text) { GDD_DrawText(static_cast<uint8_t>(x), y, text, 1); }

// The value white on a black box centred on the middle of the screen, double size; a value too
// wide for the panel in double size is shown in normal size.
Columns DrawLargeValue(const char* text)
{
    const int width = GDD_TextWidth(text);
    const bool large = 2 * width + 4 <= kInnerEnd - kInnerLeft;
    const int shown = large ? 2 * width : std::min(width, kInnerEnd - kInnerLeft - 4);
    const Columns box{120 - shown / 2 - 2, 120 - shown / 2 + shown + 2};
    GDD_FillRectangle(static_cast<uint8_t>(box.left), kValueY, static_cast<uint8_t>(box.end - box.left), kValueHeight,
                      1);
    const auto x = static_cast<uint8_t>(box.left + 2);
    if (large) {
        GDD_DrawTextLarge(x, kValueY, text, 0);
    } else {
        GDD_DrawText(x, kValueY + (kValueHeight - GDD_GLYPH_ROWS) / 2, text, 0);
    }
    return box;
}

// The unit at the right of the bottom row; the columns left to the texts before it.
int DrawUnit()
{
    char caption[kLineSize];
    char unit[kLineSize];
    MakeCaption(caption, unit);
    if (unit[0] == 0) {
        return kBottomEnd;
    }
    const int left = kBottomEnd - GDD_TextWidth(unit);
    DrawAt(left, kBottomY, unit);
    return left - kGap;
}

// The first of the texts (most telling first) that fits the columns; null when none does.
const char* Fitting(Columns room, std::initializer_list<const char*> texts)
{
    for (const char* text : texts) {
        if (GDD_TextWidth(text) <= room.end - room.left) {
            return text;
        }
    }
    return nullptr;
}

void DrawLeftAligned(Columns room, uint8_t y, std::initializer_list<const char*> texts)
{
    if (const char* text = Fitting(room, texts)) {
        DrawAt(room.left, y, text);
    }
}

void DrawRightAligned(Columns room, uint8_t y, std::initializer_list<const char*> texts)
{
    if (const char* text = Fitting(room, texts)) {
        DrawAt(room.end - GDD_TextWidth(text), y, text);
    }
}

void DrawCentred(uint8_t centre, uint8_t y, const char* text)
{
    GDD_DrawText(static_cast<uint8_t>(centre - GDD_TextWidth(text) / 2), y, text, 1);
}

void DrawList()
{
    char text[SETVARIABLE_UI_TEXT_SIZE + 2];
    std::snprintf(text, sizeof text, "(%s)", SETVARIABLE_UI_ValueText(edit.initial));
    ClearRowsFrom(kInitialY);
    DrawCentred(120, kInitialY, text);
    const Columns box = DrawLargeValue(SETVARIABLE_UI_ValueText(edit.value));
    const int right = DrawUnit();
    // A value held from before that the list does not offer (a choice not made yet) has no place.
    if (edit.value < edit.minimum || edit.value > edit.maximum) {
        return;
    }
    if (IsEnumeration()) {
        std::snprintf(text, sizeof text, "%lld(2)", static_cast<long long>(edit.value) + 1);
    } else {
        const int64_t range = int64_t{edit.maximum} - edit.minimum + 1;
        std::snprintf(text, sizeof text, "%lld(%lld)", static_cast<long long>(int64_t{edit.value} - edit.minimum + 1),
                      static_cast<long long>(std::min<int64_t>(range, edit.value_texts->count)));
    }
    DrawRightAligned({box.end + kGap, right}, kBottomY, {text});
}

// A limit as a number followed by its value text in brackets, and as the bare number.
struct LimitTexts {
    char named[C_LINE_SIZE + 20];
    char number[16];
};

void MakeLimitTexts(int32_t limit, LimitTexts& texts)
{
    NumberText(limit, texts.number, sizeof texts.number);
    const int16_t named = SETVARIABLE_UI_FindValueText(limit);
    if (named != 0) {
        std::snprintf(texts.named, sizeof texts.named, "%s(%s)", texts.number,
                      TEXT_GetString(static_cast<uint16_t>(named)));
    } else {
        Copy(texts.named, sizeof texts.named, texts.number);
    }
}

// The limits and the initial value stand beside the value's box, each in its named form where
// that fits, else as a number, else not at all.
void DrawNumbers()
{
    UI_DrawValueBar(3, 80, 234, 10, edit.value, edit.minimum, edit.maximum);
    ClearRowsFrom(kLimitsY);
    const Columns box = DrawLargeValue(SETVARIABLE_UI_ValueText(edit.value));
    LimitTexts limit;
    MakeLimitTexts(edit.minimum, limit);
    DrawLeftAligned({4, box.left - kGap}, kLimitsY, {limit.named, limit.number});
    MakeLimitTexts(edit.maximum, limit);
    DrawRightAligned({box.end + kGap, 237}, kLimitsY, {limit.named, limit.number});
    char named[SETVARIABLE_UI_TEXT_SIZE + 2];
    std::snprintf(named, sizeof named, "(%s)", SETVARIABLE_UI_ValueText(edit.initial));
    char digits[16];
    NumberText(edit.initial, digits, sizeof digits);
    char number[sizeof digits + 2];
    std::snprintf(number, sizeof number, "(%s)", digits);
    DrawLeftAligned({box.end + 2, DrawUnit()}, kBottomY, {named, number});
}

}  // namespace

void SETVARIABLE_UI_Init()
{
    SETVARIABLE_UI_variable_index = SETVARIABLE_UI_NONE;
    edit.caption = SETVARIABLE_UI_NONE;
    edit.draw = SETVARIABLE_UI_Draw;
    SETVARIABLE_UI_ResetOptions();
}

void SETVARIABLE_UI_SetVariable(uint16_t id)
{
    SETVARIABLE_UI_variable_index = id < SYSVAR_SIZE ? id : SETVARIABLE_UI_NONE;
}

void SETVARIABLE_UI_SetCaption(uint16_t text_id) { edit.caption = text_id; }

void SETVARIABLE_UI_SetLimits(int32_t minimum, int32_t maximum)
{
    edit.minimum = minimum;
    edit.maximum = maximum;
    edit.dynamic_limits = true;
    edit.rule = nullptr;
}

void SETVARIABLE_UI_SetLimitsRule(SetVariableLimitsRule rule, uint16_t code)
{
    edit.rule = rule;
    edit.rule_code = code;
    ApplyRule();
}

void SETVARIABLE_UI_ClearLimits()
{
    edit.dynamic_limits = false;
    edit.rule = nullptr;
}
void SETVARIABLE_UI_SetStepTable(const SetVariableStepTable* table) { edit.steps = table; }
void SETVARIABLE_UI_ClearStepTable() { edit.steps = nullptr; }
void SETVARIABLE_UI_SetValueTexts(const SetVariableValueTexts* table) { edit.value_texts = table; }
void SETVARIABLE_UI_ClearValueTexts() { edit.value_texts = nullptr; }

void SETVARIABLE_UI_SetDrawHook(SetVariableDrawHook hook)
{
    if (edit.draw != nullptr) {
        edit.draw = hook;
    }
}

void SETVARIABLE_UI_ResetDrawHook() { edit.draw = SETVARIABLE_UI_Draw; }

void SETVARIABLE_UI_ResetOptions()
{
    SETVARIABLE_UI_ClearStepTable();
    SETVARIABLE_UI_ClearLimits();
    SETVARIABLE_UI_ClearValueTexts();
    SETVARIABLE_UI_ResetDrawHook();
}

// Up: the step of the last threshold at or below the value. Down: the step of the entry before
// the first threshold at or above it. So a threshold steps up by its own step and down by the
// one below it: with {0: 1, 100: 10}, 100 goes up to 110 and down to 99.
int32_t SETVARIABLE_UI_GetStep(int32_t value, int8_t direction)
{
    if (direction == 0) {
        return 0;
    }
    if (edit.steps == nullptr || edit.steps->count == 0) {
        return 1;
    }
    const SetVariableStep* entries = edit.steps->entries;
    const uint8_t count = edit.steps->count;
    if (direction > 0) {
        for (uint8_t i = count - 1; i >= 1; --i) {
            if (entries[i].threshold <= value) {
                return entries[i].step;
            }
        }
        return entries[0].step;
    }
    uint8_t i = 0;
    while (i < count && entries[i].threshold < value) {
        ++i;
    }
    return entries[i > 0 ? i - 1 : 0].step;
}

int32_t SETVARIABLE_UI_StepUp(int32_t value)
{
    const int64_t next = int64_t{value} + static_cast<uint16_t>(SETVARIABLE_UI_GetStep(value, 1));
    return next > edit.maximum ? edit.maximum : static_cast<int32_t>(next);
}

int32_t SETVARIABLE_UI_StepDown(int32_t value)
{
    const int64_t next = int64_t{value} - static_cast<uint16_t>(SETVARIABLE_UI_GetStep(value, -1));
    return next < edit.minimum ? edit.minimum : static_cast<int32_t>(next);
}

// The first entry not above the value names it when it equals it; with an ascending table only
// the first entry can name a value.
int16_t SETVARIABLE_UI_FindValueText(int32_t value)
{
    if (edit.value_texts == nullptr) {
        return 0;
    }
    for (uint8_t i = 0; i < edit.value_texts->count; ++i) {
        const SetVariableValueText& entry = edit.value_texts->entries[i];
        if (entry.value <= value) {
            return entry.value == value ? entry.text : 0;
        }
    }
    return 0;
}

const char* SETVARIABLE_UI_ValueText(int32_t value)
{
    const int32_t text = IsListMode() ? ListText(value) : SETVARIABLE_UI_FindValueText(value);
    if (text != 0) {
        Copy(value_text, sizeof value_text, TEXT_GetString(static_cast<uint16_t>(text)));
    } else {
        NumberText(value, value_text, sizeof value_text);
    }
    return value_text;
}

int32_t SETVARIABLE_UI_GetValue() { return edit.value; }
const char* SETVARIABLE_UI_GetValueText() { return SETVARIABLE_UI_ValueText(edit.value); }

bool SETVARIABLE_UI_Screen(bool entered)
{
    FW_ASSERT(SETVARIABLE_UI_variable_index != 0xFFFF);
    if (SETVARIABLE_UI_variable_index == SETVARIABLE_UI_NONE) {
        return End();
    }
    if (entered) {
        Enter();
    }
    const uint32_t event = KEYEVENT_Get();
    if (variable.POPUP_WINDOW_DELAY == SETVARIABLE_UI_EDITING) {
        Follow();
        return HandleEditKey(event);
    }
    if (variable.POPUP_WINDOW_DELAY == SETVARIABLE_UI_WRITE_PENDING) {
        Write();
    }
    if (variable.DATE_SEC < variable.POPUP_WINDOW_DELAY && event != KEYEVENT_KNOB_RELEASE) {
        return true;
    }
    return End();
}

void SETVARIABLE_UI_Draw(bool entered)
{
    if (entered) {
        DrawPanel();
    }
    if (IsListMode()) {
        DrawList();
    } else {
        DrawNumbers();
    }
}

void UI_WholeHourEditHook(bool entered)
{
    if (entered) {
        SETVARIABLE_UI_Draw(true);
    }
    GDD_FillRectangle(1, 78, 237, 48, 0);
    char text[SETVARIABLE_UI_TEXT_SIZE + 4];
    std::snprintf(text, sizeof text, "%s:00", SETVARIABLE_UI_GetValueText());
    DrawLargeValue(text);
}
