#include "app/main/WindowPictures_win.h"

#include "Win32Kit/OffscreenBitmap.h"
#include "Win32Kit/Window.h"
#include "app/main/MainViewDrawing.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/Palette.h"
#include "app/record/RecordWindow_win.h"

namespace WindowPictures {

bool captureMainView(const Window& window, const MainView::Content& content, const std::string& path) {
    const auto size = window.clientSize();
    if (size.width <= 0 || size.height <= 0) return false;
    OffscreenBitmap bitmap(size.width, size.height);
    CanvasDrawTarget target(bitmap.canvas());
    MainView::draw(target, size.width, size.height, content, Palette{});
    return bitmap.savePNG(path);
}

bool captureRecordWindow(RecordWindowController& window, const std::string& path) {
    return RecordWindow::of(window).savePicture(path);
}

}  // namespace WindowPictures
