// Dispatch of the host services, and their headless defaults.
#include "hal/hal.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Routes the firmware's calls to the functions a host has installed, all held in one table that is
// looked up afresh at each call. An empty slot falls back to stderr for reports and to the PC's
// local time for the clock; for the other services the call does nothing, or gives -1 for the held
// brand. The rest models the strap ports and builds image paths from one stored folder.
HAL_Services installed{};
char image_directory[512] = "";

void StderrAssert(const char* condition, const char* source_path, int line)
{
    std::fprintf(stderr, "Assert \"%s\" failed: %s: %d\n", condition, source_path, line);
}

void StderrMessage(const char* text, const char* source_path, int line)
{
    std::fprintf(stderr, "Message \"%s\" from: %s%d\n", text, source_path, line);
}

void LocalClock(HAL_ClockReading* reading)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    reading->year = static_cast<uint16_t>(local.tm_year + 1900);
    reading->month = static_cast<uint8_t>(local.tm_mon + 1);
    reading->day = static_cast<uint8_t>(local.tm_mday);
    // The C library counts weekdays from Sunday as 0, so only Sunday needs moving, to 7.
    reading->weekday = static_cast<uint8_t>(local.tm_wday == 0 ? 7 : local.tm_wday);
    reading->hour = static_cast<uint8_t>(local.tm_hour);
    reading->minute = static_cast<uint8_t>(local.tm_min);
    // A leap second can arrive as 60 and is held at 59.
    reading->second = static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
}

}  // namespace

void HAL_Install(const HAL_Services& services)
{
    // Generic because each slot has its own function type. Null is skipped, so a later install can
    // add services without dropping earlier ones; only HAL_Reset empties a slot.
    auto take = [](auto& slot, auto given) {
        if (given != nullptr) {
            slot = given;
        }
    };
    take(installed.report_assert, services.report_assert);
    take(installed.report_message, services.report_message);
    take(installed.can_transmit, services.can_transmit);
    take(installed.lcd_write_frame, services.lcd_write_frame);
    take(installed.lcd_clear, services.lcd_clear);
    take(installed.lcd_set_backlight, services.lcd_set_backlight);
    take(installed.read_clock, services.read_clock);
    take(installed.held_brand, services.held_brand);
    take(installed.settings_replaced, services.settings_replaced);
}

void HAL_Reset()
{
    installed = HAL_Services{};
    // The image folder also returns to the working directory.
    image_directory[0] = '\0';
}

void HAL_ReportAssert(const char* condition, const char* source_path, int line)
{
    (installed.report_assert ? installed.report_assert : StderrAssert)(condition, source_path, line);
}

void HAL_ReportMessage(const char* text, const char* source_path, int line)
{
    (installed.report_message ? installed.report_message : StderrMessage)(text, source_path, line);
}

void HAL_CanTransmit(uint32_t identifier, bool remote, uint8_t length, const uint8_t* data)
{
    if (installed.can_transmit) {
        installed.can_transmit(identifier, remote, length, data);
    }
}

void HAL_LcdWriteFrame(const uint8_t* frame)
{
    if (installed.lcd_write_frame) {
        installed.lcd_write_frame(frame);
    }
}

void HAL_LcdClear(bool on)
{
    if (installed.lcd_clear) {
        installed.lcd_clear(on);
    }
}

void HAL_LcdSetBacklight(uint8_t percent)
{
    if (installed.lcd_set_backlight) {
        installed.lcd_set_backlight(percent);
    }
}

void HAL_ReadClock(HAL_ClockReading* reading)
{
    (installed.read_clock ? installed.read_clock : LocalClock)(reading);
}

int HAL_HeldBrand()
{
    return installed.held_brand ? installed.held_brand() : -1;
}

void HAL_ReportSettingsReplaced(SettingsReplaced why, const char* kept_copy)
{
    if (installed.settings_replaced) {
        installed.settings_replaced(why, kept_copy);
    }
}

void HAL_ReadStrapPorts(uint8_t brand, uint8_t ports[2])
{
    // Port 0 bit for each brand bit 0..5; a fitted jumper reads 0.
    static constexpr uint8_t kBrandBitToPortBit[6] = {2, 7, 6, 5, 4, 3};
    // A clear brand bit raises its port bit: brand 4 has only bit 2 set, so port bit 6 stays 0 and
    // port 0 reads 0xBC. Port bits 0 and 1 stay 0 for every brand, and brand bits 6 and 7 are
    // ignored.
    uint8_t port0 = 0;
    for (int bit = 0; bit < 6; ++bit) {
        if ((brand & (1u << bit)) == 0) {
            port0 |= static_cast<uint8_t>(1u << kBrandBitToPortBit[bit]);
        }
    }
    ports[0] = port0;
    ports[1] = 0xFF;  // no node jumpers: node 0
}

bool HAL_SetImageDirectory(const char* directory)
{
    // At most 511 characters pass, leaving room for the terminator that the copy below adds.
    if (std::strlen(directory) >= sizeof image_directory) {
        return false;
    }
    std::strcpy(image_directory, directory);
    return true;
}

const char* HAL_ImageDirectory()
{
    // This is the buffer itself, so a later change of folder shows through a pointer kept from
    // here.
    return image_directory;
}

bool HAL_ImagePath(const char* file_name, char* path, unsigned path_size)
{
    const bool in_working_directory = image_directory[0] == '\0';
    const int written = in_working_directory
        ? std::snprintf(path, path_size, "%s", file_name)
        : std::snprintf(path, path_size, "%s/%s", image_directory, file_name);
    // The count from snprintf is the full length without the terminator, so 16 characters do not
    // fit a 16-byte buffer; on false the buffer may hold a cut path.
    return written >= 0 && static_cast<unsigned>(written) < path_size;
}
