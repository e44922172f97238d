// What the firmware needs from its host. Every service has a headless default, so the
// firmware links and runs in a plain test binary; a host replaces the ones it provides.
#pragma once

#include <cstdint>

struct HAL_ClockReading {
    uint16_t year;    // four digits
    uint8_t month;    // 1..12
    uint8_t day;      // 1..31
    uint8_t weekday;  // 1 Monday .. 7 Sunday
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
};

constexpr int HAL_LCD_WIDTH = 240;
constexpr int HAL_LCD_HEIGHT = 128;
constexpr int HAL_LCD_BYTES_PER_ROW = HAL_LCD_WIDTH / 8;

// Why stored settings give way to the factory settings: the image holds another brand's, or
// it has no settings table of this program's layout.
enum class SettingsReplaced { OtherBrand, OtherLayout };

// The services a host may provide. A null member means the headless default.
struct HAL_Services {
    // Failed assertion and host message; both return and the caller goes on.
    void (*report_assert)(const char* condition, const char* source_path, int line);
    void (*report_message)(const char* text, const char* source_path, int line);
    // One frame onto the bus: identifier (29 bits), remote-request flag, length 0..8, data.
    void (*can_transmit)(uint32_t identifier, bool remote, uint8_t length, const uint8_t* data);
    // The display: a 240 x 128 one-bit frame (30 bytes per row, leftmost pixel in the top bit),
    // clearing to all on or all off, and the backlight in percent.
    void (*lcd_write_frame)(const uint8_t* frame);
    void (*lcd_clear)(bool on);
    void (*lcd_set_backlight)(uint8_t percent);
    // The PC clock as local time.
    void (*read_clock)(HAL_ClockReading* reading);
    // The brand the host's straps hold, whatever `UI_BRAND` is set to; -1 (the headless
    // default) when the straps follow `UI_BRAND`.
    int (*held_brand)();
    // The settings stored in the EEPROM image gave way to the factory settings; `kept_copy`
    // names the copy of the old image kept in the image folder, "" when none could be made.
    // Told for the images this program writes only.
    void (*settings_replaced)(SettingsReplaced why, const char* kept_copy);
};

// Installs a host's services; members left null keep the headless default.
void HAL_Install(const HAL_Services& services);
// Back to the headless defaults everywhere.
void HAL_Reset();

void HAL_ReportAssert(const char* condition, const char* source_path, int line);
void HAL_ReportMessage(const char* text, const char* source_path, int line);
void HAL_CanTransmit(uint32_t identifier, bool remote, uint8_t length, const uint8_t* data);
void HAL_LcdWriteFrame(const uint8_t* frame);
void HAL_LcdClear(bool on);
void HAL_LcdSetBacklight(uint8_t percent);
void HAL_ReadClock(HAL_ClockReading* reading);
int HAL_HeldBrand();
void HAL_ReportSettingsReplaced(SettingsReplaced why, const char* kept_copy);

// The two strap ports as the board would present them for a brand: active low, port 0
// carrying the six brand bits, port 1 the node address (always node 0 here).
void HAL_ReadStrapPorts(uint8_t brand, uint8_t ports[2]);

// The folder holding the image files; "" (the default) is the working directory.
// False, and nothing changed, when the path is too long.
bool HAL_SetImageDirectory(const char* directory);
const char* HAL_ImageDirectory();
// The path of an image file in that folder, written into `path`; false when it does not fit.
bool HAL_ImagePath(const char* file_name, char* path, unsigned path_size);

// A firmware assertion: reports the condition's text, file and line when it is false.
#define FW_ASSERT(condition) \
    ((condition) ? (void)0 : HAL_ReportAssert(#condition, __FILE__, __LINE__))
// A firmware message with the file and line of the caller.
#define FW_MESSAGE(text) HAL_ReportMessage((text), __FILE__, __LINE__)
