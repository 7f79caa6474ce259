// The windows as they lie on the screen under Wine: each of the three
// windows maximised. (Whether the preview's picture reaches the X screen is
// checked from outside the program, by tools/check-preview-on-screen.)
#include "app/main/MainWindow_win.h"
#include "app/main/RecordWindowWiring_win.h"
#include "app/print/PrintPreviewWindow_win.h"
#include "app/record/RecordWindow_win.h"
#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/Win32App.h"
#include "app/tests/PrintSamples.h"
#include "app/tests/WindowMessages_win.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using WindowMessages::pump;

PrintPreviewWindow* openPreview() {
    for (const auto& window : Win32App::windows())
        if (auto* preview = dynamic_cast<PrintPreviewWindow*>(window.get()); preview && IsWindow(preview->hwnd()))
            return preview;
    return nullptr;
}

std::string rectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

std::shared_ptr<RecordWindowController> recordWindowAt(int x, int y) {
    auto window =
        makeWiredRecordWindow({RecordViewSamples::groupItem(200, 1)},
                              RecordView::Source::memory(MeterModel::zvr821, RecordViewSamples::start), 0);
    EXPECT_TRUE(window->host().openWindow("Record", 900, 600));
    SetWindowPos(RecordWindow::of(*window).hwnd(), HWND_TOP, x, y, 0, 0, SWP_NOSIZE);
    return window;
}

class WindowsOnScreen : public PrintSamples::WithPrintTexts {
protected:
    void SetUp() override {
        WithPrintTexts::SetUp();
        GDIPlus::startup();
    }
    void TearDown() override {
        pump(50);
        GDIPlus::shutdown();
    }
};

// Maximised, each window covers its monitor's work area exactly, no more, so
// that its caption buttons' and status bar's edges lie on the screen. (Wine
// without a window manager leaves the X window at its old size, so the screen
// itself cannot show this here.)
TEST_F(WindowsOnScreen, EachWindowMaximisedFillsTheWorkArea) {
    const auto main = std::make_shared<MainWindow>(AppPreferences{}, std::nullopt);
    ASSERT_TRUE(main->start());
    const auto record = recordWindowAt(40, 40);
    record->printing()->openPreview();
    pump(300);
    ASSERT_NE(openPreview(), nullptr);
    const struct {
        const char* name;
        FramelessWindow* window;
    } windows[] = {{"main", main.get()}, {"record", &RecordWindow::of(*record)}, {"preview", openPreview()}};
    for (const auto& entry : windows) {
        HWND hwnd = entry.window->hwnd();
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        // Wine takes a window's place back from the X server's late answers
        // to earlier moves; they must be in before the window is maximised.
        pump(300);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor));
        entry.window->toggleMaximize();
        pump(300);
        RECT maximised{};
        GetWindowRect(hwnd, &maximised);
        EXPECT_EQ(rectText(maximised), rectText(monitor.rcWork)) << entry.name;
        entry.window->toggleMaximize();
        pump(100);
    }
    record->closeSequence();
    SendMessageW(main->hwnd(), WM_CLOSE, 0, 0);
    pump(200);
}

}}  // namespace ZVR_UNIT_ID
