// The help launcher under Wine: F1 in a real main window, the real file
// lookup, the system's viewer module and the placement of a viewer window
// on the real monitor. The viewer call and the shell are watched at the
// launcher's seam, so no viewer or browser opens.
#include "app/main/HelpLauncherSystem_win.h"
#include "app/main/MainWindow_win.h"

#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "app/tests/MainWindowProbe.h"
#include "app/tests/WindowMessages_win.h"
#include "common/Utf.h"
#include "core/settings/HelpLocator.h"
#include "core/text/L10n.h"
#include "core/text/LanguageCatalog.h"
#include "TestPaths.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

namespace fs = std::filesystem;
using WindowMessages::dispatchPending;

// The real system but for the viewer's display call and the shell, which
// are only noted; the program's folder and the help folder variable are the
// test's own.
class WatchedHelpSystem : public Win32HelpSystem {
public:
    std::string folder;
    std::optional<std::string> helpDirectory;
    HelpLauncher::WindowHandle viewer = 0;  // what the viewer answers
    bool realViewer = false;                // HtmlHelpW itself is called
    std::vector<std::string> displayed;
    std::vector<std::string> shellOpened;

    std::optional<std::string> programFolder() const override { return folder; }
    std::string workingDirectory() const override { return folder; }
    std::map<std::string, std::string> environment() const override {
        if (!helpDirectory) return {};
        return {{std::string(HelpLocator::helpDirEnvironmentKey), *helpDirectory}};
    }
    HelpLauncher::WindowHandle displayTopic(const std::string& url) override {
        displayed.push_back(url);
        return realViewer ? Win32HelpSystem::displayTopic(url) : viewer;
    }
    bool shellOpen(const std::string& path) override {
        shellOpened.push_back(path);
        return true;
    }
};

