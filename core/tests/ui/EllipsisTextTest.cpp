#include "core/ui/EllipsisText.h"

#include <gtest/gtest.h>

#include "core/tests/ui/FakeTextMeasurer.h"

namespace { namespace ZVR_UNIT_ID {

std::string fitted(FakeTextMeasurer& measurer, std::string_view text, double width) {
    return EllipsisText::fitted(text, width, 10, false, "Segoe UI", measurer);
}

TEST(EllipsisText, DropsLastCharactersUntilTheRestWithEllipsisFits) {
    FakeTextMeasurer measurer;  // 5 px per character at size 10
    struct Case {
        const char* text;
        double width;
        const char* expected;
    };
    const Case cases[] = {
        {"Hello", 25, "Hello"},  // exactly as wide: kept whole
        {"Hello", 24.9, "Hel…"},
        {"Hello", 10, "H…"},
        {"Hello", 9.9, "…"},     // no character left
        {"Hello", 0, "…"},
        {"Hello", -3, "…"},
        {"H", 4, "…"},
        {"", 0, ""},
        {"", -1, "…"},
        {"Tabelle 1 von 2", 40, "Tabelle…"},
    };
    for (const Case& c : cases) EXPECT_EQ(fitted(measurer, c.text, c.width), c.expected) << c.text << " in " << c.width;
}

TEST(EllipsisText, NeverSplitsAUserPerceivedCharacter) {
    FakeTextMeasurer measurer;
    measurer.perCodePoint = true;  // so that half a character would fit where the whole does not
    struct Case {
        const char* text;
        double width;
        const char* expected;
    };
    const Case cases[] = {
        {"ae\u0301b", 19, "a…"},                         // not "ae…" without its accent
        {"x\U0001F1E9\U0001F1EAy", 19, "x…"},            // a flag is two regional indicators
        {"\U0001F469\u200D\U0001F4BB!", 19, "…"},        // a joined emoji
        {"\uD55C\uAD6D\uC5B4", 10, "\uD55C…"},          // Hangul syllables are single characters
    };
    for (const Case& c : cases) EXPECT_EQ(fitted(measurer, c.text, c.width), c.expected) << c.text;
}

TEST(EllipsisText, MeasuresWithTheCallersFontOncePerDroppedCharacter) {
    FakeTextMeasurer measurer;
    EXPECT_EQ(EllipsisText::fitted("Status", 20, 12, true, "Microsoft JhengHei UI", measurer), "St…");
    ASSERT_EQ(measurer.calls.size(), 5u);  // whole, "Statu…", "Stat…", "Sta…", "St…"
    for (const auto& call : measurer.calls) {
        EXPECT_EQ(call.size, 12);
        EXPECT_TRUE(call.bold);
        EXPECT_EQ(call.fontFamily, "Microsoft JhengHei UI");
    }
    EXPECT_EQ(measurer.calls.back().text, "St…");
}

}}  // namespace ZVR_UNIT_ID
