#pragma once

#include "app/record/RecordViewContent.h"
#include "core/settings/AppPreferences.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordWindowController;

// What the main window's live-log, download and screenshot controls ask of
// the window that owns them. UI thread only, except the function that
// uiQueue hands out.
class MainControlHost {
public:
    virtual ~MainControlHost() = default;

    // Seconds since 1970 UTC.
    virtual double now() const = 0;
    virtual void repaint() = 0;
    // Runs the step on the UI thread after the delay; nothing runs once the
    // main window object is gone.
    virtual void after(double seconds, std::function<void()> step) = 0;

    // A function that any thread may call, also after the window has gone,
    // to hand a unit of work to the UI thread. Units run there in the order
    // posted, and only while the main window object still exists.
    using Post = std::function<void(std::function<void()>)>;
    virtual Post uiQueue() = 0;

    // Opens the items in a new record window that the main window registers
    // and shows; returns it.
    virtual std::shared_ptr<RecordWindowController> openRecordWindow(std::vector<RecordView::Item> items,
                                                                     RecordView::Source source,
                                                                     std::int64_t skipped) = 0;
    // False when nothing was written.
    virtual bool savePreferences(const AppPreferences& prefs) = 0;

    // Pictures of the windows as a paint would draw them, saved as PNG; false
    // when nothing was written: no client area, or a failed save.
    virtual bool captureMainView(const std::string& path) = 0;
    virtual bool captureRecordWindow(RecordWindowController& window, const std::string& path) = 0;

    // The main window's quit: stops the live work and destroys every window.
    virtual void quit() = 0;
};
