// The date and time screens: the date editor with its stepping rules, the clock's date and
// time, and the first and last day of the holiday. Each keeps its step in POPUP_WINDOW_DELAY:
// 60 while editing, else the clock second at which "Saving..." closes.
#include "ui/date_screens.h"

#include <algorithm>

#include "core/configuration.h"
#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "ui/editing.h"
#include "ui/gdd.h"
#include "ui/widgets.h"

namespace {

// Lets the user set dates and times field by field, with select moving to the next field and back
// to the previous one. The screens are polled: the call with entered set fills the file-level
// editor, and later calls work on that copy, so entry must come first. UI_DateEditor serves the
// clock date and both holiday dates; it returns true while it runs, and its callers store the date
// it hands back once it returns false. The time screen has its own small editor and sets the clock
// as soon as the seconds are confirmed.
constexpr Date kFirstClockDate = {7, 5, 15, 0};  // 2007-05-15
constexpr Date kLastDate = {99, 12, 31, 0};      // 2099-12-31
constexpr uint8_t kLastMonth = 12;
constexpr uint8_t kLongestMonth = 31;
constexpr int16_t kHolidayWeek = 7;
constexpr uint8_t kTextSize = 24;

// ---- The large edited text, shared by the date and the time screens.

// The text in double size centred on x 120, the characters first..first + count - 1 inverted.
void DrawLargeEdited(const char* text, uint8_t first, uint8_t count)
{
    constexpr uint8_t kTop = 94;
    GDD_FillRectangle(5, kTop, 230, 32, 0);
    // Double size makes the text twice its normal width, so half of it equals the normal width: a
    // text of 50 pixels starts at 70 and ends at 170.
    const int x = 120 - GDD_TextWidth(text);
    GDD_DrawTextLarge(static_cast<uint8_t>(x), kTop, text, 1);
    // The pixel added to the width of the preceding characters is the gap before the next one, and
    // it doubles with them. The first character has no gap in front.
    const int start = x + (first == 0 ? 0 : 2 * (GDD_TextWidthN(text, first) + 1));
    const int width = 2 * GDD_TextWidthN(text + first, count);
    GDD_InvertRectangle(static_cast<uint8_t>(start - 1), kTop, static_cast<uint8_t>(width + 2), 32);
}

// ---- The date editor.

enum DateField : uint8_t { kYear = 1, kMonth, kDay };

struct DateEditor {
    Date working;
    uint8_t field;
};
DateEditor editor;

// Packs the fields so that comparing numbers compares dates; 2007-05-15 becomes 460047. It is not
// a count of days, so differences mean nothing, and the weekday is left out.
uint32_t DayNumber(const Date& date) { return uint32_t{date.year} << 16 | date.month << 8 | date.day; }
bool SameDay(const Date& a, const Date& b) { return DayNumber(a) == DayNumber(b); }
bool IsReal(const Date& date) { return DATETIME_IsDateCorrect(date.year, date.month, date.day); }

// Brings a day past the end of its month back to the last real one: 31 April becomes 30 April. The
// stop at 1 ends the loop even if the year or month is invalid.
void LowerDayUntilValid(Date& date)
{
    while (date.day > 1 && !IsReal(date)) {
        --date.day;
    }
}

void LastDayOfMonth(Date& date)
{
    date.day = kLongestMonth;
    LowerDayUntilValid(date);
}

// A year step keeps the month and day inside the limits; the day is also lowered to the month's
// last, so that 29 February never reaches a common year.
void YearUp(Date& d, const Date&, const Date& max)
{
    if (d.year < max.year) {
        ++d.year;
        // Entering the limit year can overshoot the limit month; both month and day are then
        // pulled back. At the limit year itself the step does nothing, as years do not wrap.
        if (d.year == max.year && d.month >= max.month) {
            d.month = max.month;
            d.day = std::min(d.day, max.day);
        }
    }
    LowerDayUntilValid(d);
}

void YearDown(Date& d, const Date& min, const Date&)
{
    if (d.year > min.year) {
        --d.year;
        if (d.year == min.year && d.month <= min.month) {
            d.month = min.month;
            d.day = std::max(d.day, min.day);
        }
    }
    LowerDayUntilValid(d);
}

void MonthUp(Date& d, const Date& min, const Date& max)
{
    // Before the last year the month wraps within the same year, without a carry: December goes to
    // January, or to the minimum's month in the first year.
    if (d.year < max.year) {
        if (++d.month > kLastMonth) {
            d.month = d.year == min.year ? min.month : 1;
        }
    } else if (d.month < max.month) {
        ++d.month;
        if (!DATETIME_IsDateInIntervall(d, min, max)) {
            d.day = max.day;
        }
    } else {
        // In the last year the wrap comes after the maximum's month. If that is also the first
        // year, January may lie before the minimum, which KeepInInterval corrects.
        d.month = 1;
    }
    LowerDayUntilValid(d);
}

void MonthDown(Date& d, const Date& min, const Date& max)
{
    if (d.year > min.year) {
        if (--d.month < 1) {
            d.month = kLastMonth;
        }
    } else if (d.month > min.month) {
        --d.month;
        if (!DATETIME_IsDateInIntervall(d, min, max)) {
            d.day = min.day;
        }
    } else {
        // December of the first year may lie beyond the maximum when both limits share a year;
        // KeepInInterval then moves the date to the maximum.
        d.month = kLastMonth;
    }
    LowerDayUntilValid(d);
}

void DayUp(Date& d, const Date& min, const Date& max)
{
    if (d.year == max.year && d.month == max.month) {
        // In the last month the day wraps after the maximum's day, not at the month's end. A 1
        // that falls before the minimum is raised afterwards.
        d.day = d.day < max.day ? d.day + 1 : 1;
        return;
    }
    ++d.day;
    if (!IsReal(d)) {
        d.day = d.year == min.year && d.month == min.month ? min.day : 1;
    }
}

void DayDown(Date& d, const Date& min, const Date&)
{
    const bool first_month = d.year == min.year && d.month == min.month;
    // The lowest day is the minimum's in the first month and 1 elsewhere. Stepping below it wraps
    // to the month's end.
    if (first_month ? d.day > min.day : d.day > 1) {
        --d.day;
    } else {
        LastDayOfMonth(d);
    }
}

// Where a step rule wraps past a limit within the same year, the date comes back to the limit.
void KeepInInterval(Date& d, const Date& min, const Date& max)
{
    if (DayNumber(d) < DayNumber(min)) {
        // The weekday is carried over unchanged and may no longer fit; DrawDate works it out
        // again.
        d = {min.year, min.month, min.day, d.weekday};
    } else if (DayNumber(d) > DayNumber(max)) {
        d = {max.year, max.month, max.day, d.weekday};
    }
}

using DateStep = void (*)(Date& date, const Date& minimum, const Date& maximum);
struct FieldSteps {
    DateStep up;
    DateStep down;
};
// Indexed by field - kYear, so the rows must stay in the order of DateField.
constexpr FieldSteps kDateSteps[] = {{YearUp, YearDown}, {MonthUp, MonthDown}, {DayUp, DayDown}};

void DrawDate()
{
    Date& d = editor.working;
    d.weekday = DATETIME_GetDayOfWeek(d.year, d.month, d.day);
    GDD_FillRectangle(85, 78, 70, 16, 0);
    // Weekdays count from 1 for Monday, and the seven day names must follow one another in the
    // text table.
    const char* weekday = TEXT_GetString(static_cast<uint16_t>(TXT_MONDAY + d.weekday - 1));
    GDD_DrawText(static_cast<uint8_t>(120 - GDD_TextWidth(weekday) / 2), 78, weekday, 1);
    char text[kTextSize];
    C_DateToString(d.year, d.month, d.day, text);
    struct Part {
        uint8_t first, count;
    };
    // Character positions in a text such as 2024-03-09: the year at 0 to 3, the month at 5 and 6,
    // the day at 8 and 9. They depend on the layout C_DateToString produces.
    constexpr Part kParts[] = {{0, 4}, {5, 2}, {8, 2}};
    const Part& part = kParts[editor.field - kYear];
    DrawLargeEdited(text, part.first, part.count);
}

// One key of the editing step; false when the edit is over.
bool EditDate(const Date& given, const Date& minimum, const Date& maximum, bool& redraw)
{
    const UI_EditKey key = UI_ReadEditKey(true);
    switch (key) {
    case UI_EditKey::kUp:
    case UI_EditKey::kDown: {
        const FieldSteps& steps = kDateSteps[editor.field - kYear];
        (key == UI_EditKey::kUp ? steps.up : steps.down)(editor.working, minimum, maximum);
        // The step rules may leave the interval on a wrap, so the limits are applied after each of
        // them, before anything is drawn.
        KeepInInterval(editor.working, minimum, maximum);
        redraw = true;
        return true;
    }
    case UI_EditKey::kSelect:
        if (editor.field < kDay) {
            ++editor.field;
            redraw = true;
            return true;
        }
        // An unchanged date ends the editor at once, without "Saving...".
        if (SameDay(editor.working, given)) {
            return false;
        }
        // The editor stays open for the message; redraw is left false so that the date is not
        // drawn over it.
        UI_StartClosing(variable.DATE_SEC);
        return true;
    case UI_EditKey::kBack:
        if (editor.field > kYear) {
            --editor.field;
            redraw = true;
            return true;
        }
        // Callers store the date whenever the editor ends, also after Back, so the working copy
        // must first return to the given date.
        editor.working = given;
        return false;
    case UI_EditKey::kNone:
        return true;
    }
    return true;
}

// ---- The date screens.

Date Today()
{
    Date today;
    DATETIME_GetDate(&today);
    return today;
}

// A date kept in three variables.
struct DateVariables {
    uint16_t year, month, day;
};
constexpr DateVariables kHolidayStart = {ID_HOLIDAY_START_YEAR_GLOBAL, ID_HOLIDAY_START_MONTH_GLOBAL,
                                         ID_HOLIDAY_START_DAY_GLOBAL};
constexpr DateVariables kHolidayStop = {ID_HOLIDAY_STOP_YEAR_GLOBAL, ID_HOLIDAY_STOP_MONTH_GLOBAL,
                                        ID_HOLIDAY_STOP_DAY_GLOBAL};

Date ReadDate(const DateVariables& ids)
{
    return {static_cast<uint8_t>(VARIABLE_Get(ids.year)), static_cast<uint8_t>(VARIABLE_Get(ids.month)),
            static_cast<uint8_t>(VARIABLE_Get(ids.day)), 0};
}

void WriteDate(const DateVariables& ids, const Date& date)
{
    for (const auto& [id, value] : {std::pair{ids.year, date.year}, {ids.month, date.month}, {ids.day, date.day}}) {
        // The variables are set and hooked one at a time: the hook for the year runs while the
        // month and day still hold their old values.
        VARIABLE_Set(id, value);
        VARIABLE_HandleChange(id);
    }
}

// Runs the editor on the variables' date; true while it edits.
bool EditVariables(bool entered, const DateVariables& ids, Date minimum, Date& edited)
{
    if (entered) {
        UI_DrawPanelTitled(TXT_SET_DATE);
    }
    // Read again on each call, because UI_DateEditor compares with the stored date and falls back
    // to it on Back.
    edited = ReadDate(ids);
    return UI_DateEditor(entered, &edited, minimum, kLastDate);
}

}  // namespace

