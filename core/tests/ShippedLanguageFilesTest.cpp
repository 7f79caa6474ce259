/*
 * Checks the language files staged beside the test program: that the two shipped languages come in
 * order, and that each bundle holds every string key and no unknown one. It also checks that no
 * text uses a placeholder beyond the arguments its callers pass, per string-arguments.tsv, and
 * that captions within each menu have distinct access keys. The catalog is loaded once per suite,
 * and each test stops at once when it is empty.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "core/settings/AppInfo.h"
#include "core/text/L10n.h"
#include "core/text/LanguageCatalog.h"
#include "core/text/MnemonicLabel.h"
#include "TestPaths.h"

namespace { namespace ZVR_UNIT_ID {

// key -> number of arguments the windows pass with it.
std::map<std::string, int> argumentCounts() {
    std::ifstream file(ZVR_TEST_DATA_DIR "/string-arguments.tsv");
    std::map<std::string, int> counts;
    std::string line;
    while (std::getline(file, line)) {
        // Lines are key, tab, count; blank lines and lines starting with # are skipped. A line
        // without a tab makes tab + 1 wrap to 0, so stoi reads the whole line.
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        counts[line.substr(0, tab)] = std::stoi(line.substr(tab + 1));
    }
    return counts;
}

// True when the text holds no placeholder beyond the arguments it gets:
// filled with those, nothing that a longer argument list would fill is left.
bool usesOnlyArgumentsBelow(const std::string& text, int count) {
    // Fills the first count placeholders with marked arguments, then formats the result again with
    // 1000 more. With count 2, a text that also refers to a third argument still holds that
    // placeholder after the first pass; the second pass replaces it with "<beyond>", and the
    // comparison fails.
    std::vector<std::string> given;
    for (int i = 0; i < count; ++i) given.push_back("<argument " + std::to_string(i) + ">");
    const std::string filled = L10n::format(text, given);
    return L10n::format(filled, std::vector<std::string>(1000, "<beyond>")) == filled;
}

// The files the build staged beside this test program, in the folder the
// program itself tries first after ZVR8_LANG_DIR.
std::string stagedLanguageFolder() {
    return LanguageCatalog::searchDirectories(std::nullopt, LanguageCatalog::executableDirectory(), ".").front();
}

class ShippedLanguageFiles : public testing::Test {
protected:
    // A static pointer loaded in SetUpTestSuite and freed in TearDownTestSuite, so every test in
    // the suite reads the same catalog.
    static void SetUpTestSuite() { catalog = new LanguageCatalog(LanguageCatalog::load(stagedLanguageFolder())); }
    static void TearDownTestSuite() { delete catalog; }
    // Without files every loop over the bundles would pass.
    void SetUp() override { ASSERT_FALSE(catalog->isEmpty()) << "no language files in " << stagedLanguageFolder(); }
    static inline LanguageCatalog* catalog = nullptr;
};

TEST_F(ShippedLanguageFiles, AreTheShippedLanguagesInOrder) {
    // Asserted first, so the [0] and [1] reads below stay within the list; the order must also
    // match AppInfo::languageCodes.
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
    // The size check together with the membership loop makes the table's keys exactly
    // StringKey::all(). counts.at below throws for any key the table lacks.
    ASSERT_EQ(counts.size(), StringKey::all().size());
    for (const StringKey& key : StringKey::all()) EXPECT_TRUE(counts.count(key.rawValue)) << key.rawValue;
    for (const LanguageBundle& bundle : catalog->bundles()) {
        SCOPED_TRACE(bundle.code);
        // The streamed message is evaluated only when the expectation fails, so front() is called
        // only on a non-empty list.
        EXPECT_TRUE(bundle.missingKeys().empty()) << bundle.missingKeys().front().rawValue;
        EXPECT_TRUE(bundle.unknownKeys().empty()) << bundle.unknownKeys().front();
        for (const auto& [key, text] : bundle.strings) {
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_TRUE(usesOnlyArgumentsBelow(text, counts.at(key))) << key << ": " << text;
        }
    }
}

TEST_F(ShippedLanguageFiles, MenuCaptionsHaveDistinctMnemonics) {
    // Captions are grouped by the menu that shows them together; access keys only need to differ
    // within a group, so a letter may recur across menus.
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
                // ASSERT ends the test at the first caption without an access key, before
                // *accessKey is read from an empty optional.
                ASSERT_TRUE(accessKey) << bundle.code << " " << key.rawValue;
                // insert reports false in .second when another caption of the same menu already
                // took that key.
                EXPECT_TRUE(keys.insert(*accessKey).second) << bundle.code << " " << key.rawValue;
            }
        }
    }
}

}}  // namespace ZVR_UNIT_ID
