/*
 * Tests loading, saving and locating the settings file. Loading checks each member on its own and
 * falls back to the default for anything unreadable. Saving creates the folder and writes indented
 * JSON that omits absent members. The folder comes from the caller, then ZVR8_CONFIG_DIR, then
 * APPDATA.
 */
#include "core/settings/AppPreferences.h"

#include <gtest/gtest.h>

#include "common/Environment.h"
#include "core/records/LogIntervals.h"
#include "core/tests/ScratchFolder.h"

namespace { namespace ZVR_UNIT_ID {

class Preferences : public ScratchFolder {
protected:
    // The tests change these variables for the whole process, so their values are saved here and
    // put back in TearDown, absent ones included.
    void SetUp() override {
        ScratchFolder::SetUp();
        for (const char* name : {"ZVR8_CONFIG_DIR", "APPDATA"}) saved_.emplace_back(name, Environment::variable(name));
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) Environment::setVariable(name, value);
        ScratchFolder::TearDown();
    }
    AppPreferences loadFile(const std::string& bytes) {
        write("settings.json", bytes);
        return AppPreferences::load(path());
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(Preferences, LoadKeepsEachValidMemberAlone) {
    // With no file at all, the defaults come back.
    EXPECT_EQ(AppPreferences::load(path()), AppPreferences{});
    struct Case {
        const char* file;
        AppPreferences expected;
    };
    // A bad language or interval drops only that member: 7 and 0.25 are not accepted intervals,
    // "5" is a string, and 5 is not a language. A top level that is not an object, or text that is
    // not JSON, gives the defaults.
    const Case cases[] = {
        {R"({"languageCode": "zh-Hant", "logIntervalSec": 5})", {"zh-Hant", 5.0}},
        {R"({"languageCode": "en-US", "logIntervalSec": 0.5, "other": true})", {"en-US", 0.5}},
        {R"({"languageCode": "zh-Hant", "logIntervalSec": 7})", {"zh-Hant", std::nullopt}},
        {R"({"languageCode": "zh-Hant", "logIntervalSec": 0.25})", {"zh-Hant", std::nullopt}},
        {R"({"languageCode": "zh-Hant", "logIntervalSec": "5"})", {"zh-Hant", std::nullopt}},
        {R"({"languageCode": 5, "logIntervalSec": 600})", {std::nullopt, 600.0}},
        {R"({"languageCode": null, "logIntervalSec": null})", {}},
        {R"([{"languageCode": "zh-Hant"}])", {}},
        {"not json", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(loadFile(c.file), c.expected) << c.file;
}

TEST_F(Preferences, SaveThenLoadGivesTheSamePreferences) {
    const std::string folder = path("made/on/demand");
    EXPECT_TRUE(AppPreferences{}.save(folder));
    // Default preferences save as "{}", and the nested folder is made on demand.
    EXPECT_EQ(readWholeFile(Utf::toPath(AppPreferences::settingsURL(folder))), "{}");
    for (double interval : logIntervalChoices) {
        const AppPreferences preferences{"zh-Hant", interval};
        ASSERT_TRUE(preferences.save(folder));
        EXPECT_EQ(AppPreferences::load(folder), preferences);
    }
    const AppPreferences languageOnly{"en-US", std::nullopt};
    ASSERT_TRUE(languageOnly.save(folder));
    EXPECT_EQ(readWholeFile(Utf::toPath(AppPreferences::settingsURL(folder))), "{\n  \"languageCode\": \"en-US\"\n}");
}

TEST_F(Preferences, SaveFailsWhereAFileStandsForTheFolder) {
    write("occupied", "x");
    // A plain file where the folder should be makes save fail, and the file keeps its content.
    EXPECT_FALSE((AppPreferences{"en-US", 1.0}).save(path("occupied")));
    EXPECT_EQ(readWholeFile(root_ / "occupied"), "x");
}

TEST_F(Preferences, ConfigFolderFromCallerThenEnvironment) {
#ifdef _WIN32
    const std::string configured = "D:\\cfg", appData = "C:\\Users\\u\\AppData\\Roaming";
    const std::string configuredFile = "D:\\cfg\\settings.json";
    const std::string appDataFile = "C:\\Users\\u\\AppData\\Roaming\\NOVARK\\ZVR-8\\settings.json";
#else
    const std::string configured = "/cfg", appData = "/home/u/appdata";
    const std::string configuredFile = "/cfg/settings.json";
    const std::string appDataFile = "/home/u/appdata/NOVARK/ZVR-8/settings.json";
#endif
    Environment::setVariable("ZVR8_CONFIG_DIR", configured);
    Environment::setVariable("APPDATA", appData);
    EXPECT_EQ(AppPreferences::settingsURL(), configuredFile);
    EXPECT_EQ(AppPreferences::configDirectory(path()), path());
    // An empty ZVR8_CONFIG_DIR counts as unset, so the folder falls back to APPDATA plus the
    // program's own subfolder.
    Environment::setVariable("ZVR8_CONFIG_DIR", "");
    EXPECT_EQ(AppPreferences::settingsURL(), appDataFile);
    Environment::setVariable("APPDATA", std::nullopt);
    // With APPDATA also unset, the folder still ends in the program's subfolder, under whatever
    // base the platform gives.
    const std::string perUser = AppPreferences::configDirectory();
    EXPECT_TRUE(perUser.ends_with(Utf::fromPath(Utf::toPath("NOVARK") / "ZVR-8"))) << perUser;
}

}}  // namespace ZVR_UNIT_ID
