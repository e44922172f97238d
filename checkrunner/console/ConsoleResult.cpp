// Console output of a check run.
#include "ConsoleResult.h"

// Prints failure lines as UTF-8 and keeps each failure for the later comparison with the expected
// ones.
std::string ToUtf8(const std::wstring& wide)
{
    std::string utf8;
    for (const wchar_t wc : wide) {
        const auto c = static_cast<char32_t>(wc);
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

void ConsoleResult::ReportFailure(const Failure& failure)
{
    // The message is stored as UTF-8, the encoding in which expectations are compared, and the
    // reason stays empty because only expected failures have one. The base call then counts the
    // failure and comes back to ShowFailureLine for printing.
    failures.push_back({failure.testName, ToUtf8(failure.message), {}});
    TestResult::ReportFailure(failure);
}

void ConsoleResult::ShowFailureLine(const std::wstring& line)
{
    std::fprintf(out, "%s\n", ToUtf8(line).c_str());
}
