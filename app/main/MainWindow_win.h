#pragma once

#include "Win32Kit/FramelessWindow.h"
#include "Win32Kit/OffscreenBitmap.h"
#include "app/main/HelpLauncher.h"
#include "app/main/MainWindowControlsHost_win.h"
#include "app/main/MainWindowController.h"
#include "app/main/MainWindowFilesHost_win.h"
#include "app/main/WindowPictures_win.h"
#include "app/paint/CanvasDrawTarget_win.h"
#include "app/paint/KeptPainter.h"

#include <optional>
#include <string>

// The application's main window: a frameless kit window that draws the main
// view from its controller's content and hands its hooks to the controller.
// It decides nothing itself. Made with std::make_shared after GDI+ has
// started (its measuring bitmap needs it), released before GDI+ shuts down.
class MainWindow : public FramelessWindow, private MainWindowController::Host {
public:
    MainWindow(AppPreferences prefs, std::optional<std::string> fixedPort);

    MainWindowController& controller() { return controller_; }
    // Dataset files, the record windows and the language.
    MainWindowFiles& files() { return controller_.files(); }
    // A screenshot run could not write a requested image or never finished.
    bool shotRunFailed() const { return controller_.shotRunFailed(); }
    // Measures texts for hit tests outside of painting.
    TextMeasurer& measurer() { return measuringTarget_; }

    // Creates and shows the system window and starts the live work; false
    // when the system window could not be made.
    bool start() { return controller_.start(); }
    void quit() { controller_.quit(); }

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int minWidth() const override { return 900; }
    int minHeight() const override { return 600; }
    void paint(Canvas& canvas, double width, double height) override;
    std::vector<Rect> paintKept(Canvas& canvas, double width, double height, bool kept) override;
    std::optional<std::string> captionButton(double x, double y) override;
    void closeRequested() override;
    bool sessionMayEnd(bool critical) override { return controller_.sessionMayEnd(critical); }
    void sessionEnding() override { controller_.sessionEnding(); }
    void sessionEndCancelled() override { controller_.sessionEndCancelled(); }
    LRESULT hitTest(LPARAM lParam) override;

    // The process's launcher unless a test hands in one over a watched system.
    void useHelpLauncher(HelpLauncher& launcher) { helpLauncher_ = &launcher; }
    void mouseDown(double x, double y) override;
    void mouseMove(double x, double y, bool leftButtonDown) override;
    void mouseLeave() override;
    std::optional<CursorKind> cursor(double x, double y) override;
    void keyDown(std::int32_t virtualKey) override;
    bool sysKeyDown(std::int32_t virtualKey) override;
    bool sysChar(std::int32_t characterCode) override;

private:
    bool openWindow(const std::string& title, int width, int height) override;
    bool hasWindow() const override;
    void destroyWindow() override;
    WindowBox box() override;
    bool launchHelp(const std::string& languageCode, HelpTopic topic) override;
    void releaseCapture() override;
    void blockSessionEnd(const std::string& reason) override;
    void unblockSessionEnd() override;
    bool writeUnderWay() const override;

    // Made before the controller that is handed them; they serve it and
    // never reach back into it.
    MainWindowControlsHost controlsHost_{*this};
    MainWindowFilesHost filesHost_{*this};
    WindowPictures pictures_{*this};
    MainWindowController controller_;
    HelpLauncher* helpLauncher_ = nullptr;
    KeptPainter painter_;
    OffscreenBitmap measuringBitmap_{1, 1};
    CanvasDrawTarget measuringTarget_{measuringBitmap_.canvas()};
};
