// A frameless window under Wine: frame hit tests, the message router's hooks,
// caption buttons, mouse capture and quitting.
#include "Win32Kit/FramelessWindow.h"
#include "Win32Kit/GDIPlus.h"
#include "Win32Kit/Canvas.h"
#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/Win32App.h"

#include <windowsx.h>

#include <string>

#include <gtest/gtest.h>

namespace { namespace ZVR_UNIT_ID {

// Hooks append to a log; caption buttons sit at the top right, 40 pixels
// each, from y = 8 down to the end of the title bar.
class HookWindow : public FramelessWindow {
public:
    // Each hook appends one entry ending in ";", and the tests compare the whole string, so the
    // order and spelling of entries are what they check; points are logged as "name(x,y);".
    std::string log;
    // Returned as is by imeCaretPoint; it starts empty, and the IME test sets it to (120, 80)
    // before it starts a composition.
    std::optional<Point> caret;
    // Returned by the cursor hook; empty makes the window fall back to the arrow, and
    // CursorKind::hand must show the system hand cursor.
    std::optional<CursorKind> shape;

    // The buttons share the band 8 <= y < 46 across the last 120 pixels; with a client width of
    // 800, x = 780 gives "close", x = 740 gives "max", x = 700 gives "min" and x = 679 gives none.
    std::optional<std::string> captionButton(double x, double y) override {
        const double w = clientSize().width;
        if (y < 8 || y >= 46 || x < w - 120) return std::nullopt;
        if (x >= w - 40) return "close";
        if (x >= w - 80) return "max";
        return "min";
    }
    // When set, mouseDown gives the capture up from inside its own handler.
    bool releaseCaptureOnDown = false;  // as a command that opens a dialog next does

    // insideDown_ is set only while the handler runs, so a mouseUp delivered during ReleaseCapture
    // logs "up-inside-down"; the release test expects a plain "up", which shows that the up comes
    // after the handler returned.
    void mouseDown(double x, double y) override {
        insideDown_ = true;
        add("down", x, y);
        if (releaseCaptureOnDown) ReleaseCapture();
        insideDown_ = false;
    }
    // The left flag picks the entry: "drag" while the button is held, "move" otherwise.
    void mouseMove(double x, double y, bool left) override { add(left ? "drag" : "move", x, y); }
    void mouseUp(double x, double y) override { add(insideDown_ ? "up-inside-down" : "up", x, y); }
    void rightMouseDown(double x, double y) override { add("right", x, y); }
    // The notches are appended with std::to_string, so a wheel delta of -240 is logged as
    // "-2.000000".
    void mouseWheel(double x, double y, double notches) override {
        add("wheel", x, y);
        log += std::to_string(notches) + ";";
    }
    void charInput(const std::string& text) override { log += "char:" + text + ";"; }
    void keyDown(std::int32_t key) override { log += "key:" + std::to_string(key) + ";"; }
    // Claims only F10; the F10 test expects WM_SYSKEYDOWN to return 0 once it is handled.
    bool sysKeyDown(std::int32_t key) override {
        log += "syskey:" + std::to_string(key) + ";";
        return key == VK_F10;
    }
    bool sysChar(std::int32_t code) override {
        log += "syschar:" + std::to_string(code) + ";";
        return true;
    }
    void mouseLeave() override { log += "leave;"; }
    // Logs every call, so the caption case can show through an empty log that the hook was not
    // asked.
    std::optional<CursorKind> cursor(double, double) override {
        log += "cursor;";
        return shape;
    }
    std::optional<Point> imeCaretPoint() override { return caret; }
    void imeCommit(const std::string& text) override { log += "commit:" + text + ";"; }
    void imeComposition(const std::string& text) override { log += "composition:" + text + ";"; }
    // These two limits must come back as the 400 by 300 minimum tracking size of WM_GETMINMAXINFO.
    int minWidth() const override { return 400; }
    int minHeight() const override { return 300; }

