#include "Win32Kit/GraphemeCount.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphemeCount, CountsUserPerceivedCharacters) {
    struct Case {
        const char* text;
        std::size_t expected;
    };
    const Case cases[] = {
        {"", 0},
        {"Hello", 5},
        {"Cafe\u0301", 4},                                          // combining acute
        {"\u8a18\u9304", 2},                                        // CJK
        {"\U0001F600", 1},                                          // one emoji, a surrogate pair
        {"\U0001F44D\U0001F3FD", 1},                                // emoji with skin tone
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},          // family joined by ZWJ
        {"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", 2},            // two flags
        {"\U0001F1E9\U0001F1EA\U0001F1EB", 2},                      // a flag and a lone indicator
        {"a\r\nb", 3},
        {"\u2764\uFE0F", 1},                                        // variation selector
        {"\u0915\u094D\u0937", 2},                                  // Devanagari virama joins the mark only
        {"\u0301x", 2},                                             // a leading mark stands alone
        {"\xff\xfe", 2},                                            // ill-formed: one per replacement
    };
    for (const Case& c : cases) EXPECT_EQ(graphemeCount(c.text), c.expected) << c.text;
}

}  // namespace
