#pragma once

#include "app/main/MainControlHost.h"

class MainWindow;

// What live logging, the download and the screenshot runs ask of Windows:
// the main thread's work queue and delays, record windows registered with the
// main window, the saved preferences and pictures of the windows.
class MainWindowControlsHost final : public MainControlHost {
public:
    explicit MainWindowControlsHost(MainWindow& window) : window_(window) {}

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
    MainWindow& window_;
};
