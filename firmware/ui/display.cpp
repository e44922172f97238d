// The display driver: the screen stack and its pass, the global keys, the screensaver, the
// quick start by a long press and the wait for an extra board's values.
#include "ui/display.h"

#include "core/alert/alert.h"
#include "core/common.h"
#include "core/keyevent.h"
#include "core/lcd.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "core/timer.h"
#include "hal/hal.h"
#include "ui/access_screen.h"
#include "ui/alarm_screens.h"
#include "ui/choice_screens.h"
#include "ui/curve_screens.h"
#include "ui/date_screens.h"
#include "ui/gdd.h"
#include "ui/info_screens.h"
#include "ui/main_screens.h"
#include "ui/menu_commands.h"
#include "ui/menu_screen.h"
#include "ui/menusys.h"
#include "ui/program_screens.h"
#include "ui/setvariable.h"
#include "ui/widgets.h"

uint32_t DISPLAY_stack[DISPLAY_STACK_SIZE];
int8_t DISPLAY_stack_top = -1;
uint8_t DISPLAY_newly_entered = 0;

namespace {

constexpr uint8_t kNoDeadline = 60;
constexpr uint8_t kNotConfigured = 255;
constexpr uint8_t kBrandHalvorn = 4;
constexpr uint8_t kCustomerLevel = 0;
constexpr uint8_t kStartUpLevel = 2;
constexpr uint8_t kFactoryLevel = 3;
constexpr uint32_t kQuickStartHold = 5;  // seconds the knob or Mode key is held in a menu

struct DisplayState {
    uint32_t previous = DISPLAY_NO_STATE;  // the top state at the end of the last pass
    uint8_t quick_start_deadline = kNoDeadline;
    uint8_t restart_deadline = 0;
    bool restart_done = false;
    // Counts start-ups and shut-downs: a restart from inside a screen builds a new stack under
    // the running pass, which must then leave the stack alone.
    uint32_t generation = 0;
    bool main_screen_halvorn = false;  // the variant of the main screen that ran last
    bool configured = false;           // a configuration was chosen when last looked at
    bool set_up = false;               // the set-up was completed when last looked at
};

DisplayState display;

uint8_t SecondsFromNow(uint8_t seconds) { return static_cast<uint8_t>((variable.DATE_SEC + seconds) % 60); }

bool IsSetUp()
{
    return variable.LANGUAGE != 0 && variable.SETUP_COMPLETED != 0 && variable.CONFIGURATION != kNotConfigured;
}

bool IsTop(uint32_t state) { return DISPLAY_GetTopState() == state; }

void SetScreensaverDelay() { TIMER_SetInterval(TIMER_SCREENSAVER, C_hmsTos(0, variable.SCREENSAVER_DELAY_TIME, 0)); }

// ---- Screens that the driver runs itself or calls with more than the entered flag.

// A brand changed while the main screen shows enters the other variant afresh.
bool MainScreen(bool entered)
{
    const bool halvorn = variable.UI_BRAND == kBrandHalvorn;
    entered = entered || halvorn != display.main_screen_halvorn;
    display.main_screen_halvorn = halvorn;
    return halvorn ? UI_MainScreenHalvorn(entered) : UI_MainScreen(entered);
}

// The start-up menu ends once the set-up is completed.
bool MenuScreen(bool entered)
{
    const bool stays = UI_MenuScreen(entered);
    return stays && !(MENUSYS_GetCurrentMenu() == MENUSYS_MENU_START_UP && variable.SETUP_COMPLETED != 0);
}

bool OffScreen(bool entered)
{
    if (variable.HW_SYSTEM_ON == 1) {
        return false;
    }
    if (entered) {
        LCD_SetBacklight(0);
        GDD_ClearScreen(0);
    }
    return true;
}

// The list redraws by the second on its own; it is entered once only.
bool InformationScreen(bool entered)
{
    const bool stays = UI_InformationScreen(entered);
    DISPLAY_newly_entered = 0;
    return stays;
}

// After an extra-board circuit was selected: a second for the request, then until the board's
// values are in (or two more seconds).
bool RestartScreen(bool entered)
{
    if (entered) {
        display.restart_deadline = SecondsFromNow(1);
        display.restart_done = false;
        UI_ShowMessage(TEXT_GetString(TXT_PLEASE_WAIT));
    }
    if (!display.restart_done && display.restart_deadline == variable.DATE_SEC) {
        display.restart_done = true;
        display.restart_deadline = SecondsFromNow(2);
    } else if (display.restart_deadline == variable.DATE_SEC) {
        variable.MV_DOWNLOADING_VARIABLES = 0;
    }
    if (display.restart_done && variable.MV_DOWNLOADING_VARIABLES == 0) {
        MENUSYS_Refresh();
        return false;
    }
    return true;
}

bool AlarmLog(bool entered) { return UI_AlarmLogScreen(entered, true); }
bool AlarmHistory(bool entered) { return UI_AlarmLogScreen(entered, false); }

// A bound of a curve editor's axis: a constant, or a variable over a divisor.
struct Bound {
    uint16_t variable;
    int32_t value;  // the constant; the divisor of a variable
};
constexpr uint16_t kConstant = 0xFFFF;

int32_t ValueOf(const Bound& bound)
{
    return bound.variable == kConstant ? bound.value : VARIABLE_Get(bound.variable) / bound.value;
}

struct CurveEditor {
    const char* x_unit;
    const char* y_unit;
    Bound x_min, x_max, y_min, y_max;
    uint16_t x_min_id, y_min_id, x_max_id, y_max_id;
};

constexpr char kDegrees[] = "\xB0" "C";
constexpr CurveEditor kCurveEditors[] = {
    {kDegrees, "Hz", {kConstant, 0}, {ID_COMPRESSOR_E21_T8_MAX_TEMP, 10}, {ID_COMPRESSOR_MIN_FREQUENCY, 1},
     {ID_COMPRESSOR_MAX_FREQUENCY, 1}, ID_COMPRESSOR_COP_T1_SETPOINT_MIN, ID_COMPRESSOR_COP_FREQUENCY_MIN,
     ID_COMPRESSOR_COP_T1_SETPOINT_MAX, ID_COMPRESSOR_COP_FREQUENCY_MAX},
    {"Hz", "%", {ID_COMPRESSOR_MIN_FREQUENCY, 1}, {ID_COMPRESSOR_MAX_FREQUENCY, 1}, {kConstant, 30}, {kConstant, 100},
     ID_CIRCULATION_G3_MIN_SPEED_AT_COMPRESSOR_FREQUENCY, ID_CIRCULATION_G3_MIN_SPEED,
     ID_CIRCULATION_G3_MAX_SPEED_AT_COMPRESSOR_FREQUENCY, ID_CIRCULATION_G3_MAX_SPEED},
    {kDegrees, "Hz", {kConstant, -35}, {kConstant, 20}, {kConstant, 40}, {ID_COMPRESSOR_MAX_FREQUENCY, 1},
     ID_DHW_COMPRESSOR_HEATING_GT2_MIN, ID_DHW_COMPRESSOR_HEATING_FREQUENCY_MIN, ID_DHW_COMPRESSOR_HEATING_GT2_MAX,
     ID_DHW_COMPRESSOR_HEATING_FREQUENCY_MAX},
    {kDegrees, "Hz", {kConstant, 0}, {kConstant, 10}, {kConstant, 40}, {ID_COMPRESSOR_MAX_FREQUENCY, 1},
     ID_DHW_COMPRESSOR_T8DIFF_T8_MIN, ID_DHW_COMPRESSOR_T8DIFF_FREQUENCY_MIN, ID_DHW_COMPRESSOR_T8DIFF_T8_MAX,
     ID_DHW_COMPRESSOR_T8DIFF_FREQUENCY_MAX},
};

template <int N>
bool CurveEditorScreen(bool entered)
{
    constexpr uint8_t kStep = 1;
    const CurveEditor& e = kCurveEditors[N];
    return UI_CurveEditorScreen(entered, e.x_unit, e.y_unit, ValueOf(e.x_min), ValueOf(e.x_max), ValueOf(e.y_min),
                                ValueOf(e.y_max), kStep, kStep, e.x_min_id, e.y_min_id, e.x_max_id, e.y_max_id);
}

using Screen = bool (*)(bool entered);

struct ScreenEntry {
    uint32_t state;
    Screen screen;
};

constexpr ScreenEntry kScreens[] = {
    {DISPLAY_STATE_ALARM_LOG, AlarmLog},
    {DISPLAY_STATE_BLOCKING_TIME, UI_BlockingTimeScreen},
    {DISPLAY_STATE_ALARM_HISTORY, AlarmHistory},
    {DISPLAY_STATE_COP_CURVE, CurveEditorScreen<0>},
    {DISPLAY_STATE_G3_SPEED_CURVE, CurveEditorScreen<1>},
    {DISPLAY_STATE_SET_DATE, UI_SetDateScreen},
    {DISPLAY_STATE_HEATING_CURVE, UI_HeatingCurveScreen},
    {DISPLAY_STATE_DHW_FREQUENCY_CURVE, CurveEditorScreen<2>},
    {DISPLAY_STATE_DHW_T8DIFF_CURVE, CurveEditorScreen<3>},
    {DISPLAY_STATE_CONFIGURATION, UI_ConfigurationScreen},
    {DISPLAY_STATE_HOLIDAY_STOP_DATE, UI_HolidayStopDateScreen},
    {DISPLAY_STATE_DHW_PROGRAM, UI_HotWaterProgramScreen},
    {DISPLAY_STATE_ROOM_PROGRAM, UI_RoomProgramScreen},
    {DISPLAY_STATE_ACCESS_LEVEL, UI_AccessLevelScreen},
    {DISPLAY_STATE_HOLIDAY_START_DATE, UI_HolidayStartDateScreen},
    {DISPLAY_STATE_WEEK_PROGRAM, UI_WeekProgramScreen},
    {DISPLAY_STATE_ADJUST, UI_AdjustScreen},
    {DISPLAY_STATE_DAY_TABLE, UI_DayTableScreen},
    {DISPLAY_STATE_SET_TIME, UI_SetTimeScreen},
    {DISPLAY_STATE_LANGUAGE, UI_LanguageScreen},
    {DISPLAY_STATE_CONFIGURATION_HALVORN, UI_ConfigurationHalvornScreen},
    {DISPLAY_STATE_DISPLAY_TEST, UI_DisplayTestScreen},
    {DISPLAY_STATE_SET_VARIABLE, SETVARIABLE_UI_Screen},
    {DISPLAY_STATE_MENU, MenuScreen},
    {DISPLAY_STATE_ALARM_POPUP, UI_AlarmPopupScreen},
    {DISPLAY_STATE_OFF, OffScreen},
    {DISPLAY_STATE_MAIN, MainScreen},
    {DISPLAY_STATE_RESTART, RestartScreen},
    {DISPLAY_STATE_INFORMATION, InformationScreen},
    {DISPLAY_STATE_RUNNING_TIME, UI_RunningTimeScreen},
};

// The screen of the state; a state without one is reported and counts as finished, so that it
// is popped instead of being reported on every pass.
bool RunScreen(uint32_t state)
{
    for (const ScreenEntry& entry : kScreens) {
        if (entry.state == state) {
            return entry.screen(DISPLAY_newly_entered != 0);
        }
    }
    FW_MESSAGE("Unimplemented display state");
    return false;
}

// A knob or Mode key held 5 s in a menu above the customer level asks for a quick start; the
// message stays two seconds, then the screen draws itself anew.
void ServeQuickStart()
{
    TIMER_SetInterval(TIMER_QUICKMENU, kQuickStartHold);
    if (TIMER_IsDone(TIMER_QUICKMENU)) {
        if (variable.ACCESS_LEVEL != kCustomerLevel) {
            display.quick_start_deadline = SecondsFromNow(2);
            UI_ShowMessage(TEXT_GetString(TXT_FAST_RESTART));
            GDD_Refresh();
            variable.COMPRESSOR_QUICKSTART = 1;
        }
    } else if (display.quick_start_deadline == variable.DATE_SEC) {
        display.quick_start_deadline = kNoDeadline;
        DISPLAY_newly_entered = 1;
    }
}

void ShowOffOrAlarms()
{
    if (variable.HW_SYSTEM_ON == 0 && !IsTop(DISPLAY_STATE_OFF)) {
        DISPLAY_PushState(DISPLAY_STATE_OFF);
    } else if (ALERT_GetUnacknowledgedCount() > 0) {
        DISPLAY_ResetScreensaver();
        if (!IsTop(DISPLAY_STATE_ALARM_POPUP) && !MENUSYS_IsChainActive()) {
            DISPLAY_PushState(DISPLAY_STATE_ALARM_POPUP);
        }
    }
}

// Finishing the main screen means it has entered a menu: the menu opens over it.
void Finish()
{
    if (DISPLAY_PopState() == DISPLAY_STATE_MAIN) {
        DISPLAY_PushState(DISPLAY_STATE_MAIN);
        DISPLAY_PushState(DISPLAY_STATE_MENU);
        UI_MenuReset();
    }
}

uint32_t ConfigurationList()
{
    return variable.UI_BRAND == kBrandHalvorn ? DISPLAY_STATE_CONFIGURATION_HALVORN : DISPLAY_STATE_CONFIGURATION;
}

// Without a configuration no task runs. One set to none while the controller runs (by a menu
// row or over the bus) brings the configuration list at once, as a power-up without one does,
// after the edit that chose it has closed.
void AskForLostConfiguration()
{
    if (IsTop(DISPLAY_STATE_SET_VARIABLE)) {
        return;
    }
    const bool configured = variable.CONFIGURATION != kNotConfigured;
    if (display.configured && !configured) {
        DISPLAY_PushState(ConfigurationList());
    }
    display.configured = configured;
}

bool InStartUpMenu() { return IsTop(DISPLAY_STATE_MENU) && MENUSYS_GetCurrentMenu() == MENUSYS_MENU_START_UP; }

void EnterStartUpMenu()
{
    variable.ACCESS_LEVEL = kStartUpLevel;
    MENUSYS_EnterMenu(MENUSYS_MENU_START_UP, 0);
    DISPLAY_PushState(DISPLAY_STATE_MENU);
}

// Before the set-up is completed no task runs. The set-up marked incomplete while the controller
// runs (over the bus) brings the start-up menu at once, as a power-up before the set-up does,
// after the edit that marked it has closed.
void AskForStartUp()
{
    if (IsTop(DISPLAY_STATE_SET_VARIABLE)) {
        return;
    }
    const bool set_up = variable.SETUP_COMPLETED != 0;
    if (display.set_up && !set_up && !InStartUpMenu()) {
        EnterStartUpMenu();
    }
    display.set_up = set_up;
}

void BackToMainScreen()
{
    if (IsTop(DISPLAY_STATE_MENU)) {
        while (MENUSYS_GetCurrentMenu() != 0) {
            MENUSYS_Back();
        }
    }
    DISPLAY_ClearStates();
    DISPLAY_PushState(DISPLAY_STATE_MAIN);
    GDD_ClearScreen(0);
}

}  // namespace

