/*
 * Checks textRuns, which cuts UTF-8 text into runs given as byte ranges, each tagged with either
 * the text's own family or the CJK family. The tables compare runs as text through parts; two more
 * tests check that a CJK family keeps the text whole and that runs tile the text with alternating
 * families.
 */
#include "core/text/TextRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace { namespace ZVR_UNIT_ID {

// Families are told apart only by equal names, here in parts and in the alternation check.
constexpr std::string_view latin = "Segoe UI", cjk = "Microsoft JhengHei UI";

// A run as the parts it covers: its text and whether it is the CJK family's.
struct Part {
    std::string text;
    bool cjk = false;
    bool operator==(const Part&) const = default;
};

std::vector<Part> parts(std::string_view text, std::string_view family = latin) {
    std::vector<Part> out;
    for (const TextRun& run : textRuns(text, family, cjk))
        out.push_back({std::string(text.substr(run.begin, run.end - run.begin)), run.family == cjk});
    return out;
}

TEST(TextRuns, CJKCharactersAreCutOutOfTheirTextIntoRunsOfTheirOwn) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Part> expected;
    };
    // A run can depend on its neighbours: U+3000 joins surrounding Han but forms its own CJK run
    // between Latin words, and a variation selector or combining accent follows the character
    // before it.
    const Case cases[] = {
        {"empty", "", {}},
        {"Latin alone", "Model: ZVR-821", {{"Model: ZVR-821", false}}},
        {"Han alone", "\u5317\u5074\u5de5\u5730", {{"\u5317\u5074\u5de5\u5730", true}}},
        {"ideographic spaces between Latin words",
         "Weighting\u3000dBA\u3000FAST",
         {{"Weighting", false}, {"\u3000", true}, {"dBA", false}, {"\u3000", true}, {"FAST", false}}},
        {"ideographic space between Han", "\u8a18\u3000\u9304", {{"\u8a18\u3000\u9304", true}}},
        {"a Latin space between Han", "\u5317\u5074 \u5de5\u5730",
         {{"\u5317\u5074", true}, {" ", false}, {"\u5de5\u5730", true}}},
        {"CJK punctuation", "\u300c\u7b2c 1 \u7d44\u300d", {{"\u300c\u7b2c", true}, {" 1 ", false}, {"\u7d44\u300d", true}}},
        {"a variation selector stays with its ideograph", "A\u8fbb\U000E0100B",
         {{"A", false}, {"\u8fbb\U000E0100", true}, {"B", false}}},
        {"a combining accent stays with its Latin letter", "\u5317e\u0301",
         {{"\u5317", true}, {"e\u0301", false}}},
        {"beyond the basic plane", "x\U00020000", {{"x", false}, {"\U00020000", true}}},
        {"the ellipsis is Latin", "ZVR-821\u3000Silicon\u2026",
         {{"ZVR-821", false}, {"\u3000", true}, {"Silicon\u2026", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parts(c.text), c.expected);
    }
}

// In the Chinese UI the family the texts name holds every script: nothing
// is cut, whatever the text holds.
TEST(TextRuns, AFamilyThatIsTheCJKOneKeepsTheTextWhole) {
    const std::string text = "Weighting\u3000dBA \u5317\u5074";
    const std::vector<TextRun> runs = textRuns(text, cjk, cjk);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.front(), (TextRun{0, text.size(), cjk}));
}

// The runs tile the text: each begins where the last ended.
TEST(TextRuns, RunsCoverTheWholeTextInOrder) {
    // Mixes lone and repeated Han, an ideographic space and a closing CJK bracket, so the family
    // changes many times.
    const std::string text = "a\u5317b\u3000c\u5074\u5074dd\u300c";
    const std::vector<TextRun> runs = textRuns(text, latin, cjk);
    ASSERT_FALSE(runs.empty());
    std::size_t at = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].begin, at);
        // No run is empty.
        EXPECT_LT(runs[i].begin, runs[i].end);
        if (i > 0) {
            // Adjacent runs always differ in family, so characters of one family form a single
            // run.
            EXPECT_NE(runs[i].family, runs[i - 1].family);
        }
        at = runs[i].end;
    }
    // The last run ends at the text's byte length.
    EXPECT_EQ(at, text.size());
}

}}  // namespace ZVR_UNIT_ID
