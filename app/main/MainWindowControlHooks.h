#pragma once

#include "serial/MeterSession.h"

#include <functional>

// The main window's commands of live logging, the memory download and the
// scripted screenshot runs, which live beside the controller
// (MainWindowControls). The window fills them at creation; the controller's
// input, sample handler and start-up call them, each skipped while empty.
struct MainWindowControlHooks {
    std::function<void()> startLogging;
    std::function<void()> pauseLogging;
    std::function<void()> stopLogging;
    std::function<void(int index)> chooseLogInterval;
    std::function<void(const MeterSession::Sample&)> feedLogger;
    std::function<void()> startDownload;
    std::function<void()> cancelDownload;
    std::function<void()> saveScreenshot;
    std::function<void()> startLogShot;
    // The 300-second quit of a download or log run that never finished.
    std::function<void()> failSafe;
};
