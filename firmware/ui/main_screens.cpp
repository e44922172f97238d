// The main screens: temperatures over a house picture with the clock and the status icons (the
// common screen, rotating through the extra heating circuits), or brand 4's rotating top line
// over one large value; their keys lead into the menus.
#include "ui/main_screens.h"

#include <cstdio>
#include <cstring>

#include "core/common.h"
#include "core/keyboard.h"
#include "core/keyevent.h"
#include "core/sysvar/sysvar.h"
#include "core/sysvar/variable_access.h"
#include "core/text.h"
#include "gen/bitmaps.h"
#include "ui/gdd.h"
#include "ui/menu_commands.h"
#include "ui/menusys.h"
#include "ui/status_icons.h"

MainScreenRotation UI_main_screen;
MainScreenRotation UI_main_screen_halvorn;

const GDD_bitmap* const UI_LargeCharacterBitmaps[UI_LARGE_CHARACTER_COUNT] = {
    BITMAP_LARGE_0, BITMAP_LARGE_1, BITMAP_LARGE_2,      BITMAP_LARGE_3,       BITMAP_LARGE_4,
    BITMAP_LARGE_5, BITMAP_LARGE_6, BITMAP_LARGE_7,      BITMAP_LARGE_8,       BITMAP_LARGE_9,
    BITMAP_LARGE_DEGREE, BITMAP_LARGE_CELSIUS, BITMAP_LARGE_COMMA, BITMAP_LARGE_DOT};

uint8_t UI_LargeCharacterEntry(uint8_t character)
{
    constexpr uint8_t kDegree = 10, kCelsius = 11, kComma = 12, kOther = 13;
    if (character >= '0' && character <= '9') {
        return static_cast<uint8_t>(character - '0');
    }
    switch (character) {
    case 0xB0:
        return kDegree;
    case 'C':
        return kCelsius;
    case ',':
        return kComma;
    default:
        return kOther;
    }
}

