/*
 * Runs a window with no system frame, whose whole rectangle is client area, and supplies what the
 * frame would otherwise do. handleMessage turns each Win32 message into a virtual hook or a kit
 * step. Hit testing maps points to caption, resize and client codes, the left button drives
 * capture and the caption buttons, and IME messages become commit and composition calls. WM_PAINT
 * draws into a back buffer that is kept between paints. The flags dragging_, pressEnded_,
 * insideMouseDown_ and endAfterMouseDown_ work together so that a press lost to another window
 * gets its mouseUp once and never inside mouseDown.
 */
#include "Win32Kit/FramelessWindow.h"

#include <windowsx.h>

#include <limits>
#include <vector>

#include "Win32Kit/AnsweringWait.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "Win32Kit/Win32App.h"
#include "Win32Kit/UiThread.h"
#include "common/Trap.h"
#include "common/Utf.h"
#include "core/ui/FrameHitTest.h"

namespace {

// WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX
constexpr DWORD framelessStyle = 0x86070000;

// Out-of-range doubles are refused through ZVR_REQUIRE, because casting them to int is undefined.
// In range, the cast truncates: 12.7 becomes 12, while 1e10 is refused.
int checkedInt(double value, const char* what) {
    ZVR_REQUIRE(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max(), what);
    return static_cast<int>(value);
}

// The frame that WM_NCCALCSIZE takes away still counts when the system
// maximises a resizable window: it would reach a border's width past every
// edge of the monitor. A maximised window fills its monitor's work area.
void fitMaximizedToWorkArea(HWND window, MINMAXINFO& info) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // If the monitor's data cannot be read, the system's own maximise values stay.
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    // The position is taken relative to the monitor's own corner.
    info.ptMaxPosition = {monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top};
    // For example, a 1920x1080 monitor at the origin with a 40-pixel taskbar at the bottom gives
    // position (0,0) and size 1920x1040.
    info.ptMaxSize = {monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top};
}

}  // namespace

void FramelessWindow::create(const std::string& title, int width, int height) {
    // weak_from_this yields an owner only when a shared_ptr already holds the object. The lock
    // both checks that precondition and provides the reference that the window list keeps.
    std::shared_ptr<Window> self = weak_from_this().lock();
    ZVR_REQUIRE(self != nullptr, "a FramelessWindow must be held by a std::shared_ptr");
    if (createHandle(title, width, height, framelessStyle, 0)) Win32App::registerWindow(std::move(self));
}

FramelessWindow::FramelessWindow() = default;
FramelessWindow::~FramelessWindow() = default;

void FramelessWindow::paint(Canvas&, double, double) {}
// The default ignores `kept` and redraws everything, so paintBuffered always takes its single
// whole-window blit.
std::vector<Rect> FramelessWindow::paintKept(Canvas& canvas, double width, double height, bool) {
    paint(canvas, width, height);
    return {Rect{0, 0, width, height}};
}

void FramelessWindow::invalidate() {
    UiThread::require("FramelessWindow::invalidate");
    if (hwnd() == nullptr) return;
    // Only one pixel is marked. paintBuffered adds that pixel to the areas it copies, and FALSE
    // keeps the system from erasing the background first.
    const RECT corner{0, 0, 1, 1};
    InvalidateRect(hwnd(), &corner, FALSE);
}
void FramelessWindow::mouseDown(double, double) {}
void FramelessWindow::mouseMove(double, double, bool) {}
void FramelessWindow::mouseUp(double, double) {}
void FramelessWindow::rightMouseDown(double, double) {}
void FramelessWindow::mouseWheel(double, double, double) {}
std::optional<std::string> FramelessWindow::captionButton(double, double) { return std::nullopt; }
void FramelessWindow::charInput(const std::string&) {}
void FramelessWindow::keyDown(std::int32_t) {}
bool FramelessWindow::sysKeyDown(std::int32_t) { return false; }
bool FramelessWindow::sysChar(std::int32_t) { return false; }
void FramelessWindow::mouseLeave() {}
std::optional<CursorKind> FramelessWindow::cursor(double, double) { return std::nullopt; }
std::optional<Point> FramelessWindow::imeCaretPoint() { return std::nullopt; }
void FramelessWindow::imeCommit(const std::string&) {}
void FramelessWindow::imeComposition(const std::string&) {}

void FramelessWindow::closeRequested() {
    // Destruction leads to WM_DESTROY, where the window leaves the kit's list.
    if (hwnd() != nullptr) DestroyWindow(hwnd());
}

bool FramelessWindow::sessionMayEnd(bool) { return true; }
void FramelessWindow::sessionEnding() {}
void FramelessWindow::sessionEndCancelled() {}

LRESULT FramelessWindow::defaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd(), message, wParam, lParam);
}

