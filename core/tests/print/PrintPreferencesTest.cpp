/*
 * Checks that print preferences load from and save to print-settings.json, in a given folder or in
 * the application's settings folder. Loading falls back to the complete defaults when the file is
 * missing or has any fault. It normalizes out-of-range margins and scale in memory only. Saving
 * writes sorted, indented JSON that loads back equal and creates missing parent folders. A failed
 * save leaves any earlier file untouched and no temporary file behind.
 */
#include "core/print/PrintPreferences.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "common/Environment.h"
#include "core/settings/AppPreferences.h"
#include "core/tests/ScratchFolder.h"

namespace { namespace ZVR_UNIT_ID {

// Every member, in the order a reader meets them in any layout.
const std::string completeFile = R"({
  "printerName": "\\\\office\\Laser 5",
  "settings": {
    "includeChart": false, "includeTable": true, "showHeader": true, "showPageNumber": false,
    "landscape": true, "marginTop": 10, "marginLeft": 12.5, "marginBottom": 20, "marginRight": 8,
    "scale": 0.85
  },
  "useA4": true,
  "comment": "members not listed are ignored"
})";

// Matches completeFile. includeTable and showHeader stay at their default true, which is also what
// the file holds.
PrintPreferences completePreferences() {
    PrintPreferences preferences;
    preferences.printerName = "\\\\office\\Laser 5";
    preferences.useA4 = true;
    PrintSettings& s = preferences.settings;
    s.includeChart = false;
    s.showPageNumber = false;
    s.landscape = true;
    s.marginTop = 10;
    s.marginLeft = 12.5;
    s.marginBottom = 20;
    s.marginRight = 8;
    s.scale = 0.85;
    return preferences;
}

class PrintPreferencesFile : public ScratchFolder {
protected:
    // ZVR8_CONFIG_DIR is recorded before each test and restored in TearDown, because
    // WithoutAFolderUsesTheSettingsFolder changes it.
    void SetUp() override {
        ScratchFolder::SetUp();
        savedConfigDir_ = Environment::variable("ZVR8_CONFIG_DIR");
    }
    void TearDown() override {
        Environment::setVariable("ZVR8_CONFIG_DIR", savedConfigDir_);
        ScratchFolder::TearDown();
    }
    // Writes the bytes as print-settings.json in the scratch folder and loads from that folder, so
    // each call replaces the previous call's file.
    PrintPreferences loadFile(const std::string& bytes) {
        write("print-settings.json", bytes);
        return PrintPreferences::load(path());
    }
    // Reads back exactly the bytes that save wrote for the folder, located through settingsURL.
    std::string savedFile(const std::string& folder) const {
        return readWholeFile(Utf::toPath(PrintPreferences::settingsURL(folder)));
    }

    std::optional<std::string> savedConfigDir_;
};

TEST_F(PrintPreferencesFile, MissingFileGivesDefaultsAndCreatesNothing) {
    // A folder that does not exist yields the defaults, and loading does not create it.
    EXPECT_EQ(PrintPreferences::load(path("absent")), PrintPreferences{});
    EXPECT_FALSE(std::filesystem::exists(root_ / "absent"));
    // An existing folder without the file also yields the defaults: default settings, no printer,
    // and useA4 false.
    const PrintPreferences defaults = PrintPreferences::load(path());
    EXPECT_EQ(defaults.settings, PrintSettings{});
    EXPECT_EQ(defaults.printerName, std::nullopt);
    EXPECT_FALSE(defaults.useA4);
}

TEST_F(PrintPreferencesFile, ReadsEveryMember) {
    // The extra "comment" member is ignored rather than counted as a fault.
    EXPECT_EQ(loadFile(completeFile), completePreferences());
}

TEST_F(PrintPreferencesFile, OutOfRangeValuesLoadNormalizedWithoutRewritingTheFile) {
    const std::string file = R"({"useA4": false, "settings": {"includeChart": true, "includeTable": true,
        "showHeader": true, "showPageNumber": true, "landscape": false, "marginTop": 1, "marginLeft": 80,
        "marginBottom": 15, "marginRight": 3, "scale": 7}})";
    // Margins are clamped to 3..50 and the scale to 0.5..1.5, so 1 becomes 3, 80 becomes 50 and 7
    // becomes 1.5.
    const PrintPreferences loaded = loadFile(file);
    EXPECT_EQ(loaded.settings.marginTop, 3);
    EXPECT_EQ(loaded.settings.marginLeft, 50);
    EXPECT_EQ(loaded.settings.marginBottom, 15);
    EXPECT_EQ(loaded.settings.marginRight, 3);
    EXPECT_EQ(loaded.settings.scale, 1.5);
    // Normalizing on load leaves the file byte for byte as it was written.
    EXPECT_EQ(savedFile(path()), file);
}

