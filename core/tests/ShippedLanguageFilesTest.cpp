#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/settings/AppInfo.h"
#include "core/text/L10n.h"
#include "core/text/LanguageCatalog.h"
#include "core/text/MnemonicLabel.h"

namespace {

// key -> number of arguments the windows pass with it.
std::map<std::string, int> argumentCounts() {
    std::ifstream file(ZVR_TEST_DATA_DIR "/string-arguments.tsv");
    std::map<std::string, int> counts;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        counts[line.substr(0, tab)] = std::stoi(line.substr(tab + 1));
    }
    return counts;
}

// Every placeholder index a text uses, found by filling the text with
// arguments that name themselves.
std::vector<int> placeholdersUsed(const std::string& text) {
    std::vector<std::string> probes;
    for (int i = 0; i < 10; ++i) probes.push_back("\x01" + std::to_string(i) + "\x02");
    const std::string filled = L10n::format(text, probes);
    std::vector<int> used;
    for (std::size_t at = filled.find('\x01'); at != std::string::npos; at = filled.find('\x01', at + 1))
        used.push_back(filled[at + 1] - '0');
    // A brace with a number that no probe filled is an index past all of them.
    if (L10n::format(filled, {"x"}).find('{') != std::string::npos) {
        for (std::size_t at = filled.find('{'); at != std::string::npos; at = filled.find('{', at + 1))
            if (at + 1 < filled.size() && std::isdigit(static_cast<unsigned char>(filled[at + 1]))) used.push_back(99);
    }
    return used;
}

class ShippedLanguageFiles : public testing::Test {
protected:
    static void SetUpTestSuite() { catalog = new LanguageCatalog(LanguageCatalog::load(ZVR_SOURCE_DIR "/Resources/lang")); }
    static void TearDownTestSuite() { delete catalog; }
    static inline LanguageCatalog* catalog = nullptr;
};

TEST_F(ShippedLanguageFiles, AreTheShippedLanguagesInOrder) {
    ASSERT_EQ(catalog->codes(), (std::vector<std::string>{"zh-Hant", "en-US"}));
    EXPECT_EQ(catalog->codes()[0], AppInfo::languageCodes[0]);
    EXPECT_EQ(catalog->codes()[1], AppInfo::languageCodes[1]);
    EXPECT_EQ(catalog->bundle("zh-Hant")->font, "Microsoft JhengHei UI");
    EXPECT_EQ(catalog->bundle("zh-Hant")->name, "繁體中文");
    EXPECT_EQ(catalog->bundle("en-US")->font, "Segoe UI");
    EXPECT_EQ(catalog->bundle("en-US")->name, "English");
}

TEST_F(ShippedLanguageFiles, HoldEveryKeyWithTheArgumentsItsCallersPass) {
    const std::map<std::string, int> counts = argumentCounts();
    ASSERT_EQ(counts.size(), StringKey::all().size());
    for (const StringKey& key : StringKey::all()) EXPECT_TRUE(counts.count(key.rawValue)) << key.rawValue;
    for (const LanguageBundle& bundle : catalog->bundles()) {
        SCOPED_TRACE(bundle.code);
        EXPECT_TRUE(bundle.missingKeys().empty()) << bundle.missingKeys().front().rawValue;
        EXPECT_TRUE(bundle.unknownKeys().empty()) << bundle.unknownKeys().front();
        for (const auto& [key, text] : bundle.strings) {
            EXPECT_FALSE(text.empty()) << key;
            for (int index : placeholdersUsed(text)) EXPECT_LT(index, counts.at(key)) << key << ": " << text;
        }
    }
}

TEST_F(ShippedLanguageFiles, MenuCaptionsHaveDistinctMnemonics) {
    const std::vector<std::vector<StringKey>> menus{
        {StringKey::menuFile, StringKey::menuView, StringKey::menuHelp},
        {StringKey::menuFileOpen, StringKey::menuFileDownload, StringKey::menuFileExit},
        {StringKey::menuViewLanguage},
        {StringKey::menuHelpManual, StringKey::menuHelpAbout, StringKey::menuHelpVersion}};
    for (const LanguageBundle& bundle : catalog->bundles()) {
        for (const auto& menu : menus) {
            std::set<std::string> keys;
            for (const StringKey& key : menu) {
                const auto accessKey = MnemonicLabel::parse(bundle.strings.at(key.rawValue)).accessKey();
                ASSERT_TRUE(accessKey) << bundle.code << " " << key.rawValue;
                EXPECT_TRUE(keys.insert(*accessKey).second) << bundle.code << " " << key.rawValue;
            }
        }
    }
}

}  // namespace
