// The common formatting routines: the cases the in-program checks leave out, and the mends
// (the most negative number, texts that do not fit, reading and writing past buffers).
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "../firmware_reset.h"
#include "core/common.h"
#include "core/sysvar/sysvar.h"
#include "core/text.h"

namespace {

using CommonTest = FirmwareTest;

struct ItoaCase {
    uint32_t language;
    int32_t value;
    uint8_t decimals;
    const char* text;
};

TEST_F(CommonTest, ItoaWritesTheSeparatorOfTheLanguageAndTheMostNegativeValue)
{
    const ItoaCase cases[] = {
        {TEXT_ENGLISH_TABLE_OFFSET, 123, 1, "12.3"},
        {65, 123, 1, "12,3"},
        {0, 5, 1, "0,5"},  // no language chosen yet: a comma
        {65, 5, 2, "0,05"},
        {65, -1234, 2, "-12,34"},
        {65, 0, 0, "0"},
        {65, 7, 0, "7"},
        {65, INT32_MIN, 0, "-2147483648"},
        {65, INT32_MIN, 2, "-21474836,48"},
        {65, INT32_MAX, 0, "2147483647"},
    };
    for (const ItoaCase& c : cases) {
        variable.LANGUAGE = c.language;
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        const uint8_t length = C_itoa(c.value, buffer, c.decimals);
        EXPECT_STREQ(buffer, c.text) << c.value;
        EXPECT_EQ(length, std::strlen(c.text)) << c.value;
    }
}

TEST_F(CommonTest, TimeTextsWidenAtOneHundredHoursAndRefuseBuffersTheyDoNotFit)
{
    char buffer[16];
    EXPECT_EQ(C_sTohmsString(3725, buffer, 9), 8);
    EXPECT_STREQ(buffer, "01:02:05");
    EXPECT_EQ(C_sTohmsString(360000, buffer, 12), 11);
    EXPECT_STREQ(buffer, "100:000:000");
    // Hours beyond a byte keep all their digits.
    EXPECT_EQ(C_sTohmsString(1000000, buffer, 16), 11);
    EXPECT_STREQ(buffer, "277:046:040");

    // Too short for any time text, or for this one: nothing written.
    const struct {
        uint32_t seconds;
        uint8_t length;
    } refused[] = {{3725, 8}, {360000, 9}, {360000, 11}};
    for (const auto& r : refused) {
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(C_sTohmsString(r.seconds, buffer, r.length), 0);
        EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, 'x'));
    }
}

TEST_F(CommonTest, DatesAndNumberGroups)
{
    char buffer[16];
    EXPECT_EQ(C_DateToString(9, 5, 25, buffer), 10);
    EXPECT_STREQ(buffer, "2009-05-25");
    EXPECT_EQ(C_Tuplet(255, 255, ':', buffer), 7);
    EXPECT_STREQ(buffer, "255:255");
    EXPECT_EQ(C_TripletToString(1, 2, 99, '.', buffer), 8);
    EXPECT_STREQ(buffer, "01.02.99");
}

TEST_F(CommonTest, CaptionCopyStopsAtNWithoutAddingAZeroByte)
{
    const char source[] = "Ab@\0\x05@cd";
    char destination[12];
    std::memset(destination, 'x', sizeof destination);
    C_CaptionCopy(destination, source, 4);  // runs out inside the placeholder
    EXPECT_EQ(std::string(destination, 5), std::string("Ab@\0x", 5));

    std::memset(destination, 'x', sizeof destination);
    C_CaptionCopy(destination, source, sizeof destination);
    EXPECT_EQ(std::string(destination, sizeof source), std::string(source, sizeof source));
    EXPECT_EQ(destination[sizeof source], 'x');

    // A backslash takes the byte after it along, even a zero byte.
    const char escaped[] = "a\\\0b";
    std::memset(destination, 'x', sizeof destination);
    C_CaptionCopy(destination, escaped, sizeof destination);
    EXPECT_EQ(std::string(destination, sizeof escaped), std::string(escaped, sizeof escaped));
}

TEST_F(CommonTest, SplitStringRestartsTheValueAndKeepsPlaceholdersWhole)
{
    char caption[C_LINE_SIZE];
    char value[C_LINE_SIZE];
    C_SplitString("A\\rlong value\\rok", caption, value);
    EXPECT_STREQ(caption, "A");
    EXPECT_STREQ(value, "ok");

    const char line[] = "Room\\r@\x0B\0@\xB0" "C";
    C_SplitString(line, caption, value);
    EXPECT_STREQ(caption, "Room");
    EXPECT_EQ(std::string(value, 7), std::string("@\x0B\0@\xB0" "C\0", 7));
}

TEST_F(CommonTest, SplitStringWritesNoMoreThanItsBuffersHold)
{
    // Exactly sized heap buffers, so that the sanitizer sees any byte past them.
    const std::string longLine = std::string(150, 'a') + "\\r" + std::string(150, 'b');
    std::vector<char> text(longLine.begin(), longLine.end());
    text.push_back(0);
    std::vector<char> caption(C_LINE_SIZE);
    std::vector<char> value(C_LINE_SIZE);
    C_SplitString(text.data(), caption.data(), value.data());
    EXPECT_EQ(std::string(caption.data()), std::string(C_LINE_SIZE - 1, 'a'));
    EXPECT_STREQ(value.data(), "");

    // A placeholder cut by the end of what is read is dropped, not read past.
    std::vector<char> cut(C_LINE_SIZE);
    std::memset(cut.data(), 'c', C_LINE_SIZE - 3);
    cut[C_LINE_SIZE - 3] = '@';
    cut[C_LINE_SIZE - 2] = 1;
    cut[C_LINE_SIZE - 1] = 0;
    C_SplitString(cut.data(), caption.data(), value.data());
    EXPECT_EQ(std::string(caption.data()), std::string(C_LINE_SIZE - 3, 'c'));
}

TEST_F(CommonTest, BrokenSensorMarkFollowsTheLanguageAndNothingElseIsTouched)
{
    variable.LANGUAGE = TEXT_ENGLISH_TABLE_OFFSET;
    char english[] = "-853,1\xB0" "C";
    C_BrokenSensor(english);
    EXPECT_STREQ(english, "--.-\xB0" "C");

    variable.LANGUAGE = 65;
    char point[] = "-853.1\xB0" "C";
    C_BrokenSensor(point);
    EXPECT_STREQ(point, "--,-\xB0" "C");

    for (const char* kept : {"-853,12\xB0" "C", "-853,1\xB0" "F", "-853"}) {
        // Exactly sized, so that a comparison past the zero byte would be caught.
        std::vector<char> text(kept, kept + std::strlen(kept) + 1);
        C_BrokenSensor(text.data());
        EXPECT_STREQ(text.data(), kept);
    }
}

}  // namespace
