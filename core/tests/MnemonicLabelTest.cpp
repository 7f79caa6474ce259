/*
 * Tests MnemonicLabel's reading of '&' captions, the full uppercase mapping that gives access
 * keys, and grapheme-cluster splitting, which is checked against the Unicode standard's own test
 * file. Mnemonic indexes count the clusters of the text with the marks removed, so a base letter
 * with its combining mark, or one CJK character, counts as one.
 */
#include "core/text/MnemonicLabel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/Utf.h"
#include "core/text/GraphemeClusters.h"

namespace { namespace ZVR_UNIT_ID {

struct MnemonicCase {
    const char* caption;
    const char* text;
    std::optional<std::size_t> index;
    std::optional<std::string> accessKey;
    const char* leading;
};

TEST(MnemonicLabel, ParsesCaptions) {
    // "&&" is a literal '&'; only the first single '&' marks a mnemonic, later ones are dropped,
    // and a final '&' marks nothing. The index counts clusters before the mnemonic: 檔, 案 and (
    // give 3, and "Cafe" with a combining accent gives 4. The key is the whole cluster uppercased,
    // so ß gives SS.
    const MnemonicCase cases[] = {
        {"&File", "File", 0, "F", ""},
        {"E&xit", "Exit", 1, "X", "E"},
        {"Save && Close", "Save & Close", std::nullopt, std::nullopt, "Save & Close"},
        {"&&&x", "&x", 1, "X", "&"},
        {"&Open &Recent", "Open Recent", 0, "O", ""},
        {"Trailing&", "Trailing", std::nullopt, std::nullopt, "Trailing"},
        {"&", "", std::nullopt, std::nullopt, ""},
        {"Plain", "Plain", std::nullopt, std::nullopt, "Plain"},
        {"檔案(&F)", "檔案(F)", 3, "F", "檔案("},
        {"說明&書", "說明書", 2, "書", "說明"},
        {"Stra&ße", "Straße", 4, "SS", "Stra"},
        {"&ǆ", "ǆ", 0, "Ǆ", ""},
        {"&\xC5\x89", "\xC5\x89", 0, "\xCA\xBCN", ""},
        {"Cafe\xCC\x81&x", "Cafe\xCC\x81x", 4, "X", "Cafe\xCC\x81"},
        {"&e\xCC\x81t\xC3\xA9", "e\xCC\x81t\xC3\xA9", 0, "E\xCC\x81", ""},
        // The two halves of a flag join once the mark between them is gone:
        // the mnemonic then lies past the end of the text.
        {"\xF0\x9F\x87\xB9&\xF0\x9F\x87\xBC", "\xF0\x9F\x87\xB9\xF0\x9F\x87\xBC", 1, std::nullopt,
         "\xF0\x9F\x87\xB9\xF0\x9F\x87\xBC"},
    };
    for (const MnemonicCase& c : cases) {
        SCOPED_TRACE(c.caption);
        const MnemonicLabel label = MnemonicLabel::parse(c.caption);
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.index, c.index);
        EXPECT_EQ(label.accessKey(), c.accessKey);
        EXPECT_EQ(label.leadingText(), c.leading);
        EXPECT_EQ(label.mnemonicText().has_value(), c.accessKey.has_value());
    }
    EXPECT_EQ(MnemonicLabel::parse("說明&書").mnemonicText(), "書");
    // Parsed and directly built labels compare and hash alike.
    EXPECT_EQ(MnemonicLabel::parse("&File"), (MnemonicLabel{"File", 0}));
    EXPECT_EQ(std::hash<MnemonicLabel>()(MnemonicLabel{"File", 0}),
              std::hash<MnemonicLabel>()(MnemonicLabel::parse("&File")));
}

TEST(CaseMapping, UppercasesWithFullMappings) {
    const std::pair<const char*, const char*> cases[] = {
        {"abc xyz", "ABC XYZ"}, {"ß", "SS"},           {"ﬃ", "FFI"},  {"\xCE\x90", "\xCE\x99\xCC\x88\xCC\x81"},
        {"ǅ", "Ǆ"},             {"äöü", "ÄÖÜ"},        {"ā ă ą", "Ā Ă Ą"}, {"ω", "Ω"},
        {"я", "Я"},             {"中文 123", "中文 123"}, {"ı", "I"},    {"ſ", "S"},
        {"\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},  // Deseret
        {"a\xFF" "b", "A\xFF" "B"},                // a malformed byte is kept
    };
    // Full mappings can lengthen text (ß to SS, ﬃ to FFI), while uncased characters and malformed
    // bytes pass through unchanged.
    for (const auto& [text, upper] : cases) EXPECT_EQ(CaseMapping::uppercased(text), upper) << text;
}

// Every case of the Unicode standard's own grapheme-break test file: a line
// such as "÷ 0020 × 0308 ÷" names the code points and the breaks between them.
TEST(GraphemeClusters, PassesTheUnicodeConformanceTest) {
    std::ifstream file(ZVR_UNICODE_DATA_DIR "/auxiliary/GraphemeBreakTest.txt");
    ASSERT_TRUE(file) << "missing GraphemeBreakTest.txt";
    std::string line;
    int tested = 0;
    while (std::getline(file, line)) {
        // Text after '#' is a comment, and lines holding only a comment are skipped.
        line = line.substr(0, line.find('#'));
        if (line.empty()) continue;
        std::istringstream tokens(line);
        std::string token, text, cluster;
        std::vector<std::string> expected;
        // ÷ closes the current cluster and × joins; any other token is a hex code point, added
        // both to the cluster and to the whole text.
        while (tokens >> token) {
            if (token == "\xC3\xB7") {  // ÷
                if (!cluster.empty()) expected.push_back(cluster);
                cluster.clear();
            } else if (token != "\xC3\x97") {  // ×
                std::string scalar;
                Utf::appendUtf8(scalar, static_cast<char32_t>(std::stoul(token, nullptr, 16)));
                cluster += scalar;
                text += scalar;
            }
        }
        const std::vector<std::string_view> clusters = GraphemeClusters::split(text);
        EXPECT_EQ(std::vector<std::string>(clusters.begin(), clusters.end()), expected) << line;
        ++tested;
    }
    // Keeps a missing or truncated file from passing with only a few cases.
    EXPECT_GT(tested, 500);
}

TEST(GraphemeClusters, CountsMalformedBytesAsCharacters) {
    EXPECT_EQ(GraphemeClusters::count(""), 0u);
    // Each invalid byte counts as one character and a cut-off sequence as one: a, FF, then E4 B8
    // make 3. CR LF is one cluster, and an encoded surrogate is three invalid bytes.
    EXPECT_EQ(GraphemeClusters::count("a\xFF\xE4\xB8"), 3u);  // a truncated sequence is one
    EXPECT_EQ(GraphemeClusters::count("\r\n中文"), 3u);
    EXPECT_EQ(GraphemeClusters::count("\xED\xA0\x80"), 3u);  // an encoded surrogate is no scalar
}

}}  // namespace ZVR_UNIT_ID