void DISPLAY_Init()
{
    LCD_SetBacklight(variable.DISPLAY_BACKLIGHT_INTENSITY);
    KEYEVENT_RemoveListener(DISPLAY_KeyListener);
    KEYEVENT_AddListener(DISPLAY_KeyListener);
    SETVARIABLE_UI_Init();
    MENUSYS_Init(DISPLAY_MenuCallback);
    UI_MenuInit();
    ++display.generation;
    display.quick_start_deadline = kNoDeadline;
    DISPLAY_ClearStates();
    DISPLAY_PushState(DISPLAY_STATE_MAIN);
    display.set_up = variable.SETUP_COMPLETED != 0;
    if (!display.set_up) {
        EnterStartUpMenu();
    } else {
        variable.ACCESS_LEVEL = kCustomerLevel;
    }
    display.configured = variable.CONFIGURATION != kNotConfigured;
    if (!display.configured) {
        DISPLAY_PushState(ConfigurationList());
    }
    if (variable.LANGUAGE == 0) {
        DISPLAY_PushState(DISPLAY_STATE_LANGUAGE);
    }
    DISPLAY_PushState(DISPLAY_STATE_OFF);
    GDD_SetCodePage(TEXT_GetCurrentCodePage());
    DISPLAY_StartScreensaver();
    DISPLAY_newly_entered = 1;
}

