// The menu screen: keys move the cursor, select and go back; a full redraw draws the title,
// the scroll bar and the rows; the refresh cycle re-reads the rows' values once a countdown
// period, wipes what changed away in four steps and draws it anew, and scrolls a long caption.
#include "ui/menu_screen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/common.h"
#include "core/configuration.h"
#include "core/keyevent.h"
#include "core/rti.h"
#include "core/sysvar/sysvar.h"
#include "core/text.h"
#include "gen/bitmaps.h"
#include "ui/gdd.h"
#include "ui/menusys.h"
#include "ui/text_writer.h"
#include "ui/widgets.h"

UI_MenuScreenState UI_menu;

namespace {

constexpr uint8_t kRowsOtherBrands = 3;
constexpr uint8_t kRowsHalvorn = 5;
constexpr uint16_t kRefreshThreshold = 48;  // the countdown at which the values are read again
constexpr uint16_t kSingleItemCountdown = 61;
constexpr int16_t kTicksPerStep = 5;
constexpr uint8_t kCaptionRight = 225;      // captions end here, less the value's width
constexpr uint8_t kValueRight = 233;        // values end here
constexpr int kSingleItemWidth = 236;       // brand 4's single item: the width its value may take
constexpr uint8_t kSettingReserve = 8;      // room for the "..." of a setting row
constexpr char kEllipsis[] = "...";
constexpr uint16_t kWrapSize = UI_WRAP_BUFFER_SIZE;

enum RefreshState : uint8_t {
    kWaiting = 0,
    kReadValues = 2,
    kRedraw = 12,
    kCycleDone = 13,
};

// Where the rows of a layout lie, where their marks go and how the refresh cycle treats them.
struct Layout {
    uint8_t top;             // y of the first row
    uint8_t row_height;
    uint8_t caption_lines;   // caption lines a row shows
    bool reserve_in_value;   // the room of the row mark counts to the value's width
    uint8_t ellipsis_x;      // where a setting's "..." goes,
    uint8_t ellipsis_y;      // how far below the row's top,
    uint8_t triangle_y;      // and how far below it a submenu's triangle goes
    uint8_t after_waiting;   // the state that follows the wait
    uint8_t after_reading;   // the state that follows reading the values
    bool halvorn;
};

constexpr Layout kLayout = {21, 35, 2, false, 225, 18, 23, kReadValues, 4, false};
constexpr Layout kLayoutHalvorn = {36, 18, 1, true, 227, 1, 5, 1, 3, true};

bool IsHalvorn() { return BRAND_Is(BRAND_HALVORN); }
int16_t CursorRow() { return static_cast<int16_t>(MENUSYS_GetCursorRow()); }
uint16_t CursorNode() { return MENUSYS_GetVisibleItem(MENUSYS_GetCursorRow()); }

uint8_t TriangleWidth() { return GDD_BitmapWidth(BITMAP_MENU_TRIANGLE); }

// The room a row's mark takes at the right: "..." for a setting, the triangle for a submenu.
uint8_t Reserve(uint16_t node)
{
    switch (MENUSYS_GetNodeType(node)) {
    case MENUSYS_NODE_SETTING:
        return kSettingReserve;
    case MENUSYS_NODE_SUBMENU:
        return static_cast<uint8_t>(TriangleWidth() + 2);
    default:
        return 0;
    }
}

uint8_t Width(const char* text) { return static_cast<uint8_t>(std::min<int>(GDD_TextWidth(text), 255)); }
uint8_t CaptionRoom(int value_width) { return static_cast<uint8_t>(std::max(0, kCaptionRight - value_width)); }

// The width of the caption's widest word.
int WidestWord(const char* caption)
{
    int widest = 0;
    char word[C_LINE_SIZE];
    for (const char* start = caption; *start != 0;) {
        const size_t length = std::strcspn(start, " ");
        const size_t kept = std::min(length, sizeof word - 1);
        std::memcpy(word, start, kept);
        word[kept] = 0;
        widest = std::max<int>(widest, GDD_TextWidth(word));
        start += length + (start[length] == ' ' ? 1 : 0);
    }
    return widest;
}

// A value that leaves its caption too little room for a word goes on the second of two caption
// lines; the caption and the row's mark take the first.
bool IsValueBelow(const Layout& layout, const char* caption, int value_width)
{
    return layout.caption_lines > 1 && WidestWord(caption) > CaptionRoom(value_width);
}

// A node's caption and value as the rows show them: the value cut to what a row keeps.
struct RowText {
    char caption[C_LINE_SIZE];
    char value[UI_MENU_VALUE_SIZE];
};

void ReadRowText(uint16_t node, RowText& text)
{
    char line[MENUSYS_NODE_TEXT_SIZE];
    char value[C_LINE_SIZE];
    MENUSYS_GetNodeText(node, line);
    C_SplitString(line, text.caption, value);
    C_BrokenSensor(value);
    TextWriter(text.value, sizeof text.value).Put(value);
}

void ReadCaption(uint16_t node, char* caption)
{
    char line[MENUSYS_NODE_TEXT_SIZE];
    MENUSYS_GetNodeText(node, line);
    UI_ExtractTextPart(line, 0, caption, C_LINE_SIZE);
}

void ReadValue(uint16_t node, char* value)
{
    char line[MENUSYS_NODE_TEXT_SIZE];
    char part[C_LINE_SIZE];
    MENUSYS_GetNodeText(node, line);
    UI_ExtractTextPart(line, 1, part, sizeof part);
    C_BrokenSensor(part);
    TextWriter(value, UI_MENU_VALUE_SIZE).Put(part);
}

// A caption wrapped to a width, line by line.
class WrappedCaption {
public:
    WrappedCaption(const char* caption, uint8_t width) : count_(UI_WrapText(caption, text_, width)) {}

