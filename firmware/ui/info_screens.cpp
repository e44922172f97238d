// The start picture, the information list, the valve running-time popup and the display and
// keyboard self-test.
#include "ui/info_screens.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "core/alert/alert.h"
#include "core/buzzer.h"
#include "core/common.h"
#include "core/configuration.h"
#include "core/keyevent.h"
#include "core/led.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "gen/bitmaps.h"
#include "ui/display.h"
#include "ui/gdd.h"
#include "ui/menusys.h"
#include "ui/text_writer.h"
#include "ui/widgets.h"

namespace {

constexpr uint8_t kStillOpen = 60;  // POPUP_WINDOW_DELAY while no close second is set
constexpr uint8_t kCloseDelay = 2;  // seconds that "Saving..." stays

uint8_t SecondsFromNow(uint8_t seconds) { return static_cast<uint8_t>((variable.DATE_SEC + seconds) % 60); }

void DrawCentred(uint8_t y, const char* text)
{
    GDD_DrawText(static_cast<uint8_t>((GDD_WIDTH - GDD_TextWidth(text)) / 2), y, text, 1);
}

void DrawRightAligned(uint8_t right, uint8_t y, const char* text, uint8_t colour = 1)
{
    GDD_DrawText(static_cast<uint8_t>(right - std::min<int>(right, GDD_TextWidth(text))), y, text, colour);
}

bool IsConfirmation(uint32_t event) { return event == KEYEVENT_KNOB_RELEASE || event == KEYEVENT_MENU_RELEASE; }
bool IsIncrease(uint32_t event) { return event == KEYEVENT_KNOB_LEFT || event == KEYEVENT_PLUS_PRESS; }
bool IsDecrease(uint32_t event) { return event == KEYEVENT_KNOB_RIGHT || event == KEYEVENT_MINUS_PRESS; }

// ---- The information list.

constexpr uint8_t kInfoRows = 8;
constexpr uint8_t kInfoRowHeight = 16;

struct InformationList {
    uint8_t saved_cursor = 0;  // the cursor of the menu under the list
    uint8_t first = 0;         // the visible item on the top row
};

InformationList information;

void DrawInformationRow(uint16_t node, uint8_t row)
{
    const auto y = static_cast<uint8_t>(row * kInfoRowHeight);
    if (MENUSYS_GetNodeType(node) == MENUSYS_NODE_SEPARATOR) {
        GDD_DrawLine(2, static_cast<uint8_t>(y + kInfoRowHeight / 2), 234, static_cast<uint8_t>(y + kInfoRowHeight / 2), 1);
        return;
    }
    char text[MENUSYS_NODE_TEXT_SIZE];
    char caption[C_LINE_SIZE];
    char value[C_LINE_SIZE];
    MENUSYS_GetNodeText(node, text);
    C_SplitString(text, caption, value);
    C_BrokenSensor(value);
    GDD_DrawText(2, y, caption, 1);
    DrawRightAligned(234, y, value);
}

void DrawInformation(uint16_t visible)
{
    MENUSYS_EnterMenu(MENUSYS_MENU_INFORMATION, information.first);
    variable.POPUP_WINDOW_DELAY = SecondsFromNow(1);
    GDD_ClearScreen(0);
    for (uint8_t row = 0; row < kInfoRows; ++row) {
        const uint16_t node = MENUSYS_GetVisibleItem(static_cast<uint16_t>(information.first + row));
        if (node != 0) {
            DrawInformationRow(node, row);
        }
    }
    UI_DrawScrollBar(235, 0, 5, GDD_HEIGHT, static_cast<uint16_t>(std::max(0, visible - (kInfoRows - 1))), kInfoRows,
                     information.first);
}

// Back to the menu under the list, with its cursor where it was.
void LeaveInformation()
{
    MENUSYS_Back();
    const uint16_t menu = MENUSYS_GetCurrentMenu();
    if (menu != 0) {
        MENUSYS_EnterMenu(menu, information.saved_cursor);
    }
}

// ---- The running-time popup.

constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kLastMinute = 99 * kSecondsPerMinute;
constexpr int32_t kLongestRunningTime = kLastMinute + 59;

enum RunningTimeField : uint8_t { kNoField, kMinutes, kSeconds };

struct RunningTimePopup {
    uint16_t id = ID_ADDITIONAL_VALVE_RUNNING_TIME;
    int32_t value = 0;
    uint8_t field = kNoField;
    int32_t minimum = 0;  // within 00:00 .. 99:59 and the variable's own limits
    int32_t maximum = kLongestRunningTime;
};

RunningTimePopup running_time;

// The minutes wrap at the range's ends; seconds wrap within their minute and stay in the range.
int32_t StepRunningTime(int32_t value, bool up)
{
    const int32_t seconds = value % kSecondsPerMinute;
    int32_t next = 0;
    if (running_time.field == kMinutes) {
        if (up) {
            next = value < kLastMinute ? value + kSecondsPerMinute : seconds;
        } else {
            next = value >= kSecondsPerMinute ? value - kSecondsPerMinute : value + kLastMinute;
        }
        if (next > running_time.maximum || next < running_time.minimum) {
            next = up ? running_time.minimum : running_time.maximum;
        }
        return next;
    }
    if (running_time.field == kSeconds) {
        if (up) {
            next = seconds == 59 ? value - 59 : value + 1;
        } else {
            next = seconds == 0 ? value + 59 : value - 1;
        }
        return std::clamp(next, running_time.minimum, running_time.maximum);
    }
    return value;
}

void DrawRunningTime()
{
    GDD_FillRectangle(5, 94, 230, 32, 0);
    char text[16];
    C_Tuplet(static_cast<uint8_t>(running_time.value / kSecondsPerMinute),
             static_cast<uint8_t>(running_time.value % kSecondsPerMinute), ':', text);
    const int width = GDD_TextWidth(text);
    GDD_DrawTextLarge(static_cast<uint8_t>(120 - width), 94, text, 1);
    // "mm:ss": the minutes are the first two characters, the seconds the last two.
    int offset = 0;
    int span = 0;
    if (running_time.field == kMinutes) {
        span = 2 * GDD_TextWidthN(text, 2) + 2;
    } else if (running_time.field == kSeconds) {
        offset = 2 * GDD_TextWidthN(text, 3) + 2;
        span = 2 * GDD_TextWidth(text + 3) + 2;
    } else {
        return;
    }
    GDD_InvertRectangle(static_cast<uint8_t>(offset - width + 119), 94, static_cast<uint8_t>(span), 32);
}

void DrawRunningTimeFrame()
{
    const bool halvorn = BRAND_Is(BRAND_HALVORN);
    const uint8_t top = halvorn ? 35 : 20;
    GDD_FillRectangle(1, top, 238, static_cast<uint8_t>(GDD_HEIGHT - 1 - top), 0);
    GDD_DrawLine(239, halvorn ? 34 : 20, 239, GDD_HEIGHT - 1, 1);
    GDD_DrawTextWrapped(3, static_cast<uint8_t>(top + 1), 234, TEXT_GetString(TXT_SET_TIME), 2, 0, 1);
}

void EnterRunningTime()
{
    int32_t minimum = 0;
    int32_t maximum = 0;
    SYSVAR_GetLimits(running_time.id, &minimum, &maximum);
    running_time.minimum = std::clamp(minimum, 0, kLongestRunningTime);
    running_time.maximum = std::clamp(maximum, running_time.minimum, kLongestRunningTime);
    running_time.value = std::clamp(VARIABLE_Get(running_time.id), running_time.minimum, running_time.maximum);
    variable.POPUP_WINDOW_DELAY = kStillOpen;
    running_time.field = BRAND_Is(BRAND_HALVORN) ? kNoField : kMinutes;
    DrawRunningTimeFrame();
    DrawRunningTime();
}

// The seconds confirmed: a changed time is written and shown as saving; an unchanged one ends
// the popup.
bool StoreRunningTime()
{
    if (running_time.value == VARIABLE_Get(running_time.id)) {
        return false;
    }
    VARIABLE_Set(running_time.id, running_time.value);
    VARIABLE_HandleChange(running_time.id);
    variable.POPUP_WINDOW_DELAY = SecondsFromNow(kCloseDelay);
    UI_ShowMessage(TEXT_GetString(TXT_SAVING));
    return true;
}

bool EditRunningTime(uint32_t event)
{
    if (IsIncrease(event) || IsDecrease(event)) {
        running_time.value = StepRunningTime(running_time.value, IsIncrease(event));
    } else if (IsConfirmation(event)) {
        if (running_time.field == kSeconds) {
            return StoreRunningTime();
        }
        ++running_time.field;
    } else if (event == KEYEVENT_ESCAPE_RELEASE) {
        if (running_time.field != kSeconds) {
            return false;
        }
        --running_time.field;
    } else {
        return true;
    }
    DrawRunningTime();
    return true;
}

// ---- The self-test.

enum TestState : uint8_t { kTestStart, kTestAllOn, kTestAllOff, kTestLedAndBuzzer, kTestKeysAndKnob, kTestDone };

// The keys in the order the test lists them, with their press event (the release is the next).
struct TestKey {
    const char* label;
    uint32_t press;
};
constexpr TestKey kKeysToTest[] = {
    {"Info", KEYEVENT_INFO_PRESS}, {"\xC5terg\xE5", KEYEVENT_ESCAPE_PRESS}, {"Plus", KEYEVENT_PLUS_PRESS},
    {"Minus", KEYEVENT_MINUS_PRESS}, {"Mode", KEYEVENT_MODE_PRESS},        {"Menu", KEYEVENT_MENU_PRESS},
};
constexpr uint8_t kTestKeyCount = std::size(kKeysToTest);
constexpr uint8_t kPlusKey = 2;
constexpr uint8_t kMinusKey = 3;
constexpr uint8_t kModeKey = 4;
constexpr uint8_t kMenuKey = 5;
constexpr int8_t kKnobEnd = 4;

struct TestKeyState {
    bool pressed = false;
    bool released = false;
    bool down = false;
};

struct SelfTest {
    uint8_t state = kTestStart;
    uint8_t drawn = kTestKeysAndKnob;
    int8_t knob = 0;
    bool knob_top = false;
    bool knob_bottom = false;
    TestKeyState keys[kTestKeyCount];
};

SelfTest self_test;

constexpr char kOk[] = "OK";

void StartKeyTest()
{
    LED_SetMode(LED_MODE_GREEN);
    GDD_ClearScreen(0);
    GDD_DrawText(8, 16, "Ratt", 1);
    self_test.knob = 0;
    self_test.knob_top = self_test.knob_bottom = false;
    for (TestKeyState& key : self_test.keys) {
        key = TestKeyState{};
    }
    // The two keys the brand's front panel lacks count as tested.
    const bool plus_minus_absent = BRAND_Is(BRAND_MORVANE) || BRAND_Is(BRAND_HALVORN);
    for (uint8_t k : {plus_minus_absent ? kPlusKey : kModeKey, plus_minus_absent ? kMinusKey : kMenuKey}) {
        self_test.keys[k].pressed = self_test.keys[k].released = true;
    }
}

void DrawTestState()
{
    switch (self_test.state) {
    case kTestStart:
        GDD_ClearScreen(0);
        DrawCentred(56, "Tryck f\xF6r att starta testet.");
        ALERT_SetDetection(0);
        break;
    case kTestAllOn:
        GDD_ClearScreen(1);
        break;
    case kTestAllOff:
        GDD_ClearScreen(0);
        break;
    case kTestLedAndBuzzer:
        DrawCentred(56, "Kvittera r\xF6""d LED & summer.");
        break;
    case kTestKeysAndKnob:
        StartKeyTest();
        break;
    default:
        GDD_ClearScreen(0);
        DrawCentred(56, "Testet klart.");
        break;
    }
    self_test.drawn = self_test.state;
}

void RecordTestEvent(uint32_t event)
{
    if (event == KEYEVENT_KNOB_LEFT) {
        self_test.knob = static_cast<int8_t>(std::min<int>(self_test.knob + 1, kKnobEnd));
        self_test.knob_top = self_test.knob_top || self_test.knob == kKnobEnd;
    } else if (event == KEYEVENT_KNOB_RIGHT) {
        self_test.knob = static_cast<int8_t>(std::max<int>(self_test.knob - 1, -kKnobEnd));
        self_test.knob_bottom = self_test.knob_bottom || self_test.knob == -kKnobEnd;
    }
    for (uint8_t k = 0; k < kTestKeyCount; ++k) {
        TestKeyState& key = self_test.keys[k];
        if (event == kKeysToTest[k].press) {
            key.pressed = key.down = true;
        } else if (event == kKeysToTest[k].press + 1) {
            key.released = true;
            key.down = false;
        }
    }
}

bool AllTested()
{
    return self_test.knob_top && self_test.knob_bottom &&
           std::all_of(std::begin(self_test.keys), std::end(self_test.keys),
                       [](const TestKeyState& key) { return key.pressed && key.released; });
}

void DrawKeyTest()
{
    const uint8_t ok_width = static_cast<uint8_t>(GDD_TextWidth(kOk));
    UI_DrawValueBar(static_cast<uint8_t>(ok_width + 122), 16, 64, 16, self_test.knob, -kKnobEnd, kKnobEnd);
    if (self_test.knob_top) {
        GDD_DrawText(static_cast<uint8_t>(ok_width + 188), 16, kOk, 1);
    }
    if (self_test.knob_bottom) {
        GDD_DrawText(120, 16, kOk, 1);
    }
    for (uint8_t k = 0; k < kTestKeyCount; ++k) {
        const TestKeyState& key = self_test.keys[k];
        const auto y = static_cast<uint8_t>(32 + 16 * k);
        const uint8_t colour = key.down ? 1 : 0;
        GDD_FillRectangle(8, y, static_cast<uint8_t>(GDD_TextWidth(kKeysToTest[k].label) + 9), 16, colour);
        GDD_DrawText(8, y, kKeysToTest[k].label, static_cast<uint8_t>(1 - colour));
        if (key.pressed && key.released) {
            GDD_DrawText(120, y, kOk, 1);
        }
    }
}

void RunKeyTest(uint32_t event)
{
    RecordTestEvent(event);
    if (IsConfirmation(event) && AllTested()) {
        variable.DISPLAY_TESTED = 1;
        VARIABLE_HandleChange(ID_DISPLAY_TESTED);
        self_test.state = kTestDone;
        return;
    }
    DrawKeyTest();
}

}  // namespace

