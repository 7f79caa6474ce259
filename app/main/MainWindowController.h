#pragma once

#include "app/main/CancelFlag.h"
#include "app/main/MainViewContent.h"
#include "app/main/MainWindowFileHooks.h"
#include "app/main/PortSearcher.h"
#include "app/main/WindowBox.h"
#include "core/records/LiveLogger.h"
#include "core/settings/AppPreferences.h"
#include "core/ui/FrameHitTest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class MeterSession;

// The main window's decisions, without Windows: it owns everything live (the
// content the view shows, the session, the port searcher, the logger, the
// running download's cancel flag) and turns the window's events into changes
// of the content and requests to its host. The Win32 MainWindow forwards its
// hooks here; native tests drive it with a fake host.
//
// UI thread only. The fields are the window's state; the window's operations
// read and change them.
class MainWindowController {
public:
    // What the controller asks of the system window that shows it.
    class Host {
    public:
        virtual ~Host() = default;
        // Creates the frameless system window and shows it; false when no
        // window could be made.
        virtual bool openWindow(const std::string& title, int width, int height) = 0;
        // The system window exists (created and not yet destroyed).
        virtual bool hasWindow() const = 0;
        virtual void repaint() = 0;
        // Runs the step on the UI thread after the delay, as a delayed item of
        // the main-thread work queue that holds the window weakly: nothing
        // runs once the window object is gone.
        virtual void after(double seconds, std::function<void()> step) = 0;
        // Seconds since 1970 UTC.
        virtual double now() const = 0;
        // A weak reference to this controller for worker-thread reports.
        virtual WindowBox box() = 0;
        // Some open record window holds changed annotations or a live log that
        // was never saved.
        virtual bool recordWindowsHoldUnsavedWork() const = 0;
        // Destroys every record window without asking, in the order opened.
        virtual void destroyRecordWindows() = 0;
        // Destroys the main window; its destruction ends the message loop.
        virtual void destroyWindow() = 0;
    };

    static constexpr int defaultWidth = 1024;
    static constexpr int defaultHeight = 720;

    // The window object, without a system window yet.
    MainWindowController(Host& host, AppPreferences prefs, std::optional<std::string> fixedPort);
    MainWindowController(const MainWindowController&) = delete;
    MainWindowController& operator=(const MainWindowController&) = delete;

    MainView::Content content;
    AppPreferences prefs;
    std::shared_ptr<MeterSession> session;  // none while the port search runs
    const std::shared_ptr<PortSearcher> searcher = std::make_shared<PortSearcher>();
    const std::optional<std::string> fixedPort;  // "--com": used instead of searching
    bool blinking = false;                        // the blink chain runs
    std::optional<double> lastSampleAt;           // seconds since 1970
    std::optional<double> noResponseSince;        // seconds since 1970
    std::int64_t sampleCount = 0;                 // since the program started, never reset
    std::optional<std::string> shotPath;
    std::optional<std::string> shotDownloadPath;
    std::optional<std::int64_t> shotCancelAfter;
    std::optional<std::string> openAtStart;  // a dataset file to open at start
    std::shared_ptr<CancelFlag> downloadCancel;
    LiveLogger logger;
    std::optional<std::string> shotLogPath;
    double shotLogSeconds = 8.0;
    std::optional<std::string> shotOpenPath;
    // Opening files, the record windows and the language (MainWindowFiles).
    MainWindowFileHooks files;

    // Opens the window at 1024 × 720 titled with the application's name,
    // opens the dataset named at start and arms the timers. False, with nothing armed, when the system window could
    // not be made: the caller must then not wait for its quit message.
    bool start();

    // Stops all live work and destroys every window, which ends the message
    // loop. The logger is not stopped: unsaved samples go with the window.
    void quit();

    // The close guard (WM_CLOSE, the close button, the exit command): quits at
    // once without running or unsaved work, else asks in the window; ignored
    // while the download card is up.
    void closeRequested();
    // Logging runs or is paused, or a record window holds unsaved work.
    bool hasGuardedWork() const;

    // "min", "max" or "close" for a point on a caption button of a window W
    // pixels wide; none while a card or any menu is open.
    std::optional<std::string> captionButton(double x, double y, double W) const;
    // The kit's frame answer for a point, adjusted: while a menu or card is
    // open the title bar is client area, so that a click there reaches the
    // window (and closes the menu) instead of dragging it.
    FrameHit frameHit(FrameHit kitAnswer) const;

    bool anyMenuOpen() const;
    void closeAllMenus();

    // WM_TIMECHANGE: the local time zone is resolved and installed again.
    void timeChanged();

    // The one-second step: the live log's running time; reschedules itself
    // while the system window exists.
    void tick();

    // Shows the element pressed and clears it 0.15 s later, unless another
    // press has replaced it by then.
    void flashPressed(const std::string& id);
    void clearPressed(const std::string& id);

    // Starts or stops the 0.45-second blink of the MAX/MIN indication: it is
    // due while connected and the reading shows MAX/MIN mode on the current
    // value.
    void updateBlink();
    void blinkStep();

private:
    Host& host_;
};