// Whatever is wrong, the whole preferences fall back: a printer name the
// file holds is dropped too.
TEST_F(PrintPreferencesFile, AnyFaultGivesTheWholeDefaults) {
    const nlohmann::json good = nlohmann::json::parse(completeFile);
    // Each case starts from the complete file and breaks exactly one thing, so only that fault can
    // explain a fallback.
    std::vector<std::pair<std::string, std::string>> cases;  // (what is wrong, file)
    auto without = [&](const std::string& key) {
        nlohmann::json file = good;
        file.erase(key);
        cases.emplace_back("without " + key, file.dump());
    };
    auto withSetting = [&](const std::string& key, const nlohmann::json* value) {
        nlohmann::json file = good;
        // A null value pointer means the key is erased instead of replaced.
        if (value) file["settings"][key] = *value;
        else file["settings"].erase(key);
        cases.emplace_back("settings." + key + (value ? " = " + value->dump() : " missing"), file.dump());
    };
    // printerName is not tried missing here, because a file without it is valid, as the
    // null-printer test shows by saving one and loading it back.
    without("useA4");
    without("settings");
    const nlohmann::json number = 1, text = "15", null = nullptr, boolean = true;
    // Flags must be JSON booleans; a missing key, a number or null each count as a fault.
    for (const char* key : {"includeChart", "includeTable", "showHeader", "showPageNumber", "landscape"}) {
        withSetting(key, nullptr);
        withSetting(key, &number);
        withSetting(key, &null);
    }
    // Margins and scale must be JSON numbers; the text "15", true and null are refused just like a
    // missing key.
    for (const char* key : {"marginTop", "marginLeft", "marginBottom", "marginRight", "scale"}) {
        withSetting(key, nullptr);
        withSetting(key, &text);
        withSetting(key, &boolean);
        withSetting(key, &null);
    }
    for (const nlohmann::json& wrong : {nlohmann::json(7), nlohmann::json(false), nlohmann::json::array({"a"})}) {
        nlohmann::json file = good;
        file["printerName"] = wrong;
        cases.emplace_back("printerName = " + wrong.dump(), file.dump());
    }
    for (const nlohmann::json& wrong : {nlohmann::json("true"), nlohmann::json(1), nlohmann::json(nullptr)}) {
        nlohmann::json file = good;
        file["useA4"] = wrong;
        cases.emplace_back("useA4 = " + wrong.dump(), file.dump());
    }
    {
        nlohmann::json file = good;
        file["settings"] = nlohmann::json::array();
        cases.emplace_back("settings an array", file.dump());
    }
    // Faults of the whole file also fail as a whole: a top-level array, a truncated file, non-JSON
    // text and an empty file.
    cases.emplace_back("an array", "[" + completeFile + "]");
    cases.emplace_back("cut short", completeFile.substr(0, completeFile.size() / 2));
    cases.emplace_back("not JSON", "printerName=Laser");
    cases.emplace_back("empty", "");
    std::string notUtf8 = completeFile;
    // A lone 0xFC byte is not valid UTF-8, so the printer name cannot be read as text.
    notUtf8.replace(notUtf8.find("Laser"), 5, "L\xFCser");
    cases.emplace_back("not UTF-8", notUtf8);
    // The unbroken file is loaded first, so that any defaults result below comes from the fault
    // and not from a broken reader.
    ASSERT_EQ(loadFile(completeFile), completePreferences());
    // Every case must give the full defaults, not a partial mix, including the cases where only
    // the printer name is wrong.
    for (const auto& [fault, file] : cases) EXPECT_EQ(loadFile(file), PrintPreferences{}) << fault;
}

TEST_F(PrintPreferencesFile, NullPrinterIsNoPrinterAndNoPrinterWritesNoMember) {
    nlohmann::json file = nlohmann::json::parse(completeFile);
    // A null printer name loads as no printer at all, with the rest of the file unchanged.
    file["printerName"] = nullptr;
    PrintPreferences expected = completePreferences();
    expected.printerName.reset();
    EXPECT_EQ(loadFile(file.dump()), expected);

    ASSERT_TRUE(expected.save(path()));
    // With no printer, the saved file has no printerName member, and loading it gives the same
    // preferences.
    EXPECT_FALSE(nlohmann::json::parse(savedFile(path())).contains("printerName"));
    EXPECT_EQ(PrintPreferences::load(path()), expected);
}