void DISPLAY_Exit()
{
    TIMER_Stop(TIMER_SCREENSAVER);
    TIMER_Stop(TIMER_QUICKMENU);
    UI_MenuExit();
    ++display.generation;
}

void DISPLAY_Run()
{
    if (IsSetUp()) {
        ALERT_SetDetection(1);
    } else {
        DISPLAY_ResetScreensaver();
        ALERT_SetDetection(0);
    }
    if (variable.MAN_OP != 0) {
        DISPLAY_ResetScreensaver();
    }
    ServeQuickStart();
    if (variable.HW_SYSTEM_ON == 1) {
        AskForStartUp();
        AskForLostConfiguration();
    }
    ShowOffOrAlarms();
    DISPLAY_CheckScreensaver();
    if (DISPLAY_stack_top < 0) {
        DISPLAY_PushState(DISPLAY_STATE_MAIN);
    }
    const uint32_t generation = display.generation;
    const bool stays = RunScreen(DISPLAY_GetTopState());
    if (generation != display.generation) {
        return;
    }
    GDD_Refresh();
    if (!stays) {
        Finish();
    } else if (IsTop(display.previous) && DISPLAY_newly_entered != 0) {
        DISPLAY_newly_entered = 0;
    }
    display.previous = DISPLAY_GetTopState();
}

