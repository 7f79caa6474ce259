#pragma once

#include "app/main/MainControlHost.h"

class Window;

// The main window as its units see it, on Windows: its clock, repaint and
// title, the main thread's work queue and delays held by the main window
// weakly, and the preferences in their file.
class MainWindowControlsHost final : public MainControlHost {
public:
    explicit MainWindowControlsHost(Window& window) : window_(window) {}

    double now() const override;
    void repaint() override;
    void setTitle(const std::string& title) override;
    void post(std::function<void()> step) override;
    void after(double seconds, std::function<void()> step) override;
    WorkQueue workQueue() override;
    bool savePreferences(const AppPreferences& prefs) override;

private:
    Window& window_;
};