void DISPLAY_ShowSplash()
{
    const GDD_bitmap* logo = BRAND_Is(BRAND_MORVANE)   ? BITMAP_LOGO_MORVANE
                             : BRAND_Is(BRAND_HALVORN) ? BITMAP_LOGO_HALVORN
                                                       : BITMAP_SPLASH_HOUSE;
    GDD_DrawBitmap(static_cast<uint8_t>((GDD_WIDTH - GDD_BitmapWidth(logo)) / 2),
                   static_cast<uint8_t>((GDD_HEIGHT - GDD_BitmapHeight(logo)) / 2), logo, 0);
    // The version this firmware was built as: the defaults, whatever the variables hold now.
    char version[48];
    TextWriter out(version, sizeof version);
    for (uint16_t id : {ID_PROGRAM_GENERATION, ID_PROGRAM_VERSION, ID_PROGRAM_REVISION}) {
        char number[16];
        C_itoa(VARIABLE_GetDefault(id), number, 0);
        if (id != ID_PROGRAM_GENERATION) {
            out.Put('.');
        }
        out.Put(number);
    }
    DrawRightAligned(GDD_WIDTH, 112, version);
    GDD_Refresh();
}

bool UI_InformationScreen(bool entered)
{
    if (entered) {
        information.saved_cursor = static_cast<uint8_t>(MENUSYS_GetCursor());
        MENUSYS_EnterMenu(MENUSYS_MENU_INFORMATION, 0);
        information.first = 0;
        variable.POPUP_WINDOW_DELAY = variable.DATE_SEC;
    }
    const uint32_t event = KEYEVENT_Get();
    bool redraw = variable.DATE_SEC == variable.POPUP_WINDOW_DELAY;
    const int visible = redraw || event != KEYEVENT_NONE ? MENUSYS_GetVisibleCount() : 0;
    if (event == KEYEVENT_KNOB_LEFT || event == KEYEVENT_PLUS_PRESS) {
        if (information.first > 0) {
            --information.first;
            MENUSYS_CursorUp();
        }
        redraw = true;
    } else if (event == KEYEVENT_KNOB_RIGHT || event == KEYEVENT_MINUS_PRESS) {
        if (information.first < visible - kInfoRows) {
            ++information.first;
            MENUSYS_CursorDown();
        }
        redraw = true;
    } else if (event == KEYEVENT_INFO_RELEASE || event == KEYEVENT_ESCAPE_RELEASE) {
        LeaveInformation();
        return false;
    }
    if (redraw) {
        DrawInformation(static_cast<uint16_t>(visible));
    }
    return true;
}

