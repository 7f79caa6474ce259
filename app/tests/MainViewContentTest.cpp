/*
 * Checks the pure rules behind the main view: the texts derived from a Content (port label,
 * connection status, model, interval) and the equality of its variant types. It then checks which
 * device keys and log buttons exist and are enabled for a given connection, model, reading, logger
 * state or open card. Last come the menu bar, its items and the language submenu. English is
 * booted before most tests, so labels compare as English; where no language is booted, each text
 * shows its key.
 */
#include "app/main/MainViewContent.h"
#include "app/main/MainViewControls.h"
#include "app/main/MainViewMenus.h"

#include "app/main/MainWindowCommands.h"
#include "app/tests/TestTexts.h"

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using namespace MainView;

// Only the two status bytes vary; the levels are fixed at 60 and 61, with no MAX/MIN values and a
// default clock.
MeterReading readingWith(std::uint8_t s1, std::uint8_t s2 = 0) {
    return MeterReading(MeterStatus(s1, s2), 60, 61, std::nullopt, std::nullopt, DeviceClock{}, {});
}

Content connectedTo(std::optional<MeterModel> model) {
    Content content;
    content.connection = Connection::Connected{};
    content.portName = "COM3";
    content.model = model;
    return content;
}

class MainViewTexts : public testing::Test {
protected:
    // Labels are looked up through the shared texts, so English must be booted before each test.
    void SetUp() override { TestTexts::bootEnglish(); }
};

TEST_F(MainViewTexts, NewContentStartsSearchingWithNothingOpen) {
    const Content content;
    EXPECT_EQ(content.connection, Connection(Connection::Searching{}));
    EXPECT_TRUE(content.overlay.isNone());
    EXPECT_FALSE(content.portMenu);
    EXPECT_TRUE(content.blinkOn);
    EXPECT_EQ(content.pollInterval, 0.5);
    EXPECT_EQ(content.logInterval, 1.0);
    EXPECT_EQ(content.logState, LiveLogger::State::stopped);
}

// The connection decides first: NoPort and Searching ignore port and model; Connected shows model
// and port, the port alone without a model, nothing without a port; any other state shows the port
// with no meter, or No meter when there is no port.
TEST_F(MainViewTexts, PortLabelFollowsConnectionThenPortThenModel) {
    struct Case {
        Connection connection;
        std::optional<std::string> port;
        std::optional<MeterModel> model;
        std::string label;
    } cases[] = {
        {Connection::NoPort{}, "COM3", MeterModel::zvr821, "No meter"},
        {Connection::Searching{}, "COM3", MeterModel::zvr821, "Searching…"},
        {Connection::Connected{}, "COM3", MeterModel::zvr821, "ZVR-821 (COM3)"},
        {Connection::Connected{}, "COM7", MeterModel::zvr820K, "ZVR-820K (COM7)"},
        {Connection::Connected{}, "COM3", std::nullopt, "COM3"},
        {Connection::Connected{}, std::nullopt, MeterModel::zvr821, ""},
        {Connection::Connecting{}, "COM3", MeterModel::zvr821, "COM3: no meter"},
        {Connection::NoResponse{}, "SIM", std::nullopt, "SIM: no meter"},
        {Connection::OpenFailed{"COM9"}, "COM9", std::nullopt, "COM9: no meter"},
        {Connection::Connecting{}, std::nullopt, std::nullopt, "No meter"},
        {Connection::OpenFailed{""}, std::nullopt, std::nullopt, "No meter"},
    };
    for (const auto& c : cases) {
        Content content;
        content.connection = c.connection;
        content.portName = c.port;
        content.model = c.model;
        EXPECT_EQ(portLabel(content), c.label) << c.label;
    }
}

TEST_F(MainViewTexts, StatusTextNamesTheConnection) {
    EXPECT_EQ(statusText(Connection::Searching{}), "Searching for a meter…");
    EXPECT_EQ(statusText(Connection::Connecting{}), "Connecting…");
    EXPECT_EQ(statusText(Connection::Connected{}), "Connected");
    EXPECT_EQ(statusText(Connection::NoResponse{}), "No response");
    EXPECT_EQ(statusText(Connection::NoPort{}), "No serial port");
    EXPECT_EQ(statusText(Connection::OpenFailed{"COM4"}), "Cannot open COM4");
    // The port name is filled in as given, so an empty one leaves the trailing space.
    EXPECT_EQ(statusText(Connection::OpenFailed{""}), "Cannot open ");
}

