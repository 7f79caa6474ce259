#include "app/print/PrintPreviewWindow_win.h"

#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/Palette.h"
#include "app/print/PrintPreviewDrawing.h"
#include "app/print/PrintPreviewLayout.h"
#include "app/print/PrintPreviewPlacement.h"
#include "core/text/L10n.h"

PrintPreviewWindow::PrintPreviewWindow(std::unique_ptr<PrintPreviewController> preview)
    : preview_(std::move(preview)) {
    setQuitOnClose(false);
    preview_->attach(this);
}

PrintPreviewWindow::~PrintPreviewWindow() {
    preview_->attach(nullptr);
}

namespace {

Rect rectOf(const RECT& r) {
    return {double(r.left), double(r.top), double(r.right - r.left), double(r.bottom - r.top)};
}

// Made at the default place, a popup window opens at the screen's corner
// (Windows gives a WS_POPUP 0,0 for CW_USEDEFAULT; Wine without a window
// manager does so for every window), wholly inside the record window that
// opened it there. Readers of the X screen that put the root together window
// by window (xwd -root, as the program's windows have a colormap of Wine's
// own) take such a window's area from the window beneath and show it black.
void placeBy(HWND preview, HWND recordWindow) {
    RECT record{};
    if (recordWindow == nullptr || !GetWindowRect(recordWindow, &record)) return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(recordWindow, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const Rect place = PrintPreview::openingPlace(rectOf(record), rectOf(monitor.rcWork));
    SetWindowPos(preview, nullptr, int(place.x), int(place.y), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

std::shared_ptr<PrintPreviewWindow> PrintPreviewWindow::open(std::unique_ptr<PrintPreviewController> preview,
                                                             HWND recordWindow) {
    auto window = std::make_shared<PrintPreviewWindow>(std::move(preview));
    window->create(L10n::tr(StringKey::windowPreview), PrintPreview::defaultWidth,
                   PrintPreview::defaultHeight);
    if (window->hwnd() == nullptr) return nullptr;
    placeBy(window->hwnd(), recordWindow);
    window->show();
    return window;
}

void PrintPreviewWindow::destroy() {
    if (hwnd() != nullptr && IsWindow(hwnd())) Window::destroy();
}

int PrintPreviewWindow::minWidth() const {
    return PrintPreview::minWidth;
}
int PrintPreviewWindow::minHeight() const {
    return PrintPreview::minHeight;
}

void PrintPreviewWindow::paint(Canvas& canvas, double width, double height) {
    CanvasDrawTarget target(canvas);
    PrintPreview::paint(target, width, height, *preview_, Palette{});
}

std::vector<Rect> PrintPreviewWindow::paintKept(Canvas& canvas, double width, double height, bool kept) {
    CanvasDrawTarget target(canvas);
    return painter_.paint(target, width, height, kept,
                   [&](DrawTarget& picture) { PrintPreview::paint(picture, width, height, *preview_, Palette{}); });
}

std::optional<std::string> PrintPreviewWindow::captionButton(double x, double y) {
    const auto [W, H] = windowSize();
    return preview_->captionButton(x, y, W, H);
}

void PrintPreviewWindow::mouseDown(double x, double y) {
    preview_->mouseDown(x, y);
}
void PrintPreviewWindow::mouseMove(double x, double y, bool) {
    preview_->mouseMove(x, y);
}
void PrintPreviewWindow::mouseLeave() {
    preview_->mouseLeave();
}
void PrintPreviewWindow::mouseWheel(double, double, double notches) {
    preview_->mouseWheel(notches);
}
void PrintPreviewWindow::keyDown(std::int32_t virtualKey) {
    preview_->keyDown({virtualKey, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0});
}

LRESULT PrintPreviewWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) preview_->windowDestroyed();
    return FramelessWindow::handleMessage(message, wParam, lParam);
}

void PrintPreviewWindow::repaint() {
    invalidate();
}
void PrintPreviewWindow::setTitle(const std::string& title) {
    Window::setTitle(title);
}
void PrintPreviewWindow::destroyWindow() {
    destroy();
}

std::pair<double, double> PrintPreviewWindow::windowSize() const {
    const auto size = clientSize();
    return {static_cast<double>(size.width), static_cast<double>(size.height)};
}
