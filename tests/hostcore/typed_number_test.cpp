// Typed numbers: what is accepted, what is refused and why.
#include <gtest/gtest.h>

#include <optional>

#include "hostcore/typed_number.h"

// A number is either accepted with an empty refusal or refused with a reason and no value; the
// second check in the loop holds the two together.
TEST(TypedNumber, AcceptsOnlyNumbersTheTargetHolds)
{
    struct Case {
        const char* typed;
        TypedNumberRule rule;
        std::optional<int64_t> value;
    };
    const TypedNumberRule byte{0, 255};
    // With decimals allowed, the fraction is dropped towards zero and the result must lie in the
    // range: -0.5 becomes 0 and 255.99 becomes 255, both accepted, while 256 is refused. A comma
    // works as the decimal point.
    const TypedNumberRule decimalByte{0, 255, true};
    const TypedNumberRule signedWord{-32768, 32767};
    const Case cases[] = {
        {"12", byte, 12},
        {" 255 ", byte, 255},
        {"256", byte, std::nullopt},
        {"-1", byte, std::nullopt},
        {"", byte, std::nullopt},
        {"", {0, 255, false, true}, 0},
        {"abc", byte, std::nullopt},
        {"12abc", byte, std::nullopt},
        {"0x10", byte, std::nullopt},
        {"12.5", byte, std::nullopt},
        {"12.9", decimalByte, 12},
        {"12,9", decimalByte, 12},
        {"-0.5", decimalByte, 0},
        {"255.99", decimalByte, 255},
        {"256", decimalByte, std::nullopt},
        {"1e2", decimalByte, 100},
        {"1e400", decimalByte, std::nullopt},
        {"nan", decimalByte, std::nullopt},
        {"-32768", signedWord, -32768},
        {"99999999999999999999", signedWord, std::nullopt},
    };
    for (const Case& c : cases) {
        const TypedNumber number = ReadTypedNumber(QString::fromLatin1(c.typed), c.rule);
        EXPECT_EQ(number.value, c.value) << '"' << c.typed << '"';
        EXPECT_EQ(number.refusal.isEmpty(), c.value.has_value()) << '"' << c.typed << '"';
    }
}

// The last rule field, 10, scales what is typed: 3500 becomes 35000, above 32767, and the limits
// are divided by 10 for the message. For text that is no number, the wording depends on whether
// decimals are allowed.
TEST(TypedNumber, RefusalsSayWhy)
{
    EXPECT_EQ(ReadTypedNumber(QStringLiteral("300"), {0, 255}).refusal, QStringLiteral("300 is outside 0..255"));
    EXPECT_EQ(ReadTypedNumber(QStringLiteral("3500"), {-32768, 32767, true, false, 10}).refusal,
              QStringLiteral("3500 is outside -3276.8..3276.7"))
        << "in degrees, as typed, not in the tenths stored";
    EXPECT_EQ(ReadTypedNumber(QStringLiteral("x"), {0, 255}).refusal, QStringLiteral("\"x\" is not a whole number"));
    EXPECT_EQ(ReadTypedNumber(QStringLiteral("x"), {0, 255, true}).refusal, QStringLiteral("\"x\" is not a number"));
}