    // Counts substring matches, resuming one character after each hit, so "up" also matches inside
    // "up-inside-down": "down(1,2);up-inside-down(1,2);" counts 2 for "down".
    int count(const std::string& what) const {
        int n = 0;
        for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    }

private:
    bool insideDown_ = false;
    // static_cast<int> truncates toward zero, so x = -5.7 is logged as -5.
    void add(const char* what, double x, double y) {
        log += std::string(what) + "(" + std::to_string(static_cast<int>(x)) + "," +
               std::to_string(static_cast<int>(y)) + ");";
    }
};

// Going through short and then WORD keeps a negative coordinate's low 16 bits: -5 becomes 0xFFFB,
// which a signed read of the word turns back into -5.
LPARAM pointParam(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

class FramelessWindowTest : public testing::Test {
protected:
    void SetUp() override {
        window = std::make_shared<HookWindow>();
        // Without this, destroying the window in a test would ask the application to quit; the
        // destroy test checks that no WM_QUIT is queued.
        window->setQuitOnClose(false);
        window->create("frameless", width, height);
        ASSERT_NE(window->hwnd(), nullptr);
        // Moving the window to (40, 30) makes screen and client coordinates differ, so the hit
        // tests and the wheel test depend on converting between them.
        SetWindowPos(window->hwnd(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Some tests destroy the window themselves, hence the IsWindow check; draining the queue keeps
    // posted messages from reaching the next test.
    void TearDown() override {
        if (IsWindow(window->hwnd())) DestroyWindow(window->hwnd());
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // SendMessageW runs the window procedure at once and returns its result, so every hook has run
    // before the next line executes.
    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) {
        return SendMessageW(window->hwnd(), message, wParam, lParam);
    }
    // WM_NCHITTEST takes screen coordinates.
    LRESULT hitAt(int x, int y) {
        POINT p{x, y};
        ClientToScreen(window->hwnd(), &p);
        return send(WM_NCHITTEST, 0, pointParam(p.x, p.y));
    }

    static constexpr int width = 800, height = 500;
    std::shared_ptr<HookWindow> window;
};

TEST_F(FramelessWindowTest, HasNoSystemFrame) {
    RECT windowRect{}, clientRect{};
    GetWindowRect(window->hwnd(), &windowRect);
    GetClientRect(window->hwnd(), &clientRect);
    EXPECT_EQ(clientRect.right, windowRect.right - windowRect.left);
    EXPECT_EQ(clientRect.bottom, windowRect.bottom - windowRect.top);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window->hwnd(), GWL_STYLE)) & 0x86070000u, 0x86070000u);
    EXPECT_EQ(window->clientSize().width, width);
}

// The cases show a right band 6 pixels wide (width - 6 is HTRIGHT, width - 7 is client), a caption
// down to y = 45, and caption buttons that count as client even inside the frame band.
TEST_F(FramelessWindowTest, AnswersFrameHitTests) {
    struct Case {
        int x, y;
        LRESULT expected;
    } cases[] = {
        {3, 3, HTTOPLEFT},          {400, 2, HTTOP},           {width - 6, 0, HTTOPRIGHT},
        {0, 250, HTLEFT},           {width - 6, 250, HTRIGHT}, {width - 7, 250, HTCLIENT},
        {2, height - 1, HTBOTTOMLEFT}, {400, height - 6, HTBOTTOM}, {width - 1, height - 1, HTBOTTOMRIGHT},
        {400, 45, HTCAPTION},       {400, 46, HTCLIENT},       {width - 20, 20, HTCLIENT},  // close button
        {width - 2, 10, HTCLIENT},  // a caption button wins over the right band
    };
    for (const Case& c : cases) EXPECT_EQ(hitAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

// The steps run in order: a move starts mouse tracking, a left press takes the capture, a drag to
// x = -5 still arrives under the capture, and the up releases it. The double click is logged as a
// down, the right press takes no capture, the wheel's screen point is mapped back to (300, 100),
// and the leave ends tracking.
TEST_F(FramelessWindowTest, MouseMessagesReachTheirHooks) {
    send(WM_MOUSEMOVE, 0, pointParam(100, 200));
    EXPECT_TRUE(window->mouseTracking());
    send(WM_LBUTTONDOWN, MK_LBUTTON, pointParam(100, 200));
    EXPECT_EQ(GetCapture(), window->hwnd());
    send(WM_MOUSEMOVE, MK_LBUTTON, pointParam(-5, 210));
    send(WM_LBUTTONUP, 0, pointParam(-5, 210));
    EXPECT_EQ(GetCapture(), nullptr);
    send(WM_LBUTTONDBLCLK, MK_LBUTTON, pointParam(50, 60));
    send(WM_LBUTTONUP, 0, pointParam(50, 60));
    send(WM_RBUTTONDOWN, MK_RBUTTON, pointParam(7, 8));
    EXPECT_EQ(GetCapture(), nullptr);
    POINT screen{300, 100};
    ClientToScreen(window->hwnd(), &screen);
    // The wheel delta sits in the high word of wParam: -240 is two notches down.
    send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), pointParam(screen.x, screen.y));
    send(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(window->mouseTracking());
    EXPECT_EQ(window->log,
              "move(100,200);down(100,200);drag(-5,210);up(-5,210);down(50,60);up(50,60);right(7,8);"
              "wheel(300,100);-2.000000;leave;");
}

// Another window taking the capture must end the drag with one mouseUp, after which a later
// release or a late button-up adds nothing to the log.
TEST_F(FramelessWindowTest, ADragThatLosesTheCaptureEndsLikeAMouseUp) {
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    send(WM_LBUTTONDOWN, MK_LBUTTON, pointParam(100, 200));
    ASSERT_EQ(GetCapture(), window->hwnd());
    SetCapture(other);
    EXPECT_NE(window->log.find("down(100,200);up("), std::string::npos) << window->log;
    // The capture is gone for good: nothing more happens when it is released,
    // nor when the button-up of that press still reaches the window.
    const std::string afterLoss = window->log;
    ReleaseCapture();
    EXPECT_EQ(window->log, afterLoss);
    send(WM_LBUTTONUP, 0, pointParam(120, 210));
    EXPECT_EQ(window->log, afterLoss);
    DestroyWindow(other);
}

// A handler that gives the capture up within its own press, as the commands
// that open a dialog on the next turn do: the press still ends in exactly one
// mouseUp, after the handler has returned, and the next press is as ever.
TEST_F(FramelessWindowTest, APressWhoseHandlerReleasesTheCaptureEndsOnce) {
    // The first press must log exactly one up, even though the handler released the capture while
    // it was running.
    window->releaseCaptureOnDown = true;
    send(WM_LBUTTONDOWN, MK_LBUTTON, pointParam(100, 200));
    EXPECT_EQ(GetCapture(), nullptr);
    send(WM_LBUTTONUP, 0, pointParam(100, 200));
    EXPECT_EQ(window->log, "down(100,200);up(100,200);");

    window->releaseCaptureOnDown = false;
    send(WM_LBUTTONDOWN, MK_LBUTTON, pointParam(30, 60));
    EXPECT_EQ(GetCapture(), window->hwnd());
    send(WM_LBUTTONUP, 0, pointParam(31, 61));
    EXPECT_EQ(window->log, "down(100,200);up(100,200);down(30,60);up(31,61);");
}

// Presses inside the caption buttons act on the window directly: 60 pixels from the right is "max"
// and toggles the zoom, 100 is "min", and 20 is "close", which destroys the window. None of them
// is logged as a down.
TEST_F(FramelessWindowTest, CaptionButtonsActWithoutCaptureOrMouseDown) {
    const auto button = [this](int fromRight) { return pointParam(window->clientSize().width - fromRight, 20); };
    send(WM_LBUTTONDOWN, MK_LBUTTON, button(60));
    EXPECT_TRUE(IsZoomed(window->hwnd()));
    EXPECT_TRUE(window->maximized());
    send(WM_LBUTTONDOWN, MK_LBUTTON, button(60));
    EXPECT_FALSE(IsZoomed(window->hwnd()));
    EXPECT_FALSE(window->maximized());
    send(WM_LBUTTONDOWN, MK_LBUTTON, button(100));
    EXPECT_TRUE(IsIconic(window->hwnd()));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(window->log.find("down"), std::string::npos);
    // The window is restored from its minimised state before the close button is pressed.
    ShowWindow(window->hwnd(), SW_RESTORE);
    send(WM_LBUTTONDOWN, MK_LBUTTON, button(20));
    EXPECT_FALSE(IsWindow(window->hwnd()));
}

// Without a system frame the maximised window must not keep the frame's
// overhang: it covers the work area of its monitor, no more, and restores
// to where it was.
TEST_F(FramelessWindowTest, AMaximisedWindowFillsTheWorkAreaExactly) {
    RECT before{};
    GetWindowRect(window->hwnd(), &before);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window->hwnd(), MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT work = monitor.rcWork;
    const auto rectText = [](const RECT& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
               "x" + std::to_string(r.bottom - r.top);
    };
    // rectText compares position and size as one string, so a failure shows both rectangles.
    window->toggleMaximize();
    RECT maximised{}, client{};
    GetWindowRect(window->hwnd(), &maximised);
    GetClientRect(window->hwnd(), &client);
    EXPECT_EQ(rectText(maximised), rectText(work));
    EXPECT_EQ(client.right, work.right - work.left);
    EXPECT_EQ(client.bottom, work.bottom - work.top);
    window->toggleMaximize();
    RECT restored{};
    GetWindowRect(window->hwnd(), &restored);
    EXPECT_EQ(rectText(restored), rectText(before));
}

// WM_CHAR surrogate halves are joined into one UTF-8 character, and a low half with no high half
// before it is dropped; VK_LEFT is logged as 37 and F10 as 121.
TEST_F(FramelessWindowTest, KeysAndCharactersReachTheirHooks) {
    send(WM_KEYDOWN, VK_LEFT, 0);
    send(WM_CHAR, 'a', 0);
    send(WM_CHAR, 0xD83D, 0);  // U+1F50A as its two halves
    send(WM_CHAR, 0xDD0A, 0);
    send(WM_CHAR, 0xDC00, 0);  // a stray low half is dropped
    EXPECT_EQ(send(WM_SYSKEYDOWN, VK_F10, 0), 0);
    send(WM_SYSCHAR, 'x', 0);
    EXPECT_EQ(window->log, "key:37;char:a;char:\xF0\x9F\x94\x8A;syskey:121;syschar:120;");
}

TEST_F(FramelessWindowTest, SizeLimitsCursorAndBackground) {
    MINMAXINFO info{};
    EXPECT_EQ(send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(info.ptMinTrackSize.x, 400);
    EXPECT_EQ(info.ptMinTrackSize.y, 300);
    // Returning 1 for WM_ERASEBKGND tells the system the background is already handled.
    EXPECT_EQ(send(WM_ERASEBKGND, 0, 0), 1);
    window->shape = CursorKind::hand;
    // Over the client area the hook's shape decides and the message returns 1; with no shape the
    // arrow is set.
    EXPECT_EQ(send(WM_SETCURSOR, reinterpret_cast<WPARAM>(window->hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 1);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    window->shape.reset();
    EXPECT_EQ(send(WM_SETCURSOR, reinterpret_cast<WPARAM>(window->hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 1);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    // Over the caption the system decides; the hook is not asked.
    window->log.clear();
    send(WM_SETCURSOR, reinterpret_cast<WPARAM>(window->hwnd()), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
    EXPECT_EQ(window->log, "");
}

// The end message before any composition reaches no hook; once the caret is set, the composition
// with nothing to read and the end message each log an empty composition.
TEST_F(FramelessWindowTest, ImeMessagesGoToTheHooksOnlyWhileEditing) {
    send(WM_IME_ENDCOMPOSITION, 0, 0);
    EXPECT_EQ(window->log, "");
    window->caret = Point{120, 80};
    send(WM_IME_STARTCOMPOSITION, 0, 0);
    send(WM_IME_COMPOSITION, 0, GCS_COMPSTR);  // no composition to read
    send(WM_IME_ENDCOMPOSITION, 0, 0);
    EXPECT_EQ(window->log, "composition:;composition:;");
}

// closeRequested destroys the window but, with quitting turned off, posts no WM_QUIT.
TEST_F(FramelessWindowTest, DestroyLeavesTheListAndQuitsOnlyWhenAsked) {
    std::weak_ptr<HookWindow> weak = window;
    window->closeRequested();
    EXPECT_FALSE(IsWindow(window->hwnd()));
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));

    auto quitting = std::make_shared<HookWindow>();
    quitting->create("quits", 300, 200);
    // The count is taken after the second window is created, so it includes that window, and
    // closing it must remove exactly one entry.
    const auto listed = Win32App::windows().size();
    PostMessageW(quitting->hwnd(), WM_CLOSE, 0, 0);
    // A safety net, should the quit never come.
    MainThreadQueue::postAfter(std::chrono::seconds(20), [] { PostQuitMessage(1); });
    // The window "quits" keeps the default quit-on-close, so its WM_CLOSE must end this loop; the
    // delayed PostQuitMessage ends it after 20 s otherwise.
    Win32App::run();
    EXPECT_FALSE(IsWindow(quitting->hwnd()));
    EXPECT_EQ(Win32App::windows().size(), listed - 1);
}

}}  // namespace ZVR_UNIT_ID

namespace { namespace ZVR_UNIT_ID {

// Paints the left half red and the right half blue, counting its paints.
class PaintingWindow : public FramelessWindow {
public:
    int paints = 0;
    double paintedWidth = 0, paintedHeight = 0;
    // Records the size it was given, so the test can check that the whole 240 by 160 client was
    // painted.
    void paint(Canvas& canvas, double w, double h) override {
        ++paints;
        paintedWidth = w, paintedHeight = h;
        canvas.clear(Color(0xFFFF0000));
        canvas.fillRect(Rect{w / 2, 0, w / 2, h}, Color(0xFF0000FF));
    }
};

// Copies one pixel from the window's DC into a 1 by 1 memory bitmap and reads it there, then
// releases the GDI objects in reverse order.
COLORREF pixelOf(HWND window, int x, int y) {
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 1, 1);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, 1, 1, screen, x, y, SRCCOPY);
    const COLORREF pixel = GetPixel(memory, 0, 0);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixel;
}

// This is not a DrawingTest fixture, so the test starts and ends its own GDI+ session around the
// window.
TEST(FramelessWindowPaint, PaintsThroughTheOffscreenBitmap) {
    GDIPlus::startup();
    auto window = std::make_shared<PaintingWindow>();
    window->setQuitOnClose(false);
    window->create("paint", 240, 160);
    ASSERT_NE(window->hwnd(), nullptr);
    window->show();  // UpdateWindow paints at once
    EXPECT_GE(window->paints, 1);
    EXPECT_EQ(window->paintedWidth, 240);
    EXPECT_EQ(window->paintedHeight, 160);
    // With a width of 240, x = 10 lies in the red left half and x = 230 in the blue right half.
    EXPECT_EQ(pixelOf(window->hwnd(), 10, 80), RGB(255, 0, 0));
    EXPECT_EQ(pixelOf(window->hwnd(), 230, 80), RGB(0, 0, 255));
    // A repaint request is served whole, whatever the update region.
    const int before = window->paints;
    // One invalidate followed by UpdateWindow must cause exactly one more paint.
    window->invalidate();
    UpdateWindow(window->hwnd());
    EXPECT_EQ(window->paints, before + 1);
    // The window is destroyed before GDI+ is shut down.
    window->destroy();
    GDIPlus::shutdown();
}

}}  // namespace ZVR_UNIT_ID