    uint8_t Count() const { return count_; }

    // Line k with the marks of a cut: "..." before it, "..." after it.
    void Line(uint8_t k, bool mark_before, bool mark_after, char* out, uint16_t size) const
    {
        const char* start = text_;
        for (uint8_t i = 0; i < k && start != nullptr; ++i) {
            start = std::strchr(start, '\n');
            start = start == nullptr ? nullptr : start + 1;
        }
        TextWriter writer(out, size);
        if (start == nullptr) {
            return;
        }
        if (mark_before) {
            writer.Put(kEllipsis);
        }
        for (; *start != 0 && *start != '\n'; ++start) {
            writer.Put(*start);
        }
        if (mark_after) {
            writer.Put(kEllipsis);
        }
    }

private:
    char text_[kWrapSize];
    uint8_t count_;
};

// Draws `lines` lines of the caption from line `first`, marking the lines cut off around them.
void DrawCaption(const WrappedCaption& caption, uint8_t first, uint8_t lines, uint8_t y, uint8_t colour)
{
    for (uint8_t l = 0; l < lines && first + l < caption.Count(); ++l) {
        char line[kWrapSize + 2 * sizeof kEllipsis];
        const bool last_shown = l + 1 == lines;
        caption.Line(static_cast<uint8_t>(first + l), l == 0 && first > 0, last_shown && first + l + 1 < caption.Count(),
                     line, sizeof line);
        GDD_DrawText(3, static_cast<uint8_t>(y + 1 + 17 * l), line, colour);
    }
}

// The mark stands on the first line when the value takes the second.
void DrawMark(const Layout& layout, const UI_MenuRow& record, bool selected, uint8_t y)
{
    const uint8_t type = MENUSYS_GetNodeType(record.node);
    if (type == MENUSYS_NODE_SETTING) {
        const uint8_t below = record.value_below ? kLayoutHalvorn.ellipsis_y : layout.ellipsis_y;
        GDD_DrawText(layout.ellipsis_x, static_cast<uint8_t>(y + below), kEllipsis, selected ? 0 : 1);
    } else if (type == MENUSYS_NODE_SUBMENU) {
        const uint8_t below = record.value_below ? kLayoutHalvorn.triangle_y : layout.triangle_y;
        GDD_DrawBitmap(static_cast<uint8_t>(kValueRight - TriangleWidth()), static_cast<uint8_t>(y + below),
                       BITMAP_MENU_TRIANGLE, selected ? 1 : 0);
    }
}

// A row's start: its record for the node, the selected row's background, the row's mark, its
// texts and its value's width. False for a row without a node, which shows nothing more.
bool BeginRow(const Layout& layout, UI_MenuRow& record, uint16_t node, bool selected, uint8_t y, RowText& text)
{
    record = UI_MenuRow{};
    record.node = node;
    if (selected) {
        GDD_FillRectangle(2, y, 232, layout.row_height, 1);
    }
    if (node == 0) {
        return false;
    }
    ReadRowText(node, text);
    std::memcpy(record.value, text.value, sizeof record.value);
    const int reserve = Reserve(node);
    record.value_width = static_cast<uint8_t>(layout.reserve_in_value ? std::min(255, Width(text.value) + reserve)
                                                                      : std::max<int>(Width(text.value), reserve));
    record.value_below = IsValueBelow(layout, text.caption, record.value_width);
    DrawMark(layout, record, selected, y);
    return true;
}

// The room of a row's caption: beside its value, or beside the row's mark above a value below it.
uint8_t CaptionRoomOf(const UI_MenuRow& record)
{
    return CaptionRoom(record.value_below ? Reserve(record.node) : record.value_width);
}

uint8_t CaptionLinesOf(const Layout& layout, const UI_MenuRow& record)
{
    return record.value_below ? 1 : layout.caption_lines;
}

void NoteSelectedCaption(const WrappedCaption& caption, bool selected)
{
    if (selected) {
        UI_menu.caption_lines = caption.Count();
        UI_menu.scroll_offset = 0;
    }
}

void DrawValue(const UI_MenuRow& record, uint8_t y, uint8_t colour)
{
    if (record.value_below) {
        GDD_DrawText(static_cast<uint8_t>(kValueRight - Width(record.value)), static_cast<uint8_t>(y + 18),
                     record.value, colour);
    } else {
        GDD_DrawText(static_cast<uint8_t>(kValueRight - record.value_width), static_cast<uint8_t>(y + 1), record.value,
                     colour);
    }
}

void DrawTitle()
{
    char title[C_LINE_SIZE];
    ReadCaption(MENUSYS_GetCurrentMenu(), title);
    UI_DrawTitle(title);
}

bool IsSelected(uint8_t row) { return CursorRow() == UI_menu.first_row + row; }

// ---- The refresh cycle.

// Counted apart from the countdown, which rests at 0 on brand 4 until the cycle ends.
uint16_t ElapsedTicks() { return static_cast<uint16_t>(UI_menu.ticks - UI_menu.last_ticks); }

// A changed value that stands below its caption, or goes there, lays its row out anew.
bool MovesBelow(const Layout& layout, const UI_MenuRow& row)
{
    if (!row.value_changed) {
        return false;
    }
    char caption[C_LINE_SIZE];
    ReadCaption(row.node, caption);
    return row.value_below || IsValueBelow(layout, caption, std::max<int>(Width(row.value), Reserve(row.node)));
}

// Rows whose node went out of sight or whose value's place moves, or a page of another size,
// need the whole menu anew.
bool PageChanged(const Layout& layout)
{
    if (UI_MenuRowsPerPage() != UI_menu.rows_on_page) {
        return true;
    }
    for (uint8_t i = 0; i < UI_menu.rows_on_page; ++i) {
        const UI_MenuRow& row = UI_menu.rows[i];
        if (row.node != 0 && (!MENUSYS_IsNodeVisible(row.node) || MovesBelow(layout, row))) {
            return true;
        }
    }
    return false;
}

void RedrawWholeMenu()
{
    if (IsHalvorn()) {
        UI_DrawMenuHalvorn();
    } else {
        UI_DrawMenu();
    }
}

// The values read again: a changed value is kept to be drawn, and the caption marked for a
// redraw when the new value's width moves where the caption's first line ends.
void ReadValues()
{
    for (uint8_t i = 0; i < UI_menu.rows_on_page; ++i) {
        UI_MenuRow& row = UI_menu.rows[i];
        if (row.node == 0) {
            continue;
        }
        char value[UI_MENU_VALUE_SIZE];
        ReadValue(row.node, value);
        row.value_changed = std::strcmp(value, row.value) != 0;
        if (!row.value_changed) {
            continue;
        }
        const uint8_t width = Width(value);
        if (width != row.value_width && row.caption_width != CaptionRoom(width)) {
            char caption[C_LINE_SIZE];
            ReadCaption(row.node, caption);
            const WrappedCaption wrapped(caption, CaptionRoom(width));
            char first_line[kWrapSize];
            wrapped.Line(0, false, false, first_line, sizeof first_line);
            row.caption_redraw = Width(first_line) != row.caption_width;
        }
        std::memcpy(row.value, value, sizeof value);
    }
}

uint8_t RowY(const Layout& layout, uint8_t row) { return static_cast<uint8_t>(layout.top + layout.row_height * row); }

bool Scrolls(const Layout& layout, uint8_t row)
{
    return IsSelected(row) && UI_menu.caption_lines > layout.caption_lines;
}

// Bands of h pixels from the top and the bottom of each caption line and of the old value, in
// the row's background: four steps of growing bands wipe them away.
void Wipe(const Layout& layout, uint8_t h)
{
    for (uint8_t i = 0; i < UI_menu.rows_on_page; ++i) {
        const UI_MenuRow& row = UI_menu.rows[i];
        if (row.value_below) {
            continue;  // laid out anew at the next step
        }
        const uint8_t y = RowY(layout, i);
        const uint8_t background = IsSelected(i) ? 1 : 0;
        const auto band = [&](uint8_t x, uint8_t width, uint8_t line) {
            const auto line_y = static_cast<uint8_t>(y + 17 * line);
            GDD_FillRectangle(x, static_cast<uint8_t>(line_y + 1), width, h, background);
            GDD_FillRectangle(x, static_cast<uint8_t>(line_y + 17 - h), width, h, background);
        };
        if (Scrolls(layout, i) || row.caption_redraw) {
            for (uint8_t line = 0; line < layout.caption_lines; ++line) {
                band(3, CaptionRoom(row.value_width), line);
            }
        }
        if (row.value_changed) {
            const uint8_t reserve = layout.reserve_in_value ? Reserve(row.node) : 0;
            band(static_cast<uint8_t>(kValueRight - row.value_width),
                 static_cast<uint8_t>(std::max(0, row.value_width - reserve)), 0);
        }
    }
}

// The changed values and captions drawn anew; the selected row's long caption moves on.
void RedrawChanged(const Layout& layout)
{
    for (uint8_t i = 0; i < UI_menu.rows_on_page; ++i) {
        UI_MenuRow& row = UI_menu.rows[i];
        const uint8_t y = RowY(layout, i);
        const uint8_t colour = IsSelected(i) ? 0 : 1;
        const bool scrolls = Scrolls(layout, i);
        if (scrolls) {
            UI_menu.scroll_offset = static_cast<uint8_t>(UI_menu.scroll_offset + layout.caption_lines);
            if (UI_menu.scroll_offset >= UI_menu.caption_lines) {
                UI_menu.scroll_offset = 0;
            }
        }
        if (row.value_changed) {
            row.value_width = static_cast<uint8_t>(
                std::min(255, Width(row.value) + (layout.reserve_in_value ? Reserve(row.node) : 0)));
        }
        if (scrolls || row.caption_redraw) {
            char caption[C_LINE_SIZE];
            ReadCaption(row.node, caption);
            const WrappedCaption wrapped(caption, CaptionRoom(row.value_width));
            DrawCaption(wrapped, scrolls ? UI_menu.scroll_offset : 0, layout.caption_lines, y, colour);
            row.caption_redraw = false;
        }
        if (row.value_changed) {
            DrawValue(row, y, colour);
            row.value_changed = false;
        }
    }
}

// Brand 4's single item is drawn whole whenever its countdown has run out.
bool RefreshSingleItem()
{
    if (UI_menu.countdown == 0) {
        if (!MENUSYS_IsNodeVisible(UI_menu.rows[0].node)) {
            MENUSYS_Refresh();
            UI_menu.first_row = CursorRow();
        }
        UI_DrawMenuHalvorn();
        UI_MenuReloadCountdown();
    }
    return true;
}

bool RefreshStep(const Layout& layout)
{
    bool done = true;
    uint8_t& state = UI_menu.refresh_state;
    if (state == kWaiting) {
        if (UI_menu.countdown <= kRefreshThreshold) {
            state = layout.after_waiting;
            UI_menu.accumulated_ticks = 0;
        }
    } else if (state == kReadValues) {
        ReadValues();
        UI_menu.accumulated_ticks = 0;
        state = layout.after_reading;
    } else if (state % 2 == 1 && state < kCycleDone) {
        UI_menu.accumulated_ticks =
            static_cast<int16_t>(std::min<int32_t>(UI_menu.accumulated_ticks + ElapsedTicks(), INT16_MAX));
        if (UI_menu.accumulated_ticks >= kTicksPerStep) {
            const bool changed = PageChanged(layout);
            MENUSYS_Refresh();
            if (changed) {
                state = kCycleDone;
                UI_menu.first_row = CursorRow();
                RedrawWholeMenu();
            } else {
                ++state;
                UI_menu.accumulated_ticks = static_cast<int16_t>(UI_menu.accumulated_ticks - kTicksPerStep);
                done = false;
            }
        }
    } else if (state < kRedraw) {
        Wipe(layout, static_cast<uint8_t>(state - 2));
        ++state;
        UI_menu.accumulated_ticks = static_cast<int16_t>(UI_menu.accumulated_ticks - kTicksPerStep);
    } else if (state == kRedraw) {
        RedrawChanged(layout);
        state = kCycleDone;
    } else {
        if (layout.halvorn) {
            UI_MenuReloadCountdown();
        }
        if (UI_menu.countdown > kRefreshThreshold) {
            state = kWaiting;
        }
    }
    UI_menu.last_ticks = UI_menu.ticks;
    return done;
}

// ---- Keys.

// Back to the parent menu with the item just left near the middle of the page.
void GoBack()
{
    MENUSYS_Back();
    const int rows = UI_MenuRowsPerPage();
    const int visible = MENUSYS_GetVisibleCount();
    const int centred = CursorRow() - rows / 2;
    UI_menu.first_row = static_cast<int16_t>(std::max(0, centred < visible - rows ? centred : visible - rows));
}

void LeaveMenus()
{
    while (MENUSYS_GetCurrentMenu() != 0) {
        MENUSYS_Back();
    }
}

// One key event; true when the menu must be drawn anew. `stays` becomes false when the key
// leaves the menus.
bool HandleKey(uint32_t event, bool& stays)
{
    switch (event) {
    case KEYEVENT_KNOB_LEFT:
    case KEYEVENT_PLUS_PRESS:
        MENUSYS_CursorUp();
        if (CursorRow() < UI_menu.first_row) {
            --UI_menu.first_row;
        }
        return true;
    case KEYEVENT_KNOB_RIGHT:
    case KEYEVENT_MINUS_PRESS:
        MENUSYS_CursorDown();
        if (CursorRow() - UI_menu.first_row >= UI_menu.rows_per_page) {
            ++UI_menu.first_row;
        }
        return true;
    case KEYEVENT_KNOB_RELEASE: {
        const bool submenu = MENUSYS_GetNodeType(CursorNode()) == MENUSYS_NODE_SUBMENU;
        MENUSYS_Select();
        if (submenu) {
            UI_menu.first_row = 0;
        }
        return submenu;
    }
    case KEYEVENT_ESCAPE_RELEASE:
        if (!MENUSYS_IsAtRoot()) {
            GoBack();
            return true;
        }
        if (variable.SETUP_COMPLETED != 0) {
            MENUSYS_Back();
            stays = false;
        } else {
            UI_ShowMessage(TEXT_GetString(TXT_COMPLETE_START_UP));
        }
        return false;
    case KEYEVENT_MENU_PRESS:
        if (!IsHalvorn()) {
            return false;
        }
        if (MENUSYS_GetNodeType(CursorNode()) == MENUSYS_NODE_SETTING) {
            MENUSYS_Select();
        }
        return true;
    case KEYEVENT_MENU_RELEASE:
        if (IsHalvorn()) {
            if (MENUSYS_GetNodeType(CursorNode()) == MENUSYS_NODE_SUBMENU) {
                MENUSYS_Select();
                if (!MENUSYS_IsChainActive()) {
                    UI_menu.first_row = 0;
                }
            }
            return true;
        }
        if (variable.SETUP_COMPLETED != 0) {
            LeaveMenus();
        }
        return false;
    default:
        return false;
    }
}

// Where the part of a menu text starts and ends: a single backslash ends a part, a doubled
// one stands for a backslash; the value part follows the first backslash-r.
bool IsSingleBackslash(const char* text, size_t i) { return text[i] == '\\' && text[i + 1] != '\\'; }

}  // namespace

