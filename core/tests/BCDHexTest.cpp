/*
 * Tests packed two-digit decimal bytes and hex text. BCD decoding rejects any nibble above 9, and
 * encoding accepts only 0 to 99. Hex output is upper-case pairs joined by a separator, while hex
 * input ignores whitespace and separators but needs an even count of hex digits.
 */
#include "core/meter/BCD.h"
#include "core/meter/Hex.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using Bytes = std::vector<std::uint8_t>;

TEST(BCD, DecodesOnlyDecimalNibbles) {
    const struct {
        std::uint8_t byte;
        std::optional<int> value;
    } cases[] = {{0x00, 0}, {0x99, 99}, {0x19, 19}, {0x59, 59},
                 {0x1A, std::nullopt}, {0x9F, std::nullopt}, {0xA0, std::nullopt}, {0xFF, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(BCD::decode(c.byte), c.value) << int(c.byte);
}

TEST(BCD, EncodeRoundTripsEveryValue) {
    EXPECT_EQ(BCD::encode(7), 0x07);
    EXPECT_EQ(BCD::encode(59), 0x59);
    for (int v = 0; v <= 99; ++v) EXPECT_EQ(BCD::decode(BCD::encode(v)), v);
}

#ifndef _WIN32
// Death tests are built only off Windows; out-of-range encode stops the process with a message
// containing "BCD".
TEST(BCDDeathTest, EncodeOutsideTwoDigitsStops) {
    EXPECT_DEATH(BCD::encode(100), "BCD");
    EXPECT_DEATH(BCD::encode(-1), "BCD");
}
#endif

TEST(Hex, StringJoinsUpperCasePairs) {
    const Bytes bytes{0x02, 0x50, 0x00, 0x03};
    EXPECT_EQ(Hex::string(bytes, " "), "02 50 00 03");
    EXPECT_EQ(Hex::string(bytes, ""), "02500003");
    EXPECT_EQ(Hex::string(Bytes{0x0A}, " "), "0A");
    EXPECT_EQ(Hex::string(Bytes{0xAB, 0xCD}, ", "), "AB, CD");
    EXPECT_EQ(Hex::string(Bytes{}, " "), "");
}

TEST(Hex, BytesReadsPairsAndDropsSeparators) {
    const struct {
        const char* text;
        std::optional<Bytes> bytes;
    } cases[] = {
        {"02 50-00,03", Bytes{0x02, 0x50, 0x00, 0x03}},
        {"0a0B", Bytes{0x0A, 0x0B}},
        {"\t0a\r\n0B ", Bytes{0x0A, 0x0B}},
        {"0a\u00A00B\u3000", Bytes{0x0A, 0x0B}},  // no-break and ideographic spaces
        {"", Bytes{}},
        {" - , ", Bytes{}},
        {"123", std::nullopt},
        {"0G", std::nullopt},
        {"+1", std::nullopt},
        {"\xC3\xA9\xC3\xA9", std::nullopt},  // two non-digits
        {"\xE0\x80\xA0" "0A0", std::nullopt},  // an overlong space is no space
    };
    // An odd digit count, a non-hex letter, a plus sign, or any byte that is neither a space nor a
    // separator makes the whole text fail rather than being skipped.
    for (const auto& c : cases) EXPECT_EQ(Hex::bytes(c.text), c.bytes) << c.text;
}

}}  // namespace ZVR_UNIT_ID
