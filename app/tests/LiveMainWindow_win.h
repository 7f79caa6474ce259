#pragma once

// The main window live under Wine: the message loop and the work queue run in
// the test until what it waits for has happened.
#include "app/main/MainWindow_win.h"

#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "app/main/MainViewLayout.h"
#include "app/main/StartOptions.h"
#include "app/tests/WindowMessages_win.h"
#include "common/Utf.h"
#include "TestPaths.h"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace LiveWindow {

using WindowMessages::pumpUntil;

inline std::shared_ptr<MainWindow> open(const std::vector<std::string>& arguments) {
    const auto options = StartOptions::read(arguments);
    auto window = std::make_shared<MainWindow>(AppPreferences{}, options.fixedPort);
    options.applyTo(window->controller());
    return window;
}

// The window's picture of the moment, for a person to look at.
inline void saveScreenshot(MainWindow& window, const std::string& name) {
    const auto size = window.clientSize();
    OffscreenBitmap image(size.width, size.height);
    window.paint(image.canvas(), size.width, size.height);
    std::filesystem::create_directories(Utf::toPath(ZVR_PAINT_IMAGES_DIR));
    EXPECT_TRUE(image.savePNG(std::string(ZVR_PAINT_IMAGES_DIR) + "/" + name)) << name;
}

// A left click on the element `id` of these regions as the mouse would post it.
inline void clickRegion(MainWindow& window, const LayoutRegions& regions, const std::string& id) {
    const auto* region = regionWithId(regions, id);
    ASSERT_NE(region, nullptr) << id;
    const LPARAM at = MAKELPARAM(static_cast<int>(region->x + region->w / 2), static_cast<int>(region->y + region->h / 2));
    PostMessageW(window.hwnd(), WM_MOUSEMOVE, 0, at);
    PostMessageW(window.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window.hwnd(), WM_LBUTTONUP, 0, at);
}

// A left click on a toolbar element.
inline void clickToolbar(MainWindow& window, const std::string& id) {
    const auto size = window.clientSize();
    clickRegion(window,
                MainView::toolbarLayout(&window.measurer(), size.width, window.controller().content()).regions,
                id);
}

inline bool showsReadings(const MainWindowController& c) {
    return c.content().connection.is<MainView::Connection::Connected>() && c.content().reading &&
           c.content().trend.size() >= 3;
}

// Posts a close and waits for the window to go; the time it took.
inline std::chrono::milliseconds closeAndWait(MainWindow& window) {
    const HWND hwnd = window.hwnd();
    const auto started = std::chrono::steady_clock::now();
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(hwnd); }, std::chrono::seconds(5))) << "the close did not quit";
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
}

class Fixture : public testing::Test {
protected:
    void SetUp() override { GDIPlus::startup(); }
    void TearDown() override {
        pumpUntil([] { return false; }, std::chrono::milliseconds(50));
        GDIPlus::shutdown();
    }
};

}  // namespace LiveWindow
