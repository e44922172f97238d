// The access-level screen: four digits entered with the knob; a complete code that matches the
// customer code or one of the date's codes sets ACCESS_LEVEL. Entered codes are never logged.
#include "ui/access_screen.h"

#include <cstdio>
#include <cstring>

#include "core/configuration.h"
#include "core/datetime.h"
#include "core/sysvar/sysvar.h"
#include "core/text.h"
#include "ui/editing.h"
#include "ui/gdd.h"
#include "ui/widgets.h"

uint16_t UI_customer_access_code = UI_CUSTOMER_ACCESS_CODE_DEFAULT;

namespace {

constexpr int8_t kDigits = 4;
constexpr int8_t kBeforeFirst = -1;  // brand 4: the first confirmation selects the first digit
constexpr uint8_t kTop = 64;
constexpr uint8_t kCellHeight = 32;
constexpr uint8_t kLevelCount = 4;
constexpr uint16_t kLevelNames[kLevelCount] = {TXT_ACCESS_CUSTOMER, TXT_ACCESS_INSTALLER, TXT_ACCESS_SERVICE,
                                                TXT_ACCESS_FACTORY};

struct AccessEntry {
    uint8_t digit[kDigits];
    int8_t cursor;  // the digit edited; kDigits once the code is complete
};
AccessEntry entry;

void DrawDigits()
{
    GDD_FillRectangle(88, kTop, 50, kCellHeight, 0);
    const int cell = 2 * GDD_CharWidth('0');
    for (int i = 0; i < kDigits; ++i) {
        const bool selected = i == entry.cursor;
        const char digit = static_cast<char>('0' + entry.digit[i]);
        GDD_FillRectangle(static_cast<uint8_t>(86 + i * (cell + 4)), kTop, static_cast<uint8_t>(cell + 4), kCellHeight,
                          selected ? 1 : 0);
        const int x = 88 + i * (cell + 4) + (cell - 2 * GDD_CharWidth(static_cast<uint8_t>(digit))) / 2;
        GDD_DrawCharLarge(static_cast<uint8_t>(x), kTop, static_cast<uint8_t>(digit), selected ? 0 : 1);
    }
}

// One key while a digit is entered; false when the screen leaves.
bool EnterDigit()
{
    const UI_EditKey key = UI_ReadEditKey();
    if (key == UI_EditKey::kNone) {
        return true;
    }
    uint8_t* digit = entry.cursor >= 0 ? &entry.digit[entry.cursor] : nullptr;
    switch (key) {
    case UI_EditKey::kUp:
        if (digit != nullptr && *digit < 9) {
            ++*digit;
        }
        break;
    case UI_EditKey::kDown:
        if (digit != nullptr && *digit > 0) {
            --*digit;
        }
        break;
    case UI_EditKey::kSelect:
        ++entry.cursor;
        break;
    case UI_EditKey::kBack:
        if (entry.cursor <= 0) {
            return false;
        }
        --entry.cursor;
        break;
    case UI_EditKey::kNone:
        break;
    }
    DrawDigits();
    return true;
}

// The level of a complete code on today's date; none: the level stays.
uint16_t LevelOfCode(uint16_t code)
{
    if (!BRAND_Is(BRAND_HALVORN) && code == UI_customer_access_code) {
        return 0;
    }
    Date today;
    DATETIME_GetDate(&today);
    for (uint8_t level = 1; level < kLevelCount; ++level) {
        if (code == UI_AccessCode(level, today.year, today.month, today.day)) {
            return level;
        }
    }
    return variable.ACCESS_LEVEL;
}

// Sets the level of the entered code; false when it is not a new level.
bool ApplyCode()
{
    uint16_t code = 0;
    for (const uint8_t digit : entry.digit) {
        code = static_cast<uint16_t>(code * 10 + digit);
    }
    const uint16_t level = LevelOfCode(code);
    if (level == variable.ACCESS_LEVEL) {
        return false;
    }
    variable.ACCESS_LEVEL = level;
    char text[2 * TEXT_BUFFER_SIZE];
    std::snprintf(text, sizeof text, "%s: ", TEXT_GetString(TXT_ACCESS));
    const size_t length = std::strlen(text);
    std::snprintf(text + length, sizeof text - length, "%s", TEXT_GetString(kLevelNames[level]));
    UI_StartClosing(variable.DATE_SEC, text);
    return true;
}

}  // namespace

// The installer's code is the date as day and month (DDMM); the service and factory codes mix
// it with the year: (DDMM x 3 + year) and (DDMM x 7 + year), each modulo 10000.
uint16_t UI_AccessCode(uint8_t level, uint8_t year, uint8_t month, uint8_t day)
{
    constexpr uint32_t kFactor[kLevelCount] = {0, 1, 3, 7};
    if (level == 0 || level >= kLevelCount) {
        return 0;
    }
    const uint32_t day_month = day * 100u + month;
    const uint32_t mixed = level == 1 ? day_month : day_month * kFactor[level] + year;
    return static_cast<uint16_t>(mixed % 10000);
}

bool UI_AccessLevelScreen(bool entered)
{
    if (entered) {
        UI_DrawTitle(TEXT_GetString(TXT_ACCESS_LEVEL));
        entry = {{0, 0, 0, 0}, BRAND_Is(BRAND_HALVORN) ? kBeforeFirst : int8_t{0}};
        variable.POPUP_WINDOW_DELAY = UI_EDITING;
        DrawDigits();
    }
    if (!UI_IsEditing()) {
        return !UI_HasClosed(true);
    }
    if (!EnterDigit()) {
        return false;
    }
    return entry.cursor < kDigits || ApplyCode();
}
