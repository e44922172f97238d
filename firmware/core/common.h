// Formatting routines shared by the screens and menus: numbers with decimals, times, dates,
// two- and three-part numbers, caption copying and splitting, the broken-sensor mark.
// All work on caller buffers of single-byte characters and allocate nothing.
#pragma once

#include <cstdint>

// The value as text with `decimals` digits after the language's decimal separator and a 0
// before it when needed; returns the length (sign included, zero byte not). The buffer holds
// the sign, max(10, decimals + 1) digits, the separator and the zero byte.
uint8_t C_itoa(int32_t value, char* buffer, uint8_t decimals);

uint32_t C_hmsTos(uint32_t hours, uint32_t minutes, uint32_t seconds);
void C_sTohms(uint32_t total, uint32_t& hours, uint8_t& minutes, uint8_t& seconds);
// "hh:mm:ss" (three digits a field from 100 hours on); returns its length, or 0 with nothing
// written when the text and its zero byte do not fit in `length` bytes (never below 9).
uint8_t C_sTohmsString(uint32_t seconds, char* buffer, uint8_t length);

// "a<sep>b" and "a<sep>b<sep>c": two digits a field, three for all when any is 100 or more.
// The buffer holds 12 bytes; the result is the length.
uint8_t C_Tuplet(uint8_t a, uint8_t b, char separator, char* buffer);
uint8_t C_TripletToString(uint8_t a, uint8_t b, uint8_t c, char separator, char* buffer);
// "20yy-mm-dd".
uint8_t C_DateToString(uint8_t year, uint8_t month, uint8_t day, char* buffer);

// Copies a text up to and including its zero byte, at most n bytes; the byte after a backslash
// and the three bytes after an '@' (a placeholder) are copied without being looked at. When n
// runs out first no zero byte is added.
void C_CaptionCopy(char* destination, const char* source, uint8_t n);

// Splits a display line at the caption/value separator (backslash and r) into caption and
// value; placeholders are copied whole. Reads at most C_LINE_SIZE - 1 bytes of the text and
// writes at most C_LINE_SIZE bytes into each of the two buffers.
constexpr uint16_t C_LINE_SIZE = 100;
void C_SplitString(const char* text, char* caption, char* value);

// Replaces the text of the broken-sensor reading, "-853?1°C" with any character in the fifth
// place, by "--?-°C" with the current decimal separator; leaves every other text alone.
void C_BrokenSensor(char* text);