std::string windowsPath(const fs::path& path) {
    std::string text = Utf::fromPath(path);
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The folder of this test program, where the build staged lang/ and help/.
fs::path stagedFolder() {
    return Utf::toPath(LanguageCatalog::executableDirectory().value_or("."));
}

class HelpLauncherUnderWine : public testing::Test {
protected:
    void SetUp() override {
        GDIPlus::startup();
        L10n::shared().boot("en-US", LanguageCatalog::load(Utf::fromPath(stagedFolder() / "lang")));
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        place = fs::path(temp) / ("zvr8-help-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(place);
        fs::create_directories(place / "help");
        system.folder = windowsPath(place);
        system.helpDirectory = windowsPath(place / "help");
        window = std::make_shared<MainWindow>(AppPreferences{}, std::nullopt);
        window->useHelpLauncher(launcher);
        // A real window, left hidden: showing one costs seconds under Wine.
        window->create("NOVARK ZVR-8", 1024, 720);
        ASSERT_NE(window->hwnd(), nullptr);
    }
    void TearDown() override {
        if (window) window->quit();
        dispatchPending();
        window.reset();
        fs::remove_all(place);
        GDIPlus::shutdown();
    }

    // F1 as the window receives it, with the window searching for a meter.
    void pressF1() {
        MainWindowProbe(window->controller()).content().connection = MainView::Connection::Searching{};
        SendMessageW(window->hwnd(), WM_KEYDOWN, VK_F1, 0);
    }

    fs::path place;
    WatchedHelpSystem system;
    HelpLauncher launcher{system};
    std::shared_ptr<MainWindow> window;
};

TEST_F(HelpLauncherUnderWine, F1WithAnEmptyHelpFolderShowsTheHelpMissingCard) {
    pressF1();
    EXPECT_TRUE(system.displayed.empty());
    EXPECT_TRUE(system.shellOpened.empty());
    const auto* card = window->controller().content().overlay.as<MainView::Overlay::Message>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title, "Help not found");
    EXPECT_EQ(card->body, "The help file ZVR8.chm is not installed.");

    OffscreenBitmap image(1024, 720);
    window->paint(image.canvas(), 1024, 720);
    fs::create_directories(Utf::toPath(ZVR_PAINT_IMAGES_DIR));
    EXPECT_TRUE(image.savePNG(std::string(ZVR_PAINT_IMAGES_DIR) + "/main-help-missing.png"));
}

TEST_F(HelpLauncherUnderWine, F1WithLoosePagesAsksTheShellForTheTopicsPageInTheLanguage) {
    writeFile(place / "help/topics/en/connect.htm", "<html></html>");
    writeFile(place / "help/topics/connect.htm", "<html></html>");
    writeFile(place / "help/topics/en/live.htm", "<html></html>");
    pressF1();
    MainWindowProbe(window->controller()).content().logState = LiveLogger::State::running;
    SendMessageW(window->hwnd(), WM_KEYDOWN, VK_F1, 0);
    MainWindowProbe(window->controller()).content().logState = LiveLogger::State::stopped;
    L10n::shared().setLanguage("zh-Hant");
    pressF1();
    EXPECT_EQ(system.shellOpened, (std::vector<std::string>{windowsPath(place / "help/topics/en/connect.htm"),
                                                            windowsPath(place / "help/topics/en/live.htm"),
                                                            windowsPath(place / "help/topics/connect.htm")}));
    EXPECT_TRUE(system.displayed.empty()) << "no help file: the viewer is not asked";
    EXPECT_TRUE(window->controller().content().overlay.isNone());
}

TEST_F(HelpLauncherUnderWine, TheCompiledFileGoesToTheSystemsViewerWhichIsPlacedOnce) {
    const fs::path chm = place / "help" / "ZVR8.chm";
    fs::copy_file(stagedFolder() / "help" / "ZVR8.chm", chm);
    writeFile(place / "help/topics/en/connect.htm", "<html></html>");
    // A small window stands in for the viewer's.
    HWND viewer = CreateWindowExW(0, L"STATIC", L"viewer", WS_OVERLAPPEDWINDOW, 20, 20, 400, 300, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(viewer, nullptr);
    system.viewer = reinterpret_cast<HelpLauncher::WindowHandle>(viewer);

    pressF1();
    if (!system.hasViewerEntry()) {
        // Without hhctrl.ocx's entry the loose page serves.
        EXPECT_TRUE(system.displayed.empty());
        EXPECT_EQ(system.shellOpened,
                  std::vector<std::string>{windowsPath(place / "help/topics/en/connect.htm")});
        DestroyWindow(viewer);
        GTEST_SKIP() << "this Wine has no HtmlHelpW in hhctrl.ocx; the loose page opened";
    }
    EXPECT_EQ(system.displayed, std::vector<std::string>{windowsPath(chm) + "::/topics/en/connect.htm"});
    EXPECT_TRUE(system.shellOpened.empty());
    EXPECT_TRUE(window->controller().content().overlay.isNone());

    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(viewer, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int width = std::min<int>(work.right - work.left, 1160) - 60;
    const int height = std::min<int>(work.bottom - work.top, 840) - 60;
    RECT placed{};
    GetWindowRect(viewer, &placed);
    EXPECT_EQ(placed.right - placed.left, width);
    EXPECT_EQ(placed.bottom - placed.top, height);
    EXPECT_LE(std::abs((placed.left - work.left) - (work.right - placed.right)), 1) << "centred across";
    EXPECT_LE(std::abs((placed.top - work.top) - (work.bottom - placed.bottom)), 1) << "centred down";

    // The user moves it; the next topic shows in the same window, left where it is.
    SetWindowPos(viewer, nullptr, 5, 5, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    L10n::shared().setLanguage("zh-Hant");
    window->controller().openHelp(HelpTopic::records);
    ASSERT_EQ(system.displayed.size(), 2u);
    EXPECT_EQ(system.displayed[1], windowsPath(chm) + "::/topics/records.htm");
    GetWindowRect(viewer, &placed);
    EXPECT_EQ(placed.left, 5);
    EXPECT_EQ(placed.right - placed.left, 500);

    // A viewer that opens no window: the loose page serves.
    system.viewer = 0;
    L10n::shared().setLanguage("en-US");
    pressF1();
    EXPECT_EQ(system.shellOpened,
              std::vector<std::string>{windowsPath(place / "help/topics/en/connect.htm")});
    DestroyWindow(viewer);
}

// Wine's viewer runs without a browser engine here (the test prefix has
// none): either it still opens its window, which is then placed, or it opens
// none and the loose page serves.
TEST_F(HelpLauncherUnderWine, TheSystemsViewerItselfOpensTheTopicOrTheLoosePageServes) {
    fs::copy_file(stagedFolder() / "help" / "ZVR8.chm", place / "help" / "ZVR8.chm");
    writeFile(place / "help/topics/en/connect.htm", "<html></html>");
    system.realViewer = true;
    pressF1();
    if (!system.hasViewerEntry()) GTEST_SKIP() << "this Wine has no HtmlHelpW in hhctrl.ocx";
    ASSERT_EQ(system.displayed.size(), 1u);
    EXPECT_TRUE(window->controller().content().overlay.isNone());
    HWND viewer = FindWindowW(L"HH Parent", nullptr);
    if (system.shellOpened.empty()) {
        ASSERT_NE(viewer, nullptr) << "the viewer reported a window";
        // Placed or left as it was, it is now at least as large as the caps allow less 100.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(viewer, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        RECT placed{};
        GetWindowRect(viewer, &placed);
        EXPECT_GE(placed.right - placed.left, std::min<int>(work.right - work.left, 1160) - 100);
        EXPECT_GE(placed.bottom - placed.top, std::min<int>(work.bottom - work.top, 840) - 100);
        SendMessageW(viewer, WM_CLOSE, 0, 0);
    } else {
        EXPECT_EQ(system.shellOpened,
                  std::vector<std::string>{windowsPath(place / "help/topics/en/connect.htm")});
    }
    RecordProperty("viewerOpened", system.shellOpened.empty() ? "yes" : "no");
}

TEST_F(HelpLauncherUnderWine, RecordWindowsAskThroughTheirWeakOwner) {
    writeFile(place / "help/topics/en/chart.htm", "<html></html>");
    // Held as a record window holds its owner.
    const std::weak_ptr<RecordWindowController::Owner> owner = window->files().recordWindows;
    const auto ask = [&] {
        if (const auto alive = owner.lock()) alive->helpRequested(HelpTopic::chart);
    };
    ask();
    EXPECT_EQ(system.shellOpened, std::vector<std::string>{windowsPath(place / "help/topics/en/chart.htm")});
    window->quit();
    dispatchPending();
    window.reset();
    ask();  // the main window is gone: nothing happens
    EXPECT_EQ(system.shellOpened.size(), 1u);
}

}}  // namespace ZVR_UNIT_ID
