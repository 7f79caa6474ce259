#pragma once

#include "app/main/DownloadControl.h"
#include "app/main/LiveLogControl.h"
#include "app/main/MainControlHost.h"
#include "app/main/ScreenshotRuns.h"

class MainWindowController;

// Live logging, the memory download and the scripted screenshot runs of one
// main window, working on that window's own state. Portable; the Win32 main
// window supplies the host and fills the controller's hooks with wire().
class MainWindowControls {
public:
    MainWindowControls(MainControlHost& host, MainWindowController& main);
    MainWindowControls(const MainWindowControls&) = delete;
    MainWindowControls& operator=(const MainWindowControls&) = delete;

    // Fills the controller's control hooks with this object's commands.
    void wire();

    LiveLogControl logging;
    DownloadControl download;
    ScreenshotRuns shots;

    // A scripted run could not write a requested image, or never finished.
    bool shotRunFailed() const { return shots.failed(); }

private:
    MainWindowController& main_;
};
