#include "app/main/MainWindowControlsHost_win.h"

#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "app/main/MainViewDrawing.h"
#include "app/main/MainWindow_win.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/Palette.h"
#include "app/record/RecordWindow_win.h"

#include <chrono>
#include <cmath>

double MainWindowControlsHost::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void MainWindowControlsHost::repaint() { window_.invalidate(); }

void MainWindowControlsHost::after(double seconds, std::function<void()> step) {
    const auto delay = std::chrono::milliseconds(std::llround(seconds * 1000));
    MainThreadQueue::postAfter(delay, [window = window_.weak_from_this(), step = std::move(step)] {
        if (auto alive = window.lock()) step();
    });
}

MainControlHost::Post MainWindowControlsHost::uiQueue() {
    // Holds the window weakly: a report that arrives after it has gone is dropped.
    return [window = window_.weak_from_this()](std::function<void()> unit) {
        MainThreadQueue::post([window, unit = std::move(unit)] {
            if (auto alive = window.lock()) unit();
        });
    };
}

std::shared_ptr<RecordWindowController> MainWindowControlsHost::openRecordWindow(std::vector<RecordView::Item> items,
                                                                                 RecordView::Source source,
                                                                                 std::int64_t skipped) {
    return window_.files().recordWindows->add(RecordWindow::make(std::move(items), std::move(source), skipped));
}

bool MainWindowControlsHost::savePreferences(const AppPreferences& prefs) { return prefs.save(); }

bool MainWindowControlsHost::captureMainView(const std::string& path) {
    const auto size = window_.clientSize();
    if (size.width <= 0 || size.height <= 0) return false;
    OffscreenBitmap bitmap(size.width, size.height);
    CanvasDrawTarget target(bitmap.canvas());
    const MainView::Content content = window_.controller().content;
    MainView::draw(target, size.width, size.height, content, Palette{});
    return bitmap.savePNG(path);
}

bool MainWindowControlsHost::captureRecordWindow(RecordWindowController& window, const std::string& path) {
    return RecordWindow::of(window).savePicture(path);
}

void MainWindowControlsHost::quit() { window_.quit(); }