LRESULT FramelessWindow::hitTest(LPARAM lParam) {
    // Points are reported as client area while there is no handle to measure against.
    if (hwnd() == nullptr) return HTCLIENT;
    const auto screen = WindowMessages::pointFromLParam(lParam);
    POINT point{screen.x, screen.y};
    // WM_NCHITTEST gives screen coordinates, so the point is made client-relative before it is
    // compared with the client size and title-bar height.
    ScreenToClient(hwnd(), &point);
    RECT client{};
    GetClientRect(hwnd(), &client);
    FrameHitQuery query;
    query.x = point.x;
    query.y = point.y;
    query.width = client.right - client.left;
    query.height = client.bottom - client.top;
    query.resizeBorder = resizeBorder_;
    query.titleBarHeight = titleBarHeight();
    // The caption-button flag lets frameHitTest keep the title-bar controls out of the drag and
    // resize areas.
    query.onCaptionButton = captionButton(point.x, point.y).has_value();
    return static_cast<LRESULT>(frameHitTest(query));
}

void FramelessWindow::leftButtonDown(LPARAM lParam) {
    const auto p = WindowMessages::pointFromLParam(lParam);
    switch (WindowMessages::captionAction(captionButton(p.x, p.y))) {
    case WindowMessages::CaptionAction::press:
        // The capture keeps moves and the button-up arriving even when the pointer leaves the
        // window during a drag.
        if (hwnd() != nullptr) {
            SetCapture(hwnd());
            dragging_ = true;
        }
        pressEnded_ = false;
        // This bracket lets endLostDrag see that mouseDown is still running and postpone the
        // mouseUp instead of sending it here.
        insideMouseDown_ = true;
        mouseDown(p.x, p.y);
        insideMouseDown_ = false;
        // The handler gave the capture up (a command that opens a dialog on
        // the next turn does): the press ends now, once, not inside it.
        if (endAfterMouseDown_) {
            endAfterMouseDown_ = false;
            mouseUp(p.x, p.y);
        }
        break;
    case WindowMessages::CaptionAction::minimize:
        if (hwnd() != nullptr) ShowWindow(hwnd(), SW_MINIMIZE);
        break;
    case WindowMessages::CaptionAction::toggleMaximize:
        toggleMaximize();
        break;
    case WindowMessages::CaptionAction::close:
        closeRequested();
        break;
    case WindowMessages::CaptionAction::ignore:
        break;
    }
}

void FramelessWindow::toggleMaximize() {
    if (hwnd() == nullptr) return;
    ShowWindow(hwnd(), maximized_ ? SW_RESTORE : SW_MAXIMIZE);
    // The flag, not the window's actual state, decides whether the next toggle restores or
    // maximises.
    maximized_ = !maximized_;
}

void FramelessWindow::endLostDrag(LPARAM newCaptureOwner) {
    // Our own ReleaseCapture at the button-up clears the flag first, so only
    // a capture taken away (another window, a system menu, Alt+Tab) gets here.
    if (!dragging_ || reinterpret_cast<HWND>(newCaptureOwner) == hwnd()) return;
    dragging_ = false;
    pressEnded_ = true;
    // Inside mouseDown only a flag is set; leftButtonDown sends the mouseUp at the press point
    // once mouseDown returns.
    if (insideMouseDown_) {
        endAfterMouseDown_ = true;
        return;
    }
    POINT point{};
    // A lost capture carries no point, so the pointer's current position, made client-relative,
    // ends the press.
    GetCursorPos(&point);
    ScreenToClient(hwnd(), &point);
    mouseUp(point.x, point.y);
}

void FramelessWindow::positionImeWindows(HIMC context) {
    if (context == nullptr) return;
    const auto caret = imeCaretPoint();
    if (!caret) return;
    // Both the composition window and the first candidate list are placed at the caret; a caret
    // beyond int range stops here rather than wrapping.
    const POINT at{checkedInt(caret->x, "IME caret point beyond the 32-bit range"),
                   checkedInt(caret->y, "IME caret point beyond the 32-bit range")};
    COMPOSITIONFORM composition{};
    composition.dwStyle = CFS_POINT;
    composition.ptCurrentPos = at;
    ImmSetCompositionWindow(context, &composition);
    CANDIDATEFORM candidate{};
    candidate.dwIndex = 0;
    candidate.dwStyle = CFS_CANDIDATEPOS;
    candidate.ptCurrentPos = at;
    ImmSetCandidateWindow(context, &candidate);
}