void UI_ExtractTextPart(const char* text, uint8_t part, char* out, uint16_t size)
{
    TextWriter writer(out, size);
    size_t i = 0;
    if (part == 1) {
        for (; text[i] != 0 && !(IsSingleBackslash(text, i) && text[i + 1] == 'r'); i += text[i] == '\\' ? 2 : 1) {
        }
        if (text[i] == 0) {
            return;
        }
        i += 2;
    }
    while (text[i] != 0 && !IsSingleBackslash(text, i)) {
        writer.Put(text[i]);
        i += text[i] == '\\' ? 2 : 1;
    }
}

void UI_MenuInit()
{
    UI_menu = UI_MenuScreenState{};
    UI_menu.countdown_base = UI_MENU_COUNTDOWN_BASE;
    RTI_AddHandler(UI_MenuTick);
    UI_MenuReset();
    UI_menu.list_mode = true;
}

void UI_MenuExit() { RTI_RemoveHandler(UI_MenuTick); }

void UI_MenuReset()
{
    if (IsHalvorn()) {
        UI_menu.list_mode = true;
    } else {
        UI_menu.rows_per_page = kRowsOtherBrands;
    }
    UI_menu.first_row = 0;
}

void UI_MenuTick()
{
    if (MENUSYS_IsChainActive()) {
        return;
    }
    ++UI_menu.ticks;
    if (UI_menu.countdown > 0) {
        --UI_menu.countdown;
    } else if (!IsHalvorn()) {
        UI_MenuReloadCountdown();
    }
}

