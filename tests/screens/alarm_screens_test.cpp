// The alarm screens: the fields of a history record as text, the popup's acknowledgement flow
// over the alert engine, the log and the history over an empty, a full and a damaged log, and
// pictures of the popup and the history for review.
#include <gtest/gtest.h>

#include <string>

#include "../menu/picture.h"
#include "../ui/screen.h"
#include "core/alert/alertlog.h"
#include "core/common.h"
#include "gen/alert_catalogue.h"
#include "screen_fixture.h"
#include "ui/alarm_screens.h"
#include "ui/menu_commands.h"
#include "ui/menusys.h"
#include "ui/widgets.h"

namespace {

// A placeholder of a record field: the code with bit 15, between two marks.
std::string Field(uint16_t code)
{
    // The low byte goes first: 312 is 0x0138, with bit 15 0x8138, so the marks enclose 0x38 and
    // then 0x81. Bit 15 also keeps the high byte from being zero, which would end the text early
    // when read as a C string.
    const uint16_t value = static_cast<uint16_t>(code | MENUSYS_DYNAMIC);
    return std::string("@") + static_cast<char>(value & 0xFF) + static_cast<char>(value >> 8) + "@";
}

// Tests get alerts onto the screens in two ways: Raise goes through the alert engine, which the
// popup reads, while AppendEntry writes a record straight to the log, so it can hold values no
// real alert has. The Shows helpers then check the drawn pixels at the places the layout gives.
class AlarmScreens : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        MENUSYS_Init(DISPLAY_MenuCallback);
        // The same moment AppendEntry stamps on its entries: 2009-05-25 13:45:07, with the year
        // counted from 2000.
        variable.DATE_YEAR = 9;
        variable.DATE_MONTH = 5;
        variable.DATE_DAY = 25;
        variable.DATE_HOUR = 13;
        variable.DATE_MIN = 45;
        variable.DATE_SEC = 7;
    }

    static std::string Expanded(const std::string& text, const AlertLogRecord& record)
    {
        char buffer[C_LINE_SIZE] = {};
        // At most size - 1 characters are copied into the zeroed buffer, so the text stays
        // terminated; the expansion then happens in place.
        text.copy(buffer, sizeof buffer - 1);
        UI_ExpandAlertInfo(buffer, record);
        return buffer;
    }

    // Registers the alert as the catalogue has it and raises it, whatever its category's delay.
    static void Raise(const AlertCatalogueRow& alert)
    {
        // A text tag of 0 is taken as not yet registered, so raising the same alert again keeps
        // its first registration.
        if (ALERT_info[alert.alert].TextTag == 0) {
            ALERT_RegisterCatalogued(alert, nullptr);
        }
        // Cleared before the alert is set, so that it does not wait for its delay.
        ALERT_info[alert.alert].Timer = 0;
        ALERT_Set(alert.alert);
    }

    // An entry as a damaged or foreign log could hold it, appended to the log.
    static void AppendEntry(uint32_t id, uint16_t text, uint8_t category)
    {
        AlertLogRecord record{};
        record.entry.ID = id;
        record.entry.TextTag = text;
        record.entry.Category = category;
        record.entry.InAlarmLog = 1;
        record.entry.SetTime = {9, 5, 25, 13, 45, 7};
        // A clear time of all 0xFF means the alert has not ended; the stop date and stop time then
        // show as "-".
        record.info.ClearTime = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        record.info.T1 = 215;
        ALERT_LogEvent(record);
    }

    static bool History(bool entered = false, uint32_t event = KEYEVENT_NONE)
    {
        if (event != KEYEVENT_NONE) {
            Key(event);
        }
        // The second argument chooses the screen: false is the history, true the log.
        return UI_AlarmLogScreen(entered, false);
    }

    // The top line of the log screens: the category mark and the position.
    static bool ShowsHead(const std::string& mark, const std::string& position)
    {
        return Shows(0, 0, mark) && ShowsRightAligned(GDD_WIDTH, 0, position);
    }

    // The alert's text, one line centred in the width from x 2 to 238.
    static bool ShowsAlertText(const std::string& text)
    {
        // The centre is 2 + 118 = 120, so a text 50 pixels wide starts at x 95.
        return Shows(2 + 236 / 2 - GDD_TextWidth(text.c_str()) / 2, 20, text);
    }

    // History row i (of 4 on brand 1): caption at the left, value ending at x 233.
    static bool ShowsRow(int i, const std::string& caption, const std::string& value)
    {
        // Rows are 18 pixels apart: y 52, 70, 88 and 106.
        const int y = 52 + 18 * i;
        return Shows(2, y, caption) && ShowsRightAligned(233, y, value);
    }
};

