#pragma once

#include <windows.h>
#include <imm.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Win32Kit/Rect.h"
#include "Win32Kit/Window.h"
#include "core/ui/CursorKind.h"
#include "core/ui/Point.h"
#include "core/ui/TitleBar.h"
#include "core/ui/WindowMessages.h"

class Canvas;
class OffscreenBitmap;

// A window without system frame: its whole rectangle is client area and the
// application draws everything, its title bar included. The kit supplies what
// the frame would do (dragging by the title bar, 6-pixel resize bands, the
// minimum track size, minimise, maximise, close) and a double-buffered paint,
// and turns the window's messages into the hooks below. All x, y are client
// coordinates in pixels.
class FramelessWindow : public Window {
public:
    FramelessWindow();
    ~FramelessWindow() override;

    bool quitOnClose() const { return quitOnClose_; }
    void setQuitOnClose(bool quit) { quitOnClose_ = quit; }
    double resizeBorder() const { return resizeBorder_; }
    bool maximized() const { return maximized_; }
    bool mouseTracking() const { return mouseTracking_; }

    virtual double titleBarHeight() const { return ::titleBarHeight; }
    virtual int minWidth() const { return 720; }
    virtual int minHeight() const { return 480; }

    // Creates the window (not shown) and enters the object into the kit's
    // window list, which keeps it alive until WM_DESTROY. A window whose
    // creation failed is not entered. The object must be held by a
    // std::shared_ptr.
    using Window::create;
    virtual void create(const std::string& title, int width, int height);
    // Asks for a paint. Only the paint knows what changed, so nothing more
    // of the window is marked as needing it than one pixel, which the
    // paint copies to the screen with the areas it changed.
    void invalidate() override;

    // Draws every pixel of the client area onto a fresh canvas.
    virtual void paint(Canvas& canvas, double width, double height);
    // Brings the back buffer, which the kit keeps between paints, to the
    // window's picture. `kept` says it still holds what the last call left
    // there; false for a new buffer (the first paint, a new size). Returns
    // the areas it changed, which the kit copies to the screen; outside
    // them every pixel must be opaque. The default draws everything with
    // paint and returns the whole client area.
    virtual std::vector<Rect> paintKept(Canvas& canvas, double width, double height, bool kept);
    // What the last paint left on screen, kept for the next one; null before
    // the first paint and after the window is gone.
    const OffscreenBitmap* backBuffer() const { return backBuffer_.get(); }
    virtual void mouseDown(double x, double y);
    virtual void mouseMove(double x, double y, bool leftButtonDown);
    // After the capture is released; each press ends in exactly one. A drag
    // that loses the capture to someone else ends at once, at the pointer's
    // position then; a press whose own mouseDown gives the capture up ends
    // right after mouseDown returns, at the press point. The button-up of
    // such a press calls no second one.
    virtual void mouseUp(double x, double y);
    virtual void rightMouseDown(double x, double y);
    virtual void mouseWheel(double x, double y, double notches);
    // The title-bar control under a point: "min", "max", "close" or an id of
    // the window's own. A point with an id is never a drag or resize area.
    virtual std::optional<std::string> captionButton(double x, double y);
    // WM_CLOSE and the close button; the default destroys the window.
    virtual void closeRequested();
    // WM_QUERYENDSESSION (log off, shutdown, the restart after updates):
    // whether the Windows session may end now. `critical`: it ends whatever
    // the answer. The default agrees.
    virtual bool sessionMayEnd(bool critical);
    // WM_ENDSESSION: the session ends, and the process may be ended as soon
    // as this returns. Every work this thread waited for has ended before.
    virtual void sessionEnding();
    // The end that WM_QUERYENDSESSION announced does not come.
    virtual void sessionEndCancelled();
    // One whole character of a WM_CHAR, never empty.
    virtual void charInput(const std::string& text);
    virtual void keyDown(std::int32_t virtualKey);
    // True when the key was consumed; false leaves it to the system.
    virtual bool sysKeyDown(std::int32_t virtualKey);
    virtual bool sysChar(std::int32_t characterCode);
    virtual void mouseLeave();
    // Nothing means the arrow.
    virtual std::optional<CursorKind> cursor(double x, double y);
    // Set while the window edits text: the IME windows are placed there and
    // its text comes through imeCommit and imeComposition. Unset, every IME
    // message gets the system's default handling.
    virtual std::optional<Point> imeCaretPoint();
    virtual void imeCommit(const std::string& text);
    // The whole composition each time it changes; "" when it ends.
    virtual void imeComposition(const std::string& text);

    virtual void positionImeWindows(HIMC context);
    virtual LRESULT hitTest(LPARAM lParam);
    virtual void leftButtonDown(LPARAM lParam);
    virtual void toggleMaximize();
    virtual void handlePaint();

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void handleImeComposition(HIMC context, LPARAM lParam);
    std::optional<std::string> readCompositionString(HIMC context, DWORD kind);

private:
    LRESULT defaultHandling(UINT message, WPARAM wParam, LPARAM lParam);
    void endLostDrag(LPARAM newCaptureOwner);
    void paintBuffered(const RECT& invalid, int width, int height);

    bool quitOnClose_ = true;
    const double resizeBorder_ = 6.0;
    bool maximized_ = false;
    bool mouseTracking_ = false;
    // A left press took the capture and its button-up has not come yet.
    bool dragging_ = false;
    // The last press lost its capture and has had (or gets right after
    // mouseDown) its mouseUp; its button-up calls none.
    bool pressEnded_ = false;
    // A capture lost while mouseDown runs ends the press once it has returned,
    // so that mouseUp never runs inside mouseDown.
    bool insideMouseDown_ = false;
    bool endAfterMouseDown_ = false;
    WindowMessages::CharDecoder charDecoder_;
    std::unique_ptr<OffscreenBitmap> backBuffer_;
};