void UI_MenuReloadCountdown()
{
    UI_menu.countdown = IsHalvorn() && !UI_menu.list_mode ? kSingleItemCountdown
                                                          : static_cast<uint16_t>(UI_menu.countdown_base + kRefreshThreshold);
}

uint8_t UI_MenuRowsPerPage()
{
    const uint16_t visible = MENUSYS_GetVisibleCount();
    if (IsHalvorn()) {
        UI_menu.list_mode = true;
        UI_menu.rows_per_page = kRowsHalvorn;
        for (uint16_t n = 0; n < visible; ++n) {
            if (MENUSYS_GetNodeType(MENUSYS_GetVisibleItem(n)) == MENUSYS_NODE_SETTING) {
                UI_menu.list_mode = false;
                UI_menu.rows_per_page = 1;
                break;
            }
        }
    }
    return static_cast<uint8_t>(std::min<uint16_t>(UI_menu.rows_per_page, visible));
}

void UI_DrawMenu()
{
    DrawTitle();
    const uint8_t rows = UI_MenuRowsPerPage();
    const uint16_t visible = MENUSYS_GetVisibleCount();
    UI_DrawScrollBar(235, 20, 5, 107, visible, rows, MENUSYS_GetCursorRow());
    if (visible < UI_menu.first_row + rows) {
        UI_menu.first_row = static_cast<int16_t>(visible - rows);
    }
    if (MENUSYS_GetCursorRow() >= visible && visible > 0) {
        MENUSYS_CursorUp();
    }
    // The selected row stays on the page.
    if (CursorRow() >= UI_menu.first_row + rows) {
        UI_menu.first_row = static_cast<int16_t>(CursorRow() - rows + 1);
    }
    UI_menu.rows_on_page = rows;
    for (uint8_t i = 0; i < rows; ++i) {
        const auto item = static_cast<uint16_t>(UI_menu.first_row + i);
        UI_DrawMenuItem(MENUSYS_GetVisibleItem(item), i, IsSelected(i), RowY(kLayout, i));
    }
    UI_MenuReloadCountdown();
}

