/*
 * The Win32 side of a record window. The constructor makes the controller with this window as its
 * host. The kit's message, paint, input-method and pointer hooks go straight to the controller.
 * The host calls the controller makes (opening, sizing, repainting, posting work, saving dialogs)
 * map onto the kit window and WindowWork.
 */
#include "app/record/RecordWindow_win.h"

#include "Win32Kit/WindowWork.h"
#include "app/record/RecordSavingDialog_win.h"
#include "core/ui/WindowMessages.h"

RecordWindow::RecordWindow(std::vector<RecordView::Item> items, RecordView::Source source,
                           std::int64_t skipped)
    : controller_(*this, std::move(items), std::move(source), skipped) {
    // Closing this window must leave the program running.
    setQuitOnClose(false);
}

RecordWindow& RecordWindow::of(RecordWindowController& controller) {
    // This member can see the private Host base, so the downcast compiles here; it holds only for
    // a controller whose host is a RecordWindow.
    return static_cast<RecordWindow&>(controller.host());
}

bool RecordWindow::savePicture(const std::string& path) {
    const Size size = clientSize();
    // With no client area there is no bitmap to draw into, so nothing is written.
    if (size.width <= 0 || size.height <= 0) return false;
    OffscreenBitmap bitmap(size.width, size.height);
    paint(bitmap.canvas(), size.width, size.height);
    return bitmap.savePNG(path);
}

LRESULT RecordWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        // WM_SIZE carries the client width in the low word and the height in the high word.
        controller_.sizeChanged(LOWORD(lParam), HIWORD(lParam));
    } else if (message == WM_LBUTTONDBLCLK) {
        const auto p = WindowMessages::pointFromLParam(lParam);
        // A double-click the controller takes ends here; any other falls through to the frameless
        // window.
        if (controller_.doubleClick(p.x, p.y)) return 0;
    }
    return FramelessWindow::handleMessage(message, wParam, lParam);
}

void RecordWindow::paint(Canvas& canvas, double width, double height) {
    CanvasDrawTarget target(canvas);
    controller_.paint(target, width, height);
}

std::vector<Rect> RecordWindow::paintKept(Canvas& canvas, double width, double height, bool kept) {
    CanvasDrawTarget target(canvas);
    // The controller's paint goes to the kept painter as a callback, so the painter decides when
    // it runs; the rectangles returned are the painter's.
    return painter_.paint(target, width, height, kept,
                   [&](DrawTarget& picture) { controller_.paint(picture, width, height); });
}

std::optional<Point> RecordWindow::imeCaretPoint() {
    return controller_.imeCaretPoint();
}

void RecordWindow::imeCommit(const std::string& text) {
    controller_.imeCommit(text);
}

void RecordWindow::imeComposition(const std::string& text) {
    controller_.imeComposition(text);
}

std::unique_ptr<RecordSaving::Access> RecordWindow::savingAccess() {
    return RecordSavingDialog::access(hwnd());
}

bool RecordWindow::openWindow(const std::string& title, int width, int height) {
    create(title, width, height);
    // A failed create leaves no handle, and the window is then not shown.
    if (hwnd() == nullptr) return false;
    show();
    return true;
}

bool RecordWindow::hasWindow() const {
    // IsWindow also rejects a handle whose window has already been destroyed.
    return hwnd() != nullptr && IsWindow(hwnd());
}

void RecordWindow::destroyWindow() {
    // Destroying before opening or a second time does nothing.
    if (hasWindow()) destroy();
}

std::pair<double, double> RecordWindow::viewSize() const {
    const Size size = clientSize();
    return {size.width, size.height};
}

void RecordWindow::post(std::function<void()> item) {
    WindowWork::post(*this, std::move(item));
}

void RecordWindow::after(double seconds, std::function<void()> item) {
    WindowWork::after(*this, seconds, std::move(item));
}
