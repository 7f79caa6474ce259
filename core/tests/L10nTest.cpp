/*
 * Tests the L10n text service. A fixture swaps the system's language source for FakeLanguageSystem
 * and supplies a two-language catalog: en-US with order 20, and zh-Hant with order 10 and its own
 * font. boot picks the given code if the catalog holds it, else the system's choice, else a
 * fallback. It returns the code chosen, or nullopt when the catalog is empty. lookup then tries
 * the current language, then English, then the key itself. setLanguage notifies observers in the
 * order they were added, but only when the language really changes. format fills the {n}
 * placeholders, and shared is one process-wide service used by tr and trFormat.
 */
#include "core/text/L10n.h"

#include <gtest/gtest.h>

#include "i18n/tests/FakeLanguageSystem.h"

namespace { namespace ZVR_UNIT_ID {

// Builds a bundle whose display name is derived from the code, with "Segoe UI" as the font unless
// one is given.
LanguageBundle bundle(const char* code, std::int64_t order, std::map<std::string, std::string> strings,
                      const char* font = "Segoe UI") {
    return LanguageBundle{code, std::string("name of ") + code, font, order, std::move(strings)};
}

// The text service with the system's language replaced by a fake.
class TextService : public testing::Test {
protected:
    void SetUp() override { LanguageSystem::replace(&system); }
    // Clears the replacement so the language source does not keep pointing at this fixture's
    // member once it is destroyed.
    void TearDown() override { LanguageSystem::replace(nullptr); }

    FakeLanguageSystem system;
    L10n service;
    const LanguageCatalog catalog{{bundle("en-US", 20, {{"dialog.ok", "OK"}, {"dialog.cancel", "Cancel"}}),
                                   bundle("zh-Hant", 10, {{"dialog.ok", "確定"}, {"dialog.close", ""}},
                                          "Microsoft JhengHei UI")},
                                  "lang"};
};

TEST_F(TextService, BootPrefersTheGivenCodeElseTheSystemChoice) {
    // The given code is matched without regard to case, and the catalog's own spelling is
    // returned.
    EXPECT_EQ(service.boot("EN-US", catalog), "en-US");
    EXPECT_EQ(service.currentCode(), "en-US");
    system.uiLanguage = "zh-TW";
    // "fr" is not in the catalog, so the system's choice decides: zh-TW maps to zh-Hant.
    EXPECT_EQ(service.boot("fr", catalog), "zh-Hant");
    EXPECT_EQ(service.fontName(), "Microsoft JhengHei UI");
    system.uiLanguage = "en-GB";
    system.nation = "TW";  // rule uiOrRegion: the region decides
    EXPECT_EQ(service.boot(std::nullopt, catalog), "zh-Hant");
    system.nation = "DE";
    // With an en-GB interface and a German region, English is chosen.
    EXPECT_EQ(service.boot(std::nullopt, catalog), "en-US");
}

TEST_F(TextService, ChoiceWithoutAFileShowsTheFallback) {
    system.uiLanguage = "zh-TW";
    const LanguageCatalog noChinese({bundle("ja", 5, {}), bundle("de", 1, {{"dialog.ok", "Gut"}})}, "lang");
    // The choice is "zh-Hant", which has no file; the fallback (no en-US:
    // the first in catalog order) is shown.
    EXPECT_EQ(service.boot(std::nullopt, noChinese), "de");
    // Texts then come from the fallback bundle.
    EXPECT_EQ(service.lookup(StringKey::dialogOk), "Gut");
}

TEST_F(TextService, LookupFallsBackToEnglishThenToTheKey) {
    service.boot("zh-Hant", catalog);
    EXPECT_EQ(service.lookup(StringKey::dialogOk), "確定");
    EXPECT_EQ(service.lookup(StringKey::dialogClose), "");  // an empty text is a text
    // A key missing from zh-Hant is taken from en-US.
    EXPECT_EQ(service.lookup(StringKey::dialogCancel), "Cancel");
    // A key missing from every bundle shows its own name.
    EXPECT_EQ(service.lookup(StringKey::dialogQuit), "dialog.quit");
    EXPECT_EQ(service.lookup(StringKey("not.declared")), "not.declared");
}

TEST_F(TextService, WithoutLanguageFilesEveryKeyShowsItself) {
    // With no bundles, boot chooses nothing, the font stays "Segoe UI" and no language can be set.
    EXPECT_EQ(service.boot("en-US", LanguageCatalog::empty()), std::nullopt);
    EXPECT_EQ(service.currentCode(), std::nullopt);
    EXPECT_EQ(service.fontName(), "Segoe UI");
    EXPECT_EQ(service.lookup(StringKey::dialogOk), "dialog.ok");
    EXPECT_FALSE(service.setLanguage("en-US"));
}

TEST_F(TextService, BeforeBootNothingIsLoaded) {
    EXPECT_TRUE(service.catalog().isEmpty());
    EXPECT_EQ(service.currentCode(), std::nullopt);
    EXPECT_EQ(service.fontName(), "Segoe UI");
    EXPECT_FALSE(service.setLanguage("en-US"));
}

// Every family the views name hands a text holding CJK characters to the
// Chinese file's family, in any UI language; other texts keep their family,
// and without a Chinese file every text does.
TEST_F(TextService, TextHoldingCJKIsDrawnInTheChineseFilesFamily) {
    // The font of the zh-Hant bundle.
    constexpr std::string_view cjk = "Microsoft JhengHei UI";
    struct Case {
        const char* text;
        const char* family;
        std::string_view expected;
    };
    // The em dash and the check mark are not CJK and keep their family; ideographs and the
    // ideographic space U+3000 switch to the Chinese font.
    const Case cases[] = {
        {"REC.rvq \u2014 NOVARK ZVR-8", "Segoe UI", "Segoe UI"},
        {"\u2713", "Segoe UI Symbol", "Segoe UI Symbol"},
        {"\u5317\u5074_ZVR-821.rvq", "Segoe UI", cjk},
        {"Live log\u3000Segment 1", "Segoe UI", cjk},
        {"65.3\u3000dBA", "Segoe UI Symbol", cjk},
    };
    // The outcome must be the same whether the interface is English or Chinese.
    for (const char* language : {"en-US", "zh-Hant"}) {
        service.boot(language, catalog);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << language << " " << c.text);
            EXPECT_EQ(service.fontHolding(c.text, c.family), c.expected);
        }
    }
    // A catalog without a Chinese bundle leaves even CJK text in its given family.
    service.boot("en-US", LanguageCatalog({bundle("en-US", 1, {})}, "lang"));
    EXPECT_EQ(service.fontHolding("\u5317\u5074", "Segoe UI"), "Segoe UI");
}