TEST_F(MainViewTexts, ModelTextMarksModelsNotVerifiedOnADevice) {
    EXPECT_EQ(modelText(connectedTo(MeterModel::zvr821)), "ZVR-821");
    EXPECT_EQ(modelText(connectedTo(MeterModel::zvr820K)), "ZVR-820K (unverified)");
    EXPECT_EQ(modelText(connectedTo(std::nullopt)), "Unknown model");
    Content notConnected = connectedTo(MeterModel::zvr821);
    // Even a known model reads as unknown once the connection is no longer Connected.
    notConnected.connection = Connection::NoResponse{};
    EXPECT_EQ(modelText(notConnected), "Unknown model");
}

TEST_F(MainViewTexts, IntervalLabelSwitchesToMinutesAtSixtySeconds) {
    const std::pair<double, const char*> cases[] = {
        {0.5, "0.5 s"}, {1, "1 s"},     {59, "59 s"},    {59.5, "59.5 s"},
        {60, "1 min"},  {90, "1.5 min"}, {600, "10 min"},
    };
    // Up to 59.5 s the label stays in seconds with at most one decimal; from 60 s it is in
    // minutes, so 90 s is 1.5 min.
    for (const auto& [seconds, label] : cases) EXPECT_EQ(intervalLabel(seconds), label) << seconds;
}

TEST(MainViewEquality, CasesCompareWithTheirPayloads) {
    EXPECT_EQ(Connection(Connection::OpenFailed{"COM1"}), Connection(Connection::OpenFailed{"COM1"}));
    EXPECT_NE(Connection(Connection::OpenFailed{"COM1"}), Connection(Connection::OpenFailed{"COM2"}));
    // An OpenFailed with an empty port is still its own case and never equals NoPort.
    EXPECT_NE(Connection(Connection::OpenFailed{""}), Connection(Connection::NoPort{}));
    EXPECT_EQ(Overlay(Overlay::Download{3, std::nullopt, false}), Overlay(Overlay::Download{3, std::nullopt, false}));
    // Download cards differ as soon as the total or the cancelling flag differs.
    EXPECT_NE(Overlay(Overlay::Download{3, 10, false}), Overlay(Overlay::Download{3, std::nullopt, false}));
    EXPECT_NE(Overlay(Overlay::Download{3, 10, false}), Overlay(Overlay::Download{3, 10, true}));
    EXPECT_NE(Overlay(Overlay::Message{"a", "b"}), Overlay(Overlay::Message{"a", "c"}));
    EXPECT_NE(Overlay(Overlay::About{}), Overlay(Overlay::Version{}));
    EXPECT_NE((PortMenuRow{"COM3", "", true}), (PortMenuRow{"COM3", "", false}));
}

// The ids of the device keys, in the order the view lists them.
std::vector<std::string> keyIds(const Content& content) {
    std::vector<std::string> ids;
    for (const auto& key : deviceKeys(content)) ids.push_back(key.id);
    return ids;
}

TEST_F(MainViewTexts, RecKeyOnlyForUnknownModelsAndModelsWithALogger) {
    const std::vector<std::string> all{"key:C", "key:F", "key:L", "key:M", "key:N", "key:E"};
    EXPECT_EQ(keyIds(connectedTo(std::nullopt)), all);
    EXPECT_EQ(keyIds(connectedTo(MeterModel::zvr821)), all);
    // The ZVR-820K loses only the last key, key:E, which is REC.
    EXPECT_EQ(keyIds(connectedTo(MeterModel::zvr820K)),
              std::vector<std::string>(all.begin(), all.end() - 1));
    // Content{} has no model, so the full list comes back and index 4 is key:N, the EXIT key.
    const auto keys = deviceKeys(Content{});
    EXPECT_EQ(keys[4].label, "EXIT");
    EXPECT_EQ(keys[4].command, MeterCommand::exitMaxMin);
    EXPECT_EQ(keys[5].label, "REC");
}

