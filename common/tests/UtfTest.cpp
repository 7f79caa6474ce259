/*
 * Checks UTF-8 to UTF-16 conversion on well-formed and ill-formed bytes, the reverse conversion
 * with lone surrogates, the stop at a NUL, and a round trip through a path.
 */
#include "common/Utf.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class Utf8ToUtf16 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16, DecodesAndReplacesIllFormedInput) {
    EXPECT_EQ(Utf::toUtf16(GetParam().utf8), GetParam().utf16);
}

// In "truncated" the two bytes are consumed together and give one U+FFFD. C0 is never a lead, so
// each overlong byte gives its own. After F4, 90 fails the range, and then 90, 80 and 80 each fail
// as leads.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUtf16,
    testing::Values(
        Utf8Case{"ascii", "COM3", u"COM3"},
        Utf8Case{"cjk", "\xE8\xA8\x98\xE9\x8C\x84", u"\u8A18\u9304"},
        Utf8Case{"astral", "\xF0\x9F\x94\x8A", u"\U0001F50A"},
        Utf8Case{"loneContinuation", "a\x80z", u"a\uFFFDz"},
        Utf8Case{"truncated", "a\xE8\xA8", u"a\uFFFD"},
        Utf8Case{"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        Utf8Case{"surrogateEncoded", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"beyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16ToUtf8, RoundTripsAndReplacesLoneSurrogates) {
    EXPECT_EQ(Utf::fromUtf16(u"dB \u8072\U0001F50A"), "dB \xE8\x81\xB2\xF0\x9F\x94\x8A");
    // A lead surrogate with no trail after it becomes U+FFFD, and the x that follows is kept.
    EXPECT_EQ(Utf::fromUtf16(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf::fromUtf16(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(Utf16ToUtf8, StopsAtTheFirstNul) {
    // The explicit length of 9 keeps the NUL and the text after it inside the string.
    EXPECT_EQ(Utf::fromUtf16UntilNul(std::u16string(u"COM7\0junk", 9)), "COM7");
    EXPECT_EQ(Utf::fromUtf16UntilNul(u"COM7"), "COM7");
}

TEST(Utf8Path, KeepsNonAsciiNames) {
    const std::string name = "\xE8\xA8\x98\xE9\x8C\x84.rvq";
    // On Windows the name goes through UTF-16 and back; elsewhere its bytes pass unchanged.
    EXPECT_EQ(Utf::fromPath(Utf::toPath(name)), name);
}

}}  // namespace ZVR_UNIT_ID