void UI_DrawMenuHalvorn()
{
    DrawTitle();
    const uint8_t rows = UI_MenuRowsPerPage();
    UI_DrawScrollBar(235, 35, 5, 92, MENUSYS_GetVisibleCount(), rows, MENUSYS_GetCursorRow());
    UI_menu.rows_on_page = rows;
    if (UI_menu.list_mode) {
        for (uint8_t i = 0; i < rows; ++i) {
            const auto item = static_cast<uint16_t>(UI_menu.first_row + i);
            UI_DrawMenuRowHalvorn(MENUSYS_GetVisibleItem(item), IsSelected(i), RowY(kLayoutHalvorn, i));
        }
    } else {
        UI_DrawMenuSingleItem(MENUSYS_GetVisibleItem(static_cast<uint16_t>(UI_menu.first_row)));
    }
    UI_MenuReloadCountdown();
}

void UI_DrawMenuItem(uint16_t node, uint8_t row, bool selected, uint8_t y)
{
    UI_MenuRow& record = UI_menu.rows[row];
    RowText text;
    if (!BeginRow(kLayout, record, node, selected, y, text)) {
        return;
    }
    const WrappedCaption caption(text.caption, CaptionRoomOf(record));
    NoteSelectedCaption(caption, selected);
    const uint8_t colour = selected ? 0 : 1;
    DrawCaption(caption, 0, CaptionLinesOf(kLayout, record), y, colour);
    DrawValue(record, y, colour);
}