TEST_F(MainViewTexts, DeviceKeysNeedAConnectionWithoutCard) {
    Content content = connectedTo(std::nullopt);
    // Connected but without a reading, every key but EXIT is usable; EXIT needs a reading in
    // MAX/MIN mode.
    for (const auto& key : deviceKeys(content))
        EXPECT_EQ(isDeviceKeyEnabled(key.command, content), key.id != "key:N") << key.id;

    content.reading = readingWith(0x04);  // MAX/MIN mode
    EXPECT_TRUE(isDeviceKeyEnabled(MeterCommand::exitMaxMin, content));
    content.reading = readingWith(0x00);
    EXPECT_FALSE(isDeviceKeyEnabled(MeterCommand::exitMaxMin, content));

    // Each kind of card disables all device keys and all four log commands, whatever the
    // connection.
    const Overlay cards[] = {Overlay::Message{"t", "b"}, Overlay::Download{}, Overlay::About{}, Overlay::Version{},
                             Overlay::ConfirmQuit{}};
    for (const auto& card : cards) {
        content.overlay = card;
        for (const auto& key : deviceKeys(content)) EXPECT_FALSE(isDeviceKeyEnabled(key.command, content)) << key.id;
        for (const char* id : {"log:start", "log:pause", "log:stop", "log:interval"})
            EXPECT_FALSE(MainWindowCommands::isEnabled(id, content)) << id;
    }

    // A lost connection disables the keys even for a known model.
    content = connectedTo(MeterModel::zvr821);
    content.connection = Connection::NoResponse{};
    EXPECT_FALSE(isDeviceKeyEnabled(MeterCommand::weighting, content));
}

TEST_F(MainViewTexts, AKnownModelAllowsOnlyItsOwnControls) {
    const Content small = connectedTo(MeterModel::zvr820K);
    // The ZVR-820K has no logger, so its REC command stays disabled while LEVEL works.
    EXPECT_FALSE(isDeviceKeyEnabled(MeterCommand::record, small));
    EXPECT_TRUE(isDeviceKeyEnabled(MeterCommand::level, small));
    EXPECT_TRUE(isDeviceKeyEnabled(MeterCommand::record, connectedTo(MeterModel::zvr821)));
}

TEST_F(MainViewTexts, LogButtonsFollowTheLoggerState) {
    using State = LiveLogger::State;
    struct Case {
        State state;
        bool connectedWithModel;
        bool start, pause, stop, interval;
    } cases[] = {
        {State::stopped, true, true, false, false, true},
        {State::stopped, false, false, false, false, true},
        {State::running, true, false, true, true, false},
        {State::paused, false, true, false, true, false},
    };
    // Start needs a connection with a known model only when stopped; a paused log can resume
    // without one. Pause needs running, stop needs running or paused, and the interval may change
    // only while stopped.
    for (const auto& c : cases) {
        Content content = c.connectedWithModel ? connectedTo(MeterModel::zvr820K) : Content{};
        content.logState = c.state;
        EXPECT_EQ(MainWindowCommands::isEnabled("log:start", content), c.start);
        EXPECT_EQ(MainWindowCommands::isEnabled("log:pause", content), c.pause);
        EXPECT_EQ(MainWindowCommands::isEnabled("log:stop", content), c.stop);
        EXPECT_EQ(MainWindowCommands::isEnabled("log:interval", content), c.interval);
        // An unknown log id is disabled in every state.
        EXPECT_FALSE(MainWindowCommands::isEnabled("log:other", content));
    }
    // Connected, but the model is not known yet.
    EXPECT_FALSE(MainWindowCommands::isEnabled("log:start", connectedTo(std::nullopt)));
}

