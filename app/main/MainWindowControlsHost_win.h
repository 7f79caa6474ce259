#pragma once

#include "app/main/MainControlHost.h"

class MainWindowController;
class Window;

// What live logging, the download and the screenshot runs ask of Windows:
// the main thread's work queue and delays held by the main window, record
// windows registered with its controller, the saved preferences and pictures
// of the windows. Made before the controller it is handed to, which it only
// reaches once that exists.
class MainWindowControlsHost final : public MainControlHost {
public:
    MainWindowControlsHost(Window& window, MainWindowController& controller)
        : window_(window), controller_(controller) {}

    double now() const override;
    void repaint() override;
    void after(double seconds, std::function<void()> step) override;
    Post uiQueue() override;
    std::shared_ptr<RecordWindowController> openRecordWindow(std::vector<RecordView::Item> items,
                                                             RecordView::Source source,
                                                             std::int64_t skipped) override;
    bool savePreferences(const AppPreferences& prefs) override;
    bool captureMainView(const std::string& path) override;
    bool captureRecordWindow(RecordWindowController& window, const std::string& path) override;
    void quit() override;

private:
    Window& window_;
    MainWindowController& controller_;
};