TEST_F(AlarmScreens, HistoryFieldsOfARecordBecomeText)
{
    AlertLogRecord record{};
    record.entry.SetTime = {9, 5, 25, 13, 45, 7};
    record.info.ClearTime = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // 0x0B is 5 << 1 | 1: the lowest bit is G1 and the limitation sits above it.
    record.info.G1AndLimitation = 0x0B;  // G1 on, limitation 5
    record.info.T1 = 215;
    record.info.HeatingSetpoint = -8531;
    record.info.Unit[0].Outputs = 0x04;  // RLP closed, RHP open
    record.info.Unit[2].T6 = -123;
    record.info.Unit[3].Compressor = 45;
    record.info.Unit[3].Outputs = 0x80;
    // Copied once the other fields are filled, so the two records differ only in the clear time.
    AlertLogRecord stopped = record;
    stopped.info.ClearTime = {9, 5, 26, 14, 0, 0};
    struct Case {
        std::string text;
        const AlertLogRecord& record;
        uint8_t configuration;
        std::string expected;
    };
    // Temperatures are in tenths, so 215 reads 21,5 and -123 reads -12,3. Field 535 follows the
    // configuration, "On" with 1 and "45Hz" with 0. An unknown field with bit 15 becomes "#REF!",
    // while a placeholder without that bit vanishes; its string is built with a length because it
    // contains a zero byte.
    const Case cases[] = {
        {Field(312), record, 1, "2009-05-25"},
        {Field(313), record, 1, "13:45:07"},
        {Field(315), record, 1, "-"},
        {Field(314), record, 1, "-"},
        {Field(315), stopped, 1, "2009-05-26"},
        {Field(314), stopped, 1, "14:00:00"},
        {Field(307), record, 1, "On"},
        {Field(318) + "%", record, 1, "5%"},
        {Field(321) + "\xB0" "C", record, 1, Degrees("21,5")},
        {Field(322) + "\xB0" "C", record, 1, Degrees("--,-")},
        {Field(546), record, 1, Decimal("-12,3")},
        {Field(337) + "/" + Field(340), record, 1, "Ok/Error"},
        {Field(316), record, 1, "Off"},
        {Field(535), record, 1, "On"},
        {Field(535), record, 0, "45Hz"},
        {Field(533) + " " + Field(529), record, 1, "On Off"},
        {Field(400), record, 1, "#REF!"},
        {"a@" + std::string("\x10\x00", 2) + "@b", record, 1, "ab"},
    };
    for (const Case& c : cases) {
        variable.CONFIGURATION = c.configuration;
        EXPECT_EQ(Expanded(c.text, c.record), c.expected) << c.expected;
    }
}

TEST_F(AlarmScreens, ALongExpansionIsCutAtTheLineSize)
{
    std::string text;
    // 24 placeholders of 4 bytes take 96 bytes but would grow to 24 * 10 = 240 characters, so the
    // limit is met during expansion and not while copying in. The empty record's year 0 reads
    // 2000.
    for (int k = 0; k < 24; ++k) {
        text += Field(312);
    }
    AlertLogRecord record{};
    const std::string expanded = Expanded(text, record);
    EXPECT_EQ(expanded.size(), C_LINE_SIZE - 1u);
    EXPECT_EQ(expanded.substr(0, 10), "2000-00-00");
}

TEST_F(AlarmScreens, ThePopupCountsRepeatsAndClosesWhenAllAreAcknowledged)
{
    // Each round clears the alert before raising it again; cleared occurrences still count until
    // acknowledged, hence 3.
    for (int k = 0; k < 3; ++k) {
        Raise(ALERT_Catalogued(aID_SENSOR_GT6_LOW_ERROR));
        ALERT_Clear(aID_SENSOR_GT6_LOW_ERROR);
    }
    ASSERT_EQ(ALERT_GetUnacknowledgedCount(), 3);
    EXPECT_TRUE(UI_AlarmPopupScreen(true));
    EXPECT_TRUE(ShowsRightAligned(GDD_WIDTH, 0, "(3)"));
    EXPECT_TRUE(Shows(0, 0, "[E]"));
    SavePicture("alarm-popup.png");
    Key(KEYEVENT_KNOB_RELEASE);
    EXPECT_FALSE(UI_AlarmPopupScreen(false)) << "one acknowledgement takes every occurrence of the alert";
    EXPECT_EQ(ALERT_GetUnacknowledgedCount(), 0);
}

TEST_F(AlarmScreens, ThePopupRedrawsOnlyWhenTheCountChangesAndShowsTheNextAlert)
{
    Raise(ALERT_Catalogued(aID_SENSOR_GT6_LOW_ERROR));
    Raise(ALERT_Catalogued(aID_SENSOR_GT2_LOW_ERROR));
    EXPECT_TRUE(UI_AlarmPopupScreen(true));
    EXPECT_TRUE(Shows(0, 0, "[H]"));
    // Wiping the display behind the screen's back makes any redraw visible: no lit pixel means the
    // pass drew nothing, as the count had not changed.
    GDD_ClearScreen(0);
    EXPECT_TRUE(UI_AlarmPopupScreen(false));
    EXPECT_EQ(LitCount(), 0);
    // Escape acknowledges the GT2 alert marked [H] and leaves the GT6 one marked [E]; the menu key
    // then acknowledges that too, and the popup closes.
    Key(KEYEVENT_ESCAPE_RELEASE);
    EXPECT_TRUE(UI_AlarmPopupScreen(false));
    EXPECT_TRUE(Shows(0, 0, "[E]"));
    Key(KEYEVENT_MENU_RELEASE);
    EXPECT_FALSE(UI_AlarmPopupScreen(false));
}

