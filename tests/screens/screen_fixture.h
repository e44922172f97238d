// The screens over a reset firmware: English texts, a set-up controller of brand 1 in
// configuration 1, an empty alert log in fresh EEPROM images and a blank display; keys as the
// main-loop pass hands them on, and checks of what the display shows.
#pragma once

#include <array>
#include <cstring>
#include <string>

#include "../firmware/image_folder.h"
#include "core/alert/alert.h"
#include "core/keyboard.h"
#include "core/keyevent.h"
#include "core/sysvar/exteeprom.h"
#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/text.h"
#include "ui/gdd.h"

class ScreenFixture : public ImageFolderTest {
protected:
    void SetUp() override
    {
        ImageFolderTest::SetUp();
        EXTEEPROM_Open();
        ALERT_Init();
        TEXT_Init();
        FLASH_Load();
        TEXT_SetLanguageByCode('e' << 8 | 'n');
        variable.CONFIGURATION = 1;
        variable.SETUP_COMPLETED = 1;
        variable.UI_BRAND = 1;
        GDD_Init();
        GDD_ClearScreen(0);
        TakeReports();
    }

    void TearDown() override
    {
        ALERT_Exit();
        ImageFolderTest::TearDown();
    }

    // An event as the main-loop pass hands it on when no listener takes it.
    static void Key(uint32_t event)
    {
        KEYEVENT_Put(event);
        KEYEVENT_Dispatch();
    }

    // A pass of a screen that was entered before, after the event when one is given.
    template <typename Screen>
    static bool Pass(Screen screen, uint32_t event = KEYEVENT_NONE)
    {
        if (event != KEYEVENT_NONE) {
            Key(event);
        }
        return screen(false);
    }

    // Keys held down, by their bits (KEYBOARD_KEY_*).
    static void Hold(uint8_t keys)
    {
        for (uint8_t key = 1; key <= KEYBOARD_KEY_COUNT; ++key) {
            if (keys & 1u << (key - 1)) {
                KEYBOARD_PressKey(key);
            }
        }
    }

    static void ReleaseAll()
    {
        for (uint8_t key = 1; key <= KEYBOARD_KEY_COUNT; ++key) {
            KEYBOARD_ReleaseKey(key);
        }
    }

    // Whether the display shows exactly the text at (x, y) in the text's own box (double size
    // when `large`).
    static bool Shows(int x, int y, const std::string& text, bool large = false)
    {
        const int scale = large ? 2 : 1;
        return Unchanged([&] {
            GDD_FillRectangle(static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                              static_cast<uint8_t>(scale * GDD_TextWidth(text.c_str())),
                              static_cast<uint8_t>(scale * GDD_GLYPH_ROWS), 0);
            if (large) {
                GDD_DrawTextLarge(static_cast<uint8_t>(x), static_cast<uint8_t>(y), text.c_str(), 1);
            } else {
                GDD_DrawText(static_cast<uint8_t>(x), static_cast<uint8_t>(y), text.c_str(), 1);
            }
        });
    }

    static bool ShowsBitmap(int x, int y, const GDD_bitmap* bitmap)
    {
        return Unchanged([&] { GDD_DrawBitmap(static_cast<uint8_t>(x), static_cast<uint8_t>(y), bitmap, 0); });
    }

    // Right-aligned text ending at x `right`.
    static bool ShowsRightAligned(int right, int y, const std::string& text)
    {
        return Shows(right - GDD_TextWidth(text.c_str()), y, text);
    }

    // A number written with ',' as the decimal separator, in the language's own separator.
    static std::string Decimal(const char* number)
    {
        std::string text = number;
        for (char& c : text) {
            c = c == ',' ? TEXT_GetDecimalSeparator() : c;
        }
        return text;
    }

    // A temperature as the screens write it.
    static std::string Degrees(const char* number) { return Decimal(number) + "\xB0" "C"; }

private:
    // Whether drawing over the display leaves it as it was.
    template <typename Draw>
    static bool Unchanged(Draw draw)
    {
        std::array<uint8_t, GDD_BUFFER_SIZE> shown;
        std::memcpy(shown.data(), GDD_buffer, GDD_BUFFER_SIZE);
        const uint8_t changed = GDD_changed;
        draw();
        const bool same = std::memcmp(shown.data(), GDD_buffer, GDD_BUFFER_SIZE) == 0;
        std::memcpy(GDD_buffer, shown.data(), GDD_BUFFER_SIZE);
        GDD_changed = changed;
        return same;
    }
};