std::optional<std::string> FramelessWindow::readCompositionString(HIMC context, DWORD kind) {
    UiThread::require("FramelessWindow::readCompositionString");
    // With a null buffer the call returns the string's size in bytes, for example 10 bytes for 5
    // UTF-16 units. The buffer then gets 6 units, the last a terminator.
    const LONG bytes = ImmGetCompositionStringW(context, kind, nullptr, 0);
    // Zero means an empty string and a negative value an error; both give nothing.
    if (bytes <= 0) return std::nullopt;
    const std::size_t units = static_cast<std::size_t>(bytes) / 2;
    std::vector<char16_t> buffer(units + 1, u'\0');
    ImmGetCompositionStringW(context, kind, buffer.data(), static_cast<DWORD>(bytes));
    return Utf::fromUtf16(std::u16string_view(buffer.data(), units));
}

void FramelessWindow::handleImeComposition(HIMC context, LPARAM lParam) {
    // A result is committed before the composition is reported, so the committed text is handled
    // before the composition view is cleared or replaced.
    if ((lParam & GCS_RESULTSTR) != 0) {
        const auto result = context != nullptr ? readCompositionString(context, GCS_RESULTSTR) : std::nullopt;
        if (result && !result->empty()) imeCommit(*result);
    }
    if ((lParam & GCS_COMPSTR) != 0) {
        const auto text = context != nullptr ? readCompositionString(context, GCS_COMPSTR) : std::nullopt;
        imeComposition(text.value_or(""));
    } else {
        // When this message carries no composition string, any shown composition is cleared with
        // "".
        imeComposition("");
    }
    positionImeWindows(context);
}

void FramelessWindow::handlePaint() {
    HWND window = hwnd();
    if (window == nullptr) return;
    PAINTSTRUCT ps{};
    // BeginPaint validates the update region. EndPaint must follow even when nothing is drawn, as
    // for a zero-sized client area.
    HDC dc = BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    if (w > 0 && h > 0 && dc != nullptr) paintBuffered(ps.rcPaint, w, h);
    EndPaint(window, &ps);
}

