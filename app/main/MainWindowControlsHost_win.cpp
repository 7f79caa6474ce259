#include "app/main/MainWindowControlsHost_win.h"

#include "Win32Kit/MainThreadQueue.h"
#include "Win32Kit/Window.h"
#include "app/main/MainWindowController.h"
#include "app/main/WindowPictures_win.h"
#include "app/main/RecordWindowWiring_win.h"
#include "core/ui/WorkSchedule.h"

#include <chrono>

double MainWindowControlsHost::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void MainWindowControlsHost::repaint() { window_.invalidate(); }

void MainWindowControlsHost::after(double seconds, std::function<void()> step) {
    const auto delay = WorkSchedule::delayOf(seconds);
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
    return controller_.files.recordWindows->add(makeWiredRecordWindow(std::move(items), std::move(source), skipped));
}

bool MainWindowControlsHost::savePreferences(const AppPreferences& prefs) { return prefs.save(); }

bool MainWindowControlsHost::captureMainView(const std::string& path) {
    return WindowPictures::captureMainView(window_, controller_.content, path);
}

bool MainWindowControlsHost::captureRecordWindow(RecordWindowController& window, const std::string& path) {
    return WindowPictures::captureRecordWindow(window, path);
}

void MainWindowControlsHost::quit() { controller_.quit(); }