void UI_SetRunningTimeVariable(uint16_t id) { running_time.id = id; }

bool UI_RunningTimeScreen(bool entered)
{
    if (entered) {
        EnterRunningTime();
    }
    const uint32_t event = KEYEVENT_Get();
    if (variable.POPUP_WINDOW_DELAY == kStillOpen) {
        return EditRunningTime(event);
    }
    return variable.DATE_SEC != variable.POPUP_WINDOW_DELAY && event != KEYEVENT_KNOB_RELEASE;
}

bool UI_DisplayTestScreen(bool entered)
{
    if (entered) {
        self_test.state = kTestStart;
        self_test.drawn = kTestKeysAndKnob;
    }
    if (self_test.state != self_test.drawn) {
        DrawTestState();
    }
    const uint32_t event = KEYEVENT_Get();
    switch (self_test.state) {
    case kTestStart:
    case kTestAllOn:
    case kTestAllOff:
        if (IsConfirmation(event)) {
            ++self_test.state;
        }
        break;
    case kTestLedAndBuzzer:
        LED_SetMode(LED_MODE_RED);
        BUZZER_Beep(500);
        if (IsConfirmation(event)) {
            BUZZER_Beep(0);
            self_test.state = kTestKeysAndKnob;
        }
        break;
    case kTestKeysAndKnob:
        RunKeyTest(event);
        break;
    default:
        break;
    }
    return true;
}