TEST_F(TextService, SwitchingLanguageNotifiesObserversInOrder) {
    service.boot("en-US", catalog);
    std::vector<std::string> calls;
    const auto first = service.addObserver([&] { calls.push_back("first " + service.lookup(StringKey::dialogOk)); });
    const auto second = service.addObserver([&] { calls.push_back("second"); });
    // Each observer gets its own id, so either one can be removed alone.
    EXPECT_FALSE(first == second);
    // Choosing the current language, in any case, or an unknown code returns false and calls no
    // observer.
    EXPECT_FALSE(service.setLanguage("en-US"));
    EXPECT_FALSE(service.setLanguage("EN-us"));
    EXPECT_FALSE(service.setLanguage("fr"));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(service.setLanguage("zh-hant"));
    // Observers run in the order they were added and after the switch, so the first one already
    // reads the Chinese text.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 確定", "second"}));
    EXPECT_EQ(service.currentCode(), "zh-Hant");

    service.removeObserver(first);
    // Removing a default-constructed id that was never handed out is harmless.
    service.removeObserver(L10n::ObserverId{});
    calls.clear();
    EXPECT_TRUE(service.setLanguage("en-US"));
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(service.lookup(StringKey::dialogCancel), "Cancel");
}

// Only a complete {n} whose n parses as an in-range index is replaced. {01} and {+1} mean 1, and
// {-0} means 0. Text with spaces, an empty pair of braces, a stray brace, a negative index, an
// out-of-range index or an overflowing number is copied unchanged. In "{{0}" the first brace stays
// literal.
TEST(L10nFormat, FillsOnlyValidPlaceholders) {
    const std::vector<std::string> ab{"A", "B"};
    const std::pair<const char*, const char*> cases[] = {
        {"{0} and {1}", "A and B"},
        {"{2}", "{2}"},
        {"{01}{+1}", "BB"},
        {"{-0}", "A"},
        {"{-1}", "{-1}"},
        {"{ 0}", "{ 0}"},
        {"{}", "{}"},
        {"{", "{"},
        {"}", "}"},
        {"x{0", "x{0"},
        {"{{0}", "{A"},
        {"{0}}", "A}"},
        {"{a}{0}", "{a}A"},
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"{9223372036854775807}", "{9223372036854775807}"},
        {"中{1}文", "中B文"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(L10n::format(text, ab), expected) << text;
    // With no arguments, every placeholder stays as written.
    EXPECT_EQ(L10n::format("{0}", {}), "{0}");
    EXPECT_EQ(L10n::format("{0}{1}", {"{1}", "x"}), "{1}x");  // arguments are not searched
}

TEST(L10nShared, TranslatesWithArgumentsOnTheSharedService) {
    // shared is one process-wide service, so this test boots it with a catalog of its own.
    L10n::shared().boot("xx", LanguageCatalog({bundle("xx", 1, {{"record.group", "Gruppe {0}"}})}, "lang"));
    EXPECT_EQ(L10n::tr(StringKey::recordGroup, {"3"}), "Gruppe 3");
    EXPECT_EQ(L10n::trFormat(StringKey::recordGroup, {"4"}), "Gruppe 4");
    // Without arguments, tr returns the text with its placeholder unfilled.
    EXPECT_EQ(L10n::tr(StringKey::recordGroup), "Gruppe {0}");
    // The bundle was built with the default font, so that font is reported.
    EXPECT_EQ(L10n::font(), "Segoe UI");
    // Every call returns the same instance.
    EXPECT_EQ(&L10n::shared(), &L10n::shared());
}

}}  // namespace ZVR_UNIT_ID