bool UI_DateEditor(bool entered, Date* date, Date minimum, Date maximum)
{
    const Date given = *date;
    // A minimum past the maximum, such as the day after 2099-12-31, would leave an empty interval,
    // so it shrinks to the maximum alone.
    if (DayNumber(minimum) > DayNumber(maximum)) {
        minimum = maximum;
    }
    bool redraw = entered;
    bool stays = true;
    if (entered) {
        // Stored values that form no real date start the edit at the minimum. A real date outside
        // the interval is kept until the first up or down step.
        editor.working = IsReal(given) ? given : minimum;
        editor.field = kYear;
        variable.POPUP_WINDOW_DELAY = UI_EDITING;
    }
    if (UI_IsEditing()) {
        stays = EditDate(given, minimum, maximum, redraw);
    } else {
        stays = !UI_HasClosed(true);
    }
    // Nothing is drawn on the call that ends the editor, since the screen is about to be left.
    if (stays && redraw) {
        DrawDate();
    }
    Date& d = editor.working;
    *date = {d.year, d.month, d.day, DATETIME_GetDayOfWeek(d.year, d.month, d.day)};
    return stays;
}

bool UI_SetDateScreen(bool entered)
{
    if (entered) {
        UI_DrawPanelTitled(TXT_SET_DATE);
    }
    Date date = Today();
    if (UI_DateEditor(entered, &date, kFirstClockDate, kLastDate)) {
        return true;
    }
    DATETIME_SetDate(&date);
    // The date variables are set together with the clock, so both agree when the screen leaves.
    variable.DATE_YEAR = date.year;
    variable.DATE_MONTH = date.month;
    variable.DATE_DAY = date.day;
    variable.DATE_DAY_OF_WEEK = date.weekday;
    return false;
}

