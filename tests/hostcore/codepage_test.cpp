// The code-page tables against the system's iconv, byte for byte, and the wide-string conversion.
#include "hostcore/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <map>

namespace {

// The code unit iconv gives for one byte, or 0 when the byte is not defined there.
uint16_t IconvUnit(const char* charset, uint8_t byte) {
    iconv_t converter = iconv_open("UTF-16LE", charset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv lacks " << charset;
        return 0;
    }
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* in_pointer = in;
    char* out_pointer = reinterpret_cast<char*>(out);
    size_t in_left = 1;
    size_t out_left = sizeof out;
    const size_t result = iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1) || out_left != 2) return 0;
    return static_cast<uint16_t>(out[0] | out[1] << 8);
}

struct PageCase {
    int page;
    const char* charset;
    std::map<uint8_t, uint16_t> differences;  // where the page keeps an older form of the standard
};

const PageCase kPages[] = {
    {1, "ISO-8859-1", {}},
    {2, "ISO-8859-2", {}},
    {3, "ISO-8859-3", {}},
    {4, "ISO-8859-4", {}},
    {5, "CP1251", {{0x7F, 0}}},
    {6, "ISO-8859-6", {}},
    {7, "ISO-8859-7", {{0xA1, 0x02BD}, {0xA2, 0x02BC}, {0xA4, 0}, {0xA5, 0}, {0xAA, 0}}},
    {8, "ISO-8859-8", {{0xAF, 0x203E}, {0xFD, 0}, {0xFE, 0}}},
    {9, "ISO-8859-9", {}},
    {10, "ISO-8859-10", {}},
};

TEST(CodePage, EveryByteOfEveryPageMatchesThePublishedMapping) {
    for (const PageCase& page : kPages) {
        EXPECT_EQ(CODEPAGE_ToUnicode(0, page.page), 0);
        for (int byte = 1; byte < 256; ++byte) {
            const auto difference = page.differences.find(static_cast<uint8_t>(byte));
            const uint16_t expected = difference != page.differences.end()
                                          ? difference->second
                                          : IconvUnit(page.charset, static_cast<uint8_t>(byte));
            EXPECT_EQ(CODEPAGE_ToUnicode(static_cast<uint8_t>(byte), page.page), expected)
                << page.charset << " byte " << byte;
        }
    }
}

TEST(CodePage, TablesListDefinedBytesInAscendingOrderThenZeroFill) {
    for (const auto& table : CODEPAGE_table) {
        EXPECT_EQ(table[0].byte, 0);
        EXPECT_EQ(table[0].unicode, 0);
        size_t used = 1;
        while (used < table.size() && table[used].unicode != 0) {
            EXPECT_GT(table[used].byte, table[used - 1].byte);
            ++used;
        }
        for (size_t rest = used; rest < table.size(); ++rest) {
            EXPECT_EQ(table[rest].byte, 0);
            EXPECT_EQ(table[rest].unicode, 0);
        }
    }
}

TEST(CodePage, KnownLettersAndUndefinedBytes) {
    EXPECT_EQ(CODEPAGE_ToUnicode(0xC0, 5), 0x0410);  // Cyrillic A
    EXPECT_EQ(CODEPAGE_ToUnicode(0xC0, 2), 0x0154);  // R with acute
    EXPECT_EQ(CODEPAGE_ToUnicode(0xA4, 7), 0);
    EXPECT_EQ(CODEPAGE_ToUnicode(0x98, 5), 0);
}

TEST(CodePage, PagesOutsideTheTablesReadAsPageOne) {
    for (const int page : {-1, 0, 11, 255}) {
        EXPECT_EQ(CODEPAGE_ToUnicode(0xC0, page), 0x00C0) << page;
    }
}

TEST(CodePage, WideStringConvertsTheWholeLength) {
    EXPECT_EQ(CODEPAGE_ToWideString("", 1), u"");
    EXPECT_EQ(CODEPAGE_ToWideString(std::string_view("\xCC\xE5\xED\xFE", 4), 5), u"Меню");
    EXPECT_EQ(CODEPAGE_ToWideString(std::string_view("a\0\x98" "b", 4), 5),
              std::u16string(u"a\0\0b", 4));
}

}  // namespace