void DISPLAY_PushState(uint32_t state)
{
    if (DISPLAY_stack_top + 1 < DISPLAY_STACK_SIZE) {
        DISPLAY_stack[++DISPLAY_stack_top] = state;
        DISPLAY_newly_entered = 1;
    }
}

uint32_t DISPLAY_PopState()
{
    if (DISPLAY_stack_top < 0) {
        return DISPLAY_NO_STATE;
    }
    DISPLAY_newly_entered = 1;
    return DISPLAY_stack[DISPLAY_stack_top--];
}

void DISPLAY_ClearStates()
{
    DISPLAY_stack_top = -1;
    DISPLAY_newly_entered = 1;
}

uint32_t DISPLAY_GetTopState() { return DISPLAY_stack_top < 0 ? DISPLAY_NO_STATE : DISPLAY_stack[DISPLAY_stack_top]; }

int DISPLAY_KeyListener(uint32_t event)
{
    if (variable.HW_SYSTEM_ON == 0) {
        if (event == KEYEVENT_ONOFF_RELEASE) {
            variable.HW_SYSTEM_ON = 1;
        }
        return 1;
    }
    const bool in_menu = IsTop(DISPLAY_STATE_MENU) && !MENUSYS_IsChainActive();
    int consumed = 0;
    switch (event) {
    case KEYEVENT_KNOB_PRESS:
    case KEYEVENT_MODE_PRESS:
        if (in_menu) {
            TIMER_Start(TIMER_QUICKMENU);
        }
        break;
    case KEYEVENT_KNOB_RELEASE:
    case KEYEVENT_MODE_RELEASE:
        consumed = TIMER_IsDone(TIMER_QUICKMENU);
        TIMER_Stop(TIMER_QUICKMENU);
        break;
    // The self-test checks the Info key itself.
    case KEYEVENT_INFO_PRESS:
        if (variable.LANGUAGE != 0 && !IsTop(DISPLAY_STATE_DISPLAY_TEST) && !IsTop(DISPLAY_STATE_MAIN) &&
            !IsTop(DISPLAY_STATE_INFORMATION) && !MENUSYS_IsChainActive()) {
            DISPLAY_PushState(DISPLAY_STATE_INFORMATION);
        }
        consumed = !IsTop(DISPLAY_STATE_DISPLAY_TEST);
        break;
    case KEYEVENT_INFO_RELEASE:
        if (IsTop(DISPLAY_STATE_MAIN)) {
            DISPLAY_PushState(DISPLAY_STATE_INFORMATION);
        }
        consumed = !IsTop(DISPLAY_STATE_DISPLAY_TEST);
        break;
    case KEYEVENT_ONOFF_RELEASE:
        variable.HW_SYSTEM_ON = 0;
        consumed = 1;
        break;
    default:
        break;
    }
    DISPLAY_ResetScreensaver();
    return consumed;
}

void DISPLAY_StartScreensaver()
{
    SetScreensaverDelay();
    TIMER_Start(TIMER_SCREENSAVER);
}

void DISPLAY_ResetScreensaver()
{
    DISPLAY_StartScreensaver();
    if (variable.SCREENSAVER_ACTIVE != 0) {
        variable.SCREENSAVER_ACTIVE = 0;
        LCD_SetBacklight(variable.DISPLAY_BACKLIGHT_INTENSITY);
    }
}

void DISPLAY_CheckScreensaver()
{
    if (!TIMER_IsDone(TIMER_SCREENSAVER)) {
        SetScreensaverDelay();
        return;
    }
    if (variable.SCREENSAVER_ACTIVE == 0) {
        variable.SCREENSAVER_ACTIVE = 1;
        LCD_SetBacklight(0);
    }
    if (variable.ACCESS_LEVEL != kCustomerLevel && variable.ACCESS_LEVEL != kFactoryLevel) {
        variable.ACCESS_LEVEL = kCustomerLevel;
        if (!IsTop(DISPLAY_STATE_MAIN)) {
            BackToMainScreen();
        }
    }
}
