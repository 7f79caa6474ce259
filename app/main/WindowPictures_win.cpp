/*
 * Draws the main view into an offscreen bitmap the size of the main window's client area, through
 * the same drawing as a paint, and saves it as PNG. A record window saves its own picture.
 */
#include "app/main/WindowPictures_win.h"

#include "Win32Kit/OffscreenBitmap.h"
#include "Win32Kit/Window.h"
#include "app/main/MainViewDrawing.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/Palette.h"
#include "app/record/RecordWindow_win.h"

bool WindowPictures::captureMainView(const MainView::Content& content, const std::string& path) {
    const auto size = mainWindow_.clientSize();
    // Without a client area, nothing is drawn or written.
    if (size.width <= 0 || size.height <= 0) return false;
    OffscreenBitmap bitmap(size.width, size.height);
    CanvasDrawTarget target(bitmap.canvas());
    MainView::draw(target, size.width, size.height, content, Palette{});
    return bitmap.savePNG(path);
}

bool WindowPictures::captureRecordWindow(RecordWindowController& window, const std::string& path) {
    return RecordWindow::of(window).savePicture(path);
}