namespace {

constexpr uint8_t kNoSecond = 70;  // no clock second: forces a redraw
constexpr int16_t kBrokenSensor = -8531;
constexpr uint8_t kCustomerLevel = 0;
constexpr uint8_t kInstallerLevel = 1;
constexpr uint8_t kCircuitSeconds = 10;  // seconds each heating circuit is shown
constexpr uint8_t kTopLineSeconds = 4;   // seconds each top line of brand 4 is shown
constexpr uint8_t kExtraCircuits = 7;
constexpr size_t kTextSize = 32;

// The access gesture of brand 4: Info and Mode held while Menu is released. Info held also
// keeps the Mode key from opening its menu, so that the gesture can be begun with either key.
constexpr uint8_t kGestureKey = KEYBOARD_KEY_INFO;
constexpr uint8_t kGesturePair = KEYBOARD_KEY_INFO | KEYBOARD_KEY_MODE;

bool GestureKeyHeld() { return KEYEVENT_IsKeyDown(kGestureKey); }
bool GestureMade() { return (KEYBOARD_GetKeys() & kGesturePair) == kGesturePair; }

bool EnterMenu(uint16_t menu)
{
    DISPLAY_ShowOwnCircuitAfresh();
    MENUSYS_EnterMenu(menu, 0);
    return false;
}

void Enter(MainScreenRotation& screen, uint8_t first_index)
{
    variable.ACCESS_LEVEL = kCustomerLevel;
    STATUSICONS_Init();
    screen.last_redraw = kNoSecond;
    screen.deadline = variable.DATE_SEC;
    screen.index = first_index;
}

bool IsDue(const MainScreenRotation& screen) { return screen.deadline == variable.DATE_SEC; }
uint8_t SecondsFromNow(uint8_t seconds) { return static_cast<uint8_t>((variable.DATE_SEC + seconds) % 60); }

// A temperature in tenths with its unit; the broken-sensor mark as "--,-°C" when asked.
void TemperatureText(int32_t tenths, char* text, bool mark_broken)
{
    const uint8_t length = C_itoa(tenths, text, 1);
    std::snprintf(text + length, kTextSize - length, "%s", TEXT_GetString(TXT_DEGREES_CELSIUS));
    if (mark_broken) {
        C_BrokenSensor(text);
    }
}

// A left edge computed from the right: text too wide for it starts at the screen's edge.
uint8_t ScreenX(int x) { return static_cast<uint8_t>(x < 0 ? 0 : x); }

// The clock as hh:mm; odd seconds hide the colon.
void DrawClock()
{
    char text[kTextSize];
    C_Tuplet(variable.DATE_HOUR, variable.DATE_MIN, ':', text);
    GDD_DrawText(0, 112, text, 1);
    if (variable.DATE_SEC % 2 != 0) {
        GDD_FillRectangle(static_cast<uint8_t>(GDD_TextWidthN(text, 2)), 112, 3, 16, 0);
    }
}

void DrawFooter(MainScreenRotation& screen)
{
    DrawClock();
    STATUSICONS_Draw(GDD_WIDTH, 106, 1, 0);
    screen.last_redraw = variable.DATE_SEC;
}

// ---- The common main screen.

// The flow sensor, the room value, the board's presence and mixing-valve mode of extra board k.
struct ExtraCircuit {
    uint16_t flow;
    uint16_t room;
    uint16_t connected;
    uint16_t mixing_valve_mode;
};
constexpr ExtraCircuit kExtraCircuit[kExtraCircuits] = {
    {ID_SENSORS_E12_T1_DISPLAY_TEMP, ID_MV_T5_ACTUAL_1, ID_IOB2741_1_EXTERN_HEAT_CONNECTED, ID_MIXING_VALVE_MODE_1},
    {ID_SENSORS_E13_T1_DISPLAY_TEMP, ID_MV_T5_ACTUAL_2, ID_IOB2741_2_EXTERN_HEAT_CONNECTED, ID_MIXING_VALVE_MODE_2},
    {ID_SENSORS_E14_T1_DISPLAY_TEMP, ID_MV_T5_ACTUAL_3, ID_IOB2741_3_EXTERN_HEAT_CONNECTED, ID_MIXING_VALVE_MODE_3},
    {ID_SENSORS_E15_T1_DISPLAY_TEMP, ID_MV_T5_ACTUAL_4, ID_IOB2741_4_EXTERN_HEAT_CONNECTED, ID_MIXING_VALVE_MODE_4},
    {ID_SENSORS_E16_T1_DISPLAY_TEMP, ID_MV_T5_ACTUAL_5, ID_IOB2741_5_EXTERN_HEAT_CONNECTED, ID_MIXING_VALVE_MODE_5},
    {ID_SENSORS_E17_T1_DISPLAY_TEMP, ID_MV_T5_ACTUAL_6, ID_IOB2741_6_EXTERN_HEAT_CONNECTED, ID_MIXING_VALVE_MODE_6},
    {ID_SENSORS_E18_T1_DISPLAY_TEMP, ID_MV_T5_ACTUAL_7, ID_IOB2741_7_EXTERN_HEAT_CONNECTED, ID_MIXING_VALVE_MODE_7},
};
const GDD_bitmap* const kCircuitDigits[] = {BITMAP_CIRCUIT_1, BITMAP_CIRCUIT_2, BITMAP_CIRCUIT_3, BITMAP_CIRCUIT_4,
                                            BITMAP_CIRCUIT_5, BITMAP_CIRCUIT_6, BITMAP_CIRCUIT_7, BITMAP_CIRCUIT_8};

bool IsCircuit(uint8_t circuit) { return circuit >= 1 && circuit <= 1 + kExtraCircuits; }

// Circuit 1 is the controller's own; circuit k + 1 is shown while extra board k is there and
// drives a mixing valve.
bool IsShown(uint8_t circuit)
{
    const ExtraCircuit& extra = kExtraCircuit[circuit - 2];
    return VARIABLE_Get(extra.connected) != 0 && VARIABLE_Get(extra.mixing_valve_mode) != 0;
}

uint8_t NextCircuit(uint8_t circuit)
{
    for (++circuit; circuit >= 2 && IsCircuit(circuit); ++circuit) {
        if (IsShown(circuit)) {
            return circuit;
        }
    }
    return 1;
}

struct CircuitValues {
    int32_t flow;
    bool has_room;
    int32_t room;
};

CircuitValues ValuesOf(uint8_t circuit)
{
    if (circuit == 1) {
        return {variable.SENSORS_E11_T1_DISPLAY_TEMP, variable.SENSORS_E11_T5_ACKNOWLEDGED != 0,
                variable.SENSORS_E11_T5_DISPLAY_TEMP};
    }
    const ExtraCircuit& extra = kExtraCircuit[circuit - 2];
    const bool has_room = (variable.MV_T5_ACKNOWLEDGED_BITMASK & 1u << (circuit - 1)) != 0;
    return {VARIABLE_Get(extra.flow), has_room, VARIABLE_Get(extra.room)};
}

// A temperature ending at x `right`.
void DrawRightAligned(int right, uint8_t y, int32_t tenths)
{
    char text[kTextSize];
    TemperatureText(tenths, text, true);
    GDD_DrawText(ScreenX(right - GDD_TextWidth(text)), y, text, 1);
}

// A temperature in double size, placed by its single-size width doubled.
void DrawLargeRightAligned(int right, uint8_t y, int32_t tenths)
{
    char text[kTextSize];
    TemperatureText(tenths, text, true);
    GDD_DrawTextLarge(ScreenX(right - 2 * GDD_TextWidth(text)), y, text, 1);
}

void DrawCircuit(uint8_t circuit)
{
    GDD_DrawRectangle(37, 40, 11, 11, 1);
    GDD_DrawBitmap(40, 42, kCircuitDigits[circuit - 1], 0);
    const CircuitValues values = ValuesOf(circuit);
    GDD_FillRectangle(37, 52, 50, 16, 0);
    DrawRightAligned(71, 52, values.flow);
    if (values.has_room) {
        GDD_FillRectangle(79, 52, 69, 32, 0);
        DrawLargeRightAligned(146, 52, values.room);
    }
}

void DrawOutdoorAndHotWater()
{
    GDD_FillRectangle(158, 52, 82, 32, 0);
    DrawLargeRightAligned(236, 52, variable.SENSORS_E10_T2_DISPLAY_TEMP);
    const bool t1 = variable.SENSORS_E41_T1_ACKNOWLEDGED != 0;
    if (t1 || variable.SENSORS_E41_T3_ACKNOWLEDGED != 0) {
        UI_DrawTap(12, 71);
        GDD_FillRectangle(37, 72, 40, 16, 0);
        DrawRightAligned(71, 72, t1 ? variable.SENSORS_E41_T1_DISPLAY_TEMP : variable.SENSORS_E41_T3_DISPLAY_TEMP);
    }
}

void DrawMainScreen(MainScreenRotation& screen)
{
    GDD_ClearScreen(0);
    UI_DrawMainHouse();
    UI_DrawRadiator(12, 52);
    GDD_DrawBitmap(220, 10, BITMAP_THERMOMETER, 0);
    // The next circuit when it is due; circuit 1 when none was chosen yet (0 before the first
    // entry), so that the screen never draws a circuit it does not have.
    if (IsDue(screen) || !IsCircuit(screen.index)) {
        screen.index = NextCircuit(screen.index);
        screen.deadline = SecondsFromNow(kCircuitSeconds);
    }
    DrawCircuit(screen.index);
    DrawOutdoorAndHotWater();
    DrawFooter(screen);
}

// ---- The main screen of brand 4.

enum TopLine : uint8_t { kFlowLine, kOutdoorLine, kHotWaterLine, kPoolLine, kTopLines };

int32_t HotWaterTemperature()
{
    if (variable.SENSORS_E41_T1_ACKNOWLEDGED != 0) {
        return variable.SENSORS_E41_T1_DISPLAY_TEMP;
    }
    if (variable.SENSORS_E41_T3_DISPLAY_TEMP == kBrokenSensor) {
        return kBrokenSensor;
    }
    return variable.SENSORS_E41_T3_TEMP + variable.DHW_CALCULATED_SETPOINT_TEMP_OFFSET;
}

struct TopLineShown {
    int32_t tenths;
    uint16_t label;
};

TopLineShown TopLineOf(uint8_t index)
{
    switch (index) {
    case kFlowLine:
        return {variable.SENSORS_E11_T1_DISPLAY_TEMP, TXT_FLOW_TEMPERATURE};
    case kOutdoorLine:
        return {variable.SENSORS_E10_T2_DISPLAY_TEMP, TXT_OUTDOOR_TEMPERATURE};
    case kHotWaterLine:
        return {HotWaterTemperature(), TXT_HOT_WATER_TEMPERATURE};
    default:
        return {variable.SENSORS_E81_T82_DISPLAY_TEMP, TXT_POOL_TEMPERATURE};
    }
}

void RotateTopLine(MainScreenRotation& screen)
{
    if (IsDue(screen)) {
        screen.index = static_cast<uint8_t>((screen.index + 1) % kTopLines);
        if (screen.index == kPoolLine && variable.POOL_ACTIVE == 0) {
            screen.index = kFlowLine;
        }
        screen.deadline = SecondsFromNow(kTopLineSeconds);
    }
    if (screen.index == kHotWaterLine && variable.SENSORS_E41_T3_ACKNOWLEDGED == 0) {
        screen.index = kFlowLine;
    }
}

void DrawTopLine(uint8_t index)
{
    const TopLineShown line = TopLineOf(index);
    char value[kTextSize];
    TemperatureText(line.tenths, value, true);
    const int value_width = GDD_TextWidth(value);
    GDD_DrawText(ScreenX(236 - value_width), 0, value, 1);
    const char* label = TEXT_GetString(line.label);
    GDD_DrawText(ScreenX(228 - value_width - GDD_TextWidth(label)), 0, label, 1);
}

// The large glyph of a character and how far below the glyph top line it sits.
struct LargeGlyph {
    const GDD_bitmap* bitmap;
    uint8_t drop;
};
constexpr uint8_t kBaselineDrop = 29;  // comma and dot sit on the digits' baseline

LargeGlyph LargeGlyphOf(uint8_t character)
{
    const bool on_baseline = character == ',' || character == '.';
    return {UI_LargeCharacterBitmaps[UI_LargeCharacterEntry(character)], on_baseline ? kBaselineDrop : uint8_t{0}};
}

// Draws the text right to left in large glyphs, ending at x 238; returns where it begins.
int DrawLargeValue(const char* text)
{
    int x = 238;
    for (size_t i = std::strlen(text); i-- > 0;) {
        const LargeGlyph glyph = LargeGlyphOf(static_cast<uint8_t>(text[i]));
        x -= GDD_BitmapWidth(glyph.bitmap);
        if (x >= 0) {
            GDD_DrawBitmap(static_cast<uint8_t>(x), static_cast<uint8_t>(48 + glyph.drop), glyph.bitmap, 0);
        }
        x -= 1;
    }
    return x;
}

// The room temperature while its sensor works, else the flow temperature, else nothing.
void DrawLargeLine()
{
    int32_t tenths;
    uint16_t label;
    if (variable.SENSORS_E11_T5_STATUS != 0) {
        tenths = variable.SENSORS_E11_T5_DISPLAY_TEMP;
        label = TXT_ROOM;
    } else if (variable.SENSORS_E11_T1_STATUS != 0) {
        tenths = variable.SENSORS_E11_T1_TEMP;
        label = TXT_OUTLET;
    } else {
        return;
    }
    char text[kTextSize];
    TemperatureText(tenths, text, false);
    const int x = DrawLargeValue(text);
    const char* caption = TEXT_GetString(label);
    GDD_DrawText(ScreenX(x - 2 - GDD_TextWidth(caption)), 72, caption, 1);
}

void DrawHalvornScreen(MainScreenRotation& screen)
{
    GDD_ClearScreen(0);
    RotateTopLine(screen);
    DrawTopLine(screen.index);
    DrawLargeLine();
    DrawFooter(screen);
}

}  // namespace

