/*
 * Tests how help gets opened. HelpLauncher picks a compiled help file, which goes to a viewer, or
 * else a loose page, which goes to the shell; a FakeSystem stands in for the system, holds files
 * as a set of paths and logs every viewer, window and shell call. helpWindowPlacement sizes the
 * viewer, HelpTopicFor picks each window state's topic, and MainWindowController asks its host for
 * help and shows a message card when that fails. Because the launcher keeps what it learned
 * between calls, case loops build a fresh FakeSystem and launcher for each case.
 */
#include "app/main/HelpLauncher.h"
#include "app/help/HelpTopicFor.h"
#include "app/main/HelpLauncherTopics.h"
#include "app/main/MainWindowController.h"
#include "app/tests/FakeControlHost.h"
#include "app/tests/FakeFilesHost.h"
#include "app/tests/MainWindowProbe.h"
#include "app/tests/TestTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

// Google Test calls this to print a Box in a failure message, as (left, top)-(right, bottom), so a
// wrong placement shows as coordinates rather than raw bytes.
void PrintTo(const HelpLauncher::Box& box, std::ostream* out) {
    *out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

namespace { namespace ZVR_UNIT_ID {

using Box = HelpLauncher::Box;
using Opened = HelpLauncher::Opened;

// The system as a set of files and a log of what was asked of the viewer,
// the window manager and the shell.
class FakeSystem : public HelpLauncher::System {
public:
    // The expected paths below are built on this folder: the help file and pages sit in its help
    // subfolder.
    std::optional<std::string> folder = R"(C:\Apps\NOVARK\bin)";
    std::string working = R"(D:\Work)";
    std::map<std::string, std::string> variables;
    std::set<std::string> files;
    bool moduleLoads = true;
    bool entryThere = true;
    // This handle is in liveWindows, so the first viewer window counts as alive; a case that sets
    // 0 makes the viewer report no window.
    HelpLauncher::WindowHandle viewerWindow = 0x100;  // 0: the viewer opens no window
    bool shellAccepts = true;
    // windowExists answers from this set, so erasing a handle is how a test closes a viewer
    // window.
    std::set<HelpLauncher::WindowHandle> liveWindows{0x100, 0x200};
    // At 600 x 400 this box is smaller than the 1100 x 660 the placement wants on the default work
    // area, so the first open moves it.
    Box viewerBox{10, 10, 610, 410};
    std::optional<Box> work = Box{0, 0, 1280, 720};

    // Counters that show which steps the launcher tried, and how often, across several calls.
    int moduleLoadsTried = 0;
    int entryLookups = 0;
    std::vector<std::string> displayed;
    std::vector<std::string> shellOpened;
    std::vector<std::pair<HelpLauncher::WindowHandle, Box>> moves;

    std::optional<std::string> programFolder() const override { return folder; }
    std::string workingDirectory() const override { return working; }
    std::map<std::string, std::string> environment() const override { return variables; }
    bool fileExists(const std::string& path) const override { return files.contains(path); }
    bool loadViewerModule() override {
        ++moduleLoadsTried;
        return moduleLoads;
    }
    bool findViewerEntry() override {
        ++entryLookups;
        return entryThere;
    }
    HelpLauncher::WindowHandle displayTopic(const std::string& url) override {
        displayed.push_back(url);
        return viewerWindow;
    }
    bool windowExists(HelpLauncher::WindowHandle window) const override {
        return liveWindows.contains(window);
    }
    // The handle is ignored: every window reports the one viewerBox.
    std::optional<Box> windowBox(HelpLauncher::WindowHandle) const override { return viewerBox; }
    std::optional<Box> workArea(HelpLauncher::WindowHandle) const override { return work; }
    // The move is logged and also kept as the new box, so a later windowBox sees where the
    // launcher put the window.
    void moveWindow(HelpLauncher::WindowHandle window, const Box& box) override {
        moves.emplace_back(window, box);
        viewerBox = box;
    }
    bool shellOpen(const std::string& path) override {
        shellOpened.push_back(path);
        return shellAccepts;
    }
};

// The English page lies under topics\en, the Chinese one directly under topics, as the
// compiled-topic test shows for the file's inner paths.
const std::string chmBesideProgram = R"(C:\Apps\NOVARK\bin\help\ZVR8.chm)";
const std::string englishPageBesideProgram = R"(C:\Apps\NOVARK\bin\help\topics\en\download.htm)";
const std::string chinesePageBesideProgram = R"(C:\Apps\NOVARK\bin\help\topics\download.htm)";

class HelpLauncherTest : public testing::Test {
protected:
    FakeSystem system;
    HelpLauncher launcher{system};
};

TEST_F(HelpLauncherTest, ChoosesTheCompiledFileThenTheLoosePageThenNothing) {
    struct Case {
        const char* name;
        bool chm;
        bool page;
        Opened expected;
    } cases[] = {
        {"both", true, true, Opened::compiledHelp},
        {"compiled file only", true, false, Opened::compiledHelp},
        {"loose pages only", false, true, Opened::loosePage},
        {"nothing", false, false, Opened::nothing},
    };
    // A fresh system and launcher per case, so no module loaded in one case carries into the next.
    for (const Case& c : cases) {
        FakeSystem fresh;
        if (c.chm) fresh.files.insert(chmBesideProgram);
        if (c.page) fresh.files.insert(englishPageBesideProgram);
        HelpLauncher each(fresh);
        // With both present the compiled file wins, and a loose page is opened only when no help
        // file exists.
        EXPECT_EQ(each.open("en-US", HelpTopic::download), c.expected) << c.name;
        EXPECT_EQ(fresh.displayed.size(), c.chm ? 1u : 0u) << c.name;
        EXPECT_EQ(fresh.shellOpened.size(), c.expected == Opened::loosePage ? 1u : 0u) << c.name;
        // The viewer is loaded only for a help file that was found.
        EXPECT_EQ(fresh.moduleLoadsTried, c.chm ? 1 : 0) << c.name;
    }
}

// en-US maps to the topics/en folder inside the file, while zh-Hant and ZH-tw (letter case aside)
// both map to the topics folder itself.
TEST_F(HelpLauncherTest, CompiledTopicIsTheFilePathFollowedByTheLanguagesTopic) {
    system.files.insert(chmBesideProgram);
    launcher.open("en-US", HelpTopic::index);
    launcher.open("zh-Hant", HelpTopic::index);
    launcher.open("ZH-tw", HelpTopic::records);
    ASSERT_EQ(system.displayed.size(), 3u);
    EXPECT_EQ(system.displayed[0], chmBesideProgram + "::/topics/en/index.htm");
    EXPECT_EQ(system.displayed[1], chmBesideProgram + "::/topics/index.htm");
    EXPECT_EQ(system.displayed[2], chmBesideProgram + "::/topics/records.htm");
}

// The ZVR8_HELP_DIR variable's folder is looked at first, but a folder without the file is passed
// over for the one beside the program.
TEST_F(HelpLauncherTest, TheHelpFolderVariableComesFirstAndAMissingFileIsPassedOver) {
    system.variables["ZVR8_HELP_DIR"] = R"(E:\Help)";
    system.files.insert(chmBesideProgram);
    EXPECT_EQ(launcher.locateHelpFile(), chmBesideProgram) << "the variable's folder holds no file";
    system.files.insert(R"(E:\Help\ZVR8.chm)");
    EXPECT_EQ(launcher.locateHelpFile(), R"(E:\Help\ZVR8.chm)");
    // Under a parent's Resources, as in a build tree.
    FakeSystem tree;
    // No file beside the program: the lookup climbs from C:\Apps\NOVARK\bin and finds the file
    // under C:\Apps\Resources, two levels up.
    tree.files.insert(R"(C:\Apps\Resources\help\ZVR8.chm)");
    EXPECT_EQ(HelpLauncher(tree).locateHelpFile(), R"(C:\Apps\Resources\help\ZVR8.chm)");
}

// The module, the entry and the viewer window are each needed; whichever is missing, the launcher
// turns to the Chinese loose page for zh-Hant and moves no window.
TEST_F(HelpLauncherTest, EachMissingStepOfTheViewerFallsThroughToTheLoosePage) {
    struct Case {
        const char* name;
        bool moduleLoads;
        bool entryThere;
        HelpLauncher::WindowHandle window;
    } cases[] = {
        {"no viewer module", false, true, 0x100},
        {"no entry point", true, false, 0x100},
        {"no viewer window", true, true, 0},
    };
    for (const Case& c : cases) {
        FakeSystem fresh;
        fresh.files = {chmBesideProgram, chinesePageBesideProgram};
        fresh.moduleLoads = c.moduleLoads;
        fresh.entryThere = c.entryThere;
        fresh.viewerWindow = c.window;
        HelpLauncher each(fresh);
        EXPECT_EQ(each.open("zh-Hant", HelpTopic::download), Opened::loosePage) << c.name;
        EXPECT_EQ(fresh.shellOpened, std::vector<std::string>{chinesePageBesideProgram}) << c.name;
        EXPECT_TRUE(fresh.moves.empty()) << c.name;
    }
}

// A failed module load is tried again on the next open, and a loaded module is kept. The entry is
// likewise looked up on each open until found: two failed loads and no lookups, then three loads
// and two failed lookups, then one more lookup, and only the last two opens reach the viewer.
TEST_F(HelpLauncherTest, ModuleIsLoadedOnceAndTheEntryLookedUpUntilFound) {
    system.files.insert(chmBesideProgram);
    system.moduleLoads = false;
    launcher.open("en-US", HelpTopic::index);
    launcher.open("en-US", HelpTopic::index);
    EXPECT_EQ(system.moduleLoadsTried, 2) << "a failed load is tried again";
    EXPECT_EQ(system.entryLookups, 0);

    system.moduleLoads = true;
    system.entryThere = false;
    launcher.open("en-US", HelpTopic::index);
    launcher.open("en-US", HelpTopic::index);
    EXPECT_EQ(system.moduleLoadsTried, 3) << "a loaded module is not loaded again";
    EXPECT_EQ(system.entryLookups, 2);

    system.entryThere = true;
    launcher.open("en-US", HelpTopic::index);
    launcher.open("en-US", HelpTopic::index);
    EXPECT_EQ(system.moduleLoadsTried, 3);
    EXPECT_EQ(system.entryLookups, 3) << "a found entry is kept";
    EXPECT_EQ(system.displayed.size(), 2u);
}

TEST_F(HelpLauncherTest, AViewerIsPlacedOnceAndKeepsWhatTheUserMadeOfIt) {
    system.files.insert(chmBesideProgram);
    EXPECT_EQ(launcher.open("en-US", HelpTopic::index), Opened::compiledHelp);
    ASSERT_EQ(system.moves.size(), 1u);
    // The width is min(1280, 1160) - 60 = 1100 and the height min(720, 840) - 60 = 660, centred:
    // left (1280 - 1100) / 2 = 90, top (720 - 660) / 2 = 30.
    EXPECT_EQ(system.moves[0].second, (Box{90, 30, 1190, 690})) << "1100 x 660 centred on 1280 x 720";

    // A window the launcher already placed and still sees alive is not resized, even when it is
    // now far below the placement size.
    system.viewerBox = {5, 5, 405, 305};  // the user made it small
    launcher.open("en-US", HelpTopic::live);
    EXPECT_EQ(system.moves.size(), 1u) << "the same living window is not moved again";

    // The user closed it; the viewer opens again with the same handle.
    system.liveWindows.erase(0x100);
    launcher.open("en-US", HelpTopic::live);
    EXPECT_EQ(system.moves.size(), 2u);

    // Another viewer window is placed once too.
    system.viewerWindow = 0x200;
    system.viewerBox = {0, 0, 300, 300};
    launcher.open("en-US", HelpTopic::live);
    ASSERT_EQ(system.moves.size(), 3u);
    EXPECT_EQ(system.moves[2].first, 0x200u);
}

// With no work area known the launcher does not try to place the viewer, and the topic still
// counts as opened.
TEST_F(HelpLauncherTest, NoWorkAreaLeavesTheViewerWhereItOpened) {
    system.files.insert(chmBesideProgram);
    system.work.reset();
    EXPECT_EQ(launcher.open("en-US", HelpTopic::index), Opened::compiledHelp);
    EXPECT_TRUE(system.moves.empty());
}

// The target is the work area capped at 1160 x 840, less 60 each way, centred, with any half pixel
// dropped. For 1921..3200 by 41..1080 that gives 1100 x 780 at left 1921 + 179 / 2 = 2010 and top
// 41 + 259 / 2 = 170. A window is left alone only when it is within 40 of the target both ways
// (1060 x 740 here). A window wider than the target, such as 1500, is brought down to 1100.
TEST(HelpWindowPlacement, SmallWindowsGrowToTheCappedWorkAreaCentred) {
    struct Case {
        const char* name;
        Box window;
        Box work;
        std::optional<Box> expected;
    } cases[] = {
        {"1280 x 720", {0, 0, 400, 300}, {0, 0, 1280, 720}, Box{90, 30, 1190, 690}},
        {"large monitor capped at 1160 x 840",
         {0, 0, 400, 300},
         {0, 0, 2560, 1400},
         Box{730, 310, 1830, 1090}},
        {"work area off the origin, odd remainder",
         {0, 0, 400, 300},
         {1921, 41, 3200, 1080},
         Box{2010, 170, 3110, 950}},
        {"large enough already", {0, 0, 1060, 740}, {0, 0, 1920, 1080}, std::nullopt},
        {"wide but too low", {0, 0, 1500, 739}, {0, 0, 1920, 1080}, Box{410, 150, 1510, 930}},
        {"tall but too narrow", {0, 0, 1059, 1000}, {0, 0, 1920, 1080}, Box{410, 150, 1510, 930}},
    };
    for (const Case& c : cases) EXPECT_EQ(helpWindowPlacement(c.window, c.work), c.expected) << c.name;
}

// Loose pages are searched for under the program folder, then its parents, then the working
// folder. The first found wins, so the page two levels up beats the working folder's.
TEST_F(HelpLauncherTest, LoosePagesAreLookedForUnderTheProgramItsParentsThenTheWorkingFolder) {
    const std::string parentPage = R"(C:\Apps\help\topics\en\faq.htm)";
    const std::string workingPage = R"(D:\Work\help\topics\en\faq.htm)";
    system.files = {workingPage, parentPage};
    EXPECT_EQ(launcher.open("en-US", HelpTopic::faq), Opened::loosePage);
    EXPECT_EQ(system.shellOpened, std::vector<std::string>{parentPage});

    system.files = {workingPage};
    system.shellOpened.clear();
    launcher.open("en-US", HelpTopic::faq);
    EXPECT_EQ(system.shellOpened, std::vector<std::string>{workingPage});

    // A drive's root as the working folder adds no second separator.
    FakeSystem atRoot;
    atRoot.folder.reset();
    atRoot.working = R"(D:\)";
    atRoot.files = {R"(D:\help\topics\en\faq.htm)"};
    EXPECT_EQ(HelpLauncher(atRoot).open("en-US", HelpTopic::faq), Opened::loosePage);
}

// A shell that refuses the first page found ends the search: nothing is opened, and the working
// folder's page is never tried.
TEST_F(HelpLauncherTest, AShellFailureOnTheFirstPageFoundIsFinal) {
    system.files = {englishPageBesideProgram, R"(D:\Work\help\topics\en\download.htm)"};
    system.shellAccepts = false;
    EXPECT_EQ(launcher.open("en-US", HelpTopic::download), Opened::nothing);
    EXPECT_EQ(system.shellOpened, std::vector<std::string>{englishPageBesideProgram});
}

// ---- The topic each window asks for ------------------------------------------

TEST(HelpTopicFor, MainWindowF1FollowsWhatTheUserIsBusyWith) {
    using namespace MainView;
    // Each case starts from a connected content, so only the changes the case makes can pick a
    // topic other than index.
    const auto connected = [] {
        Content content;
        content.connection = Connection::Connected{};
        return content;
    };
    // The cases show the order: the download card beats running logging, and running or paused
    // logging beats an open port menu. The port menu alone, and any connection state short of
    // connected, give connect. Message, about, version and menu-bar menus do not count, so the
    // topic beneath them stands.
    struct Case {
        const char* name;
        std::function<void(Content&)> state;
        HelpTopic expected;
    } cases[] = {
        {"connected and idle", [](Content&) {}, HelpTopic::index},
        {"the download card", [](Content& c) { c.overlay = Overlay::Download{}; }, HelpTopic::download},
        {"the download card over running logging",
         [](Content& c) {
             c.overlay = Overlay::Download{};
             c.logState = LiveLogger::State::running;
         },
         HelpTopic::download},
        {"the quit question", [](Content& c) { c.overlay = Overlay::ConfirmQuit{}; }, HelpTopic::live},
        {"logging runs", [](Content& c) { c.logState = LiveLogger::State::running; }, HelpTopic::live},
        {"logging paused", [](Content& c) { c.logState = LiveLogger::State::paused; }, HelpTopic::live},
        {"the interval menu", [](Content& c) { c.intervalMenuOpen = true; }, HelpTopic::live},
        {"logging runs with the port menu open",
         [](Content& c) {
             c.logState = LiveLogger::State::running;
             c.portMenu = std::vector<PortMenuRow>{};
         },
         HelpTopic::live},
        {"the port menu", [](Content& c) { c.portMenu = std::vector<PortMenuRow>{}; }, HelpTopic::connect},
        {"searching", [](Content& c) { c.connection = Connection::Searching{}; }, HelpTopic::connect},
        {"no response", [](Content& c) { c.connection = Connection::NoResponse{}; }, HelpTopic::connect},
        {"the port failed", [](Content& c) { c.connection = Connection::OpenFailed{"COM3"}; },
         HelpTopic::connect},
        {"a message card does not count",
         [](Content& c) {
             c.overlay = Overlay::Message{"t", "b"};
         },
         HelpTopic::index},
        {"the about card while searching",
         [](Content& c) {
             c.overlay = Overlay::About{};
             c.connection = Connection::Searching{};
         },
         HelpTopic::connect},
        {"the version card", [](Content& c) { c.overlay = Overlay::Version{}; }, HelpTopic::index},
        {"a menu-bar menu", [](Content& c) { c.menuOpen = "menu:help"; }, HelpTopic::index},
    };
    for (const Case& c : cases) {
        Content content = connected();
        c.state(content);
        EXPECT_EQ(HelpTopicFor::mainWindow(content), c.expected) << c.name;
    }
}

// Only the exact name chart or an id starting axis: picks the chart topic. charts, a check box and
// a row fall to records, as does no focus at all.
TEST(HelpTopicFor, RecordWindowsPreviewsAndTheManualItem) {
    EXPECT_EQ(HelpTopicFor::recordWindow("chart"), HelpTopic::chart);
    EXPECT_EQ(HelpTopicFor::recordWindow("axis:value"), HelpTopic::chart);
    EXPECT_EQ(HelpTopicFor::recordWindow("axis:"), HelpTopic::chart);
    EXPECT_EQ(HelpTopicFor::recordWindow("chk:chart"), HelpTopic::records);
    EXPECT_EQ(HelpTopicFor::recordWindow("row:3"), HelpTopic::records);
    EXPECT_EQ(HelpTopicFor::recordWindow("charts"), HelpTopic::records);
    EXPECT_EQ(HelpTopicFor::recordWindow(std::nullopt), HelpTopic::records);
    EXPECT_EQ(HelpTopicFor::printPreview, HelpTopic::print);
    EXPECT_EQ(HelpTopicFor::manual, HelpTopic::index);
}

// ---- The main window's help requests -------------------------------------------

class HelpHost : public MainWindowController::Host, public MainControlHost {
public:
    // False by default, so a test that does not set it sees launchHelp report failure.
    bool helpOpens = false;
    std::vector<std::pair<std::string, HelpTopic>> asked;
    int repaints = 0;

    // Every window call succeeds and nothing posted or delayed runs, so these tests see only
    // repaints and help requests.
    bool openWindow(const std::string&, int, int) override { return true; }
    bool hasWindow() const override { return true; }
    WindowBox box() override { return {}; }
    void destroyWindow() override {}
    void repaint() override { ++repaints; }
    void setTitle(const std::string&) override {}
    void post(std::function<void()>) override {}
    void after(double, std::function<void()>) override {}
    double now() const override { return 0; }
    WorkQueue workQueue() override { return {}; }
    bool savePreferences(const AppPreferences&) override { return true; }
    // Each request is logged with the language code the controller passed, and answers what the
    // test set.
    bool launchHelp(const std::string& code, HelpTopic topic) override {
        asked.emplace_back(code, topic);
        return helpOpens;
    }
};

class MainWindowHelpTest : public testing::Test {
protected:
    // Tests here change the shared language, so English is booted again before and after each one
    // to keep that change from reaching another test.
    void SetUp() override { TestTexts::bootEnglish(); }
    void TearDown() override { TestTexts::bootEnglish(); }

    HelpHost host;
    FakeControlHost controls;
    FakeFilesHost files;
    // The same HelpHost serves as both the window host and the control host, so help requests and
    // repaints land in one log.
    MainWindowController window{host, host, files, controls, AppPreferences{}, std::nullopt};
};

TEST_F(MainWindowHelpTest, F1AsksForTheStatesTopicInTheCurrentLanguage) {
    host.helpOpens = true;
    // Running logging asks for the live topic; the next press, with logging stopped and the port
    // menu open, asks for connect.
    MainWindowProbe(window).content().logState = LiveLogger::State::running;
    window.helpKey();
    MainWindowProbe(window).content().logState = LiveLogger::State::stopped;
    MainWindowProbe(window).content().portMenu = std::vector<MainView::PortMenuRow>{};
    window.helpKey();
    // The language is read at each request, so switching to zh-Hant changes the code for the next
    // one without touching the window.
    L10n::shared().setLanguage("zh-Hant");
    window.openHelp(HelpTopic::records);
    using Asked = std::pair<std::string, HelpTopic>;
    EXPECT_EQ(host.asked, (std::vector<Asked>{{"en-US", HelpTopic::live},
                                              {"en-US", HelpTopic::connect},
                                              {"zh-Hant", HelpTopic::records}}));
    // When help opens, no card is shown and the open port menu stays as it was.
    EXPECT_TRUE(window.content().overlay.isNone());
    EXPECT_TRUE(window.content().portMenu) << "opening help leaves the menus as they are";
}

TEST_F(MainWindowHelpTest, WithoutALanguageTheEnglishPagesAreAsked) {
    // With no language booted at all, the controller falls back to en-US for the code it passes.
    TestTexts::bootEmpty();
    host.helpOpens = true;
    window.openHelp(HelpTopic::index);
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0].first, "en-US");
}

TEST_F(MainWindowHelpTest, HelpThatCannotOpenReplacesAnyCardWithTheMissingHelpCard) {
    // The card's title and body come from these two keys, so the expected message below is exactly
    // these texts.
    const std::map<std::string, std::string> texts{{"message.helpMissing.title", "Help not found"},
                                                   {"message.helpMissing.body", "Not installed."}};
    L10n::shared().boot("en-US",
                        LanguageCatalog({LanguageBundle{"en-US", "English", "Segoe UI", 10, texts}}, "lang"));
    // A download card is up when F1 comes, so the request names download. The failure then puts
    // the missing-help card in its place, with one repaint.
    MainWindowProbe(window).content().overlay = MainView::Overlay::Download{3, 10, false};
    window.helpKey();
    EXPECT_EQ(host.asked.back().second, HelpTopic::download);
    EXPECT_EQ(window.content().overlay,
              MainView::Overlay(MainView::Overlay::Message{"Help not found", "Not installed."}));
    EXPECT_EQ(host.repaints, 1);
}

TEST_F(MainWindowHelpTest, AHostWithoutHelpShowsTheCard) {
    class Bare : public HelpHost {
    public:
        // This defers to the base Host's launchHelp, so the test checks that a host giving no help
        // of its own also ends with the message card.
        bool launchHelp(const std::string& code, HelpTopic topic) override {
            return MainWindowController::Host::launchHelp(code, topic);
        }
    } bare;
    MainWindowController plain{bare, bare, files, controls, AppPreferences{}, std::nullopt};
    plain.openHelp(HelpTopic::index);
    EXPECT_TRUE(plain.content().overlay.is<MainView::Overlay::Message>());
}

}}  // namespace ZVR_UNIT_ID
