#pragma once

#include "app/main/MainWindowController.h"

// Reaches into a main window for tests that arrange a case directly, where
// no operation of the window leads there as briefly.
class MainWindowProbe {
public:
    explicit MainWindowProbe(MainWindowController& window) : window_(window) {}
    MainView::Content& content() { return window_.content_; }
    std::shared_ptr<MeterSession>& session() { return window_.session_; }
    std::optional<double>& lastSampleAt() { return window_.lastSampleAt_; }
    std::optional<double>& noResponseSince() { return window_.noResponseSince_; }
    MeterServices& services() { return window_.services_; }
    LiveLogger& logger() { return window_.logging_.logger_; }
    std::shared_ptr<CancelFlag>& downloadCancel() { return window_.download_.current_; }
    void followBlink() { window_.followBlink(); }

private:
    MainWindowController& window_;
};