// A start after the stop date moves the stop date one week after the start.
bool UI_HolidayStartDateScreen(bool entered)
{
    Date start;
    if (EditVariables(entered, kHolidayStart, Today(), start)) {
        return true;
    }
    WriteDate(kHolidayStart, start);
    // The comparison uses the start just edited. A start of 2024-07-20 with a stop of 2024-07-10
    // moves the stop to 2024-07-27, while a stop on the start day itself is kept.
    if (DayNumber(ReadDate(kHolidayStop)) < DayNumber(start)) {
        WriteDate(kHolidayStop, DATETIME_AddDays(start, kHolidayWeek));
    }
    return false;
}

bool UI_HolidayStopDateScreen(bool entered)
{
    Date stop;
    // The day after the start is the earliest stop that the arrow keys can reach.
    if (EditVariables(entered, kHolidayStop, DATETIME_AddDays(ReadDate(kHolidayStart), 1), stop)) {
        return true;
    }
    WriteDate(kHolidayStop, stop);
    return false;
}

// ---- The time screen.

namespace {

constexpr uint8_t kTimeFields = 3;  // hour, minute, second
constexpr uint8_t kFieldLast[kTimeFields] = {23, 59, 59};

struct TimeEditor {
    uint8_t value[kTimeFields];
    uint8_t field;
};
TimeEditor time_editor;

void DrawTime()
{
    char text[kTextSize];
    C_TripletToString(time_editor.value[0], time_editor.value[1], time_editor.value[2], ':', text);
    // Two digits and a separator make three characters per field, so the minutes begin at
    // character 3 and the seconds at 6.
    DrawLargeEdited(text, static_cast<uint8_t>(3 * time_editor.field), 2);
}

// Each field wraps on its own without a carry: minute 59 goes up to 0 and leaves the hour as it
// is.
void StepTime(bool up)
{
    uint8_t& value = time_editor.value[time_editor.field];
    const uint8_t last = kFieldLast[time_editor.field];
    if (up) {
        value = value < last ? value + 1 : 0;
    } else {
        value = value > 0 ? value - 1 : last;
    }
}

// One key of the editing step; false when the screen leaves without setting the clock.
bool EditTime(bool& redraw)
{
    TimeEditor& e = time_editor;
    const UI_EditKey key = UI_ReadEditKey(true);
    switch (key) {
    case UI_EditKey::kUp:
    case UI_EditKey::kDown:
        StepTime(key == UI_EditKey::kUp);
        redraw = true;
        return true;
    case UI_EditKey::kSelect:
        if (e.field + 1 < kTimeFields) {
            ++e.field;
            redraw = true;
        } else {
            const TimeOfDay time = {e.value[0], e.value[1], e.value[2]};
            DATETIME_SetTime(&time);
            // The message is timed from the second just set, because the clock now runs from
            // there.
            UI_StartClosing(time.second);
        }
        return true;
    case UI_EditKey::kBack:
        if (e.field == 0) {
            return false;
        }
        --e.field;
        redraw = true;
        return true;
    case UI_EditKey::kNone:
        return true;
    }
    return true;
}

}  // namespace

bool UI_SetTimeScreen(bool entered)
{
    bool redraw = entered;
    if (entered) {
        TimeOfDay now;
        DATETIME_GetTime(&now);
        // The time is copied once and does not run on during the edit; the clock is set to the
        // values shown when the seconds are confirmed.
        time_editor = {{now.hour, now.minute, now.second}, 0};
        variable.POPUP_WINDOW_DELAY = UI_EDITING;
        UI_DrawPanelTitled(TXT_SET_TIME);
    }
    // Once the clock has been set, keys no longer reach EditTime and the call only waits for the
    // message to close.
    if (!UI_IsEditing()) {
        return !UI_HasClosed(true);
    }
    if (!EditTime(redraw)) {
        return false;
    }
    if (redraw) {
        DrawTime();
    }
    return true;
}
