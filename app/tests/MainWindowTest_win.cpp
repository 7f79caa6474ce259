// The main window under Wine: in this process through its adapter, and the
// program itself started as a user would start it.
#include "app/main/MainWindow_win.h"

#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "Win32Kit/Win32App.h"
#include "app/StartUp_win.h"
#include "app/tests/MainWindowProbe.h"
#include "app/tests/ProgramProcess_win.h"
#include "app/tests/WindowMessages_win.h"
#include "common/Utf.h"

#include <windows.h>
#include <gdiplus.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using WindowMessages::dispatchPending;

// Each test starts GDI+; TearDown dispatches pending messages before shutting GDI+ down, so any
// painting those messages trigger still runs with it started.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override { GDIPlus::startup(); }
    void TearDown() override {
        dispatchPending();
        GDIPlus::shutdown();
    }
};

// A system window that refuses to be created.
class UncreatableMainWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    // By the Win32 rules, returning -1 from WM_CREATE makes window creation fail.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) return -1;
        return MainWindow::handleMessage(message, wParam, lParam);
    }
};

TEST_F(MainWindowTest, AWindowThatCannotBeCreatedEndsTheRunWithFailure) {
    const auto window = std::make_shared<UncreatableMainWindow>(AppPreferences{}, "SIM");
    const auto started = std::chrono::steady_clock::now();
    // The run reports failure with 1 and must not hang in the message loop, hence the 5 s bound.
    EXPECT_EQ(StartUp::runMainWindow(*window), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // The controller cannot be started after the failed creation, and no window remains registered
    // with the app.
    EXPECT_FALSE(window->controller().start());
    EXPECT_TRUE(Win32App::windows().empty());
}

TEST_F(MainWindowTest, TitleBarAnswersClientAreaOnlyWhileAMenuIsOpenAndCloseQuitsUnderACard) {
    const auto window = std::make_shared<MainWindow>(AppPreferences{}, std::nullopt);
    ASSERT_TRUE(window->start());
    HWND hwnd = window->hwnd();
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    // WM_NCHITTEST takes screen coordinates, so offsets from the window's top-left corner are
    // added to its frame.
    const auto at = [&](int x, int y) {
        return SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(frame.left + x, frame.top + y));
    };
    EXPECT_EQ(at(300, 20), HTCAPTION);
    // The window is 1024 px wide, as the program test checks, so 30 px from the right edge lies on
    // the close button.
    EXPECT_EQ(at(1024 - 30, 20), HTCLIENT);  // on the close button
    // While a menu is open, the whole title bar answers client area so that clicks go to the menu;
    // the resize band at the top edge still answers HTTOP.
    MainWindowProbe(window->controller()).content().menuOpen = "menu:file";
    EXPECT_EQ(at(300, 20), HTCLIENT);
    EXPECT_EQ(at(1024 - 30, 20), HTCLIENT);
    EXPECT_EQ(at(300, 2), HTTOP);  // the resize band stays
    window->controller().closeAllMenus();
    // A card leaves the whole title bar to drag the window, its caption
    // buttons included.
    MainWindowProbe(window->controller()).content().overlay = MainView::Overlay::Message{"Help", "The manual is missing."};
    EXPECT_EQ(at(300, 20), HTCAPTION);
    EXPECT_EQ(at(1024 - 30, 20), HTCAPTION);
    EXPECT_EQ(at(300, 2), HTTOP);

    // Nothing is guarded: a close quits at once, card or not.
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    // SendMessage handles the close synchronously: the window is already destroyed and WM_QUIT is
    // already posted.
    EXPECT_FALSE(IsWindow(hwnd));
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// Reads one pixel through the GDI+ flat API; if the call fails the value stays 0, which matches no
// colour checked.
std::uint32_t pixel(const OffscreenBitmap& bitmap, int x, int y) {
    Gdiplus::ARGB argb = 0;
    Gdiplus::DllExports::GdipBitmapGetPixel(bitmap.bmp(), x, y, &argb);
    return argb;
}

// Paints into an offscreen bitmap without ever starting a system window.
TEST_F(MainWindowTest, PaintDrawsTheViewOfItsContent) {
    const auto window = std::make_shared<MainWindow>(AppPreferences{}, std::nullopt);
    OffscreenBitmap image(1024, 720);
    window->paint(image.canvas(), 1024, 720);
    EXPECT_EQ(pixel(image, 600, 20), 0xFFFFFFFFu);   // the title bar
    EXPECT_EQ(pixel(image, 5, 400), 0xFFF2F3F5u);    // the background left of the panels
    int ink = 0;
    // Counts non-white pixels in the title area; more than 50 shows that text was drawn there.
    for (int y = 10; y < 36; ++y)
        for (int x = 16; x < 200; ++x) ink += pixel(image, x, y) != 0xFFFFFFFFu;
    EXPECT_GT(ink, 50) << "the title text";
}

// ---- The program ------------------------------------------------------------

TEST(Program, OpensItsMainWindowOnTheSimulatedMeterAndQuitsOnClose) {
    // Starts the program as its own process on the simulated meter.
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(ProgramProcess::start(L"--com SIM", info)) << GetLastError();

    HWND window = ProgramProcess::waitForMainWindow(info);
    EXPECT_NE(window, nullptr) << "no main window appeared";
    if (window != nullptr) {
        RECT frame{};
        GetWindowRect(window, &frame);
        EXPECT_EQ(frame.right - frame.left, 1024);
        EXPECT_EQ(frame.bottom - frame.top, 720);
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right - client.left, 1024) << "frameless: all of it is client area";
        EXPECT_EQ(client.bottom - client.top, 720);
        // No WS_CAPTION style: the window draws its own title bar.
        EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_CAPTION, 0);
        wchar_t title[64] = {};
        GetWindowTextW(window, title, 64);
        EXPECT_EQ(std::wstring(title), L"NOVARK ZVR-8");
        PostMessageW(window, WM_CLOSE, 0, 0);
    }

    // Waits up to 30 s; a hung program is killed with 99 so that its handle can still be closed,
    // and the exit code check then fails.
    const DWORD waited = WaitForSingleObject(info.hProcess, 30000);
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "the program did not end after the close";
    if (waited != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 99);
    DWORD exitCode = 0;
    GetExitCodeProcess(info.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(info.hProcess);
}

}}  // namespace ZVR_UNIT_ID