LRESULT FramelessWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = hwnd();
    switch (message) {
    case WM_DESTROY: {
        // The flag is read before unregisterWindow, because the window list may hold the last
        // reference to this object.
        const bool quit = quitOnClose_;
        backBuffer_.reset();
        Win32App::unregisterWindow(this);
        if (quit) PostQuitMessage(0);
        return 0;
    }
    case WM_SIZE:
        // A new size makes the next paint build a new buffer with kept false, so the whole client
        // area is invalidated.
        if (window != nullptr) InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_PAINT:
        handlePaint();
        return 0;
    case WM_CLOSE:
        closeRequested();
        return 0;
    case WM_QUERYENDSESSION:
        // ENDSESSION_CRITICAL in lParam tells the hook that the session ends whatever it answers.
        return sessionMayEnd((lParam & ENDSESSION_CRITICAL) != 0) ? TRUE : FALSE;
    case WM_ENDSESSION:
        if (wParam == FALSE) {
            sessionEndCancelled();
            return 0;
        }
        AnsweringWait::finishUnderWay();
        sessionEnding();
        return 0;
    case WM_ERASEBKGND:
        // Returning 1 reports the background as erased; the buffered paint covers every pixel
        // itself.
        return 1;
    case WM_SETCURSOR: {
        // Outside the client code, the system keeps its own resize cursors for the bands that
        // hitTest reports.
        if (LOWORD(lParam) != HTCLIENT || window == nullptr) return defaultHandling(message, wParam, lParam);
        POINT point{};
        GetCursorPos(&point);
        ScreenToClient(window, &point);
        const auto kind = cursor(point.x, point.y);
        // The CursorKind value is passed as a system cursor resource id.
        const auto id = static_cast<std::int32_t>(kind.value_or(CursorKind::arrow));
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(id)));
        return 1;
    }
    case WM_GETMINMAXINFO:
        if (lParam != 0) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            // With the default minimums, the user cannot drag the window smaller than 720 by 480.
            info->ptMinTrackSize.x = minWidth();
            info->ptMinTrackSize.y = minHeight();
            if (window != nullptr) fitMaximizedToWorkArea(window, *info);
        }
        return 0;
    case WM_NCCALCSIZE:
        // Nothing taken off the proposed rectangle: all of it is client area.
        if (wParam == TRUE) return 0;
        return defaultHandling(message, wParam, lParam);
    case WM_NCHITTEST:
        return hitTest(lParam);
    case WM_KEYDOWN:
        keyDown(WindowMessages::codeFromWParam(wParam));
        return 0;
    case WM_CHAR:
        // charInput runs only when the decoder yields text for this unit.
        if (auto text = charDecoder_.feed(wParam)) charInput(*text);
        return 0;
    case WM_SYSKEYDOWN:
        if (sysKeyDown(WindowMessages::codeFromWParam(wParam))) return 0;
        return defaultHandling(message, wParam, lParam);
    case WM_SYSCHAR:
        if (sysChar(WindowMessages::codeFromWParam(wParam))) return 0;
        return defaultHandling(message, wParam, lParam);
    case WM_IME_STARTCOMPOSITION: {
        // Without a caret point, the system's own IME window handles the composition.
        if (!imeCaretPoint()) return defaultHandling(message, wParam, lParam);
        if (window == nullptr) return 0;
        HIMC context = ImmGetContext(window);
        positionImeWindows(context);
        if (context != nullptr) ImmReleaseContext(window, context);
        return 0;
    }
    case WM_IME_ENDCOMPOSITION:
        if (!imeCaretPoint()) return defaultHandling(message, wParam, lParam);
        imeComposition("");
        return 0;
    case WM_IME_COMPOSITION: {
        if (!imeCaretPoint()) return defaultHandling(message, wParam, lParam);
        if (window == nullptr) return 0;
        HIMC context = ImmGetContext(window);
        handleImeComposition(context, lParam);
        if (context != nullptr) ImmReleaseContext(window, context);
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (!mouseTracking_ && window != nullptr) {
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof(track);
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = window;
            track.dwHoverTime = 0;
            // TrackMouseEvent is armed once and stays armed until WM_MOUSELEAVE clears
            // mouseTracking_, so the next move arms it again.
            if (TrackMouseEvent(&track)) mouseTracking_ = true;
        }
        const auto p = WindowMessages::pointFromLParam(lParam);
        mouseMove(p.x, p.y, WindowMessages::leftButtonHeld(wParam));
        return 0;
    }
    case WM_LBUTTONDOWN:
    // A double-click is handled exactly like a press.
    case WM_LBUTTONDBLCLK:
        leftButtonDown(lParam);
        return 0;
    case WM_LBUTTONUP: {
        dragging_ = false;
        ReleaseCapture();
        // A press that lost its capture has had its mouseUp already.
        if (pressEnded_) {
            pressEnded_ = false;
            return 0;
        }
        const auto p = WindowMessages::pointFromLParam(lParam);
        mouseUp(p.x, p.y);
        return 0;
    }
    case WM_CAPTURECHANGED:
        endLostDrag(lParam);
        return 0;
    case WM_RBUTTONDOWN: {
        const auto p = WindowMessages::pointFromLParam(lParam);
        rightMouseDown(p.x, p.y);
        return 0;
    }
    case WM_MOUSEWHEEL: {
        if (window == nullptr) return 0;
        const auto screen = WindowMessages::pointFromLParam(lParam);
        POINT point{screen.x, screen.y};
        // Wheel messages also carry screen coordinates, unlike the other mouse messages here.
        ScreenToClient(window, &point);
        mouseWheel(point.x, point.y, WindowMessages::wheelNotches(wParam));
        return 0;
    }
    case WM_IME_SETCONTEXT:
        // While the window edits text it shows the composition itself.
        if (imeCaretPoint())
            return defaultHandling(message, wParam, lParam & ~static_cast<LPARAM>(ISC_SHOWUICOMPOSITIONWINDOW));
        return defaultHandling(message, wParam, lParam);
    case WM_MOUSELEAVE:
        mouseTracking_ = false;
        mouseLeave();
        return 0;
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

void FramelessWindow::paintBuffered(const RECT& invalid, int width, int height) {
    // The buffer lives from paint to paint, so that a window can draw only
    // what changed; a new size needs a new one.
    const bool kept = backBuffer_ && backBuffer_->width() == width && backBuffer_->height() == height;
    if (!kept) backBuffer_ = std::make_unique<OffscreenBitmap>(width, height);
    std::vector<Rect> changed = paintKept(backBuffer_->canvas(), width, height, kept);
    // The paint's own device context reaches only the invalid part, while
    // the changed areas can lie anywhere.
    HDC dc = GetDC(hwnd());
    if (dc == nullptr) return;
    // A single changed rectangle covering the client area, such as {0,0,800,600} for 800x600, is
    // copied in one blit.
    const bool whole = changed.size() == 1 && changed.front().x <= 0 && changed.front().y <= 0 &&
                       changed.front().maxX() >= width && changed.front().maxY() >= height;
    if (whole) {
        backBuffer_->blit(dc, 0, 0);
    } else {
        // What the system wants back on screen, the pixel an invalidate
        // marks included.
        if (invalid.right > invalid.left && invalid.bottom > invalid.top)
            changed.push_back(Rect{double(invalid.left), double(invalid.top), double(invalid.right - invalid.left),
                                   double(invalid.bottom - invalid.top)});
        // Each changed area is copied separately; areas that overlap are simply copied twice.
        for (const Rect& area : changed) backBuffer_->blitOpaqueArea(dc, area);
    }
    // The borrowed device context is released on every path after GetDC succeeded.
    ReleaseDC(hwnd(), dc);
}