bool UI_MainScreen(bool entered)
{
    MainScreenRotation& screen = UI_main_screen;
    if (entered) {
        Enter(screen, 0);
    }
    switch (KEYEVENT_Get()) {
    case KEYEVENT_KNOB_LEFT:
    case KEYEVENT_KNOB_RIGHT:
        screen.deadline = variable.DATE_SEC;
        screen.last_redraw = kNoSecond;
        break;
    case KEYEVENT_MODE_PRESS:
        if (!GestureKeyHeld()) {
            return EnterMenu(MENUSYS_MENU_MODE);
        }
        break;
    case KEYEVENT_MENU_RELEASE:
        return EnterMenu(variable.CONFIGURATION != 0 ? MENUSYS_MENU_MAIN : MENUSYS_MENU_INVERTER);
    default:
        break;
    }
    if (variable.DATE_SEC != screen.last_redraw) {
        DrawMainScreen(screen);
    }
    return true;
}

bool UI_MainScreenHalvorn(bool entered)
{
    MainScreenRotation& screen = UI_main_screen_halvorn;
    if (entered) {
        Enter(screen, kOutdoorLine);
    }
    switch (KEYEVENT_Get()) {
    case KEYEVENT_MODE_RELEASE:
        if (!GestureKeyHeld()) {
            return EnterMenu(MENUSYS_MENU_MODE);
        }
        break;
    case KEYEVENT_MENU_RELEASE:
        if (GestureMade() || variable.ACCESS_LEVEL >= kInstallerLevel) {
            variable.ACCESS_LEVEL = kInstallerLevel;
            return EnterMenu(MENUSYS_MENU_INSTALLER);
        }
        return EnterMenu(MENUSYS_MENU_CUSTOMER);
    default:
        break;
    }
    if (variable.DATE_SEC != screen.last_redraw) {
        DrawHalvornScreen(screen);
    }
    return true;
}

