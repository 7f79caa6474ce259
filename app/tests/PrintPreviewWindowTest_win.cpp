// The print preview's system window under Wine: it forwards presses, keys and
// the wheel to its controller, reports its closing once and never quits.
#include "app/print/PrintPreviewWindow_win.h"

#include "Win32Kit/GDIPlus.h"
#include "app/print/PrintPreviewLayout.h"
#include "app/tests/FakePreviewOwner.h"
#include "app/tests/PrintSamples.h"
#include "app/tests/WindowMessages_win.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

using WindowMessages::dispatchPending;

// Takes a WM_QUIT off this thread's queue if one is there; the tests use it to show that closing
// the preview does not end the message loop.
bool quitPosted() {
    MSG msg;
    return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

// Drops the fractional part and packs the client coordinates into the LPARAM that mouse messages
// expect.
LPARAM point(double x, double y) {
    return MAKELPARAM(static_cast<int>(x), static_cast<int>(y));
}

class PrintPreviewWindowTest : public PrintSamples::WithPrintTexts {
protected:
    void SetUp() override {
        WithPrintTexts::SetUp();
        GDIPlus::startup();
    }
    // Dispatches the messages still queued and only then shuts GDI+ down.
    void TearDown() override {
        dispatchPending();
        GDIPlus::shutdown();
    }

    // The owner is captured from the controller before it is moved into the window, because
    // preview is empty after the move.
    std::shared_ptr<PrintPreviewWindow> open() {
        PrintSettings settings;
        // Leaves out the chart, so the document is made only of table pages.
        settings.includeChart = false;
        auto preview = std::make_unique<PrintPreviewController>(PrintSamples::memoryDocument(400, settings),
                                                                PrintPaper::a4());
        owner = FakePreviewOwner::of(*preview);
        auto window = PrintPreviewWindow::open(std::move(preview));
        EXPECT_NE(window, nullptr);
        // Handles the window's opening messages before the test sends its own.
        dispatchPending();
        return window;
    }

    std::shared_ptr<FakePreviewOwner> owner;
};

TEST_F(PrintPreviewWindowTest, KeysAndWheelPageAndEscCloses) {
    const auto window = open();
    // A reference, so each read sees the owner's count at that moment.
    const int& closed = owner->closed;
    ASSERT_NE(window, nullptr);
    HWND hwnd = window->hwnd();
    EXPECT_FALSE(window->quitOnClose());
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, PrintPreview::defaultWidth);
    EXPECT_EQ(client.bottom, PrintPreview::defaultHeight);

    // Page Down and Right each move forward one page, from 0 to 2.
    SendMessageW(hwnd, WM_KEYDOWN, VK_NEXT, 0);
    SendMessageW(hwnd, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(window->preview().page, 2);
    POINT centre{300, 300};
    // WM_MOUSEWHEEL carries screen coordinates, so the client point is converted; one notch up
    // goes back to page 1.
    ClientToScreen(hwnd, &centre);
    SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(window->preview().page, 1);

    // Escape closes the window during the send itself, so the window is gone and the close is
    // counted once before any dispatch.
    SendMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(closed, 1);
    dispatchPending();
    EXPECT_FALSE(quitPosted());
}

TEST_F(PrintPreviewWindowTest, PressesReachTheControlsAndTheCloseButtonCloses) {
    const auto window = open();
    const int& closed = owner->closed;
    const std::vector<PrintSettings>& changes = owner->settings;
    ASSERT_NE(window, nullptr);
    HWND hwnd = window->hwnd();
    // Dereferences the found rect of the top-margin plus control in the layout for the default
    // width.
    const auto plus =
        *PrintPreview::controlRect("m+:top", PrintPreview::controlLayout(PrintPreview::defaultWidth));
    const LPARAM at = point(plus.x + plus.w / 2, plus.y + plus.h / 2);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
    ASSERT_EQ(changes.size(), 1u);
    // A full press and release reports one settings change, with the top margin now at 16.
    EXPECT_EQ(changes[0].marginTop, 16);

    const Rect close = PrintPreview::closeButtonRect(PrintPreview::defaultWidth);
    const LPARAM onClose = point(close.x + close.w / 2, close.y + close.h / 2);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, onClose);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, onClose);
    // The window is checked as closed only after the pending messages have been dispatched.
    dispatchPending();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(quitPosted());
}

}}  // namespace ZVR_UNIT_ID
