#pragma once

#include "app/main/ScreenshotRuns.h"

#include <string>

class Window;

// Pictures of the windows as a paint would draw them, written as PNG files
// for the scripted runs: the main view at the main window's client size, a
// record window at its own. Each answers false when no file was written: the
// client area has no width or no height, or the encoder could not write it.
class WindowPictures final : public ScreenshotRuns::Pictures {
public:
    explicit WindowPictures(const Window& mainWindow) : mainWindow_(mainWindow) {}

    bool captureMainView(const MainView::Content& content, const std::string& path) override;
    bool captureRecordWindow(RecordWindowController& window, const std::string& path) override;

private:
    const Window& mainWindow_;
};
