/*
 * Tests the language layer: which keys StringKey declares, how LanguageBundle decodes and encodes
 * JSON and audits its keys, and how LanguageCatalog loads one folder, picks a folder from a search
 * list, sorts bundles, matches locales and finds the program folder. Folder tests write JSON files
 * into a ScratchFolder and compare the catalog that results. The other tests build bundles in
 * memory. discover is expected to try the folders in the given order and stop at the first whose
 * load yields a language.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "common/Environment.h"
#include "core/tests/ScratchFolder.h"
#include "core/text/LanguageCatalog.h"
#include "core/text/StringKey.h"
#include "i18n/tests/FakeLanguageSystem.h"

namespace { namespace ZVR_UNIT_ID {

// Builds a file with only the two required members. extra is spliced in just before the closing
// brace, so it must start with a comma: languageFile("ja", R"(, "order": -1)") gives {"code":
// "ja", "name": "N-ja", "order": -1}.
std::string languageFile(const std::string& code, const std::string& extra = "") {
    return R"({"code": ")" + code + R"(", "name": "N-)" + code + "\"" + extra + "}";
}

// The declared key count is pinned, so adding or removing a key fails here. The set check proves
// no two declared keys share a raw value. The last checks show that comparison is case-sensitive
// and that an undeclared key can still be built from any text.
TEST(StringKey, DeclaredKeysAreUniqueAndNamedAfterTheirText) {
    const auto& all = StringKey::all();
    ASSERT_EQ(all.size(), 185u);
    std::unordered_set<StringKey> seen(all.begin(), all.end());
    EXPECT_EQ(seen.size(), 185u);
    EXPECT_TRUE(seen.count(StringKey::menuHelpVersion));
    EXPECT_TRUE(seen.count(StringKey::previewEdgeBottom));
    EXPECT_EQ(StringKey::messageOpenNotRVQ.rawValue, "message.open.notRVQ");
    EXPECT_EQ(StringKey::fileFilterRvq.rawValue, "file.filter.rvq");
    // description() gives the raw value, the same dotted text.
    EXPECT_EQ(StringKey::markTextPlaceholder.description(), "mark.textPlaceholder");
    EXPECT_EQ(StringKey("not.declared").rawValue, "not.declared");
    EXPECT_FALSE(StringKey("menu.help.Version") == StringKey::menuHelpVersion);
    EXPECT_FALSE(seen.count(StringKey("menu.help.Version")));
}

TEST(LanguageBundle, DecodesMembersAndDefaults) {
    const LanguageBundle full = LanguageBundle::decode(
        R"({"code": "zh-Hant", "name": "中文", "font": "F", "order": -3, "strings": {"a.b": "x"}, "other": [1]})");
    EXPECT_EQ(full, (LanguageBundle{"zh-Hant", "中文", "F", -3, {{"a.b", "x"}}}));
    // Null font and order count as absent, so they fall back to the default font and to order
    // 1000, and strings is empty. Unknown members such as "other" are ignored, and encode followed
    // by decode gives back an equal bundle.
    const LanguageBundle bare = LanguageBundle::decode(R"({"code": "en", "name": "E", "font": null, "order": null})");
    EXPECT_EQ(bare.font, "Segoe UI");
    EXPECT_EQ(bare.order, 1000);
    EXPECT_TRUE(bare.strings.empty());
    EXPECT_EQ(LanguageBundle::decode(bare.encode()), bare);
    EXPECT_EQ(LanguageBundle::decode(full.encode()), full);
}

TEST(LanguageBundle, RejectsFilesWithAWrongMember) {
    // Each input must raise DecodeError rather than yield a partial bundle: empty or non-JSON
    // text, a root that is not an object, a missing or null code or name, a font that is not a
    // string, an order that is a string, fractional or beyond integer range, strings that are not
    // an object of strings, and a byte that is not valid UTF-8.
    const char* rejected[] = {
        "",
        "not json",
        "[1]",
        R"({"name": "N"})",
        R"({"code": "en"})",
        R"({"code": null, "name": "N"})",
        R"({"code": "en", "name": 5})",
        R"({"code": "en", "name": "N", "font": 1})",
        R"({"code": "en", "name": "N", "order": "1"})",
        R"({"code": "en", "name": "N", "order": 2.5})",
        R"({"code": "en", "name": "N", "order": 1e30})",
        R"({"code": "en", "name": "N", "strings": {"a": "x", "b": 1}})",
        R"({"code": "en", "name": "N", "strings": ["a"]})",
        "{\"code\": \"en\", \"name\": \"\xff\"}",
    };
    // The streamed bytes name the failing input in the test output.
    for (const char* bytes : rejected)
        EXPECT_THROW(LanguageBundle::decode(bytes), LanguageBundle::DecodeError) << bytes;
}

TEST(LanguageBundle, ListsMissingAndUnknownKeys) {
    LanguageBundle bundle{"en", "E", "Segoe UI", 1, {}};
    // With every declared key present, both audits come back empty.
    for (const StringKey& key : StringKey::all()) bundle.strings[key.rawValue] = "t";
    EXPECT_TRUE(bundle.missingKeys().empty());
    EXPECT_TRUE(bundle.unknownKeys().empty());
    bundle.strings.erase("dialog.ok");
    bundle.strings.erase("app.subtitle");
    bundle.strings["z.last"] = "";
    bundle.strings["a.first"] = "";
    // Texts that are present but empty still count as present. unknownKeys comes back in key
    // order, not insertion order: z.last was added first but is listed last.
    EXPECT_EQ(bundle.missingKeys(), (std::vector<StringKey>{StringKey::appSubtitle, StringKey::dialogOk}));
    EXPECT_EQ(bundle.unknownKeys(), (std::vector<std::string>{"a.first", "z.last"}));
}

using LanguageFolder = ScratchFolder;

// Only files whose extension is .json in any case, that decode and that have a non-empty code are
// kept. Broken JSON, a non-string text, a .txt file and a folder named like a JSON file are
// skipped. Duplicate codes are both kept. The sort is by order, then code: ja at -1, then both
// en-US at the default 1000, then zh-Hant at 1000.
TEST_F(LanguageFolder, LoadsUsableFilesInOrder) {
    write("b.json", languageFile("zh-Hant", R"(, "order": 1000)"));
    write("a.JSON", languageFile("en-US"));
    write("c.json", languageFile("ja", R"(, "order": -1)"));
    write("d.json", languageFile("en-US", R"(, "font": "second")"));
    write("e.json", languageFile(""));
    write("f.json", "{broken");
    write("g.json", languageFile("xx", R"(, "strings": {"k": 1})"));
    write("h.txt", languageFile("txt"));
    write("nested.json/inner.json", languageFile("dir"));
    const LanguageCatalog catalog = LanguageCatalog::load(path());
    EXPECT_EQ(catalog.codes(), (std::vector<std::string>{"ja", "en-US", "en-US", "zh-Hant"}));
    EXPECT_EQ(catalog.sourceDirectory(), path());
    // Lookup by code ignores case. With duplicates it returns the first bundle in catalog order.
    ASSERT_NE(catalog.bundle("EN-us"), nullptr);
    EXPECT_EQ(catalog.bundle("en-us")->font, "Segoe UI");  // a.JSON sorts before d.json
    EXPECT_EQ(catalog.bundle("fr"), nullptr);
}

// An absent folder, or one without a usable file, gives a catalog equal to the empty one, which
// has no source directory.
TEST_F(LanguageFolder, MissingOrUselessFolderGivesTheEmptyCatalog) {
    EXPECT_EQ(LanguageCatalog::load(path("absent")), LanguageCatalog::empty());
    write("only/readme.txt", "x");
    write("only/bad.json", "[]");
    const LanguageCatalog catalog = LanguageCatalog::load(path("only"));
    EXPECT_TRUE(catalog.isEmpty());
    EXPECT_EQ(catalog.sourceDirectory(), std::nullopt);
}

TEST_F(LanguageFolder, DiscoveryTakesTheFirstFolderWithALanguage) {
    // A file that fails to decode makes "useless" count as having no language. The search goes on
    // to "first" and stops there, so the zh-Hant in "second" never appears.
    write("useless/bad.json", "{}");
    write("first/en.json", languageFile("en-US"));
    write("second/en.json", languageFile("en-US"));
    write("second/zh.json", languageFile("zh-Hant"));
    const LanguageCatalog catalog =
        LanguageCatalog::discover({path("absent"), path("useless"), path("first"), path("second")});
    EXPECT_EQ(catalog.codes(), (std::vector<std::string>{"en-US"}));
    EXPECT_EQ(catalog.sourceDirectory(), path("first"));
    EXPECT_EQ(LanguageCatalog::discover({path("absent"), path("useless")}), LanguageCatalog::empty());
}

TEST(LanguageCatalog, BestMatchFollowsScriptThenPrimaryLanguage) {
    // Traditional-Chinese regions (TW, HK, mo in any case) go to the Hant bundle and CN to Hans.
    // Without a bundle for that script, the first bundle with the same primary language is used.
    // An unmatched language, or a code whose primary part is empty, gives null.
    const auto bundle = [](const char* code) { return LanguageBundle{code, code, "Segoe UI", 1000, {}}; };
    const LanguageCatalog traditionalOnly({bundle("en-US"), bundle("zh-Hant")}, "x");
    const LanguageCatalog both({bundle("zh-Hant"), bundle("zh-Hans"), bundle("en-US")}, "x");
    const auto code = [](const LanguageBundle* b) { return b ? b->code : std::string("none"); };
    EXPECT_EQ(code(traditionalOnly.bestMatch("zh-TW")), "zh-Hant");
    EXPECT_EQ(code(traditionalOnly.bestMatch("zh-HK")), "zh-Hant");
    EXPECT_EQ(code(traditionalOnly.bestMatch("zh-CN")), "zh-Hant");  // no zh-Hans: first "zh" file
    EXPECT_EQ(code(both.bestMatch("zh-CN")), "zh-Hans");
    EXPECT_EQ(code(both.bestMatch("zh-mo")), "zh-Hant");
    EXPECT_EQ(code(both.bestMatch("en-GB")), "en-US");
    EXPECT_EQ(code(both.bestMatch("fr-FR")), "none");
    EXPECT_EQ(code(both.bestMatch("--")), "none");
}

TEST(LanguageCatalog, SortsByOrderThenCodeKeepingFileOrder) {
    // The sort is stable. The two "b" bundles share order and code, so they stay in constructor
    // order. Order -1 comes first, and "a" precedes "b" within order 5.
    LanguageBundle first{"b", "first", "Segoe UI", 5, {}};
    LanguageBundle second{"b", "second", "Segoe UI", 5, {}};
    const LanguageCatalog catalog({LanguageBundle{"c", "c", "F", 1000, {}}, first, LanguageBundle{"a", "a", "F", 5, {}},
                                   second, LanguageBundle{"z", "z", "F", -1, {}}},
                                  "x");
    std::vector<std::string> names;
    for (const auto& bundle : catalog.bundles()) names.push_back(bundle.name);
    EXPECT_EQ(names, (std::vector<std::string>{"z", "a", "first", "second", "c"}));
    // A catalog built from no bundles has no source directory, even when one is passed.
    EXPECT_EQ(LanguageCatalog({}, "x").sourceDirectory(), std::nullopt);
}

// The expected list is the environment folder, the program's lang, then Resources/lang in six
// successive parents of the program folder, repeating the root once it is reached, and finally
// Resources/lang and lang under the working directory.
TEST(LanguageCatalog, SearchOrderWalksUpTheProgramFolder) {
#ifdef _WIN32
    const std::string program = "C:\\apps\\zvr8", cwd = "D:\\work";
    const std::vector<std::string> expected{
        "E:\\lang",       "C:\\apps\\zvr8\\lang",   "C:\\apps\\Resources/lang", "C:\\Resources/lang",
        "C:\\Resources/lang", "C:\\Resources/lang", "C:\\Resources/lang", "C:\\Resources/lang",
        "D:\\work\\Resources/lang", "D:\\work\\lang"};
    const std::string env = "E:\\lang";
#else
    const std::string program = "/apps/zvr8", cwd = "/work";
    const std::vector<std::string> expected{
        "/env/lang", "/apps/zvr8/lang", "/apps/Resources/lang", "/Resources/lang", "/Resources/lang",
        "/Resources/lang", "/Resources/lang", "/Resources/lang", "/work/Resources/lang", "/work/lang"};
    const std::string env = "/env/lang";
#endif
    EXPECT_EQ(LanguageCatalog::searchDirectories(env, program, cwd), expected);
    // An empty environment value and no program folder leave only the two working-directory
    // entries.
    const std::vector<std::string> withoutProgram(expected.end() - 2, expected.end());
    EXPECT_EQ(LanguageCatalog::searchDirectories(std::string(), std::nullopt, cwd), withoutProgram);
    // A program folder given without any separator yields three entries in all, against ten for
    // the absolute folder above.
    EXPECT_EQ(LanguageCatalog::searchDirectories(std::nullopt, std::string("zvr8"), cwd).size(), 3u);
}

// A test double whose module path and start name are set directly by the test.
struct FakeLocation final : ProgramLocation {
    std::optional<std::string> module, start;
    std::optional<std::string> modulePath() const override { return module; }
    std::optional<std::string> startName() const override { return start; }
};

TEST(LanguageCatalog, ProgramFolderFromModulePathElseStartName) {
    FakeLocation location;
    // With neither value set there is no folder. A start name without a directory part also gives
    // none, but "bin/ZVR8.exe" gives its directory "bin". Once set, the module path takes
    // precedence over the start name.
    EXPECT_EQ(LanguageCatalog::executableDirectory(location), std::nullopt);
    location.start = "ZVR8.exe";
    EXPECT_EQ(LanguageCatalog::executableDirectory(location), std::nullopt);
    location.start = "bin/ZVR8.exe";
    EXPECT_EQ(LanguageCatalog::executableDirectory(location), "bin");
    location.module = "/opt/zvr8/ZVR8";
    EXPECT_EQ(LanguageCatalog::executableDirectory(location), "/opt/zvr8");
    // Without an argument it reads the running process's own location.
    EXPECT_TRUE(LanguageCatalog::executableDirectory().has_value());  // the system's
}

// The first preferred language wins. Next comes the first platform language, and en-US when both
// lists are empty.
TEST(LanguageCatalog, SystemPreferredLanguageFallsBackToPlatformThenEnglish) {
    FakeLanguageSystem system;
    EXPECT_EQ(LanguageCatalog::systemPreferredLanguage(system), "en-US");
    system.platform = {"de-AT"};
    EXPECT_EQ(LanguageCatalog::systemPreferredLanguage(system), "de-AT");
    system.preferred = {"zh-TW", "en-US"};
    EXPECT_EQ(LanguageCatalog::systemPreferredLanguage(system), "zh-TW");
}

}}  // namespace ZVR_UNIT_ID

namespace { namespace ZVR_UNIT_ID {

// The build stages the shipped files beside every program that reads them,
// so discovery stops at the program's own "lang", in whatever folder it was
// built.
TEST(LanguageCatalog, DiscoveryFromTheProgramFolderFindsTheShippedFiles) {
    const auto variable = Environment::variable("ZVR8_LANG_DIR");
    // Skipped when the environment variable already names a folder with languages, because that
    // folder is searched first and would win.
    if (variable && !LanguageCatalog::load(*variable).isEmpty()) GTEST_SKIP() << "ZVR8_LANG_DIR holds languages";
    const auto programFolder = LanguageCatalog::executableDirectory();
    ASSERT_TRUE(programFolder);
    const LanguageCatalog catalog = LanguageCatalog::discover();
    EXPECT_EQ(catalog.codes(), (std::vector<std::string>{"zh-Hant", "en-US"}));
    // With no environment folder, the first search entry is the program folder's own lang.
    EXPECT_EQ(catalog.sourceDirectory(), LanguageCatalog::searchDirectories(std::nullopt, programFolder, ".").front());
}

}}  // namespace ZVR_UNIT_ID