TEST_F(PrintPreferencesFile, SavesSortedPrettyJSONThatLoadsEqual) {
    // Neither this non-ASCII folder nor its parents exist yet; save must create them.
    const std::string folder = path("Einstellungen \u00FC/made/on demand");  // parents created too
    ASSERT_TRUE(completePreferences().save(folder));
    // Keys come out in alphabetical order at every level, indented by two spaces, with " : "
    // between key and value.
    EXPECT_EQ(savedFile(folder), R"({
  "printerName" : "\\\\office\\Laser 5",
  "settings" : {
    "includeChart" : false,
    "includeTable" : true,
    "landscape" : true,
    "marginBottom" : 20,
    "marginLeft" : 12.5,
    "marginRight" : 8,
    "marginTop" : 10,
    "scale" : 0.85,
    "showHeader" : true,
    "showPageNumber" : false
  },
  "useA4" : true
})");
    EXPECT_EQ(PrintPreferences::load(folder), completePreferences());

    PrintPreferences preferences;
    preferences.printerName = "Drucker f\u00FCr B\u00FCro / 2. Stock";
    // The steps run the scale from 0.5 to 1.5 by 0.05 and marginTop from 3 to 49 by 2.3, all
    // inside the ranges. So a mismatch can only come from a number that does not survive the text
    // round trip.
    for (int step = 0; step <= 20; ++step) {
        preferences.settings.scale = 0.5 + step * PrintSettings::scaleStep;
        preferences.settings.marginTop = 3 + step * 2.3;
        ASSERT_TRUE(preferences.save(folder));
        EXPECT_EQ(PrintPreferences::load(folder), preferences) << step;
    }
}

TEST_F(PrintPreferencesFile, FailedSaveWritesNothingAndKeepsTheEarlierFile) {
    // "occupied" is a plain file, so neither a folder inside it nor a folder with its name can be
    // created.
    write("occupied", "x");
    EXPECT_FALSE(completePreferences().save(path("occupied/print")));
    EXPECT_FALSE(completePreferences().save(path("occupied")));
    EXPECT_EQ(readWholeFile(root_ / "occupied"), "x");

    // JSON has no such number: a save must not write one that loads back as
    // the defaults.
    ASSERT_TRUE(completePreferences().save(path()));
    const std::string earlier = savedFile(path());
    // NaN and the infinities have no JSON spelling. Each such save must fail rather than write a
    // file that would later load as the defaults.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        PrintPreferences preferences;
        preferences.settings.marginLeft = bad;
        EXPECT_FALSE(preferences.save(path()));
        preferences = {};
        // Negation adds −infinity to the values tried, this time in the scale rather than a
        // margin.
        preferences.settings.scale = -bad;
        EXPECT_FALSE(preferences.save(path()));
    }
    PrintPreferences badName;
    // The literal is split so the hex escape stops at \xFC; as one literal, "\xFCc" would take the
    // c as another hex digit. The byte makes the name invalid UTF-8, which save must refuse.
    badName.printerName = "Dru\xFC" "cker";
    EXPECT_FALSE(badName.save(path()));
    EXPECT_EQ(savedFile(path()), earlier);
    // Two entries means no failed save left a temporary file beside the earlier one.
    EXPECT_EQ(countEntries(root_), 2u);  // "occupied" and the file: no temporary left behind
}

TEST_F(PrintPreferencesFile, WithoutAFolderUsesTheSettingsFolder) {
    const std::string folder = path("config");
    Environment::setVariable("ZVR8_CONFIG_DIR", folder);
    // With no folder given, the file lives in the application's configuration directory, which
    // follows ZVR8_CONFIG_DIR as the save below shows.
    EXPECT_EQ(PrintPreferences::settingsURL(),
              Utf::fromPath(Utf::toPath(AppPreferences::configDirectory()) / "print-settings.json"));
    ASSERT_TRUE(completePreferences().save());
    EXPECT_TRUE(std::filesystem::exists(root_ / "config" / "print-settings.json"));
    // Loading with no folder and loading from the explicit folder read the same file.
    EXPECT_EQ(PrintPreferences::load(), completePreferences());
    EXPECT_EQ(PrintPreferences::load(folder), completePreferences());
}

}}  // namespace ZVR_UNIT_ID