void UI_DrawMainHouse()
{
    GDD_DrawLine(6, 105, 235, 105, 1);
    GDD_FillRectangle(6, 48, 3, 44, 1);
    GDD_FillRectangle(149, 48, 3, 44, 1);
    GDD_FillRectangle(6, 92, 146, 3, 1);
    for (uint8_t k = 0; k < 3; ++k) {
        GDD_DrawLine(static_cast<uint8_t>(2 * k), 49, 79, static_cast<uint8_t>(10 + k), 1);
        GDD_DrawLine(static_cast<uint8_t>(157 - 2 * k), 49, 78, static_cast<uint8_t>(10 + k), 1);
    }
}

void UI_DrawRadiator(uint8_t x, uint8_t y)
{
    struct Box {
        uint8_t dx, dy, width, height;
    };
    constexpr Box kBoxes[] = {{0, 0, 2, 2}, {2, 0, 14, 11}, {3, 1, 4, 9}, {7, 1, 4, 9}, {11, 1, 4, 9}, {16, 9, 3, 2}};
    for (const Box& box : kBoxes) {
        GDD_DrawRectangle(static_cast<uint8_t>(x + box.dx), static_cast<uint8_t>(y + box.dy), box.width, box.height, 1);
    }
}

void UI_DrawTap(uint8_t x, uint8_t y)
{
    GDD_FillRectangle(static_cast<uint8_t>(x + 2), y, 4, 3, 1);
    GDD_FillRectangle(x, static_cast<uint8_t>(y + 4), 12, 3, 1);
    GDD_FillRectangle(static_cast<uint8_t>(x + 11), static_cast<uint8_t>(y + 5), 3, 4, 1);
    GDD_FillRectangle(static_cast<uint8_t>(x + 12), static_cast<uint8_t>(y + 7), 3, 5, 1);
}
