#include "app/print/PrintPreviewWindow_win.h"

#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/Palette.h"
#include "app/print/PrintPreviewDrawing.h"
#include "app/print/PrintPreviewLayout.h"
#include "core/text/L10n.h"

PrintPreviewWindow::PrintPreviewWindow(std::unique_ptr<PrintPreviewController> preview)
    : preview_(std::move(preview)) {
    setQuitOnClose(false);
    preview_->attach(this);
}

PrintPreviewWindow::~PrintPreviewWindow() {
    preview_->attach(nullptr);
}

std::shared_ptr<PrintPreviewWindow> PrintPreviewWindow::open(
    std::unique_ptr<PrintPreviewController> preview) {
    auto window = std::make_shared<PrintPreviewWindow>(std::move(preview));
    window->create(L10n::tr(StringKey::windowPreview), PrintPreview::defaultWidth,
                   PrintPreview::defaultHeight);
    if (window->hwnd() == nullptr) return nullptr;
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
    return preview_->captionButton(x, y, windowSize().first);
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
    preview_->keyDown(virtualKey);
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