TEST_F(AlarmScreens, AnEmptyLogSaysSo)
{
    EXPECT_TRUE(UI_AlarmLogScreen(true, true));
    const char* none = TEXT_GetString(TXT_NO_ALARMS);
    EXPECT_TRUE(Shows((GDD_WIDTH - GDD_TextWidth(none)) / 2, 36, none));
}

TEST_F(AlarmScreens, TheLogShowsWhenEachEventHappened)
{
    AppendEntry(aID_HIGH_Tf_ERROR, TXT_ALERT_FAILURE_E21_T6, ALERT_CATEGORY_E);
    EXPECT_TRUE(UI_AlarmLogScreen(true, true));
    // The mark is not the letter of the category constant: category E shows as [A] here, and so
    // does category B in the damaged log.
    EXPECT_TRUE(ShowsHead("[A]", "(1/1)"));
    EXPECT_TRUE(Shows(60 - GDD_TextWidth("2009-05-25") / 2, 68, "2009-05-25"));
    EXPECT_TRUE(Shows(180 - GDD_TextWidth("13:45:07") / 2, 68, "13:45:07"));
}

TEST_F(AlarmScreens, TheHistoryWalksAFullLogAndScrollsItsRows)
{
    // One entry more than ALERT_LOG_SIZE, so the log is filled past its size. The remainder keeps
    // every ID within the range of alerts.
    for (uint32_t n = 0; n <= ALERT_LOG_SIZE; ++n) {
        AppendEntry(n % ALERT_MAX_COUNT, TXT_ALERT_FAILURE_E21_T6, ALERT_CATEGORY_E);
    }
    EXPECT_TRUE(History(true));
    EXPECT_TRUE(ShowsHead("[A]", "(1/1135)"));
    EXPECT_TRUE(ShowsRow(0, "Start date", "2009-05-25"));
    EXPECT_TRUE(ShowsRow(3, "Stop time", "-"));
    SavePicture("alarm-history.png");

    History(false, KEYEVENT_MINUS_PRESS);
    EXPECT_TRUE(ShowsRow(0, "Start time", "13:45:07"));
    // With the info key held the knob scrolls rows instead of changing entries. One row from the
    // minus key and three from the knob make four, so the separator, fifth in the list, is at the
    // top, its line at y 60, and T1 follows in row 1.
    Hold(KEYBOARD_KEY_INFO);
    History(false, KEYEVENT_KNOB_RIGHT);
    History(false, KEYEVENT_KNOB_RIGHT);
    History(false, KEYEVENT_KNOB_RIGHT);
    EXPECT_TRUE(Lit(2, 60) && Lit(233, 60)) << "a separator";
    EXPECT_TRUE(ShowsRow(1, "T1 Flow", Degrees("21,5")));
    ReleaseAll();

    // 1134 steps reach the oldest entry; the remaining ones must do nothing.
    for (int k = 0; k < 1200; ++k) {
        History(false, KEYEVENT_KNOB_LEFT);
    }
    EXPECT_TRUE(ShowsHead("[A]", "(1135/1135)")) << "the oldest entry ends the walk";
    EXPECT_TRUE(ShowsRow(0, "Start date", "2009-05-25")) << "a new entry starts at the first row";
    History(false, KEYEVENT_KNOB_RIGHT);
    EXPECT_TRUE(ShowsHead("[A]", "(1134/1135)"));
}

TEST_F(AlarmScreens, ADamagedLogShowsTheNumbersItHoldsAndReportsNothing)
{
    AppendEntry(3, 9999, ALERT_CATEGORY_B);  // a text the controller does not have
    AppendEntry(5000, TXT_ALERT_FAILURE_E21_T6, 31);     // no alert, no category
    // Drops whatever was reported up to here, so the last check covers only the drawing.
    TakeReports();
    EXPECT_TRUE(History(true));
    EXPECT_TRUE(ShowsHead("[?]", "(1/2)"));
    // The newest entry comes first. Its text exists, but no alert has ID 5000, so the number is
    // shown in place of the text.
    EXPECT_TRUE(ShowsAlertText("#REF! 5000"));
    History(false, KEYEVENT_KNOB_LEFT);
    EXPECT_TRUE(ShowsHead("[A]", "(2/2)"));
    EXPECT_TRUE(ShowsAlertText("#REF! 3"));
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(AlarmScreens, LeavingReturnsToTheMenuAtItsCursor)
{
    MENUSYS_EnterMenu(MENUSYS_MENU_START_UP, 2);
    // Read back before the history opens, because the screen makes the alarm log the current menu
    // while it is shown.
    const uint16_t cursor = MENUSYS_GetCursor();
    EXPECT_TRUE(History(true));
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), MENUSYS_MENU_ALARM_LOG);
    EXPECT_FALSE(History(false, KEYEVENT_ESCAPE_RELEASE));
    EXPECT_EQ(MENUSYS_GetCurrentMenu(), MENUSYS_MENU_START_UP);
    EXPECT_EQ(MENUSYS_GetCursor(), cursor);
}

}  // namespace
