/*
 * Checks choose against a table of UI language, region, candidates and rule. It also checks
 * isTraditionalChinese and subtags on unusual tags, match's case-free exact equality, the exact
 * rule letters, and the order in which system queries fall through, using FakeLanguageSystem. Each
 * table row runs under SCOPED_TRACE, so a failing row shows its inputs.
 */
#include "i18n/NovarkLanguage.h"

#include <gtest/gtest.h>

#include "i18n/tests/FakeLanguageSystem.h"

namespace { namespace ZVR_UNIT_ID {

using Candidates = std::vector<std::string>;
// The two files most table rows choose between.
const Candidates shipped{"en-US", "zh-Hant"};
// Short names so that table rows read as their raw letters.
constexpr auto A = LanguageRule::uiOrRegion;
constexpr auto B = LanguageRule::uiAndRegion;
constexpr auto C = LanguageRule::uiOnly;

struct ChoiceCase {
    const char* ui;
    std::optional<std::string> region;
    Candidates candidates;
    LanguageRule rule;
    const char* expected;
};

TEST(NovarkLanguage, ChoosesFromUILanguageRegionAndCandidates) {
    // Worked rows: for en-GB, TW, rule A, the UI is not Traditional, and the loop skips en-US as
    // the English file and zh-Hant as the Traditional one, so nothing fits and Taiwan gives
    // zh-Hant. For zh-CN with en-US, zh-Hant and zh-HK under rule C, zh-HK shares the primary zh
    // but is Traditional against a Simplified UI, so en-US wins. For de-DE, EN_us is the English
    // file and is returned exactly as given.
    const ChoiceCase cases[] = {
        {"zh-TW", std::nullopt, shipped, A, "zh-Hant"},
        {"zh-TW", "US", shipped, C, "zh-Hant"},
        {"zh-TW", "TW", shipped, B, "zh-Hant"},
        {"zh-TW", "US", shipped, B, "en-US"},
        {"zh-TW", std::nullopt, shipped, B, "en-US"},
        // An English UI in Taiwan: the region decides for rule A even though
        // an English file exists.
        {"en-GB", "TW", shipped, A, "zh-Hant"},
        {"en-GB", "TW", shipped, B, "en-US"},
        {"en-GB", "TW", shipped, C, "en-US"},
        {"zh-HK", "US", shipped, B, "en-US"},
        {"zh-CN", std::nullopt, {"en-US", "zh-Hans", "zh-Hant"}, A, "zh-Hans"},
        {"zh-CN", "TW", {"en-US", "zh-Hans", "zh-Hant"}, B, "zh-Hans"},
        {"zh-CN", std::nullopt, {"en-US", "zh-Hans", "zh-Hant"}, C, "zh-Hans"},
        // A Simplified UI never takes a second Traditional file.
        {"zh-CN", std::nullopt, {"en-US", "zh-Hant", "zh-HK"}, C, "en-US"},
        {"ja-JP", std::nullopt, {"en-US", "ja", "zh-Hant"}, A, "ja"},
        {"fr-FR", "tw", {}, A, "zh-Hant"},
        {"fr-FR", "FR", {}, A, "en-US"},
        {"fr-FR", std::nullopt, {}, B, "en-US"},
        {"zh-TW", std::nullopt, {}, B, "en-US"},
        {"de-DE", std::nullopt, {"EN_us", "zh-TW"}, A, "EN_us"},
        {"zh-Hant", std::nullopt, {"EN_us", "zh-TW"}, C, "zh-TW"},
        {"", std::nullopt, shipped, A, "en-US"},
    };
    for (const ChoiceCase& c : cases) {
        // rawValue names the rule by its letter in the trace.
        SCOPED_TRACE(std::string(c.ui) + " region " + c.region.value_or("none") + " rule " +
                     std::string(rawValue(c.rule)));
        EXPECT_EQ(NovarkLanguage::choose(c.ui, c.region, c.candidates, c.rule), c.expected);
    }
}

TEST(NovarkLanguage, ScriptOutweighsRegionInTraditionalTest) {
    // The row "-_-" yields no pieces, so it is not Chinese. en-TW fails the zh primary check
    // despite its region.
    const std::pair<const char*, bool> cases[] = {
        {"zh-Hant-CN", true}, {"zh-Hans-TW", false}, {"zh_TW", true}, {"ZH-hk", true}, {"zh-MO", true},
        {"zh-CHT", true},     {"zh-CHS", false},     {"zh", false},   {"zh-CN", false}, {"en-TW", false},
        {"", false},          {"-_-", false},        {"zh--TW", true},
    };
    for (const auto& [tag, traditional] : cases)
        EXPECT_EQ(NovarkLanguage::isTraditionalChinese(tag), traditional) << tag;
    // Both separators split the tag, and every piece comes back lower-cased.
    EXPECT_EQ(NovarkLanguage::subtags("zh_Hant-TW"), (std::vector<std::string>{"zh", "hant", "tw"}));
}

TEST(NovarkLanguage, MatchIgnoresCaseAndNeedsACode) {
    EXPECT_EQ(NovarkLanguage::match(std::string("EN-us"), shipped), "en-US");
    EXPECT_EQ(NovarkLanguage::match(std::string("zh-hant"), shipped), "zh-Hant");
    // A primary subtag alone does not match a longer tag.
    EXPECT_EQ(NovarkLanguage::match(std::string("zh"), shipped), std::nullopt);
    EXPECT_EQ(NovarkLanguage::match(std::string(""), shipped), std::nullopt);
    EXPECT_EQ(NovarkLanguage::match(std::nullopt, shipped), std::nullopt);
}

TEST(LanguageRule, RawValuesAreExact) {
    EXPECT_EQ(languageRuleFromRaw("A"), LanguageRule::uiOrRegion);
    EXPECT_EQ(languageRuleFromRaw("B"), LanguageRule::uiAndRegion);
    EXPECT_EQ(languageRuleFromRaw("C"), LanguageRule::uiOnly);
    // Lower case, empty, longer or padded text names no rule.
    for (const char* raw : {"a", "", "AB", " A"}) EXPECT_EQ(languageRuleFromRaw(raw), std::nullopt) << raw;
}

TEST(NovarkLanguage, SystemQueriesFallThroughInOrder) {
    FakeLanguageSystem system;
    // With every field empty, the UI language falls back to en-US and the region is absent.
    EXPECT_EQ(NovarkLanguage::systemUILanguage(system), "en-US");
    EXPECT_EQ(NovarkLanguage::homeRegion(system), std::nullopt);
    system.preferred = {"fr-FR", "de-DE"};
    EXPECT_EQ(NovarkLanguage::systemUILanguage(system), "fr-FR");
    // A default UI language outranks the preferred list.
    system.uiLanguage = "zh-TW";
    EXPECT_EQ(NovarkLanguage::systemUILanguage(system), "zh-TW");

    system.nation = "TW";
    EXPECT_EQ(NovarkLanguage::homeRegion(system), "TW");
    // Empty and "001" geo names are passed over in favour of the nation.
    for (const char* ignored : {"", "001"}) {
        system.geoName = ignored;
        EXPECT_EQ(NovarkLanguage::homeRegion(system), "TW") << "geo name '" << ignored << "'";
    }
    // A usable geo name outranks the nation code.
    system.geoName = "HK";
    EXPECT_EQ(NovarkLanguage::homeRegion(system), "HK");
    EXPECT_EQ(NovarkLanguage::systemInputs(system), (LanguageInputs{"zh-TW", "HK"}));
}

TEST(NovarkLanguage, ChooseForSystemUsesTheSystemInputs) {
    FakeLanguageSystem system;
    system.uiLanguage = "en-GB";
    system.nation = "TW";
    // For en-GB in Taiwan, rule A lets the region choose Traditional, while rule C keeps English.
    EXPECT_EQ(NovarkLanguage::chooseForSystem(shipped, LanguageRule::uiOrRegion, system), "zh-Hant");
    EXPECT_EQ(NovarkLanguage::chooseForSystem(shipped, LanguageRule::uiOnly, system), "en-US");
}

}}  // namespace ZVR_UNIT_ID