TEST_F(MainViewTexts, MenusHoldTheirItemsInOrder) {
    std::vector<std::string> ids;
    for (const auto& entry : menuBarEntries()) ids.push_back(entry.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"menu:file", "menu:view", "menu:help"}));
    // Labels keep their ampersand; the character after it is the mnemonic, drawn underlined.
    EXPECT_EQ(L10n::tr(menuBarEntries()[0].labelKey), "&File");

    const auto file = menuItems("menu:file");
    ASSERT_EQ(file.size(), 4u);
    // The shortcut text is kept apart from the label; a separator is an item with id "-" and every
    // other field empty.
    EXPECT_EQ(file[0], (MenuItem{"mi:open", "&Open…", "Ctrl+O", false, false, std::nullopt, "open"}));
    EXPECT_EQ(file[1], (MenuItem{"mi:download", "&Download Memory…", "Ctrl+D", false, false, std::nullopt, "download"}));
    EXPECT_EQ(file[2], (MenuItem{"-", "", "", false, false, std::nullopt, std::nullopt}));
    EXPECT_TRUE(file[2].isSeparator());
    EXPECT_EQ(file[3], (MenuItem{"mi:exit", "E&xit", "Alt+F4", false, false, std::nullopt, "exit"}));

    const auto view = menuItems("menu:view");
    ASSERT_EQ(view.size(), 1u);
    // Only this item has the fourth field set; it is the one entry that opens a submenu.
    EXPECT_EQ(view[0], (MenuItem{"mi:language", "&Language", "", true, false, std::nullopt, "language"}));

    ids.clear();
    for (const auto& item : menuItems("menu:help")) ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"mi:manual", "-", "mi:about", "mi:version"}));
    EXPECT_EQ(menuItems("menu:help")[0].shortcut, "F1");
    const auto help = menuItems("menu:help");
    ASSERT_EQ(help.size(), 4u);
    EXPECT_EQ(help[0], (MenuItem{"mi:manual", "User &Manual", "F1", false, false, std::nullopt, "help"}));
    EXPECT_TRUE(help[1].isSeparator());
    EXPECT_EQ(help[2], (MenuItem{"mi:about", "&About", "", false, false, std::nullopt, "about"}));
    EXPECT_EQ(help[3], (MenuItem{"mi:version", "&Version", "", false, false, std::nullopt, "version"}));
    EXPECT_TRUE(menuItems("menu:other").empty());
}

TEST_F(MainViewTexts, LanguageSubmenuNamesEachLanguageInItsOwnFont) {
    // The booted language, English, is the only row with the fifth field set, and each row carries
    // a font that can show its own name.
    const auto items = languageMenuItems("mi:language");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], (MenuItem{"mi:lang:en-US", "English", "", false, true, "Segoe UI", std::nullopt}));
    EXPECT_EQ(items[1], (MenuItem{"mi:lang:zh-Hant", "繁體中文", "", false, false, "Microsoft JhengHei UI", std::nullopt}));
    EXPECT_TRUE(languageMenuItems("mi:open").empty());
    EXPECT_TRUE(MainWindowCommands::isEnabled("mi:language", Content{}));
}

TEST(MainViewMenus, WithoutLanguagesTheLanguageItemIsDisabled) {
    // Boots a catalogue with no languages; with nothing to pick, the language item is disabled and
    // every label falls back to its key.
    TestTexts::bootEmpty();
    EXPECT_TRUE(languageMenuItems("mi:language").empty());
    EXPECT_FALSE(MainWindowCommands::isEnabled("mi:language", Content{}));
    // Every text shows its key.
    EXPECT_EQ(menuItems("menu:view")[0].label, "menu.view.language");
}

TEST_F(MainViewTexts, DownloadItemNeedsAConnectedLoggerWhileNotLogging) {
    // Everything but the download item is enabled with no connection, including any mi:lang: id,
    // even one naming no known language; unknown ids and separators are not.
    for (const char* id : {"mi:open", "mi:exit", "mi:manual", "mi:about", "mi:version", "mi:lang:xx"})
        EXPECT_TRUE(MainWindowCommands::isEnabled(id, Content{})) << id;
    EXPECT_FALSE(MainWindowCommands::isEnabled("mi:other", Content{}));
    EXPECT_FALSE(MainWindowCommands::isEnabled("-", Content{}));

    Content content = connectedTo(MeterModel::zvr821);
    // Download needs the ZVR-821 here: the ZVR-820K, a paused log and an open card each disable
    // it.
    EXPECT_TRUE(MainWindowCommands::isEnabled("mi:download", content));
    // The REC key shows for an unknown model, but the download waits for it.
    EXPECT_FALSE(MainWindowCommands::isEnabled("mi:download", connectedTo(std::nullopt)));
    EXPECT_FALSE(MainWindowCommands::isEnabled("mi:download", connectedTo(MeterModel::zvr820K)));
    content.logState = LiveLogger::State::paused;
    EXPECT_FALSE(MainWindowCommands::isEnabled("mi:download", content));
    content.logState = LiveLogger::State::stopped;
    content.overlay = Overlay::About{};
    EXPECT_FALSE(MainWindowCommands::isEnabled("mi:download", content));
}

}}  // namespace ZVR_UNIT_ID
