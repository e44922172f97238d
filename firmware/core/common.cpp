// Formatting routines shared by the screens and menus.
#include "core/common.h"

#include <cstring>

#include "core/text.h"

namespace {

constexpr char kDegree = static_cast<char>(0xB0);
constexpr uint8_t kPlaceholderSpan = 3;  // bytes after an '@'

// Writes the value's digits with at least `width` digits; returns the count written.
uint8_t PutPadded(uint32_t value, uint8_t width, char* out)
{
    // Ten digits hold the largest uint32_t, 4294967295. They are collected lowest first and
    // written out backwards below.
    char digits[10];
    uint8_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    uint8_t written = 0;
    // Pads only while the width exceeds the digit count: 7 at width 2 gets one zero and becomes
    // "07", while 123 at width 2 gets none and keeps all its digits.
    for (; width > count; --width) {
        out[written++] = '0';
    }
    while (count > 0) {
        out[written++] = digits[--count];
    }
    return written;
}

// The fields joined by the separator, all two digits wide, or three when any reaches 100.
uint8_t JoinFields(const uint32_t* fields, uint8_t count, char separator, char* buffer)
{
    uint8_t width = 2;
    // The width is settled over all fields before any is written, so that they match: 100, 5 and 9
    // give "100:005:009".
    for (uint8_t i = 0; i < count; ++i) {
        if (fields[i] >= 100) {
            width = 3;
        }
    }
    uint8_t length = 0;
    for (uint8_t i = 0; i < count; ++i) {
        if (i > 0) {
            buffer[length++] = separator;
        }
        length += PutPadded(fields[i], width, buffer + length);
    }
    buffer[length] = 0;
    return length;
}

// The second character is read only after a backslash, so a zero byte at i is never read past.
bool IsSeparatorAt(const char* text, uint16_t i)
{
    return text[i] == '\\' && text[i + 1] == 'r';
}

}  // namespace

uint8_t C_itoa(int32_t value, char* buffer, uint8_t decimals)
{
    // The magnitude as unsigned, so that the most negative value needs no negation overflow.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // Room for the largest `decimals`, 255, with the separator and the 0 before it.
    char reversed[10 + 255 + 2];
    uint16_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        // Built from the last digit forward, so the separator goes in once `decimals` digits are
        // down. The loop then runs on until a digit stands before it: -5 with 2 decimals collects
        // 5, 0, separator, 0 and reads "-0.05" where the separator is a point.
        if (decimals > 0 && count == decimals) {
            reversed[count++] = TEXT_GetDecimalSeparator();
        }
    } while (magnitude != 0 || (decimals > 0 && count < decimals + 2));
    uint16_t length = 0;
    if (value < 0) {
        buffer[length++] = '-';
    }
    while (count > 0) {
        buffer[length++] = reversed[--count];
    }
    buffer[length] = 0;
    return static_cast<uint8_t>(length);
}

uint32_t C_hmsTos(uint32_t hours, uint32_t minutes, uint32_t seconds)
{
    return hours * 3600 + minutes * 60 + seconds;
}

void C_sTohms(uint32_t total, uint32_t& hours, uint8_t& minutes, uint8_t& seconds)
{
    hours = total / 3600;
    minutes = static_cast<uint8_t>(total / 60 % 60);
    seconds = static_cast<uint8_t>(total % 60);
}

uint8_t C_sTohmsString(uint32_t seconds, char* buffer, uint8_t length)
{
    // The shortest result, "hh:mm:ss", takes 8 characters and the zero byte.
    if (length < 9) {
        return 0;
    }
    uint32_t fields[3];
    uint8_t minutes = 0;
    uint8_t rest = 0;
    C_sTohms(seconds, fields[0], minutes, rest);
    fields[1] = minutes;
    fields[2] = rest;
    // Formatted here first so that the caller's buffer stays untouched when the text turns out too
    // long. The largest input gives a seven-digit hour and 15 characters, which fits.
    char text[24];
    const uint8_t textLength = JoinFields(fields, 3, ':', text);
    if (textLength + 1u > length) {
        return 0;
    }
    std::memcpy(buffer, text, textLength + 1u);
    return textLength;
}

uint8_t C_Tuplet(uint8_t a, uint8_t b, char separator, char* buffer)
{
    const uint32_t fields[] = {a, b};
    return JoinFields(fields, 2, separator, buffer);
}

uint8_t C_TripletToString(uint8_t a, uint8_t b, uint8_t c, char separator, char* buffer)
{
    const uint32_t fields[] = {a, b, c};
    return JoinFields(fields, 3, separator, buffer);
}

uint8_t C_DateToString(uint8_t year, uint8_t month, uint8_t day, char* buffer)
{
    buffer[0] = '2';
    buffer[1] = '0';
    return static_cast<uint8_t>(2 + C_TripletToString(year, month, day, '-', buffer + 2));
}

void C_CaptionCopy(char* destination, const char* source, uint8_t n)
{
    uint8_t i = 0;
    while (i < n) {
        const char c = source[i];
        destination[i++] = c;
        if (c == 0) {
            return;
        }
        // These bytes skip the zero test above, so a zero among a placeholder's index bytes does
        // not end the copy. The inner loop still stops at n, which can cut a placeholder short.
        uint8_t span = c == '@' ? kPlaceholderSpan : c == '\\' ? 1 : 0;
        for (; span > 0 && i < n; --span, ++i) {
            destination[i] = source[i];
        }
    }
}

// Without a separator the whole text becomes the caption and the value stays empty. Each further
// separator starts the value again from its beginning, so of three parts the first and the last
// remain.
void C_SplitString(const char* text, char* caption, char* value)
{
    caption[0] = 0;
    value[0] = 0;
    char* out = caption;
    uint16_t length = 0;
    constexpr uint16_t kLimit = C_LINE_SIZE - 1;
    for (uint16_t i = 0; i < kLimit && text[i] != 0;) {
        if (i + 1 < kLimit && IsSeparatorAt(text, i)) {
            out[length] = 0;
            out = value;
            length = 0;
            i += 2;
            continue;
        }
        // A placeholder is copied whole: its index bytes may hold a zero.
        const uint16_t span = text[i] == '@' ? 1 + kPlaceholderSpan : 1;
        // A placeholder that would cross the limit is dropped with everything after it, rather
        // than copied in part.
        if (i + span > kLimit) {
            break;
        }
        std::memcpy(out + length, text + i, span);
        length += span;
        i += span;
    }
    // The output never grows faster than i, so length is at most 99 and the zero byte fits in
    // C_LINE_SIZE.
    out[length] = 0;
}

void C_BrokenSensor(char* text)
{
    static const char kBroken[] = {'-', '8', '5', '3', '?', '1', kDegree, 'C'};
    constexpr uint8_t kLength = sizeof kBroken;
    // The length first: a shorter text must not be read past its zero byte.
    if (strnlen(text, kLength + 1) != kLength) {
        return;
    }
    for (uint8_t i = 0; i < kLength; ++i) {
        // Position 4 holds the decimal separator, which varies with the language, so it is not
        // compared.
        if (i != 4 && text[i] != kBroken[i]) {
            return;
        }
    }
    // Seven bytes with the zero byte, against nine in the matched text, so the replacement fits in
    // place.
    const char dashes[] = {'-', '-', TEXT_GetDecimalSeparator(), '-', kDegree, 'C', 0};
    std::memcpy(text, dashes, sizeof dashes);
}