// One caption line, cut with "..." when the caption has more; the row keeps the cut caption's
// width.
void UI_DrawMenuRowHalvorn(uint16_t node, bool selected, uint8_t y)
{
    UI_MenuRow& record = UI_menu.rows[(y - kLayoutHalvorn.top) / kLayoutHalvorn.row_height];
    RowText text;
    if (!BeginRow(kLayoutHalvorn, record, node, selected, y, text)) {
        return;
    }
    const WrappedCaption caption(text.caption, CaptionRoom(record.value_width));
    NoteSelectedCaption(caption, selected);
    char line[kWrapSize + sizeof kEllipsis];
    caption.Line(0, false, caption.Count() > 1, line, sizeof line);
    record.caption_width = caption.Count() > 1 ? static_cast<uint8_t>(Width(line) - Width(kEllipsis) + 6) : Width(line);
    const uint8_t colour = selected ? 0 : 1;
    GDD_DrawText(3, static_cast<uint8_t>(y + 1), line, colour);
    DrawValue(record, y, colour);
}

void UI_DrawMenuSingleItem(uint16_t node)
{
    UI_menu.rows[0] = UI_MenuRow{};
    UI_menu.rows[0].node = node;
    if (node == 0) {
        return;
    }
    RowText text;
    ReadRowText(node, text);
    GDD_DrawTextWrapped(3, 36, 232, text.caption, 3, 0, 1);
    // A value too wide for double size (a plant's name) is shown in normal size, centred alike.
    const int width = GDD_TextWidth(text.value);
    if (2 * width <= kSingleItemWidth) {
        GDD_DrawTextLarge(static_cast<uint8_t>(std::max(0, 120 - width)), 94, text.value, 1);
    } else {
        GDD_DrawText(static_cast<uint8_t>(std::max(0, 120 - width / 2)), 94 + GDD_GLYPH_ROWS / 2, text.value, 1);
    }
    if (MENUSYS_GetNodeType(node) == MENUSYS_NODE_SUBMENU) {
        GDD_DrawBitmap(static_cast<uint8_t>(kValueRight - TriangleWidth()),
                       static_cast<uint8_t>(125 - GDD_BitmapHeight(BITMAP_MENU_TRIANGLE)), BITMAP_MENU_TRIANGLE, 0);
    }
}

bool UI_MenuRefreshStep() { return RefreshStep(kLayout); }

bool UI_MenuRefreshStepHalvorn() { return UI_menu.list_mode ? RefreshStep(kLayoutHalvorn) : RefreshSingleItem(); }

bool UI_MenuScreen(bool entered)
{
    bool redraw = entered;
    bool stays = true;
    if (!MENUSYS_IsChainActive()) {
        redraw = HandleKey(KEYEVENT_Get(), stays) || redraw;
    }
    if (!stays || MENUSYS_GetCurrentMenu() == 0) {
        return false;
    }
    if (MENUSYS_ChainStep()) {
        MENUSYS_Refresh();
        redraw = true;
    }
    if (redraw) {
        RedrawWholeMenu();
    }
    while (!(IsHalvorn() ? UI_MenuRefreshStepHalvorn() : UI_MenuRefreshStep())) {
    }
    return true;
}
