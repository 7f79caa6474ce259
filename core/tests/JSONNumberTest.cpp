#include "core/files/JSONNumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

// What scan and asDouble answer one after the other.
std::optional<JSONNumber::Scanned> scannedThenConverted(std::string_view text) {
    const std::optional<JSONNumber::Token> token = JSONNumber::scan(text);
    if (!token) return std::nullopt;
    const std::optional<double> value = JSONNumber::asDouble(text.substr(0, token->length), token->integer);
    if (!value) return std::nullopt;
    return JSONNumber::Scanned{token->length, *value};
}

// Alone, and with room after it for the quick conversion.
void expectSameAnswer(const std::string& number) {
    for (const std::string& text : {number, number + std::string(30, ' ')}) {
        const std::optional<JSONNumber::Scanned> expected = scannedThenConverted(text);
        const std::optional<JSONNumber::Scanned> got = JSONNumber::scanDouble(text);
        ASSERT_EQ(got.has_value(), expected.has_value()) << text;
        if (!got) continue;
        EXPECT_EQ(got->length, expected->length) << text;
        // Bit for bit: -0 against +0 counts.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got->value), std::bit_cast<std::uint64_t>(expected->value)) << text;
    }
}

TEST(JSONNumberScanDouble, AnswersAsScanAndAsDoubleDo) {
    const std::vector<std::string> texts = {
        "0,", "-0,", "0.0,", "-0.0,", "-0.000,", "95.1,", "61]", "107.8\n", "0.991,", "9999999.123,",
        "0.1,", "0.3,", "00,", "00.5,", "-01,", "1234567890123456789,", "12345678901234567890.5,",
        "1.234567890123456789,", "1.2345678901234567890,", "0.0000000000000000000000001,", "2.675,", "1.005,", "123456789012.345678,",
        // Past the exact mantissa, the exact powers and the 64-bit digits.
        "9007199254740993.5,", "900719925474099.35,", "0.00000000000000000000001,", "1.0000000000000000001,",
        "12345678901234567890,", "-9223372036854775808,", "-9223372036854775809,", "18446744073709551615,",
        "18446744073709551616,",
        // Exponents, and what breaks the grammar or may go on.
        "1e5,", "2.5E-3,", "1e400,", "01,", "1.,", ".5,", "-,", "-.5,", "+1,", "1", "1.5", "-", "", "null,",
        "12a,"};
    for (const std::string& text : texts) expectSameAnswer(text);
}

// Short decimals of every length and place of the point, as a dataset file
// holds them, and longer ones around the limits of the quick conversion.
TEST(JSONNumberScanDouble, AnswersAsScanAndAsDoubleDoForRandomDecimals) {
    std::mt19937_64 random(46);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 24);
    for (int k = 0; k < 200'000; ++k) {
        std::string text = random() % 4 == 0 ? "-" : "";
        const int integerDigits = length(random) % 12;
        const int fractionDigits = length(random);
        if (integerDigits == 0) text += '0';
        for (int i = 0; i < integerDigits; ++i) text += static_cast<char>('0' + (i == 0 ? 1 + digit(random) % 9 : digit(random)));
        if (random() % 8 != 0) {
            text += '.';
            for (int i = 0; i < fractionDigits; ++i) text += static_cast<char>('0' + digit(random));
        }
        text += ",\n";
        expectSameAnswer(text);
        if (HasFailure()) return;
    }
}

}}  // namespace ZVR_UNIT_ID
